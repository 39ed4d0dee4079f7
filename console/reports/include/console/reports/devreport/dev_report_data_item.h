// DevReportDataItem: one report the web service built for a device report definition, kept as
// the sub-key "datalist<m>" below the definition's key (made by the web service only; the
// console reads and deletes it).
#pragma once

#include <cstdint>
#include <string>

struct DevReportDataItem {
    std::int32_t nId = -1;                  // m of "datalist<m>"
    std::string file;                       // the report's folder on the web service
    std::string time_des;                   // the period as the operator reads it
    std::string healthPercentage = "0.00";  // as the web service wrote it
    std::int32_t type = 0;                  // 0 daily, 1 weekly, 2 monthly
    std::string reserved;                   // kept empty
};
