// CFrameCommandTarget: what the main frame's command routing (CHqFrameCommands) needs of the
// frame it routes for. The main frame implements it; the routing knows only this interface, so
// it can be driven over any window.
#pragma once

#include <string>

#include "console/frame/configured_menus.h"
#include "platform/win_types.h"

class CHqNavigationHistory;

class CFrameCommandTarget {
public:
    virtual ~CFrameCommandTarget() = default;

    // The frame's window: owner of the dialogs and boxes, sender of its view events.
    virtual HWND GetCommandWindow() = 0;
    // Updates the remembered page (main-menu item and tab) and answers it as "M:%d;L:%d".
    virtual std::string GetPageInfo() = 0;
    // The frame's back-and-forward history.
    virtual CHqNavigationHistory& GetNavigationHistory() = 0;
    // Command id -> key path of the menu entries configured on the server.
    virtual const ConfiguredMenuMap& GetConfiguredEntries() const = 0;
    // The data server of the login.
    virtual std::string GetCommandServer() const = 0;
    // The outside about-box library the site named (empty: the console's own box).
    virtual std::string GetAboutLibraryPath() const = 0;
};
