/*
 * Shows one traffic report, with a chart or a table above and the list of its interfaces below.
 * OpenReport notes the report's id and pointer, and CurrentReport checks both against the tree's
 * collection, because the tree may delete the report while the page lives. The list's rows hold
 * plain pointers to interfaces owned by the report's m_monitors, so rows must go before their
 * interfaces are freed. Edits change the report in memory, save it and put the former state back
 * if the save fails. The time range commands set m_fields and then call BuildReport.
 */
#include "console/reportpages/traffic/hq_history_flow_report_view.h"

#include <ctime>
#include <map>
#include <utility>

#include "console/common/chart_calls.h"
#include "console/common/chart_picture_file.h"
#include "console/common/progress_sender.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/report_time_request.h"
#include "console/common/requests/select_monitors_request.h"
#include "console/common/requests/statis_param_request.h"
#include "console/controls/chart_list_export.h"
#include "console/controls/list_export.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/frame/custom_menu.h"
#include "console/navigation/hq_report_tree_view.h"
#include "console/pages/report/report_page_events.h"
#include "console/reportpages/traffic/traffic_interface_entries.h"
#include "console/reportpages/traffic/traffic_time_range.h"
#include "console/reports/traffic/traffic_device.h"
#include "console/reports/traffic/traffic_monitor.h"
#include "console/reports/traffic/traffic_report.h"
#include "console/reports/traffic/traffic_report_collection.h"
#include "datalane/datalane.h"
#include "foundation/values/variable_data.h"
#include "platform/list_view.h"

