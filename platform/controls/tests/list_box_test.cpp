// ListBox: message tables (sorted insertion, find, item data, selection modes) and mouse and key
// sequences on the headless display with the resulting selection and notifications.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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

// One shared log for the whole test program: ListParentProc appends to it and the tests read it
// through this reference. SetUp empties it, because a function-local static outlives each fixture
// object.
std::vector<std::pair<int, UINT>>& Commands() {  // (control id, notification code)
    static std::vector<std::pair<int, UINT>> log;
    return log;
}

// Holds copies of the structures, since the pointer in WM_DRAWITEM is good only while the message
// is handled. Of the copies, the plain fields stay meaningful; the device context in them belongs
// to a paint that is over.
std::vector<DRAWITEMSTRUCT>& Draws() {
    static std::vector<DRAWITEMSTRUCT> log;
    return log;
}

// SetUp does not reset this one. A test that sets a brush has to put null back itself, or the
// lists of later tests are coloured by it too.
HBRUSH& ListBrush() {  // answer to WM_CTLCOLORLISTBOX, null for the default
    static HBRUSH brush = nullptr;
    return brush;
}

// What the owner was asked and answers for owner-draw lists and keyboard input.
struct OwnerLog {
    // Copied before the answer is written, so itemHeight in these entries is the value the list
    // sent, not the height it got back.
    std::vector<MEASUREITEMSTRUCT> measures;
    std::vector<COMPAREITEMSTRUCT> compares;
    std::vector<DELETEITEMSTRUCT> deletes;
    std::vector<std::pair<UINT, WPARAM>> keys;  // (WM_VKEYTOITEM or WM_CHARTOITEM, wParam)
    // Item data of zero still gets the fixed height of 20, so a zero height is not answered by
    // accident.
    bool heightFromData = false;                // WM_MEASUREITEM answers the item data as height
    // Read as the list box protocol has it: -1 lets the list do its own step, -2 means the owner
    // has dealt with the key, and 0 or more names the item to go to.
    LRESULT keyAnswer = -1;
    // Works once: ListParentProc clears the flag before it sends the nested delete.
    bool deleteMoreWhileTold = false;  // WM_DELETEITEM deletes item 0 of the list again
};
// SetUp assigns a fresh OwnerLog here, which empties the vectors and puts the answers back to
// their defaults in one step.
OwnerLog& Owner() {
    static OwnerLog log;
    return log;
}
// The owner's order of item data: by the high nibble only, so items with equal keys show
// whether the list keeps their order of arrival.
int SortKey(ULONG_PTR data) { return static_cast<int>(data >> 4); }

// Window procedure of the parent and so the owner of the lists under test. It records what it is
// asked and answers from Owner() and ListBrush(), so a test steers it by setting those before it
// sends a message or presses a key. Messages it has no branch for, and WM_COMMAND without a
// control handle, go on to DefWindowProc.
LRESULT ListParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CTLCOLORLISTBOX && ListBrush()) return reinterpret_cast<LRESULT>(ListBrush());
    if (msg == WM_COMMAND && lp) {
        Commands().push_back({LOWORD(wp), HIWORD(wp)});
        return 0;
    }
    if (msg == WM_MEASUREITEM) {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
        // The copy has to come before the next statement, which writes the answer into the same
        // structure.
        Owner().measures.push_back(*mis);
        mis->itemHeight =
            Owner().heightFromData && mis->itemData ? static_cast<UINT>(mis->itemData) : 20;
        return TRUE;
    }
    if (msg == WM_COMPAREITEM) {
        auto* cis = reinterpret_cast<COMPAREITEMSTRUCT*>(lp);
        Owner().compares.push_back(*cis);
        // Both sides are reduced to their keys first: 0x21 and 0x22 both give 2 and compare as
        // equal, while 0x10 against 0x30 gives 1 against 3 and so -1.
        int a = SortKey(cis->itemData1), b = SortKey(cis->itemData2);
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    if (msg == WM_DELETEITEM) {
        auto* dis = reinterpret_cast<DELETEITEMSTRUCT*>(lp);
        Owner().deletes.push_back(*dis);
        if (Owner().deleteMoreWhileTold) {
            // Cleared before the send, because SendMessage within a thread runs the nested handler
            // before it returns. With the flag still set, a nested WM_DELETEITEM would start
            // another delete, and so on down.
            Owner().deleteMoreWhileTold = false;
            SendMessage(dis->hwndItem, LB_DELETESTRING, 0, 0);
        }
        return TRUE;
    }
    if (msg == WM_VKEYTOITEM || msg == WM_CHARTOITEM) {
        Owner().keys.push_back({msg, wp});
        return Owner().keyAnswer;
    }
    if (msg == WM_DRAWITEM) {
        Draws().push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lp));
        return TRUE;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

