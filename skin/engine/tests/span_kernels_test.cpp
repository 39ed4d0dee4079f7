// The copy, fill, mirror, column and alpha kernels and the mask combine kernels: each case
// runs between canary words, so a kernel that writes one element too far fails.
#include "skin/engine/span_kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "skin/engine/mask_kernels.h"
#include "skin/engine/span_form.h"

namespace {

using namespace skin::engine;

// The frame values lie outside the data the counting rows hold: pixels there stay below 167 and
// bytes below 0xA5, so an overrun by a neighbouring element changes the frame.
constexpr std::uint32_t kSpanCanary = 0xCAFEF00D;
constexpr std::uint8_t kSpanByteCanary = 0xA5;

// A row of n pixels 0, 1, 2, ... framed by one canary on each side.
std::vector<std::uint32_t> Framed(int n, std::uint32_t first = 0) {
    // Two extra words hold the frame, so the span under test starts at data() + 1. With n = 0 both
    // canaries remain side by side, and a kernel that writes anything for an empty span is caught.
    std::vector<std::uint32_t> v(static_cast<std::size_t>(n) + 2, kSpanCanary);
    for (int i = 0; i < n; ++i) v[i + 1] = first + static_cast<std::uint32_t>(i);
    return v;
}

// Looks at the first and last word only, so it fits any row built with one canary at each end,
// whatever lies between.
void ExpectFramed(const std::vector<std::uint32_t>& v) {
    EXPECT_EQ(v.front(), kSpanCanary);
    EXPECT_EQ(v.back(), kSpanCanary);
}

TEST(SpanKernelsTest, MirrorsReverseEveryLengthAndStayInTheirSpan) {
    for (int n = 0; n <= 67; ++n) {
        SCOPED_TRACE(n);
        // The source counts from 100 and the destination from 0, so for lengths up to 67 the two
        // ranges never meet and a pixel the kernel skipped cannot pass for a mirrored one.
        std::vector<std::uint32_t> src = Framed(n, 100), dst = Framed(n, 0);
        MirrorPixelSpan(dst.data() + 1, src.data() + 1, n);
        ExpectFramed(dst);
        // With the frame in front, source pixel i belongs at index n - i. For n = 5, pixel 0
        // (value 100) lands in dst[5], the last place before the closing canary.
        for (int i = 0; i < n; ++i) EXPECT_EQ(dst[n - i], 100u + static_cast<std::uint32_t>(i));

        std::vector<std::uint32_t> row = Framed(n, 0);
        MirrorPixelSpanInPlace(row.data() + 1, n);
        ExpectFramed(row);
        for (int i = 0; i < n; ++i) EXPECT_EQ(row[i + 1], static_cast<std::uint32_t>(n - 1 - i));

        // `mirrored` is copied before the counting values go in, so it starts as canary bytes
        // throughout, while `bytes` keeps canaries only at its two ends.
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n) + 2, kSpanByteCanary),
            mirrored = bytes;
        std::iota(bytes.begin() + 1, bytes.end() - 1, 0);
        MirrorByteSpan(mirrored.data() + 1, bytes.data() + 1, n);
        EXPECT_EQ(mirrored.front(), kSpanByteCanary);
        EXPECT_EQ(mirrored.back(), kSpanByteCanary);
        for (int i = 0; i < n; ++i) EXPECT_EQ(mirrored[n - i], i);
        // The same buffer that served as the source is now reversed in place, so this step also
        // relies on the two-buffer mirror having left its source unchanged.
        MirrorByteSpanInPlace(bytes.data() + 1, n);
        EXPECT_EQ(bytes.front(), kSpanByteCanary);
        EXPECT_EQ(bytes.back(), kSpanByteCanary);
        for (int i = 0; i < n; ++i) EXPECT_EQ(bytes[i + 1], n - 1 - i);
    }
}

