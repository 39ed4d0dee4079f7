// A store whose process dies mid-run: every call that completed before the kill is on disk,
// the next open reports the forced close, and the store keeps working without handing out a
// page twice.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "api/key_ops.h"
#include "faulty_file_ops.h"
#include "pages/page_files.h"
#include "pages/pool_head.h"
#include "store_fixture.h"
#include "testing/temp_folder.h"

namespace arb {
namespace {

using test::NoHandle;
using vorn::VariableData;
using Names = std::list<std::string>;

PoolHead HeadOf(const std::string& base) {
    auto bytes = test::ReadFileBytes(base + "001");
    PoolHead head;
    if (bytes.size() >= 168) head.Decode(bytes.data());
    return head;
}

// Child: creates main key m and then key i with property v=i for i = 0, 1, ...; after each
// completed key it writes one byte to the pipe. Never returns.
[[noreturn]] void ChildWorkload(const std::string& base, int progress) {
    SetTraceObserver(nullptr, nullptr, true);
    void* file = nullptr;
    if (ARB_OpenFile(base.c_str(), file, 0) != 1) _exit(2);
    void* m = nullptr;
    if (ARB_OpenKey(file, m, "m", "", 1) != 1) _exit(3);
    for (int i = 0;; ++i) {
        std::string name = "k" + std::to_string(i);
        if (ARB_AppendSubKey(m, name) != 1) _exit(4);
        void* k = nullptr;
        if (ARB_OpenKey(file, k, "m", name, 8) != 1) _exit(5);
        VariableData value(i);
        if (ARB_AppendProperty(k, "v", value) != 1) _exit(6);
        VariableData big(std::string(1500, char('a' + i % 26)).c_str());
        if (ARB_AppendProperty(k, "big", big) != 1) _exit(7);
        ARB_CloseARBHandle(k);
        char byte = 1;
        if (write(progress, &byte, 1) != 1) _exit(8);
    }
}

TEST(ArborstoreCrashTest, CleanCloseSetsAndOpenClearsTheClosedFlag) {
    tarvex_test::TempFolder dir;
    std::string base = dir.File("s");
    void* file = nullptr;
    ASSERT_EQ(ARB_OpenFile(base.c_str(), file, 0), 1);
    EXPECT_EQ(HeadOf(base).flags & PoolHead::kFlagClosedCleanly, 0u);
    ARB_CloseARBFHandle(file);
    EXPECT_NE(HeadOf(base).flags & PoolHead::kFlagClosedCleanly, 0u);
}

TEST(ArborstoreCrashTest, KilledWriterLosesNoCompletedCall) {
    tarvex_test::TempFolder dir;
    test::TraceCapture trace;
    std::string base = dir.File("s");
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = test::ForkAlone();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        ChildWorkload(base, pipeFds[1]);
    }
    close(pipeFds[1]);
    int completed = 0;
    char byte;
    while (completed < 60 && read(pipeFds[0], &byte, 1) == 1) ++completed;
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Calls that completed between the last read and the kill count too.
    while (read(pipeFds[0], &byte, 1) == 1) ++completed;
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended with " << WEXITSTATUS(status);
    ASSERT_GE(completed, 60);
    EXPECT_EQ(HeadOf(base).flags & PoolHead::kFlagClosedCleanly, 0u);

