// ListBox: message tables (sorted insertion, find, item data, selection modes) and mouse and key
// sequences on the headless display with the resulting selection and notifications.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/list_controls.h"
#include "platform/window.h"
#include "test_parent.h"

using namespace tarvex::controls;

namespace {

std::vector<std::pair<int, UINT>>& Commands() {  // (control id, notification code)
    static std::vector<std::pair<int, UINT>> log;
    return log;
}

std::vector<DRAWITEMSTRUCT>& Draws() {
    static std::vector<DRAWITEMSTRUCT> log;
    return log;
}

HBRUSH& ListBrush() {  // answer to WM_CTLCOLORLISTBOX, null for the default
    static HBRUSH brush = nullptr;
    return brush;
}

LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CTLCOLORLISTBOX && ListBrush()) return reinterpret_cast<LRESULT>(ListBrush());
    if (msg == WM_COMMAND && lp) {
        Commands().push_back({LOWORD(wp), HIWORD(wp)});
        return 0;
    }
    if (msg == WM_MEASUREITEM) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemHeight = 20;
        return TRUE;
    }
    if (msg == WM_DRAWITEM) {
        Draws().push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lp));
        return TRUE;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

class ListBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        parent_ = test_support::CreateTestParent("ListBoxTestParent", ParentProc, "lists",
                                                 WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300,
                                                 reinterpret_cast<HINSTANCE>(0x510000),
                                                 GetSysColorBrush(COLOR_BTNFACE));
        ASSERT_NE(parent_, nullptr);
        display_.PumpUntilIdle();
        Commands().clear();
        Draws().clear();
    }
    void TearDown() override {
        DestroyWindow(parent_);
        display_.PumpUntilIdle();
    }

    HWND MakeList(DWORD style, int height = 100) {
        HWND lb = CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE | style, 10, 10, 150, height, parent_,
                                 reinterpret_cast<HMENU>(7), nullptr, nullptr);
        EXPECT_NE(lb, nullptr);
        return lb;
    }
    void Add(HWND lb, std::initializer_list<const char*> texts) {
        for (const char* t : texts) SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    }
    std::string Text(HWND lb, int i) {
        LRESULT n = SendMessage(lb, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        if (n < 0) return "<err>";
        std::string s(static_cast<size_t>(n) + 1, '\0');
        SendMessage(lb, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s.data()));
        s.resize(static_cast<size_t>(n));
        return s;
    }
    // Screen point at the middle of item `i` (visible).
    POINT ItemPoint(HWND lb, int i) {
        RECT rc{};
        SendMessage(lb, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rc));
        POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        ClientToScreen(lb, &pt);
        return pt;
    }
    void ClickItem(HWND lb, int i) {
        POINT pt = ItemPoint(lb, i);
        display_.Click(pt.x, pt.y);
        display_.PumpUntilIdle();
    }
    std::vector<int> SelItems(HWND lb) {
        int buf[64];
        LRESULT n = SendMessage(lb, LB_GETSELITEMS, 64, reinterpret_cast<LPARAM>(buf));
        if (n < 0) return {-1};
        return std::vector<int>(buf, buf + n);
    }
    std::vector<UINT> Codes() {
        std::vector<UINT> out;
        for (auto& c : Commands()) out.push_back(c.second);
        return out;
    }

    tarvex::display::HeadlessDisplay display_;
    tarvex::user::VirtualClock clock_;
    HWND parent_ = nullptr;
};

