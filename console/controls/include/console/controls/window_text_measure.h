// Measuring a window's text in the font it is drawn in, as the property form lays out its
// labels: the first 127 bytes of the text, cut at a whole character, in the font of the
// window's parent (WM_GETFONT).
#pragma once

#include "platform/wnd.h"

// The pixel extent of the window's text; 0 x 0 for no window.
SIZE MeasureWindowText(CWnd* window);
// -1 when the window's text fits its width, else the text's width divided by the window's
// (integer division; 1 for a text up to twice as wide).
int GetTextLineOverflow(CWnd* window);
