// The pixel engine against pixman on the same work at three sizes (64 x 64, 256 x 256 and
// 1920 x 1080): solid fills, unscaled copies (pixman SRC) and straight-alpha composition
// (pixman OVER, which composes premultiplied pixels: throughput only), bilinear and box-filter
// scaling, and an 8-bit mask intersected into the alpha channel (pixman IN with an a8 mask).
// The engine's vector kernels are also set against its plain ones ("scalar") where both exist.
#include <pixman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "skin/engine/alpha_table.h"
#include "skin/engine/blend_blit.h"
#include "skin/engine/mask_kernels.h"
#include "skin/engine/pixel_engine.h"
#include "skin/engine/pixel_kernels.h"
#include "skin/engine/rect_ops.h"
#include "skin/engine/scaled_blit.h"

namespace {

namespace engine = skin::engine;

// The destination size of a case. Name() supplies the size part of the benchmark names, so {1920,
// 1080} becomes "1920x1080", the spelling that the SetGoal calls in Register write out by hand;
// the two have to stay the same.
struct Size {
    int w, h;
    std::string Name() const { return std::to_string(w) + "x" + std::to_string(h); }
};

constexpr Size kSizes[] = {{64, 64}, {256, 256}, {1920, 1080}};

// Called after the timing loop, when the iteration count is final. It counts destination pixels,
// so the scaled cases are rated by what they write and not by what they read. The cast comes first
// because a full HD frame has 2,073,600 pixels and the product passes the range of int after 1,035
// iterations.
void Pixels(benchmark::State& st, const Size& s) {
    st.SetItemsProcessed(static_cast<int64_t>(st.iterations()) * s.w * s.h);
}

// Straight-alpha ARGB pixels: red follows x, green follows y, and blue is fixed at 0x40.
// Translucent, the pixel at (200, 100) has alpha 300 & 255 = 44 and is 0x2CC86440. A colour may
// exceed its alpha here, so the pixels pass through Premultiplied before pixman composes them.
std::vector<std::uint32_t> Gradient(int w, int h, bool translucent) {
    std::vector<std::uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Alpha wraps every 256 pixels along a row. At 64 x 64 the sum reaches only 126, so
            // that size has no opaque pixel in its translucent source.
            std::uint32_t a = translucent ? static_cast<std::uint32_t>((x + y) & 255) : 255;
            px[static_cast<size_t>(y) * w + x] = a << 24 |
                                                 static_cast<std::uint32_t>(x & 255) << 16 |
                                                 static_cast<std::uint32_t>(y & 255) << 8 | 0x40;
        }
    return px;
}

