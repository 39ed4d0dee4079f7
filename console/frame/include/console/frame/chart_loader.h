// CChartLoader: the data loader of one chart pane. A pane has at most one loader running: a
// refresh tick that comes while the last load still runs starts none (the tick is reported as
// skipped), so slow servers never pile up work. The loads run one after another on one worker
// thread that the first start makes and that stays up between loads, waiting for the next; the
// destructor asks the running load (if any) to stop, waits for it and ends the worker.
//
// Each load gets a stop token of its own: a stop asked of one load never reaches the next. The
// work should return soon after a stop is requested; its copy of `work` (and what it holds) is
// released on the worker before the load counts as ended. Start, Stop and the destructor belong
// to the pane's (user-interface) thread; the work runs on the worker.
#pragma once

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
    // Stops the running load and waits for it however long it takes (a work that never
    // returns keeps the destructor waiting), then ends the worker.
    ~CChartLoader();
    CChartLoader(const CChartLoader&) = delete;
    CChartLoader& operator=(const CChartLoader&) = delete;

    // Hands `work` to the worker (made by the first start) unless a load still runs; true when
    // it started, false (and the tick counted as skipped) otherwise. A std::system_error from
    // making the worker leaves the loader as it was.
    bool Start(Work work);
    // Asks the running load to stop and waits up to `timeout` for it; true when no load runs
    // afterwards. A load that ignores the request is left running and reported by false.
    bool Stop(std::chrono::milliseconds timeout);
    // Whether a load runs now (started and its work not yet returned).
    bool IsRunning() const;
    // Loads started and ticks skipped because one still ran.
    int GetStartedCount() const { return m_nStarted; }
    int GetSkippedCount() const { return m_nSkipped; }

private:
    // The worker: runs each handed work with its load's token until told to quit.
    void RunWorker();

    mutable std::mutex m_lock;
    std::condition_variable m_wake;             // a work handed over, or the worker told to quit
    std::condition_variable m_ended;            // the running load ended
    Work m_pending;                             // handed over, not yet taken by the worker
    std::stop_source m_stop{std::nostopstate};  // the current load's
    bool m_bRunning = false;
    bool m_bQuit = false;
    int m_nStarted = 0;
    int m_nSkipped = 0;
    std::thread m_worker;
};
