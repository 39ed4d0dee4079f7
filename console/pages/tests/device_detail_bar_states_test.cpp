// The device detail page's two command bars: what the right and the disabled marks of the node
// or the selected monitors make of them, and the monitor bar when a row is picked.
#include "console/pages/node/device_detail_bar_states.h"

#include <gtest/gtest.h>

#include "console/pages/node/command_bar_rights.h"

namespace {

using Positions = std::vector<int>;

// Builds an expected plan in one expression. The lists hold button positions, and showAll is left
// out by the callers except for a mixed selection.
BarStatePlan Plan(int editCommand, int editText, Positions disable, Positions enable,
                  Positions hide, bool showAll = false) {
    BarStatePlan plan;
    plan.editCommand = editCommand;
    plan.editText = editText;
    plan.disable = std::move(disable);
    plan.enable = std::move(enable);
    plan.hide = std::move(hide);
    plan.showAll = showAll;
    return plan;
}

// The first mark means disabled outright, the second disabled for a time.
const DisableMarks kEnabled{};
const DisableMarks kDisabled{true, false};
const DisableMarks kTimed{false, true};

TEST(DeviceDetailBarStatesTest, DeviceBarByRightAndTheDevicesMarks) {
    struct Case {
        const char* name;
        bool operate;
        const DisableMarks* node;
        BarStatePlan want;
    };
    // Without the right to operate, the edit button turns into a view button and positions 2 to 12
    // are disabled, whatever the marks. With the right, 7 takes turns with 8 and 9: an enabled
    // device hides 7, a disabled one offers only 7. Position 13 is hidden only when the device is
    // disabled outright, and a missing object changes nothing.
    const Case cases[] = {
        {"view only", false, &kEnabled,
         Plan(294, kViewCaptionText, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {}, {})},
        {"operate, enabled", true, &kEnabled, Plan(0, 0, {}, {8, 9, 13}, {7})},
        {"operate, disabled", true, &kDisabled, Plan(0, 0, {}, {7}, {8, 9, 13})},
        {"operate, for a time", true, &kTimed, Plan(0, 0, {}, {7}, {8, 9})},
        {"operate, no object", true, nullptr, Plan(0, 0, {}, {}, {})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlanBarStates(kDeviceBarKey, c.operate, c.node, {}, 0), c.want);
    }
}

TEST(DeviceDetailBarStatesTest, MonitorBarBySelection) {
    struct Case {
        const char* name;
        bool operate;
        const DisableMarks* node;
        std::vector<DisableMarks> selected;
        // Given apart from the marks because a selected row may have no object: one case has a
        // count of 1 and no marks at all.
        int count;
        BarStatePlan want;
    };
    const int edit = kEditCaptionText;
    // With the right to operate, the selected monitors decide and not the node: in the "two
    // disabled" case the node is enabled and 4 is still the one offered. A single timed monitor
    // keeps 10 and 11, but a timed one together with a disabled one hides them. A mixed selection
    // needs both directions, so nothing is hidden and showAll is set.
    const std::vector<Case> cases = {
        {"view only",
         false,
         &kEnabled,
         {kEnabled},
         1,
         Plan(298, kViewCaptionText, {2, 3, 4, 5, 6, 7, 8, 9}, {}, {})},
        {"one enabled", true, &kEnabled, {kEnabled}, 1, Plan(298, edit, {}, {5, 6, 10, 11}, {4})},
        {"one disabled",
         true,
         &kDisabled,
         {kDisabled},
         1,
         Plan(298, edit, {}, {4}, {5, 6, 10, 11})},
        // Disabled for a time: allow offered, the tests stay.
        {"one timed", true, &kTimed, {kTimed}, 1, Plan(298, edit, {}, {4}, {5, 6})},
        {"one without object", true, nullptr, {}, 1, Plan(298, edit, {}, {}, {})},
        {"two enabled",
         true,
         &kEnabled,
         {kEnabled, kEnabled},
         2,
         Plan(298, edit, {}, {5, 6, 10, 11}, {4})},
        {"enabled and disabled",
         true,
         &kEnabled,
         {kEnabled, kDisabled},
         2,
         Plan(298, edit, {}, {4, 5, 6, 10, 11}, {}, true)},
        {"two disabled",
         true,
         &kEnabled,
         {kTimed, kDisabled},
         2,
         Plan(298, edit, {}, {4}, {5, 6, 10, 11})},
        {"none selected", true, &kEnabled, {}, 0, Plan(298, edit, {}, {}, {})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlanBarStates(kMonitorBarKey, c.operate, c.node, c.selected, c.count), c.want);
    }
    // A bar with another key gets an empty plan, even with the right to operate.
    EXPECT_EQ(PlanBarStates("TOOL_OTHER", true, &kEnabled, {}, 0), BarStatePlan{});
}

TEST(DeviceDetailBarStatesTest, PickedMonitorBarByTheRightsOnItsDevice) {
    struct Case {
        bool operate, view, extra;
        BarStatePlan want;
    };
    // Position 0 follows the view right and 2, 4, 5, 7 and 8 follow operate. The extra right
    // matters only for 10: without it 10 is disabled in the second case, but in the last case it
    // cannot save 10 once viewing is refused.
    const Case cases[] = {
        {true, true, true, Plan(0, 0, {}, {0, 2, 4, 5, 7, 8, 10}, {})},
        {true, true, false, Plan(0, 0, {10}, {0, 2, 4, 5, 7, 8}, {})},
        {false, true, true, Plan(0, 0, {2, 4, 5, 7, 8}, {0}, {})},
        {false, false, true, Plan(0, 0, {0, 2, 4, 5, 7, 8, 10}, {}, {})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.operate << c.view << c.extra);
        EXPECT_EQ(PlanPickedMonitorBar(c.operate, c.view, c.extra), c.want);
    }
}

}  // namespace
