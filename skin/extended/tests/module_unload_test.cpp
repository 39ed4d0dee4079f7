// A plug-in module that sets the toolkit up when it loads and releases everything through the
// module's one release when it unloads, loaded and unloaded fifty times: each load starts from
// a fresh state, the module leaves the process each time, and nothing leaks (LeakSanitizer
// checks the whole run at exit).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/modules.h"
#include "testing/test_paths.h"

namespace module_unload_test {
namespace {

using ProbeFn = void (*)(int out[7]);

TEST(ModuleUnloadTest, FiftyLoadsEachStartFreshAndLeaveNothingBehind) {
    tarvex::set_plugin_folder(tarvex_test::BuildPath("test-modules/skin-unload-probe"));
    const std::string file =
        tarvex_test::BuildPath("test-modules/skin-unload-probe/libSkinUnloadProbe.so");
    int pending = -1;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("load " + std::to_string(round + 1));
        HMODULE module = LoadLibraryA("SkinUnloadProbe.dll");
        ASSERT_NE(module, nullptr) << tarvex::last_load_error();
        auto probe = reinterpret_cast<ProbeFn>(GetProcAddress(module, "SkinUnloadProbe"));
        ASSERT_NE(probe, nullptr);
        int out[7] = {-1, -1, -1, -1, -1, -1, -1};
        probe(out);
        EXPECT_EQ(out[0], 1);  // a fresh copy of the module's state
        EXPECT_GT(out[1], 0);
        if (round == 0) pending = out[1];
        EXPECT_EQ(out[1], pending);  // the same releases registered each time
        EXPECT_EQ(out[2], 1);        // empty caches: the first lookup counts 1
        EXPECT_EQ(out[3], 12);       // Skinpack bound afresh
        EXPECT_EQ(out[4], 1);
        EXPECT_EQ(out[5], 1);
        EXPECT_EQ(out[6], 128);  // the pixel engine started afresh: its table weighs the blend
        ASSERT_TRUE(FreeLibrary(module));
        EXPECT_EQ(GetModuleHandleA("SkinUnloadProbe.dll"), nullptr);
        // Gone from the process, not only from the loader's books.
        void* still = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
        EXPECT_EQ(still, nullptr);
        if (still != nullptr) dlclose(still);
    }
    tarvex::set_plugin_folder("");
}

}  // namespace
}  // namespace module_unload_test
