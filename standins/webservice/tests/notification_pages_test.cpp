// The notification pages of the stand-in web service against a stand-in data server holding the
// sample settings: lists, saves that add or replace, deletes, the SMS operations and the default
// sender's mail settings, and what is refused.
#include "notification_pages.h"

#include <json/json.h>

#include <map>
#include <string>
#include <vector>

#include "zqse_fixture.h"

namespace standins::web {
namespace {

// Sends page requests through AnswerNotificationPage and checks the reply text, then reads the
// stored state back through the same pages. Page makes the call; List turns a numbered list reply
// into parsed records using Parse and, where the records are percent-encoded, Decode; Senders is
// List bound to the sender query. The tests depend on their order of steps: a record is added,
// replaced and deleted in turn, and later checks count on what earlier saves left behind. The last
// test needs no server and gives JSON straight to NotificationRecordFromJson.
class NotificationPagesTest : public ZqseFixture {
protected:
    // The expectation covers only that the path belongs to a notification page. A refusal is still
    // an answered request, with "error" as its body, so callers must compare the returned text
    // themselves.
    std::string Page(const std::string& path, const std::map<std::string, std::string>& query) {
        HttpReply reply;
        PageContext context;
        context.dataHost = host_;
        EXPECT_TRUE(AnswerNotificationPage(path, query, context, reply)) << path;
        return reply.body;
    }
    // A text that does not parse marks the test failed but does not stop it, and the caller goes
    // on with whatever value the reader left.
    static Json::Value Parse(const std::string& text) {
        Json::Value value;
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, nullptr)) << text;
        return value;
    }
    static std::string Decode(const std::string& text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // An escape needs two characters after the percent sign: "%7B" becomes "{", while the
            // cut "%4" at the end of a text is copied as it stands. A plus sign is also copied,
            // not turned into a space.
            if (text[i] == '%' && i + 2 < text.size()) {
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                // Skips the two hex digits; the loop's own increment then passes the percent
                // sign's place.
                i += 2;
            } else {
                out += text[i];
            }
        }
        return out;
    }
    // The records of a list reply, in member order.
    std::vector<Json::Value> List(const std::string& path, const std::string& prefix,
                                  const std::map<std::string, std::string>& query, bool encoded) {
        const Json::Value list = Parse(Page(path, query));
        std::vector<Json::Value> records;
        // Members are numbered from 1 without gaps, as in SendEmail_1, SendEmail_2. Were a number
        // missing, the lookup on the const value would give null, asString an empty text, and
        // Parse would report the failure.
        for (Json::ArrayIndex n = 1; n <= list.size(); ++n) {
            const std::string text = list[prefix + std::to_string(n)].asString();
            // The SMS lists carry each record as percent-encoded JSON, the mail lists as plain
            // JSON text, so the caller says which it expects.
            records.push_back(Parse(encoded ? Decode(text) : text));
        }
        return records;
    }
    std::vector<Json::Value> Senders() {
        // An empty record asks for the list. The same command with a filled record saves it, and
        // with an id instead deletes.
        return List("test.json", "SendEmail_", {{"command", "Send"}, {"record", ""}}, false);
    }
};

