// CComboBox over a live control on the headless display.
#include "platform/combo_box_ctrl.h"

#include <gtest/gtest.h>

#include "control_classes_fixture.h"

namespace {

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class ComboBoxCtrlTest : public ControlClassesTest {};

// ---- Combo box
// ------------------------------------------------------------------------------------

TEST_F(ComboBoxCtrlTest, ComboBoxItemMembersAndErrors) {
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWN, Box(5, 5, 150, 150), &host_, kFirstId));
    EXPECT_EQ(combo.AddString("red"), 0);
    EXPECT_EQ(combo.AddString("green"), 1);
    // Inserting in front moves the others down, so from here on blue is 0, red is 1 and green is
    // 2. The indices in the rest of the test depend on this order.
    EXPECT_EQ(combo.InsertString(0, "blue"), 0);
    EXPECT_EQ(combo.GetCount(), 3);
    CString text;
    combo.GetLBText(2, text);
    EXPECT_EQ(text, "green");
    EXPECT_EQ(combo.GetLBTextLen(0), 4);
    // This overload gets no buffer size. The caller must leave room for the text and its closing
    // null, here 3 + 1 characters.
    char buffer[16] = {};
    EXPECT_EQ(combo.GetLBText(1, buffer), 3);
    EXPECT_STREQ(buffer, "red");

    // A start of -1 searches from the first item. FindString accepts a prefix and FindStringExact
    // needs the whole text, both ignoring case: "GR" finds green, while "re" is only part of red
    // and fails.
    EXPECT_EQ(combo.FindString(-1, "GR"), 2);
    EXPECT_EQ(combo.FindStringExact(-1, "Red"), 1);
    EXPECT_EQ(combo.FindStringExact(-1, "re"), CB_ERR);
    // Selecting, by text or by index, also copies the item's text into the edit field, which is
    // what Text() reads back.
    EXPECT_EQ(combo.SelectString(-1, "bl"), 0);
    EXPECT_EQ(combo.GetCurSel(), 0);
    EXPECT_EQ(Text(combo), "blue");
    EXPECT_EQ(combo.SetCurSel(2), 2);
    EXPECT_EQ(Text(combo), "green");

    // The item keeps just the address, so the variable has to live as long as the item's data is
    // in use.
    int payload = 0;
    EXPECT_NE(combo.SetItemDataPtr(1, &payload), CB_ERR);
    EXPECT_EQ(combo.GetItemDataPtr(1), &payload);
    EXPECT_NE(combo.SetItemData(0, 77), CB_ERR);
    EXPECT_EQ(combo.GetItemData(0), 77u);

    // The members return different types; wrapping each call as an LRESULT lets one loop compare
    // them all with CB_ERR.
    struct Case {
        const char* name;
        std::function<LRESULT()> call;
    };
    const std::vector<Case> errors = {
        {"GetLBText", [&] { return combo.GetLBText(9, buffer); }},
        {"GetLBText into no buffer", [&] { return combo.GetLBText(0, nullptr); }},
        {"GetLBTextLen", [&] { return combo.GetLBTextLen(9); }},
        {"SetCurSel", [&] { return combo.SetCurSel(9); }},
        {"DeleteString", [&] { return combo.DeleteString(9); }},
        {"GetItemData", [&] { return static_cast<LRESULT>(combo.GetItemData(9)); }},
        {"SetItemData", [&] { return combo.SetItemData(9, 1); }},
        {"SelectString without a match", [&] { return combo.SelectString(-1, "zzz"); }},
        {"Dir without a pattern", [&] { return combo.Dir(0, nullptr); }},
    };
    for (const Case& c : errors) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), CB_ERR);
    }
    // Filled beforehand so the check can tell a string that was cleared from one that was left
    // untouched.
    text = "stale";
    combo.GetLBText(9, text);
    EXPECT_TRUE(text.IsEmpty());

    // The return value is the number of items left, 3 - 1 = 2, not the index that was deleted.
    EXPECT_EQ(combo.DeleteString(0), 2);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
}

