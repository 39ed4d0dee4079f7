/*
 * Fills rows of gradient pixels, one span per call. Two-colour spans turn a position into a pixel
 * through Ramp8, or interpolate the four channels in float. Radial and conical spans take
 * per-column terms, such as those SquaredDistanceSpan and DistanceTermsSpan produce, combine them
 * with the values of the current row, and look the result up through RampEntryAt. The column terms
 * must therefore be filled before the pixel span that reads them. The functions at the end forward
 * to the kernels that gradient_active names.
 */
#include "skin/engine/gradient_kernels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace skin::engine {

namespace {

constexpr float kConicalA = 2.1666667f;
constexpr float kConicalB = 1.2416667f;

// The processor's float-to-integer conversion: nearest, ties to even; NaN and values outside
// 32 bits give INT32_MIN.
std::int32_t Nearest(float v) {
    const float r = std::nearbyint(v);
    // The test is negated so that NaN, which fails every comparison, also takes this exit. It must
    // come before the cast, which is undefined for values outside the integer range.
    if (!(r >= -2147483648.0f && r < 2147483648.0f)) return INT32_MIN;
    return static_cast<std::int32_t>(r);
}

// The shift rounds towards minus infinity, so a small negative product gives -1, not 0.
int MulHi(int x, int w) { return (x * w) >> 16; }

// The i-th term of a progression evaluated four lanes at a time: lane (i mod 4) of the first
// group is first + lane x step, and every later group adds 4 x step to it.
struct Progression {
    // With first 10, step 2 and lane0 0 the lanes hold 10, 12, 14, 16 and advance is 8, so the
    // fifth value is 18. Rounding builds up separately in each lane, so replacing this with first
    // + i * step would change the low bits of long spans.
    float lanes[4];
    float advance;
    Progression(float first, float step, int lane0) : advance(4.0f * step) {
        for (int k = 0; k < 4; ++k) lanes[k] = first + static_cast<float>(k + lane0) * step;
    }
    // The next value in order, i = 0, 1, 2 ...
    float Next() {
        const float v = lanes[m_at];
        lanes[m_at] = lanes[m_at] + advance;
        m_at = (m_at + 1) & 3;
        return v;
    }

private:
    int m_at = 0;
};

}  // namespace

std::uint32_t RampEntryAt(const std::uint32_t* ramp, int rampSize, float position) {
    if (rampSize <= 0) return 0;
    if (std::isnan(position)) return ramp[0];
    // The limit has to come before Nearest, which turns any value too large for an int into
    // INT32_MIN. Without it a huge position would select the first entry instead of the last.
    const float limited = std::clamp(position, -1.0f, static_cast<float>(rampSize));
    return ramp[std::clamp(Nearest(limited), 0, rampSize - 1)];
}

namespace {

// Computes r2 to the power -1.5, so 4 gives 0.25 * 0.5 = 0.125. Zero gives infinity; when a caller
// multiplies that by zero the result is NaN, for which RampEntryAt returns the first entry.
float InverseCube(float r2) { return (1.0f / r2) * (1.0f / std::sqrt(r2)); }

}  // namespace

std::uint32_t Ramp8(std::uint32_t a, std::uint32_t b, int t) {
    // Only the low 16 bits of t count, read as signed: 65536 acts as 0, and so does the INT32_MIN
    // that Nearest returns for unusable values.
    const int t16 = static_cast<std::int16_t>(static_cast<std::uint16_t>(t));
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int ac = static_cast<int>((a >> shift) & 255),
                  bc = static_cast<int>((b >> shift) & 255);
        // The weight of a is t / 16384, worked in 32nds with 16 added to round. For a 200, b 100
        // and t 8192 the sum is 3200 + 1600 + 16 = 4816, and 4816 >> 5 is 150. Positions outside
        // 0..16384 extrapolate and are clamped to a byte.
        const int sum = 32 * bc + MulHi(t16, 128 * (ac - bc)) + 16;
        out |= static_cast<std::uint32_t>(std::min(255, std::max(0, sum) >> 5)) << shift;
    }
    return out;
}

