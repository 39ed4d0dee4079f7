/*
 * Turns a chart model into pixels through GDI. Layout first settles who takes the chart (axes, a
 * pie or a gauge), the plot rectangle and the axis ranges. The drawing steps, hit testing and
 * partial redraws then read that one ChartLayout, with XToScreen and YToScreen as the shared
 * mapping from values to pixels. Text is measured with whatever font the device context holds, so
 * the public functions that lay out select the stock GUI font first and put the old one back.
 * RedrawTimeLabels and RedrawPlotColumns repaint parts of a drawing made earlier and match it only
 * when given its layout and grid. The image functions run the same drawing on a bitmap of their
 * own.
 */
#include "chart/chart_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi_surface.h"
#include "series_outline.h"

namespace chart {

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kFrame = 0x808080;
constexpr COLORREF kGrid = 0xE0E0E0;
constexpr COLORREF kText = 0x000000;
constexpr double kPi = 3.14159265358979323846;
constexpr int kMaxDepth = 16;  // pixels a 3D bar recedes at most

// A pen and brush selected for one drawing step, put back afterwards.
class ChartTools {
public:
    // Without `fill` the stock null brush is selected, so shapes are drawn as outlines and what
    // lies inside them stays. That brush belongs to the system, which is why `ownBrush_` records
    // whether there is one to delete.
    ChartTools(HDC dc, COLORREF pen, COLORREF brush, bool fill)
        : dc_(dc),
          pen_(CreatePen(PS_SOLID, 1, pen)),
          brush_(fill ? CreateSolidBrush(brush) : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))),
          ownBrush_(fill) {
        oldPen_ = SelectObject(dc_, pen_);
        oldBrush_ = SelectObject(dc_, brush_);
    }
    // The old objects go back before the own ones are deleted, since GDI does not delete a pen or
    // brush that is still selected. Nested tools on one device context must end in reverse order,
    // as scopes do, or an outer pen would be replaced by a deleted one.
    ~ChartTools() {
        SelectObject(dc_, oldPen_);
        SelectObject(dc_, oldBrush_);
        DeleteObject(pen_);
        if (ownBrush_) DeleteObject(brush_);
    }
    // A copy would restore and delete the same handles a second time.
    ChartTools(const ChartTools&) = delete;
    ChartTools& operator=(const ChartTools&) = delete;

private:
    HDC dc_;
    HPEN pen_;
    HBRUSH brush_;
    bool ownBrush_;
    HGDIOBJ oldPen_ = nullptr, oldBrush_ = nullptr;
};

// Measures in the font selected at the moment. An empty text is 0 by 0, which LinesWidth relies on
// for labels that have no second line.
SIZE TextSize(HDC dc, const std::string& text) {
    SIZE size{0, 0};
    if (!text.empty()) GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

// `box` is taken by value because DrawText may write to its rectangle. DT_SINGLELINE is what makes
// DT_VCENTER and DT_BOTTOM work, and DT_NOPREFIX draws an ampersand in a title as it stands
// instead of underlining the next letter.
void Text(HDC dc, const std::string& text, RECT box, UINT format) {
    if (text.empty()) return;
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &box,
             format | DT_SINGLELINE | DT_NOPREFIX);
}

// Tells whether a series is drawn against the axes. Pies and gauges take no part in ranges, bar
// slots or marks, and Layout uses this to decide whether the chart has axes.
bool Drawable(const ChartSeries& s) { return s.kind != kSeriesPie && !IsGaugeKind(s.kind); }

// A font made from a model's font (its face name and points; the stock font for the chart's
// own), selected for one drawing step and put back afterwards.
class ChartFontTool {
public:
    // A name without a size gets 9 points and a size without a name gets Tahoma; with neither, no
    // font is made and the stock one is selected.
    ChartFontTool(HDC dc, const std::string& name, int points) : dc_(dc) {
        if (!name.empty() || points > 0) {
            LOGFONT lf{};
            // A negative height asks for the character height rather than the cell height. Points
            // become pixels at 96 per inch in whole numbers: 9 points give -9 * 96 / 72 = -12, and
            // 10 give -13. Sizes above 200 points count as 200.
            lf.lfHeight = -(points > 0 ? std::min(points, 200) : 9) * 96 / 72;
            lf.lfWeight = FW_NORMAL;
            lf.lfCharSet = DEFAULT_CHARSET;
            const std::string face = name.empty() ? std::string("Tahoma") : name;
            // A face name longer than the field is cut and still ends in a zero.
            std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", face.c_str());
            font_ = CreateFontIndirect(&lf);
        }
        // When the font could not be made the stock font stands in, so there is something valid to
        // select and to measure with.
        old_ = SelectObject(
            dc_, font_ != nullptr ? static_cast<HGDIOBJ>(font_) : GetStockObject(DEFAULT_GUI_FONT));
    }
    ChartFontTool(HDC dc, const ChartFont& font) : ChartFontTool(dc, font.name, font.size) {}
    // The font is deselected before it is deleted; the stock font is left alone because `font_` is
    // null then.
    ~ChartFontTool() {
        SelectObject(dc_, old_);
        if (font_ != nullptr) DeleteObject(font_);
    }
    ChartFontTool(const ChartFontTool&) = delete;
    ChartFontTool& operator=(const ChartFontTool&) = delete;

private:
    HDC dc_;
    HFONT font_ = nullptr;
    HGDIOBJ old_ = nullptr;
};

// Layout and DrawChartParts both ask this and FooterShown, so room is set aside exactly when the
// text is drawn.
bool HeaderShown(const ChartModel& model) { return model.headerVisible && !model.header.empty(); }
bool FooterShown(const ChartModel& model) {
    return model.footer.visible && !model.footer.text.empty();
}

// The height of one line in the given font, at least 14 pixels. The font is selected only for the
// measuring and is gone again on return, so callers go on in their own font. Layout and
// DrawChartParts must both use this for the header's room and its box to agree.
int FontLine(HDC dc, const ChartFont& font) {
    ChartFontTool tool(dc, font);
    return std::max<int>(14, TextSize(dc, "Ag").cy + 2);
}

// Rounds range / count up to 1, 2, 5 or 10 times a power of ten, so there are about `count` steps
// or fewer. For a range of 100 and a count of 7, raw is 14.3 and the magnitude 10; 10 is too
// small, so the step is 20. An empty or NaN range gives 1, which keeps callers from dividing by
// zero.
double NiceStep(double range, int count) {
    if (!(range > 0) || count < 1) return 1.0;
    const double raw = range / count;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * magnitude) return m * magnitude;
    // Reached when the rounding of the logarithm leaves raw slightly above ten magnitudes.
    return 10.0 * magnitude;
}

// What the axis series' points span together. `any` stays false until a finite point is met;
// `bars` asks Layout for half a slot of room at both ends of the time axis.
struct Ranges {
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    bool any = false;
    bool bars = false;
    double barStep = 0;  // the smallest gap between neighbouring bars' x values
};

// The range starts inverted, at plus and minus infinity, so the first finite point sets all four
// ends without a special case. Points with a value that is not finite are skipped, as they are
// when bars and marks are drawn.
Ranges DataRanges(const ChartModel& model) {
    Ranges r;
    r.xMin = r.yMin = std::numeric_limits<double>::infinity();
    r.xMax = r.yMax = -std::numeric_limits<double>::infinity();
    for (const auto& s : model.Series()) {
        if (!Drawable(s)) continue;
        // Bars and areas are filled from the zero line, so zero is taken into the value range even
        // when all their values lie to one side of it.
        if (s.kind == kSeriesBar || s.kind == kSeriesArea) {
            r.yMin = std::min(r.yMin, 0.0);
            r.yMax = std::max(r.yMax, 0.0);
            r.bars = r.bars || s.kind == kSeriesBar;
        }
        if (s.kind == kSeriesHorizontalBar) {
            // Rows at their y values, half a row of room above and below each.
            for (const auto& p : s.points) {
                if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
                r.yMin = std::min(r.yMin, p.y - 0.5);
                r.yMax = std::max(r.yMax, p.y + 0.5);
            }
        }
        const bool bar = s.kind == kSeriesBar;
        // Looks at neighbours in stored order and keeps the smallest gap above zero. Bars at 1, 1,
        // 3 and 4 have gaps 0, 2 and 1, which gives a step of 1; the repeated place does not
        // count, as a gap of zero would leave bars no width.
        for (size_t i = 0; bar && i + 1 < s.points.size(); ++i) {
            const double gap = std::fabs(s.points[i + 1].x - s.points[i].x);
            if (std::isfinite(gap) && gap > 0 && (r.barStep == 0 || gap < r.barStep))
                r.barStep = gap;
        }
        for (const auto& p : s.points) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
            r.any = true;
            r.xMin = std::min(r.xMin, p.x);
            r.xMax = std::max(r.xMax, p.x);
            r.yMin = std::min(r.yMin, p.y);
            r.yMax = std::max(r.yMax, p.y);
        }
    }
    // With no finite point both axes run from 0 to 1. This also throws away the infinite ends, and
    // any zero line taken in above, before they could reach the pixel mapping.
    if (!r.any) r = Ranges{0, 1, 0, 1, false, r.bars, 0};
    // A single bar, or bars all at one place, has no gap to go by and is given a slot of one unit.
    if (r.barStep == 0) r.barStep = 1.0;
    return r;
}

// Ticks of an axis: multiples of a step inside [low, high], at most 200.
std::vector<double> Ticks(double low, double high, double step) {
    std::vector<double> ticks;
    // Written with negations so that a NaN step or end also gives no ticks.
    if (!(step > 0) || !(high >= low)) return ticks;
    // A step far too fine for the range is replaced by one that makes about ten ticks, instead of
    // filling the axis with lines.
    if ((high - low) / step > 200) step = NiceStep(high - low, 10);
    // Starts at the first multiple of the step at or above `low`: for 3 to 17 in steps of 5,
    // ceil(0.6) * 5 = 5, then 10 and 15. The billionth of a step at both ends keeps a tick that
    // lies on an end when division or repeated adding has rounded it slightly outside.
    for (double v = std::ceil(low / step - 1e-9) * step; v <= high + step * 1e-9; v += step) {
        // Adding steps up from below zero can leave a tiny remainder where zero is meant; it is
        // made exactly 0 so that the label reads as zero.
        ticks.push_back(std::fabs(v) < step * 1e-9 ? 0.0 : v);
        // Also ends the loop when the step is so small beside v that adding it no longer changes
        // v.
        if (ticks.size() > 200) break;
    }
    return ticks;
}

// An increment set on the axis stands as long as it makes no more than 200 steps. Otherwise the
// step is chosen for about one label in 110 pixels: a plot 550 pixels wide has room for 5.
double TimeStep(const ChartModel& model, const ChartLayout& layout) {
    const double range = layout.xMax - layout.xMin;
    const int room = std::max(1, static_cast<int>((layout.plot.right - layout.plot.left) / 110));
    if (model.timeAxis.increment > 0 && range / model.timeAxis.increment <= 200)
        return model.timeAxis.increment;
    if (!model.TimeAxisIsDates()) return NiceStep(range, room);
    // Takes the first calendar step that needs no more labels than there is room for. A step of
    // 0.0 marks the end of the codes and also ends this loop; a range too long for all of them
    // falls to a round number of days.
    for (int code = 0;; ++code) {
        const double step = DateTimeStepDays(code);
        if (step == 0.0) return NiceStep(range, room);
        if (range / step <= room) return step;
    }
}

