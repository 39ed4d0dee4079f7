/*
 * Charts the values of the monitor selected in the tree over one time span, or over two spans laid
 * on one another for comparison. Show messages and bar commands set state, ask NeedsBuild whether
 * the charts are out of date, then run StartOver and BuildCharts, which fills a chart through
 * SetupChart and then AddSeriesPoints. The span, the time kind and the charts live in m_stack,
 * while m_bEarlier tells the shared helpers which pass of a comparison is running. The later
 * span's pass has to come first, because the earlier one adds its series to the charts already
 * made. Calls that need complete charts finish the pending steps beforehand.
 */
#include "console/reportpages/site/hq_site_report_view.h"

#include <strings.h>

#include <cstdio>
#include <mutex>

#include "chart/chart.h"
#include "chart/chart_model.h"
#include "console/common/chart_calls.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/tchart_set_request.h"
#include "console/controls/hq_time_cmp_dlg.h"
#include "console/core/hq_base_app.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/monitor_record.h"
#include "console/frame/command_bar_registry.h"
#include "console/pages/node/node_page_context.h"
#include "console/reportpages/site/site_series_values.h"
#include "console/reportpages/site/site_server_clock.h"
#include "console/reportpages/site/site_shared_record.h"
#include "platform/ole_date.h"
#include "skin/controls/ds_menu_item.h"

// WM_COMMAND has no entry because CWnd hands it to the virtual OnCommand. The build step message
// and the timer are two ways to the same next step of a build.
BEGIN_MESSAGE_MAP(CHqSiteReportView, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
ON_MESSAGE(CHqSiteReportView::kShowMonitorMessage, OnShowMonitor)
ON_MESSAGE(CHqSiteReportView::kExportWithPicturesMessage, OnExportWithPictures)
ON_MESSAGE(CHqSiteReportView::kTabShownMessage, OnTabShown)
ON_MESSAGE(CHqSiteReportView::kMsgBuildStep, OnBuildStep)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr int kToolBarCode = 16;
constexpr int kSelectedItem = 0x1000;
constexpr int kTimeStepHour = 10;  // the chart's predefined step of one hour
constexpr int kSummaryText = 21012;
constexpr int kAxisLabelsText = 182;
constexpr int kTimePatternText = 185;
constexpr int kAxisTimeText = 33688;
constexpr int kChooseChartText = 34629;
// Indexed by the number GetDayOfWeek returns, so the order of the texts must follow that
// numbering.
constexpr std::array<int, 7> kWeekdayTexts{34292, 34530, 33252, 33497, 34656, 33000, 33132};
constexpr int kSecondsPerDay = 86400;

// Text made up of blanks alone gives an empty string. For "  ab " first is 2 and last is 3, so two
// characters are kept from position 2.
std::string Trimmed(std::string text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The text behind textId serves as the format, so its placeholders must suit three doubles in this
// order. Output longer than 511 characters is cut off.
std::string Formatted(int textId, double a, double b, double c) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, NodeText(textId).c_str(), a, b, c);
    return buffer;
}

// The charts' time axis counts in days, so an hour is 1/24 and a whole day 1.0.
double OleDate(std::int64_t seconds) {
    DATE date = 0.0;
    tarvex::OleDateFromTime(seconds, &date);
    return date;
}

CCommObj* ObjectOf(TreeData* node) { return FindNodeObject(node); }

// The first two times of the dialog are the later span and the last two the earlier one. Both
// spans stay untouched unless the dialog ends with OK, which the caller relies on when the choice
// is cancelled.
bool ChooseComparisonWithDialog(site_span::Span& later, site_span::Span& earlier) {
    HqTimeCmpDlg dialog(nullptr);
    if (dialog.DoModal() != IDOK) return false;
    later = {vorn::TimeFace(dialog.m_times[0].GetTime()),
             vorn::TimeFace(dialog.m_times[1].GetTime())};
    earlier = {vorn::TimeFace(dialog.m_times[2].GetTime()),
               vorn::TimeFace(dialog.m_times[3].GetTime())};
    return true;
}

