// The check-box tree on a headless screen: texts and tips cut to 120 bytes and "...." at whole
// characters, check clicks (a locked box ignored without notification, a parent reaching its
// non-radio descendants, a partly checked parent indeterminate), the top margin and the offsets'
// limits, text blocks drawn but never hit (and keeping their own copy of the caller's text),
// full-row hits, deleting the hovered and last clicked items before more mouse input (ASan),
// branch toggles laying out as a whole layout does, the class making its own object, and
// screenshots in English and Chinese.
#include "console/controls/dp_tree_ctrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "console/frame/frame_skin_drawing.h"
#include "controls_fixture.h"
#include "reference_shot.h"

namespace dp_tree_test {

// Tests on a single tree call Make first; those that compare two trees, or let the window class
// make the control, leave tree_ without a window. Items belong to the tree, so a test holds plain
// pointers to them and must not use one after its item is deleted.
class DPTreeTest : public controls_test::ControlsTest {
protected:
    // Void because ASSERT_TRUE leaves a function with a bare return: a failed Create ends Make,
    // not the test that called it. The default rectangle gives a view of 300 by 300, and the
    // points clicked below count from its corner, not from the parent's.
    void Make(DWORD style = 0, CRect rect = CRect(10, 10, 310, 310)) {
        ASSERT_TRUE(
            tree_.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | style, rect, &parent, 30000));
        display->PumpUntilIdle();
    }
    // A null parentItem makes a top-level item. The text goes in as the tip too, so one call lets
    // a test see how both are stored.
    DPTreeItem* Add(const char* text, tag_DSTreeItem_Node* parentItem, DWORD mask = 1,
                    DWORD state = 0) {
        DPTreeInsert insert;
        insert.pTree = &tree_;
        insert.pParent = parentItem;
        insert.dwMask = mask;
        insert.dwState = state;
        insert.pszTip = text;
        return tree_.CreateItemData(text, insert);
    }
    // A block has no row text of its own: the caller states its number of lines and the text that
    // its width is measured by.
    DPTreeItem* AddBlock(tag_DSTreeItem_Node* parentItem, const char* text, int lines,
                         const char* measure) {
        DPTreeInsert insert;
        insert.pTree = &tree_;
        insert.pParent = parentItem;
        insert.dwMask = DPTIS_SHOW_BLOCK;
        insert.pszBlockText = text;
        insert.nBlockLines = lines;
        insert.pszBlockMeasure = measure;
        return tree_.CreateItemData(nullptr, insert);
    }
    CRect RectOf(const DPTreeItem* item) { return RectOf(tree_, item); }
    // Records in DrawList hold positions in the content, so the scroll offsets are added to get
    // client points: with m_nOffsetY at 5, a record at 40 is seen at 45. Items inside a collapsed
    // branch have no record.
    static CRect RectOf(const CDPTreeCtrl& tree, const DPTreeItem* item) {
        for (const auto& e : tree.DrawList())
            if (e.item == item) {
                CRect r = e.rect;
                r.OffsetRect(tree.m_nOffsetX, tree.m_nOffsetY);
                return r;
            }
        // ADD_FAILURE and not an ASSERT, because this function returns a value; the test is marked
        // failed and goes on with an empty rectangle.
        ADD_FAILURE() << "not laid out";
        return CRect();
    }
    // The client point of an item's check box.
    CPoint CheckBoxOf(const DPTreeItem* item) {
        const CRect r = RectOf(item);
        const SIZE box = frame_skin::ImageSize("CHECKBOX_UNCHECKED_NOR");
        // The 23 counts from the row's own left edge, so the same sum serves root and its
        // children; half the skin image's width then gives the middle of the box.
        return CPoint(r.left + 23 + box.cx / 2, r.top + r.Height() / 2);
    }
    // The notification codes the parent received, hover changes (1) left out unless asked.
    std::vector<UINT> NoticeCodes(bool withHover = false) {
        // Moving the pointer to a click point can bring hover codes along; leaving them out lets a
        // test compare the whole list, as with {6}. The list reaches back to the last clearing of
        // parent.seen.
        std::vector<UINT> out;
        for (const auto& s : parent.seen)
            if (s.msg == WM_NOTIFY && (withHover || s.code != 1)) out.push_back(s.code);
        return out;
    }
    CDPTreeCtrl tree_;
};

