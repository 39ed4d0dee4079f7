// The monitored-objects pane: what the device tree's clicks do, and opening a node (history,
// current node, the centre page and the page's tabs told).
#include <string>

#include "console/controls/hq_find_dlg.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/resource_ini.h"
#include "console/core/template_checks.h"
#include "console/core/tree_data.h"
#include "console/core/user.h"
#include "console/data/comm_obj.h"
#include "console/frame/custom_menu.h"
#include "console/frame/hq_navigation_history.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "console/navigation/monitor_tree_menus.h"
#include "platform/window.h"
#include "skin/controls/ds_menu_item.h"

namespace {

// A page's tabs hear that the page they belonged to is left.
constexpr UINT kMsgPageLeft = 2040;
// The tabs of the monitor report page: the report itself (20) and 96, 97 with wParam 0, the
// third (98) with wParam 1.
constexpr int kMonitorReportTabs[] = {96, 97};
constexpr int kMonitorReportThirdTab = 98;
constexpr int kGroupReselectTabs[] = {94, 85};
constexpr int kGroupTabsAll[] = {94, 85, 86};

bool IsGroupLevel(int kind) {
    return kind == TreeData::kKindGroup || kind == TreeData::kKindTopGroup;
}

}  // namespace

TreeData* CHqMonitorTreeView::SelectedNode() {
    CDSTreeCtrl::Node* item = m_tree.GetSelectedItem();
    return item != nullptr ? static_cast<TreeData*>(item->pData) : nullptr;
}

void CHqMonitorTreeView::AddToHistory(TreeData* node) {
    if (node == nullptr) return;
    CHqNavigationHistory* history = GetNavigationHistory();
    if (history == nullptr) return;
    if (node->m_nType == TreeData::kKindMonitor) {
        history->AddHistoryPage(kMonitorPage, node, kHistoryKindTreeData, HistoryTitle(node), 0, 0);
    } else if (node->m_nType == TreeData::kKindDevice) {
        history->AddHistoryPage(kDevicePage, node, kHistoryKindTreeData, node->GetName(), 0, 0);
    } else if (IsGroupLevel(node->m_nType)) {
        history->AddHistoryPage(kGroupPage, node, kHistoryKindTreeData, node->GetName(), 0, 0);
    }
}

void CHqMonitorTreeView::OnSelectNode() {
    if (m_nShownView != 0) return;
    TreeData* node = SelectedNode();
    if (node == nullptr) return;
    HWND self = m_hWnd;
    AddToHistory(node);
    CHqDataDocoment& document = Document();
    TreeData* previous = static_cast<TreeData*>(document.m_pCurrentNode);
    if (previous == nullptr) previous = node;
    document.m_pCurrentNode = node;
    if (node->m_nType != TreeData::kKindMonitor && ChildrenNotLoaded(node)) LoadChildren(node);
    // The page of the node left hears it first.
    if (previous->m_nType == TreeData::kKindDevice)
        PostToView(kDevicePage, kMsgPageLeft, 0, 0);
    else if (IsGroupLevel(previous->m_nType))
        PostToView(kGroupPage, kMsgPageLeft, 0, 0);
    const auto lParam = reinterpret_cast<LPARAM>(node);
    if (node->m_nType == TreeData::kKindMonitor) {
        ShowPage(kMonitorPage, HistoryTitle(node).str());
        PostToView(kMonitorPage, kMsgMonitorChanged, 0, lParam);
        PostToView(kMonitorReportThirdTab, kMsgMonitorChanged, 1, lParam);
        for (int tab : kMonitorReportTabs) PostToView(tab, kMsgMonitorChanged, 0, lParam);
    } else if (node->m_nType == TreeData::kKindDevice) {
        ShowPage(kDevicePage, node->GetName().str());
        // Sent: the device page takes the node before anything else runs.
        SendToView(kDevicePage, kMsgDeviceChanged, 0, lParam);
    } else if (IsGroupLevel(node->m_nType)) {
        ShowPage(kGroupPage, node->GetName().str());
        if (node == previous) {
            for (int tab : kGroupReselectTabs) PostToView(tab, kMsgGroupReselected, 0, 0);
        } else {
            for (int tab : kGroupTabsAll) PostToView(tab, kMsgGroupChanged, 0, lParam);
        }
    }
    // A page may have closed the pane meanwhile.
    if (!::IsWindow(self)) return;
    if (CDSTreeCtrl::Node* item = FindItem(node)) {
        if (item->pChild != nullptr) {
            item->dwState |= DSTIS_EXPANDED;
            ResolveIcon(item);
        }
        m_tree.RecalcLayout();
        m_tree.Invalidate(FALSE);
    }
}

