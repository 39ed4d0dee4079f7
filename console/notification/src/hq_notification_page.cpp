#include "console/notification/hq_notification_page.h"

#include <memory>

#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/frame/custom_menu.h"
#include "console/notification/communicate.h"
#include "console/notification/notification_page_host.h"
#include "console/notification/notification_row_flows.h"
#include "console/notification/push_alert_queue_command.h"
#include "console/notification/sms_test_dlg.h"
#include "console/notification/user_address_book.h"

namespace {

constexpr UINT kCmdEdit = 257;
constexpr UINT kCmdTest = 259;
constexpr UINT kCmdDisable = 264;
constexpr UINT kCmdEnable = 267;
constexpr UINT kCmdDelete = 271;
constexpr UINT kCmdRefresh = 309;
constexpr DWORD kNotificationListStyle = 0x201;

template <class Record>
std::vector<void*> RecordPointers(const std::vector<std::unique_ptr<Record>>& list) {
    std::vector<void*> out;
    for (const auto& record : list) out.push_back(record.get());
    return out;
}

// A cell's image: the receivers' status shows image 0 for a disabled receiver and 1 for an
// enabled one, the command bar's disable and enable marks; -1 shows none.
void ShowNotificationCellImage(CDSListCtrl& list, int row, int column, int image) {
    static const char* const kStatusImageKeys[] = {"ICON_FOBIT", "ICON_ALLOW"};
    const bool shown = image >= 0 && image < 2;
    list.SetCellString(row, column, shown ? kStatusImageKeys[image] : "");
    list.MarkCell(row, column, shown ? TRUE : FALSE);
}

}  // namespace

BEGIN_MESSAGE_MAP(CHqNotificationPage, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(CHqNotificationPage::kFirstShowMessage, OnFirstShow)
ON_MESSAGE(CHqNotificationPage::kSettingsChangedMessage, OnSettingsChanged)
ON_MESSAGE(CHqNotificationPage::kBarCommandMessage, OnBarCommand)
END_MESSAGE_MAP()

CHqNotificationPage::CHqNotificationPage(const NotificationPageRow& row) : m_row(row) {}

CHqNotificationPage::~CHqNotificationPage() = default;

int CHqNotificationPage::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CHqCenterChildView::OnCreate(lpCreateStruct) == -1) return -1;
    NotificationPageHost& host = GetNotificationPageHost();
    m_strServer = host.ServerAddress();
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | kNotificationListStyle;
    if (m_row.list == NotificationList::kSmsReceivers) style |= WS_BORDER;
    if (!m_list.Create(style, CRect(0, 0, 0, 0), this, static_cast<UINT>(m_row.listId))) return -1;
    int column = 0;
    for (const NotificationColumn& c : m_row.columns) {
        std::string header = c.literal ? std::string(c.literal) : host.Text(c.headerText);
        if (c.headerText == kTextScheduleHeader) {
            const std::size_t first = header.find_first_not_of(' ');
            const std::size_t last = header.find_last_not_of(' ');
            header =
                first == std::string::npos ? std::string() : header.substr(first, last - first + 1);
        }
        m_list.InsertColumn(column, header.c_str(), LVCFMT_CENTER, c.width);
        m_list.EnableColumnSort(column);
        ++column;
    }
    return 0;
}

void CHqNotificationPage::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (!m_list.m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    if (m_row.receiver)
        m_list.MoveWindow(0, kTitleHeight, client.Width(), client.Height() - kTitleHeight);
    else
        m_list.MoveWindow(1, kTitleHeight, client.Width() - 2, client.Height() - kTitleHeight - 1);
}

void CHqNotificationPage::OnSize(UINT nType, int cx, int cy) {
    CHqCenterChildView::OnSize(nType, cx, cy);
    RecalcTitleLayout();
}

LRESULT CHqNotificationPage::OnFirstShow(WPARAM, LPARAM) {
    NotificationPageHost& host = GetNotificationPageHost();
    if (!host.CanOpenSettings()) {
        EnableItems(NotificationAllItems(m_row), false);
        return 0;
    }
    if (!m_bLoaded) {
        FillList();
        EnableItems(NotificationSelectionItems(m_row), false);
        m_bLoaded = true;
    }
    return 0;
}

LRESULT CHqNotificationPage::OnSettingsChanged(WPARAM, LPARAM) {
    NotificationPageHost& host = GetNotificationPageHost();
    CCommunicate* store = host.Store();
    if (store && store->CheckLoaded(host.WebPort())) Refresh();
    return 0;
}