TEST_F(DPTreeTest, LongTextsKeep120BytesOfWholeCharactersAndFourDots) {
    Make();
    const std::string c126(126, 'a'), c127(127, 'b');
    std::string han;
    for (int i = 0; i < 50; ++i) han += "中";  // 150 bytes in UTF-8
    std::string mixed = "x" + han;             // the cut would fall inside a character
    // The limit lies between 126 and 127 bytes, and a cut text ends up at 124 or less. In mixed,
    // one byte and 39 characters of three make 118; the next character would end at 121, past 120,
    // so the cut moves back to 118. In han, 120 is exactly 40 characters.
    const struct {
        std::string text;
        std::string stored;
    } cases[] = {
        {c126, c126},
        {c127, std::string(120, 'b') + "...."},
        {han, han.substr(0, 120) + "...."},
        {mixed, mixed.substr(0, 118) + "...."},
    };
    for (const auto& c : cases) {
        DPTreeItem* item = Add(c.text.c_str(), nullptr);
        EXPECT_EQ(std::string(item->szText), c.stored);
        EXPECT_EQ(std::string(item->szTip), c.stored);
    }
    // Renaming goes through the same cut as creation. DSTI_ROOTITEM stands for the item that
    // GetFirstItem returns, here the one that held the 126 bytes.
    tree_.SetItemText(DSTI_ROOTITEM, c127.c_str());
    EXPECT_EQ(std::string(tree_.GetFirstItem()->szText), std::string(120, 'b') + "....");
}

TEST_F(DPTreeTest, CheckClicksFollowTheTriStateRules) {
    Make();
    // Expanded from the start, as a, b and c need rectangles before their boxes can be clicked.
    DPTreeItem* root = Add("root", nullptr, DSTIS_SHOW_TEXT | DSTIS_SHOW_CHECK, DSTIS_EXPANDED);
    DPTreeItem* a = Add("a", root, DSTIS_SHOW_TEXT | DSTIS_SHOW_CHECK);
    DPTreeItem* b = Add("b", root, DSTIS_SHOW_TEXT | DSTIS_SHOW_CHECK);
    DPTreeItem* c = Add("c", root, DSTIS_SHOW_TEXT | DSTIS_SHOW_CHECK);
    DPTreeItem* locked =
        Add("locked", nullptr, DSTIS_SHOW_TEXT | DSTIS_SHOW_CHECK, DSTIS_CHECKLOCKED);
    tree_.RecalcLayout();
    display->PumpUntilIdle();

    CPoint p = CheckBoxOf(root);
    // One click checks four items but gives a single code 6: the parent is told of the click, not
    // of each descendant it reached.
    ClickAt(tree_.m_hWnd, p.x, p.y);
    for (DPTreeItem* item : {root, a, b, c}) EXPECT_TRUE(item->dwState & DSTIS_CHECKED);
    EXPECT_EQ(NoticeCodes(), (std::vector<UINT>{6}));
    EXPECT_EQ(tree_.GetLastClicked(), root);

    p = CheckBoxOf(b);
    // With a and c still checked, root is neither on nor off: it gains the indeterminate bit and
    // loses the checked one, so the two bits are not set together.
    ClickAt(tree_.m_hWnd, p.x, p.y);
    EXPECT_FALSE(b->dwState & DSTIS_CHECKED);
    EXPECT_TRUE(root->dwState & DSTIS_INDETERMINATE);
    EXPECT_FALSE(root->dwState & DSTIS_CHECKED);

    // The two clicks above left their codes here; without the clearing, the check for no
    // notification at all would fail.
    parent.seen.clear();
    p = CheckBoxOf(locked);
    ClickAt(tree_.m_hWnd, p.x, p.y);
    EXPECT_FALSE(locked->dwState & DSTIS_CHECKED);
    EXPECT_TRUE(NoticeCodes().empty());
}

