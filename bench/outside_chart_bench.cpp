// A line chart of 100,000 points repainted at 1280 x 800: the chart control draws its whole
// picture (white ground, grid, axes and their labels, the line) into a memory bitmap, as a
// window repaint does; cairo clears a surface of the same size and strokes the same polyline,
// mapped to the same plot, one pixel wide. Wall time; nine turns of both sides.
#include <cairo.h>

#include <cmath>
#include <cstdint>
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

void Register() {
    const auto shape = [](benchmark::internal::Benchmark* b) { b->MinTime(0.2); };
    // The repaint draws more than cairo's stroke (ground, grid, labels) and still at least
    // matches it: long lines are drawn from each pixel column's extremes.
    tarvex_bench::SetGoal("line_chart_100k_repaint", "cairo", 1.0);
    tarvex_bench::RegisterInTurns("line_chart_100k_repaint",
                                  {{"ours", OursRepaint}, {"cairo", CairoRepaint}}, shape, 9);
}

}  // namespace

int main(int argc, char** argv) {
    Register();
    return tarvex_bench::RunComparisons(argc, argv);
}
