// The logic map editor's clicks, keys and drawn arrows: the rules apart from the window (box
// menus by node and mode, the device menu's mask against the catalogue, arrow keys, the arrow
// geometry, the traffic pop-up's rows, checked card texts).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "console/core/base_app_helpers.h"
#include "console/frame/command_bar_registry.h"
#include "console/mapeditors/arrow_spread.h"
#include "console/mapeditors/logic_click_rules.h"
#include "platform/codepage.h"
#include "skin/controls/ds_menu_item.h"

namespace logic_events_test {

// Checks the editor's rules with tables of inputs and wanted results, without making a page or a
// chart. Facts about a clicked box lead to a menu key and, for the device menu, to a mask laid
// over the registered command bars; keys lead to steps, pairs of points to angles and control
// points, and traffic figures and card values to texts. The tests share no data of their own, but
// the command bars live in a registry that has to be filled before they are looked up and is
// released afterwards.
TEST(LogicClickRules, EachBoxKindAndModeOpensItsMenu) {
    const struct {
        LogicBoxFacts facts;
        const char* key;
    } cases[] = {
        {{true, LogicNodeKind::kDevice, "1.SD.1", 1}, ""},
        {{false, LogicNodeKind::kNone, "contain", 1}, "TOOL_LOGICCONTAINMENU"},
        {{false, LogicNodeKind::kNone, "CONTAIN", 1}, "TOOL_LOGICCONTAINMENU"},
        {{false, LogicNodeKind::kNone, "contain", 2}, ""},
        {{false, LogicNodeKind::kNone, "container", 1}, ""},
        {{false, LogicNodeKind::kChildMap, "Logic.SD.1.SD.1", 1}, "TOOL_LOGICMAPMENU"},
        {{false, LogicNodeKind::kChildMap, "Logic.SD.1.SD.1", 2}, "TOOL_LOGICMAPMENU"},
        {{false, LogicNodeKind::kQuota, "Logic.SD.1.prop.quota.1", 1}, "TOOL_LOGICQUOTAMENU"},
        {{false, LogicNodeKind::kQuota, "Logic.SD.1.prop.quota.1", 2}, ""},
        {{false, LogicNodeKind::kStaticDevice, "x", 1}, "TOOL_LOGICSTATICMENU"},
        {{false, LogicNodeKind::kStaticDevice, "x", 2}, ""},
        {{false, LogicNodeKind::kDevice, "1.SD.1", 1}, "TOOL_LOGICDEVICE_MENU"},
        {{false, LogicNodeKind::kDevice, "1.SD.1", 2}, "TOOL_LOGICDEVICE_MENU"},
    };
    // The first flag outranks the node kind: with it set, 1.SD.1 gets no menu, without it the
    // device menu. The container id is compared whole and without regard to case, so CONTAIN
    // matches and container does not. Only child maps and devices keep a menu in style 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.facts.objectId) + " " + std::to_string(c.facts.showStyle));
        const LogicBoxMenu menu = LogicBoxMenuFor(c.facts);
        EXPECT_EQ(menu.key, c.key);
        // Only the device menu carries a mask; for the other keys, and for no menu, the optional
        // has to stay empty.
        EXPECT_EQ(menu.hiddenItems.has_value(), menu.key == "TOOL_LOGICDEVICE_MENU");
    }
}

