// The settings pane: creation, tabs, the two trees, what a click and a right click open, and the
// commands that go on to the settings pages.
#include "console/navigation/hq_set_tree_view.h"

#include <utility>

#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/user.h"
#include "console/core/view_event_bus.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "platform/window.h"

BEGIN_MESSAGE_MAP(CHqSetTreeView, CHqLeftChildView)
ON_WM_CREATE()
ON_MESSAGE(CHqSetTreeView::kRebuildUsersMessage, OnRebuildUsers)
ON_MESSAGE(CHqSetTreeView::kGroupMembersMessage, OnGroupMembers)
ON_MESSAGE(CHqSetTreeView::kUserGroupsMessage, OnUserGroups)
ON_MESSAGE(CHqSetTreeView::kUserNameMessage, OnUserName)
ON_MESSAGE(CHqSetTreeView::kGroupEditedMessage, OnGroupEdited)
ON_MESSAGE(CHqSetTreeView::kGroupAddedMessage, OnGroupAdded)
ON_MESSAGE(CHqSetTreeView::kGroupRemovedMessage, OnGroupRemoved)
ON_NOTIFY(DSTN_SELCHANGED, CHqSetTreeView::kTreeId, OnTreeSelect)
ON_NOTIFY(DSTN_RCLICK, CHqSetTreeView::kTreeId, OnTreeRClick)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kSetTreeStyle = WS_CHILD | WS_CLIPCHILDREN | WS_TABSTOP | 0x103;
constexpr const char* kUserIcon = "USERRIGHT_ROOT";

struct SetTreeTab {
    unsigned title;
    const char* icon;
};

constexpr SetTreeTab kSetTreeTabs[CHqSetTreeView::kTabCount] = {
    {33195, "PrivilegeIcon"},  {34597, "EmailSettingIcon"},
    {33434, "SMSSettingIcon"}, {34234, "AlertTemplateIcon"},
    {34713, "ScheduleIcon"},   {33433, "SYSSET"},
    {167, "SYSSET"},           {61347, "SYSSET"},
};

// An item of the fixed trees: by text id, or by a literal text when the id is 0.
struct SetTreeItem {
    int tab;
    unsigned text;
    const char* literal;
    const char* icon;
    bool child;  // under the tab's previous top-level item
};

constexpr SetTreeItem kSetTreeItems[] = {
    {1, 34349, nullptr, "EMAIL_SET_ROOT", false},
    {1, 33809, nullptr, "EMAIL_SET_ROOT", false},
    {2, 61254, nullptr, "MSG_SET_ROOT", false},
    {2, 32931, nullptr, "ICON_OPTION", true},
    {2, 34595, nullptr, "ICON_OPTION", true},
    {2, 33432, nullptr, "MSG_SET_ROOT", false},
    {3, 32848, nullptr, "ALERTTMP_SET_ROOT", false},
    {3, 34348, nullptr, "ALERTTMP_SET_ROOT", false},
    {4, 34487, nullptr, "TASKPLAL_SET_ROOT", false},
    {5, 33924, nullptr, "SYSSET_SET_ROOT", false},
    {6, 0, "Syslog", "SYSSET_SET_ROOT", false},
    {7, 0, "SnmpTrap", "SYSSET_SET_ROOT", false},
};

// What choosing a tab opens: the page, its title, the message it is sent (2137, 2029 or 2034),
// the bar and whether the bar's second and third items start disabled.
struct SetTreeTabPage {
    bool users;
    int page;
    unsigned title;
    UINT message;
    const char* bar;
    bool disable;
};

constexpr SetTreeTabPage kSetTreeTabPages[CHqSetTreeView::kTabCount] = {
    {true, 32, 33558, 2137, "TOOL_USER", false},
    {false, 70, 34349, 2137, "TOOL_EMAIL_SEND", false},
    {false, 72, 32931, 2137, "TOOL_SMSCOM_SEND", false},
    {false, 29, 32848, 2029, "TOOL_ALERTTEMPLATEEMIAL", true},
    {false, 24, 34487, 2029, "TOOL_TASK_VISA", true},
    {false, 26, 33924, 2034, "TOOL_TASK_SYSSET", false},
    {false, 75, 167, 2137, "TOOL_SYSLOG_MENU", false},
    {false, 76, 61347, 2137, "TOOL_SNMPTRAP_MENU", false},
};

