// PickObjectsRequest: the operator ticks objects of one kind in the monitored-object tree (the
// map editors add the picked devices to a map). The dialog is CMonitorDlg, owned by the
// configuration area.
#pragma once

#include <string>
#include <vector>

struct PickObjectsRequest {
    // In: the node kind to pick (TreeData's kinds: 1 monitors, 2 devices).
    int kind = 1;
    // In: ids not offered; their nodes and everything below them are left out of the tree (the
    // map editors pass the objects already on the map).
    std::vector<std::string> excludedIds;
    // In: ids ticked when the dialog opens.
    std::vector<std::string> tickedIds;
    // Out, after IDOK: the ids of the ticked nodes of the kind, in tree order. Any other result
    // leaves it empty.
    std::vector<std::string> pickedIds;
};
