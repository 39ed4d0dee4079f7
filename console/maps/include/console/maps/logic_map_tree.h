// The console's one tree of logic (business) maps as ZQSE "Logic" holds them: "Logic.SD.<n>" is
// a top map, "Logic.SD.<n>.SD.<m>" a map below it, each with its label ("zqlabel"). The nodes
// point at the maps, which the tree owns (`maps`). Nodes taken out of the tree (a deleted map)
// are kept in `retired` with their maps, so a pointer already handed to a page in a posted
// message stays valid for the run.
//
// One tree per process, held here so that every area after the maps reaches the same one: the
// logic map tree control and the view-window dialog each load it on a worker the first time it
// is needed and hand it over on the user-interface thread; from then on it is read and changed
// on that thread only.
#pragma once

#include <list>
#include <memory>
#include <vector>

#include "console/maps/logic_map.h"
#include "console/maps/logic_topo_tree.h"

struct LogicMapTree {
    CLogicTopoTree root;
    std::vector<std::unique_ptr<CLogicMap>> maps;
    std::list<std::unique_ptr<CLogicTopoTree>> retired;
};

// The process's tree; null until one was handed over.
LogicMapTree* GetLogicMapTree();
// Hands a tree over (null forgets the one held, for tests and the console's exit).
void SetLogicMapTree(std::unique_ptr<LogicMapTree> tree);
