// The collapsed left bar: its table of panes followed through view event 10, the user-views
// title by the bar's own selected tab, the downward title cut by character of the process code
// page, icon clicks opening the tab of the pane the bar shows (by the pane's code), the title
// button, pixels of its icon buttons, and screenshots in both languages.
#include "console/frame/hq_left_mini_view.h"

#include <gtest/gtest.h>

#include "console/core/view_event_bus.h"
#include "console/frame/hq_left_child_view.h"
#include "console/frame/left_pane_tabs.h"
#include "console/frame/tool_window_switch.h"
#include "platform/codepage.h"
#include "right_side_fixture.h"

namespace right_test {
namespace {

// A left pane that writes down every tab selection with the current tab it had then.
class FakePane : public CHqLeftChildView {
public:
    struct Selection {
        int code;
        int tab;
        int currentTab;
        bool operator==(const Selection&) const = default;
    };
    FakePane(int code, std::vector<Selection>* log) : m_code(code), m_log(log) {}
    BOOL SelectTab(int index) override {
        m_log->push_back(Selection{m_code, index, GetCurrentTab()});
        return TRUE;
    }
    int GetTabCount() override { return 8; }
    int m_code;
    std::vector<Selection>* m_log;
};

class LeftMiniViewTest : public RightSideTest {
protected:
    void SetUp() override {
        RightSideTest::SetUp();
        MakeFrame();
        SetToolWindowManager(manager.get());
    }
    void TearDown() override {
        for (auto& pane : panes)
            if (pane->m_hWnd != nullptr) pane->DestroyWindow();
        panes.clear();
        RightSideTest::TearDown();
    }
    // The bar (and the left frame's stand-in at code 4) in containers docked on the left.
    void MakeBar() {
        auto bar = std::make_unique<CHqLeftMiniView>();
        ASSERT_TRUE(bar->Create(nullptr, texts.LoadText(CHqLeftMiniView::kTextWindow).c_str(),
                                WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 50, 600), frame, 0));
        bar->SetWidthRange(CHqLeftMiniView::kWidth, CHqLeftMiniView::kWidth);
        RegisterViewWindow(kViewCodeLeftMiniBar, bar->m_hWnd);
        mini = bar.get();
        ASSERT_EQ(manager->AddView(-1, bar.release(), 5, 5, 0x23000), 0);
        CDSChildWnd* left = frame->CreateToolWindow(4, CRect(0, 0, 250, 600));
        ASSERT_NE(left, nullptr);
        ASSERT_EQ(manager->AddView(-1, left, 4, 4, 0x23010), 1);
        leftFrame = left;
        frame->DockControlBar(manager->GetContainer(0), AFX_IDW_DOCKBAR_LEFT);
        frame->DockControlBar(manager->GetContainer(1), AFX_IDW_DOCKBAR_LEFT);
        manager->ShowView(4, FALSE);
        Settle();
    }
    void AddPanes() {
        for (int code : {6, 7, 8, 9, 11, 12, 13}) {
            auto pane = std::make_unique<FakePane>(code, &selections);
            ASSERT_TRUE(pane->Create(nullptr, "pane", WS_CHILD, CRect(0, 0, 100, 100), frame, 0));
            RegisterViewWindow(code, pane->m_hWnd);
            panes.push_back(std::move(pane));
        }
    }
    void ShowPane(int code) {
        LeftPaneData data{3, code};
        FireViewEvent(&data, kViewEventShowPane, nullptr, kViewCodeMainMenu);
        display->PumpUntilIdle();
    }
    // A click on icon button `tab` given to the bar itself (press and release in its middle).
    void ClickTab(int tab) {
        RECT r;
        mini->GetTabRect(tab, &r);
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        mini->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        mini->SendMessage(WM_LBUTTONUP, 0, at);
        display->PumpUntilIdle();
    }
    COLORREF BarPixel(int x, int y) {
        POINT p{x, y};
        ::ClientToScreen(mini->m_hWnd, &p);
        return display->ReadPixel(p.x, p.y);
    }

