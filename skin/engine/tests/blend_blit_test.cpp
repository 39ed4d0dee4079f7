// Every blend mode of the unscaled blit on one 5 x 3 fixture (a block of four and a one-pixel
// tail per row) with its exact pixels, the row patterns and clips of the blit, and the
// over-weight table the straight-alpha modes read.
#include "skin/engine/blend_blit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "skin/engine/alpha_table.h"
#include "skin/engine/pixel_engine.h"

namespace {

using namespace skin::engine;

using Image5x3 = std::array<std::uint32_t, 15>;

// Opaque, half-transparent and clear pixels against each other, channels at 0, 1, 127, 128,
// 254 and 255.
constexpr Image5x3 kDst = {0xFF102030, 0xFF808080, 0x00000000, 0x80FF0000, 0xFFFFFFFF,
                           0x40123456, 0xFF000000, 0xC0A0B0C0, 0x00ABCDEF, 0xFF7F8081,
                           0x01FFFFFF, 0xFE010203, 0x7FFF00FF, 0xFF204060, 0x10F0E0D0};
// Pairs with kDst by index: pixel 2 is clear on clear, pixel 4 opaque white on opaque white.
// Pixels 6 and 13 carry white under alpha 0, so a mode that lets the colour of a clear source
// through shows up there.
constexpr Image5x3 kSrc = {0xFFA0B0C0, 0x80FFFFFF, 0x00000000, 0xFF00FF00, 0xFFFFFFFF,
                           0x80654321, 0x00FFFFFF, 0x3F102030, 0xFF808080, 0xFF7F7F7F,
                           0xFE000000, 0x01FFFFFF, 0x80FF00FF, 0x00FFFFFF, 0xC0C0D0E0};

// One row of the table: the mode number handed to BlendBlit and the fifteen pixels it must leave,
// in the same row-by-row order as kDst and kSrc.
struct ModeCase {
    int mode;
    Image5x3 want;
};

// Worked out from the modes' formulas with an independent calculation (mode 24 with the
// constant 0x00FFFFFF: colour copied, alpha cleared).
const ModeCase kModeCases[] = {
    {0,
     {0xFFA0B0C0, 0x80FFFFFF, 0x00000000, 0xFF00FF00, 0xFFFFFFFF, 0x80654321, 0x00FFFFFF,
      0x3F102030, 0xFF808080, 0xFF7F7F7F, 0xFE000000, 0x01FFFFFF, 0x80FF00FF, 0x00FFFFFF,
      0xC0C0D0E0}},
    {1,
     {0xFFA0B0C0, 0xFFC0C0C0, 0x00000000, 0xFF00FF00, 0xFFFFFFFF, 0xA055402B, 0xFF000000,
      0xCF748494, 0xFF808080, 0xFF7F7F7F, 0xFE000000, 0xFE020203, 0xBFFF00FF, 0xFF204060,
      0xC4C0D0E0}},
    {2,
     {0xFF102030, 0xFFBFBFBF, 0xFF000000, 0x80FF0000, 0xFFFFFFFF, 0x9F55402B, 0xFFFFFFFF,
      0xF02C3C4C, 0x00ABCDEF, 0xFF7F8081, 0x027F7F7F, 0xFFFEFFFF, 0xBFFF00FF, 0xFFFFFFFF,
      0x4BC7D2DE}},
    {3,
     {0xFFA0B0C0, 0xBFC0C0C0, 0x00000000, 0xFF00FF00, 0xFFFFFFFF, 0x603C3C3B, 0xFF000000,
      0xA07C8C9C, 0xFF808080, 0xFF7F7F7F, 0xFD010101, 0xFD010203, 0x80FF00FF, 0xFF204060,
      0x94CCD4DC}},
    {4,
     {0xFF102030, 0xC0BFBFBF, 0x00000000, 0x80FF0000, 0xFFFFFFFF, 0x603B3B3C, 0x00FFFFFF,
      0x5E334353, 0x00ABCDEF, 0xFF7F8081, 0x02FEFEFE, 0x01FEFEFE, 0x7FFF00FF, 0x00FFFFFF,
      0x3CE4DCD4}},
    {5,
     {0xFFB0D0F0, 0xFFFFFFFF, 0x00000000, 0xFF80FF00, 0xFFFFFFFF, 0xA0584B3D, 0xFF000000,
      0xCF99ADC0, 0xFF808080, 0xFFFEFFFF, 0xFE010101, 0xFE020304, 0xBFFF00FF, 0xFF204060,
      0xC4D0DEED}},
    {6,
     {0xFF000000, 0xFF010101, 0x00000000, 0xFF000000, 0xFFFFFFFF, 0xA0000000, 0xFF000000,
      0xCF000000, 0xFF000000, 0xFF000001, 0xFE000000, 0xFE000000, 0xBF550055, 0xFF000000,
      0xC4000000}},
    {7,
     {0xFF2B67C2, 0xFFFFFFFF, 0x00000000, 0xFF800000, 0xFFFFFFFF, 0xA0091825, 0xFF000000,
      0xCF96A8BA, 0xFF000000, 0xFFFDFFFF, 0xFE010101, 0xFE010203, 0xBFFF00FF, 0xFF204060,
      0xC42D2F32}},
    {8,
     {0xFF000000, 0xFF010101, 0x00000000, 0xFF000000, 0xFFFFFFFF, 0xA0000000, 0xFF000000,
      0xCF000000, 0xFF000000, 0xFF000002, 0xFE000000, 0xFE000000, 0xBF000000, 0xFF000000,
      0xC4000000}},
    {9,
     {0xFF0A1624, 0xFF404040, 0x00000000, 0xFF000000, 0xFFFFFFFF, 0xA0010302, 0xFF000000,
      0xCF020508, 0xFF000000, 0xFF3F4040, 0xFE000000, 0xFE000000, 0xBF550055, 0xFF000000,
      0xC40B0B0B}},
    {10,
     {0xFFA5B9CB, 0xFFBFBFBF, 0x00000000, 0xFF80FE00, 0xFFFFFFFF, 0xA056473A, 0xFF000000,
      0xCF96A7B7, 0xFF808080, 0xFFBEBFBF, 0xFE010101, 0xFE020304, 0xBFFE00FE, 0xFF204060,
      0xC4C4D2E0}},
    {11,
     {0xFFA0B0C0, 0xFF808080, 0x00000000, 0xFF80FF00, 0xFFFFFFFF, 0xA0513622, 0xFF000000,
      0xCF94A3B2, 0xFF808080, 0xFF7F8081, 0xFE010101, 0xFE010203, 0xBFAB00AB, 0xFF204060,
      0xC4BCCCDB}},
    {12,
     {0xFF102030, 0xFF808080, 0x00000000, 0xFF000000, 0xFFFFFFFF, 0xA007151A, 0xFF000000,
      0xCF050A0F, 0xFF000000, 0xFF7F7F7F, 0xFE000000, 0xFE010101, 0xBFA900A9, 0xFF000000,
      0xC4141211}},
    {13,
     {0xFF909090, 0xFF000000, 0x00000000, 0xFF80FF00, 0xFF000000, 0xA04A2108, 0xFF000000,
      0xCF8F99A3, 0xFF808080, 0xFF000102, 0xFE010101, 0xFE000102, 0xBF010001, 0xFF204060,
      0xC4A9BACA}},
    {14,
     {0xFF9BA3A6, 0xFF7F7F7F, 0x00000000, 0xFF7FFD00, 0xFF000000, 0xA0554438, 0xFF000000,
      0xCF93A1AE, 0xFF7F7F7F, 0xFF7F7F7F, 0xFE010101, 0xFE020304, 0xBFA900A9, 0xFF203F5F,
      0xC4B8C6D4}},
    {15,
     {0xFF4C7498, 0xFF808080, 0x00000000, 0xFF00FE00, 0xFFFEFEFE, 0xA0030504, 0xFF000000,
      0xCF050A11, 0xFF000000, 0xFF7F7F80, 0xFE000000, 0xFE000000, 0xBFFF00FF, 0xFF000000,
      0xC48AA6C3}},
    {16,
     {0xFF142B44, 0xFF808080, 0x00000000, 0xFF400000, 0xFFFFFFFF, 0xA0030607, 0xFF000000,
      0xCF48596C, 0xFF000000, 0xFF7F8081, 0xFE000000, 0xFE000000, 0xBFAA00AA, 0xFF041024,
      0xC4161616}},
    {17,
     {0xFFA0B0C0, 0xFF808080, 0x00000000, 0xFF00FF00, 0xFFFFFFFF, 0xA007151A, 0xFF000000,
      0xCF050A0F, 0xFF808080, 0xFF7F7F7F, 0xFE000000, 0xFE010101, 0xBFAB00AB, 0xFF000000,
      0xC4BCCCDB}},
    {18,
     {0xFF142C48, 0xFF808080, 0x00000000, 0xFF000000, 0xFFFEFEFE, 0xA0030504, 0xFF000000,
      0xCF054F70, 0xFF000000, 0xFF7F7F80, 0xFE000000, 0xFE000000, 0xBFAA00AA, 0xFF000000,
      0xC4161616}},
    {19,
     {0xFF102030, 0xFF808080, 0x00000000, 0x80FF0000, 0xFFFFFFFF, 0x40123456, 0xFF000000,
      0xC0A0B0C0, 0x00ABCDEF, 0xFF7F8081, 0x01FFFFFF, 0xFE010203, 0x7FFF00FF, 0xFF204060,
      0x10F0E0D0}},
    {20,
     {0xFF102030, 0xFF808080, 0x00000000, 0x80FF0000, 0xFFFFFFFF, 0x40123456, 0xFF000000,
      0xC0A0B0C0, 0x00ABCDEF, 0xFF7F8081, 0x01FFFFFF, 0xFE010203, 0x7FFF00FF, 0xFF204060,
      0x10F0E0D0}},
    {21,
     {0xFF102030, 0xFF808080, 0x00000000, 0x80FF0000, 0xFFFFFFFF, 0x40123456, 0xFF000000,
      0xC0A0B0C0, 0x00ABCDEF, 0xFF7F8081, 0x01FFFFFF, 0xFE010203, 0x7FFF00FF, 0xFF204060,
      0x10F0E0D0}},
    {22,
     {0xFF102030, 0xFF808080, 0x00000000, 0x80FF0000, 0xFFFFFFFF, 0x40123456, 0xFF000000,
      0xC0A0B0C0, 0x00ABCDEF, 0xFF7F8081, 0x01FFFFFF, 0xFE010203, 0x7FFF00FF, 0xFF204060,
      0x10F0E0D0}},
    {23,
     {0x00102030, 0x7F808080, 0x00000000, 0x00FF0000, 0x00FFFFFF, 0x00123456, 0xFF000000,
      0x81A0B0C0, 0x00ABCDEF, 0x007F8081, 0x00FFFFFF, 0xFD010203, 0x00FF00FF, 0xFF204060,
      0x00F0E0D0}},
    {24,
     {0x00A0B0C0, 0x00FFFFFF, 0x00000000, 0x0000FF00, 0x00FFFFFF, 0x00654321, 0x00FFFFFF,
      0x00102030, 0x00808080, 0x007F7F7F, 0x00000000, 0x00FFFFFF, 0x00FF00FF, 0x00FFFFFF,
      0x00C0D0E0}},
};

class BlendBlitTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. No test calls InitPixelEngine itself, so every
    // test of this fixture relies on this call having returned 1.
    static void SetUpTestSuite() { ASSERT_EQ(InitPixelEngine(), 1); }
};

