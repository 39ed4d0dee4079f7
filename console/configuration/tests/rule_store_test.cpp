// The syslog and SNMP-trap rule stores: one rule's JSON and the list replies as tables of
// replies, and the reads, saves and removals against the stand-in web service and its sample
// rules.
#include "console/configuration/rule_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <json/json.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "console/data/data_host.h"
#include "datalane/datalane.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "standins/web_service.h"
#include "testing/test_paths.h"

namespace rule_store_test {

namespace fs = std::filesystem;

TEST(RuleStoreJsonTest, ANewSyslogRuleHasTheDefaultsAndMembersAreTakenByType) {
    SyslogRule fresh;
    EXPECT_TRUE(fresh.m_bIgnoreCase);
    EXPECT_TRUE(fresh.m_bPairIgnoreCase);
    EXPECT_EQ(fresh.m_nOperate, 0);
    EXPECT_EQ(fresh.m_nId, -1);
    EXPECT_EQ(fresh.m_nFacility, -1);

    SyslogRule rule;
    EXPECT_EQ(SyslogRuleFromJson(R"({"RuleId": 5, "Name": "Login", "Facility": "4",
                                     "Level": 3.5, "Key": 12, "ICase": 0, "Regex": 2})",
                                 rule),
              1);
    EXPECT_EQ(rule.m_nId, 5);
    EXPECT_EQ(rule.m_strName, "Login");
    EXPECT_EQ(rule.m_nFacility, -1) << "a text is no number";
    EXPECT_EQ(rule.m_nLevel, -1) << "a fraction is no integer";
    EXPECT_EQ(rule.m_strKey, "") << "a number is no text";
    EXPECT_FALSE(rule.m_bIgnoreCase);
    EXPECT_TRUE(rule.m_bRegex) << "any non-zero flag";
    EXPECT_EQ(SyslogRuleFromJson("not json", rule), 1000);
    EXPECT_EQ(rule.m_nId, 5) << "left as it was";
}

TEST(RuleStoreJsonTest, SyslogListKeepsAnUnreadableRuleWithItsDefaults) {
    const struct {
        const char* what;
        const char* reply;
        int result;
        std::vector<int> ids;
    } cases[] = {
        {"two rules",
         R"({"SyslogConfig_1": "{\"RuleId\": 5}", "SyslogConfig_2": "{\"RuleId\": 7}"})",
         1,
         {5, 7}},
        {"second unreadable",
         R"({"SyslogConfig_1": "{\"RuleId\": 5}", "SyslogConfig_2": "{x"})",
         1,
         {5, -1}},
        // Members are counted, not looked up by name: a misnamed one reads as empty.
        {"misnamed member", R"({"SyslogConfig_1": "{\"RuleId\": 5}", "Other": "{}"})", 1, {5, -1}},
        {"not json", "<html>", 1000, {}},
        {"empty object", "{}", 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SyslogRule> rules;
        EXPECT_EQ(ParseSyslogConfigListJson(c.reply, rules), c.result);
        std::vector<int> ids;
        for (const SyslogRule& rule : rules) ids.push_back(rule.m_nId);
        EXPECT_EQ(ids, c.ids);
    }
}

TEST(RuleStoreJsonTest, TrapListStopsAtAnUnreadableRule) {
    const struct {
        const char* what;
        const char* reply;
        int result;
        std::vector<int> ids;  // what the list holds afterwards
    } cases[] = {
        {"two rules",
         R"({"SnmpTrap_1": "{\"RuleId\": 3}", "SnmpTrap_2": "{\"RuleId\": 4}"})",
         1,
         {3, 4}},
        {"second unreadable",
         R"({"SnmpTrap_1": "{\"RuleId\": 3}", "SnmpTrap_2": "{x"})",
         1000,
         {3}},
        {"not json", "<html>", 20, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SnmpTrapRule> rules;
        EXPECT_EQ(ParseSnmpTrapConfigListJson(c.reply, rules), c.result);
        std::vector<int> ids;
        for (const SnmpTrapRule& rule : rules) ids.push_back(rule.m_nId);
        EXPECT_EQ(ids, c.ids);
    }
}

