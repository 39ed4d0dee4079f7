/*
 * Checks two scalers: one that shrinks pixel rows to three quarters of their length through lookup
 * tables, and one that resizes YUYV images bilinearly. For the first, output pixel i reads source
 * position 4i / 3, and the table gives its whole part and its fraction in 1/256. Many expected
 * values come from those same table entries, so the table test comes first and the others build on
 * it. Both scalers treat what lies past the source as zero, which is why edges come out dimmed.
 * Where SSE2 kernels are built, they must equal the portable ones exactly.
 */
#include "skin/engine/row_stretch.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "skin/engine/tests/guarded_buffer.h"

namespace {

using namespace skin::engine;
using skin::engine::test_support::GuardedBuffer;

TEST(RowStretchTest, TablesStepByFourThirds) {
    FreeStretchTables();  // the stretch builds them again when asked
    struct Entry {
        int i, index, fraction;
    };
    // Position 1 reads 1.33, which is index 1 and 0.33 * 256 = 85; position 3 reads 4 exactly.
    // Entry 4095 is the last one the longest permitted row of 4096 uses. Fractions may be off by
    // one.
    const Entry kEntries[] = {{0, 0, 0},  {1, 1, 85},  {2, 2, 170}, {3, 4, 0},
                              {4, 5, 85}, {5, 6, 170}, {6, 8, 0},   {4095, 5460, 0}};
    for (const Entry& e : kEntries) {
        std::int32_t index;
        std::uint8_t fraction;
        StretchTableEntry(e.i, &index, &fraction);
        EXPECT_EQ(index, e.index) << e.i;
        EXPECT_NEAR(fraction, e.fraction, 1) << e.i;
    }
}

TEST(RowStretchTest, EightPixelsBecomeSixWithExactCopiesAndADimmedEdge) {
    FreeStretchTables();
    std::vector<std::uint32_t> src(8);
    // Red climbs in steps of 20, from 20 to 160, so a blend with the wrong neighbour or weight
    // gives a different red.
    for (int i = 0; i < 8; ++i) src[i] = 0x80000000u | (20u * (i + 1)) << 16 | 0x10;
    GuardedBuffer dst(6 * 4);
    auto* d = reinterpret_cast<std::uint32_t*>(dst.data());
    ASSERT_EQ(StretchRowsThreeQuarters(d, 6, 24, src.data(), 8, 32, 1), 1);
    EXPECT_EQ(d[0], src[0]);
    EXPECT_EQ(d[3], src[4]);  // position 4 exactly: a copy, alpha included
    // Positions 0 and 3 are whole and copied; these fall between two pixels.
    for (int j : {1, 2, 4}) {
        std::int32_t k;
        std::uint8_t w;
        StretchTableEntry(j, &k, &w);
        const std::uint32_t p = src[k] >> 16 & 0xFF, q = src[k + 1] >> 16 & 0xFF;
        // For position 1 with w = 85: (171 * 40 + 85 * 60) >> 8 = 11940 >> 8 = 46.
        EXPECT_EQ(d[j] >> 16 & 0xFF, ((256 - w) * p + w * q) >> 8) << j;
    }
    // Position 5 reads 6.67: pixels 6 and 7 mixed. A 7-pixel source makes pixel 6 the last one,
    // dimmed by (256 - w) / 256 toward zero.
    std::int32_t k;
    std::uint8_t w;
    StretchTableEntry(5, &k, &w);
    ASSERT_EQ(StretchRowsThreeQuarters(d, 6, 24, src.data(), 7, 32, 1), 1);
    // The missing neighbour adds nothing: with w = 170 this is 86 * 140 >> 8 = 47. Alpha fades in
    // the same way, from 128 to 43.
    EXPECT_EQ(d[5] >> 16 & 0xFF, ((256 - w) * (src[6] >> 16 & 0xFF)) >> 8);
    EXPECT_EQ(d[5] >> 24, ((256 - w) * 0x80u) >> 8);
    EXPECT_TRUE(dst.GuardsIntact());
}

TEST(RowStretchTest, PositionsPastTheSourceRowAreZeroNotRead) {
    GuardedBuffer src(4 * 4, 0xFF);
    GuardedBuffer dst(8 * 4);
    auto* d = reinterpret_cast<std::uint32_t*>(dst.data());
    // Four source pixels fill three outputs, yet eight are asked for. The call still succeeds, and
    // positions 3 to 7 become zero.
    ASSERT_EQ(
        StretchRowsThreeQuarters(d, 8, 32, reinterpret_cast<std::uint32_t*>(src.data()), 4, 16, 1),
        1);
    EXPECT_EQ(d[3], 0u);  // position 3 reads source 4 of 4
    EXPECT_EQ(d[7], 0u);
    EXPECT_TRUE(dst.GuardsIntact());
}

TEST(RowStretchTest, RowsOver4096WriteNothing) {
    // The source is long enough in both calls: position 4095 reads pixel 5460 of 5464. The refusal
    // of 4097 therefore comes from the row length alone.
    std::vector<std::uint32_t> src(5464, 0x01020304u), dst(4097, 0xDEADBEEFu);
    EXPECT_EQ(StretchRowsThreeQuarters(dst.data(), 4097, 4 * 4097, src.data(), 5464, 4 * 5464, 1),
              0);
    EXPECT_EQ(dst, std::vector<std::uint32_t>(4097, 0xDEADBEEFu));
    EXPECT_EQ(StretchRowsThreeQuarters(dst.data(), 4096, 4 * 4097, src.data(), 5464, 4 * 5464, 1),
              1);
    EXPECT_EQ(dst[4095], 0x01020304u);
    EXPECT_EQ(dst[4096], 0xDEADBEEFu);
}

TEST(RowStretchTest, RowsAdvanceByTheirPitches) {
    // Both pitches are in bytes and longer than the pixels used, 10 for 8 and 7 for 6, so a step
    // by row length instead of pitch would read or write the wrong row.
    const int rows = 3, srcPitch = 4 * 10, dstPitch = 4 * 7;
    std::vector<std::uint32_t> src(10 * rows), dst(7 * rows, 0);
    for (int r = 0; r < rows; ++r)
        for (int i = 0; i < 8; ++i) src[r * 10 + i] = 0xFF000000u | static_cast<std::uint32_t>(r);
    ASSERT_EQ(StretchRowsThreeQuarters(dst.data(), 6, dstPitch, src.data(), 8, srcPitch, rows), 1);
    for (int r = 0; r < rows; ++r) {
        EXPECT_EQ(dst[r * 7], 0xFF000000u | static_cast<std::uint32_t>(r));
        EXPECT_EQ(dst[r * 7 + 6], 0u);  // beyond the destination length: untouched
    }
}

// Makes a packed image with two bytes per pixel and no row padding. The generator is passed by
// reference so that successive images differ.
std::vector<std::uint8_t> RandomYuyv(int w, int h, std::mt19937& rng) {
    std::vector<std::uint8_t> img(2 * w * h);
    for (auto& v : img) v = std::uint8_t(rng());
    return img;
}

TEST(RowStretchTest, ScalingToTheSameSizeReproducesTheImage) {
    std::mt19937 rng(165);
    // Widths are even because YUYV stores two pixels in four bytes with shared chroma; heights may
    // be odd, as 5 and 7 are.
    for (auto [w, h] : {std::pair{2, 1}, {8, 5}, {30, 7}}) {
        // Pairs with equal chroma on both pixels survive the per-pair chroma average exactly.
        auto img = RandomYuyv(w, h, rng);
        GuardedBuffer out(2 * w * h);
        ASSERT_EQ(ScaleYuyvBilinear(out.data(), 2 * w, w, h, img.data(), 2 * w, w, h), 1);
        EXPECT_EQ(out.Bytes(), img);
        EXPECT_TRUE(out.GuardsIntact());
    }
}

TEST(RowStretchTest, UpscalingFadesTheBottomRowsTowardZero) {
    const int w = 4, h = 2;
    std::vector<std::uint8_t> img(2 * w * h, 200);
    const int dw = 4, dh = 4;
    std::vector<std::uint8_t> out(2 * dw * dh, 0);
    // Two rows become four, so output row y reads source row y / 2. Row 3 reads 1.5, half of row 1
    // and half of a row that does not exist: 200 / 2 = 100.
    ASSERT_EQ(ScaleYuyvBilinear(out.data(), 2 * dw, dw, dh, img.data(), 2 * w, w, h), 1);
    EXPECT_EQ(out[0], 200);           // row 0 is source row 0
    EXPECT_EQ(out[2 * dw * 2], 200);  // row 2 is source row 1
    EXPECT_EQ(out[2 * dw * 3], 100);  // row 3 mixes source row 1 with a zero row
    // The last column likewise: position 3 is source 1.5 of ... (here 4 -> 4: exact).
    std::vector<std::uint8_t> wide(2 * 8 * 1, 0);
    std::vector<std::uint8_t> one(2 * 4 * 1, 200);
    ASSERT_EQ(ScaleYuyvBilinear(wide.data(), 16, 8, 1, one.data(), 8, 4, 1), 1);
    EXPECT_EQ(wide[0], 200);
    EXPECT_EQ(wide[2 * 7], 100);  // position 3.5: half of the last pixel, half of zero
}

TEST(RowStretchTest, ScalerRefusesEmptySizes) {
    std::vector<std::uint8_t> img(16, 9), out(16, 1);
    // A zero destination width, a zero source height and a null destination are each refused with
    // 0, and the output keeps its bytes.
    EXPECT_EQ(ScaleYuyvBilinear(out.data(), 8, 0, 2, img.data(), 8, 4, 2), 0);
    EXPECT_EQ(ScaleYuyvBilinear(out.data(), 8, 4, 2, img.data(), 8, 4, 0), 0);
    EXPECT_EQ(ScaleYuyvBilinear(nullptr, 8, 4, 2, img.data(), 8, 4, 2), 0);
    EXPECT_EQ(out, std::vector<std::uint8_t>(16, 1));
}

#if defined(TARVEX_SKIN_HAS_SSE2_STRETCH)

// The vector kernels against the portable ones: stretched rows of every length up to a few
// blocks over source rows that end before, at and after the positions read; scaled sample rows
// for enlargements and reductions with every vertical weight class (0, between, close to 1).
TEST(RowStretchTest, VectorRowKernelsMatchPortableBitForBit) {
    std::mt19937 rng(165);
    std::vector<std::int32_t> index(80);
    std::vector<std::uint8_t> fraction(80);
    // Lengths stop at 67, so the furthest position is 66 and reads pixel 88. A source of 89 just
    // reaches it, 30 ends midway, 120 is longer than needed, and 0 has no pixel to read.
    for (int i = 0; i < 80; ++i) StretchTableEntry(i, &index[i], &fraction[i]);
    std::vector<std::uint32_t> src(120);
    for (auto& p : src) p = static_cast<std::uint32_t>(rng());
    for (int length = 0; length <= 67; ++length)
        for (int srcWidth : {0, 1, 30, 89, 120}) {
            SCOPED_TRACE(::testing::Message() << "length " << length << " source " << srcWidth);
            // One extra pixel behind the row holds a canary. It is part of the comparison, and the
            // check of a.back() then covers both kernels.
            std::vector<std::uint32_t> a(static_cast<std::size_t>(length) + 1, 0xCAFEF00D), b = a;
            portable::StretchRow(a.data(), src.data(), srcWidth, length, index.data(),
                                 fraction.data());
            sse2::StretchRow(b.data(), src.data(), srcWidth, length, index.data(), fraction.data());
            ASSERT_EQ(a, b);
            EXPECT_EQ(a.back(), 0xCAFEF00Du);
        }

    std::vector<YuyvSample> upper(40), lower(40);
    for (int i = 0; i < 40; ++i)
        for (int c = 0; c < 3; ++c) {
            upper[i].v[c] = static_cast<float>(rng() % 256);
            lower[i].v[c] = static_cast<float>(rng() % 256);
        }
    for (float fy : {0.0f, 0.25f, 0.5f, 0.9999f})
        for (auto [srcW, outW] : {std::pair{40, 40}, {40, 98}, {40, 12}, {1, 9}, {3, 2}}) {
            SCOPED_TRACE(::testing::Message() << srcW << " -> " << outW << " fy " << fy);
            const float sx = static_cast<float>(srcW) / static_cast<float>(outW);
            std::vector<YuyvSample> a(static_cast<std::size_t>(outW)), b(a.size());
            portable::ScaleSampleRow(a.data(), upper.data(), lower.data(), srcW, outW, fy, sx);
            sse2::ScaleSampleRow(b.data(), upper.data(), lower.data(), srcW, outW, fy, sx);
            for (int x = 0; x < outW; ++x)
                for (int c = 0; c < 4; ++c) ASSERT_EQ(a[x].v[c], b[x].v[c]) << x << "/" << c;
        }
}

#endif

}  // namespace
