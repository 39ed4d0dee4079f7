// Where the weekly plans live: the range plans on the web service's taskplan.json (replies of
// every kind through a scripted transport, then the stand-in web service with the sample plans)
// and the absolute-time plans in the data server's tree (loads, saves with claimed numbers, two
// consoles adding at once, deletes, and the notices to the task servers and the alert service).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "console/administration/absolute_schedule_store.h"
#include "console/administration/range_schedule_service.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "console/data/task_plans.h"
#include "data_server_fixture.h"
#include "datalane/datalane.h"
#include "foundation/http/url_helpers.h"
#include "standins/web_service.h"

namespace schedule_storage_test {

// A transport that answers from a script and keeps the queries it was asked.
struct ScriptedTransport {
    std::vector<std::string> queries;
    std::vector<std::pair<bool, std::string>> replies;  // sent, body
    RangeScheduleService Service() {
        return RangeScheduleService("10.0.0.5",
                                    [this](const std::string& query, std::string& body) {
                                        queries.push_back(query);
                                        if (replies.empty()) return false;
                                        auto [sent, text] = replies.front();
                                        replies.erase(replies.begin());
                                        body = text;
                                        return sent;
                                    });
    }
};

std::string ListReply(const std::vector<std::string>& plans) {
    std::string out = "{";
    for (std::size_t i = 0; i < plans.size(); ++i) {
        std::string quoted;
        for (char c : plans[i]) {
            if (c == '"' || c == '\\') quoted += '\\';
            quoted += c;
        }
        out +=
            (i ? ",\"TaskPlan_" : "\"TaskPlan_") + std::to_string(i + 1) + "\":\"" + quoted + "\"";
    }
    return out + "}";
}

TEST(RangeScheduleServiceTest, ListsOnlyTheRangePlansWithTheirCells) {
    ScriptedTransport transport;
    transport.replies = {
        {true,
         ListReply(
             {R"({"id":3,"type":1,"label":"Abs","Day1":"0,9:00-23:59;"})",
              R"({"id":4,"type":2,"label":"All","Des":"d","Day1":"0,0:00-23:59;","Day7":"0,23:30-23:59;"})",
              R"({"id":9,"type":2,"label":"Night","Day2":"0,22:00-23:59;"})"})}};
    std::vector<std::unique_ptr<CRangeSch>> plans;
    ASSERT_TRUE(transport.Service().List(plans));
    EXPECT_EQ(transport.queries, std::vector<std::string>{"server=10.0.0.5&record="});
    ASSERT_EQ(plans.size(), 2u);
    EXPECT_EQ(plans[0]->m_nId, 4);
    EXPECT_EQ(plans[0]->m_strDes, "d");
    EXPECT_EQ(plans[0]->m_byCells[0][0], 1);
    EXPECT_EQ(plans[0]->m_byCells[0][47], 1);
    EXPECT_EQ(plans[0]->m_byCells[6][46], 0);
    EXPECT_EQ(plans[0]->m_byCells[6][47], 1);
    EXPECT_EQ(plans[1]->m_strLabel, "Night");
    EXPECT_EQ(plans[1]->m_byCells[1][44], 1);
    EXPECT_EQ(plans[1]->m_byCells[0][44], 0);

    // No answer, or no list: nothing.
    for (const auto& reply :
         std::vector<std::pair<bool, std::string>>{{false, ""}, {true, "{oops"}}) {
        transport.replies = {reply};
        plans.push_back(std::make_unique<CRangeSch>());
        EXPECT_FALSE(transport.Service().List(plans)) << reply.second;
        EXPECT_TRUE(plans.empty());
    }
}

TEST(RangeScheduleServiceTest, OnlyAPositiveDecimalIdIsASave) {
    const struct {
        bool sent;
        const char* reply;
        bool saved;
        int id;  // the record's id afterwards
    } cases[] = {
        {true, "12", true, 12},   {true, " 7\r\n", true, 7},        {true, "ok", false, -1},
        {true, "0", false, -1},   {true, "-3", false, -1},          {true, "", false, -1},
        {true, "12a", false, -1}, {true, "99999999999", false, -1}, {false, "12", false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        ScriptedTransport transport;
        transport.replies = {{c.sent, c.reply}};
        CRangeSch record;
        record.m_strLabel = "A & B";
        record.m_byCells[2][16] = 1;
        EXPECT_EQ(transport.Service().Save(record), c.saved);
        EXPECT_EQ(record.m_nId, c.id);
        ASSERT_EQ(transport.queries.size(), 1u);
        // The plan travels encoded: nothing of it can split the query.
        const std::string& query = transport.queries[0];
        const std::string prefix = "server=10.0.0.5&record=";
        ASSERT_EQ(query.compare(0, prefix.size(), prefix), 0);
        const std::string encoded = query.substr(prefix.size());
        EXPECT_EQ(encoded.find('&'), std::string::npos);
        TaskPlanData plan;
        ASSERT_EQ(TaskPlanData::Jsonin(vorn::UrlDecode(encoded.c_str(), false), plan), 1);
        EXPECT_EQ(plan.id, -1);
        EXPECT_EQ(plan.type, 2);
        EXPECT_EQ(plan.label, "A & B");
        EXPECT_EQ(plan.Day[2], "0,8:00-8:30;");
        EXPECT_EQ(plan.Day[0], "1,00:00-23:59;");
    }
}

TEST(RangeScheduleServiceTest, OnlyExactlyOkIsADelete) {
    const struct {
        bool sent;
        const char* reply;
        RangeScheduleService::DeleteResult result;
    } cases[] = {
        {true, "ok", RangeScheduleService::DeleteResult::kDeleted},
        {true, "ok\n", RangeScheduleService::DeleteResult::kRefused},
        {true, "error", RangeScheduleService::DeleteResult::kRefused},
        {false, "ok", RangeScheduleService::DeleteResult::kUnreachable},
    };
    for (const auto& c : cases) {
        ScriptedTransport transport;
        transport.replies = {{c.sent, c.reply}};
        EXPECT_EQ(transport.Service().Delete(5), c.result) << c.reply;
        EXPECT_EQ(transport.queries, std::vector<std::string>{"server=10.0.0.5&id=5"});
    }
}

class ScheduleStandinTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        standins::WebServiceOptions options;
        options.data_port = port_;
        web_ = std::make_unique<standins::WebService>(options);
        std::string error;
        ASSERT_TRUE(web_->Start(&error)) << error;
        host_.webPort = web_->port();
    }
    void TearDown() override {
        web_.reset();
        DestroyKeyPoolRegistry();
        DataServerFixture::TearDown();
    }
    void Load(const std::string& lines) {
        const std::filesystem::path extra = dir_ / "extra";
        std::filesystem::create_directories(extra);
        std::ofstream(extra / "90_test.txt") << lines;
        std::string error;
        ASSERT_TRUE(server_->LoadFixtures(extra.string(), &error)) << error;
        std::filesystem::remove_all(extra);
    }
    std::string Ini(const std::string& path, const std::string& name) {
        void* key = reinterpret_cast<void*>(-1);
        std::string out = "<no key>";
        if (OpenDatalaneKey(server, "ZQ_INI", path, key, 8) == 1)
            out = GetKeyPropertyString(name, "<none>", key);
        CloseCTHandle(key);
        return out;
    }
    // Every message waiting in a queue, as "label=value".
    std::vector<std::string> Drain(const std::string& queue) {
        std::vector<std::string> out;
        void* handle = reinterpret_cast<void*>(-1);
        if (OpenMQ(server, queue, "", handle, 1, 4) != 1) return {"<no queue>"};
        for (;;) {
            vorn::VariableData message;
            std::string label;
            std::int64_t time = 0;
            if (PopMQMessage(handle, message, label, time, 0) != 1) break;
            const std::string text = message.GetType() == 3 ? std::to_string(message.GetInt())
                                                            : std::string(message.GetString());
            out.push_back(label + "=" + text);
        }
        CloseZQHandle(handle);
        return out;
    }
    std::unique_ptr<standins::WebService> web_;
};

