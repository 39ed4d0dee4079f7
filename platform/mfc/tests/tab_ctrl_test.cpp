// CTabCtrl over a live control on the headless display.
#include "platform/tab_ctrl.h"

#include <gtest/gtest.h>

#include "control_classes_fixture.h"

namespace {

class TabCtrlTest : public ControlClassesTest {};

// ---- Tab control
// ----------------------------------------------------------------------------------

TEST_F(TabCtrlTest, TabItemsSelectionAndGeometry) {
    // The indexes checked later depend on these inserts: "Alarms" goes in at 1 and pushes
    // "Network" to 2, so the order ends as General, Alarms, Network, Last.
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_VISIBLE, Box(10, 10, 400, 200), &host_, kFirstId));
    EXPECT_EQ(tabs.InsertItem(0, "General"), 0);
    EXPECT_EQ(tabs.InsertItem(1, "Network", 3), 1);
    EXPECT_EQ(tabs.InsertItem(TCIF_TEXT | TCIF_PARAM, 1, "Alarms", 0, 42), 1);
    EXPECT_EQ(tabs.InsertItem(9, "Last"), 3) << "a position past the end appends";
    EXPECT_EQ(tabs.GetItemCount(), 4);

    char text[32] = {};
    TCITEM item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    // The text is read back through this caller-owned buffer, and item keeps pointing at it, so
    // the second GetItem overwrites "Alarms" with the new caption.
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ASSERT_TRUE(tabs.GetItem(1, &item));
    EXPECT_STREQ(text, "Alarms");
    EXPECT_EQ(item.lParam, 42);
    TCITEM rename{};
    rename.mask = TCIF_TEXT;
    rename.pszText = const_cast<LPSTR>("Alerts");
    ASSERT_TRUE(tabs.SetItem(1, &rename));
    ASSERT_TRUE(tabs.GetItem(1, &item));
    EXPECT_STREQ(text, "Alerts");

    EXPECT_EQ(tabs.GetCurSel(), 0);
    // SetCurSel returns the selection it replaces, here 0. An index past the last tab gives -1 and
    // leaves the selection at 2.
    EXPECT_EQ(tabs.SetCurSel(2), 0);
    EXPECT_EQ(tabs.GetCurSel(), 2);
    EXPECT_EQ(tabs.SetCurSel(9), -1);
    EXPECT_EQ(tabs.GetCurSel(), 2);
    tabs.SetCurFocus(1);
    EXPECT_EQ(tabs.GetCurFocus(), 1);

    CRect first, second;
    ASSERT_TRUE(tabs.GetItemRect(0, &first));
    ASSERT_TRUE(tabs.GetItemRect(1, &second));
    // Neighbouring tabs may overlap by up to two pixels.
    EXPECT_LE(first.right, second.left + 2);
    TCHITTESTINFO hit{};
    hit.pt = second.CenterPoint();
    EXPECT_EQ(tabs.HitTest(&hit), 1);
    hit.pt = CPoint(390, 190);
    EXPECT_EQ(tabs.HitTest(&hit), -1);
    EXPECT_EQ(tabs.GetRowCount(), 1);

    // The display area of the window and back.
    CRect area(0, 0, 400, 200);
    // FALSE shrinks a window rectangle to the area below the tabs, TRUE grows it back; the round
    // trip has to be exact.
    tabs.AdjustRect(FALSE, &area);
    EXPECT_GT(area.top, first.top);
    EXPECT_LT(area.Width(), 400);
    tabs.AdjustRect(TRUE, &area);
    EXPECT_EQ(area, CRect(0, 0, 400, 200));

    EXPECT_TRUE(tabs.DeleteItem(0));
    EXPECT_EQ(tabs.GetItemCount(), 3);
    EXPECT_FALSE(tabs.DeleteItem(7));
    EXPECT_TRUE(tabs.DeleteAllItems());
    EXPECT_EQ(tabs.GetItemCount(), 0);
    EXPECT_FALSE(tabs.GetItem(0, &item));
    EXPECT_FALSE(tabs.GetItemRect(0, &first));
}

TEST_F(TabCtrlTest, TabFixedItemSize) {
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_VISIBLE | TCS_FIXEDWIDTH, Box(10, 10, 400, 200), &host_, kFirstId));
    tabs.InsertItem(0, "A");
    tabs.InsertItem(1, "Much longer caption");
    // Each call returns the size it replaces, so this 90 by 24 is what the next call must report.
    tabs.SetItemSize(CSize(90, 24));
    CSize previous = tabs.SetItemSize(CSize(70, 20));
    EXPECT_EQ(previous, CSize(90, 24));
    CRect first, second;
    ASSERT_TRUE(tabs.GetItemRect(0, &first));
    ASSERT_TRUE(tabs.GetItemRect(1, &second));
    EXPECT_EQ(first.Width(), second.Width()) << "fixed width whatever the caption";
    // The cast picks the TCITEM overload, since a bare nullptr would fit the caption overload as
    // well.
    EXPECT_EQ(tabs.InsertItem(0, static_cast<TCITEM*>(nullptr)), -1);
    EXPECT_EQ(tabs.HitTest(nullptr), -1);
}

}  // namespace
