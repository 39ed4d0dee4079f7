// The history traffic page's build and what it draws from it: the chart, the data table, the
// switch between the two and the hover tip over the chart.
#include <array>

#include "chart/chart.h"
#include "chart/chart_model.h"
#include "console/common/chart_calls.h"
#include "console/common/progress_sender.h"
#include "console/data/data_host.h"
#include "console/reportpages/traffic/hq_history_flow_report_view.h"
#include "console/reportpages/traffic/traffic_chart_plan.h"
#include "console/reportpages/traffic/traffic_data_table.h"
#include "console/reportpages/traffic/traffic_hover_tip.h"
#include "console/reports/traffic/traffic_monitor.h"
#include "platform/gdi.h"
#include "platform/list_view.h"
#include "platform/threads.h"

namespace {

constexpr int kBuildLabelPattern = 185;
constexpr int kBuildAxisPattern = 183;
constexpr int kBuildTimeTitle = 33151;
constexpr int kBuildValueTitle = 33449;
constexpr int kBuildSlotHeader = 32964;
constexpr int kBuildReceivedHeader = 34614;
constexpr int kBuildSentHeader = 32822;
constexpr int kBuildSumHeader = 33827;

// The texts of the build's notices and progress (RunTrafficBuild names them by id).
std::string BuildNoticeText(int id) {
    CDataHost& host = GetDataHost();
    switch (id) {
        case kTrafficBeginAfterEndText:
            return host.LoadText(kTrafficBeginAfterEndText);
        case kTrafficEmptyRangeText:
            return host.LoadText(kTrafficEmptyRangeText);
        case kTrafficLoadingText:
            return host.LoadText(kTrafficLoadingText);
        case kTrafficAxisText:
            return host.LoadText(kTrafficAxisText);
        case kTrafficDrawingText:
            return host.LoadText(kTrafficDrawingText);
        case kTrafficDoneText:
            return host.LoadText(kTrafficDoneText);
        default:
            return std::string();
    }
}

// The page's part of a build: its notices, progress, view and rows.
class PageBuildHooks : public TrafficBuildHooks {
public:
    explicit PageBuildHooks(CHqHistoryFlowReportView& page, HistoryFlowHooks& hooks)
        : m_page(page), m_hooks(hooks) {}
    void Notice(int textId) override { m_hooks.notice(BuildNoticeText(textId)); }
    void Progress(int textId, int percent) override {
        const std::int64_t thread = static_cast<std::int64_t>(::GetCurrentThreadId());
        const std::string pattern = textId == 0 ? std::string("%d") : BuildNoticeText(textId);
        m_hooks.progress(FormatProgressText(pattern, thread), percent);
    }
    void BuildView() override {
        if (m_page.ChartMode())
            m_page.BuildChart();
        else
            m_page.BuildDataTable();
    }
    void FillRow(int row) override {
        if (CTrafficMonitor* monitor = m_page.InterfaceOfRow(row))
            m_page.FillInterfaceRow(row, *monitor);
    }

private:
    CHqHistoryFlowReportView& m_page;
    HistoryFlowHooks& m_hooks;
};

// The chart window as the tip reads it.
class PageChartProbe : public TrafficChartProbe {
public:
    explicit PageChartProbe(CTChart& chart) : m_chart(chart) {
        m_dc = ::GetDC(m_chart.m_hWnd);
        ::GetClientRect(m_chart.m_hWnd, &m_client);
    }
    ~PageChartProbe() override {
        if (m_dc != nullptr) ::ReleaseDC(m_chart.m_hWnd, m_dc);
    }
    PageChartProbe(const PageChartProbe&) = delete;
    PageChartProbe& operator=(const PageChartProbe&) = delete;