TEST_F(ScheduleStandinTest, RangePlansRoundTripThroughTheWebService) {
    RangeScheduleService service = RangeScheduleService::ForLogin();
    std::vector<std::unique_ptr<CRangeSch>> plans;
    ASSERT_TRUE(service.List(plans));
    // The sample's type 2 plans: 2 (Schedule_1) and the fixed 4.
    ASSERT_EQ(plans.size(), 2u);
    EXPECT_EQ(plans[0]->m_nId, 2);
    EXPECT_EQ(plans[0]->m_byCells[0][16], 1);
    EXPECT_EQ(plans[0]->m_byCells[0][35], 1);
    EXPECT_EQ(plans[0]->m_byCells[0][36], 0);
    EXPECT_EQ(plans[0]->m_byCells[5][16], 0);
    EXPECT_EQ(plans[1]->m_nId, 4);

    CRangeSch added;
    added.m_strLabel = "Late";
    for (int c = 44; c < 48; ++c) added.m_byCells[6][c] = 1;
    ASSERT_TRUE(service.Save(added));
    EXPECT_EQ(added.m_nId, 6);
    EXPECT_EQ(Ini("task\\Schedule_6", "Day7"), "0,22:00-23:59;");
    added.m_strDes = "edited";
    ASSERT_TRUE(service.Save(added));
    EXPECT_EQ(added.m_nId, 6);
    EXPECT_EQ(Ini("task\\Schedule_6", "Des"), "edited");
    EXPECT_EQ(service.Delete(6), RangeScheduleService::DeleteResult::kDeleted);
    EXPECT_EQ(service.Delete(6), RangeScheduleService::DeleteResult::kRefused);
    web_.reset();
    EXPECT_EQ(service.Delete(4), RangeScheduleService::DeleteResult::kUnreachable);
}

