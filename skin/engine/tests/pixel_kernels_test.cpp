// The vector build of the pixel kernels gives exactly the portable build's bits: for every row
// width up to a few blocks, every start alignment, the edge alphas 0, 1, 254 and 255 (and every
// alpha pair where the kernel reads two), and never writes past the row.
#include "skin/engine/pixel_kernels.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "skin/engine/alpha_table.h"

namespace {

namespace k = skin::kernels;

#if defined(TARVEX_SKIN_SSE2)

// Runs pixel kernels twice on equal input, once from the portable namespace and once from the SSE2
// one, and requires identical words. Row kernels are wrapped as a RowOp and handed to
// ExpectSameRows, which varies width, start offset and pixels; composition over all alpha pairs
// and the two stretch passes have tests of their own. The alpha table is the one piece of shared
// state, and the fixture builds it before the first test. Builds without SSE2 compile only a
// skipped test.
constexpr std::uint32_t kCanary = 0xCAFEF00D;
constexpr std::uint32_t kEdgeAlphas[] = {0, 1, 254, 255};

// Widths 0 .. 67 (every tail after 0 .. 16 blocks) and a longer row.
std::vector<int> Widths() {
    std::vector<int> widths;
    for (int n = 0; n <= 67; ++n) widths.push_back(n);
    // 101 pixels are 25 blocks of four and one over.
    widths.push_back(101);
    return widths;
}

// Random pixels whose alphas cycle through the edge alphas, with random ones between.
std::vector<std::uint32_t> EdgePixels(std::mt19937& random, std::size_t n) {
    std::vector<std::uint32_t> pixels(n);
    for (std::size_t i = 0; i < n; ++i) {
        // One pixel in five gets a random alpha and the rest follow the cycle of four. Any four
        // neighbours therefore hold at least three different edge alphas, so a block that is
        // wholly opaque or wholly clear never occurs here; the test over every alpha pair supplies
        // those.
        std::uint32_t alpha = i % 5 == 4 ? random() >> 24 : kEdgeAlphas[i % 4];
        pixels[i] = (random() & 0x00FFFFFF) | alpha << 24;
    }
    return pixels;
}

// Runs `op` on a row of n pixels starting `offset` pixels into a buffer framed by canaries, once
// per build, and expects identical rows and untouched canaries.
using RowOp = std::function<void(bool vector, std::uint32_t* dst, const std::uint32_t* src, int n)>;

// The op works in place, so each build gets a fresh copy of the same row. A failed ASSERT returns
// from this helper only, and the caller goes on to its next case.
void ExpectSameRows(const RowOp& op, std::uint32_t seed) {
    for (int n : Widths())
        for (int offset = 0; offset < 4; ++offset) {
            SCOPED_TRACE(::testing::Message() << "width " << n << " offset " << offset);
            // The offset is below 4, so n x 4 + offset is different for each pair of width and
            // offset: width 3 at offset 2 adds 14 to the seed.
            std::mt19937 random(seed + static_cast<std::uint32_t>(n * 4 + offset));
            // Eight spare pixels keep the source in bounds, since it is read from the same offset
            // as the destination, at most 3.
            std::vector<std::uint32_t> src = EdgePixels(random, static_cast<std::size_t>(n) + 8);
            std::vector<std::uint32_t> row = EdgePixels(random, static_cast<std::size_t>(n));
            std::vector<std::uint32_t> results[2];
            for (int build = 0; build < 2; ++build) {
                // At least five canaries follow the row, because the offset uses up no more than
                // three of the eight extra words.
                std::vector<std::uint32_t> buffer(static_cast<std::size_t>(n) + 8, kCanary);
                std::copy(row.begin(), row.end(), buffer.begin() + offset);
                op(build == 1, buffer.data() + offset, src.data() + offset, n);
                for (int i = 0; i < offset; ++i) EXPECT_EQ(buffer[i], kCanary);
                for (std::size_t i = offset + static_cast<std::size_t>(n); i < buffer.size(); ++i)
                    EXPECT_EQ(buffer[i], kCanary);
                results[build] = std::move(buffer);
            }
            // The whole buffers are compared, canaries included.
            ASSERT_EQ(results[1], results[0]);
        }
}

class PixelKernelsTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. Some kernels also accept a null table, so
    // without this step a comparison could pass without reading any table weights.
    static void SetUpTestSuite() { skin::BuildAlphaTable(); }
};

