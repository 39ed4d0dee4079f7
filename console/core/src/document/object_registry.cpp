/*
 * Keeps the id map, the display tree and the optional node document in step as objects are added,
 * saved and removed. RegisterCommObj enters an object and hangs its node below the parent's;
 * RemoveCommObj takes out the object and its whole subtree. Adding, saving and deleting go to the
 * server side first and change local state only when that succeeds. Parents must be registered
 * before their children, since a child takes its place and its disabled state from the parent.
 */
#include "console/core/object_registry.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "console/core/app_data_lock.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"
#include "console/data/key_handle_pool.h"
#include "datalane/datalane.h"
#include "platform/debug_output.h"
#include "rollup/rollup.h"

namespace {

constexpr char kTranspond[] = "zqTranspondMessage";
constexpr int kStateDisabled = 5;

std::string PluginOf(CCommObj& object) {
    PropertyValue value;
    return object.GetPropertyValue("zqpluginname", value) ? value.m_strValue : std::string();
}

// The word a passive plug-in puts into its device's zqTranspondMessage, or null.
const char* PassiveWord(const std::string& plugin) {
    if (plugin == CObjectRegistry::kSyslogPlugin) return "Syslog";
    if (plugin == CObjectRegistry::kSnmpTrapPlugin) return "SnmpTrap";
    return nullptr;
}

void StoreTranspond(CCommObj& device, const std::string& text) {
    // Loads a device still in record form first, so no other property is lost.
    device.SetProp("", kTranspond, true, PropertyValue(text));
}

}  // namespace

// Nodes come from fixed arrays that do not move when another is added, so pointers held by the
// tree and the id map stay valid. RemoveCommObj only unlinks a node; its slot is not handed out
// again.
TreeData* CObjectRegistry::MakeNode() {
    std::lock_guard<std::mutex> lock(m_nodesLock);
    if (m_nodesInLastChunk == kNodesPerChunk) {
        // Room is made first so that push_back cannot fail, and the counter is reset only after
        // the new chunk is in place. If memory runs out, the next call simply tries again.
        m_nodeChunks.reserve(m_nodeChunks.size() + 1);
        m_nodeChunks.push_back(std::make_unique<TreeData[]>(kNodesPerChunk));
        m_nodesInLastChunk = 0;
    }
    return &m_nodeChunks.back()[m_nodesInLastChunk++];
}

void CObjectRegistry::PutCommObj(const std::string& id, CCommObj* object) {
    m_document.SetCommObj(id, object);
}

// Reuses the document's own root node instead of making one, so nodes that AddTreeNode hung below
// the root keep their parent.
void CObjectRegistry::SetRootObject(CCommObj& object) {
    TreeData* root = m_document.GetRootNode();
    root->SetId(object.m_strId);
    root->SetName(object.m_strName);
    root->m_pParent = nullptr;
    root->m_nType = object.m_nType;
    m_document.SetTreeDataWithId(root->m_strId, root);
    if (m_pNodeDocument) m_pNodeDocument->AddRootNode(object);
}

bool CObjectRegistry::AddTreeNode(const std::string& id, CCommObj& object, bool fallBackToRoot) {
    const std::string parentId = GetParentId(id);
    // An id that is its own parent is a top object. It gets no node here, as the node would become
    // its own child.
    if (parentId == id) return false;
    TreeData* parent = nullptr;
    if (m_document.FindTreeData(parentId, parent) != 0 || parent == nullptr) {
        // With the fallback an object whose parent has no node appears directly below the root;
        // without it the call fails and changes nothing.
        if (!fallBackToRoot) return false;
        parent = m_document.GetRootNode();
    }
    TreeData* node = MakeNode();
    // The node holds its object's copy of the id when it is the same id.
    node->SetId(object.m_strId == id ? object.m_strId : IdText(id));
    node->m_pParent = parent;
    node->m_nState = ZqSrcDataToShowStat(object.m_nState, 0);
    node->m_nType = object.m_nType;
    node->SetName(object.m_strName);
    node->m_nIndex = object.m_nIndex;
    // The node is linked after its parent, state, type, name and index are set, so a walk over the
    // children does not meet a blank one.
    TreeData::AddChild(node, parent);
    if (object.m_nTimedDisable) node->UpdateFromObject(object);
    m_document.SetTreeDataWithId(node->m_strId, node);
    if (m_pNodeDocument) m_pNodeDocument->AddNode(object, 1);
    return true;
}

// The order matters: the state is settled before AddTreeNode derives the node's state from it, and
// MarkPassiveParent comes last because it finds the device through the new node.
void CObjectRegistry::RegisterCommObj(CCommObj& object) {
    const std::string id = object.m_strId.str();
    CCommObj* parent = nullptr;
    // The last test leaves out an object that is its own parent.
    if (m_document.FindCommObj(GetParentId(id), parent) == 0 && parent != nullptr &&
        parent != &object) {
        // The flag passes down level by level. If a group is disabled, a device registered below
        // it gets 1, and a monitor registered below that device gets 1 as well.
        object.m_nDeviceDisabled = parent->m_nDisabled || parent->m_nDeviceDisabled ? 1 : 0;
        if (object.m_nDeviceDisabled || object.m_nDisabled) object.m_nState = kStateDisabled;
    }
    m_document.SetCommObjWithId(object.m_strId, &object);
    AddTreeNode(id, object, true);
    MarkPassiveParent(object);
}

