// The scaled blits: corners that meet, box averages, the tables' edges, and clips and row
// patterns that keep every write inside the clipped rectangle.
#include "skin/engine/scaled_blit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "skin/engine/pixel_engine.h"

namespace {

using namespace skin::engine;

class ScaledBlitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(InitPixelEngine(), 1); }
};

TEST_F(ScaledBlitTest, BilinearTwoByTwoOntoThreeByThreeKeepsTheCorners) {
    const std::vector<std::uint32_t> src = {0xFF000000, 0xFF0000FF, 0xFF00FF00, 0xFFFF0000};
    std::vector<std::uint32_t> dst(9, 0);
    ASSERT_EQ(BlitScaledBilinear(dst.data(), 0, 0, 3, 3, 3, 3, src.data(), 0, 0, 2, 2, 2, 2, 0, 0,
                                 nullptr),
              1);
    EXPECT_EQ(dst[0], src[0]);
    EXPECT_EQ(dst[2], src[1]);
    EXPECT_EQ(dst[6], src[2]);
    EXPECT_EQ(dst[8], src[3]);
    // The middle mixes all four (weights 32768 and 32767 each way): every channel that one
    // corner has at 255 comes out near a quarter of it.
    for (int shift : {0, 8, 16}) EXPECT_NEAR(int((dst[4] >> shift) & 255), 64, 1) << shift;
    EXPECT_EQ(dst[4] >> 24, 255u);
}

TEST_F(ScaledBlitTest, BilinearTablesPutTheLastColumnOnTheLastSample) {
    std::uint32_t colWeights[3], rowWeights[3];
    std::int32_t colOffsets[3], rowIndices[3];
    BuildBilinearTables(colWeights, colOffsets, rowWeights, rowIndices, 3, 3, 0, 0, 2, 2, 2, 2,
                        0.5f, 0.5f, 0.0f, 0.0f, 4);
    EXPECT_EQ(colWeights[0], 0x0000FFFFu);  // all on the left
    EXPECT_EQ(colOffsets[0], 0);
    EXPECT_EQ(colWeights[1], (32767u << 16) | 32768u);
    EXPECT_EQ(colWeights[2], 0xFFFF0000u);  // all on the right, the image's last column
    EXPECT_EQ(colOffsets[2], 0);
    EXPECT_EQ(rowWeights[1], (32768u << 16) | 32768u);
    EXPECT_EQ(rowWeights[2], 0u);
    EXPECT_EQ(rowIndices[2], 0);
}

TEST_F(ScaledBlitTest, BoxFilterAveragesWhatEachPixelCovers) {
    // 4 -> 2 columns, 2 -> 1 row: each destination pixel is the mean of a 2 x 2 block.
    const std::vector<std::uint32_t> src = {0xFF000000, 0xFF000002, 0xFF000010, 0xFF000020,
                                            0xFF000004, 0xFF000006, 0xFF000030, 0xFF000040};
    std::vector<std::uint32_t> dst = {7, 7, 7};
    ASSERT_EQ(
        BlitScaledBox(dst.data(), 0, 0, 2, 1, 3, 1, src.data(), 0, 0, 4, 2, 4, 2, 0, 0, nullptr),
        1);
    EXPECT_EQ(dst[0], 0xFF000003u);
    EXPECT_EQ(dst[1], 0xFF000028u);
    EXPECT_EQ(dst[2], 7u);
}

TEST_F(ScaledBlitTest, BoxCoverageOfAHalvingStep) {
    BoxCoverage pairs[2];
    int counts[2];
    BuildBoxCoverage(pairs, counts, 2, 2.0f, 0.0f);
    EXPECT_EQ(counts[0], 3);  // a zero-weight third pixel
    EXPECT_FLOAT_EQ(pairs[0].first, 1.0f);
    EXPECT_FLOAT_EQ(pairs[0].last, 0.0f);
    EXPECT_EQ(counts[1], 2);
    EXPECT_FLOAT_EQ(pairs[1].last, 1.0f);
}

TEST_F(ScaledBlitTest, OnePixelWideSourcesNeedTheBoxFilter) {
    const std::vector<std::uint32_t> src(10, 0xFF112233);
    std::vector<std::uint32_t> dst(20 * 10, 0);
    EXPECT_EQ(BlitScaledBilinear(dst.data(), 0, 0, 20, 10, 20, 10, src.data(), 0, 0, 1, 10, 1, 10,
                                 0, 0, nullptr),
              0);
    EXPECT_EQ(dst, std::vector<std::uint32_t>(200, 0));
    EXPECT_EQ(BlitScaledBox(dst.data(), 0, 0, 20, 10, 20, 10, src.data(), 0, 0, 1, 10, 1, 10, 0, 0,
                            nullptr),
              1);
    EXPECT_EQ(dst, std::vector<std::uint32_t>(200, 0xFF112233));
}

