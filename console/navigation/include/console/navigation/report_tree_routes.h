// The reports tree's tables, apart from its window: the seven tabs, where choosing a tab and
// clicking an item leads (command bar, page, title, the message the page gets and what it
// carries), and the context menus by where the item stands. Categories and definitions are
// told apart by their labels: an item whose text (or whose parent's text) equals a category's
// text is taken for that category, a definition labelled like a category included.
#pragma once

#include <array>
#include <cstddef>

namespace report_tree {

// The category texts (also the titles of the pages they open).
constexpr unsigned kRealTimeText = 33082;
constexpr unsigned kHistoryFlowText = 33331;
constexpr unsigned kFaultCategoriesText = 34155;
constexpr unsigned kFaultStatisText = 33712;
constexpr unsigned kUrlFaultText = 34715;
constexpr unsigned kMonitorStatisText = 34111;
constexpr unsigned kDutyText = 34598;
constexpr unsigned kMaintenanceText = 33985;
constexpr unsigned kAttendantText = 33081;
constexpr unsigned kAvgReportsText = 34235;
constexpr unsigned kAnalyReportsText = 156;
constexpr unsigned kTopNText = 33559;
constexpr unsigned kTopNAlertText = 34463;
constexpr unsigned kTopNDeviceText = 34093;
constexpr unsigned kDeviceReportsText = 61307;
constexpr unsigned kDeviceReportsTitle = 61309;
constexpr unsigned kAvgListTitle = 34714;

// What the page of a route is given as lParam.
enum class RouteData {
    kZero,
    kRealTimeTypes,  // the pane's statistic types
    kTraffic,        // the traffic family's collection
    kTopN,           // the TopN family's collection
    kAvgReports,     // the "avgreport" collection
    kAnalyReports,   // the "analyreport" collection
    kDefinition,     // the clicked item's definition (null when it has none)
};
enum class RouteSend { kNone, kSend, kPost };

struct ReportRoute {
    unsigned text;     // the text compared (0: the row matches by another rule)
    const char* bar;   // command-bar key ("" for none)
    int page;          // page code
    unsigned title;    // 0: the item's own text
    unsigned message;  // 0: no message
    RouteSend send;
    RouteData data;
};

struct ReportTab {
    unsigned titleText;
    const char* icon;
    unsigned rootText;
    const char* imageKey;  // of every item of the tab
    ReportRoute route;     // what choosing the tab does (text unused)
    bool selectsRoot;      // the item selected: the root (else its first child; tab 5 none)
};

inline constexpr std::array<ReportTab, 7> kTabs = {{
    {34599,
     "RealTimeIcon",
     33824,
     "REALTIME_REPORT_ROOT",
     {0, "TOOL_REALREPORT", 34, kRealTimeText, 2113, RouteSend::kSend, RouteData::kRealTimeTypes},
     false},
    {32932,
     "TrafficIcon",
     34245,
     "TACKE_REPORT_ROOT",
     {0, "TOOL_HISTORYFLOWLIST", 125, kHistoryFlowText, 2124, RouteSend::kSend,
      RouteData::kTraffic},
     false},
    {33811,
     "ErorrIcon",
     33125,
     "ERROR_ROPORT_ROOT",
     {0, "TOOL_FAULTCATEGORY", 39, kFaultCategoriesText, 2029, RouteSend::kSend, RouteData::kZero},
     false},
    {34350,
     "TotalIcon",
     33447,
     "STATIC_REP_ROOT",
     {0, "TOOL_MONITORSTATIS", 36, kMonitorStatisText, 2123, RouteSend::kSend, RouteData::kZero},
     false},
    {34464,
     "TotalIcon",
     33735,
     "STATIC_REP_ROOT",
     {0, "TOOL_TOPN_MENU", 46, kTopNText, 2223, RouteSend::kSend, RouteData::kTopN},
     false},
    {32810,
     "TotalIcon",
     34733,
     "REALTIME_REPORT_ROOT",
     {0, "", 48, 34733, 0, RouteSend::kNone, RouteData::kZero},
     false},
    {61307,
     "TotalIcon",
     61307,
     "REALTIME_REPORT_ROOT",
     {0, "TOOL_DEVICE_REPORT_MENU", 133, kDeviceReportsText, 2029, RouteSend::kPost,
      RouteData::kZero},
     true},
}};
inline constexpr int kPollingTab = 5;
inline constexpr int kDeviceReportTab = 6;

// A click on a category (an item whose parent is the root), by its text.
inline constexpr std::array<ReportRoute, 11> kCategoryRoutes = {{
    {kRealTimeText, "TOOL_REALREPORT", 34, 0, 2113, RouteSend::kSend, RouteData::kRealTimeTypes},
    {kMonitorStatisText, "TOOL_MONITORSTATIS", 36, 0, 2123, RouteSend::kSend, RouteData::kZero},
    {kHistoryFlowText, "TOOL_HISTORYFLOWLIST", 125, 0, 2124, RouteSend::kSend, RouteData::kZero},
    {kFaultCategoriesText, "TOOL_FAULTCATEGORY", 39, 0, 0, RouteSend::kNone, RouteData::kZero},
    {kFaultStatisText, "TOOL_FAULTSTATIS", 41, 0, 2029, RouteSend::kSend, RouteData::kZero},
    {kUrlFaultText, "TOOL_URLFAULTREPORT", 42, 0, 2137, RouteSend::kSend, RouteData::kZero},
    {kAvgReportsText, "TOOL_STATISLIST", 43, 0, 2149, RouteSend::kSend, RouteData::kAvgReports},
    {kAnalyReportsText, "TOOL_ORIGINALLIST", 123, 0, 2149, RouteSend::kSend,
     RouteData::kAnalyReports},
    {kTopNText, "TOOL_TOPN_MENU", 46, 0, 2223, RouteSend::kSend, RouteData::kTopN},
    {kTopNAlertText, "TOOL_TOPN_ALERT_MENU", 119, kTopNAlertText, 2029, RouteSend::kPost,
     RouteData::kZero},
    {kTopNDeviceText, "TOOL_TOPN_DMNG_MENU", 121, kTopNDeviceText, 2029, RouteSend::kPost,
     RouteData::kZero},
}};
// Any other item under a root labelled 61307: a device report.
inline constexpr ReportRoute kDeviceReportRoute = {
    0, "TOOL_DEVICE_REPORT_DLV_MENU", 134, 0, 2029, RouteSend::kSend, RouteData::kDefinition};
// The root labelled 61307 itself.
inline constexpr ReportRoute kDeviceReportRootRoute = {0,
                                                       "TOOL_DEVICE_REPORT_MENU",
                                                       133,
                                                       kDeviceReportsTitle,
                                                       2029,
                                                       RouteSend::kPost,
                                                       RouteData::kZero};

// A click deeper down, in this order: by the parent's text, or (ownText) by the item's own.
struct DeepRoute {
    bool ownText;
    ReportRoute route;
    bool sendWithoutDefinition;  // the message goes also when the item has no definition
};
inline constexpr std::array<DeepRoute, 10> kDeepRoutes = {{
    {false,
     {kRealTimeText, "TOOL_REALREPORT_MONITOR", 35, 0, 2114, RouteSend::kSend,
      RouteData::kDefinition},
     false},
    {false,
     {kHistoryFlowText, "TOOL_HISTORYFLOW_TCHART", 126, 0, 2125, RouteSend::kSend,
      RouteData::kDefinition},
     false},
    {false,
     {kAvgReportsText, "TOOL_STATISREPORT", 127, 0, 2150, RouteSend::kSend, RouteData::kDefinition},
     false},
    {false,
     {kAnalyReportsText, "TOOL_ORIGINALREPORT", 128, 0, 2150, RouteSend::kSend,
      RouteData::kDefinition},
     false},
    {false,
     {kFaultStatisText, "TOOL_FAULTREPORT", 40, 0, 2130, RouteSend::kSend, RouteData::kDefinition},
     false},
    {true,
     {kMaintenanceText, "TOOL_MAINTAIN", 37, 0, 0, RouteSend::kNone, RouteData::kZero},
     false},
    {true, {kAttendantText, "TOOL_ACCENDANT", 38, 0, 0, RouteSend::kNone, RouteData::kZero}, false},
    {false,
     {kTopNText, "TOOL_TOPN_TCHART_MENU", 47, 0, 2227, RouteSend::kSend, RouteData::kDefinition},
     false},
    {false,
     {kTopNAlertText, "TOOL_TOPN_ALERTDETAIL_MENU", 120, 0, 2029, RouteSend::kSend,
      RouteData::kDefinition},
     true},
    {false,
     {kTopNDeviceText, "TOOL_TOPN_DDETAIL_MENU", 122, 0, 2029, RouteSend::kSend,
      RouteData::kDefinition},
     true},
}};

// Context menus: a registry bar by key, or items appended one by one.
struct MenuItemRow {
    unsigned text;
    unsigned command;
    const char* icon;
};
struct MenuRow {
    unsigned text;         // the category's text (or the parent's, for definitions)
    const char* registry;  // null: the items below are appended
    std::array<MenuItemRow, 3> items;
    std::size_t count;
};
// Categories (the item's parent is the root).
inline constexpr std::array<MenuRow, 9> kCategoryMenus = {{
    {kRealTimeText, "TOOL_ADD_REALREPORT", {{{34456, 339, "ICON_COPY"}}}, 1},
    {kFaultCategoriesText, "TOOL_FAULTCATEGORY_ADD", {{{34430, 356, "ICON_ADD"}}}, 1},
    {kFaultStatisText, "TOOL_FAULTSTATIS_ADD", {{{34430, 359, "ICON_ADD"}}}, 1},
    {kTopNText, "TOOL_TOPN_ADD_MENU", {{{32926, 581, "ICON_ADD"}}}, 1},
    {kTopNAlertText, nullptr, {{{33810, 585, "ICON_ADD"}}}, 1},
    {kTopNDeviceText, nullptr, {{{33810, 258, "ICON_ADD"}}}, 1},
    {kHistoryFlowText, nullptr, {{{33810, 354, "ICON_ADD"}}}, 1},
    {kAvgReportsText, nullptr, {{{33810, 493, "ICON_ADD"}}}, 1},
    {kAnalyReportsText, nullptr, {{{33810, 502, "ICON_ADD"}}}, 1},
}};
// A device report (any other item under the root labelled 61307), and that root.
inline constexpr MenuRow kDeviceReportMenu = {
    0,
    nullptr,
    {{{61317, 622, "ICON_EDIT"}, {61277, 624, "ICON_EDIT"}, {61278, 625, "ICON_DELETE"}}},
    3};
inline constexpr MenuRow kDeviceReportRootMenu = {0, nullptr, {{{61310, 623, "ICON_ADD"}}}, 1};
// Definitions, by their parent's text.
inline constexpr std::array<MenuRow, 8> kDefinitionMenus = {{
    {kRealTimeText,
     "TOOL_EDIT_REALREPORT",
     {{{61277, 340, "ICON_COPY"}, {61278, 341, "ICON_DELETE"}}},
     2},
    {kHistoryFlowText,
     "TOOL_HISTORYFLOW_CONFIG",
     {{{61277, 348, "ICON_COPY"}, {61278, 349, "ICON_DELETE"}}},
     2},
    {kFaultStatisText, nullptr, {{{61277, 358, "ICON_EDIT"}, {61278, 360, "ICON_DELETE"}}}, 2},
    {kAvgReportsText,
     "TOOL_STATISTREEEDIT",
     {{{61277, 495, "ICON_EDIT"}, {61278, 496, "ICON_DELETE"}}},
     2},
    {kAnalyReportsText, nullptr, {{{61277, 495, "ICON_EDIT"}, {61278, 496, "ICON_DELETE"}}}, 2},
    {kTopNText,
     "TOOL_TOPN_EDIT_MENU",
     {{{61277, 582, "ICON_EDIT"}, {61278, 583, "ICON_DELETE"}}},
     2},
    {kTopNAlertText, nullptr, {{{61277, 586, "ICON_EDIT"}, {61278, 587, "ICON_DELETE"}}}, 2},
    {kTopNDeviceText, nullptr, {{{61277, 257, "ICON_EDIT"}, {61278, 271, "ICON_DELETE"}}}, 2},
}};

}  // namespace report_tree
