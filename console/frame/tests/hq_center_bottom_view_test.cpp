// The page with bottom tabs: its upper body, the tab geometry along the bottom edge (tabs may run
// past a narrow page), a tab chosen only on a release over the pressed tab, no tab strip with a
// single tab, the strip's pixels, a title kept but never drawn, and the history messages left to
// the default handling.
#include "console/frame/hq_center_bottom_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "centre_fixture.h"

namespace centre_test {
namespace {

class BottomProbe : public CHqCenterBottomView {
public:
    int tabCount = 0;
    std::vector<std::string> calls;
    std::vector<int> disabledTabs;
    void SelectTab(int index) override { calls.push_back("select " + std::to_string(index)); }
    int GetTabCount() override { return tabCount; }
    CString GetTabTitle(int index) override {
        return CString(("Bottom " + std::to_string(index)).c_str());
    }
    BOOL IsTabEnabled(int index) override {
        for (int disabled : disabledTabs)
            if (disabled == index) return FALSE;
        return TRUE;
    }
};

class CenterBottomViewTest : public CentreTest {
protected:
    void SetUp() override {
        CentreTest::SetUp();
        ASSERT_TRUE(parent_.CreateEx(0, nullptr, "Pages", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                     20, 20, 800, 400, nullptr, nullptr));
    }
    void TearDown() override {
        page_.DestroyWindow();
        parent_.DestroyWindow();
        CentreTest::TearDown();
    }
    void MakePage(int width, int height, int tabs) {
        page_.tabCount = tabs;
        ASSERT_TRUE(page_.Create(nullptr, "bottom", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                 CRect(10, 10, 10 + width, 10 + height), &parent_, 8));
        display->PumpUntilIdle();
    }
    HWND Page() const { return page_.m_hWnd; }

    CWnd parent_;
    BottomProbe page_;
};

TEST_F(CenterBottomViewTest, TheBodyIsAboveTheStripAndTabsAre200PixelsFromTheLeft) {
    MakePage(300, 200, 2);
    RECT upper{};
    EXPECT_EQ(page_.GetUpperRect(&upper), &upper);
    EXPECT_EQ(CRect(upper), CRect(1, 1, 299, 179));
    EXPECT_EQ(page_.GetBottomTabRect(0), CRect(10, 180, 210, 200));
    EXPECT_EQ(page_.GetBottomTabRect(1), CRect(210, 180, 410, 200));  // past the right edge
    const struct {
        CPoint point;
        int tab;
    } hits[] = {{{9, 190}, -1},  {{10, 190}, 0},   {{209, 199}, 0}, {{210, 180}, 1},
                {{290, 190}, 1}, {{100, 179}, -1}, {{100, 20}, -1}};
    for (const auto& hit : hits) {
        SCOPED_TRACE(testing::Message() << hit.point.x << ", " << hit.point.y);
        EXPECT_EQ(page_.BottomTabFromPoint(hit.point), hit.tab);
    }
    // No title buttons: the page makes none.
    EXPECT_EQ(page_.BackButton().m_hWnd, nullptr);
}

TEST_F(CenterBottomViewTest, ATabIsChosenOnlyOnAReleaseOverThePressedTab) {
    MakePage(700, 200, 3);
    page_.disabledTabs = {2};
    struct Step {
        int pressX, releaseX, releaseY;
        int current;
        std::vector<std::string> calls;
    } const steps[] = {
        {300, 500, 190, 0, {}},                        // pressed 1, released over 2
        {300, 300, 150, 0, {}},                        // released above the strip
        {300, 300, 190, 1, {"select 1"}},              // chosen
        {300, 310, 190, 1, {"select 1"}},              // the current tab again
        {500, 500, 190, 1, {"select 1"}},              // disabled: refused
        {100, 100, 195, 0, {"select 1", "select 0"}},  // back to the first
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.pressX << " -> " << step.releaseX);
        testing::internal::CaptureStderr();
        Press(Page(), step.pressX, 190);
        EXPECT_EQ(::GetCapture(), Page());
        Release(Page(), step.releaseX, step.releaseY);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(page_.GetBottomCurrentTab(), step.current);
        EXPECT_EQ(page_.calls, step.calls);
        EXPECT_EQ(page_.GetBottomPressedTab(), -1);
        EXPECT_NE(::GetCapture(), Page());
        // The base's own tab state is never touched.
        EXPECT_EQ(page_.GetCurrentTab(), 0);
    }
}

TEST_F(CenterBottomViewTest, OneTabShowsNoStripAndCannotBeChosenAgain) {
    MakePage(300, 200, 1);
    Press(Page(), 100, 190);
    Release(Page(), 100, 190);
    EXPECT_TRUE(page_.calls.empty());
    EXPECT_EQ(page_.GetBottomCurrentTab(), 0);
    // The strip's own background, no band image and no current tab look.
    EXPECT_EQ(Pixel(Page(), 100, 182), RGB(0xD6, 0xE2, 0xEE));
    EXPECT_EQ(Pixel(Page(), 100, 199), RGB(0xD6, 0xE2, 0xEE));
}

TEST_F(CenterBottomViewTest, TheStripAndTheTabsArePainted) {
    MakePage(300, 200, 2);
    page_.SetTitleText("Kept, not drawn");
    EXPECT_EQ(page_.GetTitleText(), CString("Kept, not drawn"));
    const COLORREF border = SkinRgb("MAINFRAME_BORDER");
    // No title strip and no inner fill: the border colour fills the page above the tab strip.
    EXPECT_EQ(Pixel(Page(), 15, 15), border);
    EXPECT_EQ(Pixel(Page(), 150, 100), border);
    // The current tab 0 (its bottom accent) at x 10..209; the band image up to x 400 (here the
    // page's edge) behind tab 1; the strip background left of the first tab.
    EXPECT_EQ(Pixel(Page(), 100, 198), RGB(0x3A, 0x72, 0xAA));
    EXPECT_NE(Pixel(Page(), 250, 198), RGB(0x3A, 0x72, 0xAA));
    MoveTo(Page(), 250, 190);
    EXPECT_EQ(page_.GetBottomHoverTab(), 1);
    EXPECT_EQ(Pixel(Page(), 250, 197), RGB(0x7A, 0xA6, 0xD2));  // the hover underline
    MoveTo(Page(), 250, 100);
    EXPECT_EQ(page_.GetBottomHoverTab(), -1);
    EXPECT_NE(Pixel(Page(), 250, 197), RGB(0x7A, 0xA6, 0xD2));
    Shot("centre-bottom-tabs");
}

TEST_F(CenterBottomViewTest, HistoryMessagesAreNotThePages) {
    MakePage(300, 200, 2);
    for (UINT message : {2079u, 2080u, 2081u, 2082u})
        EXPECT_EQ(page_.SendMessage(message, 0, 0), 0);
    // A title command goes to the default handling, not to a history.
    EXPECT_EQ(page_.SendMessage(WM_COMMAND, CHqCenterChildView::kBackId, 0), 0);
}

}  // namespace
}  // namespace centre_test
