// The orders the monitor tree's sort commands give a node's children (303 to 307). Each
// comparison answers -1 when the first node goes first and 1 otherwise; the tree sorts stably on
// -1, so nodes the comparison does not tell apart keep the order they had.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

class CDSTreeCtrl;
class CHqDataDocoment;
class CPluginLabelCache;
struct TreeData;

// What the comparisons read beyond the nodes: the document's objects (device types, plug-ins),
// the labels of device types and, for the custom order, the ids in the order the operator left.
struct MonitorTreeSortContext {
    CHqDataDocoment* document = nullptr;
    CPluginLabelCache* labels = nullptr;
    void* treeFile = nullptr;  // the local template cache the labels are read from
    std::vector<std::string> order;
    // The position of each id of `order` (its first place), made by the first comparison that
    // needs it: a sort of n children asks n log n times.
    std::unordered_map<std::string, std::size_t> positions;
    // The type label of each device compared so far: read once per sort, not per comparison.
    std::unordered_map<const TreeData*, std::string> typeLabels;
};

// 303: the higher kind first (groups, devices, monitors), equal kinds by order index.
int CompareByKindAndIndex(void* a, void* b, void* context);
// 304: display names as byte strings, ascending.
int CompareByName(void* a, void* b, void* context);
// 305 on a device: two monitors by plug-in name.
int CompareByMonitorPlugin(void* a, void* b, void* context);
// 305 on a group or the root: the higher kind first, two devices by their type's label.
int CompareByKindAndType(void* a, void* b, void* context);
// 306: by the position of the id in the context's order (ids not in it last).
int CompareByCustomOrder(void* a, void* b, void* context);
// 307: by display state, lower states first while `lowFirst`, else higher first.
int CompareByState(void* a, void* b, void* context);

// The process-wide direction of the state sort: flipped before each use, so the first sort
// after start puts the higher states first. Returns the direction now in force.
bool FlipStateSortDirection();
// Sorts the children of `item` by `compare` and renews the layout.
void SortChildNodes(CDSTreeCtrl& tree, void* item, int (*compare)(void*, void*, void*),
                    MonitorTreeSortContext& context);
