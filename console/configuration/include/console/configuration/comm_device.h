// CDevice: one common device, a device type kept under a name and a description of the user's
// own; also the record of a category item on the common-devices page (only ParentLabel and
// ParentPath). Stored as a key of a common-device list with the six text properties.
#pragma once

#include <string>

struct CDevice {
    // The name of the device's sub-key under its list ("Device%d"; "1" for a device of the shared
    // list; empty while not written).
    std::string key;
    std::string Label;
    std::string ParentLabel;
    std::string Path;  // the device type's path under EntityTemplate
    std::string ParentPath;
    std::string Des;
    std::string Icon;
    void* item = nullptr;  // the page's tree item that shows it (not stored)
};
