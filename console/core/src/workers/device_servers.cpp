#include "console/core/device_servers.h"

#include <algorithm>

void DeviceServers::Add(const IdText& id, const SharedText& server) {
    m_entries.emplace_back(id, server);
}

void DeviceServers::Sort() {
    std::sort(m_entries.begin(), m_entries.end(),
              [](const Entry& a, const Entry& b) { return a.first.view() < b.first.view(); });
}

const SharedText* DeviceServers::Find(std::string_view id) const {
    auto it = std::lower_bound(
        m_entries.begin(), m_entries.end(), id,
        [](const Entry& entry, std::string_view key) { return entry.first.view() < key; });
    return it != m_entries.end() && it->first.view() == id ? &it->second : nullptr;
}

std::list<std::string> DeviceServers::Servers() const {
    std::list<std::string> servers;
    for (const Entry& entry : m_entries)
        if (std::find(servers.begin(), servers.end(), entry.second.str()) == servers.end())
            servers.push_back(entry.second);
    return servers;
}
