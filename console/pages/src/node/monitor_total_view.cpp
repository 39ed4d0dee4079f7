/*
 * Shows one monitor as info cells, a threshold table and two expandable lists of alerts and
 * events. ShowNode sets m_pMonitor, loads the cells and rows, empties the lists and lays
 * everything out; Draw then paints from m_cells and m_rows and creates or moves the value edits on
 * the way. Log reading and waiting for the document run beside the window and report back through
 * messages. Positions are stacked from m_nOffsetY downwards, so a change in the number of rows has
 * to be followed by RecalcLayout. The tree, the dialogs and the log are reached through m_hooks.
 */
#include "console/pages/node/monitor_total_view.h"

#include <algorithm>
#include <chrono>
#include <list>

#include "console/common/interval_text.h"
#include "console/common/progress_sender.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/timed_disable_request.h"
#include "console/common/state_icons.h"
#include "console/controls/hq_event_detail_dlg.h"
#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/core/user.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/value_text.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/frame_skin_drawing.h"
#include "console/frame/hq_main_frame.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "console/pages/node/alert_log_info.h"
#include "console/pages/node/alert_summary.h"
#include "console/pages/node/event_info.h"
#include "console/pages/node/overview_cells.h"
#include "console/pages/node/overview_log_rows.h"
#include "datalane/datalane.h"
#include "platform/dc.h"
#include "skin/render/ds_buffer_dc.h"

namespace {

// The code under which the monitor tree's window is looked up; the four messages below go to that
// window.
constexpr int kTreeCode = 6;
constexpr UINT kTreeTest = 2184;
constexpr UINT kTreeDisable = 2185;
constexpr UINT kTreeRefreshItem = 2182;
constexpr UINT kTreeRenewText = 2236;

// Commands of the overview's bar and the positions of its items.
enum OverviewCommand : UINT {
    kCmdEdit = 257,
    kCmdEditFrequency = 603,
    kCmdEditAdvanced = 602,
    kCmdEnable = 267,
    kCmdDisable = 264,
    kCmdDisableForATime = 596,
    kCmdRefresh = 259,
    kCmdRefreshForced = 260,
    kCmdReload = 309,
};
constexpr int kEnableItem = 4;
constexpr int kDisableItem = 5;
constexpr int kDisableForATimeItem = 6;

// Text ids of the headings. Titles, widths and formats belong together by index, and SetUpList
// reads five entries from each array it is given.
constexpr unsigned kAlertColumns[] = {34066, 32896, 34919, 33930, 34433};
constexpr int kAlertWidths[] = {100, 90, 75, 150, 200};
constexpr unsigned kEventColumns[] = {33322, 34305, 34191, 33514, 33390};
constexpr int kEventWidths[] = {100, 90, 200, 150, 200};
constexpr int kEventFormats[] = {LVCFMT_CENTER, LVCFMT_CENTER, LVCFMT_LEFT, LVCFMT_LEFT,
                                 LVCFMT_LEFT};
constexpr unsigned kTableTitles[] = {221, 34820, 33246, 33616};
constexpr unsigned kAlertCaption = 222;
constexpr unsigned kEventCaption = 223;
constexpr unsigned kNoRecordsText = 33557;
constexpr unsigned kAlertsReadText = 33166;
constexpr unsigned kEventsReadText = 34552;
constexpr unsigned kReadingText = 34313;
constexpr unsigned kLinkFaceText = 33629;
constexpr unsigned kAskDisable = 61260;
constexpr unsigned kAskEnable = 61266;
constexpr unsigned kAskEnd = 33633;
constexpr unsigned kDisableCaption = 61259;
constexpr unsigned kEnableCaption = 61264;

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
// The row and edit colours form pairs: 0xBBFAA19D holds FA, A1, 9D, and kRedEdit 0x9DA1FA holds
// the same bytes in reverse. The yellow pair (FADF6F and 6FDFFA) is built the same way, so change
// both halves of a pair together or the edit stands out from its row.
constexpr std::uint32_t kRedRow = 0xBBFAA19D;
constexpr std::uint32_t kYellowRow = 0xBBFADF6F;
// The value edits' backgrounds are colour references (blue in the high byte).
constexpr std::uint32_t kRedEdit = 0x9DA1FA;
constexpr std::uint32_t kYellowEdit = 0x6FDFFA;
constexpr UINT kCentred = DT_SINGLELINE | DT_VCENTER | DT_CENTER;

std::string ViewText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

// Looks the node up by id in the app's document. The result is null without a node, without an app
// or when the id is not found, so callers must test it; the object stays the document's.
CCommObj* ObjectOf(TreeData* node) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CCommObj* object = nullptr;
    if (node == nullptr || app == nullptr ||
        app->GetDataDocument().FindCommObj(node->GetId().str(), object) != 0)
        return nullptr;
    return object;
}

TreeData* AppCurrentNode() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? static_cast<TreeData*>(app->GetDataDocument().m_pCurrentNode) : nullptr;
}

bool MayOperate(const std::string& id) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr && app->GetCurrentUser()->CanOperateObject(id);
}

void EditThroughTree(TreeData* node, int viewOnly, int page) {
    // FromHandlePermanent returns only a CWnd that is already attached to the handle and never
    // makes a temporary one, so the cast below sees the real class. Without a tree window nothing
    // happens.
    CWnd* tree = CWnd::FromHandlePermanent(GetViewWindow(kTreeCode));
    if (auto* view = dynamic_cast<CHqMonitorTreeView*>(tree))
        view->EditMonitor(view, node, viewOnly, page);
}

// Kind 1 means the alert list, other values the event list. It decides how the rows' item data is
// cast, so it has to match the list that is passed.
void ShowDetailDialog(int kind, CDSListCtrl& list, int row, int count) {
    HqEventDetailDlg dialog(list.GetParent());
    dialog.m_nKind = kind;
    dialog.m_pList = &list;
    dialog.m_nRow = row;
    dialog.m_nRowCount = count;
    dialog.m_readRow = [](LPARAM data, int kind, EventDetailRow& out) {
        // A row without a record, such as the line saying that there are none, has no details to
        // read.
        if (data == 0) return false;
        if (kind == 1) {
            const auto* info = reinterpret_cast<const CAlertLogInfo*>(data);
            out.time = info->m_strSendTime;
            out.state = static_cast<int>(info->m_nStateIndex);
            out.alertName = info->m_strAlertName;
            out.groupName = info->m_strGroupName;
            out.deviceName = info->m_strDeviceName;
            out.monitorName = info->m_strMonitorName;
            out.sendTypeText = info->m_strSendType;
            out.remark = info->m_strRemark;
        } else {
            const auto* info = reinterpret_cast<const CEventInfo*>(data);
            out.time = info->m_strEventTime;
            out.state = info->m_nLevelIndex;
            out.deviceName = info->m_strDeviceName;
            out.monitorName = info->m_strMonitorDisplayName;
            out.typeLabel = info->m_strEventType;
            out.remark = info->m_strRemark;
        }
        return true;
    };
    dialog.DoModal();
}

