/*
 * Shows state statistics for the current tree node as a painted summary, a chart and a list with
 * one row per child. Count supplies the figures for all three and applies the type choice in
 * m_choice, so they follow the same filter. Page messages and the timer rebuild everything, while
 * tree notices only touch single list rows. Each child row carries its TreeData pointer, which is
 * how notices and double-clicks find the node; row 0 holds captions instead. Calls to the
 * application, export and plug-in lookups go through m_hooks.
 */
#include "console/pages/report/hq_statistics_view.h"

#include <cstdio>
#include <list>
#include <memory>

#include "chart/chart.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/type_filter_request.h"
#include "console/controls/list_export.h"
#include "console/core/document_states.h"
#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/text_format.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/plugin_label_cache.h"
#include "console/frame/frame_skin_drawing.h"
#include "console/frame/hq_center_child_view.h"
#include "console/pages/node/node_page_context.h"
#include "foundation/values/variable_data.h"
#include "platform/control_factory.h"
#include "platform/dispatch.h"
#include "platform/header_controls.h"
#include "skin/render/ds_buffer_dc.h"

namespace statistics_view_local {

// Texts.
constexpr int kTextTotal = 32928;
constexpr int kTextFaultShare = 33806;
constexpr int kTextWarningShare = 34460;
constexpr int kTextNormalShare = 33687;
constexpr int kTextOtherShare = 34228;
constexpr int kTextFaultNone = 34831;
constexpr int kTextWarningNone = 33314;
constexpr int kTextNormalNone = 33313;
constexpr int kTextOtherNone = 34229;
constexpr int kTextTypes = 61340;
constexpr int kTextAllTypesChosen = 61343;
constexpr int kTextNoTypesChosen = 61344;
constexpr int kTextFaultHeader = 34594;
constexpr int kTextWarningHeader = 33428;
constexpr int kTextNormalHeader = 33960;
constexpr int kTextOtherHeader = 34227;
constexpr int kTextTotalHeader = 32927;
constexpr int kTextCountCaption = 33555;
constexpr int kTextShareCaption = 32983;
constexpr int kTextFaultSlice = 33653;
constexpr int kTextWarningSlice = 33279;
constexpr int kTextOtherSlice = 33758;
constexpr int kTextNormalSlice = 34193;
constexpr int kTextNothingToExport = 34557;
constexpr int kTextStatisticsTitle = 33427;

constexpr int kStatTreeCode = 6;
constexpr int kStatDevicePageCode = 19;
constexpr int kStatMonitorPageCode = 20;
constexpr UINT kStatSelectInTree = 2058;
constexpr UINT kStatShowTab = 2038;

bool IsMonitor(const TreeData* node) {
    return node != nullptr && node->m_nType == TreeData::kKindMonitor;
}

// Without a chart window the driver wraps a null pointer; BuildChart detects this with IsAttached
// and stops.
COleDispatchDriver ChartDispatch(CTChart& chart) {
    return COleDispatchDriver(chart.m_hWnd != nullptr ? AfxGetControlDispatch(chart.m_hWnd)
                                                      : std::shared_ptr<IDispatch>());
}

// The total must not be zero; FillRow handles that case before calling. The cast comes before the
// division, so 1 of 3 gives "33.33" and not "0.00".
std::string Share(int count, int total) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(count) / total * 100.0);
    return text;
}

}  // namespace statistics_view_local

using namespace statistics_view_local;

