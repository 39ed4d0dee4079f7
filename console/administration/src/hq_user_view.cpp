#include "console/administration/hq_user_view.h"

#include <algorithm>
#include <vector>

#include "console/controls/list_export.h"
#include "console/core/hq_base_app.h"
#include "console/core/user.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "foundation/values/variable_data.h"

namespace {

constexpr DWORD kUserRowsStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | 0x201;
struct UserColumn {
    int text;
    int width;
};
constexpr UserColumn kUserColumns[] = {{34186, 150}, {34033, 150}, {34481, 150}, {33390, 150},
                                       {33122, 200}, {34887, 150}, {33740, 150}, {33610, 150}};
constexpr int kUserDisabledText = 33421;
constexpr int kUserEnabledText = 34802;
constexpr int kUserLdapText = 33225;
constexpr int kUserNoLdapText = 34126;

std::string UserPageText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

void SetUserCell(CDSListCtrl& list, int row, int column, const std::string& text) {
    list.SetItemText(row, column, text.c_str());
    list.SetCellSortValue(row, column, vorn::VariableData(text.c_str()));
}

}  // namespace

void UpdateUserToolBar(bool canManage) {
    static constexpr int kEditAndDelete[] = {1, 2};
    static constexpr int kManaging[] = {0, 1, 2, 4, 6};
    if (canManage)
        EnableCommandBarItems(CHqUserView::kBarKey, kEditAndDelete, 2, 0);
    else
        EnableCommandBarItems(CHqUserView::kBarKey, kManaging, 5, 0);
}

std::string UserGroupNames(const CUser& user, const CUser* directoryOwner) {
    std::string names;
    for (const auto& [key, name] : user.m_userGroups) {
        const CUserGroup* group =
            directoryOwner != nullptr ? directoryOwner->m_groupTree.FindGroup(key) : nullptr;
        if (group == nullptr) continue;
        if (!names.empty()) names += ",";
        names += group->m_strName;
    }
    return names;
}

void FillUserRow(CDSListCtrl& list, int row, const CUser& user, const std::string& groups,
                 bool allColumns) {
    SetUserCell(list, row, 0, user.m_strName);
    SetUserCell(list, row, 1, user.m_strLoginName);
    list.SetItemText(row, 2,
                     UserPageText(user.m_bDisabled ? kUserDisabledText : kUserEnabledText).c_str());
    list.SetCellSortValue(row, 2, vorn::VariableData(user.m_bDisabled ? 1 : 0));
    SetUserCell(list, row, 3, user.m_strDescription);
    if (!allColumns) return;
    SetUserCell(list, row, 4, groups);
    SetUserCell(list, row, 5, user.m_strEmail);
    SetUserCell(list, row, 6, user.m_strSms);
    SetUserCell(list, row, 7, UserPageText(user.m_bLdap ? kUserLdapText : kUserNoLdapText));
}

IMPLEMENT_DYNAMIC(CHqUserView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CHqUserView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(CHqUserView::kServerChangeMessage, OnServerChange)
ON_MESSAGE(CHqUserView::kTreeAppliedMessage, OnTreeApplied)
END_MESSAGE_MAP()

CHqUserView::CHqUserView()
    : m_user([]() -> CUser* {
          CHqBaseApp* app = CHqBaseApp::PeekInstance();
          return app != nullptr ? app->GetCurrentUser() : nullptr;
      }),
      m_commands(*this, m_list, [this](int row, CUser& user) { FillRow(row, user); }) {
    m_commands.m_user = [this] { return m_user ? m_user() : nullptr; };
}

CHqUserView::~CHqUserView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CHqCenterChildView> CHqUserView::Make() { return std::make_unique<CHqUserView>(); }

int CHqUserView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kUserRowsStyle, CRect(0, 0, 400, 300), this, kListId)) return -1;
    int c = 0;
    for (const UserColumn& column : kUserColumns) {
        m_list.InsertColumn(c, UserPageText(column.text).c_str(), LVCFMT_LEFT, column.width);
        m_list.EnableColumnSort(c++);
    }
    return 0;
}

void CHqUserView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_list.MoveWindow(0, 30, client.Width(), std::max(0, client.Height() - 30));
}

void CHqUserView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}

bool CHqUserView::CanManage() {
    const CUser* user = m_user ? m_user() : nullptr;
    return user != nullptr && user->CanManageUsers();
}

