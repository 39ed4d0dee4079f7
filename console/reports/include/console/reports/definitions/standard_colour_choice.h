// The standard colour dialog behind the "more colours" entry of the report dialogs' colour
// buttons (the parameter dialog and the tailored chart window's dialog).
#pragma once

#include "platform/win_types.h"

class CWnd;

// Runs the colour dialog, full open, showing `colour` first, owned by `parent` (the active
// window when null). On OK `colour` takes the chosen colour and true is returned; on Cancel, or
// when the dialog cannot be shown, `colour` is left as it was and false is returned.
bool ChooseStandardColour(COLORREF& colour, CWnd* parent = nullptr);
