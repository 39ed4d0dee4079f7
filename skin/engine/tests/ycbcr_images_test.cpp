/*
 * Runs the whole-image conversions between RGB, packed YUY2, planar 4:2:2 and interlaced 4:2:0,
 * along with the splitting and weaving of fields. Expected results come from small pictures with
 * recognisable rows, from a plain model of the chroma interpolation, or from a second route that
 * must reach the same bytes. Many destinations are guarded buffers, so writes outside the image
 * are caught as well as wrong pixels. The last test compares the red-first and blue-first front
 * ends by exchanging the two channels.
 */
#include "skin/engine/ycbcr_images.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "skin/engine/tests/guarded_buffer.h"
#include "skin/engine/ycbcr_byte_orders.h"

namespace {

using namespace skin::engine;
using skin::engine::test_support::GuardedBuffer;

// An RGB32 image whose row r is filled with grey level 10 + 30 r (alpha r + 1).
std::vector<std::uint8_t> GreyRows(int width, int height) {
    std::vector<std::uint8_t> img(4 * width * height);
    for (int r = 0; r < height; ++r)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* px = &img[4 * (r * width + x)];
            // Grey converts to a luma within 1 of its level, so a luma byte tells which source row
            // it came from. The level fits a byte up to row 8, at 250.
            px[0] = px[1] = px[2] = static_cast<std::uint8_t>(10 + 30 * r);
            px[3] = static_cast<std::uint8_t>(r + 1);
        }
    return img;
}

// Each field gets (5 + 1) / 2 = 3 rows. Field one has only rows 1 and 3 of its own, so row 4
// serves both fields.
TEST(YcbcrImagesTest, FieldSplitOfFiveRowsCopiesTheLastRowIntoFieldOne) {
    const int w = 4, h = 5, packed = 2 * w;
    const auto src = GreyRows(w, h);
    GuardedBuffer f0(3 * packed), f1(3 * packed), a0(3 * w), a1(3 * w);
    ASSERT_EQ(Rgb32ToYuy2AlphaFields(f0.data(), packed, a0.data(), w, f1.data(), packed, a1.data(),
                                     w, src.data(), 4 * w, w, h, 1, 0, 1),
              1);
    const int expected0[3] = {0, 2, 4}, expected1[3] = {1, 3, 4};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(f0.data()[k * packed], 10 + 30 * expected0[k], 1) << k;
        EXPECT_NEAR(f1.data()[k * packed], 10 + 30 * expected1[k], 1) << k;
        EXPECT_EQ(a0.data()[k * w], expected0[k] + 1);
        EXPECT_EQ(a1.data()[k * w], expected1[k] + 1);
    }
    // The repeated row must match in its chroma bytes too, not just in the luma checked above.
    EXPECT_EQ(std::vector<std::uint8_t>(f0.data() + 2 * packed, f0.data() + 3 * packed),
              std::vector<std::uint8_t>(f1.data() + 2 * packed, f1.data() + 3 * packed));
    EXPECT_TRUE(f0.GuardsIntact() && f1.GuardsIntact() && a0.GuardsIntact() && a1.GuardsIntact());
}

TEST(YcbcrImagesTest, BottomUpReadsTheLastSourceRowFirst) {
    const int w = 2, h = 2;
    const auto src = GreyRows(w, h);
    std::vector<std::uint8_t> down(2 * 2 * w), up(2 * 2 * w);
    ASSERT_EQ(Rgb32ToYuy2(down.data(), 2 * w, src.data(), 4 * w, w, h, 0, 0, 1), 1);
    ASSERT_EQ(Rgb32ToYuy2(up.data(), 2 * w, src.data(), 4 * w, w, h, 0, 1, 1), 1);
    // Source rows have levels 10 and 40, so a first byte near 40 is the last row. A packed row is
    // 4 bytes here, which makes the next check compare the first row of `up` with the second of
    // `down`.
    EXPECT_NEAR(up[0], 40, 1);
    EXPECT_EQ(std::vector<std::uint8_t>(up.begin(), up.begin() + 4),
              std::vector<std::uint8_t>(down.begin() + 4, down.end()));
}

