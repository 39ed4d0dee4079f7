// The sample fixture set as clients see it over the wire.
#include <algorithm>
#include <cstdlib>

#include "session.h"
#include "test_client.h"
#include "testing/test_paths.h"

namespace standins::test {
namespace {

class SampleDataTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        std::string error;
        ASSERT_TRUE(server_->LoadFixtures(tarvex_test::SourcePath("standins/fixtures"), &error))
            << error;
    }
    std::string Property(Client& c, const std::string& name) {
        Head h = c.Call(KeyOp(3, name));
        EXPECT_EQ(h.status, 1) << name;
        std::string record;
        if (h.status == 1) {
            EXPECT_TRUE(c.ReadCounted(record));
        }
        return record;
    }
    // The text of a text property of the client's current key ("" when it has none).
    std::string TextProperty(Client& c, const std::string& name) {
        const std::string record = Property(c, name);
        const size_t at = 4 + name.size() + 1;
        if (record.size() < at + 2 || record[at] != 1) return std::string();
        return std::string(record.c_str() + at + 1);
    }
    // The field names of a table of zqdb (none when it does not open).
    std::vector<std::string> TableFields(const std::string& table) {
        std::vector<std::string> names;
        auto db = Connect();
        if (db->Call(OpenDbRequest("zqdb", 0)).status != 1) return names;
        Head h = db->Call(Bytes().Raw(TableOp(4, table)).I32(32).U8(1).Zeros(3).I32(1).Zeros(20));
        std::string fields;
        if (h.status != 1 || !db->ReadCounted(fields)) return names;
        wire::Reader r(fields);
        int32_t total = 0, count = 0;
        if (!r.I32(total) || !r.I32(count)) return names;
        for (int32_t i = 0; i < count; ++i) {
            const size_t at = 8 + 56 * static_cast<size_t>(i) + 5;
            if (at + 51 > fields.size()) break;
            names.emplace_back(fields.c_str() + at);
        }
        return names;
    }
    // The field names the conditions of a threshold key test.
    std::vector<std::string> ConditionNames(const std::string& main, const std::string& path,
                                            uint32_t flags) {
        std::vector<std::string> names;
        auto c = Connect();
        const Head h = c->Call(OpenKeyRequest(main, path, flags));
        EXPECT_EQ(h.status, 1) << path;
        if (h.status != 1) return names;
        const int count = std::atoi(TextProperty(*c, "zq_conditioncount").c_str());
        for (int i = 1; i <= count; ++i)
            names.push_back(TextProperty(*c, "zq_paramname" + std::to_string(i)));
        return names;
    }
    bool OutputDefined(const std::string& plugin, const std::string& name) {
        auto c = Connect();
        return c->Call(OpenKeyRequest("PluginData", plugin + "\\Output\\" + name, 8)).status == 1;
    }
};

TEST_F(SampleDataTest, KeysReadAsTheConsoleOpensThem) {
    auto c = Connect();
    Head h = c->Call(RequestHead(3, 9));
    ASSERT_EQ(h.status, 1);
    std::string list;
    ASSERT_TRUE(c->ReadCounted(list));
    std::vector<std::string> mains = ParseNameList(list);
    EXPECT_NE(std::find(mains.begin(), mains.end(), "ZQSE"), mains.end());
    EXPECT_NE(std::find(mains.begin(), mains.end(), "ZQ_INI"), mains.end());

    auto device = Connect();
    ASSERT_EQ(device->Call(OpenKeyRequest("ZQSE", "1.SD.2", 0x28)).status, 1);
    EXPECT_EQ(Property(*device, "zqname"), PropertyRecord("zqname", VText("db-ora01")));
    EXPECT_EQ(Property(*device, "zqdevicetype"),
              PropertyRecord("zqdevicetype", VText("Database\\Oracle")));
    ASSERT_EQ(device->Call(KeyOp(4, "1.SD.2.SubMonitor.Ping_1.Threshold.Error", 0x28)).status, 1);
    EXPECT_EQ(Property(*device, "zq_operate1"), PropertyRecord("zq_operate1", VText(">=")));

    auto config = Connect();
    ASSERT_EQ(config->Call(OpenKeyRequest("ZQ_INI", "Config", 8)).status, 1);
    EXPECT_EQ(Property(*config, "WebPort"), PropertyRecord("WebPort", VInt(8121)));
    ASSERT_EQ(config->Call(KeyOp(4, "USER\\user_1", 8)).status, 1);
    EXPECT_EQ(Property(*config, "LoginName"), PropertyRecord("LoginName", VText("admin")));
}

