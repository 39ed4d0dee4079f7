/*
 * Shows the monitors of one monitor group, or of all groups, either as a list of group rows with
 * devices and state icons or as a grid of icons. Show, refresh and toolbar messages lead to a
 * rebuild from the document's tree, where m_pGroup and m_nFilter decide what appears, while add,
 * change and remove notices patch the rows or icons in place. A list rebuild fills the grid too,
 * so that state keys computed for the rows can be used again. Menu and open requests first store
 * their node in m_pNode, and OnCommand acts on it afterwards. Dialogs, other panes and document
 * loading are reached through m_hooks.
 */
#include "console/pages/view/hq_monitor_view.h"

#include <list>
#include <optional>

#include "console/common/request_dialogs.h"
#include "console/common/requests/test_monitors_request.h"
#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/core/view_groups.h"
#include "console/data/comm_obj.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/frame/full_screen_switch.h"
#include "console/frame/main_menu_pages.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "console/navigation/hq_view_tree_view.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/view/monitor_view_tip.h"
#include "console/pages/view/state_icon_keys.h"
#include "skin/controls/ds_menu_item.h"

namespace {

// These codes tell ApplyNodeChange which kind of notice it is handling.
constexpr int kAddOperation = 2177;
constexpr int kChangeOperation = 2182;
constexpr int kRemoveOperation = 2179;
constexpr unsigned kListModeCaption = 288;
constexpr unsigned kIconModeCaption = 289;
constexpr unsigned kGroupHeader = 33137;
constexpr unsigned kDeviceHeader = 33274;
constexpr unsigned kMonitorHeader = 33005;
constexpr unsigned kAllGroupsTitle = 34168;
constexpr unsigned kTipPrefix = 32976;
// Both keys go to LoadMenu exactly as written, so their spelling is part of the lookup.
constexpr const char* kMonitorMenuBar = "TOOL_MONOTOR_TEST";
constexpr const char* kDeviceMenuBar = "TOOL_MONITOR_VIEWPOP";

CHqDataDocoment* MonitorViewDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

bool IsGroupNode(const TreeData* node) {
    return node != nullptr &&
           (node->m_nType == TreeData::kKindGroup || node->m_nType == TreeData::kKindTopGroup);
}

// The node itself or its nearest ancestor of a kind.
TreeData* SelfOrAncestor(TreeData* node, bool (*wanted)(const TreeData*)) {
    for (TreeData* at = node; at != nullptr; at = at->m_pParent)
        if (wanted(at)) return at;
    return nullptr;
}

bool IsDeviceNode(const TreeData* node) {
    return node != nullptr && node->m_nType == TreeData::kKindDevice;
}

// Returns a separate vector, so a caller can recurse or alter rows while looping without holding
// an iterator into the tree's own child list. Entries can be null, which is why the walks test
// each child.
std::vector<TreeData*> ChildrenOf(const TreeData* node) {
    std::vector<TreeData*> children;
    TreeData::CopyChildren(node, children);
    return children;
}

}  // namespace

