// Where the dialogs that lay themselves out put their window and children: the window resized
// so that its client area gets a size (the skinned frame settles its client area on the resize
// itself, so a later pass corrects what the first could not know), and a child moved up or down
// to a bottom or a top edge, its left edge and size kept. User-interface thread only.
#pragma once

#include "platform/wnd.h"

// Resizes `window` (position and z-order kept) until its client area is `width` x `height`,
// at most three passes.
void SizeClientArea(CWnd& window, int width, int height);
// Moves the child `id` of `dialog` so that its bottom (or top) lies at `y` in the dialog's
// client coordinates; nothing when there is no such child.
void PlaceChildBottom(CWnd& dialog, int id, int y);
void PlaceChildTop(CWnd& dialog, int id, int y);
