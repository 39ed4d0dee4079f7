// The change-own-password dialog on the headless screen, driven by a script against the
// stand-in data server: each refusal and its text, a change stored enciphered, a second change
// in the same run, a failed save. Screenshots go to <build>/artefacts/console-core/.
#include <gtest/gtest.h>

#include <filesystem>

#include "console/core/hq_user_change_pw_dlg.h"
#include "console/core/user.h"
#include "console/core/user_check.h"
#include "platform/display.h"
#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/threads.h"
#include "skin/controls/ds_window_classes.h"
#include "skin/engine/alpha_table.h"
#include "skin/image/image_library.h"
#include "skin/resources/app_folders.h"
#include "skin/resources/skin_store.h"
#include "standins/web_service.h"
#include "testing/test_paths.h"
#include "user_store_fixture.h"

namespace {

using PasswordStep = std::function<void(HqUserChangePWdlg&)>;

// The dialog's hidden owner: runs the next step whenever the modal loop is idle; a script that
// runs out ends the dialog with IDABORT, so no test hangs.
class PasswordScriptOwner : public CWnd {
public:
    HqUserChangePWdlg* m_pDialog = nullptr;
    std::vector<PasswordStep> m_steps;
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

BEGIN_MESSAGE_MAP(PasswordScriptOwner, CWnd)
ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
END_MESSAGE_MAP()

class ChangePasswordDialogTest : public UserStoreFixture {
protected:
    static void SetUpTestSuite() {
        UserStoreFixture::SetUpTestSuite();
        skin::RegisterAppFolders(nullptr);
        skin::BuildAlphaTable();
        skin::LoadImageCodecs();
        ASSERT_EQ(skin::InitSkinCaches(), 1);
        ASSERT_EQ(skin::LoadSkinpack(), 1);
        ASSERT_EQ(skin::SetSkinFolder(skin::GetAppFolder(skin::kFolderRes)), 1);
        skin::RegisterDSWindowClasses(AfxGetInstanceHandle());
        textModule_ = LoadLibraryA("Textpack.dll");
        ASSERT_NE(textModule_, nullptr);
        AfxSetResourceHandle(textModule_);
    }
    static void TearDownTestSuite() {
        AfxSetResourceHandle(nullptr);
        skin::UnregisterDSWindowClasses(AfxGetInstanceHandle());
        skin::FreeSkinCaches();
        skin::UnloadImageCodecs();
        skin::FreeAlphaTable();
        skin::FreeSkinpack();
        skin::FreeAppPathStrings();
    }
    void SetUp() override {
        UserStoreFixture::SetUp();
        SetThreadLocale(1033);
        display_ = std::make_unique<tarvex::display::HeadlessDisplay>(480, 320, RGB(0, 96, 128));
        // The logged-in administrator as the user check leaves it.
        user_.m_nId = 1;
        user_.m_strLoginName = "admin";
        user_.m_strServerAddress = server;
        user_.m_strPassword = PasswordDigest("admin");
    }
    void TearDown() override {
        display_->PumpUntilIdle();
        AfxDeleteTempMap();
        display_.reset();
        SetThreadLocale(1033);
        UserStoreFixture::TearDown();
    }
    INT_PTR Run(HqUserChangePWdlg& dialog, std::vector<PasswordStep> steps) {
        PasswordScriptOwner owner;
        if (!owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr)) return -2;
        owner.m_pDialog = &dialog;
        owner.m_steps = std::move(steps);
        dialog.m_pParentWnd = &owner;
        dialog.m_showText = [this](int id, const std::string&) { shown_.push_back(id); };
        INT_PTR result = dialog.DoModal();
        owner.DestroyWindow();
        return result;
    }
    // Types the three passwords and presses OK.
    static PasswordStep Type(const char* old, const char* fresh, const char* confirm) {
        return [=](HqUserChangePWdlg& d) {
            d.m_edOldPassword.SetWindowText(old);
            d.m_edNewPassword.SetWindowText(fresh);
            d.m_edConfirm.SetWindowText(confirm);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                          reinterpret_cast<LPARAM>(d.GetDlgItem(IDOK)->m_hWnd));
        };
    }
    static std::string Text(CWnd& control) {
        CString text;
        control.GetWindowText(text);
        return text.GetString();
    }
    std::string StoredPassword() {
        std::string clear;
        EXPECT_TRUE(DecryptText(clear, Prop("USER\\user_1", "Pwd")));
        return clear;
    }
    void Shot(const std::string& name) {
        display_->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console-core");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display_->Capture(folder + "/" + name + ".png"));
    }

    static inline HMODULE textModule_ = nullptr;
    std::unique_ptr<tarvex::display::HeadlessDisplay> display_;
    CUser user_;
    std::vector<int> shown_;
};

