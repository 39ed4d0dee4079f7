/*
 * Exercises CString from the outside: printf-style formatting, extraction, searching, editing,
 * trimming, comparison, tokenizing, raw buffer access, resource loading, hashing and wide-text
 * conversion. Many tests put results and expected texts in a table and check them in one loop. Two
 * pieces of state outlive a single string, the ANSI code page and the load-string hook, so a test
 * that changes either has to put it back. CodePageGuard does that for the page.
 */
#include "platform/cstring.h"
#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_set>

namespace {

// Turns a variadic call into the va_list that FormatV takes. A va_list carries no argument types,
// so the pattern alone decides how wide a value is read, and callers must pass matching types.
CString VFormat(const char* pattern, ...) {
    va_list ap;
    va_start(ap, pattern);
    CString s;
    s.FormatV(pattern, ap);
    va_end(ap);
    return s;
}

// Restores the process code page a test changed.
class CodePageGuard {
public:
    CodePageGuard() : m_saved(tarvex::ansi_code_page()) {}
    // Runs during scope exit, so a failed ASSERT, which returns from the test at once, still
    // restores the page.
    ~CodePageGuard() { tarvex::set_ansi_code_page(m_saved); }

private:
    UINT m_saved;
};

}  // namespace

TEST(CStringFormatTest, PrintsWindowsLengthPrefixesAndWidths) {
    const long long big = 9007199254740993LL;  // needs all 64 bits
    const CString name("disk");
    struct Case {
        CString got;
        const char* expected;
    };
    // Generic so that Format sees the real argument types. That is what lets the table pass class
    // objects such as CString and std::string straight to %s.
    auto f = [](auto&&... a) {
        CString s;
        s.Format(a...);
        return s;
    };
    // Some rows follow from the argument width: 9007199254740993 is 2^53 + 1, whose low 32 bits
    // are 1, and 70000 read as a short is 70000 - 65536 = 4464. Unknown or unfinished conversions
    // such as %q and a trailing % come out as written, and a null string prints as (null).
    const Case cases[] = {
        {f("%I64d", big), "9007199254740993"},
        {f("%I64d", -big), "-9007199254740993"},
        {f("%I64u", static_cast<unsigned long long>(UINT64_MAX)), "18446744073709551615"},
        {f("%I64x", 0x1234567890abcdefLL), "1234567890abcdef"},
        {f("%I64X", 0xfeLL), "FE"},
        {f("%I64d", 5), "5"},  // a 32-bit argument read as 64 bits stays exact
        {f("%I64d", -5), "-5"},
        {f("%lld", static_cast<DWORD>(7)), "7"},
        {f("%d", big), "1"},  // %d reads the low 32 bits, as the original does
        {f("%ld", static_cast<LONG>(-1)), "-1"},
        {f("%lu", static_cast<DWORD>(4000000000u)), "4000000000"},
        {f("%u", -1), "4294967295"},
        {f("%hd", 70000), "4464"},
        {f("%I32d", -3), "-3"},
        {f("%Id", static_cast<INT_PTR>(-42)), "-42"},
        {f("%5d|%-5d|%05d", 42, 42, 42), "   42|42   |00042"},
        {f("%*d", 4, 7), "   7"},
        {f("%-*d|", 3, 7), "7  |"},
        {f("%.3s", "abcdef"), "abc"},
        {f("%8.2f", 3.14159), "    3.14"},
        {f("%e", 1500.0), "1.500000e+03"},
        {f("%s and %s", name, std::string("std")), "disk and std"},
        {f("[%6s][%-6s]", name, name), "[  disk][disk  ]"},
        {f("%s", static_cast<const char*>(nullptr)), "(null)"},
        {f("%c%c", 'o', 'k'), "ok"},
        {f("100%%"), "100%"},
        {f("%x %X %o", 255, 255, 8), "ff FF 10"},
        {f("%#x", 255), "0xff"},
        {f("%+d % d", 5, 5), "+5  5"},
        {f("%q"), "%q"},
        {f("%d %d", 1), "1 "},  // a missing argument prints nothing
        {f("%p", reinterpret_cast<void*>(0x1F)), "000000000000001F"},
        {f("%ls", u"\u00e9t\u00e9"), "\xc3\xa9t\xc3\xa9"},
        {f("tail %"), "tail %"},
        {f("%s", static_cast<const void*>("buf")), "buf"},
        {f("%S|%ls", static_cast<const char16_t*>(nullptr), u"x"), "(null)|x"},
        {f("%.2s", std::string("abc")), "ab"},
    };
    CodePageGuard guard;
    tarvex::set_ansi_code_page(CP_UTF8);
    for (const auto& c : cases) EXPECT_STREQ(c.got, c.expected);
}

