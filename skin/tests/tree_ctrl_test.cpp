// The skinned tree on the headless desktop: linking and cutting of items, references that never
// outlive a deleted node, tri-state checks, scrolling, selection by clicks and keys, the
// deferred layout held against the immediate one, owners that delete inside their handlers,
// and how it looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/common_controls.h"
#include "skin/controls/ds_tree_ctrl.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/resources/skin_store.h"
#include "skin_window_fixture.h"

namespace {

using Node = tag_DSTreeItem_Node;

// One notification as it was when it arrived. The selected list is a copy, so later clicks do not
// change it. The node pointers may outlive their nodes when a handler deletes items, so compare
// them but do not read through them.
struct Note {
    UINT code;
    Node* cur;
    Node* click;
    std::vector<Node*> selected;
};

// A parent that records the tree's notifications and can act inside its handler.
class TreeParent : public CWnd {
public:
    std::vector<Note> notes;
    // Empty unless a test sets it. It runs inside the tree's SendMessage, so it may delete items
    // or destroy the tree while the tree is still handling the input that caused the notification.
    std::function<void(const NMDSTREE&)> onNotify;
    BOOL Make() {
        return CreateEx(0, nullptr, "trees", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10, 600,
                        500, nullptr, nullptr);
    }
    std::vector<UINT> Codes() const {
        std::vector<UINT> codes;
        for (const Note& n : notes) codes.push_back(n.code);
        return codes;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_NOTIFY) {
            const auto* record = reinterpret_cast<const NMDSTREE*>(lParam);
            // The record is stored before the handler runs, so a handler that deletes nodes or the
            // whole tree cannot spoil what is noted here.
            notes.push_back(
                Note{record->hdr.code, record->pCurItem, record->pClickItem, record->selected});
            if (onNotify) onNotify(*record);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Exposes the protected parts the tests check.
class TestTree : public CDSTreeCtrl {
public:
    using CDSTreeCtrl::m_bRebuildLayout;
    using CDSTreeCtrl::m_nLayoutRight;
    using CDSTreeCtrl::m_pClickItem;
    using CDSTreeCtrl::m_pCurItem;
    using CDSTreeCtrl::m_pHotButtonItem;
    using CDSTreeCtrl::m_pHotItem;
    using CDSTreeCtrl::m_pRangeStart;
    using CDSTreeCtrl::m_rcPaint;
    using CDSTreeCtrl::TextWidth;
    int paints = 0;
    // A pixel of the last painting (client coordinates).
    std::uint32_t PixelAt(int x, int y) const {
        // Rows lie one after another, so pixel (x, y) is at y * Width() + x. The point must lie
        // inside the buffer, and a change of state shows here only after the tree has painted
        // again.
        return m_buffer.Pixels()[y * m_buffer.Width() + x];
    }
    void Paint(HDC dc) override {
        ++paints;
        CDSTreeCtrl::Paint(dc);
    }
};

class TreeCtrlTest : public SkinWindowTest {
protected:
    void SetUp() override {
        SkinWindowTest::SetUp();
        ASSERT_TRUE(parent.Make());
    }
    // The tree goes before its parent window, and both go before the base fixture is taken down. A
    // test may already have destroyed the parent, hence the check of the handle.
    void TearDown() override {
        tree.reset();
        if (parent.m_hWnd) parent.DestroyWindow();
        SkinWindowTest::TearDown();
    }
    // Replaces the tree of an earlier call, so a reference from that call is dead afterwards. The
    // cell width is set after creation and takes part in the next layout.
    TestTree& Make(DWORD style, int width = 300, int height = 400) {
        tree = std::make_unique<TestTree>();
        EXPECT_TRUE(
            tree->Create(WS_CHILD | WS_VISIBLE | style, CRect(0, 0, width, height), &parent, 7));
        // Cells as wide as the console's trees make them: text and boxes lie inside the cell.
        tree->m_cxItem = 200;
        return *tree;
    }
    void Send(UINT message, WPARAM wParam, int x, int y) {
        tree->SendMessage(message, wParam, MAKELPARAM(x, y));
    }
    // Client point in the middle of an item's row, on its text.
    POINT PointOf(Node* item) {
        // Layout rectangles are in content coordinates, and adding the origin turns them into
        // client coordinates. With rows of 20 and the resting origin of 5, the third row has its
        // top at 40 and its middle at 40 + 5 + 10 = 55. The item needs a row, so its ancestors
        // must be expanded.
        RECT r;
        EXPECT_TRUE(tree->LookupItemRect(item, &r));
        const POINT o = tree->GetOrigin();
        return POINT{r.left + o.x + 10, r.top + o.y + tree->m_cyItem / 2};
    }
    void ClickItem(Node* item, WPARAM keys = 0, bool right = false) {
        // The point is worked out once, before the press. A press can move the origin or make the
        // owner delete the item, and the release must still arrive where the press did.
        const POINT p = PointOf(item);
        Send(right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, keys | (right ? MK_RBUTTON : MK_LBUTTON), p.x,
             p.y);
        Send(right ? WM_RBUTTONUP : WM_LBUTTONUP, keys, p.x, p.y);
    }

    TreeParent parent;
    std::unique_ptr<TestTree> tree;
};

// The count is in units, not bytes: 39 three-byte characters make 117 bytes, which matters for the
// length limits checked below.
std::string Repeat(const std::string& unit, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += unit;
    return s;
}

TEST_F(TreeCtrlTest, InsertItemLinksByParentAndInsertAfter) {
    TestTree& t = Make(0);
    // DSTI_ROOTITEM as the parent stands for the first top-level item. In an empty tree there is
    // none, so the insertion answers null and creates nothing.
    EXPECT_EQ(t.InsertItem("x", DSTI_ROOTITEM, nullptr, 1, 0, "", "", 0, 0, nullptr), nullptr);
    Node* root = t.AddItem(nullptr, "root", "", "", nullptr);
    ASSERT_EQ(t.GetRootItem(), root);
    Node* b = t.AddItem(DSTI_ROOTITEM, "b", "", "", nullptr);
    Node* a = t.InsertItem("a", root, DSTI_FIRST, 1, 0, "", "", 3, 4, nullptr);
    Node* c = t.InsertItem("c", root, b, 1, 0, "", "", 0, 0, nullptr);
    // The address given is that of a window, not of a node. An unknown insert-after value
    // therefore has to be handled by falling back to the end of the list, without being treated as
    // an item.
    Node* d = t.InsertItem("d", root, reinterpret_cast<Node*>(&parent), 1, 0, "", "", 0, 0,
                           nullptr);  // not a child: appended
    std::vector<std::string> order;
    for (Node* n = t.GetChildItem(DSTI_ROOTITEM); n; n = n->pNext) order.push_back(n->szText);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(a->nUser1, 3);
    EXPECT_EQ(a->pParent, root);
    EXPECT_EQ(d->pPrev, c);
    // AddItem sets the mark, its colour and show value 3 by itself. InsertItem leaves the mark off
    // and takes the show value from its caller, as the last test of the suite checks.
    EXPECT_TRUE(b->bMarked);
    EXPECT_EQ(b->crMarked, 0xFFFF0000u);
    EXPECT_EQ(b->dwShow, 3u);
    // DSTI_TOPFIRST is passed as the parent, not as the insert-after value. The new item goes
    // before the present first item and becomes the root, so a root pointer fetched earlier no
    // longer names the start of the list.
    Node* front = t.InsertItem("front", DSTI_TOPFIRST, nullptr, 1, 0, "", "", 0, 0, nullptr);
    EXPECT_EQ(t.GetRootItem(), front);
    EXPECT_EQ(front->pNext, root);
    Node* after = t.InsertItem("after", nullptr, front, 1, 0, "", "", 0, 0, nullptr);
    EXPECT_EQ(front->pNext, after);
    EXPECT_EQ(after->pNext, root);
}

TEST_F(TreeCtrlTest, FillsInsertingAfterTheItemMadeLastOrItsAncestorsKeepTheirOrder) {
    TestTree& t = Make(0);
    Node* top = t.AddItem(nullptr, "top", "", "", nullptr);
    Node* other = t.AddItem(nullptr, "other", "", "", nullptr);
    Node* foreign = t.AddItem(other, "foreign", "", "", nullptr);
    // Rows each with a placeholder under it, every row inserted after the one before: the
    // last item made is then the previous row's placeholder.
    Node* previous = nullptr;
    std::vector<Node*> rows;
    // In round 1 the new row goes after row 0, but the item made last is row 0's placeholder. An
    // insertion that starts from the item made last must therefore climb from it to its parent to
    // find the right place.
    for (int i = 0; i < 4; ++i) {
        previous = t.InsertItem(("row " + std::to_string(i)).c_str(), top, previous, 1, 0, "", "",
                                0, 0, nullptr);
        t.InsertItem("placeholder", previous, nullptr, 1, 0, "", "", 0, 0, nullptr);
        rows.push_back(previous);
    }
    // After the first row, while the last item made lies elsewhere: found by the walk.
    Node* second = t.InsertItem("after row 0", top, rows[0], 1, 0, "", "", 0, 0, nullptr);
    // After an ancestor of the last item made that is not a child of the parent given: appended.
    t.InsertItem("inner", foreign, nullptr, 1, 0, "", "", 0, 0, nullptr);
    // The insert-after item is an ancestor of "inner", the item made last, but its parent is the
    // top level and not "top". Climbing from the last item without comparing parents would link
    // the new row into the wrong list.
    Node* appended = t.InsertItem("appended", top, other, 1, 0, "", "", 0, 0, nullptr);
    std::vector<std::string> order;
    for (Node* n = top->pChild; n != nullptr; n = n->pNext) {
        order.push_back(n->szText);
        EXPECT_EQ(n->pParent, top);
        // The back links are checked too, since a forward walk alone would come out right even
        // with a wrong pPrev.
        if (n->pNext != nullptr) {
            EXPECT_EQ(n->pNext->pPrev, n);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"row 0", "after row 0", "row 1", "row 2", "row 3",
                                               "appended"}));
    EXPECT_EQ(second->pPrev, rows[0]);
    EXPECT_EQ(appended->pNext, nullptr);
    EXPECT_EQ(other->pChild, foreign);
    // Shows that the row appended to "top" was not hung onto the other branch by mistake.
    EXPECT_EQ(foreign->pNext, nullptr);
}

TEST_F(TreeCtrlTest, TextWidthsAreTheFullMeasureOfEveryText) {
    TestTree& t = Make(DSTS_FULLROW);
    HDC dc = ::CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    // The expected widths come from the same skin font that the tree measures with. With any other
    // font selected the two numbers could not be compared.
    HGDIOBJ old = ::SelectObject(dc, skin::GetSkinFontHandle("FONT_COMMOM"));
    // The texts hold what could trip a measure built from parts: nothing at all, a tab, a stray
    // byte, wide characters. The long one has 124 bytes, so it is stored whole although it ends in
    // four dots like a text that was cut.
    const std::string texts[] = {
        "",
        "Monitor 12",
        "WWW iii ...",
        "tab\tand ~ {}|",
        std::string(120, 'W') + "....",
        "\xE9t\xC3\xA9",  // a stray byte, then a two-byte character
        "键盘 and keys",
        "CPU 使用率",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        Node* item = t.AddItem(nullptr, text.c_str(), "", "", nullptr);
        SIZE size{0, 0};
        // Measures the stored text and not the input, because the stored text is what TextWidth
        // has to answer for.
        ASSERT_TRUE(::GetTextExtentPoint32(dc, item->szText,
                                           static_cast<int>(std::strlen(item->szText)), &size));
        EXPECT_EQ(t.TextWidth(item), size.cx);
        t.RecalcLayout();  // read once more after a layout: the same
        EXPECT_EQ(t.TextWidth(item), size.cx);
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
}

TEST_F(TreeCtrlTest, LongTextsAndKeysAreCutAtWholeCharacters) {
    TestTree& t = Make(0);
    // Up to 126 bytes are stored whole. At 127 the text is cut to at most 120 bytes and four dots
    // follow. In the third case "a" and 39 characters of three bytes make 118 bytes, and a 40th
    // character would need 121.
    struct Case {
        std::string text;
        std::string stored;
    } cases[] = {
        {Repeat("a", 126), Repeat("a", 126)},
        {Repeat("a", 127), Repeat("a", 120) + "...."},
        // Three-byte characters: 119 bytes hold 39 whole ones, the 40th would split.
        {"a" + Repeat("中", 60), "a" + Repeat("中", 39) + "...."},
    };
    for (const Case& c : cases) {
        Node* n =
            t.InsertItem(c.text.c_str(), nullptr, nullptr, 1, 0, c.text.c_str(), "", 0, 0, nullptr);
        EXPECT_EQ(std::string(n->szText), c.stored);
        EXPECT_EQ(std::string(n->szTip), c.stored);
        // Setting a text passes through the same limits as inserting one. The leading x tells the
        // new text from the old, so the null that follows can be seen to leave the new one in
        // place.
        t.SetItemText(n, ("x" + c.text).c_str());
        t.SetItemText(n, nullptr);  // changes nothing
        EXPECT_EQ(std::string(n->szText).substr(0, 1), "x");
    }
    Node* n = t.GetRootItem();
    // Image keys hold at most 63 bytes and get no dots when they are cut.
    t.SetItemImageKey(n, Repeat("K", 80).c_str());
    EXPECT_EQ(std::string(n->szImageKey), Repeat("K", 63));
    t.SetItemImageKey(n, ("KK" + Repeat("键", 30)).c_str());         // 2 + 90 bytes
    EXPECT_EQ(std::string(n->szImageKey), "KK" + Repeat("键", 20));  // 62 bytes, whole
    // "K" and 20 characters make 61 bytes. A 21st would need 64, one more than fits, so the cut
    // falls back to the last whole character.
    Node* m = t.InsertItem("k", nullptr, nullptr, 3, 0, "", ("K" + Repeat("键", 30)).c_str(), 0, 0,
                           nullptr);
    EXPECT_EQ(std::string(m->szImageKey), "K" + Repeat("键", 20));
}

TEST_F(TreeCtrlTest, CheckStatesPropagateUpAndDown) {
    TestTree& t = Make(0);
    Node* top = t.AddItem(nullptr, "top", "", "", nullptr);
    Node* mid = t.AddItem(top, "mid", "", "", nullptr);
    Node* other = t.AddItem(top, "other", "", "", nullptr);
    Node* leaf[3];
    for (int i = 0; i < 3; ++i) leaf[i] = t.AddItem(mid, "leaf", "", "", nullptr);
    Node* radioParent = t.AddItem(top, "radios", "", "", nullptr);
    // Bit 0x8 of the show value makes a radio item. Such items take no part in the checks that run
    // up and down the branches.
    Node* radio = t.InsertItem("r", radioParent, nullptr, 0x8 | 1, 0, "", "", 0, 0, nullptr);
    Node* radio2 = t.InsertItem("r2", radioParent, nullptr, 0x8 | 1, 0, "", "", 0, 0, nullptr);
    auto state = [](Node* n) { return n->dwState & (DSTIS_CHECKED | DSTIS_INDETERMINATE); };
    constexpr DWORD C = DSTIS_CHECKED, I = DSTIS_INDETERMINATE;
    // The steps build on each other, so their order matters. After the first, "mid" and its leaves
    // are checked while "other" is not, which leaves "top" partly checked. Unchecking one leaf
    // makes "mid" partly checked as well. Checking "top" later overrides both mixed states.
    struct Step {
        const char* what;
        std::function<void()> act;
        DWORD top, mid, leaf0, leaf1, radioParent, radio;
    } steps[] = {
        {"check the middle: its leaves follow, top is partly checked",
         [&] { t.SetCheck(mid, TRUE); }, I, C, C, C, 0, 0},
        {"uncheck one leaf", [&] { t.SetCheck(leaf[1], FALSE); }, I, I, C, 0, 0, 0},
        {"check the top: everything but the radio items", [&] { t.SetCheck(top, TRUE); }, C, C, C,
         C, C, 0},
        {"a radio item changes alone", [&] { t.SetCheck(radio, TRUE); }, C, C, C, C, C, C},
        {"uncheck everything at the top level", [&] { t.SetCheck(nullptr, FALSE); }, 0, 0, 0, 0, 0,
         C},
        {"other checked alone", [&] { t.SetCheck(other, TRUE); }, I, 0, 0, 0, 0, C},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(state(top), s.top);
        EXPECT_EQ(state(mid), s.mid);
        EXPECT_EQ(state(leaf[0]), s.leaf0);
        EXPECT_EQ(state(leaf[1]), s.leaf1);
        EXPECT_EQ(state(radioParent), s.radioParent);
        EXPECT_EQ(state(radio), s.radio);
        // The second radio item stays clear through all steps: checking its sibling does not touch
        // it, and checks on the branch pass it by.
        EXPECT_EQ(state(radio2), 0u);
    }
}

TEST_F(TreeCtrlTest, DeletingLeavesNoReferenceToTheDeletedNodes) {
    TestTree& t = Make(0);
    t.m_bMultiSelect = 1;
    Node* first = t.AddItem(nullptr, "first", "", "", nullptr);
    Node* second = t.AddItem(nullptr, "second", "", "", nullptr);
    Node* kids[4];
    for (int i = 0; i < 4; ++i) kids[i] = t.AddItem(first, "kid", "", "", nullptr);
    Node* grandchild = t.AddItem(kids[1], "grandchild", "", "", nullptr);
    // A null item with code 3 opens the whole tree down to the deepest level, so the grandchild
    // gets a row of its own before it is deleted.
    t.Expand(nullptr, 3);
    ClickItem(kids[0]);
    ClickItem(kids[2], MK_SHIFT);
    ASSERT_EQ(t.GetSelectedList().size(), 3u);
    ASSERT_EQ(t.GetRangeStart(), kids[0]);
    // These fields are normally set by mouse input. Setting them directly puts one reference on
    // the item to be deleted, one on its child and one on a sibling that survives, so clearing too
    // little and clearing too much would both show.
    t.m_pHotItem = grandchild;
    t.m_pHotButtonItem = kids[1];
    t.m_pClickItem = kids[2];

    t.DeleteItem(kids[1]);  // takes the grandchild with it
    // The current item is dropped although the rows clicked, kids[0] and kids[2], both live on.
    // The click item and the rest of the selection stay, because they point at surviving nodes.
    EXPECT_EQ(t.m_pCurItem, nullptr);
    EXPECT_EQ(t.GetHotItem(), nullptr);
    EXPECT_EQ(t.GetHotButtonItem(), nullptr);
    EXPECT_EQ(t.GetClickItem(), kids[2]);
    EXPECT_EQ(t.GetSelectedList(), (std::vector<Node*>{kids[0], kids[2]}));
    // Asking for the records brings a pending layout up to date first, so this checks the layout
    // after the deletion and not the old one.
    for (const auto& rec : t.GetLayoutRecords()) {
        EXPECT_NE(rec.pItem, kids[1]);
        EXPECT_NE(rec.pItem, grandchild);
    }

    // Deleting the first top-level item has to move the root pointer as well as free the branch.
    // The selection, click item and range start all lay in that branch, so all of them must be
    // empty afterwards.
    t.DeleteItem(first);  // the root: the next top-level item takes its place
    EXPECT_EQ(t.GetRootItem(), second);
    EXPECT_EQ(second->pPrev, nullptr);
    EXPECT_TRUE(t.GetSelectedList().empty());
    EXPECT_EQ(t.GetClickItem(), nullptr);
    EXPECT_EQ(t.GetRangeStart(), nullptr);
    ASSERT_EQ(t.GetLayoutRecords().size(), 1u);
    EXPECT_EQ(t.GetLayoutRecords()[0].pItem, second);

    Node* only = t.AddItem(second, "only", "", "", nullptr);
    t.Expand(second, 2);
    ClickItem(only);
    EXPECT_EQ(t.GetSelectedList().size(), 1u);
    // If the expanded flag stayed on an item without children, the next child added to it would
    // appear at once in an item the user sees as closed.
    t.DeleteItem(only);  // the parent loses its expanded flag with its last child
    EXPECT_EQ(second->dwState & DSTIS_EXPANDED, 0u);
    ClickItem(second);
    // Emptying the tree leaves no field pointing into the records it gave back at once.
    Node* under = t.AddItem(second, "under", "", "", nullptr);
    t.Expand(second, 2);
    ClickItem(under);
    // Every field checked below is given a node first, so that a null found after DeleteAllItems
    // proves that it was cleared.
    t.m_pHotItem = under;
    t.m_pHotButtonItem = second;
    t.m_pClickItem = under;
    t.m_pRangeStart = under;
    ASSERT_NE(t.m_pCurItem, nullptr);
    t.DeleteAllItems();
    EXPECT_TRUE(t.GetSelectedList().empty());
    EXPECT_EQ(t.GetRootItem(), nullptr);
    EXPECT_TRUE(t.GetLayoutRecords().empty());
    EXPECT_EQ(t.m_pCurItem, nullptr);
    EXPECT_EQ(t.GetHotItem(), nullptr);
    EXPECT_EQ(t.GetHotButtonItem(), nullptr);
    EXPECT_EQ(t.GetClickItem(), nullptr);
    EXPECT_EQ(t.GetRangeStart(), nullptr);
    // Filling again starts a new list (the node appended last went with the others).
    Node* a = t.AddItem(nullptr, "a", "", "", nullptr);
    Node* b = t.AddItem(a, "b", "", "", nullptr);
    Node* c = t.AddItem(nullptr, "c", "", "", nullptr);
    EXPECT_EQ(t.GetRootItem(), a);
    EXPECT_EQ(a->pNext, c);
    EXPECT_EQ(a->pChild, b);
    EXPECT_EQ(b->pParent, a);
    EXPECT_EQ(c->pPrev, a);
}

// A full-row tree is as wide as its widest shown row: the row's indentation plus twice its text's
// width and 50, whatever the edits since the last layout.
TEST_F(TreeCtrlTest, FullRowTreeIsAsWideAsItsWidestShownRow) {
    TestTree& t = Make(DSTS_FULLROW, 200, 300);
    Node* top = t.AddItem(nullptr, "Top", "", "", nullptr);
    Node* group = t.AddItem(top, "Group", "", "", nullptr);
    Node* deep = t.AddItem(group, "Deep", "", "", nullptr);
    Node* other = t.AddItem(nullptr, "Other", "", "", nullptr);
    // The widest row measured item by item: every item whose ancestors are all expanded.
    auto measured = [&t]() {
        int widest = 0;
        // Walks siblings in a loop and goes down a level only through expanded items, so hidden
        // rows do not count. A row at level 2 with a text 40 wide needs two indents plus 40 * 2 +
        // 50 = 130.
        std::function<void(Node*, int)> walk = [&](Node* n, int level) {
            for (; n != nullptr; n = n->pNext) {
                widest = std::max(widest, level * t.m_nIndent + t.TextWidth(n) * 2 + 50);
                if (n->dwState & DSTIS_EXPANDED) walk(n->pChild, level + 1);
            }
        };
        walk(t.GetRootItem(), 0);
        return widest;
    };
    const std::string longText(40, 'W');
    const struct {
        const char* name;
        std::function<void()> edit;
        // When false, the width is asked for while the layout is still out of date, so the tree
        // must not answer with the width of its last layout.
        bool layOut;  // laid out before the width is read
    } steps[] = {
        {"top level only", [] {}, true},
        {"group opened", [&] { t.Expand(top, 2); }, true},
        {"deep row shown", [&] { t.Expand(group, 2); }, true},
        {"deep text longer", [&] { t.SetItemText(deep, longText.c_str()); }, true},
        {"deep text longer, not laid out",
         [&] { t.SetItemText(deep, (longText + longText).c_str()); }, false},
        {"its branch closed", [&] { t.Expand(top, 1); }, true},
        {"a long top-level row appended, not laid out",
         [&] { t.AddItem(nullptr, longText.c_str(), "", "", nullptr); }, false},
        {"the long row gone", [&] { t.DeleteItem(t.GetRootItem()->pNext->pNext); }, true},
        {"another text shorter", [&] { t.SetItemText(other, "O"); }, true},
        {"all emptied", [&] { t.DeleteAllItems(); }, true},
    };
    // The steps change one tree in turn. The row deleted in "the long row gone" is the third
    // top-level item, which exists because the step before it appended it.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.edit();
        if (step.layOut) t.RecalcLayout();
        const int want = measured();
        EXPECT_EQ(t.GetContentWidth(nullptr, 0), want);
        if (step.layOut) {
            RECT view;
            t.GetViewRect(&view);
            // The range of the bar never falls below the width of the view. In a narrow tree it
            // therefore equals the view and not the content.
            EXPECT_EQ(t.HorzBar().m_nMax, std::max(want, static_cast<int>(view.right - view.left)));
            // The same with the width read from the items instead of the layout.
            t.m_nLayoutRight = -1;
            EXPECT_EQ(t.GetContentWidth(nullptr, 0), want);
            t.RecalcLayout();
        }
    }
    EXPECT_EQ(measured(), 0);
}

TEST_F(TreeCtrlTest, ScrollingClampsTheOriginToTheContent) {
    // Content 50 x 20 = 1000 pixels high in a 400-pixel view (no horizontal bar).
    TestTree& t = Make(0, 300, 400);
    for (int i = 0; i < 50; ++i)
        t.AddItem(nullptr, ("row " + std::to_string(i)).c_str(), "", "", nullptr);
    // The height is right before any layout has run: it is read here, and the next check still
    // finds the layout out of date.
    ASSERT_EQ(t.GetContentHeight(nullptr), 1000);
    // The appends left the layout to the idle queue.
    EXPECT_TRUE(t.IsLayoutStale());
    display->PumpUntilIdle();
    EXPECT_FALSE(t.IsLayoutStale());
    ASSERT_TRUE(t.VertBar().IsWindowVisible());
    EXPECT_EQ(t.VertBar().m_nMax, 1000);
    EXPECT_EQ(t.VertBar().m_nPage, 400u);
    // The steps continue from one another. The origin rests at 5 and may fall to 400 - 1000 =
    // -600. From -300 a page down would reach -700 and stops at -600; a page up gives -200; the
    // next would give 200 and stops at 5. The wheel then moves 20 pixels, from 5 to -15.
    struct Step {
        const char* what;
        std::function<void()> act;
        int y;
    } steps[] = {
        {"line up at the top stays", [&] { Send(WM_VSCROLL, SB_LINEUP, 0, 0); }, 5},
        {"line down by one pixel", [&] { Send(WM_VSCROLL, SB_LINEDOWN, 0, 0); }, 4},
        {"thumb to 300",
         [&] {
             // The message carries no position here, so the tree has to read it from the bar.
             // Without this call the thumb message would find the old position.
             t.VertBar().SetScrollPos(300, FALSE);
             Send(WM_VSCROLL, SB_THUMBTRACK, 0, 0);
         },
         -300},
        {"page down clamps to view - content", [&] { Send(WM_VSCROLL, SB_PAGEDOWN, 0, 0); }, -600},
        {"page up", [&] { Send(WM_VSCROLL, SB_PAGEUP, 0, 0); }, -200},
        {"Page Up key", [&] { Send(WM_KEYDOWN, VK_PRIOR, 0, 0); }, 5},
        {"one wheel notch down scrolls a line step",
         [&] { t.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0); }, -15},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(t.GetOrigin().y, s.y);
    }
    // The bar counts downwards while the origin goes negative, so an origin of -15 is shown as
    // position 15.
    EXPECT_EQ(t.VertBar().m_nPos, 15);
}

TEST_F(TreeCtrlTest, ShortContentShowsNoBarAndKeepsTheTop) {
    TestTree& t = Make(2, 300, 400);
    for (int i = 0; i < 5; ++i) t.AddItem(nullptr, "row", "", "", nullptr);
    // Five rows fit into 400 pixels with room to spare. Paging and the wheel must then be clamped
    // straight back to the resting origin of 5, not push the rows out of sight.
    Send(WM_VSCROLL, SB_PAGEDOWN, 0, 0);
    t.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(t.GetOrigin().y, 5);
    EXPECT_FALSE(t.VertBar().IsWindowVisible());
    EXPECT_EQ(t.m_cyLineStep, 23);
}

TEST_F(TreeCtrlTest, HorizontalThumbReadsTheBarPastSixteenBits) {
    TestTree& t = Make(0, 300, 400);
    t.m_cxItem = 100000;
    t.AddItem(nullptr, "wide", "", "", nullptr);
    t.RecalcLayout();
    ASSERT_TRUE(t.HorzBar().IsWindowVisible());
    t.HorzBar().SetScrollPos(90000, FALSE);
    // The message has room for 16 bits, so 90000 arrives as 90000 - 65536 = 24464. The full value
    // comes from the bar. Content 100000 wide in a view of 300 lets the origin go down to -99700,
    // so no clamp hides the result.
    Send(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 90000 & 0xFFFF), 0, 0);
    EXPECT_EQ(t.GetOrigin().x, -90000);
    EXPECT_EQ(t.HorzBar().m_nPos, 90000);
}

