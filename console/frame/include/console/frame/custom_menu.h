// CCustomMenu: the console's pop-up menu over a tree of DSMenuItem records, shown here through
// the platform's own pop-up menu. Rows come from a bar of the command-bar registry (LoadMenu: the
// registered tree itself, never freed by the menu), from items appended one by one (AppendMenu,
// AppendSubMenuItem: owned by the menu), or from a tree the caller attaches (SetMenuItem).
//
// The tree's kinds: 16 a command (0x1010, a selectable command, too), 1 a pop-up that opens its
// sub-items, 256 a separator; state bits: 0x2 disabled (greyed, cannot be chosen), 0x8 checked,
// 0x10 hidden (not shown at all). Captions only: icons are not drawn.
//
// Tracking: TrackPopupMenu shows the menu at a screen point and returns once it closes. A chosen
// row posts WM_COMMAND (wParam its command id, lParam 0) to the target window and then the
// closed notice kMenuClosed (2074, 0x81A); a menu closed without a choice posts only the notice.
// Command ids are taken when the menu opens. Items the menu owns are freed with the menu object,
// unless ResetTrackState handed them back to the caller first.
//
// User-interface thread only; one menu is tracked at a time on a thread.
#pragma once

#include <vector>

#include "platform/wnd.h"

struct DSMenuItem;

class CCustomMenu {
public:
    static constexpr UINT kMenuClosed = 0x81A;
    // AppendMenu flags.
    static constexpr UINT kAppendItem = 0;
    static constexpr UINT kAppendPopup = 16;
    static constexpr UINT kAppendSeparator = 2048;
    // TrackPopupMenu flag: the menu's right edge at the point, so it stays on the screen.
    static constexpr UINT kAlignRight = 8;

    CCustomMenu();
    ~CCustomMenu();
    CCustomMenu(const CCustomMenu&) = delete;
    CCustomMenu& operator=(const CCustomMenu&) = delete;

    // Makes the menu ready for rows and tracking; non-zero on success.
    BOOL Create();
    // Create, for a menu kept for a window's lifetime: non-zero when ready.
    BOOL CreateIfNeeded();
    // The bar registered under `key` becomes the menu's rows (not a copy, not owned); a key that
    // is not registered leaves the menu without rows. Nothing before Create.
    void LoadMenu(const char* key);
    // Appends to the menu's own root (made on first use, kind 1, "POPMENU"): flags 0 a command
    // with `commandId` and `iconKey`, 16 a pop-up, 2048 a separator; the text is also the tip.
    // 1, or 0 before Create.
    int AppendMenu(const char* text, UINT flags, int commandId, const char* iconKey);
    // Appends a command to the pop-up row at `index` of the root; 1, or 0 before Create, without
    // root or without such a row.
    int AppendSubMenuItem(int index, int commandId, const char* text);
    // Shows `root`'s sub-items; `owned`: the menu frees the tree (as for appended items).
    void SetMenuItem(DSMenuItem* root, bool owned = false);
    DSMenuItem* GetMenuItem() const { return m_pRoot; }
    // Checks row `index` (0 or 1) of `item`'s first two rows (the menu's root when null) and
    // unchecks the other; an index of 2 or more unchecks both. 1 when it changed the rows.
    int CheckRadioItem(DSMenuItem* item, int index);
    // The menu bar opens its menus without taking the mouse; kept for the skinned menu, which
    // honours it (the platform's tracking always captures).
    void SetNoCapture(bool on) { m_bNoCapture = on; }
    bool GetNoCapture() const { return m_bNoCapture; }
    // Shows the menu at (x, y), screen coordinates, and tracks it until it closes; the choice
    // goes to `target` (the main window when null). 1 when it was shown, 0 before Create or
    // while another menu is tracked (the closed notice is posted all the same).
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* target);
    // The items the menu owns are the caller's again: the menu will not free them.
    void ResetTrackState() { m_bOwnsItems = false; }
    // Closes the menu when it is open and leaves it unusable until the next Create.
    void DestroyMenuWindow();
    // The platform's pop-up window while the menu is open, else null.
    HWND GetPopupWindow() const;
    // Whether Right (`forward`) or Left pressed now goes past the open menu (the menu bar then
    // opens its neighbour): Left when no sub-menu shows, Right when the highlighted row of the
    // deepest menu shown opens none. True when the menu is not open.
    bool KeyLeavesMenu(bool forward) const;

private:
    HMENU BuildMenu(const DSMenuItem* parent, std::vector<int>& commands);

    DSMenuItem* m_pRoot = nullptr;
    bool m_bOwnsItems = false;
    bool m_bCreated = false;
    bool m_bNoCapture = false;
    HMENU m_hOpen = nullptr;  // the platform menu while it is tracked
};
