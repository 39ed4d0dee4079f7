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

// Megapixels per second of wall time.
void Pixels(benchmark::State& st, int w, int h) {
    st.counters["Mpixel_per_second"] = benchmark::Counter(
        static_cast<double>(st.iterations()) * w * h / 1e6, benchmark::Counter::kIsRate);
}

// ---- the physical limit -------------------------------------------------------------------
// A fill and a copy of a whole surface are bound by memory bandwidth: memset and memcpy of the
// same bytes, in the same process, are the fastest any of the sides can be.

void MemsetFill(benchmark::State& st, Size s) {
    std::vector<std::uint32_t> dst(static_cast<size_t>(s.w) * s.h, 0);
    for (auto _ : st) {
        std::memset(dst.data(), 0x5a, dst.size() * 4);
        benchmark::ClobberMemory();
    }
    Pixels(st, s.w, s.h);
}

void MemcpyCopy(benchmark::State& st, Size s) {
    std::vector<std::uint32_t> src(static_cast<size_t>(s.w) * s.h, 0xFF336699), dst(src.size(), 0);
    for (auto _ : st) {
        std::memcpy(dst.data(), src.data(), dst.size() * 4);
        benchmark::ClobberMemory();
    }
    Pixels(st, s.w, s.h);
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

// Every comparison nine turns of all its sides (ours, the peers, the memory's limit), 0.1 s each,
// in wall time; the ratios are the medians of the turns' ratios, with their spread. Nine, not
// five: fills, copies and small stretches run at the memory's speed or take microseconds, and on
// a shared machine single turns of one side swing by a factor of two, so the median of five
// flipped the goals that sit at the limit from run to run.
constexpr int kTurns = 9;

void Register() {
    using tarvex_bench::RegisterInTurns;
    using tarvex_bench::TurnSide;
    const auto shape = [](benchmark::internal::Benchmark* b) { b->MinTime(0.1); };
    auto side = [](const char* name, auto fn, auto... args) {
        return TurnSide{name, [fn, args...](benchmark::State& st) { fn(st, args...); }};
    };
    for (const Size& s : kSizes) {
        std::string n = s.name;
        // Throughput against pixman: blends at least level, the bilinear stretch within a fifth.
        // Fills and blits of whole surfaces from 256x256 up run at the memory's speed on both
        // sides: their goal is at least 0.95 of memset's and memcpy's rate for the same bytes
        // (the pixman figure is printed beside it); smaller ones at least level with pixman.
        const bool bound = s.w * s.h >= 256 * 256;
        std::vector<TurnSide> fill = {side("ours", OursFill, s), side("pixman", PixmanFill, s),
                                      side("cairo", CairoFill, s)};
        std::vector<TurnSide> copy = {side("ours", OursCopy, s), side("pixman", PixmanCopy, s),
                                      side("cairo", CairoPaint, s, 0)};
        if (bound) {
            tarvex_bench::SetGoal("fill_rect_" + n, "memset", 0.95);
            tarvex_bench::SetGoal("copy_blit_" + n, "memcpy", 0.95);
            fill.push_back(side("memset", MemsetFill, s));
            copy.push_back(side("memcpy", MemcpyCopy, s));
        } else {
            tarvex_bench::SetGoal("fill_rect_" + n, "pixman", 1.0);
            tarvex_bench::SetGoal("copy_blit_" + n, "pixman", 1.0);
        }
        tarvex_bench::SetGoal("alpha_blend_" + n, "pixman", 1.0);
        tarvex_bench::SetGoal("bilinear_stretch_" + n, "pixman", 0.8);
        RegisterInTurns("fill_rect_" + n, fill, shape, kTurns);
        RegisterInTurns("copy_blit_" + n, copy, shape, kTurns);
        RegisterInTurns("alpha_blend_" + n,
                        {side("ours", OursBlend, s), side("pixman", PixmanBlend, s),
                         side("cairo", CairoPaint, s, 1)},
                        shape, kTurns);
        RegisterInTurns("bilinear_stretch_" + n,
                        {side("ours", OursStretch, s), side("pixman", PixmanStretch, s),
                         side("cairo", CairoPaint, s, 2)},
                        shape, kTurns);
    }
    RegisterInTurns("drawtext_list_row", {{"ours", OursText}, {"cairo", CairoText}}, shape, kTurns);
}

}  // namespace

int main(int argc, char** argv) {
    Register();
    return tarvex_bench::RunComparisons(argc, argv);
}
