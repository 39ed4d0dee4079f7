// A device object's tables against the stand-in data server and web service over the sample
// switch 1.SD.4: its forwarding and ARP tables, interface labels, the self-get-property
// functions its templates name (in a local tree file), and the IP-MAC binding helpers.
#include <gtest/gtest.h>

#include "console/data/comm_obj.h"
#include "console/data/entity_tree.h"
#include "console/data/ip_mac.h"
#include "console/data/pair_data.h"
#include "data_server_fixture.h"
#include "local_tree.h"
#include "standins/web_service.h"

namespace {

class DeviceTablesTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        if (HasFatalFailure()) return;
        standins::WebServiceOptions web;
        web.data_port = port_;
        web_ = std::make_unique<standins::WebService>(web);
        std::string error;
        ASSERT_TRUE(web_->Start(&error)) << error;
    }
    void TearDown() override {
        web_.reset();
        DataServerFixture::TearDown();
    }
    std::unique_ptr<CCommObj> Device(const char* id) {
        auto object = std::make_unique<CCommObj>(server, web_->port(), "guid");
        object->m_strId = id;
        return object;
    }
    std::unique_ptr<standins::WebService> web_;
};

TEST_F(DeviceTablesTest, ForwardingAndArpTablesKeepEveryListedRow) {
    auto sw = Device("1.SD.4");
    sw->GetPortTable(server.c_str(), "1.SD.4");
    const PortTable& port = *sw->Parts().m_portTable;
    ASSERT_EQ(port.m_nCount, 3);
    ASSERT_EQ(port.m_status.size(), 3u);
    EXPECT_STREQ(port.m_index[0], "1");
    EXPECT_STREQ(port.m_status[0], "learned");
    EXPECT_STREQ(port.m_status[1], "") << "the middle row has no Status";
    EXPECT_STREQ(port.m_port[1], "2");
    EXPECT_STREQ(port.m_mac[2], "00:1a:2b:3c:4d:22");

    sw->GetArpTable(server.c_str(), "1.SD.4");
    ASSERT_EQ(sw->Parts().m_arpTable->m_nCount, 2);
    EXPECT_STREQ(sw->Parts().m_arpTable->m_ip[1], "10.10.1.21");
    EXPECT_STREQ(sw->Parts().m_arpTable->m_ifindex[0], "1");
    EXPECT_STREQ(sw->Parts().m_arpTable->m_mac[0], "00:1a:2b:3c:4d:11");

    // A device without the table, or a server that does not answer, leaves the rows held.
    sw->GetPortTable(server.c_str(), "1.SD.1");
    sw->GetArpTable("127.0.0.2", "1.SD.4");
    EXPECT_EQ(sw->Parts().m_portTable->m_nCount, 3);
    EXPECT_STREQ(sw->Parts().m_portTable->m_mac[0], "00:1a:2b:3c:4d:11");
    EXPECT_EQ(sw->Parts().m_arpTable->m_nCount, 2);
}

TEST_F(DeviceTablesTest, InterfaceLabelFetchesTheDeviceDataOnlyWhenEmpty) {
    auto sw = Device("1.SD.4");
    EXPECT_STREQ(sw->GetInterfaceLabel(2), "GigabitEthernet1/0/2");
    EXPECT_STREQ(sw->GetInterfaceLabel(3), "GigabitEthernet1/0/3");
    EXPECT_STREQ(sw->GetInterfaceLabel(7), "");
    EXPECT_STREQ(sw->GetInterfaceLabel(-1), "");

    const char* local =
        "<Auto-BaseInfo sysName=\"sw\"/><Auto-Interfaces zqproptype=\"1\">"
        "<row Name=\"9\" Label=\"Te1/1\"/><row Name=\"2\"/></Auto-Interfaces>";
    // A root without properties counts as empty: the data is fetched again.
    auto bare = Device("1.SD.4");
    ASSERT_TRUE(LoadXmlDocument(*bare->Parts().m_deviceData, local));
    EXPECT_STREQ(bare->GetInterfaceLabel(2), "GigabitEthernet1/0/2");

    // Loaded data (a root with properties and children) answers without the server.
    auto loaded = Device("1.SD.4");
    ASSERT_TRUE(LoadXmlDocument(*loaded->Parts().m_deviceData, local));
    loaded->Parts().m_deviceData->m_props["zqid"] = "1.SD.4";
    web_.reset();
    EXPECT_STREQ(loaded->GetInterfaceLabel(9), "Te1/1");
    EXPECT_STREQ(loaded->GetInterfaceLabel(2), "") << "the row has no Label";
}