TEST_F(TreeCtrlTest, ExpandingTheLastItemBringsItsBranchIntoView) {
    TestTree& t = Make(0, 300, 400);
    Node* last = nullptr;
    for (int i = 0; i < 19; ++i) last = t.AddItem(nullptr, "row", "", "", nullptr);
    for (int i = 0; i < 5; ++i) t.AddItem(last, "child", "", "", nullptr);
    // Before this, 19 rows of 20 fill 380 pixels and fit. The five children bring the content to
    // 480, so the tree must scroll by itself until the last child ends exactly at the lower edge
    // of the view.
    t.Expand(last, 2);
    RECT r;
    ASSERT_TRUE(t.LookupItemRect(last->pChild->pNext->pNext->pNext->pNext, &r));
    RECT view;
    t.GetViewRect(&view);
    EXPECT_EQ(r.bottom + t.GetOrigin().y, view.bottom);
}

TEST_F(TreeCtrlTest, ShiftClickSelectsARangeOfSiblings) {
    TestTree& t = Make(0);
    t.m_bMultiSelect = 1;
    Node* top = t.AddItem(nullptr, "top", "", "", nullptr);
    std::vector<Node*> kids;
    for (int i = 0; i < 8; ++i) kids.push_back(t.AddItem(top, "kid", "", "", nullptr));
    Node* elsewhere = t.AddItem(nullptr, "elsewhere", "", "", nullptr);
    t.Expand(top, 2);
    // This click fixes one end of the range. The notes are cleared afterwards so that the codes of
    // the shift click can be checked alone.
    ClickItem(kids[5]);
    parent.notes.clear();
    ClickItem(kids[2], MK_SHIFT);
    // The selection is listed in sibling order, not in the order of the clicks: kids 2 to 5,
    // although kid 5 was clicked first.
    EXPECT_EQ(t.GetSelectedList(), (std::vector<Node*>(kids.begin() + 2, kids.begin() + 6)));
    EXPECT_EQ(t.GetSelectedItem(), kids[2]);
    // After a range upwards the start is the clicked upper end and no longer the item clicked
    // first, so a further shift click measures from there.
    EXPECT_EQ(t.GetRangeStart(), kids[2]);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ((kids[i]->dwState & DSTIS_SELECTED) != 0, i >= 2 && i <= 5) << i;
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{DSTN_SELCHANGED}));
    // Ctrl toggles within the same parent; the current item stays on removal.
    ClickItem(kids[4], MK_CONTROL);
    EXPECT_EQ(t.GetSelectedList().size(), 3u);
    EXPECT_EQ(t.GetSelectedItem(), kids[2]);
    // Another parent: selected alone.
    ClickItem(elsewhere, MK_SHIFT);
    EXPECT_EQ(t.GetSelectedList(), (std::vector<Node*>{elsewhere}));
    EXPECT_EQ(t.GetSelectedItem(), elsewhere);
}

