// The console's value source of the ESX-family panels against the stand-ins in process with the
// total reports' fixtures: a latest value through the log database server's table (Datalane) and
// through the web service (single-server mode), and a monitor's threshold sets from its tree
// keys, the levels read only from the warning state up.
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/task_record.h"
#include "console/data/value_conversion.h"
#include "console/reportpages/total/report_value_source.h"
#include "data_server_fixture.h"
#include "datalane/datalane.h"
#include "standins/web_service.h"

namespace console_value_source_test {

constexpr const char* kMemory = "1.SD.50.SubMonitor.HostMemory_1";

class ConsoleValueSourceTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        if (HasFatalFailure()) return;
        std::string error;
        ASSERT_TRUE(server_->LoadFixtures(
            tarvex_test::SourcePath("standins/fixtures/total_reports"), &error))
            << error;
        standins::WebServiceOptions web;
        web.data_port = port_;
        web_ = std::make_unique<standins::WebService>(web);
        ASSERT_TRUE(web_->Start(&error)) << error;
        host_.webPort = web_->port();
        ASSERT_NE(CHqBaseApp::GetInstance(), nullptr);
        source_ = MakeConsoleValueSource();
    }
    void TearDown() override {
        source_.reset();
        CHqBaseApp::DeleteInstance();
        web_.reset();
        DataServerFixture::TearDown();
    }
    // The newest record of a table, its values in the table's field order, and its time.
    std::vector<vorn::VariableData> Newest(const std::string& table, std::int64_t* time) {
        void* db = reinterpret_cast<void*>(-1);
        void* set = reinterpret_cast<void*>(-1);
        void* cursor = reinterpret_cast<void*>(-1);
        std::vector<vorn::VariableData> out;
        EXPECT_EQ(OpenDB(server, "zqdb", "", "", db, 1), 1);
        EXPECT_EQ(SelectRecordByRecentCount(db, set, table, 1), 1);
        std::list<std::pair<std::string, unsigned char>> fields;
        EXPECT_EQ(GetFields(set, fields), 1);
        EXPECT_EQ(GetCursor(set, cursor), 1);
        std::map<std::string, vorn::VariableData> row;
        std::int64_t rid = 0;
        vorn::TimeFace at;
        if (CursorNext(cursor, row, rid, at) == 1) {
            for (const auto& field : fields) out.push_back(row[field.first]);
            *time = at.GetTime();
        }
        CloseCRHandle(cursor);
        CloseRSHandle(set);
        CloseDBHandle(db);
        return out;
    }
    std::unique_ptr<CCommObj> Monitor(const char* id) {
        auto object = std::make_unique<CCommObj>(server, web_->port(), "guid");
        object->m_strId = id;
        object->m_nType = 1;
        return object;
    }

    std::unique_ptr<standins::WebService> web_;
    std::shared_ptr<ReportValueSource> source_;
};

TEST_F(ConsoleValueSourceTest, ALatestValueOnBothRoads) {
    std::int64_t newest = 0;
    const std::vector<vorn::VariableData> record = Newest(kMemory, &newest);
    ASSERT_EQ(record.size(), 5u);
    // Datalane: the field's number from the log database server's table, its value from the
    // monitor's latest values.
    auto lane = Monitor(kMemory);
    lane->Parts().m_values.assign(record.begin(), record.end());
    source_->SetLogServer(server);
    EXPECT_FALSE(source_->SingleServer());
    EXPECT_EQ(source_->LatestValue(*lane, "mem.usage.Average"), "85.00");
    EXPECT_EQ(source_->LatestValue(*lane, "totalMemory"), "64.00");
    EXPECT_EQ(source_->LatestValue(*lane, "missing"), "");
    // The web service: the newest record of the table.
    host_.single = true;
    host_.now = newest;
    auto web = Monitor(kMemory);
    EXPECT_TRUE(source_->SingleServer());
    EXPECT_EQ(source_->LatestValue(*web, "activeMemory"), "22.00");
    EXPECT_EQ(source_->LatestValue(*web, "missing"), "");
}