TEST(RuleStoreJsonTest, TrapIdListsAreTrimmedAndEmptyPiecesDropped) {
    SnmpTrapRule rule;
    ASSERT_EQ(SnmpTrapRuleFromJson(R"({"IncludeId": " 1.SD.2 ;1.SD.1;;", "ExcludeId": ";"})", rule),
              1);
    EXPECT_EQ(rule.m_includeIds, (std::set<std::string>{"1.SD.1", "1.SD.2"}));
    EXPECT_TRUE(rule.m_excludeIds.empty());
}

Json::Value ParsedObject(const std::string& text) {
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, nullptr)) << text;
    return value;
}

TEST(RuleStoreJsonTest, ANewSyslogRuleIsWrittenWithEveryMemberAndReadsBackTheSame) {
    const Json::Value fresh = ParsedObject(SyslogRuleToJson(SyslogRule{}));
    EXPECT_EQ(fresh.size(), 17u);
    for (const char* name :
         {"RuleId", "Facility", "Level", "Distance", "Repeat", "FacPair", "LevPair", "DisPair"})
        EXPECT_EQ(fresh[name], -1) << name;
    for (const char* name : {"Regex", "RegexPair", "PairErr", "Operate"})
        EXPECT_EQ(fresh[name], 0) << name;
    EXPECT_EQ(fresh["ICase"], 1);
    EXPECT_EQ(fresh["PairICase"], 1);
    EXPECT_EQ(fresh["KeyPair"], "");

    SyslogRule rule;
    rule.m_nId = 8;
    rule.m_nOperate = 2;
    rule.m_nFacilityPair = 24;
    rule.m_strKey = "quote \" and back\\slash, \xe4\xb8\xad";  // UTF-8 stays as it is
    rule.m_strKeyPair = "pair";
    rule.m_bPairError = true;
    rule.m_bIgnoreCase = false;
    SyslogRule back;
    ASSERT_EQ(SyslogRuleFromJson(SyslogRuleToJson(rule), back), 1);
    EXPECT_EQ(SyslogRuleToJson(back), SyslogRuleToJson(rule));
    EXPECT_EQ(back.m_strKey, rule.m_strKey);
}

TEST(RuleStoreJsonTest, TrapIdSetsAreWrittenSortedEachFollowedByASemicolon) {
    SnmpTrapRule rule;
    ASSERT_EQ(SnmpTrapRuleFromJson(R"({"IncludeId": "1.SD.2; 1.SD.1 ;", "RuleId": 4})", rule), 1);
    const Json::Value json = ParsedObject(SnmpTrapRuleToJson(rule));
    EXPECT_EQ(json["IncludeId"], "1.SD.1;1.SD.2;");
    EXPECT_EQ(json["ExcludeId"], "");
    EXPECT_EQ(json["RuleId"], 4);
    EXPECT_EQ(json["ICase"], 0);
    EXPECT_EQ(json.size(), 7u);
}

TEST(RuleStoreJsonTest, ALargeListReplyReadsEveryRuleInOrder) {
    constexpr int kRules = 10000;
    Json::Value list(Json::objectValue);
    for (int n = 1; n <= kRules; ++n) {
        SyslogRule rule;
        rule.m_nId = n;
        rule.m_strName = "rule " + std::to_string(n);
        list["SyslogConfig_" + std::to_string(n)] = SyslogRuleToJson(rule);
    }
    Json::StreamWriterBuilder compact;
    compact["indentation"] = "";
    std::vector<SyslogRule> rules;
    ASSERT_EQ(ParseSyslogConfigListJson(Json::writeString(compact, list), rules), 1);
    ASSERT_EQ(rules.size(), static_cast<std::size_t>(kRules));
    EXPECT_EQ(rules.front().m_nId, 1);
    EXPECT_EQ(rules.back().m_strName, "rule 10000");
}

// The login's server and web port, as the console's data host gives them.
class RuleLoginHost : public CDataHost {
public:
    std::string GetServerAddress() override { return "127.0.0.1"; }
    int GetWebPort() override { return port; }
    int port = 0;
};

