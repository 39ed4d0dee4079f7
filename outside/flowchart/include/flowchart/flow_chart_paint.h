// Drawing a chart onto a device context, and its picture export.
#pragma once

#include <string>

#include "flowchart/flow_chart.h"

namespace flowchart {

// Where the document lands on the device: client = (doc - scroll) * zoom / 100.
struct ChartView {
    int zoom = 100;
    LONG scrollX = 0;
    LONG scrollY = 0;
    static ChartView Of(const FlowChart& chart) {
        return ChartView{chart.Zoom(), chart.ScrollX(), chart.ScrollY()};
    }
};

// Draws the background and every item that meets `update` (device pixels); selection handles
// when `handles` is set. Only items from the grid index that meet the area are drawn.
void PaintChart(const FlowChart& chart, HDC dc, const ChartView& view, const RECT& update,
                bool handles);

// The picture of the document region `doc` at zoom 100 (no selection handles), written by the
// path's extension (.png, .jpg/.jpeg, .bmp). The region is cut to the document area and to the
// item extents' far edges; an empty region or an unknown extension writes nothing. True when
// the file was written.
bool ExportChartRegion(const FlowChart& chart, const std::string& path, RECT doc);
// The region ExportChartRegion draws for `doc`.
RECT ExportRegionFor(const FlowChart& chart, RECT doc);

// The half size of a selection handle, in pixels.
constexpr int kHandleHalf = 3;

}  // namespace flowchart
