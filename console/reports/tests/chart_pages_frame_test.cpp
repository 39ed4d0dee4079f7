// The tailored chart windows inside the console's main window, logged in to the stand-ins (in
// process) with the sample set: the hand-tailored view "Oracle load" opened from the user views
// pane shows its stored layouts as chart windows of the reports area (area, line, bars and a
// gauge), each loaded from the sample's records on the log database road, then in a layout of
// six cells whose two empty ones show their numbers; the document's TopN device and TopN alert
// definitions of the sample, made on first use; a my view's chart pane (page 69); with the
// interface_day set over the sample, the view of the switch's ports charting a day of one-minute
// records. Pictures under <build>/artefacts/console-frame/charts_page{67,67_ports,69}_<en|zh>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "console/core/handtailor.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/view_event_bus.h"
#include "console/frame/hq_center_my_view.h"
#include "console/frame/hq_center_view.h"
#include "console/frame/hq_left_child_view.h"
#include "console/frame/hq_left_view.h"
#include "console/frame/left_pane_table.h"
#include "console/frame/pane_factory.h"
#include "console/navigation/hq_tarvex_left_view.h"
#include "console/navigation/register.h"
#include "console/pages/register.h"
#include "console/pages/view/hq_multi_monitor_view.h"
#include "console/reports/chart/tee_chart_output.h"
#include "console/reports/register.h"
#include "console/reports/topndevice/topn_alert_reprot_data.h"
#include "console/reports/topndevice/topn_deivce_data.h"
#include "frame_picture.h"
#include "main_frame_fixture.h"
#include "testing/test_paths.h"

namespace chart_pages_frame_test {

template <class T>
T* ViewAt(int code) {
    return dynamic_cast<T*>(CWnd::FromHandlePermanent(GetViewWindow(code)));
}

bool RowOnScreen(CDSTreeCtrl& tree, const std::string& text, POINT* at) {
    if (tree.m_hWnd == nullptr || !tree.IsWindowVisible()) return false;
    for (const CDSTreeCtrl::ItemRect& rec : tree.GetLayoutRecords()) {
        if (text != rec.pItem->szText) continue;
        const POINT origin = tree.GetOrigin();
        POINT p{rec.rc.left + origin.x + 30, (rec.rc.top + rec.rc.bottom) / 2 + origin.y};
        tree.ClientToScreen(&p);
        *at = p;
        return true;
    }
    return false;
}

class ChartPagesFrameTest : public main_frame_test::MainFrameTest,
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
        ClearPaneMakers();
        for (int code : {kViewCodeMonitorTree, kViewCodeViewTree, kViewCodeEventTree,
                         kViewCodeReportTree, kViewCodeSetTree, kViewCodeUserViews})
            RegisterLeftPane(code, nullptr);
    }
    // The hand-tailored view of that label opened from the user views pane by a double click on
    // its row; `page` is the page once it is built.
    void OpenTailoredView(const std::string& label, CHqMultiMonitorView*& page) {
        LeftPaneData data;
        data.sourceCode = kViewCodeMainMenu;
        data.paneCode = kViewCodeUserViews;
        FireViewEvent(&data, kViewEventShowPane, nullptr, kViewCodeMainMenu);
        CHqLeftView* left = ViewAt<CHqLeftView>(kViewCodeLeftView);
        ASSERT_TRUE(Settle(
            [&] { return left != nullptr && left->GetCurrentPaneCode() == kViewCodeUserViews; }));
        auto* own = dynamic_cast<HqTarvexLeftView*>(FindLeftPane(kViewCodeUserViews));
        ASSERT_NE(own, nullptr);
        CRect tab;
        own->GetTabRect(0, &tab);
        own->ClientToScreen(&tab);
        Click(tab.CenterPoint());
        CDSTreeCtrl& tailored = own->Tree(0);
        POINT at{};
        ASSERT_TRUE(Settle([&] { return RowOnScreen(tailored, label, &at); }));
        ::SetDoubleClickTime(60000);
        Click(at);
        Click(at);
        ::SetDoubleClickTime(500);
        CHqCenterView* centre = ViewAt<CHqCenterView>(kViewCodeCenterView);
        ASSERT_TRUE(
            Settle([&] { return centre->GetCurrentCode() == CHqMultiMonitorView::kPageCode; }));
        page = dynamic_cast<CHqMultiMonitorView*>(centre->FindPage(CHqMultiMonitorView::kPageCode));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(Settle([&] { return page->IsBuilt(); }));
        ASSERT_EQ(page->CurrentView() != nullptr ? page->CurrentView()->m_strLabel : "", label);
    }
    void Keep(const std::string& name) {
        display_->PumpUntilIdle();
        EXPECT_TRUE(frame_shots::Keep(frame_shots::Compose(*display_),
                                      name + (GetParam() == 1 ? "_en" : "_zh")));
    }
};

