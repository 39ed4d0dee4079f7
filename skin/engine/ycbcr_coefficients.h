// The colour matrices between the engine's RGB pixels and YCbCr (full range: luma 0..255, chroma
// centred on 128), and the Q14 coefficient vectors the conversion kernels read.
//
// Two standards are converted: BT.709 and BT.601. The image and row routines select them with
// `matrix` (1 = BT.709, 0 = BT.601); the matrix accessors number them 1 = BT.709, 2 = BT.601.
// A third pair, with its chroma scaled by 0.954642, is offered by the accessors only.
//
// `InitColourCoefficients` fills the vectors once (the engine's start-up calls it); until then
// the vectors are those of the first call made by any conversion, which builds them itself.
#pragma once

#include <cstdint>

namespace skin::engine {

// A 4 x 4 single-precision matrix, rows = outputs, columns = inputs (Y, Cb, Cr or R, G, B), the
// fourth row and column the identity.
struct ColourMatrix {
    float m[4][4];
};

// The RGB-to-YCbCr and YCbCr-to-RGB matrices of standard 1 (BT.709) or 2 (BT.601); null for any
// other standard. Cb and Cr are taken relative to 128.
const ColourMatrix* ColourMatrixRgbToYuv(int standard);
const ColourMatrix* ColourMatrixYuvToRgb(int standard);
// One coefficient (row, column 0..3) of those matrices; 0 for another standard or index.
float ColourMatrixRgbToYuv(int row, int column, int standard);
float ColourMatrixYuvToRgb(int row, int column, int standard);
// The third pair: `inverse` 0 gives RGB to YCbCr, anything else YCbCr to RGB.
const ColourMatrix* ColourMatrixScaledPair(int inverse);

// x x 16384 rounded half away from zero.
int QuantiseQ14(float x);

// Eight signed 16-bit lanes, the form a vector kernel loads in one step.
struct alignas(16) CoefVector {
    std::int16_t lane[8];
};

// The forward (RGB to YCbCr) weights of one standard for one byte order, per 16-bit lane of two
// unpacked pixels: lanes 0-2 and 4-6 weigh bytes 0-2 of the first and second pixel, lanes 3 and
// 7 (alpha) are 0.
struct ForwardCoefficients {
    CoefVector luma;
    CoefVector cb;
    CoefVector cr;
};

// The inverse (YCbCr to RGB) weights of one standard, each in all eight lanes: red from Cr,
// green from Cb, green from Cr, blue from Cb.
struct InverseCoefficients {
    CoefVector redFromCr;
    CoefVector greenFromCb;
    CoefVector greenFromCr;
    CoefVector blueFromCb;
};

// Computes every Q14 coefficient from the matrices (through the element accessors) and stores the
// vectors of both standards and both byte orders. Idempotent and safe to call from any thread.
void InitColourCoefficients();

// The vectors of `matrix` (non-zero = BT.709, 0 = BT.601) for `blueFirst` (non-zero: bytes 0, 1,
// 2 are blue, green, red, the engine's order; 0: red, green, blue). Built on first use.
const ForwardCoefficients& ForwardCoefficientsFor(int matrix, int blueFirst);
const InverseCoefficients& InverseCoefficientsFor(int matrix);

}  // namespace skin::engine
