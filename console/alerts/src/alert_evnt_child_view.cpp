#include "console/alerts/alert_evnt_child_view.h"

#include <algorithm>
#include <set>

#include "console/alerts/alert_bar_menu.h"
#include "console/alerts/alert_event_cells.h"
#include "console/alerts/alert_event_records.h"
#include "console/alerts/alert_event_requests.h"
#include "console/alerts/confirm_alert_dialog.h"
#include "console/common/request_dialogs.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/core/user.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/frame_window_class.h"
#include "console/frame/hq_main_frame.h"
#include "console/frame/hq_navigation_history.h"
#include "console/frame/main_menu_pages.h"
#include "datalane/datalane.h"

namespace alerts {

namespace {

constexpr DWORD kEventListStyle = 0x40D;
constexpr int kEventTimePattern = 185;
constexpr int kEventDetailTitle = 34558;
constexpr int kEventDatabaseFailed = 33779;
constexpr int kEventDeleteQuestion = 33773;
constexpr int kEventDeleteCaption = 215;
constexpr int kEventMoveFailed = 33027;
constexpr int kEventOkCancel = 1;

struct EventColumn {
    int text;
    int width;
    int format;
};
constexpr EventColumn kEventColumns[CAlertEvntChildView::kColumnCount] = {
    {34919, 50, LVCFMT_LEFT},  {33275, 130, LVCFMT_LEFT}, {33402, 180, LVCFMT_CENTER},
    {34191, 100, LVCFMT_LEFT}, {33274, 100, LVCFMT_LEFT}, {34190, 80, LVCFMT_LEFT},
    {34435, 200, LVCFMT_LEFT}};

CHqDataDocoment* EventDocument() {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    return app ? &app->GetDataDocument() : nullptr;
}

// An owned database handle of "zqdb", closed with the object.
struct EventDatabase {
    explicit EventDatabase(const std::string& server) {
        opened = OpenDB(server, kAlertEventDatabase, "", "", handle, 1) == 1;
    }
    ~EventDatabase() { CloseDBHandle(handle); }
    EventDatabase(const EventDatabase&) = delete;
    EventDatabase& operator=(const EventDatabase&) = delete;
    void* handle = nullptr;
    bool opened = false;
};

// The queue "alertmq", opened whatever the answer (a push on a queue that did not open fails
// and is only not announced).
struct EventQueue {
    explicit EventQueue(const std::string& server) {
        OpenMQ(server, kAlertQueue, "", handle, 1, 4);
    }
    ~EventQueue() { CloseZQHandle(handle); }
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;
    void* handle = reinterpret_cast<void*>(-1);
};

}  // namespace

IMPLEMENT_DYNAMIC(CAlertEvntChildView, CWnd)

BEGIN_MESSAGE_MAP(CAlertEvntChildView, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_TIMER()
ON_MESSAGE(CAlertEvntChildView::kLoadMessage, OnLoad)
END_MESSAGE_MAP()

CAlertEvntChildView::CAlertEvntChildView()
    : m_server([] {
          CHqBaseApp* app = CHqBaseApp::GetInstance();
          return app ? app->GetServerAddress() : std::string();
      }),
      m_now([] {
          CHqBaseApp* app = CHqBaseApp::GetInstance();
          return app ? app->GetServerTime() : vorn::TimeFace::GetNowTime();
      }),
      m_userId([] {
          CHqBaseApp* app = CHqBaseApp::GetInstance();
          return app ? app->GetCurrentUser()->m_nId : -1;
      }),
      m_refreshSeconds([] {
          CHqBaseApp* app = CHqBaseApp::GetInstance();
          return app ? app->m_nRefreshInterval : 120;
      }),
      m_askRemark([this](std::string& remark) {
          CConfirmAlertDialog dialog(this);
          if (dialog.DoModal() != IDOK) return false;
          remark = dialog.m_strRemark;
          return true;
      }),
      m_notice([](const std::string& text, const std::string& caption, int type) {
          return static_cast<int>(ShowNoticeBox(text, caption, type));
      }),
      m_locate([](TreeData* node) {
          if (CHqDataDocoment* document = EventDocument()) document->m_pCurrentNode = node;
          SelectMainMenuPage(0, GetViewWindow(kViewCodeMainFrame));
          if (HWND tree = GetViewWindow(kViewCodeMonitorTree))
              ::SendMessage(tree, kMsgTreeSelectNode, reinterpret_cast<WPARAM>(node), 0);
      }) {}

CAlertEvntChildView::~CAlertEvntChildView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CAlertEvntChildView::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs) && PrepareFrameWindowClass(cs);
}

