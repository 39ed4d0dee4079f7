// The network-device total report panel's arithmetic, apart from its window: where its two
// gauges and the interface list go and where the information block, its captions and values and
// the Ping band are painted. Rectangles are in client coordinates from (0, 0).
//
// The panel lays out for at least 688 x 554 pixels: W = max(client width, 688), H = max(client
// height, 554) - 32, w = (W - 9) / 2, q = w / 2; divisions of integers are integer divisions,
// products with fractions are truncated.
#pragma once

#include "platform/win_types.h"

namespace net_device {

struct ChildRects {
    RECT cpu{}, memory{}, list{};
};
ChildRects LayoutChildren(int width, int height);

struct Blocks {
    int W = 0, H = 0, w = 0, h = 0, s = 0;  // s: the information block's row step
    RECT info{}, gauges{};
};
Blocks LayoutBlocks(int width, int height);

// Caption `row` of the information block (from 0) and value `row` beside it.
RECT CaptionRow(const Blocks& blocks, int row);
RECT ValueRow(const Blocks& blocks, int row);

struct PingBand {
    RECT band{};   // filled with the block image
    RECT label{};  // its left part: the caption
    RECT value{};  // where the value goes
};
// Band 0 (response time) under the information block, band 1 (success rate) under the gauges.
PingBand LayoutPingBand(const Blocks& blocks, int band);

}  // namespace net_device
