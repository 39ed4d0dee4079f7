// The vector build of the span and mask-combine row kernels: four pixels or sixteen bytes a step,
// products in 16-bit lanes, what is left over through the portable kernels. Every kernel gives
// exactly the portable kernel's bits.
#include "skin/engine/span_row_kernels.h"

#if defined(TARVEX_SKIN_SSE2)

#include <emmintrin.h>

#include <cstring>

namespace skin::kernels::sse2 {

namespace {

// Unaligned load, as rows may start at any pixel or byte.
__m128i LoadRowBlock(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }

void StoreRowBlock(void* p, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }

__m128i Splat32(std::uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }

__m128i Splat16(int v) { return _mm_set1_epi16(static_cast<short>(v)); }

// Four mask bytes, one in the low byte of each 32-bit lane.
__m128i LoadFourBytes(const std::uint8_t* p) {
    // Reads exactly four bytes, so the last block can't run past the mask. The two unpacks with
    // zero then spread bytes 10, 20, 30, 40 into 32-bit lanes of the same values, whose upper
    // halves are 0.
    int four;
    std::memcpy(&four, p, 4);
    const __m128i zero = _mm_setzero_si128();
    return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero), zero);
}

// (x y + 255) >> 8 in 16-bit lanes holding 0..255: the product fits 16 bits unsigned.
__m128i Mul(__m128i x, __m128i y) {
    // The largest sum is 65025 + 255 = 65280, so the addition doesn't wrap. The shift has to be
    // the logical one: an arithmetic shift would take sums from 32768 up as negative.
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(x, y), Splat16(255)), 8);
}

__m128i Invert(__m128i x) { return _mm_sub_epi16(Splat16(255), x); }

// SSE2 has only the signed 16-bit minimum. It serves here because a sum of two bytes is at most
// 510.
__m128i AtMost255(__m128i x) { return _mm_min_epi16(x, Splat16(255)); }

// One alpha combine in 16-bit lanes (a the alpha, m the mask byte).
__m128i CombineAlphaLanes(__m128i a, __m128i m, AlphaCombine mode) {
    switch (mode) {
        case AlphaCombine::kExclude:
            return Mul(Invert(m), a);
        case AlphaCombine::kReverseExclude:
            return Mul(Invert(a), m);
        case AlphaCombine::kReplace:
            return m;
        case AlphaCombine::kUnion:
            return AtMost255(_mm_add_epi16(a, Mul(Invert(a), m)));
        case AlphaCombine::kUnionInverse:
            return Invert(Mul(Invert(a), m));
        case AlphaCombine::kSubtract:
            // Unsigned saturation stops at 0, which is the portable max(0, a - m).
            return _mm_subs_epu16(a, m);
    }
    // For a mode outside the enum the lanes go back unchanged, so the caller stores the pixels it
    // loaded, as the portable switch does by writing nothing.
    return a;
}

// One mask combine in 16-bit lanes (d the destination, s the source byte).
__m128i CombineMaskLanes(__m128i d, __m128i s, MaskCombine mode) {
    switch (mode) {
        case MaskCombine::kIntersect:
            return Mul(d, s);
        case MaskCombine::kExclude:
            return Mul(d, Invert(s));
        case MaskCombine::kReverseExclude:
            return Mul(Invert(d), s);
        case MaskCombine::kUnion:
            return AtMost255(_mm_add_epi16(s, Mul(Invert(s), d)));
        case MaskCombine::kUnionInverse:
            // 65280 - (255 - d) s stays within 255..65280: unsigned 16-bit arithmetic is exact.
            return _mm_srli_epi16(
                _mm_sub_epi16(Splat16(static_cast<short>(65280)), _mm_mullo_epi16(Invert(d), s)),
                8);
        case MaskCombine::kSubtract:
            return _mm_subs_epu16(d, s);
    }
    return d;
}

