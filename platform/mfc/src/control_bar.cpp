/*
 * Gives frame bars their common behaviour: styles and borders, delayed showing and hiding, layout,
 * painting and command routing. In a layout pass, OnSizeParent settles a pending show or hide,
 * asks CalcDynamicLayout for a size, cuts that strip off the shared layout rectangle and moves the
 * window through reposition_window. A pass with a null hDWP only measures: the rectangle still
 * shrinks, but no window moves and pending flags stay. m_pDockSite is the frame the bar registers
 * with in OnCreate and leaves in OnDestroy, while m_pDockBar is the dock bar that holds it.
 */
#include "platform/control_bar.h"

#include <algorithm>

#include "mfc_internal.h"
#include "platform/dc.h"
#include "platform/dock_bar.h"
#include "platform/dock_context.h"
#include "platform/mini_dock_frame_wnd.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

namespace {

// CalcInsideRect reserves this many pixels at the leading end of the bar; the strip DrawGripper
// paints at offsets 2 to 5 has to fit within it.
constexpr int kGripperWidth = 8;

// The frame a bar created as a child of `parent` docks in: the frame itself, or the dock site of
// the dock bar it was created in; null in a dialog or any other window.
CFrameWnd* dock_site_of(HWND parent) {
    // Looks only at permanent C++ window objects. A plain HWND has none and gives null, so the
    // casts below rest on a real type check.
    CWnd* wnd = CWnd::FromHandlePermanent(parent);
    if (wnd == nullptr) return nullptr;
    if (wnd->IsKindOf(RUNTIME_CLASS(CControlBar)))
        return static_cast<CControlBar*>(wnd)->m_pDockSite;
    if (wnd->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(wnd);
    return nullptr;
}

}  // namespace

namespace tarvex::mfc {

void reposition_window(AFX_SIZEPARENTPARAMS* layout, HWND hwnd, const RECT& rect) {
    if (hwnd == nullptr || !::IsWindow(hwnd)) return;
    // GetWindowRect answers in screen coordinates but `rect` is in the parent's, so the two
    // corners are mapped before they can be compared.
    RECT now{};
    ::GetWindowRect(hwnd, &now);
    if (HWND parent = ::GetParent(hwnd); parent != nullptr)
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&now), 2);
    // Leaving a window that is already in place alone saves a needless move and repaint on every
    // layout pass.
    if (now.left == rect.left && now.top == rect.top && now.right == rect.right &&
        now.bottom == rect.bottom)
        return;
    const UINT flags = SWP_NOACTIVATE | SWP_NOZORDER;
    if (layout != nullptr && layout->hDWP != nullptr) {
        // DeferWindowPos may return a different handle, so it is stored back for the next bar in
        // the same batch.
        layout->hDWP = ::DeferWindowPos(layout->hDWP, hwnd, nullptr, rect.left, rect.top,
                                        rect.right - rect.left, rect.bottom - rect.top, flags);
    } else {
        ::SetWindowPos(hwnd, nullptr, rect.left, rect.top, rect.right - rect.left,
                       rect.bottom - rect.top, flags);
    }
}

}  // namespace tarvex::mfc

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_WINDOWPOSCHANGING()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_CANCELMODE()
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUIMessage)
END_MESSAGE_MAP()

CControlBar::CControlBar() = default;

CControlBar::~CControlBar() {
    // The frame lets go of the bar first, and the context pointer is nulled before DestroyWindow
    // because the mouse handlers test it. The derived part is already gone here, so messages sent
    // by DestroyWindow reach no derived overrides.
    if (m_pDockSite != nullptr) m_pDockSite->RemoveControlBar(this);
    delete m_pDockContext;
    m_pDockContext = nullptr;
    if (m_hWnd != nullptr) DestroyWindow();
}

void CControlBar::PostNcDestroy() {
    // An auto-delete bar must have been created with new, and no member may be touched after this
    // line.
    if (m_bAutoDelete) delete this;
}

// ---- Styles -------------------------------------------------------------------------------------

