// CBusinessRightDlg: the business-map rights page (template 4215, tab title 34210): rights of
// category "logicmanager" over the logic maps, nested as their tree holds them, stored under
// "Logic_" of the group record.
#pragma once

#include <utility>

#include "console/administration/object_right_dlg.h"
#include "console/administration/right_object_sources.h"

class CBusinessRightDlg : public CObjectRightDlg {
public:
    static constexpr ObjectRightRow kRow = {4215,  34210,          "logicmanager", "Logic",
                                            33728, "NETTOPO_ROOT", "NETTOPO_ROOT", "Logic_"};
    explicit CBusinessRightDlg(RightObjectSource source = &LogicRightObjects)
        : CObjectRightDlg(kRow, std::move(source)) {}
};
