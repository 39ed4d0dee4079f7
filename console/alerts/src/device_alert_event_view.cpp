#include "console/alerts/device_alert_event_view.h"

#include "console/alerts/device_alert_view.h"
#include "console/alerts/device_event_view.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"

namespace alerts {

IMPLEMENT_DYNCREATE(CDeviceAlertEventView, CHqCenterBottomView)

BEGIN_MESSAGE_MAP(CDeviceAlertEventView, CHqCenterBottomView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_MESSAGE(CDeviceAlertEventView::kShowMessage, OnShowNode)
END_MESSAGE_MAP()

CDeviceAlertEventView::CDeviceAlertEventView() {
    m_views[0] = std::make_unique<CDeviceAlertView>();
    m_views[1] = std::make_unique<CDeviceEventView>();
}

CDeviceAlertEventView::~CDeviceAlertEventView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

CDeviceLogView* CDeviceAlertEventView::View(int index) const {
    return index >= 0 && index < 2 ? m_views[index].get() : nullptr;
}

CString CDeviceAlertEventView::GetTabTitle(int index) {
    if (index < 0 || index >= 2) return CString();
    return CString(GetDataHost().LoadText(kTabTitles[index]).c_str());
}

int CDeviceAlertEventView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterBottomView::OnCreate(cs) == -1) return -1;
    const RECT empty{0, 0, 0, 0};
    for (int i = 0; i < 2; ++i) {
        CDeviceLogView& view = *m_views[i];
        if (view.Create(nullptr, GetTabTitle(i), WS_CHILD | WS_CLIPCHILDREN, empty, this,
                        kFirstViewId + static_cast<UINT>(i)))
            RegisterViewWindow(view.Kind().windowCode, view.m_hWnd);
    }
    LayoutViews();
    if (CDeviceLogView* shown = View(m_nTab); shown != nullptr && shown->m_hWnd != nullptr)
        shown->ShowWindow(SW_SHOW);
    return 0;
}

void CDeviceAlertEventView::OnDestroy() {
    for (const auto& view : m_views)
        if (view->m_hWnd != nullptr && GetViewWindow(view->Kind().windowCode) == view->m_hWnd)
            RegisterViewWindow(view->Kind().windowCode, nullptr);
    CHqCenterBottomView::OnDestroy();
}

void CDeviceAlertEventView::OnSize(UINT type, int cx, int cy) {
    CHqCenterBottomView::OnSize(type, cx, cy);
    LayoutViews();
}

void CDeviceAlertEventView::LayoutViews() {
    RECT body;
    GetUpperRect(&body);
    for (const auto& view : m_views)
        if (view->m_hWnd != nullptr)
            view->MoveWindow(body.left, body.top, body.right - body.left, body.bottom - body.top);
}

void CDeviceAlertEventView::SelectTab(int index) {
    if (index < 0 || index >= 2) return;
    m_nTab = index;
    for (int i = 0; i < 2; ++i)
        if (m_views[i]->m_hWnd != nullptr) m_views[i]->ShowWindow(i == index ? SW_SHOW : SW_HIDE);
    if (!m_bLoaded[index] && m_views[index]->m_hWnd != nullptr)
        m_views[index]->PostMessage(kShowMessage, 0, 0);
    m_bLoaded[index] = true;
}

LRESULT CDeviceAlertEventView::OnShowNode(WPARAM wParam, LPARAM lParam) {
    m_bLoaded[0] = m_bLoaded[1] = false;
    if (m_views[m_nTab]->m_hWnd != nullptr)
        m_views[m_nTab]->PostMessage(kShowMessage, wParam, lParam);
    m_bLoaded[m_nTab] = true;
    return 0;
}

}  // namespace alerts
