// Background thread of an open page pool: when the cache holds at least the cache size limit of
// pages, it drops those nobody has fetched for the cache age limit.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "foundation/thread/thread.h"

namespace arb {

class PagePool;

class CheckPagesThread : public vorn::Thread {
public:
    explicit CheckPagesThread(PagePool* pool) : pool_(pool) {}
    ~CheckPagesThread() override { Stop(); }
    CheckPagesThread(const CheckPagesThread&) = delete;
    CheckPagesThread& operator=(const CheckPagesThread&) = delete;

    bool Start() override;
    // Ends the thread's waits at once and joins it; a pass in progress is finished first, since
    // it may be writing a page. Returns at once when the thread never started.
    void Stop();

    // One pass over the cache at time `now` (seconds) with pages of `ageSeconds` or older dropped;
    // returns how many cache entries were removed.
    int RunPass(int64_t now, int64_t ageSeconds);

    // Effective timings the loop uses.
    static int IntervalMs(int configuredSeconds) {
        return configuredSeconds * 1000 < 30000 ? 30000 : configuredSeconds * 1000;
    }
    static int64_t AgeSeconds(int configuredSeconds) {
        return configuredSeconds < 1 ? 1 : configuredSeconds;
    }

protected:
    void Run() override;

private:
    // Waits up to `ms`; false when the thread is asked to stop.
    bool WaitFor(int ms);

    PagePool* pool_;
    bool started_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
};

}  // namespace arb
