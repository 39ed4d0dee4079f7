// The tailored chart window's rules by tables: time spans, the points a load makes of its
// records, pruning and appending, the value axis's bound, a gauge's scale and tick step, and
// the picker patterns of its tooltip.
#include "console/reports/chart/tee_chart_rules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "foundation/values/time_face.h"
#include "platform/ole_date.h"

namespace tee_chart_rules_test {

using tee_chart::NextAxisMax;

// Stamps the values with times from 1000 up, one second apart, so the points are in ascending
// time. The tests using it look at the values alone.
std::deque<ChartPoint> Values(std::initializer_list<double> values) {
    std::deque<ChartPoint> points;
    std::int64_t t = 1000;
    for (double v : values) points.push_back(ChartPoint{t++, v});
    return points;
}

// Codes 0 to 4 are the known ones. 5, 7 and -1 stand for codes past either end, and they get one
// hour rather than zero or an error, so a span is never empty here.
TEST(TeeChartRulesTest, SpanCodesGiveHoursAndAnyOtherCodeOneHour) {
    const std::pair<int, int> cases[] = {{0, 1},  {1, 2}, {2, 4}, {3, 12},
                                         {4, 24}, {5, 1}, {7, 1}, {-1, 1}};
    for (const auto& [code, hours] : cases) EXPECT_EQ(tee_chart::SpanHours(code), hours) << code;
}

// NextAxisMax keeps no state: the caller hands back the bound it got last, as `bound` does here. A
// new bound is the maximum plus 4, so a maximum of 10 over a bound of 1 gives 14. The old bound
// stays while the maximum is below it by no more than 4, which keeps the axis from jumping at
// small changes.
TEST(TeeChartRulesTest, TheBoundFollowsARisingMaximumAtOnceAndAFallingOneOnlyPastFour) {
    double bound = 1.0;
    EXPECT_EQ(NextAxisMax(bound, {}), 1.0) << "no points keep a fresh window's bound";
    bound = NextAxisMax(bound, Values({0, 3, 10, 7}));
    EXPECT_EQ(bound, 14.0);
    struct Step {
        double max;
        double bound;
    };
    // The steps depend on their order, each starting from the bound before it. From 14, a maximum
    // of 12 or 10 lies at most 4 below and changes nothing; 9 lies 5 below and gives 9 + 4 = 13;
    // 15 exceeds 13 and gives 19.
    const Step steps[] = {{12, 14}, {10, 14}, {9, 13}, {15, 19}};
    for (const Step& step : steps) {
        bound = NextAxisMax(bound, Values({0.5, step.max}));
        EXPECT_EQ(bound, step.bound) << "maximum " << step.max;
    }
    // Only negative values: the maximum stays 0, so the axis still starts at 0 with its bound.
    EXPECT_EQ(NextAxisMax(1.0, Values({-5, -20})), 1.0);
    // The maximum counts as 0 here, which is 19 below the old bound, so the bound falls to 0 + 4.
    // In the line before, 1 is within 4 of 0 and stays.
    EXPECT_EQ(NextAxisMax(19.0, Values({-5, -20})), 4.0);
}

// A bound up to and including 105 keeps the scale of 100, a larger one up to 1000 takes 1000, and
// beyond that the bound is its own scale. The divisor is 2 for a side under 140, 5 from 140 to 244
// and 10 from 245, so both edges of each range are in the table.
TEST(TeeChartRulesTest, GaugeScalesAndTickStepsFollowTheBoundAndTheChartsSide) {
    const std::pair<double, double> scales[] = {
        {105, 100}, {105.5, 1000}, {1000, 1000}, {1000.5, 1000.5}, {1, 100}};
    for (const auto& [bound, scale] : scales) EXPECT_EQ(tee_chart::GaugeScale(bound), scale);
    const std::pair<int, int> sides[] = {{139, 2}, {140, 5}, {244, 5}, {245, 10}, {0, 2}};
    for (const auto& [side, divisor] : sides) EXPECT_EQ(tee_chart::GaugeTickDivisor(side), divisor);
}

// Builds a row as a reader would give it: the time under its own key as a time face, and the value
// under the field's name. An empty field name leaves a row with a time and no value.
RecordRow Record(std::int64_t time, const std::string& field, vorn::VariableData value) {
    RecordRow row;
    vorn::VariableData stamp;
    stamp.SetTimeFace(vorn::TimeFace(time));
    row["zq_monitortime"] = stamp;
    if (!field.empty()) row[field] = std::move(value);
    return row;
}

// The rows come in descending time and the points must leave in ascending time, since pruning and
// appending work from the two ends. Each value is multiplied by the factor 2.0: 7 becomes 14 and
// 2.25 becomes 4.5. The text "busy" still makes a point, with value 0, while the row at 400 lacks
// the field and makes none.
TEST(TeeChartRulesTest, RecordsBecomePointsInAscendingTimeByTheirFieldsType) {
    RecordRows rows;
    // Newest first, as the readers answer.
    rows.push_back(Record(700, "v", vorn::VariableData("busy")));
    rows.push_back(Record(600, "v", vorn::VariableData(static_cast<float>(1.5f))));
    // This value does not fit in 32 bits, so a conversion through int would show as something
    // other than 1e10.
    rows.push_back(Record(500, "v", vorn::VariableData(static_cast<std::int64_t>(5000000000LL))));
    rows.push_back(Record(400, "other", vorn::VariableData(3)));
    // A row without a time cannot be placed on the axis and is dropped, even though it has the
    // wanted field.
    RecordRow untimed;
    untimed["v"] = vorn::VariableData(99);
    rows.push_back(untimed);
    rows.push_back(Record(300, "v", vorn::VariableData(2.25)));
    rows.push_back(Record(200, "v", vorn::VariableData(7)));
    std::deque<ChartPoint> points;
    ASSERT_TRUE(tee_chart::PointsOfRecords(
        rows, "v", 2.0, [] { return true; }, points));
    const std::vector<std::pair<std::int64_t, double>> expected = {
        {200, 14}, {300, 4.5}, {500, 1e10}, {600, 3}, {700, 0}};
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(points[i].time, expected[i].first) << i;
        EXPECT_DOUBLE_EQ(points[i].value, expected[i].second) << i;
    }
}

