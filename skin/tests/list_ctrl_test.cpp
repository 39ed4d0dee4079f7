// The report list on the headless desktop: columns kept in the header, rows and cells, the check
// boxes and their header state, sorting by header clicks, keys over disabled rows, the in-place
// edit field, scrolling far past 16-bit positions, owners that rebuild the list inside every
// notification, and how it looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/list_view.h"
#include "skin/controls/ds_cb_list_box.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_header_ctrl.h"
#include "skin/controls/ds_lc_edit.h"
#include "skin/controls/ds_list_ctrl.h"
#include "skin/controls/ds_sort_order.h"
#include "skin/host/skin_host.h"
#include "skin_window_fixture.h"
#include "testing/window_clock.h"

namespace {

// One message the list sent its parent: a WM_NOTIFY code or a private message.
struct Sent {
    UINT what;  // notification code, or the private message number
    int row, column;
    bool operator==(const Sent& other) const {
        return what == other.what && row == other.row && column == other.column;
    }
};

std::ostream& operator<<(std::ostream& out, const Sent& s) {
    return out << "{" << static_cast<int>(s.what) << ", " << s.row << ", " << s.column << "}";
}

// A parent that records what its list tells it and may act inside each report, as owners that
// rebuild their lists do.
class ListOwner : public CWnd {
public:
    std::vector<Sent> sent;
    std::function<void(const Sent&)> onReport;
    BOOL Make(int width = 700, int height = 460) {
        return CreateEx(0, nullptr, "report", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10,
                        width, height, nullptr, nullptr);
    }

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        HWND from = header->hwndFrom;
        Sent s{header->code, 0, 0};
        if (CWnd::FromHandlePermanent(from) != nullptr &&
            dynamic_cast<CDSListCtrl*>(CWnd::FromHandlePermanent(from)) != nullptr &&
            header->code != DSLN_EXTERNALSORT) {
            auto* record = reinterpret_cast<NMLISTVIEW*>(lParam);
            s.row = record->iItem;
            s.column = record->iSubItem;
        }
        // The framework reflects the notification to the list first (the column sort).
        BOOL handled = CWnd::OnNotify(wParam, lParam, result);
        sent.push_back(s);
        if (onReport) onReport(s);
        return handled;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == DSLM_CHECKED || message == DSLM_TEXTEDITED) {
            Sent s{message, static_cast<int>(wParam), static_cast<int>(lParam)};
            sent.push_back(s);
            if (onReport) onReport(s);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Only what a sequence of reports holds of the given kinds.
std::vector<Sent> Only(const std::vector<Sent>& all, std::initializer_list<UINT> kinds) {
    std::vector<Sent> out;
    for (const Sent& s : all)
        if (std::find(kinds.begin(), kinds.end(), s.what) != kinds.end()) out.push_back(s);
    return out;
}

COLORREF Gdi(std::uint32_t pixel) {
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

class ListCtrlTest : public SkinWindowTest {
protected:
    void SetUp() override {
        SkinWindowTest::SetUp();
        ASSERT_TRUE(owner.Make());
    }
    void TearDown() override {
        owner.onReport = nullptr;
        if (list && list->m_hWnd) list->DestroyWindow();
        list.reset();
        owner.DestroyWindow();
        SkinWindowTest::TearDown();
    }
    // A list of `rows` rows over the given columns (80 pixels wide each), row r reading
    // "r<r>c<c>" in every column.
    CDSListCtrl& Make(int rows, const std::vector<const char*>& columns,
                      CRect rect = {10, 10, 610, 410}, DWORD style = WS_CHILD | WS_VISIBLE) {
        list = std::make_unique<CDSListCtrl>();
        EXPECT_TRUE(list->Create(style, rect, &owner, 31));
        for (std::size_t c = 0; c < columns.size(); ++c)
            list->InsertColumn(static_cast<int>(c), columns[c], LVCFMT_LEFT, 80);
        for (int r = 0; r < rows; ++r) {
            list->InsertItem(r, ("r" + std::to_string(r) + "c0").c_str());
            for (std::size_t c = 1; c < columns.size(); ++c)
                list->SetItemText(r, static_cast<int>(c),
                                  ("r" + std::to_string(r) + "c" + std::to_string(c)).c_str());
        }
        owner.sent.clear();
        return *list;
    }
    POINT CellPoint(int row, int column, int dx = 20) {
        RECT r;
        EXPECT_TRUE(list->GetSubItemRect(row, column, r));
        return ScreenPoint(*list, r.left + dx, (r.top + r.bottom) / 2);
    }
    void ClickCell(int row, int column, int dx = 20) {
        POINT p = CellPoint(row, column, dx);
        clock.Advance(1000);  // never a double click with the click before
        display->Click(p.x, p.y);
        display->PumpUntilIdle();
    }
    void ClickHeader(int column) {
        RECT r;
        list->GetHeaderCtrl()->GetItemRect(column, &r);
        POINT p = ScreenPoint(*list->GetHeaderCtrl(), (r.left + r.right) / 2, 12);
        clock.Advance(1000);
        display->Click(p.x, p.y);
        display->PumpUntilIdle();
    }
    void Key(int vkey) {
        list->SetFocus();
        display->PressKey(vkey);
        display->PumpUntilIdle();
    }
    std::vector<std::string> Column(int column) {
        std::vector<std::string> out;
        for (int r = 0; r < list->GetItemCount(); ++r)
            out.emplace_back(static_cast<const char*>(list->GetItemText(r, column)));
        return out;
    }
    // Whether any pixel of the client rectangle `r` of the list differs from `back`.
    bool HasInk(const RECT& r, COLORREF back) {
        display->Compose();
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                POINT p = ScreenPoint(*list, x, y);
                if (display->ComposedPixel(p.x, p.y) != back) return true;
            }
        return false;
    }
    COLORREF Pixel(CWnd& wnd, int x, int y) {
        POINT p = ScreenPoint(wnd, x, y);
        return display->ReadPixel(p.x, p.y);
    }

    tarvex_test::WindowClock clock;
    ListOwner owner;
    std::unique_ptr<CDSListCtrl> list;
};

TEST_F(ListCtrlTest, ColumnsLiveInTheHeaderAndInsertionShiftsEveryRow) {
    CDSListCtrl& l = Make(3, {"Name", "State"});
    EXPECT_EQ(l.GetColumnCount(), 2);
    EXPECT_EQ(l.GetHeaderCtrl()->GetItemCount(), 2);
    EXPECT_EQ(l.GetColumnsWidth(), 160);
    EXPECT_EQ(l.InsertColumn(1, "Type", LVCFMT_RIGHT, 50), 1);
    EXPECT_EQ(l.GetColumnCount(), 3);
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_STREQ(l.GetItemText(r, 0), ("r" + std::to_string(r) + "c0").c_str());
        EXPECT_STREQ(l.GetItemText(r, 1), "");  // the new default cell
        EXPECT_STREQ(l.GetItemText(r, 2), ("r" + std::to_string(r) + "c1").c_str());
        EXPECT_EQ(l.GetCheck(r, 1), -1);
    }
    LVCOLUMNA column{};
    char text[32] = {0};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    column.pszText = text;
    column.cchTextMax = sizeof(text);
    ASSERT_TRUE(l.GetColumn(1, column));
    EXPECT_STREQ(text, "Type");
    EXPECT_EQ(column.cx, 50);
    EXPECT_EQ(column.fmt & HDF_JUSTIFYMASK, HDF_RIGHT);
    // Past the end: appended; a negative column: refused.
    EXPECT_EQ(l.InsertColumn(9, "Last", LVCFMT_LEFT, 30), 3);
    EXPECT_STREQ(l.GetItemText(0, 2), "r0c1");
    EXPECT_EQ(l.InsertColumn(-1, "No"), -1);
    EXPECT_EQ(l.DeleteColumn(1), 1);
    EXPECT_STREQ(l.GetItemText(2, 1), "r2c1");
    EXPECT_EQ(l.GetColumnCount(), 3);
    // An item put into the header by someone else counts at once (the rows have no cell there);
    // so does its removal.
    HDITEM item{};
    item.mask = HDI_WIDTH;
    item.cxy = 40;
    HWND header = l.GetHeaderCtrl()->m_hWnd;
    ASSERT_EQ(::SendMessage(header, HDM_INSERTITEM, 3, reinterpret_cast<LPARAM>(&item)), 3);
    EXPECT_EQ(l.GetColumnCount(), 4);
    EXPECT_EQ(l.GetItemCell(0, 3), nullptr);
    EXPECT_FALSE(l.SetItemText(0, 3, "x"));
    ASSERT_TRUE(::SendMessage(header, HDM_DELETEITEM, 0, 0));
    EXPECT_EQ(l.GetColumnCount(), 3);
}

TEST_F(ListCtrlTest, RowServicesKeepTheirOddRules) {
    CDSListCtrl& l = Make(2, {"A", "B"});
    // A row never inserted has no cells.
    EXPECT_FALSE(l.SetItemText(2, 0, "x"));
    EXPECT_EQ(l.GetItemCell(2, 0), nullptr);
    EXPECT_STREQ(l.GetItemText(5, 1), "");
    // Past the end: appended, yet -1, and the first cell keeps the record's defaults.
    EXPECT_EQ(l.InsertItemWithColor(7, "tail", 0xFF112233), -1);
    ASSERT_EQ(l.GetItemCount(), 3);
    EXPECT_STREQ(l.GetItemText(2, 0), "tail");
    EXPECT_EQ(l.GetCell(2, 0)->m_clrBack, 0xFFFFFFFFu);  // -1
    EXPECT_EQ(l.GetCell(2, 0)->m_nImage, 0);
    EXPECT_EQ(l.InsertItemWithColor(1, "mid", 0xFF112233), 1);
    EXPECT_EQ(l.GetCell(1, 0)->m_clrBack, 0xFF112233u);
    EXPECT_EQ(l.GetCell(1, 0)->m_nImage, -1);
    EXPECT_EQ(l.InsertItem(-1, "no"), -1);
    // Bits outside the mask are cleared.
    ASSERT_TRUE(l.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
    ASSERT_TRUE(l.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_EQ(l.GetItemState(0, ~0u), static_cast<UINT>(LVIS_SELECTED));
    // Swapping a row with itself or a missing one changes nothing.
    EXPECT_FALSE(l.SwapItems(1, 1));
    EXPECT_FALSE(l.SwapItems(0, 9));
    EXPECT_TRUE(l.SwapItems(0, 1));
    EXPECT_STREQ(l.GetItemText(0, 0), "mid");
    // Selection walks.
    l.SetItemState(0, 0, ~0u);
    l.SetItemState(1, LVIS_SELECTED, ~0u);
    l.SetItemState(3, LVIS_SELECTED, ~0u);
    EXPECT_EQ(l.GetSelectedCount(), 2);
    POSITION pos = l.GetFirstSelectedItemPosition();
    EXPECT_EQ(l.GetNextSelectedItem(pos), 1);
    EXPECT_EQ(l.GetNextSelectedItem(pos), 3);
    EXPECT_EQ(pos, nullptr);
    // Item data, text colours.
    EXPECT_TRUE(l.SetItemData(3, 77));
    EXPECT_EQ(l.FindItemByData(77), 3);
    EXPECT_EQ(l.FindItemByData(78), -1);
    EXPECT_EQ(l.GetCell(0, 1)->m_clrText, OpaquePixelFromColorRef(GetSysColor(COLOR_WINDOWTEXT)));
    EXPECT_EQ(l.GetCell(0, 1)->m_clrText >> 24, 0xFFu);
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = 0;
    item.iSubItem = 1;
    item.pszText = const_cast<char*>("set");
    ASSERT_TRUE(l.SetItem(item));
    EXPECT_EQ(l.GetCell(0, 1)->m_clrText, l.m_clrNormalText);
    // Deleting everything from an empty list still reports.
    l.DeleteAllItems();
    owner.sent.clear();
    l.DeleteAllItems();
    EXPECT_EQ(Only(owner.sent, {LVN_DELETEALLITEMS}).size(), 1u);
    EXPECT_FALSE(l.SelectItem(-1));
}

// Clicks with and without Ctrl and Shift, rows set, swapped, inserted and deleted: after every
// step the selection the list reports (its count) is the one a walk over every row's state word
// finds, and both are what the rules of a click make of it. Runs over a quarter of the rows
// send the list back to walking, and the walk must pick the selection up again.
TEST_F(ListCtrlTest, SelectionAfterClicksAndRowChangesMatchesAWalkOverEveryRow) {
    enum Kind { kClick, kCtrlClick, kShiftClick, kSetRun, kSwap, kInsert, kDelete };
    struct Step {
        Kind kind;
        int a, b;
        std::vector<int> expected;
    };
    const auto run = [](std::vector<int> head, int from, int to, std::vector<int> tail) {
        for (int r = from; r <= to; ++r) head.push_back(r);
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const Step steps[] = {
        {kClick, 2, 0, {2}},
        {kCtrlClick, 5, 0, {2, 5}},
        {kShiftClick, 3, 0, {3, 4, 5}},     // from the anchor, row 5
        {kCtrlClick, 4, 0, {3, 5}},         // Ctrl on a selected row takes it out
        {kDelete, 3, 0, {4}},               // the rows after it move up
        {kInsert, 0, 0, {5}},               // the rows from it move down
        {kShiftClick, 7, 0, {4, 5, 6, 7}},  // from the anchor, row 4
        {kCtrlClick, 1, 0, {1, 4, 5, 6, 7}},
        {kClick, 6, 0, {6}},  // a plain click on a selected row keeps it alone at the release
        {kSwap, 6, 0, {0}},
        {kSetRun, 3, 3, {0, 3}},
        {kClick, 3, 0, {3}},
        {kShiftClick, 1, 0, {1, 2, 3}},
        {kSetRun, 10, 109, run({1, 2, 3}, 10, 109, {})},  // too many to follow: walked
        {kCtrlClick, 2, 0, run({1, 3}, 10, 109, {})},
        {kClick, 5, 0, {5}},
        {kInsert, 5, 0, {6}},
        {kDelete, 0, 0, {5}},
        {kDelete, 5, 0, {}},
        {kCtrlClick, 8, 0, {8}},
    };
    CDSListCtrl& l = Make(300, {"A", "B"});
    const auto clickWith = [&](int vkey, int row) {
        if (vkey != 0) display->KeyDown(vkey);
        ClickCell(row, 1);
        if (vkey != 0) display->KeyUp(vkey);
        display->PumpUntilIdle();
    };
    int step = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(step++));
        switch (s.kind) {
            case kClick:
                clickWith(0, s.a);
                break;
            case kCtrlClick:
                clickWith(VK_CONTROL, s.a);
                break;
            case kShiftClick:
                clickWith(VK_SHIFT, s.a);
                break;
            case kSetRun:
                for (int r = s.a; r <= s.b; ++r) l.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
                break;
            case kSwap:
                ASSERT_TRUE(l.SwapItems(s.a, s.b));
                break;
            case kInsert:
                ASSERT_EQ(l.InsertItem(s.a, "new"), s.a);
                break;
            case kDelete:
                ASSERT_TRUE(l.DeleteItem(s.a));
                break;
        }
        std::vector<int> walked;
        for (int r = 0; r < l.GetItemCount(); ++r)
            if (l.GetItemState(r, LVIS_SELECTED)) walked.push_back(r);
        EXPECT_EQ(walked, s.expected);
        EXPECT_EQ(l.GetSelectedCount(), static_cast<int>(walked.size()));
        // Counting twice changes nothing.
        EXPECT_EQ(l.GetSelectedCount(), static_cast<int>(walked.size()));
    }
}

TEST_F(ListCtrlTest, CheckAllStateOfAHeaderItemFollowsTheChecks) {
    CDSListCtrl& l = Make(3, {"Use", "Name"});
    for (int r = 0; r < 3; ++r) l.SetCheck(r, 0, 0);
    auto image = [&](int column) {
        HDITEM item{};
        item.mask = HDI_IMAGE;
        l.GetHeaderCtrl()->GetItem(column, &item);
        return item.iImage;
    };
    EXPECT_EQ(image(0), 0);  // no check-all state: stays 0
    l.SetCheck(0, 0, 1);
    EXPECT_EQ(image(0), 0);
    HDITEM item{};
    item.mask = HDI_IMAGE;
    item.iImage = 1;
    l.GetHeaderCtrl()->SetItem(0, &item);
    l.SetCheck(1, 0, 1);
    EXPECT_EQ(image(0), 1);
    l.SetCheck(2, 0, 1);
    EXPECT_EQ(image(0), 2);
    // A click that unchecks a row takes the state back.
    ClickCell(2, 0, 8);
    EXPECT_EQ(l.GetCheck(2, 0), 0);
    EXPECT_EQ(image(0), 1);
    EXPECT_EQ(l.GetCheck(9, 0), -1);
}

TEST_F(ListCtrlTest, CheckBoxClickSelectsFlipsAndReportsInOrder) {
    CDSListCtrl& l = Make(4, {"Use", "Name"});
    l.SetCheck(2, 0, 0);
    ClickCell(2, 0, 8);
    EXPECT_EQ(l.GetSelectedIndex(), 2);
    EXPECT_EQ(l.GetCheck(2, 0), 1);
    EXPECT_EQ(l.GetCell(2, 0)->m_bChanged, 1);
    EXPECT_EQ(l.IsModified(), 1);
    const std::vector<Sent> expected = {
        {LVN_ITEMCHANGED, 2, 0}, {NM_CLICK, 2, 0}, {DSLM_CHECKED, 2, 0}, {DSLN_LBUTTONDOWN, 2, 0}};
    EXPECT_EQ(Only(owner.sent, {LVN_ITEMCHANGED, NM_CLICK, DSLM_CHECKED, DSLN_LBUTTONDOWN}),
              expected);
    EXPECT_EQ(Only(owner.sent, {DSLN_LBUTTONUP}).size(), 1u);
    // Any state above 0 counts as checked and flips to 0.
    l.SetCheck(1, 0, 7);
    ClickCell(1, 0, 8);
    EXPECT_EQ(l.GetCheck(1, 0), 0);
    // A disabled row takes no click at all.
    l.GetCell(3, 0)->m_bEnabled = 0;
    l.SetCheck(3, 0, 0);
    owner.sent.clear();
    ClickCell(3, 0, 8);
    EXPECT_EQ(l.GetCheck(3, 0), 0);
    EXPECT_TRUE(Only(owner.sent, {LVN_ITEMCHANGED, DSLN_LBUTTONDOWN}).empty());
}

TEST_F(ListCtrlTest, UpAndDownSkipDisabledRowsAndTurnAtTheEnds) {
    struct Case {
        const char* what;
        std::vector<int> disabled;
        int selected;  // -1: none
        int vkey;
        int result;
    } cases[] = {
        {"down to the next row", {}, 1, VK_DOWN, 2},
        {"up to the previous row", {}, 1, VK_UP, 0},
        {"up from the first row stays", {}, 0, VK_UP, 0},
        {"down from the last row stays", {}, 5, VK_DOWN, 5},
        {"down skips disabled rows", {3, 4}, 2, VK_DOWN, 5},
        {"up on the first enabled row keeps it", {0, 1}, 2, VK_UP, 2},
        {"down with every row below disabled keeps it", {3, 4, 5}, 2, VK_DOWN, 2},
        {"down without a selection: first enabled row", {0}, -1, VK_DOWN, 1},
        {"every row disabled: nothing moves", {0, 1, 2, 3, 4, 5}, -1, VK_DOWN, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDSListCtrl& l = Make(6, {"Name"});
        for (int r : c.disabled) l.GetCell(r, 0)->m_bEnabled = 0;
        if (c.selected >= 0) l.SetItemState(c.selected, LVIS_SELECTED | LVIS_FOCUSED, ~0u);
        Key(c.vkey);
        EXPECT_EQ(l.GetSelectedIndex(), c.result);
        const std::vector<Sent> expected = {{LVN_KEYDOWN, c.result, 0},
                                            {LVN_ITEMCHANGED, c.result, 0}};
        EXPECT_EQ(Only(owner.sent, {LVN_KEYDOWN, LVN_ITEMCHANGED}), expected);
        list->DestroyWindow();
    }
}

TEST_F(ListCtrlTest, CaptionsAreFittedToTheirItems) {
    struct Case {
        const char* what;
        const char* caption;
        int format;
        int itemWidth;
        int textWidth;
        const char* fitted;
        bool centred;
    } cases[] = {
        // The text area is the item less 10 at each side.
        {"fits and keeps its centring", "Status", HDF_CENTER, 100, 40, "Status", true},
        {"fits exactly", "Status", HDF_LEFT, 60, 40, "Status", false},
        {"one pixel short of the text area", "Status", HDF_LEFT, 59, 40, "St...", false},
        {"a mark needs 13 more", "Status", HDF_CENTER | HDF_SORTUP, 60, 40, "S...", false},
        {"with a mark and room", "Status", HDF_SORTDOWN, 73, 40, "Status", false},
        {"too narrow: cut and no centring", "Description", HDF_CENTER, 50, 66, "De...", false},
        {"ten pixels: nothing but dots", "Name", HDF_LEFT, 20, 24, "...", false},
        {"a multibyte character is not split", "监控服务器", HDF_LEFT, 40, 60, "...", false},
        {"whole characters are kept", "监控服务器", HDF_LEFT, 50, 60, "监...", false},
        {"two of them", "监控服务器", HDF_LEFT, 60, 60, "监控...", false},
        // A right-aligned caption that fits the narrowed item but not its text area is cut at its
        // end, not clipped at its start.
        {"right-aligned, ten pixels short", "Packet loss(%)", HDF_RIGHT, 100, 85, "Packet los...",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string caption = c.caption;
        RECT r{100, 0, 100 + c.itemWidth, 24};
        const UINT flags = CDSHeaderCtrl::FitCaption(caption, c.format, r, c.textWidth);
        EXPECT_EQ(caption, c.fitted);
        EXPECT_EQ((flags & DT_CENTER) != 0, c.centred);
        EXPECT_EQ(r.left, 105);
        EXPECT_EQ(r.right, 100 + c.itemWidth - 5);
        EXPECT_EQ(r.top, 1);
        EXPECT_EQ(r.bottom, 23);
    }
}

TEST_F(ListCtrlTest, NarrowItemsShowNoSortMark) {
    CDSListCtrl& l = Make(2, {"Name", "Value", "End"});
    CDSHeaderCtrl& header = *l.GetHeaderCtrl();
    l.SetColumnWidth(0, 17);
    l.SetColumnWidth(1, 18);
    for (int column : {0, 1}) {
        header.SetSortMark(column, 1);
        // Only this item has the mark.
        HDITEM item{};
        item.mask = HDI_FORMAT;
        header.GetItem(column, &item);
        EXPECT_EQ(item.fmt & (HDF_SORTUP | HDF_SORTDOWN), HDF_SORTUP);
        item.mask = HDI_FORMAT;
        header.GetItem(1 - column, &item);
        EXPECT_EQ(item.fmt & (HDF_SORTUP | HDF_SORTDOWN), 0);
        display->PumpUntilIdle();
        l.Redraw();
        RECT r;
        header.GetItemRect(column, &r);
        std::uint32_t* pixels = nullptr;
        skin::DSSkinImage* mark = nullptr;
        skin::GetSkinImage("SORTDOWN", &pixels, &mark);
        ASSERT_NE(mark, nullptr);
        // The mark starts 12 pixels in from the item's right edge.
        const COLORREF markColour = Gdi(pixels[0]);
        const bool shown = Pixel(header, r.right - 11, 10) == markColour;
        EXPECT_EQ(shown, column == 1) << column;
    }
}

TEST_F(ListCtrlTest, ThreeClicksSortDescendingAscendingDescending) {
    CDSListCtrl& l = Make(5, {"Name", "Load"});
    const int loads[] = {30, 10, 50, 10, 20};
    for (int r = 0; r < 5; ++r) {
        l.SetCellSortValue(r, 1, vorn::VariableData(loads[r]));
        l.SetItemData(r, r);
    }
    l.EnableColumnSort(1);
    CDSHeaderCtrl& header = *l.GetHeaderCtrl();
    auto format = [&] {
        HDITEM item{};
        item.mask = HDI_FORMAT;
        header.GetItem(1, &item);
        return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
    };
    auto rows = [&] {
        std::vector<LPARAM> out;
        for (int r = 0; r < l.GetItemCount(); ++r) out.push_back(l.GetItemData(r));
        return out;
    };
    ClickHeader(1);  // descending; drawn with "SORTDOWN"
    EXPECT_EQ(rows(), (std::vector<LPARAM>{2, 0, 4, 1, 3}));
    EXPECT_EQ(format(), HDF_SORTUP);
    EXPECT_EQ(l.GetSortDirection(1), -1);
    ClickHeader(1);  // ascending; "SORTUP": the equal rows change places
    EXPECT_EQ(rows(), (std::vector<LPARAM>{3, 1, 4, 0, 2}));
    EXPECT_EQ(format(), HDF_SORTDOWN);
    EXPECT_EQ(l.GetSortDirection(1), 1);
    ClickHeader(1);  // descending again; equal rows keep their order
    EXPECT_EQ(rows(), (std::vector<LPARAM>{2, 0, 4, 3, 1}));
    EXPECT_EQ(format(), HDF_SORTUP);
    // The owner saw the column clicks, handled by the list itself.
    EXPECT_EQ(Only(owner.sent, {LVN_COLUMNCLICK}).size(), 3u);
    // A column that was never made sortable does not move.
    ClickHeader(0);
    EXPECT_EQ(rows(), (std::vector<LPARAM>{2, 0, 4, 3, 1}));
    // In external-sort mode the owner is asked instead.
    l.m_bExternalSort = 1;
    owner.sent.clear();
    ClickHeader(1);
    EXPECT_EQ(Only(owner.sent, {DSLN_EXTERNALSORT}).size(), 1u);
    EXPECT_EQ(rows(), (std::vector<LPARAM>{2, 0, 4, 3, 1}));
    EXPECT_EQ(format(), HDF_SORTDOWN);
}

// The sort passes as they are written down, for comparison.
std::vector<int> PlainPasses(const std::vector<vorn::VariableData>& keys, bool descending) {
    std::vector<int> order(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    for (int bound = static_cast<int>(keys.size()) - 1; bound >= 1; --bound) {
        bool exchanged = false;
        for (int j = 0; j < bound; ++j) {
            const auto& a = keys[order[j]];
            const auto& b = keys[order[j + 1]];
            if (descending ? DSSortKeyLess(a, b) : !DSSortKeyLess(a, b)) {
                std::swap(order[j], order[j + 1]);
                exchanged = true;
            }
        }
        if (!exchanged) break;
    }
    return order;
}

TEST_F(ListCtrlTest, ColumnSortsGiveThePassesOrderOnMixedColumns) {
    std::mt19937 random(7);
    CDSListCtrl& l = Make(0, {"Key"});
    for (int round = 0; round < 12; ++round) {
        const int n = 1 + static_cast<int>(random() % 60);
        l.DeleteAllItems();
        std::vector<vorn::VariableData> keys;
        for (int r = 0; r < n; ++r) {
            l.InsertItem(r, "");
            l.SetItemData(r, r);
            vorn::VariableData key;
            switch (random() % 4) {
                case 0:
                    key = vorn::VariableData(static_cast<int>(random() % 5));
                    break;
                case 1:
                    key = vorn::VariableData(
                        std::string(1, static_cast<char>('a' + random() % 3)).c_str());
                    break;
                case 2:
                    key = vorn::VariableData(static_cast<double>(random() % 3) / 2.0);
                    break;
                default:
                    break;  // empty
            }
            keys.push_back(key);
            if (key.GetType() != vorn::VariableData::kEmpty) l.SetCellSortValue(r, 0, key);
        }
        for (bool descending : {true, false}) {
            SCOPED_TRACE(testing::Message() << "round " << round << " descending " << descending);
            // Back to input order first.
            l.SortItems([](LPARAM a, LPARAM b) { return a < b ? -1 : a > b ? 1 : 0; });
            l.SortByColumn(0, descending);
            const std::vector<int> expected = PlainPasses(keys, descending);
            for (int r = 0; r < n; ++r) EXPECT_EQ(l.GetItemData(r), expected[r]);
        }
    }
}

TEST_F(ListCtrlTest, SortItemsIsStable) {
    CDSListCtrl& l = Make(6, {"Name"});
    const LPARAM data[] = {21, 10, 20, 11, 22, 12};  // tens digit is the key
    for (int r = 0; r < 6; ++r) l.SetItemData(r, data[r]);
    EXPECT_TRUE(l.SortItems(
        [](LPARAM a, LPARAM b) { return static_cast<int>(a / 10) - static_cast<int>(b / 10); }));
    std::vector<LPARAM> sorted;
    for (int r = 0; r < 6; ++r) sorted.push_back(l.GetItemData(r));
    EXPECT_EQ(sorted, (std::vector<LPARAM>{10, 11, 12, 21, 20, 22}));
    EXPECT_FALSE(l.SortItems(nullptr));
}

// A host whose order records are vectors of ids and whose item data point at ids.
class ListOrderHost : public skin::SkinHost {
public:
    int OrderPosition(LPARAM itemData, const void* order) override {
        if (itemData == 0 || order == nullptr) return -1;
        ++lookups;
        const auto& ids = *static_cast<const std::vector<int>*>(order);
        const int id = *reinterpret_cast<const int*>(itemData);
        auto it = std::find(ids.begin(), ids.end(), id);
        return static_cast<int>(it - ids.begin());
    }
    int lookups = 0;
};

TEST_F(ListCtrlTest, BubbleSortItemsFollowsTheOrderRecordOncePerRow) {
    ListOrderHost host;
    skin::SetSkinHost(&host);
    CDSListCtrl& l = Make(5, {"Name"});
    int ids[] = {40, 10, 99, 30, 20};  // 99 is not in the order: it goes last
    for (int r = 0; r < 5; ++r) l.SetItemData(r, reinterpret_cast<LPARAM>(&ids[r]));
    const std::vector<int> order = {10, 20, 30, 40};
    EXPECT_TRUE(l.BubbleSortItems(&order));
    std::vector<int> sorted;
    for (int r = 0; r < 5; ++r) sorted.push_back(*reinterpret_cast<int*>(l.GetItemData(r)));
    EXPECT_EQ(sorted, (std::vector<int>{10, 20, 30, 40, 99}));
    EXPECT_EQ(host.lookups, 5);
    EXPECT_EQ(skin::CompareByOrder(reinterpret_cast<LPARAM>(&ids[1]),
                                   reinterpret_cast<LPARAM>(&ids[0]), &order),
              -1);
    EXPECT_EQ(skin::CompareByOrder(reinterpret_cast<LPARAM>(&ids[0]),
                                   reinterpret_cast<LPARAM>(&ids[0]), &order),
              1);
    EXPECT_EQ(skin::CompareByOrder(0, reinterpret_cast<LPARAM>(&ids[0]), &order), 0);
    // A row without item data never changes places with its neighbours.
    l.SetItemData(1, 0);
    EXPECT_TRUE(l.BubbleSortItems(&order));
    EXPECT_EQ(l.GetItemData(1), 0);
    skin::SetSkinHost(nullptr);
}

TEST_F(ListCtrlTest, InPlaceEditEndsByEnterEscapeClickAwayOrEmptyText) {
    struct Case {
        const char* what;
        std::string typed;
        int action;  // 0 Enter, 1 Escape, 2 click on another cell
        const char* text;
        bool reported, changed;
    } cases[] = {
        {"Enter keeps the typed text", "new", 0, "r1c1new", true, true},
        {"Escape restores the old text", "new", 1, "r1c1", false, false},
        {"clicking away keeps the typed text", "x", 2, "r1c1x", true, true},
        {"an emptied field keeps the old text", "", 0, "r1c1", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDSListCtrl& l = Make(3, {"Name", "Note"});
        l.GetCell(1, 1)->m_bEditAsText = 1;
        ClickCell(1, 1);
        CDSLCEdit* edit = l.GetEditField();
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->IsFocused());
        char text[64] = {0};
        edit->GetWindowText(text, sizeof(text));
        EXPECT_STREQ(text, "r1c1");
        if (c.typed.empty())
            edit->SetWindowText("");
        else {
            display->PressKey(VK_END);
            display->TypeText(c.typed);
        }
        display->PumpUntilIdle();
        if (c.action == 0)
            display->PressKey(VK_RETURN);
        else if (c.action == 1)
            display->PressKey(VK_ESCAPE);
        else
            ClickCell(2, 0);
        display->PumpUntilIdle();
        EXPECT_EQ(l.GetEditField(), nullptr);
        EXPECT_STREQ(l.GetItemText(1, 1), c.text);
        const std::vector<Sent> edited = Only(owner.sent, {DSLM_TEXTEDITED});
        EXPECT_EQ(edited.size(), c.reported ? 1u : 0u);
        if (!edited.empty()) {
            EXPECT_EQ(edited[0], (Sent{DSLM_TEXTEDITED, 1, 1}));
        }
        EXPECT_EQ(l.GetCell(1, 1)->m_bChanged, c.changed ? 1 : 0);
        list->DestroyWindow();
    }
}

// Pumps as a dialog's loop does: the windows from the target up see each message first (the
// drop-down turns Enter and Escape into its messages there).
void PumpLikeADialog() {
    MSG m;
    for (int i = 0; i < 100000; ++i) {
        if (!::PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (tarvex::user::QueueIdle()) return;
            continue;
        }
        bool taken = false;
        for (HWND h = m.hwnd; h != nullptr && !taken; h = ::GetParent(h))
            if (CWnd* w = CWnd::FromHandlePermanent(h)) taken = w->PreTranslateMessage(&m);
        if (!taken) {
            ::TranslateMessage(&m);
            ::DispatchMessage(&m);
        }
    }
}

TEST_F(ListCtrlTest, InPlaceDropDownTakesAChoiceOnEnterOrClickAwayAndNothingOnEscape) {
    struct Case {
        const char* what;
        int action;  // 0 choose "Unknown" in the open list, then click another cell; 1 Down and
                     // Enter; 2 Down and Escape; 3 the owner rebuilds the list meanwhile
        const char* text;
        bool changed;
    } cases[] = {
        {"a mouse choice is kept when the user clicks away", 0, "Unknown", true},
        {"Enter keeps the choice the keys made", 1, "Unknown", true},
        {"Escape leaves the cell as it was", 2, "Down", false},
        {"an owner emptying the list meanwhile loses nothing but the edit", 3, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDSListCtrl& l = Make(3, {"Name", "State"});
        DSListItemData* cell = l.GetCell(1, 1);
        cell->m_bEditAsCombo = 1;
        cell->m_options = {"Up", "", "Down", "Unknown"};  // empty options are left out
        cell->m_nDropWidth = 120;
        l.SetItemText(1, 1, "Down");
        ClickCell(1, 1);
        CDSComboBox* combo = l.GetComboEditor();
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->GetDlgCtrlID(), 98);
        EXPECT_EQ(combo->GetCount(), 3);
        EXPECT_EQ(combo->GetCurSel(), 1);
        RECT r;
        l.GetSubItemRect(1, 1, r);
        CRect placed;
        combo->GetWindowRect(&placed);
        l.ScreenToClient(&placed);
        EXPECT_EQ(placed.left, r.left + 1);
        EXPECT_EQ(placed.right, r.right - 1);
        combo->SetFocus();
        PumpLikeADialog();
        if (c.action == 0) {
            RECT button = combo->GetButtonRect();
            POINT p = ScreenPoint(*combo, (button.left + button.right) / 2,
                                  (button.top + button.bottom) / 2);
            display->Click(p.x, p.y);
            PumpLikeADialog();
            ASSERT_TRUE(combo->IsDroppedDown());
            CDSCBListBox& items = *combo->GetList();
            p = ScreenPoint(items, 30, 2 + (2 - items.GetTopIndex()) * 23 + 11);
            clock.Advance(1000);
            display->Click(p.x, p.y);
            PumpLikeADialog();
            EXPECT_FALSE(combo->IsDroppedDown());
            EXPECT_EQ(combo->GetCurSel(), 2);
            EXPECT_STREQ(l.GetItemText(1, 1), "Down");  // nothing taken before the end
            ClickCell(2, 0);
        } else {
            display->PressKey(VK_DOWN);
            PumpLikeADialog();
            if (c.action == 3)
                owner.onReport = [&](const Sent& s) {
                    if (s.what == LVN_ITEMCHANGED) l.DeleteAllItems();
                };
            display->PressKey(c.action == 2 ? VK_ESCAPE : VK_RETURN);
            PumpLikeADialog();
            if (c.action == 3) ClickCell(0, 0);  // its report empties the list
        }
        // The drop-down goes 50 ms after its message, never inside its own handlers.
        EXPECT_NE(l.GetComboEditor(), nullptr);
        clock.Advance(60);
        PumpLikeADialog();
        owner.onReport = nullptr;
        EXPECT_EQ(l.GetComboEditor(), nullptr);
        if (c.text != nullptr) {
            EXPECT_STREQ(l.GetItemText(1, 1), c.text);
            EXPECT_EQ(l.GetCell(1, 1)->m_bChanged, c.changed ? 1 : 0);
            EXPECT_EQ(l.IsModified(), c.changed ? 1 : 0);
        } else {
            EXPECT_EQ(l.GetItemCount(), 0);
        }
        list->DestroyWindow();
    }
}

TEST_F(ListCtrlTest, AReadOnlyEditKeepsItsReadOnlyBackground) {
    CDSListCtrl& l = Make(2, {"Name"});
    l.GetCell(0, 0)->m_bEditAsText = 1;
    l.GetCell(0, 0)->m_bReadOnly = 1;
    ClickCell(0, 0);
    ASSERT_NE(l.GetEditField(), nullptr);
    EXPECT_TRUE(l.GetEditField()->GetStyle() & ES_READONLY);
    display->PumpUntilIdle();
    std::uint32_t readOnly = 0;
    skin::GetSkinColor("COLOR_EDIT_READ_ONLY_BACK", &readOnly);
    EXPECT_EQ(l.GetEditField()->GetBackColour(), readOnly);
    l.GetEditField()->SendMessage(EM_SETREADONLY, FALSE, 0);
    l.GetEditField()->Invalidate();
    display->PumpUntilIdle();
    EXPECT_EQ(l.GetEditField()->GetBackColour(), readOnly);
    display->PressKey(VK_ESCAPE);
    display->PumpUntilIdle();
    EXPECT_EQ(l.GetEditField(), nullptr);
}

TEST_F(ListCtrlTest, ListsScrolledPast16BitPositionsShowTheirLastRowAndColumn) {
    // 5,000 rows of 20 pixels and columns 70,000 pixels wide in all.
    CDSListCtrl& l = Make(0, {"Name", "Wide", "Last"});
    l.SetColumnWidth(1, 69800);
    l.m_bRelayoutOnInsert = 0;
    for (int r = 0; r < 5000; ++r) {
        l.InsertItem(r, ("row " + std::to_string(r)).c_str());
        l.SetItemText(r, 2, "end");
    }
    l.Relayout();
    ASSERT_TRUE(l.IsVertBarShown());
    ASSERT_TRUE(l.IsHorzBarShown());
    auto drag = [&](CDSScrollBar& bar, bool vertical) {
        RECT thumb = bar.GetPartRect(CDSScrollBar::kThumb);
        POINT grab = vertical ? ScreenPoint(bar, 8, (thumb.top + thumb.bottom) / 2)
                              : ScreenPoint(bar, (thumb.left + thumb.right) / 2, 8);
        display->MoveMouse(grab.x, grab.y);
        display->Press();
        display->MoveMouse(grab.x + (vertical ? 0 : 900), grab.y + (vertical ? 900 : 0));
        display->Release();
        display->PumpUntilIdle();
    };
    drag(l.VertBar(), true);
    drag(l.HorzBar(), false);
    RECT body;
    l.GetListRect(body);
    // The offsets follow the bars' own positions, far past what a message word carries.
    EXPECT_GT(l.VertBar().m_nPos, 65535);
    EXPECT_GT(l.HorzBar().m_nPos, 65535);
    EXPECT_EQ(l.GetVertOffset(), -l.VertBar().m_nPos);
    EXPECT_EQ(l.GetHorzOffset(), -l.HorzBar().m_nPos);
    EXPECT_EQ(l.GetVertOffset(), (body.bottom - body.top) - 5000 * 20);
    RECT last;
    ASSERT_TRUE(l.GetSubItemRect(4999, 2, last));
    EXPECT_EQ(last.bottom, body.bottom);
    // The thumb's last pixel may leave the final few pixels of the track unscrolled.
    EXPECT_LE(last.right - body.right, 80);
    EXPECT_GT(last.right - 60, body.left);
    LVHITTESTINFO hit{};
    hit.pt = POINT{last.left + 5, last.top + 5};
    EXPECT_EQ(l.HitTest(hit), 4999);
    EXPECT_EQ(hit.iSubItem, 2);
    // The last row is painted: its text shows in the last column.
    EXPECT_TRUE(HasInk(RECT{last.left, last.top, last.right, last.bottom},
                       Gdi(4999 % 2 ? l.m_clrOddBack : l.m_clrEvenBack)));
    // The header moved with the content: its last item ends at the body's right edge.
    RECT item;
    l.GetHeaderCtrl()->GetItemRect(2, &item);
    POINT corner{item.right, 0};
    ::MapWindowPoints(l.GetHeaderCtrl()->m_hWnd, l.m_hWnd, &corner, 1);
    EXPECT_EQ(corner.x, last.right);
}

// Each pixel of the body shows the background of what lies under it, the list scrolled by part
// of a row: the row's stripe right of the columns, the row's colour in a cell's blank end, the
// selection colour across a selected row, and the stripes on past the last row.
// Cells show their texts as they stand: an ampersand is a character there, not a mnemonic
// mark (which would hide a lone "&" and draw "&&" as one).
TEST_F(ListCtrlTest, AmpersandsInCellsAreDrawnAsTheyStand) {
    CDSListCtrl& l = Make(2, {"A"}, CRect(10, 10, 410, 310));
    l.SetItemText(0, 0, "&");
    l.SetItemText(1, 0, "&&");
    l.Redraw();
    display->PumpUntilIdle();
    const auto ink = [&](int row) {
        RECT cell;
        EXPECT_TRUE(l.GetSubItemRect(row, 0, cell));
        const COLORREF back = Pixel(l, cell.right - 3, (cell.top + cell.bottom) / 2);
        display->Compose();
        int n = 0;
        for (int y = cell.top; y < cell.bottom; ++y)
            for (int x = cell.left; x < cell.right; ++x) {
                const POINT p = ScreenPoint(l, x, y);
                n += display->ComposedPixel(p.x, p.y) != back;
            }
        return n;
    };
    const int one = ink(0), two = ink(1);
    EXPECT_GT(one, 10);
    EXPECT_GT(two, one * 3 / 2);
    EXPECT_LT(two, one * 5 / 2);
}

TEST_F(ListCtrlTest, BackgroundsFollowTheRowsUnderThemWhenScrolledByPartOfARow) {
    CDSListCtrl& l = Make(40, {"A", "B", "C"}, CRect(10, 10, 410, 310));
    l.SetItemState(5, LVIS_SELECTED, LVIS_SELECTED);
    l.SetFocus();
    display->PumpUntilIdle();
    ASSERT_TRUE(l.IsVertBarShown());
    CDSScrollBar& bar = l.VertBar();
    bar.SetScrollPos(47, TRUE);  // two rows and seven pixels
    l.SendMessage(WM_VSCROLL, SB_THUMBTRACK, reinterpret_cast<LPARAM>(bar.m_hWnd));
    display->PumpUntilIdle();
    ASSERT_EQ(l.GetVertOffset(), -47);
    l.Redraw();
    RECT body;
    l.GetListRect(body);
    RECT cell;
    ASSERT_TRUE(l.GetSubItemRect(0, 2, cell));
    const int pastColumns = cell.right + 20, cellEnd = cell.right - 4;
    ASSERT_LT(pastColumns, body.right);
    for (int y = body.top; y < body.bottom; y += 3) {
        const int row = (y - body.top + 47) / 20;
        SCOPED_TRACE(::testing::Message() << "y " << y << " row " << row);
        const COLORREF stripe = Gdi(row % 2 ? l.m_clrOddBack : l.m_clrEvenBack);
        EXPECT_EQ(Pixel(l, pastColumns, y), stripe);
        EXPECT_EQ(Pixel(l, cellEnd, y), row == 5 ? RGB(0xCB, 0xDF, 0xFF) : stripe);
    }
    // The same once every row has gone by: stripes only.
    l.DeleteAllItems();
    l.Redraw();
    for (int y = body.top; y < body.bottom; y += 7)
        EXPECT_EQ(Pixel(l, cellEnd, y),
                  Gdi((y - body.top) / 20 % 2 ? l.m_clrOddBack : l.m_clrEvenBack))
            << y;
}

TEST_F(ListCtrlTest, ScrollBarsAppearOnlyWhenTheContentDoesNotFit) {
    CDSListCtrl& l = Make(3, {"A", "B"}, CRect(10, 10, 210, 210));
    EXPECT_FALSE(l.IsHorzBarShown());
    EXPECT_FALSE(l.IsVertBarShown());
    EXPECT_EQ(l.GetHorzOffset(), 0);
    EXPECT_EQ(l.GetVertOffset(), 0);
    l.SetColumnWidth(1, 300);
    l.Relayout();
    EXPECT_TRUE(l.IsHorzBarShown());
    for (int r = 3; r < 30; ++r) l.InsertItem(r, "more");
    EXPECT_TRUE(l.IsVertBarShown());
    CRect bar;
    l.VertBar().GetWindowRect(&bar);
    EXPECT_EQ(bar.Height(), 200 - 17);
    // Wheel and keys move by rows and pages.
    POINT p = CellPoint(0, 0);
    l.SetFocus();
    display->MoveMouse(p.x, p.y);
    display->Wheel(-2);
    display->PumpUntilIdle();
    EXPECT_EQ(l.GetVertOffset(), -40);
    EXPECT_EQ(l.VertBar().m_nPos, 40);
    EXPECT_EQ(l.GetTopIndex(), 2);
    Key(VK_NEXT);
    RECT body;
    l.GetListRect(body);
    EXPECT_EQ(l.GetVertOffset(), -40 - (body.bottom - body.top));
}

// Random clicks, keys and edits while the owner clears the list or destroys it inside every
// report: nothing the list holds may outlive what the owner took away.
TEST_F(ListCtrlTest, OwnersMayClearOrDestroyTheListInsideEveryReport) {
    std::mt19937 random(11);
    for (int run = 0; run < 30; ++run) {
        SCOPED_TRACE(run);
        CDSListCtrl& l = Make(6, {"Use", "Name", "Note"});
        for (int r = 0; r < 6; ++r) {
            l.SetCheck(r, 0, r % 2);
            l.GetCell(r, 2)->m_bEditAsText = 1;
            l.SetCellSortValue(r, 1, vorn::VariableData(static_cast<int>(random() % 4)));
        }
        l.EnableColumnSort(1);
        const int chosen = static_cast<int>(random() % 3);
        int reports = 0;
        const int when = static_cast<int>(random() % 4);
        owner.onReport = [&, chosen, when](const Sent&) {
            if (list == nullptr || list->m_hWnd == nullptr) return;
            if (reports++ != when) return;
            if (chosen == 0) {
                list->DeleteAllItems();
            } else if (chosen == 1) {
                list->DeleteItem(0);
                list->DeleteColumn(2);
            } else {
                list->DestroyWindow();
            }
        };
        for (int step = 0; step < 8 && list && list->m_hWnd; ++step) {
            const int rows = list->GetItemCount();
            const int row = rows > 0 ? static_cast<int>(random() % rows) : 0;
            switch (random() % 6) {
                case 0:
                case 1:
                    if (rows > 0 && list->GetColumnCount() > 2) ClickCell(row, 2);
                    if (list && list->GetEditField()) {
                        display->TypeText("z");
                        display->PressKey(random() % 2 ? VK_RETURN : VK_ESCAPE);
                    }
                    break;
                case 2:
                    if (rows > 0) ClickCell(row, 0, 8);
                    break;
                case 3:
                    Key(random() % 2 ? VK_UP : VK_DOWN);
                    break;
                case 4:
                    ClickHeader(1);
                    break;
                default:
                    if (rows > 0) {
                        POINT p = CellPoint(row, 1);
                        display->Click(p.x, p.y, 1);
                    }
                    break;
            }
            display->PumpUntilIdle();
        }
        owner.onReport = nullptr;
        if (list && list->m_hWnd) {
            for (int r = 0; r < list->GetItemCount(); ++r)
                EXPECT_EQ(list->GetRow(r)->size(),
                          static_cast<std::size_t>(list->GetColumnCount()));
            list->DestroyWindow();
        }
        list.reset();
    }
}

// What a reader of a report list's layout can see: bars, ranges, offsets, the header's place,
// rows under points, and the pixels of a repaint.
struct ReportLayout {
    bool horz, vert;
    int horzOffset, vertOffset, top, perPage;
    int vMin, vMax, vPage, vPos, hMax, hPage, hPos;
    bool vVisible, hVisible;
    std::vector<LONG> rects;  // the header, the first and the last row
    std::vector<int> hits;
    bool operator==(const ReportLayout&) const = default;
};

ReportLayout ReadLayout(CDSListCtrl& l) {
    ReportLayout out{};
    out.horz = l.IsHorzBarShown();
    out.vert = l.IsVertBarShown();
    out.horzOffset = l.GetHorzOffset();
    out.vertOffset = l.GetVertOffset();
    out.top = l.GetTopIndex();
    out.perPage = l.GetCountPerPage();
    CDSScrollBar& v = l.VertBar();
    CDSScrollBar& h = l.HorzBar();
    out.vMin = v.m_nMin;
    out.vMax = v.m_nMax;
    out.vPage = v.m_nPage;
    out.vPos = v.m_nPos;
    out.hMax = h.m_nMax;
    out.hPage = h.m_nPage;
    out.hPos = h.m_nPos;
    out.vVisible = (v.GetStyle() & WS_VISIBLE) != 0;
    out.hVisible = (h.GetStyle() & WS_VISIBLE) != 0;
    CRect header;
    l.GetHeaderCtrl()->GetWindowRect(&header);
    l.ScreenToClient(&header);
    RECT first{}, last{};
    l.GetItemRect(0, first);
    l.GetItemRect(l.GetItemCount() - 1, last);
    for (const RECT& r : {static_cast<RECT>(header), first, last})
        out.rects.insert(out.rects.end(), {r.left, r.top, r.right, r.bottom});
    for (int y = 0; y < 420; y += 37)
        for (int x : {5, 170, 390, 585}) {
            LVHITTESTINFO hit{};
            hit.pt = POINT{x, y};
            l.HitTest(hit);
            out.hits.push_back(hit.iItem * 100 + hit.iSubItem);
        }
    return out;
}

TEST_F(ListCtrlTest, DeferredLayoutReadsAsALayoutAfterEveryInsertion) {
    // The same random edits and scrolls on two lists: one lays out after every insertion (its
    // owner turned that off and calls Relayout itself), the other defers. Whatever is read, at
    // any point, and every repaint must be the same.
    std::unique_ptr<CDSListCtrl> lists[2];
    for (int i = 0; i < 2; ++i) {
        lists[i] = std::make_unique<CDSListCtrl>();
        ASSERT_TRUE(
            lists[i]->Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 610, 410), &owner, 40 + i));
        for (int c = 0; c < 6; ++c)
            lists[i]->InsertColumn(c, ("C" + std::to_string(c)).c_str(), LVCFMT_LEFT, 80);
    }
    CDSListCtrl& immediate = *lists[0];
    CDSListCtrl& deferred = *lists[1];
    immediate.m_bRelayoutOnInsert = 0;
    std::mt19937 random(18);
    for (int step = 0; step < 160; ++step) {
        SCOPED_TRACE(step);
        const int action = static_cast<int>(random() % 10);
        const int n = deferred.GetItemCount();
        if (action <= 3) {
            // A burst of insertions anywhere (past the end appends).
            const int burst = 1 + static_cast<int>(random() % (step < 40 ? 12 : 3));
            for (int k = 0; k < burst; ++k) {
                const int at = static_cast<int>(random() % (deferred.GetItemCount() + 3));
                for (CDSListCtrl* l : {&immediate, &deferred}) {
                    l->InsertItem(at, "row");
                    if (l == &immediate) l->Relayout();
                }
            }
        } else if (action == 4 && n > 0) {
            const int at = static_cast<int>(random() % n);
            for (CDSListCtrl* l : {&immediate, &deferred}) l->DeleteItem(at);
        } else if (action == 5) {
            const UINT codes[] = {SB_LINEDOWN, SB_PAGEDOWN, SB_PAGEUP, SB_LINEUP};
            const UINT code = codes[random() % 4];
            for (CDSListCtrl* l : {&immediate, &deferred})
                l->SendMessage(WM_VSCROLL, code, reinterpret_cast<LPARAM>(l->VertBar().m_hWnd));
        } else if (action == 6) {
            const short delta = random() % 2 ? 240 : -360;
            for (CDSListCtrl* l : {&immediate, &deferred})
                l->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0);
        } else if (action == 7) {
            const int width = 40 + static_cast<int>(random() % 200);
            const int column = static_cast<int>(random() % 6);
            for (CDSListCtrl* l : {&immediate, &deferred}) l->SetColumnWidth(column, width);
        } else if (action == 8) {
            // Insertions left alone until the queue goes idle.
            for (CDSListCtrl* l : {&immediate, &deferred}) {
                l->InsertItem(l->GetItemCount(), "tail");
                if (l == &immediate) l->Relayout();
            }
            display->PumpUntilIdle();
            EXPECT_FALSE(deferred.IsLayoutStale());
            continue;
        } else {
            display->PumpUntilIdle();
        }
        if (random() % 3 == 0) continue;  // nothing read: the next step starts stale
        ASSERT_EQ(immediate.GetItemCount(), deferred.GetItemCount());
        if (deferred.GetItemCount() == 0) continue;
        EXPECT_TRUE(ReadLayout(immediate) == ReadLayout(deferred));
        immediate.Redraw();
        deferred.Redraw();
        ASSERT_EQ(0, std::memcmp(immediate.GetPixels(), deferred.GetPixels(), 600 * 400 * 4));
    }
    for (auto& l : lists) l->DestroyWindow();
}

// Paints a filled report list and checks what an operator sees.
class ListCtrlLookTest : public ListCtrlTest {
protected:
    void Fill(const std::vector<const char*>& columns,
              const std::vector<std::vector<const char*>>& rows, const char* shot) {
        CDSListCtrl& l =
            Make(0, columns, CRect(10, 10, 470, 250), WS_CHILD | WS_VISIBLE | WS_BORDER);
        l.SetColumnWidth(0, 130);
        l.SetColumnWidth(3, 130);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            l.InsertItem(static_cast<int>(r), rows[r][0]);
            for (std::size_t c = 1; c < columns.size(); ++c)
                l.SetItemText(static_cast<int>(r), static_cast<int>(c), rows[r][c]);
            l.SetCheck(static_cast<int>(r), 1, static_cast<int>(r % 2));
            l.SetCellBar(static_cast<int>(r), 2, static_cast<std::uint32_t>(-1), 1, "");
            l.GetCell(static_cast<int>(r), 2)->m_fBarPercent =
                static_cast<float>(r == 0 ? 100 : 25 * r);
            l.SetCellSortValue(static_cast<int>(r), 3, vorn::VariableData(static_cast<int>(r)));
        }
        l.EnableColumnSort(3);
        ClickHeader(3);  // sorted descending: the mark shows
        // The column stays narrower than its content on the right: the horizontal bar shows.
        l.SetColumnWidth(4, 160);
        l.Relayout();
        ClickCell(1, 0);
        display->PumpUntilIdle();
        l.Redraw();
        Screenshot(shot);
    }
    void CheckLook(const char* fullShot) {
        CDSListCtrl& l = *list;
        // The header is 24 pixels high.
        CRect header;
        l.GetHeaderCtrl()->GetWindowRect(&header);
        EXPECT_EQ(header.Height(), 24);
        // Rows below the last one show the stripes, alternating with the row parity.
        RECT body;
        l.GetListRect(body);
        const int n = l.GetItemCount();
        const int below = body.top + n * 20;
        EXPECT_EQ(Pixel(l, 60, below + 5), Gdi(n % 2 ? l.m_clrOddBack : l.m_clrEvenBack));
        EXPECT_EQ(Pixel(l, 60, below + 25), Gdi(n % 2 ? l.m_clrEvenBack : l.m_clrOddBack));
        // The selected row (row 1; the list has the focus) is in the selection colour.
        RECT selected;
        l.GetSubItemRect(1, 0, selected);
        EXPECT_EQ(Pixel(l, selected.right - 3, selected.top + 2), RGB(0xCB, 0xDF, 0xFF));
        // The 100 % bar ends 2 pixels before its cell's right edge.
        int full = 0;
        while (full < n && l.GetCell(full, 2)->m_fBarPercent < 100) ++full;
        ASSERT_LT(full, n);
        RECT bar;
        l.GetSubItemRect(full, 2, bar);
        const COLORREF fill = Gdi(0xFF3FD1BB);
        EXPECT_EQ(Pixel(l, bar.right - 3, bar.top + 3), fill);
        EXPECT_NE(Pixel(l, bar.right - 2, bar.top + 3), fill);
        // Text in every column that holds some, even where SetItemText alone set it.
        for (int c : {0, 3, 4}) {
            RECT cell;
            l.GetSubItemRect(2, c, cell);
            cell.right = std::min(cell.right, body.right);
            EXPECT_TRUE(HasInk(cell, Gdi(l.m_clrEvenBack))) << "column " << c;
        }
        // The sort mark is drawn in the sorted column's header item.
        RECT item;
        l.GetHeaderCtrl()->GetItemRect(3, &item);
        std::uint32_t* pixels = nullptr;
        skin::DSSkinImage* mark = nullptr;
        skin::GetSkinImage("SORTDOWN", &pixels, &mark);
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(Pixel(*l.GetHeaderCtrl(), item.right - 11, 10), Gdi(pixels[0]));
        // With more rows than fit both bars show, and the corner between them is white.
        for (int r = n; r < n + 12; ++r) l.InsertItem(r, "more");
        l.Redraw();
        Screenshot(fullShot);
        ASSERT_TRUE(l.IsHorzBarShown() && l.IsVertBarShown());
        CRect client;
        l.GetClientRect(&client);
        EXPECT_EQ(Pixel(l, client.right - 9, client.bottom - 9), RGB(255, 255, 255));
        EXPECT_EQ(Pixel(l, client.right - 1, client.bottom - 1), RGB(255, 255, 255));
        EXPECT_NE(Pixel(l, client.right - 9, client.bottom - 19), RGB(255, 255, 255));
    }
};

TEST_F(ListCtrlLookTest, EnglishReportListScreenshot) {
    Fill({"Device", "On", "Load", "Order", "Address"},
         {{"Core switch", "", "", "1", "10.0.0.1"},
          {"Mail server", "", "", "2", "10.0.0.25"},
          {"Web server", "", "", "3", "10.0.0.80"},
          {"Database", "", "", "4", "10.0.0.33"}},
         "report_list");
    CheckLook("report_list_full");
}

TEST_F(ListCtrlLookTest, ChineseReportListScreenshot) {
    Fill({"设备", "启用", "负载", "顺序", "地址"},
         {{"核心交换机", "", "", "一", "10.0.0.1"},
          {"邮件服务器", "", "", "二", "10.0.0.25"},
          {"网站服务器", "", "", "三", "10.0.0.80"},
          {"数据库", "", "", "四", "10.0.0.33"}},
         "report_list_zh");
    CheckLook("report_list_full_zh");
}

TEST_F(ListCtrlTest, AWindowCreatedByClassNameBecomesASelfDeletingList) {
    HWND hwnd = ::CreateWindowEx(0, skin::kClassDSListCtrl, "", WS_CHILD | WS_VISIBLE, 5, 5, 300,
                                 200, owner.m_hWnd, reinterpret_cast<HMENU>(7),
                                 skin::DSWindowClassInstance(), nullptr);
    ASSERT_NE(hwnd, nullptr);
    auto* adopted = dynamic_cast<CDSListCtrl*>(CWnd::FromHandlePermanent(hwnd));
    ASSERT_NE(adopted, nullptr);
    EXPECT_EQ(adopted->GetOwnerValue(), 1);
    ASSERT_NE(adopted->GetHeaderCtrl(), nullptr);
    EXPECT_EQ(adopted->InsertColumn(0, "Name"), 0);
    EXPECT_EQ(adopted->InsertItem(0, "one"), 0);
    ::DestroyWindow(hwnd);  // the object goes with its window (the sanitizer sees a leak else)
}

}  // namespace
