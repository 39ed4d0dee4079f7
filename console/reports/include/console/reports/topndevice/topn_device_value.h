// TopNDeviceValue: one value of one indicator for one device of a TopN device report: the
// definition's indicator (not owned), the monitor type (plug-in name) that delivered it, the
// return value's name and the value, empty when none was found.
#pragma once

#include <string>

#include "console/reports/topndevice/monitor_indicate.h"
#include "foundation/values/variable_data.h"

struct TopNDeviceValue {
    const MonitorIndicate* indicator = nullptr;
    std::string pluginName;
    std::string name;
    vorn::VariableData value;
};
