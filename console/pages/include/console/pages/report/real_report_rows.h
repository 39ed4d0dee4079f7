// The rules of the real-time report of one statistic type, apart from its window: which monitors
// it lists, which value columns it has, and what each row shows. CHqRealReportView puts them in
// its list; the benchmark and the tests call them directly.
//
// A statistic type names a plug-in, a scope (object ids) and one return value (`Param`) or all
// of them. A monitor is listed when it lies in the scope and its plug-in, or its plug-in's
// sub-plug-in ("zqsubplug" under PluginData\<plug-in> of the local template file), is the
// type's plug-in.
//
// User-interface thread. The object map is copied under the document's lock and walked outside
// it; nothing here talks to a server (a row whose monitor holds no values asks the caller's
// fetch, outside any lock).
#pragma once

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "foundation/values/time_face.h"
#include "foundation/values/variable_data.h"

class CCommObj;
class CHqDataDocoment;
class CPluginLabelCache;
class CReturn;
struct TreeData;

// What a statistic type selects, as the report reads it from the type.
struct RealTypeSelection {
    std::string pluginName;
    std::string param;
    bool showAllParam = false;
    // 0: the monitors come from the scope; any other kind leaves the view's monitor set as it is.
    int includeType = 0;
    std::list<std::string> scope;
};

// One value column: its header and which of the monitor's latest values it shows.
struct RealValueColumn {
    std::string title;
    // The definition's place in the plug-in's return list, from 1; it is also the index of the
    // monitor's latest value the column reads (counted from 0: value 0 is the record's state).
    int number = 0;
    std::string valueType;  // "double", "int32" or another: how the cell sorts
};

// What one row shows.
struct RealRowCells {
    std::string groupPath;  // column 0: the group path of the monitor's device (empty without one)
    std::string device;     // column 1
    std::string name;       // column 2
    int displayState = 0;   // column 3's picture, by StateDotIcon
    vorn::TimeFace latest;  // column 4
    bool latestSet = false;
    std::vector<std::string> values;  // columns 5 and on, one per value column
};

// The monitors of `selection`, in the order the document's object map gives them (the map is
// copied under its lock, then walked). Sub-plug-in names are read from `treeFile` once per
// plug-in per call; when PluginData cannot be opened nothing is collected.
std::vector<TreeData*> CollectRealMonitors(CHqDataDocoment& document, void*& treeFile,
                                           const RealTypeSelection& selection);

// The value columns of `selection` over the plug-in's return definitions: every definition in
// order when showAllParam, else the first whose name is `param` (case-insensitive), else none.
// Titles are the translated label, with "(unit)" when the unit is not empty.
std::vector<RealValueColumn> RealValueColumns(const std::list<CReturn*>& returns,
                                              const RealTypeSelection& selection,
                                              CPluginLabelCache& labels);

// "group;sub-group;..." from the top group down to `node`; a top group is its own name alone.
std::string RealGroupPath(const TreeData* node);

// The device part of the rows of one pass (group path and name of the last device seen): the
// monitors of a device come together, so each device's path is made once per pass.
struct RealDeviceCache {
    const TreeData* device = nullptr;
    std::string groupPath;
    std::string name;
};

// The row of `node` (a monitor's node). False when the node has no object (the row keeps what
// it had). `fetch` is asked for a monitor whose device object exists and which holds no latest
// values yet. The node's state becomes the display state the row shows.
// A value that is a data line shows its pieces as "label(unit)=value" (ReadableValueText).
// `cache` (may be null) is the pass's device cache.
bool BuildRealRow(CHqDataDocoment& document, TreeData* node,
                  const std::vector<RealValueColumn>& columns,
                  const std::function<void(CCommObj&)>& fetch, RealRowCells& cells,
                  RealDeviceCache* cache = nullptr);

// The typed sort value of a value text: atof for "double", atoi for "int32", else the text.
vorn::VariableData RealValueSortValue(const std::string& text, const std::string& valueType);

// Whether the report's progress moves after the `n`-th of `count` monitors (from 1), and to
// which percentage: after every (count / 50 + 1)-th monitor twice the steps so far, while that
// stays below 99 (the start shows 1 and the end 100).
bool RealProgressDue(int n, int count, int& percent);
