// The height a panel's value line takes when its text wraps: 22 pixels for one line and 12 for
// every further one. The further lines are an explicit count (the line breaks the text holds) or,
// with a count of 0, the estimate of a text `textWidth` pixels wide wrapped into `availWidth`:
// the width divided by the room, rounded up, minus one, never below 0. The rectangle keeps its
// left, top and right; its bottom becomes top + the height. A room of 0 or less estimates no
// further line.
#pragma once

#include "platform/win_types.h"

namespace wrapped_text {
inline constexpr int kFirstLineHeight = 22;
inline constexpr int kFurtherLineHeight = 12;
}  // namespace wrapped_text

void CalcWrappedTextRect(RECT* rect, int textWidth, int availWidth, int explicitLines);
// The same without an explicit line count (always the estimate).
void CalcWrappedTextRectAlt(RECT* rect, int textWidth, int availWidth);
