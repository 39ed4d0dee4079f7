// The alert-report, event-log and operation-log pages fill their lists from three JSON views of
// the web service; the rows come out like rows read from the record database (field name to
// value), so the pages treat both alike.
//
// Request: GET http://<server>:<port>/get<Kind>View.json?opt=2&mrid=<first>&time=<second>, the two
// values the decimal seconds of the two times. Reply: a leading decimal number, the JSON text
// from the fifth byte on: an object whose members "SendData1" ... "SendData<n>" (n = its member
// count) each hold one record's percent-encoded JSON text (log_view_records.h).
#pragma once

#include <list>
#include <map>
#include <string>

#include "foundation/values/time_face.h"
#include "foundation/values/variable_data.h"

// Row fields by kind (times and row ids as time values, tag 9):
//   "AlertReport": zqrid, zq_monitortime, AlertId, MonitorId, Rollup, Remark, SendType, SendTime
//   "EventLog":    zqrid, zq_monitortime, CreatTime, DeviceId, EventType, MonitorId, Rollup,
//                  Remark, Source, EventLevel, LastRollup
//   "OperateLog":  zqrid, zq_monitortime, CreatTime, Description, LoginPCIp, LoginPCName,
//                  OperateType, Remark, UserId, UserName
// ("CreatTime" is spelled as in the server's tables and takes the record's "CreateTime".)
//
// Appends one row per record and returns true when the reply's leading number is positive, the
// body is longer than 5 bytes and the JSON parses (also when it holds no record). False, rows
// unchanged, for a failed request or any other reply; nothing is shown or logged. A kind other
// than the three, a port that is not a number of 1 to 65535 or a server that is not a plain host
// name or address sends nothing and gives false, so no caller's text reaches the URL. The
// member "SendData<i>" that is missing or not a text gives a row of the record's initial values.
bool SelectLogViewRecords(std::list<std::map<std::string, vorn::VariableData>>* rows,
                          const std::string& server, const std::string& port,
                          const std::string& logKind, vorn::TimeFace first, vorn::TimeFace second);

// The reply rules alone, on a body taken up to its first NUL: appends the rows of a reply of the
// log kind and answers as SelectLogViewRecords does (false, rows unchanged, for another kind).
bool ReadLogViewBody(const std::string& logKind, const std::string& text,
                     std::list<std::map<std::string, vorn::VariableData>>& rows);

// The read time-out of the log-view requests in seconds (60 unless set).
void SetLogViewTimeout(int seconds);