// The bytes between rows are filled with 0xEE in one image and absent in the other, so a read past
// a row's end that reached the result would make the outputs differ. Odd widths matter most: for w
// = 5 the row has 15 bytes while the output holds three pixel pairs.
TEST(YcbcrImagesTest, Rgb24PitchWiderThanTheRowReadsOnlyTheRow) {
    std::mt19937 rng(3);
    for (int w : {1, 3, 4, 5, 9}) {
        const int h = 3, tight = 3 * w, wide = 3 * w + 40;
        std::vector<std::uint8_t> tightSrc(tight * h), wideSrc(wide * h, 0xEE);
        for (int r = 0; r < h; ++r)
            for (int i = 0; i < tight; ++i)
                wideSrc[r * wide + i] = tightSrc[r * tight + i] = std::uint8_t(rng());
        // Two pixels share four bytes, so an odd width is rounded up: w = 5 takes 12 bytes a row.
        const int packed = 2 * ((w + 1) & ~1);
        std::vector<std::uint8_t> a(packed * h), b(packed * h);
        ASSERT_EQ(Rgb24ToYuy2(a.data(), packed, tightSrc.data(), tight, w, h, 1, 0, 1), 1);
        ASSERT_EQ(Rgb24ToYuy2(b.data(), packed, wideSrc.data(), wide, w, h, 1, 0, 1), 1);
        EXPECT_EQ(a, b) << w;
    }
}

TEST(YcbcrImagesTest, RgbRoundTripThroughPackedKeepsGreysAndFlatColours) {
    // Flat areas lose nothing to the shared chroma: back within the fixed-point steps.
    const int w = 6, h = 3;
    for (int matrix = 0; matrix < 2; ++matrix) {
        for (std::uint32_t colour : {0xFF808080u, 0xFF2060C0u, 0xFFC06020u, 0xFF10F010u}) {
            std::vector<std::uint32_t> src(w * h, colour), back(w * h);
            std::vector<std::uint8_t> packed(2 * w * h);
            ASSERT_EQ(
                Rgb32ToYuy2(packed.data(), 2 * w, reinterpret_cast<const std::uint8_t*>(src.data()),
                            4 * w, w, h, matrix, 0, 1),
                1);
            // The progressive frame is passed as two interleaved fields: each starts one row apart
            // and steps over two rows. With h = 3, field zero supplies rows 0 and 2 and field one
            // supplies row 1.
            ASSERT_EQ(Yuy2FieldsToArgbFrame(reinterpret_cast<std::uint8_t*>(back.data()), 4 * w,
                                            packed.data(), 2 * 2 * w, packed.data() + 2 * w,
                                            2 * 2 * w, w, h, matrix, 1),
                      1);
            for (int i = 0; i < w * h; ++i)
                for (int c = 0; c < 4; ++c)
                    EXPECT_NEAR(int(back[i] >> (8 * c) & 255), int(colour >> (8 * c) & 255), 3)
                        << std::hex << colour << " channel " << c;
        }
    }
}

// The chroma an interlaced 4:2:0 picture gives luma row L after interpolation within its field.
int ExpectedChroma(const std::vector<std::uint8_t>& plane, int samples, int height, int row,
                   int x) {
    // f is the field of the row, j the row within that field and k the field's chroma row. Chroma
    // rows of the two fields alternate in the plane, hence 2 * i + f.
    const int f = row & 1, j = row / 2;
    const int fieldRows = height / 2, count = (fieldRows + 1) / 2, k = j / 2;
    auto c = [&](int i) { return int(plane[(2 * i + f) * samples + x]); };
    // Each luma row takes three quarters from the nearer chroma row and one quarter from the next
    // nearest in the same field, rounded to nearest; the first and last rows have no second
    // neighbour and copy. For height 8, row 5: f = 1, j = 2, k = 1, so plane rows 1 and 3 are
    // mixed, and values 100 and 120 give (100 + 360 + 2) >> 2 = 115.
    if (j % 2 == 0) return k == 0 ? c(0) : (c(k - 1) + 3 * c(k) + 2) >> 2;
    return k == count - 1 ? c(k) : (3 * c(k) + c(k + 1) + 2) >> 2;
}

