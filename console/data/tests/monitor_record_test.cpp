// Monitor records: time ranges by mode and flags on fixed local times, the key test of a refresh,
// scaling of numeric outputs, row removal, and loads of the sample switch's records through
// Datalane and through the web service; the passive logs of the switch with their retry.
#include "console/data/monitor_record.h"

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "console/data/comm_obj.h"
#include "console/data/log_db_servers.h"
#include "console/data/passive_log_record.h"
#include "console/data/record_cell.h"  // compiled here until the overview page uses them
#include "console/data/record_column.h"
#include "hqu_fixture.h"
#include "local_tree.h"
#include "standins/web_service.h"

namespace {

class ShanghaiTime {
public:
    ShanghaiTime() {
        const char* tz = std::getenv("TZ");
        had_ = tz != nullptr;
        if (had_) old_ = tz;
        ::setenv("TZ", "Asia/Shanghai", 1);
        ::tzset();
    }
    ~ShanghaiTime() {
        if (had_)
            ::setenv("TZ", old_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    bool had_ = false;
    std::string old_;
};

vorn::TimeFace Local(int y, int mo, int d, int h, int mi, int s) {
    return vorn::TimeFace(y, mo, d, h, mi, s);
}

TEST(MonitorRecordRangeTest, ModesAndFlagsGiveTheirRanges) {
    ShanghaiTime tz;
    // 2024-06-12 is a Wednesday; 2024-06-16 a Sunday; 2024-06-15 the 15th (a Saturday).
    const vorn::TimeFace wed = Local(2024, 6, 12, 10, 0, 0);
    const vorn::TimeFace sun = Local(2024, 6, 16, 10, 0, 0);
    const vorn::TimeFace the15th = Local(2024, 6, 15, 10, 0, 0);
    struct Case {
        const char* name;
        int mode, whole, previous;
        vorn::TimeFace reference, begin, end;
    };
    const Case cases[] = {
        {"today", 0, 0, 0, wed, Local(2024, 6, 12, 0, 0, 0), wed},
        {"whole day", 0, 1, 0, wed, Local(2024, 6, 12, 0, 0, 0), Local(2024, 6, 12, 23, 59, 59)},
        {"yesterday", 0, 1, 1, wed, Local(2024, 6, 11, 0, 0, 0), Local(2024, 6, 11, 23, 59, 59)},
        {"yesterday so far", 0, 0, 1, wed, Local(2024, 6, 11, 0, 0, 0),
         Local(2024, 6, 11, 10, 0, 0)},
        {"three days", 1, 0, 0, wed, Local(2024, 6, 10, 0, 0, 0), wed},
        {"three days, whole", 1, 1, 0, wed, Local(2024, 6, 10, 0, 0, 0), wed},
        {"three days before", 1, 0, 1, wed, Local(2024, 6, 7, 0, 0, 0),
         Local(2024, 6, 9, 10, 0, 0)},
        {"week", 2, 0, 0, wed, Local(2024, 6, 5, 0, 0, 0), wed},
        {"week from Sunday", 2, 1, 0, wed, Local(2024, 6, 9, 0, 0, 0), wed},
        {"on a Sunday", 2, 1, 0, sun, Local(2024, 6, 16, 0, 0, 0), sun},
        {"week, previous alone", 2, 0, 1, wed, Local(2024, 6, 5, 0, 0, 0), wed},
        {"previous week", 2, 1, 1, wed, Local(2024, 6, 2, 0, 0, 0), Local(2024, 6, 5, 10, 0, 0)},
        {"month", 3, 0, 0, the15th, Local(2024, 5, 16, 0, 0, 0), the15th},
        {"month from the 1st", 3, 1, 0, the15th, Local(2024, 6, 1, 0, 0, 0), the15th},
        {"month, previous alone", 3, 0, 1, the15th, Local(2024, 5, 16, 0, 0, 0), the15th},
        // The previous month from its 1st to the same day and time, so both months begin on
        // their 1sts and the earlier rows lie under the later axis once shifted.
        {"previous month", 3, 1, 1, the15th, Local(2024, 5, 1, 0, 0, 0),
         Local(2024, 5, 15, 10, 0, 0)},
        {"previous month of the 31st", 3, 1, 1, Local(2024, 3, 31, 14, 0, 0),
         Local(2024, 2, 1, 0, 0, 0), Local(2024, 2, 29, 14, 0, 0)},
        {"previous month of January", 3, 1, 1, Local(2025, 1, 1, 9, 30, 0),
         Local(2024, 12, 1, 0, 0, 0), Local(2024, 12, 1, 9, 30, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMonitorRecord record;
        record.m_nWhole = c.whole;
        record.m_nPrevious = c.previous;
        CMonitorRecord::ComputeTimeRange(record, c.mode, c.reference);
        EXPECT_EQ(record.m_rangeBegin.GetTime(), c.begin.GetTime());
        EXPECT_EQ(record.m_rangeEnd.GetTime(), c.end.GetTime());
    }
    // Custom and unknown modes keep the stored range.
    CMonitorRecord custom;
    custom.SetTimeSpan(vorn::TimeFace(100), vorn::TimeFace(200));
    for (int mode : {4, 5}) {
        CMonitorRecord::ComputeTimeRange(custom, mode, wed);
        EXPECT_EQ(custom.m_rangeBegin.GetTime(), 100);
        EXPECT_EQ(custom.m_rangeEnd.GetTime(), 200);
    }
}

TEST(MonitorRecordScaleTest, NumericOutputsGetAReadableUnit) {
    struct Case {
        const char* var;
        const char* unit;
        vorn::VariableData largest;
        const char* shown;
        double factor;
        int multiply;
    };
    const Case cases[] = {
        {"2", "bit/s", vorn::VariableData(2500.0), "Kbit/s", 1000, 0},
        {"2", "Kbit/s", vorn::VariableData(0.004), "bit/s", 1000, 1},
        {"3", "KB", vorn::VariableData(3072.0), "MB", 1024, 0},
        {"3", "B", vorn::VariableData(3.0 * 1024 * 1024 * 1024), "GB", 1024.0 * 1024 * 1024, 0},
        {"2", "Gbit/s", vorn::VariableData(5000.0), "Gbit/s", 1, 0},
        {"2", "", vorn::VariableData(5000.0), "", 1, 0},
        {"2", "bit/s", vorn::VariableData(0.5), "bit/s", 1, 1},      // nothing smaller than bits
        {"2", "bit/s", vorn::VariableData(2500), "bit/s", 1, 0},     // integers read as 0
        {"2", "bit/s", vorn::VariableData(2500.0f), "bit/s", 1, 0},  // floats too
        {"7", "bit/s", vorn::VariableData(2500.0), "bit/s", 1, 0},   // another variable
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.var) + " " + c.unit + " " + c.shown);
        CReturn definition;
        definition.m_strName = "v";
        definition.m_strVar = c.var;
        definition.m_strUnit = c.unit;
        definition.m_bNumeric = 1;
        std::list<CReturn*> list{&definition};
        RecordRows rows(3);
        rows.front()["v"] = vorn::VariableData(0.0);
        std::next(rows.begin())->operator[]("v") = c.largest;
        ScaleDefinitions(list, rows);
        EXPECT_STREQ(definition.m_strShowUnit, c.shown);
        EXPECT_DOUBLE_EQ(definition.m_dScale, c.factor);
        EXPECT_EQ(definition.m_bMultiply, c.multiply);
    }
    // Variable "1", an empty one and text outputs are left alone.
    for (const char* var : {"1", ""}) {
        CReturn definition;
        definition.m_strName = "v";
        definition.m_strVar = var;
        definition.m_strUnit = "bit/s";
        definition.m_bNumeric = 1;
        definition.m_dScale = 7;
        std::list<CReturn*> list{&definition};
        RecordRows rows(1);
        rows.front()["v"] = vorn::VariableData(2500.0);
        ScaleDefinitions(list, rows);
        EXPECT_DOUBLE_EQ(definition.m_dScale, 7);
    }
}

TEST(MonitorRecordRowsTest, RemovedIdsTakeExactlyTheirRows) {
    CMonitorRecord record;
    for (std::int64_t id : {5, 6, 7, 8}) {
        RecordRow row;
        vorn::VariableData value;
        value.SetTimeFace(vorn::TimeFace(id));
        row["zqrid"] = value;
        record.m_rows.push_back(row);
    }
    record.m_rows.emplace_back();  // a row without an id stays
    RemoveRecordRows(record, {6, 8, 99});
    ASSERT_EQ(record.m_rows.size(), 3u);
    vorn::TimeFace id;
    record.m_rows.front().at("zqrid").GetTimeFace(id);
    EXPECT_EQ(id.GetTime(), 5);
    std::next(record.m_rows.begin())->at("zqrid").GetTimeFace(id);
    EXPECT_EQ(id.GetTime(), 7);
}

// The sample switch 1.SD.4 with a way-1 Traffic monitor and the data-line tablespace monitor of
// the database server 1.SD.2, on the stand-in data server, HqU and web service.
class MonitorRecordLoadTest : public HqUFixture {
protected:
    void SetUp() override {
        HqUFixture::SetUp();
        if (HasFatalFailure()) return;
        standins::WebServiceOptions options;
        options.data_port = port_;
        web_ = std::make_unique<standins::WebService>(options);
        std::string error;
        ASSERT_TRUE(web_->Start(&error)) << error;
        ClearLogDBServerCaches();
        host_.webPort = web_->port();
        tree_.Put("PluginData", "Traffic", {{"zq_monitorway", "1"}});
        tree_.Put("PluginData", "Traffic\\Output\\inrate",
                  {{"zqlabel", "Inbound rate"},
                   {"zqdatatype", "double"},
                   {"zqunit", "bit/s"},
                   {"zqvar", "2"}});
        tree_.Put("PluginData", "Traffic\\Output\\received",
                  {{"zqlabel", "Bytes received"},
                   {"zqdatatype", "double"},
                   {"zqunit", "KB"},
                   {"zqvar", "3"}});
        tree_.Put("PluginData", "Traffic\\Output\\errors",
                  {{"zqlabel", "Errors"}, {"zqdatatype", "int"}, {"zqvar", "2"}});
        tree_.Put("PluginData", "OracleTablespace", {{"zq_monitorway", "2"}});
        host_.treeFile = tree_.File();

        switch_ = Load("1.SD.4");
        server2_ = Load("1.SD.2");
        // Its log database server by the name the HqU lists (the sample stores an address).
        server2_->SetProp("", "zq_logdbserver", false, PropertyValue("DB1"));
        traffic_ = Monitor("1.SD.4.SubMonitor.Traffic_1", "Traffic");
        tablespace_ = Monitor("1.SD.2.SubMonitor.OracleTablespace_1", "OracleTablespace");
        host_.objects = {{"1.SD.4", switch_.get()},
                         {"1.SD.2", server2_.get()},
                         {"1", switch_.get()},
                         {traffic_->m_strId.GetString(), traffic_.get()},
                         {tablespace_->m_strId.GetString(), tablespace_.get()}};
        trafficNode_ = {"1.SD.4.SubMonitor.Traffic_1", 1, "1.SD.4"};
        tablespaceNode_ = {"1.SD.2.SubMonitor.OracleTablespace_1", 1, "1.SD.2"};
        switchNode_ = {"1.SD.4", 2, "1"};
    }
    void TearDown() override {
        host_.current = nullptr;
        host_.treeFile = reinterpret_cast<void*>(-1);
        ClearLogDBServerCaches();
        web_.reset();
        HqUFixture::TearDown();
    }
    std::unique_ptr<CCommObj> Load(const char* id) {
        auto object = std::make_unique<CCommObj>(server, web_->port(), "guid");
        EXPECT_EQ(object->LoadFromTree(server.c_str(), id, 0), 1) << id;
        return object;
    }
    std::unique_ptr<CCommObj> Monitor(const char* id, const char* plugin) {
        auto object = std::make_unique<CCommObj>(server, web_->port(), "guid");
        object->m_nType = 1;
        object->m_strId = id;
        object->m_strName = id;
        object->SetProp("", "zqpluginname", false, PropertyValue(plugin));
        return object;
    }
    // Every record of the tables: a custom span over all time.
    void WholeSpan(CMonitorRecord& record) {
        record.SetTimeSpan(vorn::TimeFace(1000), vorn::TimeFace(4000000000LL));
    }

    std::unique_ptr<standins::WebService> web_;
    LocalTree tree_;
    std::unique_ptr<CCommObj> switch_, server2_, traffic_, tablespace_;
    DataNode trafficNode_, tablespaceNode_, switchNode_;
};

const CReturn* Find(const std::list<CReturn*>& list, const char* name) {
    for (const CReturn* d : list)
        if (d->m_strName == name) return d;
    return nullptr;
}

TEST_F(MonitorRecordLoadTest, WayOneRecordsAreScaledByTheirLargestValues) {
    host_.current = &trafficNode_;
    CMonitorRecord record;
    WholeSpan(record);
    record.Refresh(4, 0, 0, 0, 1, nullptr);
    ASSERT_EQ(record.m_rows.size(), 5u);
    const RecordRow& row = record.m_rows.front();
    for (const char* field :
         {"zqrid", "zq_monitortime", "zq_stat", "zq_statdes", "inrate", "received", "errors"})
        EXPECT_EQ(row.count(field), 1u) << field;
    EXPECT_EQ(row.count("usage"), 0u);  // not an output of the plug-in in this tree
    const CReturn* inrate = Find(*record.m_pDefinitions, "inrate");
    const CReturn* received = Find(*record.m_pDefinitions, "received");
    const CReturn* errors = Find(*record.m_pDefinitions, "errors");
    ASSERT_TRUE(inrate && received && errors);
    EXPECT_STREQ(inrate->m_strShowUnit, "Kbit/s");  // largest 2500 bit/s
    EXPECT_DOUBLE_EQ(inrate->m_dScale, 1000);
    EXPECT_STREQ(received->m_strShowUnit, "MB");  // largest 3072 KB
    EXPECT_DOUBLE_EQ(received->m_dScale, 1024);
    EXPECT_DOUBLE_EQ(errors->m_dScale, 1);  // integers are never scaled
    std::intptr_t node = 0;
    int mode = -1;
    EXPECT_EQ(record.GetCurrentKey(node, mode), 1);
    EXPECT_EQ(node, reinterpret_cast<std::intptr_t>(&trafficNode_));
    EXPECT_EQ(mode, 4);
}

TEST_F(MonitorRecordLoadTest, RefreshReadsAgainOnlyForANewKeyOrWhenAsked) {
    host_.current = &trafficNode_;
    CMonitorRecord record;
    record.Refresh(1, 0, 0, 0, 1, nullptr);  // three days: the table's five records
    ASSERT_EQ(record.m_rows.size(), 5u);
    record.m_rows.clear();
    record.Refresh(1, 0, 0, 0, 1, nullptr);
    EXPECT_TRUE(record.m_rows.empty());  // same key, same node: nothing read
    record.Refresh(1, 0, 0, 1, 1, nullptr);
    EXPECT_EQ(record.m_rows.size(), 5u);  // forced
    record.m_rows.clear();
    WholeSpan(record);
    record.Refresh(1, 0, 0, 0, 1, nullptr);
    EXPECT_EQ(record.m_rows.size(), 5u);  // a new span
    // Another node with the same key reads; whole and previous fill the second lists.
    host_.current = &tablespaceNode_;
    record.Refresh(1, 0, 0, 0, 1, nullptr);
    EXPECT_GT(record.m_rows.size(), 5u);
    record.Refresh(0, 1, 1, 0, 1, nullptr);  // yesterday, whole
    EXPECT_FALSE(record.m_secondRows.empty());
    EXPECT_FALSE(record.m_pSecondDefinitions->empty());
}

TEST_F(MonitorRecordLoadTest, DatalaneAndWebServiceGiveEqualRows) {
    host_.current = &trafficNode_;
    CMonitorRecord direct;
    WholeSpan(direct);
    direct.Refresh(4, 0, 0, 0, 1, nullptr);
    host_.single = true;
    CMonitorRecord web;
    WholeSpan(web);
    web.Refresh(4, 0, 0, 0, 1, nullptr);
    host_.single = false;
    ASSERT_EQ(direct.m_rows.size(), 5u);
    ASSERT_EQ(web.m_rows.size(), direct.m_rows.size());
    // The web service answers newest first.
    auto w = web.m_rows.rbegin();
    for (const RecordRow& row : direct.m_rows) {
        ASSERT_EQ(row.size(), w->size());
        for (const auto& [name, value] : row) {
            ASSERT_EQ(w->count(name), 1u) << name;
            EXPECT_TRUE(value == w->at(name)) << name;
        }
        ++w;
    }
}

TEST_F(MonitorRecordLoadTest, DataLineMonitorsDefineTheirOutputsFromTheNewestLine) {
    host_.current = &tablespaceNode_;
    for (bool single : {false, true}) {
        SCOPED_TRACE(single);
        host_.single = single;
        CMonitorRecord record;
        WholeSpan(record);
        record.Refresh(4, 0, 0, 0, 1, nullptr);
        ASSERT_EQ(record.m_pDefinitions->size(), 2u);
        EXPECT_STREQ(record.m_pDefinitions->front()->m_strName, "Data0");
        EXPECT_STREQ(record.m_pDefinitions->front()->m_strLabel, "Tablespace");
        ASSERT_GT(record.m_rows.size(), 30u);
        for (const RecordRow& row : record.m_rows) {
            EXPECT_EQ(row.at("Data0").GetType(), vorn::VariableData::kString);
            EXPECT_EQ(row.at("Data1").GetType(), vorn::VariableData::kDouble);
        }
        // A forced refresh frees the definitions it replaces (the sanitizer sees a leak).
        record.Refresh(4, 0, 0, 1, 1, nullptr);
        EXPECT_EQ(record.m_pDefinitions->size(), 2u);
    }
    host_.single = false;
}

TEST_F(MonitorRecordLoadTest, NoNodeOrAnotherKindLeavesTheListsEmpty) {
    struct Case {
        const char* name;
        const DataNode* node;
    };
    DataNode unknown{"1.SD.4.SubMonitor.Gone_1", 1, "1.SD.4"};
    DataNode orphan{"1.SD.4.SubMonitor.Traffic_1", 1, "9.SD.9"};
    const Case cases[] = {{"no node", nullptr},
                          {"a device", &switchNode_},
                          {"unknown monitor", &unknown},
                          {"unknown device", &orphan}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_.current = c.node;
        CMonitorRecord record;
        record.m_rows.emplace_back();
        WholeSpan(record);
        record.Refresh(4, 0, 0, 0, 1, nullptr);
        EXPECT_TRUE(record.m_rows.empty());
    }
}

TEST_F(MonitorRecordLoadTest, CustomSpansReadTheLongerPairFromTheFirstBegin) {
    host_.current = &trafficNode_;
    const std::int64_t now = vorn::TimeFace::GetNowTime().GetTime();
    const std::int64_t day = 86400;
    CMonitorRecord record;
    // Pairs of 2 and 3 days: 3 days are read from the first begin, and the range end moves.
    record.SetTimeRanges(vorn::TimeFace(now - 3 * day), vorn::TimeFace(now - day),
                         vorn::TimeFace(now - 10 * day), vorn::TimeFace(now - 7 * day));
    record.Refresh(4, 0, 0, 0, 1, nullptr);
    EXPECT_EQ(record.m_customSpan.GetTimeSpan(), 3 * day);
    EXPECT_EQ(record.m_rangeEnd.GetTime(), now);
    EXPECT_EQ(record.m_rows.size(), 5u);
    // With the previous flag the second pair's begin starts the span: nothing stored there.
    record.SetTimeRanges(vorn::TimeFace(now - 3 * day), vorn::TimeFace(now - day),
                         vorn::TimeFace(now - 10 * day), vorn::TimeFace(now - 7 * day));
    record.Refresh(4, 0, 1, 0, 1, nullptr);
    EXPECT_TRUE(record.m_rows.empty());
    EXPECT_EQ(record.m_rangeEnd.GetTime(), now - day);
}

// A host that counts the task-server look-ups and can refuse them.
class CountingHost : public TestDataHost {
public:
    bool LookupTaskServerAddress(const std::string& id, std::string& address, bool force) override {
        ++lookups;
        if (refuse) return false;
        return CDataHost::LookupTaskServerAddress(id, address, force);
    }
    int lookups = 0;
    bool refuse = false;
};

TEST_F(MonitorRecordLoadTest, PassiveLogsOfTheDeviceWithOneRetry) {
    CountingHost host;
    host.webPort = web_->port();
    host.objects = host_.objects;
    host.treeFile = tree_.File();
    host.current = &switchNode_;

    CPassiveLogRecord syslog;
    WholeSpan(syslog);
    syslog.Refresh(4, 0, 0, 0, 3, nullptr);
    EXPECT_EQ(syslog.m_rows.size(), 3u);
    EXPECT_EQ(host.lookups, 1);
    ASSERT_FALSE(syslog.m_pDefinitions->empty());
    EXPECT_STREQ(syslog.m_pDefinitions->front()->m_strName, "zq_monitortime");

    // The current node takes no part in the key test.
    syslog.m_rows.clear();
    host.current = nullptr;
    syslog.Refresh(4, 0, 0, 0, 3, nullptr);
    EXPECT_TRUE(syslog.m_rows.empty());
    host.current = &switchNode_;

    // A failed reply is tried once more; the log without a type looks the address up again.
    standins::WebFault fault;
    fault.kind = standins::FaultKind::HttpError;
    fault.match = "GetPassiveLog.log";
    fault.count = 1;
    web_->InjectFault(fault);
    CPassiveLogRecord plain;
    WholeSpan(plain);
    host.lookups = 0;
    plain.Refresh(4, 0, 0, 0, 1, nullptr);
    EXPECT_EQ(plain.m_rows.size(), 3u);
    EXPECT_EQ(host.lookups, 2);

    // Two failures: the rows stay empty.
    fault.count = 2;
    web_->InjectFault(fault);
    CPassiveLogRecord traps;
    WholeSpan(traps);
    traps.Refresh(4, 0, 0, 0, 2, nullptr);
    EXPECT_TRUE(traps.m_rows.empty());
    web_->ClearFaults();

    // A page's source replaces the device: no look-up, every sender of the log server.
    PassiveLogSource source{"TS1", "switch", "127.0.0.1"};
    host.current = nullptr;
    host.lookups = 0;
    CPassiveLogRecord fromPage;
    WholeSpan(fromPage);
    fromPage.Refresh(4, 0, 0, 0, 2, &source);
    EXPECT_EQ(fromPage.m_rows.size(), 3u);
    EXPECT_EQ(host.lookups, 0);

    // A device whose task server cannot be found reads nothing.
    host.current = &switchNode_;
    host.refuse = true;
    CPassiveLogRecord refused;
    WholeSpan(refused);
    refused.Refresh(4, 0, 0, 0, 3, nullptr);
    EXPECT_TRUE(refused.m_rows.empty());
}

}  // namespace
