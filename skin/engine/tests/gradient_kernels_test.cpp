// Gradient rows: the ramp's ends and midpoint, progressions that give the same values however
// a row is split, the distance terms and the ramp lookups held inside their ramp.
#include "skin/engine/gradient_kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

using namespace skin::engine;

// Checks gradient row kernels against known answers, then, where the SSE2 build exists, runs the
// portable and SSE2 kernels on identical input and compares their output. Colours are mixed by a
// position in which 0 gives kB and 16384 gives kA. The known-answer tests pin down what the
// arguments mean; the comparison test adds row lengths from 0 to 67 and awkward float values. No
// test leaves state behind for another, so they can run in any order.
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
        // Five pixels are one more than a group of four, so a four-lane loop and its remainder
        // both have to give the wanted colour.
        const std::int16_t positions[5] = {
            static_cast<std::int16_t>(c.t), static_cast<std::int16_t>(c.t),
            static_cast<std::int16_t>(c.t), static_cast<std::int16_t>(c.t),
            static_cast<std::int16_t>(c.t)};
        // The five pixels start one word into the buffer, which leaves a canary on each side of
        // them.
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
    // The first pixel sits at start + step, here 0 + 16384, so it is already kA; a row that began
    // at start itself would give kB.
    GradientSpan(row.data(), kA, kB, 0.0f, 16384.0f, 1);
    EXPECT_EQ(row[0], kA);
    // Positions run in four lanes from start + {1, 2, 3, 4} x step, each group 4 x step on.
    std::vector<std::uint32_t> whole(13);
    // Thirteen pixels are three groups of four and one more. The last position is -3.5 + 1234.25 +
    // 3 x 4937 = 16041.75, still below 16384, so the row is never limited at the kA end. Pixel 3
    // lands on the tie 4933.5, which nearbyint takes to the even 4934 in the default rounding
    // mode.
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
    // Equal ends have no difference to scale, so the position arguments drop out and the base
    // alone remains. base[0] ends up in the lowest byte and base[3] in the alpha byte.
    GradientSpanFloat(row.data(), same, same, 5.0f, 3.0f, 1.0f, base, 9);
    // base + 0.5 rounded (ties to even), limited to 255: 1.5 -> 2, 2.9 -> 3, 255.1 -> 255, 255.
    for (std::uint32_t p : row) EXPECT_EQ(p, 0xFFFF0302u);
}

TEST(GradientKernelsTest, DistanceTermsAndNegation) {
    std::vector<float> sq(6), quart(6), lin(6), direct(6);
    // x starts at 1.0 + 2.0 = 3.0 and grows by 0.5 per pixel; 3.0 is the factor of the linear
    // term. Pixel 2 has x = 4, giving 16, 256 and 12.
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
    // The sign bit is read directly because +0 and -0 compare equal, so EXPECT_EQ could not tell a
    // subtraction from zero from a flipped sign bit.
    EXPECT_FALSE(std::signbit(out[0]));  // 0 - (+0) is +0, not -0
    EXPECT_EQ(out[1], 2.0f);
    EXPECT_EQ(out[2], -5.5f);
}

TEST(GradientKernelsTest, RampLookupsStayInsideTheRamp) {
    std::vector<std::uint32_t> ramp(10);
    // Entry i holds 100 + i, so an output pixel shows which index was looked up.
    for (int i = 0; i < 10; ++i) ramp[i] = static_cast<std::uint32_t>(100 + i);
    const float dx2[4] = {0.0f, 9.0f, 16.0f, 1e30f};
    std::uint32_t out[4];
    // The input is already squared: 9 gives index 3 and 16 gives index 4. The root of 1e30 is
    // about 1e15, more than a 32-bit integer holds, so the limit must also work for values that do
    // not convert.
    RadialGradientSpan(out, 4, dx2, 0.0f, ramp.data(), 10, 1.0f);
    EXPECT_EQ(out[0], 100u);
    EXPECT_EQ(out[1], 103u);
    EXPECT_EQ(out[2], 104u);
    EXPECT_EQ(out[3], 109u);  // far past the ramp: its last entry
    const float sq[3] = {0.0f, 1.0f, 4.0f}, quart[3] = {0.0f, 1.0f, 16.0f},
                lin[3] = {0.0f, -50.0f, 50.0f};
    std::uint32_t cone[3];
    ConicalGradientSpan(cone, 3, quart, sq, lin, 0.0f, 0.0f, ramp.data(), 10, 0.0f);
    // Only the range is checked here, not which entry was picked; agreement of the exact pixels is
    // left to the comparison of the two builds.
    for (std::uint32_t p : cone) EXPECT_TRUE(p >= 100u && p <= 109u) << p;
    // The uniform form has no per-pixel linear row and takes one more scalar in its place, here
    // 1e9.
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
        // The two rows run in opposite directions. At i = 0, x is -7, giving 73 and 17. From i = 6
        // (x = 11) the second is held at 0, and from i = 9 (x = 20) the first is held at 99.
        const int x = -7 + 3 * i;
        EXPECT_EQ(a[i], std::min(99, std::max(0, 80 + x)));
        EXPECT_EQ(b[i], std::min(99, std::max(0, 10 - x)));
    }
}