BEGIN_MESSAGE_MAP(CHqStatisticsView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_TIMER()
ON_MESSAGE(CHqStatisticsView::kShowGroup, OnShowGroup)
ON_MESSAGE(CHqStatisticsView::kShowDevice, OnShowDevice)
ON_MESSAGE(CHqStatisticsView::kLeavePage, OnLeavePage)
ON_MESSAGE(CHqStatisticsView::kNodeStateChanged, OnNodeStateChanged)
ON_MESSAGE(CHqStatisticsView::kNodeAdded, OnNodeAdded)
ON_MESSAGE(CHqStatisticsView::kNodeRemoved, OnNodeRemoved)
ON_MESSAGE(CHqStatisticsView::kNodeChanged, OnNodeChanged)
ON_NOTIFY(NM_DBLCLK, CHqStatisticsView::kListId, OnListDblClk)
END_MESSAGE_MAP()

CHqStatisticsView::CHqStatisticsView() {
    // With no application object the interval is 120 seconds, the same value OnShowDevice takes
    // when the hook is empty.
    m_hooks.refreshSeconds = [] {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        return app != nullptr ? app->m_nRefreshInterval : 120;
    };
    m_hooks.notice = [](const std::string& text) { ShowNoticeBox(text, std::string(), 0); };
    m_hooks.exportToExcel = [](const std::string& title, CDSStatisticList& list) {
        ExportStatisticListToExcel(title, list);
    };
    m_hooks.startLogServerLookup = [](const std::string& id) {
        StartLogServerThread(CString(id.c_str()));
    };
    // Returns false both when the monitor has no object and when the property is empty, so true
    // always comes with a usable name.
    m_hooks.pluginName = [](const TreeData* monitor, std::string* name) {
        CCommObj* object = FindNodeObject(monitor);
        if (object == nullptr) return false;
        *name = NodeObjectProperty(*object, "zqpluginname");
        return !name->empty();
    };
    m_hooks.pluginLabel = [](const std::string& type) {
        CDataHost& host = GetDataHost();
        return CPluginLabelCache::GetPluginLabel(host.GetPluginLabelCache(), CString(type.c_str()),
                                                 host.GetLocalTreeFile())
            .str();
    };
    m_hooks.deviceType = [](const TreeData* node) {
        CCommObj* object = FindNodeObject(node);
        return object != nullptr ? std::string(object->GetDeviceType().str()) : std::string();
    };
}

CHqStatisticsView::~CHqStatisticsView() = default;

BOOL CHqStatisticsView::Create(CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, "", WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), parent, id);
}

// ---- Counting and texts ----

DeviceStateCounts CHqStatisticsView::Count(const TreeData* node) const {
    DeviceStateCounts counts;
    CountStates(node, m_choice, m_hooks.pluginName, counts);
    return counts;
}

// The answer depends on the device type of the current node and on the type choice, so it has to
// be asked again after either changes. A missing node or hook counts as an empty device type.
bool CHqStatisticsView::PcSubnetWording() const {
    TreeData* node = CurrentNode();
    return UsesPcSubnetWording(
        node != nullptr && m_hooks.deviceType ? m_hooks.deviceType(node) : std::string(), m_choice);
}

// The result is either empty or exactly six lines in fixed order: total, fault, warning, normal,
// other, chosen types. The word replacement below and DrawSummary both rely on these positions.
std::vector<std::string> CHqStatisticsView::SummaryLines() const {
    std::vector<std::string> lines;
    TreeData* node = CurrentNode();
    if (node == nullptr || IsMonitor(node)) return lines;
    const DeviceStateCounts c = Count(node);
    // Whole percents, rounded down: 1 of 3 gives 33, where the list shows 33.33. Widening to 64
    // bits before multiplying by 100 keeps large counts from overflowing. It may only be called
    // when the total is not zero.
    const auto share = [&](int count) -> std::int64_t {
        return static_cast<std::int64_t>(count) * 100 / c.total;
    };
    lines.push_back(FormatText(NodeText(kTextTotal), {std::int64_t{c.total}}));
    if (c.total != 0) {
        lines.push_back(
            FormatText(NodeText(kTextFaultShare), {std::int64_t{c.fault}, share(c.fault)}));
        lines.push_back(
            FormatText(NodeText(kTextWarningShare), {std::int64_t{c.warning}, share(c.warning)}));
        lines.push_back(
            FormatText(NodeText(kTextNormalShare), {std::int64_t{c.normal}, share(c.normal)}));
        lines.push_back(
            FormatText(NodeText(kTextOtherShare), {std::int64_t{c.other}, share(c.other)}));
    } else {
        for (int id : {kTextFaultNone, kTextWarningNone, kTextNormalNone, kTextOtherNone})
            lines.push_back(FormatText(NodeText(id), {std::int64_t{0}}));
    }
    if (PcSubnetWording()) {
        const PcSubnetWords plain = PlainSummaryWords(), subnet = PcSubnetWordsInCodePage();
        lines[1] = ReplaceFirst(lines[1], plain.fault, subnet.fault);
        lines[3] = ReplaceFirst(lines[3], plain.online, subnet.online);
        lines[4] = ReplaceFirst(lines[4], plain.offline, subnet.offline);
    }
    lines.push_back(TypesLineText(m_choice, NodeText(kTextTypes), NodeText(kTextNoTypesChosen),
                                  NodeText(kTextAllTypesChosen)));
    return lines;
}

