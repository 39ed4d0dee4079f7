// Ids of InstrumentView's dialog template, controls and texts.
#define IDD_WMI_COMMAND 15000
#define IDC_WMI_COMMAND 15000
#define IDC_WMI_OUTPUT 15002
#define IDC_WMI_COMMA 15004
#define IDC_WMI_XML 15005
#define IDC_WMI_COPY 15006

#define IDS_WMI_EMPTY_COMMAND 15100
#define IDS_WMI_UNMAPPED 15101
#define IDS_WMI_TIMED_OUT 15102
#define IDS_WMI_CAPPED 15103
