// The command channel against a scripted peer: framing, the three reply forms, connection reuse
// and replacement, the bounds on lengths and waits, the pool, and the senders' retry rules.
#include "console/data/web_handle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "console/data/command_senders.h"
#include "console/data/packed_values.h"
#include "console/data/web_handle_pool.h"
#include "foundation/net/tcp_socket.h"
#include "frame_peer.h"
#include "packed_bytes.h"
#include "test_host.h"

namespace {

const std::string kLocal = "127.0.0.1";

// Builds the body the peer should see for a command that carries data. The zero byte stays even
// when the data is empty, so Data("DeleteMonitor", "") is 14 bytes long. The one-character string
// is spelled out because a plain "\0" literal would convert to an empty string.
std::string Data(const std::string& verb, const std::string& data) {
    return verb + std::string(1, '\0') + data;
}

// The channel limits are set through a free function and outlive a handle, so the fixture sets
// them before each test and puts the defaults back afterwards. Tests that need other bounds call
// the same function again in their body.
class WebHandleTest : public ::testing::Test {
protected:
    void SetUp() override {
        CommandChannelLimits limits;
        limits.waitSeconds = 5;
        SetCommandChannelLimits(limits);
    }
    void TearDown() override { SetCommandChannelLimits(CommandChannelLimits()); }
    TestDataHost host_;
};

TEST_F(WebHandleTest, ReplyFormsGiveTheirResults) {
    std::string next;
    // The handler reads next by reference when a request arrives, so a test sets it before each
    // send. The greeting gets no frame, since one would arrive ahead of the command's own reply.
    FramePeer peer([&](FramePeer::Link& link, const std::string& body, int) {
        if (body != "helo") link.Frame(next);
    });
    CWebHandle handle;
    handle.SetTarget(kLocal, peer.port());
    // "error=N" gives N, and 0 when the number is missing; "ok..=" gives 1 and the text behind it;
    // any other form gives 0. "error=1" therefore returns the same number as an accepted reply. In
    // the last case the reply is 10 bytes long, but the text stops at its zero byte and comes out
    // as "ab".
    struct Case {
        std::string reply;
        int result;
        std::string text;
    } cases[] = {{"error=12", 12, ""},
                 {"error=", 0, ""},
                 {"ok..=", 1, ""},
                 {"ok..=1.SD.9", 1, "1.SD.9"},
                 {"xyz", 0, ""},
                 {"error=1", 1, ""},
                 {std::string("ok..=ab\0cd", 10), 1, "ab"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        next = c.reply;
        // Starting from a value no reply contains shows that an accepted but empty reply really
        // clears the text.
        std::string text = "unset";
        EXPECT_EQ(handle.SendCommandText("X", nullptr, 0, text), c.result);
        if (c.reply.rfind("ok..=", 0) == 0) {
            EXPECT_EQ(text, c.text);
        }
        // The same reply goes through the call without a text result, which must come to the same
        // number.
        EXPECT_EQ(handle.SendCommand("X", nullptr, 0), c.result);
    }
    EXPECT_EQ(peer.gets.load(), 1) << "one connection carried every exchange";
    // The length is given because the text has a zero inside: 5 bytes of "ok..=", 3 of "1.5", the
    // zero and 3 of "1.1" make 12. The literal is split after \0 because a following digit 1 would
    // be read as part of the octal escape.
    next = std::string(
        "ok..=1.5\0"
        "1.1",
        12);
    std::string first, second;
    EXPECT_EQ(SendGetMiddleVersion(&handle, first, second), 1);
    EXPECT_EQ(first, "1.5");
    EXPECT_EQ(second, "1.1");
    next = "ok..=";
    std::uint8_t* payload = nullptr;
    // Starting at -1 makes the 0 below a value the call has written, not one left over.
    int length = -1;
    EXPECT_EQ(handle.SendCommandData("X", nullptr, 0, payload, length), 1);
    EXPECT_EQ(length, 0);
    // The payload belongs to the caller and is released with free, which also accepts the null it
    // started with.
    std::free(payload);
}

TEST_F(WebHandleTest, CommandsAreFramedAsVerbOrVerbZeroData) {
    FramePeer peer([](FramePeer::Link& link, const std::string& body, int) {
        if (body != "helo") link.Frame("ok..=");
    });
    CWebHandle handle;
    handle.SetTarget(kLocal, peer.port());
    EXPECT_TRUE(SendGetInitStat(&handle));
    // An empty but non-null data pointer still sends the zero separator; a null pointer sends the
    // bare verb.
    EXPECT_EQ(handle.SendCommand("DeleteMonitor", "", 0), 1);
    EXPECT_EQ(handle.SendCommand("SaveMonitor", "ab", 2), 1);
    auto heads = peer.Heads();
    auto bodies = peer.Bodies();
    // Three commands and two greetings: the first command opens the connection and needs no
    // "helo", the other two each send one first.
    ASSERT_EQ(bodies.size(), 5u);
    // A head is the tag byte 3 and the body length in four bytes, lowest first. Here 0x0E is 14,
    // the length of "GetInitStat.op"; the five head bytes are not counted.
    EXPECT_EQ(heads[0], std::string("\x03\x0E\x00\x00\x00", 5));
    EXPECT_EQ(bodies[0], "GetInitStat.op");
    EXPECT_EQ(bodies[1], "helo") << "a kept connection is greeted before reuse";
    EXPECT_EQ(bodies[2], Data("DeleteMonitor", ""));
    EXPECT_EQ(bodies[4], Data("SaveMonitor", "ab"));
}

TEST_F(WebHandleTest, BadReplyHeadsFailAndTheNextCallStartsANewConnection) {
    std::string bad;
    FramePeer peer([&](FramePeer::Link& link, const std::string& body, int) {
        if (body == "helo") return;
        if (body == "good") return link.Frame("ok..=");
        // Raw adds no head of its own, so each case controls every byte. Closing afterwards ends
        // the read of a short body at once instead of after the five second wait.
        link.Raw(bad);
        link.Close();
    });
    CommandChannelLimits limits;
    limits.waitSeconds = 5;
    // A small limit lets 1001 stand for the first length that is too large.
    limits.maxFrameBytes = 1000;
    SetCommandChannelLimits(limits);
    std::string huge = FramePeer::Link::Head(1001);
    struct Case {
        const char* what;
        // The cases break the head in its tag, its sign and its size; the last has a valid head
        // that promises 10 bytes but delivers 3.
        std::string reply;
    } cases[] = {{"tag not 3", std::string("\x01\x05\x00\x00\x00", 5)},
                 {"negative length", FramePeer::Link::Head(-1)},
                 {"over the largest frame", huge},
                 {"short body", FramePeer::Link::Head(10) + "abc"}};
    CWebHandle handle;
    handle.SetTarget(kLocal, peer.port());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bad = c.reply;
        EXPECT_EQ(handle.SendCommand("bad", nullptr, 0), -1);
        EXPECT_FALSE(handle.IsConnected());
        EXPECT_EQ(handle.m_strLastError, "RecvResult  failed\r\n");
        // Taken after the failed call, so the difference below counts the good command alone. A
        // dropped connection also means leftover bytes cannot be read as the next reply.
        int before = peer.gets.load();
        EXPECT_EQ(handle.SendCommand("good", nullptr, 0), 1);
        EXPECT_EQ(peer.gets.load(), before + 1) << "a new GET, not a greeting";
    }
}

TEST_F(WebHandleTest, ASilentPeerEndsTheWaitAtTheBound) {
    FramePeer peer([](FramePeer::Link&, const std::string&, int) {});
    CommandChannelLimits limits;
    limits.waitSeconds = 1;
    SetCommandChannelLimits(limits);
    CWebHandle handle;
    handle.SetTarget(kLocal, peer.port());
    EXPECT_EQ(handle.SendCommand("GetInitStat.op", nullptr, 0), -1);
    // The call failed, yet the request had gone out. The flag keeps that apart from a request that
    // never left, because the service may already have acted on this one.
    EXPECT_TRUE(handle.m_bRequestSent);
}

TEST_F(WebHandleTest, RetargetingReconnectsWithoutGreeting) {
    auto answer = [](FramePeer::Link& link, const std::string& body, int) {
        if (body != "helo") link.Frame("ok..=");
    };
    FramePeer a(answer), b(answer);
    CWebHandle handle;
    handle.SetTarget(kLocal, a.port());
    EXPECT_EQ(handle.SendCommand("one", nullptr, 0), 1);
    // Another port makes the open connection useless, so "two" is the first frame b receives, with
    // no "helo" before it.
    handle.SetTarget(kLocal, b.port());
    EXPECT_EQ(handle.SendCommand("two", nullptr, 0), 1);
    EXPECT_EQ(b.Bodies(), std::vector<std::string>{"two"});
    // Setting the same target again keeps the connection: "three" follows a greeting and b still
    // counts one GET.
    handle.SetTarget(kLocal, b.port());
    EXPECT_EQ(handle.SendCommand("three", nullptr, 0), 1);
    EXPECT_EQ(b.Bodies(), (std::vector<std::string>{"two", "helo", "three"}));
    EXPECT_EQ(b.gets.load(), 1);
}

TEST_F(WebHandleTest, AConnectionClosedByThePeerWhileIdleIsReplacedBeforeUse) {
    FramePeer peer([](FramePeer::Link& link, const std::string& body, int) {
        if (body == "helo") return;
        link.Frame("ok..=");
        link.Close();  // the service drops the connection after answering
    });
    CWebHandle handle;
    handle.SetTarget(kLocal, peer.port());
    EXPECT_EQ(handle.SendCommand("one", nullptr, 0), 1);
    // Wait (bounded) until the close has reached this side.
    pollfd p{handle.m_pStream->GetHandle(), POLLIN, 0};
    // The peer's close makes the socket readable. Without this wait the second command could go
    // out before the close arrives, and the idle check would not be what is tested.
    ASSERT_EQ(::poll(&p, 1, 5000), 1);
    EXPECT_EQ(handle.SendCommand("two", nullptr, 0), 1) << "no failed attempt first";
    EXPECT_EQ(peer.gets.load(), 2);
}

TEST_F(WebHandleTest, AddAndPasteAreNotResentAfterALostReply) {
    FramePeer peer([](FramePeer::Link& link, const std::string& body, int) {
        if (body == "helo") return;
        link.Close();  // the request arrives whole, the reply never comes
    });
    CWebHandle handle;
    handle.SetTarget(kLocal, peer.port());
    std::string id;
    const std::uint8_t image[] = {1, 2, 3};
    // After a lost reply the service may have carried out the add already, so repeating it could
    // create a second monitor. Saving the same data twice has no such effect, which is why the
    // save below is sent again.
    EXPECT_EQ(SendAddMonitor(&handle, "1.SD.1", image, 3, id), -1);
    EXPECT_EQ(SendPasteMonitor(&handle, "a", "b", "c", id), -1);
    EXPECT_EQ(SendSaveMonitor(&handle, image, 3), -1);
    auto bodies = peer.Bodies();
    // One add, one paste and two saves. No greeting appears among them because every lost reply
    // also ended its connection.
    ASSERT_EQ(bodies.size(), 4u);
    EXPECT_EQ(bodies[0], Data("AddMonitor", std::string("1.SD.1\0\x01\x02\x03", 10)));
    // Each of the three texts ends in a zero and one more zero closes the list, giving 7 bytes
    // here and four zeros when all three are empty.
    EXPECT_EQ(bodies[1], Data("PasteMonitor", std::string("a\0b\0c\0\0", 7)));
    EXPECT_EQ(bodies[2].substr(0, 11), "SaveMonitor") << "a save is repeated";
    EXPECT_EQ(bodies[3].substr(0, 11), "SaveMonitor");
}

TEST_F(WebHandleTest, AddIsResentWhenTheServiceRefusedIt) {
    int calls = 0;
    FramePeer peer([&](FramePeer::Link& link, const std::string& body, int) {
        if (body == "helo") return;
        // An error reply shows that the service answered and refused, unlike a lost reply, so the
        // sender may try again. The first call is refused and the second accepted.
        link.Frame(++calls == 1 ? "error=7" : "ok..=1.SD.1.SubMonitor.Ping_2");
    });
    CWebHandle handle;
    handle.SetTarget(kLocal, peer.port());
    std::string id;
    EXPECT_EQ(SendAddMonitor(&handle, "1.SD.1", nullptr, 0, id), 1);
    EXPECT_EQ(id, "1.SD.1.SubMonitor.Ping_2");
    std::string pasted;
    // Starting the count again puts the paste through the same refusal and second try.
    calls = 0;
    EXPECT_EQ(SendPasteMonitor(&handle, "", "", "", pasted), 1);
    EXPECT_EQ(peer.Bodies().back(), Data("PasteMonitor", std::string(4, '\0')));
}

TEST_F(WebHandleTest, FileDataRepliesFillTheMapsAndStopAtTheFirstBadValue) {
    std::string next;
    FramePeer peer([&](FramePeer::Link& link, const std::string& body, int) {
        if (body != "helo") link.Frame(next);
    });
    CWebHandle handle;
    handle.SetTarget(kLocal, peer.port());
    FileCommandRecord record;
    // The buffer takes its size from the record itself; an empty record needs 21 bytes, and the
    // pack call reports the same number as written.
    std::vector<std::uint8_t> data(record.GetFileDataSize());
    EXPECT_EQ(data.size(), 21u);
    int written = 0;
    ASSERT_EQ(record.PackFileData(data.data(), static_cast<int>(data.size()), written), 1);
    EXPECT_EQ(written, 21);

    next = "ok..=" + PackedInt(0);
    EXPECT_EQ(SendGetAllFileData(&handle, data.data(), written), 1);
    for (auto& m : handle.m_fileMaps) EXPECT_TRUE(m.empty());

    // The count of 2 holds for each map in turn, not for the whole reply: k and j go to the first,
    // the two k pairs to the second, x and y to the third.
    next = "ok..=" + PackedInt(2) + PackedText("k") + PackedText("1") + PackedText("j") +
           PackedText("2") + PackedText("k") + PackedText("first") + PackedText("k") +
           PackedText("second") + PackedText("x") + PackedText("3") + PackedText("y") +
           PackedText("4");
    EXPECT_EQ(SendGetAllFileData(&handle, data.data(), written), 1);
    EXPECT_EQ(handle.m_fileMaps[1].size(), 1u);
    EXPECT_EQ(handle.m_fileMaps[1]["k"], "first") << "a repeated key keeps its first value";
    EXPECT_EQ(handle.m_fileMaps[2]["y"], "4");

    // The count promises far more pairs than the reply holds. Reading stores a=b, finds no value
    // for c and stops. The first map held two entries before, so a size of 1 also shows that old
    // contents are dropped.
    next = "ok..=" + PackedInt(0x7FFFFFFF) + PackedText("a") + PackedText("b") + PackedText("c");
    EXPECT_EQ(SendGetAllFileData(&handle, data.data(), written), kPackValueUnreadable);
    EXPECT_EQ(handle.m_fileMaps[0].size(), 1u) << "nothing invented for the missing pairs";
    EXPECT_TRUE(handle.m_fileMaps[1].empty());

    next = "ok..=" + PackedText("show run");
    EXPECT_EQ(SendGetFileData(&handle, data.data(), written), 1);
    EXPECT_EQ(GetFileResultText(&handle), "show run");
    // This sender turns a refusal into 0 and does not pass on the 5, unlike SendCommand.
    next = "error=5";
    EXPECT_EQ(SendExcuteCmd(&handle, data.data(), written), 0);
    next = "ok..=" + PackedText("done");
    EXPECT_EQ(SendExcuteCmd(&handle, data.data(), written), 1);
    EXPECT_EQ(handle.m_strCommandResult, "done");
    next = "ok..=" + std::string("\x03\x01", 2);
    EXPECT_EQ(SendExcuteCmd(&handle, data.data(), written), kPackValueUnreadable);
}

TEST_F(WebHandleTest, CommandFormOfAFileCommandRecord) {
    FileCommandRecord record;
    record.m_strText[0] = "1.SD.1";
    record.m_strText[8] = "ssh";
    record.m_list = {"show run", "exit"};
    // Sizing the record also leaves m_nCount at the number of list entries, and that count is the
    // first value packed.
    int size = record.GetCommandSize();
    EXPECT_EQ(record.m_nCount, 2);
    std::vector<std::uint8_t> buffer(size);
    int written = 0;
    // The written count comes before the buffer size here, while PackFileData takes them the other
    // way round.
    ASSERT_EQ(record.PackCommand(buffer.data(), written, size), 1);
    EXPECT_EQ(written, size);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()),
              PackedInt(2) + PackedText("1.SD.1") + PackedText("ssh") + PackedText("") +
                  PackedText("show run") + PackedText("exit"));
    // A buffer one byte too small is refused with 0.
    EXPECT_EQ(record.PackCommand(buffer.data(), written, size - 1), 0);
}

