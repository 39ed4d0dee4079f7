// The other total report panels' fixture set loads over the sample, and its tables hold what the
// panels read: the switch's, the ESX host's, the vCenter's and the application's newest values,
// and the PC subnet's states (15 normal, 3 in error, 2 without data).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "console/data/value_conversion.h"
#include "data_server_fixture.h"
#include "datalane/datalane.h"
#include "foundation/values/variable_data.h"

namespace total_reports_fixture_test {

class TotalReportsFixtureTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        std::string error;
        ASSERT_TRUE(server_->LoadFixtures(
            tarvex_test::SourcePath("standins/fixtures/total_reports"), &error))
            << error;
        ASSERT_EQ(OpenDB(server, "zqdb", "", "", db_, 1), 1);
    }
    void TearDown() override {
        CloseDBHandle(db_);
        DataServerFixture::TearDown();
    }
    // The text of `field` in the newest record (numbers as the console shows them, two decimals) of
    // a table; "<none>" without one.
    std::string Newest(const std::string& table, const char* field) {
        void* set = reinterpret_cast<void*>(-1);
        if (SelectRecordByRecentCount(db_, set, table, 1) != 1) return "<none>";
        int count = 0;
        GetRecordCount(set, count);
        std::string text = "<none>";
        void* cursor = reinterpret_cast<void*>(-1);
        if (count == 1 && GetCursor(set, cursor) == 1) {
            std::map<std::string, vorn::VariableData> row;
            std::int64_t id = 0;
            vorn::TimeFace time;
            if (CursorNext(cursor, row, id, time) == 1)
                if (auto found = row.find(field); found != row.end())
                    text = VariableDataToString(found->second);
            CloseCRHandle(cursor);
        }
        CloseRSHandle(set);
        return text;
    }
    void* db_ = reinterpret_cast<void*>(-1);
};

TEST_F(TotalReportsFixtureTest, EachPanelsMonitorsHoldTheirNewestValues) {
    const struct {
        const char* table;
        const char* field;
        const char* value;
    } cases[] = {
        {"1.SD.4.SubMonitor.CPU_1", "usage", "41.50"},
        {"1.SD.4.SubMonitor.Mem_1", "memrealrate", "37.90"},
        {"1.SD.4.SubMonitor.LastStringTime_1", "lasttime", "3 days 4 hours"},
        {"1.SD.4.SubMonitor.Interface_2", "inbanduse", "5.40"},
        {"1.SD.50.SubMonitor.HostMemory_1", "mem.usage.Average", "85.00"},
        {"1.SD.50.SubMonitor.VirtualMachine_1", "powerStatus", "PowerOn"},
        {"1.SD.50.SubMonitor.VirtualMachine_2", "powerStatus", "Suspended"},
        {"1.SD.50.SubMonitor.VirtualMachine_3", "powerStatus", "PowerOff"},
        {"1.SD.51.SubMonitor.DataStore_1", "usage", "91.00"},
        {"1.SD.51.SubMonitor.Ping_1", "responsetime", "2.00"},
        {"1.SD.52.SubMonitor.Queue_1", "load", "87.90"},
    };
    for (const auto& c : cases) EXPECT_EQ(Newest(c.table, c.field), c.value) << c.table;
}

TEST_F(TotalReportsFixtureTest, TheSubnetsPcsAreInTheirStates) {
    std::map<std::string, int> states;
    for (int n = 1; n <= 20; ++n)
        ++states[Newest("1.SD.53.SubMonitor.PC_" + std::to_string(n), "State")];
    EXPECT_EQ(states["1"], 15);
    EXPECT_EQ(states["3"], 3);
    EXPECT_EQ(states["0"], 2);
}

}  // namespace total_reports_fixture_test
