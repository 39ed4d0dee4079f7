/*
 * Runs the modal mouse loops that drag a control bar or resize its floating frame, and flips a bar
 * between docked and floating. StartDrag and StartResize measure the bar, set up the shared state
 * in InitLoop and hand over to Track, which pumps messages itself while the bar holds the capture.
 * Mouse moves go to Move or Stretch, which update rectangles and redraw an inverted outline on the
 * locked desktop; m_bDragging tells the two modes apart. Releasing the button applies the result
 * through EndDrag or EndResize, and the other exits just clean up with CancelLoop. The dock site
 * does the actual docking and floating, and the MRU fields remember the last place for
 * ToggleDocking.
 */
#include "platform/dock_context.h"

#include <algorithm>

#include "platform/dc.h"
#include "platform/dock_bar.h"
#include "platform/mini_dock_frame_wnd.h"

namespace {

// Outline thickness: docked outlines are thin, the floating one thicker.
constexpr int kDockedOutline = 2;
constexpr int kFloatingOutline = 3;

// Inverts the frame of `rect` `size` pixels thick with the halftone brush.
void invert_frame(HDC dc, const CRect& rect, CSize size) {
    // A null DC or an empty rect draws nothing, so callers can pass an empty rect to mean "no
    // outline".
    if (dc == nullptr || rect.IsRectEmpty()) return;
    HGDIOBJ old = ::SelectObject(dc, tarvex::mfc::halftone_brush());
    const int w = rect.Width();
    const int h = rect.Height();
    // Clamped so that a strip is not thicker than the rect itself. For a 100x50 rect and a size of
    // 3x3 the strips are 100x3 at the top, 3x44 at each side and 100x3 at the bottom.
    const int cx = std::min<int>(size.cx, w);
    const int cy = std::min<int>(size.cy, h);
    ::PatBlt(dc, rect.left, rect.top, w, cy, PATINVERT);
    // The side strips cover just the rows between top and bottom. A pixel inverted twice returns
    // to its old colour, so the corners must not be drawn again here.
    if (h > 2 * cy) {
        ::PatBlt(dc, rect.left, rect.top + cy, cx, h - 2 * cy, PATINVERT);
        // When the width equals cx, the left strip has already covered the full width and a second
        // pass would undo it.
        if (w > cx) ::PatBlt(dc, rect.right - cx, rect.top + cy, cx, h - 2 * cy, PATINVERT);
    }
    // When the height equals cy, the top strip was the whole rect, and drawing the bottom one
    // would erase it.
    if (h > cy) ::PatBlt(dc, rect.left, rect.bottom - cy, w, cy, PATINVERT);
    ::SelectObject(dc, old);
}

}  // namespace

namespace tarvex::mfc {

// The brush is made on the first call and shared by later ones, so callers must not delete it.
// With PATINVERT its white pixels invert the screen and its black ones leave it alone, which gives
// the dotted look and lets a second identical draw restore the screen.
HBRUSH halftone_brush() {
    static const HBRUSH brush = [] {
        // Every other pixel, shifted by one on every row.
        UINT pixels[8 * 8];
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) pixels[y * 8 + x] = ((x + y) & 1) ? 0x00FFFFFFu : 0u;
        HBITMAP bitmap = ::CreateBitmap(8, 8, 1, 32, pixels);
        // The pattern brush keeps its own copy of the pixels, so the bitmap can be deleted
        // straight away.
        HBRUSH made = ::CreatePatternBrush(bitmap);
        ::DeleteObject(bitmap);
        return made;
    }();
    return brush;
}

}  // namespace tarvex::mfc

// The dock site is taken from the bar if it has one by now; InitLoop asks again for a bar that got
// its site later.
CDockContext::CDockContext(CControlBar* pBar)
    : m_pBar(pBar), m_pDockSite(pBar != nullptr ? pBar->m_pDockSite : nullptr) {}

