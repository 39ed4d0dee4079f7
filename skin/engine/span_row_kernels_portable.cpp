// The plain build of the span and mask-combine row kernels: the definition the vector build is
// held to.
#include "skin/engine/span_row_kernels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace skin::kernels::portable {

namespace {

// Unsigned, so that a scaled alpha can be shifted into the top byte without overflowing a signed
// int.
std::uint32_t AlphaOf(std::uint32_t p) { return p >> 24; }

// Rounds up, so 255 changes nothing and a non-zero product never falls to 0: Mul(x, 255) is x, and
// Mul(1, 1) is 256 >> 8 = 1. For bytes the result is at most the smaller factor.
int Mul(int x, int y) { return (x * y + 255) >> 8; }

// Runs f on each pixel's alpha and its mask byte and puts the colour bytes back untouched. f must
// return 0..255, as higher bits are cut off.
template <typename F>
void ForAlpha(std::uint32_t* dst, const std::uint8_t* mask, int n, F f) {
    for (int i = 0; i < n; ++i) {
        const int a = static_cast<int>(dst[i] >> 24);
        dst[i] = (dst[i] & 0x00FFFFFF) | static_cast<std::uint32_t>(f(a, mask[i]) & 255) << 24;
    }
}

template <typename F>
void ForMask(std::uint8_t* dst, const std::uint8_t* src, int n, F f) {
    for (int i = 0; i < n; ++i) dst[i] = static_cast<std::uint8_t>(f(dst[i], src[i]));
}

template <typename F>
void ForValue(std::uint8_t* dst, int n, F f) {
    for (int i = 0; i < n; ++i) dst[i] = static_cast<std::uint8_t>(f(dst[i]));
}

}  // namespace

// Goes through memcpy because a word at an odd address can't be read through a uint32 pointer.
void CopyWordsMasked(void* dst, const void* src, int words, std::uint32_t mask) {
    auto* d = static_cast<unsigned char*>(dst);
    const auto* s = static_cast<const unsigned char*>(src);
    for (int i = 0; i < words; ++i) {
        std::uint32_t w;
        std::memcpy(&w, s + 4 * i, 4);
        w &= mask;
        std::memcpy(d + 4 * i, &w, 4);
    }
}

// Doesn't work in place: with n = 2, dst[1] would be overwritten before src[1] is read.
void MirrorBytes(std::uint8_t* dst, const std::uint8_t* src, int n) {
    for (int i = 0; i < n; ++i) dst[n - 1 - i] = src[i];
}

void MirrorPixels(std::uint32_t* dst, const std::uint32_t* src, int n) {
    for (int i = 0; i < n; ++i) dst[n - 1 - i] = src[i];
}

// The step counts bytes, so it need not be a multiple of four and may be negative to walk upwards.
void StoreColumn(std::uint8_t* dst, int n, std::ptrdiff_t step, const std::uint32_t* src) {
    for (int i = 0; i < n; ++i) std::memcpy(dst + i * step, src + i, 4);
}

// The alpha product is cut, not rounded up as in Mul: 255 x 255 = 65025 gives 254, so opaque on
// opaque ends just below opaque.
void CopyColourScaleAlpha(std::uint32_t* dst, const std::uint32_t* src, int n) {
    for (int i = 0; i < n; ++i)
        dst[i] = (src[i] & 0x00FFFFFF) | ((AlphaOf(dst[i]) * AlphaOf(src[i])) >> 8) << 24;
}

void FillColourScaleAlpha(std::uint32_t* dst, std::uint32_t colour, int n) {
    for (int i = 0; i < n; ++i)
        dst[i] = (colour & 0x00FFFFFF) | ((AlphaOf(dst[i]) * AlphaOf(colour)) >> 8) << 24;
}

// The alphas are ORed, so a colour with alpha 0 leaves the destination's alpha as it was, while
// 0x80 on 0x40 gives 0xC0.
void FillColourKeepAlpha(std::uint32_t* dst, std::uint32_t colour, int n) {
    for (int i = 0; i < n; ++i) dst[i] = colour | (dst[i] & 0xFF000000);
}

// A mode outside the enum matches no case and leaves the pixels alone; the vector build does the
// same.
void CombineAlpha(std::uint32_t* dst, const std::uint8_t* mask, int n, AlphaCombine mode) {
    switch (mode) {
        case AlphaCombine::kExclude:
            return ForAlpha(dst, mask, n, [](int a, int m) { return Mul(255 - m, a); });
        case AlphaCombine::kReverseExclude:
            return ForAlpha(dst, mask, n, [](int a, int m) { return Mul(255 - a, m); });
        case AlphaCombine::kReplace:
            return ForAlpha(dst, mask, n, [](int, int m) { return m; });
        case AlphaCombine::kUnion:
            // With a = 128 and m = 128, Mul(127, 128) is 64 and the alpha becomes 192.
            return ForAlpha(dst, mask, n,
                            [](int a, int m) { return std::min(255, a + Mul(255 - a, m)); });
        case AlphaCombine::kUnionInverse:
            return ForAlpha(dst, mask, n, [](int a, int m) { return 255 - Mul(255 - a, m); });
        case AlphaCombine::kSubtract:
            return ForAlpha(dst, mask, n, [](int a, int m) { return std::max(0, a - m); });
    }
}

void CombineMask(std::uint8_t* dst, const std::uint8_t* src, int n, MaskCombine mode) {
    switch (mode) {
        case MaskCombine::kIntersect:
            return ForMask(dst, src, n, [](int d, int s) { return Mul(d, s); });
        case MaskCombine::kExclude:
            return ForMask(dst, src, n, [](int d, int s) { return Mul(d, 255 - s); });
        case MaskCombine::kReverseExclude:
            return ForMask(dst, src, n, [](int d, int s) { return Mul(255 - d, s); });
        case MaskCombine::kUnion:
            return ForMask(dst, src, n,
                           [](int d, int s) { return std::min(255, s + Mul(255 - s, d)); });
        case MaskCombine::kUnionInverse:
            // Equals 255 - Mul(255 - d, s), since 65280 is 255 x 256: d = 254, s = 1 gives 65279
            // >> 8 = 254 both ways.
            return ForMask(dst, src, n, [](int d, int s) { return (65280 - (255 - d) * s) >> 8; });
        case MaskCombine::kSubtract:
            return ForMask(dst, src, n, [](int d, int s) { return std::max(0, d - s); });
    }
}

void CombineMaskValue(std::uint8_t* dst, int v, int n, ValueCombine mode) {
    // Keeps 255 - v within a byte: 256 counts as 0 and -1 as 255.
    v &= 255;
    switch (mode) {
        case ValueCombine::kIntersect:
            return ForValue(dst, n, [v](int d) { return Mul(d, v); });
        case ValueCombine::kReverseExclude:
            return ForValue(dst, n, [v](int d) { return Mul(255 - d, v); });
        case ValueCombine::kUnion:
            return ForValue(dst, n, [v](int d) { return std::min(255, v + Mul(d, 255 - v)); });
    }
}

}  // namespace skin::kernels::portable