// Returns false if the object has no node. The node keeps its place in the tree; only what it
// shows is refreshed.
bool CObjectRegistry::UpdateTreeNode(CCommObj& object) {
    TreeData* node = nullptr;
    if (m_document.FindTreeData(object.m_strId.str(), node) != 0 || node == nullptr) return false;
    node->m_nIndex = object.m_nIndex;
    if (object.m_nTimedDisable)
        node->UpdateFromObject(object);
    else
        node->SetName(object.m_strName);
    node->m_nType = object.m_nType;
    if (m_pNodeDocument) m_pNodeDocument->UpdateNode(object);
    return true;
}

// Returns 0 on success and -1 if the monitor or parent is missing or SerializeMonitor gives 0. In
// those cases neither the id map nor the tree has changed.
int CObjectRegistry::AddMonitor(CCommObj* monitor, const std::string& parentId) {
    TreeData* parent = nullptr;
    if (monitor == nullptr || m_document.FindTreeData(parentId, parent) != 0 || parent == nullptr)
        return -1;
    std::list<TreeData*> children;
    TreeData::CopyChildren(parent, children);
    int largest = 0;
    for (const TreeData* child : children) largest = std::max(largest, child->m_nIndex);
    // The new monitor goes after its siblings: indexes 1, 2 and 5 give 6, and a gap is not filled.
    // It is set before SerializeMonitor runs.
    monitor->m_nIndex = children.empty() ? 1 : largest + 1;

    const std::string before = "begin add monitor " + monitor->m_strId.str() + "\r\n";
    OutputDebugStringA(before.c_str());
    const int added = monitor->SerializeMonitor(parentId);
    const std::string after = "end add monitor " + monitor->m_strId.str() + "\r\n";
    OutputDebugStringA(after.c_str());
    if (added == 0) return -1;
    RegisterCommObj(*monitor);
    return 0;
}

// The lock is declared first, so it covers both the root key access and the whole add.
int CObjectRegistry::AddMonitorLocked(CCommObj* monitor, const std::string& parentId) {
    CAppDataLock lock;
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance()) app->GetEntityRootKey();
    return AddMonitor(monitor, parentId);
}

// A result of -1 has three causes: a null object, a MakeTaskData result other than 1, or an object
// without a tree node. In the last case the data has already been passed on.
int CObjectRegistry::SaveCommObjWithKey(CCommObj* object, void*& key) {
    if (object == nullptr) return -1;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    const std::string server = app ? app->GetServerAddress() : object->m_strServer.str();
    const std::string user = app ? app->GetUserId() : std::string();
    // The lease lives for this call only: its handle goes back to the pool on return, so it is
    // not stored into the caller's key, where another thread's lease could move it under the
    // caller.
    CKeyHandleLease lease;
    if (key == reinterpret_cast<void*>(-1)) AcquireKeyHandle(&lease, "ZQSE", server);
    if (object->MakeTaskData(server, user) != 1) return -1;
    return UpdateTreeNode(*object) ? 0 : -1;
}

int CObjectRegistry::SaveCommObj(CCommObj* object) {
    CAppDataLock lock;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    // The key is passed by reference, so without an application a local variable has to stand in;
    // its -1 makes SaveCommObjWithKey take a lease.
    void* none = reinterpret_cast<void*>(-1);
    void*& key = app ? app->GetEntityRootKey() : none;
    return SaveCommObjWithKey(object, key);
}

// Returns 1 in every case, null included. The object is taken out of the maps but not deleted.
int CObjectRegistry::RemoveCommObj(CCommObj* object) {
    if (object == nullptr) return 1;
    const std::string id = object->m_strId.str();
    m_document.RemoveCommObj(id);
    const bool passive = PassiveWord(PluginOf(*object)) != nullptr;

    TreeData* node = nullptr;
    if (m_document.FindTreeData(id, node) == 0 && node != nullptr && node->m_pParent != nullptr) {
        TreeData::RemoveChild(node, node->m_pParent);
    }
    // The ids must be collected before the nodes leave the map, because CollectSubtreeIds starts
    // from a map lookup.
    std::list<std::string> ids = CollectSubtreeIds(id);
    for (const std::string& each : ids) m_document.RemoveTreeData(each);
    // The object's own id left the object map first; the pass covers what lies below it.
    ids.pop_front();
    for (const std::string& each : ids) m_document.RemoveCommObj(each);

    // Comes last, since UnmarkPassiveParent looks for passive monitors that remain, and this one
    // must no longer be found.
    if (passive) {
        const std::size_t at = id.find(".SubMonitor.");
        // The device id is the part before the marker: "D1.SubMonitor.7" gives "D1".
        UnmarkPassiveParent(at == std::string::npos ? id : id.substr(0, at));
    }
    return 1;
}

