#include "console/data/data_host.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "console/data/comm_obj.h"
#include "console/data/plugin_label_cache.h"

std::string CDataHost::LoadText(int) { return std::string(); }

void CDataHost::ReportMissingCipherpad(const char* message) {
    std::fprintf(stderr, "%s\n", message);
    std::fflush(stderr);
}

void CDataHost::ExitProcess(int code) { std::exit(code); }

std::int64_t CDataHost::Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

std::int64_t CDataHost::TickCount() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void CDataHost::Sleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::string CDataHost::GetServerAddress() { return std::string(); }

int CDataHost::GetWebPort() { return 8121; }

std::string CDataHost::GetUserId() { return std::string(); }

bool CDataHost::IsSingleServer() { return false; }
bool CDataHost::CallPreloadedFunction(const std::string&, const std::string&,
                                      std::list<vorn::VariableData>&) {
    return true;
}

int CDataHost::MessageBox(const std::string& text, unsigned) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    return 1;
}

bool CDataHost::GetDataSource() { return false; }

void*& CDataHost::GetEntityRootKey() {
    static void* key = reinterpret_cast<void*>(-1);
    return key;
}

void*& CDataHost::GetLocalTreeFile() {
    static void* file = reinterpret_cast<void*>(-1);
    return file;
}

CPluginLabelCache& CDataHost::GetPluginLabelCache() {
    static CPluginLabelCache* cache = new CPluginLabelCache;  // lives until the process ends
    return *cache;
}

std::recursive_mutex& CDataHost::GetDataLock() {
    static std::recursive_mutex lock;
    return lock;
}

const DataNode* CDataHost::GetCurrentNode() { return nullptr; }

CCommObj* CDataHost::FindCommObj(const std::string&) { return nullptr; }

bool CDataHost::LookupTaskServerAddress(const std::string& id, std::string& address, bool) {
    CCommObj* object = FindCommObj(id);
    if (!object) return false;
    CString found;
    if (!object->GetTaskServerAddress(GetServerAddress().c_str(), found)) return false;
    address = found.GetString();
    return true;
}

namespace {
CDataHost g_defaultHost;
std::atomic<CDataHost*> g_host{&g_defaultHost};
}  // namespace

CDataHost& GetDataHost() { return *g_host.load(std::memory_order_acquire); }

void SetDataHost(CDataHost* host) {
    g_host.store(host ? host : &g_defaultHost, std::memory_order_release);
}
