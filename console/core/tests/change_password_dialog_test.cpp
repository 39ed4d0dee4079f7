// The change-own-password dialog on the headless screen, driven by a script against the
// stand-in data server: each refusal and its text, a change stored enciphered, a second change
// in the same run, a failed save. Screenshots go to <build>/artefacts/console-core/.
#include <gtest/gtest.h>

#include "console/core/hq_user_change_pw_dlg.h"
#include "console/core/user.h"
#include "console/core/user_check.h"
#include "dialog_script_owner.h"
#include "standins/web_service.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "user_store_fixture.h"

namespace {

using PasswordStep = std::function<void(HqUserChangePWdlg&)>;

// Runs the dialog for a logged-in administrator and compares three places after each run: the text
// shown, the password on the data server and the digest in the user object. A test builds a dialog
// on user_, hands Run a list of steps, and each step acts on the open dialog as a user would. Run
// collects the identifiers of the shown texts in shown_, which the test clears itself between two
// dialogs.
class ChangePasswordDialogTest : public SkinDialogFixture<UserStoreFixture> {
protected:
    ChangePasswordDialogTest() : SkinDialogFixture(480, 320) {}

    void SetUp() override {
        SkinDialogFixture::SetUp();
        // The logged-in administrator as the user check leaves it.
        user_.m_nId = 1;
        user_.m_strLoginName = "admin";
        user_.m_strServerAddress = server;
        // The user object holds a digest, while the server's "Pwd" property holds enciphered text.
        // The tests therefore compare the two in different ways.
        user_.m_strPassword = PasswordDigest("admin");
    }
    INT_PTR Run(HqUserChangePWdlg& dialog, std::vector<PasswordStep> steps) {
        // Takes the place of the dialog's own display of texts, so a refusal records its
        // identifier and the script goes on without a box to close.
        dialog.m_showText = [this](int id, const std::string&) { shown_.push_back(id); };
        return RunDialogScript(dialog, std::move(steps));
    }
    // Types the three passwords and presses OK.
    static PasswordStep Type(const char* old, const char* fresh, const char* confirm) {
        // The capture copies the pointers, not the characters, so the arguments must live until
        // the step runs. String literals do.
        return [=](HqUserChangePWdlg& d) {
            d.m_edOldPassword.SetWindowText(old);
            d.m_edNewPassword.SetWindowText(fresh);
            d.m_edConfirm.SetWindowText(confirm);
            // SendMessage returns only after the OK handler has finished, so a following step sees
            // the fields as the handler left them.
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
        // EXPECT is used because ASSERT can't leave a function that returns a value. If
        // deciphering fails, the test is marked as failed and goes on with whatever `clear` holds.
        EXPECT_TRUE(DecryptText(clear, Prop("USER\\user_1", "Pwd")));
        return clear;
    }

    // Shared by all dialogs of a test. A successful change puts the new digest here, and the next
    // dialog starts from it.
    CUser user_;
    std::vector<int> shown_;
};

TEST_F(ChangePasswordDialogTest, RefusalsShowTheirTextAndKeepTheDialogOpen) {
    // A wrong old password, including one that differs only in case, clears just the old field. A
    // refused new password keeps the old field and clears the other two. The empty-password text
    // belongs to two empty fields: an empty new password with "x" as confirmation counts as a
    // mismatch.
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
    // The raw enciphered property is kept, so the comparison at the end catches any write, even
    // one of the same password.
    const std::string before = Prop("USER\\user_1", "Pwd");
    for (const auto& c : cases) {
        shown_.clear();
        HqUserChangePWdlg dialog(&user_);
        std::string old, fresh, confirm;
        const INT_PTR result =
            Run(dialog, {Type(c.old, c.fresh, c.confirm), [&](HqUserChangePWdlg& d) {
                             // The fields are read while the dialog is still open, because its
                             // controls are gone once Run returns.
                             old = Text(d.m_edOldPassword);
                             fresh = Text(d.m_edNewPassword);
                             confirm = Text(d.m_edConfirm);
                             d.EndDialog(IDCANCEL);
                         }});
        // IDCANCEL can only come from the second step. Had the refusal closed the dialog, the
        // result would not be the one this step sets.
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
    // The dialog object outlives its window here, so its member is checked for left-over clear
    // text too.
    EXPECT_TRUE(first.m_strNewPassword.find("n1") == std::string::npos);

    // Run only adds to shown_. Without this the next comparison would also see the text of the
    // first change.
    shown_.clear();
    HqUserChangePWdlg second(&user_);
    // The old password is now "n1", so this passes only if the first change reached what the
    // dialog checks against. The semicolon shows that such a character survives storing and the
    // user check below.
    EXPECT_EQ(Run(second, {Type("n1", "n2;x", "n2;x")}), IDOK);
    EXPECT_EQ(shown_, std::vector<int>{kTextPasswordChanged});
    EXPECT_EQ(StoredPassword(), "n2;x");

    // The web service's user check takes the new password and no longer the old ones.
    standins::WebServiceOptions options;
    // The web service is pointed at this fixture's data server, so it checks against the password
    // just stored.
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
    // Set after `before` was read and cleared again before the last read, so only the dialog's own
    // access to "Pwd" meets the fault.
    Inject(standins::FaultKind::ForceStatus, -1, "Pwd", 61, 0);
    HqUserChangePWdlg dialog(&user_);
    // The dialog closes with IDOK after a failed save as well. Only the text shown tells the
    // failure from a success.
    EXPECT_EQ(Run(dialog, {Type("admin", "n1", "n1")}), IDOK);
    server_->ClearFaults();
    EXPECT_EQ(shown_, std::vector<int>{kTextPasswordSaveFailed});
    // The user object must keep the old digest, or it would no longer match the password still on
    // the server.
    EXPECT_EQ(user_.m_strPassword, PasswordDigest("admin"));
    EXPECT_EQ(Prop("USER\\user_1", "Pwd"), before);
}

TEST_F(ChangePasswordDialogTest, ScreenshotsInBothLanguages) {
    // 1033 is US English and 2052 simplified Chinese. The locale is set before the dialog is
    // constructed so that its texts follow it.
    for (LCID locale : {1033, 2052}) {
        SetThreadLocale(locale);
        HqUserChangePWdlg dialog(&user_);
        const std::string name = locale == 1033 ? "change_password_en" : "change_password_zh";
        Run(dialog, {[&](HqUserChangePWdlg& d) {
                // SWP_NOSIZE makes the two zeros after the position meaningless: the dialog moves
                // to 40, 30 and keeps its size.
                d.SetWindowPos(nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                d.m_edOldPassword.SetWindowText("admin");
                // The picture has to be taken inside the step, while the dialog is open.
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
