// The skinned list box on the headless desktop: items and the indexes that follow them, paging by
// keys and wheel, clicks and their reports, its scroll bars, and how it looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/common_controls.h"
#include "platform/dialog.h"
#include "platform/list_controls.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_box.h"
#include "skin_window_fixture.h"

namespace {

// A parent that records the list's commands as (id, code).
class ListParent : public CWnd {
public:
    std::vector<std::pair<int, int>> commands;
    // Run inside the LBN_SELCHANGE handler, as owners rebuild their lists there.
    std::function<void()> onSelChange;
    BOOL Make() {
        return CreateEx(0, nullptr, "lists", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, 400,
                        300, nullptr, nullptr);
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        if (HIWORD(wParam) == LBN_SELCHANGE && onSelChange) onSelChange();
        return CWnd::OnCommand(wParam, lParam);
    }
};

class ListBoxTest : public SkinWindowTest {
protected:
    void SetUp() override {
        SkinWindowTest::SetUp();
        ASSERT_TRUE(parent.Make());
    }
    void TearDown() override {
        if (list && list->m_hWnd) list->DestroyWindow();
        list.reset();
        parent.DestroyWindow();
        SkinWindowTest::TearDown();
    }
    // A list of `count` items "Item i" whose client area shows `rows` whole rows (and a bit).
    CDSListBox& Make(int count, int rows, int width = 160) {
        list = std::make_unique<CDSListBox>();
        EXPECT_TRUE(list->Create(WS_CHILD | WS_VISIBLE | WS_BORDER,
                                 CRect(10, 10, 10 + width, 10 + rows * 23 + 10), &parent, 21));
        for (int i = 0; i < count; ++i) list->AddString(("Item " + std::to_string(i)).c_str());
        return *list;
    }
    void ClickRow(int row) {
        RECT r;
        list->GetItemRect(list->GetTopIndex() + row, &r);
        POINT p = ScreenPoint(*list, 30, r.top + 10);
        display->Click(p.x, p.y);
        display->PumpUntilIdle();
    }
    void Key(int vkey) {
        list->SetFocus();
        display->PressKey(vkey);
        display->PumpUntilIdle();
    }

