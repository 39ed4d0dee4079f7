// The console's tree of logic (business) maps as ZQSE "Logic" holds them: "Logic.SD.<n>" is a
// top map, "Logic.SD.<n>.SD.<m>" a map below it, each with its label ("zqlabel"). The tree's nodes
// point at the maps, which the tree owns. One tree per process, made on the user-interface
// thread: the view-window dialog loads it on a worker the first time it is needed; the business
// rights page reads what is there. User-interface thread only, apart from the loader's own tree
// before it is handed over.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/maps/logic_map.h"
#include "console/maps/logic_topo_tree.h"

struct LogicMapTree {
    CLogicTopoTree root;
    std::vector<std::unique_ptr<CLogicMap>> maps;
};

// Reads the maps below ZQSE "Logic" of `server` into a new tree; an empty tree when "Logic"
// cannot be reached, and the maps read so far when a deeper key cannot be.
std::unique_ptr<LogicMapTree> ReadLogicMapTree(const std::string& server);
// The process's tree; null until one was handed over.
LogicMapTree* GetLogicMapTree();
void SetLogicMapTree(std::unique_ptr<LogicMapTree> tree);
