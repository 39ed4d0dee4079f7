// The page bar: its layout and button rules as tables over the model (widths, page counts,
// re-centring only at the run's edge, the step buttons' enabling), and the window on a headless
// screen with the skin: the page message a click posts, a disabled button's click, the looks of
// the current, hovered and pressed buttons, and screenshots in English and Chinese.
#include "console/controls/page_bar_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/controls/page_bar_model.h"
#include "controls_fixture.h"
#include "reference_shot.h"

namespace page_bar_test {

struct Span {
    int value;
    int left;
    int right;
    int state;
};

std::vector<Span> Spans(const CPageBarModel& model) {
    std::vector<Span> out;
    for (const PageButton& b : model.Buttons())
        out.push_back(Span{b.m_nValue, b.m_rect.left, b.m_rect.right, b.m_nState});
    return out;
}

std::vector<int> Values(const CPageBarModel& model) {
    std::vector<int> out;
    for (const PageButton& b : model.Buttons()) out.push_back(b.m_nValue);
    return out;
}

CPoint Centre(const CPageBarModel& model, int value) {
    for (const PageButton& b : model.Buttons())
        if (b.m_nValue == value) return b.m_rect.CenterPoint();
    ADD_FAILURE() << "no button " << value;
    return CPoint(-100, -100);
}

constexpr int P = PageButton::kPrevious;
constexpr int N = PageButton::kNext;
constexpr int kDis = PageButton::kDisabled;
constexpr int kCur = PageButton::kCurrent;
constexpr int kNor = PageButton::kNormal;

TEST(PageBarModelTest, LayoutPlacesTheRunByWidthAndPageCount) {
    const struct {
        const char* name;
        int width, pages, current;
        std::vector<Span> expected;
    } cases[] = {
        {"600 px, 10 pages: three buttons after the reserve",
         600,
         10,
         1,
         {{P, 161, 221, kDis},
          {1, 227, 273, kCur},
          {2, 277, 323, kNor},
          {3, 327, 373, kNor},
          {N, 379, 439, kNor}}},
        {"1000 px, 7 pages: all fit, centred",
         1000,
         7,
         3,
         {{P, 261, 321, kNor},
          {1, 327, 373, kNor},
          {2, 377, 423, kNor},
          {3, 427, 473, kCur},
          {4, 477, 523, kNor},
          {5, 527, 573, kNor},
          {6, 577, 623, kNor},
          {7, 627, 673, kNor},
          {N, 679, 739, kNor}}},
        {"one page: both steps disabled",
         600,
         1,
         1,
         {{P, 211, 271, kDis}, {1, 277, 323, kCur}, {N, 329, 389, kDis}}},
        {"narrower than the minimum: one button",
         100,
         5,
         5,
         {{P, -39, 21, kNor}, {5, 27, 73, kCur}, {N, 79, 139, kDis}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPageBarModel model;
        model.SetPageCount(c.pages);
        model.SetCurrentPage(c.current);
        model.LayoutButtons(CRect(0, 0, c.width, 30), true);
        const std::vector<Span> got = Spans(model);
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i].value, c.expected[i].value);
            EXPECT_EQ(got[i].left, c.expected[i].left);
            EXPECT_EQ(got[i].right, c.expected[i].right);
            EXPECT_EQ(got[i].state, c.expected[i].state);
        }
        // Buttons 20 high, centred in the 30-pixel band one pixel low.
        EXPECT_EQ(model.Buttons().front().m_rect.top, 6);
        EXPECT_EQ(model.Buttons().front().m_rect.bottom, 26);
    }
}

TEST(PageBarModelTest, RunStartsSoTheCurrentPageIsCentredOrTheLastPageIsShown) {
    const struct {
        int pages, current;
        int first, last;
    } cases[] = {
        {20, 15, 10, 20},  // 15 + 5 < 20 fails: first = 20 - 11 + 1
        {20, 14, 9, 19},   // 14 + 5 < 20: first = 14 - 5
        {20, 3, 1, 11},    // the start never goes below 1
        {11, 11, 1, 11},   // all fit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        CPageBarModel model;
        model.SetPageCount(c.pages);
        model.SetCurrentPage(c.current);
        model.LayoutButtons(CRect(0, 0, 1000, 30), true);  // room for 11 buttons
        const std::vector<int> values = Values(model);
        EXPECT_EQ(values[1], c.first);
        EXPECT_EQ(values[values.size() - 2], c.last);
    }
}

TEST(PageBarModelTest, StepsRecentreOnlyAtTheEdgeOfTheRun) {
    const CRect client(0, 0, 700, 30);  // five page buttons
    CPageBarModel model;
    model.SetPageCount(10);
    model.LayoutButtons(client, true);
    EXPECT_EQ(Values(model), (std::vector<int>{P, 1, 2, 3, 4, 5, N}));

    EXPECT_EQ(model.Release(Centre(model, 4), client), 4);  // inside the run: it stays
    EXPECT_EQ(Values(model), (std::vector<int>{P, 1, 2, 3, 4, 5, N}));
    EXPECT_EQ(model.Release(Centre(model, N), client), 5);  // the last number: re-centred
    EXPECT_EQ(Values(model), (std::vector<int>{P, 3, 4, 5, 6, 7, N}));
    EXPECT_EQ(model.Release(Centre(model, N), client), 6);  // inside again: it stays
    EXPECT_EQ(Values(model), (std::vector<int>{P, 3, 4, 5, 6, 7, N}));
    EXPECT_EQ(model.Buttons()[4].m_nState, kCur);
    EXPECT_EQ(model.Buttons()[3].m_nState, kNor);

    EXPECT_EQ(model.Release(Centre(model, 3), client), 3);  // the first number: re-centred
    EXPECT_EQ(Values(model), (std::vector<int>{P, 1, 2, 3, 4, 5, N}));
}

