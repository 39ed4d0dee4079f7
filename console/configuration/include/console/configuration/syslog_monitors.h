// The monitors of a syslog passive device: one per watched syslog rule set, with the id
// "<device id>.SubMonitor.<rule number>". What the syslog dialog decides on confirmation (which
// rule sets get a new monitor, which monitors go) and how a new monitor is made, apart from the
// dialog's window.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "console/configuration/rule_store.h"

class CCommObj;

// The names the rule list shows; the last entry of each is "ALL". Empty outside the tables.
const char* SyslogFacilityName(int index);  // 25 entries, 0-23 the protocol's facilities
const char* SyslogLevelName(int index);     // 9 entries, 0-7 the protocol's severities

// The rule number of a monitor id: the decimal number after its last "." (the whole id when it
// has none); 0 when that is no number.
int RuleNumberOfMonitorId(const std::string& id);
std::string SyslogMonitorId(const std::string& deviceId, int rule);

// What the dialog found when it opened: the device's monitors by rule number, and the monitors
// whose rule set is unknown (listed for removal once, whatever the ticks).
struct SyslogMonitorState {
    std::map<int, std::string> existing;
    std::vector<std::string> removals;
};
// Sorts the device's monitor ids (in tree order) against the known rule sets.
SyslogMonitorState FindSyslogMonitors(const std::vector<std::string>& monitorIds,
                                      const std::set<int>& knownRules);

// The outcome of a confirmation: the rule sets that get a new monitor (in row order) and every
// monitor to remove (the unknown ones first, then those of unticked rule sets).
struct SyslogMonitorPlan {
    std::vector<int> newRules;
    std::vector<std::string> removals;
};
// From the state at opening and the rule numbers of the ticked rows, in row order. False, with
// nothing planned, when no rule set is known: rule sets that could not be read must not list
// every monitor of the device for removal.
bool PlanSyslogMonitors(const SyslogMonitorState& state, const std::vector<int>& tickedRules,
                        bool anyKnownRule, SyslogMonitorPlan& plan);

// A new monitor of `rule` under the device, for the console's server: type 1, its id, and its
// properties in their order (own ones, then page2 and page1). The plug-in's input pages are added
// by the caller between the own properties and the pages (the dialog reads them from the local
// tree file).
constexpr const char* kSyslogPlugin = "SyslogPassive";
std::unique_ptr<CCommObj> MakeSyslogMonitor(const std::string& deviceId, const SyslogRule& rule,
                                            const std::string& server, int webPort,
                                            const std::string& clientGuid);
// The page properties of a new monitor, set after its input pages.
void SetSyslogMonitorPages(CCommObj& monitor, const SyslogRule& rule);
