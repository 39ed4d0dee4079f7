// The grouped bar grid and the tile grid: the gauge's reading of value texts and its geometry
// (tables), the scroll offsets' rules, the groups' measures and the tiles' layout (tables over
// the layout function), and both windows on a headless screen: pixels of a drawn group, wheel
// and bar scrolling with their clamps, bars only for content that does not fit, tile clicks
// that expand and collapse, and screenshots with English and Chinese labels.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "console/controls/grid_bar_row.h"
#include "console/controls/grid_scroll_bars.h"
#include "console/controls/hq_grid_ctrl.h"
#include "console/controls/hq_vmware_grid_ctrl.h"
#include "controls_fixture.h"
#include "reference_shot.h"

namespace grids_test {

// ReadPercent returns whether the text holds a "%" and writes the number it found. The number
// starts after the last blank that precedes the first "%", so in "a b 80% of 90%" the 90 plays no
// part.
TEST(GridBarRowTest, ValueTextReadsAsPercentWhereItHoldsOne) {
    const struct {
        const char* text;
        bool hasPercent;
        double value;
    } cases[] = {
        {"45.5%", true, 45.5},
        {"word 45.5%", true, 45.5},    // the text after the last blank
        {"a b 80% of 90%", true, 80},  // the last blank before the first "%"
        {"45.5 %", true, 0},           // nothing between the blank and the "%"
        {"x%", true, 0},               // not a number
        {"12abc%", true, 12},          // the number's leading part
        {"-5%", true, -5},
        {"nan%", true, 0},
        {"1e300%", true, 1e300},
        {"", false, 0},
        {"3 of 4 running", false, 0},
    };
    // The value starts at -1, which no row expects, so the rows that expect 0 prove that
    // ReadPercent writes its output even when there is no "%" or no number. The doubles are
    // compared exactly, which works because the texts and the literals parse to the same values.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double value = -1;
        EXPECT_EQ(grid_bar_row::ReadPercent(c.text, &value), c.hasPercent);
        EXPECT_EQ(value, c.value);
    }
}

// The track runs from 336 to 456. The fill is scaled to 118 pixels, two less than the track's 120,
// while values over 100 or below 0 are let through.
TEST(GridBarRowTest, GaugeColourAndFillFollowThresholds) {
    const struct {
        double value;
        std::uint32_t colour;
        int fill;  // pixels from the track's left
    } cases[] = {
        {45.5, grid_bar_row::kGreen, 53},  // trunc(118 x 45.5 / 100)
        {80, grid_bar_row::kYellow, 94},  {90, grid_bar_row::kRed, 106},
        {150, grid_bar_row::kRed, 177},  // not clamped to the track
        {-10, grid_bar_row::kGreen, -12}, {1e300, grid_bar_row::kRed, INT_MAX / 2 - 336},
    };
    // Thresholds are 80 for yellow and 90 for red, and reaching one is enough: 80 is already
    // yellow and 90 already red. FillRight returns an absolute x, cut to a whole number after the
    // left edge is added. For -10 that is 336 - 11.8 = 324.2, cut to 324, hence a fill of -12 and
    // not -11. For 1e300 the result stops at INT_MAX / 2, so it still fits an int.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(grid_bar_row::PercentColour(c.value, 80, 90), c.colour);
        EXPECT_EQ(grid_bar_row::FillRight(336, 456, c.value) - 336, c.fill);
    }
}

// With a total of 10 over 118 usable pixels, one unit is 11.8 pixels. Widths are cut one by one: 6
// gives 70.8, so 70; 1 gives 11; 3 gives 35.4, so 35.
TEST(GridBarRowTest, SegmentsShareTheTrackByTheirAmounts) {
    GridCellData cell;
    cell.m_bBar = true;
    cell.m_nTotal = 10;
    cell.m_segments = {{6, 0xFF00FF00}, {1, 0xFFFFFF00}, {3, 0xFFFF0000}};
    const auto segments = grid_bar_row::Segments(cell, 100, 220);
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[0].left - 100, 0);
    EXPECT_EQ(segments[0].width, 70);
    EXPECT_EQ(segments[1].left - 100, 70);
    EXPECT_EQ(segments[1].width, 11);
    // The start comes from the running amount and not from the widths before it: 7 x 11.8 = 82.6,
    // so 82, whereas 70 + 11 would give 81. Rounding therefore does not pile up, at the price of a
    // one-pixel gap between the second and third segment.
    EXPECT_EQ(segments[2].left - 100, 82);
    EXPECT_EQ(segments[2].width, 35);
    // A total of 0 would mean dividing by zero, so no segments come back.
    cell.m_nTotal = 0;
    EXPECT_TRUE(grid_bar_row::Segments(cell, 100, 220).empty());
}

