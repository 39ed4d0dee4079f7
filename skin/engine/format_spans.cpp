/*
 * Converts pixel and sample layouts in two layers. The entry functions deal with images, fields
 * and group or tail counts, reduce them to plain element counts, and pass these to the kernels
 * behind formats_active. The portable kernels handle one element at a time and define the exact
 * result. The SSE2 kernels call them for their leftovers, so a formula changed in one build must
 * change in the other, or pixels within a single row would disagree.
 */
#include "skin/engine/format_spans.h"

#include <cstddef>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif
#include <chrono>

namespace skin::engine {

namespace {

// Pixel pairs of a 4:2:2 span: four to a group of eight pixels, then two (8) and one (4) more.
int PackedPairs(int groups, int tail) {
    // Three groups with tail 12 give 12 + 2 + 1 = 15 pairs, that is 30 pixels. Tail bits other
    // than 8 and 4 are ignored.
    return groups * 4 + ((tail & 8) ? 2 : 0) + ((tail & 4) ? 1 : 0);
}

template <typename T>
T* Row(T* base, int pitch, int row) {
    // The pitch is widened before the multiplication, so a tall image cannot overflow int, and a
    // negative pitch steps backwards through memory.
    return base + static_cast<std::ptrdiff_t>(pitch) * row;
}

}  // namespace

namespace portable {

void ExpandRgb24Kernel(std::uint32_t* dst, const std::uint8_t* src, std::uint32_t alpha, int groups,
                       int tail) {
    const int n = groups * 5 + tail;
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* s = src + 3 * i;
        // Source bytes 0x10, 0x20, 0x30 with alpha 0xFF000000 give 0xFF302010. The alpha is ORed
        // in whole, so any low bits set in it would show up in the colour.
        dst[i] = (static_cast<std::uint32_t>(s[0]) | static_cast<std::uint32_t>(s[1]) << 8 |
                  static_cast<std::uint32_t>(s[2]) << 16) |
                 alpha;
    }
}

void SetColourKeepAlpha(std::uint32_t* pixels, int count, std::uint32_t colour) {
    for (int i = 0; i < count; ++i) pixels[i] = (pixels[i] & 0xFF000000u) | (colour & 0xFFFFFFu);
}

void ModulatePixels(std::uint32_t* pixels, int count, std::uint32_t colour) {
    for (int i = 0; i < count; ++i) {
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const std::uint32_t b = pixels[i] >> shift & 0xFF, c = colour >> shift & 0xFF;
            // Adding 255 before the shift makes a factor of 255 leave the byte unchanged: 128 *
            // 255 + 255 = 32895, and 32895 >> 8 is 128. A factor of 0 gives 0.
            out |= ((b * c + 255) >> 8) << shift;
        }
        pixels[i] = out;
    }
}

void SplitPacked(const std::uint8_t* src, std::uint8_t* y, std::uint8_t* cb, std::uint8_t* cr,
                 int pairs, bool lumaFirst) {
    const int luma = lumaFirst ? 0 : 1, blue = lumaFirst ? 1 : 0, red = lumaFirst ? 3 : 2;
    for (int p = 0; p < pairs; ++p) {
        const std::uint8_t* q = src + 4 * p;
        y[2 * p] = q[luma];
        y[2 * p + 1] = q[luma + 2];
        cb[p] = q[blue];
        cr[p] = q[red];
    }
}

void NarrowWords(std::uint8_t* dst, const std::uint16_t* src, int n) {
    for (int i = 0; i < n; ++i) dst[i] = static_cast<std::uint8_t>(src[i] & 0xFF);
}

void WidenBytes(std::uint16_t* dst, const std::uint8_t* src, int n) {
    // Repeating the byte in both halves spans the full range: 0 stays 0 and 255 becomes 65535.
    for (int i = 0; i < n; ++i) dst[i] = static_cast<std::uint16_t>(src[i] * 257);
}

}  // namespace portable

void ExpandRgb24Row(std::uint32_t* dst, const std::uint8_t* src, std::uint32_t alpha, int n) {
    if (n <= 0) return;
    // Using n - 1 keeps at least one pixel for the tail. Ten pixels make one group and a tail of
    // 5; two groups would load 16 bytes from offset 15 and read one byte past the 30-byte row.
    const int groups = (n - 1) / 5;
    formats_active::ExpandRgb24Kernel(dst, src, alpha, groups, n - 5 * groups);
}

