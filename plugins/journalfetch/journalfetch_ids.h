// Ids of JournalFetch's dialog template, controls and texts.
#define IDD_SHOW_TEXT 20
#define IDC_SHOW_TEXT 2000

#define IDS_SWITCH_WRITTEN 2001
