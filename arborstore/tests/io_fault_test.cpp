// Every exported call that writes, with a file-system fault injected at each I/O step it makes
// (an error once, a full disk from then on, a short write then a full disk): the call never
// reports success after a fault, the store opens again, and everything committed before the
// call is still there and the store takes new keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "faulty_file_ops.h"
#include "store_fixture.h"
#include "testing/temp_folder.h"

namespace arb {
namespace {

using test::FaultyFileOps;
using vorn::VariableData;

std::string Big(char c) { return std::string(1500, c); }

// A sub-tree image to import: main key x with sub-keys x0..x2, each with a large property.
void MakeImage(const std::string& base, const std::string& image) {
    void* file = nullptr;
    ASSERT_EQ(ARB_OpenFile(base.c_str(), file, 0), 1);
    void* x = nullptr;
    ASSERT_EQ(ARB_OpenKey(file, x, "x", "", 1), 1);
    for (int i = 0; i < 3; ++i) {
        std::string name = "x" + std::to_string(i);
        ASSERT_EQ(ARB_AppendSubKey(x, name), 1);
        void* k = nullptr;
        ASSERT_EQ(ARB_OpenKey(file, k, "x", name, 8), 1);
        VariableData big(Big(char('p' + i)).c_str());
        ASSERT_EQ(ARB_AppendProperty(k, "big", big), 1);
        ARB_CloseARBHandle(k);
    }
    ASSERT_EQ(ARB_ExportSubTree(x, image, true), 1);
    ARB_CloseARBHandle(x);
    ARB_CloseARBFHandle(file);
}

// The store every case starts from: main keys m and r; m holds k0..k3, each with v = i and a
// large property big.
std::vector<uint8_t> MakeTemplate(const std::string& base) {
    void* file = nullptr;
    EXPECT_EQ(ARB_OpenFile(base.c_str(), file, 0), 1);
    void* m = nullptr;
    void* r = nullptr;
    EXPECT_EQ(ARB_OpenKey(file, m, "m", "", 1), 1);
    EXPECT_EQ(ARB_OpenKey(file, r, "r", "", 1), 1);
    for (int i = 0; i < 4; ++i) {
        std::string name = "k" + std::to_string(i);
        EXPECT_EQ(ARB_AppendSubKey(m, name), 1);
        void* k = nullptr;
        EXPECT_EQ(ARB_OpenKey(file, k, "m", name, 8), 1);
        VariableData v(i), big(Big(char('a' + i)).c_str());
        EXPECT_EQ(ARB_AppendProperty(k, "v", v), 1);
        EXPECT_EQ(ARB_AppendProperty(k, "big", big), 1);
        ARB_CloseARBHandle(k);
    }
    ARB_CloseARBHandle(m);
    ARB_CloseARBHandle(r);
    ARB_CloseARBFHandle(file);
    return test::ReadFileBytes(base + "001");
}

struct Handles {
    std::string image;  // a sub-tree image of main key x, which the store does not hold
    void* file = nullptr;
    void* m = nullptr;
    void* k0 = nullptr;
    void* k1 = nullptr;
    void* k2 = nullptr;
};

struct WritingCall {
    const char* name;
    int (*call)(Handles& h);
    // Keys whose properties the call may change or remove: only their presence is not checked.
    std::vector<std::string> touched;
};

const std::vector<WritingCall>& Calls() {
    static const std::vector<WritingCall> calls = {
        {"ARB_OpenKey creating a main key",
         [](Handles& h) {
             void* k = nullptr;
             int result = ARB_OpenKey(h.file, k, "n", "", 1);
             ARB_CloseARBHandle(k);
             return result;
         },
         {}},
        {"ARB_OpenKey renaming a main key",
         [](Handles& h) {
             void* k = nullptr;
             int result = ARB_OpenKey(h.file, k, "r", "r2", 4);
             ARB_CloseARBHandle(k);
             return result;
         },
         {}},
        {"ARB_AppendSubKey",
         [](Handles& h) {
             std::string name = "fresh";
             return ARB_AppendSubKey(h.m, name);
         },
         {}},
        {"ARB_AppendProperty",
         [](Handles& h) {
             VariableData big(Big('w').c_str());
             return ARB_AppendProperty(h.k0, "w", big);
         },
         {}},
        {"ARB_EditProperty",
         [](Handles& h) {
             VariableData big(std::string(2500, 'e').c_str());
             return ARB_EditProperty(h.k0, "big", big);
         },
         {"k0"}},
        {"ARB_DeleteProperty", [](Handles& h) { return ARB_DeleteProperty(h.k0, "big"); }, {"k0"}},
        {"ARB_RenameKeys", [](Handles& h) { return ARB_RenameKeys(h.k1, "k1b"); }, {"k1"}},
        {"ARB_DeleteKey", [](Handles& h) { return ARB_DeleteKey(h.k2); }, {"k2"}},
        {"ARB_ImportSubTree as a new main key",
         [](Handles& h) { return ARB_ImportSubTree(h.file, h.image, true); },
         {}},
        {"ARB_ImportSubTree merging into a main key",
         [](Handles& h) {
             void* k = nullptr;
             int result = ARB_OpenKey(h.file, k, "x", "", 1);
             ARB_CloseARBHandle(k);
             if (result != 1) return result;
             return ARB_ImportSubTree(h.file, h.image, false);
         },
         {}},
    };
    return calls;
}

struct FaultKind {
    const char* name;
    FaultyFileOps::Fault fault;
    int error;
};

const FaultKind kFaults[] = {
    {"EIO once", FaultyFileOps::Fault::kError, EIO},
    {"disk full from then on", FaultyFileOps::Fault::kErrorOnward, ENOSPC},
    {"short write, then disk full", FaultyFileOps::Fault::kShortWrite, ENOSPC},
};

class IoFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetTraceObserver(nullptr, nullptr, true);
        base_ = dir_.File("s");
        template_ = MakeTemplate(dir_.File("template"));
        ASSERT_FALSE(template_.empty());
        image_ = dir_.File("x.image");
        MakeImage(dir_.File("source"), image_);
    }
    void TearDown() override { SetTraceObserver(nullptr, nullptr, false); }

