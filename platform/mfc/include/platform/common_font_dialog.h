// The common font dialog: the operator picks a face, a style (regular, italic, bold, bold
// italic) and a size in points, and with CF_EFFECTS strike-out, underline and a text colour, in a
// window of our own with a sample of the choice, run modally over the owner (CFontDialog,
// platform/font_dialog.h). The record and the flags are the ones callers fill for any such
// dialog; the dialog answers in the same record and its LOGFONT.
//
// The faces offered are those the platform draws (platform/gfx maps them to installed fonts),
// with the initial face added when it is not among them. A size is typed or picked in points
// (tenths allowed); the LOGFONT's height is the character height at 96 dpi, negative
// (-MulDiv(points, 96, 72)), and a positive initial height is read the same way. A typed face
// that is not offered is taken as typed unless CF_FORCEFONTEXIST is set; a size that is not a
// number, or outside nSizeMin..nSizeMax with CF_LIMITSIZE, is refused with a message and the
// dialog stays. Screen and printer flags choose nothing here: every face is a screen face.
// One thread: the user-interface thread of the owner.
#pragma once

#include "platform/gdi.h"

constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_PRINTERFONTS = 0x00000002;
constexpr DWORD CF_BOTH = CF_SCREENFONTS | CF_PRINTERFONTS;
constexpr DWORD CF_SHOWHELP = 0x00000004;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_USESTYLE = 0x00000080;
constexpr DWORD CF_EFFECTS = 0x00000100;
constexpr DWORD CF_LIMITSIZE = 0x00002000;
constexpr DWORD CF_FORCEFONTEXIST = 0x00010000;
constexpr DWORD CF_NOSCRIPTSEL = 0x00800000;

// nFontType of the answer.
constexpr WORD BOLD_FONTTYPE = 0x0100;
constexpr WORD ITALIC_FONTTYPE = 0x0200;
constexpr WORD REGULAR_FONTTYPE = 0x0400;
constexpr WORD SCREEN_FONTTYPE = 0x2000;

struct CHOOSEFONTA {
    DWORD lStructSize = sizeof(CHOOSEFONTA);
    HWND hwndOwner = nullptr;
    HDC hDC = nullptr;
    // In (with CF_INITTOLOGFONTSTRUCT): the initial font; out: the chosen one. Required.
    LOGFONT* lpLogFont = nullptr;
    // Out: the size in tenths of a point.
    INT iPointSize = 0;
    DWORD Flags = 0;
    // In and out (with CF_EFFECTS): the text colour.
    COLORREF rgbColors = 0;
    LPARAM lCustData = 0;
    HINSTANCE hInstance = nullptr;
    LPSTR lpszStyle = nullptr;
    WORD nFontType = 0;
    // With CF_LIMITSIZE: the smallest and largest size in points.
    INT nSizeMin = 0;
    INT nSizeMax = 0;
};
using CHOOSEFONT = CHOOSEFONTA;
using LPCHOOSEFONTA = CHOOSEFONTA*;

// TRUE with the answer in the record and *lpLogFont; FALSE on Cancel (CommDlgExtendedError 0)
// or for a record the dialog cannot run with (a wrong lStructSize: CDERR_STRUCTSIZE; no
// LOGFONT: CDERR_INITIALIZATION), nothing changed then.
BOOL ChooseFontA(LPCHOOSEFONTA cf);
inline BOOL ChooseFont(LPCHOOSEFONTA cf) { return ChooseFontA(cf); }