#if defined(TARVEX_SKIN_HAS_SSE2_GRADIENTS)

// Turns floats into their bit patterns for comparison: with ==, a NaN would differ from itself and
// -0 would equal +0.
std::vector<std::uint32_t> Bits(const std::vector<float>& v) {
    std::vector<std::uint32_t> b(v.size());
    std::memcpy(b.data(), v.data(), v.size() * 4);
    return b;
}

// Every kernel of both builds on the same input, every length up to a few groups (a canary past
// the end), with inputs that reach the edges: NaN, infinities, positions outside the ramp,
// values past 32 bits and exact halves.
TEST(GradientKernelsTest, VectorKernelsMatchPortableBitForBit) {
    // The fixed seed repeats the same generator output on every run, so a failing length can be
    // reproduced.
    std::mt19937 rng(144);
    std::uniform_real_distribution<float> any(-300.0f, 300.0f);
    const float specials[] = {NAN, INFINITY, -INFINITY, 3e9f, -3e9f, 2.5f, -0.0f, 0.0f, 1e-30f};
    std::vector<float> a(72), b(72), c(72);
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Every seventh element is a special value. Since 7 and 9 have no common factor, all nine
        // turn up by index 59; the NaN sits at index 45, so only rows of 46 pixels or more reach
        // it.
        a[i] = i % 7 == 3 ? specials[i % 9] : any(rng);
        // Never negative, because b is passed where the kernels expect squared distances.
        b[i] = std::fabs(any(rng)) + (i % 11 == 5 ? 0.0f : 1.0f);
        c[i] = any(rng);
    }
    std::vector<std::int16_t> positions(72);
    // The full 16-bit range, so many positions lie below 0 or above 16384.
    for (auto& t : positions) t = static_cast<std::int16_t>(rng());
    std::vector<std::uint32_t> ramp(37);
    for (auto& r : ramp) r = static_cast<std::uint32_t>(rng());
    const float pA[4] = {10.0f, 200.0f, 0.0f, 255.0f}, pB[4] = {250.0f, 3.0f, 128.5f, 255.0f};
    const float base[4] = {0.0f, 12.25f, -40.0f, 255.0f};
    constexpr std::uint32_t kEnd = 0xCAFEF00D;
    for (int n = 0; n <= 67; ++n) {
        SCOPED_TRACE(n);
        auto pixels = [&](auto run) {
            // Both copies start out equal and end in a canary. Comparing the whole vectors covers
            // the canary of v too, so only p's needs its own check. At n = 0 the canary is all
            // there is.
            std::vector<std::uint32_t> p(static_cast<std::size_t>(n) + 1, kEnd), v = p;
            run(true, p.data());
            run(false, v.data());
            EXPECT_EQ(p, v);
            EXPECT_EQ(p.back(), kEnd);
        };
        pixels([&](bool plain, std::uint32_t* d) {
            (plain ? portable::GradientSpanFromPositions : sse2::GradientSpanFromPositions)(
                d, 0xFF102030u, 0x00F0E0D0u, positions.data(), n);
        });
        // At 1000.5 the 33rd position is about 33015, above the 16-bit range; at -2048 the 16th is
        // -32769.5, below it.
        for (float step : {0.37f, 1000.5f, -2048.0f})
            pixels([&](bool plain, std::uint32_t* d) {
                (plain ? portable::GradientSpan : sse2::GradientSpan)(d, 0x80FF0000u, 0xFF0000FFu,
                                                                      -1.5f, step, n);
            });
        for (float scale : {0.01f, 3.0f, 1e9f})
            pixels([&](bool plain, std::uint32_t* d) {
                (plain ? portable::GradientSpanFloat : sse2::GradientSpanFloat)(
                    d, pA, pB, 7.0f, scale, 2.5f, base, n);
            });
        pixels([&](bool plain, std::uint32_t* d) {
            (plain ? portable::RadialGradientSpan : sse2::RadialGradientSpan)(
                d, n, b.data(), 4.0f, ramp.data(), 37, 0.2f);
        });
        // Here a supplies the linear terms, which brings NaN and the infinities into the index
        // calculation, and c supplies the fourth powers with both signs.
        pixels([&](bool plain, std::uint32_t* d) {
            (plain ? portable::ConicalGradientSpan : sse2::ConicalGradientSpan)(
                d, n, c.data(), b.data(), a.data(), 0.7f, 2.0f, ramp.data(), 37, 3.0f);
        });
        pixels([&](bool plain, std::uint32_t* d) {
            (plain ? portable::ConicalGradientSpanUniform : sse2::ConicalGradientSpanUniform)(
                d, n, c.data(), b.data(), 0.7f, 2.0f, 5.0f, ramp.data(), 37, 3.0f);
        });

        auto floats = [&](auto run) {
            std::vector<float> p(static_cast<std::size_t>(n) + 1, -7.0f), v = p;
            run(true, p.data());
            run(false, v.data());
            EXPECT_EQ(Bits(p), Bits(v));
            EXPECT_EQ(p.back(), -7.0f);
        };
        // Start and offset add up to -2.25, so x changes sign between pixels 7 and 8.
        floats([&](bool plain, float* d) {
            (plain ? portable::SquaredDistanceSpan : sse2::SquaredDistanceSpan)(d, n, -3.25f, 0.3f,
                                                                                1.0f);
        });
        floats([&](bool plain, float* d) {
            (plain ? portable::NegateFloatSpan : sse2::NegateFloatSpan)(d, a.data(), n);
        });
        {
            std::vector<float> sq[2], quart[2], lin[2];
            // Index 0 holds the portable result and index 1 the SSE2 one.
            for (int k = 0; k < 2; ++k) {
                sq[k].assign(static_cast<std::size_t>(n) + 1, -7.0f);
                quart[k] = lin[k] = sq[k];
                (k ? sse2::DistanceTermsSpan : portable::DistanceTermsSpan)(
                    sq[k].data(), quart[k].data(), lin[k].data(), n, 1.5f, -0.125f, 0.5f, 3.0f);
            }
            EXPECT_EQ(Bits(sq[0]), Bits(sq[1]));
            EXPECT_EQ(Bits(quart[0]), Bits(quart[1]));
            EXPECT_EQ(Bits(lin[0]), Bits(lin[1]));
        }
        // With a step of 2^30 the coordinate leaves the 32-bit range at pixel 3 (-3 + 3 x 2^30),
        // and the builds must still agree. The offset 0.5 makes exact halves, and the filler 99
        // lies outside the limits -5 and 40.5.
        for (int step : {1, -7, 1 << 30}) {
            std::vector<std::int32_t> outA[2], outB[2];
            for (int k = 0; k < 2; ++k) {
                outA[k].assign(static_cast<std::size_t>(n) + 1, 99);
                outB[k] = outA[k];
                (k ? sse2::ClampedCoordinateSpan : portable::ClampedCoordinateSpan)(
                    outA[k].data(), outB[k].data(), n, -5.0f, 40.5f, 0.5f, 20.0f, -3, step);
            }
            EXPECT_EQ(outA[0], outA[1]);
            EXPECT_EQ(outB[0], outB[1]);
            EXPECT_EQ(outA[0].back(), 99);
        }
    }
}

#endif

}  // namespace
