#include "console/maps/logic_map_tree.h"

#include <utility>

namespace {

std::unique_ptr<LogicMapTree>& HeldLogicMapTree() {
    static std::unique_ptr<LogicMapTree> tree;
    return tree;
}

}  // namespace

LogicMapTree* GetLogicMapTree() { return HeldLogicMapTree().get(); }

void SetLogicMapTree(std::unique_ptr<LogicMapTree> tree) { HeldLogicMapTree() = std::move(tree); }
