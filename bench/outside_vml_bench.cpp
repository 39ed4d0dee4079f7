// The drawing viewer at the size of a large exported drawing: a page of 5,000 bound shapes (a
// rounded path, a fill child, a two-line text box each), 2.2 MB of HTML.
//   load: ours reads the file, parses it and builds the display list (text measured and laid
//     out); xmllint --html --noout parses the same file (a process: the start-up of a run on an
//     empty page is taken off each run). Ours does more than the peer: the ratio shows what the
//     list costs on top of the parse.
//   repaint: ours draws a 1920 x 1080 window of the page (cairo shapes, platform text) into its
//     surface; rsvg-convert draws the same window of the list's SVG form to a PNG (its start-up
//     taken off; its PNG writing stays in, a cost ours does not have).
//   scroll: the window 20 px further down each frame, as a held arrow key moves it: the screen
//     moved up and the uncovered band drawn, as the window does.
// Repaint and scroll are also held against the 16 ms frame budget. Wall time, timed by hand:
// each side's whole work in the timed region, five turns of ours then the peer's.
// TARVEX_VML_BENCH_SHAPES sets the shape count (a small count for a quick run of the program).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "platform/gdi.h"
#include "testing/temp_folder.h"
#include "vml_display_list.h"
#include "vml_page.h"
#include "vml_render.h"

extern char** environ;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

int ShapeCount() {
    const char* text = std::getenv("TARVEX_VML_BENCH_SHAPES");
    const int n = text != nullptr ? std::atoi(text) : 0;
    return n > 0 ? n : 5000;
}

std::string BigPage(int shapes) {
    std::string page =
        "<html xmlns:v='urn:schemas-microsoft-com:vml'><head><meta charset='utf-8'></head><body>"
        "<v:group style='position:absolute;left:0;top:0;width:3600pt;height:8000pt' "
        "coordsize='3600,8000'>";
    char shape[1024];
    for (int i = 0; i < shapes; ++i) {
        const int column = i % 50, row = i / 50;
        std::snprintf(shape, sizeof shape,
                      "<v:shape href='ZQ_IP=&quot;10.%d.%d.%d&quot;' "
                      "style='left:%d;top:%d;width:60;height:40' coordsize='21600,21600' "
                      "fillcolor='%dZQ_IP:%%xx10.%d.%d.%d%%yy' strokecolor='#4f81bd' "
                      "strokeweight='1pt' path='m2000,0l19600,0qx21600,2000l21600,19600qy19600,"
                      "21600l2000,21600qx0,19600l0,2000qy2000,0xe'><v:fill color='#dbe5f1' "
                      "opacity='0.9'/><v:textbox inset='2pt,2pt,2pt,2pt'><div align=center>"
                      "<b>Device %d</b><br>10.%d.%d.%d</div></v:textbox></v:shape>\n",
                      i / 65536, (i / 256) % 256, i % 256, 10 + column * 70, 10 + row * 60, i,
                      i / 65536, (i / 256) % 256, i % 256, i, i / 65536, (i / 256) % 256, i % 256);
        page += shape;
    }
    page += "</v:group></body></html>";
    return page;
}

struct Fixture {
    tarvex_test::TempFolder folder{"tarvex-vml-bench"};
    std::string page;
    std::string emptyPage;
    vml::DisplayList list;
    std::string svgWindow;  // the list's SVG with its view box on the first window
    std::string png;
};

Fixture& Data() {
    static Fixture* data = [] {
        auto* f = new Fixture;
        const std::string text = BigPage(ShapeCount());
        f->page = f->folder.Write("big.htm", text);
        f->emptyPage = f->folder.Write("empty.htm", "<html><body></body></html>");
        vml::Node root;
        vml::LoadPage(f->page, vml::PageLimits{}, root);
        f->list =
            vml::BuildDisplayList(root, f->folder.Path(), f->folder.Path(), vml::PageLimits{});
        std::string svg = vml::DisplayListSvg(f->list);
        const std::size_t end = svg.find('>');
        svg.replace(0, end + 1,
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1920\" height=\"1080\" "
                    "viewBox=\"0 0 1920 1080\">");
        f->svgWindow = f->folder.Write("window.svg", svg);
        f->png = f->folder.File("window.png");
        std::printf("page: %zu bytes, %zu shapes, %zu display items\n", text.size(),
                    static_cast<std::size_t>(ShapeCount()), f->list.items.size());
        return f;
    }();
    return *data;
}

