// A fault report's pie to a PNG file: the chart control drawing the report's count pie (title,
// five labelled slices at 261 x 240, hidden) and saving it, against cairo drawing the same pie
// (white ground, title, slices filled in the same colours and outlined, labels) and writing it
// with cairo_surface_write_to_png. Rates in turns, on the same run.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "chart/chart.h"
#include "console/alerts/fault_charts.h"
#include "platform/display.h"
#include "platform/window.h"

namespace {

// Benchmarks producing the same pie as a PNG in two ways, registered as a pair before main runs.
// Both sides read the labels, values and size below and take the slice colours from the alerts
// code, so they draw the same data. Each iteration makes a whole picture and writes it over the
// side's own temporary file, which is deleted after the loop. Labels and values are matched by
// index, so the two lists must stay equally long.
const std::vector<std::string> kLabels = {"Servers", "Branch office", "Routers", "Switches",
                                          "Printers"};
const std::vector<double> kValues = {12, 7, 5, 3, 1};
constexpr int kWidth = 261;
constexpr int kHeight = 240;

// The process id keeps runs going on at the same time apart, and the side's name keeps the two
// benchmarks from writing to one file.
std::string PiePath(const char* side) {
    return (std::filesystem::temp_directory_path() /
            ("console_alerts_pie_bench-" + std::to_string(::getpid()) + "-" + side + ".png"))
        .string();
}

HWND Parent() {
    // Made once and kept until the process ends. It stands before the window because statics in a
    // function are initialised in order, and the window needs the display.
    static tarvex::display::HeadlessDisplay* display =
        new tarvex::display::HeadlessDisplay(800, 600);
    static HWND parent = [] {
        chart::RegisterChartWindowClass();
        return ::CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                                nullptr, nullptr);
    }();
    (void)display;
    return parent;
}

void Pie_ours(benchmark::State& state) {
    // Fetched ahead of the loop, so that making the display, the window class and the parent is
    // not timed.
    const HWND parent = Parent();
    const std::string path = PiePath("ours");
    for (auto _ : state) {
        if (!alerts::RenderPieChartImage("Fault count", kWidth, kHeight, kLabels, kValues, path,
                                         parent)) {
            state.SkipWithError("the chart was not saved");
            break;
        }
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations());
}

void Pie_cairo(benchmark::State& state) {
    const std::string path = PiePath("cairo");
    double total = 0;
    for (double v : kValues) total += v;
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 11);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_move_to(cr, kWidth / 2.0 - 30, 14);
        cairo_show_text(cr, "Fault count");
        // With the centre at y = 128 and a radius of 80 the pie spans y 48 to 208, which leaves
        // room for the title above it.
        const double cx = kWidth / 2.0, cy = kHeight / 2.0 + 8, radius = 80;
        // Cairo's y axis points down, so -pi/2 is twelve o'clock and growing angles run clockwise.
        double angle = -M_PI / 2;
        for (std::size_t i = 0; i < kValues.size(); ++i) {
            // The values sum to 28, so the first slice, 12, takes 12/28 of the circle, about 154
            // degrees.
            const double sweep = 2 * M_PI * kValues[i] / total;
            const COLORREF colour = alerts::FaultSliceColour(static_cast<int>(i));
            // Starting at the centre makes cairo_arc add the first straight edge; closing the path
            // adds the second.
            cairo_move_to(cr, cx, cy);
            cairo_arc(cr, cx, cy, radius, angle, angle + sweep);
            cairo_close_path(cr);
            cairo_set_source_rgb(cr, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0,
                                 GetBValue(colour) / 255.0);
            // Preserving the path lets the stroke below outline the same slice.
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            // The label starts 8 units outside the rim on the slice's bisector: for the first
            // slice about -13 degrees, near (216, 108).
            const double middle = angle + sweep / 2;
            cairo_move_to(cr, cx + (radius + 8) * std::cos(middle),
                          cy + (radius + 8) * std::sin(middle));
            cairo_show_text(cr, kLabels[i].c_str());
            angle += sweep;
        }
        cairo_destroy(cr);
        if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS)
            state.SkipWithError("cairo did not write the picture");
        cairo_surface_destroy(surface);
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations());
}

// The constant exists for its initialiser, which registers the pair during static initialisation,
// ahead of RunComparisons in main.
const bool g_registered = [] {
    tarvex_bench::RegisterInTurns(
        "FaultPiePng", {{"ours", Pie_ours}, {"cairo", Pie_cairo}},
        [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); });
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
