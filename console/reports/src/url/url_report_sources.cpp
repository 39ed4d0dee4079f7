#include "console/reports/url/url_report_sources.h"

#include <utility>

#include "console/data/data_host.h"
#include "console/data/record_queries.h"
#include "console/data/record_reads.h"
#include "datalane/datalane.h"
#include "rollup/rollup.h"

namespace {

void ReadUrlReportRecords(const std::string& server, const std::string& table, vorn::TimeFace begin,
                          vorn::TimeFace end, RecordRows& rows) {
    CDataHost& host = GetDataHost();
    if (host.IsSingleServer()) {
        GetDataRecordThHqU(table, &rows, server, host.GetWebPort(), 0, begin, end, nullptr);
        return;
    }
    LongReadTimeout longer;
    LoadStateHistory(table, &rows, server, begin, end, nullptr);
}

// The state in the table's dynamic head (Rollup's read of it): the newest record's state.
bool ReadUrlReportState(const std::string& server, const std::string& monitorId, void*& handle,
                        std::int32_t& state) {
    // A failed open (null) is not tried again within the step.
    if (handle == nullptr) return false;
    if (handle == reinterpret_cast<void*>(-1) && OpenDB(server, "zqdb", "", "", handle, 1) != 1) {
        handle = nullptr;
        return false;
    }
    TableDYN dyn;
    std::string text;
    return ZqGetSimpleDyn(handle, monitorId, dyn, text, state) == 1;
}

}  // namespace

UrlReportSources UrlReportSources::Defaults(UrlReportSources given) {
    if (!given.readRecords) given.readRecords = &ReadUrlReportRecords;
    if (!given.readState) given.readState = &ReadUrlReportState;
    if (!given.now) given.now = [] { return vorn::TimeFace::GetNowTime(); };
    return given;
}
