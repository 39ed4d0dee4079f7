// The ESX-family panels' arithmetic: the children, the blocks, their rows, the Ping boxes, the
// picture's size and the health, pinned by tables.
#include "console/reportpages/total/esx_family_geometry.h"

#include <gtest/gtest.h>

namespace esx_family_geometry_test {

using namespace esx_family;

::testing::AssertionResult Is(const RECT& got, const RECT& want) {
    if (got.left == want.left && got.top == want.top && got.right == want.right &&
        got.bottom == want.bottom)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << got.left << ", " << got.top << ", " << got.right << ", " << got.bottom << ")";
}

TEST(EsxFamilyGeometryTest, ChildrenFollowTheClientAndItsMinimum) {
    const struct {
        int width, height;
        RECT health, numeric, grid;
    } cases[] = {
        // W 1000, H 800: half 495; health bottom trunc(3 + 240) - 13; grid top 270 + 38.
        {1000, 800, {504, 13, 501 + 329, 230}, {830, 13 + 217 / 3, 993, 227}, {3, 308, 996, 800}},
        // Below 688 x 554 the layout keeps the minimum; the grid still ends at the client.
        {400, 300, {348, 13, 345 + 225, 156}, {570, 13 + 143 / 3, 681, 153}, {3, 212, 684, 300}},
        {1920,
         1080,
         {964, 13, 961 + 636, 314},
         {1597, 13 + 301 / 3, 1913, 311},
         {3, 417, 1916, 1080}},
    };
    for (const auto& c : cases) {
        const ChildRects r = LayoutChildren(c.width, c.height);
        EXPECT_TRUE(Is(r.health, c.health)) << c.width;
        EXPECT_TRUE(Is(r.numeric, c.numeric)) << c.width;
        EXPECT_TRUE(Is(r.grid, c.grid)) << c.width;
    }
}

TEST(EsxFamilyGeometryTest, BlocksRowsAndValueBoxes) {
    // W 1000, H 800: w 495, h 261, row step 32.
    const Blocks b = LayoutBlocks(1000, 800);
    EXPECT_EQ(b.w, 495);
    EXPECT_EQ(b.h, 261);
    EXPECT_TRUE(Is(b.info, RECT{3, 3, 498, 264}));
    EXPECT_TRUE(Is(b.gauges, RECT{501, 3, 996, 264}));
    EXPECT_TRUE(Is(LabelRow(b, 0), RECT{55, 35, 55 + 138, 67}));
    EXPECT_TRUE(Is(LabelRow(b, 3), RECT{55, 131, 193, 163}));
    EXPECT_TRUE(Is(ValueRow(b, 0), RECT{144, 42, 144 + 247, 74}));
    EXPECT_TRUE(Is(ValueRow(b, 2), RECT{144, 106, 391, 138}));
    const ValueBox time = LayoutValueBox(b, 0);
    EXPECT_TRUE(Is(time.box, RECT{3, 267, 498, 293}));
    EXPECT_TRUE(Is(time.label, RECT{3, 267, 498 - 247, 293}));
    EXPECT_TRUE(Is(time.value, RECT{3 + 124, 267, 251 + 124, 293}));
    const ValueBox rate = LayoutValueBox(b, 1);
    EXPECT_TRUE(Is(rate.box, RECT{501, 267, 996, 293}));
    EXPECT_EQ(rate.value.left - rate.label.left, 124);
}

TEST(EsxFamilyGeometryTest, PictureLeavesOutTheBarsWidth) {
    EXPECT_EQ(PictureSize(800, 600).cx, 783);
    EXPECT_EQ(PictureSize(800, 600).cy, 600);
    EXPECT_EQ(PictureSize(10, 5).cx, 0) << "never negative";
}

TEST(EsxFamilyGeometryTest, HealthCountsTheChildrenInError) {
    const struct {
        std::vector<int> states;
        bool disabled;
        int health;
    } cases[] = {
        {{3, 3, 3}, false, 0},       // all in error
        {{1, 2, 5, 0}, false, 100},  // none in error
        {{}, false, 0},              // no children
        {{1, 1, 1}, true, 0},        // disabled, whatever its children
        {{3, 1, 1}, false, 67},      // 100 - 100 / 3
        {{3, 3, 1}, false, 34},      // 100 - 200 / 3
    };
    for (const auto& c : cases) EXPECT_EQ(Health(c.states, c.disabled), c.health);
}

}  // namespace esx_family_geometry_test