// "<label padded to 10> -- <summary>": the period in front of a comparison's legend line.
std::string PeriodLine(const std::string& period, const std::string& summary) {
    std::string label = period;
    // The test also guards the subtraction: sizes are unsigned, so 10 - 12 would wrap to a huge
    // count. A label of 5 characters gets 5 blanks, a longer one stays whole.
    if (label.size() < 10) label.append(10 - label.size(), ' ');
    return label + " -- " + summary;
}

}  // namespace

// Gathers what the view needs from the rest of the console. The view tests a hook before calling
// it, so one left empty switches off just the part that depends on it.
SiteReportHooks ConsoleSiteReportHooks() {
    SiteReportHooks hooks;
    hooks.record = SharedSiteRecord;
    hooks.now = SiteServerNow;
    hooks.chooseComparison = ChooseComparisonWithDialog;
    hooks.chartSettings = [](TChartSetRequest& request) {
        return RunDialog(nullptr, request) == IDOK;
    };
    // Asked anew by each BuildCharts, so a changed setting shows with the next build.
    hooks.trendLine = [] {
        CHqBaseApp* app = CHqBaseApp::GetInstance();
        return app != nullptr && app->m_bTrendLine == 1;
    };
    return hooks;
}

CHqSiteReportView::CHqSiteReportView() : m_hooks(ConsoleSiteReportHooks()) {
    // -1 matches none of the kinds handled in SetupChart and PeriodLabel, so no period is named
    // until a command or the shared record sets a kind.
    m_stack.m_nTimeKind = -1;
    m_earlier = {m_stack.m_begin, m_stack.m_end};
}

CHqSiteReportView::~CHqSiteReportView() = default;

// Compares the plugin name without regard to case. A node without an object counts as an ordinary
// monitor and so gets the plain bar.
bool CHqSiteReportView::IsNetworkInterfaceMonitor(TreeData* node) {
    CCommObj* object = ObjectOf(node);
    if (object == nullptr) return false;
    const std::string plugin = NodeObjectProperty(*object, "zqpluginname");
    for (const char* name : {"networkinterface", "Network", "AgentLinuxNetworkCard"})
        if (strcasecmp(plugin.c_str(), name) == 0) return true;
    return false;
}

// The network bar has one more item ahead of the time and chart type items, so SyncToolBar and
// EnableChartTypeItems move their positions by one for it. A change of either key has to be made
// in those two methods as well.
const char* CHqSiteReportView::BarKey(TreeData* node) {
    return IsNetworkInterfaceMonitor(node) ? "TOOL_SITEREPORTNETWORK" : "TOOL_SITE_REPORT";
}

int CHqSiteReportView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    EnableToolTips(TRUE);
    m_stack.Create(*this, kTipDelay);
    // A scroll or a wheel turn that would show a chart still to be made finishes the build.
    m_stack.SetMissingChartsHandler([this] { FinishPendingBuild(); });
    return 0;
}

void CHqSiteReportView::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    m_stack.OnSize(cx, cy);
}

void CHqSiteReportView::OnPaint() { m_stack.Paint(); }

// TRUE tells Windows that the background is dealt with, so nothing is wiped before OnPaint and the
// charts do not flicker.
BOOL CHqSiteReportView::OnEraseBkgnd(CDC*) { return TRUE; }

void CHqSiteReportView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    m_stack.ScrollCharts(static_cast<int>(nSBCode), static_cast<int>(nPos));
}

BOOL CHqSiteReportView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    // A false result means that the stack has used the turn, which then must not reach the base
    // class.
    if (!m_stack.WheelCharts(zDelta)) return TRUE;
    return CWnd::OnMouseWheel(nFlags, zDelta, pt);
}

// A monitor already shown is built again only on a rebuild request or while the tab is being
// synchronised. Nodes of other kinds and a null node leave the present charts alone.
bool CHqSiteReportView::NeedsBuild(TreeData* node) const {
    return node != nullptr && node->m_nType == TreeData::kKindMonitor &&
           (node != m_stack.m_pShown || m_stack.m_bRebuild || m_bSync);
}

