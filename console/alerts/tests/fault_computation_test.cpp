// The fault computation: state changes read in time order and framed by the range, standing
// faults, the minimum length, covered monitors, sums per device, category and report, the
// counted periods of the event tables, the scheduled ranges, and a whole computation over the
// stand-in's tree of keys and the document.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "alert_document_fixture.h"
#include "alert_servers.h"
#include "console/alerts/fault_category.h"
#include "console/alerts/fault_definitions.h"
#include "console/alerts/fault_static_data.h"
#include "console/data/comm_obj.h"

namespace fault_computation_test {

using alerts::CFault;
using alerts::CFaultStaticData;
using alerts::FaultBuildSources;
using vorn::TimeFace;

// Sets the process's time zone for the life of the object and puts the old one back. It has to
// stand before the first local time a test builds, since the same date and hour means another
// moment in another zone. The setting is global to the process, so tests using it cannot run side
// by side in threads.
class FaultZone {
public:
    explicit FaultZone(const char* zone) {
        // Copied at once, because the text getenv points to may change with the setenv that
        // follows.
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again; the destructor needs the same call after restoring
        // it.
        tzset();
    }
    ~FaultZone() {
        if (saved_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", saved_.c_str(), 1);
        tzset();
    }

private:
    std::string saved_;
};

// One EventLog record: the monitor, local hh:mm:ss on the test day (hours past 23 run into the
// next days), the state entered and left, and the record number.
struct Change {
    // A bare pointer, so the id's text must outlive the record. Literals do, and the test with
    // generated records keeps its ids in a vector for that reason.
    const char* monitor;
    int hour, minute, second;
    // In these tests 3 and 4 are faults, while 1 and 2 are not. The pair 4, 1 therefore enters a
    // fault and 1, 4 leaves one.
    int state, previous;
    // Orders records of the same second, the lower number first.
    long long number = 0;
};

constexpr int kDay = 1;  // 2026-12-01

// Counts seconds on from midnight of the test day: At(10, 30) is 37800 seconds after it, and
// At(25, 0) would be one o'clock on the next day. The hour is widened before it is multiplied.
TimeFace At(int hour, int minute, int second = 0) {
    return TimeFace(2026, 12, kDay, 0, 0, 0) +
           vorn::TimeSegment(static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second);
}

// Builds the record in the form the event source delivers it, with the state entered as "Rollup"
// and the state left as "LastRollup". The latter is what tells the computation the state before
// the first change it sees.
RecordRow Row(const Change& c) {
    RecordRow row;
    row["MonitorId"] = vorn::VariableData(c.monitor);
    row["Rollup"] = vorn::VariableData(c.state);
    row["LastRollup"] = vorn::VariableData(c.previous);
    vorn::VariableData created;
    created.SetTimeFace(At(c.hour, c.minute, c.second));
    row["CreatTime"] = created;
    row["zqrid"] = vorn::VariableData(static_cast<std::int64_t>(c.number));
    return row;
}

// A report over the given monitors of one device and a category covering the device, with
// records delivered by a fake source as given (any order) and a clock at 23:00.
class FaultReport {
public:
    // Fills in by hand what the steps in Run need, the definition with its minimum length and the
    // name tables, so they can be tested without keys or a document.
    FaultReport(std::vector<Change> changes, std::map<std::string, int> current = {},
                int minimum = 5)
        : changes_(std::move(changes)), current_(std::move(current)) {
        data.m_pDefinition = std::make_unique<alerts::CFaultData>();
        data.m_pDefinition->m_nFaultMinMinutes = minimum;
        data.m_deviceNames["1.SD.1"] = "app-win01";
        data.m_deviceTargets["1.SD.1"] = "10.10.1.11";
        data.m_monitorNames["1.SD.1.SubMonitor.Ping_1"] = "Ping";
        data.m_monitorNames["1.SD.1.SubMonitor.Cpu_1"] = "CPU";
    }
    // The monitors are matched against the name tables here and now, so a test must enter
    // additional names before it adds the category. The returned reference stays good when more
    // categories follow, because the vector holds pointers and the objects themselves do not move.
    CFault& AddCategory(std::vector<std::string> scope) {
        auto fault = std::make_unique<CFault>();
        fault->m_pCategory = std::make_unique<alerts::CFaultCategory>();
        fault->m_pCategory->m_scope = std::move(scope);
        data.m_categories.push_back(std::move(fault));
        data.BuildCategoryMonitors(*data.m_categories.back());
        return *data.m_categories.back();
    }
    // The hooks refer back to this report and must not be used after it is gone. Tests of the
    // whole computation borrow them and leave the report's own data aside.
    FaultBuildSources Sources() {
        FaultBuildSources sources;
        sources.readEvents = [this](TimeFace begin, TimeFace end, RecordRows& rows) {
            // Noted before any filtering, so reads shows each fetch asked for, even one that
            // yields nothing.
            reads.push_back({begin, end});
            for (const Change& c : changes_) {
                const TimeFace time = At(c.hour, c.minute, c.second);
                // Both ends are included, and the records keep the order they were given in,
                // because putting them in order is the computation's job.
                if (time >= begin && time <= end) rows.push_back(Row(c));
            }
        };
        sources.now = [] { return At(23, 0); };
        sources.currentState = [this](const std::string& id) {
            auto it = current_.find(id);
            // A monitor without an entry is in state 1, which is no fault, so a test lists just
            // the monitors that matter to it.
            return it == current_.end() ? 1 : it->second;
        };
        // The id is part of both texts, so an event's remark shows which monitor was asked about
        // and whether the error or the warning text was taken.
        sources.remarks = [](const std::string& id, std::string& error, std::string& warning) {
            error = "error of " + id;
            warning = "warning of " + id;
        };
        return sources;
    }
    // The default range is 180 minutes long, the largest fault time a monitor can reach in it. The
    // changes must be read before the events are collected from them. A test that added no
    // category gets one over the whole device.
    void Run(TimeFace begin = At(9, 0), TimeFace end = At(12, 0)) {
        if (data.m_categories.empty()) AddCategory({"1.SD.1"});
        const FaultBuildSources sources = Sources();
        data.ReadStateChanges(begin, end, sources);
        data.CollectErrorEvents(sources);
    }
    // Throws if the monitor was not entered through a category, so a wrong id fails the test
    // instead of creating an empty entry.
    const alerts::CMonitorFault& Monitor(const std::string& id) { return *data.m_monitors.at(id); }

