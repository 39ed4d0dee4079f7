// The rows of a command bar as the tool-bar view lays them out: heights, what takes no row, open
// groups' rows below them, hit testing with a scroll offset, and the radio-group bookkeeping.
#include "console/frame/tool_bar_rows.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace toolbar_rows;

struct TreeDeleter {
    void operator()(DSMenuItem* item) const { FreeDSMenuItem(item); }
};
using Tree = std::unique_ptr<DSMenuItem, TreeDeleter>;

DSMenuItem* Add(DSMenuItem* parent, int id, int kind, int state = 0, int radio = 0) {
    DSMenuItem* item = CreateDSMenuItem(id, kind, state, "item", nullptr, nullptr);
    SetDSMenuItemValue(item, radio);
    AppendDSMenuSubItem(parent, item);
    return item;
}

// A bar of every kind of row:
//   1 command, separator, 3 hidden, 4 open group { 41, 42 hidden, 43 open group { 431 }, 44 },
//   5 closed group { 51 }, 6 disabled, 7 kind 0
struct Sample {
    Tree bar{CreateDSMenuItem(0, 1, 0, "bar", nullptr, nullptr)};
    DSMenuItem *c1, *sep, *hidden, *g4, *c41, *c42, *g43, *c431, *c44, *g5, *c51, *c6, *c7;
    Sample() {
        DSMenuItem* b = bar.get();
        c1 = Add(b, 1, 16);
        sep = Add(b, 0, 256);
        hidden = Add(b, 3, 16, kStateHidden);
        g4 = Add(b, 4, 1, kStateOpen);
        c41 = Add(g4, 41, 0x1010);
        c42 = Add(g4, 42, 16, kStateHidden);
        g43 = Add(g4, 43, 1, kStateOpen);
        c431 = Add(g43, 431, 16);
        c44 = Add(g4, 44, 16);
        g5 = Add(b, 5, 1);
        c51 = Add(g5, 51, 16);
        c6 = Add(b, 6, 16, 0x3);
        c7 = Add(b, 7, 0);
    }
};

std::vector<Row> Rows(DSMenuItem* bar, int top) {
    std::vector<Row> rows;
    WalkRows(bar, top, [&](const Row& row) {
        rows.push_back(row);
        return true;
    });
    return rows;
}

TEST(ToolBarRowsTest, RowsFollowTreeOrderWithOpenGroupsChildrenAndNoHiddenItems) {
    Sample s;
    const struct {
        const DSMenuItem* item;
        const DSMenuItem* parent;
        int top, height;
    } expected[] = {
        {s.c1, s.bar.get(), 33, 23},  {s.sep, s.bar.get(), 56, 9},  {s.g4, s.bar.get(), 65, 23},
        {s.c41, s.g4, 88, 23},        {s.g43, s.g4, 111, 23},       {s.c431, s.g43, 134, 23},
        {s.c44, s.g4, 157, 23},       {s.g5, s.bar.get(), 180, 23}, {s.c6, s.bar.get(), 203, 23},
        {s.c7, s.bar.get(), 226, 23},
    };
    const std::vector<Row> rows = Rows(s.bar.get(), kFirstRowTop);
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].item, expected[i].item);
        EXPECT_EQ(rows[i].parent, expected[i].parent);
        EXPECT_EQ(rows[i].top, expected[i].top);
        EXPECT_EQ(rows[i].height, expected[i].height);
    }
    EXPECT_EQ(MeasureRows(s.bar.get()), 249 - 33);
    EXPECT_EQ(MeasureRows(nullptr), 0);
    EXPECT_TRUE(Rows(nullptr, 33).empty());
}

TEST(ToolBarRowsTest, WalkStopsWhereTheVisitorSays) {
    Sample s;
    int visited = 0;
    const int end = WalkRows(s.bar.get(), 0, [&](const Row& row) {
        ++visited;
        return row.item != s.c431;
    });
    EXPECT_EQ(visited, 6);
    EXPECT_EQ(end, 124);  // just past the row that stopped it
}

