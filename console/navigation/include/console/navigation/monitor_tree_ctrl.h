// CMonitorTreeCtrl: the tree of the monitored-objects pane, a CDSTreeCtrl whose items may carry
// their icon key as "still to be found" (kIconPending in the item's nUser1). Finding a node's
// icon asks its object and its template; a tree of 100k objects is filled without doing that
// for each item: an item's key is found the first time the item is drawn (through the resolver
// its owner sets), and the owner finds the others in small batches while the thread is idle.
//
// User-interface thread only. The resolver is called while the tree paints; it only writes the
// item's key (and clears the mark), it must not change the tree's items or layout.
#pragma once

#include <functional>

#include "skin/controls/ds_tree_ctrl.h"

class CMonitorTreeCtrl : public CDSTreeCtrl {
public:
    // nUser1 of an item whose icon key is not found yet.
    static constexpr int kIconPending = 1;
    using IconResolver = std::function<void(Node*)>;

    // Called for a pending item before it is drawn; null: pending items draw as they are.
    void SetIconResolver(IconResolver resolver) { m_resolver = std::move(resolver); }
    static bool IsIconPending(const Node* item) {
        return item != nullptr && item != DSTI_ROOTITEM && item != DSTI_FIRST &&
               item != DSTI_TOPFIRST && item->nUser1 == kIconPending;
    }

    void DrawSubtree(CDSBufferDC* dc, Node* item, int dx, int dy, int left, int top, int right,
                     int bottom) override;
    void DrawItem(CDSBufferDC* dc, Node* item, int dx, int dy, int left, int top, int right,
                  int bottom) override;

private:
    void Resolve(Node* item);

    IconResolver m_resolver;
};
