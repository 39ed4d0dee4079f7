#include "console/administration/nimbus_center_view.h"

#include "console/core/view_event_bus.h"

IMPLEMENT_DYNAMIC(CNimbusCenterView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CNimbusCenterView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

CNimbusCenterView::CNimbusCenterView() = default;

CNimbusCenterView::~CNimbusCenterView() {
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CHqCenterChildView> CNimbusCenterView::Make() {
    return std::make_unique<CNimbusCenterView>();
}

int CNimbusCenterView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    m_body.Create(CRect(0, 0, 0, 0), this, kBodyId);
    return 0;
}

void CNimbusCenterView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (!::IsWindow(m_body.m_hWnd)) return;
    CRect client;
    GetClientRect(&client);
    m_body.MoveWindow(1, kTitleHeight, std::max(0, client.Width() - 1),
                      std::max(0, client.Height() - kTitleHeight));
}

void CNimbusCenterView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    RecalcTitleLayout();
}

void CNimbusCenterView::UpdateToolbarForTab() {
    ToolBarData data;
    data.sourceCode = kBarSourceCode;
    data.barKey = kBarKey;
    FireViewEvent(&data, kViewEventToolBar, m_hWnd, kSenderCode);
    if (::IsWindow(m_body.m_hWnd))
        m_body.SendMessage(HqNimbusCenterChildView::kFirstShowMessage, 0, 0);
}

BOOL CNimbusCenterView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (::IsWindow(m_body.m_hWnd)) m_body.SendMessage(WM_COMMAND, wParam, lParam);
    return CHqCenterChildView::OnCommand(wParam, lParam);
}