// Arguments are the row's left and top, the right limit, the row height and whether the label
// takes the full width. Places are fixed distances from the left edge: for 197 the label box
// starts 1 in, the label 21 in, the track 139 in and the value 269 in. Only the value stretches to
// the right limit of 600.
TEST(GridBarRowTest, RowPlacesFromTheLeftEdge) {
    const auto p = grid_bar_row::RowPlaces(197, 21, 600, 20, false);
    EXPECT_EQ(p.labelBox, CRect(198, 22, 316, 40));
    EXPECT_EQ(p.label, CRect(218, 21, 336, 41));
    EXPECT_EQ(p.track, CRect(336, 25, 456, 37));  // 12 high, 4 from top and bottom
    EXPECT_EQ(p.value, CRect(466, 21, 600, 41));
    // With the last argument true, the label and its box run to the right limit of 380 instead of
    // stopping where the gauge would start.
    const auto wide = grid_bar_row::RowPlaces(3, 92, 380, 20, true);
    EXPECT_EQ(wide.labelBox.right, 380);
    EXPECT_EQ(wide.label.right, 380);
}

// Offsets are zero or negative: they are what is added to content positions, so -300 shows the
// content from its 300th pixel. The lowest one allowed is client less content, 300 - 600 = -300.
// When the content fits, that difference is positive (300 - 200 = 100) and 0 wins.
TEST(GridScrollBarsTest, OffsetsStayBetweenClientLessContentAndZero) {
    const struct {
        int offset, client, content, expected;
    } clamps[] = {
        {20, 300, 600, 0},       // above the top
        {-400, 300, 600, -300},  // past the end
        {-100, 300, 600, -100},  // inside
        {-50, 300, 200, 0},      // content that fits
    };
    for (const auto& c : clamps)
        EXPECT_EQ(CGridScrollBars::ClampOffset(c.offset, c.client, c.content), c.expected);
    // From -100, with a line of 20, a page of 300 and the thumb at 55. StepOffset does not clamp:
    // a page up gives 200, which is above the top, so the result has to go through ClampOffset
    // before use. Thumb positions are positive and become offsets by changing sign.
    const struct {
        UINT code;
        int expected;
    } steps[] = {
        {SB_LINEUP, -80},     {SB_LINEDOWN, -120},     {SB_PAGEUP, 200},     {SB_PAGEDOWN, -400},
        {SB_THUMBTRACK, -55}, {SB_THUMBPOSITION, -55}, {SB_ENDSCROLL, -100},
    };
    for (const auto& s : steps)
        EXPECT_EQ(CGridScrollBars::StepOffset(-100, s.code, 20, 300, 55), s.expected) << s.code;
}

// Builds a group directly, without a grid or a window, so Measure can be tried alone. Header and
// rows are both 20 high, which makes the expected heights multiples of 20.
std::unique_ptr<GridGroup> Group(int tiles, int bars) {
    auto group = std::make_unique<GridGroup>();
    group->m_nRowHeight = 20;
    group->m_header.m_nHeight = 20;
    for (int i = 0; i < tiles; ++i) {
        group->m_cells.push_back(std::make_unique<GridCellData>());
        group->m_cells.back()->m_nKind = GridCellData::kIconTile;
    }
    for (int i = 0; i < bars; ++i) {
        group->m_cells.push_back(std::make_unique<GridCellData>());
        group->m_cells.back()->m_nKind = GridCellData::kBarRow;
    }
    return group;
}

// As soon as a group has one tile, the part under the header is at least five rows high: 2 tiles
// and 3 bars give 20 + 5 x 20 = 120. More bars than that stretch it, so 6 bars give 20 + 6 x 20 =
// 140. Without tiles only the bars count, and an empty group is its header alone.
TEST(GridGroupTest, HeightIsTheHeaderAndFiveRowsOrOneRowPerBar) {
    const struct {
        int tiles, bars, height;
    } cases[] = {{2, 3, 120}, {1, 6, 140}, {0, 3, 80}, {3, 0, 120}, {0, 0, 20}};
    for (const auto& c : cases) {
        auto group = Group(c.tiles, c.bars);
        group->Measure();
        EXPECT_EQ(group->m_nHeight, c.height) << c.tiles << " tiles, " << c.bars << " bars";
        EXPECT_EQ(group->m_nIconCount, c.tiles);
        EXPECT_EQ(group->m_nBarRowCount, c.bars);
    }
}

