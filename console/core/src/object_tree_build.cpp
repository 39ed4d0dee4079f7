// The document's object tree from its object map: every object is filed below its parent's
// node in one pass, parents first (objects ordered by their depth in the dotted ids), so each
// object is tried once and a parent always before its children.
#include <algorithm>
#include <string>
#include <vector>

#include "console/core/document_load_context.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/parent_id.h"

void CHqDataDocoment::BuildObjectTree() {
    // Views of the id table's keys: a large document is walked without a copy of every id.
    std::vector<std::pair<std::string_view, CCommObj*>> objects;
    CopyCommObjIds(objects);
    // Granted entities whose parent is not loaded hang directly below the root.
    const DocumentLoadContext& context = GetLoadContext();
    if (!context.administrator) {
        for (const std::string& id : context.rootIds) {
            if (id == "1") continue;
            CCommObj* object = nullptr;
            if (FindCommObj(id, object) == 0 && object != nullptr &&
                LookupTreeData(id.c_str()) == nullptr)
                AddTreeNode(id, *object, true);
        }
    }
    // Depths walk the ids as views (no copies, no map): a parent is a prefix of its child.
    std::vector<std::pair<std::size_t, std::size_t>> order;  // depth, index
    order.reserve(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i)
        order.emplace_back(GetIdDepth(objects[i].first), i);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, index] : order) {
        const std::string id(objects[index].first);
        if (LookupTreeData(id.c_str()) != nullptr) continue;  // the root, or a granted entity
        if (objects[index].second != nullptr) AddTreeNode(id, *objects[index].second, false);
    }
}
