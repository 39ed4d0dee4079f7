// The vector build of the copy, mirror, column, colour-alpha and mask-combine row kernels gives
// exactly the portable build's bits: for every width up to a few blocks, every start offset,
// every pair of alpha and mask bytes, and never touches an element beside its row.
#include "skin/engine/span_row_kernels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace {

namespace k = skin::kernels;

#if defined(TARVEX_SKIN_SSE2)

// Surrounds the rows in the output buffers; a byte beside the row that no longer holds it was
// written by the kernel.
constexpr std::uint8_t kFrameByte = 0xA5;

// Every width from 0 to 67 covers each possible tail after up to four 16-byte blocks of bytes; 101
// adds one longer odd width.
std::vector<int> RowWidths() {
    std::vector<int> widths;
    for (int n = 0; n <= 67; ++n) widths.push_back(n);
    widths.push_back(101);
    return widths;
}

// A byte-level row operation: `dst` and `src` point `offset` bytes into canary-framed buffers
// large enough for n elements of `unit` bytes (a column store gets n rows of one pixel).
using ByteRowOp =
    std::function<void(bool vector, std::uint8_t* dst, const std::uint8_t* src, int n)>;

// Runs `op` once per build on the same random input at every width and at offsets of 0-7
// elements into the buffers, and expects identical buffers with the frame untouched.
void ExpectSameBytes(const ByteRowOp& op, int unit, std::uint32_t seed) {
    // Returns void because the ASSERT macros need that. A failed ASSERT leaves this helper only,
    // so the calling test goes on with its next operation or mode.
    for (int n : RowWidths())
        for (int offset = 0; offset < 8 * unit; offset += unit) {
            SCOPED_TRACE(::testing::Message() << "width " << n << " offset " << offset);
            // The 32 spare bytes leave room for the largest start offset, 7 elements of 4 bytes =
            // 28, so the source row stays inside its buffer at every offset.
            const std::size_t size = static_cast<std::size_t>(n) * unit + 32;
            // The seed depends only on the caller's seed, the width and the offset, so a failing
            // case gets the same bytes on every run.
            std::mt19937 random(seed + static_cast<std::uint32_t>(n * 8 + offset));
            std::vector<std::uint8_t> src(size), row(size);
            for (auto& b : src) b = static_cast<std::uint8_t>(random());
            for (auto& b : row) b = static_cast<std::uint8_t>(random());
            // Bias some bytes to the edges 0, 1, 254 and 255, where rounding goes wrong.
            for (std::size_t i = 0; i < size; i += 3)
                row[i] = static_cast<std::uint8_t>(i % 2 ? 255 : 0);
            // A different stride from the one used for `row` makes the biased bytes meet in
            // changing combinations. Odd positions get 254 and even ones 1, the values just inside
            // the full range.
            for (std::size_t i = 1; i < size; i += 5)
                src[i] = static_cast<std::uint8_t>(i % 2 ? 254 : 1);
            std::vector<std::uint8_t> results[2];
            // Build 0 is the portable kernel and build 1 the vector one. Each starts from a fresh
            // buffer with the same row contents, since the kernels change the destination in place
            // and many of them also read it.
            for (int build = 0; build < 2; ++build) {
                std::vector<std::uint8_t> buffer(size + 16, kFrameByte);
                std::memcpy(buffer.data() + offset, row.data(), static_cast<std::size_t>(n) * unit);
                op(build == 1, buffer.data() + offset, src.data() + offset, n);
                for (int i = 0; i < offset; ++i) ASSERT_EQ(buffer[i], kFrameByte);
                // The buffer is 16 bytes longer than `size`, so even at offset 28 there are 20
                // frame bytes after the row, enough to catch a whole 16-byte store past its end.
                for (std::size_t i = offset + static_cast<std::size_t>(n) * unit; i < buffer.size();
                     ++i)
                    ASSERT_EQ(buffer[i], kFrameByte) << "byte " << i;
                results[build] = std::move(buffer);
            }
            // Whole buffers are compared, with the portable result as the reference.
            ASSERT_EQ(results[1], results[0]);
        }
}

// Meant for the 4-byte unit, where every offset is a multiple of 4 and the pointer stays aligned
// for a 32-bit element.
std::uint32_t* AsPixels(std::uint8_t* p) { return reinterpret_cast<std::uint32_t*>(p); }
const std::uint32_t* AsPixels(const std::uint8_t* p) {
    return reinterpret_cast<const std::uint32_t*>(p);
}