TEST_F(PixelKernelsTest, RowKernelsMatchThePortableBuild) {
    struct Case {
        const char* name;
        RowOp op;
    } cases[] = {
        {"fill", [](bool v, std::uint32_t* d, const std::uint32_t*,
                    int n) { (v ? k::sse2::FillRow : k::portable::FillRow)(d, n, 0x80FF0102); }},
        {"fill alpha",
         [](bool v, std::uint32_t* d, const std::uint32_t*, int n) {
             // 0x1FE does not fit in a byte, so the builds must also agree on what becomes of the
             // ninth bit.
             for (std::uint32_t a : {0u, 1u, 254u, 255u, 0x1FEu})
                 (v ? k::sse2::FillAlpha : k::portable::FillAlpha)(d, n, a);
         }},
        {"alpha where colour",
         [](bool v, std::uint32_t* d, const std::uint32_t*, int n) {
             // Random pixels would hardly ever equal the searched word, so every third one is set
             // to it. The second call's 0xFEABCDEF is that same word with alpha 254, which the
             // first call can leave behind; the order of the two calls matters.
             for (int i = 0; i < n; i += 3) d[i] = 0x01ABCDEF;
             (v ? k::sse2::SetAlphaWhere : k::portable::SetAlphaWhere)(d, n, 254, 0x01ABCDEF, true);
             (v ? k::sse2::SetAlphaWhere : k::portable::SetAlphaWhere)(d, n, 1, 0xFEABCDEF, false);
         }},
        {"mark ink",
         [](bool v, std::uint32_t* d, const std::uint32_t*, int n) {
             // Every third pixel has the background's colour bytes under some alpha.
             for (int i = 0; i < n; i += 3) d[i] = (d[i] & 0xFF000000) | 0x00ABCDEF;
             // The second pass runs on the row as the first left it. The background's alpha, 0x12,
             // is not among the edge alphas, so planted pixels mostly differ from it in alpha
             // alone.
             for (bool opaque : {false, true})
                 (v ? k::sse2::MarkInk : k::portable::MarkInk)(d, n, 0x12ABCDEF, 0x80FFFFFF,
                                                               0xFE000000, opaque);
         }},
        {"scale alpha",
         [](bool v, std::uint32_t* d, const std::uint32_t*, int n) {
             for (int f : {0, 1, 128, 255, 256, 257, 258, 1000, -1})
                 (v ? k::sse2::ScaleAlpha : k::portable::ScaleAlpha)(d, n, f);
         }},
        {"alpha over",
         [](bool v, std::uint32_t* d, const std::uint32_t* s, int n) {
             (v ? k::sse2::AlphaOver : k::portable::AlphaOver)(d, s, n, skin::AlphaTable());
         }},
        {"alpha over without a table",
         [](bool v, std::uint32_t* d, const std::uint32_t* s, int n) {
             (v ? k::sse2::AlphaOver : k::portable::AlphaOver)(d, s, n, nullptr);
         }},
        {"blend by source alpha",
         [](bool v, std::uint32_t* d, const std::uint32_t* s, int n) {
             (v ? k::sse2::BlendBySourceAlpha : k::portable::BlendBySourceAlpha)(d, s, n, false);
         }},
        {"blend inverse",
         [](bool v, std::uint32_t* d, const std::uint32_t* s, int n) {
             (v ? k::sse2::BlendBySourceAlpha : k::portable::BlendBySourceAlpha)(d, s, n, true);
         }},
        {"over with inverted source alpha",
         [](bool v, std::uint32_t* d, const std::uint32_t* s, int n) {
             (v ? k::sse2::BlendOverInverted : k::portable::BlendOverInverted)(d, s, n,
                                                                               skin::AlphaTable());
         }},
        {"over with inverted source alpha, no table",
         [](bool v, std::uint32_t* d, const std::uint32_t* s, int n) {
             (v ? k::sse2::BlendOverInverted : k::portable::BlendOverInverted)(d, s, n, nullptr);
         }},
        {"alpha intersected with a mask",
         [](bool v, std::uint32_t* d, const std::uint32_t* s, int n) {
             // The source words' bytes serve as the mask, one per pixel.
             const auto* mask = reinterpret_cast<const std::uint8_t*>(s);
             (v ? k::sse2::CombineAlphaIntersect : k::portable::CombineAlphaIntersect)(d, mask, n);
         }},
        {"weighted add",
         [](bool v, std::uint32_t* d, const std::uint32_t* s, int n) {
             (v ? k::sse2::BlendWeightedSum : k::portable::BlendWeightedSum)(
                 d, s, n, skin::AlphaTable(), false);
         }},
        {"weighted burn",
         [](bool v, std::uint32_t* d, const std::uint32_t* s, int n) {
             (v ? k::sse2::BlendWeightedSum : k::portable::BlendWeightedSum)(
                 d, s, n, skin::AlphaTable(), true);
         }},
    };
    std::uint32_t seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a seed of its own, so the cases do not all start from the same pixels.
        ExpectSameRows(c.op, seed++);
    }
}

