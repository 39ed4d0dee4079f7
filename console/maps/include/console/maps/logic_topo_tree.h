// The tree of logic maps that the logic-map tree control fills: the root has no map, each node
// holds one map (not owned) and its child maps' nodes (owned). Searches are depth-first,
// pre-order, by exact id.
#pragma once

#include <list>
#include <memory>
#include <string>

class CLogicMap;

class CLogicTopoTree {
public:
    CLogicMap* m_pMap = nullptr;
    std::list<std::unique_ptr<CLogicTopoTree>> m_children;
    void* m_hItem = nullptr;  // the tree control's item

    static CLogicTopoTree* FindNode(CLogicTopoTree* node, const std::string& id);
    static CLogicMap* FindMap(CLogicTopoTree* node, const std::string& id);
    // Unhooks the node of that map from its owner's children (the root's for a top-level map)
    // and hands it to the caller; null when either node is not found.
    static std::unique_ptr<CLogicTopoTree> DetachNode(CLogicTopoTree* root, const std::string& id);
};
