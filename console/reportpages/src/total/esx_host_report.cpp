// The ESX host report's readers and items (loader thread; the text table is read-only once
// loaded, so the texts are read there too).
#include "console/reportpages/total/esx_host_report.h"

#include <cstdlib>

#include "console/controls/grid_cell_data.h"
#include "console/core/text_format.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"

namespace esx_report {

namespace {

bool Begins(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

GridItemCell Bar(std::string label, std::string value, int low = 0, int high = 0,
                 std::uint32_t colour = 0) {
    GridItemCell cell;
    cell.kind = GridCellData::kBarRow;
    cell.label = std::move(label);
    cell.value = std::move(value);
    cell.low = low;
    cell.high = high;
    cell.colour = colour;
    return cell;
}

GridItemCell Icon(std::string key) {
    GridItemCell cell;
    cell.kind = GridCellData::kIconTile;
    cell.imageKey = std::move(key);
    return cell;
}

// A level text as the bars take it: its leading number.
int Level(const LevelMap& map, const std::string& field, int current) {
    const auto found = map.find(field);
    return found == map.end() ? current : std::atoi(found->second.c_str());
}

}  // namespace

std::string VMwareIconKey(int code, bool host) {
    if (!host)
        return code == 1 ? "VMware_B_START" : code == 3 ? "VMware_B_SUSPEND" : "VMware_B_STOP";
    switch (code) {
        case 1:
            return "SERVER_B_GREEN";
        case 2:
            return "SERVER_B_YELLOW";
        case 3:
            return "SERVER_B_RED";
        case 5:
            return "SERVER_B_GRAY";
        default:
            return "SERVER_B_WHITE";
    }
}

int PowerCode(const std::string& powerState) {
    if (powerState == "Suspended") return 3;
    if (powerState == "PowerOn") return 1;
    return 2;
}

std::uint32_t PowerColour(const std::string& powerState) {
    if (powerState == "Suspended") return kYellow;
    if (powerState == "PowerOn") return kGreen;
    if (powerState == "PowerOff") return kRed;
    return kPale;
}

std::string FieldLine(const ReportField& field, const std::string& value, bool oneSpace) {
    if (!field.unit.empty()) return field.label + " " + value + "(" + field.unit + ")  ";
    return field.label + " " + value + (oneSpace ? " " : "  ");
}

std::string ValueAndUnit(const std::string& value, const std::string& unit) {
    return unit.empty() ? value : value + "(" + unit + ")";
}

void ReadHostValues(CCommObj& monitor, const TreeData* node, ReportValueSource& source,
                    EsxHostValues* v) {
    const std::string plugin = PluginNameOf(monitor);
    if (plugin.empty()) return;
    source.FetchMonitorData(monitor);
    const std::vector<ReportField> fields = source.PluginFields(plugin);
    auto levels = [&](const char* field, int* warning, int* error) {
        LevelMap errors, warnings;
        if (node == nullptr) return;
        ReadThresholdLevels(node, monitor, source, &errors, &warnings);
        *error = Level(errors, field, *error);
        *warning = Level(warnings, field, *warning);
    };
    if (plugin == "VMwareEsxHostCPU") {
        for (const ReportField& f : fields)
            if (f.name == "cpu.usage.Average") {
                v->cpuText = FormatText(GetDataHost().LoadText(34906),
                                        {source.LatestValue(monitor, f.name)});
                break;
            }
        levels("cpu.usage.Average", &v->cpuWarning, &v->cpuError);
    } else if (plugin == "VMwareEsxHostMemory") {
        std::string usage, active, total;
        for (const ReportField& f : fields) {
            std::string* slot = f.name == "mem.usage.Average" ? &usage
                                : f.name == "activeMemory"    ? &active
                                : f.name == "totalMemory"     ? &total
                                                              : nullptr;
            if (slot != nullptr) *slot = source.LatestValue(monitor, f.name) + f.unit;
        }
        v->memoryText = FormatText(GetDataHost().LoadText(33911), {usage, active, total});
        levels("mem.usage.Average", &v->memoryWarning, &v->memoryError);
    } else if (plugin == "VMwareEsxHostNet") {
        for (const ReportField& f : fields) {
            if (f.name == "net.received.Average")
                v->receivedText = ValueAndUnit(source.LatestValue(monitor, f.name), f.unit);
            else if (f.name == "net.transmitted.Average")
                v->sentText = ValueAndUnit(source.LatestValue(monitor, f.name), f.unit);
        }
    } else if (plugin == "VMwareEsxHostDisk") {
        v->diskText.clear();
        for (const ReportField& f : fields)
            v->diskText += FieldLine(f, source.LatestValue(monitor, f.name), false);
    } else if (plugin == "Ping") {
        for (const ReportField& f : fields) {
            if (f.name == "successrate")
                v->successRate = std::atof(source.LatestValue(monitor, f.name).c_str());
            else if (f.name == "responsetime")
                v->responseTime = std::atof(source.LatestValue(monitor, f.name).c_str());
        }
    }
}

GridItem MachineItem(CCommObj& monitor, const TreeData* node,
                     const std::vector<ReportField>& fields, ReportValueSource& source,
                     MachineCounts* counts) {
    GridItem item;
    if (node != nullptr) {
        item.nodeId = node->GetId().GetString();
        item.caption = node->GetName().GetString();
    }
    LevelMap errors, warnings;
    if (node != nullptr) ReadThresholdLevels(node, monitor, source, &errors, &warnings);
    ++counts->machines;
    EsxVmRowValues row;
    const bool oneSpace = source.SingleServer();
    for (const ReportField& f : fields) {
        const std::string value = source.LatestValue(monitor, f.name);
        const std::string line = FieldLine(f, value, oneSpace);
        if (f.name == "powerStatus") {
            if (value == "PowerOn")
                ++counts->poweredOn;
            else if (value == "Suspended")
                ++counts->suspended;
            row.powerState = value;
        }
        if (Begins(f.name, "cpu")) {
            row.cpuMonitors += line;
            row.cpuValue1 = Level(errors, f.name, row.cpuValue1);
            row.cpuValue2 = Level(warnings, f.name, row.cpuValue2);
        } else if (Begins(f.name, "mem")) {
            row.memoryMonitors += line;
            row.memoryValue1 = Level(errors, f.name, row.memoryValue1);
            row.memoryValue2 = Level(warnings, f.name, row.memoryValue2);
        } else if (Begins(f.name, "disk")) {
            row.diskMonitors += line;
        } else if (Begins(f.name, "net")) {
            row.networkMonitors += line;
        }
    }
    item.cells.push_back(Icon(VMwareIconKey(PowerCode(row.powerState), false)));
    item.cells.push_back(
        Bar(GetDataHost().LoadText(34905), row.powerState, 0, 0, PowerColour(row.powerState)));
    item.cells.push_back(Bar("CPU", row.cpuMonitors, row.cpuValue2, row.cpuValue1));
    item.cells.push_back(
        Bar(GetDataHost().LoadText(34548), row.memoryMonitors, row.memoryValue2, row.memoryValue1));
    item.cells.push_back(Bar(GetDataHost().LoadText(34178), row.diskMonitors));
    item.cells.push_back(Bar(GetDataHost().LoadText(33512), row.networkMonitors));
    return item;
}

GridItem HostItem(const EsxHostValues& v, const MachineCounts& counts, const TreeData* hostNode) {
    GridItem item;
    const int others = counts.machines - counts.poweredOn - counts.suspended;
    GridItemCell machines =
        Bar(GetDataHost().LoadText(34673),
            FormatText(GetDataHost().LoadText(34302),
                       {std::int64_t{counts.poweredOn}, std::int64_t{counts.suspended},
                        std::int64_t{others}, std::int64_t{counts.machines}}));
    machines.segments = {{counts.poweredOn, kGreen}, {counts.suspended, kYellow}, {others, kRed}};
    machines.total = counts.machines;
    machines.bar = true;
    item.cells.push_back(Icon(hostNode != nullptr ? VMwareIconKey(hostNode->m_nState, true) : ""));
    item.cells.push_back(std::move(machines));
    item.cells.push_back(Bar("CPU", v.cpuText, v.cpuWarning, v.cpuError));
    item.cells.push_back(
        Bar(GetDataHost().LoadText(34548), v.memoryText, v.memoryWarning, v.memoryError));
    item.cells.push_back(
        Bar(GetDataHost().LoadText(34672), GetDataHost().LoadText(34176) + v.sentText +
                                               GetDataHost().LoadText(34177) + v.receivedText));
    item.cells.push_back(Bar(GetDataHost().LoadText(34178), v.diskText));
    if (hostNode != nullptr) {
        item.nodeId = hostNode->GetId().GetString();
        item.caption = hostNode->GetName().GetString();
    }
    return item;
}

}  // namespace esx_report
