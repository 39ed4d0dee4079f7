// Monitor record reads through Datalane against the stand-in data server: data lines in rows,
// the fixed fields, the one reopen after a failed select, the process-wide time-out, and the
// output definitions of the newest data line.
#include "console/data/record_reads.h"

#include <gtest/gtest.h>

#include "data_server_fixture.h"
#include "datalane/datalane.h"
#include "rollup/rollup.h"

namespace {

const auto kClosed = reinterpret_cast<void*>(-1);
constexpr int kDatabaseService = 1;
constexpr int kTableCommand = 4;
constexpr const char* kOpenDatabase = "1.1";  // service.command in the server's request log

class RecordReadsTest : public DataServerFixture {
protected:
    void TearDown() override {
        server_->ClearFaults();
        DataServerFixture::TearDown();
    }
    // A table with State, Error and data fields; a null cell leaves the field out of the
    // record's value list (stored as an empty value).
    void MakeTable(
        const std::string& table,
        const std::vector<std::tuple<std::int64_t, int, const char*, const char*>>& records,
        bool withStateAndError = true) {
        void* db = kClosed;
        ASSERT_EQ(OpenDB(server, "zqdb", "", "", db, 1), 1);
        std::list<std::pair<std::string, unsigned char>> fields;
        if (withStateAndError) fields = {{"State", 3}, {"Error", 1}};
        fields.push_back({"data", 1});
        ASSERT_EQ(CreateTable(db, table, fields, 2, 0), 1);
        for (const auto& [time, state, error, data] : records) {
            std::list<vorn::VariableData> values;
            if (withStateAndError) {
                values.emplace_back(state);
                values.emplace_back(error);
            }
            values.emplace_back(data);
            ASSERT_EQ(AppendRecordAndCtime(db, table, values, time), 1);
        }
        CloseDBHandle(db);
    }
    void FailSelects(int count) {
        standins::Fault fault;
        fault.kind = standins::FaultKind::CloseConnection;
        fault.service = kDatabaseService;
        fault.command = kTableCommand;
        fault.count = count;
        server_->InjectFault(fault);
    }
    // The database opens the server has answered so far: what a reopen shows as.
    std::size_t OpensSeen() const {
        std::size_t opens = 0;
        for (const auto& entry : server_->requests().Entries())
            if (entry.request == kOpenDatabase) ++opens;
        return opens;
    }
    const vorn::TimeFace kBegin{static_cast<std::int64_t>(1000)};
    const vorn::TimeFace kEnd{static_cast<std::int64_t>(4000000000LL)};
};

TEST_F(RecordReadsTest, DataRecordsCarryTheirDataLineValues) {
    MakeTable("m.data",
              {{2000, 1, "", "<$Int$><$Unit$>ms:Rt=12<$data_line$><$data_line$><$Float$>:L=0.5"},
               {3000, 3, "down", "<$Int64$>:Big=1099511627776<$data_line$><$Time$>:T=abc"},
               {4000, 2, "", ""}});
    RecordRows rows;
    EXPECT_TRUE(LoadMonitorDataByTime(server, "m.data", &rows, nullptr, kBegin, kEnd));
    ASSERT_EQ(rows.size(), 3u);
    auto it = rows.begin();
    const RecordRow& first = *it++;
    EXPECT_EQ(first.at("Data0").GetInt(), 12);
    EXPECT_FLOAT_EQ(first.at("Data1").GetFloat(), 0.5f);
    EXPECT_EQ(first.count("Data2"), 0u);
    EXPECT_EQ(first.count("data"), 0u);  // only the fixed fields and the items
    EXPECT_EQ(first.count("State"), 0u);
    EXPECT_EQ(first.at("zq_stat").GetInt(), ZqSaveDataToSrcStat(1));
    vorn::TimeFace time;
    ASSERT_TRUE(first.at("zq_monitortime").GetTimeFace(time));
    EXPECT_EQ(time.GetTime(), 2000);
    EXPECT_TRUE(first.at("zqrid").GetTimeFace(time));
    const RecordRow& second = *it++;
    EXPECT_EQ(second.at("Data0").GetType(), vorn::VariableData::kInt64);
    EXPECT_EQ(second.at("Data0").GetInt64(), 1LL << 40);
    EXPECT_STREQ(second.at("Data1").GetString(), "时间格式不对");
    EXPECT_STREQ(second.at("zq_statdes").GetString(), "down");
    EXPECT_EQ(it->count("Data0"), 0u);  // an empty data line adds nothing
    EXPECT_EQ(GetTimeout(), 20);
}

TEST_F(RecordReadsTest, DataRecordsReadThroughAnOpenHandleLeaveItOpen) {
    MakeTable("m.cached", {{2000, 1, "", "<$Int$>:Rt=12"}, {3000, 1, "", "<$Int$>:Rt=14"}});
    void* db = reinterpret_cast<void*>(-1);
    RecordRows rows;
    // A closed handle reads nothing.
    EXPECT_FALSE(LoadMonitorDataOnHandle(server, "m.cached", &rows, db, kBegin, kEnd));
    EXPECT_TRUE(rows.empty());
    ASSERT_EQ(OpenDB(server, "zqdb", "", "", db, 1), 1);
    const std::size_t opens = OpensSeen();
    for (int read = 0; read < 2; ++read) {
        rows.clear();
        EXPECT_TRUE(LoadMonitorDataOnHandle(server, "m.cached", &rows, db, kBegin, kEnd));
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows.back().at("Data0").GetInt(), 14);
    }
    // Both reads went through the one handle, which is still the caller's.
    EXPECT_EQ(OpensSeen(), opens);
    EXPECT_NE(db, reinterpret_cast<void*>(-1));
    // A connection that breaks is reopened once for the read.
    FailSelects(1);
    rows.clear();
    EXPECT_TRUE(LoadMonitorDataOnHandle(server, "m.cached", &rows, db, kBegin, kEnd));
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(OpensSeen(), opens + 1);
    CloseDBHandle(db);
}