// The stand-in data server with the sample rules and the web service in front of it.
class RuleStoreReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tarvex-rule-store-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        standins::DataServerOptions options;
        options.data_dir = (dir_ / "data").string();
        std::string error;
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        data_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        SetServerPort(data_->port());
        SetTimeout(5);
        standins::WebServiceOptions web;
        web.data_port = data_->port();
        web_ = std::make_unique<standins::WebService>(web);
        ASSERT_TRUE(web_->Start(&error)) << error;
    }
    void TearDown() override {
        web_.reset();
        data_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void Load(const std::string& lines) {
        fs::create_directories(dir_ / "extra");
        std::ofstream(dir_ / "extra" / "90_test.txt") << lines;
        std::string error;
        ASSERT_TRUE(data_->LoadFixtures((dir_ / "extra").string(), &error)) << error;
    }
    fs::path dir_;
    std::unique_ptr<standins::DataServer> data_;
    std::unique_ptr<standins::WebService> web_;
};

TEST_F(RuleStoreReadTest, ReadsTheSampleRulesInIdOrderAndKeepsWhatItHad) {
    SyslogRuleStore syslog;
    syslog.m_rules[99] = std::make_unique<SyslogRule>();  // a read never empties the store
    ReadSyslogConfig(syslog, "127.0.0.1", web_->port());
    EXPECT_EQ(syslog.m_strServer, "127.0.0.1");
    std::vector<int> ids;
    for (const auto& [id, rule] : syslog.m_rules) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{5, 7, 12, 99}));
    const SyslogRule& login = *syslog.m_rules[5];
    EXPECT_EQ(login.m_strName, "Login failures");
    EXPECT_EQ(login.m_nFacility, 4);
    EXPECT_EQ(login.m_nLevel, 3);
    EXPECT_EQ(login.m_strKey, "authentication failure");
    EXPECT_EQ(syslog.m_rules[12]->m_nLevel, 8);

    SnmpTrapRuleStore traps;
    ReadSnmpTrapConfig(traps, "127.0.0.1", web_->port());
    ASSERT_EQ(traps.m_rules.size(), 2u);
    EXPECT_EQ(traps.m_rules.begin()->second->m_includeIds,
              (std::set<std::string>{"1.SD.1", "1.SD.2"}));

    ClearSyslogConfigs(syslog);
    EXPECT_TRUE(syslog.m_rules.empty());
    EXPECT_EQ(syslog.m_strServer, "");
}

TEST_F(RuleStoreReadTest, AFailedReadLeavesTheStoreAsItWas) {
    SyslogRuleStore store;
    store.m_rules[1] = std::make_unique<SyslogRule>();
    ReadSyslogConfig(store, "127.0.0.1", 1);  // nobody listens there
    EXPECT_EQ(store.m_rules.size(), 1u);
    // A rule added on the server later comes with the next read, beside the earlier ones.
    Load("key ZQ_INI SyslogRule\\2\nprop Name text Early\n");
    ReadSyslogConfig(store, "127.0.0.1", web_->port());
    std::vector<int> ids;
    for (const auto& [id, rule] : store.m_rules) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 5, 7, 12}));
    EXPECT_EQ(store.m_rules[2]->m_strName, "Early") << "the key's name is its id";
}

std::vector<int> StoredIds(const SyslogRuleStore& store) {
    std::vector<int> ids;
    for (const auto& [id, rule] : store.m_rules) ids.push_back(id);
    return ids;
}

TEST_F(RuleStoreReadTest, AnAddedRuleIsStoredUnderTheServersIdAndListedByTheNextRead) {
    // No read before: the store made for the console goes to the login's server and port.
    RuleLoginHost login;
    login.port = web_->port();
    SetDataHost(&login);
    std::unique_ptr<SyslogRuleStore> store = MakeSyslogRuleStore();
    SetDataHost(nullptr);
    EXPECT_EQ(store->m_nWebPort, web_->port());
    SyslogRule rule;
    rule.m_strName = "Kernel panics";
    rule.m_nFacility = 0;
    rule.m_nId = 77;  // whatever the caller's copy says, an add asks for a new rule
    SyslogRule* added = AddSyslogConfig(*store, rule);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->m_nId, 13) << "above the sample rules' 5, 7 and 12";
    EXPECT_EQ(store->m_rules.at(13).get(), added);
    EXPECT_EQ(rule.m_nId, 77) << "the caller's copy is not touched";

    SyslogRuleStore fresh;
    ReadSyslogConfig(fresh, "127.0.0.1", web_->port());
    EXPECT_EQ(StoredIds(fresh), (std::vector<int>{5, 7, 12, 13}));
    EXPECT_EQ(fresh.m_rules.at(13)->m_strName, "Kernel panics");
}

