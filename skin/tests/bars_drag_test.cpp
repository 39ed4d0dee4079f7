// Docking drags and floating frames driven by the mouse and keys through the headless display:
// the input is queued first and the drag's own loop reads it under the capture, as it reads the
// user's. A drop at a side docks, in the middle floats, Escape or the right button cancel and
// leave the screen as it was, and nothing starts under another window's capture. The skinned
// floating frame moves by its band without docking; a platform floating frame resized at a
// corner keeps the bar's new floating size. The window system runs on a virtual clock, so
// whether a press is the second click of a double click never depends on how fast the test runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bars_fixture.h"
#include "platform/bar_styles.h"
#include "platform/dock_context.h"
#include "platform/frame_wnd.h"
#include "platform/mini_dock_frame_wnd.h"
#include "testing/window_clock.h"

using namespace bars_test;

namespace {

std::string Str(const RECT& r) {
    return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + "}";
}

CRect ScreenRectOf(const CWnd& wnd) {
    CRect r;
    ::GetWindowRect(wnd.m_hWnd, &r);
    return r;
}

class BarsDragTest : public BarsTest {
protected:
    // A bare skinned bar docked at the left of the full frame.
    void MakeDockedBar() {
        MakeFrame();
        ASSERT_TRUE(bar.Create("Tool bar", frame, 0xE8C0, WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0));
        bar.m_szHorz = CSize(300, 40);
        bar.m_szVert = CSize(40, 300);
        bar.m_szFloat = CSize(220, 60);
        bar.EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
        Settle();
        ASSERT_NE(bar.m_pDockBar, nullptr);
        ASSERT_EQ(bar.m_pDockBar->GetDlgCtrlID(), static_cast<int>(AFX_IDW_DOCKBAR_LEFT));
    }
    void Settle() {
        frame->RecalcLayout();
        display->PumpUntilIdle();
    }
    void TearDown() override {
        // The bar goes before its frame: it leaves the frame's list of bars on the way.
        owned.reset();
        BarsTest::TearDown();
    }
    // The dock bar the bar is in: a side's id, or the floating dock bar's.
    int Side() const { return bar.m_pDockBar != nullptr ? bar.m_pDockBar->GetDlgCtrlID() : 0; }
    // Presses the left button as a click of its own: the clock first moves past the double-click
    // time, so a press where the last one was does not double-click (which floats or docks the
    // bar instead of dragging it).
    void PressAlone() {
        clock.Advance(::GetDoubleClickTime() + 1);
        display->Press();
    }

    // Made before the first window and gone after the last.
    tarvex_test::WindowClock clock;
    std::unique_ptr<CDSControlBar> owned = std::make_unique<CDSControlBar>();
    CDSControlBar& bar = *owned;
};

}  // namespace

TEST_F(BarsDragTest, MouseDragsDockAtASideFloatInTheMiddleAndCancelWithoutATrace) {
    MakeDockedBar();
    enum Finish { kRelease, kEscape, kRightButton };
    struct Case {
        const char* name;
        POINT drop;
        Finish finish;
        int side;  // 0: floating
    } cases[] = {
        {"Escape cancels over the right side", {1020, 380}, kEscape, AFX_IDW_DOCKBAR_LEFT},
        {"the right button cancels", {1020, 380}, kRightButton, AFX_IDW_DOCKBAR_LEFT},
        {"dropped at the right side", {1000, 380}, kRelease, AFX_IDW_DOCKBAR_RIGHT},
        {"dropped in the middle", {520, 400}, kRelease, 0},
        {"dropped at the left side again", {3, 400}, kRelease, AFX_IDW_DOCKBAR_LEFT},
    };
    for (const Case& c : cases) {
        Settle();
        const std::vector<COLORREF> before = Pixels();
        const CRect start = ScreenRectOf(bar);
        const POINT grab{start.left + 10, start.top + 30};
        // All of it queued before the press is handled: the drag's loop reads it.
        display->MoveMouse(grab.x, grab.y);
        PressAlone();
        display->MoveMouse((grab.x + c.drop.x) / 2, (grab.y + c.drop.y) / 2);
        display->MoveMouse(c.drop.x, c.drop.y);
        if (c.finish == kEscape) {
            display->KeyDown(VK_ESCAPE);
            display->KeyUp(VK_ESCAPE);
        }
        if (c.finish == kRightButton) {
            display->Press(1);
            display->Release(1);
        }
        display->Release();
        display->PumpUntilIdle();
        EXPECT_EQ(::GetCapture(), nullptr) << c.name << ": the loop gives the capture back";
        Settle();
        if (c.side == 0) {
            ASSERT_NE(bar.m_pDockBar, nullptr) << c.name;
            EXPECT_TRUE(bar.m_pDockBar->m_bFloating) << c.name;
            EXPECT_NE(dynamic_cast<CDSMiniDockFrameWnd*>(bar.GetParentFrame()), nullptr) << c.name;
            Screenshot("bars_drag_input_floating");
        } else {
            EXPECT_EQ(Side(), c.side) << c.name;
        }
        if (c.finish != kRelease) {
            EXPECT_EQ(ScreenRectOf(bar), start) << c.name;
            EXPECT_TRUE(Pixels() == before) << c.name << ": the outline is gone, bit for bit";
        }
        if (c.side == static_cast<int>(AFX_IDW_DOCKBAR_RIGHT)) Screenshot("bars_drag_input_right");
    }
}