// Each test gets its own fixture object, and with it a new display, clock and parent window. The
// logs are static and shared, so SetUp has to clear them. Tests build lists with MakeList, drive
// them by messages or through display_, and call PumpUntilIdle before they look at the effect of
// input or painting.
class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent_ = test_support::CreateTestParent(
            "ListBoxTestParent", ListParentProc, "lists", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50,
            400, 300, reinterpret_cast<HINSTANCE>(0x510000), GetSysColorBrush(COLOR_BTNFACE));
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use parent_ without checking it.
        ASSERT_NE(parent_, nullptr);
        // Pumping comes before the clearing, so that whatever creating and showing the parent
        // brings about is not left in the logs the test starts with.
        display_.PumpUntilIdle();
        Commands().clear();
        Draws().clear();
        Owner() = OwnerLog{};
    }
    // Destroying the parent takes along the child lists a test has left behind. It happens here,
    // while display_ still exists, as members are destroyed only after TearDown.
    // OwnerHearsOfEveryDeletedItemOnce destroys the parent itself and leaves null in parent_.
    void TearDown() override {
        DestroyWindow(parent_);
        display_.PumpUntilIdle();
    }

    // Every list made here has control id 7, also when a test makes two. Tests that need an exact
    // client height pass 0 and resize later, once the item height is known or set.
    HWND MakeList(DWORD style, int height = 100) {
        HWND lb = CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE | style, 10, 10, 150,
                                 height, parent_, reinterpret_cast<HMENU>(7), nullptr, nullptr);
        // EXPECT rather than ASSERT, since the fatal form returns without a value and cannot be
        // used in a function that returns a handle.
        EXPECT_NE(lb, nullptr);
        return lb;
    }
    // Goes through LB_ADDSTRING, so in a list with LBS_SORT the arguments need not end up in the
    // order given.
    void Add(HWND lb, std::initializer_list<const char*> texts) {
        for (const char* t : texts) SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    }
    // Asks for the length first and sizes the buffer by it. For "pear" that is 4, so 5 bytes are
    // allocated to hold the terminating null, and the string is cut back to 4 afterwards. A
    // refused index gives "<err>", which no test adds as an item text.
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
        // LB_GETITEMRECT answers in client coordinates, relative to the current scroll position,
        // hence the conversion at the end. With rows 12 pixels high and the list at its top, item
        // 2 spans 24 to 36 and the point lies at client row 30.
        RECT rc{};
        SendMessage(lb, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rc));
        POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        ClientToScreen(lb, &pt);
        return pt;
    }
    // Two calls on the same item with no clock_.Advance between them count as a double click,
    // which is why many tests move the clock on between clicks. The pump runs while a modifier key
    // pressed by the caller is still down.
    void ClickItem(HWND lb, int i) {
        POINT pt = ItemPoint(lb, i);
        display_.Click(pt.x, pt.y);
        display_.PumpUntilIdle();
    }
    // Reads at most 64 indices, far more than the tests select. A list that refuses the message
    // yields {-1}, which cannot equal a real selection, so the comparison in the test fails
    // instead of passing on an empty result.
    std::vector<int> SelItems(HWND lb) {
        int buf[64];
        LRESULT n = SendMessage(lb, LB_GETSELITEMS, 64, reinterpret_cast<LPARAM>(buf));
        if (n < 0) return {-1};
        return std::vector<int>(buf, buf + n);
    }
    // Drops the control ids and keeps the order of arrival. It does not empty the log, so a test
    // that checks one step at a time clears Commands() between steps.
    std::vector<UINT> Codes() {
        std::vector<UINT> out;
        for (auto& c : Commands()) out.push_back(c.second);
        return out;
    }

    tarvex::display::HeadlessDisplay display_;
    // The tests move this time by hand, so whether two clicks make a double click does not depend
    // on how fast the machine runs.
    tarvex_test::WindowClock clock_;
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
    // The rows run in order on one list, and each result depends on the rows before. The five adds
    // give Apple, apricot, banana, pear, zucchini, ignoring case; the inserts put "first" at 0 and
    // "last" at 6 without sorting. A search starts after the given index and wraps: "ap" from 1
    // finds apricot at 2, and from 2 it comes round to Apple at 1.
    const Row rows[] = {
        {LB_ADDSTRING, 0, "pear", 0},
        {LB_ADDSTRING, 0, "Apple", 0},
        {LB_ADDSTRING, 0, "banana", 1},
        {LB_ADDSTRING, 0, "zucchini", 3},
        {LB_ADDSTRING, 0, "apricot", 1},
        {LB_INSERTSTRING, 0, "first", 0},
        {LB_INSERTSTRING, static_cast<WPARAM>(-1), "last", 6},
        {LB_INSERTSTRING, 99, "bad", LB_ERR},
        {LB_GETCOUNT, 0, nullptr, 7},
        {LB_GETTEXTLEN, 3, nullptr, 6},
        {LB_GETTEXTLEN, 7, nullptr, LB_ERR},
        {LB_FINDSTRING, static_cast<WPARAM>(-1), "ap", 1},
        {LB_FINDSTRING, 1, "ap", 2},
        {LB_FINDSTRING, 2, "ap", 1},
        {LB_FINDSTRING, static_cast<WPARAM>(-1), "PEA", 4},
        {LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "PEAR", 4},
        {LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), "pea", LB_ERR},
        {LB_DELETESTRING, 0, nullptr, 6},
        {LB_DELETESTRING, 6, nullptr, LB_ERR},
        {LB_GETCOUNT, 0, nullptr, 6},
    };
    for (const Row& r : rows)
        EXPECT_EQ(SendMessage(lb, r.msg, r.wp, reinterpret_cast<LPARAM>(r.text)), r.result)
            << std::hex << r.msg << " " << (r.text ? r.text : "");
    // "first" was deleted by the table, so the other items have moved up by one. "last" still
    // follows "zucchini", which shows that inserting at -1 appends without regard to LBS_SORT.
    EXPECT_EQ(Text(lb, 0), "Apple");
    EXPECT_EQ(Text(lb, 1), "apricot");
    EXPECT_EQ(Text(lb, 2), "banana");
    EXPECT_EQ(Text(lb, 3), "pear");
    EXPECT_EQ(Text(lb, 4), "zucchini");
    EXPECT_EQ(Text(lb, 5), "last");
    EXPECT_EQ(SendMessage(lb, LB_RESETCONTENT, 0, 0), LB_OKAY);
    EXPECT_EQ(SendMessage(lb, LB_GETCOUNT, 0, 0), 0);
    // Searching an empty list has to end with an error rather than wrap round for ever.
    EXPECT_EQ(
        SendMessage(lb, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("a")),
        LB_ERR);
}

TEST_F(ListBoxTest, ItemDataAndSingleSelection) {
    // LBS_NOTIFY is set so that the empty command log at the end proves something; without the
    // style the list would be silent anyway.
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
    // Index -1 clears the selection, and the answer is LB_ERR although the message did its work.
    // The next check tells this apart from a real refusal.
    EXPECT_EQ(SendMessage(lb, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), LB_ERR);
    // Matches by prefix without regard to case, so "TW" finds "two", and selects the item it
    // finds.
    EXPECT_EQ(
        SendMessage(lb, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("TW")),
        1);
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessage(lb, LB_SETSEL, TRUE, 0), LB_ERR);  // multiple selection only
    EXPECT_EQ(SendMessage(lb, LB_GETSELCOUNT, 0, 0), LB_ERR);
    // Deleting before the selection keeps the same item selected.
    SendMessage(lb, LB_DELETESTRING, 0, 0);
    // "two" has moved from index 1 to 0. The selected index has to move with it, and the item data
    // shows that it is the same item.
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 0, 0), 0x1234);
    EXPECT_TRUE(Commands().empty());  // programmatic changes do not notify
}

TEST_F(ListBoxTest, MultipleAndExtendedSelectionByMessages) {
    HWND multi = MakeList(LBS_MULTIPLESEL);
    Add(multi, {"a", "b", "c", "d", "e"});
    // LB_SETSEL takes the new state in wParam and the index in lParam, the other way round from
    // LB_SETITEMDATA, where the index comes first.
    EXPECT_EQ(SendMessage(multi, LB_SETSEL, TRUE, 1), LB_OKAY);
    EXPECT_EQ(SendMessage(multi, LB_SETSEL, TRUE, 3), LB_OKAY);
    EXPECT_EQ(SendMessage(multi, LB_GETSELCOUNT, 0, 0), 2);
    EXPECT_EQ(SelItems(multi), (std::vector<int>{1, 3}));
    // A list with multiple selection has no single current selection to set, so the message is
    // refused and items 1 and 3 stay as they were.
    EXPECT_EQ(SendMessage(multi, LB_SETCURSEL, 1, 0), LB_ERR);
    // As an index for LB_SETSEL, -1 means all items, so the count goes from 2 to 5. Clearing item
    // 2 afterwards leaves 0, 1, 3 and 4.
    EXPECT_EQ(SendMessage(multi, LB_SETSEL, TRUE, static_cast<LPARAM>(-1)), LB_OKAY);
    EXPECT_EQ(SendMessage(multi, LB_GETSELCOUNT, 0, 0), 5);
    EXPECT_EQ(SendMessage(multi, LB_SETSEL, FALSE, 2), LB_OKAY);
    EXPECT_EQ(SelItems(multi), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(SendMessage(multi, LB_SETSEL, TRUE, 9), LB_ERR);

    HWND ext = MakeList(LBS_EXTENDEDSEL);
    Add(ext, {"a", "b", "c", "d", "e"});
    // The first index is in the low word and the last in the high word, and both ends belong to
    // the range: 1 to 3 selects three items.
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
    // The click gives the list the focus before it changes the selection, so the two codes arrive
    // in this order.
    EXPECT_EQ(Codes(), (std::vector<UINT>{LBN_SETFOCUS, LBN_SELCHANGE}));
    EXPECT_EQ(Commands().back().first, 7);
    Commands().clear();
    ClickItem(lb, 1);  // same item again: no change
    // The clock has not moved since the first click, so the second one is a double click. It
    // reports LBN_DBLCLK alone, as item 1 was selected already.
    EXPECT_EQ(Codes(), (std::vector<UINT>{LBN_DBLCLK}));
    Commands().clear();
    // Puts time between the clicks, so that the next one starts afresh as a single click.
    clock_.Advance(2000);
    ClickItem(lb, 2);
    EXPECT_EQ(Codes(), (std::vector<UINT>{LBN_SELCHANGE}));
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 2);
    Commands().clear();
    // The focus has to go somewhere else for the list to lose it; no selection code may come along
    // with that.
    SetFocus(parent_);
    display_.PumpUntilIdle();
    EXPECT_EQ(Codes(), (std::vector<UINT>{LBN_KILLFOCUS}));
}

