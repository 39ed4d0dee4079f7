// The events pane: the context menus, the commands, the group changes through the alert service
// and the time queries to the log pages.
#include <string>
#include <utility>

#include "console/common/alert_rules_source.h"
#include "console/common/event_query_param.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/alert_group_name_request.h"
#include "console/controls/adv_search_dlg.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/user.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/group_data.h"
#include "console/data/http_request.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/navigation/hq_event_tree_view.h"
#include "console/navigation/tree_release_guard.h"
#include "foundation/http/url_helpers.h"
#include "platform/window.h"
#include "skin/controls/ds_menu_item.h"

namespace {

constexpr int kGroupQuestionBox = 4;
constexpr unsigned kGroupQuestionYes = 6;

struct GroupMenuRow {
    int command;
    unsigned text;
    const char* icon;
};

constexpr GroupMenuRow kGroupMenuRows[] = {
    {282, 34252, "ICON_EDIT"},  {287, 33705, "ICON_DELETE"}, {269, 34802, "ICON_ALLOW"},
    {266, 33020, "ICON_FOBIT"}, {258, 34675, "ICON_ADD"},
};

const GroupMenuRow* GroupMenuRowOf(int command) {
    for (const GroupMenuRow& row : kGroupMenuRows)
        if (row.command == command) return &row;
    return nullptr;
}

DSMenuItem* NewMenuRoot() { return CreateDSMenuItem(0, 1, 0, "POPMENU", "POPMENU", nullptr); }

void AppendCommand(DSMenuItem* root, int command, unsigned text, const char* icon) {
    const std::string caption = LoadText(text);
    AppendDSMenuSubItem(root,
                        CreateDSMenuItem(command, 16, 0, caption.c_str(), caption.c_str(), icon));
}

// A copy of the registered bar's rows, so that hiding rows never touches the registry's tree.
DSMenuItem* CopyOfBar(const char* key) {
    const DSMenuItem* bar = FindCommandBar(key);
    if (bar == nullptr) return nullptr;
    DSMenuItem* root = NewMenuRoot();
    if (root == nullptr) return nullptr;
    for (int i = 0; i < GetDSMenuSubItemCount(bar); ++i) {
        const DSMenuItem* row = GetDSMenuSubItem(bar, i);
        if (row == nullptr) continue;
        AppendDSMenuSubItem(
            root, CreateDSMenuItem(row->nCommandId, row->nKind, row->nState & ~0x10, row->szCaption,
                                   row->szTip, row->szIconKey, row->szIconKey2, row->szIconKey3,
                                   row->szIconKey4));
    }
    return root;
}

void SetRowHidden(DSMenuItem* root, int position, bool hidden) {
    DSMenuItem* row = GetDSMenuSubItem(root, position);
    if (row == nullptr) return;
    row->nState = hidden ? (row->nState | 0x10) : (row->nState & ~0x10);
}

}  // namespace

// ---- Rights and outside services -------------------------------------------------------------

namespace {

const CUser* LoggedInUser() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? app->GetCurrentUser() : nullptr;
}

}  // namespace

bool CHqEventTreeView::MayView(const std::string& id) const {
    if (m_rights.canViewGroup) return m_rights.canViewGroup(id);
    const CUser* user = LoggedInUser();
    return user != nullptr && user->CanViewAlertGroup(id);
}

bool CHqEventTreeView::MayOperate(const std::string& id) const {
    if (m_rights.canOperateGroup) return m_rights.canOperateGroup(id);
    const CUser* user = LoggedInUser();
    return user != nullptr && user->CanOperateAlertGroup(id);
}

bool CHqEventTreeView::MayViewLog() const {
    if (m_rights.canViewLog) return m_rights.canViewLog();
    const CUser* user = LoggedInUser();
    return user != nullptr && (user->IsAdministrator() || user->CanViewOperateLog());
}

unsigned CHqEventTreeView::ShowNotice(const std::string& text, const std::string& caption,
                                      int type) {
    if (m_showNotice) return m_showNotice(text, caption, type);
    return ::ShowNoticeBox(text, caption, type);
}

vorn::TimeFace CHqEventTreeView::ServerTime() {
    if (m_clock) return m_clock();
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? app->GetServerTime() : vorn::TimeFace::GetNowTime();
}