IMPLEMENT_DYNAMIC(HqMonitorView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(HqMonitorView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_MESSAGE(HqMonitorView::kShowMessage, OnShowMonitorView)
ON_MESSAGE(HqMonitorView::kRefreshMessage, OnRefresh)
ON_MESSAGE(HqMonitorView::kCommandMessage, OnToolCommand)
ON_MESSAGE(HqMonitorView::kReadyMessage, OnReady)
ON_MESSAGE(HqMonitorView::kGroupsChangedMessage, OnMonitorViewsChanged)
ON_MESSAGE(HqMonitorView::kNodeAddedMessage, OnNodeAdded)
ON_MESSAGE(HqMonitorView::kNodeChangedMessage, OnNodeChanged)
ON_MESSAGE(HqMonitorView::kNodeRemovedMessage, OnNodeRemoved)
ON_MESSAGE(HqMonitorView::kOpenNodeMessage, OnOpenNode)
ON_MESSAGE(HqMonitorView::kMonitorMenuMessage, OnMonitorMenu)
ON_MESSAGE(HqMonitorView::kDeviceMenuMessage, OnDeviceMenu)
END_MESSAGE_MAP()

HqMonitorView::HqMonitorView() {
    // The callers test a hook before using it, so an empty hook simply turns its action off. An
    // empty refreshSeconds falls back to the same 120 seconds that is used here when there is no
    // application object.
    m_hooks.refreshSeconds = [] {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        return app != nullptr ? app->m_nRefreshInterval : 120;
    };
    m_hooks.reloadGroups = []() -> MonitorViewList* {
        CHqDataDocoment* document = MonitorViewDocument();
        return document != nullptr ? document->GetMonitorViews(1) : nullptr;
    };
    m_hooks.handToViewsPane = [](MonitorViewList* groups) {
        // FromHandlePermanent gives null for a window that MFC has no lasting object for, and the
        // cast gives null for one of another class. Either way the hook reports false and the
        // groups are not handed over.
        auto* pane = dynamic_cast<CHqViewTreeView*>(
            CWnd::FromHandlePermanent(GetViewWindow(kViewCodeViewTree)));
        if (pane == nullptr) return false;
        pane->OnMonitorGroupsLoaded(groups);
        return true;
    };
    m_hooks.objectsLoaded = [] {
        CHqDataDocoment* document = MonitorViewDocument();
        return document != nullptr && document->m_bObjectsLoaded.load() != 0;
    };
    m_hooks.openInTree = [](TreeData* node) {
        // The current node and the main page are set before the tree is told to select, and
        // SendMessage returns only after the tree has handled the selection.
        SetCurrentNode(node);
        SelectMainMenuPage(0, GetViewWindow(kViewCodeMainFrame));
        if (HWND tree = GetViewWindow(kViewCodeMonitorTree))
            ::SendMessage(tree, CHqMonitorTreeView::kSelectNodeMessage,
                          reinterpret_cast<WPARAM>(node), 0);
    };
    m_hooks.testMonitor = [this](TreeData* monitor, int force) {
        TestMonitorsRequest request;
        request.ids.push_back(monitor->GetId().str());
        request.force = force;
        RunDialog(m_hWnd, request);
    };
    m_hooks.editDevice = [](TreeData* device) {
        // The monitor tree's property dialog edits, stores and reports the device.
        PostToViewCode(kViewCodeMonitorTree, 2180, 0, reinterpret_cast<LPARAM>(device));
    };
    m_hooks.popupMenu = [this](const char* barKey) {
        // The menu is made at the first popup and kept for later ones; only its content is loaded
        // anew for each bar key.
        if (!m_pMenu) m_pMenu = std::make_unique<CCustomMenu>();
        POINT at{};
        ::GetCursorPos(&at);
        m_pMenu->CreateIfNeeded();
        m_pMenu->LoadMenu(barKey);
        m_pMenu->TrackPopupMenu(0, at.x, at.y, this);
    };
    m_hooks.monitorTip = [](TreeData* monitor, std::string& tip) {
        return BuildMonitorViewTip(monitor, tip);
    };
    m_hooks.fullScreen = [](CWnd* control, const std::string&) {
        if (CFullScreenSwitch* screen = GetFullScreenSwitch()) screen->EnterFullScreen(1, control);
    };
}

HqMonitorView::~HqMonitorView() {
    // A menu still open would deliver its commands to a page that is gone.
    if (m_pMenu) m_pMenu->DestroyMenuWindow();
}

// ---- Window ----

int HqMonitorView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    CRect client;
    GetClientRect(&client);
    if (!m_list.Create(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | LVS_REPORT | LVS_SINGLESEL |
                           LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED,
                       client, this, kListId))
        return -1;
    m_list.SetRowHeight(kRowHeight);
    m_list.InsertColumn(0, NodeText(kGroupHeader).c_str(), LVCFMT_LEFT, 100);
    m_list.InsertColumn(1, NodeText(kDeviceHeader).c_str(), LVCFMT_LEFT, 150);
    // The last column takes what the first two (100 + 150) leave over. A client width of 800 gives
    // 550, and one of 200 gives 0 instead of a negative width.
    m_list.InsertColumn(2, NodeText(kMonitorHeader).c_str(), LVCFMT_LEFT,
                        std::max(0, client.Width() - 250));
    m_list.SetMonitorTipSource([this](TreeData* monitor, std::string& tip) {
        return m_hooks.monitorTip && m_hooks.monitorTip(monitor, tip);
    });
    CDSImgListCtrl::RegisterDSImgListCtrlClass();
    if (!m_icons.Create("ClassDSImgListCtrl", "",
                        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | CDSImgListCtrl::kToolTipStyle,
                        client, this, kIconsId))
        return -1;
    m_icons.m_bImageInset = 0;
    m_icons.SetItemSize(kIconSide, kIconSide);
    m_icons.Relayout();
    m_icons.Redraw();
    // This has to follow the creation of both controls, since it moves both into play: it fits the
    // one for the current mode to the page, shows it and hides the other. The grid was created
    // visible and the list was not.
    ApplyMode();
    return 0;
}

void HqMonitorView::OnDestroy() {
    KillTimer(kRefreshTimer);
    KillTimer(kRepaintTimer);
    CHqCenterChildView::OnDestroy();
}

void HqMonitorView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    // Without both controls there is nothing to place yet, so a layout call that comes before
    // OnCreate has finished stops here.
    if (m_list.m_hWnd == nullptr || m_icons.m_hWnd == nullptr) return;
    if (m_nMode == kIconMode) {
        FitToPageBody(this, &m_icons);
    } else {
        CRect client;
        GetClientRect(&client);
        // The monitor column is stretched to the space left by the other two. With a client width
        // of 800 and columns of 100 and 150 it becomes 800 - 100 - 150 - 15 = 535.
        m_list.SetColumnWidth(
            HqMonitorListCtrl::kMonitorColumn,
            client.Width() - m_list.GetColumnWidth(0) - m_list.GetColumnWidth(1) - 15);
        FitToPageBody(this, &m_list);
    }
}

