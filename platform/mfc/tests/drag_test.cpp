// Dragging bars with scripted input: the outline shows on the screen while dragging and leaves it
// exactly as it was; a drop on a side docks, elsewhere floats; Ctrl forces floating; Escape, the
// right button and a lost capture cancel; another window's capture refuses the drag; a double
// click toggles.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "docking_fixture.h"
#include "platform/gdi_surface.h"

namespace {

using docking_test::DockingFixture;
using docking_test::placed;
using docking_test::rows;
using docking_test::screen_rect;
using docking_test::str;
using docking_test::TestBar;

// The composed screen's pixels.
std::vector<std::uint32_t> Screen(tarvex::display::HeadlessDisplay& display) {
    HBITMAP bitmap = display.Compose();
    auto view = tarvex::gfx::LockBitmapPixels(bitmap);
    std::vector<std::uint32_t> out(static_cast<size_t>(view.width) * view.height);
    for (int y = 0; y < view.height; ++y)
        std::memcpy(&out[static_cast<size_t>(y) * view.width],
                    reinterpret_cast<const unsigned char*>(view.pixels) + y * view.stride,
                    static_cast<size_t>(view.width) * 4);
    return out;
}

int Differences(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) ++n;
    return n;
}

// A drag context that keeps, after each outline it draws, how many screen pixels differ from
// the screen before the drag, and where the outline was.
class WatchingContext : public CDockContext {
public:
    WatchingContext(CControlBar* bar, tarvex::display::HeadlessDisplay& display)
        : CDockContext(bar), display_(display) {}
    std::vector<std::uint32_t> before;
    std::vector<int> changed;
    std::vector<CRect> outlines;
    std::vector<int> thickness;

    void DrawFocusRect(BOOL bRemoveRect) override {
        CDockContext::DrawFocusRect(bRemoveRect);
        changed.push_back(Differences(before, Screen(display_)));
        outlines.push_back(m_rectLast);
        thickness.push_back(m_sizeLast.cx);
    }

private:
    tarvex::display::HeadlessDisplay& display_;
};

class DragTest : public DockingFixture {
protected:
    TestBar* bar = nullptr;
    WatchingContext* context = nullptr;

    void SetUp() override {
        DockingFixture::SetUp();
        bar = new TestBar;
        ASSERT_TRUE(bar->Make(frame, 101));
        bar->m_pDockContext = context = new WatchingContext(bar, display_);
        bar->EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
        frame->RecalcLayout();
        display_.PumpUntilIdle();
        context->before = Screen(display_);
    }

    // Presses on the bar at (10, 10) and runs the drag over the input queued before.
    void Drag() { context->StartDrag(CPoint(10, 10)); }
};