bool DocumentStillLoading() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr) return false;
    CHqDataDocoment& document = app->GetDataDocument();
    // Both tests are needed: a load that has ended without setting the loaded flag no longer
    // counts as loading, so the view does not go on waiting for it.
    return document.m_bObjectsLoaded.load() == 0 &&
           document.GetMonitorLoadStatus().GetOutcome() == CMonitorLoadStatus::Outcome::kRunning;
}

void FetchDynamicOf(TreeData* node) {
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance())
        app->GetDataDocument().FetchNodeDynamicData(node);
}

void SetUpList(CLogListCtrl& list, CWnd* parent, UINT id, const unsigned* titles, const int* widths,
               const int* formats) {
    // The rectangle is empty because RecalcLayout gives the list its place later.
    list.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | 0x40D, CRect(0, 0, 0, 0), parent, id);
    for (int c = 0; c < 5; ++c) {
        list.InsertColumn(c, ViewText(titles[c]).c_str(), formats ? formats[c] : LVCFMT_CENTER,
                          widths[c]);
        list.EnableColumnSort(c);
    }
    // The toggle box in the header opens and closes the list: a click arrives as DSLN_TOGGLE in
    // OnNotify, and IsExpanded reads the state back.
    if (CDSHeaderCtrl* header = list.GetHeaderCtrl()) header->m_nFlags |= CDSHeaderCtrl::kToggleBox;
}

bool IsExpanded(CLogListCtrl& list) {
    CDSHeaderCtrl* header = list.GetHeaderCtrl();
    return header != nullptr && header->GetToggleState() != 0;
}

// The rows own their records as raw pointers in the item data. The flag must fit the list, because
// it chooses the type that is deleted. Each pointer is set to 0 right after its delete, so nothing
// can find a dead record while the rows are still there.
void FreeRows(CLogListCtrl& list, bool alerts) {
    const int count = list.GetItemCount();
    for (int row = 0; row < count; ++row) {
        const LPARAM data = list.GetItemData(row);
        if (data == 0) continue;
        if (alerts)
            delete reinterpret_cast<CAlertLogInfo*>(data);
        else
            delete reinterpret_cast<CEventInfo*>(data);
        list.SetItemData(row, 0);
    }
    list.DeleteAllItems();
}

// With an image key the cell is marked and holds the key; without one it shows the number as text.
// The sort value is the number in both cases, so the column does not sort by the names of images.
void PutImageCell(CLogListCtrl& list, int row, int column, const char* key, std::int64_t value) {
    if (key != nullptr && *key != '\0') {
        list.MarkCell(row, column, TRUE);
        list.SetCellString(row, column, key);
    } else {
        list.SetItemText(row, column, std::to_string(value).c_str());
    }
    list.SetCellSortValue(row, column, vorn::VariableData(static_cast<std::int64_t>(value)));
}

void SetStatus(const std::string& text) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    // The cast of a null pointer gives null, so a missing app, frame or frame type just means that
    // no status text is set.
    if (auto* frame = dynamic_cast<CHqMainFrame*>(app ? app->GetMainFrame() : nullptr))
        frame->SetStatusText(text.c_str());
}

}  // namespace

BEGIN_MESSAGE_MAP(CMonitorTotalView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_SETCURSOR()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
ON_MESSAGE(CMonitorTotalView::kShowMonitor, OnShowMonitorMessage)
ON_MESSAGE(CMonitorTotalView::kShowCurrent, OnShowMonitorMessage)
ON_MESSAGE(CMonitorTotalView::kDocumentLoaded, OnDocumentLoaded)
ON_MESSAGE(CMonitorTotalView::kAlertsRead, OnAlertsRead)
ON_MESSAGE(CMonitorTotalView::kEventsRead, OnEventsRead)
END_MESSAGE_MAP()

CMonitorTotalView::CMonitorTotalView() {
    // These defaults look up the app or data host when they are called and not here, so building
    // the view does not need an app instance.
    m_hooks.editMonitor = EditThroughTree;
    m_hooks.askYesNo = [](const std::string& text, const std::string& caption) {
        return ShowNoticeBox(text, caption, 4) == 6;
    };
    m_hooks.showDetail = ShowDetailDialog;
    m_hooks.scheduleLabel = [](CCommObj& object) {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        return GetScheduleLabel(object, app != nullptr ? app->GetServerAddress() : std::string());
    };
    m_hooks.fetchDynamic = FetchDynamicOf;
    m_hooks.refreshValues = [](CCommObj& object) {
        CDataHost& host = GetDataHost();
        CString text;
        FormatMonitorValues(host.GetPluginLabelCache(), host.GetLocalTreeFile(), object, text,
                            CString(host.GetServerAddress().c_str()), false);
    };
    m_hooks.documentLoading = DocumentStillLoading;
    m_hooks.readLog = [](const std::string& table, RecordRows& rows) {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        return app != nullptr && ReadTodaysLogRows(app->GetServerAddress(), table, rows);
    };
}

CMonitorTotalView::~CMonitorTotalView() {
    // The waiter thread uses members of this object, so it has to be joined before they go, also
    // when OnDestroy has not run.
    StopWorkers();
    if (m_hLinkFont != nullptr) ::DeleteObject(m_hLinkFont);
}

BOOL CMonitorTotalView::Create(CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, "", WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), parent, id);
}

std::string CMonitorTotalView::GetScheduleLabel(CCommObj& object, const std::string& server) {
    int plan = 0;
    // An object without a plan of its own uses plan 4, whose label is then read from
    // "task\Schedule_4". When the server name is empty or a later step fails, the result is an
    // empty string.
    if (!object.GetPlan(plan)) plan = 4;
    if (server.empty()) return std::string();
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQ_INI", server) != 1) return std::string();
    if (ReopenSubKey(lease.Key(), "task\\Schedule_" + std::to_string(plan), 8) != 1)
        return std::string();
    std::string label;
    return GetKeyPropertyText("label", lease.Key(), label) ? label : std::string();
}

// ---- Creation and end ----