// As TimeStep, with one label to 36 pixels of height. For values 0 to 100 on a plot 180 pixels
// high the room is 5 and the step 20. The result depends on the plot's height, so the plot's top
// and bottom must be set in the layout before this is asked.
double ValueStep(const ChartModel& model, const ChartLayout& layout) {
    const double range = layout.yMax - layout.yMin;
    const int room = std::max(1, static_cast<int>((layout.plot.bottom - layout.plot.top) / 36));
    if (model.valueAxis.increment > 0 && range / model.valueAxis.increment <= 200)
        return model.valueAxis.increment;
    return NiceStep(range, room);
}

// The text of a time label, made here both when PlaceEndLabels measures room for the end labels
// and when TimeAxisLabels writes them, so the two agree.
std::string TimeLabel(const ChartModel& model, double x) {
    return model.TimeAxisIsDates() ? FormatChartDate(model.timeAxis.labelFormat, x)
                                   : FormatChartNumber(model.timeAxis.labelFormat, x);
}

// Legend lines: a pie's slices, else one line per drawable series.
std::vector<std::pair<std::string, COLORREF>> LegendEntries(const ChartModel& model,
                                                            const ChartLayout& layout) {
    // The layout must already say whether a pie or a gauge takes the chart, since that decides
    // what the lines stand for. An empty result means no legend, both for the room in Layout and
    // for DrawLegend.
    std::vector<std::pair<std::string, COLORREF>> entries;
    if (!model.legendVisible) return entries;
    if (layout.pieSeries >= 0) {
        const ChartSeries& s = *model.SeriesAt(layout.pieSeries);
        // Entry i is point i, so points that draw no slice (not finite, zero or negative) are
        // listed too.
        for (size_t i = 0; i < s.points.size(); ++i)
            entries.emplace_back(s.points[i].label,
                                 model.PointColour(layout.pieSeries, static_cast<int>(i)));
        return entries;
    }
    if (layout.gaugeSeries >= 0) return entries;
    // An untitled series is numbered by its place in the model, counting those that get no line.
    // With a line, a gauge and another line, all untitled, the legend reads "Series 1" and "Series
    // 3".
    for (int i = 0; i < model.SeriesCount(); ++i) {
        const ChartSeries& s = *model.SeriesAt(i);
        if (Drawable(s))
            entries.emplace_back(s.title.empty() ? "Series " + std::to_string(i + 1) : s.title,
                                 model.SeriesColour(i));
    }
    // These texts are keyed by the legend's line, not by the series: in a legend of "Series 1" and
    // "Series 3", item 1 renames "Series 3". Items beyond the lines are ignored.
    for (const auto& [item, text] : model.legendTexts)
        if (item >= 0 && item < static_cast<int>(entries.size()))
            entries[static_cast<size_t>(item)].first = text;
    return entries;
}

// The widest text plus 34 pixels: DrawLegend starts the text 24 pixels in, after the colour
// square, and ends it 4 before the edge, which leaves 6 to spare.
int LegendWidth(HDC dc, const std::vector<std::pair<std::string, COLORREF>>& entries) {
    if (entries.empty()) return 0;
    int width = 0;
    for (const auto& e : entries) width = std::max<int>(width, TextSize(dc, e.first).cx);
    return width + 34;
}

// An end follows the data only when the whole axis and that end are both automatic, so switching
// off either one fixes it.
bool EndAutomatic(const ChartAxis& axis, bool minimum) {
    return axis.automatic && (minimum ? axis.automaticMinimum : axis.automaticMaximum);
}

// The ends of an axis: each set end stands, each automatic one follows the data. When the set
// ends leave no range (maximum not above minimum) the axis is automatic. Tells which ends
// follow the data.
struct AxisEnds {
    bool lowAutomatic = true;
    bool highAutomatic = true;
    bool Fixed() const { return !lowAutomatic && !highAutomatic; }
};
AxisEnds SetEnds(const ChartAxis& axis, double dataMin, double dataMax, double* low, double* high) {
    // For example, a minimum set to 50 with an automatic maximum over data from 0 to 20 gives 50
    // to 20, which is no range. The set end is then dropped and the axis runs from 0 to 20.
    AxisEnds ends{EndAutomatic(axis, true), EndAutomatic(axis, false)};
    *low = ends.lowAutomatic ? dataMin : axis.minimum;
    *high = ends.highAutomatic ? dataMax : axis.maximum;
    // The difference is tested too, as two finite ends can lie so far apart that it overflows.
    // When both ends were automatic already there is nothing to fall back to, and flat data is
    // returned flat; Layout widens it.
    if (!(*high > *low && std::isfinite(*high - *low)) &&
        (!ends.lowAutomatic || !ends.highAutomatic)) {
        *low = dataMin;
        *high = dataMax;
        ends = AxisEnds{};
    }
    return ends;
}

// A pie's labels stand beside their slices, kPieLabelGap pixels out from the circle. The radius
// is the largest (up to the plain one) that keeps every label inside the plot, so labels are not
// cut at the chart's edges. Labels with a blank may take two lines, split at the blank nearest
// their middle, when that leaves the circle larger; a pie whose labels cannot fit keeps a quarter
// of its plain radius.
constexpr int kPieLabelGap = 12;

// Half the plot's shorter side less 24 pixels for labels, never below 4. A plot of 300 by 200
// gives 76.
int PlainPieRadius(const RECT& p) {
    return std::max(4, std::min(p.right - p.left, p.bottom - p.top) / 2 - 24);
}

// A slice's label as drawn: one line, or two split at the blank nearest its middle.
struct PieLabelLines {
    std::string first, second;  // second empty: one line
};

// In "New South Wales", 15 characters, the blanks are at 3 and 9. Their distances are |6 - 15| = 9
// and |18 - 15| = 3, so it splits into "New South" and "Wales". The distances are doubled to stay
// in whole numbers for odd lengths.
PieLabelLines SplitPieLabel(const std::string& label, bool twoLines) {
    if (!twoLines) return {label, {}};
    const auto distance = [&](size_t at) {
        return at * 2 > label.size() ? at * 2 - label.size() : label.size() - at * 2;
    };
    size_t best = std::string::npos;
    for (size_t i = label.find(' '); i != std::string::npos; i = label.find(' ', i + 1)) {
        // A blank at the very start or end is no place to split, since one line would be empty. Of
        // two equally near blanks the earlier is kept.
        if (i > 0 && i + 1 < label.size() &&
            (best == std::string::npos || distance(i) < distance(best)))
            best = i;
    }
    if (best == std::string::npos) return {label, {}};
    return {label.substr(0, best), label.substr(best + 1)};
}

// The width of a label's longer line.
int LinesWidth(HDC dc, const PieLabelLines& lines) {
    return static_cast<int>(std::max(TextSize(dc, lines.first).cx, TextSize(dc, lines.second).cx));
}

// The sum of a pie's slices: its finite, positive values (the others draw no slice).
double PieTotal(const ChartSeries& s) {
    double total = 0.0;
    for (const auto& pt : s.points)
        if (std::isfinite(pt.y) && pt.y > 0) total += pt.y;
    return total;
}

// Walks the slices at the angles DrawPie will use and lowers the radius until each label fits. A
// label's mark stands at radius + kPieLabelGap along the slice's middle angle, so sideways (radius
// + gap) * |sin a| + width must stay within half the plot. This is solved for the radius, and the
// height in the same way.
int PieRadius(const ChartSeries& s, const RECT& p, HDC dc, bool twoLines) {
    const int plain = PlainPieRadius(p);
    const double total = PieTotal(s);
    if (!(total > 0)) return plain;
    const int cx = (p.left + p.right) / 2, cy = (p.top + p.bottom) / 2;
    // The centre is rounded to a whole pixel, so one side may be a pixel shorter; the shorter one
    // counts.
    const double halfWidth = std::min(cx - p.left, p.right - cx);
    const double halfHeight = std::min(cy - p.top, p.bottom - cy);
    const double line = std::max<int>(14, TextSize(dc, "Ag").cy + 2);
    double radius = plain;
    double start = 0.0;
    for (const auto& pt : s.points) {
        if (!std::isfinite(pt.y) || pt.y <= 0) continue;
        const double sweep = pt.y / total * 360.0;
        const double a = (start + sweep / 2) * kPi / 180.0;
        start += sweep;
        const PieLabelLines lines = SplitPieLabel(pt.label, twoLines);
        // The label's box runs from its mark outwards by its width (and 2 pixels on the right).
        const double width = LinesWidth(dc, lines) + 2;
        const double height = lines.second.empty() ? line : 2 * line;
        const double across = std::fabs(std::sin(a)), up = std::fabs(std::cos(a));
        // With half a plot of 150 pixels, a label of 42 with its margin, and a slice pointing
        // straight right, the radius may be at most 150 - 42 - 12 = 96. A mark straight above or
        // below the centre is skipped here, since the radius does not move it sideways and the
        // division would be by nearly zero.
        if (across > 1e-6) radius = std::min(radius, (halfWidth - width) / across - kPieLabelGap);
        // Only half the height counts, because the label is centred on its mark.
        if (up > 1e-6) radius = std::min(radius, (halfHeight - height / 2) / up - kPieLabelGap);
    }
    // Long labels can push the bound very low or below zero. The circle then keeps a quarter of
    // its plain size, 19 of 76 pixels for example, and labels may be cut.
    const int least = std::max(4, plain / 4);
    return std::max(least, static_cast<int>(std::floor(radius)));
}

// The plot's left and right edges from the layout's labelsLeft and labelsRight and its time
// axis' ends: room for the first time label, centred on the left edge, inside the area, and
// for the last one's right half.
void PlaceEndLabels(const ChartModel& model, HDC dc, const RECT& area, ChartLayout* layout) {
    // Starts from labelsLeft and labelsRight, not from the plot's present edges. That makes it
    // repeatable: LayoutMovedTimeAxis runs it again for new ends without the earlier room adding
    // up.
    RECT& plot = layout->plot;
    const int firstLabel = TextSize(dc, TimeLabel(model, layout->xMin)).cx;
    plot.left = std::max<int>(layout->labelsLeft, area.left + firstLabel / 2 + 4);
    // A last label 60 pixels wide takes 30 - 8 = 22 pixels off the right side, and in any case the
    // plot ends 32 pixels before the area does.
    const int lastLabel = TextSize(dc, TimeLabel(model, layout->xMax)).cx;
    // Its right half may reach into the gap before a legend on the right, never past the area.
    plot.right = std::min<int>(layout->labelsRight - std::max(0, lastLabel / 2 - 8),
                               area.right - lastLabel / 2 - 2);
    // In a very narrow window the plot still keeps 10 pixels, so that its width is not zero or
    // negative in the mappings.
    if (plot.right < plot.left + 10) plot.right = plot.left + 10;
}

