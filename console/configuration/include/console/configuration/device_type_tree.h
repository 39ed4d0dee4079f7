// ReadDeviceTypes: the device types of the local copy of `EntityTemplate` as the add-device
// dialog offers them, in three levels: type groups, their categories, and the device types of
// each category with their sub-devices beside them.
//
// Groups keep the order the file lists them ("_Comm", the common properties, is never one).
// Categories go by their integer `zqindex`; a taken place moves a category to the next free one
// (5, 5, 6 -> 5, 6, 7), and a category without `zqindex` is not offered. A key whose integer
// `zqishide` is 1 is left out with all below it. Labels, descriptions and icon keys pass through
// the plug-in label translation. A key that cannot be reached is logged and shortens the tree.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/configuration/simpl_device_type.h"

struct DeviceTypeCategory {
    CSimplDeviceType record;  // path and label
    std::vector<CSimplDeviceType> types;
};

struct DeviceTypeGroup {
    std::string label;
    std::vector<DeviceTypeCategory> categories;
};

// The translation of a template text (labels, descriptions, icon keys).
using DeviceTypeTranslate = std::function<std::string(const std::string&)>;

// Reads the tree through a new handle on `EntityTemplate` of the tree file; false (and no
// groups) when the key cannot be opened.
bool ReadDeviceTypes(void*& treeFile, const DeviceTypeTranslate& translate,
                     std::vector<DeviceTypeGroup>& groups);
