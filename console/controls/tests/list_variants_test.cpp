// The report list variants on a headless screen: the log list painting only the rows its page
// names (none for a count of 0), the application list's group band and column stripes and its
// cut tips, the flow list's header groups and its 20-column limit, the history list's selection
// that never colours column 0 and its own cell colours, and screenshots in English and Chinese.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/controls/app_list_ctrl.h"
#include "console/controls/flow_list_ctrl.h"
#include "console/controls/history_list_ctrl.h"
#include "console/controls/log_list_ctrl.h"
#include "controls_fixture.h"
#include "reference_shot.h"

namespace list_variants_test {

TEST(FlowListHeaderTest, GroupsOfThreeUnderTheLastCellsLabel) {
    using Groups = std::vector<std::pair<int, int>>;
    EXPECT_EQ(CFlowListCtrl::HeaderGroups(8), (Groups{{1, 3}, {4, 6}}));  // column 7 unlabelled
    EXPECT_EQ(CFlowListCtrl::HeaderGroups(25),
              (Groups{{1, 3}, {4, 6}, {7, 9}, {10, 12}, {13, 15}, {16, 18}}));
    EXPECT_TRUE(CFlowListCtrl::HeaderGroups(3).empty());
}

TEST(AppListTipTest, LongTextsKeep1020BytesAndThreeDots) {
    const std::string short1023(1023, 'a');
    EXPECT_EQ(CAppListCtrl::TipText(short1023.c_str()), short1023);
    const std::string long2000(2000, 'b');
    EXPECT_EQ(CAppListCtrl::TipText(long2000.c_str()), std::string(1020, 'b') + "...");
    std::string han;
    for (int i = 0; i < 400; ++i) han += "中";  // 1200 bytes: the cut falls inside a character
    EXPECT_EQ(CAppListCtrl::TipText(han.c_str()), han.substr(0, 1020) + "...");
    std::string odd = "x" + han;
    EXPECT_EQ(CAppListCtrl::TipText(odd.c_str()), odd.substr(0, 1018) + "...");
}

class ListVariantsTest : public controls_test::ControlsTest {
public:
    template <class List>
    void MakeList(List& list, int columns, int rows) {
        Make(list, columns, rows);
    }

protected:
    template <class List>
    void Make(List& list, int columns, int rows, CRect rect = CRect(10, 10, 610, 310),
              int width = 60) {
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, rect, &parent, 40));
        for (int c = 0; c < columns; ++c)
            list.InsertColumn(c, ("C" + std::to_string(c)).c_str(), LVCFMT_LEFT, width);
        for (int r = 0; r < rows; ++r) {
            list.InsertItem(r, ("row " + std::to_string(r)).c_str());
            for (int c = 1; c < columns; ++c) list.SetItemText(r, c, "");
        }
        list.Relayout();
        list.Invalidate();
        display->PumpUntilIdle();
    }
    // A client point inside cell (row, column), `dx` pixels in from its left edge.
    template <class List>
    CPoint CellPoint(List& list, int row, int column, int dx = 3) {
        RECT r{};
        EXPECT_TRUE(list.GetSubItemRect(row, column, r));
        return CPoint(r.left + dx, r.top + 3);
    }
};

// The variants that stripe their list area fill only around it: every pixel they paint is the
// one they paint over a client filled whole first (the list beside it, as every other variant
// paints).
template <class List>
class FilledWhole : public List {
protected:
    bool StripesBody() const override { return false; }
};

