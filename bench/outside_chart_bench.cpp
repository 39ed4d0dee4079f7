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
//
// The same cases against the peers Debian ships for charts. Qt 5 Charts (outside_chart_peer.cpp)
// renders a QChartView of the same line (a QLineSeries over a date-time axis) into an offscreen
// QImage, and the dial as a QPolarChart (bands as area series, the hand a line series, the
// centre a scatter point: Qt Charts has no gauge of its own); each is also resized between two
// sizes with a frame after every step, as ours is drawn at the new size after WM_SIZE. gnuplot
// draws the thirty charts from data files written beforehand (pngcairo, one process for the
// thirty, as a script would call it); the median time of a run of gnuplot that only opens its
// pngcairo terminal is taken off its times, so process start-up counts on neither side.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cairo.h>
#include <string>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <vector>

#include "bench_compare.h"
#include "chart/chart_model.h"
#include "chart/chart_renderer.h"
#include "gnuplot_run.h"
#include "outside_chart_peer.h"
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

constexpr int kSmallWidth = 1024;
constexpr int kSmallHeight = 640;

// A resize: the window's next paint lays the chart out for the new client size and draws it.
void OursResize(benchmark::State& state) {
    std::uint32_t* bits = nullptr;
    HBITMAP bitmap = tarvex::gfx::CreateDib32(kWidth, kHeight, &bits, true);
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    const chart::ChartModel& model = LineChart();
    bool small = false;
    for (auto _ : state) {
        small = !small;
        chart::DrawChart(
            model, dc, small ? RECT{0, 0, kSmallWidth, kSmallHeight} : RECT{0, 0, kWidth, kHeight});
        benchmark::DoNotOptimize(bits[kWidth * kSmallHeight / 2]);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    state.SetItemsProcessed(state.iterations() * kPoints);
}

const std::vector<double>& LineXs() {
    static const std::vector<double> xs = [] {
        std::vector<double> v;
        for (const auto& p : LineChart().SeriesAt(0)->points) v.push_back(p.x);
        return v;
    }();
    return xs;
}

const std::vector<double>& LineYs() {
    static const std::vector<double> ys = [] {
        std::vector<double> v;
        for (const auto& p : LineChart().SeriesAt(0)->points) v.push_back(p.y);
        return v;
    }();
    return ys;
}

void QtRepaint(benchmark::State& state) {
    outside_chart_peer::LineRepaint(state, LineXs(), LineYs(), kWidth, kHeight);
}

void QtResize(benchmark::State& state) {
    outside_chart_peer::LineResize(state, LineXs(), LineYs(), kWidth, kHeight, kSmallWidth,
                                   kSmallHeight);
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

constexpr int kDial = 300;
constexpr int kSmallDial = 240;

void OursDialResize(benchmark::State& state) {
    std::uint32_t* bits = nullptr;
    HBITMAP bitmap = tarvex::gfx::CreateDib32(kDial, kDial, &bits, true);
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    bool small = false;
    for (auto _ : state) {
        small = !small;
        const int side = small ? kSmallDial : kDial;
        chart::DrawChart(HealthDial(), dc, RECT{0, 0, side, side});
        benchmark::DoNotOptimize(bits[kDial * 120]);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

void QtDial(benchmark::State& state) { outside_chart_peer::DialFrames(state, kDial, 0); }

void QtDialResize(benchmark::State& state) {
    outside_chart_peer::DialFrames(state, kDial, kSmallDial);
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

// The thirty charts' points as gnuplot data files (Unix seconds, value), and two scripts: one
// drawing each into a PNG of 600 x 300 with the pngcairo terminal as the charts are drawn (one
// red line of width 1, grid, axes with times, no key; pngcairo always antialiases), one that only
// opens the terminal (the start-up taken off).
struct GnuplotScripts {
    std::string charts, empty;
};

const GnuplotScripts& GnuplotFiles() {
    static const GnuplotScripts scripts = [] {
        const std::string folder = PictureFolder();
        const std::string terminal = "set terminal pngcairo size 600,300\n";
        GnuplotScripts made{folder + "/charts.gp", folder + "/empty.gp"};
        std::ofstream script(made.charts);
        script << terminal << "unset key\nset grid\nset xdata time\nset timefmt \"%s\"\n"
               << "set format x \"%d %H:%M\"\n";
        for (int c = 0; c < kCharts; ++c) {
            const std::string data = folder + "/chart" + std::to_string(c) + ".dat";
            std::ofstream out(data);
            char line[64];
            for (const auto& p : SmallCharts()[static_cast<size_t>(c)].SeriesAt(0)->points) {
                std::snprintf(line, sizeof line, "%.0f %.6g\n", (p.x - 25569.0) * 86400.0, p.y);
                out << line;
            }
            script << "set output '" << folder << "/gnuplot" << c << ".png'\n"
                   << "plot '" << data << "' using 1:2 with lines lc rgb '#ff0000' lw 1\n";
        }
        std::ofstream(made.empty) << terminal;
        return made;
    }();
    return scripts;
}

double SecondsOf(const std::string& script) {
    const auto start = std::chrono::steady_clock::now();
    if (!tarvex_bench::RunGnuplot(script, true)) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool& GnuplotRan() {
    static bool ran = false;
    return ran;
}

double GnuplotStartupSeconds() {
    static const double seconds = [] {
        GnuplotRan() = true;
        std::vector<double> runs;
        for (int i = 0; i < 11; ++i) runs.push_back(SecondsOf(GnuplotFiles().empty));
        std::sort(runs.begin(), runs.end());
        return runs[runs.size() / 2];
    }();
    return seconds;
}

void GnuplotPngs(benchmark::State& state) {
    const double startup = GnuplotStartupSeconds();
    if (startup < 0) {
        state.SkipWithError("gnuplot did not run");
        return;
    }
    double seconds = 0;
    for (auto _ : state) {
        const double run = SecondsOf(GnuplotFiles().charts);
        if (run < 0) {
            state.SkipWithError("gnuplot failed");
            return;
        }
        seconds += std::max(run - startup, 1e-6);
    }
    state.counters["items_per_second"] =
        static_cast<double>(state.iterations() * kCharts) / seconds;
}

void Register() {
    const auto shape = [](benchmark::internal::Benchmark* b) { b->MinTime(0.2); };
    // The repaint draws more than cairo's stroke (ground, grid, labels) and still at least
    // matches it: long lines are drawn from each pixel column's extremes.
    tarvex_bench::SetGoal("line_chart_100k_repaint", "cairo", 1.0);
    tarvex_bench::RegisterInTurns(
        "line_chart_100k_repaint",
        {{"ours", OursRepaint}, {"cairo", CairoRepaint}, {"qt5-charts", QtRepaint}}, shape, 9);
    tarvex_bench::RegisterInTurns("line_chart_100k_resize",
                                  {{"ours", OursResize}, {"qt5-charts", QtResize}}, shape, 5);
    tarvex_bench::RegisterInTurns(
        "health_dial_repaint", {{"ours", OursDial}, {"cairo", CairoDial}, {"qt5-charts", QtDial}},
        shape, 5);
    tarvex_bench::RegisterInTurns(
        "health_dial_resize", {{"ours", OursDialResize}, {"qt5-charts", QtDialResize}}, shape, 5);
    tarvex_bench::RegisterInTurns(
        "png_30_charts_2k", {{"ours", OursPngs}, {"cairo", CairoPngs}, {"gnuplot", GnuplotPngs}},
        shape, 5);
}

}  // namespace

int main(int argc, char** argv) {
    Register();
    const int result = tarvex_bench::RunComparisons(argc, argv, [] {
        if (GnuplotRan() && GnuplotStartupSeconds() >= 0)
            std::printf("gnuplot start-up (pngcairo opened, median of 11): %.2f ms, taken off\n",
                        GnuplotStartupSeconds() * 1e3);
    });
    outside_chart_peer::Stop();
    std::filesystem::remove_all(PictureFolder());
    return result;
}
