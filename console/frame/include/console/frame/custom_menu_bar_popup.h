// The menu bar's drop-down menus as CCustomMenu: the pop-up the skin toolkit's CDSMenuBar asks
// its host for (skin::bars::DSMenuBarPopup), and the core skin host's maker of them.
#pragma once

#include "console/frame/custom_menu.h"
#include "skin/bars/ds_menu_bar_popup.h"

class CCustomMenuBarPopup : public skin::bars::DSMenuBarPopup {
public:
    BOOL Create() override { return m_menu.Create(); }
    void SetMenuItem(DSMenuItem* item) override { m_menu.SetMenuItem(item, false); }
    void SetMenuBarMode(bool on) override { m_menu.SetNoCapture(on); }
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* target) override {
        return m_menu.TrackPopupMenu(flags, x, y, target);
    }
    void DestroyMenuWindow() override { m_menu.DestroyMenuWindow(); }
    HWND GetPopupWindow() const override { return m_menu.GetPopupWindow(); }
    bool HasMenuWindow() const override { return m_menu.GetPopupWindow() != nullptr; }
    bool KeyLeavesMenu(bool forward) const override { return m_menu.KeyLeavesMenu(forward); }

    CCustomMenu& Menu() { return m_menu; }

private:
    CCustomMenu m_menu;
};

// Makes the core's skin host give the menu bar CCustomMenu pop-ups (other hosts are left alone).
// Called before the menu bar opens a menu; calling it again changes nothing.
void UseCustomMenuInMenuBar();
