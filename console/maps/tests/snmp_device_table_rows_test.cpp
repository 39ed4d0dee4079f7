// The cells of the device table views made from a device's data and tables: texts, sort values,
// speeds and states, labels of ARP entries.
#include "console/maps/snmp_device_table_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/data/device_tables.h"
#include "console/data/entity_tree.h"

namespace {

using Sort = SnmpTableCell::Sort;

// The three converters are fed raw table texts here, including malformed and empty ones, because
// each has its own answer for input it can't read.
TEST(SnmpDeviceTableRowsTest, SpeedsStatesAndNumbersReadAsTheTablesShowThem) {
    struct Speed {
        const char* text;
        const char* shown;
        double megabits;
    };
    // The speed text is divided by 1,000,000 and written with four decimals, so 1544000 becomes
    // 1.5440M. Nothing switches to a larger unit: 10000000000 stays 10000.0000M. A text without
    // digits still shows as 0.0000M, while an empty one stays empty.
    for (const Speed& c :
         {Speed{"100000000", "100.0000M", 100.0}, Speed{"1544000", "1.5440M", 1.544},
          Speed{"10000000000", "10000.0000M", 10000.0}, Speed{"64000", "0.0640M", 0.064},
          Speed{"fast", "0.0000M", 0.0}, Speed{"", "", 0.0}}) {
        // Starts at a value no case expects, so a call that left the output unset would fail even
        // where 0.0 is wanted.
        double megabits = -1;
        EXPECT_EQ(FormatSnmpSpeed(c.text, megabits), c.shown) << c.text;
        EXPECT_DOUBLE_EQ(megabits, c.megabits) << c.text;
    }
    // An empty state stays empty, which keeps a missing value apart from an unlisted one such as 9
    // or 0.
    const std::pair<const char*, const char*> states[] = {
        {"1", "Up"},      {"2", "Down"},     {"3", "Testing"}, {"9", "Unknown"},
        {"0", "Unknown"}, {"up", "Unknown"}, {"", ""}};
    for (const auto& [state, shown] : states) EXPECT_EQ(SnmpStatusText(state), shown) << state;
    // Reading stops at the first character that does not belong to the number, so "12abc" gives 12
    // and "x1" gives 0. A value too large for 64 bits is held at INT64_MAX.
    const std::pair<const char*, std::int64_t> numbers[] = {{"12", 12},
                                                            {"12abc", 12},
                                                            {" 7", 7},
                                                            {"-3", -3},
                                                            {"x1", 0},
                                                            {"", 0},
                                                            {"99999999999999999999", INT64_MAX}};
    for (const auto& [text, value] : numbers) EXPECT_EQ(SnmpIntegerOf(text), value) << text;
}

TEST(SnmpDeviceTableRowsTest, InterfaceRowsCarryTextsAndTypedSortValues) {
    EntityTree data;
    ASSERT_TRUE(LoadXmlDocument(
        data,
        "<Auto-BaseInfo sysName=\"sw\"/><Auto-Interfaces zqproptype=\"1\">"
        "<row Name=\"10\" Label=\"Gi1/0/10\" zq_iftype=\"6\" zq_Speed=\"100000000\" "
        "zq_mac=\"00:1a\" zq_opstat=\"1\" zq_ifadminstat=\"2\"/>"
        "<row Name=\"2\" Label=\"A-uplink\" zq_iftype=\"22\" zq_Speed=\"1544000\" "
        "zq_opstat=\"7\"/>"
        "<row Label=\"no number\"/></Auto-Interfaces>"));
    const auto rows = MakeSnmpInterfaceRows(data);
    ASSERT_EQ(rows.size(), 3u);
    // The first cell is the row's position counted from 1; the second is the interface number from
    // Name, here 10.
    EXPECT_EQ(rows[0],
              (SnmpTableRow{SnmpTableCell::Integer("1", 1), SnmpTableCell::Integer("10", 10),
                            SnmpTableCell::Integer("6", 6), SnmpTableCell::Real("100.0000M", 100.0),
                            SnmpTableCell::Text("00:1a"), SnmpTableCell::Integer("Gi1/0/10", 10),
                            SnmpTableCell::Text("Up"), SnmpTableCell::Text("Down")}));
    // The label sorts by the interface number, so "A-uplink" (2) comes before "Gi1/0/10" (10).
    EXPECT_EQ(rows[1][5].integer, 2);
    // State 7 is outside the named ones.
    EXPECT_EQ(rows[1][6].text, "Unknown");
    // Missing properties: empty cells, numbers 0.
    EXPECT_EQ(rows[2][1], SnmpTableCell::Integer("", 0));
    // A missing speed gives an empty text, unlike an unreadable one, which shows zero.
    EXPECT_EQ(rows[2][3], SnmpTableCell::Real("", 0.0));
    EXPECT_EQ(rows[2][4].text, "");
    EXPECT_EQ(rows[2][7], SnmpTableCell::Text(""));

    // A document without an interface table gives no rows rather than an error.
    EntityTree bare;
    ASSERT_TRUE(LoadXmlDocument(bare, "<Auto-BaseInfo sysName=\"sw\"/>"));
    EXPECT_TRUE(MakeSnmpInterfaceRows(bare).empty());
}

TEST(SnmpDeviceTableRowsTest, ForwardingAndArpRowsInTableOrder) {
    PortTable aft;
    // The count is set by hand and decides the number of rows; the column vectors do not adjust
    // it.
    aft.m_nCount = 2;
    aft.m_index = {"1", "2"};
    aft.m_port = {"24", "3"};
    aft.m_status = {"3", ""};
    aft.m_mac = {"00:50:56:00:05:01", "00:50:56:00:06:01"};
    const auto forwarding = MakeSnmpForwardingRows(aft);
    ASSERT_EQ(forwarding.size(), 2u);
    EXPECT_EQ(forwarding[0],
              (SnmpTableRow{SnmpTableCell::Integer("1", 1), SnmpTableCell::Text("1"),
                            SnmpTableCell::Integer("24", 24), SnmpTableCell::Integer("3", 3),
                            SnmpTableCell::Text("00:50:56:00:05:01")}));
    EXPECT_EQ(forwarding[1][3], SnmpTableCell::Integer("", 0));
    // A count beyond the columns read gives empty cells, never a read past them.
    aft.m_nCount = 3;
    EXPECT_EQ(MakeSnmpForwardingRows(aft)[2][4].text, "");

    // The interfaces are stored as 100, then 5, so the labels expected below can only come from a
    // lookup by Name, not by position.
    EntityTree data;
    ASSERT_TRUE(LoadXmlDocument(data,
                                "<Auto-BaseInfo sysName=\"sw\"/><Auto-Interfaces zqproptype=\"1\">"
                                "<row Name=\"100\" Label=\"Vlan1\"/><row Name=\"5\" "
                                "Label=\"Gi1/0/5\"/></Auto-Interfaces>"));
    ArpTable arp;
    arp.m_nCount = 3;
    arp.m_ifindex = {"5", "77", "100"};
    arp.m_ip = {"10.10.5.11", "10.10.9.9", "10.10.1.2"};
    arp.m_mac = {"m5", "m77", "m100"};
    const auto rows = MakeSnmpArpRows(arp, data);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0],
              (SnmpTableRow{SnmpTableCell::Integer("1", 1), SnmpTableCell::Integer("5", 5),
                            SnmpTableCell::Plain("Gi1/0/5"), SnmpTableCell::Text("10.10.5.11"),
                            SnmpTableCell::Text("m5")}));
    EXPECT_EQ(rows[1][2], SnmpTableCell::Plain(""));  // no interface 77
    EXPECT_EQ(rows[2][2].text, "Vlan1");
    // The label cell carries no sort kind here, whereas in the interface rows the label sorts by
    // interface number.
    EXPECT_EQ(rows[2][2].sort, Sort::kNone);
}

}  // namespace
