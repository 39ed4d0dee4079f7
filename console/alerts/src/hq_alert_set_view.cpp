/*
 * Shows the rules of one alert group and carries out the commands on them: add, edit, test, switch
 * and delete. Bar messages, menu commands and other pages meet in RunCommand, which picks the
 * method. A change is written to the store first; after that come the rule in memory, its row, the
 * event tree, the message queue and, except for switching, the operation log. OnShowGroup sets
 * m_pGroup, on which most commands rely, while m_pAlert and m_nRow follow the selection. Rows hold
 * plain pointers to rules owned by their group, so a row has to go before its rule is freed.
 */
#include "console/alerts/hq_alert_set_view.h"

#include <algorithm>
#include <cstdio>

#include "console/alerts/alert_bar_menu.h"
#include "console/alerts/alert_collection_access.h"
#include "console/alerts/alert_event_records.h"
#include "console/alerts/alert_group.h"
#include "console/alerts/alert_group_rights.h"
#include "console/alerts/alert_monitor_type.h"
#include "console/alerts/alert_rule_requests.h"
#include "console/alerts/alert_set_dlg.h"
#include "console/alerts/alert_test_dlg.h"
#include "console/alerts/event_tree_arguments.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/notice_records.h"
#include "console/core/tree_data.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/frame/command_bar_registry.h"
#include "datalane/datalane.h"
#include "platform/list_view.h"