// One collapsed tile for each key, in the given order. The caller's vector owns the tiles, since
// the layout function only fills in their rectangles.
std::vector<std::unique_ptr<VMwareTile>> Tiles(std::vector<int> keys) {
    std::vector<std::unique_ptr<VMwareTile>> tiles;
    for (int key : keys) {
        tiles.push_back(std::make_unique<VMwareTile>());
        tiles.back()->m_nGroupKey = key;
    }
    return tiles;
}

// A tile is 122 x 92 and slots repeat every 125 x 95, which leaves 3 pixels between neighbours.
// The total height ends at the last row's bottom, without a gap after it.
TEST(VMwareLayoutTest, TilesFillRowsAndGroupKeysStartNewRows) {
    EXPECT_EQ(HqVMwareGridCtrl::ColumnCount(380), 3);
    EXPECT_EQ(HqVMwareGridCtrl::ColumnCount(118), 0);
    // One column is granted from 119 pixels on, a little less than the 122 a tile takes.
    EXPECT_EQ(HqVMwareGridCtrl::ColumnCount(119), 1);
    const CRect client(0, 0, 380, 300);
    auto same = Tiles({7, 7, 7});
    auto layout = HqVMwareGridCtrl::LayoutTiles(same, client, 0, 0);
    EXPECT_EQ(layout.columns, 3);
    EXPECT_EQ(same[0]->m_rcTile, CRect(0, 0, 122, 92));
    EXPECT_EQ(same[1]->m_rcTile.left, 125);
    EXPECT_EQ(same[2]->m_rcTile.left, 250);
    EXPECT_EQ(layout.height, 92);

    auto keyed = Tiles({1, 1, 2});
    layout = HqVMwareGridCtrl::LayoutTiles(keyed, client, 0, 0);
    // Key 2 differs from the key before it, so the tile skips the free slot 2 and opens the next
    // row at y = 95, ending at 95 + 92 = 187.
    EXPECT_EQ(keyed[2]->m_rcTile, CRect(0, 95, 122, 187));  // slot 3, not 2
    EXPECT_EQ(layout.height, 187);

    // Scrolled: everything moves with the offsets, the height does not.
    layout = HqVMwareGridCtrl::LayoutTiles(keyed, client, -5, -40);
    EXPECT_EQ(keyed[2]->m_rcTile, CRect(-5, 55, 117, 147));
    EXPECT_EQ(layout.height, 187);

    std::vector<std::unique_ptr<VMwareTile>> none;
    EXPECT_EQ(HqVMwareGridCtrl::LayoutTiles(none, client, 0, 0).height, 0);
    // A client 100 wide has room for 0 columns. The layout must cope with that without dividing by
    // the column count, and reports height 0 as it does for no tiles.
    EXPECT_EQ(HqVMwareGridCtrl::LayoutTiles(same, CRect(0, 0, 100, 300), 0, 0).height, 0);
}

// An expanded tile's panel spans the client's width right under the tile, 20 pixels for each line:
// 4 lines make 80, from 92 to 172. The rows after it move down by the same 80.
TEST(VMwareLayoutTest, ExpandedTileOpensAPanelAndEndsItsRow) {
    auto tiles = Tiles({7, 7, 7});
    HqVMwareGridCtrl grid;
    // The grid has no window here: AddTileCell only adds lines to the tile it is given. AddTile is
    // not called, so the tiles stay with the vector.
    for (int i = 0; i < 4; ++i)
        grid.AddTileCell(tiles[0].get(), "line", "10%", GridCellData::kBarRow, nullptr, 80, 90, 0,
                         0);
    tiles[0]->m_nState = VMwareTile::kExpanded;
    const auto layout = HqVMwareGridCtrl::LayoutTiles(tiles, CRect(0, 0, 380, 300), 0, 0);
    EXPECT_EQ(tiles[0]->m_rcDetail, CRect(0, 92, 380, 172));
    EXPECT_EQ(tiles[1]->m_rcTile, CRect(0, 175, 122, 267));  // slot 3 at 95 + 80
    EXPECT_EQ(tiles[2]->m_rcTile.left, 125);
    EXPECT_EQ(layout.height, 267);

    // With no lines the panel is 0 high; the next tile still starts a row.
    tiles[0]->m_lines.clear();
    HqVMwareGridCtrl::LayoutTiles(tiles, CRect(0, 0, 380, 300), 0, 0);
    EXPECT_EQ(tiles[0]->m_rcDetail.Height(), 0);
    EXPECT_EQ(tiles[1]->m_rcTile.top, 95);
}

