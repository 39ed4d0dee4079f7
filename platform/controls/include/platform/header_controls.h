// The header ("SysHeader32"), tooltip ("tooltips_class32") and tab ("SysTabControl32") controls:
// their messages, styles, records and notification codes, with the documented values. The
// classes are registered as global classes when TarvexPlatformControls is loaded.
//
// NMHDR and the header and tab notification codes (HDN_*, TCN_*, NM_*) have one definition, in
// the window system's notify_codes.h.
#pragma once

#include "platform/notify_codes.h"
#include "platform/win_types.h"
#include "platform/window.h"

// ---- Header --------------------------------------------------------------------------------
#define WC_HEADER "SysHeader32"
// The suffixed and the plain name give the same narrow string, so code written for either spelling
// creates the same class.
#define WC_HEADERA "SysHeader32"

// Zero, so it can't be tested with a bit-and; a header without other style bits already has it.
constexpr DWORD HDS_HORZ = 0x0000;
constexpr DWORD HDS_BUTTONS = 0x0002;
constexpr DWORD HDS_HOTTRACK = 0x0004;
constexpr DWORD HDS_HIDDEN = 0x0008;
constexpr DWORD HDS_DRAGDROP = 0x0040;
constexpr DWORD HDS_FULLDRAG = 0x0080;
constexpr DWORD HDS_FLAT = 0x0200;  // items drawn without raised button edges

// These bits go in HDITEMA::mask and say which fields of the record count in a call. A field whose
// bit is missing may hold garbage and must not be read.
constexpr UINT HDI_WIDTH = 0x0001;
// Shares the bit of HDI_WIDTH because both speak of the one field cxy; a mask can't tell them
// apart.
constexpr UINT HDI_HEIGHT = HDI_WIDTH;
constexpr UINT HDI_TEXT = 0x0002;
constexpr UINT HDI_FORMAT = 0x0004;
constexpr UINT HDI_LPARAM = 0x0008;
constexpr UINT HDI_BITMAP = 0x0010;
constexpr UINT HDI_IMAGE = 0x0020;
constexpr UINT HDI_DI_SETITEM = 0x0040;
constexpr UINT HDI_ORDER = 0x0080;

// The alignments are values of a two-bit field, not separate flags. Cut them out with
// HDF_JUSTIFYMASK and compare: 0x4002 & 0x0003 is 2, centred text. HDF_LEFT is 0 and can't be
// found by a bit test.
constexpr int HDF_LEFT = 0x0000;
constexpr int HDF_RIGHT = 0x0001;
constexpr int HDF_CENTER = 0x0002;
constexpr int HDF_JUSTIFYMASK = 0x0003;
constexpr int HDF_RTLREADING = 0x0004;
constexpr int HDF_SORTDOWN = 0x0200;         // a downward sort mark right of the text
constexpr int HDF_SORTUP = 0x0400;           // an upward sort mark right of the text
constexpr int HDF_IMAGE = 0x0800;            // the item's image-list image (HDI_IMAGE)
constexpr int HDF_BITMAP_ON_RIGHT = 0x1000;  // the image right of the text
constexpr int HDF_BITMAP = 0x2000;
constexpr int HDF_STRING = 0x4000;
constexpr int HDF_OWNERDRAW = 0x8000;  // the parent draws the item (WM_DRAWITEM, ODT_HEADER)

// Programs send these numbers as they are, so they must stay fixed. The gaps (10 to 14, and 16)
// are part of the numbering: HDM_ORDERTOINDEX is 0x120F, not the next value after
// HDM_GETIMAGELIST.
constexpr UINT HDM_FIRST = 0x1200;
constexpr UINT HDM_GETITEMCOUNT = HDM_FIRST + 0;
constexpr UINT HDM_INSERTITEMA = HDM_FIRST + 1;
constexpr UINT HDM_DELETEITEM = HDM_FIRST + 2;
constexpr UINT HDM_GETITEMA = HDM_FIRST + 3;
constexpr UINT HDM_SETITEMA = HDM_FIRST + 4;
constexpr UINT HDM_LAYOUT = HDM_FIRST + 5;
constexpr UINT HDM_HITTEST = HDM_FIRST + 6;
constexpr UINT HDM_GETITEMRECT = HDM_FIRST + 7;
constexpr UINT HDM_SETIMAGELIST =
    HDM_FIRST + 8;  // wParam HDSIL_NORMAL, lParam the list; the old one back
