// The history traffic report build without a window or a server: the aligned range, the time
// axis, the records taken per interface, the slot walk and its averages, the reading of the
// interfaces through a source of the test's own, and the build's notices and progress. Local
// times are those of TZ=Asia/Shanghai.
#include "console/reportpages/traffic/traffic_report_build.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/reportpages/traffic/traffic_records.h"
#include "console/reportpages/traffic/traffic_slot_averages.h"
#include "console/reportpages/traffic/traffic_time_axis.h"
#include "console/reportpages/traffic/traffic_time_range.h"

namespace traffic_report_build_test {

constexpr double kNone = CTrafficMonitor::kNoValue;
// In this pattern %M is the month and %m the minute, the reverse of strftime. The axis test relies
// on it: it expects a label such as 2026-12-03 10:30:20 to equal the text that Format() gives for
// the same slot time.
const char* const kLabelPattern = "%Y-%M-%D %H:%m:%S";

vorn::TimeFace At(int y, int mo, int d, int h, int mi, int s) {
    return vorn::TimeFace(y, mo, d, h, mi, s);
}

std::string Text(vorn::TimeFace time) { return time.Format(); }
std::string Text(std::int64_t seconds) { return vorn::TimeFace(seconds).Format(); }

// Pins the process to one time zone for each test and puts the old one back afterwards. The
// expected texts are local wall-clock times and the day, week and month cases align to local
// midnight, so they hold only in this zone. It has no daylight saving change on the dates used, so
// a day is 86400 seconds.
class TrafficBuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("TZ");
        hadZone_ = old != nullptr;
        // The text is copied at once because getenv returns a pointer into the environment, which
        // the setenv below may overwrite.
        if (hadZone_) oldZone_ = old;
        ::setenv("TZ", "Asia/Shanghai", 1);
        ::tzset();
    }
    // A variable that was unset before is removed again rather than set to an empty text, which is
    // why hadZone_ is kept beside the old value. The tzset call is needed for the C library to
    // take up the restored zone.
    void TearDown() override {
        if (hadZone_)
            ::setenv("TZ", oldZone_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    bool hadZone_ = false;
    std::string oldZone_;
};

// ---- The range and the axis. ----

struct RangeCase {
    // One picked range and what alignment must make of it. The expected ends are local time texts,
    // so a failure prints as a readable date.
    const char* name;
    int granularity;
    vorn::TimeFace begin, end;  // the fields' local date and time parts
    const char* alignedBegin;
    const char* alignedEnd;
    // The nominal step. For months it is 31 days whatever the month's real length, so it cannot be
    // used alone to find the next slot.
    std::int64_t stepSeconds;
};

// The date fields carry another time of day and the time fields another day, so a mix-up of the
// two shows.
vorn::TimeFace DateField(vorn::TimeFace t) {
    return At(t.GetYear(), t.GetMonth(), t.GetDay(), 23, 59, 58);
}
vorn::TimeFace TimeField(vorn::TimeFace t) {
    // For 2026-12-03 10:07:20 the date field becomes 2026-12-03 23:59:58 and the time field
    // 2001-05-05 10:07:20. TrafficFieldTime must take the day from the first and the clock from
    // the second to get the original back.
    return At(2001, 5, 5, t.GetHour(), t.GetMinute(), t.GetSecond());
}

TEST_F(TrafficBuildTest, AlignsTheRangeToEachGranularity) {
    // The begin goes down to its unit and the end goes up unless it already lies on one. Minute
    // granularities keep the seconds of both: 10:07:20 to 11:41:05 by 30 minutes becomes 10:00:20
    // to 12:00:05. From the hour upwards the begin loses its seconds, but an end at minute 0 stays
    // as it is, so 14:00:40 remains 14:00:40 while 14:05:00 becomes 15:00:00. Weeks begin on
    // Monday, so Sunday 27 December belongs to the week of the 21st.
    const RangeCase cases[] = {
        {"30 minutes keeps the seconds", 2, At(2026, 12, 3, 10, 7, 20), At(2026, 12, 3, 11, 41, 5),
         "2026-12-03 10:00:20", "2026-12-03 12:00:05", 1800},
        {"5 minutes, an end on the minute stays", 0, At(2026, 12, 3, 10, 7, 20),
         At(2026, 12, 3, 10, 10, 40), "2026-12-03 10:05:20", "2026-12-03 10:10:40", 300},
        {"10 minutes", 1, At(2026, 12, 3, 10, 7, 20), At(2026, 12, 3, 10, 11, 30),
         "2026-12-03 10:00:20", "2026-12-03 10:20:30", 600},
        {"30 minutes across midnight", 2, At(2026, 12, 3, 23, 50, 0), At(2026, 12, 3, 23, 59, 0),
         "2026-12-03 23:30:00", "2026-12-04 00:00:00", 1800},
        {"hour, an end at minute 0 stays", 3, At(2026, 12, 3, 9, 25, 10),
         At(2026, 12, 3, 14, 0, 40), "2026-12-03 09:00:00", "2026-12-03 14:00:40", 3600},
        {"hour, an end past its hour goes on", 3, At(2026, 12, 3, 9, 25, 10),
         At(2026, 12, 3, 14, 5, 0), "2026-12-03 09:00:00", "2026-12-03 15:00:00", 3600},
        {"day", 4, At(2026, 12, 3, 9, 25, 10), At(2026, 12, 5, 8, 0, 0), "2026-12-03 00:00:00",
         "2026-12-06 00:00:00", 86400},
        {"a Sunday week", 5, At(2026, 12, 27, 9, 0, 0), At(2026, 12, 27, 18, 0, 0),
         "2026-12-21 00:00:00", "2026-12-28 00:00:00", 7 * 86400},
        {"a Monday to a Wednesday", 5, At(2026, 12, 21, 9, 0, 0), At(2026, 12, 30, 18, 0, 0),
         "2026-12-21 00:00:00", "2027-01-04 00:00:00", 7 * 86400},
        {"15 November to 3 January by month", 6, At(2026, 11, 15, 9, 0, 0),
         At(2027, 1, 3, 18, 0, 0), "2026-11-01 00:00:00", "2027-02-01 00:00:00", 31 * 86400},
        {"December ends in January", 6, At(2026, 12, 15, 9, 0, 0), At(2026, 12, 20, 9, 0, 0),
         "2026-12-01 00:00:00", "2027-01-01 00:00:00", 31 * 86400},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const vorn::TimeFace startDate = DateField(c.begin), startTime = TimeField(c.begin);
        const vorn::TimeFace endDate = DateField(c.end), endTime = TimeField(c.end);
        // These two are both input and output below: they go in holding the joined date and time
        // and come back holding the aligned range.
        vorn::TimeFace begin = TrafficFieldTime(startDate, startTime);
        vorn::TimeFace end = TrafficFieldTime(endDate, endTime);
        EXPECT_EQ(begin, c.begin);
        EXPECT_EQ(end, c.end);
        const vorn::TimeSegment step = AlignTrafficTimeRange(c.granularity, startDate, endDate,
                                                             startTime, endTime, begin, end);
        EXPECT_EQ(Text(begin), c.alignedBegin);
        EXPECT_EQ(Text(end), c.alignedEnd);
        EXPECT_EQ(step.GetTimeSpan(), c.stepSeconds);
    }
}

TEST_F(TrafficBuildTest, CutsTheAlignedRangeIntoSlots) {
    struct AxisCase {
        const char* name;
        int granularity;
        vorn::TimeFace begin, end;
        std::vector<std::string> slots;
    };
    // A slot time stands at each step that does not pass the aligned end. 10:00:20 to 12:00:05
    // holds four, since the fifth would be 12:00:20. When the range is a whole number of steps the
    // end gets a slot time too, as the days case shows with 5 December. For months each 31-day
    // step is pulled back to the first: 1 February plus 31 days is 4 March, which must become 1
    // March.
    const AxisCase cases[] = {
        {"30 minutes: 119 minutes give four slots",
         2,
         At(2026, 12, 3, 10, 7, 20),
         At(2026, 12, 3, 11, 41, 5),
         {"2026-12-03 10:00:20", "2026-12-03 10:30:20", "2026-12-03 11:00:20",
          "2026-12-03 11:30:20"}},
        {"months from 15 November to 3 January",
         6,
         At(2026, 11, 15, 9, 0, 0),
         At(2027, 1, 3, 18, 0, 0),
         {"2026-11-01 00:00:00", "2026-12-01 00:00:00", "2027-01-01 00:00:00",
          "2027-02-01 00:00:00"}},
        {"31-day steps go back to the first (January to April)",
         6,
         At(2027, 1, 31, 9, 0, 0),
         At(2027, 3, 2, 9, 0, 0),
         {"2027-01-01 00:00:00", "2027-02-01 00:00:00", "2027-03-01 00:00:00",
          "2027-04-01 00:00:00"}},
        {"shorter than a step: one slot",
         2,
         At(2026, 12, 3, 10, 7, 20),
         At(2026, 12, 3, 10, 30, 10),
         {"2026-12-03 10:00:20"}},
        {"days",
         4,
         At(2026, 12, 3, 9, 0, 0),
         At(2026, 12, 4, 9, 0, 0),
         {"2026-12-03 00:00:00", "2026-12-04 00:00:00", "2026-12-05 00:00:00"}},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.name);
        vorn::TimeFace begin = c.begin, end = c.end;
        // The same full moment serves as date field and time field here, because the mixing of the
        // two is tested above. Only the last two arguments are changed, and the axis is then built
        // from them.
        const vorn::TimeSegment step =
            AlignTrafficTimeRange(c.granularity, c.begin, c.end, c.begin, c.end, begin, end);
        const TrafficTimeAxis axis =
            BuildTrafficTimeAxis(c.granularity, begin, end, step, kLabelPattern);
        std::vector<std::string> times;
        for (std::int64_t t : axis.slotTimes) times.push_back(Text(t));
        EXPECT_EQ(times, c.slots);
        EXPECT_EQ(axis.labels, c.slots);
    }
}