// The client of `list` painted into a bitmap of its size.
std::vector<std::uint32_t> PaintedClient(CReportListVariant& list) {
    CRect client;
    list.GetClientRect(&client);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = client.Width();
    info.bmiHeader.biHeight = -client.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC memory = CreateCompatibleDC(nullptr);
    void* raw = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &raw, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    std::vector<std::uint32_t> pixels;
    if (raw != nullptr) {
        list.Paint(CDC::FromHandle(memory));
        GdiFlush();
        const auto* bits = static_cast<const std::uint32_t*>(raw);
        pixels.assign(bits, bits + static_cast<std::size_t>(client.Width()) * client.Height());
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return pixels;
}

template <class List>
void ExpectFilledAsWhole(ListVariantsTest& test) {
    // Fewer rows than the list shows (empty stripes below them), then more (a bar beside).
    for (const int rows : {3, 40}) {
        SCOPED_TRACE(rows);
        List around;
        FilledWhole<List> whole;
        test.MakeList(around, 4, rows);
        test.MakeList(whole, 4, rows);
        const std::vector<std::uint32_t> painted = PaintedClient(around);
        ASSERT_FALSE(painted.empty());
        EXPECT_EQ(painted, PaintedClient(whole));
        around.DestroyWindow();
        whole.DestroyWindow();
    }
}

TEST_F(ListVariantsTest, StripedVariantsPaintWhatAWholeFillUnderThemGives) {
    ExpectFilledAsWhole<CFlowListCtrl>(*this);
    ExpectFilledAsWhole<CHistoryListCtrl>(*this);
}

TEST_F(ListVariantsTest, LogListPaintsOnlyTheRowsItsPageNames) {
    CLogListCtrl list;
    Make(list, 3, 10);
    list.m_nFirstVisible = 0;
    list.m_nVisibleCount = 0;
    list.SetItemColor(1, 0xFFFF0000);
    list.SetCellBar(1, 1, 0xFF00FF00, 0, "");
    list.Redraw();
    const CPoint odd = CellPoint(list, 1, 0);
    EXPECT_EQ(Pixel(list.m_hWnd, odd.x, odd.y), 0xFFFFFFu);  // count 0: background only
    EXPECT_FALSE(list.IsVertBarShown());
    list.m_nVisibleCount = 3;
    list.Redraw();
    EXPECT_EQ(Pixel(list.m_hWnd, odd.x, odd.y), 0xEEF4F8u);  // the base's odd row colour
    const CPoint third = CellPoint(list, 4, 0);
    EXPECT_EQ(Pixel(list.m_hWnd, third.x, third.y), 0xFFFFFFu);
}

// A log list as the overview page holds it: taller than its page, which scrolls it whole.
class TallLogList : public CLogListCtrl {
public:
    int BufferWidth() const { return m_backBuffer.Width(); }
    int BufferHeight() const { return m_backBuffer.Height(); }
};

TEST_F(ListVariantsTest, AListTallerThanItsPageComposesOnlyThePartThatShows) {
    // A 600 x 200 page showing the band 400-600 of a 2,000-pixel list.
    CWnd page;
    ASSERT_TRUE(page.CreateEx(0, nullptr, "page", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10,
                              600, 200, parent.m_hWnd, nullptr));
    TallLogList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, -400, 600, 1600), &page, 40));
    for (int c = 0; c < 3; ++c)
        list.InsertColumn(c, ("C" + std::to_string(c)).c_str(), LVCFMT_LEFT, 100);
    for (int r = 0; r < 100; ++r) {
        list.InsertItem(r, ("row " + std::to_string(r)).c_str());
        list.SetItemText(r, 1, "");
    }
    list.Relayout();
    const int rowHeight = list.GetRowHeight();
    ASSERT_GT(rowHeight, 0);
    const int first = (400 - list.GetHeaderHeight()) / rowHeight;
    list.m_nFirstVisible = first - 1;
    list.m_nVisibleCount = 200 / rowHeight + 2;
    // A marked cell in the band, an odd and an even row beside it.
    const int marked = first + 3;
    list.SetCellBar(marked, 1, 0xFF00FF00, 0, "");
    list.GetCell(marked, 1)->m_fBarPercent = 100.0f;
    const int odd = marked % 2 == 1 ? marked + 2 : marked + 1;

    for (const char* how : {"at once", "on WM_PAINT"}) {
        SCOPED_TRACE(how);
        if (how[0] == 'a') {
            list.Redraw();
        } else {
            list.Invalidate();
            display->PumpUntilIdle();
        }
        EXPECT_EQ(list.BufferWidth(), 600);
        EXPECT_GT(list.BufferHeight(), 0);
        EXPECT_LE(list.BufferHeight(), 200);
        const CPoint bar = CellPoint(list, marked, 1, 10);
        EXPECT_EQ(Pixel(list.m_hWnd, bar.x, bar.y), 0x00FF00u);
        const CPoint oddCell = CellPoint(list, odd, 2, 10);
        EXPECT_EQ(Pixel(list.m_hWnd, oddCell.x, oddCell.y), 0xEEF4F8u);
        const CPoint evenCell = CellPoint(list, odd + 1, 2, 10);
        EXPECT_EQ(Pixel(list.m_hWnd, evenCell.x, evenCell.y), 0xFFFFFFu);
    }
    list.DestroyWindow();
    page.DestroyWindow();
}

