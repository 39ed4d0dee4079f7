// The group-name, rule-test and confirmation dialogs on the headless screen, driven by typed keys
// and clicks: what each takes and gives, what it refuses, what the test sends and says, and their
// pictures in English and Chinese (<build>/artefacts/console/alerts/).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alert_dialog_fixture.h"
#include "console/alerts/alert_notification_port.h"
#include "console/alerts/alert_test_dlg.h"
#include "console/alerts/confirm_alert_dialog.h"
#include "console/alerts/dlg_alert_group.h"
#include "console/alerts/register.h"
#include "console/common/request_dialogs.h"
#include "console/common/requests/alert_group_name_request.h"

namespace alert_small_dialogs_test {

using alerts::CAlertTestDlg;
using alerts::CConfirmAlertDialog;
using alerts::CDlgAlertGroup;

class AlertSmallDialogsTest : public alerts_test::AlertDialogTest {
protected:
    AlertSmallDialogsTest() : AlertDialogTest(560, 360) {}
    void TearDown() override {
        alerts::SetAlertNotificationPort({});
        AlertDialogTest::TearDown();
    }
    static std::string Text(CWnd& dialog, int id) {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text.GetString();
    }
};

TEST_F(AlertSmallDialogsTest, TheGroupNameDialogRefusesOnlyTheEmptyName) {
    using Step = std::function<void(CDlgAlertGroup&)>;
    const std::string newTitle = host_.LoadText(CDlgAlertGroup::kTextNewGroupTitle);
    const std::string renameTitle = host_.LoadText(CDlgAlertGroup::kTextRenameTitle);
    const struct {
        std::string title;
        std::string preset;
        std::string typed;  // replaces the preset (select all first)
        INT_PTR result;
        std::string name;
        int refusals;
        int okText;
    } cases[] = {
        {newTitle, "", "Web farm", IDOK, "Web farm", 0, CDlgAlertGroup::kTextAddButton},
        {newTitle, "", "   ", IDOK, "   ", 0, CDlgAlertGroup::kTextAddButton},
        {newTitle, "", "", IDABORT, "", 1, CDlgAlertGroup::kTextAddButton},
        {renameTitle, "Servers", "Hosts", IDOK, "Hosts", 0, CDlgAlertGroup::kTextOkButton},
        {renameTitle, "Servers", "", IDABORT, "Servers", 1, CDlgAlertGroup::kTextOkButton},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title + " / '" + c.typed + "'");
        CDlgAlertGroup dialog;
        dialog.m_strTitle = c.title;
        dialog.m_strName = c.preset;
        std::vector<std::string> refused;
        dialog.m_refuse = [&refused](const std::string& text) { refused.push_back(text); };
        std::string okText, title, shown;
        std::vector<Step> steps = {[&](CDlgAlertGroup& d) {
            okText = Text(d, IDOK);
            title = d.GetTitleBar() ? d.GetTitleBar()->GetTitle() : std::string();
            shown = Text(d, CDlgAlertGroup::kNameEdit);
            // The edit has the focus: its text goes as the keys go.
            ::SendMessage(::GetDlgItem(d.m_hWnd, CDlgAlertGroup::kNameEdit), EM_SETSEL, 0, -1);
            if (c.typed.empty()) display_->PressKey(VK_DELETE);
            d.PostMessage(WM_NULL, 0, 0);
        }};
        if (!c.typed.empty()) steps.push_back(Type<CDlgAlertGroup>(c.typed));
        steps.push_back(Key<CDlgAlertGroup>(VK_RETURN));
        EXPECT_EQ(Run(dialog, steps), c.result);
        EXPECT_EQ(okText, host_.LoadText(c.okText));
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(shown, c.preset);
        EXPECT_EQ(dialog.m_strName, c.name);
        ASSERT_EQ(refused.size(), static_cast<std::size_t>(c.refusals));
        if (c.refusals) {
            EXPECT_EQ(refused[0], host_.LoadText(CDlgAlertGroup::kTextEmptyName));
        }
    }
}

TEST_F(AlertSmallDialogsTest, TheGroupNameRequestOpensTheDialogAndTakesTheName) {
    RegisterAlerts();
    AlertGroupNameRequest request;
    request.title = host_.LoadText(CDlgAlertGroup::kTextRenameTitle);
    request.name = "Servers";
    const INT_PTR result = RunDialogScriptWith<CDlgAlertGroup>(
        {[this](CDlgAlertGroup& d) {
             ::SendMessage(::GetDlgItem(d.m_hWnd, CDlgAlertGroup::kNameEdit), EM_SETSEL, 0, -1);
             d.PostMessage(WM_NULL, 0, 0);
         },
         Type<CDlgAlertGroup>("Hosts"), Click<CDlgAlertGroup>(IDOK)},
        [&request](CWnd& owner) { return RunDialog(owner.m_hWnd, request); });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(request.name, "Hosts");
    AlertGroupNameRequest cancelled;
    cancelled.name = "kept";
    EXPECT_EQ(RunDialogScriptWith<CDlgAlertGroup>(
                  {Type<CDlgAlertGroup>("x"), Click<CDlgAlertGroup>(IDCANCEL)},
                  [&cancelled](CWnd& owner) { return RunDialog(owner.m_hWnd, cancelled); }),
              IDCANCEL);
    EXPECT_EQ(cancelled.name, "kept");
}

