// Switching the frame's tool windows from inside them. The two sides of the main window are pairs
// of tool windows that replace each other (left frame 4 and the collapsed left bar 5, right pane 14
// and the collapsed right bar 15); their title buttons, and the tool-bar view when a page shows no
// bar, hide one of a pair and show the other through the main frame's container manager.
//
// The main frame hands its manager here once it has made it and takes it back (null) before it
// destroys it; the windows never hold the manager themselves. Without a manager every call does
// nothing and answers FALSE.
//
// User-interface thread only.
#pragma once

#include "platform/win_types.h"

class CDSContainerWndManager;

// Tool-window codes of the frame's two sides (view-bus codes).
constexpr int kToolWindowLeftView = 4;
constexpr int kToolWindowLeftMiniView = 5;
constexpr int kToolWindowRightView = 14;
constexpr int kToolWindowRightMiniView = 15;

// The command id of the title button every side window carries.
constexpr int kTitleButtonCommand = 200;

// Installs (or, with null, removes) the manager the calls below use. Not owned.
void SetToolWindowManager(CDSContainerWndManager* manager);
CDSContainerWndManager* GetToolWindowManager();

// Shows or hides the tool window of `code` (CDSContainerWndManager::ShowView). FALSE without a
// manager, or when the code has no window or the window no container.
BOOL ShowToolWindow(int code, BOOL show);
// Hides `hideCode`, then shows `showCode`. TRUE when both calls succeeded.
BOOL SwitchToolWindows(int hideCode, int showCode);

// Whether `wParam` of a WM_COMMAND is the title button's click: below 0x10000 (a menu or
// accelerator command, not a control notification other than the click) with the low word 200.
inline bool IsTitleButtonCommand(WPARAM wParam) {
    return wParam < 0x10000 && (wParam & 0xFFFF) == static_cast<WPARAM>(kTitleButtonCommand);
}
