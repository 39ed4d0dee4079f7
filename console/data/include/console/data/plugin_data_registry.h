// The registry of plug-in records, loaded on first use from the local tree file and then kept:
// entries are added, never removed, and a record stays alive as long as the registry (callers
// hold pointers to records and to their outputs).
//
// A plug-in whose key is missing is never cached: its key is read again on every call until it is
// found (the templates may still be loading into the tree file).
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

    // The cached record, or one loaded now. A plug-in without a key gets an empty record of its
    // name that is not cached: the tree may still be filling (templates being written while they
    // load), so every call reads the key again and the first call that finds it loads and caches
    // the record. The empty record stays the same one for as long as the key is missing. Null
    // when PluginData itself cannot be opened ("errorid <n>" on standard output); nothing is
    // cached then, so the next call tries again.
    static Plugin::CPluginData* GetPluginData(void*& treeFile, CPluginDataRegistry& registry,
                                              const std::string& name);
    // Appends the record's outputs at the tail of `list` (shared with the record: the list's
    // owner must not delete them). True also when PluginData cannot be opened (the list is then
    // unchanged); false only when no record exists for the name afterwards.
    static bool GetReturnList(void*& treeFile, CPluginDataRegistry& registry,
                              const std::string& name, std::list<CReturn*>& list);

    // Plug-ins read from the tree so far (each counted once per load; a read that found no key is
    // counted too, since it is read again).
    int LoadCount() const;

private:
    Plugin::CPluginData* Find(const std::string& name);
    Plugin::CPluginData* Load(void*& treeFile, const std::string& name);

    mutable std::mutex m_lock;
    std::map<std::string, Plugin::CPluginData*> m_map;
    // The empty records of plug-ins whose key was missing when last read; never in m_map.
    std::map<std::string, std::unique_ptr<Plugin::CPluginData>> m_missing;
    std::list<std::unique_ptr<Plugin::CPluginData>> m_records;  // every record ever loaded
    int m_nLoads = 0;
};
