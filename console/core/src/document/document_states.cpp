/*
 * Keeps the states of monitors and devices current from what the servers report. There are two
 * paths: a dynamic data request for one device or monitor, whose reply is parsed and written into
 * the objects, and a refresh that builds a table of states from the log servers and compares it
 * with the objects. Both send changes to the monitor tree window as StateChangeData records.
 * Object fields are written under the data host's data lock, while the state table is guarded by a
 * hold on m_tableHolder.
 */
#include "console/core/document_states.h"

#include <unordered_set>

#include "console/core/dynamic_reply.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/state_change_data.h"
#include "console/core/tree_data.h"
#include "console/core/user.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "foundation/http/http_client.h"
#include "foundation/http/url_helpers.h"
#include "platform/profile.h"
#include "platform/threads.h"
#include "platform/window.h"
#include "rollup/rollup.h"

namespace {

constexpr int kTextTimeColumn = 32964;
constexpr std::size_t kMaxDynamicReply = 16 * 1024 * 1024;

// The plug-in name may have to be asked from a server, so callers work this out before they take
// the data lock.
bool IsVADari(CCommObj& object) { return object.GetPluginNameText() == "VADari"; }

// The state a reported state is stored as.
int StoredState(int state, bool vadari) { return vadari && state == 4 ? 0 : state; }

}  // namespace

CDocumentStates::CDocumentStates(CHqDataDocoment& document) : m_document(document) {}

void CDocumentStates::SetScopeSource(std::function<StatScope()> source) {
    m_scopeSource = std::move(source);
}

// A scope source that was set wins over the signed-in user. With no source, no application or no
// user, the scope stays as default constructed.
StatScope CDocumentStates::CurrentScope() const {
    if (m_scopeSource) return m_scopeSource();
    StatScope scope;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr) return scope;
    const CUser* user = app->GetCurrentUser();
    if (user == nullptr) return scope;
    scope.m_bAdministrator = user->IsAdministrator();
    scope.m_rootIds.assign(user->m_rootIds.begin(), user->m_rootIds.end());
    return scope;
}

StatFetchSettings CDocumentStates::FetchSettings() const {
    CDataHost& host = GetDataHost();
    StatFetchSettings settings;
    settings.m_strServerAddress = host.GetServerAddress();
    settings.m_nWebPort = host.GetWebPort();
    settings.m_bSingleDataServer = host.IsSingleServer();
    return settings;
}

// The value is read from config.ini on first use and then kept; zero or less means not read yet.
// Two threads arriving together may both read the file, which only repeats the work.
int CDocumentStates::GetDynamicTimeout() const {
    int seconds = m_nDynamicTimeout.load();
    if (seconds > 0) return seconds;
    const std::string ini = GetModuleFolder() + "config.ini";
    seconds = static_cast<int>(
        GetPrivateProfileIntA("Client", "DynamicTimeout", kDefaultDynamicTimeout, ini.c_str()));
    // A zero or negative entry falls back to the default, so the stored timeout is always positive
    // and requests stay bounded.
    if (seconds <= 0) seconds = kDefaultDynamicTimeout;
    m_nDynamicTimeout.store(seconds);
    return seconds;
}

// After this call config.ini is no longer consulted, because a positive value is stored in either
// case.
void CDocumentStates::SetDynamicTimeout(int seconds) {
    m_nDynamicTimeout.store(seconds > 0 ? seconds : kDefaultDynamicTimeout);
}

// Takes ownership of the record. Once the post succeeds it belongs to the window's message
// handler; with no window or a failed post it is deleted here. Callers must not touch it
// afterwards.
void CDocumentStates::PostToMonitorTree(StateChangeData* record) {
    HWND tree = GetViewWindow(kViewCodeMonitorTree);
    if (tree == nullptr ||
        !::PostMessage(tree, kStateChangeMessage, 0, reinterpret_cast<LPARAM>(record)))
        delete record;
}

void CDocumentStates::ApplyObjectState(const StateChangeData& record) {
    CCommObj* object = nullptr;
    if (m_document.FindCommObj(record.GetId(), object) != 0 || object == nullptr) return;
    // The plug-in name is looked up only for state 4, the one state it affects, and before the
    // lock. A VADari object reported as 4 is stored as 0; another object keeps 4.
    const bool vadari = record.m_nState == 4 && IsVADari(*object);
    std::lock_guard<std::recursive_mutex> lock(GetDataHost().GetDataLock());
    object->m_nState = StoredState(record.m_nState, vadari);
}

