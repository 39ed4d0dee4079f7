// ReportTimeRequest: a time range for a report's query, with the averaging choice
// (CReportTimeDlg, owned by the reports area).
#pragma once

#include <cstdint>

struct ReportTimeRequest {
    // In and out: the beginning and end as a date and a time of day (seconds since 1970 each:
    // the date part of the first, the time-of-day part of the second), changed only after IDOK.
    std::int64_t beginDate = 0;
    std::int64_t beginTime = 0;
    std::int64_t endDate = 0;
    std::int64_t endTime = 0;
    // In and out: the averaging choice 0-6 (texts 34286, 34364, 33565, 33327, 33075, 34250,
    // 32945); 3 is chosen when the dialog opens.
    int average = 3;
    // In: 0 hides the averaging choice.
    int showAverage = 1;
};