// The callback is the load's way to be cancelled. It answers true three times and false the
// fourth, and the count of exactly 4 shows that it is not asked again after a refusal. The output
// stays empty, so a caller never sees a partial series.
TEST(TeeChartRulesTest, AStopBetweenRecordsEndsTheWalkWithoutPoints) {
    RecordRows rows;
    for (int i = 0; i < 10; ++i) rows.push_back(Record(100 + i, "v", vorn::VariableData(i)));
    int asked = 0;
    std::deque<ChartPoint> points;
    EXPECT_FALSE(tee_chart::PointsOfRecords(
        rows, "v", 1.0, [&] { return ++asked < 4; }, points));
    EXPECT_EQ(asked, 4);
    EXPECT_TRUE(points.empty());
}

// PrunePoints drops the points earlier than the given time and returns how many went. The point at
// 30 itself stays, so the limit is inclusive.
TEST(TeeChartRulesTest, PruningDropsFromTheFrontAndAppendingSkipsWhatIsKept) {
    std::deque<ChartPoint> points = {{10, 1}, {20, 2}, {30, 3}, {40, 4}};
    EXPECT_EQ(tee_chart::PrunePoints(points, 30), 2);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points.front().time, 30);
    EXPECT_EQ(tee_chart::PrunePoints(points, 0), 0);
    // New points are taken only if later than the last one kept, at 40. The point at 35 is
    // therefore skipped although no point has that time, which keeps the series in ascending
    // order.
    tee_chart::AppendPoints(points, {{35, 9}, {40, 9}, {50, 5}, {60, 6}});
    std::vector<std::int64_t> times;
    for (const ChartPoint& p : points) times.push_back(p.time);
    EXPECT_EQ(times, (std::vector<std::int64_t>{30, 40, 50, 60}));
    // With nothing kept there is no last time to compare with, so two points of equal time both
    // stay. The comparison is with what was held before the call, not with the points just added.
    std::deque<ChartPoint> empty;
    tee_chart::AppendPoints(empty, {{5, 1}, {5, 2}});
    EXPECT_EQ(empty.size(), 2u) << "a first load keeps every point";
}

