// CDSBackBuffer: the back buffer every skinned window paints through, and the one way to paint
// with it. It holds 32-bit pixels (blue in the lowest byte, rows top-down, no gaps) kept between
// paints and reallocated, zero-filled, only when the size changes. A paint sizes the block,
// attaches a CDSBufferDC to it, lets the window compose the whole area and copies it out in one
// blit, so a window painted this way erases nothing on WM_ERASEBKGND.
//
// A window keeps one as a member and writes its painting as one function
// `void(CDSBufferDC& dc, int width, int height)`:
//
//     void CMyWnd::OnPaint() { m_buffer.PaintWindow(m_hWnd, [this](auto& dc, int w, int h) {...});
//     } BOOL CMyWnd::OnEraseBkgnd(CDC*) { return TRUE; }
//
// Owned by its window; used on the window's thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "platform/gdi.h"

class CDSBufferDC;

class CDSBackBuffer {
public:
    CDSBackBuffer() = default;
    CDSBackBuffer(const CDSBackBuffer&) = delete;
    CDSBackBuffer& operator=(const CDSBackBuffer&) = delete;

    // Makes the buffer width x height. The same size keeps the pixels as they are; another size
    // zero-fills them, in the block held when it is large enough, else in a new one. An empty or
    // negative size frees the block and returns false; so does a size whose pixel count does not
    // fit in memory. Refused (false, nothing changed) while a paint of this buffer is under way.
    bool Ensure(int width, int height);
    // Ensure() with the client size of `wnd` (its client rectangle's width and height).
    bool EnsureClient(HWND wnd);
    // Frees the block (the next Ensure allocates again); nothing while a paint is under way.
    void Free();

    std::uint32_t* Pixels() { return m_pixels.get(); }
    const std::uint32_t* Pixels() const { return m_pixels.get(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_pixels == nullptr; }
    // True between the start and the end of Paint() (the draw function is running).
    bool Painting() const { return m_painting; }

    // Copies the whole buffer to `dc` with its top-left corner at (x, y), in one operation.
    // Returns the scan lines copied (what the DIB copy gives), 0 when there is no buffer or dc.
    int CopyTo(HDC dc, int x = 0, int y = 0) const;

    // Sizes the buffer to width x height, composes it with `draw(CDSBufferDC&, width, height)`
    // (a renderer attached to the whole block) and copies it to `dc` at (x, y). A draw function
    // may answer bool: false leaves the window as it is (nothing copied, Paint answers false).
    // False, with nothing drawn or copied, for a null dc, an empty size, a size that cannot be
    // allocated, or a paint of this buffer already under way (a draw that makes its own window
    // paint again: the outer paint copies what it composes).
    template <class Draw>
    bool Paint(HDC dc, int width, int height, Draw&& draw, int x = 0, int y = 0) {
        return PaintWith(dc, width, height, x, y, Thunk<Draw>(), Target(draw));
    }
    // Paint() without the copy: composes the block for a paint that comes later (or for a
    // reader of Pixels()). False as Paint() is, a null dc aside.
    template <class Draw>
    bool Compose(int width, int height, Draw&& draw) {
        return ComposeWith(width, height, Thunk<Draw>(), Target(draw));
    }
    // Paint() at the client size of `wnd`, to `dc` at (0, 0).
    template <class Draw>
    bool PaintClient(HWND wnd, HDC dc, Draw&& draw) {
        return PaintClientWith(wnd, dc, Thunk<Draw>(), Target(draw));
    }
    // The whole of a WM_PAINT handler: BeginPaint, PaintClient, EndPaint. The update region is
    // validated even when nothing could be drawn.
    template <class Draw>
    bool PaintWindow(HWND wnd, Draw&& draw) {
        return PaintWindowWith(wnd, Thunk<Draw>(), Target(draw));
    }
    // Paints at once, outside WM_PAINT, through the window's own context (GetDC / ReleaseDC).
    template <class Draw>
    bool RepaintNow(HWND wnd, Draw&& draw) {
        return RepaintNowWith(wnd, Thunk<Draw>(), Target(draw));
    }

private:
    // The draw function travels as an untyped pointer and a typed caller, so the paint itself is
    // written once, outside the header.
    using DrawThunk = bool (*)(void* fn, CDSBufferDC& buffer, int width, int height);
    template <class Draw>
    static DrawThunk Thunk() {
        return [](void* fn, CDSBufferDC& buffer, int width, int height) -> bool {
            auto& draw = *static_cast<std::remove_reference_t<Draw>*>(fn);
            if constexpr (std::is_void_v<decltype(draw(buffer, width, height))>) {
                draw(buffer, width, height);
                return true;
            } else {
                return static_cast<bool>(draw(buffer, width, height));
            }
        };
    }
    template <class Draw>
    static void* Target(Draw& draw) {
        return const_cast<void*>(static_cast<const void*>(std::addressof(draw)));
    }
    bool ComposeWith(int width, int height, DrawThunk thunk, void* fn);
    bool PaintWith(HDC dc, int width, int height, int x, int y, DrawThunk thunk, void* fn);
    bool PaintClientWith(HWND wnd, HDC dc, DrawThunk thunk, void* fn);
    bool PaintWindowWith(HWND wnd, DrawThunk thunk, void* fn);
    bool RepaintNowWith(HWND wnd, DrawThunk thunk, void* fn);

    std::unique_ptr<std::uint32_t[]> m_pixels;
    int m_width = 0;
    int m_height = 0;
    std::size_t m_capacity = 0;  // pixels the block can hold
    bool m_painting = false;
};
