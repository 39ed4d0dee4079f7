#include "skin/bars/ds_mini_dock_frame_wnd.h"

#include "skin/bars/ds_control_bar.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"
#include "skin/resources/skin_colour.h"
#include "skin/resources/skin_store.h"

IMPLEMENT_DYNCREATE(CDSMiniDockFrameWnd, CMiniDockFrameWnd)

BEGIN_MESSAGE_MAP(CDSMiniDockFrameWnd, CMiniDockFrameWnd)
ON_WM_NCCALCSIZE()
ON_WM_NCHITTEST()
ON_WM_NCPAINT()
ON_WM_NCLBUTTONDOWN()
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

CDSMiniDockFrameWnd::CDSMiniDockFrameWnd() = default;

CDSMiniDockFrameWnd::~CDSMiniDockFrameWnd() = default;

BOOL CDSMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle) {
    m_bInRecalcLayout = TRUE;  // no layout while the frame is built
    DWORD style = WS_POPUP | FWS_SNAPTOBARS | MFS_BLOCKSYSMENU | MFS_SYNCACTIVE;
    if (!(dwBarStyle & CBRS_SIZE_DYNAMIC)) style |= MFS_MOVEFRAME;
    if (!CMiniFrameWnd::CreateEx(0, nullptr, "", style, rectDefault, pParent)) {
        m_bInRecalcLayout = FALSE;
        return FALSE;
    }
    const DWORD align =
        (dwBarStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) ? CBRS_ALIGN_LEFT : CBRS_ALIGN_TOP;
    if (!m_wndDockBar.Create(pParent,
                             WS_CHILD | WS_VISIBLE | align | (dwBarStyle & CBRS_FLOAT_MULTI),
                             AFX_IDW_DOCKBAR_FLOAT)) {
        m_bInRecalcLayout = FALSE;
        DestroyWindow();
        return FALSE;
    }
    ::SetParent(m_wndDockBar.m_hWnd, m_hWnd);
    m_bInRecalcLayout = FALSE;
    return TRUE;
}

CDSControlBar* CDSMiniDockFrameWnd::GetHostedBar() const {
    HWND dock = ::GetWindow(m_hWnd, GW_CHILD);
    if (dock == nullptr) return nullptr;
    HWND bar = ::GetWindow(dock, GW_CHILD);
    return bar != nullptr ? dynamic_cast<CDSControlBar*>(CWnd::FromHandlePermanent(bar)) : nullptr;
}

void CDSMiniDockFrameWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp) {
    RECT& r = lpncsp->rgrc[0];
    r.left += kBorder;
    r.right -= kBorder;
    r.bottom -= kBorder;
    r.top += kBand;
}

LRESULT CDSMiniDockFrameWnd::OnNcHitTest(CPoint point) {
    CRect window;
    GetWindowRect(&window);
    if (point.x >= window.left && point.x < window.right && point.y >= window.top &&
        point.y < window.top + kBand)
        return HTCAPTION;
    return CMiniDockFrameWnd::OnNcHitTest(point);
}

void CDSMiniDockFrameWnd::OnNcPaint() {
    CRect window;
    GetWindowRect(&window);
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    client.OffsetRect(-window.left, -window.top);
    window.OffsetRect(-window.left, -window.top);
    if (window.IsRectEmpty()) return;
    HDC dc = ::GetWindowDC(m_hWnd);
    if (dc == nullptr) return;
    ::ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
    m_ncPixels.Paint(dc, window.Width(), window.Height(), [&](CDSBufferDC& buffer, int w, int h) {
        const std::uint32_t back = skin::SkinColour(skin::kFrameBackColour);
        buffer.FillRect(window, back);
        std::uint32_t* pixels = nullptr;
        skin::DSSkinImage* info = nullptr;
        skin::GetSkinImage("MINIFRAME_BACK", &pixels, &info);
        skin::DrawSkinImage(&buffer, pixels, info, 0, 0, w, h);
    });
    ::ReleaseDC(m_hWnd, dc);
}

void CDSMiniDockFrameWnd::OnNcLButtonDown(UINT nHitTest, CPoint point) {
    // The band moves the frame as a caption does; it never starts a docking drag.
    if (nHitTest == HTCAPTION || nHitTest == HTCLOSE || GetHostedBar() != nullptr) {
        CWnd::OnNcLButtonDown(nHitTest, point);
        return;
    }
    CMiniDockFrameWnd::OnNcLButtonDown(nHitTest, point);
}

void CDSMiniDockFrameWnd::OnSize(UINT nType, int cx, int cy) {
    CDSControlBar* bar = GetHostedBar();
    if (bar != nullptr && bar->IsWindowVisible() && !(GetStyle() & MFS_4THICKFRAME))
        bar->m_szFloat = CSize(cx + 4, cy + 4);
    CMiniDockFrameWnd::OnSize(nType, cx, cy);
}

void CDSMiniDockFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    CMiniDockFrameWnd::OnGetMinMaxInfo(lpMMI);
    if (CDSControlBar* bar = GetHostedBar()) {
        CRect rect(0, 0, bar->m_szMinFloat.cx, bar->m_szMinFloat.cy);
        CMiniFrameWnd::CalcBorders(&rect, WS_THICKFRAME);
        lpMMI->ptMinTrackSize.x = rect.Width();
        lpMMI->ptMinTrackSize.y = rect.Height();
    }
}

void CDSMiniDockFrameWnd::OnWindowPosChanging(WINDOWPOS* lpWndPos) {
    CDSControlBar* bar = GetHostedBar();
    if ((GetStyle() & MFS_4THICKFRAME) && bar != nullptr) {
        // A platform sizing frame slipped in: take it away and lay out again later.
        lpWndPos->flags |= SWP_NOSIZE;
        if (CWnd* dock = bar->GetParent()) dock->ModifyStyle(0, WS_CLIPCHILDREN);
        ModifyStyle(MFS_4THICKFRAME, 0);
        DelayRecalcLayout();
        bar->PostMessage(WM_NCPAINT);
    }
    CMiniDockFrameWnd::OnWindowPosChanging(lpWndPos);
}