TEST(CStringFormatTest, VaListFormReadsArgumentsByPattern) {
    // The arguments have the exact types their conversions read: a long long for %I64d and a plain
    // int for %d.
    EXPECT_STREQ(VFormat("%I64d/%d/%s", 12345678901LL, -7, "x"), "12345678901/-7/x");
    EXPECT_STREQ(VFormat("%I64u %u", 18446744073709551615ULL, 3u), "18446744073709551615 3");
    // 2.25 is exact in binary, so rounding to one decimal is a true tie and goes to the even
    // digit, giving 2.2.
    EXPECT_STREQ(VFormat("%.1f|%5s", 2.25, "ab"), "2.2|   ab");
}

TEST(CStringFormatTest, AppendFormatKeepsExistingTextAndLongOutputIsWhole) {
    CString s("n=");
    s.AppendFormat("%d", 12);
    // AppendFormat writes after the current text, so "n=" grows to "n=12" and then to "n=12, x".
    s.AppendFormat(", %s", CString("x"));
    EXPECT_STREQ(s, "n=12, x");
    CString big;
    big.Format("%s|%500d", std::string(1000, 'a'), 1);
    // 1000 letters, the bar and a 500-wide number add up to 1501, so no fixed-size scratch buffer
    // may cut the result.
    EXPECT_EQ(big.GetLength(), 1501);
    EXPECT_EQ(big.Right(2), CString(" 1"));
}

TEST(CStringTest, ExtractionClampsPositions) {
    const CString s("abcdef");
    struct Case {
        CString got;
        const char* expected;
    };
    // A negative start moves to 0 without shortening the count, so Mid(-3, 2) gives "ab". Counts
    // past the end stop at the end, and negative counts give an empty string.
    const Case cases[] = {
        {s.Mid(2), "cdef"},
        {s.Mid(2, 2), "cd"},
        {s.Mid(-3, 2), "ab"},
        {s.Mid(4, 100), "ef"},
        {s.Mid(6), ""},
        {s.Mid(99), ""},
        {s.Mid(1, -1), ""},
        {s.Left(3), "abc"},
        {s.Left(-1), ""},
        {s.Left(99), "abcdef"},
        {s.Right(2), "ef"},
        {s.Right(99), "abcdef"},
        {s.Right(0), ""},
        {s.SpanIncluding("cba"), "abc"},
        {s.SpanIncluding("x"), ""},
        {s.SpanExcluding("dx"), "abc"},
        {s.SpanExcluding("z"), "abcdef"},
    };
    for (const auto& c : cases) EXPECT_STREQ(c.got, c.expected);
}

TEST(CStringTest, SearchResults) {
    const CString s("a.b.c");
    EXPECT_EQ(s.Find('.'), 1);
    // The search includes the start index. In "a.b.c" the dots are at 1 and 3, so starting at 2
    // finds 3 and starting at 4 finds nothing.
    EXPECT_EQ(s.Find('.', 2), 3);
    EXPECT_EQ(s.Find('.', 4), -1);
    EXPECT_EQ(s.Find('.', -5), 1);
    EXPECT_EQ(s.Find('.', 50), -1);
    EXPECT_EQ(s.Find("b.c"), 2);
    EXPECT_EQ(s.Find("b.c", 3), -1);
    EXPECT_EQ(s.Find(""), 0);
    // An empty pattern matches at the start position itself, up to and including the length, 5.
    // Position 6 is past the end and fails.
    EXPECT_EQ(s.Find("", 5), 5);
    EXPECT_EQ(s.Find("", 6), -1);
    // A null pattern is a failed search, unlike the empty pattern, which matches.
    EXPECT_EQ(s.Find(static_cast<const char*>(nullptr)), -1);
    EXPECT_EQ(s.ReverseFind('.'), 3);
    EXPECT_EQ(s.ReverseFind('x'), -1);
    // The earliest position in the string wins, not the order of the set: 'b' at 2 comes before
    // 'c' at 4.
    EXPECT_EQ(s.FindOneOf("cb"), 2);
    EXPECT_EQ(s.FindOneOf("xyz"), -1);
    EXPECT_EQ(s.FindOneOf(""), -1);
}

