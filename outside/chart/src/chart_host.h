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

    // Asks for a repaint of the whole window after a change. A window still wholly invalid from
    // an earlier change since its last paint is not invalidated again: a series filled point by
    // point would otherwise make the window system merge its update region once a point.
    void Changed() const {
        if (window == nullptr) return;
        if (invalidated && WhollyInvalid()) return;
        if (IsWindow(window) && InvalidateRect(window, nullptr, FALSE)) invalidated = true;
    }
    // Asks for a repaint after points were added at a series' end or removed from its front,
    // or the time axis moved from one set range to another. What they change is worked out once,
    // when the window paints (BeforePaint): the first such change since the last paint only asks
    // for a paint (an internal one: the update region is left alone), later ones nothing.
    void Grew() const;
    // The window's paint is about to begin: after points added or removed or axis moves since
    // the last paint, the parts of the window they change (ChartPicture::Damage, else the
    // whole window) are invalidated, unless the whole window is already, so that the paint
    // covers every pixel the drawing changes. The next change asks for a repaint again.
    void BeforePaint() const;
    // The layout of the last client size, derived series worked out first.
    ChartLayout CurrentLayout();

private:
    // True when the window's update region still spans its client area (nothing validated or
    // painted part of it since).
    bool WhollyInvalid() const {
        RECT pending{}, client{};
        if (!GetUpdateRect(window, &pending, FALSE) || !GetClientRect(window, &client))
            return false;
        return pending.left <= client.left && pending.top <= client.top &&
               pending.right >= client.right && pending.bottom >= client.bottom;
    }
    mutable bool invalidated = false;
    // Points were added or removed, or the time axis moved, since the last paint.
    mutable bool growing = false;
};

std::shared_ptr<IDispatch> MakeChartDispatch(const std::shared_ptr<ChartHost>& host);

}  // namespace chart