int CMonitorTotalView::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    SetUpList(m_alertList, this, kAlertListId, kAlertColumns, kAlertWidths, nullptr);
    SetUpList(m_eventList, this, kEventListId, kEventColumns, kEventWidths, kEventFormats);
    m_vBar.Create(0x40000001, CRect(0, 0, kBarWidth, 0), this, kVScrollId);
    m_hBar.Create(0x40000000, CRect(0, 0, 0, kBarWidth), this, kHScrollId);
    return 0;
}

void CMonitorTotalView::OnDestroy() {
    // The workers stop before the rows and edits are taken down. The rows are freed here because
    // the child lists still exist while the parent handles WM_DESTROY, and the records can be
    // reached only through them.
    StopWorkers();
    FreeRows(m_alertList, true);
    FreeRows(m_eventList, false);
    m_cellEdits.clear();
    m_rowEdits.clear();
    // The registration is removed only if it is still this window's; otherwise the entry of
    // another view under the same code would be lost.
    if (GetViewWindow(kWindowCode) == m_hWnd) RegisterViewWindow(kWindowCode, nullptr);
    CWnd::OnDestroy();
}

void CMonitorTotalView::StopWorkers() {
    m_alertReader.Stop();
    m_eventReader.Stop();
    // Set before the join, or the join would last until the document has finished loading. The
    // waiter looks at the flag between waits of 100 ms, so this call can block for about that
    // long.
    m_bStopWaiter = true;
    if (m_waiter.joinable()) m_waiter.join();
    m_bWaiting = false;
}

bool CMonitorTotalView::IsReading(OverviewLogKind kind) const {
    return kind == OverviewLogKind::kAlerts ? m_alertReader.IsRunning() : m_eventReader.IsRunning();
}

// Polls until both readers have ended, and returns false when the time runs out first. It handles
// no window messages, so when it is called on the window's own thread, the lists are not yet
// filled on return.
bool CMonitorTotalView::WaitReaders(int milliseconds) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (m_alertReader.IsRunning() || m_eventReader.IsRunning()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::yield();
    }
    return true;
}

// ---- Showing a monitor ----

LRESULT CMonitorTotalView::OnShowMonitorMessage(WPARAM wParam, LPARAM lParam) {
    OnShowMonitor(wParam, lParam);
    return 0;
}

void CMonitorTotalView::OnShowMonitor(WPARAM wParam, LPARAM lParam) {
    // Set to 1, the flag keeps LoadInfoCells from fetching the dynamic data of a disabled monitor;
    // an enabled one is fetched either way. It is stored even when the view is hidden and the
    // handler ends on the next line.
    m_nDynamicData = wParam == 1 && lParam != 0 ? 1 : 0;
    if (!IsWindowVisible()) return;
    TreeData* node = lParam != 0 ? reinterpret_cast<TreeData*>(lParam) : AppCurrentNode();
    // With wParam 1 the monitor is loaded again even if it is already shown. Otherwise a node
    // equal to m_pMonitor is ignored, which keeps the open lists and the scroll position.
    if (wParam != 1 && (node == nullptr || node == m_pMonitor)) return;
    if (node != nullptr) ShowNode(node);
}

// The order matters: LoadInfoCells empties m_rows and sets m_bPassive, which LoadThresholdRows
// then uses. The lists are emptied and closed because their records belong to the previous
// monitor. RecalcLayout comes last, as it needs the final number of table rows and list rows.
void CMonitorTotalView::ShowNode(TreeData* node) {
    m_pMonitor = node;
    m_nOffsetY = 0;
    LoadInfoCells();
    LoadThresholdRows();
    ClearAlertList(true);
    ClearEventList(true);
    UpdateToolbar();
    RecalcLayout();
}

void CMonitorTotalView::LoadInfoCells() {
    if (m_pMonitor == nullptr) return;
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_cells.clear();
    m_rows.clear();
    // The edits belong to the old cells and rows; the next Draw makes new ones where they are
    // needed.
    m_cellEdits.clear();
    m_rowEdits.clear();
    CCommObj* object = ObjectOf(m_pMonitor);
    if (object == nullptr) return;
    // An enabled monitor is fetched on each load. A disabled one is fetched only while the flag is
    // 0: with m_nDisabled = 1 the first load fetches and sets the flag to 1, and the next load
    // skips the fetch until the flag is reset.
    if ((object->m_nDisabled == 0 && object->m_nTimedDisable == 0 &&
         object->m_nDeviceDisabled == 0) ||
        m_nDynamicData == 0) {
        if (m_hooks.fetchDynamic) m_hooks.fetchDynamic(m_pMonitor);
        m_nDynamicData = 1;
    }
    m_strPluginName.clear();
    object->GetPropValueText("zqpluginname", m_strPluginName);
    m_bPassive = IsPassivePlugin(m_strPluginName);
    const bool loading = m_hooks.documentLoading && m_hooks.documentLoading();
    OverviewCellSources sources;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    // The server's clock is used when there is an app, with the local time as the fallback.
    sources.serverTime = app ? app->GetServerTime() : vorn::TimeFace::GetNowTime();
    sources.documentLoading = loading;
    sources.intervalText = FormatIntervalText;
    sources.scheduleLabel = m_hooks.scheduleLabel;
    sources.alertSummary = [](TreeData* node) { return BuildAlertSummary(node); };
    sources.iconKey = [](TreeData* node) {
        return GetEntityIconKey(node, false, false, false).str();
    };
    sources.pluginLabel = [](CCommObj& o) {
        CDataHost& host = GetDataHost();
        return o.GetPluginLabel(host.GetPluginLabelCache(), host.GetLocalTreeFile()).str();
    };
    m_cells = BuildOverviewCells(*m_pMonitor, *object, m_bPassive, sources);
    // Cells built during loading are provisional; the waiter reports the end of the load, and
    // OnDocumentLoaded then builds them again.
    if (loading) StartDocumentWaiter();
}

void CMonitorTotalView::LoadThresholdRows() {
    if (m_pMonitor == nullptr) return;
    CCommObj* object = ObjectOf(m_pMonitor);
    if (object == nullptr) return;
    const bool loading = m_hooks.documentLoading && m_hooks.documentLoading();
    // Values are refreshed only once the document is loaded; until then the rows are built with
    // the loading flag set.
    if (!loading && m_hooks.refreshValues) m_hooks.refreshValues(*object);
    m_rows = BuildThresholdRows(*m_pMonitor, *object, m_bPassive, loading);
    // The old edits are dropped with the old rows, and DrawTable creates new ones to fit.
    m_rowEdits.clear();
}

