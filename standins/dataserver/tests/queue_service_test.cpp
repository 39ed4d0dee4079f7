/*
 * Exercises the message queues of a running server, above all how a waiting request ends: by a
 * message, by its time running out or by the queue being deleted. A connection first opens a queue
 * by name, and its later operations then act on that queue. To watch a wait, a test sends the
 * request without reading the reply, sees that nothing arrives for a short while, lets another
 * connection act, and only then reads the head. Message data, where a reply has any, must be read
 * before the next call on that connection.
 */
#include <thread>

#include "test_client.h"

namespace standins::test {
namespace {

class QueueServiceTest : public ServerTest {
protected:
    // The request as sent here creates a queue that does not exist yet, so tests can open any
    // name. Two calls with one name give two connections on the same queue.
    std::unique_ptr<Client> OpenQueue(const std::string& name) {
        auto c = Connect();
        Head h = c->Call(OpenQueueRequest(name));
        EXPECT_EQ(h.length, 12);
        EXPECT_EQ(h.kind, 4);
        EXPECT_EQ(h.status, 1);
        return c;
    }
    int32_t Push(Client& c, const std::string& label, const std::string& value, uint8_t flag = 0) {
        return c.Call(Bytes().Raw(QueueOp(1, flag)).Counted(QueueRecord(label, value))).status;
    }
    // Reads a pop/peek reply's data after a status-1 head: returns the record, fills the time.
    std::string ReadMessage(Client& c, int64_t* time = nullptr) {
        std::string data;
        EXPECT_TRUE(c.ReadCounted(data));
        EXPECT_GE(data.size(), 24u);
        // EXPECT does not leave the function, so this return is what keeps the reads below inside
        // the data. The head is 24 bytes: its own size at 0, the time at 8 and the record's length
        // at 16; the record follows at 24.
        if (data.size() < 24) return "";
        const auto* p = reinterpret_cast<const uint8_t*>(data.data());
        EXPECT_EQ(wire::GetI32(p), 24);
        if (time) *time = wire::GetI64(p + 8);
        int32_t n = wire::GetI32(p + 16);
        EXPECT_EQ(static_cast<size_t>(n), data.size() - 24);
        return data.substr(24);
    }
};

TEST_F(QueueServiceTest, PushedMessageIsPeekedThenPoppedWithServerTime) {
    auto c = OpenQueue("commands");
    ASSERT_EQ(Push(*c, "1001", VText("hello")), 1);
    int32_t count = 0;
    ASSERT_EQ(c->Call(QueueOp(7)).status, 1);
    ASSERT_TRUE(c->ReadI32(count));
    EXPECT_EQ(count, 1);

    int64_t before = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // A peek leaves the message in place, which is why the pop below gets the same record again
    // and only then does the count fall to 0.
    ASSERT_EQ(c->Call(QueueOp(3, 0, 0)).status, 1);  // peek
    int64_t time = 0;
    EXPECT_EQ(ReadMessage(*c, &time), QueueRecord("1001", VText("hello")));
    // The clock was read after the push, so the stored time may lie slightly before it; hence the
    // absolute difference.
    EXPECT_LE(std::abs(time - before), 5);

    ASSERT_EQ(c->Call(QueueOp(2, 0, 0)).status, 1);  // pop
    EXPECT_EQ(ReadMessage(*c), QueueRecord("1001", VText("hello")));
    ASSERT_EQ(c->Call(QueueOp(7)).status, 1);
    ASSERT_TRUE(c->ReadI32(count));
    EXPECT_EQ(count, 0);
}

TEST_F(QueueServiceTest, MessagesComeInOrderWithFlaggedOnesFirst) {
    auto c = OpenQueue("q");
    ASSERT_EQ(Push(*c, "a", VInt(1)), 1);
    ASSERT_EQ(Push(*c, "b", VInt(2)), 1);
    ASSERT_EQ(Push(*c, "urgent", VInt(3), 1), 1);
    for (const char* label : {"urgent", "a", "b"}) {
        // The messages are already there, so even a wait without limit answers at once. Operation
        // 4 takes the message off, otherwise every turn would read "urgent".
        ASSERT_EQ(c->Call(QueueOp(4, 0, 0xFFFFFFFF)).status, 1);
        std::string record = ReadMessage(*c);
        // The label starts behind the record's four-byte total.
        EXPECT_EQ(record.substr(4, std::strlen(label)), label);
    }
}

TEST_F(QueueServiceTest, WaitThatRunsOutAnswers236) {
    auto c = OpenQueue("empty");
    EXPECT_EQ(c->Call(QueueOp(2, 0, 50)).status, 236);
    EXPECT_EQ(c->Call(QueueOp(3, 0, 0)).status, 236);
}

TEST_F(QueueServiceTest, WaitingPopIsWokenByPushFromAnotherConnection) {
    auto waiter = OpenQueue("events");
    auto pusher = OpenQueue("events");
    // Send, not Call: Call would wait for the reply, and the push that brings it comes later in
    // this same thread.
    ASSERT_TRUE(waiter->Send(QueueOp(2, 0, 20000)));
    std::string nothing;
    // The failed read shows that the pop is still waiting. It must not have taken any bytes,
    // because the head is read from this same stream afterwards.
    EXPECT_FALSE(waiter->Read(nothing, 1, 200)) << "the pop answered before anything was pushed";
    ASSERT_EQ(Push(*pusher, "7", VText("wake")), 1);
    Head h;
    ASSERT_TRUE(waiter->ReadHead(h));
    EXPECT_EQ(h.status, 1);
    EXPECT_EQ(ReadMessage(*waiter), QueueRecord("7", VText("wake")));
}

TEST_F(QueueServiceTest, DeletingTheQueueEndsAWaitWith231) {
    auto waiter = OpenQueue("doomed");
    auto other = OpenQueue("doomed");
    // With no limit on the wait, only the deletion can bring this reply.
    ASSERT_TRUE(waiter->Send(QueueOp(4, 0, 0xFFFFFFFF)));
    std::string nothing;
    EXPECT_FALSE(waiter->Read(nothing, 1, 200));
    EXPECT_EQ(other->Call(QueueOp(6)).status, 1);
    Head h;
    ASSERT_TRUE(waiter->ReadHead(h));
    EXPECT_EQ(h.status, 231);
    EXPECT_EQ(other->Call(QueueOp(7)).status, 231);
}

TEST_F(QueueServiceTest, StatusesOfMissingQueuesAndBadRequests) {
    auto c = Connect();
    EXPECT_EQ(c->Call(QueueOp(7)).status, 232) << "no queue open on the connection";
    EXPECT_EQ(c->Call(OpenQueueRequest("absent", 0)).status, 231);
    EXPECT_EQ(c->Call(OpenQueueRequest("", 1)).status, 234);
    ASSERT_EQ(c->Call(OpenQueueRequest("q", 1)).status, 1);
    // A record whose total disagrees with its length, and one whose label has no end.
    EXPECT_EQ(
        c->Call(Bytes().Raw(QueueOp(1)).Counted(Bytes().I32(99).CString("x").Raw(VInt(1)))).status,
        233);
    // From here the totals are right, so the refusals come from the content: 4 + 2 letters make 6,
    // 4 + 2 + 1 make 7, and 4 + 2 + 1 + 2 make 9.
    EXPECT_EQ(c->Call(Bytes().Raw(QueueOp(1)).Counted(Bytes().I32(6).Raw("ab"))).status, 233);
    EXPECT_EQ(c->Call(Bytes().Raw(QueueOp(1)).Counted(Bytes().I32(7).CString("a").U8(10))).status,
              233);
    EXPECT_EQ(
        c->Call(Bytes().Raw(QueueOp(1)).Counted(Bytes().I32(9).CString("a").U8(3).U8(1).U8(0)))
            .status,
        233)
        << "a 32-bit value cut short";
    // The smallest record: empty label, empty value.
    EXPECT_EQ(c->Call(Bytes().Raw(QueueOp(1)).Counted(QueueRecord("", VEmpty()))).status, 1);
}

TEST_F(QueueServiceTest, ClearEmptiesAndNamesAreListedSorted) {
    // Beta is opened first, so the sorted listing below cannot pass by following the order of
    // creation.
    auto b = OpenQueue("beta");
    auto a = OpenQueue("alpha");
    ASSERT_EQ(Push(*b, "", VInt(1)), 1);
    ASSERT_EQ(Push(*b, "", VInt(2)), 1);
    EXPECT_EQ(b->Call(QueueOp(8)).status, 1);
    // Starting at -1 keeps the 0 expected below from being just the variable's initial value.
    int32_t count = -1;
    ASSERT_EQ(b->Call(QueueOp(7)).status, 1);
    ASSERT_TRUE(b->ReadI32(count));
    EXPECT_EQ(count, 0);

    // Listing the names needs no open queue on the connection.
    auto c = Connect();
    Head h = c->Call(RequestHead(2, 7));
    ASSERT_EQ(h.status, 1);
    EXPECT_EQ(h.kind, 4);
    std::string list;
    ASSERT_TRUE(c->ReadCounted(list));
    EXPECT_EQ(ParseNameList(list), (std::vector<std::string>{"alpha", "beta"}));
}

TEST_F(QueueServiceTest, MessagesSurviveARestart) {
    {
        auto c = OpenQueue("durable");
        ASSERT_EQ(Push(*c, "k", VText("kept")), 1);
    }
    // The server object itself is replaced, so the message cannot come from the old one's memory.
    // The block above has already let go of its client.
    server_.reset();
    StartServer();
    auto c = OpenQueue("durable");
    ASSERT_EQ(c->Call(QueueOp(2, 0, 0)).status, 1);
    EXPECT_EQ(ReadMessage(*c), QueueRecord("k", VText("kept")));
}

}  // namespace
}  // namespace standins::test