// A hidden view does nothing and keeps its old m_pShown, so NeedsBuild still sees the difference
// when the tab is shown later. A rebuild request left over is discarded here, which keeps a
// repeated message for the same monitor from building again.
LRESULT CHqSiteReportView::OnShowMonitor(WPARAM, LPARAM) {
    if (!IsWindowVisible()) return 0;
    m_bEarlier = false;
    m_stack.m_bRebuild = false;
    TreeData* node = CurrentNode();
    if (node != nullptr && node->m_nType == TreeData::kKindMonitor &&
        (node != m_stack.m_pShown || m_bSync)) {
        m_stack.m_pShown = node;
        SyncToolBar();
        // Has to come before BuildCharts, which finishes any build still pending. Dropping it
        // first saves filling charts of the previous monitor that are about to go.
        StartOver();
        BuildCharts(false);
    }
    return 0;
}

LRESULT CHqSiteReportView::OnExportWithPictures(WPARAM, LPARAM) {
    TreeData* node = CurrentNode();
    if (NeedsBuild(node)) {
        m_stack.m_pShown = node;
        StartOver();
        BuildCharts(false);
    }
    // Charts below the visible part may not be made yet, and the pictures would lack them.
    FinishPendingBuild();
    m_stack.SaveChartPictures(std::string(), std::string());
    return 0;
}

// With m_bSync set, NeedsBuild accepts the monitor already shown, SyncToolBar takes over the
// period from the shared record, and BuildCharts uses the record's rows as they are if it holds
// second definitions.
LRESULT CHqSiteReportView::OnTabShown(WPARAM, LPARAM) {
    m_bSync = true;
    // OnCommand leaves m_bEarlier set after a comparison. In that case the synchronisation is
    // called off, so the comparison stays on screen unless the monitor changed or a rebuild was
    // requested.
    if (m_bEarlier) {
        m_bEarlier = false;
        m_bSync = false;
    }
    TreeData* node = CurrentNode();
    if (NeedsBuild(node)) {
        m_stack.m_pShown = node;
        SyncToolBar();
        StartOver();
        BuildCharts(false);
    }
    // Left set, it would make the next command rebuild with the record's time kind in place of the
    // one just chosen.
    m_bSync = false;
    return 0;
}

// Runs a bar command, then rebuilds if the command or a new selection calls for it. A nonzero high
// word marks a control notification or an accelerator, and those are ignored here.
BOOL CHqSiteReportView::OnCommand(WPARAM wParam, LPARAM) {
    const UINT id = LOWORD(wParam);
    if (id == 0 || HIWORD(wParam) != 0) return TRUE;
    const bool compared = id >= 310 && id <= 313;
    // The exports, the pictures, the chart settings, a comparison and a chart type work on
    // every chart of the build, as a build in one go leaves them.
    switch (id) {
        case 276:
        case 278:
        case 600:
        case 310:
        case 311:
        case 312:
        case 313:
        case 328:
        case 330:
        case 332:
            FinishPendingBuild();
            break;
        default:
            break;
    }
    if (!RunCommand(id)) return TRUE;
    // A cancelled choice of two spans cleared the comparison again.
    m_bComparison = compared && m_bComparison;
    // A comparison fixes its own look, bars for the later span and a line for the earlier one, so
    // the type items would have no effect during it.
    EnableChartTypeItems(!m_bComparison);
    m_bEarlier = false;
    m_weekdayLabelled.fill(false);
    Refresh(true, true);
    if (m_bComparison) {
        // Set after Refresh, since that call builds the later span. BuildCharts is then called
        // directly, because Refresh would go through StartOver and retire the charts this second
        // pass has to add to.
        m_bEarlier = true;
        TreeData* shown = m_stack.m_pShown;
        if (shown != nullptr && shown->m_nType == TreeData::kKindMonitor) BuildCharts(false);
    }
    return TRUE;
}

