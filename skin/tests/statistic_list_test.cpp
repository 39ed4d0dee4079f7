// The statistic list on the headless desktop: columns kept in the header, rows and their cells,
// the title row pinned over the scrolled body, sorting by title clicks, the pair captions of the
// header and their drag, selection by mouse and keys, what the owner hears and what it may do
// inside its handlers, and how the list looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/common_controls.h"
#include "platform/list_view.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_lc_edit.h"
#include "skin/controls/ds_list_ctrl.h"
#include "skin/controls/ds_statistic_header.h"
#include "skin/controls/ds_statistic_list.h"
#include "skin_window_fixture.h"
#include "testing/window_clock.h"

namespace {

struct Notice {
    UINT code;
    int row, column;
    bool operator==(const Notice&) const = default;
};

// A parent that records the list's notifications and its private messages.
class StatisticParent : public CWnd {
public:
    std::vector<Notice> notices;
    std::vector<Notice> messages;  // 1636 / 1637 as (message, row, column)
    std::function<void(UINT code)> onNotify;
    std::function<void(UINT message)> onMessage;
    BOOL Make() {
        return CreateEx(0, nullptr, "statistics", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10,
                        700, 500, nullptr, nullptr);
    }

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        auto* record = reinterpret_cast<NMLISTVIEW*>(lParam);
        if (record->hdr.idFrom == 40) {
            notices.push_back(Notice{record->hdr.code, record->iItem, record->iSubItem});
            if (onNotify) onNotify(record->hdr.code);
        }
        return CWnd::OnNotify(wParam, lParam, result);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CDSStatisticList::kMsgCheckToggled ||
            message == CDSStatisticList::kMsgEditEnded) {
            messages.push_back(Notice{message, static_cast<int>(wParam), static_cast<int>(lParam)});
            if (onMessage) onMessage(message);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | LVS_REPORT | LVS_SINGLESEL |
                             LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED;

class StatisticListTest : public SkinWindowTest {
protected:
    void SetUp() override {
        SkinWindowTest::SetUp();
        ASSERT_TRUE(parent.Make());
        ASSERT_TRUE(CDSStatisticList::RegisterDSStatisticClass());
    }
    void TearDown() override {
        if (list && list->m_hWnd) list->DestroyWindow();
        list.reset();
        parent.DestroyWindow();
        SkinWindowTest::TearDown();
    }

    CDSStatisticList& MakeEmpty(int width = 640, int height = 300) {
        list = std::make_unique<CDSStatisticList>();
        EXPECT_TRUE(list->Create("ClassDSStatistic", "", kListStyle,
                                 CRect(10, 10, 10 + width, 10 + height), &parent, 40));
        return *list;
    }

    // Columns: a name, three pairs (count and share) and a total. The title row carries the
    // captions; `rows` data rows follow with counts (sort values) and shares as bars.
    CDSStatisticList& Make(int rows, int width = 640, int height = 300,
                           const char* const* names = nullptr) {
        static const char* const kEnglish[] = {"Device", "Up", "Down", "Unknown", "Total"};
        const char* const* n = names ? names : kEnglish;
        CDSStatisticList& l = MakeEmpty(width, height);
        l.InsertColumn(n[0], 0, HDF_CENTER, 120);
        for (int pair = 0; pair < 3; ++pair) {
            l.InsertColumn(n[1 + pair], 1 + pair * 2, HDF_CENTER, 50);
            l.InsertColumn(n[1 + pair], 2 + pair * 2, HDF_CENTER, 70);
        }
        l.InsertColumn(n[4], 7, HDF_RIGHT, 60);
        l.InsertItem(n[0], 0, 0xFFFFFFFF);
        for (int c = 1; c < 8; ++c) l.SetCellText(0, c, c == 7 ? n[4] : (c % 2 ? "#" : "%"));
        for (int r = 1; r <= rows; ++r) {
            l.InsertItem(("host-" + std::to_string(r)).c_str(), r, 0xFFFFFFFF);
            const int count = (r * 7) % 5;
            l.SetCellText(r, 1, std::to_string(count).c_str());
            l.SetCellSortValue(r, 1, vorn::VariableData(count));
            l.SetCellBar(r, 2, 0xFF40A040);
            l.SetCellPercent(r, 2, static_cast<float>(count * 25));
            l.SetCellText(r, 7, std::to_string(r).c_str());
            l.SetCellSortValue(r, 7, vorn::VariableData(r));
        }
        parent.notices.clear();
        return l;
    }

    POINT Screen(int x, int y) const {
        POINT p{x, y};
        ::ClientToScreen(list->m_hWnd, &p);
        return p;
    }
    void ClickAt(int x, int y, int button = 0) {
        POINT p = Screen(x, y);
        display->Click(p.x, p.y, button);
        display->PumpUntilIdle();
    }
    // A click in the middle of a cell's rectangle.
    void ClickCell(int row, int column) {
        RECT r = list->GetCellRect(row, column);
        ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void Key(int vkey) {
        list->SetFocus();
        display->PressKey(vkey);
        display->PumpUntilIdle();
    }
    std::vector<int> Column7() {
        std::vector<int> values;
        for (int r = 1; r < list->GetItemCount(); ++r)
            values.push_back(std::stoi(list->GetItemText(r, 7)));
        return values;
    }
    COLORREF Pixel(int x, int y) {
        display->PumpUntilIdle();
        POINT p = Screen(x, y);
        return display->ReadPixel(p.x, p.y);
    }

    StatisticParent parent;
    std::unique_ptr<CDSStatisticList> list;
};

TEST_F(StatisticListTest, ColumnsLiveInTheHeaderAndNewColumnsReachEveryRow) {
    CDSStatisticList detached;  // no window, no header: no columns, no cells
    EXPECT_EQ(detached.GetColumnCount(), 0);
    EXPECT_EQ(detached.InsertColumn("x", 0, HDF_LEFT, 40), -1);
    EXPECT_EQ(detached.GetCell(0, 0), nullptr);

    CDSStatisticList& l = MakeEmpty();
    EXPECT_EQ(l.InsertItem("no columns", 0, 0xFFFFFFFF), -1);
    EXPECT_EQ(l.InsertColumn("A", 0, HDF_LEFT, 40), 0);
    EXPECT_EQ(l.InsertColumn("C", 1, HDF_RIGHT, 60), 1);
    ASSERT_EQ(l.InsertItem("a0", 0, 0xFFFFFFFF), 0);
    ASSERT_EQ(l.InsertItem("a1", 1, 0xFFFFFFFF), 1);
    l.SetCellText(0, 1, "c0");
    l.SetCellText(1, 1, "c1");
    // A column inserted into filled rows: every row gets an empty cell there.
    EXPECT_EQ(l.InsertColumn("B", 1, HDF_CENTER, 50), 1);
    EXPECT_EQ(l.GetColumnCount(), 3);
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(l.GetItemText(r, 1), "");
        EXPECT_EQ(l.GetItemText(r, 2), "c" + std::to_string(r));
        EXPECT_EQ(l.GetRow(r)->size(), 3u);
    }
    EXPECT_EQ(l.GetColumnWidth(1), 50);
    EXPECT_EQ(l.GetTotalColumnWidth(), 150);
    LVCOLUMNA column{};
    column.mask = LVCF_FMT | LVCF_WIDTH;
    ASSERT_TRUE(l.GetColumn(1, column));
    EXPECT_EQ(column.fmt, HDF_CENTER | HDF_SORTUP);  // every column inserted gets the flag
    EXPECT_EQ(column.cx, 50);
    column.cx = 80;
    column.mask = LVCF_WIDTH;
    EXPECT_TRUE(l.SetColumn(1, column));
    EXPECT_EQ(l.GetColumnWidth(1), 80);
    EXPECT_EQ(l.GetHeaderImage(5), -1);
    EXPECT_EQ(l.GetCell(0, 3), nullptr);
    EXPECT_EQ(l.GetCell(2, 0), nullptr);
    EXPECT_TRUE(l.DeleteColumn(0));
    EXPECT_EQ(l.GetItemText(1, 1), "c1");
    EXPECT_EQ(l.GetRow(1)->size(), 2u);
}

TEST_F(StatisticListTest, RowServicesStatesAndNotifications) {
    CDSStatisticList& l = Make(3);
    // Past the end appends and tells the requested position; the actual one comes back.
    EXPECT_EQ(l.InsertItem("late", 99, 0xFFFFFFFF), 4);
    EXPECT_EQ(l.InsertItem("bad", -1, 0xFFFFFFFF), -1);
    EXPECT_EQ(parent.notices, (std::vector<Notice>{{LVN_INSERTITEM, 99, 0}}));
    const DSListItemData* first = l.GetCellData(4, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_nImage, -1);
    // A later cell keeps the constructor's colour: the window-text colour as an opaque pixel.
    EXPECT_EQ(l.GetCellData(4, 3)->m_clrText >> 24, 0xFFu);
    LVITEMA record{};
    record.mask = LVIF_TEXT | LVIF_PARAM;
    record.iItem = 2;
    record.pszText = const_cast<char*>("record");
    record.lParam = 77;
    EXPECT_EQ(l.InsertItem(record), 2);
    EXPECT_EQ(l.GetRowData(2), 77);
    EXPECT_EQ(l.GetItemText(2, 0), "record");

    // The state word becomes state AND mask.
    l.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    l.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(l.GetItemState(1, 0xFF), LVIS_SELECTED);
    l.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    l.SetItemState(5, LVIS_SELECTED, LVIS_SELECTED);
    // Walking the selection visits every selected row once, in order.
    std::vector<int> walked;
    POSITION position = l.GetFirstSelectedItemPosition();
    while (position != nullptr) walked.push_back(l.GetNextSelectedItem(position));
    EXPECT_EQ(walked, (std::vector<int>{1, 3, 5}));
    l.SelectRow(4);
    EXPECT_EQ(l.GetItemState(4, 0xFF), LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(l.GetItemState(1, LVIS_SELECTED), 0u);

    // Check boxes: the title row counts too.
    l.GetCellData(0, 3)->m_nCheck = 1;
    l.GetCellData(2, 3)->m_nCheck = 1;
    l.GetCellData(3, 3)->m_nCheck = 0;
    EXPECT_EQ(l.CountCheckedInColumn(3), 2);

    parent.notices.clear();
    EXPECT_TRUE(l.DeleteItem(2));
    EXPECT_FALSE(l.DeleteItem(9));
    EXPECT_TRUE(l.DeleteAllItems());
    EXPECT_TRUE(l.DeleteAllItems());  // empty: still told
    EXPECT_EQ(parent.notices,
              (std::vector<Notice>{
                  {LVN_DELETEITEM, 2, 0}, {LVN_DELETEALLITEMS, 0, 0}, {LVN_DELETEALLITEMS, 0, 0}}));
    EXPECT_EQ(l.GetFirstSelectedItemPosition(), nullptr);
}

TEST_F(StatisticListTest, DataRowsFollowTheOffsetUnderThePinnedTitle) {
    CDSStatisticList& l = Make(40);
    const RECT body = l.GetBodyRect();
    CRect client;
    l.GetClientRect(&client);
    EXPECT_EQ(body.top, 24);
    EXPECT_TRUE(l.VertBar().IsWindowVisible());
    EXPECT_EQ(body.right, client.right - 17);
    EXPECT_EQ(l.VertBar().m_nMax, 41 * 20);
    EXPECT_EQ(l.VertBar().m_nPage, static_cast<int>(body.bottom - body.top));
    EXPECT_FALSE(l.HorzBar().IsWindowVisible());
    // Three notches down: every data row moves up by 60 pixels, the title does not.
    POINT p = Screen(200, 100);
    display->MoveMouse(p.x, p.y);
    l.SetFocus();
    display->Wheel(-3);
    display->PumpUntilIdle();
    EXPECT_EQ(l.GetVertOffset(), -60);
    EXPECT_EQ(l.VertBar().m_nPos, 60);
    for (int r : {1, 3, 4, 10, 40}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(l.GetRowRect(r).top, body.top + r * 20 - 60);
    }
    EXPECT_EQ(l.GetRowRect(0).top, body.top);
    // The top slot belongs to the title; the next one to row 4.
    LVHITTESTINFO hit{};
    hit.pt = POINT{130, body.top + 5};
    EXPECT_EQ(l.HitTest(&hit), 0);
    EXPECT_EQ(hit.iSubItem, 1);
    EXPECT_EQ(hit.flags, LVHT_ONITEM);
    hit.pt = POINT{10, body.top + 25};
    EXPECT_EQ(l.HitTest(&hit), 4);
    hit.pt = POINT{client.right - 20, body.top + 25};  // right of the last column
    EXPECT_EQ(l.HitTest(&hit), -1);
    // The title is painted over row 3 in its own colour.
    EXPECT_EQ(Pixel(300, body.top + 2) & 0xFFFFFF, RGB(0xDF, 0xEC, 0xF2));
    // Wheel up beyond the top stops at 0.
    display->Wheel(10);
    display->PumpUntilIdle();
    EXPECT_EQ(l.GetVertOffset(), 0);
}

TEST_F(StatisticListTest, WideningTheListHidesTheHorizontalBarAndResetsItsOffset) {
    CDSStatisticList& l = Make(5, 300, 200);
    ASSERT_TRUE(l.HorzBar().IsWindowVisible());
    EXPECT_EQ(l.HorzBar().m_nMax, l.GetTotalColumnWidth());
    l.HorzBar().SetScrollPos(100, FALSE);
    l.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 100),
                  reinterpret_cast<LPARAM>(l.HorzBar().m_hWnd));
    EXPECT_EQ(l.GetHorzOffset(), -100);
    CRect header;
    l.GetHeaderCtrl()->GetWindowRect(&header);
    l.ScreenToClient(&header);
    EXPECT_EQ(header.left, -100);
    EXPECT_EQ(l.GetCellRect(1, 0).left, -100);
    l.SetWindowPos(nullptr, 0, 0, 640, 200, SWP_NOMOVE | SWP_NOZORDER);
    display->PumpUntilIdle();
    EXPECT_FALSE(l.HorzBar().IsWindowVisible());
    EXPECT_EQ(l.GetHorzOffset(), 0);
    l.GetHeaderCtrl()->GetWindowRect(&header);
    l.ScreenToClient(&header);
    EXPECT_EQ(header.left, 0);
    EXPECT_EQ(header.Height(), 24);
}

TEST_F(StatisticListTest, ScrolledPast65535PixelsTheThumbShowsTheLastRow) {
    // 5,000 rows: 100,020 pixels of content, far beyond the scroll message's 16-bit word.
    CDSStatisticList& l = Make(5000);
    const RECT body = l.GetBodyRect();
    RECT thumb = l.VertBar().GetPartRect(CDSScrollBar::kThumb);
    POINT grab{8, (thumb.top + thumb.bottom) / 2};
    ::ClientToScreen(l.VertBar().m_hWnd, &grab);
    display->MoveMouse(grab.x, grab.y);
    display->Press();
    display->MoveMouse(grab.x, grab.y + 600);
    display->Release();
    display->PumpUntilIdle();
    const int content = l.GetItemCount() * 20;
    EXPECT_EQ(l.GetVertOffset(), (body.bottom - body.top) - content);
    EXPECT_EQ(l.GetRowRect(5000).bottom, body.bottom);
    LVHITTESTINFO hit{};
    hit.pt = POINT{10, body.bottom - 2};
    EXPECT_EQ(l.HitTest(&hit), 5000);
    // Half way: the bar's own position decides, not the message word.
    l.VertBar().SetScrollPos(70000, FALSE);
    l.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, static_cast<WORD>(70000)),
                  reinterpret_cast<LPARAM>(l.VertBar().m_hWnd));
    EXPECT_EQ(l.GetVertOffset(), -70000);
    // Line and page steps.
    l.SendMessage(WM_VSCROLL, SB_LINEUP, reinterpret_cast<LPARAM>(l.VertBar().m_hWnd));
    EXPECT_EQ(l.GetVertOffset(), -69980);
    l.SendMessage(WM_VSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(l.VertBar().m_hWnd));
    EXPECT_EQ(l.GetVertOffset(), -69980 - (body.bottom - body.top));
    EXPECT_EQ(l.VertBar().m_nPos, -l.GetVertOffset());
}