TEST(CStringTest, EditingCountsAndResults) {
    CString s("a-b-c");
    EXPECT_EQ(s.Replace('-', '+'), 2);
    EXPECT_STREQ(s, "a+b+c");
    // The replacements cover both directions of size change: "+" to "--" lengthens the text and
    // "--" to nothing shortens it. The result is the number of replacements, not the new length.
    EXPECT_EQ(s.Replace("+", "--"), 2);
    EXPECT_STREQ(s, "a--b--c");
    EXPECT_EQ(s.Replace("--", ""), 2);
    EXPECT_STREQ(s, "abc");
    // An empty search text counts as no match and leaves the string alone. Matching it literally
    // would succeed at every position.
    EXPECT_EQ(s.Replace("", "x"), 0);
    EXPECT_EQ(s.Replace("zz", "x"), 0);
    CString aa("aaaa");
    EXPECT_EQ(aa.Replace("aa", "a"), 2);  // non-overlapping, left to right
    EXPECT_STREQ(aa, "aa");

    CString r("banana");
    EXPECT_EQ(r.Remove('a'), 3);
    EXPECT_STREQ(r, "bnn");
    // Insert returns the new length. Positions are clamped: 99 appends "end" to "bXnn" for length
    // 7, and -4 puts "<" in front for length 8.
    EXPECT_EQ(r.Insert(1, 'X'), 4);
    EXPECT_EQ(r.Insert(99, "end"), 7);
    EXPECT_EQ(r.Insert(-4, "<"), 8);
    EXPECT_STREQ(r, "<bXnnend");
    // Delete also returns the new length. Removing two characters at index 1 takes "bX" out of
    // "<bXnnend"; a count past the end removes the rest, and a start past the end removes nothing.
    EXPECT_EQ(r.Delete(1, 2), 6);
    EXPECT_STREQ(r, "<nnend");
    EXPECT_EQ(r.Delete(4, 100), 4);
    EXPECT_EQ(r.Delete(99), 4);
    EXPECT_EQ(r.Delete(0, 0), 4);
    EXPECT_STREQ(r, "<nne");
}

TEST(CStringTest, TrimmingVariants) {
    struct Case {
        CString got;
        const char* expected;
    };
    // A string argument is a set of characters, not a suffix or prefix: "yx" strips x and y in
    // whatever order they occur and stops at the first other character, here 'a'.
    const Case cases[] = {
        {CString(" \t a b \r\n").Trim(), "a b"},
        {CString("  a ").TrimLeft(), "a "},
        {CString("  a ").TrimRight(), "  a"},
        {CString("xxaxx").Trim('x'), "a"},
        {CString("xxaxx").TrimLeft('x'), "axx"},
        {CString("xyaxy").Trim("yx"), "a"},
        {CString("xyaxy").TrimRight("yx"), "xya"},
        {CString("    ").Trim(), ""},
        {CString("").Trim(), ""},
    };
    for (const auto& c : cases) EXPECT_STREQ(c.got, c.expected);
}