// An application list as the server panel holds it: taller than its page, which scrolls it
// whole; it counts the rows it draws.
class TallAppList : public CAppListCtrl {
public:
    int drawn = 0;
    void DrawItem(DRAWITEMSTRUCT* item) override {
        ++drawn;
        CAppListCtrl::DrawItem(item);
    }
};

TEST_F(ListVariantsTest, AListTallerThanItsPageDrawsOnlyTheRowsThatShow) {
    // A 600 x 200 page showing the band 400-600 of a list of 1,000 rows.
    CWnd page;
    ASSERT_TRUE(page.CreateEx(0, nullptr, "page", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10,
                              600, 200, parent.m_hWnd, nullptr));
    TallAppList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, -400, 600, 19600), &page, 40));
    for (int c = 0; c < 3; ++c)
        list.InsertColumn(c, ("C" + std::to_string(c)).c_str(), LVCFMT_LEFT, 100);
    for (int r = 0; r < 1000; ++r) {
        list.InsertItem(r, ("row " + std::to_string(r)).c_str());
        list.SetItemText(r, 1, ("value " + std::to_string(r)).c_str());
    }
    list.Relayout();
    const int rowHeight = list.GetRowHeight();
    ASSERT_GT(rowHeight, 0);
    const int shown = 200 / rowHeight + 2;
    const int first = (400 - list.GetHeaderHeight()) / rowHeight;
    for (const char* how : {"at once", "on WM_PAINT"}) {
        SCOPED_TRACE(how);
        list.drawn = 0;
        if (how[0] == 'a') {
            list.Redraw();
        } else {
            list.Invalidate();
            display->PumpUntilIdle();
        }
        EXPECT_GT(list.drawn, 0);
        EXPECT_LE(list.drawn, shown) << "rows drawn of 1,000";
        // A row in the band shows its text: dark pixels inside its first cell.
        RECT cell{};
        ASSERT_TRUE(list.GetSubItemRect(first + 2, 0, cell));
        int dark = 0;
        for (int x = cell.left + 2; x < cell.right - 2; ++x)
            for (int y = cell.top + 2; y < cell.bottom - 2; ++y)
                if ((Pixel(list.m_hWnd, x, y) & 0xFF) < 0x80) ++dark;
        EXPECT_GT(dark, 0) << "the text of row " << first + 2;
    }
    list.DestroyWindow();
    page.DestroyWindow();
}