// Compares exact bits, so a change of rounding in a single channel fails. Modes 19 to 22 must
// return 1 and still leave the destination as it was; mode 23 keeps the colours and lowers only
// alpha.
TEST_F(BlendBlitTest, EveryModeGivesItsExactPixels) {
    for (const ModeCase& c : kModeCases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        // A new copy for each mode, since the blit writes into its destination and the next mode
        // must start from the same pixels.
        Image5x3 dst = kDst;
        // No clip and row pattern 0, so all fifteen pixels are drawn. The constant shows in mode
        // 24, where 0xFFA0B0C0 becomes 0x00A0B0C0.
        ASSERT_EQ(BlendBlit(dst.data(), 0, 0, 5, 3, 5, 3, kSrc.data(), 0, 0, 5, 3, c.mode, 0,
                            nullptr, 0x00FFFFFF, 1, 1),
                  1);
        // Checks go on after a wrong pixel, so a failing mode lists all its bad pixels. The
        // message takes the old destination from kDst because dst has been overwritten.
        for (int i = 0; i < 15; ++i)
            EXPECT_EQ(dst[i], c.want[i]) << "pixel " << i << std::hex << " dst " << kDst[i]
                                         << " src " << kSrc[i] << " got " << dst[i];
    }
}

// A copy of whole rows within one image goes row by row, top first, as it always did: the
// lower rows take the first row's pixels in turn.
TEST_F(BlendBlitTest, WholeRowCopyWithinOneImageKeepsItsRowOrder) {
    Image5x3 image = kDst;
    // Source and destination overlap by one row: row 0 is copied to row 1, then row 1, by now a
    // copy of row 0, to row 2. A single overlap-aware move of both rows would put the old row 1
    // into row 2 and fail.
    ASSERT_EQ(BlendBlit(image.data(), 0, 1, 5, 2, 5, 3, image.data(), 0, 0, 5, 3, 0, 0, nullptr,
                        0xFFFFFFFFu, 1, 1),
              1);
    // All three rows must therefore equal the first row of kDst.
    for (int row = 0; row < 3; ++row)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(image[row * 5 + x], kDst[x]) << row << "," << x;
}

