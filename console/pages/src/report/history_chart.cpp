#include "console/pages/report/history_chart.h"

#include <algorithm>
#include <memory>

#include "console/common/one_param.h"
#include "console/pages/report/history_slots.h"
#include "platform/ole_date.h"

namespace {

// Dispatch ids of the chart control as the history pages call it.
constexpr DISPID kAxesProperty = 2;
constexpr DISPID kValueAxisProperty = 1;
constexpr DISPID kTimeAxisProperty = 4;
constexpr DISPID kHeaderProperty = 22;
constexpr DISPID kLegendProperty = 15;
constexpr DISPID kRemoveAllSeriesMethod = 37;
constexpr DISPID kAddSeriesMethod = 28;
constexpr DISPID kSeriesMethod = 56;
constexpr DISPID kAddPointMethod = 48;
constexpr DISPID kXValuesProperty = 43;
constexpr DISPID kAreaTransparencyProperty = 82;  // of a series's area look (2)
constexpr int kLaterAreaTransparency = 50;        // per cent
// The series' own colour: the line in the parameter's colour, as its row shows it.
constexpr DISPID kSeriesColourProperty = 20;

double OleDate(std::int64_t time) {
    DATE date = 0;
    return tarvex::OleDateFromTime(time, &date) ? date : 0.0;
}

COleDispatchDriver TimeAxis(const COleDispatchDriver& chart) {
    return chart.Get(kAxesProperty).Get(kTimeAxisProperty);
}

// The time axis over [start, end] with its title and label format; the legend hidden.
void SetTimeAxis(const COleDispatchDriver& chart, std::int64_t start, std::int64_t end,
                 const HistoryChartTexts& texts) {
    const COleDispatchDriver axis = TimeAxis(chart);
    axis.SetProperty(1, COleVariant::Bool(false));  // a set range, not automatic
    axis.InvokeMethod(53, {OleDate(start), OleDate(end)});
    axis.Get(11).SetProperty(6, texts.labelFormat);
    axis.SetProperty(7, 1);
    axis.Get(30).SetProperty(2, texts.timeTitle);
    chart.Get(kAxesProperty).Get(kValueAxisProperty).SetProperty(211, 1);
    chart.Get(kAxesProperty).Get(kValueAxisProperty).SetProperty(212, 1);
    axis.SetProperty(211, 1);
    axis.SetProperty(212, 1);
    chart.Get(kLegendProperty).SetProperty(17, COleVariant::Bool(false));
}

// Adds a series of `kind` and answers its object (with dates along x).
COleDispatchDriver AddSeries(const COleDispatchDriver& chart, int kind, int index) {
    chart.InvokeMethod(kAddSeriesMethod, {kind});
    COleVariant object;
    COleDispatchDriver series;
    if (chart.InvokeMethod(kSeriesMethod, {index}, &object) == S_OK) {
        std::shared_ptr<IDispatch> dispatch;
        if (object.ToDispatch(&dispatch)) series = COleDispatchDriver(dispatch);
    }
    series.Get(kXValuesProperty).SetProperty(2, COleVariant::Bool(true));
    return series;
}

// The look of a line series: no pointers, a thin line.
void SetLineLook(const COleDispatchDriver& series) {
    const COleDispatchDriver pen = series.Get(13);
    pen.SetProperty(73, 0);
    pen.SetProperty(203, 0);
    pen.SetProperty(76, 20);
    pen.Get(301).SetProperty(4, 0);
    pen.Get(1).SetProperty(73, 0);
    pen.Get(201).SetProperty(203, 0);
    pen.Get(4).SetProperty(2, 2);
}

void SetSeriesLook(const COleDispatchDriver& series, HistoryChartKind kind) {
    switch (kind) {
        case HistoryChartKind::Line:
            SetLineLook(series);
            break;
        case HistoryChartKind::Bar:
            series.Get(30).SetProperty(1, 0);
            break;
        case HistoryChartKind::Area:
            series.Get(2).Get(12).SetProperty(4, 0);
            series.Get(2).SetProperty(22, 1);
            series.Get(2).SetProperty(303, 0);
            series.Get(2).SetProperty(203, 0);
            series.Get(2).Get(21).SetProperty(4, 0);
            break;
    }
}

void AddPoint(const COleDispatchDriver& series, double x, double y, int colour) {
    series.InvokeMethod(kAddPointMethod, {x, y, "", colour});
}

}  // namespace

void SetUpHistoryChart(const COleDispatchDriver& chart, const std::string& header) {
    chart.Get(1).Get(204).SetProperty(201, 1);
    chart.Get(1).SetProperty(30, 0);
    chart.Get(kHeaderProperty).Get(6).SetProperty(201, header);
}

void DrawHistoryChart(const COleDispatchDriver& chart, HistoryRange range,
                      const HistoryChartTexts& texts, const std::vector<const COneParam*>& params) {
    chart.InvokeMethod(kRemoveAllSeriesMethod, {});
    SetTimeAxis(chart, range.start, range.end, texts);
    int index = 0;
    for (const COneParam* param : params) {
        const COleDispatchDriver series = AddSeries(chart, 0, index++);
        SetLineLook(series);
        series.SetProperty(kSeriesColourProperty, param->m_nColor);
        const std::size_t slots = std::min(param->m_times.size(), param->m_values.size());
        for (std::size_t j = slots; j-- > 0;) {
            if (param->m_values[j] == kHistoryNoValue || param->m_times[j] == 0) continue;
            AddPoint(series, OleDate(param->m_times[j]), param->m_values[j], param->m_nColor);
        }
    }
}

void DrawAverageChart(const COleDispatchDriver& chart, const AlignedRange& aligned,
                      const std::vector<std::int64_t>& boundaries, HistoryChartKind kind,
                      const HistoryChartTexts& texts, const std::vector<const COneParam*>& params,
                      int maxLabels) {
    chart.InvokeMethod(kRemoveAllSeriesMethod, {});
    SetTimeAxis(chart, aligned.range.start, aligned.range.end, texts);
    const std::size_t buckets = boundaries.size() > 1 ? boundaries.size() - 1 : 1;
    const std::size_t every = maxLabels > 0 ? (buckets + static_cast<std::size_t>(maxLabels) - 1) /
                                                  static_cast<std::size_t>(maxLabels)
                                            : 1;
    TimeAxis(chart).SetProperty(
        9, static_cast<double>(aligned.interval) * static_cast<double>(every) / 86400.0);
    int index = 0;
    for (const COneParam* param : params) {
        const COleDispatchDriver series = AddSeries(chart, static_cast<int>(kind), index);
        SetSeriesLook(series, kind);
        // Areas after the first are half see-through, so that none hides the ones before it.
        if (kind == HistoryChartKind::Area && index > 0)
            series.Get(2).SetProperty(kAreaTransparencyProperty, kLaterAreaTransparency);
        ++index;
        series.SetProperty(kSeriesColourProperty, param->m_nColor);
        if (boundaries.size() < 2) continue;
        for (std::size_t b = boundaries.size() - 1; b-- > 0;) {
            const double average = b < param->m_avgBuckets.size() ? param->m_avgBuckets[b] : 0.0;
            AddPoint(series, OleDate(boundaries[b]), average, param->m_nColor);
        }
    }
}
