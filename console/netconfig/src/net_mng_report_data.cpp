#include "console/netconfig/net_mng_report_data.h"

#include <ctime>
#include <utility>

#include "console/data/value_conversion.h"
#include "console/netconfig/node_document.h"
#include "datalane/datalane.h"
#include "rollup/rollup.h"

namespace {

constexpr const char* kMonitorField = "MonitorId";
// Datalane's answer when a reply would pass the client's reply limit (refused before it is read).
constexpr int kReplyTooLong = 108;

class ScopedHandles {
public:
    ~ScopedHandles() {
        CloseCRHandle(cursor);
        CloseRSHandle(records);
        CloseDBHandle(database);
    }
    void* database = reinterpret_cast<void*>(-1);
    void* records = reinterpret_cast<void*>(-1);
    void* cursor = reinterpret_cast<void*>(-1);
};

// Reads every row of the open record set into `out`.
void ReadRows(ScopedHandles& handles, std::vector<NetLogRecord>& out) {
    if (GetCursor(handles.records, handles.cursor) != 1) return;
    for (;;) {
        std::map<std::string, vorn::VariableData> row;
        std::int64_t recordId = 0;
        vorn::TimeFace time;
        if (CursorNext(handles.cursor, row, recordId, time) != 1) break;
        NetLogRecord record;
        int state = 0;
        for (auto& [name, value] : row) {
            if (name == "State")
                state = VariableDataToInt(value);
            else
                record.emplace(name, std::move(value));
        }
        record["zqrid"].SetInt64(recordId);
        record["zq_monitortime"].SetInt64(time.GetTime());
        record["zq_stat"].SetInt(ZqSaveDataToSrcStat(state));
        out.push_back(std::move(record));
    }
}

// Reads the records of [begin, end] (seconds, both ends included) into `out` in the server's
// order; a span whose one reply would pass the client's reply limit is read as its two halves,
// each on a database handle of its own. 1 when the whole span was read; otherwise `out` keeps
// what came (a single second past the limit cannot be split).
int ReadSpanInParts(const std::string& server, std::int64_t begin, std::int64_t end,
                    std::vector<NetLogRecord>& out) {
    int selected = 0;
    {
        ScopedHandles handles;
        if (OpenDB(server, CNetMngReportData::kDatabase, "", "", handles.database, 1) != 1)
            return 0;
        selected = SelectRecordByTime(handles.database, handles.records, CNetMngReportData::kTable,
                                      vorn::TimeFace(begin), vorn::TimeFace(end));
        if (selected == 1) {
            ReadRows(handles, out);
            return 1;
        }
    }
    if (selected != kReplyTooLong || begin >= end) return 0;
    const std::int64_t middle = begin + (end - begin) / 2;
    if (ReadSpanInParts(server, begin, middle, out) != 1) return 0;
    return ReadSpanInParts(server, middle + 1, end, out);
}

// The time of the table's newest record; false when there is none or it cannot be read.
bool NewestRecordTime(const std::string& server, std::int64_t& time) {
    ScopedHandles handles;
    if (OpenDB(server, CNetMngReportData::kDatabase, "", "", handles.database, 1) != 1 ||
        SelectRecordByRecentCount(handles.database, handles.records, CNetMngReportData::kTable,
                                  1) != 1 ||
        GetCursor(handles.records, handles.cursor) != 1)
        return false;
    std::map<std::string, vorn::VariableData> row;
    std::int64_t recordId = 0;
    vorn::TimeFace when;
    if (CursorNext(handles.cursor, row, recordId, when) != 1) return false;
    time = when.GetTime();
    return true;
}

std::string MonitorOf(const NetLogRecord& record) {
    auto found = record.find(kMonitorField);
    return found != record.end() ? VariableDataToString(found->second) : std::string();
}

}  // namespace

CNetMngReportData::CNetMngReportData(std::string server) : m_strServer(std::move(server)) {}

bool CNetMngReportData::BelongsTo(const std::string& monitorId, const std::string& nodeId) {
    if (monitorId.compare(0, nodeId.size(), nodeId) != 0) return false;
    return monitorId.size() == nodeId.size() || monitorId[nodeId.size()] == '.';
}

int CNetMngReportData::ReadAll() {
    DatalaneThreadTimeout bound(m_nTimeoutSeconds);
    ++m_nReads;
    int selected = 0;
    {
        ScopedHandles handles;
        if (OpenDB(m_strServer, kDatabase, "", "", handles.database, 1) != 1) return 0;
        selected = SelectAllRecord(handles.database, handles.records, kTable);
        if (selected == 1) {
            ReadRows(handles, m_allRecords);
            return 1;
        }
    }
    // A table too large for one reply is read by time, from the beginning to its newest record.
    std::int64_t newest = 0;
    if (selected != kReplyTooLong || !NewestRecordTime(m_strServer, newest)) return 0;
    return ReadSpanInParts(m_strServer, 0, newest, m_allRecords);
}

int CNetMngReportData::ReadSpan(const vorn::TimeFace& begin, const vorn::TimeFace& end) {
    DatalaneThreadTimeout bound(m_nTimeoutSeconds);
    ++m_nReads;
    return ReadSpanInParts(m_strServer, begin.GetTime(), end.GetTime(), m_allRecords);
}

int CNetMngReportData::LoadRecords(const std::string& nodeId) {
    if (m_nLimit == kLatestCount && nodeId == m_strNodeId) return 1;
    m_nLimit = kLatestCount;
    m_strNodeId = nodeId;
    m_allRecords.clear();
    ReadAll();
    FilterRecords();
    return 1;
}

int CNetMngReportData::Refresh(const vorn::TimeFace& end, const vorn::TimeFace& begin,
                               const std::string& nodeId) {
    m_begin = begin;
    m_end = end;
    m_strNodeId = nodeId;
    m_nLimit = 0;
    m_allRecords.clear();
    const int result = ReadSpan(begin, end);
    FilterRecords();
    return result;
}

void CNetMngReportData::FilterRecords() {
    m_resultRecords.clear();
    if (m_nLimit <= 0) {
        m_monitorCounts.clear();
        for (const NetLogRecord& record : m_allRecords) {
            if (record.find(kMonitorField) == record.end()) continue;
            const std::string monitor = MonitorOf(record);
            if (BelongsTo(monitor, m_strNodeId)) m_resultRecords.push_back(record);
            ++m_monitorCounts[monitor];
        }
        return;
    }
    for (const NetLogRecord& record : m_allRecords) {
        if (static_cast<int>(m_resultRecords.size()) >= m_nLimit) break;
        if (record.find(kMonitorField) == record.end()) continue;
        if (BelongsTo(MonitorOf(record), m_strNodeId)) m_resultRecords.push_back(record);
    }
}

int CNetMngReportData::CountOf(const std::string& monitorId) const {
    auto found = m_monitorCounts.find(monitorId);
    return found != m_monitorCounts.end() ? found->second : 0;
}

void MakeNetMngQuerySpan(vorn::TimeFace& begin, vorn::TimeFace& end) {
    end = vorn::TimeFace::GetNowTime();
    const std::time_t now = static_cast<std::time_t>(end.GetTime());
    std::tm local{};
    localtime_r(&now, &local);
    begin = vorn::TimeFace(end.GetTime() - static_cast<std::int64_t>(local.tm_mday - 1) * 86400);
}

std::string NetMonitorDeviceId(const std::string& monitorId) {
    const std::string suffix = CNodeDocument::kMonitorSuffix;
    const std::size_t at = monitorId.find(suffix);
    return at != std::string::npos ? monitorId.substr(0, at) : std::string();
}
