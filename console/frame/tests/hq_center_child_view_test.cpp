// The page base: its body and tab geometry, tabs chosen only on a release over the pressed tab,
// a disabled tab's notice and tooltip, the hover highlight kept off the current tab, the history
// buttons' place and state, the title cut on a character boundary of the process code page, and
// the pixels of the border, the title strip and the tab band.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "centre_fixture.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/view_event_bus.h"
#include "console/frame/hq_navigation_history.h"
#include "platform/codepage.h"
#include "platform/header_controls.h"
#include "platform/win_app.h"
#include "platform/window.h"

namespace centre_test {
namespace {

class CenterChildViewTest : public CentreTest {
protected:
    void SetUp() override {
        CentreTest::SetUp();
        ASSERT_TRUE(parent_.CreateEx(0, nullptr, "Pages", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                     20, 20, 700, 500, nullptr, nullptr));
    }
    void TearDown() override {
        page_.DestroyWindow();
        parent_.DestroyWindow();
        CentreTest::TearDown();
    }
    // The probe page as a visible child of `parent_`, width x height at (10, 10).
    void MakePage(int width, int height, int tabs = 0) {
        page_.tabCount = tabs;
        ASSERT_TRUE(page_.Create(nullptr, "page", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                 CRect(10, 10, 10 + width, 10 + height), &parent_, 7));
        display->PumpUntilIdle();
    }
    HWND Page() const { return page_.m_hWnd; }
    CRect ButtonRect(CWnd& button) {
        CRect r;
        button.GetWindowRect(&r);
        page_.ScreenToClient(&r);
        return r;
    }