IMPLEMENT_DYNAMIC(CHqHistoryFlowReportView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CHqHistoryFlowReportView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_SHOWWINDOW()
ON_MESSAGE(CHqHistoryFlowReportView::kOpenReportMessage, OnOpenReport)
ON_MESSAGE(CHqHistoryFlowReportView::kReportRenamedMessage, OnReportRenamedMessage)
ON_NOTIFY(NM_CLICK, CHqHistoryFlowReportView::kInterfaceListId, OnInterfaceClick)
ON_NOTIFY(NM_RCLICK, CHqHistoryFlowReportView::kInterfaceListId, OnInterfaceRClick)
END_MESSAGE_MAP()

namespace {

// The values from here to kFlowNotSaved are ids passed to LoadText; the ones after them are view
// codes, event senders and window settings.
constexpr int kFlowChartHeading = 34847;
constexpr int kFlowColourColumn = 34030;
constexpr int kFlowDeviceColumn = 33274;
constexpr int kFlowInterfaceColumn = 34518;
constexpr int kFlowGoodColumn = 33073;
constexpr int kFlowWarningColumn = 33326;
constexpr int kFlowBadColumn = 34478;
constexpr int kFlowExportTitle = 33700;
constexpr int kFlowNothingToExport = 34557;
constexpr int kFlowNotSaved = 34477;
constexpr int kFlowReportsTree = 9;
constexpr int kFlowToolBarSender = 6;
constexpr int kFlowSwitchSender = 9;
constexpr int kFlowTipWidth = 300;
constexpr int kFlowTipDelay = 1000;
constexpr DWORD kFlowListStyle = WS_CHILD | WS_VISIBLE | LVS_REPORT;

// The order has to match the InsertColumn calls in OnCreate. The loop that turns sorting on runs
// from kDeviceCol to kBadCol, so a new sortable column belongs between those two.
enum FlowColumn { kColourCol = 0, kDeviceCol, kInterfaceCol, kGoodCol, kWarningCol, kBadCol };

// Gives null when there is no application object; FlowNode and FlowIsObject then answer as if the
// id were unknown.
CHqDataDocoment* FlowDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

TreeData* FlowNode(const std::string& id) {
    CHqDataDocoment* document = FlowDocument();
    TreeData* node = nullptr;
    // A result of 0 from FindTreeData means the node was found.
    if (document == nullptr || document->FindTreeData(id, node) != 0) return nullptr;
    return node;
}

bool FlowIsObject(const std::string& id) {
    CHqDataDocoment* document = FlowDocument();
    CCommObj* object = nullptr;
    return document != nullptr && document->FindCommObj(id, object) == 0 && object != nullptr;
}

// The interface colour (COLORREF, red in the low byte) as the opaque ARGB value rows are drawn
// with.
std::uint32_t FlowRowColour(int colour) {
    const std::uint32_t c = static_cast<std::uint32_t>(colour);
    // Swaps the red and blue bytes, keeps green and sets full alpha: 0x00332211, whose red is
    // 0x11, becomes 0xFF112233.
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

// Text and sort value are set together, so a sorted column can't disagree with what it shows after
// a row is refilled.
void SetFlowCell(CDSListCtrl& list, int row, int column, const std::string& text) {
    list.SetItemText(row, column, text.c_str());
    list.SetCellSortValue(row, column, vorn::VariableData(text.c_str()));
}

// The total must be above 0, which FillInterfaceRow checks. The 100.0 keeps the division in
// floating point: 1 of 3 gives 33.33. Each share is rounded on its own, so three equal ones add up
// to 99.99.
std::string FlowShare(int count, int total) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", 100.0 * count / total);
    return text;
}

// Gives null when the tree window, its view or the traffic family is absent, and CurrentReport
// then treats the shown report as gone. FromHandlePermanent finds only window objects already
// attached to a handle, never a temporary wrapper, so the dynamic_cast tests the real class.
CTrafficReportCollection* TreeTrafficCollection() {
    HWND tree = GetViewWindow(kFlowReportsTree);
    auto* view = dynamic_cast<CHqReportTreeView*>(CWnd::FromHandlePermanent(tree));
    ReportFamily* family = view != nullptr ? view->Family(ReportFamilyKind::kTraffic) : nullptr;
    return family != nullptr ? static_cast<CTrafficReportCollection*>(family->Collection())
                             : nullptr;
}

}  // namespace

CHqHistoryFlowReportView::CHqHistoryFlowReportView()
    : m_tree(std::make_unique<DocumentTrafficTree>()) {
    m_hooks.canUseReports = [] { return LoggedInUserCanUseReports(); };
    // The server's clock is preferred. This computer's clock is used only when the server's can't
    // be read, so the range commands get a time either way.
    m_hooks.now = [] {
        vorn::TimeFace now;
        if (GetServerTime(GetDataHost().GetServerAddress(), now) == 1) return now.GetTime();
        return static_cast<std::int64_t>(std::time(nullptr));
    };
    // Looked up again on each call and not kept, so a tree pane that has closed gives null instead
    // of a stale pointer.
    m_hooks.collection = [] { return TreeTrafficCollection(); };
    // m_hWnd is read when the hook runs, not here, where the window doesn't exist yet.
    m_hooks.chooseMonitors = [this](SelectMonitorsRequest& r) { return RunDialog(m_hWnd, r); };
    m_hooks.editInterface = [this](StatisParamRequest& r) { return RunDialog(m_hWnd, r); };
    m_hooks.chooseRange = [this](ReportTimeRequest& r) { return RunDialog(m_hWnd, r); };
    m_hooks.notice = [](const std::string& text) { ShowNoticeBox(text); };
    m_hooks.popupMenu = [this](const char* key, POINT point) {
        PopupBarMenu(m_pMenu, this, key, point);
    };
    m_hooks.save = [](CTrafficReport& report) {
        return report.Save(GetDataHost().GetServerAddress());
    };
    m_hooks.recordSource = [] { return MakeConsoleTrafficRecordSource(); };
    m_hooks.exportChartList = [](const std::string& title, CDSListCtrl& list,
                                 const std::string& picture) {
        ExportChartListToExcel(title, list, picture, true);
    };
    m_hooks.exportTable = [](const std::string& title, CDSListCtrl& list) {
        ExportListToExcel(title, list);
    };
    m_hooks.progress = [](const std::string& text, int percent) {
        // Without a main frame the progress is simply dropped.
        if (HWND frame = GetViewWindow(kViewCodeMainFrame)) SendProgress(frame, text, percent);
    };
}

CHqHistoryFlowReportView::~CHqHistoryFlowReportView() {
    // The window must go while the members still exist, because OnDestroy works on m_chartTip and
    // m_chart. Once this destructor has ended, the window's messages would no longer reach this
    // class.
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CHqCenterChildView> CHqHistoryFlowReportView::Make() {
    return std::make_unique<CHqHistoryFlowReportView>();
}

// ---- Window ---------------------------------------------------------------------------------

int CHqHistoryFlowReportView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    // Without the chart widget the page still lists, builds and shows its table.
    if (CreateChartControl(kChartId, this, &m_chart, CRect(0, 0, 0, 0))) {
        chart_calls::SetView3D(m_chart, false);
        chart_calls::SetTitleText(m_chart, chart_calls::ChartTitleBand::Header,
                                  GetDataHost().LoadText(kFlowChartHeading));
    }
    EnableToolTips(TRUE);
    // The tool tip is optional like the chart: if it can't be created the page carries on, and it
    // is attached only to a chart that exists.
    if (m_chartTip.Create(this)) {
        m_chartTip.SetMaxTipWidth(kFlowTipWidth);
        m_chartTip.SetDelayTime(kFlowTipDelay);
        if (m_chart.m_hWnd != nullptr) m_chartTip.AddTool(&m_chart, "");
    }
    // Comes before the two Create calls, since a window can be made only from a registered class.
    CDSListCtrl::RegisterDSListCtrlClass();
    // Both lists are required, unlike the chart. Returning -1 from WM_CREATE makes the creation of
    // the whole page fail.
    if (!m_table.Create(kFlowListStyle, CRect(0, 0, 100, 100), this, kTableId) ||
        !m_interfaces.Create(kFlowListStyle, CRect(0, 0, 100, 100), this, kInterfaceListId))
        return -1;
    m_interfaces.InsertColumn(kColourCol, GetDataHost().LoadText(kFlowColourColumn).c_str(),
                              LVCFMT_LEFT, 50);
    m_interfaces.InsertColumn(kDeviceCol, GetDataHost().LoadText(kFlowDeviceColumn).c_str(),
                              LVCFMT_LEFT, 100);
    m_interfaces.InsertColumn(kInterfaceCol, GetDataHost().LoadText(kFlowInterfaceColumn).c_str(),
                              LVCFMT_LEFT, 200);
    m_interfaces.InsertColumn(kGoodCol, GetDataHost().LoadText(kFlowGoodColumn).c_str(),
                              LVCFMT_LEFT, 80);
    m_interfaces.InsertColumn(kWarningCol, GetDataHost().LoadText(kFlowWarningColumn).c_str(),
                              LVCFMT_LEFT, 80);
    m_interfaces.InsertColumn(kBadCol, GetDataHost().LoadText(kFlowBadColumn).c_str(), LVCFMT_LEFT,
                              80);
    // The colour column is left out, as its cells have no text to sort by.
    for (int column = kDeviceCol; column <= kBadCol; ++column)
        m_interfaces.EnableColumnSort(column);
    // Starts with the span of one kDay up to now, so a build or the custom range dialog has a
    // range before the operator picks one.
    const std::int64_t now = m_hooks.now();
    SetFieldsSpan(now - kDay, now);
    RecalcTitleLayout();
    return 0;
}

// The tip goes before the chart it was attached to. Each is tested because either may have failed
// to be created.
void CHqHistoryFlowReportView::OnDestroy() {
    CHqCenterChildView::OnDestroy();
    if (m_chartTip.m_hWnd != nullptr) m_chartTip.DestroyWindow();
    if (m_chart.m_hWnd != nullptr) m_chart.DestroyWindow();
}

// CurrentReport is called for its side effect here, and its result is not used.
void CHqHistoryFlowReportView::OnShowWindow(BOOL show, UINT status) {
    CHqCenterChildView::OnShowWindow(show, status);
    // A report deleted while the page was hidden goes from the page when it shows again.
    if (show) CurrentReport();
}

void CHqHistoryFlowReportView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}

