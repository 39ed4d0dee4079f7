#include "console/frame/chart_loader.h"

#include <utility>

CChartLoader::~CChartLoader() {
    std::stop_source running(std::nostopstate);
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_bQuit = true;
        if (m_bRunning) running = m_stop;
    }
    // Outside the lock: the work's stop callbacks run here and may ask the loader about itself.
    if (running.stop_possible()) running.request_stop();
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

bool CChartLoader::Start(Work work) {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_bRunning) {
            ++m_nSkipped;
            return false;
        }
        // Made before anything changes, so a failure to make it leaves the loader idle. It waits
        // for the lock held here before it looks for work.
        if (!m_worker.joinable()) m_worker = std::thread([this] { RunWorker(); });
        m_pending = std::move(work);
        m_stop = std::stop_source();
        m_bRunning = true;
        ++m_nStarted;
    }
    m_wake.notify_one();
    return true;
}

void CChartLoader::RunWorker() {
    std::unique_lock<std::mutex> guard(m_lock);
    for (;;) {
        // A work handed over just before the destructor still runs (with its stop requested).
        m_wake.wait(guard, [this] { return m_pending != nullptr || m_bQuit; });
        if (m_pending == nullptr) return;
        Work work = std::exchange(m_pending, nullptr);
        const std::stop_token stop = m_stop.get_token();
        guard.unlock();
        work(stop);
        work = nullptr;
        guard.lock();
        m_bRunning = false;
        m_ended.notify_all();
    }
}

bool CChartLoader::Stop(std::chrono::milliseconds timeout) {
    std::stop_source running(std::nostopstate);
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_bRunning) return true;
        running = m_stop;
    }
    running.request_stop();
    std::unique_lock<std::mutex> guard(m_lock);
    return m_ended.wait_for(guard, timeout, [this] { return !m_bRunning; });
}

bool CChartLoader::IsRunning() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_bRunning;
}
