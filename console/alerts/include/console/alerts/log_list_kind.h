// What tells the SNMP-trap log list from the syslog log list: the two windows share one base and
// read every difference from their kind's row here.
#pragma once

#include <array>
#include <cstddef>

namespace alerts {

// One filter of a log list: the record field it reads and whether the find dialog offers a
// match-case flag for it (without one, a plain search is always case-sensitive and a regular
// expression never ignores case).
struct LogFilterField {
    const char* field;
    bool hasCaseFlag;
};

inline constexpr std::size_t kMaxLogFilters = 4;

struct LogListKind {
    int logKind;             // given to the passive-log record: 2 traps, 3 syslog
    const char* commandBar;  // the list's own command bar
    int windowCode;          // its code in the window table
    std::size_t filterCount;
    std::array<LogFilterField, kMaxLogFilters> filters;  // in the order they are tested
    bool loadsOnSelect;         // 2041 loads (else it only sets the force-reload flag)
    bool loadsBeforeExport;     // 2235 loads before the spreadsheet export
    bool restoresOnReshow;      // 2241 loads in restore state after clearing
    bool loadsAfterAnyCommand;  // a command always loads (else only when forced)
};

inline constexpr LogListKind kSnmpTrapLogList{
    2,
    "TOOL_SNMPTRAP_OBJECT",
    77,
    3,
    {{{"src", false}, {"oid", false}, {"content", true}, {nullptr, false}}},
    true,
    true,
    true,
    true};

inline constexpr LogListKind kSyslogLogList{
    3,
    "TOOL_SYSLOG_OBJECT",
    78,
    4,
    {{{"src", false}, {"facility", true}, {"level", true}, {"content", true}}},
    false,
    false,
    false,
    false};

}  // namespace alerts