TEST_F(TreeCtrlTest, RightClickOnAMultipleSelectionKeepsIt) {
    TestTree& t = Make(0);
    t.m_bMultiSelect = 1;
    Node* top = t.AddItem(nullptr, "top", "", "", nullptr);
    std::vector<Node*> kids;
    for (int i = 0; i < 4; ++i) kids.push_back(t.AddItem(top, "kid", "", "", nullptr));
    t.Expand(top, 2);
    ClickItem(kids[0]);
    ClickItem(kids[2], MK_SHIFT);
    parent.notes.clear();
    // The press sends the first two codes and the release sends DSTN_RCLICK. The whole selection
    // goes along with the notes, so an owner can act on all three items.
    ClickItem(kids[1], 0, true);
    EXPECT_EQ(t.GetSelectedList().size(), 3u);
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{DSTN_SELCHANGED, DSTN_RBUTTONDOWN, DSTN_RCLICK}));
    EXPECT_EQ(parent.notes[1].click, kids[1]);
    EXPECT_EQ(parent.notes[1].selected.size(), 3u);
    // A right click outside the selection selects alone.
    parent.notes.clear();
    ClickItem(kids[3], 0, true);
    // Selecting anew adds DSTN_CLICK after the change of selection. That code is absent when the
    // right click falls inside a multiple selection.
    EXPECT_EQ(t.GetSelectedList(), (std::vector<Node*>{kids[3]}));
    EXPECT_EQ(parent.Codes(),
              (std::vector<UINT>{DSTN_SELCHANGED, DSTN_CLICK, DSTN_RBUTTONDOWN, DSTN_RCLICK}));
}

