// CListBox over a live control on the headless display.
#include "platform/list_box_ctrl.h"

#include <gtest/gtest.h>

#include "control_classes_fixture.h"

namespace {

// Fixture for the tests below. What they use from ControlClassesTest includes host_, the parent
// handed to Create, and the helpers Box, Pump and PixelOf. Control ids start at kFirstId, and
// where two lists live side by side the second takes the next id.
class ListBoxCtrlTest : public ControlClassesTest {};

// ---- List box
// -------------------------------------------------------------------------------------

TEST_F(ListBoxCtrlTest, ListBoxItemMembers) {
    // The style has no LBS_SORT, so AddString appends and the indexes follow the order of the
    // calls. "fig" inserted at 1 pushes "apple" to 2 and "plum" to 3, and an insert at -1 appends,
    // which puts "kiwi" at 4.
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_NOTIFY | LBS_HASSTRINGS, Box(5, 5, 150, 120), &host_,
                            kFirstId));
    EXPECT_EQ(list.AddString("pear"), 0);
    EXPECT_EQ(list.AddString("apple"), 1);
    EXPECT_EQ(list.AddString("plum"), 2);
    EXPECT_EQ(list.InsertString(1, "fig"), 1);
    EXPECT_EQ(list.InsertString(-1, "kiwi"), 4);
    EXPECT_EQ(list.GetCount(), 5);

    const char* expected[] = {"pear", "fig", "apple", "plum", "kiwi"};
    for (int i = 0; i < 5; ++i) {
        CString text;
        list.GetText(i, text);
        EXPECT_EQ(text, expected[i]);
        EXPECT_EQ(list.GetTextLen(i), static_cast<int>(std::strlen(expected[i])));
        // Both GetText overloads are checked. The char buffer form returns the length without the
        // terminator, so 16 bytes are ample for the longest text, "apple", which needs 6.
        char buffer[16] = {};
        EXPECT_EQ(list.GetText(i, buffer), static_cast<int>(std::strlen(expected[i])));
        EXPECT_STREQ(buffer, expected[i]);
    }

    struct FindCase {
        const char* name;
        std::function<int()> call;
        int result;
    };
    // Searches begin after the given index, so -1 starts with item 0. "pe" after 3 looks at "kiwi"
    // (4), wraps and finds "pear" at 0. The calls are kept as lambdas so that each one runs under
    // its own trace name.
    const std::vector<FindCase> finds = {
        {"prefix from the top", [&] { return list.FindString(-1, "pl"); }, 3},
        {"prefix ignores case", [&] { return list.FindString(-1, "AP"); }, 2},
        {"prefix after a start wraps", [&] { return list.FindString(3, "pe"); }, 0},
        {"prefix not found", [&] { return list.FindString(-1, "z"); }, LB_ERR},
        {"exact ignores case", [&] { return list.FindStringExact(-1, "PEAR"); }, 0},
        {"exact refuses a prefix", [&] { return list.FindStringExact(-1, "pe"); }, LB_ERR},
    };
    for (const FindCase& c : finds) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), c.result);
    }

    // SelectString both finds and selects: "ki" matches the last item, and GetCurSel must then
    // agree with the returned index.
    EXPECT_EQ(list.SelectString(-1, "ki"), 4);
    EXPECT_EQ(list.GetCurSel(), 4);
    EXPECT_EQ(list.SetCurSel(1), 1);
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(list.SetCurSel(-1), LB_ERR);  // clearing the selection answers LB_ERR, as documented
    EXPECT_EQ(list.GetCurSel(), LB_ERR);

    int payload = 0;
    EXPECT_NE(list.SetItemData(0, 0xBEEF), LB_ERR);
    EXPECT_EQ(list.GetItemData(0), 0xBEEFu);
    // The pointer goes on item 2, "apple", one place behind the item deleted below, so the later
    // check can tell data that moves with its item from data that stays at an index.
    EXPECT_NE(list.SetItemDataPtr(2, &payload), LB_ERR);
    EXPECT_EQ(list.GetItemDataPtr(2), &payload);

    // DeleteString answers the number of items left, here 5 - 1 = 4, not the index removed.
    EXPECT_EQ(list.DeleteString(1), 4);
    CString text;
    list.GetText(1, text);
    EXPECT_EQ(text, "apple");
    EXPECT_EQ(list.GetItemDataPtr(1), &payload) << "the data moves with its item";
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
}