TEST(TeeChartRulesTest, TheAxisRunsAColumnAheadOfTheLoadsWindow) {
    // The lead is the span divided by the columns: 3600 s over 360 columns is 10 s. Both ends
    // shift by it, so the axis keeps the window's length.
    const tee_chart::AxisWindow hour = tee_chart::AxisWindowFor(0, 3600, 360);
    EXPECT_EQ(hour.start, 10);
    EXPECT_EQ(hour.end, 3610);
    // A part of a second rounds up to a whole one; no width or no span known: no lead.
    EXPECT_EQ(tee_chart::AxisWindowFor(0, 86400, 378).end, 86400 + 229);
    EXPECT_EQ(tee_chart::AxisWindowFor(0, 3600, 0).end, 3600);
    EXPECT_EQ(tee_chart::AxisWindowFor(3600, 3600, 360).end, 3600);
}

// The axis moves on by whole columns of the plot, the fewest that take the wanted end.
TEST(TeeChartRulesTest, TheAxisMovesByWholeColumnsToTheWantedEnd) {
    // A `start` is compared only where `moved` is true; the zeros in the refused cases are fill.
    // For a move, the distance is counted in columns and rounded up: 0.025 / 0.01 is 2.5, so three
    // columns and a start of 0.03. An excess of 1e-10 of a column is taken as rounding noise, but
    // a thousandth of a column already costs a whole one.
    struct Case {
        const char* what;
        double wantedStart, wantedEnd;
        int columns;
        bool moved;
        double start;
    };
    // Drawn over [0, 1] on a plot of 100 columns: 0.01 a column.
    const Case cases[] = {
        {"two and a half columns on: three", 0.025, 1.025, 100, true, 0.03},
        {"two columns on (up to the dates' rounding): two", 0.02 + 1e-12, 1.02 + 1e-12, 100, true,
         0.02},
        {"a thousandth of a column on: one", 1e-5, 1.0 + 1e-5, 100, true, 0.01},
        {"not ahead", -0.01, 0.99, 100, false, 0},
        {"at the drawn end", 0, 1.0, 100, false, 0},
        {"another span", 0.02, 1.03, 100, false, 0},
        {"the whole plot on", 0.985, 1.985, 100, false, 0},
        {"no plot", 0.025, 1.025, 0, false, 0},
    };
    for (const Case& c : cases) {
        // Neither end can rightly be -1, so a call that answers true without writing its outputs
        // fails the checks below.
        double start = -1, end = -1;
        EXPECT_EQ(
            tee_chart::AxisByColumns(0.0, 1.0, c.wantedStart, c.wantedEnd, c.columns, &start, &end),
            c.moved)
            << c.what;
        if (!c.moved) continue;
        EXPECT_NEAR(start, c.start, 1e-12) << c.what;
        EXPECT_NEAR(end - start, 1.0, 1e-12) << c.what;
        // The slack is a millionth of a column. The second case needs it: its end lands at 1.02,
        // which is 1e-12 short of the wanted one.
        EXPECT_GE(end, c.wantedEnd - 1e-6 * 0.01) << c.what;
    }
}

