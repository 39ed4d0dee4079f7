// ComboBox: message tables and drop-down sequences by mouse and keys on the headless display,
// with the resulting selection and notifications.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/list_controls.h"
#include "platform/window.h"
#include "test_parent.h"
#include "testing/temp_folder.h"
#include "testing/window_clock.h"

using namespace tarvex::controls;

namespace {

// Returns a reference to a function-local static, so the window procedure, a plain function with
// no access to the fixture, and the test bodies share one log. The contents outlive a single test,
// which is why SetUp empties this log and the four struct logs below.
std::vector<UINT>& Codes() {
    static std::vector<UINT> log;
    return log;
}
std::vector<DRAWITEMSTRUCT>& ComboDraws() {
    static std::vector<DRAWITEMSTRUCT> log;
    return log;
}
std::vector<MEASUREITEMSTRUCT>& Measures() {
    static std::vector<MEASUREITEMSTRUCT> log;
    return log;
}

// Filled only by owner-drawn sorted combo boxes without strings, where the control has to ask its
// owner which of two items comes first.
std::vector<COMPAREITEMSTRUCT>& Compares() {
    static std::vector<COMPAREITEMSTRUCT> log;
    return log;
}
std::vector<DELETEITEMSTRUCT>& Deletes() {
    static std::vector<DELETEITEMSTRUCT> log;
    return log;
}
// The owner's answer to WM_MEASUREITEM for the selection field (itemID -1); items with data
// below 100 are as high as their data, others 18.
UINT& FieldHeight() {
    // A test that wants another field height must set it before the combo box is created, because
    // the field is measured during creation. SetUp puts 18 back, so a changed value does not leak
    // into the next test.
    static UINT height = 18;
    return height;
}

// Stands in for the owner of the combo boxes: it logs what a control sends and gives fixed
// answers. The structures are copied into the logs because lp points to the sender's memory, which
// need not last beyond the call.
LRESULT ComboParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND && lp) {
        // A nonzero lp marks a command from a control. The low word of wp is the control id and
        // the high word the notification code, so only codes from id 9, the one MakeCombo uses,
        // are logged.
        if (LOWORD(wp) == 9) Codes().push_back(HIWORD(wp));
        return 0;
    }
    if (msg == WM_MEASUREITEM) {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
        Measures().push_back(*mis);
        // itemID is unsigned, so the field's -1 has to be compared as UINT. For items the data
        // doubles as the height: data 12 gives 12 and 30 gives 30, while 0x101 (257) is out of
        // range and gives 18.
        if (mis->itemID == static_cast<UINT>(-1))
            mis->itemHeight = FieldHeight();
        else
            mis->itemHeight =
                mis->itemData > 0 && mis->itemData < 100 ? static_cast<UINT>(mis->itemData) : 18;
        return TRUE;
    }
    if (msg == WM_COMPAREITEM) {
        auto* cis = reinterpret_cast<COMPAREITEMSTRUCT*>(lp);
        Compares().push_back(*cis);
        // Orders by item data with two comparisons instead of a subtraction, since the data is
        // unsigned and a difference such as 0x100 - 0x300 would wrap to a large positive number.
        return cis->itemData1 < cis->itemData2 ? -1 : (cis->itemData1 > cis->itemData2 ? 1 : 0);
    }
    if (msg == WM_DELETEITEM) {
        Deletes().push_back(*reinterpret_cast<DELETEITEMSTRUCT*>(lp));
        return TRUE;
    }
    if (msg == WM_DRAWITEM) {
        ComboDraws().push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lp));
        return TRUE;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

