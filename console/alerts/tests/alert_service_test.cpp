// The alert service's requests and the loading of the collection: the exact URLs and the replies
// a service may give, against a scripted web service; then the stand-in web service over the
// stand-in data server, where a rule saved by the console is listed back whole.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <json/json.h>

#include "alert_servers.h"
#include "console/alerts/alert.h"
#include "console/alerts/alert_collection.h"
#include "console/alerts/alert_collection_access.h"
#include "console/alerts/alert_rules_filler.h"
#include "console/alerts/alert_service.h"
#include "console/alerts/cop_alert_json.h"
#include "console/alerts/email_alert_action.h"
#include "console/alerts/led_alert_action.h"
#include "console/alerts/operate_group.h"
#include "console/alerts/script_alert_action.h"
#include "console/alerts/sms_alert_action.h"
#include "console/alerts/sound_alert_action.h"
#include "console/alerts/trap_alert_action.h"
#include "console/common/alert_rules_source.h"
#include "console/core/document_slots.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/json_text.h"
#include "testing/http_test_server.h"

namespace alert_service_test {

using alerts::CAlert;
using alerts::CAlertCollection;
using alerts_test::AlertServers;
using alerts_test::IniKey;
using alerts_test::LoginHost;

// The target of a seen request without the leading "/".
std::string Target(const tarvex_test::SeenRequest& r) { return r.path; }

// One group object's JSON text as the service wraps it.
std::string Wrapped(const std::string& prefix, const std::vector<std::string>& members) {
    // The keys count from 1 and the values are JSON texts, not nested objects. One member
    // {"GroupId":3} with the prefix Group_ becomes {"Group_1":"{\"GroupId\":3}"}, so a reader has
    // to parse twice.
    Json::Value list(Json::objectValue);
    for (std::size_t i = 0; i < members.size(); ++i)
        list[prefix + std::to_string(i + 1)] = members[i];
    return WriteJsonCompact(list);
}

// A scripted alert service: each path answers its reply ("<reset>" closes without a word).
class ScriptedService {
public:
    // Declared before server because members are destroyed in reverse order: the handler reads
    // this map, so it has to outlive the server. Tests fill it before they send the first request.
    std::map<std::string, std::string> replies;  // by path ("/getgroup.se" ...)
    tarvex_test::TestHttpServer server{[this](const tarvex_test::SeenRequest& r) {
        const std::string path = r.path.substr(0, r.path.find('?'));
        const auto found = replies.find(path);
        if (found == replies.end()) return tarvex_test::Reply(404, "no such page");
        // An empty string means no answer at all here, while an empty reply text still goes out as
        // a 200 with an empty body. The tests rely on that difference.
        return found->second == "<reset>" ? std::string() : tarvex_test::Reply(200, found->second);
    }};
    // Installs itself as the data host when built and withdraws when destroyed, which happens
    // before the server stops because it is declared after it.
    LoginHost host;
    ScriptedService() { host.webPort = server.Port(); }
    // Gives the requests with their queries, in the order the server recorded them.
    std::vector<std::string> Seen() const {
        std::vector<std::string> out;
        for (const auto& r : server.Requests()) out.push_back(Target(r));
        return out;
    }
};

// The label is pasted in without escaping, so it must not hold quotes or backslashes.
std::string Group(int id, const std::string& label) {
    return "{\"GroupId\":" + std::to_string(id) + ",\"IsGroup\":1,\"Label\":\"" + label + "\"}";
}

TEST(AlertServiceRequestTest, EachRequestSendsItsExactUrl) {
    ScriptedService service;
    // This text is the service's way to say there are no groups. Load succeeds on it and sends no
    // request for rules, which is why the expected list has no "/getlist.all".
    service.replies["/getgroup.se"] = "m_lstGroupData is empty";
    service.replies["/addgroup.se"] = "17";
    service.replies["/changestate.all"] = "ok";
    CAlertCollection collection;
    EXPECT_TRUE(collection.Load("127.0.0.1"));
    CAlert carrier;
    // The quotes have to survive two encodings: JSON turns each into a backslash and a quote, and
    // the URL turns that pair into %5C%22.
    carrier.Label = "Web \"farm\"";
    EXPECT_EQ(alerts::AddAlertGroup(carrier), 17);
    // The number in the reply is written into both ids of the carrier.
    EXPECT_EQ(carrier.AlertId, 17);
    EXPECT_EQ(carrier.GroupId, 17);
    CAlert group;
    group.GroupId = 4;
    // Deleting uses the same page as adding; the query tells them apart, groupid= here against
    // content= for a new group.
    EXPECT_TRUE(CAlert::DeleteGroup(group));
    CAlert rule;
    rule.GroupId = 2;
    rule.AlertId = 5;
    // State 3 is sent as state=1: the request carries a flag, not the number passed in.
    EXPECT_TRUE(CAlert::ChangeState(rule, 3));
    EXPECT_TRUE(CAlert::ChangeState(rule, 0));
    // The exact text matters, with its three-space indent, spaces around the colons and final line
    // feed, because it is encoded byte by byte. GroupId is -1 since the carrier had no id when it
    // was sent.
    const std::string json =
        "{\n   \"GroupId\" : -1,\n   \"IsGroup\" : 1,\n   \"Label\" : "
        "\"Web \\\"farm\\\"\"\n}\n";
    std::string encoded;
    // The unsigned type keeps bytes above 127 valid for isalnum, which is undefined for negative
    // values other than EOF.
    for (unsigned char c : json) {
        const bool keep =
            std::isalnum(c) || c == '*' || c == '-' || c == '.' || c == '=' || c == '_';
        // Room for "%", two hex digits and the closing null. A space becomes %20 and not "+", and
        // a line feed becomes %0A.
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", c);
        encoded += keep ? std::string(1, static_cast<char>(c)) : std::string(hex);
    }
    // Checks the encoder above on a known piece, so that a slip in it is not mistaken for a wrong
    // URL.
    EXPECT_NE(encoded.find("Web%20%5C%22farm"), std::string::npos);
    EXPECT_EQ(service.Seen(), (std::vector<std::string>{
                                  "/getgroup.se?server=127.0.0.1",
                                  "/addgroup.se?content=" + encoded,
                                  "/addgroup.se?groupid=4",
                                  "/changestate.all?groupid=2&alertid=5&state=1",
                                  "/changestate.all?groupid=2&alertid=5&state=0",
                              }));
}

TEST(AlertServiceRequestTest, ARequestFailsOnErrorAndOnNoAnswer) {
    // Of these replies, "error" and a dropped connection count as failures. For the others the
    // group's id is the leading number, 12 for "12abc", or 0 where there is none, and ChangeState
    // reports success.
    struct Case {
        const char* reply;
        int groupId;   // AddAlertGroup's answer
        bool changed;  // ChangeState's
    } cases[] = {
        {"error", -1, false}, {"<reset>", -1, false},
        {"", 0, true},        {"<html><body>Busy</body></html>", 0, true},
        {"12abc", 12, true},  {"ok", 0, true},
    };
    for (const Case& c : cases) {
        // A new service for each case, so neither replies nor recorded requests carry over.
        ScriptedService service;
        service.replies["/addgroup.se"] = c.reply;
        service.replies["/changestate.all"] = c.reply;
        CAlert carrier;
        carrier.Label = "G";
        EXPECT_EQ(alerts::AddAlertGroup(carrier), c.groupId) << c.reply;
        EXPECT_EQ(CAlert::ChangeState(carrier, 1), c.changed) << c.reply;
    }
    // Needed because the data host of the last scripted service was withdrawn with it; this one
    // gives a login whose port refuses the connection.
    LoginHost nobody;
    nobody.webPort = 1;  // nothing listens there
    CAlert carrier;
    EXPECT_EQ(alerts::AddAlertGroup(carrier), -1);
    EXPECT_FALSE(CAlert::DeleteGroup(carrier));
}

TEST(AlertServiceLoadTest, FailsOnEveryReplyThatIsNotAList) {
    // The requests column tells how far Load got: 1 means it ended at the groups, 2 that it went
    // on to ask for rules. An empty reply is treated differently in the two places: it fails the
    // load for groups but means no rules in the second request.
    struct Case {
        const char* groups;
        const char* rules;
        bool loaded;
        std::size_t requests;
    } cases[] = {
        {"m_lstGroupData is empty", "error", true, 1},
        {"error", "", false, 1},
        {"", "", false, 1},
        {"<reset>", "", false, 1},
        {"<html>500</html>", "", false, 1},
        {"{\"Group_1\":5}", "", false, 1},
        {"{\"Group_2\":\"{}\"}", "", false, 1},
        {"{\"Group_1\":\"{nope\"}", "", false, 1},
        {"group-list", "error", false, 2},
        {"group-list", "<reset>", false, 2},
        {"group-list", "", true, 2},
        {"group-list", "m_lstAlert is empty", true, 2},
        {"group-list", "<html>", false, 2},
        {"group-list", "{\"Alert_1\":7}", false, 2},
        {"group-list", "{\"Alert_1\":\"\"}", false, 2},
        {"group-list", "{\"Alert_1\":\"{\\\"Action_1\\\":\\\"{bad\\\"}\"}", false, 2},
    };
    for (const Case& c : cases) {
        ScriptedService service;
        // "group-list" is a mark of this table, replaced by a proper list of one group so that the
        // rules reply decides the outcome.
        service.replies["/getgroup.se"] = std::string(c.groups) == "group-list"
                                              ? Wrapped("Group_", {Group(3, "Servers")})
                                              : c.groups;
        service.replies["/getlist.all"] = c.rules;
        CAlertCollection collection;
        EXPECT_EQ(collection.Load("127.0.0.1"), c.loaded) << c.groups << " / " << c.rules;
        EXPECT_EQ(service.Seen().size(), c.requests) << c.groups << " / " << c.rules;
        // The other successful case has an empty group list, so there is no group to look at.
        if (c.loaded && c.requests == 2) {
            ASSERT_EQ(collection.Groups().size(), 1u);
            EXPECT_EQ(collection.Groups()[0]->m_nGroupId, 3);
            EXPECT_TRUE(collection.Groups()[0]->m_alerts.empty());
        }
    }
}

// The JSON of one action as the service sends it.
std::string Action(int type, int condition, const std::string& stat,
                   const std::string& extra = "") {
    // sendbeOk is 2 and useflow 1 so a test can tell a flag set by exactly 1 from one set by any
    // nonzero value. The extra text has to start with a comma, as it is pasted in before the
    // closing brace.
    return "{\"ActionId\":1,\"ActionType\":" + std::to_string(type) +
           ",\"ActionCondition\":" + std::to_string(condition) + ",\"ActionStat\":\"" + stat +
           "\",\"sendbeOk\":2,\"useflow\":1" + extra + "}";
}

std::string Rule(int group, int id, const std::string& scope,
                 const std::vector<std::string>& actions) {
    // Actions go in as JSON texts. Once Wrapped packs the rule as a text too, an action is escaped
    // twice and has to be parsed at the third level. GroupIdText is a member the reader has to
    // pass over.
    Json::Value rule(Json::objectValue);
    rule["GroupId"] = group;
    rule["AlertId"] = id;
    rule["Scope"] = scope;
    rule["Label"] = "rule" + std::to_string(id);
    rule["GroupIdText"] = "ignored";
    for (std::size_t i = 0; i < actions.size(); ++i)
        rule["Action_" + std::to_string(i + 1)] = actions[i];
    return WriteJsonCompact(rule);
}

TEST(AlertServiceLoadTest, BuildsGroupsRulesAndActionsFromTheReplies) {
    ScriptedService service;
    service.replies["/getgroup.se"] =
        Wrapped("Group_", {Group(3, "Servers"), "{\"GroupId\":\"4\",\"Label\":\"text id\"}",
                           Group(5, ""), Group(6, "Network")});
    // The first rule's scope has no closing ";" after its second id, its last action has a kind
    // the console does not know, and the second rule names a group that is not in the list.
    service.replies["/getlist.all"] =
        Wrapped("Alert_",
                {Rule(3, 1, "1.SD.1;1.SD.2",
                      {Action(0, 1, "0;2;", ",\"EmailList\":\"4;12;\",\"SendSever\":2"),
                       Action(1, 1, "10;"), Action(5, 1, "4;", ",\"LEDIp\":\"10.0.0.9\""),
                       Action(8, 1, "1;")}),
                 Rule(9, 2, "1.SD.3;", {}), Rule(6, -1, "1.SD.4;", {}), Rule(6, 7, "1.SD.1;", {})});
    CAlertCollection collection;
    ASSERT_TRUE(collection.Load("127.0.0.1"));
    ASSERT_EQ(collection.Groups().size(), 2u);  // 4 (id as a text) and 5 (no name) skipped
    const alerts::CAlertGroup& servers = *collection.Groups()[0];
    EXPECT_EQ(servers.m_strName, "Servers");
    ASSERT_EQ(servers.m_alerts.size(), 1u);
    const CAlert& rule = *servers.m_alerts[0];
    // An id counts only when a ";" closes it: "1.SD.1;1.SD.2" gives 1.SD.1, and the rest after the
    // last ";" is dropped.
    EXPECT_EQ(rule.Scope, std::vector<std::string>{"1.SD.1"});
    ASSERT_EQ(rule.m_actions.size(), 3u);  // the kind 8 action is not this console's
    // The static_cast is right only while kind 0 builds an email action and the order of the reply
    // is kept; the size check above guards the index, not the class.
    const auto& email = static_cast<const alerts::CEmailAlertAction&>(*rule.m_actions[0]);
    EXPECT_EQ(email.ActionStat, (std::vector<int>{0, 2}));
    EXPECT_EQ(email.EmailList, (std::vector<int>{4, 12}));
    EXPECT_EQ(email.SendSever, 2);
    EXPECT_EQ(email.sendbeOk, 0);  // only exactly 1 sets a flag
    EXPECT_EQ(email.useflow, 1);
    EXPECT_EQ(rule.m_actions[1]->ActionStat, std::vector<int>{10});
    EXPECT_EQ(static_cast<const alerts::CLEDAlertAction&>(*rule.m_actions[2]).LEDIp, "10.0.0.9");
    EXPECT_EQ(collection.FindAlert(2), nullptr);  // its group 9 is not listed
    EXPECT_NE(collection.FindAlert(7), nullptr);
    ASSERT_NE(collection.RulesOf("1.SD.1"), nullptr);
    // Rule 1 in group 3 and rule 7 in group 6 both name this object, so the index spans groups.
    EXPECT_EQ(collection.RulesOf("1.SD.1")->size(), 2u);
    // The unclosed id never entered the index. An object without rules gives a null pointer, not
    // an empty list, so callers have to test for it.
    EXPECT_EQ(collection.RulesOf("1.SD.2"), nullptr);
}

TEST(AlertServiceLoadTest, AnActionWithoutKindOrConditionStopsTheLoad) {
    // One run leaves out the kind and the other the condition, with -1 standing for the absent
    // value.
    for (const auto& [type, condition] : {std::pair{-1, 1}, std::pair{0, -1}}) {
        ScriptedService service;
        service.replies["/getgroup.se"] =
            Wrapped("Group_", {Group(1, "First"), Group(2, "Second")});
        // The faulty action comes second in its rule, after a good one, so a rule already partly
        // built has to be given up.
        service.replies["/getlist.all"] = Wrapped(
            "Alert_", {Rule(1, 1, "1.SD.1;", {Action(0, 1, "1;")}),
                       Rule(2, 2, "1.SD.2;", {Action(0, 1, "1;"), Action(type, condition, "1;")})});
        CAlertCollection collection;
        // A failed Load does not leave the collection empty, so a caller cannot take the result
        // false to mean that nothing is held.
        EXPECT_FALSE(collection.Load("127.0.0.1"));
        // The group built before stays; the one being built is dropped with its rules.
        ASSERT_EQ(collection.Groups().size(), 1u);
        EXPECT_EQ(collection.Groups()[0]->m_nGroupId, 1);
        EXPECT_EQ(collection.RulesOf("1.SD.2"), nullptr);
    }
}

TEST(AlertServiceLoadTest, ADoubledGroupIdIsFreedOnceAtReload) {
    ScriptedService service;
    service.replies["/getgroup.se"] = Wrapped("Group_", {Group(3, "First"), Group(3, "Again")});
    service.replies["/getlist.all"] =
        Wrapped("Alert_", {Rule(3, 1, "1.SD.1;", {Action(2, 1, "1;")})});
    CAlertCollection collection;
    ASSERT_TRUE(collection.Load("127.0.0.1"));
    ASSERT_EQ(collection.Groups().size(), 2u);
    // Lookup by id finds the later group, so "First" can be reached only through Groups(). A
    // release that went through the id lookup would miss "First".
    EXPECT_EQ(collection.FindGroup(3)->m_strName, "Again");
    // Both groups hold the rule (the service named it for both); the index lists each once.
    EXPECT_EQ(collection.RulesOf("1.SD.1")->size(), 2u);
    ASSERT_TRUE(
        collection.Reload("127.0.0.1"));  // under LeakSanitizer: nothing lost, nothing freed twice
    // The same counts as before show that Reload replaces the old groups and index entries and
    // does not add to them.
    EXPECT_EQ(collection.Groups().size(), 2u);
    EXPECT_EQ(collection.RulesOf("1.SD.1")->size(), 2u);
}

TEST(AlertJsonListTest, ReadsTheListsOrGivesTheirCodes) {
    std::list<CGroupData::Record> groups;
    // The status is 1 for a list that was read.
    EXPECT_EQ(alerts::CoperateGroup::JsonAllin(groups, Wrapped("Group_", {Group(1, "A")})), 1);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups.front().Label, "A");
    // Valid JSON that is an array and not an object gets the code 1000, not an empty list.
    EXPECT_EQ(alerts::CoperateGroup::JsonAllin(groups, "[]"), 1000);
    alerts::AlertJsonList rules;
    // For rules, an empty reply and the "is empty" text both give status 1 and leave the list as
    // it was, empty.
    EXPECT_EQ(alerts::CopAlertJson::ParsetheList(rules, ""), 1);
    EXPECT_EQ(alerts::CopAlertJson::ParsetheList(rules, "m_lstAlert is empty"), 1);
    EXPECT_TRUE(rules.empty());
    // An empty object still counts as a rule at this stage, so the list has two entries.
    EXPECT_EQ(alerts::CopAlertJson::ParsetheList(
                  rules, Wrapped("Alert_", {Rule(1, 1, "", {Action(3, 1, "1;")}), "{}"})),
              1);
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules.front()->actions.size(), 1u);
    // The caller has to free the records through this call, which also empties the list.
    alerts::FreeAlertJsonList(rules);
    EXPECT_TRUE(rules.empty());
    EXPECT_EQ(alerts::ReplyNumber("17"), 17);
    // Digits have to come first. A text without a leading number gives 0, and so does 99999999999,
    // which is above the int maximum of 2147483647, so 0 alone does not tell why.
    EXPECT_EQ(alerts::ReplyNumber("x17"), 0);
    EXPECT_EQ(alerts::ReplyNumber(""), 0);
    EXPECT_EQ(alerts::ReplyNumber("99999999999"), 0);
}

