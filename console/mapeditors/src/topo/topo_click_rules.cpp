#include "console/mapeditors/topo_click_rules.h"

#include <cctype>

#include "console/maps/topo_dev_obj.h"

namespace {

constexpr std::uint32_t kMenuMainMap = 0x8008;
constexpr std::uint32_t kBarMainMap = 0x4004;
constexpr std::uint32_t kMenuNoSnmpType = 0x1F80;
constexpr std::uint32_t kBarNoSnmpType = 0xF80;
constexpr std::uint32_t kMenuNotServer = 0x60000;
constexpr std::uint32_t kCardStyle = 0x380000;
constexpr std::uint32_t kMarkedDevice = 0x200000;

bool BeginsWith(std::string_view text, std::string_view head) {
    return text.substr(0, head.size()) == head;
}

bool SameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

int IsServerOrStdDeviceType(std::string_view deviceType) {
    return BeginsWith(deviceType, "Server\\") ||
                   BeginsWith(deviceType, "Network\\Networkset\\StdDev")
               ? -1
               : 0;
}

std::uint32_t DevicePopupMask(const DevicePopupFacts& facts, bool forBar) {
    std::uint32_t mask = 0;
    if (facts.mainTopo) mask |= forBar ? kBarMainMap : kMenuMainMap;
    if (facts.snmpTypeEmpty) mask |= forBar ? kBarNoSnmpType : kMenuNoSnmpType;
    if (!forBar && !facts.serverOrStd) mask |= kMenuNotServer;
    if (facts.showStyle == 2)
        mask |= kCardStyle;
    else if (facts.marked)
        mask |= kMarkedDevice;
    return mask;
}

std::string BoxMenuName(const CTopoDevObj* node, std::string_view boxKey) {
    if (node == nullptr) return SameNoCase(boxKey, "contain") ? "TOOL_TOPOBOX_CONTAINER" : "";
    if (node->m_pHub != nullptr) return "TOOL_TOPOBOX_HUB";
    if (node->m_pStaticDev != nullptr) return "TOOL_TOPOBOX_STATIC";
    if (node->m_pSubTopo != nullptr) return "TOOL_TOPOBOX_CHILDTOP";
    if (node->m_pDevice != nullptr) return "TOPO_RIGHT_POP";
    return "";
}

const char* LinkMenuName(bool ipLine) {
    return ipLine ? "TOOL_TOPLREADER_LINE" : "TOOL_TOPOLOGIC_LINE";
}