TEST_F(TreeCtrlTest, ClicksOnButtonsAndBoxesExpandAndCheck) {
    TestTree& t = Make(0);
    // Bit 4 of the show value gives the item a check box, bit 1 its text.
    Node* top = t.InsertItem("top", nullptr, nullptr, 1 | 4, 0, "", "", 0, 0, nullptr);
    Node* kid = t.InsertItem("kid", top, nullptr, 1 | 4, 0, "", "", 0, 0, nullptr);
    Node* locked =
        t.InsertItem("locked", top, nullptr, 1 | 4, DSTIS_CHECKLOCKED, "", "", 0, 0, nullptr);
    RECT r;
    ASSERT_TRUE(t.LookupItemRect(top, &r));
    const POINT o = t.GetOrigin();
    // Eight pixels into the cell lies the expand button. Clicking it opens the branch and sends
    // its own code, without selecting the item or reporting a click.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, r.left + o.x + 8, r.top + o.y + 10);
    EXPECT_NE(top->dwState & DSTIS_EXPANDED, 0u);
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{DSTN_EXPANDCLICK}));
    ASSERT_TRUE(t.LookupItemRect(kid, &r));
    parent.notes.clear();
    // The box of a child lies 27 pixels into its cell. A click there selects the item first and
    // then changes the check, which explains the order of the codes. With one child checked and
    // the other not, the parent becomes partly checked.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, r.left + o.x + 27, r.top + o.y + 10);
    EXPECT_NE(kid->dwState & DSTIS_CHECKED, 0u);
    EXPECT_NE(top->dwState & DSTIS_INDETERMINATE, 0u);
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{DSTN_SELCHANGED, DSTN_CLICK, DSTN_CHECKCLICK}));
    ASSERT_TRUE(t.LookupItemRect(locked, &r));
    parent.notes.clear();
    // A click on a locked box is swallowed whole: no check, no selection and no note to the owner.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, r.left + o.x + 27, r.top + o.y + 10);
    EXPECT_EQ(locked->dwState & DSTIS_CHECKED, 0u);
    EXPECT_TRUE(parent.notes.empty());
    // A double click on empty space notifies and leaves the list empty.
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, 250, 390);
    EXPECT_EQ(parent.Codes(), (std::vector<UINT>{DSTN_DBLCLK}));
    EXPECT_TRUE(t.GetSelectedList().empty());
}

