// The document's object tree from its object map: every object is filed below its parent's
// node in one pass, parents first (objects ordered by their depth in the dotted ids), so each
// object is tried once and a parent always before its children.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "console/core/document_load_context.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"

namespace {

// Depth of an id: the number of GetParentId steps to an id that is its own parent. Known
// depths are kept, so the whole map costs one walk per level of ids.
std::size_t DepthOf(const std::string& id, std::unordered_map<std::string, std::size_t>& known) {
    auto it = known.find(id);
    if (it != known.end()) return it->second;
    std::vector<std::string> chain{id};
    std::size_t base = 0;
    for (;;) {
        std::string parent = GetParentId(chain.back());
        if (parent == chain.back()) break;
        auto found = known.find(parent);
        if (found != known.end()) {
            base = found->second + 1;
            break;
        }
        chain.push_back(std::move(parent));
    }
    // chain.back() has depth `base`; each earlier id is one deeper.
    std::size_t depth = base;
    for (auto r = chain.rbegin(); r != chain.rend(); ++r) known[*r] = depth++;
    return known[id];
}

}  // namespace

void CHqDataDocoment::BuildObjectTree() {
    std::vector<std::pair<std::string, CCommObj*>> objects;
    CopyCommObjs(objects);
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
    std::unordered_map<std::string, std::size_t> depths;
    depths.reserve(objects.size() * 2);
    std::vector<std::pair<std::size_t, std::size_t>> order;  // depth, index
    order.reserve(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i)
        order.emplace_back(DepthOf(objects[i].first, depths), i);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, index] : order) {
        const std::string& id = objects[index].first;
        if (LookupTreeData(id.c_str()) != nullptr) continue;  // the root, or a granted entity
        if (objects[index].second != nullptr) AddTreeNode(id, *objects[index].second, false);
    }
}