int CAlertEvntChildView::OnCreate(LPCREATESTRUCT) {
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | kEventListStyle, CRect(0, 0, 400, 600), this,
                       kListId))
        return -1;
    for (int c = 0; c < kColumnCount; ++c) {
        const EventColumn& column = kEventColumns[c];
        m_list.InsertColumn(c, GetDataHost().LoadText(column.text).c_str(), column.format,
                            column.width);
        m_list.EnableColumnSort(c);
    }
    m_splitter.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kSplitterId);
    if (!m_detail.CreateEx(0, nullptr, GetDataHost().LoadText(kEventDetailTitle).c_str(),
                           WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                           kDetailId))
        return -1;
    m_splitter.m_pFirst = &m_list;
    m_splitter.m_pSecond = &m_detail;
    return 0;
}

void CAlertEvntChildView::OnSize(UINT, int cx, int cy) {
    if (m_list.m_hWnd == nullptr) return;
    const int listHeight = std::max(0, cy * 7 / 10 - 4);
    m_list.MoveWindow(0, 0, cx, listHeight);
    m_splitter.MoveWindow(0, listHeight, cx, m_splitter.m_nThickness);
    const int detailTop = listHeight + m_splitter.m_nThickness;
    m_detail.MoveWindow(0, detailTop, cx, std::max(0, cy - detailTop));
}

LRESULT CAlertEvntChildView::OnLoad(WPARAM, LPARAM) {
    Reload();
    RestartTimer();
    UpdateCommandBar();
    return 0;
}

void CAlertEvntChildView::OnTimer(UINT_PTR id) {
    if (id != kRefreshTimer) {
        Default();
        return;
    }
    if (IsWindowVisible()) Reload();
}

void CAlertEvntChildView::RestartTimer() {
    if (m_bTimerRunning) KillTimer(kRefreshTimer);
    const int seconds = std::max(1, m_refreshSeconds());
    m_bTimerRunning = SetTimer(kRefreshTimer, static_cast<UINT>(seconds) * 1000u, nullptr) != 0;
}

void CAlertEvntChildView::StopTimer() {
    if (m_bTimerRunning && m_hWnd != nullptr) KillTimer(kRefreshTimer);
    m_bTimerRunning = false;
}

void CAlertEvntChildView::LoadCurrentEvents(const std::string& server) {
    EventDatabase db(server);
    if (!db.opened) return;
    void* set = nullptr;
    if (SelectAllRecord(db.handle, set, kAlertEventTable) != 1) return;
    void* cursor = nullptr;
    if (GetCursor(set, cursor) == 1) {
        const std::string pattern = GetDataHost().LoadText(kEventTimePattern);
        AlertEventFields fields;
        std::int64_t id = 0;
        vorn::TimeFace time;
        while (CursorNext(cursor, fields, id, time) == 1) {
            auto entry = std::make_unique<Entry>();
            entry->row = std::make_unique<AlertEventRow>();
            ReadAlertEventRecord(id, fields, *entry->row);
            entry->first = entry->row->m_strMonitorId;
            entry->second = entry->row->m_tmBegin.FormatPattern(pattern);
            m_entries.push_back(std::move(entry));
            fields.clear();
        }
        CloseCRHandle(cursor);
    }
    CloseRSHandle(set);
}

void CAlertEvntChildView::LoadUserNames() {
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQ_INI", m_server()) != 1) return;
    void*& key = lease.Key();
    if (ReopenSubKey(key, "USER", 8) != 1) return;
    std::list<std::string> names;
    if (SelectSubKeys(key, names) != 1) return;
    for (const std::string& name : names) {
        if (ReopenSubKey(key, "USER\\" + name, 8) != 1) continue;
        const int id = GetKeyPropertyInt("Id", -1, key);
        m_userNames[id] = GetKeyPropertyString("Name", std::string(), key);
    }
}

