/*
 * Fixes the page code, report key and command bar names of this report list, and loads its caption
 * through the data host.
 */
#include "console/pages/report/hq_statistics_report_view.h"

#include "console/data/data_host.h"

namespace {
constexpr int kStatisticsCaptionText = 61285;
}  // namespace

const ReportListKind CHqStatisticsReportView::kKind{CHqStatisticsReportView::kPageCode, "avgreport",
                                                    "TOOL_STATISLIST", "TOOL_STATISREPORT", 127};

std::string CHqStatisticsReportView::CaptionText() const {
    return GetDataHost().LoadText(kStatisticsCaptionText);
}
