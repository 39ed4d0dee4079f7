#include "console/administration/hq_user_group_view.h"

#include <algorithm>
#include <vector>

#include "console/administration/hq_user_view.h"
#include "console/administration/user_group_dlg.h"
#include "console/controls/list_export.h"
#include "console/core/hq_base_app.h"
#include "console/core/user.h"
#include "console/core/user_group.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "foundation/values/variable_data.h"
#include "skin/controls/ds_menu_item.h"

namespace {

constexpr DWORD kGroupRowsStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | 0x201;
struct GroupColumn {
    int text;
    int width;
};
constexpr GroupColumn kGroupColumns[] = {{33952, 150}, {33390, 150}, {34519, 300}};
constexpr GroupColumn kMemberColumns[] = {{33548, 150}, {34033, 150}, {34481, 150}, {33390, 150}};
constexpr int kMenuRoot = 1;
constexpr int kMenuCommand = 16;
constexpr int kMenuSeparator = 256;
constexpr int kMenuGreyed = 1;

std::string GroupPageText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

void SetGroupCell(CDSListCtrl& list, int row, int column, const std::string& text) {
    list.SetItemText(row, column, text.c_str());
    list.SetCellSortValue(row, column, vorn::VariableData(text.c_str()));
}

// One entry of a pop-up menu; the text also serves as its tip.
void AddMenuEntry(DSMenuItem* root, int command, int text, bool greyed, const char* icon) {
    const std::string shown = GroupPageText(text);
    AppendDSMenuSubItem(root, CreateDSMenuItem(command, kMenuCommand, greyed ? kMenuGreyed : 0,
                                               shown.c_str(), shown.c_str(), icon));
}

}  // namespace

IMPLEMENT_DYNAMIC(CHqUserGroupView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CHqUserGroupView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(CHqUserGroupView::kShowGroupMessage, OnShowGroup)
ON_MESSAGE(CHqUserGroupView::kServerChangeMessage, OnServerChange)
END_MESSAGE_MAP()

CHqUserGroupView::CHqUserGroupView()
    : m_user([]() -> CUser* {
          CHqBaseApp* app = CHqBaseApp::PeekInstance();
          return app != nullptr ? app->GetCurrentUser() : nullptr;
      }),
      m_runGroupDialog([](CUserGroupDlg& dialog) { return dialog.DoModal(); }),
      m_saveGroup([](CUserGroup& group) { return group.Save(); }),
      m_deleteGroup([](CUserGroup& group) { return group.Delete(); }),
      m_commands(*this, m_members, [this](int row, CUser& user) {
          FillUserRow(m_members, row, user, std::string(), false);
      }) {
    m_commands.m_user = [this] { return m_user ? m_user() : nullptr; };
}

CHqUserGroupView::~CHqUserGroupView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CHqCenterChildView> CHqUserGroupView::Make() {
    return std::make_unique<CHqUserGroupView>();
}

int CHqUserGroupView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_groups.Create(kGroupRowsStyle, CRect(0, 0, 400, 200), this, kGroupListId) ||
        !m_members.Create(kGroupRowsStyle, CRect(0, 200, 400, 400), this, kMemberListId))
        return -1;
    int c = 0;
    for (const GroupColumn& column : kGroupColumns) {
        m_groups.InsertColumn(c, GroupPageText(column.text).c_str(), LVCFMT_LEFT, column.width);
        m_groups.EnableColumnSort(c++);
    }
    c = 0;
    for (const GroupColumn& column : kMemberColumns) {
        m_members.InsertColumn(c, GroupPageText(column.text).c_str(), LVCFMT_LEFT, column.width);
        m_members.EnableColumnSort(c++);
    }
    return 0;
}

void CHqUserGroupView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_groups.m_hWnd == nullptr || m_members.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    const int half = client.Height() / 2;
    m_groups.MoveWindow(1, 30, std::max(0, client.Width() - 2), std::max(0, half - 31));
    m_members.MoveWindow(1, half, std::max(0, client.Width() - 2), std::max(0, half - 1));
}

void CHqUserGroupView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}

bool CHqUserGroupView::CanManage() {
    const CUser* user = m_user ? m_user() : nullptr;
    return user != nullptr && user->CanManageUsers();
}

CUserGroup* CHqUserGroupView::RowGroup(int row) {
    if (row < 0 || row >= m_groups.GetItemCount()) return nullptr;
    return reinterpret_cast<CUserGroup*>(m_groups.GetItemData(row));
}

