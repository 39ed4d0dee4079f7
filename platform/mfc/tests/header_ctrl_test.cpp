// CHeaderCtrl over a live control on the headless display.
#include "platform/header_ctrl.h"

#include <gtest/gtest.h>

#include "control_classes_fixture.h"

namespace {

// Drives a header control through its wrapper on a live window and compares what it reports with
// what was put in. Each test creates its own control as a child of the inherited host_, so no
// items carry over between tests. The tests cover item geometry and display order, layout and
// refused arguments, image lists shared with a tab control, and a draw request that travels from
// the parent window back to the child.
class HeaderCtrlTest : public ControlClassesTest {};

// ---- Header
// ---------------------------------------------------------------------------------------

HDITEM Column(const char* text, int width) {
    // The item only borrows the text pointer, so the string must live until the insertion; the
    // literals passed here do. The cast is needed because the same field also serves as an output
    // buffer when an item is read.
    HDITEM item{};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    item.pszText = const_cast<LPSTR>(text);
    item.cxy = width;
    item.fmt = HDF_LEFT | HDF_STRING;
    return item;
}

TEST_F(HeaderCtrlTest, HeaderItemsGeometryAndOrder) {
    CHeaderCtrl header;
    ASSERT_TRUE(header.Create(WS_VISIBLE | HDS_BUTTONS, Box(0, 0, 400, 24), &host_, kFirstId));
    HDITEM name = Column("Name", 100), size = Column("Size", 60), kind = Column("Kind", 80);
    EXPECT_EQ(header.InsertItem(0, &name), 0);
    EXPECT_EQ(header.InsertItem(1, &size), 1);
    // Inserting at 1 again pushes Size along to 2, so the items are now Name 100, Kind 80 and Size
    // 60.
    EXPECT_EQ(header.InsertItem(1, &kind), 1);
    EXPECT_EQ(header.GetItemCount(), 3);

    char text[32] = {};
    HDITEM got{};
    got.mask = HDI_TEXT | HDI_WIDTH;
    got.pszText = text;
    got.cchTextMax = sizeof text;
    ASSERT_TRUE(header.GetItem(1, &got));
    EXPECT_STREQ(text, "Kind");
    EXPECT_EQ(got.cxy, 80);

    HDITEM wider{};
    // Only the width is flagged, so the null text pointer in this zeroed item does not replace the
    // title.
    wider.mask = HDI_WIDTH;
    wider.cxy = 120;
    ASSERT_TRUE(header.SetItem(0, &wider));
    CRect rect;
    ASSERT_TRUE(header.GetItemRect(0, &rect));
    EXPECT_EQ(rect.Width(), 120);
    ASSERT_TRUE(header.GetItemRect(1, &rect));
    // Item 1 begins where the widened item 0 ends, at 120, and its own 80 carries it to 200.
    EXPECT_EQ(rect.left, 120);
    EXPECT_EQ(rect.right, 200);

    HDHITTESTINFO hit{};
    hit.pt = CPoint(150, 10);
    EXPECT_EQ(header.HitTest(&hit), 1);
    EXPECT_TRUE(hit.flags & HHT_ONHEADER);
    // The three widths end at 120 + 80 + 60 = 260, so 390 is inside the control but past the last
    // item.
    hit.pt = CPoint(390, 10);
    EXPECT_EQ(header.HitTest(&hit), -1);
    EXPECT_EQ(header.HitTest(nullptr), -1);

    int order[3] = {};
    ASSERT_TRUE(header.GetOrderArray(order));
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[2], 2);
    // The position is the subscript and the item index is the value: {2, 1, 0} shows Size first,
    // and OrderToIndex(0) therefore gives 2.
    int reversed[3] = {2, 1, 0};
    ASSERT_TRUE(header.SetOrderArray(3, reversed));
    ASSERT_TRUE(header.GetOrderArray(order, 3));
    EXPECT_EQ(order[0], 2);
    EXPECT_EQ(order[2], 0);
    EXPECT_EQ(header.OrderToIndex(0), 2);

    // Deletion goes by item index, not position, so this removes Size although it is now displayed
    // first.
    EXPECT_TRUE(header.DeleteItem(2));
    EXPECT_EQ(header.GetItemCount(), 2);
}