    CWnd parent_;
    ProbePage page_;
};

TEST_F(CenterChildViewTest, BodyAndTabRectanglesFollowTheClientSize) {
    MakePage(320, 200, 3);
    RECT body{};
    EXPECT_EQ(page_.GetBodyRect(&body, FALSE), &body);
    EXPECT_EQ(CRect(body), CRect(1, 30, 319, 199));
    page_.GetBodyRect(&body, TRUE);
    EXPECT_EQ(CRect(body), CRect(1, 54, 319, 199));

    const struct {
        int tabs;
        int index;
        CRect rect;
    } cases[] = {
        {3, 0, CRect(10, 32, 110, 54)},  {3, 1, CRect(110, 32, 210, 54)},
        {3, 2, CRect(210, 32, 310, 54)}, {7, 6, CRect(262, 32, 304, 54)},  // 300 / 7 = 42
        {0, 0, CRect(10, 32, 310, 54)},  // no tabs counts as one for the geometry
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tabs << " tabs, tab " << c.index);
        page_.tabCount = c.tabs;
        EXPECT_EQ(page_.GetTabRect(c.index), c.rect);
    }
}

TEST_F(CenterChildViewTest, APageWithoutTabsNeverHitTestsThem) {
    MakePage(320, 200, 0);
    EXPECT_EQ(page_.TabFromPoint(CPoint(50, 40)), -1);
    Press(Page(), 50, 40);
    Release(Page(), 50, 40);
    MoveTo(Page(), 60, 40);
    EXPECT_EQ(page_.GetPressedTab(), -1);
    EXPECT_EQ(page_.GetHoverTab(), -1);
    EXPECT_EQ(page_.GetCurrentTab(), 0);
    EXPECT_TRUE(page_.calls.empty());
    // The band is not drawn: the body colour shows where the tabs would be.
    EXPECT_EQ(Pixel(Page(), 50, 45), SkinRgb("EDIT_TEXT"));
}

TEST_F(CenterChildViewTest, ATabIsChosenOnlyWhenReleasedOverTheTabItWasPressedOn) {
    MakePage(320, 200, 3);
    page_.disabledTabs = {2};
    struct Step {
        int pressX, releaseX;
        int current;
        std::vector<std::string> calls;
        bool notice;
    };
    const Step steps[] = {
        {150, 250, 0, {}, false},            // pressed tab 1, released on tab 2
        {150, 150, 1, {"select 1"}, false},  // released on tab 1: chosen
        {150, 160, 1, {"select 1"}, false},  // the current tab again: nothing
        {50, 400, 1, {"select 1"}, false},   // released outside the band
        {250, 250, 1, {"select 1"}, true},   // disabled: the notice, current kept
        {50, 60, 0, {"select 1", "select 0"}, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.pressX << " -> " << step.releaseX);
        testing::internal::CaptureStderr();
        Press(Page(), step.pressX, 40);
        EXPECT_EQ(::GetCapture(), Page());
        Release(Page(), step.releaseX, 40);
        const std::string notices = testing::internal::GetCapturedStderr();
        EXPECT_EQ(page_.GetCurrentTab(), step.current);
        EXPECT_EQ(page_.calls, step.calls);
        EXPECT_EQ(page_.GetPressedTab(), -1);
        EXPECT_NE(::GetCapture(), Page());
        if (step.notice) {
            EXPECT_NE(notices.find(texts.LoadText(34844)), std::string::npos) << notices;
        } else {
            EXPECT_EQ(notices.find(texts.LoadText(34844)), std::string::npos) << notices;
        }
    }
    EXPECT_FALSE(texts.LoadText(34844).empty());
}

TEST_F(CenterChildViewTest, OnlyADisabledTabHasATooltip) {
    MakePage(320, 200, 3);
    page_.disabledTabs = {1};
    TOOLINFO info{};
    info.cbSize = sizeof info;
    EXPECT_EQ(page_.OnToolHitTest(CPoint(50, 40), &info), -1);
    EXPECT_EQ(page_.OnToolHitTest(CPoint(50, 10), &info), -1);  // the title strip
    ASSERT_EQ(page_.OnToolHitTest(CPoint(150, 40), &info), 2);
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_EQ(std::string(info.lpszText), texts.LoadText(33444));
    EXPECT_FALSE(std::string(info.lpszText).empty());
    EXPECT_EQ(CRect(info.rect), CRect(110, 32, 210, 54));
    std::free(info.lpszText);
}

TEST_F(CenterChildViewTest, HoveringADisabledTabShowsItsTooltip) {
    MakePage(320, 200, 3);
    page_.disabledTabs = {1};
    // The program's loop: every message offered to the thread's PreTranslateMessage chain.
    CWinThread thread;
    auto pump = [&] {
        MSG msg;
        for (int i = 0; i < 100000; ++i) {
            if (!::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (tarvex::user::QueueIdle()) return;
                continue;
            }
            if (!thread.PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
        }
        ADD_FAILURE() << "the queue never went idle";
    };
    auto hover = [&](int x, int y) {
        POINT p{x, y};
        ::ClientToScreen(Page(), &p);
        display->MoveMouse(p.x, p.y);
        pump();
    };
    auto tip = [&] { return display->FindByClass(TOOLTIPS_CLASS); };
    auto tipText = [&](UINT_PTR id) {
        TOOLINFO ti{};
        ti.cbSize = sizeof ti;
        ti.hwnd = Page();
        ti.uId = id;
        char text[128] = {};
        ti.lpszText = text;
        ::SendMessage(tip(), TTM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(&ti));
        return std::string(text);
    };
    hover(150, 40);
    ASSERT_NE(tip(), nullptr);
    clock->Advance(static_cast<DWORD>(::SendMessage(tip(), TTM_GETDELAYTIME, TTDT_INITIAL, 0)));
    pump();
    EXPECT_TRUE(::IsWindowVisible(tip()));
    EXPECT_EQ(tipText(2), texts.LoadText(33444));
    Shot("centre-page-disabled-tab-tip");
    hover(50, 40);  // an enabled tab: no tool, no tip
    EXPECT_EQ(::SendMessage(tip(), TTM_GETTOOLCOUNT, 0, 0), 0);
    EXPECT_FALSE(::IsWindowVisible(tip()));
}

TEST_F(CenterChildViewTest, HoverFollowsTheMouseAndIsNotDrawnOnTheCurrentTab) {
    MakePage(320, 200, 3);
    const COLORREF over = RGB(0x7A, 0xA6, 0xD2);  // CENTERVIEW_PAGE_OVER
    MoveTo(Page(), 150, 40);
    EXPECT_EQ(page_.GetHoverTab(), 1);
    EXPECT_EQ(Pixel(Page(), 150, 52), over);
    EXPECT_NE(Pixel(Page(), 150, 49), over);  // a thin line under the title
    MoveTo(Page(), 50, 40);                   // the current tab: hovered, but drawn as current
    EXPECT_EQ(page_.GetHoverTab(), 0);
    EXPECT_NE(Pixel(Page(), 50, 52), over);
    EXPECT_NE(Pixel(Page(), 150, 52), over);
    MoveTo(Page(), 150, 100);  // below the band
    EXPECT_EQ(page_.GetHoverTab(), -1);
    MoveTo(Page(), 250, 40);
    EXPECT_EQ(page_.GetHoverTab(), 2);
    MoveTo(Page(), 600, 300);  // out of the page: the leave clears the hover
    EXPECT_EQ(page_.GetHoverTab(), -1);
    EXPECT_NE(Pixel(Page(), 250, 52), over);
}

TEST_F(CenterChildViewTest, BorderTitleStripAndTabBandPixels) {
    MakePage(320, 200, 3);
    page_.SetTitleText("Title");
    // The strip and the band cover the border beside them.
    EXPECT_EQ(Pixel(Page(), 0, 0), RGB(0xD6, 0xE2, 0xEE));
    EXPECT_EQ(Pixel(Page(), 0, 60), SkinRgb("MAINFRAME_BORDER"));
    EXPECT_EQ(Pixel(Page(), 319, 199), SkinRgb("MAINFRAME_BORDER"));
    EXPECT_EQ(Pixel(Page(), 0, 100), SkinRgb("MAINFRAME_BORDER"));
    EXPECT_EQ(Pixel(Page(), 5, 150), SkinRgb("EDIT_TEXT"));
    EXPECT_EQ(Pixel(Page(), 300, 2), RGB(0xD6, 0xE2, 0xEE));  // COMMON_TITLE_BACK_NOR
    EXPECT_EQ(Pixel(Page(), 300, 28), RGB(0xD6, 0xE2, 0xEE));
    // The current tab's top line, and the band beside it (its bottom rule).
    EXPECT_EQ(Pixel(Page(), 60, 33), RGB(0x3A, 0x72, 0xAA));
    EXPECT_EQ(Pixel(Page(), 5, 53), RGB(0xA8, 0xB4, 0xC0));
    EXPECT_EQ(Pixel(Page(), 60, 56), SkinRgb("EDIT_TEXT"));
    // The title text is drawn in the strip from x 10: some pixel there is the text colour.
    bool text = false;
    for (int x = 10; x < 60 && !text; ++x)
        for (int y = 9; y < 30 && !text; ++y)
            text = Pixel(Page(), x, y) == SkinRgb("MAINMENU_TEXT");
    EXPECT_TRUE(text);
}

TEST_F(CenterChildViewTest, HistoryButtonsShowOnlyOnPagesThatAskAndFollowTheMessages) {
    for (BOOL history : {FALSE, TRUE}) {
        SCOPED_TRACE(history ? "with history" : "without");
        page_.history = history;
        MakePage(400, 200, 0);
        EXPECT_EQ(page_.BackButton().IsWindowVisible(), history);
        EXPECT_EQ(page_.ForwardButton().IsWindowVisible(), history);
        EXPECT_FALSE(page_.HistoryMenuButton().IsWindowVisible());
        EXPECT_FALSE(page_.BackButton().IsWindowEnabled());
        EXPECT_FALSE(page_.ForwardButton().IsWindowEnabled());
        if (history) {
            EXPECT_EQ(ButtonRect(page_.BackButton()), CRect(335, 3, 358, 26));
            EXPECT_EQ(ButtonRect(page_.ForwardButton()), CRect(365, 3, 388, 26));
        }
        const struct {
            UINT message;
            bool back, forward;
        } steps[] = {
            {2080, true, false}, {2079, true, true}, {2081, false, true}, {2082, false, false}};
        for (const auto& step : steps) {
            SCOPED_TRACE(step.message);
            EXPECT_EQ(::SendMessage(Page(), step.message, 0, 0), 0);
            EXPECT_EQ(page_.BackButton().IsWindowEnabled() != 0, step.back);
            EXPECT_EQ(page_.ForwardButton().IsWindowEnabled() != 0, step.forward);
            EXPECT_EQ(page_.BackButton().IsWindowVisible(), history);
        }
        // A wider page keeps the buttons at the right end.
        page_.SetWindowPos(nullptr, 0, 0, 500, 200, SWP_NOMOVE | SWP_NOZORDER);
        if (history) {
            EXPECT_EQ(ButtonRect(page_.ForwardButton()), CRect(465, 3, 488, 26));
        }
        page_.DestroyWindow();
    }
}

TEST_F(CenterChildViewTest, HistoryButtonsWalkTheNavigationHistory) {
    page_.history = TRUE;
    MakePage(400, 200, 0);
    RegisterViewWindow(kViewCodeMonitorGroupPage,
                       Page());  // the history tells the pages at 18, 19 and 20
    CHqDataDocoment document;
    CHqNavigationHistory history(document);
    // Without a history the buttons do nothing.
    ::SendMessage(Page(), WM_COMMAND, MAKEWPARAM(CHqCenterChildView::kBackId, 0), 0);
    SetNavigationHistory(&history);
    history.AddHistoryPage(23, nullptr, "page", "Task plans", 0, 0);
    history.AddHistoryPage(24, nullptr, "page", "Task approval", 0, 0);
    history.AddHistoryPage(25, nullptr, "page", "Absolute tasks", 0, 0);
    display->PumpUntilIdle();
    ASSERT_EQ(history.GetCurrentIndex(), 2);
    ASSERT_TRUE(page_.BackButton().IsWindowEnabled());
    ASSERT_FALSE(page_.ForwardButton().IsWindowEnabled());

    auto click = [&](CDSButton& button) {
        CRect r = ButtonRect(button);
        Press(Page(), r.CenterPoint().x, r.CenterPoint().y);
        Release(Page(), r.CenterPoint().x, r.CenterPoint().y);
    };
    const struct {
        bool back;  // else forward
        int current;
        bool backEnabled, forwardEnabled;
    } steps[] = {{true, 1, true, true},
                 {true, 0, false, true},
                 {false, 1, true, true},
                 {false, 2, true, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message()
                     << (step.back ? "back to " : "forward to ") << step.current);
        click(step.back ? page_.BackButton() : page_.ForwardButton());
        EXPECT_EQ(history.GetCurrentIndex(), step.current);
        EXPECT_EQ(page_.BackButton().IsWindowEnabled() != 0, step.backEnabled);
        EXPECT_EQ(page_.ForwardButton().IsWindowEnabled() != 0, step.forwardEnabled);
    }
    // A command with a notification code is not a button click.
    ::SendMessage(Page(), WM_COMMAND, MAKEWPARAM(CHqCenterChildView::kBackId, 1), 0);
    EXPECT_EQ(history.GetCurrentIndex(), 2);
    SetNavigationHistory(nullptr);
    RegisterViewWindow(kViewCodeMonitorGroupPage, nullptr);
}

TEST_F(CenterChildViewTest, TitleIsCutAt2047BytesOnACharacterBoundary) {
    const UINT saved = tarvex::ansi_code_page();
    const std::string han = "\xE4\xB8\xAD";  // one character in UTF-8
    const std::string gbk = "\xD6\xD0";      // the same in GBK
    const struct {
        UINT codePage;
        std::string text;
        std::size_t kept;
    } cases[] = {
        {65001, std::string(2047, 'a'), 2047},
        {65001, std::string(2048, 'a'), 2047},
        {65001, std::string(5000, 'b'), 2047},
        {65001, std::string(2044, 'a') + han, 2047},  // ends exactly at the limit
        {65001, std::string(2045, 'a') + han, 2045},  // would end one byte past it
        {65001, std::string(2046, 'a') + han + "z", 2046},
        {936, std::string(2045, 'a') + gbk, 2047},
        {936, std::string(2046, 'a') + gbk, 2046},
        {936, std::string(2046, 'a') + gbk + gbk, 2046},
        {65001, "", 0},
    };
    MakePage(320, 120, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.codePage << ", " << c.text.size() << " bytes");
        ASSERT_TRUE(tarvex::set_ansi_code_page(c.codePage));
        page_.SetTitleText(c.text.c_str());
        const std::string title = static_cast<const char*>(page_.GetTitleText());
        EXPECT_EQ(title.size(), c.kept);
        EXPECT_EQ(title, c.text.substr(0, c.kept));
    }
    page_.SetTitleText(nullptr);
    EXPECT_EQ(std::string(page_.GetTitleText()), "");
    tarvex::set_ansi_code_page(saved);
}

TEST_F(CenterChildViewTest, FitToPageBodyPlacesAChildOnTheBody) {
    MakePage(300, 160, 0);
    CWnd child;
    FitToPageBody(&page_, &child);  // not a window yet: nothing happens
    ASSERT_TRUE(
        child.CreateEx(0, "Static", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), &page_, 9));
    FitToPageBody(&page_, &child);
    CRect r;
    child.GetWindowRect(&r);
    page_.ScreenToClient(&r);
    EXPECT_EQ(r, CRect(1, 30, 299, 159));
}

TEST_F(CenterChildViewTest, ReapplyTabSelectsTheCurrentTabAndHideOnCloseHides) {
    MakePage(320, 200, 3);
    Press(Page(), 250, 40);
    Release(Page(), 250, 40);
    page_.calls.clear();
    page_.ReapplyTab();
    EXPECT_EQ(page_.calls, std::vector<std::string>{"select 2"});
    page_.HideOnClose();
    EXPECT_FALSE(page_.IsWindowVisible());
}

}  // namespace
}  // namespace centre_test
