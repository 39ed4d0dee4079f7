// The device-type tree: grid rows of childless chains and rows of mixed ones, heights and widths
// against the layout, font keys by item, and its picture with a hovered and a selected type
// (<build>/artefacts/console/configuration/).
#include "console/configuration/device_tree.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "testing/skin/skin_dialog_fixture.h"

namespace device_tree_test {

constexpr int W = 160, H = 22, N = 3, I = 20;

class DeviceTreeTest : public SkinDialogFixture<::testing::Test> {
protected:
    DeviceTreeTest() : SkinDialogFixture(640, 400, "artefacts/console/configuration") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        ASSERT_TRUE(parent_.CreateEx(0, nullptr, "types", WS_POPUP | WS_VISIBLE, 0, 0, 600, 360,
                                     nullptr, nullptr));
    }
    void TearDown() override {
        if (tree_.m_hWnd) tree_.DestroyWindow();
        parent_.DestroyWindow();
        SkinDialogFixture::TearDown();
    }
    void Make(DWORD style) {
        ASSERT_TRUE(
            tree_.Create(WS_CHILD | WS_VISIBLE | style, CRect(10, 10, 590, 350), &parent_, 1));
        tree_.m_cxItem = W;
        tree_.m_cyItem = H;
        tree_.m_nColumns = N;
        tree_.m_nIndent = I;
    }
    CDeviceTree::Node* Add(CDeviceTree::Node* parent, const std::string& text,
                           const char* font = "") {
        return tree_.InsertItemWithFont(nullptr, "DOT_S_GREEN", parent, nullptr,
                                        DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE, text.c_str(), "", font);
    }
    // The tops of the laid-out children of `parent`, with how many items share each top.
    std::map<int, int> RowsOf(CDeviceTree::Node* parent) {
        std::map<int, int> rows;
        for (const auto& record : tree_.GetLayoutRecords())
            if (record.pItem->pParent == parent) ++rows[record.rc.top];
        return rows;
    }
    CWnd parent_;
    CDeviceTree tree_;
};

TEST_F(DeviceTreeTest, SevenLeavesMakeThreeGridRowsAndAParentTurnsTheChainIntoRows) {
    Make(DSTS_LEAFGRID);
    CDeviceTree::Node* root = Add(nullptr, "Servers");
    std::vector<CDeviceTree::Node*> leaves;
    for (int i = 0; i < 7; ++i) leaves.push_back(Add(root, "Type " + std::to_string(i + 1)));
    tree_.Expand(root, 2);
    tree_.RecalcLayout();
    // The root's row is H + 10; its children start below it, one indent in.
    const int start = H + CDeviceTree::kRowGap;
    EXPECT_EQ(RowsOf(root),
              (std::map<int, int>{{start, 3}, {start + (H + 3), 3}, {start + 2 * (H + 3), 1}}));
    for (const auto& record : tree_.GetLayoutRecords())
        if (record.pItem == leaves[5]) {
            EXPECT_EQ(record.rc.left, I + 2 * W);
            EXPECT_EQ(record.rc.right - record.rc.left, W);
        }
    EXPECT_EQ(tree_.GetContentHeight(nullptr), start + 3 * (H + 3) + CDeviceTree::kBranchGap);
    EXPECT_EQ(tree_.GetContentHeight(root), 3 * (H + 3));
    EXPECT_EQ(tree_.GetContentWidth(nullptr, 0), I + 3 * W);

    // One item with children in the chain: all seven in rows of H + 10.
    Add(leaves[3], "Model");
    tree_.RecalcLayout();
    std::map<int, int> rows;
    for (int i = 0; i < 7; ++i) rows[start + i * (H + 10)] = 1;
    EXPECT_EQ(RowsOf(root), rows);
    EXPECT_EQ(tree_.GetContentHeight(root), 7 * (H + 10));
    // Expanding the one with a child adds its branch and the gap after it.
    tree_.Expand(leaves[3], 2);
    tree_.RecalcLayout();
    EXPECT_EQ(tree_.GetContentHeight(root), 7 * (H + 10) + (H + 3) + CDeviceTree::kBranchGap);
    EXPECT_EQ(RowsOf(leaves[3]), (std::map<int, int>{{start + 4 * (H + 10), 1}}));
}

