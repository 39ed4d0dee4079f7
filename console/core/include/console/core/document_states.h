// The document's monitor states from outside its notification queue: the dynamic data of one
// device or monitor from the web service, the refresh of a subtree's (or every object's) states
// from the log-database servers, and the statistics-server table that the monitor loader fills
// once after the load.
//
// Threads. Fetches run on the calling thread (the user-interface thread for page commands,
// report loaders and tree refreshes on theirs); a refresh command runs on a worker of its own
// that the document adopts, so the exit joins it. The statistics-server table serves one holder
// at a time: a refresh holds it from emptying it to its last lookup, the monitor loader from
// PrepareStatServers to its last lookup (the hold it is handed); a refresh started meanwhile
// waits for the holder.
//
// Locks. Object states and dynamic values are written under the application-wide data lock
// (windows read them on the user-interface thread); the lock is never held across a request.
// The tree learns of a changed state by a posted state-change record only.
#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "console/core/stat_server_table.h"
#include "platform/cstring.h"

class CCommObj;
class CHqDataDocoment;
struct StateChangeData;
struct TreeData;

// The table held by its current user; the next holder waits until this one is destroyed.
using StatTableHold = std::unique_lock<std::mutex>;

// Whose scope the statistics-server table is built for.
struct StatScope {
    bool m_bAdministrator = false;
    std::list<std::string> m_rootIds;
};

class CDocumentStates {
public:
    // How long a dynamic-data request waits for its reply when config.ini does not say
    // ([Client] DynamicTimeout, seconds).
    static constexpr int kDefaultDynamicTimeout = 60;

    explicit CDocumentStates(CHqDataDocoment& document);
    CDocumentStates(const CDocumentStates&) = delete;
    CDocumentStates& operator=(const CDocumentStates&) = delete;

    // ---- Dynamic data ----
    // Asks the web service for the object's dynamic values (a device's: is-monitor FALSE) and
    // writes them into the objects the reply names. 1 when the reply was read, or when the
    // device has no log-database server to ask; 0 when the document has no such device or the
    // request or its reply failed (values of objects read before a failure stay).
    int FetchDynamicData(const std::string& id, int isMonitor);
    // 0 for a null node and for groups; else FetchDynamicData of the node's id.
    int FetchNodeDynamicData(TreeData* node);
    // 0 for a null object or one without a tree node; else FetchNodeDynamicData of its node.
    int FetchObjectDynamicData(CCommObj* object);
    // The request: getMonitordyn.out or getDevicedyn.out on `server`, the id percent-encoded
    // as it stands in the process code page (no conversion to UTF-8); a request to a
    // log-database server ends with an empty "server=".
    static std::string MakeDynamicDataUrl(const std::string& server, int port, int isMonitor,
                                          const std::string& id, bool toLogServer);
    // Applies a parsed reply's body (the XML text): 0 when it does not parse, else 1.
    int ApplyDynamicReply(const char* body, std::size_t length);

    // Seconds a dynamic-data request waits for its reply (never without a bound).
    int GetDynamicTimeout() const;
    void SetDynamicTimeout(int seconds);

    // ---- State refresh ----
    // Refreshes the states of the subtree of node `id` (a device node: its dynamic data
    // instead), or of every object for null, from the log-database servers its devices name.
    void RefreshStatesFromLogServers(const char* id);
    // Adds the devices and monitors below node `id` to the set; groups are entered, top-level
    // groups (kind 4) neither added nor entered.
    void CollectSubtreeObjects(const char* id, std::unordered_map<std::string, CCommObj*>& set);
    // Builds the table for the logged-in user's scope ("1" for an administrator) and sets the
    // built mark. The caller keeps the returned hold across its lookups.
    [[nodiscard]] StatTableHold PrepareStatServers(const std::list<std::string>& servers);
    // The state of monitor `id` on log-database server `server` in the table (read while
    // holding it).
    bool FindStatServerTask(const std::string& id, const std::string& server, int& state) const;
    int IsStatTableBuilt() const { return m_bStatTableBuilt.load(); }
    // Starts a worker that refreshes node `id`'s subtree; returns at once. Nothing is started
    // once the document is stopping.
    void StartLogServerThread(const CString& id);

    // Who is logged in; by default the application's current user. Set before any refresh.
    void SetScopeSource(std::function<StatScope()> source);

    // Sets the object's state from the record (0 for a VADari monitor's 4) under the data lock;
    // nothing for an id the document does not know.
    void ApplyObjectState(const StateChangeData& record);

    CStatServerTable& GetStatServerTable() { return m_table; }

private:
    // Posts the record to the monitor-tree pane, which frees it; frees it here when there is
    // no pane or the post fails.
    static void PostToMonitorTree(StateChangeData* record);
    StatScope CurrentScope() const;
    StatFetchSettings FetchSettings() const;

    CHqDataDocoment& m_document;
    CStatServerTable m_table;
    std::mutex m_tableHolder;
    std::atomic<int> m_bStatTableBuilt{0};
    mutable std::atomic<int> m_nDynamicTimeout{0};  // 0: not read from config.ini yet
    std::function<StatScope()> m_scopeSource;
};

// The refresh command of the trees and views: StartLogServerThread on the application's
// document.
void StartLogServerThread(const CString& id);
