// CPictureEx: a static control that shows a picture file; a GIF (87a or 89a) of more than one
// frame is animated frame by frame with the frames' own delays. Other formats the platform's
// picture loader reads (PNG, JPEG, BMP, ICO) show as one still frame.
//
// Frames. The file is decoded once by LoadFile, on the caller's thread, into whole-canvas
// frames that the window keeps and only the window's thread reads. A frame's delay below
// kMinDelayMs (0 and 10 ms are common in files written for fast viewers) counts as
// kDefaultDelayMs, as browsers show them.
//
// Animation. Start runs one thread that owns nothing of the window: it waits out the current
// frame's delay (a wait that ends at once on its stop token), then posts kMsgShowFrame with the
// next frame's index and the animation's generation to the control's handle; the window's
// thread makes that frame current and repaints. A post left from an earlier animation (another
// generation) is ignored. Stop, UnLoad, a new LoadFile, WM_DESTROY and the destructor ask the
// thread to stop and join it, so no thread outlives the control or posts after it stopped.
//
// Painting. The client area is filled with the background colour (the dialog face unless set),
// and the current frame is drawn over it stretched to the client area, blending by its alpha.
// Without a picture the static control paints itself (SS_BLACKRECT: black).
//
// User-interface thread only (LoadFile, Start, Stop and the rest are called on the window's
// thread); the wait the thread uses can be replaced for tests.
#pragma once

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "platform/image_codecs.h"
#include "platform/static_ctrl.h"
#include "skin/render/ds_back_buffer.h"

class CPictureEx : public CStatic {
public:
    static constexpr UINT kMsgShowFrame = WM_APP + 0x71;
    static constexpr int kMinDelayMs = 20;
    static constexpr int kDefaultDelayMs = 100;

    // Waits `ms` milliseconds or until `stop` is requested: true when the time passed, false
    // when stopped. Called on the animation thread.
    using FrameWait = std::function<bool(std::stop_token stop, int ms)>;

    CPictureEx();
    ~CPictureEx() override;

    // Decodes the file (stopping and dropping any earlier picture first). FALSE, with nothing
    // held, when the file cannot be read or decoded; LastError() tells why.
    BOOL LoadFile(const char* path);
    // The same from bytes in memory.
    BOOL LoadBuffer(const std::uint8_t* data, std::size_t size);
    // Shows the first frame and, for more than one frame, starts the animation thread. FALSE
    // without a picture or a window. A running animation is left as it is (TRUE).
    BOOL Start();
    // Stops and joins the animation thread; the current frame stays shown.
    void Stop();
    // Stops, drops the frames and repaints (the static's own painting again).
    void UnLoad();

    void SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const { return m_clrBackground; }
    // Replaces the thread's wait (tests); takes effect at the next Start.
    void SetFrameWait(FrameWait wait);

    bool IsLoaded() const { return !m_frames.empty(); }
    bool IsAnimating() const { return m_thread.joinable(); }
    bool IsGIF() const { return m_bIsGif; }
    bool IsAnimatedGIF() const { return m_bIsGif && m_frames.size() > 1; }
    int GetFrameCount() const { return static_cast<int>(m_frames.size()); }
    int GetCurrentFrame() const { return static_cast<int>(m_nCurrentFrame); }
    // The delay the animation uses for frame `index` (after the minimum rule); 0 out of range.
    int GetFrameDelay(int index) const;
    SIZE GetSize() const { return m_size; }
    tarvex::ImageError LastError() const { return m_error; }

    // Draws what the control shows into a block of `width` x `height` pixels (0x00RRGGBB, rows
    // top-down): the background, then the current frame stretched over it.
    void Compose(std::uint32_t* pixels, int width, int height) const;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnDestroy();
    LRESULT OnShowFrame(WPARAM frame, LPARAM generation);
    DECLARE_MESSAGE_MAP()

private:
    BOOL TakeFrames(tarvex::ImageError error, std::vector<tarvex::DecodedImage> frames, bool gif);
    static void Animate(std::stop_token stop, HWND wnd, std::vector<int> delays, std::size_t first,
                        LPARAM generation, FrameWait wait);

    std::vector<tarvex::DecodedImage> m_frames;
    std::vector<int> m_delays;  // per frame, in milliseconds
    std::size_t m_nCurrentFrame = 0;
    SIZE m_size{0, 0};
    bool m_bIsGif = false;
    COLORREF m_clrBackground;
    tarvex::ImageError m_error = tarvex::ImageError::None;
    LPARAM m_nGeneration = 0;  // of the running (or last) animation
    FrameWait m_wait;
    CDSBackBuffer m_buffer;
    std::jthread m_thread;
};
