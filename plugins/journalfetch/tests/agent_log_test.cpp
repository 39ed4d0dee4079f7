// The agent-log call: the device of a monitor, the parameter block with long values, and the
// viewer's text of a reply.
#include "journalfetch/agent_log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AgentLogTest, TheDeviceIsTheMonitorKeyWithoutItsLastTwoParts) {
    const std::pair<const char*, const char*> cases[] = {
        {"1.SD.1.SubMonitor.x_1", "1.SD.1"},
        {"7.SD.3.SubMonitor.y_2", "7.SD.3"},
        {"1.SD", "1"},
        {"1", "1"},
        {"", ""},
    };
    for (const auto& [monitor, device] : cases) EXPECT_EQ(DeviceKeyOfMonitor(monitor), device);
}

TEST(AgentLogTest, TheBlockHoldsEveryTextWhateverItsLength) {
    const std::string block = AgentLogBlock("1.SD.1.SubMonitor.x_1", "1700", "10.0.0.9", "Windows");
    const std::string expected =
        std::string("_task_id=1.SD.1.SubMonitor.x_1\0", 31) + std::string("_monitor_type=1\0", 16) +
        std::string("_agent_port=1700\0", 17) + std::string("_target_ip=10.0.0.9\0", 20) +
        std::string("zqdevicetype=Windows\0\0", 22);
    EXPECT_EQ(block, expected);
    // The Unix fetch sends the agent port and the device type empty.
    EXPECT_EQ(
        AgentLogBlock("k", "", "h", "").size(),
        std::string("_task_id=k_monitor_type=1_agent_port=_target_ip=hzqdevicetype=").size() + 6);
    const std::string big(2048, 'v');
    const std::string large = AgentLogBlock("k", big, big, big);
    EXPECT_EQ(large.size(), 11 + 16 + 12 + 2048 + 1 + 11 + 2048 + 1 + 13 + 2048 + 1 + 1);
    EXPECT_EQ(large.substr(large.size() - 4), std::string("vv\0\0", 4)) << "nothing cut off";
}

TEST(AgentLogTest, AReplyBlockShowsItsLinesUpToTheFirstEmptyOneOrAHundred) {
    auto block = [](const std::string& bytes) {
        return vorn::VariableData(reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<int>(bytes.size()));
    };
    std::string many;
    for (int i = 1; i <= 150; ++i) many += "line " + std::to_string(i) + '\0';
    std::string text;
    ASSERT_TRUE(AgentLogText(block(many), text));
    EXPECT_EQ(text.substr(0, 16), "line 1\r\nline 2\r\n");
    EXPECT_NE(text.find("line 100\r\n"), std::string::npos);
    EXPECT_EQ(text.find("line 101"), std::string::npos);

    const struct {
        std::string bytes;
        const char* text;
    } cases[] = {
        {std::string("first\0\0third\0", 13), "first\r\n"},
        {std::string("unterminated"), "unterminated\r\n"},
        {std::string("\0late\0", 6), ""},
        {std::string(), ""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(AgentLogText(block(c.bytes), text));
        EXPECT_EQ(text, c.text);
    }
    text = kAgentLogLoading;
    EXPECT_FALSE(AgentLogText(vorn::VariableData("a text"), text));
    EXPECT_EQ(text, kAgentLogLoading) << "another reply leaves the loading text";
}

}  // namespace
