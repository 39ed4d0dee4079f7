// The my-view page in the running console against the stand-in data server: the sample
// administrator's stored view opens with its chart in its pane, and a chart made on the page is
// stored with the view (the layout's own append after the view's save is refused by the server
// and changes nothing); a delete question not answered "yes" keeps it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/core/hq_base_app.h"
#include "console/core/my_view.h"
#include "console/core/view_event_bus.h"
#include "console/data/key_handle_pool.h"
#include "console/frame/hq_center_my_view.h"
#include "console/frame/hq_center_view.h"
#include "console/frame/hq_empty_pane.h"
#include "console/frame/my_view_chart_pane.h"
#include "console/frame/pane_factory.h"
#include "main_frame_fixture.h"
#include "platform/dialog_codes.h"

namespace main_frame_test {
namespace {

// A chart pane whose selection dialog picks the Oracle sessions of the second device.
class PickingChartPane : public CHqEmptyPane, public CMyViewChartPane {
public:
    void SetPaneFlag(BOOL) override {}
    CHandtaillor* GetLayout() const override { return layout_; }
    void SetLayout(CHandtaillor* layout) override { layout_ = layout; }
    void SetReloadMark() override {}
    void BuildChart() override {}
    void ShowChart() override { ShowWindow(SW_SHOW); }
    bool StartLoad() override { return false; }
    void StopLoad() override {}
    void DestroyChart() override {}
    int SelectChart(CWnd*, int, CHandtaillor& values) override {
        values.MonitorID = "1.SD.2.SubMonitor.OracleSession_1";
        values.Field = "sessions";
        values.ShowLabel = "Oracle sessions";
        return IDOK;
    }

private:
    CHandtaillor* layout_ = nullptr;
};

std::unique_ptr<CWnd> MakePickingChart(CWnd* parent, int paneId) {
    auto pane = std::make_unique<PickingChartPane>();
    if (!pane->CreatePane(parent, paneId)) return nullptr;
    return pane;
}

class MyViewFrameTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        RegisterPaneMaker(PaneKind::kChartPane, &MakePickingChart);
    }
    void TearDown() override {
        MainFrameTest::TearDown();
        ClearPaneMakers();
    }
    // The stored view <number> of the user, read afresh from the server into `list`.
    HqMyView* Stored(MyViewList& list, const std::string& user, int number) {
        CHqBaseApp* app = CHqBaseApp::GetInstance();
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "ZQ_INI", app->GetServerAddress()) != 1) return nullptr;
        list.m_strUserId = user;
        LoadMyViews(list, lease.Key(), app->GetServerAddress());
        HqMyView* view = nullptr;
        return FindMyViewByNumber(list, number, view) ? view : nullptr;
    }
    static int ChartRecords(const HqMyView& view, int pane) {
        int count = 0;
        for (const auto& window : view.m_windows)
            count += window->m_nViewType == 5 && window->m_nWindowNum == pane ? 1 : 0;
        return count;
    }
};

TEST_F(MyViewFrameTest, AChartMadeOnThePageIsStoredWithTheView) {
    ToolWindowStandIns standIns;
    CHqMainFrame* frame = Start();
    ASSERT_NE(frame, nullptr) << stderr_;
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    MyViewList* views = app->GetDataDocument().GetMyViews(1);
    ASSERT_NE(views, nullptr);
    HqMyView* view = nullptr;
    ASSERT_TRUE(FindMyViewByNumber(*views, 0, view));

    // Opened as the user-views tree opens it.
    ShowPageData data{kViewCodeMonitorTree, kViewCodeMyView, "My view", nullptr};
    FireViewEvent(&data, kViewEventShowPage, nullptr, kViewCodeMonitorTree);
    auto* page = dynamic_cast<HqCenterMyView*>(frame->GetCenterView()->FindPage(kViewCodeMyView));
    ASSERT_NE(page, nullptr);
    ::SendMessage(page->m_hWnd, HqCenterMyView::kShowViewMessage, 0,
                  reinterpret_cast<LPARAM>(view));
    display_->PumpUntilIdle();
    EXPECT_EQ(page->GetLayoutType(), 3);
    auto* stored = dynamic_cast<PickingChartPane*>(page->GetPaneWindow(4));
    ASSERT_NE(stored, nullptr);
    ASSERT_NE(stored->GetLayout(), nullptr);
    EXPECT_EQ(stored->GetLayout()->MonitorID, "1.SD.1.SubMonitor.Ping_1");

    // A chart for pane 5 (layout 9 shows it).
    ::SendMessage(page->m_hWnd, HqCenterMyView::kCommandMessage, 9, 0);
    page->SetSelectedPane(5);
    ::SendMessage(page->m_hWnd, HqCenterMyView::kCommandMessage, 593, 0);
    display_->PumpUntilIdle();
    ASSERT_NE(dynamic_cast<PickingChartPane*>(page->GetPaneWindow(5)), nullptr);
    {
        MyViewList fresh;
        HqMyView* back = Stored(fresh, view->m_strUserId, 0);
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(back->m_charts.count(5), 1u);
        EXPECT_EQ(back->m_charts.at(5)->MonitorID, "1.SD.2.SubMonitor.OracleSession_1");
        EXPECT_EQ(back->m_charts.at(5)->Field, "sessions");
        EXPECT_EQ(back->m_charts.at(5)->WindowNum, 5);
        EXPECT_EQ(ChartRecords(*back, 5), 1);
        EXPECT_EQ(back->m_charts.count(4), 1u);  // the stored chart is still there
    }

    // The delete question is not answered "yes" here (the boxes go to standard error and answer
    // OK): the chart stays, on the page and on the server.
    page->SetSelectedPane(5);  // a change notice from the server may have reloaded the page
    ::SendMessage(page->m_hWnd, HqCenterMyView::kCommandMessage, 271, 0);
    display_->PumpUntilIdle();
    auto* kept = dynamic_cast<PickingChartPane*>(page->GetPaneWindow(5));
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept->GetLayout(), nullptr);
    MyViewList fresh;
    HqMyView* back = Stored(fresh, view->m_strUserId, 0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_charts.count(5), 1u);
    EXPECT_EQ(ChartRecords(*back, 5), 1);
}

}  // namespace
}  // namespace main_frame_test
