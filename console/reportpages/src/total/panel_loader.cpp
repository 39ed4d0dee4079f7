#include "console/reportpages/total/panel_loader.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/window.h"

struct PanelLoader::Shared {
    std::mutex lock;
    std::condition_variable endedSignal;
    std::deque<std::function<void()>> pieces;
    std::atomic<bool> stop{false};
    bool ended = false;
    bool signalled = false;  // a message is on its way
    HWND window = nullptr;
    UINT message = 0;

    // Under the lock: tells the window once until it takes the pieces.
    void SignalLocked() {
        if (signalled || window == nullptr) return;
        signalled = ::PostMessage(window, message, 0, 0) != FALSE;
    }
};

bool PanelLoader::Context::Stopped() const { return m_shared->stop.load(); }

void PanelLoader::Context::Post(std::function<void()> take) {
    std::lock_guard<std::mutex> hold(m_shared->lock);
    if (m_shared->stop.load()) return;
    m_shared->pieces.push_back(std::move(take));
    m_shared->SignalLocked();
}

PanelLoader::PanelLoader() : m_shared(std::make_shared<Shared>()) {}

PanelLoader::~PanelLoader() { Stop(); }

void PanelLoader::Attach(HWND window, UINT message) {
    std::lock_guard<std::mutex> hold(m_shared->lock);
    m_shared->window = window;
    m_shared->message = message;
}

bool PanelLoader::Start(Job job) {
    if (Running()) {
        m_bPendingReload = true;
        return false;
    }
    {
        std::lock_guard<std::mutex> hold(m_shared->lock);
        m_shared->ended = false;
        m_shared->stop = false;
    }
    m_thread = std::thread([shared = m_shared, job = std::move(job)] {
        Context context(shared);
        job(context);
        std::lock_guard<std::mutex> hold(shared->lock);
        shared->ended = true;
        shared->endedSignal.notify_all();
        shared->SignalLocked();
    });
    return true;
}

bool PanelLoader::TakePieces() {
    std::deque<std::function<void()>> pieces;
    bool ended = false;
    {
        std::lock_guard<std::mutex> hold(m_shared->lock);
        pieces.swap(m_shared->pieces);
        m_shared->signalled = false;
        ended = m_shared->ended;
    }
    for (auto& take : pieces) take();
    if (ended && m_thread.joinable()) {
        m_thread.join();
        return true;
    }
    return false;
}

bool PanelLoader::TakePendingReload() {
    const bool pending = m_bPendingReload;
    m_bPendingReload = false;
    return pending;
}

void PanelLoader::Stop(std::chrono::milliseconds bound) {
    m_bPendingReload = false;
    if (!m_thread.joinable()) return;
    std::unique_lock<std::mutex> hold(m_shared->lock);
    m_shared->stop = true;
    m_shared->pieces.clear();
    const bool ended =
        m_shared->endedSignal.wait_for(hold, bound, [this] { return m_shared->ended; });
    hold.unlock();
    if (ended) {
        m_thread.join();
    } else {
        // The job keeps only its own shared state; a fresh one serves the next job.
        m_thread.detach();
        auto fresh = std::make_shared<Shared>();
        std::lock_guard<std::mutex> held(m_shared->lock);
        fresh->window = m_shared->window;
        fresh->message = m_shared->message;
        m_shared = std::move(fresh);
    }
}
