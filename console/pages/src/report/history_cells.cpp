#include "console/pages/report/history_cells.h"

#include <cstdio>

#include "console/common/one_param.h"

namespace {

std::string FormatHundredths(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

std::array<std::string, 6> ParameterStatisticCells(const COneParam& param) {
    std::array<std::string, 6> cells;
    const double counters[3] = {static_cast<double>(param.m_nCount1),
                                static_cast<double>(param.m_nCount2),
                                static_cast<double>(param.m_nCount3)};
    const double total = counters[0] + counters[1] + counters[2];
    if (total <= 0) return cells;
    for (int i = 0; i < 3; ++i) cells[i] = FormatHundredths(100.0 * counters[i] / total);
    cells[3] = FormatHundredths(param.m_dAvg);
    cells[4] = FormatHundredths(param.m_dMax);
    cells[5] = FormatHundredths(param.m_dMin);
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
