// TopNDeviceSample: one device of a TopN device report's computation: its id and display name,
// its values (owned, in the order its monitors and the definition's indicators give them) and
// its value of the sort indicator, when it has one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/reports/topndevice/topn_device_value.h"

struct TopNDeviceSample {
    std::string id;
    std::string name;
    std::vector<std::unique_ptr<TopNDeviceValue>> values;
    vorn::VariableData sortValue;
    int hasSortValue = 0;
};
