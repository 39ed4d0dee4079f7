// Ids of ObjIdPrompt's dialog template and controls.
#define IDD_OBJID_PROMPT 50
#define IDC_OBJID_CPU 4000
#define IDC_OBJID_MEMORY_USAGE 4001
#define IDC_OBJID_MEMORY_USED 4002
#define IDC_OBJID_MEMORY_FREE 4003
#define IDC_OBJID_MEMORY_TOTAL 4004