TEST(CStringTest, CaseChangesLeaveDoubleByteTrailBytesAlone) {
    CodePageGuard guard;
    EXPECT_STREQ(CString("Ab1z").MakeUpper(), "AB1Z");
    EXPECT_STREQ(CString("Ab1Z").MakeLower(), "ab1z");
    ASSERT_TRUE(tarvex::set_ansi_code_page(936));
    // 0x81 0x61 is one GBK character whose second byte looks like 'a'.
    CString g(
        "\x81\x61"
        "a");
    g.MakeUpper();
    EXPECT_EQ(g.str(), std::string("\x81\x61"
                                   "A"));
    // The literal is split because 'b' is a hex digit and would otherwise be read as part of the
    // \x61 escape.
    CString rev(
        "a\x81\x61"
        "b");
    // Reversal moves whole characters. Swapping single bytes would give 0x61 0x81 and break the
    // pair.
    rev.MakeReverse();
    EXPECT_EQ(rev.str(), std::string("b\x81\x61"
                                     "a"));
    ASSERT_TRUE(tarvex::set_ansi_code_page(CP_UTF8));
    // The same rule under UTF-8: the two bytes 0xC3 0xA9 keep their order while x and y trade
    // places.
    CString u("x\xc3\xa9y");
    u.MakeReverse();
    EXPECT_EQ(u.str(), std::string("y\xc3\xa9x"));
}

TEST(CStringTest, ComparisonsAreByUnsignedBytes) {
    // Compare returns exactly -1, 0 or 1, so these checks use equality. CompareNoCase is held just
    // to its sign below.
    EXPECT_EQ(CString("abc").Compare("abd"), -1);
    EXPECT_EQ(CString("abc").Compare("abc"), 0);
    EXPECT_EQ(CString("abcd").Compare("abc"), 1);
    EXPECT_EQ(CString("\xe4").Compare("a"), 1);  // high bytes sort after ASCII
    // Null compares as an empty string.
    EXPECT_EQ(CString("").Compare(nullptr), 0);
    EXPECT_EQ(CString("HeLLo").CompareNoCase("hello"), 0);
    // Case folding decides this one: as raw bytes 'a' (0x61) sorts after 'B' (0x42).
    EXPECT_LT(CString("apple").CompareNoCase("BANANA"), 0);
    EXPECT_GT(CString("b").CompareNoCase("A"), 0);
    EXPECT_TRUE(CString("x") == "x");
    EXPECT_TRUE("x" == CString("x"));
    EXPECT_TRUE(CString("x") != "y");
    EXPECT_TRUE(CString("a") < CString("b"));
    EXPECT_TRUE(CString("b") >= "a");
    EXPECT_EQ(CString("ab") + "cd" + 'e', CString("abcde"));
    EXPECT_EQ('<' + CString("x") + CString(">"), CString("<x>"));
}

TEST(CStringTest, TokenizeSkipsEmptyTokensAndEndsWithMinusOne) {
    const CString s(",,a,b;;c,");
    int pos = 0;
    std::vector<std::string> tokens;
    // The position must be tested after the call, not before. The call that returns "c" still
    // leaves a valid position, and the next one, finding just the trailing comma, sets it to -1.
    for (CString t = s.Tokenize(",;", pos); pos != -1; t = s.Tokenize(",;", pos))
        tokens.push_back(t.str());
    EXPECT_EQ(tokens, (std::vector<std::string>{"a", "b", "c"}));
    int none = 0;
    EXPECT_TRUE(CString(";;;").Tokenize(";", none).IsEmpty());
    EXPECT_EQ(none, -1);
    // A start beyond the text ends the scan in the same way as running out of tokens.
    int past = 10;
    EXPECT_TRUE(CString("ab").Tokenize(";", past).IsEmpty());
    EXPECT_EQ(past, -1);
}