TEST_F(DPTreeTest, RadioItemsStayOutOfThePropagation) {
    Make();
    DPTreeItem* group = Add("group", nullptr, DSTIS_SHOW_TEXT | DSTIS_SHOW_CHECK, DSTIS_EXPANDED);
    DPTreeItem* one = Add("one", group, DSTIS_SHOW_TEXT | DSTIS_SHOW_RADIO);
    DPTreeItem* two = Add("two", group, DSTIS_SHOW_TEXT | DSTIS_SHOW_RADIO);
    tree_.SetCheck(group, true);
    EXPECT_FALSE(one->dwState & DSTIS_CHECKED);  // the first child is a radio item
    EXPECT_FALSE(two->dwState & DSTIS_CHECKED);
    // One of two children is now checked. Were they check boxes, the group would turn
    // indeterminate as in the test above; as radio items they leave it checked.
    tree_.SetCheck(one, true);
    EXPECT_TRUE(group->dwState & DSTIS_CHECKED);  // a radio item leaves its parent alone
}

TEST_F(DPTreeTest, OffsetsKeepTheTopMarginAndNeverGoPositive) {
    // The view is 100 pixels high, far less than the 31 rows need, and the limits below are worked
    // out from that 100.
    Make(0, CRect(10, 10, 210, 110));
    DPTreeItem* root = Add("root", nullptr, DSTIS_SHOW_TEXT, DSTIS_EXPANDED);
    for (int i = 0; i < 30; ++i) Add(("item " + std::to_string(i)).c_str(), root);
    tree_.RecalcLayout();
    EXPECT_EQ(tree_.m_nOffsetY, 5);
    EXPECT_TRUE(tree_.VerticalBarVisible());
    // The wheel distance is the signed high word, so the cast to WORD keeps the bits of -360. That
    // is three notches of 120, each moving the content 20 pixels, from 5 to -55.
    tree_.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-360)), 0);
    EXPECT_EQ(tree_.m_nOffsetY, 5 - 60);
    tree_.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-12000)), 0);
    // A hundred notches ask for much more than there is; the offset stops where the end of the
    // content meets the bottom of the view.
    EXPECT_EQ(tree_.m_nOffsetY, 100 - tree_.GetContentHeight());
    tree_.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 12000), 0);
    // Scrolling back just as far stops at the margin of 5, not at 0, so the first row keeps its
    // gap to the top edge.
    EXPECT_EQ(tree_.m_nOffsetY, 5);
    // The tree is already at its left edge, so a step left changes nothing; horizontally the limit
    // is 0, with no margin.
    tree_.SendMessage(WM_HSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(tree_.m_nOffsetX, 0);
    // A page is the height of the view: 5 - 100 gives -95, and one line up then gives -94.
    tree_.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(tree_.m_nOffsetY, 5 - 100);
    tree_.SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(tree_.m_nOffsetY, 5 - 99);  // kind 0: one pixel a line
}

TEST_F(DPTreeTest, TextBlockIsDrawnButNeverHitAndKeepsItsOwnText) {
    Make();
    DPTreeItem* server = Add("10.0.0.1", nullptr, DSTIS_SHOW_TEXT, DSTIS_EXPANDED);
    Add("first row", server);
    std::vector<char> output(64);
    std::strcpy(output.data(), "show version\r\nVersion 12.4");
    DPTreeItem* block = AddBlock(server, output.data(), 2, "Version 12.4");
    // clear() leaves the vector's storage in place, so it is this memset that would show through
    // if the block still pointed into the buffer.
    std::memset(output.data(), 0, output.size());  // the caller reuses its buffer
    output.clear();
    tree_.RecalcLayout();
    EXPECT_EQ(block->strBlockText, "show version\r\nVersion 12.4");
    // Two lines of 12 pixels make 24. The width is that of the measuring text, 12 characters of 7
    // pixels, so 84.
    EXPECT_EQ(block->nBlockHeight, 24);
    EXPECT_EQ(block->nBlockWidth, 7 * 12);
    const CRect r = RectOf(block);
    // The two rows above take 20 pixels each and the margin adds 5, which puts the block at 45.
    EXPECT_EQ(r.top, 5 + 40);  // under the second row
    int part = -1;
    // The point lies well inside the block's rectangle, so a null result comes from the item being
    // a block and not from a miss. The click after it must leave both the selection and the last
    // clicked item as they were, null.
    EXPECT_EQ(tree_.HitTest(CPoint(r.left + 5, r.top + 5), &part), nullptr);
    ClickAt(tree_.m_hWnd, r.left + 5, r.top + 5);
    EXPECT_EQ(tree_.GetSelected(), nullptr);
    EXPECT_EQ(tree_.GetLastClicked(), nullptr);
}

