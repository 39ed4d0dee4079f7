// Where the device-state statistics page puts its parts for a client rectangle. The page draws
// as if it had at least 688 x 554 pixels (W and H below); what lies beyond a smaller client is
// clipped. The summary panel fills the left half of the top band (35 % of the height), the
// chart the right half, the list everything below.
#pragma once

#include <array>

#include "platform/win_types.h"

constexpr int kStatisticsMinWidth = 688;
constexpr int kStatisticsMinHeight = 554;
constexpr int kStatisticsColumns = 10;
constexpr int kStatisticsSummaryLines = 6;

struct StatisticsGeometry {
    RECT chart{};
    RECT list{};
    RECT panel{};
    // The summary's text lines (line 1 the total ... line 6 the types) and the legend squares
    // left of lines 2 to 5 (fault, warning, normal, other).
    std::array<RECT, kStatisticsSummaryLines> lines{};
    std::array<RECT, 4> squares{};
};

StatisticsGeometry ComputeStatisticsGeometry(const RECT& client);

// The list's column widths: with w = W - 23 when the rows do not fit the list's height (fewer
// pixels than rows x row height + 24), else W - 6, column 0 takes 20 % of w, columns 1 to 8 8 %
// each and column 9 16 % + 10 pixels, truncated.
std::array<int, kStatisticsColumns> StatisticsColumnWidths(const RECT& client, int listHeight,
                                                           int rows, int rowHeight);
