// CDockContext: the drag context of a dockable bar (made by CControlBar::EnableDocking). It runs
// the two interactive loops of a bar: moving it (StartDrag ... EndDrag: dock it where the drag
// ends, or float it) and resizing a floating bar (StartResize ... EndResize), and toggles a bar
// between its last docked place and its last floating place (ToggleDocking).
//
// During a drag the context keeps four rectangles in screen coordinates, moved with the mouse:
// the bar docked horizontally (`m_rectDragHorz`), docked vertically (`m_rectDragVert`) and
// floating in either orientation (`m_rectFrameDragHorz`, `m_rectFrameDragVert`). The dock test
// (CanDock) picks the first dock bar of the site, among the sides the bar allows, whose
// rectangle (at least one pixel thick) meets the rectangle of its orientation; holding Ctrl
// forces floating. The outline of the rectangle that applies is drawn by inverting it with the
// halftone brush on the desktop; drawing it again erases it, so the screen is left as it was.
//
// The loops own the mouse capture until the left button is released (done), or Escape, the
// right button or the loss of the capture cancel; a WM_QUIT met on the way is posted again.
// They do not start while another window holds the capture.
#pragma once

#include "platform/control_bar.h"

class CDockBar;

class CDockContext {
public:
    explicit CDockContext(CControlBar* pBar);
    virtual ~CDockContext();
    CDockContext(const CDockContext&) = delete;
    CDockContext& operator=(const CDockContext&) = delete;

    // ---- Loops ------------------------------------------------------------------------------
    // A move drag from a screen point; returns when it ended (the bar docked, floated or left).
    virtual void StartDrag(CPoint pt);
    // Moves the rectangles to the screen point and redraws the outline.
    virtual void Move(CPoint pt);
    // Ends the move: docks the bar in the dock bar under it, or floats it at the floating
    // rectangle; the docked place or the floating place is remembered for ToggleDocking.
    virtual void EndDrag();
    // A resize of a floating bar from an edge or corner (hit-test code HTLEFT ... HTBOTTOMRIGHT)
    // of its mini frame.
    virtual void StartResize(int nHitTest, CPoint pt);
    // Resizes to the screen point: the bar's dynamic layout for the new length decides.
    virtual void Stretch(CPoint pt);
    virtual void EndResize();
    // Docks a floating bar back at its last docked place, or floats a docked bar at its last
    // floating place.
    virtual void ToggleDocking();
    // Ctrl down or up during a drag (forces floating); Escape is left to the loop.
    virtual void OnKey(int nChar, BOOL bDown);
    // Erases the outline, releases the capture and leaves the bar where it was.
    virtual void CancelLoop();

    // ---- Parts of the loops -----------------------------------------------------------------
    // Prepares a loop: outline state reset, the desktop DC taken with updates locked, capture.
    void InitLoop();
    // The loop of StartDrag / StartResize; TRUE when it ended with the button released.
    virtual BOOL Track();
    // Draws the outline of the rectangle that applies now, erasing the previous one (or only
    // erases it with bRemoveRect).
    virtual void DrawFocusRect(BOOL bRemoveRect = FALSE);
    // The CBRS_ALIGN_* bit of the dock bar the drag rectangle meets (0: float).
    virtual DWORD CanDock();
    // The dock bar for an alignment bit: the first dock bar of the site allowed for the bar whose
    // window rectangle (at least one pixel thick) meets the drag rectangle of its orientation.
    virtual CDockBar* GetDockBar(DWORD dwOverDockStyle);
    // Sets *pFlag to bNewValue and redraws the outline when it changed.
    void UpdateState(BOOL* pFlag, BOOL bNewValue);
    // Moves rect by the least amount that puts pt inside it.
    static void AdjustDragRect(CRect& rect, CPoint pt);

    // ---- State ------------------------------------------------------------------------------
    CControlBar* m_pBar;
    CFrameWnd* m_pDockSite;
    DWORD m_dwDockStyle = 0;      // sides the bar may dock at (from the bar)
    DWORD m_dwOverDockStyle = 0;  // the side under the drag now (0: float)
    DWORD m_dwStyle = 0;          // the bar's style when the drag began
    BOOL m_bFlip = FALSE;         // Shift held: the other orientation
    BOOL m_bForceFrame = FALSE;   // Ctrl held: float whatever is under the drag
    BOOL m_bDragging = FALSE;     // a move drag runs (else a resize)
    int m_nHitTest = 0;           // the edge of a resize
    CPoint m_ptLast;              // the last mouse point (screen)
    CRect m_rectLast;             // the outline drawn now
    CSize m_sizeLast;
    BOOL m_bDitherLast = FALSE;
    CRect m_rectDragHorz;
    CRect m_rectDragVert;
    CRect m_rectFrameDragHorz;
    CRect m_rectFrameDragVert;
    CRect m_rectRequestedSize;  // resize: the size asked for
    CRect m_rectActualSize;     // resize: the size the bar gave
    CRect m_rectActualFrameSize;
    CRect m_rectFrameBorders;
    CDC* m_pDC = nullptr;  // the desktop DC while a loop runs
    // Where the bar was last docked (the dock bar's id and the bar's screen rectangle) and last
    // floated (its alignment style and the frame's top-left corner).
    UINT m_uMRUDockID = 0;
    CRect m_rectMRUDockPos;
    DWORD m_dwMRUFloatStyle = 0;
    CPoint m_ptMRUFloatPos;
};
