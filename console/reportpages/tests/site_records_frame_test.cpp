// The site panels over the generated record set (site_record_set.h), logged in to the stand-ins
// in process as an operator is, the set loaded over the sample and the server's clock just after
// its newest records: the record list of the 501 records pages them 500 and 1; the list of the
// 35 days reads every record of the month's span, names the scaled columns by their display
// units, rewrites the state-5 descriptions (the owner monitor's path, the schedule's label, a
// number that is not one left as it is) and keeps only warnings under the yellow filter; the
// chart of the 32-bit output averages it without cutting; the interface monitor's trend report
// charts its three traffic pairs. Pictures under <build>/artefacts/console-frame/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "chart/chart.h"
#include "chart/chart_model.h"
#include "console/controls/monitor_display_path.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/data/monitor_record.h"
#include "console/frame/hq_center_child_view.h"
#include "console/frame/hq_center_view.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "console/pages/node/node_page_context.h"
#include "console/reportpages/register.h"
#include "console/reportpages/site/hq_site_list_view.h"
#include "console/reportpages/site/hq_site_report_view.h"
#include "console/reportpages/site/hq_site_report_view_ex.h"
#include "frame_picture.h"
#include "main_frame_fixture.h"
#include "platform/display.h"
#include "report_frame_fixture.h"
#include "site_record_set.h"