TEST_F(ScheduleStandinTest, AbsolutePlansLoadOnlyType1WithTheirShownDays) {
    Load(
        "key ZQ_INI task\\Schedule_7\nprop id int 7\nprop type int 2\nprop label text Range\n"
        "key ZQ_INI task\\Schedule_8\nprop id int 8\nprop type int 1\nprop label text Off\n"
        "prop Day1 text 1,9:00-23:59;\n");
    AbsoluteScheduleStore store(server);
    std::vector<std::unique_ptr<CAbsSch>> plans;
    ASSERT_EQ(store.Load(plans), AbsoluteScheduleStore::LoadResult::kLoaded);
    ASSERT_EQ(plans.size(), 2u);
    EXPECT_EQ(plans[0]->m_nId, 5);
    EXPECT_EQ(plans[0]->m_strLabel, "Backup times");
    EXPECT_EQ(plans[0]->m_strDay[0], "9:05;18:00;");
    EXPECT_EQ(plans[0]->m_strDay[6], "");
    EXPECT_EQ(plans[1]->m_nId, 8);
    EXPECT_EQ(plans[1]->m_strDay[0], "") << "flag 1 shows no times";

    // Saving it again stores the empty day as no time.
    ASSERT_EQ(store.Save(*plans[1]), AbsoluteScheduleStore::SaveResult::kSaved);
    EXPECT_EQ(Ini("task\\Schedule_8", "Day1"), "0,25:00-25:00;");

    // Without `task` the list is empty and nothing is said; without a server it is a failure.
    {
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenDatalaneKey(server, "ZQ_INI", "task", key, 8), 1);
        ASSERT_TRUE(DeleteKeyHandle(key, "", ""));
        CloseCTHandle(key);
    }
    EXPECT_EQ(store.Load(plans), AbsoluteScheduleStore::LoadResult::kNoTaskKey);
    EXPECT_TRUE(plans.empty());
    server_.reset();
    DestroyKeyPoolRegistry();
    SetTimeout(1);
    EXPECT_EQ(store.Load(plans), AbsoluteScheduleStore::LoadResult::kServerFailure);
}

TEST_F(ScheduleStandinTest, NewAbsolutePlansClaimTheirKeysFromMax) {
    AbsoluteScheduleStore store(server);
    const struct {
        const char* extra;
        int id;
        const char* max;
    } cases[] = {
        {"", 6, "6"},
        // Another console made Schedule_6 without moving max: the key is not overwritten.
        {"key ZQ_INI task\\Schedule_6\nprop label text Theirs\n", 7, "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra);
        TearDown();
        SetUp();
        Load(c.extra);
        CAbsSch record;
        record.m_strLabel = "Mine";
        record.m_strDay[0] = "9:05,18:00";
        std::string keyName;
        ASSERT_EQ(store.Save(record, &keyName), AbsoluteScheduleStore::SaveResult::kSaved);
        EXPECT_EQ(record.m_nId, c.id);
        EXPECT_EQ(keyName, "Schedule_" + std::to_string(c.id));
        EXPECT_EQ(Ini("task", "max"), c.max);
        const std::string path = "task\\Schedule_" + std::to_string(c.id);
        EXPECT_EQ(Ini(path, "id"), std::to_string(c.id));
        EXPECT_EQ(Ini(path, "type"), "1");
        EXPECT_EQ(Ini(path, "Day1"), "0,9:05-23:59;18:00-23:59;");
        EXPECT_EQ(Ini(path, "Day2"), "0,25:00-25:00;");
        if (c.id == 7) {
            EXPECT_EQ(Ini("task\\Schedule_6", "label"), "Theirs");
        }
    }
    // The first plan of a `task` without max gets 1.
    TearDown();
    SetUp();
    Load("key ZQ_INI task2\n");
    {
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenDatalaneKey(server, "ZQ_INI", "task", key, 8), 1);
        ASSERT_TRUE(DeleteKeyHandle(key, "", ""));
        CloseCTHandle(key);
    }
    Load("key ZQ_INI task\n");
    CAbsSch first;
    ASSERT_EQ(store.Save(first), AbsoluteScheduleStore::SaveResult::kSaved);
    EXPECT_EQ(first.m_nId, 1);
    EXPECT_EQ(Ini("task", "max"), "1");
}