TEST_F(BlendBlitTest, ModesOutsideTheTableAndNullImagesDrawNothing) {
    // The values just below and just above the table's range of 0 to 24, and one far outside it.
    for (int mode : {-1, 25, 1000}) {
        Image5x3 dst = kDst;
        EXPECT_EQ(BlendBlit(dst.data(), 0, 0, 5, 3, 5, 3, kSrc.data(), 0, 0, 5, 3, mode, 0, nullptr,
                            0xFFFFFFFF, 1, 1),
                  0)
            << mode;
        // A return of 0 must also mean that no pixel was touched.
        EXPECT_EQ(dst, kDst);
    }
    // One destination serves both null calls: the first doesn't get it at all, the second must
    // leave it unchanged.
    Image5x3 dst = kDst;
    EXPECT_EQ(BlendBlit(nullptr, 0, 0, 5, 3, 5, 3, kSrc.data(), 0, 0, 5, 3, 0, 0, nullptr, 0, 1, 1),
              0);
    EXPECT_EQ(BlendBlit(dst.data(), 0, 0, 5, 3, 5, 3, nullptr, 0, 0, 5, 3, 0, 0, nullptr, 0, 1, 1),
              0);
    EXPECT_EQ(dst, kDst);
}

TEST_F(BlendBlitTest, LayerModesOfOpaqueWhiteAndOfClearPixels) {
    // Multiply keeps white on white; two clear pixels stay clear and black in every layer mode.
    EXPECT_EQ(BlendLayerPixel(0xFFFFFFFF, 0xFFFFFFFF, 9), 0xFFFFFFFFu);
    // Both pixels have colour under alpha 0, so a result of 0 shows that the colour is dropped as
    // well, not just the alpha kept at 0.
    for (int mode = 7; mode <= 18; ++mode)
        EXPECT_EQ(BlendLayerPixel(0x00123456, 0x00ABCDEF, mode), 0u) << mode;
}

