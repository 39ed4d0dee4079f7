/*
 * Brings local copies of server sub-trees up to date: a server key is exported to a transfer file,
 * which is then imported into a local tree file. The NNM and entity exports compare update stamps,
 * the template sync compares version numbers. The first two repeat an export that answers busy or
 * not created under another file name, and delete the old local copy under a lock just before
 * importing. Every import runs through one step that keeps the ini marker of the tree file.
 */
#include "console/core/sub_tree_cache.h"

#include <cstdio>
#include <filesystem>
#include <list>
#include <mutex>

#include "arborstore/arborstore.h"
#include "console/core/app_data_lock.h"
#include "console/core/client_ini_flag.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"
#include "platform/paths.h"

namespace {

constexpr unsigned kOpenDotted = 40;  // open the path, dotted form
constexpr unsigned kSubTreeOpenPath = 8;

// Imports into one local tree file never overlap: the marker of the file says whether the last
// one completed.
std::mutex& CacheImportLock() {
    static std::mutex lock;
    return lock;
}

// Both null and -1 count as no handle, so a variable may start as either.
bool IsNoSubTreeHandle(void* handle) {
    return handle == nullptr || handle == reinterpret_cast<void*>(-1);
}

void* NoHandle() { return reinterpret_cast<void*>(-1); }

// Text beyond 1023 characters is cut off. The arguments go to snprintf unchecked, so strings must
// be passed as c_str() and types must match the pattern.
template <typename... Args>
std::string Format(const char* pattern, const Args&... args) {
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

// The error code keeps a missing or locked file from throwing; the caller goes on either way.
void RemoveFile(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

// The freshness stamps of a sub-tree, compared as texts ("-1" when absent).
std::string ServerStamp(void*& key) { return GetKeyPropertyString("zq_updatedatatime", "-1", key); }
std::string LocalStamp(void*& key) { return GetTreePropertyString("zq_updatedatatime", "-1", key); }

// A listing that fails counts as empty too.
bool HasNoSubKeys(void*& localKey) {
    std::list<std::string> names;
    return ARB_SelectSubKeys(localKey, names) != 1 || names.empty();
}

// A local key handle closed at the end of its scope.
class LocalKey {
public:
    LocalKey() = default;
    ~LocalKey() { Close(); }
    LocalKey(const LocalKey&) = delete;
    LocalKey& operator=(const LocalKey&) = delete;
    // Closes the previous key first, so one object can be opened repeatedly. Returns the library's
    // own code, where 1 is success; after any other the object holds no handle.
    int Open(void*& file, const std::string& main, const std::string& path, unsigned mode) {
        Close();
        const int rc = ARB_OpenKey(file, m_key, main, path, mode);
        if (rc != 1) Close();
        return rc;
    }
    // Resetting to -1 makes a second call harmless, which the destructor relies on after an
    // explicit close.
    void Close() {
        if (!IsNoSubTreeHandle(m_key)) ARB_CloseARBHandle(m_key);
        m_key = NoHandle();
    }
    bool IsOpen() const { return !IsNoSubTreeHandle(m_key); }
    void*& Get() { return m_key; }

private:
    void* m_key = NoHandle();
};

}  // namespace

// A negative retry names the first attempt, "nnm-tmp_imd"; retry 2 gives "nnm-tmp-2_imd". Each
// attempt has its own file, so a repeat does not depend on the one before.
std::string CSubTreeCache::NnmTransferFile(int retry) {
    const std::string folder = GetModuleFolder();
    return tarvex::native_path(retry < 0
                                   ? folder + "tmp\\nnm-tmp_imd"
                                   : Format("%stmp\\nnm-tmp-%d", folder.c_str(), retry) + "_imd");
}

// The user id is part of the name, which keeps the transfer files of different users apart.
std::string CSubTreeCache::EntityTransferFile(const std::string& userId, int retry) {
    const std::string folder = GetModuleFolder();
    return tarvex::native_path(
        retry < 0
            ? Format("%stmp\\%s-group-dev", folder.c_str(), userId.c_str()) + "_imd"
            : Format("%stmp\\%s-group-dev-%d", folder.c_str(), userId.c_str(), retry) + "_imd");
}

std::string CSubTreeCache::TemplateTransferFile(const std::string& server) {
    return tarvex::native_path(GetModuleFolder() + "Cache\\" + server + "\\Entity");
}

int CSubTreeCache::ExportStep(void*& key, const std::string& file) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    // The export may take long; only this thread waits without limit, the rest of the console
    // keeps its own time-out.
    DatalaneThreadTimeout unlimited(-1);
    // The time-out object must live until the export returns, as its scope is what covers the
    // call.
    return ExportSubTree(key, file, true);
}

// The marker is cleared before the import starts, so a process that dies halfway also leaves the
// file marked incomplete. Returns the import's code unchanged.
int CSubTreeCache::MarkedImport(void*& database, const std::string& name, const std::string& file) {
    ClearClientIniFlag(name);
    const int rc = ARB_ImportSubTree(database, file, false);
    // A failed import leaves the marker at "0": the next start knows the file is incomplete.
    if (rc == 1) SetClientIniFlag(name);
    return rc;
}

// Returns 1 when the local copy is current or was imported, else 0. The caller's key is moved to
// the path, or closed and opened anew, so it may hold a different handle afterwards. The data lock
// is held through the export and its repeats.
int CSubTreeCache::ExportNnmCache(void*& key, const std::string& path) {
    CDataHost& host = GetDataHost();
    std::unique_lock<std::recursive_mutex> dataLock(AppDataMutex());
    std::string file = NnmTransferFile(-1);
    RemoveFile(file);
    if (ReopenSubKey(key, path, kOpenDotted) != 1) {
        CloseCTHandle(key);
        const int rc = OpenKey(host.GetServerAddress(), "NNM", path, key, kOpenDotted);
        if (rc != 1) {
            // The operator is told only once the data lock is given up.
            dataLock.unlock();
            host.MessageBox(Format("%d", rc), 0);
            return 0;
        }
    }
    if (IsNoSubTreeHandle(m_document.m_hGroupCache)) return 0;
    // Stays open past the comparison, because the same handle is needed later to delete the stale
    // copy.
    LocalKey local;
    if (local.Open(m_document.m_hGroupCache, "NNM", path, kOpenDotted) == 1 &&
        ServerStamp(key) == LocalStamp(local.Get()))
        return 1;
    int answer = ExportStep(key, file);
    // With the first attempt this makes at most four exports. Other error codes end the loop at
    // once, since only busy and not created are worth another try.
    for (int retry = 1; (answer == kExportBusy || answer == kExportNotCreated) && retry <= 3;
         ++retry) {
        file = NnmTransferFile(retry);
        ReopenSubKey(key, path, kOpenDotted);
        answer = ExportStep(key, file);
        m_document.WriteClientLog(Format("ExportSubTree OVER dev %s", path.c_str()));
    }
    if (answer != 1) {
        m_document.WriteClientLog(
            Format("ExportSubTree %s failed,errid:%d\n", path.c_str(), answer));
        return 0;
    }
    std::lock_guard<std::mutex> importLock(CacheImportLock());
    // The stale copy goes only now that a fresh one is at hand.
    if (local.IsOpen()) ARB_DeleteKey(local.Get());
    // The handle belongs to the deleted key, so it is given up before the import writes that path
    // again.
    local.Close();
    return MarkedImport(m_document.m_hGroupCache, m_document.m_strGroupCacheFile, file) == 1 ? 1
                                                                                             : 0;
}

// Returns 1 when the copy is current or was imported, else 0. Three sources of a server handle are
// tried in turn, and the export uses whichever could be moved to the path.
int CSubTreeCache::ExportEntityCache(const std::string& path, void*& key) {
    CDataHost& host = GetDataHost();
    std::string file = EntityTransferFile(host.GetUserId(), -1);
    m_document.WriteClientLog(Format("old begin download dev %s", path.c_str()));
    RemoveFile(file);

    // The working handle: the caller's, else one of our own, else a lease of the pool. The
    // caller's variable never receives a handle that somebody else owns.
    void* own = NoHandle();
    // Holds a reference, not a copy, so it closes the handle that is opened into the variable
    // further down, on every return path.
    struct OwnCloser {
        void*& handle;
        ~OwnCloser() {
            if (!IsNoSubTreeHandle(handle)) CloseCTHandle(handle);
        }
    } ownCloser{own};
    CKeyHandleLease lease;
    // Points at the variable holding the handle rather than at its value, so a reopen updates the
    // real owner.
    void** working = &key;
    if (IsNoSubTreeHandle(key)) {
        // The result is not tested here: if opening fails, the reopen below fails as well and the
        // pool is asked.
        OpenKey(host.GetServerAddress(), "ZQSE", path, own, kOpenDotted);
        working = &own;
    }
    if (ReopenSubKey(*working, path, kOpenDotted) != 1) {
        if (AcquireKeyHandle(&lease, "ZQSE", host.GetServerAddress()) != 1) return 0;
        if (ReopenSubKey(lease.Key(), path, kOpenDotted) != 1) return 0;
        working = &lease.Key();
    }
    if (IsNoSubTreeHandle(m_document.m_hGroupCache)) return 0;

    LocalKey local;
    if (local.Open(m_document.m_hGroupCache, "ZQSE", path, kOpenDotted) == 1 &&
        ServerStamp(*working) == LocalStamp(local.Get())) {
        // Equal stamps end the call only for paths that begin with "Logic"; any other path goes on
        // to a new export.
        if (path.rfind("Logic", 0) == 0) {
            m_document.WriteClientLog(Format("no need end download dev %s", path.c_str()));
            return 1;
        }
        if (GetTreePropertyInt("zqtype", -1, local.Get()) == 2 && HasNoSubKeys(local.Get()))
            m_document.WriteClientLog(Format("error bad cache dev %s", path.c_str()));
    }

    m_document.WriteClientLog(Format("ExportSubTree begin dev %s", path.c_str()));
    int answer = ExportStep(*working, file);
    // Counts from 0, so up to four repeats follow the first attempt, with names ending in "-0_imd"
    // to "-3_imd".
    for (int retry = 0; (answer == kExportBusy || answer == kExportNotCreated) && retry <= 3;
         ++retry) {
        file = EntityTransferFile(host.GetUserId(), retry);
        answer = ExportStep(*working, file);
    }
    if (answer != 1) {
        m_document.WriteClientLog(
            Format("ExportSubTree %s failed,errid:%d\n", path.c_str(), answer));
        return 0;
    }

    // Taken only after the export, so a slow download does not hold up another thread's import.
    std::lock_guard<std::mutex> importLock(CacheImportLock());
    if (local.IsOpen()) ARB_DeleteKey(local.Get());
    local.Close();
    const int imported =
        MarkedImport(m_document.m_hGroupCache, m_document.m_strGroupCacheFile, file);
    if (imported != 1)
        m_document.WriteClientLog(
            Format("ARB_ImportSubTree  %s failed,errid:%d\n", path.c_str(), imported));
    // Reopened for the log alone; the return value depends on the import, not on what is found
    // here.
    const int opened = local.Open(m_document.m_hGroupCache, "ZQSE", path, kOpenDotted);
    m_document.WriteClientLog(Format("%s : %d\r\n", path.c_str(), opened));
    if (opened == 1 && HasNoSubKeys(local.Get()))
        m_document.WriteClientLog(Format("%s downloadsubkey is empty", path.c_str()));
    return imported == 1 ? 1 : 0;
}

// Returns 1 when both main keys are current. The first failure ends the call, and an import
// already done for the first key stays in place.
int CSubTreeCache::SyncTemplateCache(const std::string& server, void*& treeFile) {
    if (IsNoSubTreeHandle(treeFile)) return 0;
    const std::string file = TemplateTransferFile(server);
    struct MainKey {
        const char* name;
        const char* beforeExport;
        const char* afterImport;
    };
    // Both keys use the same transfer file, so one must be imported before the next is exported.
    static constexpr MainKey kMainKeys[] = {
        {"EntityTemplate", "before export EntityTemplate", "end import EntityTemplate"},
        {"PluginData", "before export Plugin", "end import Plugin"},
    };
    // Both leases are held to the end, as the two main keys are brought up to date together.
    CKeyHandleLease leases[2];
    for (int i = 0; i < 2; ++i) {
        const MainKey& main = kMainKeys[i];
        CKeyHandleLease& lease = leases[i];
        if (AcquireKeyHandle(&lease, main.name, server) != 1) return 0;
        if (ReopenSubKey(lease.Key(), "", kSubTreeOpenPath) != 1) return 0;
        const int serverVersion = GetKeyPropertyInt("zq_version", 0, lease.Key());
        LocalKey local;
        const bool localOpen = local.Open(treeFile, main.name, "", kSubTreeOpenPath) == 1;
        const int localVersion = localOpen ? GetTreePropertyInt("zq_version", 0, local.Get()) : 0;
        // Only the version of the first key, EntityTemplate, is published, and this happens even
        // when no import is needed.
        if (i == 0) m_nServerTemplateVersion.store(serverVersion);
        // The open test matters when the server has no version: both numbers are then 0, yet a
        // missing local key must still be imported. With server 7 and local 5 the key is exported.
        if (localOpen && localVersion == serverVersion) continue;
        m_document.WriteClientLog(main.beforeExport);
        if (ExportStep(lease.Key(), file) != 1) {
            // The pool opens the handle afresh at its next lease.
            CloseCTHandle(lease.Key());
            return 0;
        }
        // The local handle is released before the import replaces what it refers to.
        local.Close();
        const int imported = MarkedImport(treeFile, m_document.m_strTemplateCacheFile, file);
        m_document.WriteClientLog(main.afterImport);
        if (imported != 1) {
            CloseCTHandle(lease.Key());
            return 0;
        }
    }
    return 1;
}