constexpr UINT HDM_GETIMAGELIST = HDM_FIRST + 9;
constexpr UINT HDM_ORDERTOINDEX = HDM_FIRST + 15;
constexpr UINT HDM_GETORDERARRAY = HDM_FIRST + 17;
constexpr UINT HDM_SETORDERARRAY = HDM_FIRST + 18;
// The plain names stand for the narrow messages, just as HDITEM stands for HDITEMA. Message and
// record have to be switched together, or the receiver reads text of the wrong character width.
constexpr UINT HDM_INSERTITEM = HDM_INSERTITEMA;
constexpr UINT HDM_GETITEM = HDM_GETITEMA;
constexpr UINT HDM_SETITEM = HDM_SETITEMA;

constexpr WPARAM HDSIL_NORMAL = 0;
constexpr WPARAM HDSIL_STATE = 1;

// HDS_DRAGDROP item drags: HDN_BEGINDRAG (answer TRUE to refuse the drag) when the pointer has
// moved far enough with the button down, HDN_ENDDRAG on release with pitem->iOrder the position
// the item would take (answer TRUE to keep the old order).
constexpr UINT HDN_BEGINDRAG = static_cast<UINT>(-310);
// A negative code kept in an unsigned type: -311 becomes 0xFFFFFEC9. The cast lets it compare
// equal to the unsigned code in NMHDR without a sign mismatch.
constexpr UINT HDN_ENDDRAG = static_cast<UINT>(-311);

// Each result has a bit of its own, so a point that is both above and to the left can be given as
// 0x0100 | 0x0800 = 0x0900. Test with a bit-and rather than equality.
constexpr UINT HHT_NOWHERE = 0x0001;
constexpr UINT HHT_ONHEADER = 0x0002;
constexpr UINT HHT_ONDIVIDER = 0x0004;
constexpr UINT HHT_ONDIVOPEN = 0x0008;
constexpr UINT HHT_ABOVE = 0x0100;
constexpr UINT HHT_BELOW = 0x0200;
constexpr UINT HHT_TORIGHT = 0x0400;
constexpr UINT HHT_TOLEFT = 0x0800;

// One record serves both directions. On insert and set, pszText is text to read; on get, it is the
// caller's buffer and cchTextMax its size in characters, terminator included. The order and types
// of the fields are the binary contract with callers.
struct HDITEMA {
    UINT mask;
    int cxy;
    LPSTR pszText;
    HBITMAP hbm;
    int cchTextMax;
    int fmt;
    LPARAM lParam;
    int iImage;
    // The position on screen, which is separate from the item's index. If item 0 of three is moved
    // to the end, its index stays 0 and its iOrder becomes 2; HDM_ORDERTOINDEX leads back from
    // position to index.
    int iOrder;
};
using HDITEM = HDITEMA;
using LPHDITEM = HDITEM*;

// For HDM_LAYOUT. Both pointers refer to the caller's storage: prc is the area to share out, pwpos
// receives the place for the header. The message only computes, so the caller still has to move
// the window.
struct HDLAYOUT {
    RECT* prc;
    WINDOWPOS* pwpos;
};
using LPHDLAYOUT = HDLAYOUT*;

// The caller fills pt in client coordinates; flags and iItem are the answer.
struct HDHITTESTINFO {
    POINT pt;
    UINT flags;
    int iItem;
};
using LPHDHITTESTINFO = HDHITTESTINFO*;

// hdr must stay first: WM_NOTIFY hands over an NMHDR pointer, which the parent casts to this type
// after looking at the code. pitem can be null for notifications that carry no item data, so check
// it before use.
struct NMHEADERA {
    NMHDR hdr;
    int iItem;
    int iButton;
    HDITEMA* pitem;
};
using NMHEADER = NMHEADERA;
using LPNMHEADER = NMHEADER*;

// ---- Tooltip -------------------------------------------------------------------------------
#define TOOLTIPS_CLASS "tooltips_class32"
#define TOOLTIPS_CLASSA "tooltips_class32"

constexpr DWORD TTS_ALWAYSTIP = 0x01;
constexpr DWORD TTS_NOPREFIX = 0x02;