// What a click on a settings item opens (message 0: none), and the command of its menu.
struct SetTreeRoute {
    unsigned text;
    const char* literal;
    int page;
    UINT message;
    const char* bar;
    bool disable;
    UINT menuCommand;  // 0: no menu
};

constexpr SetTreeRoute kSetTreeRoutes[] = {
    {34349, nullptr, 70, 2137, "TOOL_EMAIL_SEND", false, 604},
    {33809, nullptr, 71, 2137, "TOOL_EMAIL_RECEIVE", false, 605},
    {33432, nullptr, 74, 2137, "TOOL_SMS_RECEIVE", false, 608},
    {34487, nullptr, 24, 2029, "TOOL_TASK_VISA", true, 611},
    {33924, nullptr, 26, 0, "TOOL_TASK_SYSSET", false, 0},
    {32848, nullptr, 29, 2029, "TOOL_ALERTTEMPLATEEMIAL", true, 610},
    {34348, nullptr, 28, 2029, "TOOL_ALERTTEMPLATEMSG", true, 609},
    {32931, nullptr, 72, 2137, "TOOL_SMSCOM_SEND", false, 607},
    {34595, nullptr, 73, 2137, "TOOL_SMSDLL_SEND", false, 606},
    {0, "Syslog", 0, 0, nullptr, false, 612},
    {0, "SnmpTrap", 0, 0, nullptr, false, 613},
};

// Where the settings commands go: as WM_COMMAND 258, or as 2045 with wParam 258.
struct SetTreeForward {
    UINT command;
    int window;
    bool pageCommand;
};

constexpr SetTreeForward kSetTreeForwards[] = {
    {604, 70, false}, {605, 71, false}, {606, 73, false}, {607, 72, false}, {608, 74, false},
    {609, 28, true},  {610, 29, true},  {611, 24, true},  {612, 75, false}, {613, 76, false},
};

std::string ItemTextOf(unsigned text, const char* literal) {
    return literal != nullptr ? std::string(literal) : LoadText(text);
}

const int kSecondAndThird[] = {1, 2};

}  // namespace

CHqSetTreeView::CHqSetTreeView() = default;

CHqSetTreeView::~CHqSetTreeView() = default;

int CHqSetTreeView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CHqLeftChildView::OnCreate(lpCreateStruct) == -1) return -1;
    const RECT none{0, 0, 0, 0};
    CDSTreeCtrl::RegisterDSTreeCtrlClass();
    if (!m_usersTree.Create(kSetTreeStyle, none, this, kTreeId)) return -1;
    CDSTreeCtrl::RegisterDSTreeCtrlClass();
    if (!m_settingsTree.Create(kSetTreeStyle, none, this, kTreeId)) return -1;
    return 0;
}

// ---- Rights and the bus ------------------------------------------------------------------------

CUser* CHqSetTreeView::User() const {
    if (m_userSource) return m_userSource();
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? app->GetCurrentUser() : nullptr;
}

bool CHqSetTreeView::MayManageUsers() const {
    if (m_rights.manageUsers) return m_rights.manageUsers();
    CUser* user = User();
    return user != nullptr && user->CanManageUsers();
}

bool CHqSetTreeView::MayOpenSettings() const {
    if (m_rights.openSettings) return m_rights.openSettings();
    CUser* user = User();
    return user != nullptr && user->CanOpenSettings();
}

void CHqSetTreeView::ShowPage(int page, const std::string& title) {
    ShowPageData data;
    data.sourceCode = kViewCodeSetTree;
    data.pageCode = page;
    data.title = title.c_str();
    FireViewEvent(&data, kViewEventShowPage, m_hWnd, kViewCodeSetTree);
}

void CHqSetTreeView::ShowBar(const char* key) {
    ToolBarData data;
    data.sourceCode = kViewCodeSetTree;
    data.barKey = key;
    FireViewEvent(&data, kViewEventToolBar, m_hWnd, kViewCodeSetTree);
}