// Changes state and leaves the drawing to OnCommand. False comes back only for 600 without a live
// selected chart, and OnCommand then stops before it touches the comparison or the charts.
bool CHqSiteReportView::RunCommand(UINT id) {
    CMonitorRecord* record = m_hooks.record ? m_hooks.record() : nullptr;
    switch (id) {
        case 276:
            m_stack.ExportPictures();
            break;
        case 278:
            m_stack.SavePicturesAs();
            break;
        case 309:
            m_stack.m_bRebuild = true;
            break;
        case 353:
            PostToViewCode(SiteChartStack::kMonitorPageCode, SiteChartStack::kSwapPanelsMessage, 0,
                           3);
            break;
        case 361:
        case 363:
        case 364:
        case 365:
            // 361 gives kind 0, and 363 to 365 give 1 to 3; for example 364 - 362 = 2.
            m_stack.ChooseKind(id == 361 ? 0 : static_cast<int>(id) - 362);
            break;
        case 366:
            // BuildCharts hands the record the time kind but no dates, so a span picked by the
            // user has to be stored there separately.
            if (m_stack.ChooseCustomSpan() && record != nullptr)
                record->SetTimeSpan(m_stack.m_begin, m_stack.m_end);
            break;
        case 310:
        case 311:
        case 312:
            // 310 gives kind 0, 311 gives 2 and 312 gives 3, so kind 1 is not reached by a
            // comparison command.
            m_stack.m_nTimeKind = id == 310 ? 0 : static_cast<int>(id) - 309;
            m_bComparison = true;
            m_stack.m_bRebuild = true;
            break;
        case 313: {
            m_stack.m_nTimeKind = 4;
            m_bComparison = true;
            m_stack.m_bRebuild = true;
            // The dialog works on copies, so a cancelled choice leaves the dates of both spans as
            // they were.
            site_span::Span later{m_stack.m_begin, m_stack.m_end};
            site_span::Span earlier = m_earlier;
            if (m_hooks.chooseComparison && m_hooks.chooseComparison(later, earlier)) {
                m_stack.m_begin = later.begin;
                m_stack.m_end = later.end;
                m_earlier = earlier;
                if (record != nullptr)
                    record->SetTimeRanges(later.begin, later.end, earlier.begin, earlier.end);
            } else {
                m_bComparison = false;
                // With no rebuild requested, NeedsBuild turns the same monitor down and the charts
                // on screen remain.
                m_stack.m_bRebuild = false;
            }
            break;
        }
        case 330:
        case 328:
        case 332: {
            const int type = id == 330 ? kArea : id == 328 ? kLine : kBar;
            // Picking the type already in use does not set off another build.
            if (type != m_nChartType) {
                m_nChartType = type;
                m_stack.m_bRebuild = true;
            }
            break;
        }
        case 600:
            if (m_stack.m_pSelected == nullptr || !::IsWindow(m_stack.m_pSelected->m_hWnd)) {
                if (m_stack.Hooks().notice) m_stack.Hooks().notice(NodeText(kChooseChartText));
                return false;
            }
            ChartSettings();
            break;
        default:
            break;
    }
    return true;
}

// RunCommand must have checked m_pSelected, which is dereferenced here without a test. The request
// carries the limits in and out, first the maximum and then the minimum, and a cancelled dialog
// leaves the axis alone.
void CHqSiteReportView::ChartSettings() {
    using namespace chart_calls;
    CTChart& chart = *m_stack.m_pSelected;
    TChartSetRequest request;
    request.caption = TitleText(chart, ChartTitleBand::Header);
    request.first = AxisMaximum(chart, ChartAxisKind::Value);
    request.second = AxisMinimum(chart, ChartAxisKind::Value);
    if (!m_hooks.chartSettings || !m_hooks.chartSettings(request)) return;
    SetAxisMaximum(chart, ChartAxisKind::Value, request.first);
    SetAxisMinimum(chart, ChartAxisKind::Value, request.second);
}

void CHqSiteReportView::Refresh(bool force, bool withToolBar) {
    TreeData* node = CurrentNode();
    if (!NeedsBuild(node)) return;
    m_stack.m_pShown = node;
    if (withToolBar) SyncToolBar();
    StartOver();
    BuildCharts(force);
}

