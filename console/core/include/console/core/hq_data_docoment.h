// The console's data document: every monitored object by id, the tree of their nodes, the
// console's client identity (GUID, notification queue) and the collections that other areas
// make on first use. One per process, embedded in CHqBaseApp.
//
// Locks: the object map and the node map are one table of ids under one reader-writer lock;
// writers (registering and removing objects and nodes) hold it exclusively, lookups hold it
// shared, so a lookup never reads a table that a loader is rehashing. Removing an object leaves it
// alive: a pointer found by a lookup stays valid for the rest of the run. The string-list map, the
// entity-template cache and the client log each have a lock of their own.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "console/core/document_load_context.h"
#include "console/core/document_states.h"
#include "console/core/flat_id_table.h"
#include "console/core/main_frame_signal.h"
#include "console/core/monitor_load_status.h"
#include "console/core/object_registry.h"
#include "console/core/tree_data.h"
#include "console/data/id_text.h"
#include "platform/threads.h"

class CCommObj;
class ClientUpdateRecord;
class CDocumentCaches;
class CEntityBase;
struct DataNode;
class CWinThread;
class CHqUObject;
class EntityTemplateData;
class TaskRecord;
struct MonitorTypeInfo;
namespace vorn {
class VariableData;
}
class CDocumentCollections;
class CHandtailorSet;
class CMonitorRecord;
class CPassiveLogRecord;
class ManageViewList;
class MonitorViewList;
class MyViewList;
class PollingServerList;

class CHqDataDocoment;

// The document's initial load, run by start-up once the operator has logged in: the data area
// installs it; without one the document stays empty. FALSE ends start-up.
using DocumentLoadHook = int (*)(CHqDataDocoment& document);
void SetDocumentLoadHook(DocumentLoadHook hook);
DocumentLoadHook GetDocumentLoadHook();

// A steady millisecond count; paces the client log's check for a removed or rotated file.
using ClientLogClock = std::function<std::chrono::milliseconds()>;

class CHqDataDocoment {
public:
    // How often, at most, the client log looks whether its file is still the one at its name.
    static constexpr std::chrono::milliseconds kClientLogCheckInterval{1000};

    // Makes the client GUID, reads the write-log flag from the program folder's config.ini
    // (section Client, key writelog: exactly 1 turns the client log on and opens comm.log) and
    // keeps the program folder's log folder for the client log.
    CHqDataDocoment();
    ~CHqDataDocoment();
    CHqDataDocoment(const CHqDataDocoment&) = delete;
    CHqDataDocoment& operator=(const CHqDataDocoment&) = delete;

    // ---- Lookups (shared lock). ----
    // 0 and `out` set when the id has an object, 1 (and `out` untouched) otherwise.
    int FindCommObj(const std::string& id, CCommObj*& out) const;
    int FindTreeData(const std::string& id, TreeData*& out) const;
    TreeData* LookupTreeData(const char* id) const;
    // The object of `id`, without copying the id; null when it has none (or one set to null).
    CCommObj* LookupCommObj(std::string_view id) const;

    // ---- Writers (exclusive lock); used by the object registration. ----
    void SetCommObj(const std::string& id, CCommObj* object);
    bool RemoveCommObj(const std::string& id);
    void SetTreeData(const std::string& id, TreeData* node);
    bool RemoveTreeData(const std::string& id);
    // The same two setters given the id as its object or node holds it: an entry made for it
    // keys on that copy of the text instead of one of its own (id_text.h).
    void SetCommObjWithId(const IdText& id, CCommObj* object);
    void SetTreeDataWithId(const IdText& id, TreeData* node);
    std::size_t CommObjCount() const;

    // ---- Identity. ----
    // The braced upper-case GUID text made at construction (empty when none could be made).
    const std::string& GetClientGuid() const { return m_strClientGuid; }
    // "QVXClient1_" and a new UUID text, made on the first call; the same text afterwards.
    std::string GetClientQueueName();
    // Sets the stopping flag, then opens this console's queue on `server` and deletes it. Every
    // failure of the queue calls is ignored. Returns the result of the delete (0 when the queue
    // could not be opened).
    int DeleteClientQueue(const std::string& server);
    bool IsStopping() const { return m_bStopping.load(); }