void CHqSetTreeView::PostToView(int code, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HWND window = GetViewWindow(code)) ::PostMessage(window, message, wParam, lParam);
}

LRESULT CHqSetTreeView::SendToView(int code, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = GetViewWindow(code);
    return window != nullptr && ::IsWindow(window) ? ::SendMessage(window, message, wParam, lParam)
                                                   : 0;
}

unsigned CHqSetTreeView::ShowNotice(unsigned text, unsigned caption, int type) {
    const std::string body = LoadText(text);
    const std::string title = caption != 0 ? LoadText(caption) : std::string();
    if (m_showNotice) return m_showNotice(body, title, type);
    return ShowNoticeBox(body, title, type);
}

void CHqSetTreeView::Repaint(CDSTreeCtrl& tree) {
    if (tree.GetSafeHwnd() == nullptr) return;
    tree.RecalcLayout();
    tree.Invalidate(FALSE);
}

// ---- Tabs and trees ----------------------------------------------------------------------------

int CHqSetTreeView::GetTabCount() { return kTabCount; }

CString CHqSetTreeView::GetTabTitle(int index) {
    if (index < 0 || index >= kTabCount) return CString();
    return CString(LoadText(kSetTreeTabs[index].title).c_str());
}

const char* CHqSetTreeView::GetTabIcon(int index) {
    if (index < 0 || index >= kTabCount) return nullptr;
    return kSetTreeTabs[index].icon;
}

CDSTreeCtrl& CHqSetTreeView::VisibleTree() {
    return m_nCurrentTab == 0 ? m_usersTree : m_settingsTree;
}

BOOL CHqSetTreeView::SelectTab(int index) {
    if (index < 0 || index >= kTabCount || !IsTabEnabled(index)) return FALSE;
    LoadSetTree();
    RecalcTitleLayout();
    const SetTreeTabPage& row = kSetTreeTabPages[index];
    if (!(row.users ? MayManageUsers() : MayOpenSettings())) return FALSE;
    HWND self = m_hWnd;
    ShowPage(row.page, LoadText(row.title));
    if (!::IsWindow(self)) return FALSE;
    ShowBar(row.bar);
    if (row.disable) EnableCommandBarItems(row.bar, kSecondAndThird, 2, 0);
    SendToView(row.page, row.message, 0, 0);
    return TRUE;
}

void CHqSetTreeView::LoadSetTree() {
    if (m_nCurrentTab == 0) {
        if (m_pGroupRoot == nullptr) BuildUsersTree();
        if (m_settingsTree.GetSafeHwnd() != nullptr) m_settingsTree.ShowWindow(SW_HIDE);
        if (m_usersTree.GetSafeHwnd() != nullptr) {
            m_usersTree.ShowWindow(SW_SHOW);
            Repaint(m_usersTree);
        }
        return;
    }
    BuildSettingsTree(m_nCurrentTab);
    if (m_usersTree.GetSafeHwnd() != nullptr) m_usersTree.ShowWindow(SW_HIDE);
    if (m_settingsTree.GetSafeHwnd() != nullptr) m_settingsTree.ShowWindow(SW_SHOW);
}

void CHqSetTreeView::BuildUsersTree() {
    if (m_usersTree.GetSafeHwnd() == nullptr) return;
    const std::string users = LoadText(kUsersText);
    const std::string groups = LoadText(kGroupsText);
    m_usersTree.InsertItem(users.c_str(), nullptr, nullptr, DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE, 0,
                           users.c_str(), kUserIcon, 0, 0, nullptr);
    m_pGroupRoot = m_usersTree.InsertItem(groups.c_str(), nullptr, m_usersTree.GetRootItem(),
                                          DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE, 0, groups.c_str(),
                                          kUserIcon, 0, 0, nullptr);
    if (CUser* user = User()) {
        user->Load(false);
        for (auto& [key, group] : user->m_groupTree.m_groups)
            if (group != nullptr) group->m_pTreeItem = nullptr;
        InsertGroupItems(m_pGroupRoot, user->m_groupTree.m_roots);
    }
    if (m_pGroupRoot != nullptr) m_usersTree.Expand(m_pGroupRoot, 2);
}