void HqMonitorView::ApplyMode() {
    if (m_nMode == kIconMode) {
        FitToPageBody(this, &m_icons);
        m_icons.ShowWindow(SW_SHOW);
        m_list.ShowWindow(SW_HIDE);
        // An empty grid is filled when it is switched on. The value -1 makes OnRefresh work even
        // if the page is not visible, as can be the case while it is being created.
        if (m_icons.GetItemCount() == 0) OnRefresh(static_cast<WPARAM>(-1), 0);
    } else {
        FitToPageBody(this, &m_list);
        m_list.ShowWindow(SW_SHOW);
        m_icons.ShowWindow(SW_HIDE);
    }
}

void HqMonitorView::StartRefreshTimer() {
    const int seconds = m_hooks.refreshSeconds ? m_hooks.refreshSeconds() : 120;
    // An interval of zero or less starts no timer. Otherwise the seconds become milliseconds, 120
    // giving 120000, and setting the same id again restarts the running timer instead of adding a
    // second one.
    if (seconds * 1000 == -1 || seconds <= 0) return;
    SetTimer(kRefreshTimer, static_cast<UINT>(seconds) * 1000u, nullptr);
}

void HqMonitorView::OnTimer(UINT_PTR id) {
    // A hidden page skips the tick, but the timer keeps running, so refreshing resumes with the
    // first tick after it is shown again.
    if (!IsWindowVisible()) return;
    if (id == kRepaintTimer) {
        m_icons.Redraw();
    } else if (id == kRefreshTimer) {
        RefreshAllIcons();
    }
}

// Recomputes the icon keys of what is already shown. It neither adds nor removes anything and does
// not apply the filter again; that is left to a rebuild.
void HqMonitorView::RefreshAllIcons() {
    if (m_nMode == kIconMode) {
        for (int i = 0; i < m_icons.GetItemCount(); ++i)
            if (auto* node = static_cast<TreeData*>(m_icons.GetItemData(i)))
                m_icons.SetItemImageKey(i, IconKey(node).c_str());
        m_icons.Invalidate(FALSE);
        return;
    }
    for (int row = 0; row < m_list.GetRowCount(); ++row) {
        MonitorGroupRow* group = m_list.GetGroupRow(row);
        for (MonitorDeviceEntry& entry : group->entries) entry.iconKey = IconKey(entry.node);
        for (MonitorIconCells& cells : group->icons)
            for (MonitorIconCell& cell : cells.cells) cell.iconKey = IconKey(cell.node);
    }
}

// ---- Messages ----

LRESULT HqMonitorView::OnShowMonitorView(WPARAM wParam, LPARAM lParam) {
    if (!IsWindowVisible()) return 1;
    // The value 3 forgets the shown group first, so with no group in lParam the page goes to all
    // groups. The value 2 does the same through the branch below. With any other value and a null
    // lParam, a group already shown stays.
    if (wParam == 3) m_pGroup = nullptr;
    if (lParam != 0) {
        m_pGroup = reinterpret_cast<MonitorGroupData*>(lParam);
        m_bAllGroups = false;
    } else if (m_pGroup == nullptr || wParam == 2) {
        m_bAllGroups = true;
        m_pGroup = nullptr;
    }
    StartRefreshTimer();
    if (m_nMode == kListMode)
        Rebuild(kAllFilter);
    else
        RebuildIcons();
    return 0;
}

void HqMonitorView::ShowGroup(MonitorGroupData* group, bool allGroups) {
    m_pGroup = group;
    // A given group wins over allGroups. With a null group and allGroups false, InView accepts no
    // node, so the list gets no rows.
    m_bAllGroups = group == nullptr && allGroups;
    StartRefreshTimer();
    Rebuild(kAllFilter);
}

LRESULT HqMonitorView::OnRefresh(WPARAM wParam, LPARAM) {
    // A hidden page does not refresh and answers 1, unless the caller passes -1 to force it.
    if (!IsWindowVisible() && static_cast<int>(wParam) != -1) return 1;
    if (m_nMode == kListMode)
        Rebuild(-1);
    else
        RebuildIcons();
    return 0;
}

LRESULT HqMonitorView::OnToolCommand(WPARAM wParam, LPARAM) {
    switch (static_cast<UINT>(wParam)) {
        case kGreenCommand:
            // The numbers 1 to 3 are compared directly with a monitor's m_nState in Matches. The
            // filter stays in force for later refreshes, which pass -1 to Rebuild.
            Rebuild(1);
            break;
        case kYellowCommand:
            Rebuild(2);
            break;
        case kRedCommand:
            Rebuild(3);
            break;
        case kNoDataCommand:
            Rebuild(kNoDataFilter);
            break;
        case kAllCommand:
            Rebuild(kAllFilter);
            break;
        case kImportantCommand:
            Rebuild(kImportantFilter);
            break;
        case kReloadCommand:
            if (IsWindowVisible()) ReloadGroups(true);
            break;
        case kModeCommand: {
            m_nMode = m_nMode == kListMode ? kIconMode : kListMode;
            // The mode has already been flipped here, so the caption follows the new mode. If the
            // bar item is not found only the caption is skipped; the switch itself still happens.
            // snprintf cuts a caption that is too long for the buffer and always ends it with a
            // null.
            if (DSMenuItem* item = FindCommandBarItem(kBarKey, kModeItem)) {
                item->nCommandId = static_cast<int>(kModeCommand);
                const std::string caption =
                    NodeText(m_nMode == kIconMode ? kIconModeCaption : kListModeCaption);
                std::snprintf(item->szCaption, sizeof item->szCaption, "%s", caption.c_str());
            }
            ApplyMode();
            break;
        }
        case kFullScreenCommand:
            if (m_hooks.fullScreen)
                m_hooks.fullScreen(
                    m_nMode == kIconMode ? static_cast<CWnd*>(&m_icons) : &m_list,
                    m_pGroup != nullptr ? m_pGroup->zqLable : NodeText(kAllGroupsTitle));
            break;
        default:
            break;
    }
    return 0;
}