TEST_F(ListBoxTest, SortedInsertionAndTextQueries) {
    HWND lb = MakeList(LBS_SORT);
    struct Row {
        UINT msg;
        WPARAM wp;
        const char* text;
        LRESULT result;
    };
    const Row rows[] = {
        {LB_ADDSTRING, 0, "pear", 0},     {LB_ADDSTRING, 0, "Apple", 0},     {LB_ADDSTRING, 0, "banana", 1},
        {LB_ADDSTRING, 0, "zucchini", 3}, {LB_ADDSTRING, 0, "apricot", 1},   {LB_INSERTSTRING, 0, "first", 0},
        {LB_INSERTSTRING, static_cast<WPARAM>(-1), "last", 6},               {LB_INSERTSTRING, 99, "bad", LB_ERR},
        {LB_GETCOUNT, 0, nullptr, 7},     {LB_GETTEXTLEN, 3, nullptr, 6},    {LB_GETTEXTLEN, 7, nullptr, LB_ERR},
        {LB_FINDSTRING, static_cast<WPARAM>(-1), "ap", 1},                   {LB_FINDSTRING, 1, "ap", 2},
        {LB_FINDSTRING, 2, "ap", 1},      {LB_FINDSTRING, static_cast<WPARAM>(-1), "PEA", 4},
        {LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "PEAR", 4},            {LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "pea", LB_ERR},
        {LB_DELETESTRING, 0, nullptr, 6}, {LB_DELETESTRING, 6, nullptr, LB_ERR}, {LB_GETCOUNT, 0, nullptr, 6},
    };
    for (const Row& r : rows)
        EXPECT_EQ(SendMessage(lb, r.msg, r.wp, reinterpret_cast<LPARAM>(r.text)), r.result)
            << std::hex << r.msg << " " << (r.text ? r.text : "");
    EXPECT_EQ(Text(lb, 0), "Apple");
    EXPECT_EQ(Text(lb, 1), "apricot");
    EXPECT_EQ(Text(lb, 2), "banana");
    EXPECT_EQ(Text(lb, 3), "pear");
    EXPECT_EQ(Text(lb, 4), "zucchini");
    EXPECT_EQ(Text(lb, 5), "last");
    EXPECT_EQ(SendMessage(lb, LB_RESETCONTENT, 0, 0), LB_OKAY);
    EXPECT_EQ(SendMessage(lb, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(lb, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("a")), LB_ERR);
}

TEST_F(ListBoxTest, ItemDataAndSingleSelection) {
    HWND lb = MakeList(LBS_NOTIFY);
    Add(lb, {"one", "two", "three"});
    EXPECT_EQ(SendMessage(lb, LB_SETITEMDATA, 1, 0x1234), LB_OKAY);
    EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 1, 0), 0x1234);
    EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 0, 0), 0);
    EXPECT_EQ(SendMessage(lb, LB_SETITEMDATA, 5, 1), LB_ERR);
    EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 5, 0), LB_ERR);
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(lb, LB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessage(lb, LB_GETSEL, 2, 0), 1);
    EXPECT_EQ(SendMessage(lb, LB_GETSEL, 1, 0), 0);
    EXPECT_EQ(SendMessage(lb, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(lb, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("TW")), 1);
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessage(lb, LB_SETSEL, TRUE, 0), LB_ERR);       // multiple selection only
    EXPECT_EQ(SendMessage(lb, LB_GETSELCOUNT, 0, 0), LB_ERR);
    // Deleting before the selection keeps the same item selected.
    SendMessage(lb, LB_DELETESTRING, 0, 0);
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 0, 0), 0x1234);
    EXPECT_TRUE(Commands().empty());  // programmatic changes do not notify
}

