// Rectangle fills, alpha operations, the checkerboard and the coverage-mask operations.
#include "skin/engine/rect_ops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "skin/engine/mask_kernels.h"
#include "skin/engine/pixel_engine.h"

namespace {

using namespace skin::engine;

// Differs from the fill colour in all four channels, so a pixel written in part matches neither
// expected value.
constexpr std::uint32_t kBack = 0x80102030;

// Each case names the rectangle that ends up written, and all 16 pixels are compared, which
// catches a write outside it as well as a gap inside. The two whole-row cases cover the full
// width, where rows follow each other in memory without a gap.
TEST(RectOpsTest, FillsWriteOnlyTheClippedRectangle) {
    struct Case {
        const char* name;
        int x, y, w, h;
        std::optional<RECT> clip;
        // Half-open like the clip: {1, 2, 3, 4} is columns 1 and 2 of rows 2 and 3.
        RECT written;  // empty when nothing
    } cases[] = {
        {"larger than the image", -5, -5, 10, 10, std::nullopt, {0, 0, 4, 4}},
        {"inside", 1, 1, 2, 1, std::nullopt, {1, 1, 3, 2}},
        {"whole rows of a band", 0, 1, 4, 2, std::nullopt, {0, 1, 4, 3}},
        {"whole rows clipped to a band", -2, 0, 8, 4, RECT{0, 1, 4, 3}, {0, 1, 4, 3}},
        {"clipped", 0, 0, 4, 4, RECT{1, 2, 3, 9}, {1, 2, 3, 4}},
        {"outside", 4, 0, 2, 2, std::nullopt, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> image(16, kBack);
        // A missing clip is passed as a null pointer, and the fill is then cut to the image alone.
        FillRectSolid(image.data(), c.x, c.y, c.w, c.h, 4, 4, c.clip ? &*c.clip : nullptr,
                      0xFFABCDEF);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const bool in = x >= c.written.left && x < c.written.right && y >= c.written.top &&
                                y < c.written.bottom;
                EXPECT_EQ(image[y * 4 + x], in ? 0xFFABCDEFu : kBack) << x << "," << y;
            }
    }
}

TEST(RectOpsTest, ColourFillsPerRowAndAlphaOperations) {
    std::vector<std::uint32_t> image(3 * 3, 0xFF000000);
    const std::uint32_t colours[] = {0xFF0000FF, 0x8000FF00};
    // The 5 x 5 request is cut to 2 x 2, so two colours are enough: one for image row 1, one for
    // row 2. The old alpha is multiplied by the colour's alpha and shifted down without rounding
    // up: 255 * 255 >> 8 = 254 (0xFE) and 255 * 128 >> 8 = 127 (0x7F).
    FillRectRowColoursScaleAlpha(image.data(), 1, 1, 5, 5, 3, 3, nullptr, colours);
    EXPECT_EQ(image[1 * 3 + 1], 0xFE0000FFu);  // row 0 of the clipped rectangle
    EXPECT_EQ(image[2 * 3 + 2], 0x7F00FF00u);
    EXPECT_EQ(image[0], 0xFF000000u);

    std::vector<std::uint32_t> alpha(5, 0x10ABCDEF);
    alpha[2] = 0x10000000;
    // Kind 1 with a colour no pixel has changes nothing; kind 4 does nothing at all.
    FillRectAlphaOps(alpha.data(), 0, 0, 5, 1, 5, 1, nullptr, 0x77, kAlphaSetWhere, 0x12345678);
    FillRectAlphaOps(alpha.data(), 0, 0, 5, 1, 5, 1, nullptr, 0x77, 4, 0);
    EXPECT_EQ(alpha, std::vector<std::uint32_t>(
                         {0x10ABCDEF, 0x10ABCDEF, 0x10000000, 0x10ABCDEF, 0x10ABCDEF}));
    // Covers pixels 1 to 3, of which only pixel 2 differs from the given colour; it gets alpha
    // 0x77 and keeps its colour bits.
    FillRectAlphaOps(alpha.data(), 1, 0, 3, 1, 5, 1, nullptr, 0x77, kAlphaSetWhereNot, 0x10ABCDEF);
    EXPECT_EQ(alpha[2], 0x77000000u);
    EXPECT_EQ(alpha[1], 0x10ABCDEFu);
    // One value per row is read, so a single entry serves this one-row rectangle.
    const std::uint32_t values[] = {0x1FF};  // the low byte
    FillRectAlphaOpsPerRow(alpha.data(), 0, 0, 5, 1, 5, 1, nullptr, values, kAlphaSet, 0);
    for (std::uint32_t p : alpha) EXPECT_EQ(p >> 24, 0xFFu);
}

TEST(RectOpsTest, PlaneFillWritesExactlyItsBytes) {
    // 5 bytes wide rectangle in a plane of pitch 8.
    for (int kind = 0; kind <= 6; ++kind) {
        SCOPED_TRACE(kind);
        std::vector<std::uint8_t> plane(8 * 3, 100);
        const int got = FillPlaneRect(plane.data(), 1, 1, 5, 1, 7, 3, 8, nullptr, 200, kind);
        EXPECT_EQ(got, kind <= 5 ? 1 : 0);
        // Expected bytes for old value 100 and fill value 200, with 55 and 155 as their
        // complements to 255. In order they come to 79, 22, 122, 200, 222 and 134, and 100 for the
        // refused kind. Adding 255 before the shift rounds the product up.
        const int want[] = {(100 * 200 + 255) >> 8,
                            (100 * 55 + 255) >> 8,
                            (155 * 200 + 255) >> 8,
                            200,
                            std::min(255, 200 + ((100 * 55 + 255) >> 8)),
                            std::min(255, 55 + ((100 * 200 + 255) >> 8)),
                            100};
        for (int i = 0; i < 24; ++i) {
            // Row 1 starts at byte 8 and the rectangle at column 1, so it covers bytes 9 to 13.
            // The last byte of each row lies past the width of 7 and must stay untouched.
            const bool in = i >= 9 && i < 14;
            EXPECT_EQ(plane[i], in ? want[kind] : 100) << i;
        }
    }
    std::vector<std::uint8_t> plane(4, 9);
    // Value 0 inverted is 255, and (9 * 255 + 255) >> 8 = 9: the rounding makes an intersection
    // with full coverage leave bytes exactly as they are.
    EXPECT_EQ(FillPlaneRect(plane.data(), 0, 0, 4, 1, 4, 1, 4, nullptr, 0, kPlaneIntersectInverse),
              1);
    EXPECT_EQ(plane, std::vector<std::uint8_t>(4, 9));  // intersect with 255
}

TEST(RectOpsTest, CheckerboardAlternatesAlongRowsAndBands) {
    const std::uint32_t a = 0xFFFFFFFF, b = 0xFF000000;
    std::vector<std::uint32_t> image(5 * 5);
    // Five is not a multiple of the square size 2, so the last column and row hold cut squares. At
    // (4, 0) the square number is 2, which is even and gives the first colour.
    FillCheckerboard(image.data(), 5, 5, 2, a, b);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(image[y * 5 + x], ((x / 2 + y / 2) % 2) ? b : a) << x << "," << y;
    // The colours are swapped against the first call, so pixels left over from it would show as
    // the wrong colour.
    FillCheckerboard(image.data(), 5, 5, 9, b, a);
    EXPECT_EQ(image, std::vector<std::uint32_t>(25, b));  // one square larger than the image
}

TEST(RectOpsTest, AlphaMaskModesOnWholeRectangles) {
    struct Case {
        int mode;
        std::uint8_t mask;
        std::uint32_t want;
    } cases[] = {
        {kMaskReplace, 0, 0x00123456},
        {kMaskSubtract, 255, 0x00123456},
        {kMaskIntersect, 255, 0xC0123456},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Alpha starts at 0xC0, neither clear nor full, so an intersection that keeps it can be
        // told from one that sets it to 255 or to 0.
        std::vector<std::uint32_t> image(6 * 4, 0xC0123456);
        const std::vector<std::uint8_t> mask(3 * 2, c.mask);
        // The mask has the rectangle's own size, so it is applied one to one at (1, 1). Row
        // pattern 0 takes in every row.
        ASSERT_EQ(ApplyAlphaMask(image.data(), 1, 1, 3, 2, 6, 4, mask.data(), 0, 0, 3, 2, 3, 2, 3,
                                 c.mode, 0, nullptr),
                  1);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                const bool in = x >= 1 && x < 4 && y >= 1 && y < 3;
                EXPECT_EQ(image[y * 6 + x], in ? c.want : 0xC0123456u) << x << "," << y;
            }
    }
    // Mode 7 is not a known mode and must be refused with 0, as must a null image with a valid
    // mode.
    std::vector<std::uint32_t> image(4, 0xFF000000);
    const std::uint8_t mask[4] = {};
    EXPECT_EQ(
        ApplyAlphaMask(image.data(), 0, 0, 2, 2, 2, 2, mask, 0, 0, 2, 2, 2, 2, 2, 7, 0, nullptr),
        0);
    EXPECT_EQ(ApplyAlphaMask(nullptr, 0, 0, 2, 2, 2, 2, mask, 0, 0, 2, 2, 2, 2, 2, 0, 0, nullptr),
              0);
}

