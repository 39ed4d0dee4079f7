// The actions page's editing apart from its window: it works on copies the rule never shares, so
// an edit then a cancel leaves the rule as it was and nothing is freed twice or lost (run under
// the address and leak sanitizers); the delete question; the rows' texts by tables, and the
// receivers' names read from the stand-in's notification settings.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "alert_servers.h"
#include "console/alerts/alert.h"
#include "console/alerts/alert_action_edit.h"
#include "console/alerts/alert_action_row.h"
#include "console/alerts/email_alert_action.h"
#include "console/alerts/led_alert_action.h"
#include "console/alerts/script_alert_action.h"
#include "console/alerts/sms_alert_action.h"
#include "console/alerts/sound_alert_action.h"
#include "console/alerts/trap_alert_action.h"

namespace alert_action_edit_test {

using alerts::AlertActionEdit;
using alerts::CAlert;

// Builds a rule with one action for each kind, in order, with ids from 1 and the same label, so a
// test can follow an action by its id after rows have moved. {0, 2, 5} gives e-mail 1, sound 2 and
// LED 3.
std::unique_ptr<CAlert> RuleWith(std::vector<int> kinds) {
    auto rule = std::make_unique<CAlert>();
    int id = 1;
    for (int kind : kinds) {
        rule->m_actions.push_back(alerts::NewAlertAction(kind));
        rule->m_actions.back()->ActionId = id++;
        rule->m_actions.back()->ActionLabel = "original";
    }
    return rule;
}

TEST(AlertActionEditTest, EditThenCancelLeavesTheRuleAsItWas) {
    auto rule = RuleWith({0, 2, 5});
    // Kept to compare identity: equal contents would not show whether the rule still holds the
    // same object.
    const alerts::CAlertAction* first = rule->m_actions[0].get();
    {
        AlertActionEdit edit;
        edit.Load(rule->m_actions);
        ASSERT_EQ(edit.Actions().size(), 3u);
        EXPECT_NE(edit.Actions()[0].get(), first);  // a copy, not the rule's object
        // Replacing moves row 0 to the end, so the ids go from 1, 2, 3 to 2, 3, 1. The delete of
        // row 0 then takes id 2, not the action just replaced.
        edit.Replace(0, alerts::CreateAlertAction(0));
        edit.Delete({0});
        edit.Append(alerts::CreateAlertAction(3));
    }  // cancelled: the copies go with the page
    ASSERT_EQ(rule->m_actions.size(), 3u);
    EXPECT_EQ(rule->m_actions[0].get(), first);
    EXPECT_EQ(rule->m_actions[0]->ActionLabel, "original");
    // Deleted ids reach the rule through CommitTo, which is not called here.
    EXPECT_TRUE(rule->m_removedActions.empty());
}

TEST(AlertActionEditTest, EditingMovesTheActionToTheEndWithItsIdAndOkHandsTheCopiesOver) {
    auto rule = RuleWith({0, 1, 2});
    // An id left from an earlier removal; the commit has to add to this list and not replace it.
    rule->m_removedActions = {9};
    AlertActionEdit edit;
    edit.Load(rule->m_actions);
    auto replacement = alerts::CreateAlertAction(0);
    replacement->ActionLabel = "edited";
    EXPECT_TRUE(edit.Replace(0, std::move(replacement)));
    // A row past the end and a null action are both refused, and the size check below shows that
    // neither changed the list.
    EXPECT_FALSE(edit.Replace(7, alerts::CreateAlertAction(1)));
    EXPECT_FALSE(edit.Replace(0, nullptr));
    ASSERT_EQ(edit.Actions().size(), 3u);
    // The replacement takes over the old action's id, so a later save can still match it with the
    // stored one.
    EXPECT_EQ(edit.Actions()[2]->ActionId, 1);
    EXPECT_EQ(edit.Actions()[2]->ActionLabel, "edited");
    EXPECT_EQ(edit.Actions()[0]->ActionId, 2);
    // A new one, never saved, deleted with a saved one: both ids, the lower row's first.
    edit.Append(alerts::CreateAlertAction(4));
    // The rows hold ids 2, 3, 1 and -1. Row 3 goes first, then row 1, which records -1 and 3. The
    // repeated 3 counts once and row 12, which does not exist, is ignored.
    edit.Delete({1, 3, 3, 12});
    EXPECT_EQ(edit.DeletedIds(), (std::vector<int>{-1, 3}));
    edit.CommitTo(*rule);
    ASSERT_EQ(rule->m_actions.size(), 2u);
    EXPECT_EQ(rule->m_actions[0]->ActionId, 2);
    EXPECT_EQ(rule->m_actions[1]->ActionLabel, "edited");
    EXPECT_EQ(rule->m_removedActions, (std::vector<int>{9, -1, 3}));
    // The commit hands the actions over and clears the deleted ids, so the edit ends up empty.
    EXPECT_TRUE(edit.Actions().empty());
    EXPECT_TRUE(edit.DeletedIds().empty());
}

TEST(AlertActionEditTest, EditingASoundActionKeepsItsPlayerAndPassword) {
    auto rule = RuleWith({2});
    // Kind 2 is the sound action, which makes the static_cast valid.
    auto& sound = static_cast<alerts::CSoundAlertAction&>(*rule->m_actions[0]);
    sound.SoundPwd = "s3cret";
    sound.PlayExe = "player.exe";
    AlertActionEdit edit;
    // Loaded after the password and player are set, because the edit works on copies taken at this
    // moment.
    edit.Load(rule->m_actions);
    auto replacement = std::make_unique<alerts::CSoundAlertAction>();
    replacement->SoundName = "new.wav";
    ASSERT_TRUE(edit.Replace(0, std::move(replacement)));
    const auto& edited = static_cast<const alerts::CSoundAlertAction&>(*edit.Actions()[0]);
    EXPECT_EQ(edited.SoundName, "new.wav");
    // The replacement left both fields empty; Replace fills them from the sound action it takes
    // the place of.
    EXPECT_EQ(edited.SoundPwd, "s3cret");
    EXPECT_EQ(edited.PlayExe, "player.exe");
    // Another kind in its place takes nothing of the sound.
    ASSERT_TRUE(edit.Replace(0, alerts::CreateAlertAction(5)));
    // typeid on the dereferenced pointer gives the object's own type, so this passes for exactly
    // the LED class.
    EXPECT_EQ(typeid(*edit.Actions()[0]), typeid(alerts::CLEDAlertAction));
}

TEST(AlertActionEditTest, ADeleteGoesOnUnlessTheAnswerIsNoOrNoBoxWasShown) {
    // The answers are the Windows button codes: 6 is Yes, 1 is OK and 7 is No. The -1 stands for a
    // box that could not be shown.
    const struct {
        int answer;
        bool goesOn;
    } cases[] = {{6, true}, {1, true}, {7, false}, {-1, false}};
    for (const auto& c : cases) EXPECT_EQ(alerts::DeleteConfirmed(c.answer), c.goesOn) << c.answer;
}

// Texts by id as the test sets them, so the rows' formats are the test's own.
class PatternHost : public CDataHost {
public:
    // Registers itself as the data host for its lifetime, so it has to be constructed before any
    // text is asked for.
    PatternHost() { SetDataHost(this); }
    ~PatternHost() override { SetDataHost(nullptr); }
    std::map<int, std::string> texts;
    std::string LoadText(int id) override {
        // An id without a text gives an empty string, so a row that asks for an unexpected id
        // shows up as a gap in the comparison.
        const auto found = texts.find(id);
        return found == texts.end() ? std::string() : found->second;
    }
};

TEST(AlertActionRowTest, EachKindShowsItsNameDetailAndStates) {
    PatternHost host;
    host.texts = {{34316, "E-mail"},
                  {33652, "SMS"},
                  {33277, "Sound"},
                  {34560, "Script"},
                  {34561, "LED"},
                  {32900, "play %s on %s"},
                  {33278, "%s / %s"},
                  {34317, "here"},
                  {32899, "file:"},
                  {33928, "trap %s"},
                  {33776, "panel %s %s %n"},
                  {33777, "N "},
                  {34681, "W "},
                  {34318, "E "}};
    // The names are keyed by receiver kind and id: kind 0 for e-mail, 1 for SMS. Id 7 is left out
    // on purpose for the e-mail case below.
    const std::map<std::pair<int, int>, std::string> names = {
        {{0, 1}, "a"}, {{0, 2}, "b"}, {{1, 1}, "phones"}};
    const alerts::ReceiverNameLookup lookup = [&names](int kind, int id) {
        const auto found = names.find({kind, id});
        return found == names.end() ? std::string() : found->second;
    };
    alerts::CEmailAlertAction email;
    email.ActionType = 0;
    // Id 7 has no name and is skipped, and the semicolons after x are dropped, which gives "a; b;
    // x".
    email.EmailList = {1, 7, 2};
    email.Email = "x;;";
    // States show once each and in a fixed order: 3, 1, 2, 2 comes out as the texts for 1, 2 and
    // 3.
    email.ActionStat = {3, 1, 2, 2};
    // Without a typed address the separator after the last name stays, hence the expected "a; b;
    // ".
    alerts::CEmailAlertAction bare;
    bare.ActionType = 0;
    bare.EmailList = {1, 2};
    alerts::CSmsAlertAction sms;
    sms.ActionType = 1;
    sms.SmsList = {1};
    sms.Sms = "13800000000";
    alerts::CSoundAlertAction sound;
    sound.ActionType = 2;
    sound.SoundIp = "10.0.0.2";
    sound.SoundName = "siren.wav";
    // Neither flag is set here: the expected row shows that a new script action counts as local
    // and as a DLL.
    alerts::CScriptAlertAction local;
    local.ActionType = 3;
    local.DllName = "notify.so";
    alerts::CScriptAlertAction remote;
    remote.ActionType = 3;
    remote.isRemote = 1;
    remote.isDll = 0;
    remote.RemoteIp = "10.0.0.3";
    remote.ScriptName = "run.sh";
    // Its kind name, "SNMP TRAP", is not among the host's texts, so it does not come from the
    // tables.
    alerts::CTrapAlertAction trap;
    trap.ActionType = 4;
    trap.TrapIp = "10.0.0.4";
    alerts::CLEDAlertAction led;
    led.ActionType = 5;
    led.LEDIp = "10.0.0.5";
    const struct {
        const alerts::CAlertAction* action;
        alerts::AlertActionRow row;
    } cases[] = {
        {&email, {"E-mail", "a; b; x", "N W E "}},
        {&bare, {"E-mail", "a; b; ", ""}},
        {&sms, {"SMS", "phones; 13800000000", ""}},
        {&sound, {"Sound", "play 10.0.0.2 on siren.wav", ""}},
        {&local, {"Script", "here / DLL:notify.so", ""}},
        {&remote, {"Script", "10.0.0.3 / file:run.sh", ""}},
        {&trap, {"SNMP TRAP", "trap 10.0.0.4", ""}},
        // A translation with more conversions than values: they stay as written.
        {&led, {"LED", "panel 10.0.0.5 %s %n", ""}},
    };
    for (const auto& c : cases) {
        // MakeAlertActionRow takes the receiver names through the lookup, so no settings have to
        // be opened for this test.
        const alerts::AlertActionRow row = alerts::MakeAlertActionRow(*c.action, lookup);
        EXPECT_EQ(row.kind, c.row.kind) << c.row.detail;
        EXPECT_EQ(row.detail, c.row.detail);
        EXPECT_EQ(row.states, c.row.states) << c.row.detail;
    }
    // A kind outside 0 to 5 has an empty name.
    EXPECT_EQ(alerts::AlertActionKindName(9), "");
}

TEST(AlertActionRowTest, ReceiverNamesComeFromTheNotificationSettings) {
    // Must come before the key is opened, as the names are read from the settings it serves.
    alerts_test::AlertServers servers(true, false);
    alerts_test::IniKey key;
    ASSERT_EQ(key.opened, 1);
    EXPECT_EQ(alerts::ReadReceiverName(key.handle, 0, 1), "Data centre team");
    EXPECT_EQ(alerts::ReadReceiverName(key.handle, 1, 1), "On-call phones");
    // Ids that the settings do not have, a negative one among them, give an empty name.
    EXPECT_EQ(alerts::ReadReceiverName(key.handle, 0, 9), "");
    EXPECT_EQ(alerts::ReadReceiverName(key.handle, 1, -3), "");
}

}  // namespace alert_action_edit_test
