// The document's initial load: opens the two local cache files of the logged-in server (the
// group cache of the user's objects and the template cache), registers the top group of the
// server's ZQSE as the root object, and starts the threads that fill the document.
//
// Cache files are Arborstore file sets under <program>/Cache/<server>/: a file opened at a path
// keeps its data in the companion "<path>001". Load.ini in that folder remembers, per user and
// for the templates, the name last opened: the base name ("<user>-group-dev", "En-plug") or a
// rotation name "<base>_<n>" (n 0 to 5), taken when a file cannot be opened although its data
// exists. Any other name read from Load.ini is not used: the base name stands in for it, so the
// file cannot lead a path out of the cache folder.
//
// Threads: everything here runs on the thread that calls BeginLoad (the user-interface thread)
// except the template loader it starts, which the document adopts and stops at shutdown.
#pragma once

#include <functional>
#include <string>

class CCommObj;
class CHqDataDocoment;
class CEntityTemplateCache;
class CSubTreeCache;

// Starts the document's other background threads after the template loader (the monitor loader,
// the state-change thread and the queue listener, in that order). Null: none are started.
using BackgroundLoadHook = void (*)(CHqDataDocoment& document);
void SetBackgroundLoadHook(BackgroundLoadHook hook);
BackgroundLoadHook GetBackgroundLoadHook();

// What the load needs of the login and of the start-up window.
struct DocumentLoadSettings {
    std::string server;    // the data server's address (names the cache folder)
    std::string userId;    // the logged-in user's id
    int webPort = 8121;    // for the objects made here
    bool useCache = true;  // the use-cache flag of the login
    // Shows a start-up step (text id, percent); may be empty.
    std::function<void(int textId, int percent)> progress;
};

class CDocumentLoad {
public:
    // Splash texts of the load's steps.
    static constexpr int kTextUsingCache = 34754;
    static constexpr int kTextOpeningCache = 33721;
    static constexpr int kTextGroupCacheFailed = 34124;
    static constexpr int kTextReadingTopGroup = 34864;
    static constexpr int kTextTopGroupRead = 34863;
    static constexpr int kTextStartingLoaders = 33855;
    // The highest rotation number of a cache name.
    static constexpr int kLastRotation = 5;

    CDocumentLoad(CHqDataDocoment& document, CEntityTemplateCache& templates,
                  CSubTreeCache& subTrees)
        : m_document(document), m_templates(templates), m_subTrees(subTrees) {}
    CDocumentLoad(const CDocumentLoad&) = delete;
    CDocumentLoad& operator=(const CDocumentLoad&) = delete;

    void SetSettings(DocumentLoadSettings settings) { m_settings = std::move(settings); }
    const DocumentLoadSettings& Settings() const { return m_settings; }

    // The whole start-up step: "Begin Load" to the client log, the cache progress steps when
    // the use-cache flag is set, then OpenCachesAndLoad. Always 1.
    int BeginLoad();
    // Opens both caches, reads the top group and starts the threads. When the group cache
    // cannot be opened the operator is told (text 34124) and nothing else happens.
    void OpenCachesAndLoad();
    // Open the group cache (name from Load.ini "<user>-newdb") and the template cache (name
    // from Load.ini "newen"); see the rotation rules above. OpenTemplateCache always succeeds,
    // leaving the template cache closed (-1) when no name could be opened.
    bool OpenGroupCache();
    bool OpenTemplateCache();
    // Reads the top level of ZQSE on the entity-root key and registers the top group (zqtype 4)
    // as the root object; the keys Group, Report, AllMonitorId and Logic are not top groups.
    // An empty zq_updatedatatime is set to the current local time on the server.
    void LoadTopGroup();
    // Starts the template loader, then the other threads through the background-load hook.
    void BeginBackgroundLoadDevice();
    // The template loader's body: the built-in templates, the local template copy brought up to
    // date from the server and walked, the task schedules, the loaded marks.
    void RunTemplateLoader();

    // The root object registered by LoadTopGroup (null before).
    CCommObj* GetRootObject() const { return m_pRootObject; }

    // ---- The rules, for the callers and the tests. ----
    // The cache folder "<program>Cache\<server>\" (backslashes, as the console writes paths).
    std::string CacheFolder() const;
    std::string LoadIniPath() const;
    // The rotation number of `name` against `base`: 0 for the base itself is not a rotation
    // (-1); "<base>_<n>" with up to two digits gives n; a name shorter than the base -1.
    static int RotationNumber(const std::string& base, const std::string& name);
    // True for the base name and "<base>_<n>" with n from 0 to 5.
    static bool IsCacheName(const std::string& base, const std::string& name);
    // The name to use for a name read from Load.ini: itself when it is a cache name of `base`,
    // else the base name.
    static std::string ResolveCacheName(const std::string& base, const std::string& stored);
    // The reuse test of a cache name: the use-cache flag is set and config.ini [Client] <name>
    // (default 1) reads 1.
    bool MayReuse(const std::string& name) const;

private:
    // Renames the page files of an unreadable store at `path` (not held by another process)
    // aside with a time stamp; true when something was moved, so the next open makes a new one.
    bool SetAsideUnreadable(const std::string& path);
    // Deletes the data file of a cache path (native) when it exists, then waits 500 ms.
    static void DiscardDataFile(const std::string& path);
    // The name Load.ini holds under `key` (default `base`), replaced by the base when it is not
    // a cache name of that base.
    std::string ReadCacheName(const std::string& key, const std::string& base) const;
    std::string CachePath(const std::string& name) const;
    // The next rotation name after `name`, its data file copied from `path`'s (kept only when
    // the new name may be reused).
    std::string Rotate(const std::string& base, const std::string& name, const std::string& path);

    CHqDataDocoment& m_document;
    CEntityTemplateCache& m_templates;
    CSubTreeCache& m_subTrees;
    DocumentLoadSettings m_settings;
    CCommObj* m_pRootObject = nullptr;
};
