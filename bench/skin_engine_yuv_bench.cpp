// The pixel engine's picture conversions against libyuv on 1080p frames (frames per second),
// its Gaussian blur against a plain separable blur written here, and its vector kernels against
// the portable ones on the same rows.
//
// Like with like: libyuv's full-range BT.601 forms (J422, J420) for the planar routes; its packed
// 4:2:2 routes have only the video-range matrix, which costs the same. Our 4:2:0 route is the
// interlaced one (chroma interpolated within each field), libyuv's the progressive one: the same
// bytes in and out.
#include <libyuv.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "bench_compare.h"
#include "skin/engine/blur.h"
#include "skin/engine/span_form.h"
#include "skin/engine/ycbcr_images.h"
#include "skin/engine/ycbcr_kernels.h"

namespace {

using namespace skin::engine;

constexpr int kW = 1920, kH = 1080;

std::vector<std::uint8_t> Noise(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> v(n);
    for (auto& b : v) b = static_cast<std::uint8_t>(rng());
    return v;
}

struct Frame {
    std::vector<std::uint8_t> argb = Noise(4u * kW * kH, 1);
    std::vector<std::uint8_t> yuy2 = Noise(2u * kW * kH, 2);
    std::vector<std::uint8_t> y = Noise(std::size_t(kW) * kH, 3);
    std::vector<std::uint8_t> cb = Noise(std::size_t(kW / 2) * kH, 4);
    std::vector<std::uint8_t> cr = Noise(std::size_t(kW / 2) * kH, 5);
    std::vector<std::uint8_t> out = std::vector<std::uint8_t>(4u * kW * kH);
};

Frame& Shared() {
    static Frame f;
    return f;
}

void Frames(benchmark::State& st) { st.SetItemsProcessed(st.iterations()); }

void OursArgbToYuy2(benchmark::State& st) {
    Frame& f = Shared();
    for (auto _ : st) Rgb32ToYuy2(f.out.data(), 2 * kW, f.argb.data(), 4 * kW, kW, kH, 0, 0, 1);
    Frames(st);
}
void YuvArgbToYuy2(benchmark::State& st) {
    Frame& f = Shared();
    for (auto _ : st) libyuv::ARGBToYUY2(f.argb.data(), 4 * kW, f.out.data(), 2 * kW, kW, kH);
    Frames(st);
}
void OursYuy2ToArgb(benchmark::State& st) {
    Frame& f = Shared();
    // One progressive frame is two fields of every other row.
    for (auto _ : st)
        Yuy2FieldsToArgbFrame(f.out.data(), 4 * kW, f.yuy2.data(), 4 * kW, f.yuy2.data() + 2 * kW,
                              4 * kW, kW, kH, 0, 1);
    Frames(st);
}
void YuvYuy2ToArgb(benchmark::State& st) {
    Frame& f = Shared();
    for (auto _ : st) libyuv::YUY2ToARGB(f.yuy2.data(), 2 * kW, f.out.data(), 4 * kW, kW, kH);
    Frames(st);
}
void OursJ422(benchmark::State& st) {
    Frame& f = Shared();
    for (auto _ : st)
        Planar422ToArgbFrame(f.out.data(), 4 * kW, f.y.data(), kW, f.cb.data(), kW / 2, f.cr.data(),
                             kW / 2, kW, kH, 0, 0, 1);
    Frames(st);
}
void YuvJ422(benchmark::State& st) {
    Frame& f = Shared();
    for (auto _ : st)
        libyuv::J422ToARGB(f.y.data(), kW, f.cb.data(), kW / 2, f.cr.data(), kW / 2, f.out.data(),
                           4 * kW, kW, kH);
    Frames(st);
}
void OursJ420(benchmark::State& st) {
    Frame& f = Shared();
    for (auto _ : st)
        Interlaced420ToArgbFrame(f.out.data(), 4 * kW, f.y.data(), kW, f.cb.data(), kW / 2,
                                 f.cr.data(), kW / 2, kW, kH, 0, 0, 1);
    Frames(st);
}
void YuvJ420(benchmark::State& st) {
    Frame& f = Shared();
    for (auto _ : st)
        libyuv::J420ToARGB(f.y.data(), kW, f.cb.data(), kW / 2, f.cr.data(), kW / 2, f.out.data(),
                           4 * kW, kW, kH);
    Frames(st);
}

// ---- vector against portable kernels, a whole frame of rows -------------------------------
template <bool Vector>
void ForwardRows(benchmark::State& st) {
    Frame& f = Shared();
    const ForwardCoefficients& k = ForwardCoefficientsFor(0, 1);
    const SpanForm s = PixelSpan(kW);
    for (auto _ : st)
        for (int r = 0; r < kH; ++r) {
            std::uint8_t* d = f.out.data() + std::size_t(r) * 2 * kW;
            const std::uint8_t* src = f.argb.data() + std::size_t(r) * 4 * kW;
            if constexpr (Vector)
                ycbcr_active::RgbToYuy2Row(d, src, s.blocks, s.tail, k);
            else
                portable::RgbToYuy2Row(d, src, s.blocks, s.tail, k);
        }
    Frames(st);
}

template <bool Vector>
void PlanarRows(benchmark::State& st) {
    Frame& f = Shared();
    const InverseCoefficients& k = InverseCoefficientsFor(0);
    const int groups = (kW - 1) >> 3;
    for (auto _ : st)
        for (int r = 0; r < kH; ++r) {
            auto* d = reinterpret_cast<std::uint32_t*>(f.out.data() + std::size_t(r) * 4 * kW);
            const std::uint8_t* y = f.y.data() + std::size_t(r) * kW;
            const std::uint8_t* cb = f.cb.data() + std::size_t(r) * kW / 2;
            const std::uint8_t* cr = f.cr.data() + std::size_t(r) * kW / 2;
            if constexpr (Vector)
                ycbcr_active::PlanarRowToArgb(d, y, cb, cr, groups, kW - 8 * groups, k, true);
            else
                portable::PlanarRowToArgb(d, y, cb, cr, groups, kW - 8 * groups, k, true);
        }
    Frames(st);
}

// ---- blur ---------------------------------------------------------------------------------
// A shadow plane: a rounded panel on a clear background, the blur's everyday work.
std::vector<std::uint8_t> ShadowPlane(int w, int h) {
    std::vector<std::uint8_t> p(std::size_t(w) * h, 0);
    for (int y = h / 8; y < h - h / 8; ++y)
        for (int x = w / 8; x < w - w / 8; ++x) p[std::size_t(y) * w + x] = 200;
    return p;
}

// The plain form: the same integer kernel (taps -H .. H - 1) applied tap by tap, columns then
// rows, edges clamped.
void PlainSeparableBlur(std::uint8_t* img, int w, int h, float radius) {
    const float c = std::fabs(radius) + 1.0f;
    const float sigma = std::sqrt(c * c / (2.0f * std::log(255.0f)));
    int half = 0;
    std::int32_t* array = nullptr;
    const std::int32_t* k = BuildGaussianKernel(sigma, &half, &array);
    std::int64_t divisor = 0;
    for (int t = -half; t < half; ++t) divisor += k[t];
    std::vector<std::uint8_t> line(std::max(w, h));
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            std::int64_t sum = 0;
            for (int t = -half; t < half; ++t)
                sum += k[t] * img[std::size_t(std::clamp(y + t, 0, h - 1)) * w + x];
            line[y] = static_cast<std::uint8_t>(sum / divisor);
        }
        for (int y = 0; y < h; ++y) img[std::size_t(y) * w + x] = line[y];
    }
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = img + std::size_t(y) * w;
        for (int x = 0; x < w; ++x) {
            std::int64_t sum = 0;
            for (int t = -half; t < half; ++t) sum += k[t] * row[std::clamp(x + t, 0, w - 1)];
            line[x] = static_cast<std::uint8_t>(sum / divisor);
        }
        std::copy(line.begin(), line.begin() + w, row);
    }
    delete[] array;
}

