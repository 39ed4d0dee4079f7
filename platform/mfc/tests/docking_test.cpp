// Docking: the values the docking calls share, dock-bar rows (new rows, joining a row at a
// rectangle, wrapping, placeholders), floating and re-docking, delayed showing, the mini frame
// following its bars, the order frames lay their bars out in, and commands reaching the owner.
#include <gtest/gtest.h>

#include "docking_fixture.h"
#include "platform/mini_frame_wnd.h"
#include "platform/status_bar.h"

namespace {

using docking_test::DockingFixture;
using docking_test::placed;
using docking_test::rows;
using docking_test::screen_rect;
using docking_test::str;
using docking_test::TestBar;

// Checks where bars end up after docking, floating, hiding and laying out. Apart from this table
// of constants, the tests start from the fixture's 800x600 frame at the screen origin, make bars,
// and drive them through DockControlBar, FloatControlBar and ShowControlBar. Results are read in
// two ways: rows() gives the order kept in a dock bar's list, and placed() gives the rectangles
// the layout produced. Since positions are settled by a layout, tests call RecalcLayout before
// reading docked rectangles, and Idle() where the effect is left for idle time.
TEST(DockingValuesTest, StylesAndModesKeepTheirDocumentedValues) {
    struct Case {
        const char* name;
        DWORD actual;
        DWORD expected;
    };
    // Some entries are combinations of others: the four single alignments 0x1000, 0x2000, 0x4000
    // and 0x8000 together give CBRS_ALIGN_ANY, 0xF000. TestBar::Make depends on CBRS_ALL in the
    // same way, using it as the mask that splits bar styles from window styles.
    const Case cases[] = {
        {"CBRS_ALIGN_LEFT", CBRS_ALIGN_LEFT, 0x1000},
        {"CBRS_ALIGN_TOP", CBRS_ALIGN_TOP, 0x2000},
        {"CBRS_ALIGN_RIGHT", CBRS_ALIGN_RIGHT, 0x4000},
        {"CBRS_ALIGN_BOTTOM", CBRS_ALIGN_BOTTOM, 0x8000},
        {"CBRS_ALIGN_ANY", CBRS_ALIGN_ANY, 0xF000},
        {"CBRS_TOP", CBRS_TOP, 0x2800},
        {"CBRS_BOTTOM", CBRS_BOTTOM, 0x8200},
        {"CBRS_LEFT", CBRS_LEFT, 0x1400},
        {"CBRS_RIGHT", CBRS_RIGHT, 0x4100},
        {"CBRS_FLOATING", CBRS_FLOATING, 0x1},
        {"CBRS_SIZE_DYNAMIC", CBRS_SIZE_DYNAMIC, 0x4},
        {"CBRS_TOOLTIPS", CBRS_TOOLTIPS, 0x10},
        {"CBRS_FLYBY", CBRS_FLYBY, 0x20},
        {"CBRS_FLOAT_MULTI", CBRS_FLOAT_MULTI, 0x40},
        {"CBRS_GRIPPER", CBRS_GRIPPER, 0x400000},
        {"CBRS_ALL", CBRS_ALL, 0x40FFFF},
        {"LM_STRETCH", LM_STRETCH, 0x1},
        {"LM_HORZ", LM_HORZ, 0x2},
        {"LM_MRUWIDTH", LM_MRUWIDTH, 0x4},
        {"LM_HORZDOCK", LM_HORZDOCK, 0x8},
        {"LM_VERTDOCK", LM_VERTDOCK, 0x10},
        {"LM_LENGTHY", LM_LENGTHY, 0x20},
        {"LM_COMMIT", LM_COMMIT, 0x40},
        {"MFS_SYNCACTIVE", MFS_SYNCACTIVE, 0x100},
        {"MFS_4THICKFRAME", MFS_4THICKFRAME, 0x200},
        {"MFS_THICKFRAME", MFS_THICKFRAME, 0x400},
        {"MFS_MOVEFRAME", MFS_MOVEFRAME, 0x800},
        {"MFS_BLOCKSYSMENU", MFS_BLOCKSYSMENU, 0x1000},
        {"SB_SETMINHEIGHT", SB_SETMINHEIGHT, 0x408},
        {"ID_INDICATOR_CAPS", ID_INDICATOR_CAPS, 0xE701},
        {"ID_INDICATOR_NUM", ID_INDICATOR_NUM, 0xE702},
        {"ID_INDICATOR_SCRL", ID_INDICATOR_SCRL, 0xE703},
        {"AFX_IDW_DOCKBAR_TOP", AFX_IDW_DOCKBAR_TOP, 59419},
        {"AFX_IDW_DOCKBAR_LEFT", AFX_IDW_DOCKBAR_LEFT, 59420},
        {"AFX_IDW_DOCKBAR_RIGHT", AFX_IDW_DOCKBAR_RIGHT, 59421},
        {"AFX_IDW_DOCKBAR_BOTTOM", AFX_IDW_DOCKBAR_BOTTOM, 59422},
        {"AFX_IDW_DOCKBAR_FLOAT", AFX_IDW_DOCKBAR_FLOAT, 59423},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports all wrong constants. The
    // name is added because the failure text would otherwise show just two numbers.
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST_F(DockingFixture, EnableDockingMakesOneDockBarPerSideAndNamesTheFloatingFrameClass) {
    const UINT ids[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                        AFX_IDW_DOCKBAR_RIGHT};
    // Paired with ids by index, so the two arrays must keep the same order.
    const DWORD sides[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
    for (int i = 0; i < 4; ++i) {
        CDockBar* dock = Dock(ids[i]);
        // Dock() casts whatever GetControlBar returns, so a missing side arrives here as null and
        // has to stop the test before the dereferences below.
        ASSERT_NE(dock, nullptr) << ids[i];
        EXPECT_TRUE(dock->IsDockBar());
        EXPECT_FALSE(dock->m_bFloating);
        EXPECT_EQ(dock->m_dwStyle & CBRS_ALIGN_ANY, sides[i]);
        EXPECT_EQ(dock->m_pDockSite, frame);
        // An empty dock bar still holds one separator. Rows are closed by a 0, so the first bar
        // docked turns {0} into {0, bar, 0}.
        EXPECT_EQ(rows(dock), (std::vector<int>{0}));
    }
    EXPECT_EQ(frame->m_pFloatingFrameClass, RUNTIME_CLASS(CMiniDockFrameWnd));
    // A second call makes no second set.
    frame->EnableDocking(CBRS_ALIGN_ANY);
    // Counts direct children only. No test bar has been made yet, so the dock bars are the frame's
    // only children and a second set would give 8.
    int docks = 0;
    for (HWND h = ::GetWindow(frame->m_hWnd, GW_CHILD); h != nullptr;
         h = ::GetWindow(h, GW_HWNDNEXT))
        ++docks;
    EXPECT_EQ(docks, 4);
}

TEST_F(DockingFixture, DockingWithoutRectangleOpensANewRowAtTheEnd) {
    TestBar* a = MakeBar(101);
    TestBar* b = MakeBar(102);
    frame->DockControlBar(a, AFX_IDW_DOCKBAR_TOP);
    frame->DockControlBar(b, AFX_IDW_DOCKBAR_TOP);
    frame->RecalcLayout();
    CDockBar* top = Dock(AFX_IDW_DOCKBAR_TOP);
    // 1101 is 1000 + control id 101. Two rows need three separators: one leading, one between the
    // rows and one closing the last.
    EXPECT_EQ(rows(top), (std::vector<int>{0, 1101, 0, 1102, 0}));
    EXPECT_EQ(a->m_pDockBar, top);
    // Docking changes the bar's parent from the frame to the dock bar, so placed() now measures
    // from the dock bar's corner.
    EXPECT_EQ(::GetParent(a->m_hWnd), top->m_hWnd);
    EXPECT_EQ(placed(a->m_hWnd), CRect(0, 0, 100, 20)) << str(placed(a->m_hWnd));
    // The row above is 20 high, and b starts at exactly 20: neighbouring rows share an edge
    // without gap or overlap.
    EXPECT_EQ(placed(b->m_hWnd), CRect(0, 20, 100, 40)) << str(placed(b->m_hWnd));
    // The dock bar spans the frame and is as high as its two rows.
    EXPECT_EQ(placed(top->m_hWnd), CRect(0, 0, 800, 40)) << str(placed(top->m_hWnd));
    EXPECT_EQ(a->m_dwStyle & CBRS_ALIGN_ANY, CBRS_ALIGN_TOP);
}

TEST_F(DockingFixture, DockingWithRectangleJoinsTheRowUnderItsMidpoint) {
    TestBar* a = MakeBar(101);
    TestBar* b = MakeBar(102);
    TestBar* c = MakeBar(103);
    frame->DockControlBar(a, AFX_IDW_DOCKBAR_TOP);
    frame->DockControlBar(b, AFX_IDW_DOCKBAR_TOP);
    frame->RecalcLayout();
    CDockBar* top = Dock(AFX_IDW_DOCKBAR_TOP);
    // Midpoint in the second row, right of its bar.
    CRect rect(300, 22, 400, 42);
    // The midpoint is (350, 32). The rows cover 0 to 20 and 20 to 40, so it lies in the second
    // one, and x = 300 is beyond bar 102, which ends at 100. Frame and top dock bar both start at
    // the screen origin, so the same numbers hold in screen and dock-bar coordinates.
    frame->DockControlBar(c, AFX_IDW_DOCKBAR_TOP, &rect);
    frame->RecalcLayout();
    EXPECT_EQ(rows(top), (std::vector<int>{0, 1101, 0, 1102, 1103, 0}));
    // The left edge is kept at 300, but the top moves from 22 to 20, the top of the row it joined.
    EXPECT_EQ(placed(c->m_hWnd), CRect(300, 20, 400, 40)) << str(placed(c->m_hWnd));

    // Left of the first row's bar: it goes in front of it, pushing it along.
    CRect front(-40, 2, 60, 22);
    TestBar* d = MakeBar(104);
    // The midpoint is (10, 12), inside the first row, and the left edge of -40 comes before bar
    // 101 at 0.
    frame->DockControlBar(d, AFX_IDW_DOCKBAR_TOP, &front);
    frame->RecalcLayout();
    EXPECT_EQ(rows(top), (std::vector<int>{0, 1104, 1101, 0, 1102, 1103, 0}));
    // The negative left edge is brought back to 0, so the new bar covers 0 to 100 and bar 101 has
    // to move to 100.
    EXPECT_EQ(placed(d->m_hWnd), CRect(0, 0, 100, 20)) << str(placed(d->m_hWnd));
    EXPECT_EQ(placed(a->m_hWnd), CRect(100, 0, 200, 20)) << str(placed(a->m_hWnd));

    // Below every row: a new row at the end.
    CRect below(10, 200, 110, 220);
    TestBar* e = MakeBar(105);
    // The midpoint is at y = 210, while the two rows end at 40. The distance is not kept: the new
    // row follows directly at 40.
    frame->DockControlBar(e, AFX_IDW_DOCKBAR_TOP, &below);
    frame->RecalcLayout();
    EXPECT_EQ(rows(top), (std::vector<int>{0, 1104, 1101, 0, 1102, 1103, 0, 1105, 0}));
    EXPECT_EQ(placed(e->m_hWnd).top, 40);
}

TEST_F(DockingFixture, ABarThatStartsPastTheRowEndWrapsToANewRow) {
    TestBar* a = MakeBar(101);
    TestBar* b = MakeBar(102);
    // The widths add up to 900 in a row of 800, so the two bars cannot both fit.
    a->horz = CSize(500, 20);
    b->horz = CSize(400, 24);
    frame->DockControlBar(a, AFX_IDW_DOCKBAR_TOP);
    frame->RecalcLayout();
    CDockBar* top = Dock(AFX_IDW_DOCKBAR_TOP);
    // Dropped at 820 on the row of a: past the end (800).
    CRect rect(820, 0, 1220, 24);
    // The midpoint's height, 12, selects the row of a, which is 20 high, although x is outside the
    // frame.
    frame->DockControlBar(b, AFX_IDW_DOCKBAR_TOP, &rect);
    frame->RecalcLayout();
    // Pulled back to end at the row end, but never in front of a.
    EXPECT_EQ(placed(b->m_hWnd), CRect(500, 0, 900, 24)) << str(placed(b->m_hWnd));
    // Dropped again, it starts at 800: the row wraps and b opens the next row at 0.
    b->SetWindowPos(nullptr, 800, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // At 800 wide, a fills the whole row, so b cannot start before 800, which is the row end. In
    // the layout before, b started at 500 and was allowed to stick out to 900: what forces the
    // wrap is where a bar starts, not where it ends.
    a->horz = CSize(800, 20);
    frame->RecalcLayout();
    EXPECT_EQ(rows(top), (std::vector<int>{0, 1101, 0, 1102, 0}));
    // The first row is now only as high as a, 20, so b covers 20 to 44 with its own height of 24.
    EXPECT_EQ(placed(b->m_hWnd), CRect(0, 20, 400, 44)) << str(placed(b->m_hWnd));
}

TEST_F(DockingFixture, FloatingLeavesAPlaceholderThatRedockingFills) {
    TestBar* a = MakeBar(101);
    TestBar* b = MakeBar(102);
    frame->DockControlBar(a, AFX_IDW_DOCKBAR_LEFT);
    frame->DockControlBar(b, AFX_IDW_DOCKBAR_LEFT);
    frame->RecalcLayout();
    CDockBar* left = Dock(AFX_IDW_DOCKBAR_LEFT);
    ASSERT_EQ(rows(left), (std::vector<int>{0, 1101, 0, 1102, 0}));

    // No alignment is passed, so the bar floats horizontally even though it comes from a vertical
    // side.
    frame->FloatControlBar(a, CPoint(300, 200));
    EXPECT_TRUE(a->IsFloating());
    // The place stays, as the bar's id.
    EXPECT_EQ(rows(left), (std::vector<int>{0, 101, 0, 1102, 0}));
    CMiniDockFrameWnd* mini = static_cast<CMiniDockFrameWnd*>(a->GetParentFrame());
    ASSERT_NE(mini, nullptr);
    // The cast above is unchecked. This confirms the class before m_wndDockBar is used.
    ASSERT_TRUE(mini->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)));
    EXPECT_TRUE(mini->IsWindowVisible());
    EXPECT_EQ(a->m_pDockBar, &mini->m_wndDockBar);
    // The alignment is now top instead of left, which makes TestBar answer with horz, 100x20,
    // where it had vert, 30x100, while docked. The client size checked below follows from that.
    EXPECT_EQ(a->m_dwStyle & (CBRS_ALIGN_ANY | CBRS_FLOATING), CBRS_ALIGN_TOP | CBRS_FLOATING);
    EXPECT_EQ(screen_rect(mini->m_hWnd).TopLeft(), CPoint(300, 200));
    // The frame is the size of its bar plus its borders.
    CRect client;
    mini->GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(100, 20));

    // Toggling puts it back at the placeholder, in the first row again.
    a->m_pDockContext->ToggleDocking();
    EXPECT_FALSE(a->IsFloating());
    // The placeholder 101 becomes 1101 in the same slot. Docking without a placeholder would have
    // added a row at the end, after 102.
    EXPECT_EQ(rows(left), (std::vector<int>{0, 1101, 0, 1102, 0}));
    frame->RecalcLayout();
    EXPECT_EQ(placed(a->m_hWnd), CRect(0, 0, 30, 100)) << str(placed(a->m_hWnd));
    // The emptied mini frame goes at idle time.
    HWND miniWnd = mini->m_hWnd;
    // Redocking hides the emptied frame at once but leaves its window alive until idle time.
    EXPECT_FALSE(::IsWindowVisible(miniWnd));
    Idle();
    // Only the saved handle is used here, because the mini object must not be touched once its
    // window is gone. IsWindow accepts a handle that is no longer valid.
    EXPECT_FALSE(::IsWindow(miniWnd));
}

TEST_F(DockingFixture, FloatingAlignedRightFloatsVertically) {
    TestBar* a = MakeBar(101);
    frame->DockControlBar(a, AFX_IDW_DOCKBAR_TOP);
    frame->RecalcLayout();
    frame->FloatControlBar(a, CPoint(200, 100), CBRS_ALIGN_RIGHT);
    ASSERT_TRUE(a->IsFloating());
    // A floating dock bar is just horizontal or vertical, so right is stored as left, both in the
    // dock bar and in the bar itself.
    EXPECT_EQ(a->m_pDockBar->m_dwStyle & CBRS_ALIGN_ANY, CBRS_ALIGN_LEFT);
    EXPECT_EQ(a->m_dwStyle & CBRS_ORIENT_ANY, CBRS_ALIGN_LEFT);
    CRect client;
    a->GetParentFrame()->GetClientRect(&client);
    // Vertical orientation picks vert, 30x100. A horizontal float would give 100x20.
    EXPECT_EQ(client.Size(), CSize(30, 100));
}

TEST_F(DockingFixture, DelayedShowWaitsForTheNextLayout) {
    TestBar* a = MakeBar(101);
    frame->DockControlBar(a, AFX_IDW_DOCKBAR_TOP);
    frame->RecalcLayout();
    CDockBar* top = Dock(AFX_IDW_DOCKBAR_TOP);
    ASSERT_EQ(placed(top->m_hWnd).Height(), 20);

    // The second argument is whether to show, the third whether to delay. A delayed call only
    // records the wish, so the window style and the bar's own IsVisible disagree until the next
    // layout.
    frame->ShowControlBar(a, FALSE, TRUE);
    EXPECT_TRUE(a->GetStyle() & WS_VISIBLE) << "nothing changes before the layout";
    EXPECT_FALSE(a->IsVisible()) << "but the bar counts as hidden";
    Idle();
    EXPECT_FALSE(a->GetStyle() & WS_VISIBLE);
    // GetStyle reads the window's own visible bit, so the dock bar itself must have been hidden.
    EXPECT_FALSE(top->GetStyle() & WS_VISIBLE) << "an empty side takes no room";

    // Shown now: the layout runs at once.
    frame->ShowControlBar(a, TRUE, FALSE);
    EXPECT_TRUE(a->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(placed(top->m_hWnd).Height(), 20);

    // A delayed hide undone before the layout leaves the bar as it was.
    frame->ShowControlBar(a, FALSE, TRUE);
    frame->ShowControlBar(a, TRUE, TRUE);
    // The two requests cancel out. Idle() still runs, to prove that the earlier hide was not left
    // pending.
    Idle();
    EXPECT_TRUE(a->GetStyle() & WS_VISIBLE);
}

TEST_F(DockingFixture, MiniFrameHidesWithItsLastVisibleBar) {
    TestBar* a = MakeBar(101);
    frame->DockControlBar(a, AFX_IDW_DOCKBAR_TOP);
    frame->FloatControlBar(a, CPoint(300, 300));
    // The pointer stays usable through the whole test because the mini frame is only hidden while
    // it holds the bar, unlike the emptied frame that idle time destroys.
    CFrameWnd* mini = a->GetParentFrame();
    ASSERT_TRUE(mini->IsWindowVisible());

    frame->ShowControlBar(a, FALSE, TRUE);
    EXPECT_TRUE(mini->IsWindowVisible());
    Idle();
    EXPECT_FALSE(mini->IsWindowVisible());
    EXPECT_TRUE(::IsWindow(mini->m_hWnd)) << "it still holds the bar";

    frame->ShowControlBar(a, TRUE, FALSE);
    EXPECT_TRUE(mini->IsWindowVisible());
    // Without the delay, the mini frame follows its bar before the call returns, so no Idle() is
    // needed.
    frame->ShowControlBar(a, FALSE, FALSE);
    EXPECT_FALSE(mini->IsWindowVisible());
}

TEST_F(DockingFixture, FrameLaysItsBarsOutInChildOrder) {
    // Bars take their strips in the order they were created: a status bar made before the dock
    // bars takes the whole bottom edge; made after them, it gets what the sides leave.
    struct Case {
        const char* name;
        bool statusFirst;
        CRect status, top, bottom, left;
    };
    // Status first: it takes 575 to 600, the bottom bar 555 to 575, and the left bar the space
    // between 20 and 555. Dock bars first: the bottom bar takes 580 to 600 and the left bar x from
    // 0 to 30, so the status bar is left with x from 30 to 800 and y from 555 to 580. Top and
    // bottom span the full width in both cases because they come before the left side.
    const Case cases[] = {
        {"status bar first", true, CRect(0, 575, 800, 600), CRect(0, 0, 800, 20),
         CRect(0, 555, 800, 575), CRect(0, 20, 30, 555)},
        {"dock bars first", false, CRect(30, 555, 800, 580), CRect(0, 0, 800, 20),
         CRect(0, 580, 800, 600), CRect(0, 20, 30, 580)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Creation order is what varies, so each case needs a frame of its own: the fixture's
        // frame already has its dock bars.
        auto* f = new CFrameWnd;
        ASSERT_TRUE(f->Create(nullptr, "Frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600)));
        auto* status = new CStatusBar;
        status->m_bAutoDelete = TRUE;
        // Exactly one of the two EnableDocking calls runs, before or after the status bar is
        // created. That is the only difference between the cases.
        if (!c.statusFirst) f->EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(status->Create(f));
        // Fixes the height at 25, so the expected rectangles do not depend on the font. It has to
        // come before the layout that reads it.
        status->SendMessage(SB_SETMINHEIGHT, 25);
        if (c.statusFirst) f->EnableDocking(CBRS_ALIGN_ANY);
        auto bar = [f](UINT id, UINT side) {
            auto* b = new TestBar;
            EXPECT_TRUE(b->Make(f, id));
            b->EnableDocking(CBRS_ALIGN_ANY);
            f->DockControlBar(b, side);
        };
        // The order of these three calls does not affect the strips: the bars go inside dock bars
        // whose place among the frame's children is already set.
        bar(101, AFX_IDW_DOCKBAR_TOP);
        bar(102, AFX_IDW_DOCKBAR_LEFT);
        bar(103, AFX_IDW_DOCKBAR_BOTTOM);
        f->RecalcLayout();
        auto dock = [f](UINT id) { return placed(f->GetControlBar(id)->m_hWnd); };
        EXPECT_EQ(placed(status->m_hWnd), c.status) << str(placed(status->m_hWnd));
        EXPECT_EQ(dock(AFX_IDW_DOCKBAR_TOP), c.top) << str(dock(AFX_IDW_DOCKBAR_TOP));
        EXPECT_EQ(dock(AFX_IDW_DOCKBAR_BOTTOM), c.bottom) << str(dock(AFX_IDW_DOCKBAR_BOTTOM));
        EXPECT_EQ(dock(AFX_IDW_DOCKBAR_LEFT), c.left) << str(dock(AFX_IDW_DOCKBAR_LEFT));
        // TearDown destroys only the fixture's frame, so this one has to be destroyed here.
        f->DestroyWindow();
    }
}

TEST_F(DockingFixture, CommandsFromABarReachItsOwner) {
    struct Owner : CFrameWnd {
        std::vector<UINT> seen;
        // Records the id before passing the command on, so it is noted whether or not the base
        // class handles it.
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
            seen.push_back(LOWORD(wParam));
            return CFrameWnd::OnCommand(wParam, lParam);
        }
    };
    TestBar* a = MakeBar(101);
    frame->DockControlBar(a, AFX_IDW_DOCKBAR_TOP);
    frame->FloatControlBar(a, CPoint(100, 100));
    // Floating, the bar's parent is the floating dock bar; the owner is still the frame.
    auto* owner = new Owner;
    ASSERT_TRUE(owner->Create(nullptr, "Owner", WS_POPUP, CRect(0, 0, 10, 10)));
    a->SetOwner(owner);
    // SendMessage returns after the command has been handled, so the result can be read without
    // pumping messages.
    a->SendMessage(WM_COMMAND, MAKEWPARAM(543, 0), 0);
    // Comparing the whole vector also shows that the command arrived once and not twice.
    EXPECT_EQ(owner->seen, (std::vector<UINT>{543}));
    // A frame window deletes its C++ object when it is destroyed, so seen has to be read before
    // this.
    owner->DestroyWindow();
}

TEST_F(DockingFixture, GetControlBarFindsBarsWhereverTheyAre) {
    TestBar* a = MakeBar(101);
    TestBar* b = MakeBar(102);
    frame->DockControlBar(a, AFX_IDW_DOCKBAR_TOP);
    frame->DockControlBar(b, AFX_IDW_DOCKBAR_RIGHT);
    // Floating moves b out of the frame's child windows and into a mini frame, so a search of the
    // frame's children alone would miss it.
    frame->FloatControlBar(b, CPoint(10, 10));
    EXPECT_EQ(frame->GetControlBar(101), a);
    EXPECT_EQ(frame->GetControlBar(102), b);
    EXPECT_EQ(frame->GetControlBar(999), nullptr);
    EXPECT_EQ(frame->GetControlBar(AFX_IDW_DOCKBAR_TOP), Dock(AFX_IDW_DOCKBAR_TOP));
}

}  // namespace

namespace {

TEST_F(DockingFixture, FloatingFramesGoAndComeWithTheirFrame) {
    TestBar* a = MakeBar(101);
    TestBar* b = MakeBar(102);
    frame->DockControlBar(a, AFX_IDW_DOCKBAR_TOP);
    frame->DockControlBar(b, AFX_IDW_DOCKBAR_TOP);
    frame->FloatControlBar(a, CPoint(300, 300));
    frame->FloatControlBar(b, CPoint(500, 300));
    // Hidden without delay, so its mini frame is already invisible when the checks below run.
    frame->ShowControlBar(b, FALSE, FALSE);
    HWND miniA = a->GetParentFrame()->m_hWnd;
    HWND miniB = b->GetParentFrame()->m_hWnd;
    ASSERT_TRUE(::IsWindowVisible(miniA));
    ASSERT_FALSE(::IsWindowVisible(miniB));
    // The mini frame is an owned top-level window, not a child, so it has its own visibility and
    // has to be hidden and shown along with the frame.
    EXPECT_EQ(::GetWindow(miniA, GW_OWNER), frame->m_hWnd);

    frame->ShowWindow(SW_HIDE);
    EXPECT_FALSE(::IsWindowVisible(miniA)) << "hidden with the frame";
    frame->ShowWindow(SW_SHOW);
    EXPECT_TRUE(::IsWindowVisible(miniA)) << "back with the frame";
    // Coming back must restore only the frames with something to show. Showing all floating frames
    // would bring up an empty one here.
    EXPECT_FALSE(::IsWindowVisible(miniB)) << "its bar is still hidden";
}

TEST_F(DockingFixture, IdleTimeUpdatesEachVisibleBarWithItsFrame) {
    // Keeps the frame passed to each update and does not call the base class, so the lists hold
    // nothing but the idle-time calls.
    struct Updated : TestBar {
        std::vector<CFrameWnd*> targets;
        void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL) override { targets.push_back(pTarget); }
    };
    // MakeBar creates a plain TestBar, so its steps are repeated here for the recording type.
    auto* docked = new Updated;
    ASSERT_TRUE(docked->Make(frame, 101));
    docked->EnableDocking(CBRS_ALIGN_ANY);
    auto* floating = new Updated;
    ASSERT_TRUE(floating->Make(frame, 102));
    floating->EnableDocking(CBRS_ALIGN_ANY);
    auto* hidden = new Updated;
    ASSERT_TRUE(hidden->Make(frame, 103));
    hidden->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(docked, AFX_IDW_DOCKBAR_TOP);
    frame->DockControlBar(floating, AFX_IDW_DOCKBAR_TOP);
    frame->DockControlBar(hidden, AFX_IDW_DOCKBAR_TOP);
    frame->FloatControlBar(floating, CPoint(400, 400));
    frame->ShowControlBar(hidden, FALSE, FALSE);
    Idle();
    // back() on an empty vector is undefined, so the test has to stop here if no update came. The
    // last target is compared because Idle() may update a bar more than once.
    ASSERT_FALSE(docked->targets.empty());
    EXPECT_EQ(docked->targets.back(), frame);
    ASSERT_FALSE(floating->targets.empty());
    EXPECT_EQ(floating->targets.back(), frame) << "its owner, not its mini frame";
    EXPECT_TRUE(hidden->targets.empty());
}

TEST_F(DockingFixture, KeyboardIndicatorsFollowTheToggleKeys) {
    auto* status = new CStatusBar;
    status->m_bAutoDelete = TRUE;
    ASSERT_TRUE(status->Create(frame));
    // Pane 0 is the separator, so the indicators are panes 1 to 3 and the loop below starts at 1.
    const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                               ID_INDICATOR_SCRL};
    ASSERT_TRUE(status->SetIndicators(indicators, 4));
    frame->SetFocus();
    Idle();
    // A disabled pane does not draw its text, which is how an indicator looks when its key is off.
    // All three keys start off.
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(status->GetPaneStyle(i) & SBPS_DISABLED) << i;
    display_.PressKey(VK_CAPITAL);
    // The pane changes during the idle update, not on the key press itself, so Idle() must come
    // before the style is read.
    Idle();
    EXPECT_FALSE(status->GetPaneStyle(1) & SBPS_DISABLED) << "Caps Lock on";
    // Num Lock was not pressed, so its pane must stay disabled: the panes follow their own keys.
    EXPECT_TRUE(status->GetPaneStyle(2) & SBPS_DISABLED);
    // Caps Lock is a toggle: the first press turned it on and this one turns it off.
    display_.PressKey(VK_CAPITAL);
    Idle();
    EXPECT_TRUE(status->GetPaneStyle(1) & SBPS_DISABLED) << "and off again";
}

}  // namespace
