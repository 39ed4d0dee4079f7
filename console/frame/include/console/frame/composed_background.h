// ComposedBackground: a page's background, a skin colour with a skin image laid over it by the
// image's layout mode, composed once for a size and kept, so that a repaint copies it instead of
// scaling the image again (at page sizes the scaling is most of a paint). It is composed again
// whenever the size, the colour or the skin (skin::SkinGeneration) changes.
//
// User-interface thread only, like the paints that use it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/gdi.h"

class CDSBufferDC;

class ComposedBackground {
public:
    // `colourKey` and `imageKey` are skin keys, kept by pointer (string literals); `fallback` is
    // the colour without a skin value.
    ComposedBackground(const char* colourKey, std::uint32_t fallback, const char* imageKey);

    // Leaves in `rect` (device pixels) of the buffer what FillRect(rect, colour) and then the
    // image drawn into `rect` leave on a block without a clip rectangle, cut to the buffer's
    // clip rectangle.
    void Draw(CDSBufferDC& buffer, const RECT& rect);

    // How many times the picture was composed (for tests).
    int Compositions() const { return m_compositions; }

private:
    const char* m_colourKey;
    std::uint32_t m_fallback;
    const char* m_imageKey;
    // Not cleared when made: the fill covers every pixel.
    std::unique_ptr<std::uint32_t[]> m_picture;
    std::size_t m_capacity = 0;
    int m_width = 0, m_height = 0;
    std::uint32_t m_colour = 0;
    unsigned m_generation = 0;
    int m_compositions = 0;
};