// Shows the bar that fits the monitor. The rest runs only while the tab is being synchronised, and
// ends early when the record has no current key, so that the view's own period stays in force.
void CHqSiteReportView::SyncToolBar() {
    const char* key = BarKey(CurrentNode());
    ShowCommandBar(m_hWnd, key);
    if (!m_bSync) return;
    CMonitorRecord* record = m_hooks.record ? m_hooks.record() : nullptr;
    std::intptr_t loaded = 0;
    int kind = 0;
    if (record == nullptr || record->GetCurrentKey(loaded, kind) == 0) return;
    m_stack.m_nTimeKind = kind;
    // Kind 4 is a span chosen by the user and cannot be worked out from the clock, so its dates
    // are copied too.
    if (kind == 4) {
        m_stack.m_begin = record->m_rangeBegin;
        m_stack.m_end = record->m_rangeEnd;
    }
    const int shift = std::string(key) == "TOOL_SITEREPORTNETWORK" ? 1 : 0;
    // The time items stand in the order of their kinds: kind 3 is at position 3 on the plain bar
    // and at 4 on the network bar.
    DSMenuItem* item = FindCommandBarItem(key, kind + shift);
    if (item == nullptr) return;
    for (int position = 0;; ++position) {
        DSMenuItem* other = FindCommandBarItem(key, position);
        if (other == nullptr) break;
        // Items with the same nonzero nValue act as a group with one selection, so the others in
        // it lose their mark. The loop ends at the first position without an item.
        if (other != item && other->nValue != 0 && other->nValue == item->nValue)
            other->nState &= ~kSelectedItem;
    }
    item->nState |= kSelectedItem;
    if (HWND bar = GetViewWindow(kToolBarCode)) ::InvalidateRect(bar, nullptr, TRUE);
}

void CHqSiteReportView::EnableChartTypeItems(bool enable) {
    const bool network = IsNetworkInterfaceMonitor(CurrentNode());
    const int plain[] = {6, 7, 8, 9};
    const int shifted[] = {7, 8, 9, 10};
    EnableCommandBarItems(network ? "TOOL_SITEREPORTNETWORK" : "TOOL_SITE_REPORT",
                          network ? shifted : plain, 4, enable ? 1 : 0);
}

// The clock is asked for the device, the parent of the monitor in the tree, so spans follow its
// time. Without a device, a clock hook or a span for this kind, the dates already held stay.
void CHqSiteReportView::ComputeTimeRange(int kind) {
    TreeData* node = CurrentNode();
    CCommObj* device = node != nullptr ? ObjectOf(node->m_pParent) : nullptr;
    if (device == nullptr || !m_hooks.now) return;
    const vorn::TimeFace now = m_hooks.now(*device);
    site_span::Span later;
    if (!site_span::LaterSpan(kind, m_bComparison, now, later)) return;
    m_stack.m_begin = later.begin;
    m_stack.m_end = later.end;
    if (m_bEarlier) site_span::EarlierSpan(kind, now, m_earlier);
}