    CFaultStaticData data;
    std::vector<std::pair<TimeFace, TimeFace>> reads;

private:
    std::vector<Change> changes_;
    std::map<std::string, int> current_;
};

constexpr const char* kPing = "1.SD.1.SubMonitor.Ping_1";

TEST(FaultComputationTest, OneMonitorOverNineToTwelve) {
    FaultZone zone("Europe/Berlin");
    // The state that frames the range comes from the records if there are any. With a change at
    // 14:00 from 4 to 1 and none earlier, the monitor was in state 4 from 9:00 to 12:00, giving
    // 180 minutes. With a change at 13:00 from 1 to 3 it was fine throughout, whatever its state
    // now. The present state counts when no change exists at all. Lengths are cut to whole minutes
    // before they meet the minimum, so 4:59 is 4 and fails a minimum of 5.
    struct Case {
        const char* name;
        std::vector<Change> changes;  // in the order the source delivers them
        int current;                  // the monitor's state now
        int minimum;
        int count, minutes;
    } cases[] = {
        {"in and out", {{kPing, 10, 0, 0, 4, 1}, {kPing, 10, 30, 0, 1, 4}}, 1, 5, 1, 30},
        {"into a fault until the end", {{kPing, 11, 0, 0, 4, 1}}, 1, 5, 1, 60},
        {"a standing fault", {}, 3, 5, 1, 180},
        {"a standing fault longer than the range", {}, 4, 181, 0, 0},
        {"in a fault now, fine until after the range", {{kPing, 13, 0, 0, 3, 1}}, 3, 5, 0, 0},
        {"in a fault until after the range", {{kPing, 14, 0, 0, 1, 4}}, 1, 5, 1, 180},
        {"the first change after the range wins",
         {{kPing, 15, 0, 0, 1, 4}, {kPing, 13, 0, 0, 4, 1}},
         1,
         5,
         0,
         0},
        {"4:59 under a minimum of 5",
         {{kPing, 10, 0, 0, 4, 1}, {kPing, 10, 4, 59, 1, 4}},
         1,
         5,
         0,
         0},
        {"4:59 is 4 whole minutes",
         {{kPing, 10, 0, 0, 4, 1}, {kPing, 10, 4, 59, 1, 4}},
         1,
         4,
         1,
         4},
        {"exactly the minimum", {{kPing, 10, 0, 0, 3, 1}, {kPing, 10, 5, 0, 1, 3}}, 1, 5, 1, 5},
        {"a minimum of 0 counts 0 minutes",
         {{kPing, 10, 0, 0, 4, 1}, {kPing, 10, 0, 30, 1, 4}},
         1,
         0,
         1,
         0},
        {"newest first",
         {{kPing, 11, 0, 0, 3, 1}, {kPing, 10, 30, 0, 1, 4}, {kPing, 10, 0, 0, 4, 1}},
         1,
         5,
         2,
         90},
        {"shuffled",
         {{kPing, 10, 30, 0, 1, 4}, {kPing, 11, 0, 0, 3, 1}, {kPing, 10, 0, 0, 4, 1}},
         1,
         5,
         2,
         90},
        {"one second by record number",
         {{kPing, 10, 0, 0, 1, 4, 8}, {kPing, 10, 0, 0, 4, 1, 7}},
         1,
         0,
         1,
         0},
        {"a warning is no fault", {{kPing, 10, 0, 0, 2, 1}, {kPing, 11, 0, 0, 1, 2}}, 1, 0, 0, 0},
        {"fine throughout", {}, 1, 5, 0, 0},
    };
    for (const Case& c : cases) {
        // The CPU has no entry and so stays in state 1 without a change. It adds no fault, which
        // is why the totals below can be compared with the ping's own figures.
        FaultReport report(c.changes, {{kPing, c.current}}, c.minimum);
        report.Run();
        EXPECT_EQ(report.Monitor(kPing).m_nFaultCount, c.count) << c.name;
        EXPECT_EQ(report.Monitor(kPing).m_nFaultMinutes, c.minutes) << c.name;
        EXPECT_EQ(report.data.m_nFaultCountTotal, c.count) << c.name;
        EXPECT_EQ(report.data.m_nFaultMinutesTotal, c.minutes) << c.name;
        const auto& events = report.data.m_categories[0]->m_lstErrorEvents;
        // One event for each counted fault; a fault below the minimum leaves no event either.
        EXPECT_EQ(static_cast<int>(events.size()), c.count) << c.name;
    }
}

TEST(FaultComputationTest, TheListRunsFromBeginToEndThroughTheChanges) {
    FaultZone zone("Europe/Berlin");
    FaultReport report({{kPing, 10, 30, 0, 1, 4}, {kPing, 10, 0, 0, 4, 1}});
    report.Run();
    const auto& changes = report.Monitor(kPing).m_lstStateChanges;
    // Two changes and two frames. The frame at 9:00 takes its state from what the first change
    // left, 1, and the one at 12:00 repeats the last state, so each stretch lies between two
    // neighbours in the list.
    ASSERT_EQ(changes.size(), 4u);
    const struct {
        TimeFace time;
        int state;
    } expected[] = {{At(9, 0), 1}, {At(10, 0), 4}, {At(10, 30), 1}, {At(12, 0), 1}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(changes[i].m_time, expected[i].time) << i;
        EXPECT_EQ(changes[i].m_nState, expected[i].state) << i;
    }
    // Changes inside the range for every monitor: no second fetch.
    FaultReport both({{kPing, 10, 0, 0, 4, 1}, {"1.SD.1.SubMonitor.Cpu_1", 10, 0, 0, 3, 1}});
    both.Run();
    // Every monitor's end state is known from its own last change, so nothing after the range is
    // needed.
    ASSERT_EQ(both.reads.size(), 1u);
    // A monitor without one: the second fetch runs from the end to now.
    ASSERT_EQ(report.reads.size(), 2u);
    // The CPU has no record here. What the first change after 12:00 left, or failing that the
    // state now, has to say how it stood during the range.
    EXPECT_EQ(report.reads[1].first, At(12, 0));
    EXPECT_EQ(report.reads[1].second, At(23, 0));
}

TEST(FaultComputationTest, CoveredMonitorsAndSums) {
    FaultZone zone("Europe/Berlin");
    const char* cpu = "1.SD.1.SubMonitor.Cpu_1";
    FaultReport report({{kPing, 10, 0, 0, 4, 1}, {kPing, 10, 30, 0, 1, 4}, {cpu, 11, 0, 0, 3, 1}});
    // Ids that begin with the same characters as "1.SD.1" but belong to other devices. They are
    // entered before the categories, or they would never be candidates and the check below would
    // prove nothing.
    report.data.m_monitorNames["1.SD.10.SubMonitor.Ping_1"] = "Ping of 10";
    report.data.m_monitorNames["1.SD.1-x.SubMonitor.Ping_1"] = "Ping of 1-x";
    report.data.m_deviceNames["1.SD.10"] = "other";
    // Two scope ids of one category covering the ping: it is entered once.
    CFault& device = report.AddCategory({"1.SD.1", kPing});
    CFault& ping = report.AddCategory({kPing});
    report.Run();

    ASSERT_EQ(device.m_devices.size(), 1u);
    const alerts::CDeviceFault& entry = *device.m_devices.at("1.SD.1");
    EXPECT_EQ(entry.m_strDeviceName, "app-win01");
    EXPECT_EQ(entry.m_strTargetAddress, "10.10.1.11");
    EXPECT_EQ(entry.m_monitors.size(), 2u);  // not 1.SD.10's, not 1.SD.1-x's
    EXPECT_EQ(entry.m_nFaultCount, 2);
    // The ping was in a fault from 10:00 to 10:30, the CPU from 11:00 to the end of the range at
    // 12:00.
    EXPECT_EQ(entry.m_nFaultMinutes, 30 + 60);
    EXPECT_EQ(device.m_nFaultCount, 2);
    EXPECT_EQ(ping.m_nFaultCount, 1);
    EXPECT_EQ(ping.m_nFaultMinutes, 30);
    // The ping counts in both categories, so twice in the totals.
    EXPECT_EQ(report.data.m_nFaultCountTotal, 3);
    // The device's 90 minutes plus the ping category's 30.
    EXPECT_EQ(report.data.m_nFaultMinutesTotal, 120);
    // A monitor covered by two categories has a single entry, so its changes are worked out once
    // and counted in each.
    EXPECT_EQ(report.data.m_monitors.size(), 2u);

    ASSERT_EQ(device.m_lstErrorEvents.size(), 2u);
    ASSERT_EQ(ping.m_lstErrorEvents.size(), 1u);
    const alerts::CErrorEvent& event = ping.m_lstErrorEvents[0];
    // The ping stood in state 4 and got the error text, not the warning text.
    EXPECT_EQ(event.m_strRemark, std::string("error of ") + kPing);
    EXPECT_EQ(event.m_strDeviceName, "app-win01");
    EXPECT_EQ(event.m_strMonitorName, "Ping");
    EXPECT_EQ(event.m_nState, 4);
    EXPECT_EQ(event.m_start, At(10, 0));
    // In seconds, unlike the sums, which are in whole minutes.
    EXPECT_EQ(event.m_duration.GetTimeSpan(), 1800);
    EXPECT_EQ(event.m_strDeviceTargetAddress, "10.10.1.11");
}

// Records of one time and one record number keep the order they came in; the first change
// after the range is the earliest by time, then number, then arrival.
TEST(FaultComputationTest, TiesKeepTheOrderOfArrival) {
    FaultZone zone("Europe/Berlin");
    // The first case traced: the record that came first left state 4, so the monitor was in a
    // fault from 9:00 to 10:00; the second enters state 4 at 10:00 and lasts to 12:00. That makes
    // two faults of 60 and 120 minutes. In the opposite order the monitor starts fine, and the
    // fault begins and ends at 10:00, one fault of 0 minutes. An unstable sort could turn either
    // result into the other.
    struct Case {
        const char* name;
        std::vector<Change> changes;  // in the order the source delivers them
        int count, minutes;
    } cases[] = {
        {"one time, one number: into the fault last",
         {{kPing, 10, 0, 0, 1, 4, 5}, {kPing, 10, 0, 0, 4, 1, 5}},
         2,
         180},
        {"one time, one number: out of the fault last",
         {{kPing, 10, 0, 0, 4, 1, 5}, {kPing, 10, 0, 0, 1, 4, 5}},
         1,
         0},
        {"after the range, one time: the lower number left a fault",
         {{kPing, 13, 0, 0, 4, 1, 9}, {kPing, 13, 0, 0, 1, 3, 2}},
         1,
         180},
        {"after the range, one time: the lower number left a good state",
         {{kPing, 13, 0, 0, 1, 3, 2}, {kPing, 13, 0, 0, 4, 1, 1}},
         0,
         0},
        {"after the range, one time, one number: the first to come",
         {{kPing, 13, 0, 0, 1, 4, 1}, {kPing, 13, 0, 0, 4, 1, 1}},
         1,
         180},
        {"after the range, one time, one number: the first to come was fine",
         {{kPing, 13, 0, 0, 4, 1, 1}, {kPing, 13, 0, 0, 1, 4, 1}},
         0,
         0},
        {"after the range: the earlier time whatever its number",
         {{kPing, 14, 0, 0, 1, 1, 1}, {kPing, 13, 30, 0, 1, 4, 8}},
         1,
         180},
    };
    for (const Case& c : cases) {
        // The present state is fine, so the 180 minutes of some cases can come from nothing but
        // the record after the range. The minimum of 0 lets the fault without length count.
        FaultReport report(c.changes, {{kPing, 1}}, 0);
        report.Run();
        EXPECT_EQ(report.Monitor(kPing).m_nFaultCount, c.count) << c.name;
        EXPECT_EQ(report.Monitor(kPing).m_nFaultMinutes, c.minutes) << c.name;
    }
}

// Many monitors' records delivered in a scrambled order with many equal times and numbers: each
// monitor's list is what ordering all records together (time, number, arrival) and dealing them
// out per monitor gives.
TEST(FaultComputationTest, EachMonitorsListIsTheGlobalTimeOrderOfItsRecords) {
    FaultZone zone("Europe/Berlin");
    const std::vector<std::string> ids = {kPing, "1.SD.1.SubMonitor.Cpu_1",
                                          "1.SD.1.SubMonitor.Disk_1", "1.SD.1.SubMonitor.Mem_1"};
    std::vector<Change> changes;
    // A fixed start value, so each run gets the same records and a failure can be repeated.
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t bound) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of such a generator repeat in short cycles, so they are shifted out before
        // the remainder is taken.
        return (seed >> 8) % bound;
    };
    for (int k = 0; k < 2000; ++k) {
        // Three hours, four minutes and three numbers give 36 combinations, 144 over the four
        // monitors, so 2000 records are sure to tie many times. The times run from 9:00 to 11:03,
        // inside the range of Run. Values in braces are evaluated from left to right, which keeps
        // the calls of next in a fixed order.
        Change c{ids[next(4)].c_str(),           9 + static_cast<int>(next(3)),
                 static_cast<int>(next(4)),      0,
                 static_cast<int>(1 + next(4)),  static_cast<int>(1 + next(4)),
                 static_cast<long long>(next(3))};
        changes.push_back(c);
    }
    FaultReport report(changes, {}, 0);
    // Adds the two monitors the report does not know. It must happen before Run, whose default
    // category picks its monitors from these names.
    for (const std::string& id : ids) report.data.m_monitorNames[id] = id;
    report.Run();

