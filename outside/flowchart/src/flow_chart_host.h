// FlowChartHost: what a chart window, its overviews and its automation objects share. The
// window holds one reference and drops it at its end (window becomes null); automation objects
// a caller still holds keep the chart alive but draw nowhere and raise no events.
#pragma once

#include <memory>
#include <vector>

#include "flowchart/flow_chart.h"
#include "platform/dispatch.h"
#include "platform/window.h"

namespace flowchart {

// What a mouse drag in the chart is doing.
enum class DragMode { None, Move, Resize, DrawArrow, RubberBand };

struct FlowChartHost {
    FlowChart chart;
    HWND window = nullptr;
    std::vector<HWND> overviews;
    std::shared_ptr<IDispatch> sink;

    DragMode drag = DragMode::None;
    POINT dragStartDoc{0, 0};
    POINT dragLastDoc{0, 0};
    POINT dragNowClient{0, 0};
    int resizeHandle = -1;
    RECT resizeStart{0, 0, 0, 0};
    std::uint64_t dragBox = 0;  // serial of the box a resize or arrow draw started on
    bool dragMoved = false;
    // The whole view was invalidated and has not been painted since.
    bool dueInFull = false;

    // Repaints the chart and its overviews.
    void Changed();
    // Calls the host's sink; the result it answered (empty without a sink).
    COleVariant Raise(DISPID event, std::vector<COleVariant> args);
    // An allow-flag query: true unless the sink answered false (or 0).
    bool Ask(DISPID event, std::vector<COleVariant> args);
};

std::shared_ptr<IDispatch> MakeChartDispatch(const std::shared_ptr<FlowChartHost>& host);
COleVariant BoxObject(const std::shared_ptr<FlowChartHost>& host, const Box* box);
COleVariant ArrowObject(const std::shared_ptr<FlowChartHost>& host, const Arrow* arrow);
COleVariant ItemObject(const std::shared_ptr<FlowChartHost>& host, ItemRef item);
// The host behind a chart automation object of this library; null for any other object.
std::shared_ptr<FlowChartHost> HostOfDispatch(const std::shared_ptr<IDispatch>& object);

}  // namespace flowchart