// Also reached through OnSize, which Windows can send before OnCreate has made the lists; then
// only the base layout runs.
void CHqHistoryFlowReportView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_interfaces.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    const int cx = client.Width(), cy = client.Height();
    // The top two thirds, title included, go to the chart or table and the rest to the interface
    // list. A height of 600 puts the list at 400 with 200 rows of pixels; with 500 the divisions
    // give 333 and 166, which leaves one pixel free.
    const int h = (2 * cy) / 3;
    if (m_chart.m_hWnd != nullptr) m_chart.MoveWindow(0, kTitleHeight, cx, h - kTitleHeight);
    m_table.MoveWindow(0, kTitleHeight, cx, h - kTitleHeight);
    // Chart and table share one rectangle, so one of them has to be hidden: mode 1 hides the
    // table, other modes the chart. Nothing is made visible here.
    if (m_nChartMode == 1)
        m_table.ShowWindow(SW_HIDE);
    else if (m_chart.m_hWnd != nullptr)
        m_chart.ShowWindow(SW_HIDE);
    m_interfaces.MoveWindow(0, h, cx, cy / 3);
}

// The date and time of each end are separate fields but both get the full instant, so neither can
// hold a part left over from an earlier range.
void CHqHistoryFlowReportView::SetFieldsSpan(std::int64_t begin, std::int64_t end) {
    m_fields.startDate = m_fields.startTime = vorn::TimeFace(begin);
    m_fields.endDate = m_fields.endTime = vorn::TimeFace(end);
}

// ---- The report shown -----------------------------------------------------------------------