TEST_F(TreeCtrlTest, ArrowKeysWalkTheLayoutAndScrollTheCurrentItemIntoView) {
    TestTree& t = Make(0, 300, 200);
    std::vector<Node*> rows;
    for (int i = 0; i < 30; ++i) rows.push_back(t.AddItem(nullptr, "row", "", "", nullptr));
    // Appending selected nothing. With no current item the key starts from the end of the layout,
    // which also scrolls the tree down, and SelectItem then has to bring it back to the top.
    Send(WM_KEYDOWN, VK_UP, 0, 0);  // nothing current: the last record
    EXPECT_EQ(t.GetSelectedItem(), rows.back());
    t.SelectItem(rows[0]);
    EXPECT_EQ(t.GetOrigin().y, 5);  // clamped back to the top
    // Row 12 ends at 13 * 20 = 260 in a view of 200 pixels, so the walk has to scroll on its way
    // down.
    for (int i = 0; i < 12; ++i) Send(WM_KEYDOWN, VK_DOWN, 0, 0);
    EXPECT_EQ(t.GetSelectedItem(), rows[12]);
    RECT r, view;
    t.LookupItemRect(rows[12], &r);
    t.GetViewRect(&view);
    EXPECT_LE(r.bottom + t.GetOrigin().y, view.bottom);
    EXPECT_GT(r.top + t.GetOrigin().y, view.top);
    EXPECT_TRUE(parent.notes.empty());  // keys neither select nor notify
}

TEST_F(TreeCtrlTest, DrawControlNowPaintsThroughTheTree) {
    TestTree& t = Make(0);
    t.AddItem(nullptr, "row", "", "", nullptr);
    const int before = t.paints;
    // The call must reach the overridden Paint exactly once, without waiting for a paint message.
    // A null pointer and an object without a window are accepted and ignored.
    skin::DrawControlNow(&t);
    EXPECT_EQ(t.paints, before + 1);
    skin::DrawControlNow(nullptr);
    CWnd plain;
    skin::DrawControlNow(&plain);  // no window: nothing
    // The markers are small negative numbers in the full width of a pointer, so they cannot be
    // confused with null. They are values to compare with and must not be read through as nodes.
    EXPECT_EQ(DSTI_ROOTITEM, reinterpret_cast<Node*>(static_cast<std::intptr_t>(-1)));
    EXPECT_EQ(DSTI_FIRST, reinterpret_cast<Node*>(static_cast<std::intptr_t>(-2)));
    EXPECT_EQ(DSTI_TOPFIRST, reinterpret_cast<Node*>(static_cast<std::intptr_t>(-4)));
    static_assert(sizeof(DSTI_ROOTITEM) == sizeof(void*));
}

TEST_F(TreeCtrlTest, DisabledTreeDrawsItsTextGrey) {
    TestTree& t = Make(WS_BORDER, 300, 200);
    Node* top = t.AddItem(nullptr, "Devices 设备", "", "FOLDER_S_GREEN", nullptr);
    t.InsertItem("Checked child", top, nullptr, 1 | 4, DSTIS_CHECKED, "", "", 0, 0, nullptr);
    t.InsertItem("Plain child", top, nullptr, 1, 0, "", "", 0, 0, nullptr);
    t.Expand(top, 2);
    // Finds the smallest green value in a strip of the row, from x 60 to 139, where the text lies.
    // The first five lines of the row are skipped. The row is looked up in content coordinates, so
    // the origin is added when the pixel is read.
    auto darkest = [&](Node* item) {
        RECT r;
        t.LookupItemRect(item, &r);
        int low = 255;
        for (int y = r.top + 5; y < r.bottom; ++y)
            for (int x = 60; x < 140; ++x)
                low =
                    std::min(low, static_cast<int>((t.PixelAt(x, y + t.GetOrigin().y) >> 8) & 255));
        return low;
    };
    Screenshot("tree_enabled");
    EXPECT_LT(darkest(top->pChild->pNext), 120);
    t.EnableWindow(FALSE);
    Screenshot("tree_disabled");
    // Grey has to lie between the two limits: 150 or more is clearly lighter than enabled text,
    // and below 200 proves that the text is still drawn at all.
    EXPECT_GE(darkest(top->pChild->pNext), 150);
    EXPECT_LT(darkest(top->pChild->pNext), 200);
}

TEST_F(TreeCtrlTest, ScrolledTreeShowsSelectionHoverBarsAndCorner) {
    TestTree& t = Make(WS_BORDER, 300, 200);
    t.m_cxItem = 400;  // wider than the view: both bars
    std::vector<Node*> groups;
    for (int g = 0; g < 6; ++g) {
        groups.push_back(t.AddItem(nullptr, ("Group " + std::to_string(g)).c_str(), "",
                                   "FOLDER_S_GREEN", nullptr));
        for (int c = 0; c < 4; ++c)
            t.InsertItem(("设备 device " + std::to_string(c)).c_str(), groups.back(), nullptr,
                         1 | 4, c == 1 ? DSTIS_CHECKED : 0, "", "", 0, 0, nullptr);
    }
    t.Expand(nullptr, 3);
    Node* current = groups[2]->pChild->pNext;
    t.SelectItem(current);
    // Taken after SelectItem, because selecting may scroll the tree, and a point worked out
    // earlier would then lie on another row.
    const POINT p = PointOf(current->pNext);
    MoveTo(t, p.x, p.y);
    EXPECT_EQ(t.GetHotItem(), current->pNext);
    Screenshot("tree_scrolled");
    ASSERT_TRUE(t.VertBar().IsWindowVisible());
    ASSERT_TRUE(t.HorzBar().IsWindowVisible());
    RECT client;
    t.GetClientRect(&client);
    EXPECT_EQ(t.PixelAt(client.right - 3, client.bottom - 3), 0xFFFFFFFFu);  // the corner
    // The colours are read 150 pixels right of the text point. The cells are 400 wide, so the
    // reading falls on bare row background beyond the text. The hot row is one below the current
    // one, which makes the row two below it the first plain one.
    const POINT c = PointOf(current);
    EXPECT_EQ(t.PixelAt(c.x + 150, c.y), 0xFFCBDFFFu);  // "TOOLBARVIEW_ITEM_BACK_SEL"
    EXPECT_EQ(t.PixelAt(p.x + 150, p.y), 0xFFE5EFFBu);  // "TOOLBARVIEW_ITEM_BACK_OVER"
    EXPECT_EQ(t.PixelAt(c.x + 150, c.y + t.m_cyItem * 2), 0xFFE4E8E4u);  // background
}

// ---- The walks derived trees build on ----------------------------------------------------------

TEST_F(TreeCtrlTest, FindItemRectWalksTheVisibleItemsAsTheLayoutDoes) {
    TestTree& t = Make(0);
    Node* a = t.AddItem(nullptr, "a", "", "", nullptr);
    Node* a1 = t.AddItem(a, "a1", "", "", nullptr);
    Node* a2 = t.AddItem(a, "a2", "", "", nullptr);
    Node* a2x = t.AddItem(a2, "a2x", "", "", nullptr);
    Node* b = t.AddItem(nullptr, "b", "", "", nullptr);
    Node* hidden = t.AddItem(b, "under a collapsed b", "", "", nullptr);
    Node* c = t.AddItem(nullptr, "c", "", "", nullptr);
    t.Expand(a, 3);
    t.GetLayoutRecords();  // style and layout up to date
    const int H = t.m_cyItem, W = t.m_cxItem;
    struct Case {
        const char* name;
        Node* parent;
        Node* target;
        BOOL found;
        // Counted from the start of the walk, not from the top of the tree. The grandchild is row
        // 3 from the top level, after a, a1 and a2, but row 2 when the walk starts among the
        // children of a.
        int row;  // rows of height H above the target, from the walk's start
    };
    // Descendants are searched with the walk's own x: only the found item moves it on.
    for (const Case& k :
         {Case{"first", nullptr, a, TRUE, 0}, Case{"child", nullptr, a1, TRUE, 1},
          Case{"grandchild", nullptr, a2x, TRUE, 3}, Case{"after a branch", nullptr, b, TRUE, 4},
          Case{"last", nullptr, c, TRUE, 5},
          Case{"under a collapsed item", nullptr, hidden, FALSE, 0},
          Case{"from a parent", a, a2x, TRUE, 2}, Case{"outside the parent", a, c, FALSE, 0}}) {
        SCOPED_TRACE(k.name);
        // Both values go in as the start of the walk and come out moved on. On success x has
        // gained one indent and y is the line below the item found, so a caller can continue from
        // there. They have to be set anew for each search.
        int x = 7, y = 11;
        RECT r{-1, -1, -1, -1};
        EXPECT_EQ(t.FindItemRect(k.parent, k.target, &x, &y, &r), k.found);
        if (!k.found) continue;
        const int top = 11 + k.row * H;
        EXPECT_EQ(r.left, 7);
        EXPECT_EQ(r.top, top);
        EXPECT_EQ(r.right, 7 + W);
        EXPECT_EQ(r.bottom, top + H);
        EXPECT_EQ(x, 7 + t.m_nIndent);
        EXPECT_EQ(y, top + H);
    }
    // An item below the painting's rectangle is found but answers FALSE.
    t.m_rcPaint = RECT{0, 0, 300, 2 * H};
    // With the rectangle ending at 2H, a row starting exactly there still counts and the next one
    // does not. The rectangle of the item is filled in even when the answer is FALSE, so the two
    // failures, not found and out of range, differ in that.
    int x = 0, y = 0;
    RECT r{};
    EXPECT_TRUE(t.FindItemRect(nullptr, a2, &x, &y, &r));  // top 2H: on the edge
    x = y = 0;
    EXPECT_FALSE(t.FindItemRect(nullptr, a2x, &x, &y, &r));
    EXPECT_EQ(r.top, 3 * H);
    t.m_rcPaint = RECT{0, 0, 0, 0};
}

