// The rules by which the topology editor answers a click on its chart, apart from the window:
// which command bar a clicked node opens and the item-state mask of the device bar
// "TOPO_RIGHT_POP" (bit (i + 1) mod 32 set: the item at position i hidden, see
// command_bar_registry.h). Pure functions; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CTopoDevObj;

// -1 when a device type text begins with "Server\" or with "Network\Networkset\StdDev" (a
// server or a standard network device), otherwise 0. Only the beginning counts.
int IsServerOrStdDeviceType(std::string_view deviceType);

// What the device bar's mask is made of.
struct DevicePopupFacts {
    bool mainTopo = false;       // the shown map is the main map
    bool snmpTypeEmpty = false;  // the device's "_snmpdevicetype" is empty
    bool serverOrStd = false;    // IsServerOrStdDeviceType gave -1
    int showStyle = 1;           // the map's ShowStyle
    bool marked = false;         // the device's key is among the view's marked devices
};

// The mask of "TOPO_RIGHT_POP" for a pop-up menu (a button-1 click on the box: 0x8008 on the
// main map, 0x1F80 without an SNMP type, 0x60000 unless a server or standard type) or for the
// command bar (`forBar`, a button-0 click: 0x4004, 0xF80, no type test); then 0x380000 in style
// 2, else 0x200000 for a marked device.
std::uint32_t DevicePopupMask(const DevicePopupFacts& facts, bool forBar);

// The command bar of a clicked node: "TOOL_TOPOBOX_HUB", "TOOL_TOPOBOX_STATIC",
// "TOOL_TOPOBOX_CHILDTOP" or "TOPO_RIGHT_POP" by its kind; without a node, "TOOL_TOPOBOX_CONTAINER"
// when the box's key is "contain" in any letter case; else empty (no menu).
std::string BoxMenuName(const CTopoDevObj* node, std::string_view boxKey);

// The bar of a clicked link: "TOOL_TOPLREADER_LINE" for an IP line, "TOOL_TOPOLOGIC_LINE" for
// a map line.
const char* LinkMenuName(bool ipLine);