    void* file = nullptr;
    ASSERT_EQ(ARB_OpenFile(base.c_str(), file, 0), 1);
    EXPECT_TRUE(trace.Contains("Last time DB was force-close!!!!"));
    auto check = [&](int count) {
        for (int i = 0; i < count; ++i) {
            void* k = nullptr;
            ASSERT_EQ(ARB_OpenKey(file, k, "m", "k" + std::to_string(i), 8), 1) << i;
            VariableData value;
            EXPECT_EQ(ARB_GetKeyProperty(k, "v", value), 1) << i;
            EXPECT_EQ(value.GetInt(), i);
            EXPECT_EQ(ARB_GetKeyProperty(k, "big", value), 1) << i;
            EXPECT_EQ(std::string(value.GetString()), std::string(1500, char('a' + i % 26))) << i;
            ARB_CloseARBHandle(k);
        }
    };
    check(completed);
    // Keep writing: new keys never land on pages that hold the old ones.
    void* m = nullptr;
    ASSERT_EQ(ARB_OpenKey(file, m, "m", "", 8), 1);
    for (int i = 0; i < 100; ++i) {
        std::string name = "after" + std::to_string(i);
        ASSERT_EQ(ARB_AppendSubKey(m, name), 1);
        void* k = nullptr;
        ASSERT_EQ(ARB_OpenKey(file, k, "m", name, 8), 1);
        VariableData big(std::string(1500, 'z').c_str());
        ASSERT_EQ(ARB_AppendProperty(k, "big", big), 1);
        ARB_CloseARBHandle(k);
    }
    check(completed);
    ARB_CloseARBHandle(m);
    ARB_CloseARBFHandle(file);
}

// Child of one round: appends keys "<prefix><i>" under main key m, each with a small and a
// large property; one byte to the pipe after each completed key. Never returns.
[[noreturn]] void RoundWriter(const std::string& base, const std::string& prefix, int progress) {
    SetTraceObserver(nullptr, nullptr, true);
    void* file = nullptr;
    if (ARB_OpenFile(base.c_str(), file, 0) != 1) _exit(2);
    void* m = nullptr;
    if (ARB_OpenKey(file, m, "m", "", 8) != 1 && ARB_OpenKey(file, m, "m", "", 1) != 1) _exit(3);
    for (int i = 0;; ++i) {
        std::string name = prefix + std::to_string(i);
        if (ARB_AppendSubKey(m, name) != 1) _exit(4);
        void* k = nullptr;
        if (ARB_OpenKey(file, k, "m", name, 8) != 1) _exit(5);
        VariableData value(i);
        if (ARB_AppendProperty(k, "v", value) != 1) _exit(6);
        VariableData big(std::string(1500 + i % 700, char('a' + i % 26)).c_str());
        if (ARB_AppendProperty(k, "big", big) != 1) _exit(7);
        ARB_CloseARBHandle(k);
        char byte = 1;
        if (write(progress, &byte, 1) != 1) _exit(8);
    }
}

// Runs `rounds` kill-reopen-verify rounds on one store; returns an empty text or what was lost.
std::string RunKillRounds(const std::string& base, int rounds, unsigned seed) {
    std::vector<std::pair<std::string, int>> done;  // completed keys and their number
    for (int round = 0; round < rounds; ++round) {
        int fds[2];
        if (pipe(fds) != 0) return "pipe failed";
        std::string prefix = "r" + std::to_string(round) + "k";
        pid_t child = test::ForkAlone();
        if (child < 0) return "fork failed";
        if (child == 0) {
            close(fds[0]);
            RoundWriter(base, prefix, fds[1]);
        }
        close(fds[1]);
        seed = seed * 1103515245u + 12345u;
        int wanted = int((seed >> 16) % 12);
        int completed = 0;
        char byte;
        while (completed < wanted && read(fds[0], &byte, 1) == 1) ++completed;
        seed = seed * 1103515245u + 12345u;
        usleep((seed >> 8) % 4000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        while (read(fds[0], &byte, 1) == 1) ++completed;
        close(fds[0]);
        if (!WIFSIGNALED(status))
            return "writer of round " + std::to_string(round) + " ended with " +
                   std::to_string(WEXITSTATUS(status));
        for (int i = 0; i < completed; ++i) done.emplace_back(prefix + std::to_string(i), i);

        void* file = nullptr;
        if (ARB_OpenFile(base.c_str(), file, 0) != 1) return "reopen failed";
        std::string lost;
        for (const auto& [name, i] : done) {
            void* k = nullptr;
            VariableData value;
            if (ARB_OpenKey(file, k, "m", name, 8) != 1) {
                lost += " " + name + "(key)";
            } else if (ARB_GetKeyProperty(k, "v", value) != 1 || value.GetInt() != i) {
                lost += " " + name + "(v)";
            } else if (ARB_GetKeyProperty(k, "big", value) != 1 ||
                       std::string(value.GetString()) !=
                           std::string(1500 + i % 700, char('a' + i % 26))) {
                lost += " " + name + "(big)";
            }
            ARB_CloseARBHandle(k);
        }
        ARB_CloseARBFHandle(file);
        if (!lost.empty()) return "after round " + std::to_string(round) + " lost:" + lost;
    }
    return "";
}

TEST(ArborstoreCrashTest, RepeatedKillsLoseNoCompletedKeyAcrossRounds) {
    constexpr int kStores = 3;
    constexpr int kRounds = 25;
    tarvex_test::TempFolder dir;
    std::vector<pid_t> drivers;
    std::vector<int> reports;
    for (int s = 0; s < kStores; ++s) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t driver = test::ForkAlone();
        ASSERT_GE(driver, 0);
        if (driver == 0) {
            close(fds[0]);
            SetTraceObserver(nullptr, nullptr, true);
            std::string text =
                RunKillRounds(dir.File("s" + std::to_string(s)), kRounds, 7919u * unsigned(s + 1));
            if (!text.empty() && write(fds[1], text.data(), text.size()) < 0) _exit(2);
            _exit(text.empty() ? 0 : 1);
        }
        close(fds[1]);
        drivers.push_back(driver);
        reports.push_back(fds[0]);
    }
    for (int s = 0; s < kStores; ++s) {
        std::string text;
        char chunk[256];
        ssize_t n;
        while ((n = read(reports[s], chunk, sizeof(chunk))) > 0) text.append(chunk, size_t(n));
        close(reports[s]);
        int status = 0;
        ASSERT_EQ(waitpid(drivers[s], &status, 0), drivers[s]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "store " << s << ": " << text;
    }
}

std::string BigText(int i) { return std::string(1500 + i % 700, char('a' + i % 26)); }

// Appends key `name` under m with v = i and a large property; false when a call fails.
bool AppendKey(void* file, void* m, const std::string& name, int i) {
    std::string made = name;
    if (ARB_AppendSubKey(m, made) != 1) return false;
    void* k = nullptr;
    if (ARB_OpenKey(file, k, "m", name, 8) != 1) return false;
    VariableData value(i);
    VariableData big(BigText(i).c_str());
    bool ok = ARB_AppendProperty(k, "v", value) == 1 && ARB_AppendProperty(k, "big", big) == 1;
    ARB_CloseARBHandle(k);
    return ok;
}

// Empty when every named key is there with its properties, else the names that are not.
std::string MissingKeys(void* file, const std::vector<std::pair<std::string, int>>& keys) {
    std::string missing;
    for (const auto& [name, i] : keys) {
        void* k = nullptr;
        VariableData value;
        if (ARB_OpenKey(file, k, "m", name, 8) != 1 || ARB_GetKeyProperty(k, "v", value) != 1 ||
            value.GetInt() != i || ARB_GetKeyProperty(k, "big", value) != 1 ||
            std::string(value.GetString()) != BigText(i)) {
            missing += " " + name;
        }
        ARB_CloseARBHandle(k);
    }
    return missing;
}

struct KillPointCase {
    const char* name;
    // Runs in the child after the store holds k0..k3; the kill lands inside it.
    bool (*step)(void* file, void* m);
    // Keys the step may remove: not required after the kill.
    std::vector<std::string> mayLose;
    // Writes on after the reopen where the step was cut off and proves the write reads back.
    bool (*afterward)(void* file) = nullptr;
};

// Kills a writer at every change it makes to the files during one step (before the first write,
// before the second, ... and between the pages of a write that covers several), then reopens,
// proves every completed key is there, writes on in the same store through a new writer and proves
// it again.
TEST(ArborstoreCrashTest, KillAtEveryWriteOfAStepLosesNothingCompleted) {
    const std::vector<KillPointCase> cases = {
        {"append a key with two properties",
         [](void* file, void* m) { return AppendKey(file, m, "x", 99); },
         {}},
        {"delete a key with an overflow property",
         [](void* file, void*) {
             void* k = nullptr;
             bool ok = ARB_OpenKey(file, k, "m", "k1", 8) == 1 && ARB_DeleteKey(k) == 1;
             ARB_CloseARBHandle(k);
             return ok;
         },
         {"k1"}},
        {"delete then append",
         [](void* file, void* m) {
             void* k = nullptr;
             bool ok = ARB_OpenKey(file, k, "m", "k2", 8) == 1 && ARB_DeleteKey(k) == 1;
             ARB_CloseARBHandle(k);
             return ok && AppendKey(file, m, "y", 98);
         },
         {"k2"}},
        {"edit a large property",
         [](void* file, void*) {
             void* k = nullptr;
             VariableData big(std::string(3000, 'q').c_str());
             bool ok =
                 ARB_OpenKey(file, k, "m", "k3", 8) == 1 && ARB_EditProperty(k, "big", big) == 1;
             ARB_CloseARBHandle(k);
             return ok;
         },
         {"k3"}},
        {"add a property after a large one and delete it again",
         [](void* file, void*) {
             // The added record starts in the large property's overflow page, so its delete
             // changes two pages: the one before it and its own.
             void* k = nullptr;
             VariableData tail(5);
             bool ok = ARB_OpenKey(file, k, "m", "k0", 8) == 1 &&
                       ARB_AppendProperty(k, "tail", tail) == 1 &&
                       ARB_DeleteProperty(k, "tail") == 1;
             ARB_CloseARBHandle(k);
             return ok;
         },
         {},
         [](void* file) {
             void* k = nullptr;
             VariableData added(std::string(1200, 'w').c_str()), back, v;
             bool ok = ARB_OpenKey(file, k, "m", "k0", 8) == 1 &&
                       ARB_AppendProperty(k, "w", added) == 1 &&
                       ARB_GetKeyProperty(k, "w", back) == 1 && back == added &&
                       ARB_GetKeyProperty(k, "v", v) == 1 && v.GetInt() == 0;
             ARB_CloseARBHandle(k);
             return ok;
         }},
    };
    tarvex_test::TempFolder dir;
    const std::string templateBase = dir.File("template");
    std::vector<std::pair<std::string, int>> initial;
    {
        void* file = nullptr;
        ASSERT_EQ(ARB_OpenFile(templateBase.c_str(), file, 0), 1);
        void* m = nullptr;
        ASSERT_EQ(ARB_OpenKey(file, m, "m", "", 1), 1);
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(AppendKey(file, m, "k" + std::to_string(i), i));
            initial.emplace_back("k" + std::to_string(i), i);
        }
        ARB_CloseARBHandle(m);
        ARB_CloseARBFHandle(file);
    }
    const auto templateBytes = test::ReadFileBytes(templateBase + "001");
    const std::string base = dir.File("s");
    for (const auto& c : cases) {
        for (int at = 1;; ++at) {
            SCOPED_TRACE(std::string(c.name) + ", killed before change " + std::to_string(at));
            test::WriteFileBytes(base + "001", templateBytes);
            pid_t child = test::ForkAlone();
            ASSERT_GE(child, 0);
            if (child == 0) {
                SetTraceObserver(nullptr, nullptr, true);
                void* file = nullptr;
                void* m = nullptr;
                if (ARB_OpenFile(base.c_str(), file, 0) != 1) _exit(2);
                if (ARB_OpenKey(file, m, "m", "", 8) != 1) _exit(3);
                test::FaultyFileOps faults;
                faults.Arm(at, test::FaultyFileOps::Fault::kKill, test::FaultyFileOps::kChanges);
                faults.SplitWritesAt(1024);  // the store's page size
                if (!c.step(file, m)) _exit(4);
                _exit(faults.Fired() ? 5 : 0);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            if (WIFEXITED(status)) {
                ASSERT_EQ(WEXITSTATUS(status), 0);
                ASSERT_GT(at, 1) << "the step changed nothing";
                break;  // the step completed before change `at`: every point was tried
            }
            ASSERT_TRUE(WIFSIGNALED(status));
            auto keys = initial;
            std::erase_if(keys, [&](const auto& key) {
                return std::find(c.mayLose.begin(), c.mayLose.end(), key.first) != c.mayLose.end();
            });
            void* file = nullptr;
            ASSERT_EQ(ARB_OpenFile(base.c_str(), file, 0), 1);
            EXPECT_EQ(MissingKeys(file, keys), "");
            // Writing on after the repair must not take a page that a kept key uses.
            void* m = nullptr;
            ASSERT_EQ(ARB_OpenKey(file, m, "m", "", 8), 1);
            for (int i = 10; i < 16; ++i) {
                ASSERT_TRUE(AppendKey(file, m, "n" + std::to_string(i), i));
                keys.emplace_back("n" + std::to_string(i), i);
            }
            ARB_CloseARBHandle(m);
            EXPECT_EQ(MissingKeys(file, keys), "");
            if (c.afterward != nullptr) {
                EXPECT_TRUE(c.afterward(file));
            }
            ARB_CloseARBFHandle(file);
            if (HasFailure()) return;
        }
    }
}

// Making a new store is stopped at each of its file changes in turn: the store's name then
// holds either nothing or the whole new store, so the next open makes or opens it and the store
// works. (A half-made file under the store's name could be neither loaded nor replaced: every
// later open failed.)
TEST(ArborstoreCrashTest, KillWhileMakingAStoreLeavesNoneOrAWholeOne) {
    tarvex_test::TempFolder dir;
    for (int at = 1;; ++at) {
        SCOPED_TRACE("killed before change " + std::to_string(at));
        const std::string base = dir.File("s" + std::to_string(at));
        pid_t child = test::ForkAlone();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SetTraceObserver(nullptr, nullptr, true);
            test::FaultyFileOps faults;
            faults.Arm(at, test::FaultyFileOps::Fault::kKill, test::FaultyFileOps::kChanges);
            void* file = nullptr;
            if (ARB_OpenFile(base.c_str(), file, 0) != 1) _exit(2);
            _exit(faults.Fired() ? 3 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const bool completed = WIFEXITED(status);
        if (completed)
            ASSERT_EQ(WEXITSTATUS(status), 0);
        else
            ASSERT_TRUE(WIFSIGNALED(status));
        void* file = nullptr;
        ASSERT_EQ(ARB_OpenFile(base.c_str(), file, 0), 1);
        void* m = nullptr;
        ASSERT_EQ(ARB_OpenKey(file, m, "m", "", 1), 1);
        ASSERT_TRUE(AppendKey(file, m, "k0", 0));
        ARB_CloseARBHandle(m);
        ARB_CloseARBFHandle(file);
        ASSERT_EQ(ARB_OpenFile(base.c_str(), file, 0), 1);
        EXPECT_EQ(MissingKeys(file, {{"k0", 0}}), "");
        ARB_CloseARBFHandle(file);
        EXPECT_FALSE(std::filesystem::exists(PageFiles::StagingName(base)));
        if (HasFailure() || completed) break;  // completed: every change was tried
        ASSERT_LT(at, 10000);
    }
}

TEST(ArborstoreCrashTest, TemporaryStoreIsDeletedOnOpen) {
    tarvex_test::TempFolder dir;
    std::string base = dir.File("s");
    void* file = nullptr;
    ASSERT_EQ(ARB_OpenFile(base.c_str(), file, 0), 1);
    void* m = nullptr;
    ASSERT_EQ(ARB_OpenKey(file, m, "m", "", 1), 1);
    static_cast<KeyHandle*>(m)->file->engine->Pool()->Head().flags |= PoolHead::kFlagTemporary;
    ARB_CloseARBHandle(m);
    ARB_CloseARBFHandle(file);
    ASSERT_EQ(ARB_OpenFile(base.c_str(), file, 0), 1);
    Names names;
    EXPECT_EQ(ARB_GetAllMainKeys(file, names), 1);
    EXPECT_TRUE(names.empty());
    ARB_CloseARBFHandle(file);
}

TEST(ArborstoreCrashTest, DamagedHeadOfFileOneIsRefusedAndKept) {
    tarvex_test::TempFolder dir;
    std::string base = dir.File("s");
    void* file = nullptr;
    ASSERT_EQ(ARB_OpenFile(base.c_str(), file, 0), 1);
    ARB_CloseARBFHandle(file);
    auto bytes = test::ReadFileBytes(base + "001");
    bytes[0] = 0;  // head size no longer 168
    test::WriteFileBytes(base + "001", bytes);
    EXPECT_EQ(ARB_OpenFile(base.c_str(), file, 0), 0);
    EXPECT_EQ(file, NoHandle());
    EXPECT_EQ(test::ReadFileBytes(base + "001"), bytes);
}

TEST(ArborstoreCrashTest, SecondOpenerInAnotherProcessFails) {
    tarvex_test::TempFolder dir;
    std::string base = dir.File("s");
    // The other process is forked before the store opens (a process with the store open runs
    // its check thread, and a fork beside a running thread may inherit a held allocator lock).
    // It tries its own open once this one holds the file.
    int opened[2];
    ASSERT_EQ(::pipe(opened), 0);
    pid_t child = test::ForkAlone();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(opened[1]);
        char go = 0;
        if (::read(opened[0], &go, 1) != 1 || go != 'o') _exit(2);
        SetTraceObserver(nullptr, nullptr, true);
        void* other = nullptr;
        _exit(ARB_OpenFile(base.c_str(), other, 0) == 0 ? 0 : 1);
    }
    ::close(opened[0]);
    void* file = nullptr;
    const int opens = ARB_OpenFile(base.c_str(), file, 0);
    const char go = opens == 1 ? 'o' : 'x';
    EXPECT_EQ(::write(opened[1], &go, 1), 1);
    ::close(opened[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(opens, 1);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ARB_CloseARBFHandle(file);
}

}  // namespace
}  // namespace arb
