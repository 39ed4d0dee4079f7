// Ids of the menu bar resource the skinned menu's loading is tested with.
#pragma once

#define IDR_TEST_MENU_BAR 7100
#define ID_BAR_NEW 7101
#define ID_BAR_CLOSE 7102
#define ID_BAR_RECENT1 7103
#define ID_BAR_RECENT2 7104
#define ID_BAR_ABOUT 7105
#define ID_BAR_REFRESH 7106
