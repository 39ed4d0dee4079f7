#include "console/navigation/event_tree_rules.h"

#include <cstdint>

namespace {

constexpr std::int64_t kDaySeconds = 24 * 60 * 60;

}  // namespace

const char* GroupFolderImage(const EventTreeCounts& counts) {
    return counts.disabled > 0 && counts.enabled == 0 ? kEventTreeImages[3] : kEventTreeImages[0];
}

int AlertImageIndex(bool disabled) { return disabled ? 1 : 2; }

std::vector<int> GroupMenuCommands(const EventTreeCounts& counts) {
    std::vector<int> commands = {282, 287};
    if (counts.enabled == 0) {
        commands.push_back(269);
    } else if (counts.disabled > 0) {
        commands.push_back(269);
        commands.push_back(266);
    } else {
        commands.push_back(266);
    }
    commands.push_back(0);
    commands.push_back(258);
    return commands;
}

int HiddenRulesBarPosition(const EventTreeCounts& counts) {
    return counts.disabled > 0 && counts.enabled == 0 ? 7 : 6;
}

bool TimeButtonSpan(unsigned button, vorn::TimeFace now, vorn::TimeFace& begin,
                    vorn::TimeFace& end) {
    const std::int64_t midnight =
        now.GetTime() - (now.GetHour() * 3600 + now.GetMinute() * 60 + now.GetSecond());
    switch (button) {
        case 501:
            begin = vorn::TimeFace(midnight);
            end = now;
            return true;
        case 502:
            begin = vorn::TimeFace(midnight - kDaySeconds);
            end = vorn::TimeFace(midnight);
            return true;
        case 503:
            begin = vorn::TimeFace(midnight - 3 * kDaySeconds);
            end = now;
            return true;
        case 504:
            begin = vorn::TimeFace(midnight - 7 * kDaySeconds);
            end = now;
            return true;
        default:
            return false;
    }
}

int QueryPageOfMode(int mode) {
    return mode >= 1 && mode <= 4 ? kEventTreeModes[static_cast<std::size_t>(mode)].page : -1;
}

int QueryWParamOfMode(int mode) { return mode == 4 ? 1 : 0; }