// Text drawn on a surface of the background colour: the colour bytes decide what is ink,
// whatever the alpha byte holds.
TEST(SpanKernelsTest, MarkInkSetsTheAlphaOfInkAndOfTheBackground) {
    // One pixel value, whether the background is drawn opaque, and the pixel expected afterwards.
    // Only the top byte may differ between `pixel` and `expected`.
    struct Case {
        std::uint32_t pixel;
        bool opaque;
        std::uint32_t expected;
    } cases[] = {
        {0x00102030, false, 0xC0102030},  // ink
        {0xFF102030, false, 0xC0102030},  // ink whose alpha was already set
        {0x00F0F0F0, false, 0x00F0F0F0},  // background, transparent: untouched
        {0x7FF0F0F0, false, 0x7FF0F0F0},
        {0x7FF0F0F0, true, 0x40F0F0F0},  // background, opaque: the background's alpha
        {0x00F0F0F1, true, 0xC0F0F0F1},  // one step off the background is ink
    };
    for (const Case& c : cases) {
        // The same pixel at every place of a row that spans whole blocks and a tail.
        std::vector<std::uint32_t> row(11 + 2, kSpanCanary);
        std::fill(row.begin() + 1, row.end() - 1, c.pixel);
        // The background colour is passed with alpha 0x99, which matches no pixel in the table, so
        // a comparison that included the alpha byte would take every background pixel for ink. Ink
        // gets alpha 0xC0 and an opaque background 0x40.
        MarkInkSpan(row.data() + 1, 11, 0x99F0F0F0, 0xC0000000, 0x40000000, c.opaque);
        ExpectFramed(row);
        for (int i = 1; i <= 11; ++i) EXPECT_EQ(row[i], c.expected) << std::hex << c.pixel;
    }
}

// An in-place mirror works from both ends, and with an odd length the middle element has no
// partner: index 3 of seven pixels and index 16 of 33 bytes must keep their values. 33 bytes are
// also one more than two 16-byte blocks.
TEST(SpanKernelsTest, InPlaceMirrorLeavesTheMiddleOfAnOddSpan) {
    std::vector<std::uint32_t> seven = {0, 1, 2, 3, 4, 5, 6};
    MirrorPixelSpanInPlace(seven.data(), 7);
    EXPECT_EQ(seven, (std::vector<std::uint32_t>{6, 5, 4, 3, 2, 1, 0}));
    std::vector<std::uint8_t> bytes(33);
    std::iota(bytes.begin(), bytes.end(), 0);
    MirrorByteSpanInPlace(bytes.data(), 33);
    EXPECT_EQ(bytes[16], 16);
    EXPECT_EQ(bytes[0], 32);
    EXPECT_EQ(bytes[32], 0);
}

TEST(SpanKernelsTest, FillsAndCopiesCoverExactlyTheirSpan) {
    for (int n = 0; n <= 67; ++n) {
        SCOPED_TRACE(n);
        std::vector<std::uint32_t> row = Framed(n);
        FillPixelSpan(row.data() + 1, 0x80402010, n);
        ExpectFramed(row);
        for (int i = 0; i < n; ++i) EXPECT_EQ(row[i + 1], 0x80402010u);

        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n) + 2, kSpanByteCanary);
        // The value is passed wider than a byte: 0x1FE must fill with 0xFE, and its bit 8 must not
        // spill into the neighbouring byte.
        FillByteSpan(bytes.data() + 1, 0x1FE, n);  // the low byte only
        EXPECT_EQ(bytes.front(), kSpanByteCanary);
        EXPECT_EQ(bytes.back(), kSpanByteCanary);
        for (int i = 0; i < n; ++i) EXPECT_EQ(bytes[i + 1], 0xFE);

        std::vector<std::uint8_t> from(static_cast<std::size_t>(n) + 2, 0),
            to(static_cast<std::size_t>(n) + 2, kSpanByteCanary);
        // Counting starts at the first byte, frame positions included, so the bytes beside the
        // copied span hold 1 and n + 2. Neither equals the canary for these lengths, so copying
        // one byte too many at either end shows.
        std::iota(from.begin(), from.end(), 1);
        CopySpan(to.data() + 1, from.data() + 1, n);
        EXPECT_EQ(to.front(), kSpanByteCanary);
        EXPECT_EQ(to.back(), kSpanByteCanary);
        for (int i = 0; i < n; ++i) EXPECT_EQ(to[i + 1], from[i + 1]);
    }
}

