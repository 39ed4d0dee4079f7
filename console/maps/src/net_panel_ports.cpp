#include "console/maps/net_panel_ports.h"

#include <algorithm>
#include <cstdlib>

#include "console/data/entity_tree_node.h"
#include "platform/paths.h"

namespace {

constexpr int kVirtualInterfaceType = 53;

int LeadingInteger(const std::string& text) {
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

}  // namespace

int PanelPortState(const PanelPortStates& states, const std::string& key) {
    const auto found = states.find(key);
    return found == states.end() ? -1 : LeadingInteger(found->second);
}

COLORREF PanelPortBoxColour(int state) {
    switch (state) {
        case 1:
            return RGB(70, 176, 53);
        case 2:
            return RGB(242, 206, 61);
        default:
            return RGB(215, 45, 41);
    }
}

const char* PanelPortPictureName(int state) {
    switch (state) {
        case 1:
            return "greenp.gif";
        case 3:
            return "yellowp.gif";
        default:
            return "redp.gif";
    }
}

std::string PanelPortPicturePath(int state) {
    return tarvex::join_path(tarvex::join_path(tarvex::program_folder(), "devimg"),
                             PanelPortPictureName(state));
}

bool HasPanelInterfaces(EntityTreeNode& deviceData) {
    return EntityTreeNode::FindPath(deviceData, "Auto\\Interfaces") != nullptr;
}

std::vector<int> CollectPanelPorts(EntityTreeNode& deviceData) {
    std::vector<int> ports;
    EntityTreeNode* interfaces = EntityTreeNode::FindPath(deviceData, "Auto\\Interfaces");
    if (interfaces == nullptr) return ports;
    for (const EntityTreeNode* child : interfaces->m_children) {
        std::string name, type;
        if (!EntityTreeNode::GetProp(*child, "Name", name) ||
            !EntityTreeNode::GetProp(*child, "zq_iftype", type))
            continue;
        if (LeadingInteger(type) == kVirtualInterfaceType) continue;
        ports.push_back(LeadingInteger(name));
    }
    std::sort(ports.begin(), ports.end());
    return ports;
}

PanelGrid LayoutPanelGrid(std::size_t count, int width) {
    PanelGrid grid;
    int x = 5, y = 5;
    for (std::size_t i = 0; i < count; ++i) {
        grid.places.push_back(POINT{x, y});
        if (x + 100 > width) {
            y += 60;
            x = 5;
        } else {
            x += 100;
        }
    }
    grid.height = y + 120;
    return grid;
}
