// Drawing a display list: shapes and pictures with cairo, text with the platform's fonts, in
// the list's order on one 32-bit surface (a top-down DIB section selected into a memory device
// context, which cairo addresses directly), so text keeps its place between the shapes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi.h"
#include "vml_display_list.h"

namespace vml {

// A white surface of `width` x `height` with the list drawn on it, page point (dx, dy) at its
// top-left corner; it owns its memory device context and bitmap.
class RenderedPage {
public:
    RenderedPage(const DisplayList& list, int width, int height, double dx, double dy);
    ~RenderedPage();
    RenderedPage(const RenderedPage&) = delete;
    RenderedPage& operator=(const RenderedPage&) = delete;

    bool Ok() const { return m_bits != nullptr; }
    HDC Dc() const { return m_dc; }
    // Pixel (x, y) as 0x00RRGGBB.
    std::uint32_t Pixel(int x, int y) const;
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    int m_width;
    int m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    std::uint32_t* m_bits = nullptr;
};

}  // namespace vml
