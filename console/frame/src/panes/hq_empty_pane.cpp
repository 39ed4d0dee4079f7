#include "console/frame/hq_empty_pane.h"

#include "console/frame/frame_window_class.h"
#include "console/frame/pane_factory.h"
#include "platform/dc.h"
#include "platform/window.h"

BEGIN_MESSAGE_MAP(CHqEmptyPane, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDown)
ON_MESSAGE(WM_LBUTTONUP, OnLButtonUp)
ON_MESSAGE(WM_RBUTTONDOWN, OnRButtonDown)
ON_MESSAGE(WM_RBUTTONUP, OnRButtonUp)
ON_MESSAGE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
ON_MESSAGE(WM_MOUSEMOVE, OnMouseMove)
ON_MESSAGE(WM_SETCURSOR, OnSetCursor)
ON_MESSAGE(WM_CONTEXTMENU, OnContextMenu)
ON_MESSAGE(WM_SYSKEYDOWN, OnSysKeyDown)
ON_MESSAGE(WM_KEYDOWN, OnKeyDown)
ON_MESSAGE(CHqEmptyPane::kClearMessage, OnClear)
ON_MESSAGE(CHqEmptyPane::kMovedMessage, OnMoved)
ON_MESSAGE(CHqEmptyPane::kQueryMessage, OnQuery)
END_MESSAGE_MAP()

BOOL CHqEmptyPane::CreatePane(CWnd* parent, int paneId) {
    m_nPaneId = paneId;
    return Create(nullptr, "", WS_CHILD | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), parent,
                  static_cast<UINT>(kPaneControlIdBase + paneId));
}

BOOL CHqEmptyPane::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs) && PrepareFrameWindowClass(cs);
}

void CHqEmptyPane::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kSurface);
}

BOOL CHqEmptyPane::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CHqEmptyPane::ForwardToPage(UINT message, LPARAM lParam) {
    HWND page = ::GetParent(m_hWnd);
    if (page == nullptr) return 0;
    return ::SendMessage(page, message, static_cast<WPARAM>(m_nPaneId), lParam);
}

LRESULT CHqEmptyPane::OnLButtonDown(WPARAM, LPARAM lParam) {
    SetFocus();
    return ForwardToPage(WM_LBUTTONDOWN, lParam);
}
LRESULT CHqEmptyPane::OnLButtonUp(WPARAM, LPARAM lParam) {
    return ForwardToPage(WM_LBUTTONUP, lParam);
}
LRESULT CHqEmptyPane::OnRButtonDown(WPARAM, LPARAM lParam) {
    return ForwardToPage(WM_RBUTTONDOWN, lParam);
}
LRESULT CHqEmptyPane::OnRButtonUp(WPARAM, LPARAM lParam) {
    return ForwardToPage(WM_RBUTTONUP, lParam);
}
LRESULT CHqEmptyPane::OnLButtonDblClk(WPARAM, LPARAM lParam) {
    return ForwardToPage(WM_LBUTTONDBLCLK, lParam);
}
LRESULT CHqEmptyPane::OnMouseMove(WPARAM, LPARAM lParam) {
    return ForwardToPage(WM_MOUSEMOVE, lParam);
}
LRESULT CHqEmptyPane::OnSetCursor(WPARAM, LPARAM lParam) {
    return ForwardToPage(WM_SETCURSOR, lParam);
}
LRESULT CHqEmptyPane::OnContextMenu(WPARAM, LPARAM lParam) {
    return ForwardToPage(WM_CONTEXTMENU, lParam);
}
LRESULT CHqEmptyPane::OnSysKeyDown(WPARAM, LPARAM lParam) {
    return ForwardToPage(WM_SYSKEYDOWN, lParam);
}

LRESULT CHqEmptyPane::OnKeyDown(WPARAM wParam, LPARAM) {
    if (wParam == static_cast<WPARAM>(VK_ESCAPE)) {
        HWND page = ::GetParent(m_hWnd);
        if (page != nullptr) ::SendMessage(page, WM_KEYDOWN, static_cast<WPARAM>(VK_ESCAPE), 0);
        return 0;
    }
    return Default();
}

LRESULT CHqEmptyPane::OnClear(WPARAM, LPARAM) {
    Invalidate(TRUE);
    return 0;
}

LRESULT CHqEmptyPane::OnMoved(WPARAM, LPARAM) {
    Invalidate(TRUE);
    return 0;
}

LRESULT CHqEmptyPane::OnQuery(WPARAM, LPARAM) { return 0; }
