// SeedLoader's dialog on the headless screen with its skin read from the section files (no
// Skinpack), against the stand-in data server: values typed on the three tabs are written
// trimmed and announced, Skip writes and tells nothing, a failed write says so in the program's
// language, and the tabs in English and Chinese (<build>/artefacts/tools/seedloader/).
#include "seed_loader_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/data/console_utilities.h"
#include "platform/controls.h"
#include "platform/display.h"
#include "platform/threads.h"
#include "seedloader_fixture.h"
#include "seedloader_ids.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/engine/alpha_table.h"
#include "skin/image/image_library.h"
#include "skin/resources/app_folders.h"
#include "skin/resources/skin_store.h"
#include "testing/dialog_script_owner.h"

namespace seed_loader_dlg_test {

using Step = std::function<void(CSeedLoaderDlg&)>;

class SeedLoaderDlgTest : public seedloader_test::SeedLoaderServersTest {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(tarvex::controls::EnsureControlsRegistered());
        skin::RegisterAppFolders(nullptr);
        skin::BuildAlphaTable();
        skin::InitImageConstants();
        testing::internal::CaptureStdout();
        skin::LoadImageCodecs();
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(skin::InitSkinCaches(), 1);
        ASSERT_EQ(skin::SetSkinFolderFromFiles(skin::GetAppFolder(skin::kFolderRes)), 1);
        ASSERT_NE(skin::RegisterDSWindowClasses(AfxGetInstanceHandle()), 0);
        std::filesystem::create_directories(tarvex_test::BuildPath("artefacts/tools/seedloader"));
    }
    static void TearDownTestSuite() {
        skin::UnregisterDSWindowClasses(AfxGetInstanceHandle());
        skin::FreeSkinCaches();
        skin::UnloadImageCodecs();
        skin::FreeAlphaTable();
        skin::FreeAppPathStrings();
    }
    void TearDown() override {
        SetThreadLocale(1033);
        AfxDeleteTempMap();
        SeedLoaderServersTest::TearDown();
    }
    INT_PTR Run(CSeedLoaderDlg& dialog, std::vector<Step> steps) {
        dialog.m_showFailure = [this](const std::string& text) { failures_.push_back(text); };
        // A step that leaves no message of its own would leave the loop waiting: each one is
        // followed by one, so the next idle comes.
        for (Step& step : steps)
            step = [step](CSeedLoaderDlg& d) {
                step(d);
                ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
            };
        return RunDialogScriptWith<CSeedLoaderDlg>(std::move(steps), [&dialog](CWnd& owner) {
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    }
    Step Shot(const std::string& name) {
        return [this, name](CSeedLoaderDlg&) {
            display_.PumpUntilIdle();
            EXPECT_TRUE(
                display_.Capture(tarvex_test::BuildPath("artefacts/tools/seedloader/") + name));
        };
    }
    // Tab n shown, then its fields typed (id, text).
    static Step Page(int n, std::vector<std::pair<int, const char*>> fields) {
        return [n, fields](CSeedLoaderDlg& d) {
            d.Sheet().SetActivePage(n);
            CWnd* page = d.Sheet().GetPage(n);
            ASSERT_NE(page, nullptr);
            for (const auto& [id, text] : fields) {
                CWnd* field = page->GetDlgItem(id);
                ASSERT_NE(field, nullptr) << n << " " << id;
                field->SetWindowText(text);
            }
        };
    }
    Step Click(int id) {
        return [this, id](CSeedLoaderDlg& d) {
            CRect r;
            d.GetDlgItem(id)->GetWindowRect(&r);
            display_.Click(r.CenterPoint().x, r.CenterPoint().y);
        };
    }
    static std::string Field(CSeedLoaderDlg& d, int page, int id) {
        CString text;
        d.Sheet().GetPage(page)->GetDlgItemText(id, text);
        return text.GetString();
    }

    tarvex::display::HeadlessDisplay display_{720, 480, RGB(0, 96, 128)};
    std::vector<std::string> failures_;
};

TEST_F(SeedLoaderDlgTest, TypedValuesAreWrittenTrimmedAndAnnounced) {
    for (LCID language : {LCID{1033}, LCID{2052}}) {
        SCOPED_TRACE(language);
        SetThreadLocale(language);
        const std::string s = language == 1033 ? "en" : "zh";
        CSeedLoaderDlg dialog(kServer);
        std::string oraclePort, webLogicPort;
        const INT_PTR result =
            Run(dialog, {[&](CSeedLoaderDlg& d) {
                             oraclePort = Field(d, 1, IDC_SEED_PORT);
                             webLogicPort = Field(d, 2, IDC_SEED_PORT);
                         },
                         Shot("seedloader-windows-" + s + ".png"),
                         Page(0, {{IDC_SEED_ADDRESS, " 10.0.0.5 "}}),
                         Page(1, {{IDC_SEED_USER, "scott "},
                                  {IDC_SEED_PASSWORD, "tiger"},
                                  {IDC_SEED_SID, "ORCL"},
                                  {IDC_SEED_ADDRESS, "\t10.0.0.6"}}),
                         Shot("seedloader-oracle-" + s + ".png"),
                         Page(2, {{IDC_SEED_ADDRESS, "10.0.0.7"},
                                  {IDC_SEED_PORT, " 7002 "},
                                  {IDC_SEED_USER, "weblogic"},
                                  {IDC_SEED_PASSWORD, " welcome1 "},
                                  {IDC_SEED_JAVA, " /opt/java "}}),
                         Shot("seedloader-weblogic-" + s + ".png"), Click(IDOK)});
        EXPECT_EQ(result, IDOK);
        EXPECT_TRUE(dialog.m_bWritten);
        EXPECT_TRUE(failures_.empty());
        EXPECT_EQ(oraclePort, "1521");
        EXPECT_EQ(webLogicPort, "7001");
        const std::tuple<const char*, const char*, const char*> expected[] = {
            {"1.SD.1", "_target_ip", "10.0.0.5"}, {"1.SD.2", "_login_name", "scott"},
            {"1.SD.2", "_port", "1521"},          {"1.SD.2", "_sid", "ORCL"},
            {"1.SD.2", "_target_ip", "10.0.0.6"}, {"1.SD.3", "_java_home", "/opt/java"},
            {"1.SD.3", "_port", "7002"},          {"1.SD.3", "_target_ip", "10.0.0.7"},
        };
        for (const auto& [entity, name, value] : expected)
            EXPECT_EQ(Prop(entity, name), value) << entity << " " << name;
        std::string password;
        ASSERT_TRUE(DecryptText(password, Prop("1.SD.3", "_password")));
        EXPECT_EQ(password, "welcome1") << "stored enciphered, trimmed";
        EXPECT_EQ(Notices(), kAllNotices);
    }
}

TEST_F(SeedLoaderDlgTest, SkipWritesAndTellsNothing) {
    const std::string before = Prop("1.SD.1", "_target_ip");
    CSeedLoaderDlg dialog(kServer);
    EXPECT_EQ(Run(dialog, {Page(0, {{IDC_SEED_ADDRESS, "10.9.9.9"}}), Click(IDCANCEL)}), IDCANCEL);
    EXPECT_EQ(Prop("1.SD.1", "_target_ip"), before);
    EXPECT_TRUE(Notices().empty());
    EXPECT_TRUE(failures_.empty());
}

TEST_F(SeedLoaderDlgTest, AFailedWriteIsReportedAndStillAnnounced) {
    const struct {
        LCID language;
        const char* text;
    } cases[] = {{1033, "Initializing the managed objects failed"}, {2052, "初始化管理对象失败"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        SetThreadLocale(c.language);
        failures_.clear();
        CSeedLoaderDlg dialog(kServer);
        dialog.m_cipher = [](const std::string&, std::string&) { return false; };
        EXPECT_EQ(Run(dialog, {Page(1, {{IDC_SEED_PASSWORD, "tiger"}}), Click(IDOK)}), IDOK);
        EXPECT_FALSE(dialog.m_bWritten);
        ASSERT_EQ(failures_.size(), 1u);
        EXPECT_EQ(failures_[0], c.text);
        EXPECT_EQ(Prop("1.SD.2", "_password"), "<none>");
        EXPECT_EQ(Notices(), kAllNotices);
    }
}

}  // namespace seed_loader_dlg_test
