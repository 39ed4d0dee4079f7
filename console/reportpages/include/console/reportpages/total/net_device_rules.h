// What the network-device total report takes from a device's monitors, apart from any window:
// which child is the CPU, memory, last-change or Ping monitor, which record fields give the
// usages, where an interface's latest values go in the list, and how the vendor is cut.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "console/data/record_row.h"

namespace net_device {

// By the monitor's id (case-sensitive substrings): "CPU" without "Top5" or "Process"; "Mem"
// (so "Memory" too) without "Top5" or "Process"; "LastStringTime".
bool IsCpuMonitorId(const std::string& id);
bool IsMemoryMonitorId(const std::string& id);
bool IsLastTimeMonitorId(const std::string& id);
// By the node's name: it begins with "Ping".
bool IsPingName(const std::string& name);

// The list column of an interface field (1 to 12); -1 for a field without one.
int InterfaceColumn(const std::string& field);
// (column, text) of an interface row: the fields numbered from 1 in order take the latest value
// at their number (the list's first value is number 0); a field past the values' end shows
// nothing, a field without a column is not shown.
std::vector<std::pair<int, std::string>> InterfaceCells(const std::vector<std::string>& fields,
                                                        const std::vector<std::string>& values);

// A vendor of more than 18 characters: its first 15 and "...".
std::string VendorText(const std::string& vendor);

// The CPU usage of a record: "usage", else "cpuusage"; false when it has neither.
bool CpuUsageOf(const RecordRow& record, double* usage);
// The memory usage of a record, a whole percentage: "memoryusage", replaced by "memrealrate",
// replaced by used / (used + available) of "usedmemory" and "availablememory" (0 without the
// latter); 0 when it has none.
int MemoryUsageOf(const RecordRow& record);

}  // namespace net_device
