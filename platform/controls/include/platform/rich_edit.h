// The rich edit control ("RichEdit20A" window class) as the product uses it: plain text in one
// font, read-only or editable, single or multi-line. It is the Edit control with the rich edit's
// own differences: its background is its own colour (the window colour unless EM_SETBKGNDCOLOR
// set another), never asked of the parent and not greyed when read-only; change, update and
// scroll notifications reach the parent only when its event mask asks for them (none by
// default); the text limit starts at 32,767 characters and EM_EXLIMITTEXT moves it. Its text
// may carry colours (EM_SETCHARFORMAT with CFM_COLOR): of a range, of the whole text, of the
// insertion point (what EM_REPLACESEL or typing puts there next) or the default; every other
// attribute of a character format is taken and ignored, the control keeps one font. Text is never
// scrolled into view by EM_REPLACESEL while the selection is hidden (no focus, no ES_NOHIDESEL).
// Messages, records and flags keep their documented values.
#pragma once

#include "platform/edit.h"
#include "platform/messages.h"
#include "platform/win_types.h"

constexpr char RICHEDIT_CLASSA[] = "RichEdit20A";

constexpr UINT EM_EXGETSEL = WM_USER + 52;
constexpr UINT EM_EXLIMITTEXT = WM_USER + 53;
constexpr UINT EM_EXSETSEL = WM_USER + 55;
constexpr UINT EM_GETCHARFORMAT = WM_USER + 58;
constexpr UINT EM_GETEVENTMASK = WM_USER + 59;
constexpr UINT EM_SETBKGNDCOLOR = WM_USER + 67;
constexpr UINT EM_SETCHARFORMAT = WM_USER + 68;
constexpr UINT EM_SETEVENTMASK = WM_USER + 69;

// Event-mask bits (EM_SETEVENTMASK).
constexpr DWORD ENM_NONE = 0x00000000;
constexpr DWORD ENM_CHANGE = 0x00000001;
constexpr DWORD ENM_UPDATE = 0x00000002;
constexpr DWORD ENM_SCROLL = 0x00000004;

// A range of characters: the selection of EM_EXGETSEL and EM_EXSETSEL (-1 as cpMax: the end).
struct CHARRANGE {
    LONG cpMin;
    LONG cpMax;
};

// Which text EM_SETCHARFORMAT and EM_GETCHARFORMAT mean (wParam). SCF_DEFAULT: the default format
// (text that never had a colour of its own shows it); SCF_SELECTION: the selection, or the
// insertion point when the selection is empty; SCF_ALL: the whole text (EM_SETCHARFORMAT only).
// SCF_WORD is taken as SCF_SELECTION.
constexpr WPARAM SCF_DEFAULT = 0x0000;
constexpr WPARAM SCF_SELECTION = 0x0001;
constexpr WPARAM SCF_WORD = 0x0002;
constexpr WPARAM SCF_ALL = 0x0004;

// Character format mask bits (CHARFORMAT::dwMask) and effects (dwEffects).
constexpr DWORD CFM_BOLD = 0x00000001;
constexpr DWORD CFM_ITALIC = 0x00000002;
constexpr DWORD CFM_UNDERLINE = 0x00000004;
constexpr DWORD CFM_STRIKEOUT = 0x00000008;
constexpr DWORD CFM_PROTECTED = 0x00000010;
constexpr DWORD CFM_CHARSET = 0x08000000;
constexpr DWORD CFM_OFFSET = 0x10000000;
constexpr DWORD CFM_FACE = 0x20000000;
constexpr DWORD CFM_COLOR = 0x40000000;
constexpr DWORD CFM_SIZE = 0x80000000;
constexpr DWORD CFE_BOLD = 0x00000001;
constexpr DWORD CFE_ITALIC = 0x00000002;
constexpr DWORD CFE_UNDERLINE = 0x00000004;
constexpr DWORD CFE_STRIKEOUT = 0x00000008;
constexpr DWORD CFE_PROTECTED = 0x00000010;
constexpr DWORD CFE_AUTOCOLOR = 0x40000000;  // the window text colour, not crTextColor

// A character format. Only the colour (CFM_COLOR: crTextColor, or CFE_AUTOCOLOR) is kept; cbSize
// must be at least the record's size. EM_GETCHARFORMAT fills dwMask with CFM_COLOR only when the
// colour is the same over the whole range asked for.
struct CHARFORMATA {
    UINT cbSize;
    DWORD dwMask;
    DWORD dwEffects;
    LONG yHeight;
    LONG yOffset;
    COLORREF crTextColor;
    BYTE bCharSet;
    BYTE bPitchAndFamily;
    char szFaceName[32];
};
using CHARFORMAT = CHARFORMATA;
