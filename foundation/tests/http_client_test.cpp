#include "foundation/http/http_client.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "testing/http_test_server.h"

using tarvex_test::Chunked;
using tarvex_test::Reply;
using tarvex_test::SeenRequest;
using tarvex_test::TestHttpServer;
using vorn::HttpClient;

namespace {

// windowBits 31: gzip wrapper; -15: a bare DEFLATE stream.
std::string Compress(const std::string& data, int windowBits) {
    z_stream z{};
    deflateInit2(&z, 6, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, data.size()) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::string Gzip(const std::string& data) { return Compress(data, 31); }
std::string Deflate(const std::string& data) { return Compress(data, -15); }

std::string BodyPattern(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7 + i / 13) % 26);
    return s;
}

struct Fetched {
    int get = 0;
    int response = 0;
    int body = 0;
    int status = 0;
    std::string bytes;
};

Fetched Fetch(HttpClient& client, const std::string& url) {
    Fetched f;
    f.get = client.Get(url.c_str());
    if (f.get != 1) return f;
    f.response = client.ReadResponse();
    f.status = client.GetStatusCode();
    if (f.response != 1) return f;
    f.body = client.ReadBody();
    int length = 0;
    const char* data = client.GetBody(&length);
    if (f.body == 1 && data != nullptr) f.bytes.assign(data, static_cast<size_t>(length));
    return f;
}

}  // namespace

TEST(HttpClientTest, SplitsHttpUrls) {
    struct Case {
        const char* url;
        bool ok;
        const char* host;
        unsigned short port;
        const char* path;
    } cases[] = {
        {"http://h:8080/x/y.dyn?a=1", true, "h", 8080, "x/y.dyn?a=1"},
        {"HTTP://h", true, "h", 80, ""},
        {"https://h/", false, "", 0, ""},
        {"http://", false, "", 0, ""},
        {"http://h:/p", true, "h", 0, "p"},
        {"http://:81/", true, "", 81, ""},
    };
    for (const Case& c : cases) {
        std::string host, path;
        unsigned short port = 0;
        EXPECT_EQ(vorn::SplitHttpUrl(c.url, host, port, path), c.ok) << c.url;
        if (!c.ok) continue;
        EXPECT_EQ(host, c.host) << c.url;
        EXPECT_EQ(port, c.port) << c.url;
        EXPECT_EQ(path, c.path) << c.url;
    }
    HttpClient client;
    EXPECT_EQ(client.Get("https://h/"), -6);
    EXPECT_EQ(client.Get(nullptr), -6);
}

TEST(HttpClientTest, RequestHeadCarriesPathAndHost) {
    TestHttpServer server([](const SeenRequest&) { return Reply(200, "ok"); });
    HttpClient client;
    Fetched f = Fetch(client, server.Url("/x/y.dyn?a=1"));
    EXPECT_EQ(f.bytes, "ok");
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].requestLine, "GET /x/y.dyn?a=1 HTTP/1.1");
    EXPECT_EQ(seen[0].Header("host"), "127.0.0.1:" + std::to_string(server.Port()));
    EXPECT_EQ(seen[0].Header("connection"), "close");

    HttpClient bare;
    Fetched root = Fetch(bare, "HTTP://127.0.0.1:" + std::to_string(server.Port()));
    EXPECT_EQ(root.body, 1);
    EXPECT_EQ(server.Requests().back().requestLine, "GET / HTTP/1.1");
}

