// The icon grid on the headless desktop: its cells and their rectangles, selection by clicks,
// keys and the drag rectangle, what the owner hears and may do inside its handlers, sorting,
// tool-tip texts, scrolling past 65,535 pixels, and how a hovered cell looks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/common_controls.h"
#include "skin/controls/ds_img_list_ctrl.h"
#include "skin/host/skin_host.h"
#include "skin_window_fixture.h"

namespace {

// Drives the icon grid with simulated mouse and keyboard input and direct calls, then compares its
// getters, its pixels and the notifications it sent. The fixture makes a GridParent, and Make puts
// a fresh grid with id 50 into it. Each notification from that id is stored as a Heard record and
// then passed to the optional onNotify hook, which runs while the grid is still inside its own
// handler. The input helpers turn item numbers into screen points and pump until idle, so results
// can be read straight after them. Records compare member by member, which lets tests match whole
// logs.
struct Heard {
    UINT code;
    int current, hover;
    bool operator==(const Heard&) const = default;
};

// Records what the grid reports. The log grows until a test clears it, so tests that compare it
// whole clear it just before the action.
class GridParent : public CWnd {
public:
    std::vector<Heard> heard;
    std::function<void(UINT code)> onNotify;
    BOOL Make() {
        return CreateEx(0, nullptr, "icons", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10, 600,
                        500, nullptr, nullptr);
    }

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        // Until the id matches, nothing but the common header is read: another sender's record may
        // be shorter than this type.
        auto* record = reinterpret_cast<NMDSIMGLIST*>(lParam);
        if (record->hdr.idFrom == 50) {
            // Stored before the hook runs, so the entry is there even when the hook destroys the
            // grid.
            heard.push_back(Heard{record->hdr.code, record->nCurrent, record->nHover});
            if (onNotify) onNotify(record->hdr.code);
        }
        return CWnd::OnNotify(wParam, lParam, result);
    }
};

// Order records of the tests: a list of ids; an item's data points at its id.
class ImgListOrderHost : public skin::SkinHost {
public:
    // Ids missing from the list share the position after its end, so a stable sort keeps them in
    // order behind the listed ones. With {40, 20}, 40 gives 0, 20 gives 1, and 10 and 30 both give
    // 2. Without data or a list the answer is -1.
    int OrderPosition(LPARAM itemData, const void* order) override {
        if (itemData == 0 || order == nullptr) return -1;
        const auto& ids = *static_cast<const std::vector<int>*>(order);
        const int id = *reinterpret_cast<const int*>(itemData);
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == id) return static_cast<int>(i);
        return static_cast<int>(ids.size());
    }
};

