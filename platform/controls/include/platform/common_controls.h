// Button, Static, ScrollBar, progress bar, trackbar and up-down controls: class names, styles,
// messages, notification codes and records, with their documented values.
#pragma once

#include "platform/window.h"

// NMHDR and the WM_COMMAND / WM_NOTIFY codes (BN_*, STN_CLICKED, STN_DBLCLK, UDN_DELTAPOS) have
// one definition, in the window system's notify_codes.h.
#include "platform/notify_codes.h"

// Continues the STN_ numbering after the click codes 0 and 1 from notify_codes.h.
constexpr UINT STN_ENABLE = 2;
// Sent by BS_NOTIFY buttons when their pushed look comes and goes (BN_HILITE, BN_UNHILITE).
constexpr UINT BN_PUSHED = BN_HILITE;
constexpr UINT BN_UNPUSHED = BN_UNHILITE;
constexpr UINT STN_DISABLE = 3;

// ---- Class names ----------------------------------------------------------------------------
#define WC_BUTTON "Button"
#define WC_STATIC "Static"
#define WC_SCROLLBAR "ScrollBar"
// Windows are created by these strings, so the spelling is part of the interface.
#define PROGRESS_CLASS "msctls_progress32"
#define TRACKBAR_CLASS "msctls_trackbar32"
#define UPDOWN_CLASS "msctls_updown32"

// ---- Owner draw -------------------------------------------------------------------------------
#include "platform/owner_draw.h"

// ---- Button -------------------------------------------------------------------------------------
constexpr DWORD BS_PUSHBUTTON = 0x00000000;
// The values from here to BS_OWNERDRAW are an enumeration in the low four bits, not flags.
// BS_AUTOCHECKBOX (3) contains the bit of BS_DEFPUSHBUTTON (1) without being one.
constexpr DWORD BS_DEFPUSHBUTTON = 0x00000001;
constexpr DWORD BS_CHECKBOX = 0x00000002;
constexpr DWORD BS_AUTOCHECKBOX = 0x00000003;
constexpr DWORD BS_RADIOBUTTON = 0x00000004;
constexpr DWORD BS_3STATE = 0x00000005;
constexpr DWORD BS_AUTO3STATE = 0x00000006;
constexpr DWORD BS_GROUPBOX = 0x00000007;
constexpr DWORD BS_USERBUTTON = 0x00000008;
constexpr DWORD BS_AUTORADIOBUTTON = 0x00000009;
constexpr DWORD BS_PUSHBOX = 0x0000000A;
constexpr DWORD BS_OWNERDRAW = 0x0000000B;
// Mask first, then compare for equality: BS_AUTOCHECKBOX | BS_PUSHLIKE is 0x1003, and 0x1003 &
// 0x0F gives 3.
constexpr DWORD BS_TYPEMASK = 0x0000000F;
constexpr DWORD BS_LEFTTEXT = 0x00000020;
constexpr DWORD BS_RIGHTBUTTON = BS_LEFTTEXT;
// Zero, so it cannot be tested with a bitwise AND. A text button is one with neither BS_ICON nor
// BS_BITMAP set.
constexpr DWORD BS_TEXT = 0x00000000;
constexpr DWORD BS_ICON = 0x00000040;
constexpr DWORD BS_BITMAP = 0x00000080;
constexpr DWORD BS_LEFT = 0x00000100;
constexpr DWORD BS_RIGHT = 0x00000200;
// Equals BS_LEFT | BS_RIGHT, so testing for BS_LEFT alone also matches centred text. Compare the
// two bits together; BS_VCENTER relates to BS_TOP and BS_BOTTOM in the same way.
constexpr DWORD BS_CENTER = 0x00000300;
constexpr DWORD BS_TOP = 0x00000400;
constexpr DWORD BS_BOTTOM = 0x00000800;
constexpr DWORD BS_VCENTER = 0x00000C00;
constexpr DWORD BS_PUSHLIKE = 0x00001000;
constexpr DWORD BS_MULTILINE = 0x00002000;
constexpr DWORD BS_NOTIFY = 0x00004000;
constexpr DWORD BS_FLAT = 0x00008000;

// DLGC_*, BM_* and BST_* (shared with the dialog manager).
#include "platform/dialog_codes.h"

