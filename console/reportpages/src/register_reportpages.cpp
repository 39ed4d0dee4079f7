/*
 * Connects the codes of the report windows and pages with functions that build them. The small
 * Make functions each create one view on the heap and return it as a base-class pointer, and
 * RegisterReportPages hands them to two tables: one for windows shown as tabs, one for center
 * pages. Registering builds no view; it passes on just a code and a function. It therefore has to
 * run before one of these codes is looked up.
 */
#include "console/reportpages/register.h"

#include <memory>

#include "console/frame/center_page_table.h"
#include "console/pages/node/tab_window_table.h"
#include "console/reportpages/site/hq_site_list_view.h"
#include "console/reportpages/site/hq_site_report_view.h"
#include "console/reportpages/site/hq_site_report_view_ex.h"
#include "console/reportpages/topn/hq_topn_alert_mng_view.h"
#include "console/reportpages/topn/hq_topn_alert_report_view.h"
#include "console/reportpages/total/hq_app_total_report.h"
#include "console/reportpages/total/hq_esx_total_report_view.h"
#include "console/reportpages/total/hq_net_device_total_report.h"
#include "console/reportpages/total/hq_total_report_view.h"
#include "console/reportpages/total/hq_vcenter_total_reprot_view.h"
#include "console/reportpages/total/hq_vlan_total_report.h"
#include "console/reportpages/traffic/hq_history_flow_report_view.h"
#include "console/reportpages/traffic/hq_history_list_view.h"

namespace {

// Plain functions because make_unique returns a pointer to the concrete class, while the table
// wants one function type for all its views. The conversion to CWnd happens on return, and
// ownership goes to the caller.
std::unique_ptr<CWnd> MakeServerPanel() { return std::make_unique<CHqTotalReportView>(); }
std::unique_ptr<CWnd> MakeEsxPanel() { return std::make_unique<HqESXTotalReportView>(); }
std::unique_ptr<CWnd> MakeNetworkPanel() { return std::make_unique<HqNetDeviceTotalReport>(); }
std::unique_ptr<CWnd> MakeApplicationPanel() { return std::make_unique<CHqAppTotalReport>(); }
std::unique_ptr<CWnd> MakeVCenterPanel() { return std::make_unique<HqVCenterTotalReprotView>(); }
std::unique_ptr<CWnd> MakeSiteList() { return std::make_unique<CHqSiteListView>(); }
std::unique_ptr<CWnd> MakeTrendReport() { return std::make_unique<HqSiteReportViewEx>(); }
std::unique_ptr<CWnd> MakeSiteReport() { return std::make_unique<CHqSiteReportView>(); }
std::unique_ptr<CWnd> MakeSubnetPanel() { return std::make_unique<CHqVlanTotalReport>(); }
// Center pages have their own base class, so this maker has another return type than those above
// and cannot be registered as a tab window.
std::unique_ptr<CHqCenterChildView> MakeTrafficList() {
    return std::make_unique<CHqHistoryListView>();
}

}  // namespace

// The codes are read from the view classes themselves, so a code changed in a class is registered
// with its new value without an edit here.
void RegisterReportPages() {
    // The device page's server total report panel.
    RegisterTabWindowConstructor(CHqTotalReportView::kWindowCode, MakeServerPanel);
    // The ESX host's.
    RegisterTabWindowConstructor(HqESXTotalReportView::kWindowCode, MakeEsxPanel);
    RegisterTabWindowConstructor(HqNetDeviceTotalReport::kWindowCode, MakeNetworkPanel);
    RegisterTabWindowConstructor(CHqAppTotalReport::kWindowCode, MakeApplicationPanel);
    RegisterTabWindowConstructor(HqVCenterTotalReprotView::kWindowCode, MakeVCenterPanel);
    RegisterTabWindowConstructor(CHqVlanTotalReport::kWindowCode, MakeSubnetPanel);
    // The monitor page's chart tab.
    RegisterTabWindowConstructor(CHqSiteReportView::kWindowCode, MakeSiteReport);
    // The network-interface trend report standing in its place on request.
    RegisterTabWindowConstructor(HqSiteReportViewEx::kWindowCode, MakeTrendReport);
    // The monitor page's record list.
    RegisterTabWindowConstructor(CHqSiteListView::kWindowCode, MakeSiteList);
    // The traffic report list page.
    RegisterCenterPageConstructor(CHqHistoryListView::kPageCode, MakeTrafficList);
    // The history traffic report page.
    RegisterCenterPageConstructor(CHqHistoryFlowReportView::kPageCode,
                                  &CHqHistoryFlowReportView::Make);
    // The TopN alert definition list and report pages.
    RegisterCenterPageConstructor(HqTopnAlertMngView::kPageCode, &HqTopnAlertMngView::Make);
    // Views with a static Make function of their own are passed directly and need no wrapper
    // above.
    RegisterCenterPageConstructor(HqTopnAlertReportView::kPageCode, &HqTopnAlertReportView::Make);
}