TEST_F(SampleDataTest, MonitorTablesHoldRecentRecordsAndStates) {
    auto db = Connect();
    ASSERT_EQ(db->Call(OpenDbRequest("zqdb", 0)).status, 1);
    // Every monitor of the top group, with its state byte.
    Head h = db->Call(TableOp(21, "1", 1));
    ASSERT_EQ(h.status, 1);
    std::string states;
    ASSERT_TRUE(db->ReadCounted(states));
    wire::Reader r(states);
    int32_t total = 0, numbered = 0, named = 0;
    ASSERT_TRUE(r.I32(total) && r.I32(numbered) && r.I32(named));
    // Nine monitors of the servers (the web page check among them), the core switch's traffic
    // and Ping monitors and the six interface monitors at the IP lines' ends; the branch
    // office's table is of top group 2.
    EXPECT_EQ(named, 17);
    EXPECT_EQ(numbered, 17);

    // The newest three records of a monitor, oldest first, the last one stamped now.
    Head first = db->Call(
        Bytes().Raw(TableOp(4, "1.SD.1.SubMonitor.Cpu_1")).I32(32).U8(1).Zeros(3).I32(3).Zeros(20));
    ASSERT_EQ(first.status, 1);
    std::string fields, data;
    ASSERT_TRUE(db->ReadCounted(fields));
    // A way-1 plug-in's outputs are fields of their own, between the state and the error text.
    EXPECT_EQ(fields, FieldList({{"State", 3}, {"usage", 6}, {"Error", 1}}));
    Head second;
    ASSERT_TRUE(db->ReadHead(second));
    ASSERT_EQ(second.status, 1);
    ASSERT_TRUE(db->ReadCounted(data));
    const auto* p = reinterpret_cast<const uint8_t*>(data.data());
    EXPECT_EQ(wire::GetI32(p + 4), 3);
    int64_t newest_time = 0;
    size_t at = 8;
    for (int i = 0; i < 3; ++i) {
        newest_time = wire::GetI64(p + at + 12);
        at += static_cast<size_t>(wire::GetI32(p + at));
    }
    EXPECT_LE(std::abs(newest_time - NowSeconds()), 60);
}

// A threshold that tests a field its monitor never reports can never match: every condition
// of the sample names an output of its plug-in (and, where the monitor has records, a field of
// its table), or, for a monitor whose records hold a data line, one of the line's items
// ("Data<n>", as the console names them).
TEST_F(SampleDataTest, ThresholdsTestFieldsTheirMonitorsReport) {
    enum Kind { kOutputs, kOutputsNoRecords, kDataLine };
    const struct Case {
        const char* monitor;  // "" for a plug-in's default thresholds
        const char* plugin;
        Kind kind;
        int items;  // data-line items of the monitor's records
    } cases[] = {
        {"1.SD.1.SubMonitor.Ping_1", "Ping", kOutputs, 0},
        {"1.SD.2.SubMonitor.Ping_1", "Ping", kOutputs, 0},
        {"1.SD.3.SubMonitor.Ping_1", "Ping", kOutputs, 0},
        {"1.SD.4.SubMonitor.Ping_1", "Ping", kOutputs, 0},
        {"2.SD.1.SubMonitor.Ping_1", "Ping", kOutputs, 0},
        {"1.SD.1.SubMonitor.Cpu_1", "Cpu", kOutputs, 0},
        {"1.SD.1.SubMonitor.Memory_1", "Memory", kOutputs, 0},
        {"1.SD.3.SubMonitor.WebPage_1", "WebPage", kOutputs, 0},
        {"1.SD.4.SubMonitor.Interface_1", "Interface", kOutputsNoRecords, 0},
        {"1.SD.2.SubMonitor.OracleSession_1", "OracleSession", kDataLine, 2},
        {"1.SD.2.SubMonitor.OracleTablespace_1", "OracleTablespace", kDataLine, 2},
        {"1.SD.3.SubMonitor.WebLogicJvm_1", "WebLogicJvm", kDataLine, 2},
        {"", "Ping", kOutputsNoRecords, 0},
        {"", "WebPage", kOutputsNoRecords, 0},
    };
    for (const Case& c : cases) {
        const std::string monitor = c.monitor;
        const std::vector<std::string> fields =
            c.kind == kOutputsNoRecords ? std::vector<std::string>() : TableFields(monitor);
        for (const char* level : {"Error", "Warning"}) {
            SCOPED_TRACE(monitor + " " + c.plugin + " " + level);
            const std::vector<std::string> names =
                monitor.empty() ? ConditionNames("PluginData",
                                                 std::string(c.plugin) + "\\Threshold\\" + level, 8)
                                : ConditionNames("ZQSE", monitor + ".Threshold." + level, 0x28);
            EXPECT_FALSE(names.empty());
            for (const std::string& name : names) {
                SCOPED_TRACE(name);
                if (c.kind == kDataLine) {
                    EXPECT_NE(std::find(fields.begin(), fields.end(), "data"), fields.end());
                    ASSERT_EQ(name.rfind("Data", 0), 0u);
                    const int item = std::atoi(name.c_str() + 4);
                    EXPECT_TRUE(item >= 0 && item < c.items);
                    continue;
                }
                EXPECT_TRUE(OutputDefined(c.plugin, name));
                if (c.kind == kOutputs) {
                    EXPECT_NE(std::find(fields.begin(), fields.end(), name), fields.end());
                }
            }
        }
    }
    // The check tells a name the plug-in does not report.
    EXPECT_FALSE(OutputDefined("Ping", "packetloss"));
    EXPECT_FALSE(OutputDefined("Cpu", "utilization"));
}

}  // namespace
}  // namespace standins::test
