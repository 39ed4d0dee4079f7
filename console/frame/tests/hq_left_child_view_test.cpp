// The left pane base: where its title strip, body, separator band and tab buttons lie, which skin
// image each tab button shows in each state, and what the operator's mouse does to the tabs
// (choosing, refusing a disabled tab, hover, tooltip), driven through the headless display.
#include "console/frame/hq_left_child_view.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "console/frame/frame_window_class.h"
#include "left_frame_fixture.h"
#include "platform/window.h"

namespace left_test {
namespace {

// A pane with a given number of tabs, some disabled; records every SelectTab.
class TabsPane : public CHqLeftChildView {
public:
    int count = 3;
    std::set<int> disabled;
    std::vector<int> selected;

    BOOL SelectTab(int index) override {
        selected.push_back(index);
        return CHqLeftChildView::SelectTab(index);
    }
    int GetTabCount() override { return count; }
    CString GetTabTitle(int index) override {
        return CString(("Tab " + std::to_string(index)).c_str());
    }
    const char* GetTabIcon(int index) override {
        return index == 0 ? "LEFTVIEW_TAB_MONITOR" : nullptr;
    }
    BOOL IsTabEnabled(int index) override { return disabled.count(index) == 0; }

    // Puts the transient state as the mouse would leave it.
    void Force(int current, int hover, int pressed, BOOL pressedFlag) {
        m_nCurrentTab = current;
        m_nHoverTab = hover;
        m_nPressedTab = pressed;
        m_bPressed = pressedFlag;
    }
};

class LeftChildViewTest : public LeftFrameTest {
protected:
    void SetUp() override {
        LeftFrameTest::SetUp();
        ASSERT_TRUE(pane.Create(nullptr, "pane", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                CRect(0, 0, kWidth, kHeight), &host, 1));
        display->PumpUntilIdle();
    }
    void TearDown() override {
        if (::IsWindow(pane.m_hWnd)) pane.DestroyWindow();
        LeftFrameTest::TearDown();
    }

    // A pixel of the pane's last drawing.
    std::uint32_t Pixel(int x, int y) const {
        const CDSBackBuffer& buffer = pane.GetBackBuffer();
        return buffer.Pixels()[y * buffer.Width() + x];
    }
    // Top of tab i in client coordinates.
    int TabTop(int i) {
        RECT r;
        pane.GetTabRect(i, &r);
        return r.top;
    }
    // The pane's client point as a screen point.
    POINT At(int x, int y) { return ScreenPoint(pane.m_hWnd, x, y); }
    // A point on tab i; successive presses go to different `x` so that no two of them make a
    // double click.
    POINT OnTab(int i, int x = kWidth / 2) { return At(x, TabTop(i) + 14); }
    void MoveTo(POINT p) {
        display->MoveMouse(p.x, p.y);
        display->PumpUntilIdle();
    }
    void Press(POINT p) {
        MoveTo(p);
        display->Press();
        display->PumpUntilIdle();
    }
    void Release(POINT p) {
        MoveTo(p);
        display->Release();
        display->PumpUntilIdle();
    }