TEST_F(ScheduleStandinTest, TwoConsolesAddingAtOnceGetTwoPlans) {
    constexpr int kConsoles = 2;
    constexpr int kRounds = 5;
    std::vector<std::vector<int>> ids(kConsoles);
    std::vector<std::thread> consoles;
    for (int n = 0; n < kConsoles; ++n)
        consoles.emplace_back([&, n] {
            // Each console has its own connections (its own key pool).
            AbsoluteScheduleStore store(n == 0 ? "127.0.0.1" : "localhost");
            for (int round = 0; round < kRounds; ++round) {
                CAbsSch record;
                record.m_strLabel = "console " + std::to_string(n);
                if (store.Save(record) == AbsoluteScheduleStore::SaveResult::kSaved)
                    ids[n].push_back(record.m_nId);
            }
        });
    for (std::thread& console : consoles) console.join();
    std::set<int> all;
    for (int n = 0; n < kConsoles; ++n) {
        EXPECT_EQ(ids[n].size(), static_cast<std::size_t>(kRounds));
        for (int id : ids[n]) {
            EXPECT_TRUE(all.insert(id).second) << "plan " << id << " given twice";
            EXPECT_EQ(Ini("task\\Schedule_" + std::to_string(id), "label"),
                      "console " + std::to_string(n));
        }
    }
    EXPECT_EQ(Ini("task", "max"), std::to_string(*all.rbegin()));
}

TEST_F(ScheduleStandinTest, DeletesReachOnlyExistingPlans) {
    AbsoluteScheduleStore store(server);
    EXPECT_EQ(store.Delete(5), AbsoluteScheduleStore::DeleteResult::kDeleted);
    EXPECT_EQ(Ini("task\\Schedule_5", "id"), "<no key>");
    EXPECT_EQ(store.Delete(5), AbsoluteScheduleStore::DeleteResult::kNotReached);
}

TEST_F(ScheduleStandinTest, NoticesGoToEveryTaskServerButGroupAndToTheDashboardWhenItIsThePlan) {
    Load(
        "key ZQSE 2.SD\nkey ZQSE group\n"
        "queue VEVID-ConfigTrack_1\nqueue VEVID-ConfigTrack_2\nqueue VEVID-ConfigTrack_group\n"
        "queue VEVID-ConfigTrack_Group\n");
    Drain("alertmq");
    AbsoluteScheduleStore store(server);
    store.NotifyTaskServers(AbsoluteScheduleStore::kUpdatedLabel, 5);
    // The sample's root level holds "1" and "2" (sample devices) beside "2.SD": one notice per
    // root key, to the queue its first part names.
    for (const char* queue : {"VEVID-ConfigTrack_1", "VEVID-ConfigTrack_2"}) {
        SCOPED_TRACE(queue);
        const std::vector<std::string> notices = Drain(queue);
        ASSERT_FALSE(notices.empty());
        for (const std::string& notice : notices) EXPECT_EQ(notice, "TASK:UPDATE=5");
    }
    EXPECT_TRUE(Drain("VEVID-ConfigTrack_group").empty());
    EXPECT_TRUE(Drain("VEVID-ConfigTrack_Group").empty());

    const int dashboard = std::stoi(Ini("Config", "DashSch"));
    const struct {
        const char* config;  // Config's DashSch, or null: no Config key
        int plan;
        bool pushed;
    } cases[] = {{"equal", dashboard, true}, {"other", dashboard + 1, false}, {nullptr, 9, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config ? c.config : "no Config");
        if (c.config == nullptr) {
            void* key = reinterpret_cast<void*>(-1);
            ASSERT_EQ(OpenDatalaneKey(server, "ZQ_INI", "Config", key, 8), 1);
            ASSERT_TRUE(DeleteKeyHandle(key, "", ""));
            CloseCTHandle(key);
        }
        store.NotifyDashboardSchedule(c.plan);
        EXPECT_EQ(Drain("alertmq"), c.pushed ? std::vector<std::string>{"UpdateDashBoard=1"}
                                             : std::vector<std::string>{});
    }
}

}  // namespace schedule_storage_test