    // ---- Client log. ----
    bool GetWriteLogFlag() const { return m_bWriteLog; }
    void SetWriteLogFlag(bool on) { m_bWriteLog = on; }
    // Appends "Y-M-D h:m:s <text>" CR LF to the program folder's log/client<Y><M><D>.log when the
    // write-log flag is set; lines of several threads never mix (each is one append, made under
    // the client log's lock). The day's file stays open; a new day opens the next one, and a
    // file removed or renamed away (rotated) is noticed within kClientLogCheckInterval of the
    // clock, after which lines go to a new file at the name. Lines written in between go to the
    // old file. Nothing is reported: a file that cannot be opened loses the line.
    void WriteClientLog(const std::string& text);
    // The clock pacing the check for a removed file; an empty function restores the steady
    // clock. Set before other threads log.
    void SetClientLogClock(ClientLogClock clock);

    // ---- Key lists: named lists of texts kept for the pages. ----
    void SetKeyList(const std::string& key, const std::list<std::string>& values);
    bool GetKeyList(const std::string& key, std::list<std::string>& out) const;
    void RemoveKeyList(const std::string& key);

    // ---- Threads of the document. ----
    // Takes a thread the document's work runs on: at shutdown `stop` is called (it asks the
    // thread to end, it must not wait) and the thread is joined. Threads end in the order they
    // were adopted.
    void AdoptThread(std::unique_ptr<tarvex::Thread> thread, std::function<void()> stop);
    // Sets the stopping flag, asks every adopted thread to end and joins it. Idempotent.
    void StopThreads();

    // ---- State flags. ----
    std::atomic<int> m_nProgress{0};
    std::atomic<int> m_bTemplatesLoaded{0};
    std::atomic<int> m_bObjectsLoaded{0};
    CWinThread* m_pStateChangeThread = nullptr;
    void* m_pCurrentNode = nullptr;
    // The current node as the data code sees it (pages set it with the tree's selection).
    std::atomic<const DataNode*> m_pCurrentDataNode{nullptr};
    void* m_pCurrentListItem = nullptr;
    void* m_pSelection1 = nullptr;
    void* m_pSelection2 = nullptr;
    void* m_hGroupCache = reinterpret_cast<void*>(-1);
    void* m_hTemplateCache = reinterpret_cast<void*>(-1);
    std::string m_strGroupCacheFile;
    std::string m_strTemplateCacheFile;

    // ---- Object tree: the root node, nodes, icon keys and the object registry. ----
    // The root of the object tree, made with the document and deleted with it (the only node
    // the document deletes). Never null.
    TreeData* GetRootNode() const { return m_pRootNode.get(); }
    std::unique_ptr<TreeData> m_pRootNode{std::make_unique<TreeData>()};
    // Registering, saving and removing objects (see object_registry.h).
    CObjectRegistry& GetObjectRegistry() { return m_registry; }
    void PutCommObj(const std::string& id, CCommObj* object) { m_registry.PutCommObj(id, object); }
    void SetRootObject(CCommObj& object) { m_registry.SetRootObject(object); }
    bool AddTreeNode(const std::string& id, CCommObj& object, bool fallBackToRoot) {
        return m_registry.AddTreeNode(id, object, fallBackToRoot);
    }
    void RegisterCommObj(CCommObj& object) { m_registry.RegisterCommObj(object); }
    bool UpdateTreeNode(CCommObj& object) { return m_registry.UpdateTreeNode(object); }
    int AddMonitor(CCommObj* monitor, const std::string& parentId) {
        return m_registry.AddMonitor(monitor, parentId);
    }
    int AddMonitorLocked(CCommObj* monitor, const std::string& parentId) {
        return m_registry.AddMonitorLocked(monitor, parentId);
    }
    int SaveCommObjWithKey(CCommObj* object, void*& key) {
        return m_registry.SaveCommObjWithKey(object, key);
    }
    int SaveCommObj(CCommObj* object) { return m_registry.SaveCommObj(object); }
    int RemoveCommObj(CCommObj* object) { return m_registry.RemoveCommObj(object); }
    int DeleteCommObj(const std::string& id) { return m_registry.DeleteCommObj(id); }
    void MarkPassiveParent(CCommObj& object) { m_registry.MarkPassiveParent(object); }
    void UnmarkPassiveParent(const std::string& deviceId) {
        m_registry.UnmarkPassiveParent(deviceId);
    }
    int GetNetConfigValue(const std::string& id, int mode) {
        return m_registry.GetNetConfigValue(id, mode);
    }
    std::list<std::string> CollectSubtreeIds(const std::string& id) const {
        return m_registry.CollectSubtreeIds(id);
    }
    CObjectRegistry m_registry{*this};

