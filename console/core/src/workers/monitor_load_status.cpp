#include "console/core/monitor_load_status.h"

void CMonitorLoadStatus::Finish(Outcome outcome, std::size_t objects, std::size_t nodes,
                                const std::string& why) {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_outcome = outcome;
        m_nObjects = objects;
        m_nNodes = nodes;
        m_strReason = why;
    }
    m_done.notify_all();
}

void CMonitorLoadStatus::NoteTreeUnread(const std::string& why) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_strTreeUnread = why;
}

std::string CMonitorLoadStatus::TreeUnreadReason() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_strTreeUnread;
}

CMonitorLoadStatus::Outcome CMonitorLoadStatus::Wait(std::chrono::milliseconds bound) const {
    std::unique_lock<std::mutex> guard(m_lock);
    m_done.wait_for(guard, bound, [this] { return m_outcome != Outcome::kRunning; });
    return m_outcome;
}

CMonitorLoadStatus::Outcome CMonitorLoadStatus::GetOutcome() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_outcome;
}

std::size_t CMonitorLoadStatus::Objects() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_nObjects;
}

std::size_t CMonitorLoadStatus::Nodes() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_nNodes;
}

std::string CMonitorLoadStatus::Reason() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_strReason;
}

const char* CMonitorLoadStatus::OutcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::kRunning:
            return "running";
        case Outcome::kLoaded:
            return "loaded";
        case Outcome::kNoWebHandle:
            return "no web handle";
        case Outcome::kFetchFailed:
            return "fetch failed";
        case Outcome::kStopped:
            return "stopped";
        case Outcome::kTreeUnread:
            return "tree not read";
    }
    return "unknown";
}
