// The object trees of the batch dialogs: the data document's groups, devices and monitors with
// tick boxes, filled by a rule per monitor, and the ids read back from the ticks.
//
// Filling below an item for a node, child by child in the document's order: a monitor goes in
// (ticked or not) or stays out as the rule says; a group or device the user may operate goes in
// and is filled in turn, and with `prune` is taken out again when nothing went in below it; one
// the user may not operate stays out with everything it holds.
#pragma once

#include <functional>
#include <list>
#include <string>

#include "skin/controls/ds_tree_ctrl.h"

class CCommObj;
struct BatchDialogSource;
struct TreeData;

enum class BatchMonitorRule { kLeaveOut, kInsert, kInsertTicked };
using BatchMonitorFilter = std::function<BatchMonitorRule(TreeData* node)>;

// The tree's window: "DS_TREECTRL", child, visible, clip children, border, tab stop, tick boxes.
constexpr UINT kBatchTreeId = 900;
constexpr DWORD kBatchTreeStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | WS_TABSTOP | 0x103;

// Inserts an item for `node` below `parent` (null: the root): its name, icon key, tick box.
CDSTreeCtrl::Node* InsertBatchItem(CDSTreeCtrl& tree, CDSTreeCtrl::Node* parent, TreeData* node,
                                   const BatchDialogSource& source, bool ticked = false);
// Empties the tree and inserts the document's root again; null without a root.
CDSTreeCtrl::Node* ResetBatchTree(CDSTreeCtrl& tree, const BatchDialogSource& source);
// Fills below `item` for `node` (see above); true when anything went in. `monitors` null:
// monitors never go in (a tree of groups and devices).
bool FillBatchTree(CDSTreeCtrl& tree, CDSTreeCtrl::Node* item, TreeData* node,
                   const BatchDialogSource& source, const BatchMonitorFilter& monitors, bool prune);

// The node an item stands for.
inline TreeData* BatchNodeOf(const CDSTreeCtrl::Node* item) {
    return static_cast<TreeData*>(item->pData);
}
// The ids of the ticked items without children from `first` and its siblings down, in tree
// order.
void CollectTickedLeafIds(const CDSTreeCtrl::Node* first, std::list<std::string>& ids);
// Every ticked item from `first` and its siblings down (children before the next sibling)
// whose node is of `kind`, in tree order.
void CollectTickedOfKind(const CDSTreeCtrl::Node* first, int kind, std::list<TreeData*>& out);
