// A window that paints its whole client area into a device context when asked, without waiting
// for WM_PAINT. DrawControlNow reaches the tree's painting through it.
#pragma once

#include "platform/win_types.h"

class CWnd;

namespace skin {

class DSPaintTarget {
public:
    // Paints the whole client area into `dc` (a client device context of the window).
    virtual void Paint(HDC dc) = 0;

protected:
    ~DSPaintTarget() = default;
};

// Paints `wnd` at once through a client device context: a paint target paints itself; any other
// window is invalidated and updated now. Null does nothing.
void DrawControlNow(CWnd* wnd);

}  // namespace skin
