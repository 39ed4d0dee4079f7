#include "console/frame/multi_pane_layout.h"

#include <array>
#include <cstddef>
#include <vector>

namespace {

// A block of cells of a layout's grid: column, row, columns spanned, rows spanned.
struct Cell {
    int column;
    int row;
    int columns = 1;
    int rows = 1;
};

struct GridLayout {
    int grid;
    std::vector<Cell> cells;
};

// Appends the cells of `row` from column `first` to `last` of a grid.
void AddRow(std::vector<Cell>& cells, int row, int first, int last) {
    for (int c = first; c <= last; ++c) cells.push_back({c, row});
}

GridLayout Uniform(int n, int count) {
    GridLayout layout{n, {}};
    for (int k = 0; k < count; ++k) layout.cells.push_back({k % n, k / n});
    return layout;
}

// The grid layouts, types 4 to 15.
std::array<GridLayout, 12> BuildGridLayouts() {
    std::array<GridLayout, 12> t;
    t[0] = Uniform(2, 4);                        // 4
    t[1] = {3, {{0, 0, 2, 2}, {2, 0}, {2, 1}}};  // 5
    AddRow(t[1].cells, 2, 0, 2);
    t[2] = {4, {{0, 0, 3, 3}, {3, 0}, {3, 1}, {3, 2}}};  // 6
    AddRow(t[2].cells, 3, 0, 3);
    t[3] = Uniform(3, 9);                                        // 7
    t[4] = {5, {{0, 0, 4, 4}, {4, 0}, {4, 1}, {4, 2}, {4, 3}}};  // 8
    AddRow(t[4].cells, 4, 0, 4);
    t[5] = {4, {}};  // 9
    AddRow(t[5].cells, 0, 0, 3);
    t[5].cells.insert(t[5].cells.end(), {{0, 1}, {0, 2}, {1, 1, 2, 2}, {3, 1}, {3, 2}});
    AddRow(t[5].cells, 3, 0, 3);
    t[6] = {5, {{0, 0, 3, 3}, {3, 0, 2, 2}, {3, 2}, {4, 2}}};  // 10
    AddRow(t[6].cells, 3, 0, 4);
    AddRow(t[6].cells, 4, 0, 4);
    t[7] = Uniform(4, 16);                                                       // 11
    t[8] = {5, {{0, 0, 3, 3}, {3, 0}, {4, 0}, {3, 1}, {4, 1}, {3, 2}, {4, 2}}};  // 12
    AddRow(t[8].cells, 3, 0, 4);
    AddRow(t[8].cells, 4, 0, 4);
    t[9] = {5, {{0, 0, 2, 2}, {2, 0, 2, 2}, {4, 0}, {4, 1}}};  // 13
    for (int r = 2; r <= 4; ++r) AddRow(t[9].cells, r, 0, 4);
    t[10] = {5, {{0, 0, 2, 2}}};  // 14
    AddRow(t[10].cells, 0, 2, 4);
    AddRow(t[10].cells, 1, 2, 4);
    for (int r = 2; r <= 4; ++r) AddRow(t[10].cells, r, 0, 4);
    t[11] = Uniform(5, 25);  // 15
    return t;
}

const std::array<GridLayout, 12>& GridLayouts() {
    static const std::array<GridLayout, 12> layouts = BuildGridLayouts();
    return layouts;
}

RECT Rect(int left, int top, int right, int bottom) { return RECT{left, top, right, bottom}; }

}  // namespace

int MultiPaneCount(int layoutType) {
    static constexpr int kCounts[kMultiPaneLayoutCount] = {1,  2,  3,  4,  6,  8,  9, 10,
                                                           13, 14, 16, 17, 19, 22, 25};
    if (layoutType < 1 || layoutType > kMultiPaneLayoutCount) return kMultiPaneFallbackCount;
    return kCounts[layoutType - 1];
}

RECT* CalcPaneRect(RECT* out, const RECT* area, int layoutType, int position) {
    const int w = area->right - area->left;
    const int h = area->bottom - area->top;
    const int top = area->top;
    const RECT whole = Rect(0, top, w, top + h);
    if (position < 0 || position >= MultiPaneCount(layoutType) || layoutType < 1 ||
        layoutType > kMultiPaneLayoutCount || layoutType == 1) {
        *out = whole;
        return out;
    }
    if (layoutType == 2) {
        *out = position == 0 ? Rect(0, top, w / 2, top + h) : Rect(w / 2, top, w, top + h);
        return out;
    }
    if (layoutType == 3) {
        const int d = (w + 1) / 3;  // w / 3 to the nearest integer
        *out = Rect(position * d, top, (position + 1) * d, top + h);
        return out;
    }
    const GridLayout& layout = GridLayouts()[static_cast<std::size_t>(layoutType - 4)];
    const Cell& cell = layout.cells[static_cast<std::size_t>(position)];
    const int n = layout.grid;
    int left = (cell.column * w) / n;
    const int cellTop = top + (cell.row * h) / n;
    int width = cell.columns * (w / n);
    int height = cell.rows * (h / n);
    if (position == 0) {
        switch (layoutType) {
            case 5:
                height = (2 * h) / 3;
                break;
            case 6:
                width = (3 * w) / 4;
                height = (3 * h) / 4;
                break;
            case 8:
                height = (4 * h) / 5;
                break;
            case 10:
            case 12:
                height = (3 * h) / 5;
                break;
            case 13:
                height = (2 * h) / 5;
                break;
            default:
                break;
        }
    }
    if (layoutType == 9 && position == 6) height = top + 3 * (h / 4) + 1 - cellTop;
    if (layoutType == 13 && position == 1) {
        left = 2 * (w / 5);
        width = 4 * (w / 5) - left;
        height = (2 * h) / 5;
    }
    *out = Rect(left, cellTop, left + width, cellTop + height);
    return out;
}