// The moved axis' end as a time point: moved on by the seconds between the dates where the
// clocks keep their offset, the local date's own time point where they change in between.
TEST(TeeChartRulesTest, AMovedAxisEndsAtItsLastWholeSecondAcrossClockChanges) {
    // The value is copied into a string before the variable is changed, because setenv may
    // invalidate the pointer that getenv returned.
    const char* zone = std::getenv("TZ");
    const std::optional<std::string> saved =
        zone != nullptr ? std::optional<std::string>(zone) : std::nullopt;
    // The C runtime reads TZ into its own zone data at _tzset, so the call must follow the change
    // for the local dates below to be Berlin's.
    setenv("TZ", "Europe/Berlin", 1);
    _tzset();
    // Seconds are wall time, `moved` is real time. The spring case starts at 01:59 local; 62
    // minutes on, the clock shows 03:01, but 02:00 to 03:00 never happened, so 2 minutes passed.
    // The autumn case starts at 02:59 summer time; 03:01 comes after that hour has run twice, so
    // 62 minutes passed.
    struct Case {
        const char* what;
        std::int64_t endTime;  // the axis' end before the move (UTC)
        double seconds;        // the wall time it moves on by
        std::int64_t moved;    // the time point wanted, from endTime
    };
    // 2026-06-15 10:00 UTC (12:00 in summer time); the clocks go forward at 2026-03-29 01:00 UTC
    // and back at 2026-10-25 01:00 UTC.
    const Case cases[] = {
        {"two columns of a day: the last whole second", 1781517600, 457.14, 457},
        {"a part of a second past one: that second", 1781517600, 60.7, 60},
        {"across the hour skipped", 1774745940, 62 * 60 + 0.3, 2 * 60},
        {"across the hour that repeats", 1792889940, 2 * 60 + 0.3, 62 * 60},
        {"inside the repeated hour, the second time: the later one", 1792890600, 4 * 60 + 0.3,
         4 * 60},
    };
    for (const Case& c : cases) {
        DATE end = 0;
        // The date is local wall time counted in days, which is why the seconds are divided by
        // 86400 before they are added to it.
        ASSERT_TRUE(tarvex::OleDateFromTime(c.endTime, &end)) << c.what;
        std::int64_t out = 0;
        EXPECT_TRUE(tee_chart::MovedAxisEnd(end, c.endTime, end + c.seconds / 86400, &out))
            << c.what;
        EXPECT_EQ(out - c.endTime, c.moved) << c.what;
    }
    // A variable that was absent is removed again instead of being set to something, and the
    // runtime then rereads the zone for the tests that follow in this process.
    if (saved)
        setenv("TZ", saved->c_str(), 1);
    else
        unsetenv("TZ");
    _tzset();
}