// Expects v already reduced to 0..255 in every lane, because Invert and Mul are exact only for
// that range.
__m128i CombineValueLanes(__m128i d, __m128i v, ValueCombine mode) {
    switch (mode) {
        case ValueCombine::kIntersect:
            return Mul(d, v);
        case ValueCombine::kReverseExclude:
            return Mul(Invert(d), v);
        case ValueCombine::kUnion:
            return AtMost255(_mm_add_epi16(v, Mul(d, Invert(v))));
    }
    return d;
}

// Applies a 16-bit lane operation to sixteen bytes: both halves widened, combined, packed back.
template <typename F>
__m128i PerByte(__m128i d, __m128i s, F f) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = f(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero));
    const __m128i hi = f(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero));
    // The pack reads its lanes as signed and limits them to 0..255, so f has to return values in
    // that range; a lane of 0x8000 or more would turn into 0. Low half first restores the byte
    // order.
    return _mm_packus_epi16(lo, hi);
}

}  // namespace

void CopyWordsMasked(void* dst, const void* src, int words, std::uint32_t mask) {
    auto* d = static_cast<unsigned char*>(dst);
    const auto* s = static_cast<const unsigned char*>(src);
    const __m128i m = Splat32(mask);
    int i = 0;
    // A count below four, zero or negative skips the loop and leaves everything to the portable
    // call.
    for (; i + 4 <= words; i += 4)
        StoreRowBlock(d + 4 * i, _mm_and_si128(LoadRowBlock(s + 4 * i), m));
    // Both pointers move on by the words already done: of 10 words the loop takes 8 and this call
    // the last 2.
    portable::CopyWordsMasked(d + 4 * i, s + 4 * i, words - i, mask);
}

void MirrorBytes(std::uint8_t* dst, const std::uint8_t* src, int n) {
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        __m128i v = LoadRowBlock(src + i);
        // Reverses sixteen bytes in three steps, as SSE2 has no general byte shuffle. Bytes 0, 1,
        // 2, 3 ... become 1, 0, 3, 2 ... here; reversing the four words of each half gives 7..0,
        // 15..8; swapping the halves gives 15..0.
        v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
        v = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(0, 1, 2, 3)),
                                _MM_SHUFFLE(0, 1, 2, 3));
        // Blocks fill the destination from its end: with n = 20 the first block lands on bytes
        // 4..19.
        StoreRowBlock(dst + n - i - 16, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
    }
    // The tail fills the front of the destination, still counted from the full n: with n = 20,
    // src[16] goes to dst[3] and src[19] to dst[0].
    for (; i < n; ++i) dst[n - 1 - i] = src[i];
}

void MirrorPixels(std::uint32_t* dst, const std::uint32_t* src, int n) {
    int i = 0;
    // Each block is reversed within itself and placed from the end: with n = 6, pixels 0..3 land
    // on 5..2 and the loop below puts 4 and 5 on 1 and 0.
    for (; i + 4 <= n; i += 4)
        StoreRowBlock(dst + n - i - 4,
                      _mm_shuffle_epi32(LoadRowBlock(src + i), _MM_SHUFFLE(0, 1, 2, 3)));
    for (; i < n; ++i) dst[n - 1 - i] = src[i];
}

void StoreColumn(std::uint8_t* dst, int n, std::ptrdiff_t step, const std::uint32_t* src) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i v = LoadRowBlock(src + i);
        for (int k = 0; k < 4; ++k) {
            // Takes the lowest pixel; the byte shift below then moves the next one down. The four
            // stores stay separate because their targets are a step apart.
            const int word = _mm_cvtsi128_si32(v);
            std::memcpy(dst + (i + k) * step, &word, 4);
            v = _mm_srli_si128(v, 4);
        }
    }
    portable::StoreColumn(dst + i * step, n - i, step, src + i);
}

