// The arithmetic of the site chart stack alone: charts two to a screen height, stacked from the
// top with 3-pixel gaps, a 17-pixel scroll bar at the right, a vertical offset that is never
// above 0 (how far the stack is scrolled up). H is the panel's client height; all divisions drop
// the fraction. Pinned by tables; the stack and both chart panels use it.
#pragma once

namespace site_stack {

constexpr int kMinimumBasis = 554;
constexpr int kGap = 3;
constexpr int kBarWidth = 17;
constexpr int kWheelNotch = 120;

// The height of one chart: (max(H, 554) - 9) / 2.
int ChartHeight(int clientHeight);
// A chart and the gap below it.
int RowHeight(int clientHeight);
// All rows; 0 without charts.
int TotalHeight(int clientHeight, int chartCount);
// The scroll bar's page: H - 17, 0 when that is negative.
int Page(int clientHeight);
// Whether the stack needs its scroll bar: more than one chart, or more than two while the main
// frame is maximised.
bool ScrollBarNeeded(int chartCount, bool frameMaximised);

// The offset kept within the stack: never lower than where the stack's bottom stands 17 pixels
// above the client bottom, never above 0.
int ClampOffset(int offset, int clientHeight, int chartCount);
// The offset after a scroll code of the bar (0 line up, 1 line down, 2 page up, 3 page down, 4
// and 5 the thumb at `position`, 6 top, 7 bottom, 8 end of scroll), clamped.
int ScrollOffset(int offset, int code, int position, int clientHeight, int chartCount);
// The offset after a wheel turn of `delta` (a signed 16-bit value): whole notches of 120 move
// it by whole rows; clamped.
int WheelOffset(int offset, int delta, int clientHeight, int chartCount);
// The offset rescaled to a new total height after a size change (an old maximum of 0 keeps it).
int RescaledOffset(int offset, int newTotalHeight, int oldMaximum);

}  // namespace site_stack
