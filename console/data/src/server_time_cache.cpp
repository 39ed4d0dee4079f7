/*
 * Answers server time from one cached reading moved forward by the local clock, and asks the
 * server when that reading is absent or stale. One lock is held throughout, including during the
 * server call, so concurrent callers wait.
 */
#include "console/data/server_time_cache.h"

#include <mutex>

#include "console/data/data_host.h"
#include "datalane/datalane.h"

namespace {
struct ServerTimeCache {
    std::mutex lock;
    bool valid = false;
    vorn::TimeFace serverTime;
    std::int64_t localTime = 0;
};

ServerTimeCache& Cache() {
    static ServerTimeCache cache;
    return cache;
}
}  // namespace

bool GetServerTimeCached(const std::string& server, CCommObj* /*object*/, vorn::TimeFace& out) {
    ServerTimeCache& cache = Cache();
    std::lock_guard<std::mutex> g(cache.lock);
    if (cache.valid) {
        const std::int64_t now = GetDataHost().Now();
        // Integer division keeps a difference of 359 usable (359 / 60 is 5) and drops 360. A local
        // clock set back also discards the reading.
        if (now < cache.localTime || (now - cache.localTime) / 60 > 5) {
            cache.valid = false;
        } else {
            out = vorn::TimeFace(cache.serverTime.GetTime() + (now - cache.localTime));
            return true;
        }
    }
    vorn::TimeFace time;
    if (GetServerTime(server, time) != 1) {
        out = vorn::TimeFace(GetDataHost().Now());
        return false;
    }
    out = time;
    cache.serverTime = time;
    cache.localTime = GetDataHost().Now();
    cache.valid = true;
    return true;
}

void ResetServerTimeCache() {
    ServerTimeCache& cache = Cache();
    std::lock_guard<std::mutex> g(cache.lock);
    cache.valid = false;
}
