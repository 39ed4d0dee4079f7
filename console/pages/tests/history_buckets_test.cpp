// Buckets of the statistical page: boundaries per mode (calendar days, weeks and months in a
// zone with daylight saving), and the one-pass averaging of slots into them.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <vector>

#include "console/common/one_param.h"
#include "console/pages/report/history_buckets.h"
#include "console/pages/report/history_slots.h"
#include "history_test_data.h"
#include "testing/tz_guard.h"

namespace history_buckets_test {

using history_test_data::Local;

// Aligns the range first and then cuts it up. The result includes the closing end, so n boundaries
// enclose n - 1 buckets: 10:07 to 10:21 in five-minute steps becomes 10:05 to 10:25, five
// boundaries around four buckets.
std::vector<std::int64_t> Buckets(AverageMode mode, std::int64_t start, std::int64_t end) {
    return BuildBuckets(mode, AlignRange(mode, {start, end}));
}

// A parameter whose slots are given oldest first, as a test reads best; kept newest first as the
// pages hold them.
std::unique_ptr<COneParam> SlotsOldestFirst(
    const std::vector<std::pair<std::int64_t, double>>& points) {
    auto param = std::make_unique<COneParam>("avgreport");
    // Walking backwards turns the oldest-first list into newest-first slots; times and values grow
    // together, so one index serves both.
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        param->m_times.push_back(it->first);
        param->m_values.push_back(it->second);
    }
    // The count is kept apart from the vectors and has to match their length.
    param->m_nCount = static_cast<int>(points.size());
    return param;
}

class HistoryBucketsTest : public ::testing::Test {
protected:
    // Local times depend on the process's time zone. The guard is a member so that the zone holds
    // before a test body computes its tables; Berlin changes its clocks on 29 March and 25 October
    // 2026, which the day and week cases span.
    tarvex_test::TzGuard zone_{"Europe/Berlin"};
};

