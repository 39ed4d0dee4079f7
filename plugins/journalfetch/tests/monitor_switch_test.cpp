// The agent switches: how each value flips, the write on the monitor's input page and its
// announcement on the configuration-track queue and "midlle-mq", and the failures' texts.
#include "journalfetch/monitor_switch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "console/data/middle_queue.h"
#include "plugin_servers_fixture.h"

namespace {

TEST(MonitorSwitchValueTest, ResetAndTaskStyleFlip) {
    const std::pair<const char*, const char*> resets[] = {
        {"0", "1"}, {"1", "0"}, {"2", "0"}, {"", "0"}, {"x", "0"}};
    for (const auto& [from, to] : resets) EXPECT_EQ(FlippedReset(from), to) << from;
    const std::pair<const char*, const char*> styles[] = {
        {"2", "1"}, {"3", "0"}, {"-4", "1"}, {"abc", "1"}, {"", "1"}, {"1", "0"}, {"7x", "0"}};
    for (const auto& [from, to] : styles) EXPECT_EQ(FlippedTaskStyle(from), to) << from;
}

class MonitorSwitchTest : public plugins_test::PluginServersFixture {
protected:
    void SetUp() override {
        PluginServersFixture::SetUp();
        const std::filesystem::path extra = dir_ / "extra";
        std::filesystem::create_directories(extra);
        std::ofstream(extra / "90_agent.txt")
            << "entity ZQSE 1.SD.1.SubMonitor.agentlog_1\nprop zqpluginname text AgentLog\n"
            << "entity ZQSE 1.SD.1.SubMonitor.agentlog_1.Input.page1\n"
            << "prop _reset text 0\nprop _taskstyle text abc\n"
            << "entity ZQSE 1.SD.1.SubMonitor.bare_1\n"
            << "entity ZQSE 1.SD.1.SubMonitor.bare_1.Input.page1\n";
        std::string error;
        ASSERT_TRUE(data_->LoadFixtures(extra.string(), &error)) << error;
        for (const char* queue : {"VEVID-ConfigTrack_1", "midlle-mq"}) {
            void* handle = reinterpret_cast<void*>(-1);
            ASSERT_EQ(OpenMQ(server, queue, "", handle, 2, 4), 1) << queue;
            CloseZQHandle(handle);
        }
    }
    void TearDown() override {
        CloseMiddleQueueHandles();
        PluginServersFixture::TearDown();
    }
    std::string Page(const char* name) {
        void* key = reinterpret_cast<void*>(-1);
        std::string text = "<none>";
        if (OpenKey(server, "ZQSE", "1.SD.1.SubMonitor.agentlog_1.Input.page1", key, 40) == 1) {
            vorn::VariableData value;
            if (GetKeyProperty(key, name, value) == 1) text = value.GetString();
        }
        CloseCTHandle(key);
        return text;
    }
    // The next message of a queue as "label:text", empty when there is none.
    std::string Next(const char* queue) {
        void* handle = reinterpret_cast<void*>(-1);
        std::string out;
        if (OpenMQ(server, queue, "", handle, 1, 4) == 1) {
            std::string message, label;
            std::int64_t time = 0;
            if (PopMQMessage(handle, message, label, time, 0) == 1) out = label + ":" + message;
        }
        CloseZQHandle(handle);
        return out;
    }
};

TEST_F(MonitorSwitchTest, AWrittenSwitchIsAnnouncedOnBothQueues) {
    const std::string monitor = "1.SD.1.SubMonitor.agentlog_1";
    int status = 0;
    ASSERT_EQ(FlipMonitorSwitch(server, monitor, "_reset", status), SwitchOutcome::kWritten);
    EXPECT_EQ(Page("_reset"), "1");
    ASSERT_EQ(FlipMonitorSwitch(server, monitor, "_taskstyle", status), SwitchOutcome::kWritten);
    EXPECT_EQ(Page("_taskstyle"), "1") << "a text that is no number counts as 0";
    for (const char* queue : {"VEVID-ConfigTrack_1", "midlle-mq"}) {
        EXPECT_EQ(Next(queue), "MONITOR:UPDATE:" + monitor) << queue;
        EXPECT_EQ(Next(queue), "MONITOR:UPDATE:" + monitor) << queue;
        EXPECT_EQ(Next(queue), "") << queue;
    }
}

TEST_F(MonitorSwitchTest, FailuresNameTheStepAndTheTreesCode) {
    int status = 0;
    EXPECT_EQ(FlipMonitorSwitch(server, "1.SD.1.SubMonitor.none_1", "_reset", status),
              SwitchOutcome::kNoPage);
    EXPECT_EQ(SwitchFailureText(SwitchOutcome::kNoPage, status),
              "Open key error ID: " + std::to_string(status));
    EXPECT_EQ(FlipMonitorSwitch(server, "1.SD.1.SubMonitor.bare_1", "_reset", status),
              SwitchOutcome::kNoProperty);
    EXPECT_EQ(SwitchFailureText(SwitchOutcome::kNoProperty, 14), "GetKeyProperty failed ID: 14");
    EXPECT_EQ(SwitchFailureText(SwitchOutcome::kNotWritten, 107), "EditProperty failed ID: 107");
    EXPECT_EQ(Next("midlle-mq"), "") << "nothing announced";
}

}  // namespace
