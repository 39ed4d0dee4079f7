/*
 * Runs a bar's docking drag from the grab to the drop. StartDrag builds four candidate rectangles,
 * two docked and two floating, and enters TrackDrag, which pulls messages itself while the bar has
 * the capture and feeds each mouse position to MoveDrag. The same loop also serves resizing:
 * m_bDragging decides whether moves and the release go to the drag or to the resize functions.
 */
#include "skin/bars/ds_dock_context.h"

#include "platform/messages.h"

void CDSDockContext::StartDrag(CPoint pt) {
    if (m_pBar == nullptr || m_pBar->m_hWnd == nullptr) return;
    if (::GetCapture() != nullptr) return;  // another window is dragging
    m_bDragging = TRUE;
    InitLoop();
    CRect rect;
    m_pBar->GetWindowRect(&rect);
    // Must be set before MoveDrag, which works with the distance from it. The first MoveDrag below
    // therefore moves by zero and just draws the first outline.
    m_ptLast = pt;
    const CSize horz = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_HORZDOCK);
    const CSize vert = m_pBar->CalcDynamicLayout(0, LM_VERTDOCK);
    const CSize floating = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH);
    // No frame borders: the skinned floating frame draws its own thin band around the bar.
    m_rectDragHorz = CRect(rect.TopLeft(), horz);
    m_rectDragVert = CRect(rect.TopLeft(), vert);
    m_rectFrameDragHorz = CRect(rect.TopLeft(), floating);
    m_rectFrameDragVert = CRect(rect.TopLeft(), floating);
    AdjustDragRect(m_rectDragHorz, pt);
    AdjustDragRect(m_rectDragVert, pt);
    AdjustDragRect(m_rectFrameDragHorz, pt);
    AdjustDragRect(m_rectFrameDragVert, pt);
    m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
    MoveDrag(pt);
    TrackDrag();
}

void CDSDockContext::MoveDrag(CPoint pt) {
    // From (100, 50) to (110, 45) all four rectangles shift by (10, -5), so whichever one is shown
    // next is already in place.
    const CPoint offset(pt.x - m_ptLast.x, pt.y - m_ptLast.y);
    m_rectDragHorz.OffsetRect(offset);
    m_rectDragVert.OffsetRect(offset);
    m_rectFrameDragHorz.OffsetRect(offset);
    m_rectFrameDragVert.OffsetRect(offset);
    m_ptLast = pt;
    // A forced frame gives 0, no dock side, without asking CanDock.
    m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
    DrawFocusRect();
}

BOOL CDSDockContext::TrackDrag() {
    if (::GetCapture() != nullptr) {
        CancelLoop();
        return FALSE;
    }
    HWND bar = m_pBar->m_hWnd;
    ::SetCapture(bar);
    // Losing the capture, even through a message dispatched below, ends the loop and reaches
    // CancelLoop at the end.
    while (::GetCapture() == bar) {
        MSG msg;
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            // The program is ending: leave the request for the outer loop.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            // Leaves the while loop, so a quitting program cancels the drag as well.
            break;
        }
        switch (msg.message) {
            case WM_KEYDOWN:
                if (m_bDragging) OnKey(static_cast<int>(msg.wParam), TRUE);
                if (msg.wParam == VK_ESCAPE) {
                    CancelLoop();
                    return FALSE;
                }
                break;
            case WM_KEYUP:
                if (m_bDragging) OnKey(static_cast<int>(msg.wParam), FALSE);
                break;
            case WM_MOUSEMOVE: {
                // The coordinates are signed and relative to the window the message was sent to,
                // so they are converted to the screen coordinates the rectangles use.
                POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
                ::ClientToScreen(msg.hwnd, &p);
                if (m_bDragging)
                    MoveDrag(CPoint(p.x, p.y));
                else
                    Stretch(CPoint(p.x, p.y));
                break;
            }
            case WM_LBUTTONUP:
                if (m_bDragging)
                    EndDrag();
                else
                    EndResize();
                return TRUE;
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
