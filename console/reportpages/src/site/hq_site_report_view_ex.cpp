/*
 * Charts a monitor's values over one time span, with the two directions of a traffic value sharing
 * a chart. A show message or a bar command ends in Refresh, which clears the old charts and calls
 * BuildCharts; that loads the value definitions and the rows, makes the charts and fills them in
 * one go. m_pReturns decides which values appear and in what order, m_rows holds the data, and
 * m_chartMap leads from a value's name to its chart in m_stack. The rows must be loaded before the
 * charts are made, since loading also sets the span and scales the definitions.
 */
#include "console/reportpages/site/hq_site_report_view_ex.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "chart/chart.h"
#include "chart/chart_model.h"
#include "console/common/chart_calls.h"
#include "console/core/hq_base_app.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/monitor_record.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/record_queries.h"
#include "console/data/record_reads.h"
#include "console/data/return.h"
#include "console/pages/node/node_page_context.h"
#include "console/reportpages/site/site_series_values.h"
#include "console/reportpages/site/site_server_clock.h"
#include "console/reportpages/site/site_time_span.h"
#include "platform/ole_date.h"

BEGIN_MESSAGE_MAP(HqSiteReportViewEx, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
ON_MESSAGE(HqSiteReportViewEx::kShowMonitorMessage, OnShowMonitor)
END_MESSAGE_MAP()

namespace {

// Two value names drawn in one chart, and the text that titles it in place of either value's own
// label.
struct PairRow {
    const char* first;
    const char* second;
    int title;
};
// Names are compared exactly, including case, with those in the definitions, so the spelling here
// must stay as the definitions have it. If a name stood in two rows, PairOf would take the last
// one.
constexpr PairRow kTrafficPairs[] = {
    {"Inbkts", "Outbkts", 61229},
    {"InRadio", "OutRadio", 61230},
    {"InPks", "OutPks", 61231},
    {"recivetraffic", "sendtraffic", 61229},
    {"receivepks", "sendpks", 61231},
    {"sendlossrate", "recvlossrate", 61233},
    {"senderrorrate", "recverrorrate", 61234},
    {"inbanduse", "outbanduse", 61235},
    {"rxkillobytes", "txkillobytes", 61236},
    {"rxpackages", "txpackages", 61231},
    {"rxerrors", "txerrors", 61237},
};

constexpr int kTrendSummaryText = 21015;
constexpr int kTrendAxisLabelsText = 182;
constexpr int kTrendAxisTimeText = 33688;
constexpr int kTrendStepHour = 10;

double TrendOleDate(std::int64_t seconds) {
    DATE date = 0.0;
    tarvex::OleDateFromTime(seconds, &date);
    return date;
}

bool Contains(const std::list<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Picks the definitions handed to ScaleDefinitions: flagged ones whose type is neither empty nor
// "1". A flagged value of type "2" qualifies.
bool IsScaledType(const CReturn& definition) {
    const char* type = definition.m_strVar.GetString();
    return definition.m_bFlag != 0 && type[0] != '\0' && strcasecmp(type, "1") != 0;
}

// The list belongs to the plugin data and is handed out by address, so callers must not free it.
// Null means that the monitor names no plugin or that no data was found for it.
const std::list<CReturn*>* PluginReturns(CCommObj& monitor) {
    const std::string plugin = NodeObjectProperty(monitor, "zqpluginname");
    if (plugin.empty()) return nullptr;
    CDataHost& host = GetDataHost();
    Plugin::CPluginData* data =
        GetPluginData(host.GetLocalTreeFile(), host.GetPluginLabelCache(), plugin);
    return data != nullptr ? &data->Outputs() : nullptr;
}

// Picks one of four readers from two questions: whether the monitor's way is 1, and whether the
// console works with a single server. The readers for way 1 also receive the definitions, the
// other two do not.
void ReadTrendRows(const std::string& table, CCommObj& monitor, CCommObj& device,
                   vorn::TimeFace begin, vorn::TimeFace end, const std::list<CReturn*>& returns,
                   RecordRows* rows) {
    CDataHost& host = GetDataHost();
    const bool single = host.IsSingleServer();
    // A device that names no log database is read as the shared record reads it (the readers
    // then take the login's data server).
    const std::string logServer = single ? std::string() : SiteLogServer(device);
    if (monitor.GetMonitorWayFromTree(host.GetLocalTreeFile()) == 1) {
        if (single)
            GetDataRecordThHqU(table, rows, host.GetServerAddress(), host.GetWebPort(), 0, begin,
                               end, &returns);
        else
            OpenAndLoadStateDetails(table, rows, host.GetUserId(), logServer, &returns, begin, end);
    } else if (single) {
        LoadMonitorDataByTimeThHqU(host.GetServerAddress(), table, rows, host.GetWebPort(), begin,
                                   end);
    } else {
        LoadMonitorDataByTime(logServer, table, rows, nullptr, begin, end);
    }
}

}  // namespace

SiteTrendHooks ConsoleSiteTrendHooks() {
    SiteTrendHooks hooks;
    hooks.returns = PluginReturns;
    hooks.now = SiteServerNow;
    hooks.readRows = ReadTrendRows;
    // Asked on each filling of the charts, so a changed setting takes effect with the next build.
    hooks.trendLine = [] {
        CHqBaseApp* app = CHqBaseApp::GetInstance();
        return app != nullptr && app->m_bTrendLine == 1;
    };
    return hooks;
}

// Role 0 is the first name of a row, role 1 the second, and a negative role means no pair.
// "Outbkts" gives role 1, partner "Inbkts" and text 61229.
HqSiteReportViewEx::TrafficPair HqSiteReportViewEx::PairOf(const std::string& name) {
    TrafficPair pair;
    for (const PairRow& row : kTrafficPairs) {
        if (name == row.first) pair = {0, row.second, row.title};
        if (name == row.second) pair = {1, row.first, row.title};
    }
    return pair;
}

HqSiteReportViewEx::HqSiteReportViewEx() : m_hooks(ConsoleSiteTrendHooks()) {}

HqSiteReportViewEx::~HqSiteReportViewEx() = default;

// Looks under the value's own name first, then under its partner's, because BuildCharts enters a
// shared chart under just one of the two names. Null means that the value has no chart.
CTChart* HqSiteReportViewEx::ChartOf(const std::string& name) const {
    auto found = m_chartMap.find(name);
    if (found != m_chartMap.end()) return found->second;
    const TrafficPair pair = FindTrafficPair(name);
    if (pair.role < 0) return nullptr;
    found = m_chartMap.find(pair.partner);
    return found != m_chartMap.end() ? found->second : nullptr;
}

int HqSiteReportViewEx::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
    EnableToolTips(TRUE);
    m_stack.Create(*this, 0);
    return 0;
}

void HqSiteReportViewEx::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    m_stack.OnSize(cx, cy);
}