class ImgListCtrlTest : public SkinWindowTest {
protected:
    void SetUp() override {
        SkinWindowTest::SetUp();
        ASSERT_TRUE(parent.Make());
        // Make creates the grid by class name, so the class has to be registered before any test
        // body runs.
        ASSERT_TRUE(CDSImgListCtrl::RegisterDSImgListCtrlClass());
    }
    void TearDown() override {
        // A test may have destroyed the window already, or dropped the object, so both are
        // checked. The grid goes before the parent that holds it.
        if (grid && grid->m_hWnd) grid->DestroyWindow();
        grid.reset();
        parent.DestroyWindow();
        // Takes out a host that a test installed, so that the next test starts without one.
        skin::SetSkinHost(nullptr);
        SkinWindowTest::TearDown();
    }
    // A grid of `count` items "Item i" (value i, tip "tip i"), `width` x `height` pixels.
    CDSImgListCtrl& Make(int count, int width = 400, int height = 300, DWORD extra = 0) {
        // Replaces and deletes the previous grid object; tests that call Make repeatedly destroy
        // the old window first.
        grid = std::make_unique<CDSImgListCtrl>();
        EXPECT_TRUE(grid->CreateControl("ClassDSImgListCtrl", "", WS_CHILD | WS_VISIBLE | extra,
                                        CRect(10, 10, 10 + width, 10 + height), &parent, 50));
        // Redrawing is off while the items go in, so a grid of 1,000 does not repaint for each
        // one.
        grid->m_bRedrawOnAdd = 0;
        for (int i = 0; i < count; ++i)
            grid->AddItem(i, ("Item " + std::to_string(i)).c_str(),
                          ("tip " + std::to_string(i)).c_str(), "TITLEBAR_HELP_NOR", nullptr);
        grid->m_bRedrawOnAdd = 1;
        // Drops whatever was reported during the build, so a test hears just what it causes.
        parent.heard.clear();
        return *grid;
    }
    // The result is in screen coordinates, as the display's mouse calls expect. The item rectangle
    // follows scrolling, so the item must be in view for a click there to hit it.
    POINT Centre(int n) {
        RECT r;
        EXPECT_TRUE(grid->GetItemRect(n, r));
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::ClientToScreen(grid->m_hWnd, &p);
        return p;
    }
    // Successive clicks land 10 pixels apart so that two of them never make a double click.
    void Click(int n, int button = 0) {
        POINT p = Centre(n);
        // Offsets run -10, 0, +10 and start over. A cell is 74 pixels wide, so all three stay
        // inside it.
        p.x += 10 * (clicks++ % 3) - 10;
        display->Click(p.x, p.y, button);
        display->PumpUntilIdle();
    }
    void ClickEmpty() {
        // Clear of the cells in the default 400 x 300 grid with up to 15 items: the fifth column
        // ends at 395 and the third row at 276.
        POINT p{395, 295};
        ::ClientToScreen(grid->m_hWnd, &p);
        display->Click(p.x, p.y);
        display->PumpUntilIdle();
    }
    void Key(int vkey) {
        // Key presses go to the window with the focus, so the grid must have it first.
        grid->SetFocus();
        display->PressKey(vkey);
        display->PumpUntilIdle();
    }
    std::vector<int> Selected() {
        std::vector<int> out;
        // GetNextSelectedItem moves the position on as it returns an item; null ends the walk.
        POSITION position = grid->GetFirstSelectedItemPosition();
        while (position != nullptr) out.push_back(grid->GetNextSelectedItem(position));
        return out;
    }

    GridParent parent;
    std::unique_ptr<CDSImgListCtrl> grid;
    int clicks = 0;
};

