// The events pane: creation, its modes and buttons, the tree of groups and rules and the
// messages the alert pages send it.
#include "console/navigation/hq_event_tree_view.h"

#include <cstdio>
#include <string>
#include <utility>

#include "console/common/alert_rules_source.h"
#include "console/core/resource_ini.h"
#include "console/core/view_event_bus.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "platform/window.h"

BEGIN_MESSAGE_MAP(CHqEventTreeView, CHqLeftChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(CHqEventTreeView::kGroupCommandMessage, OnGroupCommand)
ON_MESSAGE(CHqEventTreeView::kAlertChangedMessage, OnAlertChanged)
ON_MESSAGE(CHqEventTreeView::kAlertAddedMessage, OnAlertAdded)
ON_MESSAGE(CHqEventTreeView::kAlertRemovedMessage, OnAlertRemoved)
ON_MESSAGE(CHqEventTreeView::kShowItemMessage, OnShowItem)
ON_MESSAGE(CHqEventTreeView::kPageCommandMessage, OnPageCommand)
ON_MESSAGE(CHqEventTreeView::kAlertImageMessage, OnAlertImage)
ON_NOTIFY(DSTN_DBLCLK, CHqEventTreeView::kTreeId, OnTreeSelect)
ON_NOTIFY(DSTN_RCLICK, CHqEventTreeView::kTreeId, OnTreeRClick)
END_MESSAGE_MAP()

namespace {

struct EventButtonRow {
    UINT id;
    unsigned text;
    int x;
    int y;
};

constexpr EventButtonRow kEventButtons[6] = {
    {500, 34849, 1, 0},   {501, 32947, 36, 27},  {502, 33978, 36, 54},
    {503, 33831, 36, 81}, {504, 33830, 36, 108}, {505, 34601, 36, 135},
};

constexpr const char* kToggleShownImages[4] = {"BUTTON_ALERTH_E", "BUTTON_ALERTH_E",
                                               "BUTTON_ALERTH_E", "BUTTON_ALERTH_E"};
constexpr const char* kToggleHiddenImages[4] = {"BUTTON_ALERTH_F", "BUTTON_ALERTH_F",
                                                "BUTTON_ALERTH_F", "BUTTON_ALERTH_F"};
constexpr const char* kQueryButtonImages[4] = {"BUTTON_ALERT_NOR", "BUTTON_ALERT_OVER",
                                               "BUTTON_ALERT_DOWN", "BUTTON_ALERT_DISABLE"};

// Positions of the bars hidden while nothing or the root is selected.
constexpr int kRootHiddenPositions[] = {1, 2, 3, 4, 5};

const EventTreeMode& ModeRow(int mode) {
    return kEventTreeModes[mode >= 0 && mode < static_cast<int>(kEventTreeModes.size())
                               ? static_cast<std::size_t>(mode)
                               : 0];
}

}  // namespace

CHqEventTreeView::CHqEventTreeView() = default;

CHqEventTreeView::~CHqEventTreeView() = default;

// ---- Creation and layout ---------------------------------------------------------------------

int CHqEventTreeView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CHqLeftChildView::OnCreate(lpCreateStruct) == -1) return -1;
    const RECT none{0, 0, 0, 0};
    if (!m_tree.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP | kTreeStyleBits, none,
                       this, kTreeId))
        return -1;
    for (std::size_t i = 0; i < std::size(kEventButtons); ++i) {
        const EventButtonRow& row = kEventButtons[i];
        const RECT rect{row.x, row.y, row.x + kButtonWidth, row.y + kButtonHeight};
        if (!m_buttons[i].Create(LoadText(row.text).c_str(), WS_CHILD, rect, this, row.id))
            return -1;
        m_buttons[i].SetImageKeys(i == 0 ? kToggleShownImages : kQueryButtonImages, 4, FALSE);
    }
    FitToPaneBody(this, &m_tree);
    return 0;
}

void CHqEventTreeView::OnSize(UINT nType, int cx, int cy) {
    CHqLeftChildView::OnSize(nType, cx, cy);
    PlaceButtons();
}