TEST_F(ListBoxTest, NoNotificationsWithoutNotifyStyle) {
    HWND lb = MakeList(0);
    Add(lb, {"alpha", "beta"});
    // The click still selects. Leaving out LBS_NOTIFY silences the reports to the parent and
    // nothing else.
    ClickItem(lb, 0);
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 0);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(ListBoxTest, ExtendedSelectionWithMouseAndModifiers) {
    HWND lb = MakeList(LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT);
    Add(lb, {"a", "b", "c", "d", "e"});
    // A plain click selects one item and also sets the anchor from which a later Shift click
    // measures its range.
    ClickItem(lb, 1);
    EXPECT_EQ(SelItems(lb), (std::vector<int>{1}));
    clock_.Advance(2000);
    display_.KeyDown(VK_SHIFT);
    // ClickItem pumps before Shift is released, so the list handles the click with the key down
    // and selects from the anchor 1 to 3.
    ClickItem(lb, 3);
    display_.KeyUp(VK_SHIFT);
    display_.PumpUntilIdle();
    EXPECT_EQ(SelItems(lb), (std::vector<int>{1, 2, 3}));
    clock_.Advance(2000);
    display_.KeyDown(VK_CONTROL);
    // Ctrl toggles the one item and leaves the others alone, so 0 joins 1 to 3. The caret moves to
    // 0 along with it.
    ClickItem(lb, 0);
    display_.KeyUp(VK_CONTROL);
    display_.PumpUntilIdle();
    EXPECT_EQ(SelItems(lb), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(SendMessage(lb, LB_GETCARETINDEX, 0, 0), 0);
    clock_.Advance(2000);
    // Without a modifier the old selection is dropped and item 4 becomes the new anchor. The
    // Shift+Up that follows moves the caret to 3, which gives 3 and 4.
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
    // The second click on item 0 takes it out again, while item 2 is not touched. The clock was
    // moved on first so that each click counts by itself.
    ClickItem(lb, 0);
    EXPECT_EQ(SelItems(lb), (std::vector<int>{2}));
    display_.PressKey(VK_DOWN);  // moves the caret only
    display_.PumpUntilIdle();
    EXPECT_EQ(SelItems(lb), (std::vector<int>{2}));
    EXPECT_EQ(SendMessage(lb, LB_GETCARETINDEX, 0, 0), 1);
    // Space toggles the item at the caret, which the Down key has just moved from 0 to 1, so the
    // selection grows to 1 and 2.
    display_.PressKey(VK_SPACE);
    display_.PumpUntilIdle();
    EXPECT_EQ(SelItems(lb), (std::vector<int>{1, 2}));
}

TEST_F(ListBoxTest, KeyboardNavigationAndFirstLetterSearch) {
    HWND lb = MakeList(LBS_NOTIFY | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 0);
    int h = static_cast<int>(SendMessage(lb, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(h, 0);
    // The height is set in whole items, so exactly four are visible whatever the font. The
    // expected top indices below rely on that.
    SetWindowPos(lb, nullptr, 0, 0, 150, h * 4, SWP_NOMOVE | SWP_NOZORDER);
    Add(lb, {"apple", "avocado", "banana", "blueberry", "cherry", "date", "elder", "fig", "grape",
             "kiwi"});
    SetFocus(lb);
    display_.PumpUntilIdle();
    // Removes the focus notification, so that the log starts with the steps.
    Commands().clear();
    // A step with a vkey of 0 types `ch` instead. `cur` and `top` are the selection and the first
    // visible item expected afterwards.
    struct Step {
        int vkey;
        char ch;
        int cur;
        int top;
    };
    // Ten items with four visible: End selects 9 and leaves 6 on top. Page Down moves three items,
    // from 0 to 3 and then to 6, so one item of the old page stays in view. A letter searches from
    // after the selection and wraps: "b" goes from 2 to 3 and then back to 2. "q" matches nothing
    // and changes nothing.
    const Step steps[] = {
        {VK_DOWN, 0, 0, 0},  // nothing selected: the first item
        {VK_DOWN, 0, 1, 0}, {VK_END, 0, 9, 6},   {VK_HOME, 0, 0, 0}, {VK_NEXT, 0, 3, 0},
        {VK_NEXT, 0, 6, 3}, {VK_PRIOR, 0, 3, 3}, {VK_UP, 0, 2, 2},   {0, 'b', 3, 2},
        {0, 'b', 2, 2},     {0, 'g', 8, 5},      {0, 'A', 0, 0},     {0, 'a', 1, 0},
        {0, 'q', 1, 0},
    };
    for (const Step& s : steps) {
        if (s.vkey)
            display_.PressKey(s.vkey);
        else
            display_.TypeText(std::string(1, s.ch));
        display_.PumpUntilIdle();
        EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), s.cur) << s.vkey << " " << s.ch;
        EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), s.top) << s.vkey << " " << s.ch;
    }
    size_t changes = 0;
    // The comparison counts as 1 or 0, so other notification codes add nothing.
    for (UINT c : Codes()) changes += c == LBN_SELCHANGE;
    EXPECT_EQ(changes, 13u);  // every step but the failed search
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(lb, SB_VERT, &si));
    // The bar counts in items: the range ends at the last index, the page is the four visible
    // items, and the position is the top index.
    EXPECT_EQ(si.nMax, 9);
    EXPECT_EQ(si.nPage, 4u);
    EXPECT_EQ(si.nPos, 0);
}

TEST_F(ListBoxTest, ScrollingTopIndexAndItemGeometry) {
    HWND lb = MakeList(WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 0);
    EXPECT_EQ(SendMessage(lb, LB_SETITEMHEIGHT, 0, MAKELPARAM(10, 0)), LB_OKAY);
    EXPECT_EQ(SendMessage(lb, LB_GETITEMHEIGHT, 0, 0), 10);
    // At 10 pixels an item, 50 pixels hold five, which is the page size behind the numbers below.
    SetWindowPos(lb, nullptr, 0, 0, 150, 50, SWP_NOMOVE | SWP_NOZORDER);
    for (int i = 0; i < 20; ++i)
        SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
    EXPECT_EQ(SendMessage(lb, LB_SETTOPINDEX, 7, 0), LB_OKAY);
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 7);
    EXPECT_EQ(GetScrollPos(lb, SB_VERT), 7);
    // An index with no item behind it is refused, whereas 19, the last item, is accepted and then
    // limited to 20 - 5 = 15.
    EXPECT_EQ(SendMessage(lb, LB_SETTOPINDEX, 40, 0), LB_ERR);
    EXPECT_EQ(SendMessage(lb, LB_SETTOPINDEX, 19, 0), LB_OKAY);
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 15);  // the last page stays full
    RECT rc{};
    // Item 16 is the second row under top index 15, so it spans 10 to 20. The answer 1 is the
    // message's success value.
    EXPECT_EQ(SendMessage(lb, LB_GETITEMRECT, 16, reinterpret_cast<LPARAM>(&rc)), 1);
    EXPECT_EQ(rc.top, 10);
    EXPECT_EQ(rc.bottom, 20);
    // Row 25 / 10 = 2 below the top item gives 15 + 2 = 17. The high word is 0 for a point inside;
    // for row 400 it is 1, together with the nearest item, 19.
    EXPECT_EQ(SendMessage(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 25)), MAKELONG(17, 0));
    EXPECT_EQ(SendMessage(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 400)), MAKELONG(19, 1));
    SendMessage(lb, WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 14);
    // A page is the five visible items, so the top goes from 14 to 9.
    SendMessage(lb, WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 9);
    SendMessage(lb, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 0);
    EXPECT_EQ(GetScrollPos(lb, SB_VERT), 0);
}

TEST_F(ListBoxTest, IntegralHeightRoundsTheClientDown) {
    // This list serves only to learn the item height, which the sizes of the other two are made
    // from.
    HWND lb = MakeList(LBS_SORT, 0);
    int h = static_cast<int>(SendMessage(lb, LB_GETITEMHEIGHT, 0, 0));
    // Three and a half rows: with an item height of 16 that is 56 pixels, which the list cuts to
    // 48. The third list has LBS_NOINTEGRALHEIGHT and keeps all 56.
    HWND lb2 = CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, h * 3 + h / 2,
                              parent_, nullptr, nullptr, nullptr);
    RECT rc;
    GetClientRect(lb2, &rc);
    EXPECT_EQ(rc.bottom, h * 3);
    HWND lb3 = CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT, 0, 0,
                              100, h * 3 + h / 2, parent_, nullptr, nullptr, nullptr);
    GetClientRect(lb3, &rc);
    EXPECT_EQ(rc.bottom, h * 3 + h / 2);
}