TEST_F(RecordReadsTest, RecordsWithoutStateOrErrorGetDefaults) {
    MakeTable("m.bare", {{2000, 0, nullptr, "<$Int$>:A=1"}}, false);
    RecordRows rows;
    EXPECT_TRUE(LoadMonitorDataByTime(server, "m.bare", &rows, nullptr, kBegin, kEnd));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().at("zq_stat").GetInt(), 0);
    EXPECT_STREQ(rows.front().at("zq_statdes").GetString(), "");

    RecordRows details;
    CReturn a;
    a.m_strName = "data";
    std::list<CReturn*> defs{&a};
    EXPECT_TRUE(OpenAndLoadStateDetails("m.bare", &details, "1", server, &defs, kBegin, kEnd));
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details.front().at("zq_stat").GetInt(), 0);
    EXPECT_STREQ(details.front().at("zq_statdes").GetString(), "");
    EXPECT_STREQ(details.front().at("data").GetString(), "<$Int$>:A=1");
}

TEST_F(RecordReadsTest, OneFailedSelectReopensTheDatabaseASecondDoesNot) {
    MakeTable("m.retry", {{2000, 1, "", "<$Int$>:A=1"}, {3000, 1, "", "<$Int$>:A=2"}});
    // A read that opens its own handle: the open, then one reopen after the failed select.
    FailSelects(1);
    std::size_t opens = OpensSeen();
    RecordRows rows;
    EXPECT_TRUE(LoadMonitorDataByTime(server, "m.retry", &rows, nullptr, kBegin, kEnd));
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(OpensSeen() - opens, 2u);

    // The reopened handle's select fails too: no second reopen.
    FailSelects(2);
    opens = OpensSeen();
    rows.clear();
    EXPECT_TRUE(LoadMonitorDataByTime(server, "m.retry", &rows, nullptr, kBegin, kEnd));
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(OpensSeen() - opens, 2u);
    server_->ClearFaults();

    // The details read reopens the caller's handle and reports the new one to its caller.
    void* handle = kClosed;
    ASSERT_EQ(OpenDB(server, "zqdb", "", "", handle, 1), 1);
    FailSelects(1);
    opens = OpensSeen();
    RecordRows details;
    EXPECT_TRUE(LoadStateDetails("m.retry", &details, "1", server, handle, nullptr, kBegin, kEnd));
    EXPECT_EQ(details.size(), 2u);
    EXPECT_EQ(OpensSeen() - opens, 1u);
    ASSERT_NE(handle, kClosed);
    // The handle handed back is the open one: a read through it reaches the table.
    details.clear();
    opens = OpensSeen();
    EXPECT_TRUE(LoadStateDetails("m.retry", &details, "1", server, handle, nullptr, kBegin, kEnd));
    EXPECT_EQ(details.size(), 2u);
    EXPECT_EQ(OpensSeen(), opens);
    CloseDBHandle(handle);
}