void CHqMonitorTreeView::ShowNodePage(TreeData* node) {
    if (node == nullptr) return;
    const auto lParam = reinterpret_cast<LPARAM>(node);
    if (node->m_nType == TreeData::kKindDevice) {
        ShowPage(kDevicePage, node->GetName().str());
        PostToView(kDevicePage, kMsgDeviceChanged, 0, lParam);
    } else if (IsGroupLevel(node->m_nType)) {
        ShowPage(kGroupPage, node->GetName().str());
        PostToView(kGroupPage, kMsgGroupChanged, 0, lParam);
    } else {
        ShowPage(kMonitorPage, HistoryTitle(node).str());
        PostToView(kMonitorPage, kMsgMonitorChanged, 0, lParam);
    }
}

// ---- The device tree's notifications ---------------------------------------------------------

void CHqMonitorTreeView::OnTreeSelChanged(NMHDR*, LRESULT* pResult) {
    if (pResult != nullptr) *pResult = 0;
    if (m_nShownView != 0 || m_pFindDlg == nullptr || m_pFindDlg->m_hWnd == nullptr ||
        !m_pFindDlg->IsWindowVisible())
        return;
    m_pFindDlg->SetStartNode(SelectedNode());
}

void CHqMonitorTreeView::ShowFindDialog() {
    if (m_pFindDlg == nullptr) {
        m_pFindDlg = std::make_unique<HqFindDlg>(m_pDocument);
        m_pFindDlg->SetContextNodeSource([this] { return m_pContextNode; });
        if (m_showNotice)
            m_pFindDlg->SetNoticeShower(
                [this](const std::string& text, const std::string& caption) {
                    return m_showNotice(text, caption, 0);
                });
    }
    if (!m_pFindDlg->CreateFind(this)) return;
    m_pFindDlg->SetStartNode(Document().GetRootNode());
    m_pFindDlg->ShowWindow(SW_SHOW);
}

void CHqMonitorTreeView::OnTreeClick(NMHDR*, LRESULT* pResult) {
    if (pResult != nullptr) *pResult = 0;
    if (m_nShownView != 0) return;
    TreeData* node = SelectedNode();
    if (node == nullptr || node->m_nType < TreeData::kKindDevice ||
        node->m_nType > TreeData::kKindTopGroup || !ChildrenNotLoaded(node))
        return;
    LoadChildren(node);
    m_tree.RecalcLayout();
    m_tree.Invalidate(FALSE);
}

void CHqMonitorTreeView::OnTreeExpandClick(NMHDR* pNotify, LRESULT* pResult) {
    if (pResult != nullptr) *pResult = 0;
    const auto* record = reinterpret_cast<const NMDSTREE*>(pNotify);
    if (m_nShownView != 0 || record == nullptr || record->pClickItem == nullptr) return;
    CDSTreeCtrl::Node* item = record->pClickItem;
    auto* node = static_cast<TreeData*>(item->pData);
    if (node == nullptr || FindItem(node) != item) return;
    if (node->m_nType != TreeData::kKindMonitor && ChildrenNotLoaded(node)) LoadChildren(node);
    // The open or closed folder, as the branch now shows.
    if (IsGroupLevel(node->m_nType)) ResolveIcon(FindItem(node));
    m_tree.RecalcLayout();
    m_tree.Invalidate(FALSE);
}

void CHqMonitorTreeView::OnTreeDblClk(NMHDR*, LRESULT* pResult) {
    if (pResult != nullptr) *pResult = 0;
    if (m_nShownView == 0) OnSelectNode();
}

// ---- Context menus ---------------------------------------------------------------------------

