/*
 * Decodes a still picture or a GIF into memory and paints it scaled to the control, with a worker
 * thread that times the frames. The load calls end in TakeFrames, which stores the frames; Start
 * then hands the thread copies of what it needs. The thread just waits and posts kMsgShowFrame;
 * the frame index moves on in OnShowFrame, on the window's side, so the frames need no lock. Each
 * run carries a generation number, by which messages from an earlier run are dropped. Stop must
 * come before the frames or the window go.
 */
#include "console/controls/picture_ex.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <utility>

#include "platform/window.h"
#include "skin/render/ds_buffer_dc.h"

namespace {

// The wait the animation uses unless a test gave another: ends at the delay or at once on stop.
bool WaitOutFrame(std::stop_token stop, int ms) {
    // Nothing else sees this mutex or condition, and the predicate stays false, so the timeout or
    // the stop token ends the wait. condition_variable_any is used because it can wait on a stop
    // token.
    std::mutex lock;
    std::condition_variable_any woken;
    std::unique_lock<std::mutex> held(lock);
    woken.wait_for(held, stop, std::chrono::milliseconds(ms), [] { return false; });
    return !stop.stop_requested();
}

// Mixes a source with straight alpha over the background, one colour byte at a time. Adding 127
// rounds to nearest: source 200 at alpha 128 over 100 gives (25600 + 12700 + 127) / 255 = 150.
std::uint32_t BlendOver(std::uint32_t src, std::uint32_t background) {
    const std::uint32_t a = src >> 24;
    if (a == 0xFF) return src & 0xFFFFFF;
    if (a == 0) return background;
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t s = (src >> shift) & 0xFF, b = (background >> shift) & 0xFF;
        out |= ((s * a + b * (255 - a) + 127) / 255) << shift;
    }
    return out;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPictureEx, CStatic)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
ON_MESSAGE(CPictureEx::kMsgShowFrame, OnShowFrame)
END_MESSAGE_MAP()

CPictureEx::CPictureEx() : m_clrBackground(::GetSysColor(COLOR_BTNFACE)), m_wait(WaitOutFrame) {}