    static constexpr int kWidth = 240;
    static constexpr int kHeight = 500;
    TabsPane pane;
};

TEST_F(LeftChildViewTest, TabsStackUpFromTheBottomEdgeAndTheBodyEndsAboveTheBand) {
    struct Case {
        int count;
        int firstTop;  // top of tab 0
    };
    const Case cases[] = {
        {0, kHeight - 1}, {1, kHeight - 30}, {3, kHeight - 88}, {8, kHeight - 233}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        pane.count = c.count;
        for (int i = 0; i < c.count; ++i) {
            RECT r;
            pane.GetTabRect(i, &r);
            EXPECT_EQ(r.left, 0);
            EXPECT_EQ(r.right, kWidth);
            EXPECT_EQ(r.top, c.firstTop + 29 * i);
            EXPECT_EQ(r.bottom - r.top, CHqLeftChildView::kTabHeight);
        }
        if (c.count > 0) {
            RECT last;
            pane.GetTabRect(c.count - 1, &last);
            EXPECT_EQ(last.bottom, kHeight - 1) << "the last tab ends one pixel above the edge";
        }
        RECT body;
        EXPECT_EQ(pane.GetBodyRect(&body), &body);
        EXPECT_EQ(body.left, 1);
        EXPECT_EQ(body.top, 30);
        EXPECT_EQ(body.right, kWidth - 1);
        EXPECT_EQ(body.bottom, c.firstTop - 8);
        // Points inside each tab find it; the title strip and the body find none.
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(pane.TabFromPoint(POINT{5, c.firstTop + 29 * i + 3}), i);
        EXPECT_EQ(pane.TabFromPoint(POINT{5, 10}), -1);
        EXPECT_EQ(pane.TabFromPoint(POINT{5, body.bottom - 1}), -1);
    }
    // Without tabs the band ends one pixel above the bottom edge and the body 9 pixels above it.
    pane.count = 0;
    RECT body;
    pane.GetBodyRect(&body);
    EXPECT_EQ(body.bottom, kHeight - 9);
}

TEST_F(LeftChildViewTest, TitleStripIsThirtyPixelsOverTheBodyInsideTheBorder) {
    pane.count = 0;
    pane.RedrawNow();
    const int x = kWidth - 5;
    for (int y = 0; y < 30; ++y)
        EXPECT_TRUE(SamePixel(Pixel(x, y), DrawnPixel("COMMON_TITLE_BACK_NOR", kWidth, 30, x, y)))
            << y;
    EXPECT_EQ(Pixel(x, 30), SkinPixel("EDIT_TEXT"));
    EXPECT_EQ(Pixel(x, kHeight - 10), SkinPixel("EDIT_TEXT"));
    // The one-pixel frame in the border colour: left, right and bottom edges (the title strip
    // covers the top one); no tab button is drawn at the bottom edge.
    EXPECT_EQ(Pixel(0, 200), SkinPixel("MAINFRAME_BORDER"));
    EXPECT_EQ(Pixel(kWidth - 1, 200), SkinPixel("MAINFRAME_BORDER"));
    EXPECT_EQ(Pixel(x, kHeight - 1), SkinPixel("MAINFRAME_BORDER"));
    // The separator band just above the bottom edge (its image, not the body colour).
    EXPECT_NE(Pixel(x, kHeight - 5), SkinPixel("EDIT_TEXT"));
    // The collapse button sits 35 pixels in from the right, 7 down.
    CRect button;
    pane.GetTitleButton().GetWindowRect(&button);
    pane.ScreenToClient(&button);
    EXPECT_EQ(button, CRect(kWidth - 35, 7, kWidth - 35 + 18, 7 + 17));
    EXPECT_EQ(pane.GetTitleButton().GetDlgCtrlID(), 200);
}

TEST_F(LeftChildViewTest, EachTabButtonShowsTheImageOfItsState) {
    // "-": a normal 29-pixel button; the others are 30-pixel images.
    struct Case {
        const char* name;
        std::set<int> disabled;
        int current, hover, pressed;
        BOOL pressedFlag;
        const char* images[3];
    };
    const char* nor = "COMMON_TITLE_BACK_NOR";
    const char* dnor = "COMMON_TITLE_DISABLE_NOR";
    const Case cases[] = {
        {"current only", {}, 0, -1, -1, FALSE, {"COMMON_TITLE_BACK_SEL", nor, nor}},
        {"current hovered", {}, 0, 0, -1, FALSE, {"COMMON_TITLE_BACK_DOWN", nor, nor}},
        {"other hovered",
         {},
         0,
         2,
         -1,
         FALSE,
         {"COMMON_TITLE_BACK_SEL", nor, "COMMON_TITLE_BACK_OVER"}},
        {"disabled current", {1}, 1, -1, -1, FALSE, {nor, "COMMON_TITLE_DISABLE_OVER", nor}},
        {"disabled current hovered", {1}, 1, 1, -1, FALSE, {nor, "COMMON_TITLE_DISABLE_DOWN", nor}},
        {"disabled other", {2}, 0, -1, -1, FALSE, {"COMMON_TITLE_BACK_SEL", nor, dnor}},
        {"disabled other hovered",
         {2},
         0,
         2,
         -1,
         FALSE,
         {"COMMON_TITLE_BACK_SEL", nor, "COMMON_TITLE_DISABLE_OVER"}},
        {"pressed", {}, 0, 1, 1, TRUE, {"COMMON_TITLE_BACK_SEL", "COMMON_TITLE_BACK_DOWN", nor}},
        {"pressed disabled",
         {2},
         0,
         2,
         2,
         TRUE,
         {"COMMON_TITLE_BACK_SEL", nor, "COMMON_TITLE_DISABLE_DOWN"}},
        {"pressed index without the flag",
         {},
         0,
         -1,
         2,
         FALSE,
         {"COMMON_TITLE_BACK_SEL", nor, nor}},
        {"current past the tabs", {}, 5, -1, -1, FALSE, {nor, nor, nor}},
    };
    const int x = kWidth - 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pane.count = 3;
        pane.disabled = c.disabled;
        pane.Force(c.current, c.hover, c.pressed, c.pressedFlag);
        pane.RedrawNow();
        auto big = [&](int i) { return c.images[i] != nor && c.images[i] != dnor; };
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const int top = TabTop(i);
            // Row 1 of each button (row 0 may be the bottom row of the 30-pixel one above).
            const int height = big(i) ? 30 : 29;
            EXPECT_TRUE(
                SamePixel(Pixel(x, top + 1), DrawnPixel(c.images[i], kWidth, height, x, 1)));
            // A 30-pixel image reaches one row into the next button (or the frame below),
            // unless that button is itself one of them and drawn later.
            if (big(i) && (i == 2 || !big(i + 1))) {
                EXPECT_TRUE(
                    SamePixel(Pixel(x, top + 29), DrawnPixel(c.images[i], kWidth, 30, x, 29)));
            }
        }
    }
}