namespace portable {

void GradientSpanFromPositions(std::uint32_t* dst, std::uint32_t a, std::uint32_t b,
                               const std::int16_t* positions, int n) {
    for (int i = 0; i < n; ++i) dst[i] = Ramp8(a, b, positions[i]);
}

void GradientSpan(std::uint32_t* dst, std::uint32_t a, std::uint32_t b, float start, float step,
                  int n) {
    // Lane offset 1 puts the first pixel at start + step rather than at start.
    Progression p(start, step, 1);
    for (int i = 0; i < n; ++i) dst[i] = Ramp8(a, b, Nearest(p.Next()));
}

void GradientSpanFloat(std::uint32_t* dst, const float* pA, const float* pB, float x, float scale,
                       float x0, const float* base, int n) {
    Progression pos(x - x0, 1.0f, 0);
    for (int i = 0; i < n; ++i) {
        const float at = pos.Next();
        std::uint32_t out = 0;
        for (int c = 0; c < 4; ++c) {
            const float v = base[c] + 0.5f + at * (pB[c] - pA[c]) * scale;
            const std::int32_t r = Nearest(v);
            // Channel c lands in byte c of the pixel. A NaN or a value beyond int arrives as
            // INT32_MIN, so it clamps to 0 even when it was large and positive.
            out |= static_cast<std::uint32_t>(std::clamp(r, 0, 255)) << (8 * c);
        }
        dst[i] = out;
    }
}

void SquaredDistanceSpan(float* dst, int n, float start, float step, float offset) {
    // The result depends on the column alone, so one filled array can serve as dx2 for many rows
    // while dy2 changes.
    Progression p(start + offset, step, 0);
    for (int i = 0; i < n; ++i) {
        const float x = p.Next();
        dst[i] = x * x;
    }
}

void DistanceTermsSpan(float* sq, float* quart, float* lin, int n, float start, float step,
                       float offset, float k) {
    Progression p(start + offset, step, 0);
    for (int i = 0; i < n; ++i) {
        const float x = p.Next();
        sq[i] = x * x;
        lin[i] = k * x;
        // The fourth power reuses the square just stored: x 3 with k 2 gives sq 9, lin 6 and quart
        // 81.
        quart[i] = sq[i] * sq[i];
    }
}

void RadialGradientSpan(std::uint32_t* dst, int n, const float* dx2, float dy2,
                        const std::uint32_t* ramp, int rampSize, float scale) {
    // The position is the distance times scale: dx2 9, dy2 16 and scale 10 give 5 * 10, entry 50
    // of a long enough ramp.
    for (int i = 0; i < n; ++i)
        dst[i] = RampEntryAt(ramp, rampSize, scale * std::sqrt(dx2[i] + dy2));
}

void ConicalGradientSpan(std::uint32_t* dst, int n, const float* quart, const float* sq,
                         const float* lin, float k, float y2, const std::uint32_t* ramp,
                         int rampSize, float offset) {
    for (int i = 0; i < n; ++i) {
        const float r2 = sq[i] + y2;
        // Here quart carries the factor kConicalB and k is added as given, while the uniform form
        // below scales k and adds quart plain. The two sums are not interchangeable.
        const float v =
            (sq[i] * kConicalA * y2 + quart[i] * kConicalB + k) * lin[i] * InverseCube(r2) + offset;
        dst[i] = RampEntryAt(ramp, rampSize, v);
    }
}

void ConicalGradientSpanUniform(std::uint32_t* dst, int n, const float* quart, const float* sq,
                                float k, float y2, float m, const std::uint32_t* ramp, int rampSize,
                                float offset) {
    for (int i = 0; i < n; ++i) {
        const float r2 = sq[i] + y2;
        // The single factor m stands where the other form has lin[i], so no linear array is
        // needed.
        const float v =
            (sq[i] * kConicalA * y2 + quart[i] + kConicalB * k) * m * InverseCube(r2) + offset;
        dst[i] = RampEntryAt(ramp, rampSize, v);
    }
}

void NegateFloatSpan(float* dst, const float* src, int n) {
    // Subtracting from zero yields +0 for a zero of either sign, whereas a unary minus would turn
    // +0 into -0.
    for (int i = 0; i < n; ++i) dst[i] = 0.0f - src[i];
}

void ClampedCoordinateSpan(std::int32_t* outA, std::int32_t* outB, int n, float lo, float hi,
                           float p, float q, int start, int step) {
    for (int i = 0; i < n; ++i) {
        // Each coordinate is computed afresh from i in 64 bits, so no rounding error builds up
        // along the span and start + i * step cannot wrap.
        const float x = static_cast<float>(static_cast<std::int64_t>(start) +
                                           static_cast<std::int64_t>(i) * step);
        // The upper limit is applied last, so hi wins if lo is above it. outA follows x and outB
        // runs against it: with p and q 10, x 0, 1, 2 and wide limits give 10, 11, 12 and 10, 9,
        // 8.
        outA[i] = Nearest(std::min(std::max(p + x, lo), hi));
        outB[i] = Nearest(std::min(std::max(q - x, lo), hi));
    }
}

}  // namespace portable