    CHqLeftMiniView* mini = nullptr;
    CWnd* leftFrame = nullptr;
    std::vector<FakePane::Selection> selections;
    std::vector<std::unique_ptr<FakePane>> panes;
};

TEST_F(LeftMiniViewTest, EventTenChoosesTitleAndIconsFromTheBarsTable) {
    MakeBar();
    EXPECT_EQ(mini->GetPaneIndex(), -1);
    EXPECT_EQ(mini->GetTabCount(), 2);
    EXPECT_EQ(mini->GetTitle(), texts.LoadText(33321));
    const struct {
        int code;
        int index;
        int titleId;
        int tabs;
    } steps[] = {
        {6, 0, 32973, 1},
        {7, 1, 33825, 6},
        {8, 2, 33281, 4},
        {9, 3, 34610, 6},
        {11, 4, 33492, 8},
        {12, 5, 34550, 2},
        // Network configuration and unknown codes leave the bar as it was.
        {13, 5, 34550, 2},
        {99, 5, 34550, 2},
        {10, 5, 34550, 2},
        {6, 0, 32973, 1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.code);
        ShowPane(s.code);
        EXPECT_EQ(mini->GetPaneIndex(), s.index);
        EXPECT_EQ(mini->GetTitle(), texts.LoadText(s.titleId));
        EXPECT_EQ(mini->GetTabCount(), s.tabs);
    }
    // The icon keys of every row exist in the skin (a missing image would end the program).
    for (int index = -1; index <= 5; ++index) {
        const CHqLeftMiniView::PaneRow* row = CHqLeftMiniView::GetPaneRow(index);
        ASSERT_NE(row, nullptr);
        for (int i = 0; i < row->tabCount; ++i) EXPECT_NE(row->icons[i], nullptr);
    }
    EXPECT_EQ(CHqLeftMiniView::GetPaneRow(6), nullptr);
    EXPECT_EQ(CHqLeftMiniView::GetPaneRow(-2), nullptr);
}

TEST_F(LeftMiniViewTest, UserViewsTitleFollowsTheBarsOwnSelectedTab) {
    MakeBar();
    AddPanes();
    ShowPane(12);
    EXPECT_EQ(mini->GetTitle(), texts.LoadText(34550));
    ClickTab(1);
    EXPECT_EQ(mini->GetSelectedTab(), 1);
    EXPECT_EQ(mini->GetTitle(), texts.LoadText(34304));
    ClickTab(0);
    EXPECT_EQ(mini->GetTitle(), texts.LoadText(34550));
    ClickTab(1);
    // The selected tab is kept across panes: event 10 for 12 chooses the title by it.
    ShowPane(8);
    EXPECT_EQ(mini->GetSelectedTab(), 1);
    ShowPane(12);
    EXPECT_EQ(mini->GetTitle(), texts.LoadText(34304));
}

TEST_F(LeftMiniViewTest, IconClickOpensTheTabOfThePaneTheBarShowsByItsCode) {
    MakeBar();
    AddPanes();
    // Before any event 10 the bar shows the monitored objects' icons: a click opens that
    // pane's first tab.
    ClickTab(1);
    EXPECT_EQ(selections, (std::vector<FakePane::Selection>{{6, 0, 0}}));
    // Each pane by its code, never by a strip item's place (item 1 and 5 are no panes).
    const struct {
        int code;
        int tab;
    } clicks[] = {{7, 3}, {12, 0}, {9, 5}, {11, 7}, {8, 2}, {6, 0}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.code);
        ShowPane(c.code);
        if (mini->GetSelectedTab() == c.tab) ClickTab(c.tab == 0 ? 1 : 0);
        selections.clear();
        ClickTab(c.tab);
        EXPECT_EQ(selections, (std::vector<FakePane::Selection>{{c.code, c.tab, c.tab}}));
    }
    // The already selected tab does nothing.
    selections.clear();
    ClickTab(mini->GetSelectedTab());
    EXPECT_TRUE(selections.empty());
    // A release off the pressed icon does nothing either.
    RECT r0, r1;
    ShowPane(8);
    mini->GetTabRect(1, &r0);
    mini->GetTabRect(3, &r1);
    mini->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r0.left + 5, r0.top + 5));
    EXPECT_EQ(mini->GetPressedTab(), 1);
    mini->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(r1.left + 5, r1.top + 5));
    EXPECT_TRUE(selections.empty());
    EXPECT_EQ(mini->GetPressedTab(), -1);
}

TEST_F(LeftMiniViewTest, OpenLeftPaneTabTouchesOnlyLeftPanes) {
    AddPanes();
    EXPECT_EQ(OpenLeftPaneTab(9, 4), TRUE);
    EXPECT_EQ(selections, (std::vector<FakePane::Selection>{{9, 4, 4}}));
    EXPECT_EQ(panes[3]->GetCurrentTab(), 4);
    // A window that is no left pane, an empty slot: nothing written, nothing selected.
    selections.clear();
    Recorder* other = AddRecorder(124);
    EXPECT_EQ(OpenLeftPaneTab(124, 2), FALSE);
    EXPECT_EQ(OpenLeftPaneTab(10, 2), FALSE);
    EXPECT_EQ(OpenLeftPaneTab(-1, 2), FALSE);
    EXPECT_TRUE(selections.empty());
    EXPECT_NE(other, nullptr);
}