TEST_F(ListVariantsTest, AppListGroupRowIsABandAndCellsStripeByColumn) {
    CAppListCtrl list;
    Make(list, 4, 0);
    list.AppendRowData(0, "", "group");  // a group title row with an empty first cell
    list.AppendRowData(1, "cpu", nullptr);
    list.SetItemText(1, 1, "45%");
    list.Relayout();
    list.Redraw();
    EXPECT_TRUE(list.IsGroupRow(0));
    EXPECT_EQ(list.AppendRowData(-1, "x", nullptr), -1);
    const CPoint band = CellPoint(list, 0, 2, 30);
    EXPECT_EQ(Pixel(list.m_hWnd, band.x, band.y), 0xDEEBF7u);
    const CPoint col0 = CellPoint(list, 1, 0, 40);
    const CPoint col1 = CellPoint(list, 1, 1, 40);
    EXPECT_EQ(Pixel(list.m_hWnd, col0.x, col0.y), 0xEEF4F8u);  // even columns: colour 2
    EXPECT_EQ(Pixel(list.m_hWnd, col1.x, col1.y), 0xFFFFFFu);  // odd columns: colour 1
    list.ClearRows();
    EXPECT_FALSE(list.IsGroupRow(0));
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(ListVariantsTest, AppListTipsShowColumnsOneAndThree) {
    CAppListCtrl list;
    Make(list, 4, 2);
    const std::string text(2000, 'z');
    list.SetItemText(0, 1, text.c_str());
    list.SetItemText(0, 2, "column two");
    const CPoint two = CellPoint(list, 0, 2);
    MoveTo(list.m_hWnd, two.x, two.y);
    EXPECT_TRUE(list.GetTipText().empty());
    const CPoint one = CellPoint(list, 0, 1);
    MoveTo(list.m_hWnd, one.x, one.y);
    EXPECT_EQ(list.GetTipText(), std::string(1020, 'z') + "...");
}

TEST_F(ListVariantsTest, FlowListPaintsTwentyColumnsAtMost) {
    CFlowListCtrl list;
    Make(list, 25, 3, CRect(10, 10, 790, 310), 28);  // all 25 columns inside the list
    for (int column : {5, 22}) {
        list.SetCellBar(1, column, 0xFF00FF00, 1, " ");  // a full bar with a blank caption
        list.GetCell(1, column)->m_fBarPercent = 100.0f;
    }
    list.Redraw();
    const CPoint painted = CellPoint(list, 1, 5, 14);
    EXPECT_EQ(Pixel(list.m_hWnd, painted.x, painted.y + 2), 0x00FF00u);
    const CPoint unpainted = CellPoint(list, 1, 22, 14);
    EXPECT_EQ(Pixel(list.m_hWnd, unpainted.x, unpainted.y + 2), 0xEEF4F8u);
}

TEST_F(ListVariantsTest, HistorySelectionNeverColoursColumnZero) {
    CHistoryListCtrl list;
    Make(list, 3, 4);
    list.SetFocus();
    list.SelectItem(1);
    list.Redraw();
    const CPoint col0 = CellPoint(list, 1, 0, 50);
    const CPoint col1 = CellPoint(list, 1, 1, 50);
    EXPECT_EQ(Pixel(list.m_hWnd, col0.x, col0.y), 0xEEF4F8u);  // the row's own stripe
    EXPECT_EQ(Pixel(list.m_hWnd, col1.x, col1.y), list.m_clrSelBack & 0xFFFFFFu);
    // A cell's own background shows on an unselected row.
    DSListItemData style = *list.GetCell(2, 2);
    style.m_clrBack = 0xFFFFE0E0;
    list.SetCellStyle(2, 2, style);
    list.Redraw();
    const CPoint own = CellPoint(list, 2, 2, 50);
    EXPECT_EQ(Pixel(list.m_hWnd, own.x, own.y), 0xFFE0E0u);
}

class ListShotsTest : public ListVariantsTest {
protected:
    int ScreenWidth() const override { return 820; }
    int ScreenHeight() const override { return 440; }
};

TEST_F(ListShotsTest, ScreenshotsInEnglishAndChinese) {
    for (const bool chinese : {false, true}) {
        UseLanguage(chinese ? 2052 : 1033);
        CAppListCtrl apps;
        ASSERT_TRUE(apps.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 810, 210), &parent, 41));
        const char* heads[] = {chinese ? "名称" : "Name", chinese ? "状态" : "State",
                               chinese ? "可用率" : "Availability",
                               chinese ? "描述" : "Description"};
        for (int c = 0; c < 4; ++c) apps.InsertColumn(c, heads[c], LVCFMT_LEFT, 190);
        apps.AppendRowData(0, chinese ? "应用服务器" : "Application servers", "group");
        apps.AppendRowData(1, "web-01", nullptr);
        apps.SetItemText(1, 1, chinese ? "正常" : "OK");
        apps.SetItemText(1, 2, "99.9%");
        apps.AppendRowData(2, "web-02", nullptr);
        apps.SetItemText(2, 1, chinese ? "告警" : "Warning");
        apps.SetItemText(2, 2, "97.1%");
        apps.Relayout();
        apps.Invalidate();

        CHistoryListCtrl history;
        ASSERT_TRUE(history.Create(WS_CHILD | WS_VISIBLE, CRect(10, 220, 810, 430), &parent, 42));
        const char* cols[] = {chinese ? "时间" : "Time", chinese ? "入流量" : "In",
                              chinese ? "出流量" : "Out"};
        for (int c = 0; c < 3; ++c) history.InsertColumn(c, cols[c], LVCFMT_LEFT, 200);
        for (int r = 0; r < 6; ++r) {
            history.InsertItem(r, ("2026-12-18 14:0" + std::to_string(r)).c_str());
            history.SetItemText(r, 1, (std::to_string(120 + r) + " kbps").c_str());
            history.SetItemText(r, 2, (std::to_string(80 + r) + " kbps").c_str());
        }
        history.SetFocus();
        history.SelectItem(2);
        history.Relayout();
        history.Invalidate();
        display->PumpUntilIdle();
        Shot(chinese ? "report_lists_zh" : "report_lists_en");
        if (!chinese) controls_test::ExpectLikeReference(*display, "report_lists_en");
        apps.DestroyWindow();
        history.DestroyWindow();
    }
}

}  // namespace list_variants_test
