// The monitor's site panels inside the console's main window, as an operator reaches them:
// logged in to the stand-ins (in process) on the sample with the report_records set over it
// (three days of the core switch's traffic records), the traffic monitor opened from the monitor
// tree, its chart tab filled from the shared record as the console loads it, a comparison of
// today with yesterday, the trend report in its place, the record list with its rows and its
// text export, and the Excel export taking the chart's pictures. Pictures under
// <build>/artefacts/console-frame/site_<panel>_<en|zh>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "chart/chart.h"
#include "chart/chart_model.h"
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
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace site_panels_frame_test {

constexpr const char* kTraffic = "1.SD.4.SubMonitor.Traffic_1";
using report_frame_test::ViewAt;

std::size_t Points(CTChart& chart) {
    const chart::ChartModel* model = chart::ChartModelOf(chart.m_hWnd);
    std::size_t points = 0;
    if (model != nullptr)
        for (const chart::ChartSeries& series : model->Series()) points += series.points.size();
    return points;
}

class SitePanelsFrameTest : public report_frame_test::ReportFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        std::string error;
        ASSERT_TRUE(server_->LoadFixtures(
            tarvex_test::SourcePath("standins/fixtures/report_records"), &error))
            << error;
        // The sample's newest records are two hours old; the day before's lie two hours apart
        // all day.
        SetServerClockAfterNewest(2);
        StartHqUAndAreas(report_frame_test::Areas::kPages);
        if (HasFatalFailure()) return;
        RegisterReportPages();
    }
    void Keep(const std::string& panel) {
        display_->PumpUntilIdle();
        EXPECT_TRUE(frame_shots::Keep(frame_shots::Compose(*display_),
                                      "site_" + panel + (GetParam() == 1 ? "_en" : "_zh")));
    }
};

TEST_P(SitePanelsFrameTest, TheTrafficMonitorsPanelsShowAndExportItsRecords) {
    StartLoggedInToMenu();
    if (HasFatalFailure()) return;
    ClickMainMenuItem(0);
    auto* tree = ViewAt<CHqMonitorTreeView>(kViewCodeMonitorTree);
    ASSERT_TRUE(Settle([&] { return tree != nullptr && tree->IsWindowVisible(); }));
    TreeData* monitor = CHqBaseApp::GetInstance()->GetDataDocument().LookupTreeData(kTraffic);
    ASSERT_NE(monitor, nullptr);
    // The tree opens the monitor as a selection in it does.
    tree->SendMessage(CHqMonitorTreeView::kShowTreeDataMessage, 0,
                      reinterpret_cast<LPARAM>(monitor));
    ASSERT_TRUE(Settle([&] {
        return ViewAt<CHqCenterView>(17)->GetCurrentCode() == kMonitorPage &&
               CurrentNode() == monitor;
    }));

    // The chart tab: one chart per charted output, filled from the switch's records.
    ClickMonitorTab(1);
    auto* charts = ViewAt<CHqSiteReportView>(CHqSiteReportView::kWindowCode);
    ASSERT_NE(charts, nullptr);
    ASSERT_TRUE(Settle([&] {
        return charts->IsWindowVisible() && charts->Stack().Count() > 0 &&
               Points(charts->Stack().Chart(0)) > 0;
    })) << charts->Stack().Count()
        << " charts, visible " << charts->IsWindowVisible() << ", "
        << CHqBaseApp::GetInstance()->GetDataDocument().GetMonitorRecord()->m_pDefinitions->size()
        << " definitions, "
        << CHqBaseApp::GetInstance()->GetDataDocument().GetMonitorRecord()->m_rows.size()
        << " rows, kind " << charts->TimeKind() << ", data node "
        << (GetDataHost().GetCurrentNode() ? GetDataHost().GetCurrentNode()->m_strId : "none");
    Keep("chart");
    // Today compared with yesterday: the earlier span joins each chart as a second series.
    charts->SendMessage(WM_COMMAND, 310, 0);
    display_->PumpUntilIdle();
    const chart::ChartModel* model = chart::ChartModelOf(charts->Stack().Chart(0).m_hWnd);
    ASSERT_NE(model, nullptr);
    EXPECT_GE(model->SeriesCount(), 2);
    Keep("compared");

    // The trend report in the chart report's place and back.
    charts->SendMessage(WM_COMMAND, 353, 0);
    auto* trend = ViewAt<HqSiteReportViewEx>(HqSiteReportViewEx::kWindowCode);
    ASSERT_NE(trend, nullptr);
    EXPECT_TRUE(Settle([&] { return trend->IsWindowVisible() && trend->Stack().Count() > 0; }))
        << trend->Stack().Count() << " trend charts";
    EXPECT_FALSE(trend->Rows().empty());
    EXPECT_GT(Points(trend->Stack().Chart(0)), 0u);
    Keep("trend");
    trend->SendMessage(WM_COMMAND, 353, 0);
    EXPECT_TRUE(Settle([&] { return charts->IsWindowVisible(); }));

    // The record list: the records of the chosen span, exported to a text file.
    ClickMonitorTab(2);
    auto* list = ViewAt<CHqSiteListView>(CHqSiteListView::kWindowCode);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Settle([&] { return list->IsWindowVisible() && list->List().GetItemCount() > 0; }))
        << list->List().GetItemCount() << " rows";
    Keep("list");
    tarvex_test::TempFolder temp;
    std::vector<std::string> notices;
    list->Hooks().notice = [&](const std::string& text) { notices.push_back(text); };
    list->Hooks().chooseTextPath = [&](const std::string& name, std::string* path) {
        EXPECT_NE(name.find(".txt"), std::string::npos) << name;
        *path = temp.File("traffic.txt");
        return true;
    };
    list->SendMessage(WM_COMMAND, 277, 0);
    display_->PumpUntilIdle();
    std::ifstream text(temp.File("traffic.txt"));
    std::stringstream written;
    written << text.rdbuf();
    const std::string content = written.str();
    EXPECT_GT(std::count(content.begin(), content.end(), '\n'), 2) << content;
    EXPECT_EQ(notices.size(), 1u);
    // Excel: the chart report saves its pictures first; the book takes them all.
    std::vector<std::string> pictures;
    list->Hooks().exportExcel = [&](const std::vector<std::string>& taken, const std::string&,
                                    CDSListCtrl&, const std::list<CReturn*>&,
                                    const RecordRows&) { pictures = taken; };
    list->SendMessage(WM_COMMAND, 276, 0);
    display_->PumpUntilIdle();
    EXPECT_EQ(static_cast<int>(pictures.size()), charts->Stack().Count());
}

INSTANTIATE_TEST_SUITE_P(Languages, SitePanelsFrameTest, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 1 ? "en" : "zh");
                         });

}  // namespace site_panels_frame_test
