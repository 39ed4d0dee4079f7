#include "console/netconfig/net_cfg_group_view.h"

#include "console/core/hq_base_app.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/netconfig/net_config_menus.h"
#include "console/netconfig/net_node.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/node/tab_window_table.h"

IMPLEMENT_DYNAMIC(CNetCfgGroupView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CNetCfgGroupView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_MESSAGE(CNetCfgGroupView::kMsgPageShown, OnPageShown)
ON_MESSAGE(CNetCfgGroupView::kMsgLeaveNode, OnLeaveNode)
ON_MESSAGE(CNetCfgGroupView::kMsgNodeUpdated, OnNodeUpdated)
END_MESSAGE_MAP()

namespace {

bool IsNetGroupTab(int index) { return index >= 0 && index < CNetCfgGroupView::kTabCount; }

}  // namespace

CNetCfgGroupView::CNetCfgGroupView() = default;
CNetCfgGroupView::~CNetCfgGroupView() {
    // The tab windows go before their objects, and leave the view bus with them.
    if (::IsWindow(m_hWnd)) DestroyWindow();
}

int CNetCfgGroupView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CHqCenterChildView::OnCreate(lpCreateStruct) == -1) return -1;
    for (std::size_t i = 0; i < kTabCount; ++i) {
        m_tabWindows[i] = CreateTabWindow(*this, kTabCodes[i], kTabWindowFirstId + UINT(i));
        if (m_tabWindows[i] == nullptr) return -1;
        m_tabWindows[i]->SetWindowText(GetTabTitle(int(i)));
    }
    m_tabWindows[std::size_t(m_nCurrentTab)]->ShowWindow(SW_SHOW);
    return 0;
}

void CNetCfgGroupView::OnDestroy() {
    for (std::size_t i = 0; i < kTabCount; ++i)
        DestroyTabWindow(m_tabWindows[i].get(), kTabCodes[i]);
    CHqCenterChildView::OnDestroy();
}

bool CNetCfgGroupView::IsTabShown(int index) const {
    return IsNetGroupTab(index) && m_tabShown[std::size_t(index)] != 0;
}

CWnd* CNetCfgGroupView::GetTabWindow(int index) const {
    return IsNetGroupTab(index) ? m_tabWindows[std::size_t(index)].get() : nullptr;
}

CString CNetCfgGroupView::GetTabTitle(int index) {
    if (!IsNetGroupTab(index)) return CString();
    return CString(LoadText(kTabTitles[std::size_t(index)]).c_str());
}

void CNetCfgGroupView::SelectTab(int index) {
    if (!IsNetGroupTab(index)) return;
    m_nCurrentTab = index;
    m_tabs.SetCurrent(index);
    Invalidate(FALSE);
    for (int i = 0; i < kTabCount; ++i)
        if (CWnd* tab = GetTabWindow(i); tab != nullptr && ::IsWindow(tab->m_hWnd))
            tab->ShowWindow(i == index ? SW_SHOW : SW_HIDE);
    if (!IsTabShown(index)) {
        if (CWnd* tab = GetTabWindow(index); tab != nullptr && ::IsWindow(tab->m_hWnd))
            tab->SendMessage(kMsgPageShown, 0, reinterpret_cast<LPARAM>(CurrentNetNode(m_pNodes)));
        m_tabShown[std::size_t(index)] = 1;
    }
    UpdateToolbarForTab();
}

void CNetCfgGroupView::UpdateToolbarForTab() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr || app->GetMainFrame() == nullptr) return;
    ShowNetConfigMenu(CurrentNetNode(m_pNodes), m_nCurrentTab, false);
}

void CNetCfgGroupView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    for (const std::unique_ptr<CWnd>& tab : m_tabWindows) FitToTabbedBody(this, tab.get());
}

LRESULT CNetCfgGroupView::OnPageShown(WPARAM, LPARAM lParam) {
    m_tabShown.fill(0);
    HWND self = m_hWnd;
    if (CWnd* tab = GetTabWindow(m_nCurrentTab); tab != nullptr && ::IsWindow(tab->m_hWnd)) {
        tab->SendMessage(kMsgPageShown, 0, lParam);
        if (!::IsWindow(self)) return 0;
        m_tabShown[std::size_t(m_nCurrentTab)] = 1;
    }
    Invalidate(FALSE);
    return 0;
}

LRESULT CNetCfgGroupView::OnLeaveNode(WPARAM, LPARAM) { return 0; }

LRESULT CNetCfgGroupView::OnNodeUpdated(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (node == nullptr || node != CurrentNode()) return 1;
    SetTitleText(node->GetName().str().c_str());
    return 0;
}
