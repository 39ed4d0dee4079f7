/*
 * Supplies the functions behind the topology map source and hands them over as one table in
 * InstallTopoMapSource. They work on three places: the server's "NNM" keys, reached through a
 * leased handle, the document's local copy of those keys, and the CTopoTree held in a document
 * slot. Loading and pasting bring server keys into the copy first and build nodes from it, while
 * adding, renaming and deleting change the server and then the tree. Callers hold nodes as void
 * pointers that the tree still owns, so a pointer dies when its node is removed or the tree is
 * reloaded.
 */
#include "console/maps/topo_map_store.h"

#include <algorithm>

#include "arborstore/arborstore.h"
#include "console/core/document_slots.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/user.h"
#include "console/data/key_handle_pool.h"
#include "console/maps/cache_map_keys.h"
#include "console/maps/map_files.h"
#include "console/maps/server_map_keys.h"
#include "console/maps/topo_map_copy.h"
#include "console/maps/topo_tree.h"
#include "console/maps/visio_collection.h"
#include "console/navigation/topo_map_source.h"

namespace {

// Marks a handle that is not open; tests compare with this value, not with null.
void* const kClosedHandle = reinterpret_cast<void*>(-1);

// The local copy's NNM tree, open at its top while the object lives.
class CacheNnmKey {
public:
    explicit CacheNnmKey(CHqDataDocoment& document) {
        // Without a local copy the open is skipped and the key stays closed. A failed open resets
        // key_, so the destructor leaves it alone.
        if (document.m_hGroupCache != kClosedHandle &&
            ARB_OpenKey(document.m_hGroupCache, key_, "NNM", "", kMapModeDotted) != 1)
            key_ = kClosedHandle;
    }
    ~CacheNnmKey() {
        if (key_ != kClosedHandle) ARB_CloseARBHandle(key_);
    }
    // Two objects holding one handle would close it twice.
    CacheNnmKey(const CacheNnmKey&) = delete;
    CacheNnmKey& operator=(const CacheNnmKey&) = delete;
    bool IsOpen() const { return key_ != kClosedHandle; }
    // Returns the member by reference, so a caller that replaces the handle changes what the
    // destructor closes.
    void*& Key() { return key_; }

private:
    void* key_ = kClosedHandle;
};

CTopoTree* AsNode(void* node) { return static_cast<CTopoTree*>(node); }

// The node's owner in the document's tree (the root for a top-level map).
CTopoTree* OwnerOf(CTopoTree* root, const CTopoTree* node) {
    // Searches depth first and compares addresses, not ids. The root itself, or a node outside the
    // tree, gives null.
    for (auto& child : root->m_children) {
        if (child.get() == node) return root;
        if (CTopoTree* owner = OwnerOf(child.get(), node)) return owner;
    }
    return nullptr;
}

// Whether the current user sees every map; without a logged-in user (tools, tests) every map.
bool SeesEveryMap(std::vector<std::string>& visible) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CUser* user = app != nullptr ? app->GetCurrentUser() : nullptr;
    if (user == nullptr || user->IsAdministrator()) return true;
    // The list is filled only when the answer is false; callers must not read it after true.
    visible = user->m_topoMaps;
    return false;
}

// Returns the number of top-level maps, or 0 on failure. The old tree stays in place until both
// the server lease and the local copy are open.
int LoadMapsFromCache(CHqDataDocoment& document, const std::string& server) {
    CTopoTree* root = GetDocumentTopoTree(document);
    if (root == nullptr) return 0;
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "NNM", server) != 1) return 0;
    CServerMapKeys serverKeys(lease.Key());
    // Without a "Topo" key on the server the export is skipped, and the tree is built from what
    // the copy already holds.
    if (serverKeys.ReopenSubKey("Topo", kMapModePath) == kMapKeyOk &&
        document.m_hGroupCache != kClosedHandle)
        document.ExportNnmCache(lease.Key(), "Topo");
    // Opened after the export, which replaces the copy's keys and could leave an earlier handle on
    // a key that is gone.
    CacheNnmKey cache(document);
    if (!cache.IsOpen()) return 0;
    CCacheMapKeys cacheKeys(cache.Key());
    // Destroys the old nodes, so pointers given out by ChildrenOf are invalid from here on.
    root->m_children.clear();
    std::vector<std::string> visible;
    if (SeesEveryMap(visible)) {
        CTopoTree::BuildFromCache(root, cacheKeys);
    } else {
        // A restricted user gets each listed map as a top-level node with its subtree, wherever
        // the map sits in the copy. An id that the copy lacks is skipped.
        for (const std::string& id : visible) {
            auto node = std::make_unique<CTopoTree>();
            node->m_pMap = std::make_unique<CTopoly>();
            if (CTopoly::LoadSummaryFromCache(cacheKeys, *node->m_pMap, id) != 1) continue;
            CTopoTree::BuildFromCache(node.get(), cacheKeys);
            root->m_children.push_back(std::move(node));
        }
    }
    return static_cast<int>(root->m_children.size());
}

