// Affine sampling: the set-up's offsets at the image's corners, and the edge rule that keeps
// transparent texels from darkening the colour they border.
#include "skin/engine/affine_kernels.h"

#include <gtest/gtest.h>

#include <random>

#include <vector>

namespace {

using namespace skin::engine;

TEST(AffineKernelsTest, SetupAtTheFarCornerPointsEveryTexelThere) {
    const float start[2] = {1.0f, 1.0f}, step[2] = {0.0f, 0.0f};
    std::int32_t offsets[4];
    float wx, wy, wxy;
    AffineSampleSetup(offsets, &wx, &wy, &wxy, start, step, 5, 4, 8, 1);
    for (std::int32_t o : offsets) EXPECT_EQ(o, 3 * 8 + 4);
    EXPECT_FLOAT_EQ(wx, 1.0f);
    EXPECT_FLOAT_EQ(wy, 1.0f);
}

TEST(AffineKernelsTest, SetupStepsAlongTheLine) {
    // Across a 3 x 3 image (pitch 3) from (0, 0) in steps of a quarter of the image.
    const float start[2] = {0.0f, 0.0f}, step[2] = {0.25f, 0.25f};
    std::int32_t offsets[4 * 3];
    float wx[3], wy[3], wxy[3];
    AffineSampleSetup(offsets, wx, wy, wxy, start, step, 3, 3, 3, 3);
    // Pixel 1 at (0.5, 0.5): texels (0,0), (1,0), (0,1), (1,1), weights one half each way.
    EXPECT_EQ(offsets[4], 0);
    EXPECT_EQ(offsets[5], 1);
    EXPECT_EQ(offsets[6], 3);
    EXPECT_EQ(offsets[7], 4);
    EXPECT_FLOAT_EQ(wx[1], 0.5f);
    EXPECT_FLOAT_EQ(wxy[1], 0.25f);
    // Pixel 2 at (1, 1).
    EXPECT_EQ(offsets[8], 4);
    EXPECT_FLOAT_EQ(wx[2], 1.0f);
}

TEST(AffineKernelsTest, TransparentTexelFadesWithoutADarkFringe) {
    // TL, TR, BL opaque in colour C; BR transparent black; sampled in the middle.
    const std::uint32_t c = 0xFF3080C0;
    const std::uint32_t image[4] = {c, c, c, 0x00000000};
    const std::uint32_t* base[4] = {image, image, image, image};
    const std::int32_t offsets[4] = {0, 1, 2, 3};
    const float wx = 0.5f, wy = 0.5f, wxy = 0.25f;
    std::uint32_t out = 0;
    SampleBilinearKeepEdges(&out, base, offsets, &wx, &wy, &wxy, 1);
    EXPECT_EQ(out, 0xBF3080C0u);  // colour C, alpha 191
}

TEST(AffineKernelsTest, ClearRowTakesTheOtherRowsColours) {
    // The top row is clear: it takes the bottom row's colours, keeping alpha 0; sampled at the
    // top-left texel the result is that texel with the bottom-left colour.
    const std::uint32_t image[4] = {0x00000000, 0x00000000, 0xFF102030, 0xFF405060};
    const std::uint32_t* base[4] = {image, image, image, image};
    const std::int32_t offsets[4] = {0, 1, 2, 3};
    const float wx = 1.0f, wy = 1.0f, wxy = 1.0f;
    std::uint32_t out = 0;
    SampleBilinearKeepEdges(&out, base, offsets, &wx, &wy, &wxy, 1);
    EXPECT_EQ(out, 0x00102030u);
}

#if defined(TARVEX_SKIN_HAS_SSE2_AFFINE)

// Both builds on the same lines through a small texture: inside it, leaving it, far outside
// (held to an int, then to the image), backwards, and over texels of which many are clear.
TEST(AffineKernelsTest, VectorKernelsMatchPortableBitForBit) {
    std::mt19937 rng(145);
    constexpr int kW = 7, kH = 5, kPitch = 9;
    std::vector<std::uint32_t> texture(kPitch * kH);
    for (auto& t : texture) t = rng() % 3 == 0 ? rng() & 0x00FFFFFFu : rng();
    const std::uint32_t* base[4] = {texture.data(), texture.data(), texture.data(), texture.data()};
    const float lines[][4] = {{0.1f, 0.2f, 0.013f, 0.021f},
                              {0.9f, 0.1f, -0.031f, 0.017f},
                              {-0.5f, 1.5f, 0.05f, -0.07f},
                              {-3e9f, 5e9f, 1e8f, -2e8f},
                              {0.5f, 0.5f, 0.0f, 0.0f}};
    for (const auto& line : lines)
        for (int n = 0; n <= 37; ++n) {
            SCOPED_TRACE(::testing::Message() << "line " << line[0] << " n " << n);
            std::vector<std::int32_t> offsets[2];
            std::vector<float> wx[2], wy[2], wxy[2];
            std::vector<std::uint32_t> out[2];
            for (int k = 0; k < 2; ++k) {
                offsets[k].assign(4 * static_cast<std::size_t>(n) + 1, -1);
                wx[k].assign(static_cast<std::size_t>(n) + 1, -2.0f);
                wy[k] = wxy[k] = wx[k];
                (k ? sse2::AffineSampleSetup : portable::AffineSampleSetup)(
                    offsets[k].data(), wx[k].data(), wy[k].data(), wxy[k].data(), line, line + 2,
                    kW, kH, kPitch, n);
                out[k].assign(static_cast<std::size_t>(n) + 1, 0xCAFEF00D);
                (k ? sse2::SampleBilinearKeepEdges : portable::SampleBilinearKeepEdges)(
                    out[k].data(), base, offsets[0].data(), wx[0].data(), wy[0].data(),
                    wxy[0].data(), n);
            }
            ASSERT_EQ(offsets[0], offsets[1]);
            ASSERT_EQ(wx[0], wx[1]);
            ASSERT_EQ(wy[0], wy[1]);
            ASSERT_EQ(wxy[0], wxy[1]);
            ASSERT_EQ(out[0], out[1]);
            EXPECT_EQ(out[0].back(), 0xCAFEF00Du);
        }
}

#endif

}  // namespace
