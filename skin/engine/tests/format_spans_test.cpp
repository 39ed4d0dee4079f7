/*
 * Checks the row converters between pixel formats: 24-bit to 32-bit expansion, packed luma and
 * chroma to planes, 8-bit to 16-bit samples and back, and recolouring in place. Where SSE2 kernels
 * exist, random input of each length from 0 to 67 must give the portable kernels' bytes. The
 * remaining tests compare the public functions with values worked out by hand. Outputs mostly sit
 * in guarded buffers of exactly the needed size, so a write beyond the last sample fails the test
 * even when the samples are right.
 */
#include "skin/engine/format_spans.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "skin/engine/tests/guarded_buffer.h"

namespace {

using namespace skin::engine;
using skin::engine::test_support::GuardedBuffer;

// A view of the buffer's own bytes as 32-bit pixels; the buffer must outlive the pointer.
std::uint32_t* Pixels(GuardedBuffer& b) { return reinterpret_cast<std::uint32_t*>(b.data()); }

#if defined(TARVEX_SKIN_HAS_SSE2_FORMATS)

TEST(FormatSpansTest, VectorKernelsMatchPortableBitForBit) {
    std::mt19937 rng(167);
    // Running through all lengths up to 67 meets each remainder of a 16-byte block several times,
    // as well as the empty row.
    for (int n = 0; n <= 67; ++n) {
        SCOPED_TRACE(n);
        GuardedBuffer src(3 * n);
        src.Randomise(rng);
        if (n > 0) {
            // The kernel takes groups of five pixels and a tail that must not be empty here.
            // Rounding down from n - 1 keeps the tail at 1 to 5: n = 5 gives 0 groups and tail 5,
            // n = 6 gives 1 and 1. For n = 0 the tail would be 0, so the call is left out.
            const int groups = (n - 1) / 5;
            GuardedBuffer a(4 * n), b(4 * n);
            portable::ExpandRgb24Kernel(Pixels(a), src.data(), 0xFF000000u, groups, n - 5 * groups);
            sse2::ExpandRgb24Kernel(Pixels(b), src.data(), 0xFF000000u, groups, n - 5 * groups);
            EXPECT_EQ(a.Bytes(), b.Bytes());
            EXPECT_TRUE(a.GuardsIntact() && b.GuardsIntact());
        }
        GuardedBuffer px(4 * n);
        px.Randomise(rng);
        const std::uint32_t colour = static_cast<std::uint32_t>(rng());
        // These kernels work in place, so each gets its own copy of the same random pixels.
        GuardedBuffer a = px, b = px;
        portable::ModulatePixels(Pixels(a), n, colour);
        sse2::ModulatePixels(Pixels(b), n, colour);
        EXPECT_EQ(a.Bytes(), b.Bytes());
        GuardedBuffer c = px, d = px;
        portable::SetColourKeepAlpha(Pixels(c), n, colour);
        sse2::SetColourKeepAlpha(Pixels(d), n, colour);
        EXPECT_EQ(c.Bytes(), d.Bytes());
        EXPECT_TRUE(a.GuardsIntact() && b.GuardsIntact() && c.GuardsIntact() && d.GuardsIntact());
    }
}

std::uint16_t* Words(GuardedBuffer& b) { return reinterpret_cast<std::uint16_t*>(b.data()); }

// In the split, n counts pairs of pixels: 4 packed bytes make two luma samples and one each of cb
// and cr. In the sample conversions n counts single samples.
TEST(FormatSpansTest, VectorSplitsAndSampleWidthsMatchPortableBitForBit) {
    std::mt19937 rng(422);
    for (int n = 0; n <= 67; ++n) {
        SCOPED_TRACE(n);
        GuardedBuffer packed(4 * n);
        packed.Randomise(rng);
        for (bool lumaFirst : {true, false}) {
            // Index 0 takes the portable result and index 1 the SSE2 one, here and in the pairs
            // below.
            GuardedBuffer y[2] = {GuardedBuffer(2 * n), GuardedBuffer(2 * n)};
            GuardedBuffer cb[2] = {GuardedBuffer(n), GuardedBuffer(n)};
            GuardedBuffer cr[2] = {GuardedBuffer(n), GuardedBuffer(n)};
            portable::SplitPacked(packed.data(), y[0].data(), cb[0].data(), cr[0].data(), n,
                                  lumaFirst);
            sse2::SplitPacked(packed.data(), y[1].data(), cb[1].data(), cr[1].data(), n, lumaFirst);
            EXPECT_EQ(y[0].Bytes(), y[1].Bytes());
            EXPECT_EQ(cb[0].Bytes(), cb[1].Bytes());
            EXPECT_EQ(cr[0].Bytes(), cr[1].Bytes());
            for (int k = 0; k < 2; ++k)
                EXPECT_TRUE(y[k].GuardsIntact() && cb[k].GuardsIntact() && cr[k].GuardsIntact());
        }
        GuardedBuffer words(2 * n), narrow[2] = {GuardedBuffer(n), GuardedBuffer(n)};
        words.Randomise(rng);
        portable::NarrowWords(narrow[0].data(), Words(words), n);
        sse2::NarrowWords(narrow[1].data(), Words(words), n);
        EXPECT_EQ(narrow[0].Bytes(), narrow[1].Bytes());
        GuardedBuffer bytes(n), wide[2] = {GuardedBuffer(2 * n), GuardedBuffer(2 * n)};
        bytes.Randomise(rng);
        portable::WidenBytes(Words(wide[0]), bytes.data(), n);
        sse2::WidenBytes(Words(wide[1]), bytes.data(), n);
        EXPECT_EQ(wide[0].Bytes(), wide[1].Bytes());
        EXPECT_TRUE(narrow[0].GuardsIntact() && narrow[1].GuardsIntact() &&
                    wide[0].GuardsIntact() && wide[1].GuardsIntact());
    }
}

#endif

struct ExpandCase {
    int n;
};

TEST(FormatSpansTest, Rgb24RowsExpandEveryPixelAndNoMore) {
    // The lengths lie around multiples of five, the group size, where the change from groups to
    // tail is easiest to get wrong.
    for (int n : {0, 1, 4, 5, 6, 10, 11, 67}) {
        SCOPED_TRACE(n);
        GuardedBuffer src(3 * n), dst(4 * n);
        for (int i = 0; i < 3 * n; ++i) src.data()[i] = static_cast<std::uint8_t>(i);
        ExpandRgb24Row(Pixels(dst), src.data(), 0xFF000000u, n);
        EXPECT_TRUE(dst.GuardsIntact());
        for (int i = 0; i < n; ++i) {
            // The first source byte goes to the lowest byte of the pixel. Pixel 1 reads bytes 3, 4
            // and 5 and becomes 0xFF050403.
            const std::uint32_t expected = 0xFF000000u | std::uint32_t((3 * i + 2) & 255) << 16 |
                                           std::uint32_t((3 * i + 1) & 255) << 8 | ((3 * i) & 255);
            EXPECT_EQ(Pixels(dst)[i], expected) << i;
        }
    }
}

TEST(FormatSpansTest, ImagesFlipAndSkipAsAsked) {
    // Rows hold 9 bytes of pixels in a pitch of 11. The padding stays 0, so stepping by the row's
    // width instead of its pitch would bring wrong values.
    const int w = 3, rows = 3, srcPitch = 3 * w + 2;  // padded source rows
    std::vector<std::uint8_t> src(srcPitch * rows, 0);
    for (int r = 0; r < rows; ++r)
        for (int i = 0; i < 3 * w; ++i)
            src[r * srcPitch + i] = static_cast<std::uint8_t>(10 * r + 1);
    std::vector<std::uint32_t> down(w * rows), up(w * rows), skipped(w * rows, 7);
    ExpandRgb24Image(reinterpret_cast<std::uint8_t*>(down.data()), 4 * w, src.data(), srcPitch, 0,
                     w, rows, 0);
    // A last argument of 1 flips the image: the rows begin with 1, 11 and 21 in the source, and
    // with 21, 11 and 1 here.
    ExpandRgb24Image(reinterpret_cast<std::uint8_t*>(up.data()), 4 * w, src.data(), srcPitch, 0, w,
                     rows, 1);
    // With 1 as the fifth argument nothing is written, so all nine words keep their 7.
    ExpandRgb24Image(reinterpret_cast<std::uint8_t*>(skipped.data()), 4 * w, src.data(), srcPitch,
                     1, w, rows, 0);
    for (int r = 0; r < rows; ++r) {
        EXPECT_EQ(down[r * w] & 0xFF, 10u * r + 1);
        EXPECT_EQ(up[r * w] & 0xFF, 10u * (rows - 1 - r) + 1);
        EXPECT_EQ(down[r * w] >> 24, 0xFFu);
    }
    EXPECT_EQ(skipped, std::vector<std::uint32_t>(w * rows, 7));
}

TEST(FormatSpansTest, FieldsOfThreeRowsCopyTheLastRowIntoTheSecondImage) {
    const int w = 2;
    std::vector<std::uint8_t> src(3 * w * 3);
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 3 * w; ++i) src[r * 3 * w + i] = static_cast<std::uint8_t>(r + 1);
    GuardedBuffer a(4 * w * 2), b(4 * w * 2);
    // Rows alternate between the two images: a receives 1 and 3, b receives 2. With no fourth row
    // to take, b's second row repeats row 3, so b needs room for two rows as well.
    ExpandRgb24Fields(a.data(), 4 * w, b.data(), 4 * w, src.data(), 3 * w, 0, w, 3, 0);
    EXPECT_EQ(Pixels(a)[0] & 0xFF, 1u);
    EXPECT_EQ(Pixels(a)[w] & 0xFF, 3u);
    EXPECT_EQ(Pixels(b)[0] & 0xFF, 2u);
    EXPECT_EQ(Pixels(b)[w], Pixels(a)[w]);
    EXPECT_TRUE(a.GuardsIntact() && b.GuardsIntact());
}

