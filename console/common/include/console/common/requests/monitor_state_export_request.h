// MonitorStateExportRequest: the operator exports the states of the monitors below an object to
// Excel (the monitor tree's export row of a device or group). The dialog is CMoniStatToExcelDlg,
// owned by the controls area.
#pragma once

#include <string>

struct MonitorStateExportRequest {
    // In: the object whose monitors are exported (a device or a group) and its kind (2, 3).
    std::string id;
    int kind = 0;
};
