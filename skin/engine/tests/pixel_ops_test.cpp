/*
 * Checks the pixel kernels against reference values: compositing is compared with a floating-point
 * formula and with the single-pixel version, while fills, blits and alpha operations are compared
 * with hand-worked pixels. The suite set-up builds the alpha table once before the tests run. Row
 * tests turn a length into a block count and a tail through PixelSpan and hand both to the kernel,
 * which changes the row in place. Rectangle tests use small blocks where a wrong cut shows up as a
 * wrong pixel count or a damaged canary.
 */
#include "skin/engine/pixel_ops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "skin/engine/alpha_table.h"

namespace {

class PixelOpsTest : public ::testing::Test {
protected:
    // GoogleTest calls this once before the first test of the suite, so a single test picked by a
    // filter still finds the table built.
    static void SetUpTestSuite() { skin::BuildAlphaTable(); }
};

// An entry sits at source alpha * 256 + destination alpha and holds the source's share of the
// result colour, scaled to 32767. Source 128 over an opaque destination gives 32767 * 128 / 255,
// about 16448.
TEST_F(PixelOpsTest, AlphaTableMatchesTheReciprocalFormula) {
    const std::int32_t* t = skin::AlphaTable();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[3 * 256 + 0], 32766);  // the reciprocal form comes out one below 32767 here
    EXPECT_EQ(t[255 * 256 + 255], 32767);
    EXPECT_EQ(t[0 * 256 + 200], 0);
    // Starts at 1 because source and destination alpha both 0 would make the formula 0 / 0; that
    // entry is pinned to 0 above.
    for (int s = 1; s < 256; s += 17)
        for (int d = 0; d < 256; d += 13) {
            double exact = 32767.0 * 255 * s / (255.0 * s + d * (255.0 - s));
            EXPECT_NEAR(t[s * 256 + d], exact, 1.0) << s << " " << d;
        }
}

// Straight-alpha source over destination in doubles, the reference of AlphaOver.
std::uint32_t ReferenceOver(std::uint32_t d, std::uint32_t s) {
    double sa = (s >> 24) / 255.0, da = (d >> 24) / 255.0;
    // Result alpha is the source plus what it lets through of the destination.
    double oa = sa + da * (1 - sa);
    std::uint32_t out = static_cast<std::uint32_t>(
                            std::lround((s >> 24) + (d >> 24) - (s >> 24) * (d >> 24) / 255.0))
                        << 24;
    for (int shift : {0, 8, 16}) {
        double sc = (s >> shift) & 255, dc = (d >> shift) & 255;
        // Colours are weighted by their alphas and divided by the result alpha to become straight
        // again. With both alphas 0 there is nothing to divide by, so the destination colour
        // stays.
        double v = oa > 0 ? (sc * sa + dc * da * (1 - sa)) / oa : dc;
        out |= static_cast<std::uint32_t>(std::lround(v)) << shift;
    }
    return out;
}

TEST_F(PixelOpsTest, AlphaOverAgreesWithADoubleReferenceWithinOne) {
    // A fixed seed gives the same pixels on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<std::uint32_t> dst(1003), src(1003);
    for (std::size_t i = 0; i < dst.size(); ++i) {
        dst[i] = random();
        src[i] = random();
    }
    std::vector<std::uint32_t> want(dst.size());
    // The reference must be taken before AlphaOver runs, because that call overwrites dst with its
    // result.
    for (std::size_t i = 0; i < dst.size(); ++i) want[i] = ReferenceOver(dst[i], src[i]);
    // 250 blocks, two and one more
    const skin::engine::SpanForm span = skin::engine::PixelSpan(static_cast<int>(dst.size()));
    skin::AlphaOver(dst.data(), src.data(), span.blocks, span.tail);
    for (std::size_t i = 0; i < dst.size(); ++i)
        for (int shift : {0, 8, 16, 24})
            ASSERT_NEAR(int((dst[i] >> shift) & 255), int((want[i] >> shift) & 255), 1)
                << "pixel " << i << " shift " << shift << " src " << std::hex << src[i];
}

TEST_F(PixelOpsTest, RowCompositionMatchesThePixelFormulaExactly) {
    std::mt19937 random(11);
    // 4099 is 1024 blocks of four and three more, so the block path and the tail are both compared
    // with the pixel formula.
    std::vector<std::uint32_t> dst(4099), src(4099), want(4099);
    for (std::size_t i = 0; i < dst.size(); ++i) {
        dst[i] = random();
        src[i] = random();
        if (i % 7 == 0) src[i] |= 0xFF000000;   // opaque
        if (i % 11 == 0) src[i] &= 0x00FFFFFF;  // clear
        // Computed from the final source value, after the alpha was forced. Where i divides by
        // both 7 and 11, as at 0 and 77, the clear step runs last and wins. Later the comparison
        // is exact, with no tolerance: a vector row and a single pixel must round alike.
        want[i] = skin::AlphaOverPixel(dst[i], src[i]);
    }
    const skin::engine::SpanForm span = skin::engine::PixelSpan(static_cast<int>(dst.size()));
    skin::AlphaOver(dst.data(), src.data(), span.blocks, span.tail);
    EXPECT_EQ(dst, want);
}