void CControlBar::SetBarStyle(DWORD dwStyle) {
    // Bits outside CBRS_ALL are dropped. The new style is stored before the hook runs, so an
    // OnBarStyleChange override sees it in m_dwStyle and gets the old one as an argument.
    dwStyle &= CBRS_ALL;
    if (m_dwStyle == dwStyle) return;
    DWORD old = m_dwStyle;
    m_dwStyle = dwStyle;
    OnBarStyleChange(old, dwStyle);
}

void CControlBar::OnBarStyleChange(DWORD, DWORD) {}

void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom) {
    // A negative value keeps that border: SetBorders(-1, 4, -1, 4) changes only the top and
    // bottom.
    if (cxLeft >= 0) m_cxLeftBorder = cxLeft;
    if (cyTop >= 0) m_cyTopBorder = cyTop;
    if (cxRight >= 0) m_cxRightBorder = cxRight;
    if (cyBottom >= 0) m_cyBottomBorder = cyBottom;
}

CRect CControlBar::GetBorders() const {
    // The CRect just carries four border widths; its Width() and Height() mean nothing here.
    return CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder);
}

// ---- Docking ------------------------------------------------------------------------------------

void CControlBar::EnableDocking(DWORD dwDockStyle) {
    m_dwDockStyle = dwDockStyle;
    // The context is made once and kept, even if a later call passes a style with no alignment
    // bits.
    if (m_pDockContext == nullptr && (dwDockStyle & CBRS_ALIGN_ANY) != 0)
        m_pDockContext = new CDockContext(this);
    // Remembers the present parent as owner, so that WindowProc still sends commands there after
    // the bar has moved to another parent.
    if (m_hWndOwner == nullptr && m_hWnd != nullptr) m_hWndOwner = ::GetParent(m_hWnd);
}

CFrameWnd* CControlBar::GetDockingFrame() const {
    // A floating bar's frame is its mini frame; a docked or plain bar's the frame around it.
    return GetParentFrame();
}

BOOL CControlBar::IsFloating() const {
    // A dock bar answers from its own flag, any other bar from the dock bar holding it; a bar in
    // no dock bar isn't floating.
    if (IsDockBar()) return static_cast<const CDockBar*>(this)->m_bFloating;
    return m_pDockBar != nullptr && m_pDockBar->m_bFloating;
}

BOOL CControlBar::IsDockBar() const { return FALSE; }

BOOL CControlBar::IsVisible() const {
    // Answers for the state the bar is about to have: a pending hide counts as hidden and a
    // pending show as visible, whatever WS_VISIBLE says now.
    if (m_nStateFlags & delayHide) return FALSE;
    return (GetStyle() & WS_VISIBLE) != 0 || (m_nStateFlags & delayShow) != 0;
}

void CControlBar::DelayShow(BOOL bShow) {
    // Clearing both flags first means at most one is ever pending. Asking for the current state
    // just cancels: on a visible bar, DelayShow(FALSE) followed by DelayShow(TRUE) leaves nothing
    // to do.
    m_nStateFlags &= ~static_cast<UINT>(delayHide | delayShow);
    const bool visible = (GetStyle() & WS_VISIBLE) != 0;
    if (bShow && !visible) m_nStateFlags |= delayShow;
    if (!bShow && visible) m_nStateFlags |= delayHide;
}

DWORD CControlBar::RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout) {
    DWORD style = GetStyle();
    const UINT pending = m_nStateFlags & (delayHide | delayShow);
    if (pending == 0) return style;
    const bool show = (pending & delayShow) != 0;
    style = show ? (style | WS_VISIBLE) : (style & ~static_cast<DWORD>(WS_VISIBLE));
    // The returned style already reflects the pending change, so a measuring pass counts the bar
    // correctly while the flags wait for the real pass. A null lpLayout applies the change at
    // once.
    if (lpLayout != nullptr && lpLayout->hDWP == nullptr) return style;  // only asking
    // Cleared before SetWindowPos, which sends messages back into this object; handlers then find
    // no change still pending.
    m_nStateFlags &= ~static_cast<UINT>(delayHide | delayShow);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                       (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    // A floating bar's mini frame shows while one of its bars is visible.
    if (IsFloating() && !IsDockBar()) {
        if (CFrameWnd* frame = GetParentFrame();
            frame != nullptr && frame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))
            static_cast<CMiniDockFrameWnd*>(frame)->UpdateVisibility();
    }
    return style;
}

