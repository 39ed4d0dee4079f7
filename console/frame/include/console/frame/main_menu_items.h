// The items of the main-menu strip: one fixed table of eight rows, of which the strip shows the
// first six, right-aligned, in this order. Each row is a text id and the window code the item
// stands for: a left pane's code, or kMainMenuActionTarget for the two items that act instead
// (item 1 opens the web console, item 5 the help).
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
};

inline constexpr std::array<MainMenuItemRow, 8> kMainMenuItemRows = {{
    {32973, kViewCodeMonitorTree},   // monitored objects
    {61387, kMainMenuActionTarget},  // the web console
    {33281, kViewCodeEventTree},     // events
    {34610, kViewCodeReportTree},    // reports
    {33492, kViewCodeSetTree},       // settings
    {33202, kMainMenuActionTarget},  // help
    {0, 0},
    {0, 0},
}};