TEST_F(ScaledBlitTest, ModesAboveSixDrawNothingButSucceed) {
    const std::vector<std::uint32_t> src(4, 0xFFFFFFFF);
    for (auto blit : {BlitScaledBilinear, BlitScaledBox}) {
        std::vector<std::uint32_t> dst(9, 5);
        EXPECT_EQ(blit(dst.data(), 0, 0, 3, 3, 3, 3, src.data(), 0, 0, 2, 2, 2, 2, 7, 0, nullptr),
                  1);
        EXPECT_EQ(dst, std::vector<std::uint32_t>(9, 5));
    }
}

// Random geometry under random clips and patterns 0-2: nothing outside the clip (or, with a
// pattern, outside its rows) changes, and the blit reports drawing exactly when it did.
TEST_F(ScaledBlitTest, ClipsAndRowPatternsBoundEveryWrite) {
    std::mt19937 random(20);
    auto pick = [&](int lo, int hi) { return lo + static_cast<int>(random() % (hi - lo + 1)); };
    constexpr int kW = 23, kH = 17;
    for (int trial = 0; trial < 400; ++trial) {
        const int srcW = pick(1, 12), srcH = pick(1, 12);
        std::vector<std::uint32_t> src(static_cast<std::size_t>(srcW) * srcH);
        for (auto& p : src) p = random() | 0x01000000;
        const int dx = pick(-6, 25), dy = pick(-6, 19), dw = pick(1, 30), dh = pick(1, 30);
        const int sx = pick(-3, srcW), sy = pick(-3, srcH), sw = pick(1, srcW + 2),
                  sh = pick(1, srcH + 2);
        const RECT clip{pick(-2, 12), pick(-2, 9), pick(5, 26), pick(4, 20)};
        const int pattern = pick(0, 2), mode = pick(0, 6);
        const bool box = trial % 2 == 1;
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        std::vector<std::uint32_t> dst(kW * kH, 0x5A5A5A5A);
        const int got = (box ? BlitScaledBox : BlitScaledBilinear)(
            dst.data(), dx, dy, dw, dh, kW, kH, src.data(), sx, sy, sw, sh, srcW, srcH, mode,
            pattern, &clip);
        bool changed = false;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                if (dst[y * kW + x] == 0x5A5A5A5Au) continue;
                changed = true;
                ASSERT_TRUE(x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom)
                    << x << "," << y;
                ASSERT_TRUE(x >= dx && x < dx + dw && y >= dy && y < dy + dh) << x << "," << y;
                if (pattern != 0) {
                    ASSERT_EQ(y % 2, pattern == 1 ? 0 : 1) << y;
                }
            }
        if (changed) {
            EXPECT_EQ(got, 1);
        }
    }
}

TEST_F(ScaledBlitTest, OddRowPatternFillsOnlyOddRowsFromTheirOwnSourceRows) {
    // A vertical ramp: every destination row takes its source position from the row tables,
    // so row y of the enlargement equals row y of the full blit.
    std::vector<std::uint32_t> src(2 * 5);
    for (int y = 0; y < 5; ++y) src[y * 2] = src[y * 2 + 1] = 0xFF000000u | (y * 60);
    std::vector<std::uint32_t> full(3 * 9, 0), odd(3 * 9, 0);
    ASSERT_EQ(BlitScaledBilinear(full.data(), 0, 0, 3, 9, 3, 9, src.data(), 0, 0, 2, 5, 2, 5, 0, 0,
                                 nullptr),
              1);
    ASSERT_EQ(BlitScaledBilinear(odd.data(), 0, 0, 3, 9, 3, 9, src.data(), 0, 0, 2, 5, 2, 5, 0, 2,
                                 nullptr),
              1);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(odd[y * 3 + x], y % 2 == 1 ? full[y * 3 + x] : 0u) << x << "," << y;
}