    // Sorts positions instead of records; as the sort is stable, equal time and number leave the
    // positions in order of arrival. It is a second, simpler way to the result that the
    // computation is measured against.
    std::vector<std::size_t> order(changes.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const TimeFace ta = At(changes[a].hour, changes[a].minute, changes[a].second);
        const TimeFace tb = At(changes[b].hour, changes[b].minute, changes[b].second);
        if (ta != tb) return ta < tb;
        return changes[a].number < changes[b].number;
    });
    for (const std::string& id : ids) {
        std::vector<std::pair<TimeFace, int>> expected;
        for (std::size_t k : order)
            if (id == changes[k].monitor)
                expected.emplace_back(At(changes[k].hour, changes[k].minute, changes[k].second),
                                      changes[k].state);
        const auto& list = report.Monitor(id).m_lstStateChanges;
        // Records at exactly 9:00 stand beside the frame at 9:00 and do not replace it, so there
        // are two more entries whatever the times.
        ASSERT_EQ(list.size(), expected.size() + 2) << id;  // framed by begin and end
        for (std::size_t k = 0; k < expected.size(); ++k) {
            // Shifted by one to pass over the frame at the beginning.
            EXPECT_EQ(list[k + 1].m_time, expected[k].first) << id << " " << k;
            EXPECT_EQ(list[k + 1].m_nState, expected[k].second) << id << " " << k;
        }
    }
}

