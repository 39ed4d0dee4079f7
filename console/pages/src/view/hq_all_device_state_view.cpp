#include "console/pages/view/hq_all_device_state_view.h"

#include <list>
#include <optional>

#include "console/common/request_dialogs.h"
#include "console/common/requests/manage_view_set_request.h"
#include "console/core/entity_icon_key.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/core/view_groups.h"
#include "console/data/comm_obj.h"
#include "console/frame/main_menu_pages.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "console/navigation/hq_view_tree_view.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/view/state_icon_keys.h"

namespace {

// The place of a state in the page's order: red, yellow, green, no data, then the rest.
int StatePlace(int state) {
    switch (state) {
        case 3:
            return 0;
        case 2:
            return 1;
        case 1:
            return 2;
        case 0:
            return 3;
        default:
            return 4;
    }
}

CHqDataDocoment* StateDocument() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? &app->GetDataDocument() : nullptr;
}

std::string StateIconKey(TreeData* node) {
    return GetEntityIconKey(node, true, false, false).str();
}

}  // namespace

IMPLEMENT_DYNAMIC(HqAllDeviceStateView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(HqAllDeviceStateView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_MESSAGE(HqAllDeviceStateView::kShowMessage, OnShow)
ON_MESSAGE(HqAllDeviceStateView::kObjectsLoadedMessage, OnObjectsLoaded)
ON_MESSAGE(HqAllDeviceStateView::kShowMonitorMessage, OnShowMonitor)
ON_MESSAGE(HqAllDeviceStateView::kCommandMessage, OnCommandMessage)
ON_MESSAGE(HqAllDeviceStateView::kGroupsChangedMessage, OnGroupsChanged)
ON_MESSAGE(HqAllDeviceStateView::kNodeAddedMessage, OnNodeAdded)
ON_MESSAGE(HqAllDeviceStateView::kNodeRemovedMessage, OnNodeRemoved)
ON_MESSAGE(HqAllDeviceStateView::kNodeChangedMessage, OnNodeChanged)
END_MESSAGE_MAP()

HqAllDeviceStateView::HqAllDeviceStateView() {
    m_hooks.refreshSeconds = [] {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        return app != nullptr ? app->m_nRefreshInterval : 120;
    };
    m_hooks.reloadGroups = []() -> ManageViewList* {
        CHqDataDocoment* document = StateDocument();
        return document != nullptr ? document->GetManageViews(1) : nullptr;
    };
    m_hooks.handToViewsPane = [](ManageViewList* groups) {
        auto* pane = dynamic_cast<CHqViewTreeView*>(
            CWnd::FromHandlePermanent(GetViewWindow(kViewCodeViewTree)));
        if (pane == nullptr) return false;
        pane->OnViewGroupsLoaded(groups);
        return true;
    };
    m_hooks.objectsLoaded = [] {
        CHqDataDocoment* document = StateDocument();
        return document != nullptr && document->m_bObjectsLoaded.load() != 0;
    };
    m_hooks.openInTree = [](TreeData* node) {
        SetCurrentNode(node);
        SelectMainMenuPage(0, GetViewWindow(kViewCodeMainFrame));
        if (HWND tree = GetViewWindow(kViewCodeMonitorTree))
            ::SendMessage(tree, CHqMonitorTreeView::kSelectNodeMessage,
                          reinterpret_cast<WPARAM>(node), 0);
    };
    m_hooks.showPopup = [this](TreeData* node, POINT point) {
        m_popup.ShowSizable(this, node, point.x, point.y);
    };
}

HqAllDeviceStateView::~HqAllDeviceStateView() = default;

// ---- Window ----

int HqAllDeviceStateView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    CDSImgListCtrl::RegisterDSImgListCtrlClass();
    if (!m_list.Create("ClassDSImgListCtrl", "",
                       WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | CDSImgListCtrl::kToolTipStyle,
                       CRect(0, 0, 100, 100), this, kListId))
        return -1;
    RecalcTitleLayout();
    return 0;
}

void HqAllDeviceStateView::OnDestroy() {
    m_popup.Close();
    if (m_bTimerStarted) KillTimer(kRefreshTimer);
    m_bTimerStarted = false;
    CHqCenterChildView::OnDestroy();
}

void HqAllDeviceStateView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_list.MoveWindow(1, kTitleHeight, client.Width() - 2, client.Height() - kTitleHeight - 1);
}

void HqAllDeviceStateView::StartTimer() {
    if (m_hWnd == nullptr) return;
    const int seconds = m_hooks.refreshSeconds ? m_hooks.refreshSeconds() : 120;
    SetTimer(kRefreshTimer, static_cast<UINT>(seconds > 0 ? seconds : 120) * 1000u, nullptr);
    m_bTimerStarted = true;
}