// Bad arguments must come back as the control's error value instead of being altered or swallowed
// by the class. The list holds a single item, so index 3 is past the end in each call that uses
// it.
TEST_F(ListBoxCtrlTest, ListBoxErrorsPassThrough) {
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_HASSTRINGS, Box(5, 5, 150, 120), &host_, kFirstId));
    list.AddString("only");
    char buffer[16];
    CRect rect;
    struct Case {
        const char* name;
        std::function<LRESULT()> call;
    };
    // The cases share one list and run in order. Each is expected to fail without changing it,
    // which the count of 1 after the loop confirms. The lambdas return LRESULT so that int results
    // and the unsigned item data can be compared with LB_ERR alike, hence the cast on GetItemData.
    const std::vector<Case> cases = {
        {"GetText of a missing item", [&] { return list.GetText(3, buffer); }},
        {"GetText into no buffer", [&] { return list.GetText(0, nullptr); }},
        {"GetTextLen", [&] { return list.GetTextLen(3); }},
        {"SetCurSel", [&] { return list.SetCurSel(3); }},
        {"DeleteString", [&] { return list.DeleteString(3); }},
        {"InsertString past the end", [&] { return list.InsertString(5, "x"); }},
        {"GetItemData", [&] { return static_cast<LRESULT>(list.GetItemData(3)); }},
        {"SetItemData", [&] { return list.SetItemData(3, 1); }},
        {"GetItemRect", [&] { return list.GetItemRect(3, &rect); }},
        {"GetItemRect into no rectangle", [&] { return list.GetItemRect(0, nullptr); }},
        {"SelectString without a match", [&] { return list.SelectString(-1, "zzz"); }},
        {"SetSel on a single-selection list", [&] { return list.SetSel(0); }},
        {"Dir without a pattern", [&] { return list.Dir(0, nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), LB_ERR);
    }
    // The CString overload has no result to test, so failure shows in the text: the old content
    // must be gone, not left looking like an answer.
    CString text = "stale";
    list.GetText(3, text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(list.GetCount(), 1);
    // A null array gives 0 here, not LB_ERR as the calls in the table do.
    EXPECT_EQ(list.GetSelItems(4, nullptr), 0);
}

TEST_F(ListBoxCtrlTest, ListBoxMultipleSelection) {
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_HASSTRINGS | LBS_EXTENDEDSEL, Box(5, 5, 150, 120),
                            &host_, kFirstId));
    for (const char* s : {"a", "b", "c", "d", "e"}) list.AddString(s);
    // SetSel answers 0 on success, not the index or a count. The selecting flag is left to its
    // default, which selects.
    EXPECT_EQ(list.SetSel(0), 0);
    EXPECT_EQ(list.SetSel(3), 0);
    EXPECT_EQ(list.GetSelCount(), 2);
    EXPECT_GT(list.GetSel(3), 0);
    EXPECT_EQ(list.GetSel(2), 0);
    int items[8] = {};
    ASSERT_EQ(list.GetSelItems(8, items), 2);
    EXPECT_EQ(items[0], 0);
    EXPECT_EQ(items[1], 3);
    // The -7 is a marker. Two items are still selected, but with room for one only items[0] may be
    // written, so the marker has to survive.
    items[1] = -7;
    EXPECT_EQ(list.GetSelItems(1, items), 1);
    EXPECT_EQ(items[1], -7) << "never more than the room given";

    // Index -1 addresses all the items at once, so this clears the selection before the range
    // test.
    EXPECT_EQ(list.SetSel(-1, FALSE), 0);
    EXPECT_EQ(list.GetSelCount(), 0);
    // Both ends of the range are included: 1 to 3 selects items 1, 2 and 3.
    EXPECT_EQ(list.SelItemRange(TRUE, 1, 3), 0);
    EXPECT_EQ(list.GetSelCount(), 3);
    ASSERT_EQ(list.GetSelItems(8, items), 3);
    EXPECT_EQ(items[0], 1);
    EXPECT_EQ(items[2], 3);

    list.SetAnchorIndex(2);
    EXPECT_EQ(list.GetAnchorIndex(), 2);
    EXPECT_EQ(list.SetCaretIndex(4), 0);
    EXPECT_EQ(list.GetCaretIndex(), 4);
}