CDockContext::~CDockContext() {
    // A DC still held means that a loop was not wound up. The screen DC must go back and the
    // update lock must be lifted, or other windows would stay unable to paint. The handle is
    // detached first because it came from GetDCEx and has to be returned with ReleaseDC.
    if (m_pDC != nullptr) {
        ::ReleaseDC(nullptr, m_pDC->Detach());
        delete m_pDC;
        m_pDC = nullptr;
        ::LockWindowUpdate(nullptr);
    }
}

// Shifts the rect by the least distance that brings the point inside or onto its edge; the size
// stays the same. With left 100, right 150 and pt.x 180, dx is 30 and the rect becomes 130..180. A
// point already within the range moves nothing on that axis.
void CDockContext::AdjustDragRect(CRect& rect, CPoint pt) {
    int dx = 0;
    int dy = 0;
    if (pt.x < rect.left) {
        dx = pt.x - rect.left;
    } else if (pt.x > rect.right) {
        dx = pt.x - rect.right;
    }
    if (pt.y < rect.top) {
        dy = pt.y - rect.top;
    } else if (pt.y > rect.bottom) {
        dy = pt.y - rect.bottom;
    }
    rect.OffsetRect(dx, dy);
}

// ---- Loops --------------------------------------------------------------------------------------

void CDockContext::InitLoop() {
    // An empty last rect tells DrawFocusRect that no outline is on screen yet, so its first call
    // has nothing to erase.
    m_rectLast.SetRectEmpty();
    m_sizeLast = CSize(0, 0);
    m_bDitherLast = FALSE;
    // The high bit of GetKeyState means the key is down. Ctrl may be held before the drag begins,
    // and then no key message would arrive to report it.
    m_bForceFrame = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    m_bFlip = FALSE;
    m_dwDockStyle = m_pBar != nullptr ? m_pBar->m_dwDockStyle : 0;
    m_dwStyle = m_pBar != nullptr ? m_pBar->m_dwStyle : 0;
    if (m_pDockSite == nullptr && m_pBar != nullptr) m_pDockSite = m_pBar->m_pDockSite;
    // The outline is drawn over everything: the desktop's DC with window updates locked.
    ::LockWindowUpdate(::GetDesktopWindow());
    // DCX_LOCKWINDOWUPDATE permits drawing through this DC although the lock just taken stops
    // ordinary painting. The lock keeps windows from repainting under the outline, which would
    // break erasing by a second inversion.
    HDC dc = ::GetDCEx(nullptr, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (m_pDC == nullptr) m_pDC = new CDC;
    m_pDC->Attach(dc);
}

// Begins a drag at pt, in screen coordinates, and returns after the whole modal loop has ended.
// Both early exits come before InitLoop, so they leave no lock or DC behind.
void CDockContext::StartDrag(CPoint pt) {
    if (m_pBar == nullptr || m_pBar->m_hWnd == nullptr) return;
    if (::GetCapture() != nullptr) return;  // another window's drag runs
    m_bDragging = TRUE;
    InitLoop();

    CRect rect;
    m_pBar->GetWindowRect(&rect);
    m_ptLast = pt;
    // Asks the bar for its size in each of the three states up front, so that Move can just shift
    // ready rectangles.
    const CSize horz = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_HORZDOCK);
    const CSize vert = m_pBar->CalcDynamicLayout(0, LM_VERTDOCK);
    const CSize floating = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH);
    m_rectDragHorz = CRect(rect.TopLeft(), horz);
    m_rectDragVert = CRect(rect.TopLeft(), vert);
    // Floating, the outline is the frame around the bar.
    m_rectFrameDragHorz = CRect(rect.TopLeft(), floating);
    // The vertical floating shape is the horizontal one turned round: 200x40 becomes 40x200.
    m_rectFrameDragVert = CRect(rect.TopLeft(), CSize(floating.cy, floating.cx));
    // A dynamically sized bar is not turned, so both orientations share one floating shape.
    if (m_pBar->m_dwStyle & CBRS_SIZE_DYNAMIC) m_rectFrameDragVert = m_rectFrameDragHorz;
    CMiniFrameWnd::CalcBorders(&m_rectFrameDragHorz);
    CMiniFrameWnd::CalcBorders(&m_rectFrameDragVert);
    // The shapes start at the bar's top left corner and may be smaller than the bar on screen,
    // which could leave the pointer outside them. Each is shifted on its own so that all of them
    // sit under the pointer.
    AdjustDragRect(m_rectDragHorz, pt);
    AdjustDragRect(m_rectDragVert, pt);
    AdjustDragRect(m_rectFrameDragHorz, pt);
    AdjustDragRect(m_rectFrameDragVert, pt);

    m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
    // A move by zero distance, since m_ptLast is already pt; it puts the first outline on screen
    // before the loop waits for input.
    Move(pt);
    Track();
}

