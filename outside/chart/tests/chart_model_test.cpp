// The chart model on its own: series kinds, colours from the palette, date and number labels,
// step lengths, and the geometry of the renderer's plot.
#include "chart/chart_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "chart/chart_renderer.h"

namespace {

// A series' points against a vector doing the same, over a long run of additions and removals
// at the front, in the middle and at the end, with reserves and clears between.
TEST(PointListTest, FollowsAVectorThroughAnyRunOfChanges) {
    std::mt19937 random(7);
    chart::PointList<chart::ChartPoint> list;
    std::vector<chart::ChartPoint> expected;
    std::size_t most = 0;
    for (int step = 0; step < 20000; ++step) {
        const int what = static_cast<int>(random() % 100);
        const double x = step;
        if (what < 55) {
            // Labels long enough to live on the heap: a moved or emptied place must not lose one.
            for (int n = 1 + static_cast<int>(random() % 6); n > 0; --n) {
                const std::string label = std::string(20 + step % 5, 'a') + std::to_string(step);
                if (what % 2 == 0)
                    list.push_back({x, -x, label, 1});
                else
                    list.emplace_back(chart::ChartPoint{x, -x, label, 1});
                expected.push_back({x, -x, label, 1});
            }
        } else if (what < 85 && !expected.empty()) {
            const auto n = static_cast<std::ptrdiff_t>(
                random() % std::min<std::size_t>(expected.size() + 1, 12));
            list.erase(list.begin(), list.begin() + n);
            expected.erase(expected.begin(), expected.begin() + n);
        } else if (what < 92 && !expected.empty()) {
            const auto at = static_cast<std::ptrdiff_t>(random() % expected.size());
            list.erase(list.begin() + at);
            expected.erase(expected.begin() + at);
        } else if (what < 97) {
            const std::size_t n = random() % 300;
            list.reserve(n);
            EXPECT_GE(list.size(), std::min(n, list.size()));
        } else if (what == 99 && random() % 10 == 0) {
            list.clear();
            expected.clear();
        }
        most = std::max(most, expected.size());
        ASSERT_EQ(list.size(), expected.size()) << step;
        ASSERT_EQ(list.empty(), expected.empty()) << step;
        if (!expected.empty()) {
            ASSERT_EQ(list.front().x, expected.front().x) << step;
            ASSERT_EQ(list.back().label, expected.back().label) << step;
        }
        if (step % 97 == 0) {
            ASSERT_TRUE(std::equal(list.begin(), list.end(), expected.begin(), expected.end(),
                                   [](const chart::ChartPoint& a, const chart::ChartPoint& b) {
                                       return a.x == b.x && a.y == b.y && a.label == b.label;
                                   }))
                << step;
            const std::span<const chart::ChartPoint> all = list;
            ASSERT_EQ(all.size(), expected.size());
            if (!all.empty()) {
                EXPECT_EQ(all.data(), &list[0]);
            }
        }
    }
    EXPECT_GT(most, 100u);
}

TEST(PointListTest, DroppingTheFrontMovesNoKeptPointAndItsPlacesComeBack) {
    chart::PointList<chart::ChartPoint> list;
    list.reserve(64);
    for (int i = 0; i < 64; ++i) list.push_back({double(i), 0, "", 0});
    const chart::ChartPoint* twentieth = &list[19];
    list.erase(list.begin(), list.begin() + 10);
    // The kept points stay where they were: nothing moved for the drop.
    EXPECT_EQ(&list[9], twentieth);
    EXPECT_EQ(list.front().x, 10.0);
    // A full block takes its free front places back rather than growing.
    for (int i = 64; i < 74; ++i) list.push_back({double(i), 0, "", 0});
    EXPECT_EQ(list.size(), 64u);
    EXPECT_EQ(list.front().x, 10.0);
    EXPECT_EQ(list.back().x, 73.0);
    // A day sliding by a minute at a time keeps a bounded block.
    for (int i = 74; i < 20000; ++i) {
        list.push_back({double(i), 0, "", 0});
        list.erase(list.begin());
    }
    EXPECT_EQ(list.size(), 64u);
    EXPECT_EQ(list.front().x, 19936.0);
    const std::span<const chart::ChartPoint> all = list;
    EXPECT_EQ(all.back().x, 19999.0);
}

TEST(ChartModelTest, OnlyKindsTheChartDrawsMakeSeries) {
    chart::ChartModel model;
    for (int kind : {0, 1, 2, 3, 5, 6, 62, 63}) EXPECT_GE(model.AddSeries(kind), 0) << kind;
    const unsigned before = model.revision;
    for (int kind : {-1, 4, 7, 61, 64, 1000}) EXPECT_EQ(model.AddSeries(kind), -1) << kind;
    EXPECT_EQ(model.SeriesCount(), 8);
    EXPECT_EQ(model.revision, before);
    EXPECT_EQ(model.AddPoint(8, 1, 2, "", 0), -1);
    EXPECT_EQ(model.AddValue(-1, 1, "", 0), -1);
    // Ids stay unique across removal and reset.
    const unsigned last = model.SeriesAt(7)->id;
    model.RemoveAllSeries();
    model.Reset();
    ASSERT_EQ(model.AddSeries(0), 0);
    EXPECT_GT(model.SeriesAt(0)->id, last);
}

TEST(ChartModelTest, ValuesCountTheirPlaceAndColoursFallBackToThePalette) {
    chart::ChartModel model;
    ASSERT_EQ(model.AddSeries(chart::kSeriesLine), 0);
    ASSERT_EQ(model.AddSeries(chart::kSeriesPie), 1);
    EXPECT_EQ(model.AddValue(1, 5.0, "a", 0), 0);
    EXPECT_EQ(model.AddValue(1, 6.0, "b", 0x123456), 1);
    EXPECT_EQ(model.AddPoint(0, 46000.5, 3.0, "", 0), 0);
    EXPECT_EQ(model.SeriesAt(1)->points[1].x, 1.0);
    EXPECT_EQ(model.SeriesColour(0), chart::PaletteColour(0));
    EXPECT_EQ(model.SeriesColour(1), chart::PaletteColour(1));
    EXPECT_EQ(model.PointColour(0, 0), chart::PaletteColour(0));  // a line point: its series'
    EXPECT_EQ(model.PointColour(1, 0), chart::PaletteColour(0));  // a slice: its own place
    EXPECT_EQ(model.PointColour(1, 1), 0x123456u);
    model.SeriesAt(0)->colour = 0xABCDEF;
    EXPECT_EQ(model.PointColour(0, 0), 0xABCDEFu);
    EXPECT_NE(chart::PaletteColour(0), chart::PaletteColour(1));
    EXPECT_EQ(chart::PaletteColour(12), chart::PaletteColour(0));
    EXPECT_EQ(chart::PaletteColour(-1), chart::PaletteColour(11));
}

TEST(ChartModelTest, DateLabelsUseTheChartsLetters) {
    // 2026-12-20 01:30:05
    const double when = 46376.0 + (1 * 3600 + 30 * 60 + 5) / 86400.0;
    const struct {
        const char* format;
        const char* text;
    } cases[] = {
        {"", "2026-12-20 01:30"},
        {"yyyy-mm-dd hh:nn:ss", "2026-12-20 01:30:05"},
        {"mm-dd hh:nn", "12-20 01:30"},
        {"dd/mm/yy", "20/12/26"},
        {"hh\xe6\x97\xb6nn\xe5\x88\x86",
         "01\xe6\x97\xb6"
         "30\xe5\x88\x86"},
        {"m", "m"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chart::FormatChartDate(c.format, when), c.text) << c.format;
    EXPECT_EQ(chart::FormatChartDate("yyyy", 1e9), "");
    EXPECT_EQ(chart::FormatChartNumber("", 2.5), "2.5");
    EXPECT_EQ(chart::FormatChartNumber("", -0.0001), "0");
    EXPECT_EQ(chart::FormatChartNumber("", 100), "100");
    EXPECT_EQ(chart::FormatChartNumber("0.00", 2.5), "2.50");
    EXPECT_EQ(chart::FormatChartNumber("#,##0", 2.5), "2");
}

TEST(ChartModelTest, StepCodesRunFromASecondToAYear) {
    EXPECT_DOUBLE_EQ(chart::DateTimeStepDays(0), 1.0 / 86400.0);
    EXPECT_DOUBLE_EQ(chart::DateTimeStepDays(5), 1.0 / 1440.0);
    EXPECT_DOUBLE_EQ(chart::DateTimeStepDays(10), 1.0 / 24.0);
    EXPECT_DOUBLE_EQ(chart::DateTimeStepDays(14), 1.0);
    EXPECT_DOUBLE_EQ(chart::DateTimeStepDays(17), 7.0);
    EXPECT_DOUBLE_EQ(chart::DateTimeStepDays(24), 365.0);
    for (int bad : {-1, 25, 1000}) EXPECT_EQ(chart::DateTimeStepDays(bad), 0.0) << bad;
    for (int code = 1; code <= 24; ++code)
        EXPECT_GT(chart::DateTimeStepDays(code), chart::DateTimeStepDays(code - 1)) << code;
}

TEST(ChartRendererTest, SetRangesMapToThePlotEdgesAndBack) {
    chart::ChartModel model;
    ASSERT_EQ(model.AddSeries(chart::kSeriesLine), 0);
    model.AddPoint(0, 10, 5, "", 0);
    model.AddPoint(0, 20, 15, "", 0);
    model.valueAxis.automatic = false;
    model.valueAxis.minimum = 0;
    model.valueAxis.maximum = 100;
    model.timeAxis.automatic = false;
    model.timeAxis.minimum = 0;
    model.timeAxis.maximum = 50;
    HDC dc = CreateCompatibleDC(nullptr);
    const chart::ChartLayout layout = chart::LayoutChart(model, dc, RECT{0, 0, 400, 300});
    DeleteDC(dc);
    ASSERT_TRUE(layout.axes);
    EXPECT_EQ(layout.yMin, 0);
    EXPECT_EQ(layout.yMax, 100);
    EXPECT_EQ(chart::XToScreen(layout, 0), layout.plot.left);
    EXPECT_EQ(chart::XToScreen(layout, 50), layout.plot.right);
    EXPECT_EQ(chart::YToScreen(layout, 0), layout.plot.bottom);
    EXPECT_EQ(chart::YToScreen(layout, 100), layout.plot.top);
    EXPECT_NEAR(chart::ScreenToX(layout, chart::XToScreen(layout, 20)), 20, 0.5);
    EXPECT_NEAR(chart::ScreenToY(layout, chart::YToScreen(layout, 15)), 15, 0.5);
    EXPECT_EQ(chart::HitTestPoint(model, layout, 0, chart::XToScreen(layout, 20) + 3,
                                  chart::YToScreen(layout, 15) - 3),
              1);
    EXPECT_EQ(chart::HitTestPoint(model, layout, 0, layout.plot.left + 1, layout.plot.top + 1), -1);
    EXPECT_EQ(chart::HitTestPoint(model, layout, 3, 0, 0), -1);
    // A set range with the ends swapped is not a range: the points decide.
    model.valueAxis.maximum = -5;
    dc = CreateCompatibleDC(nullptr);
    const chart::ChartLayout automatic = chart::LayoutChart(model, dc, RECT{0, 0, 400, 300});
    DeleteDC(dc);
    EXPECT_LE(automatic.yMin, 5);
    EXPECT_GE(automatic.yMax, 15);
    EXPECT_LT(automatic.yMax, 100);
}

// A layout kept from before the time axis moved, its ends and end labels' room worked out
// again, is the layout a fresh one gives: also where the end labels grow or shrink.
// Whether a scrolled drawing's kept points land whole columns to the left: the same answer as
// mapping every point both ways, for axes moved by whole columns, nearly whole and not, spans
// a hair apart, points on columns' edges (a minute a quarter column), before and far beyond
// the plot, and not finite.
TEST(ChartRendererTest, PointsMovedByAnswersAsMappingEveryPointBothWays) {
    const auto layoutOf = [](double xMin, double span, int left, int width) {
        chart::ChartLayout l;
        l.plot = RECT{left, 10, left + width, 200};
        l.xMin = xMin;
        l.xMax = xMin + span;
        l.axes = true;
        return l;
    };
    const auto everyPoint = [](const chart::ChartSeries& s, const chart::ChartLayout& was,
                               const chart::ChartLayout& now, int shift) {
        for (const chart::ChartPoint& p : s.points)
            if (chart::XToScreen(now, p.x) != chart::XToScreen(was, p.x) - shift) return false;
        return true;
    };
    const double minute = 1.0 / 1440, day = 46000.0;
    struct Case {
        const char* what;
        double span;       // days
        int width;         // columns
        int shift;         // columns
        double off;        // of a column, beyond the shift
        double spanScale;  // the moved axis' span against the kept one's
        double step;       // days between points
        double first;      // the first point, columns from the kept axis' start
    };
    const Case cases[] = {
        {"a day over 360 columns, 4 minutes a column", 1, 360, 3, 0, 1, minute, 0},
        {"a day over 378 columns", 1, 378, 4, 0, 1, minute, 0},
        {"a day over 360, off by a millionth", 1, 360, 2, 1e-6, 1, minute, 0},
        {"a day over 360, off by a billionth", 1, 360, 2, -1e-9, 1, minute, 0},
        {"a day over 360, off by a third", 1, 360, 2, 0.33, 1, minute, 0},
        {"spans a hair apart", 1, 360, 5, 0, 1 + 1e-10, minute, 0},
        {"spans apart", 1, 360, 5, 0, 1.001, minute, 0},
        {"an hour over 360, ten seconds a column", 1.0 / 24, 360, 7, 0, 1, minute / 6, -40},
        {"points before and beyond the plot", 1, 360, 3, 0, 1, 0.37, -25000},
        {"a minute over 400 columns", minute, 400, 9, 0, 1, minute / 1000, -10},
    };
    for (const Case& c : cases) {
        chart::ChartSeries s;
        const double x0 = day + c.first * c.span / c.width;
        for (int k = 0; k < 1500; ++k) s.points.push_back({x0 + k * c.step, 1, "", 0});
        const chart::ChartLayout was = layoutOf(day, c.span, 40, c.width);
        const chart::ChartLayout now =
            layoutOf(day + (c.shift + c.off) * c.span / c.width, c.span * c.spanScale, 40, c.width);
        EXPECT_EQ(chart::PointsMovedBy(s, s.points.size(), was, now, c.shift),
                  everyPoint(s, was, now, c.shift))
            << c.what;
        // Points off by a column fail, wherever they lie.
        EXPECT_EQ(chart::PointsMovedBy(s, s.points.size(), was, now, c.shift + 1),
                  everyPoint(s, was, now, c.shift + 1))
            << c.what;
    }
    // Random axes and points against the same answer: every point's landing is checked.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0, 1);
    int moved = 0, notMoved = 0;
    for (int run = 0; run < 400; ++run) {
        const int width = 50 + static_cast<int>(random() % 700);
        const int shift = 1 + static_cast<int>(random() % 20);
        const double span = std::pow(10.0, -3 + 4 * unit(random));
        const double xMin = day * unit(random) * (run % 3);
        const double off = run % 4 == 0 ? 0 : std::pow(10.0, -12 + 11 * unit(random));
        const chart::ChartLayout was = layoutOf(xMin, span, static_cast<int>(random() % 60), width);
        chart::ChartLayout now = was;
        now.xMin = xMin + (shift + off) * span / width;
        now.xMax = now.xMin + span * (run % 5 == 0 ? 1 + 1e-11 * unit(random) : 1);
        chart::ChartSeries s;
        // Points on a lattice of the columns (on their edges in every other run), with jitter
        // now and then.
        const int per = 1 + static_cast<int>(random() % 8);
        for (int k = -50; k < width * per; ++k) {
            const double lattice = (k + (run % 2 == 0 ? 0.3 : 0.0)) / per - 0.5;
            double x = xMin + lattice * span / width;
            if (random() % 10 == 0) x += span * 1e-13 * (unit(random) - 0.5);
            s.points.push_back({x, 1, "", 0});
        }
        const bool expected = everyPoint(s, was, now, shift);
        ASSERT_EQ(chart::PointsMovedBy(s, s.points.size(), was, now, shift), expected)
            << "run " << run << " width " << width << " span " << span << " off " << off;
        (expected ? moved : notMoved)++;
    }
    // Both answers come up.
    EXPECT_GT(moved, 50);
    EXPECT_GT(notMoved, 50);
}

TEST(ChartRendererTest, AMovedTimeAxisKeepsTheRestOfTheLayout) {
    chart::ChartModel model;
    model.header = "Port 1";
    ASSERT_EQ(model.AddSeries(chart::kSeriesFastLine), 0);
    model.AddPoint(0, 10, 5, "", 0);
    model.AddPoint(0, 20, 7, "", 0);
    model.legendVisible = false;
    model.valueAxis.automatic = false;
    model.valueAxis.minimum = 0;
    model.valueAxis.maximum = 9;  // one-digit value labels: the time labels decide the left edge
    model.valueAxis.title = "bit/s";
    model.timeAxis.automatic = false;
    const auto setTime = [&](double from, double to) {
        model.timeAxis.minimum = from;
        model.timeAxis.maximum = to;
    };
    struct Case {
        const char* what;
        double from, to;
    };
    const Case cases[] = {
        {"a little on", 1, 51},
        {"on to labels of ten digits at both ends", 1234567890, 1234567940},
        {"a little on with them", 1234567891, 1234567941},
        {"back to short labels", 5, 55},
        {"a longer last label only", 60, 100000},
    };
    HDC dc = CreateCompatibleDC(nullptr);
    const RECT area{0, 0, 400, 300};
    setTime(0, 50);
    chart::ChartLayout kept = chart::LayoutChart(model, dc, area);
    ASSERT_TRUE(kept.axes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setTime(c.from, c.to);
        const chart::ChartLayout moved = chart::LayoutMovedTimeAxis(model, dc, area, kept);
        const chart::ChartLayout fresh = chart::LayoutChart(model, dc, area);
        EXPECT_EQ(moved.plot.left, fresh.plot.left);
        EXPECT_EQ(moved.plot.top, fresh.plot.top);
        EXPECT_EQ(moved.plot.right, fresh.plot.right);
        EXPECT_EQ(moved.plot.bottom, fresh.plot.bottom);
        EXPECT_EQ(moved.xMin, fresh.xMin);
        EXPECT_EQ(moved.xMax, fresh.xMax);
        EXPECT_EQ(moved.yMin, fresh.yMin);
        EXPECT_EQ(moved.yMax, fresh.yMax);
        EXPECT_EQ(moved.labelsLeft, fresh.labelsLeft);
        EXPECT_EQ(moved.labelsRight, fresh.labelsRight);
        EXPECT_EQ(moved.axes, fresh.axes);
        kept = moved;
    }
    // Moved past the ten-digit labels' room, the plot's edges did follow the labels.
    setTime(1234567890, 1234567940);
    const chart::ChartLayout wide = chart::LayoutChart(model, dc, area);
    setTime(1, 51);
    const chart::ChartLayout narrow = chart::LayoutChart(model, dc, area);
    EXPECT_GT(wide.plot.left, narrow.plot.left);
    EXPECT_LT(wide.plot.right, narrow.plot.right);
    DeleteDC(dc);
}

}  // namespace

namespace {

TEST(ChartRendererTest, BarsOfDatedPointsTakeTheSpaceBetweenTheirNeighbours) {
    // Hourly bars on a date axis: each keeps to its own slot, with a gap to the next.
    chart::ChartModel model;
    ASSERT_EQ(model.AddSeries(chart::kSeriesBar), 0);
    model.SeriesAt(0)->xDateTime = true;
    model.legendVisible = false;
    for (int h = 0; h < 24; ++h) model.AddPoint(0, 46376.0 + h / 24.0, 10.0 + h, "", 0);
    HDC dc = CreateCompatibleDC(nullptr);
    const chart::ChartLayout layout = chart::LayoutChart(model, dc, RECT{0, 0, 640, 400});
    DeleteDC(dc);
    EXPECT_NEAR(layout.barStep, 1.0 / 24.0, 1e-9);
    EXPECT_NEAR(layout.xMin, 46376.0 - 1.0 / 48.0, 1e-9);
    EXPECT_NEAR(layout.xMax, 46376.0 + 23.0 / 24.0 + 1.0 / 48.0, 1e-9);
    const int y = chart::YToScreen(layout, 5.0);
    for (int h = 0; h < 24; ++h) {
        const int x = chart::XToScreen(layout, 46376.0 + h / 24.0);
        EXPECT_EQ(chart::HitTestPoint(model, layout, 0, x, y), h) << h;
        const int between = chart::XToScreen(layout, 46376.0 + (h + 0.5) / 24.0);
        if (h < 23) {
            EXPECT_EQ(chart::HitTestPoint(model, layout, 0, between, y), -1) << h;
        }
    }
    tarvex::DecodedImage image;
    ASSERT_TRUE(chart::RenderChartImage(model, 640, 400, &image));
    const int gap = chart::XToScreen(layout, 46376.0 + 0.5 / 24.0);
    const int bar = chart::XToScreen(layout, 46376.0 + 1.0 / 24.0);
    EXPECT_EQ(image.pixels[static_cast<size_t>(y) * 640 + bar], 0xFFFF0000u);  // palette red
    // Between two bars: the ground or a grid line, never a bar.
    EXPECT_NE(image.pixels[static_cast<size_t>(y) * 640 + gap], 0xFFFF0000u);
}

}  // namespace
