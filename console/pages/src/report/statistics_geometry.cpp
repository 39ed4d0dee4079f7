#include "console/pages/report/statistics_geometry.h"

#include <algorithm>

namespace {

int StatisticsDrawingWidth(const RECT& client) {
    return std::max<int>(client.right - client.left, kStatisticsMinWidth);
}
int StatisticsDrawingHeight(const RECT& client) {
    return std::max<int>(client.bottom - client.top, kStatisticsMinHeight);
}

}  // namespace

StatisticsGeometry ComputeStatisticsGeometry(const RECT& client) {
    StatisticsGeometry g;
    const int w = StatisticsDrawingWidth(client), h = StatisticsDrawingHeight(client);
    const int band = static_cast<int>((h - 9) * 0.35);
    const int c = client.left + 3 + (w - 9) / 2;
    g.chart = RECT{c + 3, client.top + 3, 2 * c - client.left, client.top + 3 + band};
    g.list = RECT{client.left + 3, g.chart.bottom + 3, client.right - 3, client.bottom - 3};
    g.panel =
        RECT{client.left + 3, client.top + 3, client.left + 3 + (w - 9) / 2, client.top + 3 + band};
    const double p = g.panel.bottom - g.panel.top;
    const double q = g.panel.right - g.panel.left;
    const double left = g.panel.left + 3 + q * 0.1;
    const double top = g.panel.top + p * 0.12;
    for (int i = 0; i < kStatisticsSummaryLines; ++i) {
        const double y = top + p * 0.14 * i;
        g.lines[i] = RECT{static_cast<int>(left), static_cast<int>(y),
                          static_cast<int>(left + q * 0.85), static_cast<int>(y + p * 0.12)};
    }
    for (int i = 0; i < 4; ++i) {
        const double y = top + p * 0.14 * (i + 1);
        const double x = left - p * 0.09;
        g.squares[i] =
            RECT{static_cast<int>(x), static_cast<int>(y + p * 0.035),
                 static_cast<int>(x + p * 0.05), static_cast<int>(y + p * 0.12 - p * 0.035)};
    }
    return g;
}

std::array<int, kStatisticsColumns> StatisticsColumnWidths(const RECT& client, int listHeight,
                                                           int rows, int rowHeight) {
    const int width = StatisticsDrawingWidth(client);
    const bool overflows = listHeight < rows * rowHeight + 24;
    const double w = overflows ? width - 23 : width - 6;
    std::array<int, kStatisticsColumns> widths{};
    widths[0] = static_cast<int>(w * 0.20);
    for (int i = 1; i <= 8; ++i) widths[i] = static_cast<int>(w * 0.08);
    widths[9] = static_cast<int>(w * 0.16 + 10);
    return widths;
}