// The loaders read latest values on their own threads while the user-interface thread reads the
// same objects: the field numbers a monitor lacks are read into the source's own table, so the
// document's object is left as it was, and a failure's box waits for the panel's thread.
TEST_F(ConsoleValueSourceTest, LatestValuesLeaveTheDocumentsObjectAsItWas) {
    std::int64_t newest = 0;
    const std::vector<vorn::VariableData> record = Newest(kMemory, &newest);
    ASSERT_EQ(record.size(), 5u);
    auto monitor = Monitor(kMemory);
    auto* streamed = new MonitorTaskRecord;
    streamed->m_strId = kMemory;
    streamed->SetPluginName("VMwareEsxHostMemory");
    monitor->SetRecord(streamed);
    monitor->Parts().m_values.assign(record.begin(), record.end());
    source_->SetLogServer(server);
    struct Case {
        const char* field;
        const char* value;
    } cases[] = {
        {"mem.usage.Average", "85.00"}, {"totalMemory", "64.00"}, {"missing", ""}, {"", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(source_->LatestValue(*monitor, c.field), c.value) << c.field;
        EXPECT_EQ(source_->LoginServerValue(*monitor, c.field), c.value) << c.field;
    }
    EXPECT_TRUE(monitor->PartsView().m_fieldNumbers.View().empty())
        << "the document's object was written from the worker";
    EXPECT_TRUE(monitor->InRecordForm());
    EXPECT_EQ(monitor->PartsView().m_values.size(), record.size());

    // A log database server that cannot be opened: no value, no box from the reading thread;
    // the box's text waits for the panel, once per read as the object's own read shows it.
    source_->SetLogServer("127.0.0.3");
    EXPECT_EQ(source_->LatestValue(*monitor, "mem.usage.Average"), "");
    EXPECT_EQ(source_->LatestValue(*monitor, "totalMemory"), "");
    EXPECT_TRUE(host_.boxes.empty()) << host_.boxes.front();
    EXPECT_EQ(source_->TakeNotices(),
              (std::vector<std::string>{"handle is null", "handle is null"}));
    EXPECT_TRUE(source_->TakeNotices().empty());
    EXPECT_TRUE(monitor->PartsView().m_fieldNumbers.View().empty());

    // An object that holds its field numbers is read by them.
    (*monitor->Parts().m_fieldNumbers)["mem.usage.Average"] = 2;
    EXPECT_EQ(source_->LatestValue(*monitor, "mem.usage.Average"), VariableDataToString(record[2]));
}

TEST_F(ConsoleValueSourceTest, ThresholdLevelsFromTheMonitorsSetsFromTheWarningStateUp) {
    auto monitor = Monitor(kMemory);
    TreeData node;
    node.SetId(IdText(kMemory));
    LevelMap error, warning;
    node.m_nState = 1;
    ReadThresholdLevels(&node, *monitor, *source_, &error, &warning);
    EXPECT_TRUE(error.empty() && warning.empty()) << "a normal monitor keeps the levels at 100";
    node.m_nState = 2;
    ReadThresholdLevels(&node, *monitor, *source_, &error, &warning);
    EXPECT_EQ(error, (LevelMap{{"mem.usage.Average", "90"}}));
    EXPECT_EQ(warning, (LevelMap{{"mem.usage.Average", "80"}}));
}

// The loaders read the levels on their own threads while the user-interface thread reads the same
// objects of the document: the object the monitor stream made (its record alone, no properties)
// stays exactly as it was, and the same monitor again is not read from its server again.
TEST_F(ConsoleValueSourceTest, ThresholdLevelsLeaveTheDocumentsObjectAsItWas) {
    auto monitor = Monitor(kMemory);
    auto* record = new MonitorTaskRecord;
    record->m_strId = kMemory;
    record->m_strName = "Host memory";
    record->SetPluginName("VMwareEsxHostMemory");
    record->SetErrorText("Memory usage >= 90");
    monitor->SetRecord(record);
    ASSERT_TRUE(monitor->InRecordForm());
    const std::string name = monitor->m_strName.GetString();
    TreeData node;
    node.SetId(IdText(kMemory));
    node.m_nState = 2;
    LevelMap error, warning;
    ReadThresholdLevels(&node, *monitor, *source_, &error, &warning);
    EXPECT_EQ(error, (LevelMap{{"mem.usage.Average", "90"}}));
    EXPECT_EQ(warning, (LevelMap{{"mem.usage.Average", "80"}}));
    EXPECT_TRUE(monitor->InRecordForm()) << "the stream's object was loaded from the worker";
    EXPECT_EQ(monitor->m_pRecord.get(), record) << "the stream's record was replaced";
    EXPECT_EQ(std::string(monitor->m_strId.GetString()), kMemory);
    EXPECT_EQ(std::string(monitor->m_strName.GetString()), name);
    EXPECT_TRUE(monitor->m_props.empty());

    // The same monitor again: the levels read before, nothing asked of the servers.
    web_.reset();
    error.clear();
    warning.clear();
    ReadThresholdLevels(&node, *monitor, *source_, &error, &warning);
    EXPECT_EQ(error, (LevelMap{{"mem.usage.Average", "90"}}));
    EXPECT_EQ(warning, (LevelMap{{"mem.usage.Average", "80"}}));
}

// An object that already holds its threshold sets is read as it stands (under the document's
// lock), never fetched again.
TEST_F(ConsoleValueSourceTest, ThresholdLevelsOfALoadedObjectAreItsOwn) {
    auto monitor = Monitor(kMemory);
    monitor->m_props["zqname"] = PropertyValue("Host memory");
    monitor->Parts().m_errorThreshold->m_conditions.push_back(
        new CThresholdItem("cpu.usage.Average", "95", ">=", ""));
    web_.reset();
    TreeData node;
    node.SetId(IdText(kMemory));
    node.m_nState = 3;
    LevelMap error, warning;
    ReadThresholdLevels(&node, *monitor, *source_, &error, &warning);
    EXPECT_EQ(error, (LevelMap{{"cpu.usage.Average", "95"}}));
    EXPECT_TRUE(warning.empty());
    EXPECT_EQ(monitor->PartsView().m_errorThreshold.View().m_conditions.size(), 1u);
}

}  // namespace console_value_source_test
