// CDSDockContext: the drag context of a skinned bar. A docking drag starts from the bar's own
// sizes (docked horizontally, vertically, floating) at the bar's corner, each moved just enough
// to hold the grab point, and runs its own loop under the bar's mouse capture: the left button's
// release docks or floats the bar, Escape, the right button or a lost capture cancel, a WM_QUIT
// met on the way is posted again. Ending, the dock test, toggling and resizing are the
// framework's.
#pragma once

#include "platform/dock_context.h"

class CDSDockContext : public CDockContext {
public:
    explicit CDSDockContext(CControlBar* pBar) : CDockContext(pBar) {}

    // Nothing starts while a window holds the mouse capture.
    void StartDrag(CPoint pt) override;
    // Moves the four rectangles to the point and redraws the outline.
    void MoveDrag(CPoint pt);
    // The loop; TRUE when the left button ended it.
    BOOL TrackDrag();
};