TEST(SpanKernelsTest, MaskedCopyMasksWordsButNotTheByteTails) {
    // 5 words (one block and a 4-byte tail) and 3 bytes (tails 2 and 1).
    std::vector<std::uint8_t> src(23), dst(25, kSpanByteCanary);
    std::iota(src.begin(), src.end(), 0xF0);
    // The tail argument is a set of sizes, 4 + 2 + 1 = 7 bytes after the one 16-byte block, 23 in
    // all. In little-endian order the mask 0x00FF00FF keeps bytes 0 and 2 of each word and clears
    // bytes 1 and 3.
    CopyPixelQuadsMasked(dst.data() + 1, src.data(), 1, 4 | 2 | 1, 0x00FF00FF);
    for (int w = 0; w < 5; ++w)
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ(dst[1 + w * 4 + b], (b == 1 || b == 3) ? 0 : src[w * 4 + b]) << w << b;
    // The last three bytes must arrive unmasked. The middle one, src[21], is 0x05 (counting from
    // 0xF0 wraps after 0xFF) and would come out as 0 if the mask reached it.
    for (int i = 20; i < 23; ++i) EXPECT_EQ(dst[1 + i], src[i]);
    EXPECT_EQ(dst[0], kSpanByteCanary);
    EXPECT_EQ(dst[24], kSpanByteCanary);
}

TEST(SpanKernelsTest, StorePixelColumnStepsByThePitchEitherWay) {
    // A 3 x 4 image (pitch 12 bytes): a row of 4 source pixels becomes column 1.
    const std::uint32_t src[4] = {10, 11, 12, 13};
    std::vector<std::uint32_t> image(12, 0);
    StorePixelColumn(image.data() + 1, 4, 12, src, true);
    EXPECT_EQ(image, (std::vector<std::uint32_t>{0, 10, 0, 0, 11, 0, 0, 12, 0, 0, 13, 0}));
    std::fill(image.begin(), image.end(), 0u);
    // For the upward store the caller passes the bottom pixel, row 3 (index 9) plus column 2, and
    // the pitch stays positive; the flag alone turns the direction. Source value 10 therefore ends
    // in the last row and 13 in the first.
    StorePixelColumn(image.data() + 9 + 2, 4, 12, src, false);
    EXPECT_EQ(image, (std::vector<std::uint32_t>{0, 0, 13, 0, 0, 12, 0, 0, 11, 0, 0, 10}));
}

// `operand` is the constant colour for the fill kernels and the source pixel for the copy kernel,
// so one table can serve both.
struct AlphaKernelCase {
    const char* name;
    std::uint32_t dst, operand, want;
};

TEST(SpanKernelsTest, ColourAndAlphaKernelsPerPixel) {
    // The new alpha is the product of both alphas shifted right by 8, without rounding up: 255 *
    // 255 = 65025 gives 254, and 0x80 * 0x80 = 0x4000 gives 0x40. The colour comes from the
    // operand.
    const AlphaKernelCase scale[] = {
        {"opaque over opaque keeps 254", 0xFF000000, 0xFF123456, 0xFE123456},
        {"clear constant clears", 0xFFABCDEF, 0x00123456, 0x00123456},
        {"half of half", 0x80ABCDEF, 0x80123456, 0x40123456},
    };
    for (const auto& c : scale) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> row = Framed(5);
        std::fill(row.begin() + 1, row.end() - 1, c.dst);
        std::vector<std::uint32_t> copyRow = row;
        const std::vector<std::uint32_t> src(5, c.operand);
        // One block and a 4-byte tail are five pixels. A fill with a constant and a copy from a
        // row of that same constant must agree pixel by pixel.
        FillColourScaleAlpha(row.data() + 1, c.operand, 1, 4);
        CopyColourScaleAlpha(copyRow.data() + 1, src.data(), 1, 4);
        ExpectFramed(row);
        ExpectFramed(copyRow);
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(row[i], c.want);
            EXPECT_EQ(copyRow[i], c.want);
        }
    }
    // Here the alphas are joined by bitwise or, not scaled: 0x0F | 0x30 = 0x3F. An operand alpha
    // of 0 therefore leaves the destination's alpha as it was.
    const AlphaKernelCase keep[] = {
        {"clear constant keeps the alpha", 0x7F000000, 0x00ABCDEF, 0x7FABCDEF},
        {"opaque constant makes it opaque", 0x01000000, 0xFFABCDEF, 0xFFABCDEF},
        {"bitwise or", 0x0F000000, 0x30ABCDEF, 0x3FABCDEF},
    };
    for (const auto& c : keep) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> row = Framed(3);
        std::fill(row.begin() + 1, row.end() - 1, c.dst);
        // No blocks and 12 tail bytes: three pixels that go through the tail path alone.
        FillColourKeepAlpha(row.data() + 1, c.operand, 0, 12);
        ExpectFramed(row);
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(row[i], c.want);
    }
}

