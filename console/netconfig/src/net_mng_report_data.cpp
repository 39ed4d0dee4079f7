#include "console/netconfig/net_mng_report_data.h"

#include <ctime>
#include <utility>

#include "console/data/value_conversion.h"
#include "console/netconfig/node_document.h"
#include "datalane/datalane.h"
#include "rollup/rollup.h"

namespace {

constexpr const char* kMonitorField = "MonitorId";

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
    ScopedHandles handles;
    if (OpenDB(m_strServer, kDatabase, "", "", handles.database, 1) != 1) return 0;
    if (SelectAllRecord(handles.database, handles.records, kTable) != 1) return 0;
    ReadRows(handles, m_allRecords);
    return 1;
}

int CNetMngReportData::ReadSpan(const vorn::TimeFace& begin, const vorn::TimeFace& end) {
    DatalaneThreadTimeout bound(m_nTimeoutSeconds);
    ++m_nReads;
    ScopedHandles handles;
    if (OpenDB(m_strServer, kDatabase, "", "", handles.database, 1) != 1) return 0;
    if (SelectRecordByTime(handles.database, handles.records, kTable, begin, end) != 1) return 0;
    ReadRows(handles, m_allRecords);
    return 1;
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
