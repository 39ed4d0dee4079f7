// The alert pages' right-click menu: the page's command bar as a pop-up.
#pragma once

#include "platform/wnd.h"

namespace alerts {

// Pops the bar registered under `barKey` up at the screen point `at`, its choice going to
// `target` as a WM_COMMAND. Nothing when the menu's window cannot be made.
void PopupBarMenu(CWnd* target, const char* barKey, POINT at);

}  // namespace alerts