// ---- The records of one interface. ----

RecordRow Record(vorn::TimeFace time, int status, vorn::VariableData received,
                 vorn::VariableData sent) {
    // Builds a row as a record source hands it over. An empty value leaves its column out
    // altogether instead of storing an empty cell, so the reading code meets a missing key.
    RecordRow row;
    row["zq_monitortime"].SetTimeFace(time);
    row["zq_stat"] = vorn::VariableData(status);
    if (received.GetType() != vorn::VariableData::kEmpty) row["recivetraffic"] = received;
    if (sent.GetType() != vorn::VariableData::kEmpty) row["sendtraffic"] = sent;
    return row;
}

TEST_F(TrafficBuildTest, TakesValuesAndCountsByStatus) {
    const vorn::TimeFace t = At(2026, 12, 3, 10, 0, 0);
    // The offsets used below fall from 9 minutes to 3, so the rows are already newest first and
    // the expected lists can be read in the order of the pushes.
    auto later = [&](int minutes) { return t + vorn::TimeSegment(0, 0, minutes, 0); };
    RecordRows rows;
    rows.push_back(Record(later(9), 1, vorn::VariableData(10), vorn::VariableData(20)));
    rows.push_back(
        Record(later(8), 2, vorn::VariableData(std::int64_t{30}), vorn::VariableData(40.5)));
    // The text "7" is not taken as a number: its sent value comes out as kNone, while the float
    // beside it is accepted. The last row shows the same for a short, whose value is dropped
    // although the int next to it is kept.
    rows.push_back(Record(later(7), 3, vorn::VariableData(1.5f), vorn::VariableData("7")));
    rows.push_back(Record(later(6), 4, vorn::VariableData(50), vorn::VariableData(60)));
    rows.push_back(Record(later(5), 5, vorn::VariableData(70), vorn::VariableData(80)));
    rows.push_back(Record(later(4), 1, vorn::VariableData(90), vorn::VariableData()));
    rows.push_back(Record(later(3), 0, vorn::VariableData(short{5}), vorn::VariableData(6)));

    CTrafficMonitor monitor;
    monitor.m_nGoodCount = 99;  // an earlier build's counts go
    TakeTrafficRecords(rows, monitor);
    // Each row counts as a sample whatever its status, so the three status counts add up to 5 and
    // not to 7.
    EXPECT_EQ(monitor.m_nSampleCount, 7);
    EXPECT_EQ(monitor.m_nGoodCount, 2);
    EXPECT_EQ(monitor.m_nWarningCount, 1);
    EXPECT_EQ(monitor.m_nBadCount, 2);  // 3 and 4; 5 counts nowhere
    // Both lists keep one entry per record, with kNone where nothing usable was found, so an index
    // means the same record in the times, the received and the sent values. Statuses 4 and 5 lose
    // their values even though 50, 60, 70 and 80 were supplied. Status 3 keeps its 1.5, and status
    // 0 keeps its 6.
    EXPECT_EQ(monitor.m_receiveValues, (std::vector<double>{10, 30, 1.5, kNone, kNone, 90, kNone}));
    EXPECT_EQ(monitor.m_sendValues, (std::vector<double>{20, 40.5, kNone, kNone, kNone, kNone, 6}));
    EXPECT_EQ(monitor.m_sampleTimes.front(), later(9).GetTime());
}

