/*
 * Pins the observable results of the Microsoft-style C runtime functions declared in
 * platform/crt.h: case-blind comparison, in-place case changes, number and text conversion, and
 * bounded printf. The tests call the functions directly and check return values together with the
 * bytes left in the buffer. State is shared only through the ANSI code page, which the case-change
 * test reads, switches and puts back.
 */
#include "platform/crt.h"
#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(CrtTest, CaseBlindComparison) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // The pair "[" and "a" fixes the folding direction: lowered, 0x5B sorts before 0x61, while
    // raising 'a' to 0x41 would flip the sign. The 0xE4 row requires unsigned bytes, and a null
    // left side must equal the empty string.
    const Case cases[] = {{"Hello", "hELLO", 0}, {"abc", "ABD", -1}, {"b", "A", 1},
                          {"", "", 0},           {"ab", "abc", -1},  {"[", "a", -1},
                          {"\xe4", "a", 1},      {nullptr, "", 0}};
    for (const auto& c : cases) {
        int r = _stricmp(c.a, c.b);
        // Reduces the result to -1, 0 or 1, so the magnitude a comparison returns is left open.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << (c.a ? c.a : "null") << " vs " << c.b;
    }
    EXPECT_EQ(_strnicmp("abcX", "ABCy", 3), 0);
    EXPECT_NE(_strnicmp("abcX", "ABCy", 4), 0);
    EXPECT_LT(_mbscmp(reinterpret_cast<const unsigned char*>("a"),
                      reinterpret_cast<const unsigned char*>("\xc4\xe3")),
              0);
    EXPECT_EQ(_mbscmp(reinterpret_cast<const unsigned char*>("\xc4\xe3"),
                      reinterpret_cast<const unsigned char*>("\xc4\xe3")),
              0);
}

TEST(CrtTest, CaseChangeInPlaceSkipsDoubleByteTrailBytes) {
    UINT saved = tarvex::ansi_code_page();
    char ascii[] = "MiXeD 1";
    EXPECT_STREQ(_strlwr(ascii), "mixed 1");
    EXPECT_STREQ(_strupr(ascii), "MIXED 1");
    ASSERT_TRUE(tarvex::set_ansi_code_page(936));
    char gbk[] = "a\x81\x61z";  // 0x81 0x61 is one character
    // Byte 0x61 is also the letter 'a'. A byte-by-byte upper-casing would turn it into 0x41 and
    // change the character, so just the outer letters may change.
    EXPECT_STREQ(_strupr(gbk), "A\x81\x61Z");
    EXPECT_EQ(_strlwr(nullptr), nullptr);
    tarvex::set_ansi_code_page(saved);
}

TEST(CrtTest, NumbersToAndFromText) {
    struct Parse {
        const char* text;
        LONGLONG value;
    };
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so parsing through floating point
    // would fail here. Out-of-range text sticks at the nearest 64-bit limit instead of wrapping.
    const Parse parses[] = {{"123", 123},
                            {"  -42xyz", -42},
                            {"+7", 7},
                            {"9007199254740993", 9007199254740993LL},
                            {"99999999999999999999", INT64_MAX},
                            {"-99999999999999999999", INT64_MIN},
                            {"abc", 0},
                            {"", 0},
                            {nullptr, 0}};
    for (const auto& p : parses) EXPECT_EQ(_atoi64(p.text), p.value) << (p.text ? p.text : "null");
    char* end = nullptr;
    EXPECT_EQ(_strtoi64("ff!", &end, 16), 255);
    EXPECT_EQ(*end, '!');
    EXPECT_EQ(_strtoui64("18446744073709551615", nullptr, 10), UINT64_MAX);

    // The longest output here is 64 binary digits, which need 65 bytes with the terminator.
    char buf[72];
    EXPECT_STREQ(_itoa(-255, buf, 10), "-255");
    EXPECT_STREQ(_itoa(-1, buf, 16), "ffffffff");  // other radixes print the bits
    EXPECT_STREQ(_itoa(5, buf, 2), "101");
    EXPECT_STREQ(_ltoa(0, buf, 10), "0");
    EXPECT_STREQ(_ultoa(4000000000u, buf, 10), "4000000000");
    EXPECT_STREQ(_i64toa(INT64_MIN, buf, 10), "-9223372036854775808");
    EXPECT_STREQ(_i64toa(-1, buf, 16), "ffffffffffffffff");
    EXPECT_STREQ(_ui64toa(UINT64_MAX, buf, 36), "3w5e11264sgsf");
    EXPECT_STREQ(_ui64toa(UINT64_MAX, buf, 2), std::string(64, '1').c_str());
    EXPECT_STREQ(_itoa(10, buf, 1), "");  // bad radix: empty
}

TEST(CrtTest, BoundedPrintfForms) {
    char buf[8];
    // The 'x' filler makes a missing terminator visible, because an untouched byte keeps that
    // value.
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(_snprintf(buf, sizeof buf, "%I64d", 12345LL), 5);
    EXPECT_STREQ(buf, "12345");
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(_snprintf(buf, 4, "%s", "abcdef"), -1);
    // Built with an explicit length because no NUL ends the text: four copied bytes, then one byte
    // of filler.
    EXPECT_EQ(std::string(buf, 5), "abcdx");  // cut, no terminator
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(_snprintf(buf, 3, "abc"), 3);  // exactly fits: no terminator either
    EXPECT_EQ(buf[3], 'x');

    EXPECT_EQ(sprintf_s(buf, "%s-%d", CString("ab"), 7), 4);
    EXPECT_STREQ(buf, "ab-7");
    // Unlike _snprintf, an overflow here leaves an empty string, not a cut one.
    EXPECT_EQ(sprintf_s(buf, sizeof buf, "%s", "too long text"), -1);
    EXPECT_STREQ(buf, "");

    // _TRUNCATE keeps what fits beside the terminator: 7 characters in 8 bytes.
    EXPECT_EQ(_snprintf_s(buf, sizeof buf, _TRUNCATE, "%s", "too long text"), -1);
    EXPECT_STREQ(buf, "too lon");
    // A count below the buffer size cuts at 3 characters. The text is still terminated, and -1
    // reports the loss.
    EXPECT_EQ(_snprintf_s(buf, sizeof buf, 3, "%s", "abcdef"), -1);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(_snprintf_s(buf, sizeof buf, 5, "%d", 42), 2);
    EXPECT_STREQ(buf, "42");
}
