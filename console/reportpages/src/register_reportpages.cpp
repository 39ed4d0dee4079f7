#include "console/reportpages/register.h"

#include <memory>

#include "console/pages/node/tab_window_table.h"
#include "console/reportpages/total/hq_total_report_view.h"

namespace {

std::unique_ptr<CWnd> MakeServerPanel() { return std::make_unique<CHqTotalReportView>(); }

}  // namespace

void RegisterReportPages() {
    // The device page's server total report panel.
    RegisterTabWindowConstructor(CHqTotalReportView::kWindowCode, MakeServerPanel);
}