void CHqNotificationPage::Refresh() {
    NotificationPageHost& host = GetNotificationPageHost();
    m_list.DeleteAllItems();
    m_bLoaded = false;
    // The rows change under the index: an edit after a refresh needs a new click.
    m_nCurrentRow = -1;
    if (!host.CanOpenSettings()) {
        EnableItems(NotificationAllItems(m_row), false);
        return;
    }
    CCommunicate* store = host.Store();
    if (store && store->CheckLoaded(host.WebPort()) && !RereadList(*store) && m_row.sms) {
        host.ShowNotice(kTextSmsListFailed, 0, 0);
        return;
    }
    FillList();
    EnableItems(NotificationSelectionItems(m_row), false);
    m_bLoaded = true;
}

bool CHqNotificationPage::RereadList(CCommunicate& store) {
    switch (m_row.list) {
        case NotificationList::kEmailSenders:
            return store.ReadEmailSend();
        case NotificationList::kEmailReceivers:
            return store.ReadEmailRec();
        case NotificationList::kSmsModems:
            return store.ReadSmsModems();
        case NotificationList::kSmsLibraries:
            return store.ReadSmsLibraries();
        case NotificationList::kSmsReceivers:
            break;
    }
    return store.ReadSmsReceivers();
}

std::vector<void*> CHqNotificationPage::Records(CCommunicate& store) const {
    switch (m_row.list) {
        case NotificationList::kEmailSenders:
            return RecordPointers(store.m_emailSenders);
        case NotificationList::kEmailReceivers:
            return RecordPointers(store.m_emailReceivers);
        case NotificationList::kSmsModems:
            return RecordPointers(store.m_smsModems);
        case NotificationList::kSmsLibraries:
            return RecordPointers(store.m_smsLibraries);
        case NotificationList::kSmsReceivers:
            break;
    }
    return RecordPointers(store.m_smsReceivers);
}

std::vector<NotificationCell> CHqNotificationPage::CellsOf(void* record, UserAddressBook* users) {
    NotificationPageHost& host = GetNotificationPageHost();
    switch (m_row.list) {
        case NotificationList::kEmailSenders:
            return SenderCells(*static_cast<CEmail*>(record));
        case NotificationList::kSmsModems:
            return ModemCells(*static_cast<CSms*>(record));
        case NotificationList::kSmsLibraries:
            return LibraryCells(*static_cast<CSms*>(record));
        case NotificationList::kEmailReceivers:
        case NotificationList::kSmsReceivers:
            break;
    }
    return ReceiverCells(*static_cast<CEmailAddr*>(record), *users,
                         [&host](int id) { return host.Text(id); });
}

void CHqNotificationPage::AppendRow(void* record, UserAddressBook* users) {
    const std::vector<NotificationCell> cells = CellsOf(record, users);
    const int row =
        m_list.InsertItem(m_list.GetItemCount(), cells.empty() ? "" : cells[0].text.c_str());
    if (row < 0) return;
    for (std::size_t column = 0; column < cells.size(); ++column) {
        const int c = static_cast<int>(column);
        m_list.SetItemText(row, c, cells[column].text.c_str());
        m_list.SetCellSortValue(row, c, cells[column].sort);
        ShowNotificationCellImage(m_list, row, c, cells[column].image);
    }
    m_list.SetItemData(row, reinterpret_cast<LPARAM>(record));
}

void CHqNotificationPage::RefreshRowCells(int row) {
    void* record = reinterpret_cast<void*>(m_list.GetItemData(row));
    if (!record) return;
    std::unique_ptr<UserAddressBook> users;
    if (m_row.receiver)
        users = std::make_unique<UserAddressBook>(
            UserAddressBook::TreeReader(m_strServer, m_row.sms ? "Sms" : "Email", nullptr));
    const std::vector<NotificationCell> cells = CellsOf(record, users.get());
    for (std::size_t column = 0; column < cells.size(); ++column) {
        m_list.SetItemText(row, static_cast<int>(column), cells[column].text.c_str());
        m_list.SetCellSortValue(row, static_cast<int>(column), cells[column].sort);
        ShowNotificationCellImage(m_list, row, static_cast<int>(column), cells[column].image);
    }
    m_list.Invalidate();
}

void* CHqNotificationPage::CurrentRecord() {
    if (m_nCurrentRow < 0 || m_nCurrentRow >= m_list.GetItemCount()) return nullptr;
    return reinterpret_cast<void*>(m_list.GetItemData(m_nCurrentRow));
}

void CHqNotificationPage::TellAlertService(int id, const char* command) {
    if (PushAlertQueueCommand(std::to_string(id), command, m_strServer) == 1) return;
    NotificationPageHost& host = GetNotificationPageHost();
    host.SetStatusText(host.Text(kTextCommandNotSent));
}

