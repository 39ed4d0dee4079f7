// ComboBox: message tables and drop-down sequences by mouse and keys on the headless display,
// with the resulting selection and notifications.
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

std::vector<UINT>& Codes() {
    static std::vector<UINT> log;
    return log;
}
std::vector<DRAWITEMSTRUCT>& Draws() {
    static std::vector<DRAWITEMSTRUCT> log;
    return log;
}
std::vector<MEASUREITEMSTRUCT>& Measures() {
    static std::vector<MEASUREITEMSTRUCT> log;
    return log;
}

LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND && lp) {
        if (LOWORD(wp) == 9) Codes().push_back(HIWORD(wp));
        return 0;
    }
    if (msg == WM_MEASUREITEM) {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
        Measures().push_back(*mis);
        mis->itemHeight = 18;
        return TRUE;
    }
    if (msg == WM_DRAWITEM) {
        Draws().push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lp));
        return TRUE;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

class ComboBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        parent_ = test_support::CreateTestParent("ComboBoxTestParent", ParentProc, "combo",
                                                 WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 400,
                                                 reinterpret_cast<HINSTANCE>(0x520000),
                                                 GetSysColorBrush(COLOR_BTNFACE));
        ASSERT_NE(parent_, nullptr);
        display_.PumpUntilIdle();
        Codes().clear();
        Draws().clear();
        Measures().clear();
    }
    void TearDown() override {
        DestroyWindow(parent_);
        display_.PumpUntilIdle();
    }
    HWND MakeCombo(DWORD style, std::initializer_list<const char*> items = {}) {
        HWND cb = CreateWindowEx(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 10, 10, 150, 150, parent_,
                                 reinterpret_cast<HMENU>(9), nullptr, nullptr);
        EXPECT_NE(cb, nullptr);
        for (const char* t : items) SendMessage(cb, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
        display_.PumpUntilIdle();
        Codes().clear();
        return cb;
    }
    HWND DroppedList() { return display_.FindByClass("ComboLBox"); }
    std::string WindowText(HWND hwnd) {
        char buf[256] = {};
        GetWindowText(hwnd, buf, sizeof(buf));
        return buf;
    }
    POINT ListItemPoint(int i) {
        HWND list = DroppedList();
        RECT rc{};
        SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rc));
        POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        ClientToScreen(list, &pt);
        return pt;
    }
    void ClickCombo(HWND cb) {
        RECT wr;
        GetWindowRect(cb, &wr);
        display_.Click(wr.right - 5, (wr.top + wr.bottom) / 2);
        display_.PumpUntilIdle();
    }
    void Key(int vkey) {
        display_.PressKey(vkey);
        display_.PumpUntilIdle();
    }

    tarvex::display::HeadlessDisplay display_;
    tarvex::user::VirtualClock clock_;
    HWND parent_ = nullptr;
};