TEST_F(ImgListCtrlTest, CellsAreLaidOutInColumnsThatFitTheWidth) {
    // Rows are the count divided by the columns, rounded up: 12 items in 5 columns make 3. An
    // empty grid still reports one row.
    struct Case {
        int width, count;
        int columns, rows;
    } cases[] = {
        {400, 12, 5, 3},  // (400 - 5) / 79
        {60, 3, 1, 3},    // narrower than a cell: still one column
        {400, 5, 5, 1},
        {400, 0, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        CDSImgListCtrl& g = Make(c.count, c.width);
        EXPECT_EQ(g.GetColumnCount(), c.columns);
        EXPECT_EQ(g.GetRowCount(), c.rows);
        grid->DestroyWindow();
    }
    CDSImgListCtrl& g = Make(12);
    RECT r;
    ASSERT_TRUE(g.GetItemRect(7, r));
    // Item 7 in five columns is row 1, column 2. Cells repeat every 79 by 92 pixels, start 5 in
    // from the corner and measure 74 by 87, so this one spans 163 to 237 across and 97 to 184
    // down.
    EXPECT_EQ(r.left, 2 * 79 + 5);
    EXPECT_EQ(r.right, r.left + 74);
    EXPECT_EQ(r.top, 92 + 5);
    EXPECT_EQ(r.bottom, r.top + 87);
    EXPECT_FALSE(g.GetItemRect(12, r));
    EXPECT_FALSE(g.GetItemRect(-1, r));
    // Three rows fill 276 of the 300 pixels; a fourth needs the bar.
    EXPECT_FALSE(g.VertBar().IsWindowVisible());
    g.AddItem(12, "more", "", "TITLEBAR_HELP_NOR", nullptr);
    EXPECT_EQ(g.GetRowCount(), 3);
    // Items 13 and 14 complete the third row and item 15 starts the fourth. Four rows take 368
    // pixels, more than the 300 in view, so the bar appears.
    for (int i = 13; i < 16; ++i) g.AddItem(i, "more", "", "TITLEBAR_HELP_NOR", nullptr);
    EXPECT_TRUE(g.VertBar().IsWindowVisible());
    EXPECT_EQ(g.VertBar().m_nMax, 4 * 92);
    EXPECT_EQ(g.VertBar().m_nPage, 300);
}

TEST_F(ImgListCtrlTest, ABatchAddedWithoutLayoutIsLaidOutOnceAfter) {
    CDSImgListCtrl& g = Make(12);
    ASSERT_EQ(g.GetRowCount(), 3);
    // With this off, AddItem stores the items but leaves rows and scroll bar as they were, so the
    // row count is out of date until Relayout.
    g.m_bLayoutOnAdd = 0;
    for (int i = 12; i < 16; ++i) g.AddItem(i, "more", "", "TITLEBAR_HELP_NOR", nullptr);
    EXPECT_EQ(g.GetItemCount(), 16);
    EXPECT_EQ(g.GetRowCount(), 3) << "no layout while the batch runs";
    EXPECT_FALSE(g.VertBar().IsWindowVisible());
    g.m_bLayoutOnAdd = 1;
    // Setting the field back computes nothing, so the batch needs this call.
    g.Relayout();
    EXPECT_EQ(g.GetRowCount(), 4);
    EXPECT_TRUE(g.VertBar().IsWindowVisible());
    EXPECT_EQ(g.VertBar().m_nMax, 4 * 92);
}

TEST_F(ImgListCtrlTest, SelectItemMovesTheCurrentSelection) {
    CDSImgListCtrl& g = Make(6);
    // No current item: n becomes current without being selected.
    EXPECT_TRUE(g.SelectItem(2));
    EXPECT_EQ(g.GetCurrentItem(), 2);
    EXPECT_TRUE(Selected().empty());
    // With item 2 current, the same call now selects its target as well.
    EXPECT_TRUE(g.SelectItem(4));
    EXPECT_EQ(Selected(), (std::vector<int>{4}));
    // The count itself is the first index out of range; the refusal must leave the current item
    // alone.
    EXPECT_FALSE(g.SelectItem(6));
    EXPECT_EQ(g.GetCurrentItem(), 4);
    // -1 is accepted as "none" and clears both the selection and the current item.
    EXPECT_TRUE(g.SelectItem(-1));
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(g.GetCurrentItem(), -1);
}

TEST_F(ImgListCtrlTest, KeysMoveItemByItemAndEnterOpens) {
    // (330 - 5) / 79 gives 4, so a move by rows would go from 0 to 4 and differ from the expected
    // 1.
    CDSImgListCtrl& g = Make(10, 330);  // four columns
    ASSERT_EQ(g.GetColumnCount(), 4);
    Click(0);
    // The steps build on each other: every row starts at the item the one before reached. Keys
    // that would leave either end stay put, as VK_UP at 0 and VK_DOWN at 9 do.
    struct Step {
        int vkey;
        int current;
    } steps[] = {{VK_UP, 0},    {VK_LEFT, 0}, {VK_DOWN, 1},  // the next item, not the next row
                 {VK_RIGHT, 2}, {VK_END, 9},  {VK_DOWN, 9}, {VK_HOME, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.vkey);
        Key(s.vkey);
        EXPECT_EQ(g.GetCurrentItem(), s.current);
        EXPECT_EQ(Selected(), (std::vector<int>{s.current}));
    }
    parent.heard.clear();
    Key(VK_RETURN);
    // The hover is 0 too, because the mouse still rests on item 0 after the click above.
    EXPECT_EQ(parent.heard, (std::vector<Heard>{{CDSImgListCtrl::kNotifyOpen, 0, 0}}));
}

TEST_F(ImgListCtrlTest, ClicksSelectToggleExtendAndReport) {
    CDSImgListCtrl& g = Make(8);
    Click(2);
    EXPECT_EQ(Selected(), (std::vector<int>{2}));
    EXPECT_EQ(parent.heard.back(), (Heard{CDSImgListCtrl::kNotifyClick, 2, 2}));
    // A second click on the selected item: cleared by the press, selected again by the release.
    Click(2);
    EXPECT_EQ(Selected(), (std::vector<int>{2}));
    display->KeyDown(VK_SHIFT);
    // Extends from the current item, 2, to the clicked one, both included.
    Click(5);
    display->KeyUp(VK_SHIFT);
    EXPECT_EQ(Selected(), (std::vector<int>{2, 3, 4, 5}));
    display->KeyDown(VK_CONTROL);
    // Toggles the one item and leaves the rest of the selection alone.
    Click(3);
    display->KeyUp(VK_CONTROL);
    EXPECT_EQ(Selected(), (std::vector<int>{2, 4, 5}));
    parent.heard.clear();
    ClickEmpty();
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(parent.heard.back(), (Heard{CDSImgListCtrl::kNotifyClick, -1, -1}));
    // Right press on an unselected item selects it alone; the release makes it current too.
    Click(1);
    Click(6, 1);
    EXPECT_EQ(Selected(), (std::vector<int>{6}));
    EXPECT_EQ(g.GetCurrentItem(), 6);
    // The next check looks at the last entry but one, so there must be two.
    ASSERT_GE(parent.heard.size(), 2u);
    EXPECT_EQ(parent.heard[parent.heard.size() - 2].code, CDSImgListCtrl::kNotifyClick);
    EXPECT_EQ(parent.heard.back().code, CDSImgListCtrl::kNotifyRightUp);
    // A double click opens.
    parent.heard.clear();
    // Two clicks on one and the same point with no pumping between them make a double click, which
    // Click avoids by shifting.
    POINT p = Centre(4);
    display->Click(p.x, p.y);
    display->Click(p.x, p.y);
    display->PumpUntilIdle();
    EXPECT_EQ(std::count_if(parent.heard.begin(), parent.heard.end(),
                            [](const Heard& h) { return h.code == CDSImgListCtrl::kNotifyOpen; }),
              1);
}

TEST_F(ImgListCtrlTest, ADragRectangleSelectsTheCellsItTouchesWhenThereAreSeveral) {
    CDSImgListCtrl& g = Make(10);
    auto drag = [&](POINT from, POINT to) {
        ::ClientToScreen(grid->m_hWnd, &from);
        ::ClientToScreen(grid->m_hWnd, &to);
        display->MoveMouse(from.x, from.y);
        display->Press();
        // A stop halfway gives the grid a move with the button down before the final position.
        display->MoveMouse((from.x + to.x) / 2, (from.y + to.y) / 2);
        display->MoveMouse(to.x, to.y);
        display->Release();
        display->PumpUntilIdle();
    };
    // Within one cell's reach only: nothing changes.
    drag(POINT{2, 2}, POINT{40, 40});
    // Cells start at 5, 5, so the press at 2, 2 hits the margin, and the rectangle up to 40, 40
    // touches item 0 alone.
    EXPECT_TRUE(Selected().empty());
    // Over the first three cells of the top row, from the gap below them (a press where the
    // last one was would be a double click).
    drag(POINT{2, 94}, POINT{2 * 79 + 20, 40});
    // The rectangle covers x 2 to 178 and y 40 to 94. Item 2 starts at 163 and is touched; the
    // second row starts at 97 and is not.
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(g.GetCurrentItem(), 0);
    // Again over two of them, Ctrl held so that the press keeps the selection: with more than
    // one selected, those touched are deselected.
    display->KeyDown(VK_CONTROL);
    // Ends at x 99, past the left edge of item 1 at 84 but short of item 2 at 163, so 0 and 1 are
    // touched and 2 stays selected.
    drag(POINT{2, 2}, POINT{79 + 20, 40});
    display->KeyUp(VK_CONTROL);
    EXPECT_EQ(Selected(), (std::vector<int>{2}));
}

TEST_F(ImgListCtrlTest, SortsKeepEqualItemsInTheirOrder) {
    CDSImgListCtrl& g = Make(0);
    // Ids occur twice, while nValue holds the place of insertion, so the two 10s, values 1 and 3,
    // can be told apart after sorting. Items point into this array, so it must stay put while
    // sorts read it.
    int ids[6] = {30, 10, 20, 10, 40, 20};
    for (int i = 0; i < 6; ++i) g.AddItem(i, "x", "", "TITLEBAR_HELP_NOR", &ids[i]);
    g.SortItems(
        [](LPARAM a, LPARAM b) { return *reinterpret_cast<int*>(a) - *reinterpret_cast<int*>(b); });
    std::vector<int> values;
    for (int i = 0; i < 6; ++i) values.push_back(g.GetItem(i)->nValue);
    EXPECT_EQ(values, (std::vector<int>{1, 3, 2, 5, 0, 4}));
    // By the host's order record: 40 first, then 20; the others keep their order after them.
    ImgListOrderHost host;
    skin::SetSkinHost(&host);
    std::vector<int> order{40, 20};
    // Starts from the previous result, 1 3 2 5 0 4. Value 4 has id 40, values 2 and 5 have id 20,
    // and the unlisted 1, 3, 0 follow in the order they had.
    g.SortItemsWithParams(&order);
    values.clear();
    for (int i = 0; i < 6; ++i) values.push_back(g.GetItem(i)->nValue);
    EXPECT_EQ(values, (std::vector<int>{4, 2, 5, 1, 3, 0}));
    // Without a record every comparison is 0: nothing moves.
    g.SortItemsWithParams(nullptr);
    std::vector<int> again;
    for (int i = 0; i < 6; ++i) again.push_back(g.GetItem(i)->nValue);
    EXPECT_EQ(again, values);
}

TEST_F(ImgListCtrlTest, LongTextsAreCutAtWholeCharacters) {
    CDSImgListCtrl& g = Make(1);
    g.SetToolTipText(std::string(1100, 'a').c_str());
    // The limit is 1023 bytes with the dots included, so 1020 remain for the text. Exactly 1023
    // bytes still pass uncut.
    EXPECT_EQ(g.GetToolTipText(), std::string(1020, 'a') + "...");
    g.SetToolTipText(std::string(1023, 'b').c_str());
    EXPECT_EQ(g.GetToolTipText(), std::string(1023, 'b'));
    // Three-byte characters: the cut stops before the one that would not fit whole.
    std::string wide = "a";
    for (int i = 0; i < 400; ++i) wide += "中";
    g.SetToolTipText(wide.c_str());
    // The text has 1 + 400 * 3 = 1201 bytes. Of the 1020 bytes before the dots, 1 + 339 * 3 uses
    // 1018; one more character would need 1021.
    EXPECT_EQ(g.GetToolTipText().size(), 1u + 339 * 3 + 3);
    g.AddItem(1, wide.c_str(), wide.c_str(), "TITLEBAR_HELP_NOR", nullptr);
    // Captions are cut without dots, so the full 1023 bytes count: 340 characters end at 1021, and
    // a 341st would reach 1024.
    EXPECT_EQ(g.GetItem(1)->strCaption.size(), 1u + 340 * 3);
    EXPECT_EQ(g.GetItem(1)->strCaption.substr(1, 3), "中");
    // Within the limit a text stays whole, a character cut short by its end too.
    const std::string full(1023, 'c');
    // 1022 bytes and the first byte of a three-byte character make 1023. Nothing needs cutting, so
    // the incomplete character is kept as given.
    const std::string cutShort = std::string(1022, 'd') + "\xE4";
    g.AddItem(2, full.c_str(), cutShort.c_str(), "TITLEBAR_HELP_NOR", nullptr);
    EXPECT_EQ(g.GetItem(2)->strCaption, full);
    EXPECT_EQ(g.GetItem(2)->strTip, cutShort);
}

TEST_F(ImgListCtrlTest, ScrolledPast65535PixelsTheThumbShowsTheLastCell) {
    // One column of 1,000 cells: 92,000 pixels.
    CDSImgListCtrl& g = Make(1000, 100, 300);
    ASSERT_EQ(g.GetColumnCount(), 1);
    ASSERT_TRUE(g.VertBar().IsWindowVisible());
    RECT thumb = g.VertBar().GetPartRect(CDSScrollBar::kThumb);
    POINT grab{8, (thumb.top + thumb.bottom) / 2};
    ::ClientToScreen(g.VertBar().m_hWnd, &grab);
    display->MoveMouse(grab.x, grab.y);
    display->Press();
    // 500 pixels is more than the bar's whole height, so the thumb is pushed against its lower
    // end.
    display->MoveMouse(grab.x, grab.y + 500);
    display->Release();
    display->PumpUntilIdle();
    // The offset is zero or negative: the view's height less that of the content, 300 - 92,000 =
    // -91,700.
    EXPECT_EQ(g.GetOffset(), 300 - 1000 * 92);
    RECT last;
    g.GetItemRect(999, last);
    // Item 999 ends at 999 * 92 + 5 + 87 = 92,000 in the content; with the offset added that is
    // the grid's lower edge.
    EXPECT_EQ(last.bottom, 300);
    // The wheel moves 30 pixels a notch and stops at both ends.
    g.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 240), 0);
    // 240 is two notches of 120, so the content moves back by 60 pixels.
    EXPECT_EQ(g.GetOffset(), 300 - 1000 * 92 + 60);
    EXPECT_EQ(g.VertBar().m_nPos, -g.GetOffset());
    // The distance is the signed high word, hence the cast to WORD. Ten notches down would be 300
    // pixels, but 60 remain, so the offset stops at the end.
    g.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-1200)), 0);
    EXPECT_EQ(g.GetOffset(), 300 - 1000 * 92);
}

