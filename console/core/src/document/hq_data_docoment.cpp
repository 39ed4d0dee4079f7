/*
 * Holds the console's shared state: the map from ids to objects and tree nodes, the adopted
 * threads, the client log, the key lists and the caches. Each group has its own lock, so a slow
 * log write does not hold up an id lookup. Loading and template work are passed on to
 * CDocumentCaches. Shutdown begins with StopThreads, since adopted threads may still use the
 * caches and files that are released after it.
 */
#include "console/core/hq_data_docoment.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "arborstore/arborstore.h"
#include "console/core/document_caches.h"
#include "console/core/hq_base_app.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"
#include "console/data/daily_log.h"
#include "datalane/datalane.h"
#include "platform/calendar.h"
#include "platform/debug_output.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/uuid.h"

namespace {
// Atomic, so that the hook can be set and read from different threads without a lock.
std::atomic<DocumentLoadHook> g_loadHook{nullptr};
}

void SetDocumentLoadHook(DocumentLoadHook hook) { g_loadHook.store(hook); }

DocumentLoadHook GetDocumentLoadHook() { return g_loadHook.load(); }

CHqDataDocoment::CHqDataDocoment() {
    m_strClientGuid = tarvex::create_guid_text();
    std::string folder = GetModuleFolder();
    m_strLogFolder = tarvex::native_path(folder + "log\\");
    std::string ini = folder + "config.ini";
    // Only the value 1 switches logging on. The flag also gates WriteClientLog, which does nothing
    // while it is false.
    m_bWriteLog = GetPrivateProfileIntA("Client", "writelog", 0, ini.c_str()) == 1;
    if (m_bWriteLog) {
        RegisterLog(folder + "log\\", "comm.log");
        SetLogLevel(10);
        AppendTimedLogLine("comm.log", 10, "exe begin");
    }
}

CHqDataDocoment::~CHqDataDocoment() {
    // Must come first: a thread still running could otherwise use a cache file handle that the
    // loop below has closed.
    StopThreads();
    // The local cache files stay open for the whole run; nothing uses them once the threads
    // are gone.
    for (void** file : {&m_hGroupCache, &m_hTemplateCache}) {
        if (*file != nullptr && *file != reinterpret_cast<void*>(-1)) ARB_CloseARBFHandle(*file);
        *file = reinterpret_cast<void*>(-1);
    }
    if (m_clientLog >= 0) ::close(m_clientLog);
    OutputDebugStringA("CHqDataDocoment");
}

// stop may be empty; if given, StopThreads calls it before joining the thread, and it should make
// the thread's body return, or the join waits on.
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
        // The list is emptied under the lock but the joins run outside it, so a thread that calls
        // AdoptThread while it winds down does not deadlock. A repeated call finds only threads
        // adopted since.
        threads.swap(m_threads);
    }
    // Every thread is asked first, so they wind down together; then each is joined.
    for (AdoptedThread& t : threads)
        if (t.stop) t.stop();
    for (AdoptedThread& t : threads)
        if (t.thread && t.thread->joinable()) t.thread->join();
}

char CHqDataDocoment::s_notHeld = 0;

// Returns 0 when the id has an object and 1 when it has none; out is left alone on a miss. A 0 can
// come with a null pointer, so callers test both. The lock covers the lookup only, not later use
// of the object.
int CHqDataDocoment::FindCommObj(const std::string& id, CCommObj*& out) const {
    std::shared_lock<std::shared_mutex> guard(m_idLock);
    const IdEntry* entry = m_ids.Find(id);
    if (entry == nullptr || entry->object == NotHeld<CCommObj>()) return 1;
    out = entry->object;
    return 0;
}

int CHqDataDocoment::FindTreeData(const std::string& id, TreeData*& out) const {
    std::shared_lock<std::shared_mutex> guard(m_idLock);
    const IdEntry* entry = m_ids.Find(id);
    if (entry == nullptr || entry->node == NotHeld<TreeData>()) return 1;
    out = entry->node;
    return 0;
}