// The shared lock covers only the copying. The pointers in out are not owned by the caller, and
// ids whose entry has no held object are left out.
void CHqDataDocoment::CopyCommObjs(std::unordered_map<std::string, CCommObj*>& out) const {
    std::shared_lock<std::shared_mutex> guard(m_idLock);
    m_ids.ForEach([&out](const IdText& id, const IdEntry& entry) {
        if (entry.object != NotHeld<CCommObj>()) out.insert({id.str(), entry.object});
    });
}

// ---- Dynamic data ----

std::string CDocumentStates::MakeDynamicDataUrl(const std::string& server, int port, int isMonitor,
                                                const std::string& id, bool toLogServer) {
    std::string url = "http://" + server + ":" + std::to_string(port) + "/" +
                      (isMonitor ? "getMonitordyn.out" : "getDevicedyn.out") +
                      "?devid=" + vorn::UrlEncode(id.c_str(), 1, false);
    if (toLogServer) url += "&server=";
    return url;
}

// Returns 1 when a reply was applied, but also when the device has no log server and nothing was
// asked; 0 means an unknown device, a failed request or an unreadable reply. For a monitor the
// parent device decides the server, while the request still carries the monitor's own id.
int CDocumentStates::FetchDynamicData(const std::string& id, int isMonitor) {
    const std::string deviceId = isMonitor ? GetParentId(id) : id;
    CCommObj* device = nullptr;
    if (m_document.FindCommObj(deviceId, device) != 0 || device == nullptr) return 0;

    CDataHost& host = GetDataHost();
    std::string url;
    if (host.IsSingleServer()) {
        url = MakeDynamicDataUrl(host.GetServerAddress(), host.GetWebPort(), isMonitor, id, false);
    } else {
        std::string server;
        {
            // The lock covers only the server lookup and is released before the request, so a slow
            // server does not block other users of the data.
            std::lock_guard<std::recursive_mutex> lock(host.GetDataLock());
            server = device
                         ->GetLogDBServer(host.GetServerAddress().c_str(), host.GetDataSource(),
                                          false, host.GetEntityRootKey())
                         .GetString();
        }
        m_document.WriteClientLog(deviceId + " logserver is " + server);
        if (server.empty()) return 1;
        url = MakeDynamicDataUrl(server, host.GetWebPort(), isMonitor, id, true);
        m_document.WriteClientLog("url :" + url);
    }

    vorn::HttpClient client;
    // Bounded: the page and report loaders that ask must not hang on a silent server.
    client.m_nTimeout = GetDynamicTimeout();
    // Caps the reply at 16 MB, so one server cannot fill the memory.
    client.SetMaxBodySize(static_cast<int>(kMaxDynamicReply));
    if (client.Get(url.c_str()) != 1) return 0;
    if (client.ReadResponse() != 1 || client.ReadBody() != 1) return 0;
    int length = 0;
    const char* body = client.GetBody(&length);
    if (length < 0) return 0;
    return ApplyDynamicReply(body ? body : "", static_cast<std::size_t>(length));
}

