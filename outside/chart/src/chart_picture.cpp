#include "chart_picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "chart/chart_renderer.h"
#include "platform/gdi_surface.h"

namespace chart {

namespace {

class PictureHash {
public:
    void Add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            value_ ^= (v >> (8 * i)) & 0xFF;
            value_ *= 1099511628211ull;
        }
    }
    void Add(double d) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        Add(bits);
    }
    void Add(const std::string& s) {
        Add(static_cast<std::uint64_t>(s.size()));
        for (unsigned char c : s) {
            value_ ^= c;
            value_ *= 1099511628211ull;
        }
    }
    void Add(const ChartFont& f) {
        Add(f.name);
        Add(static_cast<std::uint64_t>(f.size));
        Add(static_cast<std::uint64_t>(f.colour));
    }
    void Add(const ChartAxis& a, bool range = true) {
        Add(static_cast<std::uint64_t>(a.automatic | a.automaticMinimum << 1 |
                                       a.automaticMaximum << 2 | (a.titleAngle & 0xFFFF) << 3));
        if (range) {
            Add(a.minimum);
            Add(a.maximum);
        }
        Add(a.increment);
        Add(a.title);
        Add(a.labelFormat);
        Add(static_cast<std::uint64_t>(a.customLabels.size()));
    }
    std::uint64_t Value() const { return value_; }

private:
    std::uint64_t value_ = 14695981039346656037ull;
};

}  // namespace

namespace {

std::uint64_t Fingerprint(const ChartModel& m, bool counts) {
    PictureHash h;
    if (counts) h.Add(static_cast<std::uint64_t>(m.revision));
    h.Add(m.header);
    h.Add(static_cast<std::uint64_t>(m.headerVisible | m.legendVisible << 1 | m.view3D << 2 |
                                     m.zoomed << 3 | m.footer.visible << 4));
    h.Add(m.headerFont);
    h.Add(m.footer.text);
    h.Add(m.footer.font);
    h.Add(static_cast<std::uint64_t>(m.legendPosition));
    for (const auto& [index, text] : m.legendTexts) {
        h.Add(static_cast<std::uint64_t>(index));
        h.Add(text);
    }
    const ChartPanel& p = m.panel;
    h.Add(static_cast<std::uint64_t>(p.colour) | std::uint64_t{p.gradientStart} << 32);
    h.Add(static_cast<std::uint64_t>(p.gradientEnd) | std::uint64_t{p.borderColour} << 32);
    h.Add(static_cast<std::uint64_t>(p.gradientVisible | p.borderVisible << 1 |
                                     (p.bevelOuter & 0xFF) << 2 | (p.bevelInner & 0xFF) << 10 |
                                     (p.rounding & 0xFFFF) << 18));
    h.Add(static_cast<std::uint64_t>(m.depth3D));
    h.Add(m.valueAxis);
    // The settings leave the time axis' range out: a drawing by columns follows its moves.
    h.Add(m.timeAxis, counts);
    for (const ChartSeries& s : m.Series()) {
        h.Add(static_cast<std::uint64_t>(s.kind) | std::uint64_t{s.colour} << 32);
        // A derived series' points follow its source's (worked out at each drawing).
        if (counts && s.function == kFunctionNone)
            h.Add(static_cast<std::uint64_t>(s.points.size()));
        h.Add(s.title);
        h.Add(static_cast<std::uint64_t>(s.xDateTime | s.marksVisible << 1 | s.edgeVisible << 2 |
                                         (s.transparency & 0xFFFF) << 3 |
                                         std::uint64_t{s.edgeColour} << 24));
        h.Add(static_cast<std::uint64_t>(s.function));
        h.Add(s.source);
        if (IsGaugeKind(s.kind)) {
            h.Add(s.gauge.value);
            h.Add(s.gauge.maximum);
            h.Add(s.gauge.text);
        }
    }
    return h.Value();
}

}  // namespace

std::uint64_t DrawingFingerprint(const ChartModel& model) { return Fingerprint(model, true); }

std::uint64_t SettingsFingerprint(const ChartModel& model) { return Fingerprint(model, false); }

void ChartPicture::Note(Slot& slot, const ChartModel& model, std::uint64_t fingerprint) {
    slot.fingerprint = fingerprint;
    slot.drawn = true;
    slot.revision = model.revision;
    slot.growth = model.growth;
    slot.axisMoves = model.axisMoves;
    slot.timeMin = model.timeAxis.minimum;
    slot.timeMax = model.timeAxis.maximum;
    slot.series.clear();
    for (const ChartSeries& s : model.Series())
        slot.series.push_back(SeriesMark{s.id, s.dropped, s.points.size()});
}