    bool HasSeries() override {
        const chart::ChartModel* model = chart::ChartModelOf(m_chart.m_hWnd);
        return model != nullptr && model->SeriesCount() > 0;
    }
    bool IsShown() override { return ::IsWindowVisible(m_chart.m_hWnd) != FALSE; }
    int Width() override { return m_client.right - m_client.left; }
    int Height() override { return m_client.bottom - m_client.top; }
    COLORREF PixelAt(int x, int y) override {
        return m_dc != nullptr ? ::GetPixel(m_dc, x, y) : CLR_INVALID;
    }
    double ValueAtY(int series, int y) override {
        return chart_calls::ValueAtY(m_chart, series, y);
    }
    double DateAtX(int series, int x) override { return chart_calls::ValueAtX(m_chart, series, x); }
    int PointAt(int series, int x, int y) override {
        return chart_calls::PointAt(m_chart, series, x, y);
    }

private:
    CTChart& m_chart;
    HDC m_dc = nullptr;
    RECT m_client{};
};

}  // namespace

// ---- Build ----------------------------------------------------------------------------------

void CHqHistoryFlowReportView::BuildReport() {
    // Without rows the operator picks the interfaces first (with the right to change the
    // report); the build goes on whatever that gave.
    if (m_interfaces.GetItemCount() == 0 && m_hooks.canUseReports()) ChooseInterfaces();
    const std::vector<CTrafficMonitor*> rows = RowInterfaces();
    std::unique_ptr<TrafficRecordSource> source = m_hooks.recordSource();
    if (source == nullptr) return;
    PageBuildHooks hooks(*this, m_hooks);
    CWaitCursor wait;
    RunTrafficBuild(m_fields, rows, *source, hooks, GetDataHost().LoadText(kBuildLabelPattern),
                    m_build);
    RefreshInterfaces();
}

// Chart or table drawn again from the build in memory while the rows are those of the build;
// a whole build otherwise.
void CHqHistoryFlowReportView::RedrawFromMemory() {
    if (!m_build.built) return;
    if (m_interfaces.GetItemCount() == m_build.interfacesAtBuild)
        BuildChart();
    else
        BuildReport();
}

void CHqHistoryFlowReportView::BuildChart() {
    using namespace chart_calls;
    ClearChart();
    if (m_chart.m_hWnd == nullptr) return;
    std::vector<const CTrafficMonitor*> interfaces;
    for (CTrafficMonitor* monitor : RowInterfaces()) interfaces.push_back(monitor);
    const TrafficChartPlan plan =
        MakeTrafficChartPlan(interfaces, m_build.axis, m_build.begin, m_build.end, m_build.step);
    SetAxisAutomatic(m_chart, ChartAxisKind::Time, false);
    SetAxisRange(m_chart, ChartAxisKind::Time, plan.xMin, plan.xMax);
    SetAxisLabelFormat(m_chart, ChartAxisKind::Time, GetDataHost().LoadText(kBuildAxisPattern));
    SetAxisIncrement(m_chart, ChartAxisKind::Time, plan.incrementDays);
    SetAxisTitle(m_chart, ChartAxisKind::Time, GetDataHost().LoadText(kBuildTimeTitle), 0);
    SetLegendShown(m_chart, false);
    SetAxisTitle(m_chart, ChartAxisKind::Value, GetDataHost().LoadText(kBuildValueTitle), 90);
    SetAxisAutomatic(m_chart, ChartAxisKind::Value, true);
    const chart_calls::ChartKind kind = m_kind == CHqHistoryFlowReportView::ChartKind::Bar
                                            ? chart_calls::ChartKind::Bar
                                            : chart_calls::ChartKind::Area;
    for (std::size_t s = 0; s < plan.series.size(); ++s) {
        const int series = AddSeries(m_chart, kind);
        if (series < 0) break;
        SetSeriesDates(m_chart, series, true);
        SetSeriesMarks(m_chart, series, false);
        SetSeriesColour(m_chart, series, plan.colours[s]);
        m_seriesColours.push_back(plan.colours[s]);
        for (const TrafficChartPoint& point : plan.series[s])
            AddPoint(m_chart, series, point.x, point.y, "", point.colour);
    }
    m_chart.Invalidate();
}

