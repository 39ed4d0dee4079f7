// Ids shared by the program's resource script and the tests.
#pragma once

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
