#include "console/frame/composed_background.h"

#include <algorithm>
#include <cstring>

#include "console/frame/frame_skin_drawing.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/resources/skin_store.h"

ComposedBackground::ComposedBackground(const char* colourKey, std::uint32_t fallback,
                                       const char* imageKey)
    : m_colourKey(colourKey), m_fallback(fallback), m_imageKey(imageKey) {}

void ComposedBackground::Draw(CDSBufferDC& buffer, const RECT& rect) {
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    std::uint32_t* pixels = buffer.GetPixels();
    if (pixels == nullptr || width <= 0 || height <= 0) return;
    const unsigned generation = skin::SkinGeneration();
    const std::uint32_t colour = frame_skin::Colour(m_colourKey, m_fallback);
    if (m_picture == nullptr || width != m_width || height != m_height || colour != m_colour ||
        generation != m_generation) {
        const std::size_t size = static_cast<std::size_t>(width) * height;
        if (size > m_capacity) {
            m_picture.reset(new std::uint32_t[size]);
            m_capacity = size;
        }
        CDSBufferDC picture;
        picture.AttachBuffer(height, width, m_picture.get());
        const RECT whole{0, 0, width, height};
        picture.FillRect(whole, colour);
        frame_skin::DrawImage(picture, m_imageKey, whole);
        picture.Release();
        m_width = width;
        m_height = height;
        m_colour = colour;
        m_generation = generation;
        ++m_compositions;
    }
    const RECT clip = buffer.GetClipRect();
    const int left = std::max<int>(rect.left, clip.left);
    const int right = std::min<int>(rect.right, clip.right);
    const int top = std::max<int>(rect.top, clip.top);
    const int bottom = std::min<int>(rect.bottom, clip.bottom);
    if (left >= right || top >= bottom) return;
    const std::size_t rowBytes = static_cast<std::size_t>(right - left) * sizeof(std::uint32_t);
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* from =
            m_picture.get() + static_cast<std::size_t>(y - rect.top) * width + (left - rect.left);
        std::memcpy(pixels + static_cast<std::size_t>(y) * buffer.GetWidth() + left, from,
                    rowBytes);
    }
}
