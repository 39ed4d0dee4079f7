// CSimplDeviceType: one category or device type of the device-type trees, read from the local
// copy of `EntityTemplate`. A category carries only its path and label.
#pragma once

#include <cstdint>
#include <string>

struct CSimplDeviceType {
    std::string path;  // the key path under EntityTemplate ("Server\Linux\SSH")
    std::string label;
    std::string description;           // device types only; empty: no tip, no menu, no double-click
    std::string icon;                  // a skin image key (device types only)
    std::int32_t sortOrder = -1;       // zq_isort, -1 without one
    std::int32_t snmpDeviceType = -1;  // the default of its `_snmpdevicetype` field, -1 without one
};
