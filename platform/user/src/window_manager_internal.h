// What the window manager's own files share beyond user_internal.h. Call with the lock held
// unless a function says otherwise.
#pragma once

#include <vector>

#include "user_internal.h"

namespace tarvex::user::detail {

// The z-ordered list `w` sits in: its parent's children, or the top-level windows.
std::vector<Window*>& Siblings(Window* w);
// Takes `w` out of its sibling list.
void Unlink(Window* w);
// Places `w` among its siblings: after `insertAfter` (a sibling), at the top (keeping top-most
// windows above others) or at the bottom.
void Link(Window* w, HWND insertAfter);

// The class `name` (a name, or an atom as an integer resource) of module `instance`, else a
// global class, else, for a null module, any module's class; null when none.
ClassInfo* FindClass(LPCSTR name, HINSTANCE instance);

// Frees what the window holds and forgets its handle; it must already be unlinked.
void FreeWindow(Window* w);

// Fills in the default tracking sizes and sends WM_GETMINMAXINFO. Call without the lock.
void SendMinMax(HWND hwnd, MINMAXINFO& mmi);

}  // namespace tarvex::user::detail
