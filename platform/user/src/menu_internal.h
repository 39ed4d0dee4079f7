// Internal state of the menus, shared by the menu sources and the few places of the window manager
// that know about menu bars. Menus live under the window manager's lock.
#pragma once

#include <string>
#include <vector>

#include "platform/menu.h"
#include "user_internal.h"

namespace tarvex::user::detail {

// F10, which enters and leaves a menu bar like Alt.
constexpr WPARAM kVkF10 = VK_F1 + 9;

struct MenuItemData {
    UINT type = 0;   // MFT_* bits
    UINT state = 0;  // MFS_* bits (MF_GRAYED and MF_DISABLED kept apart)
    UINT id = 0;
    HMENU sub = nullptr;
    std::string text;
    HBITMAP bitmap = nullptr;  // MFT_BITMAP picture or hbmpItem
    HBITMAP checkedBitmap = nullptr;
    HBITMAP uncheckedBitmap = nullptr;
    ULONG_PTR data = 0;
    RECT rect{};  // last layout: pop-up window coordinates, or window coordinates on a bar
};

struct MenuData {
    HMENU handle = nullptr;
    bool popup = false;
    std::vector<MenuItemData> items;
    HWND window = nullptr;    // the window showing it as its menu bar
    HWND popupWnd = nullptr;  // the pop-up window showing it while tracked
    HWND owner = nullptr;     // the window tracking it (gets WM_MEASUREITEM, WM_DRAWITEM)
    SIZE size{};              // last pop-up layout
};

// Lookups (lock held). Stale handles give null.
MenuData* FindMenu(HMENU menu);
// Destroys a menu and its sub-menus without messages (lock held).
void DestroyMenuLocked(HMENU menu);

// Menu bars (lock held).
HMENU WindowMenu(HWND hwnd);
// The window's menu becomes `menu` (null: none) without recomputing the frame.
void AttachWindowMenu(HWND hwnd, HMENU menu);
// The window is going away: its menu bar goes with it.
void DestroyWindowMenu(HWND hwnd);
// Height of the menu bar band of a window `width` pixels wide with this style (0: no bar).
int MenuBarHeight(Window* w, int windowWidth);
// The band in window coordinates (empty without a bar); lays the bar's items out.
RECT MenuBarBand(Window* w);
void DrawMenuBarLocked(HDC windowDc, Window* w);

// Text measuring and drawing shared by bars and pop-ups.
std::string ItemLabel(const std::string& text);  // the part before a tab
std::string ItemAccel(const std::string& text);  // the part after a tab
bool MatchesMnemonic(const std::string& text, UINT ch);

// Lock released: the default window procedure's share of menu handling (menu bar clicks and
// keys, the context-menu keys). Returns true when the message was handled, setting `result`.
bool MenuDefWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT& result);

// Tracks the window's menu bar (lock released). `key` 0 starts from a click at `pt` (screen);
// otherwise from the keyboard: 0xFFFF highlights the first item, a character opens the item
// with that mnemonic.
void TrackMenuBar(HWND hwnd, POINT pt, UINT key);

}  // namespace tarvex::user::detail
