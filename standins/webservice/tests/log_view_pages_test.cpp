// The three log-view pages: what their query reader refuses, and their answers from the sample
// log tables of the stand-in data server.
#include "log_view_pages.h"

#include <unistd.h>

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>
#include <json/json.h>

#include "datalane/datalane.h"
#include "http_request.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "testing/test_paths.h"

namespace standins::web {
namespace {

// The log views are checked in three layers: the query reader alone, the builder of the reply body
// alone, and whole pages against a data server with the sample tables. For opt=2 the parameters
// mrid and time are the lower and upper time bounds; for opt=1 mrid is the id of the record to
// delete. A reply to a view is a four-character status followed by a JSON object whose members are
// percent-encoded JSON records, which Records undoes step by step.
TEST(LogViewQueryTest, ReaderTakesOnlyNumbersForTheTwoTimes) {
    // The table and the bounds count only in accepted rows. A leading minus is accepted but a
    // leading plus is not, and the long run of nines is refused because it exceeds the 64-bit
    // maximum 9223372036854775807. Page names are matched with their case, and opt=1 is refused by
    // this reader.
    struct Case {
        std::string path;
        std::map<std::string, std::string> query;
        bool ok;
        std::string table;
        std::int64_t begin, end;
    } cases[] = {
        {"getAlertReportView.json",
         {{"opt", "2"}, {"mrid", "0"}, {"time", "99"}},
         true,
         "AlertReport",
         0,
         99},
        {"getEventLogView.json",
         {{"opt", "2"}, {"mrid", "-5"}, {"time", "1718000000"}},
         true,
         "EventLog",
         -5,
         1718000000},
        {"getOperateLogView.json",
         {{"opt", "2"}, {"mrid", "7"}, {"time", "7"}},
         true,
         "OperateLog",
         7,
         7},
        {"getOperateLogView.json", {{"opt", "1"}, {"mrid", "7"}, {"time", "7"}}, false, "", 0, 0},
        {"getOperateLogView.json", {{"mrid", "7"}, {"time", "7"}}, false, "", 0, 0},
        {"getEventLogView.json", {{"opt", "2"}, {"time", "7"}}, false, "", 0, 0},
        {"getEventLogView.json", {{"opt", "2"}, {"mrid", ""}, {"time", "7"}}, false, "", 0, 0},
        {"getEventLogView.json", {{"opt", "2"}, {"mrid", "-"}, {"time", "7"}}, false, "", 0, 0},
        {"getEventLogView.json",
         {{"opt", "2"}, {"mrid", "1 OR 1"}, {"time", "7"}},
         false,
         "",
         0,
         0},
        {"getEventLogView.json", {{"opt", "2"}, {"mrid", "12abc"}, {"time", "7"}}, false, "", 0, 0},
        {"getEventLogView.json", {{"opt", "2"}, {"mrid", "1"}, {"time", "+7"}}, false, "", 0, 0},
        {"getEventLogView.json",
         {{"opt", "2"}, {"mrid", "1"}, {"time", "9999999999999999999"}},
         false,
         "",
         0,
         0},
        {"getEventLogView.json", {{"opt", "2"}, {"mrid", "1"}, {"time", "1.5"}}, false, "", 0, 0},
        {"GetRecorde.dyn", {{"opt", "2"}, {"mrid", "1"}, {"time", "2"}}, false, "", 0, 0},
        {"geteventlogview.json", {{"opt", "2"}, {"mrid", "1"}, {"time", "2"}}, false, "", 0, 0},
    };
    for (const Case& c : cases) {
        LogViewQuery q;
        std::string why;
        // A wrong verdict ends the test here, since the comparisons below would otherwise read a
        // query that was not filled in.
        ASSERT_EQ(ParseLogViewQuery(c.path, c.query, q, &why), c.ok) << c.path << " " << why;
        if (!c.ok) {
            // A refusal has to come with a reason, though its wording is left free.
            EXPECT_FALSE(why.empty());
            continue;
        }
        EXPECT_EQ(q.table, c.table);
        EXPECT_EQ(q.begin, c.begin);
        EXPECT_EQ(q.end, c.end);
    }
}

TEST(LogViewQueryTest, BodyIsAPaddedStatusAndNumberedEncodedRecords) {
    // A failed status drops the records it was given and sends no JSON, while a success without
    // records still sends an empty object.
    EXPECT_EQ(LogViewBody(false, {"{\"a\":1}"}), "0   ");
    EXPECT_EQ(LogViewBody(true, {}), "1   {}");
    const std::string body = LogViewBody(true, {"{\"Remark\":\"a+b c\"}", "{}", "{}"});
    // The status is one digit padded with three spaces, so the JSON starts at offset 4.
    ASSERT_EQ(body.substr(0, 4), "1   ");
    Json::Value root;
    ASSERT_TRUE(Json::Reader().parse(body.substr(4), root));
    EXPECT_EQ(root.size(), 3u);
    // Members are numbered from 1. The plus sign becomes %2B and the space %20, so the two remain
    // distinct after decoding.
    EXPECT_EQ(root["SendData1"].asString(), "%7B%22Remark%22%3A%22a%2Bb%20c%22%7D");
    EXPECT_EQ(root["SendData3"].asString(), "%7B%7D");
}

// Each test gets its own server on its own copy of the sample data, so deleting a record or a
// table in one test does not change the counts in another.
class LogViewPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs at the same time apart. A directory left
        // under the same name is removed before the copy.
        dir_ = std::filesystem::temp_directory_path() /
               ("tarvex-logview-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        DataServerOptions options;
        options.data_dir = dir_.string();
        std::string error;
        // A copy of the sample set loaded once for the process: the same data as a load.
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        server_ = std::make_unique<DataServer>(options);
        ASSERT_TRUE(server_->Start(&error)) << error;
        // The page calls and OpenDB are given no port, so the client side is pointed at this
        // server here, after Start, when the port is known.
        SetServerPort(server_->port());
        SetTimeout(5);
    }
    void TearDown() override {
        // The server goes first, so that it no longer uses the directory when it is removed. The
        // error_code form keeps a failed removal from throwing.
        server_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // The records of one page, decoded, in the order of their member numbers.
    std::vector<Json::Value> Records(const std::string& path, const std::string& begin,
                                     const std::string& end) {
        HttpReply reply = LogView(path, {{"opt", "2"}, {"mrid", begin}, {"time", end}}, {});
        std::vector<Json::Value> out;
        EXPECT_EQ(reply.body.substr(0, 4), "1   ") << reply.body;
        Json::Value root;
        EXPECT_TRUE(Json::Reader().parse(reply.body.substr(4), root)) << reply.body;
        // The numbering starts at 1, so the loop includes the size itself.
        for (Json::ArrayIndex i = 1; i <= root.size(); ++i) {
            Json::Value record;
            // A record is JSON inside a percent-encoded string inside JSON, so it is decoded and
            // then parsed a second time.
            EXPECT_TRUE(Json::Reader().parse(
                PercentDecodeText(root["SendData" + std::to_string(i)].asString()), record));
            out.push_back(record);
        }
        return out;
    }
    std::filesystem::path dir_;
    std::unique_ptr<DataServer> server_;
};

TEST_F(LogViewPageTest, EachViewAnswersItsTableNewestFirst) {
    const std::string all = "9999999999";
    auto alerts = Records("getAlertReportView.json", "0", all);
    // The counts and the positions below come from the sample tables; a change to those fixtures
    // has to be followed here.
    ASSERT_EQ(alerts.size(), 8u);
    EXPECT_EQ(alerts[0]["MonitorId"].asString(), "1.SD.3.SubMonitor.WebLogicJvm_1");
    EXPECT_EQ(alerts[0]["Rollup"].asInt(), 7);
    EXPECT_EQ(alerts[1]["MonitorId"].asString(), "1.SD.2.SubMonitor.Cpu_1");
    // This remark holds a plus, a percent sign, non-ASCII characters and quotes, which would
    // suffer from a missing or doubled encoding step.
    EXPECT_EQ(alerts[1]["Remark"].asString(), "CPU+load above 80%, 磁盘 & \"quotes\"");
    EXPECT_EQ(alerts[1]["SendType"].asInt(), 1);
    EXPECT_EQ(alerts[1]["SendTime"].asInt64(), alerts[1]["zq_monitortime"].asInt64());
    // Starting at 1 gives each record a predecessor to compare with. Times must fall strictly, so
    // two alerts of the same second in the samples would fail here.
    for (std::size_t i = 1; i < alerts.size(); ++i) {
        EXPECT_GT(alerts[i - 1]["zq_monitortime"].asInt64(), alerts[i]["zq_monitortime"].asInt64());
        EXPECT_NE(alerts[i - 1]["zqrid"].asInt64(), alerts[i]["zqrid"].asInt64());
    }

    auto events = Records("getEventLogView.json", "0", all);
    ASSERT_EQ(events.size(), 6u);
    EXPECT_TRUE(events[0].isMember("CreateTime")) << "the stored CreatTime travels as CreateTime";
    // The stored spelling must be replaced, not sent beside the new one.
    EXPECT_FALSE(events[0].isMember("CreatTime"));
    EXPECT_EQ(events[0]["DeviceId"].asString(), "1.SD.1");
    EXPECT_EQ(events[0]["LastRollup"].asInt(), 2);
    EXPECT_EQ(events[2]["DeviceId"].asString(), "1.SD.4");
    EXPECT_EQ(events[2]["LastRollup"].asInt(), 1);

    auto operations = Records("getOperateLogView.json", "0", all);
    ASSERT_EQ(operations.size(), 3u);
    EXPECT_EQ(operations[0]["UserName"].asString(), "oper");
    EXPECT_EQ(operations[0]["OperateType"].asInt(), 132);
    EXPECT_EQ(operations[2]["Description"].asString(), "admin");
}

TEST_F(LogViewPageTest, TheTwoTimesBoundTheRecordsBothIncluded) {
    auto all = Records("getEventLogView.json", "0", "9999999999");
    ASSERT_EQ(all.size(), 6u);
    // The bounds are taken from the answer itself, so the test does not depend on the actual times
    // in the samples.
    const std::string newest = std::to_string(all[0]["zq_monitortime"].asInt64());
    // This is the second newest record. From it to the newest there are 2 records, which holds
    // only if both ends are included; with both bounds on the newest there is 1.
    const std::string middle = std::to_string(all[1]["zq_monitortime"].asInt64());
    EXPECT_EQ(Records("getEventLogView.json", middle, newest).size(), 2u);
    EXPECT_EQ(Records("getEventLogView.json", newest, newest).size(), 1u);
    // Bounds in the wrong order are a valid query that matches nothing; they are not swapped.
    EXPECT_EQ(Records("getEventLogView.json", newest, middle).size(), 0u);
    EXPECT_EQ(Records("getEventLogView.json", "0", "1").size(), 0u);
}

TEST_F(LogViewPageTest, RefusedQueryAndMissingTable) {
    HttpReply refused =
        LogView("getAlertReportView.json", {{"opt", "2"}, {"mrid", "0 OR 1=1"}, {"time", "9"}}, {});
    EXPECT_EQ(refused.body, "0   ");

    void* db = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenDB("127.0.0.1", "zqdb", "", "", db, 1), 1);
    // A missing table is not a failure for the reader of the page: the answer is the empty success
    // "1   {}", unlike the "0   " of a refused query.
    ASSERT_EQ(DeleteTable(db, "AlertReport"), 1);
    CloseDBHandle(db);
    HttpReply empty =
        LogView("getAlertReportView.json", {{"opt", "2"}, {"mrid", "0"}, {"time", "9"}}, {});
    EXPECT_EQ(empty.body, "1   {}");
}

TEST_F(LogViewPageTest, OptOneDeletesOneRecordOfEachViewByItsId) {
    for (const char* path :
         {"getAlertReportView.json", "getEventLogView.json", "getOperateLogView.json"}) {
        SCOPED_TRACE(path);
        auto before = Records(path, "0", "9999999999");
        ASSERT_FALSE(before.empty());
        // The id comes from the newest record of the current answer, so the loop needs no fixed
        // ids for the three tables.
        const std::string id = std::to_string(before[0]["zqrid"].asInt64());
        // Deleting answers with a bare digit, without the padding and the JSON of a view, and
        // needs no time parameter.
        EXPECT_EQ(LogView(path, {{"opt", "1"}, {"mrid", id}}, {}).body, "1");
        // Exactly one record fewer shows that the id matched a single row and the rest of the
        // table stayed.
        EXPECT_EQ(Records(path, "0", "9999999999").size(), before.size() - 1);
        // Gone already, not a number, not positive, a page that is no view: nothing deleted.
        for (const char* refused : {id.c_str(), "1 OR 1=1", "-3", ""})
            EXPECT_EQ(LogView(path, {{"opt", "1"}, {"mrid", refused}}, {}).body, "0") << refused;
    }
    // A page name that is no view is refused even with a well-formed id.
    EXPECT_EQ(DeleteLogViewRecord("getSomethingElse.json", {{"mrid", "1"}}, {}), "0");
}

}  // namespace
}  // namespace standins::web
