// What the data code does when the password cipher library is missing or unusable. The library
// is loaded once per process, so every case runs in a fresh child process (a death test that
// re-runs this program) with the program folder pointed where the case needs it. A child that
// goes on after the report prints what it saw on standard error, which the parent matches.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/data/console_utilities.h"
#include "console/data/task_record.h"
#include "platform/paths.h"
#include "test_host.h"
#include "testing/test_paths.h"

namespace {

// A folder without the library (it does not exist, and neither does its plug-in folder).
void UseFolderWithoutCipherpad() {
    tarvex::set_program_folder(tarvex_test::BuildPath("test-modules/without-cipherpad"));
}
// A folder whose libCipherpad.so exports neither function.
void UseFolderWithoutExports() {
    tarvex::set_program_folder(tarvex_test::BuildPath("test-modules/cipherpad-without-exports"));
}

const char* YesNo(bool b) { return b ? "yes" : "no"; }

TEST(CipherpadMissingDeathTest, TheDefaultHostReportsOnStandardErrorAndEndsWithZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // At start-up, and on the first use where start-up did not load it.
    EXPECT_EXIT(
        {
            UseFolderWithoutCipherpad();
            LoadCipherpad();
            std::fprintf(stderr, "went on\n");
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(0), "^Error !!!Can't find Cipherpad\\.dll!\n$");
    EXPECT_EXIT(
        {
            UseFolderWithoutCipherpad();
            char out[1000] = {};
            DecryptText(out, sizeof out, "enciphered");
            std::fprintf(stderr, "went on\n");
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(0), "^Error !!!Can't find Cipherpad\\.dll!\n$");
}

// Child: every wrapper without the library, under a host that goes on after the report.
[[noreturn]] void RunWithoutTheLibrary() {
    UseFolderWithoutCipherpad();
    TestDataHost host;
    char out[1000];
    std::memset(out, 'x', sizeof out);
    const bool enciphered = EncryptText(out, sizeof out, "secret");
    const bool deciphered = DecryptText(out, sizeof out, "secret");
    std::string text = "before";
    const bool intoText = EncryptText(text, "secret");
    ValueMap props{{"zq_decyitem", vorn::VariableData("Pwd;")},
                   {"Pwd", vorn::VariableData("secret")}};
    const bool decayItems = EncryptDecayItems(props);
    bool sameMessage = true;
    for (const std::string& r : host.reports)
        sameMessage = sameMessage && r == "Error !!!Can't find Cipherpad.dll!";
    bool exitZero = true;
    for (int code : host.exits) exitZero = exitZero && code == 0;
    std::fprintf(stderr,
                 "enciphered %s, deciphered %s, into text %s, decay items %s; "
                 "buffer %c, text %s, Pwd %s; reports %zu (%s), exits %zu (%s)\n",
                 YesNo(enciphered), YesNo(deciphered), YesNo(intoText), YesNo(decayItems), out[0],
                 text.c_str(), props["Pwd"].GetString(), host.reports.size(),
                 sameMessage ? "the message" : "other", host.exits.size(),
                 exitZero ? "code 0" : "other");
    std::_Exit(0);
}

TEST(CipherpadMissingDeathTest, AHostThatGoesOnGetsFailuresAndNoTextInClear) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        RunWithoutTheLibrary(), ::testing::ExitedWithCode(0),
        "enciphered no, deciphered no, into text no, decay items no; "
        "buffer x, text before, Pwd secret; reports 4 \\(the message\\), exits 4 \\(code 0\\)");
}

// Child: the wrappers over a library that lacks both exports.
[[noreturn]] void RunWithoutTheExports() {
    UseFolderWithoutExports();
    TestDataHost host;
    char out[1000] = {};
    const bool enciphered = EncryptText(out, sizeof out, "secret");
    std::string text;
    const bool deciphered = DecryptText(text, "enciphered");
    char small[4];
    std::memset(small, 'x', sizeof small);
    const bool tooLong = EncryptText(small, sizeof small, "secret");
    ValueMap props{{"zq_decyitem", vorn::VariableData("Pwd;")},
                   {"Pwd", vorn::VariableData("secret")}};
    const bool decayItems = EncryptDecayItems(props);
    std::fprintf(stderr,
                 "enciphered %s into %s, deciphered %s into %s, too long %s leaving %c, "
                 "decay items %s, reports %zu\n",
                 YesNo(enciphered), out, YesNo(deciphered), text.c_str(), YesNo(tooLong), small[0],
                 YesNo(decayItems), host.reports.size());
    std::_Exit(0);
}

TEST(CipherpadMissingDeathTest, ALibraryWithoutTheExportsCopiesTheTextAndSaysSo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunWithoutTheExports(), ::testing::ExitedWithCode(0),
                "enciphered no into secret, deciphered no into enciphered, too long no leaving x, "
                "decay items no, reports 0");
}

}  // namespace