void HqAllDeviceStateView::OnTimer(UINT_PTR id) {
    if (id == kRefreshTimer && IsWindowVisible() && m_bEnabled) RefreshIcons();
}

// ---- Messages ----

LRESULT HqAllDeviceStateView::OnShow(WPARAM wParam, LPARAM lParam) {
    StartTimer();
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        if (m_bFirstShowDone && lParam == kFirstShowMark) return 0;
        m_bRebuild = true;
        if (wParam == 1) {
            if (!m_bShowingAll) {
                m_bShowingAll = true;
                ShowAllDevices(kAllStates);
                m_pGroup = nullptr;
            }
        } else {
            m_bShowingAll = false;
            m_nFilter = kAllStates;
            m_pGroup = reinterpret_cast<ViewGroupData*>(lParam);
            ClearCollection();
            FillFromGroup();
            RebuildItems();
        }
    }
    if (lParam == kFirstShowMark) m_bFirstShowDone = true;
    return 0;
}

LRESULT HqAllDeviceStateView::OnObjectsLoaded(WPARAM wParam, LPARAM) {
    if (static_cast<int>(wParam) != -1) return 0;
    m_bEnabled = true;
    if (IsWindowVisible()) {
        m_bForceRebuild = false;
        Refresh(m_nLabelMode, m_nFilter);
    }
    return 0;
}

LRESULT HqAllDeviceStateView::OnShowMonitor(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (node != nullptr && node->m_nType == TreeData::kKindMonitor && m_hooks.openInTree)
        m_hooks.openInTree(node);
    return 0;
}

LRESULT HqAllDeviceStateView::OnCommandMessage(WPARAM wParam, LPARAM) {
    switch (static_cast<UINT>(wParam)) {
        case kSettingsCommand: {
            ManageViewSetRequest request;
            RunDialog(m_hWnd, request);
            break;
        }
        case kReloadCommand:
            if (IsWindowVisible()) ReloadGroups();
            break;
        case kNamesCommand:
            m_bRebuild = false;
            Refresh(kLabelName, m_nFilter);
            break;
        case kAddressesCommand:
            m_bRebuild = false;
            Refresh(kLabelAddress, m_nFilter);
            break;
        case kAllStatesCommand:
            m_bRebuild = true;
            Refresh(m_nLabelMode, kAllStates);
            break;
        case kRedCommand:
            m_bRebuild = true;
            Refresh(m_nLabelMode, kRedOnly);
            break;
        case kYellowCommand:
            m_bRebuild = true;
            Refresh(m_nLabelMode, kYellowOnly);
            break;
        case kGreenCommand:
            m_bRebuild = true;
            Refresh(m_nLabelMode, kGreenOnly);
            break;
        case kGrayCommand:
            m_bRebuild = true;
            Refresh(m_nLabelMode, kGrayOrWhite);
            break;
        default:
            break;
    }
    return 0;
}

LRESULT HqAllDeviceStateView::OnGroupsChanged(WPARAM, LPARAM) {
    ReloadGroups();
    return 0;
}

LRESULT HqAllDeviceStateView::OnNodeAdded(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (!m_bEnabled || m_pGroup != nullptr || node == nullptr ||
        node->m_nType != TreeData::kKindDevice || FindNodeObject(node) == nullptr)
        return 0;
    const std::string label = LabelOf(node);
    m_list.AddItem(0, label.c_str(), label.c_str(), StateIconKey(node).c_str(), node);
    if (!m_bIndexStale) m_index[node] = m_list.GetItemCount() - 1;
    m_shownStates.push_back(node->m_nState);
    return 0;
}

LRESULT HqAllDeviceStateView::OnNodeRemoved(WPARAM, LPARAM lParam) {
    if (!m_bEnabled || lParam == 0) return 0;
    m_bForceRebuild = true;
    Refresh(m_nLabelMode, m_nFilter);
    return 0;
}

LRESULT HqAllDeviceStateView::OnNodeChanged(WPARAM, LPARAM lParam) {
    if (!IsWindowVisible()) return 0;
    if (!m_bEnabled && m_hooks.objectsLoaded) m_bEnabled = m_hooks.objectsLoaded();
    if (!m_bEnabled) return 0;
    m_bForceRebuild = true;
    auto* node = reinterpret_cast<TreeData*>(lParam);
    const int index = ItemOf(node);
    if (index >= 0) {
        m_list.SetItemImageKey(index, StateIconKey(node).c_str());
        ShownState(index) = node->m_nState;
    }
    // A burst of notices paints once, at the next paint.
    m_list.Invalidate(FALSE);
    return 0;
}