    void OpenFresh(Handles& h) {
        test::WriteFileBytes(base_ + "001", template_);
        h.image = image_;
        ASSERT_EQ(ARB_OpenFile(base_.c_str(), h.file, 0), 1);
        ASSERT_EQ(ARB_OpenKey(h.file, h.m, "m", "", 8), 1);
        ASSERT_EQ(ARB_OpenKey(h.file, h.k0, "m", "k0", 8), 1);
        ASSERT_EQ(ARB_OpenKey(h.file, h.k1, "m", "k1", 8), 1);
        ASSERT_EQ(ARB_OpenKey(h.file, h.k2, "m", "k2", 8), 1);
    }
    static void Close(Handles& h) {
        for (void** key : {&h.m, &h.k0, &h.k1, &h.k2}) ARB_CloseARBHandle(*key);
        ARB_CloseARBFHandle(h.file);
    }
    // Empty when every key the call does not touch reads back whole and a new key can be
    // written and read; otherwise what failed.
    std::string Verify(const std::vector<std::string>& touched) {
        void* file = nullptr;
        if (ARB_OpenFile(base_.c_str(), file, 0) != 1) return "reopen failed";
        std::string failed;
        for (int i = 0; i < 4; ++i) {
            std::string name = "k" + std::to_string(i);
            if (std::find(touched.begin(), touched.end(), name) != touched.end()) continue;
            void* k = nullptr;
            VariableData value;
            if (ARB_OpenKey(file, k, "m", name, 8) != 1 || ARB_GetKeyProperty(k, "v", value) != 1 ||
                value.GetInt() != i || ARB_GetKeyProperty(k, "big", value) != 1 ||
                std::string(value.GetString()) != Big(char('a' + i))) {
                failed += " " + name;
            }
            ARB_CloseARBHandle(k);
        }
        void* m = nullptr;
        std::string name = "after";
        void* k = nullptr;
        VariableData big(Big('z').c_str()), back;
        if (ARB_OpenKey(file, m, "m", "", 8) != 1 || ARB_AppendSubKey(m, name) != 1 ||
            ARB_OpenKey(file, k, "m", name, 8) != 1 || ARB_AppendProperty(k, "big", big) != 1 ||
            ARB_GetKeyProperty(k, "big", back) != 1 || std::string(back.GetString()) != Big('z')) {
            failed += " (no new key)";
        }
        ARB_CloseARBHandle(k);
        ARB_CloseARBHandle(m);
        ARB_CloseARBFHandle(file);
        return failed;
    }

