#include "console/pages/register.h"

#include <memory>

#include "console/frame/center_page_table.h"
#include "console/frame/pane_factory.h"
#include "console/pages/node/hq_detail_report_view.h"
#include "console/pages/node/hq_device_detail_view.h"
#include "console/pages/node/hq_icon_list_view.h"
#include "console/pages/node/hq_monitor_des_view.h"
#include "console/pages/node/hq_monitor_group_view.h"
#include "console/pages/node/hq_monitor_object_view.h"
#include "console/pages/node/hq_monitor_report_view.h"
#include "console/pages/node/monitor_total_view.h"
#include "console/pages/node/tab_window_table.h"
#include "console/pages/report/hq_multi_real_view.h"
#include "console/pages/report/hq_original_data_view.h"
#include "console/pages/report/hq_original_report_view.h"
#include "console/pages/report/hq_real_view.h"
#include "console/pages/report/hq_statistical_data_view.h"
#include "console/pages/report/hq_statistics_report_view.h"
#include "console/pages/report/hq_statistics_view.h"
#include "console/pages/view/hq_accendant_view.h"
#include "console/pages/view/hq_all_device_state_view.h"
#include "console/pages/view/hq_handtailor_group_view.h"
#include "console/pages/view/hq_maintain_view.h"
#include "console/pages/view/hq_mini_center_view.h"
#include "console/pages/view/hq_monitor_statis_view.h"
#include "console/pages/view/hq_monitor_view.h"
#include "console/pages/view/hq_multi_monitor_view.h"
#include "console/pages/view/hq_my_view_group_manage.h"

namespace {

template <class Page>
std::unique_ptr<CHqCenterChildView> MakePage() {
    return std::make_unique<Page>();
}

template <class Window>
std::unique_ptr<CWnd> MakeTab() {
    return std::make_unique<Window>();
}

}  // namespace

void RegisterPages() {
    // The pages of the monitored-object tree's groups, devices and monitors.
    RegisterCenterPageConstructor(18, MakePage<CHqMonitorGroupView>);
    RegisterCenterPageConstructor(19, MakePage<CHqMonitorObjectView>);
    RegisterCenterPageConstructor(20, MakePage<CHqMonitorReportView>);
    // The real-time statistic pages: the list of types and the reports of up to three.
    RegisterCenterPageConstructor(CHqRealView::kPageCode, MakePage<CHqRealView>);
    RegisterCenterPageConstructor(CHqMultiRealView::kPageCode, MakePage<CHqMultiRealView>);
    // The history report lists: analysis reports and averaged reports.
    RegisterCenterPageConstructor(CHqOriginalReportView::kPageCode,
                                  MakePage<CHqOriginalReportView>);
    RegisterCenterPageConstructor(CHqStatisticsReportView::kPageCode,
                                  MakePage<CHqStatisticsReportView>);
    // The history pages of the reports.
    RegisterCenterPageConstructor(CHqOriginalDataView::kPageCode, MakePage<CHqOriginalDataView>);
    RegisterCenterPageConstructor(CHqStatisticalDataView::kPageCode,
                                  MakePage<CHqStatisticalDataView>);
    // The views pane's pages: every device's state, or a management view's.
    RegisterCenterPageConstructor(HqAllDeviceStateView::kPageCode, MakePage<HqAllDeviceStateView>);
    RegisterCenterPageConstructor(HqMonitorView::kPageCode, MakePage<HqMonitorView>);
    // The user views pane's list pages, and the compact panes of the my-view page.
    RegisterCenterPageConstructor(HqHandtailorGroupView::kPageCode,
                                  MakePage<HqHandtailorGroupView>);
    RegisterCenterPageConstructor(HqMyViewGroupManage::kPageCode, MakePage<HqMyViewGroupManage>);
    RegisterPaneMaker(PaneKind::kCompactView, MakeMiniCenterView);
    // The devices' maintenance and contact information.
    RegisterCenterPageConstructor(CHqMaintainView::kPageCode, MakePage<CHqMaintainView>);
    RegisterCenterPageConstructor(CHqAccendantView::kPageCode, MakePage<CHqAccendantView>);
    // The monitors of one monitor type, with their intervals and thresholds.
    RegisterCenterPageConstructor(CHqMonitorStatisView::kPageCode, MakePage<CHqMonitorStatisView>);
    // A hand-tailored view's chart panes.
    RegisterCenterPageConstructor(CHqMultiMonitorView::kPageCode, MakePage<CHqMultiMonitorView>);
    // The group page's tabs.
    RegisterTabWindowConstructor(CHqIconListView::kWindowCode, MakeTab<CHqIconListView>);
    RegisterTabWindowConstructor(CHqDetailReportView::kWindowCode, MakeTab<CHqDetailReportView>);
    // The statistics tab of the group page and of the device page.
    RegisterTabWindowConstructor(CHqStatisticsView::kGroupTabCode, MakeTab<CHqStatisticsView>);
    RegisterTabWindowConstructor(CHqStatisticsView::kDeviceTabCode, MakeTab<CHqStatisticsView>);
    // The monitor page's tabs.
    RegisterTabWindowConstructor(CMonitorTotalView::kWindowCode,
                                 [] { return std::unique_ptr<CWnd>(new CMonitorTotalView); });
    // The device page's monitor list and the description panel of its bottom pane.
    RegisterTabWindowConstructor(CHqDeviceDetailView::kWindowCode, MakeTab<CHqDeviceDetailView>);
    RegisterTabWindowConstructor(CHqDeviceDetailView::kPanelCode, MakeTab<CHqMonitorDesView>);
}
