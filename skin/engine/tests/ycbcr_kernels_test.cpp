/*
 * Checks the row kernels that convert between RGB and YCbCr pixels. Where the SSE2 kernels are
 * built, they and the portable ones get the same seeded rows, and their outputs must agree to the
 * byte with the guards around them intact. The remaining tests call the active kernels and compare
 * with values worked out by hand or with the colour matrices in double precision, so they run
 * without SSE2 as well. Rows reach the kernels as whole groups plus a tail, and the unit of the
 * tail, pixels or bytes, depends on the kernel.
 */
#include "skin/engine/ycbcr_kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "skin/engine/span_form.h"
#include "skin/engine/tests/guarded_buffer.h"

namespace {

using namespace skin::engine;
using skin::engine::test_support::GuardedBuffer;

// Two pixels share one Cb and one Cr, so an odd last pixel still fills a whole pair: 5 gives 6,
// while 6 and 0 stay as they are.
int EvenPixels(int n) { return (n + 1) & ~1; }

// Packed-row span of n pixels (rounded up to even) as the 4:2:2-to-RGB kernels take it.
struct PackedSpan {
    int groups, tail;
};
PackedSpan PackedFor(int n) {
    const int bytes = 2 * EvenPixels(n);
    // Subtracting 4 first leaves a tail of 4 to 16 bytes, so a group is followed by at least one
    // pair that its last odd pixel can average chroma with. n = 8 is 16 bytes and gives 0 groups
    // with tail 16; n = 9 is 20 bytes and gives 1 group with tail 4. Callers keep n = 0 away,
    // because it would give -1 groups.
    const int groups = (bytes - 4) >> 4;
    return {groups, bytes - 16 * groups};
}

#if defined(TARVEX_SKIN_HAS_SSE2_YCBCR)

// Each vector kernel against the portable one, every length 0..67, random input, both
// standards and byte orders; the outputs are compared with their canaries around them.
TEST(YcbcrKernelsTest, VectorForwardKernelsMatchPortableBitForBit) {
    std::mt19937 rng(146);
    for (int matrix = 0; matrix < 2; ++matrix) {
        for (int blueFirst = 0; blueFirst < 2; ++blueFirst) {
            const ForwardCoefficients& k = ForwardCoefficientsFor(matrix, blueFirst);
            for (int n = 0; n <= 67; ++n) {
                SCOPED_TRACE(::testing::Message()
                             << "n=" << n << " matrix=" << matrix << " blueFirst=" << blueFirst);
                GuardedBuffer src(4 * n);
                src.Randomise(rng);
                const SpanForm s = PixelSpan(n);
                // Packed rows take two bytes per pixel and alpha rows one, both rounded up to a
                // full pair. The sizes are exact, so a vector store that runs past the end changes
                // a canary and not spare room.
                GuardedBuffer a(2 * EvenPixels(n)), b(2 * EvenPixels(n));
                GuardedBuffer aa(EvenPixels(n)), ba(EvenPixels(n));
                portable::RgbToYuy2AlphaRow(a.data(), aa.data(), src.data(), s.blocks, s.tail, k);
                sse2::RgbToYuy2AlphaRow(b.data(), ba.data(), src.data(), s.blocks, s.tail, k);
                EXPECT_EQ(a.Bytes(), b.Bytes());
                EXPECT_EQ(aa.Bytes(), ba.Bytes());
                GuardedBuffer c(2 * EvenPixels(n));
                // The kernel without alpha is held to the portable output of the one with alpha:
                // leaving alpha out must not change the packed bytes.
                sse2::RgbToYuy2Row(c.data(), src.data(), s.blocks, s.tail, k);
                EXPECT_EQ(a.Bytes(), c.Bytes());
                EXPECT_TRUE(a.GuardsIntact() && b.GuardsIntact() && c.GuardsIntact());
                EXPECT_TRUE(aa.GuardsIntact() && ba.GuardsIntact());
            }
        }
    }
}

// Pure and extreme colours saturate the sums and push chroma out of range: the eight-pixel path
// of the vector row must still give the portable bytes.
TEST(YcbcrKernelsTest, VectorForwardRowMatchesPortableOnExtremeColours) {
    const std::uint32_t colours[] = {0x00000000, 0xFFFFFFFF, 0x00FF0000, 0x0000FF00, 0x000000FF,
                                     0xFFFF00FF, 0x00FFFF00, 0x8000FFFF, 0x7F7F7F7F, 0x01FE01FE};
    const int n = 64;
    GuardedBuffer src(4 * n);
    for (int i = 0; i < n; ++i) {
        // As 7 and 10 share no factor, ten successive pixels visit the ten colours once, and i /
        // 10 shifts the next run by one. This varies which colours share a chroma pair: the first
        // run pairs 0 with 7, 4 with 1 and so on, the second begins with 1 and 8.
        const std::uint32_t px = colours[(i * 7 + i / 10) % 10];
        std::memcpy(src.data() + 4 * i, &px, 4);
    }
    const SpanForm s = PixelSpan(n);
    for (int matrix = 0; matrix < 2; ++matrix) {
        for (int blueFirst = 0; blueFirst < 2; ++blueFirst) {
            const ForwardCoefficients& k = ForwardCoefficientsFor(matrix, blueFirst);
            GuardedBuffer a(2 * n), b(2 * n);
            portable::RgbToYuy2Row(a.data(), src.data(), s.blocks, s.tail, k);
            sse2::RgbToYuy2Row(b.data(), src.data(), s.blocks, s.tail, k);
            EXPECT_EQ(a.Bytes(), b.Bytes()) << "matrix " << matrix << " blueFirst " << blueFirst;
            EXPECT_TRUE(b.GuardsIntact());
        }
    }
}

// The 24-bit rows both ways: groups of four pixels then tail bits 4, 2, 1 going to packed rows,
// and the packed spans of the 32-bit kernels coming back.
TEST(YcbcrKernelsTest, VectorRgb24KernelsMatchPortableBitForBit) {
    std::mt19937 rng(243);
    for (int matrix = 0; matrix < 2; ++matrix)
        for (int swap = 0; swap < 2; ++swap)
            for (int n = 0; n <= 67; ++n) {
                SCOPED_TRACE(::testing::Message()
                             << "n=" << n << " matrix=" << matrix << " swap=" << swap);
                const int even = EvenPixels(n);
                GuardedBuffer rgb(3 * n);
                rgb.Randomise(rng);
                GuardedBuffer a(2 * even), b(2 * even);
                const ForwardCoefficients& fk = ForwardCoefficientsFor(matrix, swap);
                // Groups are four pixels here and the remainder is passed in pixels, not bytes: n
                // = 67 becomes 16 groups and a tail of 3.
                portable::Rgb24ToYuyvKernel(a.data(), rgb.data(), n / 4, n % 4, fk);
                sse2::Rgb24ToYuyvKernel(b.data(), rgb.data(), n / 4, n % 4, fk);
                EXPECT_EQ(a.Bytes(), b.Bytes());
                EXPECT_TRUE(a.GuardsIntact() && b.GuardsIntact());
                if (n == 0) continue;
                // Coming back, whole pairs are written, so an odd n yields one extra pixel: n = 5
                // reads 12 packed bytes and writes 18 RGB bytes.
                GuardedBuffer packed(2 * even), c(3 * even), d(3 * even);
                packed.Randomise(rng);
                const PackedSpan p = PackedFor(n);
                const InverseCoefficients& ik = InverseCoefficientsFor(matrix);
                portable::YuyvToRgb24Kernel(c.data(), packed.data(), p.groups, p.tail, ik, swap);
                sse2::YuyvToRgb24Kernel(d.data(), packed.data(), p.groups, p.tail, ik, swap);
                EXPECT_EQ(c.Bytes(), d.Bytes());
                EXPECT_TRUE(c.GuardsIntact() && d.GuardsIntact());
            }
}

TEST(YcbcrKernelsTest, VectorInverseKernelsMatchPortableBitForBit) {
    std::mt19937 rng(164);
    for (int matrix = 0; matrix < 2; ++matrix) {
        const InverseCoefficients& k = InverseCoefficientsFor(matrix);
        for (int n = 0; n <= 67; ++n) {
            SCOPED_TRACE(::testing::Message() << "n=" << n << " matrix=" << matrix);
            const int even = EvenPixels(n);
            GuardedBuffer src(2 * even), alpha(even);
            src.Randomise(rng);
            alpha.Randomise(rng);
            const PackedSpan p = n ? PackedFor(n) : PackedSpan{0, 0};
            using Opaque =
                void (*)(std::uint8_t*, const std::uint8_t*, int, int, const InverseCoefficients&);
            using WithAlpha = void (*)(std::uint8_t*, const std::uint8_t*, const std::uint8_t*, int,
                                       int, const InverseCoefficients&);
            const std::pair<Opaque, Opaque> opaque[] = {
                {portable::YuyvToArgbOpaqueKernel, sse2::YuyvToArgbOpaqueKernel},
                {portable::YuyvToArgbOpaqueKernelSwapped, sse2::YuyvToArgbOpaqueKernelSwapped}};
            for (auto [plain, vector] : opaque) {
                GuardedBuffer a(4 * even), b(4 * even);
                plain(a.data(), src.data(), p.groups, p.tail, k);
                vector(b.data(), src.data(), p.groups, p.tail, k);
                EXPECT_EQ(a.Bytes(), b.Bytes());
                EXPECT_TRUE(a.GuardsIntact() && b.GuardsIntact());
            }
            const std::pair<WithAlpha, WithAlpha> withAlpha[] = {
                {portable::YuyvToArgbAlphaKernel, sse2::YuyvToArgbAlphaKernel},
                {portable::YuyvToArgbAlphaKernelSwapped, sse2::YuyvToArgbAlphaKernelSwapped}};
            for (auto [plain, vector] : withAlpha) {
                GuardedBuffer a(4 * even), b(4 * even);
                plain(a.data(), src.data(), alpha.data(), p.groups, p.tail, k);
                vector(b.data(), src.data(), alpha.data(), p.groups, p.tail, k);
                EXPECT_EQ(a.Bytes(), b.Bytes());
                EXPECT_TRUE(a.GuardsIntact() && b.GuardsIntact());
            }
            // The planar kernel over the same length (n >= 1: its tail holds 1..8 pixels).
            if (n == 0) continue;
            GuardedBuffer y(n), cb((n + 1) / 2), cr((n + 1) / 2);
            y.Randomise(rng);
            cb.Randomise(rng);
            cr.Randomise(rng);
            // Like PackedFor but counted in pixels: n = 8 gives 0 groups with tail 8, n = 9 gives
            // 1 group with tail 1. The tail pixel supplies the next chroma sample for the last odd
            // pixel of a group.
            const int groups = (n - 1) >> 3;
            for (bool swap : {false, true}) {
                // Unlike the packed kernels, the planar one writes exactly n pixels, so these
                // buffers are not rounded up and an extra odd pixel would hit the guards.
                GuardedBuffer a(4 * n), b(4 * n);
                portable::PlanarRowToArgb(reinterpret_cast<std::uint32_t*>(a.data()), y.data(),
                                          cb.data(), cr.data(), groups, n - 8 * groups, k, swap);
                sse2::PlanarRowToArgb(reinterpret_cast<std::uint32_t*>(b.data()), y.data(),
                                      cb.data(), cr.data(), groups, n - 8 * groups, k, swap);
                EXPECT_EQ(a.Bytes(), b.Bytes());
                EXPECT_TRUE(a.GuardsIntact() && b.GuardsIntact());
            }
        }
    }
}

TEST(YcbcrKernelsTest, VectorChromaUpsamplingMatchesPortableBitForBit) {
    std::mt19937 rng(147);
    for (ChromaStep step :
         {ChromaStep::First, ChromaStep::Middle, ChromaStep::LastPair, ChromaStep::LastSingle}) {
        for (int n = 0; n <= 67; ++n) {
            SCOPED_TRACE(::testing::Message() << "n=" << n << " step=" << int(step));
            // Three source rows of each plane; the centre row is row 1.
            GuardedBuffer cb(3 * n), cr(3 * n);
            cb.Randomise(rng);
            cr.Randomise(rng);
            const SpanForm s = ByteSpan(n);
            // Two output rows per plane, n bytes apart: Cb at offsets 0 and n, Cr at 2 * n and 3 *
            // n.
            GuardedBuffer a(4 * n), b(4 * n);
            // The kernel gets the centre row and the distance to its neighbours. Pointing at row 1
            // keeps the rows before and after it inside the buffer; row 0 would have its
            // predecessor in front of it.
            const ChromaRows cbRows{cb.data() + n, n}, crRows{cr.data() + n, n};
            portable::UpsampleChroma(step, a.data(), a.data() + 2 * n, n, cbRows, crRows, s.blocks,
                                     s.tail);
            sse2::UpsampleChroma(step, b.data(), b.data() + 2 * n, n, cbRows, crRows, s.blocks,
                                 s.tail);
            EXPECT_EQ(a.Bytes(), b.Bytes());
            EXPECT_TRUE(a.GuardsIntact() && b.GuardsIntact());
        }
    }
}

#endif

// Forward conversion of one pixel (bytes b0, b1, b2, alpha) through the active row kernel.
struct Yuv {
    int y0, cb, y1, cr;
};
Yuv ForwardOne(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, int matrix, int blueFirst) {
    const std::uint8_t px[4] = {b0, b1, b2, 255};
    std::uint8_t out[4];
    // No blocks and a tail of 4 bytes describe one pixel, yet four bytes come out, because a lone
    // pixel is written as a full pair with its luma in both y0 and y1.
    RgbToYuy2Row(out, px, 0, 4, matrix, blueFirst);
    return {out[0], out[1], out[2], out[3]};
}

// Greys carry no colour, so chroma must be exactly 128 under both matrices and luma must reach 0
// and 255. A tolerance would let through a rounding error that tints grey.
TEST(YcbcrKernelsTest, WhiteAndBlackHaveCentredChromaInEveryStandardAndOrder) {
    for (int matrix = 0; matrix < 2; ++matrix) {
        for (int blueFirst = 0; blueFirst < 2; ++blueFirst) {
            const Yuv white = ForwardOne(255, 255, 255, matrix, blueFirst);
            EXPECT_EQ(white.y0, 255);
            EXPECT_EQ(white.cb, 128);
            EXPECT_EQ(white.cr, 128);
            const Yuv black = ForwardOne(0, 0, 0, matrix, blueFirst);
            EXPECT_EQ(black.y0, 0);
            EXPECT_EQ(black.cb, 128);
            EXPECT_EQ(black.cr, 128);
            // Back: Y 255 with centred chroma is white, Y 0 black, alpha 255.
            for (int y : {0, 255}) {
                const std::uint8_t packed[4] = {std::uint8_t(y), 128, std::uint8_t(y), 128};
                std::uint8_t rgb[8];
                YuyvRowToArgbOpaque(rgb, packed, 0, 4, matrix, blueFirst);
                for (int i = 0; i < 8; ++i) EXPECT_EQ(rgb[i], i % 4 == 3 ? 255 : y) << i;
            }
        }
    }
}

TEST(YcbcrKernelsTest, SaturatedChromaIsLimitedTo255) {
    // Pure blue and pure red put chroma at about 127.5 + 128 = 255.5. Rounded up and stored
    // without a limit, that would wrap to 0 instead of staying at 255.
    for (int matrix = 0; matrix < 2; ++matrix) {
        // Engine order: bytes blue, green, red.
        EXPECT_EQ(ForwardOne(255, 0, 0, matrix, 1).cb, 255) << matrix;  // pure blue
        EXPECT_EQ(ForwardOne(0, 0, 255, matrix, 1).cr, 255) << matrix;  // pure red
    }
    // BT.601: Y 128, Cb 128, Cr 255 gives red 128 + 1.402 x 127, limited to 255.
    const std::uint8_t packed[4] = {128, 128, 128, 255};
    std::uint8_t rgb[8];
    YuyvRowToArgbOpaque(rgb, packed, 0, 4, 0, 0);
    EXPECT_EQ(rgb[0], 255);
}

TEST(YcbcrKernelsTest, RedFirstOrderExchangesRedAndBlue) {
    for (int matrix = 0; matrix < 2; ++matrix) {
        const Yuv blue = ForwardOne(255, 0, 0, matrix, 1);
        // This is the same red pixel as the one below, described in the other byte order, so luma
        // and Cr must match. The final comparison with blue shows that the flag has an effect.
        const Yuv redAsBlue = ForwardOne(255, 0, 0, matrix, 0);  // byte 0 is red now
        const Yuv red = ForwardOne(0, 0, 255, matrix, 1);
        EXPECT_EQ(redAsBlue.y0, red.y0);
        EXPECT_EQ(redAsBlue.cr, red.cr);
        EXPECT_NE(redAsBlue.y0, blue.y0);
    }
}

// Luma and chroma of opaque colours against the matrices in double precision: the fixed-point
// floors may cost up to two steps, never more.
TEST(YcbcrKernelsTest, ForwardAgreesWithTheMatrices) {
    std::mt19937 rng(7);
    for (int matrix = 0; matrix < 2; ++matrix) {
        // The kernels' matrix index and the matrix functions' standard number differ: index 0 goes
        // with standard 2, and index 1 with standard 1.
        const int standard = matrix ? 1 : 2;
        for (int i = 0; i < 500; ++i) {
            const int r = rng() & 255, g = rng() & 255, b = rng() & 255;
            const Yuv v = ForwardOne(b, g, r, matrix, 1);
            auto f = [&](int row) {
                return ColourMatrixRgbToYuv(row, 0, standard) * r +
                       ColourMatrixRgbToYuv(row, 1, standard) * g +
                       ColourMatrixRgbToYuv(row, 2, standard) * b;
            };
            EXPECT_NEAR(v.y0, f(0), 2.0);
            // The matrix gives chroma around 0, hence the added 128. An upper limit is enough,
            // because the extremes are about 0.5 at the bottom and 255.5 at the top.
            EXPECT_NEAR(v.cb, std::min(255.0, double(f(1)) + 128), 2.0);
            EXPECT_NEAR(v.cr, std::min(255.0, double(f(2)) + 128), 2.0);
        }
    }
}

TEST(YcbcrKernelsTest, InverseAgreesWithTheMatrices) {
    std::mt19937 rng(8);
    for (int matrix = 0; matrix < 2; ++matrix) {
        const int standard = matrix ? 1 : 2;
        for (int i = 0; i < 500; ++i) {
            // Two pairs with equal chroma, so the odd pixel's averaged chroma is that chroma too.
            const int y = rng() & 255, cb = rng() & 255, cr = rng() & 255;
            const std::uint8_t packed[8] = {std::uint8_t(y),  std::uint8_t(cb), std::uint8_t(y),
                                            std::uint8_t(cr), std::uint8_t(y),  std::uint8_t(cb),
                                            std::uint8_t(y),  std::uint8_t(cr)};
            std::uint8_t rgb[16];
            // Eight bytes fit in the tail, so there are no groups, and four pixels come out. With
            // order 0 red is byte 0, so channel can index both the output bytes and the matrix
            // rows.
            YuyvRowToArgbOpaque(rgb, packed, 0, 8, matrix, 0);
            for (int channel = 0; channel < 3; ++channel) {
                const double v = y + ColourMatrixYuvToRgb(channel, 1, standard) * (cb - 128) +
                                 ColourMatrixYuvToRgb(channel, 2, standard) * (cr - 128);
                for (int px = 0; px < 4; ++px)
                    EXPECT_NEAR(rgb[4 * px + channel], std::clamp(v, 0.0, 255.0), 2.0)
                        << channel << " " << y << " " << cb << " " << cr;
            }
        }
    }
}

struct TailCase {
    int width;
    int pairs;
};

// A last single pixel becomes a whole pair with its luma and alpha twice.
TEST(YcbcrKernelsTest, OddWidthsWriteALastPairRepeatingTheLastPixel) {
    constexpr TailCase kCases[] = {{1, 1}, {2, 1}, {3, 2}, {5, 3}, {9, 5}};
    for (const TailCase& c : kCases) {
        SCOPED_TRACE(c.width);
        std::vector<std::uint8_t> src(4 * c.width);
        for (int i = 0; i < c.width; ++i) {
            // Levels rise by 20 from 10, up to 170 at width 9, and alpha counts from 1, so an
            // output value tells which source pixel it came from.
            src[4 * i] = src[4 * i + 1] = src[4 * i + 2] = static_cast<std::uint8_t>(20 * i + 10);
            src[4 * i + 3] = static_cast<std::uint8_t>(i + 1);
        }
        GuardedBuffer dst(4 * c.pairs), alpha(2 * c.pairs);
        const SpanForm s = PixelSpan(c.width);
        RgbToYuy2AlphaRow(dst.data(), alpha.data(), src.data(), s.blocks, s.tail, 1, 1);
        EXPECT_TRUE(dst.GuardsIntact() && alpha.GuardsIntact());
        const std::uint8_t* last = dst.data() + 4 * (c.pairs - 1);
        // At width 3 the last pair holds pixel 2 twice: its lumas agree, and alpha entry 3 repeats
        // the value 3 of entry 2. An even width ends in two pixels of rising brightness.
        if (c.width % 2) {
            EXPECT_EQ(last[0], last[2]);
            EXPECT_EQ(alpha.data()[c.width], c.width);
        } else {
            EXPECT_GT(last[2], last[0]);
        }
        EXPECT_EQ(alpha.data()[c.width - 1], c.width);
        for (int i = 0; i < 2 * c.pairs; ++i)  // grey: luma close to the grey level
            EXPECT_NEAR(dst.data()[2 * i], 20 * std::min(i, c.width - 1) + 10, 1) << i;
    }
}

TEST(YcbcrKernelsTest, TwoPixelRowRepeatsItsOwnChromaForTheOddPixel) {
    // One pair: the odd pixel's chroma is the average of this pair and itself, not of bytes
    // beyond the row.
    GuardedBuffer src(4, 0);
    // Both lumas are 100, so a difference between the two pixels can come from chroma alone. Cb 40
    // and Cr 200 lie far from neutral, which makes foreign bytes in the average visible.
    const std::uint8_t pair[4] = {100, 40, 100, 200};
    std::memcpy(src.data(), pair, 4);
    std::uint8_t rgb[8];
    YuyvRowToArgbOpaque(rgb, src.data(), 0, 4, 0, 0);
    for (int channel = 0; channel < 3; ++channel) EXPECT_EQ(rgb[channel], rgb[4 + channel]);
}

TEST(YcbcrKernelsTest, SwappedKernelsExchangeBytesZeroAndTwoOnly) {
    std::mt19937 rng(22);
    // Even lengths make the kernels write exactly n pixels, which the unrounded vectors can hold.
    // Lengths 2 and 6 are tail only; 16 gives 1 group with tail 16, and 30 gives 3 groups with
    // tail 12.
    for (int n : {2, 6, 16, 30}) {
        std::vector<std::uint8_t> src(2 * n), alpha(n);
        for (auto& b : src) b = static_cast<std::uint8_t>(rng());
        for (auto& b : alpha) b = static_cast<std::uint8_t>(rng());
        const PackedSpan p = PackedFor(n);
        std::vector<std::uint8_t> plain(4 * n), swapped(4 * n), rgb24(3 * n), bgr24(3 * n);
        YuyvRowToArgbWithAlpha(plain.data(), src.data(), alpha.data(), p.groups, p.tail, 1, 0);
        YuyvRowToArgbWithAlpha(swapped.data(), src.data(), alpha.data(), p.groups, p.tail, 1, 1);
        YuyvRowToRgb24(rgb24.data(), src.data(), p.groups, p.tail, 1, 0);
        YuyvRowToRgb24(bgr24.data(), src.data(), p.groups, p.tail, 1, 1);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(plain[4 * i], swapped[4 * i + 2]);
            EXPECT_EQ(plain[4 * i + 1], swapped[4 * i + 1]);
            EXPECT_EQ(plain[4 * i + 2], swapped[4 * i]);
            EXPECT_EQ(plain[4 * i + 3], alpha[i]);
            EXPECT_EQ(swapped[4 * i + 3], alpha[i]);
            // The 24-bit rows must repeat the 32-bit colours without the alpha byte, which ties
            // the two writers to each other.
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(rgb24[3 * i + c], plain[4 * i + c]);
                EXPECT_EQ(bgr24[3 * i + c], swapped[4 * i + c]);
            }
        }
    }
}

