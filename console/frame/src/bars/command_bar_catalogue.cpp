/*
 * Keeps the console's command bars as compile-time tables and turns a row of them into a
 * DSMenuItem tree on request. A bar is found by key, its run of item rows is walked from its first
 * index, and a pop-up takes the rows right after it as its children. Two pop-ups that several bars
 * show live in tables of their own and are copied in wherever a placeholder row stands. The tables
 * are checked against each other while compiling, so the builders index them without run-time
 * checks. A build either hands over a whole tree or frees what it made and answers null.
 */
#include "console/frame/command_bar_catalogue.h"

#include <algorithm>
#include <memory>

#include "console/core/resource_ini.h"
#include "platform/codepage.h"
#include "skin/controls/ds_menu_item.h"

namespace {

// Short names keep each table row on one line. This one stands on pop-ups and on the chart
// placeholder. BuildItem leaves the bit out of the creation flags and sets it in nState once the
// item and its children exist.
constexpr int kOpen = kCommandItemOpen;
// Marks the choice that is active when a bar is first built. In the tables it appears on the 361
// row of the four trap and syslog object bars, one row of radio group 1 in each, so each of those
// groups starts with a single selection.
constexpr int kSelected = kCommandItemSelected;
// A hidden item is still created and still counts in its bar's itemCount; the flag just travels to
// CreateDSMenuItem. The one row with it is command 435 in TOOL_MENU_LOGICMAP. Taking such a row
// out instead would shift the start index of all later bars.
constexpr int kHidden = kCommandItemHidden;

using Kind = CommandBarItemKind;

// A plain command whose caption and tooltip are text ids, looked up when the bar is built. The id
// names the command and not the row: 258 carries text 34430 in TOOL_TASK_VISA and 34675 in
// TOOL_ALERTSETVIEW, so the wording has to be taken from the bar's own row. A null icon means that
// the item is created without an icon key.
constexpr CommandBarItemRow Cmd(int id, const char* icon, unsigned caption, unsigned tooltip,
                                int group, int flags) {
    // The braces fill the row by position: kind, command id, icon, caption id, tooltip id,
    // caption, tooltip, radio group, flags, child count. A field added to or moved in
    // CommandBarItemRow has to be followed in all of these helpers. The two null pointers are what
    // tells BuildItem to use the ids.
    return {Kind::Command, id, icon, caption, tooltip, nullptr, nullptr, group, flags, 0};
}
// A command whose wording stands in the table itself, for texts that have no id here, such as
// "Ping" or "SSH". The two strings may differ: command 481 has a longer caption than tooltip. Such
// a row reads the same whatever text function the caller passes to the builder.
constexpr CommandBarItemRow CmdText(int id, const char* icon, const char* caption,
                                    const char* tooltip, int group, int flags) {
    // The text ids stay 0 because BuildItem looks at the caption pointer first and does not read
    // the ids when it is set. The caption must therefore not be null here, or the row would be
    // looked up under text 0.
    return {Kind::Command, id, icon, 0, 0, caption, tooltip, group, flags, 0};
}
// A command that can stay selected. It differs from Cmd in the kind alone, which becomes 0x1010 in
// place of 16. Rows that share a non-zero group number are alternatives to each other; with group
// 0, as in TOOL_ALERTREPORT, ClearRadioGroupSelection does nothing for them.
constexpr CommandBarItemRow Sel(int id, const char* icon, unsigned caption, unsigned tooltip,
                                int group, int flags) {
    // The same field order as in Cmd, with text ids and no literal strings. The last 0 is the
    // child count, which is read for pop-ups only.
    return {Kind::Selectable, id, icon, caption, tooltip, nullptr, nullptr, group, flags, 0};
}
// A pop-up followed in the table by its own items. `children` counts its direct items, and those
// must be the very next rows. In TOOL_MONITOR_GROUP the pop-up is table row 7 with 4 children, so
// rows 8 to 11 belong to it and row 12 is the separator that the position comment numbers 8.
constexpr CommandBarItemRow Menu(int id, const char* icon, unsigned caption, unsigned tooltip,
                                 int group, int flags, int children) {
    // The child count is the one link between a pop-up and its rows, since the indentation in the
    // table means nothing to the code. Set too low, the last children would become items of the
    // bar; set too high, the pop-up would swallow items that follow it.
    return {Kind::Popup, id, icon, caption, tooltip, nullptr, nullptr, group, flags, children};
}
// All fields come from the row type's defaults, so a change to those defaults changes all the
// separators in the tables at once. BuildItem makes a separator with fixed arguments and reads no
// text, icon or command id from the row.
constexpr CommandBarItemRow Sep() { return {}; }
// A placeholder that BuildItem replaces with a fresh copy of the view-layout pop-up. It takes one
// row here and counts as one item of its bar, although the copy brings 15 children with it;
// SkipItems therefore steps over it like a plain command.
constexpr CommandBarItemRow Layout(int flags) {
    // Id, icon and texts are empty because the copy gets them from kViewLayoutItems. Of `flags`
    // only the open bit reaches the copy; any other bit given here has no effect, as this row
    // never goes through the CreateDSMenuItem call that takes the flags.
    return {Kind::ViewLayout, 0, nullptr, 0, 0, nullptr, nullptr, 0, flags, 0};
}
// The same kind of placeholder for the chart-type pop-up. TOOL_HANDTAIL_VIEW uses both side by
// side: Layout(0) gives a closed pop-up and Chart(kOpen) an open one, though both shared tables
// describe a closed one.
constexpr CommandBarItemRow Chart(int flags) {
    // The child count stays 0 although a pop-up results, because the children stand in
    // kChartTypeItems and not behind this row. A count here would not be read, as BuildItem takes
    // children for rows of kind Popup alone.
    return {Kind::ChartType, 0, nullptr, 0, 0, nullptr, nullptr, 0, flags, 0};
}

// Each bar's items in display order; the number after each item is its position in its list,
// a pop-up's items indented under it.
// clang-format off
constexpr CommandBarItemRow kItems[] = {
    // TOOL_MONITOR_GROUP
    Cmd(282, "ICON_EDIT", 33158, 33158, 0, 0),  // 0
    Sep(),  // 1
    Cmd(279, "ICON_ADD", 34525, 34525, 0, 0),  // 2
    Cmd(296, "ICON_ADD", 34667, 34667, 0, 0),  // 3
    Sep(),  // 4
    Cmd(263, "ICON_COPY", 33691, 33691, 0, 0),  // 5
    Sep(),  // 6
    Menu(257, "ICON_ORDER", 32813, 32813, 0, 0, 4),  // 7
        Cmd(303, nullptr, 33690, 33690, 1, 0),  // 0
        Cmd(304, nullptr, 32812, 32812, 1, 0),  // 1
        Cmd(305, nullptr, 34352, 34352, 1, 0),  // 2
        Cmd(306, nullptr, 34601, 34601, 1, 0),  // 3
    Sep(),  // 8
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 9
    Cmd(273, "ICON_FIND", 34910, 34910, 0, 0),  // 10
    // TOOL_SE
    Cmd(280, "ICON_EDIT", 33158, 33158, 0, 0),  // 0
    Sep(),  // 1
    Cmd(279, "ICON_ADD", 34525, 34525, 0, 0),  // 2
    Cmd(296, "ICON_ADD", 34667, 34667, 0, 0),  // 3
    Sep(),  // 4
    Cmd(263, "ICON_COPY", 33691, 33691, 0, 0),  // 5
    Sep(),  // 6
    Menu(257, "ICON_ORDER", 32813, 32813, 0, 0, 4),  // 7
        Cmd(303, nullptr, 33690, 33690, 1, 0),  // 0
        Cmd(304, nullptr, 32812, 32812, 1, 0),  // 1
        Cmd(305, nullptr, 34352, 34352, 1, 0),  // 2
        Cmd(306, nullptr, 34601, 34601, 1, 0),  // 3
    Sep(),  // 8
    Cmd(345, "ICON_EXPORT", 34236, 34236, 0, 0),  // 9
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 10
    Cmd(273, "ICON_FIND", 34910, 34910, 0, 0),  // 11
    // TOOL_GROUP_OPERATE
    Cmd(282, "ICON_EDIT", 33158, 33158, 0, 0),  // 0
    Sep(),  // 1
    Cmd(267, "ICON_ALLOW", 34802, 34802, 0, 0),  // 2
    Cmd(264, "ICON_FOBIT", 33020, 33020, 0, 0),  // 3
    Sep(),  // 4
    Cmd(271, "ICON_DELETE", 33520, 33520, 0, 0),  // 5
    Sep(),  // 6
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 7
    Cmd(273, "ICON_FIND", 34910, 34910, 0, 0),  // 8
    // TOOL_DEVICE_OPERATE
    Cmd(259, "ICON_TEST", 34165, 34165, 0, 0),  // 0
    Sep(),  // 1
    Cmd(294, "ICON_EDIT", 33158, 33158, 0, 0),  // 2
    Cmd(289, "ICON_CONFIG", 34879, 34879, 0, 0),  // 3
    Sep(),  // 4
    Cmd(267, "ICON_ALLOW", 34802, 34802, 0, 0),  // 5
    Cmd(264, "ICON_FOBIT", 33020, 33020, 0, 0),  // 6
    Sep(),  // 7
    Cmd(261, "ICON_CUT", 32885, 32885, 0, 0),  // 8
    Cmd(262, "ICON_COPY", 34543, 34543, 0, 0),  // 9
    Sep(),  // 10
    Cmd(271, "ICON_DELETE", 33520, 33520, 0, 0),  // 11
    Sep(),  // 12
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 13
    // TOPO_TOPOGROUP_L
    Cmd(368, "ICON_EDIT", 33158, 33158, 0, 0),  // 0
    Cmd(369, "ICON_EDIT", 33520, 33520, 0, 0),  // 1
    // MAINTOPO_L
    Cmd(372, "ICON_EDIT", 33025, 33025, 0, 0),  // 0
    Cmd(373, "ICON_EDIT", 32895, 32895, 0, 0),  // 1
    // TOOL_STATISTIC_VIEW
    Cmd(344, "ICON_EXPORT", 34767, 34767, 0, 0),  // 0
    Cmd(277, "ICON_EXPORT", 34712, 34712, 0, 0),  // 1
    Sep(),  // 2
    Cmd(631, nullptr, 294, 294, 0, 0),  // 3
    Sep(),  // 4
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 5
    // TOOL_MONITOR_OBJECT
    Cmd(294, "ICON_EDIT", 33158, 33158, 0, 0),  // 0
    Sep(),  // 1
    Cmd(289, "ICON_CONFIG", 34879, 34879, 0, 0),  // 2
    Sep(),  // 3
    Cmd(261, "ICON_COPY", 33203, 33203, 0, 0),  // 4
    Cmd(262, "ICON_COPY", 33272, 33272, 0, 0),  // 5
    Sep(),  // 6
    Cmd(267, "ICON_ALLOW", 34802, 34802, 0, 0),  // 7
    Cmd(264, "ICON_FOBIT", 33020, 33020, 0, 0),  // 8
    Cmd(596, "ICON_FOBIT", 170, 170, 0, 0),  // 9
    Sep(),  // 10
    Cmd(271, "ICON_DELETE", 33520, 33520, 0, 0),  // 11
    Sep(),  // 12
    Cmd(259, "ICON_TEST", 34165, 34165, 0, 0),  // 13
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 14
    // TOOL_MONITOR_SITE
    Cmd(298, "ICON_EDIT", 33158, 33158, 0, 0),  // 0
    Sep(),  // 1
    Cmd(289, "ICON_CONFIG", 34879, 34879, 0, 0),  // 2
    Sep(),  // 3
    Cmd(267, "ICON_ALLOW", 34802, 34802, 0, 0),  // 4
    Cmd(264, "ICON_FOBIT", 33020, 33020, 0, 0),  // 5
    Cmd(596, "ICON_FOBIT", 170, 170, 0, 0),  // 6
    Sep(),  // 7
    Cmd(271, "ICON_DELETE", 33520, 33520, 0, 0),  // 8
    Sep(),  // 9
    Cmd(259, "ICON_TEST", 34165, 34165, 0, 0),  // 10
    Cmd(260, "ICON_TEST", 34254, 34254, 0, 0),  // 11
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 12
    // TOOL_TASK_VISA
    Cmd(258, "ICON_ADD", 34430, 34430, 0, 0),  // 0
    Cmd(257, "ICON_EDIT", 33158, 33158, 0, 0),  // 1
    Cmd(271, "ICON_DELETE", 33520, 33520, 0, 0),  // 2
    Sep(),  // 3
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 4
    // TOOL_TASK_ABSOLUT
    Cmd(258, "ICON_ADD", 34430, 34430, 0, 0),  // 0
    Cmd(257, "ICON_EDIT", 33158, 33158, 0, 0),  // 1
    Cmd(271, "ICON_DELETE", 33520, 33520, 0, 0),  // 2
    Sep(),  // 3
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 4
    // TOOL_TASK_SYSSET
    Sep(),  // 0
    Cmd(257, "ICON_EDIT", 33158, 33158, 0, 0),  // 1
    // TOOL_OPERATELOGVIEW
    Cmd(335, "ICON_EDIT", 33522, 33522, 0, 0),  // 0
    Cmd(591, nullptr, 33028, 33028, 0, 0),  // 1
    Cmd(271, "ICON_DELETE", 33520, 33520, 0, 0),  // 2
    Sep(),  // 3
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 4
    Sep(),  // 5
    Cmd(276, "ICON_EXPORT", 34767, 34767, 0, 0),  // 6
    Cmd(277, "ICON_EXPORT", 34712, 34712, 0, 0),  // 7
    // TOOL_ALERTLOGVIEW
    Cmd(335, "ICON_EDIT", 33522, 33522, 0, 0),  // 0
    Cmd(591, nullptr, 33028, 33028, 0, 0),  // 1
    Cmd(271, "ICON_DELETE", 33520, 33520, 0, 0),  // 2
    Sep(),  // 3
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 4
    Sep(),  // 5
    Cmd(276, "ICON_EXPORT", 34767, 34767, 0, 0),  // 6
    Cmd(277, "ICON_EXPORT", 34712, 34712, 0, 0),  // 7
    // TOOL_EVENTVIEW
    Cmd(335, "ICON_EDIT", 33522, 33522, 0, 0),  // 0
    Cmd(591, nullptr, 33028, 33028, 0, 0),  // 1
    Cmd(271, "ICON_DELETE", 33520, 33520, 0, 0),  // 2
    Sep(),  // 3
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 4
    Sep(),  // 5
    Cmd(276, "ICON_EXPORT", 34767, 34767, 0, 0),  // 6
    Cmd(277, "ICON_EXPORT", 34712, 34712, 0, 0),  // 7
    // TOOL_SYSLOGVIEW
    Cmd(271, "ICON_DELETE", 33520, 33520, 0, 0),  // 0
    Sep(),  // 1
    Cmd(276, "ICON_EXPORT", 34767, 34767, 0, 0),  // 2
    Cmd(277, "ICON_EXPORT", 34712, 34712, 0, 0),  // 3
    // TOOL_ALERTGROUP
    Cmd(279, "ICON_ADD", 34525, 34525, 0, 0),  // 0
    Cmd(282, "ICON_EDIT", 34252, 34252, 0, 0),  // 1
    Cmd(287, "ICON_DELETE", 33705, 33705, 0, 0),  // 2
    Sep(),  // 3
    Cmd(267, "ICON_ALLOW", 34802, 34802, 0, 0),  // 4
    Cmd(264, "ICON_FOBIT", 33020, 33020, 0, 0),  // 5
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 6
    // TOOL_ALERTSETVIEW
    Cmd(258, "ICON_ADD", 34675, 34675, 0, 0),  // 0
    Cmd(257, "ICON_EDIT", 34913, 34913, 0, 0),  // 1
    Cmd(271, "ICON_DELETE", 34453, 34453, 0, 0),  // 2
    Sep(),  // 3
    Cmd(282, "ICON_EDIT", 34252, 34252, 0, 0),  // 4
    Cmd(287, "ICON_DELETE", 33705, 33705, 0, 0),  // 5
    Cmd(268, "ICON_ALLOW", 61262, 61262, 0, 0),  // 6
    Cmd(265, "ICON_FOBIT", 61257, 61257, 0, 0),  // 7
    Cmd(267, "ICON_ALLOW", 34802, 34802, 0, 0),  // 8
    Cmd(264, "ICON_FOBIT", 33020, 33020, 0, 0),  // 9
    Cmd(259, "ICON_TEST", 34165, 34165, 0, 0),  // 10
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 11
    // TOOL_ALERTGROUPADD
    Cmd(279, "ICON_ADD", 34525, 34525, 0, 0),  // 0
    // TOOL_ALERTGROUPEDIT
    Cmd(282, "ICON_EDIT", 34252, 34252, 0, 0),  // 0
    Cmd(287, "ICON_DELETE", 33705, 33705, 0, 0),  // 1
    Sep(),  // 2
    Cmd(267, "ICON_ALLOW", 34802, 34802, 0, 0),  // 3
    Cmd(264, "ICON_FOBIT", 33020, 33020, 0, 0),  // 4
    // TOOL_ALERTTREESETADD
    Cmd(258, "ICON_ADD", 34430, 34430, 0, 0),  // 0
    // TOOL_ALERTTREESETEDIT
    Cmd(257, "ICON_EDIT", 34913, 34913, 0, 0),  // 0
    Cmd(271, "ICON_DELETE", 34453, 34453, 0, 0),  // 1
    Sep(),  // 2
    Cmd(267, "ICON_ALLOW", 34802, 34802, 0, 0),  // 3
    Cmd(264, "ICON_FOBIT", 33020, 33020, 0, 0),  // 4
    Cmd(259, "ICON_TEST", 34165, 34165, 0, 0),  // 5
    // TOOL_EMAIL_SEND
    Cmd(258, "ICON_ADD", 34430, 34430, 0, 0),  // 0
    Cmd(257, "ICON_EDIT", 33158, 33158, 0, 0),  // 1
    Cmd(271, "ICON_DELETE", 33520, 33520, 0, 0),  // 2
    Sep(),  // 3
    Cmd(259, "ICON_TEST", 34165, 34165, 0, 0),  // 4
    Sep(),  // 5
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 6
    // TOOL_EMAIL_RECEIVE
    Cmd(258, "ICON_ADD", 34430, 34430, 0, 0),  // 0
    Cmd(257, "ICON_EDIT", 33158, 33158, 0, 0),  // 1
    Cmd(271, "ICON_DELETE", 33520, 33520, 0, 0),  // 2
    Sep(),  // 3
    Cmd(264, "ICON_FOBIT", 33020, 33020, 0, 0),  // 4
    Cmd(267, "ICON_ALLOW", 34802, 34802, 0, 0),  // 5
    Sep(),  // 6
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 7
    // TOOL_SMSCOM_SEND
    Cmd(258, "ICON_ADD", 34430, 34430, 0, 0),  // 0
    Cmd(257, "ICON_EDIT", 33158, 33158, 0, 0),  // 1
    Cmd(271, "ICON_DELETE", 33520, 33520, 0, 0),  // 2
    Sep(),  // 3
    Cmd(259, "ICON_TEST", 34165, 34165, 0, 0),  // 4
    Sep(),  // 5
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 6
    // TOOL_SMS_RECEIVE
    Cmd(258, "ICON_ADD", 34430, 34430, 0, 0),  // 0
    Cmd(257, "ICON_EDIT", 33158, 33158, 0, 0),  // 1
    Cmd(271, "ICON_DELETE", 33520, 33520, 0, 0),  // 2
    Sep(),  // 3
    Cmd(264, "ICON_FOBIT", 33020, 33020, 0, 0),  // 4
    Cmd(267, "ICON_ALLOW", 34802, 34802, 0, 0),  // 5
    Sep(),  // 6
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 7
    // TOOL_SMSDLL_SEND
    Cmd(258, "ICON_ADD", 34430, 34430, 0, 0),  // 0
    Cmd(257, "ICON_EDIT", 33158, 33158, 0, 0),  // 1
    Cmd(271, "ICON_DELETE", 33520, 33520, 0, 0),  // 2
    Sep(),  // 3
    Cmd(259, "ICON_TEST", 34165, 34165, 0, 0),  // 4
    Sep(),  // 5
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 6
    // TOOL_ALERTTEMPLATEMSG
    Cmd(258, "ICON_ADD", 34430, 34430, 0, 0),  // 0
    Cmd(257, "ICON_EDIT", 33158, 33158, 0, 0),  // 1
    Cmd(271, "ICON_DELETE", 33520, 33520, 0, 0),  // 2
    Sep(),  // 3
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 4
    // TOOL_ALERTTEMPLATEEMIAL
    Cmd(258, "ICON_ADD", 34430, 34430, 0, 0),  // 0
    Cmd(257, "ICON_EDIT", 33158, 33158, 0, 0),  // 1
    Cmd(271, "ICON_DELETE", 33520, 33520, 0, 0),  // 2
    Sep(),  // 3
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 4
    // TOOL_DEVICE_DROP_EDIT
    Cmd(257, "ICON_EDIT", 33158, 33158, 0, 0),  // 0
    // TOOL_DEVICE_DROP_EDITNAME
    Cmd(300, "ICON_EDIT", 33158, 33158, 0, 0),  // 0
    // TOOL_VSIO_VIEW
    Cmd(270, "ICON_RENAME", 33224, 33224, 0, 0),  // 0
    Cmd(271, "ICON_DELETE", 33520, 33520, 0, 0),  // 1
    Sep(),  // 2
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 3
    // TOOL_ALLDEVICE_VIEW
    Menu(256, "ICON_ORDER", 34591, 34591, 0, kOpen, 5),  // 0
        Cmd(319, "ICON_FIND", 34848, 34848, 1, 0),  // 0
        Cmd(320, "ICON_FIND", 33653, 33653, 1, 0),  // 1
        Cmd(321, "ICON_FIND", 33279, 33279, 1, 0),  // 2
        Cmd(322, "ICON_FIND", 34193, 34193, 1, 0),  // 3
        Cmd(326, "ICON_FIND", 33758, 33758, 1, 0),  // 4
    Menu(256, "ICON_ORDER", 33615, 33615, 0, kOpen, 2),  // 1
        Cmd(317, nullptr, 34222, 34222, 2, 0),  // 0
        Cmd(318, nullptr, 33060, 33060, 2, 0),  // 1
    Sep(),  // 2
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 3
    // TOOL_VIEWMONITOR_VIEW
    Cmd(319, "ICON_FIND", 34848, 34848, 1, 0),  // 0
    Cmd(320, "ICON_FIND", 33653, 33653, 1, 0),  // 1
    Cmd(321, "ICON_FIND", 33279, 33279, 1, 0),  // 2
    Cmd(322, "ICON_FIND", 34193, 34193, 1, 0),  // 3
    Cmd(264, "ICON_FIND", 33758, 33758, 1, 0),  // 4
    Sep(),  // 5
    Cmd(324, "ICON_FIND", 34454, 34454, 0, 0),  // 6
    Sep(),  // 7
    Cmd(412, "ICON_TOOL_FULLSCREEN", 32894, 32894, 0, 0),  // 8
    Cmd(327, "ICON_FIND", 288, 288, 0, 0),  // 9
    Sep(),  // 10
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 11
    // TOOL_MONITOR_VIEWPOP
    Cmd(289, "ICON_EDIT", 33551, 33551, 0, 0),  // 0
    Cmd(257, "ICON_EDIT", 34762, 34762, 0, 0),  // 1
    // TOOL_MONOTOR_TEST
    Cmd(259, "ICON_TEST", 34165, 34165, 0, 0),  // 0
    Cmd(260, "ICON_TEST", 34254, 34254, 0, 0),  // 1
    // TOOL_HANDTAIL_VIEW
    Layout(0),  // 0
    Chart(kOpen),  // 1
    Sep(),  // 2
    Cmd(333, "ICON_TOOL_FULLSCREEN", 32894, 34455, 0, 0),  // 3
    Cmd(334, nullptr, 33270, 33270, 0, 0),  // 4
    Cmd(334, nullptr, 34429, 34429, 0, 0),  // 5
    Sep(),  // 6
    Cmd(258, "ICON_ADD", 34430, 34430, 0, 0),  // 7
    Cmd(257, "ICON_EDIT", 33158, 33158, 0, 0),  // 8
    Cmd(271, "ICON_DELETE", 33520, 33452, 0, 0),  // 9
    Cmd(301, "ICON_IMPORT", 34785, 33552, 0, 0),  // 10
    Sep(),  // 11
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 12
    // TOOL_MYVIEW
    Layout(0),  // 0
    Sep(),  // 1
    Cmd(333, "ICON_TOOL_FULLSCREEN", 32894, 34455, 0, 0),  // 2
    Sep(),  // 3
    Menu(0, "ICON_ORDER", 34430, 34430, 0, 0, 2),  // 4
        Cmd(258, nullptr, 33156, 33156, 0, 0),  // 0
        Cmd(593, nullptr, 32923, 32923, 0, 0),  // 1
    Cmd(257, "ICON_EDIT", 33158, 33158, 0, 0),  // 5
    Cmd(271, "ICON_DELETE", 33520, 33452, 0, 0),  // 6
    Cmd(301, "ICON_IMPORT", 34785, 33803, 0, 0),  // 7
    Sep(),  // 8
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 9
    // TOOL_HANDTAIL_GROUP
    Cmd(258, "ICON_ADD", 34430, 34430, 0, 0),  // 0
    Cmd(257, "ICON_EDIT", 33158, 33158, 0, 0),  // 1
    Cmd(271, "ICON_DELETE", 33520, 33520, 0, 0),  // 2
    // TOOL_MYVIEW_GROUP
    Cmd(258, "ICON_ADD", 34430, 34430, 0, 0),  // 0
    Cmd(257, "ICON_EDIT", 33158, 33158, 0, 0),  // 1
    Cmd(271, "ICON_DELETE", 33520, 33520, 0, 0),  // 2
    Sep(),  // 3
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 4
    // TOOL_ADD_REALREPORT
    Cmd(339, "ICON_COPY", 34456, 34456, 0, 0),  // 0
    // TOOL_EDIT_REALREPORT
    Cmd(340, "ICON_COPY", 61277, 61277, 0, 0),  // 0
    Cmd(341, "ICON_DELETE", 61278, 61278, 0, 0),  // 1
    // TOOL_REALREPORT
    Cmd(339, "ICON_ADD", 34456, 34456, 0, 0),  // 0
    Cmd(340, "ICON_EDIT", 33158, 33158, 0, 0),  // 1
    Cmd(341, "ICON_DELETE", 33520, 33520, 0, 0),  // 2
    // TOOL_REALREPORT_MONITOR
    Cmd(347, "ICON_REFRESH", 33401, 33401, 0, 0),  // 0
    Cmd(340, "ICON_EDIT", 33158, 33158, 0, 0),  // 1
    Cmd(344, "ICON_EXPORT", 34085, 34085, 0, 0),  // 2
    Cmd(277, "ICON_EXPORT", 34712, 34712, 0, 0),  // 3
    // TOOL_ALERTREPORT
    Sel(361, "ICON_FIND", 32967, 32967, 0, 0),  // 0
    Sel(363, "ICON_FIND", 32809, 32809, 0, 0),  // 1
    Sel(364, "ICON_FIND", 32846, 32846, 0, 0),  // 2
    Sel(365, "ICON_FIND", 33683, 33683, 0, 0),  // 3
    Sep(),  // 4
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 5
    Sep(),  // 6
    Cmd(271, "ICON_DELETE", 33520, 33520, 0, 0),  // 7
    Cmd(276, "ICON_EXPORT", 34276, 34276, 0, 0),  // 8
    // TOOL_HISTORYFLOW_TCHART
    Cmd(348, "ICON_CONFIG", 34796, 34796, 0, 0),  // 0
    Sep(),  // 1
    Cmd(361, "ICON_FIND", 32947, 32947, 0, 0),  // 2
    Cmd(362, "ICON_FIND", 33978, 33978, 0, 0),  // 3
    Cmd(363, "ICON_FIND", 32809, 32809, 0, 0),  // 4
    Cmd(364, "ICON_FIND", 32846, 32846, 0, 0),  // 5
    Cmd(366, "ICON_FIND", 34601, 34601, 0, 0),  // 6
    Sep(),  // 7
    Cmd(350, "ICON_AREA", 33553, 33553, 0, 0),  // 8
    Cmd(351, "ICON_BAR", 34827, 34827, 0, 0),  // 9
    Sep(),  // 10
    Cmd(352, "ICON_DATA", 33062, 33062, 0, 0),  // 11
    Cmd(344, "ICON_EXPORT", 34767, 34767, 0, 0),  // 12
    // TOOL_HISTORYFLOW_LIST
    Cmd(348, "ICON_CONFIG", 34796, 34796, 0, 0),  // 0
    Sep(),  // 1
    Cmd(352, "ICON_CHARTTYPE", 32925, 32925, 0, 0),  // 2
    Cmd(344, "ICON_EXPORT", 34767, 34767, 0, 0),  // 3
    // TOOL_HISTORYFLOW_CONFIG
    Cmd(348, "ICON_COPY", 61277, 61277, 0, 0),  // 0
    Cmd(349, "ICON_DELETE", 61278, 61278, 0, 0),  // 1
    // TOOL_FAULTCATEGORY_ADD
    Cmd(356, "ICON_ADD", 34430, 34430, 0, 0),  // 0
    // TOOL_FAULTCATEGORY
    Cmd(356, "ICON_ADD", 34430, 34430, 0, 0),  // 0
    Cmd(355, "ICON_EDIT", 33158, 33158, 0, 0),  // 1
    Cmd(357, "ICON_DELETE", 33520, 33520, 0, 0),  // 2
    // TOOL_FAULTSTATIS
    Cmd(359, "ICON_ADD", 34430, 34430, 0, 0),  // 0
    Cmd(358, "ICON_EDIT", 33158, 33158, 0, 0),  // 1
    Cmd(360, "ICON_DELETE", 33520, 33520, 0, 0),  // 2
    // TOOL_DEVICEALERTEVENT
    Sel(0, "ICON_FIND", 32967, 32967, 1, 0),  // 0
    Sel(1, "ICON_FIND", 32809, 32809, 1, 0),  // 1
    Sel(2, "ICON_FIND", 32846, 32846, 1, 0),  // 2
    Sel(3, "ICON_FIND", 34592, 34592, 1, 0),  // 3
    Sep(),  // 4
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 5
    Sep(),  // 6
    Cmd(344, "ICON_EXPORT", 34767, 34767, 0, 0),  // 7
    Cmd(277, "ICON_EXPORT", 34712, 34712, 0, 0),  // 8
    // TOOL_FAULTSTATIS_ADD
    Cmd(359, "ICON_ADD", 34430, 34430, 0, 0),  // 0
    // TOOL_FAULTREPORT
    Cmd(361, "ICON_FIND", 32947, 32947, 0, 0),  // 0
    Cmd(362, "ICON_FIND", 33978, 33978, 0, 0),  // 1
    Cmd(363, "ICON_FIND", 32809, 32809, 0, 0),  // 2
    Cmd(364, "ICON_FIND", 32846, 32846, 0, 0),  // 3
    Cmd(366, "ICON_FIND", 34601, 34601, 0, 0),  // 4
    Sep(),  // 5
    Cmd(601, "ICON_EXPORT", 33569, 33569, 0, 0),  // 6
    // TOOL_SITEREPORTNETWORK
    Cmd(353, "ICON_EXPORT", 158, 158, 0, 0),  // 0
    Cmd(361, "ICON_FIND", 32967, 32967, 1, 0),  // 1
    Cmd(363, "ICON_FIND", 32809, 32809, 1, 0),  // 2
    Cmd(364, "ICON_FIND", 32846, 32846, 1, 0),  // 3
    Cmd(365, "ICON_FIND", 33683, 33683, 1, 0),  // 4
    Cmd(366, "ICON_FIND", 34601, 34601, 1, 0),  // 5
    Sep(),  // 6
    Cmd(330, "ICON_AREA", 33553, 33553, 2, 0),  // 7
    Cmd(328, "ICON_LINE", 33189, 33189, 2, 0),  // 8
    Cmd(332, "ICON_BAR", 34827, 34827, 2, 0),  // 9
    Sep(),  // 10
    Menu(0, "ICON_ORDER", 34708, 34708, 0, kOpen, 4),  // 11
        Cmd(310, nullptr, 33426, 33426, 0, 0),  // 0
        Cmd(311, nullptr, 33802, 33802, 0, 0),  // 1
        Cmd(312, nullptr, 34826, 34826, 0, 0),  // 2
        Cmd(313, nullptr, 34601, 34601, 0, 0),  // 3
    Menu(257, "ICON_ORDER", 34590, 34590, 0, 0, 2),  // 12
        Cmd(276, nullptr, 34767, 34767, 0, 0),  // 0
        Cmd(278, nullptr, 159, 159, 0, 0),  // 1
    Sep(),  // 13
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 14
    Cmd(600, "ICON_CONFIG", 33492, 33492, 0, 0),  // 15
    // TOOL_SITE_REPORT
    Cmd(361, "ICON_FIND", 32967, 32967, 1, 0),  // 0
    Cmd(363, "ICON_FIND", 32809, 32809, 1, 0),  // 1
    Cmd(364, "ICON_FIND", 32846, 32846, 1, 0),  // 2
    Cmd(365, "ICON_FIND", 33683, 33683, 1, 0),  // 3
    Cmd(366, "ICON_FIND", 34601, 34601, 1, 0),  // 4
    Sep(),  // 5
    Cmd(330, "ICON_AREA", 33553, 33553, 2, 0),  // 6
    Cmd(328, "ICON_LINE", 33189, 33189, 2, 0),  // 7
    Cmd(332, "ICON_BAR", 34827, 34827, 2, 0),  // 8
    Sep(),  // 9
    Menu(0, "ICON_ORDER", 34708, 34708, 0, kOpen, 4),  // 10
        Cmd(310, nullptr, 33426, 33426, 0, 0),  // 0
        Cmd(311, nullptr, 33802, 33802, 0, 0),  // 1
        Cmd(312, nullptr, 34826, 34826, 0, 0),  // 2
        Cmd(313, nullptr, 34601, 34601, 0, 0),  // 3
    Menu(257, "ICON_ORDER", 34590, 34590, 0, 0, 2),  // 11
        Cmd(276, nullptr, 34767, 34767, 0, 0),  // 0
        Cmd(278, nullptr, 159, 159, 0, 0),  // 1
    Sep(),  // 12
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 13
    Cmd(600, "ICON_CONFIG", 33492, 33492, 0, 0),  // 14
    // TOOL_SITE_REPORTEX
    Cmd(353, "ICON_EXPORT", 160, 160, 0, 0),  // 0
    Cmd(361, "ICON_FIND", 32967, 32967, 1, 0),  // 1
    Cmd(363, "ICON_FIND", 32809, 32809, 1, 0),  // 2
    Cmd(364, "ICON_FIND", 32846, 32846, 1, 0),  // 3
    Cmd(365, "ICON_FIND", 33683, 33683, 1, 0),  // 4
    Cmd(366, "ICON_FIND", 34601, 34601, 1, 0),  // 5
    Sep(),  // 6
    Menu(257, "ICON_ORDER", 34590, 34590, 0, kOpen, 2),  // 7
        Cmd(276, nullptr, 34767, 34767, 0, 0),  // 0
        Cmd(278, nullptr, 159, 159, 0, 0),  // 1
    Sep(),  // 8
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 9
    // TOOL_SITE_LIST
    Sel(361, "ICON_FIND", 32967, 32967, 1, 0),  // 0
    Sel(363, "ICON_FIND", 32809, 32809, 1, 0),  // 1
    Sel(364, "ICON_FIND", 32846, 32846, 1, 0),  // 2
    Sel(365, "ICON_FIND", 33683, 33683, 1, 0),  // 3
    Sel(366, "ICON_FIND", 34601, 34601, 1, 0),  // 4
    Sep(),  // 5
    Sel(319, "ICON_FIND", 34707, 34707, 2, 0),  // 6
    Sel(322, "ICON_FIND", 33958, 33958, 2, 0),  // 7
    Sel(321, "ICON_FIND", 33059, 33059, 2, 0),  // 8
    Sel(320, "ICON_FIND", 33425, 33425, 2, 0),  // 9
    Menu(257, "ICON_ORDER", 34590, 34590, 0, 0, 5),  // 10
        Cmd(262, nullptr, 225, 225, 0, 0),  // 0
        Cmd(271, nullptr, 33520, 33520, 0, 0),  // 1
        Cmd(309, nullptr, 33401, 33401, 0, 0),  // 2
        Cmd(276, nullptr, 34767, 34767, 0, 0),  // 3
        Cmd(277, nullptr, 34712, 34712, 0, 0),  // 4
    // TOOL_SE_GROUP
    Cmd(282, "ICON_EDIT", 33158, 33158, 0, 0),  // 0
    Sep(),  // 1
    Cmd(279, "ICON_ADD", 34525, 34525, 0, 0),  // 2
    Cmd(296, "ICON_ADD", 34667, 34667, 0, 0),  // 3
    Sep(),  // 4
    Cmd(263, "ICON_COPY", 33691, 33691, 0, 0),  // 5
    Sep(),  // 6
    Cmd(257, "ICON_ORDER", 34706, 34706, 0, 0),  // 7
    Menu(257, "ICON_ORDER", 34705, 34705, 0, 0, 4),  // 8
        Cmd(257, nullptr, 33690, 33690, 1, 0),  // 0
        Cmd(257, nullptr, 32812, 32812, 1, 0),  // 1
        Cmd(257, nullptr, 34352, 34352, 1, 0),  // 2
        Cmd(257, nullptr, 34601, 34601, 1, 0),  // 3
    Sep(),  // 9
    // TOOL_TOTAL_REPORT
    Cmd(294, "ICON_EDIT", 33158, 33158, 0, 0),  // 0
    Sep(),  // 1
    Cmd(289, "ICON_CONFIG", 34796, 34796, 0, 0),  // 2
    Sep(),  // 3
    Cmd(297, "ICON_ADD", 34675, 34675, 0, 0),  // 4
    Sep(),  // 5
    Cmd(267, "ICON_ALLOW", 34802, 34802, 0, 0),  // 6
    Cmd(264, "ICON_FOBIT", 33020, 33020, 0, 0),  // 7
    Cmd(596, "ICON_FOBIT", 170, 170, 0, 0),  // 8
    Sep(),  // 9
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 10
    Cmd(259, "ICON_TEST", 34165, 34165, 0, 0),  // 11
    Cmd(584, "ICON_EXPORT", 159, 159, 0, 0),  // 12
    // TOOL_TOTAL_REPORT_PC
    Cmd(294, "ICON_EDIT", 33158, 33158, 0, 0),  // 0
    Sep(),  // 1
    Cmd(289, "ICON_CONFIG", 34796, 34796, 0, 0),  // 2
    Sep(),  // 3
    Cmd(297, "ICON_ADD", 34675, 34675, 0, 0),  // 4
    Sep(),  // 5
    Cmd(267, "ICON_ALLOW", 34802, 34802, 0, 0),  // 6
    Cmd(264, "ICON_FOBIT", 33020, 33020, 0, 0),  // 7
    Cmd(596, "ICON_FOBIT", 170, 170, 0, 0),  // 8
    Sep(),  // 9
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 10
    Cmd(259, "ICON_TEST", 34165, 34165, 0, 0),  // 11
    Cmd(584, "ICON_EXPORT", 159, 159, 0, 0),  // 12
    Sep(),  // 13
    Menu(257, "ICON_ORDER", 33005, 33005, 0, kOpen, 5),  // 14
        Cmd(319, nullptr, 34848, 34848, 0, 0),  // 0
        Cmd(322, nullptr, 293, 293, 0, 0),  // 1
        Cmd(320, nullptr, 292, 292, 0, 0),  // 2
        CmdText(321, nullptr, "非法", "非法", 0, 0),  // 3
        Cmd(319, nullptr, 291, 291, 0, 0),  // 4
    Sep(),  // 15
    Menu(256, "ICON_ORDER", 33615, 33615, 0, 0, 2),  // 16
        Cmd(317, nullptr, 295, 295, 2, 0),  // 0
        Cmd(318, nullptr, 296, 296, 2, 0),  // 1
    Cmd(304, nullptr, 32813, 32813, 0, 0),  // 17
    // TOOL_LISTTOEXCEL
    Cmd(344, "ICON_EXPORT", 34767, 34767, 0, 0),  // 0
    // TOOL_USER
    Cmd(487, "ICON_ADD", 34430, 34430, 0, 0),  // 0
    Cmd(488, "ICON_EDIT", 33158, 33158, 0, 0),  // 1
    Cmd(489, "ICON_DELETE", 33520, 33520, 0, 0),  // 2
    Sep(),  // 3
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 4
    Sep(),  // 5
    Cmd(344, "ICON_EXPORT", 34767, 34767, 0, 0),  // 6
    Cmd(277, "ICON_EXPORT", 34712, 34712, 0, 0),  // 7
    // TOOL_USERGROUP
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 0
    Sep(),  // 1
    Cmd(344, "ICON_EXPORT", 34767, 34767, 0, 0),  // 2
    Cmd(277, "ICON_EXPORT", 34712, 34712, 0, 0),  // 3
    // TOOL_STATISREPORT
    Cmd(493, "ICON_ADD", 32979, 32979, 0, 0),  // 0
    Cmd(494, "ICON_ADD", 34223, 34223, 0, 0),  // 1
    Sep(),  // 2
    Cmd(361, "ICON_FIND", 32947, 32947, 0, 0),  // 3
    Cmd(362, "ICON_FIND", 33978, 33978, 0, 0),  // 4
    Cmd(363, "ICON_FIND", 32809, 32809, 0, 0),  // 5
    Cmd(364, "ICON_FIND", 32846, 32846, 0, 0),  // 6
    Cmd(366, "ICON_FIND", 34601, 34601, 0, 0),  // 7
    Sep(),  // 8
    Cmd(497, "ICON_AREA", 33553, 33553, 1, 0),  // 9
    Cmd(498, "ICON_BAR", 34827, 34827, 1, 0),  // 10
    Cmd(499, "ICON_LINE", 32924, 32924, 1, 0),  // 11
    Sep(),  // 12
    Cmd(500, "ICON_DATA", 33062, 33062, 0, 0),  // 13
    Cmd(344, "ICON_EXPORT", 34767, 34767, 0, 0),  // 14
    // TOOL_STATISLISTREPORT
    Cmd(500, "ICON_CHARTTYPE", 32925, 32925, 0, 0),  // 0
    Cmd(344, "ICON_EXPORT", 34767, 34767, 0, 0),  // 1
    // TOOL_STATISREPORTEDIT
    Cmd(493, "ICON_ADD", 32979, 32979, 0, 0),  // 0
    Cmd(494, "ICON_ADD", 34223, 34223, 0, 0),  // 1
    Sep(),  // 2
    Cmd(501, "ICON_COPY", 33191, 33191, 0, 0),  // 3
    Cmd(495, "ICON_COPY", 33158, 33158, 0, 0),  // 4
    Cmd(496, "ICON_COPY", 33520, 33520, 0, 0),  // 5
    // TOOL_STATISTREEEDIT
    Cmd(495, "ICON_EDIT", 61277, 61277, 0, 0),  // 0
    Cmd(496, "ICON_DELETE", 61278, 61278, 0, 0),  // 1
    // TOOL_HISTORYFLOW_EDIT
    Cmd(257, "ICON_COPY", 33158, 33158, 0, 0),  // 0
    Cmd(349, "ICON_DELETE", 33520, 33520, 0, 0),  // 1
    // TOPO_RIGHTTOPOROOT
    Cmd(375, "ICON_ADD", 34432, 34432, 0, 0),  // 0
    Sep(),  // 1
    CmdText(379, "ICON_FIND", "搜索设备", "搜索设备", 0, 0),  // 2
    CmdText(380, "ICON_FIND", "搜索线路", "搜索线路", 0, 0),  // 3
    // TOPO_RIGHTTOPOGROUPTOOL
    Cmd(376, "ICON_EDIT", 33158, 33158, 0, 0),  // 0
    Cmd(377, "ICON_DELETE", 33520, 33520, 0, 0),  // 1
    // TOPO_RIGHTTOPOTOOL
    Cmd(376, "ICON_EDIT", 33644, 33644, 0, 0),  // 0
    Cmd(377, "ICON_DELETE", 33520, 33520, 0, 0),  // 1
    Cmd(378, "ICON_COPY", 33272, 33272, 0, 0),  // 2
    Sep(),  // 3
    CmdText(379, "ICON_FIND", "搜索设备", "搜索设备", 0, 0),  // 4
    CmdText(380, "ICON_FIND", "搜索线路", "搜索线路", 0, 0),  // 5
    // TOPO_RIGHTTOPOONLYTOOL
    Cmd(376, "ICON_EDIT", 33644, 33644, 0, 0),  // 0
    Cmd(377, "ICON_DELETE", 33520, 33520, 0, 0),  // 1
    // TOPO_MAINTOPOVIEWWHITESPACE
    Cmd(547, "ICON_FIND", 33612, 33612, 0, 0),  // 0
    Cmd(551, "ICON_EDIT", 33580, 33580, 0, 0),  // 1
    Menu(552, "ICON_ORDER", 32973, 32973, 0, 0, 5),  // 2
        Cmd(553, nullptr, 33311, 33311, 0, 0),  // 0
        Cmd(554, nullptr, 33554, 33554, 0, 0),  // 1
        Cmd(555, nullptr, 34225, 34225, 0, 0),  // 2
        Cmd(556, nullptr, 33684, 33684, 0, 0),  // 3
        Cmd(557, nullptr, 33192, 33192, 0, 0),  // 4
    Sep(),  // 3
    Menu(558, "ICON_ORDER", 33992, 33992, 0, 0, 3),  // 4
        Cmd(559, nullptr, 33219, 33219, 0, 0),  // 0
        Cmd(560, nullptr, 34262, 34262, 0, 0),  // 1
        Cmd(561, nullptr, 33458, 33458, 0, 0),  // 2
    Menu(562, "ICON_ORDER", 32960, 32960, 0, 0, 5),  // 5
        Cmd(563, nullptr, 33991, 33991, 0, 0),  // 0
        Cmd(564, nullptr, 33335, 33335, 0, 0),  // 1
        Cmd(565, nullptr, 33218, 33218, 0, 0),  // 2
        Cmd(566, nullptr, 34858, 34858, 0, 0),  // 3
        Cmd(567, nullptr, 34746, 34746, 0, 0),  // 4
    Menu(568, "ICON_ORDER", 33579, 33579, 0, 0, 4),  // 6
        Cmd(569, nullptr, 34496, 34496, 0, 0),  // 0
        Cmd(570, nullptr, 34828, 34224, 0, 0),  // 1
        Cmd(572, nullptr, 33739, 33739, 0, 0),  // 2
        Cmd(573, nullptr, 32982, 32982, 0, 0),  // 3
    Sep(),  // 7
    Cmd(574, "ICON_EDIT", 34785, 34785, 0, 0),  // 8
    Cmd(575, "ICON_EDIT", 34495, 34495, 0, 0),  // 9
    Sep(),  // 10
    Cmd(546, "ICON_TOOL_FULLSCREEN", 32894, 32894, 0, 0),  // 11
    Cmd(576, "ICON_TOOL_EXPAND", 33906, 33906, 0, 0),  // 12
    Cmd(577, "ICON_TOOL_REDUCE", 33508, 33508, 0, 0),  // 13
    Sep(),  // 14
    Cmd(578, "ICON_EDIT", 34745, 34745, 0, 0),  // 15
    Cmd(579, "ICON_EDIT", 34744, 34744, 0, 0),  // 16
    Cmd(580, "ICON_TOOL_FONT", 32959, 32959, 0, 0),  // 17
    // TOPO_SUBTOPOVIEWWHITESPACE
    Cmd(547, "ICON_FIND", 33612, 33612, 0, 0),  // 0
    Cmd(548, "ICON_ADD", 32837, 32837, 0, 0),  // 1
    Cmd(551, "ICON_ADD", 33580, 33580, 0, 0),  // 2
    Menu(552, "ICON_ORDER", 32973, 32973, 0, 0, 5),  // 3
        Cmd(553, nullptr, 33311, 33311, 0, 0),  // 0
        Cmd(554, nullptr, 33554, 33554, 0, 0),  // 1
        Cmd(555, nullptr, 34225, 34225, 0, 0),  // 2
        Cmd(556, nullptr, 33684, 33684, 0, 0),  // 3
        Cmd(557, nullptr, 33192, 33192, 0, 0),  // 4
    Sep(),  // 4
    Menu(558, "ICON_ORDER", 33992, 33992, 0, 0, 3),  // 5
        Cmd(559, nullptr, 33219, 33219, 0, 0),  // 0
        Cmd(560, nullptr, 34262, 34262, 0, 0),  // 1
        Cmd(561, nullptr, 33458, 33458, 0, 0),  // 2
    Menu(562, "ICON_ORDER", 32960, 32960, 0, 0, 5),  // 6
        Cmd(563, nullptr, 33991, 33991, 0, 0),  // 0
        Cmd(564, nullptr, 33335, 33335, 0, 0),  // 1
        Cmd(565, nullptr, 33218, 33218, 0, 0),  // 2
        Cmd(566, nullptr, 34858, 34858, 0, 0),  // 3
        Cmd(567, nullptr, 34746, 34746, 0, 0),  // 4
    Menu(568, "ICON_ORDER", 33579, 33579, 0, 0, 4),  // 7
        Cmd(569, nullptr, 34496, 34496, 0, 0),  // 0
        Cmd(570, nullptr, 34828, 34224, 0, 0),  // 1
        Cmd(572, nullptr, 33739, 33739, 0, 0),  // 2
        Cmd(573, nullptr, 32982, 32982, 0, 0),  // 3
    Sep(),  // 8
    Cmd(574, "ICON_EDIT", 34785, 34785, 0, 0),  // 9
    Cmd(575, "ICON_EDIT", 34495, 34495, 0, 0),  // 10
    Sep(),  // 11
    Cmd(546, "ICON_TOOL_FULLSCREEN", 32894, 32894, 0, 0),  // 12
    Cmd(576, "ICON_TOOL_EXPAND", 33906, 33906, 0, 0),  // 13
    Cmd(577, "ICON_TOOL_REDUCE", 33508, 33508, 0, 0),  // 14
    Sep(),  // 15
    Cmd(578, "ICON_EDIT", 34745, 34745, 0, 0),  // 16
    Cmd(579, "ICON_EDIT", 34744, 34744, 0, 0),  // 17
    Cmd(580, "ICON_TOOL_FONT", 32959, 32959, 0, 0),  // 18
    // TOOL_MENU_LOGICMAP
    Cmd(413, "ICON_FIND", 33612, 33612, 0, 0),  // 0
    Cmd(391, "ICON_ADD", 32837, 32837, 0, 0),  // 1
    Cmd(395, "ICON_ADD", 32979, 32979, 0, 0),  // 2
    Cmd(392, "ICON_ADD", 33580, 33580, 0, 0),  // 3
    Sep(),  // 4
    Menu(415, "ICON_ORDER", 33992, 33992, 0, 0, 3),  // 5
        Cmd(416, nullptr, 33219, 33219, 0, 0),  // 0
        Cmd(418, nullptr, 34262, 34262, 0, 0),  // 1
        Cmd(417, nullptr, 33458, 33458, 0, 0),  // 2
    Menu(421, "ICON_ORDER", 32960, 32960, 0, 0, 5),  // 6
        Cmd(422, nullptr, 33991, 33991, 0, 0),  // 0
        Cmd(423, nullptr, 33335, 33335, 0, 0),  // 1
        Cmd(424, nullptr, 33218, 33218, 0, 0),  // 2
        Cmd(426, nullptr, 34858, 34858, 0, 0),  // 3
        Cmd(425, nullptr, 34746, 34746, 0, 0),  // 4
    Menu(427, "ICON_ORDER", 33579, 33579, 0, 0, 1),  // 7
        Cmd(428, nullptr, 34496, 34496, 0, 0),  // 0
    Sep(),  // 8
    Cmd(434, "ICON_EDIT", 34785, 34785, 0, 0),  // 9
    Cmd(435, "ICON_EDIT", 34495, 34495, 0, kHidden),  // 10
    Sep(),  // 11
    Cmd(412, "ICON_TOOL_FULLSCREEN", 32894, 32894, 0, 0),  // 12
    Cmd(438, "ICON_TOOL_EXPAND", 33906, 33906, 0, 0),  // 13
    Cmd(439, "ICON_TOOL_REDUCE", 33508, 33508, 0, 0),  // 14
    Sep(),  // 15
    Cmd(440, "ICON_EDIT", 34745, 34745, 0, 0),  // 16
    Cmd(441, "ICON_EDIT", 34744, 34744, 0, 0),  // 17
    Cmd(453, "ICON_TOOL_FONT", 32959, 32959, 0, 0),  // 18
    // TOOL_ACCENDANT
    Cmd(273, "ICON_FIND", 34503, 34503, 0, 0),  // 0
    Sep(),  // 1
    Cmd(344, "ICON_EXPORT", 34767, 34767, 0, 0),  // 2
    Cmd(277, "ICON_EXPORT", 34712, 34712, 0, 0),  // 3
    // TOOL_MAINTAIN
    Cmd(273, "ICON_FIND", 34503, 34503, 0, 0),  // 0
    Sep(),  // 1
    Cmd(344, "ICON_EXPORT", 34767, 34767, 0, 0),  // 2
    Cmd(277, "ICON_EXPORT", 34712, 34712, 0, 0),  // 3
    // TOOL_MONITORSTATIS
    Cmd(273, "ICON_FIND", 34503, 34503, 0, 0),  // 0
    Sep(),  // 1
    Cmd(344, "ICON_EXPORT", 34767, 34767, 0, 0),  // 2
    Cmd(277, "ICON_EXPORT", 34712, 34712, 0, 0),  // 3
    // TOOL_DEVICEALLDLG_MENU
    Cmd(258, nullptr, 33805, 33805, 0, 0),  // 0
    // TOOL_DEVICECOMDLG_MENU
    Cmd(257, nullptr, 33158, 33158, 0, 0),  // 0
    Cmd(271, nullptr, 33520, 33520, 0, 0),  // 1
    // TOOL_VISIOSHOW
    Cmd(412, "ICON_TOOL_FULLSCREEN", 32894, 32894, 0, 0),  // 0
    // TOOL_TOPN_MENU
    Cmd(581, "ICON_ADD", 32926, 32926, 0, 0),  // 0
    Cmd(582, "ICON_EDIT", 33158, 33158, 0, 0),  // 1
    Cmd(583, "ICON_DELETE", 33520, 33520, 0, 0),  // 2
    // TOOL_TOPN_ALERT_MENU
    Cmd(585, "ICON_ADD", 32926, 32926, 0, 0),  // 0
    Cmd(586, "ICON_EDIT", 33158, 33158, 0, 0),  // 1
    Cmd(587, "ICON_DELETE", 33520, 33520, 0, 0),  // 2
    // TOOL_TOPN_DMNG_MENU
    Cmd(258, "ICON_ADD", 32926, 32926, 0, 0),  // 0
    Cmd(257, "ICON_EDIT", 33158, 33158, 0, 0),  // 1
    Cmd(271, "ICON_DELETE", 33520, 33520, 0, 0),  // 2
    // TOOL_TOPN_DDETAIL_MENU
    Cmd(361, "ICON_FIND", 32947, 32947, 0, 0),  // 0
    Cmd(362, "ICON_FIND", 33978, 33978, 0, 0),  // 1
    Cmd(363, "ICON_FIND", 32809, 32809, 0, 0),  // 2
    Cmd(364, "ICON_FIND", 32846, 32846, 0, 0),  // 3
    Cmd(366, "ICON_FIND", 34601, 34601, 0, 0),  // 4
    Sep(),  // 5
    Cmd(344, "ICON_EXPORT", 34767, 34767, 0, 0),  // 6
    Cmd(277, "ICON_EXPORT", 34712, 34712, 0, 0),  // 7
    // TOOL_TOPN_ADD_MENU
    Cmd(581, "ICON_ADD", 32926, 32926, 0, 0),  // 0
    // TOOL_TOPN_EDIT_MENU
    Cmd(582, "ICON_EDIT", 61277, 61277, 0, 0),  // 0
    Cmd(583, "ICON_DELETE", 61278, 61278, 0, 0),  // 1
    // TOOL_TOPN_TCHART_MENU
    Cmd(361, "ICON_FIND", 32947, 32947, 0, 0),  // 0
    Cmd(362, "ICON_FIND", 33978, 33978, 0, 0),  // 1
    Cmd(363, "ICON_FIND", 32809, 32809, 0, 0),  // 2
    Cmd(364, "ICON_FIND", 32846, 32846, 0, 0),  // 3
    Cmd(366, "ICON_FIND", 34601, 34601, 0, 0),  // 4
    Sep(),  // 5
    Cmd(584, "ICON_EDIT", 34495, 34495, 0, 0),  // 6
    Cmd(344, "ICON_EXPORT", 34767, 34767, 0, 0),  // 7
    // TOOL_TOPN_ALERTDETAIL_MENU
    Cmd(361, "ICON_FIND", 32947, 32947, 0, 0),  // 0
    Cmd(362, "ICON_FIND", 33978, 33978, 0, 0),  // 1
    Cmd(363, "ICON_FIND", 32809, 32809, 0, 0),  // 2
    Cmd(364, "ICON_FIND", 32846, 32846, 0, 0),  // 3
    Cmd(366, "ICON_FIND", 34601, 34601, 0, 0),  // 4
    Sep(),  // 5
    Cmd(584, "ICON_EDIT", 34495, 34495, 0, 0),  // 6
    Cmd(344, "ICON_EXPORT", 34767, 34767, 0, 0),  // 7
    Cmd(277, "ICON_EXPORT", 34712, 34712, 0, 0),  // 8
    // TOOL_TOPN_LIST_MENU
    Cmd(582, "ICON_CONFIG", 34796, 34796, 0, 0),  // 0
    // TOOL_GISTOPO
    Cmd(546, "ICON_TOOL_FULLSCREEN", 32894, 32894, 0, 0),  // 0
    Cmd(576, "ICON_TOOL_EXPAND", 33906, 33906, 0, 0),  // 1
    Cmd(577, "ICON_TOOL_REDUCE", 33508, 33508, 0, 0),  // 2
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 3
    // TOOL_ALERTEVENTVIEW
    Cmd(258, "ICON_EDIT", 33926, 33926, 0, 0),  // 0
    Cmd(591, nullptr, 33028, 33028, 0, 0),  // 1
    Cmd(592, nullptr, 34434, 34434, 0, 0),  // 2
    Cmd(271, "ICON_DELETE", 33646, 33646, 0, 0),  // 3
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 4
    // TOOL_MENU_LOGICMNG
    Cmd(257, "ICON_EDIT", 33158, 33158, 0, 0),  // 0
    Cmd(271, "ICON_DELETE", 33520, 33520, 0, 0),  // 1
    // TOOL_NIMBUSMNGVIEW
    Cmd(273, "ICON_FIND", 34910, 34910, 0, 0),  // 0
    Cmd(594, "ICON_REFRESH", 33801, 33801, 0, 0),  // 1
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 2
    // TOOL_SYSLOG_MENU
    Cmd(258, "ICON_ADD", 34430, 34430, 0, 0),  // 0
    Cmd(257, "ICON_EDIT", 33158, 33158, 0, 0),  // 1
    Cmd(271, "ICON_DELETE", 33520, 33520, 0, 0),  // 2
    Sep(),  // 3
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 4
    Cmd(344, "ICON_EXPORT", 34767, 34767, 0, 0),  // 5
    // TOOL_SNMPTRAP_MENU
    Cmd(258, "ICON_ADD", 34430, 34430, 0, 0),  // 0
    Cmd(257, "ICON_EDIT", 33158, 33158, 0, 0),  // 1
    Cmd(271, "ICON_DELETE", 33520, 33520, 0, 0),  // 2
    Sep(),  // 3
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 4
    Cmd(344, "ICON_EXPORT", 34767, 34767, 0, 0),  // 5
    // TOOL_ORIGINALREPORT
    Cmd(493, "ICON_ADD", 32979, 32979, 0, 0),  // 0
    Cmd(494, "ICON_ADD", 34223, 34223, 0, 0),  // 1
    Sep(),  // 2
    Cmd(361, "ICON_FIND", 32947, 32947, 0, 0),  // 3
    Cmd(362, "ICON_FIND", 33978, 33978, 0, 0),  // 4
    Cmd(363, "ICON_FIND", 32809, 32809, 0, 0),  // 5
    Cmd(364, "ICON_FIND", 32846, 32846, 0, 0),  // 6
    Cmd(366, "ICON_FIND", 34601, 34601, 0, 0),  // 7
    Sep(),  // 8
    Cmd(344, "ICON_EXPORT", 34767, 34767, 0, 0),  // 9
    // TOOL_HISTORYFLOWLIST
    Cmd(354, "ICON_ADD", 34430, 34430, 0, 0),  // 0
    Cmd(348, "ICON_EDIT", 33158, 33158, 0, 0),  // 1
    Cmd(349, "ICON_DELETE", 33520, 33520, 0, 0),  // 2
    // TOOL_URLFAULTREPORT
    Cmd(358, "ICON_EDIT", 33158, 33158, 0, 0),  // 0
    Sep(),  // 1
    Cmd(361, "ICON_FIND", 32947, 32947, 0, 0),  // 2
    Cmd(362, "ICON_FIND", 33978, 33978, 0, 0),  // 3
    Cmd(363, "ICON_FIND", 32809, 32809, 0, 0),  // 4
    Cmd(364, "ICON_FIND", 32846, 32846, 0, 0),  // 5
    Cmd(366, "ICON_FIND", 34601, 34601, 0, 0),  // 6
    Sep(),  // 7
    Cmd(601, "ICON_EXPORT", 33569, 33569, 0, 0),  // 8
    // TOOL_STATISLIST
    Cmd(493, "ICON_ADD", 34430, 34430, 0, 0),  // 0
    Cmd(495, "ICON_EDIT", 33158, 33158, 0, 0),  // 1
    Cmd(496, "ICON_DELETE", 33520, 33520, 0, 0),  // 2
    // TOOL_ORIGINALLIST
    Cmd(493, "ICON_ADD", 34430, 34430, 0, 0),  // 0
    Cmd(495, "ICON_EDIT", 33158, 33158, 0, 0),  // 1
    Cmd(496, "ICON_DELETE", 33520, 33520, 0, 0),  // 2
    // TOOL_GROUPDEVICE_MENU
    Cmd(267, "ICON_ALLOW", 34802, 34802, 0, 0),  // 0
    Cmd(264, "ICON_FOBIT", 33020, 33020, 0, 0),  // 1
    Sep(),  // 2
    Cmd(271, "ICON_DELETE", 33520, 33520, 0, 0),  // 3
    Sep(),  // 4
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 5
    // TOOL_OVERVIEW_MENU
    Cmd(257, "ICON_EDIT", 33158, 33158, 0, 0),  // 0
    Cmd(603, nullptr, 33834, 33834, 0, 0),  // 1
    Cmd(602, nullptr, 224, 224, 0, 0),  // 2
    Sep(),  // 3
    Cmd(267, "ICON_ALLOW", 34802, 34802, 0, 0),  // 4
    Cmd(264, "ICON_FOBIT", 33020, 33020, 0, 0),  // 5
    Cmd(596, "ICON_FOBIT", 170, 170, 0, 0),  // 6
    Sep(),  // 7
    Cmd(259, "ICON_TEST", 34165, 34165, 0, 0),  // 8
    Cmd(260, "ICON_TEST", 34254, 34254, 0, 0),  // 9
    Cmd(309, "ICON_REFRESH", 33401, 33401, 0, 0),  // 10
    // TOPO_RIGHT_POP
    Cmd(450, nullptr, 33158, 33158, 0, 0),  // 0
    Cmd(451, nullptr, 34743, 34743, 0, 0),  // 1
    Cmd(452, nullptr, 33578, 33578, 0, 0),  // 2
    Cmd(392, nullptr, 33580, 33580, 0, 0),  // 3
    Sep(),  // 4
    Menu(256, "ICON_ORDER", 33990, 33990, 0, 0, 2),  // 5
        Cmd(460, nullptr, 34742, 34742, 0, 0),  // 0
        Cmd(461, nullptr, 34741, 34741, 0, 0),  // 1
    Cmd(462, nullptr, 34806, 34806, 0, 0),  // 6
    Cmd(463, nullptr, 33171, 33171, 0, 0),  // 7
    Cmd(464, nullptr, 34069, 34069, 0, 0),  // 8
    Cmd(465, nullptr, 62872, 62872, 0, 0),  // 9
    Cmd(458, nullptr, 34807, 34807, 0, 0),  // 10
    Cmd(459, nullptr, 33885, 33885, 0, 0),  // 11
    Sep(),  // 12
    Cmd(467, nullptr, 34740, 34740, 0, 0),  // 13
    Cmd(445, nullptr, 34068, 34068, 0, 0),  // 14
    Cmd(484, nullptr, 34683, 34683, 0, 0),  // 15
    Sep(),  // 16
    Menu(534, "ICON_ORDER", 33473, 33473, 0, 0, 6),  // 17
        CmdText(535, nullptr, "Ping", "Ping", 0, 0),  // 0
        CmdText(536, nullptr, "Telnet", "Telnet", 0, 0),  // 1
        CmdText(537, nullptr, "SSH", "SSH", 0, 0),  // 2
        CmdText(538, nullptr, "TraceRoute", "TraceRoute", 0, 0),  // 3
        CmdText(539, nullptr, "Terminal Client", "Terminal Client", 0, 0),  // 4
        CmdText(540, nullptr, "Https", "Https", 0, 0),  // 5
    Cmd(408, nullptr, 34620, 34620, 0, 0),  // 18
    Cmd(409, nullptr, 34493, 34493, 0, 0),  // 19
    CmdText(436, nullptr, "设为核心设备", "设为核心设备", 0, 0),  // 20
    // TOOL_TOPOBOX_HUB
    Cmd(452, nullptr, 33520, 33520, 0, 0),  // 0
    // TOOL_TOPOBOX_STATIC
    Cmd(452, nullptr, 33520, 33520, 0, 0),  // 0
    Cmd(450, nullptr, 33158, 33158, 0, 0),  // 1
    Cmd(456, nullptr, 32959, 32959, 0, 0),  // 2
    Cmd(393, nullptr, 32903, 32903, 0, 0),  // 3
    // TOOL_TOPOBOX_CHILDTOP
    Cmd(444, nullptr, 34070, 34070, 0, 0),  // 0
    // TOOL_TOPOBOX_CONTAINER
    Cmd(405, nullptr, 34748, 34748, 0, 0),  // 0
    Cmd(406, nullptr, 34492, 34492, 0, 0),  // 1
    Cmd(404, nullptr, 33520, 33520, 0, 0),  // 2
    // TOOL_TOPOCHART_CLICKE
    Cmd(477, nullptr, 147, 147, 0, 0),  // 0
    Cmd(478, nullptr, 148, 148, 0, 0),  // 1
    Sep(),  // 2
    Cmd(413, "ICON_FIND", 33612, 33612, 0, 0),  // 3
    Cmd(414, "ICON_FIND", 237, 237, 0, 0),  // 4
    Menu(256, "ICON_ORDER", 34430, 34430, 0, 0, 4),  // 5
        Cmd(391, nullptr, 32837, 32837, 0, 0),  // 0
        Cmd(402, nullptr, 33581, 33581, 0, 0),  // 1
        Cmd(392, nullptr, 33580, 33580, 0, 0),  // 2
        Cmd(403, nullptr, 32836, 32836, 0, 0),  // 3
    Menu(401, "ICON_ORDER", 32973, 32973, 0, 0, 5),  // 6
        Cmd(396, nullptr, 33311, 33311, 0, 0),  // 0
        Cmd(397, nullptr, 33781, 33781, 0, 0),  // 1
        Cmd(398, nullptr, 34225, 34225, 0, 0),  // 2
        Cmd(399, nullptr, 33684, 33684, 0, 0),  // 3
        Cmd(400, nullptr, 33192, 33192, 0, 0),  // 4
    Sep(),  // 7
    Menu(415, "ICON_ORDER", 33992, 33992, 0, 0, 4),  // 8
        Cmd(416, nullptr, 33219, 33219, 0, 0),  // 0
        Cmd(418, nullptr, 34262, 34262, 0, 0),  // 1
        Cmd(417, nullptr, 34261, 34261, 0, 0),  // 2
        CmdText(419, nullptr, "设置背景颜色", "设置背景颜色", 0, 0),  // 3
    Menu(421, "ICON_ORDER", 32960, 32960, 0, 0, 5),  // 9
        Cmd(422, nullptr, 33991, 33991, 0, 0),  // 0
        Cmd(423, nullptr, 33335, 33335, 0, 0),  // 1
        Cmd(424, nullptr, 33218, 33218, 0, 0),  // 2
        Cmd(426, nullptr, 34858, 34858, 0, 0),  // 3
        Cmd(425, nullptr, 34746, 34746, 0, 0),  // 4
    Menu(427, "ICON_ORDER", 33579, 33579, 0, 0, 8),  // 10
        CmdText(482, nullptr, "不显示线路信息", "不显示线路信息", 0, 0),  // 0
        CmdText(481, nullptr, "不显示本图和子图线路信息", "不显示线路信息", 0, 0),  // 1
        CmdText(479, nullptr, "显示线路流量", "显示线路流量", 0, 0),  // 2
        CmdText(480, nullptr, "显示本图和子图线路流量", "显示线路流量", 0, 0),  // 3
        Cmd(428, nullptr, 34496, 34496, 0, 0),  // 4
        Cmd(431, nullptr, 34196, 34196, 0, 0),  // 5
        Cmd(430, nullptr, 34828, 34828, 0, 0),  // 6
        Cmd(388, nullptr, 33739, 33739, 0, 0),  // 7
    Sep(),  // 11
    Cmd(434, nullptr, 34785, 34785, 0, 0),  // 12
    Cmd(435, nullptr, 34495, 34495, 0, 0),  // 13
    Sep(),  // 14
    Cmd(412, "ICON_TOOL_FULLSCREEN", 32894, 32894, 0, 0),  // 15
    Cmd(438, "ICON_TOOL_EXPAND", 33906, 33906, 0, 0),  // 16
    Cmd(439, "ICON_TOOL_REDUCE", 33508, 33508, 0, 0),  // 17
    CmdText(437, nullptr, "返回上一级", "返回上一级", 0, 0),  // 18
    Sep(),  // 19
    Cmd(440, nullptr, 34745, 34745, 0, 0),  // 20
    Cmd(441, nullptr, 34744, 34744, 0, 0),  // 21
    Menu(401, "ICON_ORDER", 236, 236, 0, 0, 2),  // 22
        Cmd(453, nullptr, 32959, 32959, 0, 0),  // 0
        CmdText(455, nullptr, "设置线路字体", "设置线路字体", 0, 0),  // 1
    // TOOL_TOPOLOGIC_LINE
    Cmd(471, nullptr, 34151, 34151, 0, 0),  // 0
    Cmd(447, nullptr, 33456, 33456, 0, 0),  // 1
    Cmd(473, nullptr, 34738, 34738, 0, 0),  // 2
    Cmd(474, nullptr, 34381, 34381, 0, 0),  // 3
    Cmd(475, nullptr, 33576, 33576, 0, 0),  // 4
    Cmd(476, nullptr, 33090, 33090, 0, 0),  // 5
    Cmd(432, nullptr, 272, 272, 0, 0),  // 6
    // TOOL_TOPLREADER_LINE
    Cmd(394, nullptr, 34151, 34151, 0, 0),  // 0
    Cmd(447, nullptr, 33456, 33456, 0, 0),  // 1
    Cmd(473, nullptr, 34738, 34738, 0, 0),  // 2
    Cmd(474, nullptr, 34381, 34381, 0, 0),  // 3
    Cmd(475, nullptr, 33576, 33576, 0, 0),  // 4
    Cmd(476, nullptr, 33090, 33090, 0, 0),  // 5
    Cmd(432, nullptr, 272, 272, 0, 0),  // 6
    // TOOL_LOGICTOPO_MENU
    Cmd(477, nullptr, 147, 147, 0, 0),  // 0
    Cmd(478, nullptr, 148, 148, 0, 0),  // 1
    Sep(),  // 2
    Cmd(413, "ICON_FIND", 33612, 33612, 0, 0),  // 3
    Menu(256, "ICON_ORDER", 34430, 34430, 0, 0, 5),  // 4
        CmdText(391, nullptr, "添加已有设备", "添加已有设备", 0, 0),  // 0
        Cmd(395, nullptr, 32979, 32979, 0, 0),  // 1
        Cmd(402, nullptr, 33581, 33581, 0, 0),  // 2
        Cmd(403, nullptr, 32836, 32836, 0, 0),  // 3
        Cmd(392, nullptr, 33580, 33580, 0, 0),  // 4
    Cmd(263, nullptr, 33645, 33645, 0, 0),  // 5
    Sep(),  // 6
    Menu(415, "ICON_ORDER", 33992, 33992, 0, 0, 4),  // 7
        Cmd(416, nullptr, 33219, 33219, 0, 0),  // 0
        Cmd(418, nullptr, 34262, 34262, 0, 0),  // 1
        Cmd(417, nullptr, 34261, 34261, 0, 0),  // 2
        CmdText(419, nullptr, "设置背景颜色", "设置背景颜色", 0, 0),  // 3
    Menu(421, "ICON_ORDER", 32960, 32960, 0, 0, 5),  // 8
        Cmd(422, nullptr, 33991, 33991, 0, 0),  // 0
        Cmd(423, nullptr, 33335, 33335, 0, 0),  // 1
        Cmd(424, nullptr, 33218, 33218, 0, 0),  // 2
        Cmd(426, nullptr, 34858, 34858, 0, 0),  // 3
        Cmd(425, nullptr, 34746, 34746, 0, 0),  // 4
    Menu(427, "ICON_ORDER", 33579, 33579, 0, 0, 6),  // 9
        CmdText(482, nullptr, "不显示线路信息", "不显示线路信息", 0, 0),  // 0
        CmdText(481, nullptr, "不显示本图和子图线路信息", "不显示线路信息", 0, 0),  // 1
        CmdText(479, nullptr, "显示线路流量", "显示线路流量", 0, 0),  // 2
        CmdText(480, nullptr, "显示本图和子图线路流量", "显示线路流量", 0, 0),  // 3
        Cmd(428, nullptr, 34496, 34496, 0, 0),  // 4
        Cmd(388, nullptr, 272, 272, 0, 0),  // 5
    Sep(),  // 10
    Cmd(434, nullptr, 34785, 34785, 0, 0),  // 11
    Cmd(435, nullptr, 34495, 34495, 0, 0),  // 12
    Sep(),  // 13
    Cmd(412, nullptr, 34625, 34625, 0, 0),  // 14
    Cmd(438, "ICON_TOOL_EXPAND", 33906, 33906, 0, 0),  // 15
    Cmd(439, "ICON_TOOL_REDUCE", 33508, 33508, 0, 0),  // 16
    Cmd(429, nullptr, 149, 149, 0, 0),  // 17
    Sep(),  // 18
    Cmd(440, nullptr, 34745, 34745, 0, 0),  // 19
    Cmd(441, nullptr, 34744, 34744, 0, 0),  // 20
    Cmd(453, "ICON_TOOL_FONT", 32959, 32959, 0, 0),  // 21
    CmdText(455, "ICON_TOOL_FONT", "设置线路字体", "设置线路字体", 0, 0),  // 22
    CmdText(437, nullptr, "返回上一级", "返回上一级", 0, 0),  // 23
    // TOOL_LOGICDEVICE_MENU
    Cmd(450, nullptr, 33158, 33158, 0, 0),  // 0
    CmdText(262, nullptr, "复制", "复制", 0, 0),  // 1
    Menu(0, "ICON_ORDER", 33847, 33847, 0, 0, 2),  // 2
        Cmd(410, nullptr, 32856, 32856, 0, 0),  // 0
        Cmd(411, nullptr, 34621, 34621, 0, 0),  // 1
    Sep(),  // 3
    Cmd(408, nullptr, 34620, 34620, 0, 0),  // 4
    Cmd(409, nullptr, 34493, 34493, 0, 0),  // 5
    Cmd(452, nullptr, 33578, 33578, 0, 0),  // 6
    Cmd(392, nullptr, 33580, 33580, 0, 0),  // 7
    CmdText(449, nullptr, "快速添加线路", "快速添加线路", 0, 0),  // 8
    Sep(),  // 9
    Menu(256, "ICON_ORDER", 33990, 33990, 0, 0, 2),  // 10
        Cmd(460, nullptr, 34742, 34742, 0, 0),  // 0
        Cmd(461, nullptr, 34741, 34741, 0, 0),  // 1
    Sep(),  // 11
    CmdText(445, nullptr, "选中设备收成容器", "选中设备收成容器", 0, 0),  // 12
    CmdText(451, nullptr, "监测状态", "监测状态", 0, 0),  // 13
    CmdText(448, nullptr, "转到设备管理界面", "转到设备管理界面", 0, 0),  // 14
    CmdText(411, nullptr, "转到Visio视图", "转到Visio视图", 0, 0),  // 15
    // TOOL_LOGICMAPMENU
    Cmd(444, nullptr, 34116, 34116, 0, 0),  // 0
    Cmd(392, nullptr, 34857, 34857, 0, 0),  // 1
    CmdText(449, nullptr, "快速添加线路", "快速添加线路", 0, 0),  // 2
    // TOOL_LOGICSTATICMENU
    Cmd(452, nullptr, 33520, 33520, 0, 0),  // 0
    Cmd(450, nullptr, 33158, 33158, 0, 0),  // 1
    CmdText(262, nullptr, "复制", "复制", 0, 0),  // 2
    Cmd(456, nullptr, 32959, 32959, 0, 0),  // 3
    // TOOL_LOGICQUOTAMENU
    Cmd(452, nullptr, 33520, 33520, 0, 0),  // 0
    Cmd(456, nullptr, 32959, 32959, 0, 0),  // 1
    // TOOL_LOGICCONTAINMENU
    Cmd(405, nullptr, 34748, 34748, 0, 0),  // 0
    Cmd(406, nullptr, 34492, 34492, 0, 0),  // 1
    Cmd(404, nullptr, 33520, 33520, 0, 0),  // 2
    // TOOL_LOGICLINEMENU
    Cmd(471, nullptr, 34151, 34151, 0, 0),  // 0
    Cmd(447, nullptr, 33456, 33456, 0, 0),  // 1
    Cmd(473, nullptr, 34738, 34738, 0, 0),  // 2
    Cmd(474, nullptr, 34381, 34381, 0, 0),  // 3
    Cmd(475, nullptr, 33576, 33576, 0, 0),  // 4
    Cmd(476, nullptr, 33090, 33090, 0, 0),  // 5
    Cmd(387, nullptr, 272, 272, 0, 0),  // 6
    // TOOL_DEVICE_REPORT_MENU
    Cmd(623, "ICON_ADD", 61310, 61310, 0, 0),  // 0
    Cmd(622, "ICON_EDIT", 61317, 61317, 0, 0),  // 1
    Cmd(621, "ICON_FIND", 61318, 61318, 0, 0),  // 2
    Cmd(624, "ICON_EDIT", 61320, 61320, 0, 0),  // 3
    Cmd(625, "ICON_DELETE", 61319, 61319, 0, 0),  // 4
    // TOOL_DEVICE_REPORT_DLV_MENU
    Cmd(622, "ICON_EDIT", 61317, 61317, 0, 0),  // 0
    CmdText(628, "ICON_EDIT", "Email", "Email", 0, 0),  // 1
    Cmd(626, "ICON_FIND", 61318, 61318, 0, 0),  // 2
    CmdText(630, "ICON_COPY", "复制地址", "复制地址", 0, 0),  // 3
    Cmd(627, "ICON_DELETE", 61319, 61319, 0, 0),  // 4
    // TOOL_DEVICE_REPORT_DATAREP_MENU
    Cmd(628, "ICON_EDIT", 61321, 61321, 0, 0),  // 0
    // TOOL_NETCFG_OBJECT
    Cmd(641, "NETCONFIG_REFRESH", 61373, 61373, 0, 0),  // 0
    Sep(),  // 1
    Cmd(633, "NETCONFIG_ADD", 61354, 61354, 0, 0),  // 2
    Cmd(644, "NETCONFIG_BATCHIMPORT", 61376, 61376, 0, 0),  // 3
    Cmd(638, "NETCONFIG_DOWNLOAD", 61360, 61360, 0, 0),  // 4
    Sep(),  // 5
    Cmd(635, "NETCONFIG_EDIT", 61356, 61356, 0, 0),  // 6
    Cmd(636, "NETCONFIG_SAVE", 61357, 61357, 0, 0),  // 7
    Cmd(640, "NETCONFIG_SAVETOFILE", 61372, 61372, 0, 0),  // 8
    Sep(),  // 9
    Cmd(634, "NETCONFIG_COMPARE", 61355, 61355, 0, 0),  // 10
    Sep(),  // 11
    Cmd(637, "NETCONFIG_DELETE", 61358, 61358, 0, 0),  // 12
    Cmd(639, "NETCONFIG_CLEAR", 61371, 61371, 0, 0),  // 13
    // TOOL_SNMPTRAP_OBJECT
    Sel(361, "ICON_FIND", 32967, 32967, 1, kSelected),  // 0
    Sel(363, "ICON_FIND", 32809, 32809, 1, 0),  // 1
    Sel(364, "ICON_FIND", 32846, 32846, 1, 0),  // 2
    Sel(365, "ICON_FIND", 33683, 33683, 1, 0),  // 3
    Sel(366, "ICON_FIND", 34601, 34601, 1, 0),  // 4
    Sep(),  // 5
    Cmd(631, nullptr, 294, 294, 0, 0),  // 6
    Sep(),  // 7
    Menu(257, "ICON_ORDER", 34590, 34590, 0, 0, 4),  // 8
        Cmd(262, nullptr, 225, 225, 0, 0),  // 0
        Cmd(309, nullptr, 33401, 33401, 0, 0),  // 1
        Cmd(276, nullptr, 34767, 34767, 0, 0),  // 2
        Cmd(277, nullptr, 34712, 34712, 0, 0),  // 3
    // TOOL_SYSLOG_OBJECT
    Sel(361, "ICON_FIND", 32967, 32967, 1, kSelected),  // 0
    Sel(363, "ICON_FIND", 32809, 32809, 1, 0),  // 1
    Sel(364, "ICON_FIND", 32846, 32846, 1, 0),  // 2
    Sel(365, "ICON_FIND", 33683, 33683, 1, 0),  // 3
    Sel(366, "ICON_FIND", 34601, 34601, 1, 0),  // 4
    Sep(),  // 5
    Cmd(631, nullptr, 294, 294, 0, 0),  // 6
    Sep(),  // 7
    Menu(257, "ICON_ORDER", 34590, 34590, 0, 0, 4),  // 8
        Cmd(262, nullptr, 225, 225, 0, 0),  // 0
        Cmd(309, nullptr, 33401, 33401, 0, 0),  // 1
        Cmd(276, nullptr, 34767, 34767, 0, 0),  // 2
        Cmd(277, nullptr, 34712, 34712, 0, 0),  // 3
    // TOOL_SYSLOGCENTER_OBJECT
    Sel(361, "ICON_FIND", 32967, 32967, 1, kSelected),  // 0
    Sel(363, "ICON_FIND", 32809, 32809, 1, 0),  // 1
    Sel(364, "ICON_FIND", 32846, 32846, 1, 0),  // 2
    Sel(365, "ICON_FIND", 33683, 33683, 1, 0),  // 3
    Sel(366, "ICON_FIND", 34601, 34601, 1, 0),  // 4
    Sep(),  // 5
    Cmd(631, nullptr, 294, 294, 0, 0),  // 6
    Sep(),  // 7
    Menu(257, "ICON_ORDER", 34590, 34590, 0, 0, 4),  // 8
        Cmd(262, nullptr, 225, 225, 0, 0),  // 0
        Cmd(309, nullptr, 33401, 33401, 0, 0),  // 1
        Cmd(276, nullptr, 34767, 34767, 0, 0),  // 2
        Cmd(277, nullptr, 34712, 34712, 0, 0),  // 3
    // TOOL_SNMPTRAPCENTER_OBJECT
    Sel(361, "ICON_FIND", 32967, 32967, 1, kSelected),  // 0
    Sel(363, "ICON_FIND", 32809, 32809, 1, 0),  // 1
    Sel(364, "ICON_FIND", 32846, 32846, 1, 0),  // 2
    Sel(365, "ICON_FIND", 33683, 33683, 1, 0),  // 3
    Sel(366, "ICON_FIND", 34601, 34601, 1, 0),  // 4
    Sep(),  // 5
    Cmd(631, nullptr, 294, 294, 0, 0),  // 6
    Sep(),  // 7
    Menu(257, "ICON_ORDER", 34590, 34590, 0, 0, 4),  // 8
        Cmd(262, nullptr, 225, 225, 0, 0),  // 0
        Cmd(309, nullptr, 33401, 33401, 0, 0),  // 1
        Cmd(276, nullptr, 34767, 34767, 0, 0),  // 2
        Cmd(277, nullptr, 34712, 34712, 0, 0),  // 3
};

// Each entry is a key, the index of its first row in kItems and its number of top-level items. The
// index counts all rows, the number leaves a pop-up's children out. TOOL_ALLDEVICE_VIEW starts at
// 217 with 4 items, two of them pop-ups with 5 and 2 children, so it covers 4 + 5 + 2 = 11 rows
// and the next bar starts at 228. A row added to a bar moves the start of all bars after it by
// one.
constexpr CommandBarRow kBars[] = {
    {"TOOL_MONITOR_GROUP", 0, 11},
    {"TOOL_SE", 15, 12},
    {"TOOL_GROUP_OPERATE", 31, 9},
    {"TOOL_DEVICE_OPERATE", 40, 14},
    {"TOPO_TOPOGROUP_L", 54, 2},
    {"MAINTOPO_L", 56, 2},
    {"TOOL_STATISTIC_VIEW", 58, 6},
    {"TOOL_MONITOR_OBJECT", 64, 15},
    {"TOOL_MONITOR_SITE", 79, 13},
    {"TOOL_TASK_VISA", 92, 5},
    {"TOOL_TASK_ABSOLUT", 97, 5},
    {"TOOL_TASK_SYSSET", 102, 2},
    {"TOOL_OPERATELOGVIEW", 104, 8},
    {"TOOL_ALERTLOGVIEW", 112, 8},
    {"TOOL_EVENTVIEW", 120, 8},
    {"TOOL_SYSLOGVIEW", 128, 4},
    {"TOOL_ALERTGROUP", 132, 7},
    {"TOOL_ALERTSETVIEW", 139, 12},
    {"TOOL_ALERTGROUPADD", 151, 1},
    {"TOOL_ALERTGROUPEDIT", 152, 5},
    {"TOOL_ALERTTREESETADD", 157, 1},
    {"TOOL_ALERTTREESETEDIT", 158, 6},
    {"TOOL_EMAIL_SEND", 164, 7},
    {"TOOL_EMAIL_RECEIVE", 171, 8},
    {"TOOL_SMSCOM_SEND", 179, 7},
    {"TOOL_SMS_RECEIVE", 186, 8},
    {"TOOL_SMSDLL_SEND", 194, 7},
    {"TOOL_ALERTTEMPLATEMSG", 201, 5},
    {"TOOL_ALERTTEMPLATEEMIAL", 206, 5},
    {"TOOL_DEVICE_DROP_EDIT", 211, 1},
    {"TOOL_DEVICE_DROP_EDITNAME", 212, 1},
    {"TOOL_VSIO_VIEW", 213, 4},
    {"TOOL_ALLDEVICE_VIEW", 217, 4},
    {"TOOL_VIEWMONITOR_VIEW", 228, 12},
    {"TOOL_MONITOR_VIEWPOP", 240, 2},
    {"TOOL_MONOTOR_TEST", 242, 2},
    {"TOOL_HANDTAIL_VIEW", 244, 13},
    {"TOOL_MYVIEW", 257, 10},
    {"TOOL_HANDTAIL_GROUP", 269, 3},
    {"TOOL_MYVIEW_GROUP", 272, 5},
    {"TOOL_ADD_REALREPORT", 277, 1},
    {"TOOL_EDIT_REALREPORT", 278, 2},
    {"TOOL_REALREPORT", 280, 3},
    {"TOOL_REALREPORT_MONITOR", 283, 4},
    {"TOOL_ALERTREPORT", 287, 9},
    {"TOOL_HISTORYFLOW_TCHART", 296, 13},
    {"TOOL_HISTORYFLOW_LIST", 309, 4},
    {"TOOL_HISTORYFLOW_CONFIG", 313, 2},
    {"TOOL_FAULTCATEGORY_ADD", 315, 1},
    {"TOOL_FAULTCATEGORY", 316, 3},
    {"TOOL_FAULTSTATIS", 319, 3},
    {"TOOL_DEVICEALERTEVENT", 322, 9},
    {"TOOL_FAULTSTATIS_ADD", 331, 1},
    {"TOOL_FAULTREPORT", 332, 7},
    {"TOOL_SITEREPORTNETWORK", 339, 16},
    {"TOOL_SITE_REPORT", 361, 15},
    {"TOOL_SITE_REPORTEX", 382, 10},
    {"TOOL_SITE_LIST", 394, 11},
    {"TOOL_SE_GROUP", 410, 10},
    {"TOOL_TOTAL_REPORT", 424, 13},
    {"TOOL_TOTAL_REPORT_PC", 437, 18},
    {"TOOL_LISTTOEXCEL", 462, 1},
    {"TOOL_USER", 463, 8},
    {"TOOL_USERGROUP", 471, 4},
    {"TOOL_STATISREPORT", 475, 15},
    {"TOOL_STATISLISTREPORT", 490, 2},
    {"TOOL_STATISREPORTEDIT", 492, 6},
    {"TOOL_STATISTREEEDIT", 498, 2},
    {"TOOL_HISTORYFLOW_EDIT", 500, 2},
    {"TOPO_RIGHTTOPOROOT", 502, 4},
    {"TOPO_RIGHTTOPOGROUPTOOL", 506, 2},
    {"TOPO_RIGHTTOPOTOOL", 508, 6},
    {"TOPO_RIGHTTOPOONLYTOOL", 514, 2},
    {"TOPO_MAINTOPOVIEWWHITESPACE", 516, 18},
    {"TOPO_SUBTOPOVIEWWHITESPACE", 551, 19},
    {"TOOL_MENU_LOGICMAP", 587, 19},
    {"TOOL_ACCENDANT", 615, 4},
    {"TOOL_MAINTAIN", 619, 4},
    {"TOOL_MONITORSTATIS", 623, 4},
    {"TOOL_DEVICEALLDLG_MENU", 627, 1},
    {"TOOL_DEVICECOMDLG_MENU", 628, 2},
    {"TOOL_VISIOSHOW", 630, 1},
    {"TOOL_TOPN_MENU", 631, 3},
    {"TOOL_TOPN_ALERT_MENU", 634, 3},
    {"TOOL_TOPN_DMNG_MENU", 637, 3},
    {"TOOL_TOPN_DDETAIL_MENU", 640, 8},
    {"TOOL_TOPN_ADD_MENU", 648, 1},
    {"TOOL_TOPN_EDIT_MENU", 649, 2},
    {"TOOL_TOPN_TCHART_MENU", 651, 8},
    {"TOOL_TOPN_ALERTDETAIL_MENU", 659, 9},
    {"TOOL_TOPN_LIST_MENU", 668, 1},
    {"TOOL_GISTOPO", 669, 4},
    {"TOOL_ALERTEVENTVIEW", 673, 5},
    {"TOOL_MENU_LOGICMNG", 678, 2},
    {"TOOL_NIMBUSMNGVIEW", 680, 3},
    {"TOOL_SYSLOG_MENU", 683, 6},
    {"TOOL_SNMPTRAP_MENU", 689, 6},
    {"TOOL_ORIGINALREPORT", 695, 10},
    {"TOOL_HISTORYFLOWLIST", 705, 3},
    {"TOOL_URLFAULTREPORT", 708, 9},
    {"TOOL_STATISLIST", 717, 3},
    {"TOOL_ORIGINALLIST", 720, 3},
    {"TOOL_GROUPDEVICE_MENU", 723, 6},
    {"TOOL_OVERVIEW_MENU", 729, 11},
    {"TOPO_RIGHT_POP", 740, 21},
    {"TOOL_TOPOBOX_HUB", 769, 1},
    {"TOOL_TOPOBOX_STATIC", 770, 4},
    {"TOOL_TOPOBOX_CHILDTOP", 774, 1},
    {"TOOL_TOPOBOX_CONTAINER", 775, 3},
    {"TOOL_TOPOCHART_CLICKE", 778, 23},
    {"TOOL_TOPOLOGIC_LINE", 829, 7},
    {"TOOL_TOPLREADER_LINE", 836, 7},
    {"TOOL_LOGICTOPO_MENU", 843, 24},
    {"TOOL_LOGICDEVICE_MENU", 887, 16},
    {"TOOL_LOGICMAPMENU", 907, 3},
    {"TOOL_LOGICSTATICMENU", 910, 4},
    {"TOOL_LOGICQUOTAMENU", 914, 2},
    {"TOOL_LOGICCONTAINMENU", 916, 3},
    {"TOOL_LOGICLINEMENU", 919, 7},
    {"TOOL_DEVICE_REPORT_MENU", 926, 5},
    {"TOOL_DEVICE_REPORT_DLV_MENU", 931, 5},
    {"TOOL_DEVICE_REPORT_DATAREP_MENU", 936, 1},
    {"TOOL_NETCFG_OBJECT", 937, 14},
    {"TOOL_SNMPTRAP_OBJECT", 951, 9},
    {"TOOL_SYSLOG_OBJECT", 964, 9},
    {"TOOL_SYSLOGCENTER_OBJECT", 977, 9},
    {"TOOL_SNMPTRAPCENTER_OBJECT", 990, 9},
};

// clang-format on

// The view-layout pop-up and the chart-type pop-up that several bars hold a copy of.
// clang-format off
constexpr CommandBarItemRow kViewLayoutItems[] = {
    Menu(0, "ICON_ORDER", 33061, 33061, 0, 0, 15),  // 0
        Cmd(1, "ICON_VIEW", 33260, 33260, 1, 0),  // 0
        Cmd(2, "ICON_VIEW", 33142, 33142, 1, 0),  // 1
        Cmd(3, "ICON_VIEW", 33008, 33008, 1, 0),  // 2
        Cmd(4, "ICON_VIEW", 32883, 32883, 1, 0),  // 3
        Cmd(5, "ICON_VIEW", 34795, 34795, 1, 0),  // 4
        Cmd(6, "ICON_VIEW", 34540, 34540, 1, 0),  // 5
        Cmd(7, "ICON_VIEW", 34424, 34424, 1, 0),  // 6
        Cmd(8, "ICON_VIEW", 32882, 32882, 1, 0),  // 7
        Cmd(9, "ICON_VIEW", 34664, 34664, 1, 0),  // 8
        Cmd(10, "ICON_VIEW", 34539, 34539, 1, 0),  // 9
        Cmd(11, "ICON_VIEW", 34299, 34299, 1, 0),  // 10
        Cmd(12, "ICON_VIEW", 34171, 34171, 1, 0),  // 11
        Cmd(13, "ICON_VIEW", 33904, 33904, 1, 0),  // 12
        Cmd(14, "ICON_VIEW", 34902, 34902, 1, 0),  // 13
        Cmd(15, "ICON_VIEW", 34538, 34538, 1, 0),  // 14
};
// Its commands are in radio group 2 while those of the view-layout pop-up are in group 1.
// TOOL_HANDTAIL_VIEW holds a copy of each, and ClearRadioGroupSelection searches below pop-ups
// too, so sharing one number would let a choice in one pop-up clear the selection in the other.
constexpr CommandBarItemRow kChartTypeItems[] = {
    Menu(0, "ICON_ORDER", 33015, 33015, 0, 0, 4),  // 0
        Cmd(328, "ICON_LINE", 33269, 33269, 2, 0),  // 0
        Cmd(330, "ICON_AREA", 33017, 33017, 2, 0),  // 1
        Cmd(329, "ICON_BAR", 32893, 32893, 2, 0),  // 2
        Cmd(331, "HDANTAIL_ROOT", 157, 157, 2, 0),  // 3
};
// clang-format on

// Skips `count` items from `index` (pop-ups with their items); the index after them, or -1 when
// the table ends first.
constexpr int SkipItems(const CommandBarItemRow* items, int size, int index, int count) {
    // `count` is in items and `index` in rows, and the loop turns one into the other: each turn
    // uses up one item, however many rows it spans. With a count of 0 the index comes back
    // unchanged, which is why an empty bar has to be refused by the caller.
    for (int i = 0; i < count; ++i) {
        // The test runs before each row is read, so a count that reaches past the table is found
        // without reading beyond it. The negative half catches a -1 that a nested pop-up returned
        // in the turn before, so that a failure inside a pop-up ends the outer walk as well.
        if (index < 0 || index >= size) return -1;
        // The index moves on before the kind is looked at, because a pop-up's children begin at
        // the row right behind it.
        const CommandBarItemRow& item = items[index++];
        // The recursion handles pop-ups inside pop-ups, each with its own count. From row 7 of
        // kItems, a pop-up with 4 children, the index is 8 on entry and 12 on return, which is
        // where the next item of the bar stands. Placeholder rows are not of this kind and so
        // count as the single row they are.
        if (item.kind == Kind::Popup) index = SkipItems(items, size, index, item.childCount);
    }
    // This can be equal to `size` when the last item ends exactly with the table, and that is a
    // valid result. It can also be -1 from a pop-up that was the last item to skip, so callers
    // have to test for a negative value.
    return index;
}

// Every bar starts where the one before it ends, and the last ends with the table.
constexpr bool TableIsWellFormed() {
    // Converted to int so that it compares with the int indexes in the table rows and in
    // SkipItems, where -1 is a possible value.
    constexpr int size = static_cast<int>(std::size(kItems));
    // The row at which the next bar has to start. It is computed from the items alone, and the
    // firstItem written in kBars is compared with it, so the two tables check each other.
    int next = 0;
    // The bars have to stand in the same order as their rows in kItems, since each start is
    // derived from the end of the bar before.
    for (const CommandBarRow& bar : kBars) {
        // A start that is too high would leave rows belonging to no bar, and one that is too low
        // would share rows between two bars; either one fails here. The count is tested as well
        // because a bar with 0 items would leave `next` where it is and could go unnoticed.
        if (bar.firstItem != next || bar.itemCount <= 0) return false;
        // For TOOL_SE this goes from 15 over 12 items, one of them a pop-up with 4 children, to 15
        // + 12 + 4 = 31, and TOOL_GROUP_OPERATE has to start there.
        next = SkipItems(kItems, size, next, bar.itemCount);
        // Stops before a -1 is used as the expected start of the following bar. It means that an
        // item count or a child count runs past the end of kItems.
        if (next < 0) return false;
    }
    // Rows left over behind the last bar make the table invalid too. The last bar starts at 990
    // and has 9 items and 4 children, so kItems has to hold 1003 rows.
    return next == size;
}
// Pins the number of bars, so adding or removing one needs this line changed too. The check below
// would not notice a bar taken out together with its rows when the later starts were adjusted.
static_assert(std::size(kBars) == 127);
// Evaluated by the compiler, and a mismatch stops the build. It is what lets BuildItem and
// BuildCommandBar index kItems without a bounds check. A row added to TOOL_SE with kBars left as
// it is fails here, as the walk cannot end on the new table size. Only counts and positions are
// compared: rows in the wrong order within a bar pass.
static_assert(TableIsWellFormed());
// Skipping one item has to use up the whole table, 1 pop-up and 15 children making 16 rows.
// BuildShared builds the first item and nothing else, so a row not covered by the pop-up's child
// count would silently be missing from the menu; here it stops the build.
static_assert(SkipItems(kViewLayoutItems, std::size(kViewLayoutItems), 0, 1) ==
              static_cast<int>(std::size(kViewLayoutItems)));
// The same rule for the chart types: 1 pop-up and 4 children are 5 rows. A fifth chart type needs
// both a new row and a child count of 5.
static_assert(SkipItems(kChartTypeItems, std::size(kChartTypeItems), 0, 1) ==
              static_cast<int>(std::size(kChartTypeItems)));

// The text source used when a caller passes none. It gives LoadText the one-argument form whose
// address the builders can store in a CommandBarTextFn.
std::string AppText(unsigned id) { return LoadText(id); }

// Lets a unique_ptr hold items that come from CreateDSMenuItem and have to go back through
// FreeDSMenuItem and not through delete. With it, an early return in the builders below frees the
// item in hand without any clean-up code.
struct ItemDeleter {
    // Not called for a null pointer, as unique_ptr runs its deleter only when it holds something.
    // A failed creation therefore never gets here.
    void operator()(DSMenuItem* item) const { FreeDSMenuItem(item); }
};
using ItemPtr = std::unique_ptr<DSMenuItem, ItemDeleter>;

// Translates the table's kinds into the nKind numbers of a DSMenuItem. The tool-bar view sorts
// items by these numbers: toolbar_rows compares with 1 and 256 exactly and tests bit 0x10 for
// commands. A number changed here changes how rows are measured, hit and opened there.
int ItemKind(Kind kind) {
    switch (kind) {
        case Kind::Command:
            // This is 0x10, the bit that IsCommand in toolbar_rows tests.
            return 16;
        case Kind::Selectable:
            // Keeps bit 0x10, so a selectable item still counts as a command for IsCommand, and
            // adds 0x1000 to tell it from a plain one. This is a kind bit; the 0x1000 that means
            // selected belongs to nState, a different field.
            return 0x1010;
        case Kind::Separator:
            // Has to stay the same as the number BuildItem passes when it makes a separator
            // itself. The tool-bar view gives this kind a row of 9 pixels, where the others take
            // 23.
            return 256;
        default:
            // Stands for pop-ups. The two placeholder kinds would end up here as well, but
            // BuildItem replaces them with a shared pop-up before it asks for a kind. A new kind
            // added to the enumeration without its own case would turn into a pop-up.
            return 1;
    }
}

// Declared ahead because BuildItem calls it for placeholder rows while it calls BuildItem in turn.
// This mutual recursion ends after one step, since neither shared table contains a placeholder
// row.
ItemPtr BuildShared(std::span<const CommandBarItemRow> items, CommandBarTextFn text);

// One item of the table (a pop-up with its items); `index` moves past what it used.
ItemPtr BuildItem(std::span<const CommandBarItemRow> items, int& index, CommandBarTextFn text) {
    // Takes the row and moves past it in one step, so that `index` already points at the first
    // child if this is a pop-up. The index is not checked: it is in range as long as the walk
    // started at a bar of kBars or at row 0 of a shared table, which the compile-time checks
    // cover. The reference stays valid because the rows are constant tables that live as long as
    // the program.
    const CommandBarItemRow& row = items[index++];
    // Owns the item until it is returned, so each return of null below also frees what was built
    // up to then.
    ItemPtr item;
    // Placeholder rows are resolved first. What they produce still passes through the common steps
    // at the end, so the placeholder's own open flag applies to the copy.
    if (row.kind == Kind::ViewLayout || row.kind == Kind::ChartType) {
        // Both arms are written as spans because the two arrays have different lengths, 16 and 5
        // rows. As bare arrays they would decay to pointers in the conditional and their lengths
        // would be lost.
        const std::span<const CommandBarItemRow> shared =
            row.kind == Kind::ViewLayout ? std::span<const CommandBarItemRow>(kViewLayoutItems)
                                         : std::span<const CommandBarItemRow>(kChartTypeItems);
        // Each placeholder gets a copy of its own, so a bar can open or select items in it without
        // changing the same pop-up in another bar. The walk through the shared table uses a
        // separate index; `index` here has moved by the one placeholder row and must not move
        // further.
        item = BuildShared(shared, text);
    } else if (row.kind == Kind::Separator) {
        // Has no id, texts or icon, and the kind is given directly as 256. The text function is
        // not called for it.
        item.reset(CreateDSMenuItem(0, 256, 0, nullptr, nullptr, nullptr));
    } else {
        // Hold the converted texts for the creation call below. The character pointers taken from
        // them are good only until the end of this block.
        std::string caption, tooltip;
        // A caption in the row wins over the ids. Rows made by Cmd, Sel and Menu leave the pointer
        // null and go to the lookup; rows made by CmdText have it set.
        if (row.caption != nullptr) {
            // Literals in the table are read as UTF-8 and converted before use, while texts found
            // by id are used just as the text function returns them. A literal handed on directly
            // would skip that conversion, which matters for the Chinese ones.
            caption = tarvex::from_utf8(row.caption);
            // A row with a literal caption and no tooltip shows its caption as the tooltip. The
            // fallback keeps a null pointer from reaching the conversion.
            tooltip = tarvex::from_utf8(row.tooltip != nullptr ? row.tooltip : row.caption);
        } else {
            // The lookup happens at each build, so a bar carries the texts that the text function
            // gave at that moment. A tree that is already built does not follow a later change; it
            // has to be built again.
            caption = text(row.captionId);
            // A separate lookup, as the two ids can differ: command 333 in TOOL_MYVIEW has caption
            // 32894 and tooltip 34455.
            tooltip = text(row.tooltipId);
        }
        // The open bit is masked out of the flags and set further down, in one place for plain
        // pop-ups and for placeholders. The other bits go in here, for example kSelected on the
        // first row of TOOL_SYSLOG_OBJECT or kHidden on command 435 of TOOL_MENU_LOGICMAP.
        item.reset(CreateDSMenuItem(row.commandId, ItemKind(row.kind),
                                    row.flags & ~kCommandItemOpen, caption.c_str(), tooltip.c_str(),
                                    row.iconKey));
    }
    // Catches a failed creation from all three branches, including a shared pop-up that could not
    // be built, before the pointer is used below. The caller gives up its whole tree on a null, so
    // a bar is never delivered with an item missing.
    if (!item) return nullptr;
    // Placeholders do not enter this loop although their result is a pop-up: the test is on the
    // row's kind, and the copy already has its children from the shared table. The children are
    // appended in table order, which is the order they are shown in.
    if (row.kind == Kind::Popup)
        for (int i = 0; i < row.childCount; ++i) {
            // Passes the same `index` on by reference. Each call moves it past one child with all
            // its descendants, so after childCount turns it stands on the first row behind the
            // pop-up, the same row that SkipItems computes.
            ItemPtr child = BuildItem(items, index, text);
            // The null test comes first, so a missing child is never handed to the append call. A
            // negative result means the append failed; the child is then still owned here, and the
            // return frees both it and the unfinished pop-up.
            if (!child || AppendDSMenuSubItem(item.get(), child.get()) < 0) return nullptr;
            // From here the child belongs to the tree under `item`. Releasing it before the append
            // had succeeded would lose it on a failure, and not releasing it at all would free it
            // at the end of this turn while the pop-up still refers to it.
            child.release();
        }
    // The radio group is kept in the item's value, where ClearRadioGroupSelection looks for it.
    // Group 0 means that the item belongs to none, and the call is then left out. Placeholder rows
    // have group 0, so the value of the copied pop-up is left alone.
    if (row.radioGroup != 0) SetDSMenuItemValue(item.get(), row.radioGroup);
    // Added to nState with an or, so bits set at creation stay. For the chart placeholder of
    // TOOL_HANDTAIL_VIEW this line is the one that opens the copy, because the pop-up row in
    // kChartTypeItems has flags 0.
    if (row.flags & kCommandItemOpen) item->nState |= kCommandItemOpen;
    // Ownership moves to the caller, with the children already hanging below the item. `index` is
    // now on the first row after this item and is ready for the next call.
    return item;
}

// Builds the first top-level item of a table that stands on its own, and that item is the whole
// menu: the asserts above make sure that both shared tables consist of one pop-up and its
// children. Null when any part of it could not be made.
ItemPtr BuildShared(std::span<const CommandBarItemRow> items, CommandBarTextFn text) {
    // A fresh index for each call, so a shared table is read from its start every time and the
    // position in the bar table is left untouched.
    int index = 0;
    // The index is dropped afterwards, as nothing follows the one pop-up in these tables.
    return BuildItem(items, index, text);
}

}  // namespace

