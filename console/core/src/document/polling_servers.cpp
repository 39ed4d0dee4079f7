/*
 * Fetches a server's task server list and appends a copy of each entry to the caller's list,
 * returning 0 with nothing added when the call fails or gives none.
 */
#include "console/core/polling_servers.h"

#include "hubclient/hubclient.h"

int LoadPollingServers(PollingServerList& list, const std::string& server) {
    TSInfoList* servers = nullptr;
    int status = GetTaskServerListEx(server.c_str(), &servers);
    if (status != 0 || servers == nullptr) {
        FreeTSInfoList(servers);
        return 0;
    }
    for (TSInfoList* node = servers; node != nullptr; node = node->next)
        list.push_back(std::make_unique<TsData>(TsData{node->name, node->label, node->address}));
    FreeTSInfoList(servers);
    return 1;
}