TEST_F(TrafficBuildTest, PutsRecordsNewestFirstBeforeTheWalk) {
    const vorn::TimeFace t = At(2026, 12, 3, 10, 0, 0);
    RecordRows rows;
    // The value carries the minute and the place in the input, since rows.size() is read before
    // the push: the five rows hold 50, 401, 202, 403 and 14. That makes the two records at minute
    // 40 distinguishable after sorting.
    for (int minutes : {5, 40, 20, 40, 1}) {
        rows.push_back(Record(t + vorn::TimeSegment(0, 0, minutes, 0), 1,
                              vorn::VariableData(minutes * 10 + static_cast<int>(rows.size())),
                              vorn::VariableData(1)));
    }
    CTrafficMonitor monitor;
    TakeTrafficRecords(rows, monitor);
    std::vector<int> minutes;
    for (std::int64_t time : monitor.m_sampleTimes)
        minutes.push_back(static_cast<int>((time - t.GetTime()) / 60));
    EXPECT_EQ(minutes, (std::vector<int>{40, 40, 20, 5, 1}));
    // Equal times keep their order: the first 40 came second.
    EXPECT_EQ(monitor.m_receiveValues, (std::vector<double>{401, 403, 202, 50, 14}));
}

// ---- The slot walk. ----

struct Sample {
    int minutes;  // after the first slot time
    double received, sent;
};