void CHqUserView::FillRow(int row, CUser& user) {
    FillUserRow(m_list, row, user, UserGroupNames(user, m_user ? m_user() : nullptr), true);
}

void CHqUserView::FillRows() {
    m_list.DeleteAllItems();
    m_nSelected = -1;
    CUser* self = m_user ? m_user() : nullptr;
    if (self == nullptr || !self->CanManageUsers()) {
        UpdateUserToolBar(false);
        return;
    }
    for (auto& [id, user] : self->m_groupTree.m_users)
        if (user != nullptr) m_commands.AppendRow(*user);
    UpdateUserToolBar(true);
    m_list.Invalidate(FALSE);
}

void CHqUserView::RefreshList() {
    m_list.DeleteAllItems();
    m_nSelected = -1;
    CUser* self = m_user ? m_user() : nullptr;
    if (self != nullptr && self->CanManageUsers()) self->Load(true);
    FillRows();
}

LRESULT CHqUserView::OnServerChange(WPARAM, LPARAM) {
    RefreshList();
    if (IsWindowVisible()) m_list.UpdateWindow();
    return 0;
}

LRESULT CHqUserView::OnTreeApplied(WPARAM, LPARAM) {
    FillRows();
    return 0;
}

void CHqUserView::ExportToExcel() {
    if (m_list.GetItemCount() > 0)
        ExportListToExcel(UserPageText(kExcelTitle), m_list);
    else
        m_commands.m_notice(UserPageText(kNothingToExportText), std::string(), 0);
}

void CHqUserView::ExportToText() {
    const std::string title = UserPageText(kTextFileName);
    ExportToChosenTextFile(title, [this, &title](const std::string& path) {
        return ExportListToText(title, path, &m_list);
    });
}

void CHqUserView::ClickRow(int row, bool raiseEvent) {
    HWND self = m_hWnd;
    if (raiseEvent) {
        ToolBarData data;
        data.sourceCode = kSettingsTreeCode;
        data.barKey = kBarKey;
        FireViewEvent(&data, kViewEventToolBar, m_hWnd, kPageCode);
        if (!::IsWindow(self)) return;
    }
    m_nSelected = row >= 0 && row < m_list.GetItemCount() ? row : -1;
    const bool manage = CanManage();
    if (m_nSelected < 0) UpdateUserToolBar(manage);
    if (m_nSelected >= 0 && manage) {
        static constexpr int kEditAndDelete[] = {1, 2};
        EnableCommandBarItems(kBarKey, kEditAndDelete, 2, 1);
    }
}

BOOL CHqUserView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!IsWindowVisible()) return CHqCenterChildView::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
        case kCmdAdd:
            m_commands.AddUser();
            return TRUE;
        case kCmdEdit:
            m_commands.EditUser(RowUser(m_nSelected));
            return TRUE;
        case kCmdDelete:
            m_commands.DeleteSelected();
            m_nSelected = -1;
            UpdateUserToolBar(CanManage());
            return TRUE;
        case kCmdRefresh:
            RefreshList();
            return TRUE;
        case kCmdExcel:
            ExportToExcel();
            return TRUE;
        case kCmdText:
            ExportToText();
            return TRUE;
        default:
            return CHqCenterChildView::OnCommand(wParam, lParam);
    }
}

BOOL CHqUserView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr || header->idFrom != kListId)
        return CHqCenterChildView::OnNotify(wParam, lParam, result);
    const auto* item = reinterpret_cast<const NMLISTVIEW*>(lParam);
    switch (header->code) {
        case NM_CLICK:
            ClickRow(item->iItem, true);
            break;
        case NM_RCLICK: {
            HWND self = m_hWnd;
            ClickRow(item->iItem, false);
            if (!::IsWindow(self)) break;
            POINT at{};
            ::GetCursorPos(&at);
            CCustomMenu menu;
            if (menu.Create()) {
                menu.LoadMenu(kBarKey);
                menu.TrackPopupMenu(2, at.x, at.y, this);
            }
            break;
        }
        case NM_DBLCLK:
            if (RowUser(item->iItem) != nullptr) {
                m_nSelected = item->iItem;
                SendMessage(WM_COMMAND, MAKEWPARAM(kCmdEdit, 0), 0);
            }
            break;
        default:
            return CHqCenterChildView::OnNotify(wParam, lParam, result);
    }
    if (result != nullptr) *result = 0;
    return TRUE;
}
