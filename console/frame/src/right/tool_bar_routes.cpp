#include "console/frame/tool_bar_routes.h"

#include <array>
#include <cstring>

#include "console/core/view_event_bus.h"
#include "platform/window.h"

namespace {

using Step = ToolBarRouteStep;
using M = Step::Message;
using W = Step::When;

constexpr Step Page(int target) { return {M::Page, target}; }
constexpr Step RouteCmd(int target) { return {M::Command, target}; }
constexpr Step CmdIfVisible(int target) { return {M::Command, target, W::TargetVisible}; }
constexpr Step CmdOtherwise(int target) { return {M::Command, target, W::OtherwisePrevious}; }
// The monitored-objects pane hears of command 297 first (it opens the alert settings page).
constexpr Step RelayAlertSettings() { return {M::PaneRelay, 6, W::CommandIs, {297, 0}}; }
constexpr Step IdFor(int target, int a, int b) {
    return {M::CommandId, target, W::CommandIs, {a, b}};
}
constexpr Step IdOtherwise(int target) { return {M::CommandId, target, W::OtherwisePrevious}; }
constexpr Step Id(int target) { return {M::CommandId, target}; }

// Step lists shared by several keys.
constexpr Step kPage24[] = {Page(24)};
constexpr Step kPage25[] = {Page(25)};
constexpr Step kStatistics[] = {RouteCmd(86), RouteCmd(88)};
constexpr Step kPage26[] = {Page(26)};
constexpr Step kDeviceAlertEvent[] = {RouteCmd(91), RouteCmd(92)};
constexpr Step kPage53[] = {Page(53)};
constexpr Step kPage54[] = {Page(54)};
constexpr Step kPage56[] = {Page(56)};
constexpr Step kPane6[] = {Page(6)};
constexpr Step kPage55[] = {Page(55)};
constexpr Step kTotalReport[] = {RelayAlertSettings(), RouteCmd(81), RouteCmd(83),    RouteCmd(79),
                                 RouteCmd(80),         RouteCmd(84), CmdIfVisible(82)};
constexpr Step kCmd84[] = {RouteCmd(84)};
constexpr Step kPage51[] = {Page(51)};
constexpr Step kPage52[] = {Page(52)};
constexpr Step kCmd70[] = {RouteCmd(70)};
constexpr Step kCmd71[] = {RouteCmd(71)};
constexpr Step kCmd72[] = {RouteCmd(72)};
constexpr Step kCmd73[] = {RouteCmd(73)};
constexpr Step kCmd40[] = {RouteCmd(40)};
constexpr Step kCmd42[] = {RouteCmd(42)};
constexpr Step kCmd74[] = {RouteCmd(74)};
constexpr Step kPage29[] = {Page(29)};
constexpr Step kPage28[] = {Page(28)};
constexpr Step kPage59[] = {Page(59)};
constexpr Step kPage60[] = {Page(60)};
constexpr Step kPage67[] = {Page(67)};
constexpr Step kPage69[] = {Page(69)};
constexpr Step kPage66[] = {Page(66)};
constexpr Step kPage68[] = {Page(68)};
constexpr Step kPage61[] = {Page(61)};
constexpr Step kCmd113[] = {RouteCmd(113)};
constexpr Step kMonitorGroup[] = {RelayAlertSettings(), RouteCmd(94), RouteCmd(85)};
constexpr Step kGroupPage[] = {RouteCmd(94), RouteCmd(85)};
constexpr Step kCmd87[] = {RouteCmd(87)};
constexpr Step kCmd96[] = {RouteCmd(96)};
constexpr Step kCmd95[] = {RouteCmd(95)};
constexpr Step kCmd97[] = {RouteCmd(97)};
constexpr Step kCmd9[] = {RouteCmd(9)};
constexpr Step kCmd35[] = {RouteCmd(35)};
constexpr Step kCmd34[] = {RouteCmd(34)};
constexpr Step kCmd125[] = {RouteCmd(125)};
constexpr Step kCmd126[] = {RouteCmd(126)};
constexpr Step kCmd39[] = {RouteCmd(39)};
constexpr Step kCmd41[] = {RouteCmd(41)};
constexpr Step kUser[] = {RouteCmd(32), RouteCmd(33)};
constexpr Step kCmd33[] = {RouteCmd(33)};
constexpr Step kCmd127[] = {RouteCmd(127)};
constexpr Step kCmd128[] = {RouteCmd(128)};
constexpr Step kCmd123[] = {RouteCmd(123)};
constexpr Step kCmd43[] = {RouteCmd(43)};
constexpr Step kCmd7[] = {RouteCmd(7)};
constexpr Step kCmd44[] = {RouteCmd(44)};
constexpr Step kCmd37[] = {RouteCmd(37)};
constexpr Step kCmd38[] = {RouteCmd(38)};
constexpr Step kCmd36[] = {RouteCmd(36)};
constexpr Step kCmd109[] = {RouteCmd(109)};
constexpr Step kCmd111[] = {RouteCmd(111)};
constexpr Step kPage58[] = {Page(58)};
constexpr Step kCmd46[] = {RouteCmd(46)};
constexpr Step kCmd47[] = {RouteCmd(47)};
constexpr Step kCmd57[] = {RouteCmd(57)};
constexpr Step kCmd112[] = {RouteCmd(112)};
constexpr Step kCmd21[] = {RouteCmd(21)};
constexpr Step kCmd119[] = {RouteCmd(119)};
constexpr Step kCmd120[] = {RouteCmd(120)};
constexpr Step kCmd75[] = {RouteCmd(75)};
constexpr Step kCmd76[] = {RouteCmd(76)};
constexpr Step kCmd121[] = {RouteCmd(121)};
constexpr Step kCmd122[] = {RouteCmd(122)};
constexpr Step kCmd98[] = {RouteCmd(98)};
// The configuration group page shows its icon list or its detail report, never both.
constexpr Step kNetcfgGroup[] = {CmdIfVisible(129), CmdOtherwise(130)};
constexpr Step kCmd130[] = {RouteCmd(130)};
constexpr Step kCmd131[] = {RouteCmd(131)};
constexpr Step kCmd132[] = {RouteCmd(132)};
// The device-report pages take the command id as the message number.
constexpr Step kDeviceReport[] = {IdFor(133, 621, 623), IdOtherwise(134)};
constexpr Step kDeviceReportList[] = {Id(134)};
constexpr Step kDeviceReportData[] = {Id(135)};
constexpr Step kCmd136[] = {RouteCmd(136)};
constexpr Step kCmd77[] = {RouteCmd(77)};
constexpr Step kCmd78[] = {RouteCmd(78)};
constexpr Step kCmd64[] = {RouteCmd(64)};
constexpr Step kCmd65[] = {RouteCmd(65)};

constexpr ToolBarRoute kRoutes[] = {
    {"TOOL_TASK_VISA", kPage24},
    {"TOOL_TASK_ABSOLUT", kPage25},
    {"TOOL_STATISTIC_VIEW", kStatistics},
    {"TOOL_TASK_SYSSET", kPage26},
    {"TOOL_DEVICEALERTEVENT", kDeviceAlertEvent},
    {"TOOL_OPERATELOGVIEW", kPage53},
    {"TOOL_ALERTLOGVIEW", kPage54},
    {"TOOL_SYSLOGVIEW", kPage56},
    {"TOOL_SE_GROUP", kPane6},
    {"TOOL_EVENTVIEW", kPage55},
    {"TOOL_TOTAL_REPORT", kTotalReport},
    {"TOOL_TOTAL_REPORT_PC", kCmd84},
    {"TOOL_ALERTGROUP", kPage51},
    {"TOOL_ALERTREPORT", kPage54},
    {"TOOL_ALERTSETVIEW", kPage52},
    {"TOOL_EMAIL_SEND", kCmd70},
    {"TOOL_EMAIL_RECEIVE", kCmd71},
    {"TOOL_SMSCOM_SEND", kCmd72},
    {"TOOL_SMSDLL_SEND", kCmd73},
    {"TOOL_FAULTREPORT", kCmd40},
    {"TOOL_URLFAULTREPORT", kCmd42},
    {"TOOL_SMS_RECEIVE", kCmd74},
    {"TOOL_ALERTTEMPLATEEMIAL", kPage29},
    {"TOOL_ALERTTEMPLATEMSG", kPage28},
    {"TOOL_VSIO_VIEW", kPage59},
    {"TOOL_ALLDEVICE_VIEW", kPage60},
    {"TOOL_HANDTAIL_VIEW", kPage67},
    {"TOOL_MYVIEW", kPage69},
    {"TOOL_HANDTAIL_GROUP", kPage66},
    {"TOOL_MYVIEW_GROUP", kPage68},
    {"TOOL_VIEWMONITOR_VIEW", kPage61},
    {"TOOL_GISTOPO", kCmd113},
    {"TOOL_MONITOR_GROUP", kMonitorGroup},
    {"TOOL_SE", kGroupPage},
    {"TOOL_GROUP_OPERATE", kGroupPage},
    {"TOOL_GROUPDEVICE_MENU", kGroupPage},
    {"TOOL_DEVICE_OPERATE", kGroupPage},
    {"TOOL_MONITOR_OBJECT", kCmd87},
    {"TOOL_SITE_REPORT", kCmd96},
    {"TOOL_SITEREPORTNETWORK", kCmd96},
    {"TOOL_SITE_REPORTEX", kCmd95},
    {"TOOL_SITE_LIST", kCmd97},
    {"TOOL_ADD_REALREPORT", kCmd9},
    {"TOOL_REALREPORT_MONITOR", kCmd35},
    {"TOOL_REALREPORT", kCmd34},
    {"TOOL_EDIT_REALREPORT", kCmd9},
    {"TOOL_HISTORYFLOWLIST", kCmd125},
    {"TOOL_HISTORYFLOW_TCHART", kCmd126},
    {"TOOL_HISTORYFLOW_CONFIG", kCmd126},
    {"TOOL_HISTORYFLOW_LIST", kCmd126},
    {"TOOL_FAULTCATEGORY", kCmd39},
    {"TOOL_FAULTSTATIS", kCmd41},
    {"TOOL_USER", kUser},
    {"TOOL_USERGROUP", kCmd33},
    {"TOOL_STATISREPORT", kCmd127},
    {"TOOL_STATISLISTREPORT", kCmd127},
    {"TOOL_ORIGINALREPORT", kCmd128},
    {"TOOL_ORIGINALLIST", kCmd123},
    {"TOOL_STATISLIST", kCmd43},
    {"TOPO_RIGHTTOPOROOT", kCmd7},
    {"TOPO_RIGHTTOPOGROUPTOOL", kCmd44},
    {"TOPO_RIGHTTOPOONLYTOOL", kCmd44},
    {"TOPO_RIGHTTOPOTOOL", kCmd44},
    {"TOOL_MONITOR_SITE", kCmd87},
    {"TOOL_MAINTAIN", kCmd37},
    {"TOOL_ACCENDANT", kCmd38},
    {"TOOL_MONITORSTATIS", kCmd36},
    {"TOPO_MAINTOPOVIEWWHITESPACE", kCmd109},
    {"TOPO_RIGHT_POP", kCmd109},
    {"TOPO_SUBTOPOVIEWWHITESPACE", kCmd109},
    {"TOOL_TOPOBOX_HUB", kCmd109},
    {"TOOL_TOPOBOX_STATIC", kCmd109},
    {"TOOL_TOPOBOX_CHILDTOP", kCmd109},
    {"TOOL_TOPOBOX_CONTAINER", kCmd109},
    {"TOOL_TOPOCHART_CLICKE", kCmd109},
    {"TOOL_TOPOLOGIC_LINE", kCmd109},
    {"TOOL_TOPLREADER_LINE", kCmd109},
    {"TOOL_MENU_LOGICMAP", kCmd111},
    {"TOOL_LOGICTOPO_MENU", kCmd111},
    {"TOOL_LOGICDEVICE_MENU", kCmd111},
    {"TOOL_LOGICSTATICMENU", kCmd111},
    {"TOOL_LOGICQUOTAMENU", kCmd111},
    {"TOOL_LOGICMAPMENU", kCmd111},
    {"TOOL_LOGICLINEMENU", kCmd111},
    {"TOOL_VISIOSHOW", kPage58},
    {"TOOL_TOPN_MENU", kCmd46},
    {"TOOL_TOPN_TCHART_MENU", kCmd47},
    {"TOOL_ALERTEVENTVIEW", kCmd57},
    {"TOOL_MENU_LOGICMNG", kCmd112},
    {"TOOL_NIMBUSMNGVIEW", kCmd21},
    {"TOOL_TOPN_ALERT_MENU", kCmd119},
    {"TOOL_TOPN_ALERTDETAIL_MENU", kCmd120},
    {"TOOL_SYSLOG_MENU", kCmd75},
    {"TOOL_SNMPTRAP_MENU", kCmd76},
    {"TOOL_TOPN_DMNG_MENU", kCmd121},
    {"TOOL_TOPN_DDETAIL_MENU", kCmd122},
    {"TOOL_OVERVIEW_MENU", kCmd98},
    {"TOOL_NETCFG_GROUPMENU", kNetcfgGroup},
    {"TOOL_NETCFG_DEVICEMENU", kCmd130},
    {"TOOL_NETCFG_DEVICEMENU0", kCmd131},
    {"TOOL_NETCFG_DEVICEMENU1", kCmd132},
    {"TOOL_DEVICE_REPORT_MENU", kDeviceReport},
    {"TOOL_DEVICE_REPORT_DLV_MENU", kDeviceReportList},
    {"TOOL_DEVICE_REPORT_DATAREP_MENU", kDeviceReportData},
    {"TOOL_NETCFG_OBJECT", kCmd136},
    {"TOOL_SNMPTRAP_OBJECT", kCmd77},
    {"TOOL_SYSLOG_OBJECT", kCmd78},
    {"TOOL_SYSLOGCENTER_OBJECT", kCmd64},
    {"TOOL_SNMPTRAPCENTER_OBJECT", kCmd65},
};

bool ListsCommand(const Step& step, int commandId) {
    for (int listed : step.commands)
        if (listed != 0 && listed == commandId) return true;
    return false;
}

}  // namespace

