// MonitorIndicate: one indicator of a TopN device report: a return value (its name, which is
// also its field in the monitors' records) of one monitor type (plug-in name), and its place
// among the report's indicators (0, 1, 2 ... in the order chosen), which orders the report's
// value columns.
#pragma once

#include <cstdint>
#include <string>

struct MonitorIndicate {
    std::int32_t order = 0;
    std::string monitorType;
    std::string returnName;
};