namespace site_records_frame_test {

namespace fs = std::filesystem;
using report_frame_test::ViewAt;

CMonitorRecord& SharedRecord() {
    return *CHqBaseApp::GetInstance()->GetDataDocument().GetMonitorRecord();
}

std::int64_t Seconds(const RecordRow& row, const char* field = "zq_monitortime") {
    vorn::TimeFace time;
    auto it = row.find(field);
    if (it == row.end() || !it->second.GetTimeFace(time)) return -1;
    return time.GetTime();
}

std::string Caption(CDSListCtrl& list, int column) {
    LVCOLUMNA record{};
    char text[96] = {};
    record.mask = LVCF_TEXT;
    record.pszText = text;
    record.cchTextMax = sizeof text;
    return list.GetColumn(column, record) ? text : "<none>";
}

class SiteRecordsFrameTest : public report_frame_test::ReportFrameTest {
protected:
    // The set is written once for the run; every test loads it into its own server.
    static void SetUpTestSuite() {
        folder_ = fs::temp_directory_path() /
                  ("tarvex-site-records-" + std::to_string(static_cast<long>(::getpid())));
        fs::remove_all(folder_);
        written_ = site_record_set::Write(folder_.string(), &error_);
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    void SetUp() override {
        MainFrameTest::SetUp();
        ASSERT_TRUE(written_) << error_;
        std::string error;
        ASSERT_TRUE(server_->LoadFixtures(folder_.string(), &error)) << error;
        // Just after the set's newest records (the day before holds records to its end too).
        SetServerClockAfterNewest(site_record_set::kNewestHoursBack);
        StartHqUAndAreas(report_frame_test::Areas::kPages);
        if (HasFatalFailure()) return;
        RegisterReportPages();
    }
    // Logged in, the monitor tree shown and the monitor `id` opened from it.
    void Open(const char* id) {
        if (frame_ == nullptr) {
            StartLoggedInToMenu();
            if (HasFatalFailure()) return;
            ClickMainMenuItem(0);
        }
        auto* tree = ViewAt<CHqMonitorTreeView>(kViewCodeMonitorTree);
        ASSERT_TRUE(Settle([&] { return tree != nullptr && tree->IsWindowVisible(); }));
        TreeData* monitor = CHqBaseApp::GetInstance()->GetDataDocument().LookupTreeData(id);
        ASSERT_NE(monitor, nullptr) << id;
        tree->SendMessage(CHqMonitorTreeView::kShowTreeDataMessage, 0,
                          reinterpret_cast<LPARAM>(monitor));
        ASSERT_TRUE(Settle([&] {
            return ViewAt<CHqCenterView>(17)->GetCurrentCode() == kMonitorPage &&
                   CurrentNode() == monitor;
        }));
    }
    // The record list of the open monitor over the span command `span` (363: three days, 365:
    // the month), once it shows rows.
    CHqSiteListView* List(UINT span) {
        ClickMonitorTab(2);
        auto* list = ViewAt<CHqSiteListView>(CHqSiteListView::kWindowCode);
        if (list == nullptr) return nullptr;
        Settle([&] { return list->IsWindowVisible(); });
        list->SendMessage(WM_COMMAND, span, 0);
        Settle([&] { return list->List().GetItemCount() > 0; });
        return list;
    }
    void Keep(const std::string& name) {
        display_->PumpUntilIdle();
        EXPECT_TRUE(frame_shots::Keep(frame_shots::Compose(*display_),
                                      name + (GetParam() == 1 ? "_en" : "_zh")));
    }

    static inline fs::path folder_;
    static inline bool written_ = false;
    static inline std::string error_;
};

TEST_P(SiteRecordsFrameTest, TheRecordListPagesDescribesAndFiltersTheGeneratedRecords) {
    Open(site_record_set::kPaged);
    if (HasFatalFailure()) return;
    CHqSiteListView* list = List(363);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(SharedRecord().m_rows.size(),
              static_cast<std::size_t>(site_record_set::kPagedRecords));
    EXPECT_EQ(list->List().GetItemCount(), 500);
    EXPECT_EQ(list->PageCount(), 2);
    EXPECT_TRUE(list->PageBar().IsWindowVisible());
    list->SendMessage(CPageBarView::kMsgPageChanged, 2, 0);
    display_->PumpUntilIdle();
    EXPECT_EQ(list->List().GetItemCount(), 1);
    EXPECT_EQ(list->PageBar().GetCurrentPage(), 2);
    Keep("site_records_page2");

    Open(site_record_set::kMixed);
    if (HasFatalFailure()) return;
    list = List(365);
    ASSERT_NE(list, nullptr);
    const CMonitorRecord& record = SharedRecord();
    // Every generated record of the month's span is read, none outside it.
    std::int64_t newest = 0;
    for (const RecordRow& row : record.m_rows) newest = std::max(newest, Seconds(row));
    int inSpan = 0;
    for (int i = 0; i < site_record_set::kMixedRecords; ++i)
        inSpan += newest - i * 3600 >= record.m_rangeBegin.GetTime() ? 1 : 0;
    EXPECT_GT(inSpan, 28 * 24);
    EXPECT_LT(inSpan, site_record_set::kMixedRecords);
    EXPECT_EQ(record.m_rows.size(), static_cast<std::size_t>(inSpan));
    EXPECT_EQ(list->PageCount(), (inSpan + 499) / 500);
    // The columns in the plug-in's order, the scaled ones named by their display unit.
    ASSERT_EQ(list->List().GetColumnCount(), 7);
    EXPECT_EQ(Caption(list->List(), 4), "Rate(Mbit/s)");
    EXPECT_EQ(Caption(list->List(), 5), "Stored(MB)");
    // The descriptions of page 1, row by row against the records shown there.
    const std::string owner =
        GetMonitorDisplayPath(site_record_set::kOwner, GetDataHost().GetServerAddress());
    const bool english = GetParam() == 1;
    int rewrites = 0, row = 0;
    for (auto it = record.m_rows.begin(); it != record.m_rows.end() && row < 500; ++it, ++row) {
        const int state = it->at("zq_stat").GetInt();
        const std::string error = it->at("zq_statdes").GetString();
        std::string expected = state == 1 ? error : state == 5 ? error : std::string();
        if (state == 5 && english) {
            if (error == std::string("Paused by the monitor ") + site_record_set::kOwner)
                expected = "Paused by " + owner;
            else if (error == "Outside the schedule: 3")
                expected = std::string("Outside the schedule: ") + site_record_set::kScheduleLabel;
        }
        rewrites += expected != error ? 1 : 0;
        EXPECT_EQ(list->List().GetItemText(row, 6).GetString(), expected) << "row " << row;
    }
    if (english) {
        EXPECT_GT(rewrites, 40);
    }
    Keep("site_records_month");
    // Yellow: the warnings alone, every tenth record.
    list->SendMessage(WM_COMMAND, 321, 0);
    display_->PumpUntilIdle();
    int warnings = 0;
    for (const RecordRow& r : record.m_rows) warnings += r.at("zq_stat").GetInt() == 2 ? 1 : 0;
    EXPECT_EQ(warnings, (inSpan + 6) / 10);
    EXPECT_EQ(list->List().GetItemCount(), warnings);
    EXPECT_EQ(list->PageCount(), 1);
}

TEST_P(SiteRecordsFrameTest, ChartsAverageTheCountAndTheTrendChartsThePairs) {
    Open(site_record_set::kMixed);
    if (HasFatalFailure()) return;
    ClickMonitorTab(1);
    auto* charts = ViewAt<CHqSiteReportView>(CHqSiteReportView::kWindowCode);
    ASSERT_NE(charts, nullptr);
    ASSERT_TRUE(Settle([&] { return charts->IsWindowVisible() && charts->Stack().Count() > 0; }));
    // The month: 5 and 6 in turn over the records not paused, averaged in double.
    charts->SendMessage(WM_COMMAND, 365, 0);
    display_->PumpUntilIdle();
    ASSERT_EQ(charts->Stack().Count(), 4);
    long sum = 0, counted = 0;
    for (const RecordRow& r : SharedRecord().m_rows)
        if (r.at("zq_stat").GetInt() != 5) {
            sum += r.at("sessions").GetInt();
            ++counted;
        }
    ASSERT_GT(counted, 0);
    char average[32];
    std::snprintf(average, sizeof average, "%.2f", static_cast<double>(sum) / counted);
    const chart::ChartModel* sessions = chart::ChartModelOf(charts->Stack().Chart(0).m_hWnd);
    ASSERT_NE(sessions, nullptr);
    ASSERT_EQ(sessions->legendTexts.count(0), 1u);
    const std::string legend = sessions->legendTexts.at(0);
    // "First: 5.00  Average: <a>  Maximum: 6.00", in the console's language.
    const std::size_t at = legend.find(std::string(average));
    EXPECT_NE(at, std::string::npos) << legend << " (" << average << ")";
    EXPECT_NE(legend.find("6.00", at == std::string::npos ? 0 : at + 4), std::string::npos)
        << legend;
    Keep("site_records_charts");
    // A rebuild in small steps whose rows the shared record reads again in its middle (as the
    // record list's reading does): the walk starts over on the rows read and ends as before.
    charts->SetBuildSlices(16, 1);
    charts->SendMessage(WM_COMMAND, 309, 0);
    ASSERT_TRUE(charts->BuildPending());
    ASSERT_GT(charts->PendingRows(), 16u);
    const std::uint64_t revision = SharedRecord().m_nRowsRevision;
    SharedRecord().Refresh(3, 0, 0, 1, 1, nullptr);
    EXPECT_NE(SharedRecord().m_nRowsRevision, revision);
    display_->PumpUntilIdle();
    EXPECT_FALSE(charts->BuildPending());
    ASSERT_EQ(charts->Stack().Count(), 4);
    sessions = chart::ChartModelOf(charts->Stack().Chart(0).m_hWnd);
    ASSERT_NE(sessions, nullptr);
    ASSERT_EQ(sessions->legendTexts.count(0), 1u);
    EXPECT_EQ(sessions->legendTexts.at(0), legend);
    // Another node opened while a build is in its middle: its steps are dropped.
    charts->SendMessage(WM_COMMAND, 309, 0);
    ASSERT_TRUE(charts->BuildPending());

    Open(site_record_set::kInterface);
    if (HasFatalFailure()) return;
    ClickMonitorTab(1);
    ASSERT_TRUE(Settle([&] {
        return charts->IsWindowVisible() && charts->Stack().Count() > 0 && !charts->BuildPending();
    }));
    EXPECT_EQ(charts->Stack().m_pShown, CurrentNode());
    charts->SendMessage(WM_COMMAND, 353, 0);
    auto* trend = ViewAt<HqSiteReportViewEx>(HqSiteReportViewEx::kWindowCode);
    ASSERT_NE(trend, nullptr);
    ASSERT_TRUE(Settle([&] { return trend->IsWindowVisible() && trend->Stack().Count() > 0; }));
    EXPECT_EQ(trend->Stack().Count(), 3) << "one chart per pair";
    EXPECT_FALSE(trend->Rows().empty());
    Keep("site_records_trend");
}

INSTANTIATE_TEST_SUITE_P(Languages, SiteRecordsFrameTest, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 1 ? "en" : "zh");
                         });

}  // namespace site_records_frame_test
