// The TopN device report's computation by tables: the average over typed records (integer and
// double quotients, 64-bit and float values, non-numeric values, a record without the field),
// the first record's value, the sort value, the devices the objects stand for, the ranking with
// devices lacking a sort value last, the value columns and their headers.
#include "console/reports/topndevice/topn_device_ranking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "console/core/tree_data.h"

namespace topn_device_ranking_test {

using vorn::VariableData;

// Makes one record per value, in the given order, and each record holds `field` alone. An empty
// list gives no records, and asking the result for another field name gives the case of records
// that lack the field.
RecordRows Rows(const std::string& field, const std::vector<VariableData>& values) {
    RecordRows rows;
    for (const VariableData& value : values) {
        RecordRow row;
        row[field] = value;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Both the tag of the result and its number are checked. A positive average of whole 32-bit
// integers stays an integer and is truncated, while the averages that are zero, negative, or drawn
// from 64-bit, float or double values come back as doubles.
TEST(TopNDeviceRankingTest, TheAverageCountsNumbersOnlyAndDividesIntegersOnlyWhenItMay) {
    struct Case {
        const char* name;
        std::vector<VariableData> values;
        int type;
        double value;
    };
    // 3, 4, 4 sum to 11, and 11 / 3 gives the integer 3. Three times 2000000000 sums to
    // 6000000000, which no 32-bit integer holds, so the sum needs a wider type for the quotient to
    // come out right. In the last row the divisor is the count of numbers: (5 + 7) / 2 is 6, not
    // 12 / 4.
    const Case cases[] = {
        {"integers", {VariableData(3), VariableData(4), VariableData(4)}, VariableData::kInt, 3},
        {"doubles", {VariableData(1.5), VariableData(2.0)}, VariableData::kDouble, 1.75},
        {"zeros", {VariableData(0), VariableData(0)}, VariableData::kDouble, 0.0},
        {"negative integers", {VariableData(-2), VariableData(-4)}, VariableData::kDouble, -3.0},
        {"integer and double", {VariableData(3), VariableData(1.5)}, VariableData::kDouble, 2.25},
        {"64-bit",
         {VariableData(static_cast<std::int64_t>(6000000000LL)), VariableData(2)},
         VariableData::kDouble,
         3000000001.0},
        {"float", {VariableData(2.5f), VariableData(3)}, VariableData::kDouble, 2.75},
        {"32-bit overflow",
         {VariableData(2000000000), VariableData(2000000000), VariableData(2000000000)},
         VariableData::kInt,
         2000000000},
        {"text and empty skipped",
         {VariableData("busy"), VariableData(), VariableData(5), VariableData(7)},
         VariableData::kInt,
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VariableData out;
        ASSERT_TRUE(topn_device::AverageOf(Rows("v", c.values), "v", out));
        // The tag is asserted first because it decides which getter may be read below.
        ASSERT_EQ(out.GetType(), c.type);
        // The expected number is kept as a double, which holds 2000000000 exactly, so the cast
        // back to int loses nothing.
        if (c.type == VariableData::kInt)
            EXPECT_EQ(out.GetInt(), static_cast<int>(c.value));
        else
            EXPECT_DOUBLE_EQ(out.GetDouble(), c.value);
    }
}

// A gap in the records ends the average instead of being skipped, and a failed call must leave the
// caller's output as it was.
TEST(TopNDeviceRankingTest, TheScanStopsAtTheFirstRecordWithoutTheField) {
    RecordRows rows = Rows("v", {VariableData(10)});
    rows.push_back(RecordRow{{"other", VariableData(1)}});
    rows.push_back(RecordRow{{"v", VariableData(1000)}});
    VariableData out;
    ASSERT_TRUE(topn_device::AverageOf(rows, "v", out));
    // Only the first record counts. Skipping the gap and going on to 1000 would give (10 + 1000) /
    // 2 = 505.
    EXPECT_EQ(out.GetInt(), 10);
    // Nothing numeric: the first record's own value; no records or no field: none.
    ASSERT_TRUE(topn_device::AverageOf(Rows("v", {VariableData("down")}), "v", out));
    EXPECT_STREQ(out.GetString(), "down");
    // Preset to 42 so that a write by either failing call below would show.
    VariableData untouched(42);
    EXPECT_FALSE(topn_device::AverageOf({}, "v", untouched));
    EXPECT_FALSE(topn_device::AverageOf(Rows("w", {VariableData(1)}), "v", untouched));
    EXPECT_EQ(untouched.GetInt(), 42);
}

// Builds a definition with two Cpu indicators and one Ping indicator, sorted by Cpu usage. With
// `calc` 0 the tests expect averages, with 1 the first record's value. The sort indicator is
// written through the pointer the new item already holds. Samples refer to the entries of
// `lstMonitor` by address, so the definition has to outlive them.
std::unique_ptr<TopNDeviceItem> Definition(int calc) {
    auto item = std::make_unique<TopNDeviceItem>();
    item->calc = calc;
    item->lstMonitor.push_back(
        std::make_unique<MonitorIndicate>(MonitorIndicate{0, "Cpu", "usage"}));
    item->lstMonitor.push_back(
        std::make_unique<MonitorIndicate>(MonitorIndicate{1, "Cpu", "load"}));
    item->lstMonitor.push_back(
        std::make_unique<MonitorIndicate>(MonitorIndicate{2, "Ping", "rtt"}));
    *item->sortMonitor = MonitorIndicate{0, "Cpu", "usage"};
    return item;
}

// Usage is stored as a double and load as an int, so one set of records takes the average through
// both kinds of division: {10, 1}, {20, 2} gives 15.0 for usage and 1 for load.
RecordRows CpuRecords(std::vector<std::pair<double, int>> values) {
    RecordRows rows;
    for (const auto& [usage, load] : values)
        rows.push_back(RecordRow{{"usage", VariableData(usage)}, {"load", VariableData(load)}});
    return rows;
}

// Covers what one call adds to a sample, with and without records, for both values of `calc`.
TEST(TopNDeviceRankingTest, AMonitorGivesItsTypesIndicatorsAndTheSortValue) {
    auto average = Definition(0);
    TopNDeviceSample sample;
    topn_device::AddMonitorValues(sample, *average, "Cpu", CpuRecords({{10, 1}, {20, 2}}));
    ASSERT_EQ(sample.values.size(), 2u) << "only the Cpu indicators";
    // Compared by address: a value points at the definition's own entry, not at an equal one.
    EXPECT_EQ(sample.values[0]->indicator, average->lstMonitor[0].get());
    EXPECT_DOUBLE_EQ(sample.values[0]->value.GetDouble(), 15.0);
    EXPECT_EQ(sample.values[1]->value.GetInt(), 1) << "3 / 2 in integers";
    ASSERT_EQ(sample.hasSortValue, 1);
    // Same number as the usage value, since the definition sorts by Cpu usage.
    EXPECT_DOUBLE_EQ(sample.sortValue.GetDouble(), 15.0);
    // A monitor without records: the values are there, empty, and there is no sort value.
    TopNDeviceSample none;
    topn_device::AddMonitorValues(none, *average, "Cpu", {});
    ASSERT_EQ(none.values.size(), 2u);
    EXPECT_EQ(none.values[0]->value.GetType(), VariableData::kEmpty);
    EXPECT_EQ(none.hasSortValue, 0);
    // A type the definition does not name gives nothing.
    TopNDeviceSample other;
    topn_device::AddMonitorValues(other, *average, "Disk", CpuRecords({{1, 1}}));
    EXPECT_TRUE(other.values.empty());

    // With `calc` 1 the later record has no influence: usage is 30, where the average would be
    // 64.5.
    auto first = Definition(1);
    TopNDeviceSample firsts;
    topn_device::AddMonitorValues(firsts, *first, "Cpu", CpuRecords({{30, 3}, {99, 9}}));
    ASSERT_EQ(firsts.values.size(), 2u);
    EXPECT_DOUBLE_EQ(firsts.values[0]->value.GetDouble(), 30.0);
    EXPECT_DOUBLE_EQ(firsts.sortValue.GetDouble(), 30.0);
    // Differs from `calc` 0 above, where the same empty input still left two empty values in the
    // sample.
    TopNDeviceSample empty;
    topn_device::AddMonitorValues(empty, *first, "Cpu", {});
    EXPECT_TRUE(empty.values.empty()) << "calc 1 without records gives no values";
    EXPECT_EQ(empty.hasSortValue, 0);
}

// Makes a sample with an id and, if `sort` is not null, a sort value. The value and its flag are
// set together, because the ranking places a sample without the flag last.
std::unique_ptr<TopNDeviceSample> Sample(const std::string& id, const VariableData* sort) {
    auto sample = std::make_unique<TopNDeviceSample>();
    sample->id = id;
    if (sort != nullptr) {
        sample->sortValue = *sort;
        sample->hasSortValue = 1;
    }
    return sample;
}

// Samples with equal sort values keep their input order in both directions. Sorting upwards and
// then reversing the list would fail here, as it would put "three again" before "three" and the
// samples without a value first.
TEST(TopNDeviceRankingTest, DevicesRankByTheirSortValueAndThoseWithoutOneComeLast) {
    // Integers and doubles are mixed on purpose of the check: 0.5, 3 and 10.0 have to rank by
    // number, whatever their tags.
    const VariableData three(3), half(0.5), ten(10.0), alsoThree(3);
    // 0 ranks the smallest value first, 1 the largest.
    for (int sort : {0, 1}) {
        std::vector<std::unique_ptr<TopNDeviceSample>> samples;
        samples.push_back(Sample("none1", nullptr));
        samples.push_back(Sample("three", &three));
        samples.push_back(Sample("half", &half));
        samples.push_back(Sample("none2", nullptr));
        samples.push_back(Sample("ten", &ten));
        samples.push_back(Sample("three again", &alsoThree));
        topn_device::SortSamples(samples, sort);
        std::vector<std::string> order;
        for (const auto& s : samples) order.push_back(s->id);
        const std::vector<std::string> expected =
            sort == 0
                ? std::vector<std::string>{"half", "three", "three again", "ten", "none1", "none2"}
                : std::vector<std::string>{"ten", "three", "three again", "half", "none1", "none2"};
        EXPECT_EQ(order, expected) << "sort " << sort;
    }
}

// Values of different tags never compare, NaN compares with nothing: the ranking still gives
// one arrangement whatever order the samples came in (numbers, then NaN, then texts, then the
// samples without a sort value), and a large unsorted set ranks stably.
TEST(TopNDeviceRankingTest, MixedSortValuesGiveOneArrangementWhateverTheInputOrder) {
    const VariableData three(3), half(0.5), nan(std::nan("")), textA("a"), textB("b");
    const std::vector<std::pair<std::string, const VariableData*>> inputs = {
        {"three", &three}, {"half", &half}, {"nan", &nan},
        {"b", &textB},     {"a", &textA},   {"none", nullptr}};
    for (int sort : {0, 1}) {
        // The direction turns the order within the numbers and within the texts, but not the order
        // of the groups: NaN stays third and "none" last in both lists.
        const std::vector<std::string> expected =
            sort == 0 ? std::vector<std::string>{"half", "three", "nan", "a", "b", "none"}
                      : std::vector<std::string>{"three", "half", "nan", "b", "a", "none"};
        // Has to start in ascending order: std::next_permutation stops after the last arrangement,
        // so only this start visits all 6! = 720 of them.
        std::vector<int> order = {0, 1, 2, 3, 4, 5};
        do {
            std::vector<std::unique_ptr<TopNDeviceSample>> samples;
            // The samples are built anew for each arrangement, as sorting changes the vector it is
            // given.
            for (int i : order) samples.push_back(Sample(inputs[i].first, inputs[i].second));
            topn_device::SortSamples(samples, sort);
            std::vector<std::string> ids;
            for (const auto& s : samples) ids.push_back(s->id);
            ASSERT_EQ(ids, expected) << "sort " << sort;
        } while (std::next_permutation(order.begin(), order.end()));
    }
    std::vector<std::unique_ptr<TopNDeviceSample>> many;
    std::vector<VariableData> values;
    values.reserve(50000);
    // A fixed seed makes the same data on every run. The unsigned arithmetic wraps modulo 2^32,
    // which is well defined, and the upper half modulo 100 gives keys from 0 to 99. With 50000
    // samples on at most 100 keys, ties are plentiful, which the check of stability needs.
    std::uint32_t seed = 99;
    for (int i = 0; i < 50000; ++i) {
        seed = seed * 1103515245u + 12345u;
        values.emplace_back(static_cast<int>((seed >> 16) % 100));
    }
    // The addresses are taken after the filling loop has ended, so no growth of `values` can move
    // the elements. The id is the input position.
    for (int i = 0; i < 50000; ++i) many.push_back(Sample(std::to_string(i), &values[i]));
    topn_device::SortSamples(many, 1);
    for (std::size_t i = 1; i < many.size(); ++i) {
        const int before = many[i - 1]->sortValue.GetInt(), now = many[i]->sortValue.GetInt();
        // Keys may only fall, and within one key the input positions must rise. The ids are
        // compared as numbers, because as text "10" would come before "9".
        ASSERT_TRUE(before > now ||
                    (before == now && std::stoi(many[i - 1]->id) < std::stoi(many[i]->id)))
            << "row " << i;
    }
}

// The tree is root over group and c, group over a and b, with one monitor under a and one under c.
// Objects of any of these levels are turned into devices, without repeats.
TEST(TopNDeviceRankingTest, ObjectsStandForTheirDevicesOnceEach) {
    TreeData root, group, a, b, c, monitorA, monitorC;
    root.m_nType = TreeData::kKindTopGroup;
    group.m_nType = TreeData::kKindGroup;
    for (TreeData* device : {&a, &b, &c}) device->m_nType = TreeData::kKindDevice;
    monitorA.m_nType = monitorC.m_nType = TreeData::kKindMonitor;
    root.SetId("1");
    group.SetId("1.SG.1");
    a.SetId("1.SD.1");
    b.SetId("1.SD.2");
    c.SetId("1.SD.3");
    monitorA.SetId("1.SD.1.SubMonitor.Cpu_1");
    monitorC.SetId("1.SD.3.SubMonitor.Cpu_1");
    // Sets both directions of the link: the child's parent pointer and the parent's list of
    // children.
    const auto link = [](TreeData* child, TreeData* parent) {
        child->m_pParent = parent;
        TreeData::AddChild(child, parent);
    };
    link(&group, &root);
    link(&a, &group);
    link(&b, &group);
    link(&c, &root);
    link(&monitorA, &a);
    link(&monitorC, &c);
    TreeData* all[] = {&root, &group, &a, &b, &c, &monitorA, &monitorC};
    // Gives null for an unknown id such as "gone", which the expansion has to pass over.
    const auto find = [&all](const std::string& id) -> TreeData* {
        for (TreeData* node : all)
            if (node->GetId().str() == id) return node;
        return nullptr;
    };
    const auto ids = [](const std::vector<TreeData*>& nodes) {
        std::vector<std::string> out;
        for (const TreeData* node : nodes) out.push_back(node->GetId().str());
        return out;
    };
    // The first monitor gives 1.SD.1. The group gives 1.SD.1 again, which is dropped, and 1.SD.2.
    // "gone" gives nothing, the second monitor gives 1.SD.3, and the final 1.SD.2 is already
    // there.
    EXPECT_EQ(ids(topn_device::ExpandDevices({"1.SD.1.SubMonitor.Cpu_1", "1.SG.1", "gone",
                                              "1.SD.3.SubMonitor.Cpu_1", "1.SD.2"},
                                             find)),
              (std::vector<std::string>{"1.SD.1", "1.SD.2", "1.SD.3"}));
    EXPECT_EQ(ids(topn_device::ExpandDevices({"1"}, find)),
              (std::vector<std::string>{"1.SD.1", "1.SD.2", "1.SD.3"}));
    // The nodes are locals joined by pointers, so each link made above is undone while both ends
    // still exist, starting from the leaves.
    for (TreeData* node : {&monitorA, &monitorC, &a, &b, &c, &group})
        TreeData::RemoveChild(node, node->m_pParent);
}

// The first sample collects usage 10, load 1, usage 90, load 9, since a second call for the same
// type adds to the values already there.
TEST(TopNDeviceRankingTest, AnIndicatorOfTwoMonitorsOfOneDeviceGetsTwoNumberedColumns) {
    auto definition = Definition(0);
    std::vector<std::unique_ptr<TopNDeviceSample>> samples;
    samples.push_back(std::make_unique<TopNDeviceSample>());
    samples.push_back(std::make_unique<TopNDeviceSample>());
    // The first device has two Cpu monitors, the second one.
    topn_device::AddMonitorValues(*samples[0], *definition, "Cpu", CpuRecords({{10, 1}}));
    topn_device::AddMonitorValues(*samples[0], *definition, "Cpu", CpuRecords({{90, 9}}));
    topn_device::AddMonitorValues(*samples[1], *definition, "Cpu", CpuRecords({{50, 5}}));
    EXPECT_DOUBLE_EQ(samples[0]->sortValue.GetDouble(), 90.0) << "the last one computed";
    // The count for an indicator is the largest number of values one device has for it: devices
    // with 2 and 1 give 2 columns, not 3. The keys are the addresses of the definition's entries.
    const auto columns = topn_device::ColumnCounts(samples);
    ASSERT_EQ(columns.size(), 2u) << "the Ping indicator has no values";
    EXPECT_EQ(columns.at(definition->lstMonitor[0].get()), 2);
    EXPECT_EQ(columns.at(definition->lstMonitor[1].get()), 2);
    EXPECT_EQ(columns.count(definition->lstMonitor[2].get()), 0u);
    struct Case {
        const char* unit;
        int columns;
        int index;
        const char* header;
    };
    // A number is added only if the indicator has more than one column, and it counts from 1, so
    // index 1 gives "2". The unit stands in brackets before the number, and an empty unit leaves
    // the brackets out.
    const Case cases[] = {{"%", 1, 0, "CPU-Usage(%)"},
                          {"", 1, 0, "CPU-Usage"},
                          {"%", 2, 0, "CPU-Usage(%)1"},
                          {"", 2, 1, "CPU-Usage2"}};
    for (const Case& c : cases)
        EXPECT_EQ(topn_device::ColumnHeader("CPU", "Usage", c.unit, c.columns, c.index), c.header);
}

}  // namespace topn_device_ranking_test