// ---- Window ----

int CHqStatisticsView::OnCreate(LPCREATESTRUCT cs) {
    // Returning -1 makes Windows give up creating the window, so no child control is made after a
    // failed base call.
    if (CWnd::OnCreate(cs) == -1) return -1;
    RECT client{};
    GetClientRect(&client);
    CLSID chartClass{};
    // A chart that cannot be created does not stop the page: the setup is skipped, the list is
    // still made, and BuildChart later does nothing.
    if (ClsidFromString(chart::kChartClassId, &chartClass) &&
        m_chart.CreateControl(chartClass, nullptr, 0x50000000, client, this, kChartId))
        SetupChart();
    m_list.Create("ClassDSStatistic", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | kListStyle,
                  CRect(0, 0, 0, 0), this, kListId);
    InsertColumns();
    return 0;
}

void CHqStatisticsView::OnDestroy() {
    // The timer is stopped while the window handle is still valid, before the base class handles
    // the destruction.
    if (m_bTimer) KillTimer(kRefreshTimer);
    m_bTimer = false;
    CWnd::OnDestroy();
}

// Properties are addressed by dispatch id, and chained Get calls step into nested objects. This
// runs once, after the control is created; BuildChart does not set these values again.
void CHqStatisticsView::SetupChart() {
    COleDispatchDriver chart = ChartDispatch(m_chart);
    chart.Get(1).SetProperty(30, COleVariant(0));
    chart.Get(1).Get(204).SetProperty(201, COleVariant(1));
    COleDispatchDriver frame = chart.Get(17).Get(10);
    frame.SetProperty(4, COleVariant(1));
    for (DISPID id : {2, 5, 3}) frame.SetProperty(id, COleVariant(0xFFFFFF));
    chart.Get(17).SetProperty(6, COleVariant(0));
    chart.Get(17).SetProperty(203, COleVariant(8));
    chart.Get(17).Get(204).SetProperty(4, COleVariant(1));
    chart.Get(17).Get(204).SetProperty(1, COleVariant(14596979));
    chart.Get(22).SetProperty(7, COleVariant(0));
    chart.Get(15).SetProperty(17, COleVariant::Bool(false));
}

// Column 0 is the name, columns 1 to 8 are four pairs of count and share, and column 9 is the
// total. Both columns of a pair have the same heading; the captions in row 0 tell them apart.
// FillRow writes its cells by this order, so the two must change together.
void CHqStatisticsView::InsertColumns() {
    const bool subnet = PcSubnetWording();
    const PcSubnetWords words = PcSubnetWordsInCodePage();
    const std::string titles[kStatisticsColumns] = {
        "",
        subnet ? words.fault : NodeText(kTextFaultHeader),
        subnet ? words.fault : NodeText(kTextFaultHeader),
        NodeText(kTextWarningHeader),
        NodeText(kTextWarningHeader),
        subnet ? words.onlineHeader : NodeText(kTextNormalHeader),
        subnet ? words.onlineHeader : NodeText(kTextNormalHeader),
        subnet ? words.offline : NodeText(kTextOtherHeader),
        subnet ? words.offline : NodeText(kTextOtherHeader),
        NodeText(kTextTotalHeader)};
    for (int c = 0; c < kStatisticsColumns; ++c)
        m_list.InsertColumn(titles[c].c_str(), c, c == 0 ? HDF_LEFT : HDF_CENTER,
                            c == 0 ? 220 : 80);
}

