// The action settings dialog and its kind pages on the headless screen: each kind's properties
// through Edit and apply unchanged, the pages' defaults for a new action, the checks OK makes in
// their order, the template lists (the settings' own template never offered), the receivers and
// senders from the notification port, the right that enables OK, and the pictures of the six
// kind pages in English and Chinese.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "alert_dialog_fixture.h"
#include "alert_servers.h"
#include "console/alerts/alert_action_set_dlg.h"
#include "console/alerts/alert_message_templates.h"
#include "console/alerts/email_alert_action.h"
#include "console/alerts/led_alert_action.h"
#include "console/alerts/script_alert_action.h"
#include "console/alerts/sms_alert_action.h"
#include "console/alerts/sound_alert_action.h"
#include "console/alerts/trap_alert_action.h"
#include "console/data/alert_json_record.h"
#include "console/data/key_properties.h"
#include "platform/list_controls.h"

namespace alert_action_set_test {

using alerts::AlertContact;
using alerts::AlertMessageTemplate;
using alerts::AlertTemplateFolder;
using alerts::CAlertAction;
using alerts::CAlertActionSetDlg;
using Step = std::function<void(CAlertActionSetDlg&)>;

// The templates a server would list (the settings' own sub-key already left out).
alerts::AlertTemplateSource Templates() {
    // The alert template comes first in both lists, and the tests of a new action's defaults rely
    // on that: EmailTpl_1 and "Short alert" are expected because they lead their lists.
    return [](AlertTemplateFolder folder) {
        if (folder == AlertTemplateFolder::kEmail)
            return std::vector<AlertMessageTemplate>{{"EmailTpl_1", "Alert mail"},
                                                     {"EmailTpl_2", "Recovery mail"}};
        return std::vector<AlertMessageTemplate>{{"SmsTpl_1", "Short alert"},
                                                 {"SmsTpl_2", "Short recovery"}};
    };
}

// Each test starts with contacts of both kinds installed in the notification port. Dialogs come
// from MakeDialog, which sends their refusals to refused_, and are run with the base class's Run.
class AlertActionSetTest : public alerts_test::AlertDialogTest {
protected:
    AlertActionSetTest() : AlertDialogTest(800, 600) {}
    void SetUp() override {
        AlertDialogTest::SetUp();
        UsePort(true);
    }
    void TearDown() override {
        // The port is set through a free function and outlives the test object, so it is emptied
        // here to keep these contacts out of later tests.
        alerts::SetAlertNotificationPort({});
        AlertDialogTest::TearDown();
    }
    // Receivers and senders of both kinds, or none at all.
    void UsePort(bool withContacts) {
        alerts::AlertNotificationPort port;
        // Kind 0 asks for e-mail contacts, any other kind gets the SMS ones. No id is shared
        // between receivers (1, 2, 4) and senders (7, 8, 3, 5), so a page that mixes them up
        // stores a value the tests notice.
        port.receivers = [withContacts](int kind) {
            if (!withContacts) return std::vector<AlertContact>();
            return kind == 0 ? std::vector<AlertContact>{{1, "Operators"}, {2, "Night shift"}}
                             : std::vector<AlertContact>{{4, "On-call phone"}};
        };
        port.senders = [withContacts](int kind) {
            if (!withContacts) return std::vector<AlertContact>();
            return kind == 0 ? std::vector<AlertContact>{{7, "Mail relay"}, {8, "Backup relay"}}
                             : std::vector<AlertContact>{{3, "COM1 modem"}, {5, "SMS library"}};
        };
        alerts::SetAlertNotificationPort(std::move(port));
    }
    std::unique_ptr<CAlertActionSetDlg> MakeDialog(int kind, bool right = true) {
        // No parent is given here because RunScripted sets m_pParentWnd to its hidden owner just
        // before DoModal.
        auto dialog = std::make_unique<CAlertActionSetDlg>(nullptr, Templates());
        dialog->m_nKind = kind;
        // The callback holds the fixture's this, so a dialog must not outlive its test. It also
        // appends without clearing, which is why tests that loop over cases empty refused_
        // themselves.
        dialog->m_refuse = [this](const std::string& text) { refused_.push_back(text); };
        // The argument is ignored: the one answer chosen by the caller holds for whatever right
        // the dialog asks about.
        dialog->m_canOperate = [right](int) { return right; };
        return dialog;
    }
    // An edit's text, or a combo's selected item.
    static std::string ComboText(CWnd& page, int id) {
        HWND control = ::GetDlgItem(page.m_hWnd, id);
        const LRESULT item = ::SendMessage(control, CB_GETCURSEL, 0, 0);
        char text[256] = {};
        // An edit or button does not know the combo messages and answers 0 to both, so item 0
        // alone would look like a selection; the count tells them apart. A combo with nothing
        // selected answers -1 and also falls through to its window text.
        if (item >= 0 && ::SendMessage(control, CB_GETCOUNT, 0, 0) > 0)
            ::SendMessage(control, CB_GETLBTEXT, static_cast<WPARAM>(item),
                          reinterpret_cast<LPARAM>(text));
        else
            ::GetWindowText(control, text, sizeof text);
        return text;
    }
    static std::string EditText(CWnd& page, int id) { return ComboText(page, id); }
    // The text comes in the language last set with UseLanguage, so an expected text must be loaded
    // under the same language as the dialog it is compared with.
    std::string Text(int id) { return host_.LoadText(id); }
    // Refusal texts in the order the dialog gave them.
    std::vector<std::string> refused_;
};

// One filled action of each kind: Edit copies it into the pages, apply builds the same.
std::unique_ptr<CAlertAction> Filled(int kind) {
    // The factory picks the class from the kind, and the casts below find out which one came back.
    // The members set before the casts are common to the kinds.
    std::unique_ptr<CAlertAction> action = alerts::NewAlertAction(kind);
    action->ActionId = 12;
    action->ActionCondition = 4;
    action->ActionParam = "60;3";
    action->ActionStat = {2, 3};
    action->ActionStopNum = 7;
    if (auto* a = dynamic_cast<alerts::CEmailAlertAction*>(action.get())) {
        a->EmailList = {1, 2};
        a->Email = "night@example.com;";
        // The two templates are crossed on purpose: recovery mail for the alert, alert mail for
        // the recovery. A page that swapped them, or kept its default EmailTpl_1 for the alert,
        // would fail the comparison.
        a->EmailTpl = "EmailTpl_2";
        a->EmailRecoveryTpl = "EmailTpl_1";
        // The second sender, since 7 is what the page selects by itself and would hide a sender
        // that was never loaded.
        a->SendSever = 8;
    } else if (auto* a = dynamic_cast<alerts::CSmsAlertAction*>(action.get())) {
        a->SmsList = {4};
        a->Sms = "13800000000;";
        a->SmsTpl = "SmsTpl_1";
        a->SmsRecoveryTpl = "SmsTpl_2";
        // This is the id of a sender from the port, here the second one; the page's own default
        // would be 3.
        a->SmsSendType = 5;
    } else if (auto* a = dynamic_cast<alerts::CSoundAlertAction*>(action.get())) {
        a->SoundName = "alarm.wav";
        a->SoundUser = "operator";
        a->SoundIp = "10.0.0.9";
    } else if (auto* a = dynamic_cast<alerts::CScriptAlertAction*>(action.get())) {
        // Script and library members are filled together, so the round trip also shows that
        // neither set is dropped in favour of the other.
        a->isRemote = 1;
        a->isDll = 1;
        a->ScriptName = "restart.sh";
        a->DllName = "notify.so";
        a->DllFucntion = "Notify";
        a->RemoteIp = "10.0.0.5";
        a->nPort = 2300;
        a->ArguName = "@object@";
    } else if (auto* a = dynamic_cast<alerts::CTrapAlertAction*>(action.get())) {
        a->TrapIp = "10.0.0.7";
        a->TrapComm = "private";
        a->TrapOid = "1.3.6.1.4.1.5";
        // Differs from the page's default of 162, so a port that was not loaded shows up.
        a->Port = 1162;
        // The trap page offers the SMS templates, hence a key from that list.
        a->TrapTpl = "SmsTpl_2";
    } else if (auto* a = dynamic_cast<alerts::CLEDAlertAction*>(action.get())) {
        a->LEDIp = "10.0.0.8";
    }
    return action;
}

// What Edit and apply must keep of an action: every stored member but the id and label, which
// the actions page decides.
std::string Stored(const CAlertAction& action) {
    AlertActionJsonRecord record;
    action.ToRecord(record);
    // Zeroed on both sides of the comparison, so the 12 set by Filled cannot make an otherwise
    // equal action differ.
    record.ActionId = 0;
    // The leading :: selects the global record class; without it the name would mean
    // alerts::CAlertAction, brought in by the using declaration above.
    return ::CAlertAction::Json(record);
}

TEST_F(AlertActionSetTest, EveryKindsPropertiesGoThroughEditAndOkUnchanged) {
    for (int kind = 0; kind <= 5; ++kind) {
        refused_.clear();
        const std::unique_ptr<CAlertAction> original = Filled(kind);
        auto dialog = MakeDialog(kind);
        dialog->m_bEdit = true;
        // Loaded before the dialog runs, so the values have to travel from the members into the
        // controls and back on OK.
        dialog->LoadAction(*original);
        EXPECT_EQ(Run<CAlertActionSetDlg>(
                      *dialog, {[](CAlertActionSetDlg& d) { d.SendMessage(WM_COMMAND, IDOK, 0); }}),
                  IDOK)
            << "kind " << kind << ": " << (refused_.empty() ? "" : refused_.front());
        // Built after DoModal has returned, so it has to work from what the pages took into their
        // members, not from live controls.
        const std::unique_ptr<CAlertAction> built = dialog->BuildAction();
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(built->ActionType, kind);
        // Filled does not touch this member, so it is checked on its own.
        EXPECT_EQ(built->enabled, 1);
        EXPECT_EQ(Stored(*built), Stored(*original)) << "kind " << kind;
    }
}

TEST_F(AlertActionSetTest, ANewActionShowsThePagesDefaults) {
    struct Case {
        int kind;
        // Control ids are unique only within a page: 4005 is the sound on kind 2 but the OID on
        // kind 4. They are therefore looked up on KindPage().
        std::map<int, std::string> controls;  // control id -> text shown
    };
    const Case cases[] = {
        {0, {{4063, "Alert mail"}, {4064, "Alert mail"}, {4017, "Mail relay"}}},
        {1, {{4014, "Short alert"}, {4015, "Short alert"}, {4016, "COM1 modem"}}},
        {2, {{4003, "127.0.0.1"}, {4004, "2198"}, {4005, ""}}},
        {4,
         {{4004, "public"},
          {4005, "1.3.6.1.4.1.99999.3.1.1.1"},
          {4006, "162"},
          {4057, "Short alert"}}},
        {5, {{4003, ""}}},
    };
    for (const Case& c : cases) {
        auto dialog = MakeDialog(c.kind);
        // Filled while the dialog is open, because its controls are gone once Run returns.
        // Comparing whole maps reports the differing controls of a kind together.
        std::map<int, std::string> shown;
        Run<CAlertActionSetDlg>(*dialog, {[&](CAlertActionSetDlg& d) {
            for (const auto& [id, text] : c.controls) shown[id] = ComboText(*d.KindPage(), id);
        }});
        EXPECT_EQ(shown, c.controls) << "kind " << c.kind;
    }
    // Taken without any choice of the operator: the first sender and template of each combo.
    auto email = MakeDialog(0);
    // With no steps the script ends the dialog at once with IDABORT. The members checked below are
    // thus set without OK being pressed.
    Run<CAlertActionSetDlg>(*email, {});
    EXPECT_EQ(email->m_email.m_nSender, 7);
    EXPECT_EQ(email->m_email.m_strTemplate, "EmailTpl_1");
    EXPECT_EQ(email->m_email.m_strRecoveryTemplate, "EmailTpl_1");
}

TEST_F(AlertActionSetTest, OkRefusesWhatEachKindsChecksRefuseInTheirOrder) {
    struct Case {
        const char* what;
        int kind;
        bool contacts;
        // Runs as a step of its own before the one that presses OK.
        std::function<void(CAlertActionSetDlg&)> set;  // before OK, on the open dialog
        int text;                                      // 0: accepted
    };
    const auto type = [](int id, const char* text) {
        // Replaces the whole text of the control, so a page's default is overwritten rather than
        // added to.
        return [id, text](CAlertActionSetDlg& d) { d.KindPage()->SetDlgItemText(id, text); };
    };
    const auto uncheck = [](CAlertActionSetDlg& d) {
        // Walks the root items only, which is where the receivers stand. The loop below preselects
        // receiver 1, and a checked receiver would make the address unnecessary.
        for (auto* item = d.m_email.Tree().GetRootItem(); item; item = item->pNext)
            d.m_email.Tree().SetCheck(item, FALSE);
    };
    const Case cases[] = {
        {"no e-mail sender", 0, false, type(4062, "a@b"), 33775},
        {"no receiver, no address", 0, true,
         [&](CAlertActionSetDlg& d) {
             uncheck(d);
             // Blanks alone count as no address.
             type(4062, "   ")(d);
         },
         34921},
        {"at sign only first", 0, true,
         [&](CAlertActionSetDlg& d) {
             uncheck(d);
             // The at sign at index 0 is refused, while the next case, with it at index 1, is
             // accepted.
             type(4062, "@example")(d);
         },
         32897},
        {"at sign further on", 0, true,
         [&](CAlertActionSetDlg& d) {
             uncheck(d);
             type(4062, "x@example")(d);
         },
         0},
        {"no SMS receiver or number", 1, false, type(4013, " "), 34920},
        {"no SMS sender", 1, false, type(4013, "138"), 33167},
        {"no sound", 2, true, type(4005, ""), 33029},
        {"no sound host", 2, true,
         [&](CAlertActionSetDlg& d) {
             // A sound is given first so that the check for a missing sound passes and the one for
             // the host is reached.
             type(4005, "alarm.wav")(d);
             // Has to be cleared explicitly, because the page opens with 127.0.0.1.
             type(4003, "")(d);
         },
         33525},
        {"no trap receiver", 4, true, type(4003, ""), 33647},
        {"no community", 4, true,
         [&](CAlertActionSetDlg& d) {
             // With a receiver typed and the OID and port left at their defaults, the community is
             // the one thing left to refuse. The next two cases isolate the OID and the port in
             // the same way.
             type(4003, "10.0.0.7")(d);
             type(4004, "")(d);
         },
         34436},
        {"no OID", 4, true,
         [&](CAlertActionSetDlg& d) {
             type(4003, "10.0.0.7")(d);
             type(4005, "")(d);
         },
         33774},
        {"port -1", 4, true,
         [&](CAlertActionSetDlg& d) {
             type(4003, "10.0.0.7")(d);
             type(4006, "-1")(d);
         },
         34192},
        {"trap accepted", 4, true, type(4003, "10.0.0.7"), 0},
        {"no LED address is fine", 5, true, type(4003, ""), 0},
    };
    for (const Case& c : cases) {
        refused_.clear();
        // Set before the dialog is made, so its pages list this case's contacts. Without any, an
        // SMS action with a blank number gets 34920 and one with "138" gets 33167: the number is
        // checked before the sender.
        UsePort(c.contacts);
        auto dialog = MakeDialog(c.kind);
        if (c.kind == 0) dialog->m_email.m_receiverIds = {1};
        // An accepted OK ends the dialog with IDOK. After a refusal it stays open, the script runs
        // out of steps and the result is IDABORT.
        const INT_PTR result = Run<CAlertActionSetDlg>(
            *dialog, {c.set, [](CAlertActionSetDlg& d) { d.SendMessage(WM_COMMAND, IDOK, 0); }});
        if (c.text == 0) {
            EXPECT_EQ(result, IDOK) << c.what << ": " << (refused_.empty() ? "" : refused_[0]);
        } else {
            EXPECT_EQ(result, IDABORT) << c.what << ": the dialog stays open";
            // Exactly one text is expected, so the checks must stop at the first failure instead
            // of reporting several.
            EXPECT_EQ(refused_, std::vector<std::string>{Text(c.text)}) << c.what;
        }
    }
}

TEST_F(AlertActionSetTest, EveryRefusalOfTheKindPagesHasItsTextInBothLanguages) {
    // The dialog shows the text of the id a page answers; the pages' ids are these.
    const int ids[] = {
        alerts::CActionEmailSet::kTextNoSender,    alerts::CActionEmailSet::kTextNoAddress,
        alerts::CActionEmailSet::kTextBadAddress,  alerts::CActionEmailSet::kTextNoTemplate,
        alerts::CActionMsgSet::kTextNoNumber,      alerts::CActionMsgSet::kTextNoSender,
        alerts::CActionSoundSet::kTextNoSound,     alerts::CActionSoundSet::kTextNoHost,
        alerts::CActionSnmpSet::kTextNoAddress,    alerts::CActionSnmpSet::kTextNoCommunity,
        alerts::CActionSnmpSet::kTextNoOid,        alerts::CActionSnmpSet::kTextNoPort,
        alerts::CActionSnmpSet::kTextNoTemplate,   alerts::CScriptActionDlg::kTextNoLibrary,
        alerts::CScriptActionDlg::kTextNoFunction, alerts::CScriptActionDlg::kTextNoScript,
        alerts::CScriptActionDlg::kTextNoAddress,  alerts::CScriptActionDlg::kTextNoPort,
    };
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        // An id missing from one language's table would leave the operator with an empty refusal.
        // EXPECT lets the loop go on and name the other missing ids too.
        for (int id : ids) EXPECT_FALSE(host_.LoadText(id).empty()) << id << " in " << locale;
    }
    UseLanguage(1033);
}

