// The alert service's pages of the stand-in web service over the sample rules: the two lists in
// the console's JSON form, group creation and removal, switching a rule, and keys that are not
// rules.
#include "alert_pages.h"

#include <json/json.h>

#include <map>
#include <string>

#include "store_handles.h"
#include "zqse_fixture.h"

namespace standins::web {
namespace {

class AlertPagesTest : public ZqseFixture {
protected:
    std::string Page(const std::string& path, const std::map<std::string, std::string>& query) {
        HttpReply reply;
        PageContext context;
        context.dataHost = host_;
        EXPECT_TRUE(AnswerAlertPage(path, query, context, reply)) << path;
        return reply.body;
    }
    static Json::Value Parse(const std::string& text) {
        Json::Value value;
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        std::string errors;
        EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &errors)) << text;
        return value;
    }
    // The n-th member of a list reply, parsed.
    static Json::Value Member(const std::string& list, const std::string& name) {
        return Parse(Parse(list)[name].asString());
    }
    std::string Ini(const std::string& path, const std::string& name) {
        ScopedKey key;
        if (OpenKey(host_, "ZQ_INI", path, key.handle, kPathMode) != 1) return "<no key>";
        vorn::VariableData value;
        return GetKeyProperty(key.handle, name, value) == 1 ? ValueText(value) : "<none>";
    }
};

TEST_F(AlertPagesTest, ListsTheGroupsInIdOrder) {
    const std::string list = Page("getgroup.se", {{"server", "127.0.0.1"}});
    ASSERT_EQ(Parse(list).size(), 2u);
    const Json::Value first = Member(list, "Group_1");
    EXPECT_EQ(first["GroupId"].asInt(), 1);
    EXPECT_EQ(first["IsGroup"].asInt(), 1);
    EXPECT_EQ(first["Label"].asString(), "Servers");
    EXPECT_EQ(Member(list, "Group_2")["Label"].asString(), "Network");
}

TEST_F(AlertPagesTest, ListsEveryRuleWithItsActionsAsStrings) {
    const std::string list = Page("getlist.all", {{"server", "127.0.0.1"}});
    ASSERT_EQ(Parse(list).size(), 3u);
    const Json::Value rule = Member(list, "Alert_2");
    EXPECT_EQ(rule["AlertId"].asInt(), 2);
    EXPECT_EQ(rule["GroupId"].asInt(), 1);
    EXPECT_EQ(rule["Scope"].asString(), "1.SD.2;1.SD.3;");
    ASSERT_TRUE(rule["Action_1"].isString());
    const Json::Value sound = Parse(rule["Action_1"].asString());
    EXPECT_TRUE(sound["ActionType"].isInt());
    EXPECT_EQ(sound["ActionType"].asInt(), 2);
    EXPECT_EQ(sound["SoundName"].asString(), "alarm.wav");
    EXPECT_FALSE(rule.isMember("Action_3"));
    const Json::Value off = Member(list, "Alert_3");
    EXPECT_EQ(off["AlertDisable"].asInt(), 1);
    EXPECT_EQ(Parse(off["Action_2"].asString())["LEDIp"].asString(), "192.168.1.30");
}

TEST_F(AlertPagesTest, AnEmptyTreeAnswersTheEmptyTexts) {
    {
        ScopedKey key;
        ASSERT_EQ(OpenKey(host_, "ZQ_INI", "Alert", key.handle, kPathMode), 1);
        ASSERT_EQ(DeleteKey(key.handle), 1);
    }
    EXPECT_EQ(Page("getgroup.se", {}), "m_lstGroupData is empty");
    EXPECT_EQ(Page("getlist.all", {}), "m_lstAlert is empty");
}

TEST_F(AlertPagesTest, KeysThatAreNotNumberedRulesAreNotListed) {
    struct Case {
        const char* name;
        const char* prefix;
        bool numbered;
        int number;
    } cases[] = {
        {"G_Group12", "G_Group", true, 12}, {"G_Group0", "G_Group", true, 0},
        {"G_Group", "G_Group", false, 0},   {"G_Group012", "G_Group", false, 0},
        {"G_Group-1", "G_Group", false, 0}, {"G_Group1x", "G_Group", false, 0},
        {"A_Alert7", "A_Alert", true, 7},   {"G_Group99999999999", "G_Group", false, 0},
    };
    for (const Case& c : cases) {
        int number = 0;
        EXPECT_EQ(NumberedKeyName(c.name, c.prefix, number), c.numbered) << c.name;
        if (c.numbered) {
            EXPECT_EQ(number, c.number) << c.name;
        }
    }
    Put("1.SD.1", {});  // keeps the fixture's helpers honest about the tree
    {
        ScopedKey key;
        ASSERT_EQ(OpenKey(host_, "ZQ_INI", "Alert\\G_Group1", key.handle, kPathMode), 1);
        std::string stray = "notes";
        ASSERT_EQ(AppendSubKey(key.handle, stray), 1);
    }
    EXPECT_EQ(Parse(Page("getlist.all", {})).size(), 3u);
}

