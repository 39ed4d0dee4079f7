/*
 * Fills, copies, blends and interpolates rows of 32-bit pixels through two tables of function
 * pointers, one entry per operation. Callers fetch a table from ActiveRowKernels() and call
 * through it; the only mutable state is the atomic pointer in Active(), which
 * UseScalarRowKernels() switches. The SSE2 loops take four or sixteen pixels at a time and finish
 * the leftover pixels one by one, so a single row can pass through both kinds of arithmetic and
 * their rounding must agree exactly. Blends use weights that sum to 255 and divide by 255;
 * interpolation uses weights that sum to 256 and shifts by 8.
 */
#include "row_kernels.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarvex::gfx {

// Handles two channels per word: bits 0 and 16 in rb, bits 8 and 24 in ag, each with 16 bits of
// room. A lane holds at most 255 x 255 + 128 = 65153 before the division, so nothing carries into
// its neighbour. With source alpha 128 and a source channel of 64 over a destination of 255, 255 x
// 127 = 32385 divides to 127 and the result is 64 + 127 = 191.
std::uint32_t OverPremultiplied(std::uint32_t s, std::uint32_t d) {
    std::uint32_t sa = s >> 24;
    if (sa == 255) return s;
    // Zero alpha alone is not enough to skip the pixel: a source with alpha 0 and non-zero colour
    // still adds that colour to the destination.
    if (sa == 0 && s == 0) return d;
    std::uint32_t ia = 255 - sa;
    std::uint32_t rb = (d & 0x00FF00FF) * ia + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    std::uint32_t ag = ((d >> 8) & 0x00FF00FF) * ia + 0x00800080;
    ag = ((ag + ((ag >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    rb += s & 0x00FF00FF;
    ag += (s >> 8) & 0x00FF00FF;
    // A lane can now hold up to 510, so bit 8 marks an overflow. Multiplied by 0xFF it sets the
    // whole low byte: 300 is 0x12C, its bit 8 is set and the channel becomes 255. The mask alone
    // would leave 44.
    rb = (rb | (((rb >> 8) & 0x00010001) * 0xFF)) & 0x00FF00FF;
    ag = (ag | (((ag >> 8) & 0x00010001) * 0xFF)) & 0x00FF00FF;
    return rb | (ag << 8);
}

namespace {

// ---- Scalar -------------------------------------------------------------------------------

void FillScalar(std::uint32_t* d, int n, std::uint32_t v) {
    for (int i = 0; i < n; ++i) d[i] = v;
}

void CopyScalar(std::uint32_t* d, const std::uint32_t* s, int n) {
    // The test keeps a negative n from becoming a huge size_t; the other kernels get the same
    // effect from their loop conditions.
    if (n > 0) std::memcpy(d, s, static_cast<size_t>(n) * 4);
}

void OverScalar(std::uint32_t* d, const std::uint32_t* s, int n) {
    for (int i = 0; i < n; ++i) d[i] = OverPremultiplied(s[i], d[i]);
}

// Scales the source by k first and weighs the destination by the scaled alpha, not the original
// one. An opaque source with k = 128 gets alpha 128, so a destination channel of 255 contributes
// 127. The clamp matters when a source channel is larger than its alpha.
std::uint32_t OverScaledPixel(std::uint32_t s, std::uint32_t d, std::uint32_t k) {
    const std::uint32_t sa = Div255((s >> 24) * k);
    std::uint32_t out = 0;
    for (int sh = 0; sh < 32; sh += 8) {
        const std::uint32_t sc = Div255(((s >> sh) & 0xFF) * k);
        const std::uint32_t dc = (d >> sh) & 0xFF;
        out |= std::min<std::uint32_t>(255, sc + Div255(dc * (255 - sa))) << sh;
    }
    return out;
}

void OverScaledScalar(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t k) {
    for (int i = 0; i < n; ++i) d[i] = OverScaledPixel(s[i], d[i], k);
}

void MixScalar(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t k) {
    for (int i = 0; i < n; ++i) {
        std::uint32_t out = 0;
        for (int sh = 0; sh < 32; sh += 8) {
            const std::uint32_t sc = (s[i] >> sh) & 0xFF, dc = (d[i] >> sh) & 0xFF;
            // The top byte is mixed like the other three. The two weights sum to 255, so the
            // result cannot exceed 255 and needs no clamp: 200 over 100 with k = 51 is (10200 +
            // 20400) / 255 = 120.
            out |= Div255(sc * k + dc * (255 - k)) << sh;
        }
        d[i] = out;
    }
}

void LerpRowsScalar(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b, int n,
                    int w) {
    for (int i = 0; i < n; ++i) out[i] = Lerp(a[i], b[i], w);
}

void LerpColumnsScalar(std::uint32_t* out, const std::uint32_t* row, const int* first,
                       const int* second, const int* weight, int n) {
    for (int k = 0; k < n; ++k) {
        if (first[k] < 0) continue;
        // Both pixels are read before Lerp looks at the weight, so second[k] must be a valid index
        // even where weight[k] is 256 and the second pixel has no influence.
        out[k] = Lerp(row[first[k]], row[second[k]], weight[k]);
    }
}

// The initialisers are positional and must follow the field order of RowKernels. copy and over
// share one signature, as do overScaled and mix, so swapping either pair would still compile.
constexpr RowKernels kScalar = {FillScalar, CopyScalar,     OverScalar,       OverScaledScalar,
                                MixScalar,  LerpRowsScalar, LerpColumnsScalar};

// ---- SSE2 ---------------------------------------------------------------------------------

#if defined(__SSE2__)

inline __m128i Load(const std::uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void Store(std::uint32_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// v / 255 rounded, per 16-bit lane, for v up to 255 x 255: with t = v + 128, (t + (t >> 8)) >> 8,
// which equals t x 257 >> 16 over that whole range.
inline __m128i Div255x8(__m128i v) {
    // The high multiply has to be the unsigned one, because v + 128 can exceed 32767 and a signed
    // multiply would take such lanes as negative.
    return _mm_mulhi_epu16(_mm_add_epi16(v, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// The alpha lane of each of the two pixels of a widened half, copied to all four lanes.
inline __m128i AlphaOf(__m128i half) {
    // Selector 0xFF picks word 3 four times. After widening, word 3 of each pixel is its top byte,
    // the one the scalar code gets with s >> 24.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(half, 0xFF), 0xFF);
}

// Runs from this many pixels (2 KiB) up are filled and copied the way memset and memcpy move
// blocks of that size: the processor's string stores (fast-string microcode writes whole cache
// lines without reading them first) and the C library's copy, which picks the best path for the
// processor and the size. Below it the vector loops are quicker to start.
constexpr int kLongRun = 512;

// Pixels are written in three tiers. A run of 23 takes one block of 16, one of 4 and three single
// pixels; a zero or negative n writes nothing.
void FillSse2(std::uint32_t* d, int n, std::uint32_t v) {
#if defined(__x86_64__) && defined(__GNUC__)
    if (n >= kLongRun) {
        // Eight-byte string stores of two pixels each, from an eight-byte boundary.
        if ((reinterpret_cast<std::uintptr_t>(d) & 7) != 0) {
            *d++ = v;
            --n;
        }
        // The string store advances its pointer and counts its counter down to zero, so it works
        // on copies. d and n must stay intact to find an odd last pixel.
        void* to = d;
        std::size_t count = static_cast<std::size_t>(n) / 2;
        const std::uint64_t pair = static_cast<std::uint64_t>(v) << 32 | v;
        // The plus constraints tell the compiler that both registers change, and the memory
        // clobber that pixels were written behind its back.
        asm volatile("rep stosq" : "+D"(to), "+c"(count) : "a"(pair) : "memory");
        // count was halved rounding down, so with n = 513 the 256 pairs cover d[0] to d[511] and
        // this writes d[512].
        if (n & 1) d[n - 1] = v;
        return;
    }
#endif
    const __m128i value = _mm_set1_epi32(static_cast<int>(v));
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        Store(d + i, value);
        Store(d + i + 4, value);
        Store(d + i + 8, value);
        Store(d + i + 12, value);
    }
    for (; i + 4 <= n; i += 4) Store(d + i, value);
    for (; i < n; ++i) d[i] = v;
}

void CopySse2(std::uint32_t* d, const std::uint32_t* s, int n) {
    if (n >= kLongRun) {
        std::memcpy(d, s, static_cast<std::size_t>(n) * 4);
        return;
    }
    int i = 0;
    // Up to three pixels until the destination is 16-byte aligned, then aligned stores.
    while (i < n && (reinterpret_cast<std::uintptr_t>(d + i) & 15) != 0) {
        d[i] = s[i];
        ++i;
    }
    // Steps of 16 and 4 pixels keep d + i on a 16-byte boundary, which the aligned stores require.
    // The source may be aligned differently, so its loads stay unaligned.
    for (; i + 16 <= n; i += 16) {
        const __m128i a = Load(s + i), b = Load(s + i + 4), c = Load(s + i + 8),
                      e = Load(s + i + 12);
        _mm_store_si128(reinterpret_cast<__m128i*>(d + i), a);
        _mm_store_si128(reinterpret_cast<__m128i*>(d + i + 4), b);
        _mm_store_si128(reinterpret_cast<__m128i*>(d + i + 8), c);
        _mm_store_si128(reinterpret_cast<__m128i*>(d + i + 12), e);
    }
    for (; i + 4 <= n; i += 4) _mm_store_si128(reinterpret_cast<__m128i*>(d + i), Load(s + i));
    for (; i < n; ++i) d[i] = s[i];
}

// Has none of OverPremultiplied's early returns and needs none: with alpha 255 the destination
// term is 0, and with a zero source d x 255 / 255 gives d back.
void OverSse2(std::uint32_t* d, const std::uint32_t* s, int n) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = Load(s + i), dv = Load(d + i);
        const __m128i slo = _mm_unpacklo_epi8(sv, zero), shi = _mm_unpackhi_epi8(sv, zero);
        const __m128i dlo = Div255x8(
            _mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), _mm_sub_epi16(full, AlphaOf(slo))));
        const __m128i dhi = Div255x8(
            _mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), _mm_sub_epi16(full, AlphaOf(shi))));
        // Both halves are already at most 255, so packing loses nothing; the saturating byte add
        // does the clamping.
        Store(d + i, _mm_adds_epu8(sv, _mm_packus_epi16(dlo, dhi)));
    }
    for (; i < n; ++i) d[i] = OverPremultiplied(s[i], d[i]);
}

void OverScaledSse2(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t k) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255),
                  scale = _mm_set1_epi16(static_cast<short>(k));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = Load(s + i), dv = Load(d + i);
        const __m128i slo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(sv, zero), scale));
        const __m128i shi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(sv, zero), scale));
        // AlphaOf takes the alpha from the scaled halves, matching the order of work in
        // OverScaledPixel. Taking it from sv would darken the destination too much whenever k is
        // below 255.
        const __m128i dlo = Div255x8(
            _mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), _mm_sub_epi16(full, AlphaOf(slo))));
        const __m128i dhi = Div255x8(
            _mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), _mm_sub_epi16(full, AlphaOf(shi))));
        // Each sum is at most 510; packing saturates it to 255 as the scalar minimum does.
        Store(d + i, _mm_packus_epi16(_mm_add_epi16(slo, dlo), _mm_add_epi16(shi, dhi)));
    }
    for (; i < n; ++i) d[i] = OverScaledPixel(s[i], d[i], k);
}

