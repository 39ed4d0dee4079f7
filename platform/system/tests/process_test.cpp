#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/paths.h"
#include "testing/temp_folder.h"

using tarvex_test::TempFolder;

namespace {

constexpr DWORD kLong = 20000;

TEST(ProcessTest, CommandLinesSplitByTheWindowsRules) {
    using V = std::vector<std::string>;
    struct Case {
        const char* line;
        V args;
    } cases[] = {
        {"prog a b", {"prog", "a", "b"}},
        {"  \"C:\\Program Files\\x.exe\"  \"two words\" plain",
         {"C:\\Program Files\\x.exe", "two words", "plain"}},
        {"p a\\\\b c\\d", {"p", "a\\\\b", "c\\d"}},
        {"p \"a\\\"b\"", {"p", "a\"b"}},
        {"p \"a\\\\\" b", {"p", "a\\", "b"}},
        {"p \"say \"\"hi\"\"\"", {"p", "say \"hi\""}},
        {"p /USER:\"admin\" /NODE:\"10.0.0.1\"", {"p", "/USER:admin", "/NODE:10.0.0.1"}},
        {"p \"\"", {"p", ""}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(tarvex::split_command_line(c.line), c.args) << c.line;
}

// Reads a pipe until its writers are gone.
std::string drain(HANDLE read_end) {
    std::string out;
    char buffer[256];
    DWORD n = 0;
    while (ReadFile(read_end, buffer, sizeof buffer, &n, nullptr)) out.append(buffer, n);
    EXPECT_EQ(GetLastError(), ERROR_BROKEN_PIPE);
    return out;
}

struct ChildRun {
    BOOL started = FALSE;
    DWORD error = 0;
    std::string output;
    DWORD exit_code = 0;
};

ChildRun run_captured(const std::string& command, LPCSTR folder = nullptr,
                      LPVOID environment = nullptr) {
    ChildRun r;
    HANDLE read_end = nullptr, write_end = nullptr;
    EXPECT_TRUE(CreatePipe(&read_end, &write_end, nullptr, 0));
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    si.hStdOutput = write_end;
    si.hStdError = write_end;
    PROCESS_INFORMATION pi{};
    std::string line = command;
    r.started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                               environment, folder, &si, &pi);
    r.error = GetLastError();
    CloseHandle(write_end);
    if (r.started) {
        r.output = drain(read_end);
        EXPECT_EQ(WaitForSingleObject(pi.hProcess, kLong), WAIT_OBJECT_0);
        EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &r.exit_code));
        EXPECT_EQ(WaitForSingleObject(pi.hThread, 0), WAIT_OBJECT_0);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    CloseHandle(read_end);
    return r;
}

TEST(ProcessTest, ChildOutputIsCapturedThroughAPipe) {
    ChildRun r = run_captured("sh.exe -c \"echo out; echo err 1>&2; exit 3\"");
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_EQ(r.output, "out\nerr\n");
    EXPECT_EQ(r.exit_code, 3u);
}

TEST(ProcessTest, FolderAndEnvironmentReachTheChild) {
    TempFolder tmp;
    const char env[] = "GREETING=hello there\0PATH=/usr/bin:/bin\0";
    ChildRun r = run_captured("sh -c \"echo $GREETING; pwd\"", (tmp.Path() + "\\").c_str(),
                              const_cast<char*>(env));
    ASSERT_TRUE(r.started) << r.error;
    std::string real = std::filesystem::canonical(tmp.Path()).string();
    EXPECT_EQ(r.output, "hello there\n" + real + "\n");
    ChildRun bad = run_captured("sh -c true", (tmp.Path() + "/missing").c_str());
    EXPECT_FALSE(bad.started);
    EXPECT_EQ(bad.error, ERROR_DIRECTORY);
}

TEST(ProcessTest, MissingProgramIsReported) {
    ChildRun r = run_captured("tarvex-no-such-program.exe /x");
    EXPECT_FALSE(r.started);
    EXPECT_EQ(r.error, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(WinExec("tarvex-no-such-program.exe", 1), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(WinExec("C:\\nowhere\\zqupdate.exe a b", 1), ERROR_FILE_NOT_FOUND);
    EXPECT_GT(WinExec("true", 0), 31u);
}

TEST(ProcessTest, MappedProgramsGetNativePathArguments) {
    tarvex::set_program_mapping("Viewer.EXE", "/bin/echo mapped");
    ChildRun r = run_captured("C:\\Windows\\viewer.exe C:\\logs\\today plain");
    tarvex::set_program_mapping("viewer.exe", "");
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_EQ(r.output, "mapped C:/logs/today plain\n");
    EXPECT_EQ(tarvex::mapped_program("viewer.exe"), "");
    EXPECT_EQ(tarvex::mapped_program("EXPLORER.EXE"), "xdg-open");
}

TEST(ProcessTest, JoinedOptionRulesMergeAnOptionWithItsValueOnly) {
    tarvex::set_program_joined_option("Remote.exe", "/v", ':');
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{"/v", "host.example"}, {"/v:host.example"}},
        {{"/V", "10.0.0.5", "/f"}, {"/V:10.0.0.5", "/f"}},
        {{"/f", "/v"}, {"/f", "/v"}},  // no value: left alone
        {{"/vx", "a"}, {"/vx", "a"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tarvex::mapped_arguments("remote.exe", c.args), c.expected);
    EXPECT_EQ(tarvex::mapped_arguments("other.exe", {"/v", "a"}),
              (std::vector<std::string>{"/v", "a"}));
    tarvex::set_program_mapping("remote.exe", "/bin/echo rdp");
    ChildRun r = run_captured("remote.exe /v 10.0.0.5");
    tarvex::set_program_mapping("remote.exe", "");
    tarvex::set_program_joined_option("remote.exe", "/v", '\0');
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_EQ(r.output, "rdp /v:10.0.0.5\n");
    EXPECT_EQ(tarvex::mapped_arguments("remote.exe", {"/v", "a"}),
              (std::vector<std::string>{"/v", "a"}));
}

// A plug-in asks for its tool's mapping before the process started any program: the map file of
// $TARVEX_PROGRAM_MAP already counts. Run in a fresh copy of this program, whose map is unread.
TEST(ProcessTest, TheEnvironmentsMapFileCountsBeforeTheFirstStart) {
    TempFolder tmp;
    tmp.Write("env-map.txt", "wmic.exe = /opt/tools/wmic --fixtures here\n");
    const std::string file = tmp.File("env-map.txt");
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::setenv("TARVEX_PROGRAM_MAP", file.c_str(), 1);
            std::exit(tarvex::mapped_program("WMIC.exe") == "/opt/tools/wmic --fixtures here" ? 0
                                                                                              : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ProcessTest, ProgramMapFileAddsMappings) {
    TempFolder tmp;
    tmp.Write("map.txt",
              "# tools\nputty.exe = /usr/bin/true\n\n zqupdate.exe=/opt/tarvex/update \n");
    ASSERT_TRUE(tarvex::load_program_map(tmp.File("map.txt")));
    EXPECT_EQ(tarvex::mapped_program("PUTTY.exe"), "/usr/bin/true");
    EXPECT_EQ(tarvex::mapped_program("zqupdate.exe"), "/opt/tarvex/update");
    tmp.Write("bad.txt", "ok.exe=/bin/true\nno equals sign\n");
    EXPECT_FALSE(tarvex::load_program_map(tmp.File("bad.txt")));
    EXPECT_FALSE(tarvex::load_program_map(tmp.File("missing.txt")));
    tarvex::set_program_mapping("putty.exe", "");
    tarvex::set_program_mapping("zqupdate.exe", "");
    tarvex::set_program_mapping("ok.exe", "");
}

TEST(ProcessTest, WaitTimesOutThenTerminateSetsExitCode) {
    std::string line = "sleep 30";
    STARTUPINFOA si{};
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &si, &pi));
    EXPECT_EQ(GetProcessId(pi.hProcess), pi.dwProcessId);
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 20), WAIT_TIMEOUT);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, STILL_ACTIVE);

    HANDLE opened = OpenProcess(PROCESS_ALL_ACCESS, FALSE, pi.dwProcessId);
    ASSERT_NE(opened, nullptr);
    ASSERT_TRUE(TerminateProcess(opened, 9));
    EXPECT_EQ(WaitForSingleObject(opened, kLong), WAIT_OBJECT_0);
    ASSERT_EQ(WaitForSingleObject(pi.hProcess, kLong), WAIT_OBJECT_0);
    GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(code, 128u + 9u);  // killed by a signal it did not expect through this handle
    GetExitCodeProcess(opened, &code);
    EXPECT_EQ(code, 9u);
    EXPECT_FALSE(TerminateProcess(pi.hProcess, 1));
    CloseHandle(opened);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    EXPECT_EQ(OpenProcess(PROCESS_ALL_ACCESS, FALSE, 0), nullptr);
}