TEST_F(AlertPagesTest, AddsAGroupAboveEveryIdGivenAndRemovesItWithItsRules) {
    const std::string first = Page("addgroup.se", {{"content",
                                                    "{\"GroupId\":-1,\"IsGroup\":1,"
                                                    "\"Label\":\"Web farm\"}"}});
    EXPECT_EQ(first, "3");
    EXPECT_EQ(Ini("Alert\\G_Group3", "Label"), "Web farm");
    EXPECT_EQ(Ini("Alert\\G_Group3", "IsGroup"), "1");
    EXPECT_EQ(Page("addgroup.se", {{"groupid", "3"}}), "ok");
    EXPECT_EQ(Ini("Alert\\G_Group3", "Label"), "<no key>");
    // The id of a removed group is not given again.
    EXPECT_EQ(Page("addgroup.se", {{"content", "{\"Label\":\"Again\"}"}}), "4");
    EXPECT_EQ(Page("addgroup.se", {{"groupid", "1"}}), "ok");
    EXPECT_EQ(Ini("Alert\\G_Group1\\A_Alert1", "Label"), "<no key>");
    EXPECT_EQ(Parse(Page("getlist.all", {})).size(), 1u);
}

TEST_F(AlertPagesTest, RefusesWhatItCannotDo) {
    struct Case {
        const char* path;
        std::map<std::string, std::string> query;
    } cases[] = {
        {"addgroup.se", {{"content", "not json"}}},
        {"addgroup.se", {{"content", "[1,2]"}}},
        {"addgroup.se", {{"content", "{\"Label\":5}"}}},
        {"addgroup.se", {{"groupid", "77"}}},
        {"addgroup.se", {{"groupid", "1\\..\\x"}}},
        {"addgroup.se", {}},
        {"changestate.all", {{"groupid", "1"}, {"alertid", "9"}, {"state", "1"}}},
        {"changestate.all", {{"groupid", "1"}, {"alertid", "x"}, {"state", "1"}}},
        {"changestate.all", {{"groupid", "1"}, {"alertid", "1"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Page(c.path, c.query), "error") << c.path;
    EXPECT_EQ(Ini("Alert\\G_Group1", "Label"), "Servers");
}

TEST_F(AlertPagesTest, SwitchesARuleOffAndOn) {
    EXPECT_EQ(Page("changestate.all", {{"groupid", "1"}, {"alertid", "2"}, {"state", "3"}}), "ok");
    EXPECT_EQ(Ini("Alert\\G_Group1\\A_Alert2", "AlertDisable"), "1");
    EXPECT_EQ(Page("changestate.all", {{"groupid", "1"}, {"alertid", "2"}, {"state", "0"}}), "ok");
    EXPECT_EQ(Ini("Alert\\G_Group1\\A_Alert2", "AlertDisable"), "0");
}

// A rule of group 2 with an e-mail action and a new trap action, as the console sends it.
std::string NewRuleJson(const std::string& groupId = "2") {
    Json::Value rule(Json::objectValue);
    rule["IsGroup"] = 0;
    rule["AlertId"] = -1;
    rule["GroupId"] =
        Json::Value(groupId == "\"2\"" ? Json::Value("2") : Json::Value(std::stoi(groupId)));
    rule["Label"] = "Disk full";
    rule["Remark"] = "night shift";
    rule["Scope"] = "1.SD.1;";
    rule["TplCondition"] = 1;
    rule["TplId"] = "Disk;";
    rule["AlertDisable"] = 0;
    Json::Value email(Json::objectValue);
    email["ActionId"] = -1;
    email["ActionType"] = 0;
    email["ActionStat"] = "1;2;12;";
    email["EmailList"] = "4;17;";
    Json::Value trap(Json::objectValue);
    trap["ActionId"] = -1;
    trap["ActionType"] = 4;
    trap["TrapComm"] = "private";
    trap["Port"] = 162;
    Json::StreamWriterBuilder styled;
    rule["Action_1"] = Json::writeString(styled, email);
    rule["Action_2"] = Json::writeString(styled, trap);
    return Json::writeString(styled, rule);
}

TEST_F(AlertPagesTest, AddsARuleWithItsActionsWhereTheConsolesWriterWouldAndListsIt) {
    const Json::Value stored = Parse(Page("getalert.all", {{"content", NewRuleJson()}}));
    // AlertMax of the sample suggests 4.
    EXPECT_EQ(stored["AlertId"].asInt(), 4);
    EXPECT_EQ(stored["GroupId"].asInt(), 2);
    EXPECT_EQ(stored["Label"].asString(), "Disk full");
    EXPECT_EQ(Ini("Alert", "AlertMax"), "5");
    EXPECT_EQ(Ini("Alert\\G_Group2\\A_Alert4", "Scope"), "1.SD.1;");
    EXPECT_EQ(Ini("Alert\\G_Group2\\A_Alert4\\Action1", "ActionStat"), "1;2;12;");
    EXPECT_EQ(Ini("Alert\\G_Group2\\A_Alert4\\Action2", "TrapComm"), "private");
    const Json::Value trap = Parse(stored["Action_2"].asString());
    EXPECT_EQ(trap["ActionId"].asInt(), 2);
    EXPECT_EQ(trap["Port"].asInt(), 162);
    const std::string list = Page("getlist.all", {});
    ASSERT_EQ(Parse(list).size(), 4u);
    EXPECT_EQ(Member(list, "Alert_4")["Label"].asString(), "Disk full");
}

TEST_F(AlertPagesTest, EditsReplaceTheRuleAndItsActionsAndDeletesRemoveIt) {
    const Json::Value added = Parse(Page("getalert.all", {{"content", NewRuleJson()}}));
    Json::Value edit = added;
    edit["Label"] = "Disk nearly full";
    Json::Value kept = Parse(added["Action_2"].asString());
    kept["TrapComm"] = "secret";
    Json::StreamWriterBuilder compact;
    edit["Action_1"] = Json::writeString(compact, kept);
    edit.removeMember("Action_2");
    const Json::Value stored =
        Parse(Page("editalert.all", {{"content", Json::writeString(compact, edit)}}));
    EXPECT_EQ(stored["Label"].asString(), "Disk nearly full");
    EXPECT_FALSE(stored.isMember("Action_2"));
    EXPECT_EQ(Parse(stored["Action_1"].asString())["ActionId"].asInt(), 2);
    EXPECT_EQ(Ini("Alert\\G_Group2\\A_Alert4\\Action1", "ActionStat"), "<no key>");
    EXPECT_EQ(Ini("Alert\\G_Group2\\A_Alert4\\Action2", "TrapComm"), "secret");

    EXPECT_EQ(Page("delalert.all", {{"groupid", "2"}, {"alertid", "4"}}), "ok");
    EXPECT_EQ(Ini("Alert\\G_Group2\\A_Alert4", "Label"), "<no key>");
    EXPECT_EQ(Page("delalert.all", {{"groupid", "2"}, {"alertid", "4"}}), "error");
}

TEST_F(AlertPagesTest, RefusesRulesItCannotPlace) {
    Json::Value noActions = Parse(NewRuleJson());
    Json::StreamWriterBuilder compact;
    struct Case {
        const char* name;
        const char* path;
        std::map<std::string, std::string> query;
    };
    Json::Value unknown = noActions;
    unknown["AlertId"] = 99;
    Json::Value badAction = noActions;
    badAction["Action_1"] = "{not json";
    const std::vector<Case> cases = {
        {"no content", "getalert.all", {}},
        {"not JSON", "getalert.all", {{"content", "{\"GroupId\":"}}},
        {"not an object", "getalert.all", {{"content", "[1,2]"}}},
        {"a group id as text", "getalert.all", {{"content", NewRuleJson("\"2\"")}}},
        {"a missing group", "getalert.all", {{"content", NewRuleJson("8")}}},
        {"a negative group", "getalert.all", {{"content", NewRuleJson("-1")}}},
        {"too long", "getalert.all", {{"content", NewRuleJson() + std::string(70000, ' ')}}},
        {"an action that does not read",
         "getalert.all",
         {{"content", Json::writeString(compact, badAction)}}},
        {"an unknown rule", "editalert.all", {{"content", Json::writeString(compact, unknown)}}},
        {"a rule id as text", "delalert.all", {{"groupid", "2"}, {"alertid", "3;x"}}},
        {"a path in the id", "delalert.all", {{"groupid", "2\\..\\1"}, {"alertid", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Page(c.path, c.query), "error");
    }
    EXPECT_EQ(Parse(Page("getlist.all", {})).size(), 3u);
}

}  // namespace
}  // namespace standins::web