LRESULT HqMonitorView::OnReady(WPARAM, LPARAM) {
    m_bReady = true;
    return 0;
}

LRESULT HqMonitorView::OnMonitorViewsChanged(WPARAM, LPARAM) {
    ReloadGroups(false);
    return 0;
}

// Loads the groups again and finds the shown one by its id, since the old pointer does not survive
// the reload. If group 7 was shown and is gone, lastWhenGone picks the last group of the new list;
// without it, or with an empty list, the page falls back to all groups. A page that showed all
// groups keeps doing so.
void HqMonitorView::ReloadGroups(bool lastWhenGone) {
    const bool hadGroup = m_pGroup != nullptr;
    const std::int32_t shownId = hadGroup ? m_pGroup->zqId : -1;
    // The reload frees the old list's groups, this page's among them.
    m_pGroup = nullptr;
    MonitorViewList* groups = m_hooks.reloadGroups ? m_hooks.reloadGroups() : nullptr;
    // The views pane gets the new list before this page looks for its group, and also when the
    // page is hidden.
    if (m_hooks.handToViewsPane) m_hooks.handToViewsPane(groups);
    if (groups != nullptr && hadGroup) {
        for (MonitorGroupData* group : *groups)
            if (group != nullptr && group->zqId == shownId) m_pGroup = group;
        if (m_pGroup == nullptr && lastWhenGone && !groups->empty()) m_pGroup = groups->back();
    }
    m_bAllGroups = m_pGroup == nullptr;
    // A hidden page has its group pointer renewed above but leaves the drawing to a later show or
    // refresh.
    if (!IsWindowVisible()) return;
    if (m_nMode == kListMode)
        Rebuild(-1);
    else
        RebuildIcons();
}

bool HqMonitorView::ReadyForNotice() {
    if (!IsWindowVisible()) return false;
    // The document's loaded flag is asked for once, at the first notice that meets a visible page.
    // It covers a page whose ready message has not come although loading is done. If the flag was
    // not set then, notices are ignored until kReadyMessage arrives.
    if (!m_bReady && !m_bReadyTaken) {
        m_bReadyTaken = true;
        m_bReady = m_hooks.objectsLoaded && m_hooks.objectsLoaded();
    }
    return m_bReady;
}

LRESULT HqMonitorView::OnNodeAdded(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (node == nullptr || !ReadyForNotice()) return 0;
    // The mutex is recursive, so a handler that runs again on the same thread during this work can
    // enter without blocking itself.
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_nMode == kIconMode) {
        ForEachMonitorBelow(node, [this](TreeData* monitor) {
            // IconOf does two jobs here: it rejects a monitor that already has an icon, and it
            // brings a stale index up to date before the entry below is added. Adding to a stale
            // index first would lose that entry at the next lookup.
            if (!Matches(monitor) || IconOf(monitor) >= 0) return;
            // In a group view a new monitor belongs if the group names the monitor itself, its
            // parent or its nearest group. A member further up does not count.
            if (m_pGroup != nullptr && !IsMember(monitor) && !IsMember(monitor->m_pParent) &&
                !IsMember(SelfOrAncestor(monitor, IsGroupNode)))
                return;
            m_icons.AddItem(2, "", "", IconKey(monitor).c_str(), monitor);
            m_iconIndex[monitor] = m_icons.GetItemCount() - 1;
        });
        return 0;
    }
    ApplyNodeChange(node, kAddOperation);
    return 0;
}

LRESULT HqMonitorView::OnNodeChanged(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (node == nullptr || !ReadyForNotice()) return 0;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_nMode == kIconMode) {
        bool changed = false;
        ForEachMonitorBelow(node, [&](TreeData* monitor) {
            const int index = IconOf(monitor);
            if (index < 0) return;
            m_icons.SetItemImageKey(index, IconKey(monitor).c_str());
            changed = true;
        });
        if (changed) {
            // Setting the same timer id again restarts its countdown, so during a burst of changes
            // the grid waits for a pause of kRepaintDelay before it is drawn.
            SetTimer(kRepaintTimer, kRepaintDelay, nullptr);
            m_bRepaintTimer = true;
        }
        return 0;
    }
    ApplyNodeChange(node, kChangeOperation);
    return 0;
}