// One byte per pixel with no padding between rows, so the row stride equals w. The value is the
// low byte of x ^ y: (5, 3) gives 6.
std::vector<std::uint8_t> MaskOf(int w, int h) {
    std::vector<std::uint8_t> m(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            m[static_cast<size_t>(y) * w + x] = static_cast<std::uint8_t>(x ^ y);
    return m;
}

// The source of the scaled cases: a quarter of the destination for the bilinear enlargement,
// twice it (each side) for the box reduction.
Size Enlarged(const Size& s) { return {std::max(2, s.w / 4), std::max(2, s.h / 4)}; }
// Each destination pixel covers exactly 2 x 2 source pixels; the full HD case therefore reads a
// 3840 x 2160 source.
Size Reduced(const Size& s) { return {s.w * 2, s.h * 2}; }

// ---- ours ---------------------------------------------------------------------------------------

void OursFill(benchmark::State& st, Size s) {
    // Allocated and zeroed outside the loop, so neither the allocation nor the first touch of the
    // memory is timed.
    std::vector<std::uint32_t> dst(static_cast<size_t>(s.w) * s.h);
    for (auto _ : st) {
        engine::FillRectSolid(dst.data(), 0, 0, s.w, s.h, s.w, s.h, nullptr, 0xFF0AC81E);
        benchmark::DoNotOptimize(dst.data());
    }
    Pixels(st, s);
}

// Mode 1 is the composition case and gets a translucent source; mode 0 is the copy case and gets
// an opaque one. PixmanBlend reads the mode the same way, so both sides work from the same
// picture.
void OursBlend(benchmark::State& st, Size s, int mode) {
    std::vector<std::uint32_t> src = Gradient(s.w, s.h, mode == 1),
                               dst(static_cast<size_t>(s.w) * s.h, 0xFF808080);
    // The destination is not reset between iterations: from the second pass on, the source is
    // composed onto the result of the pass before. PixmanBlend and ScalarOver do the same.
    for (auto _ : st) {
        engine::BlendBlit(dst.data(), 0, 0, s.w, s.h, s.w, s.h, src.data(), 0, 0, s.w, s.h, mode, 0,
                          nullptr, 0xFFFFFFFF, 1, 1);
        benchmark::DoNotOptimize(dst.data());
    }
    Pixels(st, s);
}

// The flag picks both the source size and the blit: 1920 x 1080 is enlarged from 480 x 270 by the
// bilinear blit, or reduced from 3840 x 2160 by the box one. The two blits take the same
// arguments, so one call serves both.
void OursScaled(benchmark::State& st, Size s, bool box) {
    const Size from = box ? Reduced(s) : Enlarged(s);
    std::vector<std::uint32_t> src = Gradient(from.w, from.h, false),
                               dst(static_cast<size_t>(s.w) * s.h);
    for (auto _ : st) {
        (box ? engine::BlitScaledBox : engine::BlitScaledBilinear)(
            dst.data(), 0, 0, s.w, s.h, s.w, s.h, src.data(), 0, 0, from.w, from.h, from.w, from.h,
            0, 0, nullptr);
        benchmark::DoNotOptimize(dst.data());
    }
    Pixels(st, s);
}

void OursMask(benchmark::State& st, Size s) {
    // The mask is applied in place and the buffer is not rebuilt, so later iterations start from
    // what the earlier ones left.
    std::vector<std::uint32_t> dst = Gradient(s.w, s.h, true);
    std::vector<std::uint8_t> mask = MaskOf(s.w, s.h);
    for (auto _ : st) {
        engine::ApplyAlphaMask(dst.data(), 0, 0, s.w, s.h, s.w, s.h, mask.data(), 0, 0, s.w, s.h,
                               s.w, s.h, s.w, engine::kMaskIntersect, 0, nullptr);
        benchmark::DoNotOptimize(dst.data());
    }
    Pixels(st, s);
}

// ---- our plain kernels, row by row as the engine runs them
// ---------------------------------------

void ScalarFill(benchmark::State& st, Size s) {
    // Same buffer size and colour as OursFill, so that the two results differ only by the code
    // that fills.
    std::vector<std::uint32_t> dst(static_cast<size_t>(s.w) * s.h);
    for (auto _ : st) {
        for (int y = 0; y < s.h; ++y)
            skin::kernels::portable::FillRow(dst.data() + static_cast<size_t>(y) * s.w, s.w,
                                             0xFF0AC81E);
        benchmark::DoNotOptimize(dst.data());
    }
    Pixels(st, s);
}

// The plain counterpart of OursBlend in mode 1, with the same source and the same grey
// destination. The weight table is fetched inside the timed loop, once per row.
void ScalarOver(benchmark::State& st, Size s) {
    std::vector<std::uint32_t> src = Gradient(s.w, s.h, true),
                               dst(static_cast<size_t>(s.w) * s.h, 0xFF808080);
    for (auto _ : st) {
        for (int y = 0; y < s.h; ++y)
            skin::kernels::portable::AlphaOver(dst.data() + static_cast<size_t>(y) * s.w,
                                               src.data() + static_cast<size_t>(y) * s.w, s.w,
                                               engine::OverWeightTable());
        benchmark::DoNotOptimize(dst.data());
    }
    Pixels(st, s);
}

// ---- pixman
// ---------------------------------------------------------------------------------------

struct Pix {
    // The pixels behind img. Pixman works on this memory directly instead of copying it, so the
    // vector must not be resized or released while the image exists.
    std::vector<std::uint32_t> mem;
    pixman_image_t* img;
    Pix(int w, int h, std::vector<std::uint32_t> pixels) : mem(std::move(pixels)) {
        // The stride is in bytes, four per pixel. The vector has already been moved into mem here,
        // so the address handed over is the final one.
        img = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, mem.data(), w * 4);
    }
    // The destructor body runs before the members are destroyed, so the image is released while
    // its pixels still exist.
    ~Pix() { pixman_image_unref(img); }
};

// Takes a copy and returns it changed. The divisions truncate: 0x2CC86440 has alpha 44, so red 200
// becomes 34, green 100 becomes 17 and blue 64 becomes 11, giving 0x2C22110B. Opaque pixels come
// out unchanged, so the copy case keeps its source as it is.
std::vector<std::uint32_t> Premultiplied(std::vector<std::uint32_t> pixels) {
    for (std::uint32_t& p : pixels) {
        std::uint32_t a = p >> 24;
        p = a << 24 | (((p >> 16) & 255) * a / 255) << 16 | (((p >> 8) & 255) * a / 255) << 8 |
            ((p & 255) * a / 255);
    }
    return pixels;
}