TEST_F(TreeCtrlTest, FindItemRectPlacesLeavesInGridColumns) {
    TestTree& t = Make(DSTS_LEAFGRID);
    t.m_nColumns = 3;
    std::vector<Node*> leaves;
    for (int i = 0; i < 5; ++i) leaves.push_back(t.AddItem(nullptr, "leaf", "", "", nullptr));
    t.GetLayoutRecords();
    const int H = t.m_cyItem, W = t.m_cxItem;
    // Index i sits in column i % 3; the walk goes down a row only at a row's end.
    const POINT expected[] = {{0, 0}, {W, 0}, {2 * W, 0}, {0, H}, {W, H}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        int x = 0, y = 0;
        RECT r{};
        ASSERT_TRUE(t.FindItemRect(nullptr, leaves[i], &x, &y, &r));
        EXPECT_EQ(r.left, expected[i].x);
        EXPECT_EQ(r.top, expected[i].y);
    }
    // A branch among the children turns the grid off for them.
    t.AddItem(leaves[0], "child", "", "", nullptr);
    t.GetLayoutRecords();
    int x = 0, y = 0;
    RECT r{};
    ASSERT_TRUE(t.FindItemRect(nullptr, leaves[4], &x, &y, &r));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 4 * H);
}

TEST_F(TreeCtrlTest, DrawSubtreeDrawsExpandedBranchesAtTheirLayoutRows) {
    TestTree& t = Make(0, 300, 200);
    Node* a = t.AddItem(nullptr, "Group", "", "", nullptr);
    Node* a1 = t.AddItem(a, "Current", "", "", nullptr);
    Node* a2 = t.AddItem(a, "Selected", "", "", nullptr);
    Node* b = t.AddItem(nullptr, "Collapsed", "", "", nullptr);
    t.AddItem(b, "Hidden child", "", "", nullptr);
    Node* c = t.AddItem(nullptr, "Hot", "", "", nullptr);
    t.Expand(a, 2);
    t.SelectItem(a1);
    // Set directly, without touching the selection list or the current item, so that the effect of
    // the flag alone can be seen.
    a2->dwState |= DSTIS_SELECTED;
    t.m_pHotItem = c;
    std::map<Node*, RECT> rows;
    // The rectangles are copied, because later calls may change the tree's own records.
    for (const auto& rec : t.GetLayoutRecords()) rows[rec.pItem] = rec.rc;
    ASSERT_EQ(rows.size(), 5u);  // the hidden child has no row

    const int w = 300, h = 200, H = t.m_cyItem;
    const std::uint32_t paper = 0xFFFFFFFFu;
    // Paints into a private buffer that starts out white, so any pixel of another colour was drawn
    // by DrawSubtree. AttachBuffer takes the height before the width. The drawing context is
    // released before the pixels are handed back.
    auto draw = [&](Node* item, int dy, RECT area) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, paper);
        CDSBufferDC dc;
        dc.AttachBuffer(h, w, pixels.data());
        dc.SelectFont(skin::GetSkinFontHandle("FONT_COMMOM"));
        dc.m_clrText = 0xFF101010;
        dc.m_clrBk = paper;  // as the tree's own painting sets it
        t.DrawSubtree(&dc, item, 0, dy, area.left, area.top, area.right, area.bottom);
        dc.Release();
        return pixels;
    };
    // The rows are clamped to the buffer, so a row moved partly or wholly above the top can be
    // asked for without reading outside it.
    auto rowHasInk = [&](const std::vector<std::uint32_t>& p, int top, int x0, int x1) {
        for (int y = std::max(0, top); y < std::min(h, top + H); ++y)
            for (int x = x0; x < x1; ++x)
                if (p[y * w + x] != paper) return true;
        return false;
    };
    const std::uint32_t over = 0xFFE5EFFBu;  // "TOOLBARVIEW_ITEM_BACK_OVER"
    const auto p = draw(nullptr, 0, RECT{0, 0, w, h});
    auto at = [&](Node* n, int x) { return p[(rows[n].top + H / 2) * w + x]; };
    // The current item and the item under the cursor both get the hover background; the selected
    // flag adds none.
    EXPECT_EQ(at(a1, 150), over);
    EXPECT_EQ(at(c, 150), over);
    EXPECT_EQ(at(a2, 150), paper);
    for (Node* n : {a, a1, a2, b, c}) EXPECT_TRUE(rowHasInk(p, rows[n].top, 20, 120)) << n->szText;
    EXPECT_FALSE(rowHasInk(p, rows[c].bottom, 0, w));  // nothing below the last visible row
    // Moved by dy: a branch whose own row leaves the view is skipped with its children.
    const auto up = draw(nullptr, -H, RECT{0, 0, w, h});
    // The parent moved to -H and out of view, so its visible child is left out too. The rows after
    // that branch are still drawn, each one row height further up.
    EXPECT_FALSE(rowHasInk(up, 0, 0, w));  // the current child's row, now at the top
    EXPECT_EQ(up[(rows[c].top - H + H / 2) * w + 150], over);
    EXPECT_TRUE(rowHasInk(up, rows[b].top - H, 20, 120));
    // One branch alone: the item and its children, nothing else.
    const auto branch = draw(a, 0, rows[a]);
    EXPECT_TRUE(rowHasInk(branch, rows[a2].top, 20, 120));
    EXPECT_FALSE(rowHasInk(branch, rows[b].top, 0, w));
    // A rectangle wholly below the view draws nothing.
    const auto below = draw(a, 0, RECT{0, h + 10, w, h + 10 + H});
    EXPECT_EQ(std::count(below.begin(), below.end(), paper), static_cast<long>(below.size()));
}

// ---- Deferred layout against the immediate one ------------------------------------------------

// The layout as the tree lays items out, written out once more for the comparison.
std::vector<std::pair<Node*, RECT>> ReferenceLayout(CDSTreeCtrl& t, bool grid) {
    std::vector<std::pair<Node*, RECT>> out;
    const int H = t.m_cyItem, W = t.m_cxItem, cols = std::max(1, t.m_nColumns);
    // The reference y always holds the top of the row placed last, and the caller moves it on
    // before placing the next item. A branch therefore leaves y at its deepest row, and the
    // following sibling continues from there.
    std::function<void(Node*, int, int&)> item = [&](Node* n, int x, int& y) {
        out.push_back({n, RECT{x, y, x + W, y + H}});
        if (!(n->dwState & DSTIS_EXPANDED)) return;
        bool leaves = true;
        for (Node* c = n->pChild; c; c = c->pNext) leaves = leaves && !c->pChild;
        int index = 0;
        for (Node* c = n->pChild; c; c = c->pNext, ++index) {
            // With 3 columns, rows of 20, cells of 60 and a parent at (0, 0), leaves 0, 1 and 2
            // share y = 25 and leaf 3 starts the line at 50. Column 0 is moved in by the indent,
            // while columns 1 and 2 sit at 60 and 120 without it.
            if (grid && leaves && index % cols != 0) {
                item(c, x + (index % cols) * W, y);
                continue;
            }
            y += grid ? H + 5 : H;
            item(c, x + t.m_nIndent, y);
        }
    };
    int y = 0;
    for (Node* n = t.GetRootItem(); n; n = n->pNext) {
        // Top-level items are 3 pixels further apart in grid style, and children 5. The first item
        // gets no gap, so the layout starts at 0.
        if (n != t.GetRootItem()) y += grid ? H + 3 : H;
        item(n, 0, y);
    }
    return out;
}

// The specified behaviour: an append at the end of a child list lays out at once (without
// rebuilding the rectangles under a collapsed parent).
class ImmediateTree : public TestTree {
public:
    Node* Append(Node* parent, const char* text) {
        Node* p = parent == DSTI_ROOTITEM ? GetRootItem() : parent;
        // Has to be read before AddItem, which would make it true in every case.
        const bool existing = p ? p->pChild != nullptr : GetRootItem() != nullptr;
        Node* n = AddItem(parent, text, "", "", nullptr);
        if (existing) {
            // Clearing the flag keeps the rectangles as they are, since a child of a collapsed
            // item adds no row. This loses nothing, because this tree is laid out after every edit
            // and has no older change waiting.
            if (p && !(p->dwState & DSTIS_EXPANDED)) m_bRebuildLayout = 0;
            RecalcLayout();
        } else {
            RecalcLayout();  // what a caller does after an insertion that does not lay out
        }
        return n;
    }
};

struct Twin {
    // The position in this list is the identity of an item across the two trees: entry i was made
    // in the same step in both. Entries are set to null and never removed, otherwise the two lists
    // would drift apart.
    std::vector<Node*> nodes;  // in creation order; deleted ones null
};

