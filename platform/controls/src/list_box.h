// Private messages between the combo box and its drop-down list (a "ComboLBox" window, which is
// a list box with LBS_COMBOBOX owned by the combo box).
#pragma once

#include "platform/window.h"

namespace tarvex::controls::lists {

// wParam: the combo box that owns the list; lParam: its control id. Owner-draw records then
// name the combo box (ODT_COMBOBOX) and notifications go to it.
constexpr UINT kListSetCombo = WM_USER + 0x0C01;
// Sent by the drop-down list to its combo box: wParam 1 = an item was chosen (click released
// over an item, Return), 0 = cancelled (Escape, click outside).
constexpr UINT kComboListDone = WM_USER + 0x0C02;
// Sent to the list while it is dropped: wParam nonzero starts mouse tracking (capture).
constexpr UINT kListTrack = WM_USER + 0x0C03;
// Answers the folder LB_DIR listed last (a NUL-terminated text owned by the list, empty when
// none); DlgDirList takes relative paths from there.
constexpr UINT kListDirFolder = WM_USER + 0x0C04;

}  // namespace tarvex::controls::lists
