// MapLabelRequest: the operator edits the label of a topology map. The dialog is
// CEditTopoLableDialog, owned by the map editors' area.
#pragma once

#include <string>

struct MapLabelRequest {
    // In: the label shown. Out, after a nonzero result: the label as edited.
    std::string label;
};
