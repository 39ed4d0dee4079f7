/*
 * Checks how bytes are cut into requests, first by running ReadRequest over bytes in memory, then
 * over live connections. The parser tests build a byte string, pass it through Parse and compare
 * the status and the parts left in the Request. The FramingTest cases send requests from a client
 * and look at the reply head and at whether the connection closes. The last two start further
 * servers that must fail with an error text.
 */
#include "request.h"
#include "test_client.h"

namespace standins::test {
namespace {

// Feeds the parser from memory, so the end of the string plays the part of a peer that stops
// sending. The reason text is dropped; callers compare only the status.
ParseStatus Parse(const std::string& bytes, Request& request) {
    MemorySource source(bytes.data(), bytes.size());
    std::string why;
    return ReadRequest(source, request, &why);
}

TEST(RequestParserTest, FramesEachRequestWithItsTrailingBlocks) {
    // One Request serves all four parses. Its part count goes 2, 3, 2, 1, so parts of an earlier
    // request must not linger.
    Request r;
    ASSERT_EQ(
        Parse(
            Bytes().Raw(TableOp(3, "t", 2)).Counted(NameList({"a"})).Counted(ValueList({VInt(1)})),
            r),
        ParseStatus::kOk);
    EXPECT_EQ(r.service, 1);
    EXPECT_EQ(r.operation(), 3);
    ASSERT_EQ(r.parts.size(), 2u);
    EXPECT_EQ(r.parts[1], ValueList({VInt(1)}));

    // Both length words count themselves: the selector is 4+1+27 = 32 bytes, the condition
    // 4+1+50+1+4 = 60. The 5 closing the condition is the size of the value after it, which lies
    // outside the 60.
    ASSERT_EQ(Parse(Bytes()
                        .Raw(TableOp(4, "t"))
                        .I32(32)
                        .U8(6)
                        .Zeros(27)
                        .I32(60)
                        .U8(2)
                        .Text("f", 50)
                        .U8(0)
                        .I32(5)
                        .Raw(VInt(7)),
                    r),
              ParseStatus::kOk);
    ASSERT_EQ(r.parts.size(), 3u);
    EXPECT_EQ(r.parts[2], VInt(7));

    // Bit 0x20 in the flags announces one more block, here 4+52 = 56 bytes, ahead of the field
    // list. With 0x02 alone, below, the field list is the only part.
    ASSERT_EQ(Parse(Bytes()
                        .Raw(TableOp(1, "t", 0x22))
                        .I32(56)
                        .Text("extra", 52)
                        .Counted(FieldList({{"a", 3}})),
                    r),
              ParseStatus::kOk);
    EXPECT_EQ(r.parts.size(), 2u);
    ASSERT_EQ(Parse(Bytes().Raw(TableOp(1, "t", 0x02)).Counted(FieldList({{"a", 3}})), r),
              ParseStatus::kOk);
    EXPECT_EQ(r.parts.size(), 1u);
}

TEST(RequestParserTest, RefusesBrokenFrames) {
    struct Case {
        const char* what;
        std::string bytes;
        ParseStatus expected;
    };
    // No bytes at all is a plain end, while 8 bytes of a 12-byte head are a truncation. A wrong
    // length word is malformed even when 180 body bytes are there, and a count of -1 or 0x7FFFFFFF
    // is refused as such, not reported as missing data.
    const Case cases[] = {
        {"empty input", "", ParseStatus::kEnd},
        {"half a head", Bytes().I32(12).I32(1), ParseStatus::kTruncated},
        {"head length 13", Bytes().I32(13).I32(4).I32(21), ParseStatus::kMalformed},
        {"unknown service", RequestHead(9, 1), ParseStatus::kUnknown},
        {"unknown command", RequestHead(4, 99), ParseStatus::kUnknown},
        {"body length word", Bytes().Raw(RequestHead(1, 1)).I32(181).Zeros(176),
         ParseStatus::kMalformed},
        {"short body", Bytes().Raw(RequestHead(1, 1)).I32(180).Zeros(10), ParseStatus::kTruncated},
        {"negative count", Bytes().Raw(TableOp(18, "t")).I32(-1), ParseStatus::kMalformed},
        {"huge count", Bytes().Raw(TableOp(18, "t")).I32(0x7FFFFFFF), ParseStatus::kMalformed},
        {"short counted block", Bytes().Raw(TableOp(18, "t")).I32(10).Zeros(3),
         ParseStatus::kTruncated},
        {"unknown table operation", TableOp(99, "t"), ParseStatus::kUnknown},
        {"record id not 8 bytes", Bytes().Raw(TableOp(7, "t")).I32(4).I32(1),
         ParseStatus::kMalformed},
        {"selector length word", Bytes().Raw(TableOp(4, "t")).I32(31).U8(3).Zeros(27),
         ParseStatus::kMalformed},
        {"negative condition value",
         Bytes()
             .Raw(TableOp(4, "t"))
             .I32(32)
             .U8(6)
             .Zeros(27)
             .I32(60)
             .U8(2)
             .Text("f", 50)
             .U8(0)
             .I32(-5),
         ParseStatus::kMalformed},
        {"unknown queue operation", Bytes().Raw(RequestHead(2, 5)).I32(12).U8(9).Zeros(7),
         ParseStatus::kUnknown},
        {"unknown key operation", Bytes().Raw(RequestHead(3, 8)).I32(268).U8(11).Zeros(263),
         ParseStatus::kUnknown},
        {"registration length", Bytes().Raw(RequestHead(4, 37)).I32(164).I32(1).I32(-2).Zeros(152),
         ParseStatus::kMalformed},
    };
    for (const Case& c : cases) {
        Request r;
        EXPECT_EQ(Parse(c.bytes, r), c.expected) << c.what;
    }
}

class FramingTest : public ServerTest {};

TEST_F(FramingTest, MalformedRequestClosesTheConnection) {
    auto c = Connect();
    ASSERT_TRUE(c->Send(Bytes().I32(13).I32(4).I32(21)));
    EXPECT_TRUE(c->WaitClosed());
}

TEST_F(FramingTest, UnknownCommandIsAnsweredThenTheConnectionCloses) {
    auto c = Connect();
    Head h = c->Call(RequestHead(4, 99));
    EXPECT_EQ(h.kind, 16);
    EXPECT_EQ(h.status, 2);
    EXPECT_TRUE(c->WaitClosed());
}

TEST_F(FramingTest, SeveralRequestsRunInTurnOnOneConnection) {
    auto c = Connect();
    for (int i = 0; i < 3; ++i) {
        Head h = c->Call(RequestHead(4, 21));
        ASSERT_EQ(h.status, 1);
        int64_t t;
        // The time must be read off before the next Call, or its bytes would be taken for the next
        // reply's head.
        ASSERT_TRUE(c->ReadI64(t));
    }
}

}  // namespace
}  // namespace standins::test

namespace standins::test {
namespace {

TEST_F(FramingTest, ASecondServerOnATakenPortDoesNotStart) {
    DataServerOptions options;
    // A folder of its own leaves the port as the only thing the two servers share.
    options.data_dir = (dir_ / "second").string();
    options.port = server_->port();
    DataServer second(options);
    std::string error;
    EXPECT_FALSE(second.Start(&error));
    EXPECT_NE(error.find(std::to_string(server_->port())), std::string::npos) << error;
    auto c = Connect();
    EXPECT_EQ(c->Call(RequestHead(4, 21)).status, 1) << "the first server still serves";
}

TEST_F(FramingTest, AServerWithoutADataFolderDoesNotStart) {
    DataServer server{DataServerOptions{}};
    std::string error;
    EXPECT_FALSE(server.Start(&error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace standins::test