TEST(FormatSpansTest, PackedRowsSplitIntoPlanesInBothOrders) {
    // Twelve pixels: one group of eight, tail 8 (four more).
    std::vector<std::uint8_t> yuyv(24), uyvy(24);
    for (int p = 0; p < 6; ++p) {
        // Luma runs from 0 to 11, cb from 100 and cr from 200, so a sample in the wrong plane or
        // place is recognised by its value. Two neighbouring pixels share one cb and one cr.
        const std::uint8_t y0 = std::uint8_t(2 * p), y1 = std::uint8_t(2 * p + 1),
                           cb = std::uint8_t(100 + p), cr = std::uint8_t(200 + p);
        const std::uint8_t a[4] = {y0, cb, y1, cr}, b[4] = {cb, y0, cr, y1};
        std::copy(a, a + 4, yuyv.begin() + 4 * p);
        std::copy(b, b + 4, uyvy.begin() + 4 * p);
    }
    for (bool lumaFirst : {true, false}) {
        // The tail is given in source bytes: 24 bytes are one group of 16 and 8 more.
        GuardedBuffer y(12), cb(6), cr(6);
        (lumaFirst ? SplitYuyvToPlanes : SplitUyvyToPlanes)((lumaFirst ? yuyv : uyvy).data(),
                                                            y.data(), cb.data(), cr.data(), 1, 8);
        for (int i = 0; i < 12; ++i) EXPECT_EQ(y.data()[i], i);
        for (int p = 0; p < 6; ++p) {
            EXPECT_EQ(cb.data()[p], 100 + p);
            EXPECT_EQ(cr.data()[p], 200 + p);
        }
        EXPECT_TRUE(y.GuardsIntact() && cb.GuardsIntact() && cr.GuardsIntact());
    }
}

