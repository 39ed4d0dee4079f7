#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "console/core/core_data_host.h"
#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "platform/paths.h"
#include "platform/threads.h"
#include "skin/resources/app_folders.h"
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

// Plug-ins read the folders by these numbers.
static_assert(kConsoleFolderProgram == 0 && kConsoleFolderPlugIn == 2 &&
              kConsoleFolderConfig == 8 && kConsoleFolderTemp == 9 && kConsoleFolderHome == 14);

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

TEST(ConsoleFoldersTest, FolderTableHoldsThePlugInConfigTempAndProgramFolders) {
    skin::FreeAppPathStrings();
    // An empty table takes the running program's folder, whatever the argument.
    RegisterConsoleFolders("/opt/ignored");
    ASSERT_NE(skin::GetAppFolder(kConsoleFolderProgram), nullptr);
    EXPECT_EQ(tarvex::native_path(skin::GetAppFolder(kConsoleFolderProgram)),
              tarvex::program_folder());
    // A filled table takes a given folder in place of the old one.
    RegisterConsoleFolders("/opt/a/b");
    EXPECT_STREQ(skin::GetAppFolder(kConsoleFolderProgram), "/opt/a/b");
    EXPECT_STREQ(skin::GetAppFolder(kConsoleFolderPlugIn), "/opt/a\\Plug_In");
    EXPECT_STREQ(skin::GetAppFolder(kConsoleFolderConfig), "/opt/a/b\\Config");
    EXPECT_STREQ(skin::GetAppFolder(kConsoleFolderTemp), "/opt/a/b\\temp");
    EXPECT_STREQ(skin::GetAppFolder(kConsoleFolderHome), "/opt/a/b");
    // A null folder keeps a filled table.
    RegisterConsoleFolders(nullptr);
    EXPECT_STREQ(skin::GetAppFolder(kConsoleFolderProgram), "/opt/a/b");
    RegisterConsoleFolders("/srv/c");
    EXPECT_STREQ(skin::GetAppFolder(kConsoleFolderPlugIn), "/srv\\Plug_In");
    EXPECT_STREQ(skin::GetAppFolder(kConsoleFolderHome), "/srv/c");
    skin::FreeAppPathStrings();
}

TEST_F(StartUpTest, ClientFlagsFollowConfigIni) {
    struct Case {
        const char* ini;
        int showHidden, syslog, snmpTrap, trendLine;
    } cases[] = {
        {"", 1, 0, 0, 0},
        {"[Client]\nshowhide=2009\nsyslog=1\nsnmptrap=1\nTrendLine=1\n", 0, 1, 1, 1},
        {"[Client]\nshowhide=1\nsyslog=2\nsnmptrap=0\nTrendLine=2\n", 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        folder_.Write("config.ini", c.ini);
        CHqBaseApp app;
        ReadClientFlags(app);
        EXPECT_EQ(app.m_bShowHidden, c.showHidden);
        EXPECT_EQ(app.m_bSyslog, c.syslog);
        EXPECT_EQ(app.m_bSnmpTrap, c.snmpTrap);
        EXPECT_EQ(app.m_bTrendLine, c.trendLine);
    }
}

TEST_F(StartUpTest, ShutdownStopsTheDocumentsThreadsOnceAndExitIsRepeatable) {
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    ASSERT_NE(app, nullptr);
    std::atomic<bool> stop{false};
    std::atomic<int> asked{0};
    app->GetDataDocument().AdoptThread(std::make_unique<tarvex::Thread>([&] {
                                           while (!stop.load()) std::this_thread::yield();
                                       }),
                                       [&] {
                                           ++asked;
                                           stop.store(true);
                                       });
    app->Shutdown();
    EXPECT_TRUE(app->IsShutDown());
    EXPECT_EQ(asked.load(), 1);
    EXPECT_TRUE(app->GetDataDocument().IsStopping());
    app->Shutdown();
    EXPECT_EQ(asked.load(), 1);
    EXPECT_TRUE(app->ExitApp());
}

}  // namespace