void GradientSpanFromPositions(std::uint32_t* dst, std::uint32_t a, std::uint32_t b,
                               const std::int16_t* positions, int n) {
    // The namespace must be spelled out here and in the forwards below, since an unqualified call
    // would find the enclosing function and recurse.
    gradient_active::GradientSpanFromPositions(dst, a, b, positions, n);
}

void GradientSpan(std::uint32_t* dst, std::uint32_t a, std::uint32_t b, float start, float step,
                  int n) {
    gradient_active::GradientSpan(dst, a, b, start, step, n);
}

void GradientSpanFloat(std::uint32_t* dst, const float* pA, const float* pB, float x, float scale,
                       float x0, const float* base, int n) {
    gradient_active::GradientSpanFloat(dst, pA, pB, x, scale, x0, base, n);
}

void SquaredDistanceSpan(float* dst, int n, float start, float step, float offset) {
    gradient_active::SquaredDistanceSpan(dst, n, start, step, offset);
}

void DistanceTermsSpan(float* sq, float* quart, float* lin, int n, float start, float step,
                       float offset, float k) {
    gradient_active::DistanceTermsSpan(sq, quart, lin, n, start, step, offset, k);
}

void RadialGradientSpan(std::uint32_t* dst, int n, const float* dx2, float dy2,
                        const std::uint32_t* ramp, int rampSize, float scale) {
    gradient_active::RadialGradientSpan(dst, n, dx2, dy2, ramp, rampSize, scale);
}

void ConicalGradientSpan(std::uint32_t* dst, int n, const float* quart, const float* sq,
                         const float* lin, float k, float y2, const std::uint32_t* ramp,
                         int rampSize, float offset) {
    gradient_active::ConicalGradientSpan(dst, n, quart, sq, lin, k, y2, ramp, rampSize, offset);
}

void ConicalGradientSpanUniform(std::uint32_t* dst, int n, const float* quart, const float* sq,
                                float k, float y2, float m, const std::uint32_t* ramp, int rampSize,
                                float offset) {
    gradient_active::ConicalGradientSpanUniform(dst, n, quart, sq, k, y2, m, ramp, rampSize,
                                                offset);
}

void NegateFloatSpan(float* dst, const float* src, int n) {
    gradient_active::NegateFloatSpan(dst, src, n);
}

void ClampedCoordinateSpan(std::int32_t* outA, std::int32_t* outB, int n, float lo, float hi,
                           float p, float q, int start, int step) {
    gradient_active::ClampedCoordinateSpan(outA, outB, n, lo, hi, p, q, start, step);
}

}  // namespace skin::engine
