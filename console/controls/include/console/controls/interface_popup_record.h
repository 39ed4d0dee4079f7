// What the front-panel view keeps of the interface pop-up it opened last: the device and the
// interface shown, the pop-up window and its tree (owned here; the tree's window is a child of
// the pop-up and goes with it).
#pragma once

#include <memory>

#include "console/controls/if_tree_ctrl.h"

class CCommObj;

struct InterfacePopupRecord {
    CCommObj* device = nullptr;
    int index = 0;
    HWND popup = nullptr;
    std::unique_ptr<CIfTreeCtrl> tree;
};
