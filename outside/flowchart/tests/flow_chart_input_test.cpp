// Scripted mouse and keyboard input on the headless screen, and the events the host's sink
// gets: clicks with buttons and item offsets, drags at zoom, resize handles, arrow drawing,
// rubber bands, deletion queries, keys, locked items.
#include "flow_chart_fixture.h"

namespace {

using FlowChartInputTest = FlowChartFixture;

// Drives the chart window with the display's scripted mouse and keys, then checks two sides of
// each gesture: the events recorded by sink_ and the state read back through chart_ and the item
// objects. Setup steps raise events too, so tests that look for particular events clear
// sink_->events just before the gesture. Points are given in the chart's client pixels and turned
// into screen points by Screen. sink_->allow is the host's answer to queries, so switching it to
// false turns a move or deletion into a refused one.
TEST_F(FlowChartInputTest, ClicksRaiseTheirEventsWithButtonAndPlace) {
    COleDispatchDriver box = AddBox(100, 100, 40, 40, 1);
    COleDispatchDriver other = AddBox(300, 100, 40, 40, 2);
    AddArrow(box, other);
    display_->PumpUntilIdle();
    struct Case {
        const char* name;
        POINT at;
        int button;
        DISPID event;
        LONG x, y;  // document place, or offset from the item's left/top
    };
    // The arrow runs at y 120 from the first box's right edge, 140, to the second box's left edge,
    // 300, so (220, 120) is its middle. Its -1 values mean the place is not checked. For a box,
    // the click at (110, 115) minus the corner (100, 100) gives 10 and 15.
    const Case cases[] = {
        {"empty left", {50, 300}, 0, 16, 50, 300}, {"empty right", {60, 310}, 1, 16, 60, 310},
        {"box left", {110, 115}, 0, 20, 10, 15},   {"box right", {120, 125}, 1, 20, 20, 25},
        {"arrow left", {220, 120}, 0, 18, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink_->events.clear();
        const POINT s = Screen(c.at.x, c.at.y);
        display_->Click(s.x, s.y, c.button);
        display_->PumpUntilIdle();
        const RecordedEvent* e = sink_->Find(c.event);
        ASSERT_NE(e, nullptr);
        // Event 16, for empty ground, carries button, x and y. The item events put the item in
        // front, which shifts those three by one and makes four arguments.
        const size_t first = c.event == 16 ? 0 : 1;
        ASSERT_EQ(e->args.size(), first + 3);
        if (first == 1) {
            EXPECT_EQ(e->args[0].vt(), VT_DISPATCH);
        }
        EXPECT_EQ(LongOf(e->args[first]), c.button);
        if (c.x >= 0) {
            EXPECT_EQ(LongOf(e->args[first + 1]), c.x);
            EXPECT_EQ(LongOf(e->args[first + 2]), c.y);
        }
    }
    // Double click on a box.
    sink_->events.clear();
    // Sent straight to the window, so the point is in client pixels and needs no Screen call, and
    // the event has been raised by the time SendMessage returns.
    SendMessage(window_, WM_LBUTTONDBLCLK, 0, MAKELPARAM(110, 110));
    ASSERT_NE(sink_->Find(21), nullptr);
    EXPECT_EQ(LongOf(sink_->Find(21)->args[2]), 10);
}

TEST_F(FlowChartInputTest, ADragAtZoom200MovesByHalfThePixelsThenTellsTheHost) {
    COleDispatchDriver box = AddBox(50, 50, 40, 40, 1);
    ASSERT_EQ(chart_.SetProperty(30, COleVariant(200)), S_OK);
    display_->PumpUntilIdle();
    sink_->events.clear();
    // The box is at client (100,100)-(180,180) now; drag its middle by (60, 40) pixels.
    Drag(Screen(140, 140), Screen(200, 180));
    // 60 pixels at zoom 200 are 30 document units, so the left edge goes from 50 to 80. 40 pixels
    // are 20 units, so the top goes from 50 to 70.
    EXPECT_EQ(GetLong(box, 28), 80);
    EXPECT_EQ(GetLong(box, 29), 70);
    const std::vector<DISPID> ids = sink_->Ids();
    const auto moved = std::find(ids.begin(), ids.end(), 1);
    ASSERT_NE(moved, ids.end());
    // The search starts at the move event, so 65 counts only if it comes after 1. Event 95 is
    // looked for anywhere in the list.
    EXPECT_NE(std::find(moved, ids.end(), 65), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), 95), ids.end());
    // A host that refuses the move (95) gets the box back where it was.
    sink_->allow = false;
    // The box now covers client (160,140)-(240,220), so the press still lands inside it. If the
    // move were accepted, the left edge would become 110.
    Drag(Screen(170, 150), Screen(230, 150));
    EXPECT_EQ(GetLong(box, 28), 80);
}

