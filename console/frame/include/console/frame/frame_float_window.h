// CFrameFloatWindow: what the main frame asks of its float window, the narrow topmost strip that
// stands in for the caption while a page fills the screen. The area of the shared controls
// implements it beside its strip and registers a maker before the main frame exists; the frame
// makes one when it is created, creates its window hidden and owned by the frame, and keeps it
// as long as the frame lives (the window goes with the frame's, as an owned window does).
//
// Until a maker is registered the frame has no float window: creation skips that step and
// full-screen mode runs without the strip. A maker that gives nothing, or a strip whose window
// cannot be made, leaves the frame without one as well.
//
// The registry has no lock: it is filled before the frame exists and read on the user-interface
// thread, where the strip lives too.
#pragma once

#include <functional>
#include <memory>

#include "platform/win_types.h"

class CWnd;

class CFrameFloatWindow {
public:
    virtual ~CFrameFloatWindow() = default;
    // Creates the strip's window hidden and topmost, owned by `owner`; FALSE when it could not
    // be made (no window is left behind then).
    virtual BOOL CreatePopup(CWnd* owner) = 0;
    // The strip's window; null before CreatePopup succeeded and after the window went.
    virtual HWND GetSafeHwnd() const = 0;
    // Slides the strip in downwards and repaints it.
    virtual void AnimateShow() = 0;
    // Slides the strip out upwards.
    virtual void AnimateHide() = 0;
    // Whether the cursor lies in the strip's window rectangle.
    virtual bool IsCursorInside() const = 0;
    // The text the strip shows; a page gives it before it asks for full-screen mode.
    virtual void SetCaption(const char* text) = 0;
};

// Makes an empty float window (no window yet); null when the program has none to offer.
using FrameFloatWindowMaker = std::function<std::unique_ptr<CFrameFloatWindow>()>;

// Registers the maker the frame uses (an empty function removes it).
void SetFrameFloatWindowMaker(FrameFloatWindowMaker maker);
// A new float window from the registered maker; null when none is registered or it gave none.
std::unique_ptr<CFrameFloatWindow> MakeFrameFloatWindow();
