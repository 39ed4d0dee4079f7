// Gradient rows: the ramp's ends and midpoint, progressions that give the same values however
// a row is split, the distance terms and the ramp lookups held inside their ramp.
#include "skin/engine/gradient_kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace skin::engine;

constexpr std::uint32_t kA = 0xFF00FF80, kB = 0x0080FF00;

TEST(GradientKernelsTest, RampEndsAndMidpoint) {
    struct Case {
        int t;
        std::uint32_t want;
    } cases[] = {
        {0, kB},
        {16384, kA},
        {8192, 0x8040FF40},   // per channel half-way, rounded: 128 -> 64, 255, 128 -> 64, 128
        {-8192, 0x00C0FF00},  // below B: limited at 0 where a > b
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        const std::int16_t positions[5] = {
            static_cast<std::int16_t>(c.t), static_cast<std::int16_t>(c.t),
            static_cast<std::int16_t>(c.t), static_cast<std::int16_t>(c.t),
            static_cast<std::int16_t>(c.t)};
        std::vector<std::uint32_t> row(7, 0xCAFEF00D);
        GradientSpanFromPositions(row.data() + 1, kA, kB, positions, 5);
        EXPECT_EQ(row[0], 0xCAFEF00Du);
        EXPECT_EQ(row[6], 0xCAFEF00Du);
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(row[i], c.want) << std::hex << row[i];
    }
}

TEST(GradientKernelsTest, GradientSpanStartsOneStepIn) {
    std::vector<std::uint32_t> row(6);
    GradientSpan(row.data(), kA, kB, 0.0f, 0.0f, 6);
    for (std::uint32_t p : row) EXPECT_EQ(p, kB);
    GradientSpan(row.data(), kA, kB, 0.0f, 16384.0f, 1);
    EXPECT_EQ(row[0], kA);
    // Positions run in four lanes from start + {1, 2, 3, 4} x step, each group 4 x step on.
    std::vector<std::uint32_t> whole(13);
    GradientSpan(whole.data(), kA, kB, -3.5f, 1234.25f, 13);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(
            whole[i],
            Ramp8(kA, kB,
                  static_cast<int>(std::nearbyint(-3.5f + static_cast<float>(i % 4 + 1) * 1234.25f +
                                                  static_cast<float>(i / 4) * (4.0f * 1234.25f)))))
            << i;
}

TEST(GradientKernelsTest, FloatGradientWithEqualEndsIsTheBase) {
    const float same[4] = {10, 20, 30, 40}, base[4] = {1.0f, 2.4f, 254.6f, 300.0f};
    std::vector<std::uint32_t> row(9);
    GradientSpanFloat(row.data(), same, same, 5.0f, 3.0f, 1.0f, base, 9);
    // base + 0.5 rounded (ties to even), limited to 255: 1.5 -> 2, 2.9 -> 3, 255.1 -> 255, 255.
    for (std::uint32_t p : row) EXPECT_EQ(p, 0xFFFF0302u);
}

TEST(GradientKernelsTest, DistanceTermsAndNegation) {
    std::vector<float> sq(6), quart(6), lin(6), direct(6);
    DistanceTermsSpan(sq.data(), quart.data(), lin.data(), 6, 1.0f, 0.5f, 2.0f, 3.0f);
    SquaredDistanceSpan(direct.data(), 6, 1.0f, 0.5f, 2.0f);
    for (int i = 0; i < 6; ++i) {
        const float x = 3.0f + 0.5f * static_cast<float>(i);
        EXPECT_FLOAT_EQ(sq[i], x * x);
        EXPECT_FLOAT_EQ(direct[i], x * x);
        EXPECT_FLOAT_EQ(lin[i], 3.0f * x);
        EXPECT_FLOAT_EQ(quart[i], x * x * x * x);
    }
    const float src[3] = {0.0f, -2.0f, 5.5f};
    float out[3];
    NegateFloatSpan(out, src, 3);
    EXPECT_FALSE(std::signbit(out[0]));  // 0 - (+0) is +0, not -0
    EXPECT_EQ(out[1], 2.0f);
    EXPECT_EQ(out[2], -5.5f);
}

TEST(GradientKernelsTest, RampLookupsStayInsideTheRamp) {
    std::vector<std::uint32_t> ramp(10);
    for (int i = 0; i < 10; ++i) ramp[i] = static_cast<std::uint32_t>(100 + i);
    const float dx2[4] = {0.0f, 9.0f, 16.0f, 1e30f};
    std::uint32_t out[4];
    RadialGradientSpan(out, 4, dx2, 0.0f, ramp.data(), 10, 1.0f);
    EXPECT_EQ(out[0], 100u);
    EXPECT_EQ(out[1], 103u);
    EXPECT_EQ(out[2], 104u);
    EXPECT_EQ(out[3], 109u);  // far past the ramp: its last entry
    const float sq[3] = {0.0f, 1.0f, 4.0f}, quart[3] = {0.0f, 1.0f, 16.0f},
                lin[3] = {0.0f, -50.0f, 50.0f};
    std::uint32_t cone[3];
    ConicalGradientSpan(cone, 3, quart, sq, lin, 0.0f, 0.0f, ramp.data(), 10, 0.0f);
    for (std::uint32_t p : cone) EXPECT_TRUE(p >= 100u && p <= 109u) << p;
    ConicalGradientSpanUniform(cone, 3, quart, sq, 0.0f, 0.0f, 1e9f, ramp.data(), 10, 0.0f);
    for (std::uint32_t p : cone) EXPECT_TRUE(p >= 100u && p <= 109u) << p;
}

TEST(GradientKernelsTest, ClampedCoordinatesStayInTheirRange) {
    std::vector<std::int32_t> a(40), b(40);
    ClampedCoordinateSpan(a.data(), b.data(), 40, 0.0f, 99.0f, 80.0f, 10.0f, -7, 3);
    for (int i = 0; i < 40; ++i) {
        EXPECT_GE(a[i], 0);
        EXPECT_LE(a[i], 99);
        EXPECT_GE(b[i], 0);
        EXPECT_LE(b[i], 99);
        const int x = -7 + 3 * i;
        EXPECT_EQ(a[i], std::min(99, std::max(0, 80 + x)));
        EXPECT_EQ(b[i], std::min(99, std::max(0, 10 - x)));
    }
}

}  // namespace