TEST_F(BarsDragTest, AMouseDragUnderAnotherWindowsCaptureMovesNothing) {
    MakeDockedBar();
    const std::vector<COLORREF> before = Pixels();
    const CRect start = ScreenRectOf(bar);
    ::SetCapture(frame->m_hWndMDIClient);
    display->MoveMouse(start.left + 10, start.top + 30);
    PressAlone();
    display->MoveMouse(700, 380);
    display->MoveMouse(1020, 380);
    display->Release();
    display->PumpUntilIdle();
    EXPECT_EQ(::GetCapture(), frame->m_hWndMDIClient) << "the capture stays where it was";
    ::ReleaseCapture();
    Settle();
    EXPECT_EQ(Side(), static_cast<int>(AFX_IDW_DOCKBAR_LEFT));
    EXPECT_EQ(ScreenRectOf(bar), start);
    EXPECT_TRUE(Pixels() == before) << "no outline was drawn";
}

TEST_F(BarsDragTest, TheSkinnedFramesBandMovesItWithoutDocking) {
    MakeDockedBar();
    frame->FloatControlBar(&bar, CPoint(400, 300));
    display->PumpUntilIdle();
    auto* mini = dynamic_cast<CDSMiniDockFrameWnd*>(bar.GetParentFrame());
    ASSERT_NE(mini, nullptr);
    struct Step {
        const char* name;
        POINT grab;  // from the frame's corner
        CSize move;
    } steps[] = {
        {"down and left", {60, 6}, {-150, 120}},
        // Dropped with the cursor right at the frame's right side: it still only moves.
        {"onto the right side", {60, 2}, {0, 0}},
        {"by the band's last row", {5, 12}, {30, -40}},
    };
    for (Step& s : steps) {
        const CRect start = ScreenRectOf(*mini);
        if (s.move == CSize(0, 0)) s.move = CSize(1021 - (start.left + s.grab.x), 0);
        const CRect barBefore = ScreenRectOf(bar);
        const POINT at{start.left + s.grab.x, start.top + s.grab.y};
        ASSERT_EQ(mini->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)), HTCAPTION) << s.name;
        display->MoveMouse(at.x, at.y);
        PressAlone();
        display->MoveMouse(at.x + s.move.cx / 2, at.y + s.move.cy / 2);
        display->MoveMouse(at.x + s.move.cx, at.y + s.move.cy);
        display->Release();
        display->PumpUntilIdle();
        EXPECT_EQ(::GetCapture(), nullptr) << s.name;
        ASSERT_EQ(bar.GetParentFrame(), mini) << s.name << ": still floating in the same frame";
        EXPECT_TRUE(bar.m_pDockBar->m_bFloating) << s.name;
        CRect moved = start;
        moved.OffsetRect(s.move);
        EXPECT_EQ(ScreenRectOf(*mini), moved) << s.name << " " << Str(ScreenRectOf(*mini));
        EXPECT_EQ(ScreenRectOf(bar).Size(), barBefore.Size()) << s.name;
    }
    Screenshot("bars_mini_frame_moved");
    // A press inside the bar itself starts a docking drag: dropped at the left side, it docks.
    const CRect inside = ScreenRectOf(bar);
    display->MoveMouse(inside.left + 20, inside.top + 20);
    PressAlone();
    display->MoveMouse(200, 400);
    display->MoveMouse(3, 400);
    display->Release();
    display->PumpUntilIdle();
    Settle();
    EXPECT_EQ(Side(), static_cast<int>(AFX_IDW_DOCKBAR_LEFT));
}