void CHqHistoryFlowReportView::BuildDataTable() {
    m_table.DeleteAllItems();
    while (m_table.GetColumnCount() > 0) m_table.DeleteColumn(0);
    std::vector<TrafficTableInterface> interfaces;
    const std::vector<CTrafficMonitor*> rows = RowInterfaces();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row] == nullptr) continue;
        const int r = static_cast<int>(row);
        interfaces.push_back({DeviceNameOfRow(r), InterfaceNameOfRow(r), rows[row]});
    }
    const TrafficDataTable table = MakeTrafficDataTable(
        interfaces, m_build.axis, GetDataHost().LoadText(kBuildSlotHeader),
        {GetDataHost().LoadText(kBuildReceivedHeader), GetDataHost().LoadText(kBuildSentHeader),
         GetDataHost().LoadText(kBuildSumHeader)});
    m_table.InsertColumn(0, "", LVCFMT_LEFT, kTrafficTableFirstColumnWidth);
    for (int column = 1; column < table.columns; ++column)
        m_table.InsertColumn(column, "", LVCFMT_RIGHT, kTrafficTableValueColumnWidth);
    for (const std::vector<std::string>& cells : table.cells) {
        const int row =
            m_table.InsertItem(m_table.GetItemCount(), cells.empty() ? "" : cells[0].c_str());
        if (row < 0) break;
        for (std::size_t column = 1; column < cells.size(); ++column)
            if (!cells[column].empty())
                m_table.SetItemText(row, static_cast<int>(column), cells[column].c_str());
    }
    m_table.Relayout();
    m_table.Redraw();
}

void CHqHistoryFlowReportView::ShowDataTable() {
    m_nChartMode = 0;
    BuildDataTable();
    if (m_chart.m_hWnd != nullptr) m_chart.ShowWindow(SW_HIDE);
    m_table.ShowWindow(SW_SHOW);
}

void CHqHistoryFlowReportView::ShowChart() {
    m_nChartMode = 1;
    RedrawFromMemory();
    m_table.ShowWindow(SW_HIDE);
    if (m_chart.m_hWnd != nullptr) m_chart.ShowWindow(SW_SHOW);
}

void CHqHistoryFlowReportView::SetAreaChart() {
    m_kind = ChartKind::Area;
    RedrawFromMemory();
}

void CHqHistoryFlowReportView::SetBarChart() {
    m_kind = ChartKind::Bar;
    RedrawFromMemory();
}

// ---- Hover tip ------------------------------------------------------------------------------

BOOL CHqHistoryFlowReportView::PreTranslateMessage(MSG* pMsg) {
    if (m_chartTip.m_hWnd != nullptr && ::IsWindow(m_chartTip.m_hWnd)) m_chartTip.RelayEvent(pMsg);
    if (m_chart.m_hWnd != nullptr) {
        if (pMsg->message == WM_MOUSEMOVE) {
            TRACKMOUSEEVENT track{};
            track.cbSize = sizeof(track);
            track.dwFlags = TME_HOVER | TME_LEAVE;
            track.hwndTrack = m_chart.m_hWnd;
            track.dwHoverTime = HOVER_DEFAULT;
            ::TrackMouseEvent(&track);
        } else if (pMsg->message == WM_MOUSEHOVER) {
            POINT cursor{static_cast<short>(LOWORD(pMsg->lParam)),
                         static_cast<short>(HIWORD(pMsg->lParam))};
            if (pMsg->hwnd != m_chart.m_hWnd) {
                ::ClientToScreen(pMsg->hwnd, &cursor);
                ::ScreenToClient(m_chart.m_hWnd, &cursor);
            }
            ShowHoverTip(cursor);
            return TRUE;
        }
    }
    return CHqCenterChildView::PreTranslateMessage(pMsg);
}

void CHqHistoryFlowReportView::ShowHoverTip(POINT cursor) {
    if (m_chart.m_hWnd == nullptr) return;
    PageChartProbe probe(m_chart);
    // The time as the slots' labels give it: a date and a time of day. (Text 180 is the date
    // control's display format, in that control's own syntax, and shows no time of day.)
    const std::optional<std::string> tip = TrafficHoverTipText(
        probe, m_seriesColours, cursor.x, cursor.y, GetDataHost().LoadText(kBuildLabelPattern));
    if (!tip) return;
    m_strTip = *tip;
    if (m_chartTip.m_hWnd != nullptr) m_chartTip.UpdateTipText(m_strTip.c_str(), &m_chart);
}

std::string CHqHistoryFlowReportView::ChartTipText() { return m_strTip; }
