/*
 * Opens the two local caches of a document, reads the top group from the data server and starts
 * the background loaders. BeginLoad drives it all: the group cache has to open first, then the
 * template cache, then the top group is read, and only then do the loaders start. Load.ini
 * remembers which rotation name each cache used last, and a cache that cannot be opened under its
 * name moves on to the next rotation. The handles and names end up in m_document, which the
 * loaders read them from.
 */
#include "console/core/document_load.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <memory>

#include "arborstore/arborstore.h"
#include "console/core/app_data_lock.h"
#include "console/core/base_app_helpers.h"
#include "console/core/client_ini_flag.h"
#include "console/core/document_load_context.h"
#include "console/core/entity_template_cache.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/sub_tree_cache.h"
#include "console/core/task_schedules.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"
#include "foundation/values/time_face.h"
#include "platform/paths.h"
#include "platform/profile.h"

namespace {

// Atomic, so the hook can be set on one thread while another reads it. Null means no hook, and the
// load then skips the call.
std::atomic<BackgroundLoadHook> g_backgroundHook{nullptr};

constexpr const char* kGroupCacheSuffix = "-group-dev";
constexpr const char* kTemplateCacheBase = "En-plug";
constexpr const char* kTemplateCacheKey = "newen";
constexpr int kDiscardPauseMs = 500;
// The time pattern when the text table has none.
constexpr const char* kDefaultTimePattern = "%Y-%M-%D %H:%m:%S";

// The error_code overload keeps a failing file system call from throwing; such a path counts as
// missing.
bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// Both null and -1 mean "not open": the open calls here start from -1, while other handles may
// still be null.
bool IsNoHandle(void* handle) { return handle == nullptr || handle == reinterpret_cast<void*>(-1); }

// True when another open store (another console of this user, on this computer) holds the lock
// of the store's first page file; a store that fails to open without it is unreadable.
bool StoreInUse(const std::string& path) {
    const int fd = ::open((path + "001").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // LOCK_NB makes the call return at once instead of waiting. Only EWOULDBLOCK counts as busy,
    // so any other lock error reads as not in use. The result is taken before close, which may
    // change errno.
    const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);  // also lets go of the lock when it was ours
    return busy;
}

// Keys of ZQSE's top level that are never top groups.
bool IsReservedTopKey(const std::string& name) {
    return name == "Group" || name == "Report" || name == "AllMonitorId" || name == "Logic";
}

}  // namespace

void SetBackgroundLoadHook(BackgroundLoadHook hook) { g_backgroundHook.store(hook); }

BackgroundLoadHook GetBackgroundLoadHook() { return g_backgroundHook.load(); }

// Built with backslashes; CachePath turns the result into a native path before it reaches the file
// system.
std::string CDocumentLoad::CacheFolder() const {
    return GetModuleFolder() + "Cache\\" + m_settings.server + "\\";
}

std::string CDocumentLoad::LoadIniPath() const { return CacheFolder() + "Load.ini"; }

std::string CDocumentLoad::CachePath(const std::string& name) const {
    return tarvex::native_path(CacheFolder() + name);
}