// Works in two passes per object: the first collects what may need a server or the text table, the
// second writes under the data lock. Objects the document does not know are skipped, and the
// result is still 1.
int CDocumentStates::ApplyDynamicReply(const char* body, std::size_t length) {
    std::vector<DynamicReplyObject> objects;
    if (!ParseDynamicReply(body, length, objects)) return 0;
    CDataHost& host = GetDataHost();
    for (const DynamicReplyObject& entry : objects) {
        CCommObj* object = nullptr;
        if (m_document.FindCommObj(entry.m_strId, object) != 0 || object == nullptr) continue;
        // What may ask a server is read before the data lock is taken.
        bool vadari = false;
        bool stamped = false;
        for (const DynamicReplyItem& item : entry.m_items) {
            if (item.m_kind != DynamicReplyItem::kDyn) continue;
            // One flag serves all items of the object, which is enough because StoredState uses it
            // only for state 4.
            if (item.m_nValues >= 2 && item.m_nState == 4) vadari = IsVADari(*object);
            if (item.m_nValues >= 4) stamped = true;
        }
        // The column name and time pattern are loaded only if some item goes as far as its fourth
        // value.
        const std::string timeName = stamped ? host.LoadText(kTextTimeColumn) : std::string();
        const std::string pattern = stamped ? host.LoadText(kTextTimePattern) : std::string();

        std::lock_guard<std::recursive_mutex> lock(host.GetDataLock());
        for (const DynamicReplyItem& item : entry.m_items) {
            // A list item replaces the old values as a whole; it carries no state or times.
            if (item.m_kind == DynamicReplyItem::kList) {
                object->Parts().m_values.clear();
                for (const std::string& value : item.m_values)
                    object->Parts().m_values.emplace_back(value.c_str());
                continue;
            }
            CommObjParts& parts = object->Parts();
            // The old check time has to be saved before the next line overwrites it.
            parts.m_previousCheck = parts.m_lastCheck;
            parts.m_lastCheck = vorn::TimeFace(item.m_nLastUpdate);
            // The number of values says how far an item goes. One value sets only the check time,
            // two add the state, three the time since when it holds, and four the counter and the
            // time property. An item with three values therefore leaves the counter untouched.
            if (item.m_nValues < 2) continue;
            const int state = StoredState(item.m_nState, vadari);
            // Compared after the mapping: a VADari object already stored as 0 that reports 4 again
            // sends no record.
            if (state != object->m_nState) {
                object->m_nState = state;
                auto* record = new StateChangeData;
                record->SetId(entry.m_strId);
                record->m_nState = state;
                PostToMonitorTree(record);
            }
            if (item.m_nValues < 3) continue;
            parts.m_stateSince = vorn::TimeFace(item.m_nSince);
            if (item.m_nValues < 4) continue;
            parts.m_nDynamicCount = item.m_nCounter;
            PropertyValue time;
            time.m_strName = timeName;
            time.m_strValue = parts.m_lastCheck.FormatPattern(pattern);
            time.m_strText = time.m_strValue;
            // Taken inside the data lock. Code that needs both locks must keep this order, or two
            // threads could block each other.
            std::lock_guard<CompactRecursiveMutex> props(object->m_propLock);
            parts.m_dynamic->insert_or_assign("time", time);
            // An object still in the monitor stream's record form keeps it: a first entry in its
            // property map would stand for loaded properties, so its lookups would no longer be
            // answered from the record (the plug-in name among them) and a save would send
            // little more than this stamp.
            if (!object->InRecordForm()) object->m_props["time"] = time;
        }
    }
    return 1;
}

// Groups and top groups have no dynamic data of their own and give 0. The comparison in the call
// yields 1 for a monitor and 0 for other kinds.
int CDocumentStates::FetchNodeDynamicData(TreeData* node) {
    if (node == nullptr) return 0;
    if (node->m_nType == TreeData::kKindGroup || node->m_nType == TreeData::kKindTopGroup) return 0;
    return FetchDynamicData(node->GetId().GetString(), node->m_nType == TreeData::kKindMonitor);
}

// Goes through the tree node because the node's kind decides which request is made.
int CDocumentStates::FetchObjectDynamicData(CCommObj* object) {
    if (object == nullptr) return 0;
    TreeData* node = m_document.LookupTreeData(object->m_strId.GetString());
    if (node == nullptr) return 0;
    return FetchNodeDynamicData(node);
}

// ---- State refresh ----

void CDocumentStates::CollectSubtreeObjects(const char* id,
                                            std::unordered_map<std::string, CCommObj*>& set) {
    TreeData* start = m_document.LookupTreeData(id);
    if (start == nullptr) return;
    std::vector<TreeData*> pending{start};
    // Remembers the nodes already queued, so a node reached twice is expanded once and a loop in
    // the tree cannot keep the walk going. The start node itself is not added to the set.
    std::unordered_set<const TreeData*> seen{start};
    while (!pending.empty()) {
        TreeData* node = pending.back();
        pending.pop_back();
        std::list<TreeData*> children;
        TreeData::CopyChildren(node, children);
        for (TreeData* child : children) {
            if (child == nullptr) continue;
            const std::string childId = child->GetId().GetString();
            CCommObj* object = nullptr;
            // A child without an object is skipped along with everything below it.
            if (m_document.FindCommObj(childId, object) != 0 || object == nullptr) continue;
            const int kind = child->m_nType;
            if (kind == TreeData::kKindMonitor || kind == TreeData::kKindDevice)
                set[childId] = object;
            // Monitors are collected but never expanded; only devices and groups are searched
            // further.
            if ((kind == TreeData::kKindDevice || kind == TreeData::kKindGroup) &&
                seen.insert(child).second)
                pending.push_back(child);
        }
    }
}