TEST_F(ListBoxTest, OwnerDrawAsksTheParent) {
    HWND lb = MakeList(LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT);
    // The height is already there with no item added, so a fixed-height list has asked its owner
    // once for all items.
    EXPECT_EQ(SendMessage(lb, LB_GETITEMHEIGHT, 0, 0), 20);  // from WM_MEASUREITEM
    SendMessage(lb, LB_ADDSTRING, 0, 0x55);  // no LBS_HASSTRINGS: the value is item data
    SendMessage(lb, LB_ADDSTRING, 0, 0x66);
    EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 1, 0), 0x66);
    // Without strings the search compares the item data with the value itself; 0x66 is a number
    // here and is not read as a pointer.
    EXPECT_EQ(SendMessage(lb, LB_FINDSTRING, static_cast<WPARAM>(-1), 0x66), 1);
    SendMessage(lb, LB_SETCURSEL, 1, 0);
    display_.PumpUntilIdle();
    ASSERT_GE(Draws().size(), 2u);
    // A reference into the log, which may move its storage when more draws arrive. The checks on
    // it are therefore done before the next list is made.
    const DRAWITEMSTRUCT& last = Draws().back();
    EXPECT_EQ(last.CtlType, ODT_LISTBOX);
    EXPECT_EQ(last.CtlID, 7u);
    EXPECT_EQ(last.itemID, 1u);
    EXPECT_EQ(last.itemData, 0x66u);
    EXPECT_EQ(last.itemState & ODS_SELECTED, ODS_SELECTED);
    // Item 1 starts below one row of the 20 pixels that the owner answered.
    EXPECT_EQ(last.rcItem.top, 20);
    EXPECT_EQ(last.hwndItem, lb);

    // With LBS_HASSTRINGS an owner-draw list keeps texts again, so the added values are pointers
    // to strings and the sorting goes by text.
    HWND strings = MakeList(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_SORT);
    Add(strings, {"b", "a"});
    EXPECT_EQ(Text(strings, 0), "a");
}

TEST_F(ListBoxTest, DraggingMovesTheSelectionAndTheWheelScrolls) {
    HWND lb = MakeList(LBS_NOTIFY | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 0);
    SendMessage(lb, LB_SETITEMHEIGHT, 0, 12);
    SetWindowPos(lb, nullptr, 0, 0, 150, 48, SWP_NOMOVE | SWP_NOZORDER);
    for (int i = 0; i < 12; ++i)
        SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i + 10).c_str()));
    display_.PumpUntilIdle();
    // Both points are taken before the press, so the drag cannot shift what they are computed
    // from.
    POINT p0 = ItemPoint(lb, 0), p2 = ItemPoint(lb, 2);
    display_.MoveMouse(p0.x, p0.y);
    display_.Press();
    display_.PumpUntilIdle();
    // Capture keeps mouse moves coming to the list during the drag. It has to be given up on
    // release, or other windows would go without the mouse.
    EXPECT_EQ(GetCapture(), lb);
    display_.MoveMouse(p2.x, p2.y);
    display_.PumpUntilIdle();
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 2);
    display_.Release();
    display_.PumpUntilIdle();
    EXPECT_EQ(GetCapture(), nullptr);
    size_t changes = 0;
    for (UINT c : Codes()) changes += c == LBN_SELCHANGE;
    // One change for the press on item 0 and one for the move to item 2. The pointer jumps
    // straight there, so item 1 is not reported.
    EXPECT_EQ(changes, 2u);
    display_.Wheel(-1);
    display_.PumpUntilIdle();
    // One wheel notch moves three items. Five more would lead to 3 + 15 = 18, but 12 items with
    // four visible stop the top at 8.
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 3);
    display_.Wheel(-5);
    display_.PumpUntilIdle();
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 8);  // the last full page
}

TEST_F(ListBoxTest, ParentColoursTheBackground) {
    // Set before the list is made, so that its first paint asks for the colour and gets this
    // brush.
    ListBrush() = CreateSolidBrush(RGB(200, 0, 0));
    HWND lb = MakeList(LBS_NOINTEGRALHEIGHT);
    Add(lb, {"one"});
    display_.PumpUntilIdle();
    RECT wr;
    GetWindowRect(lb, &wr);
    // The sample lies near the bottom of the list, far below the only item, so it shows background
    // and no text.
    EXPECT_EQ(display_.ReadPixel(wr.left + 100, wr.bottom - 5), RGB(200, 0, 0));
    // The list goes first, as it could still paint with the brush. After that the brush is deleted
    // and the shared variable cleared for the tests that follow.
    DestroyWindow(lb);
    DeleteObject(ListBrush());
    ListBrush() = nullptr;
}

TEST_F(ListBoxTest, VariableHeightsLayOutHitTestAndScroll) {
    // Has to be set before items are added, because the owner is asked for the height while an
    // item is being added.
    Owner().heightFromData = true;
    HWND lb = MakeList(LBS_OWNERDRAWVARIABLE | LBS_NOINTEGRALHEIGHT | WS_VSCROLL, 60);
    const int heights[] = {10, 30, 15, 25, 20};
    for (int h : heights)
        SendMessage(lb, LB_ADDSTRING, 0, h);  // the data is the height the owner gives
    // In a variable-height list each item is measured once, when it arrives. The ASSERT also
    // guards the index 2 used below.
    ASSERT_EQ(Owner().measures.size(), 5u);
    EXPECT_EQ(Owner().measures[2].itemID, 2u);
    EXPECT_EQ(Owner().measures[2].itemData, 15u);
    EXPECT_EQ(Owner().measures[2].CtlType, ODT_LISTBOX);

    struct Row {
        int item, top, bottom;
    };
    // Each top is the sum of the heights above: 10, then 10 + 30 = 40, then 55, 80 and 100. Items
    // 3 and 4 reach past the 60-pixel client and still have a rectangle.
    for (const Row& r :
         {Row{0, 0, 10}, Row{1, 10, 40}, Row{2, 40, 55}, Row{3, 55, 80}, Row{4, 80, 100}}) {
        RECT rc{};
        SendMessage(lb, LB_GETITEMRECT, static_cast<WPARAM>(r.item), reinterpret_cast<LPARAM>(&rc));
        EXPECT_EQ(rc.top, r.top) << r.item;
        EXPECT_EQ(rc.bottom, r.bottom) << r.item;
        EXPECT_EQ(SendMessage(lb, LB_GETITEMHEIGHT, static_cast<WPARAM>(r.item), 0),
                  r.bottom - r.top);
    }
    EXPECT_EQ(SendMessage(lb, LB_GETITEMHEIGHT, 5, 0), LB_ERR);
    struct Hit {
        int y, item, outside;
    };
    // A bottom edge belongs to the next item: row 39 is still item 1, and row 40 is item 2. A
    // point below the last item gives that item with the outside flag set.
    for (const Hit& h :
         {Hit{5, 0, 0}, Hit{10, 1, 0}, Hit{39, 1, 0}, Hit{40, 2, 0}, Hit{56, 3, 0}, Hit{200, 4, 1}})
        EXPECT_EQ(SendMessage(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, h.y)),
                  MAKELONG(h.item, h.outside))
            << h.y;

    // Items 2..4 (15 + 25 + 20 pixels) fill the 60-pixel list exactly: the top stops at 2.
    EXPECT_EQ(SendMessage(lb, LB_SETTOPINDEX, 4, 0), LB_OKAY);
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 2);
    // With item 2 on top, item 3 spans 15 to 40, so row 20 falls on it. Item 1 ends at 0 and is 30
    // pixels high, which gives the negative top of -30 below.
    EXPECT_EQ(SendMessage(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 20)), MAKELONG(3, 0));
    RECT rc{};
    SendMessage(lb, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rc));
    EXPECT_EQ(rc.top, -30);
    EXPECT_EQ(SendMessage(lb, LB_SETTOPINDEX, 0, 0), LB_OKAY);
    // The keyboard scrolls just far enough to show the whole focus item.
    SetFocus(lb);
    SendMessage(lb, LB_SETCURSEL, 1, 0);
    display_.PressKey(VK_DOWN);
    display_.PressKey(VK_DOWN);
    display_.PumpUntilIdle();
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 2);  // items 1..3 take 70 pixels, 2..3 only 40
    // The scroll bar counts items here too, not pixels, although the heights differ.
    EXPECT_EQ(GetScrollPos(lb, SB_VERT), SendMessage(lb, LB_GETTOPINDEX, 0, 0));

    // In this style the wParam chooses the item, and the others keep their heights. An index
    // without an item and a height of 0 are refused.
    EXPECT_EQ(SendMessage(lb, LB_SETITEMHEIGHT, 2, MAKELPARAM(40, 0)), LB_OKAY);
    EXPECT_EQ(SendMessage(lb, LB_GETITEMHEIGHT, 2, 0), 40);
    EXPECT_EQ(SendMessage(lb, LB_GETITEMHEIGHT, 1, 0), 30);
    EXPECT_EQ(SendMessage(lb, LB_SETITEMHEIGHT, 9, MAKELPARAM(40, 0)), LB_ERR);
    EXPECT_EQ(SendMessage(lb, LB_SETITEMHEIGHT, 2, MAKELPARAM(0, 0)), LB_ERR);

    // Clicking lands on the item under the pointer, whatever the heights above it.
    SendMessage(lb, LB_SETTOPINDEX, 0, 0);
    RECT wr;
    GetWindowRect(lb, &wr);
    display_.Click(wr.left + 20, wr.top + 45);  // item 2 now spans 40..80
    display_.PumpUntilIdle();
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 2);
}