TEST_F(ImgListCtrlTest, AnOwnerDeletingInEveryHandlerLeavesNothingDangling) {
    // The fixed seed yields the same series every time, so a failing run can be repeated.
    std::mt19937 random(129);
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(run);
        CDSImgListCtrl& first = Make(15, 400, 300, CDSImgListCtrl::kToolTipStyle);
        (void)first;
        bool destroyed = false;
        parent.onNotify = [&](UINT) {
            // Notifications can still arrive while the window goes away or afterwards; they must
            // not touch the grid again.
            if (destroyed || grid == nullptr || grid->m_hWnd == nullptr) return;
            switch (random() % 5) {
                case 0:
                    grid->DeleteAllItems();
                    break;
                case 1:
                case 2:
                    // The grid holds 15 items or fewer at most times, so the index is often past
                    // the end and DeleteItem has to cope with that as well.
                    grid->DeleteItem(static_cast<int>(random() % 16));
                    break;
                case 3:
                    if (random() % 4 == 0) {
                        // Set before DestroyWindow, so that notifications sent during the
                        // destruction return at once. The object itself stays until the run ends;
                        // just its window goes from inside the handler.
                        destroyed = true;
                        grid->DestroyWindow();
                    }
                    break;
                default:
                    break;
            }
        };
        for (int action = 0; action < 60 && !destroyed; ++action) {
            if (grid->GetItemCount() < 3) {
                // The hook is off during the refill, so no handler deletes items while they are
                // being added.
                auto saved = parent.onNotify;
                parent.onNotify = nullptr;
                for (int i = 0; i < 6; ++i)
                    grid->AddItem(i, "again", "tip", "TITLEBAR_HELP_NOR", nullptr);
                parent.onNotify = saved;
            }
            // Braced values are evaluated left to right, so x takes the first number and the
            // series stays repeatable.
            POINT p{static_cast<int>(random() % 400), static_cast<int>(random() % 300)};
            POINT s = p;
            ::ClientToScreen(grid->m_hWnd, &s);
            switch (random() % 7) {
                case 0:
                case 1:
                    display->Click(s.x, s.y);
                    break;
                case 2:
                    display->Click(s.x, s.y, 1);
                    break;
                case 3:
                    display->MoveMouse(s.x, s.y);
                    break;
                case 4:
                    // Sent directly, with client coordinates, so the hover does not depend on the
                    // system's waiting time.
                    grid->SendMessage(WM_MOUSEHOVER, 0, MAKELPARAM(p.x, p.y));
                    break;
                case 5:
                    grid->SetFocus();
                    display->PressKey(random() % 2 ? VK_RETURN : VK_DOWN);
                    break;
                default:
                    display->MoveMouse(s.x, s.y);
                    display->Press();
                    display->MoveMouse(s.x + 100, s.y + 60);
                    display->Release();
                    break;
            }
            display->PumpUntilIdle();
            if (destroyed || grid->m_hWnd == nullptr) break;
            const int count = grid->GetItemCount();
            // -1 for "none" passes as well, and it is the one valid answer when the handlers have
            // emptied the grid.
            EXPECT_LT(grid->GetCurrentItem(), count);
            EXPECT_LT(grid->GetHoverItem(), count);
        }
        // The hook refers to `destroyed`, which ends with this run, so it is removed before the
        // window is destroyed.
        parent.onNotify = nullptr;
        if (grid->m_hWnd) grid->DestroyWindow();
        grid.reset();
        parent.heard.clear();
    }
}

