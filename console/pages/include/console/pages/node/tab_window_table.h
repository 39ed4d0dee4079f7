// The tab windows of the node pages, by window code: the group page's 94, 85 and 86, the device
// page's 79 to 84, 87, 88, 90, 136, 77 and 78, the monitor page's 98, 96, 97 and 95, the detail
// pages' 102, 104 and 105. The area that owns a tab window's class registers a constructor for its
// code in its Register<Area>(), before the frame exists; a page makes its tabs through the table,
// and a code nobody registered gets a bare CWnd, so every page has all its windows (which then
// ignore the messages they are sent) whichever areas are linked.
//
// CreateTabWindow makes a tab the one way every page does: a child of the page (style WS_CHILD |
// WS_CLIPCHILDREN, an empty rectangle, the page's control id) entered on the view bus at its
// code, so the tree and the other views reach it directly.
//
// The registry has no lock: it is filled before the frame exists and read on the user-interface
// thread.
#pragma once

#include <memory>
#include <vector>

#include "platform/win_types.h"

class CWnd;

// Makes a new window object (not yet a window) of a tab's class.
using TabWindowConstructor = std::unique_ptr<CWnd> (*)();

// The control id of a page's tab window at tab index `index`.
inline constexpr UINT kTabWindowFirstId = 0xE900;

// Registers the constructor of the tab window with `windowCode` (replacing an earlier one).
// False, and nothing registered, for a code outside the view bus's table or a null constructor.
bool RegisterTabWindowConstructor(int windowCode, TabWindowConstructor constructor);

// The registered constructor of a code; null when none.
TabWindowConstructor GetTabWindowConstructor(int windowCode);

// A new window object for `windowCode`: the registered constructor's, else a bare CWnd.
std::unique_ptr<CWnd> MakeTabWindow(int windowCode);

// Makes the window of `windowCode` as a child of `page` with control id `controlId` and enters
// it on the view bus at its code. The object, its window made; null when the window could not
// be made (nothing is registered then).
std::unique_ptr<CWnd> CreateTabWindow(CWnd& page, int windowCode, UINT controlId);

// Destroys a tab's window and takes it off the view bus when it still stands at its code; the
// object stays (a null pointer is ignored).
void DestroyTabWindow(CWnd* window, int windowCode);

// The codes given a second, different constructor while one stood, each once in the order first
// seen: two areas claiming one tab window.
std::vector<int> TabWindowsRegisteredTwice();

// Forgets every registration and that report (tests, and the console's exit).
void ClearTabWindowRegistry();
