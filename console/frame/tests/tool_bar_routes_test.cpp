// Where a tool-bar command goes: every key of the table with its message and its targets in
// order, the conditions (visible windows, particular commands, either-or targets), empty slots,
// and keys the table does not know.
#include "console/frame/tool_bar_routes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "console/core/view_event_bus.h"
#include "right_side_fixture.h"

namespace right_test {
namespace {

// Message number that most single-view rows below expect. As with WM_COMMAND, the command id
// travels in the wParam, which is where Sends() puts it.
constexpr UINT M = 2045;
constexpr UINT C = WM_COMMAND;

// One row of the expected table: the key, the message its targets must receive, and the targets
// themselves. Rows stand in the same order as the table under test, because the first test
// compares the two by index.
struct Expected {
    const char* key;
    // For the three device-report page keys this is 4242, the command id itself, since those
    // routes send the id as the message.
    UINT message;
    // Order matters, since the log is compared as a sequence, and the size is also the delivery
    // count that RouteToolBarCommand must return.
    std::vector<int> targets;
};

// The routes of an ordinary command (no condition applies to id 4242), written out per key.
const Expected kExpected[] = {
    {"TOOL_TASK_VISA", M, {24}},
    {"TOOL_TASK_ABSOLUT", M, {25}},
    {"TOOL_STATISTIC_VIEW", C, {86, 88}},
    {"TOOL_TASK_SYSSET", M, {26}},
    {"TOOL_DEVICEALERTEVENT", C, {91, 92}},
    {"TOOL_OPERATELOGVIEW", M, {53}},
    {"TOOL_ALERTLOGVIEW", M, {54}},
    {"TOOL_SYSLOGVIEW", M, {56}},
    {"TOOL_SE_GROUP", M, {6}},
    {"TOOL_EVENTVIEW", M, {55}},
    {"TOOL_TOTAL_REPORT", C, {81, 83, 79, 80, 84, 82}},
    {"TOOL_TOTAL_REPORT_PC", C, {84}},
    {"TOOL_ALERTGROUP", M, {51}},
    {"TOOL_ALERTREPORT", M, {54}},
    {"TOOL_ALERTSETVIEW", M, {52}},
    {"TOOL_EMAIL_SEND", C, {70}},
    {"TOOL_EMAIL_RECEIVE", C, {71}},
    {"TOOL_SMSCOM_SEND", C, {72}},
    {"TOOL_SMSDLL_SEND", C, {73}},
    {"TOOL_FAULTREPORT", C, {40}},
    {"TOOL_URLFAULTREPORT", C, {42}},
    {"TOOL_SMS_RECEIVE", C, {74}},
    {"TOOL_ALERTTEMPLATEEMIAL", M, {29}},
    {"TOOL_ALERTTEMPLATEMSG", M, {28}},
    {"TOOL_VSIO_VIEW", M, {59}},
    {"TOOL_ALLDEVICE_VIEW", M, {60}},
    {"TOOL_HANDTAIL_VIEW", M, {67}},
    {"TOOL_MYVIEW", M, {69}},
    {"TOOL_HANDTAIL_GROUP", M, {66}},
    {"TOOL_MYVIEW_GROUP", M, {68}},
    {"TOOL_VIEWMONITOR_VIEW", M, {61}},
    {"TOOL_GISTOPO", C, {113}},
    {"TOOL_MONITOR_GROUP", C, {94, 85}},
    {"TOOL_SE", C, {94, 85}},
    {"TOOL_GROUP_OPERATE", C, {94, 85}},
    {"TOOL_GROUPDEVICE_MENU", C, {94, 85}},
    {"TOOL_DEVICE_OPERATE", C, {94, 85}},
    {"TOOL_MONITOR_OBJECT", C, {87}},
    {"TOOL_SITE_REPORT", C, {96}},
    {"TOOL_SITEREPORTNETWORK", C, {96}},
    {"TOOL_SITE_REPORTEX", C, {95}},
    {"TOOL_SITE_LIST", C, {97}},
    {"TOOL_ADD_REALREPORT", C, {9}},
    {"TOOL_REALREPORT_MONITOR", C, {35}},
    {"TOOL_REALREPORT", C, {34}},
    {"TOOL_EDIT_REALREPORT", C, {9}},
    {"TOOL_HISTORYFLOWLIST", C, {125}},
    {"TOOL_HISTORYFLOW_TCHART", C, {126}},
    {"TOOL_HISTORYFLOW_CONFIG", C, {126}},
    {"TOOL_HISTORYFLOW_LIST", C, {126}},
    {"TOOL_FAULTCATEGORY", C, {39}},
    {"TOOL_FAULTSTATIS", C, {41}},
    {"TOOL_USER", C, {32, 33}},
    {"TOOL_USERGROUP", C, {33}},
    {"TOOL_STATISREPORT", C, {127}},
    {"TOOL_STATISLISTREPORT", C, {127}},
    {"TOOL_ORIGINALREPORT", C, {128}},
    {"TOOL_ORIGINALLIST", C, {123}},
    {"TOOL_STATISLIST", C, {43}},
    {"TOPO_RIGHTTOPOROOT", C, {7}},
    {"TOPO_RIGHTTOPOGROUPTOOL", C, {44}},
    {"TOPO_RIGHTTOPOONLYTOOL", C, {44}},
    {"TOPO_RIGHTTOPOTOOL", C, {44}},
    {"TOOL_MONITOR_SITE", C, {87}},
    {"TOOL_MAINTAIN", C, {37}},
    {"TOOL_ACCENDANT", C, {38}},
    {"TOOL_MONITORSTATIS", C, {36}},
    {"TOPO_MAINTOPOVIEWWHITESPACE", C, {109}},
    {"TOPO_RIGHT_POP", C, {109}},
    {"TOPO_SUBTOPOVIEWWHITESPACE", C, {109}},
    {"TOOL_TOPOBOX_HUB", C, {109}},
    {"TOOL_TOPOBOX_STATIC", C, {109}},
    {"TOOL_TOPOBOX_CHILDTOP", C, {109}},
    {"TOOL_TOPOBOX_CONTAINER", C, {109}},
    {"TOOL_TOPOCHART_CLICKE", C, {109}},
    {"TOOL_TOPOLOGIC_LINE", C, {109}},
    {"TOOL_TOPLREADER_LINE", C, {109}},
    {"TOOL_MENU_LOGICMAP", C, {111}},
    {"TOOL_LOGICTOPO_MENU", C, {111}},
    {"TOOL_LOGICDEVICE_MENU", C, {111}},
    {"TOOL_LOGICSTATICMENU", C, {111}},
    {"TOOL_LOGICQUOTAMENU", C, {111}},
    {"TOOL_LOGICMAPMENU", C, {111}},
    {"TOOL_LOGICLINEMENU", C, {111}},
    {"TOOL_VISIOSHOW", M, {58}},
    {"TOOL_TOPN_MENU", C, {46}},
    {"TOOL_TOPN_TCHART_MENU", C, {47}},
    {"TOOL_ALERTEVENTVIEW", C, {57}},
    {"TOOL_MENU_LOGICMNG", C, {112}},
    {"TOOL_NIMBUSMNGVIEW", C, {21}},
    {"TOOL_TOPN_ALERT_MENU", C, {119}},
    {"TOOL_TOPN_ALERTDETAIL_MENU", C, {120}},
    {"TOOL_SYSLOG_MENU", C, {75}},
    {"TOOL_SNMPTRAP_MENU", C, {76}},
    {"TOOL_TOPN_DMNG_MENU", C, {121}},
    {"TOOL_TOPN_DDETAIL_MENU", C, {122}},
    {"TOOL_OVERVIEW_MENU", C, {98}},
    {"TOOL_NETCFG_GROUPMENU", C, {129}},
    {"TOOL_NETCFG_DEVICEMENU", C, {130}},
    {"TOOL_NETCFG_DEVICEMENU0", C, {131}},
    {"TOOL_NETCFG_DEVICEMENU1", C, {132}},
    {"TOOL_DEVICE_REPORT_MENU", 4242, {134}},
    {"TOOL_DEVICE_REPORT_DLV_MENU", 4242, {134}},
    {"TOOL_DEVICE_REPORT_DATAREP_MENU", 4242, {135}},
    {"TOOL_NETCFG_OBJECT", C, {136}},
    {"TOOL_SNMPTRAP_OBJECT", C, {77}},
    {"TOOL_SYSLOG_OBJECT", C, {78}},
    {"TOOL_SYSLOGCENTER_OBJECT", C, {64}},
    {"TOOL_SNMPTRAPCENTER_OBJECT", C, {65}},
};

class ToolBarRoutesTest : public RightSideTest {
protected:
    // A visible recorder at every code the table names.
    void RecordAll(int watch) {
        // A set, because codes repeat across keys: 94 and 85 each serve five of them, and a second
        // recorder for one code is not wanted. The codes come from the routes rather than from
        // kExpected, so targets used only under a condition, such as 133, get a recorder too and a
        // stray message to them shows up in the log.
        std::set<int> codes;
        for (const ToolBarRoute& route : ToolBarRoutes())
            for (const ToolBarRouteStep& step : route.steps) codes.insert(step.target);
        for (int code : codes) AddRecorder(code)->m_watch = watch;
    }
};

// Builds the log a route should leave: one entry per target in the given order, so Sends(C, 5,
// {94, 85}) is {94, C, 5, 0} followed by {85, C, 5, 0}.
std::vector<Received> Sends(UINT message, WPARAM command, const std::vector<int>& targets) {
    std::vector<Received> out;
    for (int t : targets) out.push_back(Received{t, message, command, 0});
    return out;
}

TEST_F(ToolBarRoutesTest, EveryKeySendsItsMessageToItsTargetsInOrder) {
    // The recorders watch 4242 because the device-report keys send the command id as the message,
    // not WM_COMMAND or 2045.
    RecordAll(4242);
    // Has to be an ASSERT: the loop indexes both tables with the same i, so a shorter route table
    // would be read past its end.
    ASSERT_EQ(ToolBarRoutes().size(), std::size(kExpected));
    for (size_t i = 0; i < std::size(kExpected); ++i) {
        const Expected& e = kExpected[i];
        SCOPED_TRACE(e.key);
        // Keys are compared in the table's order.
        EXPECT_STREQ(ToolBarRoutes()[i].key, e.key);
        // Cleared for each key, so that the comparison below holds only this key's messages.
        log.clear();
        EXPECT_EQ(RouteToolBarCommand(e.key, 4242), static_cast<int>(e.targets.size()));
        // Compares the whole sequence, so a missing, additional or reordered message fails.
        // TOOL_TOTAL_REPORT must give exactly 81, 83, 79, 80, 84, 82.
        EXPECT_EQ(log, Sends(e.message, 4242, e.targets));
    }
}

// The steps build on each other: windows hidden or unregistered here stay so for the rest of the
// test, so each case has to come before the change that would alter its result.
TEST_F(ToolBarRoutesTest, ConditionsChooseTargets) {
    RecordAll(0);
    // Sends one command and returns a copy of the log, so a later call's clear does not touch a
    // result already taken. Only 133 and 134 are told to watch the id, as they are the targets
    // checked here that receive it as the message.
    auto route = [&](const char* key, int command) {
        for (auto& r : recorders)
            if (r->m_code == 133 || r->m_code == 134) r->m_watch = command;
        log.clear();
        RouteToolBarCommand(key, command);
        return log;
    };
    // The pointer is borrowed, recorders keeps ownership. It is null for a code without a
    // recorder; the codes asked for below all come from the table.
    auto recorderAt = [&](int code) -> Recorder* {
        for (auto& r : recorders)
            if (r->m_code == code) return r.get();
        return nullptr;
    };

    // Command 297 goes to the monitored-objects pane first, as 2069.
    EXPECT_EQ(route("TOOL_MONITOR_GROUP", 297),
              (std::vector<Received>{{6, 2069, 297, 0}, {94, C, 297, 0}, {85, C, 297, 0}}));
    // The pane comes on top of the six usual targets, giving seven entries. Window 82 is still
    // visible at this point and so closes the list.
    EXPECT_EQ(route("TOOL_TOTAL_REPORT", 297), (std::vector<Received>{{6, 2069, 297, 0},
                                                                      {81, C, 297, 0},
                                                                      {83, C, 297, 0},
                                                                      {79, C, 297, 0},
                                                                      {80, C, 297, 0},
                                                                      {84, C, 297, 0},
                                                                      {82, C, 297, 0}}));
    // The extra step belongs to the key, not to the command alone: TOOL_SE has the same 94 and 85
    // as TOOL_MONITOR_GROUP, yet 297 brings it no message to 6.
    EXPECT_EQ(route("TOOL_SE", 297), Sends(C, 297, {94, 85}));

    // Window 82 hears only while it is visible.
    recorderAt(82)->ShowWindow(SW_HIDE);
    EXPECT_EQ(route("TOOL_TOTAL_REPORT", 12), Sends(C, 12, {81, 83, 79, 80, 84}));

    // The configuration group page: its icon list while visible, else its detail report.
    EXPECT_EQ(route("TOOL_NETCFG_GROUPMENU", 12), Sends(C, 12, {129}));
    // 130 has been visible all along but got nothing above, so the two are alternatives: it is
    // chosen only once 129 is hidden, or has no window at all as in the next case.
    recorderAt(129)->ShowWindow(SW_HIDE);
    EXPECT_EQ(route("TOOL_NETCFG_GROUPMENU", 12), Sends(C, 12, {130}));
    RegisterViewWindow(129, nullptr);
    EXPECT_EQ(route("TOOL_NETCFG_GROUPMENU", 12), Sends(C, 12, {130}));

    // The device-report pages: the command id is the message; 621 and 623 go to 133.
    EXPECT_EQ(route("TOOL_DEVICE_REPORT_MENU", 621), Sends(621, 621, {133}));
    EXPECT_EQ(route("TOOL_DEVICE_REPORT_MENU", 623), Sends(623, 623, {133}));
    // 622 lies between the two special ids and still goes to 134, so 621 and 623 are matched
    // singly and not as a range.
    EXPECT_EQ(route("TOOL_DEVICE_REPORT_MENU", 622), Sends(622, 622, {134}));
    // An empty slot for 133 sends 621 nowhere, not on to 134.
    RegisterViewWindow(133, nullptr);
    // Unlike 129 and 130, the choice here depends on the command id and not on which window is
    // present, so 134 does not step in.
    EXPECT_TRUE(route("TOOL_DEVICE_REPORT_MENU", 621).empty());
}

TEST_F(ToolBarRoutesTest, EmptySlotsAndUnknownKeysReceiveNothing) {
    AddRecorder(85);
    // 94 has no window: 85 still gets the command.
    log.clear();
    // The result counts deliveries, not targets: the route names two windows and one was reached.
    EXPECT_EQ(RouteToolBarCommand("TOOL_SE", 5), 1);
    EXPECT_EQ(log, Sends(C, 5, {85}));
    // A destroyed window's slot sends nothing.
    recorders.back()->DestroyWindow();
    // Cleared after the window is destroyed, so the final check covers just the routing calls from
    // here on.
    log.clear();
    EXPECT_EQ(RouteToolBarCommand("TOOL_SE", 5), 0);
    // Keys match exactly: neither other letter case nor a trailing space is accepted, and
    // TOOL_MYVIEW_ADD is not taken for TOOL_MYVIEW, which it begins with.
    for (const char* key : {"TOOL_NOT_A_BAR", "", "tool_se", "TOOL_SE ", "TOOL_MYVIEW_ADD"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(FindToolBarRoute(key), nullptr);
        EXPECT_EQ(RouteToolBarCommand(key, 5), 0);
    }
    // A null key is accepted and treated like an unknown one.
    EXPECT_EQ(RouteToolBarCommand(nullptr, 5), 0);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace right_test