void PixmanFill(benchmark::State& st, Size s) {
    Pix dst(s.w, s.h, std::vector<std::uint32_t>(static_cast<size_t>(s.w) * s.h));
    // Pixman's colour channels have 16 bits. Repeating each byte (0x0a to 0x0a0a) gives exactly
    // the 0xFF0AC81E that the other fills use.
    pixman_color_t c{0x0a0a, 0xc8c8, 0x1e1e, 0xffff};
    pixman_rectangle16_t r{0, 0, static_cast<uint16_t>(s.w), static_cast<uint16_t>(s.h)};
    for (auto _ : st) pixman_image_fill_rectangles(PIXMAN_OP_SRC, dst.img, &c, 1, &r);
    Pixels(st, s);
}

void PixmanBlend(benchmark::State& st, Size s, int mode) {
    Pix src(s.w, s.h, Premultiplied(Gradient(s.w, s.h, mode == 1))),
        dst(s.w, s.h, std::vector<std::uint32_t>(static_cast<size_t>(s.w) * s.h, 0xFF808080));
    for (auto _ : st)
        pixman_image_composite32(mode == 1 ? PIXMAN_OP_OVER : PIXMAN_OP_SRC, src.img, nullptr,
                                 dst.img, 0, 0, 0, 0, 0, 0, s.w, s.h);
    Pixels(st, s);
}