bool CHqHistoryFlowReportView::Held(const CTrafficReport* report) {
    CTrafficReportCollection* collection = m_hooks.collection ? m_hooks.collection() : nullptr;
    // The pointer is only passed to the collection and not dereferenced here, which is why the
    // message handlers can hand over one whose report may have been deleted.
    return report != nullptr && collection != nullptr && collection->Holds(report);
}

// Gives the shown report, or null after clearing the page if it has gone. Id and pointer must both
// match: the same id on another object means the report was replaced, and the rows would still
// point at the former object's interfaces.
CTrafficReport* CHqHistoryFlowReportView::CurrentReport() {
    if (!m_reportId) return nullptr;
    CTrafficReportCollection* collection = m_hooks.collection ? m_hooks.collection() : nullptr;
    CTrafficReport* found = collection != nullptr ? collection->Find(*m_reportId) : nullptr;
    if (found == nullptr || found != m_pReport) {
        // Gone (deleted by the tree or the list page): the rows' interfaces went with it.
        m_reportId.reset();
        // The id is already reset, so a call back into CurrentReport while the page clears returns
        // at once and doesn't clear again.
        m_pReport = nullptr;
        ClearPage();
        return nullptr;
    }
    return found;
}

CTrafficMonitor* CHqHistoryFlowReportView::InterfaceOfRow(int row) {
    // A clicked row of -1 ends here. The row's data is used only after CurrentReport has confirmed
    // that the report owning the interface is still held.
    if (row < 0 || row >= m_interfaces.GetItemCount() || CurrentReport() == nullptr) return nullptr;
    return reinterpret_cast<CTrafficMonitor*>(m_interfaces.GetItemData(row));
}

// Index i is row i. The result is empty when the report has gone, since the pointers in the rows
// can't be used then.
std::vector<CTrafficMonitor*> CHqHistoryFlowReportView::RowInterfaces() {
    std::vector<CTrafficMonitor*> rows;
    if (CurrentReport() == nullptr) return rows;
    for (int row = 0; row < m_interfaces.GetItemCount(); ++row)
        rows.push_back(reinterpret_cast<CTrafficMonitor*>(m_interfaces.GetItemData(row)));
    return rows;
}

void CHqHistoryFlowReportView::ClearChart() {
    if (m_chart.m_hWnd != nullptr) chart_calls::RemoveAllSeries(m_chart);
    // The colours go together with the series: EditInterface takes a filled m_seriesColours as the
    // sign that a chart has been drawn.
    m_seriesColours.clear();
}

void CHqHistoryFlowReportView::ClearPage() {
    ClearChart();
    m_interfaces.DeleteAllItems();
    // The table loses its columns as well as its rows, while the interface list keeps the columns
    // that OnCreate gave it.
    m_table.DeleteAllItems();
    while (m_table.GetColumnCount() > 0) m_table.DeleteColumn(0);
    // A kept index would point at a row of the next report that was never clicked.
    m_nClickedRow = -1;
    m_interfaces.Relayout();
    m_interfaces.Redraw();
    m_table.Redraw();
}

// Called once after a batch of row changes, because AddInterface and FillInterfaceRow neither lay
// out nor redraw the list themselves.
void CHqHistoryFlowReportView::RefreshInterfaces() {
    m_interfaces.Relayout();
    m_interfaces.Redraw();
}

void CHqHistoryFlowReportView::OpenReport(CTrafficReport* report) {
    // Only a report of the tree's collection: anything else could be gone already.
    if (report == nullptr || !Held(report)) return;
    // The former rows go first, while id and pointer still belong to them. Both must then be set
    // before FillInterfaceList, which reads the report through CurrentReport.
    ClearPage();
    m_reportId = report->m_nId;
    m_pReport = report;
    FillInterfaceList();
    RefreshInterfaces();
}

LRESULT CHqHistoryFlowReportView::OnOpenReport(WPARAM, LPARAM lParam) {
    OpenReport(reinterpret_cast<CTrafficReport*>(lParam));
    return 0;
}

void CHqHistoryFlowReportView::OnReportRenamed(CTrafficReport* report) {
    // Posted: the report may have gone since; only one the collection still holds is read.
    if (report == nullptr || !Held(report)) return;
    SetTitleText(report->m_strLabel.c_str());
}

LRESULT CHqHistoryFlowReportView::OnReportRenamedMessage(WPARAM, LPARAM lParam) {
    OnReportRenamed(reinterpret_cast<CTrafficReport*>(lParam));
    return 0;
}

// ---- The interface list ---------------------------------------------------------------------

