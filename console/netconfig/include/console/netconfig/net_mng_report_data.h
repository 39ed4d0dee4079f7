// CNetMngReportData: the configuration log records of the network-configuration monitors, read
// from the table "NetDevConfMgrLog" of the database "zqdb" on a server, and the records of one
// node (its devices' monitors) picked from them.
//
// A record is the row's fields (but State) with zqrid (the record id), zq_monitortime (seconds
// since 1970) and zq_stat (the row's State as the pages show it). LoadRecords reads the whole
// table and keeps the node's first ten records, in table order, and reads nothing again for the
// node it read last; Refresh reads the records of a time span, keeps all of the node's, and
// counts the records of every monitor of the span.
//
// A read whose one reply would pass the client's reply limit (SetMaxReplyLength: a table of 10^5
// backups is some 410 MB) is made in time spans instead, each halved until its reply fits, in
// time order; the whole table so read runs from the beginning of time to its newest record.
//
// A monitor belongs to a node when its id is the node's id or continues it after a "." (so the
// node 1.SD.1 does not take the records of 1.SD.10). Reads are bounded by the calling thread's
// Datalane time-out (the object's, 60 s unless set); no other thread's requests change.
//
// One thread at a time: the loader writes, the user-interface thread reads only while the loader
// waits for it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/values/time_face.h"
#include "foundation/values/variable_data.h"
#include "platform/object.h"

using NetLogRecord = std::map<std::string, vorn::VariableData>;

class CNetMngReportData : public CObject {
public:
    static constexpr int kLatestCount = 10;
    static constexpr const char* kTable = "NetDevConfMgrLog";
    static constexpr const char* kDatabase = "zqdb";

    explicit CNetMngReportData(std::string server);

    // 1 in every case (a failed read keeps what it got).
    int LoadRecords(const std::string& nodeId);
    // The read's result (1 when the span was read).
    int Refresh(const vorn::TimeFace& end, const vorn::TimeFace& begin, const std::string& nodeId);
    // Picks the node's records out of everything read (see above).
    void FilterRecords();

    // Whether monitor `monitorId` belongs to the node `nodeId`.
    static bool BelongsTo(const std::string& monitorId, const std::string& nodeId);

    const std::vector<NetLogRecord>& AllRecords() const { return m_allRecords; }
    const std::vector<NetLogRecord>& ResultRecords() const { return m_resultRecords; }
    int CountOf(const std::string& monitorId) const;
    int GetLimit() const { return m_nLimit; }
    // How many reads of the table were made (tests).
    int ReadCount() const { return m_nReads; }
    void SetTimeoutSeconds(int seconds) { m_nTimeoutSeconds = seconds; }

private:
    int ReadAll();
    int ReadSpan(const vorn::TimeFace& begin, const vorn::TimeFace& end);

    std::string m_strServer;
    std::vector<NetLogRecord> m_allRecords;
    std::vector<NetLogRecord> m_resultRecords;
    vorn::TimeFace m_begin;
    vorn::TimeFace m_end;
    std::string m_strNodeId;
    int m_nLimit = 0;
    std::unordered_map<std::string, int> m_monitorCounts;
    int m_nReads = 0;
    int m_nTimeoutSeconds = 60;
};

// The span of the month's records: `end` now, `begin` the first day of this month at the present
// time of day (on the first day, now).
void MakeNetMngQuerySpan(vorn::TimeFace& begin, vorn::TimeFace& end);
// The device id of a network-configuration monitor's id; empty when it is none.
std::string NetMonitorDeviceId(const std::string& monitorId);
