/*
 * Scales 32-bit rows to three quarters of their width, and rows of 4-byte pixel pairs with shared
 * colour bytes to any size. The first job reads source indexes and 8-bit weights from process-wide
 * tables, filled on first use under a lock and published by an atomic flag. The second unpacks two
 * source rows to floats, blends them and packs the result into pairs again. Both hand their rows
 * to stretch_active; the portable functions take the same arguments and do the arithmetic in plain
 * C++. Pitches are in bytes.
 */
#include "skin/engine/row_stretch.h"

#include <atomic>
#include <cmath>
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>

#include "skin/engine/engine_memory.h"
#include "skin/engine/float_math.h"

namespace skin::engine {

namespace {

// For output pixel i, index is the left source pixel and fraction the weight of its right
// neighbour in 256ths.
struct StretchTables {
    alignas(16) std::int32_t index[kStretchTableSize];
    alignas(8) std::uint8_t fraction[kStretchTableSize];
};

// The tables live for the process; "freeing" them only marks them missing so that a stretch
// running on another thread never reads released memory.
StretchTables g_tables;
std::atomic<bool> g_built{false};
std::mutex g_buildLock;

// Output pixels 0, 1, 2, 3 get indexes 0, 1, 2, 4 and fractions 0, 85, 170, 0, so four source
// pixels make three. The factor lies just above 4/3, which keeps every third product from falling
// below its whole number.
void Fill() {
    for (int i = 0; i < kStretchTableSize; ++i) {
        const float a = static_cast<float>(i) * 1.3333334f;
        g_tables.index[i] = static_cast<std::int32_t>(a);
        g_tables.fraction[i] = static_cast<std::uint8_t>(FloatRemainder(a, 1.0f) * 256.0f);
    }
}

const StretchTables& Tables() {
    // The acquire load pairs with the release store in BuildStretchTables: a thread that reads
    // true also sees the filled entries.
    if (!g_built.load(std::memory_order_acquire)) BuildStretchTables();
    return g_tables;
}

// The pitch counts bytes, so the step is made on a byte pointer before casting back to pixels.
std::uint32_t* StretchRow(std::uint32_t* base, int pitch, int row) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(base) +
                                            static_cast<std::ptrdiff_t>(pitch) * row);
}

const std::uint32_t* StretchRow(const std::uint32_t* base, int pitch, int row) {
    return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(base) +
                                                  static_cast<std::ptrdiff_t>(pitch) * row);
}

const std::uint8_t* StretchRow(const std::uint8_t* base, int pitch, int row) {
    return base + static_cast<std::ptrdiff_t>(pitch) * row;
}

std::uint8_t* StretchRow(std::uint8_t* base, int pitch, int row) {
    return base + static_cast<std::ptrdiff_t>(pitch) * row;
}

// Blends each byte channel alone, with w from 0 to 255. For 100 and 200 at w = 85 it gives (171 x
// 100 + 85 x 200) >> 8 = 133.
std::uint32_t Mix(std::uint32_t p, std::uint32_t q, std::uint32_t w) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t a = p >> shift & 0xFF, b = q >> shift & 0xFF;
        out |= (((256 - w) * a + w * b) >> 8) << shift;
    }
    return out;
}

using Sample = YuyvSample;

// Each pixel has its own first component, from byte 0 or 2 of its pair, and shares bytes 1 and 3.
// An odd width still reads the whole last pair: width 5 needs 12 bytes.
void Unpack(const std::uint8_t* row, int width, Sample* out) {
    for (int x = 0; x < width; ++x) {
        const std::uint8_t* pair = row + 4 * (x / 2);
        out[x] = {{static_cast<float>(pair[(x & 1) * 2]), static_cast<float>(pair[1]),
                   static_cast<float>(pair[3]), 0.0f}};
    }
}

int RoundToByte(float v) {
    const float r = std::nearbyint(v);  // ties to even, as the vector conversion rounds
    return r <= 0.0f ? 0 : r >= 255.0f ? 255 : static_cast<int>(r);
}

}  // namespace