void CHqNotificationPage::FillList() {
    NotificationPageHost& host = GetNotificationPageHost();
    CCommunicate* store = host.Store();
    if (!store) return;
    if (!store->CheckLoaded(host.WebPort())) {
        store->Connect(m_strServer);
        // An SMS list the server did not give is said, not shown as an empty list; asking once
        // more tells an empty list from a failed read.
        if (m_row.sms && Records(*store).empty() && !RereadList(*store)) {
            host.ShowNotice(kTextSmsListFailed, 0, 0);
            return;
        }
    }
    const bool receivers = m_row.receiver;
    bool reachable = true;
    UserAddressBook users(receivers ? UserAddressBook::TreeReader(
                                          m_strServer, m_row.sms ? "Sms" : "Email", &reachable)
                                    : UserAddressBook::Reader());
    const std::vector<void*> records = Records(*store);
    if (receivers && !reachable && !records.empty()) host.ShowNotice(kTextNoUserKey, 0, 0);
    for (void* record : records) AppendRow(record, &users);
    m_list.Invalidate();
}

std::string CHqNotificationPage::IdOf(void* record) const {
    switch (m_row.list) {
        case NotificationList::kEmailSenders:
            return std::to_string(static_cast<CEmail*>(record)->m_nId);
        case NotificationList::kSmsModems:
        case NotificationList::kSmsLibraries:
            return std::to_string(static_cast<CSms*>(record)->m_nId);
        case NotificationList::kEmailReceivers:
        case NotificationList::kSmsReceivers:
            break;
    }
    return std::to_string(static_cast<CEmailAddr*>(record)->m_nId);
}

bool CHqNotificationPage::DeleteRecord(CCommunicate& store, void* record) {
    switch (m_row.list) {
        case NotificationList::kEmailSenders: {
            auto* sender = static_cast<CEmail*>(record);
            if (!sender->DeleteData(store.GetWebPort())) return false;
            auto& list = store.m_emailSenders;
            for (auto at = list.begin(); at != list.end(); ++at)
                if (at->get() == sender) {
                    list.erase(at);
                    break;
                }
            return true;
        }
        case NotificationList::kSmsModems:
        case NotificationList::kSmsLibraries: {
            auto* sms = static_cast<CSms*>(record);
            const int id = sms->m_nId;
            if (!store.RemoveSmsDevice(sms)) return false;
            TellAlertService(
                id, m_row.list == NotificationList::kSmsModems ? "SMSPortDel" : "SMSCustDel");
            return true;
        }
        case NotificationList::kEmailReceivers:
        case NotificationList::kSmsReceivers:
            break;
    }
    return store.RemoveReceiver(static_cast<CEmailAddr*>(record));
}

