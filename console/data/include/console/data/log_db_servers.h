// The process-wide cache that resolves the name of a log DB server to its address through the
// HqU's DB-server list. One entry per HqU address; a known name is answered from memory, an
// unknown name costs one fetch and then at most one fetch every 2 minutes, an unreachable HqU
// one fetch after more than 2 minutes. The whole lookup, HqU call included, runs under the
// cache's one lock. Time comes from the data host's clock.
#pragma once

#include <cstdint>
#include <list>
#include <string>

struct DBSInfoList;
struct TSInfoList;

struct DBServerListCache {
    TSInfoList* taskServers = nullptr;  // never filled here; freed at exit when present
    DBSInfoList* dbServers = nullptr;
    unsigned char available = 1;
    unsigned char found = 1;
    std::int64_t lastFailure = 0;
    std::int64_t lastRefresh = 0;
    std::list<std::string> missedNames;
    std::string hquAddress;
};

// True with the address when the HqU at `hquAddress` lists a DB server named `name`.
bool ResolveLogDBServer(const std::string& name, const std::string& hquAddress,
                        std::string& address);
// The lookup within one entry (the caller holds the cache lock).
bool LookupLogDBServer(DBServerListCache& entry, std::string& address, const std::string& name,
                       const std::string& hquAddress);
// The address of the first listed server of that name (case-sensitive).
bool FindDBServerAddress(const DBServerListCache& entry, const std::string& name,
                         std::string& address);
// Frees every entry (tests; the program does it at exit).
void ClearLogDBServerCaches();

// The Hubclient call the cache makes; tests replace it to count and script the HqU's answers.
using DBServerListFetcher = int (*)(const char* hqu, DBSInfoList** out);
void SetDBServerListFetcher(DBServerListFetcher fetcher);  // null restores GetDBServerListEx
