// The floating title strip: its place by position mode, its outline and its buttons (tables),
// and the window on a headless screen: created hidden and topmost, slid in and out, the hover
// and pressed looks and their reset on leaving, restore posting Escape and the other buttons
// their system commands, the handle map entry going with the window, the maker RegisterControls
// installs for the frame, and screenshots with an English and a Chinese caption.
#include "console/controls/float_win.h"

#include <gtest/gtest.h>

#include "console/controls/register.h"
#include "console/frame/frame_float_window.h"
#include "controls_fixture.h"

namespace float_win_test {

TEST(FloatWinLayoutTest, StripSitsByPositionModeAndHasSquareEndsAtTheEdges) {
    EXPECT_EQ(CFloatWin::StripRect(1280, CFloatWin::kCentreHalf), CRect(320, 0, 960, 26));
    EXPECT_EQ(CFloatWin::StripRect(1280, CFloatWin::kLeftThird), CRect(0, 0, 426, 26));
    EXPECT_EQ(CFloatWin::StripRect(1280, CFloatWin::kRightThird), CRect(853, 0, 1280, 26));
    auto same = [](const std::vector<POINT>& a, std::vector<POINT> b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
        return true;
    };
    EXPECT_TRUE(same(CFloatWin::Outline(640, 1), {{0, 0}, {640, 0}, {614, 26}, {26, 26}}));
    EXPECT_TRUE(same(CFloatWin::Outline(640, 0), {{0, 0}, {640, 0}, {614, 26}, {0, 26}}));
    EXPECT_TRUE(same(CFloatWin::Outline(640, 2), {{0, 0}, {640, 0}, {640, 26}, {26, 26}}));
}

TEST(FloatWinLayoutTest, ButtonsFromTheRightEnd) {
    const auto items = CFloatWin::LayoutItems(CRect(0, 0, 640, 26));
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].m_rect, CRect(614, 0, 640, 26));
    EXPECT_EQ(items[0].m_nCommand, static_cast<UINT>(SC_CLOSE));
    EXPECT_EQ(items[1].m_rect, CRect(588, 0, 614, 26));
    EXPECT_EQ(items[1].m_nCommand, static_cast<UINT>(SC_RESTORE));
    EXPECT_EQ(items[1].m_strImages[1], "TITLEBAR_REVERT_OVER");
    EXPECT_EQ(items[2].m_rect, CRect(562, 0, 588, 26));
    EXPECT_EQ(items[2].m_nCommand, static_cast<UINT>(SC_MINIMIZE));
    EXPECT_EQ(items[3].m_rect, CRect(561, 0, 562, 26));  // the next square's right edge
    EXPECT_EQ(items[3].m_nCommand, 0u);
}

class FloatWinTest : public controls_test::ControlsTest {
protected:
    int ScreenWidth() const override { return 1280; }
    int ScreenHeight() const override { return 300; }
    void Make() {
        ASSERT_TRUE(strip_.CreatePopup(&parent));
        display->PumpUntilIdle();
    }
    // A client point of a button.
    CPoint ButtonAt(int index) {
        return strip_.Items()[static_cast<std::size_t>(index)].m_rect.CenterPoint();
    }
    int State(int index) { return strip_.Items()[static_cast<std::size_t>(index)].m_nState; }
    CFloatWin strip_;
};

