// The TopN alert counting without a server: which monitors a definition covers, which events
// count for which device and level, and the order of the counts.
#include "console/reportpages/topn/topn_alert_counting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "topn_alert_tree.h"

namespace topn_alert_counting_test {

using topn_alert_test::AlertTree;

// A null argument leaves its key out of the row altogether, which is different from storing an
// empty value. The cases without a MonitorId or an EventLevel depend on that.
RecordRow Event(const char* monitor, const char* level) {
    RecordRow row;
    if (monitor != nullptr) row["MonitorId"] = vorn::VariableData(monitor);
    if (level != nullptr) row["EventLevel"] = vorn::VariableData(level);
    return row;
}

// A copy of one DeviceAlertCount with the device reduced to its id text, so that whole vectors
// compare by value.
struct Counted {
    std::string device;
    int level2, level3, total;
    bool operator==(const Counted&) const = default;
};

// Keeps the order of SortedCounts, so comparing the result checks the ranking as well as the
// numbers. SortDeviceCounts has to run first, and each entry's device is dereferenced unchecked.
std::vector<Counted> Sorted(const TopNAlertCounting& counting) {
    std::vector<Counted> out;
    for (const DeviceAlertCount* c : counting.SortedCounts())
        out.push_back({c->device->GetId().GetString(), c->level2, c->level3, c->total});
    return out;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Counted. A failure then reads "7.SD.1 2/1/3" (level 2, level 3, total).
void PrintTo(const Counted& c, std::ostream* os) {
    *os << c.device << " " << c.level2 << "/" << c.level3 << "/" << c.total;
}

TEST(TopNAlertCountingTest, CollectsTheMonitorsBelowEachChosenNode) {
    AlertTree tree;
    const struct {
        const char* name;
        std::vector<std::string> ids;
        std::vector<std::string> monitors;
    } cases[] = {
        {"group with a sub-group",
         {"7"},
         {"7.SD.1.SubMonitor.Ping_1", "7.SD.1.SubMonitor.Cpu_1", "7.SD.2.SubMonitor.Ping_1",
          "7.SD.3.SubMonitor.Ping_1"}},
        {"sub-group", {"7.SG.2"}, {"7.SD.2.SubMonitor.Ping_1", "7.SD.3.SubMonitor.Ping_1"}},
        {"device and a monitor",
         {"7.SD.1", "8.SD.1.SubMonitor.Ping_1"},
         {"7.SD.1.SubMonitor.Ping_1", "7.SD.1.SubMonitor.Cpu_1", "8.SD.1.SubMonitor.Ping_1"}},
        {"an id no longer in the tree", {"9.SD.9", ""}, {}},
        {"the same device twice", {"8.SD.1", "8"}, {"8.SD.1.SubMonitor.Ping_1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TopNAlertCounting counting;
        // Fills the map with one monitor before the real call. If the second call added to the map
        // instead of replacing it, group "7" would give 5 monitors rather than 4.
        counting.CollectMonitors({"8.SD.1"}, [&](const std::string& id) { return tree.Find(id); });
        counting.CollectMonitors(c.ids, [&](const std::string& id) { return tree.Find(id); });
        EXPECT_EQ(counting.MonitorCount(), c.monitors.size()) << "the former map is emptied";
        // Together with the count above, finding every listed id rules out extra monitors. The
        // comparison is of pointers: the counting must hand back the tree's own node.
        for (const std::string& id : c.monitors) EXPECT_EQ(counting.MonitorNode(id), tree.Find(id));
    }
}

TEST(TopNAlertCountingTest, CountsEventsPerDeviceAndLevel) {
    AlertTree tree;
    const struct {
        const char* name;
        std::vector<RecordRow> events;
        // The return value expected from CountAlertEvent for each event, in the order of the
        // events.
        std::vector<bool> counted;
        std::vector<Counted> expected;  // in the order first met (calc 3)
    } cases[] = {
        {"levels 2, 3 and 4",
         {Event("7.SD.1.SubMonitor.Ping_1", "2"), Event("7.SD.1.SubMonitor.Cpu_1", "3"),
          Event("7.SD.3.SubMonitor.Ping_1", "4")},
         {true, true, true},
         {{"7.SD.1", 1, 1, 2}, {"7.SD.3", 0, 0, 1}}},
        {"one event in both tables counts twice",
         {Event("7.SD.2.SubMonitor.Ping_1", "2"), Event("7.SD.2.SubMonitor.Ping_1", "2")},
         {true, true},
         {{"7.SD.2", 2, 0, 2}}},
        {"no MonitorId, a monitor outside the definition",
         {Event(nullptr, "2"), Event("9.SD.7.SubMonitor.Ping_1", "3")},
         {false, false},
         {}},
        {"no EventLevel: the device is entered, nothing counted",
         {Event("8.SD.1.SubMonitor.Ping_1", nullptr)},
         {false},
         {{"8.SD.1", 0, 0, 0}}},
        {"no events", {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TopNAlertCounting counting;
        counting.CollectMonitors({"7", "8"}, [&](const std::string& id) { return tree.Find(id); });
        // Only the counts go. The monitors collected just before must survive, or the events below
        // would all be refused.
        counting.ClearCounts();
        std::vector<bool> counted;
        for (const RecordRow& e : c.events) counted.push_back(counting.CountAlertEvent(e));
        EXPECT_EQ(counted, c.counted);
        // Calc 3 ranks every device as 0, so no device moves. A level 4 event raises only the
        // total, hence 0/0/1 for 7.SD.3.
        counting.SortDeviceCounts(3, 0);
        EXPECT_EQ(Sorted(counting), c.expected);
    }
}

TEST(TopNAlertCountingTest, OrdersByCalculationKeepingTiesInMapOrder) {
    AlertTree tree;
    // Met in this order: 7.SD.1 (2/1/3), 7.SD.2 (2/0/2), 7.SD.3 (0/1/2), 8.SD.1 (1/1/2).
    const std::vector<RecordRow> events = {
        Event("7.SD.1.SubMonitor.Ping_1", "2"), Event("7.SD.1.SubMonitor.Cpu_1", "3"),
        Event("7.SD.2.SubMonitor.Ping_1", "2"), Event("7.SD.2.SubMonitor.Ping_1", "2"),
        Event("7.SD.3.SubMonitor.Ping_1", "4"), Event("8.SD.1.SubMonitor.Ping_1", "3"),
        Event("7.SD.1.SubMonitor.Ping_1", "2"), Event("8.SD.1.SubMonitor.Ping_1", "2"),
        Event("7.SD.3.SubMonitor.Ping_1", "3"),
    };
    // Traced from the events: 7.SD.1 gets level 2 twice and level 3 once, so 2/1/3. 7.SD.3 gets a
    // 4 and a 3, so 0/1/2.
    const Counted d1{"7.SD.1", 2, 1, 3}, d2{"7.SD.2", 2, 0, 2}, d3{"7.SD.3", 0, 1, 2},
        d4{"8.SD.1", 1, 1, 2};
    // Calc picks the number (0 level 2, 1 level 3, 2 total, 3 none) and sort the direction (0
    // ascending, 1 descending). Ties keep their order both ways, so descending is not ascending
    // reversed: with calc 0, d1 and d2 both have 2 and d1 stays ahead in both.
    const struct {
        int calc, sort;
        std::vector<Counted> expected;
    } cases[] = {
        {0, 0, {d3, d4, d1, d2}}, {0, 1, {d1, d2, d4, d3}}, {1, 0, {d2, d1, d3, d4}},
        {1, 1, {d1, d3, d4, d2}}, {2, 0, {d2, d3, d4, d1}}, {2, 1, {d1, d2, d3, d4}},
        {3, 0, {d1, d2, d3, d4}}, {3, 1, {d1, d2, d3, d4}},
    };
    TopNAlertCounting counting;
    counting.CollectMonitors({"7", "8"}, [&](const std::string& id) { return tree.Find(id); });
    for (const RecordRow& e : events) counting.CountAlertEvent(e);
    for (const auto& c : cases) {
        SCOPED_TRACE("calc " + std::to_string(c.calc) + " sort " + std::to_string(c.sort));
        // Each sort must start again from the map order, not from the previous result. After calc
        // 0 sort 1 d4 stands before d3, yet calc 1 sort 0 expects d3 before d4, both having 1.
        counting.SortDeviceCounts(c.calc, c.sort);
        EXPECT_EQ(Sorted(counting), c.expected);
    }
    // Relies on the last case above leaving 7.SD.1 (2/1/3) in front, so calc 0 gives 2, calc 2
    // gives 3 and calc 3 gives 0.
    EXPECT_EQ(TopNAlertCounting::RankedValue(*counting.SortedCounts()[0], 0), 2);
    EXPECT_EQ(TopNAlertCounting::RankedValue(*counting.SortedCounts()[0], 2), 3);
    EXPECT_EQ(TopNAlertCounting::RankedValue(*counting.SortedCounts()[0], 3), 0);
}

}  // namespace topn_alert_counting_test