TEST_F(DragTest, OutlineShowsWhileDraggingAndLeavesTheScreenBitExact) {
    display_.MoveMouse(400, 300);
    display_.MoveMouse(420, 320);
    display_.KeyDown(VK_ESCAPE);
    Drag();
    ASSERT_GE(context->changed.size(), 3u);
    // Every outline drawn during the drag shows: the halftone inverts every other pixel of its
    // frame (thin over a dock bar, thicker floating).
    EXPECT_EQ(context->thickness.front(), 2) << "it starts over the top dock bar";
    EXPECT_EQ(context->thickness[1], 3) << "then floats";
    for (size_t i = 0; i + 1 < context->changed.size(); ++i) {
        const CRect& r = context->outlines[i];
        const int t = context->thickness[i];
        EXPECT_FALSE(r.IsRectEmpty()) << i;
        const int frame = r.Width() * r.Height() - (r.Width() - 2 * t) * (r.Height() - 2 * t);
        EXPECT_NEAR(context->changed[i], frame / 2, 2) << i << " " << str(r);
    }
    // The last one was the erase: nothing differs, bit for bit.
    EXPECT_EQ(context->changed.back(), 0);
    EXPECT_EQ(Differences(context->before, Screen(display_)), 0);
    EXPECT_FALSE(bar->IsFloating()) << "Escape cancels";
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(DragTest, DropOnASideDocksThereAndElsewhereFloats) {
    struct Case {
        const char* name;
        CPoint drop;
        UINT dock;  // 0: floats
    };
    const Case cases[] = {
        {"right edge", CPoint(795, 300), AFX_IDW_DOCKBAR_RIGHT},
        {"middle", CPoint(400, 300), 0},
        {"left edge", CPoint(5, 300), AFX_IDW_DOCKBAR_LEFT},
        // The empty top side is zero thick at the frame's top edge: the drag rectangle only has
        // to reach it.
        {"top edge", CPoint(400, 2), AFX_IDW_DOCKBAR_TOP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start from the bar where it is now.
        CRect now = screen_rect(bar->m_hWnd);
        CPoint grab = now.TopLeft() + CSize(5, 5);
        display_.MoveMouse(c.drop.x, c.drop.y);
        display_.Release(0);
        context->StartDrag(grab);
        Idle();
        if (c.dock == 0) {
            EXPECT_TRUE(bar->IsFloating());
            // The frame's corner is where the floating outline was.
            EXPECT_EQ(screen_rect(bar->GetParentFrame()->m_hWnd).TopLeft(),
                      context->m_ptMRUFloatPos);
        } else {
            ASSERT_FALSE(bar->IsFloating());
            EXPECT_EQ(static_cast<UINT>(bar->m_pDockBar->GetDlgCtrlID()), c.dock);
            EXPECT_EQ(context->m_uMRUDockID, c.dock);
        }
    }
}

TEST_F(DragTest, CtrlForcesFloatingOverADockBar) {
    display_.KeyDown(VK_CONTROL);
    display_.MoveMouse(795, 300);
    display_.Release(0);
    Drag();
    display_.KeyUp(VK_CONTROL);
    EXPECT_TRUE(bar->IsFloating());
    // Ctrl let go, the same drop docks.
    CRect now = screen_rect(bar->m_hWnd);
    display_.MoveMouse(795, 300);
    display_.Release(0);
    context->StartDrag(now.TopLeft() + CSize(5, 5));
    EXPECT_FALSE(bar->IsFloating());
    EXPECT_EQ(static_cast<UINT>(bar->m_pDockBar->GetDlgCtrlID()), AFX_IDW_DOCKBAR_RIGHT);
}

TEST_F(DragTest, EscapeAndTheRightButtonCancelLeavingTheBarInPlace) {
    const CRect start = screen_rect(bar->m_hWnd);
    for (int how = 0; how < 2; ++how) {
        SCOPED_TRACE(how == 0 ? "escape" : "right button");
        display_.MoveMouse(400, 300);
        if (how == 0) {
            display_.KeyDown(VK_ESCAPE);
            display_.KeyUp(VK_ESCAPE);
        } else {
            display_.Press(1);
            display_.Release(1);
        }
        Drag();
        EXPECT_FALSE(bar->IsFloating());
        EXPECT_EQ(screen_rect(bar->m_hWnd), start);
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(Differences(context->before, Screen(display_)), 0);
        display_.PumpUntilIdle();  // the rest of the input
    }
}

TEST_F(DragTest, AnotherWindowsCaptureRefusesTheDrag) {
    HWND other = frame->m_hWnd;
    ::SetCapture(other);
    Drag();
    EXPECT_EQ(::GetCapture(), other);
    EXPECT_TRUE(context->changed.empty()) << "no outline drawn";
    EXPECT_FALSE(bar->IsFloating());
    ::ReleaseCapture();
}

TEST_F(DragTest, QuitDuringADragCancelsItAndReachesTheProgramLoop) {
    ::PostQuitMessage(7);
    Drag();
    EXPECT_FALSE(bar->IsFloating());
    EXPECT_EQ(::GetCapture(), nullptr);
    MSG m;
    ASSERT_FALSE(::GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.wParam, 7u);
}

TEST_F(DragTest, DoubleClickTogglesBetweenDockedAndFloating) {
    context->ToggleDocking();
    ASSERT_TRUE(bar->IsFloating());
    const CPoint floatedAt = screen_rect(bar->GetParentFrame()->m_hWnd).TopLeft();
    context->ToggleDocking();
    EXPECT_FALSE(bar->IsFloating());
    EXPECT_EQ(static_cast<UINT>(bar->m_pDockBar->GetDlgCtrlID()), AFX_IDW_DOCKBAR_TOP);
    // Floating again goes back to where it floated.
    context->ToggleDocking();
    EXPECT_EQ(screen_rect(bar->GetParentFrame()->m_hWnd).TopLeft(), floatedAt);
}

TEST_F(DragTest, ResizingAFloatingBarAsksItsDynamicLayout) {
    bar->m_dwStyle |= CBRS_SIZE_DYNAMIC;
    frame->FloatControlBar(bar, CPoint(200, 200));
    CFrameWnd* mini = bar->GetParentFrame();
    const CRect before = screen_rect(bar->m_hWnd);
    display_.MoveMouse(before.right + 40, before.bottom);
    display_.Release(0);
    context->StartResize(HTRIGHT, CPoint(before.right, before.bottom));
    // The test bar keeps its size whatever it is asked: the frame stays as it was, and the
    // outline is gone.
    EXPECT_EQ(screen_rect(bar->m_hWnd).Size(), before.Size());
    EXPECT_EQ(screen_rect(mini->m_hWnd).TopLeft(), CPoint(200, 200));
    EXPECT_EQ(Differences(context->before, Screen(display_)) > 0, true) << "the frame shows";
    EXPECT_EQ(::GetCapture(), nullptr);
}

}  // namespace
