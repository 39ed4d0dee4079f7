// The report pages inside the console's main window, as an operator reaches them: logged in to
// the stand-ins (in process) on the sample with the report_records set over it (three days of the
// core switch's traffic and two reports of it), the reports pane opened from the main menu, its
// trees listing the stored definitions (statistic types, traffic reports, averaged and analysis
// reports), the traffic tab showing its list page, an analysis report charted over its last
// three days and an averaged report's hourly averages, each filled from the stand-ins as the
// console reads them, then the sample's own reports of the servers' round trips; and the same
// pane for the sample's report reader, whose pages list everything and change nothing. Pictures
// under <build>/artefacts/console-frame/report_<page>_<en|zh>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "chart/chart.h"
#include "chart/chart_model.h"
#include "console/common/one_param.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/monitor_load_status.h"
#include "console/core/tree_data.h"
#include "console/core/user.h"
#include "console/core/view_event_bus.h"
#include "console/data/data_host.h"
#include "console/data/db_handle_cache.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/hq_center_child_view.h"
#include "console/frame/hq_center_view.h"
#include "console/navigation/hq_report_tree_view.h"
#include "console/navigation/report_tree_routes.h"
#include "console/pages/report/history_document_reader.h"
#include "console/pages/report/hq_multi_real_view.h"
#include "console/pages/report/hq_original_data_view.h"
#include "console/pages/report/hq_real_report_view.h"
#include "console/pages/report/hq_real_view.h"
#include "console/pages/report/hq_statistical_data_view.h"
#include "console/pages/report/hq_statistics_report_view.h"
#include "console/reportpages/register.h"
#include "console/reportpages/traffic/hq_history_list_view.h"
#include "console/reports/traffic/traffic_report.h"
#include "frame_picture.h"
#include "main_frame_fixture.h"
#include "platform/display.h"
#include "report_frame_fixture.h"
#include "skin/controls/ds_menu_item.h"
#include "testing/test_paths.h"

namespace report_pages_frame_test {

using Clock = std::chrono::steady_clock;
using Node = CDSTreeCtrl::Node;
using Texts = std::vector<std::string>;

using report_frame_test::ViewAt;
CHqReportTreeView* ReportTree() { return ViewAt<CHqReportTreeView>(kViewCodeReportTree); }

Texts Children(const Node* category) {
    Texts out;
    if (category == nullptr) return out;
    for (const Node* child = category->pChild; child != nullptr; child = child->pNext)
        out.push_back(child->szText);
    return out;
}

class ReportPagesFrameTest : public report_frame_test::ReportFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        std::string error;
        ASSERT_TRUE(server_->LoadFixtures(
            tarvex_test::SourcePath("standins/fixtures/report_records"), &error))
            << error;
        StartHqUAndAreas(report_frame_test::Areas::kReports);
        if (HasFatalFailure()) return;
        RegisterReportPages();
    }
    void ClickTab(int tab) {
        CHqReportTreeView* pane = ReportTree();
        RECT rect{};
        pane->GetTabRect(tab, &rect);
        CRect at(rect);
        pane->ClientToScreen(&at);
        Click(at.CenterPoint());
    }
    // Clicks the item labelled `label` in the pane's tree of `tab`.
    bool ClickItem(int tab, const std::string& label) {
        CDSTreeCtrl& tree = ReportTree()->GetTree(tab);
        for (const CDSTreeCtrl::ItemRect& rec : tree.GetLayoutRecords()) {
            if (label != rec.pItem->szText) continue;
            const POINT origin = tree.GetOrigin();
            POINT p{rec.rc.left + origin.x + 30, (rec.rc.top + rec.rc.bottom) / 2 + origin.y};
            tree.ClientToScreen(&p);
            Click(p);
            return true;
        }
        return false;
    }
    CHqCenterView* Centre() { return ViewAt<CHqCenterView>(17); }
    template <class Page>
    Page* PageAt(int code) {
        return dynamic_cast<Page*>(Centre()->FindPage(code));
    }
    // The points of every series of a page's chart.
    static std::size_t ChartPoints(CTChart& chart) {
        const chart::ChartModel* model = chart::ChartModelOf(chart.m_hWnd);
        std::size_t points = 0;
        if (model != nullptr)
            for (const chart::ChartSeries& series : model->Series()) points += series.points.size();
        return points;
    }
    // The largest value any series of a page's chart plots (0 for no points).
    static double ChartTop(CTChart& chart) {
        const chart::ChartModel* model = chart::ChartModelOf(chart.m_hWnd);
        double top = 0.0;
        if (model != nullptr)
            for (const chart::ChartSeries& series : model->Series())
                for (const chart::ChartPoint& point : series.points) top = std::max(top, point.y);
        return top;
    }
    void Keep(const std::string& page) {
        display_->PumpUntilIdle();
        EXPECT_TRUE(frame_shots::Keep(frame_shots::Compose(*display_),
                                      "report_" + page + (GetParam() == 1 ? "_en" : "_zh")));
    }
};