void CHqNotificationPage::DeleteSelected() {
    NotificationPageHost& host = GetNotificationPageHost();
    CCommunicate* store = host.Store();
    if (!store) return;
    if (host.ShowNotice(m_row.deleteText, m_row.deleteCaption, 1) != 1) {
        m_nCurrentRow = -1;
        NoSelectionUpdate();
        return;
    }
    std::vector<NotificationRowRef> rows;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        rows.push_back({(m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0,
                        reinterpret_cast<void*>(m_list.GetItemData(row))});
    NotificationRights rights;
    const bool sms = m_row.sms;
    rights.canManage = [&host, sms](const std::string& id) { return host.CanManage(sms, id); };
    rights.removeRights = [&host, sms](const std::string& id) { host.RemoveRights(sms, id); };
    const NotificationFlowOutcome outcome = DeleteSelectedRows(
        rows, [this](void* r) { return IdOf(r); }, rights,
        [this, store](void* r) { return DeleteRecord(*store, r); });
    for (int row : outcome.changedRows) m_list.DeleteItem(row);  // descending: indexes hold
    m_nCurrentRow = -1;
    NoSelectionUpdate();
    if (outcome.failed) host.ShowNotice(m_row.failureText, 0, 0);
    if (outcome.refused) host.ShowNotice(m_row.refusalText, 0, 0);
}

void CHqNotificationPage::SetSelectedDisabled(bool disable) {
    if (!m_row.receiver) return;
    NotificationPageHost& host = GetNotificationPageHost();
    CCommunicate* store = host.Store();
    if (!store) return;
    std::vector<NotificationRowRef> rows;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        rows.push_back({(m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0,
                        reinterpret_cast<void*>(m_list.GetItemData(row))});
    const auto isDisabled = [](void* r) { return static_cast<CEmailAddr*>(r)->m_bDisabled; };
    if (!SelectionNeedsToggle(rows, disable, isDisabled)) return;
    if (host.ShowNotice(disable ? m_row.disableText : m_row.enableText, 0, 1) != 1) return;
    NotificationRights rights;
    const bool sms = m_row.sms;
    rights.canManage = [&host, sms](const std::string& id) { return host.CanManage(sms, id); };
    const int port = store->GetWebPort();
    const NotificationFlowOutcome outcome = ::SetSelectedDisabled(
        rows, disable, [this](void* r) { return IdOf(r); }, rights,
        [port](void* r, bool value) {
            return SaveReceiverDisabled(*static_cast<CEmailAddr*>(r), value, port);
        });
    for (int row : outcome.changedRows) RefreshRowCells(row);
    if (outcome.failed) host.ShowNotice(m_row.failureText, 0, 0);
    if (outcome.refused) host.ShowNotice(m_row.refusalText, 0, 0);
    m_list.Invalidate();
}

void CHqNotificationPage::EnableItems(const std::vector<int>& positions, bool enable) {
    GetNotificationPageHost().EnableBarItems(m_row.barKey, positions, enable);
}

void CHqNotificationPage::NoSelectionUpdate() {
    if (GetNotificationPageHost().CanOpenSettings())
        EnableItems(NotificationSelectionItems(m_row), false);
    else
        EnableItems(NotificationAllItems(m_row), false);
}

void CHqNotificationPage::UpdateSelection(int row) {
    m_nCurrentRow = row;
    if (row == -1) {
        NoSelectionUpdate();
        return;
    }
    if (!GetNotificationPageHost().CanOpenSettings()) return;
    EnableItems(NotificationSelectionItems(m_row), true);
    if (!m_row.receiver) return;
    auto* receiver = reinterpret_cast<CEmailAddr*>(m_list.GetItemData(row));
    if (!receiver) return;
    EnableItems({receiver->m_bDisabled ? kDisableItemPosition : kEnableItemPosition}, false);
}

void CHqNotificationPage::PublishCommandBar() {
    ToolBarData data;
    data.sourceCode = kToolBarEventCode;
    data.barKey = m_row.barKey;
    FireViewEvent(&data, kViewEventToolBar, m_hWnd, kToolBarSourceCode);
}

void CHqNotificationPage::OnListClick(int row) {
    PublishCommandBar();
    UpdateSelection(row);
}

void CHqNotificationPage::OnCentreShown() {
    if (!m_hWnd || !::IsWindow(m_hWnd)) return;
    PublishCommandBar();
    SendMessage(kFirstShowMessage, 0, 0);
}

void CHqNotificationPage::OnListRightClick(int row, POINT screen) {
    UpdateSelection(row);
    CCustomMenu menu;
    if (!menu.Create()) return;
    menu.LoadMenu(m_row.barKey);
    menu.TrackPopupMenu(2, screen.x, screen.y, this);
}

BOOL CHqNotificationPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->hwndFrom == m_list.m_hWnd) {
        const auto* item = reinterpret_cast<const NMLISTVIEW*>(lParam);
        switch (header->code) {
            case NM_CLICK:
                OnListClick(item->iItem);
                return TRUE;
            case NM_RCLICK:
                OnListRightClick(item->iItem, item->ptAction);
                return TRUE;
            case NM_DBLCLK:
                if (item->iItem >= 0 && m_list.GetItemData(item->iItem) != 0)
                    SendMessage(WM_COMMAND, kCmdEdit, 0);
                return TRUE;
            default:
                break;
        }
    }
    return CHqCenterChildView::OnNotify(wParam, lParam, pResult);
}

void CHqNotificationPage::TestSmsDevice() {
    NotificationPageHost& host = GetNotificationPageHost();
    auto* device = static_cast<CSms*>(CurrentRecord());
    if (!m_strServer.empty() && device) {
        // The kind goes with the test, so a modem's test says it is one.
        CSmsTestDlg dialog(m_strServer, device->m_nId, device->m_strKind, host.ClientGuid(), {},
                           this);
        host.RunModal(dialog);
    }
    m_nCurrentRow = -1;
    NoSelectionUpdate();
}

LRESULT CHqNotificationPage::OnBarCommand(WPARAM wParam, LPARAM) {
    OnCommand(wParam, 0);
    return 0;
}

BOOL CHqNotificationPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case kCmdRefresh:
            Refresh();
            break;
        case kCmdDelete:
            DeleteSelected();
            break;
        case kCmdDisable:
            SetSelectedDisabled(true);
            break;
        case kCmdEnable:
            SetSelectedDisabled(false);
            break;
        case kCmdTest:
            if (m_row.list == NotificationList::kSmsModems ||
                m_row.list == NotificationList::kSmsLibraries)
                TestSmsDevice();
            break;
        default:
            break;
    }
    return CHqCenterChildView::OnCommand(wParam, lParam);
}
