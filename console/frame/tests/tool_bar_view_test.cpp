// The tool-bar view driven by scripted mouse input: which bar it shows and when the right side
// collapses, clicks routed to the pages, radio items selected on the press, groups opened and
// closed with the scroll offset kept in range, and the bar looked up again after a page acted
// on a command.
#include "console/frame/hq_tool_bar_view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "console/core/view_event_bus.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/hq_right_mini_view.h"
#include "console/frame/hq_right_view.h"
#include "console/frame/tool_bar_rows.h"
#include "right_side_fixture.h"
#include "skin/controls/ds_menu_item.h"

namespace right_test {
namespace {

using namespace toolbar_rows;

class ToolBarViewTest : public RightSideTest {
protected:
    void SetUp() override {
        RightSideTest::SetUp();
        MakeRightSide();
    }
    int ClientHeight() const {
        CRect r;
        view->GetClientRect(&r);
        return r.Height();
    }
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
    void Scroll(int code) {
        view->SendMessage(WM_VSCROLL, static_cast<WPARAM>(code),
                          reinterpret_cast<LPARAM>(view->GetScrollBar().m_hWnd));
        display->PumpUntilIdle();
    }
    // A click on the row of `item`. Two clicks at one place in a row make a double click,
    // which the view leaves alone (as every window of the class): tests vary `x` for that.
    void ClickItem(const DSMenuItem* item, int x = 60) {
        const int y = RowMiddle(item);
        ASSERT_GT(y, kTitleHeight);
        ClickView(x, y);
    }
    bool Open(const DSMenuItem* item) const { return (item->nState & kStateOpen) != 0; }
    bool Selected(const DSMenuItem* item) const { return (item->nState & kStateSelected) != 0; }
};

TEST_F(ToolBarViewTest, EventNineChoosesTheBarAndWhichSideWindowShows) {
    EXPECT_STREQ(view->GetShownKey(), "TOOL_MONITOR_GROUP");
    ASSERT_TRUE(IsShown(right));
    ASSERT_FALSE(IsShown(rightMini));
    enum Action { kEvent, kViewTitle, kBarTitle };
    const struct {
        Action action;
        const char* key;
        bool paneShown;
        const char* shownKey;
    } steps[] = {
        {kEvent, "TOOL_SE", true, "TOOL_SE"},
        {kViewTitle, nullptr, false, "TOOL_SE"},
        // The same key changes nothing, not even which side window shows.
        {kEvent, "TOOL_SE", false, "TOOL_SE"},
        {kBarTitle, nullptr, true, "TOOL_SE"},
        {kEvent, "TOOL_SE", true, "TOOL_SE"},
        {kEvent, "", false, ""},
        {kEvent, "", false, ""},
        {kEvent, "TOOL_USER", true, "TOOL_USER"},
        {kEvent, "", false, ""},
        {kBarTitle, nullptr, true, ""},
        // A key the registry does not know is shown (as an empty list) all the same.
        {kEvent, "NO_SUCH_BAR", true, "NO_SUCH_BAR"},
        {kViewTitle, nullptr, false, "NO_SUCH_BAR"},
        {kEvent, "TOOL_MONITOR_GROUP", true, "TOOL_MONITOR_GROUP"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        switch (steps[i].action) {
            case kEvent:
                ShowBar(steps[i].key);
                break;
            case kViewTitle:
                ClickButton(view->GetTitleButton());
                break;
            case kBarTitle:
                ClickButton(rightMini->GetTitleButton());
                break;
        }
        EXPECT_EQ(IsShown(right), steps[i].paneShown);
        EXPECT_EQ(IsShown(rightMini), !steps[i].paneShown);
        EXPECT_STREQ(view->GetShownKey(), steps[i].shownKey);
    }
}

// Event 9 as other windows send it: a record without a key changes nothing; a key longer than
// the view keeps is cut to its 63 bytes and shown like any other key.
TEST_F(ToolBarViewTest, EventNineWithoutAKeyOrWithAnOverlongKey) {
    ShowBar("TOOL_SE");
    view->SendMessage(WM_VSCROLL, SB_LINEDOWN,
                      reinterpret_cast<LPARAM>(view->GetScrollBar().m_hWnd));
    const int offset = view->GetScrollOffset();
    EXPECT_EQ(view->SendMessage(CHqToolBarView::kShowCommandBarMessage, 0, 0), 1);
    ToolBarData none{94, nullptr};
    EXPECT_EQ(view->SendMessage(CHqToolBarView::kShowCommandBarMessage, 0,
                                reinterpret_cast<LPARAM>(&none)),
              1);
    EXPECT_STREQ(view->GetShownKey(), "TOOL_SE");
    EXPECT_EQ(view->GetScrollOffset(), offset);
    EXPECT_TRUE(IsShown(right));

    const std::string longKey(100, 'K');
    ShowBar(longKey.c_str());
    EXPECT_EQ(std::string(view->GetShownKey()),
              longKey.substr(0, CHqToolBarView::kKeyCapacity - 1));
    EXPECT_EQ(view->GetScrollOffset(), 0);
    EXPECT_TRUE(IsShown(right));
    // An unknown bar: the title strip only, and a click routes nothing.
    AddRecorder(94);
    ClickView(60, kFirstRowTop + 5);
    EXPECT_TRUE(log.empty());
}

TEST_F(ToolBarViewTest, ClickSendsTheCommandAndPressSelectsTheRadioItem) {
    for (int code : {6, 94, 85}) AddRecorder(code);
    DSMenuItem* bar = FindCommandBar("TOOL_MONITOR_GROUP");
    DSMenuItem* edit = GetDSMenuSubItem(bar, 0);
    DSMenuItem* order = GetDSMenuSubItem(bar, 7);
    ASSERT_EQ(order->nKind, 1);
    ASSERT_FALSE(Open(order));
    ClickItem(order);
    ASSERT_TRUE(Open(order));
    log.clear();
    DSMenuItem* first = GetDSMenuSubItem(order, 0);
    DSMenuItem* second = GetDSMenuSubItem(order, 1);
    ASSERT_EQ(first->nValue, 1);
    ASSERT_EQ(second->nValue, 1);

    ClickItem(edit);
    EXPECT_EQ(log, (std::vector<Received>{{94, WM_COMMAND, 282, 0}, {85, WM_COMMAND, 282, 0}}));
    // Any command clicked is marked selected; only radio items look it.
    EXPECT_TRUE(Selected(edit));

    // Press on the first radio item, release on another row: selected at once, nothing sent.
    log.clear();
    POINT p = ViewToScreen(60, RowMiddle(first));
    display->MoveMouse(p.x, p.y);
    display->Press();
    display->PumpUntilIdle();
    EXPECT_TRUE(Selected(first));
    EXPECT_EQ(view->GetPressedItem(), first);
    p = ViewToScreen(60, RowMiddle(edit));
    display->MoveMouse(p.x, p.y);
    display->Release();
    display->PumpUntilIdle();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(Selected(first));
    EXPECT_EQ(view->GetPressedItem(), nullptr);
    // The selected radio row shows the selection's background.
    EXPECT_EQ(ViewPixel(4, RowMiddle(first)), RGB(0xCB, 0xDF, 0xFF));

    // A full click on the second moves the selection and sends its command.
    ClickItem(second);
    EXPECT_FALSE(Selected(first));
    EXPECT_TRUE(Selected(second));
    EXPECT_EQ(log, (std::vector<Received>{{94, WM_COMMAND, 304, 0}, {85, WM_COMMAND, 304, 0}}));
    EXPECT_EQ(ViewPixel(4, RowMiddle(first)), RGB(0xFF, 0xFF, 0xFF));
    // A release outside every row sends nothing either.
    log.clear();
    p = ViewToScreen(60, RowMiddle(first));
    display->MoveMouse(p.x, p.y);
    display->Press();
    p = ViewToScreen(60, ClientHeight() - 5);
    display->MoveMouse(p.x, p.y);
    display->Release();
    display->PumpUntilIdle();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(Selected(first));
    EXPECT_FALSE(Selected(second));
}

TEST_F(ToolBarViewTest, GroupsOpenAndCloseInPlaceWithTheScrollOffsetKeptInRange) {
    DSMenuItem* bar = RegisterTestBar("TEST_GROUPS", 40, 10, false);
    ShowBar("TEST_GROUPS");
    const int height = ClientHeight();
    const int closed = kFirstRowTop + 40 * kRowHeight;
    ASSERT_GT(closed, height);
    EXPECT_EQ(view->MeasureContent(), closed);
    EXPECT_TRUE(view->IsScrollBarShown());
    DSMenuItem* g1 = GetDSMenuSubItem(bar, 1);
    DSMenuItem* g2 = GetDSMenuSubItem(bar, 2);
    DSMenuItem* g39 = GetDSMenuSubItem(bar, 39);

    // Opening a group pushes the rows below it down by its children.
    const int below = RowMiddle(g2);
    ClickItem(g1);
    EXPECT_TRUE(Open(g1));
    EXPECT_EQ(RowMiddle(g2), below + 10 * kRowHeight);
    EXPECT_EQ(view->MeasureContent(), closed + 10 * kRowHeight);
    // Closing it one line down scrolls back up by its children, but not beyond the top.
    Scroll(SB_LINEDOWN);
    EXPECT_EQ(view->GetScrollOffset(), -kRowHeight);
    ClickItem(g1);
    EXPECT_FALSE(Open(g1));
    EXPECT_EQ(view->GetScrollOffset(), 0);
    EXPECT_EQ(RowMiddle(g1), kFirstRowTop + kRowHeight + kRowHeight / 2);

    // At the bottom: open the last group, scroll into it, close it again.
    Scroll(SB_PAGEDOWN);
    const int bottom = -(closed - height);
    EXPECT_EQ(view->GetScrollOffset(), bottom);
    const int lastRow = RowMiddle(g39);
    ClickItem(g39);
    EXPECT_TRUE(Open(g39));
    EXPECT_EQ(RowMiddle(g39), lastRow);
    for (int i = 0; i < 3; ++i) Scroll(SB_LINEDOWN);
    EXPECT_EQ(view->GetScrollOffset(), bottom - 3 * kRowHeight);
    ClickItem(g39);
    EXPECT_FALSE(Open(g39));
    EXPECT_EQ(view->GetScrollOffset(), std::min(0, bottom - 3 * kRowHeight + 10 * kRowHeight));
    // The offset never leaves the range: line and page steps stop at both ends.
    for (int i = 0; i < 5; ++i) Scroll(SB_PAGEDOWN);
    EXPECT_EQ(view->GetScrollOffset(), bottom);
    for (int i = 0; i < 5; ++i) Scroll(SB_PAGEUP);
    EXPECT_EQ(view->GetScrollOffset(), 0);
    Scroll(SB_LINEUP);
    EXPECT_EQ(view->GetScrollOffset(), 0);

    // A new key starts at the top.
    Scroll(SB_PAGEDOWN);
    ShowBar("TOOL_SE");
    EXPECT_EQ(view->GetScrollOffset(), 0);
}

TEST_F(ToolBarViewTest, ThumbPositionsBeyondSixteenBitsComeFromTheScrollBar) {
    RegisterTestBar("TEST_LONG", 1000, 100, true);
    ShowBar("TEST_LONG");
    const int content = view->MeasureContent();
    EXPECT_EQ(content, kFirstRowTop + 1000 * 101 * kRowHeight);
    CDSScrollBar& bar = view->GetScrollBar();
    bar.SetScrollPos(1'000'000, FALSE);
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 1'000'000 & 0xFFFF),
                      reinterpret_cast<LPARAM>(bar.m_hWnd));
    EXPECT_EQ(view->GetScrollOffset(), -1'000'000);
    EXPECT_EQ(bar.m_nPos, 1'000'000);
    // Hovering a row down there finds it.
    const POINT p = ViewToScreen(60, 300);
    display->MoveMouse(p.x, p.y);
    display->PumpUntilIdle();
    ASSERT_NE(view->GetHoveredItem(), nullptr);
    EXPECT_LE(std::abs(RowMiddle(view->GetHoveredItem()) - 300), kRowHeight / 2);
}

TEST_F(ToolBarViewTest, PressedItemIsLookedUpAgainAfterThePageActed) {
    DSMenuItem* bar = FindCommandBar("TOOL_MONITOR_GROUP");
    DSMenuItem* order = GetDSMenuSubItem(bar, 7);
    const int count = GetDSMenuSubItemCount(bar);

    // The page rebuilds its bar while handling the command: the group is gone (and freed).
    Recorder* page = AddRecorder(94);
    page->onMessage = [&] {
        page->onMessage = nullptr;
        RemoveDSMenuSubItem(bar, order);
        FreeDSMenuItem(order);
    };
    ClickItem(order);
    EXPECT_EQ(GetDSMenuSubItemCount(bar), count - 1);
    EXPECT_EQ(view->GetPressedItem(), nullptr);

    // The page announces another bar meanwhile: the clicked group of the old bar stays as it was.
    DSMenuItem* seOrder = GetDSMenuSubItem(FindCommandBar("TOOL_SE"), 7);
    ASSERT_EQ(seOrder->nKind, 1);
    ShowBar("TOOL_SE");
    page->onMessage = [&] {
        page->onMessage = nullptr;
        ToolBarData data{94, "TOOL_USER"};
        FireViewEvent(&data, kViewEventToolBar, nullptr, 94);
    };
    const bool wasOpen = Open(seOrder);
    ClickItem(seOrder, 120);
    EXPECT_STREQ(view->GetShownKey(), "TOOL_USER");
    EXPECT_EQ(Open(seOrder), wasOpen);
}

TEST_F(ToolBarViewTest, PixelsOfTheTitleStripRowsAndSeparators) {
    DSMenuItem* bar = FindCommandBar("TOOL_MONITOR_GROUP");
    CRect client;
    view->GetClientRect(&client);
    // Border, white face, title strip.
    EXPECT_EQ(ViewPixel(0, 200), RGB(0x8A, 0x9A, 0xAA));
    EXPECT_EQ(ViewPixel(client.right - 1, client.bottom - 1), RGB(0x8A, 0x9A, 0xAA));
    EXPECT_EQ(ViewPixel(5, client.bottom - 3), RGB(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(ViewPixel(2, 2), RGB(0xD6, 0xE2, 0xEE));
    // The separator at position 1 is a one-pixel line across the middle of its 9-pixel row.
    const DSMenuItem* sep = GetDSMenuSubItem(bar, 1);
    const int middle = RowMiddle(sep);
    EXPECT_EQ(middle, kFirstRowTop + 23 + 4);
    EXPECT_EQ(ViewPixel(60, middle), RGB(0xC8, 0xD2, 0xDC));
    EXPECT_EQ(ViewPixel(60, middle - 1), RGB(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(ViewPixel(60, middle + 1), RGB(0xFF, 0xFF, 0xFF));
    // A hovered command row shows the hover background; leaving the view clears it.
    const DSMenuItem* edit = GetDSMenuSubItem(bar, 0);
    POINT p = ViewToScreen(100, RowMiddle(edit));
    display->MoveMouse(p.x, p.y);
    display->PumpUntilIdle();
    EXPECT_EQ(view->GetHoveredItem(), edit);
    EXPECT_EQ(ViewPixel(4, RowMiddle(edit)), RGB(0xE5, 0xEF, 0xFB));
    display->MoveMouse(2, 2);
    display->PumpUntilIdle();
    EXPECT_EQ(view->GetHoveredItem(), nullptr);
    EXPECT_EQ(ViewPixel(4, RowMiddle(edit)), RGB(0xFF, 0xFF, 0xFF));
    // A disabled item is drawn but cannot be hit.
    EnableCommandBarItem("TOOL_MONITOR_GROUP", 0, 0);
    AddRecorder(94);
    ClickItem(edit);
    EXPECT_TRUE(log.empty());
}

TEST_F(ToolBarViewTest, RowsScrolledUnderTheTitleStripAreHiddenAndCannotBeClicked) {
    RegisterTestBar("TEST_GROUPS", 60, 0, false);
    ShowBar("TEST_GROUPS");
    view->SendMessage(WM_VSCROLL, SB_LINEDOWN,
                      reinterpret_cast<LPARAM>(view->GetScrollBar().m_hWnd));
    display->PumpUntilIdle();
    // Row 0 now spans 10..33: its part under the strip shows the strip.
    EXPECT_EQ(ViewPixel(3, 12), RGB(0xD6, 0xE2, 0xEE));
    ClickView(60, 20);
    EXPECT_FALSE(Open(GetDSMenuSubItem(FindCommandBar("TEST_GROUPS"), 0)));
    ClickView(60, 31);
    EXPECT_TRUE(Open(GetDSMenuSubItem(FindCommandBar("TEST_GROUPS"), 0)));
}

}  // namespace
}  // namespace right_test
