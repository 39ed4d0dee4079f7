// The registry of plug-in records, loaded on first use from the local tree file and then kept:
// entries are added, never removed, and a record stays alive as long as the registry (callers
// hold pointers to records and to their outputs).
//
// Locks: one lock guards the map for lookups and insertions. Loading runs outside it, so two
// threads that miss one name may both load it; the later insertion wins the map entry and the
// earlier record stays alive (callers may already hold it). Records are read without the lock.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "console/data/plugin_data.h"

class CPluginDataRegistry {
public:
    CPluginDataRegistry() = default;
    CPluginDataRegistry(const CPluginDataRegistry&) = delete;
    CPluginDataRegistry& operator=(const CPluginDataRegistry&) = delete;

    // The cached record, or one loaded now. A plug-in without a key gets an empty record that
    // stays cached. Null when PluginData itself cannot be opened ("errorid <n>" on standard
    // output); nothing is cached then, so the next call tries again.
    static Plugin::CPluginData* GetPluginData(void*& treeFile, CPluginDataRegistry& registry,
                                              const std::string& name);
    // Appends the record's outputs at the tail of `list` (shared with the record: the list's
    // owner must not delete them). True also when PluginData cannot be opened (the list is then
    // unchanged); false only when no record exists for the name afterwards.
    static bool GetReturnList(void*& treeFile, CPluginDataRegistry& registry,
                              const std::string& name, std::list<CReturn*>& list);

    // Plug-ins read from the tree so far (each counted once per load).
    int LoadCount() const;

private:
    Plugin::CPluginData* Find(const std::string& name);
    Plugin::CPluginData* Load(void*& treeFile, const std::string& name);

    mutable std::mutex m_lock;
    std::map<std::string, Plugin::CPluginData*> m_map;
    std::list<std::unique_ptr<Plugin::CPluginData>> m_records;  // every record ever loaded
    int m_nLoads = 0;
};
