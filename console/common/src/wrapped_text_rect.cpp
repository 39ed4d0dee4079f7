/*
 * Sets a rectangle's bottom from its top and a line count, given or estimated from widths.
 */
#include "console/common/wrapped_text_rect.h"

void CalcWrappedTextRect(RECT* rect, int textWidth, int availWidth, int explicitLines) {
    if (rect == nullptr) return;
    int extra = explicitLines;
    if (extra <= 0) {
        extra = 0;
        // Rounds up: width 250 in 100 gives 3 lines, 2 of them further.
        if (availWidth > 0 && textWidth > 0) extra = (textWidth + availWidth - 1) / availWidth - 1;
    }
    rect->bottom =
        rect->top + wrapped_text::kFirstLineHeight + wrapped_text::kFurtherLineHeight * extra;
}

void CalcWrappedTextRectAlt(RECT* rect, int textWidth, int availWidth) {
    CalcWrappedTextRect(rect, textWidth, availWidth, 0);
}