void CMonitorTotalView::StartDocumentWaiter() {
    // One waiter at a time is enough, since its message makes the view reload whatever monitor is
    // then shown.
    if (m_bWaiting.load()) return;
    // A thread that has ended still counts as joinable, so it is joined before the member takes a
    // new one.
    if (m_waiter.joinable()) m_waiter.join();
    m_bStopWaiter = false;
    m_bWaiting = true;
    // Copied here so that the thread never reads m_hWnd, which the window's own thread changes
    // when the window is destroyed.
    const HWND window = m_hWnd;
    m_waiter = tarvex::Thread([this, window] {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        // Each turn waits at most 100 ms, so the stop flag is looked at again even if the load
        // takes much longer.
        while (!m_bStopWaiter.load() && app != nullptr &&
               app->GetDataDocument().GetMonitorLoadStatus().Wait(std::chrono::milliseconds(100)) ==
                   CMonitorLoadStatus::Outcome::kRunning) {
        }
        // Posted and not sent: the window's thread may be in StopWorkers joining this thread, and
        // a sent message would leave the two waiting for each other.
        if (!m_bStopWaiter.load()) ::PostMessage(window, kDocumentLoaded, 0, 0);
        m_bWaiting = false;
    });
}

LRESULT CMonitorTotalView::OnDocumentLoaded(WPARAM, LPARAM) {
    // Only the cells and rows are loaded again. The lists stay as they are, and the scroll offset
    // is kept as far as RecalcLayout allows.
    LoadInfoCells();
    LoadThresholdRows();
    RecalcLayout();
    return 0;
}

// ---- The two lists ----

int CMonitorTotalView::ListHeight(CLogListCtrl& list) const {
    const int rows = list.GetItemCount();
    return kListHeaderHeight + rows * list.GetRowHeight();
}

void CMonitorTotalView::ClearAlertList(bool collapse) { ClearList(m_alertList, true, collapse); }

void CMonitorTotalView::ClearEventList(bool collapse) { ClearList(m_eventList, false, collapse); }

void CMonitorTotalView::ClearList(CLogListCtrl& list, bool alerts, bool collapse) {
    FreeRows(list, alerts);
    // Without collapse only the rows go and the header keeps its state, which a refill needs and
    // which fits a list the user has just closed.
    if (!collapse || list.GetHeaderCtrl() == nullptr) return;
    list.GetHeaderCtrl()->SetToggleState(0);
    list.Invalidate();
    list.UpdateWindow();
}