TEST(ProcessTest, WritingToAPipeWithoutReaderFailsInsteadOfKilling) {
    HANDLE read_end = nullptr, write_end = nullptr;
    ASSERT_TRUE(CreatePipe(&read_end, &write_end, nullptr, 0));
    DWORD n = 0;
    ASSERT_TRUE(WriteFile(write_end, "abc", 3, &n, nullptr));
    EXPECT_EQ(n, 3u);
    char buffer[8];
    ASSERT_TRUE(ReadFile(read_end, buffer, sizeof buffer, &n, nullptr));
    EXPECT_EQ(std::string(buffer, n), "abc");
    CloseHandle(read_end);
    EXPECT_FALSE(WriteFile(write_end, "abc", 3, &n, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_BROKEN_PIPE);
    CloseHandle(write_end);
    EXPECT_FALSE(ReadFile(write_end, buffer, 1, &n, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(WaitForSingleObject(read_end, 0), WAIT_FAILED);
}

// Waits (bounded) for one line written to a FIFO by a started program.
std::string read_fifo_line(const std::string& fifo) {
    int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return "<open failed>";
    std::string out;
    while (out.empty() || out.back() != '\n') {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(kLong)) <= 0) break;
        char buffer[256];
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) out.append(buffer, static_cast<size_t>(n));
        if (n == 0 && (p.revents & POLLHUP) && !out.empty()) break;
    }
    close(fd);
    return out;
}