// Gives 0 for the bare base name and -1 for a name shorter than the base. The prefix itself is not
// compared, so callers pass names that IsCacheName has already accepted or that Rotate made.
int CDocumentLoad::RotationNumber(const std::string& base, const std::string& name) {
    if (name == base) return 0;
    if (name.size() < base.size()) return -1;
    // Up to two digits after the base and its underscore; anything else reads as 0.
    int n = 0;
    // Starts one past the underscore. With base "En-plug" (7 characters) and name "En-plug_4", i
    // begins at 8, reads '4' and the result is 4.
    for (std::size_t i = base.size() + 1; i < name.size() && i < base.size() + 3; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) break;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

// Accepts the base itself or the base, an underscore and one digit up to kLastRotation. The length
// test refuses "En-plug_10", and the digit comparison works only while kLastRotation is a single
// digit.
bool CDocumentLoad::IsCacheName(const std::string& base, const std::string& name) {
    if (name == base) return true;
    return name.size() == base.size() + 2 && name.compare(0, base.size(), base) == 0 &&
           name[base.size()] == '_' && name.back() >= '0' && name.back() <= '0' + kLastRotation;
}

std::string CDocumentLoad::ResolveCacheName(const std::string& base, const std::string& stored) {
    return IsCacheName(base, stored) ? stored : base;
}

// Needs both the user's cache setting and the client flag filed under this very cache name; if
// either is missing, the old content is dropped before the open.
bool CDocumentLoad::MayReuse(const std::string& name) const {
    return m_settings.useCache && IsClientIniFlagSet(name);
}

// Removes the first page file, if there is one, and then pauses. With no file there is no pause,
// so a first start is not delayed.
void CDocumentLoad::DiscardDataFile(const std::string& path) {
    const std::string data = path + "001";
    if (!FileExists(data)) return;
    std::error_code ec;
    std::filesystem::remove(data, ec);
    GetDataHost().Sleep(kDiscardPauseMs);
}

// True means at least one page file was moved, so the path is free for a new store and the caller
// opens it again. A store that another console holds is left alone, since renaming it would pull
// the files from under that console.
bool CDocumentLoad::SetAsideUnreadable(const std::string& path) {
    if (!FileExists(path + "001") || StoreInUse(path)) return false;
    // Every page file of the store keeps its name with the time it was set aside appended, so
    // an unreadable cache can still be looked at, and the next open makes a new one.
    const std::string stamp = vorn::TimeFace::GetNowTime().FormatPattern("%Y%M%D-%H%m%S");
    bool moved = false;
    // Page files are numbered without gaps from 001, so the first missing number ends the walk.
    for (int file = 1; file < 1000; ++file) {
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, "%03d", file);
        const std::string from = path + suffix;
        if (!FileExists(from)) break;
        std::error_code ec;
        std::filesystem::rename(from, from + ".unreadable-" + stamp, ec);
        // If the very first rename fails, this returns false and the caller does not retry the
        // open.
        if (ec) return moved;
        moved = true;
    }
    m_document.WriteClientLog("local cache unreadable, set aside: " + path + " (" + stamp + ")");
    return moved;
}

// A missing key yields the base name, because base is also the default of the ini read. A stored
// name that does not fit the rotation pattern is logged and replaced by the base, so text from the
// ini cannot lead to some other file.
std::string CDocumentLoad::ReadCacheName(const std::string& key, const std::string& base) const {
    char buffer[1024] = {};
    GetPrivateProfileStringA("Client", key.c_str(), base.c_str(), buffer, sizeof buffer,
                             LoadIniPath().c_str());
    const std::string name = buffer;
    if (IsCacheName(base, name)) return name;
    m_document.WriteClientLog("Load.ini names no cache file: " + key);
    return ResolveCacheName(base, name);
}

// Picks the next name and wraps after kLastRotation: the bare base leads to "_1", "_1" to "_2",
// and the last one to "_0".
std::string CDocumentLoad::Rotate(const std::string& base, const std::string& name,
                                  const std::string& path) {
    int n = RotationNumber(base, name) + 1;
    if (n > kLastRotation) n = 0;
    const std::string next = base + "_" + std::to_string(n);
    const std::string copy = CachePath(next) + "001";
    std::error_code ec;
    // Seeds the next name with the current content, but never overwrites a file already there. An
    // error is ignored, as the open that follows decides whether the name is usable.
    std::filesystem::copy_file(path + "001", copy, std::filesystem::copy_options::skip_existing,
                               ec);
    // The seeded or older file stays only if this name may be reused; otherwise the next open has
    // to start empty.
    if (!MayReuse(next)) {
        std::filesystem::remove(copy, ec);
        GetDataHost().Sleep(kDiscardPauseMs);
    }
    return next;
}

