/*
 * Lists alert groups with a state icon and their alert counts, and turns bar, menu and mouse
 * actions into messages for the event tree and the rules page. FillList walks the collection that
 * OnLoad fetched and leaves out groups the user may not view. Rows carry a plain pointer to their
 * group, so the add, update and delete messages have to keep the rows in step with the collection.
 * UpdateCommandBar stores the selected group in m_pGroup, which the edit command reads later, so
 * it has to run after selection changes.
 */
#include "console/alerts/hq_alert_group_manage.h"

#include <cstdio>

#include "console/alerts/alert_bar_menu.h"
#include "console/alerts/alert_collection_access.h"
#include "console/alerts/alert_group_rights.h"
#include "console/alerts/event_tree_arguments.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/user.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/frame/command_bar_registry.h"

namespace alerts {

namespace {

constexpr DWORD kGroupListStyle = 0x40D;
constexpr int kGroupPageTitle = 34676;
constexpr int kGroupCountPattern = 33157;
constexpr int kGroupDeleteQuestion = 34431;
constexpr int kGroupDeleteCaption = 191;
constexpr int kGroupYesNo = 4;
constexpr int kGroupAnswerYes = 6;
// Without the operate right on "Alert": positions 0 to 5 hidden, the refresh shown.
constexpr std::uint32_t kNoAlertRightMask = 126;

// The position in the table is the column index FillGroupRow writes to: 0 the name, 1 the state
// icon, 2 the counts.
struct GroupColumn {
    int text;
    int width;
};
constexpr GroupColumn kGroupColumns[] = {{33918, 100}, {34919, 50}, {33516, 400}};

CUser* GroupUser() {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    return app ? app->GetCurrentUser() : nullptr;
}

// A negative id stands for no particular group: UpdateCommandBar passes -1 when nothing is
// selected and so asks for "Alert", while group 12 gives "12".
std::string GroupRightKey(int groupId) {
    return groupId < 0 ? std::string("Alert") : std::to_string(groupId);
}

// An empty group does not count as disabled, because at least one disabled alert is required. With
// three alerts, three disabled gives true and two gives false.
bool AllDisabled(const CAlertGroup& group) {
    return group.m_nDisabled > 0 && group.m_nDisabled == static_cast<int>(group.m_alerts.size());
}

// The loaded pattern receives three ints in the order total, enabled, disabled, so a changed text
// has to keep that order. The last two are the counters stored in the group, which are not
// recounted here. Longer results are cut to 511 characters.
std::string CountText(const CAlertGroup& group) {
    const std::string pattern = GetDataHost().LoadText(kGroupCountPattern);
    char text[512] = {};
    std::snprintf(text, sizeof(text), pattern.c_str(), static_cast<int>(group.m_alerts.size()),
                  group.m_nEnabled, group.m_nDisabled);
    return text;
}

}  // namespace

IMPLEMENT_DYNAMIC(HqAlertGroupManage, CHqCenterChildView)

BEGIN_MESSAGE_MAP(HqAlertGroupManage, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(HqAlertGroupManage::kLoadMessage, OnLoad)
ON_MESSAGE(HqAlertGroupManage::kAddMessage, OnAddGroup)
ON_MESSAGE(HqAlertGroupManage::kUpdateMessage, OnUpdateGroup)
ON_MESSAGE(HqAlertGroupManage::kDeleteMessage, OnDeleteGroup)
ON_MESSAGE(HqAlertGroupManage::kRecountMessage, OnRecount)
ON_MESSAGE(HqAlertGroupManage::kCommandMessage, OnBarCommand)
END_MESSAGE_MAP()

HqAlertGroupManage::HqAlertGroupManage()
    : m_collection([]() -> CAlertCollection* {
          // The app is looked up when the callable runs, not when the view is built. Without an
          // app the collection is null and, with no user to ask, both rights are refused.
          CHqBaseApp* app = CHqBaseApp::GetInstance();
          return app ? GetAlertCollection(app->GetDataDocument()) : nullptr;
      }),
      m_canView([](int groupId) {
          CUser* user = GroupUser();
          return user != nullptr && user->CanViewAlertGroup(GroupRightKey(groupId));
      }),
      m_canOperate([](int groupId) {
          CUser* user = GroupUser();
          return user != nullptr && user->CanOperateAlertGroup(GroupRightKey(groupId));
      }),
      m_ask([](const std::string& text, const std::string& caption, int type) {
          return static_cast<int>(ShowNoticeBox(text, caption, type));
      }),
      m_eventTree([] { return GetViewWindow(kViewCodeEventTree); }),
      m_rulesPage([] { return GetViewWindow(kViewCodeAlertSettings); }) {}

HqAlertGroupManage::~HqAlertGroupManage() {
    // The window goes while m_list and the callables still exist. Left to the base destructor,
    // messages sent during destruction would meet members that are already gone.
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CHqCenterChildView> HqAlertGroupManage::Make() {
    return std::make_unique<HqAlertGroupManage>();
}

int HqAlertGroupManage::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    SetTitleText(GetDataHost().LoadText(kGroupPageTitle).c_str());
    CRect client;
    GetClientRect(&client);
    // The list starts at the size of the whole client area; RecalcTitleLayout moves it below the
    // title. Returning -1 makes the window creation fail.
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | kGroupListStyle, client, this,
                       kListId))
        return -1;
    int c = 0;
    for (const GroupColumn& column : kGroupColumns) {
        m_list.InsertColumn(c, GetDataHost().LoadText(column.text).c_str(), LVCFMT_LEFT,
                            column.width);
        // The index moves on in the second call because both calls have to address the same
        // column.
        m_list.EnableColumnSort(c++);
    }
    return 0;
}

