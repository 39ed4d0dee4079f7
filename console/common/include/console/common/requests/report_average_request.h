// ReportAverageRequest: shows a curve's average, maximum and minimum (CReportAvgDlg, owned by
// the reports area). Nothing comes back but the result.
#pragma once

struct ReportAverageRequest {
    // In: the values shown.
    double average = 0.0;
    double maximum = 0.0;
    double minimum = 0.0;
};
