// Menus of the window system: menu objects behind HMENU handles, menu bars in the non-client
// area of top-level windows, and the modal tracking of pop-up menus.
//
// Menus are per process and may be used from any thread. A handle stays refused once its menu is
// destroyed (handles are never reused), so calls on a stale handle fail instead of crashing.
// Destroying a menu destroys its sub-menus; destroying a window destroys the menu bar it holds.
//
// Tracking (TrackPopupMenu, a click on a menu bar, Alt or F10) is a modal loop on the calling
// thread. The owner window gets, in order: WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP for
// each pop-up as it opens (handlers may still enable, check or add items), WM_MENUSELECT as the
// highlight moves, WM_MENUSELECT (0xFFFF, null) when the loop ends, WM_UNINITMENUPOPUP for each
// pop-up as it closes, WM_EXITMENULOOP, and then a posted WM_COMMAND for the chosen item.
#pragma once

#include "platform/gdi.h"
#include "platform/messages.h"
#include "platform/owner_draw_records.h"
#include "platform/win_types.h"

// ---- Messages of the menu loop not listed with the others ---------------------------------
constexpr UINT WM_MENUCHAR = 0x0120;
constexpr UINT WM_MENURBUTTONUP = 0x0122;
constexpr UINT WM_UNINITMENUPOPUP = 0x0125;
constexpr UINT MSGF_MENU = 2;         // WM_ENTERIDLE's wParam while a menu is tracked
constexpr UINT MN_GETHMENU = 0x01E1;  // to a pop-up menu window: the HMENU it shows
// Sent to a pop-up menu window after it is made and before it shows: it sizes itself to its
// menu (answer: width in the low word, height in the high word).
constexpr UINT MN_SIZEWINDOW = 0x01E2;
// WM_MENUCHAR answers (high word; the low word is an item position).
constexpr UINT MNC_IGNORE = 0;
constexpr UINT MNC_CLOSE = 1;
constexpr UINT MNC_EXECUTE = 2;
constexpr UINT MNC_SELECT = 3;

// ---- Item flags (AppendMenu, InsertMenu, ModifyMenu, GetMenuState ...) --------------------
constexpr UINT MF_INSERT = 0x00000000;
constexpr UINT MF_CHANGE = 0x00000080;
constexpr UINT MF_APPEND = 0x00000100;
constexpr UINT MF_DELETE = 0x00000200;
constexpr UINT MF_REMOVE = 0x00001000;
constexpr UINT MF_BYCOMMAND = 0x00000000;
constexpr UINT MF_BYPOSITION = 0x00000400;
constexpr UINT MF_SEPARATOR = 0x00000800;
constexpr UINT MF_ENABLED = 0x00000000;
constexpr UINT MF_GRAYED = 0x00000001;
constexpr UINT MF_DISABLED = 0x00000002;
constexpr UINT MF_UNCHECKED = 0x00000000;
constexpr UINT MF_CHECKED = 0x00000008;
constexpr UINT MF_USECHECKBITMAPS = 0x00000200;
constexpr UINT MF_STRING = 0x00000000;
constexpr UINT MF_BITMAP = 0x00000004;
constexpr UINT MF_OWNERDRAW = 0x00000100;
constexpr UINT MF_POPUP = 0x00000010;
constexpr UINT MF_MENUBARBREAK = 0x00000020;
constexpr UINT MF_MENUBREAK = 0x00000040;
constexpr UINT MF_UNHILITE = 0x00000000;
constexpr UINT MF_HILITE = 0x00000080;
constexpr UINT MF_DEFAULT = 0x00001000;
constexpr UINT MF_SYSMENU = 0x00002000;
constexpr UINT MF_HELP = 0x00004000;
constexpr UINT MF_RIGHTJUSTIFY = 0x00004000;
constexpr UINT MF_MOUSESELECT = 0x00008000;

constexpr UINT MFT_STRING = MF_STRING;
constexpr UINT MFT_BITMAP = MF_BITMAP;
constexpr UINT MFT_MENUBARBREAK = MF_MENUBARBREAK;
constexpr UINT MFT_MENUBREAK = MF_MENUBREAK;
constexpr UINT MFT_OWNERDRAW = MF_OWNERDRAW;
constexpr UINT MFT_RADIOCHECK = 0x00000200;
constexpr UINT MFT_SEPARATOR = MF_SEPARATOR;
constexpr UINT MFT_RIGHTORDER = 0x00002000;
constexpr UINT MFT_RIGHTJUSTIFY = MF_RIGHTJUSTIFY;

constexpr UINT MFS_GRAYED = 0x00000003;
constexpr UINT MFS_DISABLED = MFS_GRAYED;
constexpr UINT MFS_CHECKED = MF_CHECKED;
constexpr UINT MFS_HILITE = MF_HILITE;
constexpr UINT MFS_ENABLED = MF_ENABLED;
constexpr UINT MFS_UNCHECKED = MF_UNCHECKED;
constexpr UINT MFS_UNHILITE = MF_UNHILITE;
constexpr UINT MFS_DEFAULT = MF_DEFAULT;

// MENUITEMINFO masks.
constexpr UINT MIIM_STATE = 0x00000001;
constexpr UINT MIIM_ID = 0x00000002;
constexpr UINT MIIM_SUBMENU = 0x00000004;
constexpr UINT MIIM_CHECKMARKS = 0x00000008;
constexpr UINT MIIM_TYPE = 0x00000010;
constexpr UINT MIIM_DATA = 0x00000020;
constexpr UINT MIIM_STRING = 0x00000040;
constexpr UINT MIIM_BITMAP = 0x00000080;
constexpr UINT MIIM_FTYPE = 0x00000100;

