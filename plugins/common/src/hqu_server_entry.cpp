#include "plugins/common/hqu_server_entry.h"

#include <memory>

#include "console/data/hqu_cluster.h"

namespace tarvex::plugins {

namespace {

std::unique_ptr<CHqUObject> g_cluster;
std::string g_clusterServer;

}  // namespace

const TSInfo* FindHquServerEntry(CHqUObject* hqu, const std::string& name, std::string& key) {
    if (hqu == nullptr || !hqu->m_data) return nullptr;
    CNimbusData& data = *hqu->m_data;
    auto labelled = data.m_taskServerIndex.find(name);
    key = (labelled != data.m_taskServerIndex.end() && labelled->second != nullptr)
              ? labelled->second->name
              : name;
    auto record = data.m_taskServers.find(key);
    if (record == data.m_taskServers.end() || !record->second) return nullptr;
    return record->second.get();
}

int TranslateServerName(CHqUObject* hqu, std::string& name, std::string& label) {
    std::string key;
    const TSInfo* record = FindHquServerEntry(hqu, name, key);
    if (record == nullptr) {
        label = name;
        return 0;
    }
    if (!record->address.empty()) name = record->address;
    if (label.empty()) label = key;
    return record->flag4 ? 1 : 0;
}

CHqUObject* GetPluginCluster(const std::string& server) {
    if (!g_cluster || g_clusterServer != server) {
        g_cluster = std::make_unique<CHqUObject>();
        g_clusterServer = server;
        g_cluster->Refresh(server);
    }
    return g_cluster.get();
}

void FreePluginCluster() {
    g_cluster.reset();
    g_clusterServer.clear();
}

}  // namespace tarvex::plugins
