/*
 * Keeps entity templates in memory by name, each with its icon and label. RunLoader stores the
 * built-in rows, lets the caller synchronise the local file, walks that file's EntityTemplate keys
 * and then marks the cache loaded. GetEntityTemplate can be used meanwhile and reads a single
 * template on demand when the map lacks it. One mutex guards the map, the records and the change
 * of the loaded flag, and is not held during file access.
 */
#include "console/core/entity_template_cache.h"

#include "arborstore/arborstore.h"
#include "console/data/key_properties.h"

namespace {

constexpr unsigned kOpenPath = 8;

// Both null and -1 stand for "no handle", so both are tested before a handle is used or closed.
bool IsNoCacheHandle(void* handle) {
    return handle == nullptr || handle == reinterpret_cast<void*>(-1);
}

// A record of the template at the key `key` points at, by its full property list.
std::unique_ptr<CEntityBase> ReadRecord(const std::string& name, void*& key) {
    PropertyList properties;
    ARB_SelectKeyPropertys(key, properties);
    return std::make_unique<CEntityBase>(
        CString(name), CString(FindPropertyString(properties, "zqIcon", "COMMON")),
        CString(FindPropertyString(properties, "zqlabel", "")));
}

}  // namespace

const std::vector<CEntityTemplateCache::BuiltIn>& CEntityTemplateCache::BuiltIns() {
    static const std::vector<BuiltIn> table = {
        {"Group", "FOLDER"},
        {"GroupOpen", "FOLDER_O"},
        {"Monitor", "DOT"},
        {"CriticalMonitor", "SUN"},
        {"PassiveMonitor", "RHOMBUS"},
        {"Switch", "SWITCH"},
        {"SwtichRouter", "SWITCHROUTER"},
        {"Router", "ROUTER"},
        {"COMMON", "COMMON"},
    };
    return table;
}

CEntityTemplateCache::~CEntityTemplateCache() = default;

// m_records owns the record and m_templates only points at it. Storing a name again redirects the
// map but leaves the older record in m_records, so pointers that Find gave out earlier stay valid.
void CEntityTemplateCache::Store(std::unique_ptr<CEntityBase> record) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_templates[record->m_strName.str()] = record.get();
    m_records.push_back(std::move(record));
}

CEntityBase* CEntityTemplateCache::Find(const std::string& name) const {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_templates.find(name);
    return it == m_templates.end() ? nullptr : it->second;
}

std::size_t CEntityTemplateCache::Size() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_templates.size();
}

// Returns null when the name is neither cached nor in the file. The lock is free between Find and
// Store, so two threads may both read the same template; the later Store wins the map entry and
// both results stay usable.
CEntityBase* CEntityTemplateCache::GetEntityTemplate(const std::string& name, void*& treeFile) {
    if (CEntityBase* found = Find(name)) return found;
    if (IsNoCacheHandle(treeFile)) return nullptr;
    void* key = reinterpret_cast<void*>(-1);
    if (ARB_OpenKey(treeFile, key, "EntityTemplate", name, kOpenPath) != 1) {
        // A failed open may still have set the handle, so it is closed here too.
        if (!IsNoCacheHandle(key)) ARB_CloseARBHandle(key);
        return nullptr;
    }
    std::unique_ptr<CEntityBase> record = ReadRecord(name, key);
    ARB_CloseARBHandle(key);
    CEntityBase* result = record.get();
    Store(std::move(record));
    return result;
}

// Walks depth first with one shared handle. ReopenSubKey moves that handle, so each call passes
// the whole path from the EntityTemplate key, such as "A\B", rather than a name relative to the
// parent. The path is also the name the record is stored under.
void CEntityTemplateCache::LoadEntityTemplateKey(void*& key, const std::string& path,
                                                 const std::atomic<bool>* stop) {
    if (stop != nullptr && stop->load()) return;
    if (ARB_ReopenSubKey(key, path, kOpenPath) != 1) return;
    // A hidden key takes everything below it out of the walk.
    if (GetTreePropertyString("zqishide", "0", key) == "1") return;
    if (GetTreePropertyInt("zqIsTplDev", 0, key) != 0) {
        Store(ReadRecord(path, key));
        // Below a template only its SubDevice branch is walked; its other subkeys are not listed.
        LoadEntityTemplateKey(key, path + "\\SubDevice", stop);
        return;
    }
    // The list is taken whole before the first child is walked: the walk moves the handle.
    std::list<std::string> names;
    if (ARB_SelectSubKeys(key, names) != 1) return;
    for (const std::string& name : names) {
        if (stop != nullptr && stop->load()) return;
        LoadEntityTemplateKey(key, path.empty() ? name : path + "\\" + name, stop);
    }
}

void CEntityTemplateCache::RunLoader(void*& treeFile, const std::function<int()>& sync,
                                     const std::function<void()>& afterWalk,
                                     std::atomic<int>* loadedMark) {
    // The built-in rows go in first, so they are there even if the sync or the walk is skipped. A
    // template of the same name found by the walk replaces its row.
    for (const BuiltIn& row : BuiltIns())
        Store(std::make_unique<CEntityBase>(CString(row.name), CString(row.icon), CString()));
    // A missing sync counts as 0, and 0 skips the walk.
    const int current = !m_bStop.load() && sync ? sync() : 0;
    if (current != 0 && !m_bStop.load() && !IsNoCacheHandle(treeFile)) {
        void* key = reinterpret_cast<void*>(-1);
        if (ARB_OpenKey(treeFile, key, "EntityTemplate", "", kOpenPath) == 1)
            LoadEntityTemplateKey(key, "", &m_bStop);
        if (!IsNoCacheHandle(key)) ARB_CloseARBHandle(key);
    }
    if (afterWalk && !m_bStop.load()) afterWalk();
    // The caller's mark first: whoever sees the cache loaded also sees the mark set.
    if (loadedMark != nullptr) loadedMark->store(1);
    // Reached on a stop as well, so threads in WaitLoaded are released and do not sit out their
    // timeout.
    SetLoaded();
}

void CEntityTemplateCache::SetLoaded() {
    {
        // The flag changes under the mutex WaitLoaded uses. Without it the change could fall
        // between a waiter's test and its sleep, and the notification would be lost.
        std::lock_guard<std::mutex> guard(m_lock);
        m_bLoaded.store(1);
    }
    m_loadedChanged.notify_all();
}

bool CEntityTemplateCache::WaitLoaded(std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> guard(m_lock);
    return m_loadedChanged.wait_for(guard, timeout, [this] { return m_bLoaded.load() != 0; });
}
