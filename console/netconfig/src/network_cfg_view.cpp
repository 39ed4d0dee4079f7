#include "console/netconfig/network_cfg_view.h"

#include <algorithm>
#include <string>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/resource_ini.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/frame/net_config_menu_tables.h"
#include "console/navigation/monitor_tree_menus.h"
#include "console/netconfig/net_config_menus.h"
#include "console/netconfig/net_node.h"
#include "console/netconfig/node_document.h"
#include "skin/controls/ds_menu_item.h"

BEGIN_MESSAGE_MAP(CNetworkCfgView, CHqLeftChildView)
ON_WM_CREATE()
ON_WM_SHOWWINDOW()
ON_MESSAGE(CNetworkCfgView::kMsgNodeChanged, OnNodeChanged)
ON_NOTIFY(DSTN_DBLCLK, CNetworkCfgView::kTreeId, OnTreeOpen)
ON_NOTIFY(DSTN_RCLICK, CNetworkCfgView::kTreeId, OnTreeRightClick)
END_MESSAGE_MAP()

namespace {

constexpr int kGreyState = 5;
// The pages told of a node's change: the group page's two tabs, then the device page's two.
constexpr int kGroupTabCodes[] = {129, 130};
constexpr int kDeviceTabCodes[] = {129, 130, 131, 132};

bool KnowsNodeObject(const CNetNode* node) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CCommObj* object = nullptr;
    return node != nullptr && app != nullptr &&
           app->GetDataDocument().FindCommObj(node->m_strId, object) == 0;
}

// The greatest state among the node's children other than grey; grey when none is left.
int WorstLiveState(const CNetNode* node) {
    int worst = -1;
    for (const CNetNode* child : node->CopyChildren()) {
        const int state = child->m_nState.load();
        if (state != kGreyState) worst = std::max(worst, state);
    }
    return worst < 0 ? kGreyState : worst;
}

}  // namespace

CNetworkCfgView::CNetworkCfgView() = default;

CNetworkCfgView::~CNetworkCfgView() = default;

int CNetworkCfgView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CHqLeftChildView::OnCreate(lpCreateStruct) == -1) return -1;
    const RECT none{0, 0, 0, 0};
    if (!m_tree.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP | kTreeStyleBits, none,
                       this, kTreeId))
        return -1;
    m_tree.m_cyItem = 20;
    FitToPaneBody(this, &m_tree);
    m_tree.InitTree();
    return 0;
}

void CNetworkCfgView::OnShowWindow(BOOL show, UINT status) {
    CHqLeftChildView::OnShowWindow(show, status);
    // The pane is made with the frame, before the load files the objects: what came since gets
    // its items when the operator turns to the pane.
    if (show) m_tree.ShowRootChildren();
}

CString CNetworkCfgView::GetTabTitle(int) { return CString(LoadText(kTabTitleText).c_str()); }

const char* CNetworkCfgView::GetTabIcon(int) { return "DeviceViewIcon"; }

void CNetworkCfgView::RecalcTitleLayout() {
    if (m_tree.GetSafeHwnd() != nullptr) FitToPaneBody(this, &m_tree);
    CHqLeftChildView::RecalcTitleLayout();
}

BOOL CNetworkCfgView::SelectTab(int index) {
    HWND self = m_hWnd;
    if (index == 0) {
        if (m_tree.GetSafeHwnd() != nullptr) m_tree.ShowWindow(SW_SHOW);
        CNodeDocument* nodes = m_tree.GetNodeDocument();
        CNetNode* current = nodes != nullptr ? nodes->GetCurrent() : nullptr;
        const std::string label = current != nullptr ? current->GetLabel() : std::string();
        ShowPageData data;
        data.sourceCode = 11;
        data.pageCode = CNetCnfTree::kGroupPageCode;
        data.title = label.c_str();
        FireViewEvent(&data, kViewEventShowPage, m_hWnd, 6);
        if (!::IsWindow(self)) return TRUE;
        if (m_tree.GetSafeHwnd() != nullptr) m_tree.SelectNodeInTree(current);
    } else if (index == 1) {
        if (m_tree.GetSafeHwnd() != nullptr) m_tree.ShowWindow(SW_HIDE);
        const std::string title = LoadText(kJobPageTitleText);
        ShowPageData data;
        data.sourceCode = 11;
        data.pageCode = kJobPageCode;
        data.title = title.c_str();
        FireViewEvent(&data, kViewEventShowPage, m_hWnd, 6);
        if (!::IsWindow(self)) return TRUE;
        if (HWND jobs = GetViewWindow(kJobPageCode)) ::PostMessage(jobs, kMsgReload, 0, 0);
    }
    RedrawNow();
    return TRUE;
}

