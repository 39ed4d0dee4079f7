// The common colour dialog: the operator picks a colour from the basic palette or the custom
// colours, or makes one from its red, green and blue values, in a window of our own run modally
// over the owner (CColorDialog, platform/color_dialog.h). The record and the flags are the ones
// callers fill for any such dialog; the dialog answers in the same record.
//
// The two swatch grids are tab stops: a click or the arrow keys (Home, End) pick a swatch.
// Every colour is shown as it is (the surfaces hold 32-bit pixels), so CC_ANYCOLOR and
// CC_SOLIDCOLOR change nothing. Without CC_FULLOPEN the window opens with the palettes only and
// a button that opens the rest; CC_PREVENTFULLOPEN disables that button.
// One thread: the user-interface thread of the owner.
#pragma once

#include "platform/win_types.h"

constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_PREVENTFULLOPEN = 0x00000004;
constexpr DWORD CC_SHOWHELP = 0x00000008;
constexpr DWORD CC_SOLIDCOLOR = 0x00000080;
constexpr DWORD CC_ANYCOLOR = 0x00000100;

struct CHOOSECOLORA {
    DWORD lStructSize = sizeof(CHOOSECOLORA);
    HWND hwndOwner = nullptr;
    HWND hInstance = nullptr;
    // In: the initial colour (with CC_RGBINIT; black without); out: the chosen colour.
    COLORREF rgbResult = 0;
    // The 16 custom colours, shown and kept: "Add to Custom Colours" writes into them, also
    // when the dialog is then cancelled.
    COLORREF* lpCustColors = nullptr;
    DWORD Flags = 0;
    LPARAM lCustData = 0;
};
using CHOOSECOLOR = CHOOSECOLORA;
using LPCHOOSECOLORA = CHOOSECOLORA*;

// TRUE with the colour in rgbResult; FALSE on Cancel (CommDlgExtendedError 0) or for a record
// the dialog cannot run with (a wrong lStructSize: CDERR_STRUCTSIZE; no custom colours:
// CDERR_INITIALIZATION), nothing changed then.
BOOL ChooseColorA(LPCHOOSECOLORA cc);
inline BOOL ChooseColor(LPCHOOSECOLORA cc) { return ChooseColorA(cc); }