void PixmanScaled(benchmark::State& st, Size s, bool box) {
    const Size from = box ? Reduced(s) : Enlarged(s);
    Pix src(from.w, from.h, Gradient(from.w, from.h, false)),
        dst(s.w, s.h, std::vector<std::uint32_t>(static_cast<size_t>(s.w) * s.h));
    // Pixman's transform maps destination coordinates to source coordinates, so the factors are
    // source over destination: 2 for the box reduction, below 1 for the enlargement.
    pixman_transform_t t;
    if (box) {
        pixman_transform_init_scale(&t, pixman_double_to_fixed(double(from.w) / s.w),
                                    pixman_double_to_fixed(double(from.h) / s.h));
    } else {
        // Maps the steps between pixels rather than the pixel counts: at full HD, 479 source steps
        // over 1919 destination steps, about 0.2496. The destination must be more than one pixel
        // wide and high, or this divides by zero.
        pixman_transform_init_scale(&t, pixman_double_to_fixed(double(from.w - 1) / (s.w - 1)),
                                    pixman_double_to_fixed(double(from.h - 1) / (s.h - 1)));
    }
    pixman_image_set_transform(src.img, &t);
    if (box) {
        // pixman's box filter: a separable convolution whose kernel covers each pixel's area.
        int n = 0;
        // n receives the number of values in the returned array, which pixman_image_set_filter
        // needs. One subsample bit per axis gives two kernel phases each way.
        pixman_fixed_t* params = pixman_filter_create_separable_convolution(
            &n, pixman_double_to_fixed(double(from.w) / s.w),
            pixman_double_to_fixed(double(from.h) / s.h), PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX,
            PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 1, 1);
        pixman_image_set_filter(src.img, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params, n);
        // The image keeps its own copy of the parameters, so the caller's array is freed at once.
        free(params);
    } else {
        pixman_image_set_filter(src.img, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    }
    // Samples that fall outside the source take the nearest edge pixel. Without this they would
    // count as transparent and bleed into the borders.
    pixman_image_set_repeat(src.img, PIXMAN_REPEAT_PAD);
    for (auto _ : st)
        pixman_image_composite32(PIXMAN_OP_SRC, src.img, nullptr, dst.img, 0, 0, 0, 0, 0, 0, s.w,
                                 s.h);
    Pixels(st, s);
}

void PixmanMask(benchmark::State& st, Size s) {
    Pix dst(s.w, s.h, Premultiplied(Gradient(s.w, s.h, true)));
    std::vector<std::uint8_t> bytes = MaskOf(s.w, s.h);
    // Pixman needs rows that start on a 32-bit boundary, so the width is rounded up to a multiple
    // of 4: 65 would become 68. The widths in kSizes are multiples already.
    const int stride = (s.w + 3) & ~3;
    // Held as 32-bit words for the alignment pixman expects; stride * h bytes fill a quarter as
    // many words, and one is spare.
    std::vector<std::uint32_t> maskMem(static_cast<size_t>(stride) * s.h / 4 + 1);
    auto* m = reinterpret_cast<std::uint8_t*>(maskMem.data());
    // Copied row by row because MaskOf packs its rows without padding while these may have some.
    for (int y = 0; y < s.h; ++y)
        std::memcpy(m + static_cast<size_t>(y) * stride,
                    bytes.data() + static_cast<size_t>(y) * s.w, static_cast<size_t>(s.w));
    pixman_image_t* mask = pixman_image_create_bits(PIXMAN_a8, s.w, s.h, maskMem.data(), stride);
    for (auto _ : st)
        pixman_image_composite32(PIXMAN_OP_IN, mask, nullptr, dst.img, 0, 0, 0, 0, 0, 0, s.w, s.h);
    // Released before maskMem goes out of scope, since the image points into it.
    pixman_image_unref(mask);
    Pixels(st, s);
}

void Register() {
    // At full HD: fills and copies run the same 128-bit stores as pixman; straight-alpha
    // composition weighs every pixel through the table with exact rounding (about half pixman's
    // premultiplied rate); the bilinear blit blends each row pair once; the box filter and the
    // mask combine are plain float and byte loops. The vector kernels beat the plain ones
    // several times over.
    tarvex_bench::SetGoal("fill_1920x1080", "pixman", 0.8);
    // Goals against "scalar" exist only for the fill and the composition, the two cases registered
    // with a plain-kernel run below.
    tarvex_bench::SetGoal("fill_1920x1080", "scalar", 2.0);
    tarvex_bench::SetGoal("blend_copy_1920x1080", "pixman", 0.8);
    tarvex_bench::SetGoal("blend_over_1920x1080", "pixman", 0.35);
    tarvex_bench::SetGoal("blend_over_1920x1080", "scalar", 3.0);
    tarvex_bench::SetGoal("scaled_bilinear_1920x1080", "pixman", 1.2);
    tarvex_bench::SetGoal("scaled_box_1920x1080", "pixman", 0.9);
    tarvex_bench::SetGoal("alpha_mask_1920x1080", "pixman", 0.4);
    // Names have the form "fill_64x64/ours": case and size before the slash, the contender after
    // it. Registering only records a case; it runs later, so each lambda keeps its own copy of s.
    for (const Size& s : kSizes) {
        const std::string n = s.Name();
        benchmark::RegisterBenchmark(("fill_" + n + "/ours").c_str(),
                                     [s](benchmark::State& st) { OursFill(st, s); });
        benchmark::RegisterBenchmark(("fill_" + n + "/pixman").c_str(),
                                     [s](benchmark::State& st) { PixmanFill(st, s); });
        benchmark::RegisterBenchmark(("fill_" + n + "/scalar").c_str(),
                                     [s](benchmark::State& st) { ScalarFill(st, s); });
        benchmark::RegisterBenchmark(("blend_copy_" + n + "/ours").c_str(),
                                     [s](benchmark::State& st) { OursBlend(st, s, 0); });
        benchmark::RegisterBenchmark(("blend_copy_" + n + "/pixman").c_str(),
                                     [s](benchmark::State& st) { PixmanBlend(st, s, 0); });
        benchmark::RegisterBenchmark(("blend_over_" + n + "/ours").c_str(),
                                     [s](benchmark::State& st) { OursBlend(st, s, 1); });
        benchmark::RegisterBenchmark(("blend_over_" + n + "/pixman").c_str(),
                                     [s](benchmark::State& st) { PixmanBlend(st, s, 1); });
        benchmark::RegisterBenchmark(("blend_over_" + n + "/scalar").c_str(),
                                     [s](benchmark::State& st) { ScalarOver(st, s); });
        benchmark::RegisterBenchmark(("scaled_bilinear_" + n + "/ours").c_str(),
                                     [s](benchmark::State& st) { OursScaled(st, s, false); });
        benchmark::RegisterBenchmark(("scaled_bilinear_" + n + "/pixman").c_str(),
                                     [s](benchmark::State& st) { PixmanScaled(st, s, false); });
        benchmark::RegisterBenchmark(("scaled_box_" + n + "/ours").c_str(),
                                     [s](benchmark::State& st) { OursScaled(st, s, true); });
        benchmark::RegisterBenchmark(("scaled_box_" + n + "/pixman").c_str(),
                                     [s](benchmark::State& st) { PixmanScaled(st, s, true); });
        benchmark::RegisterBenchmark(("alpha_mask_" + n + "/ours").c_str(),
                                     [s](benchmark::State& st) { OursMask(st, s); });
        benchmark::RegisterBenchmark(("alpha_mask_" + n + "/pixman").c_str(),
                                     [s](benchmark::State& st) { PixmanMask(st, s); });
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The engine is set up before a benchmark can run and released only after the last one has
    // finished, which is why the status is kept in a variable.
    engine::InitPixelEngine();
    Register();
    const int status = tarvex_bench::RunComparisons(argc, argv);
    engine::FreePixelEngine();
    return status;
}