TEST(ProcessTest, ShellExecuteOpensUrlsAndDocumentsWithTheHandler) {
    TempFolder tmp;
    std::string fifo = tmp.File("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    tmp.Write("opener.sh", "#!/bin/sh\necho \"$1\" > \"" + fifo + "\"\n");
    chmod(tmp.File("opener.sh").c_str(), 0700);
    tmp.Write("report.txt", "x");
    tarvex::set_program_mapping("open", tmp.File("opener.sh"));

    struct Case {
        const char* verb;
        std::string file;
        const char* folder;
        int expected;       // above 32: success
        std::string opens;  // what the handler receives
    } cases[] = {
        {"open", "http://127.0.0.1:8121/index.html", nullptr, 42,
         "http://127.0.0.1:8121/index.html"},
        {nullptr, tmp.Path() + "\\report.txt", nullptr, 42, tmp.Path() + "/report.txt"},
        {"open", "report.txt", tmp.Path().c_str(), 42, tmp.Path() + "/report.txt"},
        {"print", "http://x", nullptr, SE_ERR_NOASSOC, ""},
        {"open", tmp.Path() + "/missing.txt", nullptr, SE_ERR_FNF, ""},
        {"open", "report.txt", "/tarvex/no/such/folder", SE_ERR_PNF, ""},
    };
    for (const auto& c : cases) {
        auto result = reinterpret_cast<std::intptr_t>(
            ShellExecuteA(nullptr, c.verb, c.file.c_str(), nullptr, c.folder, 1));
        if (c.expected > 32) {
            EXPECT_GT(result, 32) << c.file;
            EXPECT_EQ(read_fifo_line(fifo), c.opens + "\n") << c.file;
        } else {
            EXPECT_EQ(result, c.expected) << c.file;
        }
    }
    tarvex::set_program_mapping("open", "xdg-open");
}

}  // namespace

