// What the views pane (7) asks of its logic-map tree, whose control belongs to a later area (the
// map editors): that area fills this in its Register function. The pane makes the tree by its
// window class alone ("DS_LOGIC_TREECTRL", child id 303) after asking the source to register it,
// and passes the tree the messages of the maps: 2171 (0x87B, select a map's node) as 2060
// (0x80C), 2173 (0x87D, a map added) unchanged.
//
// Unfilled, the pane has no logic-map tree: its tab opens the maps' list page (112) and the
// forwarded messages go nowhere. Everything runs on the user-interface thread.
#pragma once

#include <functional>
#include <string>

#include "platform/window.h"

inline constexpr const char kLogicTreeClassName[] = "DS_LOGIC_TREECTRL";

struct LogicTreeSource {
    // Registers the tree's window class for the skin toolkit's module (whose instance the pane
    // creates it with); true when the class is there and is the tree's own.
    std::function<bool()> registerClass;
    // The map of the tree's selected item when that is a map (not the root, not an item without
    // a map): its display name and the map object that view event 1 hands page 111.
    std::function<bool(HWND tree, std::string& name, void*& map)> selectedMap;
    // Deletes the tree's selected map as its delete command does, but without the command's own
    // question: for a caller that asked the operator already (the maps' list page).
    std::function<void(HWND tree)> deleteSelectedMap;
};

// Installs the source (an empty one removes it).
void SetLogicTreeSource(LogicTreeSource source);

// The calls through the installed source; unfilled: no class, no selected map.
bool RegisterLogicTreeClass();
bool SelectedLogicMap(HWND tree, std::string& name, void*& map);
// Deletes the selected map without asking (see deleteSelectedMap); false when no source can.
bool DeleteSelectedLogicMap(HWND tree);
