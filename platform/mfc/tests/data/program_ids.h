// Ids shared by the program's resource script and the tests.
#pragma once

// Holds plain numeric ids; IDC_PASSWORD alone is computed, from IDC_USER, so it comes to 2002 and
// moves whenever IDC_USER does.
#define IDS_GREETING 100
#define IDS_ONLY_ENGLISH 101
#define IDS_NEUTRAL 102
#define IDS_SHARED 103
#define IDS_EMPTY 104
#define IDD_LOGIN 2000
#define IDC_USER 2001
#define IDC_PASSWORD (IDC_USER + 1)
#define IDC_REMEMBER 2003
#define IDR_MAINFRAME 128
#define ID_FILE_OPEN 0xE101
#define ID_APP_EXIT 0xE141
#define ID_VIEW_REFRESH 32771
#define IDD_SETTINGS 3000
#define IDC_COUNT 3001
#define IDC_RATIO 3002
#define IDC_NAME 3003
#define IDC_ENABLED 3004
#define IDC_MODE_FIRST 3005
#define IDC_MODE_SECOND 3006
#define IDC_MODE_THIRD 3007
#define IDC_KIND 3008
#define IDC_AFTER 3009