void CHqSetTreeView::InsertGroupItems(CDSTreeCtrl::Node* parent,
                                      const std::vector<CUserGroup*>& groups) {
    for (CUserGroup* group : groups) {
        if (group == nullptr) continue;
        CDSTreeCtrl::Node* item = InsertGroupItem(parent, *group);
        if (item != nullptr) InsertGroupItems(item, group->m_children);
    }
}

CDSTreeCtrl::Node* CHqSetTreeView::InsertGroupItem(CDSTreeCtrl::Node* parent, CUserGroup& group) {
    if (parent == nullptr) return nullptr;
    CDSTreeCtrl::Node* last = parent->pChild;
    while (last != nullptr && last->pNext != nullptr) last = last->pNext;
    CDSTreeCtrl::Node* item = m_usersTree.InsertItem(
        group.m_strName.c_str(), parent, last, DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE, 0,
        group.m_strDescription.c_str(), kUserIcon, 0, 0, &group);
    group.m_pTreeItem = item;
    return item;
}

void CHqSetTreeView::BuildSettingsTree(int tab) {
    if (m_settingsTree.GetSafeHwnd() == nullptr) return;
    m_settingsTree.DeleteAllItems();
    CDSTreeCtrl::Node* top = nullptr;
    CDSTreeCtrl::Node* lastChild = nullptr;
    for (const SetTreeItem& entry : kSetTreeItems) {
        if (entry.tab != tab) continue;
        const std::string text = ItemTextOf(entry.text, entry.literal);
        if (entry.child && top != nullptr) {
            lastChild = m_settingsTree.InsertItem(text.c_str(), top, lastChild,
                                                  DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE, 0,
                                                  text.c_str(), entry.icon, 0, 0, nullptr);
        } else {
            top = m_settingsTree.InsertItem(text.c_str(), nullptr, top,
                                            DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE, 0, text.c_str(),
                                            entry.icon, 0, 0, nullptr);
            lastChild = nullptr;
        }
    }
    for (CDSTreeCtrl::Node* item = m_settingsTree.GetRootItem(); item != nullptr;
         item = item->pNext)
        m_settingsTree.Expand(item, 3);
    Repaint(m_settingsTree);
}

void CHqSetTreeView::RecalcTitleLayout() {
    CHqLeftChildView::RecalcTitleLayout();
    for (CDSTreeCtrl* tree : {&m_usersTree, &m_settingsTree}) {
        if (tree->GetSafeHwnd() == nullptr) continue;
        FitToPaneBody(this, tree);
        Repaint(*tree);
    }
}

// ---- Selection and menus -----------------------------------------------------------------------

void CHqSetTreeView::OnTreeSelect(NMHDR*, LRESULT* pResult) {
    if (pResult != nullptr) *pResult = 0;
    CDSTreeCtrl& tree = VisibleTree();
    CDSTreeCtrl::Node* item = tree.GetSafeHwnd() != nullptr ? tree.GetSelectedItem() : nullptr;
    if (item != nullptr) OpenItem(item);
}

void CHqSetTreeView::OpenItem(CDSTreeCtrl::Node* item) {
    const std::string text = item->szText;
    HWND self = m_hWnd;
    if (m_nCurrentTab == 0 && MayManageUsers()) {
        if (text == LoadText(kUsersText)) {
            ShowPage(kUserPage, text);
            ShowBar("TOOL_USER");
            if (::IsWindow(self)) SendToView(kUserPage, kReloadPageMessage, 0, 0);
            return;
        }
        if (item == m_pGroupRoot) return;
        auto* group = static_cast<CUserGroup*>(item->pData);
        if (group != nullptr) m_pCurrentGroup = group;
        ShowPage(kUserGroupPage, text);
        ShowBar("TOOL_USERGROUP");
        if (group != nullptr && ::IsWindow(self))
            SendToView(kUserGroupPage, kReloadPageMessage, 0, reinterpret_cast<LPARAM>(group));
        return;
    }
    if (!MayOpenSettings()) return;
    for (const SetTreeRoute& route : kSetTreeRoutes) {
        if (route.page == 0 || text != ItemTextOf(route.text, route.literal)) continue;
        if (route.disable) EnableCommandBarItems(route.bar, kSecondAndThird, 2, 0);
        ShowPage(route.page, text);
        if (!::IsWindow(self)) return;
        ShowBar(route.bar);
        if (route.message != 0) SendToView(route.page, route.message, 0, 0);
        return;
    }
}

