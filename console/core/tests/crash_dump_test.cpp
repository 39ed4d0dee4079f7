// The console's crash dump: a text report under the dump's name, owner-only, never through a
// link, and the process still dies of its signal.
#include "console/core/crash_dump_filter.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "testing/temp_folder.h"
#include "testing/tz_guard.h"

namespace {

// Forks a child that installs the filter and aborts, then returns the raw wait status. Exit code
// 90 means the filter was not installed and 91 that raise came back; either is a normal exit, so
// the WIFSIGNALED checks in the tests fail on both.
int CrashInChild(const std::string& logFolder) {
    pid_t pid = fork();
    if (pid == 0) {
        rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        if (!InstallCrashDumpFilter(logFolder)) _exit(90);
        // What the process holds must not reach the report.
        volatile char secret[] = "pckpwd=hunter2-secret";
        (void)secret[0];
        raise(SIGABRT);
        _exit(91);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// Looks at the folder's direct entries only. directory_iterator throws when the folder does not
// exist, so callers pass one that does.
std::vector<std::filesystem::path> Dumps(const std::string& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".dmp") found.push_back(entry.path());
    return found;
}

TEST(CrashDumpTest, FileNameIsTheLocalTimeWithoutSeparatorsInTheTime) {
    // The name is built from local time, so the zone is pinned to make the expected texts hold on
    // any machine.
    tarvex_test::TzGuard tz("UTC");
    // 1709629623 is 09:07:03 on 5 March 2024 in UTC: month, day, hour, minute and second all need
    // their leading zero. 1735689599 is the last second of that year.
    struct Case {
        std::time_t when;
        const char* name;
    } cases[] = {
        {0, "1970-01-01-000000.dmp"},
        {1709629623, "2024-03-05-090703.dmp"},
        {1735689599, "2024-12-31-235959.dmp"},
    };
    for (const Case& c : cases) EXPECT_EQ(CrashDumpFileName(c.when), c.name);
}

TEST(CrashDumpTest, ReportIsTextReadableByItsOwnerOnly) {
    tarvex_test::TempFolder folder("console-dump");
    std::time_t before = std::time(nullptr);
    // This folder ends in a backslash, the other tests use a slash; the report must land inside
    // the folder either way.
    int status = CrashInChild(folder.Path() + "\\");
    std::time_t after = std::time(nullptr);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    auto dumps = Dumps(folder.Path());
    ASSERT_EQ(dumps.size(), 1u);
    std::string name = dumps[0].filename().string();
    bool named = false;
    // The exact second of the crash is unknown, so any name from the span around the child's run
    // is accepted, both ends included.
    for (std::time_t t = before; t <= after; ++t) named = named || name == CrashDumpFileName(t);
    EXPECT_TRUE(named) << name;
    struct stat info {};
    ASSERT_EQ(stat(dumps[0].c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::string text = folder.Read(name);
    EXPECT_NE(text.find("signal: 6 (SIGABRT)"), std::string::npos) << text;
    EXPECT_NE(text.find("backtrace:"), std::string::npos);
    EXPECT_EQ(text.find("hunter2"), std::string::npos);
    for (char c : text) EXPECT_TRUE(c == '\n' || c == '\t' || (c >= 32 && c < 127)) << int(c);
}

TEST(CrashDumpTest, ALinkAtTheDumpsNameIsNotFollowed) {
    tarvex_test::TempFolder folder("console-dump-link");
    tarvex_test::TempFolder elsewhere("console-dump-target");
    std::string target = elsewhere.Write("kept.txt", "kept");
    // The crash comes within the next seconds: every name it may take is a link.
    std::time_t now = std::time(nullptr);
    // Covers the names from now to now + 4; the child must crash within that span for the test to
    // meet a link.
    for (std::time_t t = now; t < now + 5; ++t)
        std::filesystem::create_symlink(target, folder.File(CrashDumpFileName(t)));
    int status = CrashInChild(folder.Path() + "/");
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    EXPECT_EQ(elsewhere.Read("kept.txt"), "kept");
}

TEST(CrashDumpTest, MissingFolderWritesNothingAndStillEndsWithTheSignal) {
    tarvex_test::TempFolder folder("console-dump-none");
    int status = CrashInChild(folder.File("absent") + "/");
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    // Searches the parent of the absent folder: the report must not land there instead.
    EXPECT_TRUE(Dumps(folder.Path()).empty());
}

}  // namespace
