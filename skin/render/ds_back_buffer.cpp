/*
 * Keeps a window's pixel block between paints and runs each paint through it. The window entry
 * points find a device context and the client size and end in PaintWith, which has ComposeWith
 * size the block and run the draw function, then copies the result out. The m_painting flag is
 * shared by all of them: while it is set, the block can be neither resized nor freed.
 */
#include "skin/render/ds_back_buffer.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "platform/window.h"
#include "skin/render/ds_buffer_dc.h"
#include "skin/render/skin_image_draw.h"

bool CDSBackBuffer::Ensure(int width, int height) {
    // The block is attached to a renderer while a paint runs: it must not move under it.
    if (m_painting) return false;
    if (width <= 0 || height <= 0) {
        Free();
        return false;
    }
    if (m_pixels != nullptr && width == m_width && height == m_height) return true;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // A window resized step by step (a header following its list) reuses the larger block.
    if (m_pixels == nullptr || count > m_capacity) {
        // Freeing first leaves size and capacity at 0 if the allocation fails, and the old and new
        // blocks are never held together.
        Free();
        m_pixels.reset(new (std::nothrow) std::uint32_t[count]);
        if (m_pixels == nullptr) return false;
        m_capacity = count;
    }
    // Only the pixels in use are cleared: 100 x 50 in a block for 20000 pixels clears 5000. The
    // new width moves the row starts, so old pixels would show skewed.
    std::memset(m_pixels.get(), 0, count * sizeof(std::uint32_t));
    m_width = width;
    m_height = height;
    return true;
}

bool CDSBackBuffer::EnsureClient(HWND wnd) {
    RECT client{};
    if (wnd == nullptr || !::GetClientRect(wnd, &client)) return false;
    return Ensure(client.right - client.left, client.bottom - client.top);
}

void CDSBackBuffer::Free() {
    if (m_painting) return;
    m_pixels.reset();
    m_capacity = 0;
    m_width = 0;
    m_height = 0;
}

int CDSBackBuffer::CopyTo(HDC dc, int x, int y) const {
    if (m_pixels == nullptr) return 0;
    return skin::BlitDib(dc, x, y, m_width, m_height, m_pixels.get(), m_width, m_height, 0, 0,
                         true);
}

bool CDSBackBuffer::ComposeWith(int width, int height, DrawThunk thunk, void* fn) {
    if (m_painting || !Ensure(width, height)) return false;
    // The destructor clears the flag even when the draw function throws; otherwise the buffer
    // would refuse all later paints.
    struct PaintingMark {
        bool& painting;
        explicit PaintingMark(bool& flag) : painting(flag) { painting = true; }
        ~PaintingMark() { painting = false; }
    } mark(m_painting);
    CDSBufferDC buffer;
    // AttachBuffer takes the height before the width.
    buffer.AttachBuffer(m_height, m_width, m_pixels.get());
    const bool drawn = thunk(fn, buffer, m_width, m_height);
    buffer.Release();
    return drawn;
}

bool CDSBackBuffer::PaintWith(HDC dc, int width, int height, int x, int y, DrawThunk thunk,
                              void* fn) {
    if (dc == nullptr || !ComposeWith(width, height, thunk, fn)) return false;
    CopyTo(dc, x, y);
    return true;
}

bool CDSBackBuffer::PaintClientWith(HWND wnd, HDC dc, DrawThunk thunk, void* fn) {
    RECT client{};
    if (wnd == nullptr || !::GetClientRect(wnd, &client)) return false;
    return PaintWith(dc, client.right - client.left, client.bottom - client.top, 0, 0, thunk, fn);
}

bool CDSBackBuffer::PaintWindowWith(HWND wnd, DrawThunk thunk, void* fn) {
    if (wnd == nullptr) return false;
    PAINTSTRUCT ps{};
    HDC dc = ::BeginPaint(wnd, &ps);
    // A null dc makes this return false, and EndPaint still runs.
    const bool painted = PaintClientWith(wnd, dc, thunk, fn);
    ::EndPaint(wnd, &ps);
    return painted;
}

bool CDSBackBuffer::RepaintNowWith(HWND wnd, DrawThunk thunk, void* fn) {
    if (wnd == nullptr) return false;
    HDC dc = ::GetDC(wnd);
    const bool painted = PaintClientWith(wnd, dc, thunk, fn);
    if (dc != nullptr) ::ReleaseDC(wnd, dc);
    return painted;
}