TEST_F(BarsDragTest, CornerResizesOfAPlatformFloatingFrameKeepTheNewFloatingSize) {
    MakeFrame(false);
    // A bar that floats in the platform's own frame (not the skinned one) is sized at its
    // corners by the cursor.
    frame->m_pFloatingFrameClass = RUNTIME_CLASS(CMiniDockFrameWnd);
    ASSERT_TRUE(bar.Create("Sized", frame, 0xE8C1,
                           WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC, 0));
    bar.m_szFloat = CSize(240, 140);
    bar.m_szMinFloat = CSize(40, 40);
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame->FloatControlBar(&bar, CPoint(300, 250));
    display->PumpUntilIdle();
    CFrameWnd* mini = bar.GetParentFrame();
    ASSERT_NE(mini, nullptr);
    ASSERT_EQ(dynamic_cast<CDSMiniDockFrameWnd*>(mini), nullptr);
    struct Corner {
        const char* name;
        UINT hit;
        CSize move;
    } corners[] = {
        {"bottom right", HTBOTTOMRIGHT, {60, 40}},
        {"top left", HTTOPLEFT, {-30, -20}},
        {"top right", HTTOPRIGHT, {-50, 25}},
        {"bottom left", HTBOTTOMLEFT, {45, -35}},
    };
    for (const Corner& c : corners) {
        const CRect frameBefore = ScreenRectOf(*mini);
        const CRect barBefore = ScreenRectOf(bar);
        const bool left = c.hit == HTTOPLEFT || c.hit == HTBOTTOMLEFT;
        const bool top = c.hit == HTTOPLEFT || c.hit == HTTOPRIGHT;
        const POINT at{left ? frameBefore.left + 1 : frameBefore.right - 2,
                       top ? frameBefore.top + 1 : frameBefore.bottom - 2};
        ASSERT_EQ(mini->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)),
                  static_cast<LRESULT>(c.hit))
            << c.name;
        const POINT to{at.x + c.move.cx, at.y + c.move.cy};
        display->MoveMouse(at.x, at.y);
        PressAlone();
        display->MoveMouse(to.x, to.y);
        display->Release();
        display->PumpUntilIdle();
        EXPECT_EQ(::GetCapture(), nullptr) << c.name;
        // The size follows the cursor against the frame's sides as they were.
        const CSize expected(left ? frameBefore.left + barBefore.Width() - to.x
                                  : barBefore.Width() + to.x - frameBefore.right,
                             top ? frameBefore.top + barBefore.Height() - to.y
                                 : barBefore.Height() + to.y - frameBefore.bottom);
        EXPECT_EQ(bar.m_szFloat, expected) << c.name;
        EXPECT_EQ(bar.m_pDockContext->m_nHitTest, static_cast<int>(c.hit)) << c.name;
        frame->RecalcLayout();
        display->PumpUntilIdle();
        EXPECT_EQ(ScreenRectOf(bar).Size(), expected) << c.name << ": the bar takes it";
        // The corner across from the dragged one stays where it was.
        const CRect frameAfter = ScreenRectOf(*mini);
        EXPECT_EQ(left ? frameAfter.right : frameAfter.left,
                  left ? frameBefore.right : frameBefore.left)
            << c.name << " " << Str(frameAfter);
        EXPECT_EQ(top ? frameAfter.bottom : frameAfter.top,
                  top ? frameBefore.bottom : frameBefore.top)
            << c.name << " " << Str(frameAfter);
    }
    Screenshot("bars_platform_frame_resized");
}