TEST(ToolBarRowsTest, HitTestFindsTheRowUnderThePointWithTheOffset) {
    Sample s;
    const int right = 180;
    const struct {
        int offset;
        POINT point;
        const DSMenuItem* hit;
        const DSMenuItem* parent;
    } cases[] = {
        {0, {10, 33}, s.c1, s.bar.get()},
        {0, {10, 55}, s.c1, s.bar.get()},
        {0, {10, 60}, nullptr, nullptr},  // separator
        {0, {10, 70}, s.g4, s.bar.get()},
        {0, {10, 140}, s.c431, s.g43},
        {0, {10, 200}, s.g5, s.bar.get()},  // its closed child has no row
        {0, {10, 210}, nullptr, nullptr},   // disabled
        {0, {10, 230}, s.c7, s.bar.get()},  // a row of another kind can be hit
        {0, {10, 260}, nullptr, nullptr},   // below the last row
        {0, {0, 40}, nullptr, nullptr},     // left of the rows
        {0, {179, 40}, nullptr, nullptr},   // right of the rows (right - 1 is outside)
        {0, {178, 40}, s.c1, s.bar.get()},
        {-46, {10, 33}, s.g4, s.bar.get()},  // scrolled up by two rows
        {-46, {10, 20}, nullptr, nullptr},   // a row scrolled under the title strip
        {-10, {10, 29}, nullptr, nullptr},
        {-10, {10, 30}, s.c1, s.bar.get()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " " << c.point.x << "," << c.point.y);
        DSMenuItem* parent = reinterpret_cast<DSMenuItem*>(1);
        EXPECT_EQ(HitTestRows(s.bar.get(), c.offset, right, c.point, &parent), c.hit);
        EXPECT_EQ(parent, c.parent);
    }
    EXPECT_EQ(HitTestRows(nullptr, 0, right, POINT{10, 40}), nullptr);
}

TEST(ToolBarRowsTest, DirectChildRowsHeightLeavesOutHiddenItemsAndGrandchildren) {
    Sample s;
    EXPECT_EQ(DirectChildRowsHeight(s.g4), 3 * 23);  // 41, 43, 44; not 42 nor 431
    EXPECT_EQ(DirectChildRowsHeight(s.g5), 23);      // counted whether open or not
    EXPECT_EQ(DirectChildRowsHeight(s.c1), 0);
    DSMenuItem* g = Add(s.bar.get(), 8, 1);
    Add(g, 0, 256);
    Add(g, 81, 16);
    EXPECT_EQ(DirectChildRowsHeight(g), 9 + 23);
}

TEST(ToolBarRowsTest, ContainsItemSearchesTheWholeTree) {
    Sample s;
    for (const DSMenuItem* item : {s.c1, s.hidden, s.c42, s.c431, s.c51})
        EXPECT_TRUE(ContainsItem(s.bar.get(), item));
    Tree other{CreateDSMenuItem(0, 1, 0, "other", nullptr, nullptr)};
    EXPECT_FALSE(ContainsItem(s.bar.get(), other.get()));
    EXPECT_FALSE(ContainsItem(s.bar.get(), s.bar.get()));
    EXPECT_FALSE(ContainsItem(nullptr, s.c1));
    EXPECT_FALSE(ContainsItem(s.bar.get(), nullptr));
}

TEST(ToolBarRowsTest, RadioSelectionIsClearedOnTheFirstSelectedItemOfTheGroupPerLevel) {
    // bar: a(r1) b(r1, selected) c(r2, selected) g{ d(r1, selected) } e(r1, selected)
    Tree bar{CreateDSMenuItem(0, 1, 0, "bar", nullptr, nullptr)};
    DSMenuItem* a = Add(bar.get(), 1, 0x1010, 0, 1);
    DSMenuItem* b = Add(bar.get(), 2, 0x1010, kStateSelected, 1);
    DSMenuItem* c = Add(bar.get(), 3, 0x1010, kStateSelected, 2);
    DSMenuItem* g = Add(bar.get(), 4, 1, kStateOpen);
    DSMenuItem* d = Add(g, 5, 0x1010, kStateSelected, 1);
    DSMenuItem* e = Add(bar.get(), 6, 0x1010, kStateSelected, 1);
    auto selected = [&] {
        std::vector<bool> v;
        for (DSMenuItem* i : {a, b, c, d, e}) v.push_back((i->nState & kStateSelected) != 0);
        return v;
    };

    // The first of group 1 at the top level loses it; items after it are not searched.
    ClearRadioGroupSelection(bar.get(), a);
    EXPECT_EQ(selected(), (std::vector<bool>{false, false, true, true, true}));
    // Now the group's item inside g comes first: that level stops there, the top level goes on
    // to e.
    ClearRadioGroupSelection(bar.get(), a);
    EXPECT_EQ(selected(), (std::vector<bool>{false, false, true, false, false}));
    // Group 0 clears nothing; another group only its own.
    b->nState |= kStateSelected;
    DSMenuItem* none = Add(bar.get(), 7, 16);
    ClearRadioGroupSelection(bar.get(), none);
    EXPECT_EQ(selected(), (std::vector<bool>{false, true, true, false, false}));
    ClearRadioGroupSelection(bar.get(), c);
    EXPECT_EQ(selected(), (std::vector<bool>{false, true, false, false, false}));
    ClearRadioGroupSelection(nullptr, c);
    ClearRadioGroupSelection(bar.get(), nullptr);
}

}  // namespace
