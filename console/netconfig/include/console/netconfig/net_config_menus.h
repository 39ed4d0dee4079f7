// The item tables of the network-configuration bars and pop-up menus (A the group bar and
// pop-up, B the detail list's device bar and the device pop-up, C the summary tab, D the version
// tab, E the job list), as constant data, and their hand-over to the frame, which builds and
// registers the bars when it is made.
#pragma once

#include <array>
#include <span>

struct NetConfigTableRow {
    unsigned textId;
    int commandId;
    const char* iconKey;
    int itemType;  // 16 command, 256 separator
};

namespace net_config_menus {
constexpr int kCmd = 16;
constexpr int kSep = 256;
constexpr NetConfigTableRow kSeparator{0, 0, "", kSep};
}  // namespace net_config_menus

inline constexpr std::array<NetConfigTableRow, 13> kNetConfigTableA = {{
    {33158, 257, "ICON_EDIT", net_config_menus::kCmd},
    net_config_menus::kSeparator,
    {34667, 296, "ICON_ADD", net_config_menus::kCmd},
    net_config_menus::kSeparator,
    {255, 620, "", net_config_menus::kCmd},
    {250, 614, "ICON_CONFIG", net_config_menus::kCmd},
    {286, 615, "", net_config_menus::kCmd},
    net_config_menus::kSeparator,
    {33401, 309, "ICON_REFRESH", net_config_menus::kCmd},
    {252, 617, "", net_config_menus::kCmd},
    {253, 618, "", net_config_menus::kCmd},
    {254, 619, "", net_config_menus::kCmd},
    {34712, 277, "ICON_EXPORT", net_config_menus::kCmd},
}};

inline constexpr std::array<NetConfigTableRow, 8> kNetConfigTableB = {{
    {33158, 257, "ICON_EDIT", net_config_menus::kCmd},
    {283, 272, "ICON_CONFIG", net_config_menus::kCmd},
    {33520, 271, "ICON_DELETE", net_config_menus::kCmd},
    net_config_menus::kSeparator,
    {255, 620, "", net_config_menus::kCmd},
    {250, 614, "ICON_CONFIG", net_config_menus::kCmd},
    {286, 615, "", net_config_menus::kCmd},
    {33401, 309, "ICON_REFRESH", net_config_menus::kCmd},
}};

inline constexpr std::array<NetConfigTableRow, 7> kNetConfigTableC = {{
    {33158, 257, "ICON_EDIT", net_config_menus::kCmd},
    {283, 272, "ICON_CONFIG", net_config_menus::kCmd},
    net_config_menus::kSeparator,
    {255, 620, "", net_config_menus::kCmd},
    {250, 614, "ICON_CONFIG", net_config_menus::kCmd},
    {286, 615, "ICON_CONFIG", net_config_menus::kCmd},
    {33401, 309, "ICON_REFRESH", net_config_menus::kCmd},
}};

inline constexpr std::array<NetConfigTableRow, 10> kNetConfigTableD = {{
    {32967, 361, "ICON_FIND", net_config_menus::kCmd},
    {32809, 363, "ICON_FIND", net_config_menus::kCmd},
    {32846, 364, "ICON_FIND", net_config_menus::kCmd},
    {33683, 365, "ICON_FIND", net_config_menus::kCmd},
    {34601, 366, "ICON_FIND", net_config_menus::kCmd},
    net_config_menus::kSeparator,
    {33778, 257, "ICON_EDIT", net_config_menus::kCmd},
    {33520, 271, "ICON_DELETE", net_config_menus::kCmd},
    {251, 616, "", net_config_menus::kCmd},
    {33401, 309, "ICON_REFRESH", net_config_menus::kCmd},
}};

inline constexpr std::array<NetConfigTableRow, 7> kNetConfigTableE = {{
    {34430, 258, "ICON_ADD", net_config_menus::kCmd},
    {33158, 257, "ICON_EDIT", net_config_menus::kCmd},
    {33520, 271, "ICON_DELETE", net_config_menus::kCmd},
    net_config_menus::kSeparator,
    {33020, 264, "ICON_FOBIT", net_config_menus::kCmd},
    {34802, 267, "ICON_ALLOW", net_config_menus::kCmd},
    {33401, 309, "ICON_REFRESH", net_config_menus::kCmd},
}};

// The bars' keys, and how many rows of table B the device pop-up shows (all but the reload).
inline constexpr const char* kGroupMenuKey = "TOOL_NETCFG_GROUPMENU";
inline constexpr const char* kDeviceMenuKey = "TOOL_NETCFG_DEVICEMENU";
inline constexpr const char* kSummaryMenuKey = "TOOL_NETCFG_DEVICEMENU0";
inline constexpr const char* kVersionMenuKey = "TOOL_NETCFG_DEVICEMENU1";
inline constexpr const char* kJobMenuKey = "TOOL_NETCFG_JOBMENU";
inline constexpr int kDeviceMenuPopupRows = 7;

// Hands the five tables to the frame under their bars' keys (SetNetConfigMenuTable).
void SetNetConfigMenuTables();

class CNetNode;
class CNodeDocument;
struct DSMenuItem;

// The bar a page shows for `node` and its tab: the group bar by default; for a device the
// detail list's device bar when `fromDetailList`, else the version tab's (tab 1) or the
// summary tab's (tab 0); for a version "TOOL_NETCFG_MONITORMENU", which no bar is registered
// under. Null for no node.
const char* NetConfigMenuKeyFor(const CNetNode* node, int tab, bool fromDetailList);
// Shows that bar in the tool bar: view event 9 with {58, key}, the main frame's window as the
// sender and 7 as its code. Nothing without a node.
void ShowNetConfigMenu(const CNetNode* node, int tab, bool fromDetailList);
// The registered version-tab bar, the version list's pop-up menu; null before the frame made it.
DSMenuItem* GetNetConfigVersionMenu();
// The current node of `nodes`, or of the application's node document when null; null without
// either.
CNetNode* CurrentNetNode(const CNodeDocument* nodes = nullptr);