std::list<std::string> CHqEventTreeView::MonitorKeys() {
    if (m_monitorIds) return m_monitorIds();
    std::list<std::string> keys;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr) return keys;
    std::vector<std::pair<std::string, CCommObj*>> objects;
    app->GetDataDocument().CopyCommObjs(objects);
    for (const auto& [id, object] : objects)
        if (object != nullptr && object->m_nType == 1) keys.push_back(id);
    return keys;
}

bool CHqEventTreeView::AskService(const std::string& pathAndQuery, std::string& reply) {
    CDataHost& host = GetDataHost();
    const std::string url = "http://" + host.GetServerAddress() + ":" +
                            std::to_string(host.GetWebPort()) + pathAndQuery;
    if (m_request) return m_request(url, reply);
    CHttpRequest request;
    if (request.SendRequest(url) != 1 || request.RecvResponse() != 1) return false;
    int length = 0;
    reply = request.GetResponseText(length);
    return true;
}

// ---- Menus -----------------------------------------------------------------------------------

DSMenuItem* CHqEventTreeView::BuildContextMenu(CDSTreeCtrl::Node* item) {
    if (item == nullptr) return nullptr;
    if (item->nUser1 == kRootItem) {
        if (!MayOperate("Alert")) return nullptr;
        DSMenuItem* root = NewMenuRoot();
        AppendCommand(root, kAddGroupCommand, 34525, "ICON_ADD");
        return root;
    }
    if (const Group* group = GroupOfItem(item)) {
        if (!MayOperate(std::to_string(group->id))) return nullptr;
        DSMenuItem* root = NewMenuRoot();
        for (int command : GroupMenuCommands(group->counts)) {
            if (command == 0) {
                AppendDSMenuSubItem(root, CreateDSMenuItem(0, 256, 0, nullptr, nullptr, nullptr));
            } else if (const GroupMenuRow* row = GroupMenuRowOf(command)) {
                AppendCommand(root, row->command, row->text, row->icon);
            }
        }
        return root;
    }
    if (const Alert* alert = AlertOfItem(item)) {
        if (!MayOperate(std::to_string(alert->groupId))) {
            DSMenuItem* root = NewMenuRoot();
            AppendCommand(root, kEditAlertCommand, 33778, nullptr);
            return root;
        }
        DSMenuItem* root = CopyOfBar("TOOL_ALERTTREESETEDIT");
        if (root == nullptr) return nullptr;
        // Rows 3 (enable) and 4 (disable): only the one that applies.
        SetRowHidden(root, 3, !alert->disabled);
        SetRowHidden(root, 4, alert->disabled);
        return root;
    }
    return nullptr;
}

void CHqEventTreeView::OnTreeRClick(NMHDR* pNotify, LRESULT* pResult) {
    if (pResult != nullptr) *pResult = 0;
    const auto* record = reinterpret_cast<const NMDSTREE*>(pNotify);
    if (m_nCurrentTab != 0 || record == nullptr) return;
    // The menu belongs to the item the right press selected, the one under the pointer.
    if (!ReleaseOverSelectedItem(m_tree, record->pt)) return;
    DSMenuItem* root = BuildContextMenu(m_tree.GetSelectedItem());
    if (root == nullptr) return;
    m_pMenu = std::make_unique<CCustomMenu>();
    if (!m_pMenu->Create()) {
        FreeDSMenuItem(root);
        return;
    }
    m_pMenu->SetMenuItem(root, true);
    m_pMenu->TrackPopupMenu(0, record->pt.x, record->pt.y, this);
}

// ---- Commands --------------------------------------------------------------------------------

BOOL CHqEventTreeView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT command = LOWORD(wParam);
    CDSTreeCtrl::Node* item = m_tree.GetSafeHwnd() != nullptr ? m_tree.GetSelectedItem() : nullptr;
    HWND self = m_hWnd;
    switch (command) {
        case kEditAlertCommand:
        case kTestAlertCommand:
        case kDisableAlertCommand:
        case kEnableAlertCommand:
        case kDeleteAlertCommand:
            RunAlertCommand(command, item);
            break;
        case kAddAlertCommand:
            if (Group* group = GroupOfItem(item)) {
                m_pCurrentGroup = group;
                const int id = group->id;
                SendToView(kRulesPage, kGroupCommandMessage, 1, id);
                SendToView(kRulesPage, kPageCommandMessage, kAddAlertCommand, id);
            }
            break;
        case kDisableAllCommand:
        case kEnableAllCommand:
            if (Group* group = GroupOfItem(item)) RunGroupSwitch(command, *group);
            break;
        case kAddGroupCommand:
            AddGroup();
            break;
        case kRenameGroupCommand:
            if (Group* group = GroupOfItem(item)) RenameGroup(*group);
            break;
        case kDeleteGroupCommand:
            if (Group* group = GroupOfItem(item)) DeleteGroup(*group, true);
            break;
        case kRefreshCommand:
            Refresh();
            break;
        case kToggleButton:
            ToggleTimeButtons();
            break;
        case kTodayButton:
        case kYesterdayButton:
        case kThreeDaysButton:
        case kSevenDaysButton:
            SendTimeQuery(command);
            break;
        case kAdvancedButton:
            OpenAdvancedSearch();
            break;
        default:
            break;
    }
    if (!::IsWindow(self)) return TRUE;
    return CHqLeftChildView::OnCommand(wParam, lParam);
}

