/*
 * Works out what the chooser shows and accepts, as plain functions. Ticks and presets become lists
 * of row swaps, each worked out on a private copy of the rows, so the pairs must be applied in the
 * order given. Chosen ids are followed down the device tree, once to gather monitor types and once
 * to count devices. A last check decides whether the filled form is refused.
 */
#include "console/reports/topndevice/topn_device_chooser_rules.h"

#include <algorithm>
#include <set>

#include "console/core/tree_data.h"

namespace topn_chooser {

namespace {

constexpr const char* kChooserPassiveTypes[] = {
    "WindowCustom",    "MonitorPassive", "QuorrelMonitor", "SyslogPassive",
    "SnmpTrapPassive", "UnixCustom",     "MorePassive"};

void CollectFromNode(TreeData* node, const TypeSource& source, std::set<std::string>& seen,
                     std::vector<std::string>& out, int depth) {
    // The depth limit ends the recursion even if the tree links back into itself.
    if (node == nullptr || depth > 64) return;
    if (node->m_nType == TreeData::kKindMonitor) {
        const std::string type = source.monitorType(node->GetId().GetString());
        if (type.empty() || IsPassiveType(type)) return;
        const std::string record = source.recordType(type);
        // A type without plug-in data, or whose sub-type has none, offers nothing.
        if (record.empty()) return;
        // Repeats are dropped by record, not by type, so two types sharing a record give one
        // entry; out keeps the order of first sight.
        if (seen.insert(record).second) out.push_back(record);
        return;
    }
    // Relies on the kinds from kKindDevice to kKindTopGroup being numbered in one run; a kind
    // added between them would be walked too.
    if (node->m_nType < TreeData::kKindDevice || node->m_nType > TreeData::kKindTopGroup) return;
    std::vector<TreeData*> children;
    TreeData::CopyChildren(node, children);
    for (TreeData* child : children) CollectFromNode(child, source, seen, out, depth + 1);
}

// Unlike CollectFromNode this stops at a device, which counts 1 whatever hangs below it. A monitor
// chosen on its own also counts 1.
int CountNode(const TreeData* node, int depth) {
    if (node == nullptr || depth > 64) return 0;
    if (node->m_nType == TreeData::kKindMonitor || node->m_nType == TreeData::kKindDevice) return 1;
    if (node->m_nType != TreeData::kKindGroup && node->m_nType != TreeData::kKindTopGroup) return 0;
    std::vector<TreeData*> children;
    TreeData::CopyChildren(node, children);
    int sum = 0;
    for (const TreeData* child : children) sum += CountNode(child, depth + 1);
    return sum;
}

}  // namespace

// Example: ticks 0,1,0,1 give (0,1) and then (1,3), ending as 1,1,0,0. Ticked rows keep their
// relative order; unticked ones may not.
Swaps TickedToTopSwaps(const std::vector<bool>& ticked) {
    Swaps swaps;
    std::vector<bool> rows = ticked;
    const int n = static_cast<int>(rows.size());
    int firstUnticked = 0;
    while (firstUnticked < n && rows[static_cast<std::size_t>(firstUnticked)]) ++firstUnticked;
    for (int row = firstUnticked + 1; row < n; ++row) {
        if (!rows[static_cast<std::size_t>(row)]) continue;
        swaps.emplace_back(firstUnticked, row);
        rows[static_cast<std::size_t>(firstUnticked)] = true;
        rows[static_cast<std::size_t>(row)] = false;
        // Every row above the topmost unticked one is ticked: the next one is below it, at the
        // latest the row just swapped down.
        while (firstUnticked < n && rows[static_cast<std::size_t>(firstUnticked)]) ++firstUnticked;
    }
    return swaps;
}

// The rows are a copy because each swap changes what later presets search. With A, B, C ticked and
// a preset putting C at 0, the pair is (2,0) and the next preset sees C, B, A.
Swaps PresetSwaps(std::vector<RowKey> rows, const std::vector<const MonitorIndicate*>& presets) {
    Swaps swaps;
    const int n = static_cast<int>(rows.size());
    for (const MonitorIndicate* preset : presets) {
        if (preset == nullptr || preset->order < 0 || preset->order >= n) continue;
        for (int row = 0; row < n; ++row) {
            const RowKey& key = rows[static_cast<std::size_t>(row)];
            if (!key.ticked || row == preset->order || key.type != preset->monitorType ||
                key.returnName != preset->returnName)
                continue;
            swaps.emplace_back(row, preset->order);
            std::swap(rows[static_cast<std::size_t>(row)],
                      rows[static_cast<std::size_t>(preset->order)]);
            break;
        }
    }
    return swaps;
}

bool IsPassiveType(const std::string& type) {
    return std::find(std::begin(kChooserPassiveTypes), std::end(kChooserPassiveTypes), type) !=
           std::end(kChooserPassiveTypes);
}

std::vector<std::string> CollectMonitorTypes(const std::vector<std::string>& chosenIds,
                                             const TypeSource& source) {
    std::vector<std::string> types;
    std::set<std::string> seen;
    for (const std::string& id : chosenIds)
        CollectFromNode(source.node(id), source, seen, types, 0);
    return types;
}

std::string TrimmedTitle(const std::string& title) {
    const auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    // Text made only of blanks ends with begin equal to end and comes back empty, which RefusalOf
    // relies on.
    std::size_t begin = 0;
    std::size_t end = title.size();
    while (begin < end && space(title[begin])) ++begin;
    while (end > begin && space(title[end - 1])) --end;
    return title.substr(begin, end - begin);
}

// The first failing check wins: a blank title with nothing chosen gives 34007, not 34868. Zero
// means accepted, and a selection index of 0 passes because only negative ones are refused.
unsigned RefusalOf(const OkInput& input) {
    if (TrimmedTitle(input.title).empty()) return 34007;
    if (input.chosen == 0) return 34868;
    if (input.tickedIndicators == 0) return 34629;
    if (input.sortSelection < 0) return 33099;
    if (input.calcSelection < 0) return 34628;
    if (input.count.empty()) return 34269;
    return 0;
}

int CountCoveredDevices(const std::vector<std::string>& ids,
                        const std::function<TreeData*(const std::string&)>& find) {
    int sum = 0;
    for (const std::string& id : ids) sum += CountNode(find(id), 0);
    return sum;
}

}  // namespace topn_chooser
