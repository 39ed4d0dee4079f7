/*
 * Lays the slot averages out as a grid of text: row 0 names the interfaces, row 1 holds the column
 * headers, and the data rows start at row 2. Column 0 carries the slot labels, and each interface
 * takes a block of three columns for received, sent and total.
 */
#include "console/reportpages/traffic/traffic_data_table.h"

#include <cstdio>

namespace {

std::string TrafficCell(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Whether the monitor holds averages for every data row of the axis.
bool HasTrafficAverages(const CTrafficMonitor* monitor, int dataRows) {
    // Empty averages count as missing even when dataRows is 0. Both lists must reach dataRows,
    // because the caller indexes them without a further check.
    if (monitor == nullptr || monitor->m_receiveAverages.empty() || monitor->m_sendAverages.empty())
        return false;
    return static_cast<int>(monitor->m_receiveAverages.size()) >= dataRows &&
           static_cast<int>(monitor->m_sendAverages.size()) >= dataRows;
}

}  // namespace

TrafficDataTable MakeTrafficDataTable(const std::vector<TrafficTableInterface>& interfaces,
                                      const TrafficTimeAxis& axis, const std::string& slotHeader,
                                      const std::array<std::string, 3>& directionHeaders) {
    TrafficDataTable table;
    table.columns = 1 + 3 * static_cast<int>(interfaces.size());
    // The last slot time only closes the range, so 13 slots give 12 data rows. Fewer than two
    // slots leave just the two header rows.
    const int dataRows = axis.SlotCount() >= 2 ? axis.SlotCount() - 1 : 0;
    table.cells.assign(2 + dataRows, std::vector<std::string>(table.columns));
    table.cells[1][0] = slotHeader;
    for (int i = 0; i < dataRows; ++i) table.cells[2 + i][0] = axis.labels[i];
    for (std::size_t m = 0; m < interfaces.size(); ++m) {
        const TrafficTableInterface& item = interfaces[m];
        // The second interface (m = 1) starts at column 4, and its name goes to column 6, the last
        // of its block.
        const int first = 1 + 3 * static_cast<int>(m);
        table.cells[0][first + 2] = item.device + ":" + item.name;
        for (int d = 0; d < 3; ++d) table.cells[1][first + d] = directionHeaders[d];
        // The headers are already written here, so an interface without averages keeps its columns
        // with empty cells.
        if (!HasTrafficAverages(item.monitor, dataRows)) continue;
        for (int i = 0; i < dataRows; ++i) {
            const double received = item.monitor->m_receiveAverages[i];
            const double sent = item.monitor->m_sendAverages[i];
            std::vector<std::string>& row = table.cells[2 + i];
            row[first] = TrafficCell(received);
            row[first + 1] = TrafficCell(sent);
            // Sent averages are stored negated, so the subtraction adds the two amounts: 12
            // received and -3 sent give 15.
            row[first + 2] = TrafficCell(received - sent);
        }
    }
    return table;
}
