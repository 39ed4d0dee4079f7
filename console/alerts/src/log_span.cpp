#include "console/alerts/log_span.h"

#include "console/data/data_host.h"
#include "console/data/record_queries.h"
#include "console/data/record_reads.h"
#include "datalane/datalane.h"

namespace alerts {

vorn::TimeFace LogNow() {
    vorn::TimeFace now;
    if (GetServerTime(GetDataHost().GetServerAddress(), now) != 1)
        now = vorn::TimeFace::GetNowTime();
    return now;
}

vorn::TimeFace LogDayStart(vorn::TimeFace now, int daysBack) {
    // Through the calendar, so a day of a clock change still starts at its midnight.
    const vorn::TimeFace day(now.GetYear(), now.GetMonth(), now.GetDay(), 12, 0, 0);
    const vorn::TimeFace earlier(day.GetTime() - static_cast<std::int64_t>(daysBack) * 86400);
    return vorn::TimeFace(earlier.GetYear(), earlier.GetMonth(), earlier.GetDay(), 0, 0, 0);
}

void ReadLogSpan(const std::string& table, vorn::TimeFace begin, vorn::TimeFace end,
                 RecordRows& rows) {
    CDataHost& host = GetDataHost();
    const std::string server = host.GetServerAddress();
    DatalaneThreadTimeout unbounded(-1);
    if (host.IsSingleServer())
        GetDataRecordThHqU(table, &rows, server, host.GetWebPort(), 0, begin, end, nullptr);
    else
        LoadStateHistory(table, &rows, server, begin, end, nullptr);
}

}  // namespace alerts