void CHqUserGroupView::FillGroupRow(int row, CUserGroup& group) {
    const CUser* self = m_user ? m_user() : nullptr;
    std::string members;
    for (const auto& [id, name] : group.m_members) {
        const CUser* user = self != nullptr ? self->m_groupTree.FindUser(id) : nullptr;
        if (user == nullptr) continue;
        if (!members.empty()) members += ",";
        members += user->m_strName;
    }
    SetGroupCell(m_groups, row, 0, group.m_strName);
    SetGroupCell(m_groups, row, 1, group.m_strDescription);
    SetGroupCell(m_groups, row, 2, members);
}

void CHqUserGroupView::AppendGroupRow(CUserGroup& group) {
    const int row = m_groups.InsertItem(m_groups.GetItemCount(), group.m_strName.c_str());
    if (row < 0) return;
    m_groups.SetItemData(row, reinterpret_cast<LPARAM>(&group));
    FillGroupRow(row, group);
}

void CHqUserGroupView::ShowGroup() {
    m_groups.DeleteAllItems();
    m_members.DeleteAllItems();
    m_nGroupRow = m_nMemberRow = -1;
    CUser* self = m_user ? m_user() : nullptr;
    if (m_pShown == nullptr || self == nullptr) return;
    for (CUserGroup* child : m_pShown->m_children)
        if (child != nullptr) AppendGroupRow(*child);
    m_groups.Invalidate(FALSE);
    for (const auto& [id, name] : m_pShown->m_members)
        if (CUser* user = self->m_groupTree.FindUser(id)) m_commands.AppendRow(*user);
    m_members.Invalidate(FALSE);
}

void CHqUserGroupView::Reload() {
    if (m_pShown == nullptr) return;
    if (CUser* self = m_user ? m_user() : nullptr) self->Load(true);
    ShowGroup();
}

LRESULT CHqUserGroupView::OnShowGroup(WPARAM, LPARAM lParam) {
    if (CanManage()) {
        if (auto* group = reinterpret_cast<CUserGroup*>(lParam)) m_pShown = group;
        if (m_pShown != nullptr) ShowGroup();
    }
    m_groups.Invalidate(FALSE);
    m_members.Invalidate(FALSE);
    Invalidate(FALSE);
    return 0;
}

LRESULT CHqUserGroupView::OnServerChange(WPARAM, LPARAM) {
    HWND self = m_hWnd;
    Reload();
    if (!::IsWindow(self)) return 0;
    if (HWND tree = GetViewWindow(kSettingsTreeCode))
        ::SendMessage(tree, kRebuildTreeMessage, 0, 0);
    return 0;
}

void CHqUserGroupView::AddGroup() {
    CUser* self = m_user ? m_user() : nullptr;
    if (m_pShown == nullptr || self == nullptr) return;
    CUserGroupDlg dialog(this);
    dialog.m_strTitle = GroupPageText(kAddGroupTitle);
    dialog.m_pParentGroup = m_pShown;
    if (m_runGroupDialog(dialog) != IDOK || dialog.m_created == nullptr) return;
    std::unique_ptr<CUserGroup> group = std::move(dialog.m_created);
    group->m_strParentKey = m_pShown->m_strKey;
    if (group->m_strServerAddress.empty()) group->m_strServerAddress = self->m_strServerAddress;
    if (!m_saveGroup(*group)) {
        m_commands.m_notice(GroupPageText(kAddFailedText), std::string(), 0);
        return;
    }
    // Saved: the directory owns it from here; the settings tree finds it there and shows it.
    CUserGroup& kept = *group;
    CUserGroupTree& directory = self->m_groupTree;
    AdoptGroup(directory.m_groups, std::move(group), directory.m_unlinked);
    HWND tree = GetViewWindow(kSettingsTreeCode);
    if (tree != nullptr) {
        ::PostMessage(tree, kGroupMembersMessage, 0, reinterpret_cast<LPARAM>(&kept));
        ::SendMessage(tree, kGroupAddedMessage, 0, reinterpret_cast<LPARAM>(&kept));
    }
    if (std::find(m_pShown->m_children.begin(), m_pShown->m_children.end(), &kept) ==
        m_pShown->m_children.end())
        m_pShown->m_children.push_back(&kept);
    if (tree == nullptr) {
        // Nobody shows the new group for the page: it does so itself.
        m_pShown = &kept;
        ShowGroup();
    }
    m_groups.Invalidate(FALSE);
}

