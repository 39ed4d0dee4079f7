// DeviceSetRequest: the operator fills in a new device of a chosen device type (the type comes
// from AddDeviceRequest). The dialog is CDeviceSetDlg, or CUnixDeviceDialog for the Unix server
// types, owned by the configuration area. The dialog makes the device's object on OK and writes
// nothing to the server; the opener adds it under its parent (CHqDataDocoment::AddMonitor).
// Editing an existing device is EditDeviceRequest.
#pragma once

#include <memory>
#include <string>

#include "console/data/comm_obj.h"

struct DeviceSetRequest {
    // In: the id of the node the device goes under (carried for the opener), the dialog's
    // title, the device type's template path, whether the Unix server dialog is the one, and 1
    // for the syslog passive device (no advanced page, no property pages).
    std::string parentId;
    std::string title;
    std::string templateName;
    bool unixServer = false;
    int syslogFlag = 0;
    // Out, after IDOK: the new device's object, which the opener takes over (it hands it to the
    // data document, or frees it). Any other result leaves it empty.
    std::unique_ptr<CCommObj> device;
};
