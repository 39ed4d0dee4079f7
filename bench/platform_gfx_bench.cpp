// The graphics layer against pixman and cairo on the same work: filling a rectangle, copying a
// block, blending a premultiplied block and stretching bilinearly (by two) at four sizes, in
// megapixels per second; and DrawText of a typical list-row text against cairo's text, in calls
// per second. Prints "<name>: ours <v> <unit>, <peer> <v> <unit>, ratio <r>".
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pixman.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "platform/gdi.h"

namespace {

struct Size {
    int w, h;
    const char* name;
};
constexpr Size kSizes[] = {
    {8, 8, "8x8"}, {64, 64, "64x64"}, {256, 256, "256x256"}, {1920, 1080, "1920x1080"}};

// Our surfaces: a DIB section selected into a memory DC.
struct Ours {
    HDC dc = nullptr;
    HBITMAP bmp = nullptr;
    HGDIOBJ old = nullptr;
    std::uint32_t* bits = nullptr;
    Ours(int w, int h, std::uint32_t fill) {
        BITMAPINFO bi{};
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* p = nullptr;
        bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
        bits = static_cast<std::uint32_t*>(p);
        for (int i = 0; i < w * h; ++i) bits[i] = fill ^ (i * 2654435761u & 0x7F7F7F7F);
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bmp);
    }
    ~Ours() {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bmp);
    }
};

// A premultiplied source block: alpha in a ramp, colours scaled by it.
std::vector<std::uint32_t> Premultiplied(int w, int h) {
    std::vector<std::uint32_t> v(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < v.size(); ++i) {
        std::uint32_t a = i * 7 % 256, c = (i * 13 % 256) * a / 255;
        v[i] = (a << 24) | (c << 16) | (c << 8) | c;
    }
    return v;
}

void Pixels(benchmark::State& st, int w, int h) {
    st.SetItemsProcessed(st.iterations() * static_cast<int64_t>(w) * h);
}

// ---- ours ---------------------------------------------------------------------------------

void OursFill(benchmark::State& st, Size s) {
    Ours dst(s.w, s.h, 0);
    HBRUSH b = CreateSolidBrush(RGB(10, 200, 30));
    RECT r{0, 0, s.w, s.h};
    for (auto _ : st) FillRect(dst.dc, &r, b);
    DeleteObject(b);
    Pixels(st, s.w, s.h);
}

void OursCopy(benchmark::State& st, Size s) {
    Ours src(s.w, s.h, 0xFF336699), dst(s.w, s.h, 0);
    for (auto _ : st) BitBlt(dst.dc, 0, 0, s.w, s.h, src.dc, 0, 0, SRCCOPY);
    Pixels(st, s.w, s.h);
}

void OursBlend(benchmark::State& st, Size s) {
    Ours src(s.w, s.h, 0), dst(s.w, s.h, 0xFF808080);
    auto pm = Premultiplied(s.w, s.h);
    std::memcpy(src.bits, pm.data(), pm.size() * 4);
    BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    for (auto _ : st) AlphaBlend(dst.dc, 0, 0, s.w, s.h, src.dc, 0, 0, s.w, s.h, bf);
    Pixels(st, s.w, s.h);
}

void OursStretch(benchmark::State& st, Size s) {
    Ours src(s.w / 2, s.h / 2, 0xFF336699), dst(s.w, s.h, 0);
    SetStretchBltMode(dst.dc, HALFTONE);
    for (auto _ : st) StretchBlt(dst.dc, 0, 0, s.w, s.h, src.dc, 0, 0, s.w / 2, s.h / 2, SRCCOPY);
    Pixels(st, s.w, s.h);
}

// ---- pixman -------------------------------------------------------------------------------

struct Pix {
    std::vector<std::uint32_t> mem;
    pixman_image_t* img;
    Pix(int w, int h, std::uint32_t fill) : mem(static_cast<size_t>(w) * h, fill) {
        img = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, mem.data(), w * 4);
    }
    ~Pix() { pixman_image_unref(img); }
};

void PixmanFill(benchmark::State& st, Size s) {
    Pix dst(s.w, s.h, 0);
    pixman_color_t c{0x0a0a, 0xc8c8, 0x1e1e, 0xffff};
    pixman_rectangle16_t r{0, 0, static_cast<uint16_t>(s.w), static_cast<uint16_t>(s.h)};
    for (auto _ : st) pixman_image_fill_rectangles(PIXMAN_OP_SRC, dst.img, &c, 1, &r);
    Pixels(st, s.w, s.h);
}