// The device menu's mask marks, item by item, what the catalogue holds at each position: the
// edit mode shows 450 ... 445 (positions 0-12), the view mode 451, 448 and 411 (13-15).
TEST(LogicClickRules, TheDeviceMenuMaskShowsTheModesItemsOfTheCatalogue) {
    ASSERT_EQ(RegisterCommandBars(), 1);
    const char* key = "TOOL_LOGICDEVICE_MENU";
    // A 0 stands for a position whose command is not compared; an item still has to exist there.
    const int commands[16] = {450, 262, 0,   0, 408, 409, 452, 392,
                              449, 0,   256, 0, 445, 451, 448, 411};
    for (int position = 0; position < 16; ++position) {
        const DSMenuItem* item = FindCommandBarItem(key, position);
        ASSERT_NE(item, nullptr) << position;
        if (commands[position] != 0) {
            EXPECT_EQ(item->nCommandId, commands[position]) << position;
        }
    }
    // The menu ends after 16 items. An item added to the catalogue fails here until the table and
    // the mask cover it too.
    EXPECT_EQ(FindCommandBarItem(key, 16), nullptr);
    // The second round starts from the states the first one left: positions 13 to 15 are hidden
    // under style 1 and have to be shown again under style 2.
    for (int style : {1, 2}) {
        SCOPED_TRACE(style);
        const LogicBoxMenu menu = LogicBoxMenuFor({false, LogicNodeKind::kDevice, "1.SD.1", style});
        ASSERT_TRUE(menu.hiddenItems);
        SetCommandBarChecks(key, *menu.hiddenItems);
        for (int position = 0; position < 16; ++position) {
            // Bit 0x10 of the state hides an item. No position is shown in both styles.
            const bool shown = style == 1 ? position <= 12 : position >= 13;
            EXPECT_EQ((FindCommandBarItem(key, position)->nState & 0x10) == 0, shown) << position;
        }
    }
    ReleaseCommandBars();
}

// 0x25 to 0x28 are the Windows codes for left, up, right and down, and y grows downwards, so up is
// -1. Another key gives no value at all, not a step of 0, 0.
TEST(LogicClickRules, ArrowKeysStepByOne) {
    const struct {
        long key;
        bool step;
        LONG dx, dy;
    } cases[] = {{0x25, true, -1, 0}, {0x26, true, 0, -1}, {0x27, true, 1, 0},
                 {0x28, true, 0, 1},  {0x24, false, 0, 0}, {'A', false, 0, 0}};
    for (const auto& c : cases) {
        const std::optional<POINT> step = LogicKeyStep(c.key);
        ASSERT_EQ(step.has_value(), c.step) << c.key;
        if (!step) continue;
        EXPECT_EQ(step->x, c.dx) << c.key;
        EXPECT_EQ(step->y, c.dy) << c.key;
    }
}

TEST(ArrowSpread, AnglesAndLengthsOfTheMainDirections) {
    const struct {
        int x0, y0, x1, y1;
        double angle, length;
    } cases[] = {
        {0, 0, 10, 0, 0, 10},       {0, 0, 0, -10, 90, 10}, {0, 0, 0, 10, -90, 10},
        {0, 0, -10, 0, 180, 10},    {5, 5, 5, 5, 0, 0},     {0, 0, 3, -4, 53.1301, 5},
        {0, 0, -3, 4, 233.1301, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x1) + "," + std::to_string(c.y1));
        // No row wants -1, so a result that is never written fails the check.
        double angle = -1;
        double length = -1;
        ArrowAngleAndLength(c.x0, c.y0, c.x1, c.y1, angle, length);
        EXPECT_NEAR(angle, c.angle, 1e-3);
        EXPECT_NEAR(length, c.length, 1e-9);
    }
}

