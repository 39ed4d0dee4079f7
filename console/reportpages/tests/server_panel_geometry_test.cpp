// The server panel's arithmetic: content height, children, boxes, scroll ranges, clamps, the
// wheel and the exported picture's size, pinned by tables.
#include "console/reportpages/total/server_panel_geometry.h"

#include <gtest/gtest.h>

#include "platform/messages.h"

namespace server_panel_geometry_test {

using namespace server_panel;

// Checks the panel's layout and scroll arithmetic without creating a window: each test passes
// sizes and offsets to free functions and compares whole numbers. Content height, child rectangles
// and painted boxes come from the same client size, and the scroll tests then limit how far that
// content may move. Offsets are zero or negative, since scrolling down moves the content up. Many
// expected values rest on truncation after each step, so merging the steps of a formula can shift
// an edge by one pixel.
bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A client lower than 552 is treated as 552, which is why 400 and 552 both give 542. The list adds
// its rows plus 24, but only when there are rows: 9 x 24 + 24 = 240 on top of 873 gives 1113.
TEST(ServerPanelGeometryTest, ContentHeightGrowsWithTheClientAndTheList) {
    const struct {
        int height, rows, rowHeight, content;
    } cases[] = {
        {400, 0, 24, 542},  // trunc(0.95 x 552 + 18)
        {552, 0, 24, 542},
        {900, 0, 24, 873},  // trunc(855 + 18)
        {900, 9, 24, 873 + 216 + 24},
        {1080, 3, 20, 1044 + 60 + 24},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContentHeight(c.height, c.rows, c.rowHeight), c.content) << c.height;
}

TEST(ServerPanelGeometryTest, ChildrenFollowTheFormulasAndTheOffsets) {
    Geometry g;
    g.clientWidth = 1000;
    g.clientHeight = 700;
    ChildRects r = LayoutChildren(g);
    // W 1000, H 700: a 495, b 329.
    EXPECT_TRUE(Same(r.health, RECT{504, 13, 830, 200})) << r.health.left << " " << r.health.bottom;
    EXPECT_TRUE(Same(r.numeric, RECT{830, 13 + 187 / 3, 504 + 495 - 6, 197}));
    // D = trunc(trunc(9 + 210) + 35) = 254.
    EXPECT_TRUE(Same(r.cpu, RECT{6, 257, 329, 444}));
    // The three usage gauges stand 332 apart, a box width of 329 plus a gap of 3.
    EXPECT_TRUE(Same(r.physicalMemory, RECT{6 + 332, 257, 329 + 332, 444}));
    EXPECT_TRUE(Same(r.memory, RECT{6 + 664, 257, 329 + 664, 444}));
    // E = trunc(trunc(trunc(12 + 210) + 35) + 210) = 467.
    EXPECT_TRUE(Same(r.disks, RECT{3, 467, 997, 677}));
    EXPECT_TRUE(Same(r.list, RECT{0, 0, 0, 0})) << "no rows: no list";
    // The bars are 17 thick. The vertical one takes the full height and the horizontal one stops
    // at 983, so they do not overlap in the corner.
    EXPECT_TRUE(Same(r.verticalBar, RECT{983, 0, 1000, 700}));
    EXPECT_TRUE(Same(r.horizontalBar, RECT{0, 683, 983, 700}));
    // With rows and both bars at 600 x 400: W = 687 - 17, H = 552 - 17.
    g.clientWidth = 600;
    g.clientHeight = 400;
    g.rows = 6;
    g.rowHeight = 24;
    g.verticalBar = g.horizontalBar = true;
    g.verticalOffset = -100;
    g.horizontalOffset = -20;
    r = LayoutChildren(g);
    const int H = 535;
    // The disks' height is the difference of two truncated edges, not 0.3 x H truncated once. For
    // H = 535 the sums run 172, 198, 358 and 518, so the height is 518 - 358 = 160.
    const int diskHeight =
        static_cast<int>(
            static_cast<int>(static_cast<int>(static_cast<int>(12 + 0.3 * H) + 0.05 * H) +
                             0.3 * H) +
            0.3 * H) -
        static_cast<int>(static_cast<int>(static_cast<int>(12 + 0.3 * H) + 0.05 * H) + 0.3 * H);
    // With H = 535 this is 362 + 160 = 522. The expected list therefore runs from 422 to 590 once
    // the offset of -100 is applied.
    const int listTop = static_cast<int>(15 + 0.65 * H) + diskHeight;
    EXPECT_TRUE(Same(r.list, RECT{3 - 20, listTop - 100, 667 - 20, listTop + 6 * 24 + 24 - 100}));
    // The list is 667 - 3 = 664 wide, and its four columns share that equally at 166 each.
    EXPECT_EQ(r.columnWidth, 664 / 4);
    EXPECT_EQ(r.health.left, (670 - 9) / 2 + 9 - 20);
    EXPECT_EQ(r.health.top, 13 - 100);
}

TEST(ServerPanelGeometryTest, BoxesLabelsAndCaptionsMoveWithTheContent) {
    Geometry g;
    g.clientWidth = 1000;
    g.clientHeight = 700;
    const Boxes at = LayoutBoxes(g);
    EXPECT_TRUE(Same(at.info, RECT{3, 3, 498, 213}));
    EXPECT_TRUE(Same(at.health, RECT{501, 3, 996, 213}));
    // h1 210, w1 495: label left trunc(3 + 3 + 49.5) = 55, top trunc(3 + 29.4) = 32.
    EXPECT_TRUE(Same(at.firstLabel, RECT{55, 32, 55 + 138, 61}));
    EXPECT_EQ(at.labelStep, 29);
    // Rows advance by the truncated step: 32 + 2 x 29 = 90. The value column starts 10 to the
    // right of the label's end and is 50 wider than the label.
    EXPECT_TRUE(Same(LabelRow(at, 2), RECT{55, 90, 193, 119}));
    EXPECT_TRUE(Same(ValueRow(at, 0), RECT{203, 32, 203 + 138 + 50, 61}));
    EXPECT_TRUE(Same(at.pingTime, RECT{3, 216, 498, 251}));
    EXPECT_TRUE(Same(at.pingRate, RECT{501, 216, 996, 251}));
    // Caption and value each take half of the bar's 495, truncated to 247, with a gap of 3 between
    // them.
    EXPECT_TRUE(Same(BarCaption(at.pingTime), RECT{3, 216, 250, 251}));
    EXPECT_TRUE(Same(BarValue(at.pingTime), RECT{253, 216, 500, 251}));
    EXPECT_TRUE(Same(at.cpu, RECT{3, 254, 332, 464}));
    EXPECT_TRUE(Same(at.memory, RECT{3 + 664, 254, 332 + 664, 464}));
    // The caption lies in the strip between the gauge, which ends at 444, and the bottom of its
    // box at 464.
    EXPECT_TRUE(Same(UsageCaption(at.cpu), RECT{3, 447, 332, 462}));
    // Scrolled down by 100 pixels every box stands 100 pixels higher.
    g.verticalOffset = -100;
    const Boxes moved = LayoutBoxes(g);
    for (auto [a, b] : {std::pair{at.info, moved.info},
                        {at.pingRate, moved.pingRate},
                        {at.cpu, moved.cpu},
                        {at.firstLabel, moved.firstLabel}})
        EXPECT_EQ(b.top, a.top - 100);
}

// When the bar is hidden the offset returns to 0 and the maximum equals the page, which is the
// client height less 17. When it is shown the maximum is the content height less 17: 542 - 17 =
// 525. An old offset is scaled to the new maximum first, -200 x 525 / 1050 = -100, and then
// clamped; -300 ends at -125, which is 400 - 525.
TEST(ServerPanelGeometryTest, RangesShowTheBarsWhereTheContentIsLarger) {
    const struct {
        const char* name;
        int height, rows, previousMaximum, offset;
        Range expected;
    } vertical[] = {
        {"tall, no list", 700, 0, 0, -50, {false, 683, 683, 0}},
        {"low client", 400, 0, 0, 0, {true, 525, 383, 0}},
        {"low, rescaled", 400, 0, 1050, -200, {true, 525, 383, -100}},
        {"clamped at the end", 400, 0, 525, -300, {true, 525, 383, -125}},
        {"list", 700, 3, 0, 0, {true, 666 + 96, 683, 0}},
    };
    for (const auto& c : vertical) {
        const Range r = VerticalRange(c.height, c.rows, 24, c.previousMaximum, c.offset);
        EXPECT_EQ(r.shown, c.expected.shown) << c.name;
        EXPECT_EQ(r.maximum, c.expected.maximum) << c.name;
        EXPECT_EQ(r.page, c.expected.page) << c.name;
        EXPECT_EQ(r.offset, c.expected.offset) << c.name;
    }
    const Range wide = HorizontalRange(800, 670, -40);
    EXPECT_FALSE(wide.shown);
    EXPECT_EQ(wide.offset, 0);
    // The horizontal range scales in the same way: the maximum is 687 - 17 = 670, so -40 against
    // the former 1340 becomes -20.
    const Range narrow = HorizontalRange(600, 1340, -40);
    EXPECT_TRUE(narrow.shown);
    EXPECT_EQ(narrow.page, 583);
    EXPECT_EQ(narrow.maximum, 670);
    EXPECT_EQ(narrow.offset, -20);
    // The initial vertical maximum comes from the least height, 552 - 17 = 535, and not from the
    // content height, which would give 525.
    EXPECT_EQ(InitialVerticalRange(300).maximum, 535);
    EXPECT_EQ(InitialHorizontalRange(1200).maximum, 1183);
}

// The thumb position is the offset with its sign reversed, and every command is clamped to between
// -142 and 0.
TEST(ServerPanelGeometryTest, ScrollingClampsAtBothEnds) {
    // 600 x 400 with no list: C = 542, the content moves up by at most 142.
    const int C = ContentHeight(400, 0, 24);
    const struct {
        const char* name;
        int offset, code, position, expected;
    } cases[] = {
        {"line down", 0, SB_LINEDOWN, 0, -1},
        {"line up at the top", 0, SB_LINEUP, 0, 0},
        {"page down", 0, SB_PAGEDOWN, 0, -142},
        {"page down at the end", -142, SB_PAGEDOWN, 0, -142},
        {"page up", -142, SB_PAGEUP, 0, 0},
        {"thumb", 0, SB_THUMBTRACK, 60, -60},
        {"thumb past the end", 0, SB_THUMBPOSITION, 400, -142},
        {"bottom", 0, SB_BOTTOM, 0, -142},
        {"top", -100, SB_TOP, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VerticalScrollOffset(c.offset, c.code, c.position, 400, C), c.expected) << c.name;
    EXPECT_EQ(WheelOffset(0, -120, 400, C), -24) << "a notch down moves the content up 24";
    EXPECT_EQ(WheelOffset(-24, 120, 400, C), 0);
    EXPECT_EQ(WheelOffset(-130, -120, 400, C), -142) << "no further than the end";
    EXPECT_EQ(WheelOffset(0, 240, 400, C), 0);
    // Half a notch counts as zero notches, so small wheel deltas have no effect on their own.
    EXPECT_EQ(WheelOffset(0, -60, 400, C), 0) << "less than a notch moves nothing";
    EXPECT_EQ(HorizontalScrollOffset(0, SB_LINERIGHT, 0, 600), -1);
    EXPECT_EQ(HorizontalScrollOffset(0, SB_PAGERIGHT, 0, 600), -88);
    EXPECT_EQ(HorizontalScrollOffset(-88, SB_PAGELEFT, 0, 600), 0);
    EXPECT_EQ(HorizontalScrollOffset(0, SB_THUMBTRACK, 50, 600), -50);
}

// The width loses the vertical bar's 17 in both cases. The height loses 17 only where the third
// argument is true: 1113 stays whole, while 542 becomes 525.
TEST(ServerPanelGeometryTest, ThePictureHoldsTheWholeContentWithoutBars) {
    const SIZE tall = PictureSize(700, 900, false, 9, 24);
    EXPECT_EQ(tall.cx, 683);
    EXPECT_EQ(tall.cy, 873 + 9 * 24 + 24);
    const SIZE low = PictureSize(600, 400, true, 0, 24);
    EXPECT_EQ(low.cx, 583);
    EXPECT_EQ(low.cy, 542 - 17);
}

}  // namespace server_panel_geometry_test