// Needs the series to exist already, so FillChart adds it just before. Series 0 is the later or
// single span and series 1 the earlier one; the returned colour is meant for the points.
COLORREF CHqSiteReportView::SetupChart(CTChart& chart, const ChartedValue& value) {
    using namespace chart_calls;
    const int series = m_bEarlier ? 1 : 0;
    const int kind = m_stack.m_nTimeKind;
    if (chart::ChartModel* model = chart::ChartModelOf(chart.m_hWnd)) {
        // SetPanel takes a complete look, so the present gradient, border and rounding are copied
        // from the model to keep them while the colour changes.
        PanelLook look;
        look.colour = kPanelColour;
        look.gradient = model->panel.gradientVisible;
        look.gradientStart = model->panel.gradientStart;
        look.gradientEnd = model->panel.gradientEnd;
        look.border = model->panel.borderVisible;
        look.borderColour = model->panel.borderColour;
        look.rounding = model->panel.rounding;
        SetPanel(chart, look);
    }
    SetAxisAutomatic(chart, ChartAxisKind::Time, false);
    SetSeriesDates(chart, series, true);
    // The earlier pass keeps the axis of the later span, and AlignComparedTime moves its points
    // onto it.
    if (!m_bEarlier)
        SetAxisRange(chart, ChartAxisKind::Time, OleDate(m_stack.m_begin.GetTime()),
                     OleDate(m_stack.m_end.GetTime()));
    if (m_bComparison) {
        // Two days share one axis here, so a date in the labels would be wrong for one of them.
        // Kind 2 gets its weekday names from the points in AddSeriesPoints instead.
        if (kind == 0) SetAxisLabelFormat(chart, ChartAxisKind::Time, "hh:nn:ss");
        if (kind == 3) {
            SetAxisLabelFormat(chart, ChartAxisKind::Time, "d");
            SetAxisIncrement(chart, ChartAxisKind::Time, 1.0);
        }
    } else {
        SetAxisLabelFormat(chart, ChartAxisKind::Time, NodeText(kAxisLabelsText));
        SetAxisIncrement(chart, ChartAxisKind::Time, DateTimeStep(chart, kTimeStepHour));
    }
    SetAxisTitle(chart, ChartAxisKind::Time, NodeText(kAxisTimeText), 0);
    SetAxisTitle(chart, ChartAxisKind::Value, value.unit, 90);
    if (m_nChartType == kLine && !m_bComparison) SetAxisMinimum(chart, ChartAxisKind::Value, 0.0);
    SetSeriesColour(chart, series, m_bEarlier ? kEarlierColour : kLaterColour);
    SetLegendShown(chart, m_bEarlier);
    // Two series need names to be told apart, so the second pass titles both. FillChart reads
    // these titles again for the trend lines and falls back to the value's label where a title is
    // empty.
    if (m_bEarlier) {
        std::string later, earlier;
        switch (kind) {
            case 0:
                later = NodeText(32967), earlier = NodeText(34008);
                break;
            case 2:
                later = NodeText(34711), earlier = NodeText(33431);
                break;
            case 3:
                later = NodeText(33430), earlier = NodeText(34347);
                break;
            case 4: {
                char buffer[64];
                // Day before month: a span from 3 May to 9 May reads "3/5 - 9/5".
                std::snprintf(buffer, sizeof buffer, "%d/%d - %d/%d", m_stack.m_begin.GetDay(),
                              m_stack.m_begin.GetMonth(), m_stack.m_end.GetDay(),
                              m_stack.m_end.GetMonth());
                later = buffer;
                std::snprintf(buffer, sizeof buffer, "%d/%d - %d/%d", m_earlier.begin.GetDay(),
                              m_earlier.begin.GetMonth(), m_earlier.end.GetDay(),
                              m_earlier.end.GetMonth());
                earlier = buffer;
                break;
            }
            default:
                break;
        }
        SetSeriesTitle(chart, 0, later);
        SetSeriesTitle(chart, 1, earlier);
        SetSeriesColour(chart, 0, kLaterColour);
        SetSeriesColour(chart, 1, kEarlierColour);
    }
    return m_bEarlier ? kEarlierColour : kLaterColour;
}

// Shifts a time of the earlier span, in seconds, onto the later span's axis. With a shift of
// 86400, a point at 10:00 on one day lands at 10:00 on the next.
vorn::TimeFace CHqSiteReportView::AlignComparedTime(vorn::TimeFace time) const {
    if (!m_bEarlier) return time;
    const std::int64_t shift =
        site_span::ComparedShift(m_stack.m_nTimeKind, m_stack.m_begin, m_earlier.begin);
    return vorn::TimeFace(time.GetTime() + shift);
}

