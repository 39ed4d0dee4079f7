// The events pane's rules apart from its window: the five modes, the images of groups and rules,
// what a group's menu offers and which item of the rules bar it hides, and the span of each time
// button.
#pragma once

#include <array>
#include <vector>

#include "foundation/values/time_face.h"

// How many rules of a group are switched off and on.
struct EventTreeCounts {
    int disabled = 0;
    int enabled = 0;
};

struct EventTreeMode {
    unsigned tabText;     // the tab's title; 0 for the mode without a tab
    const char* tabIcon;  // null for the mode without a tab
    int page;             // the centre page it opens
    const char* barKey;   // the command bar it shows
    unsigned pageTitle;   // the page's title text
    int querySource;      // the source code of its event 1
};

// Modes 0 alert management, 1 alert log, 2 event log, 3 operation log, 4 syslog (titled as the
// syslog page titles itself: 33711 is the logic map page's title).
inline constexpr std::array<EventTreeMode, 5> kEventTreeModes = {{
    {33077, "AlertManageIcon", 51, "TOOL_ALERTGROUP", 34112, 9},
    {33706, "AlertLogIcon", 54, "TOOL_ALERTLOGVIEW", 34486, 9},
    {32948, "EventLogIcon", 55, "TOOL_EVENTVIEW", 33713, 9},
    {34368, "OperateLogIcon", 53, "TOOL_OPERATELOGVIEW", 32956, 9},
    {0, nullptr, 56, "TOOL_SYSLOGVIEW", 34908, 6},
}};
inline constexpr int kEventTreeTabCount = 4;

// The image keys the messages name by index: 0 green folder, 1 rule off, 2 rule on, 3 grey
// folder.
inline constexpr std::array<const char*, 4> kEventTreeImages = {
    {"FOLDER_S_GREEN", "ICON_RING_GRAY", "ICON_RING_BLUE", "FOLDER_S_GRAY"}};

// Counts the rules of a list whose entries have a `disabled` flag.
template <class Alerts>
EventTreeCounts CountEventTreeAlerts(const Alerts& alerts) {
    EventTreeCounts counts;
    for (const auto& alert : alerts) (alert.disabled ? counts.disabled : counts.enabled) += 1;
    return counts;
}

// The grey folder only for a group that has rules and all of them off.
const char* GroupFolderImage(const EventTreeCounts& counts);
// The image index of a rule: 1 off, 2 on.
int AlertImageIndex(bool disabled);
// The commands of a group's menu for a user who may operate it, in order; 0 is the separator.
std::vector<int> GroupMenuCommands(const EventTreeCounts& counts);
// The position of "TOOL_ALERTSETVIEW" hidden besides 1, 2, 8 and 9 while a group is selected:
// 7 when its rules are all off (and it has some), else 6.
int HiddenRulesBarPosition(const EventTreeCounts& counts);
// The span of time button 501 (today), 502 (yesterday), 503 (three days) or 504 (seven days) at
// server time `now`, from local midnight; false for another id.
bool TimeButtonSpan(unsigned button, vorn::TimeFace now, vorn::TimeFace& begin,
                    vorn::TimeFace& end);
// The log page a time query of `mode` goes to, and its wParam; -1 for mode 0 and others.
int QueryPageOfMode(int mode);
int QueryWParamOfMode(int mode);
