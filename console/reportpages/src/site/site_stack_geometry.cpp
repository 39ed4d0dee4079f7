/*
 * Computes sizes and scroll positions for equally high charts stacked in one window. The offset is
 * where the stack's top lies relative to the window, so it is 0 at the top and negative further
 * down; scrolling and the wheel both pass through ClampOffset.
 */
#include "console/reportpages/site/site_stack_geometry.h"

#include <algorithm>
#include <cstdint>

namespace site_stack {

// A basis of 609 gives charts 300 high; smaller windows use kMinimumBasis.
int ChartHeight(int clientHeight) { return (std::max(clientHeight, kMinimumBasis) - 9) / 2; }

int RowHeight(int clientHeight) { return ChartHeight(clientHeight) + kGap; }

int TotalHeight(int clientHeight, int chartCount) {
    return chartCount > 0 ? chartCount * RowHeight(clientHeight) : 0;
}

int Page(int clientHeight) { return std::max(clientHeight - kBarWidth, 0); }

bool ScrollBarNeeded(int chartCount, bool frameMaximised) {
    return frameMaximised ? chartCount > 2 : chartCount > 1;
}

// With a height of 520, a bar of 20 and a total of 900, the lowest offset is 520 - 900 - 20 =
// -400. A stack shorter than the page gives a positive limit, which the last line turns into 0.
int ClampOffset(int offset, int clientHeight, int chartCount) {
    const int total = TotalHeight(clientHeight, chartCount);
    if (clientHeight - offset - kBarWidth > total) offset = clientHeight - total - kBarWidth;
    return std::min(offset, 0);
}

int ScrollOffset(int offset, int code, int position, int clientHeight, int chartCount) {
    switch (code) {
        case 0:
            offset += 1;
            break;
        case 1:
            offset -= 1;
            break;
        case 2:
        case 6:
            offset += clientHeight;
            break;
        case 3:
        case 7:
        case 8:
            offset -= clientHeight;
            break;
        case 4:
        case 5:
            offset = -position;
            break;
        default:
            break;
    }
    return ClampOffset(offset, clientHeight, chartCount);
}

int WheelOffset(int offset, int delta, int clientHeight, int chartCount) {
    // The cast restores the sign of a 16-bit delta: 65416 becomes -120. Division drops a partial
    // notch.
    const int notches = static_cast<std::int16_t>(delta) / kWheelNotch;
    return ClampOffset(offset + notches * RowHeight(clientHeight), clientHeight, chartCount);
}

int RescaledOffset(int offset, int newTotalHeight, int oldMaximum) {
    if (oldMaximum == 0) return offset;
    // The product is formed in 64 bits, as offset times height can exceed an int.
    return static_cast<int>(static_cast<std::int64_t>(offset) * newTotalHeight / oldMaximum);
}

}  // namespace site_stack