void CHqUserGroupView::EditGroup(CUserGroup* group) {
    if (group == nullptr) return;
    if (group->m_strKey == CRightPageDlg::kAdministrators) {
        m_commands.m_notice(GroupPageText(kAdministratorsText), std::string(), 0);
        return;
    }
    CUserGroupDlg dialog(this);
    dialog.m_strTitle = GroupPageText(kEditGroupTitle);
    dialog.m_pParentGroup = m_pShown;
    dialog.m_pGroup = group;
    if (m_runGroupDialog(dialog) != IDOK) return;
    if (!m_saveGroup(*group)) {
        m_commands.m_notice(GroupPageText(kEditFailedText), std::string(), 0);
        return;
    }
    if (const int row = m_groups.FindItemByData(reinterpret_cast<LPARAM>(group)); row >= 0)
        FillGroupRow(row, *group);
    if (HWND tree = GetViewWindow(kSettingsTreeCode)) {
        ::PostMessage(tree, kGroupMembersMessage, 0, reinterpret_cast<LPARAM>(group));
        if (dialog.m_bNameChanged)
            ::PostMessage(tree, kGroupEditedMessage, 0, reinterpret_cast<LPARAM>(group));
    }
    m_groups.Invalidate(FALSE);
}

void CHqUserGroupView::DeleteSelectedGroups() {
    CUser* self = m_user ? m_user() : nullptr;
    if (self == nullptr) return;
    if (m_commands.m_notice(GroupPageText(kDeleteQuestion), GroupPageText(kDeleteCaption), 1) != 1)
        return;
    for (int row = m_groups.GetItemCount() - 1; row >= 0; --row) {
        if ((m_groups.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) == 0) continue;
        CUserGroup* group = RowGroup(row);
        if (group == nullptr) continue;
        if (group->m_strKey == CRightPageDlg::kAdministrators) {
            m_commands.m_notice(GroupPageText(kAdministratorsText), std::string(), 0);
            continue;
        }
        // Memory and the settings tree follow the server only once it has let the group go.
        if (!m_deleteGroup(*group)) {
            m_commands.m_notice(GroupPageText(kDeleteFailedText), std::string(), 0);
            continue;
        }
        m_groups.DeleteItem(row);
        if (m_pShown != nullptr) std::erase(m_pShown->m_children, group);
        CUserGroupTree& directory = self->m_groupTree;
        UnlinkGroup(directory.m_groups, group, directory.m_unlinked);
        if (HWND tree = GetViewWindow(kSettingsTreeCode))
            ::PostMessage(tree, kGroupRemovedMessage, 0, reinterpret_cast<LPARAM>(group));
    }
    m_nGroupRow = -1;
    UpdateUserToolBar(CanManage());
    m_groups.Invalidate(FALSE);
}

void CHqUserGroupView::ClickGroupRow(int row, bool raiseEvent) {
    HWND self = m_hWnd;
    if (raiseEvent) {
        ToolBarData data;
        data.sourceCode = kSettingsTreeCode;
        data.barKey = kGroupBarKey;
        FireViewEvent(&data, kViewEventToolBar, m_hWnd, kPageCode);
        if (!::IsWindow(self)) return;
    }
    m_nGroupRow = row >= 0 && row < m_groups.GetItemCount() ? row : -1;
    if (m_nGroupRow < 0) UpdateUserToolBar(CanManage());
}

void CHqUserGroupView::ClickMemberRow(int row, bool raiseEvent) {
    HWND self = m_hWnd;
    if (raiseEvent) {
        ToolBarData data;
        data.sourceCode = kSettingsTreeCode;
        data.barKey = kGroupBarKey;
        FireViewEvent(&data, kViewEventToolBar, m_hWnd, kPageCode);
        if (!::IsWindow(self)) return;
    }
    m_nMemberRow = row >= 0 && row < m_members.GetItemCount() ? row : -1;
    const bool manage = CanManage();
    if (m_nMemberRow < 0) UpdateUserToolBar(manage);
    if (raiseEvent && m_nMemberRow >= 0 && manage) {
        static constexpr int kEditAndDelete[] = {1, 2};
        EnableCommandBarItems(kUserBarKey, kEditAndDelete, 2, 1);
    }
}