// The order matters throughout: what takes the chart decides the legend, the legend and titles
// decide the plot's height, the height decides the value step, the step decides the value labels,
// and their width decides the plot's left edge. Expects the stock GUI font to be selected in `dc`.
ChartLayout Layout(const ChartModel& model, HDC dc, const RECT& area) {
    ChartLayout layout;
    for (int i = 0; i < model.SeriesCount(); ++i) {
        const ChartSeries& s = *model.SeriesAt(i);
        if (s.kind == kSeriesPie && layout.pieSeries < 0) layout.pieSeries = i;
        if (IsGaugeKind(s.kind) && layout.gaugeSeries < 0) layout.gaugeSeries = i;
    }
    bool drawable = false;
    for (const auto& s : model.Series()) drawable = drawable || Drawable(s);
    // A pie or a gauge takes the chart when no axis series comes before it.
    if (drawable) {
        // Only the first axis series is compared. A line followed by a pie is drawn with axes and
        // no pie; a pie followed by a line is drawn as the pie alone.
        for (int i = 0; i < model.SeriesCount(); ++i) {
            if (Drawable(*model.SeriesAt(i))) {
                if (layout.pieSeries > i) layout.pieSeries = -1;
                if (layout.gaugeSeries > i) layout.gaugeSeries = -1;
                break;
            }
        }
    }
    // When both a pie and a gauge are left, the earlier one takes the chart, so at most one index
    // stays set.
    if (layout.pieSeries >= 0 && layout.gaugeSeries >= 0) {
        if (layout.pieSeries < layout.gaugeSeries)
            layout.gaugeSeries = -1;
        else
            layout.pieSeries = -1;
    }
    const int line = std::max<int>(14, TextSize(dc, "Ag").cy + 2);
    RECT plot = area;
    plot.top += 6;
    if (HeaderShown(model)) plot.top += FontLine(dc, model.headerFont) + 4;
    plot.bottom -= 6;
    if (FooterShown(model)) plot.bottom -= FontLine(dc, model.footer.font) + 4;
    const auto entries = LegendEntries(model, layout);
    if (!entries.empty()) {
        // The same line height as in DrawLegend. Above or below the plot the legend is one row
        // whatever the number of entries; at the sides it takes its width.
        const int legendLine = std::max<int>(16, TextSize(dc, "Ag").cy + 4);
        switch (model.legendPosition) {
            case kLegendLeft:
                plot.left += LegendWidth(dc, entries) + 8;
                break;
            case kLegendTop:
                plot.top += legendLine + 12;
                break;
            case kLegendBottom:
                plot.bottom -= legendLine + 12;
                break;
            default:
                plot.right -= LegendWidth(dc, entries) + 8;
                break;
        }
    }
    plot.left += 8;
    layout.axes = layout.pieSeries < 0 && layout.gaugeSeries < 0;
    // A pie or gauge needs only the plot. The ranges stay at their defaults, and callers must look
    // at `axes` before they map values.
    if (!layout.axes) {
        layout.plot = plot;
        if (layout.pieSeries >= 0) {
            const ChartSeries& pie = *model.SeriesAt(layout.pieSeries);
            // The radius is worked out for labels on one line and again for split ones. Splitting
            // is chosen only when it makes the circle larger, so short labels stay whole.
            layout.pieRadius = PieRadius(pie, plot, dc, false);
            const int wrapped = PieRadius(pie, plot, dc, true);
            layout.pieLabelsWrap = wrapped > layout.pieRadius;
            if (layout.pieLabelsWrap) layout.pieRadius = wrapped;
        }
        return layout;
    }
    const Ranges data = DataRanges(model);
    layout.barStep = data.barStep;
    const ChartAxis& vx = model.valueAxis;
    const ChartAxis& tx = model.timeAxis;
    double dataXMin = data.xMin, dataXMax = data.xMax;
    // A bar is centred on its x value, so the first and last need half a slot more: bars at 1 to 5
    // with a step of 1 give an axis from 0.5 to 5.5.
    if (data.bars) {
        dataXMin -= data.barStep / 2;
        dataXMax += data.barStep / 2;
    }
    const AxisEnds yEnds = SetEnds(vx, data.yMin, data.yMax, &layout.yMin, &layout.yMax);
    // A single value, or values all alike, has no height: points all at 7 give 6 to 8.
    if (!yEnds.Fixed() && layout.yMax <= layout.yMin) {
        layout.yMin -= 1;
        layout.yMax += 1;
    }
    if (!SetEnds(tx, dataXMin, dataXMax, &layout.xMin, &layout.xMax).Fixed() &&
        layout.xMax <= layout.xMin) {
        layout.xMin -= 0.5;
        layout.xMax += 0.5;
    }
    // Room for the labels: the widest value label left, one line of time labels below.
    if (!vx.title.empty()) plot.top += line + line / 2;  // above the top value label
    plot.bottom -= line + 4;
    if (!tx.title.empty()) plot.bottom -= line;
    // ValueStep reads the plot's height from the layout, so the plot is stored here and again once
    // its left edge is known.
    layout.plot = plot;
    if (!yEnds.Fixed()) {
        // Round the automatic ends out to whole steps.
        const double step = ValueStep(model, layout);
        // Data from 3 to 97 with a step of 20 becomes 0 to 100. An end set on the axis is not
        // rounded, so it stays where the user put it.
        if (yEnds.lowAutomatic) layout.yMin = std::floor(layout.yMin / step) * step;
        if (yEnds.highAutomatic) layout.yMax = std::ceil(layout.yMax / step) * step;
        if (layout.yMax <= layout.yMin) layout.yMax = layout.yMin + step;
    }
    // The widest label sets the room. Ticks that SpacedLabels will later leave out are measured as
    // well, and custom labels count beside the ticks.
    int labelWidth = 0;
    for (double v : Ticks(layout.yMin, layout.yMax, ValueStep(model, layout)))
        labelWidth =
            std::max<int>(labelWidth, TextSize(dc, FormatChartNumber(vx.labelFormat, v)).cx);
    for (const auto& custom : vx.customLabels)
        labelWidth = std::max<int>(labelWidth, TextSize(dc, custom.second).cx);
    plot.left += labelWidth + 6;
    if (plot.bottom < plot.top + 10) plot.bottom = plot.top + 10;
    layout.plot = plot;
    // The edges before the end labels claim their room. They are kept in the layout so that a
    // moved time axis can be placed again without measuring the value labels.
    layout.labelsLeft = plot.left;
    layout.labelsRight = plot.right;
    PlaceEndLabels(model, dc, area, &layout);
    return layout;
}

void DrawLegend(const ChartModel& model, const ChartLayout& layout, HDC dc, const RECT& area) {
    const auto entries = LegendEntries(model, layout);
    if (entries.empty()) return;
    const int width = LegendWidth(dc, entries);
    const int line = std::max<int>(16, TextSize(dc, "Ag").cy + 4);
    const int count = static_cast<int>(entries.size());
    const bool row = model.legendPosition == kLegendTop || model.legendPosition == kLegendBottom;
    // The column at the right, level with the plot's top, is the default; the other positions
    // replace parts of it.
    RECT box{area.right - width - 6, layout.plot.top, area.right - 6,
             layout.plot.top + line * count + 8};
    if (model.legendPosition == kLegendLeft) {
        box.left = area.left + 6;
        box.right = box.left + width;
    } else if (row) {
        const int total = std::min<int>(width * count, area.right - area.left - 12);
        box.left = (area.left + area.right - total) / 2;
        box.right = box.left + total;
        // Below the plot the row is moved down by two lines to clear the time axis' labels and
        // title. A pie or gauge has neither, so there it stands right under the plot.
        box.top = model.legendPosition == kLegendTop ? layout.plot.top - line - 14
                                                     : layout.plot.bottom + 2 * line + 4;
        if (model.legendPosition == kLegendBottom && !layout.axes) box.top = layout.plot.bottom + 4;
        box.bottom = box.top + line + 8;
    }
    {
        ChartTools tools(dc, kFrame, kWhite, true);
        Rectangle(dc, box.left, box.top, box.right, box.bottom);
    }
    for (int i = 0; i < count; ++i) {
        const int left = row ? box.left + width * i : box.left;
        const int top = row ? box.top + 4 : box.top + 4 + line * i;
        {
            ChartTools tools(dc, kFrame, entries[i].second, true);
            // A colour square 12 wide and 10 high, centred on the line.
            Rectangle(dc, left + 6, top + line / 2 - 5, left + 18, top + line / 2 + 5);
        }
        Text(dc, entries[i].first, RECT{left + 24, top, left + width - 4, top + line},
             DT_LEFT | DT_VCENTER);
    }
}

// Bars whose points carry labels name their places on the time axis with them.
std::vector<std::pair<double, std::string>> PointLabels(const ChartModel& model) {
    std::vector<std::pair<double, std::string>> labels;
    for (const auto& s : model.Series()) {
        if (s.kind != kSeriesBar && s.kind != kSeriesHorizontalBar) continue;
        for (const auto& p : s.points)
            if (!p.label.empty() && std::isfinite(p.x)) labels.emplace_back(p.x, p.label);
        // The first bar series that has labels names the places; later ones are not mixed in.
        if (!labels.empty()) break;
    }
    return labels;
}

// Space between two labels of an axis, in pixels.
constexpr int kLabelGap = 4;