TEST_F(RuleStoreReadTest, ARefusedChangeLeavesTheStoreAsItWas) {
    SyslogRuleStore store;
    ReadSyslogConfig(store, "127.0.0.1", web_->port());
    store.m_rules[99] = std::make_unique<SyslogRule>();  // gone from the server meanwhile
    store.m_rules[99]->m_nId = 99;
    store.m_rules[99]->m_strName = "Stale";

    // The server answers "error": the rule stays, in the store and on the page.
    EXPECT_FALSE(RemoveSyslogConfig(store, 99));
    EXPECT_EQ(StoredIds(store), (std::vector<int>{5, 7, 12, 99}));
    SyslogRule changed = *store.m_rules[99];
    changed.m_strName = "Renamed";
    EXPECT_FALSE(EditSyslogConfig(store, changed));
    EXPECT_EQ(store.m_rules[99]->m_strName, "Stale");

    // A server that cannot be reached refuses too.
    SyslogRuleStore away;
    away.m_strServer = "127.0.0.1";
    away.m_nWebPort = 1;
    EXPECT_EQ(AddSyslogConfig(away, SyslogRule{}), nullptr);
    EXPECT_TRUE(away.m_rules.empty());
}

TEST_F(RuleStoreReadTest, EditsAndRemovalsReachTheServerOnlyForRulesItCanName) {
    SyslogRuleStore store;
    ReadSyslogConfig(store, "127.0.0.1", web_->port());
    SyslogRule changed = *store.m_rules.at(7);
    changed.m_strName = "Disk faults";
    changed.m_nOperate = 0;
    ASSERT_TRUE(EditSyslogConfig(store, changed));
    EXPECT_EQ(store.m_rules.at(7)->m_strName, "Disk faults");
    EXPECT_TRUE(RemoveSyslogConfig(store, 5));
    EXPECT_TRUE(RemoveSyslogConfig(store, 5)) << "no longer held: nothing to do";

    // A rule the list gave without an id is listed, but nothing is sent for it.
    store.m_rules[-1] = std::make_unique<SyslogRule>();
    EXPECT_FALSE(EditSyslogConfig(store, SyslogRule{}));
    EXPECT_FALSE(RemoveSyslogConfig(store, -1));
    EXPECT_EQ(store.m_rules.count(-1), 1u);

    SyslogRuleStore again;
    ReadSyslogConfig(again, "127.0.0.1", web_->port());
    EXPECT_EQ(StoredIds(again), (std::vector<int>{7, 12}));
    EXPECT_EQ(again.m_rules.at(7)->m_strName, "Disk faults");
    EXPECT_EQ(again.m_rules.at(7)->m_nOperate, 0);
}

TEST_F(RuleStoreReadTest, TrapRulesAreAddedEditedAndRemovedWithTheirIdSets) {
    SnmpTrapRuleStore store;
    ReadSnmpTrapConfig(store, "127.0.0.1", web_->port());
    ASSERT_EQ(store.m_rules.size(), 2u);
    SnmpTrapRule rule;
    rule.m_strName = "Auth failure";
    rule.m_includeIds = {"1.SD.4", "1.SD.10"};
    SnmpTrapRule* added = AddSnmpTrapConfig(store, rule);
    ASSERT_NE(added, nullptr);
    const int id = added->m_nId;
    SnmpTrapRule changed = *added;
    changed.m_excludeIds = {"1.SD.1"};
    ASSERT_TRUE(EditSnmpTrapConfig(store, changed));
    EXPECT_TRUE(RemoveSnmpTrapConfig(store, 3));

    SnmpTrapRuleStore again;
    ReadSnmpTrapConfig(again, "127.0.0.1", web_->port());
    ASSERT_EQ(again.m_rules.size(), 2u);
    ASSERT_EQ(again.m_rules.count(id), 1u);
    EXPECT_EQ(again.m_rules.at(id)->m_includeIds, (std::set<std::string>{"1.SD.10", "1.SD.4"}));
    EXPECT_EQ(again.m_rules.at(id)->m_excludeIds, (std::set<std::string>{"1.SD.1"}));
}

}  // namespace rule_store_test