// The cases fit an offset of 5 * (index / 2 + 1) in whole numbers, positive for an even index and
// negative for an odd one: index 2 gives 10, index 3 gives -10.
TEST(ArrowSpread, ControlPointsAlternateSidesAndGrowEveryTwoArrows) {
    // A horizontal arrow from (0, 0) to (90, 0): thirds at 30 and 60; the right-hand side of
    // the direction is below (y grows downwards).
    const POINT first{0, 0};
    const POINT last{90, 0};
    const struct {
        int index;
        LONG y;
    } cases[] = {{0, 5}, {1, -5}, {2, 10}, {3, -10}};
    for (const auto& c : cases) {
        const SpreadPoints points = SpreadControlPoints(first, last, c.index);
        EXPECT_EQ(points.one.x, 30) << c.index;
        EXPECT_EQ(points.two.x, 60) << c.index;
        EXPECT_EQ(points.one.y, c.y) << c.index;
        EXPECT_EQ(points.two.y, c.y) << c.index;
    }
    // Straight down: the offset goes sideways.
    const SpreadPoints down = SpreadControlPoints(POINT{0, 0}, POINT{0, 90}, 0);
    EXPECT_EQ(down.one.y, 30);
    EXPECT_EQ(down.two.y, 60);
    // Only the distance is fixed for this direction, not the side.
    EXPECT_EQ(std::abs(down.one.x), 5);
    // Integer thirds of an odd span.
    const SpreadPoints odd = SpreadControlPoints(POINT{0, 0}, POINT{10, 0}, 1);
    // The thirds are cut, not rounded: 10 / 3 gives 3, and 20 / 3 gives 6 instead of 7.
    EXPECT_EQ(odd.one.x, 3);
    EXPECT_EQ(odd.two.x, 6);
}

// The first row puts the number 1500 into the caller's pattern and ignores the ready text in
// m_strIn, while the second takes m_strOut as it stands. The other rows format their numbers with
// two decimals.
TEST(LogicClickRules, TrafficRowsShowEachFigureOrItsCaptionAlone) {
    BandwidthText traffic;
    traffic.m_values[0] = 1500;
    traffic.m_strIn = "1.50Mb/s";
    traffic.m_values[1] = 20;
    traffic.m_strOut = "20.00Kb/s";
    traffic.m_values[2] = 3.5;
    traffic.m_values[3] = 0.25;
    traffic.m_values[4] = 1;
    const std::vector<std::string> rows =
        LogicTrafficRows(traffic, "Receive traffic: %.2f kbit/s", "Receive traffic: none");
    const std::vector<std::string> want = {
        "Receive traffic: 1500.00 kbit/s",       tarvex::from_utf8("出流量:   20.00Kb/s"),
        tarvex::from_utf8("广播包:   3.50包/s"), tarvex::from_utf8("丢包率:   0.25%"),
        tarvex::from_utf8("错包率:   1.00%"),
    };
    EXPECT_EQ(rows, want);
    // A value of -1 means no figure. m_strOut still holds its text here, yet the second row shows
    // the caption alone, so the number decides and not the text.
    for (double& value : traffic.m_values) value = -1;
    const std::vector<std::string> none = LogicTrafficRows(traffic, "In: %s", "In: none");
    const std::vector<std::string> captions = {
        "In: none", tarvex::from_utf8("出流量:   "), tarvex::from_utf8("广播包:   "),
        tarvex::from_utf8("丢包率:   "), tarvex::from_utf8("错包率:   ")};
    EXPECT_EQ(none, captions);
}

// A value can carry a text and a number, and the conversion picks one: %.2f takes 1500.0 and
// leaves 1.50Mb/s. A doubled percent sign is no second conversion. A pattern that does not fit is
// kept literally, with the value after a space, since a wrong conversion would misread its
// argument.
TEST(LogicClickRules, CardTextsAreFilledOnlyWhenTheirOneConversionFits) {
    const struct {
        const char* pattern;
        CardValue value;
        const char* text;
    } cases[] = {
        {"Device: %s", CardValue::Text("core"), "Device: core"},
        {"CPU: %.2f%%", CardValue::Number(12.345), "CPU: 12.35%"},
        {"In: %.2f kbit/s", {"1.50Mb/s", 1500.0}, "In: 1500.00 kbit/s"},
        // Another conversion, a second one, none, or one the value does not fit: the text and
        // then the value.
        {"Device: %s %s", CardValue::Text("core"), "Device: %s %s core"},
        {"Device", CardValue::Text("core"), "Device core"},
        {"CPU: %d", CardValue::Text("x"), "CPU: %d x"},
        {"CPU: %x", CardValue::Number(2), "CPU: %x 2.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FillLogicCardText(c.pattern, c.value), c.text) << c.pattern;
}

}  // namespace logic_events_test
