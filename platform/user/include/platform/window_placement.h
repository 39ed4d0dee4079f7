// Putting a window back where a saved placement says: the normal (restored) rectangle and the
// show state, the counterpart of GetWindowPlacement (platform/window.h).
#pragma once

#include "platform/window.h"

// Makes `placement->rcNormalPosition` the window's normal rectangle and then applies
// `placement->showCmd` as ShowWindow does. A window that is neither minimised nor maximised
// moves to the rectangle at once; a minimised or maximised one keeps its place and returns to
// the rectangle when it is restored. Coordinates are those GetWindowPlacement gives (the
// parent's client area; the screen for a top-level window). `flags`, `ptMinPosition` and
// `ptMaxPosition` are not used.
// FALSE with ERROR_INVALID_PARAMETER for a null record or a `length` other than
// sizeof(WINDOWPLACEMENT), with ERROR_INVALID_WINDOW_HANDLE for a handle that is no window.
BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement);