TEST_F(DPTreeTest, FullRowModeHitsAcrossTheWholeLine) {
    Make(DSTS_FULLROW);
    DPTreeItem* one = Add("one", nullptr);
    DPTreeItem* two = Add("two", nullptr);
    tree_.RecalcLayout();
    const CRect r = RectOf(two);
    int part = -1;
    // At x 290 the point is far to the right of such short texts, near the edge of the 300 pixel
    // view, so the height alone decides which row is hit.
    EXPECT_EQ(tree_.HitTest(CPoint(290, r.top + 3), &part), two);
    EXPECT_EQ(tree_.HitTest(CPoint(290, RectOf(one).top + 3), &part), one);
    ClickAt(tree_.m_hWnd, 280, r.top + 3);
    EXPECT_EQ(tree_.GetSelected(), two);
}

TEST_F(DPTreeTest, DeletingHoveredAndClickedItemsLeavesNoDanglingReference) {
    Make();
    DPTreeItem* root = Add("root", nullptr, DSTIS_SHOW_TEXT, DSTIS_EXPANDED);
    DPTreeItem* branch = Add("branch", root, DSTIS_SHOW_TEXT, DSTIS_EXPANDED);
    DPTreeItem* leaf = Add("leaf", branch);
    Add("other", root);
    tree_.RecalcLayout();
    display->PumpUntilIdle();
    // Copied while leaf still exists: after the deletion its pointer can no longer be looked up,
    // yet the old place is needed for the later mouse input.
    CRect r = RectOf(leaf);
    ClickAt(tree_.m_hWnd, r.left + 40, r.top + 5);
    EXPECT_EQ(tree_.GetHoverItem(), leaf);
    EXPECT_EQ(tree_.GetLastClicked(), leaf);
    const CRect b = RectOf(branch);
    MoveTo(tree_.m_hWnd, b.left + 2, b.top + 5);  // over the branch's expand button
    EXPECT_EQ(tree_.GetHoverExpander(), branch);
    // leaf goes together with branch, so the tree has to drop a reference to a descendant (leaf as
    // the last clicked item) as well as one to the deleted item itself (branch under the expand
    // button). Clearing just those equal to branch would leave leaf behind.
    tree_.DeleteItem(branch);
    EXPECT_EQ(tree_.GetHoverItem(), nullptr);
    EXPECT_EQ(tree_.GetHoverExpander(), nullptr);
    EXPECT_EQ(tree_.GetLastClicked(), nullptr);
    EXPECT_EQ(tree_.GetSelected(), nullptr);
    // More input over where they were: nothing reaches a freed item.
    MoveTo(tree_.m_hWnd, r.left + 40, r.top + 5);
    ClickAt(tree_.m_hWnd, r.left + 40, r.top + 5);
    ::SendMessage(tree_.m_hWnd, WM_LBUTTONDBLCLK, 0, MAKELPARAM(r.left + 40, r.top + 5));
    // Painting and anything still posted run here, after the items are freed, so a pointer kept
    // anywhere on those paths would be read under ASan.
    display->PumpUntilIdle();
    // This takes root's last child. The expanded bit has to fall with it, or root would count as
    // open with nothing to show.
    tree_.DeleteItem(root->Child());
    EXPECT_EQ(root->Child(), nullptr);
    EXPECT_FALSE(root->dwState & DSTIS_EXPANDED);  // no children left
}