TEST_F(AlertActionSetTest, AStoredTemplateNoLongerListedLeavesItsComboEmptyAndTheKeyKept) {
    auto dialog = MakeDialog(4);
    // A key that Templates() does not list, as if the template had been deleted after the action
    // was stored.
    dialog->m_snmp.m_strTemplate = "SmsTpl_9";
    dialog->m_snmp.m_strCommunity = "private";
    // Starts as a text no combo shows, so a step that never ran cannot pass for an empty combo.
    std::string shown = "?";
    Run<CAlertActionSetDlg>(*dialog, {[&](CAlertActionSetDlg& d) {
        shown = ComboText(d.m_snmp, 4057);
        EXPECT_EQ(EditText(d.m_snmp, 4004), "private");
    }});
    EXPECT_EQ(shown, "");
    // Opening the dialog must not replace the unknown key with the first listed one, or the stored
    // choice would be lost without the operator touching it.
    EXPECT_EQ(dialog->m_snmp.m_strTemplate, "SmsTpl_9");
}

TEST_F(AlertActionSetTest, TitleTabsAndOkFollowTheKindTheModeAndTheRight) {
    struct Case {
        int kind;
        bool edit, right;
        int okText;
        // The right matters only in edit mode: kind 0 is new and lacks the right, yet OK is
        // enabled, while kind 3 is edited without it and OK is disabled. The caption follows the
        // mode alone.
        bool enabled;
    };
    const Case cases[] = {
        {0, false, false, 34430, true},
        {1, true, true, 33158, true},
        {3, true, false, 33158, false},
        {5, false, true, 34430, true},
    };
    for (const Case& c : cases) {
        auto dialog = MakeDialog(c.kind, c.right);
        dialog->m_bEdit = c.edit;
        std::string ok;
        // Begins as the opposite of what is expected, so the check fails if the step does not run.
        bool enabled = !c.enabled;
        int pages = 0;
        Run<CAlertActionSetDlg>(*dialog, {[&](CAlertActionSetDlg& d) {
            ok = ComboText(d, IDOK);
            enabled = d.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
            pages = d.Sheet().GetPageCount();
        }});
        EXPECT_EQ(ok, Text(c.okText)) << c.kind;
        EXPECT_EQ(enabled, c.enabled) << c.kind;
        EXPECT_EQ(pages, 2) << "the policy page and the kind's";
    }
}