TEST_F(PixelOpsTest, AlphaOverKeepsItsExactCases) {
    struct Case {
        std::uint32_t dst, src, want;
    } cases[] = {
        {0xFF102030, 0xFFA0B0C0, 0xFFA0B0C0},  // opaque source replaces
        {0x80102030, 0xFF000000, 0xFF000000},
        {0xFF102030, 0x00A0B0C0, 0xFF102030},  // clear source keeps the destination
        {0x00102030, 0x00A0B0C0, 0x00102030},  // both clear: alpha 0, destination's colour
    };
    for (const Case& c : cases)
        EXPECT_EQ(skin::AlphaOverPixel(c.dst, c.src), c.want) << std::hex << c.src;
    // Half-transparent over opaque: opaque result, each channel about half-way.
    std::uint32_t half = skin::AlphaOverPixel(0xFF000000, 0x80FFFFFF);
    // 128 + 255 - 128 * 255 / 255 = 255, so an opaque destination stays opaque under any source
    // alpha.
    EXPECT_EQ(half >> 24, 255u);
    for (int shift : {0, 8, 16}) EXPECT_NEAR(int((half >> shift) & 255), 128, 1);
}

TEST_F(PixelOpsTest, RowOperationsHandleBlocksAndBothTails) {
    // Lengths 1 to 3 have no full block, 4 has no tail, and 5, 7 and 9 mix blocks with tails of
    // one and three pixels.
    for (int n : {1, 2, 3, 4, 5, 7, 9}) {
        SCOPED_TRACE(n);
        std::vector<std::uint32_t> row(n + 1, 0x11223344);
        row[n] = 0xDEADBEEF;  // canary just past the row
        const auto [count, flags] = skin::engine::PixelSpan(n);
        // The four operations run on the same row, so each expects the alpha the one before it
        // left: 0x11 becomes 0x80, then 0x10, stays 0x10, and is scaled last.
        skin::FillAlphaChannel(row.data(), 0x80, count, flags);
        for (int i = 0; i < n; ++i) EXPECT_EQ(row[i], 0x80223344u);
        skin::SetAlphaWhereColour(row.data(), 0x10, 0x80223344, count, flags);
        for (int i = 0; i < n; ++i) EXPECT_EQ(row[i], 0x10223344u);
        skin::SetAlphaWhereNotColour(row.data(), 0xFF, 0x10223344, count, flags);
        for (int i = 0; i < n; ++i) EXPECT_EQ(row[i], 0x10223344u);  // all equal: none changed
        skin::ScaleAlphaChannel(row.data(), 128, count, flags);
        // Adding 255 before the division rounds up: (16 * 128 + 255) / 256 = 2303 / 256 = 8.
        for (int i = 0; i < n; ++i) EXPECT_EQ(row[i] >> 24, (0x10u * 128 + 255) / 256);
        EXPECT_EQ(row[n], 0xDEADBEEFu);
    }
}

TEST_F(PixelOpsTest, BlendsMoveEachChannelBySourceAlpha) {
    // The blend treats alpha like the colours, so the result alpha is 128 * 129 >> 8 = 64, red is
    // 128, green 128 * 65 >> 8 = 32 and blue 0.
    std::uint32_t dst = 0x00000000, src = 0x80FF4000;
    skin::BlendPixelsBySourceAlpha(&dst, &src, 0, 4);
    // each channel: 0 + (0x80 x (s - 0 + 1)) >> 8
    EXPECT_EQ(dst, (((0x80u * 0x81) >> 8) << 24) | (((0x80u * 0x100) >> 8) << 16) |
                       (((0x80u * 0x41) >> 8) << 8));
    std::uint32_t d2 = 0xFFFFFFFF, s2 = 0x80000000;
    skin::BlendPixelsInverse(&d2, &s2, 0, 4);
    // each channel: s + (0x80 x (d - s + 1)) >> 8 with d = 0xFF
    EXPECT_EQ(d2 & 0xFF, (0x80u * 0x100) >> 8);
}

