// The entity-template cache of the data document: templates by name, filled once at start-up by
// the loader thread (the nine built-in kinds, then every template of the local copy of
// EntityTemplate) and on demand by lookups that miss.
//
// Locks: the template lock guards the map only. It is never held while the local tree file is
// read, and no other lock is taken under it. The local tree file handle is shared; the loader
// and each lookup open key handles of their own on it.
//
// Ownership: the cache owns every record until it is destroyed. A record replaced under its name
// is kept alive too (callers hold pointers from earlier lookups and never free them).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "console/core/entity_base.h"

class CEntityTemplateCache {
public:
    // The built-in kinds and their icon keys, in the order the loader stores them.
    struct BuiltIn {
        const char* name;
        const char* icon;
    };
    static const std::vector<BuiltIn>& BuiltIns();

    CEntityTemplateCache() = default;
    ~CEntityTemplateCache();
    CEntityTemplateCache(const CEntityTemplateCache&) = delete;
    CEntityTemplateCache& operator=(const CEntityTemplateCache&) = delete;

    // Stores a record under its name, replacing the map's entry (the old record stays alive).
    void Store(std::unique_ptr<CEntityBase> record);
    // The cached record of `name`, or null; never reads the local tree file.
    CEntityBase* Find(const std::string& name) const;
    std::size_t Size() const;

    // The cached record of `name`; on a miss the key EntityTemplate\<name> of the local tree
    // file `treeFile` (-1: none) read and cached whatever its zqishide and zqIsTplDev say; null
    // when it is neither cached nor a key of the local copy (nothing is cached then).
    CEntityBase* GetEntityTemplate(const std::string& name, void*& treeFile);

    // Records the templates at and below `path` (empty: the top of EntityTemplate) with the key
    // handle `key`, which every step moves by the full path, so one handle serves the whole
    // walk. A hidden key (zqishide "1") ends its branch; a template (zqIsTplDev non-zero) is
    // recorded and only its SubDevice key is walked further; any other key is walked into its
    // sub-keys. Stops early once `stop` reads true.
    void LoadEntityTemplateKey(void*& key, const std::string& path,
                               const std::atomic<bool>* stop = nullptr);

    // The loader's steps on `treeFile`: the built-in kinds; `sync` (the local copy brought up to
    // date; non-zero when it is current); when it answered non-zero, the walk of the local
    // EntityTemplate; then `afterWalk` (whatever happened before), `loadedMark` (when given)
    // and the loaded mark.
    void RunLoader(void*& treeFile, const std::function<int()>& sync,
                   const std::function<void()>& afterWalk, std::atomic<int>* loadedMark = nullptr);

    // Asks a running loader to stop at its next step; it does not wait.
    void RequestStop() { m_bStop.store(true); }
    bool IsStopRequested() const { return m_bStop.load(); }
    bool IsLoaded() const { return m_bLoaded.load() != 0; }
    void SetLoaded();
    // Blocks until the loaded mark is set; false when `timeout` ran out first.
    bool WaitLoaded(std::chrono::milliseconds timeout) const;

private:
    mutable std::mutex m_lock;  // the template lock
    std::unordered_map<std::string, CEntityBase*> m_templates;
    std::list<std::unique_ptr<CEntityBase>> m_records;  // every record ever stored
    std::atomic<bool> m_bStop{false};
    std::atomic<int> m_bLoaded{0};
    mutable std::condition_variable m_loadedChanged;
};