void CHqHistoryFlowReportView::FillInterfaceList() {
    CTrafficReport* report = CurrentReport();
    if (report == nullptr) return;
    // AddInterface may add to the report's map, never to its entries: the walk stays valid.
    for (const auto& entry : report->m_devices) {
        if (entry == nullptr) continue;
        // A value of 1 stands for the whole device: its interfaces are asked of the tree each
        // time, so the list follows the device as it is now and the entry's own ids are not read.
        // If the tree can't answer, the entry adds no rows.
        if (entry->m_nSelectAll == 1) {
            std::vector<std::string> ids;
            if (m_tree->InterfacesOf(entry->m_strDeviceId, ids))
                for (const std::string& id : ids) AddInterface(*entry, id);
            continue;
        }
        for (const std::string& id : entry->m_monitorIds) AddInterface(*entry, id);
    }
}

// Finds the interface in the report or makes it, then gives it a row. One already in the report is
// reused with its colour and counts.
void CHqHistoryFlowReportView::AddInterface(const CTrafficDevice& entry,
                                            const std::string& monitorId) {
    CTrafficReport* report = CurrentReport();
    if (report == nullptr) return;
    CTrafficMonitor* monitor = nullptr;
    if (auto found = report->m_monitors.find(monitorId); found != report->m_monitors.end()) {
        monitor = found->second.get();
    } else {
        auto made = std::make_unique<CTrafficMonitor>();
        made->m_strKey = monitorId;
        made->m_strDeviceId = entry.m_strDeviceId;
        // Taken before the move, which empties made; the row below needs the pointer.
        monitor = made.get();
        report->AddMonitor(std::move(made));
    }
    // The interface stays in the report even when its monitor is unknown to the document; only the
    // row is left out.
    if (!FlowIsObject(monitorId)) return;
    const int row = m_interfaces.InsertItem(m_interfaces.GetItemCount(), "");
    if (row < 0) return;
    m_interfaces.SetItemColor(row, FlowRowColour(monitor->m_nColor));
    // The row does not own the interface. This pointer is good only as long as the entry in
    // m_monitors, so whoever erases that entry has to delete the row as well.
    m_interfaces.SetItemData(row, reinterpret_cast<LPARAM>(monitor));
    FillInterfaceRow(row, *monitor);
}

void CHqHistoryFlowReportView::FillInterfaceRow(int row, CTrafficMonitor& monitor) {
    TreeData* node = FlowNode(monitor.m_strKey);
    if (node == nullptr) return;
    // A parent of another kind leaves the device cell as it was.
    if (node->m_pParent != nullptr && node->m_pParent->m_nType == TreeData::kKindDevice)
        SetFlowCell(m_interfaces, row, kDeviceCol, node->m_pParent->GetName().GetString());
    SetFlowCell(m_interfaces, row, kInterfaceCol, node->GetName().GetString());
    // With nothing counted the three cells stay blank, which also keeps FlowShare from dividing by
    // zero. Counts of 3, 1 and 0 show 75.00, 25.00 and 0.00.
    const int total = monitor.m_nGoodCount + monitor.m_nWarningCount + monitor.m_nBadCount;
    SetFlowCell(m_interfaces, row, kGoodCol,
                total > 0 ? FlowShare(monitor.m_nGoodCount, total) : "");
    SetFlowCell(m_interfaces, row, kWarningCol,
                total > 0 ? FlowShare(monitor.m_nWarningCount, total) : "");
    SetFlowCell(m_interfaces, row, kBadCol, total > 0 ? FlowShare(monitor.m_nBadCount, total) : "");
}

// Read from the cell rather than the tree, so it is the name the operator sees and needs no node.
std::string CHqHistoryFlowReportView::DeviceNameOfRow(int row) {
    return m_interfaces.GetItemText(row, kDeviceCol).GetString();
}

std::string CHqHistoryFlowReportView::InterfaceNameOfRow(int row) {
    return m_interfaces.GetItemText(row, kInterfaceCol).GetString();
}

// On false the operator has already been told, so callers only have to put the former state back.
// An unset save hook counts as a failure too.
bool CHqHistoryFlowReportView::SaveReport(CTrafficReport& report) {
    if (m_hooks.save && m_hooks.save(report)) return true;
    m_hooks.notice(GetDataHost().LoadText(kFlowNotSaved));
    return false;
}

