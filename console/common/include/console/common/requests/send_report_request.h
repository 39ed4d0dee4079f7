// SendReportRequest: the recipients of a report mail (CSendReportDlg, owned by the report
// outputs' area).
#pragma once

#include <string>

struct SendReportRequest {
    // In and out: the recipient text as typed (addresses separated by ';', ',' or blanks),
    // changed only after IDOK.
    std::string recipients;
};
