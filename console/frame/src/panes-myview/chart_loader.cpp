#include "console/frame/chart_loader.h"

#include <utility>

CChartLoader::~CChartLoader() {
    if (m_thread.joinable()) {
        m_thread.request_stop();
        m_thread.join();
    }
}

void CChartLoader::ReleaseEnded() {
    if (m_thread.joinable()) m_thread.join();
}

bool CChartLoader::Start(Work work) {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_bRunning) {
            ++m_nSkipped;
            return false;
        }
        m_bRunning = true;
    }
    ReleaseEnded();
    ++m_nStarted;
    m_thread = std::jthread([this, work = std::move(work)](std::stop_token stop) {
        work(stop);
        std::lock_guard<std::mutex> guard(m_lock);
        m_bRunning = false;
        m_ended.notify_all();
    });
    return true;
}

bool CChartLoader::Stop(std::chrono::milliseconds timeout) {
    if (!m_thread.joinable()) return true;
    m_thread.request_stop();
    {
        std::unique_lock<std::mutex> guard(m_lock);
        if (!m_ended.wait_for(guard, timeout, [this] { return !m_bRunning; })) return false;
    }
    ReleaseEnded();
    return true;
}

bool CChartLoader::IsRunning() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_bRunning;
}