TEST_F(HistoryBucketsTest, BoundariesRunFromTheAlignedStartToTheAlignedEnd) {
    struct Case {
        const char* name;
        AverageMode mode;
        std::int64_t start;
        std::int64_t end;
        std::vector<std::int64_t> boundaries;
    };
    // The start is rounded down and the end up, while an end already on a boundary stays: 10:20 to
    // 12:00 gives 10, 11 and 12. Weeks begin on Monday, so Tuesday 20 October goes back to the
    // 19th and Tuesday the 27th runs on to 2 November.
    const Case cases[] = {
        {"hour",
         AverageMode::Hour,
         Local(2026, 6, 1, 10, 20),
         Local(2026, 6, 1, 12),
         {Local(2026, 6, 1, 10), Local(2026, 6, 1, 11), Local(2026, 6, 1, 12)}},
        {"five minutes",
         AverageMode::FiveMinutes,
         Local(2026, 6, 1, 10, 7),
         Local(2026, 6, 1, 10, 21),
         {Local(2026, 6, 1, 10, 5), Local(2026, 6, 1, 10, 10), Local(2026, 6, 1, 10, 15),
          Local(2026, 6, 1, 10, 20), Local(2026, 6, 1, 10, 25)}},
        {"months December to February",
         AverageMode::Month,
         Local(2026, 12, 15),
         Local(2027, 2, 10),
         {Local(2026, 12, 1), Local(2027, 1, 1), Local(2027, 2, 1), Local(2027, 3, 1)}},
        {"leap February",
         AverageMode::Month,
         Local(2028, 2, 3),
         Local(2028, 2, 29, 18),
         {Local(2028, 2, 1), Local(2028, 3, 1)}},
        {"days across spring forward",
         AverageMode::Day,
         Local(2026, 3, 28, 9),
         Local(2026, 3, 30, 9),
         {Local(2026, 3, 28), Local(2026, 3, 29), Local(2026, 3, 30), Local(2026, 3, 31)}},
        {"days across fall back",
         AverageMode::Day,
         Local(2026, 10, 25, 1),
         Local(2026, 10, 26, 1),
         {Local(2026, 10, 25), Local(2026, 10, 26), Local(2026, 10, 27)}},
        {"weeks across fall back",
         AverageMode::Week,
         Local(2026, 10, 20),
         Local(2026, 10, 27),
         {Local(2026, 10, 19), Local(2026, 10, 26), Local(2026, 11, 2)}},
        // An hour range whose start is its end aligns to one boundary: no bucket.
        {"one boundary",
         AverageMode::Hour,
         Local(2026, 6, 1, 10),
         Local(2026, 6, 1, 10),
         {Local(2026, 6, 1, 10)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Buckets(c.mode, c.start, c.end), c.boundaries);
    }
    const auto febLeap = Buckets(AverageMode::Month, Local(2028, 2, 3), Local(2028, 2, 29, 18));
    EXPECT_EQ(febLeap[1] - febLeap[0], 29 * 86400);
    // 29 March has only 23 hours. A fixed step of 86400 seconds from its midnight would land at
    // 01:00 on the 30th and shift the days after it, so the boundaries must follow the calendar.
    const auto spring = Buckets(AverageMode::Day, Local(2026, 3, 28, 9), Local(2026, 3, 30, 9));
    EXPECT_EQ(spring[2] - spring[1], 23 * 3600);
}

TEST_F(HistoryBucketsTest, AReversedOrOverlongRangeHasNoBoundaries) {
    // These ranges go straight to BuildBuckets, without AlignRange, so the function itself has to
    // cope with an end before the start.
    EXPECT_TRUE(
        BuildBuckets(AverageMode::Hour, {{Local(2026, 6, 2), Local(2026, 6, 1)}, 3600}).empty());
    // The limit is on the number of buckets, not on the years: 26 years are 9497 days of 288
    // steps, about 2.7 million, and give an empty list instead of a shortened one.
    EXPECT_TRUE(
        BuildBuckets(AverageMode::FiveMinutes, {{Local(2000, 1, 1), Local(2026, 1, 1)}, 300})
            .empty());
    // 51 years of days make 18628 buckets, which is still within the limit though the span is
    // longer.
    EXPECT_TRUE(
        BuildBuckets(AverageMode::Day, {{Local(1975, 1, 1), Local(2026, 1, 1)}, 86400}).size() >
        18000);
}

TEST_F(HistoryBucketsTest, LabelsFormatEachBoundaryWithThePattern) {
    const std::vector<std::int64_t> boundaries{Local(2026, 12, 1), Local(2027, 1, 1, 13, 5)};
    // Case matters in this pattern and differs from strftime: %M is the month and %m the minute,
    // so 13:05 on 1 January 2027 ends in 05 and has 01 in the middle.
    EXPECT_EQ(BucketLabels(boundaries, "%Y-%M-%D %H:%m"),
              (std::vector<std::string>{"2026-12-01 00:00", "2027-01-01 13:05"}));
}

TEST_F(HistoryBucketsTest, SlotsFallIntoTheBucketEndingAtOrAfterTheirTime) {
    // Four boundaries enclose three buckets, yet the results have one entry per boundary; the last
    // entry stays 0 in each case below.
    const std::vector<std::int64_t> hours{Local(2026, 6, 1, 10), Local(2026, 6, 1, 11),
                                          Local(2026, 6, 1, 12), Local(2026, 6, 1, 13)};
    struct Case {
        const char* name;
        std::vector<std::pair<std::int64_t, double>> points;  // oldest first
        std::vector<double> average, maximum, minimum;
    };
    const double nv = kHistoryNoValue;
    // A bucket leaves out its start and includes its end, so 10:30 and 11:00 share the first one:
    // (10 + 20) / 2 = 15. Gaps count neither in the sum nor in the divisor. The negative and the
    // above-a-hundred cases catch extremes that start from a fixed number: a maximum begun at 0
    // would hide -3, and a minimum begun at 100 would hide 150.
    const Case cases[] = {
        {"a slot at a boundary ends the bucket before it",
         {{Local(2026, 6, 1, 10, 30), 10},
          {Local(2026, 6, 1, 11), 20},
          {Local(2026, 6, 1, 11, 30), 5}},
         {15, 5, 0, 0},
         {20, 5, 0, 0},
         {10, 5, 0, 0}},
        {"before the start into the first, after the end into the last",
         {{Local(2026, 6, 1, 9), 4}, {Local(2026, 6, 1, 12, 30), 7}, {Local(2026, 6, 1, 14), 9}},
         {4, 0, 8, 0},
         {4, 0, 9, 0},
         {4, 0, 7, 0}},
        {"no-value slots are gaps",
         {{Local(2026, 6, 1, 10, 10), 10},
          {Local(2026, 6, 1, 10, 20), nv},
          {Local(2026, 6, 1, 10, 30), 20}},
         {15, 0, 0, 0},
         {20, 0, 0, 0},
         {10, 0, 0, 0}},
        {"negative values only",
         {{Local(2026, 6, 1, 11, 10), -5}, {Local(2026, 6, 1, 11, 20), -3}},
         {0, -4, 0, 0},
         {0, -3, 0, 0},
         {0, -5, 0, 0}},
        {"values above a hundred",
         {{Local(2026, 6, 1, 12, 10), 150}, {Local(2026, 6, 1, 12, 20), 200}},
         {0, 0, 175, 0},
         {0, 0, 200, 0},
         {0, 0, 150, 0}},
        {"a bucket of no values only is all zero",
         {{Local(2026, 6, 1, 10, 10), nv}, {Local(2026, 6, 1, 11, 10), nv}},
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         {0, 0, 0, 0}},
        {"a slot without a time is left out",
         {{0, 99}, {Local(2026, 6, 1, 10, 5), 1}},
         {1, 0, 0, 0},
         {1, 0, 0, 0},
         {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto param = SlotsOldestFirst(c.points);
        AverageParameter(hours, param.get());
        // Exact comparison of doubles holds here because the sums and averages are small whole
        // numbers.
        EXPECT_EQ(param->m_avgBuckets, c.average);
        EXPECT_EQ(param->m_maxBuckets, c.maximum);
        EXPECT_EQ(param->m_minBuckets, c.minimum);
    }
}

TEST_F(HistoryBucketsTest, FewerThanTwoBoundariesGiveNoBucketWhateverTheSlots) {
    const auto param = SlotsOldestFirst({{Local(2026, 6, 1, 10), 3}, {Local(2026, 6, 1, 11), 4}});
    // A single boundary still yields one entry, a 0, although the slots have values.
    AverageParameter({Local(2026, 6, 1, 10)}, param.get());
    EXPECT_EQ(param->m_avgBuckets, std::vector<double>{0});
    EXPECT_EQ(param->m_maxBuckets, std::vector<double>{0});
    // The same parameter is used again: the results are replaced, so the earlier entry must vanish
    // and not remain in front.
    AverageParameter({}, param.get());
    EXPECT_TRUE(param->m_avgBuckets.empty());
    EXPECT_TRUE(param->m_minBuckets.empty());
}

}  // namespace history_buckets_test
