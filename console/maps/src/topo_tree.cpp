/*
 * Searches, builds and fills the tree of maps, in which each node owns its children.
 * BuildFromCache creates nodes with summaries only, and LoadWithCache later reads the contents of
 * a chosen map and the maps below it. Before reading, it compares the update stamps of server and
 * local copy and has the map exported again when they differ. Key objects stand on one key at a
 * time and are moved by the calls that use them, so names are gathered before any descent.
 */
#include "console/maps/topo_tree.h"

#include "arborstore/arborstore.h"
#include "console/core/hq_data_docoment.h"
#include "console/maps/cache_map_keys.h"
#include "console/maps/key_owner.h"
#include "console/maps/server_map_keys.h"

namespace {

// A node without a map, such as the root, matches no id, not even an empty one.
bool HoldsTopoly(const CTopoTree* node, const std::string& id) {
    return node->m_pMap != nullptr && node->m_pMap->m_strId == id;
}

// A key handle at the root of the copy's "NNM"; false (no handle left open) when it has none.
bool OpenCacheRoot(void*& cacheFile, void*& cacheKey) {
    cacheKey = reinterpret_cast<void*>(-1);
    // On success the caller owns the handle and must close it.
    if (ARB_OpenKey(cacheFile, cacheKey, "NNM", "", kMapModeDotted) == kMapKeyOk) return true;
    // A failed open may still have set a handle, so it is closed before the value is reset.
    if (cacheKey != reinterpret_cast<void*>(-1)) ARB_CloseARBHandle(cacheKey);
    cacheKey = reinterpret_cast<void*>(-1);
    return false;
}

}  // namespace

// Tests the node itself, then searches depth first and returns the first match.
CTopoTree* CTopoTree::FindNode(CTopoTree* node, const std::string& id) {
    if (node == nullptr) return nullptr;
    if (HoldsTopoly(node, id)) return node;
    for (auto& child : node->m_children) {
        if (HoldsTopoly(child.get(), id)) return child.get();
        if (CTopoTree* found = FindNode(child.get(), id)) return found;
    }
    return nullptr;
}

CTopoly* CTopoTree::FindTopoly(CTopoTree* node, const std::string& id) {
    CTopoTree* found = FindNode(node, id);
    return found == nullptr ? nullptr : found->m_pMap.get();
}

// Ownership passes to the caller. A null result means the tree is unchanged.
std::unique_ptr<CTopoTree> CTopoTree::DetachNode(CTopoTree* root, const std::string& id) {
    CTopoTree* node = FindNode(root, id);
    if (node == nullptr) return nullptr;
    CTopoTree* owner = FindNode(root, KeyOwnerBeforeST(id));
    if (owner == nullptr) owner = root;
    for (auto it = owner->m_children.begin(); it != owner->m_children.end(); ++it) {
        if (it->get() == node) {
            // Moved out before the erase, which would otherwise destroy the node along with its
            // list slot.
            std::unique_ptr<CTopoTree> detached = std::move(*it);
            owner->m_children.erase(it);
            return detached;
        }
    }
    return nullptr;
}

int CTopoTree::LoadSubtreeFromCache(CTopoTree* node, CMapKeys& cacheKeys) {
    // A map that cannot be read does not stop the walk; its children are still tried.
    if (node->m_pMap) CTopoly::LoadFromCache(cacheKeys, *node->m_pMap, node->m_pMap->m_strId);
    for (auto& child : node->m_children) LoadSubtreeFromCache(child.get(), cacheKeys);
    return 1;
}

// Returns 0 only when there is no node or no map. A result of 1 does not prove that anything was
// read, since a missing server key or copy also gives 1.
int CTopoTree::LoadWithCache(CMapKeys& serverKeys, CTopoTree* node, void*& cacheFile,
                             const CacheExport& exportMap) {
    if (node == nullptr || !node->m_pMap) return 0;
    CTopoly& map = *node->m_pMap;
    if (serverKeys.ReopenSubKey(map.m_strId, kMapModeDotted) != kMapKeyOk) return 1;
    const std::string serverStamp = GetMapString(serverKeys, "zq_updatedatatime", "");
    void* cacheKey = reinterpret_cast<void*>(-1);
    if (!OpenCacheRoot(cacheFile, cacheKey)) return 1;
    // The copy of this map's key carries the stamp to compare; a map missing from the copy
    // compares as empty.
    std::string cacheStamp;
    {
        // The scope ends this reader before the handle it works on may be closed below.
        CCacheMapKeys cacheKeys(cacheKey);
        if (cacheKeys.ReopenSubKey(map.m_strId, kMapModeDotted) == kMapKeyOk)
            cacheStamp = GetMapString(cacheKeys, "zq_updatedatatime", "");
    }
    // Stamps are compared as text for any difference, not for which is newer. Two empty stamps
    // count as equal, and without an export function the copy is used as it stands.
    if (cacheStamp != serverStamp && exportMap) {
        // The export replaces the copy's keys: a handle opened before it may stand on a key
        // that is gone, so the loads below use a fresh one.
        ARB_CloseARBHandle(cacheKey);
        exportMap(map.m_strId);
        if (!OpenCacheRoot(cacheFile, cacheKey)) return 1;
    }
    CCacheMapKeys cacheKeys(cacheKey);
    // A map already loaded keeps its contents in memory, even after an export.
    if (!map.m_bLoaded) CTopoly::LoadFromCache(cacheKeys, map, map.m_strId);
    for (auto& child : node->m_children) LoadSubtreeFromCache(child.get(), cacheKeys);
    ARB_CloseARBHandle(cacheKey);
    return 1;
}

int CTopoTree::LoadWithCache(CServerMapKeys& serverKeys, CTopoTree* node,
                             CHqDataDocoment& document) {
    // The copy's handle goes in by reference, so the reopening after the export sees any new
    // value. The lambda may capture by reference because it is used only during this call.
    return LoadWithCache(serverKeys, node, document.m_hGroupCache,
                         [&serverKeys, &document](const std::string& id) {
                             document.ExportNnmCache(serverKeys.Handle(), id);
                         });
}

// Appends to the node without clearing it, and counts nodes on all levels: two maps, one of them
// with three submaps, give 5.
int CTopoTree::BuildFromCache(CTopoTree* node, CMapKeys& cacheKeys) {
    const std::string container = node->m_pMap ? node->m_pMap->m_strId + ".ST" : "Topo";
    std::list<std::string> names;
    // A map without a ".ST" container returns 0 here, which ends the recursion.
    if (cacheKeys.ReopenSubKey(container, kMapModeDotted) != kMapKeyOk ||
        cacheKeys.SelectSubKeys(names) != kMapKeyOk)
        return 0;
    int added = 0;
    for (const std::string& name : names) {
        auto child = std::make_unique<CTopoTree>();
        child->m_pMap = std::make_unique<CTopoly>();
        // A map whose summary cannot be read is left out together with its submaps.
        if (CTopoly::LoadSummaryFromCache(cacheKeys, *child->m_pMap, name) != 1) continue;
        ++added;
        added += BuildFromCache(child.get(), cacheKeys);
        node->m_children.push_back(std::move(child));
    }
    return added;
}
