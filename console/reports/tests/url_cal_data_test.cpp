// The URL availability report: the span's rounding per unit, the state lists and faults (changes
// inside the span, only after it, none at all, an unreadable state), the samples and their
// bucket averages, the page's rows (links, escaping, shares of a zero span), and whole builds
// against the stand-ins in process on both record roads, with the charts on the headless
// screen.
#include "console/reports/url/url_cal_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "console/reports/url/url_report_html.h"
#include "data_server_fixture.h"
#include "platform/display.h"
#include "platform/image_codecs.h"
#include "platform/paths.h"
#include "platform/window.h"
#include "standins/web_service.h"
#include "testing/test_paths.h"

namespace url_cal_data_test {

namespace fs = std::filesystem;
using vorn::TimeFace;

// Runs a test in one zone and puts the process' zone back after it.
class ZoneGuard {
public:
    // Setting the zone takes two steps: TZ is changed in the environment, then tzset makes the C
    // library read it again. The former value is saved first so that the destructor can restore
    // it.
    explicit ZoneGuard(const char* zone) {
        const char* before = std::getenv("TZ");
        had_ = before != nullptr;
        // The text is copied into a string because the pointer from getenv may no longer be valid
        // once setenv has replaced the variable.
        if (had_) kept_ = before;
        setenv("TZ", zone, 1);
        tzset();
    }
    // Runs at the end of the scope, also when a failed ASSERT returns early, so the tests after
    // this one do not inherit the zone.
    ~ZoneGuard() {
        if (had_)
            setenv("TZ", kept_.c_str(), 1);
        else
            unsetenv("TZ");
        // Without this second tzset the C library could go on using the guard's zone although TZ
        // has been restored.
        tzset();
    }

private:
    // Tells a TZ that was not set from one that was set to empty text; the first has to be removed
    // again, not set to an empty string.
    bool had_ = false;
    std::string kept_;
};

// The text depends on the zone in force when it is made, so the tests that compare it hold a
// ZoneGuard for their whole body.
std::string Local(TimeFace t) { return t.Format(); }

// Wraps a count of seconds since the epoch as a time-typed value, the type the record readers look
// for in their time fields.
vorn::VariableData TimeValue(std::int64_t seconds) {
    vorn::VariableData value;
    value.SetTimeFace(TimeFace(seconds));
    return value;
}

// Each case sets the raw ends, then the unit, and reads the rounded ends straight away with no
// call to ComputeSpan. The rounding therefore has to be in effect as soon as SetTimeUnit returns.
TEST(UrlReportUnitTest, TheSpanIsRoundedOutwardsToWholeUnits) {
    ZoneGuard zone("UTC");
    TestDataHost host;
    struct Case {
        int unit;
        TimeFace start, end;
        const char* wantStart;
        const char* wantEnd;
        std::int64_t step;
    };
    // Worked example for unit 0, with a step of 300 seconds: 10:07:30 goes down to 10:05:30 and
    // 11:02:15 goes up to 11:05:15, while an end already on a five-minute mark stays put. Unit 3
    // looks at the minute of the end, not its second: 12:01:00 becomes 13:00:00, but 12:00:20
    // keeps its 20 seconds because its minute is already 0. The start does lose its seconds there,
    // from 10:29:40 to 10:00:00.
    const Case cases[] = {
        // Minutes move, seconds stay.
        {0, TimeFace(2024, 5, 1, 10, 7, 30), TimeFace(2024, 5, 1, 11, 2, 15), "2024-05-01 10:05:30",
         "2024-05-01 11:05:15", 300},
        {0, TimeFace(2024, 5, 1, 10, 5, 0), TimeFace(2024, 5, 1, 11, 0, 0), "2024-05-01 10:05:00",
         "2024-05-01 11:00:00", 300},
        {1, TimeFace(2024, 5, 1, 10, 17, 0), TimeFace(2024, 5, 1, 10, 51, 0), "2024-05-01 10:10:00",
         "2024-05-01 11:00:00", 600},
        {2, TimeFace(2024, 5, 1, 10, 29, 0), TimeFace(2024, 5, 1, 10, 31, 0), "2024-05-01 10:00:00",
         "2024-05-01 11:00:00", 1800},
        {3, TimeFace(2024, 5, 1, 10, 29, 40), TimeFace(2024, 5, 1, 12, 1, 0), "2024-05-01 10:00:00",
         "2024-05-01 13:00:00", 3600},
        {3, TimeFace(2024, 5, 1, 10, 29, 40), TimeFace(2024, 5, 1, 12, 0, 20),
         "2024-05-01 10:00:00", "2024-05-01 12:00:20", 3600},
        // A day always ends at the next midnight.
        {4, TimeFace(2024, 5, 1, 10, 0, 0), TimeFace(2024, 5, 2, 0, 0, 0), "2024-05-01 00:00:00",
         "2024-05-03 00:00:00", 86400},
        {4, TimeFace(2024, 12, 31, 23, 0, 0), TimeFace(2024, 12, 31, 23, 30, 0),
         "2024-12-31 00:00:00", "2025-01-01 00:00:00", 86400},
        // Weeks run Monday to Monday; 2024-05-05 is a Sunday, 2024-05-01 a Wednesday.
        {5, TimeFace(2024, 5, 1, 10, 0, 0), TimeFace(2024, 5, 1, 11, 0, 0), "2024-04-29 00:00:00",
         "2024-05-06 00:00:00", 604800},
        {5, TimeFace(2024, 5, 5, 10, 0, 0), TimeFace(2024, 5, 5, 11, 0, 0), "2024-04-29 00:00:00",
         "2024-05-06 00:00:00", 604800},
        {5, TimeFace(2024, 5, 6, 0, 0, 0), TimeFace(2024, 5, 6, 0, 0, 0), "2024-05-06 00:00:00",
         "2024-05-13 00:00:00", 604800},
    };
    for (const Case& c : cases) {
        // A fresh report for each case, so that neither the unit nor an already rounded span
        // carries over into the next one.
        CUrlCalData report;
        report.m_start = c.start;
        report.m_end = c.end;
        report.SetTimeUnit(c.unit);
        EXPECT_EQ(Local(report.Start()), c.wantStart) << c.unit << " " << Local(c.start);
        EXPECT_EQ(Local(report.End()), c.wantEnd) << c.unit << " " << Local(c.end);
        EXPECT_EQ(report.StepSeconds(), c.step) << c.unit;
    }
}

// In Berlin the clocks go forward on 2024-03-31, so that day has 23 hours. An end found by adding
// 86400 seconds to its midnight would land at 01:00 on 1 April; the end has to come from the
// calendar instead.
TEST(UrlReportUnitTest, ADayAcrossAClockChangeStillEndsAtMidnight) {
    ZoneGuard zone("Europe/Berlin");
    TestDataHost host;
    CUrlCalData report;
    report.m_start = TimeFace(2024, 3, 31, 10, 0, 0);
    report.m_end = TimeFace(2024, 3, 31, 12, 0, 0);
    report.SetTimeUnit(4);
    // Called once the ends and the unit are set, since SpanMinutes is read below and depends on
    // them.
    report.ComputeSpan();
    EXPECT_EQ(Local(report.Start()), "2024-03-31 00:00:00");
    EXPECT_EQ(Local(report.End()), "2024-04-01 00:00:00");
    // 1380 minutes rather than 1440: the length is elapsed time, not the difference of the two
    // clock readings.
    EXPECT_EQ(report.SpanMinutes(), 23 * 60);
}

// Times and values run in parallel, newest first, while the bucket starts run oldest first. A
// bucket covers the times after its own start up to and including the next start, and the bucket
// holding the newest sample gets an average only if it has at least two samples.
TEST(UrlReportBucketTest, BucketsAverageTheirSamplesAndLeaveTheLoneNewestAtZero) {
    // The marker TakeSamples stores for a sample without a usable number. In a bucket it still
    // counts as a sample that adds nothing.
    constexpr double M = CUrlMonitorFault::kNoValue;
    const std::vector<std::int64_t> starts = {0, 100, 200, 300};
    struct Case {
        const char* name;
        std::vector<double> times;  // newest first
        std::vector<double> values;
        std::vector<double> want;
    };
    // In "a value and a marker" the first bucket holds 10 and a marker, so its average is 10 / 2 =
    // 5, and the second holds a marker and 7, giving 3.5. In "on a boundary" the sample at 100
    // joins the one at 50 for (20 + 10) / 2 = 15, while the one at 200 falls into the second
    // bucket, is alone there as the newest, and leaves it at 0.
    const Case cases[] = {
        {"no samples", {}, {}, {0, 0, 0, 0}},
        {"a single sample", {50}, {10}, {0, 0, 0, 0}},
        {"only markers", {150, 120, 50, 20}, {M, M, M, M}, {0, 0, 0, 0}},
        {"a value and a marker", {150, 120, 50, 20}, {M, 7, 10, M}, {5, 3.5, 0, 0}},
        // The newest sample alone in the last range keeps its bucket at 0.
        {"lone newest", {250, 150, 120, 50, 20}, {9, 8, 6, 4, 2}, {3, 7, 0, 0}},
        // A sample on a bucket's start belongs to the bucket before it.
        {"on a boundary", {200, 100, 50}, {30, 20, 10}, {15, 0, 0, 0}},
        // An empty bucket between two keeps 0.
        {"a gap", {250, 240, 50, 40}, {8, 6, 4, 2}, {3, 0, 7, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CUrlCalData::BucketAverages(c.times, c.values, starts), c.want) << c.name;
    // One bucket: only the final range counts.
    EXPECT_EQ(CUrlCalData::BucketAverages({30, 20, 10}, {3, 2, 1}, {0}), std::vector<double>{2});
}

// Builds one record of a monitor's own table. A null field name leaves the measured figure out
// altogether, which is how the tests get a record with a good state but no number.
RecordRow Sample(std::int64_t time, std::int32_t state, const char* field, vorn::VariableData v) {
    RecordRow row;
    row["zq_monitortime"] = TimeValue(time);
    row["zq_stat"] = vorn::VariableData(state);
    if (field != nullptr) row[field] = v;
    return row;
}

// States 1, 2 and 3 let a number through; 0, 4 and 5 turn it into the marker. The value list keeps
// one entry per record either way, so it stays in step with the list of times.
TEST(UrlReportSampleTest, OnlyNumbersOfGoodStatesCountTowardsTheFigures) {
    constexpr double M = CUrlMonitorFault::kNoValue;
    struct Case {
        const char* name;
        RecordRows rows;
        std::vector<double> values;
        double maximum, minimum, average;
    };
    // The divisor of the average is not the sample count. In the second case five records are
    // taken but only the 8 is counted, so the average is 8 / 1. In the text case the text counts
    // as well, so the average is (0 + 12) / 2 = 6 and the minimum drops to 0, although the stored
    // value is the marker.
    const Case cases[] = {
        {"int, double and float",
         {Sample(300, 1, "totaltime", vorn::VariableData(30)),
          Sample(200, 2, "totaltime", vorn::VariableData(10.5)),
          Sample(100, 3, "_m_response_time", vorn::VariableData(20.5f))},
         {30, 10.5, 20.5},
         30,
         10.5,
         61.0 / 3},
        {"states 0, 4 and 5 and neither field",
         {Sample(400, 0, "totaltime", vorn::VariableData(1)),
          Sample(300, 4, "totaltime", vorn::VariableData(2)),
          Sample(200, 5, "totaltime", vorn::VariableData(3)),
          Sample(100, 1, nullptr, vorn::VariableData()),
          Sample(50, 1, "totaltime", vorn::VariableData(8))},
         {M, M, M, M, 8},
         8,
         8,
         8},
        // Text is counted with 0 for the maximum and minimum, adding nothing to the sum.
        {"a text value",
         {Sample(200, 1, "totaltime", vorn::VariableData("slow")),
          Sample(100, 1, "totaltime", vorn::VariableData(12))},
         {M, 12},
         12,
         0,
         6},
        // totaltime wins over the response time.
        {"both fields",
         {[] {
             RecordRow row = Sample(100, 1, "totaltime", vorn::VariableData(4));
             row["_m_response_time"] = vorn::VariableData(99);
             return row;
         }()},
         {4},
         4,
         4,
         4},
    };
    for (const Case& c : cases) {
        CUrlMonitorFault monitor;
        CUrlCalData::TakeSamples(monitor, c.rows);
        EXPECT_EQ(monitor.m_sampleValues, c.values) << c.name;
        // The sample count covers every record, including those stored as markers.
        EXPECT_EQ(monitor.m_nSampleCount, static_cast<int>(c.rows.size())) << c.name;
        EXPECT_DOUBLE_EQ(monitor.m_dMaximum, c.maximum) << c.name;
        EXPECT_DOUBLE_EQ(monitor.m_dMinimum, c.minimum) << c.name;
        EXPECT_DOUBLE_EQ(monitor.m_dAverage, c.average) << c.name;
    }
    // A record without a time value keeps 0 as its time; one of a wrong type too.
    CUrlMonitorFault monitor;
    RecordRow untimed;
    untimed["zq_monitortime"] = vorn::VariableData("yesterday");
    untimed["zq_stat"] = vorn::VariableData(1);
    untimed["totaltime"] = vorn::VariableData(5);
    // The second record is entirely empty and must still yield an entry, with time 0 and the
    // marker as its value. The first keeps its number 5 although its time cannot be read.
    CUrlCalData::TakeSamples(monitor, {untimed, RecordRow()});
    EXPECT_EQ(monitor.m_sampleTimes, (std::vector<double>{0, 0}));
    EXPECT_EQ(monitor.m_sampleValues, (std::vector<double>{5, M}));
}

// Builds one record of the event log: Rollup is the state the monitor went into and LastRollup the
// one it left. The state lists need both, because the state before the first change in a span is
// known only from what that change left.
RecordRow Change(const char* monitor, std::int64_t time, std::int32_t state,
                 std::int32_t previous) {
    RecordRow row;
    row["MonitorId"] = vorn::VariableData(monitor);
    row["CreatTime"] = TimeValue(time);
    row["zq_monitortime"] = TimeValue(time);
    row["Rollup"] = vorn::VariableData(state);
    row["LastRollup"] = vorn::VariableData(previous);
    return row;
}

// A report over [10000, 10000 + 600 minutes] with scripted reads.
class UrlStateListTest : public ::testing::Test {
protected:
    // Both ends are whole hours counted from the epoch, 36000 and 72000, and the tests rely on
    // ComputeSpan leaving them where they are.
    static constexpr std::int64_t kStart = 36000;
    static constexpr std::int64_t kEnd = kStart + 600 * 60;
    // Replaces the report's three outside sources with lambdas over the fixture's fields. They
    // read those fields at the time of the call, so a test may fill later_ and current_ after the
    // report has been created, as long as it does so before BuildStateLists.
    void SetUp() override {
        sources_.readRecords = [this](const std::string&, const std::string& table, TimeFace begin,
                                      TimeFace, RecordRows& rows) {
            reads_.push_back(table + "@" + std::to_string(begin.GetTime()));
            // Only a read that starts exactly at the end of the span gets records. A look for
            // later changes from another time would come back empty and show up as a wrong state
            // list.
            if (table == "EventLog" && begin.GetTime() == kEnd)
                rows.insert(rows.end(), later_.begin(), later_.end());
        };
        sources_.readState = [this](const std::string&, const std::string& id, void*&,
                                    std::int32_t& state) {
            states_.push_back(id);
            // Looked up with find, not with the index operator, which would insert the missing
            // monitor with state 0 and make an unreadable state look like a known one.
            const auto it = current_.find(id);
            if (it == current_.end()) return false;
            state = it->second;
            return true;
        };
        // One day past the end, which leaves room between the span and the present for the changes
        // in later_.
        sources_.now = [] { return TimeFace(kEnd + 86400); };
    }
    // Returns a report whose span is already computed, so a test only has to add monitors and then
    // build the state lists. The order matters: the lists are framed by the span's ends and
    // matched against the monitors held.
    std::unique_ptr<CUrlCalData> Report() {
        auto report = std::make_unique<CUrlCalData>(sources_);
        report->m_start = TimeFace(kStart);
        report->m_end = TimeFace(kEnd);
        report->ComputeSpan();
        return report;
    }
    UrlReportSources sources_;
    // Event log records served for the time after the span, newest first as the report expects
    // them.
    RecordRows later_;
    // The current state by monitor id; an id left out makes readState fail.
    std::map<std::string, std::int32_t> current_;
    // The reads asked for, as table@begin in call order, so a test can check which ones took place
    // and that there were no others.
    std::vector<std::string> reads_;
    std::vector<std::string> states_;
};

// The expected list for "a" is worked out from two changes: state 1 from the start (what the older
// change left), 3 from minute 60, 1 from minute 300, and a closing entry at the end. One stretch
// in state 3 gives one fault of 300 - 60 = 240 minutes.
TEST_F(UrlStateListTest, ChangesInTheSpanAreFramedAndCounted) {
    TestDataHost host;
    auto report = Report();
    report->AddMonitor("a", "A", "");
    report->AddMonitor("stranger-free", "B", "");
    // Newest first, with one of a monitor the report does not hold and one with text numbers.
    RecordRow textual = Change("a", kStart + 60 * 60, 0, 0);
    // Overwrites the integers with text, so the states 3 and 1 have to be parsed before they can
    // be counted.
    textual["Rollup"] = vorn::VariableData("3");
    textual["LastRollup"] = vorn::VariableData("1");
    RecordRows rows = {Change("a", kStart + 300 * 60, 1, 3), Change("zz", kStart + 100, 3, 1),
                       textual};
    // This monitor has no change in the span or after it, so without an entry here its state would
    // be unknown.
    current_["stranger-free"] = 1;
    report->BuildStateLists(rows);
    const CUrlMonitorFault& a = *report->Monitor("a");
    // ASSERT rather than EXPECT, because the lines below index into the list and would read past
    // its end if it were shorter.
    ASSERT_EQ(a.m_lstStateChanges.size(), 4u);
    EXPECT_EQ(a.m_lstStateChanges.front().m_time.GetTime(), kStart);
    EXPECT_EQ(a.m_lstStateChanges.front().m_nState, 1);
    EXPECT_EQ(a.m_lstStateChanges[1].m_nState, 3);
    EXPECT_EQ(a.m_lstStateChanges.back().m_time.GetTime(), kEnd);
    // The closing entry repeats the state of the newest change; it marks the end of the span and
    // is not a change of its own.
    EXPECT_EQ(a.m_lstStateChanges.back().m_nState, 1);
    EXPECT_EQ(a.m_nFaultCount, 1);
    EXPECT_EQ(a.m_nFaultMinutes, 240);
    EXPECT_TRUE(a.m_bStateKnown);
}

// Covers the order in which a state is looked for: a change inside the span, then the nearest
// change after it, then the current state. Each step is taken only for the monitors the one before
// it left open.
TEST_F(UrlStateListTest, MonitorsWithoutAChangeTakeTheNextOneOrTheirCurrentState) {
    TestDataHost host;
    auto report = Report();
    report->AddMonitor("later", "L", "");
    report->AddMonitor("standing", "S", "");
    report->AddMonitor("unknown", "U", "");
    report->AddMonitor("busy", "B", "");
    // After the end, newest first: the oldest change of "later" left state 3.
    later_ = {Change("later", kEnd + 900, 2, 1), Change("later", kEnd + 600, 1, 3),
              Change("busy", kEnd + 60, 3, 1)};
    current_["standing"] = 4;
    // A change from 1 to 1 inside the span is enough to settle the monitor, even though it brings
    // no fault.
    RecordRows rows = {Change("busy", kStart + 60, 1, 1)};
    report->BuildStateLists(rows);

    const CUrlMonitorFault& later = *report->Monitor("later");
    ASSERT_TRUE(later.m_pNextChange);
    EXPECT_EQ(later.m_pNextChange->m_time.GetTime(), kEnd + 600);
    ASSERT_EQ(later.m_lstStateChanges.size(), 2u);
    EXPECT_EQ(later.m_lstStateChanges[0].m_nState, 3);
    EXPECT_EQ(later.m_nFaultCount, 1);
    EXPECT_EQ(later.m_nFaultMinutes, 600);
    // A whole span in a fault state: one fault of the whole span.
    const CUrlMonitorFault& standing = *report->Monitor("standing");
    EXPECT_EQ(standing.m_nFaultCount, 1);
    EXPECT_EQ(standing.m_nFaultMinutes, report->SpanMinutes());
    // The busy monitor's changes after the end are not used.
    const CUrlMonitorFault& busy = *report->Monitor("busy");
    EXPECT_FALSE(busy.m_pNextChange);
    EXPECT_EQ(busy.m_nFaultCount, 0);
    // Nothing read: unknown, not "always up".
    const CUrlMonitorFault& unknown = *report->Monitor("unknown");
    EXPECT_FALSE(unknown.m_bStateKnown);
    EXPECT_TRUE(unknown.m_lstStateChanges.empty());
    // The current state is asked for only where both searches for a change found nothing, and in
    // the order in which the monitors were added.
    EXPECT_EQ(states_, (std::vector<std::string>{"standing", "unknown"}));
    // A single read of the event log serves all the monitors without a change, instead of one read
    // for each.
    EXPECT_EQ(reads_, (std::vector<std::string>{"EventLog@" + std::to_string(kEnd)}));

    const std::string rowsHtml = report->AvailabilityRows();
    EXPECT_NE(rowsHtml.find(">600</div></td>"), std::string::npos) << rowsHtml;
    EXPECT_NE(rowsHtml.find(">100.00</div></td>"), std::string::npos);
    EXPECT_NE(rowsHtml.find(">0.00</div></td>"), std::string::npos);
    // The unknown monitor's five figures are dashes.
    const std::size_t unknownRow = rowsHtml.find(">U</div>");
    // Must hold before the cut below: substr with npos as its position throws.
    ASSERT_NE(unknownRow, std::string::npos);
    // Cuts out the text from the monitor's name to the end of its table row, so that dashes in
    // other rows are not counted.
    const std::string row =
        rowsHtml.substr(unknownRow, rowsHtml.find("</tr>", unknownRow) - unknownRow);
    std::size_t dashes = 0;
    for (std::size_t at = row.find(">-</div>"); at != std::string::npos;
         at = row.find(">-</div>", at + 1))
        ++dashes;
    EXPECT_EQ(dashes, 5u) << row;
}

TEST_F(UrlStateListTest, ChangesOutOfOrderOrOutsideTheSpanNeverExceedIt) {
    TestDataHost host;
    auto report = Report();
    report->AddMonitor("a", "A", "");
    // The record order says newest first, the change times disagree, one lies before the start,
    // one has no time at all, one lies after the end.
    RecordRows rows = {Change("a", kStart - 7200, 3, 1), Change("a", kEnd + 7200, 3, 1),
                       Change("a", kStart + 60 * 60, 1, 3)};
    // Only CreatTime is taken away; zq_monitortime stays in the record with the value 0.
    RecordRow untimed = Change("a", 0, 3, 1);
    untimed.erase("CreatTime");
    rows.push_back(untimed);
    report->BuildStateLists(rows);
    const CUrlMonitorFault& a = *report->Monitor("a");
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number on an empty
    // list.
    for (std::size_t i = 0; i + 1 < a.m_lstStateChanges.size(); ++i)
        EXPECT_LE(a.m_lstStateChanges[i].m_time, a.m_lstStateChanges[i + 1].m_time) << i;
    // Only the bounds are checked here, not an exact figure: whatever order the records come in,
    // the fault time has to lie between 0 and the span's 600 minutes.
    EXPECT_LE(a.m_nFaultMinutes, report->SpanMinutes());
    EXPECT_GE(a.m_nFaultMinutes, 0);
}

// The target is the bare address, or empty when there must be no link; the text is the escaped
// form with its line break. UrlLinkCell joins the two and escapes the target as it writes it into
// the attribute.
TEST(UrlReportHtmlTest, AddressesLinkOnlyOverHttpAndAreEscaped) {
    struct Case {
        const char* url;
        const char* target;
        const char* text;
    };
    const Case cases[] = {
        {"http://a.example/x", "http://a.example/x", "http://a.example/x"},
        {"https://x", "https://x", "https://x"},
        {"HTTPS://Up.example", "HTTPS://Up.example", "HTTPS://Up.example"},
        {"www.example.com", "http://www.example.com", "www.example.com"},
        {"host:8080/status", "http://host:8080/status", "host:8080/status"},
        {"javascript:alert(1)", "", "javascript:alert(1)"},
        {"file:///etc/passwd", "", "file:///etc/passwd"},
        {"", "", ""},
        // 20 characters: no break; 21: one before the 20th.
        {"http://abcdefghijklm", "http://abcdefghijklm", "http://abcdefghijklm"},
        {"http://abcdefghijklmn", "http://abcdefghijklmn", "http://abcdefghijkl<br>mn"},
        {"http://x/?q=<b>&c=1", "http://x/?q=<b>&c=1", "http://x/?q=&lt;b&gt;&amp;c=1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UrlLinkTarget(c.url), c.target) << c.url;
        EXPECT_EQ(UrlLinkText(c.url), c.text) << c.url;
    }
    // Without a target the cell holds the escaped text alone, with no anchor around it.
    EXPECT_EQ(UrlLinkCell("javascript:alert(1)"), "javascript:alert(1)");
    // The quote in the address has to become &quot; or it would end the href attribute and the
    // rest would be read as markup.
    EXPECT_EQ(UrlLinkCell("x\"><script>"),
              "<a href=\"http://x&quot;&gt;&lt;script&gt;\">"
              "x&quot;&gt;&lt;script&gt;</a>");
    // A multi-byte character is never cut.
    EXPECT_EQ(UrlLinkText("http://example/\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97"),
              "http://example/\xE4\xB8\xAD<br>\xE6\x96\x87\xE5\xAD\x97");
    // The name becomes a file name, so an ordinary id passes unchanged, dots included. Slashes and
    // backslashes turn into underscores and a leading dot gets one in front, which keeps the
    // picture inside the report's folder.
    EXPECT_EQ(UrlChartName("1.SD.1.SubMonitor.Url_1"), "1.SD.1.SubMonitor.Url_1");
    EXPECT_EQ(UrlChartName("../../x"), "_.._.._x");
    EXPECT_EQ(UrlChartName("a/b\\c"), "a_b_c");
}

TEST(UrlReportHtmlTest, RowsEscapeServerTextsAndAZeroSpanSharesNothing) {
    TestDataHost host;
    // The ends are left unset and ComputeSpan is not called, which is what makes the span 0
    // minutes here.
    CUrlCalData report;
    report.m_strObjectName = "<b>Shop</b> & co";
    CUrlMonitorFault& m =
        report.AddMonitor("1.SD.9.SubMonitor.Url_1", "<script>x</script>", "javascript:alert(1)");
    m.m_alerts.push_back({"2024-05-01 10:00:00", "<img src=x onerror=alert(1)>"});
    m.m_nFaultMinutes = 0;
    // Span 0: the shares are of one minute, never a division by zero.
    EXPECT_EQ(report.SpanMinutes(), 0);
    const std::string avl = report.AvailabilityRows();
    EXPECT_EQ(avl.find("<script>"), std::string::npos);
    EXPECT_NE(avl.find("&lt;script&gt;x&lt;/script&gt;"), std::string::npos);
    EXPECT_EQ(avl.find("<a href"), std::string::npos);
    // With 0 fault minutes taken over one minute the two shares are 0.00 and 100.00. Dividing by
    // the real span of 0 would print "nan".
    EXPECT_NE(avl.find(">0.00</div>"), std::string::npos);
    EXPECT_NE(avl.find(">100.00</div>"), std::string::npos);
    EXPECT_EQ(avl.find("nan"), std::string::npos);
    const std::string alertsHtml = report.AlertRows();
    EXPECT_EQ(alertsHtml.find("<img"), std::string::npos);
    EXPECT_NE(alertsHtml.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
    // Two placeholders in one small template show that the title is escaped while the pie rows go
    // in as markup. The picture's file name is the monitor's id with .png added.
    const std::string page = report.FillTemplate("<title>%%Title%%</title>%%PIE%%");
    EXPECT_EQ(page,
              "<title>&lt;b&gt;Shop&lt;/b&gt; &amp; co</title><tr>\r\n<td width=\"72\">&nbsp;</td>"
              "<td width=\"260\"><img src=\"1.SD.9.SubMonitor.Url_1.png\" width=\"260\" "
              "height=\"200\"></td></tr>\r\n");
}

// An odd last pie gets a row of its own that is closed without a filler cell, and a report without
// monitors gives no row at all, not an empty one.
TEST(UrlReportHtmlTest, PiesGoTwoToARowAfterASpacer) {
    TestDataHost host;
    CUrlCalData report;
    EXPECT_EQ(report.PieRows(), "");
    for (const char* id : {"a", "b", "c"}) report.AddMonitor(id, id, "");
    const std::string spacer = "<td width=\"72\">&nbsp;</td>";
    auto pie = [](const char* id) {
        return std::string("<td width=\"260\"><img src=\"") + id +
               ".png\" width=\"260\" height=\"200\"></td>";
    };
    EXPECT_EQ(report.PieRows(), "<tr>\r\n" + spacer + pie("a") + pie("b") + "</tr>\r\n<tr>\r\n" +
                                    spacer + pie("c") + "</tr>\r\n");
}

// Whole builds against the data server (and the web service) in process, charts on the headless
// screen: a device of three URL monitors (a fault inside the span, a change only after it, a
// standing state read from the table's head) and a device of 19.
class UrlReportBuildTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before the server is used.
        if (HasFatalFailure()) return;
        const fs::path folder = dir_ / "url";
        fs::create_directories(folder);
        std::ofstream out(folder / "url.txt");
        // The three monitors carry their address under different names: _URL, an empty _URL
        // followed by _m_url, and _url. The second one checks that an empty address does not stop
        // the search for another.
        out << "entity ZQSE 1.SD.90\nprop zqname text Web shop\n"
               "entity ZQSE 1.SD.90.SubMonitor.Url_1\nprop zqname text Shop front\n"
               "entity ZQSE 1.SD.90.SubMonitor.Url_1.Input.page1\n"
               "prop _URL text http://shop.example/index.html\n"
               "entity ZQSE 1.SD.90.SubMonitor.Url_2\nprop zqname text Checkout\n"
               "entity ZQSE 1.SD.90.SubMonitor.Url_2.Input.page1\nprop _URL text \n"
               "prop _m_url text https://secure.example/pay\n"
               "entity ZQSE 1.SD.90.SubMonitor.Url_3\nprop zqname text <script>x</script>\n"
               "entity ZQSE 1.SD.90.SubMonitor.Url_3.Input.page1\n"
               "prop _url text javascript:alert(1)\n";
        // These monitors have neither an address nor a table nor any events; they are there for
        // their number alone.
        for (int i = 1; i <= 19; ++i)
            out << "entity ZQSE 1.SD.91.SubMonitor.Many_" << i << "\nprop zqname text Many " << i
                << "\n";
        // Times are relative to now, so the records fall in the same places of the last six hours
        // on every run. Url_1 is down from 4 to 3 hours ago, one fault of 60 minutes. Url_2 has
        // only a change one hour ahead. Url_3 has no events, and its one sample, 7 hours old, lies
        // before the span.
        out << "database zqdb\n"
               "table EventLog\n"
               "record now-4h | 1.SD.90.SubMonitor.Url_1 | 1.SD.90 | monitor | now-4h | 3 | state "
               "| down | 3 | 1\n"
               "record now-3h | 1.SD.90.SubMonitor.Url_1 | 1.SD.90 | monitor | now-3h | 1 | state "
               "| up | 1 | 3\n"
               "record now+1h | 1.SD.90.SubMonitor.Url_2 | 1.SD.90 | monitor | now+1h | 1 | state "
               "| up | 1 | 3\n"
               "table AlertReport\n"
               "record now-4h | 9 | 1.SD.90.SubMonitor.Url_1 | 3 | <b>down</b> & out | 0 | now-4h\n"
               "table 1.SD.90.SubMonitor.Url_1\nfield State int\nfield totaltime double\n"
               "record now-2h | 1 | 120\nrecord now-5h | 1 | 80\nrecord now-5h10m | 3 | 40\n"
               "table 1.SD.90.SubMonitor.Url_3\nfield State int\nfield totaltime double\n"
               "record now-7h | 3 | 0\n";
        // Closed explicitly because the server reads the file next, and buffered text might not
        // have reached the disk yet.
        out.close();
        std::string error;
        ASSERT_TRUE(server_->LoadFixtures(folder.string(), &error)) << error;
        standins::WebServiceOptions web;
        // The web service is pointed at the same data server, so both roads deliver the same
        // records.
        web.data_port = port_;
        web_ = std::make_unique<standins::WebService>(web);
        ASSERT_TRUE(web_->Start(&error)) << error;
        // Taken only after Start has succeeded, when the service has its port.
        host_.webPort = web_->port();

        const fs::path templates = dir_ / "program" / "Report" / "urlreport";
        fs::create_directories(templates);
        fs::copy_file(tarvex_test::SourcePath("console/reports/urlreport/UrlCHeader.htm"),
                      templates / "UrlCHeader.htm");
        // A few bytes of text stand for the banner: the build only has to copy the file, not
        // decode it.
        std::ofstream(templates / "1.jpg") << "banner";

        display_ = std::make_unique<tarvex::display::HeadlessDisplay>(1280, 800);
        ASSERT_TRUE(chart::RegisterChartWindowClass());
        // A window class name can be registered only once per process, and a second RegisterClass
        // fails. The static keeps the first result for every later test in the same run.
        static const bool parentClass = [] {
            WNDCLASS wc{};
            wc.lpfnWndProc = DefWindowProc;
            wc.lpszClassName = "UrlReportParent";
            return RegisterClass(&wc) != 0;
        }();
        ASSERT_TRUE(parentClass);
        parent_ = CreateWindowEx(0, "UrlReportParent", "host", WS_POPUP, 0, 0, 600, 400, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(parent_, nullptr);
    }
    // Runs even when SetUp stopped at a failed ASSERT, hence the check for a null window. The
    // window goes before the display it was created on, and the web service before the data server
    // it was set up against.
    void TearDown() override {
        if (parent_ != nullptr) DestroyWindow(parent_);
        display_.reset();
        web_.reset();
        DataServerFixture::TearDown();
    }
    // Builds a report on the last six hours. The result is checked with EXPECT because
    // googletest's ASSERT macros need a function returning void; a failed build is reported with
    // its error text, and the report is handed back for the caller to look at.
    std::unique_ptr<CUrlCalData> Build(const char* device, int expected = 1) {
        UrlReportSources sources;
        // The report's clock runs two hours ahead of the real one, so the change recorded at
        // now+1h counts as past and is found by the search after the span.
        sources.now = [] { return TimeFace(std::time(nullptr) + 7200); };
        auto report = std::make_unique<CUrlCalData>(sources);
        const TimeFace now(std::time(nullptr));
        EXPECT_EQ(report->BuildReport(server, {}, device, "Web <shop>", 0, parent_, 1,
                                      TimeFace(now.GetTime() - 6 * 3600), now),
                  expected)
            << report->ErrorText();
        return report;
    }
    // Read as binary so that the page's line ends stay as written. A file that cannot be opened
    // gives an empty string, not an error.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static tarvex::DecodedImage Picture(const fs::path& path) {
        tarvex::DecodedImage image;
        // A picture that cannot be loaded fails the test here, but the function still returns, so
        // the size checks after it may fail as well.
        EXPECT_EQ(tarvex::LoadImageFile(path.string(), &image), tarvex::ImageError::None) << path;
        return image;
    }
    // Keeps the report's pictures for a look.
    static void Keep(const fs::path& folder, const std::string& prefix) {
        const fs::path shots = tarvex_test::BuildPath("artefacts/console/reports");
        // With an error code the filesystem calls do not throw, so a folder that cannot be written
        // does not fail the test.
        std::error_code ec;
        fs::create_directories(shots, ec);
        for (const char* name : {"avltime.png", "reponsetime.png"})
            fs::copy_file(folder / name, shots / (prefix + name),
                          fs::copy_options::overwrite_existing, ec);
    }
    std::unique_ptr<tarvex::display::HeadlessDisplay> display_;
    std::unique_ptr<standins::WebService> web_;
    HWND parent_ = nullptr;
};

TEST_F(UrlReportBuildTest, ADeviceReportIsWrittenWithItsFiguresOnBothRoads) {
    std::string rowsOfRoad[2];
    // The same build runs twice, differing only in host_.single, which picks the road the records
    // are read by. The figures are checked on both passes.
    for (int single = 0; single < 2; ++single) {
        host_.single = single == 1;
        auto report = Build("1.SD.90");
        const fs::path folder = report->OutputFolder();
        // An empty folder means the build did not get as far as creating one, and every path below
        // would then be meaningless.
        ASSERT_FALSE(folder.empty());
        EXPECT_EQ(folder.parent_path(), dir_ / "program" / "tmp" / "url-report");
        ASSERT_EQ(report->Monitors().size(), 3u);
        const CUrlMonitorFault& shop = *report->Monitor("1.SD.90.SubMonitor.Url_1");
        EXPECT_EQ(shop.m_strUrl, "http://shop.example/index.html");
        EXPECT_EQ(shop.m_nFaultCount, 1) << single;
        EXPECT_EQ(shop.m_nFaultMinutes, 60) << single;
        EXPECT_EQ(shop.m_nSampleCount, 3);
        // (120 + 80 + 40) / 3 = 80; the sample taken in state 3 counts like the other two.
        EXPECT_DOUBLE_EQ(shop.m_dAverage, 80.0);
        ASSERT_EQ(shop.m_alerts.size(), 1u);
        EXPECT_EQ(shop.m_alerts[0].m_strRemark, "<b>down</b> & out");
        // Only a change after the end: the state it left, 3, stood all span.
        const CUrlMonitorFault& checkout = *report->Monitor("1.SD.90.SubMonitor.Url_2");
        EXPECT_EQ(checkout.m_strUrl, "https://secure.example/pay");
        EXPECT_EQ(checkout.m_nFaultMinutes, report->SpanMinutes());
        // No change at all: the table's newest state, 3.
        const CUrlMonitorFault& script = *report->Monitor("1.SD.90.SubMonitor.Url_3");
        EXPECT_TRUE(script.m_bStateKnown);
        EXPECT_EQ(script.m_nFaultMinutes, report->SpanMinutes());

        const std::string page = Read(folder / "index.html");
        EXPECT_NE(page.find("<title>Web &lt;shop&gt;</title>"), std::string::npos);
        EXPECT_EQ(page.find("<script>"), std::string::npos);
        EXPECT_EQ(page.find("javascript:alert(1)</a>"), std::string::npos);
        EXPECT_NE(page.find("<a href=\"https://secure.example/pay\">"), std::string::npos);
        EXPECT_NE(page.find("&lt;b&gt;down&lt;/b&gt; &amp; out"), std::string::npos);
        // Every placeholder of the real template has to be replaced, so no %% may remain in the
        // page.
        EXPECT_EQ(page.find("%%"), std::string::npos);
        EXPECT_EQ(Read(folder / "1.jpg"), "banner");
        EXPECT_FALSE(fs::exists(folder / "dot.jpg"));  // a missing image is not an error
        for (const char* id :
             {"1.SD.90.SubMonitor.Url_1", "1.SD.90.SubMonitor.Url_2", "1.SD.90.SubMonitor.Url_3"}) {
            const tarvex::DecodedImage pie = Picture(folder / (std::string(id) + ".png"));
            // The picture is drawn 300 pixels wide, while the page's img tag shows it at 260.
            EXPECT_EQ(pie.width, 300);
            EXPECT_EQ(pie.height, 200);
        }
        const tarvex::DecodedImage response = Picture(folder / "reponsetime.png");
        EXPECT_EQ(response.width, 518);
        EXPECT_EQ(response.height, 389);
        EXPECT_EQ(Picture(folder / "avltime.png").height, 327);
        rowsOfRoad[single] = report->AvailabilityRows() + report->ResponseTimeRows();
        if (single == 0) Keep(folder, "url_report_");
    }
    // The rows are compared as finished text, so a difference in any figure, name or link between
    // the two roads shows up.
    EXPECT_EQ(rowsOfRoad[0], rowsOfRoad[1]);
}

// Compared with the report on three monitors, the availability chart grows from 327 to 337 pixels
// and the response time chart from 389 to 469.
TEST_F(UrlReportBuildTest, NineteenMonitorsGrowBothSummaryCharts) {
    auto report = Build("1.SD.91");
    EXPECT_EQ(report->Monitors().size(), 19u);
    const fs::path folder = report->OutputFolder();
    EXPECT_EQ(Picture(folder / "avltime.png").height, 337);
    EXPECT_EQ(Picture(folder / "reponsetime.png").height, 469);
    Keep(folder, "url_report_19_");
}

// A device the server does not know is not an error: the build still returns 1 and draws both
// summary charts without any monitor.
TEST_F(UrlReportBuildTest, ADeviceWithoutMonitorsStillWritesItsPage) {
    auto report = Build("1.SD.404");
    EXPECT_TRUE(report->Monitors().empty());
    const fs::path folder = report->OutputFolder();
    EXPECT_TRUE(fs::exists(folder / "index.html"));
    EXPECT_TRUE(fs::exists(folder / "avltime.png"));
    EXPECT_TRUE(fs::exists(folder / "reponsetime.png"));
    // Two reports in one second get two folders.
    auto second = Build("1.SD.404");
    EXPECT_NE(second->OutputFolder(), report->OutputFolder());
}

TEST_F(UrlReportBuildTest, AMissingTemplateOrFolderFailsWithItsText) {
    fs::remove(dir_ / "program" / "Report" / "urlreport" / "UrlCHeader.htm");
    auto report = Build("1.SD.90", 0);
    EXPECT_TRUE(fs::exists(fs::path(report->OutputFolder()) / "index.html"));
    EXPECT_EQ(fs::file_size(fs::path(report->OutputFolder()) / "index.html"), 0u);
    // A file where the reports' folder goes.
    fs::remove_all(dir_ / "program" / "tmp");
    fs::create_directories(dir_ / "program" / "tmp");
    // A plain file under this name makes it impossible to create the folder. The template is still
    // missing too, so the result 0 alone would not tell the two failures apart; the empty
    // OutputFolder does.
    std::ofstream(dir_ / "program" / "tmp" / "url-report") << "x";
    auto refused = Build("1.SD.90", 0);
    EXPECT_TRUE(refused->OutputFolder().empty());
}

// The handle has three states: -1 means not opened yet, null means the open failed, and anything
// else is an open handle that is reused between calls and closed by the caller.
TEST_F(UrlReportBuildTest, TheCurrentStateIsTheTablesNewestAndAFailedOpenIsNotRetried) {
    const UrlReportSources sources = UrlReportSources::Defaults();
    void* handle = reinterpret_cast<void*>(-1);
    std::int32_t state = 0;
    EXPECT_TRUE(sources.readState(server, "1.SD.90.SubMonitor.Url_3", handle, state));
    EXPECT_EQ(state, 3);
    // A monitor without a table makes the read fail but leaves both the state and the open handle
    // alone, so one bad monitor does not spoil the reads that follow.
    EXPECT_FALSE(sources.readState(server, "1.SD.90.SubMonitor.Url_404", handle, state));
    EXPECT_EQ(state, 3);
    ASSERT_NE(handle, nullptr);
    CloseDBHandle(handle);
    // Nothing listens on port 1: the open fails once, and the step does not try again.
    SetServerPort(1);
    // Back to "not opened yet", so that the next call really tries to open; the handle closed
    // above must not be passed in again.
    handle = reinterpret_cast<void*>(-1);
    EXPECT_FALSE(sources.readState(server, "1.SD.90.SubMonitor.Url_3", handle, state));
    EXPECT_EQ(handle, nullptr);
    EXPECT_FALSE(sources.readState(server, "1.SD.90.SubMonitor.Url_3", handle, state));
    EXPECT_EQ(handle, nullptr);
    // The port was changed by a free function, not on an object of this test, so it has to be put
    // back before anything else talks to the server.
    SetServerPort(port_);
}

TEST_F(UrlReportBuildTest, ThePageBuilderHandsBackTheFolderSpanAndPies) {
    alerts::UrlReportArgs args;
    args.server = server;
    args.deviceId = "1.SD.90";
    args.deviceName = "Web shop";
    // Selects rounding to whole hours, as unit 3 does in the rounding test: a begin at 14:23 comes
    // back as 14:00.
    args.kind = 3;
    args.owner = parent_;
    args.interactive = 1;
    args.end = TimeFace(std::time(nullptr));
    args.begin = TimeFace(args.end.GetTime() - 3 * 3600);
    const alerts::UrlReportResult result = CUrlCalData::BuildForPage(args);
    EXPECT_TRUE(result.built);
    EXPECT_TRUE(fs::exists(fs::path(result.folder) / "index.html"));
    // Looks at the begin in the result, which is the rounded one, not the value passed in through
    // args.
    EXPECT_EQ(result.begin.GetMinute(), 0);
    // The pies are handed back as chart names in the monitors' order, without folder or extension.
    EXPECT_EQ(result.charts,
              (std::vector<std::string>{"1.SD.90.SubMonitor.Url_1", "1.SD.90.SubMonitor.Url_2",
                                        "1.SD.90.SubMonitor.Url_3"}));
}

}  // namespace url_cal_data_test
