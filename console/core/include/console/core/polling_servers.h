// The task servers the HqU knows, as the polling report page lists them.
#pragma once

#include <list>
#include <memory>
#include <string>

// One task server: the first three texts of the HqU's record (name, label, address).
struct TsData {
    std::string m_strName;
    std::string m_strLabel;
    std::string m_strAddress;
};

class PollingServerList : public std::list<std::unique_ptr<TsData>> {};

// Appends one entry per task server of the HqU at `server`. 1, or 0 when the HqU call failed or
// gave no list (nothing appended).
int LoadPollingServers(PollingServerList& list, const std::string& server);