// A view of the constant table, not a copy. It stays valid for the whole run of the program, and
// the entries come in the order in which their rows stand in kItems, not sorted by key.
std::span<const CommandBarRow> CommandBarCatalogue() { return kBars; }

// The firstItem of a bar is an index into this span. A reader that walks it has to step over
// pop-ups the way SkipItems does, since itemCount leaves their children out. The rows of the two
// shared pop-ups are not in it; a bar that uses them shows a placeholder row instead.
std::span<const CommandBarItemRow> CommandBarCatalogueItems() { return kItems; }

// Finds a bar by its exact key, with upper and lower case distinct. The result points into the
// constant table, so it needs no freeing and can be kept and passed on to BuildCommandBar.
const CommandBarRow* FindCommandBarRow(std::string_view key) {
    // A plain scan from the top over 127 entries, comparing the characters and not the pointers.
    // If a key stood in the table twice, the first entry would be the one found.
    for (const CommandBarRow& bar : kBars)
        if (key == bar.key) return &bar;
    // An unknown or empty key ends here. BuildCommandBar takes a reference, so its caller has to
    // test for this null before going on.
    return nullptr;
}

// Builds the tree of one bar and gives it to the caller, who has to free it with FreeDSMenuItem.
// `bar` has to be an entry of this catalogue: its start and count are used on kItems without a
// check, and the compile-time checks cover the entries of kBars alone. Each call makes a new tree,
// so changes to one do not show in another.
DSMenuItem* BuildCommandBar(const CommandBarRow& bar, CommandBarTextFn text) {
    // Replaced once at the top, so the calls below can use the function without testing it again.
    if (text == nullptr) text = &AppText;
    // The root is a pop-up with command id 0 that carries the bar's key as both caption and
    // tooltip; the key is not translated. It holds the bar's items and takes no row itself, since
    // WalkRows starts with the children of the item it is given.
    ItemPtr root(CreateDSMenuItem(0, 1, 0, bar.key, bar.key, nullptr));
    // Without a root there is nothing to append to, so the texts are not looked up either.
    if (!root) return nullptr;
    // Starts at a table row, not at an item position. For TOOL_SE this is 15, because the 11 items
    // of the bar before it take up 15 rows.
    int index = bar.firstItem;
    // Counts the top-level items only. The rows of a pop-up are used up within one call of
    // BuildItem, so `i` and `index` drift apart: in TOOL_SE the pop-up is item 7 at row 22, and
    // the separator after it is item 8 at row 27.
    for (int i = 0; i < bar.itemCount; ++i) {
        // Advances `index` past the item and any children, so the next turn finds the following
        // item without further arithmetic.
        ItemPtr item = BuildItem(kItems, index, text);
        // One failed item or append gives up the whole bar. The current item and the root are both
        // freed on the way out by their owners here, and the caller sees null, not a shorter bar.
        if (!item || AppendDSMenuSubItem(root.get(), item.get()) < 0) return nullptr;
        // The tree owns the item once the append has succeeded; the local pointer has to let go of
        // it, or the item would be freed at the end of this turn.
        item.release();
    }
    // Gives up ownership on success alone. The returns above leave the root with its owner, which
    // frees it.
    return root.release();
}

// Gives the view-layout pop-up on its own, without a bar around it: the item returned is the
// pop-up with its 15 layouts, and its commands have the ids 1 to 15. It is closed, as its row has
// flags 0. The caller owns it and gets null when it could not be built.
DSMenuItem* BuildViewLayoutMenu(CommandBarTextFn text) {
    // The text function is settled here because BuildShared and BuildItem call it without a test.
    // The release hands the raw pointer out, and for a failed build that pointer is null.
    return BuildShared(kViewLayoutItems, text != nullptr ? text : &AppText).release();
}

// The same for the chart-type pop-up with its 4 commands, 328, 330, 329 and 331 in display order.
// It too comes back closed; the open state seen in TOOL_HANDTAIL_VIEW belongs to that bar's
// placeholder row and not to the shared table.
DSMenuItem* BuildChartTypeMenu(CommandBarTextFn text) {
    // Makes a new tree on each call, so the result can be appended to a menu or freed without
    // regard to the copies that bars already hold.
    return BuildShared(kChartTypeItems, text != nullptr ? text : &AppText).release();
}