// The switch lies at half of 255 x 255 = 65025, that is 32512.5, so these two sources are the
// nearest on either side for alpha 254.
TEST_F(BlendBlitTest, HardLightSwitchesFormulaAboveHalfCoverage) {
    // Source channel products 32512 (128 x 254) and 32766 (129 x 254; no two bytes multiply to
    // 32513 itself) fall on the two sides of the switch.
    const std::uint32_t dst = 0xFF404040;
    const std::uint32_t low = 0xFE808080;   // 128 x 254 = 32512: D S H + 0.5
    const std::uint32_t high = 0xFE818181;  // 129 x 254 = 32766: the screen-like formula
    // The destination's channel product is 64 x 255 = 16320, the figure used in both sums below.
    // Red, green and blue are equal in all inputs, so the lowest byte is enough to check.
    const std::uint32_t a = BlendLayerPixel(dst, low, 15), b = BlendLayerPixel(dst, high, 15);
    // First formula: 16320 x 32512 x (2/255) / 65025 + 0.5 = 64.5 -> 64.
    EXPECT_EQ(a & 255, 64u);
    // Second: (65025 (32766 + 16320) - 16320 x 32766) x (2/255) / 65025 - 255 = 65.49 -> 65.
    EXPECT_EQ(b & 255, 65u);
}

