// The TopN device chooser's rules apart from its window: the row moves of its indicator list,
// the monitor types its ticked objects offer, the refusals of its OK, and the number of devices
// a definition covers (the list page's column).
//
// Row moves are given as swaps of two row indices, applied in order, so the dialog moves its
// list's rows (check marks and data with them) exactly as the rules moved the keys.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/reports/topndevice/monitor_indicate.h"

struct TreeData;

namespace topn_chooser {

using Swaps = std::vector<std::pair<int, int>>;

// "Ticked first": every ticked row, from the top down, swapped with the topmost unticked row
// above it as the rows stand then. One pass: the topmost unticked row only moves down. Of a, b,
// c, d, e with b and d ticked: b, d, c, a, e (the ticked rows keep their order).
Swaps TickedToTopSwaps(const std::vector<bool>& ticked);

// A row of the indicator list as the presets see it.
struct RowKey {
    std::string type;
    std::string returnName;
    bool ticked = false;
};

// The preset indicators put at their order numbers: for each indicator in turn, the first ticked
// row of its type and return value that is not at its order number is swapped with the row at
// that number (an order number past the rows moves nothing).
Swaps PresetSwaps(std::vector<RowKey> rows, const std::vector<const MonitorIndicate*>& presets);

// Passive and custom monitor types: they have no values to rank.
bool IsPassiveType(const std::string& type);

// How the collection sees the document: a node by id (null when gone), a monitor's type (its
// "zqpluginname"; empty when the monitor is not found), and the type whose record a monitor type
// gives (itself, or the type its "zqsubplug" names; empty when that type, or the one it names,
// has no plug-in data).
struct TypeSource {
    std::function<TreeData*(const std::string& id)> node;
    std::function<std::string(const std::string& monitorId)> monitorType;
    std::function<std::string(const std::string& type)> recordType;
};

// The monitor types the chosen objects offer, each once, in the order met: a monitor its type, a
// device or group what its children offer; passive types and types without plug-in data left
// out. Reads only `chosenIds`, a copy the caller made.
std::vector<std::string> CollectMonitorTypes(const std::vector<std::string>& chosenIds,
                                             const TypeSource& source);

// What OK sees, in the order it is checked.
struct OkInput {
    std::string title;  // as typed: leading and trailing white space does not count
    std::size_t chosen = 0;
    std::size_t tickedIndicators = 0;
    int sortSelection = -1;
    int calcSelection = -1;
    std::string count;
};
// The text id of the first refusal (34007 title, 34868 objects, 34629 indicators, 33099 sort,
// 34628 calculation, 34269 count), 0 when OK may close.
unsigned RefusalOf(const OkInput& input);

std::string TrimmedTitle(const std::string& title);

// The devices a definition covers: a monitor or a device counts 1, a group the sum of its
// children, anything else (or an id not found) 0.
int CountCoveredDevices(const std::vector<std::string>& ids,
                        const std::function<TreeData*(const std::string&)>& find);

}  // namespace topn_chooser