    // ---- Monitor loader, state propagation and the client queue's notices. ----
    // What the worker threads know of the logged-in console (set before they start).
    DocumentLoadContext& GetLoadContext() { return m_loadContext; }
    // The main frame as the worker threads see it.
    CMainFrameSignal& GetMainFrameSignal() { return m_frameSignal; }
    // The monitor loader's outcome (see monitor_loader.h).
    CMonitorLoadStatus& GetMonitorLoadStatus() { return m_monitorLoadStatus; }
    // Files every object of the object map into the node tree, each below its parent's node,
    // parents before children; an object whose parent never gets a node gets none.
    void BuildObjectTree();
    // Pushes the disabled flags of the node's object down to every descendant (status 5).
    void PropagateDisabledDown(TreeData* node);
    // Recomputes the shown states of the node's ancestors below the root, stopping at the first
    // that does not change; `changed` becomes 1 when one did, and each changed node is appended
    // to `changedNodes`, nearest first.
    void PropagateStateUp(TreeData* node, int* changed, std::list<TreeData*>& changedNodes);
    // CLIENTUPDATE handlers, one per record type (client_update_handlers.h); each takes the
    // record, frees it and returns TRUE.
    int ModifyMultiPlugin(ClientUpdateRecord* record);
    int AddMultiClientObj(ClientUpdateRecord* record);
    int ModifyINIKey(ClientUpdateRecord* record);
    int ModifyBatchFrequency(ClientUpdateRecord* record);
    int ModifyBatchThreshod(ClientUpdateRecord* record);
    int ModifyBatchTS(ClientUpdateRecord* record);
    int ModifyBatchCheckErr(ClientUpdateRecord* record);
    // What a template change of another console does to the local template copies: `prepare`
    // makes the named plug-in template's copy anew, `remove` deletes it (set by the template
    // cache; unset: nothing to do).
    struct TemplateChangeActions {
        std::function<void(const std::string&)> prepare;
        std::function<void(const std::string&)> remove;
    };
    TemplateChangeActions m_templateChanges;
    // A snapshot of the object map, sorted by id (a stable order for walks over every object).
    void CopyCommObjs(std::vector<std::pair<std::string, CCommObj*>>& out) const;
    // The same without copying the ids: each view points at the id table's own key, which lives
    // as long as the document (an id is never taken out of the table; removing its object or
    // node only clears that half of its entry). For walks over every object of a large document.
    // In id order, or with `sorted` false in the table's own order (for a caller that orders
    // them itself, or whose walk does not depend on the order).
    void CopyCommObjIds(std::vector<std::pair<std::string_view, CCommObj*>>& out,
                        bool sorted = true) const;
    std::size_t TreeDataCount() const;
    // Keeps an object the loader or a notice made alive until the document is destroyed.
    CCommObj* KeepCommObj(std::unique_ptr<CCommObj> object);
    // KeepCommObj, then stores it in the object map under `id`.
    void PutLoadedCommObj(const std::string& id, std::unique_ptr<CCommObj> object);
    // The state-change thread's id (0 while it does not run) and the node document's thread
    // (0: the console has no node document).
    std::atomic<DWORD> m_dwStateChangeThreadId{0};
    std::atomic<DWORD> m_dwNodeDocumentThreadId{0};

