// The main frame as the document's worker threads see it: its window once it exists, and an
// event "frame ready, or none to come" that a worker waits on instead of polling. Start-up sets
// the frame when it has made it, or says that none will come (no frame host, a frame that could
// not be made, a run that ends after the load); the frame's close takes it away again.
//
// Workers post to the frame through the signal: a post and ClearFrame exclude each other, so once
// ClearFrame has returned nothing more reaches the frame's queue, and what reached it before can
// be freed by the frame as its window goes.
//
// All calls are thread-safe; waits end early when Cancel is called (the document stopping).
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "console/core/handed_text.h"
#include "platform/win_types.h"

class CMainFrameSignal {
public:
    enum class State { kPending, kReady, kNoneToCome };

    // The frame exists with this window (not null).
    void SetFrame(HWND frame);
    // No frame will come in this run.
    void SetNoneToCome();
    // The frame is closing: no window from now on, and none to come.
    void ClearFrame();
    // Ends every wait at once, now and later (the document stopping).
    void Cancel();

    // Posts to the frame's window while it is set (a visible one when `visibleOnly`); FALSE when
    // there is none or the post failed.
    BOOL PostToFrame(UINT message, WPARAM wParam, LPARAM lParam, bool visibleOnly = false) const;
    // PostHandedText to the frame's window while it is set; otherwise the text is freed here and
    // the answer is FALSE. Either way the caller no longer owns `text`.
    BOOL PostHandedTextToFrame(UINT message, char* text, HandedTextSlot slot, LONG_PTR other,
                               bool visibleOnly = false) const;

    // The frame's window; null while there is none.
    HWND Frame() const;
    // The frame's window when it exists and is visible; null otherwise.
    HWND VisibleFrame() const;
    State GetState() const;

    // Waits at most `bound` for the frame to be ready or for word that none comes; the state
    // then (kPending when the bound ran out or the wait was cancelled).
    State WaitDecided(std::chrono::milliseconds bound) const;
    // Waits at most `bound` for a cancel; true when cancelled.
    bool WaitCancelled(std::chrono::milliseconds bound) const;
    bool IsCancelled() const;

private:
    mutable std::mutex m_lock;
    mutable std::condition_variable m_changed;
    HWND m_hFrame = nullptr;
    State m_state = State::kPending;
    bool m_bCancelled = false;
};
