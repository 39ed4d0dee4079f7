#include "console/netconfig/net_cfg_device_view.h"

#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/netconfig/net_config_menus.h"
#include "console/netconfig/net_node.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/node/tab_window_table.h"

IMPLEMENT_DYNAMIC(CNetCfgDeviceView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CNetCfgDeviceView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_MESSAGE(CNetCfgDeviceView::kMsgPageShown, OnPageShown)
ON_MESSAGE(CNetCfgDeviceView::kMsgLeaveNode, OnLeaveNode)
ON_MESSAGE(CNetCfgDeviceView::kMsgNodeUpdated, OnNodeUpdated)
END_MESSAGE_MAP()

namespace {

bool IsNetDeviceTab(int index) { return index >= 0 && index < CNetCfgDeviceView::kTabCount; }

}  // namespace

CNetCfgDeviceView::CNetCfgDeviceView() = default;
CNetCfgDeviceView::~CNetCfgDeviceView() {
    // The tab windows go before their objects, and leave the view bus with them.
    if (::IsWindow(m_hWnd)) DestroyWindow();
}

int CNetCfgDeviceView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CHqCenterChildView::OnCreate(lpCreateStruct) == -1) return -1;
    for (std::size_t i = 0; i < kTabCount; ++i) {
        m_tabWindows[i] = CreateTabWindow(*this, kTabCodes[i], kTabWindowFirstId + UINT(i));
        if (m_tabWindows[i] == nullptr) return -1;
        m_tabWindows[i]->SetWindowText(GetTabTitle(int(i)));
    }
    m_tabWindows[std::size_t(m_nCurrentTab)]->ShowWindow(SW_SHOW);
    return 0;
}

void CNetCfgDeviceView::OnDestroy() {
    for (std::size_t i = 0; i < kTabCount; ++i)
        DestroyTabWindow(m_tabWindows[i].get(), kTabCodes[i]);
    CHqCenterChildView::OnDestroy();
}

bool CNetCfgDeviceView::IsTabShown(int index) const {
    return IsNetDeviceTab(index) && m_tabShown[std::size_t(index)] != 0;
}

CWnd* CNetCfgDeviceView::GetTabWindow(int index) const {
    return IsNetDeviceTab(index) ? m_tabWindows[std::size_t(index)].get() : nullptr;
}

CString CNetCfgDeviceView::GetTabTitle(int index) {
    if (!IsNetDeviceTab(index)) return CString();
    return CString(LoadText(kTabTitles[std::size_t(index)]).c_str());
}

void CNetCfgDeviceView::SelectTab(int index) {
    if (!IsNetDeviceTab(index)) return;
    m_nCurrentTab = index;
    m_tabs.SetCurrent(index);
    Invalidate(FALSE);
    for (int i = 0; i < kTabCount; ++i)
        if (CWnd* tab = GetTabWindow(i); tab != nullptr && ::IsWindow(tab->m_hWnd))
            tab->ShowWindow(i == index ? SW_SHOW : SW_HIDE);
    // Only the version tab loads on its first showing; the summary waits for the next 2037.
    if (index == 1 && !IsTabShown(1)) {
        HWND self = m_hWnd;
        if (CWnd* tab = GetTabWindow(1); tab != nullptr && ::IsWindow(tab->m_hWnd))
            tab->SendMessage(kMsgReload, 0, 0);
        if (!::IsWindow(self)) return;
    }
    m_tabShown[std::size_t(index)] = 1;
    UpdateToolbarForTab();
}

void CNetCfgDeviceView::UpdateToolbarForTab() {
    ShowNetConfigMenu(CurrentNetNode(m_pNodes), m_nCurrentTab, false);
}

void CNetCfgDeviceView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    for (const std::unique_ptr<CWnd>& tab : m_tabWindows) FitToTabbedBody(this, tab.get());
}

LRESULT CNetCfgDeviceView::OnPageShown(WPARAM, LPARAM) {
    m_tabShown.fill(0);
    m_tabShown[std::size_t(m_nCurrentTab)] = 1;
    if (CWnd* tab = GetTabWindow(m_nCurrentTab); tab != nullptr && ::IsWindow(tab->m_hWnd))
        tab->SendMessage(kMsgReload, 0, 0);
    return 0;
}

LRESULT CNetCfgDeviceView::OnLeaveNode(WPARAM, LPARAM) { return 0; }

LRESULT CNetCfgDeviceView::OnNodeUpdated(WPARAM, LPARAM lParam) {
    auto* node = reinterpret_cast<TreeData*>(lParam);
    if (node == nullptr || node != CurrentNode()) return 1;
    SetTitleText(node->GetName().str().c_str());
    return 0;
}