// Replaces the whole choice of interfaces. The steps depend on their order: copy the entries, drop
// the rows, set the interfaces aside, build the new entries, save, and refill the list from
// whichever state holds.
void CHqHistoryFlowReportView::ChooseInterfaces() {
    CTrafficReport* report = CurrentReport();
    if (report == nullptr) return;
    SelectMonitorsRequest request;
    request.pluginName = kTrafficInterfacePlugin;
    request.tickedIds = CollectTrafficReportIds(*report);
    if (m_hooks.chooseMonitors(request) != IDOK) return;
    // Must be taken before ClearDevices empties the entries, as it is what a failed save restores
    // from.
    const TrafficEntriesCopy entries(*report);
    // The rows point at the interfaces about to be freed: they go first.
    m_interfaces.DeleteAllItems();
    m_nClickedRow = -1;
    // Set aside and not freed, so a failed save can put back the very same objects. After a good
    // save they are freed when this function ends, by which time the list has been refilled.
    std::map<std::string, std::unique_ptr<CTrafficMonitor>> former = std::move(report->m_monitors);
    report->ClearDevices();
    report->ClearAll();
    for (const SelectMonitorsRequest::Choice& choice : request.choices) {
        auto device = std::make_unique<CTrafficDevice>();
        device->m_strDeviceId = choice.deviceId;
        // A whole device stores no ids of its own; FillInterfaceList asks the tree for them.
        device->m_nSelectAll = choice.whole ? 1 : 0;
        if (!choice.whole) device->m_monitorIds = choice.monitorIds;
        report->m_devices.push_back(std::move(device));
    }
    if (!SaveReport(*report)) {
        // The server keeps the former choice: so does the page, interfaces and colours too.
        entries.RestoreInto(*report);
        report->m_monitors = std::move(former);
    }
    // Runs after success and failure alike, since the rows were deleted in both cases.
    FillInterfaceList();
    RefreshInterfaces();
}

// Takes the selected rows out of the list and their interfaces out of the report, then saves once
// for the whole batch.
void CHqHistoryFlowReportView::RemoveInterfaces() {
    CTrafficReport* report = CurrentReport();
    if (report == nullptr) return;
    const TrafficEntriesCopy entries(*report);
    // Freed after their rows are gone, and only once the server took the removal.
    std::vector<std::unique_ptr<CTrafficMonitor>> removed;
    bool changed = false;
    // The selection is read again on each pass, because deleting a row shifts the index of those
    // after it.
    while (m_interfaces.GetSelectedCount() > 0) {
        POSITION position = m_interfaces.GetFirstSelectedItemPosition();
        const int row = m_interfaces.GetNextSelectedItem(position);
        if (row < 0) break;
        auto* monitor = reinterpret_cast<CTrafficMonitor*>(m_interfaces.GetItemData(row));
        std::unique_ptr<CTrafficMonitor> taken;
        if (monitor != nullptr) {
            auto found = report->m_monitors.find(monitor->m_strKey);
            // The pointer is compared as well as the key, so another object filed under the same
            // key is not removed by mistake.
            if (found != report->m_monitors.end() && found->second.get() == monitor) {
                taken = std::move(found->second);
                report->m_monitors.erase(found);
            }
        }
        // The row is deleted while taken still keeps the interface alive, so its data never points
        // at freed memory.
        m_interfaces.DeleteItem(row);
        // Keeps the clicked row on the same interface: with row 5 clicked, deleting row 3 makes it
        // 4, and deleting row 5 itself makes it -1.
        if (row == m_nClickedRow)
            m_nClickedRow = -1;
        else if (row < m_nClickedRow)
            --m_nClickedRow;
        if (taken == nullptr) continue;
        // The id has to leave the device's entry too, or the next FillInterfaceList would make the
        // interface again.
        if (CTrafficDevice* entry = FindTrafficDeviceEntry(*report, taken->m_strDeviceId))
            DropFromDeviceEntry(*entry, taken->m_strKey, *m_tree);
        removed.push_back(std::move(taken));
        changed = true;
    }
    // A report with id -1 is not saved, so its change stays in memory only.
    if (changed && report->m_nId != -1 && !SaveReport(*report)) {
        entries.RestoreInto(*report);
        // The same objects return to the map, so their colours and counts survive the failed save.
        for (auto& monitor : removed) {
            std::string key = monitor->m_strKey;
            report->m_monitors[key] = std::move(monitor);
        }
        removed.clear();
        // The list is rebuilt whole, since rows already deleted can't be put back in place one by
        // one.
        m_interfaces.DeleteAllItems();
        m_nClickedRow = -1;
        FillInterfaceList();
    }
    RefreshInterfaces();
}

