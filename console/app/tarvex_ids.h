#pragma once

// The program's icon, also the main frame's resource id.
#define IDR_MAINFRAME 128
// The tray icon's blinking picture.
#define IDI_NOTICE 4105

// Commands of the default menu (the framework's ids).
#define ID_APP_ABOUT 0xE140
#define ID_APP_EXIT 0xE141
