#include "console/reportpages/total/esx_family_geometry.h"

#include <algorithm>

namespace esx_family {

namespace {

int Trunc(double value) { return static_cast<int>(value); }

}  // namespace

ChildRects LayoutChildren(int width, int height, bool gridShift) {
    const int W = std::max(width, kMinWidth);
    const int H = std::max(height, kMinHeight);
    ChildRects r;
    const int half = (W - 9) / 2;
    r.health.left = half + 9;
    r.health.top = 13;
    r.health.right = half + 6 + (W - 12) / 3;
    r.health.bottom = Trunc(3 + 0.3 * H) - 13;
    r.numeric.left = r.health.right;
    r.numeric.top = r.health.top + (r.health.bottom - r.health.top) / 3;
    r.numeric.right = half + 9 + half - 6;
    r.numeric.bottom = r.health.bottom - 3;
    r.grid.left = 3;
    r.grid.right = W - 4;
    r.grid.top = Trunc(9 + 0.34 * (H - 32)) + (gridShift ? Trunc(0.05 * (H - 32)) : 0);
    r.grid.bottom = height;
    return r;
}

Blocks LayoutBlocks(int width, int height) {
    const int W = std::max(width, kMinWidth);
    const int H = std::max(height, kMinHeight);
    Blocks b;
    b.h = Trunc(0.34 * (H - 32));
    b.w = (W - 9) / 2;
    b.info = RECT{3, 3, 3 + b.w, 3 + b.h};
    b.gauges = RECT{3 + b.w + 3, 3, 3 + b.w + 3 + b.w, 3 + b.h};
    return b;
}

RECT LabelRow(const Blocks& b, int row) {
    RECT r;
    r.left = Trunc(6 + 0.1 * b.w);
    r.right = Trunc(r.left + 0.28 * b.w);
    r.top = 3 + b.h / 8 + row * (b.h / 8);
    r.bottom = r.top + b.h / 8;
    return r;
}

RECT ValueRow(const Blocks& b, int row, double left) {
    RECT r;
    r.left = Trunc(6 + left * b.w);
    r.right = r.left + b.w / 2;
    r.top = Trunc(3 + 0.15 * b.h) + row * (b.h / 8);
    r.bottom = r.top + b.h / 8;
    return r;
}

ValueBox LayoutValueBox(const Blocks& b, int box) {
    ValueBox v;
    const int shift = box == 0 ? 0 : b.w + 3;
    v.box = RECT{3 + shift, 3 + b.h + 3, 3 + b.w + shift, 3 + b.h + 3 + kBoxHeight};
    const int width = v.box.right - v.box.left;
    v.label = RECT{v.box.left, v.box.top, v.box.right - width / 2, v.box.bottom};
    const int move = (v.label.right - v.label.left) / 2;
    v.value = RECT{v.label.left + move, v.box.top, v.label.right + move, v.box.bottom};
    return v;
}

SIZE PictureSize(int clientWidth, int clientHeight) {
    return SIZE{std::max(clientWidth - kPictureTrim, 0), std::max(clientHeight, 0)};
}

int Health(const std::vector<int>& childStates, bool disabled) {
    if (disabled || childStates.empty()) return 0;
    const int children = static_cast<int>(childStates.size());
    const int errors = static_cast<int>(std::count(childStates.begin(), childStates.end(), 3));
    return 100 - errors * 100 / children;
}

}  // namespace esx_family
