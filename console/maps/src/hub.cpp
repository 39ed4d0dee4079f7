/*
 * Loads hubs from the subkeys of "Hub", finds them by display name and deletes their keys. A
 * subkey's name is the hub's number, which LoadAll parses, DisplayName puts after "Hub" and
 * DeleteHubKey turns back into a path.
 */
#include "console/maps/hub.h"

#include <cctype>

#include "console/maps/map_keys.h"
#include "datalane/datalane.h"

std::string CHub::DisplayName() const { return "Hub" + std::to_string(m_nNumber); }

void CHub::LoadAll(HubList& hubs, CMapKeys& keys) {
    std::list<std::string> names;
    if (keys.ReopenSubKey("Hub", kMapModePath) != kMapKeyOk) return;
    if (keys.SelectSubKeys(names) != kMapKeyOk) return;
    for (const std::string& name : names) {
        // Leading decimal digits, as a C reading of the name would take them.
        long long number = 0;
        std::size_t at = 0;
        while (at < name.size() && std::isspace(static_cast<unsigned char>(name[at]))) ++at;
        bool negative = false;
        if (at < name.size() && (name[at] == '-' || name[at] == '+')) negative = name[at++] == '-';
        // Reading stops once the value reaches 0x80000000, so a long row of digits cannot
        // overflow. "12ab" gives 12 and "abc" gives 0.
        while (at < name.size() && std::isdigit(static_cast<unsigned char>(name[at])) &&
               number < 0x80000000LL)
            number = number * 10 + (name[at++] - '0');
        auto hub = std::make_unique<CHub>();
        hub->m_nNumber = static_cast<int>(negative ? -number : number);
        hubs.push_back(std::move(hub));
    }
}

CHub* FindHubByName(const HubList& hubs, const std::string& name) {
    for (const auto& hub : hubs)
        if (hub->DisplayName() == name) return hub.get();
    return nullptr;
}

int DeleteHubKey(const CHub& hub, const std::string& server, void*& key) {
    const std::string path = "Hub\\" + std::to_string(hub.m_nNumber);
    int opened = 0;
    // Null and -1 both mean that no key is open yet. The key is passed by reference, so the caller
    // can hand the opened one in again for the next hub.
    if (key == nullptr || key == reinterpret_cast<void*>(-1))
        opened = OpenKey(server, "NNM", path, key, kMapModePath);
    else
        opened = ReopenSubKey(key, path, kMapModePath);
    if (opened == kMapKeyOk) ::DeleteKey(key);
    return 1;
}

void FreeHubList(HubList& hubs) { hubs.clear(); }