// A title line is put in front of lines added earlier, so callers may add it at any point. A text
// colour of 0 stands for the default colour. The widest value text is noted on the tile as its
// lines come in.
TEST(VMwareLayoutTest, TitleLineGoesFirst) {
    VMwareTile tile;
    HqVMwareGridCtrl grid;
    grid.AddTileCell(&tile, "cpu", "12%", GridCellData::kBarRow, nullptr, 80, 90, 0, 0);
    grid.AddTileCell(&tile, "vm-01", "", GridCellData::kTitleLine, nullptr, 0, 0, 0, 0xFF112233);
    ASSERT_EQ(tile.m_lines.size(), 2u);
    EXPECT_EQ(tile.m_lines[0]->m_strLabel, "vm-01");
    EXPECT_EQ(tile.m_lines[0]->m_clrText, 0xFF112233u);
    EXPECT_EQ(tile.m_lines[1]->m_clrText, GridCellData::kDefaultTextColour);
    EXPECT_EQ(tile.m_strWidestValue, "12%");
}

// Shared set-up for tests of the grouped grid in a real window under the fixture's parent.
class GridWindowTest : public controls_test::ControlsTest {
protected:
    // A group like the ESX page's: a header, `tiles` icon tiles and `bars` bar rows.
    GridGroup* AddGroup(HqGridCtrl& grid, const char* title, int tiles, int bars,
                        const char* value = "45.5%") {
        // The group is created raw, filled through AddCell and then handed over with AddGroup. The
        // tests do not delete it, and the pointer is good only as long as the grid keeps the
        // group.
        auto* group = new GridGroup;
        // Kind 0 is the header cell with the title; tiles and bar rows follow with their own
        // kinds.
        grid.AddCell(group, 0, title, nullptr, 0, "ICON_LOG", 0, 0, 0);
        for (int i = 0; i < tiles; ++i)
            grid.AddCell(group, GridCellData::kIconTile, i == 0 ? "CPU" : "Memory", nullptr, 0,
                         "ICON_LOG", 0, 0, 0);
        for (int i = 0; i < bars; ++i)
            grid.AddCell(group, GridCellData::kBarRow, "Usage", value, 0, nullptr, 80, 90, 0);
        grid.AddGroup(group, false);
        return group;
    }
    // WM_MOUSEWHEEL carries the distance as a signed high word. The cast to WORD keeps the bit
    // pattern of a negative delta, and the low word, the key flags, is 0.
    WPARAM Wheel(short delta) { return MAKEWPARAM(0, static_cast<WORD>(delta)); }
};

// Checks single pixels where two parts meet. The window has no border, so client positions equal
// the places from the row geometry: the track starts at 336 and 45.5% fills the 53 pixels from 336
// to 388, the next one being white.
TEST_F(GridWindowTest, GroupDrawsTilesThenBarRowsAndTheGauge) {
    HqGridCtrl grid;
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 710, 410), &parent, 450));
    AddGroup(grid, "esx-01", 2, 3);
    grid.RecalcLayout();
    grid.Invalidate();
    display->PumpUntilIdle();
    EXPECT_EQ(grid.Groups()[0]->m_nHeight, 120);
    const HWND w = grid.m_hWnd;
    EXPECT_EQ(Pixel(w, 197, 30), 0xFFFFFFu);       // the second tile's square
    EXPECT_EQ(Pixel(w, 198, 30), 0xEEF4F8u);       // the first bar row's label box, 196 in
    EXPECT_EQ(Pixel(w, 336 + 52, 30), 0x53C41Bu);  // 53 green pixels
    EXPECT_EQ(Pixel(w, 336 + 53, 30), 0xFFFFFFu);
    EXPECT_EQ(Pixel(w, 0, 0), 0xEEF4F8u);  // the group's light frame
    // The content is 120 high in a client of 400, and its width fits into 700, so neither bar is
    // needed.
    EXPECT_FALSE(grid.ScrollBars().VerticalVisible());
    EXPECT_FALSE(grid.ScrollBars().HorizontalVisible());
}