// All four shapes travel together, whichever is visible, so the outline can switch between docked
// and floating without being measured again. The docking test must come after the shift because
// CanDock reads the moved rectangles.
void CDockContext::Move(CPoint pt) {
    const CSize offset = pt - m_ptLast;
    m_rectDragHorz.OffsetRect(offset);
    m_rectDragVert.OffsetRect(offset);
    m_rectFrameDragHorz.OffsetRect(offset);
    m_rectFrameDragVert.OffsetRect(offset);
    m_ptLast = pt;
    // Ctrl suppresses docking: a style of 0 means "float here" to both DrawFocusRect and EndDrag.
    m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
    DrawFocusRect();
}

void CDockContext::OnKey(int nChar, BOOL bDown) {
    if (nChar == VK_CONTROL) UpdateState(&m_bForceFrame, bDown);
    if (nChar == VK_SHIFT) UpdateState(&m_bFlip, bDown);
}

void CDockContext::UpdateState(BOOL* pFlag, BOOL bNewValue) {
    // Key repeat sends many key-down messages; an unchanged flag returns here without another
    // docking test or redraw.
    if (pFlag == nullptr || *pFlag == bNewValue) return;
    *pFlag = bNewValue;
    if (m_bDragging) {
        m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
        DrawFocusRect();
    }
}

// Winds up either kind of loop without applying anything. The outline must be erased first, while
// the DC and the update lock still exist, and m_bDragging is cleared last because DrawFocusRect
// reads it. The rectangles and m_dwOverDockStyle are left alone, since EndDrag and EndResize use
// them afterwards.
void CDockContext::CancelLoop() {
    DrawFocusRect(TRUE);
    if (::GetCapture() == (m_pBar != nullptr ? m_pBar->m_hWnd : nullptr)) ::ReleaseCapture();
    if (m_pDC != nullptr) {
        ::ReleaseDC(nullptr, m_pDC->Detach());
        delete m_pDC;
        m_pDC = nullptr;
    }
    ::LockWindowUpdate(nullptr);
    m_bDragging = FALSE;
}

void CDockContext::EndDrag() {
    // Comes first so that the outline is gone and windows can paint again before docking changes
    // the layout.
    CancelLoop();
    if (m_pBar == nullptr || m_pDockSite == nullptr) return;
    if (m_dwOverDockStyle & CBRS_ALIGN_ANY) {
        CDockBar* dock = GetDockBar(m_dwOverDockStyle);
        // No dock bar under the outline: the bar stays where it was, and the remembered dock place
        // is unchanged.
        if (dock == nullptr) return;
        const CRect rect = (m_dwOverDockStyle & CBRS_ORIENT_VERT) ? m_rectDragVert : m_rectDragHorz;
        // Remembered for ToggleDocking, which brings the bar back to this dock bar and position.
        m_uMRUDockID = static_cast<UINT>(dock->GetDlgCtrlID());
        m_rectMRUDockPos = rect;
        m_pDockSite->DockControlBar(m_pBar, dock, &rect);
        m_pDockSite->RecalcLayout();
    } else {
        const bool vert = (m_dwStyle & CBRS_ORIENT_VERT) != 0;
        const CRect& frame = vert ? m_rectFrameDragVert : m_rectFrameDragHorz;
        m_ptMRUFloatPos = frame.TopLeft();
        // An alignment bit is set in both cases, so the stored style is not 0 after a float;
        // ToggleDocking relies on that to recognise a bar that has not floated.
        m_dwMRUFloatStyle = CBRS_ALIGN_TOP | (m_dwDockStyle & CBRS_FLOAT_MULTI);
        if (vert) m_dwMRUFloatStyle = CBRS_ALIGN_LEFT | (m_dwDockStyle & CBRS_FLOAT_MULTI);
        m_pDockSite->FloatControlBar(m_pBar, m_ptMRUFloatPos, m_dwMRUFloatStyle);
    }
}

