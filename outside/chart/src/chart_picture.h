// ChartPicture: the last drawings of a chart window, kept in memory bitmaps, so that a repaint
// that follows no change (the window moved, uncovered, scrolled into view, or put back to a size
// it had just before, as a zoomed chart of a stack is) copies pixels instead of drawing the model
// again. Two sizes are kept, the one used longest ago giving way to a third. A drawing is redone
// when the model's revision or a cheap fingerprint of its settings and point counts (writes that
// went around the automation objects) moved on. When all that changed since is points added at
// series' ends or removed from their fronts, and the chart is one RedrawsByColumns accepts, only
// the plot columns those points reach are drawn again into the kept drawing (a chart sliding
// over time takes a new point for the price of a few columns). One thread (the window's).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "chart/chart_model.h"
#include "chart/chart_renderer.h"
#include "platform/gdi.h"

namespace chart {

// A fingerprint of what a drawing depends on besides the points' values: settings, titles,
// axes, series kinds, colours and point counts (a derived series' apart), with the model's
// revision.
std::uint64_t DrawingFingerprint(const ChartModel& model);
// The same without the revision and the point counts: what the drawing depends on besides the
// points.
std::uint64_t SettingsFingerprint(const ChartModel& model);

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
    // The parts of the window (client pixels, at most two) that the next Paint at this size
    // changes when it draws by columns; -1 when it would draw the model whole (or has no drawing
    // of that size). After the time axis moved (with points added or removed or not): the
    // plot's inside and the time axis' labels, when the plot keeps its place and value range
    // (whether the drawing then scrolls or is made whole). Asked after points were added or
    // removed or the time axis moved, so that only those parts are painted again.
    int Damage(const ChartModel& model, int width, int height, RECT parts[2]) const;
    // The plot of the kept drawing at this size (as last drawn, whatever changed since); false
    // when there is none.
    bool KeptPlot(int width, int height, RECT* plot) const;
    // Forgets the drawings (the next Paint draws) and lets the bitmaps go.
    void Release();
    // How often the model was drawn whole into a bitmap, and how often a kept drawing took
    // points by its columns (tests).
    int Drawings() const { return drawings_; }
    int ColumnDrawings() const { return columnDrawings_; }
    // How many of those scrolled the kept drawing after the time axis moved by whole columns.
    int Scrolls() const { return scrolls_; }

private:
    // A series as a drawing saw it.
    struct SeriesMark {
        unsigned id = 0;
        unsigned long long dropped = 0;
        std::size_t size = 0;
    };
    struct Slot {
        HBITMAP bitmap = nullptr;
        std::uint32_t* bits = nullptr;  // its pixels, top row first, `width` a row
        int width = 0, height = 0;
        std::uint64_t fingerprint = 0;
        bool drawn = false;
        unsigned used = 0;  // when it was last painted from
        // For drawing by columns: whether the drawing allows it, what it saw and its layout.
        bool byColumns = false;
        std::uint64_t settings = 0;
        unsigned revision = 0;
        unsigned growth = 0;
        unsigned axisMoves = 0;
        double timeMin = 0, timeMax = 0;  // the time axis' range
        std::vector<SeriesMark> series;
        ChartLayout layout;
        PlotGrid grid;
    };
    // Client columns to draw again: [plot left + 1, leftEnd) and [rightStart, plot right); the
    // whole plot when leftEnd > rightStart.
    struct Columns {
        int leftEnd = 0;
        int rightStart = 0;
    };
    const Slot* Find(int width, int height) const;
    static void Free(Slot& slot);
    // The columns to draw again for the model laid out as `layout`, the kept drawing scrolled
    // left by `shift` columns first (0: not scrolled, `layout` is the slot's).
    static bool ColumnsToDraw(const Slot& slot, const ChartModel& model, const ChartLayout& layout,
                              int shift, Columns* out);
    static bool SameTimeAxis(const Slot& slot, const ChartModel& model);
    int MovedAxisDamage(const Slot& slot, const ChartModel& model, RECT parts[2]) const;
    // The model's layout at the slot's size, kept from the last time it was worked out for the
    // model as it is (a moved axis asks for it twice: for the damage, then for the drawing).
    const ChartLayout& LayoutAt(const Slot& slot, const ChartModel& model, HDC dc) const;
    // How many columns the kept drawing can scroll left by for the model's moved time axis (its
    // layout and grid into `layout` and `grid`); 0 when it cannot.
    int ScrollShift(const Slot& slot, const ChartModel& model, HDC memory, ChartLayout* layout,
                    PlotGrid* grid) const;
    static void Note(Slot& slot, const ChartModel& model, std::uint64_t fingerprint);
    // Draws what changed since the slot's drawing by columns; false when that cannot be done.
    bool DrawByColumns(Slot& slot, const ChartModel& model, HDC memory);

    Slot slots_[2];
    unsigned clock_ = 0;
    int drawings_ = 0;
    int columnDrawings_ = 0;
    int scrolls_ = 0;
    struct KeptLayout {
        bool valid = false;
        std::uint64_t fingerprint = 0;  // DrawingFingerprint of the model it was made for
        int width = 0, height = 0;
        ChartLayout layout;
    };
    mutable KeptLayout layout_;
    // A device context kept for measuring texts outside a paint (made when first needed).
    mutable HDC measure_ = nullptr;
};

}  // namespace chart