double RunSeconds(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const bool ok = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    int status = 0;
    if (ok) ::waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    if (!ok) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double MedianStartup(const std::vector<std::string>& args) {
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) runs.push_back(RunSeconds(args));
    std::sort(runs.begin(), runs.end());
    return std::max(0.0, runs[2]);
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double OursLoadSeconds() {
    Fixture& f = Data();
    const auto start = std::chrono::steady_clock::now();
    vml::Node root;
    vml::LoadPage(f.page, vml::PageLimits{}, root);
    const vml::DisplayList list =
        vml::BuildDisplayList(root, f.folder.Path(), f.folder.Path(), vml::PageLimits{});
    benchmark::DoNotOptimize(list.items.size());
    return Seconds(start);
}

double OursRepaintSeconds() {
    Fixture& f = Data();
    const auto start = std::chrono::steady_clock::now();
    const vml::RenderedPage page(f.list, kWidth, kHeight, 0, 0);
    benchmark::DoNotOptimize(page.Pixel(1, 1));
    return Seconds(start);
}

// Five turns, ours then the peer's, each side's figure in milliseconds; a peer that does not
// run prints no line.
void CompareInTurns(const char* name, const char* peer, double (*ours)(),
                    const std::vector<std::string>& peerRun,
                    const std::vector<std::string>& peerStartup) {
    const double startup = MedianStartup(peerStartup);
    std::vector<double> oursMs, theirsMs;
    for (int turn = 0; turn < 5; ++turn) {
        oursMs.push_back(ours() * 1000);
        const double seconds = RunSeconds(peerRun);
        if (seconds < 0) {
            std::printf("%s: %s did not run\n", name, peer);
            return;
        }
        theirsMs.push_back(std::max(seconds - startup, 1e-6) * 1000);
    }
    tarvex_bench::PrintComparison(name, oursMs, "ms", peer, theirsMs, "ms");
}

// One frame of ours as the window makes it: the whole window drawn, or, scrolled `step` px
// down, the screen moved up (the window's ScrollWindow) and only the uncovered band drawn.
double FrameMs(HDC screen, int top, int step) {
    Fixture& f = Data();
    const auto start = std::chrono::steady_clock::now();
    if (step == 0) {
        const vml::RenderedPage page(f.list, kWidth, kHeight, 0, top);
        BitBlt(screen, 0, 0, kWidth, kHeight, page.Dc(), 0, 0, SRCCOPY);
    } else {
        BitBlt(screen, 0, 0, kWidth, kHeight - step, screen, 0, step, SRCCOPY);
        const vml::RenderedPage band(f.list, kWidth, step, 0, top + kHeight - step);
        BitBlt(screen, 0, kHeight - step, kWidth, step, band.Dc(), 0, 0, SRCCOPY);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Nine frames timed by hand: the median against the 16 ms budget.
void PrintFrames(const char* name, int step) {
    HDC screen = CreateCompatibleDC(nullptr);
    HBITMAP surface = CreateCompatibleBitmap(screen, kWidth, kHeight);
    HGDIOBJ old = SelectObject(screen, surface);
    FrameMs(screen, 0, 0);
    std::vector<double> frames;
    for (int turn = 1; turn <= 9; ++turn) frames.push_back(FrameMs(screen, turn * step, step));
    std::sort(frames.begin(), frames.end());
    SelectObject(screen, old);
    DeleteObject(surface);
    DeleteDC(screen);
    tarvex_bench::SetGoal(name, "goal", 1.0, true);
    tarvex_bench::PrintComparison(name, frames[4], "ms", "goal", 16, "ms");
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Fixture& f = Data();
    PrintFrames("vml_repaint_1920x1080_frame", 0);
    PrintFrames("vml_scroll_20px_frame", 20);
    CompareInTurns("vml_load_2mb_5k_shapes", "xmllint", OursLoadSeconds,
                   {"xmllint", "--html", "--noout", f.page},
                   {"xmllint", "--html", "--noout", f.emptyPage});
    const std::string tiny = f.folder.Write(
        "tiny.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1920\" height=\"1080\"/>");
    CompareInTurns("vml_repaint_1920x1080", "rsvg-convert", OursRepaintSeconds,
                   {"rsvg-convert", "-o", f.png, f.svgWindow}, {"rsvg-convert", "-o", f.png, tiny});
    return tarvex_bench::RunComparisons(argc, argv);
}
