// The pixel engine's row kernels with 128-bit SSE2 vectors: four pixels a step, channel products
// in 16-bit lanes, the last one to three pixels through the portable kernels. Every kernel gives
// exactly the portable kernel's bits.
#include "skin/engine/pixel_kernels.h"

#if defined(TARVEX_SKIN_SSE2)

#include <emmintrin.h>

#include <cstddef>
#include <cstring>

namespace skin::kernels::sse2 {

namespace {

__m128i Load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }

void Store(void* p, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }

__m128i Splat(std::uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }

// Composes one half (two pixels, 16-bit lanes) of AlphaOver's colour channels:
// d + ((2 x (s - d + [s > d]) x w) >> 16). The high half of the signed 16 x 16 product is that
// arithmetic shift; the result is clamped when the halves are packed back to bytes.
__m128i ComposeHalf(__m128i s16, __m128i d16, __m128i w16) {
    __m128i greater = _mm_cmpgt_epi16(s16, d16);  // -1 where the source is larger
    __m128i diff = _mm_sub_epi16(_mm_sub_epi16(s16, d16), greater);
    return _mm_add_epi16(d16, _mm_mulhi_epi16(_mm_add_epi16(diff, diff), w16));
}

// The weight of pixel `first` in 16-bit lanes 0-3 and of `first + 1` in lanes 4-7.
__m128i PairWeights(const std::int32_t* table, __m128i index, int first) {
    __m128i w = _mm_setzero_si128();
    switch (first) {
        case 0:
            w = _mm_insert_epi16(w, table[_mm_extract_epi16(index, 0)], 0);
            w = _mm_insert_epi16(w, table[_mm_extract_epi16(index, 2)], 4);
            break;
        default:
            w = _mm_insert_epi16(w, table[_mm_extract_epi16(index, 4)], 0);
            w = _mm_insert_epi16(w, table[_mm_extract_epi16(index, 6)], 4);
            break;
    }
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(w, 0), 0);
}

// The weight of each of four pixels (low 16 bits of its 32-bit lane) spread over the four 16-bit
// lanes of each pixel: pixels 0 and 1 in `low`, 2 and 3 in `high`.
void SpreadWeights(__m128i w32, __m128i& low, __m128i& high) {
    const __m128i pairs = _mm_unpacklo_epi16(_mm_packs_epi32(w32, w32), _mm_packs_epi32(w32, w32));
    low = _mm_unpacklo_epi32(pairs, pairs);
    high = _mm_unpackhi_epi32(pairs, pairs);
}

// The over-weight table's column for an opaque destination, table[sa x 256 + 255] =
// floor(32767 x sa / 255) = 128 sa + floor(127 sa / 255), for the source alpha in each 32-bit
// lane; floor(x / 255) is (x + (x >> 8) + 1) >> 8 for x = 127 sa <= 32385. Every step stays
// within 16 bits.
__m128i OpaqueDestinationWeights(__m128i sa) {
    const __m128i x = _mm_mullo_epi16(sa, _mm_set1_epi32(127));
    const __m128i q =
        _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), _mm_set1_epi32(1)), 8);
    return _mm_add_epi16(_mm_slli_epi16(sa, 7), q);
}

// Source alpha of the two pixels of one half, each in its four 16-bit lanes.
__m128i SpreadAlpha(__m128i alpha32) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(alpha32, 0), 0);
}

// base + ((sa x (other - base + [other > base])) >> 8) in 16-bit lanes. The product needs 17
// bits: its shifted value is put together from the low and high halves of the 32-bit product.
__m128i BlendHalf(__m128i other, __m128i base, __m128i sa) {
    __m128i greater = _mm_cmpgt_epi16(other, base);
    __m128i diff = _mm_sub_epi16(_mm_sub_epi16(other, base), greater);
    __m128i lo = _mm_mullo_epi16(diff, sa), hi = _mm_mulhi_epi16(diff, sa);
    __m128i shifted = _mm_or_si128(_mm_srli_epi16(lo, 8), _mm_slli_epi16(hi, 8));
    return _mm_add_epi16(base, shifted);
}

}  // namespace

void FillRow(std::uint32_t* row, int n, std::uint32_t colour) {
    const __m128i c = Splat(colour);
    int i = 0;
    if ((reinterpret_cast<std::uintptr_t>(row) & 3) == 0) {
        // Aligned stores once the row reaches a 16-byte boundary.
        for (; i < n && (reinterpret_cast<std::uintptr_t>(row + i) & 15) != 0; ++i) row[i] = colour;
        for (; i + 16 <= n; i += 16) {
            auto* p = reinterpret_cast<__m128i*>(row + i);
            _mm_store_si128(p, c);
            _mm_store_si128(p + 1, c);
            _mm_store_si128(p + 2, c);
            _mm_store_si128(p + 3, c);
        }
        for (; i + 4 <= n; i += 4) _mm_store_si128(reinterpret_cast<__m128i*>(row + i), c);
    } else {
        for (; i + 4 <= n; i += 4) Store(row + i, c);
    }
    for (; i < n; ++i) row[i] = colour;
}

