// Keeps the document's two maps (objects and tree nodes by id) in step with the monitored
// objects: registering a loaded or announced object, making and refreshing its node, adding,
// saving and deleting objects on their server, removing them from the document. A device's
// zqTranspondMessage follows its passive monitors ("Syslog;" for a SyslogPassive monitor,
// "SnmpTrap;" for a SnmpTrapPassive one); the change stays local to the console.
//
// Ownership: objects belong to whoever made them and are never deleted here. The nodes made here
// belong to the registry and live as long as the document: a removed object or node leaves the
// maps and stays valid for whoever still holds it.
//
// Locks: the map writes go through the document's writers (object map and node map, one at a
// time, never both); a node's children list through the node's own lock. Adding and saving run
// under the application-wide data lock when called through AddMonitorLocked and SaveCommObj;
// nothing here holds a document lock while a server is asked.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "console/core/tree_data.h"

class CCommObj;
class CHqDataDocoment;

// The network-configuration node tree that mirrors the object tree, when the console has one.
// Without it (the default) its calls are skipped.
class CNodeDocumentLink {
public:
    virtual ~CNodeDocumentLink() = default;
    virtual void AddRootNode(CCommObj& object) = 0;
    virtual void AddNode(CCommObj& object, int flag) = 0;
    virtual void UpdateNode(CCommObj& object) = 0;
    // The value the node tree keeps for the object's network node; false when it has none.
    virtual bool GetNodeValue(const std::string& id, int& value) = 0;
    // The monitor loader fills the group cache (the local copy of the user's entities) after
    // it files the objects: while `filling`, what the node tree reads from the local copy waits;
    // once false, it is read. Nothing by default.
    virtual void SetGroupCacheFilling(bool filling) { (void)filling; }
};

class CObjectRegistry {
public:
    // The passive plug-ins that mark their device, and the words they put there.
    static constexpr char kSyslogPlugin[] = "SyslogPassive";
    static constexpr char kSnmpTrapPlugin[] = "SnmpTrapPassive";

    explicit CObjectRegistry(CHqDataDocoment& document) : m_document(document) {}
    CObjectRegistry(const CObjectRegistry&) = delete;
    CObjectRegistry& operator=(const CObjectRegistry&) = delete;

    // Not owned; null (the default) skips every node-tree call.
    void SetNodeDocument(CNodeDocumentLink* link) { m_pNodeDocument = link; }
    CNodeDocumentLink* GetNodeDocument() const { return m_pNodeDocument; }

    // Stores `object` in the object map under `id`.
    void PutCommObj(const std::string& id, CCommObj* object);
    // Makes the document's root node the node of the top group `object` (its id, name and
    // kind; no parent) and stores it in the node map.
    void SetRootObject(CCommObj& object);
    // Makes the node of `object` under the node of its parent id (GetParentId), or under the
    // root when that parent has no node and `fallBackToRoot` is set. False, and no node, for an
    // id without a parent or an unknown parent without the fall-back.
    bool AddTreeNode(const std::string& id, CCommObj& object, bool fallBackToRoot);
    // Registers a loaded or announced object: it inherits the disabled mark of its parent
    // object (own or inherited) and, disabled either way, takes state 5; then it is stored, gets
    // its node (under the root when its parent has none) and marks its device when passive.
    void RegisterCommObj(CCommObj& object);
    // Refreshes the node of `object` (order index, name, kind). False when it has no node.
    bool UpdateTreeNode(CCommObj& object);
    // Adds `monitor` on its server below `parentId`, as the last child (order index one more
    // than the largest of the parent node's children, 1 for the first), and registers it. 0 on
    // success; -1 without a monitor, for an unknown parent node or when the server refuses, and
    // the document is then unchanged.
    int AddMonitor(CCommObj* monitor, const std::string& parentId);
    // AddMonitor under the application-wide data lock, with the ZQSE root key open.
    int AddMonitorLocked(CCommObj* monitor, const std::string& parentId);
    // Saves `object` on its server and refreshes its node. 0 when both happened; -1 without an
    // object, when the server refuses (the node keeps its name) or when the object has no node.
    // `key` is the caller's ZQSE key: when it is -1 a handle of the pool is leased for the call
    // and returned; the caller's key is left as it was (a pooled handle is never handed out).
    int SaveCommObjWithKey(CCommObj* object, void*& key);
    // SaveCommObjWithKey under the application-wide data lock with the application's ZQSE key.
    int SaveCommObj(CCommObj* object);
    // Takes `object` and everything below it out of both maps (nothing is deleted, nothing is
    // sent). A passive monitor's device loses its mark when no other monitor keeps it. 1.
    int RemoveCommObj(CCommObj* object);
    // Deletes the object of `id` on its server, then removes it. 0 when done or when the id is
    // unknown; -1 when the server refused (the object stays).
    int DeleteCommObj(const std::string& id);
    // Puts the passive monitor's word into its device's zqTranspondMessage when missing.
    void MarkPassiveParent(CCommObj& object);
    // Takes a word out of the device's zqTranspondMessage when no monitor below it keeps it
    // (its first occurrence, without the semicolon).
    void UnmarkPassiveParent(const std::string& deviceId);
    // The network-configuration value of `id`: 0 without a node tree; mode 2 the number of
    // configuration files below the object's NetConfig key (0 when it has none, -1 when the
    // object's key cannot be reached); other modes the node tree's value, -1 without one.
    int GetNetConfigValue(const std::string& id, int mode);
    // `id` followed by the ids of every node below its node, depth first in child order; just
    // `id` when it has no node.
    std::list<std::string> CollectSubtreeIds(const std::string& id) const;

private:
    TreeData* MakeNode();

    CHqDataDocoment& m_document;
    // Every node made here, in chunks that never move: each node costs its own size, where a
    // deque's blocks of 512 bytes left the rest of a block unused.
    static constexpr std::size_t kNodesPerChunk = 256;
    std::mutex m_nodesLock;
    std::vector<std::unique_ptr<TreeData[]>> m_nodeChunks;
    std::size_t m_nodesInLastChunk = kNodesPerChunk;
    CNodeDocumentLink* m_pNodeDocument = nullptr;
};
