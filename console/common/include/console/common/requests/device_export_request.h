// DeviceExportRequest: the devices of the given types are written to a new Excel workbook, one
// sheet per type with the type's input properties as columns, and left open for the operator
// (the monitor tree's export of a group's devices). The export belongs to the controls area's
// device and monitor workbook.
#pragma once

#include <string>
#include <vector>

struct DeviceExportRequest {
    // In: the group whose devices (below it, through its sub-groups) are exported.
    std::string id;
    // In: the device types to export, each once, in the order they were met; and the server
    // whose templates name their input properties.
    std::vector<std::string> deviceTypes;
    std::string server;
    // Out: the number of devices written (IDOK when the workbook was made).
    int written = 0;
};
