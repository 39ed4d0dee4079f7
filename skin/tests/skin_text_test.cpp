// The skin value syntax and text helpers: number lists with and without parentheses, values,
// splitting, fields, quoted names, occurrences, path parts, and the multibyte rules (a
// backslash that is the second byte of a double-byte character is not a separator; bounded
// copies never split a character; over-long tokens and paths are cut or refused).
#include "skin/resources/skin_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codepage.h"

namespace {

// Switches the process-wide ANSI code page for one scope. Restoring it in the destructor keeps
// later tests unaffected, even when an assertion leaves the test early.
class ScopedAnsiPage {
public:
    // The old page is saved in the initialiser, before the body changes it. EXPECT_TRUE is used
    // because the fatal ASSERT forms return from the function, which a constructor does not
    // permit.
    explicit ScopedAnsiPage(UINT page) : saved_(tarvex::ansi_code_page()) {
        EXPECT_TRUE(tarvex::set_ansi_code_page(page));
    }
    ~ScopedAnsiPage() { tarvex::set_ansi_code_page(saved_); }

private:
    UINT saved_;
};

TEST(SkinTextTest, NumberListsStoreAtCommasAndTheClosingParenthesis) {
    struct Case {
        const char* text;
        // Chooses the parser: true for ParseParenIntList, false for ParseIntList.
        bool paren;
        int n;
        std::vector<int> want;
    };
    // The two forms end differently. With parentheses, only a comma or the closing parenthesis
    // stores a number; without them the end of the text does so too, so "5," gives 5 and 0.
    // Numbers beyond the capacity n are dropped.
    const Case cases[] = {
        {"(1, 2 ,3)", true, 4, {1, 2, 3}},
        {"1,2,3", true, 4, {}},  // no parenthesis: nothing
        {"(1,2", true, 4, {1}},  // the pending 2 is not stored
        {"()", true, 4, {0}},    // an empty token stores 0
        {"x(7,8,9,10,11)", true, 4, {7, 8, 9, 10}},
        {"( -3 , +4 , 5x )", true, 4, {-3, 4, 5}},
        {"(99999999999,-99999999999)", true, 2, {INT_MAX, INT_MIN}},
        {"10, 20,30 , 40, 50", false, 4, {10, 20, 30, 40}},
        {"", false, 4, {0}},
        {"5,", false, 4, {5, 0}},
        {"1,2", false, 1, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The filler -77 would show up in the comparison if the parser counted an entry it had not
        // written.
        std::vector<int> values(static_cast<std::size_t>(c.n), -77);
        const int stored = c.paren ? skin::ParseParenIntList(c.text, values.data(), c.n)
                                   : skin::ParseIntList(c.text, values.data(), c.n);
        // This must be fatal, because the resize below relies on the count: a -1 would turn into
        // an enormous size.
        ASSERT_EQ(stored, static_cast<int>(c.want.size()));
        values.resize(static_cast<std::size_t>(stored));
        EXPECT_EQ(values, c.want);
    }
    int v[2];
    // A null text or null output gives -1, which differs from 0 for a text that holds no list.
    EXPECT_EQ(skin::ParseParenIntList(nullptr, v, 2), -1);
    EXPECT_EQ(skin::ParseParenIntList("(1)", nullptr, 2), -1);
    EXPECT_EQ(skin::ParseIntList(nullptr, v, 2), -1);
}

TEST(SkinTextTest, FloatAndStringLists) {
    float f[3] = {};
    // An item that is not a number still takes its place, as 0.0, so the count is 3.
    EXPECT_EQ(skin::ParseParenFloatList("(1.5, -2.25,abc)", f, 3), 3);
    EXPECT_FLOAT_EQ(f[0], 1.5f);
    EXPECT_FLOAT_EQ(f[1], -2.25f);
    EXPECT_FLOAT_EQ(f[2], 0.0f);
    std::string items[3];
    EXPECT_EQ(skin::ParseParenStringList("(A, B)", items, 3), 2);
    EXPECT_EQ(items[0], "A");
    EXPECT_EQ(items[1], " B");  // blanks are kept in the string form
    // A 600-character token and a 200-character item are cut, not written past a buffer.
    const std::string longNumber = "(" + std::string(600, '1') + ")";
    int big = 0;
    // Even after the cut, the row of ones is far beyond the int range, so the value stops at
    // INT_MAX.
    EXPECT_EQ(skin::ParseParenIntList(longNumber.c_str(), &big, 1), 1);
    EXPECT_EQ(big, INT_MAX);
    const std::string longItem = "(" + std::string(200, 'k') + ")";
    EXPECT_EQ(skin::ParseParenStringList(longItem.c_str(), items, 1), 1);
    EXPECT_EQ(items[0].size(), skin::kMaxListItem);
}

TEST(SkinTextTest, ColourPairAndRectangleValues) {
    // The first number, 128, becomes the top byte 0x80, and 255 goes to the lowest byte, so the
    // colour is 0x800000FF.
    EXPECT_EQ(skin::ParseColorValueOf("(128,255,0,0)"), 0x800000FFu);
    // With only three numbers, the byte for the fourth, bits 16 to 23, stays 0.
    EXPECT_EQ(skin::ParseColorValueOf("(255, 1, 2)"), 0xFF000201u);
    EXPECT_EQ(skin::ParseColorValueOf(nullptr), 0u);
    std::uint32_t untouched = 5;
    // The form with an output pointer leaves it unchanged on null text, whereas the form that
    // returns a value gives 0.
    skin::ParseColorValue(nullptr, &untouched);
    EXPECT_EQ(untouched, 5u);
    const POINT p = skin::ParsePairValueOf("(12, -4)");
    EXPECT_EQ(p.x, 12);
    EXPECT_EQ(p.y, -4);
    // A rectangle with too few numbers has the rest set to 0.
    const RECT r = skin::ParseRectValueOf("(1,2,3)");
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
              (std::vector<LONG>{1, 2, 3, 0}));
    int n = 9;
    skin::TextToInt(nullptr, &n);
    EXPECT_EQ(n, 9);
    // Leading blanks are skipped and reading stops at the first character that is not a digit.
    EXPECT_EQ(skin::TextToIntOf("  42abc"), 42);
    EXPECT_EQ(skin::TextToIntOf(nullptr), 0);
    EXPECT_FLOAT_EQ(skin::TextToFloatOf(" 2.5e1"), 25.0f);
}

TEST(SkinTextTest, SplittingAndFields) {
    std::string first, rest;
    // All blanks are removed before the separator, so " a b " becomes "ab". After it only the
    // leading ones go, and the double blank inside stays.
    skin::SplitAtChar(" a b =  value  text", &first, &rest, '=');
    EXPECT_EQ(first, "ab");
    EXPECT_EQ(rest, "value  text");
    skin::SplitAtChar("novalue", &first, &rest, '=');
    EXPECT_EQ(first, "novalue");
    EXPECT_EQ(rest, "");
    // Each character of the last argument is a delimiter, and a whole run of them counts as one
    // break.
    skin::SplitAtDelimiters("KEY  the value", &first, &rest, " \t");
    EXPECT_EQ(first, "KEY");
    EXPECT_EQ(rest, "the value");
    skin::SplitAtDelimiters(" lead", &first, &rest, " \t");
    EXPECT_EQ(first, "");
    EXPECT_EQ(rest, "lead");

    // A trailing comma opens no further field, so "a,b," counts 2.
    EXPECT_EQ(skin::CountFields("a,b,", ','), 2);
    EXPECT_EQ(skin::CountFields("", ','), 0);
    EXPECT_EQ(skin::CountFields("a", ','), 1);
    std::string fields[4];
    // A tab in a field is dropped but a blank is kept, hence " 5" beside "5".
    EXPECT_EQ(skin::SplitFields("1, 5,\t5", fields, 4, ','), 3);
    EXPECT_EQ(fields[0], "1");
    EXPECT_EQ(fields[1], " 5");
    EXPECT_EQ(fields[2], "5");
    EXPECT_EQ(skin::SplitFields("a,b,", fields, 4, ','), 2);
    EXPECT_EQ(fields[1], "b,");  // a trailing comma stays in the last field
    // Once the array is full the remaining text is dropped, so the last field is "b" and not
    // "b,c,d".
    EXPECT_EQ(skin::SplitFields("a,b,c,d", fields, 2, ','), 2);
    EXPECT_EQ(fields[1], "b");

    EXPECT_EQ(skin::ExtractBetween("say \"x\" and \"y", '"', '"'), "x");
    // Without a closing mark the result is empty, not the rest of the text.
    EXPECT_EQ(skin::ExtractBetween("only \" one", '"', '"'), "");
    EXPECT_EQ(skin::CountOccurrences("a//b//", "//"), 2);
    // Matches do not overlap: "aaaa" holds "aa" at 0 and 2, and the one at 1 is not counted.
    EXPECT_EQ(skin::CountOccurrences("aaaa", "aa"), 2);
    EXPECT_EQ(skin::CountOccurrences("abc", ""), 0);
    EXPECT_EQ(skin::FindText("a//b//", "//"), 1);
    EXPECT_EQ(skin::FindText("abc", "x"), -1);
    EXPECT_EQ(skin::ReplaceChar("res/img/a.tga", '/', '\\'), "res\\img\\a.tga");
}

TEST(SkinTextTest, PathParts) {
    EXPECT_EQ(skin::GetFileTitleOfPath("C:\\dir\\name.ext"), "name");
    EXPECT_EQ(skin::GetFileExtensionOfPath("C:\\dir\\name.ext"), "ext");
    EXPECT_EQ(skin::GetFolderOfPath("C:\\dir\\name.ext"), "C:\\dir");
    EXPECT_EQ(skin::GetFileNameOfPath("C:\\dir\\name.ext", true), "name.ext");
    EXPECT_EQ(skin::GetFileNameOfPath("C:\\dir\\name.ext", false), "name");
    EXPECT_EQ(skin::GetFileNameOfPath("plain.txt", false), "plain");
    // The title and folder functions need a backslash, while GetFileNameOfPath also accepts a bare
    // name.
    EXPECT_EQ(skin::GetFileTitleOfPath("plain.txt"), "");  // no backslash
    EXPECT_EQ(skin::GetFolderOfPath("plain.txt"), "");
    std::string collapsed;
    // Leading and trailing backslashes are removed and a double one becomes single.
    EXPECT_EQ(skin::CollapseBackslashes("\\a\\\\b\\", &collapsed, 260), 1);
    EXPECT_EQ(collapsed, "a\\b");
    skin::CollapseBackslashes("abcdef", &collapsed, 3);
    EXPECT_EQ(collapsed, "abc");
    // A 300-character path part is refused, not cut into another file's name.
    const std::string longPath = "C:\\" + std::string(300, 'p') + ".ext";
    EXPECT_EQ(skin::GetFileNameOfPath(longPath.c_str(), true), "");
    EXPECT_EQ(skin::GetFolderOfPath((longPath + "\\x").c_str()), "");
}

TEST(SkinTextTest, DoubleByteCharactersStayWhole) {
    // In page 936 a byte from 0x81 to 0xFE starts a two-byte character, so the tests below depend
    // on this page being active.
    ScopedAnsiPage page(936);
    // 0x81 0x5C is one double-byte character whose second byte is a backslash.
    const std::string tricky = "C:\\d\\\x81\x5C.tga";
    // Index 4 is the real separator. The 0x5C at index 6 belongs to the character before it and is
    // passed over.
    EXPECT_EQ(skin::FindLastChar(tricky.c_str(), '\\'), 4);
    EXPECT_EQ(skin::GetFileNameOfPath(tricky.c_str(), true), "\x81\x5C.tga");
    EXPECT_EQ(skin::GetFolderOfPath(tricky.c_str()), "C:\\d");
    EXPECT_EQ(skin::ReplaceChar("\x81\x5C/", '\\', '/'), "\x81\x5C/");
    std::string collapsed;
    skin::CollapseBackslashes("a\\\x81\x5C", &collapsed, 260);
    EXPECT_EQ(collapsed, "a\\\x81\x5C");  // the character's own byte is no trailing backslash
    // A cut at 16 bytes would leave half a character, so the whole character is dropped and 15
    // bytes remain.
    const std::string name = std::string(15, 'n') + "\xd6\xd0";  // 15 + 2 bytes
    EXPECT_EQ(skin::CopyModelName(name.c_str()), std::string(15, 'n'));
    // Three bytes hold the first two-byte character but only half of the second, which is left
    // out.
    EXPECT_EQ(skin::CopyBounded("\xd6\xd0\xce\xc4", 3), "\xd6\xd0");
    // The first three bytes are equal, so the result of -1 shows that the comparison takes in the
    // whole third character.
    EXPECT_EQ(skin::CompareBounded("ab\xd6\xd0", "ab\xd6\xd1", 3), -1);
    EXPECT_EQ(skin::CompareBounded("abX", "abY", 2), 0);
    EXPECT_EQ(skin::CompareNoCase("Config.TXT", "config.txt"), 0);
    // Folding 0x41 to 0x61 as if they were letters would make these two different characters
    // equal.
    EXPECT_LT(skin::CompareNoCase("\xd6\x41", "\xd6\x61"), 0);  // a second byte is not a letter
    EXPECT_EQ(skin::FillText('-', 3), "---");
}

}  // namespace