    ListParent parent;
    std::unique_ptr<CDSListBox> list;
};

TEST_F(ListBoxTest, InsertingAndDeletingKeepSelectionCaretAndHotItemOnTheirItems) {
    CDSListBox& l = Make(6, 8);
    EXPECT_EQ(l.InsertString(6, "end"), 0);  // at the count: appended
    EXPECT_EQ(l.InsertString(8, "past"), -1);
    EXPECT_EQ(l.InsertString(-2, "before"), -1);
    EXPECT_EQ(l.InsertString(-1, "last"), 7);
    EXPECT_EQ(l.GetCount(), 8);
    ClickRow(3);
    ASSERT_EQ(l.GetCurSel(), 3);
    MoveTo(l, 30, 5 * 23 + 10);
    ASSERT_EQ(l.GetHotItem(), 5);
    struct Step {
        const char* what;
        int op;  // +1 insert before index, -1 delete index
        int index;
        int sel, caret, hot;
    } steps[] = {
        {"delete before all three", -1, 0, 2, 2, 4}, {"insert before all three", +1, 1, 3, 3, 5},
        {"delete between", -1, 4, 3, 3, 4},          {"delete after", -1, 5, 3, 3, 4},
        {"delete the hot item", -1, 4, 3, 3, -1},    {"delete the selection", -1, 3, -1, -1, -1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const int count = l.GetCount();
        if (s.op < 0)
            EXPECT_EQ(l.DeleteString(s.index), count - 1);
        else
            EXPECT_EQ(l.InsertString(s.index, "new"), 0);
        EXPECT_EQ(l.GetCurSel(), s.sel);
        EXPECT_EQ(l.GetCaretIndex(), s.caret);
        EXPECT_EQ(l.GetHotItem(), s.hot);
    }
    EXPECT_EQ(l.DeleteString(l.GetCount()), -1);
    EXPECT_EQ(l.DeleteString(-1), -1);
}

TEST_F(ListBoxTest, ItemDataLookupsAndRectangles) {
    CDSListBox& l = Make(10, 4);
    EXPECT_EQ(l.SetItemData(2, 77), 0);
    EXPECT_EQ(l.GetItemData(2), 77u);
    EXPECT_EQ(l.SetItemData(10, 1), -1);
    EXPECT_EQ(l.GetItemData(-1), static_cast<DWORD_PTR>(-1));
    EXPECT_EQ(l.FindStringExact("Item 7"), 7);
    EXPECT_EQ(l.FindStringExact("item 7"), -1);
    EXPECT_EQ(l.FindStringExact("Item"), -1);
    RECT r;
    CRect client;
    l.GetClientRect(&client);
    ASSERT_EQ(l.GetItemRect(1, &r), 0);
    EXPECT_EQ(r.top, 24);
    EXPECT_EQ(r.bottom, 47);
    EXPECT_EQ(r.left, 3);
    EXPECT_EQ(r.right, client.Width() + 3);
    ASSERT_EQ(l.GetItemRect(9, &r), 0);
    EXPECT_TRUE(::IsRectEmpty(&r));  // below the visible rows
    EXPECT_EQ(l.GetItemRect(10, &r), -1);
    EXPECT_EQ(l.SetTopIndex(10), -1);
}

TEST_F(ListBoxTest, KeysAndWheelPageThroughTheList) {
    // Ten items, four whole rows.
    CDSListBox& l = Make(10, 4);
    EXPECT_TRUE(l.VertBar().IsWindowVisible());
    EXPECT_EQ(l.VertBar().m_nMax, 10);
    EXPECT_EQ(l.VertBar().m_nPage, 4);
    struct Step {
        int vkey;
        int sel, top;
    } steps[] = {
        {VK_DOWN, 0, 0},  // from no selection: the first item
        {VK_END, 9, 5},  {VK_HOME, 0, 0}, {VK_DOWN, 1, 0},  {VK_DOWN, 2, 0},
        {VK_DOWN, 3, 0}, {VK_DOWN, 4, 0},  // not more than a page below the top: no scrolling
        {VK_DOWN, 5, 1}, {VK_NEXT, 9, 5}, {VK_PRIOR, 5, 5}, {VK_PRIOR, 1, 1},
        {VK_UP, 0, 0},   {VK_LEFT, 0, 0}, {VK_RIGHT, 1, 0},
    };
    int reports = 0;
    int previous = -1;
    for (const Step& s : steps) {
        Key(s.vkey);
        EXPECT_EQ(l.GetCurSel(), s.sel) << s.vkey;
        EXPECT_EQ(l.GetTopIndex(), s.top) << s.vkey;
        EXPECT_EQ(l.VertBar().m_nPos, s.top) << s.vkey;
        if (s.sel != previous) ++reports;
        previous = s.sel;
    }
    EXPECT_EQ(static_cast<int>(parent.commands.size()), reports);
    // The wheel moves one item a notch, down to ten items less the four that show.
    POINT p = ScreenPoint(l, 30, 30);
    display->MoveMouse(p.x, p.y);
    for (int i = 0; i < 12; ++i) display->Wheel(-1);
    display->PumpUntilIdle();
    EXPECT_EQ(l.GetTopIndex(), 6);
    display->Wheel(1);
    display->PumpUntilIdle();
    EXPECT_EQ(l.GetTopIndex(), 5);
    // Dragging the bar's thumb to the end shows the last rows.
    RECT thumb = l.VertBar().GetPartRect(CDSScrollBar::kThumb);
    POINT grab = ScreenPoint(l.VertBar(), 8, (thumb.top + thumb.bottom) / 2);
    display->MoveMouse(grab.x, grab.y);
    display->Press();
    display->MoveMouse(grab.x, grab.y + 300);
    display->Release();
    display->PumpUntilIdle();
    EXPECT_EQ(l.GetTopIndex(), 6);
}

TEST_F(ListBoxTest, ClicksSelectToggleAndSkipCaptions) {
    CDSListBox& l = Make(3, 6);
    l.InsertString(0, "最近使用字体");
    l.AddString("所有字体");
    ClickRow(0);  // the caption: nothing selected, nothing reported
    EXPECT_EQ(l.GetCurSel(), -1);
    EXPECT_TRUE(parent.commands.empty());
    ClickRow(2);
    EXPECT_EQ(l.GetCurSel(), 2);
    EXPECT_EQ(parent.commands, (std::vector<std::pair<int, int>>{{21, LBN_SELCHANGE}}));
    MoveTo(l, 30, 4 * 23 + 10);
    EXPECT_EQ(l.GetHotItem(), -1);  // captions are never hot
    MoveTo(l, 30, 3 * 23 + 10);
    EXPECT_EQ(l.GetHotItem(), 3);
    // A double click reports LBN_DBLCLK after its two presses.
    parent.commands.clear();
    POINT p = ScreenPoint(l, 30, 23 + 10);
    display->Click(p.x, p.y);
    display->Click(p.x, p.y);
    display->PumpUntilIdle();
    EXPECT_EQ(std::count(parent.commands.begin(), parent.commands.end(),
                         std::pair<int, int>(21, LBN_DBLCLK)),
              1);
    // Multiple selection: clicks toggle each item's flag.
    l.m_bMultiSel = 1;
    ClickRow(2);
    ClickRow(3);
    ClickRow(1);
    ClickRow(2);
    int selected[8];
    ASSERT_EQ(l.GetSelCount(), 2);
    ASSERT_EQ(l.GetSelItems(8, selected), 2);
    EXPECT_EQ(selected[0], 1);
    EXPECT_EQ(selected[1], 3);
    EXPECT_EQ(l.GetSelItems(1, selected), 1);
}

TEST_F(ListBoxTest, AnOwnerEmptyingTheListInItsHandlerLeavesNothingDangling) {
    CDSListBox& l = Make(5, 6);
    parent.onSelChange = [&] { l.FreeItems(); };
    ClickRow(2);
    EXPECT_EQ(l.GetCount(), 0);
    EXPECT_EQ(l.GetCurSel(), -1);
    Key(VK_DOWN);
    MoveTo(l, 30, 40);
    EXPECT_EQ(l.GetHotItem(), -1);
    // An owner destroying the list in its handler.
    l.AddString("one");
    l.AddString("two");
    parent.onSelChange = [&] { list->DestroyWindow(); };
    ClickRow(1);
    EXPECT_EQ(list->m_hWnd, nullptr);
}

TEST_F(ListBoxTest, WideTextsShowTheHorizontalBarUntilTheListEmpties) {
    CDSListBox& l = Make(0, 4, 120);
    l.AddString("short");
    EXPECT_FALSE(l.HorzBar().IsWindowVisible());
    l.AddString("a text that is very much wider than the list box itself");
    EXPECT_TRUE(l.HorzBar().IsWindowVisible());
    EXPECT_GT(l.GetHorizontalExtent(), 120);
    EXPECT_EQ(l.HorzBar().m_nMax, l.GetHorizontalExtent());
    // Scrolling sideways moves the items by the bar's own position.
    l.HorzBar().SetScrollPos(40, FALSE);
    l.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 40),
                  reinterpret_cast<LPARAM>(l.HorzBar().m_hWnd));
    RECT r;
    l.GetItemRect(0, &r);
    EXPECT_EQ(r.left, 3 - 40);
    const int extent = l.GetHorizontalExtent();
    EXPECT_EQ(l.DeleteString(1), 1);
    EXPECT_EQ(l.GetHorizontalExtent(), extent);  // kept while items remain
    EXPECT_EQ(l.DeleteString(0), 0);
    EXPECT_EQ(l.GetHorizontalExtent(), 0);
    EXPECT_FALSE(l.HorzBar().IsWindowVisible());
}

