// CHqStatisticsReportView: centre page 43, the list of the averaged report definitions
// ("avgreport"); a report opens on the statistical data page (127). The list's behaviour is
// CHqReportListView's.
#pragma once

#include "console/pages/report/hq_report_list_view.h"

class CHqStatisticsReportView : public CHqReportListView {
public:
    static constexpr int kPageCode = 43;
    static const ReportListKind kKind;

    CHqStatisticsReportView() : CHqReportListView(kKind) {}
    std::string CaptionText() const override;
};
