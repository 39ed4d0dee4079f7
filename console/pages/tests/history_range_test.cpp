// Range choices and bucket alignment of the history pages under a zone with daylight saving:
// days, weeks and months are calendar ones, so the two days a year that are not 24 hours long
// still start at midnight.
#include <gtest/gtest.h>

#include <ctime>

#include "console/pages/report/history_range.h"
#include "history_test_data.h"
#include "testing/tz_guard.h"

namespace history_range_test {

using history_test_data::Local;

class HistoryRangeTest : public ::testing::Test {
protected:
    // The zone has to be set before any Local call. The case tables are built inside the test
    // bodies for that reason; at namespace scope they would be computed in the zone of the
    // machine.
    tarvex_test::TzGuard zone_{"Europe/Berlin"};
};

// Today runs from local midnight to the given moment, not to the end of the day. Yesterday ends
// exactly where today starts, so the two ranges share that boundary.
TEST_F(HistoryRangeTest, TodayAndYesterdayStartAtLocalMidnightAlsoOnDaylightSavingDays) {
    struct Case {
        const char* name;
        std::int64_t now;
        HistoryRange today;
        HistoryRange yesterday;
    };
    const Case cases[] = {
        {"ordinary day",
         Local(2026, 12, 20, 9, 30, 15),
         {Local(2026, 12, 20), Local(2026, 12, 20, 9, 30, 15)},
         {Local(2026, 12, 19), Local(2026, 12, 20)}},
        // Clocks go forward that night: today is 23 hours long.
        {"spring forward",
         Local(2026, 3, 29, 12, 0, 0),
         {Local(2026, 3, 29), Local(2026, 3, 29, 12)},
         {Local(2026, 3, 28), Local(2026, 3, 29)}},
        {"day after spring forward",
         Local(2026, 3, 30, 8, 0, 0),
         {Local(2026, 3, 30), Local(2026, 3, 30, 8)},
         {Local(2026, 3, 29), Local(2026, 3, 30)}},
        {"day after fall back",
         Local(2026, 10, 26, 1, 0, 0),
         {Local(2026, 10, 26), Local(2026, 10, 26, 1)},
         {Local(2026, 10, 25), Local(2026, 10, 26)}},
        {"new year",
         Local(2027, 1, 1, 0, 0, 5),
         {Local(2027, 1, 1), Local(2027, 1, 1, 0, 0, 5)},
         {Local(2026, 12, 31), Local(2027, 1, 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RangeToday(c.now), c.today);
        EXPECT_EQ(RangeYesterday(c.now), c.yesterday);
    }
    // Going back 86400 seconds from midnight of 30 March would give 23:00 on 28 March, an hour too
    // early; the start has to come from the calendar.
    EXPECT_EQ(
        RangeYesterday(Local(2026, 3, 30, 8)).end - RangeYesterday(Local(2026, 3, 30, 8)).start,
        23 * 3600);
    // Here the same subtraction from midnight of 26 October would give 01:00 on the 25th and lose
    // the first hour of the day.
    EXPECT_EQ(
        RangeYesterday(Local(2026, 10, 26, 1)).end - RangeYesterday(Local(2026, 10, 26, 1)).start,
        25 * 3600);
}

// These ranges are elapsed time, unlike the calendar days above. Three days (259200 s) back from
// 10:00 on 31 March is 09:00 on 28 March by the local clock, because the clocks went forward in
// between.
TEST_F(HistoryRangeTest, LastDaysCountSecondsBackFromNow) {
    const std::int64_t now = Local(2026, 3, 31, 10);
    EXPECT_EQ(RangeLastSeconds(now, 259200), (HistoryRange{now - 259200, now}));
    EXPECT_EQ(RangeLastSeconds(now, 604800), (HistoryRange{now - 604800, now}));
}

// Seconds are dropped: 14:45:31 becomes 14:45:00. The hour is a clock reading, not time elapsed
// since midnight; adding 14 h 45 min to midnight of 29 March would give 15:45, as that day skips
// an hour.
TEST_F(HistoryRangeTest, QueryTimeTakesTheDateOfOnePartAndTheHourAndMinuteOfTheOther) {
    EXPECT_EQ(QueryTime(Local(2026, 3, 29, 23, 59, 59), Local(2020, 1, 1, 14, 45, 31)),
              Local(2026, 3, 29, 14, 45));
    EXPECT_EQ(QueryTime(Local(2026, 12, 20, 6), Local(2026, 12, 19, 0, 0, 59)),
              Local(2026, 12, 20));
}

// The start moves down to a bucket boundary and the end moves up, except that an end already on a
// boundary stays. With five minutes, 10:07 to 10:21 becomes 10:05 to 10:25.
TEST_F(HistoryRangeTest, AlignRangeMovesToWholeBucketsOfTheMode) {
    struct Case {
        const char* name;
        AverageMode mode;
        HistoryRange range;
        HistoryRange aligned;
        std::int64_t interval;
    };
    // Weeks begin on Monday, so Sunday 20 December goes back to the 14th, and an end at 09:00 on
    // Monday the 28th takes in that whole week, up to 4 January. The interval is nominal: the
    // aligned days 28 and 29 March span 47 hours yet report 86400, and months report 31 days even
    // when February is among them. Dividing a range by it does not give a reliable bucket count.
    const Case cases[] = {
        {"hour, end on the hour stays",
         AverageMode::Hour,
         {Local(2026, 6, 1, 10, 20), Local(2026, 6, 1, 12, 0)},
         {Local(2026, 6, 1, 10), Local(2026, 6, 1, 12)},
         3600},
        {"hour, end into the next hour",
         AverageMode::Hour,
         {Local(2026, 6, 1, 10, 0, 40), Local(2026, 6, 1, 11, 1, 30)},
         {Local(2026, 6, 1, 10), Local(2026, 6, 1, 12)},
         3600},
        {"five minutes",
         AverageMode::FiveMinutes,
         {Local(2026, 6, 1, 10, 7), Local(2026, 6, 1, 10, 21)},
         {Local(2026, 6, 1, 10, 5), Local(2026, 6, 1, 10, 25)},
         300},
        {"ten minutes, end on a step",
         AverageMode::TenMinutes,
         {Local(2026, 6, 1, 10, 19), Local(2026, 6, 1, 10, 40)},
         {Local(2026, 6, 1, 10, 10), Local(2026, 6, 1, 10, 40)},
         600},
        {"thirty minutes over the hour",
         AverageMode::ThirtyMinutes,
         {Local(2026, 6, 1, 23, 45), Local(2026, 6, 2, 0, 31)},
         {Local(2026, 6, 1, 23, 30), Local(2026, 6, 2, 1)},
         1800},
        {"day across spring forward",
         AverageMode::Day,
         {Local(2026, 3, 28, 15), Local(2026, 3, 29, 10)},
         {Local(2026, 3, 28), Local(2026, 3, 30)},
         86400},
        {"week from a Sunday to a Monday",
         AverageMode::Week,
         {Local(2026, 12, 20, 8), Local(2026, 12, 28, 9)},
         {Local(2026, 12, 14), Local(2027, 1, 4)},
         7 * 86400},
        {"week from a Wednesday to a Sunday",
         AverageMode::Week,
         {Local(2026, 10, 21, 8), Local(2026, 10, 25, 9)},
         {Local(2026, 10, 19), Local(2026, 10, 26)},
         7 * 86400},
        {"month December to February",
         AverageMode::Month,
         {Local(2026, 12, 15), Local(2027, 2, 10)},
         {Local(2026, 12, 1), Local(2027, 3, 1)},
         31 * 86400},
        {"month into a leap February",
         AverageMode::Month,
         {Local(2028, 1, 31, 12), Local(2028, 2, 29, 23, 59)},
         {Local(2028, 1, 1), Local(2028, 3, 1)},
         31 * 86400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AlignedRange aligned = AlignRange(c.mode, c.range);
        EXPECT_EQ(aligned.range, c.aligned);
        EXPECT_EQ(aligned.interval, c.interval);
    }
}

// 0 and 6 are the two ends of the valid choices; 7 and -1 are the nearest values outside them.
TEST_F(HistoryRangeTest, DialogChoicesOutsideTheListAreTheHour) {
    EXPECT_EQ(AverageModeFromChoice(0), AverageMode::FiveMinutes);
    EXPECT_EQ(AverageModeFromChoice(6), AverageMode::Month);
    EXPECT_EQ(AverageModeFromChoice(7), AverageMode::Hour);
    EXPECT_EQ(AverageModeFromChoice(-1), AverageMode::Hour);
}

}  // namespace history_range_test
