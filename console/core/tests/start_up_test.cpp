#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/core/core_data_host.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "platform/paths.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace {

// A program folder of the test's own: only the modules the case puts there exist.
class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallCoreHosts();
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
        tarvex::set_program_folder(folder_.Path());
    }
    void TearDown() override {
        CHqBaseApp::DeleteInstance();
        tarvex::set_program_folder("");
    }
    void LinkModule(const std::string& file) {
        std::filesystem::create_symlink(tarvex_test::BuildPath("bin/" + file), folder_.File(file));
    }
    tarvex_test::TempFolder folder_{"console-start"};
};

TEST_F(StartUpTest, MissingSkinpackStopsWithItsTextAndExitToleratesThePartlyBuiltState) {
    LinkModule("libTextpack.so");
    folder_.Write("config.ini", "[Client]\nlanguage=1\n");
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    ASSERT_NE(app, nullptr);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(app->InitApp());
    std::string shown = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("Skinpack could not be loaded"), std::string::npos) << shown;
    EXPECT_EQ(app->Outcome(), StartOutcome::kFailed);
    EXPECT_TRUE(app->ExitApp());
    // A second exit finds nothing left to release.
    EXPECT_TRUE(app->ExitApp());
}

TEST_F(StartUpTest, WithoutTextpackTheSkinpackMessageIsEmpty) {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    ASSERT_NE(app, nullptr);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(app->InitApp());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "\n");
    EXPECT_TRUE(app->ExitApp());
}

}  // namespace
