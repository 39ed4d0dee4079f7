// Request frames byte for byte and the client's handling of replies, against a scripted
// loopback peer that records what it receives and answers with bytes built here.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "datalane/datalane.h"
#include "testing/loopback_peer.h"
#include "testing/temp_folder.h"
#include "wire_bytes.h"

using datalane_test::Bytes;
using datalane_test::Hex;
using tarvex_test::LoopbackPeer;
using tarvex_test::PeerConnection;

namespace {

// The pointer with all bits set, minus one when read as a signed number. The close calls leave it
// in the caller's variable, and so does an open that fails after its argument checks. Calls that
// are given it return 109. It differs from null, so tests can start a variable at one value and
// see whether the call wrote the other.
void* const kNone = reinterpret_cast<void*>(~std::uintptr_t{0});

// Port, time-out and reply limit are process-wide settings, not properties of a connection, so a
// value set in one test would reach the next. The fixture puts time-out and limit back before each
// test. The port is left to the test, which has to call Use before its first open.
class FrameTest : public ::testing::Test {
protected:
    // Five seconds bounds the damage when a scripted peer and the client disagree about a length:
    // the call then ends with 107 instead of hanging the run.
    void SetUp() override {
        SetTimeout(5);
        SetMaxReplyLength(256u * 1024u * 1024u);
    }
    // GoogleTest also runs this after a failed ASSERT has left the test body early, so a test may
    // end with a time-out of 0 or a tiny reply limit and still not disturb the following ones.
    void TearDown() override {
        SetServerPort(8123);
        SetTimeout(20);
        SetMaxReplyLength(256u * 1024u * 1024u);
    }
    // Affects opens made after it; a handle that is already open keeps its connection. As a
    // protected member it cannot be reached from free functions, which is why SelectWith calls
    // SetServerPort itself.
    static void Use(const LoopbackPeer& peer) { SetServerPort(peer.port()); }
};

// ---- Request blocks as the protocol lays them out. ----
Bytes OpenMqRequest(const std::string& queue, const std::string& second, int number,
                    unsigned flags) {
    // The body counts its own size word: 4 + 100 + 50 + 2 + 4 + 4 = 164. The two zero bytes bring
    // the number to offset 156, a multiple of four. With the 12-byte head the frame is 176 bytes,
    // the figure the queue tests read for an open and cut off with substr(176).
    Bytes b;
    b.Head(12, 2, 2).I32(164).Field(queue, 100).Field(second, 50).Zero(2).I32(number).U32(flags);
    return b;
}
// Body of 4 + 1 + 1 + 2 + 4 = 12 bytes, so a queue operation without a block behind it is a
// 24-byte frame. The argument carries the wait of a pop or peek, and the flag byte carries the low
// byte of a push's last parameter.
Bytes QueueOp(std::uint8_t op, std::uint8_t flag, std::uint32_t argument) {
    Bytes b;
    b.Head(12, 2, 5).I32(12).U8(op).U8(flag).Zero(2).U32(argument);
    return b;
}
// 4 + 256 + 256 + 4 = 520 bytes behind the head, 532 in all. A name may have 255 characters at
// most, because its field must also hold the terminator.
Bytes OpenKeyRequest(const std::string& main, const std::string& path, unsigned flags) {
    Bytes b;
    b.Head(12, 3, 3).I32(520).Field(main, 256).Field(path, 256).U32(flags);
    return b;
}
// 4 + 1 + 3 + 4 + 256 = 268 bytes behind the head, 280 in all. Operations that need no name send
// the whole name field as zeros.
Bytes KeyOp(std::uint8_t op, unsigned flags, const std::string& name) {
    Bytes b;
    b.Head(12, 3, 8).I32(268).U8(op).Zero(3).U32(flags).Field(name, 256);
    return b;
}
Bytes OpenDbRequest(const std::string& db, const std::string& second, const std::string& third,
                    unsigned flags) {
    // 4 + 60 + 60 + 50 + 2 + 4 = 180 bytes behind the head, 192 in all. The limits of 59, 59 and
    // 49 characters for the three texts each leave one byte for the terminator.
    Bytes b;
    b.Head(12, 1, 1).I32(180).Field(db, 60).Field(second, 60).Field(third, 50).Zero(2).U32(flags);
    return b;
}
// The expected image of TableOperationBody: operation at offset 4, table name from 5 to 260, three
// zero bytes, then the two numbers at 264 and 268. With the head it is 284 bytes; blocks that
// belong to an operation follow directly.
Bytes TableOp(std::uint8_t op, const std::string& table, std::int32_t first, std::int32_t second) {
    Bytes b;
    b.Head(12, 1, 4).I32(272).U8(op).Field(table, 256).Zero(3).I32(first).I32(second);
    return b;
}
// A serialised 32-bit integer and a serialised text.
std::string IntValue(std::int32_t v) { return Bytes().U8(3).I32(v).str(); }
// Type byte 1, the characters and a terminator, so "hello" takes 7 bytes. An integer is type byte
// 3 and four bytes, always 5. These two sizes appear in most of the length sums below.
std::string TextValue(const std::string& s) { return Bytes().U8(1).Cstr(s).str(); }
// The count comes first, then each value behind its own size word, which does not count itself. A
// list with one integer is 4 + 4 + 5 = 13 bytes; an empty list is still the 4-byte count.
std::string ValueList(const std::vector<std::string>& values) {
    Bytes b;
    b.I32(static_cast<std::int32_t>(values.size()));
    for (const auto& v : values) b.I32(static_cast<std::int32_t>(v.size())).Raw(v);
    return b.str();
}
// 4 + 1 + 51 = 56 bytes. A name of 51 characters fills the field and leaves no terminator, which
// is why the client refuses to send one and rejects one it receives.
std::string FieldDef(const std::string& name, std::uint8_t type) {
    return Bytes().I32(56).U8(type).Field(name, 51).str();
}
// The first word is the size of the whole list, itself and the count included: three fields give 8
// + 3 * 56 = 176. The malformed lists further down break one of these two words or one definition.
std::string FieldList(const std::vector<std::pair<std::string, std::uint8_t>>& fields) {
    Bytes b;
    b.I32(static_cast<std::int32_t>(8 + 56 * fields.size()))
        .I32(static_cast<std::int32_t>(fields.size()));
    for (const auto& [name, type] : fields) b.Raw(FieldDef(name, type));
    return b.str();
}
// A 36-byte header and the value list. The first word is the full length, the second the length of
// the values alone, so the two must differ by 36: one integer gives 49 and 13. The time stands at
// offset 12 and the id at offset 28.
std::string Record(std::int64_t id, std::int64_t time, const std::string& values) {
    Bytes b;
    b.I32(static_cast<std::int32_t>(36 + values.size()))
        .I32(static_cast<std::int32_t>(values.size()));
    b.I32(0).I64(time).I64(0).I64(id).Raw(values);
    return b.str();
}
// The total is computed from the bytes, but the count is taken from the caller as it is, so the
// two have to be kept in step by hand.
std::string RecordData(const std::vector<std::string>& records, std::int32_t count) {
    std::string all;
    for (const auto& r : records) all += r;
    return Bytes().I32(static_cast<std::int32_t>(8 + all.size())).I32(count).Raw(all).str();
}
// This outer length does not count itself, while the first word inside a field list, name list or
// record data does. A field list of 176 bytes therefore starts with 176 twice, once for the
// transfer and once for its own layout.
std::string WithLength(const std::string& bytes) {
    return Bytes().I32(static_cast<std::int32_t>(bytes.size())).Raw(bytes).str();
}

// A script that answers every open with status 1 and then serves `requests` on the same
// connection: each reads its request length and sends its reply.
struct Exchange {
    // The size of the whole frame: head, body and blocks. It has to match what the client sends
    // exactly, since the script answers when that many bytes are in; a size too large would leave
    // both sides waiting.
    std::size_t requestSize;
    std::string reply;
};
// The open has no special place here: the first exchange of each list supplies its size and its
// reply. The list is captured by copy because the script runs on after Serve has returned. An
// empty reply means that the request is read and left unanswered.
LoopbackPeer::Script Serve(std::vector<Exchange> exchanges) {
    return [exchanges](PeerConnection& c) {
        for (const auto& e : exchanges) {
            if (!c.Read(e.requestSize)) return;
            if (!e.reply.empty()) c.Send(e.reply);
        }
        // Holds the connection until the client closes it. Returning straight after the last reply
        // could end the connection under a client that is still using its handle.
        c.WaitClosed();
    };
}

// The kind must fit the service that was asked: the tests answer queues with 4, keys with 8,
// tables with 2 and server services with 16. A head of another kind makes these calls return 108,
// whatever its status says.
std::string Head(std::int32_t kind, std::int32_t status) {
    return Bytes().Head(12, kind, status).str();
}

// ---- Message queues. ----

TEST_F(FrameTest, QueueRequestsAreLaidOutFieldByField) {
    // A message is a 24-byte head (own size, zero, time at offset 8, record size at 16, zero) and
    // a record. The record's first word counts itself: 4 + 2 for "5" and its terminator + 7 for
    // the text = 13. The size stands in both head and record, and both must agree.
    const std::string popped = Bytes()
                                   .I32(24)
                                   .I32(0)
                                   .I64(1234567)
                                   .I32(4 + 2 + 7)
                                   .I32(0)
                                   .I32(4 + 2 + 7)
                                   .Cstr("5")
                                   .Raw(TextValue("hello"))
                                   .str();
    // The replies are used up in the order of the calls below: open, push, pop, peek, count,
    // clear, delete. The push frame is 12 + 12 + 4 for the block length, then 4 + 3 + 5 for size
    // word, label "12" and integer, 40 bytes. The count comes back as a bare integer with no
    // length word before it.
    LoopbackPeer peer(Serve({
        {12 + 164, Head(4, 1)},
        {12 + 12 + 4 + 4 + 3 + 5, Head(4, 1)},
        {24, Head(4, 1) + WithLength(popped)},
        {24, Head(4, 1) + WithLength(popped)},
        {24, Head(4, 1) + Bytes().I32(3).str()},
        {24, Head(4, 1)},
        {24, Head(4, 1)},
    }));
    Use(peer);
    void* q = kNone;
    // The last two arguments travel in the opposite order: the expected frame below holds 4 at the
    // number's place and 1 in the flags word at the end.
    ASSERT_EQ(1, OpenMQ("127.0.0.1", "alertmq", "", q, 1, 4));
    ASSERT_NE(kNone, q);
    // The flag field of a queue operation is one byte, so 0x1234 arrives as 0x34.
    EXPECT_EQ(1, PushMQMessage(q, vorn::VariableData(7), "12", 0x1234));
    std::string text, label;
    std::int64_t time = 0;
    // The pop goes into a string and the peek below into a variant value. Both decode the same
    // message bytes, so the results must agree whichever overload is used.
    EXPECT_EQ(1, PopMQMessage(q, text, label, time, 0xFFFFFFFFu));
    EXPECT_EQ("hello", text);
    EXPECT_EQ("5", label);
    EXPECT_EQ(1234567, time);
    vorn::VariableData value;
    EXPECT_EQ(1, PeekMQMessage(q, value, label, time, 4000));
    EXPECT_STREQ("hello", value.GetString());
    int count = 0;
    EXPECT_EQ(1, GetMQMessageCount(q, count));
    EXPECT_EQ(3, count);
    EXPECT_EQ(1, ClearMQ(q));
    EXPECT_EQ(1, DeleteMQ(q));
    EXPECT_NE(kNone, q);  // a deleted queue's handle stays open
    CloseZQHandle(q);
    EXPECT_EQ(kNone, q);

    // One string for the whole conversation, so order, padding and block lengths are compared
    // together. After the push come operation 4 for the endless pop, 3 for the peek with a limit,
    // 7 for the count, 8 for the clear and 6 for the delete.
    const std::string expected =
        OpenMqRequest("alertmq", "", 4, 1).str() + QueueOp(1, 0x34, 0).str() +
        Bytes().I32(12).I32(12).Cstr("12").Raw(IntValue(7)).str() +
        QueueOp(4, 0, 0xFFFFFFFFu).str() + QueueOp(3, 0, 4000).str() + QueueOp(7, 0, 0).str() +
        QueueOp(8, 0, 0).str() + QueueOp(6, 0, 0).str();
    EXPECT_EQ(Hex(expected), Hex(peer.received()));
}

// A wait of 0xFFFFFFFF is not just a large number: it selects another operation, 4 instead of 2
// for a pop and 5 instead of 3 for a peek. The waits 0, 20000 and 30000 keep the plain operation.
// In each case the wait itself is still sent in the argument.
TEST_F(FrameTest, PopWaitChoosesTheOperation) {
    struct Case {
        bool pop;
        unsigned wait;
        std::uint8_t op;
    } cases[] = {{true, 0, 2},  {true, 20000, 2},  {true, 0xFFFFFFFFu, 4},
                 {false, 0, 3}, {false, 30000, 3}, {false, 0xFFFFFFFFu, 5}};
    for (const auto& c : cases) {
        // A new peer for each case, so that its record holds one open and one operation, and
        // everything from byte 176 on is the operation under test.
        LoopbackPeer peer(Serve({{176, Head(4, 1)}, {24, Head(4, 9)}}));
        Use(peer);
        void* q = kNone;
        ASSERT_EQ(1, OpenMQ("127.0.0.1", "q", "", q, 1, 4));
        vorn::VariableData v;
        std::string label;
        std::int64_t time = 0;
        const int rc = c.pop ? PopMQMessage(q, v, label, time, c.wait)
                             : PeekMQMessage(q, v, label, time, c.wait);
        EXPECT_EQ(9, rc);  // the server's status passes through
        CloseZQHandle(q);
        EXPECT_EQ(Hex(QueueOp(c.op, 0, c.wait)), Hex(peer.received().substr(176)));
    }
}

TEST_F(FrameTest, TextPopRefusesNonTextAndStoresNothing) {
    // The message is well formed, with a record of 4 + 1 for the empty label + 5 for the integer =
    // 10 bytes. The refusal can thus come from the value's type alone, which has its own code,
    // 237, apart from the 108 for broken bytes.
    const std::string message = Bytes()
                                    .I32(24)
                                    .I32(0)
                                    .I64(99)
                                    .I32(4 + 1 + 5)
                                    .I32(0)
                                    .I32(10)
                                    .Cstr("")
                                    .Raw(IntValue(5))
                                    .str();
    LoopbackPeer peer(Serve({{176, Head(4, 1)}, {24, Head(4, 1) + WithLength(message)}}));
    Use(peer);
    void* q = kNone;
    ASSERT_EQ(1, OpenMQ("127.0.0.1", "q", "", q, 1, 4));
    // Each output starts with something the message does not contain (its label is empty and its
    // time 99), so storing label or time before the type check would be noticed.
    std::string text = "before", label = "label";
    std::int64_t time = 7;
    EXPECT_EQ(237, PopMQMessage(q, text, label, time, 0));
    EXPECT_EQ("before", text);
    EXPECT_EQ("label", label);
    EXPECT_EQ(7, time);
    CloseZQHandle(q);
}

TEST_F(FrameTest, MalformedPopRepliesGive108) {
    // The smallest valid message: the 24-byte head and a record of 4 + 1 + 1 = 6 bytes, an empty
    // label and a lone type byte 0. The cases splice it at 4 (behind the head size), at 16 and 20
    // (around the record size) and at 24 (start of the record), so that each breaks one rule.
    const std::string good =
        Bytes().I32(24).I32(0).I64(1).I32(6).I32(0).I32(6).Cstr("").U8(0).str();
    struct Case {
        const char* what;
        std::string data;  // length word and bytes
        // Zero leaves the fixture's limit in place. The case with a limit announces 4097 bytes
        // against 4096 and sends none of them, so the call must decide from the length word;
        // waiting for the data would end in 107 instead.
        unsigned limit;
    } cases[] = {
        {"length 23", Bytes().I32(23).Zero(23).str(), 0},
        {"negative length", Bytes().I32(-5).str(), 0},
        {"length above the limit", Bytes().I32(4097).str(), 4096},
        {"message head not 24", WithLength(Bytes().I32(25).Raw(good.substr(4)).str()), 0},
        {"record beyond the message",
         WithLength(Bytes().Raw(good.substr(0, 16)).I32(7).Raw(good.substr(20)).str()), 0},
        {"record total differs",
         WithLength(good.substr(0, 24) + Bytes().I32(7).Cstr("").U8(0).str().substr(0, 6)), 0},
        {"label without terminator",
         WithLength(good.substr(0, 16) + Bytes().I32(6).I32(0).I32(6).Raw("ab").str()), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.limit != 0) SetMaxReplyLength(c.limit);
        LoopbackPeer peer(Serve({{176, Head(4, 1)}, {24, Head(4, 1) + c.data}}));
        Use(peer);
        void* q = kNone;
        ASSERT_EQ(1, OpenMQ("127.0.0.1", "q", "", q, 1, 4));
        vorn::VariableData v;
        std::string label;
        std::int64_t time = 0;
        EXPECT_EQ(108, PopMQMessage(q, v, label, time, 0));
        CloseZQHandle(q);
        // Put back inside the loop, because TearDown runs once for the whole test and the next
        // case would otherwise inherit the small limit.
        SetMaxReplyLength(256u * 1024u * 1024u);
    }
}

// A queue name of 100 or a second text of 50 characters would fill its field and leave no room for
// the terminator; 99 and 49 are the longest that pass, as the last open shows.
TEST_F(FrameTest, OpenMqChecksNamesBeforeConnecting) {
    LoopbackPeer peer(Serve({{176, Head(4, 1)}}));
    Use(peer);
    struct Case {
        std::string server, queue, second;
        int expected;
    } cases[] = {
        {"", "q", "", 102},
        {"127.0.0.1", "", "", 102},
        {"127.0.0.1", std::string(100, 'q'), "", 102},
        {"127.0.0.1", "q", std::string(50, 's'), 102},
    };
    for (const auto& c : cases) {
        // Null instead of kNone: an argument error must leave the variable alone, and a handle
        // reset by the call would show as kNone.
        void* q = nullptr;
        EXPECT_EQ(c.expected, OpenMQ(c.server, c.queue, c.second, q, 1, 4));
        EXPECT_EQ(nullptr, q);  // left as it was
    }
    // Has to come before the valid open below, which does connect.
    EXPECT_EQ(0, peer.connections());
    void* q = kNone;
    EXPECT_EQ(1, OpenMQ("127.0.0.1", std::string(99, 'q'), std::string(49, 's'), q, 1, 4));
    CloseZQHandle(q);
}

// Past the argument checks an open that fails does write the handle: it starts as null here and
// must end as kNone. A wrong head size or kind gives 108, another status is returned as it is, and
// a head that stops after 4 of its 12 bytes gives 107.
TEST_F(FrameTest, OpenRepliesThatAreNotSuccessLeaveNoHandle) {
    struct Case {
        std::string reply;
        int expected;
    } cases[] = {
        {Bytes().Head(13, 4, 1).str(), 108},
        {Bytes().Head(12, 8, 1).str(), 108},
        {Bytes().Head(12, 4, 77).str(), 77},
        {Bytes().I32(12).str(), 107},
    };
    for (const auto& c : cases) {
        LoopbackPeer peer([&c](PeerConnection& conn) {
            conn.Read(176);
            conn.Send(c.reply);
        });
        Use(peer);
        void* q = nullptr;
        EXPECT_EQ(c.expected, OpenMQ("127.0.0.1", "q", "", q, 1, 4));
        EXPECT_EQ(kNone, q);
    }
}

TEST_F(FrameTest, NoHandleGives109AndSendsNothing) {
    // Both values count as no handle, and the close calls further down turn either one into kNone.
    for (void* bad : {kNone, static_cast<void*>(nullptr)}) {
        void* h = bad;
        vorn::VariableData v(1);
        std::string s, label;
        std::int64_t t = 0, id = 0;
        int n = 0;
        std::list<std::string> names;
        std::list<std::pair<std::string, vorn::VariableData>> props;
        std::list<vorn::VariableData> values{vorn::VariableData(1)};
        std::list<std::pair<std::string, unsigned char>> fields{{"a", 3}};
        std::map<std::string, vorn::VariableData> row;
        vorn::TimeFace when;
        TableDYN dyn;
        std::unordered_map<unsigned, unsigned char> byNumber;
        std::unordered_map<std::string, unsigned char> byName;
        void* rs = kNone;
        // The other arguments are valid throughout, with names and lists that are not empty. This
        // matters for null, since a call may look at its arguments before it looks for a null
        // handle, and a bad name would then give 102 instead of 109.
        const int results[] = {
            PushMQMessage(h, v, "", 0),
            PopMQMessage(h, v, label, t, 0),
            PeekMQMessage(h, s, label, t, 0),
            ClearMQ(h),
            DeleteMQ(h),
            GetMQMessageCount(h, n),
            SelectSubKeys(h, names),
            SelectKeyPropertys(h, props),
            GetKeyProperty(h, "p", v),
            ReopenSubKey(h, "", 8),
            RenameKeys(h, "n"),
            AppendSubKey(h, s),
            AppendProperty(h, "p", v),
            EditProperty(h, "p", v),
            DeleteKey(h),
            DeleteProperty(h, "p"),
            ExportSubTree(h, "/nonexistent/x", true),
            CreateTable(h, "t", fields, 2, 0),
            CreateTableEx(h, "t", fields, 2, nullptr),
            RenameTable(h, "t", "u"),
            DeleteTable(h, "t"),
            QuickDeleteTable(h, "t"),
            GetAllTables(h, names),
            AppendRecord(h, "t", values),
            AppendRecord(h, "t", values, id),
            AppendRecordAndCtime(h, "t", values, 5),
            UpdateRecord(h, "t", 1, values),
            InsertRecord(h, "t", 1, values, 2),
            DeleteRecord(h, "t", std::int64_t{1}, 2),
            DeleteRecord(h, "t", when, 2),
            SelectAllRecord(h, rs, "t"),
            GetRecordCount(h, n),
            GetFields(h, fields),
            GetCursor(h, rs),
            CursorNext(h, row, id, when),
            CursorPre(h, row, id, when),
            ResetCursor(h),
            GetSimpleDYN(h, "t", dyn),
            GetDYN(h, "t", dyn, values),
            GetAllDYNTableState(h, "", byNumber, byName, false),
        };
        for (int rc : results) EXPECT_EQ(109, rc);
        // The five close functions share one signature, which lets them stand in a single braced
        // list; a close call with another signature would not compile here.
        for (auto close :
             {CloseZQHandle, CloseCTHandle, CloseDBHandle, CloseRSHandle, CloseCRHandle}) {
            void* c = bad;
            close(c);
            EXPECT_EQ(kNone, c);
            close(c);  // closing twice is harmless
            EXPECT_EQ(kNone, c);
        }
    }
}

TEST_F(FrameTest, PortZeroAndLongHostGive105) {
    void* h = nullptr;
    // With port 0 there is nothing to connect to, so no peer is needed. The 105 comes back alike
    // from the calls that open a handle and from those that ask the server directly.
    SetServerPort(0);
    EXPECT_EQ(105, OpenMQ("127.0.0.1", "q", "", h, 1, 4));
    EXPECT_EQ(105, OpenKey("127.0.0.1", "ZQSE", "", h, 8));
    EXPECT_EQ(105, OpenDB("127.0.0.1", "zqdb", "", "", h, 1));
    std::list<std::string> names;
    EXPECT_EQ(105, GetMQAllNames("127.0.0.1", names));
    // Starts as true to show that a failed query still writes the flag: an unreachable server is
    // reported as false together with the error code.
    bool state = true;
    EXPECT_EQ(105, GetZqmcState("127.0.0.1", state));
    EXPECT_FALSE(state);
    // A valid port again, so that the 105 below can come from the host text alone, which is
    // refused at 50 characters.
    LoopbackPeer peer(Serve({}));
    Use(peer);
    EXPECT_EQ(105, OpenMQ(std::string(50, 'h'), "q", "", h, 1, 4));
    EXPECT_EQ(kNone, h);
}

TEST_F(FrameTest, TransportFailureLeavesTheHandleOpen) {
    // The server takes a push and never answers: with a zero time-out the wait for its reply
    // head ends at once, and the handle stays usable for the next call.
    LoopbackPeer peer([](PeerConnection& c) {
        c.Read(176);
        c.Send(Head(4, 1));
        // The push of an integer with an empty label: head 12, operation 12, block length 4, then
        // 4 + 1 + 5 = 10 for size word, label and value. No reply is sent for it, so the next head
        // on this connection belongs to the clear.
        c.Read(12 + 12 + 4 + 10);
        c.Read(24);
        c.Send(Head(4, 1));
        c.WaitClosed();
    });
    Use(peer);
    void* q = kNone;
    ASSERT_EQ(1, OpenMQ("127.0.0.1", "q", "", q, 1, 4));
    // Lowered after the open, which needs its reply, and raised again before the clear. The
    // setting is read at each call, so it also applies to handles that were opened earlier.
    SetTimeout(0);
    EXPECT_EQ(107, PushMQMessage(q, vorn::VariableData(1), "", 0));
    SetTimeout(5);
    EXPECT_NE(kNone, q);
    // Succeeds on the same connection: the time-out neither closed the handle nor left a stray
    // reply behind, since the script never answered the push.
    EXPECT_EQ(1, ClearMQ(q));
    CloseZQHandle(q);
}

TEST_F(FrameTest, NegativeTimeoutWaitsWithoutLimit) {
    // The peer answers a push only after a pause: a zero time-out gives up at once, a negative
    // one waits for the answer.
    LoopbackPeer peer([](PeerConnection& c) {
        c.Read(176);
        c.Send(Head(4, 1));
        for (int i = 0; i < 2; ++i) {
            c.Read(12 + 12 + 4 + 10);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            c.Send(Head(4, 1));
        }
        c.WaitClosed();
    });
    Use(peer);
    void* q = kNone;
    ASSERT_EQ(1, OpenMQ("127.0.0.1", "q", "", q, 1, 4));
    // The unlimited wait has to be tested first. The zero time-out leaves its push unanswered when
    // it returns, and the late reply, 200 ms on, would be taken by the next call on this
    // connection as its own.
    SetTimeout(-1);
    EXPECT_EQ(1, PushMQMessage(q, vorn::VariableData(1), "", 0));
    SetTimeout(0);
    EXPECT_EQ(107, PushMQMessage(q, vorn::VariableData(1), "", 0));
    CloseZQHandle(q);
}

TEST_F(FrameTest, ThreadTimeoutHoldsForItsOwnThreadOnly) {
    // Every push is answered after a pause and the process-wide time-out is 0: the thread that
    // set its own unlimited time-out waits for the answer, another thread does not, and once the
    // override is cleared the first thread gives up at once again.
    LoopbackPeer peer([](PeerConnection& c) {
        c.Read(176);
        c.Send(Head(4, 1));
        // Serves any number of pushes until the read fails, so the same script covers the first
        // connection and the one opened again further down.
        while (c.Read(12 + 12 + 4 + 10)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            c.Send(Head(4, 1));
        }
    });
    Use(peer);
    void* q = kNone;
    ASSERT_EQ(1, OpenMQ("127.0.0.1", "q", "", q, 1, 4));
    SetTimeout(0);
    {
        // The override lives as long as this object and belongs to the thread that made it. The
        // process-wide setting is untouched, as GetTimeout still reports 0.
        DatalaneThreadTimeout unlimited(-1);
        EXPECT_EQ(0, GetTimeout());
        EXPECT_EQ(1, PushMQMessage(q, vorn::VariableData(1), "", 0));
        int other = 0;
        // Joined at once, so the two threads never use the handle at the same time and the result
        // is complete before it is compared.
        std::thread([&] { other = PushMQMessage(q, vorn::VariableData(1), "", 0); }).join();
        EXPECT_EQ(107, other);
    }
    // The other thread gave up on its push, whose reply still arrives on this connection. A
    // further push here could pick up that reply and return 1, so the last check gets a new
    // connection, opened with a time-out long enough for the open to be answered.
    CloseZQHandle(q);
    SetTimeout(5);
    ASSERT_EQ(1, OpenMQ("127.0.0.1", "q", "", q, 1, 4));
    SetTimeout(0);
    EXPECT_EQ(107, PushMQMessage(q, vorn::VariableData(1), "", 0));
    CloseZQHandle(q);
}

TEST_F(FrameTest, ASilenceWatchFailsLaterRequestsAtOnceUntilItEnds) {
    // A server that takes every request and never answers, until the test lets it answer. Under
    // a watch only the first request waits out the time-out; the others fail at once with the
    // same code. Once the watch ends the server is asked again, and answers.
    std::atomic<bool> answering{false};
    // The flag is atomic because the test's thread sets it while the peer's thread reads it. The
    // script reads 532 bytes, one key open, for each connection.
    LoopbackPeer peer([&](PeerConnection& c) {
        if (!c.Read(532)) return;
        if (answering) c.Send(Head(8, 1));
        c.WaitClosed();
    });
    Use(peer);
    SetTimeout(1);
    constexpr int kRequests = 12;
    const auto start = std::chrono::steady_clock::now();
    {
        // The braces end the watch before the server is asked again. The opens use flag 2, which
        // keeps no handle, so there is nothing to close within the loop.
        DatalaneSilenceWatch watch;
        for (int i = 0; i < kRequests; ++i) {
            void* k = nullptr;
            EXPECT_EQ(107, OpenKey("127.0.0.1", "ZQSE", "silent", k, 2)) << "request " << i;
        }
    }
    // One time-out, not twelve: far below what waiting at every request would take.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(kRequests / 3));
    answering = true;
    void* k = nullptr;
    EXPECT_EQ(1, OpenKey("127.0.0.1", "ZQSE", "answers", k, 2));
}

TEST_F(FrameTest, ServerLevelRepliesAreWaitedForWithTheTimeOut) {
    // A server that takes the request and keeps silent (the peer holds the connection for 5 s):
    // the server time, the server state and a name list give up after the 1 s time-out instead
    // of waiting as long as the server keeps the connection.
    LoopbackPeer peer([](PeerConnection& c) {
        // All three requests are a bare 12-byte head without a body, so one script serves them.
        if (c.Read(12)) c.WaitClosed();
    });
    Use(peer);
    SetTimeout(1);
    // Each entry owns the output variable of its call, since only the returned code and the time
    // taken are looked at.
    const std::pair<const char*, std::function<int()>> calls[] = {
        {"server time",
         [] {
             vorn::TimeFace time;
             return GetServerTime("127.0.0.1", time);
         }},
        {"server state",
         [] {
             bool state = true;
             return GetZqmcState("127.0.0.1", state);
         }},
        {"queue names",
         [] {
             std::list<std::string> names;
             return GetMQAllNames("127.0.0.1", names);
         }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(107, call());
        // Four seconds lies between the 1 s time-out and the 5 s for which the peer holds the
        // connection, so a call that waited for the peer to let go would fail here.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    }
}

TEST_F(FrameTest, ATimeOutOutsideAWatchIsNotRemembered) {
    // A wait that ran out while no watch was held marks nothing: a watch begun later still asks
    // the server, which answers by then.
    std::atomic<bool> answering{false};
    LoopbackPeer peer([&](PeerConnection& c) {
        if (!c.Read(532)) return;
        if (answering) c.Send(Head(8, 1));
        c.WaitClosed();
    });
    Use(peer);
    // With a zero time-out the first open fails without a real wait. The peer may still be busy
    // with it when the flag flips; a reply sent then goes to a connection the client has already
    // given up.
    SetTimeout(0);
    void* k = nullptr;
    EXPECT_EQ(107, OpenKey("127.0.0.1", "ZQSE", "silent", k, 2));
    answering = true;
    SetTimeout(5);
    // Made after the failed open and after the time-out is raised, so this open can both reach the
    // server and wait for its answer.
    DatalaneSilenceWatch watch;
    EXPECT_EQ(1, OpenKey("127.0.0.1", "ZQSE", "answers", k, 2));
}

TEST_F(FrameTest, QueueNamesAndTheirLengths) {
    // A name list is its total size, a count and the terminated names: 8 + 3 + 3 = 14 for "ab" and
    // "cd". A total below 8, a total that differs from the bytes (15 against 12) and a name
    // without its end give 1000, while a negative transfer length gives 108.
    struct Case {
        std::string data;
        int expected;
        std::list<std::string> names;
    } cases[] = {
        {WithLength(Bytes().I32(14).I32(2).Cstr("ab").Cstr("cd").str()), 1, {"x", "ab", "cd"}},
        {WithLength(Bytes().I32(8).I32(0).str()), 1, {"x"}},
        {Bytes().I32(7).Zero(7).str(), 1000, {"x"}},
        {WithLength(Bytes().I32(15).I32(1).Cstr("abc").str()), 1000, {"x"}},
        {WithLength(Bytes().I32(11).I32(1).Raw("abc").str()), 1000, {"x"}},
        {Bytes().I32(-1).str(), 108, {"x"}},
    };
    for (const auto& c : cases) {
        LoopbackPeer peer([&c](PeerConnection& conn) {
            conn.Read(12);
            conn.Send(Head(4, 1) + c.data);
            conn.WaitClosed();
        });
        Use(peer);
        // The names read are put behind what the list already holds, and after a refused reply the
        // list is as it was. SelectSubKeys differs: it empties its list.
        std::list<std::string> names{"x"};
        EXPECT_EQ(c.expected, GetMQAllNames("127.0.0.1", names));
        EXPECT_EQ(c.names, names);
        EXPECT_EQ(Hex(Bytes().Head(12, 2, 7)), Hex(peer.received()));
    }
}

// ---- Tree of keys. ----

TEST_F(FrameTest, KeyRequestsAreLaidOutFieldByField) {
    // A property record counts its own size word: 4 + 4 for "abc" and its terminator + 5 for the
    // integer = 13. The record sent for "x" has the same form, 4 + 2 + 5 = 11, which is the 11 in
    // the second exchange.
    const std::string property = Bytes().I32(4 + 4 + 5).Cstr("abc").Raw(IntValue(42)).str();
    LoopbackPeer peer(Serve({
        {12 + 520, Head(8, 1)},
        {12 + 268 + 4 + 11, Head(8, 1)},
        {12 + 268, Head(8, 1) + WithLength(property)},
        {12 + 268, Head(8, 1) + WithLength(Bytes().I32(8).I32(0).str())},
        {12 + 268, Head(8, 1)},
        {12 + 268, Head(8, 1) + WithLength(Bytes().Cstr("made").str())},
        {12 + 268, Bytes().Head(99, 99, 1).str()},
    }));
    Use(peer);
    void* k = kNone;
    ASSERT_EQ(1, OpenKey("127.0.0.1", "ZQSE", "1\\SD", k, 0x28));
    vorn::VariableData one(1);
    EXPECT_EQ(1, AppendProperty(k, "x", one));
    vorn::VariableData got;
    EXPECT_EQ(1, GetKeyProperty(k, "abc", got));
    EXPECT_EQ(42, got.GetInt());
    // The reply holds no names, so the old entry can vanish only because the call empties the
    // list.
    std::list<std::string> subs{"stale"};
    EXPECT_EQ(1, SelectSubKeys(k, subs));
    EXPECT_TRUE(subs.empty());
    EXPECT_EQ(1, ReopenSubKey(k, "", 8));
    // The string serves both ways: it goes in as the wanted name, here empty, and comes back as
    // the name the server chose.
    std::string made;
    EXPECT_EQ(1, AppendSubKey(k, made));
    EXPECT_EQ("made", made);
    // An empty new name gives 109 here and sends nothing; the expected bytes below go from
    // operation 6 straight to 8.
    EXPECT_EQ(109, RenameKeys(k, ""));
    // A delete's reply head is taken by its status word alone.
    EXPECT_EQ(1, DeleteKey(k));
    CloseCTHandle(k);
    // The property record is spelled out as bytes with an explicit length of 11. Without that
    // length the string would end at the first zero byte, right after 0x0b. It reads as size 11,
    // "x" with its terminator, type 3 and the value 1.
    const std::string expected =
        OpenKeyRequest("ZQSE", "1\\SD", 0x28).str() + KeyOp(7, 0, "x").str() +
        Bytes().I32(11).str() + std::string("\x0b\x00\x00\x00\x78\x00\x03\x01\x00\x00\x00", 11) +
        KeyOp(3, 0, "abc").str() + KeyOp(1, 0, "").str() + KeyOp(4, 8, "").str() +
        KeyOp(6, 0, "").str() + KeyOp(8, 0, "").str();
    EXPECT_EQ(Hex(expected), Hex(peer.received()));
}

TEST_F(FrameTest, OpenKeyWithFlagTwoKeepsNoHandle) {
    LoopbackPeer peer([](PeerConnection& c) {
        // Flag 2 makes the open succeed and still hand back no handle, so the client has to close
        // the connection itself. The script checks that close from the peer's own thread.
        c.Read(532);
        c.Send(Head(8, 1));
        EXPECT_TRUE(c.WaitClosed());
    });
    Use(peer);
    void* k = nullptr;
    EXPECT_EQ(1, OpenKey("127.0.0.1", "ZQSE", "gone", k, 2));
    EXPECT_EQ(kNone, k);
}

TEST_F(FrameTest, KeyArgumentChecksComeInOrder) {
    void* k = kNone;
    vorn::VariableData v;
    // No peer is started: each of these is decided from the arguments. A text of 256 characters is
    // refused because its 256-byte field must also hold a terminator.
    EXPECT_EQ(102, OpenKey("", "ZQSE", "", k, 8));
    EXPECT_EQ(102, OpenKey("h", "", "", k, 8));
    EXPECT_EQ(102, OpenKey("h", std::string(256, 'm'), "", k, 8));
    EXPECT_EQ(102, OpenKey("h", "ZQSE", std::string(256, 'p'), k, 8));
    EXPECT_EQ(109, GetKeyProperty(k, "", v));  // -1 is tested first
    void* null = nullptr;
    EXPECT_EQ(102, GetKeyProperty(null, "", v));  // then the name, then null
    EXPECT_EQ(102, GetKeyProperty(null, std::string(256, 'n'), v));
    EXPECT_EQ(109, GetKeyProperty(null, "n", v));
    // The same order holds for the other name calls: a name that is too long is reported as 102
    // even though the handle is null.
    EXPECT_EQ(102, ReopenSubKey(null, std::string(256, 'p'), 8));
    std::string longName(256, 'n');
    EXPECT_EQ(102, AppendSubKey(null, longName));
}

TEST_F(FrameTest, PropertyListRepliesAreCheckedAgainstTheirLengths) {
    // One property takes 4 + 2 + 5 = 11 bytes. In the list it stands behind another size word, so
    // the whole list is 8 + 4 + 11 = 23 bytes, and the bad cases change one word of it at a time.
    const std::string rec = Bytes().I32(4 + 2 + 5).Cstr("a").Raw(IntValue(1)).str();
    struct Case {
        std::string data;
        int expected;
        // The number of properties left in the list. It is 1 for the case that announces two but
        // holds one: entries are stored as they are read, so a call that returns 1000 may still
        // have filled part of the list.
        std::size_t count;
    } cases[] = {
        {WithLength(Bytes().I32(8 + 4 + 11).I32(1).I32(11).Raw(rec).str()), 1, 1},
        {WithLength(Bytes().I32(8).I32(0).str()), 1, 0},
        {Bytes().I32(7).Zero(7).str(), 1000, 0},
        {WithLength(Bytes().I32(8 + 4 + 11).I32(2).I32(11).Raw(rec).str()), 1000, 1},
        {WithLength(Bytes().I32(8 + 4 + 11).I32(1).I32(12).Raw(rec).str()), 1000, 0},
        {WithLength(Bytes().I32(8 + 4 + 11).I32(1).I32(-4).Raw(rec).str()), 1000, 0},
        {WithLength(Bytes().I32(9).I32(0).str()), 1000, 0},
    };
    for (const auto& c : cases) {
        LoopbackPeer peer(Serve({{532, Head(8, 1)}, {280, Head(8, 1) + c.data}}));
        Use(peer);
        void* k = kNone;
        ASSERT_EQ(1, OpenKey("127.0.0.1", "ZQSE", "", k, 8));
        std::list<std::pair<std::string, vorn::VariableData>> props;
        EXPECT_EQ(c.expected, SelectKeyPropertys(k, props));
        EXPECT_EQ(c.count, props.size());
        CloseCTHandle(k);
    }
}

TEST_F(FrameTest, UnreadablePropertyRecordGives108) {
    // Where a size word is present it matches the bytes that follow, so the outer length check
    // passes and the fault has to be found inside. In the first, 4 + 4 + 1 = 9, but type 3 needs
    // four more bytes. The last is three bytes, less than a size word.
    for (const std::string& record :
         {Bytes().I32(9).Cstr("abc").U8(3).str(),              // value cut short
          Bytes().I32(6).Raw("ab").str(),                      // name without end
          Bytes().I32(12).Cstr("a").U8(1).Raw("abcde").str(),  // text without end
          Bytes().I32(3).str().substr(0, 3)}) {
        LoopbackPeer peer(Serve({{532, Head(8, 1)}, {280, Head(8, 1) + WithLength(record)}}));
        Use(peer);
        void* k = kNone;
        ASSERT_EQ(1, OpenKey("127.0.0.1", "ZQSE", "", k, 8));
        // Keeps its 5 after each refusal, so the value is stored only when the whole record could
        // be read.
        vorn::VariableData v(5);
        EXPECT_EQ(108, GetKeyProperty(k, "a", v));
        EXPECT_EQ(5, v.GetInt());
        CloseCTHandle(k);
    }
}

// ---- Tables. ----

TEST_F(FrameTest, TableRequestsAreLaidOutFieldByField) {
    // The type numbers go into the field definitions unchanged, and the order of the list is the
    // order on the wire.
    std::list<std::pair<std::string, unsigned char>> fields{{"a", 3}, {"b", 1}, {"c", 9}};
    const std::string fieldList = FieldList({{"a", 3}, {"b", 1}, {"c", 9}});
    ASSERT_EQ(176u, fieldList.size());
    const std::string one = ValueList({IntValue(1)});
    // Each size is head 12 + body 272 + the blocks of that call: 4 + 176 for a field list behind
    // its length, 4 + 13 for a list of one integer, 24 for a delete selector, 56 for the extra
    // text, 260 for a new table name. The exchanges follow the order of the calls.
    LoopbackPeer peer(Serve({
        {12 + 180, Head(2, 1)},
        {12 + 272 + 4 + 176, Head(2, 201)},
        {12 + 272 + 4 + 13, Head(2, 1)},
        {12 + 272 + 4 + 13, Head(2, 5) + Bytes().I64(77).str()},
        {12 + 272 + 24, Head(2, 1)},
        {12 + 272 + 24, Head(2, 1)},
        {12 + 272 + 4 + 176, Head(2, 1)},
        {12 + 272 + 56 + 4 + 176, Head(2, 1)},
        {12 + 272 + 12 + 4 + 13, Head(2, 1)},
        {12 + 272 + 16 + 4 + 13, Head(2, 1)},
        {12 + 272 + 260, Head(2, 1)},
        {12 + 272, Head(2, 1)},
    }));
    Use(peer);
    void* db = kNone;
    ASSERT_EQ(1, OpenDB("127.0.0.1", "zqdb", "", "", db, 1));
    EXPECT_EQ(201, CreateTable(db, "t", fields, 2, 0));
    std::list<vorn::VariableData> values{vorn::VariableData(1)};
    // Two overloads, two operations: without an id the append is operation 3, with one it is 18,
    // and that reply carries eight more bytes behind the head.
    EXPECT_EQ(1, AppendRecord(db, "t", values));
    std::int64_t id = 0;
    EXPECT_EQ(5, AppendRecord(db, "t", values, id));  // the id is read whatever the status
    EXPECT_EQ(77, id);
    // Both deletes are operation 8 with a 24-byte selector. Its byte 4 tells them apart, 1 for a
    // time and 2 for an id, and the 64-bit value follows at offset 8. Writing std::int64_t{9}
    // picks the id overload.
    EXPECT_EQ(1, DeleteRecord(db, "t", vorn::TimeFace(1000), 2));
    EXPECT_EQ(1, DeleteRecord(db, "t", std::int64_t{9}, 2));
    // With flags 2 the extra text is not sent, and the frame equals that of CreateTable. With 0x22
    // a 56-byte block holding the text goes out ahead of the field list, so bit 0x20 decides.
    EXPECT_EQ(1, CreateTableEx(db, "t", fields, 2, "extra"));
    EXPECT_EQ(1, CreateTableEx(db, "t", fields, 0x22, "extra"));
    // The id block is 12 bytes long, yet its first word says 8: it counts the id alone. The block
    // of the call below is 16 bytes and says 16, so its word counts itself. The two must not be
    // built by one shared rule.
    EXPECT_EQ(1, UpdateRecord(db, "t", 5, values));
    EXPECT_EQ(1, AppendRecordAndCtime(db, "t", values, 3600));
    EXPECT_EQ(1, RenameTable(db, "t", "u"));
    EXPECT_EQ(1, QuickDeleteTable(db, "u"));
    CloseDBHandle(db);
    // The server receives no separators, so a block that is left out or one byte too long shifts
    // everything behind it. Comparing the full conversation catches that at the place where it
    // starts.
    const std::string expected =
        OpenDbRequest("zqdb", "", "", 1).str() + TableOp(1, "t", 2, 0).str() +
        WithLength(fieldList) + TableOp(3, "t", 1, 0).str() +
        Bytes()
            .I32(13)
            .Raw(std::string("\x01\x00\x00\x00\x05\x00\x00\x00\x03\x01\x00\x00\x00", 13))
            .str() +
        TableOp(18, "t", 1, 0).str() + WithLength(one) + TableOp(8, "t", 0, 0).str() +
        Bytes().I32(24).U8(1).Zero(3).I64(1000).U8(2).Zero(7).str() + TableOp(8, "t", 0, 0).str() +
        Bytes().I32(24).U8(2).Zero(3).I64(9).U8(2).Zero(7).str() + TableOp(1, "t", 2, 0).str() +
        WithLength(fieldList) + TableOp(1, "t", 0x22, 0).str() +
        Bytes().I32(56).Field("extra", 52).str() + WithLength(fieldList) +
        TableOp(7, "t", 1, 0).str() + Bytes().I32(8).I64(5).str() + WithLength(one) +
        TableOp(19, "t", 1, 0).str() + Bytes().I32(16).I32(0).I64(3600).str() + WithLength(one) +
        TableOp(20, "t", 0, 0).str() + Bytes().I32(260).Field("u", 256).str() +
        TableOp(22, "u", 0, 0).str();
    EXPECT_EQ(Hex(expected), Hex(peer.received()));
}

TEST_F(FrameTest, TableArgumentChecksSendNothing) {
    LoopbackPeer peer(Serve({{192, Head(2, 1)}}));
    Use(peer);
    void* db = kNone;
    // All three texts have their greatest length, 59, 59 and 49, so this open also proves the
    // upper limits that the refusals at the end go past.
    ASSERT_EQ(1, OpenDB("127.0.0.1", std::string(59, 'd'), std::string(59, 's'),
                        std::string(49, 't'), db, 1));
    std::list<std::pair<std::string, unsigned char>> none;
    std::list<std::pair<std::string, unsigned char>> tooLong{{std::string(51, 'f'), 3}};
    std::list<vorn::VariableData> values{vorn::VariableData(1), vorn::VariableData(2),
                                         vorn::VariableData(3)};
    std::list<std::string> twoNames{"a", "b"};
    std::list<vorn::VariableData> empty;
    EXPECT_EQ(102, CreateTable(db, "t", none, 2, 0));
    EXPECT_EQ(102, CreateTable(db, "", tooLong, 2, 0));
    // A field name that does not fit its 51-byte field is refused instead of overflowing it.
    EXPECT_EQ(102, CreateTable(db, "t", tooLong, 2, 0));
    EXPECT_EQ(102, CreateTableEx(db, "t", tooLong, 2, nullptr));
    std::list<std::pair<std::string, unsigned char>> ok{{"f", 3}};
    // The text is checked even though flags 2 would not send it, and it is refused at 50
    // characters although its field in the block has 52 bytes.
    EXPECT_EQ(102, CreateTableEx(db, "t", ok, 2, std::string(50, 'x').c_str()));
    // Two names for three values: the lists must be equally long, and a mismatch has its own code,
    // 211.
    EXPECT_EQ(211, AppendRecord(db, "t", twoNames, values));
    EXPECT_EQ(102, AppendRecord(db, "t", empty));
    EXPECT_EQ(102, RenameTable(db, "t", std::string(256, 'n')));
    EXPECT_EQ(102, DeleteTable(db, std::string(256, 't')));
    CloseDBHandle(db);
    EXPECT_EQ(
        Hex(OpenDbRequest(std::string(59, 'd'), std::string(59, 's'), std::string(49, 't'), 1)),
        Hex(peer.received()));
    // One character beyond the limit gives 102 and leaves the variable null, as with the other
    // opens.
    void* h = nullptr;
    EXPECT_EQ(102, OpenDB("127.0.0.1", std::string(60, 'd'), "", "", h, 1));
    EXPECT_EQ(nullptr, h);
}

TEST_F(FrameTest, GetAllTablesReadsANameList) {
    // The list has the same layout as the queue names, 8 + 2 + 2 = 12 for "a" and "b", but a
    // malformed one gives 106 here instead of 1000. The expected number of names includes the
    // entry that was there before the call.
    struct Case {
        std::string data;
        int expected;
        std::size_t names;
    } cases[] = {
        {WithLength(Bytes().I32(12).I32(2).Cstr("a").Cstr("b").str()), 1, 3},
        {WithLength(Bytes().I32(8).I32(0).str()), 1, 1},
        {WithLength(Bytes().I32(4).str()), 106, 1},
        {WithLength(Bytes().I32(10).I32(1).Raw("ab").str()), 106, 1},
    };
    for (const auto& c : cases) {
        LoopbackPeer peer(Serve({{192, Head(2, 1)}, {284, Head(2, 1) + c.data}}));
        Use(peer);
        void* db = kNone;
        ASSERT_EQ(1, OpenDB("127.0.0.1", "zqdb", "", "", db, 1));
        std::list<std::string> names{"kept"};
        EXPECT_EQ(c.expected, GetAllTables(db, names));
        EXPECT_EQ(c.names, names.size());
        CloseDBHandle(db);
        // Listing the tables is operation 5 with an empty table name, so the name check of the
        // other table calls cannot apply to it.
        EXPECT_EQ(Hex(TableOp(5, "", 0, 0)), Hex(peer.received().substr(192)));
    }
}

// ---- Selections, record sets and cursors. ----

std::string ThreeRecords() {
    // Ids 1 to 3, times 100 times the id and integers 10 times the id, so the cursor test can
    // compute what it expects. Each record has two values and thus needs a field list with exactly
    // two fields.
    return RecordData({Record(1, 100, ValueList({IntValue(10), TextValue("one")})),
                       Record(2, 200, ValueList({IntValue(20), TextValue("two")})),
                       Record(3, 300, ValueList({IntValue(30), TextValue("three")}))},
                      3);
}

// Owns what a selection produces, so a test that leaves early through ASSERT still frees it. Both
// handles start as kNone, for which closing does nothing; the cursor is closed before the record
// set it came from.
struct Selected {
    void* rs = kNone;
    void* cursor = kNone;
    ~Selected() {
        CloseCRHandle(cursor);
        CloseRSHandle(rs);
    }
};

// Runs SelectAllRecord against a peer that answers with the given field list and record data.
int SelectWith(const std::string& fieldList, const std::string& recordData, Selected& out,
               std::string* request = nullptr) {
    // A selection is one request of 12 + 272 + 32 = 316 bytes and two replies in a row, each a
    // head and a counted block: first the fields, then the records. The script sends them in one
    // piece, so the client must stop reading the first exactly at its end.
    LoopbackPeer peer(Serve({{192, Head(2, 1)},
                             {12 + 272 + 32, Head(2, 1) + WithLength(fieldList) + Head(2, 1) +
                                                 WithLength(recordData)}}));
    SetServerPort(peer.port());
    void* db = kNone;
    if (OpenDB("127.0.0.1", "zqdb", "", "", db, 1) != 1) return -1;
    const int rc = SelectAllRecord(db, out.rs, "t");
    // The connection and soon the peer are gone when this returns, while callers go on using the
    // record set and its cursor: both work on data already received.
    CloseDBHandle(db);
    if (request != nullptr) *request = peer.received().substr(192);
    return rc;
}

TEST_F(FrameTest, CursorWalksForwardAndBack) {
    Selected s;
    std::string request;
    ASSERT_EQ(1, SelectWith(FieldList({{"n", 3}, {"s", 1}}), ThreeRecords(), s, &request));
    // The selector for all records is 32 bytes with kind 3 at offset 4 and zeros behind it.
    EXPECT_EQ(Hex(TableOp(4, "t", 1, 0).str() + Bytes().I32(32).U8(3).Zero(27).str()),
              Hex(request));
    int count = 0;
    EXPECT_EQ(1, GetRecordCount(s.rs, count));
    EXPECT_EQ(3, count);
    std::list<std::pair<std::string, unsigned char>> fields;
    EXPECT_EQ(1, GetFields(s.rs, fields));
    EXPECT_EQ((std::list<std::pair<std::string, unsigned char>>{{"n", 3}, {"s", 1}}), fields);
    ASSERT_EQ(1, GetCursor(s.rs, s.cursor));

    std::map<std::string, vorn::VariableData> row;
    // The row map is filled field by field and not cleared by a step, so a caller who reuses one
    // map keeps foreign keys, as checked below.
    row["other"] = vorn::VariableData(99);
    std::int64_t id = 0;
    vorn::TimeFace time;
    auto next = [&] { return CursorNext(s.cursor, row, id, time); };
    auto pre = [&] { return CursorPre(s.cursor, row, id, time); };
    // A new cursor stands before the first record, so there is nothing to step back to: 215 marks
    // the front, 214 the end.
    EXPECT_EQ(215, pre());
    for (int i = 1; i <= 3; ++i) {
        ASSERT_EQ(1, next());
        EXPECT_EQ(i, id);
        EXPECT_EQ(100 * i, time.GetTime());
        EXPECT_EQ(10 * i, row["n"].GetInt());
    }
    EXPECT_STREQ("three", row["s"].GetString());
    EXPECT_EQ(99, row["other"].GetInt());  // keys that are not fields stay
    EXPECT_EQ(214, next());
    // The cursor stands between records. After three steps it is behind record 3, and the refused
    // fourth step did not move it. Stepping back therefore gives 3, then 2, and the next step
    // forward gives 2 again.
    EXPECT_EQ(1, pre());
    EXPECT_EQ(3, id);
    EXPECT_EQ(1, pre());
    EXPECT_EQ(2, id);
    EXPECT_EQ(1, next());
    EXPECT_EQ(2, id);  // the step back did not move past the record
    EXPECT_EQ(1, ResetCursor(s.cursor));
    EXPECT_EQ(215, pre());
    EXPECT_EQ(1, next());
    EXPECT_EQ(1, id);
    // Handles of the other kind are refused.
    EXPECT_EQ(109, GetRecordCount(s.cursor, count));
    EXPECT_EQ(109, CursorNext(s.rs, row, id, time));
    // A copy, because the close call overwrites the variable it is given. The cursor itself must
    // survive, which the last step proves through the original handle.
    void* wrong = s.cursor;
    CloseRSHandle(wrong);  // a cursor is not freed by the record-set close
    EXPECT_EQ(kNone, wrong);
    EXPECT_EQ(1, next());
}

TEST_F(FrameTest, EmptyRecordSet) {
    Selected s;
    ASSERT_EQ(1, SelectWith(FieldList({{"n", 3}}), RecordData({}, 0), s));
    // Starts at -1 so that the 0 is known to have been written by the call.
    int count = -1;
    EXPECT_EQ(1, GetRecordCount(s.rs, count));
    EXPECT_EQ(0, count);
    ASSERT_EQ(1, GetCursor(s.rs, s.cursor));
    std::map<std::string, vorn::VariableData> row;
    std::int64_t id = 0;
    vorn::TimeFace time;
    EXPECT_EQ(214, CursorNext(s.cursor, row, id, time));
    EXPECT_EQ(215, CursorPre(s.cursor, row, id, time));
}

TEST_F(FrameTest, MalformedSelectionRepliesMakeNoRecordSet) {
    // 0x04924925 x 56 wraps to 0x100000018 - 2^32 = 24 in 32-bit arithmetic.
    const std::string wrappingFieldList =
        Bytes().I32(8 + 56).I32(0x04924925).Raw(FieldDef("n", 3)).str();
    // Faults in the field list give 212 and faults in the record data 1000. Each case breaks one
    // part and keeps the other valid. With the definition size of 55, for instance, the total of
    // 64 is still right, so the size word of the definition must be checked by itself.
    struct Case {
        const char* what;
        std::string fields, records;
        int expected;
    } cases[] = {
        {"field count whose size wraps", wrappingFieldList, ThreeRecords(), 212},
        {"negative field count", Bytes().I32(8).I32(-1).str(), ThreeRecords(), 212},
        {"definition not 56", Bytes().I32(64).I32(1).I32(55).U8(3).Field("n", 51).str(),
         ThreeRecords(), 212},
        {"field name without end",
         Bytes().I32(64).I32(1).I32(56).U8(3).Raw(std::string(51, 'n')).str(), ThreeRecords(), 212},
        {"record total differs", FieldList({{"n", 3}}), Bytes().I32(9).I32(0).str(), 1000},
        {"negative record count", FieldList({{"n", 3}}), Bytes().I32(8).I32(-1).str(), 1000},
        {"record data too short", FieldList({{"n", 3}}), Bytes().I32(4).str(), 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Selected s;
        EXPECT_EQ(c.expected, SelectWith(c.fields, c.records, s));
        EXPECT_EQ(kNone, s.rs);
    }
}

// Both reply heads are judged on their own: 33 ends the call at the first, 34 at the second, and a
// second head of kind 4 gives 108 even though the fields were already read.
TEST_F(FrameTest, SelectionStatusesAndLengthLimits) {
    struct Case {
        std::string reply;
        int expected;
    } cases[] = {
        {Head(2, 33), 33},
        {Head(2, 1) + WithLength(FieldList({{"n", 3}})) + Head(2, 34), 34},
        {Head(2, 1) + WithLength(FieldList({{"n", 3}})) + Head(2, 1) + Bytes().I32(2000).str(),
         108},
        {Head(2, 1) + Bytes().I32(-8).str(), 108},
        {Head(2, 1) + WithLength(FieldList({{"n", 3}})) + Bytes().Head(12, 4, 1).str(), 108},
    };
    // Large enough for the 64-byte field list, so the refusal of 2000 concerns the second block.
    SetMaxReplyLength(1024);
    for (const auto& c : cases) {
        LoopbackPeer peer(Serve({{192, Head(2, 1)}, {316, c.reply}}));
        Use(peer);
        void* db = kNone;
        ASSERT_EQ(1, OpenDB("127.0.0.1", "zqdb", "", "", db, 1));
        void* rs = nullptr;
        EXPECT_EQ(c.expected, SelectAllRecord(db, rs, "t"));
        EXPECT_EQ(kNone, rs);
        CloseDBHandle(db);
    }
}

TEST_F(FrameTest, CursorRefusesRecordsThatBreakTheirLengths) {
    // A valid record of 49 bytes placed first in each case, so one step succeeds before the cursor
    // meets the broken one. Faults in the lengths of a record give 218, faults among its values
    // 216. The 45 with 8 fails because 45 - 36 is 9; the 8 with -28 agrees by subtraction but is
    // shorter than a header.
    const std::string good = Record(1, 100, ValueList({IntValue(10)}));
    struct Case {
        const char* what;
        std::string records;
        int expected;
    } cases[] = {
        // Ten bytes where a 36-byte record header should be: refused before anything is read.
        {"header cut short", good + std::string(10, '\x7f'), 218},
        {"record beyond the data", good + Record(2, 1, ValueList({IntValue(2)})).substr(0, 40),
         218},
        {"values length not R - 36",
         good + Bytes().I32(45).I32(8).Zero(28).Raw(ValueList({IntValue(1)})).str(), 218},
        {"record length below the header", good + Bytes().I32(8).I32(-28).Zero(28).str(), 218},
        {"value count differs", good + Record(2, 1, ValueList({IntValue(1), IntValue(2)})), 216},
        {"value beyond the list", good + Record(2, 1, Bytes().I32(1).I32(9).Raw(IntValue(2)).str()),
         216},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Selected s;
        // Total and count are right for the outer block, so the selection itself succeeds. The
        // records behind them are examined when the cursor reaches them, not earlier.
        const std::string data = Bytes()
                                     .I32(static_cast<std::int32_t>(8 + c.records.size()))
                                     .I32(2)
                                     .Raw(c.records)
                                     .str();
        ASSERT_EQ(1, SelectWith(FieldList({{"n", 3}}), data, s));
        ASSERT_EQ(1, GetCursor(s.rs, s.cursor));
        std::map<std::string, vorn::VariableData> row;
        std::int64_t id = 0;
        vorn::TimeFace time;
        EXPECT_EQ(1, CursorNext(s.cursor, row, id, time));
        EXPECT_EQ(c.expected, CursorNext(s.cursor, row, id, time));
        EXPECT_EQ(c.expected, CursorNext(s.cursor, row, id, time));  // the cursor did not move
        // Still possible after the failures: the cursor stands behind record 1 and can go back to
        // it.
        EXPECT_EQ(1, CursorPre(s.cursor, row, id, time));
        EXPECT_EQ(1, id);
    }
}

TEST_F(FrameTest, SelectorBlocks) {
    struct Case {
        // The parameters are references to the handles because the calls take them that way and
        // write the record set.
        std::function<int(void*&, void*&)> call;
        // The selector is always 32 bytes with its kind at offset 4. A count stands at offset 8,
        // times at 16 and 24. Kinds 5, 6 and 7 add a second block of 16, 60 or 12 bytes. The 60 is
        // 4 + 1 + 50 + 1 + 4 and leaves out the serialised value that follows it.
        std::string tail;
    } cases[] = {
        {[](void*& db, void*& rs) { return SelectRecordByRecentCount(db, rs, "t", 50); },
         Bytes().I32(32).U8(1).Zero(3).I32(50).Zero(20).str()},
        {[](void*& db, void*& rs) {
             return SelectRecordByTimeSpan(db, rs, "t", vorn::TimeSegment(std::int64_t{3600}));
         },
         Bytes().I32(32).U8(2).Zero(11).I64(3600).Zero(8).str()},
        {[](void*& db, void*& rs) {
             return SelectRecordByTime(db, rs, "t", vorn::TimeFace(10), vorn::TimeFace(20));
         },
         Bytes().I32(32).U8(4).Zero(11).I64(10).I64(20).str()},
        {[](void*& db, void*& rs) { return SelectRecordByRID(db, rs, "t", 77, 2); },
         Bytes().I32(32).U8(5).Zero(27).I32(16).U8(2).Zero(3).I64(77).str()},
        {[](void*& db, void*& rs) {
             return SelectRecordByField(db, rs, "t", "name", 2, vorn::VariableData("x"), false);
         },
         Bytes()
             .I32(32)
             .U8(6)
             .Zero(27)
             .I32(60)
             .U8(2)
             .Field("name", 50)
             .U8(0)
             .I32(3)
             .Raw(TextValue("x"))
             .str()},
        {[](void*& db, void*& rs) {
             return SelectRecordByTimePoint(db, rs, "t", vorn::TimeFace(5), 7, true);
         },
         Bytes().I32(32).U8(7).Zero(11).I64(5).Zero(8).I32(12).U8(1).Zero(3).U32(7).str()},
    };
    for (const auto& c : cases) {
        // The status 44 ends each call after the first head, so no field list or records are
        // needed to examine the request.
        LoopbackPeer peer(Serve({{192, Head(2, 1)}, {12 + 272 + c.tail.size(), Head(2, 44)}}));
        Use(peer);
        void* db = kNone;
        ASSERT_EQ(1, OpenDB("127.0.0.1", "zqdb", "", "", db, 1));
        void* rs = nullptr;
        EXPECT_EQ(44, c.call(db, rs));
        EXPECT_EQ(kNone, rs);
        CloseDBHandle(db);
        EXPECT_EQ(Hex(TableOp(4, "t", 1, 0).str() + c.tail), Hex(peer.received().substr(192)));
    }
    // With a null handle the field name is still checked first: 50 characters or no name at all
    // give 102, and only a name that fits its 50-byte field gets as far as the 109.
    void* db = nullptr;
    void* rs = nullptr;
    EXPECT_EQ(102, SelectRecordByField(db, rs, "t", std::string(50, 'f').c_str(), 2,
                                       vorn::VariableData(1), false));
    EXPECT_EQ(102, SelectRecordByField(db, rs, "t", nullptr, 2, vorn::VariableData(1), false));
    EXPECT_EQ(109, SelectRecordByField(db, rs, "t", std::string(49, 'f').c_str(), 2,
                                       vorn::VariableData(1), false));
    EXPECT_EQ(kNone, rs);
}

// ---- Table dynamic state. ----

std::string DynHead(const std::string& name) {
    // The block is 100 bytes long and its first word says 96, since it does not count itself. The
    // first time is at offset 12, the second at 28, and the name fills bytes 44 to 99, so it may
    // come without a terminator.
    return Bytes()
        .I32(96)
        .Zero(8)
        .I64(1000)
        .I32(11)
        .Zero(4)
        .I64(2000)
        .I32(22)
        .I32(44)
        .Field(name, 56)
        .str();
}

TEST_F(FrameTest, DecodesDynBlocks) {
    // The lengths are checked before the values: a block under 100 bytes, a wrong head word or a
    // record that leaves the block gives 218. A record of exactly 36 bytes has a valid header but
    // no room for the value count, which gives 216.
    struct Case {
        const char* what;
        std::string block;
        int expected;
        std::size_t values;
    } cases[] = {
        {"head and record", DynHead("tbl") + Record(1, 1, ValueList({IntValue(5), TextValue("v")})),
         1, 2},
        {"record with no values", DynHead("tbl") + Record(1, 1, ValueList({})), 1, 0},
        {"length 99", DynHead("tbl").substr(0, 99), 218, 0},
        {"head word 95", Bytes().I32(95).Raw(DynHead("tbl").substr(4)).str(), 218, 0},
        {"head without record", DynHead("tbl"), 218, 0},
        {"record length word only", DynHead("tbl") + Bytes().I32(36).str(), 218, 0},
        {"record of 36", DynHead("tbl") + Bytes().I32(36).I32(0).Zero(28).str(), 216, 0},
        {"record beyond the block",
         DynHead("tbl") + Record(1, 1, ValueList({IntValue(5)})).substr(0, 45), 218, 0},
        {"record length below header", DynHead("tbl") + Bytes().I32(4).I32(-32).Zero(28).str(), 218,
         0},
        {"count 5 without values", DynHead("tbl") + Record(1, 1, Bytes().I32(5).str()), 216, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TableDYN dyn;
        std::list<vorn::VariableData> values;
        EXPECT_EQ(c.expected,
                  BToDYN(c.block.data(), static_cast<int>(c.block.size()), dyn, values));
        EXPECT_EQ(c.values, values.size());
        // Also true for 216: the head is stored before the values are read, so those fields are
        // filled although the call fails. After 218 nothing is claimed about them.
        if (c.block.size() >= 100 && c.expected != 218) {
            EXPECT_EQ(1000, dyn.firstTime.GetTime());
            EXPECT_EQ(11, dyn.firstNumber);
            EXPECT_EQ(2000, dyn.secondTime.GetTime());
            EXPECT_EQ(22, dyn.secondNumber);
            EXPECT_EQ(0, dyn.thirdNumber);
            EXPECT_EQ(44, dyn.fourthNumber);
            EXPECT_EQ("tbl", dyn.name);
        }
    }
    TableDYN dyn;
    std::list<vorn::VariableData> values;
    EXPECT_EQ(218, BToDYN(nullptr, 200, dyn, values));
    // A name that fills its field is taken without running past it.
    const std::string full = DynHead(std::string(56, 'n')) + Record(1, 1, ValueList({}));
    EXPECT_EQ(1, BToDYN(full.data(), static_cast<int>(full.size()), dyn, values));
    EXPECT_EQ(std::string(56, 'n'), dyn.name);
}

TEST_F(FrameTest, DynRequestsAndStateLists) {
    // Total size, number of numbered entries, number of named ones, then the entries: 12 + 2 * (4
    // + 1) + 2 * (3 + 1) = 30. The name "ab" occurs twice with different states to show what a
    // duplicate does.
    const std::string states = Bytes()
                                   .I32(12 + 10 + 4 + 4)
                                   .I32(2)
                                   .I32(2)
                                   .U32(7)
                                   .U8(1)
                                   .U32(9)
                                   .U8(2)
                                   .Cstr("ab")
                                   .U8(3)
                                   .Cstr("ab")
                                   .U8(4)
                                   .str();
    LoopbackPeer peer(Serve({
        {192, Head(2, 1)},
        {284, Head(2, 1) + WithLength(DynHead("t"))},
        {284, Head(2, 61)},
        {284, Head(2, 1) + WithLength(states)},
    }));
    Use(peer);
    void* db = kNone;
    ASSERT_EQ(1, OpenDB("127.0.0.1", "zqdb", "", "", db, 1));
    TableDYN dyn;
    // Accepts the 100-byte head without a record behind it, which BToDYN refuses with 218.
    EXPECT_EQ(1, GetSimpleDYN(db, "t", dyn));
    EXPECT_EQ("t", dyn.name);
    // Filled on purpose. The server answers with status 61 and sends no values, so a list that is
    // empty afterwards was cleared by the call itself.
    std::list<vorn::VariableData> values{vorn::VariableData(1)};
    EXPECT_EQ(61, GetDYN(db, "t", dyn, values));
    EXPECT_TRUE(values.empty());  // emptied before the request
    std::unordered_map<unsigned, unsigned char> byNumber;
    std::unordered_map<std::string, unsigned char> byName;
    EXPECT_EQ(1, GetAllDYNTableState(db, "", byNumber, byName, true));
    EXPECT_EQ(1, byNumber[7]);
    EXPECT_EQ(2, byNumber[9]);
    ASSERT_EQ(1u, byName.size());
    EXPECT_EQ(4, byName["ab"]);  // the later entry wins
    CloseDBHandle(db);
    // Operation 17 asks for the head alone, 16 for head and values, 21 for the states of the
    // tables; the first number is 1 in all three.
    EXPECT_EQ(Hex(TableOp(17, "t", 1, 0).str() + TableOp(16, "t", 1, 0).str() +
                  TableOp(21, "", 1, 0).str()),
              Hex(peer.received().substr(192)));
}

TEST_F(FrameTest, MalformedStateListsGive127) {
    // Except in the first case the total equals the bytes sent, so the counts and entries must be
    // checked for themselves. In the wrapping case it is 12 + 5 = 17. The name "abc" fails both
    // without its terminator and with it but without the state byte that must follow.
    struct Case {
        const char* what;
        std::string list;
    } cases[] = {
        {"total differs", Bytes().I32(14).I32(0).I32(0).Zero(1).str()},
        // 0x33333334 x 5 wraps to 4 in 32-bit arithmetic.
        {"numbered count whose size wraps",
         Bytes().I32(17).I32(0x33333334).I32(0).U32(1).U8(1).str()},
        {"negative numbered count", Bytes().I32(12).I32(-1).I32(0).str()},
        {"name without end", Bytes().I32(15).I32(0).I32(1).Raw("abc").str()},
        {"name without its state byte", Bytes().I32(16).I32(0).I32(1).Cstr("abc").str()},
        {"too short", Bytes().I32(8).I32(0).str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackPeer peer(Serve({{192, Head(2, 1)}, {284, Head(2, 1) + WithLength(c.list)}}));
        Use(peer);
        void* db = kNone;
        ASSERT_EQ(1, OpenDB("127.0.0.1", "zqdb", "", "", db, 1));
        std::unordered_map<unsigned, unsigned char> byNumber;
        std::unordered_map<std::string, unsigned char> byName;
        EXPECT_EQ(127, GetAllDYNTableState(db, "x", byNumber, byName, false));
        CloseDBHandle(db);
    }
}

// ---- Server services. ----

TEST_F(FrameTest, ServerTimeAndState) {
    // A negative time counts as success but is stored as 0. A status other than 1 or a head of the
    // wrong kind leaves the caller's 42 in place.
    struct Case {
        std::string reply;
        int expected;
        std::int64_t seconds;
    } cases[] = {
        {Head(16, 1) + Bytes().I64(1700000000).str(), 1, 1700000000},
        {Head(16, 1) + Bytes().I64(-5).str(), 1, 0},
        {Head(16, 3), 3, 42},
        {Head(2, 1), 108, 42},
    };
    for (const auto& c : cases) {
        LoopbackPeer peer([&c](PeerConnection& conn) {
            conn.Read(12);
            conn.Send(c.reply);
            conn.WaitClosed();
        });
        Use(peer);
        vorn::TimeFace time(42);
        EXPECT_EQ(c.expected, GetServerTime("127.0.0.1", time));
        EXPECT_EQ(c.seconds, time.GetTime());
        EXPECT_EQ(Hex(Bytes().Head(12, 4, 21)), Hex(peer.received()));
    }
    // The call returns 1 as soon as a valid head arrives; the status only decides the flag, and of
    // the three tried 401 alone makes it true.
    for (auto [status, state] : {std::pair{1, false}, std::pair{401, true}, std::pair{5, false}}) {
        // The status is copied into the lambda by name because C++17 does not allow a structured
        // binding to be captured directly.
        LoopbackPeer peer([status = status](PeerConnection& conn) {
            conn.Read(12);
            conn.Send(Head(16, status));
            conn.WaitClosed();
        });
        Use(peer);
        // Starts as the opposite of the expected state, so a call that wrote nothing would fail.
        bool flag = !state;
        EXPECT_EQ(1, GetZqmcState("127.0.0.1", flag));
        EXPECT_EQ(state, flag);
        EXPECT_EQ(Hex(Bytes().Head(12, 4, 23)), Hex(peer.received()));
    }
}

TEST_F(FrameTest, IniEntries) {
    // The reply to a read has no head, just a length and the bytes. The length counts the
    // terminator, 6 for "hello". Zero and anything above 1024 give 108 and keep the old value,
    // while 1024 bytes without a terminator are taken whole.
    struct Case {
        std::string reply;
        int expected;
        std::string value;
    } cases[] = {
        {Bytes().I32(6).Cstr("hello").str(), 1, "hello"},
        {Bytes().I32(0).str(), 108, "old"},
        {Bytes().I32(1025).str(), 108, "old"},
        {Bytes().I32(1024).Raw(std::string(1024, 'v')).str(), 1, std::string(1024, 'v')},
    };
    // The body is 4 + 1 + 3 * 100 + 3 = 308 bytes, with operation 1 for a read and 2 for a write.
    // Each text needs its terminator inside 100 bytes, so 100 characters are refused at the end of
    // this test.
    const std::string request = Bytes()
                                    .Head(12, 4, 22)
                                    .I32(308)
                                    .U8(1)
                                    .Field("config.ini", 100)
                                    .Field("Client", 100)
                                    .Field("cqueue", 100)
                                    .Zero(3)
                                    .str();
    for (const auto& c : cases) {
        LoopbackPeer peer([&](PeerConnection& conn) {
            conn.Read(request.size());
            conn.Send(c.reply);
            conn.WaitClosed();
        });
        Use(peer);
        std::string value = "old";
        EXPECT_EQ(c.expected, ReadIniFile("127.0.0.1", "config.ini", "Client", "cqueue", value));
        EXPECT_EQ(c.value, value);
        EXPECT_EQ(Hex(request), Hex(peer.received()));
    }
    // The value follows the body behind its length, terminator included, so an empty value is sent
    // as length 1 and a single zero byte. Unlike a read, a write is answered by an ordinary reply
    // head.
    const std::string write = Bytes()
                                  .Head(12, 4, 22)
                                  .I32(308)
                                  .U8(2)
                                  .Field("f", 100)
                                  .Field("s", 100)
                                  .Field("k", 100)
                                  .Zero(3)
                                  .I32(1)
                                  .U8(0)
                                  .str();
    LoopbackPeer peer([&](PeerConnection& conn) {
        conn.Read(write.size());
        conn.Send(Head(16, 1));
        conn.WaitClosed();
    });
    Use(peer);
    EXPECT_EQ(1, WriteIniFile("127.0.0.1", "f", "s", "k", ""));
    EXPECT_EQ(Hex(write), Hex(peer.received()));
    std::string v;
    EXPECT_EQ(102, ReadIniFile("127.0.0.1", std::string(100, 'f'), "s", "k", v));
}

TEST_F(FrameTest, RegisterOMRefusesBadFieldsBeforeConnectingAndSendsOneFrame) {
    // The body is 4 + 4 + 4 + 100 + 50 + 2 = 164 bytes. The 4 in its third word is the length of
    // "xyz" with its terminator; the text itself stands behind the body and is not part of the
    // 164.
    const std::string request = Bytes()
                                    .Head(12, 4, 37)
                                    .I32(164)
                                    .I32(1)
                                    .I32(4)
                                    .Field("ab", 100)
                                    .Field("abcde", 50)
                                    .Zero(2)
                                    .Cstr("xyz")
                                    .str();
    LoopbackPeer peer([&](PeerConnection& conn) {
        conn.Read(request.size());
        conn.Send(Head(16, 3));
        conn.WaitClosed();
    });
    Use(peer);
    // The lower limits are tested from both sides: one character is too few for the first text
    // where two pass, and four are too few for the second where five pass. The connection count is
    // read before the valid call, which is the first to connect.
    EXPECT_EQ(102, RegisterOM("127.0.0.1", "a", "abcde", "xyz"));
    EXPECT_EQ(102, RegisterOM("127.0.0.1", "ab", "abcd", "xyz"));
    EXPECT_EQ(102, RegisterOM("127.0.0.1", "ab", std::string(50, 's'), "xyz"));
    EXPECT_EQ(102, RegisterOM("127.0.0.1", "ab", "abcde", ""));
    EXPECT_EQ(0, peer.connections());
    EXPECT_EQ(3, RegisterOM("127.0.0.1", "ab", "abcde", "xyz"));
    EXPECT_EQ(Hex(request), Hex(peer.received()));
}

// Binary mode and stream-buffer iterators keep each byte, white space included. A file that cannot
// be opened gives an empty string, so compare with content that is not empty.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces what the file held. The stream is a temporary and closes at the end of the statement,
// so the bytes are in the file before the next call looks at it.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST_F(FrameTest, FileDownload) {
    tarvex_test::TempFolder dir("datalane-test");
    const std::string local = dir.File("got.bin");
    // Longer than the 12 bytes that will be downloaded: if the file were overwritten without being
    // cut, the rest of the 100 would show in the comparison.
    WriteFile(local, std::string(100, 'o'));
    const std::string request =
        Bytes().Head(12, 4, 24).I32(268).U8(1).Zero(3).I32(0).Field("a/b.txt", 256).str();
    std::string content = "file content";
    LoopbackPeer peer([&](PeerConnection& conn) {
        conn.Read(request.size());
        conn.Send(Head(16, 1) + WithLength(content));
        conn.WaitClosed();
    });
    Use(peer);
    // The existing file is noticed before a connection is made, so a refused download costs the
    // server nothing.
    EXPECT_EQ(125, GetFileFromServer("127.0.0.1", "a/b.txt", local, false));
    EXPECT_EQ(0, peer.connections());
    EXPECT_EQ(1, GetFileFromServer("127.0.0.1", "a/b.txt", local, true));
    EXPECT_EQ(content, ReadFile(local));
    EXPECT_EQ(Hex(request), Hex(peer.received()));
    EXPECT_EQ(102, GetFileFromServer("127.0.0.1", std::string(256, 'r'), local, true));
    EXPECT_EQ(102, GetFileFromServer("127.0.0.1", "r", "", true));
}

TEST_F(FrameTest, FileDownloadNeverCreatesAFileBeyondTheLimit) {
    tarvex_test::TempFolder dir("datalane-test");
    // The peer sends a length and no data. Below zero or one above the limit gives 108, an empty
    // file 1000, and the local file must not appear in any of these cases; it may be created only
    // once the length is accepted.
    struct Case {
        std::int32_t length;
        int expected;
    } cases[] = {{-1, 108}, {4097, 108}, {0, 1000}};
    SetMaxReplyLength(4096);
    for (const auto& c : cases) {
        LoopbackPeer peer([&](PeerConnection& conn) {
            conn.Read(280);
            conn.Send(Head(16, 1) + Bytes().I32(c.length).str());
            conn.WaitClosed();
        });
        Use(peer);
        const std::string local = dir.File("huge.bin");
        EXPECT_EQ(c.expected, GetFileFromServer("127.0.0.1", "big", local, true));
        EXPECT_FALSE(std::filesystem::exists(local));
    }
}

TEST_F(FrameTest, SubTreeExportAndImport) {
    tarvex_test::TempFolder dir("datalane-test");
    const std::string image = "sub-tree image bytes \x01\x02\x03";
    LoopbackPeer peer([&](PeerConnection& conn) {
        if (!conn.Read(532)) return;
        conn.Send(Head(8, 1));
        conn.Read(280);
        conn.Send(Head(8, 1) + WithLength(image));
        conn.WaitClosed();
    });
    Use(peer);
    void* k = kNone;
    ASSERT_EQ(1, OpenKey("127.0.0.1", "ZQSE", "", k, 8));
    const std::string path = dir.File("tree.img");
    WriteFile(path, "old");
    // Refused with 47 before a request is sent: the peer's record further down holds a single
    // export operation, the one from the second call.
    EXPECT_EQ(47, ExportSubTree(k, path, false));
    EXPECT_EQ(1, ExportSubTree(k, path, true));
    EXPECT_EQ(image, ReadFile(path));
    CloseCTHandle(k);
    EXPECT_EQ(Hex(KeyOp(48, 0, "")), Hex(peer.received().substr(532)));

    // A file that cannot be read is reported with 48 and an empty one, at the end, with 50;
    // neither reaches the server with an image.
    EXPECT_EQ(48, ImportSubTree("127.0.0.1", dir.File("missing.img")));
    // A second peer while the first still exists; Use switches the port, and the import opens its
    // own connection. It needs no key handle: the frame is a head with command 10, the image's
    // length and the image.
    LoopbackPeer importer([&](PeerConnection& conn) {
        conn.Read(12 + 4 + image.size());
        conn.Send(Head(8, 1));
        conn.WaitClosed();
    });
    Use(importer);
    EXPECT_EQ(1, ImportSubTree("127.0.0.1", path));
    EXPECT_EQ(Hex(Bytes().Head(12, 3, 10).str() + WithLength(image)), Hex(importer.received()));
    WriteFile(dir.File("empty.img"), "");
    EXPECT_EQ(50, ImportSubTree("127.0.0.1", dir.File("empty.img")));
}

TEST_F(FrameTest, SubTreeExportRefusesLengthsBeyondTheLimit) {
    tarvex_test::TempFolder dir("datalane-test");
    // The peer announces 65 bytes, one more than allowed. The limit applies to data bound for a
    // file as it does to data kept in memory, and the refusal comes before the file is created.
    SetMaxReplyLength(64);
    LoopbackPeer peer([&](PeerConnection& conn) {
        conn.Read(532);
        conn.Send(Head(8, 1));
        conn.Read(280);
        conn.Send(Head(8, 1) + Bytes().I32(65).str());
        conn.WaitClosed();
    });
    Use(peer);
    void* k = kNone;
    ASSERT_EQ(1, OpenKey("127.0.0.1", "ZQSE", "", k, 8));
    EXPECT_EQ(108, ExportSubTree(k, dir.File("x.img"), true));
    EXPECT_FALSE(std::filesystem::exists(dir.File("x.img")));
    CloseCTHandle(k);
}

}  // namespace