TEST_F(StatisticListTest, TitleClicksSortDownThenUpAndTheTitleStaysFirst) {
    CDSStatisticList& l = Make(30);
    // Scrolled: the click in the top slot reaches the pinned title, not the row under it.
    l.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0);
    ASSERT_EQ(l.GetVertOffset(), -40);
    const RECT total = l.GetCellRect(0, 7);
    // Clicks far enough apart not to make a double click.
    int clicks = 0;
    auto clickTotal = [&] { ClickAt(total.left + 5 + 15 * (clicks++ % 3), total.top + 10); };
    std::vector<int> ascending(30);
    for (int i = 0; i < 30; ++i) ascending[static_cast<std::size_t>(i)] = i + 1;
    std::vector<int> descending(ascending.rbegin(), ascending.rend());
    struct Step {
        const char* what;
        int indicator;
        const std::vector<int>* order;
    } steps[] = {{"first click: down", -1, &descending},
                 {"second click: up", 1, &ascending},
                 {"third click: down again", -1, &descending}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        parent.notices.clear();
        clickTotal();
        EXPECT_EQ(l.GetItemText(0, 0), "Device");
        EXPECT_EQ(l.GetCellData(0, 7)->m_nSortIndicator, s.indicator);
        EXPECT_EQ(Column7(), *s.order);
        // The click also selects the title row, which is never painted selected.
        EXPECT_EQ(parent.notices, (std::vector<Notice>{{LVN_ITEMCHANGED, 0, 7}, {NM_CLICK, 0, 7}}));
        EXPECT_EQ(l.GetItemState(0, LVIS_SELECTED), LVIS_SELECTED);
        EXPECT_EQ(Pixel(total.left + 4, total.top + 3) & 0xFFFFFF, RGB(0xDF, 0xEC, 0xF2));
    }
    // The arrow of the last click: the down image's flat colour in its corner.
    EXPECT_EQ(Pixel(total.right - 11, total.top + 6), RGB(0xB4, 0x78, 0x3C));
    // Another column: its own first click sorts down, the old indicator goes.
    const RECT counts = l.GetCellRect(0, 1);
    ClickAt((counts.left + counts.right) / 2, counts.top + 10);
    EXPECT_EQ(l.GetCellData(0, 7)->m_nSortIndicator, 0);
    EXPECT_EQ(l.GetCellData(0, 1)->m_nSortIndicator, -1);
    std::vector<int> counted;
    for (int r = 1; r < l.GetItemCount(); ++r) counted.push_back(std::stoi(l.GetItemText(r, 1)));
    EXPECT_TRUE(std::is_sorted(counted.rbegin(), counted.rend()));
}