// Changes the meaning of TOOLINFOA::uId from a number chosen by the program to a window handle;
// the tool is then that whole window and rect doesn't count.
constexpr UINT TTF_IDISHWND = 0x0001;
constexpr UINT TTF_CENTERTIP = 0x0002;
constexpr UINT TTF_RTLREADING = 0x0004;
// The tooltip watches the tool window's mouse messages itself. Without it the program has to pass
// them on with TTM_RELAYEVENT, or the tip doesn't appear on hover.
constexpr UINT TTF_SUBCLASS = 0x0010;
constexpr UINT TTF_TRACK = 0x0020;
constexpr UINT TTF_ABSOLUTE = 0x0080;
constexpr UINT TTF_TRANSPARENT = 0x0100;
constexpr UINT TTF_DI_SETITEM = 0x8000;

// These are plain numbers that choose one delay, not bits: TTDT_RESHOW | TTDT_AUTOPOP would be 3,
// which is TTDT_INITIAL.
constexpr WPARAM TTDT_AUTOMATIC = 0;
constexpr WPARAM TTDT_RESHOW = 1;
constexpr WPARAM TTDT_AUTOPOP = 2;
constexpr WPARAM TTDT_INITIAL = 3;

// Numbers from WM_USER up have a meaning per window class, so send these to tooltip windows only;
// another class may use the same number for something else.
constexpr UINT TTM_ACTIVATE = WM_USER + 1;
constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
constexpr UINT TTM_ADDTOOLA = WM_USER + 4;
constexpr UINT TTM_DELTOOLA = WM_USER + 5;
constexpr UINT TTM_NEWTOOLRECTA = WM_USER + 6;
constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
constexpr UINT TTM_GETTOOLINFOA = WM_USER + 8;
constexpr UINT TTM_SETTOOLINFOA = WM_USER + 9;
constexpr UINT TTM_HITTESTA = WM_USER + 10;
constexpr UINT TTM_GETTEXTA = WM_USER + 11;
constexpr UINT TTM_UPDATETIPTEXTA = WM_USER + 12;
constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
constexpr UINT TTM_ENUMTOOLSA = WM_USER + 14;
constexpr UINT TTM_GETCURRENTTOOLA = WM_USER + 15;
constexpr UINT TTM_WINDOWFROMPOINT = WM_USER + 16;
constexpr UINT TTM_TRACKACTIVATE = WM_USER + 17;  // wParam TRUE/FALSE, lParam the TTF_TRACK tool
constexpr UINT TTM_TRACKPOSITION = WM_USER + 18;  // lParam MAKELPARAM(x, y), screen coordinates
constexpr UINT TTM_SETTIPBKCOLOR = WM_USER + 19;
constexpr UINT TTM_SETTIPTEXTCOLOR = WM_USER + 20;
constexpr UINT TTM_GETDELAYTIME = WM_USER + 21;
constexpr UINT TTM_GETTIPBKCOLOR = WM_USER + 22;
constexpr UINT TTM_GETTIPTEXTCOLOR = WM_USER + 23;
constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24;
constexpr UINT TTM_GETMAXTIPWIDTH = WM_USER + 25;
constexpr UINT TTM_SETMARGIN = WM_USER + 26;  // lParam RECT*: space between the frame and the text
constexpr UINT TTM_GETMARGIN = WM_USER + 27;
constexpr UINT TTM_POP = WM_USER + 28;
constexpr UINT TTM_UPDATE = WM_USER + 29;
constexpr UINT TTM_GETBUBBLESIZE = WM_USER + 30;  // lParam TOOLINFO*: MAKELONG(width, height)
constexpr UINT TTM_POPUP = WM_USER + 34;
constexpr UINT TTM_ADDTOOL = TTM_ADDTOOLA;
constexpr UINT TTM_DELTOOL = TTM_DELTOOLA;
constexpr UINT TTM_NEWTOOLRECT = TTM_NEWTOOLRECTA;
constexpr UINT TTM_GETTOOLINFO = TTM_GETTOOLINFOA;
constexpr UINT TTM_SETTOOLINFO = TTM_SETTOOLINFOA;
constexpr UINT TTM_GETTEXT = TTM_GETTEXTA;
constexpr UINT TTM_UPDATETIPTEXT = TTM_UPDATETIPTEXTA;
constexpr UINT TTM_HITTEST = TTM_HITTESTA;
constexpr UINT TTM_ENUMTOOLS = TTM_ENUMTOOLSA;
constexpr UINT TTM_GETCURRENTTOOL = TTM_GETCURRENTTOOLA;