TEST_F(ListBoxTest, OwnerOrderSortsItemsWithoutStrings) {
    struct Case {
        std::vector<ULONG_PTR> added;
        std::vector<ULONG_PTR> order;
    };
    // In the fourth case 0x21, 0x22 and 0x23 share key 2, and 0x10 and 0x11 share key 1. A new
    // item has to go behind those with an equal key, or the order of arrival would be lost.
    const Case cases[] = {
        {{0x30, 0x10, 0x20}, {0x10, 0x20, 0x30}},
        {{0x10, 0x20, 0x30, 0x40}, {0x10, 0x20, 0x30, 0x40}},
        {{0x40, 0x30, 0x20, 0x10}, {0x10, 0x20, 0x30, 0x40}},
        {{0x21, 0x10, 0x22, 0x23, 0x11},
         {0x10, 0x11, 0x21, 0x22, 0x23}},  // equal keys keep arrival order
        {{0x50}, {0x50}},
    };
    for (const Case& c : cases) {
        HWND lb = MakeList(LBS_OWNERDRAWFIXED | LBS_SORT);
        for (ULONG_PTR d : c.added) SendMessage(lb, LB_ADDSTRING, 0, static_cast<LPARAM>(d));
        std::vector<ULONG_PTR> got;
        for (int i = 0; i < static_cast<int>(c.order.size()); ++i)
            got.push_back(
                static_cast<ULONG_PTR>(SendMessage(lb, LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
        EXPECT_EQ(got, c.order);
        DestroyWindow(lb);
    }
    ASSERT_FALSE(Owner().compares.empty());
    // The first 0x30 goes into an empty list and needs no comparison. The first entry therefore
    // comes from adding 0x10, which is compared with 0x30 at index 0. The reference has to be done
    // with before the log is cleared.
    const COMPAREITEMSTRUCT& cis = Owner().compares.front();
    EXPECT_EQ(cis.CtlType, ODT_LISTBOX);
    EXPECT_EQ(cis.CtlID, 7u);
    EXPECT_EQ(cis.itemID1, static_cast<UINT>(-1));  // the item being added
    EXPECT_EQ(cis.itemData1, 0x10u);
    EXPECT_EQ(cis.itemID2, 0u);
    EXPECT_EQ(cis.itemData2, 0x30u);

    // Insertion at an index, and lists with strings, never ask the owner.
    Owner().compares.clear();
    HWND lb = MakeList(LBS_OWNERDRAWFIXED | LBS_SORT);
    SendMessage(lb, LB_INSERTSTRING, 0, 0x30);
    // Putting 0x40 in front of 0x30 goes against the owner's order, so the check that follows
    // proves that the given index was used.
    SendMessage(lb, LB_INSERTSTRING, 0, 0x40);
    EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 0, 0), 0x40);
    HWND strings = MakeList(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_SORT);
    Add(strings, {"b", "a"});
    EXPECT_TRUE(Owner().compares.empty());
}

TEST_F(ListBoxTest, OwnerHearsOfEveryDeletedItemOnce) {
    HWND lb = MakeList(LBS_OWNERDRAWFIXED);
    for (ULONG_PTR d : {0xA1, 0xA2, 0xA3, 0xA4, 0xA5})
        SendMessage(lb, LB_ADDSTRING, 0, static_cast<LPARAM>(d));
    // Empties the log as it reads it, so each check sees just the deletions since the one before.
    auto deleted = [] {
        std::vector<std::pair<UINT, ULONG_PTR>> out;  // (itemID, itemData)
        for (const DELETEITEMSTRUCT& d : Owner().deletes) out.push_back({d.itemID, d.itemData});
        Owner().deletes.clear();
        return out;
    };
    using Got = std::vector<std::pair<UINT, ULONG_PTR>>;
    // The answer is the number of items left. The owner is told the index the item had, together
    // with its data.
    EXPECT_EQ(SendMessage(lb, LB_DELETESTRING, 1, 0), 4);
    EXPECT_EQ(deleted(), (Got{{1, 0xA2}}));
    // A refused index deletes nothing, so the owner must not hear of it either.
    EXPECT_EQ(SendMessage(lb, LB_DELETESTRING, 9, 0), LB_ERR);
    EXPECT_EQ(deleted(), Got{});
    Owner().deleteMoreWhileTold = true;  // the owner deletes again while being told: nothing twice
    SendMessage(lb, LB_RESETCONTENT, 0, 0);
    // The owner's nested delete arrives while the reset is telling it about the first item. The
    // four items are still reported once each with indices 0 to 3, so the reset must not let the
    // nested call reach items it is already dealing with.
    EXPECT_EQ(deleted(), (Got{{0, 0xA1}, {1, 0xA3}, {2, 0xA4}, {3, 0xA5}}));
    EXPECT_EQ(SendMessage(lb, LB_GETCOUNT, 0, 0), 0);
    SendMessage(lb, LB_ADDSTRING, 0, 0xB1);
    SendMessage(lb, LB_ADDSTRING, 0, 0xB2);
    // Destroying a list that still has items reports them just as a reset does, so an owner can
    // release what its item data refers to.
    DestroyWindow(lb);
    EXPECT_EQ(deleted(), (Got{{0, 0xB1}, {1, 0xB2}}));

    HWND again = MakeList(LBS_OWNERDRAWFIXED);
    SendMessage(again, LB_ADDSTRING, 0, 0xC1);
    DestroyWindow(parent_);  // the owner goes first; the list still reports to it on the way
    // Keeps TearDown from destroying the same handle a second time.
    parent_ = nullptr;
    ASSERT_EQ(Owner().deletes.size(), 1u);
    EXPECT_EQ(Owner().deletes[0].itemData, 0xC1u);
    // Compares the handle as a value; the window behind it no longer exists.
    EXPECT_EQ(Owner().deletes[0].hwndItem, again);
    EXPECT_EQ(Owner().deletes[0].CtlType, ODT_LISTBOX);
    EXPECT_EQ(Owner().deletes[0].CtlID, 7u);
}

TEST_F(ListBoxTest, ListsWithoutOwnerDrawDeleteSilently) {
    HWND lb = MakeList(0);
    Add(lb, {"a", "b"});
    // Nonzero item data is not enough to make this list report. Deleting, resetting and destroying
    // are all tried, and the owner hears of none of them.
    SendMessage(lb, LB_SETITEMDATA, 0, 5);
    SendMessage(lb, LB_DELETESTRING, 0, 0);
    SendMessage(lb, LB_RESETCONTENT, 0, 0);
    DestroyWindow(lb);
    EXPECT_TRUE(Owner().deletes.empty());
}

TEST_F(ListBoxTest, MultiColumnLayoutKeysAndSideScrolling) {
    HWND lb = MakeList(LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT | WS_HSCROLL | LBS_NOTIFY, 0);
    SendMessage(lb, LB_SETITEMHEIGHT, 0, MAKELPARAM(10, 0));
    EXPECT_EQ(SendMessage(lb, LB_SETCOLUMNWIDTH, 50, 0), LB_OKAY);
    // A column of no width is refused, and the 50 pixels set before remain in force, as the
    // rectangles below show.
    EXPECT_EQ(SendMessage(lb, LB_SETCOLUMNWIDTH, 0, 0), LB_ERR);
    for (int i = 0; i < 22; ++i)
        SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(100 + i).c_str()));
    // The height of the scroll bar is added so that 40 pixels of client are left for rows of 10.
    // Width 150 shows three columns of 50.
    SetWindowPos(lb, nullptr, 0, 0, 150, 40 + GetSystemMetrics(SM_CYHSCROLL),
                 SWP_NOMOVE | SWP_NOZORDER);
    RECT client;
    GetClientRect(lb, &client);
    ASSERT_EQ(client.bottom, 40);  // four rows above the scroll bar

    struct Place {
        int item, left, top;
    };
    // Items run down a column before the next one starts: item 9 is in column 9 / 4 = 2 and row 9
    // % 4 = 1, so it lies at 100, 10. Item 13 is in column 3, just beyond the right edge, and
    // still has a rectangle.
    for (const Place& p : {Place{0, 0, 0}, Place{3, 0, 30}, Place{4, 50, 0}, Place{9, 100, 10},
                           Place{13, 150, 10}}) {
        RECT rc{};
        SendMessage(lb, LB_GETITEMRECT, static_cast<WPARAM>(p.item), reinterpret_cast<LPARAM>(&rc));
        EXPECT_EQ(rc.left, p.left) << p.item;
        EXPECT_EQ(rc.right, p.left + 50) << p.item;
        EXPECT_EQ(rc.top, p.top) << p.item;
    }
    // The same sum backwards: x 55 is column 1 and y 15 is row 1, which gives 1 * 4 + 1 = 5.
    EXPECT_EQ(SendMessage(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(55, 15)), MAKELONG(5, 0));
    EXPECT_EQ(SendMessage(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(120, 35)), MAKELONG(11, 0));

    // Left and Right step a whole column, Up and Down one item; leaving the shown columns
    // scrolls a column at a time.
    SetFocus(lb);
    SendMessage(lb, LB_SETCURSEL, 1, 0);
    struct Step {
        int key, sel, top;
    };
    // Starting at item 1, the third Right reaches 13 in column 3, so column 1 comes first and the
    // top index is 4. From 18, Right would lead to 22, which does not exist, and stops at the last
    // item, 21. Left to 17 scrolls nothing, as its column is still shown.
    const Step steps[] = {{VK_RIGHT, 5, 0},  {VK_RIGHT, 9, 0},  {VK_RIGHT, 13, 4},
                          {VK_DOWN, 14, 4},  {VK_RIGHT, 18, 8}, {VK_RIGHT, 21, 12},
                          {VK_LEFT, 17, 12}, {VK_HOME, 0, 0}};
    for (const Step& st : steps) {
        display_.PressKey(st.key);
        display_.PumpUntilIdle();
        EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), st.sel) << st.key;
        EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), st.top) << st.key;
    }
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    SendMessage(lb, WM_HSCROLL, SB_LINERIGHT, 0);
    ASSERT_TRUE(GetScrollInfo(lb, SB_HORZ, &si));
    // 22 items in rows of four need six columns, numbered 0 to 5. This bar counts columns, so
    // position 1 goes with top index 4.
    EXPECT_EQ(si.nMax, 5);  // six columns
    EXPECT_EQ(si.nPage, 3u);
    EXPECT_EQ(si.nPos, 1);
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 4);
    SendMessage(lb, WM_HSCROLL, SB_PAGERIGHT, 0);
    // Three of the six columns are visible, so column 3 is the furthest that can come first, and
    // its first item is 12.
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 12);  // the last columns fill the list
    SendMessage(lb, LB_SETTOPINDEX, 6, 0);
    // Item 6 lies in column 1, and the top index is then that column's first item, 4.
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 4);  // a column starts the list
}