void CHqStatisticsView::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    // A minimized window reports a size of zero, for which no layout is worked out.
    if (cx > 0 && cy > 0) Layout();
}

void CHqStatisticsView::Layout() {
    RECT client{};
    GetClientRect(&client);
    // DrawSummary uses the same function for its panel, squares and text lines, so the painted
    // part and the child windows stay aligned as long as both pass the full client area.
    const StatisticsGeometry g = ComputeStatisticsGeometry(client);
    if (m_chart.m_hWnd != nullptr)
        m_chart.MoveWindow(g.chart.left, g.chart.top, g.chart.right - g.chart.left,
                           g.chart.bottom - g.chart.top, TRUE);
    if (m_list.m_hWnd == nullptr) return;
    m_list.MoveWindow(g.list.left, g.list.top, g.list.right - g.list.left,
                      g.list.bottom - g.list.top, FALSE);
    // Drawing is off while the widths change one by one, which avoids a repaint per column. It
    // must be turned on again before the final Redraw.
    m_list.SetRedraw(FALSE);
    // The widths also depend on the number of rows, so FillList calls Layout after its rows are
    // in.
    const auto widths =
        StatisticsColumnWidths(client, g.list.bottom - g.list.top, m_list.GetItemCount(), 20);
    // The second bound matters because the list can hold fewer columns than the constant says, for
    // instance none before InsertColumns has run.
    for (int c = 0; c < kStatisticsColumns && c < m_list.GetColumnCount(); ++c) {
        LVCOLUMNA column{};
        column.mask = LVCF_WIDTH;
        column.cx = widths[c];
        m_list.SetColumn(c, column);
    }
    m_list.SetRedraw(TRUE);
    m_list.RecalcLayout();
    m_list.Redraw();
    if (CWnd* header = reinterpret_cast<CWnd*>(m_list.GetHeaderCtrl())) header->Invalidate(FALSE);
}

void CHqStatisticsView::OnPaint() {
    m_buffer.PaintWindow(m_hWnd, [this](CDSBufferDC& buffer, int width, int height) {
        return DrawSummary(buffer, width, height);
    });
}

// Reporting the background as erased keeps Windows from clearing it first, which would flicker;
// DrawSummary fills the whole area in the buffer.
BOOL CHqStatisticsView::OnEraseBkgnd(CDC*) { return TRUE; }

// Without a node, or for a monitor, nothing more is drawn and nothing is copied (false).
bool CHqStatisticsView::DrawSummary(CDSBufferDC& dc, int width, int height) {
    dc.FillRect(RECT{0, 0, width, height}, 0xFFFFFFFF);
    TreeData* node = CurrentNode();
    if (node == nullptr || IsMonitor(node)) return false;
    RECT client{0, 0, width, height};
    const StatisticsGeometry g = ComputeStatisticsGeometry(client);
    frame_skin::DrawImage(dc, "TOTAL_BACK", g.panel);
    // The previous font and text colour are put back at the end, so an early return must not be
    // added between here and there.
    const HFONT old = dc.SelectFont(frame_skin::Font("FONT_TEST"));
    const std::uint32_t oldText = dc.m_clrText;
    dc.m_clrText = frame_skin::Colour(frame_skin::kMainMenuText);
    const std::vector<std::string> lines = SummaryLines();
    static constexpr std::uint32_t kLegend[4] = {kLegendFault, kLegendWarning, kLegendNormal,
                                                 kLegendOther};
    for (int i = 0; i < 4; ++i) dc.FillRect(g.squares[i], kLegend[i]);
    // Stops at the shorter of the two sequences. DT_NOPREFIX prints an ampersand in a text as it
    // is, instead of turning it into an underline.
    for (size_t i = 0; i < lines.size() && i < g.lines.size(); ++i)
        dc.DrawText(lines[i].c_str(), static_cast<int>(lines[i].size()), &g.lines[i],
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, FALSE);
    dc.m_clrText = oldText;
    dc.SelectFont(old);
    return true;
}

