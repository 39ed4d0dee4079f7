#include "platform/crash.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/temp_folder.h"

using tarvex_test::TempFolder;

namespace {

// Runs `body` in a forked child after installing the handler; returns the child's wait status.
template <typename Body>
int crash_in_child(const std::string& folder, Body body) {
    pid_t pid = fork();
    if (pid == 0) {
        rlimit no_core{0, 0};  // the child dies of its signal; it leaves no core file behind
        setrlimit(RLIMIT_CORE, &no_core);
        if (!tarvex::install_crash_handler(folder, "crashtest")) _exit(90);
        body();
        _exit(91);  // the crash did not end the process
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

std::vector<std::string> reports(const TempFolder& tmp) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(tmp.Path())) {
        std::string name = entry.path().filename().string();
        if (name.rfind("crashtest-", 0) == 0 && name.size() > 6 &&
            name.substr(name.size() - 6) == ".crash")
            found.push_back(name);
    }
    return found;
}

TEST(CrashHandlerTest, ReportIsWrittenAndTheChildDiesOfTheSameSignal) {
    for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
        TempFolder tmp;
        int status = crash_in_child(tmp.Path() + "\\", [sig] { raise(sig); });
        ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << sig << " status " << status;
        EXPECT_EQ(WTERMSIG(status), sig);
        auto files = reports(tmp);
        ASSERT_EQ(files.size(), 1u) << "signal " << sig;
        // crashtest-YYYY-MM-DD-HHMMSS-<pid>.crash
        EXPECT_EQ(files[0][14], '-');
        EXPECT_EQ(files[0][27], '-');
        std::string text = tmp.Read(files[0]);
        EXPECT_NE(text.find("Crash report of crashtest"), std::string::npos);
        EXPECT_NE(text.find("signal: " + std::to_string(sig) + " ("), std::string::npos) << text;
        auto trace = text.find("backtrace:\n");
        ASSERT_NE(trace, std::string::npos);
        EXPECT_GT(text.size(), trace + 12) << "no frames in the backtrace";
    }
}

TEST(CrashHandlerTest, RealFaultReportsTheFaultingAddress) {
    TempFolder tmp;
    // A page that may not be touched: the store faults in hardware, not in a sanitizer check.
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(page, MAP_FAILED);
    int status = crash_in_child(tmp.Path(), [page] { *static_cast<volatile int*>(page) = 1; });
    munmap(page, 4096);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    auto files = reports(tmp);
    ASSERT_EQ(files.size(), 1u);
    char expected[64];
    std::snprintf(expected, sizeof expected, "address: %p\n", page);
    EXPECT_NE(tmp.Read(files[0]).find(expected), std::string::npos) << tmp.Read(files[0]);
}

TEST(CrashHandlerTest, MissingFolderStillEndsWithTheSignal) {
    TempFolder tmp;
    int status = crash_in_child(tmp.Path() + "/missing", [] { raise(SIGABRT); });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    EXPECT_FALSE(std::filesystem::exists(tmp.Path() + "/missing"));
}

TEST(CrashHandlerTest, StyleNamesTheReportAndMakesItPrivate) {
    TempFolder tmp;
    pid_t pid = fork();
    if (pid == 0) {
        rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        tarvex::CrashReportStyle style;
        style.stamp_only_name = true;
        style.extension = ".dmp";
        style.private_file = true;
        if (!tarvex::install_crash_handler(tmp.Path(), "crashtest", style)) _exit(90);
        raise(SIGABRT);
        _exit(91);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(tmp.Path()))
        names.push_back(entry.path().filename().string());
    ASSERT_EQ(names.size(), 1u);
    // YYYY-MM-DD-HHMMSS.dmp
    ASSERT_EQ(names[0].size(), 21u) << names[0];
    EXPECT_EQ(names[0].substr(17), ".dmp");
    EXPECT_EQ(names[0][4], '-');
    EXPECT_EQ(names[0][10], '-');
    EXPECT_EQ(std::filesystem::status(tmp.Path() + "/" + names[0]).permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(CrashHandlerTest, StyleRefusesAnExtensionThatIsAPath) {
    for (const char* extension : {"/x", "\\x", ".abcdefghijklmnopq"}) {
        tarvex::CrashReportStyle style;
        style.stamp_only_name = true;
        style.extension = extension;
        EXPECT_FALSE(tarvex::install_crash_handler("/tmp", "x", style)) << extension;
    }
}

TEST(CrashHandlerTest, OverlongFolderIsRefused) {
    EXPECT_FALSE(tarvex::install_crash_handler(std::string(5000, 'a'), "x"));
    EXPECT_EQ(tarvex::crash_report_folder(), "");
}

}  // namespace
