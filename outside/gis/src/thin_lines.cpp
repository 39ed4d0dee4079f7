#include "thin_lines.h"

#include <algorithm>
#include <cmath>

namespace gis {

namespace {

// Coverage is in 1/256 steps.
inline void BlendPixel(std::uint32_t& pixel, std::uint32_t rgb, int coverage) {
    if (coverage <= 0) return;
    if (coverage >= 256) {
        pixel = 0xFF000000u | rgb;
        return;
    }
    const std::uint32_t c = static_cast<std::uint32_t>(coverage), keep = 256 - c;
    const std::uint32_t r = (((rgb >> 16) & 0xFF) * c + ((pixel >> 16) & 0xFF) * keep) >> 8;
    const std::uint32_t g = (((rgb >> 8) & 0xFF) * c + ((pixel >> 8) & 0xFF) * keep) >> 8;
    const std::uint32_t b = ((rgb & 0xFF) * c + (pixel & 0xFF) * keep) >> 8;
    pixel = 0xFF000000u | (r << 16) | (g << 8) | b;
}

}  // namespace

void BlendThinLine(const RenderTarget& target, double x0, double y0, double x1, double y1,
                   double width, std::uint32_t rgb, int rowBegin, int rowEnd) {
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1) ||
        !(width > 0) || width > kThinLineMaxWidth || target.pixels == nullptr)
        return;
    const bool swapped = std::abs(y1 - y0) > std::abs(x1 - x0);
    if (swapped) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    if (x1 < x0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const double length = x1 - x0;
    if (length <= 0) return;
    const double slope = (y1 - y0) / length;
    // The band's length (both parts are within the canvas's coordinate limits).
    const double along = std::sqrt(length * length + (y1 - y0) * (y1 - y0));
    const double cosine = length / along, sine = (y1 - y0) / along;
    // Half the band's thickness measured across the major axis, and how far its square ends
    // reach past the end points along it.
    const double half = width / 2 * std::sqrt(1 + slope * slope);
    const double overhang = width / 2 * std::abs(sine);
    // The pixels that may be written: the target's, within the rows asked for.
    const int rowLo = std::max(0, rowBegin), rowHi = std::min(target.height, rowEnd);
    if (rowLo >= rowHi) return;
    const int majorLo = swapped ? rowLo : 0, majorHi = swapped ? rowHi : target.width;
    const int minorLo = swapped ? 0 : rowLo, minorHi = swapped ? target.width : rowHi;
    const int first = std::max(majorLo, static_cast<int>(std::floor(x0 - overhang)));
    const int last = std::min(majorHi - 1, static_cast<int>(std::floor(x1 + overhang)));
    // Steps between pixels along and across the band, in bytes.
    const std::ptrdiff_t majorStep = swapped ? target.stride : 4;
    const std::ptrdiff_t minorStep = swapped ? 4 : target.stride;
    auto* base = reinterpret_cast<unsigned char*>(target.pixels);
    rgb &= 0xFFFFFFu;
    const std::uint32_t solid = 0xFF000000u | rgb;
    for (int i = first; i <= last; ++i) {
        const double mx = i + 0.5 - x0;
        const double centre = y0 + mx * slope;
        const double top = centre - half, bottom = centre + half;
        const int j0 = std::max(minorLo, static_cast<int>(std::floor(top)));
        const int j1 = std::min(minorHi - 1, static_cast<int>(std::floor(bottom)));
        // Columns more than the band's half thickness and two pixels clear of both ends are not
        // cut by them.
        const bool nearEnd = mx < half + 2 || length - mx < half + 2;
        unsigned char* column = base + i * majorStep;
        auto pixel = [&](int j) -> std::uint32_t& {
            return *reinterpret_cast<std::uint32_t*>(column + j * minorStep);
        };
        if (!nearEnd) {
            // The top and bottom pixels partly covered, those between wholly.
            const int jt = static_cast<int>(std::floor(top)),
                      jb = static_cast<int>(std::floor(bottom));
            if (jt == jb) {
                if (jt >= minorLo && jt < minorHi)
                    BlendPixel(pixel(jt), rgb, static_cast<int>((bottom - top) * 256 + 0.5));
                continue;
            }
            if (jt >= minorLo && jt < minorHi)
                BlendPixel(pixel(jt), rgb, static_cast<int>((jt + 1 - top) * 256 + 0.5));
            for (int j = std::max(jt + 1, minorLo); j < std::min(jb, minorHi); ++j)
                pixel(j) = solid;
            if (jb >= minorLo && jb < minorHi)
                BlendPixel(pixel(jb), rgb, static_cast<int>((bottom - jb) * 256 + 0.5));
            continue;
        }
        for (int j = j0; j <= j1; ++j) {
            const double covered =
                std::min(j + 1.0, bottom) - std::max(static_cast<double>(j), top);
            // The square ends cut the band across its own direction, softened over a pixel.
            const double t = mx * cosine + (j + 0.5 - y0) * sine;
            const double ends =
                std::clamp(t + 0.5, 0.0, 1.0) * std::clamp(along - t + 0.5, 0.0, 1.0);
            BlendPixel(pixel(j), rgb, static_cast<int>(covered * ends * 256 + 0.5));
        }
    }
}

}  // namespace gis