TEST_F(RecordReadsTest, UnreachableOrOpenHandleReadsNothing) {
    RecordRows rows;
    void* open = kClosed;
    ASSERT_EQ(OpenDB(server, "zqdb", "", "", open, 1), 1);
    EXPECT_FALSE(
        LoadMonitorDataByTime(server, "1.SD.1.SubMonitor.Ping_1", &rows, &open, kBegin, kEnd));
    EXPECT_TRUE(rows.empty());
    EXPECT_NE(open, kClosed);  // the caller's handle is left to the caller
    CloseDBHandle(open);
    std::list<CReturn*> defs;
    SetServerPort(1);  // nothing listens there
    EXPECT_FALSE(LoadMonitorDataByTime(server, "t", &rows, nullptr, kBegin, kEnd));
    EXPECT_FALSE(LoadRecentMonitorData(server, "t", &defs));
    SetServerPort(port_);
    EXPECT_TRUE(defs.empty());
    EXPECT_EQ(GetTimeout(), 20);
}

TEST_F(RecordReadsTest, OverlappingLongReadsKeepTheLongTimeoutUntilTheLastEnds) {
    SetTimeout(20);
    {
        LongReadTimeout first;
        EXPECT_EQ(GetTimeout(), 50);
        auto second = std::make_unique<LongReadTimeout>();
        EXPECT_EQ(GetTimeout(), 50);
        // The first read ends while the second still runs: the time-out stays raised.
        auto third = std::make_unique<LongReadTimeout>();
        second.reset();
        EXPECT_EQ(GetTimeout(), 50);
        third.reset();
        EXPECT_EQ(GetTimeout(), 50);
    }
    EXPECT_EQ(GetTimeout(), 20);
    // Reads on several threads at once end with 20.
    MakeTable("m.threads", {{2000, 1, "", "<$Int$>:A=1"}});
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&] {
            RecordRows rows;
            LoadMonitorDataByTime(server, "m.threads", &rows, nullptr, kBegin, kEnd);
            EXPECT_EQ(rows.size(), 1u);
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(GetTimeout(), 20);
}

TEST_F(RecordReadsTest, NewestDataLineDefinesTheOutputs) {
    // Only the three newest records are read; of them only one has a data line.
    MakeTable("m.recent", {{1000, 1, "", "<$Int$>:Oldest=1"},
                           {2000, 1, "", ""},
                           {3000, 1, "", "<$Percent$><$Unit$>%:CPU=35<$data_line$>:Name=x"},
                           {4000, 1, "", ""}});
    struct Owned {
        ~Owned() {
            for (CReturn* d : list) delete d;
        }
        std::list<CReturn*> list;
    } defs;
    EXPECT_TRUE(LoadRecentMonitorData(server, "m.recent", &defs.list));
    ASSERT_EQ(defs.list.size(), 2u);
    EXPECT_STREQ(defs.list.front()->m_strLabel, "CPU");
    EXPECT_STREQ(defs.list.front()->m_strUnit, "%");
    EXPECT_STREQ(defs.list.back()->m_strName, "Data1");
    EXPECT_EQ(GetTimeout(), 20);
}

TEST_F(RecordReadsTest, StateHistoryKeepsEveryFieldAndOpensAGivenClosedHandle) {
    RecordRows rows;
    void* handle = kClosed;
    EXPECT_TRUE(LoadStateHistory("1.SD.1.SubMonitor.Ping_1", &rows, server, kBegin, kEnd, &handle));
    EXPECT_NE(handle, kClosed);  // left open for the caller's next call
    ASSERT_GT(rows.size(), 10u);
    for (const RecordRow& row : rows) {
        EXPECT_EQ(row.count("zq_stat"), 1u);
        EXPECT_EQ(row.count("State"), 0u);
        // The Ping plug-in's outputs, fields of the table.
        for (const char* output : {"roundtrip", "loss", "status"})
            EXPECT_EQ(row.count(output), 1u) << output;
        EXPECT_EQ(row.count("zqrid"), 1u);
    }
    RecordRows again;
    EXPECT_TRUE(
        LoadStateHistory("1.SD.1.SubMonitor.Ping_1", &again, server, kBegin, kEnd, &handle));
    EXPECT_EQ(again.size(), rows.size());
    CloseDBHandle(handle);
}

}  // namespace
