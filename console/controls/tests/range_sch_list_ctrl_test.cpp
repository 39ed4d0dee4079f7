// The weekly time grid on a headless screen, built as its dialog builds it (7 day rows, a name
// column of 50 pixels and 48 slot columns of 11; 150 pixels high rather than the dialog's 130, so
// that every day shows without a scroll bar a press could land on): what a click and a drag flip (a
// cell, both sides of a grid line, never the name column, back again on a second drag), that the
// band leaves nothing behind, the marked cells' colour, the refused column resize and the untouched
// selection; screenshots with English and Chinese day names.
#include "console/controls/range_sch_list_ctrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls_fixture.h"
#include "platform/codepage.h"
#include "platform/header_ctrl.h"

namespace range_grid_test {

class RangeSchListCtrlTest : public controls_test::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_TRUE(grid_.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT,
                                 CRect(20, 20, 610, 170), &parent, 1234));
        grid_.SetExtendedStyle(LVS_EX_FLATSB | LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES |
                               LVS_EX_GRIDLINES);
        grid_.InsertColumn(0, "", LVCFMT_LEFT, 50);
        for (int c = 1; c <= CRangeSchListCtrl::kSlots; ++c)
            grid_.InsertColumn(c, "", LVCFMT_LEFT, 11);
        Days({"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"});
        display->PumpUntilIdle();
    }
    void Days(const std::vector<std::string>& names) {
        grid_.DeleteAllItems();
        for (int r = 0; r < static_cast<int>(names.size()); ++r)
            grid_.InsertItem(r, tarvex::from_utf8(names[r]).c_str());
    }
    CRect Cell(int row, int column) {
        CRect r;
        EXPECT_TRUE(grid_.GetSubItemRect(row, column, LVIR_BOUNDS, r));
        return r;
    }
    void Drag(CPoint from, std::vector<CPoint> moves, CPoint to) {
        MoveTo(grid_.m_hWnd, from.x, from.y);
        display->Press();
        display->PumpUntilIdle();
        for (CPoint p : moves) MoveTo(grid_.m_hWnd, p.x, p.y);
        MoveTo(grid_.m_hWnd, to.x, to.y);
        display->Release();
        display->PumpUntilIdle();
    }
    // The marked cells as "row:column" in row order.
    std::vector<std::string> Marked() const {
        std::vector<std::string> out;
        for (int r = 0; r < CRangeSchListCtrl::kDays; ++r)
            for (int c = 0; c < CRangeSchListCtrl::kSlots; ++c)
                if (grid_.m_byMark[r][c])
                    out.push_back(std::to_string(r) + ":" + std::to_string(c + 1));
        return out;
    }
    void Clear() {
        for (auto& row : grid_.m_byMark)
            for (auto& mark : row) mark = 0;
    }

    CRangeSchListCtrl grid_;
};

TEST_F(RangeSchListCtrlTest, ClicksAndDragsFlipTheCellsTheyTouch) {
    const CRect c3 = Cell(1, 3);
    const CRect nameCell = Cell(2, 0);
    struct Case {
        const char* name;
        CPoint from, to;
        std::vector<std::string> marked;
    } cases[] = {
        {"a click without moving", c3.CenterPoint(), c3.CenterPoint(), {"1:3"}},
        {"a click on a vertical grid line",
         CPoint(c3.right, c3.top + 5),
         CPoint(c3.right, c3.top + 5),
         {"1:3", "1:4"}},
        {"a click on a horizontal grid line",
         CPoint(c3.left + 5, c3.bottom),
         CPoint(c3.left + 5, c3.bottom),
         {"1:3", "2:3"}},
        {"a drag from the name column",
         CPoint(nameCell.left + 5, nameCell.top + 3),
         CPoint(Cell(3, 2).left + 3, Cell(3, 2).top + 3),
         {"2:1", "2:2", "3:1", "3:2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        Drag(c.from, {}, c.to);
        EXPECT_EQ(Marked(), c.marked);
        EXPECT_FALSE(grid_.IsDragging());
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(grid_.GetSelectedCount(), 0u) << "the list's own selection never changes";
    }
    // A drag over the same cells again puts them back (begun at the other corner: a second
    // press where the first was would be a double click).
    Clear();
    const CPoint a = Cell(4, 10).CenterPoint(), b = Cell(5, 12).CenterPoint();
    Drag(a, {CPoint(a.x + 4, a.y + 2)}, b);
    EXPECT_EQ(Marked(), (std::vector<std::string>{"4:10", "4:11", "4:12", "5:10", "5:11", "5:12"}));
    Drag(b, {CPoint(b.x - 4, b.y - 2)}, a);
    EXPECT_TRUE(Marked().empty());
}

TEST_F(RangeSchListCtrlTest, MarkedCellsShowBlueAndTheBandLeavesNothingBehind) {
    const CRect cell = Cell(0, 5);
    const CPoint inside(cell.left + 3, cell.top + 3);
    EXPECT_EQ(Pixel(grid_.m_hWnd, inside.x, inside.y), 0xFFFFFFu);
    // A drag whose last move was elsewhere than the release: the band drawn last is taken away.
    const CPoint from = Cell(2, 20).CenterPoint(), to = Cell(3, 22).CenterPoint();
    Drag(from, {CPoint(to.x + 30, to.y + 20), CPoint(to.x + 10, to.y + 5)}, to);
    EXPECT_EQ(Marked(), (std::vector<std::string>{"2:20", "2:21", "2:22", "3:20", "3:21", "3:22"}));
    // Every pixel the band crossed where no cell flipped looks as an untouched grid does.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const std::uint32_t line = (static_cast<std::uint32_t>(GetRValue(face)) << 16) |
                               (static_cast<std::uint32_t>(GetGValue(face)) << 8) | GetBValue(face);
    const int flippedRight = Cell(3, 22).right;
    for (int x = flippedRight + 2; x < to.x + 30; ++x) {
        const std::uint32_t p = Pixel(grid_.m_hWnd, x, to.y + 20);
        EXPECT_TRUE(p == 0xFFFFFFu || p == line) << "x " << x << ": " << std::hex << p;
    }
    const CRect marked = Cell(2, 21);
    EXPECT_EQ(Pixel(grid_.m_hWnd, marked.left + 3, marked.top + 3), 0xCBDFFFu);
    EXPECT_EQ(Pixel(grid_.m_hWnd, inside.x, inside.y), 0xFFFFFFu);
    Shot("range_grid_en");
    Days({"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"});
    UseLanguage(2052);
    grid_.Invalidate();
    Shot("range_grid_zh");
}

TEST_F(RangeSchListCtrlTest, TheColumnsCannotBeResized) {
    CHeaderCtrl* header = grid_.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    CRect divider;
    header->GetItemRect(1, &divider);
    const int y = divider.CenterPoint().y;
    MoveTo(header->m_hWnd, divider.right - 1, y);
    display->Press();
    display->PumpUntilIdle();
    MoveTo(header->m_hWnd, divider.right + 20, y);
    display->Release();
    display->PumpUntilIdle();
    EXPECT_EQ(grid_.GetColumnWidth(1), 11);
    EXPECT_EQ(Cell(0, 2).left, Cell(0, 1).right);
}

}  // namespace range_grid_test