void CHqStatisticsView::RedrawSummaryNow() {
    // A hidden page is skipped here and gets its summary from OnPaint once it is shown. Both ways
    // use the same drawing callback.
    if (!IsWindowVisible()) return;
    m_buffer.RepaintNow(m_hWnd, [this](CDSBufferDC& buffer, int width, int height) {
        return DrawSummary(buffer, width, height);
    });
}

// ---- Refreshing ----

void CHqStatisticsView::RefreshAll(bool listFirst) {
    RedrawSummaryNow();
    // The flag only decides whether the list or the chart is rebuilt first; both are rebuilt in
    // either case.
    if (listFirst) {
        FillList();
        BuildChart();
    } else {
        BuildChart();
        FillList();
    }
}

// Rebuilds the columns as well as the rows, because the headings depend on PcSubnetWording, which
// can change with the node or the type choice. Children start at row 1, below the captions.
void CHqStatisticsView::FillList() {
    if (m_list.m_hWnd == nullptr) return;
    m_list.SetRedraw(FALSE);
    m_list.DeleteAllItems();
    while (m_list.GetColumnCount() > 0) m_list.DeleteColumn(0);
    InsertColumns();
    m_list.InsertItem("", 0, 0xFFFFFFFF);
    const std::string count = NodeText(kTextCountCaption), share = NodeText(kTextShareCaption);
    // Odd columns get the count caption and even ones the share caption: 1, 3, 5 and 7 are counts,
    // 2, 4, 6 and 8 shares. Column 9, the total, is odd too and so is captioned as a count.
    for (int c = 1; c < kStatisticsColumns; ++c)
        m_list.SetCellText(0, c, (c % 2 == 1 ? count : share).c_str());
    if (TreeData* node = CurrentNode()) {
        std::list<TreeData*> children;
        TreeData::CopyChildren(node, children);
        int row = 1;
        for (TreeData* child : children) FillRow(row++, child);
    }
    m_list.SetRedraw(TRUE);
    // Layout comes last, with drawing on again, since it needs the final row count and ends by
    // redrawing the list.
    Layout();
}

// Shared by FillRow and the tree notices. It updates the name and icon only, so after a notice the
// row's counts stay as they are until FillList runs again.
void CHqStatisticsView::SetRowName(int row, TreeData* node) {
    m_list.SetCellText(row, 0, node->GetName().str().c_str());
    m_list.SetRowImageKey(row, GetEntityIconKey(node, false, false, false).str().c_str());
    m_list.ShowRowImage(row);
}

