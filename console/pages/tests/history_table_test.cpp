// The statistical page's average table as data, and the progress steps of its row refill.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/common/one_param.h"
#include "console/pages/report/history_table.h"

namespace history_table_test {

using Rows = std::vector<std::vector<std::string>>;

// Checks the average table's text rows and the progress steps as plain data, with no window
// involved. Param fills the bucket vectors directly, so no records are loaded, and
// AverageTableRows combines them with the time labels under two heading rows. The progress steps
// are pairs of a row number and a percentage.
const AverageTableTexts kTexts{"Time", "Average", "Maximum", "Minimum"};

// The buckets hold scaled values, as the table divides by the scale: 150 at scale 10 is shown as
// 15.00.
std::unique_ptr<COneParam> Param(const std::string& monitor, double scale,
                                 std::vector<double> average, std::vector<double> maximum,
                                 std::vector<double> minimum) {
    auto param = std::make_unique<COneParam>("avgreport");
    param->m_strMonitorText = monitor;
    param->m_strFieldText = "Round trip(ms)";
    param->m_dScale = scale;
    param->m_avgBuckets = std::move(average);
    param->m_maxBuckets = std::move(maximum);
    param->m_minBuckets = std::move(minimum);
    return param;
}

TEST(HistoryTableTest, BucketRowsShowTheUnscaledValuesAndNothingForScaleZero) {
    const auto tenfold = Param("Ping", 10, {150, 0, 0}, {200, 0, 0}, {100, 0, 0});
    const auto zero = Param("Web", 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0});
    // Three labels over three buckets make two data rows; the last label, 12:00, gets none. A
    // parameter's name stands above the last of its three columns.
    const Rows rows =
        AverageTableRows({tenfold.get(), zero.get()}, {"10:00", "11:00", "12:00"}, kTexts);
    const Rows expected{
        {"", "", "", ":Ping:Round trip(ms)", "", "", ":Web:Round trip(ms)"},
        {"Time", "Average", "Maximum", "Minimum", "Average", "Maximum", "Minimum"},
        {"10:00", "15.00", "20.00", "10.00", "", "", ""},
        {"11:00", "0.00", "0.00", "0.00", "", "", ""},
    };
    EXPECT_EQ(rows, expected);
}

TEST(HistoryTableTest, WithoutBucketsOnlyTheHeadingsAreMade) {
    const auto param = Param("Ping", 1, {}, {}, {});
    for (const std::vector<std::string>& labels :
         {std::vector<std::string>{}, std::vector<std::string>{"10:00"}}) {
        EXPECT_EQ(AverageTableRows({param.get()}, labels, kTexts).size(), 2u);
    }
    // Without parameters the time column still keeps its two heading cells.
    EXPECT_EQ(AverageTableRows({}, {}, kTexts), (Rows{{""}, {"Time"}}));
}

TEST(HistoryTableTest, RefillProgressComesEveryTwentiethOfTheRowsBelowAHundred) {
    using Step = std::pair<int, int>;
    struct Case {
        int rows;
        std::size_t count;
        Step first, last;
    };
    // The percentage starts at 35 and rises by 5 a step. 20 rows report every second row, so ten
    // steps end at 80. 40 rows report every third, so 13 steps end at row 39 with 95.
    const Case cases[] = {
        {3, 3, {1, 35}, {3, 45}},     // every row
        {19, 13, {1, 35}, {13, 95}},  // every row until the percent would reach 100
        {20, 10, {2, 35}, {20, 80}},  // every second row
        {40, 13, {3, 35}, {39, 95}},  // every third row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        const std::vector<Step> steps = RefillProgressSteps(c.rows);
        ASSERT_EQ(steps.size(), c.count);
        EXPECT_EQ(steps.front(), c.first);
        EXPECT_EQ(steps.back(), c.last);
    }
    EXPECT_TRUE(RefillProgressSteps(0).empty());
}

}  // namespace history_table_test
