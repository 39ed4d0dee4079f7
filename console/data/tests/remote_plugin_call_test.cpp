// Remote plug-in calls against a responder thread that plays the task server on the stand-in
// data server's queues: the request block, the queue names, the replies, and that no private
// queue of a call is left behind whatever the outcome.
#include "console/data/remote_plugin_call.h"

#include <cstring>
#include <mutex>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "data_server_fixture.h"
#include "queue_responder.h"

namespace {

// What the task server takes from a request block: the three texts and the parameter bytes.
struct SeenRequest {
    std::string requestQueue;
    std::string parameterQueue;
    std::string returnQueue;
    std::string dll;
    std::string function;
    std::string parameters;
    int blockLength = 0;
};

class RemoteCallTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        SetRemoteCallWait(5000);
    }
    void TearDown() override {
        SetRemoteCallWait(900000);
        DataServerFixture::TearDown();
    }

    std::set<std::string> Queues() {
        std::list<std::string> names;
        GetMQAllNames(server, names);
        return std::set<std::string>(names.begin(), names.end());
    }

    // Reads the announced parameter queue's request and answers on its return queue with the
    // given labels, one message each (the text names the function called).
    static void Serve(const std::string& server, const std::string& requestQueue,
                      const vorn::VariableData& announcement, std::vector<std::string> labels,
                      int parameterLength, SeenRequest& seen) {
        seen.requestQueue = requestQueue;
        seen.parameterQueue = announcement.GetString();
        void* q = reinterpret_cast<void*>(-1);
        if (OpenMQ(server, seen.parameterQueue, "", q, 1, 4) != 1) return;
        vorn::VariableData block;
        std::string label;
        std::int64_t time = 0;
        int popped = PopMQMessage(q, block, label, time, 5000);
        CloseZQHandle(q);
        if (popped != 1 || label != "PARAMS") return;
        seen.blockLength = block.GetBinaryLength();
        const char* bytes = reinterpret_cast<const char*>(block.GetBinaryData());
        std::size_t at = 0;
        std::string texts[3];
        for (std::string& t : texts) {
            t = std::string(bytes + at);
            at += t.size() + 1;
        }
        seen.returnQueue = texts[0].substr(std::strlen("retqueue="));
        seen.dll = texts[1];
        seen.function = texts[2];
        seen.parameters.assign(bytes + at, parameterLength);
        for (const std::string& l : labels)
            QueueResponder::Push(server, seen.returnQueue,
                                 vorn::VariableData(seen.function.c_str()), l);
    }

    // A responder on the request queue that serves `count` calls.
    std::unique_ptr<QueueResponder> TaskServer(const std::string& requestQueue, int count,
                                               std::vector<std::string> labels, int paramLength,
                                               std::vector<SeenRequest>& seen) {
        const std::string s = server;
        auto lock = &mutex_;
        return std::make_unique<QueueResponder>(
            s, requestQueue, count,
            [s, requestQueue, labels, paramLength, &seen, lock](const std::string& label,
                                                                const vorn::VariableData& v) {
                if (label != "DYNPARAM") return;
                SeenRequest one;
                Serve(s, requestQueue, v, labels, paramLength, one);
                std::lock_guard<std::mutex> g(*lock);
                seen.push_back(one);
            });
    }
    std::mutex mutex_;
};

TEST_F(RemoteCallTest, RequestBlockHoldsTheTextsThenTheParameters) {
    const std::uint8_t params[] = {1, 0, 2, 0xFF};
    std::string block;
    ASSERT_TRUE(BuildRemoteCallRequest("s_r", "Probe.dll", "GetProps", params, 4, block));
    ASSERT_EQ(block.size(), 304u);
    const char text[] = "retqueue=s_r\0RUN_DLL=Probe.dll\0RUN_FUNC=GetProps\0";
    const std::string head(text, sizeof text - 1);
    EXPECT_EQ(block.substr(0, head.size()), head);
    EXPECT_EQ(block.substr(head.size(), 4), std::string("\x01\x00\x02\xFF", 4));
    EXPECT_EQ(block.find_first_not_of('\0', head.size() + 4), std::string::npos);

    // 300 bytes of texts fit exactly; 301 do not.
    const std::string fill(300 - 10 - 9 - 10, 'f');  // the three names, "=" and NUL each
    EXPECT_TRUE(BuildRemoteCallRequest("", "", fill, nullptr, 0, block));
    EXPECT_FALSE(BuildRemoteCallRequest("", "", fill + "f", nullptr, 0, block));
}