// Changes the monitor or the colour behind the clicked row. The CTrafficMonitor object stays the
// same throughout, so the row's pointer remains valid even when its key changes.
void CHqHistoryFlowReportView::EditInterface() {
    CTrafficReport* report = CurrentReport();
    CTrafficMonitor* monitor = InterfaceOfRow(m_nClickedRow);
    if (report == nullptr || monitor == nullptr) return;
    // A fixed copy, so the steps after the dialog stay with this row if m_nClickedRow changes
    // meanwhile.
    const int row = m_nClickedRow;
    StatisParamRequest request;
    request.mode = StatisParamRequest::kNetworkInterface;
    request.monitorId = monitor->m_strKey;
    request.color = monitor->m_nColor;
    request.monitorName = InterfaceNameOfRow(row);
    if (m_hooks.editInterface(request) == IDOK) {
        // Entries, key, device and colour are noted before anything changes, since a failed save
        // has to undo all four together.
        const TrafficEntriesCopy entries(*report);
        const std::string oldKey = monitor->m_strKey, oldDevice = monitor->m_strDeviceId;
        const int oldColour = monitor->m_nColor;
        const std::string newKey = request.monitorId;
        // Another interface of the report holds that monitor already: the colour alone changes.
        const bool keyFree =
            newKey == oldKey || (!newKey.empty() && report->m_monitors.count(newKey) == 0);
        if (keyFree && newKey != oldKey) {
            std::string newDevice;
            // The device id follows only when the entry was really moved; otherwise the former one
            // stays.
            if (MoveInterfaceEntry(*report, *monitor, newKey, *m_tree, newDevice))
                monitor->m_strDeviceId = newDevice;
            // The map's key and m_strKey have to stay equal, because RemoveInterfaces finds the
            // interface through m_strKey. Extracting the node renames it without freeing the
            // interface, so the pointer held here and in the row stays good.
            auto node = report->m_monitors.extract(oldKey);
            monitor->m_strKey = newKey;
            if (!node.empty()) {
                node.key() = newKey;
                report->m_monitors.insert(std::move(node));
            }
        }
        monitor->m_nColor = request.color;
        if (report->m_nId != -1 && !SaveReport(*report)) {
            entries.RestoreInto(*report);
            // True only after a real change of monitor; a change of colour alone leaves the map as
            // it is.
            if (monitor->m_strKey != oldKey) {
                auto node = report->m_monitors.extract(monitor->m_strKey);
                if (!node.empty()) {
                    node.key() = oldKey;
                    report->m_monitors.insert(std::move(node));
                }
            }
            // Comes after the extract above, which still needs the new key to find the node.
            monitor->m_strKey = oldKey;
            monitor->m_strDeviceId = oldDevice;
            monitor->m_nColor = oldColour;
        }
        // The row is filled from the interface in either case, so it shows the new values after a
        // save and the former ones after a failure.
        m_interfaces.SetItemColor(row, FlowRowColour(monitor->m_nColor));
        FillInterfaceRow(row, *monitor);
        // Redrawn only if a chart has been built before; changing a colour doesn't start the first
        // build.
        if (m_chart.m_hWnd != nullptr && !m_seriesColours.empty()) BuildChart();
    }
    RefreshInterfaces();
}

void CHqHistoryFlowReportView::OnInterfaceClick(NMHDR* notify, LRESULT* result) {
    ToolBarData data;
    data.sourceCode = 11;
    data.barKey = kChartBar;
    FireViewEvent(&data, kViewEventToolBar, m_hWnd, kFlowToolBarSender);
    // A click beside the rows gives -1, which InterfaceOfRow turns into no interface.
    m_nClickedRow = reinterpret_cast<NMLISTVIEW*>(notify)->iItem;
    *result = 0;
}