TEST(YcbcrImagesTest, Interlaced420PacksEveryFieldRowWithItsInterpolatedChroma) {
    std::mt19937 rng(420);
    for (int height = 6; height <= 13; ++height) {
        for (int width : {2, 6, 16, 18, 34, 7}) {
            SCOPED_TRACE(::testing::Message() << width << "x" << height);
            // Chroma rows are counted per field, rounded up, then doubled: height 10 has 5 rows a
            // field, 3 chroma rows for each and 6 in all.
            const int samples = (width + 1) / 2, chromaRows = (height / 2 + 1) / 2 * 2;
            std::vector<std::uint8_t> y(width * height), cb(samples * chromaRows),
                cr(samples * chromaRows);
            for (auto* plane : {&y, &cb, &cr})
                for (auto& b : *plane) b = std::uint8_t(rng());
            const int packed = 2 * ((width + 1) & ~1);
            GuardedBuffer frame(packed * height);
            ASSERT_EQ(Interlaced420ToYuy2Frame(frame.data(), packed, y.data(), width, cb.data(),
                                               samples, cr.data(), samples, width, height),
                      1);
            EXPECT_TRUE(frame.GuardsIntact());
            // Only whole pairs of rows are packed, so height 13 gives 12 rows.
            const int written = height / 2 * 2;
            for (int r = 0; r < written; ++r) {
                const std::uint8_t* row = frame.data() + r * packed;
                for (int x = 0; x < width; ++x) {
                    // Packed bytes run Y, Cb, Y, Cr: luma is at every even byte, and pixels x and
                    // x + 1 of a pair share the bytes at 1 and 3.
                    ASSERT_EQ(row[2 * x], y[r * width + x]) << r << "," << x;
                    ASSERT_EQ(row[4 * (x / 2) + 1], ExpectedChroma(cb, samples, height, r, x / 2));
                    ASSERT_EQ(row[4 * (x / 2) + 3], ExpectedChroma(cr, samples, height, r, x / 2));
                }
            }
            if (height & 1) {  // the odd last frame row is not written
                EXPECT_EQ(frame.data()[written * packed], GuardedBuffer::kCanary);
            }
        }
    }
}