TEST_F(RemoteCallTest, ReplyArrivesAndNoPrivateQueueIsLeft) {
    const auto before = Queues();
    std::vector<SeenRequest> seen;
    auto ts = TaskServer("QVX_RefreshInfo_1", 1, {"DYNEND"}, 3, seen);
    std::int32_t length = 3;
    vorn::VariableData reply;
    RemoteCallRecord call;
    call.entityId = "1.SD.1";
    call.dllName = "Probe.dll";
    call.length = &length;
    call.reply = &reply;
    call.server = server;
    const std::uint8_t params[] = {'a', 'b', 'c'};
    EXPECT_TRUE(CallRemotePluginFunction(call, "GetProps", params));
    ts->Join();
    EXPECT_EQ(std::string(reply.GetString()), "RUN_FUNC=GetProps");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].dll, "RUN_DLL=Probe.dll");
    EXPECT_EQ(seen[0].parameters, "abc");
    EXPECT_EQ(seen[0].blockLength, 303);
    EXPECT_EQ(seen[0].parameterQueue.substr(seen[0].parameterQueue.size() - 2), "_p");
    EXPECT_EQ(seen[0].returnQueue.substr(seen[0].returnQueue.size() - 2), "_r");
    EXPECT_EQ(Queues(), before);
}

TEST_F(RemoteCallTest, EntityIdWithoutAFullStopNamesTheRequestQueueWhole) {
    std::vector<SeenRequest> seen;
    auto ts = TaskServer("QVX_RefreshInfo_abc", 1, {"DYNEND"}, 0, seen);
    std::int32_t length = 0;
    vorn::VariableData reply;
    RemoteCallRecord call;
    call.entityId = "abc";
    call.length = &length;
    call.reply = &reply;
    call.server = server;
    EXPECT_TRUE(CallRemotePluginFunction(call, "F", nullptr));
    ts->Join();
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(RemoteCallTest, MoreRepliesFlagFollowsTheLabel) {
    struct Case {
        std::string label;
        std::int32_t before, after;
    } cases[] = {{"DYNPARAM", 0, 1}, {"DYNEND", 1, 0}, {"OTHER", 7, 7}};
    for (const Case& c : cases) {
        std::vector<SeenRequest> seen;
        auto ts = TaskServer("QVX_RefreshInfo_1", 1, {c.label}, 0, seen);
        std::int32_t length = 0, more = c.before;
        vorn::VariableData reply;
        RemoteCallRecordEx call;
        call.entityId = "1.SD.2";
        call.length = &length;
        call.reply = &reply;
        call.server = server;
        call.moreReplies = &more;
        EXPECT_TRUE(CallRemotePluginFunctionEx(call, "F", nullptr)) << c.label;
        ts->Join();
        EXPECT_EQ(more, c.after) << c.label;
    }
}

TEST_F(RemoteCallTest, SuffixRulesOfBothCalls) {
    std::vector<SeenRequest> seen;
    // Plain call: the suffix joins the stamp and, after "_", the request queue's name; the
    // alternative server is used (the same stand-in under another name).
    {
        auto ts = TaskServer("QVX_RefreshInfo_1_TS2", 1, {"DYNEND"}, 0, seen);
        std::int32_t length = 0;
        vorn::VariableData reply;
        RemoteCallRecord call;
        call.entityId = "1.SD.1";
        call.length = &length;
        call.reply = &reply;
        call.server = "no-such-host.invalid";
        call.altServer = "127.0.0.1";
        call.suffix = "TS2";
        EXPECT_TRUE(CallRemotePluginFunction(call, "F", nullptr));
        ts->Join();
    }
    // Ex call: the suffix joins the stamp only.
    {
        auto ts = TaskServer("QVX_RefreshInfo_1", 1, {"DYNEND"}, 0, seen);
        std::int32_t length = 0, more = 5;
        vorn::VariableData reply;
        RemoteCallRecordEx call;
        call.entityId = "1.SD.1";
        call.length = &length;
        call.reply = &reply;
        call.server = "no-such-host.invalid";
        call.moreReplies = &more;
        call.altServer = "127.0.0.1";
        call.suffix = "TS2";
        EXPECT_TRUE(CallRemotePluginFunctionEx(call, "F", nullptr));
        ts->Join();
    }
    ASSERT_EQ(seen.size(), 2u);
    for (const SeenRequest& s : seen) {
        EXPECT_EQ(s.parameterQueue.substr(s.parameterQueue.size() - 5), "TS2_p")
            << s.parameterQueue;
        EXPECT_EQ(s.returnQueue.substr(s.returnQueue.size() - 5), "TS2_r") << s.returnQueue;
    }
    // A suffix without an alternative server changes nothing.
    {
        auto ts = TaskServer("QVX_RefreshInfo_1", 1, {"DYNEND"}, 0, seen);
        std::int32_t length = 0;
        vorn::VariableData reply;
        RemoteCallRecord call;
        call.entityId = "1.SD.1";
        call.length = &length;
        call.reply = &reply;
        call.server = server;
        call.suffix = "TS2";
        EXPECT_TRUE(CallRemotePluginFunction(call, "F", nullptr));
        ts->Join();
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].returnQueue.find("TS2"), std::string::npos);
}