TEST_F(StatisticListTest, SortingLeavesTooShortListsAlone) {
    CDSStatisticList& l = Make(1);
    l.SortByColumn(7, true);
    EXPECT_EQ(Column7(), (std::vector<int>{1}));
    l.InsertItem("second", 2, 0xFFFFFFFF);
    l.SetCellText(2, 7, "2");
    l.SetCellSortValue(2, 7, vorn::VariableData(2));
    l.SortByColumn(7, true);
    EXPECT_EQ(Column7(), (std::vector<int>{2, 1}));
    l.SortByColumn(7, false);
    EXPECT_EQ(Column7(), (std::vector<int>{1, 2}));
    l.SortByColumn(8, false);  // no such column
    EXPECT_EQ(Column7(), (std::vector<int>{1, 2}));
}

TEST_F(StatisticListTest, DraggingAPairDividerSharesTheWidthBetweenBothItems) {
    CDSStatisticList& l = Make(3);
    CDSStatisticHeader& header = *l.GetHeaderCtrl();
    // Items 1 and 2 make the first pair; its divider is item 2's right edge.
    RECT one{}, two{};
    header.GetItemRect(1, &one);
    header.GetItemRect(2, &two);
    EXPECT_EQ(header.GetSpanRect(1).right, two.right);
    EXPECT_EQ(header.GetSpanRect(2).left, one.left);
    RECT zero{};
    header.GetItemRect(0, &zero);
    EXPECT_EQ(header.GetSpanRect(0).right, zero.right);  // not in a pair
    POINT grab{two.right - 1, 12};
    ::ClientToScreen(header.m_hWnd, &grab);
    display->MoveMouse(grab.x, grab.y);
    display->Press();
    POINT to{one.left + 10, 12};
    ::ClientToScreen(header.m_hWnd, &to);
    display->MoveMouse(to.x, to.y);
    display->Release();
    display->PumpUntilIdle();
    EXPECT_EQ(l.GetColumnWidth(1), 5);
    EXPECT_EQ(l.GetColumnWidth(2), 5);
    // The list laid its cells out again.
    EXPECT_EQ(l.GetCellRect(1, 3).left, l.GetCellRect(1, 1).left + 10);
    // Item 0 takes the dragged width itself.
    grab = POINT{zero.right - 1, 12};
    ::ClientToScreen(header.m_hWnd, &grab);
    display->MoveMouse(grab.x, grab.y);
    display->Press();
    display->MoveMouse(grab.x + 30, grab.y);
    display->Release();
    display->PumpUntilIdle();
    EXPECT_EQ(l.GetColumnWidth(0), 150);
    EXPECT_EQ(l.GetColumnWidth(1), 5);
}