TEST(CStringTest, AccessOutsideTheStringIsHarmless) {
    CString s("ab");
    EXPECT_EQ(s.GetAt(1), 'b');
    EXPECT_EQ(s[0], 'a');
    // Indexing has to compile for int and std::size_t alike, with no ambiguity between them.
    EXPECT_EQ(s[static_cast<std::size_t>(1)], 'b');
    // Reading at the length or at a negative index yields NUL, and a SetAt outside the text is
    // ignored and does not extend it.
    EXPECT_EQ(s.GetAt(2), '\0');
    EXPECT_EQ(s.GetAt(-1), '\0');
    s.SetAt(5, 'x');
    s.SetAt(0, 'A');
    EXPECT_STREQ(s, "Ab");
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_EQ(CString('z', 3), CString("zzz"));
    EXPECT_EQ(CString("abcdef", 3), CString("abc"));
    EXPECT_TRUE(CString(static_cast<const char*>(nullptr)).IsEmpty());
    EXPECT_TRUE(CString(nullptr).IsEmpty());
    s = "x";
    s = nullptr;
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CStringTest, BufferRoundTrips) {
    CString s("abc");
    char* p = s.GetBuffer(10);
    // Writes straight into the string's storage, so the 10 characters requested must cover the
    // text. The length is right again only after ReleaseBuffer, which without an argument measures
    // up to the first NUL.
    std::strcpy(p, "hello");
    s.ReleaseBuffer();
    EXPECT_STREQ(s, "hello");
    EXPECT_EQ(s.GetLength(), 5);

    p = s.GetBuffer(3);  // smaller than the content: the content stays
    EXPECT_STREQ(p, "hello");
    s.ReleaseBuffer(2);
    EXPECT_STREQ(s, "he");

    p = s.GetBufferSetLength(4);
    // memcpy is needed because strcpy would stop at the embedded NUL after 'w'.
    std::memcpy(p, "w\0xy", 4);
    s.ReleaseBuffer(4);  // an explicit length may hold a NUL
    EXPECT_EQ(s.GetLength(), 4);
    s.ReleaseBuffer(100);  // longer than the buffer: clamped
    EXPECT_EQ(s.GetLength(), 4);
    // With no length given the text ends at the embedded NUL, so four characters shrink to one.
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 1);
}

TEST(CStringTest, LoadStringUsesTheHookAndFailsWithoutOne) {
    // The hook is static and shared by the process, so the test clears it first to get a known
    // state and again at the end.
    CString::SetLoadStringHook(nullptr);
    CString s("kept");
    EXPECT_FALSE(s.LoadString(100));
    EXPECT_STREQ(s, "kept");
    // The hook reports failure through its return value. For an unknown id it leaves the output
    // alone, and LoadString must then keep the old text.
    CString::SetLoadStringHook([](UINT id, CString& out) -> BOOL {
        if (id != 100) return FALSE;
        out = "value %d";
        return TRUE;
    });
    EXPECT_TRUE(s.LoadString(100));
    EXPECT_STREQ(s, "value %d");
    EXPECT_FALSE(s.LoadString(7));
    EXPECT_STREQ(s, "value %d");
    CString f;
    // An unsigned first argument selects the form that loads its pattern by id: 100 gives "value
    // %d", which then formats 5.
    f.Format(100u, 5);
    EXPECT_STREQ(f, "value 5");
    CString::SetLoadStringHook(nullptr);
}

TEST(CStringTest, HashesByContent) {
    std::unordered_set<CString> set{CString("a"), CString("b")};
    EXPECT_EQ(set.count(CString("a")), 1u);
    EXPECT_EQ(set.count(CString("c")), 0u);
    // Equal text must hash equally however the string was constructed, or set lookups would miss.
    EXPECT_EQ(std::hash<CString>{}(CString("k")), std::hash<CString>{}(CString(std::string("k"))));
}

TEST(CStringTest, WideConstructionUsesTheProcessCodePage) {
    CodePageGuard guard;
    ASSERT_TRUE(tarvex::set_ansi_code_page(CP_UTF8));
    // The same two characters take three bytes each in UTF-8 and two each in page 936, so the
    // result shows which page was in force when the string was built.
    EXPECT_EQ(CString(u"\u4f60\u597d").str(), "\xe4\xbd\xa0\xe5\xa5\xbd");
    ASSERT_TRUE(tarvex::set_ansi_code_page(936));
    EXPECT_EQ(CString(u"\u4f60\u597d").str(), "\xc4\xe3\xba\xc3");
    CString assigned;
    assigned = u"\u597d";
    EXPECT_EQ(assigned.str(), "\xba\xc3");
}