void PixmanCopy(benchmark::State& st, Size s) {
    Pix src(s.w, s.h, 0xFF336699), dst(s.w, s.h, 0);
    for (auto _ : st)
        pixman_image_composite32(PIXMAN_OP_SRC, src.img, nullptr, dst.img, 0, 0, 0, 0, 0, 0, s.w,
                                 s.h);
    Pixels(st, s.w, s.h);
}

void PixmanBlend(benchmark::State& st, Size s) {
    Pix src(s.w, s.h, 0), dst(s.w, s.h, 0xFF808080);
    src.mem = Premultiplied(s.w, s.h);
    pixman_image_unref(src.img);
    src.img = pixman_image_create_bits(PIXMAN_a8r8g8b8, s.w, s.h, src.mem.data(), s.w * 4);
    for (auto _ : st)
        pixman_image_composite32(PIXMAN_OP_OVER, src.img, nullptr, dst.img, 0, 0, 0, 0, 0, 0, s.w,
                                 s.h);
    Pixels(st, s.w, s.h);
}

void PixmanStretch(benchmark::State& st, Size s) {
    Pix src(s.w / 2, s.h / 2, 0xFF336699), dst(s.w, s.h, 0);
    pixman_transform_t t;
    pixman_transform_init_scale(&t, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
    pixman_image_set_transform(src.img, &t);
    pixman_image_set_filter(src.img, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(src.img, PIXMAN_REPEAT_PAD);
    for (auto _ : st)
        pixman_image_composite32(PIXMAN_OP_SRC, src.img, nullptr, dst.img, 0, 0, 0, 0, 0, 0, s.w,
                                 s.h);
    Pixels(st, s.w, s.h);
}

// ---- cairo --------------------------------------------------------------------------------

void CairoFill(benchmark::State& st, Size s) {
    cairo_surface_t* dst = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.w, s.h);
    cairo_t* cr = cairo_create(dst);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, 0.04, 0.78, 0.12);
    for (auto _ : st) {
        cairo_rectangle(cr, 0, 0, s.w, s.h);
        cairo_fill(cr);
    }
    cairo_surface_flush(dst);
    cairo_destroy(cr);
    cairo_surface_destroy(dst);
    Pixels(st, s.w, s.h);
}

void CairoPaint(benchmark::State& st, Size s, int mode) {
    int sw = mode == 2 ? s.w / 2 : s.w, sh = mode == 2 ? s.h / 2 : s.h;
    cairo_surface_t* src = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw, sh);
    // Real content: cairo skips work on surfaces it knows to be clear.
    {
        std::vector<std::uint32_t> pm = Premultiplied(sw, sh);
        if (mode != 1)
            for (std::uint32_t& p : pm) p |= 0xFF000000u;
        cairo_surface_flush(src);
        std::memcpy(cairo_image_surface_get_data(src), pm.data(), pm.size() * 4);
        cairo_surface_mark_dirty(src);
    }
    cairo_surface_t* dst = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.w, s.h);
    cairo_t* cr = cairo_create(dst);
    cairo_set_operator(cr, mode == 1 ? CAIRO_OPERATOR_OVER : CAIRO_OPERATOR_SOURCE);
    if (mode == 2) cairo_scale(cr, 2.0, 2.0);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr),
                             mode == 2 ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    if (mode == 2) cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    for (auto _ : st) {
        cairo_paint(cr);
        cairo_surface_flush(dst);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(dst)[0]);
    }
    cairo_surface_flush(dst);
    cairo_destroy(cr);
    cairo_surface_destroy(dst);
    cairo_surface_destroy(src);
    Pixels(st, s.w, s.h);
}

// ---- text ---------------------------------------------------------------------------------

const char kRow[] = "Device 192.168.10.24  CPU usage 87%  Monitor: disk /var (warning)";

