// The window class shared by the frame's own windows: the left frame and its panes, the right
// side, the tool-bar view, the guide page and the centre pages. They are created without a class
// name, and each one's PreCreateWindow ends with PrepareFrameWindowClass:
//
//     BOOL CHqLeftView::PreCreateWindow(CREATESTRUCT& cs) {
//         return CWnd::PreCreateWindow(cs) && PrepareFrameWindowClass(cs);
//     }
#pragma once

#include "platform/window.h"

// The name of the shared class, registered on first use.
extern const char kFrameWindowClassName[];

// Removes WS_BORDER from `cs.style` and makes `cs` name the shared class: CS_DBLCLKS |
// CS_HREDRAW | CS_VREDRAW, the standard arrow cursor and the system brush of the window colour
// (COLOR_WINDOW + 1), with the framework's window procedure. Registers the class in the
// framework's instance the first time. TRUE, or FALSE when the class cannot be registered.
BOOL PrepareFrameWindowClass(CREATESTRUCT& cs);