void CHqStatisticsView::FillRow(int row, TreeData* node) {
    // The list returns the index it really used, or a negative value on failure, and all cells
    // below are written to that index.
    row = m_list.InsertItem(node->GetName().str().c_str(), row, 0xFFFFFFFF);
    if (row < 0) return;
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    // The row keeps a bare pointer and does not own the node. OnListDblClk and OnNodeAdded follow
    // it, so the row has to be removed before the node is destroyed.
    item.lParam = reinterpret_cast<LPARAM>(node);
    m_list.SetItem(item);
    SetRowName(row, node);
    m_list.SetCellSortValue(row, 0, vorn::VariableData(node->GetName().str().c_str()));
    const DeviceStateCounts c = Count(node);
    const int counts[4] = {c.fault, c.warning, c.normal, c.other};
    static constexpr std::uint32_t kBars[4] = {kBarFault, kBarWarning, kBarNormal, kBarOther};
    for (int k = 0; k < 4; ++k) {
        // State k takes columns 1 + 2k and 2 + 2k: fault uses 1 and 2, other uses 7 and 8.
        const int column = 1 + 2 * k;
        // With nothing counted the share would divide by zero, so the cells show a plain 0 with an
        // empty bar, and no sort value is set.
        if (c.total == 0) {
            m_list.SetCellText(row, column, "0");
            m_list.SetCellText(row, column + 1, "0");
            m_list.SetCellBar(row, column + 1, kBarOther);
            m_list.SetCellPercent(row, column + 1, 0.0f);
            continue;
        }
        // With 3 faults out of 8 the percent is 37.5, which sets the bar and the sort order, while
        // the cell shows "37.50".
        const float percent = static_cast<float>(static_cast<double>(counts[k]) / c.total * 100.0);
        m_list.SetCellText(row, column, std::to_string(counts[k]).c_str());
        // A numeric sort value puts 9 before 10; compared as text, "10" would come first.
        m_list.SetCellSortValue(row, column, vorn::VariableData(counts[k]));
        m_list.SetCellText(row, column + 1, Share(counts[k], c.total).c_str());
        m_list.SetCellSortValue(row, column + 1, vorn::VariableData(static_cast<double>(percent)));
        m_list.SetCellBar(row, column + 1, kBars[k]);
        m_list.SetCellPercent(row, column + 1, percent);
    }
    m_list.SetCellText(row, 9, std::to_string(c.total).c_str());
    if (c.total != 0) m_list.SetCellSortValue(row, 9, vorn::VariableData(c.total));
}

void CHqStatisticsView::BuildChart() {
    TreeData* node = CurrentNode();
    if (node == nullptr) return;
    COleDispatchDriver chart = ChartDispatch(m_chart);
    // There is no live control to draw on, so the page goes on with the list and summary alone.
    if (!chart.IsAttached()) return;
    chart.InvokeMethod(37, {});
    DeviceStateCounts sum;
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    // The sum is made from the children with the same Count that FillRow uses, so the points add
    // up to the totals of the list rows.
    for (const TreeData* child : children) sum += Count(child);
    chart.InvokeMethod(28, {COleVariant(5)});
    COleVariant object;
    std::shared_ptr<IDispatch> first;
    if (chart.InvokeMethod(56, {COleVariant(0)}, &object) != S_OK || !object.ToDispatch(&first))
        return;
    COleDispatchDriver series(first);
    const struct {
        int count;
        int text;
        int colour;
    } points[] = {{sum.fault, kTextFaultSlice, kPointFault},
                  {sum.warning, kTextWarningSlice, kPointWarning},
                  {sum.other, kTextOtherSlice, kPointOther},
                  {sum.normal, kTextNormalSlice, kPointNormal}};
    // States with a count of zero get no point, so they leave no label behind. With 2 faults, 0
    // warnings, 1 other and 5 normal, three points are added: 2, 1 and 5.
    for (const auto& p : points)
        if (p.count != 0)
            series.InvokeMethod(46, {COleVariant(static_cast<double>(p.count)),
                                     COleVariant(NodeText(p.text)), COleVariant(p.colour)});
    COleDispatchDriver marks = series.Get(14);
    marks.SetProperty(9, COleVariant(1));
    marks.SetProperty(24, COleVariant(0));
    marks.SetProperty(307, COleVariant(50));
    marks.Get(302).SetProperty(4, COleVariant(1));
    series.Get(30).SetProperty(2, COleVariant(4));
}

// Asks the page for its current title text and sets it again. Nothing happens while the view is
// hidden or when the parent is another kind of window.
void CHqStatisticsView::RefreshTitle() {
    if (!IsWindowVisible()) return;
    auto* page = dynamic_cast<CHqCenterChildView*>(GetParent());
    if (page == nullptr) return;
    const CString title = page->GetTitleText();
    page->SetTitleText(title.GetString());
}

LRESULT CHqStatisticsView::OnShowGroup(WPARAM, LPARAM) {
    // No timer is started here. One started earlier by OnShowDevice keeps running until
    // OnLeavePage or OnDestroy stops it.
    RedrawSummaryNow();
    FillList();
    BuildChart();
    RefreshTitle();
    return 0;
}