// The vector build composes over an opaque destination with weights it computes instead of
// reading the table's column for destination alpha 255: that column must be the quotient.
TEST_F(PixelKernelsTest, OverWeightsOfAnOpaqueDestinationAreTheQuotient) {
    const std::int32_t* table = skin::AlphaTable();
    ASSERT_NE(table, nullptr);
    // Cells are indexed by source alpha x 256 + destination alpha. With an opaque destination the
    // divisor 255 s + d (255 - s) becomes 255 x 255, which reduces the weight to 32767 s / 255,
    // truncated: source alpha 128 gives 16447 and 255 gives 32767. A cell that differed would make
    // the builds disagree on opaque destinations.
    for (int sa = 0; sa < 256; ++sa) EXPECT_EQ(table[sa * 256 + 255], 32767 * sa / 255) << sa;
}

// Every source alpha over every destination alpha, with channel pairs at the ends of their
// range and in between: the composition is the one place where the two builds take different
// roads (shortcuts for opaque and clear blocks, 16-bit products).
TEST_F(PixelKernelsTest, CompositionMatchesForEveryAlphaPair) {
    // Source colour first, destination second. The pairs give channel differences of the full
    // range both ways, of one step both ways, of zero, and a mixture of near-extreme values.
    const std::uint32_t colours[][2] = {{0x000000, 0xFFFFFF},
                                        {0xFFFFFF, 0x000000},
                                        {0x7F807F, 0x807F80},
                                        {0x123456, 0x123456},
                                        {0x01FE00, 0xFE01FF}};
    for (const auto& pair : colours)
        for (bool blocksShareSourceAlpha : {false, true}) {
            // Blocks of four that share their source alpha take the opaque and clear shortcuts
            // for 255 and 0; otherwise every block mixes source alphas.
            std::vector<std::uint32_t> src(256 * 256), dst(256 * 256);
            for (std::uint32_t sa = 0; sa < 256; ++sa)
                for (std::uint32_t da = 0; da < 256; ++da) {
                    // Both layouts hold all 65536 pairs once. With sa x 256 + da, 256 pixels in a
                    // row, or 64 blocks, share a source alpha; with da x 256 + sa, neighbours step
                    // through source alphas 0, 1, 2, 3 and share the destination's. The pair 255
                    // over 0 sits at 65280 in the first and at 255 in the second.
                    std::size_t i = blocksShareSourceAlpha ? sa * 256 + da : da * 256 + sa;
                    src[i] = sa << 24 | pair[0];
                    dst[i] = da << 24 | pair[1];
                }
            std::vector<std::uint32_t> portable = dst, vector = dst;
            k::portable::AlphaOver(portable.data(), src.data(), 256 * 256, skin::AlphaTable());
            k::sse2::AlphaOver(vector.data(), src.data(), 256 * 256, skin::AlphaTable());
            ASSERT_EQ(vector, portable) << std::hex << pair[0] << " over " << pair[1];
            // The kernels overwrite their destination, so both copies are reset before each one.
            // Otherwise the next kernel would start from composed pixels and no longer meet every
            // alpha pair.
            portable = vector = dst;
            k::portable::BlendBySourceAlpha(portable.data(), src.data(), 256 * 256, false);
            k::sse2::BlendBySourceAlpha(vector.data(), src.data(), 256 * 256, false);
            ASSERT_EQ(vector, portable);
            portable = vector = dst;
            k::portable::BlendBySourceAlpha(portable.data(), src.data(), 256 * 256, true);
            k::sse2::BlendBySourceAlpha(vector.data(), src.data(), 256 * 256, true);
            ASSERT_EQ(vector, portable);
            portable = vector = dst;
            k::portable::BlendOverInverted(portable.data(), src.data(), 256 * 256,
                                           skin::AlphaTable());
            k::sse2::BlendOverInverted(vector.data(), src.data(), 256 * 256, skin::AlphaTable());
            ASSERT_EQ(vector, portable);
            for (bool burn : {false, true}) {
                portable = vector = dst;
                k::portable::BlendWeightedSum(portable.data(), src.data(), 256 * 256,
                                              skin::AlphaTable(), burn);
                k::sse2::BlendWeightedSum(vector.data(), src.data(), 256 * 256, skin::AlphaTable(),
                                          burn);
                ASSERT_EQ(vector, portable) << "burn " << burn;
            }
        }
}