void HqSiteReportViewEx::OnPaint() { m_stack.Paint(); }

BOOL HqSiteReportViewEx::OnEraseBkgnd(CDC*) { return TRUE; }

void HqSiteReportViewEx::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    m_stack.ScrollCharts(static_cast<int>(nSBCode), static_cast<int>(nPos));
    CWnd::OnVScroll(nSBCode, nPos, pScrollBar);
}

BOOL HqSiteReportViewEx::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    if (!m_stack.WheelCharts(zDelta)) return TRUE;
    return CWnd::OnMouseWheel(nFlags, zDelta, pt);
}

LRESULT HqSiteReportViewEx::OnShowMonitor(WPARAM, LPARAM) {
    // While hidden the view keeps its old m_pShown, so the next message that finds it visible
    // still notices a changed monitor.
    if (IsWindowVisible()) Refresh();
    return 0;
}

// The commands change state or export pictures, and Refresh then decides whether charts are built.
// Messages with a nonzero high word, such as control notifications, are ignored.
BOOL HqSiteReportViewEx::OnCommand(WPARAM wParam, LPARAM) {
    const UINT id = LOWORD(wParam);
    if (id == 0 || HIWORD(wParam) != 0) return TRUE;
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
                           4);
            break;
        case 361:
        case 363:
        case 364:
        case 365:
            // 361 stands for kind 0 and 363 to 365 for kinds 1 to 3, so 365 - 362 gives 3.
            m_stack.ChooseKind(id == 361 ? 0 : static_cast<int>(id) - 362);
            break;
        case 366:
            m_stack.ChooseCustomSpan();
            break;
        default:
            break;
    }
    Refresh();
    // Cleared once Refresh has read it; otherwise the next command or show message would build the
    // same monitor again.
    m_stack.m_bRebuild = false;
    return TRUE;
}