// The first client column of `hwnd` from `x0` with a dark pixel between client rows `y0` and
// `y1` (text on white) on the composed desktop; -1 for none.
int FirstInkAt(tarvex::display::HeadlessDisplay& display, HWND hwnd, int x0, int x1, int y0,
               int y1) {
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    HDC dc = CreateCompatibleDC(nullptr);
    // The previous object is kept because the composed bitmap has to be taken out of the context
    // again before the context is deleted. The bitmap itself is not deleted here.
    HGDIOBJ old = SelectObject(dc, display.Compose());
    int found = -1;
    // Goes column by column, so the first hit is the leftmost one. The break leaves just the inner
    // loop; the condition on `found` ends the outer one.
    for (int x = x0; x < x1 && found < 0; ++x)
        for (int y = y0; y < y1; ++y) {
            COLORREF c = GetPixel(dc, origin.x + x, origin.y + y);
            // 384 is about half of the 765 that white adds up to, so the pale edge pixels of
            // smoothed text do not count. CLR_INVALID stands for a point outside the bitmap.
            if (c != CLR_INVALID && GetRValue(c) + GetGValue(c) + GetBValue(c) < 384) {
                found = x;
                break;
            }
        }
    SelectObject(dc, old);
    DeleteDC(dc);
    return found;
}

