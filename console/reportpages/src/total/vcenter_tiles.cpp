// The vCenter report's tiles (loader thread; the text table is read-only once loaded, so the
// labels are read there too).
#include "console/reportpages/total/vcenter_tiles.h"

#include <cstdlib>

#include "console/controls/grid_cell_data.h"
#include "console/core/entity_icon_key.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"

namespace vcenter_report {

namespace {

using esx_report::GridItemCell;

// Searching backwards from position 0 can match only at the very start, so the rest of the text is
// not scanned. Case matters.
bool StartsWithWord(const std::string& text, const char* word) { return text.rfind(word, 0) == 0; }

// A field without an entry keeps the bound passed in, which lets bounds gathered earlier stand.
// Text that doesn't begin with a number gives 0.
int Bound(const LevelMap& map, const std::string& field, int current) {
    const auto found = map.find(field);
    return found == map.end() ? current : std::atoi(found->second.c_str());
}

// Callers pass the warning bound as low and the error bound as high; lines without bounds leave
// both at 0.
GridItemCell Line(std::string label, std::string value, int low = 0, int high = 0,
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

// The lines of a virtual machine or host gathered by the beginning of each field's name.
struct TileValues {
    std::string cpu, memory, disk, network, guest, config, power;
    // These hold until a field with a threshold of its own replaces them.
    int cpuError = 100, cpuWarning = 100, memoryError = 100, memoryWarning = 100;
};

Tile Begin(const TreeData& node, int groupKey) {
    Tile tile;
    tile.nodeId = node.GetId().GetString();
    tile.caption = node.GetName().GetString();
    tile.groupKey = groupKey;
    return tile;
}

// Files a field's line under the first prefix that fits and drops it when none does. Text adds up,
// while a bound is replaced: two cpu fields with error levels 90 and 80 leave 80, and a third
// without a level does not change that.
void Sort(TileValues& v, const ReportField& f, const std::string& line, const LevelMap& errors,
          const LevelMap& warnings) {
    if (StartsWithWord(f.name, "cpu")) {
        v.cpu += line;
        v.cpuError = Bound(errors, f.name, v.cpuError);
        v.cpuWarning = Bound(warnings, f.name, v.cpuWarning);
    } else if (StartsWithWord(f.name, "mem")) {
        v.memory += line;
        v.memoryError = Bound(errors, f.name, v.memoryError);
        v.memoryWarning = Bound(warnings, f.name, v.memoryWarning);
    } else if (StartsWithWord(f.name, "disk")) {
        v.disk += line;
    } else if (StartsWithWord(f.name, "net")) {
        v.network += line;
    }
}

}  // namespace

// States not listed, such as 0 and 4, get the white icon.
std::string DataStoreIconKey(int state) {
    switch (state) {
        case 1:
            return "DATABASE_B_GREEN";
        case 2:
            return "DATABASE_B_YELLOW";
        case 3:
            return "DATABASE_B_RED";
        case 5:
            return "DATABASE_B_GRAY";
        default:
            return "DATABASE_B_WHITE";
    }
}

// Covers the first half of the progress: step 3 of 4 gives 150 / 4 = 37. An empty walk gives 0 and
// avoids a division by zero.
int WalkProgress(int k, int n) { return n > 0 ? 50 * k / n : 0; }

// Covers the second half, where before is what was done ahead of the current run: before 4, k 1
// and all 10 give 50 + 250 / 10 = 75. Multiplying before dividing keeps the integer division from
// dropping to 0. With nothing to do it is complete at once.
int PassProgress(int before, int k, int all) {
    return all > 0 ? 50 + 50 * (before + k) / all : 100;
}

// Gathers the texts in one walk over the fields and then adds seven lines in a fixed order. A line
// is added even when its text is empty, so a line's position doesn't depend on the fields present.
Tile MachineTile(CCommObj& monitor, const TreeData& node, const std::vector<ReportField>& fields,
                 ReportValueSource& source) {
    Tile tile = Begin(node, kMachineRow);
    LevelMap errors, warnings;
    // Must come before the walk, because Sort looks up each field's bounds in these two maps.
    ReadThresholdLevels(&node, monitor, source, &errors, &warnings);
    TileValues v;
    for (const ReportField& f : fields) {
        // The lines of a machine are read from the login's server, whatever the mode.
        const std::string value = source.LoginServerValue(monitor, f.name);
        Sort(v, f, esx_report::FieldLine(f, value, false), errors, warnings);
        if (StartsWithWord(f.name, "config"))
            v.config += source.LatestValue(monitor, f.name) + " ";
        else if (StartsWithWord(f.name, "guest"))
            v.guest += source.LatestValue(monitor, f.name) + " ";
        // Replaced rather than added to, since the icon and the colour are both worked out from
        // this one whole value.
        if (f.name == "powerStatus") v.power = source.LatestValue(monitor, f.name);
    }
    // Comes after the walk, which is what fills v.power; without a powerStatus field it is still
    // empty here.
    tile.imageKey = esx_report::VMwareIconKey(esx_report::PowerCode(v.power), false);
    CDataHost& host = GetDataHost();
    tile.lines.push_back(
        Line(host.LoadText(34905), v.power, 0, 0, esx_report::PowerColour(v.power)));
    tile.lines.push_back(Line("IP", v.guest));
    tile.lines.push_back(Line(host.LoadText(34626), v.config));
    tile.lines.push_back(Line("CPU", v.cpu, v.cpuWarning, v.cpuError));
    tile.lines.push_back(Line(host.LoadText(34548), v.memory, v.memoryWarning, v.memoryError));
    tile.lines.push_back(Line(host.LoadText(34178), v.disk));
    tile.lines.push_back(Line(host.LoadText(33512), v.network));
    return tile;
}

// Differs from MachineTile in three ways: the values all come from LatestValue, the icon follows
// the node's state instead of a power value, and there are no power, IP or configuration lines.
Tile HostTile(CCommObj& monitor, const TreeData& node, const std::vector<ReportField>& fields,
              ReportValueSource& source) {
    Tile tile = Begin(node, kHostRow);
    LevelMap errors, warnings;
    ReadThresholdLevels(&node, monitor, source, &errors, &warnings);
    TileValues v;
    for (const ReportField& f : fields)
        Sort(v, f, esx_report::FieldLine(f, source.LatestValue(monitor, f.name), false), errors,
             warnings);
    tile.imageKey = esx_report::VMwareIconKey(node.m_nState, true);
    CDataHost& host = GetDataHost();
    tile.lines.push_back(Line("CPU", v.cpu, v.cpuWarning, v.cpuError));
    tile.lines.push_back(Line(host.LoadText(34548), v.memory, v.memoryWarning, v.memoryError));
    tile.lines.push_back(Line(host.LoadText(34178), v.disk));
    tile.lines.push_back(Line(host.LoadText(33512), v.network));
    return tile;
}

// Matches three exact field names instead of prefixes. The three lines are added in any case; one
// whose field is absent has empty text and bounds of 100.
Tile DataStoreTile(CCommObj& monitor, const TreeData& node, const std::vector<ReportField>& fields,
                   ReportValueSource& source) {
    Tile tile = Begin(node, kDataStoreRow);
    LevelMap errors, warnings;
    ReadThresholdLevels(&node, monitor, source, &errors, &warnings);
    struct Kept {
        std::string text;
        int warning = 100, error = 100;
    } usage, capacity, free;
    for (const ReportField& f : fields) {
        Kept* kept = f.name == "usage"               ? &usage
                     : f.name == "summary.capacity"  ? &capacity
                     : f.name == "summary.freeSpace" ? &free
                                                     : nullptr;
        if (kept == nullptr) continue;
        const std::string value = source.LatestValue(monitor, f.name);
        // The unit goes in brackets when there is one: 75 with unit % reads "75(%)", and without a
        // unit just "75", each followed by two spaces.
        kept->text = f.unit.empty() ? value + "  " : value + "(" + f.unit + ")  ";
        // Each name has its own slot, so a missing level falls back to 100 and not to another
        // field's bound.
        kept->warning = Bound(warnings, f.name, 100);
        kept->error = Bound(errors, f.name, 100);
    }
    tile.imageKey = DataStoreIconKey(node.m_nState);
    CDataHost& host = GetDataHost();
    tile.lines.push_back(Line(host.LoadText(34268), usage.text, usage.warning, usage.error));
    tile.lines.push_back(
        Line(host.LoadText(34002), capacity.text, capacity.warning, capacity.error));
    tile.lines.push_back(Line(host.LoadText(34267), free.text, free.warning, free.error));
    return tile;
}

}  // namespace vcenter_report