// Five groups of 120 make 600 in a client of 300, so offsets run from -300 to 0.
TEST_F(GridWindowTest, WheelAndBarsScrollWithinTheContent) {
    HqGridCtrl grid;
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 510, 310), &parent, 450));
    for (int i = 0; i < 5; ++i) AddGroup(grid, "esx", 2, 3);  // 600 high
    grid.RecalcLayout();
    EXPECT_TRUE(grid.ScrollBars().VerticalVisible());
    EXPECT_FALSE(grid.ScrollBars().HorizontalVisible());
    // A notch is 120, so -240 is two notches of 20 pixels each. The bar's position is the offset
    // with its sign changed.
    grid.SendMessage(WM_MOUSEWHEEL, Wheel(-240), 0);
    EXPECT_EQ(grid.ScrollBars().m_nOffsetY, -40);
    EXPECT_EQ(grid.ScrollBars().m_vertical.m_nPos, 40);
    grid.SendMessage(WM_MOUSEWHEEL, Wheel(-100), 0);  // less than a notch: nothing
    EXPECT_EQ(grid.ScrollBars().m_nOffsetY, -40);
    grid.SendMessage(WM_MOUSEWHEEL, Wheel(240), 0);
    // The first turn up already brings the offset back to 0; the second must not push it above the
    // top.
    grid.SendMessage(WM_MOUSEWHEEL, Wheel(240), 0);
    EXPECT_EQ(grid.ScrollBars().m_nOffsetY, 0);
    grid.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    grid.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    grid.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    // Three pages down would lead past the end, and the clamp holds the offset at 300 - 600 =
    // -300.
    EXPECT_EQ(grid.ScrollBars().m_nOffsetY, -300);
    grid.SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    EXPECT_EQ(grid.ScrollBars().m_nOffsetY, -280);
    display->PumpUntilIdle();
    // The fourth group (from 360) now starts at client y 80: its light frame.
    EXPECT_EQ(Pixel(grid.m_hWnd, 5, 80), 0xEEF4F8u);
    EXPECT_EQ(Pixel(grid.m_hWnd, 5, 81), 0xDEEBF7u);
    // A refresh that makes the content fit takes the bar away and the offset back to 0.
    grid.DeleteAllGroups();
    AddGroup(grid, "esx", 1, 1);
    grid.RecalcLayout();
    EXPECT_FALSE(grid.ScrollBars().VerticalVisible());
    EXPECT_EQ(grid.ScrollBars().m_nOffsetY, 0);
}

