// NimbusNodeTag: what a box of the cluster diagram stands for, kept as the box's user data. It
// names the server by its key in the HqU cache, never by a record pointer: a reload of the cache
// (CNimbusData::LoadOverall, by the page or by the task-server dialogs) replaces the records,
// so every use finds the record again in the current cache. The page owns its tags.
#pragma once

#include <cstdint>
#include <string>

class CNimbusData;
struct TSInfo;
struct DBSInfo;
struct HqUOverall;

struct NimbusNodeTag {
    enum Kind : std::int32_t { kHqU = 1, kTaskServer = 2, kDBServer = 3 };

    std::int32_t kind = 0;
    std::string name;  // the key in the task-server or DB-server map; empty for the HqU

    // The record in `data` now; null without data, for another kind or a server gone from it.
    const HqUOverall* Overall(const CNimbusData* data) const;
    TSInfo* TaskServer(CNimbusData* data) const;
    const DBSInfo* DBServer(const CNimbusData* data) const;
};