void CDockContext::StartResize(int nHitTest, CPoint pt) {
    if (m_pBar == nullptr || m_pBar->m_hWnd == nullptr) return;
    if (::GetCapture() != nullptr) return;
    // Makes Track and DrawFocusRect take their resize branches, so it must be set before either
    // runs.
    m_bDragging = FALSE;
    m_nHitTest = nHitTest;
    InitLoop();
    CFrameWnd* frame = m_pBar->GetParentFrame();
    CRect rect;
    m_pBar->GetWindowRect(&rect);
    m_rectRequestedSize = rect;
    m_rectActualSize = rect;
    if (frame != nullptr) frame->GetWindowRect(&m_rectActualFrameSize);
    // The gap between bar and frame on each side, measured once. With the bar's left at 104 and
    // the frame's at 100, the left border is 4; Stretch adds these borders back to find the frame
    // for each new bar size.
    m_rectFrameBorders =
        CRect(rect.left - m_rectActualFrameSize.left, rect.top - m_rectActualFrameSize.top,
              m_rectActualFrameSize.right - rect.right, m_rectActualFrameSize.bottom - rect.bottom);
    m_ptLast = pt;
    DrawFocusRect();
    Track();
}

void CDockContext::Stretch(CPoint pt) {
    const CSize offset = pt - m_ptLast;
    if (offset == CSize(0, 0)) return;
    // First the horizontal part, then the vertical one in a second switch. A corner matches in
    // both and moves two edges, while a plain side matches in just one.
    switch (m_nHitTest) {
        case HTLEFT:
        case HTTOPLEFT:
        case HTBOTTOMLEFT:
            m_rectRequestedSize.left += offset.cx;
            break;
        case HTRIGHT:
        case HTTOPRIGHT:
        case HTBOTTOMRIGHT:
            m_rectRequestedSize.right += offset.cx;
            break;
        default:
            break;
    }
    switch (m_nHitTest) {
        case HTTOP:
        case HTTOPLEFT:
        case HTTOPRIGHT:
            m_rectRequestedSize.top += offset.cy;
            break;
        case HTBOTTOM:
        case HTBOTTOMLEFT:
        case HTBOTTOMRIGHT:
            m_rectRequestedSize.bottom += offset.cy;
            break;
        default:
            break;
    }
    m_ptLast = pt;
    // The bar decides what it takes of the length asked for.
    const bool byHeight = m_nHitTest == HTTOP || m_nHitTest == HTBOTTOM;
    // One length drives the layout: the height when the top or bottom edge is dragged, otherwise
    // the width. Corners therefore follow the width. Dragging an edge past its opposite makes the
    // length negative, so it is raised to 0 below.
    const int length = byHeight ? m_rectRequestedSize.Height() : m_rectRequestedSize.Width();
    const DWORD mode = LM_HORZ | (byHeight ? LM_LENGTHY : 0);
    const CSize size = m_pBar->CalcDynamicLayout(std::max(0, length), mode);
    CRect actual = m_rectRequestedSize;
    if (m_nHitTest == HTLEFT || m_nHitTest == HTTOPLEFT || m_nHitTest == HTBOTTOMLEFT) {
        // The edge opposite the dragged one stays fixed. Dragging the left side with right at 300
        // and a granted width of 120 puts left at 180. The requested rect keeps the raw mouse
        // distance, so small moves add up until the bar accepts another size.
        actual.left = actual.right - size.cx;
    } else {
        actual.right = actual.left + size.cx;
    }
    if (m_nHitTest == HTTOP || m_nHitTest == HTTOPLEFT || m_nHitTest == HTTOPRIGHT) {
        actual.top = actual.bottom - size.cy;
    } else {
        actual.bottom = actual.top + size.cy;
    }
    m_rectActualSize = actual;
    m_rectActualFrameSize =
        CRect(actual.left - m_rectFrameBorders.left, actual.top - m_rectFrameBorders.top,
              actual.right + m_rectFrameBorders.right, actual.bottom + m_rectFrameBorders.bottom);
    DrawFocusRect();
}