TEST(YcbcrKernelsTest, OddPixelChromaAveragesWithTheNextPair) {
    // Pairs with Cr 128 then 228: the first pair's odd pixel sees Cr 178 on average.
    const std::uint8_t src[16] = {100, 128, 100, 128, 100, 128, 100, 228,
                                  100, 128, 100, 228, 100, 128, 100, 228};
    std::uint8_t rgb[32];
    YuyvRowToArgbOpaque(rgb, src, 0, 16, 0, 0);
    EXPECT_EQ(rgb[0], 100);  // even pixel: Cr 128, red = luma
    const int redOdd = rgb[4];
    // Pixel 1 sees Cr 178, so red is about 170.1. Pixel 2 is the even pixel of the second pair and
    // takes Cr 228 undiluted, which gives about 240.2.
    EXPECT_NEAR(redOdd, 100 + 1.402 * 50, 1.5);
    EXPECT_NEAR(rgb[8], 100 + 1.402 * 100, 1.5);
}

TEST(YcbcrKernelsTest, Rgb24GreyGivesCentredChromaAndTailsStayInTheRow) {
    for (int n = 1; n <= 13; ++n) {
        SCOPED_TRACE(n);
        GuardedBuffer src(3 * n, 77);
        // After the last whole group at least 4 source bytes remain, so a 16-byte load of a
        // 12-byte group would still end inside the row. n = 5 has 15 bytes and gives 0 groups with
        // tail 5; n = 6 has 18 and gives 1 group with tail 2.
        const int groups = std::max(0, (3 * n - 4) / 12);
        for (int matrix = 0; matrix < 2; ++matrix) {
            GuardedBuffer dst(2 * EvenPixels(n));
            Rgb24RowToYuyv(dst.data(), src.data(), groups, n - 4 * groups, matrix, 1);
            EXPECT_TRUE(dst.GuardsIntact());
            for (int p = 0; p < EvenPixels(n) / 2; ++p) {
                EXPECT_NEAR(dst.data()[4 * p], 77, 1);
                EXPECT_EQ(dst.data()[4 * p + 1], 128);
                EXPECT_EQ(dst.data()[4 * p + 3], 128);
            }
        }
    }
}