bool ChartPicture::ColumnsToDraw(const Slot& slot, const ChartModel& model,
                                 const ChartLayout& layout, int shift, Columns* out) {
    // Nothing but points added and removed, and the time axis moved, through the model's
    // methods since the drawing, and nothing else written on the model itself.
    if (!slot.drawn || !slot.byColumns ||
        model.revision - slot.revision !=
            (model.growth - slot.growth) + (model.axisMoves - slot.axisMoves) ||
        model.SeriesCount() != static_cast<int>(slot.series.size()))
        return false;
    const RECT& plot = layout.plot;
    // The columns to draw again: from the plot's left to the new first point of a series that
    // lost points, and from the last kept point of one that gained them to the plot's right.
    Columns columns{plot.left + 1, plot.right};
    for (int i = 0; i < model.SeriesCount(); ++i) {
        const ChartSeries& s = *model.SeriesAt(i);
        const SeriesMark& was = slot.series[static_cast<std::size_t>(i)];
        if (s.id != was.id || s.dropped < was.dropped || s.dropped - was.dropped > was.size)
            return false;
        const std::size_t kept = was.size - static_cast<std::size_t>(s.dropped - was.dropped);
        // More points added than the plot has columns are drawn whole (and looked at once).
        if (s.points.size() < kept || s.points.size() == 1 ||
            s.points.size() - kept >
                static_cast<std::size_t>(std::max<LONG>(1, plot.right - plot.left)))
            return false;
        // The drawing's points ascended; so must the ones added after them.
        for (std::size_t k = kept > 0 ? kept - 1 : 0; k < s.points.size(); ++k) {
            const ChartPoint& p = s.points[k];
            if (!std::isfinite(p.x) || !std::isfinite(p.y) ||
                (k > 0 && !(p.x >= s.points[k - 1].x)))
                return false;
        }
        // Scrolled by `shift` columns, every kept point must land where the new axis puts it
        // (the axis moved by whole columns, up to the rounding of its ends).
        if (shift != 0 && !PointsMovedBy(s, kept, slot.layout, layout, shift)) return false;
        if (s.dropped != was.dropped)
            columns.leftEnd = std::max(
                columns.leftEnd, kept == 0 ? plot.right : XToScreen(layout, s.points[0].x) + 1);
        if (s.points.size() > kept)
            columns.rightStart =
                std::min(columns.rightStart,
                         kept == 0 ? plot.left : XToScreen(layout, s.points[kept - 1].x));
    }
    // The columns the scroll brings in.
    columns.rightStart = std::min<int>(columns.rightStart, plot.right - shift);
    // Settings written on the model itself.
    if (SettingsFingerprint(model) != slot.settings) return false;
    if (columns.leftEnd >= columns.rightStart) columns = Columns{plot.right, plot.left};
    *out = columns;
    return true;
}

bool ChartPicture::SameTimeAxis(const Slot& slot, const ChartModel& model) {
    return model.timeAxis.minimum == slot.timeMin && model.timeAxis.maximum == slot.timeMax;
}

const ChartLayout& ChartPicture::LayoutAt(const Slot& slot, const ChartModel& model, HDC dc) const {
    // Keyed by the drawing's fingerprint: settings written on the model itself count too.
    const std::uint64_t fingerprint = DrawingFingerprint(model);
    if (!layout_.valid || layout_.fingerprint != fingerprint || layout_.width != slot.width ||
        layout_.height != slot.height) {
        // Settings that stand since a drawing by columns (the time axis' range aside): that
        // drawing's layout, the time axis' ends and their labels' room worked out again.
        const RECT area{0, 0, slot.width, slot.height};
        layout_.layout = slot.drawn && slot.byColumns && SettingsFingerprint(model) == slot.settings
                             ? LayoutMovedTimeAxis(model, dc, area, slot.layout)
                             : LayoutChart(model, dc, area);
        layout_.valid = true;
        layout_.fingerprint = fingerprint;
        layout_.width = slot.width;
        layout_.height = slot.height;
    }
    return layout_.layout;
}

bool ChartPicture::KeptPlot(int width, int height, RECT* plot) const {
    const Slot* slot = Find(width, height);
    if (slot == nullptr || !slot->drawn) return false;
    *plot = slot->layout.plot;
    return true;
}