LRESULT HqMonitorView::OnNodeRemoved(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (node == nullptr || !ReadyForNotice()) return 0;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_nMode == kIconMode) {
        // The indexes are collected before anything is deleted, because each deletion shifts the
        // items after it and would make the index map wrong for the remaining lookups.
        std::vector<int> gone;
        ForEachMonitorBelow(node, [&](TreeData* monitor) {
            const int index = IconOf(monitor);
            if (index >= 0) gone.push_back(index);
        });
        // Sorting through reverse iterators gives descending order. With icons 2 and 5 to delete,
        // removing 5 first leaves 2 in place, whereas removing 2 first would move the other one to
        // 4.
        std::sort(gone.rbegin(), gone.rend());
        for (int index : gone) m_icons.DeleteItem(index);
        if (!gone.empty()) ReindexIcons();
        return 0;
    }
    ApplyNodeChange(node, kRemoveOperation);
    m_list.UpdateScrollBars();
    m_list.Redraw();
    return 0;
}

LRESULT HqMonitorView::OnOpenNode(WPARAM, LPARAM lParam) {
    m_pNode = reinterpret_cast<TreeData*>(lParam);
    // The command is posted, so the opening runs after the sender's message has returned. It takes
    // the same path as the command from a menu, with m_pNode as its target.
    if (m_pNode != nullptr) PostMessage(WM_COMMAND, kOpenCommand, 0);
    return 0;
}

LRESULT HqMonitorView::OnMonitorMenu(WPARAM, LPARAM lParam) {
    // The node has to be stored before the menu opens, because the menu's commands carry only an
    // id and OnCommand takes the target from m_pNode.
    m_pNode = reinterpret_cast<TreeData*>(lParam);
    if (m_hooks.popupMenu) m_hooks.popupMenu(kMonitorMenuBar);
    return 0;
}

LRESULT HqMonitorView::OnDeviceMenu(WPARAM, LPARAM lParam) {
    m_pNode = reinterpret_cast<TreeData*>(lParam);
    if (m_hooks.popupMenu) m_hooks.popupMenu(kDeviceMenuBar);
    return 0;
}

BOOL HqMonitorView::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case kEditCommand:
            // m_pNode keeps whatever node was used last, so the kind is checked before the action:
            // only a device can be edited, and only a monitor tested.
            if (IsDeviceNode(m_pNode) && m_hooks.editDevice) m_hooks.editDevice(m_pNode);
            break;
        case kTestCommand:
        case kForcedTestCommand:
            if (m_pNode != nullptr && m_pNode->m_nType == TreeData::kKindMonitor &&
                m_hooks.testMonitor)
                m_hooks.testMonitor(m_pNode, LOWORD(wParam) == kForcedTestCommand ? 1 : 0);
            break;
        case kOpenCommand:
            // The my-view page asks to save its changes before the monitor tree takes over.
            if (m_bEmbedded && GetParent() != nullptr && GetParent()->GetParent() != nullptr)
                GetParent()->GetParent()->SendMessage(kOpenNodeMessage, 0, 0);
            if (m_pNode != nullptr && m_hooks.openInTree) m_hooks.openInTree(m_pNode);
            break;
        default:
            break;
    }
    return CHqCenterChildView::OnCommand(wParam, lParam);
}

BOOL HqMonitorView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->hwndFrom == m_icons.m_hWnd && m_icons.IsWindowVisible() &&
        header->code == CDSImgListCtrl::kNotifyTip) {
        const auto& info = *reinterpret_cast<const NMDSIMGLIST*>(lParam);
        // The hovered index may lie outside the items, for instance when the pointer is over none,
        // and is checked before it is used to fetch a node.
        if (info.nHover >= 0 && info.nHover < m_icons.GetItemCount())
            m_icons.SetToolTipText(
                IconTip(static_cast<TreeData*>(m_icons.GetItemData(info.nHover))).c_str());
        return TRUE;
    }
    return CHqCenterChildView::OnNotify(wParam, lParam, result);
}

std::string HqMonitorView::IconTip(TreeData* monitor) {
    if (monitor == nullptr) return std::string();
    std::string body;
    // A tip source that reports failure may have written part of a text, which is dropped. The tip
    // then consists of the prefix, the path and an empty line.
    if (m_hooks.monitorTip && !m_hooks.monitorTip(monitor, body)) body.clear();
    return NodeText(kTipPrefix) + TreeData::GetPath(monitor).GetString() + "\r\n\r\n" + body;
}

// ---- The list's rows ----

bool HqMonitorView::Matches(TreeData* monitor) const {
    if (monitor == nullptr || monitor->m_nType != TreeData::kKindMonitor) return false;
    const int state = monitor->m_nState;
    if (m_nFilter == kAllFilter || state == m_nFilter) return true;
    if (m_nFilter == kNoDataFilter && state == 0) return true;
    if (m_nFilter == kImportantFilter) {
        CCommObj* object = FindNodeObject(monitor);
        return object != nullptr && object->IsImportant();
    }
    return false;
}

bool HqMonitorView::IsMember(const TreeData* node) const {
    return node != nullptr && m_members.count(node->GetId().str()) != 0;
}

// Tells which nodes BuildRows turns into rows. In a group view these are the nodes the group
// names, of whatever kind. For all groups it is the group nodes alone, since each of them brings
// in its own devices and monitors.
bool HqMonitorView::InView(const TreeData* node) const {
    if (m_pGroup != nullptr) return IsMember(node);
    return m_bAllGroups && IsGroupNode(node);
}