TEST_F(DPTreeTest, ExpandButtonTogglesAndNotifies) {
    Make();
    DPTreeItem* root = Add("root", nullptr);
    Add("child", root);
    Add("child 2", root);
    tree_.RecalcLayout();
    // Three items exist, but root starts collapsed, so just its own record is in the list.
    EXPECT_EQ(tree_.DrawList().size(), 1u);
    const CRect r = RectOf(root);
    ClickAt(tree_.m_hWnd, r.left + 12, r.top + 10);
    EXPECT_TRUE(root->dwState & DSTIS_EXPANDED);
    EXPECT_EQ(tree_.DrawList().size(), 3u);
    std::vector<UINT> codes = NoticeCodes();
    // The code is searched for and not compared as a whole list, as a click may report other
    // things besides the toggle.
    EXPECT_NE(std::find(codes.begin(), codes.end(), 4u), codes.end());
    // Code 1 closes the one branch, back to one record; the null item with code 3 then opens the
    // whole tree, back to three.
    tree_.Expand(root, 1);
    EXPECT_EQ(tree_.DrawList().size(), 1u);
    tree_.Expand(nullptr, 3);
    EXPECT_EQ(tree_.DrawList().size(), 3u);
}

// Texts are measured once per font and kept: whatever the texts were before, a layout gives the
// rectangles a new tree of the same items gives (texts changed to ones met before, to new ones,
// and shortened), full-row and not.
TEST_F(DPTreeTest, KeptTextWidthsLayOutAsAFreshTreeMeasures) {
    // Row 0 goes from "alpha" to "beta", a text already met on another row, and row 3 the other
    // way round; a width kept by item and not by text would show up there. Row 2 grows to a new
    // text and row 4 shrinks to one.
    const char* const before[] = {"alpha", "a rather longer text of a row", "W", "beta", "gamma"};
    const char* const after[] = {"beta", "W", "a rather longer text of a row, longer still",
                                 "alpha", "x"};
    // The braces give both values the type DWORD, as a braced list in a range-for needs one common
    // type.
    for (const DWORD style : {DWORD{0}, DWORD{DSTS_FULLROW}}) {
        SCOPED_TRACE(style);
        auto build = [&](CDPTreeCtrl& tree, const char* const* texts,
                         std::vector<DPTreeItem*>& out) {
            DPTreeInsert insert;
            insert.pTree = &tree;
            insert.dwMask = 1;
            DPTreeItem* group = tree.CreateItemData("group", insert);
            insert.pParent = group;
            for (int i = 0; i < 5; ++i) out.push_back(tree.CreateItemData(texts[i], insert));
            // Opening the group lays its five rows out, so the changed tree meets the texts of
            // before first and gets those of after later; the fresh tree meets the second set
            // alone.
            tree.Expand(nullptr, 3);
        };
        auto rects = [](CDPTreeCtrl& tree) {
            std::vector<CRect> out;
            for (const auto& e : tree.DrawList()) out.push_back(e.rect);
            return out;
        };
        CDPTreeCtrl changed, fresh;
        ASSERT_TRUE(
            changed.Create(WS_CHILD | WS_VISIBLE | style, CRect(0, 0, 120, 200), &parent, 30001));
        ASSERT_TRUE(
            fresh.Create(WS_CHILD | WS_VISIBLE | style, CRect(0, 0, 120, 200), &parent, 30002));
        std::vector<DPTreeItem*> items, freshItems;
        build(changed, before, items);
        for (int i = 0; i < 5; ++i)
            changed.SetItemText(items[static_cast<std::size_t>(i)], after[i]);
        // A collapse and an expand lay the tree out again.
        DPTreeItem* group = changed.DrawList().front().item;
        changed.Expand(group, 1);
        changed.Expand(group, 2);
        build(fresh, after, freshItems);
        EXPECT_EQ(rects(changed), rects(fresh));
        EXPECT_EQ(changed.GetContentWidth(), fresh.GetContentWidth());
        // The windows go before their objects leave scope, and the next pass creates them again
        // under the same ids.
        changed.DestroyWindow();
        fresh.DestroyWindow();
    }
}