// Each lambda picks the kernel from its `v` flag and ignores `s` where the operation takes a
// constant instead of a source row.
TEST(SpanRowKernelsTest, PixelKernelsMatchThePortableBuild) {
    struct Case {
        const char* name;
        ByteRowOp op;
    } cases[] = {
        {"copy masked",
         [](bool v, std::uint8_t* d, const std::uint8_t* s, int n) {
             (v ? k::sse2::CopyWordsMasked : k::portable::CopyWordsMasked)(d, s, n, 0x80F0FF0F);
         }},
        {"mirror pixels",
         [](bool v, std::uint8_t* d, const std::uint8_t* s, int n) {
             (v ? k::sse2::MirrorPixels : k::portable::MirrorPixels)(AsPixels(d), AsPixels(s), n);
         }},
        {"copy colour, scale alpha",
         [](bool v, std::uint8_t* d, const std::uint8_t* s, int n) {
             (v ? k::sse2::CopyColourScaleAlpha : k::portable::CopyColourScaleAlpha)(
                 AsPixels(d), AsPixels(s), n);
         }},
        {"fill colour, scale alpha",
         [](bool v, std::uint8_t* d, const std::uint8_t*, int n) {
             for (std::uint32_t colour : {0xFF123456u, 0x80ABCDEFu, 0x00FFFFFFu, 0x01000000u})
                 (v ? k::sse2::FillColourScaleAlpha : k::portable::FillColourScaleAlpha)(
                     AsPixels(d), colour, n);
         }},
        {"fill colour, keep alpha",
         [](bool v, std::uint8_t* d, const std::uint8_t*, int n) {
             (v ? k::sse2::FillColourKeepAlpha : k::portable::FillColourKeepAlpha)(AsPixels(d),
                                                                                   0x7F102030, n);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Unit 4 makes the offsets whole pixels, 0 to 28 bytes, so the rows start at different
        // places relative to a 16-byte boundary.
        ExpectSameBytes(c.op, 4, 11);
    }
}

TEST(SpanRowKernelsTest, ByteKernelsMatchThePortableBuild) {
    // With one-byte elements the offsets are 0 to 7 bytes, so rows also start at odd addresses.
    ExpectSameBytes([](bool v, std::uint8_t* d, const std::uint8_t* s,
                       int n) { (v ? k::sse2::MirrorBytes : k::portable::MirrorBytes)(d, s, n); },
                    1, 23);
    // The modes are listed by hand here and in the tests below; a new enumerator is compared only
    // once it is added to the list.
    for (auto mode :
         {k::MaskCombine::kIntersect, k::MaskCombine::kExclude, k::MaskCombine::kReverseExclude,
          k::MaskCombine::kUnion, k::MaskCombine::kUnionInverse, k::MaskCombine::kSubtract}) {
        SCOPED_TRACE(static_cast<int>(mode));
        ExpectSameBytes(
            [mode](bool v, std::uint8_t* d, const std::uint8_t* s, int n) {
                (v ? k::sse2::CombineMask : k::portable::CombineMask)(d, s, n, mode);
            },
            1, 31);
    }
    // 0x1FF does not fit a byte, so it checks that both builds treat the excess bits alike; the
    // other values are the ends of the byte range, their neighbours and the middle.
    for (auto mode :
         {k::ValueCombine::kIntersect, k::ValueCombine::kReverseExclude, k::ValueCombine::kUnion})
        for (int value : {0, 1, 128, 254, 255, 0x1FF}) {
            SCOPED_TRACE(::testing::Message() << static_cast<int>(mode) << " value " << value);
            ExpectSameBytes(
                [mode, value](bool v, std::uint8_t* d, const std::uint8_t*, int n) {
                    (v ? k::sse2::CombineMaskValue : k::portable::CombineMaskValue)(d, value, n,
                                                                                    mode);
                },
                1, 37);
        }
}

TEST(SpanRowKernelsTest, AlphaCombinesMatchThePortableBuildOnRows) {
    for (auto mode :
         {k::AlphaCombine::kExclude, k::AlphaCombine::kReverseExclude, k::AlphaCombine::kReplace,
          k::AlphaCombine::kUnion, k::AlphaCombine::kUnionInverse, k::AlphaCombine::kSubtract}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // The unit describes the destination pixels. The mask is read from the same byte offset
        // but only one byte per pixel, so just the first n bytes from there are used.
        ExpectSameBytes(
            [mode](bool v, std::uint8_t* d, const std::uint8_t* s, int n) {
                (v ? k::sse2::CombineAlpha : k::portable::CombineAlpha)(AsPixels(d), s, n, mode);
            },
            4, 41);
    }
}

// Every alpha against every mask byte, and every destination mask byte against every source
// byte: the rounding of each combine is the same in both builds for all 65536 pairs.
TEST(SpanRowKernelsTest, CombinesMatchOnEveryPairOfBytes) {
    // Index i carries the pair in its two bytes: the high byte is the destination, the low byte
    // the mask. i = 0x1234 pairs destination 0x12 with mask 0x34.
    std::vector<std::uint32_t> pixels(65536);
    std::vector<std::uint8_t> mask(65536), dstMask(65536);
    for (int i = 0; i < 65536; ++i) {
        // The fixed colour bytes are part of the comparison, so a build that disturbs them while
        // combining alphas fails as well.
        pixels[i] = static_cast<std::uint32_t>(i >> 8) << 24 | 0x00A1B2C3u;
        mask[i] = static_cast<std::uint8_t>(i & 255);
        dstMask[i] = static_cast<std::uint8_t>(i >> 8);
    }
    for (auto mode :
         {k::AlphaCombine::kExclude, k::AlphaCombine::kReverseExclude, k::AlphaCombine::kReplace,
          k::AlphaCombine::kUnion, k::AlphaCombine::kUnionInverse, k::AlphaCombine::kSubtract}) {
        // The combines work in place, so each mode starts from new copies; otherwise later modes
        // would no longer see every pair. 65536 elements also divide evenly into blocks of 4, 8 or
        // 16, which leaves the tails to the row tests above.
        std::vector<std::uint32_t> plain = pixels, vector = pixels;
        k::portable::CombineAlpha(plain.data(), mask.data(), 65536, mode);
        k::sse2::CombineAlpha(vector.data(), mask.data(), 65536, mode);
        EXPECT_EQ(vector, plain) << "alpha mode " << static_cast<int>(mode);
    }
    for (auto mode :
         {k::MaskCombine::kIntersect, k::MaskCombine::kExclude, k::MaskCombine::kReverseExclude,
          k::MaskCombine::kUnion, k::MaskCombine::kUnionInverse, k::MaskCombine::kSubtract}) {
        std::vector<std::uint8_t> plain = dstMask, vector = dstMask;
        k::portable::CombineMask(plain.data(), mask.data(), 65536, mode);
        k::sse2::CombineMask(vector.data(), mask.data(), 65536, mode);
        EXPECT_EQ(vector, plain) << "mask mode " << static_cast<int>(mode);
    }
}

// Unlike a pitch with a direction flag, these kernels take a signed byte step from the first pixel
// written.
TEST(SpanRowKernelsTest, ColumnStoresMatchThePortableBuildUpAndDown) {
    for (int n : RowWidths())
        for (bool downward : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "height " << n << (downward ? " down" : " up"));
            constexpr int kPitch = 12;  // three pixels a row; the column is the middle one
            std::vector<std::uint32_t> src(static_cast<std::size_t>(n));
            // Every row gets its own value, so pixels stored in the wrong order or twice show in
            // the comparison.
            for (int i = 0; i < n; ++i) src[i] = 0x01020304u * static_cast<std::uint32_t>(i + 1);
            std::vector<std::uint8_t> results[2];
            for (int build = 0; build < 2; ++build) {
                // One row more than the column needs keeps the image non-empty at n = 0, where the
                // kernel still receives a pointer into it.
                std::vector<std::uint8_t> image(static_cast<std::size_t>(n + 1) * kPitch,
                                                kFrameByte);
                // Going up starts at the middle pixel of row n - 1: for n = 5 that is byte 4 + 4 *
                // 12 = 52. The test for n > 0 keeps an empty column from starting one row before
                // the image.
                std::uint8_t* first =
                    image.data() + 4 + (downward ? 0 : (n > 0 ? n - 1 : 0) * kPitch);
                const std::ptrdiff_t step = downward ? kPitch : -kPitch;
                (build ? k::sse2::StoreColumn : k::portable::StoreColumn)(first, n, step,
                                                                          src.data());
                results[build] = image;
            }
            ASSERT_EQ(results[1], results[0]);
            // Only the middle column changed.
            for (std::size_t i = 0; i < results[0].size(); ++i) {
                // Bytes 4 to 7 of each 12-byte row are the middle pixel. Checking the portable
                // result is enough, because the two images have just been found equal.
                if (i % kPitch < 4 || i % kPitch >= 8) {
                    ASSERT_EQ(results[0][i], kFrameByte) << i;
                }
            }
        }
}

#else

// Compiled when the vector kernels are not, so the suite still exercises a portable kernel.
// Intersecting with a full destination must return the mask itself: a plain 255 * 128 >> 8 would
// give 127, but 128 is expected.
TEST(SpanRowKernelsTest, ScalarBuildHasNoVectorKernels) {
    std::uint8_t mask[3] = {0, 128, 255}, dst[3] = {255, 255, 255};
    k::portable::CombineMask(dst, mask, 3, k::MaskCombine::kIntersect);
    EXPECT_EQ(dst[0], 0);
    EXPECT_EQ(dst[1], 128);
    EXPECT_EQ(dst[2], 255);
}

#endif

}  // namespace
