// The monitor work stream against a scripted peer: request frames, head checks, chunks, the
// end marker, malformed records, the bounds, and the retry of the full fetch.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>

#include "console/data/task_record.h"
#include "console/data/web_handle.h"
#include "frame_peer.h"
#include "packed_bytes.h"
#include "test_host.h"

namespace {

const std::string kLoopbackHost = "127.0.0.1";
const std::string kHead = "Start\n\nVersion=1.5\nRecords=all\n";
const std::string kEnd = "End..\n\n";

// The state form of a group: the number 3 first, then the id and the other values in a set order.
// Nothing in it gives the record's total length.
std::string Group(const std::string& id) {
    return PackedInt(3) + PackedText(id) + PackedText("g") + PackedInt(0) + PackedText("0");
}
// The full form carries a count and then that many name and value pairs, here the single pair
// zqname=g.
std::string FullGroup(const std::string& id) {
    return PackedInt(3) + PackedText(id) + PackedInt(1) + PackedText("zqname") + PackedText("g");
}

// A peer that answers the two request frames with the given replies (after "helo" frames).
class StreamPeer {
public:
    using Reply = std::function<void(FramePeer::Link&, int attempt)>;
    // Only the parameter frame, which begins with "getsub=0", triggers the reply; the verb frame
    // and greetings pass unanswered. The attempt number starts at 0. The handler uses attempts,
    // declared after peer_, so no client may connect before the object is complete.
    explicit StreamPeer(Reply reply)
        : peer_([this, reply](FramePeer::Link& link, const std::string& body, int) {
              if (body.rfind("getsub=0", 0) == 0) reply(link, attempts++);
          }) {}
    FramePeer peer_;
    std::atomic<int> attempts{0};
};

class WorkStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        CommandChannelLimits limits;
        limits.waitSeconds = 5;
        SetCommandChannelLimits(limits);
    }
    void TearDown() override {
        for (TaskRecord* r : handle_.m_records) delete r;
        SetCommandChannelLimits(CommandChannelLimits());
    }
    std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        for (TaskRecord* r : handle_.m_records) ids.push_back(r->m_strId);
        return ids;
    }
    // Drops the records of the previous fetch, so Ids() shows the latest one alone. Fetching again
    // from the same peer keeps an open connection, since the target does not change.
    int StateFetch(StreamPeer& peer, std::list<std::string> ids = {"1"}) {
        for (TaskRecord* r : handle_.m_records) delete r;
        handle_.m_records.clear();
        handle_.SetTarget(kLoopbackHost, peer.peer_.port());
        return StartMonitorWorkFetch(&handle_, ids, kLoopbackHost, -1);
    }
    TestDataHost host_;
    CWebHandle handle_;
};

TEST_F(WorkStreamTest, RequestIsTheVerbThenTheParameterFrame) {
    StreamPeer peer([](FramePeer::Link& link, int) {
        link.Frame(kHead);
        link.Frame(kEnd);
    });
    EXPECT_EQ(StateFetch(peer, {"1.SD.1", "1.SD.2"}), 1);
    EXPECT_EQ(StateFetch(peer, {}), 1);
    auto bodies = peer.peer_.Bodies();
    // The first fetch sends two frames; the second sends a greeting and then its own two.
    ASSERT_EQ(bodies.size(), 5u);
    EXPECT_EQ(bodies[0], "GetSerialStatData.op");
    // "getsub=0" and each id end in a zero: 9 + 7 + 7 = 23 bytes, then 11 more zeros make 34. With
    // no ids only 9 + 11 = 20 remain. The literal is split so that no digit follows an octal
    // escape.
    EXPECT_EQ(bodies[1], std::string("getsub=0\0"
                                     "1.SD.1\0"
                                     "1.SD.2\0",
                                     23) +
                             std::string(11, '\0'));
    EXPECT_EQ(bodies[1].size(), 34u);
    EXPECT_EQ(bodies[2], "helo");
    EXPECT_EQ(bodies[4].size(), 20u);
    EXPECT_TRUE(Ids().empty()) << "an end marker first gives no records";
}

TEST_F(WorkStreamTest, ChunksAreUnpackedAndABadRecordEndsOnlyItsChunk) {
    std::atomic<int> arrived{0};
    StreamPeer peer([](FramePeer::Link& link, int) {
        link.Frame(kHead);
        link.Frame(Group("1") + Group("1.SG.1"));
        // The second record breaks off after its id. The reader cannot tell where the next one
        // begins, so "1.SG.9" is lost while "1.SG.2", already unpacked, stays.
        link.Frame(Group("1.SG.2") + PackedInt(3) + PackedText("cut") + "\x0C" + Group("1.SG.9"));
        // A record that opens with 5 is not accepted, so this chunk gives nothing, not even the
        // valid group behind it.
        link.Frame(PackedInt(5) + Group("1.SG.8"));
        link.Frame(Group("1.SG.3"));
        // The marker counts at the start of the chunk; the bytes behind it are ignored.
        link.Frame(kEnd + "trailing bytes");
    });
    // The callback receives just the handle, so the counter reaches it through m_pCallbackContext.
    handle_.m_pfnChunkArrived = [](CWebHandle* h) {
        ++*static_cast<std::atomic<int>*>(h->m_pCallbackContext);
    };
    handle_.m_pCallbackContext = &arrived;
    EXPECT_EQ(StateFetch(peer), 1);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"1", "1.SG.1", "1.SG.2", "1.SG.3"}));
    // The four chunks between head and end marker each count, including the two with bad records.
    EXPECT_EQ(arrived.load(), 4);
    EXPECT_TRUE(handle_.IsConnected()) << "the connection stays for the next holder";
}