void MixSse2(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t k) {
    const __m128i zero = _mm_setzero_si128(), ks = _mm_set1_epi16(static_cast<short>(k)),
                  kd = _mm_set1_epi16(static_cast<short>(255 - k));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = Load(s + i), dv = Load(d + i);
        // s x k + d x (255 - k) is at most 255 x 255: no 16-bit lane overflows.
        const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(sv, zero), ks),
                                         _mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), kd));
        const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(sv, zero), ks),
                                         _mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), kd));
        Store(d + i, _mm_packus_epi16(Div255x8(lo), Div255x8(hi)));
    }
    MixScalar(d + i, s + i, n - i, k);
}

// a x w + b x (256 - w) + 128, >> 8, on widened halves; the sum stays below 65536.
inline __m128i LerpHalf(__m128i a, __m128i b, __m128i w, __m128i iw) {
    const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a, w), _mm_mullo_epi16(b, iw)),
                                      _mm_set1_epi16(128));
    // The weights sum to 256, so a shift replaces the division by 255: 200 x 64 + 100 x 192 + 128
    // = 32128, which shifts down to 125.
    return _mm_srli_epi16(sum, 8);
}

void LerpRowsSse2(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b, int n,
                  int w) {
    // Lerp also returns a for such weights. b is not read on this path, and out must not overlap a
    // because the copy requires separate rows.
    if (w >= 256) {
        CopySse2(out, a, n);
        return;
    }
    const __m128i zero = _mm_setzero_si128(), wa = _mm_set1_epi16(static_cast<short>(w)),
                  wb = _mm_set1_epi16(static_cast<short>(256 - w));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i av = Load(a + i), bv = Load(b + i);
        const __m128i lo =
            LerpHalf(_mm_unpacklo_epi8(av, zero), _mm_unpacklo_epi8(bv, zero), wa, wb);
        const __m128i hi =
            LerpHalf(_mm_unpackhi_epi8(av, zero), _mm_unpackhi_epi8(bv, zero), wa, wb);
        Store(out + i, _mm_packus_epi16(lo, hi));
    }
    LerpRowsScalar(out + i, a + i, b + i, n - i, w);
}

