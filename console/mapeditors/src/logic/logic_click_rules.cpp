#include "console/mapeditors/logic_click_rules.h"

#include "console/core/base_app_helpers.h"
#include "console/mapeditors/topo_info_card.h"
#include "platform/codepage.h"

LogicBoxMenu LogicBoxMenuFor(const LogicBoxFacts& facts) {
    LogicBoxMenu menu;
    if (facts.noMenu) return menu;
    const bool edit = facts.showStyle == 1;
    switch (facts.kind) {
        case LogicNodeKind::kNone:
            if (edit && IsLogicContainerId(facts.objectId)) menu.key = "TOOL_LOGICCONTAINMENU";
            break;
        case LogicNodeKind::kChildMap:
            menu.key = "TOOL_LOGICMAPMENU";
            break;
        case LogicNodeKind::kQuota:
            if (edit) menu.key = "TOOL_LOGICQUOTAMENU";
            break;
        case LogicNodeKind::kStaticDevice:
            if (edit) menu.key = "TOOL_LOGICSTATICMENU";
            break;
        case LogicNodeKind::kDevice:
            menu.key = "TOOL_LOGICDEVICE_MENU";
            menu.hiddenItems = ~(edit ? kLogicDeviceEditItems : kLogicDeviceViewItems);
            break;
    }
    return menu;
}

std::optional<POINT> LogicKeyStep(long key) {
    switch (key) {
        case 0x25:
            return POINT{-1, 0};
        case 0x26:
            return POINT{0, -1};
        case 0x27:
            return POINT{1, 0};
        case 0x28:
            return POINT{0, 1};
        default:
            return std::nullopt;
    }
}

std::vector<std::string> LogicTrafficRows(const BandwidthText& traffic,
                                          const std::string& inPattern, const std::string& noIn) {
    std::vector<std::string> rows;
    const double* values = traffic.m_values;
    rows.push_back(values[0] < 0 ? noIn
                                 : FillLogicCardText(inPattern, {traffic.m_strIn, values[0]}));
    const auto row = [&rows](const char* caption, const char* pattern, double figure,
                             const std::string& text) {
        const std::string head = tarvex::from_utf8(caption);
        if (figure < 0) {
            rows.push_back(head);
        } else {
            rows.push_back(head + FormatCardText(tarvex::from_utf8(pattern), {text, figure}));
        }
    };
    row("出流量:   ", "%s", values[1], traffic.m_strOut);
    row("广播包:   ", "%.2f包/s", values[2], std::string());
    row("丢包率:   ", "%.2f%%", values[3], std::string());
    row("错包率:   ", "%.2f%%", values[4], std::string());
    return rows;
}
