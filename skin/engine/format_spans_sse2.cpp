// The format kernels with SSE2: four pixels a step, the rest through the portable kernels.
#include "skin/engine/format_spans.h"

#if defined(TARVEX_SKIN_HAS_SSE2_FORMATS)

#include <emmintrin.h>

namespace skin::engine::sse2 {

namespace {

// The unaligned forms are needed because spans may start at any address; 24-bit groups, for one,
// begin every 15 bytes.
__m128i Load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
void Store(void* p, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }

}  // namespace

void ExpandRgb24Kernel(std::uint32_t* dst, const std::uint8_t* src, std::uint32_t alpha, int groups,
                       int tail) {
    const __m128i colourBytes = _mm_set1_epi32(0x00FFFFFF);
    const __m128i a = _mm_set1_epi32(static_cast<int>(alpha));
    for (int g = 0; g < groups; ++g) {
        // Sixteen bytes hold five pixels: four in one vector, the fifth alone.
        const __m128i v = Load(src + 15 * g);
        // Each byte shift brings another pixel to the bottom of the register: 3 for pixel 1, then
        // 6 and 9 for pixels 2 and 3. The unpacks gather them into four lanes, whose top byte
        // still belongs to the next pixel and is masked off below.
        const __m128i p01 = _mm_unpacklo_epi32(v, _mm_srli_si128(v, 3));
        const __m128i p23 = _mm_unpacklo_epi32(_mm_srli_si128(v, 6), _mm_srli_si128(v, 9));
        const __m128i four =
            _mm_or_si128(_mm_and_si128(_mm_unpacklo_epi64(p01, p23), colourBytes), a);
        Store(dst + 5 * g, four);
        // Pixel 4 occupies bytes 12 to 14. Byte 15 belongs to the pixel after the group, so it is
        // masked out before the alpha goes in.
        const __m128i fifth = _mm_or_si128(_mm_and_si128(_mm_srli_si128(v, 12), colourBytes), a);
        dst[5 * g + 4] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(fifth));
    }
    portable::ExpandRgb24Kernel(dst + 5 * groups, src + 15 * groups, alpha, 0, tail);
}

void SetColourKeepAlpha(std::uint32_t* pixels, int count, std::uint32_t colour) {
    const __m128i keep = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i c = _mm_set1_epi32(static_cast<int>(colour & 0xFFFFFFu));
    int i = 0;
    // At most three pixels are left for the portable call, and a count of zero or less runs
    // neither loop.
    for (; i + 4 <= count; i += 4)
        Store(pixels + i, _mm_or_si128(_mm_and_si128(Load(pixels + i), keep), c));
    portable::SetColourKeepAlpha(pixels + i, count - i, colour);
}

void ModulatePixels(std::uint32_t* pixels, int count, std::uint32_t colour) {
    const __m128i zero = _mm_setzero_si128();
    // The colour is widened to words once, as two copies side by side, so the same register
    // multiplies both the low and the high pixel pair.
    const __m128i c = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
    const __m128i round = _mm_set1_epi16(255);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i v = Load(pixels + i);
        // b x c + 255 fits 16 unsigned bits (at most 65280): the logical shift keeps it.
        const __m128i lo =
            _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), c), round), 8);
        const __m128i hi =
            _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), c), round), 8);
        // Every word is at most 255 after the shift, so the saturating pack changes nothing and
        // only restores the byte order.
        Store(pixels + i, _mm_packus_epi16(lo, hi));
    }
    portable::ModulatePixels(pixels + i, count - i, colour);
}

void SplitPacked(const std::uint8_t* src, std::uint8_t* y, std::uint8_t* cb, std::uint8_t* cr,
                 int pairs, bool lumaFirst) {
    // The pack saturates instead of truncating, so the high byte of each word must be cleared
    // first; otherwise a word such as 0x1234 would become 255 rather than 0x34.
    const __m128i lowBytes = _mm_set1_epi16(0x00FF);
    int p = 0;
    for (; p + 8 <= pairs; p += 8) {
        // Eight pairs are 32 source bytes, and they yield 16 luma bytes and 8 bytes for each
        // chroma plane.
        const __m128i a = Load(src + 4 * p), b = Load(src + 4 * p + 16);
        // Even and odd bytes of the 32: one set is luma, the other Cb Cr Cb Cr ...
        const __m128i even =
            _mm_packus_epi16(_mm_and_si128(a, lowBytes), _mm_and_si128(b, lowBytes));
        const __m128i odd = _mm_packus_epi16(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8));
        const __m128i luma = lumaFirst ? even : odd, chroma = lumaFirst ? odd : even;
        Store(y + 2 * p, luma);
        const __m128i blue = _mm_packus_epi16(_mm_and_si128(chroma, lowBytes), _mm_setzero_si128());
        const __m128i red = _mm_packus_epi16(_mm_srli_epi16(chroma, 8), _mm_setzero_si128());
        // Only eight bytes are stored, because a full 16-byte store would write past the eight
        // samples this step owns in the plane.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(cb + p), blue);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(cr + p), red);
    }
    // The offsets advance at different rates: a pair takes four source bytes, two luma bytes and
    // one byte in each chroma plane.
    portable::SplitPacked(src + 4 * p, y + 2 * p, cb + p, cr + p, pairs - p, lumaFirst);
}

void NarrowWords(std::uint8_t* dst, const std::uint16_t* src, int n) {
    const __m128i lowBytes = _mm_set1_epi16(0x00FF);
    int i = 0;
    // Two loads of eight words fill one 16-byte result, so fewer than 16 samples remain for the
    // portable kernel.
    for (; i + 16 <= n; i += 16)
        Store(dst + i, _mm_packus_epi16(_mm_and_si128(Load(src + i), lowBytes),
                                        _mm_and_si128(Load(src + i + 8), lowBytes)));
    portable::NarrowWords(dst + i, src + i, n - i);
}

void WidenBytes(std::uint16_t* dst, const std::uint8_t* src, int n) {
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        // A byte beside itself is the byte times 257.
        const __m128i v = Load(src + i);
        // The low unpack yields the first eight words and the high one the next eight, so the two
        // stores together keep the source order.
        Store(dst + i, _mm_unpacklo_epi8(v, v));
        Store(dst + i + 8, _mm_unpackhi_epi8(v, v));
    }
    portable::WidenBytes(dst + i, src + i, n - i);
}

}  // namespace skin::engine::sse2

#endif