// A block with a canary border of `border` pixels around a w x h inside.
struct Guarded {
    int w, h, border = 3;
    std::vector<std::uint32_t> data;
    // The 6 is twice the border of 3; at() and stride() work from border, so the two must change
    // together.
    Guarded(int w_, int h_) : w(w_), h(h_), data((w_ + 6) * (h_ + 6), 0xCAFEF00D) {
        // Clears the inside, leaving the canary value in the border alone.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) at(x, y) = 0;
    }
    // Takes inside coordinates; for a 7 x 4 inside, at(0, 0) is element 3 * 13 + 3 = 42.
    std::uint32_t& at(int x, int y) { return data[(y + border) * (w + 2 * border) + x + border]; }
    int stride() const { return w + 2 * border; }
    // Counts canary values in the whole buffer and expects exactly the border's number: 130 - 28 =
    // 102 for 7 x 4. It relies on no inside pixel being drawn in the canary colour.
    bool CanaryIntact() const {
        int n = 0;
        for (std::uint32_t p : data) n += p == 0xCAFEF00D;
        return n == static_cast<int>(data.size()) - w * h;
    }
};

TEST_F(PixelOpsTest, FillCutsTheRectangleToBlockAndClip) {
    struct Case {
        int x, y, w, h;
        bool clip;
        // Right and bottom are exclusive, so {1, 1, 3, 3} covers 2 x 2 = 4 pixels.
        RECT c;
        int filled;
    } cases[] = {
        {-5, -5, 10, 10, false, {}, 16},  // covers the whole 4 x 4 block
        {2, 2, 10, 10, false, {}, 4},
        {4, 0, 2, 2, false, {}, 0},   // starts at the right edge
        {-3, 0, 3, 4, false, {}, 0},  // ends before the left edge
        {0, 0, 4, 4, true, {1, 1, 3, 3}, 4},
        {0, 0, 4, 4, true, {-9, -9, 99, 99}, 16},  // a clip bigger than the block is cut
        {0, 0, 4, 4, true, {3, 3, 1, 1}, 0},       // an empty clip draws nothing
        {2147483000, 0, 2147483000, 1, false, {}, 0},
        {-2147483000, 0, 2147483000, 4, false, {}, 0},
    };
    // The two cases near 2147483000 check the edge arithmetic: the first has x + w beyond the
    // range of a 32-bit int, the second ends exactly at column 0. Neither may fill a pixel.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        std::vector<std::uint32_t> block(16, 0);
        skin::FillPixels(block.data(), c.x, c.y, c.w, c.h, c.clip ? &c.c : nullptr, 0xFF00FF00, 4,
                         4);
        int filled = 0;
        for (std::uint32_t p : block) filled += p == 0xFF00FF00;
        EXPECT_EQ(filled, c.filled);
    }
}

TEST_F(PixelOpsTest, BlitsNeverWriteOutsideTheDestination) {
    std::vector<std::uint32_t> src(6 * 5);
    for (std::size_t i = 0; i < src.size(); ++i)
        src[i] = 0xFF000000 | static_cast<std::uint32_t>(i);
    // The cases hang over each edge of the destination, start the source at negative positions,
    // run past the source's end (4 + 4 is more than 6), and scale up, as 6 x 5 to 30 x 30.
    struct Case {
        int x, y, w, h, sx, sy, sw, sh;
    } cases[] = {
        {-2, -3, 6, 5, 0, 0, 6, 5}, {3, 2, 6, 5, 0, 0, 6, 5},       {0, 0, 6, 5, -2, -1, 6, 5},
        {1, 1, 30, 30, 0, 0, 6, 5}, {-10, -10, 20, 20, 0, 0, 6, 5}, {2, 2, 4, 4, 4, 3, 4, 4},
        {5, 3, 2, 2, 0, 0, 2, 2},   {-1, -1, 9, 9, -3, -3, 6, 5},
    };
    for (const Case& c : cases)
        for (int mode : {0, 1}) {
            SCOPED_TRACE(::testing::Message()
                         << c.x << "," << c.y << " " << c.w << "x" << c.h << " mode " << mode);
            Guarded g(7, 4);
            // The guarded inside is addressed with the guarded stride through a clip rectangle.
            RECT clip{g.border, g.border, g.border + g.w, g.border + g.h};
            // The block is declared with its border included, 13 x 10, so the clip rectangle is
            // the one thing that keeps the blit off the canaries.
            skin::BlitPixels(c.w, c.h, g.data.data(), c.x + g.border, c.y + g.border, g.stride(),
                             g.h + 2 * g.border, src.data(), c.sx, c.sy, c.sw, c.sh, 6, 5, mode,
                             &clip);
            EXPECT_TRUE(g.CanaryIntact());
        }
}

