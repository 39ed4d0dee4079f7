// The drop-down colour button's palette: 40 colours in 8 columns, as Windows RGB values (red in
// the low byte), and the geometry the palette window lays them out by.
#pragma once

#include "platform/win_types.h"

namespace colorpicker {

constexpr int kPaletteColumns = 8;
constexpr int kPaletteRows = 5;
constexpr int kPaletteCount = kPaletteColumns * kPaletteRows;
constexpr int kCellSize = 18;  // one cell, its frame included
constexpr int kCellGap = 3;
constexpr int kMargin = 4;
constexpr int kMoreHeight = 22;  // the "more colours" row under the cells

constexpr COLORREF kPalette[kPaletteCount] = {
    RGB(0, 0, 0),       RGB(153, 51, 0),    RGB(51, 51, 0),     RGB(0, 51, 0),
    RGB(0, 51, 102),    RGB(0, 0, 128),     RGB(51, 51, 153),   RGB(51, 51, 51),
    RGB(128, 0, 0),     RGB(255, 102, 0),   RGB(128, 128, 0),   RGB(0, 128, 0),
    RGB(0, 128, 128),   RGB(0, 0, 255),     RGB(102, 102, 153), RGB(128, 128, 128),
    RGB(255, 0, 0),     RGB(255, 153, 0),   RGB(153, 204, 0),   RGB(51, 153, 102),
    RGB(51, 204, 204),  RGB(51, 102, 255),  RGB(128, 0, 128),   RGB(153, 153, 153),
    RGB(255, 0, 255),   RGB(255, 204, 0),   RGB(255, 255, 0),   RGB(0, 255, 0),
    RGB(0, 255, 255),   RGB(0, 204, 255),   RGB(153, 51, 102),  RGB(192, 192, 192),
    RGB(255, 153, 204), RGB(255, 204, 153), RGB(255, 255, 153), RGB(204, 255, 204),
    RGB(204, 255, 255), RGB(153, 204, 255), RGB(204, 153, 255), RGB(255, 255, 255),
};

// The palette window's client size; with the "more colours" row when `more`.
SIZE PaletteSize(bool more);
// The rectangle of cell `index` (0 to 39) in the palette's client area.
RECT CellRect(int index);
// The cell under a client point: 0 to 39, kMoreCell for the "more colours" row (when shown),
// -1 for none.
constexpr int kMoreCell = kPaletteCount;
int CellAt(POINT point, bool more);

}  // namespace colorpicker
