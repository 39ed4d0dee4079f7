// The log-database server each device of a load names, by the device's id: what the monitor
// loader hands the statistics-server part, which asks every monitor's state at its device's
// server.
//
// Contract. `Add` files a device's id (a copy of the id its object holds, so the table copies no
// text) with its server, as the loader files the device; `Sort` is called once every device is
// in; `Find` then gives the server of the device `id`, or null when no such device was filed.
// `Servers` lists each server once (the empty name too, when a device names none). Two pointers
// a device: a hash table of texts took a node of about a hundred bytes for each.
//
// Threads. One loader fills and reads it; no locks.
#pragma once

#include <list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/data/id_text.h"
#include "console/data/shared_text.h"

class DeviceServers {
public:
    void Add(const IdText& id, const SharedText& server);
    void Sort();
    const SharedText* Find(std::string_view id) const;
    std::list<std::string> Servers() const;

private:
    using Entry = std::pair<IdText, SharedText>;
    std::vector<Entry> m_entries;
};
