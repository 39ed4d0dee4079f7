#include "console/frame/frame_back_buffer.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "platform/window.h"
#include "skin/render/skin_image_draw.h"

bool CFrameBackBuffer::Ensure(int width, int height) {
    if (width <= 0 || height <= 0) {
        Free();
        return false;
    }
    if (m_pixels != nullptr && width == m_width && height == m_height) return true;
    Free();
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    m_pixels.reset(new (std::nothrow) std::uint32_t[count]);
    if (m_pixels == nullptr) return false;
    std::memset(m_pixels.get(), 0, count * sizeof(std::uint32_t));
    m_width = width;
    m_height = height;
    return true;
}

bool CFrameBackBuffer::EnsureClient(HWND wnd) {
    RECT client{};
    if (wnd == nullptr || !::GetClientRect(wnd, &client)) return false;
    return Ensure(client.right - client.left, client.bottom - client.top);
}

void CFrameBackBuffer::Free() {
    m_pixels.reset();
    m_width = 0;
    m_height = 0;
}

int CFrameBackBuffer::CopyTo(HDC dc, int x, int y) const {
    if (m_pixels == nullptr) return 0;
    return skin::BlitDib(dc, x, y, m_width, m_height, m_pixels.get(), m_width, m_height, 0, 0,
                         true);
}
