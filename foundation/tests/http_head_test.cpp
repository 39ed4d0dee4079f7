#include "foundation/http/http_head.h"

#include <gtest/gtest.h>

#include <vector>

using vorn::HttpRequestHead;
using vorn::HttpResponseHead;

namespace {
std::string Written(const vorn::HttpRequestHead& head) {
    char buf[4096];
    int len = sizeof buf;
    EXPECT_EQ(head.Write(buf, &len), 1);
    return std::string(buf, static_cast<size_t>(len));
}
}  // namespace

TEST(HttpHeadTest, DefaultRequestHeadOnTheWire) {
    HttpRequestHead head;
    head.SetMethod(vorn::kMethodGet);
    head.SetHost("h");
    head.SetUri("a.dyn?x=1");
    EXPECT_EQ(Written(head),
              "GET /a.dyn?x=1 HTTP/1.1\r\n"
              "Host: h\r\n"
              "User-Agent: Mozilla/5.0 (Windows; U; Windows NT 5.2; zh-CN; rv:1.9) "
              "Gecko/2008052906 Firefox/3.0\r\n"
              "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
              "Accept-Language: zh-cn,zh;q=0.5\r\n"
              "Accept-Encoding: gzip,deflate\r\n"
              "Accept-Charset: gb2312,utf-8;q=0.7,*;q=0.7\r\n"
              "Connection: close\r\n"
              "\r\n");
}

TEST(HttpHeadTest, RequestFieldsAuthorizationAndBufferRule) {
    HttpRequestHead head;
    head.SetMethod(vorn::kMethodPost);
    head.m_strAcceptCharset.clear();
    head.SetContentLength(3);
    head.SetContentType("text/plain");
    head.m_nPragma = vorn::kPragmaNoCache;
    head.m_nContentEncoding = vorn::kEncodingOther;
    head.m_extraFields["X-Empty"] = "";
    head.m_extraFields["X-Zeta"] = "z";
    head.m_strUserName = "user";
    head.m_strPassword = "pass";
    head.m_strIfMatch = "never-written";
    std::string wire = Written(head);
    EXPECT_NE(wire.find("Accept-Charset: \r\n"), std::string::npos);
    EXPECT_NE(wire.find("Content-Length: 3\r\n"), std::string::npos);
    EXPECT_NE(wire.find("Pragma: no-cache\r\n"), std::string::npos);
    EXPECT_NE(wire.find("Content-Encoding: unknown\r\n"), std::string::npos);
    EXPECT_EQ(wire.find("X-Empty"), std::string::npos);
    EXPECT_EQ(wire.find("never-written"), std::string::npos);
    EXPECT_LT(wire.find("X-Zeta: z"), wire.find("Authorization: Basic dXNlcjpwYXNz\r\n\r\n"));

    int exact = static_cast<int>(wire.size());
    char buf[4096];
    EXPECT_EQ(head.Write(buf, &exact), 12);
    EXPECT_EQ(exact, static_cast<int>(wire.size()) + 1);
    EXPECT_EQ(head.Write(buf, &exact), 1);

    struct Case {
        int method;
        int version;
        int result;
    } cases[] = {{0, vorn::kHttp11, 10}, {vorn::kMethodGet, 0, 11}, {8, vorn::kHttp11, 10}};
    for (const Case& c : cases) {
        HttpRequestHead h;
        h.SetMethod(c.method);
        h.m_nVersion = c.version;
        int len = sizeof buf;
        EXPECT_EQ(h.Write(buf, &len), c.result);
    }
}

