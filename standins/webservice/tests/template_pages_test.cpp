// The alert template page of the stand-in web service against a stand-in data server holding the
// sample templates: the lists of both kinds, saves and deletes that the next list shows, and what
// is refused (bad records, unknown ids, keys that are no template's).
#include "template_pages.h"

#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "zqse_fixture.h"

namespace standins::web {
namespace {

class TemplatePagesTest : public ZqseFixture {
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
    std::string Page(const std::map<std::string, std::string>& query) {
        HttpReply reply;
        PageContext context;
        context.dataHost = host_;
        EXPECT_TRUE(AnswerTemplatePage("alarmTmp.json", query, context, reply));
        return reply.body;
    }
    // The list of one kind as (id, name, title or text) rows.
    std::vector<std::string> Rows(const char* command) {
        const Json::Value list = Parse(Page({{"command", command}, {"record", ""}}));
        const bool sms = std::string(command) == "MessageTmp";
        std::vector<std::string> rows;
        for (unsigned n = 1; n <= list.size(); ++n) {
            const Json::Value t = Parse(
                list[std::string(sms ? "SmsTpl_" : "EmailTpl_") + std::to_string(n)].asString());
            rows.push_back(
                sms ? std::to_string(t["mess_Id"].asInt()) + " " + t["mess_TplName"].asString() +
                          " / " + t["mess_Title"].asString()
                    : std::to_string(t["email_Id"].asInt()) + " " + t["email_TplName"].asString() +
                          " / " + t["email_Title"].asString() + " / " +
                          t["email_Content"].asString());
        }
        return rows;
    }
    static Json::Value Parse(const std::string& text) {
        Json::Value value;
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, nullptr)) << text;
        return value;
    }
};

TEST_F(TemplatePagesTest, ListsSavesAndDeletesTemplatesOfBothKinds) {
    EXPECT_EQ(Rows("EmailTmp"),
              (std::vector<std::string>{"1 Alert mail / Alert on %Device% / %Monitor% is %Status%",
                                        "2 Recovery mail / Recovered: %Device% / %Monitor% is "
                                        "back to normal"}));
    EXPECT_EQ(Rows("MessageTmp").size(), 2u);
    // An add takes the next id; a change keeps it; the folder's own Default stays unlisted.
    EXPECT_EQ(Page({{"command", "EmailTmp"},
                    {"record", R"({"email_TplName": "Night shift", "email_Title": "Alert",
                                  "email_Content": "%Device% down", "email_Id": -1})"}}),
              "ok");
    EXPECT_EQ(Page({{"command", "EmailTmp"},
                    {"record", R"({"email_TplName": "Renamed", "email_Id": 1})"}}),
              "ok");
    EXPECT_EQ(Rows("EmailTmp"),
              (std::vector<std::string>{"1 Renamed /  / ",
                                        "2 Recovery mail / Recovered: %Device% / %Monitor% is "
                                        "back to normal",
                                        "3 Night shift / Alert / %Device% down"}));
    EXPECT_EQ(Page({{"command", "MessageTmp"}, {"id", "2"}}), "ok");
    EXPECT_EQ(
        Page({{"command", "MessageTmp"},
              {"record", R"({"mess_TplName": "Pager", "mess_Title": " x ", "mess_Id": -1})"}}),
        "ok");
    EXPECT_EQ(Rows("MessageTmp"),
              (std::vector<std::string>{"1 Short alert / %Device% %Status%", "3 Pager /  x "}))
        << "a deleted id is not handed out again";
}

TEST_F(TemplatePagesTest, BadRecordsUnknownIdsAndForeignKeysAreRefused) {
    Load(
        "key ZQ_INI tongxun\\EmailTpl\\EmailTpl_07\nprop TplName text Odd\n"
        "key ZQ_INI tongxun\\EmailTpl\\Mine\nprop TplName text Someone else's\n");
    const std::vector<std::string> before = Rows("EmailTmp");
    EXPECT_EQ(before.size(), 2u) << "only EmailTpl_<id> keys are templates";
    const struct {
        const char* command;
        const char* name;
        const char* value;
    } cases[] = {
        {"EmailTmp", "record", "not json"},
        {"EmailTmp", "record", "[1]"},
        {"EmailTmp", "record", R"({"email_Id": 9})"},
        {"EmailTmp", "record", R"({"email_Id": 0})"},
        {"EmailTmp", "id", "9"},
        {"EmailTmp", "id", "-1"},
        {"EmailTmp", "id", "1 "},
        {"EmailTmp", "id", "07"},
        {"Other", "record", ""},
        {"", "id", "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Page({{"command", c.command}, {c.name, c.value}}), "error")
            << c.command << " " << c.name << "=" << c.value;
    EXPECT_EQ(Rows("EmailTmp"), before);
    HttpReply reply;
    EXPECT_FALSE(AnswerTemplatePage("other.json", {}, PageContext{}, reply));
}

}  // namespace
}  // namespace standins::web