TEST(YcbcrKernelsTest, Rgb24AndRgb32RowsConvertAlike) {
    std::mt19937 rng(24);
    for (int n : {1, 4, 7, 12, 33}) {
        std::vector<std::uint8_t> rgb24(3 * n), rgb32(4 * n);
        // The fourth byte of an rgb32 pixel stays 0 from the vector's initialisation, so equal
        // rows also require that RgbToYuy2Row gives that byte no weight.
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < 3; ++c) rgb32[4 * i + c] = rgb24[3 * i + c] = std::uint8_t(rng());
        std::vector<std::uint8_t> a(2 * EvenPixels(n)), b(2 * EvenPixels(n));
        const int groups = std::max(0, (3 * n - 4) / 12);
        Rgb24RowToYuyv(a.data(), rgb24.data(), groups, n - 4 * groups, 0, 0);
        const SpanForm s = PixelSpan(n);
        RgbToYuy2Row(b.data(), rgb32.data(), s.blocks, s.tail, 0, 0);
        EXPECT_EQ(a, b) << n;
    }
}

struct PlanarTailCase {
    int width;
};

TEST(YcbcrKernelsTest, PlanarRowTailPixelUsesTheLastChromaSample) {
    // Width 9: one group of eight and one more pixel, whose chroma is sample 4.
    const std::uint8_t y[9] = {50, 50, 50, 50, 50, 50, 50, 50, 50};
    const std::uint8_t cb[5] = {128, 128, 128, 128, 128};
    const std::uint8_t cr[5] = {128, 128, 128, 128, 255};
    std::uint32_t out[9];
    PlanarRowToArgb(out, y, cb, cr, 1, 1, 0, 0);
    const auto red = [&](int i) { return static_cast<int>(out[i] & 0xFF); };
    EXPECT_EQ(red(0), 50);
    // Pixel 6 is even and takes sample 3 alone, so the 255 in sample 4 must not reach it. Pixel 7
    // comes to about 139 and pixel 8 to about 228, both below 255, so the limit cannot hide a
    // wrong chroma.
    EXPECT_EQ(red(6), 50);
    EXPECT_NEAR(red(7), 50 + 1.402 * 63.5, 1.5);  // odd pixel averages samples 3 and 4
    EXPECT_NEAR(red(8), 50 + 1.402 * 127, 1.5);
    EXPECT_EQ(out[8] >> 24, 255u);
}