TEST(SpanKernelsTest, SetAlphaSpanChoosesTheKernelByKind) {
    // Kind 1 changes only pixels equal to the key, kind 2 only the others, and kinds 0 and 7
    // change every pixel. The row alternates key, other, key, so each kind meets both sorts of
    // pixel within a single span.
    const std::uint32_t key = 0x10ABCDEF;
    for (int kind : {0, 1, 2, 7}) {
        SCOPED_TRACE(kind);
        std::vector<std::uint32_t> row = {kSpanCanary, key, 0x20000000, key, kSpanCanary};
        SetAlphaSpan(row.data() + 1, 0x99, 3, kind, key);
        ExpectFramed(row);
        const bool keyChanged = kind != 2, otherChanged = kind != 1;
        EXPECT_EQ(row[1], keyChanged ? 0x99ABCDEFu : key);
        EXPECT_EQ(row[3], keyChanged ? 0x99ABCDEFu : key);
        EXPECT_EQ(row[2], otherChanged ? 0x99000000u : 0x20000000u);
    }
}

// One combine of a destination alpha with a mask byte. `want` belongs to the 32-bit form; the
// 8-bit form can differ by rounding in union mode.
struct MaskCase {
    int mode;
    int a;     // destination alpha or mask byte
    int m;     // mask byte
    int want;  // 32-bit form's alpha
};

TEST(SpanKernelsTest, AlphaCombineModesAtTheirEdges) {
    // Full and empty operands must give exact results: intersecting 200 with 255 keeps 200, where
    // a plain 200 * 255 >> 8 would give 199. Union of 128 and 128 is 128 + ((127 * 128 + 255) >>
    // 8) = 192, and subtract stops at 0 instead of wrapping.
    const MaskCase cases[] = {
        {kMaskIntersect, 200, 255, 200},  {kMaskIntersect, 200, 0, 0},
        {kMaskExclude, 200, 255, 0},      {kMaskExclude, 200, 0, 200},
        {kMaskReverseExclude, 0, 90, 90}, {kMaskReverseExclude, 255, 90, 0},
        {kMaskReplace, 17, 99, 99},       {kMaskUnion, 0, 77, 77},
        {kMaskUnion, 255, 77, 255},       {kMaskUnion, 128, 128, 192},
        {kMaskUnionInverse, 33, 0, 255},  {kMaskUnionInverse, 33, 255, 33},
        {kMaskSubtract, 10, 200, 0},      {kMaskSubtract, 200, 10, 190},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " a " << c.a << " m " << c.m);
        // Seven pixels: one block and both tails; colour bytes must stay.
        std::vector<std::uint32_t> row(9, kSpanCanary);
        for (int i = 1; i <= 7; ++i) row[i] = static_cast<std::uint32_t>(c.a) << 24 | 0x00123456;
        // The mask holds one byte per pixel and has exactly seven, so it advances a quarter as
        // fast as the pixel row; the tail of 12 counts pixel bytes, not mask bytes.
        const std::vector<std::uint8_t> mask(7, static_cast<std::uint8_t>(c.m));
        AlphaCombineFor(c.mode)(row.data() + 1, mask.data(), 1, 12);
        ExpectFramed(row);
        for (int i = 1; i <= 7; ++i)
            EXPECT_EQ(row[i], static_cast<std::uint32_t>(c.want) << 24 | 0x00123456);
    }
    // Modes run from 0 to 6. Outside that range the lookups return null, so a caller with an
    // unchecked mode has to test the pointer before calling through it.
    EXPECT_EQ(AlphaCombineFor(7), nullptr);
    EXPECT_EQ(MaskCombineFor(-1), nullptr);
}