BOOL CMonitorTotalView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr) return CWnd::OnNotify(wParam, lParam, result);
    // Only notifications of the two lists are handled here; the control id also tells which record
    // type their rows carry.
    const bool alerts = header->idFrom == kAlertListId;
    if (!alerts && header->idFrom != kEventListId) return CWnd::OnNotify(wParam, lParam, result);
    CLogListCtrl& list = alerts ? m_alertList : m_eventList;
    if (header->code == DSLN_TOGGLE) {
        if (result) *result = 0;
        ToggleList(alerts ? OverviewLogKind::kAlerts : OverviewLogKind::kEvents);
        return TRUE;
    }
    if (header->code == NM_DBLCLK) {
        const int row = list.GetSelectedIndex();
        // A row without a record, such as the "no records" line, opens no dialog. The first
        // argument is the kind that ShowDetailDialog uses to choose the cast.
        if (row >= 0 && list.GetItemData(row) != 0 && m_hooks.showDetail)
            m_hooks.showDetail(alerts ? 1 : 2, list, row, list.GetItemCount());
        if (result) *result = 0;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

void CMonitorTotalView::ToggleList(OverviewLogKind kind) {
    const bool alerts = kind == OverviewLogKind::kAlerts;
    CLogListCtrl& list = alerts ? m_alertList : m_eventList;
    // The header has already switched when this runs, so IsExpanded gives the new state: closed
    // means that the rows are freed, open means that the log is read.
    if (!IsExpanded(list)) {
        alerts ? ClearAlertList(false) : ClearEventList(false);
        RecalcLayout();
        RecalcLayout();
        return;
    }
    // A read that is still running is not started again. Its batch is used when it arrives,
    // provided the list is open and the monitor is still the same.
    if (IsReading(kind)) return;
    StartReader(kind);
}

void CMonitorTotalView::StartReader(OverviewLogKind kind) {
    if (m_pMonitor == nullptr) return;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CFrameWnd* frame = app ? app->GetMainFrame() : nullptr;
    // The progress callback keeps just the window handle, so it does not hold a pointer to the
    // frame object.
    const HWND frameWindow = frame ? frame->m_hWnd : nullptr;
    COverviewLogReader& reader = kind == OverviewLogKind::kAlerts ? m_alertReader : m_eventReader;
    reader.Start(
        TakeOverviewLogScope(m_pMonitor), m_hWnd,
        kind == OverviewLogKind::kAlerts ? kAlertsRead : kEventsRead, m_hooks.readLog,
        [frameWindow](int step, const std::string& text) { SendProgress(frameWindow, text, step); },
        ViewText(kReadingText));
}

LRESULT CMonitorTotalView::OnAlertsRead(WPARAM, LPARAM lParam) {
    // The message hands over ownership of the batch in lParam. Wrapping it at once frees it on
    // every path, also when FillAlertList rejects it.
    FillAlertList(std::unique_ptr<OverviewLogBatch>(reinterpret_cast<OverviewLogBatch*>(lParam)));
    return 0;
}

LRESULT CMonitorTotalView::OnEventsRead(WPARAM, LPARAM lParam) {
    FillEventList(std::unique_ptr<OverviewLogBatch>(reinterpret_cast<OverviewLogBatch*>(lParam)));
    return 0;
}

void CMonitorTotalView::FillAlertList(std::unique_ptr<OverviewLogBatch> batch) {
    // The user may have moved to another monitor or closed the list during the read; such a late
    // batch is dropped, so foreign records never appear under this monitor.
    if (!batch || m_pMonitor == nullptr || batch->monitorId != m_pMonitor->GetId().str() ||
        !IsExpanded(m_alertList))
        return;
    // Frees the rows of an earlier read but leaves the header open; closing it here would
    // contradict the test above.
    ClearAlertList(false);
    int row = 0;
    for (auto& info : batch->alerts) {
        m_alertList.InsertItem(row, info->m_strSendTime.c_str());
        m_alertList.SetItemText(row, 1, info->m_strAlertName.c_str());
        PutImageCell(
            m_alertList, row, 2,
            AlertStateIcon(static_cast<int>(std::clamp<std::int64_t>(info->m_nStateIndex, -1, 6))),
            info->m_nStateIndex);
        m_alertList.SetItemText(row, 3, info->m_strSendType.c_str());
        m_alertList.SetItemText(row, 4, JoinEscapedBreaks(info->m_strRemark).c_str());
        // From here the row owns the record and FreeRows deletes it. This comes after the other
        // cells, because info is null once it has been released.
        m_alertList.SetItemData(row, reinterpret_cast<LPARAM>(info.release()));
        ++row;
    }
    // This line gets no record, and the count in the status text stays 0.
    if (row == 0) m_alertList.InsertItem(0, ViewText(kNoRecordsText).c_str());
    SetStatus(FormatProgressText(ViewText(kAlertsReadText), row));
    RecalcLayout();
}

void CMonitorTotalView::FillEventList(std::unique_ptr<OverviewLogBatch> batch) {
    // The same conditions as in FillAlertList drop a batch that comes too late.
    if (!batch || m_pMonitor == nullptr || batch->monitorId != m_pMonitor->GetId().str() ||
        !IsExpanded(m_eventList))
        return;
    ClearEventList(false);
    int row = 0;
    for (auto& info : batch->events) {
        m_eventList.InsertItem(row, info->m_strEventTime.c_str());
        PutImageCell(m_eventList, row, 1, EventLevelIcon(info->m_nLevelIndex), info->m_nLevelIndex);
        m_eventList.SetItemText(row, 2, info->m_strMonitorDisplayName.c_str());
        m_eventList.SetItemText(row, 3, info->m_strEventType.c_str());
        m_eventList.SetItemText(row, 4, JoinLineBreaks(info->m_strRemark).c_str());
        // Ownership passes to the row here, so info must not be used below.
        m_eventList.SetItemData(row, reinterpret_cast<LPARAM>(info.release()));
        ++row;
    }
    if (row == 0) m_eventList.InsertItem(0, ViewText(kNoRecordsText).c_str());
    SetStatus(FormatProgressText(ViewText(kEventsReadText), row));
    RecalcLayout();
}

// ---- Layout ----

RECT CMonitorTotalView::CellRect(int position) const {
    CRect client;
    GetClientRect(&client);
    // Four cells share a row, with 2 pixels left free on either side. In a client 804 wide each
    // cell is 200 wide, and position 6 falls in column 2 of row 1: left is 2 + 2 * 200 = 402 and
    // top is one kCellHeight below the first row.
    const int width = (client.Width() - 4) / 4;
    const int left = 2 + (position % 4) * width;
    const int top = m_nOffsetY + 1 + (position / 4) * kCellHeight;
    return RECT{left, top, left + width, top + kCellHeight};
}

RECT CMonitorTotalView::TableRect() const {
    CRect client;
    GetClientRect(&client);
    // One line for the header and at least one for data: 3 rows give 4 lines, and an empty table
    // still takes 2, so the lists below it do not move up against the header.
    const int rows = std::max<int>(1, static_cast<int>(m_rows.size())) + 1;
    const int top = m_nOffsetY + kTableTop;
    return RECT{1, top, client.right - 1, top + kTableRowHeight * rows};
}

// The blocks are stacked, each starting kListGap below the one before: table, alerts, events. A
// change of height in one of them therefore moves all that follow. The width leaves room for the
// vertical bar when it is shown.
RECT CMonitorTotalView::AlertListRect() const {
    RECT r = TableRect();
    const int top = r.bottom + kListGap;
    auto& list = const_cast<CLogListCtrl&>(m_alertList);
    return RECT{r.left, top, r.right - (m_bVBar ? kBarWidth : 0), top + ListHeight(list)};
}

RECT CMonitorTotalView::EventListRect() const {
    RECT alerts = AlertListRect();
    const int top = alerts.bottom + kListGap;
    auto& list = const_cast<CLogListCtrl&>(m_eventList);
    return RECT{alerts.left, top, alerts.right, top + ListHeight(list)};
}

// EventListRect already contains the offset, so taking it off gives the same height at any scroll
// position.
int CMonitorTotalView::ContentHeight() const { return EventListRect().bottom - m_nOffsetY; }

int CMonitorTotalView::ClampOffset(int offset) const {
    CRect client;
    GetClientRect(&client);
    // Offsets run from 0 at the top down to a negative limit. With a client of 600 and content of
    // 1000 the limit is -400, so -450 becomes -400. If the content fits, the min keeps the limit
    // at 0 and the bounds of the clamp in order.
    const int lowest = std::min(0, client.Height() - ContentHeight());
    return std::clamp(offset, lowest, 0);
}

void CMonitorTotalView::RecalcLayout() {
    if (m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    // Decided first, because the list rectangles and the value edits take their width from
    // m_bVBar.
    m_bVBar = client.Height() < ContentHeight();
    if (!m_bVBar) m_nOffsetY = 0;
    m_nOffsetY = ClampOffset(m_nOffsetY);
    // Paints at once, so the edits, which Draw creates and moves, follow the new offset before the
    // lists are moved below.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    for (CLogListCtrl* list : {&m_alertList, &m_eventList}) {
        const int rowHeight = std::max(1, list->GetRowHeight());
        const RECT r = list == &m_alertList ? AlertListRect() : EventListRect();
        // The list window is as tall as all its rows, so the count comes from the view's height,
        // plus one row that may be cut off.
        list->m_nVisibleCount = client.Height() / rowHeight + 1;
        // Counts the rows scrolled out above the view and starts two earlier as a margin. With
        // rows of 20, an offset of -1000 and a list 600 below the content's top, this gives -30 +
        // 50 - 2 = 18, where 20 rows are really out of sight. A list that starts inside the view
        // gives 0.
        list->m_nFirstVisible =
            std::max(0, -((r.top - m_nOffsetY) / rowHeight) - m_nOffsetY / rowHeight - 2);
    }
    m_vBar.ShowWindow(m_bVBar ? SW_SHOW : SW_HIDE);
    m_vBar.MoveWindow(client.right - kBarWidth, 0, kBarWidth, client.Height());
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The bar counts upwards while the offset goes down, hence the changed sign for nPos. With a
    // client of 600, content of 1000 and an offset of -400 the range is 1000, the page 600 and the
    // position 400. The max keeps the range from falling below one page.
    info.nMax = std::max(ContentHeight(), static_cast<int>(client.Height()));
    info.nPage = static_cast<UINT>(client.Height());
    info.nPos = -m_nOffsetY;
    m_vBar.SetScrollInfo(info, TRUE);
    // The same structure is used again for the horizontal bar; size, mask and minimum stay as set
    // above.
    info.nMax = std::max(static_cast<int>(EventListRect().right - EventListRect().left),
                         static_cast<int>(client.Width()));
    info.nPage = static_cast<UINT>(client.Width());
    info.nPos = -m_nOffsetX;
    m_hBar.SetScrollInfo(info, FALSE);
    const RECT events = EventListRect();
    const RECT alerts = AlertListRect();
    m_eventList.MoveWindow(events.left, events.top, events.right - events.left,
                           events.bottom - events.top);
    m_alertList.MoveWindow(alerts.left, alerts.top, alerts.right - alerts.left,
                           alerts.bottom - alerts.top);
    m_eventList.Relayout();
    m_alertList.Relayout();
    m_eventList.Invalidate();
    m_alertList.Invalidate();
    Invalidate();
}

void CMonitorTotalView::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    RecalcLayout();
}

