// The box filter's vector kernels give the portable kernels' bits: column sums over every tap
// count with and without the 16-bit limit, and resolved rows including halves (ties to even),
// negative sums and sums far beyond a byte.
#include "skin/engine/box_kernels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using namespace skin::engine;

#if defined(TARVEX_SKIN_HAS_SSE2_BOX)

std::vector<std::uint32_t> FloatBits(const std::vector<float>& v) {
    std::vector<std::uint32_t> bits(v.size());
    std::memcpy(bits.data(), v.data(), v.size() * 4);
    return bits;
}

TEST(BoxKernelsTest, VectorColumnSumsMatchPortableBitForBit) {
    std::mt19937 rng(52);
    const float scale[4] = {1.0f / 3.0f, 0.37f, 1.5f, 1.0f / 7.0f};
    for (int taps : {1, 2, 3, 5, 300})
        for (bool saturate : {false, true})
            for (int n : {0, 1, 3, 17}) {
                SCOPED_TRACE(::testing::Message()
                             << "taps " << taps << (saturate ? " saturating" : "") << " n " << n);
                const int pitch = (n + 2) * 4;
                std::vector<std::uint32_t> image(static_cast<std::size_t>(taps) * (n + 2));
                // Mostly bright pixels, so that 300 rows pass the 16-bit limit.
                for (auto& p : image) p = rng() | 0xE0E0E0E0u;
                const BoxCoverage w{0.25f + static_cast<float>(rng() % 100) / 200.0f, 0.6f};
                std::vector<float> a(static_cast<std::size_t>(n) * 4 + 4, -1.0f), b = a;
                portable::BoxSumColumns(a.data(), image.data(), n, pitch, w, scale, taps, saturate);
                sse2::BoxSumColumns(b.data(), image.data(), n, pitch, w, scale, taps, saturate);
                EXPECT_EQ(FloatBits(a), FloatBits(b));
                EXPECT_EQ(a.back(), -1.0f);
            }
}

TEST(BoxKernelsTest, VectorResolvedRowsMatchPortableBitForBit) {
    std::mt19937 rng(196);
    // Quadruples holding halves, negatives and huge values among ordinary sums.
    std::vector<float> sums(64 * 4);
    const float specials[] = {0.5f, 1.5f, 2.5f, 254.5f, 255.5f, -0.5f, -3.0f, 3e9f, -3e9f, 0.0f};
    for (std::size_t i = 0; i < sums.size(); ++i)
        sums[i] = i % 3 == 0 ? specials[i % 10] : static_cast<float>(rng() % 40000) / 97.0f;
    const float scale[4] = {1.0f, 0.5f, 1.0f / 3.0f, 2.0f};
    std::vector<BoxCoverage> weights(40);
    std::vector<int> taps(40);
    for (int j = 0; j < 40; ++j) {
        weights[j] = {1.0f, static_cast<float>(rng() % 8) / 8.0f};
        taps[j] = 1 + static_cast<int>(rng() % 3);  // at most 40 x 2 + 1 quadruples read
    }
    std::vector<std::uint32_t> a(41, 0xCAFEF00D), b = a;
    portable::BoxResolveRow(a.data(), 40, sums.data(), weights.data(), taps.data(), scale);
    sse2::BoxResolveRow(b.data(), 40, sums.data(), weights.data(), taps.data(), scale);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.back(), 0xCAFEF00Du);
    // The limits and the ties themselves, one tap each.
    const float edge[] = {2.5f, 3.5f, -7.0f, 3e9f};
    const BoxCoverage one{1.0f, 1.0f};
    const int oneTap = 1;
    const float unit[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    std::uint32_t pixel = 0;
    sse2::BoxResolveRow(&pixel, 1, edge, &one, &oneTap, unit);
    EXPECT_EQ(pixel, 0xFF000402u);
}

#endif

}  // namespace
