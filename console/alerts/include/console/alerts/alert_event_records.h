// The alert-event record operations: the readers of a record of AlertEventLog or
// HisAlertEventLog (a field map from CursorNext) into an AlertEventRow, its two writers (the
// record rewritten in place; the event moved into the history table) and the announcements of
// a confirmation and a deletion on the alert service's queue "alertmq".
//
// Readers: every field the map holds replaces the row's value; an absent field leaves it as it
// was. Times are taken only from time values (tag 9), texts as the value's text form, integers
// through the value's text form, so a value of another kind than expected never crashes.
//
// The calls block the calling thread for the data server's round trips.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "console/alerts/alert_event_row.h"
#include "foundation/values/time_face.h"
#include "foundation/values/variable_data.h"

namespace alerts {

inline constexpr const char* kAlertEventTable = "AlertEventLog";
inline constexpr const char* kHistoryAlertEventTable = "HisAlertEventLog";
inline constexpr const char* kAlertEventDatabase = "zqdb";
inline constexpr const char* kAlertQueue = "alertmq";
inline constexpr const char* kConfirmLabel = "alerteventconfirm";
inline constexpr const char* kDeleteLabel = "alerteventdel";

using AlertEventFields = std::map<std::string, vorn::VariableData>;

// A record of AlertEventLog: the record id, then the fields of the current table (every one but
// the close time).
void ReadAlertEventRecord(std::int64_t recordId, const AlertEventFields& fields,
                          AlertEventRow& row);
// A record of HisAlertEventLog: as above, with the close time and the closing user; the row is
// marked as a history row. Always true.
bool ReadHistoryAlertEventRecord(std::int64_t recordId, const AlertEventFields& fields,
                                 AlertEventRow& row);

// The thirteen values of a current record, in the table's column order: update time, begin
// time, monitor id, device id, source, level, event type, event count, remark, confirmation
// time, confirmer, confirmation text, update id.
std::list<vorn::VariableData> AlertEventValues(const AlertEventRow& row);
// The fifteen values of a history record: the thirteen, the close time and the closing user.
std::list<vorn::VariableData> HistoryAlertEventValues(const AlertEventRow& row);

// Rewrites the row's own record: a current row in AlertEventLog at its record id, a history row
// in HisAlertEventLog at its record id with its close time and closing user. True when the data
// server answered 1; a refusal is in the client log.
bool WriteAlertEventRecord(const AlertEventRow& row, void*& database);

// Closes a current event: its values with `closeTime` and `closingUser` are written into
// HisAlertEventLog at the key of its update id; only when that succeeded is the current record
// deleted. True when both succeeded. A history row is not moved (false, nothing written).
bool MoveAlertEventToHistory(const AlertEventRow& row, void*& database, vorn::TimeFace closeTime,
                             int closingUser);

// Announces a confirmation on the open queue: the record id as a 64-bit value, label
// "alerteventconfirm". The data server's result.
int PushAlertEventConfirm(const AlertEventRow& row, void*& queue);
// Announces a deletion: the monitor id as a text, label "alerteventdel". The data server's
// result.
int PushAlertEventDelete(const AlertEventRow& row, void*& queue);

}  // namespace alerts
