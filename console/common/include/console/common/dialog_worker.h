// CDialogWorker: the worker thread of a window (the ping and trace-route dialogs, the
// network-configuration log lists) and the only way it reaches its window. The worker sends the
// window its messages through Send, which delivers only while the guard names the window; the
// window clears the guard before it goes, asks the worker to stop and joins it while it keeps
// answering the messages already on their way, so a worker never reaches a window that is gone
// and a window never waits on a worker blocked on it.
//
// Stop is a signal the worker's pauses wait on (Pause returns at once when it is raised), so a
// stop never waits out a pause.
//
// Start and Join on the window's (user-interface) thread; Send, Pause and StopRequested on the
// worker.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/win_types.h"

class CDialogWorker {
public:
    CDialogWorker() = default;
    ~CDialogWorker();
    CDialogWorker(const CDialogWorker&) = delete;
    CDialogWorker& operator=(const CDialogWorker&) = delete;

    // Runs `work` on a new thread that sends to `dialog`; false when one still runs.
    bool Start(HWND dialog, std::function<void(CDialogWorker&)> work);
    // Whether a worker was started and has not yet been joined.
    bool Running() const { return m_thread.joinable(); }
    // Whether the worker's function has returned.
    bool Finished() const { return m_bFinished.load(); }

    // Worker side: the dialog's answer, or 0 (nothing sent) once the guard is clear.
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam);
    // Worker side: waits `milliseconds` or until a stop is asked; true when a stop was asked.
    bool Pause(int milliseconds);
    bool StopRequested() const { return m_bStop.load(); }
    // Dialog side: raises the stop signal (the guard stays).
    void RequestStop();
    // Dialog side: lowers the stop signal for the next run.
    void ResetStop();
    // Dialog side: clears the guard, stops the worker and joins it, answering the messages it
    // sent meanwhile. Nothing when none runs.
    void Join();
    // Dialog side: joins a worker whose function has returned (after its last message).
    void Reap();

private:
    std::thread m_thread;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bFinished{false};
    // Held while a message is on its way, so that Join's clearing waits for it (answering it).
    std::mutex m_sendLock;
    std::atomic<HWND> m_hDialog{nullptr};
};
