// CNodeDocument: the network-configuration model behind every view of the area. It keeps one
// CNetNode for the root of the monitored-object tree, every group, every device whose
// network-configuration flag is on, and every labelled configuration version of such a device.
//
// The data document feeds it through CNodeDocumentLink (AddRootNode once, AddNode for each
// object it files, UpdateNode after a save) and owns it as a document slot: it lives as long as
// the data document. Nodes are never destroyed while the document lives, so a CNetNode* posted
// in a message stays valid.
//
// Threads. AddRootNode starts two, both adopted by the data document (stopped by WM_QUIT and
// joined when its threads stop, before the node document is freed; a node document freed
// earlier ends both loops itself and waits for them):
//   loader  thread message 2066: reads the version labels of the queued devices from the local
//           tree file (ZQSE, "<device>.Label") and adds their version nodes; not while the
//           data document's load is filling that file (SetGroupCacheFilling), after which the
//           queue is read
//   state   thread message 2047 (lParam a StateChangeData the thread frees): the device's node
//           takes the display state; its id goes into the document's m_dwNodeDocumentThreadId,
//           where the queue listener posts the network-configuration monitors' state changes
// Both post window message 2047 (lParam the CNetNode*) to the pane (view code 13).
//
// Locks: mapLock guards the id map, pendingLock the pending devices, each node's lock its
// children; no two are held at once. A device's removal holds the application-wide data lock
// only around its save.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "console/core/object_registry.h"
#include "console/netconfig/net_node.h"
#include "platform/object.h"
#include "platform/win_types.h"

class CCommObj;
class CHqDataDocoment;
struct StateChangeData;

class CNodeDocument : public CObject, public CNodeDocumentLink {
public:
    // Thread message to the loader: pending devices wait.
    static constexpr UINT kMsgPendingDevices = 2066;
    // Thread message to the state thread, and window message to the pane: a node's state changed.
    static constexpr UINT kMsgNodeState = 2047;
    // The id suffix of a device's network-configuration monitor.
    static constexpr const char* kMonitorSuffix = ".SubMonitor.NetDevConfMgr";
    // What switches a device's network-configuration flag off on its server (its result is the
    // removal's); by default CCommObj::TrackNetConfigChange with the console's server and user.
    using NetConfigSwitch = std::function<int(CCommObj& device)>;

    CNodeDocument();
    ~CNodeDocument() override;
    CNodeDocument(const CNodeDocument&) = delete;
    CNodeDocument& operator=(const CNodeDocument&) = delete;

    // Links the node document with `document`: it becomes the document's node tree (its object
    // registry calls it from here on). Call before the document's load.
    void Attach(CHqDataDocoment& document);
    CHqDataDocoment* GetDataDocument() const { return m_pDocument; }

    // ---- CNodeDocumentLink ----
    // Makes the root node (once) from the root object, then starts both threads.
    void AddRootNode(CCommObj& object) override;
    // A network-configuration monitor (while loading) colours its device's node; a device with
    // its flag off adds nothing; any other object gets a node under its parent's (the root's
    // when its parent has none). Devices are queued for their version labels.
    void AddNode(CCommObj& object, int fromLoad) override;
    // The node takes the object's name; the result is whether the object is (still) enabled. An
    // object without a node gets one when enabled. 0 when it has no node.
    void UpdateNode(CCommObj& object) override { UpdateNodeResult(object); }
    int UpdateNodeResult(CCommObj& object);
    // The number of the node's children; false without a node.
    bool GetNodeValue(const std::string& id, int& value) override;
    // While the data document's load fills the local copy the versions are read from, queued
    // devices stay queued; once it is filled the loader reads them.
    void SetGroupCacheFilling(bool filling) override;
    bool IsGroupCacheFilling() const { return m_bGroupCacheFilling.load(); }

    CNetNode* GetRoot() const { return m_pRoot.get(); }
    CNetNode* GetCurrent() const { return m_pCurrent; }
    void SetCurrent(CNetNode* node) { m_pCurrent = node; }

    CNetNode* FindNode(const std::string& id) const;
    void RegisterNode(CNetNode* node);
    // Removes the node of `id` as the operator deleted it: a device is switched off on its server
    // first unless `alreadySaved` (the caller saved it that way), a version's keys are deleted on
    // the server and in the local file, a group changes nothing but itself. The node always
    // leaves its parent and the id map (it is not destroyed). The result is the save's or the
    // delete's (1 for a device already saved); 0 when the data document has no object of the id.
    int RemoveNode(const std::string& id, bool alreadySaved = false);

    void QueuePendingDevice(CNetNode* node);
    CNetNode* PopPendingDevice();
    // Reads the device's version labels from the local tree file (each a child key of
    // "<id>.Label" with CreateTime, Comment and Label) and adds one version node per label, in
    // the order they are listed; marks the device loaded. The first failure ends it silently.
    void LoadVersionNodes(CNetNode* device);
    // Deletes the version's key on the server and in the local file; true when the local delete
    // succeeded.
    bool DeleteVersionKeys(void*& serverRootKey, void*& localKey, const std::string& id);
    // What the state thread does with a record's (id, state): the node of the id's device takes
    // the display state and the pane is told, when the document knows the device and its node.
    void ApplyNetStateChange(const std::string& id, int state);

    void SetNetConfigSwitch(NetConfigSwitch change) { m_switchOff = std::move(change); }
    // The default switch: the object's zq_NetConfig becomes "0" and the object is saved on its
    // server, under the application-wide data lock; 1 when the server took it.
    static int SwitchOffOnServer(CCommObj& device);
    // The two threads' ids (0 while they do not run).
    DWORD LoaderThreadId() const { return m_dwLoaderThread.load(); }
    DWORD StateThreadId() const { return m_dwStateThread.load(); }

private:
    // Makes the node of an object that belongs in the tree and files it under `parent`.
    CNetNode* MakeNode(CCommObj& object, CNetNode* parent);
    // Adds one version node from the label key `name`; false ends the load.
    bool AddVersionNode(const std::string& name, void*& key, const std::string& labelPath,
                        CNetNode* device);
    void StartThreads();
    void LoaderLoop();
    // A loop that never started counts itself out.
    void CountOut();
    // Asks both loops to end and waits until they did.
    void EndLoops();
    void StateLoop();
    // Posts 2047 with the node to the pane, when the pane has a window.
    static void NotifyPane(CNetNode* node);

    CHqDataDocoment* m_pDocument = nullptr;
    std::unique_ptr<CNetNode> m_pRoot;
    CNetNode* m_pCurrent = nullptr;
    mutable std::mutex m_mapLock;
    std::unordered_map<std::string, CNetNode*> m_idMap;
    // Nodes taken out of the tree, kept valid until the document goes (under mapLock).
    std::vector<std::unique_ptr<CNetNode>> m_removed;
    std::mutex m_pendingLock;
    std::list<CNetNode*> m_pending;
    std::atomic<DWORD> m_dwLoaderThread{0};
    std::atomic<bool> m_bGroupCacheFilling{false};
    std::atomic<DWORD> m_dwStateThread{0};
    bool m_bThreadsStarted = false;
    // How many of the two loops still run, shared with the threads so that a node document
    // freed before the data document stops its threads can wait for both loops to end.
    struct LoopCount {
        std::mutex lock;
        std::condition_variable ended;
        int running = 0;
    };
    std::shared_ptr<LoopCount> m_loops = std::make_shared<LoopCount>();
    NetConfigSwitch m_switchOff;
};

// Makes the data document's node document (its slot) and links it, before the document loads.
void MakeNodeDocument(CHqDataDocoment& document);
