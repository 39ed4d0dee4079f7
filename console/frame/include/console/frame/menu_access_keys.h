// The menu bar's access keys: with Alt held, the keys F, M, A, R, O, T and H open the menus of
// the menu bar from the first to the seventh.
//
// Only keystrokes count (WM_SYSKEYDOWN, which a key pressed with Alt gives, and WM_KEYDOWN), and
// only the letter keys' codes, which a keystroke carries in upper case whatever the Shift state:
// another message's wParam that happens to equal a letter (a mouse move's button flags) is no
// key, and the lower-case values are the codes of other keys (F7 is 'f').
#pragma once

#include "platform/window.h"

// The access letters of the top-level menus, the first menu's first; in the menu bar's keyboard
// mode the letter alone opens its menu.
inline constexpr char kMenuAccessLetters[] = "FMAROTH";

// The index of the top-level menu `msg` opens, or -1 when it opens none. Reads the Alt key's
// state as of the message (GetKeyState).
int MenuAccessKeyIndex(const MSG& msg);
