// CFrameBackBuffer: the back buffer every window of the main frame draws through. It holds 32-bit
// pixels of the window's client size (blue in the lowest byte, rows top-down, no gaps), kept
// between paints and reallocated, zero-filled, only when the size changes. A paint attaches a
// CDSBufferDC to it, composes the whole client area and copies it to the window in one blit, so
// WM_ERASEBKGND of these windows erases nothing.
//
// Owned by its window; used on the user-interface thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gdi.h"

class CFrameBackBuffer {
public:
    CFrameBackBuffer() = default;
    CFrameBackBuffer(const CFrameBackBuffer&) = delete;
    CFrameBackBuffer& operator=(const CFrameBackBuffer&) = delete;

    // Makes the buffer width x height. The same size keeps the pixels as they are; another size
    // frees them and allocates a zero-filled block. An empty or negative size frees the block and
    // returns false; so does a size whose pixel count does not fit in memory.
    bool Ensure(int width, int height);
    // Ensure() with the client size of `wnd` (its client rectangle's width and height).
    bool EnsureClient(HWND wnd);
    // Frees the block (the next Ensure allocates again).
    void Free();

    std::uint32_t* Pixels() { return m_pixels.get(); }
    const std::uint32_t* Pixels() const { return m_pixels.get(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_pixels == nullptr; }

    // Copies the whole buffer to `dc` with its top-left corner at (x, y), in one operation.
    // Returns the scan lines copied (what the DIB copy gives), 0 when there is no buffer or dc.
    int CopyTo(HDC dc, int x = 0, int y = 0) const;

private:
    std::unique_ptr<std::uint32_t[]> m_pixels;
    int m_width = 0;
    int m_height = 0;
};