TEST_F(ComboBoxCtrlTest, ComboBoxEditFieldAndDropDown) {
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWN, Box(5, 5, 150, 150), &host_, kFirstId));
    combo.AddString("alpha");
    combo.AddString("beta");
    combo.SetWindowText("hello");
    EXPECT_TRUE(combo.SetEditSel(1, 4));
    // The start is packed into the low word and the end into the high word: 4 * 65536 + 1 =
    // 262145. The end is exclusive, so "ell" of "hello" is selected.
    EXPECT_EQ(combo.GetEditSel(), static_cast<DWORD>(MAKELONG(1, 4)));
    EXPECT_TRUE(combo.LimitText(3));

    EXPECT_FALSE(combo.GetDroppedState());
    combo.ShowDropDown();
    EXPECT_TRUE(combo.GetDroppedState());
    CRect dropped;
    combo.GetDroppedControlRect(&dropped);
    CRect window;
    combo.GetWindowRect(&window);
    EXPECT_EQ(dropped.left, window.left);
    EXPECT_GT(dropped.Height(), window.Height()) << "the rectangle takes in the open list";
    combo.ShowDropDown(FALSE);
    EXPECT_FALSE(combo.GetDroppedState());
    combo.GetDroppedControlRect(nullptr);  // ignored

    // Index -1 addresses the edit field and 0 the list's items; each has its own height. A height
    // of zero is refused.
    int field = combo.GetItemHeight(-1);
    EXPECT_GT(field, 0);
    EXPECT_NE(combo.SetItemHeight(-1, static_cast<UINT>(field + 4)), CB_ERR);
    EXPECT_EQ(combo.GetItemHeight(-1), field + 4);
    EXPECT_EQ(combo.SetItemHeight(0, 0), CB_ERR);

    // A drop-down list has no edit field.
    CComboBox list_only;
    ASSERT_TRUE(list_only.Create(WS_VISIBLE | CBS_DROPDOWNLIST, Box(200, 5, 150, 150), &host_,
                                 kFirstId + 1));
    // CB_ERR is -1, so as a DWORD it reads 0xFFFFFFFF; the cast is needed to compare the two.
    EXPECT_EQ(list_only.GetEditSel(), static_cast<DWORD>(CB_ERR));
    EXPECT_FALSE(list_only.SetEditSel(0, 1));
    EXPECT_FALSE(list_only.LimitText(4));
}

TEST_F(ComboBoxCtrlTest, ComboBoxListSettingsAndInfo) {
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWN | WS_VSCROLL, Box(5, 5, 150, 120), &host_,
                             kFirstId));
    // Far more entries than the open list can show, so that item 10 can really be scrolled to the
    // top.
    for (int i = 0; i < 30; ++i) combo.AddString(("entry " + std::to_string(i)).c_str());

    EXPECT_FALSE(combo.GetExtendedUI());
    EXPECT_EQ(combo.SetExtendedUI(), CB_OKAY);
    EXPECT_TRUE(combo.GetExtendedUI());
    EXPECT_EQ(combo.SetExtendedUI(FALSE), CB_OKAY);
    EXPECT_FALSE(combo.GetExtendedUI());

    EXPECT_EQ(combo.GetDroppedWidth(), 150) << "never narrower than the combo box";
    EXPECT_EQ(combo.SetDroppedWidth(260), 260);
    EXPECT_EQ(combo.GetDroppedWidth(), 260);
    // As a UINT, -5 becomes a huge number and is refused. The width of 260 stays in force, as the
    // open list shows further down.
    EXPECT_EQ(combo.SetDroppedWidth(static_cast<UINT>(-5)), CB_ERR);
    // The open list is a window of its own, and its handle comes from this structure. It is
    // fetched first so that the list can be measured while it is dropped.
    COMBOBOXINFO parts{};
    ASSERT_TRUE(combo.GetComboBoxInfo(&parts));
    combo.ShowDropDown();
    CRect dropped;
    ::GetWindowRect(parts.hwndList, &dropped);
    EXPECT_EQ(dropped.Width(), 260) << "the open list takes the dropped width";
    combo.ShowDropDown(FALSE);

    EXPECT_EQ(combo.SetTopIndex(10), CB_OKAY);
    EXPECT_EQ(combo.GetTopIndex(), 10);
    EXPECT_EQ(combo.SetTopIndex(99), CB_ERR);
    combo.SetHorizontalExtent(400);
    EXPECT_EQ(combo.GetHorizontalExtent(), 400u);
    // The result is the number of items there is now room for, which may be more than was asked.
    EXPECT_GE(combo.InitStorage(50, 0), 50);
    EXPECT_EQ(combo.InitStorage(-2, 0), CB_ERRSPACE);

    // Zeroed, so the cbSize checked below must have been filled in by the call.
    COMBOBOXINFO info{};
    ASSERT_TRUE(combo.GetComboBoxInfo(&info));
    EXPECT_EQ(info.cbSize, sizeof(COMBOBOXINFO));
    EXPECT_EQ(info.hwndCombo, combo.m_hWnd);
    ASSERT_NE(info.hwndItem, nullptr);
    EXPECT_EQ(::GetParent(info.hwndItem), combo.m_hWnd)
        << "the edit field is the combo box's child";
    EXPECT_NE(info.hwndList, nullptr);
    EXPECT_FALSE(CRect(info.rcButton).IsRectEmpty());
    EXPECT_FALSE(combo.GetComboBoxInfo(nullptr));
}