TEST_F(ChangePasswordDialogTest, RefusalsShowTheirTextAndKeepTheDialogOpen) {
    const struct {
        const char* old;
        const char* fresh;
        const char* confirm;
        int text;
        const char* oldAfter;
        const char* freshAfter;
        const char* confirmAfter;
    } cases[] = {
        {"wrong", "n1", "n1", kTextWrongOldPassword, "", "n1", "n1"},
        {"ADMIN", "n1", "n1", kTextWrongOldPassword, "", "n1", "n1"},
        {"admin", "", "", kTextPasswordEmpty, "admin", "", ""},
        {"admin", "", "x", kTextPasswordMismatch, "admin", "", ""},
        {"admin", "n1", "n2", kTextPasswordMismatch, "admin", "", ""},
    };
    const std::string before = Prop("USER\\user_1", "Pwd");
    for (const auto& c : cases) {
        shown_.clear();
        HqUserChangePWdlg dialog(&user_);
        std::string old, fresh, confirm;
        const INT_PTR result =
            Run(dialog, {Type(c.old, c.fresh, c.confirm), [&](HqUserChangePWdlg& d) {
                             old = Text(d.m_edOldPassword);
                             fresh = Text(d.m_edNewPassword);
                             confirm = Text(d.m_edConfirm);
                             d.EndDialog(IDCANCEL);
                         }});
        EXPECT_EQ(result, IDCANCEL) << "stayed open: " << c.old << "/" << c.fresh;
        EXPECT_EQ(shown_, std::vector<int>{c.text}) << c.old << "/" << c.fresh << "/" << c.confirm;
        EXPECT_EQ(old, c.oldAfter);
        EXPECT_EQ(fresh, c.freshAfter);
        EXPECT_EQ(confirm, c.confirmAfter);
    }
    EXPECT_EQ(Prop("USER\\user_1", "Pwd"), before) << "nothing written";
    EXPECT_EQ(user_.m_strPassword, PasswordDigest("admin"));
}

TEST_F(ChangePasswordDialogTest, AChangeIsStoredEncipheredAndASecondOneWorks) {
    HqUserChangePWdlg first(&user_);
    std::string login;
    EXPECT_EQ(Run(first, {[&](HqUserChangePWdlg& d) {
                              login = Text(d.m_edLoginName);
                              d.PostMessage(WM_NULL, 0, 0);  // idle again for the next step
                          },
                          Type("admin", "n1", "n1")}),
              IDOK);
    EXPECT_EQ(login, "admin");
    EXPECT_EQ(shown_, std::vector<int>{kTextPasswordChanged});
    EXPECT_NE(Prop("USER\\user_1", "Pwd"), "n1");
    EXPECT_EQ(StoredPassword(), "n1");
    EXPECT_EQ(user_.m_strPassword, PasswordDigest("n1")) << "the digest, never the typed text";
    EXPECT_TRUE(first.m_strNewPassword.find("n1") == std::string::npos);

    shown_.clear();
    HqUserChangePWdlg second(&user_);
    EXPECT_EQ(Run(second, {Type("n1", "n2;x", "n2;x")}), IDOK);
    EXPECT_EQ(shown_, std::vector<int>{kTextPasswordChanged});
    EXPECT_EQ(StoredPassword(), "n2;x");

    // The web service's user check takes the new password and no longer the old ones.
    standins::WebServiceOptions options;
    options.data_port = port_;
    standins::WebService web(options);
    std::string error;
    ASSERT_TRUE(web.Start(&error)) << error;
    CUser checked;
    EXPECT_EQ(CheckUserOnServer(checked, "admin", "n2;x", server, web.port(), 0), kUserCheckPassed);
    EXPECT_EQ(CheckUserOnServer(checked, "admin", "n1", server, web.port(), 0), kUserCheckRejected);
}

TEST_F(ChangePasswordDialogTest, AFailedSaveKeepsThePreviousPassword) {
    const std::string before = Prop("USER\\user_1", "Pwd");
    Inject(standins::FaultKind::ForceStatus, -1, "Pwd", 61, 0);
    HqUserChangePWdlg dialog(&user_);
    EXPECT_EQ(Run(dialog, {Type("admin", "n1", "n1")}), IDOK);
    server_->ClearFaults();
    EXPECT_EQ(shown_, std::vector<int>{kTextPasswordSaveFailed});
    EXPECT_EQ(user_.m_strPassword, PasswordDigest("admin"));
    EXPECT_EQ(Prop("USER\\user_1", "Pwd"), before);
}

TEST_F(ChangePasswordDialogTest, ScreenshotsInBothLanguages) {
    for (LCID locale : {1033, 2052}) {
        SetThreadLocale(locale);
        HqUserChangePWdlg dialog(&user_);
        const std::string name = locale == 1033 ? "change_password_en" : "change_password_zh";
        Run(dialog, {[&](HqUserChangePWdlg& d) {
                d.SetWindowPos(nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                d.m_edOldPassword.SetWindowText("admin");
                Shot(name);
                CString caption;
                d.GetWindowText(caption);
                EXPECT_EQ(std::string(caption.GetString()),
                          locale == 1033 ? "Change password" : "修改密码");
                d.EndDialog(IDCANCEL);
            }});
    }
}

}  // namespace
