// One SysLog record as the syslog records page lists it: each shown field's text and typed
// value (the value is the cell's sort value) and the record id, read from a field map of the
// Datalane select. The filter of a query (mode 0) keeps a record whose sender is the filter's
// address, or whose content holds the trimmed content filter; mode 1 keeps every record.
// Facility and level values name themselves through the syslog tables; a value the tables do
// not hold shows as its number.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "foundation/values/variable_data.h"

namespace alerts {

struct SyslogRow {
    struct Field {
        std::string text;
        vorn::VariableData value;
    };
    Field time, address, facility, level, content;
    std::int64_t recordId = -1;
};

struct SyslogFilter {
    int mode = 1;         // 1: every record; 0: by address and content
    std::string address;  // compared whole
    std::string content;  // looked for inside the content, trimmed of blanks first
};

using SyslogRecord = std::map<std::string, vorn::VariableData>;

// The row of `record`, or null when the filter drops it.
std::unique_ptr<SyslogRow> ReadSyslogRecord(const SyslogRecord& record, const SyslogFilter& filter);

// The shown names of a facility (0-23) and a level (0-7); any other value as its number.
std::string SyslogFacilityText(int value);
std::string SyslogLevelText(int value);

}  // namespace alerts
