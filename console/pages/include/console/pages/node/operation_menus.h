// The group and device operation menus as the pages that select groups and devices drive them
// (the group icon list, the group detail list): how a bar's edit caption and its allow and forbid
// items follow the selection's disabled state (UpdateMenuStates), and the pop-up menu built on
// the spot for a right-clicked device (BuildDeviceMenu). The rights are the current user's on the
// node the menu acts on (node_rights.h); an object counts as disabled when it is disabled itself
// or through a disabled ancestor.
//
// No windows: a page passes its selection (the nodes of its selected items, in order).
// User-interface thread only.
#pragma once

#include <vector>

struct DSMenuItem;
struct TreeData;

// What the selection's objects are: some disabled, some enabled (nodes without an object count
// for neither).
struct SelectionStates {
    bool someDisabled = false;
    bool someEnabled = false;
};
SelectionStates ClassifySelection(const std::vector<TreeData*>& selection);

// True once the selection holds at least one group (kind 3) and one device (kind 2).
bool IsMixedSelection(const std::vector<TreeData*>& selection);

// The bar an empty key stands for: TOOL_GROUPDEVICE_MENU for a mixed selection, else
// TOOL_GROUP_OPERATE for a group node, TOOL_DEVICE_OPERATE for a device node, null otherwise.
const char* SelectionBarKey(const TreeData* node, const std::vector<TreeData*>& selection);

// Sets the edit caption of bar `key` (empty: chosen by SelectionBarKey) by the rights on `node`
// and shows, hides and enables its allow and forbid items by the selection's states: the first
// matching rule applies. Nothing for a null node. TOOL_MONITOR_GROUP never shows or hides by the
// state of the shown group.
void UpdateMenuStates(const char* key, TreeData* node, const std::vector<TreeData*>& selection);

// A new pop-up menu (root "TOOL_SE_GROUP") for a right-clicked device: test when something can
// be tested, edit, configure, allow and forbid by the selection's states (with the operate right
// only), cut, copy, delete and find; items the user may not use are disabled (state 3). The
// caller frees it with FreeDSMenuItem.
DSMenuItem* BuildDeviceMenu(TreeData* node, const std::vector<TreeData*>& selection);
