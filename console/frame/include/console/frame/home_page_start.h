// Whether the console opens its home page (the guide page, centre page 117) once the main frame
// has been restored at start-up, and the opening itself. The show-home-page flag comes from
// DisHomePage of section Page in config.ini (1 shows the page; a missing key reads 1); an OEM
// console never shows it and clears the flag, so the guide page's check box then shows ticked.
// The page is opened through the main frame's home-page command (595), as the menus and the
// tray icon open it. User-interface thread only.
#pragma once

#include "platform/win_types.h"

class CHqBaseApp;

// The home-page command of the main frame.
constexpr UINT kHomePageCommand = 595;

// Clears `showHomePage` when `oem` is set; whether the page is to open (the flag is 1 after).
bool ShouldOpenHomePage(int& showHomePage, bool oem);

// Decides for the application's flags (clearing its show-home-page flag on an OEM console) and,
// when the page is to open, sends the home-page command to `frame`. Whether it was sent.
bool OpenHomePageAtStartUp(CHqBaseApp& app, HWND frame);
