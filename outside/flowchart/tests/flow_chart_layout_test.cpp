// Layouts: layered order, spring spacing and repeatability, locked boxes, unknown ProgIDs.
#include <gtest/gtest.h>

#include "flowchart/flow_chart.h"
#include "flowchart/flow_chart_layout.h"

namespace {

using flowchart::Box;
using flowchart::FlowChart;

// Builds small charts, runs a layout made by MakeLayout on them and judges the result by the
// boxes' bounds. Arrange moves the boxes in place, so the Box pointers taken while building are
// the ones read afterwards. Settings are put into the layout before Arrange runs. The spring tests
// repeat the same build and compare the rectangles, which pins the layout to giving equal results
// for equal input.
TEST(FlowChartLayoutTest, LayeredPutsEachBoxBelowTheBoxesItComesFrom) {
    FlowChart chart;
    // Made in reverse order, all at one place: the layers come from the arrows alone.
    Box* c = chart.AddBox(0, 0, 30, 30);
    Box* b = chart.AddBox(0, 0, 30, 30);
    Box* a = chart.AddBox(0, 0, 30, 30);
    Box* side = chart.AddBox(0, 0, 30, 30);
    chart.AddArrow(a, b);
    chart.AddArrow(b, c);
    chart.AddArrow(a, side);
    chart.AddArrow(c, a);  // a cycle back to the start is broken, not followed
    auto layout = flowchart::MakeLayout(flowchart::kLayeredLayoutProgId);
    ASSERT_NE(layout, nullptr);
    layout->Arrange(chart);
    EXPECT_LT(c->bounds.top, b->bounds.top) << "c starts the walk: c -> a -> b";
    EXPECT_LT(a->bounds.top, b->bounds.top);
    // Both boxes are entered from a, so they share the layer below it: c is in the first layer, a
    // in the second, b and side in the third.
    EXPECT_EQ(side->bounds.top, b->bounds.top);
    for (const auto& x : chart.Boxes())
        for (const auto& y : chart.Boxes())
            if (x != y) {
                EXPECT_FALSE(flowchart::BoxesOverlap(*x, *y));
            }
}

TEST(FlowChartLayoutTest, LayeredChainGoesDownOneLayerPerArrow) {
    FlowChart chart;
    // The start of the chain is placed lowest, so the order checked below cannot be left over from
    // the starting places.
    Box* a = chart.AddBox(500, 500, 30, 30);
    Box* b = chart.AddBox(0, 0, 30, 30);
    Box* c = chart.AddBox(200, 10, 30, 30);
    chart.AddArrow(a, b);
    chart.AddArrow(b, c);
    flowchart::MakeLayout(flowchart::kLayeredLayoutProgId)->Arrange(chart);
    EXPECT_LT(a->bounds.top, b->bounds.top);
    EXPECT_LT(b->bounds.top, c->bounds.top);
    // Each layer holds one box of the same width, so the chain stands in a straight column.
    EXPECT_EQ(a->bounds.left, b->bounds.left);
}

// Arranges ten chained boxes with the spring layout, checks each pair for overlap and returns the
// bounds. The checks run on every call, so the locked variant is tested for overlap too.
std::vector<RECT> SpringOnTen(bool lockFirst) {
    FlowChart chart;
    std::vector<Box*> boxes;
    // Steps of 3 and 2 units between boxes at least 30 wide and high put them all in one
    // overlapping heap. The widths run from 30 to 39.
    for (int i = 0; i < 10; ++i) boxes.push_back(chart.AddBox(i * 3, i * 2, 30 + i, 30));
    for (int i = 0; i + 1 < 10; ++i) chart.AddArrow(boxes[i], boxes[i + 1]);
    chart.AddArrow(boxes[0], boxes[5]);
    if (lockFirst) boxes[0]->locked = true;
    auto layout = flowchart::MakeLayout(flowchart::kSpringLayoutProgId);
    layout->settings.Put(6, 0, COleVariant::Bool(true));
    layout->settings.Put(2, 0, COleVariant(100));
    layout->settings.Put(1, 0, COleVariant(10));
    layout->settings.Put(3, 0, COleVariant::Bool(true));
    layout->Arrange(chart);
    std::vector<RECT> out;
    // The rectangles are copied out because the boxes go away with the local chart on return.
    for (Box* b : boxes) out.push_back(b->bounds);
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(flowchart::BoxesOverlap(*boxes[i], *boxes[j])) << i << " " << j;
    return out;
}

TEST(FlowChartLayoutTest, SpringSpreadsTenBoxesWithoutOverlapAndTheSameEachTime) {
    const std::vector<RECT> first = SpringOnTen(false), second = SpringOnTen(false);
    for (size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(EqualRect(&first[i], &second[i])) << i;
    // Kept inside the document: the top-left box is at the margin.
    LONG left = first[0].left, top = first[0].top;
    // The topmost and the leftmost box need not be the same one, so the two minimums are taken
    // separately.
    for (const RECT& r : first) left = std::min(left, r.left), top = std::min(top, r.top);
    EXPECT_EQ(left, 20);
    EXPECT_EQ(top, 20);
    const std::vector<RECT> locked = SpringOnTen(true);
    // The locked box keeps its place at 0, although the free layout above starts at the margin of
    // 20.
    EXPECT_EQ(locked[0].left, 0);
    EXPECT_EQ(locked[0].top, 0);
}

TEST(FlowChartLayoutTest, SpringOnALargeChartStillSpreadsWithoutOverlap) {
    // Above the all-pairs size only near boxes repel: the result must still be clean.
    auto run = [] {
        FlowChart chart;
        std::vector<Box*> boxes;
        // 20 rows of 20 boxes at 5-unit steps squeeze 400 boxes of 30 by 30 into a square 125
        // units wide.
        for (int i = 0; i < 400; ++i)
            boxes.push_back(chart.AddBox((i % 20) * 5, (i / 20) * 5, 30, 30));
        // Mostly a chain from i to i + 1. Every seventh box skips ahead, as 0 does to 11, and the
        // remainder keeps the target in range near the end: i = 392 gives 10 % 8 = 2 and so box
        // 395, where the last index is 399.
        for (int i = 0; i + 1 < 400; ++i)
            chart.AddArrow(boxes[i], boxes[i + 1 + (i % 7 == 0 ? 10 % (399 - i + 1) : 0)]);
        auto layout = flowchart::MakeLayout(flowchart::kSpringLayoutProgId);
        layout->settings.Put(1, 0, COleVariant(50));
        layout->settings.Put(6, 0, COleVariant::Bool(true));
        layout->Arrange(chart);
        std::vector<RECT> out;
        for (Box* b : boxes) out.push_back(b->bounds);
        // Overlaps are summed over the 79800 pairs and checked once, so a bad layout gives one
        // failure and not thousands.
        size_t overlaps = 0;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                overlaps += flowchart::BoxesOverlap(*boxes[i], *boxes[j]);
        EXPECT_EQ(overlaps, 0u);
        return out;
    };
    const std::vector<RECT> first = run(), second = run();
    for (size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(EqualRect(&first[i], &second[i])) << i;
}

TEST(FlowChartLayoutTest, OnlyTheTwoProgIdsMakeALayout) {
    // A ProgID of the same family but with no layout behind it gives null, so a caller has to test
    // the result before using it.
    EXPECT_EQ(flowchart::MakeLayout("FlowChartPro.TreeLayout"), nullptr);
    EXPECT_EQ(flowchart::MakeLayout(""), nullptr);
    EXPECT_NE(flowchart::MakeLayout(flowchart::kSpringLayoutProgId), nullptr);
}

}  // namespace