TEST_F(TreeCtrlTest, DeferredLayoutMatchesTheImmediateOneUnderRandomEdits) {
    for (DWORD style : {DWORD{0}, DWORD{DSTS_LEAFGRID}, DWORD{3}}) {
        SCOPED_TRACE(style);
        TreeParent parentB;
        ASSERT_TRUE(parentB.Make());
        TestTree fast;
        ImmediateTree slow;
        ASSERT_TRUE(fast.Create(WS_CHILD | WS_VISIBLE | style, CRect(0, 0, 260, 300), &parent, 7));
        ASSERT_TRUE(slow.Create(WS_CHILD | WS_VISIBLE | style, CRect(0, 0, 260, 300), &parentB, 7));
        fast.m_cxItem = slow.m_cxItem = 60;
        fast.m_nColumns = slow.m_nColumns = 3;
        fast.m_bMultiSelect = slow.m_bMultiSelect = 1;
        // The first parent is kept across the styles while the second is made anew, so its notes
        // have to start empty for the two lists to be comparable.
        parent.notes.clear();
        Twin a, b;
        // A fixed seed makes a failing step repeatable, and adding the style gives each round its
        // own sequence.
        std::mt19937 rng(1234 + style);
        auto pick = [&](Twin& tw, int i) { return i < 0 ? nullptr : tw.nodes[i]; };
        auto live = [&]() {
            std::vector<int> idx;
            for (int i = 0; i < static_cast<int>(a.nodes.size()); ++i)
                if (a.nodes[i]) idx.push_back(i);
            return idx;
        };
        // Forgets a node about to be deleted and its descendants.
        auto drop = [&](Twin& tw, Node* gone) {
            // Must run before the tree deletes the node, because it follows the child links. The
            // list grows while it is walked by index, so each node found adds its own children
            // until the whole branch is gathered.
            if (gone == nullptr) return;
            std::vector<Node*> subtree{gone};
            for (std::size_t i = 0; i < subtree.size(); ++i)
                for (Node* c = subtree[i]->pChild; c; c = c->pNext) subtree.push_back(c);
            for (Node*& n : tw.nodes)
                if (std::find(subtree.begin(), subtree.end(), n) != subtree.end()) n = nullptr;
        };
        // Turns a pointer into the position shared by both trees. Null gives -1, and a pointer
        // that is not in the list gives -2, so a stale reference in one tree does not pass for an
        // empty one.
        auto index = [](Twin& tw, Node* n) {
            if (!n) return -1;
            auto it = std::find(tw.nodes.begin(), tw.nodes.end(), n);
            return it == tw.nodes.end() ? -2 : static_cast<int>(it - tw.nodes.begin());
        };
        for (int step = 0; step < 400; ++step) {
            std::vector<int> alive = live();
            const int any = alive.empty() ? -1 : alive[rng() % alive.size()];
            // The number picks the edit by ranges: below 40 appends, 40 to 45 inserts first, 46 to
            // 53 deletes, and so on up to 99, which empties the tree. Appends outweigh deletions,
            // so the trees grow between the rare clearings.
            const int op = static_cast<int>(rng() % 100);
            std::string what;
            // An empty tree always gets an append, so the branches below can rely on a live item.
            if (op < 40 || alive.empty()) {
                const int p = rng() % 4 == 0 ? -1 : any;
                what = "append";
                a.nodes.push_back(fast.AddItem(pick(a, p), "n", "", "", nullptr));
                b.nodes.push_back(slow.Append(pick(b, p), "n"));
            } else if (op < 46) {
                what = "insert first";
                a.nodes.push_back(
                    fast.InsertItem("f", pick(a, any), DSTI_FIRST, 3, 0, "", "", 0, 0, nullptr));
                b.nodes.push_back(
                    slow.InsertItem("f", pick(b, any), DSTI_FIRST, 3, 0, "", "", 0, 0, nullptr));
                slow.RecalcLayout();  // as callers do; the deferred tree is left alone
            } else if (op < 54) {
                what = "delete";
                Node* na = pick(a, any);
                Node* nb = pick(b, any);
                drop(a, na);
                drop(b, nb);
                fast.DeleteItem(na);
                slow.DeleteItem(nb);
            } else if (op < 66) {
                const int code = 1 + static_cast<int>(rng() % 3);
                what = "expand " + std::to_string(code);
                fast.Expand(pick(a, any), code);
                slow.Expand(pick(b, any), code);
            } else if (op < 70) {
                what = "select";
                fast.SelectItem(pick(a, any));
                slow.SelectItem(pick(b, any));
            } else if (op < 80) {
                const WPARAM codes[] = {SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN};
                const WPARAM code = codes[rng() % 4];
                what = "scroll";
                const UINT msg = rng() % 3 == 0 ? WM_HSCROLL : WM_VSCROLL;
                fast.SendMessage(msg, code, 0);
                slow.SendMessage(msg, code, 0);
            } else if (op < 83) {
                what = "wheel";
                const WPARAM wheel = MAKEWPARAM(0, static_cast<WORD>(rng() % 2 ? 120 : -240));
                fast.SendMessage(WM_MOUSEWHEEL, wheel, 0);
                slow.SendMessage(WM_MOUSEWHEEL, wheel, 0);
            } else if (op < 95) {
                const int x = static_cast<int>(rng() % 260), y = static_cast<int>(rng() % 300);
                const UINT msgs[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MOUSEMOVE,
                                     WM_LBUTTONDBLCLK};
                const UINT msg = msgs[rng() % 4];
                const WPARAM keys = rng() % 3 == 0 ? MK_SHIFT : rng() % 2 ? MK_CONTROL : 0;
                what = "mouse";
                fast.SendMessage(msg, keys, MAKELPARAM(x, y));
                slow.SendMessage(msg, keys, MAKELPARAM(x, y));
            } else if (op < 97) {
                what = "check";
                fast.SetCheck(pick(a, any), rng() % 2);
                slow.SetCheck(pick(b, any), rng() % 2);
            } else if (op < 99) {
                what = "resize";
                const int w = 150 + static_cast<int>(rng() % 200),
                          h = 100 + static_cast<int>(rng() % 300);
                fast.SetWindowPos(nullptr, 0, 0, w, h, SWP_NOZORDER | SWP_NOMOVE);
                slow.SetWindowPos(nullptr, 0, 0, w, h, SWP_NOZORDER | SWP_NOMOVE);
            } else {
                what = "delete all";
                fast.DeleteAllItems();
                slow.DeleteAllItems();
                slow.RecalcLayout();
                // The lists keep their length and lose their pointers, so items made later get the
                // same positions in both.
                a.nodes.assign(a.nodes.size(), nullptr);
                b.nodes.assign(b.nodes.size(), nullptr);
            }
            SCOPED_TRACE(std::to_string(step) + " " + what);
            ASSERT_FALSE(slow.IsLayoutStale());
            // Asking for the records makes the deferred tree catch up. Whatever is compared after
            // this point has to match as if it had laid out after every edit.
            const auto& ra = fast.GetLayoutRecords();
            const auto& rb = slow.GetLayoutRecords();
            ASSERT_EQ(ra.size(), rb.size());
            for (std::size_t i = 0; i < ra.size(); ++i) {
                ASSERT_EQ(index(a, ra[i].pItem), index(b, rb[i].pItem));
                ASSERT_TRUE(::EqualRect(&ra[i].rc, &rb[i].rc));
            }
            // An independent third layout, since the two trees share their code and could both be
            // wrong in the same way.
            const auto ref = ReferenceLayout(slow, style & DSTS_LEAFGRID);
            ASSERT_EQ(ref.size(), rb.size());
            for (std::size_t i = 0; i < ref.size(); ++i) {
                ASSERT_EQ(ref[i].first, rb[i].pItem);
                ASSERT_TRUE(::EqualRect(&ref[i].second, &rb[i].rc));
            }
            ASSERT_EQ(fast.GetOrigin().x, slow.GetOrigin().x);
            ASSERT_EQ(fast.GetOrigin().y, slow.GetOrigin().y);
            for (auto bars :
                 {std::pair<CDSScrollBar*, CDSScrollBar*>{&fast.VertBar(), &slow.VertBar()},
                  {&fast.HorzBar(), &slow.HorzBar()}}) {
                ASSERT_EQ(bars.first->IsWindowVisible(), bars.second->IsWindowVisible());
                ASSERT_EQ(bars.first->m_nMax, bars.second->m_nMax);
                ASSERT_EQ(bars.first->m_nPage, bars.second->m_nPage);
                ASSERT_EQ(bars.first->m_nPos, bars.second->m_nPos);
            }
            ASSERT_EQ(index(a, fast.GetSelectedItem()), index(b, slow.GetSelectedItem()));
            ASSERT_EQ(parent.notes.size(), parentB.notes.size());
            // Nodes of different trees have different addresses, so the notes are compared by code
            // and by the number of selected items.
            for (std::size_t i = 0; i < parent.notes.size(); ++i) {
                ASSERT_EQ(parent.notes[i].code, parentB.notes[i].code);
                ASSERT_EQ(parent.notes[i].selected.size(), parentB.notes[i].selected.size());
            }
            // Hit tests through the row index agree with trying every record.
            for (int k = 0; k < 4; ++k) {
                const int x = static_cast<int>(rng() % 260), y = static_cast<int>(rng() % 300);
                int part = 0;
                Node* hit = fast.HitTest(fast.GetOrigin().x, fast.GetOrigin().y, &part, x, y);
                Node* linear = nullptr;
                for (const auto& rec : ra) {
                    RECT r = rec.rc;
                    ::OffsetRect(&r, fast.GetOrigin().x, fast.GetOrigin().y);
                    // The right and lower edges do not belong to a row, so a point on the border
                    // of two rows counts for the lower one.
                    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
                        linear = rec.pItem;
                        break;
                    }
                }
                ASSERT_EQ(hit, linear);
            }
            // The item index agrees with the records: every laid-out item finds its own row,
            // an item inside a collapsed branch none.
            std::set<const Node*> laidOut;
            for (const auto& rec : ra) {
                laidOut.insert(rec.pItem);
                RECT r;
                ASSERT_TRUE(fast.LookupItemRect(rec.pItem, &r));
                ASSERT_TRUE(::EqualRect(&r, &rec.rc));
            }
            // The other direction: an item that is alive but inside a closed branch must not be
            // found, or a stale entry of the index would hand out an old rectangle.
            for (Node* n : a.nodes)
                if (n != nullptr && laidOut.count(n) == 0) {
                    RECT r;
                    ASSERT_FALSE(fast.LookupItemRect(n, &r));
                }
        }
        fast.DestroyWindow();
        slow.DestroyWindow();
        parentB.DestroyWindow();
    }
}

