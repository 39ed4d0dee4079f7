// Reads the console's tree of logic (business) maps from the data server, for the view-window
// dialog and the business rights page. The process's one tree is held by the maps area
// (console/maps/logic_map_tree.h), which the logic map tree control shares.
#pragma once

#include <memory>
#include <string>

#include "console/maps/logic_map_tree.h"

// Reads the maps below ZQSE "Logic" of `server` into a new tree; an empty tree when "Logic"
// cannot be reached, and the maps read so far when a deeper key cannot be.
std::unique_ptr<LogicMapTree> ReadLogicMapTree(const std::string& server);
