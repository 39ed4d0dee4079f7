// The rule requests against a scripted alert service (what is sent, how replies are taken, what
// an edit leaves when the reply does not read, the read time-out) and against the stand-in web
// service (a rule added is listed by the rule list).
#include <gtest/gtest.h>

#include <json/json.h>

#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "alert_servers.h"
#include "console/alerts/alert_collection.h"
#include "console/alerts/alert_rule_requests.h"
#include "console/alerts/email_alert_action.h"
#include "console/alerts/led_alert_action.h"
#include "console/alerts/sound_alert_action.h"
#include "console/alerts/trap_alert_action.h"
#include "console/data/json_text.h"
#include "testing/http_test_server.h"

namespace alert_rule_requests_test {

using alerts::CAlert;

// A scripted alert service answering each path with its reply.
class RuleService {
public:
    // Replies by path, without the query. Declared before the server, whose handler reads it:
    // members are destroyed in reverse order, so the map outlives the server.
    std::map<std::string, std::string> replies;
    tarvex_test::TestHttpServer server{[this](const tarvex_test::SeenRequest& r) {
        // Without a "?" find gives npos, and substr then takes the whole path.
        const std::string path = r.path.substr(0, r.path.find('?'));
        const auto found = replies.find(path);
        return found == replies.end() ? tarvex_test::Reply(404, "no such page")
                                      : tarvex_test::Reply(200, found->second);
    }};
    alerts_test::LoginHost host;
    // The port is known once the server member is built. The host gets it here, before a test
    // sends its first request.
    RuleService() { host.webPort = server.Port(); }
    // The query text after "content=" of the n-th request, decoded.
    std::string Content(std::size_t n) const {
        // at() throws when fewer than n + 1 requests arrived, so a request that was not sent fails
        // the test instead of reading past the end.
        const std::string target = server.Requests().at(n).path;
        const std::size_t at = target.find("content=");
        // Skips the 8 characters of "content=" and takes everything to the end, so it has to be
        // the last parameter. A target without it gives an empty text.
        return at == std::string::npos ? std::string() : Decode(target.substr(at + 8));
    }
    std::string Target(std::size_t n) const { return server.Requests().at(n).path; }
    // Turns each per-cent pair into one byte, so "Disk%20%B4" becomes "Disk", a space and the byte
    // B4. A "+" is not turned into a space, and a "%" without two characters after it is copied as
    // it is. Two characters that do not begin with a hex digit make stoi throw.
    static std::string Decode(const std::string& text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '%' && i + 2 < text.size()) {
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += text[i];
            }
        }
        return out;
    }
};

Json::Value ParseRule(const std::string& text) {
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    // A text that does not parse is marked as a failure and printed, but the test goes on with
    // whatever value was filled.
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &errors)) << text;
    return value;
}

std::string Compact(const Json::Value& value) { return WriteJsonCompact(value); }

// A stored rule as the service answers it, with the actions given.
std::string StoredRule(const std::vector<Json::Value>& actions, Json::Value id = 12) {
    // The id is a Json::Value rather than an int so that a case can also send it as text.
    Json::Value rule(Json::objectValue);
    rule["AlertId"] = id;
    rule["GroupId"] = 3;
    rule["Label"] = "Disk full";
    rule["Scope"] = "1.SD.1;1.SD.2;";
    rule["TplId"] = "Disk;";
    rule["TplCondition"] = 1;
    rule["AlertDisable"] = 1;
    // Actions are counted from 1, and each is stored as a string that itself holds JSON. A reader
    // has to parse twice, first the rule and then each Action_n text.
    for (std::size_t i = 0; i < actions.size(); ++i)
        rule["Action_" + std::to_string(i + 1)] = Compact(actions[i]);
    return Compact(rule);
}

// The state list is text with a ";" after each number. The label and id 5 are the same for each
// kind, so tests can recognise them after the round trip.
Json::Value Action(int kind, const char* stat = "1;") {
    Json::Value action(Json::objectValue);
    action["ActionId"] = 5;
    action["ActionType"] = kind;
    action["ActionStat"] = stat;
    action["ActionLabel"] = "page the night shift";
    return action;
}

// Leaves AlertId at its default, which goes out as -1 for a rule not stored yet. Tests that edit
// or delete set the id themselves.
std::unique_ptr<CAlert> RuleOfGroup3() {
    auto rule = std::make_unique<CAlert>();
    rule->GroupId = 3;
    rule->Label = "Disk full";
    rule->Scope = {"1.SD.1"};
    return rule;
}