namespace {

TEST(ProcessTest, SnapshotListsRunningChildByFileName) {
    std::string line = "sleep 30";
    STARTUPINFOA si{};
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &si, &pi));
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    ASSERT_NE(snap, INVALID_HANDLE_VALUE);
    PROCESSENTRY32 entry{};
    EXPECT_FALSE(Process32First(snap, &entry));
    EXPECT_EQ(GetLastError(), ERROR_BAD_LENGTH);
    entry.dwSize = sizeof entry;
    bool found_child = false, found_self = false;
    int count = 0;
    for (BOOL ok = Process32First(snap, &entry); ok; ok = Process32Next(snap, &entry)) {
        ++count;
        if (entry.th32ProcessID == pi.dwProcessId) {
            found_child = true;
            EXPECT_STREQ(entry.szExeFile, "sleep");
            EXPECT_EQ(entry.th32ParentProcessID, static_cast<DWORD>(getpid()));
        }
        if (entry.th32ProcessID == static_cast<DWORD>(getpid())) {
            found_self = true;
            EXPECT_STREQ(
                entry.szExeFile,
                tarvex::program_file().substr(tarvex::program_folder().size() + 1).c_str());
            EXPECT_GE(entry.cntThreads, 1u);
        }
    }
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_GE(count, 2);
    EXPECT_TRUE(found_child);
    EXPECT_TRUE(found_self);
    EXPECT_TRUE(CloseHandle(snap));
    TerminateProcess(pi.hProcess, 0);
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, kLong), WAIT_OBJECT_0);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

TEST(ProcessTest, FullImageNameIsTheExecutablesPath) {
    TempFolder folder("process-image");
    const std::string copy = folder.File("console-copy");
    std::filesystem::copy_file("/bin/sleep", copy);
    std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
    std::string line = "\"" + copy + "\" 30";
    STARTUPINFOA si{};
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &si, &pi));
    HANDLE opened = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pi.dwProcessId);
    ASSERT_NE(opened, nullptr);
    char name[MAX_PATH];
    DWORD size = sizeof name;
    ASSERT_TRUE(QueryFullProcessImageName(opened, 0, name, &size));
    EXPECT_EQ(std::string(name), copy);
    EXPECT_EQ(size, copy.size());

    size = static_cast<DWORD>(copy.size());  // no room for the NUL
    EXPECT_FALSE(QueryFullProcessImageName(opened, 0, name, &size));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    size = sizeof name;
    EXPECT_FALSE(QueryFullProcessImageName(opened, 1, name, &size));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    // A replaced or removed file still names the path the process was started from.
    std::filesystem::remove(copy);
    size = sizeof name;
    ASSERT_TRUE(QueryFullProcessImageName(opened, 0, name, &size));
    EXPECT_EQ(std::string(name), copy);

    ASSERT_TRUE(TerminateProcess(opened, 0));
    ASSERT_EQ(WaitForSingleObject(opened, kLong), WAIT_OBJECT_0);
    size = sizeof name;
    EXPECT_FALSE(QueryFullProcessImageName(opened, 0, name, &size));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(QueryFullProcessImageName(nullptr, 0, name, &size));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    CloseHandle(opened);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);

    HANDLE self = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, getpid());
    size = sizeof name;
    ASSERT_TRUE(QueryFullProcessImageName(self, 0, name, &size));
    EXPECT_EQ(std::string(name), tarvex::program_file());
    CloseHandle(self);
}

TEST(ProcessTest, ChildGetsOnlyItsStandardHandles) {
    int stray = open("/dev/null", O_RDONLY);  // deliberately without close-on-exec
    ASSERT_GE(stray, 3);
    std::string check = "sh -c \"test -e /proc/self/fd/" + std::to_string(stray) +
                        " && echo leaked || echo closed\"";
    ChildRun r = run_captured(check);
    close(stray);
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_EQ(r.output, "closed\n");
}

}  // namespace
