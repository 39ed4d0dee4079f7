// The monitor tip's text from its parts: which lines each state code brings, in which order, and
// the patterns used as they stand.
#include "console/navigation/monitor_tip.h"

#include <gtest/gtest.h>

#include <string>

namespace {

MonitorTip Parts(int state) {
    MonitorTip tip;
    tip.name = "cpu";
    tip.values = "Load(%)=93\r\n";
    tip.stateCode = state;
    tip.firstThreshold = "Load>90";
    tip.secondThreshold = "Load>80";
    tip.stateSpan = "12 minutes";
    tip.latestRecord = "2026-12-19 16:05:00";
    tip.firstLabel = "Error: ";
    tip.secondLabel = "\r\nWarning: ";
    tip.stateSpanPattern = "For %s\r\n";
    tip.latestRecordPattern = "Latest: %s";
    return tip;
}

TEST(MonitorTipTest, TheStateCodeChoosesTheLines) {
    const std::string head = "cpu\r\n\r\nLoad(%)=93\r\n";
    const std::string thresholds = "Error: Load>90\r\nWarning: Load>80\r\n";
    const std::string times = "For 12 minutes\r\nLatest: 2026-12-19 16:05:00";
    const struct {
        int state;
        std::string text;
    } cases[] = {
        {0, head},                       // not checked yet: name and values only
        {1, head + times},               // fine: no thresholds
        {2, head + thresholds + times},  // warning
        {3, head + thresholds + times},  // error
        {4, head + thresholds + times},  // no data
        {5, head},                       // disabled
        {-1, head + thresholds + times},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(Parts(c.state).Text(), c.text);
        EXPECT_EQ(MonitorTip::ShowsThresholds(c.state),
                  c.text.find("Error: ") != std::string::npos);
        EXPECT_EQ(MonitorTip::ShowsStateTimes(c.state), c.text.find("For ") != std::string::npos);
    }
}

TEST(MonitorTipTest, PatternsAreUsedAsTheyStand) {
    const struct {
        std::string spanPattern, recordPattern, tail;
    } cases[] = {
        // No place for the value: it follows the text.
        {"For ", "Latest ", "For 12 minutesLatest 2026-12-19 16:05:00"},
        // Other percent signs are text, never a format.
        {"%d%% %s;", "%n %s", "%d%% 12 minutes;%n 2026-12-19 16:05:00"},
        // Only the first place is filled.
        {"%s %s|", "", "12 minutes %s|2026-12-19 16:05:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spanPattern);
        MonitorTip tip = Parts(1);
        tip.stateSpanPattern = c.spanPattern;
        tip.latestRecordPattern = c.recordPattern;
        EXPECT_EQ(tip.Text(), "cpu\r\n\r\nLoad(%)=93\r\n" + c.tail);
    }
}

TEST(MonitorTipTest, EmptyPartsLeaveTheirPlacesEmpty) {
    MonitorTip tip;
    tip.stateCode = 3;
    EXPECT_EQ(tip.Text(), "\r\n\r\n\r\n");
}

}  // namespace