void CMonitorTotalView::ScrollTo(int offset) {
    // Callers may pass an offset beyond either end, as the page steps and the wheel do; it is
    // limited here.
    m_nOffsetY = ClampOffset(offset);
    RecalcLayout();
}

void CMonitorTotalView::OnVScroll(UINT code, UINT, CScrollBar*) {
    CRect client;
    GetClientRect(&client);
    switch (code) {
        case SB_LINEUP:
            // A larger offset moves the content down, so scrolling up adds and scrolling down
            // subtracts.
            ScrollTo(m_nOffsetY + kLineStep);
            break;
        case SB_LINEDOWN:
            ScrollTo(m_nOffsetY - kLineStep);
            break;
        case SB_PAGEUP:
            ScrollTo(m_nOffsetY + client.Height());
            break;
        case SB_PAGEDOWN:
            ScrollTo(m_nOffsetY - client.Height());
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            // The track position is counted from the top as a positive number, the offset as a
            // negative one.
            ScrollTo(-m_vBar.m_nTrackPos);
            break;
        default:
            break;
    }
    Default();
}

BOOL CMonitorTotalView::OnMouseWheel(UINT, short delta, CPoint) {
    // A wheel notch is 120, so a delta of 240 scrolls up by two rows of the event list and -120
    // scrolls down by one.
    ScrollTo(m_nOffsetY + (delta / 120) * m_eventList.GetRowHeight());
    return TRUE;
}

// ---- Drawing ----

BOOL CMonitorTotalView::OnEraseBkgnd(CDC*) { return TRUE; }

void CMonitorTotalView::OnPaint() {
    // Draw begins by filling the whole client area in the buffer, which is why OnEraseBkgnd has
    // nothing to do.
    m_buffer.PaintWindow(m_hWnd, [this](CDSBufferDC& buffer, int w, int h) { Draw(buffer, w, h); });
}

HFONT CMonitorTotalView::LinkFont() {
    // The underlined font for clickable texts is made on first use and kept; the destructor
    // deletes it.
    if (m_hLinkFont == nullptr)
        m_hLinkFont = ::CreateFont(12, 0, 0, 0, 600, FALSE, TRUE, FALSE, DEFAULT_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DRAFT_QUALITY,
                                   DEFAULT_PITCH, ViewText(kLinkFaceText).c_str());
    return m_hLinkFont;
}

void CMonitorTotalView::PlaceEdit(std::unique_ptr<CDSEdit>& edit, UINT id, DWORD style,
                                  const RECT& rect, const CString& text, std::uint32_t back) {
    if (!edit) {
        edit = std::make_unique<CDSEdit>();
        if (!edit->Create(text, style, rect, this, id)) {
            // An empty pointer after a failed creation makes the next paint try again.
            edit.reset();
            return;
        }
        edit->m_bFrame = 0;
        edit->ModifyStyle(WS_BORDER, 0);
    }
    edit->m_clrBackCustom = back;
    CRect now;
    edit->GetWindowRect(&now);
    // GetWindowRect gives screen coordinates, while rect is in client coordinates, so one has to
    // be converted before they can be compared.
    ScreenToClient(&now);
    // This runs on each paint, so position and text are set only when they differ. Setting them
    // regardless would cause needless repaints and, for the text, would lose what the user has
    // selected in the edit.
    if (now != CRect(rect)) edit->MoveWindow(&rect);
    CString shown;
    edit->GetWindowText(shown);
    if (shown != text) edit->SetWindowText(text);
}

void CMonitorTotalView::Draw(CDSBufferDC& buffer, int width, int height) {
    buffer.FillRect(RECT{0, 0, width, height}, kWhite);
    HFONT oldFont = buffer.SelectFont(frame_skin::Font("FONT_COMMOM"));
    buffer.m_clrText = frame_skin::Colour("COLOR_STATIC_TEXT", 0xFF202020);
    frame_skin::DrawImage(buffer, "TOTAL_BACK", RECT{1, m_nOffsetY, width - 1, m_nOffsetY + 143});
    DrawCells(buffer, width);
    DrawTable(buffer);
    HFONT captionFont = frame_skin::Font("FONT_SELECT");
    buffer.SelectFont(captionFont);
    // The view paints the captions itself, in the 24 pixels above each list, so kListGap must not
    // become smaller than that.
    for (int i = 0; i < 2; ++i) {
        const RECT list = i == 0 ? AlertListRect() : EventListRect();
        const std::string caption = ViewText(i == 0 ? kAlertCaption : kEventCaption);
        const RECT r{list.left, list.top - 24, list.right, list.top};
        buffer.DrawText(caption.c_str(), -1, &r, kCentred, FALSE);
    }
    buffer.SelectFont(oldFont);
}

void CMonitorTotalView::DrawCells(CDSBufferDC& buffer, int) {
    const std::uint32_t labelBack = frame_skin::Colour("COLOR_FRAME_BACK_A", 0xFFE4E8E4);
    // The vector only grows here; LoadInfoCells empties it when the cells are rebuilt. Index i of
    // the edits always belongs to cell i.
    if (m_cellEdits.size() < m_cells.size()) m_cellEdits.resize(m_cells.size());
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        RecordCell& cell = m_cells[i];
        cell.index = static_cast<int>(i);
        const RECT r = CellRect(static_cast<int>(i));
        const int middle = r.top + kCellHeight / 2;
        const RECT upper{r.left, r.top, r.right, middle};
        buffer.FillRect(upper, labelBack);
        buffer.SelectFont(cell.state ? LinkFont() : frame_skin::Font("FONT_SELECT"));
        buffer.DrawText(cell.label, -1, &upper, kCentred, FALSE);
        // Only the words are clickable, not the whole cell. With a cell from 200 to 400 and a text
        // 60 wide, the link runs from (200 + 400 - 60) / 2 = 270 to 330. HitTest reads this
        // rectangle, so a link can be hit only after it has been painted.
        if (cell.state) {
            const SIZE size = buffer.GetTextExtent(cell.label, cell.label.GetLength());
            const int left = (upper.left + upper.right - size.cx) / 2;
            const int top = (upper.top + upper.bottom - size.cy) / 2;
            cell.rect = RECT{left, top, left + size.cx, top + size.cy};
        }
        const RECT lower{r.left + 1, middle + 1, r.right - 1, r.bottom - 1};
        buffer.SelectFont(frame_skin::Font("FONT_COMMOM"));
        // The second cell shows an image whose key is in valueText. It gets no edit, and its place
        // in m_cellEdits stays empty.
        if (i == 1) {
            const SIZE image = frame_skin::ImageSize(cell.valueText);
            frame_skin::DrawImageAt(buffer, cell.valueText,
                                    (lower.left + lower.right - image.cx) / 2,
                                    (lower.top + lower.bottom - image.cy) / 2);
            continue;
        }
        const RECT place{lower.left + 1, lower.top + 1, lower.right - 1 - (m_bVBar ? kBarWidth : 0),
                         lower.bottom - 2};
        PlaceEdit(m_cellEdits[i], static_cast<UINT>(i), 0x50000881, place, cell.valueText, 0);
    }
}

