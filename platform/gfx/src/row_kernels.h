// The inner loops of fills and blits, one row of 32-bit pixels at a time. Each kernel exists in a
// plain scalar form and, where the build allows, an SSE2 form (the x86-64 baseline); both give
// the same pixels for every input, which the tests check. The blits call whichever set
// ActiveRowKernels() names: SSE2 unless the build was configured with TARVEX_GFX_SCALAR=ON.
#pragma once

#include <cstdint>

namespace tarvex::gfx {

struct RowKernels {
    // n copies of v.
    void (*fill)(std::uint32_t* d, int n, std::uint32_t v);
    // n pixels from s (the two rows do not overlap).
    void (*copy)(std::uint32_t* d, const std::uint32_t* s, int n);
    // Premultiplied source over destination: s + d x (255 - sa) / 255 per channel, saturated.
    void (*over)(std::uint32_t* d, const std::uint32_t* s, int n);
    // As over, with the source first scaled by a constant alpha k (0..255) on all four channels.
    void (*overScaled)(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t k);
    // A source without alpha mixed in by a constant alpha k: (s x k + d x (255 - k)) / 255.
    void (*mix)(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t k);
    // out = a x w + b x (256 - w), rounded, per channel; w in 0..256.
    void (*lerpRows)(std::uint32_t* out, const std::uint32_t* a, const std::uint32_t* b, int n,
                     int w);
    // out[k] = row[first[k]] x weight[k] + row[second[k]] x (256 - weight[k]), rounded; entries
    // whose first index is negative are left as they are.
    void (*lerpColumns)(std::uint32_t* out, const std::uint32_t* row, const int* first,
                        const int* second, const int* weight, int n);
};

const RowKernels& ScalarRowKernels();
// The SSE2 kernels, or null when the processor or the build has none.
const RowKernels* Sse2RowKernels();
// The kernels the blits and fills use.
const RowKernels& ActiveRowKernels();
// Makes the blits and fills use the scalar kernels (true) or the fastest available (false); for
// tests that run every case both ways.
void UseScalarRowKernels(bool scalar);

// The per-pixel arithmetic the kernels share, exposed for the general blit paths.
inline std::uint32_t Div255(std::uint32_t v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

// a x wa + b x (256 - wa), rounded, on all four channels at once.
inline std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, int wa) {
    if (wa >= 256 || a == b) return a;
    auto spread = [](std::uint32_t p) {
        std::uint64_t v = p;
        v = (v | (v << 16)) & 0x0000FFFF0000FFFFull;
        return (v | (v << 8)) & 0x00FF00FF00FF00FFull;
    };
    std::uint64_t r = spread(a) * static_cast<std::uint64_t>(wa) +
                      spread(b) * static_cast<std::uint64_t>(256 - wa) + 0x0080008000800080ull;
    r = (r >> 8) & 0x00FF00FF00FF00FFull;
    r = (r | (r >> 8)) & 0x0000FFFF0000FFFFull;
    return static_cast<std::uint32_t>(r | (r >> 16));
}

// Premultiplied source over destination with full constant alpha.
std::uint32_t OverPremultiplied(std::uint32_t s, std::uint32_t d);

}  // namespace tarvex::gfx