TEST_F(StatisticListTest, CheckBoxClicksToggleReportAndKeepTheHeaderImage) {
    CDSStatisticList& l = Make(3);
    for (int r = 0; r <= 3; ++r) l.GetCellData(r, 3)->m_nCheck = r == 0 ? 0 : 1;
    l.GetCellData(3, 3)->m_nCheck = 0;
    l.SetHeaderImage(3, 1);
    ClickCell(3, 3);
    EXPECT_EQ(l.GetCellData(3, 3)->m_nCheck, 1);
    EXPECT_EQ(l.GetCellData(3, 3)->m_bChanged, 1);
    EXPECT_EQ(l.IsModified(), 1);
    EXPECT_EQ(parent.notices, (std::vector<Notice>{{LVN_ITEMCHANGED, 3, 3}, {NM_CLICK, 3, 3}}));
    EXPECT_EQ(parent.messages, (std::vector<Notice>{{1637, 3, 3}}));
    // Every data row checked, the title row's cell not: the image stays 1.
    EXPECT_EQ(l.GetHeaderImage(3), 1);
    ClickCell(0, 3);
    EXPECT_EQ(l.GetCellData(0, 3)->m_nCheck, 1);
    EXPECT_EQ(l.GetHeaderImage(3), 2);
    ClickCell(2, 3);
    EXPECT_EQ(l.GetHeaderImage(3), 1);
    // A disabled row takes no clicks.
    l.GetCellData(1, 0)->m_bEnabled = 0;
    parent.notices.clear();
    ClickCell(1, 3);
    EXPECT_EQ(l.GetCellData(1, 3)->m_nCheck, 1);
    EXPECT_TRUE(parent.notices.empty());
}

