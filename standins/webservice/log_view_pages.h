// The three log views of the record database zqdb: getAlertReportView.json (table AlertReport),
// getEventLogView.json (EventLog) and getOperateLogView.json (OperateLog).
//
// Query: opt=2, mrid=<begin> and time=<end>, both seconds since 1970 in decimal; the records
// whose time lies between the two (both included) are answered, newest first. Answer: a
// four-byte status field ("1" or "0" padded with blanks), then a JSON object whose members
// "SendData1" ... "SendData<n>" each hold one record's JSON, percent-encoded: the record's
// fields under their own names (the stored "CreatTime" as "CreateTime"), times as seconds,
// "zq_monitortime" the record's time and "zqrid" its record id. The status is 1 whenever the
// query was read, also when the table is missing or holds no record in the range; it is never
// a record count, since the JSON starts at the fifth byte whatever the count's width.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "web_pages.h"

namespace standins::web {

struct LogViewQuery {
    std::string table;  // AlertReport, EventLog or OperateLog
    std::int64_t begin = 0;
    std::int64_t end = 0;
};

// The table of a page path ("getEventLogView.json" gives EventLog); empty for any other path.
std::string LogViewTable(const std::string& path);
// Checks one request: opt must be 2, mrid and time whole decimal numbers (an optional minus
// sign, at most 18 digits). False (with the reason) otherwise.
bool ParseLogViewQuery(const std::string& path, const std::map<std::string, std::string>& query,
                       LogViewQuery& out, std::string* why);
// The answer's body for a status and the records' JSON texts (not yet encoded), in order.
std::string LogViewBody(bool ok, const std::vector<std::string>& records);

// opt=1&mrid=<record id>: deletes that record of the page's table; "1" when it was deleted,
// "0" for an id that is not a whole positive number, no such record or no database.
std::string DeleteLogViewRecord(const std::string& path,
                                const std::map<std::string, std::string>& query,
                                const PageContext& context);

// The page: opt=2 reads as above, opt=1 deletes.
HttpReply LogView(const std::string& path, const std::map<std::string, std::string>& query,
                  const PageContext& context);

}  // namespace standins::web
