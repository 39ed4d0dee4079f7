// What the PC subnet total report decides about its PCs, apart from any window: the icon of a
// PC by its state, the four filters, the caption's last number of an address, the order of two
// addresses, the page's title line and the tool tip's text.
#pragma once

#include <string>

namespace vlan_subnet {

// The icon of a PC node in `state`; `objectState` is its object's state, -1 without an object.
std::string VaDarieIconKey(int state, int objectState);

// Filter 0 passes every PC; 1 the PCs in error (state 3) whose object is not in state 0; 2 the
// PCs in state 1; 3 the PCs in state 0 whose object is in state 0. `objectState` as above.
bool PassesFilter(int mode, int state, int objectState);

// The part of an address after its last dot (the whole text without one).
std::string LastNumberText(const std::string& address);
// The order of two PCs by the last number of their addresses: -1 when the first goes first,
// else 1, never 0 (equal numbers keep their order in a stable sort); 0 only when either PC has
// no object (`known` false).
int CompareIp(const std::string& first, const std::string& second, bool ascending, bool known);

// "gateway/mask a b d  |  description": a = "<children text> <count>;", b = "<normal text>
// <normal>;", d = "<other text> <others>".
std::string SubnetTitle(const std::string& gateway, const std::string& mask,
                        const std::string& childrenText, const std::string& normalText,
                        const std::string& otherText, int children, int normal,
                        const std::string& description);

// The tool tip: the name, a blank line, the values; for an object state other than 0, 1 and 5
// the threshold line; for a state other than 0 and 5 the two time lines; then every "," as a
// line break.
struct ToolTipParts {
    std::string name, values;
    int state = 0;
    std::string thresholdLine;  // text 34536, the first set, text 34422, the second set, "\r\n"
    std::string timeLines;      // the state's duration and the latest data time
};
std::string AssembleToolTip(const ToolTipParts& parts);

}  // namespace vlan_subnet
