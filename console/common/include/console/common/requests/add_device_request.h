// AddDeviceRequest: before a device is added, the operator chooses its device type, among the
// common devices (named shortcuts each user keeps) or in the whole device-type tree. The dialog
// is CDeviceAddDlg, owned by the configuration area. It writes nothing about the device; the
// opener then opens the device settings for a new device of the chosen type (DeviceSetRequest).
#pragma once

#include <string>

struct AddDeviceRequest {
    // Out, after IDOK: the chosen entity-template path under `EntityTemplate` (such as
    // "Server\Linux\SSH"; a category's path is a choice too) and its label. Any other result
    // leaves both empty.
    std::string templatePath;
    std::string label;
};