TEST(YcbcrKernelsTest, ChromaStepsFollowTheThreeToOneFilter) {
    // The values make rounding count: Middle gives (10 + 60) / 4 = 17.5 for its even row, which
    // the added 2 turns into 18, where plain truncation would give 17.
    const std::uint8_t rows[3] = {10, 20, 41};  // c(k - 1), c(k), c(k + 1)
    struct StepCase {
        ChromaStep step;
        // An odd of -1 marks a step without an odd output row. The centre is row 0 for First,
        // which has no row before it, and row 1 for the others.
        int even, odd;
        const std::uint8_t* centre;
    };
    const StepCase kCases[] = {
        {ChromaStep::First, 10, (3 * 10 + 20 + 2) >> 2, rows},
        {ChromaStep::Middle, (10 + 60 + 2) >> 2, (60 + 41 + 2) >> 2, rows + 1},
        {ChromaStep::LastPair, (10 + 60 + 2) >> 2, 20, rows + 1},
        {ChromaStep::LastSingle, (10 + 60 + 2) >> 2, -1, rows + 1},
    };
    for (const StepCase& c : kCases) {
        SCOPED_TRACE(int(c.step));
        GuardedBuffer out(4, 0);
        ycbcr_active::UpsampleChroma(c.step, out.data(), out.data() + 2, 1, {c.centre, 1},
                                     {c.centre, 1}, 0, 1);
        EXPECT_EQ(out.data()[0], c.even);
        EXPECT_EQ(out.data()[2], c.even);
        // The buffer starts as zeros, so 0 is expected where LastSingle must leave the odd row
        // unwritten.
        EXPECT_EQ(out.data()[1], c.odd < 0 ? 0 : c.odd);
        EXPECT_TRUE(out.GuardsIntact());
    }
}

}  // namespace
