// What the form's event controls share: where their focus message goes. Hosts learn from it
// which field the operator is in (to show its help text, say).
#pragma once

#include "platform/wnd.h"

namespace controls {

// The focus message of the form controls, and the number that means "send nothing".
inline constexpr UINT kDynFocusMessage = 2110;
inline constexpr UINT kDynSilentMessage = 1224;

// Sends `message` (wParam 0, lParam the control object) to `owner`, or without one to the
// control's third ancestor (the dialog of a panel on a page) when those three windows exist.
// Nothing for message 1224. Returns whether it was sent.
bool SendFocusMessage(CWnd& control, CWnd* owner, UINT message);

}  // namespace controls