// A row (a group or a category) is as wide as its label needs, so a long label is not cut at
// the grid's item width; grid items and short rows keep the item width.
TEST_F(DeviceTreeTest, ARowIsAsWideAsItsLabelAndGridItemsKeepTheItemWidth) {
    Make(DSTS_LEAFGRID);
    CDeviceTree::Node* longRow =
        Add(nullptr, "Storage area network switches and their management appliances");
    CDeviceTree::Node* titled =
        Add(nullptr, "Storage area network switches and their management appliances", "FONT_TITLE");
    CDeviceTree::Node* shortRow = Add(nullptr, "Servers");
    CDeviceTree::Node* leaf = Add(longRow, "A switch type with a name far longer than a tile");
    Add(shortRow, "Linux");
    tree_.Expand(longRow, 2);
    tree_.RecalcLayout();
    std::map<const CDeviceTree::Node*, int> widths;
    for (const auto& record : tree_.GetLayoutRecords())
        widths[record.pItem] = record.rc.right - record.rc.left;
    EXPECT_GT(widths[longRow], 2 * W) << "the long label has its room";
    EXPECT_GT(widths[titled], widths[longRow]) << "measured in the item's own, larger font";
    EXPECT_EQ(widths[shortRow], W);
    EXPECT_EQ(widths[leaf], W) << "a grid item keeps its tile";
}

TEST_F(DeviceTreeTest, ContentWidthFollowsTheGridOrTheDepth) {
    const struct {
        DWORD style;
        int leaves;
        int level;
        int width;
    } cases[] = {
        {DSTS_LEAFGRID, 7, 0, I + 3 * W},  // the widest grid row
        {DSTS_LEAFGRID, 2, 0, I + 2 * W},  // a short chain
        {0, 7, 0, 0},                      // no grid: only the indents
        {0, 7, 2, 2 * I},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + " " + std::to_string(c.leaves));
        if (tree_.m_hWnd) {
            tree_.DeleteAllItems();
            tree_.DestroyWindow();
        }
        Make(c.style);
        CDeviceTree::Node* root = Add(nullptr, "Network");
        for (int i = 0; i < c.leaves; ++i) Add(root, "Switch " + std::to_string(i));
        tree_.Expand(root, 2);
        tree_.RecalcLayout();
        EXPECT_EQ(tree_.GetContentWidth(nullptr, c.level), c.width);
    }
}

TEST_F(DeviceTreeTest, EachItemKeepsItsFontKeyAndOthersUseTheTrees) {
    Make(DSTS_LEAFGRID);
    CDeviceTree::Node* group = Add(nullptr, "Servers", "FONT_TITLE");
    CDeviceTree::Node* type = Add(group, "Windows", "FONT_SMALL");
    CDeviceTree::Node* plain = Add(group, "Linux");
    CDeviceTree::Node* base =
        tree_.InsertItem("Unix", group, nullptr, DSTIS_SHOW_TEXT, 0, "", "", 0, 0, nullptr);
    std::snprintf(tree_.m_szFontKey, sizeof tree_.m_szFontKey, "%s", "FONT_LEFT");
    EXPECT_EQ(tree_.GetItemFontKey(group), "FONT_TITLE");
    EXPECT_EQ(tree_.GetItemFontKey(type), "FONT_SMALL");
    EXPECT_EQ(tree_.GetItemFontKey(plain), "FONT_COMMOM") << "the empty key";
    EXPECT_EQ(tree_.GetItemFontKey(base), "FONT_LEFT") << "inserted without a key: the tree's";
    // A node made after a deletion, perhaps at the same address, takes no key of the old one.
    tree_.DeleteItem(type);
    CDeviceTree::Node* again =
        tree_.InsertItem("Solaris", group, nullptr, DSTIS_SHOW_TEXT, 0, "", "", 0, 0, nullptr);
    EXPECT_EQ(tree_.GetItemFontKey(again), "FONT_LEFT");
}

TEST_F(DeviceTreeTest, PictureShowsTheTypeGridWithFontsHoverAndSelection) {
    Make(DSTS_LEAFGRID);
    CDeviceTree::Node* servers = Add(nullptr, "Servers", "FONT_TITLE");
    for (const char* name : {"Windows", "Linux", "Unix", "AIX", "Solaris", "HP-UX", "FreeBSD"})
        Add(servers, name);
    CDeviceTree::Node* network = Add(nullptr, "Network", "FONT_TITLE");
    for (const char* name : {"Switch", "Router", "Firewall"}) Add(network, name);
    tree_.Expand(servers, 2);
    tree_.Expand(network, 2);
    tree_.RecalcLayout();
    RECT linux{};
    RECT router{};
    for (const auto& record : tree_.GetLayoutRecords()) {
        if (std::string(record.pItem->szText) == "Linux") linux = record.rc;
        if (std::string(record.pItem->szText) == "Router") router = record.rc;
    }
    CRect origin;
    tree_.GetWindowRect(&origin);
    const POINT o = tree_.GetOrigin();
    display_->Click(origin.left + linux.left + o.x + 60, origin.top + linux.top + o.y + H / 2);
    display_->MoveMouse(origin.left + router.left + o.x + 60,
                        origin.top + router.top + o.y + H / 2);
    display_->PumpUntilIdle();
    EXPECT_STREQ(tree_.GetSelectedItem()->szText, "Linux");
    tree_.Invalidate();
    Shot("device-type-grid");
}

}  // namespace device_tree_test