namespace alerts {

namespace {

constexpr DWORD kRuleListStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;
constexpr int kRuleEnabledText = 34802;
constexpr int kRuleDisabledText = 33020;
constexpr int kRuleAllTypesText = 34554;
constexpr int kRuleEditTitle = 34913;
constexpr int kRuleViewText = 33778;
constexpr int kRuleDeleteOneQuestion = 33767;
constexpr int kRuleDeleteQuestion = 33640;
constexpr int kRuleDeleteCaption = 190;
constexpr int kRuleNoMonitors = 33769;
constexpr int kRuleEmptyGroup = 34307;
constexpr int kRuleAddedLog = 33396;
constexpr int kRuleEditedLog = 33768;
constexpr int kRuleDeletedLog = 33766;
constexpr int kRuleEmailText = 34316;
constexpr int kRuleSmsText = 33652;
constexpr int kRuleSoundText = 33277;
constexpr int kRuleLedPattern = 34063;
constexpr int kRuleTrapPattern = 34306;
constexpr int kRuleScriptPattern = 33765;
constexpr int kRuleYesNo = 4;
constexpr int kRuleAnswerYes = 6;
constexpr int kLogAdd = 121;
constexpr int kLogEdit = 122;
constexpr int kLogDelete = 123;
constexpr int kGroupsPageCode = 51;
constexpr int kSendLogPageCode = 54;
constexpr UINT kMsgRuleRenamed = 2030;
constexpr UINT kMsgRuleAdded = 2031;
constexpr UINT kMsgRuleRemoved = 2032;
constexpr UINT kMsgSelectRule = 2034;
constexpr UINT kMsgRuleState = 2046;
constexpr UINT kMsgShowSendLog = 2029;

// As in the groups page, table order is column order: FillRuleRow writes name, state, devices,
// types, number of actions and action summary to columns 0 to 5.
struct RuleColumn {
    int text;
    int width;
};
constexpr RuleColumn kRuleColumns[] = {{34186, 100}, {34919, 90}, {33274, 90},
                                       {33395, 90},  {33021, 90}, {33930, 90}};

// The pattern comes from the text table and gets one int, so it may ask for no more than that.
// Results are cut to 511 characters.
std::string RulePattern(const std::string& pattern, int count) {
    char text[512] = {};
    std::snprintf(text, sizeof(text), pattern.c_str(), count);
    return text;
}

// Puts the number in brackets behind the name: "Sound" and 3 give "Sound(3)".
std::string RuleNamed(const std::string& name, int count) {
    return name + "(" + std::to_string(count) + ")";
}

CHqDataDocoment* RuleDocument() {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    return app ? &app->GetDataDocument() : nullptr;
}

// The rule sheet over `rule`: its values in, and on OK out again (the actions through the
// sheet's own copies).
bool RunRuleSheet(CWnd* owner, CAlert& rule, CHqAlertSetView::EditMode mode, TreeData* node,
                  CAlertGroup*& chosen, CAlertCollection* collection) {
    CAlertSetDlg sheet(owner, nullptr, collection);
    sheet.m_bEditMode = mode == CHqAlertSetView::kModeEdit ? TRUE : FALSE;
    if (mode == CHqAlertSetView::kModeEdit)
        sheet.m_strTitle = GetDataHost().LoadText(kRuleEditTitle);
    // In this mode no group is on hand, so the sheet offers the group chooser and starts its scope
    // from the given node.
    if (mode == CHqAlertSetView::kModeObject) {
        sheet.m_bShowGroupChooser = TRUE;
        sheet.m_scope.m_pRoot = node;
    }
    sheet.m_base.m_strName = rule.Label;
    sheet.m_base.m_strRemark = rule.Remark;
    sheet.m_base.m_nDisabled = rule.AlertDisable;
    sheet.m_scope.m_scope = rule.Scope;
    sheet.m_types.m_nCondition = rule.TplCondition;
    sheet.m_types.m_types = rule.TplId;
    sheet.m_actions.m_nGroupId = rule.GroupId;
    sheet.m_actions.m_nAlertId = rule.AlertId;
    sheet.m_actions.m_bRightsCheck = mode == CHqAlertSetView::kModeEdit;
    sheet.m_actions.Edit().Load(rule.m_actions);
    // On cancel the rule and `chosen` are left as they came, so callers can drop the draft without
    // undoing anything.
    if (sheet.DoModal() != IDOK) return false;
    rule.Label = sheet.m_base.m_strName;
    rule.Remark = sheet.m_base.m_strRemark;
    rule.AlertDisable = sheet.m_base.m_nDisabled;
    rule.Scope = sheet.m_scope.m_scope;
    rule.TplCondition = sheet.m_types.m_nCondition;
    rule.TplId = sheet.m_types.m_types;
    sheet.m_actions.Edit().CommitTo(rule);
    // Matters to AddRuleForObject, which needs a group from the chooser; the other callers work
    // with m_pGroup and ignore it.
    chosen = sheet.m_groups.m_pGroup;
    return true;
}

// Reduces a node to the devices it covers: a monitor counts as its parent device, a device as
// itself, and a group as what lies below it at any depth. Ids already present are not added again,
// so two monitors of one device plus the device itself give a single entry. Other kinds add
// nothing.
void AddDeviceOf(TreeData* node, std::vector<std::string>& devices) {
    if (node == nullptr) return;
    auto add = [&devices](TreeData* device) {
        if (device == nullptr) return;
        const std::string id = static_cast<const char*>(device->GetId());
        if (std::find(devices.begin(), devices.end(), id) == devices.end()) devices.push_back(id);
    };
    switch (node->m_nType) {
        case TreeData::kKindMonitor:
            add(node->m_pParent);
            break;
        case TreeData::kKindDevice:
            add(node);
            break;
        case TreeData::kKindGroup:
        case TreeData::kKindTopGroup: {
            std::list<TreeData*> children;
            TreeData::CopyChildren(node, children);
            for (TreeData* child : children) AddDeviceOf(child, devices);
            break;
        }
        default:
            break;
    }
}

bool HasChildren(const TreeData* node) {
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    return !children.empty();
}

}  // namespace

IMPLEMENT_DYNAMIC(CHqAlertSetView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CHqAlertSetView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(CHqAlertSetView::kShowGroupMessage, OnShowGroup)
ON_MESSAGE(CHqAlertSetView::kCommandMessage, OnBarCommand)
ON_MESSAGE(CHqAlertSetView::kClientUpdateMessage, OnClientUpdate)
END_MESSAGE_MAP()

CHqAlertSetView::CHqAlertSetView()
    : m_collection([]() -> CAlertCollection* {
          // These callables look up the app and its document when they run. With neither on hand
          // the collection and the current node are null, the type count is 0 and the operation
          // log entry is dropped.
          CHqDataDocoment* document = RuleDocument();
          return document ? GetAlertCollection(*document) : nullptr;
      }),
      m_canOperate(&CurrentUserCanOperateAlertGroup),
      m_editRule([this](CAlert& rule, EditMode mode, TreeData* node, CAlertGroup*& chosen) {
          // The callable holds `this`, both as the sheet's owner and for the collection, so the
          // view must stay at its address.
          return RunRuleSheet(this, rule, mode, node, chosen, m_collection());
      }),
      m_testRule([this](int alertId) {
          CAlertTestDlg dialog(this);
          dialog.m_nAlertId = alertId;
          dialog.DoModal();
      }),
      m_saveRule([this](CAlert& rule) {
          // The lease has to live until Save returns, because the key comes from it. A key that
          // cannot be acquired gives 0, which AddRuleForObject treats as not saved.
          CKeyHandleLease lease;
          if (AcquireKeyHandle(&lease, "ZQ_INI", m_server()) != 1) return 0;
          return CAlert::Save(lease.Key(), rule);
      }),
      m_notice([](const std::string& text, const std::string& caption, int type) {
          return static_cast<int>(ShowNoticeBox(text, caption, type));
      }),
      m_operateLog([](int type, const std::string& description) {
          if (CHqBaseApp* app = CHqBaseApp::GetInstance()) WriteOperateLog(*app, type, description);
      }),
      m_monitorTypeCount([] {
          CHqDataDocoment* document = RuleDocument();
          return document ? static_cast<int>(DocumentMonitorTypes(*document).size()) : 0;
      }),
      m_currentNode([]() -> TreeData* {
          CHqDataDocoment* document = RuleDocument();
          return document ? static_cast<TreeData*>(document->m_pCurrentNode) : nullptr;
      }),
      m_server([] { return GetDataHost().GetServerAddress(); }),
      m_window([](int code) { return GetViewWindow(code); }) {}

CHqAlertSetView::~CHqAlertSetView() {
    // The queue handle belongs to the view: Announce opens it and keeps it for later messages, and
    // it is given back here.
    CloseZQHandle(m_hQueue);
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CHqCenterChildView> CHqAlertSetView::Make() {
    return std::make_unique<CHqAlertSetView>();
}

int CHqAlertSetView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    // The rectangle is just a starting size; RecalcTitleLayout fits the list to the client area
    // below the title.
    if (!m_list.Create(kRuleListStyle, CRect(0, 0, 400, 600), this, kListId)) return -1;
    int c = 0;
    for (const RuleColumn& column : kRuleColumns) {
        m_list.InsertColumn(c, GetDataHost().LoadText(column.text).c_str(), LVCFMT_LEFT,
                            column.width);
        m_list.EnableColumnSort(c++);
    }
    return 0;
}

void CHqAlertSetView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    // The layout may run before OnCreate has made the list.
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_list.MoveWindow(1, kTitleHeight, client.Width() - 2, client.Height() - kTitleHeight - 1);
}

void CHqAlertSetView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}