LRESULT CHqStatisticsView::OnShowDevice(WPARAM, LPARAM) {
    const int seconds = m_hooks.refreshSeconds ? m_hooks.refreshSeconds() : 120;
    if (seconds * 1000 != -1) {
        // OnTimer calls this handler too, so the interval is read again at each visible refresh.
        // SetTimer with the same id replaces the running timer, so a changed setting takes effect
        // from the next tick; 120 seconds become 120000 milliseconds.
        SetTimer(kRefreshTimer, static_cast<UINT>(seconds * 1000), nullptr);
        m_bTimer = true;
    }
    RedrawSummaryNow();
    BuildChart();
    FillList();
    RefreshTitle();
    return 0;
}

LRESULT CHqStatisticsView::OnLeavePage(WPARAM, LPARAM) {
    if (m_bTimer) KillTimer(kRefreshTimer);
    // Clearing the flag keeps OnDestroy from stopping the same timer again.
    m_bTimer = false;
    return 0;
}

void CHqStatisticsView::OnTimer(UINT_PTR id) {
    // Ticks on a hidden page are ignored but the timer runs on, so refreshing resumes with the
    // first tick after the page is visible again.
    if (id == kRefreshTimer && IsWindowVisible()) OnShowDevice(0, 0);
    CWnd::OnTimer(id);
}

// ---- The monitor tree's notices ----

LRESULT CHqStatisticsView::OnNodeStateChanged(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    // Only direct children of the current node have rows. The result is 0 for a node that does not
    // concern this list and 1 otherwise, even if no row was found.
    if (node == nullptr || node->m_pParent != CurrentNode()) return 0;
    // Row 0 holds the captions and has no node, so the search starts at 1.
    for (int row = 1; row < m_list.GetItemCount(); ++row) {
        if (reinterpret_cast<TreeData*>(m_list.GetRowData(row)) != node) continue;
        SetRowName(row, node);
        m_list.RedrawCell(row, 0);
        break;
    }
    return 1;
}

LRESULT CHqStatisticsView::OnNodeAdded(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (node == nullptr || node->m_pParent != CurrentNode()) return 0;
    for (int row = 1; row < m_list.GetItemCount(); ++row) {
        const auto* shown = reinterpret_cast<TreeData*>(m_list.GetRowData(row));
        // Duplicates are found by id and not by pointer, so a second object for a listed node adds
        // no row.
        if (shown != nullptr && shown->GetId() == node->GetId()) return 1;
    }
    // The item count is the index after the last row, so the child is appended. Chart and summary
    // keep their old figures until the next refresh.
    FillRow(m_list.GetItemCount(), node);
    m_list.Redraw();
    return 1;
}

LRESULT CHqStatisticsView::OnNodeRemoved(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    // The parent is read from the node, so the notice must arrive while the node still exists and
    // is still linked to its parent.
    if (node == nullptr || node->m_pParent != CurrentNode()) return 0;
    for (int row = 1; row < m_list.GetItemCount(); ++row) {
        if (reinterpret_cast<TreeData*>(m_list.GetRowData(row)) != node) continue;
        m_list.DeleteItem(row);
        m_list.Redraw();
        // The search must end here, because deleting a row moves the following ones up by one.
        break;
    }
    return 1;
}

LRESULT CHqStatisticsView::OnNodeChanged(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (node == nullptr) return 0;
    // There is no parent test here: a node without a row simply matches nothing, and the result is
    // still 1.
    for (int row = 1; row < m_list.GetItemCount(); ++row) {
        if (reinterpret_cast<TreeData*>(m_list.GetRowData(row)) != node) continue;
        SetRowName(row, node);
        m_list.RedrawCell(row, 0);
    }
    return 1;
}

