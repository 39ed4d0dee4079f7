// Constant tables: the values the windows compare and show.
#include "console/data/constant_tables.h"

#include <gtest/gtest.h>

#include "platform/threads.h"

namespace {

TEST(ConstantTablesTest, IpmiActionsKeepTheirOrderAndSwitches) {
    const auto& actions = GetIpmiChassisActions();
    EXPECT_EQ(actions[3].text + " ?", "do Cold Reset of the BMC firmware ?");
    EXPECT_EQ(actions[3].option, "-k");
    std::string switches;
    for (const auto& a : actions) switches += a.option;
    EXPECT_EQ(switches, "-c-d-D-k-o-r-u");
}

TEST(ConstantTablesTest, SnmpValueNamesTranslateOnlyKnownValues) {
    vorn::VariableData display;
    EXPECT_TRUE(FindSnmpValueName("_snmp_version", "2", display));
    EXPECT_EQ(display, vorn::VariableData("V3"));
    EXPECT_FALSE(FindSnmpValueName("_snmp_version", "3", display));
    EXPECT_TRUE(FindSnmpValueName("_snmpdevicetype", "3", display));
    EXPECT_EQ(display, vorn::VariableData(281)) << "a text id";
    EXPECT_TRUE(FindSnmpValueName("securityModel", "3", display));
    EXPECT_EQ(display, vorn::VariableData("USM"));
    EXPECT_EQ(GetSnmpValueNames("zqname"), nullptr);
    EXPECT_EQ(GetSnmpPropertyLabels()[3], (std::pair<std::string, int>{"_snmpdevicetype", 33480}));
}

TEST(ConstantTablesTest, NetConfigMenus) {
    ASSERT_EQ(GetNetConfigMenuKeys().size(), 5u);
    for (const auto& key : GetNetConfigMenuKeys()) EXPECT_NE(GetNetConfigMenu(key), nullptr);
    auto kind2 = GetKind2DeviceMenu();
    ASSERT_EQ(kind2.size(), 7u);
    for (const auto& item : kind2) EXPECT_NE(std::string(item.icon.GetString()), "ICON_REFRESH");
    const auto& group = *GetNetConfigMenu("TOOL_NETCFG_GROUPMENU");
    EXPECT_EQ(group[1].kind, vorn::VariableData(kMenuItemSeparator));
    EXPECT_EQ(group[1].textId, vorn::VariableData(0));
    EXPECT_EQ(group[2].command, vorn::VariableData(296));
    EXPECT_EQ(GetNetConfigMenu("TOOL_NETCFG_JOBMENU")->back().command, vorn::VariableData(309));
}

TEST(ConstantTablesTest, NoticeAndNameTexts) {
    EXPECT_TRUE(IsHqUNoticeText("HqU:DBSERVER:REMOVED"));
    EXPECT_FALSE(IsHqUNoticeText("1201"));
    EXPECT_EQ(GetServerProcessNames()[2], "zqhqu");
    EXPECT_EQ(GetNetConfigJobKey(), "NetworkConfig_job");
    EXPECT_EQ(GetNetConfigLogTable(), "NetDevConfMgrLog");
}

TEST(ConstantTablesTest, DeviceKindTextsFollowTheLocale) {
    EXPECT_EQ(GetDeviceKindText(kTextRouter, 1033), "Router");
    EXPECT_EQ(GetDeviceKindText(kTextRouter, 1031), "Router") << "other locales: English";
    EXPECT_EQ(GetDeviceKindText(kTextRouter, 2052), "路由器");
    EXPECT_EQ(GetDeviceKindText(kTextNote, 2052), "备注");
    EXPECT_EQ(GetDeviceKindText(12, 1033), "");
    LCID before = GetThreadLocale();
    SetThreadLocale(2052);
    EXPECT_EQ(GetDeviceKindText(kTextBanned), "被禁止");
    SetThreadLocale(before);
    EXPECT_EQ(DeviceKindTextOfSnmpType("5"), kTextFirewall);
    EXPECT_EQ(DeviceKindTextOfSnmpType("9"), kTextOtherNetworkDevice);
}

}  // namespace