    // ---- Task servers, device paste, monitors from templates, self-get properties. ----
    // The new device's node after pasting the copied device `source` into the group `target`,
    // null when the paste was not done (device_paste.h).
    TreeData* PasteDevice(TreeData* source, TreeData* target);
    // Sends the paste and replaces `records` by the created objects' records (the caller's from
    // then on); returns the new id, empty when the paste was not done (`records` untouched).
    CString RequestDevicePaste(TreeData* source, TreeData* target, CString& newId,
                               std::list<TaskRecord*>& records);
    // The task server to use for the device: ResolveTaskServer (task_server_lookup.h) with this
    // document's central-control cache. Never empty.
    std::string ResolveFixedTaskServer(std::string& result, const CString& id);
    // The default schedule of new monitors: the smallest id of the server's task schedules,
    // kept once found; 0 when none can be read (template_monitors.h).
    int GetDefaultScheduleId();
    // 1 when a monitor type the device type (or its level two up) lists as extra has a plug-in
    // of type 0 or 1, or one whose type cannot be read; else 0.
    int CheckExtraMonitorTypes(const std::string& deviceTypePath);
    // A new, unregistered monitor of the type below the device (the caller owns it).
    CCommObj* MakeSubMonitor(void*& templateKey, CCommObj& device, const MonitorTypeInfo& type,
                             int scheduleId);
    // TalkWithQueueRequest (self_get_property.h).
    int TalkWithQueue(const std::string& target, const std::string& dll,
                      const std::string& function, CCommObj& object, char*& result,
                      const std::list<std::pair<std::string, vorn::VariableData>>* extra,
                      int& resultLength, int& ran);
    // Merges a returned property document into the object's device data; the caller holds the
    // property merge lock.
    void MergePropertyDocument(EntityTemplateData* items, const std::string& reply,
                               CCommObj& object, int mergeFlag);
    // The central-control cache the task-server lookups read: the document's one central-control
    // object (GetHqUObject), made and refreshed for the console's server address on first use,
    // then kept. Any thread.
    CHqUObject* GetTaskServerCache();
    // Held while the central-control object's tables are read or refreshed by any thread.
    [[nodiscard]] std::unique_lock<std::mutex> LockTaskServerCache() {
        return std::unique_lock<std::mutex>(m_taskServerCacheLock);
    }
    // Held while a fetched property document is merged into an object and sent back.
    std::recursive_mutex m_propertyMergeLock;
    std::atomic<int> m_nDefaultScheduleId{0};
    std::mutex m_taskServerCacheLock;
    // ---- Collections made on first use, the editing map, subtree ids. ----
    // See document_collections.h; the document owns every collection, callers never free one.
    CHandtailorSet* GetHandtailorData(int reload);
    ManageViewList* GetManageViews(int reload);
    MonitorViewList* GetMonitorViews(int reload);
    MyViewList* GetMyViews(int reload);
    PollingServerList* GetPollingServers();
    CHqUObject* GetHqUObject();
    CMonitorRecord* GetMonitorRecord();
    CPassiveLogRecord* GetPassiveLogRecord();
    // The document's list of type `List`, whose class lives in a later area that registered it
    // (document_slots.h): made and filled on first use, reloaded as registered when `reload`.
    // Null for a type no area registered. The document owns it; callers never free it.
    template <class List>
    List* GetDocumentSlot(bool reload = false) {
        return static_cast<List*>(GetDocumentSlot(typeid(List), reload));
    }
    void* GetDocumentSlot(std::type_index type, bool reload);
    int SetEditingObject(const std::string& id, std::uint32_t value);
    int RemoveEditingObject(const std::string& id);
    int FindEditingObject(const std::string& id, std::uint32_t& value) const;
    void CollectSubtreeIds(const std::string& id, std::list<std::string>& out) const;
    struct CollectionsDeleter {
        void operator()(CDocumentCollections* collections) const;
    };
    std::unique_ptr<CDocumentCollections, CollectionsDeleter> m_pCollections{
        MakeDocumentCollections(*this)};
    static CDocumentCollections* MakeDocumentCollections(CHqDataDocoment& document);
    // ---- Monitor states: dynamic data, refresh from the log-database servers, the
    // statistics-server table (document_states.h). ----
    CDocumentStates& GetStates() { return m_states; }
    int FetchDynamicData(const std::string& id, BOOL isMonitor) {
        return m_states.FetchDynamicData(id, isMonitor);
    }
    int FetchNodeDynamicData(TreeData* node) { return m_states.FetchNodeDynamicData(node); }
    int FetchObjectDynamicData(CCommObj* object) { return m_states.FetchObjectDynamicData(object); }
    void RefreshStatesFromLogServers(const char* id) { m_states.RefreshStatesFromLogServers(id); }
    void CollectSubtreeObjects(const char* id, std::unordered_map<std::string, CCommObj*>& set) {
        m_states.CollectSubtreeObjects(id, set);
    }
    [[nodiscard]] StatTableHold PrepareStatServers(const std::list<std::string>& servers) {
        return m_states.PrepareStatServers(servers);
    }
    // Every entry of the object map, copied under its shared lock.
    void CopyCommObjs(std::unordered_map<std::string, CCommObj*>& out) const;
    CDocumentStates m_states{*this};
    // ---- Initial load, local caches and entity templates. ----
    // The load's parts (document_caches.h).
    CDocumentCaches& Caches() { return *m_pCaches; }
    // The whole start-up step: the load's settings from the application state when there is
    // one, then the caches opened, the top group read and the threads started. Always 1.
    int BeginLoad();
    // The template of that name (cached, else read from the local template database and
    // cached); null when unknown. The document keeps the record; callers never free it.
    CEntityBase* GetEntityTemplate(const std::string& name);
    // Local copies of server sub-trees (sub_tree_cache.h).
    int ExportNnmCache(void*& key, const std::string& path);
    int ExportEntityCache(const std::string& path, void*& key);
    int SyncTemplateCache(const std::string& server, void*& treeFile);
    // True while the template loader was started and has not set the templates-loaded mark.
    bool IsTemplateLoadRunning() const;
    // Waits until the templates-loaded mark is set; false when `timeout` ran out first.
    bool WaitTemplatesLoaded(std::chrono::milliseconds timeout) const;
    // Starts the template loader on a thread the document adopts (stopped by a flag).
    void StartTemplateLoader(std::function<void()> body);
    // Registers a top group the load made under its id and makes it the root of the object tree
    // (the root node takes its id); the document keeps it alive.
    CCommObj* AdoptTopGroup(std::unique_ptr<CCommObj> object);
    // Template checks (template_checks.h), for the logged-in user where rights count.
    int CanDeleteMonitor(TreeData* node);
    int IsMonitorTypeRemovable(const std::string& plugin, const std::string& path);
    int GetTemplateHelp(int number, CString* result, const std::string& field);
    struct CachesDeleter {
        void operator()(CDocumentCaches* caches) const;
    };
    static CDocumentCaches* MakeCaches(CHqDataDocoment& document);
    std::unique_ptr<CDocumentCaches, CachesDeleter> m_pCaches{MakeCaches(*this)};

private:
    std::string m_strClientGuid;
    bool m_bWriteLog = false;
    std::atomic<int> m_bStopping{0};