void CopyColourScaleAlpha(std::uint32_t* dst, const std::uint32_t* src, int n) {
    const __m128i colourBits = Splat32(0x00FFFFFF);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = LoadRowBlock(src + i);
        // Both alphas sit in the low half of their 32-bit lane: the 16-bit product is exact.
        const __m128i product =
            _mm_mullo_epi16(_mm_srli_epi32(LoadRowBlock(dst + i), 24), _mm_srli_epi32(s, 24));
        // The upper half of each product lane is 0, so the 32-bit shifts see the product alone:
        // 128 x 255 = 32640 gives 127, cut off as in the portable kernel.
        StoreRowBlock(dst + i, _mm_or_si128(_mm_and_si128(s, colourBits),
                                            _mm_slli_epi32(_mm_srli_epi32(product, 8), 24)));
    }
    portable::CopyColourScaleAlpha(dst + i, src + i, n - i);
}

void FillColourScaleAlpha(std::uint32_t* dst, std::uint32_t colour, int n) {
    // The alpha sits in the low 16 bits of each 32-bit lane, where the shifted destination alpha
    // sits too, so the 16-bit multiply pairs them.
    const __m128i colourOnly = Splat32(colour & 0x00FFFFFF), alpha = Splat32(colour >> 24);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i product = _mm_mullo_epi16(_mm_srli_epi32(LoadRowBlock(dst + i), 24), alpha);
        StoreRowBlock(dst + i,
                      _mm_or_si128(colourOnly, _mm_slli_epi32(_mm_srli_epi32(product, 8), 24)));
    }
    portable::FillColourScaleAlpha(dst + i, colour, n - i);
}

void FillColourKeepAlpha(std::uint32_t* dst, std::uint32_t colour, int n) {
    // The colour keeps its own alpha byte here, since the OR needs it.
    const __m128i c = Splat32(colour), alphaBits = Splat32(0xFF000000);
    int i = 0;
    for (; i + 4 <= n; i += 4)
        StoreRowBlock(dst + i, _mm_or_si128(c, _mm_and_si128(LoadRowBlock(dst + i), alphaBits)));
    portable::FillColourKeepAlpha(dst + i, colour, n - i);
}

void CombineAlpha(std::uint32_t* dst, const std::uint8_t* mask, int n, AlphaCombine mode) {
    const __m128i colourBits = Splat32(0x00FFFFFF);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i p = LoadRowBlock(dst + i);
        // The result's low byte, moved to the alpha byte; whatever the upper 16-bit lane of each
        // pixel computed is shifted out.
        const __m128i r = CombineAlphaLanes(_mm_srli_epi32(p, 24), LoadFourBytes(mask + i), mode);
        // Union inverse, for one, leaves 255 in the upper 16-bit lane, as a and m are both 0
        // there; the shift by 24 drops it.
        StoreRowBlock(dst + i, _mm_or_si128(_mm_and_si128(p, colourBits), _mm_slli_epi32(r, 24)));
    }
    portable::CombineAlpha(dst + i, mask + i, n - i, mode);
}

void CombineMask(std::uint8_t* dst, const std::uint8_t* src, int n, MaskCombine mode) {
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        // Both blocks are loaded before the store, so each result comes from the old destination
        // bytes.
        const __m128i d = LoadRowBlock(dst + i), s = LoadRowBlock(src + i);
        StoreRowBlock(dst + i, PerByte(d, s, [mode](__m128i dl, __m128i sl) {
                          return CombineMaskLanes(dl, sl, mode);
                      }));
    }
    portable::CombineMask(dst + i, src + i, n - i, mode);
}

void CombineMaskValue(std::uint8_t* dst, int v, int n, ValueCombine mode) {
    // The same reduction to a byte as in the portable kernel; without it blocks and tail could
    // differ. The tail gets the raw v and reduces it itself.
    const __m128i value = Splat16(v & 255);
    int i = 0;
    for (; i + 16 <= n; i += 16)
        StoreRowBlock(dst + i,
                      PerByte(LoadRowBlock(dst + i), _mm_setzero_si128(), [&](__m128i dl, __m128i) {
                          // PerByte's second operand is only a zero filler here; the constant
                          // comes in through the capture, already 16 bits wide.
                          return CombineValueLanes(dl, value, mode);
                      }));
    portable::CombineMaskValue(dst + i, v, n - i, mode);
}

}  // namespace skin::kernels::sse2

#endif