TEST_F(ComboBoxCtrlTest, OwnerDrawComboBoxDrawsMeasuresSortsAndDeletesThroughItsObject) {
    TallyCombo combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT,
                             Box(10, 10, 150, 200), &host_, kFirstId));
    // The measure request comes during Create, before any item exists, so the object must already
    // be reachable then. The zero count on the host means that no request was left without an
    // object to answer it.
    EXPECT_FALSE(combo.measured.empty());
    EXPECT_EQ(host_.parent_measures, 0);
    // The control has no strings, so each number is stored as the item's data and never read as a
    // pointer. CompareItem puts 7, 2, 5 in the order 2, 5, 7 as they are added.
    for (ULONG_PTR v : {7, 2, 5}) combo.AddString(AsData(v));
    EXPECT_EQ(DataOf(combo), (std::vector<ULONG_PTR>{2, 5, 7}));
    ASSERT_FALSE(combo.compared_types.empty());
    EXPECT_EQ(combo.compared_types.front(), ODT_COMBOBOX);

    // The face shows the selection.
    combo.SetCurSel(1);
    // Forgets the draws made so far, so that what follows comes from this repaint: item 1, whose
    // data is 5.
    combo.draws.clear();
    combo.Invalidate();
    combo.UpdateWindow();
    Pump();
    ASSERT_FALSE(combo.draws.empty());
    EXPECT_EQ(combo.draws.back().itemID, 1u);
    EXPECT_EQ(combo.draws.back().itemData, 5u);
    EXPECT_TRUE(combo.draws.back().itemState & ODS_COMBOBOXEDIT);
    EXPECT_EQ(combo.draws.back().hwndItem, combo.m_hWnd);

    // The open list draws its items through the combo box's object too.
    combo.draws.clear();
    combo.ShowDropDown();
    Pump();
    std::vector<UINT> listed;
    for (const DRAWITEMSTRUCT& d : combo.draws)
        if (!(d.itemState & ODS_COMBOBOXEDIT)) listed.push_back(d.itemID);
    // An item may be drawn more than once, and unique() removes only equal neighbours, hence the
    // sort first: 0, 1, 0, 2 becomes 0, 0, 1, 2 and then 0, 1, 2.
    std::sort(listed.begin(), listed.end());
    listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
    EXPECT_EQ(listed, (std::vector<UINT>{0, 1, 2}));
    EXPECT_EQ(host_.parent_draws, 0);
    combo.ShowDropDown(FALSE);

    combo.ResetContent();
    // Emptying the list reports each item once, with its data, to the combo box's own object.
    EXPECT_EQ(combo.deleted, (std::vector<ULONG_PTR>{2, 5, 7}));
    EXPECT_EQ(host_.parent_deletes, 0);
}

}  // namespace
