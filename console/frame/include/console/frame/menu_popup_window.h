// The pop-up window class of the skinned menu ("CustomMenu"): a top-most tool window with a thin
// border that draws a rounded frame with a shadow in place of it and hands keys, mouse moves and
// releases on to its only child, the menu window. It has no state of its own.
//
// User-interface thread only.
#pragma once

#include "platform/window.h"

// The class's window procedure.
LRESULT MenuPopupWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the class under `className` for the framework's instance (styles CS_DBLCLKS,
// CS_HREDRAW, CS_VREDRAW; arrow cursor; the window colour's brush): 1 on success, also when it is
// registered already. A failure is reported in a message box ("Error Registering Class") and
// answers 0.
int RegisterMenuClass(const char* className);
