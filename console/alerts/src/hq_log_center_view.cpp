#include "console/alerts/hq_log_center_view.h"

#include "console/pages/node/node_page_context.h"

namespace alerts {

IMPLEMENT_DYNAMIC(CHqLogCenterView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CHqLogCenterView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(CHqLogListView::kEmptyMessage, OnEmpty)
ON_MESSAGE(CHqLogCenterView::kShowMessage, OnShowPage)
END_MESSAGE_MAP()

CHqLogCenterView::CHqLogCenterView(std::unique_ptr<CHqLogListView> list, const char* commandBar)
    : m_list(std::move(list)),
      m_callerCode(std::make_unique<int>(kCallerCode)),
      m_commandBar(commandBar) {}

CHqLogCenterView::~CHqLogCenterView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

int CHqLogCenterView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    // A list that cannot be made leaves the page empty; the page itself stands.
    m_list->CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 10, 10),
                     this, kListId);
    return 0;
}

void CHqLogCenterView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_list->m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    m_list->MoveWindow(2, kTitleHeight, client.Width() - 3, client.Height() - kTitleHeight - 1);
}

void CHqLogCenterView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}

LRESULT CHqLogCenterView::PassOn(UINT message, LPARAM lParam) {
    if (m_hWnd != nullptr && m_list->m_hWnd != nullptr)
        m_list->SendMessage(message, reinterpret_cast<WPARAM>(m_callerCode.get()), lParam);
    return 0;
}

LRESULT CHqLogCenterView::OnEmpty(WPARAM, LPARAM lParam) {
    return PassOn(CHqLogListView::kEmptyMessage, lParam);
}

LRESULT CHqLogCenterView::OnShowPage(WPARAM, LPARAM lParam) {
    return PassOn(CHqLogListView::kShowMessage, lParam);
}

BOOL CHqLogCenterView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (m_list->m_hWnd != nullptr) m_list->PostMessage(WM_COMMAND, wParam, lParam);
    return CHqCenterChildView::OnCommand(wParam, lParam);
}

void CHqLogCenterView::UpdateToolbarForTab() { ShowCommandBar(m_hWnd, m_commandBar); }

}  // namespace alerts