class ComboBoxTest : public ::testing::Test {
protected:
    // Creates the owner window first, lets its start-up messages run, and only then clears the
    // logs, so a test sees nothing that came from the set-up itself.
    void SetUp() override {
        parent_ = test_support::CreateTestParent(
            "ComboBoxTestParent", ComboParentProc, "combo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50,
            50, 400, 400, reinterpret_cast<HINSTANCE>(0x520000), GetSysColorBrush(COLOR_BTNFACE));
        // A fatal failure here keeps the test body from running with a null parent.
        ASSERT_NE(parent_, nullptr);
        display_.PumpUntilIdle();
        Codes().clear();
        ComboDraws().clear();
        Measures().clear();
        Compares().clear();
        Deletes().clear();
        FieldHeight() = 18;
    }
    void TearDown() override {
        // Combo boxes a test leaves behind are children of this window and are destroyed with it.
        // Pumping afterwards handles what the destruction queued while display_ still exists.
        DestroyWindow(parent_);
        display_.PumpUntilIdle();
    }
    // Creates a combo box with id 9 and fills it in the order given. The height of 150 covers the
    // field and the room for the drop-down together. Only Codes() is cleared at the end: the
    // measure, compare, delete and draw logs keep what creation and filling produced, so tests can
    // look at it or must clear it themselves.
    HWND MakeCombo(DWORD style, std::initializer_list<const char*> items = {}) {
        HWND cb =
            CreateWindowEx(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 10, 10,
                           150, 150, parent_, reinterpret_cast<HMENU>(9), nullptr, nullptr);
        // ASSERT_NE cannot be used in a function that returns a value, so a failed creation is
        // recorded and the test goes on with a null handle.
        EXPECT_NE(cb, nullptr);
        for (const char* t : items) SendMessage(cb, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
        display_.PumpUntilIdle();
        Codes().clear();
        return cb;
    }
    // The list is a window of its own class, found through the display and not through the combo
    // box, so the result does not depend on which combo box a test has in mind.
    HWND DroppedList() { return display_.FindByClass("ComboLBox"); }
    std::string WindowText(HWND hwnd) {
        char buf[256] = {};
        GetWindowText(hwnd, buf, sizeof(buf));
        return buf;
    }
    // Gives the centre of item i in screen coordinates, which is what the display's mouse calls
    // take. LB_GETITEMRECT answers in the list's client coordinates, hence the conversion. The
    // item should be scrolled into view, or the point lies outside the list.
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
        // Five pixels in from the right edge at half height lands on the drop-down button. In an
        // editable combo box the place matters, because a click on the text part does not open the
        // list.
        display_.Click(wr.right - 5, (wr.top + wr.bottom) / 2);
        display_.PumpUntilIdle();
    }
    void Key(int vkey) {
        display_.PressKey(vkey);
        display_.PumpUntilIdle();
    }

    // Declared first, so it is constructed before clock_ and destroyed after it.
    tarvex::display::HeadlessDisplay display_;
    tarvex_test::WindowClock clock_;
    HWND parent_ = nullptr;
};

