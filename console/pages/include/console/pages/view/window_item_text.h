// The text form of a my-view's window item, as the window dialog shows and returns it:
//   1 "MonitorView.View<n>"   2 "ManageView.View<n>"   3 "Visio.<name>"
//   4 "TopoView.<name>"        6 "LogicTopo.<map id>"    5 (a chart) and others: empty
// Reading looks at the part before the first dot; for monitor and management views the number
// is the integer after the "View" that follows the dot (from "ManageView.View12", 12; no digits
// read as 0), for the others the name is everything after the first dot.
#pragma once

#include <string>
#include <string_view>

struct MyViewWindow;

std::string FormatWindowItem(const MyViewWindow& item);
// Reads `text` into the item's kind, number and name; false, and the item unchanged, for a text
// without a dot or with an unknown prefix.
bool ReadWindowItem(std::string_view text, MyViewWindow& item);