TEST_P(ChartPagesFrameTest, TheSampleLayoutsAreChartedFromTheSampleRecords) {
    StartLoggedIn(GetParam());
    if (HasFatalFailure()) return;
    CHqMultiMonitorView* page = nullptr;
    OpenTailoredView("Oracle load", page);
    if (HasFatalFailure()) return;

    // Every stored layout has a chart window of this area; each load is drawn.
    struct Expected {
        int pane;
        int type;
        bool points;
    };
    const Expected expected[] = {{0, 1, true}, {1, 0, true}, {2, 2, true}, {3, 3, true}};
    for (const Expected& e : expected) {
        auto* chart = dynamic_cast<CTeeChartOutput*>(page->ChartPane(e.pane));
        ASSERT_NE(chart, nullptr) << e.pane;
        ASSERT_NE(chart->GetLayout(), nullptr) << e.pane;
        EXPECT_EQ(chart->GetLayout()->TChartType, e.type) << e.pane;
        ASSERT_TRUE(Settle([&] { return chart->LoadsDrawn() >= 1; })) << e.pane;
        EXPECT_EQ(!chart->Points().empty(), e.points) << e.pane;
    }
    auto* cpu = dynamic_cast<CTeeChartOutput*>(page->ChartPane(1));
    // Cpu usage over the last 4 hours (the sample was loaded a moment before, so its record of
    // now-4h has just left the window): now-2h and now, oldest first.
    const std::vector<ChartPoint> points = cpu->Points();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_DOUBLE_EQ(points.front().value, 51.5);
    EXPECT_DOUBLE_EQ(points.back().value, 25.7);
    EXPECT_DOUBLE_EQ(cpu->AxisMax(), 51.5 + 4);
    // The Oracle sessions over 24 hours: the first item of each record's data line, now-22h to
    // now (now-24h has just left the window).
    const std::vector<ChartPoint> sessions =
        dynamic_cast<CTeeChartOutput*>(page->ChartPane(0))->Points();
    ASSERT_EQ(sessions.size(), 12u);
    EXPECT_DOUBLE_EQ(sessions.front().value, 246);
    EXPECT_DOUBLE_EQ(sessions.back().value, 161);

    // Six cells: the two without a layout show their numbers.
    page->SendMessage(CHqMultiMonitorView::kCommandMessage, 5, 0);
    ASSERT_TRUE(Settle([&] { return page->GetLayoutType() == 5; }));
    Keep("charts_page67");
}

TEST_P(ChartPagesFrameTest, TheSwitchPortsAreChartedOverADayOfOneMinuteRecords) {
    std::string error;
    ASSERT_TRUE(
        server_->LoadFixtures(tarvex_test::SourcePath("standins/fixtures/interface_day"), &error))
        << error;
    StartLoggedIn(GetParam());
    if (HasFatalFailure()) return;
    CHqMultiMonitorView* page = nullptr;
    OpenTailoredView("Switch ports, last day", page);
    if (HasFatalFailure()) return;
    // Ports 2 and 3: the inbound rate as lines, the bytes received as areas; the newest record's
    // values of the set.
    struct Expected {
        int pane;
        int type;
        double newest;
    };
    const Expected expected[] = {
        {0, 0, 327215691}, {1, 0, 118617200}, {2, 1, 2454117682}, {3, 1, 889629000}};
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.pane);
        auto* chart = dynamic_cast<CTeeChartOutput*>(page->ChartPane(e.pane));
        ASSERT_NE(chart, nullptr);
        ASSERT_NE(chart->GetLayout(), nullptr);
        EXPECT_EQ(chart->GetLayout()->TChartType, e.type);
        ASSERT_TRUE(Settle([&] { return chart->LoadsDrawn() >= 1; }));
        // The whole day is in the 24 hours (the set was loaded a moment before): 1,440 points
        // a minute apart, oldest first.
        const std::vector<ChartPoint> points = chart->Points();
        ASSERT_EQ(points.size(), 1440u);
        double highest = 0;
        for (size_t i = 0; i < points.size(); ++i) {
            highest = std::max(highest, points[i].value);
            if (i > 0 && points[i].time - points[i - 1].time != 60) {
                ADD_FAILURE() << "points " << i - 1 << " and " << i << " are "
                              << points[i].time - points[i - 1].time << " s apart";
                break;
            }
        }
        EXPECT_DOUBLE_EQ(points.back().value, e.newest);
        EXPECT_DOUBLE_EQ(chart->AxisMax(), highest + 4);
    }
    Keep("charts_page67_ports");
}

