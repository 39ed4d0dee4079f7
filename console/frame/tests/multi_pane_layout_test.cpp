// The multi-pane geometry: pane counts per layout type, exact rectangles where the layouts
// deviate from their grid, the layouts that tile their area, and the left edge taken as 0.
#include <gtest/gtest.h>

#include <vector>

#include "console/frame/multi_pane_layout.h"

namespace {

RECT Area(int left, int top, int width, int height) {
    return RECT{left, top, left + width, top + height};
}

RECT Pane(const RECT& area, int type, int position) {
    RECT out{};
    EXPECT_EQ(CalcPaneRect(&out, &area, type, position), &out);
    return out;
}

bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Show(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

TEST(MultiPaneLayout, PaneCountPerLayoutTypeAndEightOutsideTheRange) {
    const int expected[] = {1, 2, 3, 4, 6, 8, 9, 10, 13, 14, 16, 17, 19, 22, 25};
    for (int type = 1; type <= 15; ++type)
        EXPECT_EQ(MultiPaneCount(type), expected[type - 1]) << type;
    for (int type : {0, -1, 16, 100, -2147483647 - 1}) EXPECT_EQ(MultiPaneCount(type), 8) << type;
}

TEST(MultiPaneLayout, ExactRectanglesOfTheSplitsAndTheGridExceptions) {
    const struct {
        RECT area;
        int type;
        int position;
        RECT expected;
    } cases[] = {
        // Thirds round the third of the width to the nearest pixel.
        {Area(0, 0, 1000, 300), 3, 0, {0, 0, 333, 300}},
        {Area(0, 0, 1000, 300), 3, 2, {666, 0, 999, 300}},
        {Area(0, 0, 1001, 300), 3, 1, {334, 0, 668, 300}},
        {Area(0, 0, 1001, 300), 3, 2, {668, 0, 1002, 300}},
        {Area(0, 30, 801, 400), 2, 0, {0, 30, 400, 430}},
        {Area(0, 30, 801, 400), 2, 1, {400, 30, 801, 430}},
        {Area(0, 30, 801, 400), 1, 0, {0, 30, 801, 430}},
        // Type 9's centre block reaches one pixel lower.
        {Area(0, 0, 1253, 1194), 9, 6, {313, 298, 939, 895}},
        {Area(0, 0, 1253, 1194), 9, 12, {939, 895, 1252, 1193}},
        // Blocks at position 0 take their height (and type 6 its width) from the whole area.
        {Area(0, 30, 1001, 701), 5, 0, {0, 30, 666, 30 + 467}},
        {Area(0, 30, 1001, 701), 6, 0, {0, 30, 750, 30 + 525}},
        {Area(0, 30, 1001, 701), 8, 0, {0, 30, 800, 30 + 560}},
        {Area(0, 30, 1001, 701), 10, 0, {0, 30, 600, 30 + 420}},
        {Area(0, 30, 1001, 701), 12, 0, {0, 30, 600, 30 + 420}},
        {Area(0, 30, 1001, 701), 13, 0, {0, 30, 400, 30 + 280}},
        {Area(0, 30, 1001, 701), 13, 1, {400, 30, 800, 30 + 280}},
        {Area(0, 30, 1001, 701), 10, 1, {600, 30, 1000, 30 + 280}},
        {Area(0, 30, 1001, 701), 14, 3, {800, 30, 1000, 30 + 140}},
        {Area(0, 30, 1001, 701), 15, 24, {800, 30 + 560, 1000, 30 + 700}},
        // The area's left edge is 0 whatever the rectangle holds.
        {Area(120, 30, 1000, 300), 4, 1, {500, 30, 1000, 180}},
        // Out of the range: every position covers the whole area.
        {Area(0, 30, 640, 400), 0, 0, {0, 30, 640, 430}},
        {Area(0, 30, 640, 400), 16, 7, {0, 30, 640, 430}},
        {Area(0, 30, 640, 400), -1, 3, {0, 30, 640, 430}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " position " << c.position);
        const RECT got = Pane(c.area, c.type, c.position);
        EXPECT_TRUE(Same(got, c.expected)) << Show(got) << " != " << Show(c.expected);
    }
}

// With a width and height that every grid divides, the layouts (except type 9, whose centre
// block overlaps the bottom row by one pixel) cover their area exactly once.
TEST(MultiPaneLayout, LayoutsTileAnEvenlyDividedArea) {
    const RECT area = Area(0, 30, 1200, 600);
    for (int type = 1; type <= 15; ++type) {
        if (type == 9) continue;
        SCOPED_TRACE(testing::Message() << "type " << type);
        std::vector<RECT> panes;
        long long covered = 0;
        for (int p = 0; p < MultiPaneCount(type); ++p) {
            const RECT r = Pane(area, type, p);
            EXPECT_GE(r.left, 0);
            EXPECT_GE(r.top, 30);
            EXPECT_LE(r.right, 1200);
            EXPECT_LE(r.bottom, 630);
            EXPECT_LT(r.left, r.right);
            EXPECT_LT(r.top, r.bottom);
            for (const RECT& o : panes) {
                const bool overlap =
                    r.left < o.right && o.left < r.right && r.top < o.bottom && o.top < r.bottom;
                EXPECT_FALSE(overlap) << "position " << p << " " << Show(r) << " / " << Show(o);
            }
            covered += static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
            panes.push_back(r);
        }
        EXPECT_EQ(covered, 1200LL * 600);
    }
}

}  // namespace
