/*
 * Hosts floating control bars in a small popup frame built around one dock bar, m_wndDockBar.
 * Create builds the frame and then the dock bar inside it. RecalcLayout lays out the docked bars,
 * fits the frame around them and ends in UpdateVisibility, which shows or hides the frame to
 * match. Presses on the caption or border go to the dock context of the bar at index 1, which does
 * the dragging, resizing or redocking. Closing hides the bars, and the window is destroyed at idle
 * time once its bar array is down to one entry.
 */
#include "platform/mini_dock_frame_wnd.h"

#include "mfc_internal.h"
#include "platform/dock_context.h"

IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CMiniFrameWnd)
ON_WM_CLOSE()
ON_WM_NCLBUTTONDOWN()
ON_WM_NCLBUTTONDBLCLK()
ON_WM_GETMINMAXINFO()
ON_WM_SIZE()
ON_WM_NCHITTEST()
ON_WM_MOUSEACTIVATE()
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateFrame)
END_MESSAGE_MAP()

CMiniDockFrameWnd::CMiniDockFrameWnd() = default;
CMiniDockFrameWnd::~CMiniDockFrameWnd() = default;

BOOL CMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle) {
    m_bInRecalcLayout = TRUE;  // no layout while the frame is built
    DWORD style =
        WS_POPUP | WS_CAPTION | WS_SYSMENU | MFS_BLOCKSYSMENU | MFS_SYNCACTIVE | FWS_SNAPTOBARS;
    // MFS_4THICKFRAME gives the window a sizing border. MFS_MOVEFRAME is the bit OnNcHitTest looks
    // for to make the client area drag the frame.
    style |= (dwBarStyle & CBRS_SIZE_DYNAMIC) ? MFS_4THICKFRAME : MFS_MOVEFRAME;
    // On failure the frame object has already been deleted, so m_bInRecalcLayout must not be reset
    // here.
    if (!CMiniFrameWnd::CreateEx(0, nullptr, "", style, rectDefault, pParent)) return FALSE;
    // The dock bar starts as the parent's child, so its dock site is the parent's frame, then
    // moves into this frame.
    const DWORD align =
        (dwBarStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) ? CBRS_ALIGN_LEFT : CBRS_ALIGN_TOP;
    if (!m_wndDockBar.Create(pParent,
                             WS_CHILD | WS_VISIBLE | align | (dwBarStyle & CBRS_FLOAT_MULTI),
                             AFX_IDW_DOCKBAR_FLOAT)) {
        // Reset before DestroyWindow, which deletes this object; no member may be touched after
        // it.
        m_bInRecalcLayout = FALSE;
        DestroyWindow();
        return FALSE;
    }
    ::SetParent(m_wndDockBar.m_hWnd, m_hWnd);
    m_bInRecalcLayout = FALSE;
    return TRUE;
}

