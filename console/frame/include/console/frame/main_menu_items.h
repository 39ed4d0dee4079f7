// The items of the main-menu strip: one fixed table of nine rows. The first six are always
// shown; each is a text id and the window code the item stands for: a left pane's code, or
// kMainMenuActionTarget for the two items that act instead (item 1 opens the web console, item 5
// the help). Rows 6, 7 and 8 stand for the views pane (7), the user views pane (12) and the
// network-configuration pane (13), which have no fixed item: the strip shows them once an area
// has registered their pane's constructor (RegisterLeftPane), so that an operator can reach
// these panes by a click. A pane row stands only behind the rows before it (row 8 needs rows 6
// and 7). Every row keeps its index as the item's index (the menu commands, the saved page and
// the history name items by it); the place is where the item stands from the left, so the pane
// items sit beside the panes they follow in the left frame (views after the monitored objects,
// user views after the settings, network configuration after the user views) and the help
// stays rightmost.
#pragma once

#include <array>

#include "console/core/view_codes.h"

constexpr int kMainMenuActionTarget = kViewCodeEmptyPage;
constexpr int kMainMenuItemCount = 6;
constexpr int kMainMenuWebConsoleItem = 1;
constexpr int kMainMenuHelpItem = 5;

struct MainMenuItemRow {
    int nTextId;
    int nTargetCode;
    int nPlace;  // the item's place from the left among the shown items
};

// The rows shown only when their pane has a constructor.
constexpr int kMainMenuFirstPaneRow = 6;

inline constexpr std::array<MainMenuItemRow, 9> kMainMenuItemRows = {{
    {32973, kViewCodeMonitorTree, 0},   // monitored objects
    {61387, kMainMenuActionTarget, 2},  // the web console
    {33281, kViewCodeEventTree, 3},     // events
    {34610, kViewCodeReportTree, 4},    // reports
    {33492, kViewCodeSetTree, 5},       // settings
    {33202, kMainMenuActionTarget, 8},  // help
    {33825, kViewCodeViewTree, 1},      // views
    {34304, kViewCodeUserViews, 6},     // the user's own views
    {245, kViewCodeNetworkConfig, 7},   // network configuration
}};
