// CHqSiteReportView's mouse work: hover tracking, the chart selection, the zoom and the tip.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "chart/chart.h"
#include "chart/chart_model.h"
#include "console/common/chart_calls.h"
#include "console/pages/node/node_page_context.h"
#include "console/reportpages/site/hq_site_report_view.h"
#include "console/reportpages/site/site_time_span.h"
#include "platform/ole_date.h"

namespace {

// These constants are ids of texts that NodeText looks up; the tip's wording and date pattern come
// from there, not from this code.
constexpr int kTipValueText = 34089;
constexpr int kTipTimeText = 34088;
constexpr int kTipEarlierText = 34087;
constexpr int kTipDateText = 185;
constexpr double kSame = 0.000001;

// A point's value as the tip writes it; it reads back as the value.
std::string ValueText(const chart::ChartModel& model, int series, int point) {
    const chart::ChartSeries* s = model.SeriesAt(series);
    // A missing series or an index outside its points gives the text "0" rather than an empty
    // value.
    if (s == nullptr || point < 0 || point >= static_cast<int>(s->points.size())) return "0";
    char buffer[64];
    // Up to ten significant digits without trailing zeros: 1500.0 is written as 1500 and 0.25 as
    // 0.25.
    std::snprintf(buffer, sizeof buffer, "%.10g", s->points[static_cast<std::size_t>(point)].y);
    return buffer;
}

int PointCount(const chart::ChartModel& model, int series) {
    const chart::ChartSeries* s = model.SeriesAt(series);
    return s == nullptr ? 0 : static_cast<int>(s->points.size());
}

// Turns a chart x value, an OLE date, into text by the pattern held in the node texts. A date that
// can't be converted gives an empty string.
std::string DateText(double oleDate) {
    __time64_t seconds = 0;
    if (!tarvex::TimeFromOleDate(oleDate, &seconds)) return std::string();
    return vorn::TimeFace(static_cast<std::int64_t>(seconds)).FormatPattern(NodeText(kTipDateText));
}

}  // namespace