int ChartPicture::ScrollShift(const Slot& slot, const ChartModel& model, HDC memory,
                              ChartLayout* layout, PlotGrid* grid) const {
    // The rest of what RedrawsByColumns asks stands with the drawing's settings and points,
    // which ColumnsToDraw looks at: only the moved axis' range is new.
    const double timeSpan = model.timeAxis.maximum - model.timeAxis.minimum;
    if (!slot.drawn || !slot.byColumns || !(timeSpan > 0) || !std::isfinite(timeSpan)) return 0;
    const ChartLayout& was = slot.layout;
    *layout = LayoutAt(slot, model, memory);
    const RECT& plot = layout->plot;
    if (!layout->axes || plot.left != was.plot.left || plot.top != was.plot.top ||
        plot.right != was.plot.right || plot.bottom != was.plot.bottom ||
        layout->yMin != was.yMin || layout->yMax != was.yMax)
        return 0;
    // The axis kept its span and moved ahead by a whole number of columns.
    const int width = plot.right - plot.left;
    const double span = was.xMax - was.xMin;
    const double columns = (layout->xMin - was.xMin) / span * width;
    const int shift = static_cast<int>(std::lround(columns));
    if (!(span > 0) || shift < 1 || shift >= width - 1 || std::fabs(columns - shift) > 1e-6 ||
        std::fabs((layout->xMax - layout->xMin) - span) > span * 1e-9)
        return 0;
    // The grid: the value axis' rows stand with its range, the plot and the settings (which
    // ColumnsToDraw compares); the kept columns' lines must have moved with them. Measured on
    // the kept measuring context: a fresh one would make its font again.
    grid->rows = slot.grid.rows;
    grid->columns = TimeGridColumns(model, *layout, measure_ != nullptr ? measure_ : memory);
    const auto kept = [&](const std::vector<int>& columnsOf, int by) {
        std::vector<int> out;
        for (const int c : columnsOf)
            if (c - by > plot.left && c - by < plot.right - shift) out.push_back(c - by);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    };
    if (kept(grid->columns, 0) != kept(slot.grid.columns, shift)) return 0;
    return shift;
}

bool ChartPicture::DrawByColumns(Slot& slot, const ChartModel& model, HDC memory) {
    Columns columns;
    int shift = 0;
    ChartLayout layout = slot.layout;
    PlotGrid grid;
    if (!SameTimeAxis(slot, model)) {
        shift = ScrollShift(slot, model, memory, &layout, &grid);
        if (shift == 0 || slot.bits == nullptr) return false;
    }
    if (!ColumnsToDraw(slot, model, layout, shift, &columns)) return false;
    const RECT& plot = layout.plot;
    if (shift != 0) {
        // The plot's inside moves left by `shift` columns; the columns it uncovers, and the
        // time axis' labels below it, are drawn again.
        const int inside = plot.right - plot.left - 1;
        for (int y = plot.top + 1; y < plot.bottom; ++y) {
            std::uint32_t* row = slot.bits + static_cast<std::size_t>(y) * slot.width;
            std::memmove(row + plot.left + 1, row + plot.left + 1 + shift,
                         static_cast<std::size_t>(inside - shift) * sizeof *row);
        }
        slot.layout = layout;
        slot.grid = std::move(grid);
        const RECT area{0, 0, slot.width, slot.height};
        // Drawn from the layout just worked out: the labels' rows need not lay the chart out.
        RedrawTimeLabels(model, memory, area, TimeLabelRows(layout, memory, area), &layout);
    }
    if (columns.leftEnd > columns.rightStart) {
        // The two ends meet: the whole plot.
        RedrawPlotColumns(model, slot.layout, slot.grid, memory, plot.left, plot.right);
    } else {
        RedrawPlotColumns(model, slot.layout, slot.grid, memory, plot.left, columns.leftEnd);
        RedrawPlotColumns(model, slot.layout, slot.grid, memory, columns.rightStart, plot.right);
    }
    if (shift != 0) ++scrolls_;
    return true;
}