// Returns after the receiver has handled the message, which is why callers may pass the address of
// a local AlertRuleInfo. With no window for the code the message is dropped.
void CHqAlertSetView::Send(int code, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HWND window = m_window(code)) ::SendMessage(window, message, wParam, lParam);
}

// The message is handled later, after the caller has gone on, so it must not carry a pointer to a
// local variable.
void CHqAlertSetView::Post(int code, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HWND window = m_window(code)) ::PostMessage(window, message, wParam, lParam);
}

CAlert* CHqAlertSetView::RuleAt(int row) {
    return reinterpret_cast<CAlert*>(m_list.GetItemData(row));
}

// Looks the row up anew by pointer, since sorting and deleting move rows. A rule of a group that
// is not on display gives -1.
int CHqAlertSetView::RowOf(const CAlert* rule) {
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        if (RuleAt(i) == rule) return i;
    return -1;
}

std::vector<int> CHqAlertSetView::SelectedIndexes() {
    std::vector<int> indexes;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    while (position != nullptr) indexes.push_back(m_list.GetNextSelectedItem(position));
    return indexes;
}

// Refills m_devices from the rule's scope and returns its size. Scope ids the tree does not find
// are skipped, and overlapping entries count once: a group with five devices plus one of those
// same devices still gives 5.
int CHqAlertSetView::CountDevices(const CAlert& rule) {
    m_devices.clear();
    CHqDataDocoment* document = RuleDocument();
    if (document == nullptr) return 0;
    for (const std::string& id : rule.Scope) {
        TreeData* node = nullptr;
        if (document->FindTreeData(id, node) == 0) AddDeviceOf(node, m_devices);
    }
    return static_cast<int>(m_devices.size());
}

std::string CHqAlertSetView::ActionSummary(const CAlert& rule) {
    int counts[6] = {};
    // The range test guards the array: action types outside 0 to 5 are left out of the summary.
    for (const std::unique_ptr<CAlertAction>& action : rule.m_actions)
        if (action->ActionType >= 0 && action->ActionType < 6) ++counts[action->ActionType];
    CDataHost& host = GetDataHost();
    // Kinds with no action leave no trace, and the pieces follow one another in a fixed order. Two
    // e-mail actions and one sound action give the e-mail name with (2), then the sound name with
    // (1).
    std::string summary;
    if (counts[kActionEmail] > 0)
        summary += RuleNamed(host.LoadText(kRuleEmailText), counts[kActionEmail]);
    if (counts[kActionSms] > 0)
        summary += RuleNamed(host.LoadText(kRuleSmsText), counts[kActionSms]);
    if (counts[kActionSound] > 0)
        summary += RuleNamed(host.LoadText(kRuleSoundText), counts[kActionSound]);
    if (counts[kActionLed] > 0)
        summary += RulePattern(host.LoadText(kRuleLedPattern), counts[kActionLed]);
    if (counts[kActionTrap] > 0)
        summary += RulePattern(host.LoadText(kRuleTrapPattern), counts[kActionTrap]);
    if (counts[kActionScript] > 0)
        summary += RulePattern(host.LoadText(kRuleScriptPattern), counts[kActionScript]);
    return summary;
}

