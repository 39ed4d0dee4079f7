// The paint of the dialogs that set warning and error conditions (the threshold page, the batch
// threshold dialog): the dialog's background, and beside the warning and the error caption the
// level's marker ("DOT_S_YELLOW", "DOT_S_RED") in the caption's rectangle moved 20 pixels left
// and made 5 pixels taller. Runs the whole WM_PAINT of `dialog` through its back buffer.
#pragma once

#include "platform/wnd.h"
#include "skin/render/ds_back_buffer.h"

void PaintLevelMarkers(CWnd& dialog, CDSBackBuffer& buffer, int warningCaption, int errorCaption);