TEST(SelfGetPropertyTest, LevelsAreWalkedTwoAtATimeAndPairsTakenOnce) {
    LocalTree tree;
    auto item = [&](const std::string& level, const std::string& name, const std::string& dll,
                    const std::string& function) {
        tree.Put("EntityTemplate", level + "\\Property\\SelfGetProperty\\" + name,
                 {{"zqdll", dll}, {"zqdllfun", function}});
    };
    item("A\\B\\C\\D", "one", "Probe.dll", "GetOne");
    item("A\\B\\C\\D", "same", "Probe.dll", "GetOne");
    item("A\\B\\C\\D", "nofunction", "Probe.dll", "");
    item("A\\B\\C", "skipped", "Probe.dll", "GetSkipped");
    item("A\\B", "two", "Probe.dll", "GetTwo");
    item("A\\B", "again", "Probe.dll", "GetOne");
    item("A", "top", "Probe.dll", "GetTop");
    item("X\\Y\\Z", "z", "Other.dll", "GetZ");
    item("X\\Y", "y", "Other.dll", "GetY");
    item("P\\Q\\R\\S", "s", "Other.dll", "GetS");

    struct Case {
        const char* type;
        std::vector<std::string> pairs;
    } cases[] = {
        {"A\\B\\C\\D", {"Probe.dll/GetOne", "Probe.dll/GetTwo"}},
        {"A\\B\\C", {"Probe.dll/GetSkipped"}},
        {"A\\B", {"Probe.dll/GetTwo", "Probe.dll/GetOne"}},
        {"A", {"Probe.dll/GetTop"}},
        {"X\\Y\\Z", {"Other.dll/GetZ"}},
        // P\Q has no key of its own in the file: the walk stops there.
        {"P\\Q\\R\\S", {"Other.dll/GetS"}},
        {"Unknown\\Type", {}},
    };
    for (const Case& c : cases) {
        CCommObj object("127.0.0.1", 8121, "guid");
        object.m_props["zqdevicetype"] = PropertyValue(c.type);
        std::list<PairData> pairs;
        CCommObj::RunSelfGetProperty(tree.File(), object, pairs);
        std::vector<std::string> got;
        for (const PairData& p : pairs) got.push_back(p.m_strFirst + "/" + p.m_strSecond);
        EXPECT_EQ(got, c.pairs) << c.type;
    }

    // Without a device type nothing is looked up; pairs already in the list are kept.
    CCommObj none("127.0.0.1", 8121, "guid");
    std::list<PairData> pairs{{"Probe.dll", "GetOne"}};
    CCommObj::RunSelfGetProperty(tree.File(), none, pairs);
    EXPECT_EQ(pairs.size(), 1u);
    none.m_props["zqdevicetype"] = PropertyValue("A\\B");
    CCommObj::RunSelfGetProperty(tree.File(), none, pairs);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs.back().m_strSecond, "GetTwo");
}

class IpMacTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(OpenKey(server, "ZQSE", "", key_, 40), 1);
    }
    void TearDown() override {
        CloseCTHandle(key_);
        DataServerFixture::TearDown();
    }
    // The rows of the IpMac table as the binding page fills its records.
    std::vector<CIpMac> Bindings() {
        std::vector<CIpMac> out;
        void* db = reinterpret_cast<void*>(-1);
        void* set = reinterpret_cast<void*>(-1);
        void* cursor = reinterpret_cast<void*>(-1);
        EXPECT_EQ(OpenDB(server, "zqdb", "", "", db, 1), 1);
        EXPECT_EQ(SelectRecordByRecentCount(db, set, "IpMac", 100), 1);
        EXPECT_EQ(GetCursor(set, cursor), 1);
        std::map<std::string, vorn::VariableData> row;
        std::int64_t rid = 0;
        vorn::TimeFace time;
        while (CursorNext(cursor, row, rid, time) == 1) {
            CIpMac& r = out.emplace_back();
            r.m_nRecordId = rid;
            r.m_strMac = row["Mac"].GetString();
            r.m_strIp = row["Ip"].GetString();
            r.m_strSwitchId = row["Switch"].GetString();
            r.m_strSwitchIp = row["SwitchIp"].GetString();
            r.m_nPort = row["Port"].GetInt();
            std::string name, address;
            if (!r.m_strSwitchId.IsEmpty() &&
                GetTargetIpOfKey(key_, r.m_strSwitchId, name, address)) {
                r.m_strSwitchName = name.c_str();
                r.m_strSwitchAddr = address.c_str();
            }
            if (r.m_strSwitchAddr.IsEmpty()) r.m_strSwitchAddr = r.m_strSwitchIp;
            row.clear();
        }
        CloseCRHandle(cursor);
        CloseRSHandle(set);
        CloseDBHandle(db);
        return out;
    }
    void* key_ = reinterpret_cast<void*>(-1);
};

