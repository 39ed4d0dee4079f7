#include "console/reportpages/total/net_device_geometry.h"

#include <algorithm>

namespace net_device {

namespace {

int Whole(double value) { return static_cast<int>(value); }

Blocks Measure(int width, int height) {
    Blocks b;
    b.W = std::max(width, 688);
    b.H = std::max(height, 554) - 32;
    b.w = (b.W - 9) / 2;
    b.h = Whole(0.34 * b.H);
    b.s = b.h / 8;
    return b;
}

}  // namespace

ChildRects LayoutChildren(int width, int height) {
    const Blocks b = Measure(width, height);
    const int q = b.w / 2;
    ChildRects r;
    const int cpuHeight = Whole(0.3 * b.H) - 2;
    r.cpu = RECT{b.w + 8, 13, b.w + 8 + q - 4, 13 + cpuHeight};
    const int memoryHeight = Whole(0.3 * b.H) - 4;
    r.memory = RECT{b.w + q + 12, 14, b.w + q + 12 + q - 7, 14 + memoryHeight};
    const int top = Whole(Whole(9 + 0.34 * b.H) + 0.059 * b.H);
    r.list = RECT{3, top, 3 + b.W - 7, std::max(height, top)};
    return r;
}

Blocks LayoutBlocks(int width, int height) {
    Blocks b = Measure(width, height);
    b.info = RECT{3, 3, 3 + b.w, 3 + b.h};
    b.gauges = RECT{3 + b.w + 3, 3, 3 + 2 * b.w + 3, 3 + b.h};
    return b;
}

RECT CaptionRow(const Blocks& b, int row) {
    RECT r;
    r.left = Whole(6 + 0.1 * b.H);
    r.right = Whole(r.left + 0.28 * b.H);
    r.top = 3 + b.s + row * b.s;
    r.bottom = r.top + b.s;
    return r;
}

RECT ValueRow(const Blocks& b, int row) {
    RECT r;
    r.left = Whole(6 + 0.4 * b.H);
    r.right = r.left + b.H / 2;
    r.top = 3 + Whole(0.15 * b.h) + row * b.s;
    r.bottom = r.top + b.s;
    return r;
}

PingBand LayoutPingBand(const Blocks& b, int band) {
    PingBand p;
    const int shift = band == 0 ? 0 : b.w + 3;
    const int top = 6 + b.h;
    p.band = RECT{3 + shift, top, 3 + b.w + shift, top + Whole(0.059 * b.H)};
    p.label = RECT{p.band.left, p.band.top, p.band.right - b.w / 2, p.band.bottom};
    // The response time's place: band 0's left part moved right by its width plus 3; the
    // success rate's: that place moved right by w + 3.
    const int partWidth = (3 + b.w - b.w / 2) - 3;
    RECT first{3 + partWidth + 3, top, 3 + b.w - b.w / 2 + partWidth + 3, p.band.bottom};
    p.value = first;
    if (band != 0) {
        p.value.left += b.w + 3;
        p.value.right += b.w + 3;
    }
    return p;
}

}  // namespace net_device
