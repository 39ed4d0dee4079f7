#include "console/alerts/register.h"

#include "console/alerts/ae_pro_dlg.h"
#include "console/alerts/alert_collection_access.h"
#include "console/alerts/alert_event_log_view.h"
#include "console/alerts/alert_event_requests.h"
#include "console/alerts/alert_evnt_his_dlg.h"
#include "console/alerts/alert_report_view.h"
#include "console/alerts/alert_rules_filler.h"
#include "console/alerts/dlg_alert_group.h"
#include "console/alerts/fault_collection_access.h"
#include "console/alerts/fault_report_family.h"
#include "console/alerts/hq_alert_event_view.h"
#include "console/alerts/hq_alert_group_manage.h"
#include "console/alerts/hq_alert_set_view.h"
#include "console/alerts/hq_event_log_view.h"
#include "console/alerts/hq_fault_category_view.h"
#include "console/alerts/hq_fault_report_view.h"
#include "console/alerts/hq_fault_statis_view.h"
#include "console/alerts/hq_fault_url_view.h"
#include "console/alerts/hq_snmp_trap_center_view.h"
#include "console/alerts/hq_snmp_trap_log_view.h"
#include "console/alerts/hq_snmp_trap_set_view.h"
#include "console/alerts/hq_syslog_center_view.h"
#include "console/alerts/hq_syslog_log_view.h"
#include "console/alerts/hq_syslog_set_view.h"
#include "console/alerts/hq_syslog_view.h"
#include "console/alerts/more_passive_dlg.h"
#include "console/alerts/passive_monitor_dlg.h"
#include "console/alerts/show_passive_id_dlg.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/alert_group_name_request.h"
#include "console/core/hq_base_app.h"
#include "console/frame/center_page_table.h"
#include "console/pages/node/tab_window_table.h"

namespace {

INT_PTR RunAlertGroupNameDialog(HWND owner, AlertGroupNameRequest& request) {
    alerts::CDlgAlertGroup dialog(CWnd::FromHandle(owner));
    dialog.m_strTitle = request.title;
    dialog.m_strName = request.name;
    const INT_PTR result = dialog.DoModal();
    if (result == IDOK) request.name = dialog.m_strName;
    return result;
}

INT_PTR RunAlertEventConfirmDialog(HWND owner, alerts::AlertEventConfirmRequest& request) {
    alerts::CAEProDlg dialog(CWnd::FromHandle(owner));
    dialog.m_pList = request.list;
    dialog.m_nRow = request.row < 0 ? 0 : request.row;
    dialog.m_hOpener = request.listOwner;
    dialog.m_pUserNames = request.userNames;
    const INT_PTR result = dialog.DoModal();
    request.confirmed = dialog.m_bConfirmed;
    return result;
}

INT_PTR RunAlertEventHistoryDialog(HWND owner, alerts::AlertEventHistoryRequest& request) {
    alerts::CAlertEvntHisDlg dialog(CWnd::FromHandle(owner));
    dialog.m_pEvent = request.row;
    dialog.m_pUserNames = request.userNames;
    return dialog.DoModal();
}

}  // namespace

void RegisterAlerts() {
    alerts::RegisterAlertCollectionSlot();
    alerts::RegisterFaultCollectionSlots();
    alerts::CFaultReportFamily::Register();
    alerts::InstallAlertRulesSource([]() -> CHqDataDocoment* {
        CHqBaseApp* app = CHqBaseApp::GetInstance();
        return app ? &app->GetDataDocument() : nullptr;
    });
    RegisterDialog<AlertGroupNameRequest>(&RunAlertGroupNameDialog);
    RegisterDialog<alerts::AlertEventConfirmRequest>(&RunAlertEventConfirmDialog);
    RegisterDialog<alerts::AlertEventHistoryRequest>(&RunAlertEventHistoryDialog);
    // The passive monitors the monitor tree adds and edits.
    RegisterDialogClass<EditPassiveMonitorRequest, CPassiveMonitorDlg>();
    RegisterDialogClass<AddPassiveMonitorsRequest, CMorePassiveDlg>();
    RegisterDialogClass<ShowPassiveIdsRequest, CShowPassiveIdDlg>();
    RegisterCenterPageConstructor(alerts::HqAlertGroupManage::kPageCode,
                                  &alerts::HqAlertGroupManage::Make);
    RegisterCenterPageConstructor(alerts::CHqAlertSetView::kPageCode,
                                  &alerts::CHqAlertSetView::Make);
    RegisterCenterPageConstructor(alerts::CAlertReportView::kPageCode,
                                  &alerts::CAlertReportView::Make);
    RegisterCenterPageConstructor(alerts::CHqEventLogView::kPageCode,
                                  &alerts::CHqEventLogView::Make);
    RegisterCenterPageConstructor(alerts::HqSyslogView::kPageCode, &alerts::HqSyslogView::Make);
    RegisterCenterPageConstructor(alerts::CHqFaultReportView::kPageCode,
                                  &alerts::CHqFaultReportView::Make);
    RegisterCenterPageConstructor(alerts::CHqFaultCategoryView::kPageCode,
                                  &alerts::CHqFaultCategoryView::Make);
    RegisterCenterPageConstructor(alerts::CHqFaultStatisView::kPageCode,
                                  &alerts::CHqFaultStatisView::Make);
    RegisterCenterPageConstructor(alerts::CHqFaultUrlView::kPageCode,
                                  &alerts::CHqFaultUrlView::Make);
    RegisterCenterPageConstructor(alerts::HqAlertEventView::kPageCode,
                                  &alerts::HqAlertEventView::Make);
    RegisterCenterPageConstructor(alerts::HqSyslogCenterView::kPageCode,
                                  &alerts::HqSyslogCenterView::Make);
    RegisterCenterPageConstructor(alerts::HqSnmpTrapCenterView::kPageCode,
                                  &alerts::HqSnmpTrapCenterView::Make);
    // The passive monitors' syslog and SNMP-trap rule sets.
    RegisterCenterPageConstructor(CHqSyslogSetView::kPageCode, &CHqSyslogSetView::Make);
    RegisterCenterPageConstructor(CHqSnmpTrapSetView::kPageCode, &CHqSnmpTrapSetView::Make);
    RegisterTabWindowConstructor(alerts::CAlertEventLogView::kWindowCode,
                                 &alerts::CAlertEventLogView::Make);
    // The device page's SNMP-trap and syslog tabs.
    RegisterTabWindowConstructor(alerts::kSnmpTrapLogList.windowCode, [] {
        return std::unique_ptr<CWnd>(std::make_unique<alerts::CHqSnmpTrapLogView>());
    });
    RegisterTabWindowConstructor(alerts::kSyslogLogList.windowCode, [] {
        return std::unique_ptr<CWnd>(std::make_unique<alerts::CHqSyslogLogView>());
    });
}
