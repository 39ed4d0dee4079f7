// A line chart of 100,000 points repainted at 1280 x 800: the chart control draws its whole
// picture (white ground, grid, axes and their labels, the line) into a memory bitmap, as a
// window repaint does; cairo clears a surface of the same size and strokes the same polyline,
// mapped to the same plot, one pixel wide. Wall time; nine turns of both sides.
//
// The server panel's health dial repainted at 300 x 300 (face, two coloured bands, ticks and
// minor ticks, their numbers, the hand and its centre) against cairo filling and stroking the
// same shapes (the numbers aside: cairo draws no text here). And thirty line charts of 2,000
// points written as PNG files at 600 x 300, against cairo drawing each line and writing it with
// cairo_surface_write_to_png.
#include <unistd.h>

#include <cairo.h>
#include <string>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <tuple>
#include <vector>

#include "bench_compare.h"
#include "chart/chart_model.h"
#include "chart/chart_renderer.h"
#include "platform/gdi_surface.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr int kPoints = 100000;

// Three days of samples every 2.6 seconds: a daily wave, a fast ripple and a spike now and then.
const chart::ChartModel& LineChart() {
    static const chart::ChartModel model = [] {
        chart::ChartModel m;
        m.AddSeries(chart::kSeriesLine);
        m.SeriesAt(0)->xDateTime = true;
        m.legendVisible = false;
        m.header = "CPU";
        for (int i = 0; i < kPoints; ++i) {
            const double x = 46373.0 + 3.0 * i / kPoints;
            const double y = 50 + 30 * std::sin(i * 2 * 3.14159265 / (kPoints / 3.0)) +
                             8 * std::sin(i * 0.37) + (i % 997 == 0 ? 15 : 0);
            m.AddPoint(0, x, y, "", 0);
        }
        return m;
    }();
    return model;
}

void OursRepaint(benchmark::State& state) {
    std::uint32_t* bits = nullptr;
    HBITMAP bitmap = tarvex::gfx::CreateDib32(kWidth, kHeight, &bits, true);
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    const chart::ChartModel& model = LineChart();
    for (auto _ : state) {
        chart::DrawChart(model, dc, RECT{0, 0, kWidth, kHeight});
        benchmark::DoNotOptimize(bits[kWidth * kHeight / 2]);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    state.SetItemsProcessed(state.iterations() * kPoints);
}

void CairoRepaint(benchmark::State& state) {
    const chart::ChartModel& model = LineChart();
    HDC measure = CreateCompatibleDC(nullptr);
    const chart::ChartLayout layout =
        chart::LayoutChart(model, measure, RECT{0, 0, kWidth, kHeight});
    DeleteDC(measure);
    // The same pixel positions as ours, computed once: cairo is given its path, not our mapping.
    std::vector<double> xs, ys;
    for (const auto& p : model.SeriesAt(0)->points) {
        xs.push_back(chart::XToScreen(layout, p.x) + 0.5);
        ys.push_back(chart::YToScreen(layout, p.y) + 0.5);
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    // As cairo's documentation draws data lines: one path, one stroke, a hairline of width 1;
    // without antialiasing, as the chart's own line is drawn, so both make the same kind of
    // pixels.
    cairo_set_line_width(cr, 1.0);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (auto _ : state) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_move_to(cr, xs[0], ys[0]);
        for (size_t i = 1; i < xs.size(); ++i) cairo_line_to(cr, xs[i], ys[i]);
        cairo_stroke(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface)[0]);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    state.SetItemsProcessed(state.iterations() * kPoints);
}

constexpr double kPi = 3.14159265358979323846;

const chart::ChartModel& HealthDial() {
    static const chart::ChartModel model = [] {
        chart::ChartModel m;
        m.AddSeries(chart::kSeriesGauge);
        chart::ChartGauge& g = m.SeriesAt(0)->gauge;
        g.totalAngle = 300;
        g.value = 62;
        g.tickLength = 12;
        g.minorTickLength = 2;
        g.handColour = g.centreColour = 0xFF0000;
        g.bands[0] = {true, 25, 100, 0x1BC453};
        g.bands[1] = {true, 0, 25, 0x4B4BD9};
        return m;
    }();
    return model;
}

void OursDial(benchmark::State& state) {
    std::uint32_t* bits = nullptr;
    HBITMAP bitmap = tarvex::gfx::CreateDib32(300, 300, &bits, true);
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    for (auto _ : state) {
        chart::DrawChart(HealthDial(), dc, RECT{0, 0, 300, 300});
        benchmark::DoNotOptimize(bits[300 * 150]);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

void CairoDial(benchmark::State& state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 300);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    const double cx = 150, cy = 150, r = 130;
    // Angles clockwise from the top, as the dial counts them, to cairo's (from the x axis).
    auto at = [](double degrees) { return (degrees - 90) * kPi / 180; };
    for (auto _ : state) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_arc(cr, cx, cy, r + 4, 0, 2 * kPi);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        for (auto [from, to, red, green, blue] :
             {std::tuple{25.0, 100.0, 0.33, 0.77, 0.11}, {0.0, 25.0, 0.85, 0.29, 0.29}}) {
            cairo_set_source_rgb(cr, red, green, blue);
            cairo_set_line_width(cr, 6);
            cairo_arc(cr, cx, cy, r - 4, at(-150 + 3 * from), at(-150 + 3 * to));
            cairo_stroke(cr);
        }
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 1);
        cairo_arc(cr, cx, cy, r, at(-150), at(150));
        cairo_stroke(cr);
        for (int v = 0; v <= 100; v += 2) {
            const double a = at(-150 + 3.0 * v);
            const double inner = r - (v % 10 == 0 ? 12 : 2);
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
            cairo_line_to(cr, cx + inner * std::cos(a), cy + inner * std::sin(a));
        }
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0, 0, 1);
        const double hand = at(-150 + 3.0 * 62);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + (r - 12) * std::cos(hand), cy + (r - 12) * std::sin(hand));
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, 5, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface)[0]);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