void CHqEventTreeView::PlaceButtons() {
    RECT body;
    GetBodyRect(&body);
    for (std::size_t i = 0; i < std::size(kEventButtons); ++i) {
        if (m_buttons[i].GetSafeHwnd() == nullptr) continue;
        m_buttons[i].SetWindowPos(nullptr, body.left + kEventButtons[i].x,
                                  body.top + kEventButtons[i].y, kButtonWidth, kButtonHeight,
                                  SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CHqEventTreeView::RecalcTitleLayout() {
    CHqLeftChildView::RecalcTitleLayout();
    PlaceButtons();
    if (m_nCurrentTab == 0 && m_tree.GetSafeHwnd() != nullptr) {
        FitToPaneBody(this, &m_tree);
        m_tree.ShowWindow(SW_SHOW);
        m_tree.RecalcLayout();
        m_tree.Invalidate(FALSE);
    }
}

CDSButton* CHqEventTreeView::GetButton(UINT id) {
    if (id < kToggleButton || id > kAdvancedButton) return nullptr;
    return &m_buttons[id - kToggleButton];
}

void CHqEventTreeView::ShowButtons() {
    for (std::size_t i = 0; i < std::size(m_buttons); ++i) {
        if (m_buttons[i].GetSafeHwnd() == nullptr) continue;
        const bool shown = i == 0 || m_bTimeButtons;
        m_buttons[i].ShowWindow(shown ? SW_SHOW : SW_HIDE);
    }
}

void CHqEventTreeView::ToggleTimeButtons() {
    m_bTimeButtons = !m_bTimeButtons;
    m_buttons[0].SetImageKeys(m_bTimeButtons ? kToggleShownImages : kToggleHiddenImages, 4, FALSE);
    ShowButtons();
    m_buttons[0].Invalidate(FALSE);
}

// ---- Tabs --------------------------------------------------------------------------------------

int CHqEventTreeView::GetTabCount() { return kEventTreeTabCount; }

CString CHqEventTreeView::GetTabTitle(int index) {
    if (index < 0 || index >= kEventTreeTabCount) return CString();
    return CString(LoadText(ModeRow(index).tabText).c_str());
}

const char* CHqEventTreeView::GetTabIcon(int index) {
    if (index < 0 || index >= kEventTreeTabCount) return nullptr;
    return ModeRow(index).tabIcon;
}

BOOL CHqEventTreeView::SelectTab(int index) {
    if (index < 0 || index >= static_cast<int>(kEventTreeModes.size())) return FALSE;
    m_nCurrentTab = index;
    FillTree();
    UpdateCommandBar();
    const EventTreeMode& mode = ModeRow(index);
    const std::string title = LoadText(mode.pageTitle);
    if (index == 0) {
        for (CDSButton& button : m_buttons)
            if (button.GetSafeHwnd() != nullptr) button.ShowWindow(SW_HIDE);
        if (m_tree.GetSafeHwnd() != nullptr) m_tree.ShowWindow(SW_SHOW);
        ShowBar(kViewCodeEventTree, mode.barKey);
        ShowPage(mode.querySource, mode.page, title);
        PostToView(kGroupsPage, kShowItemMessage, 0, 0);
    } else {
        if (m_tree.GetSafeHwnd() != nullptr) m_tree.ShowWindow(SW_HIDE);
        ShowButtons();
        ShowPage(mode.querySource, mode.page, title);
        ShowBar(9, mode.barKey);
    }
    if (m_hWnd != nullptr) RecalcTitleLayout();
    return TRUE;
}

// ---- The tree ----------------------------------------------------------------------------------

void CHqEventTreeView::FillTree(bool reload) {
    if (m_bTreeFilled || m_tree.GetSafeHwnd() == nullptr) return;
    std::vector<AlertGroupInfo> listed = ListAlertGroups(reload && m_bSourceTaken);
    m_bSourceTaken = true;
    m_tree.DeleteAllItems();
    m_groupsById.clear();
    m_alertItems.clear();
    m_groups.clear();
    m_pCurrentGroup = nullptr;
    m_tree.ShowWindow(SW_HIDE);
    const std::string rootText = LoadText(kRootText);
    CDSTreeCtrl::Node* root =
        m_tree.InsertItem(rootText.c_str(), nullptr, nullptr, DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE, 0,
                          nullptr, "ALETMANG_ROOT", kRootItem, 0, nullptr);
    CDSTreeCtrl::Node* after = nullptr;
    for (const AlertGroupInfo& info : listed) {
        if (!MayView(std::to_string(info.groupId))) continue;
        Group& group = m_groups.emplace_back();
        group.id = info.groupId;
        group.name = info.name;
        for (const AlertRuleInfo& rule : info.rules) {
            Alert& alert = group.alerts.emplace_back();
            alert.id = rule.alertId;
            alert.groupId = info.groupId;
            alert.name = rule.label;
            alert.disabled = rule.disabled;
        }
        group.counts = CountEventTreeAlerts(group.alerts);
        after = InsertGroupItem(group, after);
        for (Alert& alert : group.alerts) InsertAlertItem(group, alert);
    }
    if (root != nullptr) m_tree.Expand(root, 2);
    m_bTreeFilled = true;
}

CDSTreeCtrl::Node* CHqEventTreeView::InsertGroupItem(Group& group, CDSTreeCtrl::Node* after) {
    CDSTreeCtrl::Node* root = m_tree.GetRootItem();
    if (root == nullptr) return nullptr;
    CDSTreeCtrl::Node* item =
        m_tree.InsertItem(group.name.c_str(), root, after, DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE, 0,
                          nullptr, GroupFolderImage(group.counts), kGroupItem, 0, &group);
    group.item = item;
    // A group id listed twice keeps its first group, as the rules name their group by id.
    m_groupsById.try_emplace(group.id, &group);
    return item;
}

CDSTreeCtrl::Node* CHqEventTreeView::InsertAlertItem(Group& group, Alert& alert) {
    if (group.item == nullptr) return nullptr;
    CDSTreeCtrl::Node* item = m_tree.InsertItem(
        alert.name.c_str(), group.item, nullptr, DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE, 0, nullptr,
        kEventTreeImages[static_cast<std::size_t>(AlertImageIndex(alert.disabled))], kAlertItem, 0,
        &alert);
    if (item != nullptr) m_alertItems[alert.id] = item;
    return item;
}

CDSTreeCtrl::Node* CHqEventTreeView::FindGroupItem(int id) const {
    const Group* group = FindGroup(id);
    return group != nullptr ? group->item : nullptr;
}

CDSTreeCtrl::Node* CHqEventTreeView::FindAlertItem(int id) const {
    auto found = m_alertItems.find(id);
    return found != m_alertItems.end() ? found->second : nullptr;
}

const CHqEventTreeView::Group* CHqEventTreeView::FindGroup(int id) const {
    auto found = m_groupsById.find(id);
    return found != m_groupsById.end() ? found->second : nullptr;
}

CHqEventTreeView::Group* CHqEventTreeView::MutableGroup(int id) {
    auto found = m_groupsById.find(id);
    return found != m_groupsById.end() ? found->second : nullptr;
}

CHqEventTreeView::Group* CHqEventTreeView::GroupOfItem(CDSTreeCtrl::Node* item) const {
    return item != nullptr && item->nUser1 == kGroupItem ? static_cast<Group*>(item->pData)
                                                         : nullptr;
}

CHqEventTreeView::Alert* CHqEventTreeView::AlertOfItem(CDSTreeCtrl::Node* item) const {
    return item != nullptr && item->nUser1 == kAlertItem ? static_cast<Alert*>(item->pData)
                                                         : nullptr;
}

void CHqEventTreeView::UpdateGroupItem(Group& group) {
    group.counts = CountEventTreeAlerts(group.alerts);
    if (group.item != nullptr) m_tree.SetItemImageKey(group.item, GroupFolderImage(group.counts));
}

void CHqEventTreeView::SetAlertImage(CDSTreeCtrl::Node* item, int index) {
    Alert* alert = AlertOfItem(item);
    if (alert == nullptr || index < 0 || index >= static_cast<int>(kEventTreeImages.size())) return;
    m_tree.SetItemImageKey(item, kEventTreeImages[static_cast<std::size_t>(index)]);
    if (Group* group = MutableGroup(alert->groupId)) UpdateGroupItem(*group);
    Repaint();
    if (HasView(kGroupsPage)) SendToView(kGroupsPage, kAlertImageMessage, 0, 0);
}

void CHqEventTreeView::Repaint() {
    if (m_tree.GetSafeHwnd() == nullptr) return;
    m_tree.RecalcLayout();
    m_tree.Invalidate(FALSE);
}

// ---- The command bar of mode 0 ---------------------------------------------------------------

void CHqEventTreeView::UpdateCommandBar() {
    CDSTreeCtrl::Node* item = m_tree.GetSafeHwnd() != nullptr ? m_tree.GetSelectedItem() : nullptr;
    if (item == nullptr || item->nUser1 == kRootItem) {
        CheckCommandBarItems("TOOL_ALERTGROUP", kRootHiddenPositions,
                             static_cast<int>(std::size(kRootHiddenPositions)), 0);
    } else if (const Group* group = GroupOfItem(item)) {
        const int hidden[] = {1, 2, HiddenRulesBarPosition(group->counts), 8, 9};
        CheckCommandBarItems("TOOL_ALERTSETVIEW", hidden, static_cast<int>(std::size(hidden)), 0);
    }
}

// ---- The bus -----------------------------------------------------------------------------------

void CHqEventTreeView::ShowPage(int source, int page, const std::string& title) {
    ShowPageData data;
    data.sourceCode = source;
    data.pageCode = page;
    data.title = title.c_str();
    FireViewEvent(&data, kViewEventShowPage, m_hWnd, kViewCodeEventTree);
}

void CHqEventTreeView::ShowBar(int source, const char* key) {
    ToolBarData data;
    data.sourceCode = source;
    data.barKey = key;
    FireViewEvent(&data, kViewEventToolBar, m_hWnd, kViewCodeEventTree);
}

void CHqEventTreeView::PostToView(int code, UINT message, WPARAM wParam, LPARAM lParam) {
    if (HWND window = GetViewWindow(code)) ::PostMessage(window, message, wParam, lParam);
}

LRESULT CHqEventTreeView::SendToView(int code, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = GetViewWindow(code);
    return window != nullptr ? ::SendMessage(window, message, wParam, lParam) : 0;
}

bool CHqEventTreeView::HasView(int code) const {
    HWND window = GetViewWindow(code);
    return window != nullptr && ::IsWindow(window);
}

// ---- Selection -------------------------------------------------------------------------------

void CHqEventTreeView::OnTreeSelect(NMHDR*, LRESULT* pResult) {
    if (pResult != nullptr) *pResult = 0;
    if (m_nCurrentTab != 0) return;
    CDSTreeCtrl::Node* item = m_tree.GetSelectedItem();
    if (item == nullptr) return;
    HWND self = m_hWnd;
    if (item->nUser1 == kRootItem) {
        ShowBar(kViewCodeEventTree, "TOOL_ALERTGROUP");
        ShowPage(9, kGroupsPage, item->szText);
    } else if (Group* group = GroupOfItem(item)) {
        m_pCurrentGroup = group;
        UpdateCommandBar();
        const std::string text = item->szText;
        ShowBar(kViewCodeEventTree, "TOOL_ALERTSETVIEW");
        ShowPage(9, kRulesPage, text);
        if (!::IsWindow(self)) return;
        if (HasView(kRulesPage)) {
            PostToView(kRulesPage, kGroupCommandMessage, 0, group->id);
            m_tree.Expand(item, (item->dwState & DSTIS_EXPANDED) != 0 ? 1 : 2);
            Repaint();
        }
    } else if (Alert* alert = AlertOfItem(item)) {
        m_pCurrentGroup = MutableGroup(alert->groupId);
        const std::string text = item->szText;
        const int alertId = alert->id;
        const int groupId = alert->groupId;
        ShowPage(9, kAlertReportPage, text);
        if (!::IsWindow(self)) return;
        SendToView(kAlertReportPage, kQueryMessage, static_cast<WPARAM>(alertId), 0);
        if (!::IsWindow(self)) return;
        ShowBar(9, "TOOL_ALERTREPORT");
        PostToView(kRulesPage, kGroupCommandMessage, 0, groupId);
    }
}

// ---- Messages from the alert pages -----------------------------------------------------------

LRESULT CHqEventTreeView::OnGroupCommand(WPARAM wParam, LPARAM lParam) {
    const int how = static_cast<int>(static_cast<INT_PTR>(wParam));
    if (how == 0) {
        AddGroup();
        return 0;
    }
    if (how != -1 && how != 1) return 0;
    Group* group = MutableGroup(static_cast<int>(lParam));
    if (group == nullptr || group->item == nullptr) return 0;
    m_tree.SelectItem(group->item);
    if (how == -1)
        DeleteGroup(*group, false);
    else
        RenameGroup(*group);
    return 0;
}

LRESULT CHqEventTreeView::OnAlertChanged(WPARAM, LPARAM lParam) {
    const auto* rule = reinterpret_cast<const AlertRuleInfo*>(lParam);
    if (rule == nullptr) return 0;
    CDSTreeCtrl::Node* item = FindAlertItem(rule->alertId);
    Alert* alert = AlertOfItem(item);
    if (alert == nullptr) return 0;
    alert->name = rule->label;
    alert->disabled = rule->disabled;
    m_tree.SetItemText(item, rule->label.c_str());
    SetAlertImage(item, AlertImageIndex(rule->disabled));
    return 0;
}

LRESULT CHqEventTreeView::OnAlertAdded(WPARAM wParam, LPARAM lParam) {
    const auto* rule = reinterpret_cast<const AlertRuleInfo*>(lParam);
    Group* group = MutableGroup(static_cast<int>(wParam));
    if (rule == nullptr || group == nullptr || group->item == nullptr ||
        m_alertItems.count(rule->alertId) != 0)
        return 0;
    Alert& alert = group->alerts.emplace_back();
    alert.id = rule->alertId;
    alert.groupId = group->id;
    alert.name = rule->label;
    alert.disabled = rule->disabled;
    InsertAlertItem(*group, alert);
    Repaint();
    return 0;
}

LRESULT CHqEventTreeView::OnAlertRemoved(WPARAM, LPARAM lParam) {
    const auto* rule = reinterpret_cast<const AlertRuleInfo*>(lParam);
    if (rule == nullptr) return 0;
    CDSTreeCtrl::Node* item = FindAlertItem(rule->alertId);
    Alert* alert = AlertOfItem(item);
    if (alert == nullptr) return 0;
    Group* group = MutableGroup(alert->groupId);
    m_alertItems.erase(rule->alertId);
    m_tree.DeleteItem(item);
    if (group != nullptr) {
        group->alerts.remove_if([alert](const Alert& entry) { return &entry == alert; });
        UpdateGroupItem(*group);
    }
    Repaint();
    return 0;
}

LRESULT CHqEventTreeView::OnShowItem(WPARAM wParam, LPARAM lParam) {
    if (wParam != 1 && wParam != 2) return 0;
    const int id = static_cast<int>(lParam);
    CDSTreeCtrl::Node* item = wParam == 1 ? FindGroupItem(id) : FindAlertItem(id);
    if (item == nullptr) item = wParam == 1 ? FindAlertItem(id) : FindGroupItem(id);
    if (item == nullptr) return 0;
    if (wParam == 1) m_tree.Expand(item, 2);
    if (item->pParent != nullptr) m_tree.Expand(item->pParent, 2);
    m_tree.SelectItem(item);
    Repaint();
    return 0;
}

LRESULT CHqEventTreeView::OnPageCommand(WPARAM, LPARAM) { return 0; }

LRESULT CHqEventTreeView::OnAlertImage(WPARAM wParam, LPARAM lParam) {
    const auto* rule = reinterpret_cast<const AlertRuleInfo*>(lParam);
    if (rule == nullptr || wParam >= kEventTreeImages.size()) return 0;
    CDSTreeCtrl::Node* item = FindAlertItem(rule->alertId);
    Alert* alert = AlertOfItem(item);
    if (alert == nullptr) return 0;
    alert->disabled = rule->disabled;
    SetAlertImage(item, static_cast<int>(wParam));
    return 0;
}
