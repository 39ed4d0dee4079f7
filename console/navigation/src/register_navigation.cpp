#include "console/navigation/register.h"

#include <memory>

#include "console/frame/left_pane_table.h"
#include "console/navigation/hq_event_tree_view.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "console/navigation/hq_report_tree_view.h"
#include "console/navigation/hq_set_tree_view.h"
#include "console/navigation/hq_tarvex_left_view.h"
#include "console/navigation/hq_view_tree_view.h"

namespace {

std::unique_ptr<CHqLeftChildView> MakeMonitorTreeView() {
    return std::make_unique<CHqMonitorTreeView>();
}

std::unique_ptr<CHqLeftChildView> MakeViewTreeView() { return std::make_unique<CHqViewTreeView>(); }

std::unique_ptr<CHqLeftChildView> MakeUserViewsPane() {
    return std::make_unique<HqTarvexLeftView>();
}

std::unique_ptr<CHqLeftChildView> MakeSetTreeView() { return std::make_unique<CHqSetTreeView>(); }

std::unique_ptr<CHqLeftChildView> MakeEventTreeView() {
    return std::make_unique<CHqEventTreeView>();
}

std::unique_ptr<CHqLeftChildView> MakeReportTreeView() {
    return std::make_unique<CHqReportTreeView>();
}

}  // namespace

void RegisterNavigation() {
    // The monitored-objects pane, the left frame's first row.
    RegisterLeftPane(kViewCodeMonitorTree, &MakeMonitorTreeView);
    // The views pane, the second row.
    RegisterLeftPane(kViewCodeViewTree, &MakeViewTreeView);
    // The alerts, events and logs pane, the third row.
    RegisterLeftPane(kViewCodeEventTree, &MakeEventTreeView);
    // The reports pane, the fourth row.
    RegisterLeftPane(kViewCodeReportTree, &MakeReportTreeView);
    // The settings pane, the fifth row.
    RegisterLeftPane(kViewCodeSetTree, &MakeSetTreeView);
    // The operator's own views: hand-tailored views and my-views.
    RegisterLeftPane(kViewCodeUserViews, &MakeUserViewsPane);
}
