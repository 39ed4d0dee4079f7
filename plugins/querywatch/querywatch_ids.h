// Ids of QueryWatch's dialog templates, controls and texts.
#define IDD_QW_CONFIG 3
#define IDD_QW_THRESHOLD 4
#define IDD_QW_CREATE 5
#define IDD_QW_TABLE 7
#define IDD_QW_TARGET 8
#define IDD_QW_DELETE 9

// Definition list (3).
#define IDC_QW_ADD 1001
#define IDC_QW_COPY 1002
#define IDC_QW_DELETE 1003
#define IDC_QW_THRESHOLD 1005
#define IDC_QW_LIST 1008

// Create page (5).
#define IDC_QW_NAME 1179
#define IDC_QW_SQL 1107
#define IDC_QW_SQL_LABEL 1241
#define IDC_QW_INTRO 403
#define IDC_QW_PRE 404

// Result table page (7).
#define IDC_QW_RESULTS 1002
#define IDC_QW_COUNTERS 1006
#define IDC_QW_UP 1007
#define IDC_QW_DOWN 1008
#define IDC_QW_RESULTS_PLACE 1009
#define IDC_QW_NEXT 1010
#define IDC_QW_BACK 1011
#define IDC_QW_COUNTERS_PLACE 1013
#define ID_QW_SET_COUNTER 61707
#define ID_QW_EDIT_COUNTER 61450
#define ID_QW_DELETE_COUNTER 61451

// Output column editor (8).
#define IDC_QW_TITLE 1179
#define IDC_QW_LABEL 1072
#define IDC_QW_UNIT 1096
#define IDC_QW_TYPE 1180
#define IDC_QW_CHART 1158

// Delete dialog (9).
#define IDC_QW_DELETE_LIST 1005

// Threshold page (4): buttons; the rows' ids are in plugins/common's threshold_ids.h.
#define IDC_QW_WARN_ADD 1001
#define IDC_QW_WARN_DEL 1002
#define IDC_QW_ERR_ADD 1003
#define IDC_QW_ERR_DEL 1004
#define IDC_QW_THR_PRE 1016