TEST_F(StatisticListTest, ClicksWithShiftAndCtrlExtendAndToggleTheSelection) {
    CDSStatisticList& l = Make(8);
    ClickCell(2, 0);
    EXPECT_EQ(l.GetAnchor(), 2);
    display->KeyDown(VK_SHIFT);
    ClickCell(5, 0);
    display->KeyUp(VK_SHIFT);
    std::vector<int> selected;
    POSITION position = l.GetFirstSelectedItemPosition();
    while (position != nullptr) selected.push_back(l.GetNextSelectedItem(position));
    EXPECT_EQ(selected, (std::vector<int>{2, 3, 4, 5}));
    display->KeyDown(VK_CONTROL);
    ClickCell(3, 0);
    ClickCell(7, 0);
    display->KeyUp(VK_CONTROL);
    selected.clear();
    position = l.GetFirstSelectedItemPosition();
    while (position != nullptr) selected.push_back(l.GetNextSelectedItem(position));
    EXPECT_EQ(selected, (std::vector<int>{2, 4, 5, 7}));
    EXPECT_EQ(l.GetAnchor(), 7);
    // Right clicks select and report; the title row ignores them.
    parent.notices.clear();
    RECT r = l.GetCellRect(6, 1);
    ClickAt(r.left + 5, r.top + 5, 1);
    EXPECT_EQ(parent.notices, (std::vector<Notice>{{LVN_ITEMCHANGED, 6, 1}, {NM_RCLICK, 6, 0}}));
    parent.notices.clear();
    r = l.GetCellRect(0, 1);
    ClickAt(r.left + 5, r.top + 5, 1);
    EXPECT_TRUE(parent.notices.empty());
    // Below the last row: only NM_RCLICK with no row.
    ClickAt(20, l.GetRowRect(8).bottom + 30, 1);
    EXPECT_EQ(parent.notices, (std::vector<Notice>{{NM_RCLICK, -1, 0}}));
}

TEST_F(StatisticListTest, UpAndDownStepOverDisabledRows) {
    CDSStatisticList& l = Make(6);
    l.GetCellData(2, 0)->m_bEnabled = 0;
    l.GetCellData(3, 0)->m_bEnabled = 0;
    l.GetCellData(6, 0)->m_bEnabled = 0;
    struct Step {
        int vkey;
        int row;
    } steps[] = {
        {VK_DOWN, 0},                // nothing selected: the title row, which is enabled
        {VK_DOWN, 1}, {VK_DOWN, 4},  // over the two disabled rows
        {VK_NEXT, 5}, {VK_DOWN, 5},  // the last row is disabled: back to the nearest one
        {VK_UP, 4},   {VK_PRIOR, 1}, {VK_UP, 0}, {VK_UP, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.vkey);
        parent.notices.clear();
        Key(s.vkey);
        POSITION position = l.GetFirstSelectedItemPosition();
        EXPECT_EQ(l.GetNextSelectedItem(position), s.row);
        EXPECT_EQ(parent.notices,
                  (std::vector<Notice>{{LVN_KEYDOWN, s.row, 0}, {LVN_ITEMCHANGED, s.row, 0}}));
    }
}

TEST_F(StatisticListTest, AnOwnerRebuildingInEveryHandlerLeavesNothingDangling) {
    std::mt19937 random(18);
    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE(run);
        CDSStatisticList& l = Make(12, 400, 220);
        for (int r = 0; r <= 12; ++r) l.GetCellData(r, 3)->m_nCheck = r % 2;
        l.SetHeaderImage(3, 1);
        bool destroyed = false;
        auto rebuild = [&] {
            if (destroyed || list == nullptr || list->m_hWnd == nullptr) return;
            switch (random() % 6) {
                case 0:
                    list->DeleteAllItems();
                    break;
                case 1:
                    list->DeleteItem(static_cast<int>(random() % 14));
                    break;
                case 2:
                    list->InsertItem("new", static_cast<int>(random() % 14), 0xFFFFFFFF);
                    break;
                case 3:
                    if (random() % 4 == 0) {
                        destroyed = true;
                        list->DestroyWindow();
                    }
                    break;
                default:
                    break;
            }
        };
        parent.onNotify = [&](UINT) { rebuild(); };
        parent.onMessage = [&](UINT) { rebuild(); };
        for (int action = 0; action < 60 && !destroyed; ++action) {
            if (list->GetItemCount() < 3) {
                parent.onNotify = nullptr;
                for (int i = 0; i < 5; ++i)
                    list->InsertItem("refill", list->GetItemCount(), 0xFFFFFFFF);
                parent.onNotify = [&](UINT) { rebuild(); };
            }
            const RECT body = list->GetBodyRect();
            const int x = static_cast<int>(random() % 420);
            const int y = body.top + static_cast<int>(random() % 200);
            switch (random() % 6) {
                case 0:
                case 1:
                    ClickAt(x, y);
                    break;
                case 2:
                    ClickAt(x, y, 1);
                    break;
                case 3: {
                    POINT p = Screen(x, y);
                    display->Click(p.x, p.y);
                    display->Click(p.x, p.y);
                    display->PumpUntilIdle();
                    break;
                }
                case 4:
                    Key(random() % 2 ? VK_DOWN : VK_UP);
                    break;
                default:
                    list->SendMessage(WM_MOUSEWHEEL,
                                      MAKEWPARAM(0, static_cast<WORD>(random() % 2 ? 120 : -120)),
                                      0);
                    break;
            }
            if (destroyed || list->m_hWnd == nullptr) break;
            // Every row the list keeps is whole: one cell per column.
            for (int r = 0; r < list->GetItemCount(); ++r)
                ASSERT_EQ(static_cast<int>(list->GetRow(r)->size()), list->GetColumnCount());
        }
        parent.onNotify = nullptr;
        parent.onMessage = nullptr;
        if (list->m_hWnd) list->DestroyWindow();
        list.reset();
        parent.notices.clear();
        parent.messages.clear();
    }
}