TEST_F(FlowChartInputTest, HandlesResizeWithinTheBoxsSizeBounds) {
    COleDispatchDriver box = AddBox(100, 100, 40, 40);
    // The box is selected first, since the drag is meant to catch its resize handle and not the
    // box itself.
    ASSERT_EQ(chart_.InvokeMethod(54, {COleVariant(box.m_lpDispatch)}), S_OK);
    // Property 90 takes an index before its value: entry 3 becomes 60. It goes through Invoke
    // because SetProperty is used here with a single value.
    COleVariant maxW[] = {COleVariant(3), COleVariant(60)};
    ASSERT_EQ(box.m_lpDispatch->Invoke(90, DISPATCH_PROPERTYPUT, maxW, nullptr), S_OK);
    display_->PumpUntilIdle();
    // The bottom-right handle at (140, 140): out by 50 and 10; the width stops at 60.
    Drag(Screen(140, 140), Screen(190, 150));
    // The pull asks for a width of 90, and the limit of 60 leaves the right edge at 100 + 60 =
    // 160. The height has no limit set and grows from 40 to 50. On an item, properties 28 to 31
    // are left, top, right and bottom.
    EXPECT_EQ(GetLong(box, 30), 160);
    EXPECT_EQ(GetLong(box, 31), 150);
    EXPECT_NE(sink_->Find(1), nullptr);
}

TEST_F(FlowChartInputTest, ADragFromABordersEdgeOntoAnotherBoxDrawsAnArrow) {
    COleDispatchDriver from = AddBox(100, 100, 40, 40, 1);
    COleDispatchDriver to = AddBox(300, 100, 40, 40, 2);
    display_->PumpUntilIdle();
    sink_->events.clear();
    // The press is 2 units inside the right edge at 140. That close to the border a drag draws an
    // arrow, while one begun in the middle moves the box.
    Drag(Screen(138, 120), Screen(320, 120));
    ASSERT_EQ(GetLong(chart_.Get(14), 1), 1);
    const RecordedEvent* drawn = sink_->Find(8);
    ASSERT_NE(drawn, nullptr);
    std::shared_ptr<IDispatch> arrow;
    ASSERT_TRUE(drawn->args[0].ToDispatch(&arrow));
    COleDispatchDriver a(arrow);
    // Properties 3 and 4 of the arrow give its start and end boxes, and 11 is the item's id, so
    // the direction of the drag is checked as well.
    EXPECT_EQ(GetLong(a.Get(3), 11), 1);
    EXPECT_EQ(GetLong(a.Get(4), 11), 2);
    EXPECT_EQ(GetLong(from, 28), 100);  // nothing moved
    // Released on empty ground: no arrow.
    Drag(Screen(138, 110), Screen(220, 300));
    // Still the one arrow from the first drag.
    EXPECT_EQ(GetLong(chart_.Get(14), 1), 1);
}

TEST_F(FlowChartInputTest, ARubberBandSelectsTheBoxesItEncloses) {
    AddBox(100, 100, 30, 30);
    AddBox(160, 100, 30, 30);
    AddBox(400, 100, 30, 30);
    display_->PumpUntilIdle();
    // The band takes in the boxes at x 100-130 and 160-190 whole and ends at x 220, well short of
    // the third at 400.
    Drag(Screen(80, 80), Screen(220, 150));
    EXPECT_EQ(GetLong(chart_.Get(53), 1), 2);
}

TEST_F(FlowChartInputTest, DeleteAsksForEachItemAndKeepsWhatTheHostRefuses) {
    COleDispatchDriver a = AddBox(100, 100, 30, 30);
    COleDispatchDriver b = AddBox(200, 100, 30, 30);
    COleDispatchDriver arrow = AddArrow(a, b);
    ASSERT_EQ(chart_.InvokeMethod(54, {COleVariant(a.m_lpDispatch)}), S_OK);
    ASSERT_EQ(chart_.InvokeMethod(54, {COleVariant(arrow.m_lpDispatch)}), S_OK);
    SetFocus(window_);
    // With the host refusing, both queries must still be raised: 9 for the box and 10 for the
    // arrow. Both items stay.
    sink_->allow = false;
    display_->PressKey(VK_DELETE);
    display_->PumpUntilIdle();
    EXPECT_NE(sink_->Find(9), nullptr);
    EXPECT_NE(sink_->Find(10), nullptr);
    EXPECT_EQ(GetLong(chart_.Get(15), 1), 2);
    EXPECT_EQ(GetLong(chart_.Get(14), 1), 1);
    // Nothing is selected again here, so the second Delete works only if the refused one left the
    // selection as it was.
    sink_->allow = true;
    display_->PressKey(VK_DELETE);
    display_->PumpUntilIdle();
    EXPECT_EQ(GetLong(chart_.Get(15), 1), 1);
    EXPECT_EQ(GetLong(chart_.Get(14), 1), 0);
}