// ---- Against the stand-ins ----

class AlertStandinTest : public ::testing::Test {
protected:
    // Built anew for each test with the sample data and a web service. Its LoginHost installs the
    // login, so the tests need no host of their own.
    AlertServers servers_;
};

TEST_F(AlertStandinTest, LoadsTheSampleGroupsAndRules) {
    CAlertCollection collection;
    ASSERT_TRUE(collection.Load("127.0.0.1"));
    // The names, counts and ids below belong to the sample data; changing the fixtures means
    // changing these checks.
    ASSERT_EQ(collection.Groups().size(), 2u);
    EXPECT_EQ(collection.Groups()[0]->m_strName, "Servers");
    EXPECT_EQ(collection.Groups()[0]->m_alerts.size(), 2u);
    const CAlert* off = collection.FindAlert(3);
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->AlertDisable, 1);
    ASSERT_EQ(off->m_actions.size(), 2u);
    EXPECT_EQ(static_cast<const alerts::CLEDAlertAction&>(*off->m_actions[1]).LEDIp,
              "192.168.1.30");
    EXPECT_EQ(collection.FindAlert(2)->TplId, std::vector<std::string>{"Oracle"});
}

TEST_F(AlertStandinTest, ARuleSavedByTheConsoleIsListedBackUnchanged) {
    // Holds one action of each kind from 0 to 5, with values set on purpose so that a field lost
    // on the way shows up.
    CAlert rule;
    rule.GroupId = 2;
    rule.Label = "Uplink errors";
    rule.Remark = "all kinds";
    rule.Scope = {"1.SD.4", "1.SD.4.SubMonitor.Ping_1"};
    rule.TplCondition = 2;
    rule.TplId = {"Ping", "Interface"};
    rule.IncludeType = 1;
    auto email = std::make_unique<alerts::CEmailAlertAction>();
    // Set by hand because the object is made directly and not through NewAlertAction. It has to
    // match the class, since the number is what tells the reader which class to build.
    email->ActionType = 0;
    email->EmailList = {1, 2};
    email->Email = "net@example.com";
    email->EmailTpl = "tpl1";
    email->SendSever = 3;
    auto sms = std::make_unique<alerts::CSmsAlertAction>();
    sms->ActionType = 1;
    sms->SmsList = {1};
    sms->SmsSendType = 1;
    auto sound = std::make_unique<alerts::CSoundAlertAction>();
    sound->ActionType = 2;
    sound->SoundPwd = "kept";
    sound->PlayExe = "player";
    auto script = std::make_unique<alerts::CScriptAlertAction>();
    script->ActionType = 3;
    script->isRemote = 1;
    script->isDll = 0;
    script->nPort = 2200;
    script->ArguName = "--now";
    auto trap = std::make_unique<alerts::CTrapAlertAction>();
    trap->ActionType = 4;
    trap->TrapOid = "1.3.6.1";
    trap->Port = 1162;
    auto led = std::make_unique<alerts::CLEDAlertAction>();
    led->ActionType = 5;
    led->LEDIp = "10.9.9.9";
    rule.m_actions.push_back(std::move(email));
    rule.m_actions.push_back(std::move(sms));
    rule.m_actions.push_back(std::move(sound));
    rule.m_actions.push_back(std::move(script));
    rule.m_actions.push_back(std::move(trap));
    rule.m_actions.push_back(std::move(led));
    // Fields common to the kinds are filled in one place; the label differs by kind, "kind 0" to
    // "kind 5", so swapped actions would show in the comparison.
    for (auto& action : rule.m_actions) {
        action->ActionStat = {3, 10};
        action->ActionLabel = "kind " + std::to_string(action->ActionType);
        action->ActionCondition = 2;
        action->ActionParam = "5";
        action->sendbeOk = 1;
        action->maxnum = 20;
    }
    {
        // The block closes the key before the collection is loaded through the web service.
        IniKey key;
        ASSERT_EQ(CAlert::Save(key.handle, rule), 1);
    }
    // The sample already has a rule 3; Save gives the new rule the id 4 and writes it into the
    // object.
    EXPECT_EQ(rule.AlertId, 4);

    CAlertCollection collection;
    ASSERT_TRUE(collection.Load("127.0.0.1"));
    const CAlert* back = collection.FindAlert(rule.AlertId);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GroupId, 2);
    EXPECT_EQ(back->Label, rule.Label);
    EXPECT_EQ(back->Remark, rule.Remark);
    EXPECT_EQ(back->Scope, rule.Scope);
    EXPECT_EQ(back->TplCondition, 2);
    EXPECT_EQ(back->TplId, rule.TplId);
    EXPECT_EQ(back->IncludeType, 1);
    ASSERT_EQ(back->m_actions.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        AlertActionJsonRecord saved, loaded;
        rule.m_actions[i]->ToRecord(saved);
        back->m_actions[i]->ToRecord(loaded);
        // Index i pairs the actions, so this also demands that their order is kept.
        EXPECT_EQ(CAlertAction::Json(loaded), CAlertAction::Json(saved)) << i;
        // typeid on the dereferenced pointers gives the dynamic classes, so an action rebuilt as
        // another class fails here.
        EXPECT_EQ(typeid(*back->m_actions[i]), typeid(*rule.m_actions[i]));
    }
}

