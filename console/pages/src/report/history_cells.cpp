#include "console/pages/report/history_cells.h"

#include <cstdio>

namespace {

std::string FormatHundredths(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

std::array<std::string, 6> ParameterStatisticCells(const HistorySlots& slots) {
    std::array<std::string, 6> cells;
    const double total = slots.counters[0] + slots.counters[1] + slots.counters[2];
    if (total <= 0) return cells;
    for (int i = 0; i < 3; ++i) cells[i] = FormatHundredths(100.0 * slots.counters[i] / total);
    cells[3] = FormatHundredths(slots.average);
    cells[4] = FormatHundredths(slots.maximum);
    cells[5] = FormatHundredths(slots.minimum);
    return cells;
}

std::string AverageTableCell(double bucketValue, double scale) {
    if (scale == 0.0) return {};
    return FormatHundredths(bucketValue / scale);
}

std::optional<ParameterStatistics> SummarizeParameters(
    const std::vector<ParameterStatistics>& rows) {
    if (rows.empty()) return std::nullopt;
    ParameterStatistics summary = rows.front();
    double sum = 0.0;
    for (const ParameterStatistics& row : rows) {
        sum += row.average;
        if (row.maximum > summary.maximum) summary.maximum = row.maximum;
        if (row.minimum < summary.minimum) summary.minimum = row.minimum;
    }
    summary.average = sum / static_cast<double>(rows.size());
    return summary;
}