TEST_P(ChartPagesFrameTest, AMyViewsChartPaneIsAChartWindowOfThisArea) {
    StartLoggedIn(GetParam());
    if (HasFatalFailure()) return;
    LeftPaneData data;
    data.sourceCode = kViewCodeMainMenu;
    data.paneCode = kViewCodeUserViews;
    FireViewEvent(&data, kViewEventShowPane, nullptr, kViewCodeMainMenu);
    CHqLeftView* left = ViewAt<CHqLeftView>(kViewCodeLeftView);
    ASSERT_TRUE(Settle(
        [&] { return left != nullptr && left->GetCurrentPaneCode() == kViewCodeUserViews; }));
    auto* own = dynamic_cast<HqTarvexLeftView*>(FindLeftPane(kViewCodeUserViews));
    ASSERT_NE(own, nullptr);
    CRect tab;
    own->GetTabRect(1, &tab);
    own->ClientToScreen(&tab);
    Click(tab.CenterPoint());
    CDSTreeCtrl& mine = own->Tree(1);
    POINT at{};
    ASSERT_TRUE(Settle([&] { return RowOnScreen(mine, "Morning round", &at); }));
    ::SetDoubleClickTime(60000);
    Click(at);
    Click(at);
    ::SetDoubleClickTime(500);
    CHqCenterView* centre = ViewAt<CHqCenterView>(kViewCodeCenterView);
    ASSERT_TRUE(Settle([&] { return centre->GetCurrentCode() == 69; }));
    auto* page = dynamic_cast<HqCenterMyView*>(centre->FindPage(69));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Settle([&] { return page->IsBuilt() != FALSE; }));
    // The view's pane 4 is a chart of the Windows server's Ping, drawn once loaded.
    auto* chart = dynamic_cast<CTeeChartOutput*>(page->GetPaneWindow(4));
    ASSERT_NE(chart, nullptr);
    ASSERT_NE(chart->GetLayout(), nullptr);
    EXPECT_EQ(chart->GetLayout()->MonitorID, "1.SD.1.SubMonitor.Ping_1");
    EXPECT_TRUE(chart->HasChart());
    // The view lays out three panes: the chart of pane 4 is hidden and loads nothing.
    EXPECT_FALSE(chart->IsWindowVisible());
    EXPECT_FALSE(chart->StartLoad());
    // In six cells it shows, and the page's refresh (its timer's work) loads it.
    page->SendMessage(HqCenterMyView::kCommandMessage, 5, 0);
    ASSERT_TRUE(Settle([&] { return chart->IsWindowVisible() != FALSE; }));
    EXPECT_EQ(page->RefreshChartPanes(), 1);
    ASSERT_TRUE(Settle([&] { return chart->LoadsDrawn() >= 1; }));
    // Its round trip over 4 hours: the records of now-2h and now.
    const std::vector<ChartPoint> trips = chart->Points();
    ASSERT_EQ(trips.size(), 2u);
    EXPECT_DOUBLE_EQ(trips.front().value, 0.94);
    EXPECT_DOUBLE_EQ(trips.back().value, 2.17);
    Keep("charts_page69");
}

TEST_P(ChartPagesFrameTest, TheDocumentHoldsTheSamplesTopNDeviceAndAlertDefinitions) {
    StartLoggedIn(GetParam());
    if (HasFatalFailure()) return;
    CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
    auto* devices = document.GetDocumentSlot<CTopNDeivceData>();
    ASSERT_NE(devices, nullptr);
    EXPECT_EQ(document.GetDocumentSlot<CTopNDeivceData>(), devices) << "made once";
    ASSERT_EQ(devices->Items().size(), 1u);
    const TopNDeviceItem& busiest = *devices->Items()[0];
    EXPECT_EQ(busiest.title, "Busiest servers");
    EXPECT_EQ(busiest.lstDeivce, (std::vector<std::string>{"1.SD.1", "1.SD.3"}));
    ASSERT_EQ(busiest.lstMonitor.size(), 2u);
    EXPECT_EQ(busiest.lstMonitor[1]->monitorType, "Ping");
    EXPECT_EQ(busiest.lstMonitor[1]->returnName, "roundtrip");
    EXPECT_EQ(busiest.sortMonitor->returnName, "usage");
    auto* alerts = document.GetDocumentSlot<CTopNAlertReprotData>();
    ASSERT_NE(alerts, nullptr);
    ASSERT_EQ(alerts->Items().size(), 2u);
    ASSERT_NE(alerts->Find(0), nullptr);
    EXPECT_EQ(alerts->Find(0)->count, 10);
    ASSERT_NE(alerts->Find(-1), nullptr) << "the item without nId";
    EXPECT_EQ(alerts->Find(-1)->deivce, std::vector<std::string>{"1.SD.3"});
}

INSTANTIATE_TEST_SUITE_P(Languages, ChartPagesFrameTest, ::testing::Values(1, 0));

}  // namespace chart_pages_frame_test
