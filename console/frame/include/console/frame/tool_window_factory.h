// CToolWindowFactory: how the container manager gets the main frame's tool windows. The main
// frame implements it; the manager knows only this interface, never the frame's class.
#pragma once

#include "platform/geometry.h"

class CDSChildWnd;

class CToolWindowFactory {
public:
    virtual ~CToolWindowFactory() = default;

    // Creates the tool window of window `code` at `rect` (in the frame's client coordinates) and
    // enters it in the view table under its code. Null for a code the frame does not make as a
    // tool window, or when its creation fails. The window is the caller's: whoever takes it
    // (a container manager that adds it to a container) deletes it.
    virtual CDSChildWnd* CreateToolWindow(int code, const CRect& rect) = 0;
};