void HqAlertGroupManage::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    // A layout can be asked for before the list has its window, and then there is nothing to move.
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    // This leaves one pixel free at the left, right and bottom: a client width of 500 gives a list
    // 498 wide.
    m_list.MoveWindow(1, kTitleHeight, client.Width() - 2, client.Height() - kTitleHeight - 1);
}

void HqAlertGroupManage::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}

// The row does not own the group. The pointer holds only as long as the collection keeps the
// group, so a row has to go before its group is freed.
CAlertGroup* HqAlertGroupManage::GroupAt(int row) {
    return reinterpret_cast<CAlertGroup*>(m_list.GetItemData(row));
}

// Compares pointers instead of remembering row numbers, which shift when rows are deleted or
// sorted. Gives -1 for a group without a row, such as one the user may not view.
int HqAlertGroupManage::RowOf(const CAlertGroup* group) {
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        if (GroupAt(i) == group) return i;
    return -1;
}

void HqAlertGroupManage::FillGroupRow(int row, CAlertGroup& group, bool countSortsByText) {
    // The recount has to come first, since AllDisabled and CountText both read the counters it
    // sets.
    group.CountAlerts();
    m_list.SetItemText(row, 0, group.m_strName.c_str());
    m_list.SetCellSortValue(row, 0, vorn::VariableData(group.m_strName.c_str()));
    const bool gray = AllDisabled(group);
    m_list.SetItemText(row, 1, "");
    m_list.SetCellString(row, 1, gray ? "FOLDER_S_GRAY" : "FOLDER_S_GREEN");
    m_list.MarkCell(row, 1, TRUE);
    // The cell shows an icon and no text, so sorting needs a value of its own: 0 for a fully
    // disabled group, 1 otherwise.
    m_list.SetCellSortValue(row, 1, vorn::VariableData(gray ? 0 : 1));
    const std::string count = CountText(group);
    m_list.SetItemText(row, 2, count.c_str());
    if (countSortsByText)
        m_list.SetCellSortValue(row, 2, vorn::VariableData(count.c_str()));
    else
        m_list.SetCellSortValue(row, 2,
                                vorn::VariableData(static_cast<int>(group.m_alerts.size())));
    m_list.SetItemData(row, reinterpret_cast<LPARAM>(&group));
}

