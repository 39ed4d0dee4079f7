#include "console/configuration/dialog_placement.h"

namespace {

void PlaceChildVertically(CWnd& dialog, int id, int y, bool byBottom) {
    CWnd* child = dialog.GetDlgItem(id);
    if (child == nullptr) return;
    CRect r;
    child->GetWindowRect(&r);
    dialog.ScreenToClient(&r);
    child->MoveWindow(r.left, byBottom ? y - r.Height() : y, r.Width(), r.Height());
}

}  // namespace

void SizeClientArea(CWnd& window, int width, int height) {
    for (int pass = 0; pass < 3; ++pass) {
        CRect outer, inside;
        window.GetWindowRect(&outer);
        window.GetClientRect(&inside);
        const int dx = width - inside.Width(), dy = height - inside.Height();
        if (dx == 0 && dy == 0) return;
        window.SetWindowPos(nullptr, 0, 0, outer.Width() + dx, outer.Height() + dy,
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void PlaceChildBottom(CWnd& dialog, int id, int y) { PlaceChildVertically(dialog, id, y, true); }

void PlaceChildTop(CWnd& dialog, int id, int y) { PlaceChildVertically(dialog, id, y, false); }
