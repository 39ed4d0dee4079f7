#include "skin/engine/mask_kernels.h"

#include <algorithm>

#include "skin/engine/pixel_kernels.h"
#include "skin/engine/pixel_ops.h"
#include "skin/engine/span_form.h"

namespace skin::engine {

namespace {

int Pixels(int blocks, int tail) { return PixelsIn({blocks, tail & 12}); }
int Bytes(int blocks, int tail) { return BytesIn({blocks, tail & 15}); }

// (x * y + 255) >> 8
int Mul(int x, int y) { return (x * y + 255) >> 8; }

template <typename F>
void ForAlpha(std::uint32_t* dst, const std::uint8_t* mask, int blocks, int tail, F f) {
    const int n = Pixels(blocks, tail);
    for (int i = 0; i < n; ++i) {
        const int a = static_cast<int>(dst[i] >> 24);
        dst[i] = (dst[i] & 0x00FFFFFF) | static_cast<std::uint32_t>(f(a, mask[i]) & 255) << 24;
    }
}

template <typename F>
void ForMask(std::uint8_t* dst, const std::uint8_t* src, int blocks, int tail, F f) {
    const int n = Bytes(blocks, tail);
    for (int i = 0; i < n; ++i) dst[i] = static_cast<std::uint8_t>(f(dst[i], src[i]));
}

template <typename F>
void ForValue(std::uint8_t* dst, int blocks, int tail, F f) {
    const int n = Bytes(blocks, tail);
    for (int i = 0; i < n; ++i) dst[i] = static_cast<std::uint8_t>(f(dst[i]));
}

void CopyMask(std::uint8_t* dst, const std::uint8_t* src, int blocks, int tail) {
    CopyPixelQuads(dst, src, blocks, tail);
}

}  // namespace

void CombineAlphaIntersect(std::uint32_t* dst, const std::uint8_t* mask, int blocks, int tail) {
    kernels::active::CombineAlphaIntersect(dst, mask, Pixels(blocks, tail));
}
void CombineAlphaExclude(std::uint32_t* dst, const std::uint8_t* mask, int blocks, int tail) {
    ForAlpha(dst, mask, blocks, tail, [](int a, int m) { return Mul(255 - m, a); });
}
void CombineAlphaReverseExclude(std::uint32_t* dst, const std::uint8_t* mask, int blocks,
                                int tail) {
    ForAlpha(dst, mask, blocks, tail, [](int a, int m) { return Mul(255 - a, m); });
}
void CombineAlphaReplace(std::uint32_t* dst, const std::uint8_t* mask, int blocks, int tail) {
    ForAlpha(dst, mask, blocks, tail, [](int, int m) { return m; });
}
void CombineAlphaUnion(std::uint32_t* dst, const std::uint8_t* mask, int blocks, int tail) {
    ForAlpha(dst, mask, blocks, tail,
             [](int a, int m) { return std::min(255, a + Mul(255 - a, m)); });
}
void CombineAlphaUnionInverse(std::uint32_t* dst, const std::uint8_t* mask, int blocks, int tail) {
    ForAlpha(dst, mask, blocks, tail, [](int a, int m) { return 255 - Mul(255 - a, m); });
}
void CombineAlphaSubtract(std::uint32_t* dst, const std::uint8_t* mask, int blocks, int tail) {
    ForAlpha(dst, mask, blocks, tail, [](int a, int m) { return std::max(0, a - m); });
}

void CombineMaskIntersect(std::uint8_t* dst, const std::uint8_t* src, int blocks, int tail) {
    ForMask(dst, src, blocks, tail, [](int d, int s) { return Mul(d, s); });
}
void CombineMaskExclude(std::uint8_t* dst, const std::uint8_t* src, int blocks, int tail) {
    ForMask(dst, src, blocks, tail, [](int d, int s) { return Mul(d, 255 - s); });
}
void CombineMaskReverseExclude(std::uint8_t* dst, const std::uint8_t* src, int blocks, int tail) {
    ForMask(dst, src, blocks, tail, [](int d, int s) { return Mul(255 - d, s); });
}
void CombineMaskUnion(std::uint8_t* dst, const std::uint8_t* src, int blocks, int tail) {
    ForMask(dst, src, blocks, tail,
            [](int d, int s) { return std::min(255, s + Mul(255 - s, d)); });
}
void CombineMaskUnionInverse(std::uint8_t* dst, const std::uint8_t* src, int blocks, int tail) {
    ForMask(dst, src, blocks, tail, [](int d, int s) { return (65280 - (255 - d) * s) >> 8; });
}
void CombineMaskSubtract(std::uint8_t* dst, const std::uint8_t* src, int blocks, int tail) {
    ForMask(dst, src, blocks, tail, [](int d, int s) { return std::max(0, d - s); });
}

void CombineMaskValueIntersect(std::uint8_t* dst, int v, int blocks, int tail) {
    v &= 255;
    ForValue(dst, blocks, tail, [v](int d) { return Mul(d, v); });
}
void CombineMaskValueReverseExclude(std::uint8_t* dst, int v, int blocks, int tail) {
    v &= 255;
    ForValue(dst, blocks, tail, [v](int d) { return Mul(255 - d, v); });
}
void CombineMaskValueUnion(std::uint8_t* dst, int v, int blocks, int tail) {
    v &= 255;
    ForValue(dst, blocks, tail, [v](int d) { return std::min(255, v + Mul(d, 255 - v)); });
}

AlphaCombineKernel AlphaCombineFor(int mode) {
    static constexpr AlphaCombineKernel kKernels[] = {
        CombineAlphaIntersect, CombineAlphaExclude, CombineAlphaReverseExclude,
        CombineAlphaReplace,   CombineAlphaUnion,   CombineAlphaUnionInverse,
        CombineAlphaSubtract};
    return mode >= 0 && mode <= 6 ? kKernels[mode] : nullptr;
}

MaskCombineKernel MaskCombineFor(int mode) {
    static constexpr MaskCombineKernel kKernels[] = {
        CombineMaskIntersect, CombineMaskExclude,      CombineMaskReverseExclude, CopyMask,
        CombineMaskUnion,     CombineMaskUnionInverse, CombineMaskSubtract};
    return mode >= 0 && mode <= 6 ? kKernels[mode] : nullptr;
}

void SampleMaskRowBilinear(std::uint8_t* dst, int blocks, int tail, const std::uint8_t* rowA,
                           int pitch, const std::uint32_t* weights, const std::int32_t* offsets,
                           std::uint32_t fy) {
    const int n = blocks * 4 + ((tail & 2) ? 2 : 0) + ((tail & 1) ? 1 : 0);
    fy &= 0xFFFF;
    for (int k = 0; k < n; ++k) {
        const std::uint8_t* a = rowA + offsets[k];
        const std::uint8_t* b = a + pitch;
        std::uint32_t c[2];
        for (int i = 0; i < 2; ++i) {
            const std::uint32_t top = ((static_cast<std::uint32_t>(a[i]) * 64 + 1) * fy) >> 16;
            const std::uint32_t bottom =
                ((static_cast<std::uint32_t>(b[i]) * 64 + 1) * (65535 - fy)) >> 16;
            c[i] = std::min<std::uint32_t>(top + 1 + bottom, 65535);
        }
        const std::uint32_t wl = weights[k] & 0xFFFF, wr = weights[k] >> 16;
        const std::uint32_t v = (((c[0] * wl) >> 16) + ((c[1] * wr) >> 16)) >> 6;
        dst[k] = static_cast<std::uint8_t>(std::min<std::uint32_t>(v, 255));
    }
}

}  // namespace skin::engine