// Each reply shape against the body it must give.
TEST(HttpClientTest, EachBodyFramingAndEncodingGivesItsBodyOrError) {
    const std::string big = BodyPattern(250000);
    struct Case {
        const char* name;
        std::string reply;
        int result;
        std::string body;
    } cases[] = {
        {"length", Reply(200, "hello"), 1, "hello"},
        {"short-then-close", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nabc", -12, ""},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
         1, "hello"},
        {"chunk-ext",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;ext=1\r\nhello\r\n0\r\n\r\n", 1,
         "hello"},
        {"chunked-big",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + Chunked(big, 70000), 1, big},
        {"chunked-trailer",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\nX-Sum: 1\r\n\r\n",
         1, "abc"},
        {"bad-chunk-size",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nhello\r\n0\r\n\r\n", -12, ""},
        {"only-last-chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", -12,
         ""},
        {"chunk-cut", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\na\r\nabc", -12, ""},
        {"close-after-last-chunk",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n", 1, "abc"},
        {"until-close", "HTTP/1.1 200 OK\r\n\r\n" + big, 1, big},
        {"gzip", Reply(200, Gzip(big), "Content-Encoding: gzip\r\n"), 1, big},
        {"gzip-chunked",
         "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n" +
             Chunked(Gzip("zipped words"), 5),
         1, "zipped words"},
        {"deflate", Reply(200, Deflate(big), "Content-Encoding: deflate\r\n"), 1, big},
        {"brotli", Reply(200, "xx", "Content-Encoding: br\r\n"), -17, ""},
        {"compress", Reply(200, "xx", "Content-Encoding: compress\r\n"), -17, ""},
        {"corrupt-gzip", Reply(200, "\x1f\x8b\x08garbage-not-gzip", "Content-Encoding: gzip\r\n"),
         -18, ""},
        {"truncated-gzip", Reply(200, Gzip(big).substr(0, 100), "Content-Encoding: gzip\r\n"), -18,
         ""},
        {"corrupt-deflate",
         Reply(200, std::string("\xff\xff\xff\xff", 4), "Content-Encoding: deflate\r\n"), -18, ""},
        {"not-found", Reply(404, "missing"), 1, "missing"},
    };
    for (const Case& c : cases) {
        TestHttpServer server([&](const SeenRequest&) { return c.reply; });
        HttpClient client;
        Fetched f = Fetch(client, server.Url("/b"));
        ASSERT_EQ(f.get, 1) << c.name;
        ASSERT_EQ(f.response, 1) << c.name;
        EXPECT_EQ(f.body, c.result) << c.name;
        if (c.result == 1) {
            EXPECT_EQ(f.bytes.size(), c.body.size()) << c.name;
            EXPECT_TRUE(f.bytes == c.body) << c.name;
        }
    }
}

TEST(HttpClientTest, BodyLimitRefusesOversizeReplies) {
    const std::string zeros(2000000, '\0');
    struct Case {
        const char* name;
        std::string reply;
        int result;
    } cases[] = {
        {"declared", "HTTP/1.1 200 OK\r\nContent-Length: 300000\r\n\r\nabc", -7},
        {"declared-huge", "HTTP/1.1 200 OK\r\nContent-Length: 4294967295\r\n\r\nabc", -7},
        {"chunk-size",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffff\r\nabc\r\n0\r\n\r\n", -12},
        {"chunk-total",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" +
             Chunked(std::string(300000, 'c'), 4000),
         -12},
        {"until-close", "HTTP/1.1 200 OK\r\n\r\n" + std::string(300000, 'u'), -7},
        {"decoded", Reply(200, Gzip(zeros), "Content-Encoding: gzip\r\n"), -7},
    };
    for (const Case& c : cases) {
        TestHttpServer server([&](const SeenRequest&) { return c.reply; });
        HttpClient client;
        client.SetMaxBodySize(200000);
        Fetched f = Fetch(client, server.Url("/big"));
        ASSERT_EQ(f.response, 1) << c.name;
        EXPECT_EQ(f.body, c.result) << c.name;
    }
}

TEST(HttpClientTest, CorruptBodyLeavesClientUsable) {
    int calls = 0;
    TestHttpServer server([&](const SeenRequest&) {
        return ++calls == 1 ? Reply(200, "not gzip at all", "Content-Encoding: gzip\r\n")
                            : Reply(200, "fine");
    });
    HttpClient client;
    Fetched bad = Fetch(client, server.Url("/x"));
    EXPECT_EQ(bad.body, -18);
    client.Close();
    Fetched good = Fetch(client, server.Url("/y"));
    EXPECT_EQ(good.body, 1);
    EXPECT_EQ(good.bytes, "fine");
}

TEST(HttpClientTest, HeadFailures) {
    struct Case {
        const char* name;
        std::string reply;
        int result;
    } cases[] = {
        {"empty-first-line", "\r\nHTTP/1.1 200 OK\r\n\r\n", -14},
        {"close-before-head", "", -13},
        {"cut-head", "HTTP/1.1 200 OK\r\nContent-Le", -13},
        {"endless-head",
         "HTTP/1.1 200 OK\r\n" + std::string(5000, 'X') +
             [] {
                 std::string lines;
                 for (int i = 0; i < 5000; ++i)
                     lines +=
                         "X-Filler-" + std::to_string(i) + ": " + std::string(1000, 'f') + "\r\n";
                 return lines;
             }(),
         -13},
    };
    for (const Case& c : cases) {
        TestHttpServer server([&](const SeenRequest&) { return c.reply; });
        HttpClient client;
        Fetched f = Fetch(client, server.Url("/"));
        EXPECT_EQ(f.get, 1) << c.name;
        EXPECT_EQ(f.response, c.result) << c.name;
    }
    HttpClient unconnected;
    EXPECT_EQ(unconnected.ReadResponse(), -12);
    int freePort;
    {
        TestHttpServer probe([](const SeenRequest&) { return std::string(); });
        freePort = probe.Port();
    }
    HttpClient refused;
    EXPECT_EQ(refused.Get(("http://127.0.0.1:" + std::to_string(freePort) + "/").c_str()), -9);
}

TEST(HttpClientTest, RedirectTargetsJoinTheWholeUrl) {
    struct Case {
        const char* start;
        const char* location;
        const char* reached;
    } cases[] = {
        {"/a", "/b", "/a/b"},
        {"/a/", "/b", "/a/b"},
        {"/a", "b", "/a/b"},
        {"/a/", "b", "/a/b"},
    };
    for (const Case& c : cases) {
        TestHttpServer server([&](const SeenRequest& r) {
            if (r.path == c.start)
                return "HTTP/1.1 302 Found\r\nLocation: " + std::string(c.location) + "\r\n\r\n";
            return Reply(200, r.path);
        });
        HttpClient client;
        Fetched f = Fetch(client, server.Url(c.start));
        EXPECT_EQ(f.response, 1) << c.start << " " << c.location;
        EXPECT_EQ(f.bytes, c.reached) << c.start << " " << c.location;
        EXPECT_EQ(client.GetUrl(), server.Url(c.reached));
    }
}

TEST(HttpClientTest, RedirectLimitsAndStatuses) {
    TestHttpServer endless([](const SeenRequest& r) {
        return "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:" + r.Header("host").substr(10) +
               "/again\r\n\r\n";
    });
    HttpClient client;
    Fetched f = Fetch(client, endless.Url("/start"));
    EXPECT_EQ(f.response, -16);
    EXPECT_EQ(endless.Requests().size(), 11u);  // the first request and ten redirects

    struct Case {
        const char* name;
        std::string reply;
        bool follow;
        int result;
        int status;
    } cases[] = {
        {"no-location", "HTTP/1.1 301 Moved\r\n\r\n", true, -15, 301},
        {"not-modified", "HTTP/1.1 304 Not Modified\r\nLocation: /x\r\n\r\n", true, 1, 304},
        {"follow-off", "HTTP/1.1 302 Found\r\nLocation: /x\r\n\r\n", false, 1, 302},
    };
    for (const Case& c : cases) {
        TestHttpServer server([&](const SeenRequest&) { return c.reply; });
        HttpClient one;
        ASSERT_EQ(one.Get(server.Url("/").c_str()), 1);
        one.m_bFollowRedirects = c.follow;
        EXPECT_EQ(one.ReadResponse(), c.result) << c.name;
        EXPECT_EQ(one.GetStatusCode(), c.status) << c.name;
    }
}

TEST(HttpClientTest, RedirectToAnotherHostDropsCredentials) {
    TestHttpServer other([](const SeenRequest&) { return Reply(200, "other"); });
    TestHttpServer origin([&](const SeenRequest& r) {
        if (r.path == "/same") return std::string("HTTP/1.1 302 Found\r\nLocation: /next\r\n\r\n");
        if (r.path == "/same/next") return Reply(200, "same");
        return "HTTP/1.1 302 Found\r\nLocation: " + other.Url("/landing") + "\r\n\r\n";
    });
    for (const char* path : {"/same", "/away"}) {
        HttpClient client;
        client.m_requestHead.m_strUserName = "user";
        client.m_requestHead.m_strPassword = "secret";
        client.m_requestHead.m_strCookie = "session=1";
        Fetched f = Fetch(client, origin.Url(path));
        EXPECT_EQ(f.body, 1) << path;
    }
    auto seen = origin.Requests();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].path, "/same/next");
    EXPECT_EQ(seen[1].Header("authorization"), "Basic dXNlcjpzZWNyZXQ=");
    EXPECT_EQ(seen[1].Header("cookie"), "session=1");
    auto landed = other.Requests();
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_EQ(landed[0].Header("authorization"), "");
    EXPECT_EQ(landed[0].Header("cookie"), "");
    EXPECT_EQ(landed[0].Header("host"), "127.0.0.1:" + std::to_string(other.Port()));
}

TEST(HttpClientTest, PostPreparesHeadAndRedirectRepeatsTheBody) {
    TestHttpServer server([](const SeenRequest& r) {
        if (r.path == "/form") return std::string("HTTP/1.1 307 Again\r\nLocation: /there\r\n\r\n");
        return Reply(200, r.body);
    });
    HttpClient client;
    ASSERT_EQ(client.Post(server.Url("/form").c_str(), "a=1", 3, true), 1);
    ASSERT_EQ(client.ReadResponse(), 1);
    ASSERT_EQ(client.ReadBody(), 1);
    int length = 0;
    const char* body = client.GetBody(&length);
    EXPECT_EQ(std::string(body, static_cast<size_t>(length)), "a=1");
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 2u);
    for (const SeenRequest& r : seen) {
        EXPECT_EQ(r.requestLine.substr(0, 5), "POST ");
        EXPECT_EQ(r.Header("content-length"), "3");
        EXPECT_EQ(r.Header("content-type"), "application/x-www-form-urlencoded");
        EXPECT_EQ(r.body, "a=1");
    }

    HttpClient typed;
    typed.m_requestHead.SetContentType("application/json");
    ASSERT_EQ(typed.Post(server.Url("/json").c_str(), "{}", 2, true), 1);
    ASSERT_EQ(typed.ReadResponse(), 1);
    EXPECT_EQ(server.Requests().back().Header("content-type"), "application/json");
    HttpClient noUrl;
    EXPECT_EQ(noUrl.Post("x", 1, true), -6);
}

TEST(HttpClientTest, SecondGetKeepsTheFirstHostUntilReset) {
    TestHttpServer server([](const SeenRequest& r) { return Reply(200, r.path); });
    HttpClient client;
    ASSERT_EQ(Fetch(client, server.Url("/first")).bytes, "/first");
    // The host is set, so the new URL is not parsed: the same target again.
    EXPECT_EQ(Fetch(client, server.Url("/second")).bytes, "/first");
    client.Reset();
    EXPECT_EQ(Fetch(client, server.Url("/second")).bytes, "/second");
    client.Close();
    EXPECT_EQ(client.m_nTimeout, 20);
    EXPECT_EQ(client.GetPort(), 80);
    EXPECT_EQ(client.m_requestHead.GetMethod(), vorn::kMethodGet);
}