TEST_F(PixelKernelsTest, StretchPassesMatchForEdgeWeights) {
    std::mt19937 random(5);
    for (int n : Widths()) {
        SCOPED_TRACE(n);
        // One pixel more than the width, so even width 0 gives the vertical pass a pixel to work
        // on.
        std::vector<std::uint32_t> top = EdgePixels(random, static_cast<std::size_t>(n) + 1),
                                   bottom = EdgePixels(random, static_cast<std::size_t>(n) + 1);
        // The ends of the 16-bit range and its middle: 32768 is the first weight that turns
        // negative if a 16-bit multiply takes it as signed.
        for (std::uint32_t wt : {0u, 1u, 32767u, 32768u, 65534u, 65535u}) {
            std::vector<std::uint16_t> portable(static_cast<std::size_t>(n + 1) * 4, 7),
                vector = portable;
            k::portable::StretchVertical(top.data(), bottom.data(), n + 1, wt, portable.data());
            k::sse2::StretchVertical(top.data(), bottom.data(), n + 1, wt, vector.data());
            ASSERT_EQ(vector, portable) << "top weight " << wt;
        }
        // Vertical values as large as they come (256) and every column weight edge.
        std::vector<std::uint16_t> vertical(static_cast<std::size_t>(n + 1) * 4);
        for (std::uint16_t& v : vertical) v = static_cast<std::uint16_t>(random() % 257);
        // Fills the first two pixels, four channels each. At width 0 there is only one pixel,
        // hence the second bound.
        for (int i = 0; i < 8 && i < static_cast<int>(vertical.size()); ++i) vertical[i] = 256;
        const std::uint16_t weights[] = {0, 1, 32767, 32768, 65534, 65535};
        std::vector<k::StretchColumn> columns(static_cast<std::size_t>(n));
        for (int j = 0; j < n; ++j) {
            // The two weights add up to 65535, and the list mirrors itself (0 with 65535, 1 with
            // 65534, 32767 with 32768), so both sides meet every edge. Two neighbours of 256 then
            // sum to 256 x 65535 = 16776960, far beyond 16 bits.
            std::uint16_t wl = weights[j % 6], wr = static_cast<std::uint16_t>(65535 - wl);
            // Four copies of each weight, one per channel, left pixel first. The index is at most
            // n - 1, so its right neighbour still lies within the n + 1 vertical pixels. At n = 0
            // the loop body does not run, so there is no remainder by zero.
            columns[j] = k::StretchColumn{{wl, wl, wl, wl, wr, wr, wr, wr},
                                          static_cast<int>(random() % (n + 0u))};
        }
        std::vector<std::uint32_t> portable(static_cast<std::size_t>(n) + 1, kCanary),
            vector = portable;
        k::portable::StretchHorizontal(vertical.data(), columns.data(), n, portable.data());
        k::sse2::StretchHorizontal(vertical.data(), columns.data(), n, vector.data());
        ASSERT_EQ(vector, portable);
        // The rows were just found equal, so one canary check serves both builds.
        EXPECT_EQ(vector[n], kCanary);
    }
}

#else

// A plain TEST, since the fixture is defined only in the SSE2 branch. It keeps the suite and test
// name, so the run reports a skip rather than showing nothing.
TEST(PixelKernelsTest, RowKernelsMatchThePortableBuild) {
    GTEST_SKIP() << "no vector build of the kernels on this processor";
}

#endif

}  // namespace
