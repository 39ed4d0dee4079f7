#include "console/data/key_handle_pool.h"

#include <cstdio>
#include <mutex>

#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "datalane/datalane.h"
#include "foundation/values/time_face.h"
#include "platform/paths.h"

namespace {

void* const kClosedKeyHandle = reinterpret_cast<void*>(-1);
constexpr int kFreeListLooks = 5;
constexpr int kWaitMs = 1000;
const char* const kMainKeys[] = {"ZQSE", "PluginData", "ZQ_INI", "EntityTemplate", "NNM"};

struct KeyPoolRegistry {
    std::recursive_mutex lock;
    std::map<std::string, CKeyPoolSet*> servers;
    ~KeyPoolRegistry() { Destroy(); }
    void Destroy() {
        std::lock_guard<std::recursive_mutex> guard(lock);
        for (auto& [server, set] : servers) delete set;
        servers.clear();
    }
};

KeyPoolRegistry& Registry() {
    static KeyPoolRegistry registry;
    return registry;
}

std::mutex& HandleLogLock() {
    static std::mutex lock;
    return lock;
}

// Takes the front of the free list, waiting up to five times one second with the registry lock
// released. The caller holds the lock once.
CConfHadnle* PopFreeKeyHandle(CKeyHandlePool* pool, std::unique_lock<std::recursive_mutex>& held) {
    for (int look = 0; look < kFreeListLooks; ++look) {
        if (!pool->m_freeList.empty()) {
            CConfHadnle* handle = pool->m_freeList.front();
            pool->m_freeList.pop_front();
            return handle;
        }
        held.unlock();
        GetDataHost().Sleep(kWaitMs);
        held.lock();
    }
    return nullptr;
}

CKeyPoolSet* AddServerPoolSet(const std::string& server) {
    auto* set = new CKeyPoolSet(server);
    Registry().servers[server] = set;
    return set;
}

int FindOrOpenKeyHandle(CKeyHandleLease* lease, const std::string& table,
                        const std::string& server) {
    std::unique_lock<std::recursive_mutex> held(Registry().lock);
    auto found = Registry().servers.find(server);
    CKeyPoolSet* set = found == Registry().servers.end() ? AddServerPoolSet(server) : found->second;
    auto pool = set->m_pools.find(table);
    if (pool == set->m_pools.end()) return 0;
    lease->m_pPool = pool->second;
    CConfHadnle* handle = PopFreeKeyHandle(pool->second, held);
    if (handle == nullptr) return 0;
    lease->m_pHandle = handle;
    return handle->Open(server) ? 1 : 0;
}

}  // namespace

CConfHadnle::CConfHadnle(const std::string& table, int mode)
    : m_strTable(table),
      m_nMode(mode >= 0 ? static_cast<unsigned>(mode) : (table == "ZQSE" ? 40u : 8u)),
      m_hKey(kClosedKeyHandle) {}

CConfHadnle::~CConfHadnle() = default;

bool CConfHadnle::Open(const std::string& server) {
    if (m_hKey != kClosedKeyHandle) {
        if (ReopenSubKey(m_hKey, "", m_nMode) == 1) return true;
        Close();
    }
    int status = OpenKey(server, m_strTable, "", m_hKey, m_nMode);
    WriteHandleLog(m_strTable + " OpenKey");
    if (status == 1) return true;
    m_hKey = kClosedKeyHandle;
    return false;
}

void CConfHadnle::Close() {
    if (m_hKey != kClosedKeyHandle) CloseCTHandle(m_hKey);
    m_hKey = kClosedKeyHandle;
}

CKeyHandlePool::CKeyHandlePool(const std::string& table, int mode)
    : m_strTable(table), m_nMode(mode) {
    Init();
}

CKeyHandlePool::~CKeyHandlePool() {
    for (CConfHadnle* handle : m_freeList) {
        handle->Close();
        delete handle;
    }
    m_freeList.clear();
}

void CKeyHandlePool::Init() { FillHandles(); }

void CKeyHandlePool::FillHandles() {
    for (int i = 0; i < kHandles; ++i) m_freeList.push_back(new CConfHadnle(m_strTable, m_nMode));
}

CKeyPoolSet::CKeyPoolSet(const std::string& server) : m_strServer(server) {
    for (const char* table : kMainKeys) m_pools[table] = new CKeyHandlePool(table, -1);
}

CKeyPoolSet::~CKeyPoolSet() {
    for (auto& [table, pool] : m_pools) delete pool;
}

CKeyHandleLease::~CKeyHandleLease() {
    if (m_pHandle != nullptr && m_pPool != nullptr) ReturnKeyHandle(m_pHandle, m_pPool);
}

int AcquireKeyHandle(CKeyHandleLease* lease, const std::string& table, const std::string& server) {
    if (lease == nullptr) return 0;
    return FindOrOpenKeyHandle(lease, table, server);
}

void ReturnKeyHandle(CConfHadnle* handle, CKeyHandlePool* pool) {
    std::lock_guard<std::recursive_mutex> guard(Registry().lock);
    if (handle != nullptr && pool != nullptr) pool->m_freeList.push_back(handle);
}

void InitKeyPoolRegistry() { Registry(); }

void DestroyKeyPoolRegistry() { Registry().Destroy(); }

void WriteHandleLog(const std::string& message) {
    std::lock_guard<std::mutex> guard(HandleLogLock());
    vorn::TimeFace now(GetDataHost().Now());
    char name[64];
    std::snprintf(name, sizeof name, "log\\handle%d%d%d.log", now.GetYear(), now.GetMonth(),
                  now.GetDay());
    std::string path = tarvex::native_path(GetModuleFolder() + name);
    std::FILE* file = std::fopen(path.c_str(), "a+");
    if (file == nullptr) return;
    std::string stamp = now.FormatPattern(GetDataHost().LoadText(kTextTimePattern));
    std::fprintf(file, "%s\t%s\n", stamp.c_str(), message.c_str());
    std::fclose(file);
}
