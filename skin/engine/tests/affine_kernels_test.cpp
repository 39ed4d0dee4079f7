// Affine sampling: the set-up's offsets at the image's corners, and the edge rule that keeps
// transparent texels from darkening the colour they border.
#include "skin/engine/affine_kernels.h"

#include <gtest/gtest.h>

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

}  // namespace
