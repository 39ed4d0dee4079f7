// The device report pages inside the console's main window, logged in to the stand-ins (in
// process) with the sample set and a web service that keeps report folders: the definitions
// page (133) lists the sample's two definitions, opening "Servers weekly" lists its two built
// reports on page 134, one of them is opened on page 135 (the web service writes its folder
// from the records when first asked), and a build of this week from page 134 comes back as a
// third report shown on page 135. Pictures under
// <build>/artefacts/console-frame/dev_report_{definitions,reports,page,built}_<en|zh>.png.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/frame/left_pane_table.h"
#include "console/navigation/register.h"
#include "console/pages/register.h"
#include "console/reports/devreport/dev_rep_data_report_view.h"
#include "console/reports/devreport/dev_report_data_list_view.h"
#include "console/reports/devreport/dev_report_definition.h"
#include "console/reports/devreport/dev_report_mng_view.h"
#include "console/reports/register.h"
#include "frame_picture.h"
#include "main_frame_fixture.h"

namespace dev_report_pages_frame_test {

template <class T>
T* DevReportPageAt(int code) {
    return dynamic_cast<T*>(CWnd::FromHandlePermanent(GetViewWindow(code)));
}

std::string ShownPage(const CDevRepDataReportView& page) {
    std::ifstream in(page.Shown().indexPath);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DevReportPagesFrameTest : public main_frame_test::MainFrameTest,
                                public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        // The web service as tarvex-standins runs it: with a folder for the reports it builds.
        web_.reset();
        standins::WebServiceOptions options;
        options.data_port = port_;
        options.report_folder = (dir_ / "data" / "DevReportData").string();
        web_ = std::make_unique<standins::WebService>(options);
        std::string error;
        ASSERT_TRUE(web_->Start(&error)) << error;
        webPort_ = web_->port();
        InstallDocumentLoad();
        RegisterNavigation();
        RegisterPages();
        RegisterReports();
    }
    void TearDown() override {
        MainFrameTest::TearDown();
        for (int code : {kViewCodeMonitorTree, kViewCodeViewTree, kViewCodeEventTree,
                         kViewCodeReportTree, kViewCodeSetTree})
            RegisterLeftPane(code, nullptr);
    }
    void Keep(const std::string& name) {
        display_->PumpUntilIdle();
        EXPECT_TRUE(frame_shots::Keep(frame_shots::Compose(*display_),
                                      name + (GetParam() == 1 ? "_en" : "_zh")));
    }
    void ShowFromTree(int code, const char* title, const char* bar) {
        ToolBarData tools;
        tools.sourceCode = kViewCodeReportTree;
        tools.barKey = bar;
        FireViewEvent(&tools, kViewEventToolBar, nullptr, kViewCodeReportTree);
        ShowPageData data;
        data.sourceCode = kViewCodeReportTree;
        data.pageCode = code;
        data.title = title;
        FireViewEvent(&data, kViewEventShowPage, nullptr, kViewCodeReportTree);
    }
};

TEST_P(DevReportPagesFrameTest, TheSamplesReportsAreListedOpenedAndBuilt) {
    WriteIni("[Client]\nlanguage=" + std::to_string(GetParam()) + "\nwritelog=1\n");
    ASSERT_NE(Start(), nullptr) << stderr_;
    ASSERT_TRUE(WaitForTheLoad());

    // The definitions page, refreshed as the reports tree does.
    ShowFromTree(CDevReportMngView::kPageCode, "Device reports", CDevReportMngView::kBarKey);
    CDevReportMngView* definitions = nullptr;
    ASSERT_TRUE(Settle([&] {
        definitions = DevReportPageAt<CDevReportMngView>(CDevReportMngView::kPageCode);
        return definitions != nullptr && definitions->IsWindowVisible() != FALSE;
    }));
    ::PostMessage(definitions->m_hWnd, CDevReportMngView::kReloadMessage, 0, 0);
    ASSERT_TRUE(Settle([&] { return definitions->List().GetItemCount() == 2; }));
    EXPECT_EQ(std::string(definitions->List().GetItemText(0, 0).GetString()), "Servers weekly");
    EXPECT_EQ(std::string(definitions->List().GetItemText(1, 0).GetString()), "Web server daily");
    Keep("dev_report_definitions");

    // Opening the first definition lists its two built reports on page 134.
    definitions->ClickRow(0);
    definitions->SendMessage(CDevReportMngView::kOpenMessage, 0, 0);
    CDevReportDataListView* reports = nullptr;
    ASSERT_TRUE(Settle([&] {
        reports = DevReportPageAt<CDevReportDataListView>(CDevReportDataListView::kPageCode);
        return reports != nullptr && reports->IsWindowVisible() != FALSE &&
               reports->List().GetItemCount() == 2;
    }));
    ASSERT_NE(reports->Current(), nullptr);
    EXPECT_EQ(reports->Current()->title, "Servers weekly");
    EXPECT_EQ(std::string(reports->List().GetItemText(1, 1).GetString()),
              "2026-11-23 00:00:00 - 2026-11-30 00:00:00");
    Keep("dev_report_reports");

    // One opened on page 135: the web service writes its folder from the records.
    reports->List().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(reports->SendMessage(CDevReportDataListView::kOpenMessage, 0, 0), 0);
    CDevRepDataReportView* page = nullptr;
    ASSERT_TRUE(Settle([&] {
        page = DevReportPageAt<CDevRepDataReportView>(CDevRepDataReportView::kPageCode);
        return page != nullptr && page->IsWindowVisible() != FALSE && page->Shown().ok;
    })) << (page != nullptr ? page->Address() : "no page 135");
    EXPECT_NE(page->Address().find("/DevReportData/0/20261123_20261130_1/index.html"),
              std::string::npos)
        << page->Address();
    EXPECT_NE(ShownPage(*page).find("<h1>Servers weekly</h1>"), std::string::npos);
    EXPECT_NE(ShownPage(*page).find("app-win01"), std::string::npos) << "devices by name";
    Keep("dev_report_page");

    // A build of this week from page 134 comes back as a third report, shown on page 135.
    ShowFromTree(CDevReportDataListView::kPageCode, "Servers weekly",
                 CDevReportDataListView::kBarKey);
    ASSERT_TRUE(Settle([&] { return reports->IsWindowVisible() != FALSE; }));
    const vorn::TimeFace today = vorn::TimeFace::GetNowTime();
    reports->m_chooseDay = [today](vorn::TimeFace& day) {
        day = today;
        return true;
    };
    reports->m_buildOptions.pollPauseMs = 50;
    reports->SendMessage(WM_COMMAND, CDevReportDataListView::kCmdBuild, 0);
    ASSERT_NE(reports->Builder(), nullptr);
    ASSERT_TRUE(Settle([&] {
        return reports->List().GetItemCount() == 3 && page->Shown().ok &&
               page->Address().find("_2/index.html") != std::string::npos;
    })) << reports->List().GetItemCount()
        << " " << page->Address();
    EXPECT_TRUE(Settle([&] { return page->IsWindowVisible() != FALSE; }));
    EXPECT_NE(ShownPage(*page).find("<h1>Servers weekly</h1>"), std::string::npos);
    EXPECT_EQ(reports->Builder()->Running(), 0);
    Keep("dev_report_built");
}

INSTANTIATE_TEST_SUITE_P(Languages, DevReportPagesFrameTest, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 1 ? "en" : "zh");
                         });

}  // namespace dev_report_pages_frame_test