// Folds the two cases FindTreeData keeps apart, a missing id and a stored null, into one null
// result.
TreeData* CHqDataDocoment::LookupTreeData(const char* id) const {
    if (id == nullptr) return nullptr;
    TreeData* node = nullptr;
    return FindTreeData(id, node) == 0 ? node : nullptr;
}

CCommObj* CHqDataDocoment::LookupCommObj(std::string_view id) const {
    std::shared_lock<std::shared_mutex> guard(m_idLock);
    const IdEntry* entry = m_ids.Find(id);
    return entry == nullptr || entry->object == NotHeld<CCommObj>() ? nullptr : entry->object;
}

// A null pointer is stored as given: an id whose object (node) was set to null is found, with
// null, until it is removed.

namespace {

// One half (object or node) of an id's entry, counted in `count`; `notHeld` marks a half that
// is not set.
template <class T>
void SetHalf(T*& half, T* notHeld, std::size_t& count, T* pointer) {
    if (half == notHeld) ++count;
    half = pointer;
}

template <class T>
bool RemoveHalf(T*& half, T* notHeld, std::size_t& count) {
    if (half == notHeld) return false;
    --count;
    half = notHeld;
    return true;
}

}  // namespace

void CHqDataDocoment::SetCommObj(const std::string& id, CCommObj* object) {
    SetCommObjWithId(IdText(id), object);
}

// Takes an id text that is already built, which saves making another from a string. One entry
// serves both object and node, so FindOrAdd may return the entry SetTreeDataWithId made earlier.
void CHqDataDocoment::SetCommObjWithId(const IdText& id, CCommObj* object) {
    std::unique_lock<std::shared_mutex> guard(m_idLock);
    SetHalf(m_ids.FindOrAdd(id).object, NotHeld<CCommObj>(), m_nObjects, object);
}

// Clears only the object half; a tree node under the same id stays findable. The object itself is
// not deleted.
bool CHqDataDocoment::RemoveCommObj(const std::string& id) {
    std::unique_lock<std::shared_mutex> guard(m_idLock);
    IdEntry* entry = m_ids.Find(id);
    return entry != nullptr && RemoveHalf(entry->object, NotHeld<CCommObj>(), m_nObjects);
}

void CHqDataDocoment::SetTreeData(const std::string& id, TreeData* node) {
    SetTreeDataWithId(IdText(id), node);
}

void CHqDataDocoment::SetTreeDataWithId(const IdText& id, TreeData* node) {
    std::unique_lock<std::shared_mutex> guard(m_idLock);
    SetHalf(m_ids.FindOrAdd(id).node, NotHeld<TreeData>(), m_nNodes, node);
}

bool CHqDataDocoment::RemoveTreeData(const std::string& id) {
    std::unique_lock<std::shared_mutex> guard(m_idLock);
    IdEntry* entry = m_ids.Find(id);
    return entry != nullptr && RemoveHalf(entry->node, NotHeld<TreeData>(), m_nNodes);
}

// Includes ids whose object was set to null, since those still count as held.
std::size_t CHqDataDocoment::CommObjCount() const {
    std::shared_lock<std::shared_mutex> guard(m_idLock);
    return m_nObjects;
}

// The name is made at the first call and kept, because DeleteClientQueue must open the queue by
// the same name. The lock stops two first callers from making different names.
std::string CHqDataDocoment::GetClientQueueName() {
    std::lock_guard<std::mutex> guard(m_queueNameLock);
    if (m_strClientQueue.empty()) m_strClientQueue = "QVXClient1_" + CreateUuidString();
    return m_strClientQueue;
}

// Returns 0 if the queue cannot be opened, otherwise what DeleteMQ returned. The stop flag is
// raised before the queue is touched, and the handle is closed on both paths.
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

// Replaces the steady clock that times the file checks; the date and time in the log still come
// from GetLocalTime.
void CHqDataDocoment::SetClientLogClock(ClientLogClock clock) {
    std::lock_guard<std::mutex> guard(m_clientLogLock);
    m_clientLogClock = std::move(clock);
}

