/*
 * Works out the icons, filter, sort order, title and tool tip of a subnet page from the arguments
 * alone. The functions share no state and touch no window, so they can be called in any order.
 */
#include "console/reportpages/total/vlan_subnet_rules.h"

#include <cstdlib>

namespace vlan_subnet {

// The object's state matters only when state is 3, where a value of 4 turns the red icon gray.
std::string VaDarieIconKey(int state, int objectState) {
    switch (state) {
        case 1:
            return "PC_B_GREEN";
        case 2:
            return "PC_B_YELLOW";
        case 3:
            return objectState == 4 ? "PC_B_GRAY" : "PC_B_RED";
        default:
            return "PC_B_GRAY";
    }
}

// An idle object is left out of mode 1 and required in mode 3. State 3 with an idle object
// therefore passes none of modes 1 to 3, only the unfiltered default.
bool PassesFilter(int mode, int state, int objectState) {
    const bool objectIdle = objectState == 0;
    switch (mode) {
        case 1:
            return state == 3 && !objectIdle;
        case 2:
            return state == 1;
        case 3:
            return state == 0 && objectIdle;
        default:
            return true;
    }
}

std::string LastNumberText(const std::string& address) {
    const size_t dot = address.rfind('.');
    return dot == std::string::npos ? address : address.substr(dot + 1);
}

int CompareIp(const std::string& first, const std::string& second, bool ascending, bool known) {
    if (!known) return 0;
    const int a = std::atoi(LastNumberText(first).c_str());
    const int b = std::atoi(LastNumberText(second).c_str());
    return (ascending ? a < b : a > b) ? -1 : 1;
}

std::string SubnetTitle(const std::string& gateway, const std::string& mask,
                        const std::string& childrenText, const std::string& normalText,
                        const std::string& otherText, int children, int normal,
                        const std::string& description) {
    const std::string a = childrenText + " " + std::to_string(children) + ";";
    const std::string b = normalText + " " + std::to_string(normal) + ";";
    // The third count is what remains: 10 children with 7 normal leave 3.
    const std::string d = otherText + " " + std::to_string(children - normal);
    return gateway + "/" + mask + " " + a + b + d + "  |  " + description;
}

std::string AssembleToolTip(const ToolTipParts& p) {
    std::string text = p.name + "\r\n\r\n" + p.values;
    // States 0 and 5 get neither the threshold nor the time lines; state 1 loses only the
    // threshold line.
    if (p.state != 0 && p.state != 1 && p.state != 5) text += p.thresholdLine;
    if (p.state != 0 && p.state != 5) text += p.timeLines;
    std::string out;
    // Runs over the joined text, so a comma from any of the parts becomes a line break.
    for (char c : text) {
        if (c == ',')
            out += "\r\n";
        else
            out += c;
    }
    return out;
}

}  // namespace vlan_subnet
