// TopNDeviceItem: one TopN device report definition: the chosen objects of the monitored-object
// tree (devices, groups or monitors), the chosen indicators, the one that orders the devices,
// how many devices are shown, how a value is computed (calc 1: the first record of the range;
// anything else: the average) and the order (sort 0 ascending, 1 descending). Stored as
// "TopnDevcie\TopN<nId>" (CTopNDeivceData); nId is -1 while it is not stored. The item owns its
// indicators.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "console/reports/topndevice/monitor_indicate.h"

struct TopNDeviceItem {
    std::int32_t nId = -1;
    std::string title;
    std::int32_t count = 0;
    std::unique_ptr<MonitorIndicate> sortMonitor = std::make_unique<MonitorIndicate>();
    std::int32_t calc = 0;
    std::int32_t sort = 0;
    std::vector<std::string> lstDeivce;
    std::vector<std::unique_ptr<MonitorIndicate>> lstMonitor;
};
