// The TopN pages inside the console's main window, logged in to the stand-ins (in process) with
// the sample set: the list page shows the sample's definitions as the reports tree hands them
// over, a double click on one opens the report page, and its last-three-days command ranks the
// sample's monitors from their records. Pictures under
// <build>/artefacts/console-frame/topn_{list,report}_<en|zh>.png.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "console/core/document_workers.h"
#include "console/core/hq_base_app.h"
#include "console/core/monitor_load_status.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/frame/hq_center_view.h"
#include "console/frame/left_pane_table.h"
#include "console/navigation/register.h"
#include "console/pages/register.h"
#include "console/reports/register.h"
#include "console/reports/topn/hq_topn_list_view.h"
#include "console/reports/topn/hq_topn_report_view.h"
#include "console/reports/topn/topn_collection.h"
#include "console/reports/topn/topn_data.h"
#include "frame_picture.h"
#include "main_frame_fixture.h"

namespace topn_pages_frame_test {

using Clock = std::chrono::steady_clock;

template <class T>
T* PageAt(int code) {
    return dynamic_cast<T*>(CWnd::FromHandlePermanent(GetViewWindow(code)));
}

class TopNPagesFrameTest : public main_frame_test::MainFrameTest,
                           public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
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
    bool Settle(const std::function<bool()>& done) {
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        do {
            display_->PumpUntilIdle();
            if (done()) return true;
            std::this_thread::yield();
        } while (Clock::now() < deadline);
        return done();
    }
    void Keep(const std::string& name) {
        display_->PumpUntilIdle();
        EXPECT_TRUE(frame_shots::Keep(frame_shots::Compose(*display_),
                                      name + (GetParam() == 1 ? "_en" : "_zh")));
    }
    void Show(int page, const std::string& title) {
        ShowPageData data;
        data.sourceCode = kViewCodeReportTree;
        data.pageCode = page;
        data.title = title.c_str();
        FireViewEvent(&data, kViewEventShowPage, nullptr, kViewCodeReportTree);
    }
};

TEST_P(TopNPagesFrameTest, TheSampleDefinitionsAreListedAndOneRanksTheLastThreeDays) {
    WriteIni("[Client]\nlanguage=" + std::to_string(GetParam()) + "\nwritelog=1\n");
    ASSERT_NE(Start(), nullptr) << stderr_;
    ASSERT_TRUE(WaitForTheLoad());
    CTopNCollection collection;
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_TRUE(
        CTopNData::LoadAll(collection, CHqBaseApp::PeekInstance()->GetServerAddress(), key));
    ASSERT_EQ(collection.m_map.size(), 4u);

    Show(CHqTopNListView::kPageCode, "TopN");
    ASSERT_TRUE(
        Settle([] { return PageAt<CHqTopNListView>(CHqTopNListView::kPageCode) != nullptr; }));
    CHqTopNListView* list = PageAt<CHqTopNListView>(CHqTopNListView::kPageCode);
    list->SendMessage(CHqTopNListView::kFillMessage, 0, reinterpret_cast<LPARAM>(&collection));
    ASSERT_EQ(list->List().GetItemCount(), 4);
    EXPECT_EQ(std::string(list->List().GetItemText(0, 0).GetString()), "Most available servers");
    Keep("topn_list");

    // A double click on the first definition: the report page with its title, then its range.
    list->OpenReport(0);
    CHqTopNReportView* report = PageAt<CHqTopNReportView>(CHqTopNReportView::kPageCode);
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(Settle([&] { return report->IsWindowVisible() != FALSE; }));
    EXPECT_EQ(report->Definition(), collection.Find(1));
    report->SendMessage(WM_COMMAND, CHqTopNReportView::kCmdThreeDays, 0);
    // The three servers' Ping monitors, ranked by their share of good records.
    EXPECT_EQ(report->List().GetItemCount(), 3);
    Keep("topn_report");
    // The reports tree lets go of the definitions before they go: the report page too.
    report->SendMessage(CHqTopNReportView::kRemoveMessage, 0,
                        reinterpret_cast<LPARAM>(collection.Find(1)));
    EXPECT_EQ(report->Definition(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Languages, TopNPagesFrameTest, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 1 ? "en" : "zh");
                         });

}  // namespace topn_pages_frame_test
