// The records of the web service's three log views: alert reports (notifications sent), events
// and the operation log. The service sends one record at a time as percent-encoded JSON text;
// each reader fills one record from it.
//
// Reading a row text: percent-decode it ("%xx" becomes that byte, '+' a blank, no conversion
// from UTF-8), parse it as JSON, then take every member with JsonCpp's own conversions: whole
// numbers as integers, texts as strings, times and row ids as doubles cut to whole 64-bit
// numbers (12.9 gives 12). An absent member gives 0 or the empty text. A text that is not a JSON
// object, or a member that does not convert (a text where a number belongs, a time outside the
// 64-bit range), leaves the record exactly as it was.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

// Each record carries a lock for its owner; the readers never take it.
struct AlertReportJson {
    std::mutex m_lock;
    std::int32_t AlertId = 0;
    std::string MonitorId;
    std::int32_t Rollup = 0;
    std::string Remark;
    std::int32_t SendType = 0;
    std::int64_t SendTime = 0;
    std::int64_t zq_monitortime = 0;
    std::int64_t zqrid = -1;
};

struct EventLogJson {
    std::mutex m_lock;
    std::int64_t CreateTime = 0;
    std::string DeviceId;
    std::int32_t EventLevel = 0;
    std::string EventType;
    std::int32_t LastRollup = 0;
    std::string MonitorId;
    std::int32_t Rollup = 0;
    std::string Remark;
    std::string Source;
    std::int64_t zq_monitortime = 0;
    std::int64_t zqrid = -1;
};

struct OperateLogJson {
    std::mutex m_lock;
    std::int64_t CreateTime = 0;
    std::string Description;
    std::string LoginPCIp;
    std::string LoginPCName;
    std::int32_t OperateType = 0;
    std::string Remark;
    std::int32_t UserId = 0;
    std::string UserName;
    std::int64_t zq_monitortime = 0;
    std::int64_t zqrid = 0;  // unlike the other two, 0 before anything is read
};

// Fill `record` from one row text of its view (see above). Nothing is returned or logged.
void ParseAlertReportJson(AlertReportJson& record, const std::string& text);
void ParseEventLogJson(EventLogJson& record, const std::string& text);
void ParseOperateLogJson(OperateLogJson& record, const std::string& text);