void LerpColumnsSse2(std::uint32_t* out, const std::uint32_t* row, const int* first,
                     const int* second, const int* weight, int n) {
    const __m128i zero = _mm_setzero_si128(), all = _mm_set1_epi16(256);
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        // The OR of the four indices is negative exactly when at least one of them is. The whole
        // group then goes to the scalar loop, which skips the negative entries, whereas the vector
        // path would read row at a negative index and store over pixels that must be kept.
        if ((first[k] | first[k + 1] | first[k + 2] | first[k + 3]) < 0) {
            LerpColumnsScalar(out + k, row, first + k, second + k, weight + k, 4);
            continue;
        }
        // _mm_set_epi32 takes the highest lane first, hence the descending indices that put pixel
        // k in the lowest lane.
        const __m128i av =
            _mm_set_epi32(static_cast<int>(row[first[k + 3]]), static_cast<int>(row[first[k + 2]]),
                          static_cast<int>(row[first[k + 1]]), static_cast<int>(row[first[k]]));
        const __m128i bv = _mm_set_epi32(
            static_cast<int>(row[second[k + 3]]), static_cast<int>(row[second[k + 2]]),
            static_cast<int>(row[second[k + 1]]), static_cast<int>(row[second[k]]));
        // Each pixel's weight in its four lanes.
        const __m128i w4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weight + k));
        // Weights of 0 to 256 pass through the signed saturating pack unchanged. A weight of 256
        // leaves 0 for the second pixel and yields the first one exactly.
        const __m128i w16 = _mm_packs_epi32(w4, w4);         // w0 w1 w2 w3 w0 w1 w2 w3
        const __m128i wlo = _mm_unpacklo_epi16(w16, w16);    // w0 w0 w1 w1 w2 w2 w3 w3
        const __m128i wa_lo = _mm_unpacklo_epi32(wlo, wlo);  // w0 x4, w1 x4
        const __m128i wa_hi = _mm_unpackhi_epi32(wlo, wlo);  // w2 x4, w3 x4
        const __m128i lo = LerpHalf(_mm_unpacklo_epi8(av, zero), _mm_unpacklo_epi8(bv, zero), wa_lo,
                                    _mm_sub_epi16(all, wa_lo));
        const __m128i hi = LerpHalf(_mm_unpackhi_epi8(av, zero), _mm_unpackhi_epi8(bv, zero), wa_hi,
                                    _mm_sub_epi16(all, wa_hi));
        Store(out + k, _mm_packus_epi16(lo, hi));
    }
    // Zero to three entries are left here, and the index and weight arrays advance together with
    // out, while row stays put because first and second index it from its start.
    LerpColumnsScalar(out + k, row, first + k, second + k, weight + k, n - k);
}

