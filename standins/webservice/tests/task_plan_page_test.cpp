// The task-plan page of the stand-in web service against a stand-in data server holding the
// sample plans: the list in key order with both kinds, new ids claimed from `task` `max` with the
// key appended exclusively, replacements, deletes, and what is refused.
#include "task_plan_page.h"

#include <json/json.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "store_handles.h"
#include "zqse_fixture.h"

namespace standins::web {
namespace {

class TaskPlanPageTest : public ZqseFixture {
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
        EXPECT_TRUE(AnswerTaskPlanPage("taskplan.json", query, context, reply));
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
    // The listed plans in member order.
    std::vector<Json::Value> Plans() {
        const Json::Value list = Parse(Page({{"server", "127.0.0.1"}, {"record", ""}}));
        std::vector<Json::Value> plans;
        for (Json::ArrayIndex n = 1; n <= list.size(); ++n)
            plans.push_back(Parse(list["TaskPlan_" + std::to_string(n)].asString()));
        return plans;
    }
    std::string IniProperty(const std::string& path, const std::string& name) {
        ScopedKey key;
        if (OpenKey(host_, "ZQ_INI", path, key.handle, kPathMode) != 1) return "<no key>";
        vorn::VariableData value;
        return GetKeyProperty(key.handle, name, value) == 1 ? ValueText(value) : "<none>";
    }
    std::vector<std::string> PlanKeys() {
        ScopedKey key;
        std::list<std::string> names;
        if (OpenKey(host_, "ZQ_INI", "task", key.handle, kPathMode) == 1)
            SelectSubKeys(key.handle, names);
        return {names.begin(), names.end()};
    }
};

TEST_F(TaskPlanPageTest, ListsTheSamplePlansOfBothKindsInKeyOrder) {
    // A key that only looks like a plan is never listed.
    Load(
        "key ZQ_INI task\\Schedule_07\nprop id int 70\n"
        "key ZQ_INI task\\Schedule_x\nprop id int 71\n");
    const std::vector<Json::Value> plans = Plans();
    std::vector<int> ids, types;
    for (const Json::Value& plan : plans) {
        ids.push_back(plan["id"].asInt());
        types.push_back(plan["type"].asInt());
    }
    // Schedule_1..5: stored ids 2, 8, 7, 4, 5; Schedule_2 and _3 carry no type.
    EXPECT_EQ(ids, (std::vector<int>{2, 8, 7, 4, 5}));
    EXPECT_EQ(types, (std::vector<int>{2, 0, 0, 2, 1}));
    ASSERT_EQ(plans.size(), 5u);
    EXPECT_TRUE(plans[3]["id"].isInt());
    EXPECT_EQ(plans[3]["label"].asString(), "Around the clock");
    EXPECT_EQ(plans[3]["Day7"].asString(), "0,0:00-23:59;");
    EXPECT_EQ(plans[4]["Day1"].asString(), "0,9:05-23:59;18:00-23:59;");
    EXPECT_EQ(plans[4]["Day7"].asString(), "0,25:00-25:00;");
    EXPECT_EQ(plans[0]["Day6"].asString(), "1,00:00-23:59;");
}

TEST_F(TaskPlanPageTest, ANewPlanTakesTheNumberAfterMaxAndAReplacedOneKeepsItsKey) {
    const std::string added = Page(
        {{"server", "127.0.0.1"},
         {"record", R"({"id": -1, "type": 2, "label": "Nights", "Des": 5, "Day1": "0,22:00-23:59;",
                       "Stray": "x"})"}});
    EXPECT_EQ(added, "6");
    EXPECT_EQ(IniProperty("task", "max"), "6");
    EXPECT_EQ(IniProperty("task\\Schedule_6", "id"), "6");
    EXPECT_EQ(IniProperty("task\\Schedule_6", "Day1"), "0,22:00-23:59;");
    EXPECT_EQ(IniProperty("task\\Schedule_6", "Des"), "") << "a member of the wrong type";
    EXPECT_EQ(IniProperty("task\\Schedule_6", "Stray"), "<none>");

    // Plan 2 lives under Schedule_1: a replacement writes there and adds no key.
    const std::size_t keys = PlanKeys().size();
    EXPECT_EQ(
        Page({{"record", R"({"id": 2, "type": 2, "label": "Office", "Day1": "1,00:00-23:59;"})"}}),
        "2");
    EXPECT_EQ(PlanKeys().size(), keys);
    EXPECT_EQ(IniProperty("task\\Schedule_1", "label"), "Office");
    EXPECT_EQ(IniProperty("task\\Schedule_1", "Day1"), "1,00:00-23:59;");
    EXPECT_EQ(IniProperty("task\\Schedule_1", "Des"), "") << "every member is replaced";

    // Deleting the newest plan does not hand its number out again; 7 and 8 are the ids of
    // Schedule_3 and Schedule_2.
    EXPECT_EQ(Page({{"server", "127.0.0.1"}, {"id", "6"}}), "ok");
    EXPECT_EQ(IniProperty("task\\Schedule_6", "id"), "<no key>");
    EXPECT_EQ(Page({{"record", R"({"id": -1, "type": 1, "label": "Next"})"}}), "9");
}

TEST_F(TaskPlanPageTest, AClaimSkipsTakenKeysAndIdsAndAMissingMax) {
    struct Case {
        const char* extra;  // fixture lines over the sample
        const char* id;     // the new plan's id
        const char* max;    // `max` afterwards
    } cases[] = {
        // Schedule_6 (plan 30) made by a writer that did not move max: the append answers 16;
        // 7 and 8 are listed ids (Schedule_3, Schedule_2), so 9.
        {"key ZQ_INI task\\Schedule_6\nprop id int 30\n", "9", "9"},
        // A new plan never gets a listed id.
        {"key ZQ_INI task\nprop max int 6\n", "9", "9"},
        // A counter ahead of the keys is followed.
        {"key ZQ_INI task\nprop max int 40\n", "41", "41"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        TearDown();
        SetUp();
        Load(c.extra);
        EXPECT_EQ(Page({{"record", R"({"id": -1, "type": 2})"}}), c.id);
        EXPECT_EQ(IniProperty("task", "max"), c.max);
    }
    // Without `max` and without any plan the first id is 1.
    TearDown();
    SetUp();
    {
        ScopedKey key;
        ASSERT_EQ(OpenKey(host_, "ZQ_INI", "task", key.handle, kPathMode), 1);
        ASSERT_EQ(DeleteKey(key.handle), 1);
    }
    EXPECT_EQ(Page({{"record", ""}}), "{}");
    EXPECT_EQ(Page({{"record", R"({"id": -1, "type": 1, "label": "First"})"}}), "1");
    EXPECT_EQ(IniProperty("task\\Schedule_1", "label"), "First");
    EXPECT_EQ(IniProperty("task", "max"), "1");
}

TEST_F(TaskPlanPageTest, PlansAddedAtOnceGetKeysOfTheirOwn) {
    constexpr int kWriters = 4;
    std::vector<int> ids(kWriters);
    std::vector<std::thread> writers;
    for (int i = 0; i < kWriters; ++i)
        writers.emplace_back([&, i] {
            ids[i] = std::atoi(Page({{"record", R"({"id": -1, "type": 2, "label": "P)" +
                                                    std::to_string(i) + R"("})"}})
                                   .c_str());
        });
    for (std::thread& writer : writers) writer.join();
    std::sort(ids.begin(), ids.end());
    // 7 and 8 are taken as ids.
    EXPECT_EQ(ids, (std::vector<int>{6, 9, 10, 11}));
    EXPECT_EQ(Plans().size(), 5u + kWriters);
}

TEST_F(TaskPlanPageTest, BadRecordsAndUnknownIdsAreRefusedAndChangeNothing) {
    struct Case {
        const char* name;
        const char* value;
    } cases[] = {
        {"record", "%7B%7D"},        // not JSON (values come decoded)
        {"record", "[1, 2]"},        // not an object
        {"record", "{\"id\": 99}"},  // nobody has that id
        {"record", "{\"id\": -3}"},  // nor that one
        {"record", "{\"id\": 1}"},   // a key number, not the id of Schedule_1
        {"id", "99"},                // no such plan
        {"id", "x"},                 // not a number
        {"id", "-1"},                // signed
        {"id", "04"},                // a leading zero
        {"id", "4 "},                // a trailing blank
        {"id", "99999999999"},       // beyond 32 bits
        {"id", ""},
    };
    const std::string before = Page({{"record", ""}});
    const std::vector<std::string> keys = PlanKeys();
    for (const Case& c : cases)
        EXPECT_EQ(Page({{c.name, c.value}}), "error") << c.name << "=" << c.value;
    EXPECT_EQ(Page({{"record", ""}}), before);
    EXPECT_EQ(PlanKeys(), keys);
    HttpReply reply;
    EXPECT_FALSE(AnswerTaskPlanPage("other.json", {}, PageContext{}, reply));
}

TEST(TaskPlanRecordTest, TakesThePlanMembersOfTheirTypesOnly) {
    TaskPlanRecord plan;
    ASSERT_TRUE(TaskPlanFromJson(R"({"id": "7", "type": 1.5, "label": "L", "Des": null,
                                     "Day3": "0,1:00-2:00;", "Day8": "x"})",
                                 plan));
    EXPECT_EQ(plan.id, -1);
    EXPECT_EQ(plan.type, 0);
    EXPECT_EQ(plan.label, "L");
    EXPECT_EQ(plan.Des, "");
    EXPECT_EQ(plan.Day[2], "0,1:00-2:00;");
    for (const char* bad :
         {"", "nul", "\"text\"", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["})
        EXPECT_FALSE(TaskPlanFromJson(bad, plan)) << bad;
}

}  // namespace
}  // namespace standins::web
