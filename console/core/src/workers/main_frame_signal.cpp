#include "console/core/main_frame_signal.h"

#include "platform/window.h"

void CMainFrameSignal::SetFrame(HWND frame) {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_hFrame = frame;
        m_state = frame != nullptr ? State::kReady : State::kNoneToCome;
    }
    m_changed.notify_all();
}

void CMainFrameSignal::SetNoneToCome() {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_state == State::kPending) m_state = State::kNoneToCome;
    }
    m_changed.notify_all();
}

void CMainFrameSignal::ClearFrame() {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_hFrame = nullptr;
        m_state = State::kNoneToCome;
    }
    m_changed.notify_all();
}

void CMainFrameSignal::Cancel() {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_bCancelled = true;
    }
    m_changed.notify_all();
}

HWND CMainFrameSignal::Frame() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_hFrame;
}

namespace {

bool FrameTakesPosts(HWND frame, bool visibleOnly) {
    return frame != nullptr && IsWindow(frame) && (!visibleOnly || IsWindowVisible(frame));
}

}  // namespace

// The lock is held over the post (which never waits), so ClearFrame waits for a post under way.
BOOL CMainFrameSignal::PostToFrame(UINT message, WPARAM wParam, LPARAM lParam,
                                   bool visibleOnly) const {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!FrameTakesPosts(m_hFrame, visibleOnly)) return FALSE;
    return PostMessage(m_hFrame, message, wParam, lParam);
}

BOOL CMainFrameSignal::PostHandedTextToFrame(UINT message, char* text, HandedTextSlot slot,
                                             LONG_PTR other, bool visibleOnly) const {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!FrameTakesPosts(m_hFrame, visibleOnly)) {
        FreeHandedText(text);
        return FALSE;
    }
    return PostHandedText(m_hFrame, message, text, slot, other);
}

HWND CMainFrameSignal::VisibleFrame() const {
    HWND frame = Frame();
    return frame != nullptr && IsWindow(frame) && IsWindowVisible(frame) ? frame : nullptr;
}

CMainFrameSignal::State CMainFrameSignal::GetState() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_state;
}

CMainFrameSignal::State CMainFrameSignal::WaitDecided(std::chrono::milliseconds bound) const {
    std::unique_lock<std::mutex> guard(m_lock);
    m_changed.wait_for(guard, bound, [this] { return m_bCancelled || m_state != State::kPending; });
    return m_state;
}

bool CMainFrameSignal::WaitCancelled(std::chrono::milliseconds bound) const {
    std::unique_lock<std::mutex> guard(m_lock);
    return m_changed.wait_for(guard, bound, [this] { return m_bCancelled; });
}

bool CMainFrameSignal::IsCancelled() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_bCancelled;
}