TEST_F(ListBoxTest, DialogsTakeStandardListBoxesOver) {
    tarvex::res::DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE;
    t.cx = 120;
    t.cy = 120;
    tarvex::res::DialogItem native;
    native.class_name = "ListBox";
    native.style = WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY;
    native.id = 50;
    native.x = 10, native.y = 10, native.cx = 80, native.cy = 60;
    t.items = {native};
    CDSDialog dialog(4270);
    ASSERT_TRUE(dialog.CreateIndirect(t));
    auto* taken =
        dynamic_cast<CDSListBox*>(CWnd::FromHandlePermanent(dialog.GetDlgItem(50)->m_hWnd));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->GetOwnerValue(), 1);
    EXPECT_EQ(taken->GetStyle() & (WS_BORDER | 0xFFF), 0u);
    EXPECT_EQ(taken->AddString("x"), 0);
    dialog.DestroyWindow();
}

TEST_F(ListBoxTest, SelectionHoverAndCaptionsScreenshot) {
    CDSListBox& l = Make(0, 6, 200);
    for (const char* text : {"最近使用字体", "Courier", "所有字体", "宋体", "Helvetica", "微软雅黑",
                             "Times", "Verdana"})
        l.AddString(text);
    Key(VK_DOWN);
    ClickRow(3);
    MoveTo(l, 30, 4 * 23 + 10);
    auto pixel = [&](int x, int y) {
        POINT p = ScreenPoint(l, x, y);
        return display->ReadPixel(p.x, p.y);
    };
    EXPECT_EQ(pixel(0, 0), RGB(0x8A, 0x9A, 0xAA));       // the border
    EXPECT_EQ(pixel(2, 23 + 3), RGB(0xFF, 0xFF, 0xFF));  // a plain row
    // Stretched images compose within one step of their colour.
    auto near = [](COLORREF a, COLORREF b) {
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) -
                         static_cast<int>((b >> shift) & 0xFF)) > 1)
                return false;
        return true;
    };
    EXPECT_PRED2(near, pixel(2, 3 * 23 + 3), RGB(0xCB, 0xDF, 0xFF));  // the selection
    EXPECT_PRED2(near, pixel(2, 4 * 23 + 3), RGB(0xE5, 0xEF, 0xFB));  // the hot row
    EXPECT_EQ(pixel(2, 3), RGB(0xE0, 0xE6, 0xEC));                    // the two caption bands
    EXPECT_EQ(pixel(2, 2 * 23 + 3), RGB(0xE6, 0xEC, 0xE0));
    // The scroll bar sits over the right edge, and the bands end before it.
    EXPECT_TRUE(l.VertBar().IsWindowVisible());
    CRect bar;
    l.VertBar().GetWindowRect(&bar);
    l.ScreenToClient(&bar);
    CRect client;
    l.GetClientRect(&client);
    EXPECT_EQ(bar.right, client.right);
    EXPECT_EQ(bar.Width(), 17);
    EXPECT_EQ(pixel(client.right - 18, 3 * 23 + 3), RGB(0xFF, 0xFF, 0xFF));
    Screenshot("list_box_fonts");
}

}  // namespace
