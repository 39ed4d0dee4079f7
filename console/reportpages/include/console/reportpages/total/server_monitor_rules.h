// What the server total report panel knows of a server's monitors, apart from its window: the
// sub-monitor ids of its standard monitors, the classes of monitor ids, the values it takes from
// a record, the health number, the disk labels, the operating system's name, and which blocks a
// node event makes it read again.
//
// A kind's id is the device's id, ".SubMonitor." and the first of the kind's candidate keys whose
// node exists ("CPU_", no number). Classes are judged from an id's text ("contains" is
// case-sensitive). Pure functions; any thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/data/record_row.h"

namespace server_panel {

enum class MonitorKind { Ping, Cpu, PhysicalMemory, Memory };

// The candidate keys of a kind, in the order they are tried.
const std::vector<std::string>& CandidateKeys(MonitorKind kind);
std::string SubMonitorId(const std::string& deviceId, const std::string& key);
// The first candidate id of `kind` that `exists` accepts; empty when none.
std::string FindKindId(const std::string& deviceId, MonitorKind kind,
                       const std::function<bool(const std::string&)>& exists);
// True when `id` is one of the kind's candidate ids of the device (case ignored).
bool IsCandidateId(const std::string& deviceId, const std::string& id, MonitorKind kind);

// The id classes.
bool IsPingMonitorId(const std::string& deviceId, const std::string& id);
bool IsCpuMonitorId(const std::string& id);
bool IsPhysicalMemoryMonitorId(const std::string& id);
bool IsMemoryMonitorId(const std::string& id);
bool IsDiskMonitorId(const std::string& id);
// A plug-in name of an interface monitor ("networkinterface", "Network", "AgentLinuxNetworkCard",
// case ignored).
bool IsInterfacePlugin(const std::string& pluginName);

// The number of a field (its text read with atof); false when the record has no such field.
bool FieldNumber(const RecordRow& record, const char* field, double* out);

struct PingValues {
    bool hasTime = false, hasRate = false;
    double responseTime = 0.0;  // 0 unless the field holds a double
    double successRate = 0.0;
};
PingValues PingValuesOf(const RecordRow& record);
// A usage: "usage", for memory "usedpercent" when "usage" is missing; false when neither.
bool UsageOf(const RecordRow& record, MonitorKind kind, double* out);

struct InterfaceValues {
    double received = 0.0, sent = 0.0;  // 0 when no field of theirs exists
    bool hasReceivedPackets = false, hasSentPackets = false;
    double receivedPackets = 0.0, sentPackets = 0.0;
};
InterfaceValues InterfaceValuesOf(const RecordRow& record);
// A value as the interface rows show it ("%.2f").
std::string TwoDecimals(double value);

// 100 - errors x 100 / (children not disabled), integer division; 0 without such children.
// States: 3 error, 5 disabled.
int HealthOf(const std::vector<int>& childStates);

// A disk's label: "_disk_Label" when present, else "_diskindex_Label" cut to its first 10
// characters and "..." when longer; empty when it has neither.
std::string DiskLabel(const std::string* diskLabel, const std::string* indexLabel);

// The operating system shown for a device type ("Windows", "Linux", "IBM AIX", "HP UX",
// "FreeBSD", "Sun Solaris"); empty when no name fits (the panel shows its no-data text).
std::string OperatingSystemOf(const std::string& deviceType);

// The blocks of the panel, in the order the node message reads them.
enum class Block { Cpu, PhysicalMemory, Memory, Disks, Interfaces, PingAndHealth };

// What a node event is about, as far as the reader choice asks.
struct EventSubject {
    bool matchesPing = false, matchesPhysicalMemory = false, matchesMemory = false,
         matchesCpu = false;  // the kind's id exists and equals the node's id (case ignored)
    bool pingId = false, cpuId = false, physicalMemoryId = false, memoryId = false;  // by text
    bool diskId = false;
    bool interfaceMonitor = false;
};
struct EventReading {
    std::vector<Block> blocks;
    bool relayout = false;  // the ranges and the layout follow (the list changed)
};
// The blocks an event message (2048, 2182, 2177: by match; 2179: by the id's text) reads again.
EventReading ReadersForEvent(unsigned message, const EventSubject& subject);

}  // namespace server_panel