// On success the handle, the file name and the Load.ini entry are all set together, so the next
// start tries the name that worked. On failure none of them changes.
bool CDocumentLoad::OpenGroupCache() {
    const std::string base = m_settings.userId + kGroupCacheSuffix;
    const std::string key = m_settings.userId + "-newdb";
    std::string name = ReadCacheName(key, base);
    std::string path = CachePath(name);
    // A cache that is already open is never replaced, as its handle would be lost.
    if (!IsNoHandle(m_document.m_hGroupCache)) return false;
    if (!MayReuse(name)) DiscardDataFile(path);
    for (int attempt = 0; attempt < 6; ++attempt) {
        void* file = reinterpret_cast<void*>(-1);
        int rc = ARB_OpenFile(path.c_str(), file, 1);
        // This result is answered by deleting the page file and opening the same name once more,
        // before any rotation.
        if (rc == 1000) {
            DiscardDataFile(path);
            rc = ARB_OpenFile(path.c_str(), file, 1);
        }
        // An unreadable cache that nobody holds is set aside and made anew (the loader fills it
        // from the server); one another console holds moves to the next rotation name.
        if (rc != 1 && SetAsideUnreadable(path)) rc = ARB_OpenFile(path.c_str(), file, 1);
        if (rc == 1) {
            m_document.m_hGroupCache = file;
            WritePrivateProfileStringA("Client", key.c_str(), name.c_str(), LoadIniPath().c_str());
            m_document.m_strGroupCacheFile = name;
            return true;
        }
        // No page file after a failed open means there is nothing to copy into another rotation,
        // so the search ends early.
        if (!FileExists(path + "001")) return false;
        name = Rotate(base, name, path);
        path = CachePath(name);
    }
    return false;
}

// Unlike the group cache, this one is not required: the result is true even if every open failed.
// The document's handle then keeps its earlier value, while the last name tried is still written
// to Load.ini.
bool CDocumentLoad::OpenTemplateCache() {
    const std::string base = kTemplateCacheBase;
    std::string name = ReadCacheName(kTemplateCacheKey, base);
    std::string path = CachePath(name);
    if (!MayReuse(name)) DiscardDataFile(path);
    void* file = reinterpret_cast<void*>(-1);
    int rc = ARB_OpenFile(path.c_str(), file, 1);
    // An unreadable cache that nobody holds is set aside and made anew (the loader fills it).
    if (rc != 1 && SetAsideUnreadable(path)) rc = ARB_OpenFile(path.c_str(), file, 1);
    for (int attempt = 0; rc != 1 && attempt < 6; ++attempt) {
        if (!FileExists(path + "001")) break;
        name = Rotate(base, name, path);
        path = CachePath(name);
        rc = ARB_OpenFile(path.c_str(), file, 1);
    }
    if (rc == 1) m_document.m_hTemplateCache = file;
    WritePrivateProfileStringA("Client", kTemplateCacheKey, name.c_str(), LoadIniPath().c_str());
    m_document.m_strTemplateCacheFile = name;
    return true;
}

