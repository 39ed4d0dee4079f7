// The statistical data page on the headless screen: a three-day query averaged by the hour into
// a chart of the chosen kind or the average table, the table in the field's own unit, the kinds
// and the switch re-showing the last query, and screenshots of the table and the area chart in
// English and Chinese (<build>/artefacts/console/pages/).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/pages/report/hq_statistical_data_view.h"
#include "history_page_fixture.h"

namespace hq_statistical_data_view_test {

using history_page_test::kNow;
using node_pages_test::ShownBars;
using StatisticalDataViewTest = history_page_test::HistoryPageTest<CHqStatisticalDataView>;

TEST_F(StatisticalDataViewTest, AThreeDayQueryAveragesEveryParameterByTheHour) {
    CHqStatisticalDataView& page = Open();
    EXPECT_EQ(page.Mode(), AverageMode::Hour);
    Command(CHqStatisticalDataView::kCommandThreeDays);
    // kNow is on the hour: 72 hours, 73 boundaries.
    ASSERT_EQ(page.Boundaries().size(), 73u);
    EXPECT_EQ(page.Boundaries().front(), kNow - 259200);
    ASSERT_EQ(Chart().SeriesCount(), 2);
    EXPECT_EQ(Chart().Series()[0].kind, chart::kSeriesArea);
    EXPECT_EQ(Chart().Series()[1].points.size(), 72u);
    // The ramp's newest hour is its highest.
    EXPECT_GT(Chart().Series()[1].points.front().y, Chart().Series()[1].points.back().y);
    EXPECT_EQ(Row(1)[3], "cpu");
    EXPECT_NE(Row(1)[8], "");
    // Progress: 1 and 10 started, 20 loaded, 30 averaged, 35 and 40 the two rows, 100 done.
    std::vector<std::string> percents;
    for (const std::string& step : progress_) percents.push_back(step.substr(step.rfind(' ') + 1));
    EXPECT_EQ(percents, (std::vector<std::string>{"1", "10", "20", "30", "35", "40", "100"}));
}

TEST_F(StatisticalDataViewTest, TheTableShowsHeadingsBeforeAQueryAndUnscaledBucketsAfter) {
    report_.m_params[1]->m_dScale = 10;
    CHqStatisticalDataView& page = Open();
    Command(CHqStatisticalDataView::kCommandSwitch);
    EXPECT_TRUE(page.TableShown());
    EXPECT_EQ(page.Table().GetItemCount(), 2);  // the two heading rows only
    EXPECT_EQ(ShownBars().back(), "TOOL_STATISLISTREPORT");
    Command(CHqStatisticalDataView::kCommandThreeDays);
    ASSERT_EQ(page.Table().GetItemCount(), 2 + 72);
    EXPECT_EQ(std::string(page.Table().GetItemText(1, 1).GetString()), Text(33361));
    // The chart would show the cpu's averages times 10; the table shows them as measured.
    const double cell = std::stod(page.Table().GetItemText(2 + 71, 4).GetString());
    EXPECT_NEAR(cell, page.Params().Report()->m_params[1]->m_avgBuckets[71] / 10, 0.01);
    EXPECT_GT(cell, 390.0);
    Command(CHqStatisticalDataView::kCommandExport);
    EXPECT_EQ(exports_, std::vector<std::string>{Text(33700) + " 74"});  // the table alone
    Command(CHqStatisticalDataView::kCommandSwitch);
    EXPECT_FALSE(page.TableShown());
    EXPECT_EQ(ShownBars().back(), "TOOL_STATISREPORT");
    EXPECT_EQ(Chart().SeriesCount(), 2);
}

TEST_F(StatisticalDataViewTest, AKindAfterAQueryQueriesAgain) {
    Open();
    Command(CHqStatisticalDataView::kCommandThreeDays);
    reads_.clear();
    Command(CHqStatisticalDataView::kCommandBar);
    EXPECT_EQ(reads_.size(), 2u);  // every query refills its rows, so the query runs again
    EXPECT_EQ(Chart().Series()[0].kind, chart::kSeriesBar);
    Command(CHqStatisticalDataView::kCommandLine);
    EXPECT_EQ(Chart().Series()[0].kind, chart::kSeriesLine);
}

TEST_F(StatisticalDataViewTest, ScreenshotsOfTheTableAndTheAreaChartInBothLanguages) {
    for (const LCID locale : {LCID{1033}, LCID{2052}}) {
        UseLanguage(locale);
        const std::string language = locale == 1033 ? "en" : "zh";
        Open();
        Command(CHqStatisticalDataView::kCommandThreeDays);
        PageShot("statistical_data_area_" + language);
        Command(CHqStatisticalDataView::kCommandSwitch);
        PageShot("statistical_data_table_" + language);
        page_->DestroyWindow();
        page_.reset();
    }
}

}  // namespace hq_statistical_data_view_test
