/*
 * Runs a dialog's work on a second thread and lets the dialog end it without a deadlock. The work
 * talks to the dialog through Send and waits in Pause; Join asks it to stop, clears the dialog
 * handle and waits for the thread. The stop flag outlives Join, so ResetStop is needed before a
 * new run that should not stop at once.
 */
#include "console/common/dialog_worker.h"

#include <chrono>

#include "platform/window.h"

CDialogWorker::~CDialogWorker() { Join(); }

bool CDialogWorker::Start(HWND dialog, std::function<void(CDialogWorker&)> work) {
    // A finished thread stays joinable until Reap or Join collects it, and until then a new start
    // is refused.
    if (m_thread.joinable()) return false;
    m_bFinished = false;
    m_hDialog = dialog;
    m_thread = std::thread([this, work = std::move(work)] {
        work(*this);
        m_bFinished = true;
    });
    return true;
}

LRESULT CDialogWorker::Send(UINT message, WPARAM wParam, LPARAM lParam) {
    std::lock_guard<std::mutex> sending(m_sendLock);
    HWND dialog = m_hDialog.load();
    if (dialog == nullptr || !::IsWindow(dialog)) return 0;
    return ::SendMessage(dialog, message, wParam, lParam);
}

bool CDialogWorker::Pause(int milliseconds) {
    std::unique_lock<std::mutex> lock(m_lock);
    // Answers true when a stop was requested and false when the time ran out; a negative time
    // counts as zero.
    return m_wake.wait_for(lock, std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0),
                           [this] { return m_bStop.load(); });
}

void CDialogWorker::RequestStop() {
    {
        // Setting the flag under the lock keeps a Pause that has just checked it from missing the
        // wake.
        std::lock_guard<std::mutex> lock(m_lock);
        m_bStop = true;
    }
    m_wake.notify_all();
}

void CDialogWorker::ResetStop() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bStop = false;
}

void CDialogWorker::Join() {
    if (!m_thread.joinable()) {
        m_hDialog = nullptr;
        return;
    }
    RequestStop();
    // A message on its way holds the send lock; answering it lets the worker go on to see the
    // cleared guard and the stop.
    for (;;) {
        if (m_sendLock.try_lock()) {
            m_hDialog = nullptr;
            m_sendLock.unlock();
            break;
        }
        // PeekMessage delivers messages sent from other threads even when it removes nothing.
        // Without it, a worker inside SendMessage would keep the send lock and this loop would not
        // end.
        MSG message;
        ::PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
        std::this_thread::yield();
    }
    m_thread.join();
}

void CDialogWorker::Reap() {
    if (m_thread.joinable() && m_bFinished.load()) m_thread.join();
}
