// The counts of the device-state statistics: how many monitors below a node are normal (state
// 1), warning (2), fault (3) or anything else, and the restriction to chosen monitor types.
//
// A monitor counts when no type is chosen, or when its plug-in name (the object's property
// "zqpluginname") can be read and is among the chosen ones; the page passes the lookup, so the
// rules are tested without a document. Counting walks the document's nodes directly; user-
// interface thread only.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

struct TreeData;

struct DeviceStateCounts {
    int total = 0;
    int normal = 0;
    int warning = 0;
    int fault = 0;
    int other = 0;

    DeviceStateCounts& operator+=(const DeviceStateCounts& more);
    bool operator==(const DeviceStateCounts&) const = default;
};

// The monitor types the operator chose, as the type filter dialog gave them.
struct StatisticsTypeChoice {
    std::set<std::string> names;       // for the lookups
    std::vector<std::string> ordered;  // in the order chosen
    std::vector<std::string> labels;   // the display label of each, same order
    bool allTypes = false;             // the last choice's all-types flag
    bool justChosen = false;           // only during the refresh after a choice

    bool Empty() const { return ordered.empty(); }
    // Takes the dialog's list; labels are looked up by `labelOf` (empty when a type has none:
    // such a type then shows the label of the type before it, empty for the first).
    void Choose(const std::vector<std::string>& chosen, bool all,
                const std::function<std::string(const std::string&)>& labelOf);
};

// A monitor's plug-in name, false when its object or the property cannot be read.
using PluginNameLookup = std::function<bool(const TreeData* monitor, std::string* name)>;

// Adds the monitors at or below `node` to `counts` (a node that is not a monitor: its children,
// recursively, in child order).
void CountStates(const TreeData* node, const StatisticsTypeChoice& choice,
                 const PluginNameLookup& pluginName, DeviceStateCounts& counts);

// Whether the page words its summary and headers for a PC subnet: the node's device type begins
// with "Others\_PC\_SubNet", or a choice just made is exactly the one type "VADari".
bool UsesPcSubnetWording(const std::string& deviceType, const StatisticsTypeChoice& choice);

// The PC-subnet words, in the process code page: the fault, normal and other words of the
// summary ("非法", "在线", "离线") and of the list headers ("非法", "在 线", "离线").
struct PcSubnetWords {
    std::string fault, online, offline, onlineHeader;
};
PcSubnetWords PcSubnetWordsInCodePage();
// The summary words that the PC-subnet wording replaces ("故障", "正常", "其他"), in the process
// code page.
PcSubnetWords PlainSummaryWords();

// `line` with the first `from` replaced by `to` (unchanged when absent).
std::string ReplaceFirst(std::string line, const std::string& from, const std::string& to);

// The summary's last line: `prefix`, then `noneChosen` without types, `allChosen` after a choice
// of all types, else the labels in choice order each followed by "," (with more than five only
// the first five, then "..."), a trailing "," removed.
std::string TypesLineText(const StatisticsTypeChoice& choice, const std::string& prefix,
                          const std::string& noneChosen, const std::string& allChosen);
