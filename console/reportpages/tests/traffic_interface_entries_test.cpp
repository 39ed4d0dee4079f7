// The traffic report's device entries as the traffic page edits them, over a tree of the test's
// own: the picker's ticks, an interface given up by a whole-device or an explicit entry, the
// moves of an interface to another monitor, and the copy that puts refused edits back.
#include "console/reportpages/traffic/traffic_interface_entries.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/reports/traffic/traffic_device.h"
#include "console/reports/traffic/traffic_monitor.h"
#include "console/reports/traffic/traffic_report.h"

namespace traffic_entries_test {
namespace {

using Ids = std::vector<std::string>;

// Devices "A" (interfaces a1, a2, a3 in child order) and "B" (b1, b2); "C" has none; "x" has
// no node.
class TableTree : public TrafficInterfaceTree {
public:
    // For an id in no list, such as "x1", the result is false and deviceId is left as it was.
    bool DeviceOf(const std::string& monitorId, std::string& deviceId) override {
        for (const auto& [device, ids] : m_devices)
            for (const std::string& id : ids)
                if (id == monitorId) {
                    deviceId = device;
                    return true;
                }
        return false;
    }
    // A device with no interfaces ("C") gives true and an empty list, an unknown one ("Z") gives
    // false; callers can tell the two apart.
    bool InterfacesOf(const std::string& deviceId, std::vector<std::string>& ids) override {
        const auto found = m_devices.find(deviceId);
        if (found == m_devices.end()) return false;
        ids = found->second;
        return true;
    }

private:
    std::map<std::string, Ids> m_devices{{"A", {"a1", "a2", "a3"}}, {"B", {"b1", "b2"}}, {"C", {}}};
};

// The comparison includes the order of the ids, so the tests also hold the order in which entries
// are kept.
struct EntryShape {
    std::string device;
    bool whole;
    Ids ids;
    bool operator==(const EntryShape&) const = default;
};

std::vector<EntryShape> Entries(const CTrafficReport& report) {
    std::vector<EntryShape> out;
    for (const auto& e : report.m_devices)
        out.push_back({e->m_strDeviceId, e->m_nSelectAll == 1, e->m_monitorIds});
    return out;
}

// Entries are added behind those already in the report, which owns them; a test that wants to
// replace the list calls ClearDevices first.
void Fill(CTrafficReport& report, const std::vector<EntryShape>& entries) {
    for (const EntryShape& shape : entries) {
        auto entry = std::make_unique<CTrafficDevice>();
        entry->m_strDeviceId = shape.device;
        entry->m_nSelectAll = shape.whole ? 1 : 0;
        entry->m_monitorIds = shape.ids;
        report.m_devices.push_back(std::move(entry));
    }
}

TEST(TrafficEntriesTest, CollectsThePickersTicks) {
    CTrafficReport report;
    // A whole-device entry yields the device's id, and its leftover "a1" is ignored. An explicit
    // entry yields its ids in stored order, and an empty one nothing.
    Fill(report, {{"A", true, {"a1"}}, {"B", false, {"b2", "b1"}}, {"C", false, {}}});
    EXPECT_EQ(CollectTrafficReportIds(report), (Ids{"A", "b2", "b1"}));
}

TEST(TrafficEntriesTest, AnEntryGivesUpAnInterface) {
    struct Case {
        const char* name;
        EntryShape before;
        const char* monitor;
        EntryShape after;
    };
    // Giving up one interface of a whole device turns the entry into an explicit list of the rest,
    // so A without a2 becomes a1 and a3. If the tree doesn't know the device, there is no rest to
    // list and the entry ends up empty, but it is still no longer a whole-device one.
    const Case cases[] = {
        {"whole device: the others in child order",
         {"A", true, {}},
         "a2",
         {"A", false, {"a1", "a3"}}},
        {"whole device without a node: an empty list", {"Z", true, {}}, "z1", {"Z", false, {}}},
        {"explicit: the id goes", {"B", false, {"b2", "b1"}}, "b2", {"B", false, {"b1"}}},
        {"explicit without the id", {"B", false, {"b1"}}, "b2", {"B", false, {"b1"}}},
    };
    TableTree tree;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTrafficReport report;
        Fill(report, {c.before});
        DropFromDeviceEntry(*report.m_devices[0], c.monitor, tree);
        EXPECT_EQ(Entries(report), (std::vector<EntryShape>{c.after}));
    }
}

TEST(TrafficEntriesTest, MovesAnInterfaceToAnotherMonitor) {
    struct Case {
        const char* name;
        std::vector<EntryShape> before;
        const char* from;  // the interface's monitor (its device is the first letter)
        const char* to;
        bool moved;
        std::vector<EntryShape> after;
    };
    // The old id leaves its entry and the new one is appended to the entry of its own device: {b1,
    // a9} with b1 moved to b2 becomes {a9, b2}. An entry emptied this way stays in the report.
    // Where the new id is already covered, by a whole device or by a listed id, the call still
    // reports a move but no entry changes, and b1 remains listed too.
    const Case cases[] = {
        {"the same device: the new id replaces the old",
         {{"B", false, {"b1", "a9"}}},
         "b1",
         "b2",
         true,
         {{"B", false, {"a9", "b2"}}}},
        {"a device without an entry gets one",
         {{"B", false, {"b1"}}},
         "b1",
         "a2",
         true,
         {{"B", false, {}}, {"A", false, {"a2"}}}},
        {"a target covering its device stays",
         {{"A", true, {}}, {"B", false, {"b1"}}},
         "b1",
         "a3",
         true,
         {{"A", true, {}}, {"B", false, {"b1"}}}},
        {"a target listing the new id stays",
         {{"A", false, {"a1"}}, {"B", false, {"b1"}}},
         "b1",
         "a1",
         true,
         {{"A", false, {"a1"}}, {"B", false, {"b1"}}}},
        {"from a whole device to another",
         {{"A", true, {}}, {"B", false, {"b1"}}},
         "a1",
         "b2",
         true,
         {{"A", false, {"a2", "a3"}}, {"B", false, {"b1", "b2"}}}},
        {"the same id: nothing", {{"B", false, {"b1"}}}, "b1", "b1", false, {{"B", false, {"b1"}}}},
        {"a monitor without a node: nothing",
         {{"B", false, {"b1"}}},
         "b1",
         "x1",
         false,
         {{"B", false, {"b1"}}}},
    };
    TableTree tree;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTrafficReport report;
        Fill(report, c.before);
        CTrafficMonitor monitor;
        monitor.m_strKey = c.from;
        // The device id is the capital of the monitor id's first letter: "b1" belongs to "B".
        monitor.m_strDeviceId = std::string(1, static_cast<char>(c.from[0] - 'a' + 'A'));
        std::string device;
        EXPECT_EQ(MoveInterfaceEntry(report, monitor, c.to, tree, device), c.moved);
        // The device handed back is that of the new id, "A" for a move from b1 to a2; it is
        // checked just for the cases that report a move.
        if (c.moved) {
            EXPECT_EQ(device, std::string(1, static_cast<char>(c.to[0] - 'a' + 'A')));
        }
        EXPECT_EQ(Entries(report), c.after);
    }
}

// The copy has to hold its own data, because ClearDevices removes the entries it was made from
// before they are put back.
TEST(TrafficEntriesTest, TheCopyPutsTheEntriesBack) {
    CTrafficReport report;
    Fill(report, {{"A", true, {}}, {"B", false, {"b1", "b2"}}});
    report.m_devices[1]->m_strLabel = "router";
    const TrafficEntriesCopy copy(report);
    report.ClearDevices();
    Fill(report, {{"C", false, {"c1"}}});
    // Restoring replaces what the report holds by then: the entry for "C" must be gone, not
    // followed by the old ones.
    copy.RestoreInto(report);
    EXPECT_EQ(Entries(report),
              (std::vector<EntryShape>{{"A", true, {}}, {"B", false, {"b1", "b2"}}}));
    // The label is not part of EntryShape, so it needs a check of its own.
    EXPECT_EQ(report.m_devices[1]->m_strLabel, "router");
}

}  // namespace
}  // namespace traffic_entries_test