TEST(AlertRuleRequestTest, TheRuleGoesOutEncodedWithoutActionsItDoesNotHave) {
    RuleService service;
    // The reply has to be a readable rule, or AddAlertRule would return null; what is tested here
    // is the request.
    service.replies["/getalert.all"] = StoredRule({});
    auto rule = RuleOfGroup3();
    // A space and a Chinese name in the console's code page (GBK bytes here): each byte its own
    // per-cent pair.
    rule->Label = "Disk \xB4\xC5\xC5\xCC";
    rule->IncludeType = 4;
    ASSERT_NE(alerts::AddAlertRule(*rule), nullptr);
    const std::string target = service.Target(0);
    EXPECT_EQ(target.rfind("/getalert.all?content=", 0), 0u) << target;
    EXPECT_NE(target.find("Disk%20%B4%C5%C5%CC"), std::string::npos) << target;
    // Only letters, digits and *-._= stay as they are.
    const std::string query = target.substr(target.find('=') + 1);
    // "%" is allowed as well, as the start of an encoded byte. The cast to unsigned char is needed
    // because isalnum is undefined for negative values.
    for (char c : query)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) ||
                    std::string("*-._=%").find(c) != std::string::npos)
            << c;
    const Json::Value sent = ParseRule(service.Content(0));
    EXPECT_EQ(sent["AlertId"].asInt(), -1);
    EXPECT_EQ(sent["GroupId"].asInt(), 3);
    EXPECT_EQ(sent["IncludeType"].asInt(), 4);
    // A list goes out as one text with ";" after each item, the last one included.
    EXPECT_EQ(sent["Scope"].asString(), "1.SD.1;");
    EXPECT_FALSE(sent.isMember("Action_1"));
}