TEST_F(ComboBoxTest, MessagesAnswerItemsSelectionAndRanges) {
    HWND cb = MakeCombo(CBS_DROPDOWNLIST | CBS_SORT);
    struct Row {
        UINT msg;
        WPARAM wp;
        LPARAM lp;
        LRESULT result;
    };
    auto S = [](const char* s) { return reinterpret_cast<LPARAM>(s); };
    const Row rows[] = {
        {CB_ADDSTRING, 0, S("Mango"), 0},        {CB_ADDSTRING, 0, S("cherry"), 0},
        {CB_ADDSTRING, 0, S("apple"), 0},        {CB_ADDSTRING, 0, S("banana"), 1},
        {CB_INSERTSTRING, 4, S("zz-end"), 4},    {CB_INSERTSTRING, 9, S("bad"), CB_ERR},
        {CB_GETCOUNT, 0, 0, 5},                  {CB_GETLBTEXTLEN, 2, 0, 6},
        {CB_GETLBTEXTLEN, 5, 0, CB_ERR},         {CB_FINDSTRING, static_cast<WPARAM>(-1), S("ma"), 3},
        {CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), S("CHERRY"), 2},
        {CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), S("cher"), CB_ERR},
        {CB_GETCURSEL, 0, 0, CB_ERR},            {CB_SETCURSEL, 1, 0, 1},
        {CB_GETCURSEL, 0, 0, 1},                 {CB_SETITEMDATA, 3, 77, CB_OKAY},
        {CB_GETITEMDATA, 3, 0, 77},              {CB_GETITEMDATA, 8, 0, CB_ERR},
        {CB_SELECTSTRING, static_cast<WPARAM>(-1), S("z"), 4},
        {CB_GETEDITSEL, 0, 0, CB_ERR},           {CB_LIMITTEXT, 5, 0, CB_ERR},
        {CB_GETDROPPEDSTATE, 0, 0, FALSE},       {CB_DELETESTRING, 0, 0, 4},
        {CB_GETCURSEL, 0, 0, 3},
    };
    for (const Row& r : rows) EXPECT_EQ(SendMessage(cb, r.msg, r.wp, r.lp), r.result) << std::hex << r.msg;
    char buf[32] = {};
    EXPECT_EQ(SendMessage(cb, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(buf)), 6);
    EXPECT_STREQ(buf, "banana");
    EXPECT_EQ(WindowText(cb), "zz-end");  // the field shows the selection
    EXPECT_EQ(SendMessage(cb, CB_SETCURSEL, static_cast<WPARAM>(-1), 0), CB_ERR);
    EXPECT_EQ(WindowText(cb), "");
    EXPECT_EQ(SendMessage(cb, CB_SETITEMHEIGHT, 0, 21), CB_OKAY);
    EXPECT_EQ(SendMessage(cb, CB_GETITEMHEIGHT, 0, 0), 21);
    EXPECT_EQ(SendMessage(cb, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 16), CB_OKAY);
    EXPECT_EQ(SendMessage(cb, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 16);
    RECT wr, dr;
    GetWindowRect(cb, &wr);
    EXPECT_EQ(wr.bottom - wr.top, 22);  // the window is the selection field
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dr)), TRUE);
    EXPECT_EQ(dr.left, wr.left);
    EXPECT_EQ(dr.top, wr.top);
    EXPECT_GT(dr.bottom, wr.bottom);
    EXPECT_EQ(SendMessage(cb, CB_RESETCONTENT, 0, 0), CB_OKAY);
    EXPECT_EQ(SendMessage(cb, CB_GETCOUNT, 0, 0), 0);
    EXPECT_TRUE(Codes().empty());
}

