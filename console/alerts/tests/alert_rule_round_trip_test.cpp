// A rule defined end to end as an operator would: the definition sheet on the headless screen,
// its name typed, an object checked, three actions added through the kind chooser and the
// settings dialog, OK; then saved into the stand-in data server's tree of keys and read back
// through the stand-in web service, unchanged.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "alert_dialog_fixture.h"
#include "alert_document_fixture.h"
#include "alert_servers.h"
#include "console/alerts/alert.h"
#include "console/alerts/alert_action_set_dlg.h"
#include "console/alerts/alert_collection.h"
#include "console/alerts/alert_set_dlg.h"
#include "console/alerts/trap_alert_action.h"
#include "console/data/alert_json_record.h"
#include "testing/dialog_script_owner.h"

namespace alert_rule_round_trip_test {

using alerts::CAlertActionSetDlg;
using alerts::CAlertSetDlg;

// Texts from Textpack and the console's login at the stand-ins.
class ServerTextHost : public alerts_test::AlertTextHost {
public:
    std::string GetServerAddress() override { return "127.0.0.1"; }
    int GetWebPort() override { return webPort; }
    int webPort = 8121;
};

// The two ends of the round trip use different routes: the rule is written straight to the data
// server through a key handle and read back through the web service, so both must agree on its
// stored form.
class AlertRuleRoundTripTest : public alerts_test::AlertDialogTest {
protected:
    AlertRuleRoundTripTest() : AlertDialogTest(800, 600) {}
    void SetUp() override {
        AlertDialogTest::SetUp();
        // Has to come before SetDataHost below: AlertServers owns a LoginHost that installs itself
        // as the data host when it is built, and would replace a host set earlier.
        servers_ = std::make_unique<alerts_test::AlertServers>();
        host_.webPort = servers_->host().webPort;
        host_.texts.UseTextModule(textModule_);
        host_.texts.m_pTable->SetLanguage(1);
        SetDataHost(&host_);
        document_ = std::make_unique<alerts_test::AlertDocument>();
        alerts_test::UseSampleContacts();
    }
    void TearDown() override {
        // Takes things down in the reverse order of SetUp: the document goes while a data host is
        // still installed, and the host is withdrawn before the servers it points to stop.
        alerts::SetAlertNotificationPort({});
        document_.reset();
        SetDataHost(nullptr);
        servers_.reset();
        AlertDialogTest::TearDown();
    }
    // Defines the rule in the sheet (its picture kept as `shot`), saves it and reads it back.
    void DefineSaveAndReadBack(const std::string& shot);
    std::unique_ptr<alerts_test::AlertServers> servers_;
    // Hides the host_ inherited from the base fixture, so this test has to set texts, language and
    // port on this one itself.
    ServerTextHost host_;
    std::unique_ptr<alerts_test::AlertDocument> document_;
};

TEST_F(AlertRuleRoundTripTest, ARuleOfThreeActionsDefinedInTheSheetIsSavedAndReadBackUnchanged) {
    for (const auto& [locale, language] : {std::pair{1033, "en"}, std::pair{2052, "zh"}}) {
        SCOPED_TRACE(language);
        SetThreadLocale(locale);
        // The text table has its own numbers, 1 for locale 1033 and 0 for 2052, and has to be
        // switched along with the thread locale.
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
        DefineSaveAndReadBack(std::string("alert-rule-three-actions-") + language);
        // An ASSERT inside DefineSaveAndReadBack returns from that method alone, so the loop has
        // to ask for it. Leaving by break, not return, still runs the two lines that restore
        // English.
        if (HasFatalFailure()) break;
    }
    SetThreadLocale(1033);
    host_.texts.m_pTable->SetLanguage(1);
}

void AlertRuleRoundTripTest::DefineSaveAndReadBack(const std::string& shot) {
    CAlertSetDlg sheet(nullptr, nullptr, nullptr);
    sheet.m_refuse = [](const std::string& text) { ADD_FAILURE() << "refused: " << text; };
    // The kinds chosen in turn and what is typed into each settings dialog.
    std::vector<int> kinds = {2, 4, 0};
    std::size_t added = 0;
    // Indexed by the settings dialogs finished so far: the first Add gets kind 2, the second 4,
    // the third 0, and a fourth would get -1.
    sheet.m_actions.m_chooseKind = [&](CWnd*) { return added < kinds.size() ? kinds[added] : -1; };
    sheet.m_actions.m_runSettings = [&](CAlertActionSetDlg& dialog) {
        dialog.m_refuse = [](const std::string& text) { ADD_FAILURE() << "refused: " << text; };
        std::vector<std::function<void(CAlertActionSetDlg&)>> steps;
        switch (dialog.m_nKind) {
            case 2:
                steps.push_back([](CAlertActionSetDlg& d) {
                    d.m_sound.SetDlgItemText(4005, "alarm.wav");
                    ::SendMessage(::GetDlgItem(d.m_policy.m_hWnd, 4163), BM_SETCHECK, BST_CHECKED,
                                  0);
                });
                break;
            case 4:
                steps.push_back([](CAlertActionSetDlg& d) {
                    d.m_snmp.SetDlgItemText(4003, "10.0.0.7");
                    d.m_snmp.SetDlgItemText(4006, "1162");
                });
                break;
            default:
                steps.push_back([](CAlertActionSetDlg& d) {
                    d.m_email.SetDlgItemText(4062, "night@example.com");
                });
                break;
        }
        // Appended after the step of the kind, so OK is sent once the fields are filled.
        steps.push_back([](CAlertActionSetDlg& d) { d.SendMessage(WM_COMMAND, IDOK, 0); });
        const INT_PTR result = alerts_test::RunScripted(dialog, std::move(steps));
        // Counts dialogs that ended, whatever their result; that their actions were accepted shows
        // later in the size of rule.m_actions.
        ++added;
        return result;
    };
    const auto tabClick = [this](int tab) {
        return [this, tab](CAlertSetDlg& d) { ClickSheetTab(d.Sheet(), tab); };
    };
    const INT_PTR result = Run<CAlertSetDlg>(
        sheet,
        {[this](CAlertSetDlg& d) {
             CRect r;
             // The click gives the name edit the focus that the typing step after it relies on.
             d.m_base.GetDlgItem(alerts::CAlertBaseSet::kNameEdit)->GetWindowRect(&r);
             display_->Click(r.CenterPoint().x, r.CenterPoint().y);
         },
         Type<CAlertSetDlg>("Disk almost full"), tabClick(1),
         [](CAlertSetDlg& d) {
             // The Windows server and everything below it.
             for (auto* item = d.m_scope.Tree().GetRootItem()->pChild; item; item = item->pNext)
                 if (std::string(item->szText) == "Windows server")
                     d.m_scope.Tree().SetCheck(item, TRUE);
         },
         tabClick(3),
         [](CAlertSetDlg& d) {
             // SendMessage returns only when the button's handler is done, so the three adds
             // follow one another and never overlap.
             for (int i = 0; i < 3; ++i)
                 d.m_actions.SendMessage(WM_COMMAND, alerts::CAlertActionList::kAddButton, 0);
         },
         [this, &shot](CAlertSetDlg&) { Shot(shot); }, Click<CAlertSetDlg>(IDOK)});
    ASSERT_EQ(result, IDOK);
    ASSERT_EQ(added, 3u);

    // What the rules page does after OK: the values into a rule of the page's group, saved.
    alerts::CAlert rule;
    rule.GroupId = 1;
    rule.Label = sheet.m_base.m_strName;
    rule.Remark = sheet.m_base.m_strRemark;
    rule.AlertDisable = sheet.m_base.m_nDisabled;
    rule.Scope = sheet.m_scope.m_scope;
    rule.TplCondition = sheet.m_types.m_nCondition;
    rule.TplId = sheet.m_types.m_types;
    sheet.m_actions.Edit().CommitTo(rule);
    EXPECT_EQ(rule.Label, "Disk almost full");
    // The server was checked together with the objects below it, yet the scope holds one id: the
    // server stands for its children.
    EXPECT_EQ(rule.Scope, std::vector<std::string>{"1.SD.1"});
    ASSERT_EQ(rule.m_actions.size(), 3u);
    {
        alerts_test::IniKey key;
        // Save also puts the new id into rule.AlertId, which FindAlert needs below. The inner
        // block closes the key before the web service is asked.
        ASSERT_EQ(alerts::CAlert::Save(key.handle, rule), 1);
    }
    alerts::CAlertCollection collection;
    ASSERT_TRUE(collection.Load("127.0.0.1"));
    const alerts::CAlert* back = collection.FindAlert(rule.AlertId);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GroupId, 1);
    EXPECT_EQ(back->Label, "Disk almost full");
    EXPECT_EQ(back->Scope, rule.Scope);
    EXPECT_EQ(back->TplCondition, rule.TplCondition);
    ASSERT_EQ(back->m_actions.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        AlertActionJsonRecord saved, loaded;
        // Comparing the JSON of both records covers the fields of any kind of action without a
        // cast for each class.
        rule.m_actions[i]->ToRecord(saved);
        back->m_actions[i]->ToRecord(loaded);
        EXPECT_EQ(::CAlertAction::Json(loaded), ::CAlertAction::Json(saved)) << i;
        EXPECT_EQ(back->m_actions[i]->ActionType, kinds[i]);
    }
    const auto& trap = dynamic_cast<const alerts::CTrapAlertAction&>(*back->m_actions[1]);
    EXPECT_EQ(trap.Port, 1162);
    // Nobody typed this value; it has to come from the dialog's own default and survive the trip.
    EXPECT_EQ(trap.TrapComm, "public");
    EXPECT_EQ(trap.TrapTpl, "SmsTpl_1") << "the first trap text, from the sample templates";
    EXPECT_EQ(back->m_actions[0]->ActionStat, (std::vector<int>{2, 3}));
}

}  // namespace alert_rule_round_trip_test