// Rebuilds the rows from nothing. The selection is lost with the old rows, so m_pGroup is cleared
// too; a null collection leaves the list empty.
void HqAlertGroupManage::FillList() {
    m_list.DeleteAllItems();
    m_pGroup = nullptr;
    if (m_pCollection != nullptr)
        for (const std::unique_ptr<CAlertGroup>& group : m_pCollection->Groups()) {
            // Skipped groups get no row, so a row number is not a position in Groups().
            if (!m_canView(group->m_nGroupId)) continue;
            const int row = m_list.InsertItem(m_list.GetItemCount(), "");
            if (row >= 0) FillGroupRow(row, *group, false);
        }
    m_list.Invalidate(FALSE);
}

// Updates icons and counts in place, which keeps the rows and the selection. It shows the counters
// as the groups hold them, so whoever changed an alert must have recounted before.
void HqAlertGroupManage::RefreshCounts() {
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        CAlertGroup* group = GroupAt(row);
        if (group == nullptr) continue;
        m_list.SetCellString(row, 1, AllDisabled(*group) ? "FOLDER_S_GRAY" : "FOLDER_S_GREEN");
        m_list.SetItemText(row, 2, CountText(*group).c_str());
        m_list.SetCellSortValue(row, 2,
                                vorn::VariableData(static_cast<int>(group->m_alerts.size())));
    }
    m_list.Invalidate(FALSE);
}

LRESULT HqAlertGroupManage::OnLoad(WPARAM, LPARAM) {
    m_pCollection = m_collection();
    UpdateCommandBar();
    FillList();
    return 0;
}

LRESULT HqAlertGroupManage::OnAddGroup(WPARAM, LPARAM lParam) {
    CAlertGroup* group = GroupOfArgument(m_collection(), lParam);
    if (group == nullptr) return 0;
    const int row = m_list.InsertItem(m_list.GetItemCount(), "");
    if (row >= 0) FillGroupRow(row, *group, true);
    m_list.Invalidate(FALSE);
    return 0;
}

LRESULT HqAlertGroupManage::OnUpdateGroup(WPARAM, LPARAM lParam) {
    CAlertGroup* group = GroupOfArgument(m_collection(), lParam);
    const int row = group != nullptr && m_list.GetItemCount() > 0 ? RowOf(group) : -1;
    if (row >= 0) {
        FillGroupRow(row, *group, true);
        m_list.Invalidate(FALSE);
    }
    return 0;
}

// The row is found through the group's pointer, so this message has to arrive while the group can
// still be looked up. Clearing m_pGroup keeps a later edit command from using the deleted group.
LRESULT HqAlertGroupManage::OnDeleteGroup(WPARAM, LPARAM lParam) {
    CAlertGroup* group = GroupOfArgument(m_collection(), lParam);
    const int row = group != nullptr && m_list.GetItemCount() > 0 ? RowOf(group) : -1;
    if (row >= 0) {
        m_list.DeleteItem(row);
        m_list.Invalidate(FALSE);
    }
    if (m_pGroup == group) m_pGroup = nullptr;
    return 0;
}

LRESULT HqAlertGroupManage::OnRecount(WPARAM, LPARAM) {
    RefreshCounts();
    return 0;
}

// The result is a snapshot of row numbers. It goes stale once rows are added, removed or sorted,
// so callers that change the list collect pointers or ids first or walk it backwards.
std::vector<int> HqAlertGroupManage::SelectedIndexes() {
    std::vector<int> indexes;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    while (position != nullptr) indexes.push_back(m_list.GetNextSelectedItem(position));
    return indexes;
}

