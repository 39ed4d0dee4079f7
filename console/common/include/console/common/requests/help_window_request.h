// HelpWindowRequest: the modeless window listing the variables an alert text may hold, opened
// beside the dialog that offers it (the script action page toggles it with its help button).
// The window is HqHelpDlg, owned by the controls area; while no area registers it, none is
// shown and the opener's button does nothing.
#pragma once

#include "platform/win_types.h"

struct HelpWindowRequest {
    // In: the window's rectangle on the screen (its size included); it goes there without
    // changing the Z order.
    RECT placement{0, 0, 0, 0};
    // In: shown at once; false makes it hidden, for the opener to show.
    bool show = false;
};