// Updates a row or makes one: a row number at or past the end appends, which is how BuildList and
// ListNewRule add rules. If the insert fails, nothing is written.
void CHqAlertSetView::FillRuleRow(int row, CAlert& rule) {
    CDataHost& host = GetDataHost();
    if (row >= m_list.GetItemCount()) row = m_list.InsertItem(m_list.GetItemCount(), "");
    if (row < 0) return;
    m_list.SetItemText(row, 0, rule.Label.c_str());
    m_list.SetCellSortValue(row, 0, vorn::VariableData(rule.Label.c_str()));
    const bool disabled = rule.AlertDisable != 0;
    const std::string state =
        disabled ? host.LoadText(kRuleDisabledText) : host.LoadText(kRuleEnabledText);
    m_list.SetItemText(row, 1, state.c_str());
    m_list.SetCellString(row, 1, disabled ? "ICON_RING_GRAY" : "ICON_RING_BLUE");
    if (DSListItemData* cell = m_list.GetCell(row, 1)) cell->m_bImageShown = 1;
    m_list.SetCellSortValue(row, 1, vorn::VariableData(state.c_str()));
    m_list.SetItemText(row, 2, std::to_string(CountDevices(rule)).c_str());
    m_list.SetCellSortValue(row, 2, vorn::VariableData(static_cast<int>(rule.Scope.size())));
    std::string types;
    // Condition 0 means no restriction. With 40 known types and 3 listed, condition 1 shows 3,
    // since the list names the included types, and other values show 37, since it names the
    // excluded ones.
    if (rule.TplCondition == 0)
        types = host.LoadText(kRuleAllTypesText);
    else if (rule.TplCondition == 1)
        types = std::to_string(rule.TplId.size());
    else
        types = std::to_string(m_monitorTypeCount() - static_cast<int>(rule.TplId.size()));
    m_list.SetItemText(row, 3, types.c_str());
    m_list.SetCellSortValue(row, 3, vorn::VariableData(types.c_str()));
    const int actions = static_cast<int>(rule.m_actions.size());
    m_list.SetItemText(row, 4, std::to_string(actions).c_str());
    m_list.SetCellSortValue(row, 4, vorn::VariableData(actions));
    const std::string summary = ActionSummary(rule);
    m_list.SetItemText(row, 5, summary.c_str());
    m_list.SetCellSortValue(row, 5, vorn::VariableData(summary.c_str()));
    // RuleAt and RowOf depend on this pointer; without it the row could not be traced back to its
    // rule.
    m_list.SetItemData(row, reinterpret_cast<LPARAM>(&rule));
}

// The remembered rule and row are dropped together with the old rows. Without a group the list
// stays empty and the title keeps its last text.
void CHqAlertSetView::BuildList() {
    m_list.DeleteAllItems();
    m_pAlert = nullptr;
    m_nRow = -1;
    if (m_pGroup == nullptr) return;
    SetTitleText(m_pGroup->m_strName.c_str());
    for (const std::unique_ptr<CAlert>& rule : m_pGroup->m_alerts)
        FillRuleRow(m_list.GetItemCount(), *rule);
}

// Sets the bar for the current right and selection, and with one selected row also records
// m_pAlert and m_nRow, which the test command falls back on. Without a group the bar is left
// alone.
void CHqAlertSetView::UpdateCommandBar() {
    if (m_pGroup == nullptr) return;
    static constexpr int kOperateItems[] = {0, 2, 4, 5, 6, 7, 8, 9};
    const bool operate = m_canOperate(m_pGroup->m_nGroupId);
    CDataHost& host = GetDataHost();
    EnableCommandBarItems(kBarKey, kOperateItems, 8, operate ? 1 : 0);
    if (operate) {
        const std::string edit = host.LoadText(kRuleEditTitle);
        SetCommandBarItem(kBarKey, 1, kCmdEdit, edit.c_str(), edit.c_str(), "ICON_EDIT");
    } else {
        // Without the operate right the item keeps the edit command but is labelled for viewing.
        // EditRule still opens the sheet and then stops before anything is written.
        const std::string view = host.LoadText(kRuleViewText);
        SetCommandBarItem(kBarKey, 1, kCmdEdit, view.c_str(), view.c_str(), "");
    }
    const std::vector<int> selected = SelectedIndexes();
    std::vector<int> hidden;
    if (selected.empty()) {
        hidden = {1, 2, 8, 9, 10};
        // The choice below depends on the counters, so they are brought up to date first. No
        // disabled rule hides position 6, no enabled rule hides 7, and a mixed group hides both.
        m_pGroup->CountAlerts();
        if (m_pGroup->m_nDisabled == 0)
            hidden.push_back(6);
        else if (m_pGroup->m_nEnabled == 0)
            hidden.push_back(7);
        else
            hidden.insert(hidden.end(), {6, 7});
    } else if (selected.size() == 1) {
        m_nRow = selected[0];
        m_pAlert = RuleAt(m_nRow);
        hidden = {0, 4, 5, 6, 7};
        // A disabled rule hides position 9 and an enabled one 8, so a single rule is offered one
        // of the two.
        hidden.push_back(m_pAlert != nullptr && m_pAlert->AlertDisable != 0 ? 9 : 8);
    } else {
        // Positions that make sense for one rule, such as the edit item at 1, are hidden when
        // several are selected.
        hidden = {0, 1, 4, 5, 6, 7, 10};
    }
    CheckCommandBarItems(kBarKey, hidden.data(), static_cast<int>(hidden.size()), 0);
}

