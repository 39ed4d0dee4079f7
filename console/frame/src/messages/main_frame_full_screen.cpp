#include "console/frame/main_frame_full_screen.h"

#include "console/frame/ds_container_wnd_manager.h"
#include "console/frame/frame_float_window.h"
#include "console/frame/hq_center_view.h"
#include "console/frame/hq_main_frame.h"
#include "platform/window_animation.h"
#include "skin/bars/ds_menu_bar.h"

namespace {

// The tool windows full-screen mode hides, in this order, and those leaving shows again: the
// collapsed side bars (5, 15) stay hidden.
constexpr int kHiddenToolWindows[] = {3, 4, 14, 15, 5};
constexpr int kShownToolWindows[] = {3, 4, 14};

}  // namespace

CMainFrameFullScreen::CMainFrameFullScreen(CHqMainFrame& frame) : m_frame(frame) {
    m_placement.length = sizeof m_placement;
}

CMainFrameFullScreen::~CMainFrameFullScreen() = default;

CFrameFloatWindow* CMainFrameFullScreen::Float() const { return m_frame.GetFloatWindow(); }

bool CMainFrameFullScreen::FloatVisible() const {
    const HWND window = Float() != nullptr ? Float()->GetSafeHwnd() : nullptr;
    return window != nullptr && ::IsWindowVisible(window);
}

bool CMainFrameFullScreen::CursorAtTopEdge() const {
    POINT cursor{};
    if (!::GetCursorPos(&cursor)) return false;
    return cursor.x >= 0 && cursor.x <= ::GetSystemMetrics(SM_CXSCREEN) &&
           cursor.y >= kTopEdgeFrom && cursor.y <= kTopEdgeTo;
}

void CMainFrameFullScreen::ApplyFrameStyle(DWORD remove, DWORD add) {
    m_frame.ModifyStyle(remove, add);
    // The non-client area follows the style and the caption's mode.
    m_frame.SetWindowPos(
        nullptr, 0, 0, 0, 0,
        SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMainFrameFullScreen::ShowFrameParts(BOOL show) {
    m_frame.GetCaption().SetFullScreen(!show);
    ApplyFrameStyle(0, 0);
    if (CDSMenuBar* menuBar = m_frame.GetMenuBar(); menuBar != nullptr && menuBar->m_hWnd)
        m_frame.ShowControlBar(menuBar, show, FALSE);
    if (m_frame.GetStatusBar().m_hWnd != nullptr)
        m_frame.ShowControlBar(&m_frame.GetStatusBar(), show, FALSE);
    if (CDSContainerWndManager* manager = m_frame.GetContainerManager()) {
        if (show) {
            for (int code : kShownToolWindows) manager->ShowView(code, TRUE);
        } else {
            for (int code : kHiddenToolWindows) manager->ShowView(code, FALSE);
        }
    }
    if (CHqCenterView* centre = m_frame.GetCenterView()) centre->SetPageMargin(show);
    m_frame.RecalcLayout();
}

void CMainFrameFullScreen::EnterFullScreen(int hide, CWnd* window) {
    const BOOL entering = !m_bFullScreen;
    m_hFullScreenWnd = window != nullptr ? window->m_hWnd : nullptr;
    m_nHide = hide;
    m_bFullScreen = TRUE;
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    if (entering) {
        ApplyFrameStyle(kOverlappedStyles, 0);
        m_placement = WINDOWPLACEMENT{};
        m_placement.length = sizeof m_placement;
        ::GetWindowPlacement(m_frame.m_hWnd, &m_placement);
        ShowFrameParts(FALSE);
        WINDOWPLACEMENT screen = m_placement;
        screen.showCmd = SW_SHOWNORMAL;
        screen.rcNormalPosition = RECT{0, 0, width, height};
        ::SetWindowPlacement(m_frame.m_hWnd, &screen);
    }
    if (m_hFullScreenWnd != nullptr && ::IsWindow(m_hFullScreenWnd))
        ::MoveWindow(m_hFullScreenWnd, 0, 0, width, height, FALSE);
    if (m_bFloatEnabled) m_frame.SetTimer(kFloatTimer, kFloatDelayMs, nullptr);
}

void CMainFrameFullScreen::LeaveFullScreen() {
    if (!m_bFullScreen) return;
    m_bFloatEnabled = FALSE;
    if (FloatVisible())
        ::AnimateWindow(Float()->GetSafeHwnd(), kFloatHideMs, AW_HIDE | AW_SLIDE | AW_VER_NEGATIVE);
    m_frame.KillTimer(kFloatTimer);
    m_frame.KillTimer(kTopEdgeTimer);
    m_dwHoverTime = 0;
    ApplyFrameStyle(0, kOverlappedStyles);
    if (m_hFullScreenWnd != nullptr && ::IsWindow(m_hFullScreenWnd))
        ::PostMessage(m_hFullScreenWnd, kFullScreenEndedMessage, 0, 0);
    m_hFullScreenWnd = nullptr;
    m_bFullScreen = FALSE;
    ShowFrameParts(TRUE);
    ::SetWindowPlacement(m_frame.m_hWnd, &m_placement);
    ApplyFrameStyle(0, 0);
    m_frame.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

void CMainFrameFullScreen::PreTranslateMessage(const MSG& msg) {
    if (!m_bFullScreen) return;
    switch (msg.message) {
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE) LeaveFullScreen();
            break;
        case WM_MOUSEMOVE:
            if (Float() == nullptr || FloatVisible()) break;
            if (CursorAtTopEdge()) {
                m_frame.SetTimer(kTopEdgeTimer, kTopEdgeDelayMs, nullptr);
                // 0 means "not at the edge": a clock reading 0 counts as 1.
                const DWORD now = tarvex::user::Now();
                m_dwHoverTime = now != 0 ? now : 1;
            } else {
                m_dwHoverTime = 0;
            }
            break;
        case WM_LBUTTONUP:
            if (m_nHide != 0 && Float() != nullptr && !Float()->IsCursorInside() && FloatVisible())
                Float()->AnimateHide();
            break;
        default:
            break;
    }
}

bool CMainFrameFullScreen::OnTimer(UINT_PTR id) {
    if (id == kFloatTimer) {
        m_frame.KillTimer(kFloatTimer);
        if (m_bFullScreen && Float() != nullptr) {
            if (FloatVisible() && m_nHide != 0)
                Float()->AnimateHide();
            else if (!FloatVisible())
                Float()->AnimateShow();
        }
        return true;
    }
    if (id == kTopEdgeTimer) {
        m_frame.KillTimer(kTopEdgeTimer);
        // Shown only while still in full-screen mode: leaving within the delay shows nothing.
        if (m_bFullScreen && Float() != nullptr && m_dwHoverTime != 0 && CursorAtTopEdge() &&
            !FloatVisible())
            Float()->AnimateShow();
        return true;
    }
    return false;
}

void CMainFrameFullScreen::OnDestroy() {
    if (m_frame.m_hWnd != nullptr) {
        m_frame.KillTimer(kFloatTimer);
        m_frame.KillTimer(kTopEdgeTimer);
    }
    m_hFullScreenWnd = nullptr;
    m_bFullScreen = FALSE;
}