// ---- Static -------------------------------------------------------------------------------------
constexpr DWORD SS_LEFT = 0x00000000;
// Static types are enumerated like the button types, but in five bits.
constexpr DWORD SS_CENTER = 0x00000001;
constexpr DWORD SS_RIGHT = 0x00000002;
constexpr DWORD SS_ICON = 0x00000003;
constexpr DWORD SS_BLACKRECT = 0x00000004;
constexpr DWORD SS_GRAYRECT = 0x00000005;
constexpr DWORD SS_WHITERECT = 0x00000006;
constexpr DWORD SS_BLACKFRAME = 0x00000007;
constexpr DWORD SS_GRAYFRAME = 0x00000008;
constexpr DWORD SS_WHITEFRAME = 0x00000009;
constexpr DWORD SS_USERITEM = 0x0000000A;
constexpr DWORD SS_SIMPLE = 0x0000000B;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x0000000C;
constexpr DWORD SS_OWNERDRAW = 0x0000000D;
constexpr DWORD SS_BITMAP = 0x0000000E;
constexpr DWORD SS_ENHMETAFILE = 0x0000000F;
constexpr DWORD SS_ETCHEDHORZ = 0x00000010;
constexpr DWORD SS_ETCHEDVERT = 0x00000011;
constexpr DWORD SS_ETCHEDFRAME = 0x00000012;
// The fifth bit matters: SS_ETCHEDHORZ (0x10) masked with the button mask 0x0F would give 0 and
// pass for SS_LEFT.
constexpr DWORD SS_TYPEMASK = 0x0000001F;
constexpr DWORD SS_REALSIZECONTROL = 0x00000040;
constexpr DWORD SS_NOPREFIX = 0x00000080;
constexpr DWORD SS_NOTIFY = 0x00000100;
constexpr DWORD SS_CENTERIMAGE = 0x00000200;
constexpr DWORD SS_RIGHTJUST = 0x00000400;
constexpr DWORD SS_REALSIZEIMAGE = 0x00000800;
constexpr DWORD SS_SUNKEN = 0x00001000;
constexpr DWORD SS_EDITCONTROL = 0x00002000;
constexpr DWORD SS_ENDELLIPSIS = 0x00004000;
constexpr DWORD SS_PATHELLIPSIS = 0x00008000;
constexpr DWORD SS_WORDELLIPSIS = 0x0000C000;
// The ellipsis styles form a two-bit field in which SS_WORDELLIPSIS is both bits set. Compare the
// masked value, since a test for SS_ENDELLIPSIS alone also matches the word form.
constexpr DWORD SS_ELLIPSISMASK = 0x0000C000;

// The STM_ and SBM_ numbers lie below WM_USER, in the system message range, so they do not overlap
// with the class-private numbers used further down.
constexpr UINT STM_SETICON = 0x0170;
constexpr UINT STM_GETICON = 0x0171;
constexpr UINT STM_SETIMAGE = 0x0172;
constexpr UINT STM_GETIMAGE = 0x0173;

// These go in wParam of STM_SETIMAGE and STM_GETIMAGE to say which kind of handle is meant.
constexpr WPARAM IMAGE_BITMAP = 0;
constexpr WPARAM IMAGE_ICON = 1;
constexpr WPARAM IMAGE_CURSOR = 2;
constexpr WPARAM IMAGE_ENHMETAFILE = 3;

// ---- ScrollBar control
// ------------------------------------------------------------------------------
constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;
// Shares its bit with SBS_LEFTALIGN, as SBS_BOTTOMALIGN does with SBS_RIGHTALIGN. SBS_VERT decides
// which meaning applies, so read the orientation first.
constexpr DWORD SBS_TOPALIGN = 0x0002;
constexpr DWORD SBS_LEFTALIGN = 0x0002;
constexpr DWORD SBS_BOTTOMALIGN = 0x0004;
constexpr DWORD SBS_RIGHTALIGN = 0x0004;
constexpr DWORD SBS_SIZEBOX = 0x0008;
constexpr DWORD SBS_SIZEGRIP = 0x0010;

constexpr UINT SBM_SETPOS = 0x00E0;
constexpr UINT SBM_GETPOS = 0x00E1;
constexpr UINT SBM_SETRANGE = 0x00E2;
constexpr UINT SBM_GETRANGE = 0x00E3;
constexpr UINT SBM_ENABLE_ARROWS = 0x00E4;
// The numbering has gaps, here at 0x00E5. The values are fixed by the Windows interface and must
// not be closed up.
constexpr UINT SBM_SETRANGEREDRAW = 0x00E6;
constexpr UINT SBM_SETSCROLLINFO = 0x00E9;
constexpr UINT SBM_GETSCROLLINFO = 0x00EA;

// ---- Progress bar
// ----------------------------------------------------------------------------------
constexpr DWORD PBS_SMOOTH = 0x01;
constexpr DWORD PBS_VERTICAL = 0x04;
constexpr DWORD PBS_MARQUEE = 0x08;  // a block travels along the bar while the marquee runs