void FillAlpha(std::uint32_t* row, int n, std::uint32_t alpha) {
    const __m128i a = Splat((alpha & 255) << 24), keep = Splat(0x00FFFFFF);
    int i = 0;
    for (; i + 4 <= n; i += 4) Store(row + i, _mm_or_si128(_mm_and_si128(Load(row + i), keep), a));
    portable::FillAlpha(row + i, n - i, alpha);
}

void SetAlphaWhere(std::uint32_t* row, int n, std::uint32_t alpha, std::uint32_t colour,
                   bool equal) {
    const __m128i a = Splat((alpha & 255) << 24), c = Splat(colour), keep = Splat(0x00FFFFFF);
    const __m128i flip = equal ? _mm_setzero_si128() : _mm_set1_epi32(-1);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i p = Load(row + i);
        __m128i select = _mm_xor_si128(_mm_cmpeq_epi32(p, c), flip);
        __m128i changed = _mm_or_si128(_mm_and_si128(p, keep), a);
        Store(row + i, _mm_or_si128(_mm_and_si128(select, changed), _mm_andnot_si128(select, p)));
    }
    portable::SetAlphaWhere(row + i, n - i, alpha, colour, equal);
}

void ScaleAlpha(std::uint32_t* row, int n, int factor) {
    // alpha x factor fits the low 16-bit half of each lane for factors up to 257; others (which
    // no caller passes) take the portable path.
    if (factor < 0 || factor > 257) {
        portable::ScaleAlpha(row, n, factor);
        return;
    }
    const __m128i f = _mm_set1_epi32(factor), round = _mm_set1_epi32(255), keep = Splat(0x00FFFFFF);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i p = Load(row + i);
        __m128i scaled =
            _mm_srli_epi32(_mm_add_epi32(_mm_mullo_epi16(_mm_srli_epi32(p, 24), f), round), 8);
        Store(row + i, _mm_or_si128(_mm_and_si128(p, keep), _mm_slli_epi32(scaled, 24)));
    }
    portable::ScaleAlpha(row + i, n - i, factor);
}

void AlphaOver(std::uint32_t* dst, const std::uint32_t* src, int n, const std::int32_t* table) {
    if (table == nullptr) {
        portable::AlphaOver(dst, src, n, table);
        return;
    }
    const __m128i zero = _mm_setzero_si128(), alphaMask = Splat(0xFF000000),
                  colourMask = Splat(0x00FFFFFF), round = _mm_set1_epi32(255);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = Load(src + i);
        const __m128i sAlpha = _mm_and_si128(s, alphaMask);
        // An opaque source replaces the destination exactly (alpha 255, the source's colour);
        // a clear one leaves it as it is.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sAlpha, alphaMask)) == 0xFFFF) {
            Store(dst + i, s);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sAlpha, zero)) == 0xFFFF) continue;
        const __m128i d = Load(dst + i);
        const __m128i sa = _mm_srli_epi32(s, 24);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(d, alphaMask), alphaMask)) == 0xFFFF) {
            // An opaque destination (a window's surface, the usual case): the weights come from
            // the source alpha alone, computed rather than looked up, and the result stays
            // opaque (sa + 255 - ((255 sa + 255) >> 8) = 255).
            __m128i wLow, wHigh;
            SpreadWeights(OpaqueDestinationWeights(sa), wLow, wHigh);
            __m128i low = ComposeHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), wLow);
            __m128i high =
                ComposeHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), wHigh);
            Store(dst + i,
                  _mm_or_si128(_mm_and_si128(_mm_packus_epi16(low, high), colourMask), alphaMask));
            continue;
        }
        const __m128i da = _mm_srli_epi32(d, 24);
        const __m128i index = _mm_or_si128(_mm_slli_epi32(sa, 8), da);
        const __m128i wLow = PairWeights(table, index, 0), wHigh = PairWeights(table, index, 2);
        __m128i low = ComposeHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), wLow);
        __m128i high = ComposeHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), wHigh);
        __m128i colour = _mm_and_si128(_mm_packus_epi16(low, high), colourMask);
        // sa + da - ((sa x da + 255) >> 8); sa x da < 65536 fits the low half of each lane.
        __m128i product = _mm_mullo_epi16(sa, da);
        __m128i alpha =
            _mm_sub_epi32(_mm_add_epi32(sa, da), _mm_srli_epi32(_mm_add_epi32(product, round), 8));
        Store(dst + i, _mm_or_si128(colour, _mm_slli_epi32(alpha, 24)));
    }
    portable::AlphaOver(dst + i, src + i, n - i, table);
}

