/*
 * Gives the report list its caption text and its kind record, under the same "analyreport" key
 * that CHqOriginalDataView uses for its parameters.
 */
#include "console/pages/report/hq_original_report_view.h"

#include "console/data/data_host.h"

namespace {
constexpr int kOriginalCaptionText = 61286;
}  // namespace

const ReportListKind CHqOriginalReportView::kKind{CHqOriginalReportView::kPageCode, "analyreport",
                                                  "TOOL_ORIGINALLIST", "TOOL_ORIGINALREPORT", 128};

std::string CHqOriginalReportView::CaptionText() const {
    return GetDataHost().LoadText(kOriginalCaptionText);
}
