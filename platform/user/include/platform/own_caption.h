// Frames that draw their own caption and borders (a skinned frame keeps WS_CAPTION and
// WS_THICKFRAME for sizing and system commands, and paints its non-client area itself).
//
// Such a top-level window says so with the window property kOwnCaptionProp (any non-null value),
// set before it is shown. The styles cannot tell: the property is the rule. A display then
// presents the window without decoration of the desktop's window manager (the X11 display asks
// for none through _MOTIF_WM_HINTS). Setting or removing the property on a top-level window tells
// the display (Presenter::WindowChanged).
#pragma once

#include "platform/window.h"

namespace tarvex::user {

constexpr char kOwnCaptionProp[] = "Tarvex.OwnCaption";

// Whether `hwnd` carries kOwnCaptionProp with a non-null value; false for a non-window.
inline bool DrawsOwnCaption(HWND hwnd) { return GetProp(hwnd, kOwnCaptionProp) != nullptr; }

}  // namespace tarvex::user
