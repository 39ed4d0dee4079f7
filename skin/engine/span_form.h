// The span form every row kernel of the pixel engine takes: a count of whole 16-byte units
// (`blocks`) and a set of tail bits naming what is left after them, processed in this order:
// 8 = one more 8-byte unit, 4 = one more 4-byte unit, 2 = one more 2-byte unit, 1 = one more
// byte. Pixel kernels use only bits 8 and 4; byte kernels use all four. Kernels whose unit holds
// eight pixels use bit 16 for a trailing 4-pixel unit.
#pragma once

namespace skin::engine {

struct SpanForm {
    int blocks;
    int tail;
};

// n 32-bit pixels: four to a block, then two (8) and one (4) more.
constexpr SpanForm PixelSpan(int n) { return {n >> 2, (n & 3) << 2}; }

// n bytes: sixteen to a block, then 8, 4, 2 and 1 more.
constexpr SpanForm ByteSpan(int n) { return {n >> 4, n & 15}; }

// n 32-bit pixels for the kernels with eight-pixel units: then four (16), two (8), one (4) more.
constexpr SpanForm OctSpan(int n) { return {n >> 3, (n & 7) << 2}; }

// The number of elements a span form covers, in the unit it was made from: the inverse of the
// three forms above (pixels per block 4 or 8, bytes per block 16).
constexpr int PixelsIn(SpanForm s) { return s.blocks * 4 + (s.tail >> 2); }
constexpr int BytesIn(SpanForm s) { return s.blocks * 16 + s.tail; }
constexpr int PixelsInOct(SpanForm s) { return s.blocks * 8 + (s.tail >> 2); }

}  // namespace skin::engine