void CHqEventTreeView::RunAlertCommand(UINT command, CDSTreeCtrl::Node* item) {
    Alert* alert = AlertOfItem(item);
    if (alert == nullptr) return;
    Group* group = MutableGroup(alert->groupId);
    m_pCurrentGroup = group;
    const int groupId = alert->groupId;
    AlertRuleInfo rule;
    rule.alertId = alert->id;
    rule.groupId = groupId;
    rule.label = alert->name;
    rule.disabled = alert->disabled;
    HWND self = m_hWnd;
    SendToView(kRulesPage, kGroupCommandMessage, 1, groupId);
    SendToView(kRulesPage, kPageCommandMessage, command, reinterpret_cast<LPARAM>(&rule));
    if (command != kDeleteAlertCommand || !::IsWindow(self)) return;
    const Group* shown = FindGroup(groupId);
    const std::string title = shown != nullptr ? shown->name : std::string();
    ShowBar(kViewCodeEventTree, "TOOL_ALERTSETVIEW");
    ShowPage(9, kRulesPage, title);
    PostToView(kRulesPage, kGroupCommandMessage, 0, groupId);
}

void CHqEventTreeView::RunGroupSwitch(UINT command, Group& group) {
    m_pCurrentGroup = &group;
    const int groupId = group.id;
    const UINT each = command == kDisableAllCommand ? kDisableAlertCommand : kEnableAlertCommand;
    // The rules as they are now: the page's answers may change the pane's lists meanwhile.
    std::vector<AlertRuleInfo> rules;
    for (const Alert& alert : group.alerts) {
        AlertRuleInfo rule;
        rule.alertId = alert.id;
        rule.groupId = groupId;
        rule.label = alert.name;
        rule.disabled = alert.disabled;
        rules.push_back(std::move(rule));
    }
    HWND self = m_hWnd;
    SendToView(kRulesPage, kGroupCommandMessage, 1, groupId);
    for (AlertRuleInfo& rule : rules) {
        if (!::IsWindow(self)) return;
        SendToView(kRulesPage, kPageCommandMessage, each, reinterpret_cast<LPARAM>(&rule));
    }
    if (::IsWindow(self)) SendToView(kRulesPage, kGroupCommandMessage, 1, groupId);
}

void CHqEventTreeView::AddGroup() {
    AlertGroupNameRequest request;
    request.title = LoadText(kNewGroupTitle);
    if (RunDialog(m_hWnd, request) != IDOK) return;
    const int id = AddAlertRuleGroup(request.name);
    if (id == -1) {
        // The service did not take it: nothing was added anywhere, and no right granted.
        ShowNotice(LoadText(kAddFailedText), std::string(), 0);
        return;
    }
    Group& group = m_groups.emplace_back();
    group.id = id;
    group.name = request.name;
    CDSTreeCtrl::Node* last = nullptr;
    if (CDSTreeCtrl::Node* root = m_tree.GetRootItem())
        for (CDSTreeCtrl::Node* child = root->pChild; child != nullptr; child = child->pNext)
            last = child;
    InsertGroupItem(group, last);
    Repaint();
    SendToView(kGroupsPage, kAlertAddedMessage, 0, id);
    if (m_rights.grant) {
        m_rights.grant(std::to_string(id));
    } else if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) {
        app->GetCurrentUser()->GrantAlertRights(std::to_string(id));
    }
}

