// CChartLoader: the data loader of one chart pane. A pane has at most one loader running: a
// refresh tick that comes while the last load still runs starts none (the tick is reported as
// skipped), so slow servers never pile up threads. The loader's thread is waited on and released
// exactly once: by the next start after it ended, by Stop once it has ended, or by the
// destructor, which asks the work to stop and waits for it.
//
// The work gets a stop token and should return soon after a stop is requested. Start, Stop and
// the destructor belong to the pane's (user-interface) thread; the work runs on its own thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

class CChartLoader {
public:
    using Work = std::function<void(std::stop_token)>;

    CChartLoader() = default;
    ~CChartLoader();
    CChartLoader(const CChartLoader&) = delete;
    CChartLoader& operator=(const CChartLoader&) = delete;

    // Starts `work` on a new thread unless a load still runs; true when it started.
    bool Start(Work work);
    // Asks the running load to stop and waits up to `timeout` for it; true when no load runs
    // afterwards (its thread then released).
    bool Stop(std::chrono::milliseconds timeout);
    // Whether a load runs now.
    bool IsRunning() const;
    // Loads started and ticks skipped because one still ran.
    int GetStartedCount() const { return m_nStarted; }
    int GetSkippedCount() const { return m_nSkipped; }

private:
    // Releases the thread of a load that has ended.
    void ReleaseEnded();

    mutable std::mutex m_lock;
    std::condition_variable m_ended;
    bool m_bRunning = false;
    std::jthread m_thread;
    int m_nStarted = 0;
    int m_nSkipped = 0;
};
