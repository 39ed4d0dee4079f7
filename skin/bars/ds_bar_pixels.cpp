#include "skin/bars/ds_bar_pixels.h"

#include <algorithm>
#include <cstddef>
#include <new>

namespace skin::bars {

namespace {

std::unique_ptr<std::uint32_t[]> Allocate(std::size_t count) {
    return std::unique_ptr<std::uint32_t[]>(new (std::nothrow) std::uint32_t[count]());
}

}  // namespace

bool BarPixels::Exact(int w, int h) {
    if (w <= 0 || h <= 0) {
        Free();
        return false;
    }
    if (m_pixels && w == m_width && h == m_height) return true;
    // A bar resized while the frame is dragged keeps its block when the new size fits in it:
    // no allocation (and no clearing of pages) per step. The painter fills it again anyway.
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (!m_pixels || count > m_capacity) {
        m_pixels = Allocate(count);
        m_capacity = m_pixels ? count : 0;
    } else {
        std::fill_n(m_pixels.get(), count, 0u);
    }
    m_width = m_pixels ? w : 0;
    m_height = m_pixels ? h : 0;
    return m_pixels != nullptr;
}

bool BarPixels::AtLeast(int w, int h) {
    if (w <= 0 || h <= 0) return false;
    if (m_pixels && w <= m_width && h <= m_height) return true;
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    m_pixels = Allocate(count);
    m_capacity = m_pixels ? count : 0;
    m_width = m_pixels ? w : 0;
    m_height = m_pixels ? h : 0;
    return m_pixels != nullptr;
}

void BarPixels::Free() {
    m_pixels.reset();
    m_capacity = 0;
    m_width = m_height = 0;
}

}  // namespace skin::bars