TEST_F(ComboBoxTest, MouseOpensSelectsAndCloses) {
    HWND cb = MakeCombo(CBS_DROPDOWNLIST, {"red", "green", "blue"});
    ClickCombo(cb);
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    EXPECT_EQ(Codes(), (std::vector<UINT>{CBN_SETFOCUS, CBN_DROPDOWN}));
    HWND list = DroppedList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(IsWindowVisible(list));
    EXPECT_EQ(GetCapture(), list);
    EXPECT_EQ(GetWindowLong(list, GWL_EXSTYLE) & WS_EX_TOPMOST, static_cast<LONG>(WS_EX_TOPMOST));
    EXPECT_EQ(GetFocus(), cb);
    Codes().clear();
    POINT pt = ListItemPoint(2);
    display_.MoveMouse(pt.x, pt.y);
    display_.PumpUntilIdle();
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);  // tracking highlights
    EXPECT_TRUE(Codes().empty());
    display_.Click(pt.x, pt.y);
    display_.PumpUntilIdle();
    EXPECT_EQ(Codes(), (std::vector<UINT>{CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(WindowText(cb), "blue");
}

TEST_F(ComboBoxTest, ClickOutsideCancels) {
    HWND cb = MakeCombo(CBS_DROPDOWNLIST, {"red", "green", "blue"});
    SendMessage(cb, CB_SETCURSEL, 0, 0);
    ClickCombo(cb);
    ASSERT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    POINT pt = ListItemPoint(1);
    display_.MoveMouse(pt.x, pt.y);
    display_.PumpUntilIdle();
    Codes().clear();
    RECT pr;
    GetWindowRect(parent_, &pr);
    display_.Click(pr.right - 20, pr.bottom - 20);
    display_.PumpUntilIdle();
    EXPECT_EQ(Codes(), (std::vector<UINT>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(WindowText(cb), "red");
}

TEST_F(ComboBoxTest, KeysChangeSelectionOpenAndClose) {
    HWND cb = MakeCombo(CBS_DROPDOWNLIST, {"red", "green", "blue", "cyan"});
    SetFocus(cb);
    display_.PumpUntilIdle();
    Codes().clear();
    Key(VK_DOWN);
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 0);
    Key(VK_DOWN);
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(Codes(), (std::vector<UINT>{CBN_SELCHANGE, CBN_SELCHANGE}));
    Codes().clear();
    Key(0x73);  // F4
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    Key(VK_DOWN);
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 2);
    Key(VK_RETURN);
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(Codes(), (std::vector<UINT>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    Codes().clear();
    display_.KeyDown(VK_MENU);
    display_.PressKey(VK_DOWN);
    display_.KeyUp(VK_MENU);
    display_.PumpUntilIdle();
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    Key(VK_ESCAPE);
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(Codes(), (std::vector<UINT>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 2);
    Codes().clear();
    display_.TypeText("c");  // first letter
    display_.PumpUntilIdle();
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(WindowText(cb), "cyan");
    EXPECT_EQ(Codes(), (std::vector<UINT>{CBN_SELCHANGE}));
    Codes().clear();
    SetFocus(parent_);
    display_.PumpUntilIdle();
    EXPECT_EQ(Codes(), (std::vector<UINT>{CBN_KILLFOCUS}));
}

TEST_F(ComboBoxTest, ShowDropDownByMessage) {
    HWND cb = MakeCombo(CBS_DROPDOWNLIST, {"a", "b"});
    EXPECT_EQ(SendMessage(cb, CB_SHOWDROPDOWN, TRUE, 0), TRUE);
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    RECT wr, lr;
    GetWindowRect(cb, &wr);
    GetWindowRect(DroppedList(), &lr);
    EXPECT_EQ(lr.top, wr.bottom);
    EXPECT_EQ(lr.left, wr.left);
    EXPECT_EQ(SendMessage(cb, CB_SHOWDROPDOWN, FALSE, 0), TRUE);
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(Codes(), (std::vector<UINT>{CBN_DROPDOWN, CBN_CLOSEUP}));
}

TEST_F(ComboBoxTest, DropDownEditFieldTypingAndSelection) {
    HWND cb = MakeCombo(CBS_DROPDOWN, {"one", "two"});
    SendMessage(cb, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(WindowText(cb), "two");
    DWORD a = 9, b = 9;
    EXPECT_EQ(SendMessage(cb, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b)), MAKELONG(0, 3));
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(b, 3u);
    EXPECT_EQ(SendMessage(cb, CB_SETEDITSEL, 0, MAKELPARAM(3, 3)), TRUE);
    EXPECT_EQ(SendMessage(cb, CB_LIMITTEXT, 5, 0), TRUE);
    HWND edit = FindWindowEx(cb, nullptr, "Edit", nullptr);
    ASSERT_NE(edit, nullptr);  // the field is an Edit control
    EXPECT_EQ(GetDlgCtrlID(edit), 1001);
    SetFocus(cb);
    display_.PumpUntilIdle();
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(Codes(), (std::vector<UINT>{CBN_SETFOCUS}));
    Codes().clear();
    display_.TypeText("xyz");
    display_.PumpUntilIdle();
    EXPECT_EQ(WindowText(cb), "twoxy");  // limited to 5
    EXPECT_EQ(Codes(), (std::vector<UINT>{CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE}));
    display_.PressKey(VK_BACK);
    display_.PumpUntilIdle();
    EXPECT_EQ(WindowText(cb), "twox");
    EXPECT_EQ(SendMessage(cb, CB_GETEDITSEL, 0, 0), MAKELONG(4, 4));
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 1);
    // Arrows in the field work the list; F4 opens it, Escape closes it.
    Codes().clear();
    Key(VK_UP);
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(WindowText(cb), "one");
    Key(0x73);
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    Key(VK_ESCAPE);
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(Codes(), (std::vector<UINT>{CBN_SELCHANGE, CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
    // Clicking the text part of a drop-down combo does not open the list; the button does.
    RECT wr;
    GetWindowRect(cb, &wr);
    display_.Click(wr.left + 5, (wr.top + wr.bottom) / 2);
    display_.PumpUntilIdle();
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    ClickCombo(cb);
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    POINT pt = ListItemPoint(1);
    display_.Click(pt.x, pt.y);
    display_.PumpUntilIdle();
    EXPECT_EQ(WindowText(cb), "two");
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 1);
}

TEST_F(ComboBoxTest, OwnerDrawNamesTheComboBox) {
    HWND cb = MakeCombo(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED);
    ASSERT_FALSE(Measures().empty());
    for (const auto& m : Measures()) {
        EXPECT_EQ(m.CtlType, ODT_COMBOBOX);
        EXPECT_EQ(m.CtlID, 9u);
    }
    EXPECT_EQ(SendMessage(cb, CB_GETITEMHEIGHT, 0, 0), 18);
    SendMessage(cb, CB_ADDSTRING, 0, 0x101);
    SendMessage(cb, CB_ADDSTRING, 0, 0x202);
    EXPECT_EQ(SendMessage(cb, CB_GETITEMDATA, 1, 0), 0x202);
    SendMessage(cb, CB_SETCURSEL, 1, 0);
    Draws().clear();
    display_.PumpUntilIdle();
    bool field = false;
    for (const auto& d : Draws())
        if (d.itemState & ODS_COMBOBOXEDIT) {
            field = true;
            EXPECT_EQ(d.itemID, 1u);
            EXPECT_EQ(d.itemData, 0x202u);
            EXPECT_EQ(d.CtlType, ODT_COMBOBOX);
        }
    EXPECT_TRUE(field);
    Draws().clear();
    SendMessage(cb, CB_SHOWDROPDOWN, TRUE, 0);
    display_.PumpUntilIdle();
    size_t listItems = 0;
    for (const auto& d : Draws())
        if (!(d.itemState & ODS_COMBOBOXEDIT)) {
            ++listItems;
            EXPECT_EQ(d.CtlType, ODT_COMBOBOX);
            EXPECT_EQ(d.CtlID, 9u);
        }
    EXPECT_EQ(listItems, 2u);
}

TEST_F(ComboBoxTest, SimpleComboShowsItsListBelowTheField) {
    HWND cb = MakeCombo(CBS_SIMPLE, {"one", "two", "three"});
    HWND list = DroppedList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(GetParent(list), cb);
    EXPECT_TRUE(IsWindowVisible(list));
    RECT lr;
    SendMessage(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&lr));
    POINT pt{(lr.left + lr.right) / 2, (lr.top + lr.bottom) / 2};
    ClientToScreen(list, &pt);
    display_.Click(pt.x, pt.y);
    display_.PumpUntilIdle();
    display_.Click(pt.x, pt.y);
    display_.PumpUntilIdle();
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(WindowText(cb), "two");
    std::vector<UINT> want{CBN_SELCHANGE, CBN_DBLCLK};
    EXPECT_EQ(Codes(), want);
}

}  // namespace
