// A parameter's records to slots and statistics, the texts of its row, the average table's
// cells and the summary.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "console/pages/report/history_cells.h"
#include "console/pages/report/history_slots.h"

namespace history_slots_test {

const double nv = kHistoryNoValue;

// One record: time, state, and the field "Data1" when `value` is given.
RecordRow Row(std::int64_t time, int state, const vorn::VariableData* value = nullptr) {
    RecordRow row;
    vorn::VariableData when;
    when.SetTimeFace(vorn::TimeFace(time));
    row["zq_monitortime"] = when;
    row["zq_stat"] = vorn::VariableData(state);
    if (value != nullptr) row["Data1"] = *value;
    return row;
}

RecordRow Row(std::int64_t time, int state, double value) {
    const vorn::VariableData data(value);
    return Row(time, state, &data);
}

TEST(HistorySlotsTest, ARecordWithoutTheFieldIsDroppedOrGivesAGap) {
    const RecordRows rows{Row(300, 1, 10.0), Row(200, 2), Row(100, 1, 20.0)};
    const HistorySlots original = BuildHistorySlots(rows, "Data1", 1.0, MissingField::Dropped);
    EXPECT_EQ(original.times, (std::vector<std::int64_t>{300, 100}));
    EXPECT_EQ(original.values, (std::vector<double>{10, 20}));
    const HistorySlots statistical = BuildHistorySlots(rows, "Data1", 1.0, MissingField::NoValue);
    EXPECT_EQ(statistical.times, (std::vector<std::int64_t>{300, 200, 100}));
    EXPECT_EQ(statistical.values, (std::vector<double>{10, nv, 20}));
    for (const HistorySlots* slots : {&original, &statistical}) {
        // The record without the field still counts for its state.
        EXPECT_EQ(slots->counters[0], 2);
        EXPECT_EQ(slots->counters[1], 1);
        EXPECT_EQ(slots->valueCount, 2);
        EXPECT_EQ(slots->average, 15);
    }
}

TEST(HistorySlotsTest, SlotsAreScaledAndTheStatisticsStayRaw) {
    struct Case {
        const char* name;
        RecordRows rows;
        double scale;
        std::vector<double> values;
        double average, maximum, minimum;
        std::int64_t counted;
        std::array<std::string, 6> cells;
    };
    const vorn::VariableData text("n/a");
    const vorn::VariableData int32(7);
    const vorn::VariableData int64(std::int64_t{1} << 40);
    const vorn::VariableData single(2.5f);
    const vorn::VariableData shortValue(short{3});
    const Case cases[] = {
        {"scale 2",
         {Row(2, 1, 20.0), Row(1, 1, 10.0)},
         2.0,
         {40, 20},
         15,
         20,
         10,
         2,
         {"100.00", "0.00", "0.00", "15.00", "20.00", "10.00"}},
        {"maxima below zero",
         {Row(2, 1, -3.0), Row(1, 2, -5.0)},
         1.0,
         {-3, -5},
         -4,
         -3,
         -5,
         2,
         {"50.00", "50.00", "0.00", "-4.00", "-3.00", "-5.00"}},
        {"minima above a hundred",
         {Row(2, 1, 150.0), Row(1, 3, 200.0)},
         1.0,
         {150, 200},
         175,
         200,
         150,
         2,
         {"50.00", "0.00", "50.00", "175.00", "200.00", "150.00"}},
        {"every record in state 4",
         {Row(2, 4, 5.0), Row(1, 4, 6.0)},
         1.0,
         {nv, nv},
         0,
         0,
         0,
         0,
         {"0.00", "0.00", "100.00", "0.00", "0.00", "0.00"}},
        {"every record disabled",
         {Row(2, 5, 5.0), Row(1, 5, 6.0)},
         1.0,
         {nv, nv},
         0,
         0,
         0,
         0,
         {"", "", "", "", "", ""}},
        {"a text is no value",
         {Row(2, 1, &text), Row(1, 1, 10.0)},
         1.0,
         {nv, 10},
         10,
         10,
         10,
         1,
         {"100.00", "0.00", "0.00", "10.00", "10.00", "10.00"}},
        {"integers and floats count, shorts do not",
         {Row(4, 1, &int32), Row(3, 1, &int64), Row(2, 1, &single), Row(1, 1, &shortValue)},
         1.0,
         {7, 1099511627776.0, 2.5, nv},
         (7 + 1099511627776.0 + 2.5) / 3,
         1099511627776.0,
         2.5,
         3,
         {"100.00", "0.00", "0.00", "366503875928.50", "1099511627776.00", "2.50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HistorySlots slots =
            BuildHistorySlots(c.rows, "Data1", c.scale, MissingField::NoValue);
        EXPECT_EQ(slots.values, c.values);
        EXPECT_DOUBLE_EQ(slots.average, c.average);
        EXPECT_EQ(slots.maximum, c.maximum);
        EXPECT_EQ(slots.minimum, c.minimum);
        EXPECT_EQ(slots.valueCount, c.counted);
        EXPECT_EQ(ParameterStatisticCells(slots), c.cells);
    }
}

TEST(HistorySlotsTest, RecordsOutOfOrderAreSortedNewestFirst) {
    const RecordRows rows{Row(100, 1, 1.0), Row(300, 1, 3.0), Row(200, 1, 2.0), Row(300, 1, 4.0)};
    const HistorySlots slots = BuildHistorySlots(rows, "Data1", 1.0, MissingField::NoValue);
    EXPECT_EQ(slots.times, (std::vector<std::int64_t>{300, 300, 200, 100}));
    EXPECT_EQ(slots.values, (std::vector<double>{3, 4, 2, 1}));
}

TEST(HistorySlotsTest, ARecordWithoutATimeOrStateStillGivesASlot) {
    RecordRow bare;
    bare["Data1"] = vorn::VariableData(5.0);
    bare["zq_stat"] = vorn::VariableData("1");  // not an integer: state 0
    const HistorySlots slots = BuildHistorySlots({bare}, "Data1", 1.0, MissingField::Dropped);
    EXPECT_EQ(slots.times, std::vector<std::int64_t>{0});
    EXPECT_EQ(slots.values, std::vector<double>{5});
    EXPECT_EQ(slots.counters[0] + slots.counters[1] + slots.counters[2], 0);
    EXPECT_EQ(ParameterStatisticCells(slots)[3], "");  // no counted state: the row stays empty
}

TEST(HistoryCellsTest, TheAverageTableShowsUnscaledValuesAndNothingForScaleZero) {
    EXPECT_EQ(AverageTableCell(150, 10), "15.00");
    EXPECT_EQ(AverageTableCell(-7, 2), "-3.50");
    EXPECT_EQ(AverageTableCell(0, 1), "0.00");
    EXPECT_EQ(AverageTableCell(42, 0), "");
}

TEST(HistoryCellsTest, TheSummaryStartsFromTheFirstRowAndNeedsOne) {
    EXPECT_FALSE(SummarizeParameters({}).has_value());
    const auto negative = SummarizeParameters({{-4, -3, -5}, {-2, -1, -6}});
    ASSERT_TRUE(negative.has_value());
    EXPECT_EQ(negative->average, -3);
    EXPECT_EQ(negative->maximum, -1);
    EXPECT_EQ(negative->minimum, -6);
    const auto high = SummarizeParameters({{175, 200, 150}});
    ASSERT_TRUE(high.has_value());
    EXPECT_EQ(high->minimum, 150);
    EXPECT_EQ(high->maximum, 200);
}

}  // namespace history_slots_test
