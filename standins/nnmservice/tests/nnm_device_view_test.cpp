// The row texts of a simulated device's view and the answers made of them.
#include "standins/nnm_device_view.h"

#include <gtest/gtest.h>

#include <string>

namespace standins {
namespace {

// The first five fields end at runs of blanks. What follows them is the label, taken whole, so
// "two  blanks" keeps both of its inner blanks and a text that stops after the fifth field gives
// an empty label.
TEST(NnmDeviceViewTest, InterfaceRowsReadTheirFieldsOrAreRefused) {
    struct Case {
        const char* text;
        bool ok;
        int type;
        std::int64_t speed;
        const char* mac;
        int oper, admin;
        const char* label;
    };
    // A "-" in the MAC field reads as an empty MAC. The 10000000000 speed does not fit in 32 bits,
    // so the field has to be read as a 64-bit number; "1e9" is refused because only plain integers
    // count.
    const Case cases[] = {
        {"6 1000000000 00:1a:2b:00:01:01 1 1 GigabitEthernet1/0/1", true, 6, 1000000000,
         "00:1a:2b:00:01:01", 1, 1, "GigabitEthernet1/0/1"},
        {"22 1544000 - 1 2 Serial 0/1 (leased)", true, 22, 1544000, "", 1, 2,
         "Serial 0/1 (leased)"},
        {"53 10000000000 aa 2 1", true, 53, 10000000000LL, "aa", 2, 1, ""},
        {"6  100   mac   3  1  two  blanks", true, 6, 100, "mac", 3, 1, "two  blanks"},
        {"6 1000 mac 1", false, 0, 0, "", 0, 0, ""},
        {"x 1000 mac 1 1", false, 0, 0, "", 0, 0, ""},
        {"6 1e9 mac 1 1", false, 0, 0, "", 0, 0, ""},
        {"6 1000 mac up 1", false, 0, 0, "", 0, 0, ""},
        {"", false, 0, 0, "", 0, 0, ""},
    };
    for (const Case& c : cases) {
        NnmInterfaceRow row;
        // A marker set before the call shows that a refused text leaves the label as it was, even
        // when, as in "6 1000 mac up 1", the first fields were readable.
        row.label = "untouched";
        ASSERT_EQ(ReadNnmInterfaceRow(7, c.text, row), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_EQ(row.label, "untouched") << c.text;
            continue;
        }
        // The index comes from the first argument and is not part of the text.
        EXPECT_EQ(row.index, 7);
        EXPECT_EQ(row.type, c.type) << c.text;
        EXPECT_EQ(row.speed, c.speed) << c.text;
        EXPECT_EQ(row.mac, c.mac) << c.text;
        EXPECT_EQ(row.oper, c.oper) << c.text;
        EXPECT_EQ(row.admin, c.admin) << c.text;
        EXPECT_EQ(row.label, c.label) << c.text;
        // What the service writes back reads as the same row.
        NnmInterfaceRow again;
        // The row with an empty MAC matters most here: the writer must still put something in that
        // field, or the oper value would be read as the MAC and the field count would no longer
        // match.
        ASSERT_TRUE(ReadNnmInterfaceRow(7, WriteNnmInterfaceRow(row), again)) << c.text;
        EXPECT_EQ(WriteNnmInterfaceRow(again), WriteNnmInterfaceRow(row));
        EXPECT_EQ(again.label, row.label);
    }
}

// Unlike an interface row, these have no free text at the end, so a surplus field is refused just
// as a missing one is.
TEST(NnmDeviceViewTest, TableRowsNeedExactlyTheirFields) {
    NnmForwardingRow f;
    EXPECT_TRUE(ReadNnmForwardingRow("2 00:1a:2b:3c:4d:21 3", f));
    EXPECT_EQ(f.bridgePort, 2);
    EXPECT_EQ(f.mac, "00:1a:2b:3c:4d:21");
    EXPECT_EQ(f.status, 3);
    for (const char* bad : {"2 mac", "2 mac 3 4", "two mac 3", "2 mac learned"})
        EXPECT_FALSE(ReadNnmForwardingRow(bad, f)) << bad;
    NnmArpRow a;
    EXPECT_TRUE(ReadNnmArpRow("100 10.10.1.2 00:1a:2b:00:01:00", a));
    EXPECT_EQ(a.ifIndex, 100);
    EXPECT_EQ(a.address, "10.10.1.2");
    for (const char* bad : {"1 10.0.0.1", "a 10.0.0.1 mac", "1 10.0.0.1 mac extra"})
        EXPECT_FALSE(ReadNnmArpRow(bad, a)) << bad;
    NnmAddressRow ip;
    EXPECT_TRUE(ReadNnmAddressRow("10.20.0.1 255.255.0.0 100", ip));
    EXPECT_EQ(ip.mask, "255.255.0.0");
    EXPECT_EQ(ip.ifIndex, 100);
    EXPECT_FALSE(ReadNnmAddressRow("10.20.0.1 255.255.0.0 vlan", ip));

    std::int64_t v = 5;
    // 12345678901234567890 is above the largest 64-bit signed value, 9223372036854775807, and must
    // be refused, not wrapped. Blanks in front and a plus sign are refused as well.
    for (const char* bad : {"", "-", "1.5", " 1", "12345678901234567890", "+3"})
        EXPECT_FALSE(ReadNnmInt(bad, v)) << bad;
    // None of the failed reads may have written to the output, so it still holds its starting 5.
    EXPECT_EQ(v, 5);
    ASSERT_TRUE(ReadNnmInt("-42", v));
    EXPECT_EQ(v, -42);
}

TEST(NnmDeviceViewTest, PortStatesAndTablesFollowTheView) {
    NnmDeviceView view;
    view.interfaces = {{1, 6, 1000, "m1", 1, 1, "a"},
                       {4, 6, 1000, "m4", 1, 2, "b"},
                       {12, 6, 1000, "m12", 3, 1, "c"}};
    // Each pair is a bridge port and the interface index behind it: port 2 leads to interface 4,
    // which the port table below must show.
    view.bridgePorts = {{1, 1}, {2, 4}};
    // A port set down is reported down whatever its link says.
    EXPECT_EQ(MakeNnmPortStateList(view), std::string("1=1\0"
                                                      "4=2\0"
                                                      "12=3\0\0",
                                                      14));
    // The list ends with one more NUL after its last item, so a view without interfaces gives that
    // single NUL and not an empty string.
    EXPECT_EQ(MakeNnmPortStateList(NnmDeviceView{}), std::string(1, '\0'));

    const auto interfaces = MakeNnmInterfaceTable(view);
    ASSERT_EQ(interfaces.size(), 3u);
    // Interface 4 has oper 1 but admin 2, so zq_opstat becomes 2 here too. The properties are
    // compared as an ordered list, which makes their order part of the check.
    const std::vector<std::pair<std::string, std::string>> second = {
        {"Name", "4"},    {"Label", "b"},     {"zq_iftype", "6"},     {"zq_Speed", "1000"},
        {"zq_mac", "m4"}, {"zq_opstat", "2"}, {"zq_ifadminstat", "2"}};
    EXPECT_EQ(interfaces[1].props, second);
    const auto portIf = MakeNnmPortInterfaceTable(view);
    ASSERT_EQ(portIf.size(), 2u);
    // In this table zq_iftype carries the interface index, 4, and not the interface's type, which
    // is 6.
    EXPECT_EQ(portIf[1].props, (std::vector<std::pair<std::string, std::string>>{
                                   {"index", "2"}, {"Port", "2"}, {"zq_iftype", "4"}}));
}

}  // namespace
}  // namespace standins
