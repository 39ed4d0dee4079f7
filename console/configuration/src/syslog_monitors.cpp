#include "console/configuration/syslog_monitors.h"

#include <cctype>
#include <cstdlib>

#include "console/data/comm_obj.h"

namespace {

constexpr const char* kFacilities[] = {
    "Kernel",    "User",         "Mail",   "Daemon",   "Auth",       "Syslog", "Lpr",
    "News",      "UUCP",         "Cron",   "Security", "FTP Daemon", "NTP",    "Log audit",
    "Log alert", "Clock Daemon", "Local0", "Local1",   "Local2",     "Local3", "Local4",
    "Local5",    "Local6",       "Local7", "ALL"};
constexpr const char* kLevels[] = {"Emergency", "Alert",         "Critical", "Error", "Warning",
                                   "Notice",    "Informational", "Debug",    "ALL"};

void Set(CCommObj& monitor, const char* section, const char* name, const std::string& value) {
    PropertyValue property(value);
    property.m_strName = name;
    property.m_strText = value;
    monitor.SetProp(section, name, true, property);
}

}  // namespace

const char* SyslogFacilityName(int index) {
    return index >= 0 && index < static_cast<int>(std::size(kFacilities)) ? kFacilities[index] : "";
}

const char* SyslogLevelName(int index) {
    return index >= 0 && index < static_cast<int>(std::size(kLevels)) ? kLevels[index] : "";
}

int RuleNumberOfMonitorId(const std::string& id) {
    const std::size_t dot = id.rfind('.');
    const std::string tail = dot == std::string::npos ? id : id.substr(dot + 1);
    return std::atoi(tail.c_str());
}

std::string SyslogMonitorId(const std::string& deviceId, int rule) {
    return deviceId + ".SubMonitor." + std::to_string(rule);
}

SyslogMonitorState FindSyslogMonitors(const std::vector<std::string>& monitorIds,
                                      const std::set<int>& knownRules) {
    SyslogMonitorState state;
    for (const std::string& id : monitorIds) {
        const int rule = RuleNumberOfMonitorId(id);
        if (knownRules.count(rule) == 0)
            state.removals.push_back(id);
        else
            state.existing[rule] = id;
    }
    return state;
}

bool PlanSyslogMonitors(const SyslogMonitorState& state, const std::vector<int>& tickedRules,
                        bool anyKnownRule, SyslogMonitorPlan& plan) {
    plan = SyslogMonitorPlan();
    if (!anyKnownRule) return false;
    std::map<int, std::string> unticked = state.existing;
    for (int rule : tickedRules) {
        auto kept = unticked.find(rule);
        if (kept != unticked.end())
            unticked.erase(kept);  // the device's monitor of that rule set stays
        else if (state.existing.count(rule) == 0)
            plan.newRules.push_back(rule);
    }
    plan.removals = state.removals;
    for (const auto& [rule, id] : unticked) plan.removals.push_back(id);
    return true;
}

std::unique_ptr<CCommObj> MakeSyslogMonitor(const std::string& deviceId, const SyslogRule& rule,
                                            const std::string& server, int webPort,
                                            const std::string& clientGuid) {
    auto monitor = std::make_unique<CCommObj>(SharedText(server), webPort, SharedText(clientGuid));
    monitor->m_nType = 1;
    monitor->m_strId = SyslogMonitorId(deviceId, rule.m_nId);
    const std::string name = "Syslog " + rule.m_strName;
    Set(*monitor, "", "_important_level", "");
    Set(*monitor, "", "zq_errfreqsec", "");
    Set(*monitor, "", "zq_plan", "4");
    Set(*monitor, "", "zqdisable", "0");
    Set(*monitor, "", "zqname", name);
    Set(*monitor, "", "zqpluginname", kSyslogPlugin);
    Set(*monitor, "", "zqhelp", name);
    monitor->m_strName = name;
    return monitor;
}

void SetSyslogMonitorPages(CCommObj& monitor, const SyslogRule& rule) {
    Set(monitor, "page2", "_distancetime", "12");
    Set(monitor, "page2", "_distancetime_unit", "hour");
    Set(monitor, "page2", "zq_checkerr", "1");
    Set(monitor, "page1", "_syslogrule", std::to_string(rule.m_nId));
    Set(monitor, "page1", "_syslogrule_Label", rule.m_strName);
}