// Does nothing for a node that is not a monitor, or for the monitor already shown unless a rebuild
// was requested.
void HqSiteReportViewEx::Refresh() {
    TreeData* node = CurrentNode();
    if (node == nullptr || node->m_nType != TreeData::kKindMonitor) return;
    if (node == m_stack.m_pShown && !m_stack.m_bRebuild) return;
    // Set before the build because FindTrafficPair finds no pairs while no monitor is shown.
    m_stack.m_pShown = node;
    m_stack.ClearCharts();
    // The map holds plain pointers to charts owned by the stack, so it has to be emptied together
    // with it.
    m_chartMap.clear();
    BuildCharts();
}

HqSiteReportViewEx::TrafficPair HqSiteReportViewEx::FindTrafficPair(const std::string& name) const {
    if (m_stack.m_pShown == nullptr) return TrafficPair();
    return PairOf(name);
}

void HqSiteReportViewEx::LoadReturnList() {
    CCommObj* monitor = FindNodeObject(CurrentNode());
    if (monitor == nullptr || !m_hooks.returns) return;
    if (const std::list<CReturn*>* returns = m_hooks.returns(*monitor)) m_pReturns = returns;
}

void HqSiteReportViewEx::BuildCharts() {
    LoadReturnList();
    if (m_pReturns == nullptr) return;
    // Comes before the loop below, which takes the units for the charts from the definitions.
    LoadRecords();
    std::list<std::string> charted;
    int number = 0;
    for (CReturn* definition : *m_pReturns) {
        if (definition == nullptr || definition->m_bFlag == 0) continue;
        const std::string name = definition->m_strName.GetString();
        const TrafficPair pair = FindTrafficPair(name);
        std::string title = definition->m_strLabel.GetString();
        if (pair.role >= 0) {
            // The partner's chart serves both values. With "Inbkts" listed first, it gets a chart
            // with the pair's title, and "Outbkts" is skipped here; FillCharts later finds that
            // chart through ChartOf.
            if (Contains(charted, pair.partner)) continue;
            charted.push_back(name);
            title = NodeText(pair.titleText);
        }
        // The number goes up only for charts really made, so skipped values leave no gaps in the
        // stack.
        m_chartMap[name] =
            &m_stack.MakeChart(number++, title, definition->m_strShowUnit.GetString());
    }
    FillCharts();
    m_stack.ResetScrollRange();
    m_stack.LayoutCharts();
}

// Expects m_pReturns to be set, which BuildCharts checks first. The rows are emptied at the start,
// so a missing monitor or device leaves no rows of the previous one behind.
void HqSiteReportViewEx::LoadRecords() {
    m_rows.clear();
    TreeData* node = CurrentNode();
    if (node == nullptr || node->m_nType != TreeData::kKindMonitor) return;
    CCommObj* monitor = FindNodeObject(node);
    CCommObj* device = FindNodeObject(node->m_pParent);
    if (monitor == nullptr || device == nullptr) return;
    if (m_hooks.now) {
        site_span::Span span;
        // The span follows the device's clock. If the kind yields no span, the dates held in the
        // stack are used unchanged.
        if (site_span::TrendSpan(m_stack.m_nTimeKind, m_hooks.now(*device), span)) {
            m_stack.m_begin = span.begin;
            m_stack.m_end = span.end;
        }
    }
    if (m_hooks.readRows)
        m_hooks.readRows(node->GetId().GetString(), *monitor, *device, m_stack.m_begin,
                         m_stack.m_end, *m_pReturns, &m_rows);
    std::list<CReturn*> scaled;
    for (CReturn* definition : *m_pReturns)
        if (definition != nullptr && IsScaledType(*definition)) scaled.push_back(definition);
    // Works on the rows just read, and so must follow the reading. FillCharts takes the scale and
    // the direction of scaling from the definitions afterwards.
    ScaleDefinitions(scaled, m_rows);
}

