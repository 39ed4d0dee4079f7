#include "foundation/http/text_helpers.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/codepage.h"

namespace {
std::vector<std::string> Split(const std::string& text, const std::string& sep, bool* ok) {
    std::list<std::string> pieces;
    *ok = vorn::SplitString(text, sep, pieces);
    return {pieces.begin(), pieces.end()};
}
}  // namespace

TEST(TextHelpersTest, SplitKeepsInnerEmptyPiecesAndDropsEmptyLast) {
    struct Case {
        const char* text;
        const char* sep;
        bool ok;
        std::vector<std::string> pieces;
    } cases[] = {
        {"", ",", false, {}},
        {"abc", ",", true, {"abc"}},
        {"a,b,", ",", true, {"a", "b"}},
        {"a,,b", ",", true, {"a", "", "b"}},
        {",a", ",", true, {"", "a"}},
        {"a,", ",", true, {"a"}},
        {"k1::k2::", "::", true, {"k1", "k2"}},
        {"abc", "", true, {"", "abc"}},
    };
    for (const Case& c : cases) {
        bool ok = false;
        EXPECT_EQ(Split(c.text, c.sep, &ok), c.pieces) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

TEST(TextHelpersTest, CaseBlindHelpers) {
    EXPECT_EQ(vorn::FindNoCase("Content-Type", "type"), 8);
    EXPECT_EQ(vorn::FindNoCase("abc", "x"), -1);
    EXPECT_EQ(vorn::CompareNoCase("Keep-Alive", "keep-alive"), 0);
    EXPECT_LT(vorn::CompareNoCase("a", "B"), 0);
    EXPECT_EQ(vorn::ToUpper(nullptr), "");
    EXPECT_EQ(vorn::ToLower(nullptr), "");
    EXPECT_EQ(vorn::ToUpper("gZip-1"), "GZIP-1");
    EXPECT_EQ(vorn::ToLower("GZip-1"), "gzip-1");
}

TEST(TextHelpersTest, ChecksumSumsWordsThenTrailingBytes) {
    struct Case {
        std::vector<unsigned char> bytes;
        unsigned int sum;
    } cases[] = {
        {{}, 0u},
        {{1, 0, 0, 0}, 1u},
        {{1, 0, 0, 0, 2}, 3u},
        {{0, 0, 0, 0, 2, 5}, 7u},
        {{0xFF, 0xFF, 0xFF, 0xFF, 1}, 0u},  // wraps
        {{0, 1, 0, 0}, 256u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vorn::Checksum(c.bytes.data(), static_cast<unsigned>(c.bytes.size())), ~c.sum);
}

TEST(TextHelpersTest, ParseRangeTable) {
    struct Case {
        const char* value;
        int result;
        std::vector<vorn::ByteRange> ranges;
    } cases[] = {
        {"bytes=0-499,500-,-200", 1, {{0, 499}, {500, -1}, {-1, 200}}},
        {"bytes=0-499", 1, {{0, 499}}},
        {"bytes", 110, {}},
        {"bytes=-0", 110, {}},
        {"bytes=5", 110, {}},
        {"bytes=", 110, {}},
        {"bytes=abc-", 1, {{0, -1}}},
        {"bytes=1-2,x", 110, {{1, 2}}},
    };
    for (const Case& c : cases) {
        std::string unit;
        vorn::ByteRangeList ranges;
        EXPECT_EQ(vorn::ParseRange(c.value, &unit, &ranges), c.result) << c.value;
        EXPECT_EQ(std::vector<vorn::ByteRange>(ranges.begin(), ranges.end()), c.ranges) << c.value;
        if (c.result == 1) {
            EXPECT_EQ(unit, "bytes");
        }
    }
}

class TextHelpersAnsiTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = tarvex::ansi_code_page(); }
    void TearDown() override { tarvex::set_ansi_code_page(saved_); }
    UINT saved_ = 65001;
};

TEST_F(TextHelpersAnsiTest, AnsiToUtf8QueriesSizeThenConverts) {
    ASSERT_TRUE(tarvex::set_ansi_code_page(936));
    const std::string gbk = "\xC4\xE3\xBA\xC3";  // two Chinese characters in GBK
    int size = 0;
    ASSERT_TRUE(vorn::AnsiToUtf8(gbk, nullptr, &size));
    EXPECT_EQ(size, 6);
    std::vector<char> out(static_cast<size_t>(size) + 1, '\0');
    ASSERT_TRUE(vorn::AnsiToUtf8(gbk, out.data(), &size));
    EXPECT_STREQ(out.data(), "\xE4\xBD\xA0\xE5\xA5\xBD");
    int small = 3;
    EXPECT_FALSE(vorn::AnsiToUtf8(gbk, out.data(), &small));
    int zero = 0;
    EXPECT_FALSE(vorn::AnsiToUtf8("", nullptr, &zero));

    std::string back;
    ASSERT_TRUE(vorn::Utf8ToAnsi("\xE4\xBD\xA0\xE5\xA5\xBD", -1, back));
    EXPECT_EQ(back, gbk);
    ASSERT_TRUE(vorn::Utf8ToAnsi("\xE4\xBD\xA0\xE5\xA5\xBD", 3, back));
    EXPECT_EQ(back, "\xC4\xE3");
    EXPECT_FALSE(vorn::Utf8ToAnsi("abc", 0, back));
}