int ChartPicture::MovedAxisDamage(const Slot& slot, const ChartModel& model, RECT parts[2]) const {
    // Nothing but the time axis' range and the points changed, and the plot keeps its place
    // and value range: a drawing, scrolled or whole, changes only the plot's inside and the
    // time axis' labels.
    if (!slot.drawn || !slot.byColumns ||
        model.revision - slot.revision !=
            (model.growth - slot.growth) + (model.axisMoves - slot.axisMoves) ||
        SettingsFingerprint(model) != slot.settings)
        return -1;
    if (measure_ == nullptr) measure_ = CreateCompatibleDC(nullptr);
    if (measure_ == nullptr) return -1;
    const RECT area{0, 0, slot.width, slot.height};
    const ChartLayout layout = LayoutAt(slot, model, measure_);
    const RECT rows = TimeLabelRows(layout, measure_, area);
    const RECT& plot = layout.plot;
    const RECT& was = slot.layout.plot;
    if (!layout.axes || plot.left != was.left || plot.top != was.top || plot.right != was.right ||
        plot.bottom != was.bottom || layout.yMin != slot.layout.yMin ||
        layout.yMax != slot.layout.yMax)
        return -1;
    parts[0] = RECT{plot.left + 1, plot.top + 1, plot.right, plot.bottom};
    parts[1] = rows;
    return 2;
}

int ChartPicture::Damage(const ChartModel& model, int width, int height, RECT parts[2]) const {
    const Slot* slot = Find(width, height);
    if (slot != nullptr && !SameTimeAxis(*slot, model)) return MovedAxisDamage(*slot, model, parts);
    Columns columns;
    if (slot == nullptr || !ColumnsToDraw(*slot, model, slot->layout, 0, &columns)) return -1;
    const RECT& plot = slot->layout.plot;
    if (columns.leftEnd > columns.rightStart) {
        parts[0] = RECT{plot.left + 1, plot.top + 1, plot.right, plot.bottom};
        return 1;
    }
    int n = 0;
    if (columns.leftEnd > plot.left + 1)
        parts[n++] = RECT{plot.left + 1, plot.top + 1, columns.leftEnd, plot.bottom};
    if (columns.rightStart < plot.right)
        parts[n++] = RECT{std::max<LONG>(columns.rightStart, plot.left + 1), plot.top + 1,
                          plot.right, plot.bottom};
    return n;
}

const ChartPicture::Slot* ChartPicture::Find(int width, int height) const {
    for (const Slot& slot : slots_)
        if (slot.bitmap != nullptr && slot.width == width && slot.height == height) return &slot;
    return nullptr;
}

bool ChartPicture::Stale(const ChartModel& model, int width, int height) const {
    const Slot* slot = Find(width, height);
    return slot == nullptr || !slot->drawn || DrawingFingerprint(model) != slot->fingerprint;
}

bool ChartPicture::Paint(ChartModel& model, HDC dc, int width, int height) {
    if (width < 1 || height < 1) return false;
    const std::uint64_t fingerprint = DrawingFingerprint(model);
    Slot* slot = const_cast<Slot*>(Find(width, height));
    if (slot == nullptr) {
        slot = slots_[0].used <= slots_[1].used ? &slots_[0] : &slots_[1];
        Free(*slot);
        slot->bitmap = tarvex::gfx::CreateDib32(width, height, &slot->bits, true);
        if (slot->bitmap == nullptr) return false;
        slot->width = width;
        slot->height = height;
    }
    // A drawing of another size made before the model changed is of no further use.
    for (Slot& other : slots_)
        if (&other != slot && other.drawn && other.fingerprint != fingerprint) Free(other);
    HDC memory = CreateCompatibleDC(dc);
    if (memory == nullptr) return false;
    const HGDIOBJ old = SelectObject(memory, slot->bitmap);
    if (!slot->drawn || slot->fingerprint != fingerprint) {
        if (slot->drawn && DrawByColumns(*slot, model, memory)) {
            ++columnDrawings_;
        } else {
            model.UpdateDerived();
            slot->layout = DrawChart(model, memory, RECT{0, 0, width, height}, &slot->grid);
            slot->byColumns = RedrawsByColumns(model);
            slot->settings = slot->byColumns ? SettingsFingerprint(model) : 0;
            ++drawings_;
        }
        Note(*slot, model, fingerprint);
    }
    slot->used = ++clock_;
    const bool copied = BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY) != FALSE;
    SelectObject(memory, old);
    DeleteDC(memory);
    return copied;
}

void ChartPicture::Free(Slot& slot) {
    if (slot.bitmap != nullptr) DeleteObject(slot.bitmap);
    slot = Slot{};
}

void ChartPicture::Release() {
    for (Slot& slot : slots_) Free(slot);
    layout_ = KeptLayout{};
    if (measure_ != nullptr) DeleteDC(measure_);
    measure_ = nullptr;
}

}  // namespace chart
