#include "console/core/hq_data_docoment.h"

#include <sys/stat.h>

#include <cstdio>

#include "console/data/console_utilities.h"
#include "console/data/daily_log.h"
#include "datalane/datalane.h"
#include "platform/calendar.h"
#include "platform/debug_output.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/uuid.h"

namespace {
std::atomic<DocumentLoadHook> g_loadHook{nullptr};
}

void SetDocumentLoadHook(DocumentLoadHook hook) { g_loadHook.store(hook); }

DocumentLoadHook GetDocumentLoadHook() { return g_loadHook.load(); }

CHqDataDocoment::CHqDataDocoment() {
    m_strClientGuid = tarvex::create_guid_text();
    std::string folder = GetModuleFolder();
    std::string ini = folder + "config.ini";
    m_bWriteLog = GetPrivateProfileIntA("Client", "writelog", 0, ini.c_str()) == 1;
    if (m_bWriteLog) {
        RegisterLog(folder + "log\\", "comm.log");
        SetLogLevel(10);
        AppendTimedLogLine("comm.log", 10, "exe begin");
    }
}

CHqDataDocoment::~CHqDataDocoment() {
    StopThreads();
    if (m_clientLog != nullptr) std::fclose(m_clientLog);
    OutputDebugStringA("CHqDataDocoment");
}

void CHqDataDocoment::AdoptThread(std::unique_ptr<tarvex::Thread> thread,
                                  std::function<void()> stop) {
    std::lock_guard<std::mutex> guard(m_threadLock);
    m_threads.push_back(AdoptedThread{std::move(thread), std::move(stop)});
}

void CHqDataDocoment::StopThreads() {
    m_bStopping.store(1);
    std::vector<AdoptedThread> threads;
    {
        std::lock_guard<std::mutex> guard(m_threadLock);
        threads.swap(m_threads);
    }
    // Every thread is asked first, so they wind down together; then each is joined.
    for (AdoptedThread& t : threads)
        if (t.stop) t.stop();
    for (AdoptedThread& t : threads)
        if (t.thread && t.thread->joinable()) t.thread->join();
}

int CHqDataDocoment::FindCommObj(const std::string& id, CCommObj*& out) const {
    std::shared_lock<std::shared_mutex> guard(m_objectLock);
    auto it = m_objects.find(id);
    if (it == m_objects.end()) return 1;
    out = it->second;
    return 0;
}

int CHqDataDocoment::FindTreeData(const std::string& id, TreeData*& out) const {
    std::shared_lock<std::shared_mutex> guard(m_nodeLock);
    auto it = m_nodes.find(id);
    if (it == m_nodes.end()) return 1;
    out = it->second;
    return 0;
}

TreeData* CHqDataDocoment::LookupTreeData(const char* id) const {
    if (id == nullptr) return nullptr;
    TreeData* node = nullptr;
    return FindTreeData(id, node) == 0 ? node : nullptr;
}

void CHqDataDocoment::SetCommObj(const std::string& id, CCommObj* object) {
    std::unique_lock<std::shared_mutex> guard(m_objectLock);
    m_objects[id] = object;
}

bool CHqDataDocoment::RemoveCommObj(const std::string& id) {
    std::unique_lock<std::shared_mutex> guard(m_objectLock);
    return m_objects.erase(id) != 0;
}

void CHqDataDocoment::SetTreeData(const std::string& id, TreeData* node) {
    std::unique_lock<std::shared_mutex> guard(m_nodeLock);
    m_nodes[id] = node;
}

bool CHqDataDocoment::RemoveTreeData(const std::string& id) {
    std::unique_lock<std::shared_mutex> guard(m_nodeLock);
    return m_nodes.erase(id) != 0;
}

std::size_t CHqDataDocoment::CommObjCount() const {
    std::shared_lock<std::shared_mutex> guard(m_objectLock);
    return m_objects.size();
}

std::string CHqDataDocoment::GetClientQueueName() {
    std::lock_guard<std::mutex> guard(m_queueNameLock);
    if (m_strClientQueue.empty()) m_strClientQueue = "QVXClient1_" + CreateUuidString();
    return m_strClientQueue;
}

int CHqDataDocoment::DeleteClientQueue(const std::string& server) {
    m_bStopping.store(1);
    void* handle = nullptr;
    if (OpenMQ(server, GetClientQueueName(), "", handle, 1, 4) != 1) {
        CloseZQHandle(handle);
        return 0;
    }
    int result = DeleteMQ(handle);
    CloseZQHandle(handle);
    return result;
}

void CHqDataDocoment::WriteClientLog(const std::string& text) {
    if (!m_bWriteLog) return;
    std::string folder = GetModuleFolder();
    std::lock_guard<std::mutex> guard(m_clientLogLock);
    // The time is read once, inside the lock: it names the file and stamps the line.
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char name[64];
    std::snprintf(name, sizeof name, "client%d%d%d.log", now.wYear, now.wMonth, now.wDay);
    std::string path = tarvex::native_path(folder + "log\\" + name);
    if (m_clientLog != nullptr) {
        struct stat info {};
        if (path != m_strClientLogPath || fstat(fileno(m_clientLog), &info) != 0 ||
            info.st_nlink == 0) {
            std::fclose(m_clientLog);
            m_clientLog = nullptr;
        }
    }
    if (m_clientLog == nullptr) {
        m_clientLog = std::fopen(path.c_str(), "ab");
        if (m_clientLog == nullptr) return;
        m_strClientLogPath = path;
    }
    std::fprintf(m_clientLog, "%d-%d-%d %d:%d:%d %s\r\n", now.wYear, now.wMonth, now.wDay,
                 now.wHour, now.wMinute, now.wSecond, text.c_str());
    std::fflush(m_clientLog);
}

void CHqDataDocoment::SetKeyList(const std::string& key, const std::list<std::string>& values) {
    std::lock_guard<std::mutex> guard(m_keyListLock);
    m_keyLists[key] = values;
}

bool CHqDataDocoment::GetKeyList(const std::string& key, std::list<std::string>& out) const {
    std::lock_guard<std::mutex> guard(m_keyListLock);
    auto it = m_keyLists.find(key);
    if (it == m_keyLists.end()) return false;
    out = it->second;
    return true;
}

void CHqDataDocoment::RemoveKeyList(const std::string& key) {
    std::lock_guard<std::mutex> guard(m_keyListLock);
    m_keyLists.erase(key);
}
