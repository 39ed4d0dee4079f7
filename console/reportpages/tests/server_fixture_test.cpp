// The servers' fixture set loads over the sample, and its tables hold what the server panel
// reads: the newest record of each standard sub-monitor, none for the disk without one.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data_server_fixture.h"
#include "datalane/datalane.h"
#include "foundation/values/variable_data.h"

namespace server_fixture_test {

// Loads the servers' fixture set into the data server of the base fixture, then checks the newest
// record of eight tables over one data connection. SetUp opens db_ after the set is loaded, Newest
// reads through that handle, and TearDown closes it before the base fixture goes down. Seven
// tables must give their expected value; the eighth must select without error and yield no record.
class ServerFixtureTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        std::string error;
        ASSERT_TRUE(
            server_->LoadFixtures(tarvex_test::SourcePath("standins/fixtures/servers"), &error))
            << error;
        ASSERT_EQ(OpenDB(server, "zqdb", "", "", db_, 1), 1);
    }
    void TearDown() override {
        CloseDBHandle(db_);
        DataServerFixture::TearDown();
    }
    // The newest record of a table: its field count (-1 when the select fails) and `field`.
    int Newest(const std::string& table, const char* field, double* value) {
        void* set = reinterpret_cast<void*>(-1);
        // Three outcomes stay apart: -1 for a failed select, 0 when no single row was read,
        // otherwise the row's field count.
        if (SelectRecordByRecentCount(db_, set, table, 1) != 1) return -1;
        int count = 0;
        GetRecordCount(set, count);
        int fields = 0;
        void* cursor = reinterpret_cast<void*>(-1);
        if (count == 1 && GetCursor(set, cursor) == 1) {
            std::map<std::string, vorn::VariableData> row;
            std::int64_t id = 0;
            vorn::TimeFace time;
            if (CursorNext(cursor, row, id, time) == 1) {
                fields = static_cast<int>(row.size());
                // An absent field leaves *value as the caller set it, so the test presets -1,
                // which none of the expected values equals.
                if (auto found = row.find(field); found != row.end())
                    *value = found->second.GetDouble();
            }
            CloseCRHandle(cursor);
        }
        CloseRSHandle(set);
        return fields;
    }
    void* db_ = reinterpret_cast<void*>(-1);
};

TEST_F(ServerFixtureTest, EachSubMonitorHoldsItsNewestRecord) {
    const struct {
        const char* table;
        const char* field;
        double value;
    } cases[] = {
        {"1.SD.40.SubMonitor.CPU_", "usage", 37.25},
        {"1.SD.40.SubMonitor.Ping_", "responsetime", 2.40},
        {"1.SD.40.SubMonitor.MemoryInfo_", "usedpercent", 48},
        {"1.SD.40.SubMonitor.DiskInfo_3", "usage", 22.8},
        {"1.SD.40.SubMonitor.Interface_1", "recivetraffic", 1250.5},
        {"1.SD.41.SubMonitor.AgentLinuxMem_", "usage", 58},
        {"1.SD.41.SubMonitor.AgentLinuxSwap_", "usedpercent", 3.5},
    };
    for (const auto& c : cases) {
        double value = -1;
        EXPECT_GT(Newest(c.table, c.field, &value), 0) << c.table;
        EXPECT_DOUBLE_EQ(value, c.value) << c.table;
    }
    double none = -1;
    // Exactly 0 is required: a select that fails would give -1, so this also proves that the empty
    // table can be queried.
    EXPECT_EQ(Newest("1.SD.40.SubMonitor.DiskInfo_2", "usage", &none), 0)
        << "a disk without a record";
}

}  // namespace server_fixture_test
