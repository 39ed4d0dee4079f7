#include "console/data/log_db_servers.h"

#include <memory>
#include <mutex>

#include "console/data/data_host.h"
#include "console/data/text_helpers.h"
#include "foundation/values/time_face.h"
#include "hubclient/hubclient.h"
#include "platform/debug_output.h"

namespace {

struct LogDBServerCaches {
    std::mutex lock;
    std::list<std::unique_ptr<DBServerListCache>> entries;
    DBServerListFetcher fetcher = nullptr;

    ~LogDBServerCaches() { Clear(); }
    void Clear() {
        for (auto& entry : entries) {
            if (entry->dbServers) FreeDBSInfoList(entry->dbServers);
            if (entry->taskServers) FreeTSInfoList(entry->taskServers);
        }
        entries.clear();
    }
};

LogDBServerCaches& Caches() {
    static LogDBServerCaches caches;
    return caches;
}

// Whole minutes between two times, as the refresh rules count them.
std::int64_t WholeMinutes(std::int64_t from, std::int64_t to) {
    return to > from ? (to - from) / 60 : 0;
}

}  // namespace

bool FindDBServerAddress(const DBServerListCache& entry, const std::string& name,
                         std::string& address) {
    for (const DBSInfoList* node = entry.dbServers; node != nullptr; node = node->next) {
        if (node->name == name) {
            address = node->address;
            return true;
        }
    }
    return false;
}

bool LookupLogDBServer(DBServerListCache& entry, std::string& address, const std::string& name,
                       const std::string& hquAddress) {
    if (entry.dbServers != nullptr && FindDBServerAddress(entry, name, address)) {
        entry.found = 1;
        return true;
    }
    std::int64_t now = GetDataHost().Now();
    if (entry.available) {
        bool missed = false;
        for (const auto& n : entry.missedNames)
            if (n == name) missed = true;
        if (missed && WholeMinutes(entry.lastRefresh, now) < 2) return false;
    } else {
        if (WholeMinutes(entry.lastFailure, now) <= 2) return false;
        entry.available = 1;
    }
    if (entry.dbServers) FreeDBSInfoList(entry.dbServers);
    entry.dbServers = nullptr;
    entry.lastRefresh = now;
    DBServerListFetcher fetch = Caches().fetcher ? Caches().fetcher : &GetDBServerListEx;
    fetch(hquAddress.c_str(), &entry.dbServers);
    OutputDebugStringA("GetDBServerListEx\r\n");
    if (entry.dbServers == nullptr) {
        entry.available = 0;
        entry.lastFailure = now;
        return false;
    }
    if (FindDBServerAddress(entry, name, address)) {
        RemoveTextFromList(entry.missedNames, name);
        return true;
    }
    entry.missedNames.push_back(name);
    return false;
}

bool ResolveLogDBServer(const std::string& name, const std::string& hquAddress,
                        std::string& address) {
    LogDBServerCaches& caches = Caches();
    std::lock_guard<std::mutex> guard(caches.lock);
    DBServerListCache* entry = nullptr;
    for (auto& e : caches.entries)
        if (e->hquAddress == hquAddress) entry = e.get();
    if (entry == nullptr) {
        auto fresh = std::make_unique<DBServerListCache>();
        fresh->hquAddress = hquAddress;
        fresh->lastFailure = GetDataHost().Now();
        fresh->lastRefresh = vorn::TimeFace(1980, 1, 1, 1, 1, 1).GetTime();
        entry = fresh.get();
        caches.entries.push_back(std::move(fresh));
    }
    return LookupLogDBServer(*entry, address, name, hquAddress);
}

void ClearLogDBServerCaches() {
    std::lock_guard<std::mutex> guard(Caches().lock);
    Caches().Clear();
}

void SetDBServerListFetcher(DBServerListFetcher fetcher) {
    std::lock_guard<std::mutex> guard(Caches().lock);
    Caches().fetcher = fetcher;
}
