// Texts by id in the table's language on every thread, and the message-box bridge.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "console/core/interface_language.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "platform/modules.h"
#include "platform/paths.h"
#include "platform/threads.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace {

constexpr const char* kSkinMissingEn =
    "The skin library Skinpack could not be loaded. Please reinstall the console.";

class TextTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = GetThreadLocale();
        table_.LoadTextModule();
        ASSERT_NE(table_.m_hTextModule, nullptr) << tarvex::last_load_error();
    }
    void TearDown() override { SetThreadLocale(saved_); }
    LCID saved_ = 0;
    CResourceIni table_;
};

TEST_F(TextTableTest, EveryThreadTakesTheTableLanguageBeforeItsFirstLookup) {
    struct Case {
        int language;
        LCID startLocale;  // what the thread had before
        LCID want;
    } cases[] = {
        {1, LOCALE_CHINESE_PRC, LOCALE_ENGLISH_US},
        {0, LOCALE_ENGLISH_US, LOCALE_CHINESE_PRC},
        {2, LOCALE_ENGLISH_US, LOCALE_CHINESE_PRC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        table_.m_pTable->SetLanguage(c.language);
        std::string mainText = CResourceIni::LoadText(&table_, 113);
        EXPECT_EQ(GetThreadLocale(), c.want);
        std::string workerText;
        LCID workerLocale = 0;
        std::thread worker([&] {
            SetThreadLocale(c.startLocale);
            workerText = CResourceIni::LoadText(&table_, 113);
            workerLocale = GetThreadLocale();
        });
        worker.join();
        EXPECT_EQ(workerText, mainText);
        EXPECT_EQ(workerLocale, c.want);
        EXPECT_FALSE(mainText.empty());
        EXPECT_EQ(mainText == kSkinMissingEn, c.want == LOCALE_ENGLISH_US);
    }
}

TEST_F(TextTableTest, TheLanguageIsSetOncePerThreadNotPerLookup) {
    table_.m_pTable->SetLanguage(1);
    EXPECT_EQ(CResourceIni::LoadText(&table_, 113), kSkinMissingEn);
    // A caller that switches its thread's locale afterwards keeps it: the table does not fight
    // it on every lookup.
    SetThreadLocale(LOCALE_CHINESE_PRC);
    EXPECT_NE(CResourceIni::LoadText(&table_, 113), kSkinMissingEn);
    EXPECT_EQ(GetThreadLocale(), LOCALE_CHINESE_PRC);
}

TEST_F(TextTableTest, UnknownIdsSourcesAndTablesGiveEmptyTexts) {
    table_.m_pTable->SetLanguage(1);
    EXPECT_EQ(CResourceIni::LoadText(&table_, 65000), "");
    EXPECT_EQ(CResourceIni::LoadText(nullptr, 113), "");
    // The module's export serves the same texts.
    table_.m_pTable->Settings().sourceKind = kTextSourceExport;
    EXPECT_EQ(CResourceIni::LoadText(&table_, 113), kSkinMissingEn);
    EXPECT_EQ(CResourceIni::LoadText(&table_, 65000), "");
    for (int kind : {3, 4, 5, 0}) {
        table_.m_pTable->Settings().sourceKind = kind;
        EXPECT_EQ(CResourceIni::LoadText(&table_, 113), "") << kind;
    }
    CResourceIni empty;
    delete empty.m_pTable;
    empty.m_pTable = nullptr;
    EXPECT_EQ(CResourceIni::LoadText(&empty, 113), "");
}

TEST_F(TextTableTest, EveryTextOfTheCoreExistsInBothLanguages) {
    for (unsigned id : {100u, 113u, 32964u, 33714u, 34377u}) {
        table_.m_pTable->SetLanguage(1);
        std::string english = CResourceIni::LoadText(&table_, id);
        table_.m_pTable->SetLanguage(0);
        std::string chinese = CResourceIni::LoadText(&table_, id);
        EXPECT_FALSE(english.empty()) << id;
        EXPECT_FALSE(chinese.empty()) << id;
        EXPECT_NE(english, chinese) << id;
    }
}

TEST(TextTableWithoutModuleTest, EveryTextIsEmpty) {
    tarvex_test::TempFolder folder("console-texts");
    tarvex::set_program_folder(folder.Path());
    CResourceIni table;
    EXPECT_FALSE(table.LoadTextModule());
    EXPECT_EQ(CResourceIni::LoadText(&table, 113), "");
    tarvex::set_program_folder("");
}

class NoticeBoxBridgeTest : public ::testing::Test {
protected:
    void TearDown() override {
        SetNoticeBoxMode(NoticeBoxMode::kShow);
        tarvex::set_program_folder("");
    }
};

TEST_F(NoticeBoxBridgeTest, WithoutNoticeBoxEveryBoxAnswersMinusOneAtOnce) {
    tarvex_test::TempFolder folder("console-nobox");
    tarvex::set_program_folder(folder.Path());
    SetNoticeBoxMode(NoticeBoxMode::kShow);
    EXPECT_EQ(ShowNoticeBox("text", "", 0), static_cast<unsigned>(-1));
    EXPECT_EQ(ShowNoticeBox("text", "caption", 4), static_cast<unsigned>(-1));
}

TEST_F(NoticeBoxBridgeTest, HeadlessWithoutScriptWritesTheTextAndAnswersOk) {
    SetNoticeBoxMode(NoticeBoxMode::kStandardError);
    struct Case {
        const char* text;
        const char* caption;
        const char* line;
    } cases[] = {
        {"Login failed", "", "Login failed\n"},
        {"Delete it?", "Please select", "Please select: Delete it?\n"},
        {"", "", "\n"},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(ShowNoticeBox(c.text, c.caption, 4), 1u);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
    }
}

TEST(InterfaceLanguageTest, AConfiguredLanguageWinsElseTheDefaultTakenFromTheLocale) {
    tarvex_test::TempFolder folder("console-language");
    const std::string ini = (std::filesystem::path(folder.Path()) / "config.ini").string();
    const int saved = GetDefaultInterfaceLanguage();
    struct Case {
        const char* file;  // null: no config.ini at all
        LCID locale;       // of the environment, through InterfaceLanguageFor
        int want;
    } cases[] = {
        {nullptr, LOCALE_ENGLISH_US, 1},
        {nullptr, LOCALE_CHINESE_PRC, 0},
        {nullptr, 0, 1},       // a locale that names nothing: English
        {nullptr, 0x0404, 0},  // Chinese of Taiwan: the Chinese texts
        {nullptr, 0x0407, 1},  // German: English
        {"[Client]\nwritelog=1\n", LOCALE_ENGLISH_US, 1},
        {"[Client]\nwritelog=1\n", LOCALE_CHINESE_PRC, 0},
        {"[Client]\nlanguage=0\n", LOCALE_ENGLISH_US, 0},
        {"[Client]\nlanguage=1\n", LOCALE_CHINESE_PRC, 1},
        {"[Client]\nlanguage=2\n", LOCALE_ENGLISH_US, 2},  // not 1: the Chinese texts
        {"[Other]\nlanguage=1\n", LOCALE_CHINESE_PRC, 0},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(ini);
        if (c.file != nullptr) std::ofstream(ini) << c.file;
        SetDefaultInterfaceLanguage(InterfaceLanguageFor(c.locale));
        EXPECT_EQ(ReadInterfaceLanguage(ini), c.want)
            << (c.file ? c.file : "<no file>") << " locale " << c.locale;
    }
    SetDefaultInterfaceLanguage(saved);
}

}  // namespace