// Codes count downward from here: TTN_SHOW is -521 and TTN_GETDISPINFOW is -530, both as unsigned
// values.
constexpr UINT TTN_FIRST = static_cast<UINT>(-520);
constexpr UINT TTN_GETDISPINFOA = TTN_FIRST - 0;
constexpr UINT TTN_SHOW = TTN_FIRST - 1;
constexpr UINT TTN_POP = TTN_FIRST - 2;
constexpr UINT TTN_GETDISPINFOW = TTN_FIRST - 10;
constexpr UINT TTN_NEEDTEXTA = TTN_GETDISPINFOA;
constexpr UINT TTN_NEEDTEXTW = TTN_GETDISPINFOW;
constexpr UINT TTN_NEEDTEXT = TTN_NEEDTEXTA;
constexpr UINT TTN_GETDISPINFO = TTN_GETDISPINFOA;

// A marker with all bits set, not an address: compare with it before reading the text. In
// TOOLINFOA::lpszText it makes the tooltip ask the parent through TTN_GETDISPINFO. It is a macro
// because reinterpret_cast is not allowed in a constexpr constant.
#define LPSTR_TEXTCALLBACKA (reinterpret_cast<LPSTR>(static_cast<LONG_PTR>(-1)))
#define LPSTR_TEXTCALLBACK LPSTR_TEXTCALLBACKA

// hwnd and uId together identify a tool, so later messages must repeat the pair used when it was
// added. The sender sets cbSize to tell which length of the record it was built with; a new field
// would change that size.
struct TOOLINFOA {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    LPSTR lpszText;
    LPARAM lParam;
    void* lpReserved;
};
using TOOLINFO = TOOLINFOA;
using TTTOOLINFOA = TOOLINFOA;
using TTTOOLINFO = TOOLINFOA;
using LPTOOLINFO = TOOLINFO*;

// TTM_HITTEST: the window and its client point in, the tool found out.
struct TTHITTESTINFOA {
    HWND hwnd;
    POINT pt;
    TOOLINFOA ti;
};
using TTHITTESTINFO = TTHITTESTINFOA;
using LPTTHITTESTINFO = TTHITTESTINFO*;

