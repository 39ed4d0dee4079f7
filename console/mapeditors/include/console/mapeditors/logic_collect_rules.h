// The logic map editor's moves between maps, apart from the window: which selected boxes a
// collect into a new child map takes (and in which order its box table lists them), the name it
// proposes, and the keys that tell a map's parent and its children.
//
// A child map's key is its parent's key followed by ".SD." and a number (Logic.SD.3.SD.7), so
// dropping the key's last two dot-separated parts gives the parent; a top-level map's parent
// part is "Logic", which is no map.
#pragma once

#include <span>
#include <string>
#include <vector>

// One selected box as the collect sees it, in the chart's selection order.
struct LogicCollectBox {
    int tag = -1;
    std::string objectId;  // the box's object-id text
    bool hasNode = false;
    bool childMap = false;  // its node stands for a child map
    bool device = false;    // its node stands for a monitored device
};

// The collect's plan: the object ids the new map's box table lists (entry i under number i + 1)
// and the tags of the boxes that leave the shown chart. Only devices move: the new map places
// the devices of its box table when it is first shown, but never a quota or a static device,
// whose records belong to the shown map, so their boxes stay. The selection is walked from the
// last box to the first.
struct LogicCollectPlan {
    std::vector<std::string> objectIds;
    std::vector<int> movedTags;
};
LogicCollectPlan PlanLogicCollect(std::span<const LogicCollectBox> selected);

// The name proposed for a collected map: the clicked box's text followed by "容器" (container).
std::string LogicCollectedMapName(const std::string& boxText);

// The key with its last two dot-separated parts dropped; empty when it has fewer than three.
std::string LogicParentMapKey(const std::string& key);
// Whether `key` names a child map of the map `shown` (its parent key is `shown`).
bool IsLogicChildMapKey(const std::string& key, const std::string& shown);
