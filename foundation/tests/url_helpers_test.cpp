#include "foundation/http/url_helpers.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"

using vorn::UrlParts;

TEST(UrlHelpersTest, EncodeMasks) {
    struct Case {
        const char* text;
        int mask;
        const char* encoded;
    } cases[] = {
        {"a b&c", 1, "a%20b%26c"},
        {"a b&c", 2, "a+b%26c"},
        {"a b&c", 4, "a%20b%26c"},
        {"x=1/2+3", 1, "x=1%2F2%2B3"},
        {"x=1/2+3", 4, "x=1/2+3"},
        {"ab", 8, "%61%62"},
        {"\xC4", 4, "%C4"},
        {"*-._=", 1, "*-._="},
        {"", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vorn::UrlEncode(c.text, c.mask, false), c.encoded) << c.text;
    EXPECT_EQ(vorn::UrlEncode(nullptr, 1, false), "");
}

TEST(UrlHelpersTest, PercentEncodeSizeRules) {
    int length = 0;
    EXPECT_EQ(vorn::PercentEncode("a b", nullptr, &length, 2), 6);
    EXPECT_EQ(length, 6);
    char small[4];
    int smallLength = 4;
    EXPECT_EQ(vorn::PercentEncode("a b", small, &smallLength, 1), 0);
    EXPECT_EQ(smallLength, 6);
    char buf[6];
    length = 6;
    EXPECT_EQ(vorn::PercentEncode("a b", buf, &length, 2), 3);
    EXPECT_STREQ(buf, "a+b");
    EXPECT_EQ(vorn::PercentEncode(nullptr, buf, &length, 2), 0);
}

TEST(UrlHelpersTest, UrlDecodeTurnsEscapesAndPlusSignsIntoBytes) {
    struct Case {
        const char* text;
        std::string decoded;
    } cases[] = {
        {"a%20b+c", "a b c"}, {"%4", "@"},    {"%zz", ""}, {"100%", "100%"},
        {"%41%62c", "Abc"},   {"a%00b", "a"}, {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(vorn::UrlDecode(c.text, false), c.decoded) << c.text;
    EXPECT_EQ(vorn::UrlDecode(nullptr, false), "");
}

TEST(UrlHelpersTest, Utf8RoundTripThroughAnsiPage) {
    UINT saved = tarvex::ansi_code_page();
    ASSERT_TRUE(tarvex::set_ansi_code_page(936));
    const char* gbk = "\xC4\xE3\xBA\xC3 x";
    std::string encoded = vorn::UrlEncode(gbk, 2, true);
    EXPECT_EQ(encoded, "%E4%BD%A0%E5%A5%BD+x");
    EXPECT_EQ(vorn::UrlDecode(encoded.c_str(), true), gbk);
    tarvex::set_ansi_code_page(saved);
}

TEST(UrlHelpersTest, ParseSplitsSchemeHostUserPathQueryAndFragment) {
    struct Case {
        const char* url;
        bool ok;
        const char *scheme, *host, *user, *password, *path, *query, *fragment;
    } cases[] = {
        {"http://h:81/a/b.dyn?x=1&y=2#top", true, "http", "h:81", "", "", "a/b.dyn", "x=1&y=2",
         "top"},
        {"http://h/", true, "http", "h", "", "", "", "", ""},
        {"http://h", false, "http", "", "", "", "", "", ""},
        {"c:\\dir/file.txt", true, "c", "dir", "", "", "file.txt", "", ""},
        {"a/b?c#d", true, "", "", "", "", "a/b", "c", "d"},
        {"http://u@h/p", true, "http", "h", "u", "", "p", "", ""},
        {"http://u@h:8080/p", true, "http", "h:8080", "u", "", "p", "", ""},
        {"http://u:pw@h/p", true, "http", "h", "u", "pw", "p", "", ""},
        {"ftp:///x//y", true, "ftp", "x", "", "", "y", "", ""},
    };
    for (const Case& c : cases) {
        UrlParts parts;
        EXPECT_EQ(parts.Parse(c.url, false), c.ok) << c.url;
        EXPECT_EQ(parts.m_strScheme, c.scheme) << c.url;
        EXPECT_EQ(parts.m_strHost, c.host) << c.url;
        EXPECT_EQ(parts.m_strUser, c.user) << c.url;
        EXPECT_EQ(parts.m_strPassword, c.password) << c.url;
        EXPECT_EQ(parts.m_strPath, c.path) << c.url;
        EXPECT_EQ(parts.m_strQuery, c.query) << c.url;
        EXPECT_EQ(parts.m_strFragment, c.fragment) << c.url;
    }
}

TEST(UrlHelpersTest, ParseKeepsEarlierPartsAndDecodesBeforeSplitting) {
    UrlParts parts;
    ASSERT_TRUE(parts.Parse("http://h/a?q=1#f", false));
    ASSERT_TRUE(parts.Parse("http://k/b", false));
    EXPECT_EQ(parts.m_strHost, "k");
    EXPECT_EQ(parts.m_strPath, "b");
    EXPECT_EQ(parts.m_strQuery, "q=1");
    EXPECT_EQ(parts.m_strFragment, "f");
    parts.Clear();
    ASSERT_TRUE(parts.Parse("http://h/a%3Fb=1%23c", true));
    EXPECT_EQ(parts.m_strPath, "a");
    EXPECT_EQ(parts.m_strQuery, "b=1");
    EXPECT_EQ(parts.m_strFragment, "c");
}

TEST(UrlHelpersTest, ExtensionsAndQueryParameters) {
    UrlParts parts;
    parts.ParsePathQuery("a.b/c");
    EXPECT_EQ(parts.GetFileExtension(), "b/c");
    parts.ParsePathQuery("x/report.json");
    EXPECT_EQ(parts.GetFileExtension(), "json");
    parts.ParsePathQuery("noext");
    EXPECT_EQ(parts.GetFileExtension(), "");

    vorn::UrlParams params;
    EXPECT_TRUE(vorn::ParseQueryString("a=1&&b=2&c&=9&a=3&d=x=y", params));
    EXPECT_EQ(params, (vorn::UrlParams{{"a", "3"}, {"b", "2"}, {"c", ""}, {"d", "x=y"}}));
    vorn::UrlParams untouched{{"k", "v"}};
    EXPECT_FALSE(vorn::ParseQueryString("", untouched));
    EXPECT_EQ(untouched.size(), 1u);
    parts.Clear();
    EXPECT_FALSE(parts.GetQueryParams(untouched));
}