TEST_F(ImgListCtrlTest, HoverTipsAndHoverLookScreenshot) {
    CDSImgListCtrl& g = Make(0, 400, 300, CDSImgListCtrl::kToolTipStyle);
    const char* const captions[] = {"core-router", "web-01", "数据库服务器",
                                    "mail",        "backup", "交换机 3"};
    for (int i = 0; i < 6; ++i)
        g.AddItem(i, captions[i], (std::string("Device ") + captions[i]).c_str(),
                  "TITLEBAR_HELP_NOR", nullptr);
    Click(4);
    POINT p = Centre(1);
    display->MoveMouse(p.x, p.y);
    display->PumpUntilIdle();
    EXPECT_EQ(g.GetHoverItem(), 1);
    EXPECT_EQ(parent.heard.back(), (Heard{CDSImgListCtrl::kNotifyHover, 4, 1}));
    // WM_MOUSEHOVER carries client coordinates, while the mouse was moved in screen coordinates.
    POINT client = p;
    ::ScreenToClient(g.m_hWnd, &client);
    parent.heard.clear();
    g.SendMessage(WM_MOUSEHOVER, 0, MAKELPARAM(client.x, client.y));
    EXPECT_EQ(g.GetToolTipText(), "Device web-01");
    EXPECT_EQ(parent.heard, (std::vector<Heard>{{CDSImgListCtrl::kNotifyTip, 4, 1}}));
    parent.heard.clear();
    // Over empty space the tip is emptied and the owner told so. No mouse move goes with the
    // message, so item 1 still counts as hovered for the pixel checks below.
    g.SendMessage(WM_MOUSEHOVER, 0, MAKELPARAM(395, 295));
    EXPECT_EQ(g.GetToolTipText(), "");
    EXPECT_EQ(parent.heard.back().code, CDSImgListCtrl::kNotifyNoTipItem);
    display->PumpUntilIdle();
    RECT hovered, selected, plain;
    g.GetItemRect(1, hovered);
    g.GetItemRect(4, selected);
    g.GetItemRect(3, plain);
    auto pixel = [&](const RECT& r) {
        // One pixel inside the corner is the cell's background, clear of icon and caption.
        POINT q{r.left + 1, r.top + 1};
        ::ClientToScreen(g.m_hWnd, &q);
        return display->ReadPixel(q.x, q.y);
    };
    EXPECT_EQ(pixel(hovered), RGB(0xE5, 0xEF, 0xFB));
    EXPECT_EQ(pixel(selected), RGB(0xCB, 0xDF, 0xFF));
    EXPECT_EQ(pixel(plain), RGB(0xFF, 0xFF, 0xFF));
    Screenshot("img_list_ctrl_hover");
    // Leaving the grid forgets the hover and says so with point 0, 0.
    parent.heard.clear();
    g.SendMessage(WM_MOUSELEAVE, 0, 0);
    // Leaving clears the hover alone; item 4 stays current, as the notification shows.
    EXPECT_EQ(g.GetHoverItem(), -1);
    EXPECT_EQ(parent.heard, (std::vector<Heard>{{CDSImgListCtrl::kNotifyHover, 4, -1}}));
}

}  // namespace
