// The report's pictures: a pie per monitor and the response-time and availability charts, each
// drawn on a hidden chart control, saved as PNG and destroyed before the next is made.
#include <algorithm>
#include <filesystem>
#include <memory>

#include "console/alerts/fault_charts.h"
#include "console/common/chart_calls.h"
#include "console/data/data_host.h"
#include "console/frame/t_chart.h"
#include "console/reports/url/url_cal_data.h"
#include "console/reports/url/url_report_html.h"
#include "platform/control_factory.h"
#include "platform/dispatch.h"
#include "platform/ole_date.h"

namespace {

using chart_calls::ChartAxisKind;
using chart_calls::ChartKind;
using chart_calls::ChartTitleBand;

constexpr UINT kUrlChartId = 10000;
constexpr int kUrlResponseHeader = 33663;
constexpr int kUrlAvailabilityHeader = 34075;
constexpr int kUrlTimeAxisTitle = 33151;
constexpr int kUrlDateLabels = 183;
constexpr COLORREF kUrlFaultBar = 16764468;  // RGB(52, 206, 255)
constexpr COLORREF kUrlUpBar = 40041;        // RGB(105, 156, 0)

// A COLORREF holds red in the lowest byte, so UrlRgb(65, 110, 160) is 65 + 110 * 256 + 160 * 65536
// = 10513985.
constexpr COLORREF UrlRgb(int r, int g, int b) {
    return static_cast<COLORREF>(r | (g << 8) | (b << 16));
}

// The response-time chart picks from this table by monitor position modulo 18, so the 19th monitor
// has the colour of the first. A change in the number of entries must be made there too.
constexpr COLORREF kUrlSeriesColours[18] = {
    UrlRgb(65, 110, 160), UrlRgb(165, 67, 64),   UrlRgb(131, 159, 75),  UrlRgb(108, 83, 138),
    UrlRgb(64, 146, 170), UrlRgb(211, 127, 57),  UrlRgb(74, 123, 181),  UrlRgb(184, 76, 73),
    UrlRgb(148, 177, 85), UrlRgb(120, 97, 152),  UrlRgb(70, 164, 189),  UrlRgb(255, 144, 30),
    UrlRgb(30, 105, 210), UrlRgb(147, 219, 112), UrlRgb(216, 191, 216), UrlRgb(255, 255, 0),
    UrlRgb(0, 140, 255),  UrlRgb(255, 191, 0),
};

// A time that cannot be converted gives 0.0, which as an OLE date is 30 December 1899.
double UrlOleDate(std::int64_t seconds) {
    DATE date = 0.0;
    if (!tarvex::OleDateFromTime(seconds, &date)) return 0.0;
    return date;
}

// The first `count` characters of a UTF-8 text.
std::string UrlFirstCharacters(const std::string& text, int count) {
    std::size_t i = 0;
    for (int n = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted. The cut falls on
        // the first byte of the next character, so none is split: in "aéb" with a count of 2 it
        // comes after three bytes.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (n++ == count) break;
    }
    return text.substr(0, i);
}

// One hidden chart control of the caller's window, reset and destroyed with the object.
class UrlChartWindow {
public:
    // WS_CHILD without WS_VISIBLE keeps the control off the screen. Without a parent, or when
    // creation fails, m_root stays unattached, and callers must test IsMade before they use the
    // object.
    UrlChartWindow(HWND parent, int width, int height) {
        const RECT rect{0, 0, width, height};
        if (parent == nullptr || !m_chart.Create(nullptr, nullptr, WS_CHILD, rect,
                                                 CWnd::FromHandle(parent), kUrlChartId))
            return;
        m_root = COleDispatchDriver(AfxGetControlDispatch(m_chart.m_hWnd));
    }
    // The series are removed and the chart reset while its window still exists; an object whose
    // window was not created has nothing to undo.
    ~UrlChartWindow() {
        if (m_chart.m_hWnd == nullptr) return;
        chart_calls::RemoveAllSeries(m_chart);
        chart_calls::ResetChart(m_chart);
        m_chart.DestroyWindow();
    }
    // A copy would destroy the same window a second time.
    UrlChartWindow(const UrlChartWindow&) = delete;
    UrlChartWindow& operator=(const UrlChartWindow&) = delete;

