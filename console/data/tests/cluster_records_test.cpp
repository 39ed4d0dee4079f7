// The HqU cluster objects against the stand-in HqU (over the stand-in data server), the IP-MAC
// event settings read from the sample key, the dotted IPv4 reader, and the selection records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/data/hqu_cluster.h"
#include "console/data/ip_mac_event_config.h"
#include "console/data/key_properties.h"
#include "console/data/selection_records.h"
#include "console/data/ver_node.h"
#include "hqu_fixture.h"

namespace {

class HqUClusterTest : public HqUFixture {};

TEST_F(HqUClusterTest, RefreshLoadsDbAndTaskServers) {
    CHqUObject hqu;
    ASSERT_EQ(hqu.Refresh(server), 0);
    EXPECT_EQ(hqu.m_control->m_strAddress, server);
    CNimbusData& data = *hqu.m_data;
    ASSERT_EQ(data.m_dbServers.size(), 2u);
    EXPECT_EQ(data.m_dbServers.begin()->first, "DB1");
    EXPECT_EQ(data.m_dbServers.rbegin()->first, "DB2");
    ASSERT_EQ(data.m_taskServers.size(), 3u);
    std::vector<std::string> labels;
    for (const char* name : {"TS1", "TS2", "TS3"}) {
        ASSERT_EQ(data.m_taskServers.count(name), 1u) << name;
        EXPECT_EQ(data.m_taskServers.at(name)->name, name);
    }
    ASSERT_EQ(data.m_taskServerIndex.size(), 3u);
    for (const auto& entry : data.m_taskServerIndex) {
        labels.push_back(entry.first);
        EXPECT_EQ(entry.second->label, entry.first) << "indexed by its label";
    }
    EXPECT_EQ(labels,
              (std::vector<std::string>{"Task server 1", "Task server 2", "Task server 3"}));
    EXPECT_EQ(data.m_taskServerIndex.begin()->second, data.m_taskServerList);
}

TEST_F(HqUClusterTest, SecondRefreshStartsFromNothing) {
    CNimbusData data;
    ASSERT_EQ(data.Refresh(server), 0);
    for (const char* name : {"TS1", "TS2", "TS3"}) ASSERT_EQ(RemoveTS(server.c_str(), name), 0);
    ASSERT_EQ(data.Refresh(server), 0);
    EXPECT_TRUE(data.m_taskServers.empty()) << "a server that is gone is not kept";
    EXPECT_TRUE(data.m_taskServerIndex.empty());
    EXPECT_EQ(data.m_dbServers.size(), 2u);
}

TEST_F(HqUClusterTest, NoDbServerStillLoadsTheTaskServers) {
    ASSERT_EQ(RemoveDBS(server.c_str(), "DB1"), 0);
    ASSERT_EQ(RemoveDBS(server.c_str(), "DB2"), 0);
    CNimbusData data;
    EXPECT_EQ(data.Refresh(server), 0);
    EXPECT_TRUE(data.m_dbServers.empty());
    EXPECT_EQ(data.m_taskServers.size(), 3u);
}

TEST_F(HqUClusterTest, FailedDbListEndsTheRefreshWithItsCode) {
    standins::HqUFault fault;
    fault.kind = standins::HqUFaultKind::ForceStatus;
    fault.command = 273;
    fault.status = 1005;
    hqu_->InjectFault(fault);
    CNimbusData data;
    EXPECT_EQ(data.Refresh(server), 1005);
    EXPECT_TRUE(data.m_taskServers.empty());
    EXPECT_EQ(data.m_taskServerList, nullptr);
}

TEST_F(HqUClusterTest, LoadOverallWithoutDataSendsNothing) {
    CNimbusControl control;
    control.m_strAddress = server;
    const auto before = hqu_->requests().Entries().size();
    EXPECT_EQ(CNimbusData::LoadOverall(&control, nullptr), 0);
    EXPECT_EQ(hqu_->requests().Entries().size(), before);

    CNimbusData data;
    ASSERT_EQ(data.Refresh(server), 0);
    data.m_dbServers.at("DB1")->number1 = -77;
    EXPECT_EQ(CNimbusData::LoadOverall(&control, &data), 1);
    EXPECT_EQ(data.m_taskServers.size(), 3u);
    EXPECT_NE(data.m_dbServers.at("DB1")->number1, -77) << "asked again in place";
}

TEST_F(HqUClusterTest, CommandsGiveOneOnlyForTheHqUsZero) {
    CHqUObject hqu;
    hqu.Refresh(server);
    CNimbusControl& control = *hqu.m_control;
    EXPECT_EQ(StopTaskServerCmd(control, "TS1"), 1);
    EXPECT_EQ(StartTaskServerCmd(control, "TS1"), 1);
    EXPECT_EQ(StartTaskServerCmd(control, "NoSuchTS"), 0);
    EXPECT_EQ(StopTaskServerCmd(control, "NoSuchTS"), 0);

    TSInfo info;
    info.name = "TS1";
    EXPECT_EQ(QueryTaskServerInfo(control, info), 1);
    std::string where;
    EXPECT_EQ(QueryDevicesOfTaskServer(control, "1.SD.2", where), 1);
    EXPECT_EQ(where, "TS1");
    std::list<std::string> devices;
    EXPECT_EQ(QueryAllDevicesOfTaskServer(control, "TS1", devices), 1);
    EXPECT_EQ(devices.size(), 5u);  // the head office's 1.SD.1 to 1.SD.5
    EXPECT_EQ(QueryDevicesOfTaskServer(control, "9.SD.9", where), 0);
}

class IpMacEventTest : public DataServerFixture {
protected:
    void Set(const std::string& name, vorn::VariableData value) {
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenDatalaneKey(server, "NNM", "IpMacEvent", key, 8), 1);
        ASSERT_TRUE(PutKeyProperty(key, name, value));
        CloseCTHandle(key);
    }
    void Remove(const std::string& name) {
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenDatalaneKey(server, "NNM", "IpMacEvent", key, 8), 1);
        DeleteProperty(key, name);
        CloseCTHandle(key);
    }
};

