// LaneTable: a table drawn as the chart's background, behind every box: a grid of rows (lanes)
// and columns with a caption in any cell, a fill and a frame colour. A chart holds any number of
// tables (FlowChart::tables, in creation order); each has a serial from the chart's sequence,
// by which its automation object finds it again. Tables are not stored in chart files.
//
// Geometry (document units): the table's bounds; rows from the top edge with their own heights
// (a row without one takes an equal share of the height the set ones leave); column 0 is the
// caption column (kCaptionWidth wide, or the whole width with one column), the other columns
// share the rest equally. A point inside the bounds but on no box hits the table.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "flowchart/flow_chart.h"
#include "flowchart/flow_chart_paint.h"

namespace flowchart {

class LaneTable {
public:
    static constexpr LONG kCaptionWidth = 60;
    static constexpr int kMaxCells = 1000;  // rows and columns each

    std::uint64_t serial = 0;
    RECT bounds{0, 0, 0, 0};
    COLORREF fillColour = RGB(255, 255, 255);
    COLORREF frameColour = RGB(0, 0, 0);
    int rows = 0;
    int columns = 0;
    std::map<int, LONG> rowHeights;                       // by row, the ones set
    std::map<std::pair<int, int>, std::string> captions;  // (column, row) -> text
    Settings settings;

    LONG Width() const { return bounds.right - bounds.left; }
    LONG Height() const { return bounds.bottom - bounds.top; }
    // Top and bottom of a row, columns' left and right (document units; empty for one outside).
    std::pair<LONG, LONG> RowSpan(int row) const;
    std::pair<LONG, LONG> ColumnSpan(int column) const;
    // Moves the right and bottom edges (sizes below 1 become 1).
    void Resize(LONG width, LONG height);
};

// A new table of the chart at (left, top) with that size (below 1 becomes 1).
LaneTable* AddLaneTable(FlowChart& chart, LONG left, LONG top, LONG width, LONG height);
LaneTable* LaneTableBySerial(const FlowChart& chart, std::uint64_t serial);
// The last made table whose bounds hold the point; null when none.
LaneTable* LaneTableAt(const FlowChart& chart, POINT doc);
// Draws every table that meets `update` (device pixels), in creation order.
void PaintLaneTables(const FlowChart& chart, HDC dc, const ChartView& view, const RECT& update);

}  // namespace flowchart