TEST_F(StatisticListTest, HeaderClicksAndToolTipsReachTheOwnerAndTheCursorCell) {
    CDSStatisticList& l = Make(4);
    // A click on a header item is told as a column click, the item in iItem.
    CDSStatisticHeader& header = *l.GetHeaderCtrl();
    RECT item{};
    header.GetItemRect(3, &item);
    POINT p{(item.left + item.right) / 2, 12};
    ::ClientToScreen(header.m_hWnd, &p);
    display->Click(p.x, p.y);
    display->PumpUntilIdle();
    EXPECT_EQ(parent.notices, (std::vector<Notice>{{LVN_COLUMNCLICK, 3, 0}}));
    // Tool tips: the cell under the cursor gives its tip text, cut to 79 bytes.
    l.GetCellData(2, 1)->m_strTipText = "2 monitors up";
    l.GetCellData(3, 1)->m_strTipText = std::string(100, 't');
    auto ask = [&](int row, UINT code) {
        const RECT r = l.GetCellRect(row, 1);
        POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::ClientToScreen(l.m_hWnd, &at);
        display->MoveMouse(at.x, at.y);
        display->PumpUntilIdle();
        NMTTDISPINFOA request{};
        request.hdr.hwndFrom = l.m_hWnd;
        request.hdr.idFrom = static_cast<UINT_PTR>(row * 1000 + 2);
        request.hdr.code = code;
        l.SendMessage(WM_NOTIFY, request.hdr.idFrom, reinterpret_cast<LPARAM>(&request));
        return std::string(request.lpszText ? request.lpszText : "");
    };
    EXPECT_EQ(ask(2, TTN_NEEDTEXTA), "2 monitors up");
    EXPECT_EQ(ask(3, TTN_NEEDTEXTA), std::string(79, 't'));
    EXPECT_EQ(ask(1, TTN_NEEDTEXTA), "");
    // The wide form gets the same cut, converted; a long tip does not come back empty. A tip of
    // multibyte characters is cut at a whole character (UTF-8: 26 x 3 bytes fit in 79), its wide
    // form holds all 40 characters.
    auto askWide = [&](int row) {
        const RECT r = l.GetCellRect(row, 1);
        POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::ClientToScreen(l.m_hWnd, &at);
        display->MoveMouse(at.x, at.y);
        display->PumpUntilIdle();
        NMTTDISPINFOW request{};
        request.hdr.hwndFrom = l.m_hWnd;
        request.hdr.idFrom = static_cast<UINT_PTR>(row * 1000 + 2);
        request.hdr.code = TTN_NEEDTEXTW;
        l.SendMessage(WM_NOTIFY, request.hdr.idFrom, reinterpret_cast<LPARAM>(&request));
        std::u16string text;
        for (const WCHAR* c = request.lpszText; c != nullptr && *c != 0; ++c) text += *c;
        return text;
    };
    EXPECT_EQ(askWide(2), u"2 monitors up");
    EXPECT_EQ(askWide(3), std::u16string(79, u't'));
    std::string wide;
    for (int i = 0; i < 40; ++i) wide += "\xE6\xAD\xA3";  // U+6B63
    l.GetCellData(2, 1)->m_strTipText = wide;
    EXPECT_EQ(ask(2, TTN_NEEDTEXTA), wide.substr(0, 78));
    EXPECT_EQ(askWide(2), std::u16string(40, u'\u6B63'));
}

// The statistic page as an operator sees it: scrolled down with the title row pinned on top,
// pair captions merged in the header, a bar per row, a selected row and a sort arrow.
TEST_F(StatisticListTest, ScrolledListWithPinnedTitleAndMergedPairsScreenshot) {
    static const char* const kEnglish[] = {"Device", "Up", "Down", "Unknown", "Total"};
    static const char* const kChinese[] = {"设备", "正常", "故障", "未知", "合计"};
    for (const char* const* names : {kEnglish, kChinese}) {
        CDSStatisticList& l = Make(30, 640, 300, names);
        l.GetCellData(0, 7)->m_nSortIndicator = -1;
        l.SelectRow(6);
        l.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120 * 3)), 0);
        const RECT body = l.GetBodyRect();
        EXPECT_EQ(l.GetVertOffset(), -60);
        // The title row over row 3 in its own colour; the selected row below in the selection
        // colour; the header band from the skin.
        EXPECT_EQ(Pixel(125, body.top + 2), RGB(0xDF, 0xEC, 0xF2));
        EXPECT_EQ(Pixel(125, l.GetRowRect(6).top + 2), RGB(0xCB, 0xDF, 0xEF));
        EXPECT_EQ(Pixel(1, l.GetRowRect(7).top + 2), RGB(0xEE, 0xF4, 0xF8));  // an odd row
        EXPECT_EQ(Pixel(121, 3), RGB(0xD6, 0xE2, 0xEE));
        // The bar of row 4 (percentage 75): from the cell's left + 2 to 75 % of its width.
        const RECT bar = l.GetCellRect(4, 2);
        EXPECT_EQ(Pixel(bar.left + 3, l.GetRowRect(4).top + 5), RGB(0x40, 0xA0, 0x40));
        Screenshot(names == kEnglish ? "statistic_list_scrolled" : "statistic_list_scrolled_zh");
        list->DestroyWindow();
        list.reset();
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

TEST_F(StatisticListTest, InPlaceEditEndsByEnterEscapeClickAwayOrEmptyText) {
    tarvex_test::WindowClock clock;
    struct Case {
        const char* what;
        std::string typed;
        int action;  // 0 Enter, 1 Escape, 2 click on another row, 3 a click on the header
        const char* text;
        bool reported, changed;
    } cases[] = {
        {"Enter keeps the typed text", "9", 0, "29", true, true},
        {"Escape restores the old text", "9", 1, "2", false, false},
        {"clicking away keeps the typed text", "x", 2, "2x", true, true},
        {"an emptied field keeps the old text", "", 0, "2", true, false},
        {"a click outside the client area keeps the typed text", "7", 3, "27", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDSStatisticList& l = Make(4);
        l.GetCellData(2, 7)->m_bEditAsText = 1;
        parent.messages.clear();
        clock.Advance(1000);
        ClickCell(2, 7);
        CDSLCEdit* edit = l.GetEditField();
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->IsFocused());
        EXPECT_EQ(edit->GetDlgCtrlID(), 99);
        EXPECT_TRUE(edit->GetStyle() & ES_RIGHT);  // the column is right-aligned
        char text[64] = {0};
        edit->GetWindowText(text, sizeof(text));
        EXPECT_STREQ(text, "2");
        if (c.typed.empty()) {
            edit->SetWindowText("");
        } else {
            display->PressKey(VK_END);
            display->TypeText(c.typed);
        }
        display->PumpUntilIdle();
        clock.Advance(1000);
        if (c.action == 0)
            display->PressKey(VK_RETURN);
        else if (c.action == 1)
            display->PressKey(VK_ESCAPE);
        else if (c.action == 2)
            ClickCell(3, 0);
        else
            l.SendMessage(WM_NCLBUTTONDOWN, HTNOWHERE, 0);
        display->PumpUntilIdle();
        EXPECT_EQ(l.GetEditField(), nullptr);
        EXPECT_EQ(l.GetItemText(2, 7), c.text);
        std::vector<Notice> edited;
        for (const Notice& n : parent.messages)
            if (n.code == CDSStatisticList::kMsgEditEnded) edited.push_back(n);
        const std::vector<Notice> expected =
            c.reported ? std::vector<Notice>{Notice{CDSStatisticList::kMsgEditEnded, 2, 7}}
                       : std::vector<Notice>{};
        EXPECT_EQ(edited, expected);
        EXPECT_EQ(l.GetCellData(2, 7)->m_bChanged, c.changed ? 1 : 0);
        EXPECT_EQ(l.IsModified(), c.changed ? 1 : 0);
        list->DestroyWindow();
    }
}