// Runs for each value, so twice on a shared chart; the second run sets the same span and labels
// again.
void HqSiteReportViewEx::SetupTimeAxis(CTChart& chart) {
    using namespace chart_calls;
    if (chart::ChartModel* model = chart::ChartModelOf(chart.m_hWnd)) {
        // The present border, rounding and gradient switch are carried over, because SetPanel
        // takes a whole look and not just a colour.
        PanelLook look;
        look.colour = kPanelColour;
        look.gradient = model->panel.gradientVisible;
        look.border = model->panel.borderVisible;
        look.borderColour = model->panel.borderColour;
        look.rounding = model->panel.rounding;
        SetPanel(chart, look);
    }
    SetAxisAutomatic(chart, ChartAxisKind::Time, false);
    SetAxisRange(chart, ChartAxisKind::Time, TrendOleDate(m_stack.m_begin.GetTime()),
                 TrendOleDate(m_stack.m_end.GetTime()));
    SetAxisLabelFormat(chart, ChartAxisKind::Time, NodeText(kTrendAxisLabelsText));
    SetAxisIncrement(chart, ChartAxisKind::Time, DateTimeStep(chart, kTrendStepHour));
    SetAxisTitle(chart, ChartAxisKind::Time, NodeText(kTrendAxisTimeText), 0);
}

// Walks the definitions in the same order as BuildCharts, but does not skip the second value of a
// pair: it adds it to the shared chart as another series.
void HqSiteReportViewEx::FillCharts() {
    using namespace chart_calls;
    if (m_stack.Count() == 0 || m_pReturns == nullptr) return;
    const bool trend = m_hooks.trendLine && m_hooks.trendLine();
    // Prepared once for all values, so the rows are not gone through from scratch for each
    // definition.
    const std::vector<site_values::RowHead> heads = site_values::RowHeads(m_rows);
    std::list<std::string> filled;
    for (CReturn* definition : *m_pReturns) {
        if (definition == nullptr || definition->m_bFlag == 0) continue;
        const std::string name = definition->m_strName.GetString();
        CTChart* chart = ChartOf(name);
        if (chart == nullptr) continue;
        const TrafficPair pair = FindTrafficPair(name);
        // Tested before the name is added to filled, or every paired value would count as the
        // second. The first value of a pair becomes bars and the second a line in another colour,
        // so both stay visible.
        const bool second =
            pair.role >= 0 && (Contains(filled, name) || Contains(filled, pair.partner));
        filled.push_back(name);
        const int series = AddSeries(*chart, second ? ChartKind::Line : ChartKind::Bar);
        const COLORREF colour = second ? kSecondColour : kFirstColour;
        SetSeriesColour(*chart, series, colour);
        SetupTimeAxis(*chart);
        SetSeriesDates(*chart, series, true);
        SetAxisTitle(*chart, ChartAxisKind::Value, definition->m_strShowUnit.GetString(), 90);
        SetLegendPlace(*chart, ChartLegendPlace::Bottom);
        SetLegendText(*chart, series, std::string());
        const site_values::Scale scale{definition->m_dScale, definition->m_bMultiply != 0};
        const site_values::Series values = site_values::CollectSeries(heads, name, scale, false);
        for (const site_values::Point& point : values.points)
            AddPoint(*chart, series, TrendOleDate(point.time), point.value, std::string(), colour);
        if (values.hasValue) {
            char buffer[512];
            // The text must take a string followed by three numbers, in this order. Anything
            // beyond 511 characters is cut off.
            std::snprintf(buffer, sizeof buffer, NodeText(kTrendSummaryText).c_str(),
                          definition->m_strLabel.GetString(), values.first, values.average,
                          values.maximum);
            SetLegendText(*chart, series, buffer);
            SetLegendShown(*chart, true);
        } else {
            SetLegendShown(*chart, false);
        }
        if (!trend) continue;
        // Trend lines take up series numbers as well. In a shared chart the first value is series
        // 0 and its trend 1, the second value 2 and its trend 3, which is why the number returned
        // by AddSeries is used and not a fixed one.
        const int line = AddSeries(*chart, ChartKind::Line);
        SetSeriesColour(*chart, line, colour);
        SetSeriesFunction(*chart, line, series, kChartTrendFunction);
        // The legend names the trend line by the value it follows, not "Series n".
        SetSeriesTitle(*chart, line, definition->m_strLabel.GetString());
    }
}
