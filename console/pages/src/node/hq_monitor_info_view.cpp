#include "console/pages/node/hq_monitor_info_view.h"

#include "console/data/data_host.h"
#include "console/pages/node/tab_window_table.h"

IMPLEMENT_DYNAMIC(CHqMonitorInfoView, CHqCenterBottomView)

BEGIN_MESSAGE_MAP(CHqMonitorInfoView, CHqCenterBottomView)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

CHqMonitorInfoView::CHqMonitorInfoView() = default;

CHqMonitorInfoView::~CHqMonitorInfoView() {
    if (m_pPanel != nullptr && m_pPanel->m_hWnd != nullptr) m_pPanel->DestroyWindow();
    if (m_hWnd != nullptr) DestroyWindow();
}

CString CHqMonitorInfoView::GetTabTitle(int index) {
    return index == 0 ? CString(GetDataHost().LoadText(kPanelTitle).c_str()) : CString();
}

int CHqMonitorInfoView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CHqCenterBottomView::OnCreate(lpCreateStruct) == -1) return -1;
    m_pPanel = CreateTabWindow(*this, kPanelCode, kTabWindowFirstId);
    if (m_pPanel != nullptr) m_pPanel->SetWindowText(GetDataHost().LoadText(kPanelTitle).c_str());
    SelectTab(GetBottomCurrentTab() < 0 ? 0 : GetBottomCurrentTab());
    return 0;
}

void CHqMonitorInfoView::SelectTab(int index) {
    if (m_pPanel == nullptr || m_pPanel->m_hWnd == nullptr) return;
    if (index == 0) {
        LayoutPanel();
        m_pPanel->ShowWindow(SW_SHOW);
    } else {
        m_pPanel->ShowWindow(SW_HIDE);
    }
}

void CHqMonitorInfoView::OnSize(UINT nType, int cx, int cy) {
    CHqCenterBottomView::OnSize(nType, cx, cy);
    LayoutPanel();
}

void CHqMonitorInfoView::LayoutPanel() {
    if (m_pPanel == nullptr || m_pPanel->m_hWnd == nullptr) return;
    RECT body;
    GetUpperRect(&body);
    m_pPanel->MoveWindow(body.left, body.top, body.right - body.left,
                         body.bottom - body.top + kTabStripHeight);
}