bool CAlertEvntChildView::FillRow(int index, const AlertEventRow& row) {
    return FillAlertEventCells(m_list, index, row, m_now(), m_userNames) == AlertEventFill::kFilled;
}

void CAlertEvntChildView::FillList() {
    if (m_userNames.empty()) LoadUserNames();
    for (const std::unique_ptr<Entry>& entry : m_entries) {
        const int index = m_list.InsertItem(m_list.GetItemCount(), "");
        if (index < 0) continue;
        if (FillRow(index, *entry->row))
            m_list.SetItemData(index, reinterpret_cast<LPARAM>(entry.get()));
        else
            m_list.DeleteItem(index);
    }
}

void CAlertEvntChildView::ClearRows() {
    if (m_detail.m_hWnd != nullptr) m_detail.SendMessage(HqAlertEvntDtlView::kShowRowMessage, 0, 0);
    if (m_list.m_hWnd != nullptr) m_list.DeleteAllItems();
    m_entries.clear();
}

void CAlertEvntChildView::Reload() {
    std::set<std::int64_t> selected;
    for (AlertEventRow* row : SelectedRows()) selected.insert(row->m_nRecordId);
    const int top = m_list.GetItemCount() > 0 ? m_list.GetTopIndex() : 0;
    ClearRows();
    LoadCurrentEvents(m_server());
    FillList();
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        const Entry* entry = EntryAt(i);
        if (entry && selected.count(entry->row->m_nRecordId))
            m_list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    }
    if (top > 0 && m_list.IsVertBarShown()) {
        CDSScrollBar& bar = m_list.VertBar();
        bar.SetScrollPos(top * m_list.GetRowHeight(), FALSE);
        m_list.SendMessage(WM_VSCROLL, SB_THUMBPOSITION, reinterpret_cast<LPARAM>(bar.m_hWnd));
    }
    m_list.Invalidate(FALSE);
    if (!selected.empty()) UpdateCommandBar();
}

CAlertEvntChildView::Entry* CAlertEvntChildView::EntryAt(int index) {
    return reinterpret_cast<Entry*>(m_list.GetItemData(index));
}

std::vector<int> CAlertEvntChildView::SelectedIndexes() {
    std::vector<int> indexes;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    while (position != nullptr) indexes.push_back(m_list.GetNextSelectedItem(position));
    return indexes;
}

std::vector<AlertEventRow*> CAlertEvntChildView::SelectedRows() {
    std::vector<AlertEventRow*> rows;
    if (m_list.m_hWnd == nullptr) return rows;
    for (int index : SelectedIndexes())
        if (Entry* entry = EntryAt(index)) rows.push_back(entry->row.get());
    return rows;
}

void CAlertEvntChildView::UpdateCommandBar() {
    const std::vector<AlertEventRow*> rows = SelectedRows();
    std::vector<int> hidden;
    if (rows.empty()) {
        hidden = {kConfirmItem, kLocateItem, kHistoryItem, kDeleteItem};
    } else if (rows.size() > 1) {
        // Several rows are confirmed in bulk while one of them is still open; locating and the
        // history need a single event.
        const bool anyOpen = std::any_of(rows.begin(), rows.end(),
                                         [](const AlertEventRow* r) { return !r->IsConfirmed(); });
        hidden = {kLocateItem, kHistoryItem};
        if (!anyOpen) hidden.push_back(kConfirmItem);
    } else {
        if (rows[0]->IsConfirmed()) hidden.push_back(kConfirmItem);
        m_detail.m_pUserNames = &m_userNames;
        m_detail.SendMessage(HqAlertEvntDtlView::kShowRowMessage, 0,
                             reinterpret_cast<LPARAM>(rows[0]));
    }
    CheckCommandBarItems(kBarKey, hidden.data(), static_cast<int>(hidden.size()), 0);
    EnableCommandBarItem(kBarKey, kHistoryItem, HasDialog<AlertEventHistoryRequest>() ? 1 : 0);
}