TEST_P(ReportPagesFrameTest, TheReportsPaneListsTheSampleAndItsPagesChartTheRecords) {
    StartLoggedInToMenu();
    if (HasFatalFailure()) return;
    // The main menu's reports item opens the pane, whose trees are made on its first showing.
    ClickMainMenuItem(3);
    ASSERT_TRUE(Settle([] {
        return ReportTree() != nullptr && ReportTree()->IsWindowVisible() &&
               ReportTree()->TreesCreated();
    }));
    CHqReportTreeView* pane = ReportTree();
    EXPECT_EQ(Children(pane->CategoryItem(report_tree::kAvgReportsText)),
              (Texts{"Server load", "Reply times", "Core switch load"}));
    EXPECT_EQ(Children(pane->CategoryItem(report_tree::kAnalyReportsText)),
              (Texts{"Ping of the servers", "Processor usage", "Core switch traffic"}));
    EXPECT_EQ(Children(pane->CategoryItem(report_tree::kRealTimeText)).size(), 3u);
    EXPECT_EQ(Children(pane->CategoryItem(report_tree::kHistoryFlowText)),
              (Texts{"Core uplinks", "Database server links"}));

    // A real-time statistic type of the Ping plug-in: its scope's Ping monitors and the monitor
    // of a plug-in that names Ping as its sub-plug-in.
    // The plug-ins' data the type selects by comes with the entity templates' load.
    ASSERT_TRUE(Settle(
        [] { return !CHqBaseApp::PeekInstance()->GetDataDocument().IsTemplateLoadRunning(); }));
    ClickTab(0);
    ASSERT_TRUE(Settle([&] { return ClickItem(0, "Ping of two servers"); }));
    CRealMonitorTypeData* ping = pane->RealTimeTypes().Find(2);
    ASSERT_NE(ping, nullptr);
    auto monitorsOf = [&]() {
        Texts ids;
        auto* view = dynamic_cast<CHqRealReportView*>(ping->m_pView);
        if (view != nullptr)
            for (const TreeData* node : view->Monitors()) ids.push_back(node->GetId().GetString());
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    EXPECT_TRUE(Settle([&] { return monitorsOf().size() == 3; })) << monitorsOf().size();
    EXPECT_EQ(monitorsOf(), (Texts{"1.SD.1.SubMonitor.Ping_1", "1.SD.2.SubMonitor.LinePing_1",
                                   "1.SD.2.SubMonitor.Ping_1"}));
    Keep("realtime_type");

    // The traffic tab: its list page with the stored definitions.
    ClickTab(1);
    auto* traffic = PageAt<CHqHistoryListView>(CHqHistoryListView::kPageCode);
    ASSERT_NE(traffic, nullptr);
    EXPECT_TRUE(Settle([&] {
        return Centre()->GetCurrentCode() == CHqHistoryListView::kPageCode &&
               traffic->List().GetItemCount() == 2;
    })) << traffic->List().GetItemCount()
        << " rows";
    Keep("traffic_list");

    // An analysis report over its last three days.
    ClickTab(3);
    ASSERT_TRUE(Settle([&] { return ClickItem(3, "Core switch traffic"); }));
    auto* original = PageAt<CHqOriginalDataView>(CHqOriginalDataView::kPageCode);
    ASSERT_NE(original, nullptr);
    ASSERT_TRUE(Settle([&] {
        return Centre()->GetCurrentCode() == CHqOriginalDataView::kPageCode &&
               original->List().GetItemCount() == 2;
    })) << original->List().GetItemCount()
        << " parameters";
    {
        // The pages' reader of a parameter's records and its field's label, as the console has
        // them from the stand-ins: the switch's traffic over the last three days.
        COneParam probe("analyreport");
        probe.m_strMonitor = "1.SD.4.SubMonitor.Traffic_1";
        probe.m_strField = "usage";
        RecordRows rows;
        const std::int64_t now = GetDataHost().Now();
        EXPECT_EQ(ReadHistoryFromDocument(probe, now - 259200, now, &rows), HistoryRead::Rows);
        ASSERT_GE(rows.size(), 35u);
        // A way-1 monitor's records carry its outputs as fields.
        EXPECT_EQ(rows.front().count("usage"), 1u);
        EXPECT_EQ(rows.front().count("inrate"), 1u);
        EXPECT_EQ(FieldLabelFromDocument(probe), "Utilisation(%)");
        // Through a query's cache of log database handles: the same records, the server's handle
        // left in the cache for the next parameter.
        CDBHandleCache cache;
        RecordRows cached;
        EXPECT_EQ(ReadHistoryFromDocument(probe, now - 259200, now, &cached, &cache),
                  HistoryRead::Rows);
        EXPECT_EQ(cached.size(), rows.size());
        void** cell = nullptr;
        CCriticalSection* lock = nullptr;
        EXPECT_EQ(cache.Find("DB1", cell, lock) == 1 || cache.Find("127.0.0.1", cell, lock) == 1,
                  true);
        probe.m_strMonitor = "1.SD.1.SubMonitor.NoSuchMonitor_1";
        EXPECT_EQ(ReadHistoryFromDocument(probe, now - 259200, now, &rows), HistoryRead::Skip);
        EXPECT_EQ(FieldLabelFromDocument(probe), "");
    }
    original->SendMessage(WM_COMMAND, CHqOriginalDataView::kCommandThreeDays, 0);
    EXPECT_TRUE(Settle([&] { return ChartPoints(original->Chart()) >= 60; }))
        << ChartPoints(original->Chart()) << " points";
    EXPECT_EQ(original->Range().end - original->Range().start, 3 * 86400)
        << original->Range().start << " " << original->Range().end;
    Keep("original_three_days");

    // An averaged report's hourly averages, as a table and an area chart.
    ASSERT_TRUE(Settle([&] { return ClickItem(3, "Core switch load"); }));
    auto* statistical = PageAt<CHqStatisticalDataView>(CHqStatisticalDataView::kPageCode);
    ASSERT_NE(statistical, nullptr);
    ASSERT_TRUE(Settle([&] {
        return Centre()->GetCurrentCode() == CHqStatisticalDataView::kPageCode &&
               statistical->List().GetItemCount() == 2;
    })) << statistical->List().GetItemCount()
        << " parameters";
    statistical->SendMessage(WM_COMMAND, CHqOriginalDataView::kCommandThreeDays, 0);
    statistical->SendMessage(WM_COMMAND, CHqStatisticalDataView::kCommandArea, 0);
    EXPECT_TRUE(Settle([&] { return ChartPoints(statistical->Chart()) >= 2 * 70; }))
        << ChartPoints(statistical->Chart()) << " points";
    EXPECT_EQ(statistical->Kind(), HistoryChartKind::Area);
    Keep("statistical_area");
    // The same averages as a table: an hour a row (the page's default) after the two heading
    // rows.
    statistical->SendMessage(WM_COMMAND, CHqStatisticalDataView::kCommandSwitch, 0);
    EXPECT_TRUE(Settle([&] { return statistical->Table().GetItemCount() >= 70; }))
        << statistical->Table().GetItemCount() << " table rows";
    Keep("statistical_table");

    // The sample's own reports: the servers' Ping, Cpu and Memory monitors store their outputs as
    // fields
    // named as the plug-ins' outputs, which is what the reports' curves name.
    struct SampleCurve {
        const char* monitor;
        const char* field;
        const char* label;
        const char* absent;  // an output of another plug-in: no such field in these records
    };
    const SampleCurve curves[] = {
        {"1.SD.1.SubMonitor.Ping_1", "roundtrip", "Round trip(ms)", "usage"},
        {"1.SD.2.SubMonitor.Ping_1", "roundtrip", "Round trip(ms)", "usage"},
        {"1.SD.1.SubMonitor.Cpu_1", "usage", "CPU usage(%)", "roundtrip"},
        {"1.SD.1.SubMonitor.Memory_1", "usage", "Memory used(%)", "roundtrip"},
    };
    for (const SampleCurve& curve : curves) {
        SCOPED_TRACE(curve.monitor);
        COneParam probe("analyreport");
        probe.m_strMonitor = curve.monitor;
        probe.m_strField = curve.field;
        RecordRows rows;
        const std::int64_t now = GetDataHost().Now();
        EXPECT_EQ(ReadHistoryFromDocument(probe, now - 259200, now, &rows), HistoryRead::Rows);
        ASSERT_GE(rows.size(), 36u);
        for (const RecordRow& row : rows) {
            ASSERT_EQ(row.count(curve.field), 1u);
            EXPECT_EQ(row.count("data"), 0u);
            EXPECT_EQ(row.count(curve.absent), 0u);
        }
        EXPECT_EQ(FieldLabelFromDocument(probe), curve.label);
    }
    // The analysis report of the servers' round trips over its last three days: two curves of
    // a record every two hours.
    ASSERT_TRUE(Settle([&] { return ClickItem(3, "Ping of the servers"); }));
    ASSERT_TRUE(Settle([&] {
        return Centre()->GetCurrentCode() == CHqOriginalDataView::kPageCode &&
               original->List().GetItemCount() == 2;
    })) << original->List().GetItemCount()
        << " parameters";
    original->SendMessage(WM_COMMAND, CHqOriginalDataView::kCommandThreeDays, 0);
    EXPECT_TRUE(Settle([&] { return ChartPoints(original->Chart()) >= 2 * 36; }))
        << ChartPoints(original->Chart()) << " points";
    // The Windows server's slowest round trip (2.94 ms, its curve at scale 1) is plotted.
    EXPECT_GE(ChartTop(original->Chart()), 2.93);
    Keep("sample_original_three_days");
    // The averaged report of the Windows server's round trips: hourly averages that are not
    // all empty buckets.
    ASSERT_TRUE(Settle([&] { return ClickItem(3, "Reply times"); }));
    ASSERT_TRUE(Settle([&] {
        return Centre()->GetCurrentCode() == CHqStatisticalDataView::kPageCode &&
               statistical->List().GetItemCount() == 1;
    })) << statistical->List().GetItemCount()
        << " parameters";
    statistical->SendMessage(WM_COMMAND, CHqOriginalDataView::kCommandThreeDays, 0);
    // The page keeps showing the table it showed: an hour a row.
    ASSERT_TRUE(statistical->TableShown());
    EXPECT_TRUE(Settle([&] { return statistical->Table().GetItemCount() >= 70; }))
        << statistical->Table().GetItemCount() << " table rows";
    Keep("sample_statistical_table");
    statistical->SendMessage(WM_COMMAND, CHqStatisticalDataView::kCommandSwitch, 0);
    statistical->SendMessage(WM_COMMAND, CHqStatisticalDataView::kCommandArea, 0);
    EXPECT_TRUE(Settle([&] { return ChartPoints(statistical->Chart()) >= 70; }))
        << ChartPoints(statistical->Chart()) << " points";
    // A record every two hours: the hour of the slowest one averages that one alone.
    EXPECT_GE(ChartTop(statistical->Chart()), 2.93);
    Keep("sample_statistical_area");
    // "Server load": the processor at scale 1 and the memory at scale 2.0. The memory's curve is
    // drawn, scaled: its fullest record (74.2 %, alone in its hour) plots at 148.4, above
    // anything the processor reaches (87.6 % at most).
    ASSERT_TRUE(Settle([&] { return ClickItem(3, "Server load"); }));
    ASSERT_TRUE(Settle([&] {
        return Centre()->GetCurrentCode() == CHqStatisticalDataView::kPageCode &&
               statistical->List().GetItemCount() == 2;
    })) << statistical->List().GetItemCount()
        << " parameters";
    statistical->SendMessage(WM_COMMAND, CHqOriginalDataView::kCommandThreeDays, 0);
    ASSERT_FALSE(statistical->TableShown());
    auto memoryPoints = [&]() -> std::size_t {
        const chart::ChartModel* model = chart::ChartModelOf(statistical->Chart().m_hWnd);
        if (model == nullptr) return 0;
        for (const chart::ChartSeries& series : model->Series()) {
            double top = 0.0;
            for (const chart::ChartPoint& point : series.points) top = std::max(top, point.y);
            if (top >= 148.3 && top <= 148.5) return series.points.size();
        }
        return 0;
    };
    EXPECT_TRUE(Settle([&] { return memoryPoints() >= 70; })) << memoryPoints() << " points";
    EXPECT_LT(ChartTop(statistical->Chart()), 148.5);
    Keep("sample_server_load");
}

// Whether every listed position of a command bar is disabled.
bool AllDisabled(const char* bar, std::initializer_list<int> positions) {
    for (int position : positions) {
        DSMenuItem* item = FindCommandBarItem(bar, position);
        if (item == nullptr || (item->nState & 3) == 0) return false;
    }
    return true;
}

TEST_P(ReportPagesFrameTest, AReportReaderSeesTheDefinitionsAndChangesNone) {
    // The sample's account whose only function right is "viewreport".
    loginUser_ = "reader";
    loginPassword_ = "reader9";
    StartLoggedInToMenu();
    if (HasFatalFailure()) return;
    ASSERT_NE(CHqBaseApp::PeekInstance()->GetCurrentUser(), nullptr);
    EXPECT_FALSE(CHqBaseApp::PeekInstance()->GetCurrentUser()->CanUseReports());
    EXPECT_TRUE(CHqBaseApp::PeekInstance()->GetCurrentUser()->CanOperateReports());
    ClickMainMenuItem(3);
    ASSERT_TRUE(Settle([] {
        return ReportTree() != nullptr && ReportTree()->IsWindowVisible() &&
               ReportTree()->TreesCreated();
    }));
    CHqReportTreeView* pane = ReportTree();
    // The reader is shown every stored definition, as the administrator is.
    EXPECT_EQ(Children(pane->CategoryItem(report_tree::kAvgReportsText)),
              (Texts{"Server load", "Reply times", "Core switch load"}));
    EXPECT_EQ(Children(pane->CategoryItem(report_tree::kAnalyReportsText)),
              (Texts{"Ping of the servers", "Processor usage", "Core switch traffic"}));
    EXPECT_EQ(Children(pane->CategoryItem(report_tree::kRealTimeText)).size(), 3u);
    EXPECT_EQ(Children(pane->CategoryItem(report_tree::kHistoryFlowText)),
              (Texts{"Core uplinks", "Database server links"}));
    ASSERT_TRUE(Settle(
        [] { return !CHqBaseApp::PeekInstance()->GetDataDocument().IsTemplateLoadRunning(); }));

    // The statistic types' list: listed, with add, edit and delete disabled.
    ClickTab(0);
    const std::string realTime = pane->CategoryItem(report_tree::kRealTimeText)->szText;
    ASSERT_TRUE(Settle([&] { return ClickItem(0, realTime); }));
    auto* types = PageAt<CHqRealView>(CHqRealView::kPageCode);
    ASSERT_NE(types, nullptr);
    EXPECT_TRUE(Settle([&] {
        return Centre()->GetCurrentCode() == CHqRealView::kPageCode &&
               types->List().GetItemCount() == 3;
    })) << types->List().GetItemCount();
    EXPECT_TRUE(AllDisabled(CHqRealView::kListBar, {0, 1, 2}));
    // A row selected changes nothing.
    types->List().SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, ~0u);
    display_->PumpUntilIdle();
    EXPECT_TRUE(AllDisabled(CHqRealView::kListBar, {0, 1, 2}));
    Keep("reader_realtime_list");
    // A type's report opens with its columns; it lists the monitors the reader's device rights
    // let the console load (none of the sample's devices is granted to the readers' group), and
    // its edit item is disabled.
    ASSERT_TRUE(Settle([&] { return ClickItem(0, "Ping of two servers"); }));
    CRealMonitorTypeData* ping = pane->RealTimeTypes().Find(2);
    ASSERT_NE(ping, nullptr);
    std::size_t loaded = 0;
    for (const char* id :
         {"1.SD.1.SubMonitor.Ping_1", "1.SD.2.SubMonitor.LinePing_1", "1.SD.2.SubMonitor.Ping_1"}) {
        CCommObj* object = nullptr;
        if (CHqBaseApp::PeekInstance()->GetDataDocument().FindCommObj(id, object) == 0 &&
            object != nullptr)
            ++loaded;
    }
    auto* pingView = dynamic_cast<CHqRealReportView*>(ping->m_pView);
    ASSERT_TRUE(Settle([&] {
        pingView = dynamic_cast<CHqRealReportView*>(ping->m_pView);
        return pingView != nullptr && pingView->List().GetColumnCount() == 8;
    }));
    EXPECT_EQ(static_cast<std::size_t>(pingView->List().GetItemCount()), loaded);
    EXPECT_TRUE(AllDisabled(CHqMultiRealView::kReportBar, {CHqMultiRealView::kEditItem}));
    Keep("reader_realtime_type");

    // The averaged reports' list: the same.
    ClickTab(3);
    const std::string averaged = pane->CategoryItem(report_tree::kAvgReportsText)->szText;
    ASSERT_TRUE(Settle([&] { return ClickItem(3, averaged); }));
    auto* reports = PageAt<CHqStatisticsReportView>(CHqStatisticsReportView::kPageCode);
    ASSERT_NE(reports, nullptr);
    EXPECT_TRUE(Settle([&] {
        return Centre()->GetCurrentCode() == CHqStatisticsReportView::kPageCode &&
               reports->List().GetItemCount() == 3;
    })) << reports->List().GetItemCount();
    EXPECT_TRUE(AllDisabled(reports->Kind().listBar, {0, 1, 2}));
    Keep("reader_averaged_list");

    // The traffic reports' list page: listed, nothing to add, edit or delete.
    ClickTab(1);
    auto* traffic = PageAt<CHqHistoryListView>(CHqHistoryListView::kPageCode);
    ASSERT_NE(traffic, nullptr);
    EXPECT_TRUE(Settle([&] {
        return Centre()->GetCurrentCode() == CHqHistoryListView::kPageCode &&
               traffic->List().GetItemCount() == 2;
    })) << traffic->List().GetItemCount();
    EXPECT_TRUE(AllDisabled(CHqHistoryListView::kListBar, {0, 1, 2}));
    Keep("reader_traffic_list");
}

INSTANTIATE_TEST_SUITE_P(Languages, ReportPagesFrameTest, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 1 ? "en" : "zh");
                         });

}  // namespace report_pages_frame_test
