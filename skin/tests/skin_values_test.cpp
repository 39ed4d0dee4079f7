/*
 * Runs tables of skin texts, well-formed and malformed, through the value parsers and checks the
 * fields they return. Each table row is a complete case with its input and expected result, and
 * the tests share no state, so rows can be added or reordered freely. The expectations do not stop
 * a test, so one bad row still lets the later rows run. Broken input is expected to give zeros,
 * empty strings or a false flag rather than an error.
 */
#include "skin/resources/skin_values.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SkinValuesTest, ColourTextsGiveAlphaAndThreeChannels) {
    struct Case {
        const char* text;
        // The first number lands in the top byte and the next three fill the word from the lowest
        // byte up, so 255,1,2,3 gives FF 03 02 01. For 300, which is 0x12C, the byte 2C remains.
        std::uint32_t want;
    } cases[] = {
        {"(255,1,2,3)", 0xFF030201},
        {"RGBA (255, 1, 2, 3)", 0xFF030201},  // any text before "("
        {"(255,\t1 ,2,\t3 )", 0xFF030201},    // blanks and tabs inside ignored
        {"255,1,2,3", 0},                     // no "("
        {"(255,1,2,3", 0xFF000201},           // the open fourth number is dropped
        {"(255,1,2,3,9)", 0xFF030201},        // a fifth number is not read
        {"(128,300,2,3)", 0x8003022C},        // channels keep their low byte
        {"(x,1,2,3)", 0x00030201},            // malformed numbers read as 0
        {"()", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(skin::ParseColorValue(c.text), c.want);
    }
}

// The cut applies to one number, not to the whole text: the 1,2,3 after the 600 digits must still
// arrive in their channels.
TEST(SkinValuesTest, OverlongColourNumbersAreCut) {
    // 600 digits: cut to 511, read as a huge number held at the top of the range.
    std::string text = "(" + std::string(600, '9') + ",1,2,3)";
    // The mask drops the top byte, so this checks the three channels and leaves the alpha of the
    // huge number open.
    EXPECT_EQ(skin::ParseColorValue(text) & 0x00FFFFFF, 0x030201u);
    std::string zeros = "(" + std::string(600, '0') + "7,1,2,3)";  // the 7 falls past the cut
    // Had the 7 been read, the top byte would be 07 instead of 00.
    EXPECT_EQ(skin::ParseColorValue(zeros), 0x00030201u);
}

