/*
 * Puts a fault on a running server and checks over plain client connections what the matching
 * requests receive. A fault selects requests by service and function number, with -1 matching any,
 * and may carry a count, a delay or a status. The tests use the time service for most checks, then
 * send further requests to see whether the fault is spent or still active.
 */
#include "test_client.h"

namespace standins::test {
namespace {

class FaultInjectionTest : public ServerTest {
protected:
    std::string TimeRequest() { return RequestHead(4, 21); }
};

TEST_F(FaultInjectionTest, CloseConnectionDropsTheRequestOnce) {
    server_->InjectFault({FaultKind::CloseConnection, 4, 21});
    auto c = Connect();
    ASSERT_TRUE(c->Send(TimeRequest()));
    EXPECT_TRUE(c->WaitClosed());
    auto d = Connect();
    EXPECT_EQ(d->Call(TimeRequest()).status, 1) << "the fault was used up";
}

TEST_F(FaultInjectionTest, ShortReplySendsHalfAndCloses) {
    server_->InjectFault({FaultKind::ShortReply, 4, 21});
    auto c = Connect();
    ASSERT_TRUE(c->Send(TimeRequest()));
    std::string half;
    // The time takes 8 of the 20 bytes and the head 12, so the cut at 10 falls inside the head.
    ASSERT_TRUE(c->Read(half, 10));  // half of the 20-byte reply
    EXPECT_TRUE(c->WaitClosed());
}

TEST_F(FaultInjectionTest, WrongHeadAndWrongKindChangeOnlyThatWord) {
    server_->InjectFault({FaultKind::WrongHead, 4, 21});
    auto c = Connect();
    Head h = c->Call(TimeRequest());
    EXPECT_NE(h.length, 12);
    EXPECT_EQ(h.kind, 16);
    EXPECT_EQ(h.status, 1);
    int64_t t;
    // The time still follows the altered head. It has to be read here, or the next call on this
    // connection would take it for a head.
    ASSERT_TRUE(c->ReadI64(t));

    server_->InjectFault({FaultKind::WrongKind, 4, 21});
    h = c->Call(TimeRequest());
    EXPECT_EQ(h.length, 12);
    EXPECT_NE(h.kind, 16);
    EXPECT_EQ(h.status, 1);
}

TEST_F(FaultInjectionTest, DelayHoldsTheReplyBack) {
    server_->InjectFault({FaultKind::Delay, 4, 21, 1, 1500});
    auto c = Connect();
    ASSERT_TRUE(c->Send(TimeRequest()));
    std::string nothing;
    EXPECT_FALSE(c->Read(nothing, 1, 200)) << "the reply came before the delay";
    Head h;
    ASSERT_TRUE(c->ReadHead(h));
    EXPECT_EQ(h.status, 1);
}

TEST_F(FaultInjectionTest, ForceStatusAnswersWithoutRunningTheRequest) {
    // A count of 0 does not run out: both requests below get 999, and the fault stays until
    // ClearFaults.
    server_->InjectFault({FaultKind::ForceStatus, 1, -1, 0, 0, 999});
    auto c = Connect();
    EXPECT_EQ(
        c->Call(Bytes().Raw(RequestHead(1, 1)).I32(180).Text("zqdb", 60).Zeros(112).I32(1)).status,
        999);
    // The append that answers a record id still sends the id.
    Head h = c->Call(Bytes()
                         .Raw(RequestHead(1, 4))
                         .I32(272)
                         .U8(18)
                         .Text("t", 256)
                         .Zeros(3)
                         .I32(1)
                         .I32(0)
                         .Counted(ValueList({VInt(1)})));
    EXPECT_EQ(h.status, 999);
    int64_t id = 0;
    // The id must be taken off the stream even though the append was refused, otherwise the next
    // reply would be read from the wrong place.
    ASSERT_TRUE(c->ReadI64(id));
    EXPECT_EQ(id, -1);
    EXPECT_EQ(c->Call(TimeRequest()).status, 1) << "other services are not touched";
    int64_t now = 0;
    ASSERT_TRUE(c->ReadI64(now));
    server_->ClearFaults();
    EXPECT_EQ(
        c->Call(Bytes().Raw(RequestHead(1, 1)).I32(180).Text("zqdb", 60).Zeros(112).I32(1)).status,
        1);
}

TEST_F(FaultInjectionTest, OperationNarrowsTheFaultToOneKeyOperation) {
    // A refused export (46) on the key service: other key operations pass untouched and do not
    // use the fault up.
    Fault fault{FaultKind::ForceStatus, 3, 8, 2, 0, 46};
    fault.operation = 48;
    // With a count of 2, the exports use the fault up and the third one succeeds. If the operation
    // 3 calls in between counted too, the second export would already answer 1.
    server_->InjectFault(fault);
    auto c = Connect();
    ASSERT_EQ(c->Call(OpenKeyRequest("ZQSE", "", 1)).status, 1);
    ASSERT_EQ(c->Call(OpenKeyRequest("ZQSE", "", 8)).status, 1);
    EXPECT_EQ(c->Call(KeyOp(3, "missing")).status, 7);
    EXPECT_EQ(c->Call(KeyOp(48)).status, 46);
    EXPECT_EQ(c->Call(KeyOp(3, "missing")).status, 7);
    EXPECT_EQ(c->Call(KeyOp(48)).status, 46);
    Head h = c->Call(KeyOp(48));
    EXPECT_EQ(h.status, 1) << "the fault was used up by two exports";
}

TEST_F(FaultInjectionTest, CountLimitsHowManyRequestsTakeTheFault) {
    server_->InjectFault({FaultKind::ForceStatus, -1, -1, 2, 0, 500});
    auto c = Connect();
    EXPECT_EQ(c->Call(TimeRequest()).status, 500);
    EXPECT_EQ(c->Call(TimeRequest()).status, 500);
    Head h = c->Call(TimeRequest());
    EXPECT_EQ(h.status, 1);
}

TEST_F(FaultInjectionTest, StopEndsADelayAndAWaitingPop) {
    // The delay is ten minutes, so the test can finish promptly only if Stop interrupts it.
    server_->InjectFault({FaultKind::Delay, 4, 21, 1, 600000});
    auto delayed = Connect();
    ASSERT_TRUE(delayed->Send(TimeRequest()));
    auto waiter = Connect();
    ASSERT_EQ(waiter->Call(OpenQueueRequest("q")).status, 1);
    ASSERT_TRUE(waiter->Send(QueueOp(4, 0, 0xFFFFFFFF)));
    std::string nothing;
    // Getting nothing for a while shows that the pop is waiting before Stop is called.
    EXPECT_FALSE(waiter->Read(nothing, 1, 200));
    server_->Stop();  // returns only once every connection thread has ended
    EXPECT_TRUE(delayed->WaitClosed());
}

}  // namespace
}  // namespace standins::test