TEST_F(RemoteCallTest, FailuresLeaveTheReplyAndNoQueue) {
    const auto before = Queues();
    std::int32_t length = 0;
    vorn::VariableData reply("unchanged");
    RemoteCallRecord call;
    call.entityId = "1.SD.1";
    call.length = &length;
    call.reply = &reply;
    call.server = server;

    // No task server answers: the wait runs out.
    SetRemoteCallWait(200);
    EXPECT_FALSE(CallRemotePluginFunction(call, "F", nullptr));
    // A header over 300 bytes: refused before any queue is made.
    EXPECT_FALSE(CallRemotePluginFunction(call, std::string(300, 'f'), nullptr));
    // A request queue name over 63 characters.
    call.entityId = std::string(60, 'e');
    EXPECT_FALSE(CallRemotePluginFunction(call, "F", nullptr));
    // A failed push: the first queue operation after the three opens (the request's push to
    // the parameter queue) is refused by the server.
    call.entityId = "1.SD.1";
    standins::Fault fault;
    fault.kind = standins::FaultKind::ForceStatus;
    fault.service = 2;  // queues
    fault.command = 5;  // an operation on the open queue
    fault.status = 235;
    fault.count = 1;
    server_->InjectFault(fault);
    SetRemoteCallWait(5000);
    EXPECT_FALSE(CallRemotePluginFunction(call, "F", nullptr));
    EXPECT_EQ(std::string(reply.GetString()), "unchanged");

    // The announcements of the timed-out call stay on the task server's queue, which is its own;
    // every private queue is gone.
    auto after = Queues();
    EXPECT_EQ(after, before);
}

TEST_F(RemoteCallTest, TwoCallsInOneSecondGetTheirOwnReplies) {
    std::vector<SeenRequest> seen;
    auto ts = TaskServer("QVX_RefreshInfo_1", 2, {"DYNEND"}, 0, seen);
    vorn::VariableData replies[2];
    bool ok[2] = {};
    auto run = [&](int i) {
        std::int32_t length = 0;
        RemoteCallRecord call;
        call.entityId = "1.SD.1";
        call.length = &length;
        call.reply = &replies[i];
        call.server = server;
        ok[i] = CallRemotePluginFunction(call, i == 0 ? "First" : "Second", nullptr);
    };
    std::thread other(run, 0);
    run(1);
    other.join();
    ts->Join();
    EXPECT_TRUE(ok[0]);
    EXPECT_TRUE(ok[1]);
    EXPECT_EQ(std::string(replies[0].GetString()), "RUN_FUNC=First");
    EXPECT_EQ(std::string(replies[1].GetString()), "RUN_FUNC=Second");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0].returnQueue, seen[1].returnQueue);
}

}  // namespace
