// The arithmetic the ESX host, vCenter and application total report panels share, apart from
// their windows: where the two gauges and the item grid go, and where the information block,
// the gauge block, their label and value rows and the two Ping value boxes are painted. Every
// rectangle is in client coordinates from (0, 0).
//
// The panels lay out for at least 688 x 554 pixels (W = max(client width, 688), H =
// max(client height, 554)): a smaller client shows only part of the panel. Divisions of
// integers are integer divisions; products with fractions are truncated.
#pragma once

#include <vector>

#include "platform/win_types.h"

namespace esx_family {

constexpr int kMinWidth = 688;
constexpr int kMinHeight = 554;
constexpr int kBoxHeight = 26;    // a Ping value box
constexpr int kPictureTrim = 17;  // the exported picture leaves out the scroll bar's width

struct ChildRects {
    RECT health{}, numeric{}, grid{};
};
// The gauges and the grid for a client of `width` x `height`; the grid reaches the client's
// bottom. `gridShift` moves the grid down by trunc(0.05 x (H - 32)) (the ESX and vCenter grids;
// the application list sits directly under the blocks).
ChildRects LayoutChildren(int width, int height, bool gridShift = true);

struct Blocks {
    int w = 0;  // width of each block: (W - 9) / 2
    int h = 0;  // height of each block: trunc(0.34 x (H - 32))
    RECT info{}, gauges{};
};
Blocks LayoutBlocks(int width, int height);

// Label row `row` (from 0) of the information block and value row `row` beside it.
RECT LabelRow(const Blocks& blocks, int row);
// `left` is the value column's start as a fraction of the block's width.
RECT ValueRow(const Blocks& blocks, int row, double left = 0.28);

struct ValueBox {
    RECT box{};    // filled with the block image
    RECT label{};  // the box's left half
    RECT value{};  // the left half moved right by half its width
};
// Box 0 (response time) under the information block, box 1 (success rate) beside it.
ValueBox LayoutValueBox(const Blocks& blocks, int box);

// The exported picture's size for a client: the client's width less the bar, its height.
SIZE PictureSize(int clientWidth, int clientHeight);

// The health of a device from its children's states: 100 - errors x 100 / children (3 is an
// error), 0 without children, 0 for a disabled device.
int Health(const std::vector<int>& childStates, bool disabled);

}  // namespace esx_family