void CMiniDockFrameWnd::RecalcLayout(BOOL) {
    // Resizing the windows below can lead back here through WM_SIZE, and the flag stops that. The
    // handle tests cover calls made while the frame is being built or torn down.
    if (m_bInRecalcLayout || m_hWnd == nullptr || m_wndDockBar.m_hWnd == nullptr) return;
    m_bInRecalcLayout = TRUE;
    m_nIdleFlags &= ~static_cast<UINT>(idleLayout | idleNotify);
    // With m_bLayoutQuery FALSE, CalcFixedLayout really moves the bars instead of just measuring
    // them.
    m_wndDockBar.m_bLayoutQuery = FALSE;
    m_wndDockBar.m_rectLayout.SetRectEmpty();
    const BOOL horz = (m_wndDockBar.m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    CSize size = m_wndDockBar.CalcFixedLayout(FALSE, horz);
    ::SetWindowPos(m_wndDockBar.m_hWnd, nullptr, 0, 0, size.cx, size.cy,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame takes the size around its dock bar.
    CRect rect(0, 0, size.cx, size.cy);
    ::AdjustWindowRectEx(&rect, GetStyle(), FALSE, GetExStyle());
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, rect.Width(), rect.Height(),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_bInRecalcLayout = FALSE;
    UpdateVisibility();
}

void CMiniDockFrameWnd::UpdateVisibility() {
    if (m_hWnd == nullptr) return;
    const bool any = m_wndDockBar.m_hWnd != nullptr && m_wndDockBar.GetDockedVisibleCount() > 0;
    const bool shown = (GetStyle() & WS_VISIBLE) != 0;
    // A frame that OnFloatStatus hid along with its owner stays hidden until FS_SHOW, even if it
    // has visible bars.
    if (any && !shown && !m_bHiddenByFrame) {
        ShowWindow(SW_SHOWNA);
    } else if (!any && shown) {
        ShowWindow(SW_HIDE);
    }
}

LRESULT CMiniDockFrameWnd::OnIdleUpdateFrame(WPARAM, LPARAM) {
    // Command updates come first, because the destroy below ends this object's life.
    OnIdleUpdateCmdUI();
    // A frame that holds neither bars nor places goes now, outside any of its handlers.
    if (m_wndDockBar.m_hWnd != nullptr && m_wndDockBar.m_arrBars.GetSize() <= 1) DestroyWindow();
    return 0;
}

// The base handler is not called, so the window survives and its bars can be shown in it again.
void CMiniDockFrameWnd::OnClose() {
    // Closing hides the bars; the frame follows them.
    for (int i = 0; i < m_wndDockBar.m_arrBars.GetSize(); ++i) {
        CControlBar* bar = m_wndDockBar.GetDockedControlBar(i);
        if (bar != nullptr && bar->m_pDockSite != nullptr)
            bar->m_pDockSite->ShowControlBar(bar, FALSE, FALSE);
    }
    UpdateVisibility();
}

void CMiniDockFrameWnd::OnNcLButtonDown(UINT nHitTest, CPoint point) {
    if (nHitTest == HTCAPTION) {
        // The caption drags the bar, so it can dock again.
        CControlBar* bar = m_wndDockBar.GetDockedControlBar(1);
        if (bar != nullptr && bar->m_pDockContext != nullptr) {
            // OnMouseActivate refuses activation by click, so the frame is activated here before
            // the drag starts.
            ActivateFrame();
            bar->m_pDockContext->StartDrag(point);
            return;
        }
    } else if (nHitTest >= HTLEFT && nHitTest <= HTBOTTOMRIGHT) {
        CControlBar* bar = m_wndDockBar.GetDockedControlBar(1);
        if (bar != nullptr && bar->m_pDockContext != nullptr &&
            (bar->m_dwStyle & CBRS_SIZE_DYNAMIC)) {
            // The hit code tells the dock context which edge or corner is being pulled.
            bar->m_pDockContext->StartResize(static_cast<int>(nHitTest), point);
            return;
        }
    }
    CMiniFrameWnd::OnNcLButtonDown(nHitTest, point);
}

void CMiniDockFrameWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint point) {
    if (nHitTest == HTCAPTION) {
        CControlBar* bar = m_wndDockBar.GetDockedControlBar(1);
        if (bar != nullptr && bar->m_pDockContext != nullptr) {
            bar->m_pDockContext->ToggleDocking();
            return;
        }
    }
    CMiniFrameWnd::OnNcLButtonDblClk(nHitTest, point);
}

void CMiniDockFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    CMiniFrameWnd::OnGetMinMaxInfo(lpMMI);
}

void CMiniDockFrameWnd::OnSize(UINT nType, int cx, int cy) { CMiniFrameWnd::OnSize(nType, cx, cy); }

LRESULT CMiniDockFrameWnd::OnNcHitTest(CPoint point) {
    LRESULT hit = CMiniFrameWnd::OnNcHitTest(point);
    // A frame moved by dragging anywhere answers the caption for its client area.
    if (hit == HTCLIENT && (GetStyle() & MFS_MOVEFRAME)) return HTCAPTION;
    return hit;
}

// Clicks still reach the bars but do not take the activation from the window in use.
int CMiniDockFrameWnd::OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }
