// The pop-up menu the menu bar opens under a caption. The console's skinned pop-up menu stands
// behind it (the host makes one, SkinHost::CreateMenuBarPopup); the toolkit knows only these
// calls. The pop-up lists the sub-entries of one menu entry, posts the chosen command to the
// target window as WM_COMMAND and then sends it the private message kMenuChosen.
#pragma once

#include "platform/wnd.h"

struct DSMenuItem;

namespace skin::bars {

// Sent by the pop-up to its target window after a command was chosen.
constexpr UINT kMenuChosen = 0x81A;
// The flag the menu bar opens its pop-ups with.
constexpr UINT kMenuBarTrackFlags = 128;

class DSMenuBarPopup {
public:
    virtual ~DSMenuBarPopup() = default;
    // Creates the pop-up window (top-most tool window owned by the main frame) and its item
    // window; non-zero on success.
    virtual BOOL Create() = 0;
    // The entry whose sub-entries the pop-up lists (not owned).
    virtual void SetMenuItem(DSMenuItem* item) = 0;
    // In the menu bar's mode the pop-up does not take the mouse capture.
    virtual void SetMenuBarMode(bool on) = 0;
    // Shows the pop-up at (x, y) in screen coordinates; `target` receives the chosen command.
    virtual BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* target) = 0;
    // Closes the open sub-menus and destroys the pop-up window.
    virtual void DestroyMenuWindow() = 0;
    // The pop-up window, null before Create and after it was destroyed.
    virtual HWND GetPopupWindow() const = 0;
    // Whether the item window is still attached to the pop-up.
    virtual bool HasMenuWindow() const = 0;
    // Whether Right (`forward`) or Left pressed now goes past the open pop-up to the menu bar's
    // next or previous entry: Left when no sub-menu is open, Right when the highlighted row opens
    // none. A pop-up without sub-menus always lets them through.
    virtual bool KeyLeavesMenu(bool forward) const {
        (void)forward;
        return true;
    }
};

}  // namespace skin::bars
