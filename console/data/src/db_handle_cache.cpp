#include "console/data/db_handle_cache.h"

#include <atomic>
#include <cstdio>

#include "console/data/data_host.h"
#include "datalane/datalane.h"
#include "platform/debug_output.h"

namespace {

std::atomic<int> g_backoffSeconds{60};

constexpr int kMaxTries = 4;
constexpr std::int64_t kGiveUpAfterMs = 30000;
constexpr std::int64_t kQuickFailureMs = 2001;
constexpr int kPauseMs = 2000;

const auto kClosedDbHandle = reinterpret_cast<void*>(-1);

}  // namespace

void SetDBHandleRetryBackoff(int seconds) { g_backoffSeconds.store(seconds); }
int GetDBHandleRetryBackoff() { return g_backoffSeconds.load(); }

CDBHandleCache& GetProgramDBHandleCache() {
    // Never destroyed: pages and workers may still read through it while the process ends.
    static CDBHandleCache* const cache = new CDBHandleCache;
    return *cache;
}

CDBHandleCache::CDBHandleCache() = default;

CDBHandleCache::~CDBHandleCache() {
    for (auto& [name, entry] : m_entries) {
        CloseDBHandle(entry->handle);
        entry->handle = kClosedDbHandle;
    }
}

bool CDBHandleCache::RetryDue(const Entry& entry) const {
    if (entry.handle != kClosedDbHandle) return false;
    const std::int64_t waited = GetDataHost().TickCount() - entry.failedAt;
    return waited >= static_cast<std::int64_t>(g_backoffSeconds.load()) * 1000;
}

int CDBHandleCache::Find(const std::string& server, void**& cell, CCriticalSection*& lock) {
    CSingleLock guard(&m_lock, TRUE);
    auto it = m_entries.find(server);
    if (it == m_entries.end() || RetryDue(*it->second)) return 0;
    cell = &it->second->handle;
    lock = &it->second->lock;
    return 1;
}

void* CDBHandleCache::OpenWithRetries(const std::string& server) {
    CDataHost& host = GetDataHost();
    void* handle = kClosedDbHandle;
    const std::int64_t start = host.TickCount();
    int rc = OpenDB(server, "zqdb", "", "", handle, 1);
    for (int failures = 1; rc != 1; ++failures) {
        const std::int64_t elapsed = host.TickCount() - start;
        char line[64];
        std::snprintf(line, sizeof line, "==%d==\r\n", static_cast<int>(elapsed));
        OutputDebugStringA(line);
        if (failures >= kMaxTries || elapsed > kGiveUpAfterMs) {
            std::string text = server + " open zqdb failed " + std::to_string(rc) + " \r\n";
            OutputDebugStringA(text.c_str());
            CloseDBHandle(handle);
            return kClosedDbHandle;
        }
        if (elapsed < kQuickFailureMs) host.Sleep(kPauseMs);
        rc = OpenDB(server, "zqdb", "", "", handle, 1);
    }
    return handle;
}

void CDBHandleCache::Open(const std::string& server) {
    if (server.empty()) return;
    CSingleLock guard(&m_lock, TRUE);
    try {
        auto it = m_entries.find(server);
        if (it != m_entries.end() && !RetryDue(*it->second)) return;
        void* handle = OpenWithRetries(server);
        if (it == m_entries.end()) {
            auto entry = std::make_unique<Entry>();
            entry->handle = handle;
            if (handle == kClosedDbHandle) entry->failedAt = GetDataHost().TickCount();
            m_entries.emplace(server, std::move(entry));
            return;
        }
        // A retried server keeps its cell and lock: a page may still hold both.
        Entry& entry = *it->second;
        CSingleLock use(&entry.lock, TRUE);
        entry.handle = handle;
        if (handle == kClosedDbHandle) entry.failedAt = GetDataHost().TickCount();
    } catch (...) {
        // The guard leaves the lock; the server stays as it was.
    }
}