TEST_F(HeaderCtrlTest, HeaderLayoutAndErrors) {
    CHeaderCtrl header;
    ASSERT_TRUE(header.Create(WS_VISIBLE | HDS_BUTTONS, Box(0, 0, 300, 24), &host_, kFirstId));
    HDITEM item = Column("A", 50);
    header.InsertItem(0, &item);

    // The rectangle is both input and output: Layout reads the space on offer and then moves its
    // top, while pos receives the header's placement.
    CRect area(0, 0, 300, 200);
    WINDOWPOS pos{};
    HDLAYOUT layout{&area, &pos};
    ASSERT_TRUE(header.Layout(&layout));
    EXPECT_GT(pos.cy, 0);
    EXPECT_EQ(pos.cx, 300);
    EXPECT_EQ(area.top, pos.cy) << "the header's height is taken off the top";
    HDLAYOUT empty{nullptr, nullptr};
    EXPECT_FALSE(header.Layout(&empty));
    EXPECT_FALSE(header.Layout(nullptr));

    HDITEM got{};
    got.mask = HDI_WIDTH;
    CRect rect;
    int order[4];
    EXPECT_FALSE(header.GetItem(5, &got));
    EXPECT_FALSE(header.GetItem(0, nullptr));
    EXPECT_FALSE(header.SetItem(5, &got));
    EXPECT_FALSE(header.GetItemRect(5, &rect));
    EXPECT_FALSE(header.GetItemRect(0, nullptr));
    EXPECT_FALSE(header.DeleteItem(5));
    EXPECT_EQ(header.InsertItem(0, nullptr), -1);
    EXPECT_FALSE(header.GetOrderArray(nullptr));
    EXPECT_FALSE(header.GetOrderArray(order, 0)) << "no room for the items";
    EXPECT_FALSE(header.SetOrderArray(-1, order));
    EXPECT_EQ(header.GetItemCount(), 1);
}

TEST_F(HeaderCtrlTest, HeaderAndTabImageLists) {
    // Declared ahead of both controls, so the lists are destroyed after them.
    CImageList first, second;
    ASSERT_TRUE(first.Create(16, 16, ILC_COLOR32, 2, 2));
    ASSERT_TRUE(second.Create(16, 16, ILC_COLOR32, 2, 2));
    CHeaderCtrl header;
    ASSERT_TRUE(header.Create(WS_VISIBLE, Box(0, 0, 300, 24), &host_, kFirstId));
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_VISIBLE, Box(0, 40, 300, 100), &host_, kFirstId + 1));

    EXPECT_EQ(header.GetImageList(), nullptr);
    EXPECT_EQ(header.SetImageList(&first), nullptr);
    EXPECT_EQ(header.GetImageList(), &first);
    EXPECT_EQ(header.SetImageList(&second), &first);
    // The cast picks the handle overload, which also returns the previous list as a handle.
    EXPECT_EQ(header.SetImageList(static_cast<HIMAGELIST>(nullptr)), second.GetSafeHandle());
    EXPECT_EQ(header.GetImageList(), nullptr);

    EXPECT_EQ(tabs.GetImageList(), nullptr);
    EXPECT_EQ(tabs.SetImageList(&first), nullptr);
    EXPECT_EQ(tabs.GetImageList(), &first);
    EXPECT_EQ(tabs.SetImageList(second.GetSafeHandle()), first.GetSafeHandle());
    // The list was set by handle but comes back as the address of second, so the handle is mapped
    // to its existing wrapper object.
    EXPECT_EQ(tabs.SetImageList(static_cast<CImageList*>(nullptr)), &second);
    EXPECT_EQ(tabs.GetImageList(), nullptr);
}

class TallyHeader : public CHeaderCtrl {
public:
    std::vector<UINT> drawn;
    void DrawItem(LPDRAWITEMSTRUCT dis) override { drawn.push_back(dis->itemID); }
};

TEST_F(HeaderCtrlTest, HeaderDrawItemIsReachedByReflection) {
    TallyHeader header;
    ASSERT_TRUE(header.Create(WS_VISIBLE, Box(0, 0, 300, 24), &host_, kFirstId));
    DRAWITEMSTRUCT dis{};
    dis.CtlType = 100;  // a header item
    dis.CtlID = kFirstId;
    dis.itemID = 2;
    dis.hwndItem = header.m_hWnd;
    // The message goes to the parent, which must pass it on to the header. No items exist; itemID
    // 2 is simply a marker that has to arrive in drawn.
    EXPECT_EQ(host_.SendMessage(WM_DRAWITEM, kFirstId, reinterpret_cast<LPARAM>(&dis)), TRUE);
    EXPECT_EQ(header.drawn, std::vector<UINT>{2});
    EXPECT_EQ(host_.parent_draws, 0);
}

}  // namespace
