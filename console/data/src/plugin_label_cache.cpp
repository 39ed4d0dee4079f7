#include "console/data/plugin_label_cache.h"

#include <memory>
#include <mutex>

#include "arborstore/arborstore.h"
#include "console/data/comm_obj.h"
#include "console/data/key_properties.h"

namespace {
// Registries stay reachable until the process ends, whichever cache made them.
std::mutex g_registriesLock;
std::list<std::unique_ptr<CPluginDataRegistry>>& Registries() {
    static auto* registries = new std::list<std::unique_ptr<CPluginDataRegistry>>;
    return *registries;
}
}  // namespace

CPluginLabelCache::CPluginLabelCache() {
    auto registry = std::make_unique<CPluginDataRegistry>();
    m_pRegistry = registry.get();
    std::lock_guard<std::mutex> g(g_registriesLock);
    Registries().push_back(std::move(registry));
}

CString CPluginLabelCache::GetPluginLabel(CPluginLabelCache& cache, const CString& name,
                                          void*& treeFile) {
    auto it = cache.m_labels.find(name.GetString());
    if (it != cache.m_labels.end()) return it->second;
    void* key = reinterpret_cast<void*>(-1);
    if (ARB_OpenKey(treeFile, key, "PluginData", name.GetString(), 8) != 1) {
        ARB_CloseARBHandle(key);  // a failed open may still have made a handle
        return CString();
    }
    std::string label;
    ReadTreePropertyString("zqlabel", label, key);
    CString text(label.c_str());
    cache.m_labels[name.GetString()] = text;
    ARB_CloseARBHandle(key);
    return text;
}

std::string CPluginLabelCache::TranslateName(CPluginLabelCache& cache, const std::string& name) {
    auto it = cache.m_translations.find(name);
    return it == cache.m_translations.end() ? name : it->second;
}

std::string CPluginLabelCache::LookupText(CPluginLabelCache& cache, const std::string& name) {
    auto it = cache.m_texts.find(name);
    return it == cache.m_texts.end() ? std::string() : it->second;
}

Plugin::CPluginData* GetPluginData(void*& treeFile, CPluginLabelCache& cache,
                                   const std::string& name) {
    return CPluginDataRegistry::GetPluginData(treeFile, cache.Registry(), name);
}

bool GetPluginReturnList(CPluginLabelCache& cache, const CString& name, std::list<CReturn*>& list,
                         void*& treeFile) {
    return CPluginDataRegistry::GetReturnList(treeFile, cache.Registry(), name.GetString(), list);
}

bool GetMonitorReturnList(CCommObj& monitor, CPluginLabelCache& cache, std::list<CReturn*>& list,
                          void*& treeFile) {
    std::string plugin;
    if (!monitor.GetPluginName(plugin)) return false;
    return GetPluginReturnList(cache, plugin.c_str(), list, treeFile);
}
