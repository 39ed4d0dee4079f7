// The original data page on the headless screen: a report's rows, a three-day query charted from
// generated records, deletions that store first, the summary, and screenshots in English and
// Chinese (<build>/artefacts/console/pages/).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/common/requests/real_monitor_request.h"
#include "console/pages/report/hq_original_data_view.h"
#include "history_page_fixture.h"

namespace hq_original_data_view_test {

using history_page_test::kCpu;
using history_page_test::kNow;
using history_page_test::kPing;
using OriginalDataViewTest = history_page_test::HistoryPageTest<CHqOriginalDataView>;

TEST_F(OriginalDataViewTest, AReportListsItsParametersWithoutAQuery) {
    CHqOriginalDataView& page = Open();
    ASSERT_EQ(page.List().GetItemCount(), 2);
    const std::vector<std::string> ping = Row(0);
    EXPECT_EQ(ping[1], "1.000000");
    EXPECT_EQ(ping[2], "core-router");
    EXPECT_EQ(ping[3], "ping");
    EXPECT_EQ(ping[4], "Round trip time(ms)");
    EXPECT_EQ(ping[5], "");  // never queried: empty statistics
    EXPECT_TRUE(reads_.empty());
    EXPECT_EQ(Chart().SeriesCount(), 0);
    // The default range is the last 24 hours of the server's clock.
    EXPECT_EQ(page.Range(), (HistoryRange{kNow - 86400, kNow}));
}

TEST_F(OriginalDataViewTest, TheLastThreeDaysChartEveryParameterAndRefillTheRows) {
    CHqOriginalDataView& page = Open();
    Command(CHqOriginalDataView::kCommandThreeDays);
    EXPECT_EQ(reads_, (std::vector<std::string>{kPing, kCpu}));
    EXPECT_EQ(page.Range(), (HistoryRange{kNow - 259200, kNow}));
    ASSERT_EQ(Chart().SeriesCount(), 2);
    EXPECT_EQ(Chart().Series()[0].points.size(), 432u);
    EXPECT_EQ(Chart().Series()[1].colour, 0xA54340u);
    const std::vector<std::string> ping = Row(0);
    EXPECT_EQ(ping[5], "100.00");
    EXPECT_EQ(ping[7], "0.00");
    const std::vector<std::string> cpu = Row(1);
    EXPECT_NE(cpu[6], "0.00");  // the ramp spends its last half above the warning line
    EXPECT_GT(std::stod(cpu[9]), 390.0);
    EXPECT_LT(std::stod(cpu[10]), 5.0);
    // Progress to the main frame: started, loaded, done.
    ASSERT_EQ(progress_.size(), 4u);
    EXPECT_EQ(progress_.back().substr(progress_.back().size() - 4), " 100");
    EXPECT_EQ(progress_[2].substr(progress_[2].size() - 3), " 60");
}

TEST_F(OriginalDataViewTest, SeveralMonitorsAddAParameterEachStoredFirst) {
    std::vector<RealMonitorRequest> asked;
    std::vector<std::string> chosen;
    RegisterDialog<RealMonitorRequest>([&](HWND, RealMonitorRequest& request) -> INT_PTR {
        RealMonitorRequest seen;
        seen.multiMonitor = request.multiMonitor;
        seen.caption = request.caption;
        asked.push_back(std::move(seen));
        if (chosen.empty()) return IDCANCEL;
        request.monitorIds = chosen;
        request.field = "Data1";
        return IDOK;
    });
    report_.m_nId = 4;  // stored: every new parameter is stored with it
    int refuseAfter = 100;
    std::vector<std::string> added;
    CHqOriginalDataView& page = Open();
    page.Hooks().store.addParam = [&](COneParam& param, int number) {
        if (static_cast<int>(added.size()) >= refuseAfter) return false;
        added.push_back(param.m_strMonitor + "@" + std::to_string(number));
        return true;
    };
    // Cancelled: nothing asked of the store.
    Command(CHqOriginalDataView::kCommandAddMonitors);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].multiMonitor, 1);
    EXPECT_EQ(asked[0].caption, Text(34223));
    EXPECT_TRUE(added.empty());
    // Three monitors, one of them outside the tree: each stored with the report and kept, in
    // order, at scale 1 with the chosen field; the one outside the tree gets no row.
    chosen = {kCpu, "9.SD.9.SubMonitor.1", kPing};
    Command(CHqOriginalDataView::kCommandAddMonitors);
    EXPECT_EQ(added, (std::vector<std::string>{std::string(kCpu) + "@4", "9.SD.9.SubMonitor.1@4",
                                               std::string(kPing) + "@4"}));
    ASSERT_EQ(report_.m_params.size(), 5u);
    for (std::size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(report_.m_params[i]->m_strField, "Data1");
        EXPECT_EQ(report_.m_params[i]->m_dScale, 1.0);
    }
    EXPECT_NE(report_.m_params[2]->m_nColor, report_.m_params[4]->m_nColor);
    ASSERT_EQ(page.List().GetItemCount(), 4);
    EXPECT_EQ(Row(2)[3], "cpu");
    EXPECT_EQ(Row(3)[3], "ping");
    EXPECT_TRUE(notices_.empty());
    // The store refuses the second: the first is kept, that one and the rest are dropped.
    added.clear();
    refuseAfter = 1;
    chosen = {kPing, kCpu, kPing};
    Command(CHqOriginalDataView::kCommandAddMonitors);
    EXPECT_EQ(added, std::vector<std::string>{std::string(kPing) + "@4"});
    EXPECT_EQ(report_.m_params.size(), 6u);
    EXPECT_EQ(page.List().GetItemCount(), 5);
    EXPECT_EQ(notices_, std::vector<std::string>{Text(34366)});
    RegisterDialog<RealMonitorRequest>({});
}