// Outside a rebuild the key is computed afresh. During one it comes from the shared StateIconKeys,
// and the list pass (trail mode 1) notes each monitor with its key so that the grid pass (mode 2)
// can take it over.
std::string HqMonitorView::IconKey(TreeData* node) const {
    if (m_pRebuildKeys == nullptr) return GetEntityIconKey(node, false, false, false).str();
    // The trail is used strictly in order. If the list noted A, B, C and the grid asks for A, B,
    // C, all three are reused. If it asks for B first, that key is computed and the trail waits at
    // A. A used key is moved out, so the position must advance with it.
    if (m_nTrailMode == 2 && m_nTrailAt < m_keyTrail.size() && m_keyTrail[m_nTrailAt].first == node)
        return std::move(m_keyTrail[m_nTrailAt++].second);
    std::string key = m_pRebuildKeys->KeyOf(node);
    if (m_nTrailMode == 1 && node != nullptr && node->m_nType == TreeData::kKindMonitor)
        m_keyTrail.emplace_back(node, key);
    return key;
}

// Rebuilds the list's rows in list mode and the icon grid in both modes. A negative filter keeps
// the current one. The key cache lives on this stack frame, so m_pRebuildKeys has to be reset
// before returning.
void HqMonitorView::Rebuild(int filter) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    StateIconKeys keys(false);
    m_pRebuildKeys = &keys;
    m_list.RemoveAllRows();
    if (filter >= 0) m_nFilter = filter;
    if (m_nMode == kListMode) {
        FillMembers();
        m_buildRows.clear();
        m_bBuilding = true;
        m_nTrailMode = 1;
        CHqDataDocoment* document = MonitorViewDocument();
        if (TreeData* root = document != nullptr ? document->GetRootNode() : nullptr)
            BuildRows(root);
        // The row map holds positions in build order, which sorting makes invalid. It is therefore
        // cleared, and RowFor switched back to searching the list, before SortRows.
        m_bBuilding = false;
        m_buildRows.clear();
        m_list.SortRows(0);
        m_nTrailMode = 2;
        m_nTrailAt = 0;
    }
    RebuildIcons();
    m_nTrailMode = 0;
    m_keyTrail.clear();
    m_pRebuildKeys = nullptr;
    if (m_list.IsWindowVisible()) m_list.Redraw();
}

void HqMonitorView::FillMembers() {
    m_members.clear();
    if (m_pGroup != nullptr)
        for (const std::string& id : m_pGroup->members) m_members.emplace(id, 0);
}

// Visits a node before its children, so a member group or device is entered whole before any
// members below it are met; those then find their entry or icon present and add nothing. The walk
// goes on below nodes that are not in view, since a member may lie deeper.
void HqMonitorView::BuildRows(TreeData* node) {
    if (InView(node)) {
        if (node->m_nType == TreeData::kKindDevice)
            AddDeviceRow(node);
        else if (node->m_nType == TreeData::kKindMonitor)
            AddMemberMonitor(node);
        else
            BuildGroupRow(node);
    }
    if (node->m_nType == TreeData::kKindMonitor) return;
    for (TreeData* child : ChildrenOf(node))
        if (child != nullptr) BuildRows(child);
}

int HqMonitorView::RowFor(TreeData* group) {
    if (group == nullptr) return -1;
    // A build looks its rows up by node; a notice finds them among the sorted rows.
    if (m_bBuilding) {
        const auto found = m_buildRows.find(group);
        if (found != m_buildRows.end()) return found->second;
    } else if (const int row = m_list.FindRow(group); row >= 0) {
        return row;
    }
    // A new row goes to the end, which keeps the positions already in m_buildRows valid during a
    // build. Outside a build the map is written but not read, and Rebuild clears it before its own
    // use.
    const int row = m_list.AddGroupRow(m_list.GetRowCount(), group->GetName().str(), group);
    m_buildRows[group] = row;
    return row;
}

// Gathers the device's direct child monitors that pass the filter. The entry number stored in each
// cell is the position the device has, or is about to get, in its row.
MonitorIconCells HqMonitorView::CollectMonitors(TreeData* device, int entry,
                                                bool membersOnly) const {
    MonitorIconCells cells;
    for (TreeData* child : ChildrenOf(device)) {
        if (!Matches(child) || (membersOnly && !IsMember(child))) continue;
        cells.cells.push_back({entry, IconKey(child), child});
    }
    cells.count = static_cast<int>(cells.cells.size());
    return cells;
}

void HqMonitorView::AddDeviceRow(TreeData* device) {
    TreeData* parent = device->m_pParent;
    if (parent == nullptr) return;
    // If RowFor has to make a row, its index equals the old row count: with 4 rows it is 4. This
    // is how the code below tells a new row, which it may take back, from one that existed before.
    const int before = m_list.GetRowCount();
    const int row = RowFor(parent);
    if (row < 0 || m_list.FindEntry(row, device) >= 0) return;
    const int position = m_list.GetEntryCount(row);
    MonitorIconCells cells = CollectMonitors(device, position, false);
    if (cells.count > 0) {
        m_list.AddDeviceEntry(row, position, device->GetName().str(), IconKey(device), device);
        m_list.InsertIconCells(row, position, std::move(cells));
    } else if (row == before && m_list.GetEntryCount(row) == 0) {
        // A row made for this device alone, which shows nothing.
        m_list.RemoveRow(row);
        m_buildRows.erase(parent);
    }
}

