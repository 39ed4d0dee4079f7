// CTopoRightDlg: the topology-map rights page (template 4127, tab title 33415): rights of category
// "PhyTopo" over the topology maps, nested as their tree holds them, stored under "Topo_" of the
// group record.
#pragma once

#include <utility>

#include "console/administration/object_right_dlg.h"
#include "console/administration/right_object_sources.h"

class CTopoRightDlg : public CObjectRightDlg {
public:
    static constexpr ObjectRightRow kRow = {4127,  33415,          "PhyTopo",      "Topo",
                                            33772, "NETTOPO_ROOT", "NETTOPO_ROOT", "Topo_"};
    explicit CTopoRightDlg(RightObjectSource source = &TopoRightObjects)
        : CObjectRightDlg(kRow, std::move(source)) {}
};
