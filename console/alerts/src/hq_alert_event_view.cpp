#include "console/alerts/hq_alert_event_view.h"

#include "console/pages/node/node_page_context.h"

namespace alerts {

IMPLEMENT_DYNAMIC(HqAlertEventView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(HqAlertEventView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(CAlertEvntChildView::kLoadMessage, OnLoad)
END_MESSAGE_MAP()

HqAlertEventView::HqAlertEventView() = default;

HqAlertEventView::~HqAlertEventView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CHqCenterChildView> HqAlertEventView::Make() {
    return std::make_unique<HqAlertEventView>();
}

int HqAlertEventView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    if (!m_list.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                         CRect(0, 0, 10, 10), this, kListId))
        return -1;
    m_list.ModifyStyle(WS_BORDER, 0);
    return 0;
}

void HqAlertEventView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_list.MoveWindow(2, kTitleHeight, client.Width() - 3, client.Height() - kTitleHeight - 1);
}

void HqAlertEventView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}

LRESULT HqAlertEventView::OnLoad(WPARAM wParam, LPARAM lParam) {
    if (m_list.m_hWnd != nullptr)
        m_list.SendMessage(CAlertEvntChildView::kLoadMessage, wParam, lParam);
    return 0;
}

BOOL HqAlertEventView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (m_list.m_hWnd != nullptr) m_list.PostMessage(WM_COMMAND, wParam, lParam);
    return CHqCenterChildView::OnCommand(wParam, lParam);
}

void HqAlertEventView::HideOnClose() {
    m_list.ClearRows();
    m_list.StopTimer();
    CHqCenterChildView::HideOnClose();
}

void HqAlertEventView::UpdateToolbarForTab() {
    ShowCommandBar(m_hWnd, CAlertEvntChildView::kBarKey);
    if (m_list.m_hWnd != nullptr) m_list.UpdateCommandBar();
}

}  // namespace alerts