void CHqHistoryFlowReportView::OnInterfaceRClick(NMHDR* notify, LRESULT* result) {
    // Set before the menu opens, because an edit chosen from it works on m_nClickedRow.
    m_nClickedRow = reinterpret_cast<NMLISTVIEW*>(notify)->iItem;
    const DWORD position = ::GetMessagePos();
    // The casts keep the sign for screens left of or above the main one: 0xFF38 is -200 there, not
    // 65336.
    const POINT point{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
    m_hooks.popupMenu(kEditMenu, point);
    *result = 0;
}

// ---- Commands -------------------------------------------------------------------------------

bool CHqHistoryFlowReportView::RunCommand(UINT command) {
    // True means the command belongs to this page, even if the right is lacking or a dialog is
    // cancelled; false is for ids it doesn't know.
    switch (command) {
        case kCmdEdit:
        case kCmdChoose:
        case kCmdRemove:
            // Editing a report needs the report right; viewing and building do not.
            if (!m_hooks.canUseReports()) return true;
            if (command == kCmdEdit) EditInterface();
            if (command == kCmdChoose) ChooseInterfaces();
            if (command == kCmdRemove) RemoveInterfaces();
            return true;
        case kCmdExport:
            Export();
            return true;
        case kCmdArea:
            SetAreaChart();
            return true;
        case kCmdBar:
            SetBarChart();
            return true;
        case kCmdSwitch: {
            // Read before the switch, so it still names the view wanted when the bar is chosen
            // further down.
            const bool toTable = m_nChartMode == 1;
            if (toTable)
                ShowDataTable();
            else
                ShowChart();
            ToolBarData data;
            data.sourceCode = 9;
            data.barKey = toTable ? kTableBar : kChartBar;
            FireViewEvent(&data, kViewEventToolBar, m_hWnd, kFlowSwitchSender);
            return true;
        }
        case kCmdToday: {
            const std::int64_t now = m_hooks.now();
            const vorn::TimeFace t(now);
            // Subtracting the seconds since midnight gives the start of the day: at 10:15:30 that
            // is 36000 + 900 + 30 = 36930.
            SetFieldsSpan(now - (t.GetHour() * 3600 + t.GetMinute() * 60 + t.GetSecond()), now);
            BuildReport();
            return true;
        }
        case kCmdYesterday: {
            const vorn::TimeFace t(m_hooks.now());
            // Today's midnight is built from the calendar fields and ends the span, so nothing of
            // today is included.
            const std::int64_t midnight =
                vorn::TimeFace(t.GetYear(), t.GetMonth(), t.GetDay(), 0, 0, 0).GetTime();
            SetFieldsSpan(midnight - kDay, midnight);
            BuildReport();
            return true;
        }
        case kCmdThreeDays:
        case kCmdSevenDays: {
            const std::int64_t now = m_hooks.now();
            // Counted back from this moment and not from midnight, so the first day is usually a
            // partial one.
            SetFieldsSpan(now - (command == kCmdThreeDays ? 3 : 7) * kDay, now);
            BuildReport();
            return true;
        }
        case kCmdCustom: {
            ReportTimeRequest request;
            // The dialog opens with the range and granularity in use, including those set by an
            // earlier command.
            request.beginDate = m_fields.startDate.GetTime();
            request.beginTime = m_fields.startTime.GetTime();
            request.endDate = m_fields.endDate.GetTime();
            request.endTime = m_fields.endTime.GetTime();
            request.average = m_fields.granularity;
            request.showAverage = 1;
            // Cancelling keeps the range as it was and builds nothing.
            if (m_hooks.chooseRange(request) != IDOK) return true;
            m_fields.startDate = vorn::TimeFace(request.beginDate);
            m_fields.startTime = vorn::TimeFace(request.beginTime);
            m_fields.endDate = vorn::TimeFace(request.endDate);
            m_fields.endTime = vorn::TimeFace(request.endTime);
            // A granularity outside the known span is ignored and the one in use stays, while the
            // new range is still taken.
            if (request.average >= kTrafficFiveMinutes && request.average <= kTrafficMonth)
                m_fields.granularity = request.average;
            BuildReport();
            return true;
        }
        case kCmdBuild:
            BuildReport();
            return true;
        case kCmdNothing:
            return true;
        default:
            return false;
    }
}

BOOL CHqHistoryFlowReportView::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A nonzero high word marks an accelerator or a control's notification, so only menu style
    // commands are run here. The base class gets the message whatever RunCommand answers.
    if (HIWORD(wParam) == 0) RunCommand(LOWORD(wParam));
    return CHqCenterChildView::OnCommand(wParam, lParam);
}

// ---- Export ---------------------------------------------------------------------------------

void CHqHistoryFlowReportView::Export() {
    // Mode 1 exports the interface list with a picture of the chart; other modes export the table.
    // Each checks the rows of its own list for having something to export.
    if (m_nChartMode == 1) {
        if (m_interfaces.GetItemCount() == 0) {
            m_hooks.notice(GetDataHost().LoadText(kFlowNothingToExport));
            return;
        }
        // The picture goes to a new file of the operator's private folder, removed when the
        // export has read it.
        const ChartPictureFile picture;
        std::string path = picture.Path();
        // No picture file, no chart widget or a failed picture all end in an empty path, and the
        // list is exported all the same.
        if (!path.empty() &&
            (m_chart.m_hWnd == nullptr ||
             !chart_calls::ExportPicture(m_chart, path, chart_calls::ChartPictureKind::Png)))
            path.clear();
        m_hooks.exportChartList(GetDataHost().LoadText(kFlowExportTitle), m_interfaces, path);
        return;
    }
    // The table has rows of its own, so it can be empty while the interface list is not.
    if (m_table.GetItemCount() == 0) {
        m_hooks.notice(GetDataHost().LoadText(kFlowNothingToExport));
        return;
    }
    m_hooks.exportTable(GetDataHost().LoadText(kFlowExportTitle), m_table);
}
