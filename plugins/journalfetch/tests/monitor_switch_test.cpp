// The agent switches: how each value flips, the write on the monitor's input page and its
// announcement on the configuration-track queue of the monitor's top group and "midlle-mq", and
// the failures' texts.
#include "journalfetch/monitor_switch.h"

#include <gtest/gtest.h>

#include "journalfetch_fixture.h"

namespace {

TEST(MonitorSwitchValueTest, ResetAndTaskStyleFlip) {
    const std::pair<const char*, const char*> resets[] = {
        {"0", "1"}, {"1", "0"}, {"2", "0"}, {"", "0"}, {"x", "0"}};
    for (const auto& [from, to] : resets) EXPECT_EQ(FlippedReset(from), to) << from;
    const std::pair<const char*, const char*> styles[] = {
        {"2", "1"}, {"3", "0"}, {"-4", "1"}, {"abc", "1"}, {"", "1"}, {"1", "0"}, {"7x", "0"}};
    for (const auto& [from, to] : styles) EXPECT_EQ(FlippedTaskStyle(from), to) << from;
}

using MonitorSwitchTest = journalfetch_test::JournalFetchFixture;

TEST_F(MonitorSwitchTest, AWrittenSwitchIsAnnouncedOnBothQueues) {
    const struct {
        const char* monitor;
        const char* property;
        const char* written;
        const char* queue;
    } cases[] = {
        {"1.SD.21.SubMonitor.agentlog_1", "_reset", "1", "VEVID-ConfigTrack_1"},
        {"1.SD.21.SubMonitor.agentlog_1", "_taskstyle", "1", "VEVID-ConfigTrack_1"},
        {"1.SD.21.SubMonitor.agentlog_2", "_reset", "0", "VEVID-ConfigTrack_1"},
        {"1.SD.21.SubMonitor.agentlog_2", "_taskstyle", "1", "VEVID-ConfigTrack_1"},
        {"7.SD.3.SubMonitor.y_2", "_reset", "0", "VEVID-ConfigTrack_7"},
        {"7.SD.3.SubMonitor.y_2", "_taskstyle", "0", "VEVID-ConfigTrack_7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.monitor) + " " + c.property);
        int status = 0;
        ASSERT_EQ(FlipMonitorSwitch(server, c.monitor, c.property, status),
                  SwitchOutcome::kWritten);
        EXPECT_EQ(Property(std::string(c.monitor) + ".Input.page1", c.property), c.written);
        const std::vector<std::string> once{std::string("MONITOR:UPDATE:") + c.monitor};
        EXPECT_EQ(Drain(c.queue), once);
        EXPECT_EQ(Drain("midlle-mq"), once);
    }
    EXPECT_TRUE(Drain("VEVID-ConfigTrack_1").empty());
    EXPECT_TRUE(Drain("VEVID-ConfigTrack_7").empty());
}

TEST_F(MonitorSwitchTest, FailuresNameTheStepAndTheTreesCode) {
    int status = 0;
    EXPECT_EQ(FlipMonitorSwitch(server, "1.SD.21.SubMonitor.none_1", "_reset", status),
              SwitchOutcome::kNoPage);
    EXPECT_EQ(SwitchFailureText(SwitchOutcome::kNoPage, status),
              "Open key error ID: " + std::to_string(status));
    EXPECT_EQ(FlipMonitorSwitch(server, "1.SD.21.SubMonitor.bare_1", "_reset", status),
              SwitchOutcome::kNoProperty);
    EXPECT_EQ(SwitchFailureText(SwitchOutcome::kNoProperty, 14), "GetKeyProperty failed ID: 14");
    EXPECT_EQ(SwitchFailureText(SwitchOutcome::kNotWritten, 107), "EditProperty failed ID: 107");
    EXPECT_TRUE(Drain("midlle-mq").empty()) << "nothing announced";
    EXPECT_TRUE(Drain("VEVID-ConfigTrack_1").empty());
}

}  // namespace