TEST_F(ListBoxTest, MultipleAndExtendedSelectionByMessages) {
    HWND multi = MakeList(LBS_MULTIPLESEL);
    Add(multi, {"a", "b", "c", "d", "e"});
    EXPECT_EQ(SendMessage(multi, LB_SETSEL, TRUE, 1), LB_OKAY);
    EXPECT_EQ(SendMessage(multi, LB_SETSEL, TRUE, 3), LB_OKAY);
    EXPECT_EQ(SendMessage(multi, LB_GETSELCOUNT, 0, 0), 2);
    EXPECT_EQ(SelItems(multi), (std::vector<int>{1, 3}));
    EXPECT_EQ(SendMessage(multi, LB_SETCURSEL, 1, 0), LB_ERR);
    EXPECT_EQ(SendMessage(multi, LB_SETSEL, TRUE, static_cast<LPARAM>(-1)), LB_OKAY);
    EXPECT_EQ(SendMessage(multi, LB_GETSELCOUNT, 0, 0), 5);
    EXPECT_EQ(SendMessage(multi, LB_SETSEL, FALSE, 2), LB_OKAY);
    EXPECT_EQ(SelItems(multi), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(SendMessage(multi, LB_SETSEL, TRUE, 9), LB_ERR);

    HWND ext = MakeList(LBS_EXTENDEDSEL);
    Add(ext, {"a", "b", "c", "d", "e"});
    EXPECT_EQ(SendMessage(ext, LB_SELITEMRANGE, TRUE, MAKELPARAM(1, 3)), LB_OKAY);
    EXPECT_EQ(SelItems(ext), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(SendMessage(ext, LB_GETSEL, 2, 0), 1);
    EXPECT_EQ(SendMessage(ext, LB_GETSEL, 0, 0), 0);
}

TEST_F(ListBoxTest, ClickAndDoubleClickNotify) {
    HWND lb = MakeList(LBS_NOTIFY | LBS_NOINTEGRALHEIGHT);
    Add(lb, {"alpha", "beta", "gamma"});
    display_.PumpUntilIdle();
    ClickItem(lb, 1);
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(GetFocus(), lb);
    EXPECT_EQ(Codes(), (std::vector<UINT>{LBN_SETFOCUS, LBN_SELCHANGE}));
    EXPECT_EQ(Commands().back().first, 7);
    Commands().clear();
    ClickItem(lb, 1);  // same item again: no change
    EXPECT_EQ(Codes(), (std::vector<UINT>{LBN_DBLCLK}));
    Commands().clear();
    clock_.Advance(2000);
    ClickItem(lb, 2);
    EXPECT_EQ(Codes(), (std::vector<UINT>{LBN_SELCHANGE}));
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 2);
    Commands().clear();
    SetFocus(parent_);
    display_.PumpUntilIdle();
    EXPECT_EQ(Codes(), (std::vector<UINT>{LBN_KILLFOCUS}));
}

TEST_F(ListBoxTest, NoNotificationsWithoutNotifyStyle) {
    HWND lb = MakeList(0);
    Add(lb, {"alpha", "beta"});
    ClickItem(lb, 0);
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 0);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(ListBoxTest, ExtendedSelectionWithMouseAndModifiers) {
    HWND lb = MakeList(LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT);
    Add(lb, {"a", "b", "c", "d", "e"});
    ClickItem(lb, 1);
    EXPECT_EQ(SelItems(lb), (std::vector<int>{1}));
    clock_.Advance(2000);
    display_.KeyDown(VK_SHIFT);
    ClickItem(lb, 3);
    display_.KeyUp(VK_SHIFT);
    display_.PumpUntilIdle();
    EXPECT_EQ(SelItems(lb), (std::vector<int>{1, 2, 3}));
    clock_.Advance(2000);
    display_.KeyDown(VK_CONTROL);
    ClickItem(lb, 0);
    display_.KeyUp(VK_CONTROL);
    display_.PumpUntilIdle();
    EXPECT_EQ(SelItems(lb), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(SendMessage(lb, LB_GETCARETINDEX, 0, 0), 0);
    clock_.Advance(2000);
    ClickItem(lb, 4);
    EXPECT_EQ(SelItems(lb), (std::vector<int>{4}));
    // Shift+Up from the caret extends the range from the anchor.
    display_.KeyDown(VK_SHIFT);
    display_.PressKey(VK_UP);
    display_.KeyUp(VK_SHIFT);
    display_.PumpUntilIdle();
    EXPECT_EQ(SelItems(lb), (std::vector<int>{3, 4}));
}

TEST_F(ListBoxTest, MultipleSelectionTogglesWithMouseAndSpace) {
    HWND lb = MakeList(LBS_MULTIPLESEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT);
    Add(lb, {"a", "b", "c"});
    ClickItem(lb, 0);
    clock_.Advance(2000);
    ClickItem(lb, 2);
    EXPECT_EQ(SelItems(lb), (std::vector<int>{0, 2}));
    clock_.Advance(2000);
    ClickItem(lb, 0);
    EXPECT_EQ(SelItems(lb), (std::vector<int>{2}));
    display_.PressKey(VK_DOWN);  // moves the caret only
    display_.PumpUntilIdle();
    EXPECT_EQ(SelItems(lb), (std::vector<int>{2}));
    EXPECT_EQ(SendMessage(lb, LB_GETCARETINDEX, 0, 0), 1);
    display_.PressKey(VK_SPACE);
    display_.PumpUntilIdle();
    EXPECT_EQ(SelItems(lb), (std::vector<int>{1, 2}));
}

TEST_F(ListBoxTest, KeyboardNavigationAndFirstLetterSearch) {
    HWND lb = MakeList(LBS_NOTIFY | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 0);
    int h = static_cast<int>(SendMessage(lb, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(h, 0);
    SetWindowPos(lb, nullptr, 0, 0, 150, h * 4, SWP_NOMOVE | SWP_NOZORDER);
    Add(lb, {"apple", "avocado", "banana", "blueberry", "cherry", "date", "elder", "fig", "grape", "kiwi"});
    SetFocus(lb);
    display_.PumpUntilIdle();
    Commands().clear();
    struct Step {
        int vkey;
        char ch;
        int cur;
        int top;
    };
    const Step steps[] = {
        {VK_DOWN, 0, 0, 0},  // nothing selected: the first item
        {VK_DOWN, 0, 1, 0}, {VK_END, 0, 9, 6},  {VK_HOME, 0, 0, 0},   {VK_NEXT, 0, 3, 0}, {VK_NEXT, 0, 6, 3},
        {VK_PRIOR, 0, 3, 3}, {VK_UP, 0, 2, 2}, {0, 'b', 3, 2},        {0, 'b', 2, 2},     {0, 'g', 8, 5},
        {0, 'A', 0, 0},      {0, 'a', 1, 0},   {0, 'q', 1, 0},
    };
    for (const Step& s : steps) {
        if (s.vkey) display_.PressKey(s.vkey);
        else display_.TypeText(std::string(1, s.ch));
        display_.PumpUntilIdle();
        EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), s.cur) << s.vkey << " " << s.ch;
        EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), s.top) << s.vkey << " " << s.ch;
    }
    size_t changes = 0;
    for (UINT c : Codes()) changes += c == LBN_SELCHANGE;
    EXPECT_EQ(changes, 13u);  // every step but the failed search
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(lb, SB_VERT, &si));
    EXPECT_EQ(si.nMax, 9);
    EXPECT_EQ(si.nPage, 4u);
    EXPECT_EQ(si.nPos, 0);
}

