// The date and time picker ("SysDateTimePick32") and its drop-down month calendar
// ("SysMonthCal32"): class names, styles, messages, notifications and records, with their
// documented values.
//
// The picker shows one SYSTEMTIME as fields (year, month, day, hour, minute, second) and
// literals between them. The field with the focus is edited by digits and by the arrow keys
// (Up and Down step it, wrapping inside its range; Left and Right move between fields). The date
// styles have a drop button that opens a month calendar below the picker (also F4 and Alt+Down);
// the time style has up-down arrows instead. Every change the user makes is reported to the
// parent as DTN_DATETIMECHANGE; a value set by DTM_SETSYSTEMTIME is not.
#pragma once

#include "platform/calendar.h"
#include "platform/notify_codes.h"
#include "platform/window.h"

#define DATETIMEPICK_CLASS "SysDateTimePick32"
#define MONTHCAL_CLASS "SysMonthCal32"

// ---- Styles -------------------------------------------------------------------------------------
constexpr DWORD DTS_UPDOWN = 0x0001;  // up-down arrows instead of the drop button
constexpr DWORD DTS_SHOWNONE = 0x0002;
constexpr DWORD DTS_SHORTDATEFORMAT = 0x0000;
constexpr DWORD DTS_LONGDATEFORMAT = 0x0004;
constexpr DWORD DTS_SHORTDATECENTURYFORMAT = 0x000C;
constexpr DWORD DTS_TIMEFORMAT = 0x0009;
constexpr DWORD DTS_APPCANPARSE = 0x0010;
constexpr DWORD DTS_RIGHTALIGN = 0x0020;

// ---- Messages -----------------------------------------------------------------------------------
constexpr UINT DTM_FIRST = 0x1000;
// wParam 0, lParam SYSTEMTIME*: GDT_VALID with the time, GDT_NONE with DTS_SHOWNONE and no time.
constexpr UINT DTM_GETSYSTEMTIME = DTM_FIRST + 1;
// wParam GDT_VALID and lParam SYSTEMTIME* (day of week and milliseconds are not read), or
// GDT_NONE (DTS_SHOWNONE only). TRUE when taken; a time that names no valid day is refused.
constexpr UINT DTM_SETSYSTEMTIME = DTM_FIRST + 2;
// lParam the format ("yyyy-MM-dd", "HH:mm:ss", quoted literals); null restores the style's own.
constexpr UINT DTM_SETFORMATA = DTM_FIRST + 5;
constexpr UINT DTM_SETFORMAT = DTM_SETFORMATA;
// The calendar window while it is dropped down, else null.
constexpr UINT DTM_GETMONTHCAL = DTM_FIRST + 8;

constexpr WPARAM GDT_ERROR = static_cast<WPARAM>(-1);
constexpr WPARAM GDT_VALID = 0;
constexpr WPARAM GDT_NONE = 1;

// The calendar's own: the chosen day (lParam SYSTEMTIME*).
constexpr UINT MCM_FIRST = 0x1000;
constexpr UINT MCM_GETCURSEL = MCM_FIRST + 1;
constexpr UINT MCM_SETCURSEL = MCM_FIRST + 2;

// ---- Notifications (WM_NOTIFY to the parent) ----------------------------------------------------
constexpr UINT DTN_FIRST2 = 0U - 753U;
constexpr UINT DTN_CLOSEUP = DTN_FIRST2;             // the calendar closed
constexpr UINT DTN_DROPDOWN = DTN_FIRST2 - 1;        // the calendar opened
constexpr UINT DTN_DATETIMECHANGE = DTN_FIRST2 - 6;  // NMDATETIMECHANGE

struct NMDATETIMECHANGE {
    NMHDR nmhdr;
    DWORD dwFlags;  // GDT_VALID or GDT_NONE
    SYSTEMTIME st;
};
using LPNMDATETIMECHANGE = NMDATETIMECHANGE*;