TEST_F(StatisticListTest, OwnersMayRebuildOrDestroyTheListWhenAnEditEnds) {
    tarvex_test::WindowClock clock;
    for (int destroy = 0; destroy < 2; ++destroy) {
        SCOPED_TRACE(destroy ? "destroyed" : "emptied");
        CDSStatisticList& l = Make(4);
        l.GetCellData(1, 0)->m_bEditAsText = 1;
        clock.Advance(1000);
        ClickCell(1, 0);
        ASSERT_NE(l.GetEditField(), nullptr);
        parent.onMessage = [&](UINT message) {
            if (message != CDSStatisticList::kMsgEditEnded) return;
            if (destroy)
                list->DestroyWindow();
            else
                list->DeleteAllItems();
        };
        display->TypeText("z");
        display->PressKey(VK_RETURN);
        display->PumpUntilIdle();
        parent.onMessage = nullptr;
        EXPECT_EQ(l.GetEditField(), nullptr);
        if (destroy) {
            EXPECT_EQ(l.m_hWnd, nullptr);
        } else {
            EXPECT_EQ(l.GetItemCount(), 0);
            list->DestroyWindow();
        }
    }
}

TEST_F(StatisticListTest, InPlaceDropDownKeepsTheChoiceOnEnterAndNothingOnEscape) {
    tarvex_test::WindowClock clock;
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Enter");
        CDSStatisticList& l = Make(4);
        DSListItemData* cell = l.GetCellData(3, 0);
        cell->m_bEditAsCombo = 1;
        cell->m_options = {"alpha", "beta", "gamma"};
        cell->m_nPreselected = 1;  // written into the cell when the drop-down opens
        clock.Advance(1000);
        ClickCell(3, 0);
        CDSComboBox* combo = l.GetComboEditor();
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->GetCurSel(), 1);
        EXPECT_EQ(l.GetItemText(3, 0), "beta");
        EXPECT_EQ(l.GetCellData(3, 0)->m_nPreselected, -1);
        combo->SetFocus();
        PumpLikeADialog();
        display->PressKey(VK_DOWN);
        PumpLikeADialog();
        display->PressKey(escape ? VK_ESCAPE : VK_RETURN);
        PumpLikeADialog();
        EXPECT_NE(l.GetComboEditor(), nullptr);  // closed 50 ms later, outside its handlers
        clock.Advance(60);
        PumpLikeADialog();
        EXPECT_EQ(l.GetComboEditor(), nullptr);
        EXPECT_EQ(l.GetItemText(3, 0), escape ? "beta" : "gamma");
        EXPECT_EQ(l.GetCellData(3, 0)->m_bChanged, escape ? 0 : 1);
        list->DestroyWindow();
    }
}

TEST_F(StatisticListTest, TimerFourWritesTheChoiceOnEveryTickAndLeavesTheDropDownOpen) {
    // Timer 4 is never started by the list itself: an owner starts it to copy the drop-down's
    // choice into the cell while the operator goes on choosing.
    tarvex_test::WindowClock clock;
    CDSStatisticList& l = Make(4);
    DSListItemData* data = l.GetCellData(2, 0);
    data->m_bEditAsCombo = 1;
    data->m_options = {"alpha", "beta", "gamma"};
    l.SetCellText(2, 0, "alpha");
    clock.Advance(1000);
    ClickCell(2, 0);
    CDSComboBox* combo = l.GetComboEditor();
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCurSel(), 0);
    const RECT cell = l.GetCellRect(2, 0);
    const int width = l.GetTotalColumnWidth();
    // The row of the list's own pixels under the open drop-down.
    auto cellPixels = [&] {
        std::vector<std::uint32_t> out;
        const int stride = 640;
        for (int y = cell.top; y < cell.bottom; ++y)
            for (int x = cell.left; x < cell.right && x < width; ++x)
                out.push_back(l.GetPixels()[y * stride + x]);
        return out;
    };
    ASSERT_EQ(l.SetTimer(CDSListBase::kTimerComboApply, 100, nullptr),
              CDSListBase::kTimerComboApply);
    const struct {
        int choose;  // the drop-down's choice before the tick; -2 closes it with Escape first
        DWORD wait;
        const char* text;  // the cell's text after the wait
        bool open;         // the drop-down still open
    } steps[] = {
        {2, 60, "alpha", true},     // not yet due: nothing taken
        {2, 50, "gamma", true},     // taken, still open
        {1, 100, "beta", true},     // taken again on the next tick: the timer keeps running
        {-1, 100, "beta", true},    // no choice: nothing written
        {0, 100, "alpha", true},    // back to the first, as it was when the drop-down opened
        {-2, 100, "alpha", false},  // closed meanwhile: later ticks find nothing to write
        {-2, 300, "alpha", false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(::testing::Message() << step.choose << " then " << step.wait << " ms");
        combo = l.GetComboEditor();
        if (step.choose >= -1) {
            ASSERT_NE(combo, nullptr);
            ASSERT_EQ(combo->SetCurSel(step.choose), 0);
        } else if (combo != nullptr) {
            l.SendMessage(DSLM_COMBOCANCEL, 0, 0);
        }
        const std::vector<std::uint32_t> before = cellPixels();
        const std::string was = l.GetItemText(2, 0);
        clock.Advance(step.wait);
        PumpLikeADialog();
        EXPECT_EQ(l.GetItemText(2, 0), step.text);
        EXPECT_EQ(l.GetComboEditor() != nullptr, step.open);
        if (step.open) {
            EXPECT_EQ(l.GetComboEditor(), combo);  // the same drop-down, not reopened
        }
        // A written cell is repainted at once.
        if (was != step.text) {
            EXPECT_NE(cellPixels(), before);
        }
    }
    l.KillTimer(CDSListBase::kTimerComboApply);
}

