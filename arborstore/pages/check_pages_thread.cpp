#include "pages/check_pages_thread.h"

#include <chrono>

#include "pages/page_pool.h"
#include "pages/qd_exception.h"

namespace arb {

bool CheckPagesThread::Start() {
    if (started_ || pool_ == nullptr) return false;
    started_ = vorn::Thread::Start();
    return started_;
}

void CheckPagesThread::Stop() {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // A thread that never started has nothing to wait for, so a failed start never blocks close.
    if (started_) {
        Wait(INFINITE);
        started_ = false;
    }
}

bool CheckPagesThread::WaitFor(int ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait_for(lock, std::chrono::milliseconds(ms),
                   [this] { return stop_ || pool_->Closing(); });
    return !(stop_ || pool_->Closing());
}

void CheckPagesThread::Run() {
    try {
        if (!WaitFor(10000)) return;
        const int interval = IntervalMs(pool_->checkInterval_);
        const int64_t age = AgeSeconds(pool_->cacheAgeLimit_);
        while (!pool_->Closing()) {
            int64_t now = pool_->Now();
            if (pool_->freqCount_ >= pool_->cacheSizeLimit_) {
                TraceLine("Check page timeout");
                RunPass(now, age);
            }
            for (int waited = 0; waited < interval; waited += 2000) {
                if (!WaitFor(2000)) return;
            }
        }
    } catch (const QdException& e) {
        TraceLine("Check pages thread ended: %s", e.message);
    } catch (...) {
        TraceLine("Check pages thread ended");
    }
}

int CheckPagesThread::RunPass(int64_t now, int64_t ageSeconds) {
    int evicted = 0;
    const int limit = pool_->evictionsPerPass_;
    while (true) {
        TraceLine("Enter lock");
        // Give engine threads, which take these locks in the other order, a moment first.
        if (!WaitFor(200)) return evicted;
        std::unique_lock<std::recursive_mutex> cache(pool_->cacheLock_);
        auto& map = pool_->frequency_;
        if (map.empty()) return evicted;
        bool restart = false;
        // Nothing else changes the map while the cache lock is held; removing leaves every other
        // entry in its slot.
        for (size_t slot = 0; slot < map.SlotCount(); ++slot) {
            Page* page = map.PageAt(slot);
            if (page == nullptr) continue;
            if (now - page->lastAccess >= ageSeconds) {
                // The maps and reference counts change only under the load lock.
                if (!pool_->refLock_.try_lock()) {
                    restart = true;
                    break;
                }
                if (!pool_->loadLock_.try_lock()) {
                    pool_->refLock_.unlock();
                    restart = true;
                    break;
                }
                map.EraseAt(slot);
                --pool_->freqCount_;
                ++evicted;
                page->cached = false;
                if (page->refCount != 0) {
                    // Held again: it returns to the cache at its last release.
                    std::lock_guard<std::recursive_mutex> used(pool_->usedLock_);
                    pool_->used_.Put(page->number, page, page->data);
                } else {
                    pool_->DestroyPage(page);
                }
                pool_->loadLock_.unlock();
                pool_->refLock_.unlock();
            }
            if ((limit != 0 && evicted >= limit) || pool_->Closing()) return evicted;
        }
        if (!restart) return evicted;
    }
}

}  // namespace arb