TEST(FormatSpansTest, SamplesNarrowAndWiden) {
    // Eleven samples: one block of eight, then 2 + 1 (narrowing tail 4 | 2, widening 2 | 1).
    std::vector<std::uint16_t> words(11);
    // High and low byte both grow by one per sample but start at 0x12 and 0x34, so taking the
    // wrong half of a word would show.
    for (int i = 0; i < 11; ++i) words[i] = static_cast<std::uint16_t>(0x1234 + 0x101 * i);
    GuardedBuffer bytes(11);
    // Tails count source bytes here too: three words are 4 | 2 bytes, while the same three samples
    // as bytes are 2 | 1 when widening.
    NarrowWordsToBytes(bytes.data(), words.data(), 1, 4 | 2);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(bytes.data()[i], (0x34 + i) & 0xFF);
    EXPECT_TRUE(bytes.GuardsIntact());
    GuardedBuffer wide(22);
    const std::uint8_t in[11] = {0xAB, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0xFF};
    WidenBytesToWords(reinterpret_cast<std::uint16_t*>(wide.data()), in, 1, 2 | 1);
    const auto* w = reinterpret_cast<const std::uint16_t*>(wide.data());
    // Widening repeats the byte in both halves, so 0xFF reaches the full 0xFFFF and 0 stays 0.
    // Sample 10 is the single one at the end of the tail.
    EXPECT_EQ(w[0], 0xABAB);
    EXPECT_EQ(w[10], 0xFFFF);
    EXPECT_TRUE(wide.GuardsIntact());
}

