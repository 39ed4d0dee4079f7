/*
 * Checks the list of release functions through callbacks that each append a letter to g_ran, so
 * the string records both which releases ran and in what order.
 */
#include "skin/extended/module_release.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string g_ran;

void ReleaseA() { g_ran += 'a'; }
void ReleaseB() { g_ran += 'b'; }
void ReleaseC() { g_ran += 'c'; }
void ReleaseAddingC() {
    g_ran += 'x';
    skin::extended::AddModuleRelease(ReleaseC);
}

class ModuleReleaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs whatever an earlier test left pending before the string is cleared, since those
        // releases may write to it.
        skin::extended::ReleaseSkinModule();
        g_ran.clear();
    }
};

TEST_F(ModuleReleaseTest, RunsEachReleaseOnceLastAddedFirst) {
    skin::extended::AddModuleRelease(ReleaseA);
    skin::extended::AddModuleRelease(ReleaseB);
    skin::extended::AddModuleRelease(ReleaseA);  // still pending: not added twice
    skin::extended::AddModuleRelease(nullptr);
    EXPECT_EQ(skin::extended::PendingModuleReleases(), 2);
    skin::extended::ReleaseSkinModule();
    EXPECT_EQ(g_ran, "ba");
    skin::extended::ReleaseSkinModule();  // idempotent
    EXPECT_EQ(g_ran, "ba");
    EXPECT_EQ(skin::extended::PendingModuleReleases(), 0);
}

TEST_F(ModuleReleaseTest, ReleaseAddedByAReleaseRunsInTheSameCall) {
    skin::extended::AddModuleRelease(ReleaseA);
    skin::extended::AddModuleRelease(ReleaseAddingC);
    skin::extended::ReleaseSkinModule();
    // ReleaseAddingC was added last, so it runs first and writes x; the ReleaseC it adds is then
    // the newest entry and runs before ReleaseA.
    EXPECT_EQ(g_ran, "xca");
    EXPECT_EQ(skin::extended::PendingModuleReleases(), 0);
}

TEST_F(ModuleReleaseTest, SetUpAgainAfterAReleaseIsReleasedAgain) {
    for (int load = 0; load < 3; ++load) {
        skin::extended::AddModuleRelease(ReleaseB);
        skin::extended::ReleaseSkinModule();
    }
    EXPECT_EQ(g_ran, "bbb");
}

}  // namespace
