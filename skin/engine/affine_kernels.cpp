#include "skin/engine/affine_kernels.h"

#include <algorithm>
#include <cmath>

namespace skin::engine {

namespace {

constexpr std::uint32_t kColour = 0x00FFFFFF;

bool Clear(std::uint32_t p) { return (p >> 24) == 0; }

std::uint32_t WithColourOf(std::uint32_t p, std::uint32_t from) {
    return (p & ~kColour) | (from & kColour);
}

// Within one row: a clear right texel takes the left one's colour; a clear left texel next to a
// visible right one takes the right one's (both as they were before this step).
void KeepRowEdges(std::uint32_t& left, std::uint32_t& right) {
    const std::uint32_t l = left, r = right;
    if (Clear(r)) right = WithColourOf(r, l);
    if (Clear(l) && !Clear(r)) left = WithColourOf(l, r);
}

int Limit(std::int64_t v, int size) {
    return static_cast<int>(std::clamp<std::int64_t>(v, 0, std::max(size - 1, 0)));
}

}  // namespace

void ApplyEdgeRule(std::uint32_t& tl, std::uint32_t& tr, std::uint32_t& bl, std::uint32_t& br) {
    if (Clear(tl) && Clear(tr)) {
        tl = WithColourOf(tl, bl);
        tr = WithColourOf(tr, br);
    }
    if (Clear(bl) && Clear(br)) {
        bl = WithColourOf(bl, tl);
        br = WithColourOf(br, tr);
    }
    KeepRowEdges(tl, tr);
    KeepRowEdges(bl, br);
}

int LimitToImage(std::int64_t v, int size) { return Limit(v, size); }

namespace portable {

void AffineSampleSetup(std::int32_t* offsets, float* wx, float* wy, float* wxy, const float* start,
                       const float* step, int width, int height, int pitch, int n) {
    const float sw = static_cast<float>(width - 1), sh = static_cast<float>(height - 1);
    const float u0 = start[0] * sw, v0 = start[1] * sh;
    const float du = step[0] * sw, dv = step[1] * sh;
    for (int i = 0; i < n; ++i) {
        const float u = u0 + static_cast<float>(i) * du, v = v0 + static_cast<float>(i) * dv;
        // Positions outside what an int holds are held at its ends (then limited to the image).
        const auto iu = static_cast<std::int64_t>(std::clamp(u, -2.0e9f, 2.0e9f));
        const auto iv = static_cast<std::int64_t>(std::clamp(v, -2.0e9f, 2.0e9f));
        const float fx = u - static_cast<float>(iu), fy = v - static_cast<float>(iv);
        const int x0 = Limit(iu, width), x1 = Limit(iu + 1, width);
        const int y0 = Limit(iv, height), y1 = Limit(iv + 1, height);
        offsets[4 * i + 0] = y0 * pitch + x0;
        offsets[4 * i + 1] = y0 * pitch + x1;
        offsets[4 * i + 2] = y1 * pitch + x0;
        offsets[4 * i + 3] = y1 * pitch + x1;
        wx[i] = 1.0f - fx;
        wy[i] = 1.0f - fy;
        wxy[i] = wx[i] * wy[i];
    }
}

void SampleBilinearKeepEdges(std::uint32_t* dst, const std::uint32_t* const* base,
                             const std::int32_t* offsets, const float* wx, const float* wy,
                             const float* wxy, int n) {
    for (int i = 0; i < n; ++i) {
        std::uint32_t tl = base[0][offsets[4 * i + 0]], tr = base[1][offsets[4 * i + 1]];
        std::uint32_t bl = base[2][offsets[4 * i + 2]], br = base[3][offsets[4 * i + 3]];
        ApplyEdgeRule(tl, tr, bl, br);
        std::uint32_t out = 0;
        for (int c = 0; c < 4; ++c) {
            const auto ch = [c](std::uint32_t p) {
                return static_cast<float>((p >> (8 * c)) & 255);
            };
            const float TL = ch(tl), TR = ch(tr), BL = ch(bl), BR = ch(br);
            const float v =
                BR + wx[i] * (BL - BR) + wy[i] * (TR - BR) + wxy[i] * (TL - BL - TR + BR);
            const float r = std::nearbyint(v);
            const std::uint32_t byte = r <= 0.0f     ? 0u
                                       : r >= 255.0f ? 255u
                                                     : static_cast<std::uint32_t>(r);
            out |= byte << (8 * c);
        }
        dst[i] = out;
    }
}

}  // namespace portable

void AffineSampleSetup(std::int32_t* offsets, float* wx, float* wy, float* wxy, const float* start,
                       const float* step, int width, int height, int pitch, int n) {
    affine_active::AffineSampleSetup(offsets, wx, wy, wxy, start, step, width, height, pitch, n);
}

void SampleBilinearKeepEdges(std::uint32_t* dst, const std::uint32_t* const* base,
                             const std::int32_t* offsets, const float* wx, const float* wy,
                             const float* wxy, int n) {
    affine_active::SampleBilinearKeepEdges(dst, base, offsets, wx, wy, wxy, n);
}

}  // namespace skin::engine