TEST_F(ListBoxCtrlTest, ListBoxGeometry) {
    // LBS_NOINTEGRALHEIGHT keeps the list at the height asked for. Otherwise it could shrink to
    // whole rows, and the fixed point at y = 90 further down would no longer be sure to lie inside
    // it.
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT, Box(5, 5, 150, 100),
                            &host_, kFirstId));
    for (int i = 0; i < 20; ++i) list.AddString(("item " + std::to_string(i)).c_str());
    int height = list.GetItemHeight(0);
    ASSERT_GT(height, 0);

    CRect rect;
    ASSERT_NE(list.GetItemRect(2, &rect), LB_ERR);
    EXPECT_EQ(rect.top, 2 * height);
    EXPECT_EQ(rect.Height(), height);

    BOOL outside = TRUE;
    // The point is in client coordinates, halfway down the row of item 2. The flag starts as TRUE
    // so that the call has to clear it.
    EXPECT_EQ(list.ItemFromPoint(CPoint(10, rect.top + height / 2), outside), 2u);
    EXPECT_FALSE(outside);

    // With item 5 on top, item 6 is the second visible row and starts one row height down, while
    // the first row now answers 5. An index of 50 is past the 20 items and is refused.
    EXPECT_EQ(list.SetTopIndex(5), 0);
    EXPECT_EQ(list.GetTopIndex(), 5);
    ASSERT_NE(list.GetItemRect(6, &rect), LB_ERR);
    EXPECT_EQ(rect.top, height) << "item rectangles follow the scrolling";
    EXPECT_EQ(list.ItemFromPoint(CPoint(10, height / 2), outside), 5u);
    EXPECT_EQ(list.SetTopIndex(50), LB_ERR);

    // A short list: a point below the last item is outside, nearest the last item.
    list.ResetContent();
    list.AddString("x");
    list.AddString("y");
    EXPECT_EQ(list.ItemFromPoint(CPoint(10, 90), outside), 1u);
    EXPECT_TRUE(outside);

    EXPECT_NE(list.SetItemHeight(0, 30), LB_ERR);
    EXPECT_EQ(list.GetItemHeight(0), 30);
    // A height of 30 is taken, but 300 is refused with LB_ERR.
    EXPECT_EQ(list.SetItemHeight(0, 300), LB_ERR);
}

TEST_F(ListBoxCtrlTest, OwnerDrawListBoxMeasuresAndDrawsThroughItsObject) {
    SwatchList list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                            Box(10, 10, 120, 100), &host_, kFirstId));
    // A fixed-height owner-drawn list asks for its row height while it is being created, so the
    // measure is already recorded before any item is added. It has to reach the list object and
    // not the parent, whose counter stays 0.
    ASSERT_FALSE(list.measured.empty());
    EXPECT_EQ(list.measured.front(), ODT_LISTBOX);
    EXPECT_EQ(host_.parent_measures, 0);
    EXPECT_EQ(list.GetItemHeight(0), 18);

    const COLORREF colours[] = {RGB(200, 0, 0), RGB(0, 0, 200), RGB(0, 150, 0)};
    // AddString returns the new index, which SetItemData uses at once. The colour travels as item
    // data, separate from the text "x", because the list has LBS_HASSTRINGS.
    for (COLORREF c : colours) list.SetItemData(list.AddString("x"), c);
    // Painting has to be finished before the draw records and pixels are read. More than three
    // draws are accepted, since a row may be painted more than once.
    list.Invalidate();
    list.UpdateWindow();
    Pump();
    ASSERT_EQ(list.drawn.size() >= 3, true);
    EXPECT_EQ(host_.parent_draws, 0);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CRect rect;
        ASSERT_NE(list.GetItemRect(i, &rect), LB_ERR);
        EXPECT_EQ(rect.Height(), 18);
        // Samples the middle of the 18-pixel row: item 1 starts at 18 and is read at y = 27.
        EXPECT_EQ(PixelOf(list, 60, rect.top + 9), colours[i]);
    }
}