void ExpandRgb24Image(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch,
                      int skip, int width, int rows, int flip) {
    if (skip || !dst || !src) return;
    // Only the source order is reversed by flip: with 4 rows, destination row 0 takes source row
    // 3.
    for (int r = 0; r < rows; ++r)
        ExpandRgb24Row(reinterpret_cast<std::uint32_t*>(Row(dst, dstPitch, r)),
                       Row(src, srcPitch, flip ? rows - 1 - r : r), 0xFF000000u, width);
}

void ExpandRgb24Fields(std::uint8_t* dstA, int pitchA, std::uint8_t* dstB, int pitchB,
                       const std::uint8_t* src, int srcPitch, int skip, int width, int rows,
                       int flip) {
    // The width has to be refused here as well as in ExpandRgb24Row, because a negative one would
    // become a huge size in the memcpy below.
    if (skip || !dstA || !dstB || !src || width <= 0) return;
    auto source = [&](int r) { return Row(src, srcPitch, flip ? rows - 1 - r : r); };
    const int pairs = rows / 2;
    for (int k = 0; k < pairs; ++k) {
        ExpandRgb24Row(reinterpret_cast<std::uint32_t*>(Row(dstA, pitchA, k)), source(2 * k),
                       0xFF000000u, width);
        ExpandRgb24Row(reinterpret_cast<std::uint32_t*>(Row(dstB, pitchB, k)), source(2 * k + 1),
                       0xFF000000u, width);
    }
    if (rows & 1) {
        // With 5 rows the loop has filled rows 0 and 1 of each image, and this fills row 2. Under
        // flip, source(rows - 1) is the first stored row.
        ExpandRgb24Row(reinterpret_cast<std::uint32_t*>(Row(dstA, pitchA, pairs)), source(rows - 1),
                       0xFF000000u, width);
        // The row's pixels, not the pitch: the last row of an image may end at its pixels.
        std::memcpy(Row(dstB, pitchB, pairs), Row(dstA, pitchA, pairs),
                    static_cast<std::size_t>(width) * 4);
    }
}

void SplitYuyvToPlanes(const std::uint8_t* src, std::uint8_t* y, std::uint8_t* cb, std::uint8_t* cr,
                       int groups, int tail) {
    formats_active::SplitPacked(src, y, cb, cr, PackedPairs(groups, tail), true);
}

void SplitUyvyToPlanes(const std::uint8_t* src, std::uint8_t* y, std::uint8_t* cb, std::uint8_t* cr,
                       int groups, int tail) {
    formats_active::SplitPacked(src, y, cb, cr, PackedPairs(groups, tail), false);
}

void NarrowWordsToBytes(std::uint8_t* dst, const std::uint16_t* src, int blocks, int tail) {
    // The tail counts source bytes, two to a sample: 2 blocks with tail 14 make 16 + 4 + 2 + 1 =
    // 23 samples. The lowest bit is ignored.
    const int n = blocks * 8 + ((tail & 8) ? 4 : 0) + ((tail & 4) ? 2 : 0) + ((tail & 2) ? 1 : 0);
    formats_active::NarrowWords(dst, src, n);
}

void WidenBytesToWords(std::uint16_t* dst, const std::uint8_t* src, int blocks, int tail) {
    // Here the tail counts samples directly, since each source sample is one byte.
    formats_active::WidenBytes(dst, src, blocks * 8 + (tail & 7));
}

void SetColourKeepAlpha(std::uint32_t* pixels, int count, std::uint32_t colour) {
    formats_active::SetColourKeepAlpha(pixels, count, colour);
}

void ModulatePixels(std::uint32_t* pixels, int count, std::uint32_t colour) {
    formats_active::ModulatePixels(pixels, count, colour);
}

std::uint64_t ReadCycleCounter() {
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    // These ticks are clock periods, not processor cycles, so readings are comparable only with
    // others from the same build.
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
#endif
}

}  // namespace skin::engine
