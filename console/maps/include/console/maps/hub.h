// A hub: a shared network segment shown as its own box. One key per hub below "Hub" in NNM,
// named by the hub's number ("Hub\<n>", backslash paths). The console never makes hub keys;
// it lists them, finds a hub by its display name "Hub<n>" and deletes a hub's key.
#pragma once

#include <list>
#include <memory>
#include <string>

class CMapKeys;

class CHub {
public:
    int m_nNumber = -1;
    // "Hub" followed by the number in decimal.
    std::string DisplayName() const;
    // Appends one hub per sub-key of "Hub" (the name's leading decimal digits; 0 without any).
    // A missing "Hub" key leaves the list as it was.
    static void LoadAll(std::list<std::unique_ptr<CHub>>& hubs, CMapKeys& keys);
};

using HubList = std::list<std::unique_ptr<CHub>>;

CHub* FindHubByName(const HubList& hubs, const std::string& name);
// Deletes "Hub\<n>": the handle is opened on the server when it is not open yet, else
// re-opened. 1 in every case (a missing key is not an error).
int DeleteHubKey(const CHub& hub, const std::string& server, void*& key);
void FreeHubList(HubList& hubs);