TEST(SpanKernelsTest, MaskCombineModesMatchTheAlphaFormsExceptUnion) {
    // Modes 0, 1, 2, 3, 5 and 6 compute the same value in both forms; union scales what the
    // destination leaves uncovered in the 32-bit form and what the source leaves uncovered in
    // the 8-bit form, which rounds differently (d 1, s 254: 254 against 255).
    for (int mode = 0; mode <= 6; ++mode)
        for (int d : {0, 1, 127, 128, 254, 255})
            for (int s : {0, 1, 127, 128, 254, 255}) {
                SCOPED_TRACE(testing::Message() << "mode " << mode << " d " << d << " s " << s);
                std::uint32_t pixel = static_cast<std::uint32_t>(d) << 24;
                const std::uint8_t m = static_cast<std::uint8_t>(s);
                // A single element goes through each form's tail: 4 bytes for one pixel, 1 byte
                // for one mask byte.
                AlphaCombineFor(mode)(&pixel, &m, 0, 4);
                std::vector<std::uint8_t> plane = {kSpanByteCanary, static_cast<std::uint8_t>(d),
                                                   kSpanByteCanary};
                MaskCombineFor(mode)(plane.data() + 1, &m, 0, 1);
                // The added 255 lets a full operand reach exactly 255: for s 127 and d 255, (128 *
                // 255 + 255) >> 8 is 128 and the sum 255, while without it the sum would stop at
                // 254.
                if (mode == kMaskUnion)
                    EXPECT_EQ(plane[1], std::min(255, s + (((255 - s) * d + 255) >> 8)));
                else
                    EXPECT_EQ(plane[1], pixel >> 24);
                EXPECT_EQ(plane[0], kSpanByteCanary);
                EXPECT_EQ(plane[2], kSpanByteCanary);
            }
}

TEST(SpanKernelsTest, MaskValueKernelsAtTheirEdges) {
    struct Case {
        const char* name;
        void (*kernel)(std::uint8_t*, int, int, int);
        int v, d, want;
    } cases[] = {
        {"union with 255 - 255 keeps", CombineMaskValueUnion, 0, 77, 77},
        {"union with 255 fills", CombineMaskValueUnion, 255, 77, 255},
        {"intersect with 255 keeps", CombineMaskValueIntersect, 255, 77, 77},
        {"intersect with 0 clears", CombineMaskValueIntersect, 0, 77, 0},
        {"reverse exclude of empty", CombineMaskValueReverseExclude, 200, 0, 200},
        {"reverse exclude of full", CombineMaskValueReverseExclude, 200, 255, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Lengths on both sides of the 16-byte block: nothing, tail only (1 and 15), one block
        // without a tail, and a block with the shortest and the longest tail (17 and 31).
        for (int n : {0, 1, 15, 16, 17, 31}) {
            std::vector<std::uint8_t> plane(static_cast<std::size_t>(n) + 2,
                                            static_cast<std::uint8_t>(c.d));
            // The vector was filled with the destination value from end to end, so the canaries
            // have to be set afterwards.
            plane.front() = plane.back() = kSpanByteCanary;
            const SpanForm f = ByteSpan(n);
            c.kernel(plane.data() + 1, c.v, f.blocks, f.tail);
            EXPECT_EQ(plane.front(), kSpanByteCanary);
            EXPECT_EQ(plane.back(), kSpanByteCanary);
            for (int i = 1; i <= n; ++i) EXPECT_EQ(plane[i], c.want) << n;
        }
    }
}

TEST(SpanKernelsTest, MaskRowSamplerReturnsTheUpperLeftByteAtFullWeight) {
    const std::uint8_t rows[2][3] = {{10, 200, 30}, {250, 5, 60}};
    // Each weight packs the left sample's share in the low 16 bits and the right sample's in the
    // high 16. The second output starts at offset 1 with all weight on the right, so it reads
    // column 2.
    const std::uint32_t weights[2] = {65535u, 0xFFFF0000u};  // all left; all right
    const std::int32_t offsets[2] = {0, 1};
    std::uint8_t out[4] = {kSpanByteCanary, 0, 0, kSpanByteCanary};
    // The last argument is the upper row's weight. 65535 has to count as the whole: a plain 10 *
    // 65535 >> 16 would give 9, but the sample must come back as 10.
    SampleMaskRowBilinear(out + 1, 0, 2, &rows[0][0], 3, weights, offsets, 65535);
    EXPECT_EQ(out[1], 10);
    EXPECT_EQ(out[2], 30);
    EXPECT_EQ(out[3], kSpanByteCanary);
    // All weight on the lower row.
    SampleMaskRowBilinear(out + 1, 0, 2, &rows[0][0], 3, weights, offsets, 0);
    EXPECT_EQ(out[1], 250);
    EXPECT_EQ(out[2], 60);
}

}  // namespace
