// Whether a tree's right release (DSTN_RCLICK) belongs to the selected item: the item under the
// release point, `screen` in screen coordinates, is the one the right press selected. A release
// whose press went elsewhere (to a window that was closing meanwhile, say) comes over another
// item than the selected one, and a menu shown for it would offer the selected item's commands
// beside the item under the pointer. The panes show no menu then.
#pragma once

#include "skin/controls/ds_tree_ctrl.h"

inline bool ReleaseOverSelectedItem(CDSTreeCtrl& tree, POINT screen) {
    if (tree.m_hWnd == nullptr) return false;
    ::ScreenToClient(tree.m_hWnd, &screen);
    const POINT origin = tree.GetOrigin();
    CDSTreeCtrl::Node* under = tree.HitTest(origin.x, origin.y, nullptr, screen.x, screen.y);
    return under != nullptr && under == tree.GetSelectedItem();
}