void BlendBySourceAlpha(std::uint32_t* dst, const std::uint32_t* src, int n, bool inverse) {
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = Load(src + i), d = Load(dst + i);
        const __m128i sa = _mm_srli_epi32(s, 24);
        const __m128i saLow = SpreadAlpha(_mm_unpacklo_epi32(sa, zero)),
                      saHigh = SpreadAlpha(_mm_unpackhi_epi32(sa, zero));
        const __m128i other = inverse ? d : s, base = inverse ? s : d;
        __m128i low =
            BlendHalf(_mm_unpacklo_epi8(other, zero), _mm_unpacklo_epi8(base, zero), saLow);
        __m128i high =
            BlendHalf(_mm_unpackhi_epi8(other, zero), _mm_unpackhi_epi8(base, zero), saHigh);
        Store(dst + i, _mm_packus_epi16(low, high));
    }
    portable::BlendBySourceAlpha(dst + i, src + i, n - i, inverse);
}

void BlendOverInverted(std::uint32_t* dst, const std::uint32_t* src, int n,
                       const std::int32_t* table) {
    if (table == nullptr) {
        portable::BlendOverInverted(dst, src, n, table);
        return;
    }
    const __m128i zero = _mm_setzero_si128(), colourMask = Splat(0x00FFFFFF),
                  round = _mm_set1_epi32(255), full = _mm_set1_epi32(255);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = Load(src + i), d = Load(dst + i);
        const __m128i sa = _mm_srli_epi32(s, 24), da = _mm_srli_epi32(d, 24);
        const __m128i opacity = _mm_sub_epi32(full, sa);
        const __m128i index = _mm_or_si128(_mm_slli_epi32(opacity, 8), da);
        const __m128i wLow = PairWeights(table, index, 0), wHigh = PairWeights(table, index, 2);
        __m128i low = ComposeHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), wLow);
        __m128i high = ComposeHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), wHigh);
        __m128i colour = _mm_and_si128(_mm_packus_epi16(low, high), colourMask);
        // (255 - sa) + ((sa x da + 255) >> 8)
        __m128i product = _mm_mullo_epi16(sa, da);
        __m128i alpha = _mm_add_epi32(opacity, _mm_srli_epi32(_mm_add_epi32(product, round), 8));
        Store(dst + i, _mm_or_si128(colour, _mm_slli_epi32(alpha, 24)));
    }
    portable::BlendOverInverted(dst + i, src + i, n - i, table);
}

void BlendWeightedSum(std::uint32_t* dst, const std::uint32_t* src, int n,
                      const std::int32_t* table, bool burn) {
    if (table == nullptr) {
        portable::BlendWeightedSum(dst, src, n, table, burn);
        return;
    }
    const __m128i zero = _mm_setzero_si128(), colourMask = Splat(0x00FFFFFF),
                  round = _mm_set1_epi32(255), one = _mm_set1_epi16(1),
                  bias = _mm_set1_epi16(burn ? 255 : 0);
    // mulhi(2 (s + 1), W(sa, da)) + mulhi(2 (d + 1), W(da, sa)) in 16-bit lanes; the unsigned
    // pack limits the sum to 255 and, after the burn's bias, to 0 below.
    auto half = [&](__m128i s16, __m128i d16, __m128i ws, __m128i wd) {
        const __m128i s2 = _mm_add_epi16(_mm_add_epi16(s16, one), _mm_add_epi16(s16, one));
        const __m128i d2 = _mm_add_epi16(_mm_add_epi16(d16, one), _mm_add_epi16(d16, one));
        const __m128i sum = _mm_add_epi16(_mm_mulhi_epi16(s2, ws), _mm_mulhi_epi16(d2, wd));
        return _mm_sub_epi16(sum, bias);
    };
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = Load(src + i), d = Load(dst + i);
        const __m128i sa = _mm_srli_epi32(s, 24), da = _mm_srli_epi32(d, 24);
        const __m128i sIndex = _mm_or_si128(_mm_slli_epi32(sa, 8), da);
        const __m128i dIndex = _mm_or_si128(_mm_slli_epi32(da, 8), sa);
        __m128i low = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero),
                           PairWeights(table, sIndex, 0), PairWeights(table, dIndex, 0));
        __m128i high = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero),
                            PairWeights(table, sIndex, 2), PairWeights(table, dIndex, 2));
        __m128i colour = _mm_and_si128(_mm_packus_epi16(low, high), colourMask);
        __m128i product = _mm_mullo_epi16(sa, da);
        __m128i alpha =
            _mm_sub_epi32(_mm_add_epi32(sa, da), _mm_srli_epi32(_mm_add_epi32(product, round), 8));
        Store(dst + i, _mm_or_si128(colour, _mm_slli_epi32(alpha, 24)));
    }
    portable::BlendWeightedSum(dst + i, src + i, n - i, table, burn);
}

