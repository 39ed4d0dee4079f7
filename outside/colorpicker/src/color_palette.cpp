/*
 * Maps a cell index to its rectangle and a client point back to an index on one fixed grid, so
 * that painting and mouse handling agree; nothing is kept between calls.
 */
#include "colorpicker/color_palette.h"

namespace colorpicker {

SIZE PaletteSize(bool more) {
    const int width = 2 * kMargin + kPaletteColumns * kCellSize + (kPaletteColumns - 1) * kCellGap;
    int height = 2 * kMargin + kPaletteRows * kCellSize + (kPaletteRows - 1) * kCellGap;
    if (more) height += kCellGap + kMoreHeight;
    return SIZE{width, height};
}

RECT CellRect(int index) {
    // Cells are numbered row by row: 18 is column 2 of row 2, so its left and top are both 4 + 2 *
    // 21 = 46.
    const int column = index % kPaletteColumns;
    const int row = index / kPaletteColumns;
    const int left = kMargin + column * (kCellSize + kCellGap);
    const int top = kMargin + row * (kCellSize + kCellGap);
    return RECT{left, top, left + kCellSize, top + kCellSize};
}

int CellAt(POINT point, bool more) {
    for (int index = 0; index < kPaletteCount; ++index) {
        const RECT cell = CellRect(index);
        // The right and bottom edges lie outside the cell, so a point in the gap between two cells
        // matches neither.
        if (point.x >= cell.left && point.x < cell.right && point.y >= cell.top &&
            point.y < cell.bottom)
            return index;
    }
    if (more) {
        const SIZE size = PaletteSize(true);
        const int top = size.cy - kMargin - kMoreHeight;
        if (point.x >= kMargin && point.x < size.cx - kMargin && point.y >= top &&
            point.y < size.cy - kMargin)
            return kMoreCell;
    }
    return -1;
}

}  // namespace colorpicker