TEST_F(ListBoxTest, ScrollingTopIndexAndItemGeometry) {
    HWND lb = MakeList(WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 0);
    EXPECT_EQ(SendMessage(lb, LB_SETITEMHEIGHT, 0, MAKELPARAM(10, 0)), LB_OKAY);
    EXPECT_EQ(SendMessage(lb, LB_GETITEMHEIGHT, 0, 0), 10);
    SetWindowPos(lb, nullptr, 0, 0, 150, 50, SWP_NOMOVE | SWP_NOZORDER);
    for (int i = 0; i < 20; ++i) SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
    EXPECT_EQ(SendMessage(lb, LB_SETTOPINDEX, 7, 0), LB_OKAY);
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 7);
    EXPECT_EQ(GetScrollPos(lb, SB_VERT), 7);
    EXPECT_EQ(SendMessage(lb, LB_SETTOPINDEX, 40, 0), LB_ERR);
    EXPECT_EQ(SendMessage(lb, LB_SETTOPINDEX, 19, 0), LB_OKAY);
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 15);  // the last page stays full
    RECT rc{};
    EXPECT_EQ(SendMessage(lb, LB_GETITEMRECT, 16, reinterpret_cast<LPARAM>(&rc)), 1);
    EXPECT_EQ(rc.top, 10);
    EXPECT_EQ(rc.bottom, 20);
    EXPECT_EQ(SendMessage(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 25)), MAKELONG(17, 0));
    EXPECT_EQ(SendMessage(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 400)), MAKELONG(19, 1));
    SendMessage(lb, WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 14);
    SendMessage(lb, WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 9);
    SendMessage(lb, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 0);
    EXPECT_EQ(GetScrollPos(lb, SB_VERT), 0);
}

