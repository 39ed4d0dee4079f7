// CListCtrl over a live list view on the headless display: columns, items and their texts (one
// longer than a first buffer), item data and state, rectangles, the header object the list
// keeps, and a derived class that hears its header first and keeps the columns' widths.
#include "platform/list_ctrl.h"

#include <gtest/gtest.h>

#include <string>

#include "control_classes_fixture.h"

namespace {

class ListCtrlTest : public ControlClassesTest {};

// Refuses every resize of its columns, as a fixed grid does.
class FixedColumnsList : public CListCtrl {
public:
    int refused = 0;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (hdr != nullptr && hdr->code == HDN_BEGINTRACK) {
            ++refused;
            *pResult = 1;
            return TRUE;
        }
        return CListCtrl::OnNotify(wParam, lParam, pResult);
    }
};

TEST_F(ListCtrlTest, ColumnsItemsTextsAndRectangles) {
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, Box(0, 0, 400, 200), &host_, kFirstId));
    EXPECT_EQ(list.InsertColumn(0, "Name", LVCFMT_LEFT, 120), 0);
    EXPECT_EQ(list.InsertColumn(1, "Value", LVCFMT_RIGHT, 80), 1);
    EXPECT_EQ(list.InsertItem(0, "first"), 0);
    EXPECT_EQ(list.InsertItem(1, "second"), 1);
    const std::string longText(700, 'x');
    EXPECT_TRUE(list.SetItemText(1, 1, longText.c_str()));
    EXPECT_EQ(list.GetItemText(1, 1), longText);
    EXPECT_EQ(list.GetItemText(0, 0), "first");
    EXPECT_TRUE(list.SetItemData(0, 77));
    EXPECT_EQ(list.GetItemData(0), 77u);
    EXPECT_TRUE(list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    CRect cell;
    ASSERT_TRUE(list.GetSubItemRect(1, 1, LVIR_BOUNDS, cell));
    EXPECT_EQ(cell.left, 120);
    EXPECT_EQ(cell.Width(), 80);
    CRect row;
    ASSERT_TRUE(list.GetItemRect(1, &row, LVIR_BOUNDS));
    EXPECT_EQ(row.top, cell.top);
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header, list.GetHeaderCtrl());
    EXPECT_EQ(header->GetItemCount(), 2);
    EXPECT_EQ(list.SetExtendedStyle(LVS_EX_GRIDLINES), 0u);
    EXPECT_EQ(list.GetExtendedStyle(), LVS_EX_GRIDLINES);
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(ListCtrlTest, ADerivedListHearsItsHeaderFirst) {
    FixedColumnsList list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, Box(0, 0, 400, 200), &host_, kFirstId));
    list.InsertColumn(0, "Name", LVCFMT_LEFT, 100);
    list.InsertColumn(1, "Value", LVCFMT_LEFT, 100);
    CRect divider;
    ASSERT_TRUE(list.GetHeaderCtrl()->GetItemRect(0, &divider));
    CPoint at(divider.right - 1, divider.CenterPoint().y);
    list.GetHeaderCtrl()->ClientToScreen(&at);
    display_.MoveMouse(at.x, at.y);
    display_.PumpUntilIdle();
    display_.Press();
    display_.PumpUntilIdle();
    display_.MoveMouse(at.x + 40, at.y);
    display_.PumpUntilIdle();
    display_.Release();
    display_.PumpUntilIdle();
    EXPECT_EQ(list.refused, 1);
    EXPECT_EQ(list.GetColumnWidth(0), 100);
}

}  // namespace