void OursText(benchmark::State& st) {
    Ours dst(400, 20, 0xFFFFFFFF);
    HFONT f =
        CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "Tahoma");
    SelectObject(dst.dc, f);
    SetBkMode(dst.dc, TRANSPARENT);
    RECT r{2, 0, 398, 20};
    for (auto _ : st)
        DrawText(dst.dc, kRow, -1, &r,
                 DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
    SelectObject(dst.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
}

void CairoText(benchmark::State& st) {
    cairo_surface_t* dst = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 20);
    cairo_t* cr = cairo_create(dst);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (auto _ : st) {
        cairo_move_to(cr, 2, 14);
        cairo_show_text(cr, kRow);
    }
    cairo_surface_flush(dst);
    cairo_destroy(cr);
    cairo_surface_destroy(dst);
}

void Register() {
    for (const Size& s : kSizes) {
        std::string n = s.name;
        // Throughput against pixman at every size: fills and blits at least level, the bilinear
        // stretch within a fifth.
        tarvex_bench::SetGoal("fill_rect_" + n, "pixman", 1.0);
        tarvex_bench::SetGoal("copy_blit_" + n, "pixman", 1.0);
        tarvex_bench::SetGoal("alpha_blend_" + n, "pixman", 1.0);
        tarvex_bench::SetGoal("bilinear_stretch_" + n, "pixman", 0.8);
        benchmark::RegisterBenchmark(("fill_rect_" + n + "/ours").c_str(), OursFill, s);
        benchmark::RegisterBenchmark(("fill_rect_" + n + "/pixman").c_str(), PixmanFill, s);
        benchmark::RegisterBenchmark(("fill_rect_" + n + "/cairo").c_str(), CairoFill, s);
        benchmark::RegisterBenchmark(("copy_blit_" + n + "/ours").c_str(), OursCopy, s);
        benchmark::RegisterBenchmark(("copy_blit_" + n + "/pixman").c_str(), PixmanCopy, s);
        benchmark::RegisterBenchmark(("copy_blit_" + n + "/cairo").c_str(), CairoPaint, s, 0);
        benchmark::RegisterBenchmark(("alpha_blend_" + n + "/ours").c_str(), OursBlend, s);
        benchmark::RegisterBenchmark(("alpha_blend_" + n + "/pixman").c_str(), PixmanBlend, s);
        benchmark::RegisterBenchmark(("alpha_blend_" + n + "/cairo").c_str(), CairoPaint, s, 1);
        benchmark::RegisterBenchmark(("bilinear_stretch_" + n + "/ours").c_str(), OursStretch, s);
        benchmark::RegisterBenchmark(("bilinear_stretch_" + n + "/pixman").c_str(), PixmanStretch,
                                     s);
        benchmark::RegisterBenchmark(("bilinear_stretch_" + n + "/cairo").c_str(), CairoPaint, s,
                                     2);
    }
    benchmark::RegisterBenchmark("drawtext_list_row/ours", OursText);
    benchmark::RegisterBenchmark("drawtext_list_row/cairo", CairoText);
}

// Collects each run's figure: megapixels per second where pixels were counted, else calls/s.
class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            std::string name = run.benchmark_name();
            size_t slash = name.rfind('/');
            if (slash == std::string::npos) continue;
            std::string base = name.substr(0, slash), who = name.substr(slash + 1);
            auto items = run.counters.find("items_per_second");
            std::pair<double, std::string> fig;
            if (items != run.counters.end()) {
                fig = {items->second.value / 1e6, "Mpixel/s"};
            } else {
                double secs =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
                fig = {secs > 0 ? 1.0 / secs : 0, "calls/s"};
            }
            if (figures_.find(base) == figures_.end()) order_.push_back(base);
            figures_[base][who] = fig;
        }
    }
    void Print() const {
        for (const std::string& base : order_) {
            const auto& m = figures_.at(base);
            auto ours = m.find("ours");
            if (ours == m.end()) continue;
            for (const auto& [who, fig] : m) {
                if (who == "ours") continue;
                tarvex_bench::PrintComparison(base, ours->second.first, ours->second.second.c_str(),
                                              who, fig.first, fig.second.c_str());
            }
        }
    }

private:
    std::map<std::string, std::map<std::string, std::pair<double, std::string>>> figures_;
    std::vector<std::string> order_;
};

}  // namespace

int main(int argc, char** argv) {
    const bool check = tarvex_bench::TakeCheckFlag(&argc, argv);
    benchmark::Initialize(&argc, argv);
    Register();
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.Print();
    benchmark::Shutdown();
    return tarvex_bench::CheckStatus(check);
}
