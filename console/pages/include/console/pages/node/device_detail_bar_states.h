// The enabling, hiding and captioning of the two command bars of the device detail page:
// TOOL_MONITOR_OBJECT (the device) and TOOL_MONITOR_SITE (a monitor). Positions count from 0 with
// separators, as the command-bar registry addresses them:
//   TOOL_MONITOR_OBJECT  0 edit device 294, 2 configure, 4 cut, 5 copy, 7 allow, 8 forbid,
//                        9 forbid for a time, 11 delete, 13 test, 14 refresh
//   TOOL_MONITOR_SITE    0 edit monitor 298, 2 configure, 4 allow, 5 forbid, 6 forbid for a time,
//                        8 delete, 10 test, 11 forced test, 12 refresh
// PlanBarStates decides from the right and the disabled marks of the objects concerned; the page
// applies the plan to the registry (ApplyBarStatePlan). Hiding clears every hidden mark of the
// bar first and then marks the positions given; showing only clears the marks.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* kDeviceBarKey = "TOOL_MONITOR_OBJECT";
inline constexpr const char* kMonitorBarKey = "TOOL_MONITOR_SITE";

// The disabled marks of one object: itself or through an ancestor ("disabled"), or for a time.
struct DisableMarks {
    bool disabled = false;
    bool timed = false;
    bool AnyWay() const { return disabled || timed; }
};

struct BarStatePlan {
    // The edit item re-captioned (command 0: left as it is).
    int editCommand = 0;
    int editText = 0;
    std::vector<int> disable;
    std::vector<int> enable;
    std::vector<int> hide;
    bool showAll = false;  // clear every hidden mark
    bool operator==(const BarStatePlan&) const = default;
};

// The bar `key` for a node the user may (`operate`) or may not operate. `node` is the node's own
// marks (null: it has no object); `selected` the marks of the selected rows' objects, those
// without object left out (used for the monitor bar only; one entry is "exactly one selected").
// `selectedCount` counts the selected rows, with or without object.
BarStatePlan PlanBarStates(const std::string& key, bool operate, const DisableMarks* node,
                           const std::vector<DisableMarks>& selected, int selectedCount);

// The monitor bar set by the rights on the monitor's device when a row is picked: with the
// operate right positions 0, 2, 4, 5, 7, 8 and 10 enabled, then 10 as `extraMonitor` says; with
// the view right only 0 enabled and 2, 4, 5, 7, 8 disabled; with neither 0, 2, 4, 5, 7, 8 and 10
// disabled.
BarStatePlan PlanPickedMonitorBar(bool operate, bool view, bool extraMonitor);

// Carries a plan out on the bar `key` of the command-bar registry (caption with icon ICON_EDIT).
void ApplyBarStatePlan(const char* key, const BarStatePlan& plan);
