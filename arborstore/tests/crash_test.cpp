// A store whose process dies mid-run: every call that completed before the kill is on disk,
// the next open reports the forced close, and the store keeps working without handing out a
// page twice.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "arborstore/api/key_ops.h"
#include "arborstore/pages/pool_head.h"
#include "store_fixture.h"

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
    test::TempDir dir;
    std::string base = dir.File("s");
    void* file = nullptr;
    ASSERT_EQ(ARB_OpenFile(base.c_str(), file, 0), 1);
    EXPECT_EQ(HeadOf(base).flags & PoolHead::kFlagClosedCleanly, 0u);
    ARB_CloseARBFHandle(file);
    EXPECT_NE(HeadOf(base).flags & PoolHead::kFlagClosedCleanly, 0u);
}

TEST(ArborstoreCrashTest, KilledWriterLosesNoCompletedCall) {
    test::TempDir dir;
    test::TraceCapture trace;
    std::string base = dir.File("s");
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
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

TEST(ArborstoreCrashTest, TemporaryStoreIsDeletedOnOpen) {
    test::TempDir dir;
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
    test::TempDir dir;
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
    test::TempDir dir;
    std::string base = dir.File("s");
    void* file = nullptr;
    ASSERT_EQ(ARB_OpenFile(base.c_str(), file, 0), 1);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SetTraceObserver(nullptr, nullptr, true);
        void* other = nullptr;
        _exit(ARB_OpenFile(base.c_str(), other, 0) == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ARB_CloseARBFHandle(file);
}

}  // namespace
}  // namespace arb
