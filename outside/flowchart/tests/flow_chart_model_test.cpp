// The chart model on its own: items and ids, groups, the view's arithmetic, the grid index.
#include <gtest/gtest.h>

#include "flowchart/flow_chart.h"

namespace {

using flowchart::Arrow;
using flowchart::Box;
using flowchart::FlowChart;
using flowchart::ItemRef;

// Works on FlowChart directly, with no window or automation object, and checks the rules that
// other code leans on. Deleting a box clears what refers to it, moves carry arrows and attached
// items along, and hit tests follow the stacking order. The view tests fix the arithmetic between
// document units and client pixels. Items belong to the chart, and ItemRef names either a box or
// an arrow by filling one of its two pointers.
TEST(FlowChartModelTest, DeletingABoxTakesItsArrowsSelectionAndGroupWithIt) {
    FlowChart chart;
    Box* a = chart.AddBox(0, 0, 30, 30);
    Box* b = chart.AddBox(100, 0, 30, 30);
    Box* c = chart.AddBox(200, 0, 30, 30);
    a->id = 1, b->id = 2, c->id = 3;
    Arrow* ab = chart.AddArrow(a, b);
    Arrow* bc = chart.AddArrow(b, c);
    ab->id = 10, bc->id = 11;
    // b is made the master here, so deleting it has to dissolve the group and release c, which
    // itself stays in the chart.
    flowchart::Group* g = chart.CreateGroup(b);
    ASSERT_TRUE(chart.Attach(g, ItemRef{c, nullptr}));
    chart.Select(ItemRef{b, nullptr});
    chart.Select(ItemRef{nullptr, bc});
    ASSERT_TRUE(chart.DeleteBox(b));
    EXPECT_EQ(chart.Boxes().size(), 2u);
    // Both arrows touch b, one at its end and one at its start, so neither may survive it.
    EXPECT_TRUE(chart.Arrows().empty());
    EXPECT_TRUE(chart.Selection().empty());
    EXPECT_TRUE(chart.Groups().empty());
    EXPECT_EQ(c->attachedTo, nullptr);
    EXPECT_EQ(chart.FindBox(2), nullptr);
    EXPECT_EQ(chart.FindBox(3), c);
    EXPECT_EQ(chart.FindArrow(10), nullptr);
    // Asked before any new box: a new one may take the freed box's address.
    EXPECT_FALSE(chart.DeleteBox(b));  // already gone
    // Serials are never given twice: a new box after a delete gets a fresh one.
    Box* d = chart.AddBox(0, 0, 5, 5);
    EXPECT_GT(d->serial, c->serial);
}

TEST(FlowChartModelTest, ClientAndDocumentPointsRoundTripAtAnyZoomAndScroll) {
    FlowChart chart;
    chart.SetClientSize(600, 400);
    // Large enough that none of the scroll values below is cut back.
    chart.SetDocExtents(0, 0, 5000, 4000);
    struct Case {
        int zoom;
        LONG sx, sy;
    };
    for (const Case c : {Case{100, 0, 0}, Case{150, 37, 91}, Case{200, 500, 10}, Case{50, 3, 3}}) {
        // Zoom goes before scroll, because the range scrolling is held to depends on how much of
        // the document the zoom shows.
        chart.SetZoom(c.zoom);
        chart.SetScroll(c.sx, c.sy);
        for (POINT p : {POINT{0, 0}, POINT{101, 77}, POINT{1234, 999}, POINT{3, 4000}}) {
            const POINT back = chart.ClientToDoc(chart.DocToClient(p));
            // Below zoom 100 a client pixel spans more than one document unit.
            const LONG slack = c.zoom >= 100 ? 0 : 1;
            EXPECT_NEAR(back.x, p.x, slack) << c.zoom << " " << p.x;
            EXPECT_NEAR(back.y, p.y, slack) << c.zoom << " " << p.y;
        }
    }
    chart.SetZoom(150);
    chart.SetScroll(40, 20);
    const POINT client = chart.DocToClient(POINT{140, 120});
    // Scroll is taken off before zoom is applied: (140 - 40) * 1.5 = 150 across and (120 - 20) *
    // 1.5 = 150 down.
    EXPECT_EQ(client.x, 150);
    EXPECT_EQ(client.y, 150);
}

TEST(FlowChartModelTest, ZoomStepsAndViewRectangle) {
    FlowChart chart;
    chart.SetClientSize(600, 400);
    chart.SetDocExtents(0, 0, 3000, 3000);
    chart.ZoomIn();
    // One step is 10 points of zoom. The values set further down are held between 10 and 1000.
    EXPECT_EQ(chart.Zoom(), 110);
    chart.ZoomOut();
    EXPECT_EQ(chart.Zoom(), 100);
    chart.SetZoom(5);
    EXPECT_EQ(chart.Zoom(), 10);
    chart.SetZoom(100000);
    EXPECT_EQ(chart.Zoom(), 1000);
    // A view rectangle set is the one read back (its aspect is the client's).
    chart.SetViewRect(RECT{300, 200, 900, 600});
    // 600 client pixels show 600 units, hence 100. The rectangle set next is 1200 units wide and
    // halves that to 50.
    EXPECT_EQ(chart.Zoom(), 100);
    const RECT v = chart.ViewRect();
    EXPECT_EQ(v.left, 300);
    EXPECT_EQ(v.top, 200);
    EXPECT_EQ(v.right, 900);
    EXPECT_EQ(v.bottom, 600);
    chart.SetViewRect(RECT{0, 0, 1200, 800});
    EXPECT_EQ(chart.Zoom(), 50);
    EXPECT_EQ(chart.ViewRect().right, 1200);
    // Scrolling stays inside the document.
    chart.SetScroll(-50, 99999);
    EXPECT_EQ(chart.ScrollX(), 0);
    // At zoom 50 the 400-pixel client shows 800 units, so 2200 is the furthest scroll that still
    // ends at the document's bottom.
    EXPECT_EQ(chart.ScrollY(), 3000 - 800);
    chart.FitToWindow();
    // The height decides: 400 / 3000 is 13.3 percent, cut to 13, while the width alone would allow
    // 20.
    EXPECT_EQ(chart.Zoom(), 13);  // 400 pixels for 3000 units
}

TEST(FlowChartModelTest, ExtentsHoldEveryBoxAndArrowPoint) {
    FlowChart chart;
    const RECT none = chart.ItemExtents();
    EXPECT_EQ(none.right - none.left, 0);
    Box* a = chart.AddBox(50, 60, 30, 30);
    Box* b = chart.AddBox(300, 20, 40, 40);
    Arrow* arrow = chart.AddArrow(a, b);
    // A bend is put between the two end points, far below both boxes, so only the arrow can
    // account for the bottom edge.
    arrow->points.insert(arrow->points.begin() + 1, POINT{200, 400});
    const RECT r = chart.ItemExtents();
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 340);
    // A RECT's bottom edge is exclusive, so holding the point at y 400 takes 401.
    EXPECT_EQ(r.bottom, 401);
}

