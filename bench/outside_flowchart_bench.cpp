// The flow-chart control on a chart of 10,000 boxes and 20,000 arrows shown at 1920 x 1080:
//  - a full repaint of the view (ground, boxes with frames and labels, arrows with heads) against
//    cairo drawing the same rectangles, lines, heads and texts onto an image surface;
//  - a save and a load of the chart file against TinyXML parsing the same text alone;
//  - the layered and spring layouts of 1,000 boxes and 2,000 arrows against Graphviz's dot and
//    neato on the same graph (when they are installed; their start-up is measured and taken off).
// Then the interactive steps, each the median of 21 runs against the 16 ms frame budget: a drag
// step (a selection of 20 boxes moved and the view repainted), a wheel step (scrolled and
// repainted) and a hit test (the budget 1 ms).
#include <cairo.h>
#include <tinyxml.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "flowchart/flow_chart.h"
#include "flowchart/flow_chart_file.h"
#include "flowchart/flow_chart_layout.h"
#include "flowchart/flow_chart_paint.h"
#include "platform/gdi_surface.h"

namespace {

// Both sides draw at this one size: it is the chart's client area, the size of the DIB and of
// cairo's image, and the rectangle given to PaintChart. Changing it changes the work of both peers
// alike.
constexpr int kWidth = 1920, kHeight = 1080;

// Boxes on a 100-wide grid, 60 units apart; each box linked to its right and lower neighbours.
void BuildGrid(flowchart::FlowChart& chart, int boxes, int columns) {
    chart.SetClientSize(kWidth, kHeight);
    chart.SetDocExtents(0, 0, columns * 60 + 100, (boxes / columns + 1) * 60 + 100);
    std::vector<flowchart::Box*> made;
    // The id is the index, so row and column follow from it: with 100 columns, box 257 stands in
    // row 2, column 57, at x 3440, y 140, labelled 10.0.1.1.
    for (int i = 0; i < boxes; ++i) {
        flowchart::Box* b = chart.AddBox(20 + (i % columns) * 60, 20 + (i / columns) * 60, 30, 30);
        b->id = i;
        b->text = "10.0." + std::to_string(i / 256) + "." + std::to_string(i % 256);
        made.push_back(b);
    }
    for (int i = 0; i < boxes; ++i) {
        // The last column gets no right link and the last row no lower one. made[i + 1] exists
        // because both callers pass whole rows (10,000 by 100, 1,000 by 40). With 100 columns and
        // 100 rows this gives 9,900 links each way.
        if (i % columns + 1 < columns) chart.AddArrow(made[i], made[i + 1])->text = "1G";
        if (i + columns < boxes) chart.AddArrow(made[i], made[i + columns]);
    }
}

flowchart::FlowChart& BigChart() {
    // Built on first use, never deleted, and shared by the repaint, save and step code. Scroll and
    // box positions therefore carry over from one user to the next, which is why the painting
    // callers set the scroll themselves before they start.
    static flowchart::FlowChart* chart = [] {
        auto* c = new flowchart::FlowChart;
        BuildGrid(*c, 10000, 100);
        return c;
    }();
    return *chart;
}

// Members are initialised in the order they are declared, and that order matters: bits must be
// null before CreateDib32 stores the pixel pointer in it, and bitmap and dc must exist before
// SelectObject joins them.
struct Surface {
    std::uint32_t* bits = nullptr;
    HBITMAP bitmap = tarvex::gfx::CreateDib32(kWidth, kHeight, &bits);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    ~Surface() {
        // GDI does not delete a bitmap that is still selected into a device context, so the former
        // object goes back in first.
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
};

// The view is taken from the chart on each call, so a step sets its scroll or moves its boxes
// first and then calls this.
void Repaint(flowchart::FlowChart& chart, Surface& s) {
    flowchart::PaintChart(chart, s.dc, flowchart::ChartView::Of(chart), RECT{0, 0, kWidth, kHeight},
                          true);
}

void OursRepaint(benchmark::State& state) {
    flowchart::FlowChart& chart = BigChart();
    chart.SetScroll(1000, 1000);
    Surface s;
    for (auto _ : state) Repaint(chart, s);
}

// cairo draws what the view holds: the same items, in the same places.
void CairoRepaint(benchmark::State& state) {
    flowchart::FlowChart& chart = BigChart();
    chart.SetScroll(1000, 1000);
    std::vector<flowchart::Arrow*> arrows;
    std::vector<flowchart::Box*> boxes;
    const RECT view = chart.ViewRect();
    // The items are gathered once, before the timed loop. The 8 units added on each side match the
    // length of an arrow head, so items just past the edge that reach into the view are drawn too.
    chart.ItemsIn(RECT{view.left - 8, view.top - 8, view.right + 8, view.bottom + 8}, &arrows,
                  &boxes);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 8 * 96.0 / 72.0);
    for (auto _ : state) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (const flowchart::Box* b : boxes) {
            const POINT a = chart.DocToClient(POINT{b->bounds.left, b->bounds.top});
            cairo_rectangle(cr, a.x, a.y, b->Width(), b->Height());
            cairo_set_source_rgb(cr, 1, 1, 1);
            // The path is kept after the fill so that the stroke below can frame the same
            // rectangle without building it again.
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            cairo_text_extents_t ext;
            cairo_text_extents(cr, b->text.c_str(), &ext);
            // cairo places text by its left end and baseline, hence half the spare width and half
            // the text height. A text 50 wide in a box 30 wide starts 10 pixels left of the box.
            cairo_move_to(cr, a.x + (b->Width() - ext.width) / 2,
                          a.y + b->Height() / 2 + ext.height / 2);
            cairo_show_text(cr, b->text.c_str());
        }
        for (const flowchart::Arrow* ar : arrows) {
            const POINT p = chart.DocToClient(ar->points.front()),
                        q = chart.DocToClient(ar->points.back());
            cairo_move_to(cr, p.x, p.y);
            cairo_line_to(cr, q.x, q.y);
            cairo_stroke(cr);
            cairo_move_to(cr, q.x, q.y);
            cairo_line_to(cr, q.x - 8, q.y - 4);
            cairo_line_to(cr, q.x - 8, q.y + 4);
            cairo_close_path(cr);
            cairo_fill(cr);
            if (!ar->text.empty()) {
                cairo_move_to(cr, (p.x + q.x) / 2, (p.y + q.y) / 2 - 2);
                cairo_show_text(cr, ar->text.c_str());
            }
        }
        cairo_surface_flush(surface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

const std::string& ChartText() {
    // The text is made once, at the first call, so the parser's loop holds no serialising and sees
    // the same input in every iteration.
    static const std::string text = flowchart::ChartToXml(BigChart());
    return text;
}

void OursSaveLoad(benchmark::State& state) {
    for (auto _ : state) {
        const std::string text = flowchart::ChartToXml(BigChart());
        // A new chart for each iteration keeps one load from adding to the last one. Freeing it
        // falls inside the timed loop, as freeing the TinyXML document does on the other side.
        flowchart::FlowChart loaded;
        if (!flowchart::ChartFromXml(text, loaded)) state.SkipWithError("load failed");
    }
}

void TinyXmlParse(benchmark::State& state) {
    const std::string& text = ChartText();
    for (auto _ : state) {
        TiXmlDocument doc;
        doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
        benchmark::DoNotOptimize(doc.RootElement());
    }
}

// ---- layouts ----

void BuildLayoutGraph(flowchart::FlowChart& chart) {
    // 1,000 boxes, 2,000 arrows: a grid's links, fixed.
    BuildGrid(chart, 1000, 40);
    while (chart.Arrows().size() > 2000) chart.DeleteArrow(chart.Arrows().back().get());
}

// Writes the graph that our layouts arrange, with the box ids as node names. The two kinds need
// separate files because a digraph takes -> and a graph takes --. Node size is in inches: 0.42 at
// 72 points each is about 30, the side of our boxes. The stream closes on return, before a command
// reads the file.
std::string DotFile(bool directed) {
    const std::string path =
        (std::filesystem::temp_directory_path() /
         (directed ? "tarvex_flowchart_bench.dot" : "tarvex_flowchart_bench_neato.dot"))
            .string();
    flowchart::FlowChart chart;
    BuildLayoutGraph(chart);
    std::ofstream out(path);
    out << (directed ? "digraph g {\n" : "graph g {\n")
        << "node [shape=box width=0.42 height=0.42];\n";
    for (const auto& a : chart.Arrows())
        out << a->origin->id << (directed ? " -> " : " -- ") << a->destination->id << ";\n";
    out << "}\n";
    return path;
}

bool HaveGraphviz() {
    static const bool have =
        std::system("command -v dot >/dev/null 2>&1 && command -v neato >/dev/null 2>&1") == 0;
    return have;
}

// The time covers the shell that std::system starts as well as the program. A command that does
// not exit with 0 gives -1, which callers must test before adding it up.
double RunSeconds(const std::string& command) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double StartupSeconds(const char* program) {
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i)
        runs.push_back(
            RunSeconds(std::string("echo 'digraph{}' | ") + program + " -Tdot >/dev/null"));
    std::sort(runs.begin(), runs.end());
    // Of five sorted runs, index 2 is the median, so one slow first start does not shift the
    // figure.
    return runs[2];
}

void OursLayered(benchmark::State& state) {
    auto layout = flowchart::MakeLayout(flowchart::kLayeredLayoutProgId);
    for (auto _ : state) {
        state.PauseTiming();
        // Arrange changes the chart it is given, so each iteration starts from a freshly built
        // grid, made while the clock is stopped.
        flowchart::FlowChart chart;
        BuildLayoutGraph(chart);
        state.ResumeTiming();
        layout->Arrange(chart);
    }
}

void OursSpring(benchmark::State& state) {
    auto layout = flowchart::MakeLayout(flowchart::kSpringLayoutProgId);
    layout->settings.Put(1, 0, COleVariant(100));
    for (auto _ : state) {
        state.PauseTiming();
        flowchart::FlowChart chart;
        BuildLayoutGraph(chart);
        state.ResumeTiming();
        layout->Arrange(chart);
    }
}

void GraphvizRun(benchmark::State& state, const char* program, bool directed) {
    if (!HaveGraphviz()) {
        state.SkipWithError("graphviz is not installed");
        return;
    }
    static const std::string dot = DotFile(true), neato = DotFile(false);
    const double startup = StartupSeconds(program);
    const std::string command =
        std::string(program) + " -Tdot " + (directed ? dot : neato) + " >/dev/null";
    double seconds = 0;
    for (auto _ : state) {
        const double run = RunSeconds(command);
        if (run < 0) {
            state.SkipWithError("graphviz failed");
            return;
        }
        // With a start-up of 0.05 s, a run of 0.30 s adds 0.25 s. The floor keeps the sum above
        // zero when a run is no longer than the measured start-up, so the division below holds.
        seconds += std::max(run - startup, 1e-6);
    }
    // The rate is worked out here from the corrected seconds, since the library's own timing of
    // the loop still includes the start-up.
    state.counters["items_per_second"] = static_cast<double>(state.iterations()) / seconds;
}

void DotLayered(benchmark::State& state) { GraphvizRun(state, "dot", true); }
void NeatoSpring(benchmark::State& state) { GraphvizRun(state, "neato", false); }

// ---- interactive steps against the frame budget ----

double MedianMs(const std::function<void()>& step) {
    std::vector<double> runs;
    for (int i = 0; i < 21; ++i) {
        const auto start = std::chrono::steady_clock::now();
        step();
        runs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(runs.begin(), runs.end());
    // Of the 21 sorted runs this takes index 10, with ten on either side.
    return runs[runs.size() / 2];
}

void PrintSteps() {
    flowchart::FlowChart& chart = BigChart();
    chart.SetScroll(1000, 1000);
    Surface s;
    std::vector<flowchart::ItemRef> selection;
    // With 100 columns, ids 1717 to 1736 are row 17, columns 17 to 36: x from 1040 to 2180 and y
    // 1040, inside the view once it is scrolled to 1000, 1000.
    for (int i = 0; i < 20; ++i)
        selection.push_back(flowchart::ItemRef{chart.FindBox(1717 + i), nullptr});
    int sign = 1;
    const double drag = MedianMs([&] {
        chart.MoveItems(selection, 3 * sign, 2 * sign);
        // Steps go forth and back, so the boxes stay near their places. As 21 is odd, they end one
        // step (3, 2) away and sign is left at -1, so the wheel's first move is 40 up.
        sign = -sign;
        Repaint(chart, s);
    });
    const double wheel = MedianMs([&] {
        chart.SetScroll(chart.ScrollX(), chart.ScrollY() + 40 * sign);
        sign = -sign;
        Repaint(chart, s);
    });
    int k = 0;
    const double hit =
        MedianMs([&] {
            // One test is too short to time well, so each run makes 100 and the result is divided
            // by 100. k runs on between runs: 2,100 tests sweep the 900 x positions more than
            // twice.
            for (int i = 0; i < 100; ++i)
                benchmark::DoNotOptimize(chart.HitTest(POINT{1035 + (k++ % 900), 1410}));
        }) /
        100;
    const double repaint = MedianMs([&] { Repaint(chart, s); });
    // The verdict uses the unrounded median, so 16.004 prints as 16.00 and still counts as missed.
    std::printf("flowchart_full_repaint_1920x1080: %.2f ms (budget 16 ms)%s\n", repaint,
                repaint <= 16 ? "" : " MISSED");
    std::printf("flowchart_drag_step: %.2f ms (budget 16 ms)%s\n", drag,
                drag <= 16 ? "" : " MISSED");
    std::printf("flowchart_wheel_step: %.2f ms (budget 16 ms)%s\n", wheel,
                wheel <= 16 ? "" : " MISSED");
    std::printf("flowchart_hit_test: %.4f ms (budget 1 ms)%s\n", hit, hit <= 1 ? "" : " MISSED");
    if (repaint > 16 || drag > 16 || wheel > 16 || hit > 1)
        tarvex_bench::Misses().push_back("flowchart frame budget");
}

void Register() {
    const auto shape = [](benchmark::internal::Benchmark* b) { b->MinTime(0.2); };
    tarvex_bench::RegisterInTurns("flowchart_repaint_10k_boxes",
                                  {{"ours", OursRepaint}, {"cairo", CairoRepaint}}, shape, 5);
    tarvex_bench::RegisterInTurns("flowchart_save_load_10k",
                                  {{"ours", OursSaveLoad}, {"tinyxml", TinyXmlParse}}, shape, 5);
    // A single iteration per run, because a layout of the whole graph, or a start of Graphviz, is
    // long enough to time by itself.
    const auto once = [](benchmark::internal::Benchmark* b) { b->Iterations(1); };
    tarvex_bench::RegisterInTurns("flowchart_layered_1k",
                                  {{"ours", OursLayered}, {"dot", DotLayered}}, once, 5);
    tarvex_bench::RegisterInTurns("flowchart_spring_1k",
                                  {{"ours", OursSpring}, {"neato", NeatoSpring}}, once, 5);
}

}  // namespace

int main(int argc, char** argv) {
    Register();
    return tarvex_bench::RunComparisons(argc, argv, [] { PrintSteps(); });
}
