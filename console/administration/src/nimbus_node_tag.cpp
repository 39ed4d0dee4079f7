#include "console/administration/nimbus_node_tag.h"

#include "console/data/hqu_cluster.h"

const HqUOverall* NimbusNodeTag::Overall(const CNimbusData* data) const {
    return data != nullptr && kind == kHqU ? &data->m_overall : nullptr;
}

TSInfo* NimbusNodeTag::TaskServer(CNimbusData* data) const {
    if (data == nullptr || kind != kTaskServer) return nullptr;
    const auto it = data->m_taskServers.find(name);
    return it != data->m_taskServers.end() ? it->second.get() : nullptr;
}

const DBSInfo* NimbusNodeTag::DBServer(const CNimbusData* data) const {
    if (data == nullptr || kind != kDBServer) return nullptr;
    const auto it = data->m_dbServers.find(name);
    return it != data->m_dbServers.end() ? it->second.get() : nullptr;
}
