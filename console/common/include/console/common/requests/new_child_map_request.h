// NewChildMapRequest: the operator names a new topology map, below the root of the maps or below
// another map. The dialog is CSuboTopoDialog, owned by the map editors' area.
#pragma once

#include <string>

struct NewChildMapRequest {
    // In: the name proposed (empty for none); out, after IDOK: the new map's label as typed.
    std::string label;
};