// ---- Layout -------------------------------------------------------------------------------------

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    // 32767 stands for "as long as there is room" and is cut to the available space in
    // OnSizeParent. With borders 6, 1, 6, 1, no edge lines and a stretched horizontal bar,
    // `inside` becomes 12 wide and 2 high in the negative, so the size is 32767 by 2.
    CSize size(bStretch && bHorz ? 32767 : 0, bStretch && !bHorz ? 32767 : 0);
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, bHorz);
    // The inside of an empty rectangle is negative by the borders: the borders are the size.
    size.cx = std::min(32767, size.cx - inside.Width());
    size.cy = std::min(32767, size.cy - inside.Height());
    return size;
}

CSize CControlBar::CalcDynamicLayout(int, DWORD dwMode) {
    // The requested length is ignored; a bar that can wrap its contents overrides this.
    return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const {
    const DWORD style = m_dwStyle;
    // Each border style takes the one pixel that DrawBorders paints for it, so the two must change
    // together.
    if (style & CBRS_BORDER_LEFT) rect.left += 1;
    if (style & CBRS_BORDER_TOP) rect.top += 1;
    if (style & CBRS_BORDER_RIGHT) rect.right -= 1;
    if (style & CBRS_BORDER_BOTTOM) rect.bottom -= 1;
    if (bHorz) {
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
        if (style & CBRS_GRIPPER) rect.left += kGripperWidth;
    } else {
        // Standing on its side: the long borders run down the bar.
        rect.left += m_cyTopBorder;
        // With a left border of 6 and a top border of 1, an upright bar gets 1 at its left and 6
        // at its top: the wide margins stay at the ends.
        rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
        if (style & CBRS_GRIPPER) rect.top += kGripperWidth;
    }
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam) {
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (layout == nullptr) return 0;
    const DWORD style = RecalcDelayShow(layout);
    // A hidden bar, or one with no alignment, takes no space and leaves the layout rectangle as it
    // found it.
    if (!(style & WS_VISIBLE) || (m_dwStyle & CBRS_ALIGN_ANY) == 0) return 0;
    CRect rect(layout->rect);
    const CSize avail = rect.Size();
    DWORD mode = layout->bStretch ? LM_STRETCH : 0;
    if ((m_dwStyle & CBRS_SIZE_DYNAMIC) && (m_dwStyle & CBRS_FLOATING)) {
        mode |= LM_HORZ | LM_MRUWIDTH;
    } else if (m_dwStyle & CBRS_ORIENT_HORZ) {
        mode |= LM_HORZ | LM_HORZDOCK;
    } else {
        mode |= LM_VERTDOCK;
    }
    CSize size = CalcDynamicLayout(-1, mode);
    // Brings the stretch value down to the real room and keeps negatives out: with 800 by 600
    // available, 32767 by 26 becomes 800 by 26.
    size.cx = std::max(0, std::min(size.cx, avail.cx));
    size.cy = std::max(0, std::min(size.cy, avail.cy));
    if (m_dwStyle & CBRS_ORIENT_HORZ) {
        // Thicknesses of stacked bars add up, while the length is that of the longest bar.
        layout->sizeTotal.cy += size.cy;
        layout->sizeTotal.cx = std::max(layout->sizeTotal.cx, size.cx);
        // The strip comes off the edge the bar sits on. For a height of 26 in 0 to 600, a top bar
        // takes 0 to 26 and the rest starts at 26; a bottom bar takes 574 to 600 and the rest ends
        // at 574.
        if (m_dwStyle & CBRS_ALIGN_TOP) {
            layout->rect.top += size.cy;
        } else {
            rect.top = rect.bottom - size.cy;
            layout->rect.bottom -= size.cy;
        }
        rect.bottom = rect.top + size.cy;
    } else if (m_dwStyle & CBRS_ORIENT_VERT) {
        layout->sizeTotal.cx += size.cx;
        layout->sizeTotal.cy = std::max(layout->sizeTotal.cy, size.cy);
        // The same cut for upright bars, taken from the left or right edge by width.
        if (m_dwStyle & CBRS_ALIGN_LEFT) {
            layout->rect.left += size.cx;
        } else {
            rect.left = rect.right - size.cx;
            layout->rect.right -= size.cx;
        }
        rect.right = rect.left + size.cx;
    }
    if (layout->hDWP != nullptr) tarvex::mfc::reposition_window(layout, m_hWnd, rect);
    return 0;
}

// ---- Painting and updating ----------------------------------------------------------------------

void CControlBar::DoPaint(CDC* pDC) {
    CRect rect;
    GetClientRect(&rect);
    // DrawBorders shrinks `rect` past the lines it paints, so it has to run before the gripper is
    // placed inside them.
    DrawBorders(pDC, rect);
    DrawGripper(pDC, rect);
}

void CControlBar::DrawBorders(CDC* pDC, CRect& rect) {
    if (pDC == nullptr) return;
    HDC dc = pDC->GetSafeHdc();
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    auto line = [dc](int l, int t, int r, int b, COLORREF colour) {
        RECT edge{l, t, r, b};
        HBRUSH brush = ::CreateSolidBrush(colour);
        ::FillRect(dc, &edge, brush);
        ::DeleteObject(brush);
    };
    // Light lines at the left and top, shadow at the right and bottom, give a raised look. Each
    // step shrinks the rectangle, so a later line doesn't paint over an earlier corner.
    if (m_dwStyle & CBRS_BORDER_LEFT) {
        line(rect.left, rect.top, rect.left + 1, rect.bottom, light);
        rect.left += 1;
    }
    if (m_dwStyle & CBRS_BORDER_TOP) {
        line(rect.left, rect.top, rect.right, rect.top + 1, light);
        rect.top += 1;
    }
    if (m_dwStyle & CBRS_BORDER_RIGHT) {
        line(rect.right - 1, rect.top, rect.right, rect.bottom, shadow);
        rect.right -= 1;
    }
    if (m_dwStyle & CBRS_BORDER_BOTTOM) {
        line(rect.left, rect.bottom - 1, rect.right, rect.bottom, shadow);
        rect.bottom -= 1;
    }
}

void CControlBar::DrawGripper(CDC* pDC, const CRect& rect) {
    if (pDC == nullptr || !(m_dwStyle & CBRS_GRIPPER)) return;
    HDC dc = pDC->GetSafeHdc();
    HBRUSH brush = ::CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW));
    // A strip three pixels thick, across the bar's leading end: inside 0, 0, 200, 26 a horizontal
    // bar gets 2, 2, 5, 24.
    RECT grip = (m_dwStyle & CBRS_ORIENT_HORZ)
                    ? RECT{rect.left + 2, rect.top + 2, rect.left + 5, rect.bottom - 2}
                    : RECT{rect.left + 2, rect.top + 2, rect.right - 2, rect.top + 5};
    ::FillRect(dc, &grip, brush);
    ::DeleteObject(brush);
}

void CControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

LRESULT CControlBar::OnIdleUpdateCmdUIMessage(WPARAM wParam, LPARAM) {
    if (!(GetStyle() & WS_VISIBLE)) return 0;
    CWnd* owner = GetOwner();
    CFrameWnd* target = nullptr;
    // An owner that is a frame comes first; otherwise the dock site is used, and the parent frame
    // only when there is no dock site.
    if (owner != nullptr && owner->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        target = static_cast<CFrameWnd*>(owner);
    } else {
        target = m_pDockSite != nullptr ? m_pDockSite : GetParentFrame();
    }
    if (target != nullptr) OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
    return 0;
}

// ---- Messages -----------------------------------------------------------------------------------

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND || message == WM_NOTIFY) {
        // The bar's own map first; what it leaves goes to the owner (the frame of a bar that
        // floats in a mini frame).
        HWND self = m_hWnd;
        LRESULT result = 0;
        if (OnWndMsg(message, wParam, lParam, &result)) return result;
        // A handler may have destroyed the window, and an auto-delete bar with it, so the saved
        // handle is checked before any member is read again.
        if (!::IsWindow(self)) return 0;
        HWND owner = m_hWndOwner != nullptr ? m_hWndOwner : ::GetWindow(self, GW_OWNER);
        if (owner == nullptr) owner = ::GetParent(self);
        // Sending to the bar itself would enter this function again without end, hence the second
        // test.
        if (owner != nullptr && owner != self) return ::SendMessage(owner, message, wParam, lParam);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CControlBar::PreTranslateMessage(MSG* pMsg) { return CWnd::PreTranslateMessage(pMsg); }

int CControlBar::OnCreate(LPCREATESTRUCT lpcs) {
    if (Default() == -1) return -1;
    // A dock site set before creation is kept; otherwise it is derived from the parent. It stays
    // null in a dialog, and the bar then registers with no frame.
    if (m_pDockSite == nullptr)
        m_pDockSite = dock_site_of(lpcs != nullptr ? lpcs->hwndParent : ::GetParent(m_hWnd));
    if (m_pDockSite != nullptr) m_pDockSite->AddControlBar(this);
    return 0;
}

void CControlBar::OnDestroy() {
    if (m_pDockBar != nullptr && m_pDockBar != this && m_pDockBar->m_hWnd != nullptr) {
        // The member is nulled before the call, so whatever RemoveControlBar triggers already sees
        // this bar as undocked.
        CDockBar* bar = m_pDockBar;
        m_pDockBar = nullptr;
        bar->RemoveControlBar(this, -1, -1);
    }
    m_pDockBar = nullptr;
    if (m_pDockSite != nullptr) m_pDockSite->RemoveControlBar(this);
    Default();
}

void CControlBar::OnPaint() {
    PAINTSTRUCT ps{};
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    if (dc != nullptr) {
        CDC wrapper;
        wrapper.Attach(dc);
        DoPaint(&wrapper);
        // The DC belongs to BeginPaint and EndPaint. Without Detach the wrapper's destructor would
        // try to delete it.
        wrapper.Detach();
    }
    ::EndPaint(m_hWnd, &ps);
}

BOOL CControlBar::OnEraseBkgnd(CDC* pDC) {
    if (pDC == nullptr) return FALSE;
    RECT rect{};
    ::GetClientRect(m_hWnd, &rect);
    ::FillRect(pDC->GetSafeHdc(), &rect, ::GetSysColorBrush(COLOR_BTNFACE));
    // TRUE tells Windows that the background is done. The system colour brush is shared and must
    // not be deleted, unlike the brushes made in DrawBorders.
    return TRUE;
}

void CControlBar::OnWindowPosChanging(WINDOWPOS* lpWndPos) {
    CWnd::OnWindowPosChanging(lpWndPos);
    // A bar that is shown or hidden changes its frame's layout.
    if (lpWndPos != nullptr && (lpWndPos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) &&
        m_pDockSite != nullptr && !IsDockBar())
        m_pDockSite->DelayRecalcLayout();
}

void CControlBar::OnLButtonDown(UINT nFlags, CPoint point) {
    // A docking bar starts a move drag from a click on itself.
    if (m_pDockContext != nullptr && m_pDockBar != nullptr && !IsDockBar()) {
        // Converted to screen coordinates, which keep their meaning while the bar itself moves
        // during the drag.
        CPoint screen = point;
        ClientToScreen(&screen);
        m_pDockContext->StartDrag(screen);
        return;
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CControlBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
    // The same condition as for a single click: docking must have been enabled, and the bar must
    // sit in a dock bar.
    if (m_pDockContext != nullptr && m_pDockBar != nullptr && !IsDockBar()) {
        m_pDockContext->ToggleDocking();
        return;
    }
    CWnd::OnLButtonDblClk(nFlags, point);
}

void CControlBar::OnCancelMode() {
    // Releases the mouse only if this bar holds it, so another window's capture is left alone.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    CWnd::OnCancelMode();
}