// A null node asks for the top-level maps. The pointers are borrowed from the tree.
std::vector<void*> ChildrenOf(CHqDataDocoment& document, void* node) {
    std::vector<void*> out;
    CTopoTree* parent = node != nullptr ? AsNode(node) : GetDocumentTopoTree(document);
    if (parent == nullptr) return out;
    for (auto& child : parent->m_children)
        if (child->m_pMap) out.push_back(child.get());
    return out;
}

bool Describe(void* node, TopoMapInfo& out) {
    CTopoTree* tree = AsNode(node);
    // A node without a map, such as the root, leaves out unchanged.
    if (!tree->m_pMap) return false;
    out.id = tree->m_pMap->m_strId;
    out.label = tree->m_pMap->m_strLabel;
    out.mainMap = tree->m_pMap->m_bMainTopo != 0;
    out.map = tree->m_pMap.get();
    return true;
}

// Creates the server key first, then the chart file, then saves, and adds the node last, so a
// failed step leaves the tree and made unchanged.
TopoMapResult AddMap(CHqDataDocoment& document, const std::string& server, void* parent,
                     const std::string& label, void*& made) {
    CTopoTree* root = GetDocumentTopoTree(document);
    CTopoTree* owner = parent != nullptr ? AsNode(parent) : root;
    if (owner == nullptr || (parent != nullptr && !owner->m_pMap)) return TopoMapResult::kFailed;
    // Submaps live in a container named after their parent: parent id "m1" gives "m1.ST".
    const std::string container = parent != nullptr ? owner->m_pMap->m_strId + ".ST" : "Topo";
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "NNM", server) != 1) return TopoMapResult::kNoHandle;
    CServerMapKeys keys(lease.Key());
    auto map = std::make_unique<CTopoly>();
    map->m_strLabel = label;
    std::string id;
    // The id is checked before it becomes part of a chart file path.
    if (AppendNewMapEntry(keys, container, id) != kMapKeyOk || !IsPlainMapId(id))
        return TopoMapResult::kFailed;
    map->m_strId = id;
    // A new map starts with an empty chart, which its first save stores.
    const std::string chart = MapTopoFilePath(id, kMapChartFiles.chart);
    MakeMapFolder(MapTopoFolder());
    // A chart file already there for this id is kept. It must exist before Save, which calls
    // StoreChartFile.
    if (!MapFileExists(chart) && !WriteMapFile(chart, std::string())) return TopoMapResult::kFailed;
    if (CTopoly::Save(keys, *map) != 1) return TopoMapResult::kFailed;
    // Makes LoadWithCache keep this map as it is instead of reading it from the local copy.
    map->m_bLoaded = 1;
    auto node = std::make_unique<CTopoTree>();
    node->m_pMap = std::move(map);
    // Taken before the move; moving the unique_ptr does not move the node, so the pointer stays
    // good.
    made = node.get();
    owner->m_children.push_back(std::move(node));
    return TopoMapResult::kDone;
}

TopoMapResult RenameMap(const std::string& server, void* node, const std::string& label) {
    CTopoTree* tree = AsNode(node);
    if (!tree->m_pMap) return TopoMapResult::kFailed;
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "NNM", server) != 1) return TopoMapResult::kNoHandle;
    CServerMapKeys keys(lease.Key());
    if (keys.ReopenSubKey("Topo", kMapModePath) != kMapKeyOk ||
        keys.ReopenSubKey(tree->m_pMap->m_strId, kMapModeDotted) != kMapKeyOk)
        return TopoMapResult::kFailed;
    vorn::VariableData value(label.c_str());
    if (keys.EditProperty("Label", value) != kMapKeyOk) return TopoMapResult::kFailed;
    // Comes after the label edit because it moves keys to the owners. Its result is ignored, so a
    // stamp that fails does not undo the rename.
    CTopoly::TouchUpdateTime(keys, *tree->m_pMap);
    tree->m_pMap->m_strLabel = label;
    return TopoMapResult::kDone;
}

// The tree changes only after the server key is deleted. The node and its subtree are then
// destroyed, so the caller must drop the pointer.
TopoMapResult DeleteMap(CHqDataDocoment& document, const std::string& server, void* node) {
    CTopoTree* root = GetDocumentTopoTree(document);
    CTopoTree* tree = AsNode(node);
    if (root == nullptr || !tree->m_pMap) return TopoMapResult::kFailed;
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "NNM", server) != 1) return TopoMapResult::kNoHandle;
    CServerMapKeys keys(lease.Key());
    if (DeleteTopoKey(keys, *tree->m_pMap) != 1) return TopoMapResult::kFailed;
    if (CTopoTree* owner = OwnerOf(root, tree))
        owner->m_children.remove_if([tree](const auto& child) { return child.get() == tree; });
    return TopoMapResult::kDone;
}