void CHqStatisticsView::OnListDblClk(NMHDR* notify, LRESULT* result) {
    if (result != nullptr) *result = 0;
    const auto* record = reinterpret_cast<const NMLISTVIEW*>(notify);
    // A double-click beside the rows gives an index of -1. The caption row passes this test but
    // has no node, so it stops at the null check below.
    if (record == nullptr || record->iItem < 0 || record->iItem >= m_list.GetItemCount()) return;
    auto* node = reinterpret_cast<TreeData*>(m_list.GetRowData(record->iItem));
    if (node == nullptr) return;
    // The tab number is allocated only when the device page exists, since otherwise no receiver
    // would free it. It is 1 in WAN mode and 2 otherwise.
    if (node->m_nType == TreeData::kKindDevice) {
        // The device page frees the tab number it is sent.
        if (GetViewWindow(kStatDevicePageCode) != nullptr)
            SendToViewCode(kStatDevicePageCode, kStatShowTab, 0,
                           reinterpret_cast<LPARAM>(new int(IsWanMode() ? 1 : 2)));
    } else if (node->m_nType == TreeData::kKindMonitor) {
        SendToViewCode(kStatMonitorPageCode, kStatShowTab, 0, 0);
    }
    // This goes out for every kind of node, including groups, for which no tab message was sent.
    PostToViewCode(kStatTreeCode, kStatSelectInTree, 0, reinterpret_cast<LPARAM>(node));
}

// ---- Commands ----

BOOL CHqStatisticsView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // A hidden page does not act on these commands, but they still reach the base class, as do
    // those handled here.
    if (IsWindowVisible()) {
        switch (id) {
            case kCommandExportExcel:
                ExportToExcel();
                break;
            case kCommandExportText:
                ExportToText();
                break;
            case kCommandRefresh:
                // The lookup is started only for a node that is not a monitor; the refresh below
                // runs in any case.
                if (TreeData* node = CurrentNode(); node != nullptr && !IsMonitor(node))
                    if (m_hooks.startLogServerLookup)
                        m_hooks.startLogServerLookup(node->GetId().str());
                RefreshAll(true);
                break;
            case kCommandChooseTypes:
                ChooseTypes();
                break;
            default:
                break;
        }
    }
    return CWnd::OnCommand(wParam, lParam);
}

void CHqStatisticsView::ExportToExcel() {
    // A single row is just the captions, so fewer than two rows means there is nothing to export.
    if (m_list.GetItemCount() < 2) {
        if (m_hooks.notice) m_hooks.notice(NodeText(kTextNothingToExport));
        return;
    }
    TreeData* node = CurrentNode();
    const std::string title =
        (node != nullptr ? node->GetName().str() : std::string()) + NodeText(kTextStatisticsTitle);
    if (m_hooks.exportToExcel) m_hooks.exportToExcel(title, m_list);
}

void CHqStatisticsView::ExportToText() {
    TreeData* node = CurrentNode();
    if (node == nullptr) return;
    const std::string name = node->GetName().str();
    // The dialog lets the operator name a new file (no file-must-exist) and asks before an
    // existing one is replaced.
    HWND self = m_hWnd;
    // The callback takes the window handle and the name by value. It tests the handle before using
    // the list, because the window may be gone by the time a path is delivered.
    ExportToChosenTextFile(name, [this, self, name](const std::string& path) {
        if (!::IsWindow(self)) return false;
        return ExportListToTextFixedWidth(&m_list, name, path);
    });
}

void CHqStatisticsView::ChooseTypes() {
    TypeFilterRequest request;
    request.node = CurrentNode();
    // The dialog starts from the present choice; cancelling it leaves m_choice untouched.
    request.names = m_choice.ordered;
    if (RunDialog(m_hWnd, request) != IDOK) return;
    // The flag is up while the choice is applied and the chart, list and summary are rebuilt,
    // since counting and the types line both receive m_choice. It must be lowered again before
    // returning, so no early return belongs in between.
    m_choice.justChosen = true;
    m_choice.Choose(request.names, request.allTypes != 0, m_hooks.pluginLabel);
    BuildChart();
    FillList();
    RedrawSummaryNow();
    m_choice.justChosen = false;
    RefreshTitle();
}