void CMonitorTotalView::DrawTable(CDSBufferDC& buffer) {
    const RECT table = TableRect();
    frame_skin::DrawImage(buffer, "TOTAL_BACK", table);
    const RECT header{table.left, table.top, table.right, table.top + kTableRowHeight};
    buffer.FillRect(header, frame_skin::Colour("COLOR_FRAME_BACK_A", 0xFFE4E8E4));
    const int column = (table.right - table.left - 2) / 4;
    // Row 0 is the header line and data rows count from 1, so m_rows[k] is drawn at line k + 1.
    auto cellOf = [&](int row, int c) {
        const int left = table.left + 1 + c * column;
        const int top = table.top + row * kTableRowHeight;
        return RECT{left, top, left + column, top + kTableRowHeight};
    };
    // Emptied on each paint, because a passive monitor gets no header titles and must not keep the
    // links of the monitor shown before it; PtInRect never hits an empty rectangle.
    m_rcHeaderHot[0] = m_rcHeaderHot[1] = RECT{0, 0, 0, 0};
    if (!m_bPassive) {
        for (int c = 0; c < 4; ++c) {
            const RECT r = cellOf(0, c);
            const std::string title = ViewText(kTableTitles[c]);
            buffer.SelectFont(c < 2 ? frame_skin::Font("FONT_SELECT") : LinkFont());
            buffer.DrawText(title.c_str(), -1, &r, kCentred, FALSE);
            // The last two titles are links. Their text rectangles go into entries 0 and 1, and
            // HitTest answers page 2 for both.
            if (c >= 2) {
                const SIZE size =
                    buffer.GetTextExtent(title.c_str(), static_cast<int>(title.size()));
                const int left = (r.left + r.right - size.cx) / 2;
                const int top = (r.top + r.bottom - size.cy) / 2;
                m_rcHeaderHot[c - 2] = RECT{left, top, left + size.cx, top + size.cy};
            }
        }
    }
    buffer.SelectFont(frame_skin::Font("FONT_COMMOM"));
    if (m_rowEdits.size() < m_rows.size()) m_rowEdits.resize(m_rows.size());
    for (std::size_t k = 0; k < m_rows.size(); ++k) {
        const RecordColumn& row = m_rows[k];
        const int line = static_cast<int>(k) + 1;
        const RECT whole{table.left, table.top + line * kTableRowHeight, table.right,
                         table.top + (line + 1) * kTableRowHeight};
        // value2 takes precedence, so a row with both flags is red. The edit further down repeats
        // this choice for its own background and has to stay in line with it.
        if (row.value2)
            buffer.FillRect(whole, kRedRow);
        else if (row.value1)
            buffer.FillRect(whole, kYellowRow);
        RECT r = cellOf(line, 0);
        buffer.DrawText(row.label, -1, &r, kCentred, FALSE);
        r = cellOf(line, 1);
        const RECT place{r.left + 1, r.top + 6, r.right - 1, r.bottom - 1};
        PlaceEdit(m_rowEdits[k], static_cast<UINT>(line), 0x50000081, place, row.valueText,
                  row.value2   ? kRedEdit
                  : row.value1 ? kYellowEdit
                               : 0);
        r = cellOf(line, 2);
        buffer.DrawText(row.condition1, -1, &r, kCentred, FALSE);
        r = cellOf(line, 3);
        buffer.DrawText(row.condition2, -1, &r, kCentred, FALSE);
    }
}

// ---- Mouse ----

int CMonitorTotalView::HitTest(POINT point) const {
    // Answers with an edit page of 0 or more for a link, -2 for the alert list, -1 for the event
    // list and -3 for anything else. The lists are tested last, so they win over a link at the
    // same point.
    int result = -3;
    for (const RecordCell& cell : m_cells) {
        const int page = LinkPageOfCell(cell);
        // Cells that are no link give a negative page and are passed over, whatever their
        // rectangle holds.
        if (page >= 0 && ::PtInRect(&cell.rect, point)) {
            result = page;
            break;
        }
    }
    if (result == -3 &&
        (::PtInRect(&m_rcHeaderHot[0], point) || ::PtInRect(&m_rcHeaderHot[1], point)))
        result = 2;
    const RECT alerts = AlertListRect();
    const RECT events = EventListRect();
    if (::PtInRect(&alerts, point)) result = -2;
    if (::PtInRect(&events, point)) result = -1;
    return result;
}

void CMonitorTotalView::OnLButtonDown(UINT, CPoint) {
    SetFocus();
    Default();
}

BOOL CMonitorTotalView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
    POINT p;
    ::GetCursorPos(&p);
    // The message brings no position, so the cursor is read in screen coordinates and converted
    // for HitTest.
    ScreenToClient(&p);
    // The lists give -2 and -1, so the hand also appears for them and not just for links.
    if (HitTest(p) != -3) {
        ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
        return TRUE;
    }
    return CWnd::OnSetCursor(wnd, hitTest, message);
}

void CMonitorTotalView::OnLButtonUp(UINT, CPoint point) {
    const int hit = HitTest(point);
    // Only links have a value of 0 or more, so a release over a list or over empty space opens
    // nothing. A user without the right to operate the monitor gets the editor with viewOnly set
    // to 1.
    if (hit >= 0 && m_pMonitor != nullptr && GetViewWindow(kTreeCode) != nullptr &&
        m_hooks.editMonitor)
        m_hooks.editMonitor(m_pMonitor, MayOperate(m_pMonitor->GetId().str()) ? 0 : 1, hit);
    Default();
}

// ---- Commands ----

HWND CMonitorTotalView::Tree() const { return GetViewWindow(kTreeCode); }