TEST(YcbcrImagesTest, Interlaced420ToRgbMatchesPackingThenConvertingEachRow) {
    // The RGB route interpolates chroma exactly as the packed route, then converts: both must
    // agree on every written pixel, for frames, fields and the bottom-up flag.
    std::mt19937 rng(4201);
    for (int height : {6, 8, 10, 12, 13}) {
        for (int width : {2, 8, 16, 18, 5}) {
            SCOPED_TRACE(::testing::Message() << width << "x" << height);
            const int samples = (width + 1) / 2, chromaRows = (height / 2 + 1) / 2 * 2;
            // The packed rows have an even number of luma samples, so for width 5 the reference
            // reads rows of 6 but converts only 5 pixels.
            const int even = (width + 1) & ~1, packed = 2 * even;
            std::vector<std::uint8_t> y(width * height), cb(samples * chromaRows),
                cr(samples * chromaRows);
            for (auto* plane : {&y, &cb, &cr})
                for (auto& b : *plane) b = std::uint8_t(rng());
            std::vector<std::uint8_t> yuy2(packed * height);
            ASSERT_EQ(Interlaced420ToYuy2Frame(yuy2.data(), packed, y.data(), width, cb.data(),
                                               samples, cr.data(), samples, width, height),
                      1);
            // Rounded down: at height 13 each field has 6 rows, and the thirteenth luma row
            // belongs to neither.
            const int fieldRows = height / 2;
            GuardedBuffer frame(4 * width * height), up(4 * width * height);
            GuardedBuffer f0(4 * width * fieldRows), f1(4 * width * fieldRows);
            ASSERT_EQ(Interlaced420ToArgbFrame(frame.data(), 4 * width, y.data(), width, cb.data(),
                                               samples, cr.data(), samples, width, height, 1, 0, 1),
                      1);
            ASSERT_EQ(Interlaced420ToArgbFrame(up.data(), 4 * width, y.data(), width, cb.data(),
                                               samples, cr.data(), samples, width, height, 1, 1, 1),
                      1);
            ASSERT_EQ(Interlaced420ToArgbFields(f0.data(), 4 * width, f1.data(), 4 * width,
                                                y.data(), width, cb.data(), samples, cr.data(),
                                                samples, width, height, 1, 0, 1),
                      1);
            for (int r = 0; r < 2 * fieldRows; ++r) {
                // Planar 4:2:2 of one packed row: the reference conversion of that row.
                std::vector<std::uint8_t> ry(even), rcb(samples), rcr(samples);
                for (int x = 0; x < even; ++x) ry[x] = yuy2[r * packed + 2 * x];
                for (int s = 0; s < samples; ++s) {
                    rcb[s] = yuy2[r * packed + 4 * s + 1];
                    rcr[s] = yuy2[r * packed + 4 * s + 3];
                }
                std::vector<std::uint8_t> ref(4 * width);
                // Converted as an image one row high, so that the reference involves no fields, no
                // interpolation and no flip.
                ASSERT_EQ(Planar422ToArgbFrame(ref.data(), 4 * width, ry.data(), even, rcb.data(),
                                               samples, rcr.data(), samples, width, 1, 1, 0, 1),
                          1);
                const std::vector<std::uint8_t> got(frame.data() + 4 * width * r,
                                                    frame.data() + 4 * width * (r + 1));
                EXPECT_EQ(got, ref) << "row " << r;
                // Flipping counts from the full height, not from the number of rows written. At
                // height 13, row 0 lands in row 12 and row 11 in row 1, which leaves row 0 of the
                // destination out of the comparison.
                const std::uint8_t* flipped = up.data() + 4 * width * (height - 1 - r);
                EXPECT_EQ(std::vector<std::uint8_t>(flipped, flipped + 4 * width), ref);
                // Odd rows belong to field one, and two neighbouring rows share the same row
                // number within their fields.
                const std::uint8_t* field = (r & 1 ? f1 : f0).data() + 4 * width * (r / 2);
                EXPECT_EQ(std::vector<std::uint8_t>(field, field + 4 * width), ref);
            }
            EXPECT_TRUE(frame.GuardsIntact() && up.GuardsIntact() && f0.GuardsIntact() &&
                        f1.GuardsIntact());
        }
    }
}

// Six is the smallest height that gives each field two chroma rows, (6 / 2 + 1) / 2 = 2; four and
// five rows give one. Below it the four interlaced routines return 0 and leave their destinations
// alone.
TEST(YcbcrImagesTest, InterlacedRoutinesBelowSixRowsWriteNothing) {
    const int width = 8, samples = 4;
    std::vector<std::uint8_t> y(width * 6, 9), c(samples * 6, 128);
    for (int height = 0; height < 6; ++height) {
        SCOPED_TRACE(height);
        // Sized for six rows although fewer are asked for, so a routine that wrongly went ahead
        // would overwrite canary bytes inside the buffer.
        GuardedBuffer rgb(4 * width * 6), rgb1(4 * width * 6), packed(2 * width * 6),
            packed1(2 * width * 6);
        EXPECT_EQ(Interlaced420ToArgbFrame(rgb.data(), 4 * width, y.data(), width, c.data(),
                                           samples, c.data(), samples, width, height, 0, 0, 1),
                  0);
        EXPECT_EQ(Interlaced420ToArgbFields(rgb.data(), 4 * width, rgb1.data(), 4 * width, y.data(),
                                            width, c.data(), samples, c.data(), samples, width,
                                            height, 0, 0, 1),
                  0);
        EXPECT_EQ(Interlaced420ToYuy2Frame(packed.data(), 2 * width, y.data(), width, c.data(),
                                           samples, c.data(), samples, width, height),
                  0);
        EXPECT_EQ(
            Interlaced420ToYuy2Fields(packed.data(), 2 * width, packed1.data(), 2 * width, y.data(),
                                      width, c.data(), samples, c.data(), samples, width, height),
            0);
        for (auto* b : {&rgb, &rgb1, &packed, &packed1})
            for (std::uint8_t v : b->Bytes()) ASSERT_EQ(v, GuardedBuffer::kCanary);
    }
}