std::vector<UINT> CHqSetTreeView::MenuCommandsFor(CDSTreeCtrl::Node* item) {
    std::vector<UINT> commands;
    if (item == nullptr) return commands;
    const std::string text = item->szText;
    if (m_nCurrentTab == 0) {
        if (!MayManageUsers() || item == m_pGroupRoot) return commands;
        if (text == LoadText(kUsersText))
            commands = {kAddUserCommand};
        else
            commands = {kAddGroupCommand, kEditGroupCommand, kDeleteGroupCommand};
        return commands;
    }
    if (!MayOpenSettings()) return commands;
    for (const SetTreeRoute& route : kSetTreeRoutes)
        if (route.menuCommand != 0 && text == ItemTextOf(route.text, route.literal))
            return {route.menuCommand};
    return commands;
}

void CHqSetTreeView::OnTreeRClick(NMHDR* pNotify, LRESULT* pResult) {
    if (pResult != nullptr) *pResult = 0;
    const auto* record = reinterpret_cast<const NMDSTREE*>(pNotify);
    CDSTreeCtrl& tree = VisibleTree();
    CDSTreeCtrl::Node* item = tree.GetSafeHwnd() != nullptr ? tree.GetSelectedItem() : nullptr;
    const std::vector<UINT> commands = MenuCommandsFor(item);
    if (commands.empty()) return;
    POINT at{};
    if (record != nullptr) at = record->pt;
    if (commands.size() == 3) {
        m_pMenuItem = item;
        static const char* const kGroupIcons[] = {"ICON_ADD", "ICON_EDIT", "ICON_DELETE"};
        ShowMenu(
            {{kAddGroupCommand, 61282}, {kEditGroupCommand, 61283}, {kDeleteGroupCommand, 61284}},
            at, kGroupIcons);
    } else {
        ::GetCursorPos(&at);
        ShowMenu({{commands[0], kNewMenuText}}, at, nullptr);
    }
}

void CHqSetTreeView::ShowMenu(std::vector<std::pair<UINT, unsigned>> rows, POINT point,
                              const char* const* icons) {
    m_pMenu = std::make_unique<CCustomMenu>();
    if (!m_pMenu->Create()) {
        m_pMenu.reset();
        return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        m_pMenu->AppendMenu(LoadText(rows[i].second).c_str(), CCustomMenu::kAppendItem,
                            static_cast<int>(rows[i].first), icons != nullptr ? icons[i] : nullptr);
    m_pMenu->TrackPopupMenu(0, point.x, point.y, this);
}

// ---- Commands ----------------------------------------------------------------------------------

BOOL CHqSetTreeView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT command = LOWORD(wParam);
    HWND self = m_hWnd;
    if (command == 257) {
        PostToView(26, 2045, 257, lParam);
    } else if (command == kAddUserCommand) {
        PostToView(kUserPage, WM_COMMAND, kAddUserCommand, lParam);
    } else if (command == kAddGroupCommand) {
        AddGroup();
    } else if (command == kEditGroupCommand) {
        EditGroup();
    } else if (command == kDeleteGroupCommand) {
        DeleteGroup();
    } else {
        for (const SetTreeForward& forward : kSetTreeForwards) {
            if (forward.command != command) continue;
            if (forward.pageCommand)
                PostToView(forward.window, 2045, 258, lParam);
            else
                PostToView(forward.window, WM_COMMAND, 258, lParam);
            break;
        }
    }
    if (!::IsWindow(self)) return TRUE;
    return CHqLeftChildView::OnCommand(wParam, lParam);
}

LRESULT CHqSetTreeView::OnRebuildUsers(WPARAM, LPARAM) {
    if (!IsWindowVisible()) return 0;
    m_usersTree.DeleteAllItems();
    m_pGroupRoot = nullptr;
    m_pCurrentGroup = nullptr;
    m_pMenuItem = nullptr;
    m_nCurrentTab = 0;
    LoadSetTree();
    RecalcTitleLayout();
    return 0;
}
