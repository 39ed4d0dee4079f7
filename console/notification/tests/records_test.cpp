// The notification records and their JSON forms: what a new record writes, members taken by
// type, the user id lists, the two percent-encodings and the list replies.
#include <json/json.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/data/json_text.h"
#include "console/data/named_item_list.h"
#include "console/notification/email.h"
#include "console/notification/email_addr.h"
#include "console/notification/email_list_json.h"
#include "console/notification/email_setting_json.h"
#include "console/notification/sms.h"
#include "console/notification/sms_receiver_json.h"
#include "console/notification/user_id_list.h"
#include "foundation/http/url_helpers.h"

namespace records_test {

// EXPECT_TRUE records a failed read together with the text but does not stop the test, so the
// caller goes on with whatever the read left in value.
Json::Value ParseJson(const std::string& text) {
    Json::Value value;
    EXPECT_TRUE(ReadJsonText(text, value)) << text;
    return value;
}

TEST(NotificationRecordsTest, ANewSenderWritesItsDefaults) {
    CEmail sender;
    EmailSettingJson json;
    sender.ToJson(json);
    // ToJson() fills the transfer object and Json() turns it into text, so the checks below cover
    // both steps. The parsed value is const: looking up a missing member with the non-const
    // operator[] would insert a null.
    const Json::Value written = ParseJson(json.Json(EmailSettingJson::kSenderForm));
    EXPECT_EQ(written["port"].asInt(), 25);
    EXPECT_EQ(written["Id"].asInt(), -1);
    EXPECT_EQ(written["default"].asInt(), 0);
    // asInt() would also turn a JSON false into 0, so the check above cannot tell a flag written
    // as a number from a real boolean.
    EXPECT_TRUE(written["default"].isInt()) << "the flag travels as 1 or 0";
    EXPECT_EQ(written["encrption"].asString(), "No");
    EXPECT_FALSE(written.isMember("Label")) << "only the sender's members";
    EXPECT_EQ(json.Json(3), "") << "only two forms";
}

TEST(NotificationRecordsTest, UserIdsTravelAsOneText) {
    EXPECT_EQ(FormatUserIds({3, 7, 12}), "3;7;12;");
    EXPECT_EQ(FormatUserIds({}), "");
    // An id counts only once a semicolon closes it, and an empty piece ends the reading. "3;7"
    // gives just 3, "3;;7;" stops after 3 and ";3;" gives nothing. A closed piece that is no
    // number reads as 0, so "x;a;b" gives two zeros and drops the unclosed b.
    const struct {
        const char* text;
        std::vector<int> ids;
    } cases[] = {
        {"3;7;", {3, 7}}, {"3;7", {3}},      {"3;;7;", {3}}, {";3;", {}},
        {"", {}},         {"x;a;b", {0, 0}}, {"x;", {0}},    {"12;-4;", {12, -4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseUserIds(c.text), c.ids);
    }
    CEmailAddr receiver;
    receiver.m_userIds = {3, 7};
    EmailSettingJson json;
    receiver.ToJson(json);
    CEmailAddr back;
    back.FromJson(json);
    EXPECT_EQ(back.m_userIds, (std::vector<int>{3, 7}));
    EXPECT_EQ(back.m_strKind, "email");
}

TEST(NotificationRecordsTest, EmailMembersOfAnotherTypeAreSkipped) {
    // The loop presets port, id and schedule id to 7, 8 and 9, so one of these in a row means the
    // member was not taken. "25" is text, 2.5 is no integer, and 3000000000 lies above the largest
    // int, 2147483647. Form 2 takes SchId but leaves port alone. Text that cannot be parsed gives
    // 20, while an array parses, gives 1 and changes nothing.
    const struct {
        const char* text;
        int form;
        int result;
        int port, id, schId;
    } cases[] = {
        {R"({"port": "25", "Id": 4})", 1, 1, 7, 4, 9},
        {R"({"port": 2.5, "Id": true})", 1, 1, 7, 8, 9},
        {R"({"SchId": 3000000000, "receId": 5})", 2, 1, 7, 8, 9},
        {R"({"SchId": -3, "port": 1})", 2, 1, 7, 8, -3},
        {"not json", 1, 20, 7, 8, 9},
        {R"(["port", 1])", 1, 1, 7, 8, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EmailSettingJson json;
        json.m_nPort = 7;
        json.m_nId = 8;
        json.m_nSchId = 9;
        EXPECT_EQ(json.Jsonin(c.text, c.form), c.result);
        EXPECT_EQ(json.m_nPort, c.port);
        EXPECT_EQ(json.m_nId, c.id);
        EXPECT_EQ(json.m_nSchId, c.schId);
    }
}

TEST(NotificationRecordsTest, EmailFormsKeepBlanksAsPercentAndSmsFormsEncodeEveryByte) {
    EXPECT_EQ(vorn::UrlEncode("a b", vorn::kUrlKeepUnreserved, false), "a%20b");
    SmsReceiverJson receiver;
    const std::string wire = receiver.Json();
    // An empty text would pass the character check below without proving anything, so a text this
    // short ends the test.
    ASSERT_GE(wire.size(), 3u);
    // %7B is the opening brace of the object. The set in the next check holds upper-case hex
    // digits only, so an escape written as %7b would fail too.
    EXPECT_EQ(wire.substr(0, 3), "%7B");
    EXPECT_EQ(wire.find_first_not_of("%0123456789ABCDEF"), std::string::npos) << wire;
    receiver.m_strName = "a";
    const std::string named = receiver.Json();
    EXPECT_NE(named.find("%61"), std::string::npos) << "letters as %XX too";
    // Bytes of the code page above 0x7F go through unchanged, never as \u escapes.
    receiver.m_strName = "\xE4\xB8\xAD";
    // Json() hands out percent-encoded text and Jsonin() takes it in that form, so the two are
    // chained without a decoding step between them.
    SmsReceiverJson back;
    back.Jsonin(receiver.Json());
    EXPECT_EQ(back.m_strName, "\xE4\xB8\xAD");
}

TEST(NotificationRecordsTest, SmsReceiverReadsByTypeAndKeepsItselfOnBadText) {
    // Once an object has been read, members that are missing or of another type become 0, false or
    // empty, so even {} wipes the name "keep". This differs from the e-mail form, where skipped
    // members hold their old values. In the last two rows nothing can be read, and the -1 ids and
    // the name stay as they were before the call.
    const struct {
        const char* json;  // before encoding
        int id, schedule;
        bool disabled;
        const char* name;
    } cases[] = {
        {R"({"m_nId": 4, "m_nSchId": 2, "m_bDisabled": true, "m_strName": "n"})", 4, 2, true, "n"},
        {R"({"m_nId": "x", "m_bDisabled": 1, "m_strName": 5})", 0, 0, false, ""},
        {R"({})", 0, 0, false, ""},
        {"+", -1, -1, false, "keep"},
        {"{\"m_nId\":", -1, -1, false, "keep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        SmsReceiverJson json;
        json.m_strName = "keep";
        const std::string plain = c.json;
        // The lone plus is passed in raw, so Jsonin() also meets a text that never went through
        // the encoder.
        json.Jsonin(plain == "+" ? plain : vorn::UrlEncode(c.json, 8, false));
        EXPECT_EQ(json.m_nId, c.id);
        EXPECT_EQ(json.m_nSchId, c.schedule);
        EXPECT_EQ(json.m_bDisabled, c.disabled);
        EXPECT_EQ(json.m_strName, c.name);
    }
}

TEST(NotificationRecordsTest, SmsDevicesSendTheMembersOfTheirKind) {
    CSms modem;
    modem.m_strKind = "com";
    modem.m_strBitsPerSec = "9600";
    modem.m_strDllName = "x.dll";
    modem.m_strServer = "10.0.0.1";
    NamedItemList json;
    modem.ToJson(json);
    EXPECT_EQ(json.m_strBitsPerSec, "9600");
    EXPECT_EQ(json.m_strDllName, "") << "not a modem's member";
    EXPECT_EQ(json.m_strServer, "");
    CSms library;
    library.m_strKind = "dll";
    library.m_strDllName = "x.dll";
    library.m_strServer = "10.0.0.1";
    library.m_strCode = "0086";
    // This writes into the object the modem filled before, not into a fresh one.
    library.ToJson(json);
    EXPECT_EQ(json.m_strDllName, "x.dll");
    EXPECT_EQ(json.m_strServer, "10.0.0.1");
    EXPECT_EQ(json.m_strType, "dll");
    EXPECT_EQ(json.m_strCode, "");
    // Read back, a library leaves the serial members empty.
    json.m_strCode = "0086";
    // The JSON holds a code at this point, so an empty m_strCode after reading shows that the
    // value was passed over, not that it was missing.
    CSms read;
    read.m_strKind = "dll";
    read.FromJson(json);
    EXPECT_EQ(read.m_strCode, "");
    EXPECT_EQ(read.m_strCategory, "sms");
}

TEST(NotificationRecordsTest, EmailListsCountTheirMembers) {
    // Each record is JSON text inside a JSON string, which is why a nested object is not read. The
    // number of records follows the number of members. One that is misnamed or unreadable keeps
    // its place with id 0, so the misnamed row gives 4 and 0. A reply that is no object gives 20
    // and an empty list.
    const struct {
        const char* what;
        const char* reply;
        int form;
        int result;
        std::vector<int> ids;
    } cases[] = {
        {"two senders",
         R"({"SendEmail_1": "{\"Id\": 4}", "SendEmail_2": "{\"Id\": 9}"})",
         1,
         1,
         {4, 9}},
        {"one misnamed", R"({"SendEmail_1": "{\"Id\": 4}", "Other": "{\"Id\": 9}"})", 1, 1, {4, 0}},
        {"unreadable record", R"({"ReceiveEmail_1": "{x"})", 2, 1, {0}},
        {"not text", R"({"ReceiveEmail_1": {"receId": 3}})", 2, 1, {0}},
        {"not json", "empty", 1, 20, {}},
        {"no object", "[1]", 2, 20, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EmailListJson list;
        // Both lists start with one old record. The list of the chosen form must lose it even when
        // the reply cannot be read, and the other must still hold it at the end.
        list.m_senders.push_back(std::make_unique<EmailSettingJson>());
        list.m_receivers.push_back(std::make_unique<EmailSettingJson>());
        EXPECT_EQ(ParseEmailListJson(list, c.reply, c.form), c.result);
        const auto& records = c.form == 1 ? list.m_senders : list.m_receivers;
        std::vector<int> ids;
        // Senders carry their id in m_nId and receivers in m_nReceId, so the member to compare
        // depends on the form.
        for (const auto& r : records) ids.push_back(c.form == 1 ? r->m_nId : r->m_nReceId);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ((c.form == 1 ? list.m_receivers : list.m_senders).size(), 1u)
            << "the other list is left alone";
    }
}

}  // namespace records_test