void CHqSiteReportView::AddSeriesPoints(CTChart& chart, const site_values::Series& values,
                                        COLORREF colour) {
    using namespace chart_calls;
    const int series = m_bEarlier ? 1 : 0;
    const bool weekdays = m_bComparison && m_stack.m_nTimeKind == 2;
    // Thousands of points a chart: straight into the chart's model (which moves its revision
    // with each), the window asked to repaint once, rather than one automation call a point.
    chart::ChartModel* model = chart::ChartModelOf(chart.m_hWnd);
    // Room is added to what the series already holds, so the vector does not have to grow again
    // and again in the loop.
    if (model != nullptr && model->SeriesAt(series) != nullptr)
        model->SeriesAt(series)->points.reserve(model->SeriesAt(series)->points.size() +
                                                values.points.size());
    const auto addPoint = [&](CTChart& to, int at, double x, double y, const std::string& label,
                              COLORREF pointColour) {
        if (model == nullptr) return chart_calls::AddPoint(to, at, x, y, label, pointColour);
        return model->AddPoint(at, x, y, label, pointColour);
    };
    for (const site_values::Point& point : values.points) {
        const vorn::TimeFace when = AlignComparedTime(vorn::TimeFace(point.time));
        // Charts of one build share many row times, so a converted date is kept for the next
        // chart. The second member is true only for a time not met before, and just then is the
        // conversion done.
        auto known = m_oleDates.try_emplace(when.GetTime(), 0.0);
        if (known.second) known.first->second = OleDate(when.GetTime());
        const double x = known.first->second;
        if (weekdays) {
            const int day = when.GetDayOfWeek();
            // The first point of a weekday carries its name, and later points of that day stay
            // unlabelled.
            if (day >= 0 && day < 7 && !m_weekdayLabelled[static_cast<std::size_t>(day)]) {
                m_weekdayLabelled[static_cast<std::size_t>(day)] = true;
                const std::string label = NodeText(kWeekdayTexts[static_cast<std::size_t>(day)]);
                const vorn::TimeFace midnight(when.GetYear(), when.GetMonth(), when.GetDay(), 0, 0,
                                              0);
                // A first point at midnight takes the label itself, and continue keeps it from
                // being added twice. If the day starts at 00:05, a labelled point of value 0 goes
                // in at 00:00 ahead of it. The summary is not affected, as its figures were
                // computed before.
                if (midnight == when) {
                    addPoint(chart, series, x, point.value, label, colour);
                    continue;
                }
                addPoint(chart, series, OleDate(midnight.GetTime()), 0.0, label, colour);
            }
        }
        addPoint(chart, series, x, point.value, std::string(), colour);
    }
    if (model != nullptr) ::InvalidateRect(chart.m_hWnd, nullptr, FALSE);
    // The next chart has to name its weekdays afresh.
    m_weekdayLabelled.fill(false);
    std::string summary;
    if (values.hasValue)
        summary = Formatted(kSummaryText, values.first, values.average, values.maximum);
    const std::string line =
        m_bComparison && !summary.empty() ? PeriodLine(PeriodLabel(), summary) : summary;
    SetLegendPlace(chart, ChartLegendPlace::Bottom);
    // Without values the legend stays as SetupChart left it: hidden in the later pass, shown in
    // the earlier one.
    if (!summary.empty()) {
        SetLegendText(chart, series, line);
        SetLegendShown(chart, true);
    }
}

// Names the span of the running pass for the legend. The texts are trimmed because PeriodLine pads
// them to a fixed width and outer blanks would count towards it. Kinds without a name give an
// empty string.
std::string CHqSiteReportView::PeriodLabel() const {
    const bool earlier = m_bComparison && m_bEarlier;
    switch (m_stack.m_nTimeKind) {
        case 0:
            return Trimmed(NodeText(earlier ? 33978 : 32947));
        case 2:
            return Trimmed(NodeText(earlier ? 33431 : 34711));
        case 3:
            return Trimmed(NodeText(earlier ? 34347 : 33430));
        case 4: {
            const std::string pattern = NodeText(kTimePatternText);
            const vorn::TimeFace begin = earlier ? m_earlier.begin : m_stack.m_begin;
            const vorn::TimeFace end = earlier ? m_earlier.end : m_stack.m_end;
            return begin.FormatPattern(pattern) + " -> " + end.FormatPattern(pattern);
        }
        default:
            return std::string();
    }
}
