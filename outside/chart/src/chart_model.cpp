/*
 * Keeps the chart's series, points and axis ranges, and turns colours, date steps, dates and
 * numbers into the form a drawing needs. Series are addressed by index, with an id beside it that
 * outlives index changes. Edits raise revision; adding or removing points also raises growth, and
 * moving an already set time range raises axisMoves, so such changes can be told from the rest.
 * Points of a series with a function are not kept up to date by edits: UpdateDerived must run
 * after its source changes and before they are read.
 */
#include "chart/chart_model.h"

#include <cmath>
#include <cstdio>
#include <string_view>
#include <tuple>

#include "platform/ole_date.h"

namespace chart {

namespace {

// Twelve distinct colours that read on white, in Windows RGB (0x00BBGGRR).
constexpr COLORREF kPalette[] = {0x0000FF, 0x00C000, 0xFF0000, 0x00C0FF, 0xC000C0, 0xC0C000,
                                 0x0080FF, 0x808000, 0x8000FF, 0x408080, 0xFF8080, 0x404040};

}  // namespace

bool IsKnownSeriesKind(int kind) {
    switch (kind) {
        case kSeriesLine:
        case kSeriesBar:
        case kSeriesHorizontalBar:
        case kSeriesArea:
        case kSeriesPie:
        case kSeriesFastLine:
        case kSeriesGauge:
        case kSeriesNumericGauge:
            return true;
        default:
            return false;
    }
}

bool IsGaugeKind(int kind) { return kind == kSeriesGauge || kind == kSeriesNumericGauge; }

// Wraps round the twelve entries in both directions: 12 gives entry 0, and -1 gives 11, since
// adding n lifts the negative remainder back into range.
COLORREF PaletteColour(int index) {
    constexpr int n = static_cast<int>(sizeof kPalette / sizeof kPalette[0]);
    return kPalette[((index % n) + n) % n];
}

// Returns the new index, or -1 for an unknown kind, which changes nothing. The push may move the
// whole vector, so pointers from SeriesAt or SeriesById must not be kept across this call.
int ChartModel::AddSeries(int kind) {
    if (!IsKnownSeriesKind(kind)) return -1;
    ChartSeries s;
    s.id = nextId_++;
    s.kind = kind;
    series_.push_back(std::move(s));
    ++revision;
    return static_cast<int>(series_.size()) - 1;
}

ChartSeries* ChartModel::SeriesAt(int index) {
    if (index < 0 || index >= SeriesCount()) return nullptr;
    return &series_[static_cast<size_t>(index)];
}

const ChartSeries* ChartModel::SeriesAt(int index) const {
    if (index < 0 || index >= SeriesCount()) return nullptr;
    return &series_[static_cast<size_t>(index)];
}

ChartSeries* ChartModel::SeriesById(unsigned id) {
    for (auto& s : series_)
        if (s.id == id) return &s;
    return nullptr;
}

void ChartModel::RemoveAllSeries() {
    series_.clear();
    ++revision;
}

// The counters survive the wipe. Ids go on from nextId_, so an id held from before finds no series
// instead of a new one, and revision moves past its old value, so the reset shows as a change.
void ChartModel::Reset() {
    const unsigned next = nextId_;
    const unsigned changes = revision;
    const unsigned grown = growth;
    const unsigned moves = axisMoves;
    *this = ChartModel();
    nextId_ = next;
    revision = changes + 1;
    growth = grown;
    axisMoves = moves;
}

// Switching to kFunctionNone empties the series, whether its points were calculated or added by
// hand. The source name is not checked here: one that names no usable series is accepted and
// leaves the series empty.
bool ChartModel::SetFunction(int series, int function, const std::string& source) {
    ChartSeries* s = SeriesAt(series);
    if (s == nullptr || (function != kFunctionNone && function != kFunctionTrend)) return false;
    s->function = function;
    s->source = source;
    if (function == kFunctionNone) s->points.clear();
    ++revision;
    UpdateDerived();
    return true;
}

// Rebuilds each derived series from scratch; it stays empty if its source cannot be used. It
// leaves revision alone, so calling it before a drawing does not itself count as a change.
void ChartModel::UpdateDerived() {
    for (auto& s : series_) {
        if (s.function == kFunctionNone) continue;
        s.points.clear();
        // "Series" and the index of the source; anything else names no series.
        constexpr std::string_view prefix = "Series";
        if (s.source.size() <= prefix.size() || s.source.compare(0, prefix.size(), prefix) != 0)
            continue;
        int index = 0;
        bool digits = true;
        for (size_t i = prefix.size(); i < s.source.size() && digits; ++i) {
            // The limit is tested before the digit is appended, so index cannot exceed 999999 and
            // overflow, however long the name is.
            digits = s.source[i] >= '0' && s.source[i] <= '9' && index < 100000;
            index = index * 10 + (s.source[i] - '0');
        }
        const ChartSeries* from = digits ? SeriesAt(index) : nullptr;
        // Only a series without a function can be a source. Results therefore do not depend on the
        // order of the series, and no chain or cycle can form.
        if (from == nullptr || from == &s || from->function != kFunctionNone) continue;
        s.points = TrendPoints(from->points);
        s.xDateTime = from->xDateTime;
    }
}

void ChartModel::Zoom(double xMin, double xMax, double yMin, double yMax) {
    // Written as negated comparisons so that NaN is rejected too. The finite checks also refuse
    // infinite bounds and spans that overflow.
    if (!(xMax > xMin) || !(yMax > yMin) || !std::isfinite(xMax - xMin) ||
        !std::isfinite(yMax - yMin))
        return;
    // Saved on the first zoom only: zooming again while zoomed keeps the original axes, so one
    // UnZoom goes all the way back.
    if (!zoomed) {
        unzoomedValueAxis = valueAxis;
        unzoomedTimeAxis = timeAxis;
    }
    zoomed = true;
    for (auto [axis, low, high] : {std::tuple{&timeAxis, xMin, xMax}, {&valueAxis, yMin, yMax}}) {
        axis->automatic = false;
        axis->minimum = low;
        axis->maximum = high;
    }
    ++revision;
}

void ChartModel::UnZoom() {
    if (!zoomed) return;
    valueAxis = unzoomedValueAxis;
    timeAxis = unzoomedTimeAxis;
    zoomed = false;
    ++revision;
}

// Least-squares line, evaluated at each finite point's x. Points (0,1), (1,3), (2,6) have means 1
// and 10/3, vxx 2 and vxy 5, so the slope is 2.5. Non-finite points are left out, so the result
// can be shorter than the input.
std::vector<ChartPoint> TrendPoints(std::span<const ChartPoint> points) {
    double n = 0, sx = 0, sy = 0;
    for (const auto& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        n += 1;
        sx += p.x;
        sy += p.y;
    }
    std::vector<ChartPoint> line;
    if (n == 0) return line;
    // Centred sums keep the slope exact for x values far from 0 (OLE dates).
    const double mx = sx / n, my = sy / n;
    double vxx = 0, vxy = 0;
    for (const auto& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        vxx += (p.x - mx) * (p.x - mx);
        vxy += (p.x - mx) * (p.y - my);
    }
    // With one point, or all at the same x, vxx is 0 and the line is flat at the mean y.
    const double slope = vxx > 0 ? vxy / vxx : 0.0;
    for (const auto& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        line.push_back({p.x, my + slope * (p.x - mx), std::string(), kPaletteColour});
    }
    return line;
}

int ChartModel::AddPoint(int series, double x, double y, const std::string& label,
                         COLORREF colour) {
    ChartSeries* s = SeriesAt(series);
    if (s == nullptr) return -1;
    s->points.push_back({x, y, label, colour});
    ++revision;
    ++growth;
    return static_cast<int>(s->points.size()) - 1;
}

void ChartModel::SetTimeRange(double low, double high) {
    ChartAxis& axis = timeAxis;
    // Must be tested before the flags below are cleared. Going from an automatic bound to a set
    // range raises revision alone; only a move between two set ranges counts in axisMoves.
    if (!axis.automatic && !axis.automaticMinimum && !axis.automaticMaximum) ++axisMoves;
    axis.minimum = low;
    axis.maximum = high;
    axis.automatic = axis.automaticMinimum = axis.automaticMaximum = false;
    ++revision;
}

// Returns how many points remain, or -1 with nothing removed if count is negative or more than the
// series holds. A count of 0 is valid and raises no counter.
int ChartModel::RemoveFirstPoints(int series, int count) {
    ChartSeries* s = SeriesAt(series);
    if (s == nullptr || count < 0 || static_cast<std::size_t>(count) > s->points.size()) return -1;
    if (count > 0) {
        s->points.erase(s->points.begin(), s->points.begin() + count);
        s->dropped += static_cast<unsigned long long>(count);
        ++revision;
        ++growth;
    }
    return static_cast<int>(s->points.size());
}

int ChartModel::AddValue(int series, double value, const std::string& label, COLORREF colour) {
    ChartSeries* s = SeriesAt(series);
    if (s == nullptr) return -1;
    // The current number of points serves as x, so values added to an empty series land at 0, 1,
    // 2.
    return AddPoint(series, static_cast<double>(s->points.size()), value, label, colour);
}

COLORREF ChartModel::SeriesColour(int series) const {
    const ChartSeries* s = SeriesAt(series);
    if (s == nullptr) return 0;
    return s->colour != kPaletteColour ? s->colour : PaletteColour(series);
}

COLORREF ChartModel::PointColour(int series, int point) const {
    const ChartSeries* s = SeriesAt(series);
    if (s == nullptr || point < 0 || point >= static_cast<int>(s->points.size())) return 0;
    const COLORREF own = s->points[static_cast<size_t>(point)].colour;
    if (own != kPaletteColour) return own;
    // Pie slices take palette colours by point, as one series colour would make them all alike;
    // other kinds fall back to the series' colour.
    return s->kind == kSeriesPie ? PaletteColour(point) : SeriesColour(series);
}

bool ChartModel::TimeAxisIsDates() const {
    for (const auto& s : series_)
        if (s.xDateTime && s.kind != kSeriesPie && s.kind != kSeriesGauge) return true;
    return false;
}

// The code is an index into the table: 5 is one minute, 10 one hour, 14 one day. An unknown code
// gives 0.0, which callers must not use as a step.
double DateTimeStepDays(int code) {
    constexpr double kMinute = 1.0 / 1440.0;
    static constexpr double kSteps[] = {
        kMinute / 60, kMinute / 12, kMinute / 6,  kMinute / 4, kMinute / 2, kMinute,  5 * kMinute,
        10 * kMinute, 15 * kMinute, 30 * kMinute, 1.0 / 24,    2.0 / 24,    6.0 / 24, 12.0 / 24,
        1.0,          2.0,          3.0,          7.0,         15.0,        30.0,     60.0,
        90.0,         120.0,        182.0,        365.0};
    if (code < 0 || code >= static_cast<int>(sizeof kSteps / sizeof kSteps[0])) return 0.0;
    return kSteps[code];
}

std::string FormatChartDate(const std::string& format, double oleDate) {
    SYSTEMTIME t{};
    if (!VariantTimeToSystemTime(oleDate, &t)) return std::string();
    // The conditional yields a temporary string, whose life is extended by binding it to this
    // reference.
    const std::string& f = format.empty() ? std::string("yyyy-mm-dd hh:nn") : format;
    std::string out;
    char buffer[8];
    for (size_t i = 0; i < f.size();) {
        auto starts = [&](const char* letters) { return f.compare(i, 2, letters) == 0; };
        // Tested before "yy", which would otherwise match twice and print 2024 as "2424".
        if (f.compare(i, 4, "yyyy") == 0) {
            std::snprintf(buffer, sizeof buffer, "%04d", t.wYear);
            out += buffer;
            i += 4;
            continue;
        }
        // Stays -1 when no two-letter code matches; the character is then copied as it is. Minutes
        // are "nn" because "mm" is the month, so "dd/mm hh:nn" can give "05/03 14:07".
        int value = -1;
        if (starts("yy"))
            value = t.wYear % 100;
        else if (starts("mm"))
            value = t.wMonth;
        else if (starts("dd"))
            value = t.wDay;
        else if (starts("hh"))
            value = t.wHour;
        else if (starts("nn"))
            value = t.wMinute;
        else if (starts("ss"))
            value = t.wSecond;
        if (value >= 0) {
            std::snprintf(buffer, sizeof buffer, "%02d", value);
            out += buffer;
            i += 2;
        } else {
            out += f[i++];
        }
    }
    return out;
}

// Only the run of 0 and # after the first dot counts: "0.00" gives two decimals, "#" none, and
// other text in the format is not output. An empty format gives up to three decimals without
// trailing zeros.
std::string FormatChartNumber(const std::string& format, double value) {
    char buffer[64];
    const size_t dot = format.find('.');
    if (!format.empty()) {
        int decimals = 0;
        if (dot != std::string::npos)
            for (size_t i = dot + 1; i < format.size() && (format[i] == '0' || format[i] == '#');
                 ++i)
                ++decimals;
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    // Zeros are stripped only back to the dot, so 100.000 becomes "100." and then "100".
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A small negative such as -0.0001 rounds to "-0.000", which has been cut to "-0" by now.
    if (text == "-0") text = "0";
    return text;
}

}  // namespace chart
