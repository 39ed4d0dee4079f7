/*
 * Exercises the textured quadrilateral path stage by stage: SetupQuadSpans turns four corners into
 * one span per target row, SetupPerspectiveSamples turns a span into four texel indices and three
 * weights per pixel, and SampleBilinearOpaqueFirst blends those texels into a colour. The
 * perspective test chains the first two stages; the others feed one stage values whose results can
 * be worked out by hand. Span arrays start out with marker values, so a row that was skipped can
 * be told from a row that was given length 0. Where the SSE2 routines are built, they must agree
 * with the portable ones bit for bit.
 */
#include "skin/engine/texture_quad.h"

#include <gtest/gtest.h>

#include <random>

#include <cstring>

#include <cmath>
#include <vector>

namespace {

using namespace skin::engine;

// Output arrays for SetupQuadSpans, indexed by the target's own row number and not by the first
// covered row, so `rows` has to reach the target's bottom edge. Lengths start at -7 and maxLength
// at -1, which no real span can have; finding them afterwards means the entry was not written.
struct Spans {
    std::vector<QuadAttributes> start, step;
    std::vector<std::uint32_t*> address;
    std::vector<int> length;
    int maxLength = -1;

    explicit Spans(int rows)
        : start(rows, QuadAttributes{-1, -1, -1, -1}),
          step(rows),
          address(rows, nullptr),
          length(rows, -7) {}
};

// Hands over bare pointers, so the array sizes are not known to the callee and must suit the
// target. The result is 1 for accepted input, even if nothing is visible, and 0 for refused input.
int MakeSpans(const PixelImage& t, const QuadCorner (&corners)[4], Spans& s, int ox = 0,
              int oy = 0) {
    return SetupQuadSpans(&t, ox, oy, corners, s.start.data(), s.step.data(), s.address.data(),
                          s.length.data(), &s.maxLength);
}

TEST(TextureQuadTest, AxisAlignedRectangleGivesEqualSpansAndLinearCoordinates) {
    std::vector<std::uint32_t> pixels(32 * 24);
    // The four numbers are left, top, right and bottom, with right and bottom exclusive.
    const PixelImage target{0, 0, 32, 24, pixels.data()};
    const QuadCorner corners[4] = {{4, 3, 0, 1}, {20, 3, 0, 1}, {20, 15, 0, 1}, {4, 15, 0, 1}};
    Spans s(24);
    ASSERT_EQ(MakeSpans(target, corners, s), 1);
    // Both ends round to the nearest pixel edge: 4.5 -> 4 and 20.5 -> 20, 17 pixels a row.
    EXPECT_EQ(s.maxLength, 17);
    for (int r = 0; r < 24; ++r) {
        SCOPED_TRACE(r);
        if (r < 3 || r > 15) {
            EXPECT_EQ(s.length[r], -7);  // outside the corner rows: not written
            continue;
        }
        if (r == 15) {  // the bottom corner row's centre lies below the quadrilateral
            EXPECT_EQ(s.length[r], 0);
            continue;
        }
        EXPECT_EQ(s.length[r], 17);
        // The address is that of the span's first pixel, column 4 of row r, in an image 32 pixels
        // wide.
        EXPECT_EQ(s.address[r], pixels.data() + 4 + r * 32);
        EXPECT_FLOAT_EQ(s.start[r].invW, 1.0f);
        // Attributes are taken at pixel centres: column 4 has its centre at 4.5, half a pixel into
        // a width of 16, hence 0.5 / 16. The 17th pixel lands at 16.5 / 16, a little past 1, so
        // the sampling stage has to cope with coordinates beyond the edge.
        EXPECT_NEAR(s.start[r].uOverW, 0.5f / 16, 1e-5);
        EXPECT_NEAR(s.step[r].uOverW, 1.0f / 16, 1e-5);
        // Row 3 gives 0.5 / 12 and row 14 gives 11.5 / 12; row 15 would give 12.5 / 12, outside
        // the quadrilateral.
        EXPECT_NEAR(s.start[r].vOverW, (r + 0.5f - 3) / 12, 1e-5);
        EXPECT_NEAR(s.step[r].vOverW, 0.0f, 1e-6);
    }
}

TEST(TextureQuadTest, SpansAreClippedToTheTargetAndOffsetByTheOrigin) {
    std::vector<std::uint32_t> pixels(16 * 16);
    const PixelImage target{2, 4, 12, 10, pixels.data()};  // columns 2..11, rows 4..9
    const QuadCorner corners[4] = {{-5, -5, 0, 1}, {30, -5, 0, 1}, {30, 30, 0, 1}, {-5, 30, 0, 1}};
    // More rows than the target has, so that a write below row 9 would replace a marker.
    Spans s(16);
    ASSERT_EQ(MakeSpans(target, corners, s), 1);
    for (int r = 0; r < 16; ++r) {
        if (r < 4 || r > 9) {
            EXPECT_EQ(s.length[r], -7) << r;
        } else {
            EXPECT_EQ(s.length[r], 10) << r;
            // The pixel pointer stands for column 0, row 0, not for the clip rectangle's corner;
            // the right bound, 12, also serves as the row stride.
            EXPECT_EQ(s.address[r], pixels.data() + 2 + r * 12);  // rows are `width` apart
        }
    }
    // The caller's offset moves the quadrilateral: a 4x4 square at (8, 8) shown at (0, 0).
    const QuadCorner square[4] = {{8, 8, 0, 1}, {12, 8, 0, 1}, {12, 12, 0, 1}, {8, 12, 0, 1}};
    const PixelImage whole{0, 0, 16, 16, pixels.data()};
    Spans t(16);
    ASSERT_EQ(MakeSpans(whole, square, t, 8, 8), 1);
    // A side of 4 yields 5 pixels, as a side of 16 yields 17 above: both end columns, 0 and 4,
    // belong to the span.
    EXPECT_EQ(t.length[0], 5);
    EXPECT_EQ(t.address[0], pixels.data());
}

TEST(TextureQuadTest, CoordinatesFollowThePerspectiveNotTheScreen) {
    // The screen shows a rectangle, but its right edge is three times farther away (W = 3): at
    // the screen's middle the texture coordinate is (0 + 1/3) / (1 + 1/3) = 0.25, not 0.5.
    std::vector<std::uint32_t> pixels(64 * 8);
    const PixelImage target{0, 0, 64, 8, pixels.data()};
    // Corner x and y come already multiplied by W, so the right-hand corners at 192 with W = 3
    // appear at screen column 192 / 3 = 64. The third value is u or v at the corner only through
    // the set-up, which maps the quadrilateral to the range 0 to 1.
    const QuadCorner corners[4] = {
        {0, 0, 0, 1}, {64 * 3, 0, 0, 3}, {64 * 3, 8 * 3, 0, 3}, {0, 8, 0, 1}};
    Spans s(8);
    ASSERT_EQ(MakeSpans(target, corners, s), 1);
    const int r = 4;
    // Also keeps `mid` below, about 32, inside the sample arrays.
    ASSERT_GT(s.length[r], 60);
    const int n = s.length[r];
    std::vector<std::int32_t> idx(4 * n);
    std::vector<float> fx(n), fy(n), fxy(n);
    // A texture 1001 texels wide maps u = 0..1 to positions 0..1000, so a position divided by 1000
    // is u again. With two rows and v = 4.5 / 8 the upper texel lies in row 0, and its index is
    // simply its column.
    SetupPerspectiveSamples(s.start[r], s.step[r], n, 1001, 2, 1001, idx.data(), fx.data(),
                            fy.data(), fxy.data());
    // Index within the span of screen column 32; the subtraction takes off the column at which the
    // span begins.
    const int mid = 32 - static_cast<int>(s.address[r] - pixels.data() - r * 64);
    // fx is the weight of the left texel, so the fraction to the right of it is 1 - fx. The centre
    // of column 32 is at 32.5, where u / W = 0.1693 and 1 / W = 0.6615, giving u = 0.256; the
    // tolerance of 0.01 covers that half pixel.
    const float u = static_cast<float>(idx[4 * mid]) + 1.0f - fx[mid];
    EXPECT_NEAR(u / 1000.0f, 0.25f, 0.01f);
    // And the coordinate only grows along the span.
    for (int i = 1; i < n; ++i) EXPECT_GE(idx[4 * i], idx[4 * (i - 1)]);
}

TEST(TextureQuadTest, SamplesClampAtTheLastColumnAndRow) {
    // Attributes are listed as 1 / W, u / W and v / W first; here u = v = 1, the far corner of the
    // texture.
    const QuadAttributes start{1.0f, 1.0f, 1.0f, 0.0f}, step{0.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t idx[4];
    float fx, fy, fxy;
    SetupPerspectiveSamples(start, step, 1, 5, 4, 8, idx, &fx, &fy, &fxy);
    // Position (1 * (5 - 1), 1 * (4 - 1)) is texel (4, 3), and the pitch of 8, not the width of 5,
    // separates rows: 4 + 8 * 3 = 28.
    EXPECT_EQ(idx[0], 4 + 8 * 3);
    EXPECT_EQ(idx[1], idx[0]);  // the right neighbour reuses the last column
    EXPECT_EQ(idx[2], idx[0]);
    EXPECT_EQ(idx[3], idx[0]);
    EXPECT_FLOAT_EQ(fx, 1.0f);
    EXPECT_FLOAT_EQ(fy, 1.0f);
    // Inside: u = 1.25, v = 0.5 of a 5x4 texture with pitch 8.
    const QuadAttributes inside{1.0f, 1.25f / 4, 0.5f / 3, 0.0f};
    SetupPerspectiveSamples(inside, step, 1, 5, 4, 8, idx, &fx, &fy, &fxy);
    // Indices come in the order top-left, top-right, bottom-left, bottom-right; the lower pair is
    // one pitch of 8 further on.
    EXPECT_EQ(idx[0], 1);
    EXPECT_EQ(idx[1], 2);
    EXPECT_EQ(idx[2], 9);
    EXPECT_EQ(idx[3], 10);
    EXPECT_NEAR(fx, 0.75f, 1e-5);
    EXPECT_NEAR(fy, 0.5f, 1e-5);
    // fxy is the product of the two weights, 0.75 * 0.5, and is the top-left texel's share.
    EXPECT_NEAR(fxy, 0.375f, 1e-5);
}

// One 2x2 texel block with its weights; fx belongs to the left column and fy to the upper row, so
// 1, 1 selects the top-left texel alone.
struct SampleCase {
    const char* what;
    std::uint32_t tl, tr, bl, br;
    float fx, fy;
    std::uint32_t expected;
};

// Blending a clear texel's stored colour would darken or tint the edges of a shape, so colour is
// borrowed from opaque neighbours while alpha is still weighted normally. For the lone clear
// top-left texel at 0.5, 0.5 alpha is 0.75 * 255 = 191.25, cut to 0xBF, and blue stays at the full
// 0xFF. Results are truncated: 127.5 becomes 0x7F.
TEST(TextureQuadTest, TransparentTexelsTakeTheirOpaqueNeighboursColour) {
    const SampleCase kCases[] = {
        {"all opaque, top-left only", 0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0, 1, 1,
         0xFF102030},
        {"all opaque, halfway", 0xFF000000, 0xFF0000FF, 0xFF000000, 0xFF0000FF, 0.5f, 1,
         0xFF00007F},
        // Upper row transparent: colours from the lower row, alpha still interpolated.
        {"upper row clear", 0x00000000, 0x00000000, 0xFF00FF00, 0xFF00FF00, 1, 0.5f, 0x7F00FF00},
        // Lower row clear: the upper row's colours.
        {"lower row clear", 0xFFFF0000, 0xFFFF0000, 0x00000000, 0x00000000, 1, 0.5f, 0x7FFF0000},
        // A lone clear top-left texel takes top-right's colour.
        {"clear top-left", 0x00000000, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0.5f, 0.5f, 0xBF0000FF},
        {"all clear", 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0.5f, 0.5f, 0x00FFFFFF},
    };
    for (const SampleCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::uint32_t texture[4] = {c.tl, c.tr, c.bl, c.br};
        const std::int32_t idx[4] = {0, 1, 2, 3};
        const float fxy = c.fx * c.fy;
        std::uint32_t out = 0;
        SampleBilinearOpaqueFirst(&out, 1, texture, idx, &c.fx, &c.fy, &fxy);
        EXPECT_EQ(out, c.expected) << std::hex << out;
    }
}

TEST(TextureQuadTest, RefusesMissingOutputsAndDrawsNothingForDegenerateCorners) {
    std::vector<std::uint32_t> pixels(8 * 8);
    const PixelImage target{0, 0, 8, 8, pixels.data()};
    const QuadCorner corners[4] = {{0, 0, 0, 1}, {8, 0, 0, 1}, {8, 8, 0, 1}, {0, 8, 0, 1}};
    Spans s(8);
    // The refused calls share `s` with the last call, so the final loop also shows that they left
    // the lengths alone.
    EXPECT_EQ(SetupQuadSpans(nullptr, 0, 0, corners, s.start.data(), s.step.data(),
                             s.address.data(), s.length.data(), &s.maxLength),
              0);
    EXPECT_EQ(SetupQuadSpans(&target, 0, 0, corners, s.start.data(), nullptr, s.address.data(),
                             s.length.data(), &s.maxLength),
              0);
    const PixelImage noPixels{0, 0, 8, 8, nullptr};
    EXPECT_EQ(MakeSpans(noPixels, corners, s), 0);
    const QuadCorner atInfinity[4] = {{0, 0, 0, 0}, {8, 0, 0, 1}, {8, 8, 0, 1}, {0, 8, 0, 1}};
    // A corner with W = 0 has no screen position. That counts as a valid call with an empty
    // result: 1 is returned and maxLength is set to 0, but no row is written, so a caller has to
    // consult maxLength before it reads the lengths.
    ASSERT_EQ(MakeSpans(target, atInfinity, s), 1);
    EXPECT_EQ(s.maxLength, 0);
    for (int len : s.length) EXPECT_EQ(len, -7);
}

#if defined(TARVEX_SKIN_HAS_SSE2_QUAD)

// Both builds on perspective spans that start inside, leave the texture, run backwards, pass
// W = 0 (infinite and NaN positions) and sample texels of which many are clear.
TEST(TextureQuadTest, VectorSamplingMatchesPortableBitForBit) {
    std::mt19937 rng(168);
    constexpr int kW = 6, kH = 4, kPitch = 8;
    std::vector<std::uint32_t> texture(kPitch * kH);
    // About one texel in three gets alpha 0 but keeps random colour bits, which would show up in
    // the result if a clear texel's colour leaked through.
    for (auto& t : texture) t = rng() % 3 == 0 ? rng() & 0x00FFFFFFu : rng();
    const QuadAttributes starts[] = {{1.0f, 0.1f, 0.2f, 0.0f},
                                     {0.5f, 0.9f, 0.3f, 0.0f},
                                     {0.02f, -0.1f, 0.05f, 0.0f},
                                     {0.001f, 0.0005f, 0.0002f, 0.0f}};
    // With the third start and third step 1 / W falls from 0.02 by 0.001 a pixel and reaches zero
    // near pixel 20, inside the 40-pixel run; larger negative steps get there sooner.
    const QuadAttributes steps[] = {{0.0f, 0.013f, 0.01f, 0.0f},
                                    {-0.01f, 0.02f, -0.015f, 0.0f},
                                    {-0.001f, 0.004f, 0.003f, 0.0f},
                                    {-0.0001f, 0.0f, 0.0f, 0.0f}};
    for (const auto& start : starts)
        for (const auto& step : steps)
            for (int n : {0, 1, 3, 4, 5, 17, 40}) {
                SCOPED_TRACE(::testing::Message() << "n " << n << " start " << start.invW);
                std::vector<std::int32_t> idx[2];
                std::vector<float> fx[2], fy[2], fxy[2];
                std::vector<std::uint32_t> out[2];
                for (int k = 0; k < 2; ++k) {
                    // One extra element past the end of each array keeps its fill value unless a
                    // routine writes too far. The lengths 1, 3, 5 and 17 are not multiples of
                    // four, the number of floats in an SSE2 register, so remainders are covered
                    // too.
                    idx[k].assign(4 * static_cast<std::size_t>(n) + 1, -1);
                    fx[k].assign(static_cast<std::size_t>(n) + 1, -2.0f);
                    fy[k] = fxy[k] = fx[k];
                    (k ? sse2::SetupPerspectiveSamples : portable::SetupPerspectiveSamples)(
                        start, step, n, kW, kH, kPitch, idx[k].data(), fx[k].data(), fy[k].data(),
                        fxy[k].data());
                    // Both samplers read the portable set-up's indices and weights, filled when k
                    // was 0. A difference in `out` therefore comes from the sampling alone.
                    out[k].assign(static_cast<std::size_t>(n) + 1, 0xCAFEF00D);
                    (k ? sse2::SampleBilinearOpaqueFirst : portable::SampleBilinearOpaqueFirst)(
                        out[k].data(), n, texture.data(), idx[0].data(), fx[0].data(), fy[0].data(),
                        fxy[0].data());
                }
                ASSERT_EQ(idx[0], idx[1]);
                // Bytes are compared because a NaN is unequal to itself and -0 equals 0 under ==.
                ASSERT_EQ(0, std::memcmp(fx[0].data(), fx[1].data(), fx[0].size() * 4));
                ASSERT_EQ(0, std::memcmp(fy[0].data(), fy[1].data(), fy[0].size() * 4));
                ASSERT_EQ(0, std::memcmp(fxy[0].data(), fxy[1].data(), fxy[0].size() * 4));
                ASSERT_EQ(out[0], out[1]);
                // Equality of the two outputs would miss an overrun that both builds share, so the
                // marker is checked by itself.
                EXPECT_EQ(out[0].back(), 0xCAFEF00Du);
            }
}

#endif

}  // namespace