void CNetworkCfgView::OnTreeOpen(NMHDR*, LRESULT* pResult) {
    if (pResult != nullptr) *pResult = 0;
    CNetNode* node = CNetCnfTree::NodeOf(m_tree.GetSelectedItem());
    CNodeDocument* nodes = m_tree.GetNodeDocument();
    if (node != nullptr && nodes != nullptr) nodes->SetCurrent(node);
}

DSMenuItem* CNetworkCfgView::BuildNetConfigNodeMenu(CNetNode* node) {
    if (node == nullptr) return nullptr;
    if (node->m_nKind == CNetNode::kKindDevice) {
        // The device rows of the detail list's bar without its reload row.
        DSMenuItem* menu =
            BuildNetConfigMenuBar(kDeviceMenuPopupRows, GetNetConfigMenuTable(kDeviceMenuKey));
        if (menu != nullptr && KnowsNodeObject(node))
            if (DSMenuItem* tools = BuildRemoteToolMenu(node->m_strId))
                AppendDSMenuSubItem(menu, tools);
        return menu;
    }
    return nullptr;
}

void CNetworkCfgView::OnTreeRightClick(NMHDR* pNotify, LRESULT* pResult) {
    if (pResult != nullptr) *pResult = 0;
    const auto* record = reinterpret_cast<const NMDSTREE*>(pNotify);
    CNetNode* node = CNetCnfTree::NodeOf(m_tree.GetSelectedItem());
    if (record == nullptr || node == nullptr) return;
    m_pMenu = std::make_unique<CCustomMenu>();
    if (!m_pMenu->Create()) return;
    if (node->m_nKind == CNetNode::kKindGroup || node->m_nKind == CNetNode::kKindRoot) {
        m_pMenu->LoadMenu(kGroupMenuKey);
    } else {
        DSMenuItem* menu = BuildNetConfigNodeMenu(node);
        if (menu == nullptr) return;
        m_pMenu->SetMenuItem(menu, true);
    }
    m_pMenu->TrackPopupMenu(0, record->pt.x, record->pt.y, this);
}

BOOL CNetworkCfgView::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT command = LOWORD(wParam);
    CNetNode* node =
        m_tree.GetSafeHwnd() != nullptr ? CNetCnfTree::NodeOf(m_tree.GetSelectedItem()) : nullptr;
    if (m_tree.GetSafeHwnd() != nullptr && m_tree.RunNodeCommand(command, node)) return TRUE;
    if (node != nullptr && node->m_nKind == CNetNode::kKindDevice && IsRemoteToolCommand(command)) {
        RunRemoteTool(command, node->m_strId);
        return TRUE;
    }
    return CHqLeftChildView::OnCommand(wParam, lParam);
}

void CNetworkCfgView::NotifyNetConfigPages(CNetNode* node) {
    if (node == nullptr) return;
    const LPARAM lParam = reinterpret_cast<LPARAM>(node);
    if (node->m_nKind == CNetNode::kKindDevice) {
        for (int code : kDeviceTabCodes)
            if (HWND tab = GetViewWindow(code)) ::PostMessage(tab, kMsgNodeChanged, 0, lParam);
    } else if (node->m_nKind == CNetNode::kKindGroup || node->m_nKind == CNetNode::kKindRoot) {
        for (int code : kGroupTabCodes)
            if (HWND tab = GetViewWindow(code)) ::PostMessage(tab, kMsgNodeChanged, 0, lParam);
    }
}

LRESULT CNetworkCfgView::OnNodeChanged(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<CNetNode*>(lParam);
    if (!KnowsNodeObject(node) || m_hWnd == nullptr) return 0;
    if (node->m_hTreeItem != nullptr) {
        m_tree.SetItemImageKey(node->m_hTreeItem, node->GetIconName().c_str());
        NotifyNetConfigPages(node);
    }
    PropagateNodeState(node);
    Invalidate(FALSE);
    return 0;
}

void CNetworkCfgView::PropagateNodeState(CNetNode* node) {
    if (node == nullptr) return;
    const int state = node->m_nState.load();
    for (CNetNode* parent = node->m_pParent;
         parent != nullptr && parent->m_nKind != CNetNode::kKindRoot; parent = parent->m_pParent) {
        if (state == kGreyState) {
            parent->m_nState.store(WorstLiveState(parent));
        } else {
            const int own = parent->m_nState.load();
            if (own == state) break;
            // A better state than the parent's counts only when no live child is worse.
            if (own > state && state < WorstLiveState(parent)) break;
            parent->m_nState.store(state);
        }
        if (parent->m_hTreeItem != nullptr) {
            m_tree.SetItemImageKey(parent->m_hTreeItem, parent->GetIconName().c_str());
            m_tree.Invalidate(FALSE);
            NotifyNetConfigPages(parent);
        }
    }
}
