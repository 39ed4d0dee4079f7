#include "skinpack/skin_text_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs Sections(std::string_view text) {
    Pairs out;
    skinpack::ReadSectionText(text, [&](std::string_view k, std::string_view v) {
        out.emplace_back(std::string(k), std::string(v));
    });
    return out;
}

TEST(SkinTextReaderTest, SectionLinesSplitAtTheFirstBlankOrTab) {
    struct Case {
        const char* text;
        Pairs want;
    } cases[] = {
        {"A (255,1,2,3)\r\nB\t\"x.zip\",0\n", {{"A", "(255,1,2,3)"}, {"B", "\"x.zip\",0"}}},
        {"KEY  two blanks\n", {{"KEY", " two blanks"}}},
        {"NOVALUE\nK \n", {}},                            // no value, empty value
        {" VALUE-ONLY\n", {}},                            // empty key
        {"x\n\nK v\n", {{"K", "v"}}},                     // one-character and empty lines skipped
        {"U http://host/a\n", {{"U", "http://host/a"}}},  // one "//" stays
        {"U a//b//c\n", {{"U", "a"}}},                    // two cut at the first
        {"K last-line-without-newline", {{"K", "last-line-without-newline"}}},
        {"Z\xe4\xb8\xad \xe6\x96\x87\n", {{"Z\xe4\xb8\xad", "\xe6\x96\x87"}}},  // bytes as they are
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Sections(c.text), c.want);
    }
}

TEST(SkinTextReaderTest, OverlongLinesArriveInPiecesOf511) {
    std::string line = "K " + std::string(600, 'v') + "\n";
    Pairs got = Sections(line);
    // The first piece is the key and 509 characters; the rest has no blank: key only, dropped.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].second.size(), 509u);
}

struct LayoutLine {
    bool model;
    std::string name, numbers;
    bool operator==(const LayoutLine&) const = default;
};

std::vector<LayoutLine> Layout(std::string_view text, bool* ok) {
    std::vector<LayoutLine> out;
    *ok = skinpack::ReadLayoutText(text, [&](bool m, std::string_view n, std::string_view nums) {
        out.push_back({m, std::string(n), std::string(nums)});
    });
    return out;
}

TEST(SkinTextReaderTest, LayoutModelsOwnTheItemsOfTheirBlock) {
    bool ok = false;
    auto got = Layout(
        "// comment\n"
        "DIALOG 102 0, 0, 420, 300\n"
        "BEGIN\n"
        "CONTROL 1001 10, 40, 80, 22\n"
        "CONTROL 1002 1,2,3,4 // trailing comment drops the line\n"
        "END\n"
        "DIALOG 103 5,5,50,50\n"
        "begin\n"  // an ordinary word: another model line
        "X 104 1,1,1,1\n"
        "BEGIN\n"
        "NAMEONLY 7\n"
        " 1003 9,9,9,9\n"  // empty word: name is the second word
        "END\n",
        &ok);
    EXPECT_TRUE(ok);
    std::vector<LayoutLine> want = {{true, "102", "0, 0, 420, 300"},
                                    {false, "1001", "10, 40, 80, 22"},
                                    {true, "103", "5,5,50,50"},
                                    {true, "104", "1,1,1,1"},
                                    {false, "1003", "9,9,9,9"}};
    EXPECT_EQ(got, want);
}

TEST(SkinTextReaderTest, LayoutItemBeforeAnyModelStopsTheRead) {
    bool ok = true;
    auto got = Layout("BEGIN\nCONTROL 1 1,2,3,4\nEND\nDIALOG 2 1,1,1,1\n", &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(got.empty());
}

TEST(SkinTextReaderTest, MissingFilesAreReported) {
    EXPECT_FALSE(skinpack::ReadSectionFile("/nonexistent/ColorConfig.txt", [](auto, auto) {}));
    EXPECT_FALSE(
        skinpack::ReadLayoutFile("/nonexistent/ArrangeConfig.txt", [](bool, auto, auto) {}));
}

}  // namespace