constexpr RowKernels kSse2 = {FillSse2, CopySse2,     OverSse2,       OverScaledSse2,
                              MixSse2,  LerpRowsSse2, LerpColumnsSse2};

#endif

// The choice is made at compile time. With TARVEX_GFX_SCALAR defined even
// UseScalarRowKernels(false) ends up with the scalar table, though Sse2RowKernels() still offers
// the SSE2 one for direct use.
const RowKernels* Fastest() {
#if defined(__SSE2__) && !defined(TARVEX_GFX_SCALAR)
    return &kSse2;
#else
    return &kScalar;
#endif
}

// The local static is initialised on first use, so code that draws during static initialisation
// already finds a valid table.
std::atomic<const RowKernels*>& Active() {
    static std::atomic<const RowKernels*> active{Fastest()};
    return active;
}

}  // namespace

const RowKernels& ScalarRowKernels() { return kScalar; }

const RowKernels* Sse2RowKernels() {
#if defined(__SSE2__)
    return &kSse2;
#else
    return nullptr;
#endif
}

const RowKernels& ActiveRowKernels() { return *Active().load(std::memory_order_relaxed); }

void UseScalarRowKernels(bool scalar) {
    // Relaxed order is enough because the pointer leads only to constant tables, with no other
    // data published alongside it. A caller that already holds a reference goes on with the old
    // table, which stays valid.
    Active().store(scalar ? &kScalar : Fastest(), std::memory_order_relaxed);
}

}  // namespace tarvex::gfx
