/*
 * Chooses icon names for states and levels from fixed tables of six, indexed from 0. An index
 * outside its table gives an empty name for alerts and event levels, while the state dot falls
 * back to the white one. Important monitors get a sun in place of the dot where one exists.
 */
#include "console/common/state_icons.h"

#include <array>

#include "console/core/tree_data.h"

namespace {

// By display state; 4, an error the tree draws white, is red in a list row like 3.
constexpr std::array<const char*, 6> kStateDots{"DOT_S_WHITE", "DOT_S_GREEN", "DOT_S_YELLOW",
                                                "DOT_S_RED",   "DOT_S_RED",   "DOT_S_GRAY"};
constexpr std::array<const char*, 6> kAlertStateIcons{"DOT_S_WHITE",  "DOT_S_GREEN", "DOT_S_YELLOW",
                                                      "SUN_S_YELLOW", "DOT_S_RED",   "SUN_S_RED"};
constexpr std::array<const char*, 6> kEventLevelIcons{"DOT_S_GREEN",  "SUN_S_GREEN", "DOT_S_YELLOW",
                                                      "SUN_S_YELLOW", "DOT_S_RED",   "SUN_S_RED"};

const char* IconAt(const std::array<const char*, 6>& table, int index) {
    // Checked while still signed, so -1 is turned away before the cast would make it a huge index.
    if (index < 0 || index >= static_cast<int>(table.size())) return "";
    return table[static_cast<std::size_t>(index)];
}

}  // namespace

std::string StateDotIcon(int displayState) {
    // Any other state is drawn as "no data", as the tree draws it.
    const char* dot = IconAt(kStateDots, displayState);
    // Both -1 and 6 come back empty from the table and so give DOT_S_WHITE.
    return *dot != 0 ? dot : kStateDots[0];
}

std::string MonitorStateIcon(int displayState, bool important) {
    if (!important) return StateDotIcon(displayState);
    switch (displayState) {
        case TreeData::kStateGreen:
            return "SUN_S_GREEN";
        case TreeData::kStateYellow:
            return "SUN_S_YELLOW";
        case TreeData::kStateRed:
        case 4:
            return "SUN_S_RED";
        // States without a sun keep their ordinary dot, even for an important monitor.
        default:
            return StateDotIcon(displayState);
    }
}

const char* AlertStateIcon(int index) { return IconAt(kAlertStateIcons, index); }

const char* EventLevelIcon(int index) { return IconAt(kEventLevelIcons, index); }