TEST_F(LeftMiniViewTest, DownwardTitleIsCutByCharacterOfTheProcessCodePage) {
    const UINT saved = tarvex::ansi_code_page();
    // UTF-8 (the default): "导航" is six bytes, two characters.
    EXPECT_EQ(CHqLeftMiniView::SplitTitle("Views"),
              (std::vector<std::string>{"V", "i", "e", "w", "s"}));
    EXPECT_EQ(CHqLeftMiniView::SplitTitle("\xE5\xAF\xBC\xE8\x88\xAA"),
              (std::vector<std::string>{"\xE5\xAF\xBC", "\xE8\x88\xAA"}));
    EXPECT_EQ(CHqLeftMiniView::SplitTitle("A\xE5\xAF\xBC"),
              (std::vector<std::string>{"A", "\xE5\xAF\xBC"}));
    EXPECT_TRUE(CHqLeftMiniView::SplitTitle("").empty());
    // GBK: two bytes a character, one for ASCII; a lead byte cut short by the end stays one.
    ASSERT_TRUE(tarvex::set_ansi_code_page(936));
    EXPECT_EQ(CHqLeftMiniView::SplitTitle("A\xB5\xBC\xBA\xBD"),
              (std::vector<std::string>{"A", "\xB5\xBC", "\xBA\xBD"}));
    EXPECT_EQ(CHqLeftMiniView::SplitTitle("\xB5\xBC"
                                          "B\xBA"),
              (std::vector<std::string>{"\xB5\xBC", "B", "\xBA"}));
    tarvex::set_ansi_code_page(saved);
}

TEST_F(LeftMiniViewTest, TitleButtonBringsTheLeftFrameBack) {
    MakeBar();
    ASSERT_TRUE(IsShown(mini));
    ASSERT_FALSE(IsShown(leftFrame));
    CDSButton& button = mini->GetTitleButton();
    CRect r;
    button.GetClientRect(&r);
    const LPARAM at = MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y);
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    button.SendMessage(WM_LBUTTONUP, 0, at);
    Settle();
    EXPECT_FALSE(IsShown(mini));
    EXPECT_TRUE(IsShown(leftFrame));
}

TEST_F(LeftMiniViewTest, IconButtonsStackAtTheBottomWithTheirStates) {
    MakeBar();
    AddPanes();
    ShowPane(8);
    CRect client;
    mini->GetClientRect(&client);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        RECT r;
        mini->GetTabRect(i, &r);
        EXPECT_EQ(r.left, 4);
        EXPECT_EQ(r.right, client.right - 4);
        EXPECT_EQ(r.top, (i - 4) * 29 + client.bottom - 5);
        EXPECT_EQ(r.bottom, r.top + 29);
    }
    // Selected tab 0 shows the selection's band; a hovered other tab the hover band.
    RECT r0, r2;
    mini->GetTabRect(0, &r0);
    mini->GetTabRect(2, &r2);
    mini->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const COLORREF normal = BarPixel(r2.left + 2, r2.top + 2);
    EXPECT_EQ(normal, RGB(0xD6, 0xE2, 0xEE));
    EXPECT_NE(BarPixel(r0.left + 2, r0.top + 2), normal);
    mini->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(r2.left + 2, r2.top + 2));
    EXPECT_EQ(mini->GetHoverTab(), 2);
    EXPECT_NE(BarPixel(r2.left + 2, r2.top + 2), normal);
    mini->SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(mini->GetHoverTab(), -1);
    EXPECT_EQ(BarPixel(r2.left + 2, r2.top + 2), normal);
}

TEST_F(LeftMiniViewTest, ScreenshotsOfTheLeftBarInBothLanguages) {
    // The bar alone in a window of its width, as its container shows it.
    for (int language : {1, 0}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        AddPanes();
        CWnd* host = MakeHost(CRect(20, 20, 70, 720));
        CHqLeftMiniView bar;
        ASSERT_TRUE(
            bar.Create(nullptr, "bar", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 700), host, 0));
        mini = &bar;
        RegisterViewWindow(kViewCodeLeftMiniBar, bar.m_hWnd);
        ShowPane(7);
        ClickTab(2);
        const POINT p = [&] {
            RECT r;
            bar.GetTabRect(4, &r);
            POINT q{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            ::ClientToScreen(bar.m_hWnd, &q);
            return q;
        }();
        display->MoveMouse(p.x, p.y);
        Shot(std::string("left-bar-views-") + (language == 1 ? "en" : "zh"));
        bar.DestroyWindow();
        mini = nullptr;
        for (auto& pane : panes) pane->DestroyWindow();
        panes.clear();
    }
}

}  // namespace
}  // namespace right_test
