// The sample fixture set as clients see it over the wire.
#include <algorithm>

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

}  // namespace
}  // namespace standins::test