TEST_F(NotificationPagesTest, SendersAreListedAddedReplacedAndDeleted) {
    std::vector<Json::Value> senders = Senders();
    // Stops the test here on a wrong count, since the lines below index into the vector.
    ASSERT_EQ(senders.size(), 2u);
    EXPECT_EQ(senders[0]["Id"].asInt(), 1);
    EXPECT_EQ(senders[0]["emailaddr"].asString(), "admin@example.org");
    EXPECT_EQ(senders[0]["default"].asInt(), 1);
    EXPECT_EQ(senders[1]["port"].asInt(), 465);

    // A record with id -1 is added under the next id, above the highest ever handed out.
    const std::string added = Page(
        "test.json",
        {{"command", "Send"}, {"record", R"({"Id": -1, "emailaddr": "new@example.org", "port": 25,
                                    "password": "pw", "default": 1})"}});
    EXPECT_EQ(added, "3");
    // Another id replaces that record; an id nobody has is refused.
    EXPECT_EQ(Page("test.json", {{"command", "Send"},
                                 {"record", R"({"Id": 3, "emailaddr": "renamed@example.org"})"}}),
              "3");
    EXPECT_EQ(Page("test.json", {{"command", "Send"}, {"record", R"({"Id": 44})"}}), "error");
    senders = Senders();
    ASSERT_EQ(senders.size(), 3u);
    EXPECT_EQ(senders[2]["emailaddr"].asString(), "renamed@example.org");
    // The record added with default 1 took the mark from sender 1. Replacing record 3 afterwards
    // with a record that names no default does not give it back.
    EXPECT_EQ(senders[0]["default"].asInt(), 0) << "one default sender";

    EXPECT_EQ(Page("test.json", {{"command", "Send"}, {"id", "3"}}), "ok");
    // The first delete removed id 3, so the same request now names an id nobody has.
    EXPECT_EQ(Page("test.json", {{"command", "Send"}, {"id", "3"}}), "error");
    EXPECT_EQ(Senders().size(), 2u);
}

TEST_F(NotificationPagesTest, RefusesWhatItCannotRead) {
    // The rows cover an unknown command or opt, JSON that is broken or is an array instead of an
    // object, an id with trailing text ("1x"), and ids that no record has.
    const struct {
        const char* path;
        std::map<std::string, std::string> query;
    } cases[] = {
        {"test.json", {{"command", "Other"}, {"record", ""}}},
        {"test.json", {{"command", "Send"}, {"record", "{not json"}}},
        {"test.json", {{"command", "Send"}, {"record", "[1, 2]"}}},
        {"test.json", {{"command", "Receive"}, {"id", "1x"}}},
        {"getCSmsCom.json", {{"opt", "1"}, {"ID", "-1"}, {"json", "%7B"}}},
        {"getCSmsCom.json", {{"opt", "4"}, {"ID", "99"}, {"json", "{}"}}},
        {"getCSmsCom.json", {{"opt", "9"}, {"ID", "1"}}},
        {"getCSmsDll.json", {{"opt", "3"}, {"ID", "5"}}},
        {"getCSmsDll.json", {{"opt", "6"}, {"ID", "1"}}},
        {"getCSmsReceiver.json", {{"opt", "2"}, {"ID", "77"}}},
    };
    for (const auto& c : cases) {
        // The map is sorted by key, so the trace shows the command for test.json rows but the ID
        // for the SMS rows, because "ID" sorts before "json" and "opt".
        SCOPED_TRACE(std::string(c.path) + " " + c.query.begin()->second);
        EXPECT_EQ(Page(c.path, c.query), "error");
    }
    EXPECT_EQ(Senders().size(), 2u) << "nothing stored changed";
}

TEST_F(NotificationPagesTest, ReceiversCarryTheirScheduleLabel) {
    const std::vector<Json::Value> receivers =
        List("test.json", "ReceiveEmail_", {{"command", "Receive"}, {"record", ""}}, false);
    ASSERT_EQ(receivers.size(), 1u);
    EXPECT_EQ(receivers[0]["Label"].asString(), "Data centre team");
    EXPECT_EQ(receivers[0]["user"].asString(), "2;");
    EXPECT_EQ(receivers[0]["schedule"].asString(), "Office hours");
    EXPECT_EQ(Page("getCSmsReceiver.json", {{"opt", "6"}, {"ID", "1"}, {"json", "NULL"}}),
              "Office hours");
    // An id without a schedule gives an empty label, not "error", so a caller can tell it from a
    // refused request.
    EXPECT_EQ(Page("getCSmsReceiver.json", {{"opt", "6"}, {"ID", "40"}, {"json", "NULL"}}), "");
    // A plan that carries the id is found by it (Schedule_1 has the id 2), whatever its key's
    // name: what the receiver dialog listed is what the list shows.
    EXPECT_EQ(Page("getCSmsReceiver.json", {{"opt", "6"}, {"ID", "2"}, {"json", "NULL"}}),
              "Office hours");
}

TEST_F(NotificationPagesTest, SmsDevicesGoThroughTheirOperations) {
    // Asks the page anew at each call, so every count below reflects the operations done so far.
    // The opt values used here are 1 add, 2 delete, 3 read one, 4 replace and 5 list.
    auto modems = [&] {
        return List("getCSmsCom.json", "SendSms", {{"opt", "5"}, {"ID", "-1"}, {"json", "NULL"}},
                    true);
    };
    ASSERT_EQ(modems().size(), 1u);
    EXPECT_EQ(modems()[0]["m_strBitsPerSec"].asString(), "9600");
    const std::string added =
        Page("getCSmsCom.json",
             {{"opt", "1"}, {"ID", "-1"}, {"json", R"({"m_nId": -1, "m_strLabel": "Spare"})"}});
    EXPECT_EQ(added, "2");
    EXPECT_EQ(
        Page("getCSmsCom.json",
             {{"opt", "4"}, {"ID", "2"}, {"json", R"({"m_nId": 2, "m_strLabel": "Spare two"})"}}),
        "2");
    // A single record comes percent-encoded like those in the list, so it has to be decoded before
    // parsing.
    const Json::Value one = Parse(Decode(Page("getCSmsCom.json", {{"opt", "3"}, {"ID", "2"}})));
    EXPECT_EQ(one["m_strLabel"].asString(), "Spare two");
    EXPECT_EQ(one["m_nId"].asInt(), 2);
    EXPECT_EQ(Page("getCSmsCom.json", {{"opt", "2"}, {"ID", "2"}}), "ok");
    EXPECT_EQ(modems().size(), 1u);
    // The libraries are a list of their own.
    EXPECT_EQ(Page("getCSmsDll.json", {{"opt", "2"}, {"ID", "1"}}), "ok");
    // With the one library deleted the list reply is the bare word "empty" and not a JSON object.
    // List would fail on it in Parse, which is why the page is asked directly.
    EXPECT_EQ(Page("getCSmsDll.json", {{"opt", "5"}, {"ID", "-1"}, {"json", "NULL"}}), "empty");
    EXPECT_EQ(modems().size(), 1u);
}

TEST_F(NotificationPagesTest, DefaultEmailFollowsTheDefaultSender) {
    const Json::Value settings = Parse(Page("defaultemail.web", {}));
    EXPECT_EQ(settings["emailserver"].asString(), "127.0.0.1:2525") << "the sink's port named";
    EXPECT_EQ(settings["sendemail"].asString(), "admin@example.org");
    EXPECT_EQ(settings["emailuser"].asString(), "admin");
    EXPECT_EQ(settings["emailpwd"].asString(), "mail-admin");
    // Saving sender 2 as default moves the mark away from sender 1, and the next request for the
    // settings must already show the change.
    Page("test.json", {{"command", "Send"}, {"record", R"({"Id": 2, "emailaddr": "n@example.org",
                                              "username": "n", "default": 1})"}});
    EXPECT_EQ(Parse(Page("defaultemail.web", {}))["sendemail"].asString(), "n@example.org");
    // The mirrored server names the sender's port unless it is SMTP's own.
    const struct {
        // Each record is saved over sender 2 and keeps it the default. Port 587 is appended to the
        // address, 25 is left off, and an address that already names a port (2600) keeps it, with
        // the record's 587 ignored.
        const char* record;
        const char* server;
    } ports[] = {
        {R"({"Id": 2, "serveraddr": "mail.example.org", "port": 587, "default": 1})",
         "mail.example.org:587"},
        {R"({"Id": 2, "serveraddr": "mail.example.org", "port": 25, "default": 1})",
         "mail.example.org"},
        {R"({"Id": 2, "serveraddr": "mail.example.org:2600", "port": 587, "default": 1})",
         "mail.example.org:2600"},
    };
    for (const auto& row : ports) {
        Page("test.json", {{"command", "Send"}, {"record", row.record}});
        EXPECT_EQ(Parse(Page("defaultemail.web", {}))["emailserver"].asString(), row.server)
            << row.record;
    }
}

// The row results show that a member of the wrong type does not make the record unreadable. An id
// given as the text "4", or as 3000000000, which is above the 32-bit limit of 2147483647, is read
// as -1, the value that a save takes as a new record.
TEST(NotificationRecordTest, MembersAreTakenByTypeAndTheIdNamed) {
    const struct {
        NotificationKind kind;
        const char* json;
        bool read;
        int id;
    } cases[] = {
        {NotificationKind::kSender, R"({"Id": 4, "port": "25"})", true, 4},
        {NotificationKind::kSender, R"({"Id": "4"})", true, -1},
        {NotificationKind::kReceiver, R"({"receId": 3000000000})", true, -1},
        {NotificationKind::kSmsReceiver, R"({"m_nId": 6, "m_bDisabled": true})", true, 6},
        {NotificationKind::kSmsModem, "NULL", false, -1},
        {NotificationKind::kSmsLibrary, "", false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Properties props;
        // Starts at 0, which no row expects, so the -1 results prove that the function sets the id
        // itself, even when it returns false.
        int id = 0;
        EXPECT_EQ(NotificationRecordFromJson(c.kind, c.json, props, id), c.read);
        EXPECT_EQ(id, c.id);
    }
    Properties props;
    int id = 0;
    ASSERT_TRUE(
        NotificationRecordFromJson(NotificationKind::kSender, R"({"port": "25"})", props, id));
    for (const auto& [name, value] : props)
        if (name == "port") {
            EXPECT_EQ(value.GetInt(), 25) << "a text is no port";
        }
}

}  // namespace
}  // namespace standins::web
