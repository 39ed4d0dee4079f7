// The commands that monitor plug-ins and device types add to the monitor tree's context menus.
// Each is a key of the console's local template cache naming a label (`zqlabel`), a library
// (`zqdll`) and one of its exports (`zqdllfun`):
//   a monitor plug-in's    PluginData\<plug-in>\DynMenu\<item>        ids 15001, 15002, ...
//   a device type's        EntityTemplate\<type>\_dynMenu\<item>      ids 10001 .. 15000
// in the order the cache lists the sub-keys; 10000 is the fixed SNMP configuration command. A
// menu build fills a map from command id to item key; a chosen id travels to the monitor tree
// pane as a heap copy of its item key (2202, 2203), which the pane frees and runs. Other views
// that show the same items keep maps of their own and use the same functions.
//
// Everything here runs on the user-interface thread.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/win_types.h"

struct DSMenuItem;
struct TreeData;

// Command id -> item key (the sub-key's name), for the menu last built.
using DynamicMenuMap = std::map<UINT, std::string>;

inline constexpr UINT kSnmpConfigCommand = 10000;
inline constexpr UINT kFirstTemplateMenuId = 10001;
inline constexpr UINT kLastTemplateMenuId = 15000;
inline constexpr UINT kFirstPluginMenuId = 15001;
// Posted to the monitor tree pane: wParam the node, lParam the item key from new char[] (the
// receiver frees it).
inline constexpr UINT kRunPluginMenuItemMessage = 2202;
inline constexpr UINT kRunTemplateMenuItemMessage = 2203;

// Where a kind of item lives in the local template cache.
struct DynamicMenuSource {
    const char* tree;     // "PluginData" or "EntityTemplate"
    const char* menuKey;  // "DynMenu" or "_dynMenu"
};
inline constexpr DynamicMenuSource kPluginMenuSource{"PluginData", "DynMenu"};
inline constexpr DynamicMenuSource kTemplateMenuSource{"EntityTemplate", "_dynMenu"};

struct DynamicMenuEntry {
    std::string key;    // the sub-key's name
    std::string label;  // zqlabel, empty when absent
};

// The items below `owner` (a plug-in name or a device type) in the cache `treeFile`, in the order
// the cache lists them; a sub-key that cannot be reached is left out. False (and no items) when
// the owner's key or its menu key cannot be opened. Every key handle opened is closed.
bool ReadDynamicMenuItems(void*& treeFile, const DynamicMenuSource& source,
                          const std::string& owner, std::vector<DynamicMenuEntry>& items);

// The library and export of one item; empty texts for anything missing (the owner, the item or
// its properties).
struct DynamicMenuCall {
    std::string library;   // zqdll
    std::string function;  // zqdllfun
};
DynamicMenuCall ReadDynamicMenuCall(void*& treeFile, const DynamicMenuSource& source,
                                    const std::string& owner, const std::string& item);

// Appends a separator (in `state`) and one command row per item (in `state`, the label as
// caption and tip) to `parent`, numbering them from `firstId`, and enters each id in `map`.
// Nothing, not even the separator, for no items.
void AppendDynamicMenuRows(DSMenuItem* parent, const std::vector<DynamicMenuEntry>& items,
                           UINT firstId, int state, DynamicMenuMap& map);

// A monitor's plug-in item chosen: when `id` is 15000 or more and `map` holds it, posts 2202
// (node, a heap copy of the item key) to the monitor tree pane; otherwise nothing.
void PostMonitorTreeTextEx(UINT id, const DynamicMenuMap& map, TreeData* node);
// A device type's item chosen: the same for ids 10000 to 15000 with 2203.
void PostMonitorTreeText(UINT id, const DynamicMenuMap& map, TreeData* node);

// Takes the item key out of a 2202 or 2203's block and frees the block; false for a null one.
bool TakeMenuItemKey(LPARAM lParam, std::string& key);