struct StatisticLayout {
    bool horz, vert;
    int horzOffset, vertOffset;
    int vMax, vPage, vPos, hMax, hPage, hPos;
    bool vVisible, hVisible;
    std::vector<LONG> rects;  // body, header, title row, first data row, last row, a cell
    std::vector<int> hits;
    bool operator==(const StatisticLayout&) const = default;
};

StatisticLayout ReadStatisticLayout(CDSStatisticList& l) {
    StatisticLayout out{};
    out.horz = l.IsHorzBarShown();
    out.vert = l.IsVertBarShown();
    out.horzOffset = l.GetHorzOffset();
    out.vertOffset = l.GetVertOffset();
    CDSScrollBar& v = l.VertBar();
    CDSScrollBar& h = l.HorzBar();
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
    const int last = l.GetItemCount() - 1;
    for (const RECT& r : {l.GetBodyRect(), static_cast<RECT>(header), l.GetRowRect(0),
                          l.GetRowRect(1), l.GetRowRect(last), l.GetCellRect(last, 3)})
        out.rects.insert(out.rects.end(), {r.left, r.top, r.right, r.bottom});
    for (int y = 0; y < 300; y += 23)
        for (int x : {5, 150, 330, 600}) {
            LVHITTESTINFO hit{};
            hit.pt = POINT{x, y};
            l.HitTest(&hit);
            out.hits.push_back(hit.iItem * 100 + hit.iSubItem);
        }
    return out;
}

TEST_F(StatisticListTest, DeferredLayoutReadsAsALayoutAfterEveryInsertion) {
    // The same random edits and scrolls on two lists: one laid out again after every insertion,
    // the other left to defer. Whatever is read, at any point, and every repaint must agree.
    std::unique_ptr<CDSStatisticList> lists[2];
    for (int i = 0; i < 2; ++i) {
        lists[i] = std::make_unique<CDSStatisticList>();
        ASSERT_TRUE(lists[i]->Create("ClassDSStatistic", "", kListStyle, CRect(10, 10, 650, 310),
                                     &parent, 50 + i));
        for (int c = 0; c < 6; ++c)
            lists[i]->InsertColumn(("C" + std::to_string(c)).c_str(), c, HDF_CENTER, 90);
        lists[i]->InsertItem("title", 0, 0xFFFFFFFF);
    }
    CDSStatisticList& immediate = *lists[0];
    CDSStatisticList& deferred = *lists[1];
    auto insert = [&](int at, const char* text) {
        for (CDSStatisticList* l : {&immediate, &deferred}) {
            l->InsertItem(text, at, 0xFFFFFFFF);
            l->SetCellText(at < l->GetItemCount() ? at : l->GetItemCount() - 1, 2, "2");
            if (l == &immediate) l->RecalcLayout();
        }
    };
    std::mt19937 random(138);
    for (int step = 0; step < 160; ++step) {
        SCOPED_TRACE(step);
        const int action = static_cast<int>(random() % 10);
        const int n = deferred.GetItemCount();
        if (action <= 3) {
            const int burst = 1 + static_cast<int>(random() % (step < 40 ? 12 : 3));
            for (int k = 0; k < burst; ++k)
                insert(1 + static_cast<int>(random() % (deferred.GetItemCount() + 2)), "row");
        } else if (action == 4 && n > 1) {
            const int at = 1 + static_cast<int>(random() % (n - 1));
            for (CDSStatisticList* l : {&immediate, &deferred}) l->DeleteItem(at);
        } else if (action == 5) {
            const UINT codes[] = {SB_LINEDOWN, SB_PAGEDOWN, SB_PAGEUP, SB_LINEUP};
            const UINT code = codes[random() % 4];
            for (CDSStatisticList* l : {&immediate, &deferred})
                l->SendMessage(WM_VSCROLL, code, reinterpret_cast<LPARAM>(l->VertBar().m_hWnd));
        } else if (action == 6) {
            const short delta = random() % 2 ? 240 : -360;
            for (CDSStatisticList* l : {&immediate, &deferred})
                l->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0);
        } else if (action == 7) {
            const int width = 40 + static_cast<int>(random() % 200);
            const int column = static_cast<int>(random() % 6);
            for (CDSStatisticList* l : {&immediate, &deferred}) {
                HDITEMA item{};
                item.mask = HDI_WIDTH;
                item.cxy = width;
                l->GetHeaderCtrl()->SetItem(column, &item);
            }
        } else if (action == 8) {
            // Insertions left alone until the queue goes idle.
            insert(deferred.GetItemCount(), "tail");
            display->PumpUntilIdle();
            EXPECT_FALSE(deferred.IsLayoutStale());
            continue;
        } else {
            display->PumpUntilIdle();
        }
        if (random() % 3 == 0) continue;  // nothing read: the next step starts stale
        ASSERT_EQ(immediate.GetItemCount(), deferred.GetItemCount());
        EXPECT_TRUE(ReadStatisticLayout(immediate) == ReadStatisticLayout(deferred));
        immediate.Redraw();
        deferred.Redraw();
        ASSERT_EQ(0, std::memcmp(immediate.GetPixels(), deferred.GetPixels(), 640 * 300 * 4));
    }
    for (auto& l : lists) l->DestroyWindow();
}

}  // namespace
