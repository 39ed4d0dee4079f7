// The cells of the traffic report's data table, made from a build's slot averages: two header
// rows, then one row per slot but the closing one. Interface m (counting only rows that carry an
// interface) owns columns 3m+1 to 3m+3: its "device:interface" title above the third, then the
// received, sent and sum headers, then per slot "%.2f" of the received average, the sent one
// (stored negated, so negative) and their difference (the traffic of both directions). An
// interface without averages of this build (listed since) keeps its headers and empty cells.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "console/reportpages/traffic/traffic_time_axis.h"
#include "console/reports/traffic/traffic_monitor.h"

// Column widths and alignment of the table.
inline constexpr int kTrafficTableFirstColumnWidth = 100;  // left-aligned
inline constexpr int kTrafficTableValueColumnWidth = 80;   // right-aligned

struct TrafficTableInterface {
    std::string device;  // the device's name
    std::string name;    // the interface's name
    const CTrafficMonitor* monitor = nullptr;
};

struct TrafficDataTable {
    int columns = 1;
    std::vector<std::vector<std::string>> cells;  // rows of `columns` cells
};

// `slotHeader` heads column 0 of row 1; `directionHeaders` the received, sent and sum columns.
TrafficDataTable MakeTrafficDataTable(const std::vector<TrafficTableInterface>& interfaces,
                                      const TrafficTimeAxis& axis, const std::string& slotHeader,
                                      const std::array<std::string, 3>& directionHeaders);
