// The right pane and the collapsed right bar: the pane's one child at code 16 and its layout,
// the width ranges, collapsing and expanding without losing the bar's state, the bar's panel
// pixels, and screenshots of the side in both languages.
#include <gtest/gtest.h>

#include "console/core/view_event_bus.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/hq_right_mini_view.h"
#include "console/frame/hq_right_view.h"
#include "console/frame/hq_tool_bar_view.h"
#include "console/frame/tool_bar_rows.h"
#include "right_side_fixture.h"
#include "skin/controls/ds_menu_item.h"

namespace right_test {
namespace {

using namespace toolbar_rows;

class RightPaneTest : public RightSideTest {
protected:
    // A press and release in the middle of a title button, given to the button itself (the
    // docking of the side bars in this test frame may leave a bar partly off the desktop).
    void ClickButton(CWnd& button) {
        CRect r;
        button.GetClientRect(&r);
        const LPARAM at = MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y);
        button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        button.SendMessage(WM_LBUTTONUP, 0, at);
        Settle();
    }
    COLORREF Pixel(CWnd& wnd, int x, int y) {
        POINT p{x, y};
        ::ClientToScreen(wnd.m_hWnd, &p);
        return display->ReadPixel(p.x, p.y);
    }
};

TEST_F(RightPaneTest, PaneHoldsTheToolBarViewAtCode16InsetFromItsEdges) {
    MakeRightSide();
    EXPECT_EQ(GetViewWindow(kViewCodeToolBarView), view->m_hWnd);
    EXPECT_EQ(right->GetCurrentChildCode(), 16);
    EXPECT_EQ(view->GetParent(), right);
    EXPECT_EQ(view->GetStyle() & (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN),
              static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN));
    EXPECT_EQ(right->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
    CString text;
    view->GetWindowText(text);
    EXPECT_EQ(std::string(text), texts.LoadText(CHqToolBarView::kTextWindow));
    EXPECT_FALSE(std::string(text).empty());
    for (const CSize size : {CSize(200, 700), CSize(185, 500), CSize(150, 90)}) {
        SCOPED_TRACE(size.cx);
        right->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE);
        CRect r;
        view->GetWindowRect(&r);
        right->ScreenToClient(&r);
        CRect client;
        right->GetClientRect(&client);
        EXPECT_EQ(r, CRect(0, 4, client.Width() - 4, client.Height() - 4));
    }
    // The frame behind the view shows the frame's back colour.
    EXPECT_EQ(Pixel(*right, 1, 1), RGB(0xC4, 0xCC, 0xC4));
}

TEST_F(RightPaneTest, WidthRangeFollowsTheInterfaceLanguage) {
    int minimum = 0, maximum = 0;
    CHqRightView::GetDefaultWidthRange(true, minimum, maximum);
    EXPECT_EQ(std::make_pair(minimum, maximum), std::make_pair(185, 200));
    CHqRightView::GetDefaultWidthRange(false, minimum, maximum);
    EXPECT_EQ(std::make_pair(minimum, maximum), std::make_pair(135, 200));
}

TEST_F(RightPaneTest, CollapsingAndExpandingKeepTheBarItsGroupsAndItsScroll) {
    MakeRightSide();
    DSMenuItem* bar = RegisterTestBar("TEST_GROUPS", 40, 3, false);
    ShowBar("TEST_GROUPS");
    DSMenuItem* g2 = GetDSMenuSubItem(bar, 2);
    ClickView(60, RowMiddle(g2));
    ASSERT_TRUE((g2->nState & kStateOpen) != 0);
    view->SendMessage(WM_VSCROLL, SB_LINEDOWN,
                      reinterpret_cast<LPARAM>(view->GetScrollBar().m_hWnd));
    const int offset = view->GetScrollOffset();
    ASSERT_EQ(offset, -kRowHeight);

    ClickButton(view->GetTitleButton());
    ASSERT_FALSE(IsShown(right));
    ASSERT_TRUE(IsShown(rightMini));
    ClickButton(rightMini->GetTitleButton());
    EXPECT_TRUE(IsShown(right));
    EXPECT_FALSE(IsShown(rightMini));
    EXPECT_STREQ(view->GetShownKey(), "TEST_GROUPS");
    EXPECT_TRUE((g2->nState & kStateOpen) != 0);
    EXPECT_EQ(view->GetScrollOffset(), offset);
}

TEST_F(RightPaneTest, RightBarDrawsItsPanelAndIgnoresTheMouse) {
    MakeRightSide();
    ClickButton(view->GetTitleButton());
    ASSERT_TRUE(IsShown(rightMini));
    int minimum = 0, maximum = 0;
    rightMini->GetWidthRange(minimum, maximum);
    EXPECT_EQ(std::make_pair(minimum, maximum), std::make_pair(50, 50));
    CRect client;
    rightMini->GetClientRect(&client);
    // Back colour, border, panel face, title band.
    EXPECT_EQ(Pixel(*rightMini, 1, client.bottom - 2), RGB(0xC4, 0xCC, 0xC4));
    EXPECT_EQ(Pixel(*rightMini, 4, client.bottom - 5), RGB(0x8A, 0x9A, 0xAA));
    EXPECT_EQ(Pixel(*rightMini, 6, client.bottom - 10), RGB(0xE4, 0xE8, 0xE4));
    EXPECT_EQ(Pixel(*rightMini, 6, 100), RGB(0xD6, 0xE2, 0xEE));
    // The title button sits 35 from the right, 11 down.
    CRect button;
    rightMini->GetTitleButton().GetWindowRect(&button);
    rightMini->ScreenToClient(&button);
    EXPECT_EQ(button, CRect(client.right - 35, 11, client.right - 35 + 18, 11 + 17));
    // Clicks on the band change nothing.
    POINT p{25, 300};
    ::ClientToScreen(rightMini->m_hWnd, &p);
    display->Click(p.x, p.y);
    Settle();
    EXPECT_TRUE(IsShown(rightMini));
    EXPECT_FALSE(IsShown(right));
}

TEST_F(RightPaneTest, ScreenshotsOfTheRightSideInBothLanguages) {
    for (int language : {1, 0}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        MakeRightSide();
        // An open group with a selected radio item and a hovered row.
        DSMenuItem* bar = FindCommandBar("TOOL_MONITOR_GROUP");
        DSMenuItem* order = GetDSMenuSubItem(bar, 7);
        ClickView(60, RowMiddle(order));
        ClickView(120, RowMiddle(GetDSMenuSubItem(order, 1)));
        EXPECT_TRUE((GetDSMenuSubItem(order, 1)->nState & kStateSelected) != 0);
        POINT p = ViewToScreen(60, RowMiddle(GetDSMenuSubItem(bar, 2)));
        display->MoveMouse(p.x, p.y);
        const std::string suffix = language == 1 ? "en" : "zh";
        Shot("right-pane-monitor-group-" + suffix);
        CloseFrame();
        // The collapsed bar alone in a window of its width, as its container shows it.
        CWnd* host = MakeHost(CRect(900, 20, 950, 720));
        CHqRightMiniView collapsed;
        ASSERT_TRUE(
            collapsed.Create(nullptr, "bar", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 700), host, 0));
        Shot("right-bar-collapsed-" + suffix);
        collapsed.DestroyWindow();
    }
}

}  // namespace
}  // namespace right_test
