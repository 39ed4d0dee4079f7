// The traffic chart's plan from averages made in the test. Local times of TZ=Asia/Shanghai.
#include "console/reportpages/traffic/traffic_chart_plan.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/ole_date.h"

namespace traffic_chart_plan_test {

class TrafficChartPlanTest : public ::testing::Test {
protected:
    // tzset makes the C library take up the changed TZ, and the local times below are converted
    // under that zone.
    void SetUp() override {
        ::setenv("TZ", "Asia/Shanghai", 1);
        ::tzset();
    }
    // Without this the zone would stay set for whichever tests run next in the same process.
    void TearDown() override {
        ::unsetenv("TZ");
        ::tzset();
    }
};

// A failed conversion is recorded as a test failure and still gives 0, so the calling test carries
// on to its comparisons.
double Ole(vorn::TimeFace time) {
    DATE date = 0;
    EXPECT_TRUE(tarvex::OleDateFromTime(time.GetTime(), &date));
    return date;
}

TEST_F(TrafficChartPlanTest, TwoSeriesPerInterfaceFromTheLastSlotDown) {
    const vorn::TimeFace begin(2026, 12, 3, 10, 0, 20), end(2026, 12, 3, 11, 30, 20);
    TrafficTimeAxis axis;
    // Slots start 1800 seconds apart at 10:00:20, 10:30:20 and 11:00:20. The end, 11:30:20, is the
    // right edge of the chart and no slot.
    for (int i = 0; i < 3; ++i) axis.slotTimes.push_back(begin.GetTime() + i * 1800);
    axis.labels.assign(3, "");
    CTrafficMonitor a, fresh;
    a.m_nColor = 0x416EA0;
    a.m_receiveAverages = {5, 7, 0};
    a.m_sendAverages = {-1, -2, 0};
    fresh.m_nColor = 0xA54340;  // listed since the build: no averages
    // The null monitor adds neither a colour nor a series, so three pointers give four series: two
    // for `a`, two for `fresh`.
    const TrafficChartPlan plan = MakeTrafficChartPlan({&a, nullptr, &fresh}, axis, begin, end,
                                                       vorn::TimeSegment(0, 0, 30, 0));
    EXPECT_DOUBLE_EQ(plan.xMin, Ole(begin));
    EXPECT_DOUBLE_EQ(plan.xMax, Ole(end));
    // The step is in days: 30 of 1440 minutes is 1/48.
    EXPECT_DOUBLE_EQ(plan.incrementDays, 1.0 / 48);
    EXPECT_EQ(plan.colours, (std::vector<COLORREF>{0x416EA0, 0x416EA0, 0xA54340, 0xA54340}));
    ASSERT_EQ(plan.series.size(), 4u);
    const double x0 = Ole(begin), x1 = Ole(vorn::TimeFace(2026, 12, 3, 10, 30, 20)),
                 x2 = Ole(vorn::TimeFace(2026, 12, 3, 11, 0, 20));
    // Points run from the last slot back to the first, so the averages {5, 7, 0} come out as 0 at
    // x2, 7 at x1 and 5 at x0.
    EXPECT_EQ(plan.series[0], (std::vector<TrafficChartPoint>{
                                  {x2, 0, 0x416EA0}, {x1, 7, 0x416EA0}, {x0, 5, 0x416EA0}}));
    EXPECT_EQ(plan.series[1], (std::vector<TrafficChartPoint>{
                                  {x2, 0, 0x416EA0}, {x1, -2, 0x416EA0}, {x0, -1, 0x416EA0}}));
    // A monitor without averages still gets a point at every slot, with the value 0 and its own
    // colour.
    for (int s : {2, 3})
        EXPECT_EQ(plan.series[s], (std::vector<TrafficChartPoint>{
                                      {x2, 0, 0xA54340}, {x1, 0, 0xA54340}, {x0, 0, 0xA54340}}));
}

TEST_F(TrafficChartPlanTest, StepsInDays) {
    struct StepCase {
        vorn::TimeSegment step;
        double days;
    };
    // The arguments are days, hours, minutes and seconds; the last case sets all four so that a
    // swapped unit shows.
    const StepCase cases[] = {
        {vorn::TimeSegment(0, 0, 5, 0), 5.0 / 1440},
        {vorn::TimeSegment(0, 1, 0, 0), 1.0 / 24},
        {vorn::TimeSegment(7, 0, 0, 0), 7.0},
        {vorn::TimeSegment(31, 0, 0, 0), 31.0},
        {vorn::TimeSegment(1, 2, 3, 4), 1 + 2.0 / 24 + 3.0 / 1440 + 4.0 / 86400}};
    for (const StepCase& c : cases) EXPECT_DOUBLE_EQ(TrafficStepDays(c.step), c.days);
}

}  // namespace traffic_chart_plan_test