CPictureEx::~CPictureEx() {
    Stop();
    if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CPictureEx::LoadFile(const char* path) {
    UnLoad();
    if (path == nullptr) {
        m_error = tarvex::ImageError::FileNotFound;
        return FALSE;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        m_error = tarvex::ImageError::FileNotFound;
        return FALSE;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) {
        m_error = tarvex::ImageError::ReadFailed;
        return FALSE;
    }
    return LoadBuffer(bytes.data(), bytes.size());
}

BOOL CPictureEx::LoadBuffer(const std::uint8_t* data, std::size_t size) {
    UnLoad();
    std::vector<tarvex::DecodedImage> frames;
    if (tarvex::DetectImageFormat(data, size) == tarvex::ImageFormat::Gif) {
        const tarvex::ImageError error = tarvex::DecodeGif(data, size, &frames);
        return TakeFrames(error, std::move(frames), true);
    }
    tarvex::DecodedImage still;
    tarvex::ImageError error = tarvex::DecodeImage(data, size, &still);
    if (error == tarvex::ImageError::None) frames.push_back(std::move(still));
    return TakeFrames(error, std::move(frames), false);
}

BOOL CPictureEx::TakeFrames(tarvex::ImageError error, std::vector<tarvex::DecodedImage> frames,
                            bool gif) {
    m_error = error;
    // On failure nothing is stored: the callers have unloaded already, so the control stays empty.
    if (error != tarvex::ImageError::None || frames.empty()) return FALSE;
    m_frames = std::move(frames);
    m_bIsGif = gif;
    m_delays.clear();
    // A delay below kMinDelayMs is replaced by kDefaultDelayMs, so the thread does not race
    // through the frames.
    for (const tarvex::DecodedImage& f : m_frames)
        m_delays.push_back(f.delayMs < kMinDelayMs ? kDefaultDelayMs : f.delayMs);
    m_size = SIZE{m_frames.front().width, m_frames.front().height};
    m_nCurrentFrame = 0;
    if (m_hWnd != nullptr) ::InvalidateRect(m_hWnd, nullptr, FALSE);
    return TRUE;
}

BOOL CPictureEx::Start() {
    if (m_frames.empty() || m_hWnd == nullptr) return FALSE;
    if (m_thread.joinable()) return TRUE;
    m_nCurrentFrame = 0;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    if (m_frames.size() > 1) {
        ++m_nGeneration;
        m_thread = std::jthread(Animate, m_hWnd, m_delays, std::size_t{0}, m_nGeneration, m_wait);
    }
    return TRUE;
}

// Runs on the worker thread with copies only. It posts and does not send, since a send would wait
// for the window's thread while Stop may be waiting there for this one.
void CPictureEx::Animate(std::stop_token stop, HWND wnd, std::vector<int> delays, std::size_t first,
                         LPARAM generation, FrameWait wait) {
    std::size_t frame = first;
    while (!stop.stop_requested()) {
        // The wait is for the frame now on screen, then the next is posted: delays 100, 50, 200
        // give frame 1 after 100 ms, frame 2 after 50 more and frame 0 after 200 more.
        if (!wait(stop, delays[frame])) return;
        frame = (frame + 1) % delays.size();
        ::PostMessage(wnd, kMsgShowFrame, static_cast<WPARAM>(frame), generation);
    }
}

void CPictureEx::Stop() {
    if (!m_thread.joinable()) return;
    m_thread.request_stop();
    m_thread.join();
    // Frames it posted before it ended carry its generation: the next one makes them stale.
    ++m_nGeneration;
}

void CPictureEx::UnLoad() {
    Stop();
    m_frames.clear();
    m_delays.clear();
    m_nCurrentFrame = 0;
    m_size = SIZE{0, 0};
    m_bIsGif = false;
    // Erases too, because an empty control leaves its painting to the base class.
    if (m_hWnd != nullptr) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CPictureEx::SetBkColor(COLORREF colour) {
    m_clrBackground = colour;
    if (m_hWnd != nullptr) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// An empty function brings the default back; a running thread keeps the copy it started with.
void CPictureEx::SetFrameWait(FrameWait wait) { m_wait = wait ? std::move(wait) : WaitOutFrame; }

int CPictureEx::GetFrameDelay(int index) const {
    if (index < 0 || index >= static_cast<int>(m_delays.size())) return 0;
    return m_delays[static_cast<std::size_t>(index)];
}

LRESULT CPictureEx::OnShowFrame(WPARAM frame, LPARAM generation) {
    if (generation != m_nGeneration || !m_thread.joinable() || frame >= m_frames.size()) return 0;
    m_nCurrentFrame = frame;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    ::UpdateWindow(m_hWnd);
    return 0;
}

void CPictureEx::Compose(std::uint32_t* pixels, int width, int height) const {
    if (pixels == nullptr || width <= 0 || height <= 0) return;
    // COLORREF is 0x00BBGGRR; the block holds 0x00RRGGBB.
    const std::uint32_t background = (GetRValue(m_clrBackground) << 16) |
                                     (GetGValue(m_clrBackground) << 8) | GetBValue(m_clrBackground);
    const std::size_t count = static_cast<std::size_t>(width) * height;
    if (m_frames.empty()) {
        std::fill(pixels, pixels + count, background);
        return;
    }
    const tarvex::DecodedImage& f = m_frames[std::min(m_nCurrentFrame, m_frames.size() - 1)];
    for (int y = 0; y < height; ++y) {
        // Nearest-sample scaling, with a 64-bit product against overflow. The result stays below
        // f.height because y < height: two source rows over five give 0, 0, 0, 1, 1.
        const int sy = static_cast<int>(static_cast<long long>(y) * f.height / height);
        for (int x = 0; x < width; ++x) {
            const int sx = static_cast<int>(static_cast<long long>(x) * f.width / width);
            pixels[static_cast<std::size_t>(y) * width + x] =
                BlendOver(f.pixels[static_cast<std::size_t>(sy) * f.width + sx], background);
        }
    }
}

void CPictureEx::OnPaint() {
    if (m_frames.empty()) {
        Default();
        return;
    }
    m_buffer.PaintWindow(m_hWnd,
                         [this](CDSBufferDC&, int w, int h) { Compose(m_buffer.Pixels(), w, h); });
}

BOOL CPictureEx::OnEraseBkgnd(CDC* dc) {
    if (m_frames.empty()) return CStatic::OnEraseBkgnd(dc);
    // Compose fills every pixel, so erasing first would only flicker.
    return TRUE;
}

void CPictureEx::OnDestroy() {
    Stop();
    CStatic::OnDestroy();
}
