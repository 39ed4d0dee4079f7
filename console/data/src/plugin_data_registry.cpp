#include "console/data/plugin_data_registry.h"

#include <cstdio>

#include "arborstore/arborstore.h"

Plugin::CPluginData* CPluginDataRegistry::Find(const std::string& name) {
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_map.find(name);
    return it == m_map.end() ? nullptr : it->second;
}

int CPluginDataRegistry::LoadCount() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_nLoads;
}

Plugin::CPluginData* CPluginDataRegistry::Load(void*& treeFile, const std::string& name) {
    void* key = reinterpret_cast<void*>(-1);
    int rc = ARB_OpenKey(treeFile, key, "PluginData", "", 8);
    if (rc != 1) {
        ARB_CloseARBHandle(key);  // a failed open may still have made a handle
        std::printf("errorid %d\n", rc);
        return nullptr;
    }
    auto record = std::make_unique<Plugin::CPluginData>(name);
    const bool found = Plugin::CPluginData::LoadProperties(key, *record);
    if (found) Plugin::CPluginData::LoadOutputs(*record, key);
    ARB_CloseARBHandle(key);
    std::lock_guard<std::mutex> g(m_lock);
    ++m_nLoads;
    if (!found) {
        // Not cached: the key may appear once the templates have loaded. Callers keep getting
        // the same empty record meanwhile, so repeated misses do not pile up records.
        std::unique_ptr<Plugin::CPluginData>& empty = m_missing[name];
        if (empty == nullptr) empty = std::make_unique<Plugin::CPluginData>(name);
        return empty.get();
    }
    Plugin::CPluginData* p = record.get();
    m_records.push_back(std::move(record));
    m_map[name] = p;
    return p;
}

Plugin::CPluginData* CPluginDataRegistry::GetPluginData(void*& treeFile,
                                                        CPluginDataRegistry& registry,
                                                        const std::string& name) {
    if (Plugin::CPluginData* p = registry.Find(name)) return p;
    return registry.Load(treeFile, name);
}

bool CPluginDataRegistry::GetReturnList(void*& treeFile, CPluginDataRegistry& registry,
                                        const std::string& name, std::list<CReturn*>& list) {
    Plugin::CPluginData* p = registry.Find(name);
    if (p == nullptr) {
        // PluginData that cannot be opened is no fault of the plug-in: the caller sees success
        // with nothing appended, and the next call tries again.
        p = registry.Load(treeFile, name);
        if (p == nullptr) return true;
    }
    for (CReturn* r : p->Outputs()) list.push_back(r);
    return true;
}
