// The chart's background tables: geometry, hit test and painting (behind the boxes).
#include "flowchart/lane_table.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace flowchart {

std::pair<LONG, LONG> LaneTable::RowSpan(int row) const {
    if (row < 0 || row >= rows) return {0, 0};
    LONG set = 0;
    int unset = 0;
    for (int r = 0; r < rows; ++r) {
        const auto it = rowHeights.find(r);
        if (it != rowHeights.end())
            set += it->second;
        else
            ++unset;
    }
    const LONG share = unset > 0 ? std::max<LONG>(Height() - set, 0) / unset : 0;
    LONG top = bounds.top;
    for (int r = 0; r < row; ++r) {
        const auto it = rowHeights.find(r);
        top += it != rowHeights.end() ? it->second : share;
    }
    const auto it = rowHeights.find(row);
    return {top, top + (it != rowHeights.end() ? it->second : share)};
}

std::pair<LONG, LONG> LaneTable::ColumnSpan(int column) const {
    if (column < 0 || column >= columns) return {0, 0};
    if (columns == 1) return {bounds.left, bounds.right};
    const LONG caption = std::min(kCaptionWidth, Width());
    if (column == 0) return {bounds.left, bounds.left + caption};
    const LONG share = (Width() - caption) / (columns - 1);
    const LONG left = bounds.left + caption + (column - 1) * share;
    return {left, column == columns - 1 ? bounds.right : left + share};
}

void LaneTable::Resize(LONG width, LONG height) {
    bounds.right = bounds.left + std::max<LONG>(width, 1);
    bounds.bottom = bounds.top + std::max<LONG>(height, 1);
}

LaneTable* AddLaneTable(FlowChart& chart, LONG left, LONG top, LONG width, LONG height) {
    auto table = std::make_shared<LaneTable>();
    table->serial = chart.NextSerial();
    table->bounds = RECT{left, top, left, top};
    table->Resize(width, height);
    chart.tables.push_back(table);
    chart.Changed();
    return table.get();
}

LaneTable* LaneTableBySerial(const FlowChart& chart, std::uint64_t serial) {
    for (const auto& table : chart.tables)
        if (table->serial == serial) return table.get();
    return nullptr;
}

LaneTable* LaneTableAt(const FlowChart& chart, POINT doc) {
    for (auto it = chart.tables.rbegin(); it != chart.tables.rend(); ++it)
        if (PtInRect(&(*it)->bounds, doc)) return it->get();
    return nullptr;
}

namespace {

LONG LaneToDevice(LONG v, LONG scroll, int zoom) {
    return static_cast<LONG>(std::lround((v - scroll) * zoom / 100.0));
}

void PaintLaneTable(const FlowChart& chart, const LaneTable& table, HDC dc, const ChartView& view,
                    HFONT font) {
    const auto x = [&view](LONG v) { return LaneToDevice(v, view.scrollX, view.zoom); };
    const auto y = [&view](LONG v) { return LaneToDevice(v, view.scrollY, view.zoom); };
    const RECT r{x(table.bounds.left), y(table.bounds.top), x(table.bounds.right),
                 y(table.bounds.bottom)};
    HBRUSH fill = CreateSolidBrush(table.fillColour);
    FillRect(dc, &r, fill);
    DeleteObject(fill);
    HPEN pen = CreatePen(PS_SOLID, 1, table.frameColour);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    // Row lines below every row that ends inside the table, column lines between columns.
    for (int row = 0; row < table.rows; ++row) {
        const LONG bottom = table.RowSpan(row).second;
        if (bottom <= table.bounds.top || bottom >= table.bounds.bottom) continue;
        MoveToEx(dc, r.left, y(bottom), nullptr);
        LineTo(dc, r.right, y(bottom));
    }
    for (int column = 1; column < table.columns; ++column) {
        const LONG left = x(table.ColumnSpan(column).first);
        MoveToEx(dc, left, r.top, nullptr);
        LineTo(dc, left, r.bottom);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetTextColor(dc, chart.textColour);
    SetBkMode(dc, TRANSPARENT);
    for (const auto& [cell, text] : table.captions) {
        if (cell.first >= table.columns || cell.second >= table.rows || text.empty()) continue;
        const auto [left, right] = table.ColumnSpan(cell.first);
        const auto [top, bottom] = table.RowSpan(cell.second);
        RECT t{x(left) + 2, y(top), x(right) - 2, y(bottom)};
        DrawText(dc, text.c_str(), static_cast<int>(text.size()), &t,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    SelectObject(dc, oldFont);
}

}  // namespace

void PaintLaneTables(const FlowChart& chart, HDC dc, const ChartView& view, const RECT& update) {
    if (chart.tables.empty()) return;
    LOGFONT lf{};
    lf.lfHeight = -std::max(1L, std::lround(chart.font.size * 96.0 / 72.0 * view.zoom / 100.0));
    lf.lfWeight = std::max(chart.font.weight, 700);
    lf.lfCharSet = static_cast<BYTE>(chart.font.charset);
    std::strncpy(lf.lfFaceName, chart.font.name.c_str(), LF_FACESIZE - 1);
    HFONT font = CreateFontIndirect(&lf);
    for (const auto& table : chart.tables) {
        const RECT r{LaneToDevice(table->bounds.left, view.scrollX, view.zoom),
                     LaneToDevice(table->bounds.top, view.scrollY, view.zoom),
                     LaneToDevice(table->bounds.right, view.scrollX, view.zoom) + 1,
                     LaneToDevice(table->bounds.bottom, view.scrollY, view.zoom) + 1};
        RECT meet{};
        if (IntersectRect(&meet, &r, &update)) PaintLaneTable(chart, *table, dc, view, font);
    }
    DeleteObject(font);
}

}  // namespace flowchart