TEST_F(FloatWinTest, CreatedHiddenTopmostAndSlidInAndOut) {
    Make();
    const HWND w = strip_.GetSafeHwnd();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(::IsWindowVisible(w));
    EXPECT_TRUE(::GetWindowLong(w, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(::GetWindow(w, GW_OWNER), parent.m_hWnd);
    CRect window;
    ::GetWindowRect(w, &window);
    EXPECT_EQ(window, CRect(320, 0, 960, 26));
    EXPECT_EQ(CFloatWin::FromHandle(w), &strip_);
    strip_.AnimateShow();
    display->PumpUntilIdle();
    EXPECT_TRUE(::IsWindowVisible(w));
    display->MoveMouse(400, 10);
    display->PumpUntilIdle();
    EXPECT_TRUE(strip_.IsCursorInside());
    display->MoveMouse(400, 100);
    display->PumpUntilIdle();
    EXPECT_FALSE(strip_.IsCursorInside());
    strip_.AnimateHide();
    EXPECT_FALSE(::IsWindowVisible(w));
    ::DestroyWindow(w);
    EXPECT_EQ(CFloatWin::FromHandle(w), nullptr);  // the entry went with the window
    EXPECT_EQ(strip_.GetSafeHwnd(), nullptr);
}

TEST_F(FloatWinTest, ButtonsFollowTheMouseAndLeavingResetsThem) {
    Make();
    strip_.AnimateShow();
    const HWND w = strip_.GetSafeHwnd();
    const CPoint minimise = ButtonAt(2);
    MoveTo(w, minimise.x, minimise.y);
    EXPECT_EQ(State(2), FloatTitleItem::kHover);
    EXPECT_EQ(State(0), FloatTitleItem::kNormal);
    display->Press();
    display->PumpUntilIdle();
    EXPECT_EQ(State(2), FloatTitleItem::kPressed);
    display->MoveMouse(400, 200);  // off the strip
    display->PumpUntilIdle();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(State(i), FloatTitleItem::kNormal) << i;
    display->Release();
    display->PumpUntilIdle();
}

TEST_F(FloatWinTest, RestorePostsEscapeAndTheOthersTheirSystemCommands) {
    Make();
    strip_.AnimateShow();
    const HWND w = strip_.GetSafeHwnd();
    const CPoint restore = ButtonAt(1);
    ClickAt(w, restore.x, restore.y);
    auto keys = parent.Of(WM_KEYDOWN);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].wParam, static_cast<WPARAM>(VK_ESCAPE));
    EXPECT_EQ(keys[0].lParam, 0);
    EXPECT_TRUE(parent.Of(WM_SYSCOMMAND).empty());
    EXPECT_EQ(State(1), FloatTitleItem::kHover);

    // The close button's upper left part: the strip's slanted end cuts off the rest.
    const CRect closeRect = strip_.Items()[0].m_rect;
    const CPoint close(closeRect.left + 3, closeRect.top + 3);
    ClickAt(w, close.x, close.y);
    auto commands = parent.Of(WM_SYSCOMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(SC_CLOSE));
    EXPECT_EQ(LOWORD(commands[0].lParam), close.x);
    EXPECT_EQ(HIWORD(commands[0].lParam), close.y);
    const CPoint separator = ButtonAt(3);
    ClickAt(w, separator.x, separator.y);
    EXPECT_EQ(parent.Of(WM_SYSCOMMAND).size(), 1u);  // the separator sends nothing
}

TEST_F(FloatWinTest, RegisteredMakerGivesTheFrameAStrip) {
    SetFrameFloatWindowMaker({});
    EXPECT_EQ(MakeFrameFloatWindow(), nullptr);
    RegisterControls();
    std::unique_ptr<CFrameFloatWindow> strip = MakeFrameFloatWindow();
    ASSERT_NE(strip, nullptr);
    EXPECT_NE(dynamic_cast<CFloatWin*>(strip.get()), nullptr);
    SetFrameFloatWindowMaker({});
}

TEST_F(FloatWinTest, ScreenshotsInEnglishAndChinese) {
    Make();
    strip_.AnimateShow();
    const HWND w = strip_.GetSafeHwnd();
    strip_.SetCaption("Monitor overview - esx-01");
    const CPoint minimise = ButtonAt(2);
    MoveTo(w, minimise.x, minimise.y);
    ::InvalidateRect(w, nullptr, FALSE);
    Shot("float_strip_en");
    strip_.SetCaption("监测概览 - esx-01");
    ::InvalidateRect(w, nullptr, FALSE);
    Shot("float_strip_zh");
}

}  // namespace float_win_test