// The interpolation weights add up to 4 and the rounding term is 2, so a constant plane must come
// through unchanged: (77 + 3 * 77 + 2) >> 2 = 77. A wrong weight or a row read from outside the
// plane would shift the value.
TEST(YcbcrImagesTest, ConstantChromaStaysOnEveryPackedRow) {
    const int width = 20, samples = 10;
    for (int height : {8, 10, 12}) {
        std::vector<std::uint8_t> y(width * height, 60), cb(samples * height, 77),
            cr(samples * height, 201);
        std::vector<std::uint8_t> f0(2 * width * height / 2), f1(2 * width * height / 2);
        ASSERT_EQ(
            Interlaced420ToYuy2Fields(f0.data(), 2 * width, f1.data(), 2 * width, y.data(), width,
                                      cb.data(), samples, cr.data(), samples, width, height),
            1);
        // Steps through the fields one pixel pair at a time, without regard to rows, which works
        // because the rows are packed with no padding.
        for (auto* field : {&f0, &f1})
            for (std::size_t i = 0; i < field->size(); i += 4) {
                EXPECT_EQ((*field)[i + 1], 77);
                EXPECT_EQ((*field)[i + 3], 201);
                EXPECT_EQ((*field)[i], 60);
            }
    }
}

// Splitting and weaving copy rows without converting them, so the round trip has to be exact for
// any pixel size. The odd width of 7 makes the row length 7, 14 or 28 bytes.
TEST(YcbcrImagesTest, SplitThenWeaveReproducesTheFrame) {
    std::mt19937 rng(9);
    for (int bpp : {1, 2, 4}) {
        const int w = 7, h = 6;
        std::vector<std::uint8_t> frame(w * bpp * h), a(w * bpp * h / 2), b(w * bpp * h / 2),
            back(w * bpp * h, 0);
        for (auto& v : frame) v = std::uint8_t(rng());
        ASSERT_EQ(
            SplitFields(a.data(), w * bpp, b.data(), w * bpp, frame.data(), w * bpp, w, h, bpp), 1);
        ASSERT_EQ(
            WeaveFields(back.data(), w * bpp, a.data(), w * bpp, b.data(), w * bpp, w, h, bpp), 1);
        EXPECT_EQ(back, frame);
    }
}

// Three rows make two in each field, so field one consists of row 1 and a repeat of row 2. Luma is
// copied rather than computed here, which is why the levels are compared exactly.
TEST(YcbcrImagesTest, PlanarFieldsOfThreeRowsRepeatTheLastRow) {
    const int w = 4;
    std::vector<std::uint8_t> y(w * 3), cb(2 * 3, 128), cr(2 * 3, 128);
    for (int r = 0; r < 3; ++r)
        for (int x = 0; x < w; ++x) y[r * w + x] = std::uint8_t(10 * (r + 1));
    GuardedBuffer f0(2 * 2 * w), f1(2 * 2 * w);
    ASSERT_EQ(Planar422ToYuy2Fields(f0.data(), 2 * w, f1.data(), 2 * w, y.data(), w, cb.data(), 2,
                                    cr.data(), 2, w, 3),
              1);
    EXPECT_EQ(f0.data()[0], 10);
    EXPECT_EQ(f0.data()[2 * w], 30);
    EXPECT_EQ(f1.data()[0], 20);
    EXPECT_EQ(f1.data()[2 * w], 30);
    EXPECT_TRUE(f0.GuardsIntact() && f1.GuardsIntact());
}