TEST_F(WebHandleTest, PoolHandsOutTheLastReturnedHandleFirstAndWaitsWhenEmpty) {
    CWebHandle* a = nullptr;
    CWebHandle* b = nullptr;
    ASSERT_TRUE(AcquireWebHandle(kLocal, 1, a));
    ASSERT_TRUE(AcquireWebHandle(kLocal, 1, b));
    ReturnWebHandle(a);
    ReturnWebHandle(b);
    CWebHandle* first = nullptr;
    CWebHandle* second = nullptr;
    ASSERT_TRUE(AcquireWebHandle(kLocal, 1, first));
    ASSERT_TRUE(AcquireWebHandle(kLocal, 1, second));
    // The handle returned last comes out first, so b precedes a.
    EXPECT_EQ(first, b);
    EXPECT_EQ(second, a);
    ReturnWebHandle(second);
    ReturnWebHandle(first);

    // The pool is emptied by its own count, so the test does not depend on how many handles it
    // holds.
    int free = CountFreeWebHandles();
    std::vector<CWebHandle*> held(free);
    for (auto& h : held) ASSERT_TRUE(AcquireWebHandle(kLocal, 1, h));
    // A non-null start value, never dereferenced, shows that a failed acquire sets the pointer to
    // null.
    CWebHandle* extra = reinterpret_cast<CWebHandle*>(1);
    EXPECT_FALSE(AcquireWebHandle(kLocal, 1, extra));
    EXPECT_EQ(extra, nullptr);
    // Waiting goes through the host's sleep, and the acquire gives up after five of them. The
    // earlier acquires found a free handle and added none.
    EXPECT_EQ(host_.sleeps.load(), 5);
    {
        std::lock_guard<std::mutex> g(host_.lock);
        // Returning a handle from inside the sleep lets the waiting acquire find it on its next
        // look.
        host_.onSleep = [&] { ReturnWebHandle(held.back()); };
    }
    EXPECT_TRUE(AcquireWebHandle(kLocal, 1, extra));
    EXPECT_EQ(extra, held.back());
    {
        std::lock_guard<std::mutex> g(host_.lock);
        // The callback must go before the handles are returned, as a later sleep would hand back
        // the same one again.
        host_.onSleep = nullptr;
    }
    // This handle is now held through extra; leaving it in the list would return it twice.
    held.pop_back();
    ReturnWebHandle(extra);
    for (CWebHandle* h : held) ReturnWebHandle(h);
    EXPECT_EQ(CountFreeWebHandles(), free);
}

}  // namespace