TEST(HttpHeadTest, HeaderLineResults) {
    struct Case {
        const char* line;
        int result;
    } cases[] = {
        {"Content-Length:   42  ", 1},
        {"Content-Type :text/html", 22},
        {"X-Custom:", 21},
        {"X-Custom: \t ", 21},
        {"X-Custom: 1", 22},
        {"no colon here", 20},
    };
    for (const Case& c : cases) {
        HttpResponseHead head;
        EXPECT_EQ(head.ParseHeaderLine(c.line), c.result) << c.line;
    }
    HttpResponseHead head;
    head.ParseHeaderLine("Content-Length:   42  ");
    EXPECT_EQ(head.GetContentLength(), 42);
    head.ParseHeaderLine("Content-Length: abc");
    EXPECT_EQ(head.GetContentLength(), 0);
    head.ParseHeaderLine("Content-Length: 99999999999");
    EXPECT_EQ(head.GetContentLength(), 2147483647);
    head.ParseHeaderLine("Content-Type :text/html");
    EXPECT_EQ(head.GetContentType(), "");
    EXPECT_EQ(head.m_extraFields["Content-Type "], "text/html");
    head.ParseHeaderLine("X-Custom:");
    EXPECT_EQ(head.m_extraFields.count("X-Custom"), 0u);
    head.ParseHeaderLine("set-cookie: a=1");
    head.ParseHeaderLine("Set-Cookie: b=2");
    EXPECT_EQ(head.m_strSetCookie, "b=2");
    head.ParseHeaderLine("Content-Encoding: br");
    EXPECT_EQ(head.GetContentEncoding(), vorn::kEncodingOther);
    head.ParseHeaderLine("transfer-encoding: Chunked");
    EXPECT_TRUE(head.IsChunked());
}

TEST(HttpHeadTest, StatusLines) {
    struct Case {
        const char* line;
        int version;
        int status;
        const char* text;
    } cases[] = {
        {"HTTP/1.0 404 Not Found", vorn::kHttp10, 404, "Not Found"},
        {"HTTP/1.1 200", vorn::kHttp11, 200, "OK"},
        {"HTTP/2 200 OK", vorn::kHttp11, 200, "OK"},
        {"HTTP/1.2 200 OK", vorn::kHttp10, 200, "OK"},
        {"ICY 200 OK", vorn::kHttp09, 200, "OK"},
        {"HTTP", vorn::kHttp10, 200, "OK"},
        {"http/1.1 302 Moved Temporarily", vorn::kHttp11, 302, "Moved Temporarily"},
    };
    for (const Case& c : cases) {
        HttpResponseHead head;
        EXPECT_EQ(head.ParseStatusLine(c.line), 1);
        EXPECT_EQ(head.m_nVersion, c.version) << c.line;
        EXPECT_EQ(head.GetStatusCode(), c.status) << c.line;
        EXPECT_EQ(head.m_strStatusText, c.text) << c.line;
    }
}

TEST(HttpHeadTest, ResponseParseClearsAndWriteRoundTrips) {
    HttpResponseHead head;
    head.m_extraFields["Old"] = "x";
    std::list<std::string> lines = {"Content-Type: text/html; charset=gbk; q=1",
                                    "Content-Length: 12",
                                    "Location: /next",
                                    "X-Thing: 7",
                                    "Connection: keep-alive",
                                    "Content-Encoding: gzip"};
    EXPECT_EQ(head.Parse("HTTP/1.1 301 Moved", lines), 1);
    EXPECT_EQ(head.m_extraFields.count("Old"), 0u);
    EXPECT_EQ(head.GetCharset(), "gbk");
    EXPECT_EQ(head.GetLocation(), "/next");
    char buf[2048];
    int len = sizeof buf;
    ASSERT_EQ(head.Write(buf, &len), 1);
    std::string wire(buf, static_cast<size_t>(len));
    EXPECT_EQ(wire.rfind("HTTP/1.1 301 Moved\r\n", 0), 0u);
    for (const char* want :
         {"Content-Encoding: gzip\r\n", "Content-Length: 12\r\n", "Connection: keep-alive\r\n",
          "Location: /next\r\n", "Content-Language: zh\r\n", "X-Thing: 7\r\n"})
        EXPECT_NE(wire.find(want), std::string::npos) << want;
    EXPECT_LT(wire.find("Content-Type"), wire.find("Content-Length"));

    struct Charset {
        const char* type;
        const char* charset;
    } charsets[] = {
        {"text/html; charset=utf-8", "utf-8"}, {"text/html", ""}, {"text/html; Charset=x", ""}};
    for (const Charset& c : charsets) {
        HttpResponseHead h;
        h.SetContentType(c.type);
        EXPECT_EQ(h.GetCharset(), c.charset);
    }
}