void CHqAlertSetView::UpdateToolbarForTab() {
    ToolBarData data;
    data.sourceCode = 6;
    data.barKey = kBarKey;
    FireViewEvent(&data, kViewEventToolBar, m_hWnd, 6);
    UpdateCommandBar();
}

LRESULT CHqAlertSetView::OnShowGroup(WPARAM wParam, LPARAM lParam) {
    // The groups page and the home page hand the group, the event tree its id.
    CAlertGroup* group = GroupOfArgument(m_collection(), lParam);
    // With wParam 1 a group already on display is not rebuilt, which keeps rows and selection.
    // Other values of wParam force a rebuild.
    if (wParam == 1 && group == m_pGroup && group != nullptr) return 0;
    m_pGroup = group;
    // A hidden page notes the group and builds no rows; the commands can still work on m_pGroup.
    if (!IsWindowVisible()) return 0;
    if (group == nullptr) return 1;
    UpdateCommandBar();
    BuildList();
    m_list.Invalidate(FALSE);
    return 0;
}

// Builds the path that names a rule in queue messages: group 7 and rule 42 give
// Alert\G_Group7\A_Alert42.
std::string CHqAlertSetView::RuleKeyText(const CAlertGroup& group, const CAlert& rule) const {
    return "Alert\\G_Group" + std::to_string(group.m_nGroupId) + "\\A_Alert" +
           std::to_string(rule.AlertId);
}

// Sends through the queue handle kept from earlier calls. If that is missing or the push fails,
// the handle is closed, the queue is opened again and the message is pushed once more. A failure
// after that is not reported, so callers cannot tell whether the message went out.
void CHqAlertSetView::Announce(const std::string& label, const std::string& body) {
    const vorn::VariableData message(body.c_str());
    if (m_hQueue != nullptr && PushMQMessage(m_hQueue, message, label, 1) == 1) return;
    // The old handle is given up before the new one is opened, and m_hQueue stays null if the
    // opening fails, so the next call starts afresh.
    CloseZQHandle(m_hQueue);
    m_hQueue = nullptr;
    void* handle = reinterpret_cast<void*>(-1);
    if (OpenMQ(m_server(), kAlertQueue, "", handle, 1, 4) != 1) {
        CloseZQHandle(handle);
        return;
    }
    m_hQueue = handle;
    PushMQMessage(m_hQueue, message, label, 1);
}

// Takes over a rule that is already stored; both callers write it first. The group becomes the
// owner, and the counters, the monitor index, the row, the queue, the tree, the groups page and
// the log follow from there.
void CHqAlertSetView::ListNewRule(CAlertGroup& group, std::unique_ptr<CAlert> owned) {
    // `owned` is empty after the move, so the plain pointer is taken before. It stays good when
    // the vector grows, because the rules themselves do not move.
    CAlert* rule = owned.get();
    group.m_alerts.push_back(std::move(owned));
    group.CountAlerts();
    if (CAlertCollection* collection = m_collection()) collection->IndexByMonitor(rule);
    // AddRuleForObject may pick a group other than the one on display, and its rule gets no row
    // here.
    if (&group == m_pGroup) FillRuleRow(m_list.GetItemCount(), *rule);
    Announce("Add", RuleKeyText(group, *rule));
    const AlertRuleInfo added = RuleInfoOf(*rule);
    Send(kViewCodeEventTree, kMsgRuleAdded, static_cast<WPARAM>(group.m_nGroupId),
         reinterpret_cast<LPARAM>(&added));
    Send(kGroupsPageCode, kMsgRuleRenamed, 0, reinterpret_cast<LPARAM>(&group));
    m_operateLog(kLogAdd, GetDataHost().LoadText(kRuleAddedLog) + rule->Label);
}

// Needs a group on display and the operate right before the sheet opens. Returns 1 once the rule
// is stored and listed, and 0 on refusal, cancel or failure.
int CHqAlertSetView::AddRule() {
    if (m_pGroup == nullptr || !m_canOperate(m_pGroup->m_nGroupId)) return 0;
    auto rule = std::make_unique<CAlert>();
    rule->GroupId = m_pGroup->m_nGroupId;
    CAlertGroup* chosen = nullptr;
    if (!m_editRule(*rule, kModeAdd, nullptr, chosen)) return 0;
    // The sheet had the draft by reference, so the group is set again before the rule is written.
    rule->GroupId = m_pGroup->m_nGroupId;
    rule->AlertId = -1;
    // The draft goes in with id -1, and the object that comes back, not the draft, is the one
    // listed.
    std::unique_ptr<CAlert> stored = AddAlertRule(*rule);
    if (!stored) return 0;
    ListNewRule(*m_pGroup, std::move(stored));
    return 1;
}

