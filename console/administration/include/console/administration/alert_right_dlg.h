// CAlertRightDlg: the alert rights page (template 4125, tab title 33281): rights of category
// "alertmanager" over the alerts of the document's alert collection, listed flat, stored under
// "Alert_" of the group record.
#pragma once

#include <utility>

#include "console/administration/object_right_dlg.h"
#include "console/administration/right_object_sources.h"

class CAlertRightDlg : public CObjectRightDlg {
public:
    static constexpr ObjectRightRow kRow = {
        4125, 33281, "alertmanager", "Alert", 33281, "FOLDER_S_GREEN", "FOLDER_S_GREEN", "Alert_"};
    explicit CAlertRightDlg(RightObjectSource source = &AlertRightObjects)
        : CObjectRightDlg(kRow, std::move(source)) {}
};
