// The history pages' charts, drawn through the chart control's dispatch interface: the raw
// values of the original page (one date-time line per parameter) and the bucket averages of the
// statistical page (one series of the chosen kind per parameter, a point per bucket).
//
// Every call goes down a path of property gets from the chart's own object; a chart that is
// missing or refuses a call leaves the rest of the drawing to go on (the control answers an
// error code and changes nothing). User-interface thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/pages/report/history_range.h"
#include "platform/dispatch.h"

class COneParam;

// The texts a chart shows.
struct HistoryChartTexts {
    std::string header;       // the chart's header (set once when the page is made)
    std::string timeTitle;    // the time axis's title
    std::string labelFormat;  // the time axis's date labels, in the chart's letters
};

// The series kinds of the statistical chart (the control's classes).
enum class HistoryChartKind : int { Line = 0, Bar = 1, Area = 3 };

// The settings of a new chart: its look and `header`.
void SetUpHistoryChart(const COleDispatchDriver& chart, const std::string& header);

// Removes every series, sets the time axis to `range` with the texts and hides the legend; then
// per parameter, in order, a date-time line with a point per slot that has a value (oldest
// first), in the parameter's colour.
void DrawHistoryChart(const COleDispatchDriver& chart, HistoryRange range,
                      const HistoryChartTexts& texts, const std::vector<const COneParam*>& params);

// The same axis over the aligned range with the bucket interval as the axis increment (a whole
// multiple of it when more than `maxLabels` labels would crowd the axis; 0: no limit); per
// parameter a series of `kind` with a point per bucket (at the bucket's starting boundary, the
// bucket's average, 0 for an empty bucket), newest bucket first. Area series after the first
// are half see-through, so a later area never hides an earlier one.
void DrawAverageChart(const COleDispatchDriver& chart, const AlignedRange& aligned,
                      const std::vector<std::int64_t>& boundaries, HistoryChartKind kind,
                      const HistoryChartTexts& texts, const std::vector<const COneParam*>& params,
                      int maxLabels = 0);
