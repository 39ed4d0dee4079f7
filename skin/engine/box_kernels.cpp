/*
 * Holds the plain C++ box-filter kernels and the entry points that forward to the build selected
 * at compile time. The vertical kernel turns several source rows into one row of float quadruples,
 * and the horizontal one turns those into finished pixels. In both, the first and last taps carry
 * fractional weights and the ones between count fully.
 */
#include "skin/engine/box_kernels.h"

#include <algorithm>
#include <cmath>

namespace skin::engine {

namespace {

const std::uint32_t* RowAt(const std::uint32_t* src, int pitch, int row) {
    // The pitch is in bytes, hence the step through a byte pointer.
    return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const unsigned char*>(src) +
                                                  static_cast<std::ptrdiff_t>(pitch) * row);
}

float ChannelOf(std::uint32_t p, int c) { return static_cast<float>((p >> (8 * c)) & 255); }

}  // namespace

namespace portable {

void BoxSumColumns(float* dst, const std::uint32_t* src, int n, int pitch,
                   const BoxCoverage& weights, const float* scale, int taps, bool saturate) {
    for (int k = 0; k < n; ++k) {
        for (int c = 0; c < 4; ++c) {
            float acc = ChannelOf(src[k], c) * weights.first;
            std::uint32_t middle = 0;
            for (int r = 1; r < taps - 1; ++r) {
                middle += (RowAt(src, pitch, r)[k] >> (8 * c)) & 255;
                // Limited after each addition, as a 16-bit lane would be: 257 rows of 255 reach
                // exactly 65535, and further ones add nothing.
                if (saturate) middle = std::min<std::uint32_t>(middle, 65535);
            }
            acc = acc + static_cast<float>(middle);
            // With a single tap, row 0 is also the last row and must not be counted twice.
            if (taps > 1) acc = acc + ChannelOf(RowAt(src, pitch, taps - 1)[k], c) * weights.last;
            dst[k * 4 + c] = acc * scale[c];
        }
    }
}

void BoxResolveRow(std::uint32_t* dst, int n, const float* src, const BoxCoverage* weights,
                   const int* taps, const float* scale) {
    int k = 0;
    for (int j = 0; j < n; ++j) {
        std::uint32_t pixel = 0;
        const int t = taps[j];
        for (int c = 0; c < 4; ++c) {
            float acc = src[k * 4 + c] * weights[j].first;
            for (int m = 1; m < t - 1; ++m) acc = acc + src[(k + m) * 4 + c];
            if (t > 1) acc = acc + src[(k + t - 1) * 4 + c] * weights[j].last;
            // Under the default rounding mode ties go to even, so 2.5 gives 2 and 3.5 gives 4.
            const float v = std::nearbyint(acc * scale[c]);
            // Limited while still a float, so the conversion to an integer stays in range.
            const std::uint32_t byte = v <= 0.0f     ? 0u
                                       : v >= 255.0f ? 255u
                                                     : static_cast<std::uint32_t>(v);
            pixel |= byte << (8 * c);
        }
        dst[j] = pixel;
        // The last quadruple is shared with the next pixel: taps 3, 2, 1 start at 0, 2 and 3.
        // After a single tap the next pixel reads the same quadruple again.
        k += t > 1 ? t - 1 : 0;
    }
}

}  // namespace portable

void BoxSumColumns(float* dst, const std::uint32_t* src, int n, int pitch,
                   const BoxCoverage& weights, const float* scale, int taps) {
    box_active::BoxSumColumns(dst, src, n, pitch, weights, scale, taps, false);
}

void BoxSumColumnsFast(float* dst, const std::uint32_t* src, int n, int pitch,
                       const BoxCoverage& weights, const float* scale, int taps) {
    // Matches BoxSumColumns as long as no channel's middle rows add up to more than 65535.
    box_active::BoxSumColumns(dst, src, n, pitch, weights, scale, taps, true);
}

void BoxResolveRow(std::uint32_t* dst, int n, const float* src, const BoxCoverage* weights,
                   const int* taps, const float* scale) {
    box_active::BoxResolveRow(dst, n, src, weights, taps, scale);
}

}  // namespace skin::engine
