// CHqOriginalReportView: centre page 123, the list of the analysis report definitions
// ("analyreport"); a report opens on the original data page (128). The list's behaviour is
// CHqReportListView's.
#pragma once

#include "console/pages/report/hq_report_list_view.h"

class CHqOriginalReportView : public CHqReportListView {
public:
    static constexpr int kPageCode = 123;
    static const ReportListKind kKind;

    CHqOriginalReportView() : CHqReportListView(kKind) {}
    std::string CaptionText() const override;
};