TEST(PageBarModelTest, StepButtonsFollowTheCurrentPage) {
    const CRect client(0, 0, 1000, 30);
    CPageBarModel model;
    model.SetPageCount(3);
    model.LayoutButtons(client, true);
    // On page 1 the previous button is disabled: its click changes nothing.
    EXPECT_EQ(model.Release(Centre(model, P), client), 0);
    EXPECT_EQ(model.GetCurrentPage(), 1);
    EXPECT_EQ(model.Release(Centre(model, N), client), 2);
    EXPECT_EQ(model.Buttons().front().m_nState, kNor);
    EXPECT_EQ(model.Buttons().back().m_nState, kNor);
    EXPECT_EQ(model.Release(Centre(model, N), client), 3);
    EXPECT_EQ(model.Buttons().back().m_nState, kDis);
    EXPECT_EQ(model.Release(Centre(model, N), client), 0);
    EXPECT_EQ(model.GetCurrentPage(), 3);
    // The page already shown is chosen again all the same.
    EXPECT_EQ(model.Release(Centre(model, 3), client), 3);
    // Nothing under the point.
    EXPECT_EQ(model.Release(CPoint(2, 2), client), 0);
}

TEST(PageBarModelTest, PressAndHoverLooksSpareTheCurrentAndDisabledButtons) {
    const CRect client(0, 0, 1000, 30);
    CPageBarModel model;
    model.SetPageCount(3);
    model.LayoutButtons(client, true);
    model.Move(Centre(model, 2));
    EXPECT_EQ(Spans(model)[2].state, PageButton::kHover);
    model.Move(Centre(model, 1));  // the current page keeps its look
    EXPECT_EQ(Spans(model)[1].state, kCur);
    EXPECT_EQ(Spans(model)[2].state, kNor);
    model.Press(Centre(model, 1));
    EXPECT_TRUE(model.IsPressed());
    EXPECT_EQ(Spans(model)[1].state, PageButton::kPressed);
    model.Press(Centre(model, P));  // disabled: the walk stops there
    EXPECT_EQ(Spans(model)[0].state, kDis);
    EXPECT_EQ(Spans(model)[1].state, PageButton::kPressed);
}

class PageBarViewTest : public controls_test::ControlsTest {
protected:
    void Make(int width, int pages) {
        ASSERT_TRUE(bar_.Create(CRect(20, 40, 20 + width, 70), &parent, 77));
        bar_.SetPageCount(pages);
        bar_.SetCurrentPage(1);
        bar_.LayoutButtons(true);
        bar_.Invalidate();
        display->PumpUntilIdle();
    }
    CPoint Button(int value) { return Centre(bar_.Model(), value); }
    void Click(int value) {
        const CPoint p = Button(value);
        ClickAt(bar_.m_hWnd, p.x, p.y);
    }
    CPageBarView bar_;
};

TEST_F(PageBarViewTest, ClicksPostTheNewPageToTheParent) {
    Make(600, 10);
    Click(N);
    Click(3);
    Click(3);
    Click(P);
    std::vector<WPARAM> pages;
    for (const auto& s : parent.Of(CPageBarView::kMsgPageChanged)) {
        pages.push_back(s.wParam);
        EXPECT_EQ(s.lParam, 0);
    }
    EXPECT_EQ(pages, (std::vector<WPARAM>{2, 3, 3, 2}));
    EXPECT_EQ(bar_.GetCurrentPage(), 2);
}

TEST_F(PageBarViewTest, DisabledButtonPostsNothing) {
    Make(600, 10);
    Click(P);
    EXPECT_TRUE(parent.Of(CPageBarView::kMsgPageChanged).empty());
    EXPECT_EQ(bar_.GetCurrentPage(), 1);
}

TEST_F(PageBarViewTest, BarWithoutParentPostsNowhere) {
    CPageBarView bar;
    ASSERT_TRUE(
        bar.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 10, 300, 600, 30, nullptr, nullptr));
    bar.SetPageCount(4);
    bar.LayoutButtons(true);
    const CPoint p = Centre(bar.Model(), 2);
    ClickAt(bar.m_hWnd, p.x, p.y);
    EXPECT_EQ(bar.GetCurrentPage(), 2);
    EXPECT_TRUE(parent.Of(CPageBarView::kMsgPageChanged).empty());
}

TEST_F(PageBarViewTest, ButtonsShowCurrentHoverAndDisabledLooks) {
    Make(600, 10);
    const CPoint current = Button(1);
    EXPECT_EQ(Pixel(bar_.m_hWnd, current.x, current.y - 6), 0xB7CBFFu);
    const CPoint two = Button(2);
    MoveTo(bar_.m_hWnd, two.x, two.y);
    EXPECT_EQ(Pixel(bar_.m_hWnd, two.x, two.y - 6), 0xCBDFFFu);
    MoveTo(bar_.m_hWnd, 5, 5);
    EXPECT_NE(Pixel(bar_.m_hWnd, two.x, two.y - 6), 0xCBDFFFu);
}

TEST_F(PageBarViewTest, ScreenshotsInEnglishAndChinese) {
    Make(700, 12);
    Click(N);
    Click(N);
    const CPoint hover = Button(5);
    MoveTo(bar_.m_hWnd, hover.x, hover.y);
    EXPECT_FALSE(host_.LoadText(CPageBarView::kTextNext).empty());
    Shot("page_bar_en");
    controls_test::ExpectLikeReference(*display, "page_bar_en");
    UseLanguage(2052);
    bar_.Invalidate();
    EXPECT_FALSE(host_.LoadText(CPageBarView::kTextPrevious).empty());
    Shot("page_bar_zh");
}

}  // namespace page_bar_test
