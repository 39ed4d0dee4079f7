// CCustomMenu: the console's skinned pop-up menu over a tree of DSMenuItem records. Rows come
// from a bar of the command-bar registry (LoadMenu: the registered tree itself, never freed by
// the menu), from items appended one by one (AppendMenu, AppendSubMenuItem: owned by the menu),
// or from a tree the caller attaches (SetMenuItem).
//
// The tree's kinds: 16 a command (0x1010, a selectable command, too), 1 a pop-up that opens its
// sub-items, 256 a separator; state bits: 0x2 disabled (grey, cannot be chosen), 0x8 checked
// (check mark), 0x10 hidden (takes no height, cannot be hit; the arrow keys still land on it).
//
// Windows: Create makes the pop-up window (class "CustomMenu", MenuPopupWndProc: a top-most tool
// window owned by the main frame) and its only child, the menu window CMenuWnd, which paints the
// rows and handles the mouse and the keys. TrackPopupMenu shows the pop-up and returns at once;
// the choice arrives later at the target as a posted WM_COMMAND (wParam the command id, lParam
// 0) followed by the closed notice kMenuClosed (2074, 0x81A), and the close itself posts that
// notice once more; a menu closed without a choice posts it once. A top-level menu object may go
// right after TrackPopupMenu: its windows live on until the menu closes. A menu that never showed
// takes its windows (and the items it owns) with it.
//
// Items the menu owns are freed when the menu closes, unless ResetTrackState handed them back to
// the caller first. A pop-up row's command id becomes 0 when its sub-menu opens.
//
// User-interface thread only.
#pragma once

#include <string>

#include "platform/wnd.h"

struct DSMenuItem;
class CMenuWnd;

class CCustomMenu {
public:
    static constexpr UINT kMenuClosed = 0x81A;
    // AppendMenu flags.
    static constexpr UINT kAppendItem = 0;
    static constexpr UINT kAppendPopup = 16;
    static constexpr UINT kAppendSeparator = 2048;
    // TrackPopupMenu flag: near the right screen edge the menu stays flush with it.
    static constexpr UINT kAlignRight = 8;

    CCustomMenu();
    ~CCustomMenu();
    CCustomMenu(const CCustomMenu&) = delete;
    CCustomMenu& operator=(const CCustomMenu&) = delete;

    // Registers the class, makes the pop-up window and a new menu window in it; non-zero when
    // the pop-up window exists.
    BOOL Create();
    // For a menu kept for a window's lifetime, before every use: makes the pop-up window again
    // when it is gone (and the menu window of the existing object in it); non-zero when the
    // pop-up window exists. Without an earlier Create it creates.
    BOOL CreateIfNeeded();
    // The bar registered under `key` becomes the menu's rows (not a copy, not owned); a key that
    // is not registered leaves the menu without rows. Nothing without a menu window.
    void LoadMenu(const char* key);
    // Appends to the menu's own root (made on first use, kind 1, "POPMENU", id 0): flags 0 a
    // command with `commandId` and `iconKey`, 16 a pop-up (id 0), 2048 a separator; the text is
    // also the tip. The menu owns its items from then on. 1, or 0 without a menu window.
    int AppendMenu(const char* text, UINT flags, int commandId, const char* iconKey);
    // Appends a command to the pop-up row at `index` of the root; 1, or 0 without menu window,
    // root or such a row.
    int AppendSubMenuItem(int index, int commandId, const char* text);
    // Shows `root`'s sub-items; `owned`: the menu frees the tree (as appended items). Without a
    // menu window nothing is kept (an owned tree is freed at once).
    void SetMenuItem(DSMenuItem* root, bool owned = false);
    DSMenuItem* GetMenuItem() const;
    // Checks row `index` (0 or 1) of `item`'s first two rows (the menu's root when null) and
    // unchecks the other; an index of 2 or more unchecks both. 1 when there were rows.
    int CheckRadioItem(DSMenuItem* item, int index);
    // Whether the icon column (70 pixels) is reserved and icons drawn; on at construction.
    void SetShowIcons(bool on);
    // The menu bar opens its menus without taking the mouse capture.
    void SetNoCapture(bool on) { m_nNoCapture = on ? 1 : 0; }
    bool GetNoCapture() const { return m_nNoCapture != 0; }
    // Shows the menu at (x, y), screen coordinates, for `target` (the main window when null) and
    // returns at once. Flags 8 keep a menu near the right edge flush with it; other flags change
    // nothing. 1 when shown, 0 without pop-up or menu window.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* target);
    // The menu's rectangle on the desktop for the point of the last TrackPopupMenu; empty
    // without rows.
    CRect CalcMenuRect(UINT flags);
    // The items the menu window (and its open sub-menu's) owns are the caller's again.
    void ResetTrackState();
    // Closes the open sub-menu, destroys the menu window and the pop-up window (no notice).
    void DestroyMenuWindow();
    // The pop-up window while it exists, else null.
    HWND GetPopupWindow() const;
    // The menu window object (null before Create or once a shown menu let it go).
    CMenuWnd* GetMenuWnd() const { return m_pMenuWnd; }
    // Whether Right (`forward`) or Left pressed now goes past the open menu (the menu bar then
    // opens its neighbour): Left when no sub-menu shows, Right when the hot row of the deepest
    // menu shown opens none. True when the menu is not open.
    bool KeyLeavesMenu(bool forward) const;

private:
    friend class CMenuWnd;

    bool MakePopupWindow();
    bool MakeMenuWindow();

    HWND m_hPopup = nullptr;
    std::string m_strClassName = "CustomMenu";
    CMenuWnd* m_pMenuWnd = nullptr;
    int m_nPointX = 0;
    int m_nPointY = 0;
    CRect m_rcMenu;
    bool m_bSubMenu = false;
    int m_nShowIcons = 1;
    int m_nNoCapture = 0;
};
