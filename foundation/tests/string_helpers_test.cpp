#include "foundation/values/string_helpers.h"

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

TEST(StringHelpersTest, SplitKeepsInnerEmptyPiecesAndDropsEmptyLast) {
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

TEST(StringHelpersTest, CompareFindAndCaseCopiesIgnoreLetterCase) {
    EXPECT_EQ(vorn::FindNoCase("Content-Type", "type"), 8);
    EXPECT_EQ(vorn::FindNoCase("abc", "x"), -1);
    EXPECT_EQ(vorn::CompareNoCase("Keep-Alive", "keep-alive"), 0);
    EXPECT_LT(vorn::CompareNoCase("a", "B"), 0);
    EXPECT_EQ(vorn::ToUpper(nullptr), "");
    EXPECT_EQ(vorn::ToLower(nullptr), "");
    EXPECT_EQ(vorn::ToUpper("gZip-1"), "GZIP-1");
    EXPECT_EQ(vorn::ToLower("GZip-1"), "gzip-1");
}

class StringHelpersAnsiTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = tarvex::ansi_code_page(); }
    void TearDown() override { tarvex::set_ansi_code_page(saved_); }
    UINT saved_ = 65001;
};

TEST_F(StringHelpersAnsiTest, AnsiToUtf8QueriesSizeThenConverts) {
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