namespace portable {

void StretchRow(std::uint32_t* dst, const std::uint32_t* src, int srcWidth, int length,
                const std::int32_t* index, const std::uint8_t* fraction) {
    for (int j = 0; j < length; ++j) {
        const int k = index[j];
        const std::uint32_t w = fraction[j];
        if (k >= srcWidth) {
            dst[j] = 0;  // wholly beyond the source row
        } else if (w == 0) {
            dst[j] = src[k];
        } else {
            // The last source pixel has no right neighbour and is blended with zero, which also
            // avoids reading past the row.
            dst[j] = Mix(src[k], k + 1 < srcWidth ? src[k + 1] : 0, w);
        }
    }
}

void ScaleSampleRow(YuyvSample* out, const YuyvSample* upper, const YuyvSample* lower, int srcW,
                    int outW, float fy, float sx) {
    auto mixed = [&](int k, int c) { return (1.0f - fy) * upper[k].v[c] + fy * lower[k].v[c]; };
    float u = 0.0f;
    for (int x = 0; x < outW; ++x, u += sx) {
        const int k = static_cast<int>(u);
        // The summed position can reach srcW, for one when an odd width was rounded up: srcW 3 and
        // dstW 3 give outW 4, and x = 3 lands on k = 3.
        if (k >= srcW) {
            out[x] = {};
            continue;
        }
        const float fx = u - static_cast<float>(k);
        for (int c = 0; c < 4; ++c) {
            float v = (1.0f - fx) * mixed(k, c);
            if (k + 1 < srcW) v = v + fx * mixed(k + 1, c);
            // Storing whole numbers from 0 to 255 makes the caller's later integer casts exact.
            out[x].v[c] = static_cast<float>(RoundToByte(v));
        }
    }
}

}  // namespace portable

void BuildStretchTables() {
    std::lock_guard lock(g_buildLock);
    Fill();
    // The flag is set only after Fill, so no reader takes half-filled tables for ready.
    g_built.store(true, std::memory_order_release);
}

void FreeStretchTables() {
    std::lock_guard lock(g_buildLock);
    // The next call that needs the tables fills them again with the same values.
    g_built.store(false, std::memory_order_release);
}

void StretchTableEntry(int i, std::int32_t* index, std::uint8_t* fraction) {
    const StretchTables& t = Tables();
    *index = t.index[i];
    *fraction = t.fraction[i];
}

int StretchRowsThreeQuarters(std::uint32_t* dst, int length, int dstPitch, const std::uint32_t* src,
                             int srcWidth, int srcPitch, int rows) {
    // The tables hold kStretchTableSize entries, so a longer row is refused. Zero rows draw
    // nothing but still return 1.
    if (!dst || !src || length > kStretchTableSize) return 0;
    const StretchTables& t = Tables();
    for (int r = 0; r < rows; ++r) {
        std::uint32_t* d = StretchRow(dst, dstPitch, r);
        const std::uint32_t* s = StretchRow(src, srcPitch, r);
        stretch_active::StretchRow(d, s, srcWidth, length, t.index, t.fraction);
    }
    return 1;
}

int ScaleYuyvBilinear(std::uint8_t* dst, int dstPitch, int dstW, int dstH, const std::uint8_t* src,
                      int srcPitch, int srcW, int srcH) {
    if (!dst || !src || dstW <= 0 || dstH <= 0 || srcW <= 0 || srcH <= 0) return 0;
    // Output is written in whole pairs, so an odd width is rounded up: dstW 5 writes 6 pixels, and
    // each destination row needs 12 bytes.
    const int outW = (dstW + 1) & ~1;
    ScratchArray<Sample> rows(2 * static_cast<std::size_t>(srcW));
    ScratchArray<Sample> out(static_cast<std::size_t>(outW));
    if (!rows || !out) return 0;
    Sample* upper = rows.get();
    Sample* lower = upper + srcW;
    const float sx = static_cast<float>(srcW) / static_cast<float>(dstW);
    const float sy = static_cast<float>(srcH) / static_cast<float>(dstH);
    float y = 0.0f;
    for (int i = 0; i < dstH; ++i, y += sy) {
        const int e = static_cast<int>(y);
        if (e >= srcH) continue;  // only through the rounding of the summed position
        const float fy = FloatRemainder(y, 1.0f);
        Unpack(StretchRow(src, srcPitch, e), srcW, upper);
        // Below the last source row the lower samples are zero, so a position between the two
        // fades toward zero.
        if (e + 1 < srcH)
            Unpack(StretchRow(src, srcPitch, e + 1), srcW, lower);
        else
            for (int x = 0; x < srcW; ++x) lower[x] = {};
        stretch_active::ScaleSampleRow(out.get(), upper, lower, srcW, outW, fy, sx);
        std::uint8_t* d = StretchRow(dst, dstPitch, i);
        for (int x = 0; x < outW; x += 2) {
            const Sample& a = out[x];
            const Sample& b = out[x + 1];
            d[2 * x] = static_cast<std::uint8_t>(a.v[0]);
            // The shared bytes are the mean of both pixels, rounded down: 101 and 104 give 102.
            d[2 * x + 1] = static_cast<std::uint8_t>(
                (static_cast<int>(a.v[1]) + static_cast<int>(b.v[1])) >> 1);
            d[2 * x + 2] = static_cast<std::uint8_t>(b.v[0]);
            d[2 * x + 3] = static_cast<std::uint8_t>(
                (static_cast<int>(a.v[2]) + static_cast<int>(b.v[2])) >> 1);
        }
    }
    return 1;
}

}  // namespace skin::engine