// Without a rule the first selected row is used. The sheet works on a copy, so a cancelled or
// refused edit leaves the rule and its row untouched.
int CHqAlertSetView::EditRule(CAlert* rule) {
    if (rule == nullptr) {
        const std::vector<int> selected = SelectedIndexes();
        if (!selected.empty()) rule = RuleAt(selected[0]);
    }
    if (rule == nullptr) return 0;
    m_pAlert = rule;
    m_nRow = RowOf(rule);
    std::unique_ptr<CAlert> copy = CopyRule(*rule);
    CAlertGroup* chosen = nullptr;
    if (!m_editRule(*copy, kModeEdit, nullptr, chosen)) return 0;
    // The right is asked after the sheet, not before, so that a user without it can look at the
    // rule while changes are dropped.
    if (m_pGroup == nullptr || !m_canOperate(m_pGroup->m_nGroupId)) return 0;
    if (!EditAlertRule(*rule, *copy)) return 0;
    // A row of -1 means the rule is not on display; the edit still reaches the tree, the queue and
    // the log.
    if (m_nRow >= 0) FillRuleRow(m_nRow, *rule);
    const AlertRuleInfo edited = RuleInfoOf(*rule);
    Send(kViewCodeEventTree, kMsgRuleRenamed, static_cast<WPARAM>(m_pGroup->m_nGroupId),
         reinterpret_cast<LPARAM>(&edited));
    // The id stands in front of the path, as in 42:Alert\G_Group7\A_Alert42.
    Announce("Edit", std::to_string(rule->AlertId) + ":" + RuleKeyText(*m_pGroup, *rule));
    m_operateLog(kLogEdit, GetDataHost().LoadText(kRuleEditedLog) + rule->Label);
    return 1;
}

// Switches the given rule or, without one, the selected rules. Pointers are collected before the
// loop so that changes to the list cannot shift them. A rule that cannot be stored is skipped:
// with three selected and one failing, two are switched and the result is 1.
int CHqAlertSetView::SwitchRules(UINT command, CAlert* argument) {
    const bool disable = command == kCmdDisable;
    std::vector<CAlert*> rules;
    if (argument != nullptr) {
        rules.push_back(argument);
        m_pAlert = argument;
        m_nRow = RowOf(argument);
    } else {
        const std::vector<int> selected = SelectedIndexes();
        for (auto at = selected.rbegin(); at != selected.rend(); ++at)
            if (CAlert* rule = RuleAt(*at)) rules.push_back(rule);
    }
    int changed = 0;
    for (CAlert* rule : rules) {
        // The stored state changes first; the rule in memory follows only when that worked, so the
        // two do not drift apart.
        if (!CAlert::ChangeState(*rule, disable ? 1 : 0)) continue;
        rule->AlertDisable = disable ? 1 : 0;
        const int row = RowOf(rule);
        if (argument != nullptr) {
            if (row >= 0 && IsWindowVisible()) BuildList();
        } else if (row >= 0) {
            FillRuleRow(row, *rule);
        }
        const AlertRuleInfo switched = RuleInfoOf(*rule);
        // The tree gets the new state in wParam: 1 for disabled, 2 for enabled.
        Send(kViewCodeEventTree, kMsgRuleState, disable ? 1 : 2,
             reinterpret_cast<LPARAM>(&switched));
        CAlertGroup* group = m_pGroup;
        // The rule may have been handed over by another page, so its own group is preferred for
        // the path, and the group on display is the fallback.
        if (CAlertCollection* collection = m_collection())
            if (CAlertGroup* own = collection->FindGroup(rule->GroupId)) group = own;
        if (group != nullptr)
            Announce("Edit", std::to_string(rule->AlertId) + ":" + RuleKeyText(*group, *rule));
        ++changed;
    }
    // RefreshCounts on the groups page shows these counters as stored, so they are recounted
    // before control returns to it.
    if (m_pGroup != nullptr) m_pGroup->CountAlerts();
    return changed > 0 ? 1 : 0;
}

// Deletes from the store first and stops with false if that fails, leaving row and rule as they
// were. A rule that is stored no longer but is found in no group still counts as deleted.
bool CHqAlertSetView::DeleteOne(CAlert* rule) {
    if (!DeleteAlertRule(*rule)) return false;
    const int row = RowOf(rule);
    // The row goes while the rule is still alive, so the list is not left with a pointer to freed
    // memory.
    if (row >= 0) m_list.DeleteItem(row);
    CAlertCollection* collection = m_collection();
    CAlertGroup* group = m_pGroup;
    if (collection != nullptr)
        if (CAlertGroup* own = collection->FindGroup(rule->GroupId)) group = own;
    if (group == nullptr) return true;
    // Copied now because the queue message and the log entry are written after the rule is freed.
    const std::string label = rule->Label;
    const int alertId = rule->AlertId;
    auto held = std::find_if(group->m_alerts.begin(), group->m_alerts.end(),
                             [rule](const auto& r) { return r.get() == rule; });
    if (held == group->m_alerts.end()) return true;
    // Taken out of the vector before the erase, which would otherwise destroy the rule while the
    // index and the tree message still need it.
    std::unique_ptr<CAlert> owned = std::move(*held);
    group->m_alerts.erase(held);
    group->CountAlerts();
    if (collection != nullptr) collection->UnindexRule(rule);
    const AlertRuleInfo removed = RuleInfoOf(*rule);
    Send(kViewCodeEventTree, kMsgRuleRemoved, static_cast<WPARAM>(group->m_nGroupId),
         reinterpret_cast<LPARAM>(&removed));
    // Has to happen before the reset below, or the test command could later reach for the freed
    // rule.
    if (m_pAlert == rule) {
        m_pAlert = nullptr;
        m_nRow = -1;
    }
    owned.reset();
    Announce("Delete", std::to_string(alertId));
    m_operateLog(kLogDelete, GetDataHost().LoadText(kRuleDeletedLog) + label);
    return true;
}