TEST_F(LeftChildViewTest, MouseChoosesEnabledTabsOnlyWhenReleasedOverThePressedOne) {
    struct Step {
        const char* name;
        int press, release;  // tab index, or -1 for a point in the body
        int current;         // current tab afterwards
        std::vector<int> selected;
        bool refused;  // the disabled tab's box was shown
    };
    const Step steps[] = {
        {"press and release on tab 2", 2, 2, 2, {2}, false},
        {"release on another tab", 1, 0, 2, {}, false},
        {"release in the body", 1, -1, 2, {}, false},
        {"the current tab again", 2, 2, 2, {}, false},
        {"a disabled tab", 0, 0, 2, {}, true},
        {"back to tab 1", 1, 1, 1, {1}, false},
    };
    pane.count = 3;
    pane.disabled = {0};
    RECT body;
    pane.GetBodyRect(&body);
    const POINT inBody = At(kWidth / 2, (body.top + body.bottom) / 2);
    int x = 20;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        pane.selected.clear();
        x += 20;
        testing::internal::CaptureStderr();
        Press(step.press >= 0 ? OnTab(step.press, x) : inBody);
        EXPECT_TRUE(pane.IsPressed());
        EXPECT_EQ(pane.GetPressedTab(), step.press);
        EXPECT_EQ(::GetCapture(), pane.m_hWnd);
        Release(step.release >= 0 ? OnTab(step.release, x) : inBody);
        const std::string box = testing::internal::GetCapturedStderr();
        EXPECT_EQ(pane.GetCurrentTab(), step.current);
        EXPECT_EQ(pane.selected, step.selected);
        EXPECT_EQ(box.find(Text(CHqLeftChildView::kDisabledTabText)) != std::string::npos,
                  step.refused)
            << box;
        EXPECT_FALSE(pane.IsPressed());
        EXPECT_EQ(pane.GetPressedTab(), -1);
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

TEST_F(LeftChildViewTest, HoverFollowsTheMouseButNotWhileAButtonIsHeld) {
    pane.count = 3;
    pane.disabled = {2};
    MoveTo(OnTab(1));
    EXPECT_EQ(pane.GetHoverTab(), 1);
    EXPECT_TRUE(pane.IsTracking());
    CString tip;
    pane.GetToolTip().GetText(tip, &pane);
    EXPECT_EQ(std::string(tip.GetString()), "");
    // Over a disabled tab the pane's tooltip says so.
    MoveTo(OnTab(2));
    EXPECT_EQ(pane.GetHoverTab(), 2);
    pane.GetToolTip().GetText(tip, &pane);
    EXPECT_EQ(std::string(tip.GetString()), Text(CHqLeftChildView::kDisabledTabTip));
    EXPECT_FALSE(Text(CHqLeftChildView::kDisabledTabTip).empty());
    // The body has no tab: the hover ends.
    RECT body;
    pane.GetBodyRect(&body);
    MoveTo(At(20, body.top + 20));
    EXPECT_EQ(pane.GetHoverTab(), -1);
    // A held button keeps the hover where it was.
    Press(OnTab(0));
    EXPECT_EQ(pane.GetHoverTab(), 0);
    MoveTo(OnTab(1));
    EXPECT_EQ(pane.GetHoverTab(), 0);
    Release(OnTab(1));
    EXPECT_EQ(pane.GetCurrentTab(), 0);
    // Leaving the pane ends the hover and the tracking.
    MoveTo(OnTab(1));
    EXPECT_EQ(pane.GetHoverTab(), 1);
    MoveTo(ScreenPoint(host.m_hWnd, kWidth + 4, 20));
    EXPECT_EQ(pane.GetHoverTab(), -1);
    EXPECT_FALSE(pane.IsTracking());
}

TEST_F(LeftChildViewTest, WindowTakesTheFrameClassAndErasesNothing) {
    char name[64] = {};
    ASSERT_GT(::GetClassName(pane.m_hWnd, name, sizeof name), 0);
    EXPECT_STREQ(name, kFrameWindowClassName);
    EXPECT_EQ(::SendMessage(pane.m_hWnd, WM_ERASEBKGND, 0, 0), TRUE);
    // The base's own answers.
    CHqLeftChildView bare;
    EXPECT_EQ(bare.GetTabCount(), 0);
    EXPECT_TRUE(bare.GetTabTitle(0).IsEmpty());
    EXPECT_EQ(bare.GetTabIcon(0), nullptr);
    EXPECT_TRUE(bare.IsTabEnabled(3));
    EXPECT_TRUE(bare.SelectTab(3));
    pane.disabled = {1};
    pane.SetCurrentTab(1);
    pane.selected.clear();
    pane.ReapplyTab();
    EXPECT_EQ(pane.selected, std::vector<int>{1});
    EXPECT_FALSE(pane.CHqLeftChildView::SelectTab(1)) << "a disabled tab is not selected";
}

}  // namespace
}  // namespace left_test