std::span<const ToolBarRoute> ToolBarRoutes() { return kRoutes; }

const ToolBarRoute* FindToolBarRoute(const char* key) {
    if (key == nullptr) return nullptr;
    for (const ToolBarRoute& route : kRoutes)
        if (std::strcmp(route.key, key) == 0) return &route;
    return nullptr;
}

UINT ToolBarRouteMessage(const ToolBarRouteStep& step, int commandId) {
    switch (step.message) {
        case M::Page:
            return kToolBarCommandMessage;
        case M::Command:
            return WM_COMMAND;
        case M::PaneRelay:
            return kPaneCommandMessage;
        case M::CommandId:
            return static_cast<UINT>(commandId);
    }
    return 0;
}

int RouteToolBarCommand(const char* key, int commandId) {
    const ToolBarRoute* route = FindToolBarRoute(key);
    if (route == nullptr) return 0;
    int sent = 0;
    bool previousChosen = false;
    for (const Step& step : route->steps) {
        const HWND target = GetViewWindow(step.target);
        const bool exists = target != nullptr && ::IsWindow(target);
        bool chosen = true;
        switch (step.when) {
            case W::Always:
                break;
            case W::TargetVisible:
                chosen = exists && ::IsWindowVisible(target);
                break;
            case W::CommandIs:
                chosen = ListsCommand(step, commandId);
                break;
            case W::OtherwisePrevious:
                chosen = !previousChosen;
                break;
        }
        previousChosen = chosen;
        if (!chosen || !exists) continue;
        ::SendMessage(target, ToolBarRouteMessage(step, commandId),
                      static_cast<WPARAM>(static_cast<unsigned>(commandId)), 0);
        ++sent;
    }
    return sent;
}
