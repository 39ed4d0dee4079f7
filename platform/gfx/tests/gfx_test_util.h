// A memory DC over a 32-bit top-down DIB section, for pixel-level checks.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/gdi.h"
#include "platform/gdi_surface.h"

// Gives tests a bitmap they can draw on through a DC and read back as plain memory. Canvas fills
// each pixel with a known value, the test draws through dc, and At, Changed and Count then inspect
// the same pixels through bits. The RECT operators let gtest compare and print the box Changed
// returns.
inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& o, const RECT& r) {
    return o << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

namespace tarvex::gfx::testing {

inline HBITMAP MakeDib(int w, int h, std::uint32_t** bits, bool topDown = true) {
    return tarvex::gfx::CreateDib32(w, h, bits, topDown);
}

struct Canvas {
    Canvas(int w, int h, std::uint32_t fill = 0xFF102030) : width(w), height(h) {
        dc = CreateCompatibleDC(nullptr);
        bitmap = MakeDib(w, h, &bits);
        old = SelectObject(dc, bitmap);
        for (int i = 0; i < w * h; ++i) bits[i] = fill;
    }
    ~Canvas() {
        // The bitmap has to leave the DC before DeleteObject, since GDI does not delete a bitmap
        // that is still selected.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // A copy would release the same handles twice.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    // Row 0 is the top one and 32-bit rows have no padding: with width 8, At(2, 1) is bits[10].
    std::uint32_t& At(int x, int y) { return bits[y * width + x]; }
    // Bounding box of pixels that differ from `background`; empty when none.
    RECT Changed(std::uint32_t background) const {
        // Starts inside out, so the first differing pixel sets all four edges.
        RECT r{width, height, 0, 0};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (bits[y * width + x] != background) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    // Right and bottom are exclusive: a lone pixel at (1, 1) gives {1,1,2,2}.
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        if (r.left >= r.right) r = {0, 0, 0, 0};
        return r;
    }
    int Count(std::uint32_t value) const {
        int n = 0;
        // Compares all 32 bits, alpha byte included.
        for (int i = 0; i < width * height; ++i) n += bits[i] == value;
        return n;
    }
    int width, height;
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    // Memory owned by the bitmap, gone once that is deleted.
    std::uint32_t* bits = nullptr;
};

}  // namespace tarvex::gfx::testing
