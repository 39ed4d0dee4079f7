// Geometry and private messages shared by the picker and its drop-down calendar.
#pragma once

#include "platform/window.h"

namespace tarvex::controls::date_time {

// The calendar tells its owner (the picker) that the user chose a day (wParam 1, lParam the
// SYSTEMTIME*) or closed it without one (wParam 0).
constexpr UINT kCalendarDone = WM_USER + 0x7F0;

// The calendar's layout in client pixels: a title row with the previous and next month arrows,
// a row of weekday names, then six weeks of seven days from Sunday.
constexpr int kCalMargin = 4;
constexpr int kCalTitle = 24;
constexpr int kCalWeekdays = 18;
constexpr int kCalCellWidth = 24;
constexpr int kCalCellHeight = 18;
constexpr int kCalWidth = 2 * kCalMargin + 7 * kCalCellWidth;
constexpr int kCalHeight = kCalTitle + kCalWeekdays + 6 * kCalCellHeight + kCalMargin;
constexpr int kCalArrow = 20;

inline RECT CalendarPrevArrow() {
    return RECT{kCalMargin, 2, kCalMargin + kCalArrow, kCalTitle - 2};
}
inline RECT CalendarNextArrow() {
    return RECT{kCalWidth - kCalMargin - kCalArrow, 2, kCalWidth - kCalMargin, kCalTitle - 2};
}
inline RECT CalendarCell(int row, int column) {
    const int x = kCalMargin + column * kCalCellWidth;
    const int y = kCalTitle + kCalWeekdays + row * kCalCellHeight;
    return RECT{x, y, x + kCalCellWidth, y + kCalCellHeight};
}

// The width of the picker's drop button or up-down arrows at its right edge.
constexpr int kPickerButton = 16;

}  // namespace tarvex::controls::date_time