// Appends one line to the day's file and keeps that file open between calls. The lock covers the
// whole method because the descriptor, the recorded file identity and the line buffer are shared.
void CHqDataDocoment::WriteClientLog(const std::string& text) {
    if (!m_bWriteLog) return;
    std::lock_guard<std::mutex> guard(m_clientLogLock);
    // The time is read once, inside the lock: it names the file and stamps the line.
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // Packs the date into one number for comparison: 5 March 2024 gives 20240305.
    const int day = now.wYear * 10000 + now.wMonth * 100 + now.wDay;
    // The interval is measured on a steady clock, so a change of the system time does not disturb
    // it.
    const std::chrono::milliseconds tick =
        m_clientLogClock ? m_clientLogClock()
                         : std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now().time_since_epoch());
    if (m_clientLog >= 0) {
        bool reopen = day != m_nClientLogDay;
        // A clock that went back counts as a due check.
        if (!reopen &&
            (tick - m_clientLogChecked >= kClientLogCheckInterval || tick < m_clientLogChecked)) {
            m_clientLogChecked = tick;
            struct stat info {};
            // A failed stat means the path is gone; another device or inode means that a different
            // file now has the name. In either case the open descriptor no longer matches the
            // path.
            reopen = ::stat(m_strClientLogPath.c_str(), &info) != 0 ||
                     static_cast<std::uint64_t>(info.st_dev) != m_clientLogDevice ||
                     static_cast<std::uint64_t>(info.st_ino) != m_clientLogInode;
        }
        if (reopen) {
            ::close(m_clientLog);
            m_clientLog = -1;
        }
    }
    if (m_clientLog < 0) {
        char name[64];
        // The numbers are not padded: 5 March 2024 gives client202435.log.
        std::snprintf(name, sizeof name, "client%d%d%d.log", now.wYear, now.wMonth, now.wDay);
        std::string path = m_strLogFolder + name;
        // O_APPEND puts each write at the current end of the file, even if another process writes
        // to it too. O_CLOEXEC keeps the descriptor out of programs started later.
        int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        // m_clientLog stays -1, so this line is lost but the next call tries to open the file
        // again.
        if (fd < 0) return;
        struct stat info {};
        // Asks the descriptor and not the path, so the recorded identity is that of the file
        // really opened, even if the path was replaced in between.
        if (::fstat(fd, &info) != 0) {
            ::close(fd);
            return;
        }
        // The members change only after both open and fstat have succeeded, so a descriptor of 0
        // or more has a matching day, path and identity.
        m_clientLog = fd;
        m_nClientLogDay = day;
        m_strClientLogPath = std::move(path);
        m_clientLogDevice = static_cast<std::uint64_t>(info.st_dev);
        m_clientLogInode = static_cast<std::uint64_t>(info.st_ino);
        m_clientLogChecked = tick;
    }
    // One append per line: the prefix, the text and CR LF leave in a single write.
    char prefix[64];
    int n = std::snprintf(prefix, sizeof prefix, "%d-%d-%d %d:%d:%d ", now.wYear, now.wMonth,
                          now.wDay, now.wHour, now.wMinute, now.wSecond);
    // A member serves as the buffer so that its capacity is reused from line to line;
    // m_clientLogLock protects it.
    std::string& line = m_clientLogLine;
    line.assign(prefix, static_cast<std::size_t>(n));
    line += text;
    line += "\r\n";
    const char* data = line.data();
    std::size_t left = line.size();
    // write may accept only part of the data, so the loop goes on from where it stopped; a call
    // interrupted by a signal is repeated.
    while (left > 0) {
        ssize_t written = ::write(m_clientLog, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;  // a full disk loses the rest of the line, as a failed open loses all of it
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

void CHqDataDocoment::SetKeyList(const std::string& key, const std::list<std::string>& values) {
    std::lock_guard<std::mutex> guard(m_keyListLock);
    m_keyLists[key] = values;
}

// Hands out a copy, so the caller can use the list without the lock. On a miss out keeps its old
// content, which is not the same as finding an empty list.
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

// ---- Initial load, local caches and entity templates. ----

CDocumentCaches* CHqDataDocoment::MakeCaches(CHqDataDocoment& document) {
    auto* caches = new CDocumentCaches(document);
    // Other consoles' template changes reach the local template copy through the checks.
    CTemplateChecks* checks = &caches->Checks();
    document.m_templateChanges.prepare = [checks](const std::string& path) {
        checks->PrepareNewMonitorTemplate(path);
    };
    document.m_templateChanges.remove = [checks](const std::string& path) {
        checks->DeleteLocalTemplate(path);
    };
    return caches;
}

// Defined here because delete needs the complete CDocumentCaches type.
void CHqDataDocoment::CachesDeleter::operator()(CDocumentCaches* caches) const { delete caches; }

// The application's settings are used only if this is the application's own document; any other
// document starts with the settings its loader already has. The progress callback keeps a bare app
// pointer, so the application must outlive the load.
int CHqDataDocoment::BeginLoad() {
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance();
        app != nullptr && &app->GetDataDocument() == this) {
        DocumentLoadSettings settings;
        settings.server = app->GetServerAddress();
        settings.userId = app->GetUserId();
        settings.webPort = app->m_nWebPort;
        settings.useCache = app->m_bUseCache != 0;
        settings.progress = [app](int textId, int percent) { app->SetSplashStep(textId, percent); };
        m_pCaches->Load().SetSettings(std::move(settings));
    }
    return m_pCaches->Load().BeginLoad();
}

// Answers from memory or from the local template file only, and gives null if neither has the
// template.
CEntityBase* CHqDataDocoment::GetEntityTemplate(const std::string& name) {
    return m_pCaches->Templates().GetEntityTemplate(name, m_hTemplateCache);
}

int CHqDataDocoment::ExportNnmCache(void*& key, const std::string& path) {
    return m_pCaches->SubTrees().ExportNnmCache(key, path);
}

int CHqDataDocoment::ExportEntityCache(const std::string& path, void*& key) {
    return m_pCaches->SubTrees().ExportEntityCache(path, key);
}

int CHqDataDocoment::SyncTemplateCache(const std::string& server, void*& treeFile) {
    return m_pCaches->SubTrees().SyncTemplateCache(server, treeFile);
}

// False both before the loader is started and after it has finished, so false alone does not mean
// that the templates are there. WaitTemplatesLoaded answers that.
bool CHqDataDocoment::IsTemplateLoadRunning() const {
    return m_pCaches->m_bLoaderStarted.load() && !m_pCaches->Templates().IsLoaded();
}

bool CHqDataDocoment::WaitTemplatesLoaded(std::chrono::milliseconds timeout) const {
    return m_pCaches->Templates().WaitLoaded(timeout);
}

void CHqDataDocoment::StartTemplateLoader(std::function<void()> body) {
    // Set before the thread is made, so IsTemplateLoadRunning cannot miss a load that has just
    // begun.
    m_pCaches->m_bLoaderStarted.store(true);
    CEntityTemplateCache* templates = &m_pCaches->Templates();
    AdoptThread(std::make_unique<tarvex::Thread>(std::move(body)),
                [templates] { templates->RequestStop(); });
}

CCommObj* CHqDataDocoment::AdoptTopGroup(std::unique_ptr<CCommObj> object) {
    // The id is copied first, because the pointer is empty after the move into Keep.
    const std::string id = object->m_strId.str();
    CCommObj* kept = m_pCaches->Keep(std::move(object));
    PutCommObj(id, kept);
    SetRootObject(*kept);
    return kept;
}

int CHqDataDocoment::CanDeleteMonitor(TreeData* node) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return m_pCaches->Checks().CanDeleteMonitor(node,
                                                app != nullptr ? app->GetCurrentUser() : nullptr);
}

int CHqDataDocoment::IsMonitorTypeRemovable(const std::string& plugin, const std::string& path) {
    return m_pCaches->Checks().IsMonitorTypeRemovable(plugin, path);
}

int CHqDataDocoment::GetTemplateHelp(int number, CString* result, const std::string& field) {
    return m_pCaches->Checks().GetTemplateHelp(number, result, field);
}