// Works in two layers: the operate right enables or disables positions, and the selection decides
// which are hidden. With one or more rows selected it also sets m_pGroup, so calling it changes
// what the edit command acts on.
void HqAlertGroupManage::UpdateCommandBar() {
    static constexpr int kOperable[] = {0, 1, 2, 3, 4, 5};
    const std::vector<int> selected = SelectedIndexes();
    // What a right allowed for an earlier selection is worked out afresh.
    EnableCommandBarItems(kBarKey, kOperable, 6, 1);
    if (selected.empty()) {
        static constexpr int kNoSelection[] = {1, 2, 3, 4, 5};
        CheckCommandBarItems(kBarKey, kNoSelection, 5, 0);
        // With no group to ask about, the general "Alert" right decides.
        if (!m_canOperate(-1)) SetCommandBarChecks(kBarKey, kNoAlertRightMask);
        return;
    }
    if (selected.size() == 1) {
        m_pGroup = GroupAt(selected[0]);
        if (m_pGroup != nullptr && !m_canOperate(m_pGroup->m_nGroupId))
            EnableCommandBarItems(kBarKey, kOperable, 6, 0);
        int hidden[] = {0, 4};
        // One of the two switching positions is hidden for a single group. With 0 enabled and 3
        // disabled the hidden pair is 0 and 5; with 2 enabled and 1 disabled it is 0 and 4.
        if (m_pGroup != nullptr && m_pGroup->m_nDisabled > 0 && m_pGroup->m_nEnabled == 0)
            hidden[1] = 5;
        CheckCommandBarItems(kBarKey, hidden, 2, 0);
        return;
    }
    // A single group without the operate right disables the positions for the whole selection, so
    // the search stops there.
    for (int row : selected) {
        m_pGroup = GroupAt(row);
        if (m_pGroup != nullptr && !m_canOperate(m_pGroup->m_nGroupId)) {
            EnableCommandBarItems(kBarKey, kOperable, 6, 0);
            break;
        }
    }
    static constexpr int kSeveral[] = {0, 1};
    CheckCommandBarItems(kBarKey, kSeveral, 2, 0);
}

void HqAlertGroupManage::UpdateToolbarForTab() {
    ToolBarData data;
    data.sourceCode = 6;
    data.barKey = kBarKey;
    // The bar is named by the event first, and the states are then applied under the same key.
    FireViewEvent(&data, kViewEventToolBar, m_hWnd, 6);
    UpdateCommandBar();
}

// Has the rules page switch the alerts of the selected groups one by one, from the last selected
// row to the first: rows 1 and 4 are handled as 4, then 1. Each send returns after the page has
// handled it, so two groups do not overlap. A row without a group or a missing page ends the run.
void HqAlertGroupManage::SwitchSelectedGroups(UINT command) {
    const std::vector<int> selected = SelectedIndexes();
    for (auto at = selected.rbegin(); at != selected.rend(); ++at) {
        CAlertGroup* group = GroupAt(*at);
        const HWND rules = m_rulesPage();
        if (group == nullptr || rules == nullptr) break;
        ::SendMessage(rules, kGroupMessage, 1, reinterpret_cast<LPARAM>(group));
        // The rules page may change the list while it works: walk a copy of the pointers.
        std::vector<CAlert*> rulesOfGroup;
        for (const std::unique_ptr<CAlert>& rule : group->m_alerts)
            rulesOfGroup.push_back(rule.get());
        for (CAlert* rule : rulesOfGroup)
            ::SendMessage(rules, kCommandMessage, command, reinterpret_cast<LPARAM>(rule));
        ::SendMessage(rules, kGroupMessage, 1, reinterpret_cast<LPARAM>(group));
    }
    RefreshCounts();
}