void OursBlur(benchmark::State& st, int w, int h, float radius) {
    const auto plane = ShadowPlane(w, h);
    std::vector<std::uint8_t> img;
    for (auto _ : st) {
        st.PauseTiming();
        img = plane;
        st.ResumeTiming();
        GaussianBlur(img.data(), 1, 0, 0, w, h, w, h, nullptr, nullptr, nullptr, nullptr, radius,
                     radius);
    }
    st.SetItemsProcessed(st.iterations());
}

void PlainBlur(benchmark::State& st, int w, int h, float radius) {
    const auto plane = ShadowPlane(w, h);
    std::vector<std::uint8_t> img;
    for (auto _ : st) {
        st.PauseTiming();
        img = plane;
        st.ResumeTiming();
        PlainSeparableBlur(img.data(), w, h, radius);
    }
    st.SetItemsProcessed(st.iterations());
}

void Register() {
    InitColourCoefficients();
    // Frames per second against libyuv's hand-tuned SSSE3/AVX2 rows (we keep to SSE2 and to
    // bit-exact fixed point): within reach, not level. Our 4:2:0 route also interpolates chroma
    // between the rows of each field, a pass libyuv's progressive route does not make.
    for (const char* name : {"argb_to_yuy2_1080p", "yuy2_to_argb_1080p", "j422_to_argb_1080p"})
        tarvex_bench::SetGoal(name, "libyuv", 0.25);
    tarvex_bench::SetGoal("j420_to_argb_1080p", "libyuv", 0.18);
    // Five turns of both sides, 0.1 s each, wall time.
    using tarvex_bench::RegisterInTurns;
    const auto shape = [](benchmark::internal::Benchmark* b) { b->MinTime(0.1); };
    RegisterInTurns("argb_to_yuy2_1080p", {{"ours", OursArgbToYuy2}, {"libyuv", YuvArgbToYuy2}},
                    shape);
    RegisterInTurns("yuy2_to_argb_1080p", {{"ours", OursYuy2ToArgb}, {"libyuv", YuvYuy2ToArgb}},
                    shape);
    RegisterInTurns("j422_to_argb_1080p", {{"ours", OursJ422}, {"libyuv", YuvJ422}}, shape);
    RegisterInTurns("j420_to_argb_1080p", {{"ours", OursJ420}, {"libyuv", YuvJ420}}, shape);
#if defined(TARVEX_SKIN_HAS_SSE2_YCBCR)
    // The vector rows must pay for themselves.
    tarvex_bench::SetGoal("argb_to_yuy2_rows_1080p", "scalar", 1.5);
    tarvex_bench::SetGoal("planar_rows_1080p", "scalar", 1.5);
    benchmark::RegisterBenchmark("argb_to_yuy2_rows_1080p/ours", ForwardRows<true>);
    benchmark::RegisterBenchmark("argb_to_yuy2_rows_1080p/scalar", ForwardRows<false>);
    benchmark::RegisterBenchmark("planar_rows_1080p/ours", PlanarRows<true>);
    benchmark::RegisterBenchmark("planar_rows_1080p/scalar", PlanarRows<false>);
#endif
    // Run lengths win on flat shadows: faster than tap by tap at every radius measured.
    for (auto [name, radius] :
         {std::pair{"blur_shadow_512_r4", 4.0f}, {"blur_shadow_512_r16", 16.0f}}) {
        tarvex_bench::SetGoal(name, "plain_separable", 1.0);
        benchmark::RegisterBenchmark((std::string(name) + "/ours").c_str(), OursBlur, 512, 512,
                                     radius);
        benchmark::RegisterBenchmark((std::string(name) + "/plain_separable").c_str(), PlainBlur,
                                     512, 512, radius);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Register();
    return tarvex_bench::RunComparisons(argc, argv);
}