// The labels of an axis that can be read: those inside the range, from the lowest value up,
// each drawn only when it keeps clear of the last one drawn (a given increment, custom labels
// or one label per point can ask for more than the axis holds).
std::vector<std::pair<double, std::string>> SpacedLabels(
    std::vector<std::pair<double, std::string>> labels, double low, double high,
    const std::function<std::pair<int, int>(const std::pair<double, std::string>&)>& extent) {
    // The sort is stable so that, of two labels at the same value, the one given first is drawn
    // and the other is dropped as overlapping.
    std::stable_sort(labels.begin(), labels.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<double, std::string>> kept;
    int end = std::numeric_limits<int>::min();
    for (auto& l : labels) {
        // The negated test also drops a label whose value is NaN.
        if (!(l.first >= low && l.first <= high)) continue;
        const std::pair<int, int> from_to = extent(l);
        // With extents 0 to 30, 32 to 60 and 64 to 90, the second starts before 34 and is skipped.
        // The third is measured against the first, the last one kept, and stays.
        if (end != std::numeric_limits<int>::min() && from_to.first < end + kLabelGap) continue;
        end = from_to.second;
        kept.push_back(std::move(l));
    }
    return kept;
}

std::vector<std::pair<double, std::string>> TimeAxisLabels(const ChartModel& model,
                                                           const ChartLayout& layout, HDC dc) {
    // Custom labels come first, then the labels of the bars' points, and ticks only when there are
    // neither. The sets are not combined.
    std::vector<std::pair<double, std::string>> xLabels = model.timeAxis.customLabels;
    if (xLabels.empty()) xLabels = PointLabels(model);
    if (xLabels.empty())
        for (double v : Ticks(layout.xMin, layout.xMax, TimeStep(model, layout)))
            xLabels.emplace_back(v, TimeLabel(model, v));
    return SpacedLabels(std::move(xLabels), layout.xMin, layout.xMax, [&](const auto& l) {
        // The extent as drawn, centred on x with the odd pixel to the right: a label 31 wide at
        // 100 reaches from 85 to 116.
        const int x = XToScreen(layout, l.first);
        const int w = static_cast<int>(TextSize(dc, l.second).cx);
        return std::pair<int, int>{x - w / 2, x + (w + 1) / 2};
    });
}

// The labels of both axes as DrawAxes writes them (and draws their grid lines at).
struct AxisLabels {
    std::vector<std::pair<double, std::string>> y, x;
};

// Labels and grid lines both come from here, so a label left out for want of space has no grid
// line either.
AxisLabels LabelsOfAxes(const ChartModel& model, const ChartLayout& layout, HDC dc) {
    const int line = std::max<int>(14, TextSize(dc, "Ag").cy + 2);
    AxisLabels labels;
    labels.y = model.valueAxis.customLabels;
    if (labels.y.empty())
        for (double v : Ticks(layout.yMin, layout.yMax, ValueStep(model, layout)))
            labels.y.emplace_back(v, FormatChartNumber(model.valueAxis.labelFormat, v));
    // Upwards the screen's y falls: a label's extent is taken from its bottom edge up.
    labels.y = SpacedLabels(std::move(labels.y), layout.yMin, layout.yMax, [&](const auto& l) {
        // Negated so that a higher label has the larger extent, as SpacedLabels expects. With a
        // line of 14, a label at y 200 covers -207 to -193; the next at y 190 starts at -197,
        // below -193 + 4, and is skipped.
        const int y = YToScreen(layout, l.first);
        return std::pair<int, int>{-(y + line / 2), -(y - line / 2)};
    });
    labels.x = TimeAxisLabels(model, layout, dc);
    return labels;
}

// Where the grid lines at the labels of both axes lie.
PlotGrid GridOf(const ChartLayout& layout, const AxisLabels& labels) {
    // Lines keep the labels' order and may repeat, since several labels can fall on one pixel.
    // DrawGrid deals with repeats.
    PlotGrid grid;
    for (const auto& l : labels.y)
        if (l.first >= layout.yMin && l.first <= layout.yMax)
            grid.rows.push_back(YToScreen(layout, l.first));
    for (const auto& l : labels.x)
        if (l.first >= layout.xMin && l.first <= layout.xMax)
            grid.columns.push_back(XToScreen(layout, l.first));
    return grid;
}

// The grid lines across the plot.
void DrawGrid(const ChartLayout& layout, HDC dc, const PlotGrid& grid) {
    const RECT& p = layout.plot;
    ChartTools pen(dc, kGrid, kWhite, false);
    // A grid line drawn again on the same row or column changes no pixel (unless the pen
    // combines with what lies below): with one label per point of a long series most of
    // them would.
    const bool once = GetROP2(dc) == R2_COPYPEN;
    std::set<int> drawn;
    for (const int y : grid.rows) {
        if (once && !drawn.insert(y).second) continue;
        // LineTo leaves out its end pixel, so the line stops just before p.right, where the
        // frame's side lies.
        MoveToEx(dc, p.left, y, nullptr);
        LineTo(dc, p.right, y);
    }
    // Rows and columns share the set; without this a row at 120 would keep the column at 120 from
    // being drawn.
    drawn.clear();
    for (const int x : grid.columns) {
        if (once && !drawn.insert(x).second) continue;
        MoveToEx(dc, x, p.top, nullptr);
        LineTo(dc, x, p.bottom);
    }
}

// No rectangle means no limit, so everything meets it. Edges that only touch do not meet, as right
// and bottom lie outside a RECT.
bool Meets(const RECT& a, const RECT* only) {
    return only == nullptr || (a.left < only->right && only->left < a.right &&
                               a.top < only->bottom && only->top < a.bottom);
}

// A text's box widened by a line each way: its glyphs may stand a little outside it.
RECT TextReach(const RECT& box, int line) {
    return RECT{box.left - line, box.top - line, box.right + line, box.bottom + line};
}

// The axes, their labels and the grid; with `only`, what can reach into that rectangle alone
// (the caller clips to it).
void DrawAxes(const ChartModel& model, const ChartLayout& layout, HDC dc, const RECT& area,
              PlotGrid* gridOut, const RECT* only = nullptr) {
    const RECT& p = layout.plot;
    const int line = std::max<int>(14, TextSize(dc, "Ag").cy + 2);
    const AxisLabels labels = LabelsOfAxes(model, layout, dc);
    const std::vector<std::pair<double, std::string>>& yLabels = labels.y;
    const std::vector<std::pair<double, std::string>>& xLabels = labels.x;
    // Worked out even when the plot is not met, because the caller may want the grid although
    // nothing of it is drawn.
    PlotGrid grid = GridOf(layout, labels);
    // The grid and the frame keep to the plot and its frame.
    const bool plotMet = Meets(RECT{p.left, p.top, p.right + 1, p.bottom + 1}, only);
    if (plotMet) DrawGrid(layout, dc, grid);
    // Moved out after DrawGrid has used it; the grid must not be read past this point.
    if (gridOut != nullptr) *gridOut = std::move(grid);
    if (plotMet) {
        ChartTools frame(dc, kFrame, kWhite, false);
        // Rectangle leaves out its right and bottom edges, so with the added 1 the frame lies on
        // p.right and p.bottom. Series are clipped to the pixels between the frame's sides and
        // cannot paint over it. The null brush keeps the grid inside.
        Rectangle(dc, p.left, p.top, p.right + 1, p.bottom + 1);
    }
    const auto text = [&](const std::string& s, const RECT& box, UINT format) {
        if (Meets(TextReach(box, line), only)) Text(dc, s, box, format);
    };
    for (const auto& l : yLabels) {
        if (l.first < layout.yMin || l.first > layout.yMax) continue;
        const int y = YToScreen(layout, l.first);
        // The box reaches 400 pixels left so that right-aligned text ends 4 pixels before the plot
        // whatever its width; Layout has made the room.
        text(l.second, RECT{p.left - 400, y - line / 2, p.left - 4, y + line / 2},
             DT_RIGHT | DT_VCENTER);
    }
    for (const auto& l : xLabels) {
        if (l.first < layout.xMin || l.first > layout.xMax) continue;
        const int x = XToScreen(layout, l.first);
        text(l.second, RECT{x - 200, p.bottom + 3, x + 200, p.bottom + 3 + line},
             DT_CENTER | DT_TOP);
    }
    text(model.valueAxis.title,
         RECT{area.left + 4, p.top - line - line / 2 - 2, p.right, p.top - line / 2 - 2},
         DT_LEFT | DT_BOTTOM);
    text(model.timeAxis.title, RECT{p.left, p.bottom + line + 4, p.right, p.bottom + 2 * line + 4},
         DT_CENTER | DT_TOP);
}

// Pixels from one bar's place to the next.
double BarSlot(const ChartLayout& layout) {
    // An axis 10 units long over 400 pixels, with bars 1 unit apart, gives 40 pixels. The slot is
    // never wider than the plot, even when the step exceeds the range.
    const double span = layout.xMax - layout.xMin;
    if (!(span > 0) || !(layout.barStep > 0)) return 1.0;
    return std::min<double>(layout.plot.right - layout.plot.left,
                            layout.barStep / span * (layout.plot.right - layout.plot.left));
}

// Converting NaN or a value beyond int's range to int is undefined, and points far outside a set
// axis range can give such values. The limit also leaves room to add box sizes and widths without
// overflow.
int ClampPixel(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -30000.0, 30000.0));
}

// The outline of a whole series as drawn on `dc` with the tools selected there (NoteOutline'd).
SeriesOutline SeriesLine(const ChartSeries& s, const ChartLayout& layout, HDC dc) {
    // Call it with the pen already selected: CutsColumnsExactly looks at `dc` to tell whether
    // points sharing a column may be left out.
    SeriesOutline outline = OutlineOf(s, layout, 0, s.points.size(), CutsColumnsExactly(dc));
    NoteOutline(outline);
    return outline;
}

// The values of the series whose marks are shown, written above their points.
void DrawMarks(const ChartModel& model, const ChartLayout& layout, HDC dc) {
    // Runs after the plot's clip is lifted, so the value of a point near the top can stand above
    // the plot. Points outside the ranges are skipped here by their values, as the clip no longer
    // hides them.
    const int line = std::max<int>(14, TextSize(dc, "Ag").cy + 2);
    for (const auto& s : model.Series()) {
        if (!s.marksVisible || !Drawable(s)) continue;
        for (const auto& pt : s.points) {
            if (!std::isfinite(pt.x) || !std::isfinite(pt.y)) continue;
            if (pt.x < layout.xMin || pt.x > layout.xMax || pt.y < layout.yMin ||
                pt.y > layout.yMax)
                continue;
            const int x = XToScreen(layout, pt.x), y = YToScreen(layout, pt.y);
            Text(dc, FormatChartNumber(std::string(), pt.y),
                 RECT{x - 60, y - line - 2, x + 60, y - 2}, DT_CENTER | DT_BOTTOM);
        }
    }
}

// `colour` with `percent` of white let through (an area's transparency over the white panel).
COLORREF Lighter(COLORREF colour, int percent) {
    // Works on each colour part alone: at 50 percent, 0 becomes 255 * 50 / 100 = 127. At 0 percent
    // the colour is unchanged.
    const auto mix = [percent](int c) { return (c * (100 - percent) + 255 * percent) / 100; };
    return RGB(mix(GetRValue(colour)), mix(GetGValue(colour)), mix(GetBValue(colour)));
}

// An area's polygon: `outline` down to the base and back, and `fill`, the same polygon through
// fewer points with the same inside (ColumnEnds), or empty when it is `outline` itself.
struct AreaShape {
    std::vector<POINT> outline;
    std::vector<POINT> fill;
};

// Polygon(dc, shape.outline) with the selected pen and brush, the inside filled from the fill's
// fewer edges.
void DrawArea(HDC dc, const AreaShape& shape) {
    if (shape.fill.empty()) {
        Polygon(dc, shape.outline.data(), static_cast<int>(shape.outline.size()));
        return;
    }
    // The fill has fewer points than the outline, so its own border would be wrong. It is drawn
    // without a pen and the full outline goes on top.
    const HGDIOBJ pen = SelectObject(dc, GetStockObject(NULL_PEN));
    Polygon(dc, shape.fill.data(), static_cast<int>(shape.fill.size()));
    SelectObject(dc, pen);
    std::vector<POINT> closed = shape.outline;
    // Polyline does not close a shape as Polygon does; the first point is repeated for the last
    // side.
    closed.push_back(closed.front());
    Polyline(dc, closed.data(), static_cast<int>(closed.size()));
}