TEST_F(FlowChartInputTest, EveryKeyDownGoesToTheHostWithItsModifiers) {
    SetFocus(window_);
    display_->KeyDown(VK_SHIFT);
    display_->PressKey(VK_DOWN);
    display_->KeyUp(VK_SHIFT);
    display_->KeyDown(VK_CONTROL);
    display_->PressKey('A');
    display_->KeyUp(VK_CONTROL);
    display_->PumpUntilIdle();
    // Pairs of key code and modifiers, where Shift gives 1 and Ctrl gives 2. The pairs are
    // searched for and not compared as a whole list, as the modifier keys may raise events of
    // their own.
    std::vector<std::pair<LONG, LONG>> keys;
    for (const RecordedEvent& e : sink_->events)
        if (e.id == 67) keys.emplace_back(LongOf(e.args[0]), LongOf(e.args[1]));
    EXPECT_NE(std::find(keys.begin(), keys.end(), std::make_pair(LONG{VK_DOWN}, LONG{1})),
              keys.end());
    EXPECT_NE(std::find(keys.begin(), keys.end(), std::make_pair(LONG{'A'}, LONG{2})), keys.end());
}

TEST_F(FlowChartInputTest, LockedItemsIgnoreClicksDragsAndDelete) {
    COleDispatchDriver box = AddBox(100, 100, 40, 40);
    ASSERT_EQ(box.SetProperty(24, COleVariant::Bool(true)), S_OK);
    display_->PumpUntilIdle();
    sink_->events.clear();
    Drag(Screen(120, 120), Screen(200, 200));
    EXPECT_EQ(GetLong(box, 28), 100);
    // Only the press is told (a host's own click on a locked item), nothing moved or selected.
    ASSERT_EQ(sink_->events.size(), 1u);
    EXPECT_EQ(sink_->events[0].id, 20);
    EXPECT_EQ(GetLong(chart_.Get(53), 1), 0);
    // Selection is now asked for by the host's call, so the Delete check does not rest merely on
    // the mouse having failed to select the box.
    ASSERT_EQ(chart_.InvokeMethod(54, {COleVariant(box.m_lpDispatch)}), S_OK);
    SetFocus(window_);
    display_->PressKey(VK_DELETE);
    display_->PumpUntilIdle();
    EXPECT_EQ(GetLong(chart_.Get(15), 1), 1);
    EXPECT_EQ(sink_->Find(9), nullptr);
}

TEST_F(FlowChartInputTest, TheWheelScrollsTheChart) {
    // A document of 3000 by 3000 is larger than the window and leaves room to scroll.
    ASSERT_EQ(chart_.InvokeMethod(
                  47, {COleVariant(0), COleVariant(0), COleVariant(3000), COleVariant(3000)}),
              S_OK);
    const POINT s = Screen(200, 200);
    SetFocus(window_);
    display_->MoveMouse(s.x, s.y);
    display_->Wheel(-2);
    display_->PumpUntilIdle();
    // Two notches towards the user scroll down 80, which is 40 for each. On the chart, property 28
    // is the vertical scroll, whereas on an item it is the left edge.
    EXPECT_EQ(GetLong(chart_, 28), 80);
}

TEST_F(FlowChartInputTest, AHostThatDestroysTheChartInAnEventEndsTheClickSafely) {
    AddBox(100, 100, 40, 40);
    display_->PumpUntilIdle();
    // A host that destroys the chart's window from inside an event call. The IsWindow test keeps a
    // later event from destroying it a second time.
    class Destroyer : public IDispatch {
    public:
        explicit Destroyer(HWND w) : w_(w) {}
        HRESULT Invoke(DISPID, WORD, std::span<const COleVariant>, COleVariant*) override {
            if (IsWindow(w_)) DestroyWindow(w_);
            return S_OK;
        }
        HWND w_;
    };
    ASSERT_TRUE(AfxConnectControlSink(window_, std::make_shared<Destroyer>(window_)));
    // The window goes while the drag is still under way, so the rest of the gesture is played with
    // no chart window to receive it.
    Drag(Screen(120, 120), Screen(150, 150));
    EXPECT_FALSE(IsWindow(window_));
    COleVariant v;
    // The automation object outlives the window and still answers.
    EXPECT_EQ(chart_.Get(15).GetProperty(1, &v), S_OK);
}

}  // namespace
