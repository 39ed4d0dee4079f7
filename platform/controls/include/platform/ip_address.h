// The IP address control ("SysIPAddress32"): four decimal fields of 0-255 shown as a dotted
// address. The address goes in and out as one number in host byte order, the first field in the
// highest byte (IPM_SETADDRESS with the number in lParam; IPM_GETADDRESS writes it to the DWORD
// lParam points at and answers how many fields are filled; blank fields read as 0).
//
// Typing: digits go into the field with the caret; a field's third digit, a dot or a blank moves
// to the next field (a dot or blank only out of a filled field); a value above 255 is set back
// to 255. Backspace takes the field's last digit, and from an empty field goes back to the one
// before; Delete empties the field. Left and Right move a field (Home and End to the first and
// last); a click chooses the field under the pointer. Every change of the text sends EN_CHANGE
// (WM_COMMAND) to the parent. WM_GETTEXT gives "a.b.c.d" (blank fields empty, "..." when all
// are); WM_SETTEXT takes a strict dotted address only (four fields of one to three digits, each
// at most 255; anything else is refused and leaves the address as it was).
#pragma once

#include "platform/win_types.h"

#define WC_IPADDRESS "SysIPAddress32"
#define WC_IPADDRESSA "SysIPAddress32"

constexpr UINT IPM_CLEARADDRESS = 0x0400 + 100;  // 1124: all fields blank
constexpr UINT IPM_SETADDRESS = 0x0400 + 101;    // 1125: lParam = address in host order
constexpr UINT IPM_GETADDRESS = 0x0400 + 102;    // 1126: lParam = DWORD*; answers filled fields
constexpr UINT IPM_SETRANGE = 0x0400 + 103;      // 1127: wParam field, lParam MAKEIPRANGE
constexpr UINT IPM_SETFOCUS = 0x0400 + 104;      // 1128: wParam field takes the caret
constexpr UINT IPM_ISBLANK = 0x0400 + 105;       // 1129: nonzero when every field is blank

inline constexpr DWORD MAKEIPADDRESS(DWORD b1, DWORD b2, DWORD b3, DWORD b4) {
    return ((b1 & 0xFF) << 24) | ((b2 & 0xFF) << 16) | ((b3 & 0xFF) << 8) | (b4 & 0xFF);
}
inline constexpr LPARAM MAKEIPRANGE(BYTE low, BYTE high) {
    return static_cast<LPARAM>((static_cast<WORD>(high) << 8) | low);
}
inline constexpr int FIRST_IPADDRESS(DWORD a) { return static_cast<int>((a >> 24) & 0xFF); }
inline constexpr int SECOND_IPADDRESS(DWORD a) { return static_cast<int>((a >> 16) & 0xFF); }
inline constexpr int THIRD_IPADDRESS(DWORD a) { return static_cast<int>((a >> 8) & 0xFF); }
inline constexpr int FOURTH_IPADDRESS(DWORD a) { return static_cast<int>(a & 0xFF); }
