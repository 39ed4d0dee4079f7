// The monitor overview's two log lists apart from their window: today's AlertReport and EventLog
// records (field maps as the record reads give them) become CAlertLogInfo and CEventInfo records
// of one monitor, and those records become the lists' cells.
//
// A reader works on a thread of its own, so everything it needs of the console is taken on the
// user-interface thread when it starts (OverviewLogScope): the monitor it reads for, the alert
// rules' names, and the texts in the operator's language. It never looks at the page's current
// monitor again; the page drops an answer for a monitor it no longer shows.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "console/data/record_row.h"

class CAlertLogInfo;
class CEventInfo;
struct TreeData;

struct OverviewAlertRule {
    std::string name;
    std::string groupName;
};

struct OverviewLogScope {
    std::string monitorId;
    std::string monitorName;
    std::string deviceId;  // empty when the monitor's node has no parent
    std::string deviceName;
    std::string pluginLabel;  // the event type text of the monitor's events
    bool important = false;
    TreeData* node = nullptr;  // the monitor's node; null drops every record that names a monitor
    std::map<int, OverviewAlertRule> alerts;   // the alert rules by id
    std::string timePattern;                   // text 185
    std::array<std::string, 5> sendTypeTexts;  // the send type codes 0..4
    std::array<std::string, 3> levelTexts;     // normal, warning, error (33516, 33280, 33653)
};

// The scope of the monitor's node as the console holds it now: names, the important mark and the
// plug-in label from the data document, the rules from the alert rules' seam, the texts of the
// thread's language. User-interface thread only. A null node gives an empty scope.
OverviewLogScope TakeOverviewLogScope(TreeData* node);

// One AlertReport record of the scope's monitor: null when the record has no AlertId, its rule is
// not among the scope's, or it names another monitor (a record without MonitorId is kept, with no
// monitor names).
std::unique_ptr<CAlertLogInfo> MakeAlertLogInfo(const RecordRow& fields,
                                                const OverviewLogScope& scope);
// One EventLog record of the scope's monitor: null unless its MonitorId is the scope's.
std::unique_ptr<CEventInfo> MakeEventInfo(const RecordRow& fields, const OverviewLogScope& scope);

// The text of an event level (1 normal, 2 warning, 3 error, anything else normal), and the level
// replaced by its picture's index: the sun of an important monitor, else the dot.
std::string GetEventLevelText(int& level, bool important,
                              const std::array<std::string, 3>& levelTexts);

// Remarks on one line: an alert's remark holds its line breaks escaped as the four characters
// \r\n, an event's as CR LF; each becomes ",".
std::string JoinEscapedBreaks(const std::string& remark);
std::string JoinLineBreaks(const std::string& remark);

// A record id (zqrid, held as a time value of its number) or any integer field.
std::int64_t RecordIdOf(const RecordRow& fields);
