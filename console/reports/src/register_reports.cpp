#include "console/reports/register.h"

#include <string>
#include <utility>

#include "console/alerts/url_report_builder.h"
#include "console/common/request_dialogs.h"
#include "console/core/document_slots.h"
#include "console/frame/center_page_table.h"
#include "console/frame/pane_factory.h"
#include "console/reports/chart/tee_chart_output.h"
#include "console/reports/definitions/dlg_type_filter.h"
#include "console/reports/definitions/hq_polling_view.h"
#include "console/reports/definitions/real_monitor_dlg.h"
#include "console/reports/definitions/report_avg_dlg.h"
#include "console/reports/definitions/report_time_dlg.h"
#include "console/reports/definitions/report_tpl_dlg.h"
#include "console/reports/definitions/send_report_dlg.h"
#include "console/reports/definitions/statis_param_add_dlg.h"
#include "console/reports/definitions/tchart_set_dlg.h"
#include "console/reports/definitions/topn_alert_rset_dlg.h"
#include "console/reports/devreport/dev_rep_data_report_view.h"
#include "console/reports/devreport/dev_report_data.h"
#include "console/reports/devreport/dev_report_data_list_view.h"
#include "console/reports/devreport/dev_report_family.h"
#include "console/reports/devreport/dev_report_mng_view.h"
#include "console/reports/topn/hq_topn_list_view.h"
#include "console/reports/topn/hq_topn_report_view.h"
#include "console/reports/topn/topn_collection.h"
#include "console/reports/topndevice/topn_alert_family.h"
#include "console/reports/topndevice/topn_alert_reprot_data.h"
#include "console/reports/topndevice/topn_deivce_data.h"
#include "console/reports/topndevice/topn_deivce_detail_view.h"
#include "console/reports/topndevice/topn_deivce_mng_view.h"
#include "console/reports/traffic/traffic_report_family.h"
#include "console/reports/url/url_cal_data.h"

void RegisterReports() {
    // The small report dialogs that pages of earlier areas open by request.
    RegisterDialogClass<ReportTimeRequest, CReportTimeDlg>();
    RegisterDialogClass<ReportLabelRequest, CReportTplDlg>();
    RegisterDialogClass<ReportAverageRequest, CReportAvgDlg>();
    RegisterDialogClass<TChartSetRequest, CTChartSetDlg>();
    // The statistic type and monitor chooser, a report's curve, the statistics' type filter.
    RegisterDialogClass<RealMonitorRequest, CRealMonitorDlg>();
    RegisterDialogClass<StatisParamRequest, CStatisParamAddDlg>();
    RegisterDialogClass<TypeFilterRequest, CDlgTypeFilter>();
    // A TopN alert report definition, for the report pages.
    RegisterDialogClass<TopNAlertRSetRequest, CTopNAlertRSetDlg>();
    // The recipients of a report mail, for the fault report pages.
    RegisterDialogClass<SendReportRequest, CSendReportDlg>();
    // The reports tree's TopN definitions.
    RegisterTopNFamily();
    // The traffic report definitions of the reports tree.
    RegisterTrafficReportFamily();
    // The document's TopN alert report definitions under the tree's TopN alert category.
    RegisterTopNAlertFamily();
    // The document's TopN device and TopN alert report definitions, loaded once on first use.
    DocumentSlotType<CTopNDeivceData> devices;
    devices.load = [](CTopNDeivceData& list, const std::string&, void*& key) { list.LoadAll(key); };
    devices.reload = DocumentSlotReload::kNone;
    RegisterDocumentSlot(std::move(devices));
    DocumentSlotType<CTopNAlertReprotData> alerts;
    alerts.load = [](CTopNAlertReprotData& list, const std::string&, void*& key) {
        list.LoadAll(key);
    };
    alerts.reload = DocumentSlotReload::kNone;
    RegisterDocumentSlot(std::move(alerts));
    // The document's device report definitions: a forced reload makes the collection anew.
    DocumentSlotType<CDevReportData> deviceReports;
    deviceReports.load = [](CDevReportData& list, const std::string&, void*& key) {
        list.LoadAll(key);
    };
    deviceReports.reload = DocumentSlotReload::kReplace;
    RegisterDocumentSlot(std::move(deviceReports));
    RegisterDevReportFamily();
    // The tailored chart windows of the hand-tailored and my-view pages.
    RegisterPaneMaker(PaneKind::kChartPane, &CTeeChartOutput::MakePane);
    RegisterCenterPageConstructor(CHqTopNListView::kPageCode, &CHqTopNListView::Make);
    RegisterCenterPageConstructor(CHqTopNReportView::kPageCode, &CHqTopNReportView::Make);
    RegisterCenterPageConstructor(CTopnDeivceMngView::kPageCode, &CTopnDeivceMngView::Make);
    RegisterCenterPageConstructor(CTopNDeivceDetailView::kPageCode, &CTopNDeivceDetailView::Make);
    // The polling report page: templates filled with the current values.
    RegisterCenterPageConstructor(HqPollingView::kPageCode, &HqPollingView::Make);
    // The device report definitions.
    RegisterCenterPageConstructor(CDevReportMngView::kPageCode, &CDevReportMngView::Make);
    // A definition's built reports (made with the centre frame) and one report shown.
    RegisterCenterPageConstructor(CDevReportDataListView::kPageCode, &CDevReportDataListView::Make);
    RegisterCenterPageConstructor(CDevRepDataReportView::kPageCode, &CDevRepDataReportView::Make);
    // The URL fault report page's availability reports.
    alerts::SetUrlReportBuilder(
        [](const alerts::UrlReportArgs& args) { return CUrlCalData::BuildForPage(args); });
}