// Fills `area` in `colour` with `percent` of what lies below it let through (within `clip`), so
// that an area drawn over an earlier one leaves it visible. A copy of the covered pixels takes
// the opaque shape and is blended back; pixels outside the shape blend with themselves.
// False when the copy could not be made (the caller then fills over white).
bool FillSeeThrough(HDC dc, const AreaShape& area, COLORREF colour, int percent, const RECT& clip) {
    const std::vector<POINT>& shape = area.outline;
    // Starts inside out so that the first point sets all four sides.
    RECT box{clip.right, clip.bottom, clip.left, clip.top};
    for (const POINT& pt : shape) {
        box.left = std::min<LONG>(box.left, pt.x);
        box.top = std::min<LONG>(box.top, pt.y);
        // One more than the point, because a RECT's right and bottom lie outside it.
        box.right = std::max<LONG>(box.right, pt.x + 1);
        box.bottom = std::max<LONG>(box.bottom, pt.y + 1);
    }
    box.left = std::max(box.left, clip.left);
    box.top = std::max(box.top, clip.top);
    box.right = std::min(box.right, clip.right);
    box.bottom = std::min(box.bottom, clip.bottom);
    const int w = box.right - box.left, h = box.bottom - box.top;
    // Nothing of the area is visible. True tells the caller that the work is done, so it does not
    // fill opaquely instead.
    if (w <= 0 || h <= 0) return true;
    HDC copy = CreateCompatibleDC(dc);
    if (copy == nullptr) return false;
    HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
    if (bitmap == nullptr) {
        DeleteDC(copy);
        return false;
    }
    HGDIOBJ old = SelectObject(copy, bitmap);
    bool done = BitBlt(copy, 0, 0, w, h, dc, box.left, box.top, SRCCOPY) != FALSE;
    if (done) {
        AreaShape moved = area;
        // Both rings move to the copy's origin together; they must stay in step for the inside and
        // the border to match.
        for (std::vector<POINT>* points : {&moved.outline, &moved.fill})
            for (POINT& pt : *points) {
                pt.x -= box.left;
                pt.y -= box.top;
            }
        {
            // The scope ends the tools before the copy's device context is taken apart, so their
            // pen and brush are deselected and deleted in time.
            ChartTools fill(copy, colour, colour, true);
            DrawArea(copy, moved);
        }
        // The share of the shape that is kept, rounded to 0 to 255: 30 percent let through gives
        // (255 * 70 + 50) / 100 = 179. The last field is 0, so one alpha holds for the whole box
        // and the pixels' own alpha bytes are not used.
        BLENDFUNCTION blend{
            AC_SRC_OVER, 0,
            static_cast<BYTE>((255 * (100 - std::clamp(percent, 0, 100)) + 50) / 100), 0};
        done = AlphaBlend(dc, box.left, box.top, w, h, copy, 0, 0, w, h, blend) != FALSE;
    }
    // The bitmap is deselected before it is deleted, on success and failure alike.
    SelectObject(copy, old);
    DeleteObject(bitmap);
    DeleteDC(copy);
    return done;
}

void DrawSeries(const ChartModel& model, const ChartLayout& layout, HDC dc) {
    const RECT& p = layout.plot;
    const int saved = SaveDC(dc);
    // The same inside that RedrawPlotColumns clips to, so a redraw of some columns touches the
    // same pixels as the whole drawing does.
    IntersectClipRect(dc, p.left + 1, p.top + 1, p.right, p.bottom);
    int barSeries = 0, barIndex = 0;
    size_t barPoints = 1;
    for (const auto& s : model.Series())
        if (s.kind == kSeriesBar) {
            // Counts the bar series first, because each one's bars take a share of the slot.
            ++barSeries;
            barPoints = std::max(barPoints, s.points.size());
        }
    // Bars and areas start at zero, or at the nearer edge when zero is off the axis: on a range
    // from 20 to 80 the base is 20, the plot's bottom.
    const double base = std::clamp(0.0, layout.yMin, layout.yMax);
    for (int i = 0; i < model.SeriesCount(); ++i) {
        const ChartSeries& s = *model.SeriesAt(i);
        const COLORREF colour = model.SeriesColour(i);
        if (s.kind == kSeriesLine || s.kind == kSeriesFastLine) {
            ChartTools tools(dc, colour, colour, false);
            const std::vector<POINT> points = SeriesLine(s, layout, dc).points;
            // A line through one point would draw nothing, so it becomes a square of 3 by 3
            // pixels.
            if (points.size() == 1)
                Rectangle(dc, points[0].x - 1, points[0].y - 1, points[0].x + 2, points[0].y + 2);
            else if (!points.empty())
                Polyline(dc, points.data(), static_cast<int>(points.size()));
        } else if (s.kind == kSeriesArea) {
            // The fill (here or in a see-through copy) and the edge are drawn with one-pixel
            // solid pens alike: the area's own tells whether its columns may be cut.
            SeriesOutline outline;
            {
                ChartTools tools(dc, colour, colour, true);
                outline = SeriesLine(s, layout, dc);
            }
            const std::vector<POINT>& points = outline.points;
            if (points.empty()) continue;
            const int y0 = YToScreen(layout, base);
            AreaShape shape;
            shape.outline = points;
            if (outline.cut) shape.fill = ColumnEnds(points);
            // Both rings are closed the same way: from the last point down to the base, then back
            // under the first. An empty fill must stay empty, since DrawArea takes that to mean
            // the outline is to be filled itself.
            for (std::vector<POINT>* ring : {&shape.outline, &shape.fill}) {
                if (ring->empty()) continue;
                ring->push_back(POINT{points.back().x, y0});
                ring->push_back(POINT{points.front().x, y0});
            }
            const RECT inside{p.left + 1, p.top + 1, p.right, p.bottom};
            // Without transparency, or when the copy failed, the area is filled directly with its
            // colour mixed towards white. That hides an earlier area below it, which is why the
            // see-through way is tried first.
            if (s.transparency <= 0 || !FillSeeThrough(dc, shape, colour, s.transparency, inside)) {
                const COLORREF shade = Lighter(colour, s.transparency);
                ChartTools fill(dc, shade, shade, true);
                DrawArea(dc, shape);
            }
            // The edge follows the data points alone, not the sides or the base, and is drawn last
            // so that the fill does not cover it.
            if (s.edgeVisible) {
                ChartTools edge(dc, s.edgeColour, kWhite, false);
                Polyline(dc, points.data(), static_cast<int>(points.size()));
            }
        } else if (s.kind == kSeriesHorizontalBar) {
            // Each point a bar along the time axis from its base (0, or the range's edge nearest
            // to it) to x, across its row y: a later, shorter bar covers the start of an earlier
            // one, so bars added longest first show the spans between their ends.
            const int x0 = XToScreen(layout, std::clamp(0.0, layout.xMin, layout.xMax));
            // Pixels from one row to the next. The bar takes three fifths, within 2 to 40 pixels:
            // rows 30 apart give bars 18 thick. HitTestPoint repeats this sum and must change with
            // it.
            const int row = std::abs(YToScreen(layout, 1.0) - YToScreen(layout, 0.0));
            const int thickness = std::clamp(row * 3 / 5, 2, 40);
            for (size_t k = 0; k < s.points.size(); ++k) {
                const ChartPoint& pt = s.points[k];
                if (!std::isfinite(pt.x) || !std::isfinite(pt.y)) continue;
                const int x = XToScreen(layout, pt.x);
                const int top = YToScreen(layout, pt.y) - thickness / 2;
                const COLORREF c = model.PointColour(i, static_cast<int>(k));
                ChartTools tools(dc, s.edgeVisible ? s.edgeColour : c, c, true);
                // The added 1 keeps a bar that ends at its base one pixel wide instead of
                // vanishing.
                Rectangle(dc, std::min(x0, x), top, std::max(x0, x) + 1, top + thickness);
            }
        } else if (s.kind == kSeriesBar) {
            // The bars of all series share 70 percent of a slot: 40 pixels and two series give 40
            // * 0.7 / 2 = 14 each. HitTestPoint uses the same share.
            const int width = std::max(1, static_cast<int>(BarSlot(layout) * 0.7 / barSeries));
            const int y0 = YToScreen(layout, base);
            for (size_t k = 0; k < s.points.size(); ++k) {
                const ChartPoint& pt = s.points[k];
                if (!std::isfinite(pt.x) || !std::isfinite(pt.y)) continue;
                // Places the group around the point: with two series 14 wide at x 100, the first
                // bar starts at 86 and the second at 100.
                const int left = XToScreen(layout, pt.x) - width * barSeries / 2 + width * barIndex;
                const int y = YToScreen(layout, pt.y);
                const COLORREF c = model.PointColour(i, static_cast<int>(k));
                const int top = std::min(y, y0), bottom = std::max(y, y0) + 1;
                // The receding top and side are drawn before the front, which then covers the
                // edges they share. The depth is a percentage of the bar's width, 10 pixels for 50
                // percent of 20, kept between 1 and kMaxDepth.
                if (model.view3D) {
                    // The bar's top and right side, receding up and right by the depth.
                    const int d =
                        std::clamp(width * std::clamp(model.depth3D, 0, 100) / 100, 1, kMaxDepth);
                    const COLORREF side =
                        RGB(GetRValue(c) * 3 / 4, GetGValue(c) * 3 / 4, GetBValue(c) * 3 / 4);
                    ChartTools tools(dc, kText, side, true);
                    const POINT face[] = {{left, top},
                                          {left + d, top - d},
                                          {left + width + d, top - d},
                                          {left + width + d, bottom - d},
                                          {left + width, bottom},
                                          {left + width, top}};
                    Polygon(dc, face, 6);
                }
                ChartTools tools(dc, s.edgeVisible ? s.edgeColour : c, c, true);
                Rectangle(dc, left, top, left + width, bottom);
            }
            // Counts bar series alone, also those without points, in step with `barSeries`.
            ++barIndex;
        }
    }
    (void)barPoints;
    RestoreDC(dc, saved);
    DrawMarks(model, layout, dc);
}

struct PieGeometry {
    int cx = 0, cy = 0, radius = 0;
    double total = 0.0;
};

// DrawPie and HitTestPoint both take their circle from here, so a click is tested against the
// circle that was drawn. A layout without a radius falls back to the plain one.
PieGeometry PieOf(const ChartSeries& s, const ChartLayout& layout) {
    PieGeometry g;
    const RECT& p = layout.plot;
    g.cx = (p.left + p.right) / 2;
    g.cy = (p.top + p.bottom) / 2;
    g.radius = layout.pieRadius > 0 ? layout.pieRadius : PlainPieRadius(p);
    g.total = PieTotal(s);
    return g;
}

// Angles are degrees clockwise from the top, so x takes the sine, and the cosine is subtracted
// because the screen's y grows downwards. With the centre at 100, 100 and a radius of 50, 90
// degrees gives 150, 100.
POINT OnCircle(const PieGeometry& g, double clockwiseFromTop, int radius) {
    const double a = clockwiseFromTop * kPi / 180.0;
    return POINT{g.cx + static_cast<int>(std::lround(radius * std::sin(a))),
                 g.cy - static_cast<int>(std::lround(radius * std::cos(a)))};
}

