// Background tables: made and set by automation, their geometry (rows of set heights, the
// caption column), the table's errors, presses on a table raising 33 while boxes over it still
// raise 20, the current box (20), frame colours, and a picture of a three-lane chart.
#include "flowchart/lane_table.h"
#include "flow_chart_fixture.h"

namespace {

using LaneTableTest = FlowChartFixture;

// Asks the chart for a table through member 72 (left, top, width, height) and wraps the returned
// object in a driver. The checks are EXPECT_ and not ASSERT_, since gtest's ASSERT_ macros need a
// function returning void; after a failed check the helper therefore still runs on to its return.
COleDispatchDriver MakeTable(COleDispatchDriver& chart, int left, int top, int width, int height) {
    COleVariant object;
    EXPECT_EQ(
        chart.InvokeMethod(
            72, {COleVariant(left), COleVariant(top), COleVariant(width), COleVariant(height)},
            &object),
        S_OK);
    std::shared_ptr<IDispatch> table;
    EXPECT_TRUE(object.ToDispatch(&table));
    return COleDispatchDriver(table);
}

// Three lanes of 140 with captions, as a cluster diagram sets one up.
void SetUpLanes(COleDispatchDriver& table) {
    ASSERT_EQ(table.SetProperty(6, COleVariant(static_cast<int>(RGB(255, 255, 255)))), S_OK);
    ASSERT_EQ(table.SetProperty(7, COleVariant(static_cast<int>(RGB(123, 158, 189)))), S_OK);
    // The row and column counts come before the captions, because the table answers
    // DISP_E_BADINDEX to a caption for a cell it does not have.
    ASSERT_EQ(table.SetProperty(43, COleVariant(3)), S_OK);
    ASSERT_EQ(table.SetProperty(42, COleVariant(2)), S_OK);
    const char* captions[] = {"HqU", "TS", "DBS"};
    for (int row = 0; row < 3; ++row) {
        ASSERT_EQ(table.InvokeMethod(49, {COleVariant(row), COleVariant(140)}), S_OK);
        // Member 49 takes the row and then its height, but 33 takes the column first and then the
        // row, so each caption lands in column 0.
        ASSERT_EQ(table.InvokeMethod(33, {COleVariant(0), COleVariant(row),
                                          COleVariant(std::string(captions[row]))}),
                  S_OK);
    }
}

TEST_F(LaneTableTest, TablesTakeTheirMembersAndLayOutRowsAndColumns) {
    COleDispatchDriver table = MakeTable(chart_, 0, 0, 500, 450);
    SetUpLanes(table);
    for (DISPID stored : {23, 45, 50, 71}) {
        // Writing id + 1 (24, 46, 51, 72) gives each member its own value, so a member that
        // answered its bare id or a value left by an earlier one would fail.
        ASSERT_EQ(table.SetProperty(stored, COleVariant(stored + 1)), S_OK);
        EXPECT_EQ(GetLong(table, stored), stored + 1);
    }
    EXPECT_EQ(GetLong(table, 28), 500);
    ASSERT_EQ(model_->tables.size(), 1u);
    const flowchart::LaneTable& t = *model_->tables[0];
    EXPECT_EQ(t.rows, 3);
    EXPECT_EQ(t.columns, 2);
    // Captions are keyed by column, then row: the third lane is {0, 2}.
    EXPECT_EQ(t.captions.at({0, 2}), "DBS");
    EXPECT_EQ(t.fillColour, RGB(255, 255, 255));
    EXPECT_EQ(t.frameColour, RGB(123, 158, 189));
    struct Span {
        int index;
        std::pair<LONG, LONG> row, column;
    };
    // Rows follow each other at 140 apiece and stop at 420, short of the table's 450. Column 0 is
    // 60 wide and column 1 takes the rest, 60 to 500. An index past the last row or column gives
    // {0, 0}: 2 is still a row but no longer a column, 3 is neither.
    const Span spans[] = {{0, {0, 140}, {0, 60}},
                          {1, {140, 280}, {60, 500}},
                          {2, {280, 420}, {0, 0}},
                          {3, {0, 0}, {0, 0}}};
    for (const Span& s : spans) {
        SCOPED_TRACE(s.index);
        EXPECT_EQ(t.RowSpan(s.index), s.row);
        EXPECT_EQ(t.ColumnSpan(s.index), s.column);
    }
    // A row without a set height shares what the others leave; a resize moves the far edges.
    ASSERT_EQ(table.SetProperty(43, COleVariant(4)), S_OK);
    // Three rows of 140 use 420 of the 450, so the fourth gets 30; after the resize to a height of
    // 600 it gets 180.
    EXPECT_EQ(t.RowSpan(3), (std::pair<LONG, LONG>{420, 450}));
    ASSERT_EQ(table.InvokeMethod(68, {COleVariant(800), COleVariant(600)}), S_OK);
    EXPECT_EQ(GetLong(table, 28), 800);
    EXPECT_EQ(t.RowSpan(3), (std::pair<LONG, LONG>{420, 600}));
    EXPECT_EQ(t.ColumnSpan(1), (std::pair<LONG, LONG>{60, 800}));
}

TEST_F(LaneTableTest, BadCallsAnswerErrorsAndChangeNothing) {
    COleDispatchDriver table = MakeTable(chart_, 0, 0, 300, 300);
    SetUpLanes(table);
    struct Case {
        const char* name;
        DISPID id;
        WORD flags;
        std::vector<COleVariant> args;
        HRESULT want;
    };
    const Case cases[] = {
        {"caption outside the rows",
         33,
         DISPATCH_METHOD,
         {COleVariant(0), COleVariant(3), COleVariant(std::string("x"))},
         DISP_E_BADINDEX},
        {"caption outside the columns",
         33,
         DISPATCH_METHOD,
         {COleVariant(2), COleVariant(0), COleVariant(std::string("x"))},
         DISP_E_BADINDEX},
        {"row height of no row",
         49,
         DISPATCH_METHOD,
         {COleVariant(-1), COleVariant(10)},
         DISP_E_BADINDEX},
        {"negative height",
         49,
         DISPATCH_METHOD,
         {COleVariant(1), COleVariant(-5)},
         DISP_E_TYPEMISMATCH},
        {"too many rows", 43, DISPATCH_PROPERTYPUT, {COleVariant(100000)}, DISP_E_TYPEMISMATCH},
        {"rows as text",
         43,
         DISPATCH_PROPERTYPUT,
         {COleVariant(std::string("many"))},
         DISP_E_TYPEMISMATCH},
        {"resize short", 68, DISPATCH_METHOD, {COleVariant(1)}, DISP_E_BADPARAMCOUNT},
        {"unknown member", 99, DISPATCH_PROPERTYGET, {}, DISP_E_MEMBERNOTFOUND},
    };
    // t is bound once and read after every case, so a refused call that still altered the table
    // shows up in the case that made it.
    const flowchart::LaneTable& t = *model_->tables[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(table.m_lpDispatch->Invoke(c.id, c.flags, c.args, nullptr), c.want);
        EXPECT_EQ(t.rows, 3);
        EXPECT_EQ(t.RowSpan(1), (std::pair<LONG, LONG>{140, 280}));
        EXPECT_EQ(t.captions.size(), 3u);
    }
    COleVariant ignored;
    EXPECT_EQ(chart_.InvokeMethod(72, {COleVariant(0), COleVariant(0), COleVariant(1)}, &ignored),
              DISP_E_BADPARAMCOUNT);
    // A table the chart dropped answers an error instead of touching freed memory.
    ASSERT_EQ(chart_.InvokeMethod(44, {}), S_OK);
    // t refers to a table of the list just emptied, so from here on only the driver, which holds
    // its own reference, is used.
    EXPECT_TRUE(model_->tables.empty());
    COleVariant width;
    EXPECT_EQ(table.GetProperty(28, &width), DISP_E_EXCEPTION);
}

TEST_F(LaneTableTest, PressesOnTheTableRaise33AndOnItsBoxes20) {
    COleDispatchDriver table = MakeTable(chart_, 0, 0, 500, 420);
    SetUpLanes(table);
    COleDispatchDriver box = AddBox(200, 154, 99, 110, 7);
    display_->PumpUntilIdle();
    struct Case {
        const char* name;
        POINT at;
        int button;
        DISPID event;
        LONG x, y;
    };
    // The box spans 200 to 299 across and 154 to 264 down. Its event counts from its own corner:
    // (210, 164) becomes (10, 10) and (250, 200) becomes (50, 46). The table starts at 0, 0, so
    // its numbers equal the chart's. 550 lies past the table's width of 500 and raises 16 with
    // chart coordinates.
    const Case cases[] = {
        {"table right", {30, 200}, 1, 33, 30, 200},
        {"table left", {400, 50}, 0, 33, 400, 50},
        {"box right", {210, 164}, 1, 20, 10, 10},
        {"box left", {250, 200}, 0, 20, 50, 46},
        {"beside the table", {550, 100}, 1, 16, 550, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what the previous case recorded, so Find sees this click alone.
        sink_->events.clear();
        const POINT s = Screen(c.at.x, c.at.y);
        display_->Click(s.x, s.y, c.button);
        display_->PumpUntilIdle();
        const RecordedEvent* e = sink_->Find(c.event);
        ASSERT_NE(e, nullptr);
        // Exactly one of the three events may come: a press on a box must not also reach the table
        // beneath it, or the chart.
        for (DISPID other : {16, 20, 33})
            if (other != c.event) {
                EXPECT_EQ(sink_->Find(other), nullptr) << other;
            }
        // Events 20 and 33 put the item hit in front of button, x and y, four arguments in all; 16
        // has no item and carries three.
        const size_t first = c.event == 16 ? 0 : 1;
        ASSERT_EQ(e->args.size(), first + 3);
        EXPECT_EQ(LongOf(e->args[first]), c.button);
        EXPECT_EQ(LongOf(e->args[first + 1]), c.x);
        EXPECT_EQ(LongOf(e->args[first + 2]), c.y);
        if (c.event == 33) {
            // The event's item is the table: its members answer.
            std::shared_ptr<IDispatch> item;
            ASSERT_TRUE(e->args[0].ToDispatch(&item));
            EXPECT_EQ(GetLong(COleDispatchDriver(item), 28), 500);
        }
    }
}

TEST_F(LaneTableTest, TheCurrentBoxIsTheOneSelectedLast) {
    COleDispatchDriver a = AddBox(10, 10, 50, 50, 1);
    COleDispatchDriver b = AddBox(100, 10, 50, 50, 2);
    COleVariant current;
    ASSERT_EQ(chart_.GetProperty(20, &current), S_OK);
    EXPECT_EQ(current.vt(), VT_EMPTY);
    ASSERT_EQ(chart_.InvokeMethod(54, {COleVariant(a.m_lpDispatch)}), S_OK);
    // Selecting b after a makes b the current box; member 11 below reads back the number passed as
    // AddBox's fifth argument, here 2.
    ASSERT_EQ(chart_.InvokeMethod(54, {COleVariant(b.m_lpDispatch)}), S_OK);
    ASSERT_EQ(chart_.GetProperty(20, &current), S_OK);
    std::shared_ptr<IDispatch> box;
    ASSERT_TRUE(current.ToDispatch(&box));
    EXPECT_EQ(GetLong(COleDispatchDriver(box), 11), 2);
    ASSERT_EQ(chart_.InvokeMethod(56, {}), S_OK);
    ASSERT_EQ(chart_.GetProperty(20, &current), S_OK);
    EXPECT_EQ(current.vt(), VT_EMPTY);
    // A click selects the box under it, which becomes the current one.
    const POINT s = Screen(30, 30);
    // (30, 30) falls in box a, which covers 10 to 60 both ways, so number 1 comes back.
    display_->Click(s.x, s.y, 1);
    display_->PumpUntilIdle();
    ASSERT_EQ(chart_.GetProperty(20, &current), S_OK);
    ASSERT_TRUE(current.ToDispatch(&box));
    EXPECT_EQ(GetLong(COleDispatchDriver(box), 11), 1);
    // The look settings the chart keeps, and the box's.
    for (DISPID id : {110, 160, 179, 243}) {
        ASSERT_EQ(chart_.SetProperty(id, COleVariant(id * 2)), S_OK);
        EXPECT_EQ(GetLong(chart_, id), id * 2);
    }
    ASSERT_EQ(a.SetProperty(38, COleVariant(416)), S_OK);
    EXPECT_EQ(GetLong(a, 38), 416);
}

TEST_F(LaneTableTest, LanesBoxesAndFrameColoursAreDrawn) {
    COleDispatchDriver table = MakeTable(chart_, 0, 0, 560, 420);
    SetUpLanes(table);
    COleDispatchDriver box = AddBox(240, 154, 99, 110);
    ASSERT_EQ(box.SetProperty(5, COleVariant(static_cast<int>(RGB(200, 0, 0)))), S_OK);
    ASSERT_EQ(box.SetProperty(4, COleVariant(static_cast<int>(RGB(238, 244, 248)))), S_OK);
    ASSERT_EQ(box.SetProperty(7, COleVariant(std::string("TS1"))), S_OK);
    ASSERT_EQ(chart_.SetProperty(9, COleVariant(static_cast<int>(RGB(40, 40, 40)))), S_OK);
    const std::string path = Shot("lane_table");
    tarvex::DecodedImage image;
    ASSERT_EQ(tarvex::LoadImageFile(path, &image), tarvex::ImageError::None);
    const auto at = [&image](int x, int y) {
        // Chart coordinates are shifted by kLeft and kTop into the picture, whose pixels run row
        // by row; the mask drops the top byte so that only the colour is compared.
        return image.pixels[static_cast<size_t>(kTop + y) * image.width + kLeft + x] & 0xFFFFFF;
    };
    const auto rgb = [](COLORREF c) {
        // A COLORREF keeps red in its lowest byte, while the pixels are compared with red highest:
        // RGB(200, 0, 0) becomes 0xC80000.
        return static_cast<std::uint32_t>((GetRValue(c) << 16) | (GetGValue(c) << 8) |
                                          GetBValue(c));
    };
    EXPECT_EQ(at(300, 60), rgb(RGB(255, 255, 255)));   // inside a lane
    EXPECT_EQ(at(300, 140), rgb(RGB(123, 158, 189)));  // the line under the first lane
    EXPECT_EQ(at(60, 60), rgb(RGB(123, 158, 189)));    // the caption column's line
    // x 240 is the box's left edge, and 200 lies between its top, 154, and its bottom, 264.
    EXPECT_EQ(at(240, 200), rgb(RGB(200, 0, 0)));      // the box's frame
    EXPECT_EQ(at(250, 250), rgb(RGB(238, 244, 248)));  // its fill
    EXPECT_EQ(at(585, 60), rgb(RGB(40, 40, 40)));      // the chart's ground beside the table
}

}  // namespace