constexpr int kCharts = 30;
constexpr int kChartPoints = 2000;

std::vector<chart::ChartModel>& SmallCharts() {
    static std::vector<chart::ChartModel> charts = [] {
        std::vector<chart::ChartModel> all(kCharts);
        for (int c = 0; c < kCharts; ++c) {
            chart::ChartModel& m = all[static_cast<size_t>(c)];
            m.AddSeries(chart::kSeriesLine);
            m.SeriesAt(0)->xDateTime = true;
            m.legendVisible = false;
            for (int i = 0; i < kChartPoints; ++i)
                m.AddPoint(0, 46373.0 + i / 1440.0, 40 + 20 * std::sin(i * 0.01 + c), "", 0);
        }
        return all;
    }();
    return charts;
}

std::string PictureFolder() {
    static const std::string folder = [] {
        char name[] = "/tmp/tarvex-chart-bench-XXXXXX";
        const char* made = mkdtemp(name);
        return std::string(made != nullptr ? made : "/tmp");
    }();
    return folder;
}

void OursPngs(benchmark::State& state) {
    for (auto _ : state)
        for (int c = 0; c < kCharts; ++c)
            chart::ExportChartImage(SmallCharts()[static_cast<size_t>(c)], 600, 300,
                                    PictureFolder() + "/ours" + std::to_string(c) + ".png",
                                    tarvex::ImageFormat::Png);
    state.SetItemsProcessed(state.iterations() * kCharts);
}

void CairoPngs(benchmark::State& state) {
    HDC measure = CreateCompatibleDC(nullptr);
    std::vector<std::vector<std::pair<double, double>>> lines;
    for (const auto& m : SmallCharts()) {
        const chart::ChartLayout layout = chart::LayoutChart(m, measure, RECT{0, 0, 600, 300});
        std::vector<std::pair<double, double>> line;
        for (const auto& p : m.SeriesAt(0)->points)
            line.emplace_back(chart::XToScreen(layout, p.x) + 0.5,
                              chart::YToScreen(layout, p.y) + 0.5);
        lines.push_back(std::move(line));
    }
    DeleteDC(measure);
    for (auto _ : state) {
        for (int c = 0; c < kCharts; ++c) {
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 600, 300);
            cairo_t* cr = cairo_create(surface);
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_paint(cr);
            cairo_set_source_rgb(cr, 1, 0, 0);
            cairo_set_line_width(cr, 1);
            const auto& line = lines[static_cast<size_t>(c)];
            cairo_move_to(cr, line[0].first, line[0].second);
            for (const auto& p : line) cairo_line_to(cr, p.first, p.second);
            cairo_stroke(cr);
            cairo_surface_write_to_png(
                surface, (PictureFolder() + "/cairo" + std::to_string(c) + ".png").c_str());
            cairo_destroy(cr);
            cairo_surface_destroy(surface);
        }
    }
    state.SetItemsProcessed(state.iterations() * kCharts);
}

void Register() {
    const auto shape = [](benchmark::internal::Benchmark* b) { b->MinTime(0.2); };
    // The repaint draws more than cairo's stroke (ground, grid, labels) and still at least
    // matches it: long lines are drawn from each pixel column's extremes.
    tarvex_bench::SetGoal("line_chart_100k_repaint", "cairo", 1.0);
    tarvex_bench::RegisterInTurns("line_chart_100k_repaint",
                                  {{"ours", OursRepaint}, {"cairo", CairoRepaint}}, shape, 9);
    tarvex_bench::RegisterInTurns("health_dial_repaint", {{"ours", OursDial}, {"cairo", CairoDial}},
                                  shape, 5);
    tarvex_bench::RegisterInTurns("png_30_charts_2k", {{"ours", OursPngs}, {"cairo", CairoPngs}},
                                  shape, 5);
}

}  // namespace

int main(int argc, char** argv) {
    Register();
    const int result = tarvex_bench::RunComparisons(argc, argv);
    std::filesystem::remove_all(PictureFolder());
    return result;
}