struct ModulateCase {
    std::uint32_t pixel, colour, expected;
};

// In each byte product one factor is 0 or 255, so the result is exact and does not depend on
// rounding: 0x80 times 0xFF gives 0x80.
TEST(FormatSpansTest, ModulateAndRecolourPerByte) {
    const ModulateCase kCases[] = {
        {0x12345678u, 0xFFFFFFFFu, 0x12345678u},
        {0x12345678u, 0x00000000u, 0x00000000u},
        {0xFFFFFFFFu, 0x80808080u, 0x80808080u},
        {0x01FF80FFu, 0xFF01FF02u, 0x01018002u},
    };
    for (const ModulateCase& c : kCases) {
        // Five pixels are one more than a 16-byte vector holds, so the leftover pixel is tested
        // along with the full block.
        std::uint32_t px[5] = {c.pixel, c.pixel, c.pixel, c.pixel, c.pixel};
        ModulatePixels(px, 5, c.colour);
        for (std::uint32_t v : px)
            EXPECT_EQ(v, c.expected) << std::hex << c.pixel << " " << c.colour;
    }
    std::uint32_t px[5] = {0x80112233u, 0x00FFFFFFu, 0xFF000000u, 0x7F010203u, 0x01020304u};
    // The colour's own top byte, 0xAB, must not appear in the result: 0x80112233 becomes
    // 0x80445566.
    SetColourKeepAlpha(px, 5, 0xAB445566u);
    const std::uint32_t expected[5] = {0x80445566u, 0x00445566u, 0xFF445566u, 0x7F445566u,
                                       0x01445566u};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(px[i], expected[i]);
}

TEST(FormatSpansTest, CycleCounterMovesForward) {
    const std::uint64_t a = ReadCycleCounter();
    // volatile keeps the compiler from dropping the loop, so some work does lie between the two
    // readings and the second must be strictly larger.
    volatile int sink = 0;
    for (int i = 0; i < 1000; ++i) sink = sink + i;
    EXPECT_GT(ReadCycleCounter(), a);
}

}  // namespace