// The content width follows from the measured value text and so from the font, which is why only a
// lower bound is checked and the final offset is worked out from GetContentWidth.
TEST_F(GridWindowTest, WidestTextMakesTheContentWiderThanTheClient) {
    HqGridCtrl grid;
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 310, 310), &parent, 450));
    AddGroup(grid, "esx", 0, 2, "a rather long value text 12%");
    grid.RecalcLayout();
    EXPECT_GT(grid.GetContentWidth(), 360);
    EXPECT_TRUE(grid.ScrollBars().HorizontalVisible());
    // WM_HSCROLL shares its code values with WM_VSCROLL: SB_LINEDOWN equals SB_LINERIGHT and
    // SB_PAGEDOWN equals SB_PAGERIGHT.
    grid.SendMessage(WM_HSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(grid.ScrollBars().m_nOffsetX, -20);
    grid.SendMessage(WM_HSCROLL, SB_PAGEDOWN, 0);
    grid.SendMessage(WM_HSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(grid.ScrollBars().m_nOffsetX, 300 - grid.GetContentWidth());
}

// A window made only by its class name has no C++ object from the caller, so the class creates one
// and attaches it. FromHandlePermanent finds it, and the cast shows that it has the right type.
TEST_F(GridWindowTest, ClassByNameMakesItsOwnObject) {
    ASSERT_TRUE(HqGridCtrl::RegisterWindowClass());
    ASSERT_TRUE(HqVMwareGridCtrl::RegisterWindowClass());
    HWND byName = ::CreateWindowEx(0, HqGridCtrl::kClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, 200,
                                   100, parent.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(byName, nullptr);
    EXPECT_NE(dynamic_cast<HqGridCtrl*>(CWnd::FromHandlePermanent(byName)), nullptr);
    HWND tiles = ::CreateWindowEx(0, HqVMwareGridCtrl::kClassName, "", WS_CHILD | WS_VISIBLE, 0, 0,
                                  200, 100, parent.m_hWnd, nullptr, nullptr, nullptr);
    EXPECT_NE(dynamic_cast<HqVMwareGridCtrl*>(CWnd::FromHandlePermanent(tiles)), nullptr);
    display->PumpUntilIdle();
    ::DestroyWindow(byName);  // the object goes with its window (LSan)
    ::DestroyWindow(tiles);
}

// Shared filling for the tile grid's window tests.
class VMwareWindowTest : public controls_test::ControlsTest {
protected:
    // Gives each tile a title and three bar lines, so an expanded panel is 4 x 20 = 80 high. The
    // first four tiles have key 1 and the rest key 2; with three columns, nine tiles stand in rows
    // of 3, 1, 3 and 2. Lines go in before AddTile hands the tile to the grid.
    void Fill(HqVMwareGridCtrl& grid, int count, bool chinese) {
        for (int i = 0; i < count; ++i) {
            auto* tile = new VMwareTile;
            tile->m_strImageKey = "ICON_LOG";
            tile->m_strCaption = (chinese ? "虚拟机 " : "vm-") + std::to_string(i + 1);
            tile->m_nGroupKey = i < 4 ? 1 : 2;
            grid.AddTileCell(tile, tile->m_strCaption.c_str(), "", GridCellData::kTitleLine,
                             nullptr, 0, 0, 0, 0);
            grid.AddTileCell(tile, chinese ? "处理器" : "CPU", "45.5%", GridCellData::kBarRow,
                             nullptr, 80, 90, 0, 0);
            grid.AddTileCell(tile, chinese ? "内存" : "Memory", "used 85%", GridCellData::kBarRow,
                             nullptr, 80, 90, 0, 0);
            grid.AddTileCell(tile, chinese ? "磁盘" : "Disk", "95%", GridCellData::kBarRow, nullptr,
                             80, 90, 0, 0);
            grid.AddTile(tile);
        }
        grid.DrawGrid();
        grid.RecalcLayout();
        display->PumpUntilIdle();
    }
};

// Expanding the first tile leaves it alone in its row. The panel takes y 92 to 172 and the other
// two tiles start at 95 + 80 = 175.
TEST_F(VMwareWindowTest, ClickOnTileTogglesItAndPanelClicksKeepIt) {
    HqVMwareGridCtrl grid;
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 390, 310), &parent, 450));
    Fill(grid, 3, false);
    EXPECT_EQ(grid.GetColumnCount(), 3);
    EXPECT_EQ(grid.GetLaidOutHeight(), 92);
    VMwareTile* first = grid.Tiles()[0].get();
    ClickAt(grid.m_hWnd, 60, 40);
    EXPECT_EQ(first->m_nState, VMwareTile::kExpanded);
    EXPECT_EQ(first->m_nFrameState, 5);
    EXPECT_EQ(grid.GetLaidOutHeight(), 175 + 92);
    EXPECT_EQ(grid.Tiles()[1]->m_rcTile.top, 175);
    ClickAt(grid.m_hWnd, 200, 120);  // the panel
    EXPECT_EQ(first->m_nState, VMwareTile::kExpanded);
    // The third tile was here before the expansion and now lies further down, so the point hits
    // nothing.
    ClickAt(grid.m_hWnd, 370, 60);  // outside every tile
    EXPECT_EQ(first->m_nState, VMwareTile::kExpanded);
    ClickAt(grid.m_hWnd, 60, 40);
    EXPECT_EQ(first->m_nState, VMwareTile::kCollapsed);
    EXPECT_EQ(first->m_nFrameState, 4);
    EXPECT_EQ(grid.GetLaidOutHeight(), 92);
}