BOOL CMonitorTotalView::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case kCmdEdit:
        case kCmdEditFrequency:
            // Both commands open the same page, 0; the advanced one opens page 2, the page that
            // the table's header links also lead to.
            EditCurrent(0);
            break;
        case kCmdEditAdvanced:
            EditCurrent(2);
            break;
        case kCmdEnable:
            Enable();
            break;
        case kCmdDisable:
            Disable();
            break;
        case kCmdDisableForATime:
            DisableForATime();
            break;
        case kCmdRefresh:
            Refresh(0);
            break;
        case kCmdRefreshForced:
            Refresh(1);
            break;
        case kCmdReload:
            Reload();
            break;
        default:
            break;
    }
    // The base class gets the command as well, also after it has been handled here.
    return CWnd::OnCommand(wParam, lParam);
}

void CMonitorTotalView::EditCurrent(int page) {
    if (m_pMonitor == nullptr || Tree() == nullptr || !m_hooks.editMonitor) return;
    m_hooks.editMonitor(m_pMonitor, MayOperate(m_pMonitor->GetId().str()) ? 0 : 1, page);
}

void CMonitorTotalView::Disable() {
    if (m_pMonitor == nullptr || Tree() == nullptr || !m_hooks.askYesNo) return;
    const std::string question =
        ViewText(kAskDisable) + " " + m_pMonitor->GetName().str() + " " + ViewText(kAskEnd);
    // Anything but a yes leaves the monitor and the toolbar as they were.
    if (!m_hooks.askYesNo(question, ViewText(kDisableCaption))) return;
    ::SendMessage(Tree(), kTreeDisable, 1, reinterpret_cast<LPARAM>(m_pMonitor));
    // SendMessage returns only after the tree's handler has run, so the toolbar is set from the
    // state after that.
    UpdateToolbar();
}

void CMonitorTotalView::Enable() {
    if (m_pMonitor == nullptr || Tree() == nullptr || !m_hooks.askYesNo) return;
    const std::string question =
        ViewText(kAskEnable) + " " + m_pMonitor->GetName().str() + " " + ViewText(kAskEnd);
    if (!m_hooks.askYesNo(question, ViewText(kEnableCaption))) return;
    CCommObj* object = ObjectOf(m_pMonitor);
    // While the object is marked as disabled through its device, neither the enabling nor the test
    // is sent to the tree.
    if (object == nullptr || object->m_nDeviceDisabled != 0) return;
    ::SendMessage(Tree(), kTreeDisable, 0, reinterpret_cast<LPARAM>(m_pMonitor));
    // On the heap because the tree takes the list over with the test message; it is deleted here
    // only when it is not sent.
    auto* list = new std::list<TreeData*>;
    // The flags are read again after the tree has dealt with the request. If the monitor is still
    // disabled, the list stays empty and no test is started.
    if (object->m_nDisabled == 0 && object->m_nDeviceDisabled == 0) list->push_back(m_pMonitor);
    if (list->empty()) {
        delete list;
        return;
    }
    ::SendMessage(Tree(), kTreeTest, 0, reinterpret_cast<LPARAM>(list));
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    ::SendMessage(Tree(), kTreeRefreshItem, 0,
                  reinterpret_cast<LPARAM>(app ? app->GetDataDocument().m_pCurrentNode : nullptr));
    UpdateToolbar();
}

void CMonitorTotalView::DisableForATime() {
    if (m_pMonitor == nullptr || Tree() == nullptr) return;
    TimedDisableRequest request;
    request.node = m_pMonitor;
    // Closing the dialog in any way other than OK leaves the tree's text and the toolbar
    // untouched.
    if (RunDialog(m_hWnd, request) != IDOK) return;
    ::PostMessage(Tree(), kTreeRenewText, 0, reinterpret_cast<LPARAM>(m_pMonitor));
    UpdateToolbar();
}

void CMonitorTotalView::Refresh(int force) {
    if (m_pMonitor == nullptr || Tree() == nullptr) return;
    CCommObj* object = ObjectOf(m_pMonitor);
    auto* list = new std::list<TreeData*>;
    // A disabled monitor, or one whose monitor way is 2, is left out; the list is then posted
    // empty.
    if (object != nullptr && object->GetMonitorWayFromTree(GetDataHost().GetLocalTreeFile()) != 2 &&
        object->m_nDisabled == 0 && object->m_nDeviceDisabled == 0)
        list->push_back(m_pMonitor);
    // After a successful post the list belongs to the tree. If the post fails nobody will receive
    // it, so it is deleted here.
    if (!::PostMessage(Tree(), kTreeTest, force, reinterpret_cast<LPARAM>(list))) delete list;
}

void CMonitorTotalView::Reload() {
    TreeData* previous = m_pMonitor;
    // With no monitor set, a hidden view will not take the next show message for the same node as
    // already done. The flag is set to 0 so that LoadInfoCells fetches the dynamic data even for a
    // disabled monitor.
    m_pMonitor = nullptr;
    m_nDynamicData = 0;
    if (IsWindowVisible()) {
        TreeData* node = previous != nullptr ? previous : AppCurrentNode();
        if (node != nullptr) ShowNode(node);
    }
    // Reset once more, because LoadInfoCells has set it to 1 during ShowNode and the next load is
    // to fetch again.
    m_nDynamicData = 0;
}

void CMonitorTotalView::UpdateToolbar() {
    TreeData* device = m_pMonitor ? m_pMonitor->m_pParent : nullptr;
    const int items[] = {kEnableItem, kDisableItem, kDisableForATimeItem};
    // The right is asked for on the parent device and not on the monitor. Without a parent or the
    // right, all three items are disabled and the method ends.
    if (device == nullptr || !MayOperate(device->GetId().str())) {
        EnableCommandBarItems(kBarKey, items, 3, 0);
        return;
    }
    CCommObj* object = ObjectOf(m_pMonitor);
    if (object == nullptr) return;
    // Shown items of a monitor the user may operate are usable, whatever an earlier monitor
    // without the right left.
    EnableCommandBarItems(kBarKey, items, 3, 1);
    const bool disabled =
        object->m_nDisabled != 0 || object->m_nTimedDisable != 0 || object->m_nDeviceDisabled != 0;
    // Any one of the three flags is enough: a monitor that is only disabled for a time also loses
    // both disable items. An enabled monitor loses the enable item instead.
    if (disabled) {
        const int hide[] = {kDisableItem, kDisableForATimeItem};
        CheckCommandBarItems(kBarKey, hide, 2, 0);
    } else {
        const int hide[] = {kEnableItem};
        CheckCommandBarItems(kBarKey, hide, 1, 0);
    }
}