TEST_F(ListBoxCtrlTest, ListWithoutStringsTakesTheTextArgumentAsItemData) {
    SwatchList list;
    ASSERT_TRUE(
        list.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED, Box(10, 10, 120, 100), &host_, kFirstId));
    // Without LBS_HASSTRINGS the text argument is stored as a plain number, so these made-up
    // pointers must never be read as strings.
    const auto first = reinterpret_cast<LPCSTR>(static_cast<UINT_PTR>(0x1234));
    EXPECT_EQ(list.AddString(first), 0);
    EXPECT_EQ(list.AddString(nullptr), 1);
    // Inserting at 0 moves the others down, giving the data 7, 0x1234, 0. The finds below compare
    // those values, so 0x1234 is found at 1 and null at 2.
    EXPECT_EQ(list.InsertString(0, reinterpret_cast<LPCSTR>(static_cast<UINT_PTR>(7))), 0);
    EXPECT_EQ(list.GetItemData(0), 7u);
    EXPECT_EQ(list.GetItemData(1), 0x1234u);
    EXPECT_EQ(list.GetItemData(2), 0u) << "a null item is data 0";
    EXPECT_EQ(list.FindStringExact(-1, first), 1);
    EXPECT_EQ(list.FindString(-1, nullptr), 2);

    // A list with strings takes a null text as an empty item.
    CListBox strings;
    ASSERT_TRUE(
        strings.Create(WS_VISIBLE | LBS_HASSTRINGS, Box(200, 10, 120, 100), &host_, kFirstId + 1));
    EXPECT_EQ(strings.AddString(nullptr), 0);
    EXPECT_EQ(strings.GetTextLen(0), 0);
}

TEST_F(ListBoxCtrlTest, SortedOwnerDrawListOrdersAndDeletesThroughItsObject) {
    struct Case {
        const char* name;
        std::vector<ULONG_PTR> added;
        std::vector<ULONG_PTR> order;
    };
    const Case cases[] = {
        {"reversed", {5, 3, 1}, {1, 3, 5}},
        {"mixed with equal items", {4, 9, 4, 1}, {1, 4, 4, 9}},
        {"already sorted", {1, 2, 3}, {1, 2, 3}},
        {"one item", {8}, {8}},
    };
    UINT id = kFirstId;
    // Every case gets a fresh list under its own id. A single item needs no comparison, so the
    // compare record is checked only for longer cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NumberList<CListBox> list;
        ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_SORT, Box(10, 10, 120, 100),
                                &host_, id++));
        for (ULONG_PTR v : c.added) EXPECT_NE(list.AddString(AsData(v)), LB_ERR);
        EXPECT_EQ(DataOf(list), c.order);
        if (c.added.size() > 1) {
            ASSERT_FALSE(list.compared_types.empty());
            EXPECT_EQ(list.compared_types.front(), ODT_LISTBOX);
        }
        // The window is destroyed while the C++ object is still alive, so the object can record
        // the deletes. The records are sorted before comparing because their order is not part of
        // this check.
        list.DestroyWindow();
        std::vector<ULONG_PTR> deleted = list.deleted;
        std::sort(deleted.begin(), deleted.end());
        EXPECT_EQ(deleted, c.order) << "each item is deleted once when the list goes";
    }
    EXPECT_EQ(host_.parent_deletes, 0);

    // InsertString keeps its position; DeleteString and ResetContent tell about each item.
    NumberList<CListBox> list;
    ASSERT_TRUE(
        list.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_SORT, Box(10, 10, 120, 100), &host_, id));
    // The values sort to 10, 20, 30. InsertString does not sort, so 99 stays in front, and index 2
    // is then 20, the item deleted next.
    for (ULONG_PTR v : {30, 10, 20}) list.AddString(AsData(v));
    EXPECT_EQ(list.InsertString(0, AsData(99)), 0);
    EXPECT_EQ(DataOf(list), (std::vector<ULONG_PTR>{99, 10, 20, 30}));
    EXPECT_EQ(list.DeleteString(2), 3);
    EXPECT_EQ(list.deleted, std::vector<ULONG_PTR>{20});
    list.ResetContent();
    // ResetContent reports the remaining items in index order after the 20 already recorded. The
    // list is then empty, so destroying the window must report nothing more.
    EXPECT_EQ(list.deleted, (std::vector<ULONG_PTR>{20, 99, 10, 30}));
    list.deleted.clear();
    list.DestroyWindow();
    EXPECT_TRUE(list.deleted.empty());
}

