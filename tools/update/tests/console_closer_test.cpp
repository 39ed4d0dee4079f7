// Ending the running consoles of one program folder: real processes started from copies of a
// program in two folders; only the updater's folder's ones end, and an unkillable one makes the
// bounded rounds give up.
#include "update/console_closer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/handles.h"
#include "testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr DWORD kBound = 20000;

class ConsoleCloserTest : public ::testing::Test {
protected:
    // A copy of `sleep` named TarvexEx in a folder of its own, running.
    PROCESS_INFORMATION StartFake(const std::string& folder) {
        fs::create_directories(folder);
        const std::string program = folder + "/TarvexEx";
        if (!fs::exists(program)) {
            fs::copy_file("/bin/sleep", program);
            fs::permissions(program, fs::perms::owner_all);
        }
        std::string line = "\"" + program + "\" 60";
        STARTUPINFOA startup{};
        PROCESS_INFORMATION info{};
        EXPECT_TRUE(CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0,
                                   nullptr, nullptr, &startup, &info));
        started_.push_back(info);
        return info;
    }
    void TearDown() override {
        for (PROCESS_INFORMATION& info : started_) {
            TerminateProcess(info.hProcess, 0);
            WaitForSingleObject(info.hProcess, kBound);
            CloseHandle(info.hThread);
            CloseHandle(info.hProcess);
        }
    }
    static bool Running(const PROCESS_INFORMATION& info) {
        return WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT;
    }
    tarvex_test::TempFolder temp_{"update-closer"};
    std::vector<PROCESS_INFORMATION> started_;
};

TEST_F(ConsoleCloserTest, OnlyTheConsolesOfTheProgramFolderEnd) {
    const std::string mine = temp_.File("program"), other = temp_.File("elsewhere");
    const PROCESS_INFORMATION a = StartFake(mine), b = StartFake(mine), c = StartFake(other);
    CConsoleCloser closer(mine + "/TarvexEx");
    std::vector<DWORD> found = closer.FindConsoles();
    std::sort(found.begin(), found.end());
    std::vector<DWORD> expected = {a.dwProcessId, b.dwProcessId};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);

    EXPECT_TRUE(closer.EndConsoles(10, static_cast<int>(kBound)));
    EXPECT_EQ(WaitForSingleObject(a.hProcess, kBound), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(b.hProcess, kBound), WAIT_OBJECT_0);
    EXPECT_TRUE(Running(c)) << "another folder's console is left alone";
    EXPECT_TRUE(closer.FindConsoles().empty());
    EXPECT_TRUE(CConsoleCloser(temp_.File("none") + "/TarvexEx").EndConsoles(10, 10));
}

TEST_F(ConsoleCloserTest, AConsoleThatCannotBeEndedStopsAfterTheRounds) {
    const PROCESS_INFORMATION a = StartFake(temp_.File("program"));
    CConsoleCloser closer(temp_.File("program") + "/TarvexEx");
    int attempts = 0;
    closer.m_terminate = [&](HANDLE, UINT) {
        ++attempts;
        return FALSE;
    };
    EXPECT_FALSE(closer.EndConsoles(3, 10));
    EXPECT_EQ(attempts, 3);
    EXPECT_TRUE(Running(a));
}

}  // namespace
