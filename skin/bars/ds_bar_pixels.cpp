#include "skin/bars/ds_bar_pixels.h"

#include <cstddef>
#include <new>

namespace skin::bars {

namespace {

std::unique_ptr<std::uint32_t[]> Allocate(int w, int h) {
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    return std::unique_ptr<std::uint32_t[]>(new (std::nothrow) std::uint32_t[count]());
}

}  // namespace

bool BarPixels::Exact(int w, int h) {
    if (w <= 0 || h <= 0) {
        Free();
        return false;
    }
    if (m_pixels && w == m_width && h == m_height) return true;
    m_pixels = Allocate(w, h);
    m_width = m_pixels ? w : 0;
    m_height = m_pixels ? h : 0;
    return m_pixels != nullptr;
}

bool BarPixels::AtLeast(int w, int h) {
    if (w <= 0 || h <= 0) return false;
    if (m_pixels && w <= m_width && h <= m_height) return true;
    m_pixels = Allocate(w, h);
    m_width = m_pixels ? w : 0;
    m_height = m_pixels ? h : 0;
    return m_pixels != nullptr;
}

void BarPixels::Free() {
    m_pixels.reset();
    m_width = m_height = 0;
}

}  // namespace skin::bars
