// The tree of topology maps: it mirrors the key tree of maps ("Topo" and each map's
// "<map>.ST"). The root has no map; each node owns its map and its child maps' nodes. The
// navigation pane builds it from the local copy of NNM and the editor finds maps in it by id.
// All comparisons are exact.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>

#include "console/maps/topoly.h"

class CHqDataDocoment;
class CMapKeys;
class CServerMapKeys;

class CTopoTree {
public:
    std::unique_ptr<CTopoly> m_pMap;  // none at the root
    std::list<std::unique_ptr<CTopoTree>> m_children;
    int m_nItem = 0;  // the navigation pane's item

    // Depth-first: the node itself, then each child, then the child's subtree.
    static CTopoTree* FindNode(CTopoTree* node, const std::string& id);
    static CTopoly* FindTopoly(CTopoTree* node, const std::string& id);
    // Takes the map's node out of its owner's children (the root's when the owner has no node)
    // and hands it to the caller; null when not found.
    static std::unique_ptr<CTopoTree> DetachNode(CTopoTree* root, const std::string& id);
    // Loads the node's map (loaded or not) and every map below it from the local copy.
    static int LoadSubtreeFromCache(CTopoTree* node, CMapKeys& cacheKeys);

    // Copies the server's subtree of a map into the local copy (the data document's
    // ExportNnmCache with the caller's NNM handle).
    using CacheExport = std::function<void(const std::string& id)>;
    // Refreshes the local copy of the node's map when its server stamp differs from the copy's,
    // loads the map from the copy when it is not loaded yet and reloads every map below it.
    // 0 when the node has no map; 1 otherwise (a map whose server key cannot be opened, or a
    // copy that cannot be opened, is left as it is).
    static int LoadWithCache(CMapKeys& serverKeys, CTopoTree* node, void*& cacheFile,
                             const CacheExport& exportMap);
    // The same over the data document: its local object database is the copy, and its
    // ExportNnmCache refreshes the map's subtree through the caller's handle on NNM.
    static int LoadWithCache(CServerMapKeys& serverKeys, CTopoTree* node,
                             CHqDataDocoment& document);

    // Builds the children of `node` from the local copy: one node per key below "Topo" (for the
    // root) or "<map>.ST" whose summary reads, each with its own children. Keys below "Topo"
    // that are not maps (their summary cannot be read by their name) are skipped. The number of
    // maps added.
    static int BuildFromCache(CTopoTree* node, CMapKeys& cacheKeys);
};