TEST(AlertRuleRequestTest, RepliesAreReadIntoTheModelByTheirTypes) {
    // The two email actions differ in their endings: the first closes both lists with ";", the
    // second leaves its last address open, which must cost it the 17.
    Json::Value email = Action(0, "1;2;3;");
    email["EmailList"] = "4;17;";
    Json::Value email2 = Action(0, "12;");
    email2["EmailList"] = "4;17";
    Json::Value sound = Action(2);
    sound["SoundIp"] = "10.0.0.9";
    sound["SoundUser"] = "player";
    Json::Value led = Action(5);
    led["sendbeOk"] = 1;
    // Kind 9 is not one the model has. It must be dropped without failing the reply or moving the
    // others: five actions go in, four come out.
    Json::Value unknown = Action(9);
    struct Case {
        const char* name;
        std::string reply;
        int alertId;
        std::vector<int> kinds;
    };
    // In the last case the id arrives as the text "12" instead of a number. It is not converted,
    // so the rule keeps -1, while the other fields are still read.
    const std::vector<Case> cases = {
        {"no actions", StoredRule({}), 12, {}},
        {"every kind back", StoredRule({email, email2, sound, led, unknown}), 12, {0, 0, 2, 5}},
        {"a rule id as text", StoredRule({}, "12"), -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlertJsonRecord record;
        ASSERT_TRUE(alerts::ReadRuleReply(c.reply, record));
        const std::unique_ptr<CAlert> rule = alerts::RuleFromRecord(record);
        EXPECT_EQ(rule->AlertId, c.alertId);
        EXPECT_EQ(rule->GroupId, 3);
        EXPECT_EQ(rule->AlertDisable, 1);
        EXPECT_EQ(rule->Scope, (std::vector<std::string>{"1.SD.1", "1.SD.2"}));
        std::vector<int> kinds;
        for (const auto& action : rule->m_actions) kinds.push_back(action->ActionType);
        EXPECT_EQ(kinds, c.kinds);
        // Only the case with every kind goes on. The casts below rely on the order 0, 0, 2, 5 that
        // was just compared.
        if (c.kinds.size() < 4) continue;
        const auto* first = static_cast<const alerts::CEmailAlertAction*>(rule->m_actions[0].get());
        const auto* second =
            static_cast<const alerts::CEmailAlertAction*>(rule->m_actions[1].get());
        // Whole numbers, each ended by ";": a last piece without one is not an item.
        EXPECT_EQ(first->ActionStat, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(second->ActionStat, (std::vector<int>{12}));
        EXPECT_EQ(first->EmailList, (std::vector<int>{4, 17}));
        EXPECT_EQ(second->EmailList, (std::vector<int>{4}));
        const auto* back = static_cast<const alerts::CSoundAlertAction*>(rule->m_actions[2].get());
        EXPECT_EQ(back->SoundIp, "10.0.0.9");
        EXPECT_EQ(back->SoundUser, "player");
        // The reply has no PlayExe or SoundPwd; a missing text field is read as empty and is no
        // error.
        EXPECT_EQ(back->PlayExe, "");
        EXPECT_EQ(back->SoundPwd, "");
        EXPECT_EQ(rule->m_actions[3]->sendbeOk, 1);
        EXPECT_EQ(rule->m_actions[3]->ActionLabel, "page the night shift");
    }
    AlertJsonRecord record;
    // An empty reply and a page of HTML are both refused, so callers can tell them from a rule
    // without actions.
    EXPECT_FALSE(alerts::ReadRuleReply("", record));
    EXPECT_FALSE(alerts::ReadRuleReply("<html>busy</html>", record));
}

TEST(AlertRuleRequestTest, AnEditChangesTheRuleOnlyOnceTheReplyReads) {
    // Kept across all the cases on purpose. The failing ones come first and must leave it
    // untouched, so the stored case, which changes it, has to stay last.
    auto rule = RuleOfGroup3();
    rule->AlertId = 12;
    auto sound = std::make_unique<alerts::CSoundAlertAction>();
    sound->ActionId = 5;
    sound->PlayExe = "player.exe";
    sound->SoundPwd = "secret";
    rule->m_actions.push_back(std::move(sound));
    struct Case {
        const char* name;
        std::string reply;
        bool done;
    };
    // The third reply is valid JSON outside, but the text inside Action_1 is not. The edit as a
    // whole must then fail, not just lose that action.
    const std::vector<Case> cases = {
        {"error", "error", false},
        {"unreadable", "{\"AlertId\":", false},
        {"an action that does not read", "{\"AlertId\":12,\"Action_1\":\"{oops\"}", false},
        {"stored", StoredRule({Action(5)}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new service for each case, so request 0 is the one this case sent.
        RuleService service;
        service.replies["/editalert.all"] = c.reply;
        std::unique_ptr<CAlert> edited = alerts::CopyRule(*rule);
        edited->Label = "Disk nearly full";
        edited->IncludeType = 3;
        // The address is kept to show that a failed edit leaves the very same action object in
        // place, not an equal copy.
        const alerts::CAlertAction* before = rule->m_actions[0].get();
        EXPECT_EQ(alerts::EditAlertRule(*rule, *edited), c.done);
        const Json::Value sent = ParseRule(service.Content(0));
        // The edited rule holds 3 and still goes out with 0, whereas the add above sent its value
        // of 4.
        EXPECT_EQ(sent["IncludeType"].asInt(), 0);
        const Json::Value action = ParseRule(sent["Action_1"].asString());
        EXPECT_EQ(action["ActionId"].asInt(), 5);
        // The program and the password set on the rule's sound action arrive empty at the service,
        // while the action's id is kept.
        EXPECT_EQ(action["PlayExe"].asString(), "");
        EXPECT_EQ(action["SoundPwd"].asString(), "");
        if (c.done) {
            // The label comes from the edited rule, as the reply still says "Disk full". The
            // actions come from the reply: the sound action is replaced by one of kind 5.
            EXPECT_EQ(rule->Label, "Disk nearly full");
            ASSERT_EQ(rule->m_actions.size(), 1u);
            EXPECT_EQ(rule->m_actions[0]->ActionType, 5);
        } else {
            EXPECT_EQ(rule->Label, "Disk full");
            ASSERT_EQ(rule->m_actions.size(), 1u);
            EXPECT_EQ(rule->m_actions[0].get(), before);
        }
    }
}

TEST(AlertRuleRequestTest, DeletesSendNumbersOnlyAndTakeAnythingButError) {
    // The reply to a delete is not parsed as a rule: "ok" is no JSON and still counts as done.
    for (const auto& [reply, done] : {std::pair{"ok", true}, std::pair{"error", false}}) {
        RuleService service;
        service.replies["/delalert.all"] = reply;
        auto rule = RuleOfGroup3();
        rule->AlertId = 12;
        EXPECT_EQ(alerts::DeleteAlertRule(*rule), done);
        EXPECT_EQ(service.Target(0), "/delalert.all?groupid=3&alertid=12");
    }
}

TEST(AlertRuleRequestTest, AStalledServiceEndsAtTheTimeOut) {
    std::promise<void> release;
    // A shared future can be copied, so the handler holds its own and can wait on it for more than
    // one request; a plain future can only be moved.
    std::shared_future<void> released = release.get_future().share();
    tarvex_test::TestHttpServer stalled([released](const tarvex_test::SeenRequest&) {
        released.wait();
        return std::string();
    });
    alerts_test::LoginHost host;
    host.webPort = stalled.Port();
    // The time-out belongs to the request functions as a whole, not to one call, so it has to be
    // put back for the tests that follow.
    alerts::SetAlertRuleTimeout(1);
    auto rule = RuleOfGroup3();
    // EXPECT and not ASSERT: a failure must not leave the test before the time-out is restored and
    // the handler released.
    EXPECT_EQ(alerts::AddAlertRule(*rule), nullptr);
    alerts::SetAlertRuleTimeout(60);
    EXPECT_EQ(alerts::GetAlertRuleTimeout(), 60);
    // Frees the handler, which waits until this is set. The server is destroyed before the
    // promise, so an early end of the scope would not wake it.
    release.set_value();
}

TEST(AlertRuleRequestTest, ARuleAddedThroughTheStandInIsListedWithItsActions) {
    alerts_test::AlertServers servers;
    auto rule = RuleOfGroup3();
    rule->GroupId = 2;
    std::unique_ptr<alerts::CAlertAction> trap = alerts::NewAlertAction(kActionTrap);
    // The cast relies on the factory returning a trap action for kActionTrap.
    static_cast<alerts::CTrapAlertAction&>(*trap).TrapComm = "private";
    trap->ActionStat = {1, 12};
    std::unique_ptr<alerts::CAlertAction> email = alerts::NewAlertAction(kActionEmail);
    // A condition as the settings dialog sets it (a list of -1 ends the service's rule list).
    trap->ActionCondition = 1;
    email->ActionCondition = 0;
    // Both actions are filled before they are moved; trap and email are null from here on. Their
    // order is the one the checks below index by.
    rule->m_actions.push_back(std::move(trap));
    rule->m_actions.push_back(std::move(email));
    const std::unique_ptr<CAlert> stored = alerts::AddAlertRule(*rule);
    ASSERT_NE(stored, nullptr);
    // The service gives the id, so the -1 sent with a new rule must have been replaced.
    EXPECT_GT(stored->AlertId, 0);
    ASSERT_EQ(stored->m_actions.size(), 2u);
    EXPECT_EQ(stored->m_actions[0]->ActionStat, (std::vector<int>{1, 12}));
    // A collection loaded afresh asks the service for its list, so what is found there was really
    // stored and is not just the object returned by the add.
    alerts::CAlertCollection collection;
    ASSERT_TRUE(collection.Load("127.0.0.1"));
    const CAlert* listed = collection.FindAlert(stored->AlertId);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->Label, "Disk full");
    ASSERT_EQ(listed->m_actions.size(), 2u);
    EXPECT_EQ(static_cast<const alerts::CTrapAlertAction*>(listed->m_actions[0].get())->TrapComm,
              "private");

    // An edit there replaces the rule; a delete removes it.
    std::unique_ptr<CAlert> edited = alerts::CopyRule(*stored);
    edited->Label = "Disk nearly full";
    // Removes the email action, the last one, so the trap action should be the one left after the
    // edit.
    edited->m_actions.pop_back();
    // A reference into the collection: the edit changes the listed rule in place, without loading
    // again.
    CAlert& kept = *collection.FindAlert(stored->AlertId);
    ASSERT_TRUE(alerts::EditAlertRule(kept, *edited));
    EXPECT_EQ(kept.m_actions.size(), 1u);
    EXPECT_TRUE(alerts::DeleteAlertRule(kept));
    // Loaded again because the delete is to be seen in the service's own list, not in the
    // collection already in memory.
    alerts::CAlertCollection again;
    ASSERT_TRUE(again.Load("127.0.0.1"));
    EXPECT_EQ(again.FindAlert(stored->AlertId), nullptr);
}

}  // namespace alert_rule_requests_test
