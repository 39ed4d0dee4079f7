#include "console/configuration/register.h"

#include "console/common/request_dialogs.h"
#include "console/configuration/config_syslog_dlg.h"
#include "console/configuration/device_add_dlg.h"
#include "console/configuration/device_set_dlg.h"
#include "console/configuration/group_add_dlg.h"
#include "console/configuration/modify_frequency.h"
#include "console/configuration/modify_set_retry_dlg.h"
#include "console/configuration/modify_threshold.h"
#include "console/configuration/modify_ts_dlg.h"
#include "console/configuration/monitor_config_dlg.h"
#include "console/configuration/monitor_dialog.h"
#include "console/configuration/monitor_dlg.h"
#include "console/configuration/monitor_id_show_dlg.h"
#include "console/configuration/monitor_stat_dlg.h"
#include "console/configuration/obj_list_dlg.h"
#include "console/configuration/out_put_dlg.h"
#include "console/configuration/rule_store_slots.h"
#include "console/configuration/scan_device_dialog.h"
#include "console/configuration/scan_select_dlg.h"
#include "console/configuration/scan_stat_dialog.h"
#include "console/configuration/sel_monitor_dlg.h"
#include "console/configuration/static_monitor_dialog.h"
#include "console/configuration/temporarily_disabled_dlg.h"
#include "console/configuration/test_monitor_dlg.h"
#include "console/configuration/unix_device_dialog.h"
#include "console/frame/command_dialogs.h"

void RegisterConfiguration() {
    // The syslog and SNMP-trap rule stores the rule pages fill.
    RegisterRuleStoreSlots();
    // The device and monitor counts, from the main window's menu (no values in or out).
    RegisterCommandDialogClass<CStaticMonitorDialog>(CStaticMonitorDialog::kCommand);
    // The batch changes of many monitors or devices at once.
    RegisterCommandDialogClass<CModifyFrequency>(CModifyFrequency::kCommand);
    RegisterCommandDialogClass<CModifyThreshold>(CModifyThreshold::kCommand);
    RegisterCommandDialogClass<CModifyTsDlg>(CModifyTsDlg::kCommand);
    RegisterCommandDialogClass<CModifySetRetryDlg>(CModifySetRetryDlg::kCommand);
    // Dialogs other areas open with values.
    RegisterDialogClass<EditMonitorRequest, CMonitorDialog>();
    RegisterDialogClass<MonitorConfigRequest, CMonitorConfigDlg>();
    RegisterDialogClass<ObjectOrderRequest, CObjListDlg>();
    RegisterDialogClass<PickObjectsRequest, CMonitorDlg>();
    RegisterDialogClass<SelectMonitorsRequest, CSelMonitorDlg>();
    RegisterDialogClass<ConfigSyslogRequest, CConfigSyslogDlg>();
    RegisterDialogClass<TestMonitorsRequest, CTestMonitorDlg>();
    RegisterDialogClass<CheckOutputRequest, COutPutDlg>();
    RegisterDialogClass<TimedDisableRequest, CTemporarilyDisabledDlg>();
    RegisterDialogClass<ShowMonitorIdRequest, CMonitorIdShowDlg>();
    RegisterDialogClass<MonitorStatRequest, CMonitorStatDlg>();
    RegisterDialogClass<AddDeviceRequest, CDeviceAddDlg>();
    RegisterDialogClass<GroupAddRequest, CGroupAddDlg>();
    RegisterDialogClass<EditGroupRequest, CGroupAddDlg>();
    RegisterDialogClass<DeviceSetRequest, CDeviceSetDlg>();
    // The Unix server types have a settings dialog of their own.
    RegisterDialog<EditDeviceRequest>([](HWND owner, EditDeviceRequest& request) -> INT_PTR {
        if (request.unixServer) {
            CUnixDeviceDialog dialog(request);
            dialog.m_pParentWnd = CWnd::FromHandle(owner);
            return dialog.DoModal();
        }
        CDeviceSetDlg dialog(request);
        dialog.m_pParentWnd = CWnd::FromHandle(owner);
        return dialog.DoModal();
    });
    RegisterDialogClass<ScanMethodRequest, CScanSelectDlg>();
    RegisterDialogClass<ScanRangeRequest, CScanDeviceDialog>();
    RegisterDialogClass<ScanStatRequest, CScanStatDialog>();
}