void HqMonitorView::AddMemberMonitor(TreeData* monitor) {
    TreeData* device = monitor->m_pParent;
    // The filter is tested before RowFor, so a monitor that is not shown does not leave an empty
    // row behind.
    if (!Matches(monitor) || !IsDeviceNode(device) || device->m_pParent == nullptr) return;
    const int row = RowFor(device->m_pParent);
    if (row < 0) return;
    int entry = m_list.FindEntry(row, device);
    // The first member monitor of a device creates the device entry with no cells, and later ones
    // join it. With members M1 and M3 under one device, the entry ends with two icons and the
    // monitors not named are left out.
    if (entry < 0) {
        entry = m_list.GetEntryCount(row);
        m_list.AddDeviceEntry(row, entry, device->GetName().str(), IconKey(device), device);
        m_list.InsertIconCells(row, entry, MonitorIconCells{});
    }
    MonitorIconCells* cells = m_list.GetIconCells(row, entry);
    if (cells == nullptr) return;
    for (const MonitorIconCell& cell : cells->cells)
        if (cell.node == monitor) return;
    cells->cells.push_back({entry, IconKey(monitor), monitor});
    cells->count = static_cast<int>(cells->cells.size());
}

// Takes only devices directly below the group; a nested group gets a row of its own when BuildRows
// reaches it and InView accepts it. Devices without a matching monitor are skipped, and a row made
// here that stays empty is removed again, from the map as well.
void HqMonitorView::BuildGroupRow(TreeData* group) {
    const int before = m_list.GetRowCount();
    const int row = RowFor(group);
    if (row < 0) return;
    for (TreeData* child : ChildrenOf(group)) {
        if (!IsDeviceNode(child) || m_list.FindEntry(row, child) >= 0) continue;
        const int position = m_list.GetEntryCount(row);
        MonitorIconCells cells = CollectMonitors(child, position, false);
        if (cells.count == 0) continue;
        m_list.AddDeviceEntry(row, position, child->GetName().str(), IconKey(child), child);
        m_list.InsertIconCells(row, position, std::move(cells));
    }
    if (row == before && m_list.GetEntryCount(row) == 0) {
        m_list.RemoveRow(row);
        m_buildRows.erase(group);
    }
}

// Patches the list after one notice. The node must still be linked to its parents, since the row
// is found through its nearest group and the entry through its nearest device. Three cases follow:
// the node is the group, its device already has an entry, or the device is not shown yet.
void HqMonitorView::ApplyNodeChange(TreeData* node, int operation) {
    TreeData* device = SelfOrAncestor(node, IsDeviceNode);
    TreeData* group = SelfOrAncestor(node, IsGroupNode);
    if (operation == kAddOperation && m_pGroup != nullptr) {
        // Only what the group names, or what lies below a member.
        if (node->m_nType == TreeData::kKindMonitor && IsMember(node) && !IsMember(device) &&
            !IsMember(group)) {
            AddMemberMonitor(node);
            return;
        }
        if (!IsMember(node) && !IsMember(device) && !IsMember(group)) return;
    }
    const int row = m_list.FindRow(group);
    if (node == group) {
        if (row >= 0 && operation == kChangeOperation)
            m_list.GetGroupRow(row)->name = node->GetName().str();
        if (row >= 0 && operation == kRemoveOperation) m_list.RemoveRow(row);
        if (row < 0 && operation == kAddOperation) BuildGroupRow(node);
        if (operation != kAddOperation) m_list.Redraw();
        return;
    }
    if (device == nullptr) return;
    const int entry = row >= 0 ? m_list.FindEntry(row, device) : -1;
    if (entry >= 0) {
        MonitorDeviceEntry* record = m_list.GetEntry(row, entry);
        if (node == device) {
            if (operation == kChangeOperation) {
                record->name = node->GetName().str();
                record->iconKey = IconKey(node);
            } else if (operation == kRemoveOperation) {
                m_list.RemoveEntry(row, entry);
                if (m_list.GetEntryCount(row) == 0) m_list.RemoveRow(row);
            }
        } else {
            record->iconKey = IconKey(device);
            MonitorIconCells* cells = m_list.GetIconCells(row, entry);
            int found = -1;
            for (std::size_t i = 0; cells != nullptr && i < cells->cells.size(); ++i)
                if (cells->cells[i].node == node) found = static_cast<int>(i);
            // An added monitor that already has a cell enters this branch and matches neither
            // operation, so a repeated notice makes no second icon.
            if (cells != nullptr && found >= 0) {
                if (operation == kChangeOperation) {
                    cells->cells[static_cast<std::size_t>(found)].iconKey = IconKey(node);
                } else if (operation == kRemoveOperation) {
                    cells->cells.erase(cells->cells.begin() + found);
                    cells->count = static_cast<int>(cells->cells.size());
                    // A device left without a shown monitor goes, and a group left without a
                    // device, as a rebuild would show them.
                    if (cells->count == 0) {
                        m_list.RemoveEntry(row, entry);
                        if (m_list.GetEntryCount(row) == 0) m_list.RemoveRow(row);
                    }
                }
            } else if (cells != nullptr && operation == kAddOperation && Matches(node)) {
                cells->cells.push_back({entry, IconKey(node), node});
                cells->count = static_cast<int>(cells->cells.size());
            }
        }
    } else if (operation == kAddOperation &&
               (node == device || (node->m_nType == TreeData::kKindMonitor && Matches(node)))) {
        if (row < 0 && node != device && group != nullptr)
            BuildGroupRow(group);
        else
            AddDeviceRow(device);
    }
    // A burst of changes paints once, at the next paint; removals repaint at once.
    if (operation == kChangeOperation) m_list.Invalidate(FALSE);
    if (operation == kRemoveOperation) m_list.Redraw();
}

