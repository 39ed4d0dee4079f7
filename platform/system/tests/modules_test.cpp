#include "platform/modules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/paths.h"
#include "testing/env_guard.h"
#include "testing/temp_folder.h"

using tarvex_test::TempFolder;

namespace {

TEST(ModulesTest, NamesMapToSharedObjectsAndPathsAreRefused) {
    struct Case {
        const char* name;
        const char* file;  // empty: refused
    } cases[] = {
        {"Cipherpad.dll", "libCipherpad.so"},
        {"NoticeBox.DLL", "libNoticeBox.so"},
        {"Skinpack", "libSkinpack.so"},
        {"libPlain.so", "libPlain.so"},
        {"..\\Cipherpad.dll", ""},
        {"bin\\Cipherpad.dll", ""},
        {"/usr/lib/libc.so", ""},
        {"a..b.dll", ""},
        {"..", ""},
        {".dll", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tarvex::module_file_name(c.name), c.file) << c.name;
        if (*c.file == '\0') {
            SetLastError(0);
            EXPECT_EQ(LoadLibraryA(c.name), nullptr) << c.name;
            EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME) << c.name;
        }
    }
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
}

TEST(ModulesTest, LoadsFromProgramFolderAndCallsAnExport) {
    HMODULE m = LoadLibraryA("TarvexTestModule.dll");
    ASSERT_NE(m, nullptr) << tarvex::last_load_error();
    EXPECT_EQ(GetModuleHandleA("TarvexTestModule.dll"), m);
    EXPECT_EQ(LoadLibraryA("TarvexTestModule"), m);  // same module, one more use

    using Add = int (*)(int, int);
    auto add = reinterpret_cast<Add>(GetProcAddress(m, "tarvex_test_add"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(2, 40), 42);
    auto* value = reinterpret_cast<int*>(GetProcAddress(m, "tarvex_test_value"));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, 1234);
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(m, "no_such_function"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);

    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(m, path, sizeof path);
    EXPECT_EQ(std::string(path, n), tarvex::program_folder() + "/libTarvexTestModule.so");

    EXPECT_TRUE(FreeLibrary(m));
    EXPECT_EQ(GetModuleHandleA("TarvexTestModule.dll"), m);  // still one use left
    EXPECT_TRUE(FreeLibrary(m));
    EXPECT_EQ(GetModuleHandleA("TarvexTestModule.dll"), nullptr);
    EXPECT_FALSE(FreeLibrary(m));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(ModulesTest, SearchesThePluginFolderAfterTheProgramFolder) {
    TempFolder plugins;
    std::filesystem::copy_file(tarvex::program_folder() + "/libTarvexTestModule.so",
                               plugins.File("libTarvexPlugin.so"));
    SetLastError(0);
    EXPECT_EQ(LoadLibraryA("TarvexPlugin.dll"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    EXPECT_FALSE(tarvex::last_load_error().empty());

    tarvex::set_plugin_folder(plugins.Path());
    HMODULE m = LoadLibraryA("TarvexPlugin.dll");
    ASSERT_NE(m, nullptr) << tarvex::last_load_error();
    EXPECT_NE(GetProcAddress(m, "tarvex_test_add"), nullptr);
    EXPECT_TRUE(FreeLibrary(m));
    tarvex::set_plugin_folder("");
    EXPECT_EQ(tarvex::plugin_folder(), tarvex::program_folder() + "/plugins");
}

std::string read_all(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ModulesTest, EntryFunctionRunsOnFirstLoadAndLastFree) {
    TempFolder folder;
    tarvex_test::EnvGuard log("TARVEX_TEST_ENTRY_LOG", folder.File("entry.log"));
    HMODULE m = LoadLibraryA("TarvexTestEntryModule.dll");
    ASSERT_NE(m, nullptr) << tarvex::last_load_error();
    // Its start-up loaded another module through the same loader.
    EXPECT_NE(GetModuleHandleA("TarvexTestModule.dll"), nullptr);
    EXPECT_EQ(LoadLibraryA("TarvexTestEntryModule.dll"), m);  // no second start-up
    EXPECT_TRUE(FreeLibrary(m));
    EXPECT_EQ(read_all(folder.File("entry.log")), "attach own-handle\n");
    EXPECT_TRUE(FreeLibrary(m));
    EXPECT_EQ(read_all(folder.File("entry.log")), "attach own-handle\ndetach own-handle\n");
    EXPECT_EQ(GetModuleHandleA("TarvexTestEntryModule.dll"), nullptr);
    EXPECT_EQ(GetModuleHandleA("TarvexTestModule.dll"), nullptr);  // its exit freed it
}

TEST(ModulesTest, EntryFunctionRefusingFailsTheLoad) {
    TempFolder folder;
    tarvex_test::EnvGuard log("TARVEX_TEST_ENTRY_LOG", folder.File("entry.log"));
    {
        tarvex_test::EnvGuard fail("TARVEX_TEST_ENTRY_FAIL", "1");
        SetLastError(0);
        EXPECT_EQ(LoadLibraryA("TarvexTestEntryModule.dll"), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_DLL_INIT_FAILED);
        EXPECT_EQ(GetModuleHandleA("TarvexTestEntryModule.dll"), nullptr);
    }
    // Nothing of the refused load stays: the next load starts it afresh.
    HMODULE m = LoadLibraryA("TarvexTestEntryModule.dll");
    ASSERT_NE(m, nullptr) << tarvex::last_load_error();
    EXPECT_TRUE(FreeLibrary(m));
    EXPECT_EQ(read_all(folder.File("entry.log")),
              "attach own-handle\nattach own-handle\ndetach own-handle\n");
}

TEST(ModulesTest, UnloadCountGrowsOnlyWhenAModuleLeaves) {
    TempFolder folder;
    tarvex_test::EnvGuard log("TARVEX_TEST_ENTRY_LOG", folder.File("entry.log"));
    HMODULE m = nullptr;
    HMODULE self = GetModuleHandleA(nullptr);
    struct Step {
        const char* what;
        std::function<void()> run;
        std::uint64_t unloads;  // growth of the count after the step
    } steps[] = {
        {"first load", [&] { m = LoadLibraryA("TarvexTestModule.dll"); }, 0},
        {"second load", [&] { LoadLibraryA("TarvexTestModule.dll"); }, 0},
        {"a use dropped", [&] { FreeLibrary(m); }, 0},
        {"last use dropped", [&] { FreeLibrary(m); }, 1},
        {"unknown handle", [&] { FreeLibrary(m); }, 0},
        {"the program", [&] { FreeLibrary(self); }, 0},
        {"refused load",
         [&] {
             tarvex_test::EnvGuard fail("TARVEX_TEST_ENTRY_FAIL", "1");
             LoadLibraryA("TarvexTestEntryModule.dll");
         },
         1},
        // Its exit frees the module its start-up loaded: two modules leave.
        {"load with an inner load", [&] { m = LoadLibraryA("TarvexTestEntryModule.dll"); }, 0},
        {"free with an inner free", [&] { FreeLibrary(m); }, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        std::uint64_t before = tarvex::module_unloads();
        step.run();
        EXPECT_EQ(tarvex::module_unloads() - before, step.unloads);
    }
}

TEST(ModulesTest, ProgramHandleFindsProgramSymbols) {
    HMODULE self = GetModuleHandleA(nullptr);
    ASSERT_NE(self, nullptr);
    EXPECT_NE(GetProcAddress(self, "strlen"), nullptr);  // anything the process has loaded
    EXPECT_TRUE(FreeLibrary(self));
}

}  // namespace