TEST_F(WorkStreamTest, BadHeadsAndChunksFailTheReaderAndDisconnect) {
    // The reader may give up while the peer is still sending, and the next case then sets the
    // next reply: the peer sends its own copy, taken under the lock.
    std::mutex replyLock;
    std::string reply;
    StreamPeer peer([&](FramePeer::Link& link, int) {
        std::string bytes;
        {
            std::lock_guard<std::mutex> lock(replyLock);
            bytes = reply;
        }
        link.Raw(bytes);
        link.Close();
    });
    auto frame = [](const std::string& body) {
        return FramePeer::Link::Head(static_cast<int>(body.size())) + body;
    };
    // The first five cases fail at the head, the others after a good one. The sizes are the first
    // ones refused: 200 against a bound of 199, and one byte over 1 MiB.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"version 1.4", frame("Start\n\nVersion=1.4\n")},
        {"no version", frame("Start\n\nRecords=all\n")},
        {"no start", frame("Begin\n\nVersion=1.5\n")},
        {"head over 199 bytes", FramePeer::Link::Head(200) + std::string(200, 'x')},
        {"negative head", FramePeer::Link::Head(-5)},
        {"chunk over 1 MiB", frame(kHead) + FramePeer::Link::Head(1024 * 1024 + 1)},
        {"negative chunk", frame(kHead) + FramePeer::Link::Head(-1)},
        {"chunk tag", frame(kHead) + std::string("\x01\x05\x00\x00\x00", 5)},
        {"no end marker", frame(kHead) + frame(Group("1"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::lock_guard<std::mutex> lock(replyLock);
            reply = c.bytes;
        }
        EXPECT_EQ(StateFetch(peer), -1);
        EXPECT_FALSE(handle_.IsConnected());
    }
    // These are the records of the last case alone, because each fetch starts with an empty list:
    // its group arrived whole before the missing end marker failed the fetch.
    EXPECT_EQ(Ids(), std::vector<std::string>{"1"}) << "records unpacked before the failure stay";
}

TEST_F(WorkStreamTest, FullFetchRetriesOnceAndDropsTheFailedAttemptsChunks) {
    StreamPeer peer([](FramePeer::Link& link, int attempt) {
        link.Frame(kHead);
        link.Frame(FullGroup("1.SG.1"));
        // The first attempt delivers a complete record but no end marker, so it fails with
        // something already unpacked. Keeping that record would list "1.SG.1" twice after the
        // retry.
        if (attempt == 0) return link.Close();
        link.Frame(kEnd);
    });
    handle_.SetTarget(kLoopbackHost, peer.peer_.port());
    EXPECT_EQ(handle_.FetchFullData({"1.SG.1"}, kLoopbackHost, -1), 1);
    EXPECT_EQ(Ids(), std::vector<std::string>{"1.SG.1"}) << "no record twice";
    EXPECT_EQ(peer.attempts.load(), 2);
    EXPECT_EQ(peer.peer_.gets.load(), 2);
    auto bodies = peer.peer_.Bodies();
    // Two frames for each attempt and no greeting, because the retry runs on a connection of its
    // own.
    ASSERT_EQ(bodies.size(), 4u);
    EXPECT_EQ(bodies[2], "GetSerialFullData.op") << "both frames again on a new connection";
    ASSERT_EQ(handle_.m_records.size(), 1u);
    EXPECT_EQ(handle_.m_records.front()->m_props["zqname"], vorn::VariableData("g"));
}

TEST_F(WorkStreamTest, FullFetchGivesUpAfterTwoFailedAttempts) {
    StreamPeer peer([](FramePeer::Link& link, int) {
        // Every attempt meets the wrong version, so the retry cannot help and the count must stop
        // at two.
        link.Frame("Start\n\nVersion=1.4\n");
        link.Close();
    });
    handle_.SetTarget(kLoopbackHost, peer.peer_.port());
    EXPECT_EQ(handle_.FetchFullData({"1"}, kLoopbackHost, -1), -1);
    EXPECT_EQ(peer.attempts.load(), 2);
    EXPECT_TRUE(handle_.m_records.empty());
}

TEST(WorkStreamMarkersTest, EndMarkerAndVersion) {
    const auto* end = reinterpret_cast<const std::uint8_t*>("End..\n\nmore");
    EXPECT_TRUE(IsEndMarker(end, 7));
    EXPECT_TRUE(IsEndMarker(end, 11));
    // The marker is 7 bytes long. With a length of 6 it is not recognised, although the buffer
    // goes on: the given length decides, not the memory behind it.
    EXPECT_FALSE(IsEndMarker(end, 6));
    const std::string head = "Start\n\nX=1\nVersion=1.5\n";
    EXPECT_EQ(ReadHeadVersion(reinterpret_cast<const std::uint8_t*>(head.data()),
                              static_cast<int>(head.size())),
              "1.5");
    // Without a line end the version may be cut short, as "1.5" could be the start of "1.50", so
    // the result is empty.
    const std::string open = "Start\n\nVersion=1.5";
    EXPECT_EQ(ReadHeadVersion(reinterpret_cast<const std::uint8_t*>(open.data()),
                              static_cast<int>(open.size())),
              "");
}

}  // namespace
