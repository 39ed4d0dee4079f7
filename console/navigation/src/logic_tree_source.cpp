#include "console/navigation/logic_tree_source.h"

#include <utility>

namespace {

LogicTreeSource& InstalledLogicTreeSource() {
    static LogicTreeSource source;
    return source;
}

}  // namespace

void SetLogicTreeSource(LogicTreeSource source) { InstalledLogicTreeSource() = std::move(source); }

bool RegisterLogicTreeClass() {
    const LogicTreeSource& source = InstalledLogicTreeSource();
    return source.registerClass && source.registerClass();
}

bool SelectedLogicMap(HWND tree, std::string& name, void*& map) {
    name.clear();
    map = nullptr;
    const LogicTreeSource& source = InstalledLogicTreeSource();
    return tree != nullptr && ::IsWindow(tree) && source.selectedMap &&
           source.selectedMap(tree, name, map);
}

bool DeleteSelectedLogicMap(HWND tree) {
    const LogicTreeSource& source = InstalledLogicTreeSource();
    if (tree == nullptr || !::IsWindow(tree) || !source.deleteSelectedMap) return false;
    source.deleteSelectedMap(tree);
    return true;
}
