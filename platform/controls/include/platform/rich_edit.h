// The rich edit control ("RichEdit20A" window class) as the product uses it: plain text in one
// font, read-only or editable, single or multi-line. It is the Edit control with the rich edit's
// own differences: its background is its own colour (the window colour unless EM_SETBKGNDCOLOR
// set another), never asked of the parent and not greyed when read-only; change, update and
// scroll notifications reach the parent only when its event mask asks for them (none by
// default); the text limit starts at 32,767 characters and EM_EXLIMITTEXT moves it. Messages,
// records and flags keep their documented values.
#pragma once

#include "platform/edit.h"
#include "platform/messages.h"
#include "platform/win_types.h"

constexpr char RICHEDIT_CLASSA[] = "RichEdit20A";

constexpr UINT EM_EXGETSEL = WM_USER + 52;
constexpr UINT EM_EXLIMITTEXT = WM_USER + 53;
constexpr UINT EM_EXSETSEL = WM_USER + 55;
constexpr UINT EM_GETEVENTMASK = WM_USER + 59;
constexpr UINT EM_SETBKGNDCOLOR = WM_USER + 67;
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