// Refreshes the source in the copy, duplicates it on the server, exports the duplicate back and
// builds its node from there.
TopoMapResult PasteMap(CHqDataDocoment& document, const std::string& server, void* source,
                       void* target, void*& made) {
    CTopoTree* root = GetDocumentTopoTree(document);
    CTopoTree* copied = AsNode(source);
    CTopoTree* owner = target != nullptr ? AsNode(target) : root;
    if (root == nullptr || !copied->m_pMap || (target != nullptr && !owner->m_pMap))
        return TopoMapResult::kFailed;
    // Opens and closes the copy at once, so a missing copy is reported before anything is written
    // to the server.
    if (!CacheNnmKey(document).IsOpen()) return TopoMapResult::kNoCache;
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "NNM", server) != 1) return TopoMapResult::kNoHandle;
    const std::string container = target != nullptr ? owner->m_pMap->m_strId + ".ST" : "Topo";
    CServerMapKeys serverKeys(lease.Key());
    document.ExportNnmCache(lease.Key(), copied->m_pMap->m_strId);
    std::string newId;
    {
        // The export replaced the copy's keys: handles opened before it stand nowhere.
        CacheNnmKey cache(document);
        if (!cache.IsOpen()) return TopoMapResult::kNoCache;
        CCacheMapKeys cacheKeys(cache.Key());
        newId = CopyMapTree(copied->m_pMap->m_strId, container, cacheKeys, serverKeys);
    }
    if (newId.empty()) return TopoMapResult::kFailed;
    // The inner scope has closed its handle by now, and a fresh one is opened after this second
    // export.
    document.ExportNnmCache(lease.Key(), newId);
    CacheNnmKey cache(document);
    if (!cache.IsOpen()) return TopoMapResult::kNoCache;
    CCacheMapKeys cacheKeys(cache.Key());
    auto node = std::make_unique<CTopoTree>();
    node->m_pMap = std::make_unique<CTopoly>();
    // Reads just the summary; the map's contents are left for LoadWithCache.
    if (CTopoly::LoadSummaryFromCache(cacheKeys, *node->m_pMap, newId) != 1)
        return TopoMapResult::kFailed;
    CTopoTree::BuildFromCache(node.get(), cacheKeys);
    made = node.get();
    owner->m_children.push_back(std::move(node));
    return TopoMapResult::kDone;
}

// Looks up each object once, so replacements do not chain: with a to b and b to a, the two ids
// swap. Box numbers stay as they are.
void RekeyLoadedMaps(CTopoTree* node, const std::map<std::string, std::string>& ids) {
    if (node->m_pMap)
        for (auto& [box, object] : node->m_pMap->m_objects)
            if (const auto found = ids.find(object); found != ids.end()) object = found->second;
    for (auto& child : node->m_children) RekeyLoadedMaps(child.get(), ids);
}

// Returns -1 without a server handle, otherwise the server's change count. Maps in memory are
// rekeyed too but not counted.
int RekeyObjects(CHqDataDocoment& document, const std::string& server,
                 const std::map<std::string, std::string>& ids) {
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "NNM", server) != 1) return -1;
    CServerMapKeys keys(lease.Key());
    const int changed = static_cast<int>(RekeyMapObjects(keys, ids).size());
    if (CTopoTree* root = GetDocumentTopoTree(document)) RekeyLoadedMaps(root, ids);
    return changed;
}

}  // namespace

// The slot type is registered in InstallTopoMapSource. Callers in this file treat null as having
// no tree.
CTopoTree* GetDocumentTopoTree(CHqDataDocoment& document) {
    return document.GetDocumentSlot<CTopoTree>();
}

void* VisioCollectionOf(CHqDataDocoment& document, bool reload) {
    return document.GetDocumentSlot<CVisioCollection>(reload);
}

std::vector<VisioTopoInfo> VisioToposOf(void* collection) {
    std::vector<VisioTopoInfo> out;
    // The collection must be a non-null pointer from VisioCollectionOf, as the cast cannot check
    // it. The topo pointers handed out stay owned by the collection.
    for (auto& [name, topo] : static_cast<CVisioCollection*>(collection)->m_topos)
        out.push_back(VisioTopoInfo{topo->m_strLabel, name, topo.get()});
    return out;
}

void InstallTopoMapSource() {
    DocumentSlotType<CTopoTree> tree;
    tree.reload = DocumentSlotReload::kNone;
    RegisterDocumentSlot(std::move(tree));

    TopoMapSource source;
    source.loadFromCache = LoadMapsFromCache;
    source.children = ChildrenOf;
    source.describe = Describe;
    source.addMap = AddMap;
    source.renameMap = RenameMap;
    source.deleteMap = DeleteMap;
    source.pasteMap = PasteMap;
    source.rekeyObjects = RekeyObjects;
    source.visioCollection = VisioCollectionOf;
    source.visioTopos = VisioToposOf;
    SetTopoMapSource(std::move(source));
}
