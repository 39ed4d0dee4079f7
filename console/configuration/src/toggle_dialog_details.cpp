/*
 * Derives a full and a collapsed size from a dialog's client area and switches between the two by
 * the tick of the details box. KeepDialogDetailSizes measures, collapses the dialog and hands the
 * pair to the caller, who passes it to each later ToggleDialogDetails call.
 */
#include "console/configuration/toggle_dialog_details.h"

#include <algorithm>

#include "platform/dialog_manager.h"

namespace {

void ResizeKeepingPlace(CWnd& dialog, SIZE size) {
    dialog.SetWindowPos(nullptr, 0, 0, size.cx, size.cy,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

DialogDetailSizes DialogDetailSizes::FromClient(int width, int height, int fullExtra,
                                                int collapsedLess) {
    DialogDetailSizes sizes;
    // Height 200 with fullExtra 120 and collapsedLess 30 gives 320 and 170; the floor of 1 applies
    // when the result would be zero or negative.
    sizes.full = SIZE{width, std::max(1, height + fullExtra)};
    sizes.collapsed = SIZE{width, std::max(1, height - collapsedLess)};
    return sizes;
}

DialogDetailSizes KeepDialogDetailSizes(CWnd& dialog, int fullExtra, int collapsedLess) {
    if (!dialog.m_hWnd || !::IsWindow(dialog.m_hWnd)) return {};
    CRect client;
    dialog.GetClientRect(&client);
    const DialogDetailSizes sizes =
        DialogDetailSizes::FromClient(client.Width(), client.Height(), fullExtra, collapsedLess);
    if (sizes.IsKept()) ResizeKeepingPlace(dialog, sizes.collapsed);
    return sizes;
}

void ToggleDialogDetails(CWnd& dialog, const DialogDetailSizes& sizes) {
    if (!sizes.IsKept() || !dialog.m_hWnd || !::IsWindow(dialog.m_hWnd)) return;
    const bool ticked = ::IsDlgButtonChecked(dialog.m_hWnd, kDialogDetailsBox) == BST_CHECKED;
    ResizeKeepingPlace(dialog, ticked ? sizes.full : sizes.collapsed);
}