TEST_F(IpMacEventTest, SampleKeyLoads) {
    CIpMacEventConfig config;
    ASSERT_EQ(config.Load(server), 1);
    EXPECT_EQ(config.m_nDifferent, 1);
    EXPECT_EQ(config.m_nHaveNewIp, 1);
    EXPECT_EQ(config.m_nHaveTheseIp, 1);
    EXPECT_EQ(config.m_strAlertIp, "10.20.0.0-10.20.0.255;192.168.100.1-192.168.100.20");
    EXPECT_EQ(config.m_nDiffIp, 1);
    EXPECT_EQ(config.m_nAgentPort, 2198);
    EXPECT_EQ(config.m_nFreqUnit, 60);
    EXPECT_EQ(config.m_nDays, 30);
}

TEST_F(IpMacEventTest, MissingOrOddPropertiesFollowTheLoadsRules) {
    Remove("zq_agentport");
    Set("zq_different", vorn::VariableData("x"));
    Set("zq_haveNewIp", vorn::VariableData("0"));
    Set("zq_days", vorn::VariableData(""));
    Set("zq_diffip", vorn::VariableData(5));
    CIpMacEventConfig config;
    config.m_nDifferent = 1;
    ASSERT_EQ(config.Load(server), 1);
    EXPECT_EQ(config.m_nAgentPort, 0) << "a fresh object holds 2198, a load without it 0";
    EXPECT_EQ(config.m_nDifferent, 1) << "any other text leaves the flag";
    EXPECT_EQ(config.m_nHaveNewIp, 0);
    EXPECT_EQ(config.m_nDays, 30);
    EXPECT_EQ(config.m_nDiffIp, 1);
    Set("zq_days", vorn::VariableData("7"));
    ASSERT_EQ(config.Load(server), 1);
    EXPECT_EQ(config.m_nDays, 7);
}

TEST_F(IpMacEventTest, MissingKeyLeavesEverything) {
    CIpMacEventConfig config;
    EXPECT_EQ(config.Load("127.0.0.2:1"), 0);
    EXPECT_EQ(config.m_nAgentPort, 2198);
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenDatalaneKey(server, "NNM", "IpMacEvent", key, 8), 1);
    ASSERT_EQ(DeleteKey(key), 1);
    CloseCTHandle(key);
    EXPECT_EQ(config.Load(server), 0);
    EXPECT_EQ(config.m_nDays, 30);
}

TEST(ParseIpv4Test, DottedTextsGiveUnsignedNumbers) {
    struct Case {
        const char* text;
        std::uint32_t value;
    } cases[] = {
        {"10.0.0.1", 0x0A000001u},
        {"255.255.255.255", 0xFFFFFFFFu},
        {"128.0.0.0", 0x80000000u},
        {"192.168.1.20", 0xC0A80114u},
        {"10.0.1", 0},
        {"", 0},
        {"a.b.c.d", 0},
        {"1.2.3.256", 0x01020400u},  // parts out of range are not refused
        {"10.0.0.1 trailing", 0x0A000001u},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseIpv4(c.text), c.value) << c.text;
}

TEST(SelectionRecordsTest, FreshRecordsAndACollectionThatDeletesItsNodes) {
    NameIdRecord record;
    EXPECT_EQ(record.m_nId, -1);
    EXPECT_TRUE(record.m_strText.IsEmpty());
    EXPECT_TRUE(record.m_strKey.IsEmpty());
    EXPECT_TRUE(record.m_strThird.IsEmpty());

    { CNodeCollection empty; }
    auto* collection = new CNodeCollection;
    for (int i = 0; i < 3; ++i) {
        auto* node = new CTableNode;
        EXPECT_EQ(node->m_nWhole, 0);
        node->m_strId = "1.SD.1";
        node->m_listChildIds.AddTail(CString("1.SD.1.SubMonitor.Ping_1"));
        collection->m_list.AddTail(node);
    }
    delete collection;  // LeakSanitizer checks that every node went with it
}

TEST(VersionNodeTest, TextsAreOwnCopies) {
    std::string comment = "before upgrade";
    CVERNode node(vorn::TimeFace(1718000000), 0, "", comment);
    comment = "changed";
    EXPECT_EQ(node.GetSecondText(), "before upgrade");
    node.SetFirstText("x");
    EXPECT_EQ(node.GetFirstText(), "x");
    EXPECT_EQ(node.m_tmCreate.GetTime(), 1718000000);
}

}  // namespace