// A null id refreshes every object, a device id becomes a single dynamic data request, and any
// other id covers the subtree below it.
void CDocumentStates::RefreshStatesFromLogServers(const char* id) {
    StatTableHold hold(m_tableHolder);
    ClearStatServerMap(m_table);

    std::unordered_map<std::string, CCommObj*> set;
    if (id == nullptr) {
        m_document.CopyCommObjs(set);
    } else {
        TreeData* node = m_document.LookupTreeData(id);
        if (node != nullptr && node->m_nType == TreeData::kKindDevice) {
            // The device path does not use the table, so the hold is released before the network
            // request and others need not wait for it.
            hold.unlock();
            FetchDynamicData(id, 0);
            return;
        }
        CollectSubtreeObjects(id, set);
    }

    std::unordered_map<std::string, std::string> deviceServers;
    std::list<std::string> servers;
    std::unordered_set<std::string> listed;
    for (const auto& [objectId, object] : set) {
        if (object->m_nType != 2) continue;
        const std::string server = object->GetPropText("zq_logdbserver").GetString();
        if (server.empty()) continue;
        deviceServers[objectId] = server;
        // Each server is listed once, in the order first met: devices on A, B and A give the list
        // A, B.
        if (listed.insert(server).second) servers.push_back(server);
    }

    const StatScope scope = CurrentScope();
    BuildStatServerTable(m_table, servers, FetchSettings(), scope.m_rootIds);

    for (const auto& [objectId, object] : set) {
        // A monitor has no server of its own here; it uses the one found for its parent device,
        // and is skipped if that device is not in the set or names no server.
        if (object->m_nType != 1) continue;
        const std::string parent = GetParentId(objectId);
        CCommObj* device = nullptr;
        if (m_document.FindCommObj(parent, device) != 0 || device == nullptr) continue;
        auto server = deviceServers.find(parent);
        if (server == deviceServers.end()) continue;
        int state = 0;
        if (!::FindStatServerTask(m_table, objectId, server->second, state)) continue;
        // The table's state is converted to the stored form before comparing, so unchanged
        // monitors produce no record.
        if (ZqSaveDataToSrcStat(state) == object->m_nState) continue;
        auto* record = new StateChangeData;
        record->SetId(objectId);
        record->m_nState = state;
        record->m_nShowState = ZqSaveDataToShowStat(state);
        // Must come before the post, which gives the record away and may already have deleted it
        // on return.
        ApplyObjectState(*record);
        PostToMonitorTree(record);
    }
}

// Builds the table and returns the hold with it. The caller keeps that hold for as long as it
// looks up states, since another refresh would otherwise clear the table in between.
StatTableHold CDocumentStates::PrepareStatServers(const std::list<std::string>& servers) {
    StatTableHold hold(m_tableHolder);
    const StatScope user = CurrentScope();
    // An administrator sees everything under root "1"; other users are limited to their own root
    // ids.
    const std::list<std::string> scope =
        user.m_bAdministrator ? std::list<std::string>{"1"} : user.m_rootIds;
    BuildStatServerTable(m_table, servers, FetchSettings(), scope);
    m_bStatTableBuilt.store(1);
    return hold;
}

bool CDocumentStates::FindStatServerTask(const std::string& id, const std::string& server,
                                         int& state) const {
    // Takes no hold itself, so the one from PrepareStatServers must still be alive. The leading ::
    // picks the free function; without it the name would find this method.
    return ::FindStatServerTask(m_table, id, server, state);
}

void CDocumentStates::StartLogServerThread(const CString& id) {
    if (m_document.IsStopping()) return;
    // The thread may outlive the caller's string, so it gets its own copy. An empty id arrives as
    // "" and not as null, and so does not ask for a refresh of all objects.
    std::string copy = id.GetString();
    auto thread = std::make_unique<tarvex::Thread>(
        [this, copy] { RefreshStatesFromLogServers(copy.c_str()); });
    // The exit joins it; the refresh ends by itself (every request is bounded).
    m_document.AdoptThread(std::move(thread), {});
}

void StartLogServerThread(const CString& id) {
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance())
        app->GetDataDocument().GetStates().StartLogServerThread(id);
}