TEST(FlowChartModelTest, ArrowsLeaveAndEnterAtTheBoxEdgesAndFollowMoves) {
    FlowChart chart;
    Box* a = chart.AddBox(0, 0, 40, 40);
    Box* b = chart.AddBox(200, 0, 40, 40);
    Arrow* arrow = chart.AddArrow(a, b);
    ASSERT_EQ(arrow->points.size(), 2u);
    // The line between the centres (20, 20) and (220, 20) crosses a's right edge at x 40 and b's
    // left edge at x 200.
    EXPECT_EQ(arrow->points[0].x, 40);
    EXPECT_EQ(arrow->points[0].y, 20);
    EXPECT_EQ(arrow->points[1].x, 200);
    // b's centre goes to (220, 320). The line now falls 300 over 200 across, steeper than a
    // square's diagonal, so it crosses the bottom of a and the top of b.
    chart.MoveItems({ItemRef{b, nullptr}}, 0, 300);
    EXPECT_EQ(b->bounds.top, 300);
    EXPECT_EQ(arrow->points.back().y, 300);  // enters b from above now
    EXPECT_EQ(arrow->points[0].y, 40);       // and leaves a at its bottom
    // A locked box does not move; both ends moving carries the points along unchanged.
    a->locked = true;
    chart.MoveItems({ItemRef{a, nullptr}}, 10, 10);
    EXPECT_EQ(a->bounds.left, 0);
    a->locked = false;
    const POINT before = arrow->points[0];
    chart.MoveItems({ItemRef{a, nullptr}, ItemRef{b, nullptr}}, 7, 3);
    EXPECT_EQ(arrow->points[0].x, before.x + 7);
    EXPECT_EQ(arrow->points[0].y, before.y + 3);
}

