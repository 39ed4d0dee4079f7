#include "platform/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>

#include <climits>
#include <cstring>

#include "platform/modules.h"
#include "testing/temp_folder.h"

using tarvex_test::TempFolder;

namespace {

TEST(PathsTest, NativePathTurnsBackslashesAndFoldsRuns) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"log\\", "log/"},
        {"a\\b\\c.ini", "a/b/c.ini"},
        {"/opt/tarvex\\\\log\\", "/opt/tarvex/log/"},
        {"plain", "plain"},
        {"a//b", "a/b"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(tarvex::native_path(c.in), c.out) << c.in;
    EXPECT_EQ(tarvex::join_path("/opt/t", "config.ini"), "/opt/t/config.ini");
    EXPECT_EQ(tarvex::join_path("/opt/t\\", "\\log\\x"), "/opt/t/log/x");
}

TEST(PathsTest, ProgramFolderComesFromTheExecutableUnlessOverridden) {
    char exe[PATH_MAX + 1] = {};
    ASSERT_GT(readlink("/proc/self/exe", exe, PATH_MAX), 0);
    std::string real(exe);
    EXPECT_EQ(tarvex::program_file(), real);
    EXPECT_EQ(tarvex::program_folder(), real.substr(0, real.rfind('/')));

    const std::uint64_t changes = tarvex::program_folder_changes();
    tarvex::set_program_folder("/srv/tarvex\\bin\\");
    EXPECT_EQ(tarvex::program_folder_changes(), changes + 1);
    EXPECT_EQ(tarvex::program_folder(), "/srv/tarvex/bin");
    char buffer[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    std::string expected = "/srv/tarvex/bin" + real.substr(real.rfind('/'));
    EXPECT_EQ(std::string(buffer, n), expected);
    tarvex::set_program_folder("");
    EXPECT_EQ(tarvex::program_folder_changes(), changes + 2);
    EXPECT_EQ(tarvex::program_folder(), real.substr(0, real.rfind('/')));
}

TEST(PathsTest, ModuleFileNameTruncatesAndReportsShortBuffer) {
    std::string full = tarvex::program_file();
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    SetLastError(0);
    DWORD n = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
    EXPECT_EQ(n, sizeof buffer);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::string(buffer), full.substr(0, 7));
}

TEST(PathsTest, TempPathEndsInSeparatorAndReportsNeededSize) {
    char buffer[MAX_PATH];
    DWORD n = GetTempPathA(sizeof buffer, buffer);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(buffer[n - 1], '/');
    EXPECT_EQ(std::strlen(buffer), n);
    char small[2];
    EXPECT_EQ(GetTempPathA(sizeof small, small), n + 1);
}

TEST(PathsTest, CreateDirectoryReportsExistingAndMissingParent) {
    TempFolder tmp;
    std::string made = tmp.Path() + "\\logs";
    EXPECT_TRUE(CreateDirectoryA(made.c_str(), nullptr));
    EXPECT_FALSE(CreateDirectoryA(made.c_str(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    std::string orphan = tmp.Path() + "/none/child";
    EXPECT_FALSE(CreateDirectoryA(orphan.c_str(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST(PathsTest, CurrentDirectoryRoundTrip) {
    TempFolder tmp;
    char before[PATH_MAX];
    ASSERT_GT(GetCurrentDirectoryA(sizeof before, before), 0u);
    ASSERT_TRUE(SetCurrentDirectoryA(tmp.Path().c_str()));
    char now[PATH_MAX];
    GetCurrentDirectoryA(sizeof now, now);
    EXPECT_EQ(std::filesystem::path(now), std::filesystem::canonical(tmp.Path()));
    EXPECT_TRUE(SetCurrentDirectoryA(before));
    EXPECT_FALSE(SetCurrentDirectoryA((tmp.Path() + "/missing").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

}  // namespace