// Collapsing or expanding one branch of a laid-out tree replaces that branch's records and moves
// the rest: after every toggle the records (item and rectangle, in order), the extents and the
// bars equal those a whole layout of the same tree gives, and nothing was laid out whole.
// Shapes are given in pre-order with their depth; toggles by an item's index (click: a click on
// its expander, the first toggle only, as a second click there would be a double click; else
// Expand with 1 or 2).
TEST_F(DPTreeTest, BranchTogglesLayOutAsTheWholeTreeDoes) {
    // Rows form a tree by depth alone: a row hangs under the nearest earlier row one level up, so
    // its depth may exceed the previous row's by one at most.
    struct Row {
        int depth;
        const char* text;
        bool expanded;
        int blockLines;  // > 0: a text block of that many lines under the row's parent
    };
    struct Toggle {
        int index;
        int code;  // 0 click, 1 collapse, 2 expand
    };
    const std::vector<Row> groups = {
        {0, "group 0", true, 0}, {1, "a", false, 0},    {1, "bb", false, 0}, {1, "ccc", false, 0},
        {0, "group 1", true, 0}, {1, "dddd", false, 0}, {1, "e", false, 0},  {1, "ff", false, 0},
        {0, "group 2", true, 0}, {1, "g", false, 0},    {1, "hh", false, 0}, {1, "iii", false, 0},
    };
    // Indexes for the toggles: 1, 4 and 7 are the sub-branches, 8 is a branch inside 7, and 4
    // starts collapsed with row 5 hidden in it.
    const std::vector<Row> nested = {
        {0, "top", true, 0},      {1, "sub 0", true, 0},    {2, "leaf 0", false, 0},
        {2, "leaf 1", false, 0},  {1, "sub 1", false, 0},   {2, "hidden leaf", false, 0},
        {1, "plain", false, 0},   {1, "sub 2", true, 0},    {2, "deep", true, 0},
        {3, "deepest", false, 0}, {0, "next top", true, 0}, {1, "after", false, 0},
    };
    // Collapsing row 2 hides the widest row, so the content width has to shrink to the next
    // widest; keeping the largest width seen so far would not do.
    const std::vector<Row> widest = {
        {0, "g0", true, 0}, {1, "short", false, 0},
        {0, "g1", true, 0}, {1, "by far the widest row of this whole tree, measured", false, 0},
        {1, "x", false, 0}, {0, "g2", true, 0},
        {1, "y", false, 0},
    };
    // Row 6 starts hidden under the collapsed server 3 and appears when toggle {5, 2} opens it, so
    // blocks are also inserted into the records, not just removed.
    const std::vector<Row> blocks = {
        {0, "server 1", true, 0},       {1, "show version\r\nup 3 days", false, 3},
        {1, "second output", false, 2}, {0, "server 2", true, 0},
        {1, "ping 10.0.0.9", false, 1}, {0, "server 3", false, 0},
        {1, "never shown", false, 4},
    };
    const DWORD text = DSTIS_SHOW_TEXT, check = DSTIS_SHOW_TEXT | DSTIS_SHOW_CHECK;
    // The toggles of a case run one after another on the same tree. In "nested branches" the
    // records go from 11 to 9, 8, 3, 8 and 10: closing and reopening the top must bring back 8,
    // because sub 0 and deep stay collapsed inside it.
    const struct {
        const char* name;
        const std::vector<Row>* rows;
        DWORD style;
        DWORD mask;
        std::vector<Toggle> toggles;
    } cases[] = {
        {"top branch", &groups, 0, text, {{0, 0}, {0, 2}}},
        {"middle then last", &groups, 0, check, {{4, 1}, {8, 1}, {4, 2}, {8, 2}}},
        {"all three collapsed, reopened", &groups, 0, check, {{8, 1}, {4, 1}, {0, 1}, {4, 2}}},
        {"nested branches", &nested, 0, check, {{1, 1}, {8, 1}, {0, 1}, {0, 2}, {1, 2}}},
        {"collapsed sub-branch inside", &nested, 0, text, {{0, 0}, {0, 2}, {4, 2}, {7, 1}}},
        {"widest row collapsed", &widest, 0, text, {{2, 1}, {2, 2}, {0, 1}}},
        {"widest row, full row", &widest, DSTS_FULLROW, check, {{2, 1}, {5, 1}, {2, 2}}},
        {"full-row nested", &nested, DSTS_FULLROW, text, {{0, 0}, {0, 2}, {1, 1}, {10, 1}}},
        {"leaf grid", &groups, DSTS_LEAFGRID, check, {{4, 1}, {0, 1}, {4, 2}}},
        {"kind 1 steps", &nested, 1, check, {{7, 1}, {1, 1}, {7, 2}}},
        {"text blocks", &blocks, 0, check, {{0, 1}, {5, 2}, {0, 2}, {3, 1}}},
    };
    // chain holds the latest item of each depth. After "plain" it is {top, plain}; "sub 2", at
    // depth 1, takes chain[0] as its parent and replaces plain, and "deep" then hangs under
    // chain[1], which is sub 2.
    auto build = [&](CDPTreeCtrl& tree, const std::vector<Row>& rows, DWORD mask) {
        std::vector<DPTreeItem*> items, chain;
        for (const Row& row : rows) {
            DPTreeInsert insert;
            insert.pTree = &tree;
            insert.pParent =
                row.depth > 0 ? chain[static_cast<std::size_t>(row.depth - 1)] : nullptr;
            insert.dwMask = mask;
            insert.dwState = row.expanded ? DSTIS_EXPANDED : 0;
            insert.pszTip = row.text;
            if (row.blockLines > 0) {
                insert.dwMask = DPTIS_SHOW_BLOCK;
                insert.pszBlockText = row.text;
                insert.nBlockLines = row.blockLines;
                insert.pszBlockMeasure = row.text;
            }
            DPTreeItem* item = tree.CreateItemData(row.text, insert);
            chain.resize(static_cast<std::size_t>(row.depth));
            chain.push_back(item);
            items.push_back(item);
        }
        return items;
    };
    // The records with items as their index in the shape.
    struct Record {
        std::size_t item;
        CRect rect;
        bool operator==(const Record&) const = default;
    };
    // The two trees hold different item objects, so pointers cannot be compared; the position in
    // pre-order is the same for both. An unknown item would give items.size(), which matches no
    // row.
    auto records = [](CDPTreeCtrl& tree, const std::vector<DPTreeItem*>& items) {
        std::vector<Record> out;
        for (const auto& e : tree.DrawList())
            out.push_back(Record{static_cast<std::size_t>(
                                     std::find(items.begin(), items.end(), e.item) - items.begin()),
                                 e.rect});
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDPTreeCtrl spliced, whole;
        const CRect rect(0, 0, 260, 200);
        ASSERT_TRUE(spliced.Create(WS_CHILD | WS_VISIBLE | c.style, rect, &parent, 30003));
        // The same size as the first tree, so both need the same bars, but placed beside it: the
        // clicks for spliced must not land on this window.
        ASSERT_TRUE(
            whole.Create(WS_CHILD | WS_VISIBLE | c.style, CRect(270, 0, 530, 200), &parent, 30004));
        if (c.style & DSTS_LEAFGRID) spliced.m_nGridColumns = whole.m_nGridColumns = 2;
        const std::vector<DPTreeItem*> mine = build(spliced, *c.rows, c.mask);
        const std::vector<DPTreeItem*> theirs = build(whole, *c.rows, c.mask);
        spliced.ApplyStyle(c.style);
        display->PumpUntilIdle();
        // Taken once building, styling and pending messages are done, so that the count can rise
        // from here on through the toggles alone.
        const int layouts = spliced.FullLayoutCount();
        for (const Toggle& t : c.toggles) {
            SCOPED_TRACE(t.index);
            DPTreeItem* item = mine[static_cast<std::size_t>(t.index)];
            const bool wasOpen = (item->dwState & DSTIS_EXPANDED) != 0;
            if (t.code == 0) {
                const CRect r = RectOf(spliced, item);
                ClickAt(spliced.m_hWnd, r.left + 12, r.top + r.Height() / 2);
            } else {
                spliced.Expand(item, t.code);
            }
            // A toggle that changes nothing would compare two untouched layouts and prove nothing,
            // so the case stops here.
            ASSERT_NE((item->dwState & DSTIS_EXPANDED) != 0, wasOpen);
            // The same states, laid out whole.
            for (std::size_t i = 0; i < mine.size(); ++i)
                theirs[i]->dwState =
                    (theirs[i]->dwState & ~DSTIS_EXPANDED) | (mine[i]->dwState & DSTIS_EXPANDED);
            // The expanded bits were written straight into dwState and not through Expand, so
            // whole has replaced no branch of its own; applying the style then lays everything out
            // from the new states.
            whole.ApplyStyle(c.style);
            EXPECT_EQ(records(spliced, mine), records(whole, theirs));
            EXPECT_EQ(spliced.GetContentWidth(), whole.GetContentWidth());
            EXPECT_EQ(spliced.GetContentHeight(), whole.GetContentHeight());
            // The bars can change with a toggle: in the first case 12 rows of 20 pixels need 240
            // of the 200 available, and with group 0 closed the nine left need 180.
            EXPECT_EQ(spliced.VerticalBarVisible(), whole.VerticalBarVisible());
            EXPECT_EQ(spliced.HorizontalBarVisible(), whole.HorizontalBarVisible());
        }
        // Without this check, a toggle that fell back on a whole layout would pass all the
        // comparisons above.
        EXPECT_EQ(spliced.FullLayoutCount(), layouts);
        spliced.DestroyWindow();
        whole.DestroyWindow();
    }
}