TEST_F(AlertActionSetTest, TemplatesAreReadFromTheTreeWithoutTheSettingsOwn) {
    // Declared before the key, so it is destroyed after it and is still there when the key goes
    // away.
    alerts_test::AlertServers servers(true, false);
    alerts_test::IniKey key;
    // Fatal, because the reads below need a valid handle.
    ASSERT_EQ(key.opened, 1);
    // The text of the skipped names is one in both languages: a key's name does not change.
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        EXPECT_EQ(host_.LoadText(alerts::kTextEmailTemplateSkipped), "Default");
        EXPECT_EQ(host_.LoadText(alerts::kTextSmsTemplateSkipped), "Default");
    }
    UseLanguage(1033);
    // The last argument is the name to leave out; "Default" is therefore missing from the expected
    // lists.
    const auto email =
        alerts::ReadAlertMessageTemplates(key.handle, AlertTemplateFolder::kEmail, "Default");
    const auto sms =
        alerts::ReadAlertMessageTemplates(key.handle, AlertTemplateFolder::kSms, "Default");
    std::vector<std::string> emailNames, smsKeys;
    // Key and name are joined so that one comparison covers both and their order.
    for (const auto& t : email) emailNames.push_back(t.key + "=" + t.name);
    for (const auto& t : sms) smsKeys.push_back(t.key);
    EXPECT_EQ(emailNames,
              (std::vector<std::string>{"EmailTpl_1=Alert mail", "EmailTpl_2=Recovery mail"}));
    EXPECT_EQ(smsKeys, (std::vector<std::string>{"SmsTpl_1", "SmsTpl_2"}));
    // A tree without the folder lists nothing.
    ASSERT_EQ(DeleteSubKey("tongxun\\SmsTpl", 8, key.handle), 1);
    EXPECT_TRUE(alerts::ReadAlertMessageTemplates(key.handle, AlertTemplateFolder::kSms, "Default")
                    .empty());
}