// The lock is held for the whole read, because key is a reference to the server's root key handle
// and each ReopenSubKey changes what the property reads after it see.
void CDocumentLoad::LoadTopGroup() {
    CAppDataLock dataLock;
    if (m_settings.progress) m_settings.progress(kTextReadingTopGroup, 10);
    void*& key = GetEntityRootKey(m_settings.server);
    std::list<std::string> names;
    // The order matters: the handle is checked before it is used, and the names are selected only
    // after the root has been reopened.
    if (IsNoHandle(key) || ReopenSubKey(key, "", 8) != 1 || SelectSubKeys(key, names) != 1) {
        // Without the top group there is no tree: the loader reports it instead of a full load.
        const std::string why = "the data server " + m_settings.server + ":" +
                                std::to_string(GetServerPort()) + " did not give the top group";
        m_document.WriteClientLog(why);
        m_document.GetMonitorLoadStatus().NoteTreeUnread(why);
        return;
    }
    for (const std::string& name : names) {
        if (IsReservedTopKey(name)) continue;
        if (ReopenSubKey(key, name, 40) != 1) continue;
        std::string stamp = GetKeyPropertyString("zq_updatedatatime", "", key);
        const std::string label = GetKeyPropertyString("zqlabel", "", key);
        const std::string index = GetKeyPropertyString("zqindex", "", key);
        // Only sub keys of type 4 become a top group; others are passed over without creating an
        // object.
        if (GetKeyPropertyInt("zqtype", 0, key) != 4) continue;
        auto object = std::make_unique<CCommObj>(m_settings.server, m_settings.webPort,
                                                 m_document.GetClientGuid());
        object->m_nType = 4;
        object->m_strId = name;
        object->m_strName = label;
        object->m_nIndex = std::atoi(index.c_str());
        // A top group without an update time gets the current time, which is also written to the
        // key so that later reads find the same stamp.
        if (stamp.empty()) {
            std::string pattern = GetDataHost().LoadText(kTextTimePattern);
            if (pattern.empty()) pattern = kDefaultTimePattern;
            stamp = vorn::TimeFace::GetNowTime().FormatPattern(pattern);
            PutKeyPropertyString("zq_updatedatatime", stamp, key);
        }
        object->m_strUpdateTime = stamp;
        // The document takes ownership and m_pRootObject only points at the object. If several sub
        // keys match, the last one read stays the root.
        m_pRootObject = m_document.AdoptTopGroup(std::move(object));
        if (m_settings.progress) {
            m_settings.progress(kTextTopGroupRead, 15);
            m_settings.progress(kTextTopGroupRead, 30);
        }
    }
    m_document.WriteClientLog("End DoSeedLoader");
}

int CDocumentLoad::BeginLoad() {
    m_document.WriteClientLog("--------------------Begin Load------------------------");
    if (m_settings.useCache && m_settings.progress) {
        m_settings.progress(kTextUsingCache, 1);
        m_settings.progress(kTextOpeningCache, 5);
    }
    // Held until the top group is read and both loaders have their own share.
    DocumentLoadContext& context = m_document.GetLoadContext();
    context.silenceWatch = std::make_shared<DatalaneSilenceWatch>();
    OpenCachesAndLoad();
    // Drops only this share. The template loader captured its own copy, so the watch lives on
    // until that loader is done.
    context.silenceWatch.reset();
    return 1;
}

// Without a group cache the user gets a notice and nothing else is started.
void CDocumentLoad::OpenCachesAndLoad() {
    if (!OpenGroupCache()) {
        ShowNoticeBox(GetDataHost().LoadText(kTextGroupCacheFailed), "", 0);
        return;
    }
    OpenTemplateCache();
    LoadTopGroup();
    if (m_settings.progress) m_settings.progress(kTextStartingLoaders, 75);
    const std::string transfer =
        tarvex::native_path(GetModuleFolder() + "tmp\\" + m_settings.userId + "-group-dev001");
    // A transfer file left from an earlier run is removed before the loaders start, so they cannot
    // meet old content.
    if (FileExists(transfer)) {
        std::error_code ec;
        std::filesystem::remove(transfer, ec);
    }
    m_document.WriteClientLog("End DeleteFile");
    BeginBackgroundLoadDevice();
    m_document.WriteClientLog("End BeginBackgroundLoadDevice");
}

void CDocumentLoad::RunTemplateLoader() {
    // The callbacks capture this, so the CDocumentLoad object must live until the loader has
    // finished.
    m_templates.RunLoader(
        m_document.m_hTemplateCache,
        [this] {
            return m_subTrees.SyncTemplateCache(m_settings.server, m_document.m_hTemplateCache);
        },
        [this] {
            LoadTaskSchedules(m_settings.server);
            m_document.WriteClientLog("Finish Load ThreadLoabEntityBase");
        },
        &m_document.m_bTemplatesLoaded);
}

void CDocumentLoad::BeginBackgroundLoadDevice() {
    // The lambda is mutable so that it can release its watch as soon as the loader returns, rather
    // than whenever the stored function is destroyed.
    m_document.StartTemplateLoader(
        [this, watch = m_document.GetLoadContext().silenceWatch]() mutable {
            RunTemplateLoader();
            watch.reset();
        });
    if (BackgroundLoadHook hook = GetBackgroundLoadHook()) hook(m_document);
}
