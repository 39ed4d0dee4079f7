// Showing and hiding a window with an animation (AnimateWindow) and its documented flags.
//
// An animation reveals (or, hiding, takes away) the window through its window region, frame by
// frame, from the side the flags name or from its centre, on the calling thread: the call
// returns when the window has reached its final state. Animations run only while they are
// switched on (SetWindowAnimation); the X11 display switches them on, the headless screen leaves
// them off, so there the window reaches its final state at once and tests see no frames. Slides
// and rolls both reveal the window in place (its picture does not move); a blend shows or hides
// it at once.
#pragma once

#include "platform/window.h"

constexpr DWORD AW_HOR_POSITIVE = 0x00000001;  // left to right
constexpr DWORD AW_HOR_NEGATIVE = 0x00000002;  // right to left
constexpr DWORD AW_VER_POSITIVE = 0x00000004;  // top to bottom
constexpr DWORD AW_VER_NEGATIVE = 0x00000008;  // bottom to top
constexpr DWORD AW_CENTER = 0x00000010;        // grows from (or shrinks into) the centre
constexpr DWORD AW_HIDE = 0x00010000;
constexpr DWORD AW_ACTIVATE = 0x00020000;
constexpr DWORD AW_SLIDE = 0x00040000;
constexpr DWORD AW_BLEND = 0x00080000;

// Shows the window (or hides it with AW_HIDE) with an animation of `time` milliseconds. A shown
// window is activated only with AW_ACTIVATE. The window's own region is kept: frames are cut
// from it, and it is in place again when the call returns.
// FALSE with ERROR_INVALID_PARAMETER when the window is already in the state asked for, when no
// direction is given for a slide or roll (neither AW_CENTER nor AW_BLEND), or for AW_BLEND on a
// child window; with ERROR_INVALID_WINDOW_HANDLE for a handle that is no window and with
// ERROR_ACCESS_DENIED when another thread owns the window.
BOOL AnimateWindow(HWND hwnd, DWORD time, DWORD flags);

namespace tarvex::user {
// Switches animations on or off for the process (off at start). `wait` makes the pause between
// two frames (a frame lasts about 10 ms); null uses a real sleep. A display that shows windows
// to a person switches them on; tests may pass a `wait` that records the frames instead of
// waiting.
void SetWindowAnimation(bool on, void (*wait)(DWORD milliseconds) = nullptr);
bool WindowAnimationOn();
}  // namespace tarvex::user