DSMenuItem* CHqMonitorTreeView::BuildContextMenu(TreeData* node) {
    if (node == nullptr) return nullptr;
    const CUser* user = m_pUser;
    if (user == nullptr) {
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        user = app != nullptr ? app->GetCurrentUser() : nullptr;
    }
    const std::string id = node->GetId().str();
    MonitorMenuFacts facts;
    facts.kind = node->m_nType;
    if (user != nullptr) {
        // Monitors by their own rights; the root, groups and devices by their group's.
        const bool monitor = node->m_nType == TreeData::kKindMonitor;
        facts.mayOperate = monitor ? user->CanOperateObject(id) : user->CanOperateGroup(id);
        facts.mayView = monitor ? user->CanViewObject(id) : user->CanViewGroup(id);
    }
    CCommObj* object = nullptr;
    facts.objectFound = Document().FindCommObj(id, object) == 0 && object != nullptr;
    if (facts.objectFound) {
        facts.disabled = object->m_nDisabled != 0 || object->m_nDeviceDisabled != 0;
        // Devices and monitors count a disable for a time as well.
        if (!IsGroupLevel(node->m_nType))
            facts.disabled = facts.disabled || object->m_nTimedDisable != 0;
        if (node->m_nType == TreeData::kKindMonitor) object->GetPluginName(facts.plugin);
    }
    facts.clipboardFilled = !GetNodeClipboard().IsEmpty();
    if (node->m_nType == TreeData::kKindMonitor && facts.mayOperate)
        facts.monitorDeletable = CTemplateChecks(Document()).CanDeleteMonitor(node, user) != 0;
    // The added items' maps describe the menu on screen: emptied on every build.
    m_pluginMenuMap.clear();
    m_templateMenuMap.clear();
    DSMenuItem* root = BuildMonitorTreeMenu(
        facts, [](unsigned text) { return LoadText(text); },
        [this, node](DSMenuItem* parent) {
            if (node->m_nType == TreeData::kKindMonitor)
                AppendPluginMenuItems(m_pluginMenuMap, parent, node);
            else if (node->m_nType == TreeData::kKindDevice)
                AppendTemplateMenuItems(m_templateMenuMap, parent, node);
        });
    if (root != nullptr && node->m_nType == TreeData::kKindDevice) {
        if (DSMenuItem* tools = BuildRemoteToolMenu(id)) {
            AppendDSMenuSubItem(root, CreateDSMenuItem(0, 256, 0, nullptr, nullptr, nullptr));
            AppendDSMenuSubItem(root, tools);
        }
    }
    return root;
}

DSMenuItem* CHqMonitorTreeView::BuildMonitorMenu(TreeData* node) {
    if (node == nullptr || node->m_nType != TreeData::kKindMonitor) return nullptr;
    return BuildContextMenu(node);
}

void CHqMonitorTreeView::OnTreeRClick(NMHDR* pNotify, LRESULT* pResult) {
    if (pResult != nullptr) *pResult = 0;
    const auto* record = reinterpret_cast<const NMDSTREE*>(pNotify);
    if (m_nShownView != 0 || record == nullptr) return;
    // The menu belongs to the selected item, the one the right press chose. A release over an
    // item the press did not choose (the press went to a window closing meanwhile) shows no
    // menu: it would offer the commands of another node than the one under the pointer.
    POINT at = record->pt;
    ::ScreenToClient(m_tree.m_hWnd, &at);
    const POINT origin = m_tree.GetOrigin();
    CDSTreeCtrl::Node* under = m_tree.HitTest(origin.x, origin.y, nullptr, at.x, at.y);
    if (under == nullptr || under != m_tree.GetSelectedItem()) return;
    TreeData* node = SelectedNode();
    if (node == nullptr) return;
    m_pContextNode = node;
    DSMenuItem* root = BuildContextMenu(node);
    if (root == nullptr) return;
    m_pMenu = std::make_unique<CCustomMenu>();
    if (!m_pMenu->Create()) {
        FreeDSMenuItem(root);
        return;
    }
    m_pMenu->SetMenuItem(root, true);
    m_pMenu->TrackPopupMenu(0, record->pt.x, record->pt.y, this);
}
