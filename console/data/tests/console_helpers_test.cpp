// Queue, naming and error-text helpers against a stand-in data server.
#include "console/data/console_helpers.h"

#include <regex>

#include "console/data/key_properties.h"
#include "data_server_fixture.h"
#include "platform/threads.h"

namespace {

TEST(ConsoleHelpersTextTest, DatalaneErrorTexts) {
    EXPECT_EQ(DatalaneErrorText(107), DatalaneErrorText(105).replace(10, 3, "107"));
    EXPECT_EQ(DatalaneErrorText(0), "错误ID: 0,错误原因: 未知\r\n");
    EXPECT_EQ(DatalaneErrorText(14), "错误ID: 14,错误原因: 子键不存在\r\n");
    EXPECT_EQ(DatalaneErrorText(236), "错误ID: 236,错误原因: 等待超时\r\n");
}

TEST(ConsoleHelpersTextTest, NamesFromIdsAndTheClock) {
    EXPECT_EQ(MakeConfigTrackName("3.SG.1.SD.4"), "VEVID-ConfigTrack_3");
    EXPECT_EQ(MakeConfigTrackName("77"), "VEVID-ConfigTrack_77");
    std::string longId(100, '9');
    EXPECT_EQ(MakeRefreshInfoQueueName(longId + ".SD.1"), "QVX_RefreshInfo_" + longId)
        << "no fixed buffer cuts the name";
    TestDataHost host;
    host.now = vorn::TimeFace(2024, 3, 5, 8, 7, 9).GetTime();
    LCID before = GetThreadLocale();
    SetThreadLocale(2052);
    EXPECT_EQ(MakeTimeStampName(), "2024-03-05-08:07:09");
    SetThreadLocale(before);
}

class ConsoleHelpersTest : public DataServerFixture {};

TEST_F(ConsoleHelpersTest, PushQueueTextSendsEveryTextWithTheLabel) {
    void* queue = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenMQ(server, "VEVID-ConfigTrack_1", "", queue, 1, 4), 1);
    PushQueueText("VEVID-ConfigTrack_1", "ENTITY:UPDATE", {"1.SD.1", "1.SD.2"}, server);
    PushQueueText("VEVID-ConfigTrack_1", "ENTITY:UPDATE", {}, server);
    PushQueueTextEx("VEVID-ConfigTrack_1", "TASK:UPDATE", "plan", server);
    std::vector<std::pair<std::string, std::string>> got;
    for (int i = 0; i < 3; ++i) {
        std::string text, label;
        std::int64_t time = 0;
        ASSERT_EQ(PopMQMessage(queue, text, label, time, 0), 1);
        got.emplace_back(label, text);
    }
    EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{{"ENTITY:UPDATE", "1.SD.1"},
                                                                     {"ENTITY:UPDATE", "1.SD.2"},
                                                                     {"TASK:UPDATE", "plan"}}));
    int count = -1;
    ASSERT_EQ(GetMQMessageCount(queue, count), 1);
    EXPECT_EQ(count, 0);
    DeleteMQ(queue);
    CloseZQHandle(queue);
}

TEST_F(ConsoleHelpersTest, ObjectLabelAndGroupKeys) {
    EXPECT_TRUE(SetObjectLabel("1\\1.SD\\1.SD.1", "renamed", "", server));
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenDatalaneKey(server, "ZQSE", "1.SD.1", key, 40), 1);
    EXPECT_EQ(GetKeyPropertyString("zqlabel", "", key), "renamed");
    ASSERT_EQ(ReopenSubKey(key, "", 8), 1);
    std::string group = "Group";
    ASSERT_EQ(AppendSubKey(key, group), 1);
    std::string nine = "9";
    ASSERT_EQ(AppendSubKey(key, nine), 1);
    CloseCTHandle(key);
    EXPECT_FALSE(SetObjectLabel("9.SD.9", "x", "", server));
    std::list<std::string> tops;
    ListGroupKeys(tops, "", server);
    // Every root key but "Group": the sample's two top groups (the branch office's first) and
    // its logic maps ("Logic") too.
    EXPECT_EQ(tops, (std::list<std::string>{"2", "1", "Logic", "9"}));
}

}  // namespace