// Runs a table of messages against one sorted combo box. The rows are a sequence, not independent
// cases: each expected result rests on the state left by the rows before it, so inserting or
// moving a row changes later answers.
TEST_F(ComboBoxTest, MessagesAnswerItemsSelectionAndRanges) {
    HWND cb = MakeCombo(CBS_DROPDOWNLIST | CBS_SORT);
    struct Row {
        UINT msg;
        WPARAM wp;
        LPARAM lp;
        LRESULT result;
    };
    // Lets string literals sit in the LPARAM column. Literals have static storage, so the pointers
    // stay valid for the whole test.
    auto S = [](const char* s) { return reinterpret_cast<LPARAM>(s); };
    // Sorting ignores case: Mango, cherry and apple each go in at 0 and banana at 1, giving apple,
    // banana, cherry, Mango. CB_INSERTSTRING skips the sort and takes index 4, the end, but
    // refuses 9. Near the end "z" selects index 4, and deleting index 0 moves that selection to 3.
    // The edit messages fail because a drop-down list has no edit field.
    const Row rows[] = {
        {CB_ADDSTRING, 0, S("Mango"), 0},
        {CB_ADDSTRING, 0, S("cherry"), 0},
        {CB_ADDSTRING, 0, S("apple"), 0},
        {CB_ADDSTRING, 0, S("banana"), 1},
        {CB_INSERTSTRING, 4, S("zz-end"), 4},
        {CB_INSERTSTRING, 9, S("bad"), CB_ERR},
        {CB_GETCOUNT, 0, 0, 5},
        {CB_GETLBTEXTLEN, 2, 0, 6},
        {CB_GETLBTEXTLEN, 5, 0, CB_ERR},
        {CB_FINDSTRING, static_cast<WPARAM>(-1), S("ma"), 3},
        {CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), S("CHERRY"), 2},
        {CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), S("cher"), CB_ERR},
        {CB_GETCURSEL, 0, 0, CB_ERR},
        {CB_SETCURSEL, 1, 0, 1},
        {CB_GETCURSEL, 0, 0, 1},
        {CB_SETITEMDATA, 3, 77, CB_OKAY},
        {CB_GETITEMDATA, 3, 0, 77},
        {CB_GETITEMDATA, 8, 0, CB_ERR},
        {CB_SELECTSTRING, static_cast<WPARAM>(-1), S("z"), 4},
        {CB_GETEDITSEL, 0, 0, CB_ERR},
        {CB_LIMITTEXT, 5, 0, CB_ERR},
        {CB_GETDROPPEDSTATE, 0, 0, FALSE},
        {CB_DELETESTRING, 0, 0, 4},
        {CB_GETCURSEL, 0, 0, 3},
    };
    for (const Row& r : rows)
        EXPECT_EQ(SendMessage(cb, r.msg, r.wp, r.lp), r.result) << std::hex << r.msg;
    char buf[32] = {};
    // With apple deleted, index 0 is now banana. The result is the length without the terminator,
    // 6.
    EXPECT_EQ(SendMessage(cb, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(buf)), 6);
    EXPECT_STREQ(buf, "banana");
    EXPECT_EQ(WindowText(cb), "zz-end");  // the field shows the selection
    // Index -1 clears the selection, and the answer is CB_ERR even though the call did what was
    // asked. The empty field on the next line is the real proof.
    EXPECT_EQ(SendMessage(cb, CB_SETCURSEL, static_cast<WPARAM>(-1), 0), CB_ERR);
    EXPECT_EQ(WindowText(cb), "");
    EXPECT_EQ(SendMessage(cb, CB_SETITEMHEIGHT, 0, 21), CB_OKAY);
    EXPECT_EQ(SendMessage(cb, CB_GETITEMHEIGHT, 0, 0), 21);
    EXPECT_EQ(SendMessage(cb, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 16), CB_OKAY);
    EXPECT_EQ(SendMessage(cb, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 16);
    RECT wr, dr;
    GetWindowRect(cb, &wr);
    // The field height of 16 set above plus 6 pixels of frame gives 22. The 150 passed at creation
    // is not the window's height while the list is closed.
    EXPECT_EQ(wr.bottom - wr.top, 22);  // the window is the selection field
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dr)), TRUE);
    EXPECT_EQ(dr.left, wr.left);
    EXPECT_EQ(dr.top, wr.top);
    // The dropped rectangle is available while the list is closed. It starts at the window's own
    // corner and reaches below it by the height of the list.
    EXPECT_GT(dr.bottom, wr.bottom);
    EXPECT_EQ(SendMessage(cb, CB_RESETCONTENT, 0, 0), CB_OKAY);
    EXPECT_EQ(SendMessage(cb, CB_GETCOUNT, 0, 0), 0);
    // Changes made by messages send the parent no notifications; these are kept for the user's
    // actions and for opening and closing the list.
    EXPECT_TRUE(Codes().empty());
}

