#include "console/alerts/alert_event_cells.h"

#include <algorithm>

namespace alerts {

const char* AlertEventStateImage(int level, bool important, bool history) {
    if (level == 2) return "DOT_S_YELLOW";
    if (level == 3) return important ? "SUN_S_RED" : "DOT_S_RED";
    return history ? "DOT_S_GREEN" : "DOT_S_RED";
}

AlertEventBar AlertEventElapsedBar(int level, vorn::TimeFace from, vorn::TimeFace to) {
    AlertEventBar bar;
    const std::int64_t seconds = to.GetTime() - from.GetTime();
    bar.minutes =
        seconds > 0 ? static_cast<int>(std::min<std::int64_t>(seconds / 60, INT32_MAX)) : 0;
    bar.percent = std::min(100.0f, static_cast<float>(bar.minutes) / 60.0f * 100.0f);
    bar.colour = level == 2 ? kWarningBarColour : kErrorBarColour;
    return bar;
}

}  // namespace alerts
