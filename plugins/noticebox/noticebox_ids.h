// Ids of NoticeBox's dialog templates and controls.
#define IDD_NOTICE_BOX 2000
#define IDD_ERROR_REPORT 2003
#define IDC_NOTICE_SINGLE 2000
#define IDC_NOTICE_ICON 2001
#define IDC_ERROR_DONT_SHOW 2002
#define IDC_ERROR_SEND 2003
#define IDC_ERROR_RESTART 2004
