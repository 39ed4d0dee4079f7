/*
 * Pins the YCbCr conversion coefficients to a fixed integer table for BT.709 and BT.601. The float
 * matrices are quantised and compared with the table, then the stored 16-bit vectors are compared
 * with the same table, so both forms must carry the same numbers. The remaining tests cover
 * refused arguments and the rounding rule on which the quantised values depend.
 */
#include "skin/engine/ycbcr_coefficients.h"

#include <gtest/gtest.h>

namespace {

using namespace skin::engine;

// Coefficients in Q14, where 16384 stands for 1.0. Each forward luma row adds up to 16384 (3484 +
// 11717 + 1183) and each chroma row to 0, so a grey keeps its level and gets no colour. The
// largest inverse entry, 30402, still fits a signed 16-bit lane; 2.0 would not.
struct Q14Case {
    int standard;       // accessor numbering: 1 = BT.709, 2 = BT.601
    int forward[3][3];  // Y, Cb, Cr from R, G, B
    int inverse[4];     // R from Cr, G from Cb, G from Cr, B from Cb
};

constexpr Q14Case kQ14[] = {
    {1,
     {{3484, 11717, 1183}, {-1877, -6315, 8192}, {8192, -7441, -751}},
     {25800, -3069, -7671, 30402}},
    {2,
     {{4898, 9618, 1868}, {-2764, -5428, 8192}, {8192, -6860, -1332}},
     {22970, -5638, -11700, 29032}},
};

TEST(YcbcrCoefficientsTest, MatricesQuantiseToTheQ14Table) {
    for (const Q14Case& c : kQ14) {
        SCOPED_TRACE(c.standard);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                EXPECT_EQ(QuantiseQ14(ColourMatrixRgbToYuv(row, column, c.standard)),
                          c.forward[row][column])
                    << row << "," << column;
        // Column 0 is luma, column 1 Cb and column 2 Cr; rows are R, G, B.
        EXPECT_EQ(QuantiseQ14(ColourMatrixYuvToRgb(0, 2, c.standard)), c.inverse[0]);
        EXPECT_EQ(QuantiseQ14(ColourMatrixYuvToRgb(1, 1, c.standard)), c.inverse[1]);
        EXPECT_EQ(QuantiseQ14(ColourMatrixYuvToRgb(1, 2, c.standard)), c.inverse[2]);
        EXPECT_EQ(QuantiseQ14(ColourMatrixYuvToRgb(2, 1, c.standard)), c.inverse[3]);
    }
}

TEST(YcbcrCoefficientsTest, StoredVectorsCarryTheTableInByteOrder) {
    // Runs ahead of the first read of the stored vectors below.
    InitColourCoefficients();
    for (const Q14Case& c : kQ14) {
        // Two numberings are in use: the matrix accessors take 1 or 2, the vector accessors take 1
        // for BT.709 and 0 for BT.601.
        const int matrix = c.standard == 1 ? 1 : 0;
        const ForwardCoefficients& red = ForwardCoefficientsFor(matrix, 0);
        const ForwardCoefficients& blue = ForwardCoefficientsFor(matrix, 1);
        const CoefVector* redRows[3] = {&red.luma, &red.cb, &red.cr};
        const CoefVector* blueRows[3] = {&blue.luma, &blue.cb, &blue.cr};
        for (int row = 0; row < 3; ++row) {
            // Each vector holds the same four lanes twice, one set per pixel.
            for (int pixel = 0; pixel < 2; ++pixel) {
                const std::int16_t* r = redRows[row]->lane + 4 * pixel;
                const std::int16_t* b = blueRows[row]->lane + 4 * pixel;
                // Red first: bytes R, G, B. Blue first: bytes B, G, R.
                EXPECT_EQ(r[0], c.forward[row][0]);
                EXPECT_EQ(r[1], c.forward[row][1]);
                EXPECT_EQ(r[2], c.forward[row][2]);
                EXPECT_EQ(b[0], c.forward[row][2]);
                EXPECT_EQ(b[1], c.forward[row][1]);
                EXPECT_EQ(b[2], c.forward[row][0]);
                // The fourth lane falls on the pixel's fourth byte; zero keeps that byte out of
                // the sum.
                EXPECT_EQ(r[3], 0);
                EXPECT_EQ(b[3], 0);
            }
        }
        const InverseCoefficients& inv = InverseCoefficientsFor(matrix);
        // An inverse vector repeats a single coefficient in all eight lanes.
        for (int lane = 0; lane < 8; ++lane) {
            EXPECT_EQ(inv.redFromCr.lane[lane], c.inverse[0]);
            EXPECT_EQ(inv.greenFromCb.lane[lane], c.inverse[1]);
            EXPECT_EQ(inv.greenFromCr.lane[lane], c.inverse[2]);
            EXPECT_EQ(inv.blueFromCb.lane[lane], c.inverse[3]);
        }
    }
}

TEST(YcbcrCoefficientsTest, AccessorsRefuseUnknownStandardsAndIndices) {
    for (int standard : {0, 3, -1}) {
        EXPECT_EQ(ColourMatrixRgbToYuv(standard), nullptr);
        EXPECT_EQ(ColourMatrixYuvToRgb(standard), nullptr);
        // A refused element reads as 0.0, which is also a genuine entry, as (3, 0) below shows;
        // only the pointer form tells the two apart.
        EXPECT_EQ(ColourMatrixRgbToYuv(0, 0, standard), 0.0f);
        EXPECT_EQ(ColourMatrixYuvToRgb(0, 0, standard), 0.0f);
    }
    EXPECT_EQ(ColourMatrixRgbToYuv(4, 0, 1), 0.0f);
    EXPECT_EQ(ColourMatrixYuvToRgb(0, -1, 2), 0.0f);
    // The fourth row and column are the identity.
    EXPECT_EQ(ColourMatrixRgbToYuv(3, 3, 1), 1.0f);
    EXPECT_EQ(ColourMatrixYuvToRgb(3, 0, 2), 0.0f);
    // The scaled pair: chroma rows of the forward matrix sum to zero, luma to one.
    const ColourMatrix* scaled = ColourMatrixScaledPair(0);
    ASSERT_NE(scaled, nullptr);
    EXPECT_NEAR(scaled->m[0][0] + scaled->m[0][1] + scaled->m[0][2], 1.0f, 1e-6f);
    EXPECT_NEAR(scaled->m[1][0] + scaled->m[1][1] + scaled->m[1][2], 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(ColourMatrixScaledPair(1)->m[0][2], 1.468613f);
}

TEST(YcbcrCoefficientsTest, QuantisingRoundsHalfAwayFromZero) {
    EXPECT_EQ(QuantiseQ14(0.5f), 8192);
    EXPECT_EQ(QuantiseQ14(-0.5f), -8192);
    // Dividing by a power of two is exact, so these are true halves. Truncation would give 1 and
    // -1, and adding 0.5 before rounding down would turn -1.5 into -1.
    EXPECT_EQ(QuantiseQ14(1.5f / 16384), 2);
    EXPECT_EQ(QuantiseQ14(-1.5f / 16384), -2);
    EXPECT_EQ(QuantiseQ14(0.0f), 0);
}

}  // namespace