TEST_F(ListBoxTest, TabStopsPlaceTextAtDialogUnitColumns) {
    HWND plain = MakeList(0);
    EXPECT_EQ(SendMessage(plain, LB_SETTABSTOPS, 0, 0), FALSE);  // without LBS_USETABSTOPS
    DestroyWindow(plain);

    HWND lb = MakeList(LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT, 120);
    // Wide enough for the furthest stop tested, 16 average characters, to lie within the columns
    // that are scanned.
    SetWindowPos(lb, nullptr, 0, 0, 350, 120, SWP_NOMOVE | SWP_NOZORDER);
    Add(lb, {"\tx", "abcdefg\tx", "\t\tx"});
    HDC dc = GetDC(lb);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    ReleaseDC(lb, dc);
    int ave = static_cast<int>(tm.tmAveCharWidth);
    ASSERT_GT(ave, 0);
    int h = static_cast<int>(SendMessage(lb, LB_GETITEMHEIGHT, 0, 0));
    // Pumps first, so that the list has repainted with the latest tab stops before its pixels are
    // read. `from` lets a caller skip text at the start of the row.
    auto inkOfRow = [&](int row, int from) {
        display_.PumpUntilIdle();
        return FirstInkAt(display_, lb, from, 350, row * h, (row + 1) * h);
    };
    auto expectNear = [](int got, int want, const char* what) {
        EXPECT_GE(got, want) << what;
        EXPECT_LE(got, want + 3) << what;  // the glyph's own left bearing
    };
    // Default: every 32 dialog units, i.e. every 8 average characters; the text starts 2 in.
    expectNear(inkOfRow(0, 0), 2 + 8 * ave, "default, one tab");
    expectNear(inkOfRow(2, 0), 2 + 16 * ave, "default, two tabs");
    int every = 12;
    // A single value is a distance that repeats. A horizontal dialog unit is a quarter of the
    // average character width, so 12 units are 3 characters and two tabs reach 6.
    EXPECT_EQ(SendMessage(lb, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&every)), TRUE);
    expectNear(inkOfRow(0, 0), 2 + 3 * ave, "every 12 units");
    expectNear(inkOfRow(2, 0), 2 + 6 * ave, "every 12 units, two tabs");
    // Two or more values are positions from the left: 20 / 4 = 5 and 60 / 4 = 15 characters.
    const int stops[] = {20, 60};
    EXPECT_EQ(SendMessage(lb, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops)), TRUE);
    expectNear(inkOfRow(0, 0), 2 + 5 * ave, "first of two stops");
    expectNear(inkOfRow(2, 0), 2 + 15 * ave, "second of two stops");
    // A text already past a stop goes on to the next one.
    SIZE prefix{};
    dc = GetDC(lb);
    GetTextExtentPoint32(dc, "abcdefg", 7, &prefix);
    ReleaseDC(lb, dc);
    // The prefix has to end between the two stops, otherwise the row would not show that a passed
    // stop is skipped.
    ASSERT_GT(prefix.cx, 5 * ave);
    ASSERT_LT(prefix.cx, 15 * ave);
    // The scan starts just behind the prefix, or the first letter of "abcdefg" would be found
    // instead of the x.
    expectNear(inkOfRow(1, 2 + prefix.cx + 1), 2 + 15 * ave, "past the first stop");
    // Stops have to ascend, and a count of 2 needs an array. Both calls are refused, and the
    // earlier stops of 20 and 60 go on working.
    const int descending[] = {60, 20};
    EXPECT_EQ(SendMessage(lb, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(descending)), FALSE);
    EXPECT_EQ(SendMessage(lb, LB_SETTABSTOPS, 2, 0), FALSE);
    expectNear(inkOfRow(0, 0), 2 + 5 * ave, "refused stops change nothing");
}

// Fills a temporary folder with a few files and a sub-folder to list.
void FillListingFolder(const tarvex_test::TempFolder& folder) {
    // The name with a leading dot is there for the DDL_HIDDEN case; the other listings have to
    // leave it out.
    for (const char* name : {"a.txt", "b.txt", "c.log", ".hidden.txt"}) folder.Write(name, "x");
    std::filesystem::create_directory(folder.File("sub"));
    folder.Write("sub/inner.txt", "x");
}