BOOL HqAllDeviceStateView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr || header->hwndFrom != m_list.m_hWnd)
        return CHqCenterChildView::OnNotify(wParam, lParam, result);
    const auto& info = *reinterpret_cast<const NMDSIMGLIST*>(lParam);
    const int current = m_list.GetCurrentItem();
    if (current < 0 || current >= m_list.GetItemCount()) return TRUE;
    auto* node = static_cast<TreeData*>(m_list.GetItemData(current));
    switch (header->code) {
        case CDSImgListCtrl::kNotifyClick:
            if (CWnd* parent = GetParent()) parent->PostMessage(kIconClickedMessage, 0, 0);
            break;
        case CDSImgListCtrl::kNotifyOpen:
            if (!m_bEmbedded && node != nullptr && node->m_nType == TreeData::kKindDevice &&
                m_hooks.openInTree)
                m_hooks.openInTree(node);
            break;
        case CDSImgListCtrl::kNotifyRightUp:
            if (node != nullptr && m_hooks.showPopup) m_hooks.showPopup(node, info.pt);
            break;
        default:
            break;
    }
    return TRUE;
}

// ---- Refills ----

void HqAllDeviceStateView::RefreshWith(int labelMode, int filter) { Refresh(labelMode, filter); }

void HqAllDeviceStateView::Refresh(int labelMode, int filter) {
    StartTimer();
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_nLabelMode = labelMode;
    m_nFilter = filter;
    if (m_pGroup != nullptr) {
        ClearCollection();
        FillFromGroup();
        if (m_bRebuild) RebuildItems();
    } else {
        ShowAllDevices(filter);
    }
}

void HqAllDeviceStateView::ReloadGroups() {
    const std::int32_t shownId = m_pGroup != nullptr ? m_pGroup->zqId : -1;
    // The reload frees the groups of the old list, this page's among them.
    m_pGroup = nullptr;
    ManageViewList* groups = m_hooks.reloadGroups ? m_hooks.reloadGroups() : nullptr;
    if (m_list.m_hWnd == nullptr || !m_hooks.handToViewsPane || !m_hooks.handToViewsPane(groups))
        return;
    if (groups != nullptr && shownId != -1)
        for (ViewGroupData* group : *groups)
            if (group != nullptr && group->zqId == shownId) {
                m_pGroup = group;
                break;
            }
    m_bShowingAll = m_pGroup == nullptr;
    m_bRebuild = true;
    if (IsWindowVisible()) Refresh(m_nLabelMode, m_nFilter);
}

bool HqAllDeviceStateView::Accepts(const TreeData* node) const {
    if (m_nFilter == kAllStates) return true;
    const int state = node->m_nState;
    return state == m_nFilter || (m_nFilter == kGrayOrWhite && state == 0);
}

std::string HqAllDeviceStateView::LabelOf(TreeData* node) const {
    if (m_nLabelMode == kLabelAddress) {
        CCommObj* object = FindNodeObject(node);
        return object != nullptr ? std::string(object->GetTargetIp().GetString()) : std::string();
    }
    return node->GetName().str();
}

void HqAllDeviceStateView::ClearCollection() {
    for (std::vector<Collected>& place : m_collected) place.clear();
    m_fillKeys.reset();
}

void HqAllDeviceStateView::Collect(TreeData* node, CCommObj* object, std::string label) {
    // The key is made while the walk has the node and its object at hand: the items are added
    // from the collection right after it, with the same states.
    if (!m_fillKeys) m_fillKeys.emplace(true);
    m_collected[StatePlace(node->m_nState)].push_back(
        {node, m_fillKeys->KeyOf(node, object), node->m_nState, std::move(label)});
}

void HqAllDeviceStateView::FillFromGroup() {
    CHqDataDocoment* document = StateDocument();
    if (m_pGroup == nullptr || document == nullptr) return;
    if (m_bRebuild) DeleteAllItems();
    for (const std::string& id : m_pGroup->members) {
        CCommObj* object = nullptr;
        TreeData* node = nullptr;
        if (document->FindCommObj(id, object) != 0 || object == nullptr ||
            document->FindTreeData(id, node) != 0 || node == nullptr)
            continue;
        if (node->m_nType != TreeData::kKindDevice || !Accepts(node)) continue;
        if (m_bRebuild) {
            Collect(node, object, LabelOf(node));
        } else {
            const int index = ItemOf(node);
            if (index >= 0) UpdateItemInPlace(index, LabelOf(node), true);
        }
    }
    if (!m_bRebuild) m_list.Redraw();
}

void HqAllDeviceStateView::ShowAllDevices(int filter) {
    CHqDataDocoment* document = StateDocument();
    TreeData* root = document != nullptr ? document->GetRootNode() : nullptr;
    if (root == nullptr ||
        (root->m_nType != TreeData::kKindGroup && root->m_nType != TreeData::kKindTopGroup))
        return;
    m_nFilter = filter;
    const bool rebuild = m_bRebuild || m_bForceRebuild;
    if (rebuild) DeleteAllItems();
    ClearCollection();
    m_list.m_bRedrawOnAdd = 0;
    FillFromTree(root);
    m_list.m_bRedrawOnAdd = 1;
    if (rebuild) {
        RebuildItems();  // lays the grid out and paints it once
        return;
    }
    m_list.Relayout();
    m_list.Redraw();
}