TEST(YcbcrImagesTest, WeaveOfSevenRowsEndsWithFieldZero) {
    const int w = 2, packed = 4;
    // Seven rows split into 4 for field zero and 3 for field one; an eighth output row would need
    // a fourth row of field one, which the array does not have.
    std::vector<std::uint8_t> f0(4 * packed), f1(3 * packed);
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < packed; i += 2) {
            f0[k * packed + i] = std::uint8_t(100 + k);
            // 128 is neutral chroma, so each colour byte of the result equals the luma, and the
            // first byte of an output row names the field and row it came from.
            f0[k * packed + i + 1] = 128;
        }
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < packed; i += 2) {
            f1[k * packed + i] = std::uint8_t(200 + k);
            f1[k * packed + i + 1] = 128;
        }
    GuardedBuffer frame(4 * w * 7);
    ASSERT_EQ(Yuy2FieldsToArgbFrame(frame.data(), 4 * w, f0.data(), packed, f1.data(), packed, w, 7,
                                    0, 1),
              1);
    // Levels from 100 up mark field zero, levels from 200 up field one; the extra row, 103, comes
    // last.
    const int expected[7] = {100, 200, 101, 201, 102, 202, 103};
    for (int r = 0; r < 7; ++r) EXPECT_EQ(frame.data()[4 * w * r], expected[r]) << r;
    EXPECT_TRUE(frame.GuardsIntact());
}

TEST(YcbcrImagesTest, EmptyOrMissingPlanesWriteNothing) {
    std::vector<std::uint8_t> buf(64, 1);
    // Refusal is reported as 0 for a zero width, a null source, a null alpha plane, one null
    // chroma plane and a negative height, in that order.
    EXPECT_EQ(Rgb32ToYuy2(buf.data(), 8, buf.data(), 16, 0, 2, 0, 0, 1), 0);
    EXPECT_EQ(Rgb32ToYuy2(buf.data(), 8, nullptr, 16, 4, 2, 0, 0, 1), 0);
    EXPECT_EQ(Rgb32ToYuy2Alpha(buf.data(), 8, nullptr, 4, buf.data(), 16, 4, 2, 0, 0, 1), 0);
    EXPECT_EQ(Planar422ToArgbFrame(buf.data(), 16, buf.data(), 4, nullptr, 2, buf.data(), 2, 4, 2,
                                   0, 0, 1),
              0);
    EXPECT_EQ(WeaveFields(buf.data(), 4, buf.data(), 4, buf.data(), 4, 4, -1, 1), 0);
}

}  // namespace