// A click on a tile paints the grid once (no second paint after the toggle's own), and that
// picture is the one a full repaint gives: the bars keep their visibility, a bar appears, a bar
// goes, and a collapse at the end of a scrolled grid clamps the offset. A second click on the
// same tile lands elsewhere on it, so as not to be a double click.
class CountingTiles : public HqVMwareGridCtrl {
public:
    // Counts WM_PAINT messages only. What the toggle draws by itself does not arrive as one, so
    // the expected count after a click is 0.
    int paints = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_PAINT) ++paints;
        return HqVMwareGridCtrl::WindowProc(message, wParam, lParam);
    }
};

TEST_F(VMwareWindowTest, ToggleRepaintsOnceWithTheFullPicture) {
    // One action with the bar state expected after it. Wheel steps only bring the grid into
    // position, and their barAfter is not looked at.
    struct Step {
        CPoint click;  // (-1, y): a wheel turn of y instead
        bool barAfter;
    };
    // Client heights are 300, 200 and 200. In the second case four tiles take 187 and need no bar;
    // expanded they take 95 + 80 + 92 = 267 and do. In the third, nine tiles take 377; expanding
    // the eighth pushes the ninth into a row of its own and gives 552, so the lowest offset goes
    // from -177 to -352. Collapsing it there must bring the offset back to -177.
    const struct {
        const char* name;
        int bottom;
        int count;
        std::vector<Step> steps;
    } cases[] = {
        {"bar stays", 310, 9, {{{60, 40}, true}, {{80, 60}, true}}},
        {"bar comes and goes", 210, 4, {{{60, 40}, true}, {{80, 60}, false}}},
        {"collapse at the end clamps",
         210,
         9,
         {{{-1, -1200}, true}, {{60, 150}, true}, {{-1, -1200}, true}, {{60, 10}, true}}},
    };
    // Reads the grid's whole window from the composed screen. Pumping first lets pending paints
    // reach the picture.
    auto picture = [&](const CWnd& grid) {
        CRect r;
        grid.GetWindowRect(&r);
        display->PumpUntilIdle();
        display->Compose();
        std::vector<COLORREF> out;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) out.push_back(display->ComposedPixel(x, y));
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountingTiles grid;
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 390, c.bottom), &parent, 452));
        Fill(grid, c.count, false);
        for (const Step& step : c.steps) {
            if (step.click.x < 0) {
                grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(step.click.y)), 0);
                display->PumpUntilIdle();
                continue;
            }
            const int height = grid.GetLaidOutHeight();
            // The mouse is moved before the counter is reset, so paints caused by hovering do not
            // count against the click.
            MoveTo(grid.m_hWnd, step.click.x, step.click.y);
            grid.paints = 0;
            display->Press();
            display->PumpUntilIdle();
            display->Release();
            display->PumpUntilIdle();
            // Guards against a click that misses: without a toggle the checks below would hold
            // without showing anything.
            EXPECT_NE(grid.GetLaidOutHeight(), height);  // a tile was toggled
            EXPECT_EQ(grid.ScrollBars().VerticalVisible(), step.barAfter);
            EXPECT_EQ(grid.paints, 0);
            const std::vector<COLORREF> toggled = picture(grid);
            grid.Invalidate(FALSE);
            const std::vector<COLORREF> repainted = picture(grid);
            // The counter was not reset after the click, so 1 means that the full repaint came
            // once and that taking the first picture caused no late paint.
            EXPECT_EQ(grid.paints, 1);
            EXPECT_TRUE(toggled == repainted);
        }
        grid.DestroyWindow();
    }
}

// The height of 377 is a property of the content and stays the same while scrolling. Ten notches
// down end at 200 - 377 = -177.
TEST_F(VMwareWindowTest, ScrollsByTheLaidOutHeight) {
    HqVMwareGridCtrl grid;
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 390, 210), &parent, 450));
    Fill(grid, 9, false);  // keys 1 x 4 and 2 x 5: rows of 3, 1, 3, 2 tiles
    EXPECT_EQ(grid.GetLaidOutHeight(), 3 * 95 + 92);
    EXPECT_TRUE(grid.ScrollBars().VerticalVisible());
    grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-1200)), 0);
    EXPECT_EQ(grid.ScrollBars().m_nOffsetY, 200 - (3 * 95 + 92));
    EXPECT_EQ(grid.GetLaidOutHeight(), 3 * 95 + 92);
    grid.DeleteAllTiles();
    // DrawGrid lays the tiles out again, so after the deletion the height drops to 0 without a
    // call to RecalcLayout.
    grid.DrawGrid();
    EXPECT_EQ(grid.GetLaidOutHeight(), 0);
}

