// The HTTP request wrapper against the foundation's scripted test HTTP server: the three steps,
// their codes and printed lines, and the body as text.
#include "console/data/http_request.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "foundation/http/http_client.h"
#include "testing/http_test_server.h"

namespace {

// The length is the body's byte count, so a body with a NUL inside is still announced and sent
// whole.
std::string Reply(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

TEST(HttpRequestTest, BodyIsTakenAsTextUpToItsFirstNul) {
    // The explicit 12 is needed because a plain literal would stop at the NUL: 7 bytes of JSON,
    // the NUL and 4 bytes of "tail".
    const std::string body("{\"a\":1}\0tail", 12);
    tarvex_test::TestHttpServer server(
        [&](const tarvex_test::SeenRequest&) { return Reply(body); });
    CHttpRequest request;
    EXPECT_EQ(request.GetLastResult(), 0);
    ASSERT_EQ(request.SendRequest(server.Url("/GetGroups.json?json=%7B%7D")), 1);
    ASSERT_EQ(request.RecvResponse(), 1);
    // Starting from -1 shows that the call really wrote the length; it counts 12 although the
    // returned text holds only 7 characters.
    int length = -1;
    EXPECT_EQ(request.GetResponseText(length), "{\"a\":1}");
    EXPECT_EQ(length, 12) << "the whole body's length";
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].path, "/GetGroups.json?json=%7B%7D") << "sent as built";
}

TEST(HttpRequestTest, EmptyBodyGivesAnEmptyText) {
    tarvex_test::TestHttpServer server([](const tarvex_test::SeenRequest&) { return Reply(""); });
    CHttpRequest request;
    ASSERT_EQ(request.SendRequest(server.Url("/x")), 1);
    ASSERT_EQ(request.RecvResponse(), 1);
    int length = -1;
    EXPECT_EQ(request.GetResponseText(length), "");
    EXPECT_EQ(length, 0);
}

TEST(HttpRequestTest, RefusedConnectionKeepsTheClientsCodeAndSaysSo) {
    // Finds a port that refuses connections: port 0 in the zeroed address lets the system choose a
    // free one, and the socket is closed without ever listening.
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    // The chosen port comes back in network byte order and must be turned round before it goes
    // into the URL.
    const int port = ntohs(a.sin_port);
    ::close(s);
    CHttpRequest request;
    testing::internal::CaptureStdout();
    const int code = request.SendRequest("http://127.0.0.1:" + std::to_string(port) + "/x");
    const std::string out = testing::internal::GetCapturedStdout();
    // The code is negative here, while 1 is success, so a caller has to compare with 1 and not
    // just test for non-zero.
    EXPECT_LT(code, 0);
    EXPECT_EQ(request.GetLastResult(), code);
    EXPECT_NE(out.find("SendRequest() failed error:" + std::to_string(code) + "\n"),
              std::string::npos)
        << out;
    // Asking for the text after a failed send is allowed: it gives an empty text and sets the
    // length to 0.
    int length = -1;
    EXPECT_EQ(request.GetResponseText(length), "");
    EXPECT_EQ(length, 0);
}

TEST(HttpRequestTest, FailedHeadAndFailedBodyEachSayWhichStepFailed) {
    {
        // The reply has no status line, so sending succeeds and the head is what fails.
        tarvex_test::TestHttpServer server(
            [](const tarvex_test::SeenRequest&) { return "garbage"; });
        CHttpRequest request;
        ASSERT_EQ(request.SendRequest(server.Url("/x")), 1);
        testing::internal::CaptureStdout();
        const int code = request.RecvResponse();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(code, 1);
        EXPECT_NE(out.find("RecvResponse() failed error:" + std::to_string(code) + "\n"),
                  std::string::npos)
            << out;
    }
    {
        // The head is valid but promises 100 bytes, and the connection closes after the 5 of
        // "short". RecvResponse() covers both head and body, so only the printed step name tells
        // this case from the one before.
        tarvex_test::TestHttpServer server([](const tarvex_test::SeenRequest&) {
            return std::string(
                "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nshort");
        });
        CHttpRequest request;
        ASSERT_EQ(request.SendRequest(server.Url("/x")), 1);
        testing::internal::CaptureStdout();
        const int code = request.RecvResponse();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(code, 1);
        EXPECT_EQ(request.GetLastResult(), code);
        EXPECT_NE(out.find("RecvResponseBody() failed error:" + std::to_string(code) + "\n"),
                  std::string::npos)
            << out;
    }
}

TEST(HttpRequestTest, ClientDefaultsAreKept) {
    CHttpRequest request;
    EXPECT_EQ(request.Client().m_nTimeout, 20);
}

}  // namespace
