// One EventLog record as the event log page and the device event view list it: the row record
// (CEventInfo) with the cells' typed sort values and the level's picture, read from a record of
// the log view (field name to value). A record whose monitor the document does not hold, or
// that lies outside the query's objects, gives no row.
//
// The level table is the one every event list shares: 1 normal, 2 warning, 3 error, each with a
// dot for an ordinary monitor and a sun for an important one; any other level reads as normal
// with the green sun, whatever the monitor.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/pages/node/event_info.h"
#include "foundation/values/variable_data.h"

class CCommObj;
class CHqDataDocoment;
struct TreeData;

namespace alerts {

struct EventLevelLook {
    int textId;        // 33516, 33280 or 33653
    const char* icon;  // a skin image key
};
EventLevelLook GetEventLevelText(int level, bool important);

struct EventLogScope {
    CHqDataDocoment* document = nullptr;
    // The query's objects; a row's monitor must lie under one of them.
    std::list<std::string> objects;
    std::string timePattern;  // text 185
    // The level texts by their ids (those of GetEventLevelText); a missing one shows empty.
    std::map<int, std::string> levelTexts;
    std::function<std::string(CCommObj& monitor)> pluginLabel;
};

struct EventLogRow {
    CEventInfo info;
    TreeData* node = nullptr;  // the monitor's node (the document's)
    bool hasLevel = false;
    vorn::VariableData levelValue;  // the record's EventLevel as it came
    const char* icon = nullptr;
    bool hasTime = false;
    vorn::VariableData timeValue;  // the record's CreatTime as it came
    bool hasType = false;          // a type label was found
};

using EventLogRecord = std::map<std::string, vorn::VariableData>;

// The row of `record`, or null when it is left out. A value of an unexpected kind reads as its
// text or number would (never a crash).
std::unique_ptr<EventLogRow> ReadEventLogRecord(const EventLogRecord& record,
                                                const EventLogScope& scope);

// The progress values a load of `count` records reports, in order: 1 and 2 (the request), the
// steps (the first record and one every count / 100 + 1 records, none of 0 or 100), then 100.
std::vector<int> EventLogProgress(int count);

// A record id: zqrid as the log view gives it (a time value of the number) or any integer.
std::int64_t EventRecordId(const vorn::VariableData& value);

}  // namespace alerts
