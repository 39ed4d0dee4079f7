// DevReportDefinition: one device report definition, the sub-key "S_DEVR<n>" of "DeviceReport"
// in ZQ_INI: its title, description, period kind (0 daily, 1 weekly, 2 monthly), the ids of the
// devices it covers, and the reports built for it (owned). `maxId` is the definition key's own
// counter as last read, used only to tell whether the web service added reports.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "console/reports/devreport/dev_report_data_item.h"
#include "foundation/values/variable_data.h"

struct DevReportDefinition {
    std::int32_t nId = 0;
    std::int32_t maxId = -1;
    std::string title;
    std::string description;
    std::int32_t type = 0;
    vorn::VariableData updatetime;
    std::vector<std::unique_ptr<DevReportDataItem>> items;
    std::vector<std::string> devices;
};