// ---- The icon grid ----

void HqMonitorView::RebuildIcons() {
    // On its own (a mode switch) the icons get keys of their own pass.
    std::optional<StateIconKeys> ownKeys;
    // Called from Rebuild, the grid shares that pass's keys and trail. Only keys made here are let
    // go again below, so the pointer never outlives the local object and Rebuild's own keys stay
    // in place.
    if (m_pRebuildKeys == nullptr) m_pRebuildKeys = &ownKeys.emplace(false);
    // Rebuild has done this already in list mode, but other callers come straight here, and later
    // notices rely on m_members matching the shown group.
    FillMembers();
    m_icons.DeleteAllItems();
    m_iconIndex.clear();
    m_bIconIndexStale = false;
    // Drawing and layout for each added item are switched off during the fill and done once at the
    // end.
    m_icons.m_bRedrawOnAdd = 0;
    m_icons.m_bLayoutOnAdd = 0;
    CHqDataDocoment* document = MonitorViewDocument();
    if (document != nullptr) {
        if (m_pGroup != nullptr) {
            for (const std::string& id : m_pGroup->members) {
                TreeData* node = nullptr;
                // Members may overlap, such as a device and a monitor below it, so the index is
                // kept during the fill to give each monitor one icon. An id that finds no node is
                // skipped.
                if (document->FindTreeData(id, node) == 0 && node != nullptr)
                    AddIconNode(node, true);
            }
        } else if (TreeData* root = document->GetRootNode()) {
            // One walk meets every monitor once: the index is made when first asked for.
            AddIconNode(root, false);
            m_bIconIndexStale = true;
        }
    }
    m_icons.m_bLayoutOnAdd = 1;
    m_icons.m_bRedrawOnAdd = 1;
    if (ownKeys) m_pRebuildKeys = nullptr;
    m_icons.Relayout();
    // A hidden grid (list mode) paints when it is shown.
    if (m_icons.IsWindowVisible()) m_icons.Redraw();
}

void HqMonitorView::AddIconNode(TreeData* node, bool indexed) {
    if (node->m_nType == TreeData::kKindMonitor) {
        if (!Matches(node) || (indexed && m_iconIndex.count(node) != 0)) return;
        m_icons.AddItem(2, "", "", IconKey(node).c_str(), node);
        if (indexed) m_iconIndex[node] = m_icons.GetItemCount() - 1;
        return;
    }
    for (TreeData* child : ChildrenOf(node))
        if (child != nullptr) AddIconNode(child, indexed);
}

// Maps each node to its present position. It has to run after deletions, since the items behind a
// deleted one have moved.
void HqMonitorView::ReindexIcons() {
    m_bIconIndexStale = false;
    m_iconIndex.clear();
    m_iconIndex.reserve(static_cast<std::size_t>(m_icons.GetItemCount()));
    for (int i = 0; i < m_icons.GetItemCount(); ++i)
        m_iconIndex[static_cast<const TreeData*>(m_icons.GetItemData(i))] = i;
}

// Returns the monitor's position in the grid, or -1 if it has no icon. After a rebuild for all
// groups the index is built here at the first lookup, so a rebuild that no notice follows does not
// pay for it.
int HqMonitorView::IconOf(const TreeData* monitor) const {
    if (m_bIconIndexStale) {
        m_bIconIndexStale = false;
        m_iconIndex.clear();
        m_iconIndex.reserve(static_cast<std::size_t>(m_icons.GetItemCount()));
        for (int i = 0; i < m_icons.GetItemCount(); ++i)
            m_iconIndex[static_cast<const TreeData*>(m_icons.GetItemData(i))] = i;
    }
    const auto found = m_iconIndex.find(monitor);
    return found == m_iconIndex.end() ? -1 : found->second;
}

// Lets a notice about a device or group reach each monitor below it; for a monitor the callback
// runs once, on the node itself.
void HqMonitorView::ForEachMonitorBelow(TreeData* node,
                                        const std::function<void(TreeData*)>& apply) {
    if (node->m_nType == TreeData::kKindMonitor) {
        apply(node);
        return;
    }
    for (TreeData* child : ChildrenOf(node))
        if (child != nullptr) ForEachMonitorBelow(child, apply);
}