DSMenuItem* CHqUserGroupView::BuildMenu(bool groups) {
    DSMenuItem* root = CreateDSMenuItem(0, kMenuRoot, 0, nullptr, nullptr, nullptr);
    if (root == nullptr) return nullptr;
    const bool chosen = (groups ? m_nGroupRow : m_nMemberRow) >= 0 && CanManage();
    AddMenuEntry(root, groups ? kCmdAddGroup : kCmdAddUser, groups ? 61282 : 61279, false,
                 "ICON_ADD");
    AddMenuEntry(root, groups ? kCmdEditGroup : kCmdEditUser,
                 chosen ? 33158 : (groups ? 61283 : 61280), !chosen, "ICON_EDIT");
    AddMenuEntry(root, groups ? kCmdDeleteGroups : kCmdDeleteUsers,
                 chosen ? 33520 : (groups ? 61284 : 61281), !chosen, "ICON_DELETE");
    AppendDSMenuSubItem(root, CreateDSMenuItem(0, kMenuSeparator, 0, nullptr, nullptr, nullptr));
    AddMenuEntry(root, kCmdRefresh, 33401, false, "ICON_REFRESH");
    AppendDSMenuSubItem(root, CreateDSMenuItem(0, kMenuSeparator, 0, nullptr, nullptr, nullptr));
    AddMenuEntry(root, kCmdExcel, 34767, false, "ICON_EXPORT");
    AddMenuEntry(root, kCmdText, 34712, false, "ICON_EXPORT");
    return root;
}

void CHqUserGroupView::ShowMenu(bool groups) {
    DSMenuItem* items = BuildMenu(groups);
    if (items == nullptr) return;
    CCustomMenu menu;
    if (!menu.Create()) {
        FreeDSMenuItem(items);
        return;
    }
    POINT at{};
    ::GetCursorPos(&at);
    menu.SetMenuItem(items, true);
    menu.TrackPopupMenu(2, at.x, at.y, this);
}

BOOL CHqUserGroupView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (!IsWindowVisible()) return CHqCenterChildView::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
        case kCmdRefresh:
            Reload();
            return TRUE;
        case kCmdExcel:
            if (m_groups.GetItemCount() > 0 || m_members.GetItemCount() > 0)
                ExportTwoListsToExcel(GroupPageText(kExcelTitle), m_groups, m_members);
            else
                m_commands.m_notice(GroupPageText(kNothingToExportText), std::string(), 0);
            return TRUE;
        case kCmdText: {
            const std::string title = GroupPageText(kTextFileName);
            ExportToChosenTextFile(title, [this, &title](const std::string& path) {
                return ExportListToText(title, path, &m_groups);
            });
            return TRUE;
        }
        case kCmdAddUser:
            if (m_pShown != nullptr) m_commands.AddUser(m_pShown->m_strKey, m_pShown->m_strName);
            return TRUE;
        case kCmdEditUser:
            m_commands.EditUser(m_commands.RowUser(m_nMemberRow));
            return TRUE;
        case kCmdDeleteUsers:
            m_commands.DeleteSelected();
            m_nMemberRow = -1;
            UpdateUserToolBar(CanManage());
            return TRUE;
        case kCmdAddGroup:
            AddGroup();
            return TRUE;
        case kCmdEditGroup:
            EditGroup(RowGroup(m_nGroupRow));
            return TRUE;
        case kCmdDeleteGroups:
            DeleteSelectedGroups();
            return TRUE;
        default:
            return CHqCenterChildView::OnCommand(wParam, lParam);
    }
}

BOOL CHqUserGroupView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr || (header->idFrom != kGroupListId && header->idFrom != kMemberListId))
        return CHqCenterChildView::OnNotify(wParam, lParam, result);
    const bool groups = header->idFrom == kGroupListId;
    const auto* item = reinterpret_cast<const NMLISTVIEW*>(lParam);
    HWND self = m_hWnd;
    switch (header->code) {
        case NM_CLICK:
            groups ? ClickGroupRow(item->iItem, true) : ClickMemberRow(item->iItem, true);
            break;
        case NM_RCLICK:
            groups ? ClickGroupRow(item->iItem, false) : ClickMemberRow(item->iItem, false);
            if (::IsWindow(self)) ShowMenu(groups);
            break;
        case NM_DBLCLK:
            if (groups && RowGroup(item->iItem) != nullptr) {
                m_nGroupRow = item->iItem;
                SendMessage(WM_COMMAND, MAKEWPARAM(kCmdEditGroup, 0), 0);
            } else if (!groups && m_commands.RowUser(item->iItem) != nullptr) {
                m_nMemberRow = item->iItem;
                SendMessage(WM_COMMAND, MAKEWPARAM(kCmdEditUser, 0), 0);
            }
            break;
        default:
            return CHqCenterChildView::OnNotify(wParam, lParam, result);
    }
    if (result != nullptr) *result = 0;
    return TRUE;
}