TEST_F(ListBoxCtrlTest, ListBoxColumnsExtentStorageAndTabStops) {
    CListBox columns;
    ASSERT_TRUE(columns.Create(WS_VISIBLE | LBS_HASSTRINGS | LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT,
                               Box(10, 10, 300, 60), &host_, kFirstId));
    for (int i = 0; i < 12; ++i) columns.AddString(("c" + std::to_string(i)).c_str());
    columns.SetColumnWidth(90);
    CRect first, next;
    ASSERT_NE(columns.GetItemRect(0, &first), LB_ERR);
    EXPECT_EQ(first.Width(), 90);
    // Rows that fit into the height of 60, which LBS_NOINTEGRALHEIGHT keeps as asked. The item
    // with this index is the first of the second column, so its left edge is 90 and its top is 0.
    int per_column = 60 / columns.GetItemHeight(0);
    ASSERT_NE(columns.GetItemRect(per_column, &next), LB_ERR);
    EXPECT_EQ(next.left, 90) << "the next column starts one column width further";
    EXPECT_EQ(next.top, 0);

    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_HASSTRINGS | LBS_USETABSTOPS | WS_HSCROLL,
                            Box(10, 80, 200, 80), &host_, kFirstId + 1));
    EXPECT_EQ(list.GetHorizontalExtent(), 0);
    list.SetHorizontalExtent(640);
    EXPECT_EQ(list.GetHorizontalExtent(), 640);
    // The answer is the number of items there is room for, which may exceed the 100 asked for. A
    // negative count gives LB_ERRSPACE, not LB_ERR.
    EXPECT_GE(list.InitStorage(100, 1000), 100);
    EXPECT_EQ(list.InitStorage(-1, 0), LB_ERRSPACE);

    int stops[2] = {16, 64};
    // Three forms: an array of stops, one distance for all stops, and the default stops. A null
    // array or a negative count is refused with FALSE.
    EXPECT_TRUE(list.SetTabStops(2, stops));
    EXPECT_TRUE(list.SetTabStops(24));
    list.SetTabStops();
    EXPECT_FALSE(list.SetTabStops(2, nullptr));
    EXPECT_FALSE(list.SetTabStops(-3, stops));
}

TEST_F(ListBoxCtrlTest, ListAndComboDirListAFolder) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    fs::path folder = fs::temp_directory_path() / ("tarvex-ctrl-dir-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const char* name : {"beta.txt", "alpha.txt", "notes.log"})
        std::ofstream(folder / name) << "x";
    // Cleans up in its destructor because a failing ASSERT returns from the test early. The
    // error_code form of remove_all reports failure without throwing a filesystem error out of the
    // destructor.
    struct Removal {
        fs::path path;
        ~Removal() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } removal{folder};
    std::string pattern = (folder / "*.txt").string();

    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_HASSTRINGS | LBS_SORT, Box(10, 10, 200, 100), &host_,
                            kFirstId));
    // Dir answers the index of the last name added, so two matches give 1. "beta.txt" was written
    // first, so finding "alpha.txt" at 0 shows the LBS_SORT order, and "notes.log" does not match
    // the pattern.
    EXPECT_EQ(list.Dir(DDL_READWRITE, pattern.c_str()), 1);
    ASSERT_EQ(list.GetCount(), 2);
    CString text;
    list.GetText(0, text);
    EXPECT_EQ(text, "alpha.txt");
    list.GetText(1, text);
    EXPECT_EQ(text, "beta.txt");

    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT | CBS_HASSTRINGS,
                             Box(220, 10, 200, 100), &host_, kFirstId + 1));
    EXPECT_GE(combo.Dir(DDL_READWRITE, (folder / "*.log").string().c_str()), 0);
    ASSERT_EQ(combo.GetCount(), 1);
    combo.GetLBText(0, text);
    EXPECT_EQ(text, "notes.log");

    EXPECT_EQ(list.Dir(DDL_READWRITE, (folder / "missing" / "*.txt").string().c_str()), LB_ERR);
}

}  // namespace
