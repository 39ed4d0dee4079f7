#include "console/maps/logic_topo_tree.h"

#include "console/maps/key_owner.h"
#include "console/maps/logic_map.h"

namespace {

bool HoldsLogicMap(const CLogicTopoTree* node, const std::string& id) {
    return node->m_pMap != nullptr && node->m_pMap->m_strId == id;
}

}  // namespace

CLogicTopoTree* CLogicTopoTree::FindNode(CLogicTopoTree* node, const std::string& id) {
    if (node == nullptr) return nullptr;
    if (HoldsLogicMap(node, id)) return node;
    for (auto& child : node->m_children) {
        if (HoldsLogicMap(child.get(), id)) return child.get();
        if (CLogicTopoTree* found = FindNode(child.get(), id)) return found;
    }
    return nullptr;
}

CLogicMap* CLogicTopoTree::FindMap(CLogicTopoTree* node, const std::string& id) {
    CLogicTopoTree* found = FindNode(node, id);
    return found == nullptr ? nullptr : found->m_pMap;
}

std::unique_ptr<CLogicTopoTree> CLogicTopoTree::DetachNode(CLogicTopoTree* root,
                                                           const std::string& id) {
    CLogicTopoTree* node = FindNode(root, id);
    if (node == nullptr) return nullptr;
    CLogicTopoTree* owner = FindNode(root, KeyOwnerBeforeSD(id));
    if (owner == nullptr) owner = root;
    for (auto it = owner->m_children.begin(); it != owner->m_children.end(); ++it) {
        if (it->get() == node) {
            std::unique_ptr<CLogicTopoTree> detached = std::move(*it);
            owner->m_children.erase(it);
            return detached;
        }
    }
    return nullptr;
}