void CombineAlphaIntersect(std::uint32_t* dst, const std::uint8_t* mask, int n) {
    // Four mask bytes widened to the four 32-bit lanes; alpha x mask < 65536 fits the low
    // 16-bit half of each lane.
    const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi32(255), keep = Splat(0x00FFFFFF);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        std::uint32_t bytes;
        std::memcpy(&bytes, mask + i, 4);
        const __m128i m = _mm_unpacklo_epi16(
            _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(bytes)), zero), zero);
        const __m128i p = Load(dst + i);
        const __m128i a =
            _mm_srli_epi32(_mm_add_epi32(_mm_mullo_epi16(_mm_srli_epi32(p, 24), m), round), 8);
        Store(dst + i, _mm_or_si128(_mm_and_si128(p, keep), _mm_slli_epi32(a, 24)));
    }
    portable::CombineAlphaIntersect(dst + i, mask + i, n - i);
}

void MarkInk(std::uint32_t* row, int n, std::uint32_t background, std::uint32_t inkAlpha,
             std::uint32_t backgroundAlpha, bool opaque) {
    const __m128i keep = Splat(0x00FFFFFF), bg = Splat(background & 0x00FFFFFF),
                  ink = Splat(inkAlpha & 0xFF000000), plain = Splat(backgroundAlpha & 0xFF000000);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i p = Load(row + i), colour = _mm_and_si128(p, keep);
        const __m128i isBackground = _mm_cmpeq_epi32(colour, bg);
        const __m128i other = opaque ? _mm_or_si128(colour, plain) : p;
        Store(row + i, _mm_or_si128(_mm_and_si128(isBackground, other),
                                    _mm_andnot_si128(isBackground, _mm_or_si128(colour, ink))));
    }
    portable::MarkInk(row + i, n - i, background, inkAlpha, backgroundAlpha, opaque);
}

void StretchVertical(const std::uint32_t* top, const std::uint32_t* bottom, int n, std::uint32_t wt,
                     std::uint16_t* out) {
    // (c + 1) x w >> 16 is the high half of the unsigned 16 x 16 product; c + 1 <= 256.
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    const __m128i wTop = _mm_set1_epi16(static_cast<short>(wt)),
                  wBottom = _mm_set1_epi16(static_cast<short>(65535 - wt));
    auto half = [&](__m128i t8, __m128i b8) {
        __m128i t = _mm_mulhi_epu16(_mm_add_epi16(t8, one), wTop);
        __m128i b = _mm_mulhi_epu16(_mm_add_epi16(b8, one), wBottom);
        return _mm_add_epi16(_mm_add_epi16(t, one), b);
    };
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        const __m128i t = Load(top + k), b = Load(bottom + k);
        Store(out + k * 4, half(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(b, zero)));
        Store(out + k * 4 + 8, half(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(b, zero)));
    }
    portable::StretchVertical(top + k, bottom + k, n - k, wt, out + k * 4);
}

void StretchHorizontal(const std::uint16_t* vertical, const StretchColumn* columns, int n,
                       std::uint32_t* out) {
    // Per pixel one load brings both neighbours' four values, one multiply weighs them; the two
    // 64-bit halves are then added. Values stay below 65536 (weights add up to 65535).
    const __m128i limit = _mm_set1_epi16(255);
    auto pair = [&](int j) {
        const StretchColumn& c = columns[j];
        __m128i v = Load(vertical + static_cast<std::size_t>(c.index) * 4);
        return _mm_mulhi_epu16(v, _mm_load_si128(reinterpret_cast<const __m128i*>(c.weights)));
    };
    auto clamp = [&](__m128i v) { return _mm_sub_epi16(v, _mm_subs_epu16(v, limit)); };
    int j = 0;
    for (; j + 4 <= n; j += 4) {
        __m128i a = pair(j), b = pair(j + 1), c = pair(j + 2), d = pair(j + 3);
        __m128i ab = _mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b));
        __m128i cd = _mm_add_epi16(_mm_unpacklo_epi64(c, d), _mm_unpackhi_epi64(c, d));
        Store(out + j, _mm_packus_epi16(clamp(ab), clamp(cd)));
    }
    portable::StretchHorizontal(vertical, columns + j, n - j, out + j);
}

}  // namespace skin::kernels::sse2

#endif