void DrawPie(const ChartModel& model, const ChartLayout& layout, HDC dc) {
    const ChartSeries& s = *model.SeriesAt(layout.pieSeries);
    const PieGeometry g = PieOf(s, layout);
    if (!(g.total > 0)) return;
    double start = 0.0;
    const int line = std::max<int>(14, TextSize(dc, "Ag").cy + 2);
    for (size_t i = 0; i < s.points.size(); ++i) {
        const double v = s.points[i].y;
        if (!std::isfinite(v) || v <= 0) continue;
        const double sweep = v / g.total * 360.0;
        const COLORREF c = model.PointColour(layout.pieSeries, static_cast<int>(i));
        {
            ChartTools tools(dc, kText, c, true);
            // One slice that takes the whole pie would start and end at the same point and show a
            // line from the centre; an ellipse shows none.
            if (sweep >= 359.999) {
                Ellipse(dc, g.cx - g.radius, g.cy - g.radius, g.cx + g.radius, g.cy + g.radius);
            } else {
                // GDI sweeps counter-clockwise from its start point: start at the slice's end.
                const POINT from = OnCircle(g, start + sweep, g.radius);
                const POINT to = OnCircle(g, start, g.radius);
                Pie(dc, g.cx - g.radius, g.cy - g.radius, g.cx + g.radius, g.cy + g.radius, from.x,
                    from.y, to.x, to.y);
            }
        }
        const POINT mark = OnCircle(g, start + sweep / 2, g.radius + kPieLabelGap);
        const PieLabelLines lines = SplitPieLabel(s.points[i].label, layout.pieLabelsWrap);
        const int w = LinesWidth(dc, lines);
        const bool right = mark.x >= g.cx;
        // Labels run away from the circle: on the right half they start at the mark, on the left
        // half they end there. The 2 extra pixels on the right are the ones PieRadius counted.
        const int left = right ? mark.x : mark.x - w, end = right ? mark.x + w + 2 : mark.x;
        const UINT format = (right ? DT_LEFT : DT_RIGHT) | DT_VCENTER;
        if (lines.second.empty()) {
            Text(dc, lines.first, RECT{left, mark.y - line / 2, end, mark.y + line / 2}, format);
        } else {
            // Two lines meet at the mark, so the pair is centred on it like a single line.
            Text(dc, lines.first, RECT{left, mark.y - line, end, mark.y}, format);
            Text(dc, lines.second, RECT{left, mark.y, end, mark.y + line}, format);
        }
        start += sweep;
    }
}

// A stretch of the dial's scale drawn as a ring between two radii.
void DrawGaugeBand(const PieGeometry& g, HDC dc, double from, double total, double maximum,
                   const ChartGaugeBand& band) {
    if (!band.visible || !std::isfinite(band.start) || !std::isfinite(band.end)) return;
    // The band's ends may come in either order and beyond the scale: 120 to 80 on a scale to 100
    // becomes 80 to 100. A band wholly outside shrinks to nothing and is skipped below.
    const double low = std::clamp(std::min(band.start, band.end), 0.0, maximum);
    const double high = std::clamp(std::max(band.start, band.end), 0.0, maximum);
    if (!(high > low)) return;
    const int outer = g.radius - 1, inner = std::max(1, g.radius - 7);
    std::vector<POINT> ring;
    constexpr int kSteps = 48;
    // One closed polygon: 49 points forward along the outer radius, then 49 back along the inner
    // one. The return must run backwards or the shape would cross itself. `maximum` is above zero,
    // as DrawGauge sees to.
    for (int k = 0; k <= kSteps; ++k)
        ring.push_back(
            OnCircle(g, from + total * (low + (high - low) * k / kSteps) / maximum, outer));
    for (int k = kSteps; k >= 0; --k)
        ring.push_back(
            OnCircle(g, from + total * (low + (high - low) * k / kSteps) / maximum, inner));
    ChartTools tools(dc, band.colour, band.colour, true);
    Polygon(dc, ring.data(), static_cast<int>(ring.size()));
}

void DrawGauge(const ChartModel& model, const ChartLayout& layout, HDC dc) {
    const ChartSeries& s = *model.SeriesAt(layout.gaugeSeries);
    const ChartGauge& gauge = s.gauge;
    PieGeometry g;
    const RECT& p = layout.plot;
    g.cx = (p.left + p.right) / 2;
    g.cy = (p.top + p.bottom) / 2;
    g.radius = std::max(8, std::min(p.right - p.left, p.bottom - p.top) / 2 - 10);
    // Values from callers may be anything: a dial needs finite, positive ones.
    const double total =
        std::isfinite(gauge.totalAngle) ? std::clamp(gauge.totalAngle, 10.0, 360.0) : 270.0;
    // The scale is centred on the top: 270 degrees run from -135 to 135, so half the maximum
    // points straight up.
    const double from = -total / 2;
    const double maximum =
        std::isfinite(gauge.maximum) && gauge.maximum > 1e-9 ? gauge.maximum : 100.0;
    {
        ChartTools face(dc, gauge.frameColour, gauge.faceColour, true);
        Ellipse(dc, g.cx - g.radius - 4, g.cy - g.radius - 4, g.cx + g.radius + 5,
                g.cy + g.radius + 5);
    }
    // Bands come before the rim, ticks and hand, which are drawn over them.
    for (const auto& band : gauge.bands) DrawGaugeBand(g, dc, from, total, maximum, band);
    {
        ChartTools rim(dc, kText, kWhite, false);
        std::vector<POINT> arc;
        for (int k = 0; k <= 96; ++k) arc.push_back(OnCircle(g, from + total * k / 96, g.radius));
        Polyline(dc, arc.data(), static_cast<int>(arc.size()));
        // A step that is missing, negative or not finite becomes a tenth of the maximum, and so
        // does one that would make more than 100 ticks.
        double step =
            std::isfinite(gauge.tickStep) && gauge.tickStep > 0 ? gauge.tickStep : maximum / 10;
        if (maximum / step > 100) step = maximum / 10;
        const int length = std::clamp(gauge.tickLength, 1, std::max(1, g.radius / 2));
        const int minorLength = std::clamp(gauge.minorTickLength, 0, length);
        const int minorCount = std::clamp(gauge.minorTickCount, 0, 20);
        ChartFontTool font(dc, std::string(), gauge.labelSize);
        const int line = std::max<int>(12, TextSize(dc, "Ag").cy + 2);
        int ticks = 0;
        // The billionth of a step keeps the last tick when adding has rounded it just above the
        // maximum. The count is a second limit on the loop.
        for (double v = 0; v <= maximum + step * 1e-9 && ticks <= 101; v += step, ++ticks) {
            const double a = from + total * v / maximum;
            const POINT outer = OnCircle(g, a, g.radius);
            const POINT inner = OnCircle(g, a, g.radius - length);
            MoveToEx(dc, outer.x, outer.y, nullptr);
            LineTo(dc, inner.x, inner.y);
            for (int m = 1; minorLength > 0 && m <= minorCount; ++m) {
                // Divides the gap to the next tick evenly: a step of 10 with 4 minor ticks puts
                // them at 2, 4, 6 and 8. Those past the maximum are left out, so none follow the
                // last tick.
                const double mv = v + step * m / (minorCount + 1);
                if (mv > maximum) break;
                const double ma = from + total * mv / maximum;
                const POINT o = OnCircle(g, ma, g.radius);
                const POINT in = OnCircle(g, ma, g.radius - minorLength);
                MoveToEx(dc, o.x, o.y, nullptr);
                LineTo(dc, in.x, in.y);
            }
            const POINT label = OnCircle(g, a, g.radius - length - line / 2 - 6);
            Text(dc, FormatChartNumber(std::string(), v),
                 RECT{label.x - 30, label.y - line / 2, label.x + 30, label.y + line / 2},
                 DT_CENTER | DT_VCENTER);
        }
    }
    // The hand stays on the scale whatever the value: too large rests at the maximum, negative or
    // not finite at 0.
    const double value = std::isfinite(gauge.value) ? std::clamp(gauge.value, 0.0, maximum) : 0.0;
    const COLORREF series = model.SeriesColour(layout.gaugeSeries);
    // kPaletteColour stands for no colour of its own; hand and centre then take the series'
    // colour.
    const COLORREF hand = gauge.handColour != kPaletteColour ? gauge.handColour : series;
    const COLORREF centre = gauge.centreColour != kPaletteColour ? gauge.centreColour : series;
    {
        ChartTools needle(dc, hand, hand, true);
        // A thin triangle: the tip 12 pixels inside the rim, the base 3 pixels to either side of
        // the centre at right angles to the hand.
        const POINT tip = OnCircle(g, from + total * value / maximum, g.radius - 12);
        const POINT side1 = OnCircle(g, from + total * value / maximum + 90, 3);
        const POINT side2 = OnCircle(g, from + total * value / maximum - 90, 3);
        const POINT shape[] = {tip, side1, side2};
        Polygon(dc, shape, 3);
        if (gauge.handOutline) {
            ChartTools outline(dc, kText, kWhite, false);
            Polygon(dc, shape, 3);
        }
    }
    // Drawn last to cover the hand's base.
    ChartTools hub(dc, gauge.centreOutline ? kText : centre, centre, true);
    Ellipse(dc, g.cx - 5, g.cy - 5, g.cx + 6, g.cy + 6);
}

// The numeric gauge: its value text centred in its font and colour, the markers above and
// below it.
void DrawNumericGauge(const ChartModel& model, const ChartLayout& layout, HDC dc) {
    const ChartGauge& gauge = model.SeriesAt(layout.gaugeSeries)->gauge;
    const RECT& p = layout.plot;
    const COLORREF oldColour = SetTextColor(dc, gauge.font.colour);
    {
        // Without a size of its own the number fills half the gauge's height.
        const int fit = std::clamp((p.bottom - p.top) * 72 / 96 / 2, 9, 72);
        ChartFontTool font(dc, gauge.font.name, gauge.font.size > 0 ? gauge.font.size : fit);
        Text(dc, gauge.text, p, DT_CENTER | DT_VCENTER);
    }
    // The number's font is gone by now, so the markers are measured and drawn in the stock font,
    // still in the gauge's colour.
    const int line = std::max<int>(14, TextSize(dc, "Ag").cy + 2);
    Text(dc, gauge.markers[0], RECT{p.left, p.top, p.right, p.top + line}, DT_CENTER | DT_TOP);
    Text(dc, gauge.markers[1], RECT{p.left, p.bottom - line, p.right, p.bottom},
         DT_CENTER | DT_BOTTOM);
    SetTextColor(dc, oldColour);
}