TEST_F(AlertActionSetTest, PicturesOfTheKindPagesInEnglishAndChinese) {
    // Indexed by kind, so the order must match the kinds 0 to 5.
    const char* names[] = {"email", "sms", "sound", "script", "trap", "led"};
    for (const auto& [locale, language] : {std::pair{1033, "en"}, std::pair{2052, "zh"}}) {
        UseLanguage(locale);
        for (int kind = 0; kind <= 5; ++kind) {
            // Kind 3 is shown without the right, so its picture has the disabled OK of edit mode.
            auto dialog = MakeDialog(kind, kind != 3);
            dialog->m_bEdit = true;
            const std::unique_ptr<CAlertAction> action = Filled(kind);
            dialog->LoadAction(*action);
            // Gives names such as "action-trap-zh", one for each kind and language, so no picture
            // overwrites another.
            const std::string shot = std::string("action-") + names[kind] + "-" + language;
            // Two steps, because the modal loop goes idle between them and the newly selected page
            // can be painted before the picture is taken.
            Run<CAlertActionSetDlg>(*dialog,
                                    {[](CAlertActionSetDlg& d) { d.Sheet().SetActivePage(1); },
                                     [&](CAlertActionSetDlg&) { Shot(shot); }});
        }
        // No step selects a tab here, so the picture shows the page the sheet opens with.
        auto policy = MakeDialog(0);
        Run<CAlertActionSetDlg>(*policy, {[&](CAlertActionSetDlg&) {
            Shot(std::string("action-policy-tab-") + language);
        }});
    }
    UseLanguage(1033);
}

}  // namespace alert_action_set_test