// One blit of the pattern test: step and phase are passed to every pattern, and only the cases of
// pattern 7 vary them.
struct PatternBlitCase {
    int pattern, step, phase;
    // Counted from the top of the destination image, not from the first row of the blit.
    std::vector<int> rows;  // destination rows written
};

// The blit starts at row 1, which tells the two ways of counting apart. Pattern 7 with step 3 and
// phase 2 must write rows 2 and 5, where y % 3 is 2 from the top of the image; counted from the
// blit's start, those rows would be 1 and 4.
TEST_F(BlendBlitTest, RowPatternsWriteOnlyTheirRows) {
    const PatternBlitCase cases[] = {
        {0, 1, 1, {1, 2, 3, 4, 5, 6}},
        {1, 1, 1, {2, 4, 6}},
        {2, 1, 1, {1, 3, 5}},
        {3, 1, 1, {4}},
        {4, 1, 1, {1, 5}},
        {6, 1, 1, {3}},
        {7, 1, 1, {1, 2, 3, 4, 5, 6}},
        {7, 3, 2, {2, 5}},
        {7, 5, 0, {5}},
    };
    // Destination 4 x 8, source 4 x 8 of 0xFF000000 + source row; blit rows 1..6.
    std::vector<std::uint32_t> src(32);
    // The row number in the blue byte shows which source row a written pixel came from.
    for (int i = 0; i < 32; ++i) src[i] = 0xFF000000u + static_cast<std::uint32_t>(i / 4);
    for (const PatternBlitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " step " << c.step);
        std::vector<std::uint32_t> dst(32, 0x11111111);
        // Source and destination both start at row 1, so a written row y must hold source row y,
        // even when the pattern skips the rows before it.
        ASSERT_EQ(BlendBlit(dst.data(), 0, 1, 4, 6, 4, 8, src.data(), 0, 1, 4, 8, 0, c.pattern,
                            nullptr, 0xFFFFFFFF, c.step, c.phase),
                  1);
        // Covers the whole image: rows 0 and 7 lie outside the blit and must keep the filler for
        // every pattern.
        for (int y = 0; y < 8; ++y) {
            const bool written = std::find(c.rows.begin(), c.rows.end(), y) != c.rows.end();
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(dst[y * 4 + x],
                          written ? 0xFF000000u + static_cast<std::uint32_t>(y) : 0x11111111u)
                    << "row " << y;
        }
    }
}

TEST_F(BlendBlitTest, ClipLimitsEveryModeAndShiftsTheSource) {
    // Source columns carry their index; a clip from column 2 takes source column 2 there.
    std::vector<std::uint32_t> src(6 * 2);
    // The column number sits in the blue byte: pixels 2 and 8 both hold 0xFF000002.
    for (int i = 0; i < 12; ++i) src[i] = 0xFF000000u + static_cast<std::uint32_t>(i % 6);
    // Right and bottom are exclusive, so just two pixels are open: columns 2 and 3 of row 1.
    const RECT clip{2, 1, 4, 2};
    for (int mode = 0; mode <= 24; ++mode) {
        SCOPED_TRACE(mode);
        // The image has one row more than the blit, so row 2 also catches writes below the blit's
        // own height.
        std::vector<std::uint32_t> dst(6 * 3, 0x80402010);
        BlendBlit(dst.data(), 0, 0, 6, 2, 6, 3, src.data(), 0, 0, 6, 2, mode, 0, &clip, 0xFFFFFFFF,
                  1, 1);
        // The outside pixels are checked for every mode, because a mode that ignored the clip
        // would write there whatever its formula.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 6; ++x)
                if (y != 1 || x < 2 || x >= 4) {
                    EXPECT_EQ(dst[y * 6 + x], 0x80402010u) << x << y;
                }
        // Only the plain copy shows the source pixel unmixed. If the clip moved the destination
        // start but not the source start, 0xFF000000 from column 0 would land here.
        if (mode == 0) {
            EXPECT_EQ(dst[1 * 6 + 2], 0xFF000002u);
        }
    }
}