// One set of samples and the averages they must give. The sent averages are expected with their
// sign turned, as the build stores that side as negative numbers, and both lists have one entry
// per slot time.
struct WalkCase {
    const char* name;
    int slots;  // slot times every 30 minutes from the first
    std::vector<Sample> samples;
    std::vector<double> received, sent;
};

// Loads samples through TakeTrafficRecords, so the monitor gets the newest-first order that the
// walk needs although the cases list them oldest first. Status 1 is used because it lets the
// values through.
void FillMonitor(CTrafficMonitor& monitor, vorn::TimeFace first,
                 const std::vector<Sample>& samples) {
    RecordRows rows;
    for (const Sample& s : samples) {
        RecordRow row = Record(first + vorn::TimeSegment(0, 0, s.minutes, 0), 1,
                               vorn::VariableData(), vorn::VariableData());
        // A side marked kNone gets no column, and TakeTrafficRecords turns the missing column back
        // into the marker. This way the marker reaches the averages by the same path as in a real
        // load.
        if (s.received != kNone) row["recivetraffic"] = vorn::VariableData(s.received);
        if (s.sent != kNone) row["sendtraffic"] = vorn::VariableData(s.sent);
        rows.push_back(std::move(row));
    }
    TakeTrafficRecords(rows, monitor);
}