TEST_F(ListBoxTest, DirListsAFolderWithAPattern) {
    tarvex_test::TempFolder folder("tarvex-lbdir");
    FillListingFolder(folder);
    struct Case {
        UINT attributes;
        const char* pattern;
        std::vector<std::string> entries;
    };
    // With DDL_DIRECTORY, folders appear in brackets whether or not they match the pattern:
    // "[sub]" is listed under "*.txt". DDL_EXCLUSIVE drops the plain files. The lists are
    // unsorted, so the order expected here is the one LB_DIR adds in: the parent folder, then
    // sub-folders, then files by name.
    const Case cases[] = {
        {0, "*.txt", {"a.txt", "b.txt"}},
        {0, "?.log", {"c.log"}},
        {0, "*", {"a.txt", "b.txt", "c.log"}},
        {0, "*.*", {"a.txt", "b.txt", "c.log"}},
        {DDL_HIDDEN, "*.txt", {".hidden.txt", "a.txt", "b.txt"}},
        {DDL_DIRECTORY, "*.txt", {"[..]", "[sub]", "a.txt", "b.txt"}},
        {DDL_DIRECTORY | DDL_EXCLUSIVE, "*", {"[..]", "[sub]"}},
        {0, "nothing*", {}},
    };
    for (const Case& c : cases) {
        HWND lb = MakeList(0);
        std::string wildcard = folder.Path() + "/" + c.pattern;
        LRESULT last =
            SendMessage(lb, LB_DIR, c.attributes, reinterpret_cast<LPARAM>(wildcard.c_str()));
        std::vector<std::string> got;
        for (int i = 0; i < SendMessage(lb, LB_GETCOUNT, 0, 0); ++i) got.push_back(Text(lb, i));
        EXPECT_EQ(got, c.entries) << c.pattern << " " << c.attributes;
        // The answer is the index of the last item added, so two entries give 1. It is LB_ERR when
        // nothing matched.
        EXPECT_EQ(last, c.entries.empty() ? LB_ERR : static_cast<LRESULT>(c.entries.size()) - 1)
            << c.pattern;
        DestroyWindow(lb);
    }
    HWND lb = MakeList(LBS_SORT);
    std::string missing = folder.Path() + "/none/*";
    // A folder that does not exist and a null path are both refused, and neither leaves an entry
    // behind.
    EXPECT_EQ(SendMessage(lb, LB_DIR, 0, reinterpret_cast<LPARAM>(missing.c_str())), LB_ERR);
    EXPECT_EQ(SendMessage(lb, LB_DIR, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(lb, LB_GETCOUNT, 0, 0), 0);
    // The folder itself lists everything in it; a sorted list sorts the entries.
    SendMessage(lb, LB_DIR, DDL_DIRECTORY,
                reinterpret_cast<LPARAM>((folder.Path() + "/sub").c_str()));
    EXPECT_EQ(SendMessage(lb, LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(Text(lb, 0), "[..]");
    EXPECT_EQ(Text(lb, 1), "inner.txt");
}

TEST_F(ListBoxTest, DialogFolderListWalksIntoAndOutOfFolders) {
    tarvex_test::TempFolder folder("tarvex-lbdir");
    FillListingFolder(folder);
    HWND lb = MakeList(0);
    // DlgDirList finds both controls through the parent by id: the list by 7 and this label by 8,
    // in which it shows the folder.
    HWND label = CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 200, 10, 150, 20, parent_,
                                reinterpret_cast<HMENU>(8), nullptr, nullptr);
    ASSERT_NE(label, nullptr);
    char path[256];
    // The buffer is input and output in one: DlgDirList writes the bare pattern back over the
    // path, so each further call needs it filled again.
    std::snprintf(path, sizeof(path), "%s/*.txt", folder.Path().c_str());
    ASSERT_TRUE(DlgDirList(parent_, path, 7, 8, DDL_DIRECTORY));
    EXPECT_STREQ(path, "*.txt");  // the pattern alone comes back
    char shown[256] = {};
    GetWindowText(label, shown, sizeof(shown));
    // The temporary folder may be reached through a symbolic link, so the label is compared with
    // the resolved path.
    std::string canonical = std::filesystem::canonical(folder.Path()).string();
    EXPECT_EQ(shown, canonical);
    EXPECT_EQ(SendMessage(lb, LB_GETCOUNT, 0, 0), 4);  // [..] [sub] a.txt b.txt

    char picked[64];
    // FALSE means both no selection and a file; just a folder gives TRUE. The text tells the first
    // two apart, being empty when nothing is selected.
    EXPECT_FALSE(DlgDirSelectEx(parent_, picked, sizeof(picked), 7));  // nothing selected
    EXPECT_STREQ(picked, "");
    SendMessage(lb, LB_SETCURSEL, 3, 0);
    EXPECT_FALSE(DlgDirSelectEx(parent_, picked, sizeof(picked), 7));
    EXPECT_STREQ(picked, "b.txt");
    SendMessage(lb, LB_SETCURSEL, 1, 0);
    EXPECT_TRUE(DlgDirSelectEx(parent_, picked, sizeof(picked), 7));
    // The brackets are gone and a slash is added, so a pattern can be appended directly to make
    // the next path.
    EXPECT_STREQ(picked, "sub/");
    // Room for two characters and the terminating null. The answer still says that a folder is
    // selected, although its name is cut.
    char tiny[3];
    EXPECT_TRUE(DlgDirSelectEx(parent_, tiny, sizeof(tiny), 7));
    EXPECT_STREQ(tiny, "su");  // cut to the buffer

    // A relative path goes on from the folder shown, not from the process's folder.
    std::string cwdBefore = std::filesystem::current_path().string();
    std::snprintf(path, sizeof(path), "sub/*");
    ASSERT_TRUE(DlgDirList(parent_, path, 7, 8, DDL_DIRECTORY));
    EXPECT_EQ(SendMessage(lb, LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(Text(lb, 1), "inner.txt");
    SendMessage(lb, LB_SETCURSEL, 0, 0);
    EXPECT_TRUE(DlgDirSelectEx(parent_, picked, sizeof(picked), 7));
    EXPECT_STREQ(picked, "../");
    std::snprintf(path, sizeof(path), "%s*.log", picked);
    ASSERT_TRUE(DlgDirList(parent_, path, 7, 8, 0));
    EXPECT_EQ(SendMessage(lb, LB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(Text(lb, 0), "c.log");
    GetWindowText(label, shown, sizeof(shown));
    EXPECT_EQ(shown, canonical);
    // The folder shown belongs to the list; walking through folders must not change the working
    // folder of the process.
    EXPECT_EQ(std::filesystem::current_path().string(), cwdBefore);

    EXPECT_FALSE(DlgDirList(parent_, path, 99, 8, 0));  // no such control
    std::snprintf(path, sizeof(path), "%s/missing/*", folder.Path().c_str());
    EXPECT_FALSE(DlgDirList(parent_, path, 7, 8, 0));
    EXPECT_FALSE(DlgDirSelectEx(parent_, picked, sizeof(picked), 99));
    EXPECT_FALSE(DlgDirSelectEx(parent_, nullptr, 10, 7));
}

TEST_F(ListBoxTest, OwnerAnswersKeysOfKeyboardInputLists) {
    struct Case {
        LRESULT answer;
        int key;
        int selection;
    };
    // Each case starts at item 1 of five. Answer 0 to End selects 0 and not the last item, so the
    // owner's answer replaces the list's own step. Answer 99 names no item, and the Down key then
    // moves to 2 as if the owner had answered -1.
    const Case cases[] = {
        {-2, VK_DOWN, 1},                    // handled by the owner
        {-1, VK_DOWN, 2},                    // the list's own step
        {3, VK_DOWN, 3},                     // the owner names the item
        {0, VK_END, 0},   {99, VK_DOWN, 2},  // no such item: the list's own step
        {3, 0x71, 3},  // F2, a key the list ignores, still goes to the owner's item
    };
    for (const Case& c : cases) {
        HWND lb = MakeList(LBS_WANTKEYBOARDINPUT | LBS_NOTIFY);
        Add(lb, {"a", "b", "c", "d", "e"});
        SendMessage(lb, LB_SETCURSEL, 1, 0);
        SetFocus(lb);
        display_.PumpUntilIdle();
        // The answer and an empty log have to be in place before the key is pressed, as the list
        // asks its owner while it handles the key.
        Owner().keys.clear();
        Owner().keyAnswer = c.answer;
        display_.PressKey(c.key);
        display_.PumpUntilIdle();
        EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), c.selection) << c.answer << " " << c.key;
        ASSERT_FALSE(Owner().keys.empty());
        EXPECT_EQ(Owner().keys[0].first, WM_VKEYTOITEM);
        EXPECT_EQ(LOWORD(Owner().keys[0].second), c.key);
        // The position is the one before the key takes effect, which is why it is 1 in each case.
        EXPECT_EQ(HIWORD(Owner().keys[0].second), 1);  // the focus item
        DestroyWindow(lb);
    }
}

TEST_F(ListBoxTest, OwnerAnswersCharactersOfListsWithoutStrings) {
    HWND lb = MakeList(LBS_WANTKEYBOARDINPUT | LBS_OWNERDRAWFIXED);
    for (ULONG_PTR d : {0x10, 0x20, 0x30, 0x40})
        SendMessage(lb, LB_ADDSTRING, 0, static_cast<LPARAM>(d));
    SendMessage(lb, LB_SETCURSEL, 0, 0);
    SetFocus(lb);
    display_.PumpUntilIdle();
    Owner().keyAnswer = 2;
    SendMessage(lb, WM_CHAR, 'x', 0);
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 2);
    std::vector<std::pair<UINT, WPARAM>> chars;
    // The key log takes both kinds of question, so the characters are picked out before they are
    // counted.
    for (auto& k : Owner().keys)
        if (k.first == WM_CHARTOITEM) chars.push_back(k);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(LOWORD(chars[0].second), 'x');
    EXPECT_EQ(HIWORD(chars[0].second), 0);
    // With -2 the owner has dealt with the character, and the selection stays at the item 2 chosen
    // before.
    Owner().keyAnswer = -2;
    SendMessage(lb, WM_CHAR, 'y', 0);
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 2);

    // A list with strings searches by itself; the owner is not asked for characters.
    HWND strings = MakeList(LBS_WANTKEYBOARDINPUT);
    Add(strings, {"apple", "cherry"});
    Owner().keys.clear();
    Owner().keyAnswer = -1;
    // Finds "cherry" by its first letter. The owner would have answered -1, but the empty log
    // shows that it was not even asked.
    SendMessage(strings, WM_CHAR, 'c', 0);
    EXPECT_EQ(SendMessage(strings, LB_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(Owner().keys.empty());
}

TEST_F(ListBoxTest, HorizontalExtentStorageAndLocale) {
    HWND lb = MakeList(WS_HSCROLL | LBS_NOINTEGRALHEIGHT);
    Add(lb, {"wide"});
    EXPECT_EQ(SendMessage(lb, LB_GETHORIZONTALEXTENT, 0, 0), 0);
    SendMessage(lb, LB_SETHORIZONTALEXTENT, 400, 0);
    EXPECT_EQ(SendMessage(lb, LB_GETHORIZONTALEXTENT, 0, 0), 400);
    RECT client;
    GetClientRect(lb, &client);
    // Scrolling to the end puts the last pixel of the extent at the right edge. With a client 150
    // wide the position is 400 - 150 = 250, and the item starts at -250.
    SendMessage(lb, WM_HSCROLL, SB_RIGHT, 0);
    RECT rc{};
    SendMessage(lb, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rc));
    EXPECT_EQ(rc.left, client.right - 400);  // scrolled to show the end of the extent
    EXPECT_EQ(rc.right, client.right);
    EXPECT_EQ(GetScrollPos(lb, SB_HORZ), 400 - client.right);
    SendMessage(lb, WM_HSCROLL, SB_LEFT, 0);
    SendMessage(lb, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rc));
    EXPECT_EQ(rc.left, 0);

    // Room is asked for 100 items on top of the one already there, hence at least 101.
    EXPECT_GE(SendMessage(lb, LB_INITSTORAGE, 100, 2000), 101);
    // A request of 2 to the power of 40 items has to be turned down with LB_ERRSPACE, and the item
    // already in the list survives it.
    EXPECT_EQ(SendMessage(lb, LB_INITSTORAGE, static_cast<WPARAM>(1) << 40, 0), LB_ERRSPACE);
    EXPECT_EQ(SendMessage(lb, LB_GETCOUNT, 0, 0), 1);
    LRESULT first = SendMessage(lb, LB_GETLOCALE, 0, 0);
    // Setting a locale answers with the one in force before. Locale 0 is refused.
    EXPECT_EQ(SendMessage(lb, LB_SETLOCALE, 0x0804, 0), first);
    EXPECT_EQ(SendMessage(lb, LB_GETLOCALE, 0, 0), 0x0804);
    EXPECT_EQ(SendMessage(lb, LB_SETLOCALE, 0, 0), LB_ERR);
}

}  // namespace
