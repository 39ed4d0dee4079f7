// A parameter's records to slots and statistics, the texts of its row, the average table's
// cells and the summary.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "console/common/one_param.h"
#include "console/pages/report/history_cells.h"
#include "console/pages/report/history_slots.h"

namespace history_slots_test {

// Builds small record sets in memory, loads them into a parameter and checks the slots, state
// counts, statistics and formatted cells that come out. Row makes one record and Loaded turns a
// record set into a fresh parameter, so no case sees another's state. Times and values are
// parallel vectors, so a record without a usable value needs a marker in its place. That marker is
// compared with == inside vectors, so it must be a number equal to itself. The two
// HistoryCellsTest tests skip the loading and pass plain numbers to the cell helpers.
const double nv = kHistoryNoValue;

// One record: time, state, and the field "Data1" when `value` is given.
RecordRow Row(std::int64_t time, int state, const vorn::VariableData* value = nullptr) {
    // A null value leaves the key "Data1" out of the record altogether, which is the case
    // MissingField decides on. A field that is present but holds an unusable type is tested apart,
    // by passing a pointer to such a value.
    RecordRow row;
    vorn::VariableData when;
    when.SetTimeFace(vorn::TimeFace(time));
    row["zq_monitortime"] = when;
    row["zq_stat"] = vorn::VariableData(state);
    if (value != nullptr) row["Data1"] = *value;
    return row;
}

// The local value is copied into the record before the call returns, so handing over its address
// leaves nothing dangling.
RecordRow Row(std::int64_t time, int state, double value) {
    const vorn::VariableData data(value);
    return Row(time, state, &data);
}

// A parameter of the field "Data1" loaded from `rows`.
std::unique_ptr<COneParam> Loaded(const RecordRows& rows, double scale, MissingField missing) {
    // LoadHistorySlots gets no field name or scale of its own, so both must be set on the
    // parameter before the load.
    auto param = std::make_unique<COneParam>("avgreport");
    param->m_strField = "Data1";
    param->m_dScale = scale;
    LoadHistorySlots(rows, missing, param.get());
    return param;
}

// The record at 200 has state 2 and no field. Dropped leaves two slots, NoValue leaves three with
// the marker in the middle, and everything counted by state is the same for both.
TEST(HistorySlotsTest, ARecordWithoutTheFieldIsDroppedOrGivesAGap) {
    const RecordRows rows{Row(300, 1, 10.0), Row(200, 2), Row(100, 1, 20.0)};
    const auto original = Loaded(rows, 1.0, MissingField::Dropped);
    EXPECT_EQ(original->m_times, (std::vector<std::int64_t>{300, 100}));
    EXPECT_EQ(original->m_values, (std::vector<double>{10, 20}));
    EXPECT_EQ(original->m_nCount, 2);
    const auto statistical = Loaded(rows, 1.0, MissingField::NoValue);
    EXPECT_EQ(statistical->m_times, (std::vector<std::int64_t>{300, 200, 100}));
    EXPECT_EQ(statistical->m_values, (std::vector<double>{10, nv, 20}));
    EXPECT_EQ(statistical->m_nCount, 3);
    for (const COneParam* param : {original.get(), statistical.get()}) {
        // The record without the field still counts for its state.
        EXPECT_EQ(param->m_nCount1, 2);
        EXPECT_EQ(param->m_nCount2, 1);
        // The gap adds nothing to the sum or the divisor: (10 + 20) / 2 is 15, where dividing by
        // three records would give 10.
        EXPECT_EQ(param->m_dAvg, 15);
    }
}

// Raw values 20 and 10 at scale 2 give the slots 40 and 20, while average, maximum and minimum
// stay 15, 20 and 10.
TEST(HistorySlotsTest, SlotsAreScaledAndTheStatisticsStayRaw) {
    struct Case {
        const char* name;
        RecordRows rows;
        double scale;
        std::vector<double> values;
        std::array<double, 3> averageMaximumMinimum;
        // Three shares in percent come first, for state 1, state 2, and states 3 and 4 together,
        // then average, maximum and minimum. State 5 enters no share.
        std::array<std::string, 6> cells;
    };
    const vorn::VariableData text("n/a");
    const vorn::VariableData int32(7);
    // 2 to the power of 40 does not fit in 32 bits, so a load that narrowed it to int would lose
    // the value.
    const vorn::VariableData int64(std::int64_t{1} << 40);
    const vorn::VariableData single(2.5f);
    const vorn::VariableData shortValue(short{3});
    const double big = 1099511627776.0;
    // The extremes are chosen to catch a wrong starting value: a maximum begun at 0 would hide -3,
    // and a minimum begun at 100 would hide 150. In states 4 and 5 the slot gets the marker
    // although the record carries a number.
    const Case cases[] = {
        {"scale 2",
         {Row(2, 1, 20.0), Row(1, 1, 10.0)},
         2.0,
         {40, 20},
         {15, 20, 10},
         {"100.00", "0.00", "0.00", "15.00", "20.00", "10.00"}},
        {"maxima below zero",
         {Row(2, 1, -3.0), Row(1, 2, -5.0)},
         1.0,
         {-3, -5},
         {-4, -3, -5},
         {"50.00", "50.00", "0.00", "-4.00", "-3.00", "-5.00"}},
        {"minima above a hundred",
         {Row(2, 1, 150.0), Row(1, 3, 200.0)},
         1.0,
         {150, 200},
         {175, 200, 150},
         {"50.00", "0.00", "50.00", "175.00", "200.00", "150.00"}},
        {"every record in state 4",
         {Row(2, 4, 5.0), Row(1, 4, 6.0)},
         1.0,
         {nv, nv},
         {0, 0, 0},
         {"0.00", "0.00", "100.00", "0.00", "0.00", "0.00"}},
        {"every record disabled",
         {Row(2, 5, 5.0), Row(1, 5, 6.0)},
         1.0,
         {nv, nv},
         {0, 0, 0},
         {"", "", "", "", "", ""}},
        {"a text is no value and not counted",
         {Row(2, 1, &text), Row(1, 1, 10.0)},
         1.0,
         {nv, 10},
         {10, 10, 10},
         {"100.00", "0.00", "0.00", "10.00", "10.00", "10.00"}},
        {"integers and floats count, shorts do not",
         {Row(4, 1, &int32), Row(3, 1, &int64), Row(2, 1, &single), Row(1, 1, &shortValue)},
         1.0,
         {7, big, 2.5, nv},
         {(7 + big + 2.5) / 3, big, 2.5},
         {"100.00", "0.00", "0.00", "366503875928.50", "1099511627776.00", "2.50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto param = Loaded(c.rows, c.scale, MissingField::NoValue);
        EXPECT_EQ(param->m_values, c.values);
        // The average comes from a division, for instance by three in the last case, so it is
        // compared with a tolerance. Maximum and minimum are picked values and must match exactly.
        EXPECT_DOUBLE_EQ(param->m_dAvg, c.averageMaximumMinimum[0]);
        EXPECT_EQ(param->m_dMax, c.averageMaximumMinimum[1]);
        EXPECT_EQ(param->m_dMin, c.averageMaximumMinimum[2]);
        // Empty and "0.00" differ in meaning: records in state 4 are counted but have no values,
        // so they print zeros, while records in state 5 are not counted and leave the whole row
        // empty.
        EXPECT_EQ(ParameterStatisticCells(*param), c.cells);
    }
}

TEST(HistorySlotsTest, ANewLoadReplacesTheLastOne) {
    auto param = Loaded({Row(2, 1, 4.0), Row(1, 3, 8.0)}, 1.0, MissingField::NoValue);
    // The same parameter is loaded again with no records, so slots, counts and the maximum of 8
    // from the first load must all go.
    LoadHistorySlots({}, MissingField::NoValue, param.get());
    EXPECT_TRUE(param->m_times.empty());
    EXPECT_EQ(param->m_nCount, 0);
    EXPECT_EQ(param->m_nCount1 + param->m_nCount3, 0);
    EXPECT_EQ(param->m_dMax, 0);
    EXPECT_EQ(ParameterStatisticCells(*param)[0], "");
}

TEST(HistorySlotsTest, RecordsOutOfOrderAreSortedNewestFirst) {
    // Two records share the time 300. Their values must come out as 3, 4, the order they were
    // given in, so the sort has to be stable.
    const RecordRows rows{Row(100, 1, 1.0), Row(300, 1, 3.0), Row(200, 1, 2.0), Row(300, 1, 4.0)};
    const auto param = Loaded(rows, 1.0, MissingField::NoValue);
    EXPECT_EQ(param->m_times, (std::vector<std::int64_t>{300, 300, 200, 100}));
    EXPECT_EQ(param->m_values, (std::vector<double>{3, 4, 2, 1}));
}

TEST(HistorySlotsTest, ARecordWithoutATimeOrStateStillGivesASlot) {
    // The time is left out and becomes 0. State 0 is not counted, yet it does not blank the value
    // as states 4 and 5 do: the slot still holds 5.
    RecordRow bare;
    bare["Data1"] = vorn::VariableData(5.0);
    bare["zq_stat"] = vorn::VariableData("1");  // not an integer: state 0
    const auto param = Loaded({bare}, 1.0, MissingField::Dropped);
    EXPECT_EQ(param->m_times, std::vector<std::int64_t>{0});
    EXPECT_EQ(param->m_values, std::vector<double>{5});
    EXPECT_EQ(param->m_nCount1 + param->m_nCount2 + param->m_nCount3, 0);
    EXPECT_EQ(ParameterStatisticCells(*param)[3], "");  // no counted state: the row stays empty
}

TEST(HistoryCellsTest, TheAverageTableShowsUnscaledValuesAndNothingForScaleZero) {
    EXPECT_EQ(AverageTableCell(150, 10), "15.00");
    EXPECT_EQ(AverageTableCell(-7, 2), "-3.50");
    EXPECT_EQ(AverageTableCell(0, 1), "0.00");
    // A scale of zero gives an empty text instead of a division by zero.
    EXPECT_EQ(AverageTableCell(42, 0), "");
}

TEST(HistoryCellsTest, TheSummaryStartsFromTheFirstRowAndNeedsOne) {
    EXPECT_FALSE(SummarizeParameters({}).has_value());
    // Each row holds average, maximum and minimum. The averages are averaged, (-4 - 2) / 2 = -3,
    // while the extremes are taken over the rows. Starting from 0 instead of the first row would
    // report a maximum of 0.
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