TEST_F(IpMacTest, NewRecordHoldsTheInitialValues) {
    CIpMac r;
    EXPECT_EQ(r.m_nRecordId, 0);
    EXPECT_EQ(r.m_nPort, -1);
    EXPECT_EQ(r.m_nPageValue1, 0);
    EXPECT_EQ(r.m_nPageValue4, 0);
    EXPECT_EQ(r.m_nPageValue5, -1);
    EXPECT_EQ(r.m_updateTime.GetTime(), vorn::TimeFace(1990, 1, 1, 1, 1, 1).GetTime());
    EXPECT_TRUE(r.m_strSwitchAddr.IsEmpty());
}

TEST_F(IpMacTest, SwitchNameAndAddressComeFromItsKey) {
    std::string name = "before", address = "before";
    EXPECT_TRUE(GetTargetIpOfKey(key_, "1.SD.4", name, address));
    EXPECT_EQ(name, "core-sw01");
    EXPECT_EQ(address, "10.10.1.2");

    // A key without _target_ip (an address row) leaves the address as it was.
    name = address = "before";
    EXPECT_TRUE(GetTargetIpOfKey(key_, "1.SD.4.Property.Auto.IPS.1", name, address));
    EXPECT_EQ(name, "10.10.1.2");
    EXPECT_EQ(address, "before");
    name = "before";
    EXPECT_TRUE(GetTargetIpOfKey(key_, "1.SD.4.Property.Auto.IPS.3", name, address));
    EXPECT_EQ(name, "before");

    EXPECT_FALSE(GetTargetIpOfKey(key_, "1.SD.77", name, address));
    EXPECT_EQ(name, "before");

    std::list<CString> own;
    ListSwitchAddresses(key_, "1.SD.4", own);
    EXPECT_EQ(own, (std::list<CString>{"10.10.1.2", "10.20.0.1"}));
    std::list<CString> none;
    ListSwitchAddresses(key_, "1.SD.1", none);
    EXPECT_TRUE(none.empty());
}

TEST_F(IpMacTest, FilterDropsTheSwitchAndItsOwnAddresses) {
    std::vector<CIpMac> rows = Bindings();
    ASSERT_EQ(rows.size(), 7u);  // the sample's seven rows, the 45-day-old one too
    const CIpMac* seen = nullptr;
    const CIpMac* loose = nullptr;
    for (const CIpMac& r : rows) {
        if (r.m_strIp == "10.10.1.11") seen = &r;
        if (r.m_strSwitchId.IsEmpty()) loose = &r;
    }
    ASSERT_NE(seen, nullptr);
    ASSERT_NE(loose, nullptr);
    EXPECT_STREQ(seen->m_strSwitchName, "core-sw01");
    EXPECT_STREQ(seen->m_strSwitchAddr, "10.10.1.2");
    EXPECT_EQ(seen->m_nPort, 1);

    struct Case {
        const CIpMac* record;
        const char* address;
        bool matches;
    } cases[] = {
        {seen, "10.10.1.2", false},  // the switch address
        {seen, "10.20.0.1", false},  // one of the switch's own addresses
        {seen, "10.30.0.1", true},   // an IPS row without zqname names nothing
        {seen, "10.10.1.11", true}, {seen, "", true},
        {loose, "", false},  // no switch: its (empty) switch address
        {loose, "10.10.1.2", true}, {loose, "10.20.0.1", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CIpMac::MatchesFilter(*c.record, key_, c.address), c.matches)
            << c.record->m_strIp.GetString() << " vs " << c.address;

    // A switch without an IPS key: only its switch address is dropped.
    CIpMac other;
    other.m_strSwitchId = "1.SD.1";
    other.m_strSwitchAddr = "10.0.0.9";
    EXPECT_FALSE(CIpMac::MatchesFilter(other, key_, "10.0.0.9"));
    EXPECT_TRUE(CIpMac::MatchesFilter(other, key_, "10.10.1.2"));
}

}  // namespace