// Sees mouse messages bound for the chart windows before they are dispatched. The tooltip gets
// each message first, since it times itself by the relayed mouse traffic. A return of FALSE does
// not swallow the message: after a double click or a hover it is still dispatched, but the base
// class's translation is skipped.
BOOL CHqSiteReportView::PreTranslateMessage(MSG* pMsg) {
    if (m_stack.ToolTip().m_hWnd != nullptr && ::IsWindow(m_stack.ToolTip().m_hWnd))
        m_stack.ToolTip().RelayEvent(pMsg);
    switch (pMsg->message) {
        case WM_MOUSEMOVE:
            TrackHover();
            break;
        case WM_LBUTTONUP:
            SelectChartAt();
            break;
        case WM_LBUTTONDBLCLK:
            ToggleZoom();
            return FALSE;
        case WM_MOUSEHOVER:
            ShowValueTip();
            return FALSE;
        default:
            break;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

// Asks for the cursor's place now instead of reading the message, whose coordinates may belong to
// a child window's client area.
CPoint CHqSiteReportView::CursorInPanel() const {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    return CPoint(cursor.x, cursor.y);
}

// Windows sends one WM_MOUSEHOVER for a request and then drops it, so the request is made again on
// each move over a chart. The chart is the tracked window, and its hover message comes back
// through PreTranslateMessage to ShowValueTip.
void CHqSiteReportView::TrackHover() {
    CTChart* chart = m_stack.ChartAt(CursorInPanel());
    if (chart == nullptr) return;
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_HOVER | TME_LEAVE;
    track.hwndTrack = chart->m_hWnd;
    track.dwHoverTime = HOVER_DEFAULT;
    ::TrackMouseEvent(&track);
}

void CHqSiteReportView::SelectChartAt() {
    // The borders of every chart of the build change.
    FinishPendingBuild();
    const CPoint cursor = CursorInPanel();
    // Cleared before the search, so a click in a gap leaves no chart selected and gives the
    // visible charts their plain border back.
    m_stack.m_pSelected = nullptr;
    for (const auto& chart : m_stack.Charts()) {
        if (chart->m_hWnd == nullptr || !::IsWindowVisible(chart->m_hWnd)) continue;
        if (m_stack.ChartRect(*chart).PtInRect(cursor)) {
            m_stack.SetBorder(*chart, kSelectedBorder);
            m_stack.m_pSelected = chart.get();
        } else {
            m_stack.SetBorder(*chart, SiteChartStack::kBorderColour);
        }
    }
}

void CHqSiteReportView::ToggleZoom() {
    // The zoom hides and shows charts of the whole build.
    FinishPendingBuild();
    // While zoomed, a double click anywhere in the view ends the zoom. The zoom state must be
    // cleared before LayoutCharts, which otherwise places just the zoomed chart and returns.
    if (m_stack.m_bZoomed) {
        m_stack.m_bZoomed = false;
        m_stack.m_pZoomed = nullptr;
        for (const auto& chart : m_stack.Charts())
            if (chart->m_hWnd != nullptr) chart->ShowWindow(SW_SHOW);
        m_stack.LayoutCharts();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return;
    }
    // Only a double click on a chart zooms; anywhere else (a gap, the free space under the last
    // chart) it changes nothing, so no chart is left hidden with nothing zoomed.
    const CPoint cursor = CursorInPanel();
    CTChart* hit = m_stack.ChartAt(cursor);
    if (hit == nullptr) return;
    CRect client;
    GetClientRect(&client);
    for (const auto& chart : m_stack.Charts()) {
        if (chart->m_hWnd == nullptr || !::IsWindowVisible(chart->m_hWnd)) continue;
        CRect rect = m_stack.ChartRect(*chart);
        if (chart.get() == hit) {
            if (m_stack.ScrollBar().m_hWnd != nullptr) m_stack.ScrollBar().ShowWindow(SW_HIDE);
            ::SetWindowPos(chart->m_hWnd, HWND_TOPMOST, 3, 3, client.Width() - 3,
                           client.Height() - 3, SWP_SHOWWINDOW);
            m_stack.m_pZoomed = chart.get();
            m_stack.m_bZoomed = true;
            continue;
        }
        // Finds the neighbours of the hit chart by moving each rectangle one height down and up. A
        // chart at y 0 to 200, moved down, covers 200 to 400; a cursor at 300 lies in that, so the
        // chart is hidden. A chart whose edge is within about 3 pixels of the cursor is left
        // visible.
        CRect below = rect, above = rect, grown = rect;
        below.OffsetRect(0, rect.Height());
        above.OffsetRect(0, -rect.Height());
        grown.InflateRect(3, 3);
        if ((below.PtInRect(cursor) || above.PtInRect(cursor)) && !grown.PtInRect(cursor))
            chart->ShowWindow(SW_HIDE);
    }
    // With m_bZoomed set, this gives the hit chart the panel's whole client area, replacing the
    // size set in the loop.
    m_stack.LayoutCharts();
}

void CHqSiteReportView::ShowValueTip() {
    using namespace chart_calls;
    CTChart* chart = m_stack.ChartAt(CursorInPanel());
    if (chart == nullptr) return;
    const chart::ChartModel* model = chart::ChartModelOf(chart->m_hWnd);
    if (model == nullptr) return;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    chart->ScreenToClient(&cursor);
    const int hit0 = PointAt(*chart, 0, cursor.x, cursor.y);
    const int hit1 = m_bEarlier ? PointAt(*chart, 1, cursor.x, cursor.y) : -1;
    std::string tip;
    if (hit0 >= 0) {
        const double x0 = ValueAtX(*chart, 0, cursor.x);
        // For an area chart, a hit index equal to the point count lies past the last point, so the
        // tip keeps its old text.
        if (m_nChartType == kArea && hit0 == PointCount(*model, 0)) return;
        const std::string value = ValueText(*model, 0, hit0);
        const double v = std::strtod(value.c_str(), nullptr);
        for (const chart::ChartPoint& point : model->SeriesAt(0)->points) {
            if (point.y - v < kSame) {
                if (point.x - x0 >= kSame) return;
                break;
            }
        }
        tip = NodeText(kTipValueText) + value + NodeText(kTipTimeText) + DateText(x0);
    }
    if (hit1 >= 0) {
        double x1 = ValueAtX(*chart, 1, cursor.x);
        if (m_nChartType == kArea && hit1 == PointCount(*model, 1)) return;
        const std::int64_t shift =
            site_span::ComparedShift(m_stack.m_nTimeKind, m_stack.m_begin, m_earlier.begin);
        // The shift is in seconds and OLE dates count days: a shift of 604800 takes 7.0 off x1, so
        // the tip shows the earlier span's own date.
        x1 -= static_cast<double>(shift) / 86400.0;
        tip += "\r\n" + NodeText(kTipEarlierText) + ValueText(*model, 1, hit1) +
               NodeText(kTipTimeText) + DateText(x1);
    }
    // With no point hit, the tooltip keeps the text it had.
    if (tip.empty()) return;
    m_strTip = tip;
    m_stack.ToolTip().UpdateTipText(tip.c_str(), chart);
}