TEST_F(OriginalDataViewTest, DeletingStoresFirstAndARefusalKeepsTheRow) {
    report_.m_nId = 4;
    CHqOriginalDataView& page = Open();
    Command(CHqOriginalDataView::kCommandThreeDays);
    page.List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    Click(0);
    refuseDelete_ = true;
    Command(CHqOriginalDataView::kCommandDeleteParameters);
    EXPECT_EQ(stored_, std::vector<std::string>{std::string("delete ") + kPing});
    EXPECT_EQ(page.List().GetItemCount(), 2);
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0], Text(32968));
    EXPECT_EQ(page.Params().Selected(), nullptr);  // the selection never outlives a deletion
    refuseDelete_ = false;
    reads_.clear();
    page.List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    Command(CHqOriginalDataView::kCommandDeleteParameters);
    EXPECT_EQ(page.List().GetItemCount(), 1);
    EXPECT_EQ(Row(0)[3], "cpu");
    ASSERT_EQ(report_.m_params.size(), 1u);
    EXPECT_EQ(reads_, std::vector<std::string>{kCpu});  // the query ran again
    EXPECT_EQ(Chart().SeriesCount(), 1);
}

TEST_F(OriginalDataViewTest, TheExportPutsTheChartFromAPrivateFileAboveTheRows) {
    report_.m_params.clear();
    CHqOriginalDataView& page = Open();
    Command(CHqOriginalDataView::kCommandExport);
    EXPECT_TRUE(exports_.empty());
    ASSERT_EQ(notices_.size(), 1u) << ::testing::PrintToString(notices_);
    EXPECT_EQ(notices_[0], Text(34506));
    AddParam(kPing, 0);
    page.SendMessage(CHqOriginalDataView::kSetReport, 0, reinterpret_cast<LPARAM>(&report_));
    Command(CHqOriginalDataView::kCommandThreeDays);
    Command(CHqOriginalDataView::kCommandExport);
    ASSERT_EQ(exports_.size(), 1u);
    EXPECT_EQ(exports_[0], Text(33700) + " 1 picture");
    EXPECT_EQ(picture_.find("tmp.png"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(picture_));  // removed after the export
}

TEST_F(OriginalDataViewTest, TheSummaryStartsFromTheFirstRowAndNeedsRows) {
    std::vector<ReportAverageRequest> shown;
    RegisterDialog<ReportAverageRequest>([&shown](HWND, ReportAverageRequest& request) {
        shown.push_back(request);
        return static_cast<INT_PTR>(IDOK);
    });
    report_.m_params.clear();
    Open();
    Command(CHqOriginalDataView::kCommandSummary);
    EXPECT_TRUE(shown.empty());  // no rows, no dialog
    AddParam(kCpu, 0);
    page_->SendMessage(CHqOriginalDataView::kSetReport, 0, reinterpret_cast<LPARAM>(&report_));
    Command(CHqOriginalDataView::kCommandThreeDays);
    Command(CHqOriginalDataView::kCommandSummary);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_GT(shown[0].minimum, 0.0);  // from the first row, not from 100
    EXPECT_GT(shown[0].maximum, 390.0);
}

TEST_F(OriginalDataViewTest, ScreenshotsAfterAThreeDayQueryInBothLanguages) {
    for (const LCID locale : {LCID{1033}, LCID{2052}}) {
        UseLanguage(locale);
        Open();
        Command(CHqOriginalDataView::kCommandThreeDays);
        PageShot(std::string("original_data_three_days_") + (locale == 1033 ? "en" : "zh"));
        page_->DestroyWindow();
        page_.reset();
    }
}

}  // namespace hq_original_data_view_test