// ---- Owners that delete inside their handlers ---------------------------------------------------

TEST_F(TreeCtrlTest, OwnersDeletingInEveryHandlerLeaveOnlyLiveReferences) {
    std::mt19937 rng(77);
    for (int run = 0; run < 12; ++run) {
        SCOPED_TRACE(run);
        // Made by class name: the tree deletes itself with its window.
        HWND hwnd = ::CreateWindowEx(0, skin::kClassDSTreeCtrl, "", WS_CHILD | WS_VISIBLE, 0, 0,
                                     260, 300, parent.m_hWnd, nullptr, nullptr, nullptr);
        // Creation by class name fails until the class is registered, so it is registered on the
        // first failure and the creation is tried again.
        if (hwnd == nullptr) {
            ASSERT_TRUE(CDSTreeCtrl::RegisterDSTreeCtrlClass());
            hwnd = ::CreateWindowEx(0, skin::kClassDSTreeCtrl, "", WS_CHILD | WS_VISIBLE, 0, 0, 260,
                                    300, parent.m_hWnd, nullptr, nullptr, nullptr);
        }
        ASSERT_NE(hwnd, nullptr);
        // The window owns this object. The test must not delete it, and the pointer is dead as
        // soon as the window is gone, which is why its uses below depend on IsWindow.
        auto* t = static_cast<CDSTreeCtrl*>(CWnd::FromHandlePermanent(hwnd));
        ASSERT_NE(t, nullptr);
        t->m_bMultiSelect = 1;
        std::vector<Node*> made;
        for (int i = 0; i < 40; ++i) {
            Node* p = made.empty() || rng() % 4 == 0 ? nullptr : made[rng() % made.size()];
            made.push_back(t->AddItem(p, "n", "", "", nullptr));
        }
        t->Expand(nullptr, 3);
        auto liveNodes = [&](CDSTreeCtrl* tr) {
            std::vector<Node*> all;
            std::function<void(Node*)> walk = [&](Node* n) {
                for (; n; n = n->pNext) {
                    all.push_back(n);
                    walk(n->pChild);
                }
            };
            walk(tr->GetRootItem());
            return all;
        };
        // Of ten notifications about one destroys the window, one empties the tree and eight
        // delete a random item with its branch. This happens in the middle of the tree's own input
        // handling, so the tree has to check its nodes again after each notification it sends.
        parent.onNotify = [&](const NMDSTREE&) {
            if (!::IsWindow(hwnd)) return;
            const int what = static_cast<int>(rng() % 10);
            if (what == 0) {
                ::DestroyWindow(hwnd);
            } else if (what == 1) {
                t->DeleteAllItems();
            } else {
                std::vector<Node*> all = liveNodes(t);
                if (!all.empty()) t->DeleteItem(all[rng() % all.size()]);
            }
        };
        for (int action = 0; action < 200 && ::IsWindow(hwnd); ++action) {
            const int x = static_cast<int>(rng() % 260), y = static_cast<int>(rng() % 300);
            const UINT msgs[] = {WM_LBUTTONDOWN,   WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MOUSEMOVE,
                                 WM_LBUTTONDBLCLK, WM_MOUSELEAVE,  WM_KEYDOWN};
            const UINT msg = msgs[rng() % 7];
            const WPARAM keys = rng() % 3 == 0 ? MK_SHIFT : rng() % 2 ? MK_CONTROL : 0;
            ::SendMessage(hwnd, msg, msg == WM_KEYDOWN ? (rng() % 2 ? VK_UP : VK_DOWN) : keys,
                          MAKELPARAM(x, y));
            // The message may have destroyed the window and with it the tree object, so nothing
            // below may run in that case.
            if (!::IsWindow(hwnd)) break;
            // Refills an emptied tree, since clicks on an empty one would reach no item and the
            // remaining actions would test little.
            if (t->GetRootItem() == nullptr)
                for (int i = 0; i < 5; ++i) t->AddItem(nullptr, "again", "", "", nullptr);
            // Every reference the tree keeps is a live node or null.
            std::vector<Node*> all = liveNodes(t);
            // Looks the pointer up among the nodes still linked in the tree and does not read
            // through it, so a dead reference fails the check instead of touching freed memory.
            auto ok = [&](Node* n) {
                return n == nullptr || std::find(all.begin(), all.end(), n) != all.end();
            };
            ASSERT_TRUE(ok(t->GetSelectedItem()));
            ASSERT_TRUE(ok(t->GetClickItem()));
            ASSERT_TRUE(ok(t->GetHotItem()));
            ASSERT_TRUE(ok(t->GetHotButtonItem()));
            ASSERT_TRUE(ok(t->GetRangeStart()));
            for (Node* n : t->GetSelectedList()) ASSERT_TRUE(ok(n));
            for (const auto& rec : t->GetLayoutRecords()) ASSERT_TRUE(ok(rec.pItem));
        }
        // The handler refers to local variables of this run. It has to be cleared before they go
        // away and before destroying the window can send anything more.
        parent.onNotify = nullptr;
        if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
        // Runs what is still queued, such as a layout left for idle time, while the tree no longer
        // exists.
        display->PumpUntilIdle();
    }
}

TEST_F(TreeCtrlTest, RecordsOfDeletedItemsComeBackEmpty) {
    TestTree& t = Make(0);
    Node* root = t.AddItem(nullptr, "root", "", "", nullptr);
    // Items with every field set, then deleted: their records go back to the tree's arena and
    // the next items are cut from them.
    int data = 0;
    std::vector<Node*> gone;
    for (int i = 0; i < 4; ++i) {
        // The texts have 120, 120 and 60 bytes, close to the limits of their fields, so that
        // leftovers would show behind the shorter texts stored later.
        Node* n = t.AddItem(root, Repeat("long text ", 12).c_str(), Repeat("tip ", 30).c_str(),
                            Repeat("KEY", 20).c_str(), &data);
        t.SetCheck(n, TRUE);
        n->nUser1 = n->nUser2 = 7;
        n->nReserved1 = n->nReserved2 = n->nReserved3 = n->nReserved4 = n->nReserved5 = 9;
        t.InsertItem("child", n, nullptr, 3, DSTIS_EXPANDED, "", "", 1, 1, nullptr);
        gone.push_back(n);
    }
    // Each deletion gives back an item and its child, eight records in all, which is more than the
    // four cases below need.
    for (Node* n : gone) t.DeleteItem(n);
    // The cases mix empty, short and null strings with zero and other numbers. A field that
    // insertion forgets to set would show the 7, the 9 or the long text of the deleted items.
    const struct {
        const char* text;
        const char* tip;
        const char* key;
        DWORD show, state;
        int user1, user2;
    } cases[] = {{"a", "", "", 1, 0, 0, 0},
                 {"", "t", "K", 3, DSTIS_CHECKED, 5, 6},
                 {"bb", nullptr, nullptr, 2, 0, -1, 0},
                 {"中文", "提示", "ICON", 1, 0, 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Node* n = t.InsertItem(c.text, root, nullptr, c.show, c.state, c.tip, c.key, c.user1,
                               c.user2, nullptr);
        ASSERT_NE(n, nullptr);
        EXPECT_STREQ(n->szText, c.text);
        EXPECT_STREQ(n->szTip, c.tip != nullptr ? c.tip : "");
        EXPECT_STREQ(n->szImageKey, c.key != nullptr ? c.key : "");
        EXPECT_EQ(n->dwShow, c.show);
        EXPECT_EQ(n->dwState, c.state);
        EXPECT_EQ(n->nUser1, c.user1);
        EXPECT_EQ(n->nUser2, c.user2);
        // The combined value is zero only if all five fields are zero.
        EXPECT_EQ(n->nReserved1 | n->nReserved2 | n->nReserved3 | n->nReserved4 | n->nReserved5, 0);
        // The deleted items came from AddItem, which marks them in colour, so a mark found here
        // would be left over from the record's former use.
        EXPECT_FALSE(n->bMarked);
        EXPECT_EQ(n->crMarked, 0u);
        EXPECT_EQ(n->pData, nullptr);
        EXPECT_EQ(n->pChild, nullptr);
        EXPECT_EQ(n->pParent, root);
        EXPECT_EQ(n->pNext, nullptr);
    }
}

}  // namespace
