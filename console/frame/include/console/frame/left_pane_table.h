// The left frame's panes: one row per main mode of the console (monitored objects, views, events,
// reports, settings, user views, network configuration), in the order the left frame creates
// them. The pane code is also the pane's slot on the view bus.
//
// Each row has a constructor, which the areas that build the panes register before the left
// frame exists (RegisterLeftPane); a row without one gets the bare CHqLeftChildView (the
// monitored-objects pane is the navigation area's).
//
// The registry is process-wide and has no lock: it is filled at start-up and read on the
// user-interface thread.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "console/core/view_codes.h"

class CHqLeftChildView;

struct LeftPaneRow {
    int row;
    int code;               // the pane code (window code on the view bus)
    const char* className;  // the class the row's pane has in the finished console
    unsigned textId;        // the pane window's text; 0 for none
};

inline constexpr std::array<LeftPaneRow, 7> kLeftPaneRows = {{
    {0, kViewCodeMonitorTree, "CHqMonitorTreeView", 33699},
    {1, kViewCodeViewTree, "CHqViewTreeView", 33710},
    {2, kViewCodeEventTree, "CHqEventTreeView", 34247},
    {3, kViewCodeReportTree, "CHqReportTreeView", 34843},
    {4, kViewCodeSetTree, "CHqSetTreeView", 34843},
    {5, kViewCodeUserViews, "HqTarvexLeftView", 34843},
    {6, kViewCodeNetworkConfig, "CNetworkCfgView", 0},
}};

// The reports pane builds its trees when it is first shown (message 2137 from the left frame).
inline constexpr unsigned kBuildReportTreesMessage = 2137;

// Makes a new pane object (no window yet).
using LeftPaneConstructor = std::unique_ptr<CHqLeftChildView> (*)();

// The row of pane `code`, -1 for a code that has none.
int FindLeftPaneRow(int code);

// Makes `constructor` the one of pane `code` (null: back to the bare base). FALSE for a code
// without a row. Call before the left frame is created; panes made earlier keep their class.
int RegisterLeftPane(int code, LeftPaneConstructor constructor);
// The constructor registered for pane `code`; null when the row has none (or there is no row).
LeftPaneConstructor GetLeftPaneConstructor(int code);
// The pane codes given a second, different constructor while one registered earlier stood, each
// once in the order first seen: two areas claiming one pane.
std::vector<int> LeftPanesRegisteredTwice();
// A new pane object for `code`: the registered constructor's, else a bare CHqLeftChildView
// (also when the constructor gives nothing).
std::unique_ptr<CHqLeftChildView> ConstructLeftPane(int code);

// The pane registered at `code` on the view bus, only when that window is a left pane (a
// CHqLeftChildView object of this process); null otherwise.
CHqLeftChildView* FindLeftPane(int code);

// Opens tab `tab` of pane `code` as the main menu and the collapsed left bar do: writes the
// pane's current tab, calls its SelectTab and draws it now. Nothing, and FALSE, when `code` is
// not a left pane; else SelectTab's answer.
int ShowLeftPaneTab(int code, int tab);
