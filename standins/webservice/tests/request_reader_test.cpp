// The web service's block reader fed from scripted byte streams, whole and in pieces: where heads
// end, what stays for the next request, how far an oversized head is read, and that a frame's
// memory follows the bytes that came, not the length it announces.
#include "request_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace standins::web {
namespace {

// Hands out `bytes` at most `piece` at a time, then the end; counts what it handed out.
struct Script {
    std::string bytes;
    std::size_t piece = 1 << 20;
    std::size_t at = 0;
    RequestReader::Source Source() {
        return [this](void* buffer, std::size_t n) {
            const std::size_t take = std::min({n, piece, bytes.size() - at});
            std::memcpy(buffer, bytes.data() + at, take);
            at += take;
            return take;
        };
    }
};

std::string Frame(const std::string& body, std::uint32_t announced) {
    std::string out = "\x03";
    for (int i = 0; i < 4; ++i) out += static_cast<char>((announced >> (8 * i)) & 0xFF);
    return out + body;
}

TEST(RequestReaderTest, HeadEndsAtItsFirstEmptyLineWhateverTheLineEndsAndThePieces) {
    struct Case {
        const char* name;
        std::string stream;
        std::vector<std::string> heads;  // in order, then the stream ends
    } cases[] = {
        {"CRLF", "GET /a HTTP/1.1\r\nHost: x\r\n\r\n", {"GET /a HTTP/1.1\r\nHost: x"}},
        {"bare LF", "GET /a HTTP/1.1\nHost: x\n\n", {"GET /a HTTP/1.1\nHost: x"}},
        {"LF then CRLF", "GET /a HTTP/1.0\n\r\n", {"GET /a HTTP/1.0"}},
        {"CRLF then LF", "GET /a HTTP/1.0\r\n\n", {"GET /a HTTP/1.0"}},
        {"empty lines first", "\r\n\r\n\nGET /b HTTP/1.1\r\n\r\n", {"GET /b HTTP/1.1"}},
        {"two in one piece",
         "GET /1 HTTP/1.1\r\n\r\nGET /2 HTTP/1.1\n\n",
         {"GET /1 HTTP/1.1", "GET /2 HTTP/1.1"}},
    };
    for (const Case& c : cases) {
        for (std::size_t piece :
             {std::size_t{1}, std::size_t{2}, std::size_t{3}, c.stream.size()}) {
            SCOPED_TRACE(std::string(c.name) + " in pieces of " + std::to_string(piece));
            Script script{c.stream, piece};
            RequestReader reader(script.Source(), 1024);
            std::string head;
            for (const std::string& expected : c.heads) {
                ASSERT_EQ(RequestReader::HeadRead::kWhole, reader.ReadHead(head));
                EXPECT_EQ(expected, head);
            }
            EXPECT_EQ(RequestReader::HeadRead::kEnded, reader.ReadHead(head));
        }
    }
}

TEST(RequestReaderTest, OversizedHeadIsRefusedOnceItPassesTheLimitNotAfterReadingItAll) {
    constexpr std::size_t kLimit = 64 * 1024;
    Script script{"GET / HTTP/1.1\r\nX-Filler: " + std::string(2 << 20, 'h')};
    RequestReader reader(script.Source(), kLimit);
    std::string head;
    EXPECT_EQ(RequestReader::HeadRead::kTooLarge, reader.ReadHead(head));
    EXPECT_GT(script.at, kLimit);
    EXPECT_LE(script.at, kLimit + 5 + 16 * 1024);  // the limit and one block at most
    EXPECT_LE(head.size(), kLimit + 5);

    // A head of exactly the limit is whole.
    std::string line = "GET / HTTP/1.1\r\nX: ";
    line += std::string(kLimit - line.size(), 'y');
    Script exact{line + "\r\n\r\n"};
    RequestReader fits(exact.Source(), kLimit);
    ASSERT_EQ(RequestReader::HeadRead::kWhole, fits.ReadHead(head));
    EXPECT_EQ(line, head);
}

TEST(RequestReaderTest, BytesAfterAHeadAreTheBodyOrTheFramesThatFollow) {
    const std::string opening = "GET /GetMonitorWork.op HTTP/1.1\r\n\r\n";
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 20}) {
        SCOPED_TRACE(piece);
        Script script{opening + Frame("helo", 4) + "0123456789" + Frame("", 0), piece};
        RequestReader reader(script.Source(), 1024);
        std::string head, body;
        ASSERT_EQ(RequestReader::HeadRead::kWhole, reader.ReadHead(head));
        ASSERT_TRUE(reader.ReadFrame(body, 1 << 20));
        EXPECT_EQ("helo", body);
        ASSERT_TRUE(reader.Skip(10));
        ASSERT_TRUE(reader.ReadFrame(body, 1 << 20));
        EXPECT_EQ("", body);
        EXPECT_FALSE(reader.Skip(1));
    }
}

TEST(RequestReaderTest, FrameMemoryFollowsTheBytesReceivedNotTheAnnouncedLength) {
    Script script{Frame(std::string(35, 'a'), 1u << 20)};  // 40 bytes announcing 1 MiB
    RequestReader reader(script.Source(), 1024);
    std::string body;
    EXPECT_FALSE(reader.ReadFrame(body, 1 << 20));
    EXPECT_LE(body.capacity(), 1024u);

    // Refused before any body byte: another tag, a length over the limit or negative.
    for (const std::string& bad : {std::string("\x01") + Frame("", 0).substr(1),
                                   Frame("", (1u << 20) + 1), Frame("", 0xFFFFFFFFu)}) {
        Script refused{bad + std::string(64, 'b')};
        RequestReader r(refused.Source(), 1024);
        EXPECT_FALSE(r.ReadFrame(body, 1 << 20));
        EXPECT_TRUE(body.empty());
    }
}

}  // namespace
}  // namespace standins::web