// GetMenuDefaultItem flags.
constexpr UINT GMDI_USEDISABLED = 0x0001;
constexpr UINT GMDI_GOINTOPOPUPS = 0x0002;

// TrackPopupMenu flags.
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_VCENTERALIGN = 0x0010;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_HORIZONTAL = 0x0000;
constexpr UINT TPM_VERTICAL = 0x0040;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;
constexpr UINT TPM_RECURSE = 0x0001;

struct MENUITEMINFO {
    UINT cbSize;
    UINT fMask;
    UINT fType;
    UINT fState;
    UINT wID;
    HMENU hSubMenu;
    HBITMAP hbmpChecked;
    HBITMAP hbmpUnchecked;
    ULONG_PTR dwItemData;
    LPSTR dwTypeData;
    UINT cch;
    HBITMAP hbmpItem;
};
using MENUITEMINFOA = MENUITEMINFO;
using LPMENUITEMINFO = MENUITEMINFO*;
using LPCMENUITEMINFO = const MENUITEMINFO*;

struct TPMPARAMS {
    UINT cbSize;
    RECT rcExclude;  // screen rectangle the pop-up must not cover
};
using LPTPMPARAMS = TPMPARAMS*;

// ---- Menu objects -------------------------------------------------------------------------
HMENU CreateMenu();       // a menu bar
HMENU CreatePopupMenu();  // a pop-up (drop-down, context or sub-menu)
// Destroys the menu and, recursively, its sub-menus; detaches it from a window holding it.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);

// `item` is the command id, or the HMENU of a sub-menu with MF_POPUP. `text` is the item's text
// (MF_STRING), its HBITMAP (MF_BITMAP) or the owner's data (MF_OWNERDRAW). A sub-menu that
// already contains `menu` (or is `menu`) is refused.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR item, LPCSTR text);
// Inserts before the item at `position` (MF_BYPOSITION; past the end or -1 appends) or before the
// item with that command id, searched in sub-menus too (MF_BYCOMMAND).
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCSTR text);
// Replaces the item; a sub-menu it opened is destroyed unless the new item opens the same one.
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCSTR text);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);  // keeps the item's sub-menu alive
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);  // destroys the item's sub-menu

// cbSize must be sizeof(MENUITEMINFO) (or its older size without hbmpItem, then MIIM_BITMAP is
// refused); bad sizes fail with ERROR_INVALID_PARAMETER.
BOOL InsertMenuItem(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFO info);
// MIIM_STRING/MIIM_TYPE copy at most cch-1 bytes into dwTypeData and set cch to the text's
// length; with a null dwTypeData only cch is set.
BOOL GetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFO info);
BOOL SetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFO info);

int GetMenuItemCount(HMENU menu);              // -1 for a bad handle
UINT GetMenuItemID(HMENU menu, int position);  // 0xFFFFFFFF for a sub-menu item or no item
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuString(HMENU menu, UINT item, LPSTR out, int maxCount, UINT flags);
// MF_ flags of the item; for a sub-menu item the item count is in the high byte of the low word.
// 0xFFFFFFFF when there is no such item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);  // previous MF_CHECKED bit, or -1
BOOL EnableMenuItem(HMENU menu, UINT item,
                    UINT enable);  // previous MF_GRAYED|MF_DISABLED bits, or -1
// Checks `check` with a radio mark and unchecks the other items from `first` to `last` (one
// menu: by command, the menu holding `first`).
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition);   // item -1: no default
UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags);  // -1 for none
BOOL HiliteMenuItem(HWND hwnd, HMENU menu, UINT item, UINT hilite);

// ---- Menu bars ----------------------------------------------------------------------------
// A top-level window's menu bar takes a band of its non-client area under the caption.
BOOL SetMenu(HWND hwnd, HMENU menu);  // replaces (not destroys) the previous bar; null removes it
HMENU GetMenu(HWND hwnd);
BOOL DrawMenuBar(HWND hwnd);  // lays the bar out again and repaints it after item changes
// Screen rectangle of an item of the window's bar or of a pop-up on the screen.
BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT position, LPRECT rect);
int MenuItemFromPoint(HWND hwnd, HMENU menu, POINT screen);  // position, or -1

// ---- Tracking -----------------------------------------------------------------------------
// Shows the pop-up at (x, y) (screen) and tracks it until an item is chosen or the menu is
// dismissed. Without TPM_RETURNCMD: TRUE unless the arguments are bad, and the choice is posted
// to `owner` as WM_COMMAND. With TPM_RETURNCMD: the chosen id, 0 for none. TPM_NONOTIFY sends
// and posts nothing to the owner. `reserved` and `rect` are ignored.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                    const RECT* rect);
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params);
// Ends the menu tracking in progress (any thread); FALSE when none is.
BOOL EndMenu();

namespace tarvex::user {
// The window class of pop-up menu windows. Such a window keeps its HMENU in its extra bytes
// (MN_GETHMENU gives it; GWLP_USERDATA is left to its user), has a raised border of 3 pixels in
// its non-client area, and draws everything through WM_PRINT on a window DC (origin at the
// window's corner; PRF_NONCLIENT the border, PRF_CLIENT the items), so a procedure that
// subclasses it can draw over the picture. Item rectangles count from the window's corner.
inline constexpr const char* kPopupMenuClass = "#32768";
// The pop-up menu window showing `menu` while it is tracked, or null.
HWND PopupMenuWindow(HMENU menu);
// True while a menu is tracked (by any thread).
bool MenuTracking();
}  // namespace tarvex::user
