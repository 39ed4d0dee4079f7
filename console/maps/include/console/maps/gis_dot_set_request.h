// GisDotSetRequest: the operator picks the topology map a new GIS point stands for and may have
// its state worked out. The dialog is CGisDotSetDlg, owned by the map editors' area; unregistered,
// RunDialog answers -1 and nothing changes.
#pragma once

#include <string>

class CTopoTree;

struct GisDotSetRequest {
    // In: the tree of topology maps to choose from (the document's).
    CTopoTree* tree = nullptr;
    // Out, after IDOK: the chosen map's id and label, and the state worked out for it (0 when
    // the operator did not ask for it).
    std::string mapId;
    std::string mapLabel;
    int state = 0;
};