TEST(FaultComputationTest, ScheduledRangesFollowTheCalendar) {
    FaultZone zone("Europe/Berlin");
    // Type 0 gives the day before the given one, type 1 the seven days up to its midnight and type
    // 2 the calendar month before. A week is not tied to a weekday: one second into 5 January
    // gives 29 December to 5 January.
    struct Case {
        const char* name;
        int type;
        TimeFace given, begin, end;
    } cases[] = {
        {"a day", 0, TimeFace(2027, 1, 15, 10, 30, 0), TimeFace(2027, 1, 14, 0, 0, 0),
         TimeFace(2027, 1, 15, 0, 0, 0)},
        {"a week", 1, TimeFace(2027, 1, 5, 0, 0, 1), TimeFace(2026, 12, 29, 0, 0, 0),
         TimeFace(2027, 1, 5, 0, 0, 0)},
        {"January gives December", 2, TimeFace(2027, 1, 1, 0, 0, 0), TimeFace(2026, 12, 1, 0, 0, 0),
         TimeFace(2027, 1, 1, 0, 0, 0)},
        {"late in January", 2, TimeFace(2027, 1, 31, 23, 59, 59), TimeFace(2026, 12, 1, 0, 0, 0),
         TimeFace(2027, 1, 1, 0, 0, 0)},
        {"a month", 2, TimeFace(2026, 4, 10, 8, 0, 0), TimeFace(2026, 3, 1, 0, 0, 0),
         TimeFace(2026, 4, 1, 0, 0, 0)},
        {"the day the clocks go forward", 0, TimeFace(2026, 3, 30, 8, 0, 0),
         TimeFace(2026, 3, 29, 0, 0, 0), TimeFace(2026, 3, 30, 0, 0, 0)},
        {"the day the clocks go back", 0, TimeFace(2026, 10, 26, 0, 30, 0),
         TimeFace(2026, 10, 25, 0, 0, 0), TimeFace(2026, 10, 26, 0, 0, 0)},
        {"a week over a clock change", 1, TimeFace(2026, 4, 2, 9, 0, 0),
         TimeFace(2026, 3, 26, 0, 0, 0), TimeFace(2026, 4, 2, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        TimeFace begin, end;
        // Stops at the first failure, since the limits would say nothing after it.
        ASSERT_TRUE(CFaultStaticData::ScheduledRange(c.type, c.given, begin, end)) << c.name;
        EXPECT_EQ(begin, c.begin) << c.name << " " << begin.Format();
        EXPECT_EQ(end, c.end) << c.name << " " << end.Format();
    }
    // Shows that the zone is in force and why a day cannot be 86400 seconds here: that much before
    // midnight of 30 March is 23:00 on 28 March, not midnight of the 29th.
    EXPECT_EQ((TimeFace(2026, 3, 30, 0, 0, 0) - TimeFace(2026, 3, 29, 0, 0, 0)).GetTimeSpan(),
              23 * 3600);
    // Started with values other than zero, so that the checks below see them cleared when the type
    // is unknown.
    TimeFace begin(5), end(6);
    EXPECT_FALSE(CFaultStaticData::ScheduledRange(3, TimeFace(2026, 5, 5, 0, 0, 0), begin, end));
    EXPECT_EQ(begin.GetTime(), 0);
    EXPECT_EQ(end.GetTime(), 0);
}

// The whole computation over the stand-in's tree of keys (definition, categories, threshold
// remarks of the sample) and the document's object tree.
class FaultComputeTest : public ::testing::Test {
protected:
    FaultComputeTest() : servers_(true, false) {}
    void SetUp() override {
        // Without the open key nothing below can be stored, so the test ends here.
        ASSERT_EQ(key_.opened, 1);
        // Categories and definitions left by an earlier test would otherwise still be there.
        alerts_test::DropFaultKeys();
        CCommObj* device = nullptr;
        ASSERT_EQ(alerts_test::AlertDocument::Document().FindCommObj("1.SD.1", device), 0);
        // Gives the device the address that the first test expects in its error event.
        device->SetProp("", "_target_ip", false, PropertyValue("10.10.1.11"));
    }
    // Stores the category and returns the number found in it afterwards, which is how a definition
    // refers to it.
    int AddCategory(const std::string& label, std::vector<std::string> scope) {
        alerts::CFaultCategory category;
        category.m_strLabel = label;
        category.m_scope = std::move(scope);
        EXPECT_TRUE(alerts::AddFaultCategory(key_.handle, category));
        return category.m_nCategoryId;
    }
    // The defaults describe a daily report that is to be made; the scheduled test passes 0 for
    // make to get one that is not.
    int AddDefinition(std::vector<int> scope, int type = 0, int make = 1) {
        alerts::CFaultData definition;
        definition.m_strLabel = "Faults";
        definition.m_scope = std::move(scope);
        definition.m_nType = type;
        definition.m_bMakeReport = make;
        definition.m_nFaultMinMinutes = 5;
        EXPECT_TRUE(alerts::AddFaultReportDef(key_.handle, definition));
        return definition.m_nFaultId;
    }

    // Members are built in this order and destroyed in reverse, so the zone is set before anything
    // else and restored last, and the key is opened after the servers and goes before them.
    FaultZone zone_{"Europe/Berlin"};
    alerts_test::AlertServers servers_;
    alerts_test::IniKey key_;
    alerts_test::AlertDocument document_;
};

TEST_F(FaultComputeTest, ComputesTheDefinitionsCategoriesOverTheRange) {
    const int server = AddCategory("Servers", {"1.SD.1"});
    const int branch = AddCategory("Branch", {"1.SG.1"});
    const int gone = AddCategory("Gone", {"1.SD.1"});
    // Deleting needs no more than the number, so an otherwise empty category will do.
    alerts::CFaultCategory deleted;
    deleted.m_nCategoryId = gone;
    ASSERT_TRUE(alerts::DeleteFaultCategory(deleted, "127.0.0.1"));
    CloseCTHandle(key_.handle);  // it stood on the deleted key
    // A fresh handle is needed because AddDefinition writes through it.
    ASSERT_EQ(OpenKey("127.0.0.1", "ZQ_INI", "", key_.handle, 8), 1);
    // The deleted category is put in the middle, so the check of the labels also shows that the
    // remaining ones keep their order.
    const int report = AddDefinition({server, gone, branch});

    // Serves for its hooks alone. The third record puts the router's ping in a fault from 9:30 to
    // the end at 12:00, the 150 minutes expected below.
    FaultReport fake({{kPing, 10, 0, 0, 4, 1},
                      {kPing, 10, 30, 0, 1, 4},
                      {"1.SG.1.SD.5.SubMonitor.Ping_1", 9, 30, 0, 3, 1}});
    FaultBuildSources sources = fake.Sources();
    // An empty hook makes the computation find the remarks itself, here "Packet loss >= 100".
    sources.remarks = {};  // the sample's thresholds
    CFaultStaticData data;
    // With 1 after the report's number the two times are the range itself; the scheduled builds
    // below pass 0 there.
    data.Compute(alerts_test::AlertDocument::Document(), "127.0.0.1", report, 1, At(9, 0),
                 At(12, 0), sources);
    EXPECT_EQ(data.m_strMessage, "");
    ASSERT_EQ(data.m_categories.size(), 2u);  // the deleted one drops out
    EXPECT_EQ(data.m_categories[0]->m_pCategory->m_strLabel, "Servers");
    EXPECT_EQ(data.m_categories[1]->m_pCategory->m_strLabel, "Branch");
    EXPECT_EQ(data.m_categories[0]->m_nFaultCount, 1);
    EXPECT_EQ(data.m_categories[1]->m_nFaultCount, 1);
    EXPECT_EQ(data.m_categories[1]->m_nFaultMinutes, 150);
    EXPECT_EQ(data.m_nFaultCountTotal, 2);
    // Taken from the clock among the hooks, not from the system.
    EXPECT_EQ(data.m_builtAt, At(23, 0));
    EXPECT_EQ(data.m_deviceNames.at("1.SG.1.SD.5"), "Branch router");
    EXPECT_EQ(data.m_monitorNames.at(kPing), "Ping");
    ASSERT_EQ(data.m_categories[0]->m_lstErrorEvents.size(), 1u);
    const alerts::CErrorEvent& event = data.m_categories[0]->m_lstErrorEvents[0];
    EXPECT_EQ(event.m_strRemark, "Packet loss >= 100");
    // The name from the document. The report that lent its hooks calls the same device
    // "app-win01", so none of its own names have slipped in.
    EXPECT_EQ(event.m_strDeviceName, "Windows server");
    EXPECT_EQ(event.m_strDeviceTargetAddress, "10.10.1.11");
}

TEST_F(FaultComputeTest, ScheduledBuildsFollowTheDefinition) {
    const int category = AddCategory("Servers", {"1.SD.1"});
    const int idle = AddDefinition({category}, 0, 0);
    const int monthly = AddDefinition({category}, 2, 1);
    FaultReport fake({});
    {
        CFaultStaticData data;
        // With 0 the last argument is not an end but the moment of the build, from which the range
        // follows. A definition that is not to be made leaves the result empty and gives no
        // message, so this is no failure.
        data.Compute(alerts_test::AlertDocument::Document(), "127.0.0.1", idle, 0, TimeFace(),
                     TimeFace(2027, 1, 12, 8, 0, 0), fake.Sources());
        EXPECT_EQ(data.m_strMessage, "");
        EXPECT_TRUE(data.m_categories.empty());
        EXPECT_EQ(data.m_end.GetTime(), 0);
    }
    CFaultStaticData data;
    data.Compute(alerts_test::AlertDocument::Document(), "127.0.0.1", monthly, 0, TimeFace(),
                 TimeFace(2027, 1, 12, 8, 0, 0), fake.Sources());
    // Type 2 built on 12 January gives the whole of December, across the change of year.
    EXPECT_EQ(data.m_begin, TimeFace(2026, 12, 1, 0, 0, 0));
    EXPECT_EQ(data.m_end, TimeFace(2027, 1, 1, 0, 0, 0));
    // Guards the access to the first entry below.
    ASSERT_FALSE(fake.reads.empty());
    EXPECT_EQ(fake.reads[0].first, TimeFace(2026, 12, 1, 0, 0, 0));
}

// Answers with the number of the text asked for, so a test can tell which message was chosen
// without knowing its wording.
class FaultTextHost : public alerts_test::LoginHost {
public:
    std::string GetServerAddress() override { return "127.0.0.2"; }
    std::string LoadText(int id) override { return "text " + std::to_string(id); }
};

TEST_F(FaultComputeTest, AnUnreachableTreeOfKeysSaysSo) {
    // Not passed on to Compute, yet the message below has this host's wording, so it must exist
    // before the computation starts.
    FaultTextHost host;
    FaultReport fake({});
    CFaultStaticData data;
    data.Compute(alerts_test::AlertDocument::Document(), "127.0.0.2", 1, 1, At(9, 0), At(12, 0),
                 fake.Sources());
    EXPECT_EQ(data.m_strMessage, "text 33779");
    EXPECT_TRUE(data.m_categories.empty());
    // The computation stops before it asks for any event, since without its definition there are
    // no categories to read them for.
    EXPECT_TRUE(fake.reads.empty());
}

}  // namespace fault_computation_test
