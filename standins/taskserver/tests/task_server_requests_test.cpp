// The readers of the task server's queue messages: refresh requests (label and id list) and the
// parameter block of a remote plug-in call.
#include "standins/task_server_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace standins {
namespace {

using namespace std::string_literals;

TEST(TaskServerRequestsTest, RefreshRequestsReadLabelAndIdsOrRefuse) {
    struct Case {
        const char* name;
        std::string label;
        std::string body;
        bool ok;
        bool force;
        std::string queue;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"three forced",
         "FORCEREFRESHTASK:2026-01-01-10:00:00_1",
         "a.1\0b.2\0c\0\0"s,
         true,
         true,
         "2026-01-01-10:00:00_1",
         {"a.1", "b.2", "c"}},
        {"normal", "REFRESHTASK:q", "1.SD.1\0\0"s, true, false, "q", {"1.SD.1"}},
        {"no ids", "REFRESHTASK:q", "\0"s, false, false, "", {}},
        {"empty body", "REFRESHTASK:q", "", false, false, "", {}},
        {"no closing nul", "REFRESHTASK:q", "a\0b\0"s, false, false, "", {}},
        {"unterminated id", "REFRESHTASK:q", "a\0b"s, false, false, "", {}},
        {"bytes after the end", "REFRESHTASK:q", "a\0\0x"s, false, false, "", {}},
        {"no queue", "REFRESHTASK:", "a\0\0"s, false, false, "", {}},
        {"queue too long",
         "REFRESHTASK:" + std::string(kMaxReplyQueueName + 1, 'q'),
         "a\0\0"s,
         false,
         false,
         "",
         {}},
        {"other label", "MONITOR:UPDATE", "a\0\0"s, false, false, "", {}},
        {"lower case", "refreshtask:q", "a\0\0"s, false, false, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefreshRequest got;
        ASSERT_EQ(ReadRefreshRequest(c.label, c.body.data(), c.body.size(), got), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(got.force, c.force);
        EXPECT_EQ(got.replyQueue, c.queue);
        EXPECT_EQ(got.ids, c.ids);
    }
}

TEST(TaskServerRequestsTest, CallBlocksReadTheThreeTextsAndTheParameters) {
    const std::string header = "retqueue=x_r\0RUN_DLL=Dovrek.dll\0RUN_FUNC=Check\0"s;
    struct Case {
        const char* name;
        std::string block;
        bool ok;
        std::map<std::string, std::string> parameters;
    };
    const Case cases[] = {
        {"parameters, zero padding",
         header + "_DeviceId=1.SD.1\0a=b=c\0\0"s + std::string(300, '\0'),
         true,
         {{"_DeviceId", "1.SD.1"}, {"a", "b=c"}}},
        {"an entry without '=' skipped", header + "plain\0k=\0\0"s, true, {{"k", ""}}},
        {"no parameters", header, true, {}},
        {"unterminated parameter", header + "k=v"s, true, {}},
        {"texts out of order", "RUN_DLL=d\0retqueue=q\0RUN_FUNC=f\0"s, false, {}},
        {"empty dll", "retqueue=q\0RUN_DLL=\0RUN_FUNC=f\0"s, false, {}},
        {"cut in the header", "retqueue=q\0RUN_DLL=d"s, false, {}},
        {"nothing", "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteCallBlock got;
        ASSERT_EQ(ReadRemoteCallBlock(c.block.data(), c.block.size(), got), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(got.returnQueue, "x_r");
        EXPECT_EQ(got.dll, "Dovrek.dll");
        EXPECT_EQ(got.function, "Check");
        EXPECT_EQ(got.parameters, c.parameters);
        EXPECT_EQ(got.parameterBytes, c.block.substr(header.size()));
    }
}

}  // namespace
}  // namespace standins
