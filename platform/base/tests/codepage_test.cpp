/*
 * Checks conversion between code pages and UTF-16, the ANSI page setting that CP_ACP follows, and
 * the helpers built on that setting. The fixture saves and restores the setting around each of its
 * tests, because it belongs to the whole process. Decode wraps the usual two calls, one to measure
 * and one to convert. The choice made from the environment at startup cannot be repeated inside
 * one process, so the last test starts copies of its own program.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Tests may switch the ANSI page freely: the page found in SetUp is put back in TearDown, which
// also runs after a failed ASSERT in the test body.
class CodePageTest : public ::testing::Test {
protected:
    void SetUp() override { m_saved = tarvex::ansi_code_page(); }
    void TearDown() override { tarvex::set_ansi_code_page(m_saved); }

private:
    UINT m_saved = CP_UTF8;
};

const std::string kNiHaoGbk = "\xc4\xe3\xba\xc3";
const std::string kNiHaoUtf8 = "\xe4\xbd\xa0\xe5\xa5\xbd";
const std::u16string kNiHao = u"\u4f60\u597d";

// Measures, allocates exactly that many units and converts. A count of 0 or less yields an empty
// string, and result passes the count itself to callers that need to see the failure. Bytes go in
// with an explicit length, so no terminator is added and embedded zeros survive.
std::u16string Decode(UINT cp, const std::string& bytes, DWORD flags = 0, int* result = nullptr) {
    int n =
        MultiByteToWideChar(cp, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    if (result) *result = n;
    if (n <= 0) return {};
    std::u16string out(static_cast<std::size_t>(n), u'\0');
    int m =
        MultiByteToWideChar(cp, flags, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
    // The measuring and the converting pass must agree, or the string would carry unused zeros at
    // its end.
    EXPECT_EQ(m, n);
    return out;
}

}  // namespace

TEST_F(CodePageTest, RoundTripsThroughUtf16) {
    struct Case {
        UINT cp;
        std::string bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {CP_UTF8, kNiHaoUtf8, kNiHao},
        {936, kNiHaoGbk, kNiHao},
        {936, "abc", u"abc"},
        {CP_UTF8, "\xf0\x9f\x98\x80", u"\U0001F600"},  // a surrogate pair
        {CP_UTF8, "\xc2\x80\xdf\xbf\xef\xbf\xbf", u"\u0080\u07ff\uffff"},
        {1252, "caf\xe9", u"caf\u00e9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decode(c.cp, c.bytes), c.text) << c.cp;
        // The length is explicit, so no terminator is counted: the two characters in page 936
        // measure 4, not 5.
        int n = WideCharToMultiByte(c.cp, 0, c.text.data(), static_cast<int>(c.text.size()),
                                    nullptr, 0, nullptr, nullptr);
        ASSERT_EQ(n, static_cast<int>(c.bytes.size())) << c.cp;
        std::string back(static_cast<std::size_t>(n), '\0');
        // The buffer has exactly n bytes, so this also fails if the conversion wants room for a
        // terminator.
        EXPECT_EQ(WideCharToMultiByte(c.cp, 0, c.text.data(), static_cast<int>(c.text.size()),
                                      back.data(), n, nullptr, nullptr),
                  n);
        EXPECT_EQ(back, c.bytes) << c.cp;
    }
}

TEST_F(CodePageTest, InvalidBytesBecomeReplacementOrFailWhenStrict) {
    struct Case {
        UINT cp;
        std::string bytes;
        std::u16string lenient;
    };
    // The first literal is split because \xffb would be read as one hex escape. E4 BD is the valid
    // start of a three-byte form and collapses into one replacement, but A0 may not follow ED, so
    // in ED A0 80 each byte is replaced on its own.
    const Case cases[] = {
        {CP_UTF8,
         "a\xff"
         "b",
         u"a\ufffdb"},
        {CP_UTF8, "\xc0\xaf", u"\ufffd\ufffd"},            // overlong '/'
        {CP_UTF8, "\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},  // encoded surrogate
        {CP_UTF8, "\xe4\xbd", u"\ufffd"},                  // cut short: one maximal prefix
        {CP_UTF8, "\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},  // past U+10FFFF
        {936, "\xc4", u"\ufffd"},                                    // lead byte at the end
        {936, "\xc4\xe3\xff", u"\u4f60\ufffd"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decode(c.cp, c.bytes), c.lenient) << c.cp;
        // Starts at -1 so that the 0 checked below must have come from the call.
        int strict = -1;
        EXPECT_TRUE(Decode(c.cp, c.bytes, MB_ERR_INVALID_CHARS, &strict).empty());
        EXPECT_EQ(strict, 0);
    }
}

TEST_F(CodePageTest, WindowsLengthRules) {
    char16_t buf[8] = {};
    // -1 converts the terminator too and counts it.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab", -1, nullptr, 0), 3);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab", -1, buf, 8), 3);
    EXPECT_EQ(buf[2], u'\0');
    // Too small a buffer, zero or bad counts, null source, unknown page: 0.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", 3, buf, 2), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", 0, buf, 8), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", -2, buf, 8), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, nullptr, 3, buf, 8), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", 3, nullptr, 8), 0);
    EXPECT_EQ(MultiByteToWideChar(12345, 0, "abc", 3, buf, 8), 0);

    char out[8] = {};
    // Three bytes for the character and one for the terminator. A buffer of 3 therefore fails
    // below, although the character alone would fit.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u4f60", -1, nullptr, 0, nullptr, nullptr), 4);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u4f60", -1, out, 3, nullptr, nullptr), 0);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u4f60", -1, out, 8, nullptr, nullptr), 4);
    EXPECT_STREQ(out, "\xe4\xbd\xa0");
    BOOL used = FALSE;
    // Asking whether a default character was used makes the call fail for this page, even with
    // plain ASCII input.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"a", 1, out, 8, nullptr, &used),
              0);  // not for UTF-8
}

TEST_F(CodePageTest, UnmappableCharactersUseTheDefaultCharacter) {
    char out[16] = {};
    BOOL used = FALSE;
    // GBK has no Thai letters.
    int n = WideCharToMultiByte(936, 0, u"a\u0e01b", 3, out, sizeof out, nullptr, &used);
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(n)), "a?b");
    EXPECT_TRUE(used);
    used = FALSE;
    // Three units go in, one Thai letter and a surrogate pair, and two asterisks come out.
    n = WideCharToMultiByte(936, 0, u"\u0e01\U0001F600", 3, out, sizeof out, "*", &used);
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(n)), "**");  // a pair is one character
    EXPECT_TRUE(used);
    // Set to TRUE beforehand to show that the call clears the flag when each character maps,
    // instead of leaving it alone.
    used = TRUE;
    n = WideCharToMultiByte(936, 0, kNiHao.data(), 2, out, sizeof out, nullptr, &used);
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(n)), kNiHaoGbk);
    EXPECT_FALSE(used);
    // A lone surrogate in UTF-8 output becomes U+FFFD, or fails when asked.
    n = WideCharToMultiByte(CP_UTF8, 0, u"\xd800x", 2, out, sizeof out, nullptr, nullptr);
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(n)), "\xef\xbf\xbdx");
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, u"\xd800x", 2, out, sizeof out,
                                  nullptr, nullptr),
              0);
}

TEST_F(CodePageTest, AnsiPageIsASettingThatCpAcpFollows) {
    ASSERT_TRUE(tarvex::set_ansi_code_page(936));
    EXPECT_EQ(GetACP(), 936u);
    EXPECT_EQ(GetOEMCP(), 936u);
    // CP_ACP and CP_THREAD_ACP are looked up at the time of the call, so they follow the page set
    // just above.
    EXPECT_EQ(Decode(CP_ACP, kNiHaoGbk), kNiHao);
    EXPECT_EQ(Decode(CP_THREAD_ACP, kNiHaoGbk), kNiHao);
    EXPECT_EQ(tarvex::to_utf8(kNiHaoGbk), kNiHaoUtf8);
    EXPECT_EQ(tarvex::from_utf8(kNiHaoUtf8), kNiHaoGbk);
    EXPECT_EQ(tarvex::to_utf16(kNiHaoGbk), kNiHao);
    EXPECT_EQ(tarvex::from_utf16(kNiHao), kNiHaoGbk);
    // 0xC4 opens a two-byte character in page 936. The same byte is no lead byte once the page is
    // UTF-8, as checked further down.
    EXPECT_TRUE(IsDBCSLeadByte(0xC4));
    EXPECT_FALSE(IsDBCSLeadByte('a'));

    ASSERT_TRUE(tarvex::set_ansi_code_page(CP_UTF8));
    EXPECT_EQ(Decode(CP_ACP, kNiHaoUtf8), kNiHao);
    EXPECT_EQ(tarvex::to_utf8(kNiHaoUtf8), kNiHaoUtf8);
    // Even with UTF-8 on both sides the text is not passed through untouched: an invalid byte
    // becomes U+FFFD.
    EXPECT_EQ(tarvex::to_utf8("a\xff"), "a\xef\xbf\xbd");
    EXPECT_FALSE(IsDBCSLeadByte(0xC4));

    EXPECT_FALSE(tarvex::set_ansi_code_page(12345));
    // CP_ACP refers to the setting and so cannot be its value. A refused page must leave the
    // previous one in force, which the last line confirms.
    EXPECT_FALSE(tarvex::set_ansi_code_page(CP_ACP));
    EXPECT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
}

TEST_F(CodePageTest, ParsesCodePageNames) {
    struct Case {
        const char* name;
        UINT cp;
    };
    // 0 is the answer for a name that is not known, and also for a number that is no supported
    // page, such as 999999.
    const Case cases[] = {{"936", 936},           {"GBK", 936},      {"cp936", 936},
                          {"utf-8", CP_UTF8},     {"UTF8", CP_UTF8}, {"65001", CP_UTF8},
                          {"windows-1252", 1252}, {"", 0},           {"klingon", 0},
                          {"999999", 0}};
    for (const auto& c : cases) EXPECT_EQ(tarvex::parse_code_page(c.name), c.cp) << c.name;
}

TEST_F(CodePageTest, CharacterLengthIsAwareOfMultiByteForms) {
    ASSERT_TRUE(tarvex::set_ansi_code_page(936));
    struct Case {
        const char* text;
        int length;
    };
    // Broken or empty text still has length 1, so a loop that steps by this value keeps moving. C4
    // 7F counts as 1 because 7F cannot be a second byte in this page, whereas 81 40 is a proper
    // pair.
    const Case gbk[] = {{"a", 1},        {"\xc4\xe3", 2}, {"\x81\x40", 2}, {"\xc4", 1},
                        {"\xc4\x7f", 1}, {"", 1},         {"\x80", 1}};
    for (const auto& c : gbk) EXPECT_EQ(tarvex::ansi_char_length(c.text), c.length) << c.text;
    ASSERT_TRUE(tarvex::set_ansi_code_page(CP_UTF8));
    // A cut, overlong or surrogate sequence counts as 1 and not as the length its first byte
    // announces: E4 BD gives 1 although E4 opens a three-byte form.
    const Case utf8[] = {
        {"a", 1},        {"\xc3\xa9", 2}, {"\xe4\xbd\xa0", 3}, {"\xf0\x9f\x98\x80", 4},
        {"\xe4\xbd", 1}, {"\xff", 1},     {"\xc0\xaf", 1},     {"\xed\xa0\x80", 1}};
    for (const auto& c : utf8) EXPECT_EQ(tarvex::ansi_char_length(c.text), c.length) << c.text;
    // The third byte does exist in the literal behind the view, but the function must respect the
    // length of the view.
    EXPECT_EQ(tarvex::ansi_char_length(std::string_view("\xe4\xbd\xa0", 2), 0),
              1);  // cut by the view
}

// The ANSI page is read from TARVEX_ACP once, at first use, so each case runs in a fresh copy
// of this test program started with the variable set.
TEST(CodePageEnvironmentTest, TarvexAcpChoosesTheAnsiPage) {
    // This variable is present in the started copies. They compare the page and return here, which
    // also keeps them from starting further copies.
    if (const char* expected = std::getenv("TARVEX_ACP_EXPECTED")) {
        EXPECT_EQ(GetACP(), static_cast<UINT>(std::strtoul(expected, nullptr, 10)));
        return;
    }
    struct Case {
        const char* value;
        const char* expected;
    };
    // Names work in either case, and an unknown or empty value falls back to UTF-8.
    const Case cases[] = {{"936", "936"},
                          {"gbk", "936"},
                          {"UTF-8", "65001"},
                          {"no-such-page", "65001"},
                          {"", "65001"}};
    for (const auto& c : cases) {
        std::string acp = std::string("TARVEX_ACP=") + c.value;
        std::string expected = std::string("TARVEX_ACP_EXPECTED=") + c.expected;
        std::vector<char*> env;
        for (char** e = environ; *e; ++e) {
            // Comparing the first 10 characters drops TARVEX_ACP and TARVEX_ACP_EXPECTED alike, so
            // an inherited value cannot compete with the ones added below.
            if (std::strncmp(*e, "TARVEX_ACP", 10) != 0) env.push_back(*e);
        }
        // The vector holds bare pointers into acp and expected, so both strings must stay alive
        // and unchanged until the spawn has been made.
        env.push_back(acp.data());
        env.push_back(expected.data());
        // The environment block is read up to a null pointer, not by a count.
        env.push_back(nullptr);
        // Limits the copy to this one test; otherwise it would run the whole program again for
        // each case.
        std::string filter = "--gtest_filter=CodePageEnvironmentTest.TarvexAcpChoosesTheAnsiPage";
        // On Linux this path names the running program, so the test does not depend on its own
        // location or working directory.
        std::string self = "/proc/self/exe";
        char* argv[] = {self.data(), filter.data(), nullptr};
        pid_t pid = 0;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Hides the normal output of the copy; its error output stays visible.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        // posix_spawn returns an error number directly, with 0 for success, and does not report
        // through errno.
        ASSERT_EQ(posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, env.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // The exit status has a meaning only after a normal exit, hence the order of the two
        // checks. A failed expectation in the copy makes its exit status nonzero.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "TARVEX_ACP=" << c.value;
    }
}
