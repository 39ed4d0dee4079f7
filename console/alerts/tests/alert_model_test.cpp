// The alert model: the list texts, the writing of a rule and its actions into the tree of keys of
// the stand-in data server (faults injected where a write must fail), two consoles saving at
// once, and the collection's ownership and indices.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "alert_servers.h"
#include "console/alerts/alert.h"
#include "console/alerts/alert_collection.h"
#include "console/alerts/alert_list_text.h"
#include "console/alerts/email_alert_action.h"
#include "console/alerts/led_alert_action.h"
#include "console/alerts/script_alert_action.h"
#include "console/alerts/sms_alert_action.h"
#include "console/alerts/sound_alert_action.h"
#include "console/alerts/trap_alert_action.h"
#include "console/data/key_properties.h"

namespace alerts_model_test {

using alerts::CAlert;
using alerts::CAlertAction;
using alerts::CAlertCollection;
using alerts::CAlertGroup;
using alerts_test::AlertServers;
using alerts_test::IniKey;
using alerts_test::MakeIniKey;

// A piece counts only if a semicolon follows it, so "solo" gives nothing. An empty piece ends the
// whole split: ";a;" gives nothing and "a;;b;" stops after "a".
TEST(AlertListTextTest, SplitsAtEachSemicolonAndDropsAnUnendedLastPiece) {
    struct Case {
        const char* text;
        std::vector<std::string> items;
    } cases[] = {
        {"1.SD.1;1.SD.2;", {"1.SD.1", "1.SD.2"}},
        {"1.SD.1;1.SD.2", {"1.SD.1"}},
        {"", {}},
        {"solo", {}},
        {";a;", {}},
        {"a;;b;", {"a"}},
        {"Ping;Cpu;", {"Ping", "Cpu"}},
    };
    for (const Case& c : cases) EXPECT_EQ(alerts::SplitAlertList(c.text), c.items) << c.text;
}

// A piece that is not a number is passed over and the reading goes on: "1;x;3;" gives 1 and 3.
// Negative numbers are accepted, and the 8 in "7;8" is lost because no semicolon ends it.
TEST(AlertListTextTest, ReadsWholeNumbersAndSkipsOtherPieces) {
    struct Case {
        const char* text;
        std::vector<int> numbers;
    } cases[] = {
        {"0;2;", {0, 2}}, {"10;", {10}}, {"1;3;", {1, 3}}, {"1;x;3;", {1, 3}},
        {"7;8", {7}},     {"-1;", {-1}}, {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(alerts::SplitAlertNumbers(c.text), c.numbers) << c.text;
}

// The semicolon behind the last item is required, since the split would drop that item without it.
TEST(AlertListTextTest, JoinsEachItemWithASemicolonBehindIt) {
    EXPECT_EQ(alerts::JoinAlertList({"1.SD.1", "1.SD.2"}), "1.SD.1;1.SD.2;");
    EXPECT_EQ(alerts::JoinAlertList({}), "");
    EXPECT_EQ(alerts::JoinAlertNumbers({1, 10, 3}), "1;10;3;");
    EXPECT_EQ(alerts::JoinAlertNumbers({}), "");
    // Joining and splitting are inverse for numbers, including 0, so a saved list reads back
    // unchanged.
    EXPECT_EQ(alerts::SplitAlertNumbers(alerts::JoinAlertNumbers({0, 4, 12})),
              (std::vector<int>{0, 4, 12}));
}

// ---- Saving into the tree of keys ----

class AlertSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The key is opened when the fixture is constructed; without it none of the calls below
        // would reach the tree.
        ASSERT_EQ(key_.opened, 1);
        // A known starting point whatever the sample holds: Alert with two groups' keys.
        DeleteSubKey("Alert", 8, key_.handle);
        ASSERT_EQ(MakeIniKey(key_.handle, "Alert\\G_Group3"), 1);
        ASSERT_EQ(MakeIniKey(key_.handle, "Alert\\G_Group4"), 1);
        // Making a key leaves the handle standing on it, here on the second group. Without going
        // back to Alert, the counter would be written into that group's key.
        ASSERT_EQ(ReopenSubKey(key_.handle, "Alert", 8), 1);
        // The counter holds the next free rule id, so the first rule saved in a test normally gets
        // 20.
        ASSERT_TRUE(PutKeyPropertyInt("AlertMax", 20, key_.handle));
    }
    // The text of a property at a path; "<missing>" when the key or the property is.
    std::string Text(const std::string& path, const std::string& name) {
        // Moves the shared handle to the path and leaves it there. A key that does not exist gives
        // "<no key>", a property absent from an existing key gives "<missing>".
        if (ReopenSubKey(key_.handle, path, 8) != 1) return "<no key>";
        return GetKeyPropertyString(name, "<missing>", key_.handle);
    }
    // The two fallback values keep the cases apart: -999 for a key that is not there, -998 for a
    // property that is not.
    int Int(const std::string& path, const std::string& name) {
        if (ReopenSubKey(key_.handle, path, 8) != 1) return -999;
        return GetKeyPropertyInt(name, -998, key_.handle);
    }
    // A successful check also moves the handle onto that key.
    bool Exists(const std::string& path) { return ReopenSubKey(key_.handle, path, 8) == 1; }

    // Declared before the key, so the servers run before the key is opened and are still there
    // when it is destroyed.
    AlertServers servers_{true, false};
    IniKey key_;
};

// A rule with one action of each kind, every member set apart from its default.
std::unique_ptr<CAlert> SixActionRule(int group) {
    // Some values are deliberately outside what gets stored, so that the tests can see how Save
    // converts them.
    auto rule = std::make_unique<CAlert>();
    rule->GroupId = group;
    rule->Label = "Disk full";
    rule->Remark = "night shift";
    rule->Scope = {"1.SD.1", "1.SD.2"};
    rule->TplCondition = 1;
    // An empty template list, which is stored as an empty text and not left out.
    rule->TplId = {};
    rule->IncludeType = 2;
    // Any value other than 0 means disabled; Save stores 1 for it.
    rule->AlertDisable = 5;
    // The actions are added in the order of their kinds, so the index in m_actions equals the
    // kind. The casts below rely on this.
    for (int kind = 0; kind <= 5; ++kind) {
        auto action = alerts::NewAlertAction(kind);
        action->ActionLabel = "act" + std::to_string(kind);
        action->ActionStat = {1, 3};
        action->ActionCondition = 2;
        action->ActionParam = "3";
        // Another flag with a value other than 0 or 1; it is stored as 1.
        action->sendbeOk = 7;
        rule->m_actions.push_back(std::move(action));
    }
    // The unchecked cast is valid only because NewAlertAction made this object for kind 0; the
    // same holds for the other kinds below.
    auto& email = static_cast<alerts::CEmailAlertAction&>(*rule->m_actions[0]);
    email.EmailList = {1, 12};
    email.EmailTpl = "EmailTpl_1";
    auto& sms = static_cast<alerts::CSmsAlertAction&>(*rule->m_actions[1]);
    sms.SmsList = {2};
    sms.SmsSendType = 1;
    auto& sound = static_cast<alerts::CSoundAlertAction&>(*rule->m_actions[2]);
    sound.SoundPwd = "s3cret";
    sound.PlayExe = "play.exe";
    auto& script = static_cast<alerts::CScriptAlertAction&>(*rule->m_actions[3]);
    // Stored as 1, like the other flags, though 4 is set here.
    script.isRemote = 4;
    script.DllFucntion = "Run";
    auto& trap = static_cast<alerts::CTrapAlertAction&>(*rule->m_actions[4]);
    trap.TrapComm = "public";
    static_cast<alerts::CLEDAlertAction&>(*rule->m_actions[5]).LEDIp = "10.0.0.9";
    return rule;
}

// Follows one rule from the counter to its key and on to one subkey per action, checking both
// converted values and defaults.
TEST_F(AlertSaveTest, WritesTheRuleAndEveryActionUnderItsGroupKey) {
    auto rule = SixActionRule(3);
    EXPECT_EQ(CAlert::Save(key_.handle, *rule), 1);
    // The rule takes the counter's value as its id and the counter moves on by one, from 20 to 21.
    // Save also writes the id back into the rule object.
    EXPECT_EQ(rule->AlertId, 20);
    EXPECT_EQ(Int("Alert", "AlertMax"), 21);
    const std::string path = "Alert\\G_Group3\\A_Alert20";
    EXPECT_EQ(Int(path, "IsGroup"), 0);
    EXPECT_EQ(Int(path, "GroupId"), 3);
    EXPECT_EQ(Int(path, "AlertId"), 20);
    EXPECT_EQ(Int(path, "AlertDisable"), 1);
    EXPECT_EQ(Text(path, "Scope"), "1.SD.1;1.SD.2;");
    EXPECT_EQ(Text(path, "TplId"), "");
    EXPECT_EQ(Int(path, "IncludeType"), 2);
    // Action ids start at 1, so after six actions the next free one is 7.
    EXPECT_EQ(Int(path, "ActionMax"), 7);
    for (int id = 1; id <= 6; ++id) {
        const std::string action = path + "\\Action" + std::to_string(id);
        EXPECT_EQ(Int(action, "ActionId"), id);
        // Ids count from 1 but kinds from 0: Action1 is kind 0, Action6 is kind 5.
        EXPECT_EQ(Int(action, "ActionType"), id - 1);
        EXPECT_EQ(Text(action, "ActionStat"), "1;3;");
        EXPECT_EQ(Int(action, "sendbeOk"), 1);
        // Never set by the builder, so this is the default written out; the same goes for isDll,
        // nPort and Port below.
        EXPECT_EQ(Int(action, "flowintvtime"), 180);
    }
    EXPECT_EQ(Text(path + "\\Action1", "EmailList"), "1;12;");
    EXPECT_EQ(Int(path + "\\Action1", "SendSever"), 0);
    EXPECT_EQ(Int(path + "\\Action2", "SmsSendType"), 1);
    EXPECT_EQ(Text(path + "\\Action3", "SoundPwd"), "s3cret");
    EXPECT_EQ(Int(path + "\\Action4", "isRemote"), 1);
    EXPECT_EQ(Int(path + "\\Action4", "isDll"), 1);
    EXPECT_EQ(Int(path + "\\Action4", "nPort"), 2198);
    EXPECT_EQ(Int(path + "\\Action5", "Port"), 162);
    EXPECT_EQ(Text(path + "\\Action6", "LEDIp"), "10.0.0.9");
    // Each action writes only the members of its own kind besides the common ones.
    EXPECT_EQ(Text(path + "\\Action6", "EmailList"), "<missing>");
}

TEST_F(AlertSaveTest, TheFirstRuleOfATreeWithoutAlertGetsIdZero) {
    // Removes what SetUp made, including the groups and the counter.
    ASSERT_EQ(DeleteSubKey("Alert", 8, key_.handle), 1);
    CAlert rule;
    rule.GroupId = 3;
    // The group's key cannot exist yet: nothing of the rule is written, and Save says so.
    EXPECT_EQ(CAlert::Save(key_.handle, rule), 0);
    EXPECT_EQ(rule.AlertId, 0);
    EXPECT_EQ(Int("Alert", "AlertMax"), 1);
    EXPECT_FALSE(Exists("Alert\\G_Group3"));
    EXPECT_EQ(Int("", "AlertMax"), -998);  // nothing strays onto the main key's root
}

// A failed save does not give its id back. Gaps in the numbering are therefore normal, and callers
// must not expect consecutive ids.
TEST_F(AlertSaveTest, ARuleWithoutGroupUsesUpAnIdAndFails) {
    CAlert rule;
    rule.GroupId = -1;
    EXPECT_EQ(CAlert::Save(key_.handle, rule), 0);
    EXPECT_EQ(rule.AlertId, 20);
    EXPECT_EQ(Int("Alert", "AlertMax"), 21);
}

TEST_F(AlertSaveTest, ARuleOfAMissingGroupWritesNothing) {
    auto rule = SixActionRule(9);
    // Save must not create the missing group, since the tree would then hold a group key without
    // any properties of a group.
    EXPECT_EQ(CAlert::Save(key_.handle, *rule), 0);
    EXPECT_FALSE(Exists("Alert\\G_Group9"));
    std::list<std::string> groups;
    ASSERT_TRUE(ListSubKeys("Alert", key_.handle, groups));
    EXPECT_EQ(groups, (std::list<std::string>{"G_Group3", "G_Group4"}));
    // The existing groups are checked too, so a rule written into the wrong group would be
    // noticed.
    for (const char* group : {"Alert\\G_Group3", "Alert\\G_Group4"}) {
        std::list<std::string> rules;
        ASSERT_TRUE(ListSubKeys(group, key_.handle, rules));
        EXPECT_TRUE(rules.empty()) << group;
    }
}

TEST_F(AlertSaveTest, AnIdTakenByAnotherConsoleIsSkipped) {
    // The counter still says 20, as if another console had made its key without the counter having
    // moved yet.
    ASSERT_EQ(MakeIniKey(key_.handle, "Alert\\G_Group3\\A_Alert20"), 1);
    // Goes into the key just made, because the handle already stands on it.
    ASSERT_TRUE(PutKeyPropertyString("Label", "theirs", key_.handle));
    CAlert rule;
    rule.GroupId = 3;
    rule.Label = "ours";
    EXPECT_EQ(CAlert::Save(key_.handle, rule), 1);
    // Save finds 20 taken and goes on to 21, leaving the other rule as it is; the counter ends at
    // 22, past both.
    EXPECT_EQ(rule.AlertId, 21);
    EXPECT_EQ(Text("Alert\\G_Group3\\A_Alert20", "Label"), "theirs");
    EXPECT_EQ(Text("Alert\\G_Group3\\A_Alert21", "Label"), "ours");
    EXPECT_EQ(Int("Alert", "AlertMax"), 22);
}

TEST_F(AlertSaveTest, AnActionWithAnIdIsRewrittenInItsExistingKey) {
    const std::string path = "Alert\\G_Group3\\A_Alert5";
    // Makes the rule's key along the way, but without an ActionMax, so the last check can tell
    // whether Save drew an id.
    ASSERT_EQ(MakeIniKey(key_.handle, path + "\\Action7"), 1);
    ASSERT_TRUE(PutKeyPropertyString("TrapIp", "old", key_.handle));
    alerts::CTrapAlertAction trap;
    // Built directly and not through NewAlertAction, so the kind has to be set by hand.
    trap.ActionType = 4;
    trap.ActionId = 7;
    trap.TrapIp = "10.1.1.1";
    EXPECT_TRUE(trap.Save(key_.handle, path));
    EXPECT_EQ(Text(path + "\\Action7", "TrapIp"), "10.1.1.1");
    EXPECT_EQ(Int(path, "ActionMax"), -998);  // an action with an id takes no new one
}

// The rule's key must exist before its actions are written. If it does not, no id is drawn, the
// action keeps -1, and the key is not created on the way.
TEST_F(AlertSaveTest, AnUnreachableRuleKeyWritesNoAction) {
    alerts::CEmailAlertAction email;
    email.ActionType = 0;
    EXPECT_FALSE(CAlertAction::SaveCommon(email, key_.handle, "Alert\\G_Group3\\A_Alert99"));
    EXPECT_EQ(email.ActionId, -1);
    EXPECT_FALSE(Exists("Alert\\G_Group3\\A_Alert99"));
}

// One failing action makes the whole save report 0, but the actions after it are still written.
TEST_F(AlertSaveTest, ASwitchedOffActionIsSkippedAndAnUnknownKindFails) {
    CAlert rule;
    rule.GroupId = 4;
    auto off = alerts::NewAlertAction(0);
    off->enabled = 0;
    auto unknown = alerts::NewAlertAction(1);
    // The object is an SMS action; only its ActionType is moved outside the known range of 0 to 5.
    unknown->ActionType = 9;
    auto sms = alerts::NewAlertAction(1);
    sms->ActionLabel = "still saved";
    rule.m_actions.push_back(std::move(off));
    rule.m_actions.push_back(std::move(unknown));
    rule.m_actions.push_back(std::move(sms));
    EXPECT_EQ(CAlert::Save(key_.handle, rule), 0);
    const std::string path = "Alert\\G_Group4\\A_Alert20";
    std::list<std::string> actions;
    ASSERT_TRUE(ListSubKeys(path, key_.handle, actions));
    // The SMS action is the third in the rule but gets id 1, so neither the skipped nor the
    // unknown action uses one up.
    EXPECT_EQ(actions, std::list<std::string>{"Action1"});
    EXPECT_EQ(Text(path + "\\Action1", "ActionLabel"), "still saved");
    EXPECT_EQ(rule.m_actions[0]->ActionId, -1);

    // Only the switched-off action: nothing to fail.
    CAlert quiet;
    quiet.GroupId = 4;
    quiet.m_actions.push_back(alerts::NewAlertAction(2));
    quiet.m_actions.back()->enabled = 0;
    // Skipping is not a failure, so a rule with only switched-off actions saves with 1.
    EXPECT_EQ(CAlert::Save(key_.handle, quiet), 1);
}

TEST_F(AlertSaveTest, AFailedWriteFailsTheSave) {
    // One property from each stage: ActionStat is common to all actions, Scope belongs to the rule
    // itself, and LEDIp to the last action alone. A failure at any of them must reach the result
    // of Save.
    for (const char* property : {"ActionStat", "Scope", "LEDIp"}) {
        standins::Fault fault;
        fault.kind = standins::FaultKind::ForceStatus;
        fault.status = 0;
        fault.count = 0;
        fault.name = property;
        servers_.data().InjectFault(fault);
        auto rule = SixActionRule(3);
        EXPECT_EQ(CAlert::Save(key_.handle, *rule), 0) << property;
        // The fault has to be cleared before the second save, which shows that the failure came
        // from the fault and that what the failed attempt left behind does not block a new rule.
        servers_.data().ClearFaults();
        EXPECT_EQ(CAlert::Save(key_.handle, *SixActionRule(3)), 1) << property;
    }
}

// Two threads play two consoles that draw ids from the same counter and write into the same group
// at the same time.
TEST_F(AlertSaveTest, TwoConsolesSavingIntoOneGroupGetDistinctIdsAndWholeRules) {
    constexpr int kEach = 12;
    std::vector<int> ids[2];
    auto console = [&](int which) {
        // Each thread opens its own key. A handle remembers the key it stands on, so sharing one
        // would let the threads move it under each other.
        IniKey own;
        ASSERT_EQ(own.opened, 1);
        for (int i = 0; i < kEach; ++i) {
            auto rule = SixActionRule(3);
            rule->Label = "console" + std::to_string(which) + "-" + std::to_string(i);
            EXPECT_EQ(CAlert::Save(own.handle, *rule), 1);
            // Each thread appends only to its own vector, so no lock is needed; the vectors are
            // read after both joins.
            ids[which].push_back(rule->AlertId);
        }
    };
    std::thread first(console, 0);
    std::thread second(console, 1);
    first.join();
    second.join();
    std::set<int> all(ids[0].begin(), ids[0].end());
    all.insert(ids[1].begin(), ids[1].end());
    // A set drops duplicates, so the 24 saves give 24 entries only if no id was handed out twice.
    EXPECT_EQ(all.size(), 2u * kEach);
    for (int which = 0; which < 2; ++which)
        for (int i = 0; i < kEach; ++i) {
            const std::string path = "Alert\\G_Group3\\A_Alert" + std::to_string(ids[which][i]);
            // The label names console and round, so a rule overwritten by the other console would
            // show here even if the ids were distinct.
            EXPECT_EQ(Text(path, "Label"),
                      "console" + std::to_string(which) + "-" + std::to_string(i));
            // Together with the next check this shows that the rule is complete, down to its last
            // action.
            EXPECT_EQ(Int(path, "ActionMax"), 7) << path;
            EXPECT_EQ(Text(path + "\\Action6", "LEDIp"), "10.0.0.9") << path;
        }
    // The counter must lie beyond the highest id in use, or the next save would start on a taken
    // one.
    EXPECT_GT(Int("Alert", "AlertMax"), *all.rbegin());
}

// ---- The collection ----

std::unique_ptr<CAlert> Rule(int id, std::vector<std::string> scope, int disabled = 0) {
    // Sets only what the collection looks at; the rule is not meant to be saved.
    auto rule = std::make_unique<CAlert>();
    rule->AlertId = id;
    rule->Scope = std::move(scope);
    rule->AlertDisable = disabled;
    return rule;
}

// The index maps an object's id to the rules whose scope names it, in the order in which they were
// indexed.
TEST(AlertCollectionTest, IndexesEachRuleOnceUnderEveryObjectItNames) {
    CAlertCollection collection;
    auto group = std::make_unique<CAlertGroup>("G", 2);
    // Names the same object twice; the rule must still appear once in that object's list.
    group->m_alerts.push_back(Rule(1, {"1.SD.1", "1.SD.1", "1.SD.2"}));
    group->m_alerts.push_back(Rule(2, {"1.SD.2"}));
    // These pointers stay valid when the group moves into the collection, because the rules are
    // held by unique_ptr and do not move themselves.
    CAlert* first = group->m_alerts[0].get();
    CAlert* second = group->m_alerts[1].get();
    collection.IndexByMonitor(first);
    // Indexing the same rule again adds nothing, and the null pointer below is ignored.
    collection.IndexByMonitor(first);
    collection.IndexByMonitor(second);
    collection.IndexByMonitor(nullptr);
    // The index does not need the group to be in the collection, but FindAlert is checked only
    // after the group has been added.
    collection.AddGroup(std::move(group));
    ASSERT_NE(collection.RulesOf("1.SD.1"), nullptr);
    EXPECT_EQ(*collection.RulesOf("1.SD.1"), std::vector<CAlert*>{first});
    EXPECT_EQ(*collection.RulesOf("1.SD.2"), (std::vector<CAlert*>{first, second}));
    // An object without rules gives a null pointer, not an empty list, so callers have to check
    // before they dereference.
    EXPECT_EQ(collection.RulesOf("1.SD.3"), nullptr);
    EXPECT_EQ(collection.FindAlert(2), second);
    EXPECT_EQ(collection.FindAlert(3), nullptr);
}

// Group ids are not forced to be unique: both groups stay in the list, while the lookup by id
// shows the one added last.
TEST(AlertCollectionTest, AGroupIdNamedTwiceKeepsBothGroupsAndMapsTheLater) {
    CAlertCollection collection;
    CAlertGroup* earlier = collection.AddGroup(std::make_unique<CAlertGroup>("A", 5));
    earlier->m_alerts.push_back(Rule(1, {"1.SD.1"}));
    collection.IndexByMonitor(earlier->m_alerts[0].get());
    CAlertGroup* later = collection.AddGroup(std::make_unique<CAlertGroup>("B", 5));
    EXPECT_EQ(collection.Groups().size(), 2u);
    EXPECT_EQ(collection.FindGroup(5), later);
    // Taking the later out maps the earlier again; taking that out empties the index.
    EXPECT_TRUE(collection.RemoveGroup(later));
    // Removing the mapped group must look for another with the same id; otherwise the earlier one
    // would still be listed but no longer be found.
    EXPECT_EQ(collection.FindGroup(5), earlier);
    EXPECT_TRUE(collection.RemoveGroup(earlier));
    // The group is no longer in the collection, so the second attempt reports false and changes
    // nothing.
    EXPECT_FALSE(collection.RemoveGroup(earlier));
    EXPECT_EQ(collection.FindGroup(5), nullptr);
    // The rules go out of the index together with their group, so no pointer to them is left
    // behind.
    EXPECT_EQ(collection.RulesOf("1.SD.1"), nullptr);
    EXPECT_TRUE(collection.Groups().empty());
}

// Any value other than 0 counts as disabled, so 1 and 7 make two and the rule with 0 is the only
// enabled one.
TEST(AlertCollectionTest, GroupsCountTheirRulesAndRemoveAllFreesThem) {
    CAlertGroup group("G", 1);
    group.m_alerts.push_back(Rule(1, {}, 0));
    group.m_alerts.push_back(Rule(2, {}, 1));
    group.m_alerts.push_back(Rule(3, {}, 7));
    // The rules were pushed straight into the vector, so the counts are right only after this
    // call.
    group.CountAlerts();
    EXPECT_EQ(group.m_nDisabled, 2);
    EXPECT_EQ(group.m_nEnabled, 1);
    group.RemoveAll();
    EXPECT_TRUE(group.m_alerts.empty());
    // RemoveAll also resets the counts; no further CountAlerts is needed.
    EXPECT_EQ(group.m_nDisabled + group.m_nEnabled, 0);
}

// Compares the two factories, then checks that Clone keeps the concrete type and its members.
TEST(AlertActionTest, EveryKindCopiesWithItsOwnMembersAndDefaults) {
    struct Case {
        int kind;
        bool made;
    } cases[] = {{0, true}, {1, true}, {2, true},   {3, true},
                 {4, true}, {5, true}, {-1, false}, {6, false}};
    for (const Case& c : cases) {
        auto action = alerts::NewAlertAction(c.kind);
        // For a kind outside 0 to 5 this factory returns null, and the caller has to check for it.
        ASSERT_EQ(action != nullptr, c.made) << c.kind;
        if (!action) continue;
        EXPECT_EQ(action->ActionType, c.kind);
        EXPECT_EQ(action->ActionId, -1);
        EXPECT_EQ(action->caltime, 10);
        action->ActionLabel = "copy me";
        auto copy = action->Clone();
        EXPECT_EQ(copy->ActionType, c.kind);
        EXPECT_EQ(copy->ActionLabel, "copy me");
        // typeid on the dereferenced pointer gives the real type of the object, so a Clone that
        // copied only the base part would fail here.
        EXPECT_EQ(typeid(*copy), typeid(*action));
    }
    // The kind chooser's factory: an e-mail action for every kind it does not know.
    for (int kind : {-1, 0, 6, 99}) {
        // Unlike NewAlertAction, this factory does not return null for the kinds tried here.
        auto made = alerts::CreateAlertAction(kind);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(typeid(*made), typeid(alerts::CEmailAlertAction)) << kind;
    }
    EXPECT_EQ(typeid(*alerts::CreateAlertAction(5)), typeid(alerts::CLEDAlertAction));
    alerts::CScriptAlertAction script;
    EXPECT_EQ(script.nPort, 2198);
    EXPECT_EQ(script.isDll, 1);
    alerts::CTrapAlertAction trap;
    EXPECT_EQ(trap.Port, 162);
    alerts::CSoundAlertAction sound;
    sound.SoundPwd = "pw";
    auto soundCopy = sound.Clone();
    // The password belongs to the derived class alone, so this shows that Clone copies more than
    // the common members.
    EXPECT_EQ(static_cast<alerts::CSoundAlertAction&>(*soundCopy).SoundPwd, "pw");
}

}  // namespace alerts_model_test
