// What the vCenter total report makes of a vCenter's monitors, apart from any window: one tile
// per virtual machine, host and data store with its icon, caption, row group and detail lines,
// and the progress the walk and the three passes report. The loader thread builds the tiles
// privately; the panel enters them into its grid on the user-interface thread.
#pragma once

#include <string>
#include <vector>

#include "console/reportpages/total/esx_host_report.h"
#include "console/reportpages/total/report_value_source.h"

class CCommObj;
struct TreeData;

namespace vcenter_report {

constexpr const char* kMachinePlugin = "VMwarevCenterVirtualMachine";
constexpr const char* kHostPlugin = "VMwarevCenterHost";
constexpr const char* kDataStorePlugin = "VMwarevCenterDataStore";

// Row groups: a tile whose group differs from the one before starts a new row.
constexpr int kMachineRow = 7;
constexpr int kHostRow = 9;
constexpr int kDataStoreRow = 7;

// One tile: the monitor node (for the title line's icon), caption, icon, row group and its
// detail lines after the title line (kind 2, the grid's AddTileCell arguments).
struct Tile {
    std::string nodeId;
    std::string caption;
    std::string imageKey;
    int groupKey = kMachineRow;
    std::vector<esx_report::GridItemCell> lines;
};

// The data-store icon of a node state (green, yellow, red, gray or white).
std::string DataStoreIconKey(int state);

// The walk's progress after child k of n: 50 x k / n (0 without children).
int WalkProgress(int k, int n);
// A pass's progress after its k-th group, `before` groups in the passes before it, `all` groups
// in the three lists: 50 + 50 x (before + k) / all.
int PassProgress(int before, int k, int all);

// The tiles of one monitor (its node given); a monitor without a node gets none.
Tile MachineTile(CCommObj& monitor, const TreeData& node, const std::vector<ReportField>& fields,
                 ReportValueSource& source);
Tile HostTile(CCommObj& monitor, const TreeData& node, const std::vector<ReportField>& fields,
              ReportValueSource& source);
// A data store's usage, capacity and free space; their warning and error bounds come from the
// monitor's threshold maps by the field's name (100 without an entry), so a usage in per cent
// is coloured as the other tiles' values are.
Tile DataStoreTile(CCommObj& monitor, const TreeData& node, const std::vector<ReportField>& fields,
                   ReportValueSource& source);

}  // namespace vcenter_report
