#include "standins/request_log.h"

#include <gtest/gtest.h>

#include "standins/fault_queue.h"

namespace standins {
namespace {

TEST(RequestLogTest, LineNamesPeerRequestStatusBytesAndFault) {
    struct Case {
        RequestLogEntry entry;
        const char* line;
    } cases[] = {
        {{"127.0.0.1", "4.22", 1, 320, 12, FaultKind::None},
         "127.0.0.1 4.22 status 1 in 320 out 12"},
        {{"", "33", 1006, 64, 0, FaultKind::CloseConnection},
         "- 33 status 1006 in 64 out 0 fault close"},
        {{"::1", "3.8", -1, 0, 6, FaultKind::ShortReply},
         "::1 3.8 status -1 in 0 out 6 fault short-reply"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.line, c.entry.Line());
}

TEST(RequestLogTest, KeepsTheLastEntriesAndHandsEachLineToTheSink) {
    RequestLog log(2);
    std::vector<std::string> lines;
    log.SetSink([&](const std::string& line) { lines.push_back(line); });
    for (int i = 1; i <= 3; ++i) log.Add({"p", std::to_string(i), 0, 0, 0, FaultKind::None});
    auto entries = log.Entries();
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ("2", entries[0].request);
    EXPECT_EQ("3", entries[1].request);
    EXPECT_EQ(3u, lines.size());
    log.Clear();
    EXPECT_TRUE(log.Entries().empty());
}

struct TestFault {
    int command = -1;
    int count = 1;
};

TEST(FaultQueueTest, FirstMatchIsTakenAndLeavesWhenItsCountRunsOut) {
    FaultQueue<TestFault> q;
    q.Inject({5, 2});
    q.Inject({-1, 1});
    q.Inject({7, 0});  // every match until cleared
    auto matching = [](int command) {
        return [command](const TestFault& f) { return f.command == -1 || f.command == command; };
    };
    EXPECT_EQ(5, q.Take(matching(5))->command);
    EXPECT_EQ(5, q.Take(matching(5))->command);
    EXPECT_EQ(-1, q.Take(matching(5))->command);  // the 5 ran out; the catch-all is next
    EXPECT_FALSE(q.Take(matching(5)).has_value());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(7, q.Take(matching(7))->command);
    q.Clear();
    EXPECT_FALSE(q.Take(matching(7)).has_value());
}

}  // namespace
}  // namespace standins