TEST_F(AlertSmallDialogsTest, TheTestSendsRuleAndObjectAndSaysWhetherItWentOut) {
    const struct {
        int alertId;
        const char* object;  // null: none chosen
        int pushed;
        std::string body;
        int text;
    } cases[] = {
        {12, "1.SD.3", 1, "12:1.SD.3", CAlertTestDlg::kTextSent},
        {12, nullptr, 1, "12:", CAlertTestDlg::kTextSent},
        {7, "1.SD.1.SubMonitor.Ping_1", 0, "7:1.SD.1.SubMonitor.Ping_1",
         CAlertTestDlg::kTextNotSent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        std::vector<std::pair<std::string, std::string>> sent;
        alerts::AlertNotificationPort port;
        port.pushAlertQueueCommand = [&](const std::string& body, const std::string& label) {
            sent.emplace_back(body, label);
            return c.pushed;
        };
        alerts::SetAlertNotificationPort(port);
        CAlertTestDlg dialog(nullptr, CMonitorComboEx::Source{});
        dialog.m_nAlertId = c.alertId;
        std::vector<std::string> told;
        dialog.m_tell = [&told](const std::string& text) { told.push_back(text); };
        std::vector<std::function<void(CAlertTestDlg&)>> steps;
        if (c.object)
            steps.push_back([&c](CAlertTestDlg& d) {
                // What the combo's tree sends its parent when the operator chooses an object.
                const std::string id = c.object;
                d.SendMessage(CMonitorComboEx::kChosenMessage, 0,
                              reinterpret_cast<LPARAM>(id.c_str()));
                d.PostMessage(WM_NULL, 0, 0);
            });
        steps.push_back(Click<CAlertTestDlg>(IDOK));
        steps.push_back(Click<CAlertTestDlg>(IDOK));  // still open: a second test
        steps.push_back(Click<CAlertTestDlg>(IDCANCEL));
        EXPECT_EQ(Run(dialog, steps), IDCANCEL);
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0].first, c.body);
        EXPECT_EQ(sent[0].second, "AlertTest");
        ASSERT_EQ(told.size(), 2u);
        EXPECT_EQ(told[0], host_.LoadText(c.text));
        EXPECT_FALSE(told[0].empty());
    }
    // No notification area to send through: the failure text, never "sent".
    alerts::SetAlertNotificationPort({});
    CAlertTestDlg dialog(nullptr, CMonitorComboEx::Source{});
    EXPECT_EQ(dialog.SendTest(), CAlertTestDlg::kTextNotSent);
}

TEST_F(AlertSmallDialogsTest, TheConfirmationTakesTheRemark) {
    CConfirmAlertDialog dialog;
    EXPECT_EQ(
        Run(dialog, {Type<CConfirmAlertDialog>("disk replaced"), Click<CConfirmAlertDialog>(IDOK)}),
        IDOK);
    EXPECT_EQ(dialog.m_strRemark, "disk replaced");
    CConfirmAlertDialog cancelled;
    cancelled.m_strRemark = "before";
    EXPECT_EQ(
        Run(cancelled, {Type<CConfirmAlertDialog>("x"), Click<CConfirmAlertDialog>(IDCANCEL)}),
        IDCANCEL);
    EXPECT_EQ(cancelled.m_strRemark, "before");
}

TEST_F(AlertSmallDialogsTest, PicturesInEnglishAndChinese) {
    for (const auto& [locale, suffix] : {std::pair{1033, "en"}, std::pair{2052, "zh"}}) {
        SCOPED_TRACE(suffix);
        UseLanguage(locale);
        const std::string suffixText = suffix;
        CDlgAlertGroup group;
        group.m_strTitle = host_.LoadText(CDlgAlertGroup::kTextNewGroupTitle);
        group.m_strName = "Web farm";
        Run(group, {[&](CDlgAlertGroup& d) {
                Shot("alert-group-name-" + suffixText);
                d.EndDialog(IDCANCEL);
            }});
        CAlertTestDlg test(nullptr, CMonitorComboEx::Source{});
        Run(test, {[&](CAlertTestDlg& d) {
                Shot("alert-test-" + suffixText);
                d.EndDialog(IDCANCEL);
            }});
        CConfirmAlertDialog confirm;
        confirm.m_strRemark =
            locale == 1033 ? "Disk replaced" : "\xE5\xB7\xB2\xE6\x9B\xB4\xE6\x8D\xA2";
        Run(confirm, {[&](CConfirmAlertDialog& d) {
                Shot("alert-confirm-" + suffixText);
                d.EndDialog(IDCANCEL);
            }});
        EXPECT_FALSE(group.m_strTitle.empty());
    }
    UseLanguage(1033);
}

}  // namespace alert_small_dialogs_test
