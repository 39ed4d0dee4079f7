// The web service's reading of request heads and queries.
#include "http_request.h"

#include <gtest/gtest.h>

#include "command_channel.h"

namespace standins::web {
namespace {

// Fixed strings go through the head parser, the query and percent codecs, and the framing,
// splitting and chunking helpers of the command channel. The tests need no server and share no
// state, so each can be changed alone. Status 0 stands for an accepted head; other values are the
// HTTP status to answer with.
TEST(HttpRequestTest, HeadsGiveTheStatusToAnswer) {
    struct Case {
        std::string head;
        int status;
        std::string path;
        bool keepAlive;
    } cases[] = {
        {"GET /usercheck.dyn?username=a HTTP/1.1\r\nHost: x", 0, "usercheck.dyn", true},
        {"GET /a HTTP/1.1\r\nConnection: close", 0, "a", false},
        {"GET /a HTTP/1.0", 0, "a", false},
        {"GET /a HTTP/1.0\r\nConnection: Keep-Alive", 0, "a", true},
        {"GET http://host:8121/GetMonitorWork.op HTTP/1.1", 0, "GetMonitorWork.op", true},
        {"POST /a HTTP/1.1", 405, "", true},
        {"GET /" + std::string(3000, 'x') + " HTTP/1.1", 414, "", true},
        // A whole task plan travels in the query: its page takes long targets.
        {"GET /taskplan.json?record=" + std::string(3000, 'x') + " HTTP/1.1", 0, "taskplan.json",
         true},
        {"GET /a HTTP/2.0", 505, "", true},
        {"GET /a", 400, "", true},
        {"GET a HTTP/1.1", 400, "", true},
        {"GET /a HTTP/1.1\r\nno colon here", 400, "", true},
    };
    for (const Case& c : cases) {
        // Some heads are over 3000 characters long, so the trace keeps the first 60.
        SCOPED_TRACE(c.head.substr(0, 60));
        HttpRequest request;
        EXPECT_EQ(ParseHttpHead(c.head, request), c.status);
        // The path and keepAlive given in refused rows are fillers that are not compared. In
        // accepted rows HTTP/1.1 keeps the connection unless told to close, and HTTP/1.0 does so
        // when asked.
        if (c.status == 0) {
            EXPECT_EQ(request.path, c.path);
            EXPECT_EQ(request.keepAlive, c.keepAlive);
        }
    }
}

TEST(HttpRequestTest, QueriesArePercentDecoded) {
    // The later tB=6 replaces tB=5, a bare x reads as empty, and the incomplete escape %4 stays as
    // written.
    auto q = ParseQuery("table=1.SD.1.SubMonitor.Ping_1&tB=5&name=%E4%B8%AD&x&count=&tB=6&p=%4");
    EXPECT_EQ(q["table"], "1.SD.1.SubMonitor.Ping_1");
    EXPECT_EQ(q["tB"], "6");
    EXPECT_EQ(q["name"], "\xe4\xb8\xad");
    EXPECT_EQ(q["x"], "");
    EXPECT_EQ(q["p"], "%4");
    // A space becomes %20, not a plus sign, and hex digits are upper case; dot, underscore and
    // tilde pass unchanged.
    EXPECT_EQ(PercentEncodeText("a b;c,1.2_~\xff"), "a%20b%3Bc%2C1.2_~%FF");
    EXPECT_EQ(PercentDecodeText(PercentEncodeText("x%y&z")), "x%y&z");
}

TEST(CommandChannelTest, FramesIdsAndChunks) {
    // The length 7 is passed because the text holds zero bytes. The literal is split before "ab"
    // since both letters are hex digits and would be read into the preceding escape.
    EXPECT_EQ(Frame("ab"), std::string("\x03\x02\x00\x00\x00"
                                       "ab",
                                       7));
    std::string verb, data;
    // The cut is at the first zero byte: 10 characters of verb, the zero, then 6 bytes of data
    // that keep their own zero. The literal is split so that \0 followed by 1 is not read as one
    // octal escape.
    SplitCommand(std::string("AddMonitor\0"
                             "1.SD\0x",
                             17),
                 verb, data);
    EXPECT_EQ(verb, "AddMonitor");
    EXPECT_EQ(data, std::string("1.SD\0x", 6));
    // The leading getsub=0 is not returned as an id, and the run of zero bytes at the end adds no
    // empty ids.
    EXPECT_EQ(ParseStreamIds(std::string("getsub=0\0"
                                         "1\0"
                                         "1.SD.2\0",
                                         18) +
                             std::string(11, '\0')),
              (std::vector<std::string>{"1", "1.SD.2"}));
    EXPECT_TRUE(ParseStreamIds("getsub=0").empty());
    // With a limit of 6, "aaaa" and "bbbb" would make 8 and stay apart, while "bbbb" and "cc" fill
    // it exactly. A piece of 8 is over the limit by itself and goes out whole.
    auto chunks = Chunk({"aaaa", "bbbb", "cc", "dddddddd"}, 6);
    EXPECT_EQ(chunks, (std::vector<std::string>{"aaaa", "bbbbcc", "dddddddd"}));
}

}  // namespace
}  // namespace standins::web