    bool IsMade() const { return m_root.IsAttached(); }
    CTChart& Chart() { return m_chart; }
    COleDispatchDriver& Root() { return m_root; }
    // The flat looks both summary charts share: no 3D, the gradient off, the legend hidden.
    void FlatLooks() {
        chart_calls::SetLegendShown(m_chart, false);
        m_root.Get(1).SetProperty(30, COleVariant::Bool(false));
        m_root.Get(1).Get(204).SetProperty(201, COleVariant::Bool(true));
    }
    // The numeric value of the axis kind is also the dispatch id of that axis below object 2, so
    // the enum values cannot be renumbered freely.
    void AxisLooks(ChartAxisKind axis) {
        COleDispatchDriver object = m_root.Get(2).Get(static_cast<DISPID>(axis));
        object.SetProperty(211, COleVariant::Bool(true));
        object.SetProperty(212, COleVariant::Bool(true));
    }
    // An empty path counts as a failed save and is not passed to the export.
    bool Save(const std::string& path) {
        return !path.empty() &&
               chart_calls::ExportPicture(m_chart, path, chart_calls::ChartPictureKind::Png);
    }

private:
    CTChart m_chart;
    COleDispatchDriver m_root;
};

}  // namespace

// Needs m_strOutputFolder, so it can run only after MakeOutputFolder. The results of the two
// summary charts are not checked: a chart that cannot be drawn leaves its file out but does not
// stop the report.
void CUrlCalData::DrawChartImages() {
    const std::filesystem::path folder(m_strOutputFolder);
    for (const auto& [id, monitor] : m_monitors) {
        // PieRows builds the image source from the same UrlChartName, so the two must change
        // together.
        const std::string path = (folder / (UrlChartName(id) + ".png")).string();
        if (monitor->m_bStateKnown) {
            alerts::BuildFaultChart(monitor->m_strMonitorName, ShareMinutes(), path,
                                    monitor->m_nFaultMinutes, m_hParent);
        } else {
            // No state was read: a pie without slices rather than a made-up availability.
            alerts::RenderPieChartImage(monitor->m_strMonitorName, 300, 200, {}, {}, path,
                                        m_hParent, false);
        }
    }
    DrawResponseTimeChart((folder / "reponsetime.png").string());
    DrawAvailabilityChart((folder / "avltime.png").string());
}

bool CUrlCalData::DrawResponseTimeChart(const std::string& path) {
    const int n = static_cast<int>(m_monitors.size());
    // The picture grows by 16 for each full three monitors: 7 monitors give 2 * 16 + 373 = 405.
    UrlChartWindow window(m_hParent, 518, (n / 3) * 16 + 373);
    if (!window.IsMade()) return false;
    CTChart& chart = window.Chart();
    CDataHost& host = GetDataHost();
    chart_calls::SetTitleText(chart, ChartTitleBand::Header, host.LoadText(kUrlResponseHeader));
    chart_calls::SetAxisAutomatic(chart, ChartAxisKind::Time, false);
    // The axis ends one step before m_end, at the start of the last full bucket: 08:00 to 09:00 in
    // steps of 5 minutes ends at 08:55. The extra bucket that starts at m_end lies beyond it.
    chart_calls::SetAxisRange(chart, ChartAxisKind::Time, UrlOleDate(m_start.GetTime()),
                              UrlOleDate(m_end.GetTime() - m_nStepSeconds));
    chart_calls::SetAxisLabelFormat(chart, ChartAxisKind::Time, host.LoadText(kUrlDateLabels));
    chart_calls::SetAxisTitle(chart, ChartAxisKind::Time, host.LoadText(kUrlTimeAxisTitle), 0);
    window.AxisLooks(ChartAxisKind::Value);
    window.FlatLooks();
    int i = 0;
    for (const auto& [id, monitor] : m_monitors) {
        // A monitor without samples still gets a series, only without points.
        const int series = chart_calls::AddSeries(chart, ChartKind::Line);
        chart_calls::SetSeriesDates(chart, series, true);
        const COLORREF colour = kUrlSeriesColours[i % 18];
        chart_calls::SetSeriesColour(chart, series, colour);
        if (monitor->m_nSampleCount > 0) {
            const int buckets =
                static_cast<int>(std::min(m_bucketStarts.size(), monitor->m_bucketAverages.size()));
            for (int j = buckets - 1; j >= 0; --j) {
                // A negative average is drawn on the zero line.
                const double y = std::max(0.0, monitor->m_bucketAverages[j]);
                chart_calls::AddPoint(chart, series, UrlOleDate(m_bucketStarts[j]), y, "", colour);
            }
        }
        ++i;
    }
    return window.Save(path);
}

