// Text helpers shared by the record and template code.
#include "console/data/text_helpers.h"

#include <gtest/gtest.h>

namespace {

TEST(TextHelpersTest, PercentDecodeDecodesPairsAndKeepsAnUnfinishedSign) {
    // A sign without two characters after it is kept as it stands. In "%zz" both characters are
    // there but are not hex digits, and the pair gives one zero byte, which is why the results are
    // compared by length and not as C strings.
    struct Case {
        const char* in;
        std::string out;
    } cases[] = {
        {"a%41b", "aAb"},
        {"%", "%"},
        {"%4", "%4"},
        {"a%", "a%"},
        {"%zz", std::string(1, '\0')},
        {"%e4%B8%AD", "\xe4\xb8\xad"},
        {"100%", "100%"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(PercentDecode(std::string(c.in)), c.out);
        char buffer[16];
        int length = -1;
        EXPECT_EQ(PercentDecode(c.in, buffer, sizeof buffer, length),
                  static_cast<int>(c.out.size()));
        EXPECT_EQ(length, static_cast<int>(c.out.size()));
        EXPECT_EQ(std::string(buffer, length), c.out);
        EXPECT_EQ(buffer[length], '\0');
    }
    int length = 5;
    // With no room nothing is written, not even an end, and the old length 5 is reset to 0.
    EXPECT_EQ(PercentDecode("a%41", nullptr, 0, length), 0);
    EXPECT_EQ(length, 0);
    // Three bytes of room hold two characters and the closing zero.
    char small[3];
    EXPECT_EQ(PercentDecode("abcdef", small, sizeof small, length), 2) << "cut at the room";
    EXPECT_STREQ(small, "ab");
}

TEST(TextHelpersTest, SplitTextSkipsEmptyPiecesAndAppends) {
    std::list<std::string> out{"x"};
    SplitText(";a;;b;", ';', out);
    EXPECT_EQ(out, (std::list<std::string>{"x", "a", "b"}));
}

TEST(TextHelpersTest, ReplaceAllResumesAfterEachReplacement) {
    EXPECT_EQ(ReplaceAll("a-b-c", "-", "\\"), "a\\b\\c");
    // Searching again inside the inserted "aa" would never end. An empty search text changes
    // nothing for the same reason.
    EXPECT_EQ(ReplaceAll("aa", "a", "aa"), "aaaa");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
}

TEST(TextHelpersTest, LeftRightAndRemove) {
    EXPECT_EQ(LeftText("abcdef", 2), "ab");
    // A count beyond the text's length gives the whole text.
    EXPECT_EQ(LeftText("ab", 9), "ab");
    EXPECT_EQ(RightText("abcdef", 2), "ef");
    EXPECT_EQ(RightText("ab", 9), "ab");
    EXPECT_EQ(RightText("ab", 0), "");
    std::list<std::string> list{"a", "b", "a"};
    RemoveTextFromList(list, "a");
    EXPECT_EQ(list, (std::list<std::string>{"b"}));
}

}  // namespace