// The panel: its colour or gradient, bevels and border.
void DrawPanel(const ChartPanel& panel, HDC dc, const RECT& area) {
    if (panel.gradientVisible) {
        const int height = std::max<int>(1, area.bottom - area.top);
        const COLORREF a = panel.gradientStart, b = panel.gradientEnd;
        for (int y = area.top; y < area.bottom; ++y) {
            const int t = y - area.top;
            // The differences are taken as signed ints, so a part may also fall from start to end.
            // Each row gets a colour of its own across the whole width.
            const COLORREF c = RGB(GetRValue(a) + (GetRValue(b) - GetRValue(a)) * t / height,
                                   GetGValue(a) + (GetGValue(b) - GetGValue(a)) * t / height,
                                   GetBValue(a) + (GetBValue(b) - GetBValue(a)) * t / height);
            HBRUSH brush = CreateSolidBrush(c);
            const RECT row{area.left, y, area.right, y + 1};
            FillRect(dc, &row, brush);
            DeleteObject(brush);
        }
    } else {
        HBRUSH brush = CreateSolidBrush(panel.colour);
        FillRect(dc, &area, brush);
        DeleteObject(brush);
    }
    RECT edge = area;
    for (int bevel : {panel.bevelOuter, panel.bevelInner}) {
        // 1 looks raised, with light on the top and left, and 2 looks sunken, with the colours
        // exchanged. Any other value draws nothing and takes no room.
        if (bevel != 1 && bevel != 2) continue;
        const COLORREF light = bevel == 1 ? kWhite : kFrame;
        const COLORREF dark = bevel == 1 ? kFrame : kWhite;
        {
            ChartTools top(dc, light, kWhite, false);
            MoveToEx(dc, edge.left, edge.bottom - 1, nullptr);
            LineTo(dc, edge.left, edge.top);
            LineTo(dc, edge.right - 1, edge.top);
        }
        ChartTools bottom(dc, dark, kWhite, false);
        MoveToEx(dc, edge.right - 1, edge.top, nullptr);
        LineTo(dc, edge.right - 1, edge.bottom - 1);
        LineTo(dc, edge.left, edge.bottom - 1);
        // The inner bevel is drawn one pixel inside the outer one.
        InflateRect(&edge, -1, -1);
    }
    if (panel.borderVisible) {
        ChartTools border(dc, panel.borderColour, kWhite, false);
        // Doubled because RoundRect takes the corner ellipse's full width and height, not its
        // radius.
        const int r = std::clamp(panel.rounding, 0, 100) * 2;
        RoundRect(dc, area.left, area.top, area.right, area.bottom, r, r);
    }
}

}  // namespace

// Selects the font that DrawChartParts draws with. Measured in another font, the room for labels
// would not fit what is drawn.
ChartLayout LayoutChart(const ChartModel& model, HDC dc, const RECT& area) {
    const HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    ChartLayout layout = Layout(model, dc, area);
    SelectObject(dc, old);
    return layout;
}

ChartLayout LayoutMovedTimeAxis(const ChartModel& model, HDC dc, const RECT& area,
                                const ChartLayout& kept) {
    const ChartAxis& tx = model.timeAxis;
    // Only an axis with both ends set can be moved this way. An automatic end depends on the
    // points, and ends without a finite range would not be used as they stand, so those cases are
    // laid out in full.
    if (!kept.axes || EndAutomatic(tx, true) || EndAutomatic(tx, false) ||
        !(tx.maximum > tx.minimum) || !std::isfinite(tx.maximum - tx.minimum))
        return LayoutChart(model, dc, area);
    const HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    // The value range, its labels' width, the legend's room and the bar step are taken over
    // unchecked. The caller must know that nothing but the time axis' range and the points has
    // changed.
    ChartLayout layout = kept;
    layout.xMin = tx.minimum;
    layout.xMax = tx.maximum;
    PlaceEndLabels(model, dc, area, &layout);
    SelectObject(dc, old);
    return layout;
}

std::vector<std::pair<int, std::string>> TimeAxisLabelPlaces(const ChartModel& model, HDC dc,
                                                             const RECT& area) {
    const HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    const ChartLayout layout = Layout(model, dc, area);
    // Stays empty for a pie or a gauge, which have no time axis.
    std::vector<std::pair<int, std::string>> places;
    if (layout.axes)
        for (auto& l : TimeAxisLabels(model, layout, dc))
            places.emplace_back(XToScreen(layout, l.first), std::move(l.second));
    SelectObject(dc, old);
    return places;
}

namespace {

// DrawChart's work; with `only`, the parts that can reach into that rectangle (the caller clips
// to it): the series, inside the plot, are left out, and so are the header, footer and legend
// where they keep clear of it. With `laidOut`, the model's layout in `area` worked out before.
ChartLayout DrawChartParts(const ChartModel& model, HDC dc, const RECT& area, PlotGrid* grid,
                           const RECT* only, const ChartLayout* laidOut = nullptr) {
    // Cleared first so that a pie or gauge, which never reaches DrawAxes, leaves no lines from an
    // earlier drawing.
    if (grid != nullptr) *grid = PlotGrid{};
    const HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    // Text is drawn without a background box, which would cut into the panel and grid around it.
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, kText);
    DrawPanel(model.panel, dc, area);
    // Must follow the font selection above, since Layout measures with it.
    const ChartLayout layout = laidOut != nullptr ? *laidOut : Layout(model, dc, area);
    for (const bool header : {true, false}) {
        if (header ? !HeaderShown(model) : !FooterShown(model)) continue;
        const ChartFont& font = header ? model.headerFont : model.footer.font;
        const int line = FontLine(dc, font);
        const RECT box = header
                             ? RECT{area.left, area.top + 4, area.right, area.top + 4 + line}
                             : RECT{area.left, area.bottom - 4 - line, area.right, area.bottom - 4};
        // A header's glyphs may stand a little outside its line.
        const RECT reach{box.left, box.top - line, box.right, box.bottom + line};
        if (!Meets(reach, only)) continue;
        // The header's colour is put back at once because the axis labels and legend are drawn in
        // the colour set at the start.
        const COLORREF previous = SetTextColor(dc, font.colour);
        ChartFontTool tool(dc, font);
        Text(dc, header ? model.header : model.footer.text, box, DT_CENTER | DT_VCENTER);
        SetTextColor(dc, previous);
    }
    if (layout.pieSeries >= 0)
        DrawPie(model, layout, dc);
    else if (layout.gaugeSeries >= 0 &&
             model.SeriesAt(layout.gaugeSeries)->kind == kSeriesNumericGauge)
        DrawNumericGauge(model, layout, dc);
    else if (layout.gaugeSeries >= 0)
        DrawGauge(model, layout, dc);
    else {
        DrawAxes(model, layout, dc, area, grid, only);
        // A partial drawing is for strips outside the plot, so the series are skipped, which is
        // what makes it cheap for long series.
        if (only == nullptr) DrawSeries(model, layout, dc);
    }
    // Drawn after the rest, so the legend lies on top where space is short.
    DrawLegend(model, layout, dc, area);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
    return layout;
}

}  // namespace

ChartLayout DrawChart(const ChartModel& model, HDC dc, const RECT& area, PlotGrid* grid) {
    return DrawChartParts(model, dc, area, grid, nullptr);
}

PlotGrid PlotGridOf(const ChartModel& model, const ChartLayout& layout, HDC dc) {
    // Mapping labels needs axis ranges, which the layout of a pie or gauge does not have.
    if (!layout.axes) return PlotGrid{};
    const HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    PlotGrid grid = GridOf(layout, LabelsOfAxes(model, layout, dc));
    SelectObject(dc, old);
    return grid;
}

std::vector<int> TimeGridColumns(const ChartModel& model, const ChartLayout& layout, HDC dc) {
    if (!layout.axes) return {};
    const HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    AxisLabels labels;
    // The value labels are left empty: only the columns are wanted, and measuring the others would
    // be wasted.
    labels.x = TimeAxisLabels(model, layout, dc);
    PlotGrid grid = GridOf(layout, labels);
    SelectObject(dc, old);
    // A member of a local is not moved on return by itself, so the move is written out to avoid a
    // copy.
    return std::move(grid.columns);
}

RECT TimeLabelRows(const ChartLayout& layout, HDC dc, const RECT& area) {
    const HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    const int line = std::max<int>(14, TextSize(dc, "Ag").cy + 2);
    SelectObject(dc, old);
    // From the row under the frame to the end of the label boxes of DrawAxes: with the plot's
    // bottom at 200 and a line of 16, rows 201 to 218. It spans the whole area because the end
    // labels reach past the plot's sides.
    return RECT{area.left, layout.plot.bottom + 1, area.right, layout.plot.bottom + 3 + line};
}

void RedrawTimeLabels(const ChartModel& model, HDC dc, const RECT& area, const RECT& rows,
                      const ChartLayout* layout) {
    // The clip set here is what keeps the panel, which is painted in full, from wiping the rest of
    // the drawing. RestoreDC lifts it again.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, rows.left, rows.top, rows.right, rows.bottom);
    // Passes no grid, so a grid the caller keeps is left as it is.
    DrawChartParts(model, dc, area, nullptr, &rows, layout);
    RestoreDC(dc, saved);
}

bool RedrawsByColumns(const ChartModel& model) {
    // RedrawPlotColumns clears with the panel's single colour, which would not match a gradient.
    if (model.panel.gradientVisible) return false;
    // An automatic end could move with each new point and shift every column, so all four ends
    // must be set.
    for (const ChartAxis* axis : {&model.valueAxis, &model.timeAxis})
        if (EndAutomatic(*axis, true) || EndAutomatic(*axis, false) ||
            !(axis->maximum > axis->minimum) || !std::isfinite(axis->maximum - axis->minimum))
            return false;
    bool any = false;
    for (const ChartSeries& s : model.Series()) {
        // Limited to lines whose pixels stay near their points' columns. Marks reach sideways
        // beyond them, a derived series' points follow another series, and a single point is drawn
        // as a square rather than a line.
        if ((s.kind != kSeriesLine && s.kind != kSeriesFastLine) || s.function != kFunctionNone ||
            s.marksVisible || s.points.size() == 1)
            return false;
        // The binary search in RedrawPlotColumns needs x values that never fall. Equal ones are
        // allowed.
        for (size_t i = 0; i < s.points.size(); ++i) {
            const ChartPoint& p = s.points[i];
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || (i > 0 && p.x < s.points[i - 1].x))
                return false;
        }
        any = true;
    }
    return any;
}

void RedrawPlotColumns(const ChartModel& model, const ChartLayout& layout, const PlotGrid& grid,
                       HDC dc, int left, int right) {
    const RECT& p = layout.plot;
    // Whatever the caller asks for is cut to the pixels inside the frame, so the frame need not be
    // drawn again.
    const RECT inside{std::max<LONG>(left, p.left + 1), p.top + 1, std::min<LONG>(right, p.right),
                      p.bottom};
    if (!layout.axes || inside.left >= inside.right || inside.top >= inside.bottom) return;
    const int saved = SaveDC(dc);
    // The lines below start and end outside the strip so that they enter it at the right slope;
    // the clip keeps them off the columns that stand.
    IntersectClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
    HBRUSH brush = CreateSolidBrush(model.panel.colour);
    // Rebuilds the strip in the order of the whole drawing: panel, grid, then series from first to
    // last, so that overlaps come out the same.
    FillRect(dc, &inside, brush);
    DeleteObject(brush);
    DrawGrid(layout, dc, grid);
    for (int i = 0; i < model.SeriesCount(); ++i) {
        const ChartSeries& s = *model.SeriesAt(i);
        if (s.kind != kSeriesLine && s.kind != kSeriesFastLine) continue;
        const size_t n = s.points.size();
        if (n < 2) continue;
        // Points ascend, so their columns do: the segments that reach the columns run from the
        // last point before them to the first after them, each taken with its whole column (a
        // cut column draws the pixels of all its points only whole).
        const auto column = [&](size_t k) { return XToScreen(layout, s.points[k].x); };
        // The first point at or right of column c, or n when there is none. For points in columns
        // 5, 5, 7, 9 and 12, firstAt(7) is 2, firstAt(10) is 4 and firstAt(13) is 5.
        const auto firstAt = [&](int c) {
            size_t low = 0, high = n;
            while (low < high) {
                const size_t mid = low + (high - low) / 2;
                if (column(mid) < c)
                    low = mid + 1;
                else
                    high = mid;
            }
            return low;
        };
        // For the strip from 7 up to 10 with points in columns 5, 5, 7, 9 and 12: the first inside
        // is 2, the column before it is 5, so `from` is 0. The first after is 4 in column 12, so
        // `to` is 5 and the line runs from column 5 to 12.
        const size_t inFirst = firstAt(inside.left);
        const size_t from = inFirst > 0 ? firstAt(column(inFirst - 1)) : 0;
        const size_t after = firstAt(inside.right);
        const size_t to = after < n ? firstAt(column(after) + 1) : n;
        const COLORREF colour = model.SeriesColour(i);
        ChartTools tools(dc, colour, colour, false);
        const SeriesOutline line = OutlineOf(s, layout, from, to, CutsColumnsExactly(dc));
        NoteOutline(line);
        if (line.points.size() < 2) continue;
        Polyline(dc, line.points.data(), static_cast<int>(line.points.size()));
    }
    RestoreDC(dc, saved);
}

