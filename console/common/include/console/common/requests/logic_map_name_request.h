// LogicMapNameRequest: the operator names a new logic map group or a container of a logic map.
// The dialog is CLogicMGDialog, owned by the map editors' area.
#pragma once

#include <string>

struct LogicMapNameRequest {
    // In: the dialog's title and the text beside the name (either may be empty).
    std::string title;
    std::string label;
    // In: the name proposed; out, after IDOK: the name as typed.
    std::string name;
};