TEST_F(PixelOpsTest, UnscaledBlitMovesTheSourceWithTheCut) {
    std::vector<std::uint32_t> src(4 * 4);
    for (std::size_t i = 0; i < src.size(); ++i)
        src[i] = 0xFF000000 | static_cast<std::uint32_t>(i);
    std::vector<std::uint32_t> dst(4 * 4, 0);
    EXPECT_EQ(
        skin::BlitPixels(4, 4, dst.data(), -1, -2, 4, 4, src.data(), 0, 0, 4, 4, 4, 4, 0, nullptr),
        1);
    EXPECT_EQ(dst[0], src[2 * 4 + 1]);  // destination (0,0) shows source (1,2)
    // The cut shifts the source by (1, 2), so destination (2, 1) shows source (3, 3), its last
    // pixel.
    EXPECT_EQ(dst[1 * 4 + 2], src[3 * 4 + 3]);
    EXPECT_EQ(dst[1 * 4 + 3], 0u);  // past the source's right edge
    std::vector<std::uint32_t> dst2(4 * 4, 0);
    skin::BlitPixels(2, 2, dst2.data(), 0, 0, 4, 4, src.data(), -1, -1, 2, 2, 4, 4, 0, nullptr);
    EXPECT_EQ(dst2[0], 0u);  // a negative source start moves the destination instead
    EXPECT_EQ(dst2[1 * 4 + 1], src[0]);
}

TEST_F(PixelOpsTest, StretchMeetsTheCornersAndNeedsTwoPixelsEachWay) {
    std::vector<std::uint32_t> one(1 * 10, 0xFFFFFFFF), dst(20 * 10, 0);
    // A source one pixel wide has no second column to interpolate with; the call returns 0 and
    // leaves the destination as it was.
    EXPECT_EQ(skin::BlitPixels(20, 10, dst.data(), 0, 0, 20, 10, one.data(), 0, 0, 1, 10, 1, 10, 0,
                               nullptr),
              0);
    for (std::uint32_t p : dst) EXPECT_EQ(p, 0u);

    std::uint32_t corners[4] = {0xFF000000, 0xFF0000C8, 0xFF00C800, 0xFFC80000};
    std::vector<std::uint32_t> out(9, 0);
    // Three outputs span two source pixels, so the outer ones land on the corners and the middle
    // one at 0.5: 200 / 2 = 100 on an edge, 200 / 4 = 50 in the centre.
    EXPECT_EQ(skin::BlitPixels(3, 3, out.data(), 0, 0, 3, 3, corners, 0, 0, 2, 2, 2, 2, 0, nullptr),
              1);
    EXPECT_EQ(out[0], corners[0]);
    EXPECT_EQ(out[2], corners[1]);
    EXPECT_EQ(out[6], corners[2]);
    EXPECT_EQ(out[8], corners[3]);
    // Between two corners, about half of each.
    EXPECT_NEAR(int(out[1] & 255), 100, 1);
    EXPECT_NEAR(int((out[3] >> 8) & 255), 100, 1);
    EXPECT_NEAR(int((out[4] >> 16) & 255), 50, 1);
    EXPECT_EQ(out[4] >> 24, 255u);
}

TEST_F(PixelOpsTest, AlphaChannelOpsApplyToTheCutRectangle) {
    std::vector<std::uint32_t> block(5 * 3, 0x00123456);
    // Element 7 is (2, 1), outside the first fill, so its alpha is still 0 when the second call
    // looks for this exact value.
    block[7] = 0x00ABCDEF;
    skin::AlphaChannelOp(block.data(), -1, -1, 3, 3, 5, 3, 0xFF, 0, 0);  // fill: (0,0)-(1,1)
    EXPECT_EQ(block[0] >> 24, 0xFFu);
    EXPECT_EQ(block[6] >> 24, 0xFFu);
    EXPECT_EQ(block[2] >> 24, 0u);
    skin::AlphaChannelOp(block.data(), 0, 0, 5, 3, 5, 3, 0x40, 1, 0x00ABCDEF);  // where equal
    EXPECT_EQ(block[7], 0x40ABCDEFu);
    EXPECT_EQ(block[8] >> 24, 0u);
    // The comparison takes in the alpha byte, so pixels given 0xFF by the first call count as
    // different although their colour matches; untouched ones such as element 8 keep alpha 0.
    skin::AlphaChannelOp(block.data(), 0, 0, 5, 3, 5, 3, 0x20, 2, 0x00123456);  // where differing
    EXPECT_EQ(block[0] >> 24, 0x20u);  // 0xFF123456 differs from 0x00123456
    EXPECT_EQ(block[8] >> 24, 0u);
}

}  // namespace
