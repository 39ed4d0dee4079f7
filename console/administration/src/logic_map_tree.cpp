#include "console/administration/logic_map_tree.h"

#include <list>
#include <utility>

#include "console/data/key_properties.h"
#include "datalane/datalane.h"

namespace {

constexpr unsigned kDottedKeys = 40;

// Adds the maps below `parentId` + ".SD" as children of `node`, depth first.
void ReadLogicChildren(void*& key, const std::string& parentId, CLogicTopoTree& node,
                       LogicMapTree& tree, int depth) {
    if (depth > 32) return;  // a loop in the stored keys ends here
    const std::string listId = parentId + ".SD";
    std::list<std::string> names;
    if (ReopenSubKey(key, listId, kDottedKeys) != 1 || SelectSubKeys(key, names) != 1) return;
    for (const std::string& name : names) {
        const std::string id = name.rfind(listId + ".", 0) == 0 ? name : listId + "." + name;
        if (ReopenSubKey(key, id, kDottedKeys) != 1) continue;
        auto map = std::make_unique<CLogicMap>();
        map->m_strId = id;
        ReadKeyPropertyString("zqlabel", key, map->m_strLabel);
        auto child = std::make_unique<CLogicTopoTree>();
        child->m_pMap = map.get();
        tree.maps.push_back(std::move(map));
        CLogicTopoTree& kept = *child;
        node.m_children.push_back(std::move(child));
        ReadLogicChildren(key, id, kept, tree, depth + 1);
    }
}

}  // namespace

std::unique_ptr<LogicMapTree> ReadLogicMapTree(const std::string& server) {
    auto tree = std::make_unique<LogicMapTree>();
    void* key = reinterpret_cast<void*>(-1);
    if (OpenKey(server, "ZQSE", "Logic", key, kDottedKeys) == 1)
        ReadLogicChildren(key, "Logic", tree->root, *tree, 0);
    CloseCTHandle(key);
    return tree;
}