    tarvex_test::TempFolder dir_;
    std::string base_;
    std::vector<uint8_t> template_;
    std::string image_;
};

TEST_F(IoFaultTest, EveryWritingCallFailsCleanlyAtEveryIoStep) {
    for (const WritingCall& c : Calls()) {
        // A dry run counts the I/O steps the call makes.
        int steps = 0;
        {
            Handles h;
            OpenFresh(h);
            FaultyFileOps faults;
            faults.CountOnly(FaultyFileOps::kAll);
            ASSERT_EQ(c.call(h), 1) << c.name;
            steps = faults.Count();
            Close(h);
        }
        ASSERT_GT(steps, 0) << c.name << " makes no I/O";
        for (const FaultKind& kind : kFaults) {
            for (int step = 1; step <= steps; ++step) {
                SCOPED_TRACE(std::string(c.name) + ", " + kind.name + " at step " +
                             std::to_string(step) + " of " + std::to_string(steps));
                Handles h;
                OpenFresh(h);
                {
                    FaultyFileOps faults;
                    faults.Arm(step, kind.fault, FaultyFileOps::kAll, kind.error);
                    int result = c.call(h);
                    if (faults.Fired()) {
                        EXPECT_NE(result, 1);
                    }
                    // Closing still meets the fault that lasts; the store is left as a crash would.
                    Close(h);
                }
                EXPECT_EQ(Verify(c.touched), "");
                if (HasFailure()) return;
            }
        }
    }
}

}  // namespace
}  // namespace arb

namespace arb {
namespace {

// An export that fails at any step of writing its file leaves the file that was there before,
// whole, and no temporary file beside it; one that succeeds leaves the whole image.
TEST_F(IoFaultTest, FailedExportLeavesTheOldFileWhole) {
    Handles h;
    OpenFresh(h);
    const std::string out = dir_.File("out");
    const std::string expected = dir_.File("expected");
    ASSERT_EQ(ARB_ExportSubTree(h.k0, expected, false), 1);
    const std::vector<uint8_t> image = test::ReadFileBytes(expected);
    const std::vector<uint8_t> old = {'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'};
    auto folderHolds = [&]() {
        size_t n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
            (void)entry;
            ++n;
        }
        return n;
    };
    test::WriteFileBytes(out, old);
    const size_t files = folderHolds();
    int steps = 0;
    {
        FaultyFileOps faults;
        faults.CountOnly(FaultyFileOps::kAll);
        ASSERT_EQ(ARB_ExportSubTree(h.k0, out, true), 1);
        steps = faults.Count();
    }
    ASSERT_GE(steps, 3);  // open, write, sync, rename at least
    EXPECT_EQ(test::ReadFileBytes(out), image);
    for (const FaultKind& kind : kFaults) {
        for (int step = 1; step <= steps; ++step) {
            SCOPED_TRACE(std::string(kind.name) + " at step " + std::to_string(step));
            test::WriteFileBytes(out, old);
            int result = 0;
            bool fired = false;
            {
                FaultyFileOps faults;
                faults.Arm(step, kind.fault, FaultyFileOps::kAll, kind.error);
                result = ARB_ExportSubTree(h.k0, out, true);
                fired = faults.Fired();
            }
            if (fired) {
                EXPECT_EQ(result, 49);
                EXPECT_EQ(test::ReadFileBytes(out), old);
            } else {
                EXPECT_EQ(result, 1);
                EXPECT_EQ(test::ReadFileBytes(out), image);
            }
            EXPECT_EQ(folderHolds(), files);
            if (HasFailure()) {
                Close(h);
                return;
            }
        }
    }
    Close(h);
}

}  // namespace
}  // namespace arb
