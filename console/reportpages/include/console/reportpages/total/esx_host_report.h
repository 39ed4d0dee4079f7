// What the ESX host total report reads of a host's monitors and the grid items it makes of
// them, apart from any window: the host's values (CPU, memory, network, disks, Ping), one item
// per virtual machine (power state, CPU, memory, disk and network lines with their levels) and
// the host's summary item. The loader thread builds them privately; the panel enters the items
// into its grid on the user-interface thread.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "console/frame/esx_host_summary.h"
#include "console/reportpages/total/report_value_source.h"

class CCommObj;
struct TreeData;

// The values of one virtual machine while its item is made: the same record as the frame's
// host summary (value 1 the error level, value 2 the warning level).
using EsxVmRowValues = EsxHostSummary;

namespace esx_report {

constexpr const char* kMachinePlugin = "VMwareEsxVirtualMachine";

// Colours of the grid (0xAARRGGBB).
constexpr std::uint32_t kGreen = 0xFF53C41B;
constexpr std::uint32_t kYellow = 0xFFFFE833;
constexpr std::uint32_t kRed = 0xFFD94B4B;
constexpr std::uint32_t kPale = 0xFFEEF4F8;

// The host's values as the panel shows them. A load starts from these defaults.
struct EsxHostValues {
    std::string cpuText, memoryText, sentText, receivedText, diskText;
    int cpuWarning = 100, cpuError = 100, memoryWarning = 100, memoryError = 100;
    double responseTime = 0.0, successRate = 0.0;
};

// One cell of an item as the loader makes it (the grid's AddCell arguments, and a stacked bar).
struct GridItemCell {
    int kind = 0;  // GridCellData's kinds
    std::string label, value, imageKey;
    std::uint32_t colour = 0;  // 0: the grid's text colour
    int low = 0, high = 0;     // warning and error levels
    bool bar = false;          // a stacked bar of the segments over `total`
    std::vector<std::pair<int, std::uint32_t>> segments;
    int total = 0;
};

// One item: its title (the node's id for the title icon, its caption) and cells in order.
struct GridItem {
    std::string nodeId;  // empty when the monitor or host has no node
    std::string caption;
    std::vector<GridItemCell> cells;
};

// The skin image key of a virtual machine (`host` false: by power code) or a host (by its
// node state).
std::string VMwareIconKey(int code, bool host);
// The power code (1 on, 3 suspended, 2 anything else) and the power cell's colour.
int PowerCode(const std::string& powerState);
std::uint32_t PowerColour(const std::string& powerState);

// "label value(unit)  " with a unit; "label value  " without, or "label value " when
// `oneSpace` (the machines' lines in single-server mode).
std::string FieldLine(const ReportField& field, const std::string& value, bool oneSpace);
// "value(unit)" or the value alone when the field has no unit.
std::string ValueAndUnit(const std::string& value, const std::string& unit);

// Reads one of the host's monitors (any plug-in but the machines') into `values`: what a
// plug-in does not name is left as it is.
void ReadHostValues(CCommObj& monitor, const TreeData* node, ReportValueSource& source,
                    EsxHostValues* values);

// The machine counts of one build pass.
struct MachineCounts {
    int machines = 0, poweredOn = 0, suspended = 0;
};

// The item of one virtual machine from its plug-in's fields; counts it.
GridItem MachineItem(CCommObj& monitor, const TreeData* node,
                     const std::vector<ReportField>& fields, ReportValueSource& source,
                     MachineCounts* counts);
// The host's summary item: the machine counts as a stacked bar, the host's values; `hostNode`
// may be null (no title, an empty icon).
GridItem HostItem(const EsxHostValues& values, const MachineCounts& counts,
                  const TreeData* hostNode);

}  // namespace esx_report
