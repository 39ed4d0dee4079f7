// The rule list pages of the stand-in web service against a stand-in data server holding the
// sample rules: members in ascending rule id, integers and texts as stored, saves and deletes,
// and what is refused.
#include "rule_pages.h"

#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "zqse_fixture.h"

namespace standins::web {
namespace {

class RulePagesTest : public ZqseFixture {
protected:
    void Load(const std::string& lines) {
        const std::filesystem::path extra = dir_.string() + "-extra";
        std::filesystem::create_directories(extra);
        std::ofstream(extra / "90_test.txt") << lines;
        std::string error;
        ASSERT_TRUE(data_->LoadFixtures(extra.string(), &error)) << error;
        std::error_code ec;
        std::filesystem::remove_all(extra, ec);
    }
    HttpReply Page(const std::string& path, const std::map<std::string, std::string>& query) {
        HttpReply reply;
        PageContext context;
        context.dataHost = host_;
        EXPECT_TRUE(AnswerRulePage(path, query, context, reply)) << path;
        return reply;
    }
    static Json::Value Parse(const std::string& text) {
        Json::Value value;
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        std::string errors;
        EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &errors)) << text;
        return value;
    }
};

TEST_F(RulePagesTest, ListsTheRulesInIdOrderWithTheirMembersAsStored) {
    Load("key ZQ_INI SyslogRule\\2\nprop Name text Early\nprop Level int 8\n");
    const HttpReply reply = Page("syslog.json", {{"server", "127.0.0.1"}, {"record", ""}});
    const Json::Value list = Parse(reply.body);
    ASSERT_EQ(list.size(), 4u);
    std::vector<int> ids;
    for (int n = 1; n <= 4; ++n) {
        const Json::Value rule = Parse(list["SyslogConfig_" + std::to_string(n)].asString());
        ids.push_back(rule["RuleId"].asInt());
    }
    EXPECT_EQ(ids, (std::vector<int>{2, 5, 7, 12}));
    const Json::Value early = Parse(list["SyslogConfig_1"].asString());
    EXPECT_TRUE(early["Level"].isInt());
    EXPECT_EQ(early["Name"].asString(), "Early");
    const Json::Value login = Parse(list["SyslogConfig_2"].asString());
    EXPECT_EQ(login["Key"].asString(), "authentication failure");
    EXPECT_EQ(login["Facility"].asInt(), 4);

    const Json::Value traps = Parse(Page("snmptrap.json", {{"record", ""}}).body);
    ASSERT_EQ(traps.size(), 2u);
    EXPECT_EQ(Parse(traps["SnmpTrap_1"].asString())["IncludeId"].asString(), "1.SD.1; 1.SD.2;");
}

TEST_F(RulePagesTest, ASavedRuleIsListedUnderANewIdAndAReplacedOneKeepsItsId) {
    // A new rule takes the id above every stored one and the last handed out.
    const std::string added =
        Page("syslog.json", {{"server", "127.0.0.1"}, {"record", R"({"RuleId": -1, "Name": "New",
                                                      "Facility": 3, "Key": 7, "Stray": 1})"}})
            .body;
    EXPECT_EQ(added, "13");
    const Json::Value list = Parse(Page("syslog.json", {{"record", ""}}).body);
    ASSERT_EQ(list.size(), 4u);
    const Json::Value rule = Parse(list["SyslogConfig_4"].asString());
    EXPECT_EQ(rule["RuleId"].asInt(), 13);
    EXPECT_EQ(rule["Name"].asString(), "New");
    EXPECT_EQ(rule["Facility"].asInt(), 3);
    EXPECT_EQ(rule["Key"].asString(), "") << "a member of the wrong type is stored as default";
    EXPECT_EQ(rule["ICase"].asInt(), 1);
    EXPECT_FALSE(rule.isMember("Stray"));
    // Deleting the newest rule does not hand its id out again.
    EXPECT_EQ(Page("syslog.json", {{"id", "13"}}).body, "ok");
    EXPECT_EQ(Page("syslog.json", {{"record", R"({"RuleId": -1, "Name": "Next"})"}}).body, "14");
    // Another id replaces that rule.
    EXPECT_EQ(Page("snmptrap.json", {{"record", R"({"RuleId": 3, "Name": "Renamed",
                                                   "IncludeId": "1.SD.9;"})"}})
                  .body,
              "3");
    const Json::Value traps = Parse(Page("snmptrap.json", {{"record", ""}}).body);
    ASSERT_EQ(traps.size(), 2u);
    const Json::Value renamed = Parse(traps["SnmpTrap_1"].asString());
    EXPECT_EQ(renamed["Name"].asString(), "Renamed");
    EXPECT_EQ(renamed["IncludeId"].asString(), "1.SD.9;");
}

TEST_F(RulePagesTest, BadRecordsAndUnknownIdsAreRefusedAndChangeNothing) {
    struct Case {
        const char* path;
        const char* name;
        const char* value;
    };
    const Case cases[] = {
        {"syslog.json", "record", "%7B%7D"},              // not JSON (values come decoded)
        {"syslog.json", "record", "[1, 2]"},              // not an object
        {"syslog.json", "record", R"({"RuleId": 99})"},   // nobody has that id
        {"snmptrap.json", "record", R"({"RuleId": 5})"},  // a syslog rule's id
        {"snmptrap.json", "id", "5"},                     // the same
        {"syslog.json", "id", "x"},                       // not a number
        {"syslog.json", "id", "7 "},                      // trailing blank
        {"syslog.json", "id", "99999999999"},             // beyond 32 bits
        {"syslog.json", "id", ""},
    };
    const std::string before = Page("syslog.json", {{"record", ""}}).body;
    const std::string trapsBefore = Page("snmptrap.json", {{"record", ""}}).body;
    for (const Case& c : cases)
        EXPECT_EQ(Page(c.path, {{c.name, c.value}}).body, "error") << c.path << " " << c.value;
    EXPECT_EQ(Page("syslog.json", {{"record", ""}}).body, before);
    EXPECT_EQ(Page("snmptrap.json", {{"record", ""}}).body, trapsBefore);
    HttpReply reply;
    EXPECT_FALSE(AnswerRulePage("other.json", {}, PageContext{}, reply));
}

}  // namespace
}  // namespace standins::web
