#include "console/pages/register.h"

#include <memory>

#include "console/frame/center_page_table.h"
#include "console/pages/node/hq_monitor_group_view.h"
#include "console/pages/node/hq_monitor_object_view.h"
#include "console/pages/node/hq_monitor_report_view.h"
#include "console/pages/node/monitor_total_view.h"
#include "console/pages/node/tab_window_table.h"

namespace {

template <class Page>
std::unique_ptr<CHqCenterChildView> MakePage() {
    return std::make_unique<Page>();
}

}  // namespace

void RegisterPages() {
    // The pages of the monitored-object tree's groups, devices and monitors.
    RegisterCenterPageConstructor(18, MakePage<CHqMonitorGroupView>);
    RegisterCenterPageConstructor(19, MakePage<CHqMonitorObjectView>);
    RegisterCenterPageConstructor(20, MakePage<CHqMonitorReportView>);
    // The monitor page's tabs.
    RegisterTabWindowConstructor(CMonitorTotalView::kWindowCode,
                                 [] { return std::unique_ptr<CWnd>(new CMonitorTotalView); });
}
