// ChartPicture: the last drawings of a chart window, kept in memory bitmaps, so that a repaint
// that follows no change (the window moved, uncovered, scrolled into view, or put back to a size
// it had just before, as a zoomed chart of a stack is) copies pixels instead of drawing the model
// again. Two sizes are kept, the one used longest ago giving way to a third. A drawing is redone
// when the model's revision or a cheap fingerprint of its settings and point counts (writes that
// went around the automation objects) moved on. One thread (the window's).
#pragma once

#include <cstdint>

#include "chart/chart_model.h"
#include "platform/gdi.h"

namespace chart {

// A fingerprint of what a drawing depends on besides the points' values: settings, titles,
// axes, series kinds, colours and point counts (a derived series' apart), with the model's
// revision.
std::uint64_t DrawingFingerprint(const ChartModel& model);

class ChartPicture {
public:
    ChartPicture() = default;
    ChartPicture(const ChartPicture&) = delete;
    ChartPicture& operator=(const ChartPicture&) = delete;
    ~ChartPicture() { Release(); }

    // Copies the model's drawing at width x height onto `dc` at (0, 0), drawing it first into
    // the kept bitmap when anything it depends on changed. False when no bitmap could be made
    // (the caller then draws directly).
    bool Paint(ChartModel& model, HDC dc, int width, int height);
    // Whether the next Paint at this size draws the model again.
    bool Stale(const ChartModel& model, int width, int height) const;
    // Forgets the drawings (the next Paint draws) and lets the bitmaps go.
    void Release();
    // How often the model was drawn into a bitmap (tests).
    int Drawings() const { return drawings_; }

private:
    struct Slot {
        HBITMAP bitmap = nullptr;
        int width = 0, height = 0;
        std::uint64_t fingerprint = 0;
        bool drawn = false;
        unsigned used = 0;  // when it was last painted from
    };
    const Slot* Find(int width, int height) const;
    static void Free(Slot& slot);

    Slot slots_[2];
    unsigned clock_ = 0;
    int drawings_ = 0;
};

}  // namespace chart
