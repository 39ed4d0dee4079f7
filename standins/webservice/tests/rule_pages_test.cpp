// The rule list pages of the stand-in web service against a stand-in data server holding the
// sample rules: members in ascending rule id, integers and texts as stored, and what is not
// served.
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
    ASSERT_EQ(traps.size(), 1u);
    EXPECT_EQ(Parse(traps["SnmpTrap_1"].asString())["IncludeId"].asString(), "1.SD.1; 1.SD.2;");
}

TEST_F(RulePagesTest, SavesDeletesAndOtherPagesAreNotServed) {
    EXPECT_EQ(Page("syslog.json", {{"record", "%7B%7D"}}).body, "error");
    EXPECT_EQ(Page("snmptrap.json", {{"id", "3"}}).body, "error");
    HttpReply reply;
    EXPECT_FALSE(AnswerRulePage("other.json", {}, PageContext{}, reply));
}

}  // namespace
}  // namespace standins::web