// The handler either copies the text into szText, at most 79 characters and the terminator, or
// points lpszText at its own text, which must then outlive the handler's return.
struct NMTTDISPINFOA {
    NMHDR hdr;
    LPSTR lpszText;
    char szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
// The wide szText takes more bytes, so hinst and the fields after it lie at other offsets than in
// NMTTDISPINFOA. Choose the cast by the notification code.
struct NMTTDISPINFOW {
    NMHDR hdr;
    LPWSTR lpszText;
    WCHAR szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
using NMTTDISPINFO = NMTTDISPINFOA;
using LPNMTTDISPINFO = NMTTDISPINFO*;
using TOOLTIPTEXTA = NMTTDISPINFOA;
using TOOLTIPTEXTW = NMTTDISPINFOW;

// ---- Tab -----------------------------------------------------------------------------------
#define WC_TABCONTROL "SysTabControl32"
#define WC_TABCONTROLA "SysTabControl32"

constexpr DWORD TCS_SCROLLOPPOSITE = 0x0001;
constexpr DWORD TCS_BOTTOM = 0x0002;
// The same bit as TCS_BOTTOM; TCS_VERTICAL decides which of the two is meant.
constexpr DWORD TCS_RIGHT = 0x0002;
constexpr DWORD TCS_MULTISELECT = 0x0004;
constexpr DWORD TCS_FLATBUTTONS = 0x0008;
constexpr DWORD TCS_FORCEICONLEFT = 0x0010;
constexpr DWORD TCS_FORCELABELLEFT = 0x0020;
constexpr DWORD TCS_HOTTRACK = 0x0040;
constexpr DWORD TCS_VERTICAL = 0x0080;
// TCS_TABS, TCS_SINGLELINE and TCS_RIGHTJUSTIFY are all 0: they hold when the opposite bit, such
// as TCS_BUTTONS, is absent.
constexpr DWORD TCS_TABS = 0x0000;
constexpr DWORD TCS_BUTTONS = 0x0100;
constexpr DWORD TCS_SINGLELINE = 0x0000;
constexpr DWORD TCS_MULTILINE = 0x0200;
constexpr DWORD TCS_RIGHTJUSTIFY = 0x0000;
constexpr DWORD TCS_FIXEDWIDTH = 0x0400;
constexpr DWORD TCS_RAGGEDRIGHT = 0x0800;
constexpr DWORD TCS_FOCUSONBUTTONDOWN = 0x1000;
constexpr DWORD TCS_OWNERDRAWFIXED = 0x2000;
constexpr DWORD TCS_TOOLTIPS = 0x4000;
constexpr DWORD TCS_FOCUSNEVER = 0x8000;

constexpr UINT TCM_FIRST = 0x1300;
constexpr UINT TCM_GETIMAGELIST = TCM_FIRST + 2;
constexpr UINT TCM_SETIMAGELIST = TCM_FIRST + 3;  // lParam the list; the old one back
constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4;
constexpr UINT TCM_GETITEMA = TCM_FIRST + 5;
constexpr UINT TCM_SETITEMA = TCM_FIRST + 6;
constexpr UINT TCM_INSERTITEMA = TCM_FIRST + 7;
constexpr UINT TCM_DELETEITEM = TCM_FIRST + 8;
constexpr UINT TCM_DELETEALLITEMS = TCM_FIRST + 9;
constexpr UINT TCM_GETITEMRECT = TCM_FIRST + 10;
constexpr UINT TCM_GETCURSEL = TCM_FIRST + 11;
constexpr UINT TCM_SETCURSEL = TCM_FIRST + 12;
constexpr UINT TCM_HITTEST = TCM_FIRST + 13;
constexpr UINT TCM_ADJUSTRECT = TCM_FIRST + 40;
constexpr UINT TCM_SETITEMSIZE = TCM_FIRST + 41;
constexpr UINT TCM_SETPADDING = TCM_FIRST + 43;
constexpr UINT TCM_GETROWCOUNT = TCM_FIRST + 44;
// The focused item can differ from the selected one (TCM_GETCURSEL) in a control with TCS_BUTTONS,
// so the two are not interchangeable.
constexpr UINT TCM_GETCURFOCUS = TCM_FIRST + 47;
constexpr UINT TCM_SETCURFOCUS = TCM_FIRST + 48;
// The narrowest item of a tab strip without TCS_FIXEDWIDTH (lParam pixels, -1 the default);
// the previous minimum back.
constexpr UINT TCM_SETMINTABWIDTH = TCM_FIRST + 49;
constexpr UINT TCM_GETITEM = TCM_GETITEMA;
constexpr UINT TCM_SETITEM = TCM_SETITEMA;
constexpr UINT TCM_INSERTITEM = TCM_INSERTITEMA;

constexpr UINT TCIF_TEXT = 0x0001;
constexpr UINT TCIF_IMAGE = 0x0002;
constexpr UINT TCIF_RTLREADING = 0x0004;
constexpr UINT TCIF_PARAM = 0x0008;
constexpr UINT TCIF_STATE = 0x0010;

constexpr DWORD TCIS_BUTTONPRESSED = 0x0001;
constexpr DWORD TCIS_HIGHLIGHTED = 0x0002;

constexpr UINT TCHT_NOWHERE = 0x0001;
constexpr UINT TCHT_ONITEMICON = 0x0002;
constexpr UINT TCHT_ONITEMLABEL = 0x0004;
// Two bits, 0x0006. A hit on the label alone gives 0x0004, so test for a nonzero bit-and, not for
// equality.
constexpr UINT TCHT_ONITEM = TCHT_ONITEMICON | TCHT_ONITEMLABEL;

// With TCIF_STATE, dwStateMask limits which bits of dwState count. A mask of 0x0002 with dwState 0
// clears the highlight and leaves TCIS_BUTTONPRESSED alone.
struct TCITEMA {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};
using TCITEM = TCITEMA;
using LPTCITEM = TCITEM*;

struct NMTCKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};

// Unlike HDHITTESTINFO it has no item field; the index comes back as the result of TCM_HITTEST, -1
// when no tab is hit.
struct TCHITTESTINFO {
    POINT pt;
    UINT flags;
};
using LPTCHITTESTINFO = TCHITTESTINFO*;