// One row per monitor, with coloured bars that end at the state changes. Returns false if the
// control cannot be made or the picture cannot be saved.
bool CUrlCalData::DrawAvailabilityChart(const std::string& path) {
    const int n = static_cast<int>(m_monitors.size());
    // The height stays 327 for up to 18 monitors and then grows by 10 for each one more: 25 give
    // 397.
    UrlChartWindow window(m_hParent, 518, 327 + std::max(0, 10 * n - 180));
    if (!window.IsMade()) return false;
    CTChart& chart = window.Chart();
    CDataHost& host = GetDataHost();
    chart_calls::SetAxisAutomatic(chart, ChartAxisKind::Time, false);
    chart_calls::SetAxisRange(chart, ChartAxisKind::Time, UrlOleDate(m_start.GetTime()),
                              UrlOleDate(m_end.GetTime() - m_nStepSeconds));
    chart_calls::SetAxisLabelFormat(chart, ChartAxisKind::Time, host.LoadText(kUrlDateLabels));
    window.Root()
        .Get(2)
        .Get(static_cast<DISPID>(ChartAxisKind::Time))
        .SetProperty(7, COleVariant::Bool(true));
    chart_calls::SetAxisTitle(chart, ChartAxisKind::Time, host.LoadText(kUrlTimeAxisTitle), 0);
    window.AxisLooks(ChartAxisKind::Time);
    chart_calls::SetTitleText(chart, ChartTitleBand::Header, host.LoadText(kUrlAvailabilityHeader));
    window.FlatLooks();
    int i = 0;
    for (const auto& [id, monitor] : m_monitors) {
        chart_calls::AddAxisLabel(chart, i, UrlFirstCharacters(monitor->m_strMonitorName, 8));
        const int series = chart_calls::AddSeries(chart, ChartKind::HorizontalBar);
        COleVariant object;
        std::shared_ptr<IDispatch> dispatch;
        // The series object is needed only for its looks; if it cannot be had, the bars are still
        // drawn with the control's defaults.
        if (window.Root().InvokeMethod(56, {COleVariant(series)}, &object) == S_OK &&
            object.ToDispatch(&dispatch)) {
            COleDispatchDriver looks(dispatch);
            looks.Get(12).SetProperty(20, COleVariant(0));
            looks.Get(30).SetProperty(1, COleVariant::Bool(false));
        }
        chart_calls::SetSeriesDates(chart, series, true);
        const auto& list = monitor->m_lstStateChanges;
        // Counts down from the last entry; the test comes before the decrement, so the unsigned
        // index does not wrap and an empty list adds no points. Monitors whose state is unknown
        // therefore show only their label.
        for (std::size_t k = list.size(); k-- > 0;) {
            // The bar that ends at entry k shows the state that held before it, which is the state
            // of entry k - 1. With up at 08:00, fault at 08:20 and up at 08:30, the point at 08:30
            // gets the fault colour. Entry 0 has no predecessor and takes the up colour.
            const bool fault = k > 0 && alerts::CStatEvent::IsFaultState(list[k - 1].m_nState);
            chart_calls::AddPoint(chart, series, UrlOleDate(list[k].m_time.GetTime()), i, "",
                                  fault ? kUrlFaultBar : kUrlUpBar);
        }
        ++i;
    }
    InvalidateRect(chart.m_hWnd, nullptr, FALSE);
    UpdateWindow(chart.m_hWnd);
    return window.Save(path);
}
