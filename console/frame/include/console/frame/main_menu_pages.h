// The main-menu selection from code, used by the menu commands, the navigation history and the
// navigation panes; the main frame's operations of the same names forward here. Both find the
// main-menu strip on the view bus (code 3) and work without it (as item 0's pane, code 6).
// User-interface thread only.
#pragma once

#include "platform/window.h"

// Makes `item` the strip's selected item (an index outside the strip's items becomes 0) and
// repaints it; then fires view event 10 from `frame` with sender code 3 and {3, the item's
// target window code} (6 without a strip), which shows the target's pane.
void SelectMainMenuPage(int item, HWND frame);

// Opens tab `tab` of item `item`'s window without changing the selection: an index outside the
// strip's items becomes item 0 with tab 0; the strip repaints. Without a strip the target is the
// monitored objects' pane (6) and the tab stays. When the target window is a left pane, its
// current tab becomes `tab`, it selects that tab and paints itself at once; any other window (the
// action items' target) or none gets nothing.
void ShowMainMenuPage(int item, int tab);

// The window code a main-menu item stands for (item 0's pane, 6, for an index out of range).
int MainMenuTargetCode(int item);
