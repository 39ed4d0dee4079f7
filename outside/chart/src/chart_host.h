// ChartHost: what a chart window and its automation objects share. The window holds one
// reference and drops it at its end (window becomes null); automation objects a caller still
// holds keep the model alive but draw nowhere.
#pragma once

#include <memory>

#include "chart/chart_model.h"
#include "chart/chart_renderer.h"
#include "chart_picture.h"
#include "platform/dispatch.h"
#include "platform/window.h"

namespace chart {

struct ChartHost {
    ChartModel model;
    HWND window = nullptr;
    // The last client size: exports and hit tests of a chart use it even once hidden.
    int width = 400;
    int height = 300;
    // A zoom drag under way: where the left button went down (client pixels).
    bool dragging = false;
    POINT dragFrom{0, 0};
    // The window's last drawing, copied on repaints that follow no change.
    ChartPicture picture;

    void Changed() const {
        if (window != nullptr && IsWindow(window)) InvalidateRect(window, nullptr, FALSE);
    }
    // The layout of the last client size, derived series worked out first.
    ChartLayout CurrentLayout();
};

std::shared_ptr<IDispatch> MakeChartDispatch(const std::shared_ptr<ChartHost>& host);

}  // namespace chart
