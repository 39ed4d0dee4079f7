/*
 * Turns a stored syslog record into a display row, or into null when the filter turns it away.
 * Each shown field keeps its original value beside its text, and facility and level numbers become
 * names where the protocol defines one. A field that the record lacks leaves the row's member as
 * it was constructed.
 */
#include "console/alerts/syslog_row.h"

#include "console/configuration/syslog_monitors.h"
#include "console/data/value_conversion.h"

namespace alerts {

namespace {

// The syslog protocol's facilities and severities; the tables' further "ALL" entries are a
// choice in the rule dialogs, never a stored value.
constexpr int kSyslogFacilities = 24;
// Severities run from 0 to 7, so 8 is shown as a number, not as the table's ALL entry.
constexpr int kSyslogLevels = 8;

const vorn::VariableData* SyslogField(const SyslogRecord& record, const char* name) {
    const auto found = record.find(name);
    return found == record.end() ? nullptr : &found->second;
}

// Blank text gives an empty string. For "  ab " the first kept position is 2 and the last 3, so
// substr takes 3 - 2 + 1 = 2 characters.
std::string SyslogTrimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

SyslogRow::Field SyslogText(const vorn::VariableData& value) {
    return {VariableDataToString(value), value};
}

}  // namespace

std::string SyslogFacilityText(int value) {
    return value >= 0 && value < kSyslogFacilities ? SyslogFacilityName(value)
                                                   : std::to_string(value);
}

std::string SyslogLevelText(int value) {
    return value >= 0 && value < kSyslogLevels ? SyslogLevelName(value) : std::to_string(value);
}

std::unique_ptr<SyslogRow> ReadSyslogRecord(const SyslogRecord& record,
                                            const SyslogFilter& filter) {
    auto row = std::make_unique<SyslogRow>();
    if (const vorn::VariableData* rid = SyslogField(record, "zqrid")) {
        vorn::TimeFace time;
        // The id may be stored as a time or as a number; a time that cannot be read also goes
        // through the integer conversion.
        row->recordId = rid->GetType() == vorn::VariableData::kTimeFace && rid->GetTimeFace(time)
                            ? time.GetTime()
                            : VariableDataToInt64(*rid);
    }
    if (const vorn::VariableData* time = SyslogField(record, "HappendTime"))
        row->time = SyslogText(*time);
    bool addressFails = false;
    if (const vorn::VariableData* address = SyslogField(record, "HappendIP")) {
        row->address = SyslogText(*address);
        addressFails = filter.mode == 0 && row->address.text != filter.address;
    }
    if (const vorn::VariableData* content = SyslogField(record, "Content")) {
        row->content = SyslogText(*content);
        if (filter.mode == 0) {
            const std::string wanted = SyslogTrimmed(filter.content);
            const bool holds =
                !wanted.empty() && row->content.text.find(wanted) != std::string::npos;
            // With content present, a row is dropped when both tests fail: another address with
            // matching content stays. A blank content filter counts as no match, which leaves the
            // decision to the address.
            if (!holds && addressFails) return nullptr;
        }
    }
    if (const vorn::VariableData* facility = SyslogField(record, "Facility"))
        row->facility = {SyslogFacilityText(VariableDataToInt(*facility)), *facility};
    if (const vorn::VariableData* level = SyslogField(record, "Level"))
        row->level = {SyslogLevelText(VariableDataToInt(*level)), *level};
    return row;
}

}  // namespace alerts