TEST_F(ComboBoxTest, MouseOpensSelectsAndCloses) {
    HWND cb = MakeCombo(CBS_DROPDOWNLIST, {"red", "green", "blue"});
    ClickCombo(cb);
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    // The whole vector is compared here and in the other tests, so an extra, missing or reordered
    // notification fails. The click brings the focus first and opens the list second.
    EXPECT_EQ(Codes(), (std::vector<UINT>{CBN_SETFOCUS, CBN_DROPDOWN}));
    HWND list = DroppedList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(IsWindowVisible(list));
    // The open list holds the mouse capture, so it also receives clicks made outside it, while the
    // focus stays on the combo box and keys still go there.
    EXPECT_EQ(GetCapture(), list);
    EXPECT_EQ(GetWindowLong(list, GWL_EXSTYLE) & WS_EX_TOPMOST, static_cast<LONG>(WS_EX_TOPMOST));
    EXPECT_EQ(GetFocus(), cb);
    Codes().clear();
    POINT pt = ListItemPoint(2);
    display_.MoveMouse(pt.x, pt.y);
    display_.PumpUntilIdle();
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);  // tracking highlights
    // Moving over the items changes only the list's highlight. The parent hears of a choice when
    // the button is clicked.
    EXPECT_TRUE(Codes().empty());
    display_.Click(pt.x, pt.y);
    display_.PumpUntilIdle();
    // The selection is announced before the list closes, so a parent that handles CBN_CLOSEUP can
    // already read the new index.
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
    // Highlights another item than the selected one, so the test can tell a cancelled choice from
    // one that was never touched: index 0 must survive although item 1 was highlighted.
    display_.MoveMouse(pt.x, pt.y);
    display_.PumpUntilIdle();
    Codes().clear();
    RECT pr;
    GetWindowRect(parent_, &pr);
    // A point 20 pixels inside the parent's lower right corner is well away from the combo box and
    // its list, which sit near the upper left.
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
    // With nothing selected the first Down goes to index 0, the second to 1. The closed box
    // changes its selection at once and sends one CBN_SELCHANGE for each step.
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
    // In the open list, too, an arrow key changes the combo box's selection immediately. Return
    // then only confirms and closes, so CBN_SELCHANGE comes before CBN_SELENDOK.
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 2);
    Key(VK_RETURN);
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(Codes(), (std::vector<UINT>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    Codes().clear();
    // Alt has to be down while Down is pressed, so the Key helper cannot be used. Alt+Down opens
    // the list without moving the selection, which is why index 2 is still there after Escape.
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
    // The search goes on from blue at index 2 and finds cyan at index 3, the only item that starts
    // with c.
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
    // Opening and closing by message sends neither CBN_SELENDOK nor CBN_SELENDCANCEL, and no
    // CBN_SETFOCUS, since nobody clicked the box or chose an item.
    EXPECT_EQ(Codes(), (std::vector<UINT>{CBN_DROPDOWN, CBN_CLOSEUP}));
}

// Creates each of the three kinds with scroll bar styles and checks that the box's own window
// neither keeps the style bits nor loses client width to a bar.
TEST_F(ComboBoxTest, ScrollBarStylesAreNotTheBoxs) {
    for (DWORD kind : {CBS_DROPDOWNLIST, CBS_DROPDOWN, CBS_SIMPLE}) {
        HWND cb = MakeCombo(kind | WS_VSCROLL | WS_HSCROLL, {"a", "b"});
        DWORD style = static_cast<DWORD>(GetWindowLong(cb, GWL_STYLE));
        EXPECT_EQ(style & (WS_VSCROLL | WS_HSCROLL), 0u) << kind;
        RECT window, client;
        GetWindowRect(cb, &window);
        GetClientRect(cb, &client);
        EXPECT_EQ(client.right, window.right - window.left) << kind;  // no bar reserved on the box
        // Each pass uses the same place and id 9, so the box is removed before the next one is
        // created.
        DestroyWindow(cb);
    }
}

TEST_F(ComboBoxTest, DropDownEditFieldTypingAndSelection) {
    HWND cb = MakeCombo(CBS_DROPDOWN, {"one", "two"});
    SendMessage(cb, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(WindowText(cb), "two");
    // Starting both at 9 shows that the message really wrote them, as neither expected value, 0 or
    // 3, is 9.
    DWORD a = 9, b = 9;
    EXPECT_EQ(
        SendMessage(cb, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b)),
        MAKELONG(0, 3));
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(b, 3u);
    // Puts the caret behind the text. With the whole text still marked, the typing below would
    // replace "two" instead of adding to it.
    EXPECT_EQ(SendMessage(cb, CB_SETEDITSEL, 0, MAKELPARAM(3, 3)), TRUE);
    EXPECT_EQ(SendMessage(cb, CB_LIMITTEXT, 5, 0), TRUE);
    HWND edit = FindWindowEx(cb, nullptr, "Edit", nullptr);
    ASSERT_NE(edit, nullptr);  // the field is an Edit control
    EXPECT_EQ(GetDlgCtrlID(edit), 1001);
    SetFocus(cb);
    display_.PumpUntilIdle();
    // Focus given to the combo box is passed on to its edit field. The parent still gets just one
    // CBN_SETFOCUS.
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(Codes(), (std::vector<UINT>{CBN_SETFOCUS}));
    Codes().clear();
    display_.TypeText("xyz");
    display_.PumpUntilIdle();
    EXPECT_EQ(WindowText(cb), "twoxy");  // limited to 5
    // "two" plus x and y makes 5 characters, so z is refused. Each accepted character sends an
    // update and a change, the refused one sends nothing: two pairs for three keys.
    EXPECT_EQ(Codes(),
              (std::vector<UINT>{CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE}));
    display_.PressKey(VK_BACK);
    display_.PumpUntilIdle();
    EXPECT_EQ(WindowText(cb), "twox");
    // Both pointers may be null when only the packed result is wanted. After Backspace the caret
    // stands at 4.
    EXPECT_EQ(SendMessage(cb, CB_GETEDITSEL, 0, 0), MAKELONG(4, 4));
    // Typing changes the text but not the selection in the list, so index 1 stays current although
    // the field reads "twox".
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
    // Up sends only CBN_SELCHANGE: the field text is replaced by "one", yet no CBN_EDITUPDATE or
    // CBN_EDITCHANGE follows, as those report the user's typing.
    EXPECT_EQ(Codes(),
              (std::vector<UINT>{CBN_SELCHANGE, CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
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
    // The measure request arrives during creation, and MakeCombo leaves this log alone, so it is
    // still here. Without this check the loop below would pass on an empty log.
    ASSERT_FALSE(Measures().empty());
    for (const auto& m : Measures()) {
        EXPECT_EQ(m.CtlType, ODT_COMBOBOX);
        EXPECT_EQ(m.CtlID, 9u);
    }
    EXPECT_EQ(SendMessage(cb, CB_GETITEMHEIGHT, 0, 0), 18);
    // Without CBS_HASSTRINGS, lp is not a string but the item's data, which comes back unchanged
    // through CB_GETITEMDATA.
    SendMessage(cb, CB_ADDSTRING, 0, 0x101);
    SendMessage(cb, CB_ADDSTRING, 0, 0x202);
    EXPECT_EQ(SendMessage(cb, CB_GETITEMDATA, 1, 0), 0x202);
    SendMessage(cb, CB_SETCURSEL, 1, 0);
    // Drops what was drawn so far, so the loop sees only the painting that follows the new
    // selection.
    ComboDraws().clear();
    display_.PumpUntilIdle();
    // Records that the field was drawn at least once, since the checks inside the loop prove
    // nothing if no draw carries ODS_COMBOBOXEDIT.
    bool field = false;
    for (const auto& d : ComboDraws())
        if (d.itemState & ODS_COMBOBOXEDIT) {
            field = true;
            EXPECT_EQ(d.itemID, 1u);
            EXPECT_EQ(d.itemData, 0x202u);
            EXPECT_EQ(d.CtlType, ODT_COMBOBOX);
        }
    EXPECT_TRUE(field);
    ComboDraws().clear();
    SendMessage(cb, CB_SHOWDROPDOWN, TRUE, 0);
    display_.PumpUntilIdle();
    // Opening the list may also repaint the field, so only draws without ODS_COMBOBOXEDIT are
    // counted. Exactly two are expected for the two items.
    size_t listItems = 0;
    for (const auto& d : ComboDraws())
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
    // In a simple combo box the list is a child window that is visible from the start, not a
    // drop-down that has to be opened.
    EXPECT_EQ(GetParent(list), cb);
    EXPECT_TRUE(IsWindowVisible(list));
    RECT lr;
    SendMessage(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&lr));
    POINT pt{(lr.left + lr.right) / 2, (lr.top + lr.bottom) / 2};
    ClientToScreen(list, &pt);
    display_.Click(pt.x, pt.y);
    display_.PumpUntilIdle();
    // A second click on the same point counts as a double click: the first sends CBN_SELCHANGE,
    // the second CBN_DBLCLK and no further selection change.
    display_.Click(pt.x, pt.y);
    display_.PumpUntilIdle();
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(WindowText(cb), "two");
    std::vector<UINT> want{CBN_SELCHANGE, CBN_DBLCLK};
    EXPECT_EQ(Codes(), want);
}

TEST_F(ComboBoxTest, VariableOwnerDrawMeasuresTheFieldAndEachItem) {
    // Must come before MakeCombo, which triggers the field's measurement.
    FieldHeight() = 24;
    HWND cb = MakeCombo(CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE);
    ASSERT_FALSE(Measures().empty());
    EXPECT_EQ(Measures().front().itemID, static_cast<UINT>(-1));  // the selection field first
    EXPECT_EQ(SendMessage(cb, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 24);
    RECT wr;
    GetWindowRect(cb, &wr);
    // The measured field height plus the same 6 pixels of frame as with a height set by message.
    EXPECT_EQ(wr.bottom - wr.top, 24 + 6);
    Measures().clear();
    // The data are the heights the owner will answer with. Each item is measured once as it is
    // added, with its new index as itemID.
    for (LPARAM h : {12, 30, 20}) SendMessage(cb, CB_ADDSTRING, 0, h);
    ASSERT_EQ(Measures().size(), 3u);
    for (UINT i = 0; i < 3; ++i) {
        EXPECT_EQ(Measures()[i].itemID, i);
        EXPECT_EQ(Measures()[i].CtlType, ODT_COMBOBOX);
        EXPECT_EQ(Measures()[i].CtlID, 9u);
    }
    EXPECT_EQ(SendMessage(cb, CB_GETITEMHEIGHT, 0, 0), 12);
    EXPECT_EQ(SendMessage(cb, CB_GETITEMHEIGHT, 1, 0), 30);
    EXPECT_EQ(SendMessage(cb, CB_GETITEMHEIGHT, 2, 0), 20);
    EXPECT_EQ(SendMessage(cb, CB_GETITEMHEIGHT, 3, 0), CB_ERR);
    // Overrides the measured height of item 1 alone, from 30 to 16. The sums below use 16.
    EXPECT_EQ(SendMessage(cb, CB_SETITEMHEIGHT, 1, 16), CB_OKAY);
    EXPECT_EQ(SendMessage(cb, CB_GETITEMHEIGHT, 1, 0), 16);
    SendMessage(cb, CB_SHOWDROPDOWN, TRUE, 0);
    display_.PumpUntilIdle();
    HWND list = DroppedList();
    RECT rc{};
    SendMessage(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rc));
    // Items of different height are stacked by adding up: item 2 starts at 12 + 16 = 28 and ends
    // at 48.
    EXPECT_EQ(rc.top, 12 + 16);
    EXPECT_EQ(rc.bottom, 12 + 16 + 20);
    // The drop-down is as high as its items (and its border), up to the 120 pixels below the
    // 30-pixel field of the 150-pixel combo box.
    RECT lr;
    GetWindowRect(list, &lr);
    EXPECT_EQ(lr.bottom - lr.top, 12 + 16 + 20 + 2);
    SendMessage(cb, CB_SHOWDROPDOWN, FALSE, 0);
    // Four more items of 30 bring the total to 48 + 120 = 168, more than the 120 available, so the
    // list stops at 120 plus its 2 pixels of border.
    for (LPARAM h : {30, 30, 30, 30}) SendMessage(cb, CB_ADDSTRING, 0, h);
    SendMessage(cb, CB_SHOWDROPDOWN, TRUE, 0);
    display_.PumpUntilIdle();
    GetWindowRect(list, &lr);
    EXPECT_EQ(lr.bottom - lr.top, 120 + 2);
    SendMessage(cb, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(ComboBoxTest, OwnerOrderAndDeletionNameTheComboBox) {
    HWND cb = MakeCombo(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT);
    // Added out of order on purpose: the order checked next can come only from the parent's
    // WM_COMPAREITEM answers.
    for (LPARAM d : {0x300, 0x100, 0x200}) SendMessage(cb, CB_ADDSTRING, 0, d);
    EXPECT_EQ(SendMessage(cb, CB_GETITEMDATA, 0, 0), 0x100);
    EXPECT_EQ(SendMessage(cb, CB_GETITEMDATA, 1, 0), 0x200);
    EXPECT_EQ(SendMessage(cb, CB_GETITEMDATA, 2, 0), 0x300);
    ASSERT_FALSE(Compares().empty());
    for (const auto& c : Compares()) {
        EXPECT_EQ(c.CtlType, ODT_COMBOBOX);
        EXPECT_EQ(c.CtlID, 9u);
        EXPECT_EQ(c.hwndItem, cb);
    }
    SendMessage(cb, CB_DELETESTRING, 1, 0);
    ASSERT_EQ(Deletes().size(), 1u);
    EXPECT_EQ(Deletes()[0].itemData, 0x200u);
    EXPECT_EQ(Deletes()[0].itemID, 1u);
    EXPECT_EQ(Deletes()[0].CtlType, ODT_COMBOBOX);
    EXPECT_EQ(Deletes()[0].hwndItem, cb);
    Deletes().clear();
    // Destroying the box reports the items still in it, in index order: 0x100 and 0x300. The item
    // with 0x200 was reported when it was deleted and must not come again.
    DestroyWindow(cb);
    std::vector<ULONG_PTR> gone;
    for (const auto& d : Deletes()) gone.push_back(d.itemData);
    EXPECT_EQ(gone, (std::vector<ULONG_PTR>{0x100, 0x300}));

    // Owner-drawn items that hold strings are reported on a reset as well. The plain combo box
    // further down shows the opposite case: without owner drawing the parent hears nothing.
    HWND reset = MakeCombo(CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, {"a", "b"});
    Deletes().clear();
    SendMessage(reset, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(Deletes().size(), 2u);
    HWND plain = MakeCombo(CBS_DROPDOWNLIST, {"a", "b"});
    Deletes().clear();
    DestroyWindow(plain);
    EXPECT_TRUE(Deletes().empty());
}

TEST_F(ComboBoxTest, ExtendedUserInterfaceKeys) {
    HWND cb = MakeCombo(CBS_DROPDOWNLIST, {"red", "green", "blue"});
    EXPECT_EQ(SendMessage(cb, CB_GETEXTENDEDUI, 0, 0), FALSE);
    EXPECT_EQ(SendMessage(cb, CB_SETEXTENDEDUI, TRUE, 0), CB_OKAY);
    EXPECT_EQ(SendMessage(cb, CB_GETEXTENDEDUI, 0, 0), TRUE);
    SendMessage(cb, CB_SETCURSEL, 0, 0);
    SetFocus(cb);
    display_.PumpUntilIdle();
    Codes().clear();
    Key(0x73);  // F4 does nothing
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    Key(VK_DOWN);  // opens the list without moving the selection
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 0);
    Key(VK_DOWN);  // in the open list Down moves as usual
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 1);
    Key(VK_RETURN);
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    // F4 left no trace. The first Down accounts for CBN_DROPDOWN alone, the second for
    // CBN_SELCHANGE.
    EXPECT_EQ(Codes(), (std::vector<UINT>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    Key(VK_UP);  // Up still steps the closed combo box
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), FALSE);

    // The same keys in the default interface: Down steps, F4 opens.
    SendMessage(cb, CB_SETEXTENDEDUI, FALSE, 0);
    Key(VK_DOWN);
    EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    Key(0x73);
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    // Closes the list, so that it does not still hold the mouse capture when the next combo box is
    // used.
    Key(VK_ESCAPE);

    // An editable combo box in extended interface opens from its edit field too.
    HWND editable = MakeCombo(CBS_DROPDOWN, {"one", "two"});
    SendMessage(editable, CB_SETEXTENDEDUI, TRUE, 0);
    COMBOBOXINFO info{};
    // GetComboBoxInfo refuses a structure whose size is not filled in.
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(editable, &info));
    ASSERT_NE(info.hwndItem, nullptr);
    // Focuses the edit field itself, so the keys reach the combo box by way of its child and not
    // directly.
    SetFocus(info.hwndItem);
    display_.PumpUntilIdle();
    Key(0x73);
    EXPECT_EQ(SendMessage(editable, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    Key(VK_DOWN);
    EXPECT_EQ(SendMessage(editable, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    Key(VK_ESCAPE);
}

TEST_F(ComboBoxTest, DroppedWidthTopIndexExtentAndInformation) {
    // Fourteen items are enough to overflow the drop-down, which the top index of 5 below needs in
    // order to hold.
    HWND cb = MakeCombo(CBS_DROPDOWNLIST,
                        {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n"});
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDWIDTH, 0, 0), 150);  // never narrower than the combo box
    // The answer is the width in effect: 100 is less than the box's own 150, so 150 applies. 260
    // is taken as it is, and a negative width is an error.
    EXPECT_EQ(SendMessage(cb, CB_SETDROPPEDWIDTH, 100, 0), 150);
    EXPECT_EQ(SendMessage(cb, CB_SETDROPPEDWIDTH, 260, 0), 260);
    EXPECT_EQ(SendMessage(cb, CB_GETDROPPEDWIDTH, 0, 0), 260);
    EXPECT_EQ(SendMessage(cb, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(-5), 0), CB_ERR);
    SendMessage(cb, CB_SHOWDROPDOWN, TRUE, 0);
    display_.PumpUntilIdle();
    RECT lr, cr;
    GetWindowRect(DroppedList(), &lr);
    GetWindowRect(cb, &cr);
    EXPECT_EQ(lr.right - lr.left, 260);
    EXPECT_EQ(lr.left, cr.left);

    EXPECT_EQ(SendMessage(cb, CB_SETTOPINDEX, 5, 0), CB_OKAY);
    EXPECT_EQ(SendMessage(cb, CB_GETTOPINDEX, 0, 0), 5);
    EXPECT_EQ(SendMessage(cb, CB_SETTOPINDEX, 40, 0), CB_ERR);
    // The setter has no result to report and answers 0; the value is checked by reading it back.
    EXPECT_EQ(SendMessage(cb, CB_SETHORIZONTALEXTENT, 500, 0), 0);
    EXPECT_EQ(SendMessage(cb, CB_GETHORIZONTALEXTENT, 0, 0), 500);

    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(cb, &info));
    EXPECT_EQ(info.hwndCombo, cb);
    EXPECT_EQ(info.hwndList, DroppedList());
    EXPECT_EQ(info.hwndItem, nullptr);  // a drop-down list has no edit field
    // The button counts as pressed as long as the list is open and goes back to 0 when it closes.
    EXPECT_EQ(info.stateButton, STATE_SYSTEM_PRESSED);
    // The rectangles are in the combo box's client coordinates, so the button ends at its width,
    // 150, and the field must end at or before the button's left edge.
    EXPECT_EQ(info.rcButton.right, 150);
    EXPECT_LE(info.rcItem.right, info.rcButton.left);
    SendMessage(cb, CB_SHOWDROPDOWN, FALSE, 0);
    ASSERT_TRUE(GetComboBoxInfo(cb, &info));
    EXPECT_EQ(info.stateButton, 0u);

    HWND simple = MakeCombo(CBS_SIMPLE, {"x"});
    ASSERT_TRUE(GetComboBoxInfo(simple, &info));
    // A simple combo box has no drop-down button, so its state is reported as invisible. It does
    // have an edit field, and both field and list are its children.
    EXPECT_EQ(info.stateButton, STATE_SYSTEM_INVISIBLE);
    EXPECT_NE(info.hwndItem, nullptr);
    EXPECT_EQ(GetParent(info.hwndItem), simple);
    EXPECT_EQ(GetParent(info.hwndList), simple);

    info.cbSize = 3;
    EXPECT_FALSE(GetComboBoxInfo(cb, &info));
    // Restores a valid size, so the failures below come from the window handle and not from the
    // structure.
    info.cbSize = sizeof(info);
    EXPECT_FALSE(GetComboBoxInfo(parent_, &info));  // not a combo box
    EXPECT_FALSE(GetComboBoxInfo(nullptr, &info));
    EXPECT_FALSE(GetComboBoxInfo(cb, nullptr));
}

TEST_F(ComboBoxTest, FolderListingInTheDropDown) {
    tarvex_test::TempFolder temp("tarvex-cbdir");
    const std::string folder = temp.Path();
    ASSERT_FALSE(folder.empty());
    for (const char* name : {"one.ini", "two.ini", "three.txt"})
        std::ofstream(folder + "/" + name) << "x";
    HWND cb = MakeCombo(CBS_DROPDOWNLIST);
    std::string wildcard = folder + "/*.ini";
    // The result is the index of the last name added, 1 for two files, not their number. three.txt
    // does not match the pattern.
    EXPECT_EQ(SendMessage(cb, CB_DIR, 0, reinterpret_cast<LPARAM>(wildcard.c_str())), 1);
    EXPECT_EQ(SendMessage(cb, CB_GETCOUNT, 0, 0), 2);
    char text[64] = {};
    SendMessage(cb, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "two.ini");

    // Id 10 is the control that DlgDirListComboBox is given for showing the folder's path.
    HWND label = CreateWindowEx(0, "Static", "", WS_CHILD, 200, 10, 100, 20, parent_,
                                reinterpret_cast<HMENU>(10), nullptr, nullptr);
    // Has to be a writable array, because the call cuts the folder off and leaves only the pattern
    // "*.txt" in it.
    char path[256];
    std::snprintf(path, sizeof(path), "%s/*.txt", folder.c_str());
    ASSERT_TRUE(DlgDirListComboBox(parent_, path, 9, 10, 0));
    EXPECT_STREQ(path, "*.txt");
    // The earlier listing is replaced, not extended: one entry, not three.
    EXPECT_EQ(SendMessage(cb, CB_GETCOUNT, 0, 0), 1);
    SendMessage(cb, CB_SETCURSEL, 0, 0);
    char picked[32];
    // FALSE is not a failure here: it means the selected entry is a file name and not a folder.
    // The name is copied all the same.
    EXPECT_FALSE(DlgDirSelectComboBoxEx(parent_, picked, sizeof(picked), 9));
    EXPECT_STREQ(picked, "three.txt");
    DestroyWindow(label);
}

}  // namespace