// An unknown id gives 0, as does a successful delete. If the server side fails the result is -1
// and the object stays registered.
int CObjectRegistry::DeleteCommObj(const std::string& id) {
    CCommObj* object = nullptr;
    if (m_document.FindCommObj(id, object) != 0 || object == nullptr) return 0;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    const std::string server = app ? app->GetServerAddress() : object->m_strServer.str();
    const std::string user = app ? app->GetUserId() : std::string();
    if (!object->DeleteOnServer(server, user)) return -1;
    RemoveCommObj(object);
    return 0;
}

// Adds the plug-in's word to the device once: a device with "Syslog;" that gets a trap monitor
// ends with "Syslog;SnmpTrap;". If the word is already there, nothing is stored.
void CObjectRegistry::MarkPassiveParent(CCommObj& object) {
    const char* word = PassiveWord(PluginOf(object));
    if (word == nullptr) return;
    TreeData* node = nullptr;
    if (m_document.FindTreeData(object.m_strId.str(), node) != 0 || node == nullptr ||
        node->m_pParent == nullptr)
        return;
    CCommObj* device = nullptr;
    if (m_document.FindCommObj(node->m_pParent->GetId().str(), device) != 0 || device == nullptr)
        return;
    PropertyValue value;
    std::string text;
    if (device->GetPropertyValue(kTranspond, value)) {
        if (value.m_strValue.find(word) != std::string::npos) return;
        text = value.m_strValue + word + ";";
    } else {
        text = std::string(word) + ";";
    }
    StoreTranspond(*device, text);
}

// A word goes only when no monitor of its plug-in is left below the device. With two syslog
// monitors, removing the first keeps "Syslog".
void CObjectRegistry::UnmarkPassiveParent(const std::string& deviceId) {
    CCommObj* device = nullptr;
    if (m_document.FindCommObj(deviceId, device) != 0 || device == nullptr) return;
    bool keepSyslog = false, keepTrap = false;
    for (const std::string& id : CollectSubtreeIds(deviceId)) {
        CCommObj* other = nullptr;
        // The device itself is the first id in the list and is left out, as only what lies below
        // it counts.
        if (id == deviceId || m_document.FindCommObj(id, other) != 0 || other == nullptr) continue;
        const std::string plugin = PluginOf(*other);
        keepSyslog = keepSyslog || plugin == kSyslogPlugin;
        keepTrap = keepTrap || plugin == kSnmpTrapPlugin;
    }
    PropertyValue value;
    if (!device->GetPropertyValue(kTranspond, value)) return;
    std::string text = value.m_strValue;
    for (const auto& [keep, word] : {std::pair{keepSyslog, "Syslog"}, {keepTrap, "SnmpTrap"}}) {
        if (keep) continue;
        const std::size_t at = text.find(word);
        if (at != std::string::npos) text.erase(at, std::strlen(word));
    }
    // Stores only a real change, which spares the device a needless write.
    if (text != value.m_strValue) StoreTranspond(*device, text);
}

// Mode 2 counts the subkeys of the entity's ".NetConfig" key in the store; other modes read the
// value the node document holds. Without a node document the result is 0 in all modes, and -1
// stands for a failed lookup.
int CObjectRegistry::GetNetConfigValue(const std::string& id, int mode) {
    if (m_pNodeDocument == nullptr) return 0;
    if (mode != 2) {
        int value = 0;
        return m_pNodeDocument->GetNodeValue(id, value) ? value : -1;
    }
    CAppDataLock lock;
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    if (app == nullptr) return -1;
    void*& key = app->GetEntityRootKey();
    // Opening the entity itself first separates the cases: if this fails the result is -1, whereas
    // status 14 on the next open counts as no entries.
    if (ReopenSubKey(key, id, 40) != 1) return -1;
    const int status = ReopenSubKey(key, id + ".NetConfig", 40);
    if (status == 14) return 0;
    if (status != 1) return -1;
    std::list<std::string> names;
    SelectSubKeys(key, names);
    return static_cast<int>(names.size());
}

// The given id comes first, even if it has no node, and RemoveCommObj relies on that when it drops
// the front entry.
std::list<std::string> CObjectRegistry::CollectSubtreeIds(const std::string& id) const {
    std::list<std::string> ids{id};
    TreeData* node = nullptr;
    if (m_document.FindTreeData(id, node) != 0 || node == nullptr) return ids;
    // Depth first in child order, without recursion.
    std::vector<TreeData*> stack;
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    // Children are pushed in reverse so that the first is popped first. If A has children B and C,
    // and B has D, the result is A, B, D, C.
    stack.assign(children.rbegin(), children.rend());
    while (!stack.empty()) {
        TreeData* at = stack.back();
        stack.pop_back();
        ids.push_back(at->GetId().str());
        children.clear();
        TreeData::CopyChildren(at, children);
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    return ids;
}