TEST_F(DPTreeTest, ClassByNameMakesItsOwnObject) {
    ASSERT_TRUE(CDPTreeCtrl::RegisterWindowClass());
    HWND w = ::CreateWindowEx(0, CDPTreeCtrl::kClassName, "", WS_CHILD | WS_VISIBLE | 0x113, 0, 0,
                              200, 100, parent.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    // FromHandlePermanent finds objects attached to a window and makes no temporary wrapper, so a
    // result here means that creating the window by class name also made the C++ object. The
    // pointer is borrowed: the test ends it through the window and never deletes it.
    auto* tree = dynamic_cast<CDPTreeCtrl*>(CWnd::FromHandlePermanent(w));
    ASSERT_NE(tree, nullptr);
    // The kind comes from the low style bits given at creation; kind 0 moved one pixel a line in
    // the offsets test.
    EXPECT_EQ(tree->m_nVStep, 20);  // kind 3
    EXPECT_EQ(tree->m_nVGap, 1);
    display->PumpUntilIdle();
    ::DestroyWindow(w);
}

TEST_F(DPTreeTest, ScreenshotsInEnglishAndChinese) {
    for (const bool chinese : {false, true}) {
        UseLanguage(chinese ? 2052 : 1033);
        CDPTreeCtrl& tree = tree_;
        // The window is made in the English pass and kept for the Chinese one, so the second
        // picture also shows that a living tree follows the language; the items are built anew
        // each time.
        if (tree.m_hWnd == nullptr) Make(0x113, CRect(10, 10, 410, 330));
        tree.DeleteAllItems();
        DPTreeItem* root = Add(chinese ? "执行结果" : "Results", nullptr,
                               DSTIS_SHOW_TEXT | DSTIS_SHOW_CHECK, DSTIS_EXPANDED);
        const char* out[] = {"show version\r\nVersion 12.4(3)\r\nUptime 3 days",
                             "ping 10.0.0.9\r\n!!!!!"};
        for (int s = 0; s < 2; ++s) {
            const std::string name =
                std::string(chinese ? "服务器 " : "Server ") + "10.0.0." + std::to_string(s + 1);
            DPTreeInsert insert;
            insert.pTree = &tree;
            insert.pParent = root;
            insert.dwMask = DSTIS_SHOW_TEXT | DSTIS_SHOW_IMAGE | DSTIS_SHOW_CHECK;
            insert.dwState = DSTIS_EXPANDED | (s == 0 ? DSTIS_CHECKED : 0);
            insert.pszImageKey = "NETCONFIG_SERVER";
            DPTreeItem* server = tree.CreateItemData(name.c_str(), insert);
            // The line counts match the texts: three lines in the first output and two in the
            // second.
            AddBlock(server, out[s], s == 0 ? 3 : 2, "Version 12.4(3) here");
        }
        // The first server was inserted as checked; setting it again runs the rule for its parent,
        // and with the second server unchecked root is drawn partly checked.
        tree.SetCheck(root->Child(), true);
        tree.RecalcLayout();
        tree.RepaintNow();
        // A fixed place for the pointer, so that the hover look is the same on each run.
        MoveTo(tree.m_hWnd, 120, 30);
        Shot(chinese ? "dp_tree_zh" : "dp_tree_en");
        // The reference comparison covers the English picture; the Chinese one is just taken.
        if (!chinese) controls_test::ExpectLikeReference(*display, "dp_tree_en");
    }
}

}  // namespace dp_tree_test