// The inverse of XToScreen up to rounding: on a plot from 100 to 500 showing 0 to 10, pixel 300
// gives 5. A plot without width is taken as one pixel wide to keep the division defined.
double ScreenToX(const ChartLayout& layout, int x) {
    const int width = std::max<int>(1, layout.plot.right - layout.plot.left);
    return layout.xMin + (x - layout.plot.left) * (layout.xMax - layout.xMin) / width;
}

// Measured up from the plot's bottom, as the screen's y runs the other way.
double ScreenToY(const ChartLayout& layout, int y) {
    const int height = std::max<int>(1, layout.plot.bottom - layout.plot.top);
    return layout.yMin + (layout.plot.bottom - y) * (layout.yMax - layout.yMin) / height;
}

// Rounds with floor(v + 0.5), which treats places left of the plot like those inside, so moving
// the axis by whole columns moves all points alike. With the plot's left at 50, 400 pixels and a
// range of 0 to 10, 2.5 lands on 50 + 100 = 150. A range without length puts everything on the
// left edge.
int XToScreen(const ChartLayout& layout, double x) {
    const double span = layout.xMax - layout.xMin;
    if (!(span > 0)) return layout.plot.left;
    return ClampPixel(
        layout.plot.left +
        std::floor((x - layout.xMin) / span * (layout.plot.right - layout.plot.left) + 0.5));
}

bool PointsMovedBy(const ChartSeries& series, std::size_t count, const ChartLayout& was,
                   const ChartLayout& now, int shift) {
    // Beside XToScreen, so that the loop over a day of points takes it inline.
    count = std::min(count, series.points.size());
    // The two mappings differ at any x of the plot by no more than `drift` columns beyond the
    // shift: the axis' move off whole columns and the spans' difference (over the reach of
    // the points looked at this way). A point whose place under `was` lies further than that
    // (and the rounding of its subtraction) from a column's edge then lands `shift` columns
    // left under `now` without being mapped again; only points near an edge are.
    constexpr double kReach = 20000;  // columns from the plot's left; the pixels clamp at 30000
    const double wasSpan = was.xMax - was.xMin, nowSpan = now.xMax - now.xMin;
    const int width = was.plot.right - was.plot.left;
    // A drift of 1 turns the shortcut below off. It stays so when a span is unusable, the plots
    // differ in place or width, or the offsets are large, and every point is then mapped twice and
    // compared.
    double drift = 1, scale = 0;
    if (wasSpan > 0 && nowSpan > 0 && std::isfinite(wasSpan) && std::isfinite(nowSpan) &&
        width > 0 && width == now.plot.right - now.plot.left && was.plot.left == now.plot.left &&
        std::abs(was.plot.left) < 5000 && std::abs(shift) < 5000) {
        scale = width / wasSpan;
        // On 400 columns for a span of 10 the scale is 40; an axis moved by 0.5 has moved 20
        // columns. With a shift of 20 and equal spans, the drift is just the 1e-9 allowance.
        const double moved = (now.xMin - was.xMin) * scale;
        drift = std::fabs(moved - shift) +
                (kReach + std::fabs(moved)) * std::fabs(nowSpan - wasSpan) / nowSpan + 1e-9;
    }
    // The rounding of a point's place: of its subtraction (by the larger of the two values) and
    // of the scaling (by the place), taken eight times over.
    const double eps = 8 * std::numeric_limits<double>::epsilon();
    const double wasMin = std::fabs(was.xMin);
    for (std::size_t k = 0; k < count; ++k) {
        const double x = series.points[k].x;
        if (drift < 0.01) {
            // The floor of u is the column under `was`, counted from the plot's left as in
            // XToScreen, and f is how far into that column the place lies.
            const double u = (x - was.xMin) * scale + 0.5;
            // Together with the limits of 5000 on the plot's left and the shift, this reach keeps
            // both places within 30000, so neither mapping would have been clamped.
            if (std::fabs(u) < kReach) {
                const double near = drift + eps * (scale * (std::fabs(x) + wasMin) + kReach);
                const double f = u - std::floor(u);
                if (f > near && f < 1 - near) continue;
            }
        }
        // The exact test for points near a column's edge, and for all points when the shortcut is
        // off. One point that lands elsewhere is enough to refuse the scroll.
        if (XToScreen(now, x) != XToScreen(was, x) - shift) return false;
    }
    return true;
}

// Subtracts from the bottom so that larger values stand higher: with the bottom at 210, 200 pixels
// and a range of 0 to 100, the value 25 gives 210 - 50 = 160. A range without length puts
// everything on the bottom edge.
int YToScreen(const ChartLayout& layout, double y) {
    const double span = layout.yMax - layout.yMin;
    if (!(span > 0)) return layout.plot.bottom;
    return ClampPixel(
        layout.plot.bottom -
        std::floor((y - layout.yMin) / span * (layout.plot.bottom - layout.plot.top) + 0.5));
}

int HitTestPoint(const ChartModel& model, const ChartLayout& layout, int series, int x, int y) {
    const ChartSeries* s = model.SeriesAt(series);
    if (s == nullptr) return -1;
    if (s->kind == kSeriesPie) {
        // Only the pie that the layout chose is drawn, so another pie series cannot be hit.
        if (series != layout.pieSeries) return -1;
        const PieGeometry g = PieOf(*s, layout);
        // With dy turned upwards, atan2(dx, dy) gives degrees clockwise from the top, the same
        // angles as OnCircle: a place straight right of the centre is 90. Results from the left
        // half are negative and get 360 added.
        const double dx = x - g.cx, dy = g.cy - y;
        if (!(g.total > 0) || dx * dx + dy * dy > double(g.radius) * g.radius) return -1;
        double angle = std::atan2(dx, dy) * 180.0 / kPi;
        if (angle < 0) angle += 360.0;
        double start = 0.0;
        for (size_t i = 0; i < s->points.size(); ++i) {
            const double v = s->points[i].y;
            if (!std::isfinite(v) || v <= 0) continue;
            const double sweep = v / g.total * 360.0;
            // A slice includes its start and not its end, so an angle on a border belongs to the
            // later slice.
            if (angle >= start && angle < start + sweep) return static_cast<int>(i);
            start += sweep;
        }
        return -1;
    }
    if (!layout.axes || IsGaugeKind(s->kind)) return -1;
    for (size_t i = 0; i < s->points.size(); ++i) {
        const ChartPoint& p = s->points[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        const int px = XToScreen(layout, p.x), py = YToScreen(layout, p.y);
        if (s->kind == kSeriesHorizontalBar) {
            const int x0 = XToScreen(layout, std::clamp(0.0, layout.xMin, layout.xMax));
            const int row = std::abs(YToScreen(layout, 1.0) - YToScreen(layout, 0.0));
            const int half = std::clamp(row * 3 / 5, 2, 40) / 2;
            if (y >= py - half && y <= py + half && x >= std::min(px, x0) && x <= std::max(px, x0))
                return static_cast<int>(i);
        } else if (s->kind == kSeriesBar) {
            const int y0 = YToScreen(layout, std::clamp(0.0, layout.yMin, layout.yMax));
            // Half of the 70 percent of a slot that the bars at one place share in DrawSeries, so
            // the whole width of the group counts, at least one pixel each way.
            const int half = std::max(1, static_cast<int>(BarSlot(layout) * 0.35));
            if (x >= px - half && x <= px + half && y >= std::min(py, y0) && y <= std::max(py, y0))
                return static_cast<int>(i);
        } else if (std::abs(x - px) <= 4 && std::abs(y - py) <= 4) {
            // For lines and areas a square of 9 by 9 pixels around the point counts as a hit. The
            // first point in stored order wins, not the nearest.
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool RenderChartImage(const ChartModel& model, int width, int height, tarvex::DecodedImage* out) {
    // The size limit also bounds the pixel buffer made below. Nothing is written to `out` on
    // failure.
    if (out == nullptr || width < 1 || height < 1 || width > 8192 || height > 8192) return false;
    std::uint32_t* bits = nullptr;
    HBITMAP bitmap = tarvex::gfx::CreateDib32(width, height, &bits, true);
    if (bitmap == nullptr) return false;
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    DrawChart(model, dc, RECT{0, 0, width, height});
    // The bitmap is taken out of the device context before its pixels are read and before it is
    // deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    const tarvex::gfx::PixelView view = tarvex::gfx::LockBitmapPixels(bitmap);
    out->width = width;
    out->height = height;
    out->hasAlpha = false;
    out->pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    // The stride is in bytes and may exceed the width, so rows are stepped by stride / 4 pixels.
    // GDI drawing leaves the alpha byte without meaning; it is set to opaque here.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out->pixels[static_cast<size_t>(y) * width + x] =
                view.pixels[static_cast<size_t>(y) * (view.stride / 4) + x] | 0xFF000000u;
    DeleteObject(bitmap);
    return true;
}

tarvex::ImageError ExportChartImage(const ChartModel& model, int width, int height,
                                    const std::string& path, tarvex::ImageFormat format) {
    tarvex::DecodedImage image;
    // The errors tell the stages apart: no path or a file that cannot be written is WriteFailed, a
    // chart that could not be rendered (such as a size out of range) is Empty, and the encoder's
    // own error is passed on.
    if (path.empty()) return tarvex::ImageError::WriteFailed;
    if (!RenderChartImage(model, width, height, &image)) return tarvex::ImageError::Empty;
    std::vector<std::uint8_t> bytes;
    const tarvex::ImageError e = tarvex::EncodeImage(image, format, &bytes);
    if (e != tarvex::ImageError::None) return e;
    // Opened only once the bytes are ready, because opening empties an existing file; a failed
    // rendering or encoding leaves that file as it was.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return tarvex::ImageError::WriteFailed;
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return file.good() ? tarvex::ImageError::None : tarvex::ImageError::WriteFailed;
}

}  // namespace chart
