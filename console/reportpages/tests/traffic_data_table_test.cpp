// The traffic data table's cells from slot averages made in the test.
#include "console/reportpages/traffic/traffic_data_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace traffic_data_table_test {

using Rows = std::vector<std::vector<std::string>>;

// Slots are half an hour apart and labelled by index, so a row in the table can be matched to its
// slot by its first cell.
TrafficTimeAxis Axis(int slots) {
    TrafficTimeAxis axis;
    for (int i = 0; i < slots; ++i) {
        axis.slotTimes.push_back(1764727220 + i * 1800);
        axis.labels.push_back("slot " + std::to_string(i));
    }
    return axis;
}

// Sent averages are passed as negative numbers, the form the table prints them in.
void Averages(CTrafficMonitor& monitor, std::vector<double> received, std::vector<double> sent) {
    monitor.m_receiveAverages = std::move(received);
    monitor.m_sendAverages = std::move(sent);
}

const std::array<std::string, 3> kHeads = {"In", "Out", "Sum"};

// Three slots give two data rows: the last slot's zeros appear nowhere in the expected cells.
TEST(TrafficDataTableTest, LaysOutHeadersAndOneRowPerSlotButTheLast) {
    CTrafficMonitor a, b, fresh;
    Averages(a, {10, 2.5, 0}, {-4, -1.125, 0});
    Averages(b, {0.004, 7, 0}, {0, -3, 0});
    // `fresh` was listed after the build: no averages.
    const TrafficDataTable table =
        MakeTrafficDataTable({{"core", "eth0", &a}, {"edge", "eth1", &fresh}, {"edge", "eth2", &b}},
                             Axis(3), "Time", kHeads);
    // One time column and three columns for each of the three interfaces: 1 + 3 * 3.
    EXPECT_EQ(table.columns, 10);
    // The interface name stands over the third column of its group, at index 3, 6 and 9. The sum
    // is received minus the negative sent value: 10 - (-4) gives 14.00. Both -1.125 and 3.625 are
    // exact in binary and lie halfway between two decimals; they are expected as -1.12 and 3.62.
    // The interface without averages keeps its three columns, with empty cells.
    const Rows expected = {
        {"", "", "", "core:eth0", "", "", "edge:eth1", "", "", "edge:eth2"},
        {"Time", "In", "Out", "Sum", "In", "Out", "Sum", "In", "Out", "Sum"},
        {"slot 0", "10.00", "-4.00", "14.00", "", "", "", "0.00", "0.00", "0.00"},
        {"slot 1", "2.50", "-1.12", "3.62", "", "", "", "7.00", "-3.00", "10.00"},
    };
    EXPECT_EQ(table.cells, expected);
}

TEST(TrafficDataTableTest, RowsFollowTheSlotCount) {
    struct CountCase {
        int slots;
        std::size_t rows;
    };
    // There are two header rows plus one row per slot but the last, so 5 slots give 6 rows. With 0
    // slots the count must not fall below the headers, hence 2 rows for both 0 and 1.
    for (const CountCase c : {CountCase{0, 2}, {1, 2}, {2, 3}, {5, 6}}) {
        SCOPED_TRACE(c.slots);
        CTrafficMonitor monitor;
        Averages(monitor, std::vector<double>(c.slots, 1.0), std::vector<double>(c.slots, -1.0));
        const TrafficDataTable table =
            MakeTrafficDataTable({{"d", "i", &monitor}}, Axis(c.slots), "Time", kHeads);
        ASSERT_EQ(table.cells.size(), c.rows);
        for (const auto& row : table.cells) EXPECT_EQ(row.size(), 4u);
        // Row 2 is the first data row and exists from two slots on; its sum is 1 - (-1).
        if (c.rows > 2) {
            EXPECT_EQ(table.cells[2][3], "2.00");
        }
    }
}

TEST(TrafficDataTableTest, AveragesShorterThanTheAxisLeaveTheCellsEmpty) {
    CTrafficMonitor stale;
    // Two averages against five slots: the rows of slots 0 and 1 are expected empty too, so a list
    // of the wrong length is not used even in part.
    Averages(stale, {1, 2}, {-1, -2});  // an earlier build of fewer slots
    const TrafficDataTable table =
        MakeTrafficDataTable({{"d", "i", &stale}}, Axis(5), "Time", kHeads);
    ASSERT_EQ(table.cells.size(), 6u);
    for (std::size_t r = 2; r < table.cells.size(); ++r)
        EXPECT_EQ(table.cells[r],
                  (std::vector<std::string>{"slot " + std::to_string(r - 2), "", "", ""}));
}

}  // namespace traffic_data_table_test