namespace standins::test {
namespace {

TEST_F(QueueServiceTest, AServerStartedAgainWaitsAgain) {
    // Unlike the restart above, this keeps the same server object. Anything Stop sets to end waits
    // has to be undone by Start, or the pop below would answer at once.
    server_->Stop();
    std::string error;
    ASSERT_TRUE(server_->Start(&error)) << error;
    auto waiter = OpenQueue("again");
    auto pusher = OpenQueue("again");
    ASSERT_TRUE(waiter->Send(QueueOp(2, 0, 20000)));
    std::string nothing;
    EXPECT_FALSE(waiter->Read(nothing, 1, 200)) << "the pop did not wait";
    ASSERT_EQ(Push(*pusher, "", VInt(1)), 1);
    Head h;
    ASSERT_TRUE(waiter->ReadHead(h));
    EXPECT_EQ(h.status, 1);
}

}  // namespace
}  // namespace standins::test

namespace standins::test {
namespace {

TEST_F(QueueServiceTest, APushedMessageGoesToOneWaiterOnly) {
    auto first = OpenQueue("shared");
    auto second = OpenQueue("shared");
    auto pusher = OpenQueue("shared");
    // Both waits are limited so that the one left without a message still answers, with 236;
    // without a limit one of the ReadHead calls below would get no reply.
    ASSERT_TRUE(first->Send(QueueOp(2, 0, 3000)));
    ASSERT_TRUE(second->Send(QueueOp(2, 0, 3000)));
    std::string nothing;
    EXPECT_FALSE(first->Read(nothing, 1, 200));
    ASSERT_EQ(Push(*pusher, "only", VInt(1)), 1);
    Head a, b;
    ASSERT_TRUE(first->ReadHead(a));
    ASSERT_TRUE(second->ReadHead(b));
    // Either connection may win, so the sums ask only for exactly one message and exactly one
    // time-out.
    EXPECT_EQ((a.status == 1) + (b.status == 1), 1);
    EXPECT_EQ((a.status == 236) + (b.status == 236), 1);
}

}  // namespace
}  // namespace standins::test
