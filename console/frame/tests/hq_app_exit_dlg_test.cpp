// The exit question on the headless screen, driven by scripted clicks and keys: how the check box
// follows SvWnd of config.ini, what each way out leaves in the dialog's members and in the file,
// and its picture in English and Chinese (<build>/artefacts/console/frame/).
#include "console/frame/hq_app_exit_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "console/core/resource_ini.h"
#include "console/data/data_host.h"
#include "platform/profile.h"
#include "testing/skin/skin_dialog_fixture.h"

// A named namespace: the test shares its unity units with the main frame's tests.
namespace app_exit_dlg_test {

namespace fs = std::filesystem;

using ExitStep = std::function<void(HqAppExitDlg&)>;

// The dialog's hidden owner: runs the next step whenever the modal loop is idle; a script that
// runs out ends the dialog with IDABORT, so no test hangs.
class ExitScriptOwner : public CWnd {
public:
    HqAppExitDlg* m_pDialog = nullptr;
    std::vector<ExitStep> m_steps;
    std::size_t m_next = 0;

protected:
    LRESULT OnEnterIdle(WPARAM reason, LPARAM dialog) {
        if (reason != MSGF_DIALOGBOX || m_pDialog == nullptr ||
            reinterpret_cast<HWND>(dialog) != m_pDialog->m_hWnd)
            return 0;
        if (m_next < m_steps.size())
            m_steps[m_next++](*m_pDialog);
        else
            ::EndDialog(m_pDialog->m_hWnd, IDABORT);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ExitScriptOwner, CWnd)
ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
END_MESSAGE_MAP()

// Texts from Textpack in the language of the test.
class TextHost : public CDataHost {
public:
    CResourceIni texts;
    std::string LoadText(int id) override {
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
};

// The console's skin and text module once per suite, the screen 480 x 320.
class HqAppExitDlgTest : public SkinDialogFixture<::testing::Test> {
protected:
    HqAppExitDlgTest() : SkinDialogFixture(480, 320, "artefacts/console/frame") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        UseLanguage(1033);
        SetDataHost(&host_);
        folder_ = fs::temp_directory_path() /
                  ("hq_app_exit_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        ini_ = (folder_ / "config.ini").string();
    }
    void TearDown() override {
        SkinDialogFixture::TearDown();
        SetDataHost(nullptr);
        UseLanguage(1033);
        fs::remove_all(folder_);
    }
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.UseTextModule(textModule_);
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    INT_PTR Run(HqAppExitDlg& dialog, std::vector<ExitStep> steps) {
        ExitScriptOwner owner;
        if (!owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr)) return -2;
        owner.m_pDialog = &dialog;
        owner.m_steps = std::move(steps);
        dialog.m_pParentWnd = &owner;
        INT_PTR result = dialog.DoModal();
        owner.DestroyWindow();
        return result;
    }
    void WriteIni(const std::string& text) { std::ofstream(ini_, std::ios::binary) << text; }
    std::string ReadIni() const {
        std::ifstream in(ini_, std::ios::binary);
        if (!in) return "<missing>";
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // A real click in the middle of a control, through the screen's routing.
    ExitStep Click(int id) {
        return [this, id](HqAppExitDlg& d) {
            CRect r;
            d.GetDlgItem(id)->GetWindowRect(&r);
            display_->Click(r.CenterPoint().x, r.CenterPoint().y);
        };
    }
    ExitStep Key(int vkey) {
        return [this, vkey](HqAppExitDlg&) { display_->PressKey(vkey); };
    }
    static ExitStep ReadCheck(int* out) {
        return [out](HqAppExitDlg& d) {
            *out = static_cast<int>(::SendMessage(
                ::GetDlgItem(d.m_hWnd, HqAppExitDlg::kSaveWindowCheck), BM_GETCHECK, 0, 0));
            d.PostMessage(WM_NULL, 0, 0);  // idle again for the next step
        };
    }
    TextHost host_;
    fs::path folder_;
    std::string ini_;
};

TEST_F(HqAppExitDlgTest, OnlySvWndOneChecksTheBoxAndCancelWritesNothing) {
    const struct {
        const char* ini;  // null: no config.ini at all
        int checked;
    } cases[] = {
        {nullptr, 0},
        {"[Client]\r\nSvWnd=1\r\n", 1},
        {"[Client]\r\nSvWnd=0\r\n", 0},
        {"[Client]\r\nSvWnd=2\r\n", 0},
        {"[Client]\r\nSvWnd=-1\r\n", 0},
        {"[Client]\r\nSvWnd=yes\r\n", 0},
        {"[Client]\r\nlanguage=1\r\n", 0},
        {"[Other]\r\nSvWnd=1\r\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini ? c.ini : "no file");
        fs::remove(ini_);
        if (c.ini) WriteIni(c.ini);
        const std::string before = ReadIni();
        HqAppExitDlg dialog(nullptr, ini_);
        int checked = -1;
        EXPECT_EQ(Run(dialog, {ReadCheck(&checked), Click(IDCANCEL)}), IDOK);
        EXPECT_EQ(checked, c.checked);
        EXPECT_EQ(dialog.m_bExit, 0);
        EXPECT_EQ(ReadIni(), before) << "the second button writes nothing";
    }
}

TEST_F(HqAppExitDlgTest, ExitStoresTheBoxAsSvWndAndSetsTheExitFlag) {
    const struct {
        const char* ini;
        bool toggle;  // click the check box before exiting
        int saveWindow;
        const char* stored;
    } cases[] = {
        {"[Client]\r\nSvWnd=2\r\n", false, 0, "0"},
        {"[Client]\r\nSvWnd=2\r\n", true, 1, "1"},
        {"[Client]\r\nSvWnd=1\r\n", false, 1, "1"},
        {"[Client]\r\nSvWnd=1\r\n", true, 0, "0"},
        {nullptr, true, 1, "1"},
        {"[Client]\r\nlanguage=1\r\n", false, 0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ini ? c.ini : "no file") + (c.toggle ? " toggled" : ""));
        fs::remove(ini_);
        if (c.ini) WriteIni(c.ini);
        HqAppExitDlg dialog(nullptr, ini_);
        std::vector<ExitStep> steps;
        if (c.toggle) steps.push_back(Click(HqAppExitDlg::kSaveWindowCheck));
        steps.push_back(Click(IDOK));
        EXPECT_EQ(Run(dialog, steps), IDOK);
        EXPECT_EQ(dialog.m_bExit, 1);
        EXPECT_EQ(dialog.m_bSaveWindow, c.saveWindow);
        char value[16] = {};
        GetPrivateProfileStringA("Client", "SvWnd", "<none>", value, sizeof value, ini_.c_str());
        EXPECT_STREQ(value, c.stored);
        // Other keys of the file stay.
        if (c.ini && std::string(c.ini).find("language") != std::string::npos) {
            EXPECT_EQ(GetPrivateProfileIntA("Client", "language", 0, ini_.c_str()), 1u);
        }
    }
}

TEST_F(HqAppExitDlgTest, KeysLeaveTheWayTheButtonsDo) {
    const struct {
        int vkey;
        int exit;
        const char* stored;
    } cases[] = {
        {VK_RETURN, 1, "1"},       // the default button: exit
        {VK_ESCAPE, 0, "<none>"},  // the second button's way: nothing written
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vkey);
        fs::remove(ini_);
        HqAppExitDlg dialog(nullptr, ini_);
        EXPECT_EQ(Run(dialog, {Click(HqAppExitDlg::kSaveWindowCheck), Key(c.vkey)}), IDOK);
        EXPECT_EQ(dialog.m_bExit, c.exit);
        char value[16] = {};
        GetPrivateProfileStringA("Client", "SvWnd", "<none>", value, sizeof value, ini_.c_str());
        EXPECT_STREQ(value, c.stored);
    }
}

TEST_F(HqAppExitDlgTest, PictureShowsTitleIconAndTextsInEnglishAndChinese) {
    const struct {
        LCID locale;
        const char* shot;
    } cases[] = {{1033, "app-exit-en"}, {2052, "app-exit-zh"}};
    WriteIni("[Client]\r\nSvWnd=1\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        UseLanguage(c.locale);
        HqAppExitDlg dialog(nullptr, ini_);
        std::string title, check;
        COLORREF icon = CLR_INVALID, beside = CLR_INVALID;
        Run(dialog, {[&](HqAppExitDlg& d) {
                Shot(c.shot);
                title = d.GetTitleBar()->GetTitle();
                CString text;
                d.GetDlgItem(HqAppExitDlg::kSaveWindowCheck)->GetWindowText(text);
                check = text.GetString();
                // The question disc fills the icon button's middle; the dialog's
                // background lies beside it.
                CRect r;
                d.GetDlgItem(HqAppExitDlg::kIconButton)->GetWindowRect(&r);
                icon = display_->ReadPixel(r.CenterPoint().x - 12, r.CenterPoint().y);
                beside = display_->ReadPixel(r.right + 4, r.top + 2);
                d.EndDialog(IDCANCEL);
            }});
        EXPECT_EQ(title, host_.LoadText(kTextExitTitle));
        EXPECT_FALSE(title.empty());
        EXPECT_FALSE(check.empty());
        EXPECT_EQ(icon, RGB(0x3C, 0x78, 0xC8));
        EXPECT_NE(beside, icon);
    }
}

}  // namespace app_exit_dlg_test
