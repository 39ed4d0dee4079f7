// TopNAlertCounting: the counting of a TopN alert report. The monitors a definition covers (its
// monitors, every child of its devices, and the devices below its groups at any depth) are
// entered in the monitor map; each alert event of one of them counts for the monitor's parent
// device: level 2 and level 3 each in a count of their own, every level in the total. The device
// counts are then ordered by the definition's calculation and order.
//
// Rules kept as the product has them: an event present in both alert tables counts twice; a
// level other than 2 and 3 (4, say) raises only the total; devices of equal counts keep the
// order in which their first event was met, in either direction (the sort is stable and compares
// strictly); calculation 3 ranks nothing and keeps that order. A device's count is made when the
// first event of one of its monitors is met, even when that event has no "EventLevel".
//
// Nodes are the document's (they live for the run and are never freed while the console runs);
// the counting only points at them. One thread at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "console/data/record_row.h"

struct TreeData;

struct DeviceAlertCount {
    TreeData* device = nullptr;
    std::int32_t level2 = 0;
    std::int32_t level3 = 0;
    std::int32_t total = 0;
};

class TopNAlertCounting {
public:
    // Finds a node of the document's tree by id; null when there is none.
    using NodeLookup = std::function<TreeData*(const std::string& id)>;

    // Empties the monitor map and enters the monitors of every node id, in order.
    void CollectMonitors(const std::vector<std::string>& nodeIds, const NodeLookup& find);
    // Enters the monitors of one node (nothing for null or a kind that holds none).
    void AddNodeMonitors(TreeData* node);
    // Empties the device counts (a new query).
    void ClearCounts();
    // Counts one alert event record; false when it was not counted (no "MonitorId", a monitor
    // outside the map, no "EventLevel").
    bool CountAlertEvent(const RecordRow& record);
    // Orders the device counts into the sorted counts: calc 0 by level 2, 1 by level 3, 2 by
    // the total, any other value not at all; sort 0 ascending, 1 descending.
    void SortDeviceCounts(int calc, int sort);

    bool HasMonitors() const { return !m_monitors.empty(); }
    std::size_t MonitorCount() const { return m_monitors.size(); }
    TreeData* MonitorNode(const std::string& id) const;
    // In the order the devices' first events were met.
    const std::vector<std::unique_ptr<DeviceAlertCount>>& DeviceCounts() const { return m_counts; }
    const std::vector<DeviceAlertCount*>& SortedCounts() const { return m_sorted; }

    // The value a sorted count shows for `calc` (level 2, level 3, total; 0 for calc 3).
    static std::int32_t RankedValue(const DeviceAlertCount& count, int calc);

private:
    std::unordered_map<std::string, TreeData*> m_monitors;
    std::vector<std::unique_ptr<DeviceAlertCount>> m_counts;
    std::unordered_map<const TreeData*, DeviceAlertCount*> m_countOf;
    std::vector<DeviceAlertCount*> m_sorted;
};