// Numbers based on WM_USER have meaning only within one window class: WM_USER + 1 is PBM_SETRANGE
// to a progress bar but TBM_GETRANGEMIN to a trackbar. Sent to the wrong class, a message is
// misread, not rejected.
constexpr UINT PBM_SETRANGE = WM_USER + 1;
constexpr UINT PBM_SETPOS = WM_USER + 2;
constexpr UINT PBM_DELTAPOS = WM_USER + 3;
constexpr UINT PBM_SETSTEP = WM_USER + 4;
constexpr UINT PBM_STEPIT = WM_USER + 5;
// PBM_SETRANGE packs both limits into lParam as 16-bit halves. This form passes them as full
// integers in wParam and lParam, for ranges beyond 65535.
constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
constexpr UINT PBM_GETRANGE = WM_USER + 7;
constexpr UINT PBM_GETPOS = WM_USER + 8;
constexpr UINT PBM_SETBARCOLOR = WM_USER + 9;
constexpr UINT PBM_SETBKCOLOR = 0x2000 + 1;  // CCM_SETBKCOLOR
constexpr UINT PBM_SETMARQUEE =
    WM_USER + 10;  // wParam on/off, lParam milliseconds per step (0: 30)
constexpr UINT PBM_GETSTEP = WM_USER + 13;
constexpr UINT PBM_GETBKCOLOR = WM_USER + 14;
constexpr UINT PBM_GETBARCOLOR = WM_USER + 15;
constexpr UINT PBM_SETSTATE = WM_USER + 16;  // wParam a PBST_* state; the previous state, 0 refused
constexpr UINT PBM_GETSTATE = WM_USER + 17;
constexpr WPARAM PBST_NORMAL = 0x0001;
constexpr WPARAM PBST_ERROR = 0x0002;   // the bar drawn red
constexpr WPARAM PBST_PAUSED = 0x0003;  // the bar drawn yellow
// RGB leaves the top byte zero, so these markers cannot equal a real colour. CLR_NONE is
// 0xFFFFFFFF, while white is 0x00FFFFFF.
constexpr COLORREF CLR_DEFAULT = 0xFF000000;
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr COLORREF CLR_HILIGHT = CLR_DEFAULT;

// Receives the limits from PBM_GETRANGE as full integers, so ranges set through either message
// fit.
struct PBRANGE {
    int iLow;
    int iHigh;
};

// ---- Trackbar
// ---------------------------------------------------------------------------------------
constexpr DWORD TBS_AUTOTICKS = 0x0001;
constexpr DWORD TBS_VERT = 0x0002;
// The zero-valued styles name defaults and are recognised by the absence of the opposite bit, here
// TBS_VERT.
constexpr DWORD TBS_HORZ = 0x0000;
// The same bit as TBS_LEFT: tick marks above a horizontal bar or to the left of a vertical one.
constexpr DWORD TBS_TOP = 0x0004;
constexpr DWORD TBS_BOTTOM = 0x0000;
constexpr DWORD TBS_LEFT = 0x0004;
constexpr DWORD TBS_RIGHT = 0x0000;
constexpr DWORD TBS_BOTH = 0x0008;
constexpr DWORD TBS_NOTICKS = 0x0010;
constexpr DWORD TBS_ENABLESELRANGE = 0x0020;
constexpr DWORD TBS_FIXEDLENGTH = 0x0040;
constexpr DWORD TBS_NOTHUMB = 0x0080;
constexpr DWORD TBS_REVERSED =
    0x0200;  // a label for readers of the style: no effect on the control
constexpr DWORD TBS_DOWNISLEFT = 0x0400;

constexpr UINT TBM_GETPOS = WM_USER;
constexpr UINT TBM_GETRANGEMIN = WM_USER + 1;
constexpr UINT TBM_GETRANGEMAX = WM_USER + 2;
constexpr UINT TBM_GETTIC = WM_USER + 3;
constexpr UINT TBM_SETTIC = WM_USER + 4;
constexpr UINT TBM_SETPOS = WM_USER + 5;
// The minimum travels in the low word of lParam and the maximum in the high word. Limits outside
// 16 bits need TBM_SETRANGEMIN and TBM_SETRANGEMAX.
constexpr UINT TBM_SETRANGE = WM_USER + 6;
constexpr UINT TBM_SETRANGEMIN = WM_USER + 7;
constexpr UINT TBM_SETRANGEMAX = WM_USER + 8;
constexpr UINT TBM_CLEARTICS = WM_USER + 9;
constexpr UINT TBM_SETSEL = WM_USER + 10;
constexpr UINT TBM_SETSELSTART = WM_USER + 11;
constexpr UINT TBM_SETSELEND = WM_USER + 12;
constexpr UINT TBM_GETPTICS = WM_USER + 14;
constexpr UINT TBM_GETTICPOS = WM_USER + 15;
constexpr UINT TBM_GETNUMTICS = WM_USER + 16;
constexpr UINT TBM_GETSELSTART = WM_USER + 17;
constexpr UINT TBM_GETSELEND = WM_USER + 18;
constexpr UINT TBM_CLEARSEL = WM_USER + 19;
// Spaces the ticks that TBS_AUTOTICKS generates, so it matters together with that style.
constexpr UINT TBM_SETTICFREQ = WM_USER + 20;
constexpr UINT TBM_SETPAGESIZE = WM_USER + 21;
constexpr UINT TBM_GETPAGESIZE = WM_USER + 22;
constexpr UINT TBM_SETLINESIZE = WM_USER + 23;
constexpr UINT TBM_GETLINESIZE = WM_USER + 24;
constexpr UINT TBM_GETTHUMBRECT = WM_USER + 25;
constexpr UINT TBM_GETCHANNELRECT = WM_USER + 26;
constexpr UINT TBM_SETTHUMBLENGTH = WM_USER + 27;
constexpr UINT TBM_GETTHUMBLENGTH = WM_USER + 28;
constexpr UINT TBM_SETBUDDY = WM_USER + 32;  // wParam TRUE: left (top) end, FALSE: right (bottom)
constexpr UINT TBM_GETBUDDY = WM_USER + 33;