// Asks once, however many rules are selected, and does nothing unless the answer is yes. The first
// failure ends the run with 0; rules deleted before it stay deleted.
int CHqAlertSetView::DeleteRules(CAlert* argument) {
    CDataHost& host = GetDataHost();
    std::vector<CAlert*> rules;
    if (argument != nullptr) {
        if (m_notice(host.LoadText(kRuleDeleteOneQuestion), host.LoadText(kRuleDeleteCaption),
                     kRuleYesNo) != kRuleAnswerYes)
            return 0;
        rules.push_back(argument);
    } else {
        const std::vector<int> selected = SelectedIndexes();
        if (selected.empty()) return 0;
        if (m_notice(host.LoadText(kRuleDeleteQuestion), host.LoadText(kRuleDeleteCaption),
                     kRuleYesNo) != kRuleAnswerYes)
            return 0;
        // Rule pointers are collected up front because each deletion removes a row: after row 1 is
        // gone, the old row 3 is row 2.
        for (auto at = selected.rbegin(); at != selected.rend(); ++at)
            if (CAlert* rule = RuleAt(*at)) rules.push_back(rule);
    }
    for (CAlert* rule : rules)
        if (!DeleteOne(rule)) return 0;
    Send(kGroupsPageCode, kMsgRuleRenamed, 0, reinterpret_cast<LPARAM>(m_pGroup));
    return 1;
}

// Adds a rule for a tree object, which is the given node or else the current one. It does not use
// m_pGroup: the target group comes from the chooser in the sheet, and leaving that empty ends the
// attempt.
int CHqAlertSetView::AddRuleForObject(TreeData* node) {
    if (node == nullptr) node = m_currentNode();
    if (node == nullptr) return 0;
    const bool device = node->m_nType == TreeData::kKindDevice;
    const bool group =
        node->m_nType == TreeData::kKindGroup || node->m_nType == TreeData::kKindTopGroup;
    // A device or group with nothing below it is turned down with a notice, and the attempt is
    // logged. A monitor is not tested, as it is itself the thing to watch.
    if ((device || group) && !HasChildren(node)) {
        CDataHost& host = GetDataHost();
        const std::string said =
            device ? host.LoadText(kRuleNoMonitors) : host.LoadText(kRuleEmptyGroup);
        m_notice(said, std::string(), 0);
        m_operateLog(kLogAdd, said + static_cast<const char*>(node->GetName()));
        return 0;
    }
    auto rule = std::make_unique<CAlert>();
    CAlertGroup* chosen = nullptr;
    if (!m_editRule(*rule, kModeObject, node, chosen) || chosen == nullptr) return 0;
    // The rule goes only into a group the operator may change, and is listed and announced
    // only once it has been written.
    if (!m_canOperate(chosen->m_nGroupId)) return 0;
    rule->GroupId = chosen->m_nGroupId;
    rule->AlertId = -1;
    if (m_saveRule(*rule) != 1) return 0;
    // The saved object itself is handed over, unlike in AddRule, where the store returns a
    // separate one.
    ListNewRule(*chosen, std::move(rule));
    return 1;
}