TEST(HttpHeadTest, RequestLineAndAuthorizationParse) {
    HttpRequestHead head;
    std::list<std::string> lines = {
        "Host: example:81", "Authorization: Basic dXNlcjpwYXNzOjI=", "Cookie: c=1", "If-Match: e1"};
    EXPECT_EQ(head.Parse("post /a/b?c=1 HTTP/1.0", lines), 1);
    EXPECT_EQ(head.GetMethod(), vorn::kMethodPost);
    EXPECT_EQ(head.m_strUri, "a/b?c=1");
    EXPECT_EQ(head.m_nVersion, vorn::kHttp10);
    EXPECT_EQ(head.m_strHost, "example:81");
    EXPECT_EQ(head.m_strUserName, "user");
    EXPECT_EQ(head.m_strPassword, "pass:2");
    EXPECT_EQ(head.m_strIfMatch, "e1");

    struct Case {
        const char* line;
        int result;
        int method;
    } cases[] = {{"GET", 20, 0},
                 {"GET /x", 20, 1},
                 {"GET  HTTP/1.1", 20, 1},
                 {"BREW /pot HTTP/1.1", 1, 0},
                 {"DELETE /x ", 1, 6}};
    for (const Case& c : cases) {
        HttpRequestHead h;
        EXPECT_EQ(h.ParseRequestLine(c.line), c.result) << c.line;
        EXPECT_EQ(h.GetMethod(), c.method) << c.line;
    }
    HttpRequestHead h;
    h.ParseRequestLine("GET /x ");
    EXPECT_EQ(h.m_nVersion, vorn::kHttp10);  // an empty version is 1.0
}

TEST(HttpHeadTest, ClearEmptiesExtrasButResetKeepsThem) {
    HttpRequestHead head;
    head.m_extraFields["A"] = "1";
    head.m_strContentType = "x";
    head.m_strCookie = "c";
    head.Reset();
    EXPECT_EQ(head.m_extraFields.size(), 1u);
    EXPECT_EQ(head.m_strContentType, "");
    EXPECT_EQ(head.m_strCookie, "c");  // a request field, not a common one
    head.Clear();
    EXPECT_TRUE(head.m_extraFields.empty());
    EXPECT_EQ(head.m_strCookie, "");
    EXPECT_EQ(head.m_strContentLanguage, "zh");
}

TEST(HttpHeadTest, ContentRangeTexts) {
    EXPECT_EQ(vorn::FormatContentRange("bytes", -1, 5, 10), "bytes */10");
    EXPECT_EQ(vorn::FormatContentRange("bytes", 0, 99, -1), "bytes 0-99/*");
    EXPECT_EQ(vorn::FormatContentRange("bytes", 0, 99, 1000), "bytes 0-99/1000");
    EXPECT_EQ(vorn::FormatContentRange("bytes", vorn::ByteRange(5, 9), 10), "bytes 5-9/10");
    EXPECT_EQ(vorn::FormatContentRange(std::string(101, 'u'), 0, 1, 2), "");
}

TEST(HttpHeadTest, TheTraceHidesCredentialsInTheQuery) {
    struct Case {
        const char* line;
        const char* traced;
    };
    const Case cases[] = {
        {"GET /usercheck.dyn?username=admin&password=21232f29&idc=0 HTTP/1.1",
         "GET /usercheck.dyn?username=admin&password=****&idc=0 HTTP/1.1"},
        {"GET /a?PWD=x&Sc=y&token= HTTP/1.1", "GET /a?PWD=****&Sc=****&token=**** HTTP/1.1"},
        {"GET /a?password HTTP/1.1", "GET /a?password HTTP/1.1"},  // no value to hide
        {"GET /a?passwords=1&scope=2 HTTP/1.1", "GET /a?passwords=1&scope=2 HTTP/1.1"},
        {"GET /index.html HTTP/1.1", "GET /index.html HTTP/1.1"},
        {"GET /a?x=1&&pwd=2", "GET /a?x=1&&pwd=****"},
        {"GET /a? HTTP/1.1", "GET /a? HTTP/1.1"},
        {"GET /getalert.all?content=%7B%22TrapComm%22%3A%22private%22%7D HTTP/1.1",
         "GET /getalert.all?content=**** HTTP/1.1"},
    };
    for (const Case& c : cases) EXPECT_EQ(vorn::TraceSafeRequestLine(c.line), c.traced) << c.line;
}