TEST_F(BlendBlitTest, DrawPixelsSendsEqualSizesToTheBlitAndOthersToTheScaledBlit) {
    std::vector<std::uint32_t> src(4 * 4, 0xFF0000FF);
    // Equal sizes keep pattern 7 and the constant.
    std::vector<std::uint32_t> dst(4 * 4, 0);
    // Source and destination are both 4 x 4. Mode 24 masks 0xFF0000FF with the constant to
    // 0x000000FF, and step 2 with phase 0 picks rows 0 and 2.
    ASSERT_EQ(DrawPixels(dst.data(), 0, 0, 4, 4, 4, 4, src.data(), 0, 0, 4, 4, 4, 4, 24, 7, nullptr,
                         0x000000FF, 2, 0),
              1);
    // Indexes 0, 4 and 8 are the first pixels of rows 0, 1 and 2.
    EXPECT_EQ(dst[0], 0x000000FFu);
    EXPECT_EQ(dst[4], 0u);  // row 1 is not in the pattern
    EXPECT_EQ(dst[8], 0x000000FFu);
    // Other sizes: the scaled blit has no mode 24 and no pattern 7.
    std::fill(dst.begin(), dst.end(), 0u);
    // The 2 x 2 source makes this a scaled draw. An unknown pattern is refused with 0, whereas
    // mode 24 in the next call returns 1 and yet draws nothing.
    EXPECT_EQ(DrawPixels(dst.data(), 0, 0, 4, 4, 4, 4, src.data(), 0, 0, 2, 2, 4, 4, 0, 7, nullptr,
                         0xFFFFFFFF, 1, 1),
              0);
    EXPECT_EQ(DrawPixels(dst.data(), 0, 0, 4, 4, 4, 4, src.data(), 0, 0, 2, 2, 4, 4, 24, 0, nullptr,
                         0xFFFFFFFF, 1, 1),
              1);
    // Checked after both calls, so neither may have written a pixel.
    EXPECT_EQ(dst, std::vector<std::uint32_t>(16, 0u));
    // The plain form takes no constant, step or phase. Enlarging a source of one colour must give
    // that colour everywhere, so the result can be compared with src whole.
    EXPECT_EQ(
        DrawPixelsPlain(dst.data(), 0, 0, 4, 4, 4, 4, src.data(), 0, 0, 2, 2, 4, 4, 0, 0, nullptr),
        1);
    EXPECT_EQ(dst, src);
}

TEST_F(BlendBlitTest, DrawImageTakesTheRecordsOriginsAndSizes) {
    std::vector<std::uint32_t> s(3 * 3), d(5 * 5, 0);
    // Each pixel carries its own index in the blue byte, so a result names the source pixel it
    // came from.
    for (int i = 0; i < 9; ++i) s[i] = 0xFF000000u + static_cast<std::uint32_t>(i);
    // The first two numbers are the origin in the image, the next two its size: drawing reads from
    // column 1, row 1 of s and writes from column 2, row 3 of d.
    const PixelImage from{1, 1, 3, 3, s.data()}, to{2, 3, 5, 5, d.data()};
    ASSERT_EQ(DrawImage(to, 2, 2, from, 2, 2, 0, 0), 1);
    // Source index 1 x 3 + 1 = 4 lands on the destination's origin; the opposite corner of the 2 x
    // 2 area is index 8, one row and one column on.
    EXPECT_EQ(d[3 * 5 + 2], 0xFF000004u);
    EXPECT_EQ(d[4 * 5 + 3], 0xFF000008u);
    // The pixel right above the destination's origin stays clear, so a row offset that is one too
    // small is caught.
    EXPECT_EQ(d[2 * 5 + 2], 0u);
    // Cleared again because the first draw has already written the pixel that the box draw is
    // checked on.
    std::fill(d.begin(), d.end(), 0u);
    // Shrinks 2 x 2 source pixels to one: (4 + 5 + 7 + 8) / 4 = 6, with alpha 255 in all four and
    // so in the average.
    ASSERT_EQ(DrawImageBox(to, 1, 1, from, 2, 2, 0, 0), 1);
    // The box average of source pixels 4, 5, 7 and 8.
    EXPECT_EQ(d[3 * 5 + 2], 0xFF000006u);
}

}  // namespace