// These codes arrive in the low word of wParam with WM_HSCROLL or WM_VSCROLL and have the same
// numbers as the SB_ scroll codes, so one handler can serve scroll bars and trackbars.
constexpr int TB_LINEUP = 0;
constexpr int TB_LINEDOWN = 1;
constexpr int TB_PAGEUP = 2;
constexpr int TB_PAGEDOWN = 3;
// This code and TB_THUMBTRACK carry the position in the high word of wParam, which has 16 bits.
// Ask with TBM_GETPOS when the range may be larger.
constexpr int TB_THUMBPOSITION = 4;
constexpr int TB_THUMBTRACK = 5;
constexpr int TB_TOP = 6;
constexpr int TB_BOTTOM = 7;
constexpr int TB_ENDTRACK = 8;

// ---- Up-down
// ------------------------------------------------------------------------------------------
constexpr DWORD UDS_WRAP = 0x0001;
// Makes the control write its position into the buddy window as text; UDS_NOTHOUSANDS then drops
// the digit grouping.
constexpr DWORD UDS_SETBUDDYINT = 0x0002;
constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
constexpr DWORD UDS_ALIGNLEFT = 0x0008;
constexpr DWORD UDS_AUTOBUDDY = 0x0010;
constexpr DWORD UDS_ARROWKEYS = 0x0020;
constexpr DWORD UDS_HORZ = 0x0040;
constexpr DWORD UDS_NOTHOUSANDS = 0x0080;
constexpr DWORD UDS_HOTTRACK = 0x0100;

// The packing is the reverse of TBM_SETRANGE: the upper limit is in the low word of lParam and the
// lower limit in the high word. For 0 to 100 that is MAKELPARAM(100, 0).
constexpr UINT UDM_SETRANGE = WM_USER + 101;
constexpr UINT UDM_GETRANGE = WM_USER + 102;
constexpr UINT UDM_SETPOS = WM_USER + 103;
// Returns the position in the low word and uses the high word as an error flag, so take the low
// word before using the value.
constexpr UINT UDM_GETPOS = WM_USER + 104;
constexpr UINT UDM_SETBUDDY = WM_USER + 105;
constexpr UINT UDM_GETBUDDY = WM_USER + 106;
constexpr UINT UDM_SETACCEL = WM_USER + 107;
constexpr UINT UDM_GETACCEL = WM_USER + 108;
constexpr UINT UDM_SETBASE = WM_USER + 109;
constexpr UINT UDM_GETBASE = WM_USER + 110;
// Here the lower limit is wParam and the upper is lParam, both full integers, so the order differs
// from the packed form too.
constexpr UINT UDM_SETRANGE32 = WM_USER + 111;
constexpr UINT UDM_GETRANGE32 = WM_USER + 112;
constexpr UINT UDM_SETPOS32 = WM_USER + 113;
constexpr UINT UDM_GETPOS32 = WM_USER + 114;

// One step of an acceleration table: after the arrow has been held for nSec seconds, the position
// moves by nInc. With {0, 1} and {2, 5} it moves by 1 at first and by 5 after two seconds.
struct UDACCEL {
    UINT nSec;
    UINT nInc;
};

// Sent with UDN_DELTAPOS before the position changes, so the receiver can still refuse by
// returning non-zero. The header must stay first, because WM_NOTIFY hands over an NMHDR pointer
// that is cast to this type.
struct NMUPDOWN {
    NMHDR hdr;
    int iPos;
    // The proposed signed change, not the new position: iPos 10 with iDelta -3 asks for 7.
    int iDelta;
};
using LPNMUPDOWN = NMUPDOWN*;