void HqAllDeviceStateView::FillFromTree(TreeData* node) {
    if (node->m_nType == TreeData::kKindDevice) {
        if (!Accepts(node)) return;
        CCommObj* object = FindNodeObject(node);
        if (object == nullptr) return;
        if (m_bRebuild || m_bForceRebuild) {
            Collect(node, object, LabelOf(node));
        } else {
            const int index = ItemOf(node);
            if (index >= 0) UpdateItemInPlace(index, LabelOf(node), false);
        }
        return;
    }
    std::vector<TreeData*> children;
    TreeData::CopyChildren(node, children);
    for (TreeData* child : children)
        if (child != nullptr) FillFromTree(child);
}

void HqAllDeviceStateView::RebuildItems() {
    m_list.m_bRedrawOnAdd = 0;
    std::size_t total = 0;
    for (const std::vector<Collected>& place : m_collected) total += place.size();
    if (total != 0) {
        m_index.clear();
        m_bIndexStale = true;
        m_shownStates.reserve(m_shownStates.size() + total);
        // One layout after the whole fill.
        m_list.m_bLayoutOnAdd = 0;
        for (const std::vector<Collected>& place : m_collected)
            for (const Collected& entry : place) {
                m_list.AddItem(0, entry.label.c_str(), entry.label.c_str(), entry.key.c_str(),
                               entry.node);
                m_shownStates.push_back(entry.state);
            }
        m_list.m_bLayoutOnAdd = 1;
    }
    m_list.m_bRedrawOnAdd = 1;
    m_list.Relayout();
    m_list.Redraw();
}

void HqAllDeviceStateView::DeleteAllItems() {
    m_list.DeleteAllItems();
    m_index.clear();
    m_bIndexStale = false;
    m_shownStates.clear();
}

void HqAllDeviceStateView::UpdateItemInPlace(int index, const std::string& label, bool withIcon) {
    DSImgListItem* item = m_list.GetItem(index);
    if (item == nullptr) return;
    auto* node = static_cast<TreeData*>(item->pData);
    const std::string key = withIcon ? StateIconKey(node) : item->strImageKey;
    if (label.size() > CDSImgListCtrl::kMaxText) {
        // The grid cuts long texts at a whole character (and repaints).
        m_list.SetItem(index, item->nValue, label.c_str(), item->strTip.c_str(), key.c_str(), node);
        return;
    }
    // The caller repaints once after the whole pass.
    item->strCaption = label;
    item->strImageKey = key;
    if (withIcon) ShownState(index) = node->m_nState;
}

void HqAllDeviceStateView::RefreshIcons() {
    // Only an item whose node changed its state since its icon was set gets a new one: a tick
    // over 100k devices of which a few changed costs a comparison per item.
    bool changed = false;
    std::optional<StateIconKeys> keys;  // one template lookup per type for the whole tick
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        auto* node = static_cast<TreeData*>(m_list.GetItemData(i));
        if (node == nullptr) continue;
        const int state = node->m_nState;
        int& shown = ShownState(i);
        if (shown == state) continue;
        if (!keys) keys.emplace(true);
        m_list.SetItemImageKey(i, keys->KeyOf(node).c_str());
        shown = state;
        changed = true;
    }
    if (changed) m_list.Redraw();
}

// ---- State ----

std::vector<TreeData*> HqAllDeviceStateView::ItemNodes() const {
    std::vector<TreeData*> nodes;
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        nodes.push_back(static_cast<TreeData*>(m_list.GetItemData(i)));
    return nodes;
}

int HqAllDeviceStateView::ItemOf(const TreeData* node) const {
    if (m_bIndexStale) {
        m_index.clear();
        m_index.reserve(static_cast<std::size_t>(m_list.GetItemCount()));
        for (int i = 0; i < m_list.GetItemCount(); ++i)
            m_index[static_cast<const TreeData*>(m_list.GetItemData(i))] = i;  // the last wins
        m_bIndexStale = false;
    }
    const auto found = m_index.find(node);
    return found == m_index.end() ? -1 : found->second;
}

int& HqAllDeviceStateView::ShownState(int index) {
    // An item added past the record (none is) counts as never drawn.
    if (static_cast<std::size_t>(index) >= m_shownStates.size())
        m_shownStates.resize(static_cast<std::size_t>(index) + 1, -1);
    return m_shownStates[static_cast<std::size_t>(index)];
}