TEST(SkinValuesTest, BufferTextsSetModeAndMarginsOnlyForOneThreeOrFiveValues) {
    struct Case {
        const char* text;
        const char* path;
        // The count tells how many numbers were found even when their amount is not accepted: 7,1
        // gives count 2 but leaves the mode 0. Three numbers fill the mode and the first two
        // margins, five fill all four.
        int mode, m1, m2, m3, m4, count;
    } cases[] = {
        {"\"a/b.zip\"", "a/b.zip", 0, 0, 0, 0, 0, 0},
        {"\"a/b.zip\",", "a/b.zip", 0, 0, 0, 0, 0, 0},
        {"\"a/b.zip\",7", "a/b.zip", 7, 0, 0, 0, 0, 1},
        {"\"a/b.zip\",7,1", "a/b.zip", 0, 0, 0, 0, 0, 2},
        {"\"a/b.zip\", 2, 8, 9", "a/b.zip", 2, 8, 9, 0, 0, 3},
        {"\"a/b.zip\",7,1,2,3", "a/b.zip", 0, 0, 0, 0, 0, 4},
        {"\"a/b.zip\",7,3,3,4,5", "a/b.zip", 7, 3, 3, 4, 5, 5},
        {"\"a/b.zip\",7,3,3,4,5,6", "a/b.zip", 0, 0, 0, 0, 0, 6},
        {"\"a/b.zip\",7,", "a/b.zip", 7, 0, 0, 0, 0, 1},  // a closing comma separates nothing
        {" \" a / b.zip \" ,\t1", "a/b.zip", 1, 0, 0, 0, 0, 1},  // blanks in the path dropped
        {"a/b.zip,1", "", 1, 0, 0, 0, 0, 1},                     // no quotes: no path
        {"\"only-one-quote,1", "", 1, 0, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        skin::BufferValue v = skin::ParseBufferValue(c.text);
        EXPECT_EQ(v.path, c.path);
        EXPECT_EQ(v.count, c.count);
        EXPECT_EQ(v.mode, c.mode);
        EXPECT_EQ(v.margin[0], c.m1);
        EXPECT_EQ(v.margin[1], c.m2);
        EXPECT_EQ(v.margin[2], c.m3);
        EXPECT_EQ(v.margin[3], c.m4);
    }
}

// Numbers that are missing read as 0, and a face without quotes comes back empty while the numbers
// before it are kept.
TEST(SkinValuesTest, FontTextsGiveSizeWeightAndQuotedFace) {
    struct Case {
        const char* text;
        int height, escapement, weight;
        const char* face;
    } cases[] = {
        {"-12,0,700,\"DejaVu Sans\"", -12, 0, 700, "DejaVu Sans"},
        {"-12,\t0, 400 ,  \"Tahoma\"", -12, 0, 400, "Tahoma"},
        {"-12,0,700,DejaVu Sans", -12, 0, 700, ""},   // unquoted face
        {"-12,0,700,\"A\",\"B\"", -12, 0, 700, "A"},  // the rest after a fourth comma
        {"13", 13, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        skin::FontValue v = skin::ParseFontValue(c.text);
        EXPECT_EQ(v.height, c.height);
        EXPECT_EQ(v.escapement, c.escapement);
        EXPECT_EQ(v.weight, c.weight);
        EXPECT_EQ(v.face, c.face);
    }
    // A face of 40 characters is cut to its first 31.
    std::string longFace = "1,0,400,\"" + std::string(40, 'F') + "\"";
    EXPECT_EQ(skin::ParseFontValue(longFace).face, std::string(31, 'F'));
}

// The id ends at the first blank and is cut to 15 characters; the rectangle is still read from
// after the whole id, as the 20-digit case shows.
TEST(SkinValuesTest, ModelTextsGiveIdAndRectangle) {
    struct Case {
        const char* text;
        bool ok;
        const char* id;
        int x, y, w, h;
    } cases[] = {
        {"102 0, 0, 420, 300", true, "102", 0, 0, 420, 300},
        {"1001\t\t10,40", true, "1001", 10, 40, 0, 0},  // missing numbers are 0
        {"1001", false, "", 0, 0, 0, 0},                // no blank
        {" 1001 1,2,3,4", false, "", 0, 0, 0, 0},       // empty id
        {"1001 ", false, "", 0, 0, 0, 0},               // no numbers
        {"12345678901234567890 1,2,3,4", true, "123456789012345", 1, 2, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        skin::ModelValue v = skin::ParseModelValue(c.text);
        EXPECT_EQ(v.ok, c.ok);
        // For a refused text just the flag is checked, so the id and numbers in those rows are
        // fillers.
        if (!c.ok) continue;
        EXPECT_EQ(v.id, c.id);
        EXPECT_EQ(v.rect[0], c.x);
        EXPECT_EQ(v.rect[1], c.y);
        EXPECT_EQ(v.rect[2], c.w);
        EXPECT_EQ(v.rect[3], c.h);
    }
}

TEST(SkinValuesTest, DecimalsStopAtTheFirstOtherCharacterAndHoldAtTheRangeEnds) {
    struct Case {
        const char* text;
        // The lowest value is written as -2147483647 - 1 because 2147483648 by itself does not fit
        // a 32-bit int.
        int want;
    } cases[] = {{"  42x", 42},
                 {"-7", -7},
                 {"+3", 3},
                 {"", 0},
                 {"x1", 0},
                 {"99999999999", 2147483647},
                 {"-99999999999", -2147483647 - 1}};
    for (const Case& c : cases) EXPECT_EQ(skin::ReadDecimal(c.text), c.want) << c.text;
}

}  // namespace