TEST_F(ScaledBlitTest, BoxFieldsKeepTheTwoFieldsApart) {
    // Even source rows 0xFF000010, odd rows 0xFF000030, halved vertically: the plain box filter
    // mixes them, each field of the field copy keeps its own.
    std::vector<std::uint32_t> src(2 * 8);
    for (int y = 0; y < 8; ++y) src[y * 2] = src[y * 2 + 1] = y % 2 ? 0xFF000030 : 0xFF000010;
    std::vector<std::uint32_t> plain(2 * 4, 0), fields(2 * 4, 0), even(2 * 4, 0), odd(2 * 4, 0);
    ASSERT_EQ(BlitScaledBoxFields(fields.data(), 0, 0, 2, 4, 2, 4, src.data(), 0, 0, 2, 8, 2, 8, 0),
              1);
    ASSERT_EQ(
        BlitScaledBox(plain.data(), 0, 0, 2, 4, 2, 4, src.data(), 0, 0, 2, 8, 2, 8, 0, 0, nullptr),
        1);
    EXPECT_EQ(fields, plain);  // without a pattern the field copy is the box filter
    EXPECT_EQ(plain[0], 0xFF000020u);
    ASSERT_EQ(BlitScaledBoxFields(even.data(), 0, 0, 2, 4, 2, 4, src.data(), 0, 0, 2, 8, 2, 8, 1),
              1);
    ASSERT_EQ(BlitScaledBoxFields(odd.data(), 0, 0, 2, 4, 2, 4, src.data(), 0, 0, 2, 8, 2, 8, 2),
              1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x) {
            EXPECT_EQ(even[y * 2 + x], y % 2 ? 0u : 0xFF000010u) << x << "," << y;
            EXPECT_EQ(odd[y * 2 + x], y % 2 ? 0xFF000030u : 0u) << x << "," << y;
        }
    EXPECT_EQ(BlitScaledBoxFields(nullptr, 0, 0, 2, 4, 2, 4, src.data(), 0, 0, 2, 8, 2, 8, 0), 0);
}

// A stretch repeated on the same source pixels reuses its sampled rows: whatever it stores or
// blends must be what sampling afresh gives. The fresh side takes the source from two copies in
// turn, so that no stretch of it follows one of the same source; the repeated side stretches
// one image again and again, then once more after a pixel of it has changed.
TEST_F(ScaledBlitTest, RepeatedStretchesWriteWhatAFreshStretchWrites) {
    std::mt19937 random(47);
    auto pick = [&](int lo, int hi) { return lo + static_cast<int>(random() % (hi - lo + 1)); };
    constexpr int kW = 160, kH = 120;
    for (int trial = 0; trial < 60; ++trial) {
        const int srcW = pick(2, 80), srcH = pick(2, 90);
        std::vector<std::uint32_t> src(static_cast<std::size_t>(srcW) * srcH);
        for (auto& p : src) p = random();
        // Half the trials a uniform image, as a skin's plain frame image is.
        if (trial % 2 == 1) std::fill(src.begin(), src.end(), src.front());
        std::vector<std::uint32_t> copies[2] = {src, src};
        const int dw = pick(1, 130), dh = pick(1, 100);
        const int sx = pick(0, srcW - 2), sy = pick(0, srcH - 2);
        const int sw = pick(2, srcW - sx), sh = pick(2, srcH - sy);
        const int mode = pick(0, 6), pattern = pick(0, 2);
        // Whole inside the destination without a clip (the geometry is then the same every
        // time), or anywhere under a clip.
        const bool clipped = trial % 3 == 2;
        const RECT clip{pick(0, 40), pick(0, 30), pick(60, kW), pick(50, kH)};
        std::vector<std::uint32_t> background(kW * kH);
        for (auto& p : background) p = random();
        std::vector<std::uint32_t> fresh = background, repeated = background;
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        auto where = [&] {
            return clipped ? POINT{pick(-20, kW - 10), pick(-20, kH - 10)}
                           : POINT{pick(0, kW - dw), pick(0, kH - dh)};
        };
        auto blit = [&](std::vector<std::uint32_t>& dst, const std::vector<std::uint32_t>& from,
                        POINT at) {
            return BlitScaledBilinear(dst.data(), at.x, at.y, dw, dh, kW, kH, from.data(), sx, sy,
                                      sw, sh, srcW, srcH, mode, pattern, clipped ? &clip : nullptr);
        };
        std::vector<POINT> places(5);
        for (auto& p : places) p = where();
        const std::size_t changed = random() % src.size();
        const std::uint32_t before = src[changed], after = before ^ 0x00808080u;
        // The last stretch of each side is after the change.
        std::vector<int> freshResults, repeatedResults;
        for (std::size_t turn = 0; turn < places.size(); ++turn) {
            std::vector<std::uint32_t>& from = copies[turn % 2];
            from[changed] = turn + 1 == places.size() ? after : before;
            freshResults.push_back(blit(fresh, from, places[turn]));
        }
        for (std::size_t turn = 0; turn < places.size(); ++turn) {
            src[changed] = turn + 1 == places.size() ? after : before;
            repeatedResults.push_back(blit(repeated, src, places[turn]));
        }
        EXPECT_EQ(freshResults, repeatedResults);
        ASSERT_EQ(fresh, repeated);
    }
}

}  // namespace
