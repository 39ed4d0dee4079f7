// What one alert event shows in the cells of the alert-event lists, apart from any window: the
// state image of its level, the elapsed-time bar (its fill, colour and sort minutes) and the
// texts, so the current list and the history list fill their rows from one rule.
#pragma once

#include <cstdint>
#include <string>

#include "console/alerts/alert_event_row.h"
#include "foundation/values/time_face.h"

class CDSListCtrl;

namespace alerts {

// Bar colours as the list draws them (0xAARRGGBB): amber (249, 208, 36) for warnings, red
// (242, 60, 60) for everything else.
inline constexpr std::uint32_t kWarningBarColour = 0xFFF9D024;
inline constexpr std::uint32_t kErrorBarColour = 0xFFF23C3C;

// "DOT_S_YELLOW" for level 2; for level 3 "SUN_S_RED" on an important monitor, else
// "DOT_S_RED"; any other level "DOT_S_RED" in the current list and "DOT_S_GREEN" in the history.
const char* AlertEventStateImage(int level, bool important, bool history);

struct AlertEventBar {
    int minutes = 0;       // whole minutes of the span, the column's sort value
    float percent = 0.0f;  // min(100, minutes / 60 x 100)
    std::uint32_t colour = kErrorBarColour;
};
// The bar of a span from `from` to `to` (0 minutes when `to` is earlier) at `level`.
AlertEventBar AlertEventElapsedBar(int level, vorn::TimeFace from, vorn::TimeFace to);

// How far FillAlertEventCells got: the document knows neither the monitor's object (nothing
// set), nor its node (the state, begin and bar cells set), or both (every cell set).
enum class AlertEventFill { kNoObject, kNoNode, kFilled };

// The seven cells of list row `row` for `event`: state image, begin time, the bar up to `end`
// (the server's clock for an open event, the close time for a closed one), monitor, device,
// confirming user (from `names` when above 0) and the last column's time (the update time, or
// the close time of a history row), with their sort values. Times in the pattern of text 185.
AlertEventFill FillAlertEventCells(CDSListCtrl& list, int row, const AlertEventRow& event,
                                   vorn::TimeFace end, const AlertUserNames& names);

}  // namespace alerts
