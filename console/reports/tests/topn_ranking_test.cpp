// The TopN ranking from records: state shares, averages over good, warning and error rows,
// the first (newest) record whatever the road's order, mixed tags, the stable sort against the
// exchange sort it replaces, and the shown order by sort and count.
#include "console/reports/topn/topn_ranking.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "console/data/return.h"
#include "console/reports/report_record_order.h"

namespace topn_ranking_test {

// Only the time is required. An optional left empty means the record has no such key at all, which
// lets the cases tell a missing state or value from one that is present and zero.
struct Row {
    std::int64_t time;
    std::optional<int> state;
    std::optional<vorn::VariableData> value;  // "usage"
    std::optional<vorn::VariableData> text;   // "name"
};

// The rows go out in the order given, with no sorting here, so each test decides the order in
// which the ranking meets them.
RecordRows Rows(const std::vector<Row>& rows) {
    RecordRows out;
    for (const Row& r : rows) {
        RecordRow row;
        vorn::VariableData time;
        time.SetTimeFace(vorn::TimeFace(r.time));
        row["zq_monitortime"] = time;
        if (r.state) row["zq_stat"] = vorn::VariableData(*r.state);
        if (r.value) row["usage"] = *r.value;
        if (r.text) row["name"] = *r.text;
        out.push_back(std::move(row));
    }
    return out;
}

class TopNRankingTest : public ::testing::Test {
protected:
    // The list points at the fixture's own members, so it is valid only while the fixture lives.
    // The numeric "usage" is the parameter that gets averaged; "name" is the text one, whose value
    // is carried along beside the figure.
    void SetUp() override {
        usage.m_strName = "usage";
        usage.m_strDataType = "double";
        name.m_strName = "name";
        name.m_strDataType = "text";
        returns = {&usage, &name};
    }
    CReturn usage;
    CReturn name;
    std::list<CReturn*> returns;
};

// Ratio(true) asks for the share of good rows and Ratio(false) for the share of errors. In Param,
// 0 takes the newest record's value and 1 the average; the tests also pass -1 as a kind that is
// neither.
TopNMode Ratio(bool good) { return TopNMode{true, good, -1, ""}; }
TopNMode Param(int calType) { return TopNMode{false, false, calType, "usage"}; }

TEST_F(TopNRankingTest, StateSharesCountRowsWithoutAStateInTheTotalOnly) {
    std::vector<Row> ten;
    // Seven rows of state 1, two of state 3 and one without a state make ten. The shares are 7 /
    // 10 = 70 and 2 / 10 = 20; if the row without a state fell out of the total they would be
    // about 77.8 and 22.2.
    for (int i = 0; i < 7; ++i) ten.push_back({100 + i, 1, {}, {}});
    ten.push_back({200, 3, {}, {}});
    ten.push_back({201, 3, {}, {}});
    ten.push_back({202, std::nullopt, {}, {}});
    struct Case {
        const char* name;
        std::vector<Row> rows;
        bool good;
        double value;
    };
    const Case cases[] = {
        {"7 good of 10", ten, true, 70.0},
        {"2 errors of 10", ten, false, 20.0},
        {"state 4 is an error too", {{1, 4, {}, {}}, {2, 2, {}, {}}}, false, 50.0},
        {"warnings are neither", {{1, 2, {}, {}}}, true, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordRows rows = Rows(c.rows);
        auto result = ComputeTopNResult("m", rows, returns, Ratio(c.good));
        ASSERT_NE(result, nullptr);
        EXPECT_DOUBLE_EQ(result->m_dValue, c.value);
        EXPECT_TRUE(result->m_values.empty());
    }
}

TEST_F(TopNRankingTest, NoRecordsLeaveARatioOutButRankAParameterAtZero) {
    RecordRows none;
    // A share of zero rows has no value, so the result is null and a caller has to check for it. A
    // parameter still yields a result, with value 0, so that the monitor keeps its place in the
    // ranking.
    EXPECT_EQ(ComputeTopNResult("m", none, returns, Ratio(true)), nullptr);
    for (int calType : {0, 1}) {
        auto result = ComputeTopNResult("m", none, returns, Param(calType));
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->m_strMonitorId, "m");
        EXPECT_EQ(result->m_dValue, 0.0);
    }
}

TEST_F(TopNRankingTest, TheAverageTakesGoodWarningAndErrorRowsOnly) {
    using V = vorn::VariableData;
    struct Case {
        const char* name;
        std::vector<Row> rows;
        double value;
        const char* text;  // the "name" value kept, or null for none
    };
    // In the first case only states 1, 2 and 3 count: (10 + 20 + 30) / 3 = 20. State 4 is an error
    // for the shares but stays out of the average; with its 40 the figure would be 25. A counted
    // row without the value adds nothing to the sum but one to the divisor, hence 9 / 2 = 4.5.
    // With no row counted the average is 0, not a division by zero.
    const Case cases[] = {
        {"states 1-4 and 0",
         {{5, 1, V(10), {}},
          {4, 2, V(20), {}},
          {3, 3, V(30), {}},
          {2, 4, V(40), {}},
          {1, 0, V(50), {}}},
         20.0,
         nullptr},
        {"int and double mixed",
         {{3, 1, V(10), {}}, {2, 1, V(2.5), {}}, {1, 1, V(std::int64_t{3}), {}}},
         15.5 / 3,
         nullptr},
        {"a row without the value still counts",
         {{2, 1, V(9.0), {}}, {1, 1, {}, {}}},
         4.5,
         nullptr},
        {"texts keep the first (newest) value",
         {{1, 1, V(1), V("old")}, {3, 1, V(1), V("new")}, {2, 1, V(1), V("mid")}},
         1.0,
         "new"},
        {"no row counted", {{1, 4, V(40), {}}, {2, std::nullopt, V(40), {}}}, 0.0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordRows rows = Rows(c.rows);
        auto result = ComputeTopNResult("m", rows, returns, Param(1));
        ASSERT_NE(result, nullptr);
        EXPECT_DOUBLE_EQ(result->m_dValue, c.value);
        // Looked up with find because a missing text is an expected outcome here; at() would throw
        // instead of letting the case check for it.
        const auto text = result->m_values.find("name");
        if (c.text == nullptr) {
            EXPECT_EQ(text, result->m_values.end());
        } else {
            ASSERT_NE(text, result->m_values.end());
            EXPECT_STREQ(text->second.GetString(), c.text);
        }
        // The entry may be absent, so its type is checked only when it is there. An average is
        // kept as a double even if the rows held integers.
        if (result->m_values.count("usage") != 0) {
            EXPECT_EQ(result->m_values.at("usage").GetType(), vorn::VariableData::kDouble);
        }
    }
}

TEST_F(TopNRankingTest, TheFirstRecordIsTheNewestWhateverTheOrderRead) {
    using V = vorn::VariableData;
    // The newest row has state 4; it is taken all the same.
    const std::vector<Row> newestFirst = {
        {30, 4, V(7), V("c")}, {20, 1, V(5), V("b")}, {10, 1, V(3), V("a")}};
    // The same three rows reversed. Both orders must give the row of time 30, so the result cannot
    // rest on which row happens to stand first.
    const std::vector<Row> oldestFirst(newestFirst.rbegin(), newestFirst.rend());
    for (const auto& order : {newestFirst, oldestFirst}) {
        RecordRows rows = Rows(order);
        auto result = ComputeTopNResult("m", rows, returns, Param(0));
        ASSERT_NE(result, nullptr);
        // State 4, which the average leaves out, does not disqualify the newest record: the answer
        // is 7, not the 5 of the newest good row.
        EXPECT_EQ(result->m_dValue, 7.0);
        EXPECT_EQ(result->m_values.at("usage").GetInt(), 7);
        EXPECT_STREQ(result->m_values.at("name").GetString(), "c");
    }
    // A text parameter, or one the records lack, ranks at 0; another kind leaves the map empty.
    RecordRows rows = Rows(newestFirst);
    EXPECT_EQ(ComputeTopNResult("m", rows, returns, TopNMode{false, false, 0, "name"})->m_dValue,
              0.0);
    EXPECT_EQ(ComputeTopNResult("m", rows, returns, TopNMode{false, false, 0, "gone"})->m_dValue,
              0.0);
    EXPECT_TRUE(ComputeTopNResult("m", rows, returns, Param(-1))->m_values.empty());
}

TEST(ReportRecordOrderTest, RowsGoNewestFirstAndTiesKeepTheirOrder) {
    auto make = [](std::int64_t time, int tag) {
        RecordRow row;
        vorn::VariableData t;
        t.SetTimeFace(vorn::TimeFace(time));
        // A negative time stands for a record without a time: the key is left out rather than set
        // to a negative number.
        if (time >= 0) row["zq_monitortime"] = t;
        row["tag"] = vorn::VariableData(tag);
        return row;
    };
    // Times 30 and 20 come first (tags 3 and 5), then the two rows of time 10 in their input order
    // (1 before 4), and the row without a time goes last (2).
    RecordRows rows = {make(10, 1), make(-1, 2), make(30, 3), make(10, 4), make(20, 5)};
    OrderRecordsNewestFirst(rows);
    std::vector<int> tags;
    for (const RecordRow& row : rows) tags.push_back(row.at("tag").GetInt());
    EXPECT_EQ(tags, (std::vector<int>{3, 5, 1, 4, 2}));
}

// The exchange sort the ranking was first written with: ascending, swapping neighbours only
// when the earlier is greater.
void ExchangeSort(std::vector<TopNResult*>& v) {
    // Each outer pass carries the smallest remaining value down to place i. Equal neighbours are
    // not swapped, so ties keep their order. For an empty list v.size() - 1 would wrap round, but
    // the outer loop then never enters the inner one.
    for (std::size_t i = 0; i < v.size(); ++i)
        for (std::size_t j = v.size() - 1; j > i; --j)
            if (v[j - 1]->m_dValue > v[j]->m_dValue) std::swap(v[j - 1], v[j]);
}

TEST(TopNSortTest, TheStableSortGivesTheExchangeSortsOrder) {
    // A fixed seed gives the same lists on every run, so the round named in a failure can be
    // repeated.
    std::mt19937 random(75);
    for (int round = 0; round < 50; ++round) {
        std::vector<std::unique_ptr<TopNResult>> owned;
        std::vector<TopNResult*> ours;
        // Lengths run from 0 to 59, so empty and one-element lists can come up as well.
        const int n = static_cast<int>(random() % 60);
        for (int i = 0; i < n; ++i) {
            auto result = std::make_unique<TopNResult>();
            result->m_strMonitorId = std::to_string(i);
            // With only the values 0 to 6, a list of eight or more must hold a tie, and ties are
            // where an unstable sort would part from the exchange sort.
            result->m_dValue = static_cast<double>(random() % 7);  // many ties
            ours.push_back(result.get());
            owned.push_back(std::move(result));
        }
        std::vector<TopNResult*> theirs = ours;
        SortTopNResults(ours);
        ExchangeSort(theirs);
        // The lists hold pointers, so this compares the results' identity: two tied results in
        // exchanged places fail it although their values are equal.
        ASSERT_EQ(ours, theirs) << "round " << round;
    }
}

TEST(TopNSortTest, TheShownOrderFollowsSortAndCount) {
    std::vector<std::unique_ptr<TopNResult>> owned;
    std::vector<TopNResult*> results;
    for (double v : {5.0, 1.0, 4.0, 2.0, 3.0}) {
        owned.push_back(std::make_unique<TopNResult>());
        owned.back()->m_dValue = v;
        owned.back()->m_strMonitorId = std::to_string(static_cast<int>(v));
        results.push_back(owned.back().get());
    }
    SortTopNResults(results);
    // The list is sorted ascending once, and both directions are read from it: sort 1 starts at
    // the smallest value, sort 0 at the largest. The ids are the values themselves, so a count of
    // 3 gives "123" or "543".
    auto shown = [&](int sort, int count) {
        std::string ids;
        for (const TopNResult* r : RankedTopNResults(results, sort, count))
            ids += r->m_strMonitorId;
        return ids;
    };
    EXPECT_EQ(shown(1, 3), "123");
    EXPECT_EQ(shown(0, 3), "543");
    EXPECT_EQ(shown(0, 10), "54321");  // fewer results than the count: all
    EXPECT_EQ(shown(1, 0), "");

    // Ties keep the list's order; largest first shows the later of two first.
    std::vector<std::unique_ptr<TopNResult>> tied;
    std::vector<TopNResult*> pair;
    for (const char* id : {"first", "second"}) {
        tied.push_back(std::make_unique<TopNResult>());
        tied.back()->m_strMonitorId = id;
        tied.back()->m_dValue = 1.0;
        pair.push_back(tied.back().get());
    }
    SortTopNResults(pair);
    EXPECT_EQ(pair[0]->m_strMonitorId, "first");
    // Largest first reads the ascending list from its end, so the order within a tie turns round
    // too.
    EXPECT_EQ(RankedTopNResults(pair, 0, 2)[0]->m_strMonitorId, "second");
}

}  // namespace topn_ranking_test