TEST_F(ListBoxTest, IntegralHeightRoundsTheClientDown) {
    HWND lb = MakeList(LBS_SORT, 0);
    int h = static_cast<int>(SendMessage(lb, LB_GETITEMHEIGHT, 0, 0));
    HWND lb2 = CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, h * 3 + h / 2, parent_, nullptr, nullptr,
                              nullptr);
    RECT rc;
    GetClientRect(lb2, &rc);
    EXPECT_EQ(rc.bottom, h * 3);
    HWND lb3 = CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT, 0, 0, 100, h * 3 + h / 2,
                              parent_, nullptr, nullptr, nullptr);
    GetClientRect(lb3, &rc);
    EXPECT_EQ(rc.bottom, h * 3 + h / 2);
}

TEST_F(ListBoxTest, OwnerDrawAsksTheParent) {
    HWND lb = MakeList(LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT);
    EXPECT_EQ(SendMessage(lb, LB_GETITEMHEIGHT, 0, 0), 20);  // from WM_MEASUREITEM
    SendMessage(lb, LB_ADDSTRING, 0, 0x55);                  // no LBS_HASSTRINGS: the value is item data
    SendMessage(lb, LB_ADDSTRING, 0, 0x66);
    EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 1, 0), 0x66);
    EXPECT_EQ(SendMessage(lb, LB_FINDSTRING, static_cast<WPARAM>(-1), 0x66), 1);
    SendMessage(lb, LB_SETCURSEL, 1, 0);
    display_.PumpUntilIdle();
    ASSERT_GE(Draws().size(), 2u);
    const DRAWITEMSTRUCT& last = Draws().back();
    EXPECT_EQ(last.CtlType, ODT_LISTBOX);
    EXPECT_EQ(last.CtlID, 7u);
    EXPECT_EQ(last.itemID, 1u);
    EXPECT_EQ(last.itemData, 0x66u);
    EXPECT_EQ(last.itemState & ODS_SELECTED, ODS_SELECTED);
    EXPECT_EQ(last.rcItem.top, 20);
    EXPECT_EQ(last.hwndItem, lb);

    HWND strings = MakeList(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_SORT);
    Add(strings, {"b", "a"});
    EXPECT_EQ(Text(strings, 0), "a");
}

TEST_F(ListBoxTest, DraggingMovesTheSelectionAndTheWheelScrolls) {
    HWND lb = MakeList(LBS_NOTIFY | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 0);
    SendMessage(lb, LB_SETITEMHEIGHT, 0, 12);
    SetWindowPos(lb, nullptr, 0, 0, 150, 48, SWP_NOMOVE | SWP_NOZORDER);
    for (int i = 0; i < 12; ++i) SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i + 10).c_str()));
    display_.PumpUntilIdle();
    POINT p0 = ItemPoint(lb, 0), p2 = ItemPoint(lb, 2);
    display_.MoveMouse(p0.x, p0.y);
    display_.Press();
    display_.PumpUntilIdle();
    EXPECT_EQ(GetCapture(), lb);
    display_.MoveMouse(p2.x, p2.y);
    display_.PumpUntilIdle();
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 2);
    display_.Release();
    display_.PumpUntilIdle();
    EXPECT_EQ(GetCapture(), nullptr);
    size_t changes = 0;
    for (UINT c : Codes()) changes += c == LBN_SELCHANGE;
    EXPECT_EQ(changes, 2u);
    display_.Wheel(-1);
    display_.PumpUntilIdle();
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 3);
    display_.Wheel(-5);
    display_.PumpUntilIdle();
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 8);  // the last full page
}

TEST_F(ListBoxTest, ParentColoursTheBackground) {
    ListBrush() = CreateSolidBrush(RGB(200, 0, 0));
    HWND lb = MakeList(LBS_NOINTEGRALHEIGHT);
    Add(lb, {"one"});
    display_.PumpUntilIdle();
    RECT wr;
    GetWindowRect(lb, &wr);
    EXPECT_EQ(display_.ReadPixel(wr.left + 100, wr.bottom - 5), RGB(200, 0, 0));
    DestroyWindow(lb);
    DeleteObject(ListBrush());
    ListBrush() = nullptr;
}

}  // namespace
