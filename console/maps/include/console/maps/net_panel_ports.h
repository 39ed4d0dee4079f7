// What the front-panel window draws, apart from the window: a port's state read from the states
// the network-management service reported, the colour of its box and the picture of its picture
// box by state, the ports of a device without a drawing and their grid.
//
// States are the service's texts read as integers: 1, 2 and 3 are told apart, anything else (a
// missing entry too) is "other". State 2 has a yellow box and the red picture, state 3 a red box
// and the yellow picture, as the panels have always shown them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/win_types.h"

class EntityTreeNode;

// Port number text -> state text, as the service reports them.
using PanelPortStates = std::map<std::string, std::string>;

// The state of the port whose key (port number text) is `key`: the entry read as an integer
// (leading digits; a text without any reads 0), -1 when there is no entry.
int PanelPortState(const PanelPortStates& states, const std::string& key);
// The port box's colour of a state: 1 RGB(70,176,53), 2 RGB(242,206,61), else RGB(215,45,41).
COLORREF PanelPortBoxColour(int state);
// The picture file of a state: 1 "greenp.gif", 2 "redp.gif", 3 "yellowp.gif", else "redp.gif".
const char* PanelPortPictureName(int state);
// That file in the program folder's "devimg".
std::string PanelPortPicturePath(int state);

// The ports of a device without a drawing: every child of its data's "Auto\Interfaces" with
// both "Name" and "zq_iftype" whose type is not 53 (a virtual interface), the "Name" read as an
// integer (0 when it is not a number), ascending. Empty when there is no such node.
std::vector<int> CollectPanelPorts(EntityTreeNode& deviceData);
// Whether the device's data has "Auto\Interfaces" at all (without it the chart stays empty).
bool HasPanelInterfaces(EntityTreeNode& deviceData);

// The grid of `count` port boxes on a chart `width` wide: from (5, 5), 100 to the right each,
// the next row 60 lower when the next x would pass the width. `height` is what the grid needs:
// the row after the last box's plus 120 (the y after the last step).
struct PanelGrid {
    std::vector<POINT> places;
    int height = 0;
};
PanelGrid LayoutPanelGrid(std::size_t count, int width);
