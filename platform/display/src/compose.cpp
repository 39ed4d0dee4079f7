// Composition of the desktop: every visible top-level window's surface, bottom to top, through
// its window region, with the alpha or colour key of layered windows.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/display.h"
#include "platform/gdi_surface.h"
#include "region_rects.h"

namespace tarvex::display {

namespace {

std::uint32_t Blend(std::uint32_t src, std::uint32_t dst, const tarvex::user::Layer& l) {
    auto ch = [](std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); };
    if (l.perPixelAlpha) {
        // Premultiplied source over the desktop, scaled by the constant alpha.
        int a = ch(src, 24) * l.alpha / 255;
        std::uint32_t out = 0xFF000000;
        for (int s : {0, 8, 16}) {
            int v = ch(src, s) * l.alpha / 255 + ch(dst, s) * (255 - a) / 255;
            out |= static_cast<std::uint32_t>(std::min(v, 255)) << s;
        }
        return out;
    }
    if (l.alpha == 255) return src | 0xFF000000;
    std::uint32_t out = 0xFF000000;
    for (int s : {0, 8, 16}) {
        int v = (ch(src, s) * l.alpha + ch(dst, s) * (255 - l.alpha)) / 255;
        out |= static_cast<std::uint32_t>(v) << s;
    }
    return out;
}

}  // namespace

void ComposeLayers(HBITMAP target, COLORREF desktop) {
    auto dst = tarvex::gfx::LockBitmapPixels(target);
    if (!dst.pixels) return;
    std::uint32_t bg =
        0xFF000000 | (GetRValue(desktop) << 16) | (GetGValue(desktop) << 8) | GetBValue(desktop);
    // The first row by value, the others as copies of it: a fill per pixel of the whole desktop
    // is most of a compose in unoptimised builds.
    auto* first = static_cast<std::uint32_t*>(dst.pixels);
    if (dst.height > 0) std::fill(first, first + dst.width, bg);
    for (int y = 1; y < dst.height; ++y)
        std::memcpy(reinterpret_cast<unsigned char*>(dst.pixels) + y * dst.stride, first,
                    static_cast<std::size_t>(dst.width) * 4);
    tarvex::user::VisitLayers([&](const tarvex::user::Layer& l) {
        auto src = tarvex::gfx::LockBitmapPixels(l.surface);
        if (!src.pixels) return;
        std::vector<RECT> parts;
        if (l.region)
            parts = RegionRects(l.region);
        else
            parts.push_back({0, 0, src.width, src.height});
        std::uint32_t key =
            (GetRValue(l.colourKey) << 16) | (GetGValue(l.colourKey) << 8) | GetBValue(l.colourKey);
        for (RECT p : parts) {
            p.left = std::max<LONG>(p.left, 0);
            p.top = std::max<LONG>(p.top, 0);
            p.right = std::min<LONG>(p.right, src.width);
            p.bottom = std::min<LONG>(p.bottom, src.height);
            for (int y = p.top; y < p.bottom; ++y) {
                int dy = l.rect.top + y;
                if (dy < 0 || dy >= dst.height) continue;
                auto* s = reinterpret_cast<std::uint32_t*>(
                    reinterpret_cast<unsigned char*>(src.pixels) + y * src.stride);
                auto* d = reinterpret_cast<std::uint32_t*>(
                    reinterpret_cast<unsigned char*>(dst.pixels) + dy * dst.stride);
                // The columns that land on the desktop.
                const int first = std::max<int>(p.left, -l.rect.left);
                const int last = std::min<int>(p.right, dst.width - l.rect.left);
                d += l.rect.left;
                if (!l.colourKeyed && !l.perPixelAlpha && l.alpha == 255) {
                    // An opaque window: its pixels as they stand (most of the desktop).
                    for (int x = first; x < last; ++x) d[x] = s[x] | 0xFF000000;
                    continue;
                }
                for (int x = first; x < last; ++x) {
                    if (l.colourKeyed && (s[x] & 0x00FFFFFF) == key) continue;
                    d[x] = Blend(s[x], d[x], l);
                }
            }
        }
    });
    // What the screen DC drew goes over everything, by exclusive or.
    HBITMAP overlay = tarvex::user::ScreenOverlay();
    if (overlay == nullptr) return;
    auto over = tarvex::gfx::LockBitmapPixels(overlay);
    if (!over.pixels) return;
    const int rows = std::min(over.height, dst.height);
    const int cols = std::min(over.width, dst.width);
    for (int y = 0; y < rows; ++y) {
        const auto* o = reinterpret_cast<const std::uint32_t*>(
            reinterpret_cast<const unsigned char*>(over.pixels) + y * over.stride);
        auto* d = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(dst.pixels) +
                                                   y * dst.stride);
        for (int x = 0; x < cols; ++x) d[x] ^= o[x] & 0x00FFFFFF;
    }
}

}  // namespace tarvex::display
