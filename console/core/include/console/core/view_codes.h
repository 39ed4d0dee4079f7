// The console's window codes and view events: the one table of the numbers by which windows find
// one another on the view bus (view_event_bus.h). A window registers at its code; a part that
// must reach it, or fire an event at the windows, names it here instead of repeating the number.
//
// The left panes' and the centre pages' own tables (console/frame) list every pane and page with
// its code; the codes below are the ones code outside those rows names.
#pragma once

// ---- Window codes -----------------------------------------------------------------------------
// The main frame and its docked tool windows.
constexpr int kViewCodeMainFrame = 1;
constexpr int kViewCodeMainMenu = 3;       // the main menu strip
constexpr int kViewCodeLeftView = 4;       // the left frame that holds the panes below
constexpr int kViewCodeLeftMiniBar = 5;    // the left side's collapsed bar
constexpr int kViewCodeRightView = 14;     // the right side
constexpr int kViewCodeRightMiniBar = 15;  // the right side's collapsed bar
constexpr int kViewCodeToolBarView = 16;   // the tool bar view inside the right side
constexpr int kViewCodeCenterView = 17;    // the centre frame that holds the pages below

// The left panes, one per main mode of the console.
constexpr int kViewCodeMonitorTree = 6;
constexpr int kViewCodeViewTree = 7;
constexpr int kViewCodeEventTree = 8;
constexpr int kViewCodeReportTree = 9;
constexpr int kViewCodeSetTree = 11;
constexpr int kViewCodeUserViews = 12;
constexpr int kViewCodeNetworkConfig = 13;

// Centre pages.
constexpr int kViewCodeMonitorGroupPage = 18;  // the first page the centre frame shows
constexpr int kViewCodeMonitorObjectPage = 19;
constexpr int kViewCodeMonitorReportPage = 20;
constexpr int kViewCodeMonitorStatistics = 36;
constexpr int kViewCodeAlertSettings = 52;
constexpr int kViewCodeMyViewGroups = 68;
constexpr int kViewCodeMyView = 69;
constexpr int kViewCodeTopology = 109;  // the topology page, whose unsaved map stops an exit
constexpr int kViewCodeHomePage = 117;  // the guide page
constexpr int kViewCodeEmptyPage = 124;

// ---- View events ------------------------------------------------------------------------------
// The events the bus broadcasts (FireViewEvent); each carries the record named beside it.
constexpr int kViewEventShowPage = 1;   // ShowPageData: the centre frame shows a page
constexpr int kViewEventToolBar = 9;    // ToolBarData: the tool bar shows a bar
constexpr int kViewEventShowPane = 10;  // LeftPaneData: the left frame shows a pane