TEST_F(TrafficBuildTest, AveragesEachRecordIntoItsSlot) {
    // With slot times at 0, 30, 60 and 90 minutes, a slot covers the time after its own start up
    // to and including the next slot time, and the first one also takes its start. So 30 goes to
    // slot 0, and 31 and 60 share slot 1: (20 + 40) / 2 = 30. Whatever is later than the
    // second-to-last slot time stays in that slot, even 500 minutes: (6 + 8 + 10) / 3 = 8. The
    // last slot time only closes the axis and keeps 0, unless it is the single one.
    const WalkCase cases[] = {
        {"a record at a slot time belongs to the slot ending there",
         4,
         {{30, 10, 1}, {31, 20, 2}, {60, 40, 4}},
         {10, 30, 0, 0},
         {-1, -3, 0, 0}},
        {"the first slot takes its start; later records go to the second-to-last",
         4,
         {{0, 2, 2}, {61, 6, 6}, {90, 8, 8}, {500, 10, 10}},
         {2, 0, 8, 0},
         {-2, 0, -8, 0}},
        {"an empty slot between two keeps 0",
         5,
         {{5, 4, 4}, {100, 6, 6}},
         {4, 0, 0, 6, 0},
         {-4, 0, 0, -6, 0}},
        {"sent missing: the received side still averages, the sent one skips it",
         3,
         {{5, 10, kNone}, {10, 20, 4}},
         {15, 0, 0},
         {-4, 0, 0}},
        {"received missing: the sent side still averages",
         3,
         {{5, kNone, 6}, {10, 2, 8}},
         {2, 0, 0},
         {-7, 0, 0}},
        {"only missing values average to 0",
         3,
         {{5, kNone, kNone}, {10, kNone, kNone}},
         {0, 0, 0},
         {0, 0, 0}},
        {"two slot times: all in slot 0", 2, {{5, 1, 1}, {300, 3, 5}}, {2, 0}, {-3, 0}},
        {"one slot time takes every record", 1, {{0, 1, 1}, {29, 5, 3}}, {3}, {-2}},
        {"no records", 4, {}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    const vorn::TimeFace first = At(2026, 12, 3, 10, 0, 20);
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::int64_t> slots;
        // The slots start from the same moment that FillMonitor adds the minutes to, so a sample
        // at 30 lies exactly on the second slot time, seconds included.
        for (int i = 0; i < c.slots; ++i) slots.push_back(first.GetTime() + i * 1800);
        CTrafficMonitor monitor;
        FillMonitor(monitor, first, c.samples);
        ComputeTrafficSlotAverages(slots, monitor);
        EXPECT_EQ(monitor.m_receiveAverages, c.received);
        // Vector equality compares doubles with ==, under which -0.0 equals 0.0. A slot without
        // sent values therefore passes whichever sign its zero has.
        EXPECT_EQ(monitor.m_sendAverages, c.sent);
    }
}

TEST_F(TrafficBuildTest, AveragingStaysInsideItsArrays) {
    CTrafficMonitor monitor;
    FillMonitor(monitor, At(2026, 12, 3, 10, 0, 0), {{1, 4, 4}, {2, 6, 6}});
    // The averaging is called directly here, without the slot walk, so the arrays it writes to
    // have to be given their two zeroed entries first.
    monitor.AllocValues(2);
    AverageTrafficRecords(5, monitor, 0, 1);   // no such slot
    AverageTrafficRecords(-1, monitor, 0, 1);  // nor this one
    // The last two arguments are the first and last record index, both included. The run -3 to 9
    // shrinks to 0 to 1, the two records held, giving (6 + 4) / 2 = 5. The two calls before it
    // must have left the arrays alone, which the zero in slot 0 confirms.
    AverageTrafficRecords(1, monitor, -3, 9);  // clipped to the records held
    EXPECT_EQ(monitor.m_receiveAverages, (std::vector<double>{0, 5}));
    EXPECT_EQ(monitor.m_sendAverages, (std::vector<double>{0, -5}));
    // A run whose first index is past its last holds no records. It still writes its slot: the 5
    // from the call before is replaced by 0, not kept.
    AverageTrafficRecords(1, monitor, 1, 0);  // an empty run
    EXPECT_EQ(monitor.m_receiveAverages, (std::vector<double>{0, 0}));
}

// ---- Reading the interfaces. ----

struct FakeInterface {
    std::string server;  // empty: the document holds no node or device for it
    RecordRows records;
};

// Stands in for the real record source and writes down each request. The monitor's key doubles as
// the name of the table to read, and the lists of asks and reads keep their order, so a test can
// check which road was taken and in what sequence.
class FakeTrafficSource : public TrafficRecordSource {
public:
    bool FindLogServer(const std::string& monitorId, std::string& server) override {
        const auto found = interfaces.find(monitorId);
        if (found == interfaces.end() || found->second.server.empty()) return false;
        server = found->second.server;
        return true;
    }
    bool ReadsOverHttp() override { return overHttp; }
    void ReadOverHttp(const std::string& table, vorn::TimeFace begin, vorn::TimeFace end,
                      RecordRows& rows) override {
        httpReads.push_back(table);
        Fill(table, begin, end, rows);
    }
    // Hands out the address of a map entry. Entries of a std::map stay where they are when others
    // are added, so the address remains valid for the later read. A refused server gets a null
    // pointer and no entry.
    void** DatabaseHandle(const std::string& server) override {
        handleAsks.push_back(server);
        if (refused.count(server) != 0) return nullptr;
        return &handles[server];
    }
    void ReadOnHandle(const std::string& table, const std::string& server, void*& handle,
                      vorn::TimeFace begin, vorn::TimeFace end, RecordRows& rows) override {
        // Compares addresses, not values: the loader must pass on the very handle it was given for
        // this server. The handles themselves stay null, as nothing is opened here.
        EXPECT_EQ(&handle, &handles[server]);
        handleReads.push_back(table);
        Fill(table, begin, end, rows);
    }

    std::map<std::string, FakeInterface> interfaces;
    bool overHttp = false;
    std::set<std::string> refused;
    std::map<std::string, void*> handles;
    std::vector<std::string> handleAsks, handleReads, httpReads;

private:
    void Fill(const std::string& table, vorn::TimeFace begin, vorn::TimeFace end,
              RecordRows& rows) {
        for (const RecordRow& row : interfaces[table].records) {
            vorn::TimeFace time;
            row.at("zq_monitortime").GetTimeFace(time);
            // Both ends belong to the range, so a record exactly at the end is delivered. Rows are
            // appended in the stored order, which leaves the sorting to the code under test.
            if (time >= begin && time <= end) rows.push_back(row);
        }
    }
};

std::unique_ptr<CTrafficMonitor> Interface(const char* key) {
    auto monitor = std::make_unique<CTrafficMonitor>();
    monitor->m_strKey = key;
    return monitor;
}

TEST_F(TrafficBuildTest, ReadsEveryInterfaceItCanFindOnEitherRoad) {
    const vorn::TimeFace t = At(2026, 12, 3, 10, 0, 0);
    const RecordRows one = {Record(t, 1, vorn::VariableData(5), vorn::VariableData(6))};
    // The same set of interfaces is loaded once by each road, with a new source and new monitors
    // each time, so no count or request list carries over.
    for (bool overHttp : {false, true}) {
        SCOPED_TRACE(overHttp ? "over HTTP" : "through Datalane");
        FakeTrafficSource source;
        source.overHttp = overHttp;
        source.interfaces["if-a"] = {"DB1", one};
        source.interfaces["if-gone"] = {"", one};  // no node or device any more
        source.interfaces["if-c"] = {"DB2", one};
        source.interfaces["if-d"] = {"DB1", one};
        source.refused = {"DB2"};  // its zqdb does not open
        auto a = Interface("if-a"), gone = Interface("if-gone"), c = Interface("if-c"),
             d = Interface("if-d");
        gone->m_nGoodCount = 7;  // an earlier build's data stays
        c->m_nGoodCount = 8;
        // The null entry stands for a row without an interface. The loader has to step over it and
        // carry on with the ones behind it.
        const std::vector<CTrafficMonitor*> rows = {a.get(), nullptr, gone.get(), c.get(), d.get()};
        // Begin and end are the same instant. The one record lies exactly there and is still read,
        // because the fake source includes both bounds.
        const int read = LoadTrafficInterfaceRecords(rows, source, t, t);
        EXPECT_EQ(gone->m_nGoodCount, 7);
        EXPECT_EQ(a->m_nGoodCount, 1);
        EXPECT_EQ(d->m_nGoodCount, 1);  // read after the one without a node
        if (overHttp) {
            EXPECT_EQ(read, 3);
            EXPECT_EQ(c->m_nGoodCount, 1);  // a database that does not open is no matter here
            EXPECT_TRUE(source.handleAsks.empty());
            EXPECT_EQ(source.httpReads, (std::vector<std::string>{"if-a", "if-c", "if-d"}));
        } else {
            EXPECT_EQ(read, 2);
            EXPECT_EQ(c->m_nGoodCount, 8);
            // A handle is asked for per interface, not per server, so DB1 appears twice. The
            // interface without a server causes no ask at all, and the refused DB2 is asked for
            // but never read from.
            EXPECT_EQ(source.handleAsks, (std::vector<std::string>{"DB1", "DB2", "DB1"}));
            EXPECT_EQ(source.handleReads, (std::vector<std::string>{"if-a", "if-d"}));
            EXPECT_TRUE(source.httpReads.empty());
        }
    }
}

// ---- The whole build. ----

struct BuildEvent {
    char kind;  // 'N' notice, 'P' progress, 'V' view, 'R' row
    // For a notice or progress, a is the text id, and for a row it is the row index. Only progress
    // uses b, for the percent; elsewhere it is 0.
    int a, b;
    bool operator==(const BuildEvent&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BuildEvent. Without it a failed comparison would print raw bytes.
void PrintTo(const BuildEvent& e, std::ostream* os) {
    *os << e.kind << "(" << e.a << "," << e.b << ")";
}

// All four hooks write to one list, so a comparison checks not just that each call came but also
// how notices, progress, view and rows interleave.
class RecordingHooks : public TrafficBuildHooks {
public:
    void Notice(int textId) override { events.push_back({'N', textId, 0}); }
    void Progress(int textId, int percent) override { events.push_back({'P', textId, percent}); }
    void BuildView() override { events.push_back({'V', 0, 0}); }
    void FillRow(int row) override { events.push_back({'R', row, 0}); }
    std::vector<BuildEvent> events;
};

TrafficBuildFields FieldsOf(int granularity, vorn::TimeFace begin, vorn::TimeFace end) {
    TrafficBuildFields fields;
    fields.granularity = granularity;
    fields.startDate = fields.startTime = begin;
    fields.endDate = fields.endTime = end;
    return fields;
}

TEST_F(TrafficBuildTest, StopsWithANoticeOnABadRange) {
    struct StopCase {
        const char* name;
        vorn::TimeFace begin, end;
        int text;
        TrafficBuildOutcome outcome;
        std::vector<BuildEvent> events;
    };
    // The order of the checks shows in the events. A begin after the end stops the build before
    // any progress. Equal times pass that check, and 10:00:20 already lies on a half hour at both
    // ends, so alignment changes nothing and the empty range is noticed only after the first
    // progress step.
    const StopCase cases[] = {
        {"begin after end",
         At(2026, 12, 3, 11, 0, 0),
         At(2026, 12, 3, 10, 0, 0),
         152,
         TrafficBuildOutcome::BeginAfterEnd,
         {{'N', 152, 0}}},
        {"an empty aligned range",
         At(2026, 12, 3, 10, 0, 20),
         At(2026, 12, 3, 10, 0, 20),
         33207,
         TrafficBuildOutcome::EmptyRange,
         {{'P', 34313, 1}, {'N', 33207, 0}}},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTrafficSource source;
        source.interfaces["if-a"] = {"DB1", {}};
        auto a = Interface("if-a");
        a->m_nGoodCount = 4;
        RecordingHooks hooks;
        TrafficBuildState state;
        EXPECT_EQ(RunTrafficBuild(FieldsOf(2, c.begin, c.end), {a.get()}, source, hooks,
                                  kLabelPattern, state),
                  c.outcome);
        EXPECT_EQ(hooks.events, c.events);
        EXPECT_FALSE(state.built);
        // A stopped build must leave no trace: no axis, no request to the source, and the count of
        // 4 planted in the monitor still there.
        EXPECT_TRUE(state.axis.slotTimes.empty());
        EXPECT_TRUE(source.handleAsks.empty());
        EXPECT_EQ(a->m_nGoodCount, 4);
    }
}

TEST_F(TrafficBuildTest, ShowsAtMostThirteenRowSteps) {
    // Each pair is a row index and the percent to show at it. The percent starts at 35 and grows
    // by 5, so thirteen steps end at 35 + 5 * 12 = 95 and leave 100 for the end of the build.
    EXPECT_TRUE(TrafficRowProgress(0).empty());
    EXPECT_EQ(TrafficRowProgress(3), (std::vector<std::pair<int, int>>{{0, 35}, {1, 40}, {2, 45}}));
    const std::vector<std::pair<int, int>> twentyFive = TrafficRowProgress(25);
    ASSERT_EQ(twentyFive.size(), 12u);  // every second row: 35..90
    EXPECT_EQ(twentyFive.front(), (std::pair<int, int>{1, 35}));
    EXPECT_EQ(twentyFive.back(), (std::pair<int, int>{23, 90}));
    // The number of steps does not simply grow with the rows: 19 rows give 13 steps but 20 give
    // 10, as the spacing between shown rows widens there. At 14 rows one row already goes without
    // a step of its own.
    const std::pair<int, std::size_t> counts[] = {
        {1, 1}, {13, 13}, {14, 13}, {19, 13}, {20, 10}, {39, 13}, {40, 13}, {260, 13}, {10000, 13}};
    for (const auto& [rows, count] : counts) {
        SCOPED_TRACE(rows);
        const std::vector<std::pair<int, int>> steps = TrafficRowProgress(rows);
        EXPECT_EQ(steps.size(), count);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // The percents must run on without a gap even where rows are skipped, and the row
            // index must exist in the table.
            EXPECT_EQ(steps[i].second, 35 + 5 * static_cast<int>(i));
            EXPECT_LT(steps[i].first, rows);
        }
    }
}

// Seven days of records every 5 minutes for three interfaces, statuses 1-5 in turn, the third
// without "sendtraffic"; the second handed over oldest first.
struct GeneratedSet {
    FakeTrafficSource source;
    vorn::TimeFace first, last;
};

void Generate(GeneratedSet& set) {
    set.last = At(2026, 12, 29, 23, 55, 0);
    // Seven days back and one step forward gives 2026-12-23 00:00:00, so with both ends included
    // there are 7 * 288 = 2016 records per interface.
    set.first = set.last - vorn::TimeSegment(7, 0, 0, 0) + vorn::TimeSegment(0, 0, 5, 0);
    const char* keys[] = {"if-1", "if-2", "if-3"};
    for (int m = 0; m < 3; ++m) {
        RecordRows rows;
        int k = 0;
        for (vorn::TimeFace t = set.last; t >= set.first; t -= vorn::TimeSegment(0, 0, 5, 0), ++k) {
            // For the first interface the statuses run 1, 3, 5, 2, 4 and repeat. Five neighbouring
            // records cover all five values, so an hour of twelve always holds records that count
            // and records that are left out.
            const int status = 1 + (k * 7 + m) % 5;
            const vorn::VariableData received(static_cast<double>((k * 37 + m * 11) % 1000));
            const vorn::VariableData sent =
                m == 2 ? vorn::VariableData() : vorn::VariableData((k * 13 + m) % 500);
            RecordRow row = Record(t, status, received, sent);
            // The loop goes from the newest record to the oldest, so adding at the front leaves
            // this interface oldest first. Its averages come out right only if the records are
            // sorted before the slot walk.
            if (m == 1)
                rows.push_front(std::move(row));
            else
                rows.push_back(std::move(row));
        }
        set.source.interfaces[keys[m]] = {m == 0 ? "DB1" : "DB2", std::move(rows)};
    }
}

// The slot a record falls into, found by search instead of the walk.
int SlotOf(const std::vector<std::int64_t>& slots, std::int64_t time) {
    const int n = static_cast<int>(slots.size());
    if (n <= 2) return 0;
    for (int i = 0; i < n - 2; ++i)
        if (time <= slots[i + 1]) return i;
    return n - 2;
}

TEST_F(TrafficBuildTest, BuildsAWeekOfThreeInterfacesByHour) {
    GeneratedSet set;
    Generate(set);
    auto one = Interface("if-1"), two = Interface("if-2"), three = Interface("if-3");
    const std::vector<CTrafficMonitor*> rows = {one.get(), nullptr, two.get(), three.get()};
    RecordingHooks hooks;
    TrafficBuildState state;
    const vorn::TimeFace from = At(2026, 12, 23, 6, 30, 15), to = At(2026, 12, 29, 18, 20, 0);
    ASSERT_EQ(RunTrafficBuild(FieldsOf(3, from, to), rows, set.source, hooks, kLabelPattern, state),
              TrafficBuildOutcome::Built);
    EXPECT_TRUE(state.built);
    // The null row is counted too: this is the size of the list passed in, not the number of
    // interfaces read.
    EXPECT_EQ(state.interfacesAtBuild, 4);
    EXPECT_EQ(Text(state.begin), "2026-12-23 06:00:00");
    EXPECT_EQ(Text(state.end), "2026-12-29 19:00:00");
    const std::vector<std::int64_t>& slots = state.axis.slotTimes;
    ASSERT_EQ(slots.size(), 158u);  // 157 hours and the closing one
    EXPECT_EQ(state.axis.labels[1], "2026-12-23 07:00:00");

    // Row steps carry text id 0 and come just before the row they announce. The null entry at
    // index 1 gets its step at 40 percent but no row fill, which is why two progress events follow
    // each other there.
    const std::vector<BuildEvent> expected = {
        {'P', 34313, 1}, {'P', 34313, 10}, {'P', 33976, 20}, {'P', 32825, 30}, {'V', 0, 0},
        {'P', 0, 35},    {'R', 0, 0},      {'P', 0, 40},     {'P', 0, 45},     {'R', 2, 0},
        {'P', 0, 50},    {'R', 3, 0},      {'P', 33568, 100}};
    EXPECT_EQ(hooks.events, expected);
    // One database handle per interface read, of its own server.
    EXPECT_EQ(set.source.handleAsks, (std::vector<std::string>{"DB1", "DB2", "DB2"}));

    for (CTrafficMonitor* monitor : {one.get(), two.get(), three.get()}) {
        SCOPED_TRACE(monitor->m_strKey);
        // The expected figures straight from the generated rows.
        std::vector<double> rSum(slots.size()), sSum(slots.size());
        std::vector<int> rCount(slots.size()), sCount(slots.size());
        int good = 0, warning = 0, bad = 0, records = 0;
        for (const RecordRow& row : set.source.interfaces[monitor->m_strKey].records) {
            vorn::TimeFace time;
            row.at("zq_monitortime").GetTimeFace(time);
            // Uses the aligned range, not the picked one, and includes both ends. The record at
            // 19:00:00 exactly is therefore counted, and SlotOf puts it into the 18:00 slot. The
            // one at 06:00:00 goes to the first slot, which so takes 13 records where a full hour
            // takes 12.
            if (time < state.begin || time > state.end) continue;
            ++records;
            const int status = row.at("zq_stat").GetInt();
            good += status == 1;
            warning += status == 2;
            bad += status == 3 || status == 4;
            // Comes after the counting on purpose of the rule for status 4: it counts as bad, yet
            // its traffic values take no part in the averages. Status 5 adds to the record total
            // alone.
            if (status >= 4) continue;
            const int slot = SlotOf(slots, time.GetTime());
            rSum[slot] += row.at("recivetraffic").GetDouble();
            ++rCount[slot];
            const auto sent = row.find("sendtraffic");
            if (sent != row.end()) {
                sSum[slot] += sent->second.GetInt();
                ++sCount[slot];
            }
        }
        EXPECT_EQ(monitor->m_nSampleCount, records);
        EXPECT_EQ(monitor->m_nGoodCount, good);
        EXPECT_EQ(monitor->m_nWarningCount, warning);
        EXPECT_EQ(monitor->m_nBadCount, bad);
        // Makes sure all three statuses occur in the range, so that the count checks above do not
        // pass by comparing zeros.
        EXPECT_GT(good * warning * bad, 0);
        ASSERT_EQ(monitor->m_receiveAverages.size(), slots.size());
        ASSERT_EQ(monitor->m_sendAverages.size(), slots.size());
        for (std::size_t i = 0; i < slots.size(); ++i) {
            SCOPED_TRACE(state.axis.labels[i]);
            // The generated values are whole numbers, so the sums are exact in a double and do not
            // depend on the order in which the walk adds them up.
            EXPECT_DOUBLE_EQ(monitor->m_receiveAverages[i], rCount[i] ? rSum[i] / rCount[i] : 0.0);
            // The third interface has no sent values at all, so each of its slots takes the 0.0
            // branch here.
            EXPECT_DOUBLE_EQ(monitor->m_sendAverages[i], sCount[i] ? -(sSum[i] / sCount[i]) : 0.0);
            EXPECT_LT(std::abs(monitor->m_sendAverages[i]), 1e6);  // never the no-value marker
        }
        EXPECT_EQ(monitor->m_receiveAverages.back(), 0.0);  // the closing slot time
        // Guards against averages that are zero throughout: the first hour is known to hold values
        // above 0.
        EXPECT_NE(monitor->m_receiveAverages[0], 0.0);
    }
}

}  // namespace traffic_report_build_test