// Bar messages and WM_COMMAND both end here. For kGroupMessage to the tree, wParam tells the
// action: 0 adds, 1 edits the group whose id is in lParam, -1 deletes it. Without a tree window
// these commands do nothing beyond the refresh at the end.
void HqAlertGroupManage::RunCommand(UINT command) {
    const HWND tree = m_eventTree();
    switch (command) {
        case kCmdDisableAll:
        case kCmdEnableAll:
            SwitchSelectedGroups(command);
            break;
        case kCmdAdd:
            if (tree) ::SendMessage(tree, kGroupMessage, 0, 0);
            break;
        case kCmdEdit:
            if (m_pGroup != nullptr && tree)
                ::SendMessage(tree, kGroupMessage, 1, static_cast<LPARAM>(m_pGroup->m_nGroupId));
            // Cleared so that the edited group is not kept by accident; UpdateCommandBar below
            // sets it again if a row is still selected.
            m_pGroup = nullptr;
            break;
        case kCmdDelete: {
            CDataHost& host = GetDataHost();
            if (m_ask(host.LoadText(kGroupDeleteQuestion), host.LoadText(kGroupDeleteCaption),
                      kGroupYesNo) != kGroupAnswerYes)
                break;
            // By id: the tree knows groups so, and a deleted group is freed before the next.
            std::vector<int> groups;
            // The ids are gathered before the first message goes out, because a deletion removes
            // rows and would shift the numbers of those still waiting.
            for (int row : SelectedIndexes())
                if (const CAlertGroup* group = GroupAt(row)) groups.push_back(group->m_nGroupId);
            for (auto at = groups.rbegin(); at != groups.rend(); ++at)
                if (tree)
                    ::SendMessage(tree, kGroupMessage, static_cast<WPARAM>(-1),
                                  static_cast<LPARAM>(*at));
            break;
        }
        case kCmdRefresh:
            if (tree) ::SendMessage(tree, WM_COMMAND, kCmdRefresh, 0);
            break;
        default:
            break;
    }
    m_list.Invalidate(FALSE);
    // The work above may have changed rows, counts or the selection, so the bar is worked out
    // again, also after a declined question.
    UpdateCommandBar();
}

LRESULT HqAlertGroupManage::OnBarCommand(WPARAM wParam, LPARAM) {
    RunCommand(static_cast<UINT>(wParam));
    return 0;
}

// Returning TRUE ends the routing for the six commands of this page; other ids go on to the base
// class.
BOOL HqAlertGroupManage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT command = LOWORD(wParam);
    switch (command) {
        case kCmdAdd:
        case kCmdEdit:
        case kCmdDelete:
        case kCmdEnableAll:
        case kCmdDisableAll:
        case kCmdRefresh:
            RunCommand(command);
            return TRUE;
        default:
            return CHqCenterChildView::OnCommand(wParam, lParam);
    }
}

// Opens the double-clicked group on the rules page: first the bar, then the tree's selection by
// id, then the page switch, and last the group itself.
void HqAlertGroupManage::OnDoubleClick() {
    const std::vector<int> selected = SelectedIndexes();
    if (selected.empty()) return;
    m_pGroup = GroupAt(selected[0]);
    if (m_pGroup == nullptr) return;
    ToolBarData bar;
    bar.sourceCode = 8;
    bar.barKey = "TOOL_ALERTSETVIEW";
    FireViewEvent(&bar, kViewEventToolBar, m_hWnd, 6);
    if (HWND tree = m_eventTree())
        ::SendMessage(tree, kLoadMessage, 1, static_cast<LPARAM>(m_pGroup->m_nGroupId));
    ShowPageData page;
    page.sourceCode = 9;
    page.pageCode = kViewCodeAlertSettings;
    page.title = m_pGroup->m_strName.c_str();
    FireViewEvent(&page, kViewEventShowPage, m_hWnd, 8);
    // Posted, not sent, so the rules page takes it from the queue after this handler has fired the
    // page switch. A hidden rules page would note the group without building its rows.
    if (HWND rules = m_rulesPage())
        ::PostMessage(rules, kGroupMessage, 0, reinterpret_cast<LPARAM>(m_pGroup));
}

BOOL HqAlertGroupManage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->hwndFrom == m_list.m_hWnd) {
        switch (header->code) {
            case DSLN_LBUTTONUP:
            // Selection changes made with the keyboard arrive here too, which keeps m_pGroup in
            // step without a click.
            case LVN_ITEMCHANGED:
                UpdateCommandBar();
                return TRUE;
            case NM_RCLICK: {
                // The menu is opened under the same key as the bar, so the states have to match
                // the clicked row before it pops up.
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
