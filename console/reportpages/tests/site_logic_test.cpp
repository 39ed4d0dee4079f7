// The site chart panels' logic apart from their windows: the stack's arithmetic, the spans of
// every time kind with and without comparison at fixed local times, the shift of the earlier
// span, the trend report's spans, the points and legend summary of a value over rows, and the
// picture folder's name and handling.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "console/reportpages/site/site_picture_folder.h"
#include "console/reportpages/site/site_series_collector.h"
#include "console/reportpages/site/site_series_values.h"
#include "console/reportpages/site/site_stack_geometry.h"
#include "console/reportpages/site/site_time_span.h"
#include "testing/temp_folder.h"

namespace site_logic_test {

// Sets the process's time zone for one scope. TZ belongs to the whole process, so without the
// destructor every later test would run in the zone of this one.
class LocalZone {
public:
    // The old value is copied before setenv, which may invalidate the pointer getenv returned.
    // tzset makes the C library take up the new zone.
    explicit LocalZone(const char* zone) {
        const char* tz = std::getenv("TZ");
        had_ = tz != nullptr;
        if (had_) old_ = tz;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // A variable that was unset is removed again, not set to an empty text, which is why had_ is
    // kept beside the string.
    ~LocalZone() {
        if (had_)
            ::setenv("TZ", old_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    bool had_ = false;
    std::string old_;
};

// The fields are read in the zone in force at the call, so a test makes its LocalZone before its
// first Local.
vorn::TimeFace Local(int y, int mo, int d, int h, int mi, int s) {
    return vorn::TimeFace(y, mo, d, h, mi, s);
}

TEST(SiteStackGeometryTest, SizesFollowTheClientHeight) {
    struct Case {
        int height, chart, row, page;
    };
    // A chart takes half the client's height less 5, but at least 272: 800 gives 395, 554 gives
    // exactly 272 and 400 is raised to it. A row adds 3 pixels to its chart. The page is the
    // height less 17 and stops at 0, as heights 17 and 10 show.
    const Case cases[] = {{400, 272, 275, 383}, {800, 395, 398, 783}, {554, 272, 275, 537},
                          {10, 272, 275, 0},    {17, 272, 275, 0},    {1080, 535, 538, 1063}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(site_stack::ChartHeight(c.height), c.chart);
        EXPECT_EQ(site_stack::RowHeight(c.height), c.row);
        EXPECT_EQ(site_stack::Page(c.height), c.page);
        EXPECT_EQ(site_stack::TotalHeight(c.height, 3), 3 * c.row);
    }
    EXPECT_EQ(site_stack::TotalHeight(800, 0), 0);
}

TEST(SiteStackGeometryTest, TheBarIsNeededFromTwoChartsOrThreeWhenMaximised) {
    struct Case {
        int charts;
        bool maximised, needed;
    };
    // Two charts decide it: they need the bar in a normal window and do without it in a maximised
    // one.
    const Case cases[] = {{0, false, false}, {1, false, false}, {2, false, true},
                          {1, true, false},  {2, true, false},  {3, true, true}};
    for (const Case& c : cases)
        EXPECT_EQ(site_stack::ScrollBarNeeded(c.charts, c.maximised), c.needed)
            << c.charts << " " << c.maximised;
}

TEST(SiteStackGeometryTest, ScrollingAndTheWheelStayWithinTheStack) {
    // Height 800: rows of 398, three charts 1194 high; the lowest offset leaves the stack's
    // bottom 17 pixels above the client's: 800 - 1194 - 17 = -411.
    struct Case {
        const char* name;
        int offset, code, position, expected;
    };
    // Moves are limited after they are worked out. A page is 783 pixels, so page down from 0 would
    // reach -783 and stops at -411, and page up from -411 would reach 372 and stops at 0. An
    // unknown code leaves the offset alone.
    const Case cases[] = {
        {"line up from the top stays", 0, 0, 0, 0},
        {"line down one pixel", 0, 1, 0, -1},
        {"line up one pixel", -10, 0, 0, -9},
        {"page down", 0, 3, 0, -411},
        {"page up to the top", -411, 2, 0, 0},
        {"top", -200, 6, 0, 0},
        {"bottom", 0, 7, 0, -411},
        {"end of scroll", 0, 8, 0, -411},
        {"thumb", 0, 5, 300, -300},
        {"thumb position past the end", 0, 4, 5000, -411},
        {"unknown code", -50, 9, 0, -50},
        {"line down at the bottom", -411, 1, 0, -411},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(site_stack::ScrollOffset(c.offset, c.code, c.position, 800, 3), c.expected);
    }
    struct Wheel {
        int offset, delta, expected;
    };
    // A notch of 120 moves one row of 398, and less than a notch moves nothing, as 60 and -119
    // show. Two notches down would give -796 and stop at -411. 65416 is -120 held in an unsigned
    // 16-bit word (65416 - 65536), so it scrolls down: -1 - 398 = -399.
    const Wheel wheels[] = {{0, -120, -398}, {-398, 120, 0}, {0, 60, 0},         {-10, 60, -10},
                            {0, -240, -411}, {0, 120, 0},    {-398, -119, -398}, {-1, 65416, -399}};
    for (const Wheel& w : wheels)
        EXPECT_EQ(site_stack::WheelOffset(w.offset, w.delta, 800, 3), w.expected)
            << w.offset << " " << w.delta;
    // A stack shorter than the client never scrolls.
    EXPECT_EQ(site_stack::ScrollOffset(0, 3, 0, 800, 1), 0);
    // The new total height comes before the old one: -100 * 2388 / 1194 = -200. With an old height
    // of 0 there is no ratio to apply, so the offset is kept.
    EXPECT_EQ(site_stack::RescaledOffset(-100, 2388, 1194), -200);
    EXPECT_EQ(site_stack::RescaledOffset(-100, 2388, 0), -100);
}

TEST(SiteTimeSpanTest, KindsWithAndWithoutComparisonAtFixedTimes) {
    // Shanghai has no daylight saving in these years, so each day here is 86,400 seconds long and
    // the expected times hold on any machine.
    LocalZone zone("Asia/Shanghai");
    // 2026-12-27 is a Sunday; 2026-12-15 a Tuesday; 2026-12-01 a Tuesday; 2027-01-01 a Friday.
    const vorn::TimeFace sunday = Local(2026, 12, 27, 14, 0, 0);
    const vorn::TimeFace the15th = Local(2026, 12, 15, 14, 0, 0);
    const vorn::TimeFace the1st = Local(2026, 12, 1, 14, 0, 0);
    const vorn::TimeFace newYear = Local(2027, 1, 1, 9, 30, 0);
    const vorn::TimeFace at10 = Local(2026, 12, 30, 10, 0, 0);
    struct Case {
        const char* name;
        int kind;
        bool comparison;
        vorn::TimeFace now, begin, end;
    };
    // Without comparison a span ends now and begins at a midnight: for three days, today and the
    // two days before; for a week, seven days back; for a month, thirty days back, so 1 January
    // begins on 2 December. With comparison the week begins on its Sunday and the month on its
    // 1st, while today and three days run on to the end of the day.
    const Case cases[] = {
        {"today", 0, false, at10, Local(2026, 12, 30, 0, 0, 0), at10},
        {"today compared", 0, true, at10, Local(2026, 12, 30, 0, 0, 0),
         Local(2026, 12, 30, 23, 59, 59)},
        {"three days", 1, false, the15th, Local(2026, 12, 13, 0, 0, 0), the15th},
        {"three days compared", 1, true, the15th, Local(2026, 12, 13, 0, 0, 0),
         Local(2026, 12, 16, 0, 0, 0)},
        {"week", 2, false, the15th, Local(2026, 12, 8, 0, 0, 0), the15th},
        {"week compared on a Tuesday", 2, true, the15th, Local(2026, 12, 13, 0, 0, 0), the15th},
        {"week compared on a Sunday", 2, true, sunday, Local(2026, 12, 27, 0, 0, 0), sunday},
        {"month", 3, false, the15th, Local(2026, 11, 15, 0, 0, 0), the15th},
        {"month compared on the 15th", 3, true, the15th, Local(2026, 12, 1, 0, 0, 0), the15th},
        {"month compared on the 1st", 3, true, the1st, Local(2026, 12, 1, 0, 0, 0), the1st},
        {"month on 1 January", 3, false, newYear, Local(2026, 12, 2, 0, 0, 0), newYear},
        {"today on 1 January", 0, false, newYear, Local(2027, 1, 1, 0, 0, 0), newYear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        site_span::Span span;
        // The span is read right below, so a refused kind has to end the test here.
        ASSERT_TRUE(site_span::LaterSpan(c.kind, c.comparison, c.now, span));
        EXPECT_EQ(span.begin.GetTime(), c.begin.GetTime()) << span.begin.Format();
        EXPECT_EQ(span.end.GetTime(), c.end.GetTime()) << span.end.Format();
    }
    site_span::Span untouched;
    // Kind 4 has no span that follows from the present time, so it is refused with and without
    // comparison.
    EXPECT_FALSE(site_span::LaterSpan(4, false, at10, untouched));
    EXPECT_FALSE(site_span::LaterSpan(4, true, at10, untouched));
}

TEST(SiteTimeSpanTest, EarlierSpansLieUnderTheLaterAxisOnceShifted) {
    LocalZone zone("Asia/Shanghai");
    struct Case {
        const char* name;
        int kind;
        vorn::TimeFace now, begin, end;
    };
    // The week and month spans end at the same weekday or day of the month, and the same time of
    // day, as now. A day the earlier month lacks becomes its last one: 31 March gives 28 February
    // in 2027 and 29 February in 2028. January steps back into December of the year before.
    const Case cases[] = {
        {"yesterday at 10:00", 0, Local(2026, 12, 30, 10, 0, 0), Local(2026, 12, 29, 0, 0, 0),
         Local(2026, 12, 29, 23, 59, 59)},
        {"three days before", 1, Local(2026, 12, 15, 14, 0, 0), Local(2026, 12, 10, 0, 0, 0),
         Local(2026, 12, 13, 0, 0, 0)},
        {"last week", 2, Local(2026, 12, 15, 14, 0, 0), Local(2026, 12, 6, 0, 0, 0),
         Local(2026, 12, 8, 14, 0, 0)},
        {"last month on the 15th", 3, Local(2026, 12, 15, 14, 0, 0), Local(2026, 11, 1, 0, 0, 0),
         Local(2026, 11, 15, 14, 0, 0)},
        {"last month on 31 March", 3, Local(2027, 3, 31, 14, 0, 0), Local(2027, 2, 1, 0, 0, 0),
         Local(2027, 2, 28, 14, 0, 0)},
        {"last month on 31 March of a leap year", 3, Local(2028, 3, 31, 8, 0, 0),
         Local(2028, 2, 1, 0, 0, 0), Local(2028, 2, 29, 8, 0, 0)},
        {"last month on 1 January", 3, Local(2027, 1, 1, 9, 30, 0), Local(2026, 12, 1, 0, 0, 0),
         Local(2026, 12, 1, 9, 30, 0)},
        {"last month on the 1st", 3, Local(2026, 12, 1, 14, 0, 0), Local(2026, 11, 1, 0, 0, 0),
         Local(2026, 11, 1, 14, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        site_span::Span earlier, later;
        ASSERT_TRUE(site_span::EarlierSpan(c.kind, c.now, earlier));
        EXPECT_EQ(earlier.begin.GetTime(), c.begin.GetTime()) << earlier.begin.Format();
        EXPECT_EQ(earlier.end.GetTime(), c.end.GetTime()) << earlier.end.Format();
        // Shifted, the earlier span starts where the later one does and never ends after now.
        ASSERT_TRUE(site_span::LaterSpan(c.kind, true, c.now, later));
        // On 15 December the later span begins on 1 December and the earlier on 1 November, a
        // shift of 30 days, which carries 15 November 14:00 onto 15 December 14:00.
        const std::int64_t shift = site_span::ComparedShift(c.kind, later.begin, earlier.begin);
        EXPECT_EQ(earlier.begin.GetTime() + shift, later.begin.GetTime());
        // At most, not equal: from 31 March 2027 the shift is February's 28 days, so the earlier
        // end, 28 February 14:00, lands on 28 March, three days before the later end.
        EXPECT_LE(earlier.end.GetTime() + shift, later.end.GetTime());
    }
    site_span::Span none;
    EXPECT_FALSE(site_span::EarlierSpan(4, Local(2026, 12, 15, 14, 0, 0), none));
}

TEST(SiteTimeSpanTest, ComparedShiftsByKind) {
    LocalZone zone("Asia/Shanghai");
    const vorn::TimeFace a = Local(2026, 12, 1, 0, 0, 0);
    const vorn::TimeFace b = Local(2026, 11, 1, 0, 0, 0);
    // Kinds 0, 1 and 2 shift by a fixed 1, 3 or 7 days whatever the two times are; these lie 30
    // days apart. Kinds 3 and 4 take the real distance between them, and an unknown kind shifts by
    // nothing.
    EXPECT_EQ(site_span::ComparedShift(0, a, b), 86400);
    EXPECT_EQ(site_span::ComparedShift(1, a, b), 3 * 86400);
    EXPECT_EQ(site_span::ComparedShift(2, a, b), 7 * 86400);
    EXPECT_EQ(site_span::ComparedShift(3, a, b), 30 * 86400);
    EXPECT_EQ(site_span::ComparedShift(4, a, b), 30 * 86400);
    EXPECT_EQ(site_span::ComparedShift(4, b, a), -30 * 86400) << "backward when later is before";
    EXPECT_EQ(site_span::ComparedShift(7, a, b), 0);
}

TEST(SiteTimeSpanTest, TrendSpansBeginAtOneMinutePastOne) {
    LocalZone zone("Asia/Shanghai");
    const vorn::TimeFace now = Local(2026, 12, 30, 15, 30, 0);
    struct Case {
        int kind;
        vorn::TimeFace begin;
    };
    // Today counts as one of the 1, 3, 7 or 30 days, so the spans go back 0, 2, 6 and 29 days:
    // from 30 December, 29 days back is the 1st. The week thus starts a day later here than in
    // LaterSpan, which goes back seven.
    const Case cases[] = {{0, Local(2026, 12, 30, 1, 1, 0)},
                          {1, Local(2026, 12, 28, 1, 1, 0)},
                          {2, Local(2026, 12, 24, 1, 1, 0)},
                          {3, Local(2026, 12, 1, 1, 1, 0)}};
    for (const Case& c : cases) {
        site_span::Span span;
        ASSERT_TRUE(site_span::TrendSpan(c.kind, now, span));
        EXPECT_EQ(span.begin.GetTime(), c.begin.GetTime()) << c.kind << " " << span.begin.Format();
        EXPECT_EQ(span.end.GetTime(), now.GetTime());
    }
    site_span::Span custom;
    // As with the other spans, kind 4 is refused.
    EXPECT_FALSE(site_span::TrendSpan(4, now, custom));
}

// The type of the value is part of the test: an int, a 64-bit number, a float, a double or a text
// each reach the collector as they were given. Status 1 makes an ordinary row, status 5 a disabled
// one.
RecordRow Row(std::int64_t time, vorn::VariableData value, int status = 1) {
    RecordRow row;
    vorn::VariableData when;
    when.SetTimeFace(vorn::TimeFace(time));
    row["zq_monitortime"] = when;
    row["zq_stat"] = vorn::VariableData(status);
    row["value"] = std::move(value);
    return row;
}

TEST(SiteSeriesValuesTest, AveragesAreSummedThenDividedOnce) {
    struct Case {
        const char* name;
        RecordRows rows;
        double first, average, maximum;
        std::size_t points;
    };
    // The sum 1 + 2 + 4 = 7 is divided as a floating number, where integer division would give 2.
    // The 64-bit values are beyond the 32-bit range. In the disabled case the 9 of status 5 is
    // still the first value, but average and maximum come from 2 and 4 alone. The negative case
    // fails if the maximum starts from 0.
    const Case cases[] = {
        {"32-bit 1, 2, 4", {Row(1, 1), Row(2, 2), Row(3, 4)}, 1, 7.0 / 3, 4, 3},
        {"32-bit 5, 6", {Row(1, 5), Row(2, 6)}, 5, 5.5, 6, 2},
        {"64-bit",
         {Row(1, std::int64_t{5000000000}), Row(2, std::int64_t{3000000000})},
         5e9,
         4e9,
         5e9,
         2},
        {"doubles", {Row(1, 0.5), Row(2, 1.5)}, 0.5, 1.0, 1.5, 2},
        {"floats", {Row(1, 1.5f), Row(2, 2.5f)}, 1.5, 2.0, 2.5, 2},
        // Status 5 rows give no point but the first value; n counts only the others.
        {"disabled first row", {Row(1, 9, 5), Row(2, 2), Row(3, 4)}, 9, 3, 4, 2},
        {"negative values", {Row(1, -3), Row(2, -1)}, -3, -2, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The empty braces are the default scale, which leaves values as they are. The last
        // argument keeps values of other types as points.
        const site_values::Series s = site_values::CollectSeries(c.rows, "value", {}, true);
        ASSERT_TRUE(s.hasValue);
        EXPECT_DOUBLE_EQ(s.first, c.first);
        EXPECT_DOUBLE_EQ(s.average, c.average);
        EXPECT_DOUBLE_EQ(s.maximum, c.maximum);
        EXPECT_EQ(s.points.size(), c.points);
    }
}

TEST(SiteSeriesValuesTest, StatusFiveOtherTypesAndScaling) {
    // Every row disabled: no point and no summary.
    const site_values::Series disabled =
        site_values::CollectSeries({Row(1, 3, 5), Row(2, 4, 5)}, "value", {}, true);
    // A first value from a disabled row does not make a summary by itself; at least one row of
    // another status is needed.
    EXPECT_FALSE(disabled.hasValue);
    EXPECT_TRUE(disabled.points.empty());
    // A text value: a point of 0 for the chart report, none for the trend report; no summary.
    const RecordRows texts{Row(1, "abc"), Row(2, 8)};
    const site_values::Series kept = site_values::CollectSeries(texts, "value", {}, true);
    ASSERT_EQ(kept.points.size(), 2u);
    // The point is marked as not numeric, which tells its 0 from a measured 0.
    EXPECT_FALSE(kept.points[0].numeric);
    EXPECT_EQ(kept.points[0].value, 0.0);
    EXPECT_DOUBLE_EQ(kept.average, 4.0) << "8 over the two rows of another status than 5";
    EXPECT_EQ(site_values::CollectSeries(texts, "value", {}, false).points.size(), 1u);
    // Rows without the field or a time are skipped.
    RecordRow noTime;
    // The odd value 100 would show up as the first value if the row without a time were not
    // skipped.
    noTime["value"] = vorn::VariableData(100);
    RecordRow noField = Row(5, 1);
    noField.erase("value");
    const site_values::Series skipped =
        site_values::CollectSeries({noTime, noField, Row(6, 2)}, "value", {}, true);
    EXPECT_EQ(skipped.points.size(), 1u);
    // Only the last row counts, so its 2 is the first value even though it stands third.
    EXPECT_DOUBLE_EQ(skipped.first, 2.0);
    // Scaling: divided by the factor, or multiplied with the flag.
    const site_values::Series bytes = site_values::CollectSeries({Row(1, 2097152), Row(2, 5000000)},
                                                                 "value", {1048576.0, false}, true);
    // 2097152 / 1048576 = 2. The summary is scaled like the points, so the first value is 2 as
    // well.
    EXPECT_DOUBLE_EQ(bytes.points[0].value, 2.0);
    EXPECT_DOUBLE_EQ(bytes.first, 2.0);
    const site_values::Series bits =
        site_values::CollectSeries({Row(1, 0.25), Row(2, 0.5)}, "value", {1000.0, true}, true);
    // With the flag, 0.25 * 1000 = 250 and 0.5 * 1000 = 500, whose average is 375.
    EXPECT_DOUBLE_EQ(bits.points[0].value, 250.0);
    EXPECT_DOUBLE_EQ(bits.maximum, 500.0);
    EXPECT_DOUBLE_EQ(bits.average, 375.0);
}

TEST(SiteSeriesValuesTest, AllFieldsInOneWalkEqualEachFieldAlone) {
    // Rows of several fields, some missing, of other types, disabled or without a time, their
    // layouts changing from row to row and kept for runs of rows; fields asked for before, among
    // and after the rows' own names, one twice, one no row has, the status itself.
    RecordRows rows;
    // The divisors differ so that the gaps fall together in changing ways. Rows 4, 13, 22 and 31
    // are disabled, rows 6, 19 and 32 lose their time, and rows 8 and 25 their status.
    for (int i = 0; i < 40; ++i) {
        RecordRow row = Row(1000 + i * 60, vorn::VariableData(i % 7), i % 9 == 4 ? 5 : 1 + i % 3);
        if (i % 3 != 0) row["a"] = vorn::VariableData(0.5 * i);
        if (i % 4 != 1) row["b_rate"] = vorn::VariableData(std::int64_t{1000000} * i);
        // Comes after the line above, so the text replaces the number. Row 13, which had no b_rate
        // until now, gets one as text.
        if (i % 11 == 2) row["b_rate"] = vorn::VariableData("n/a");
        row["zz"] = vorn::VariableData(static_cast<float>(i) / 4);
        if (i % 13 == 6) row.erase("zq_monitortime");
        if (i % 17 == 8) row.erase("zq_stat");
        rows.push_back(std::move(row));
    }
    // A run of rows of one layout, then the same fields in another.
    for (int i = 0; i < 12; ++i) {
        RecordRow row = Row(4000 + i * 60, vorn::VariableData(i), i == 5 ? 5 : 2);
        // Rows 0 to 5 carry "a" and rows 6 to 11 "b", so a field position remembered from one row
        // is wrong once the run changes. Row 5, the last before the change, is disabled.
        row[i < 6 ? "a" : "b"] = vorn::VariableData(1.5 * i);
        rows.push_back(std::move(row));
    }
    // Fields and scales are matched by position, so the two "value" entries, scaled by 2 and not
    // at all, must give separate series.
    const std::vector<std::string> fields{"zz",    "value", "A", "b_rate", "a",
                                          "value", "zzz",   "b", "zq_stat"};
    const std::vector<site_values::Scale> scales{
        {1.0, false}, {2.0, false}, {}, {1000.0, false}, {4.0, true}, {}, {}, {1024.0, false}, {}};
    const std::vector<site_values::RowHead> heads = site_values::RowHeads(rows);
    // Both modes are run because the "n/a" texts make points in one and none in the other.
    for (bool keep : {true, false}) {
        const std::vector<site_values::Series> all =
            site_values::CollectSeries(heads, fields, scales, keep);
        // The build's road: the rows themselves, their heads found by the collector.
        site_values::SeriesCollector collector(fields, scales, keep, rows.size());
        for (const RecordRow& row : rows) collector.Take(row);
        const std::vector<site_values::Series> byRows = collector.Finish();
        ASSERT_EQ(all.size(), fields.size());
        ASSERT_EQ(byRows.size(), fields.size());
        for (std::size_t f = 0; f < fields.size(); ++f) {
            SCOPED_TRACE(fields[f] + (keep ? ", other types kept" : ""));
            // Collecting one field by itself is the measure both faster ways are held to.
            const site_values::Series alone =
                site_values::CollectSeries(rows, fields[f], scales[f], keep);
            EXPECT_EQ(byRows[f].hasValue, alone.hasValue);
            EXPECT_DOUBLE_EQ(byRows[f].average, alone.average);
            // The sizes are asserted before the loop, which indexes both lists with the same p.
            ASSERT_EQ(byRows[f].points.size(), alone.points.size());
            for (std::size_t p = 0; p < alone.points.size(); ++p)
                EXPECT_DOUBLE_EQ(byRows[f].points[p].value, alone.points[p].value);
            EXPECT_EQ(all[f].hasValue, alone.hasValue);
            EXPECT_DOUBLE_EQ(all[f].first, alone.first);
            EXPECT_DOUBLE_EQ(all[f].average, alone.average);
            EXPECT_DOUBLE_EQ(all[f].maximum, alone.maximum);
            ASSERT_EQ(all[f].points.size(), alone.points.size());
            for (std::size_t p = 0; p < alone.points.size(); ++p) {
                EXPECT_EQ(all[f].points[p].time, alone.points[p].time);
                EXPECT_DOUBLE_EQ(all[f].points[p].value, alone.points[p].value);
                EXPECT_EQ(all[f].points[p].numeric, alone.points[p].numeric);
            }
        }
        // Field names are matched by case: "a" is in many rows, but "A" must not find it.
        EXPECT_FALSE(all[2].hasValue) << "no row has \"A\"";
        // Two empty series would be equal as well, so this makes sure that b_rate had points to
        // compare.
        EXPECT_GT(all[3].points.size(), 20u);
    }
}

TEST(SitePictureFolderTest, NamesAreMadeSafe) {
    struct Case {
        const char* id;
        const char* name;
    };
    // Letters, digits, "-", "_" and single dots stay, and other characters become "_". A pair of
    // dots becomes "__", so "a...b" loses its first two dots and keeps the third. An id that is
    // empty or only "." becomes "_", so the name can't stand for the parent folder or the current
    // one.
    const Case cases[] = {{"1.SG.1.SD.2.SubMonitor.CPU_1", "1.SG.1.SD.2.SubMonitor.CPU_1"},
                          {"..", "__"},
                          {".", "_"},
                          {"", "_"},
                          {"../../etc", "______etc"},
                          {"a/b\\c d", "a_b_c_d"},
                          {"a...b", "a__.b"},
                          {"x-y_z", "x-y_z"}};
    for (const Case& c : cases) EXPECT_EQ(site_pictures::FolderName(c.id), c.name) << c.id;
}

TEST(SitePictureFolderTest, AStaleFolderLosesOnlyItsPictures) {
    tarvex_test::TempFolder temp;
    const char* old = std::getenv("TMPDIR");
    // The text is copied before setenv may invalidate the pointer; from then on old serves only to
    // tell whether the variable was set.
    const std::string saved = old ? old : "";
    ::setenv("TMPDIR", temp.Path().c_str(), 1);
    const std::string folder = site_pictures::PrepareFolder("1.SD.2.SubMonitor.CPU_1");
    ASSERT_FALSE(folder.empty());
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    // The mask drops the file type bits, leaving the permissions: the folder is open to its owner
    // alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Only names made of a number and ".png" count as pictures, so notes.txt and a.png are there
    // to be passed over.
    for (const char* name : {"1.png", "2.png", "10.png", "notes.txt", "a.png"})
        std::ofstream(folder + "/" + name) << "x";
    const auto pictures = site_pictures::ListPictures(folder);
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(pictures[0], folder + "/1.png");
    // Sorted as text, "10.png" would come before "2.png" and not stand last.
    EXPECT_EQ(pictures[2], folder + "/10.png") << "in the order of their numbers";
    // Prepared again: the former pictures go, the operator's other files stay.
    EXPECT_EQ(site_pictures::PrepareFolder("1.SD.2.SubMonitor.CPU_1"), folder);
    EXPECT_TRUE(site_pictures::ListPictures(folder).empty());
    EXPECT_EQ(::stat((folder + "/notes.txt").c_str(), &info), 0);
    // The empty list deletes no file; notes.txt and a.png still keep the folder from being
    // removed.
    EXPECT_FALSE(site_pictures::RemovePictures(folder, {})) << "not empty: the folder stays";
    ::unlink((folder + "/notes.txt").c_str());
    ::unlink((folder + "/a.png").c_str());
    // With both other files gone the folder is empty, so its removal succeeds and the call returns
    // true.
    EXPECT_TRUE(site_pictures::RemovePictures(folder, site_pictures::ListPictures(folder)));
    // A file in the folder's place: no folder, the export stops.
    std::ofstream(site_pictures::FolderOf("blocked")) << "x";
    EXPECT_EQ(site_pictures::PrepareFolder("blocked"), "");
    if (old)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

}  // namespace site_logic_test
