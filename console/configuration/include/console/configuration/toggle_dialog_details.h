// The details box (check box 4024) of the dialogs that come in two sizes: the full size shows all
// of the template, the collapsed one leaves out the strip along its bottom (the hint box, the
// help). A dialog keeps its two sizes once, when it starts (KeepDialogDetailSizes, which also
// gives it the collapsed size, so every such dialog opens collapsed), and calls
// ToggleDialogDetails on each click of the box. The sizes are window sizes; the window keeps its
// top-left corner in both. User-interface thread only, like the dialog.
#pragma once

#include "platform/wnd.h"

struct DialogDetailSizes {
    SIZE full{0, 0};
    SIZE collapsed{0, 0};

    // From a client area of `width` x `height`: full is `width` x (`height` + `fullExtra`),
    // collapsed `width` x (`height` - `collapsedLess`); a height never goes below 1.
    static DialogDetailSizes FromClient(int width, int height, int fullExtra, int collapsedLess);
    // False before the sizes were kept: the box then changes nothing.
    bool IsKept() const { return full.cx > 0 && full.cy > 0; }
};

constexpr int kDialogDetailsBox = 4024;

// Measures the dialog's client area now, keeps the two sizes and gives the window the collapsed
// size, keeping its position. Nothing for a window that is not made (the sizes stay unkept).
DialogDetailSizes KeepDialogDetailSizes(CWnd& dialog, int fullExtra, int collapsedLess);
// The handler of box 4024: ticked, the dialog takes the full size, else the collapsed size;
// the window is not moved. Nothing while the sizes are unkept or the window is not made.
void ToggleDialogDetails(CWnd& dialog, const DialogDetailSizes& sizes);
