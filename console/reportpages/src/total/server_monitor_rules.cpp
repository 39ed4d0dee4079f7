#include "console/reportpages/total/server_monitor_rules.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>

#include "console/data/value_conversion.h"

namespace server_panel {

namespace {

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

bool NoTopOrProcess(const std::string& id) {
    return !Contains(id, "Top5") && !Contains(id, "Process");
}

}  // namespace

const std::vector<std::string>& CandidateKeys(MonitorKind kind) {
    static const std::vector<std::string> ping{"Ping_"};
    static const std::vector<std::string> cpu{"CPU_",     "SnmpCPUInfo_",   "WMICPU_",
                                              "UnixCPU_", "AgentLinuxCPU_", "NetSnmpCPUInfo_"};
    static const std::vector<std::string> physical{"PhysicalMemory_", "SNMPphysicalmemoryInfo_",
                                                   "UnixPhysicalMemory_", "AgentLinuxMem_",
                                                   "WmiPhysicalMemory_"};
    static const std::vector<std::string> memory{"MemoryInfo_", "SnmpMemoryInfo_", "UnixMemory_",
                                                 "AgentLinuxSwap_"};
    switch (kind) {
        case MonitorKind::Ping:
            return ping;
        case MonitorKind::Cpu:
            return cpu;
        case MonitorKind::PhysicalMemory:
            return physical;
        default:
            return memory;
    }
}

std::string SubMonitorId(const std::string& deviceId, const std::string& key) {
    return deviceId + ".SubMonitor." + key;
}

std::string FindKindId(const std::string& deviceId, MonitorKind kind,
                       const std::function<bool(const std::string&)>& exists) {
    for (const auto& key : CandidateKeys(kind)) {
        const std::string id = SubMonitorId(deviceId, key);
        if (exists(id)) return id;
    }
    return std::string();
}

bool IsCandidateId(const std::string& deviceId, const std::string& id, MonitorKind kind) {
    if (id.empty() || deviceId.empty()) return false;
    for (const auto& key : CandidateKeys(kind))
        if (SameIgnoringCase(id, SubMonitorId(deviceId, key))) return true;
    return false;
}

bool IsPingMonitorId(const std::string& deviceId, const std::string& id) {
    return !id.empty() && !deviceId.empty() &&
           SameIgnoringCase(id, SubMonitorId(deviceId, "Ping_"));
}

bool IsCpuMonitorId(const std::string& id) { return Contains(id, "CPU") && NoTopOrProcess(id); }

bool IsPhysicalMemoryMonitorId(const std::string& id) {
    return (Contains(id, "PhysicalMemory") || Contains(id, "physicalmemory")) && NoTopOrProcess(id);
}

bool IsMemoryMonitorId(const std::string& id) {
    return Contains(id, "Memory") && NoTopOrProcess(id) && !Contains(id, "Physical");
}

bool IsDiskMonitorId(const std::string& id) {
    for (const char* part :
         {".DiskInfo", ".UnixDisk", ".SnmpDiskInfo", ".AgentLinuxDisk", ".WMIDiskInfo"})
        if (Contains(id, part)) return true;
    return false;
}

bool IsInterfacePlugin(const std::string& pluginName) {
    for (const char* name : {"networkinterface", "Network", "AgentLinuxNetworkCard"})
        if (SameIgnoringCase(pluginName, name)) return true;
    return false;
}

bool FieldNumber(const RecordRow& record, const char* field, double* out) {
    const auto found = record.find(field);
    if (found == record.end()) return false;
    *out = std::atof(VariableDataToString(found->second).c_str());
    return true;
}

PingValues PingValuesOf(const RecordRow& record) {
    PingValues v;
    if (const auto time = record.find("responsetime"); time != record.end()) {
        v.hasTime = true;
        v.responseTime =
            time->second.GetType() == vorn::VariableData::kDouble ? time->second.GetDouble() : 0.0;
    }
    v.hasRate = FieldNumber(record, "successrate", &v.successRate);
    return v;
}

bool UsageOf(const RecordRow& record, MonitorKind kind, double* out) {
    if (FieldNumber(record, "usage", out)) return true;
    return kind == MonitorKind::Memory && FieldNumber(record, "usedpercent", out);
}

InterfaceValues InterfaceValuesOf(const RecordRow& record) {
    InterfaceValues v;
    auto first = [&](std::initializer_list<const char*> fields, double* out) {
        for (const char* field : fields)
            if (FieldNumber(record, field, out)) return true;
        return false;
    };
    first({"recivetraffic", "Inbkts", "rxkillobytes"}, &v.received);
    first({"sendtraffic", "Outbkts", "txkillobytes"}, &v.sent);
    v.hasReceivedPackets = first({"InPks", "rxpackages"}, &v.receivedPackets);
    v.hasSentPackets = first({"OutPks", "txpackages"}, &v.sentPackets);
    return v;
}

std::string TwoDecimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

int HealthOf(const std::vector<int>& childStates) {
    int errors = 0, counted = 0;
    for (int state : childStates) {
        if (state == 3) ++errors;
        if (state != 5) ++counted;
    }
    return counted > 0 ? 100 - errors * 100 / counted : 0;
}

std::string DiskLabel(const std::string* diskLabel, const std::string* indexLabel) {
    if (diskLabel != nullptr) return *diskLabel;
    if (indexLabel == nullptr) return std::string();
    if (indexLabel->size() > 10) return indexLabel->substr(0, 10) + "...";
    return *indexLabel;
}

std::string OperatingSystemOf(const std::string& deviceType) {
    static const std::pair<const char*, const char*> names[] = {
        {"Windows", "Windows"}, {"Linux", "Linux"},     {"AIX", "IBM AIX"},
        {"HP UX", "HP UX"},     {"FreeBSD", "FreeBSD"}, {"Solaris", "Sun Solaris"}};
    for (const auto& [part, name] : names)
        if (Contains(deviceType, part)) return name;
    return std::string();
}

EventReading ReadersForEvent(unsigned message, const EventSubject& s) {
    using B = Block;
    // One table: the first row whose test holds gives the blocks.
    struct Rule {
        bool EventSubject::*byMatch;  // 2048, 2182, 2177
        bool EventSubject::*byText;   // 2179
        std::vector<Block> blocks;
        bool relayout;
    };
    static const Rule rules[] = {
        {&EventSubject::matchesPing, &EventSubject::pingId, {B::PingAndHealth}, false},
        {&EventSubject::matchesPhysicalMemory,
         &EventSubject::physicalMemoryId,
         {B::PhysicalMemory, B::PingAndHealth},
         false},
        {&EventSubject::matchesMemory,
         &EventSubject::memoryId,
         {B::Memory, B::PingAndHealth},
         false},
        {&EventSubject::matchesCpu, &EventSubject::cpuId, {B::Cpu, B::PingAndHealth}, false},
        {&EventSubject::diskId, &EventSubject::diskId, {B::Disks, B::PingAndHealth}, false},
        {&EventSubject::interfaceMonitor,
         &EventSubject::interfaceMonitor,
         {B::Interfaces, B::PingAndHealth},
         true},
    };
    // A deletion is judged from the id alone, and by text the CPU class comes before the
    // memory classes.
    static const Rule deletions[] = {rules[0], rules[3], rules[1], rules[2], rules[4], rules[5]};
    if (message == 2179) {
        for (const auto& rule : deletions)
            if (s.*(rule.byText)) return EventReading{rule.blocks, rule.relayout};
        return EventReading{};
    }
    for (const auto& rule : rules)
        if (s.*(rule.byMatch)) return EventReading{rule.blocks, rule.relayout};
    return EventReading{};
}

}  // namespace server_panel