// Returns 1 when an add, edit, switch or delete did its work and 0 otherwise; the test and the
// commands passed to the event tree give 0 as well.
int CHqAlertSetView::RunCommand(UINT command, LPARAM argument) {
    // A rule command names its rule as the model's (the groups page) or as the event tree's copy;
    // the other commands' arguments are no rule (an object for 297, a group id for 258).
    const bool ruleCommand = command == kCmdEdit || command == kCmdTest || command == kCmdDisable ||
                             command == kCmdEnable || command == kCmdDelete;
    // Null makes the edit, switch and delete methods fall back on the selection, so the same
    // command serves both a named rule and the list.
    CAlert* rule = ruleCommand ? RuleOfArgument(m_collection(), argument) : nullptr;
    int result = 0;
    switch (command) {
        case kCmdEdit:
            result = EditRule(rule);
            break;
        case kCmdAdd:
            result = AddRule();
            break;
        case kCmdTest:
            // Without a named rule the test takes the one UpdateCommandBar or OnDoubleClick last
            // recorded.
            if (rule == nullptr) rule = m_pAlert;
            if (rule != nullptr) m_testRule(rule->AlertId);
            break;
        case kCmdDisable:
        case kCmdEnable:
            result = SwitchRules(command, rule);
            break;
        case kCmdDelete:
            result = DeleteRules(rule);
            break;
        case kCmdDisableGroup:
            // Group commands are the event tree's work. They are posted, so this method goes on
            // before the tree has acted on them.
            Post(kViewCodeEventTree, WM_COMMAND, 266, 0);
            break;
        case kCmdEnableGroup:
            Post(kViewCodeEventTree, WM_COMMAND, 269, 0);
            break;
        case kCmdEditGroup:
        case kCmdDeleteGroup:
        case kCmdRefresh:
            Post(kViewCodeEventTree, WM_COMMAND, command, 0);
            break;
        case kCmdAddForObject:
            result = AddRuleForObject(reinterpret_cast<TreeData*>(argument));
            break;
        default:
            m_list.SetFocus();
            break;
    }
    // The command may have been run while no window existed, or the window may have gone during a
    // dialog, so the bar and list are touched only if it is still there.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) {
        UpdateCommandBar();
        // A run over the selection leaves the group's edit item enabled after disabling and
        // its delete item after enabling, the other one disabled, until the next bar update.
        // A user who may not change the group keeps both disabled.
        const bool selectionRun = (command == kCmdDisable || command == kCmdEnable) && !rule;
        if (selectionRun && m_pGroup != nullptr && m_canOperate(m_pGroup->m_nGroupId)) {
            const bool disabled = command == kCmdDisable;
            // This has to come after UpdateCommandBar, which sets positions 4 and 5 by the right
            // and would overwrite it.
            EnableCommandBarItem(kBarKey, 4, disabled ? 1 : 0);
            EnableCommandBarItem(kBarKey, 5, disabled ? 0 : 1);
        }
        m_list.Invalidate(FALSE);
    }
    return result;
}

LRESULT CHqAlertSetView::OnBarCommand(WPARAM wParam, LPARAM lParam) {
    // The result goes back to a page that used SendMessage, which can tell from it whether the
    // command took effect.
    return RunCommand(static_cast<UINT>(wParam), lParam);
}

// The three navigation ids belong to the base class. Other ids run with argument 0 and so act on
// the selection; an unknown one merely puts the focus on the list.
BOOL CHqAlertSetView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT command = LOWORD(wParam);
    if (command == kBackId || command == kForwardId || command == kHistoryMenuId)
        return CHqCenterChildView::OnCommand(wParam, lParam);
    RunCommand(command, 0);
    return TRUE;
}

LRESULT CHqAlertSetView::OnClientUpdate(WPARAM wParam, LPARAM) {
    // The receiver owns the record, so a sender has to allocate it with new and must not use it
    // after the message. A null pointer is harmless here.
    delete reinterpret_cast<ClientUpdateRecord*>(wParam);
    Post(kViewCodeEventTree, WM_COMMAND, kCmdRefresh, 0);
    return 0;
}

// Opens the send log of the double-clicked rule. The page event goes first, so that the log page
// is asked for its window after the switch, then the page gets the rule, the tree its id, and the
// bar is changed last.
void CHqAlertSetView::OnDoubleClick() {
    const std::vector<int> selected = SelectedIndexes();
    if (selected.empty()) return;
    m_nRow = selected[0];
    m_pAlert = RuleAt(m_nRow);
    if (m_pAlert == nullptr) return;
    ShowPageData page;
    page.sourceCode = 9;
    page.pageCode = kSendLogPageCode;
    page.title = m_pAlert->Label.c_str();
    FireViewEvent(&page, kViewEventShowPage, m_hWnd, 9);
    Send(kSendLogPageCode, kMsgShowSendLog, reinterpret_cast<WPARAM>(m_pAlert), 0);
    Send(kViewCodeEventTree, kMsgSelectRule, 2, static_cast<LPARAM>(m_pAlert->AlertId));
    ToolBarData bar;
    bar.sourceCode = 9;
    bar.barKey = "TOOL_ALERTREPORT";
    FireViewEvent(&bar, kViewEventToolBar, m_hWnd, 9);
}

BOOL CHqAlertSetView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->hwndFrom == m_list.m_hWnd) {
        switch (header->code) {
            case DSLN_LBUTTONUP:
            case LVN_ITEMCHANGED:
                UpdateCommandBar();
                return TRUE;
            case NM_RCLICK: {
                // The right-clicked row may differ from the last selection, so the states are set
                // before the menu opens under the same key.
                UpdateCommandBar();
                PopupBarMenu(this, kBarKey, reinterpret_cast<const NMLISTVIEW*>(lParam)->ptAction);
                return TRUE;
            }
            case NM_DBLCLK:
                OnDoubleClick();
                return TRUE;
            default:
                break;
        }
    }
    return CHqCenterChildView::OnNotify(wParam, lParam, result);
}

}  // namespace alerts
