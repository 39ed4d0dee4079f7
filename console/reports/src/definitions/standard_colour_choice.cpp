#include "console/reports/definitions/standard_colour_choice.h"

#include "platform/color_dialog.h"
#include "platform/dialog_codes.h"
#include "platform/window.h"
#include "platform/wnd.h"

bool ChooseStandardColour(COLORREF& colour, CWnd* parent) {
    if (parent == nullptr) parent = CWnd::FromHandle(::GetActiveWindow());
    CColorDialog dialog(colour, CC_FULLOPEN, parent);
    if (dialog.DoModal() != IDOK) return false;
    colour = dialog.GetColor();
    return true;
}