BOOL CAlertEvntChildView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->hwndFrom == m_list.m_hWnd) {
        switch (header->code) {
            case LVN_ITEMCHANGED:
            case NM_CLICK:
            case DSLN_LBUTTONUP:
                UpdateCommandBar();
                return TRUE;
            case NM_RCLICK:
                UpdateCommandBar();
                OnRightClick(reinterpret_cast<const NMLISTVIEW*>(lParam)->ptAction);
                return TRUE;
            case NM_DBLCLK:
                return TRUE;
            default:
                break;
        }
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

void CAlertEvntChildView::OnRightClick(POINT screen) { PopupBarMenu(this, kBarKey, screen); }

BOOL CAlertEvntChildView::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case kCmdConfirm:
            OnConfirm();
            return TRUE;
        case kCmdLocate:
            OnLocate();
            return TRUE;
        case kCmdHistory:
            OnHistory();
            return TRUE;
        case kCmdDelete:
            OnDelete();
            return TRUE;
        case kCmdRefresh:
            Reload();
            return TRUE;
        default:
            return CWnd::OnCommand(wParam, lParam);
    }
}

void CAlertEvntChildView::OnConfirm() {
    std::string remark;
    if (!m_askRemark(remark)) return;
    const std::string server = m_server();
    EventDatabase db(server);
    if (!db.opened) {
        m_notice(GetDataHost().LoadText(kEventDatabaseFailed), std::string(), 0);
        return;
    }
    EventQueue queue(server);
    const int user = m_userId();
    const std::string now =
        vorn::TimeFace::GetNowTime().FormatPattern(GetDataHost().LoadText(kEventTimePattern));
    std::vector<int> indexes = SelectedIndexes();
    for (auto at = indexes.rbegin(); at != indexes.rend(); ++at) {
        Entry* entry = EntryAt(*at);
        if (entry == nullptr) continue;
        AlertEventRow& row = *entry->row;
        row.m_nConfirmMan = user;
        row.m_strConfirmContent = remark;
        row.m_strConfirmTime = now;
        if (!WriteAlertEventRecord(row, db.handle)) continue;
        FillRow(*at, row);
        PushAlertEventConfirm(row, queue.handle);
    }
    m_list.Invalidate(FALSE);
    UpdateCommandBar();
}

void CAlertEvntChildView::OnDelete() {
    if (m_notice(GetDataHost().LoadText(kEventDeleteQuestion),
                 GetDataHost().LoadText(kEventDeleteCaption), kEventOkCancel) != IDOK)
        return;
    const std::string server = m_server();
    EventDatabase db(server);
    if (!db.opened) {
        m_notice(GetDataHost().LoadText(kEventDatabaseFailed), std::string(), 0);
        return;
    }
    EventQueue queue(server);
    const vorn::TimeFace closed = m_now();
    const int user = m_userId();
    std::vector<int> indexes = SelectedIndexes();
    for (auto at = indexes.rbegin(); at != indexes.rend(); ++at) {
        Entry* entry = EntryAt(*at);
        if (entry == nullptr) continue;
        if (MoveAlertEventToHistory(*entry->row, db.handle, closed, user))
            PushAlertEventDelete(*entry->row, queue.handle);
        else
            m_notice(GetDataHost().LoadText(kEventMoveFailed), std::string(), 0);
        // The list lets go of the row before its entry is freed; a row whose move failed comes
        // back with the next reload.
        if (m_detail.GetRow() == entry->row.get())
            m_detail.SendMessage(HqAlertEvntDtlView::kShowRowMessage, 0, 0);
        m_list.DeleteItem(*at);
        m_entries.erase(std::find_if(m_entries.begin(), m_entries.end(),
                                     [entry](const auto& e) { return e.get() == entry; }));
    }
    m_list.Invalidate(FALSE);
    UpdateCommandBar();
}

void CAlertEvntChildView::OnLocate() {
    const std::vector<AlertEventRow*> rows = SelectedRows();
    if (rows.empty()) return;
    CHqDataDocoment* document = EventDocument();
    TreeData* node = nullptr;
    if (document == nullptr || document->FindTreeData(rows[0]->m_strMonitorId, node) != 0 ||
        node == nullptr)
        return;
    m_locate(node);
}

void CAlertEvntChildView::OnHistory() {
    const std::vector<AlertEventRow*> rows = SelectedRows();
    if (rows.empty()) return;
    AlertEventHistoryRequest request;
    request.row = rows[0];
    request.userNames = &m_userNames;
    RunDialog(m_hWnd, request);
}

}  // namespace alerts