TEST(RectOpsTest, AlphaMaskRowPatternStartsLowerAndStaysInside) {
    // Pattern 1 (even rows) on a rectangle starting at row 1 of 6: rows 2 and 4.
    std::vector<std::uint32_t> image(2 * 6, 0xFF000000);
    const std::vector<std::uint8_t> mask(2 * 4, 0);
    // The pattern follows image rows, not rows of the rectangle. The rectangle covers rows 1 to 4,
    // so its first row is odd and skipped, and row 0, though even, lies above it and stays opaque.
    ASSERT_EQ(ApplyAlphaMaskUnscaled(image.data(), 0, 1, 2, 4, 2, 6, mask.data(), 0, 0, 2, 4, 2,
                                     kMaskReplace, 1, nullptr, 1, 1),
              1);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(image[y * 2 + x] >> 24, (y == 2 || y == 4) ? 0u : 255u) << y;
}

TEST(RectOpsTest, ScaledMaskAndPlanesFollowTheSampledMask) {
    // Set up before the scaled calls below; a failure here ends the test at once, so they never
    // run on an engine that did not start.
    ASSERT_EQ(InitPixelEngine(), 1);
    // A uniform mask enlarged: the top-left corner is sampled at full weight and comes out
    // exactly; the 16-bit sampling leaves the others at most one below.
    const std::vector<std::uint8_t> mask(2 * 2, 77);
    std::vector<std::uint32_t> image(5 * 5, 0xFF010203);
    ASSERT_EQ(ApplyAlphaMask(image.data(), 0, 0, 5, 5, 5, 5, mask.data(), 0, 0, 2, 2, 2, 2, 2,
                             kMaskReplace, 0, nullptr),
              1);
    // 0x4D is 77, the mask value, and the colour bits are kept.
    EXPECT_EQ(image[0], 0x4D010203u);
    for (std::uint32_t p : image) {
        EXPECT_EQ(p & 0x00FFFFFF, 0x010203u);
        EXPECT_NEAR(int(p >> 24), 77, 1);
    }
    // Rows are 5 pixels wide with a pitch of 6, so each has one padding byte. The clip leaves
    // columns 1 to 3 writable; column 0, column 4 and the padding must keep 9.
    std::vector<std::uint8_t> plane(6 * 5, 9);
    const RECT clip{1, 0, 4, 5};
    ASSERT_EQ(CombinePlanes(plane.data(), 0, 0, 5, 5, 5, 5, 6, mask.data(), 0, 0, 2, 2, 2, 2, 2,
                            kMaskReplace, 0, &clip),
              1);
    // Runs over all 6 bytes of a row, padding included.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            if (x >= 1 && x < 4)
                EXPECT_NEAR(plane[y * 6 + x], 77, 1) << x << "," << y;
            else
                EXPECT_EQ(plane[y * 6 + x], 9) << x << "," << y;
        }
    // Unscaled planes with mode 4 (union).
    std::vector<std::uint8_t> dst(4, 128);
    const std::vector<std::uint8_t> src(4, 128);
    // The union adds the source to what it leaves uncovered: 128 + ((128 * 127 + 255) >> 8) = 128
    // + 64 = 192.
    ASSERT_EQ(CombinePlanes(dst.data(), 0, 0, 2, 2, 2, 2, 2, src.data(), 0, 0, 2, 2, 2, 2, 2,
                            kMaskUnion, 0, nullptr),
              1);
    EXPECT_EQ(dst, std::vector<std::uint8_t>(4, 192));
}

}  // namespace
