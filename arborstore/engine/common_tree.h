// The tree engine of one open store: its page pool, the one common tree kept in it (found
// through the common queue whose start the pool head records), node and record operations, and
// the table of main keys.
//
// Engine results: 1 success, 5 node 0 or less, 6 empty property name, 7 record position with
// page 0 or property not found, 10 empty node name, 11 no tree open, 18 generated name of 256
// characters or more, 100 buffer too small, 101 copying record data failed, 102 null main key.
// Damaged pages and exhausted memory are thrown as QdException.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "arborstore/result_codes.h"
#include "engine/child_index.h"
#include "engine/node_layout.h"
#include "engine/read_write_lock.h"
#include "engine/store_settings.h"
#include "pages/page_pool.h"

namespace arb {

class PageWindow;

struct MainKeyInfo {
    int64_t node = 0;
    std::string name;
    // Never filled: every path is resolved by walking.
    std::unique_ptr<std::map<std::string, int64_t>> dottedIds;
    ReadWriteLock lock;
    int32_t reserved = 0;
    uint32_t flags = 0;  // 0x100 read-only, 0x200 hidden
};

constexpr uint32_t kMainKeyReadOnly = 0x100;
constexpr uint32_t kMainKeyHidden = 0x200;
constexpr int32_t kTreeExistsBit = 0x10;

class CommonTree {
public:
    CommonTree();
    ~CommonTree();
    CommonTree(const CommonTree&) = delete;
    CommonTree& operator=(const CommonTree&) = delete;

    bool Init(StoreSettings* settings);
    bool OpenTree(int flags);
    bool CreateNewCommonTree();
    bool DeleteTree();
    bool ResetTree();
    bool LoadMainKeys();
    void Close();
    // After a forced close: rebuilds the free-page stack from what the tree reaches and mends
    // the child lists' back links. Throws QdException when the tree cannot be walked.
    bool RepairAfterForcedClose();

    // Nodes.
    bool AppendSubNode(int64_t parent, const char* name, int64_t& node);
    int MakeSubNodeName(MainKeyInfo* mainKey, int64_t parent, std::string& name);
    int DeleteNode(int64_t node);
    int EditNodeName(int64_t node, const std::string& name);
    int GetNodeName(int64_t node, std::string& name);
    int GetSubNodeNames(int64_t node, std::list<std::string>& names);
    int GetSubNodes(int64_t node, std::list<std::pair<int64_t, std::string>>& nodes);
    int SelectSubNodeNames(MainKeyInfo* mainKey, int64_t node, std::vector<uint8_t>& buffer,
                           int32_t& total, int32_t& count);
    bool GetSubNodeIndex(int64_t parent, const std::string& name, int64_t& child);

    // Records.
    bool AppendNodeRecord(int64_t node, const uint8_t* data, int32_t length);
    int InsertNodeRecord(int64_t node, RecordPos position, const uint8_t* data, int32_t length);
    int DeleteNodeProperty(int64_t node, RecordPos position);
    int DeleteNodeProperty(int64_t node, const std::string& name);
    bool FindNodeProperty(int64_t node, const std::string& name, RecordPos& position);
    // Reads the whole record of the property of that name (the serialised property) in the
    // same walk that finds it: 1, kPropertyNotFound, or the code of a failed read.
    int ReadNodeProperty(int64_t node, const std::string& name, std::vector<uint8_t>& record);
    int GetNodeRecord(int64_t node, RecordPos position, uint8_t* destination, int32_t& length);
    int GetNodeRecord(int64_t node, const std::string& name, uint8_t* destination, int32_t& length);
    int GetNodeAllRecords(int64_t node, std::vector<uint8_t>& buffer, int32_t& total);
    int GetNodeAllRecordsFramed(int64_t node, std::vector<uint8_t>& buffer, int32_t& total);

    // Node identity: how many times the page of `node` was released by a node deletion while
    // this store was open. A key handle remembers it so that it never writes into a page that
    // was reused after its node was deleted.
    uint32_t NodeGeneration(int64_t node);

    PagePool* Pool() { return pool_.get(); }
    // Child names per parent, a cache of the child lists (see ChildIndex).
    ChildIndex& Children() { return children_; }
    StoreSettings* Settings() { return settings_; }
    int64_t RootNode() const { return rootNode_; }
    int64_t HeadPage() const { return headPage_; }
    ReadWriteLock& EngineLock() { return engineLock_; }
    // Main-key table, guarded by the engine lock.
    std::map<std::string, MainKeyInfo*>& MainKeys() { return mainKeys_; }
    // Creates a MainKeyInfo that lives until the store closes.
    MainKeyInfo* NewMainKeyInfo();
    // The main key whose node is the root's last child: the one a new main key is linked
    // behind. Null when the root has no child or its last child is in no entry of the table.
    // Takes the engine lock for reading.
    MainKeyInfo* LastMainKey();
    // The main key of the table whose node is `node`, or null. Takes the engine lock for reading.
    MainKeyInfo* MainKeyOfNode(int64_t node);
    // Held by whoever creates or deletes a main key, before any main key's lock: such a call
    // takes the locks of the main keys whose node pages it links (the last one; a deleted key's
    // neighbours), and no other call holds two main keys' locks.
    std::mutex& MainKeyListLock() { return mainKeyListLock_; }

private:
    int GetAllRecords(int64_t node, std::vector<uint8_t>& buffer, int32_t& total, bool framed);
    int DeleteLeafNode(int64_t node);
    // Takes the node out of its parent's child list (written before it returns).
    void UnlinkNode(int64_t node);
    // The node's name and its node record, from one fetch of the node page when the name lies
    // in it.
    int NodeNameAndRecord(int64_t node, std::string& name, NodeRecord& record);
    // The same from a copy of the node page in `view` (its data is page-size scratch), taken
    // through `window` without caching the page; false when the copy or the name in it is not
    // plain, for the caller to fall back on NodeNameAndRecord, which reports damage.
    bool CopiedNodeName(int64_t node, PageWindow& window, Page& view, std::string& name,
                        NodeRecord& record);
    bool FindPropertyHeld(int64_t node, const std::string& name, PageRef& current,
                          RecordPos& position, RecordHeader& found);
    int64_t WalkLimit() const;

    std::unique_ptr<PagePool> pool_;
    StoreSettings* settings_ = nullptr;
    int64_t rootNode_ = 0;
    ReadWriteLock engineLock_;
    int64_t headPage_ = 0;
    uint8_t descriptor_[32] = {};
    std::map<std::string, MainKeyInfo*> mainKeys_;
    std::vector<std::unique_ptr<MainKeyInfo>> mainKeyRecords_;
    ChildIndex children_;
    std::mutex generationLock_;
    std::mutex mainKeyListLock_;
    std::atomic<bool> anyGeneration_{false};
    std::unordered_map<int64_t, uint32_t> generations_;
};

// Free routines that write, release and read record data across a node's chain of pages.
bool AddPageDataEx(PageRef& page, CommonTree* tree, const uint8_t* data, int32_t length,
                   int64_t& lastPage);
bool ClearDataSpaceEx(PageRef& page, CommonTree* tree, int32_t dataOffset, int32_t length,
                      int64_t& freedPage);
bool CopyDataFromPageEx(PageRef& page, CommonTree* tree, uint8_t* destination, int32_t dataOffset,
                        int32_t length);
bool GetPropertyKeyFromPage(int32_t dataOffset, PageRef& page, int32_t length, CommonTree* tree,
                            std::string& name);

}  // namespace arb