TEST(FlowChartModelTest, AttachedItemsFollowTheirMaster) {
    FlowChart chart;
    Box* master = chart.AddBox(0, 0, 100, 100);
    Box* child = chart.AddBox(10, 10, 20, 20);
    flowchart::Group* g = chart.CreateGroup(master);
    // A box is master of one group at most: asking again returns the group it has.
    EXPECT_EQ(chart.CreateGroup(master), g);
    ASSERT_TRUE(chart.Attach(g, ItemRef{child, nullptr}));
    // Attach refuses an item that is already in the group, and also the master itself.
    EXPECT_FALSE(chart.Attach(g, ItemRef{child, nullptr}));
    EXPECT_FALSE(chart.Attach(g, ItemRef{master, nullptr}));
    // The id is set after the group was made and the lookup still finds it, so FindGroup goes by
    // the master's present id.
    master->id = 5;
    EXPECT_EQ(chart.FindGroup(5), g);
    chart.MoveItems({ItemRef{master, nullptr}}, 50, 0);
    EXPECT_EQ(child->bounds.left, 60);
    ASSERT_TRUE(chart.Detach(g, ItemRef{child, nullptr}));
    chart.MoveItems({ItemRef{master, nullptr}}, 50, 0);
    // Once detached, the child stays at 60 while the master moves on.
    EXPECT_EQ(child->bounds.left, 60);
}

TEST(FlowChartModelTest, HitTestsTakeArrowsOverBoxesThenTheTopBox) {
    FlowChart chart;
    Box* under = chart.AddBox(0, 0, 100, 100);
    Box* over = chart.AddBox(50, 50, 100, 100);
    Box* far = chart.AddBox(400, 50, 100, 100);
    Arrow* arrow = chart.AddArrow(over, far);
    // (75, 75) lies in both boxes, and the one added later is on top until SendToBack reverses
    // them.
    EXPECT_EQ(chart.HitTest(POINT{75, 75}).box, over);
    EXPECT_EQ(chart.HitTest(POINT{10, 10}).box, under);
    chart.SendToBack(over);
    EXPECT_EQ(chart.HitTest(POINT{75, 75}).box, under);
    // The arrow runs along y 100, so a point 2 units off still hits it and one 20 units off
    // misses.
    EXPECT_EQ(chart.HitTest(POINT{300, 102}).arrow, arrow);
    EXPECT_FALSE(chart.HitTest(POINT{300, 120}));
    // An arrow crossing a container box is hit, the container around it elsewhere.
    Box* container = chart.AddBox(200, 0, 150, 200);
    chart.SendToBack(container);
    EXPECT_EQ(chart.HitTest(POINT{300, 101}).arrow, arrow);
    EXPECT_EQ(chart.HitTest(POINT{300, 150}).box, container);
    chart.DeleteBox(container);
    // The index follows changes.
    chart.SetBounds(far, RECT{1000, 1000, 1100, 1100});
    // This point was inside the box's old bounds. A stale index entry would still report the box
    // here.
    EXPECT_FALSE(chart.HitTest(POINT{450, 100}));
    EXPECT_EQ(chart.HitTest(POINT{1050, 1050}).box, far);
    std::vector<Box*> boxes;
    // Passing nullptr for the arrows asks for boxes alone.
    chart.ItemsIn(RECT{900, 900, 1200, 1200}, nullptr, &boxes);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], far);
}

TEST(FlowChartModelTest, SettingsReadBackWhatWasSet) {
    flowchart::Settings s;
    // A value is kept under its number and an index, so 90 holds separate entries at 1 and 2.
    // Index 3 was not set and yields the caller's default.
    s.Put(90, 1, COleVariant(34));
    s.Put(90, 2, COleVariant(36));
    s.Put(9, 0, COleVariant(37));
    s.Put(12, 0, COleVariant::Bool(true));
    EXPECT_EQ(s.Long(90, 1, 0), 34);
    EXPECT_EQ(s.Long(90, 2, 0), 36);
    EXPECT_EQ(s.Long(90, 3, -1), -1);
    EXPECT_EQ(s.Long(12, 0, 0), 1);
    // An unset value reads as an empty variant, which keeps it distinct from a stored zero.
    EXPECT_TRUE(s.Get(14).IsEmpty());
    Box box;
    // The whole set is assigned to a box, and TextOnly follows value 9 in it: 37 makes it true,
    // 1000 makes it false.
    box.settings = s;
    EXPECT_TRUE(box.TextOnly());
    box.settings.Put(9, 0, COleVariant(1000));
    EXPECT_FALSE(box.TextOnly());
}

}  // namespace