// PlanLoadDraw compares what is on screen with the points now held and picks the cheapest way:
// keep, move the axis, update the series' ends, or redraw. The drawn state gives the count, the
// first and last times and the axis.
TEST(TeeChartRulesTest, ALoadChangesOnlyWhatItChangedAndMovesTheAxisOnlyPastItsEnd) {
    using tee_chart::LoadDraw;
    // Drawn: three points a minute apart over the hour to 3600, on a plot of 360 columns (10 s
    // a column), so the axis runs from 10 to 3610.
    const tee_chart::DrawnSeries drawn{true, 3, 3480, 3600, 10, 3610};
    const std::deque<ChartPoint> same{{3480, 1}, {3540, 2}, {3600, 3}};
    struct Case {
        const char* what;
        tee_chart::DrawnSeries drawn;
        std::deque<ChartPoint> points;
        std::int64_t start, end;
        int columns;
        LoadDraw way;
        bool moveAxis;
        std::size_t drop, fresh;
    };
    // For an update, `fresh` is the index of the first point to append and `drop` the number to
    // remove from the front. With 3 drawn and two of them still held, fresh is 2 and drop is 3 - 2
    // = 1. That needs the last drawn point, at 3600, to be held still and no more points before it
    // than were drawn; otherwise the series is redrawn. With unchanged points, the axis stays
    // while its end is between zero and two columns past the window's end: 3610 against 3590 is 20
    // s, against 3589 one second too many.
    const Case cases[] = {
        {"never drawn", {}, same, 0, 3600, 360, LoadDraw::kRedraw, true, 0, 0},
        {"a point appended past the axis",
         drawn,
         {{3480, 1}, {3540, 2}, {3600, 3}, {3660, 4}},
         60,
         3660,
         360,
         LoadDraw::kUpdate,
         true,
         0,
         3},
        {"a point appended inside the axis",
         drawn,
         {{3480, 1}, {3540, 2}, {3600, 3}, {3605, 4}},
         5,
         3605,
         360,
         LoadDraw::kUpdate,
         false,
         0,
         3},
        {"one pruned, two appended",
         drawn,
         {{3540, 2}, {3600, 3}, {3660, 4}, {3720, 5}},
         120,
         3720,
         360,
         LoadDraw::kUpdate,
         true,
         1,
         2},
        {"two pruned, none appended, the window far on",
         drawn,
         {{3600, 3}},
         3599,
         7199,
         360,
         LoadDraw::kUpdate,
         true,
         2,
         1},
        {"the series' last pruned too",
         drawn,
         {{3660, 4}},
         3601,
         7201,
         360,
         LoadDraw::kRedraw,
         true,
         0,
         0},
        {"all pruned", drawn, {}, 7200, 10800, 360, LoadDraw::kRedraw, true, 0, 0},
        {"drawn empty, a point comes",
         {true, 0, 0, 0, 10, 3610},
         {{3605, 4}},
         5,
         3605,
         360,
         LoadDraw::kRedraw,
         true,
         0,
         0},
        {"the series' last kept, more before it than it held",
         {true, 1, 3600, 3600, 10, 3610},
         same,
         0,
         3600,
         360,
         LoadDraw::kRedraw,
         true,
         0,
         0},
        {"the same points, 9 s on", drawn, same, 9, 3609, 360, LoadDraw::kKeep, false, 0, 0},
        {"the same points, at the axis' end", drawn, same, 10, 3610, 360, LoadDraw::kKeep, false, 0,
         0},
        {"the same points, a second past it", drawn, same, 11, 3611, 360, LoadDraw::kMoveAxis, true,
         0, 0},
        {"the same points, the window longer", drawn, same, 0, 3610, 360, LoadDraw::kMoveAxis, true,
         0, 0},
        {"the same points, the axis two columns past the window's end", drawn, same, -10, 3590, 360,
         LoadDraw::kKeep, false, 0, 0},
        {"the same points, the window back by more than two columns", drawn, same, -11, 3589, 360,
         LoadDraw::kMoveAxis, true, 0, 0},
        {"the same points, no plot width known", drawn, same, 1, 3601, 0, LoadDraw::kMoveAxis, true,
         0, 0},
        {"the same points, a window of no span",
         {true, 3, 3480, 3600, 3600, 3600},
         same,
         3600,
         3600,
         360,
         LoadDraw::kMoveAxis,
         true,
         0,
         0},
        {"none drawn, none kept, 1 s on",
         {true, 0, 0, 0, 10, 3610},
         {},
         1,
         3601,
         360,
         LoadDraw::kKeep,
         false,
         0,
         0},
    };
    for (const Case& c : cases) {
        const tee_chart::LoadPlan plan =
            tee_chart::PlanLoadDraw(c.drawn, c.points, c.start, c.end, c.columns);
        EXPECT_EQ(plan.way, c.way) << c.what;
        EXPECT_EQ(plan.moveAxis, c.moveAxis) << c.what;
        // The plan carries the new axis in every case, also where it says not to move, so it is
        // checked for all of them.
        const tee_chart::AxisWindow axis = tee_chart::AxisWindowFor(c.start, c.end, c.columns);
        EXPECT_EQ(plan.axis.start, axis.start) << c.what;
        EXPECT_EQ(plan.axis.end, axis.end) << c.what;
        // The counts have a meaning for an update alone; the table's zeros in the other cases are
        // not compared.
        if (c.way == LoadDraw::kUpdate) {
            EXPECT_EQ(plan.drop, c.drop) << c.what;
            EXPECT_EQ(plan.fresh, c.fresh) << c.what;
        }
    }
}

// Letter case matters: M is the month and m the minute, H runs to 24 and h to 12. A single letter
// gives no leading zero. Quoted text is copied as it stands, and two quotes inside it give one, as
// in o'clock.
TEST(TeeChartRulesTest, PickerPatternsFormatTheTooltipsTime) {
    // The parts all differ, so a swapped pair would show in the text. The weekday stays zero, as
    // no pattern here uses it.
    SYSTEMTIME t{};
    t.wYear = 2026;
    t.wMonth = 3;
    t.wDay = 7;
    t.wHour = 14;
    t.wMinute = 5;
    t.wSecond = 9;
    const std::pair<const char*, const char*> cases[] = {
        {"MM/dd/yyyy", "03/07/2026"},
        {"yyyy'年'M'月'd'日'", "2026年3月7日"},
        {"HH:mm:ss", "14:05:09"},
        {"h:mm tt", "2:05 PM"},
        {"yy-M-d 'o''clock'", "26-3-7 o'clock"},
    };
    for (const auto& [pattern, text] : cases)
        EXPECT_EQ(tee_chart::FormatPickerTime(t, pattern), text) << pattern;
}

}  // namespace tee_chart_rules_test