void CHqEventTreeView::RenameGroup(Group& group) {
    AlertGroupNameRequest request;
    request.title = LoadText(kRenameGroupTitle);
    request.name = group.name;
    const int id = group.id;
    if (RunDialog(m_hWnd, request) != IDOK) return;
    CGroupData data;
    data.GroupId = id;
    data.IsGroup = 1;
    data.Label = request.name;
    const std::string query = "/addgroup.se?content=" +
                              vorn::UrlEncode(data.Json().c_str(), vorn::kUrlKeepUnreserved, false);
    std::string reply;
    if (!AskService(query, reply) || reply == "error") return;
    Group* renamed = MutableGroup(id);
    if (renamed == nullptr) return;
    RenameAlertRuleGroup(id, request.name);
    renamed->name = request.name;
    if (renamed->item != nullptr) m_tree.SetItemText(renamed->item, request.name.c_str());
    Repaint();
    SendToView(kGroupsPage, kAlertChangedMessage, 0, id);
}

void CHqEventTreeView::DeleteGroup(Group& group, bool ask) {
    if (ask && ShowNotice(LoadText(kDeleteQuestion), LoadText(kDeleteCaption), kGroupQuestionBox) !=
                   kGroupQuestionYes)
        return;
    const int id = group.id;
    if (!RemoveAlertRuleGroup(id)) {
        // The group still stands at the service: it keeps its rules, its item and its rights.
        ShowNotice(LoadText(kDeleteFailedText), std::string(), 0);
        return;
    }
    SendToView(kGroupsPage, kAlertRemovedMessage, 0, id);
    const std::string key = std::to_string(id);
    if (m_rights.remove) {
        m_rights.remove(key);
    } else if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) {
        app->GetCurrentUser()->RemoveAlertRights(key);
    }
    Group* gone = MutableGroup(id);
    if (gone != nullptr) {
        for (const Alert& alert : gone->alerts) m_alertItems.erase(alert.id);
        if (gone->item != nullptr) m_tree.DeleteItem(gone->item);
        m_groupsById.erase(id);
        if (m_pCurrentGroup == gone) m_pCurrentGroup = nullptr;
        m_groups.remove_if([gone](const Group& entry) { return &entry == gone; });
        // A second group listed under the same id now answers for it.
        for (Group& other : m_groups)
            if (other.id == id && other.item != nullptr) {
                m_groupsById.emplace(id, &other);
                break;
            }
    }
    Repaint();
    ShowBar(kViewCodeEventTree, "TOOL_ALERTGROUP");
    SendToView(kGroupsPage, kQueryMessage, 0, 0);
    ShowPage(9, kGroupsPage, LoadText(kRootText));
}

void CHqEventTreeView::Refresh() {
    m_bTreeFilled = false;
    FillTree(true);
    if (m_tree.GetSafeHwnd() != nullptr) m_tree.ShowWindow(SW_SHOW);
    Repaint();
    SendToView(kGroupsPage, kShowItemMessage, 0, 0);
    if (m_hWnd != nullptr && IsWindowVisible()) {
        ShowBar(kViewCodeEventTree, "TOOL_ALERTGROUP");
        ShowPage(9, kGroupsPage, LoadText(kRootText));
    }
}

// ---- Queries ---------------------------------------------------------------------------------

bool CHqEventTreeView::SendTimeQuery(UINT button) {
    if (button < kTodayButton || button > kSevenDaysButton) return false;
    if (!MayViewLog()) {
        ShowNotice(LoadText(kNoLogRightText), std::string(), 0);
        return false;
    }
    const int page = QueryPageOfMode(m_nCurrentTab);
    if (page < 0) return false;
    EventQueryParam query;
    TimeButtonSpan(button, ServerTime(), query.tmBegin, query.tmEnd);
    query.nSendType = EventQueryParam::kAllTypes;
    query.lstIds = MonitorKeys();
    SendToView(page, kQueryMessage, static_cast<WPARAM>(QueryWParamOfMode(m_nCurrentTab)),
               reinterpret_cast<LPARAM>(&query));
    return true;
}

void CHqEventTreeView::OpenAdvancedSearch() {
    if (m_nCurrentTab < 1 || m_nCurrentTab > 3) return;
    if (m_advancedSearch) {
        m_advancedSearch(this, m_nCurrentTab);
        return;
    }
    CAdvSearchDlg dialog(this);
    dialog.m_bAlert = m_nCurrentTab == 1;
    dialog.m_bEvent = m_nCurrentTab == 2;
    dialog.m_bOperateLog = m_nCurrentTab == 3;
    if (m_rights.canViewLog) dialog.m_mayViewLog = m_rights.canViewLog;
    dialog.DoModal();
}