void CDockContext::EndResize() {
    CancelLoop();
    if (m_pBar == nullptr) return;
    const bool byHeight = m_nHitTest == HTTOP || m_nHitTest == HTBOTTOM;
    const int length = byHeight ? m_rectActualSize.Height() : m_rectActualSize.Width();
    // The same length rule as in Stretch, now with LM_COMMIT and the size the bar had granted, so
    // the bar adopts what the outline showed.
    m_pBar->CalcDynamicLayout(std::max(0, length),
                              LM_HORZ | LM_COMMIT | (byHeight ? LM_LENGTHY : 0));
    if (CFrameWnd* frame = m_pBar->GetParentFrame()) {
        // Moves the frame's corner, which changes when the left or top edge was dragged. The size
        // is left out here and the layout is recalculated next.
        frame->SetWindowPos(nullptr, m_rectActualFrameSize.left, m_rectActualFrameSize.top, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        frame->RecalcLayout();
    }
}

void CDockContext::ToggleDocking() {
    if (m_pBar == nullptr || m_pDockSite == nullptr) return;
    if (m_pBar->IsFloating()) {
        // Back to the last docked place; the first allowed side when it never docked.
        CDockBar* dock = nullptr;
        if (m_uMRUDockID != 0) {
            CControlBar* found = m_pDockSite->GetControlBar(m_uMRUDockID);
            // The cast is valid just for dock bars, so an id that now belongs to another kind of
            // bar is ignored.
            if (found != nullptr && found->IsDockBar()) dock = static_cast<CDockBar*>(found);
        }
        if (dock == nullptr) {
            m_pDockSite->DockControlBar(m_pBar, 0u, nullptr);
        } else {
            const CRect rect = m_rectMRUDockPos;
            m_pDockSite->ReDockControlBar(m_pBar, dock, rect.IsRectEmpty() ? nullptr : &rect);
        }
        m_pDockSite->RecalcLayout();
    } else {
        CPoint pt = m_ptMRUFloatPos;
        DWORD style = m_dwMRUFloatStyle;
        if (style == 0) {
            // Never floated: it floats where it is.
            CRect rect;
            m_pBar->GetWindowRect(&rect);
            pt = rect.TopLeft();
            style = CBRS_ALIGN_TOP | (m_pBar->m_dwDockStyle & CBRS_FLOAT_MULTI);
        }
        m_pDockSite->FloatControlBar(m_pBar, pt, style);
    }
}

// Returns TRUE when releasing the button finished the drag or resize, and FALSE when it was
// cancelled or could not start. Each exit after the loop was set up passes through CancelLoop,
// directly or by way of EndDrag or EndResize.
BOOL CDockContext::Track() {
    if (m_pBar == nullptr || m_pBar->m_hWnd == nullptr) return FALSE;
    if (::GetCapture() != nullptr) {
        CancelLoop();
        return FALSE;
    }
    HWND bar = m_pBar->m_hWnd;
    ::SetCapture(bar);
    // Losing the capture, for instance to another window, ends the loop and cancels the operation.
    while (::GetCapture() == bar) {
        MSG msg{};
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            // The program is closing: the quit stays for its own loop.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        switch (msg.message) {
            case WM_LBUTTONUP:
                if (m_bDragging) {
                    EndDrag();
                } else {
                    EndResize();
                }
                return TRUE;
            case WM_MOUSEMOVE: {
                // The coordinates are signed, as they go negative left of or above the window.
                // They are relative to the window that got the message and are turned into screen
                // coordinates to match the rectangles.
                CPoint pt(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
                ::ClientToScreen(msg.hwnd, &pt);
                if (m_bDragging) {
                    Move(pt);
                } else {
                    Stretch(pt);
                }
                break;
            }
            case WM_KEYDOWN:
            case WM_KEYUP:
            case WM_SYSKEYDOWN:
            case WM_SYSKEYUP: {
                const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
                // Modifier keys matter to a drag alone; Escape below cancels both modes.
                if (m_bDragging) OnKey(static_cast<int>(msg.wParam), down);
                if (!down || msg.wParam != VK_ESCAPE) break;
                CancelLoop();
                return FALSE;
            }
            case WM_RBUTTONDOWN:
                CancelLoop();
                return FALSE;
            default:
                ::DispatchMessage(&msg);
                break;
        }
    }
    CancelLoop();
    return FALSE;
}

// Picks the outline for the current mode and swaps it for the one on screen. With bRemoveRect it
// erases without drawing anew.
void CDockContext::DrawFocusRect(BOOL bRemoveRect) {
    CRect rect;
    CSize size;
    BOOL dither = FALSE;
    if (m_bDragging) {
        if (m_dwOverDockStyle & CBRS_ORIENT_HORZ) {
            rect = m_rectDragHorz;
            size = CSize(kDockedOutline, kDockedOutline);
        } else if (m_dwOverDockStyle & CBRS_ORIENT_VERT) {
            rect = m_rectDragVert;
            size = CSize(kDockedOutline, kDockedOutline);
        } else {
            rect = (m_dwStyle & CBRS_ORIENT_VERT) ? m_rectFrameDragVert : m_rectFrameDragHorz;
            size = CSize(kFloatingOutline, kFloatingOutline);
            dither = TRUE;
        }
    } else {
        rect = m_rectActualFrameSize;
        size = CSize(kFloatingOutline, kFloatingOutline);
        dither = TRUE;
    }
    if (bRemoveRect) rect.SetRectEmpty();
    // Skipping an identical outline avoids flicker while the mouse moves without changing the
    // result.
    if (rect == m_rectLast && size == m_sizeLast && dither == m_bDitherLast) return;
    HDC dc = m_pDC != nullptr ? m_pDC->GetSafeHdc() : nullptr;
    // The old outline goes by inverting it again; then the new one is inverted in.
    invert_frame(dc, m_rectLast, m_sizeLast);
    invert_frame(dc, rect, size);
    // Must match what was really drawn, because the next call erases by inverting exactly this
    // frame.
    m_rectLast = rect;
    m_sizeLast = size;
    m_bDitherLast = dither;
}

DWORD CDockContext::CanDock() {
    if (m_pDockSite == nullptr) return 0;
    // The horizontal shape is tried first and wins where both would fit. Each test passes just the
    // sides that the bar's dock style allows for that shape.
    DWORD side = m_pDockSite->CanDock(m_rectDragHorz, m_dwDockStyle & CBRS_ORIENT_HORZ);
    if (side == 0) side = m_pDockSite->CanDock(m_rectDragVert, m_dwDockStyle & CBRS_ORIENT_VERT);
    return side;
}

// Repeats the test of CanDock for the side already chosen, this time to receive the dock bar
// itself. The result stays null when no bar is found, which callers must check.
CDockBar* CDockContext::GetDockBar(DWORD dwOverDockStyle) {
    if (m_pDockSite == nullptr) return nullptr;
    CDockBar* dock = nullptr;
    if (dwOverDockStyle & CBRS_ORIENT_HORZ)
        m_pDockSite->CanDock(m_rectDragHorz, dwOverDockStyle & CBRS_ORIENT_HORZ, &dock);
    if (dock == nullptr && (dwOverDockStyle & CBRS_ORIENT_VERT))
        m_pDockSite->CanDock(m_rectDragVert, dwOverDockStyle & CBRS_ORIENT_VERT, &dock);
    return dock;
}