// A screen large enough for both grids, one above the other with a gap of 10.
class GridShotsTest : public controls_test::ControlsTest {
protected:
    int ScreenWidth() const override { return 900; }
    int ScreenHeight() const override { return 640; }
};

TEST_F(GridShotsTest, ScreenshotsInEnglishAndChinese) {
    for (const bool chinese : {false, true}) {
        // The language is set before the grids are created, so that they start out in it. 2052 is
        // simplified Chinese and 1033 is US English.
        UseLanguage(chinese ? 2052 : 1033);
        HqGridCtrl grid;
        ASSERT_TRUE(
            grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 890, 300), &parent, 450));
        auto* summary = new GridGroup;
        grid.AddCell(summary, 0, chinese ? "虚拟机电源状态" : "Virtual machines by power state",
                     nullptr, 0, "ICON_LOG", 0, 0, 0);
        GridCellData* power = grid.AddCell(summary, GridCellData::kBarRow,
                                           chinese ? "开/挂起/关" : "On/suspended/off", "6 / 1 / 3",
                                           0, nullptr, 0, 0, 0);
        // "6 / 1 / 3" holds no "%", so the gauge is drawn from segments instead. The total of 10
        // is the sum of their amounts, which fills the track.
        power->m_bBar = true;
        power->m_nTotal = 10;
        power->m_segments = {{6, 0xFF53C41B}, {1, 0xFFFFE833}, {3, 0xFFD94B4B}};
        grid.AddGroup(summary, true);
        for (int host = 1; host <= 2; ++host) {
            auto* group = new GridGroup;
            const std::string title =
                (chinese ? "主机 esx-0" : "Host esx-0") + std::to_string(host);
            grid.AddCell(group, 0, title.c_str(), nullptr, 0, "ICON_LOG", 0, 0, 0);
            grid.AddCell(group, GridCellData::kIconTile, chinese ? "处理器" : "CPU", nullptr, 0,
                         "ICON_LOG", 0, 0, 0);
            grid.AddCell(group, GridCellData::kIconTile, chinese ? "内存" : "Memory", nullptr, 0,
                         "ICON_LOG", 0, 0, 0);
            const char* values[] = {"45.5%", "used 85%", "95%"};
            const char* labels[] = {chinese ? "处理器" : "CPU", chinese ? "内存" : "Memory",
                                    chinese ? "磁盘" : "Disk"};
            for (int i = 0; i < 3; ++i)
                grid.AddCell(group, GridCellData::kBarRow, labels[i], values[i], 0, nullptr, 80, 90,
                             0);
            grid.AddGroup(group, false);
        }
        grid.RecalcLayout();
        grid.Invalidate();

        HqVMwareGridCtrl tiles;
        ASSERT_TRUE(tiles.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 310, 890, 630),
                                 &parent, 451));
        for (int i = 0; i < 8; ++i) {
            auto* tile = new VMwareTile;
            tile->m_strImageKey = "ICON_LOG";
            tile->m_strCaption = (chinese ? "虚拟机 " : "vm-") + std::to_string(i + 1);
            tile->m_nGroupKey = i < 5 ? 1 : 2;
            tiles.AddTileCell(tile, tile->m_strCaption.c_str(), "", GridCellData::kTitleLine,
                              nullptr, 0, 0, 0, 0);
            tiles.AddTileCell(tile, chinese ? "处理器" : "CPU", "45.5%", GridCellData::kBarRow,
                              nullptr, 80, 90, 0, 0);
            tiles.AddTileCell(tile, chinese ? "内存" : "Memory", "85%", GridCellData::kBarRow,
                              nullptr, 80, 90, 0, 0);
            tiles.AddTile(tile);
        }
        tiles.DrawGrid();
        tiles.RecalcLayout();
        display->PumpUntilIdle();
        // The second tile covers x 125 to 247, so 185 is near its middle. The picture then shows
        // an open panel along with collapsed tiles.
        ClickAt(tiles.m_hWnd, 185, 40);  // expand the second tile
        Shot(chinese ? "grids_zh" : "grids_en");
        controls_test::ExpectLikeReference(*display, chinese ? "grids_zh" : "grids_en");
        // Both windows go before the next language, which creates new ones with the same ids under
        // the same parent.
        grid.DestroyWindow();
        tiles.DestroyWindow();
    }
}

}  // namespace grids_test
