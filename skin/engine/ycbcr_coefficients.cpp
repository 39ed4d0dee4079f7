/*
 * Holds float weight tables between RGB and YCbCr and turns the BT.601 and BT.709 ones into 16-bit
 * fixed-point vectors. The first request for coefficients, or an explicit InitColourCoefficients,
 * runs Build once; it reads the tables through the range-checked accessors, quantises the weights
 * and fills a shared store that is only read afterwards. The scaled pair takes no part in this and
 * is handed out as float tables.
 */
#include "skin/engine/ycbcr_coefficients.h"

#include <cmath>
#include <mutex>

namespace skin::engine {

namespace {

// Rows: Y, Cb, Cr (forward) or R, G, B (inverse); columns R, G, B or Y, Cb, Cr.
constexpr ColourMatrix kBt709Forward = {{{0.212639f, 0.715169f, 0.072192f, 0.0f},
                                         {-0.114592f, -0.385409f, 0.5f, 0.0f},
                                         {0.5f, -0.454156f, -0.045844f, 0.0f},
                                         {0.0f, 0.0f, 0.0f, 1.0f}}};
constexpr ColourMatrix kBt709Inverse = {{{1.0f, 0.0f, 1.574722f, 0.0f},
                                         {1.0f, -0.187314f, -0.468207f, 0.0f},
                                         {1.0f, 1.855615f, 0.0f, 0.0f},
                                         {0.0f, 0.0f, 0.0f, 1.0f}}};
// The luma row sums to 1 and each chroma row to 0, so a grey input keeps its level and gets no
// chroma.
constexpr ColourMatrix kBt601Forward = {{{0.29895f, 0.587036f, 0.114014f, 0.0f},
                                         {-0.168701f, -0.331299f, 0.5f, 0.0f},
                                         {0.5f, -0.418701f, -0.081299f, 0.0f},
                                         {0.0f, 0.0f, 0.0f, 1.0f}}};
constexpr ColourMatrix kBt601Inverse = {{{1.0f, 0.0f, 1.401978f, 0.0f},
                                         {1.0f, -0.344116f, -0.714111f, 0.0f},
                                         {1.0f, 1.771973f, 0.0f, 0.0f},
                                         {0.0f, 0.0f, 0.0f, 1.0f}}};
constexpr ColourMatrix kScaledForward = {{{0.2988f, 0.5868f, 0.1144f, 0.0f},
                                          {-0.1610824f, -0.3162388f, 0.4773212f, 0.0f},
                                          {0.4773212f, -0.3996969f, -0.0776243f, 0.0f},
                                          {0.0f, 0.0f, 0.0f, 1.0f}}};
constexpr ColourMatrix kScaledInverse = {{{1.0f, 0.0f, 1.468613f, 0.0f},
                                          {1.0f, -0.3604871f, -0.7480668f, 0.0f},
                                          {1.0f, 1.856193f, 0.0f, 0.0f},
                                          {0.0f, 0.0f, 0.0f, 1.0f}}};

struct CoefficientStore {
    // [matrix 0 = BT.601, 1 = BT.709][blueFirst]
    ForwardCoefficients forward[2][2];
    InverseCoefficients inverse[2];
};

CoefficientStore g_store;
std::once_flag g_coefficientsBuilt;

// A 16-bit lane with 14 fraction bits holds values just under 2.0 at most. The largest weight
// stored, 1.855615, becomes 30402 and fits; 2.0 would be 32768 and would not.
CoefVector Replicated(int value) {
    CoefVector v{};
    for (std::int16_t& lane : v.lane) lane = static_cast<std::int16_t>(value);
    return v;
}

// Weights w0, w1, w2 of bytes 0, 1, 2 of each of two pixels; alpha lanes 0.
CoefVector PerByte(int w0, int w1, int w2) {
    CoefVector v{};
    for (int pixel = 0; pixel < 2; ++pixel) {
        v.lane[pixel * 4] = static_cast<std::int16_t>(w0);
        v.lane[pixel * 4 + 1] = static_cast<std::int16_t>(w1);
        v.lane[pixel * 4 + 2] = static_cast<std::int16_t>(w2);
    }
    return v;
}

void Build() {
    for (int matrix = 0; matrix < 2; ++matrix) {
        // The two numberings differ: matrix 0 is standard 2 (BT.601) and matrix 1 is standard 1
        // (BT.709).
        const int standard = matrix == 1 ? 1 : 2;
        int q[3][3];  // [Y, Cb, Cr][R, G, B]
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                q[row][column] = QuantiseQ14(ColourMatrixRgbToYuv(row, column, standard));
        for (int blueFirst = 0; blueFirst < 2; ++blueFirst) {
            // Red first: byte 0 is red. Blue first: the weights of bytes 0 and 2 exchange.
            const int first = blueFirst ? 2 : 0, last = blueFirst ? 0 : 2;
            // For BT.601 luma, red first gives 4898, 9618, 1868 and blue first 1868, 9618, 4898;
            // both sum to 16384, which is 1.0.
            ForwardCoefficients& f = g_store.forward[matrix][blueFirst];
            f.luma = PerByte(q[0][first], q[0][1], q[0][last]);
            f.cb = PerByte(q[1][first], q[1][1], q[1][last]);
            f.cr = PerByte(q[2][first], q[2][1], q[2][last]);
        }
        // One vector per colour term, so no byte-order index is needed. Y has weight 1 in each
        // row, and red has no Cb term and blue no Cr term, which leaves four.
        InverseCoefficients& inv = g_store.inverse[matrix];
        inv.redFromCr = Replicated(QuantiseQ14(ColourMatrixYuvToRgb(0, 2, standard)));
        inv.greenFromCb = Replicated(QuantiseQ14(ColourMatrixYuvToRgb(1, 1, standard)));
        inv.greenFromCr = Replicated(QuantiseQ14(ColourMatrixYuvToRgb(1, 2, standard)));
        inv.blueFromCb = Replicated(QuantiseQ14(ColourMatrixYuvToRgb(2, 1, standard)));
    }
}

bool InRange(int row, int column) { return row >= 0 && row < 4 && column >= 0 && column < 4; }

}  // namespace

// Gives a pointer to a static table that the caller must not free, or null for a standard other
// than 1 or 2.
const ColourMatrix* ColourMatrixRgbToYuv(int standard) {
    switch (standard) {
        case 1:
            return &kBt709Forward;
        case 2:
            return &kBt601Forward;
        default:
            return nullptr;
    }
}

const ColourMatrix* ColourMatrixYuvToRgb(int standard) {
    switch (standard) {
        case 1:
            return &kBt709Inverse;
        case 2:
            return &kBt601Inverse;
        default:
            return nullptr;
    }
}

// An unknown standard or an index outside 0 to 3 gives 0, which is also a genuine entry in the
// tables.
float ColourMatrixRgbToYuv(int row, int column, int standard) {
    const ColourMatrix* m = ColourMatrixRgbToYuv(standard);
    return m && InRange(row, column) ? m->m[row][column] : 0.0f;
}

float ColourMatrixYuvToRgb(int row, int column, int standard) {
    const ColourMatrix* m = ColourMatrixYuvToRgb(standard);
    return m && InRange(row, column) ? m->m[row][column] : 0.0f;
}

const ColourMatrix* ColourMatrixScaledPair(int inverse) {
    return inverse ? &kScaledInverse : &kScaledForward;
}

// Rounds to nearest with halves away from zero, as the cast truncates: -0.344116 scales to about
// -5637.997, less 0.5 is -5638.497, giving -5638.
int QuantiseQ14(float x) {
    const double scaled = static_cast<double>(x) * 16384.0;
    return static_cast<int>(static_cast<std::int64_t>(scaled >= 0 ? scaled + 0.5 : scaled - 0.5));
}

// Concurrent first callers wait until Build has finished. Build must not call this itself, or it
// would wait on its own completion.
void InitColourCoefficients() { std::call_once(g_coefficientsBuilt, Build); }

// Any nonzero matrix selects BT.709. The reference is to static storage and stays valid between
// calls.
const ForwardCoefficients& ForwardCoefficientsFor(int matrix, int blueFirst) {
    InitColourCoefficients();
    return g_store.forward[matrix ? 1 : 0][blueFirst ? 1 : 0];
}

const InverseCoefficients& InverseCoefficientsFor(int matrix) {
    InitColourCoefficients();
    return g_store.inverse[matrix ? 1 : 0];
}

}  // namespace skin::engine