namespace {

using namespace skin::engine;

// Bytes 0 and 2 of every four-byte pixel exchanged (and of every three-byte one for RGB24).
std::vector<std::uint8_t> SwapRedBlue(std::vector<std::uint8_t> pixels, int bytesPerPixel) {
    // Takes its own copy, so the caller's image stays as it was. Testing i + 2 leaves an
    // incomplete pixel at the end alone, and with four bytes per pixel the alpha byte at i + 3 is
    // never moved.
    for (std::size_t i = 0; i + 2 < pixels.size(); i += bytesPerPixel)
        std::swap(pixels[i], pixels[i + 2]);
    return pixels;
}

// The red-first front ends read and write red where the engine's order has blue: converting an
// image with red and blue exchanged red-first gives what the engine-order front end gives for
// the image itself, going either way.
TEST(YcbcrByteOrdersTest, RedFirstFrontEndsExchangeTheRolesOfRedAndBlue) {
    // Six rows, the smallest height the interlaced routines accept.
    constexpr int w = 6, h = 6;
    std::vector<std::uint8_t> rgb32(w * h * 4), rgb24(w * h * 3);
    for (std::size_t i = 0; i < rgb32.size(); ++i)
        rgb32[i] = static_cast<std::uint8_t>(i * 37 + 11);
    for (std::size_t i = 0; i < rgb24.size(); ++i) rgb24[i] = static_cast<std::uint8_t>(i * 53 + 7);
    const int packedPitch = 2 * w;
    for (int matrix : {0, 1}) {
        SCOPED_TRACE(matrix);
        std::vector<std::uint8_t> a(packedPitch * h), b(packedPitch * h), alphaA(w * h),
            alphaB(w * h);
        ASSERT_EQ(Rgb32ToYuy2Bgr(a.data(), packedPitch, rgb32.data(), 4 * w, w, h, matrix, 0), 1);
        // The exchanged image is a temporary that lives until the whole call has finished, which
        // is long enough for its data pointer.
        ASSERT_EQ(Rgb32ToYuy2Rgb(b.data(), packedPitch, SwapRedBlue(rgb32, 4).data(), 4 * w, w, h,
                                 matrix, 0),
                  1);
        EXPECT_EQ(a, b);
        // The alpha variants run bottom-up, so the flip is covered in both byte orders. Alpha is
        // not part of the exchange, and the two alpha planes must be identical.
        ASSERT_EQ(Rgb32ToYuy2AlphaBgr(a.data(), packedPitch, alphaA.data(), w, rgb32.data(), 4 * w,
                                      w, h, matrix, 1),
                  1);
        ASSERT_EQ(Rgb32ToYuy2AlphaRgb(b.data(), packedPitch, alphaB.data(), w,
                                      SwapRedBlue(rgb32, 4).data(), 4 * w, w, h, matrix, 1),
                  1);
        EXPECT_EQ(a, b);
        EXPECT_EQ(alphaA, alphaB);
        ASSERT_EQ(Rgb24ToYuy2Bgr(a.data(), packedPitch, rgb24.data(), 3 * w, w, h, matrix, 0), 1);
        ASSERT_EQ(Rgb24ToYuy2Rgb(b.data(), packedPitch, SwapRedBlue(rgb24, 3).data(), 3 * w, w, h,
                                 matrix, 0),
                  1);
        EXPECT_EQ(a, b);

        // Back to RGB32 from planar 4:2:2 and interlaced 4:2:0 planes.
        std::vector<std::uint8_t> y(w * h), cb(w * h), cr(w * h);
        for (int i = 0; i < w * h; ++i) {
            // The ramps stay within a byte over all 36 samples: luma ends at 191, Cb at 165 and Cr
            // at 60. Cb and Cr differ nearly everywhere, so mixing them up would change the
            // colours.
            y[i] = static_cast<std::uint8_t>(16 + i * 5);
            cb[i] = static_cast<std::uint8_t>(60 + i * 3);
            cr[i] = static_cast<std::uint8_t>(200 - i * 4);
        }
        std::vector<std::uint8_t> bgr(4 * w * h), red(4 * w * h);
        ASSERT_EQ(Planar422ToArgbFrameBgr(bgr.data(), 4 * w, y.data(), w, cb.data(), w / 2,
                                          cr.data(), w / 2, w, h, matrix, 0),
                  1);
        ASSERT_EQ(Planar422ToArgbFrameRgb(red.data(), 4 * w, y.data(), w, cb.data(), w / 2,
                                          cr.data(), w / 2, w, h, matrix, 0),
                  1);
        // Here the exchange is applied to the output: the red-first result, swapped, has to equal
        // the blue-first one.
        EXPECT_EQ(SwapRedBlue(red, 4), bgr);
        ASSERT_EQ(Interlaced420ToArgbFrameBgr(bgr.data(), 4 * w, y.data(), w, cb.data(), w / 2,
                                              cr.data(), w / 2, w, h, matrix, 1),
                  1);
        ASSERT_EQ(Interlaced420ToArgbFrameRgb(red.data(), 4 * w, y.data(), w, cb.data(), w / 2,
                                              cr.data(), w / 2, w, h, matrix, 1),
                  1);
        EXPECT_EQ(SwapRedBlue(red, 4), bgr);
        // `a` still holds the packed image from the RGB24 step. The fields overlap in it: with a
        // pitch of one row and a start one row later, field one's row k is field zero's row k + 1,
        // so the woven picture shows rows 0, 1, 1, 2, 2, 3. Both calls read the same data, which
        // is all this comparison needs.
        ASSERT_EQ(Yuy2FieldsToArgbFrameBgr(bgr.data(), 4 * w, a.data(), packedPitch,
                                           a.data() + packedPitch, packedPitch, w, h, matrix),
                  1);
        ASSERT_EQ(Yuy2FieldsToArgbFrameRgb(red.data(), 4 * w, a.data(), packedPitch,
                                           a.data() + packedPitch, packedPitch, w, h, matrix),
                  1);
        EXPECT_EQ(SwapRedBlue(red, 4), bgr);
    }
}

}  // namespace
