/*
 * Counts a tree's monitors by state, limited to chosen plugin types, and builds the wording that
 * goes with such a summary. StatisticsTypeChoice is the shared input: Choose fills it, CountStates
 * filters by its names, and TypesLineText lists its labels. The word functions convert their texts
 * at each call.
 */
#include "console/pages/report/device_state_counts.h"

#include <list>

#include "console/core/tree_data.h"
#include "platform/codepage.h"

DeviceStateCounts& DeviceStateCounts::operator+=(const DeviceStateCounts& more) {
    total += more.total;
    normal += more.normal;
    warning += more.warning;
    fault += more.fault;
    other += more.other;
    return *this;
}

// Keeps labels in step with ordered, one for each name, while names serves for lookup and drops
// duplicates. justChosen is not touched here.
void StatisticsTypeChoice::Choose(const std::vector<std::string>& chosen, bool all,
                                  const std::function<std::string(const std::string&)>& labelOf) {
    allTypes = all;
    ordered = chosen;
    names = std::set<std::string>(chosen.begin(), chosen.end());
    labels.clear();
    std::string previous;
    for (const std::string& name : ordered) {
        std::string label = labelOf ? labelOf(name) : std::string();
        // A name without a label repeats the one before it, so labels "CPU" and "" become "CPU"
        // and "CPU". A first name without one stays blank.
        if (label.empty()) label = previous;
        labels.push_back(label);
        previous = label;
    }
}

// Walks down from any node and counts monitors only. It adds to counts without resetting it, so
// several trees can be summed, and the caller must start from zeros.
void CountStates(const TreeData* node, const StatisticsTypeChoice& choice,
                 const PluginNameLookup& pluginName, DeviceStateCounts& counts) {
    if (node == nullptr) return;
    if (node->m_nType != TreeData::kKindMonitor) {
        std::list<TreeData*> children;
        TreeData::CopyChildren(node, children);
        for (const TreeData* child : children) CountStates(child, choice, pluginName, counts);
        return;
    }
    // An empty choice counts every monitor. Otherwise a monitor whose plugin name cannot be found
    // is left out, even of the total.
    if (!choice.Empty()) {
        std::string name;
        if (!pluginName || !pluginName(node, &name) || choice.names.count(name) == 0) return;
    }
    ++counts.total;
    switch (static_cast<int32_t>(node->m_nState)) {
        case TreeData::kStateGreen:
            ++counts.normal;
            break;
        case TreeData::kStateYellow:
            ++counts.warning;
            break;
        case TreeData::kStateRed:
            ++counts.fault;
            break;
        default:
            ++counts.other;
            break;
    }
}

bool UsesPcSubnetWording(const std::string& deviceType, const StatisticsTypeChoice& choice) {
    // The backslashes are part of the text compared. Only the start of the device type has to
    // match, so longer types pass too.
    static const std::string kPcSubnet = "Others\\_PC\\_SubNet";
    if (deviceType.compare(0, kPcSubnet.size(), kPcSubnet) == 0) return true;
    return choice.justChosen && choice.ordered.size() == 1 && choice.ordered[0] == "VADari";
}

// The words are written in UTF-8 here and handed out in the process code page, so a GBK site
// draws them as it draws its texts (read at each call: the page may change).
PcSubnetWords PcSubnetWordsInCodePage() {
    return PcSubnetWords{tarvex::from_utf8("\xe9\x9d\x9e\xe6\xb3\x95"),
                         tarvex::from_utf8("\xe5\x9c\xa8\xe7\xba\xbf"),
                         tarvex::from_utf8("\xe7\xa6\xbb\xe7\xba\xbf"),
                         tarvex::from_utf8("\xe5\x9c\xa8 \xe7\xba\xbf")};
}

PcSubnetWords PlainSummaryWords() {
    return PcSubnetWords{tarvex::from_utf8("\xe6\x95\x85\xe9\x9a\x9c"),
                         tarvex::from_utf8("\xe6\xad\xa3\xe5\xb8\xb8"),
                         tarvex::from_utf8("\xe5\x85\xb6\xe4\xbb\x96"), ""};
}

std::string ReplaceFirst(std::string line, const std::string& from, const std::string& to) {
    // An empty search text would be found at position 0 and put the replacement in front of the
    // line.
    if (from.empty()) return line;
    const size_t at = line.find(from);
    if (at != std::string::npos) line.replace(at, from.size(), to);
    return line;
}

std::string TypesLineText(const StatisticsTypeChoice& choice, const std::string& prefix,
                          const std::string& noneChosen, const std::string& allChosen) {
    std::string line = prefix;
    // An empty choice is tested first, so it gives the noneChosen text even when allTypes is set.
    if (choice.Empty()) return line + noneChosen;
    if (choice.allTypes) return line + allChosen;
    // At most five labels are listed: seven give "A,B,C,D,E,...", while two give "A,B" once the
    // trailing comma is removed.
    const size_t shown = choice.labels.size() > 5 ? 5 : choice.labels.size();
    for (size_t i = 0; i < shown; ++i) line += choice.labels[i] + ",";
    if (choice.labels.size() > 5) line += "...";
    if (!line.empty() && line.back() == ',') line.pop_back();
    return line;
}
