// The logic map editor's command rules and its moves between maps, by tables: placement, the
// delete question, the command tables, the box search, quick lines, reversing, the collect
// into a child map and the keys of parents and children.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/mapeditors/logic_collect_rules.h"
#include "console/mapeditors/logic_command_rules.h"
#include "console/maps/logic_line.h"
#include "console/maps/logic_map.h"
#include "console/maps/logic_topo_tree.h"
#include "console/maps/map_font.h"
#include "platform/gdi.h"

namespace logic_command_rules_test {

// Boxes start at 60, 50 and are 100 apart across and 80 apart down. The fourth sits at 360; the
// next would be at 460, past the bound of 400, so it goes to 60 in the next row, at 130.
TEST(LogicCommandRules, SevenBoxesAtABoundOf400WrapAfterFour) {
    LogicPlacement place = FirstLogicPlacement(0, 0);
    std::vector<std::pair<int, int>> seen;
    // The place is read first and advanced afterwards, so it holds the position of the next box
    // between calls.
    for (int i = 0; i < 7; ++i) {
        seen.emplace_back(place.x, place.y);
        AdvanceLogicPlacement(place, 400, 0);
    }
    EXPECT_EQ(seen,
              (std::vector<std::pair<int, int>>{
                  {60, 50}, {160, 50}, {260, 50}, {360, 50}, {60, 130}, {160, 130}, {260, 130}}));
    // Scrolled: rows start 60 right of the scroll position.
    place = FirstLogicPlacement(300, 200);
    EXPECT_EQ(place.x, 360);
    EXPECT_EQ(place.y, 250);
    // The bound is not shifted by the scroll position: 360 + 100 = 460 is past 400 and wraps,
    // though it would fit within 300 + 400. The row starts again at 300 + 60 = 360, and y goes
    // from 250 to 330.
    AdvanceLogicPlacement(place, 400, 300);
    EXPECT_EQ(place.x, 360);
    EXPECT_EQ(place.y, 330);
}

// An empty selection gives text 0, so there is nothing to ask. One box gets a text for its kind,
// and two or more share one text whatever their kinds. The address is wanted only for a single
// device or child map, even if a device comes first in a larger selection.
TEST(LogicCommandRules, TheDeleteQuestionBySelection) {
    using K = LogicBoxKind;
    const struct {
        std::vector<K> selected;
        unsigned text;
        bool address;
    } cases[] = {
        {{}, 0, false},
        {{K::kQuota}, 32834, false},
        {{K::kStaticDevice}, 33577, false},
        {{K::kDevice}, 34382, true},
        {{K::kChildMap}, 34382, true},
        {{K::kQuota, K::kQuota}, 33846, false},
        {{K::kDevice, K::kStaticDevice, K::kQuota}, 33846, false},
    };
    for (const auto& c : cases) {
        const LogicDeleteQuestion q = LogicDeleteQuestionFor(c.selected);
        EXPECT_EQ(q.text, c.text) << c.selected.size();
        EXPECT_EQ(q.withAddress, c.address) << c.selected.size();
    }
}

TEST(LogicCommandRules, CommandTables) {
    const struct {
        UINT command;
        // Zero is a real answer, style 0 for command 474 and mode 0 for 422, so a command outside
        // the table has to give nullopt. The values do not follow the command numbers either: 426
        // is mode 3 and 425 is mode 6, so they cannot be had by subtraction.
        std::optional<int> style, mode;
    } cases[] = {
        {473, 1, std::nullopt},
        {474, 0, std::nullopt},
        {475, 2, std::nullopt},
        {422, std::nullopt, 0},
        {423, std::nullopt, 1},
        {424, std::nullopt, 2},
        {426, std::nullopt, 3},
        {425, std::nullopt, 6},
        {476, std::nullopt, std::nullopt},
        {427, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LogicLineStyleOfCommand(c.command), c.style) << c.command;
        EXPECT_EQ(LogicDeviceLabelModeOfCommand(c.command), c.mode) << c.command;
    }
    // The whole type string must match, with case. "linux redhat" fails on its case and "Linux
    // RedHat 9" on its ending, so a prefix comparison would be too loose.
    const struct {
        const char* type;
        bool unix;
    } types[] = {
        {"Server\\UnixServer\\Linux RedHat", true},
        {"Server\\UnixServer\\IBM AIX", true},
        {"Server\\UnixServer\\HP UX", true},
        {"Server\\UnixServer\\FreeBSD", true},
        {"Server\\UnixServer\\Sun Solaris", true},
        {"Server\\UnixServer\\linux redhat", false},
        {"Server\\UnixServer\\Linux RedHat 9", false},
        {"Server\\Windows", false},
        {"", false},
    };
    for (const auto& t : types) EXPECT_EQ(IsLogicUnixDeviceType(t.type), t.unix) << t.type;
}

// The search starts one past the given index, so -1 starts at the first box. From 0, "web" passes
// "db" and "Web-2" and finds 3. It does not wrap round by itself: only an index equal to the
// count, here 4, starts at the top again. An empty search text matches the first box it reaches.
TEST(LogicCommandRules, FindWalksOnAndStopsAfterTheLastMatch) {
    const std::vector<std::string> boxes = {"web-1", "db", "Web-2", "web-3"};
    const struct {
        const char* search;
        int from;
        std::optional<int> found;
    } cases[] = {
        {"web", -1, 0},
        {"web", 0, 3},             // case-sensitive: "Web-2" is passed over
        {"web", 3, std::nullopt},  // after the last match nothing more
        {"web", 4, 0},             // an index at the count starts again
        {"db", -1, 1},
        {"db", 1, std::nullopt},
        {"x", -1, std::nullopt},
        {"", -1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LogicFindNextBox(boxes, c.search, c.from), c.found) << c.search << " " << c.from;
    // With no boxes the answer is nullopt, never an index the caller could use on the empty list.
    EXPECT_EQ(LogicFindNextBox({}, "web", -1), std::nullopt);
}

// The answer is the second selected box unless that is the clicked one, and then the first. This
// is why a clicked value of -1, which matches neither, gives 7 for the boxes 4 and 7. One or three
// selected boxes give nullopt.
TEST(LogicCommandRules, QuickLineNeedsExactlyTwoBoxes) {
    const struct {
        std::vector<int> selected;
        int clicked;
        std::optional<int> other;
    } cases[] = {
        {{4}, 4, std::nullopt},
        {{4, 7}, 4, 7},
        {{4, 7}, 7, 4},
        {{4, 7}, -1, 7},  // no clicked node: the page gives up for want of it
        {{4, 7, 9}, 4, std::nullopt},
        {{}, 4, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LogicQuickLineOther(c.selected, c.clicked), c.other) << c.selected.size();
}

TEST(LogicCommandRules, ReversingSwapsTheModelEndsAndMarksIt) {
    CLogicLine line;
    line.m_strSrcId = "1.SD.2";
    line.m_strDesId = "Logic.SD.1.prop.quota.3";
    line.m_nEditState = kMapItemUnchanged;
    // Only the ids and the edit state are checked here. The arrows to turn round are picked
    // separately by LogicArrowsToReverse.
    ReverseLogicModelLine(line);
    EXPECT_EQ(line.m_strSrcId, "Logic.SD.1.prop.quota.3");
    EXPECT_EQ(line.m_strDesId, "1.SD.2");
    EXPECT_EQ(line.m_nEditState, kMapItemChanged);

    // The fields are the arrow's id, its two end nodes, and whether it has a line object and a
    // model line. Both flags must be true for an arrow to be reversed.
    const std::vector<LogicNodeArrow> arrows = {
        {1, 5, 6, true, true},    // from the node
        {2, 6, 5, true, true},    // to the node
        {3, 7, 8, true, true},    // elsewhere
        {4, 5, 8, false, false},  // no line object
        {5, 5, 9, true, false},   // no model line
    };
    // Arrows count in either direction. Arrow 2 is expected before arrow 1, the other way round
    // from the table, so a change of order fails here too.
    EXPECT_EQ(LogicArrowsToReverse(arrows, 5), (std::vector<int>{2, 1}));
    // Node 9 is touched only by arrow 5, which has no model line, so nothing is left to reverse.
    EXPECT_EQ(LogicArrowsToReverse(arrows, 9), std::vector<int>{});
    EXPECT_EQ(LogicArrowsToReverse({}, 5), std::vector<int>{});
    EXPECT_EQ(LogicArrowsToReverse(arrows, -1), std::vector<int>{});
}

TEST(LogicCommandRules, ThePictureDialogAsksBeforeOverwritingButNeedsNoFile) {
    // Each check masks a single bit, so other flags can be added to the constant without touching
    // this test.
    EXPECT_EQ(kLogicPictureDialogFlags & 0x1000u, 0u);  // file must exist
    EXPECT_NE(kLogicPictureDialogFlags & 0x0002u, 0u);  // overwrite prompt
    EXPECT_NE(kLogicPictureDialogFlags & 0x0004u, 0u);  // hide read-only
}

TEST(LogicCommandRules, FontsTravelBetweenTheDialogAndTheRecord) {
    // Heights are pixels at 96 to the inch, and the sign is dropped: 12 pixels are 12 * 72 / 96 =
    // 9 points, stored as 90000. Nine pixels are 6.75 points, or 67500, which the unit holds
    // exactly. On the way back fractions are cut off: 6.5 points are 8.67 pixels and give 8.
    const struct {
        LONG height;
        std::int64_t size;  // 1/10000 point
    } cases[] = {
        {-12, 90000}, {12, 90000}, {-16, 120000}, {-9, 67500}, {0, 0},
    };
    for (const auto& c : cases) {
        // The braces zero the whole structure, so underline stays 0 while italic and strikeout are
        // set to 1. A mix-up of underline with either one would show.
        LOGFONT chosen{};
        chosen.lfHeight = c.height;
        chosen.lfWeight = 700;
        chosen.lfCharSet = 134;
        chosen.lfItalic = 1;
        chosen.lfStrikeOut = 1;
        std::snprintf(chosen.lfFaceName, sizeof chosen.lfFaceName, "%s", "Noto Sans");
        const CMapFont font = LogicFontOfChoice(chosen);
        EXPECT_EQ(font.height, c.size) << c.height;
        EXPECT_EQ(font.face, "Noto Sans");
        EXPECT_EQ(font.weight, 700);
        EXPECT_EQ(font.charset, 134);
        EXPECT_EQ(font.italic, 1u);
        EXPECT_EQ(font.underline, 0u);
        EXPECT_EQ(font.strikethrough, 1u);
        // Back to the dialog: the height in pixels, never negative.
        const LOGFONT shown = LogicLogFontOf(font);
        // The sign is lost on the round trip: -12 becomes 90000 and returns as 12, and 12 returns
        // as 12 as well.
        EXPECT_EQ(shown.lfHeight, c.height < 0 ? -c.height : c.height);
        EXPECT_STREQ(shown.lfFaceName, "Noto Sans");
        EXPECT_EQ(shown.lfWeight, 700);
        EXPECT_EQ(shown.lfCharSet, 134);
        EXPECT_EQ(shown.lfItalic, 1);
        EXPECT_EQ(shown.lfUnderline, 0);
    }
    // The record's start, 6.5 points: 8 pixels.
    EXPECT_EQ(LogicLogFontOf(CMapFont::Tahoma()).lfHeight, 8);
}

// The walk is depth first and leaves out the node it starts from: nodeA yields A1, A11 and A2 but
// not A itself.
TEST(LogicCommandRules, DescendantMapsChildBeforeItsChildrenInListOrder) {
    CLogicMap a, a1, a11, a2, b;
    // The first element spells out std::pair because the type of the list is deduced from it; the
    // plain braces after it could not supply one.
    for (auto [map, id] : {std::pair{&a, "A"}, {&a1, "A1"}, {&a11, "A11"}, {&a2, "A2"}, {&b, "B"}})
        map->m_strId = id;
    CLogicTopoTree root;
    // The reference return type is needed, since the lambda would otherwise return a node by
    // value. Nodes are held by unique_ptr, so nodeA stays valid when more children are added to
    // the root.
    auto add = [](CLogicTopoTree& owner, CLogicMap* map) -> CLogicTopoTree& {
        owner.m_children.push_back(std::make_unique<CLogicTopoTree>());
        owner.m_children.back()->m_pMap = map;
        return *owner.m_children.back();
    };
    CLogicTopoTree& nodeA = add(root, &a);
    add(add(nodeA, &a1), &a11);
    add(nodeA, &a2);
    add(root, &b);
    auto ids = [](const std::vector<CLogicMap*>& maps) {
        std::vector<std::string> out;
        for (const CLogicMap* map : maps) out.push_back(map->m_strId);
        return out;
    };
    EXPECT_EQ(ids(LogicDescendantMaps(root)),
              (std::vector<std::string>{"A", "A1", "A11", "A2", "B"}));
    EXPECT_EQ(ids(LogicDescendantMaps(nodeA)), (std::vector<std::string>{"A1", "A11", "A2"}));
    // The last child of nodeA is A2, a leaf, so the list is empty.
    EXPECT_TRUE(LogicDescendantMaps(*nodeA.m_children.back()).empty());
}

// The selection is walked from its end, so box 6 comes before box 1. The last field marks a device
// and alone separates boxes 1 and 6 from the quota and the static device, which also have a node
// and are no child map.
TEST(LogicCollectRules, OnlyDevicesMoveNumberedFromTheLastSelected) {
    const std::vector<LogicCollectBox> selected = {
        {1, "1.SD.2", true, false, true},
        {2, "Logic.SD.1.prop.quota.1", true, false, false},   // a quota stays
        {3, "contain", false, false, false},                  // a container has no node
        {4, "Logic.SD.1.SD.3", true, true, false},            // a child map stays
        {5, "Logic.SD.1.prop.static.2", true, false, false},  // a static device stays
        {6, "1.SD.9", true, false, true},
    };
    const LogicCollectPlan plan = PlanLogicCollect(selected);
    EXPECT_EQ(plan.objectIds, (std::vector<std::string>{"1.SD.9", "1.SD.2"}));
    // The tags are in the same order as objectIds, so equal positions in the two lists belong to
    // the same box.
    EXPECT_EQ(plan.movedTags, (std::vector<int>{6, 1}));
    EXPECT_TRUE(PlanLogicCollect({}).objectIds.empty());
    EXPECT_EQ(LogicCollectedMapName("web"), "web容器");
}

// The parent's key is the key without its last two dotted parts: "Logic.SD.3.SD.7" loses ".SD.7".
// A key with fewer than two dots has no parent and gives an empty string. This is text work only,
// so the caller must know that the result "Logic" names no map.
TEST(LogicCollectRules, ParentsAndChildrenByKey) {
    const struct {
        const char* key;
        const char* parent;
    } cases[] = {
        {"Logic.SD.3.SD.7", "Logic.SD.3"},
        {"Logic.SD.3.SD.7.SD.12", "Logic.SD.3.SD.7"},
        {"Logic.SD.3", "Logic"},  // a top-level map: "Logic" is no map
        {"Logic.SD", ""},
        {"Logic", ""},
        {"", ""},
        {".SD.3", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LogicParentMapKey(c.key), c.parent) << c.key;
    EXPECT_TRUE(IsLogicChildMapKey("Logic.SD.3.SD.7", "Logic.SD.3"));
    // Only direct children count; the parent of this key is "Logic.SD.3.SD.7".
    EXPECT_FALSE(IsLogicChildMapKey("Logic.SD.3.SD.7.SD.1", "Logic.SD.3"));
    EXPECT_FALSE(IsLogicChildMapKey("Logic.SD.4.SD.7", "Logic.SD.3"));
    // "Logic.SD.31" begins with the text "Logic.SD.3", so a bare prefix test would wrongly accept
    // this key.
    EXPECT_FALSE(IsLogicChildMapKey("Logic.SD.31.SD.7", "Logic.SD.3"));
    EXPECT_FALSE(IsLogicChildMapKey("Logic.SD.3", ""));
}

}  // namespace logic_command_rules_test