    // The object map and the node map share their keys: one entry per id holds the id's object
    // and its node (either may be missing); the loader's entries key on the copy of the id their
    // object and node hold. An entry, once made, stays for the document's life,
    // so views of its key stay valid (CopyCommObjIds). One reader-writer lock guards both, so the
    // counts below always match the entries.
    // Either half is kNotHeld while it is not set (a null pointer is a set half).
    struct IdEntry {
        CCommObj* object = NotHeld<CCommObj>();
        TreeData* node = NotHeld<TreeData>();
    };
    template <class T>
    static T* NotHeld() {
        return reinterpret_cast<T*>(&s_notHeld);
    }
    static char s_notHeld;  // its address marks a half that is not set; never read
    // The key is the id's text as the object and its node hold it (one copy for the three).
    mutable std::shared_mutex m_idLock;
    FlatIdTable<IdEntry> m_ids;
    std::size_t m_nObjects = 0;
    std::size_t m_nNodes = 0;

    std::mutex m_queueNameLock;
    std::string m_strClientQueue;

    mutable std::mutex m_keyListLock;
    std::map<std::string, std::list<std::string>> m_keyLists;

    // The program folder's log folder (native, ending in '/'), taken once at construction.
    std::string m_strLogFolder;
    // Under m_clientLogLock: the day's client log, kept open between lines (descriptor opened
    // for appending, -1 when none), the day it belongs to (Y*10000 + M*100 + D), its path and
    // identity, and when the path was last checked to still name it.
    std::mutex m_clientLogLock;
    ClientLogClock m_clientLogClock;
    int m_clientLog = -1;
    int m_nClientLogDay = 0;
    std::string m_strClientLogPath;
    std::uint64_t m_clientLogDevice = 0;
    std::uint64_t m_clientLogInode = 0;
    std::chrono::milliseconds m_clientLogChecked{0};
    std::string m_clientLogLine;  // the line being written, kept to spare an allocation per line

    struct AdoptedThread {
        std::unique_ptr<tarvex::Thread> thread;
        std::function<void()> stop;
    };
    std::mutex m_threadLock;
    std::vector<AdoptedThread> m_threads;

    // ---- Monitor loader, state propagation and the client queue's notices. ----
    DocumentLoadContext m_loadContext;
    CMainFrameSignal m_frameSignal;
    CMonitorLoadStatus m_monitorLoadStatus;
    struct LoadedObjectDeleter {
        void operator()(CCommObj* object) const;
    };
    std::mutex m_loadedObjectsLock;
    std::vector<std::unique_ptr<CCommObj, LoadedObjectDeleter>> m_loadedObjects;
};