TEST_F(AlertStandinTest, TheDocumentsSlotAndTheLowerAreasViewFollowTheService) {
    // Registered before the document is made, so that the document can supply the collection.
    alerts::RegisterAlertCollectionSlot();
    CHqDataDocoment document;
    CAlertCollection* collection = alerts::GetAlertCollection(document);
    ASSERT_NE(collection, nullptr);
    // Nothing here calls Load: getting the collection from the document is enough to have it
    // filled from the service.
    EXPECT_EQ(collection->Groups().size(), 2u);
    EXPECT_EQ(alerts::GetAlertCollection(document), collection);

    // The lambda keeps a reference to the local document, so the source has to be withdrawn before
    // the document is destroyed; SetAlertRulesSource({}) below does that.
    alerts::InstallAlertRulesSource([&document]() { return &document; });
    const std::vector<AlertGroupInfo> groups = ListAlertGroups(false);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1].name, "Network");
    EXPECT_EQ(groups[1].disabledCount, 1);
    EXPECT_EQ(groups[0].enabledCount, 2);
    AlertRuleInfo found;
    ASSERT_TRUE(FindAlertRule(2, found));
    EXPECT_EQ(found.scope, (std::vector<std::string>{"1.SD.2", "1.SD.3"}));
    EXPECT_EQ(found.actionCount, 2);

    const int id = AddAlertRuleGroup("Web farm");
    EXPECT_EQ(id, 3);
    EXPECT_TRUE(RenameAlertRuleGroup(id, "Web servers"));
    // The new name shows in the loaded collection at once, since false asks for no refresh.
    EXPECT_EQ(ListAlertGroups(false).back().name, "Web servers");
    EXPECT_TRUE(DeleteAlertRuleGroup(1));
    // Rule 2 belonged to group 1 and went with it. Deleting the same group again reports false.
    EXPECT_FALSE(FindAlertRule(2, found));
    EXPECT_FALSE(DeleteAlertRuleGroup(1));
    // A refresh reloads the same collection from the service: the group the service made is
    // there under its stored name, the deleted one is gone.
    const std::vector<AlertGroupInfo> reloaded = ListAlertGroups(true);
    ASSERT_EQ(reloaded.size(), 2u);
    EXPECT_EQ(reloaded[0].groupId, 2);
    EXPECT_EQ(reloaded[1].name, "Web farm");
    // A refresh fills the existing object again, so pointers to the collection stay good, unlike
    // what was inside it.
    EXPECT_EQ(alerts::GetAlertCollection(document), collection);

    // Without a source the calls still answer: an empty list, -1 for a new group and false for a
    // lookup.
    SetAlertRulesSource({});
    EXPECT_TRUE(ListAlertGroups(false).empty());
    EXPECT_EQ(AddAlertRuleGroup("x"), -1);
    EXPECT_FALSE(FindAlertRule(3, found));
    // The slot types are shared by the whole process, so they are cleared for the tests that
    // follow.
    ClearDocumentSlotTypes();
}

}  // namespace alert_service_test
