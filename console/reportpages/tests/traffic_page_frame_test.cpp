// The history traffic report page inside the console's main window, reached as an operator
// reaches it: logged in to the stand-ins (in process) on the sample with a set this suite makes
// over it (three interface monitors of the core switch, 160 hourly records each over the last
// seven days with the statuses 1 to 5 in turn, the third without a sent value, and a report of
// the whole switch), the reports pane's traffic tab, the report clicked open on page 126, built
// over the last seven days and shown as a chart and then as a table. The rows' shares and the
// chart's points are held against the records the stand-in was given, and both exports hand
// over what they show (the chart's picture through the private folder). Pictures under
// <build>/artefacts/console-frame/report_traffic_<chart|table>_<en|zh>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/chart_model.h"
#include "console/common/private_temp_folder.h"
#include "console/core/hq_base_app.h"
#include "console/core/view_event_bus.h"
#include "console/frame/hq_center_view.h"
#include "console/navigation/hq_report_tree_view.h"
#include "console/navigation/report_tree_routes.h"
#include "console/reportpages/register.h"
#include "console/reportpages/traffic/hq_history_flow_report_view.h"
#include "frame_picture.h"
#include "main_frame_fixture.h"
#include "platform/display.h"
#include "report_frame_fixture.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace traffic_page_frame_test {

using Node = CDSTreeCtrl::Node;
using Texts = std::vector<std::string>;

constexpr int kPorts = 3;
// The switch's own interface monitors in the sample (networkinterface_1 to _3): listed before
// this set's ports.
constexpr int kSamplePorts = 3;
// The list row of this set's port k.
int RowOf(int k) { return kSamplePorts + k - 1; }
constexpr int kHours = 160;

// The records of port k (1-3): hour i (0 newest, one hour before now) has status i % 5 + 1,
// received k * 1000 + i and, but for port 3, sent k * 100 + i.
int StatusOf(int i) { return i % 5 + 1; }
double ReceivedOf(int k, int i) { return k * 1000.0 + i; }
double SentOf(int k, int i) { return k * 100.0 + i; }
std::string PortId(int k) { return "1.SD.4.SubMonitor.NetIf_" + std::to_string(k); }

std::string MakeTrafficSet() {
    std::string text =
        "# Made by the traffic page's logged-in suite.\n"
        "key PluginData networkinterface\n"
        "prop zqlabel text Network interface\n"
        "prop zqname text networkinterface\n"
        "prop zq_monitorway text 1\n"
        "key PluginData networkinterface\\Output\\recivetraffic\n"
        "prop zqlabel text Received\nprop zqdatatype text double\nprop zqunit text kbit/s\n"
        "prop zqvar text 1\n"
        "key PluginData networkinterface\\Output\\sendtraffic\n"
        "prop zqlabel text Sent\nprop zqdatatype text double\nprop zqunit text kbit/s\n"
        "prop zqvar text 1\n";
    for (int k = 1; k <= kPorts; ++k)
        text += "entity ZQSE " + PortId(k) + "\nprop zqname text Port " + std::to_string(k) +
                "\nprop zqpluginname text networkinterface\nprop _frequency text 300\n"
                "prop zqdisable text 0\n";
    text +=
        "key ZQ_INI traffichis\nprop RealMax int 5\n"
        "key ZQ_INI traffichis\\RealO5\nprop zq_id int 5\nprop zqlabel text Switch ports\n"
        "prop zqRemark text Every interface of the core switch\n"
        "key ZQ_INI traffichis\\RealO5\\Device\\1.SD.4\nprop zq_selectall int 1\n"
        "prop zqlabel text core-sw01\nprop zq_deviceid text 1.SD.4\n"
        "key ZQ_INI traffichis\\RealO5\\Monitor\n"
        "database zqdb\n";
    for (int k = 1; k <= kPorts; ++k) {
        text += "table " + PortId(k) +
                "\nfield State int\nfield Error text\nfield recivetraffic double\n";
        if (k != 3) text += "field sendtraffic double\n";
        for (int i = 0; i < kHours; ++i) {
            text += "record now-" + std::to_string(i + 1) + "h | " + std::to_string(StatusOf(i)) +
                    " |  | " + std::to_string(static_cast<int>(ReceivedOf(k, i)));
            if (k != 3) text += " | " + std::to_string(static_cast<int>(SentOf(k, i)));
            text += "\n";
        }
    }
    return text;
}

using report_frame_test::ViewAt;
CHqReportTreeView* TrafficReportTree() { return ViewAt<CHqReportTreeView>(kViewCodeReportTree); }

class TrafficPageFrameTest : public report_frame_test::ReportFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        folder_.Write("70_traffic_pages.txt", MakeTrafficSet());
        std::string error;
        ASSERT_TRUE(server_->LoadFixtures(folder_.Path(), &error)) << error;
        StartHqUAndAreas(report_frame_test::Areas::kReports);
        if (HasFatalFailure()) return;
        RegisterReportPages();
    }
    void ClickReportsTab(int tab) {
        RECT rect{};
        TrafficReportTree()->GetTabRect(tab, &rect);
        CRect at(rect);
        TrafficReportTree()->ClientToScreen(&at);
        Click(at.CenterPoint());
    }
    bool ClickReportItem(int tab, const std::string& label) {
        CDSTreeCtrl& tree = TrafficReportTree()->GetTree(tab);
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
    void KeepPicture(const std::string& what) {
        display_->PumpUntilIdle();
        EXPECT_TRUE(
            frame_shots::Keep(frame_shots::Compose(*display_),
                              "report_traffic_" + what + (GetParam() == 1 ? "_en" : "_zh")));
    }
    // The point values of a series of the page's chart that are not 0, sorted.
    static std::vector<double> NonZeroPoints(CTChart& chart, int series) {
        std::vector<double> values;
        const chart::ChartModel* model = chart::ChartModelOf(chart.m_hWnd);
        const chart::ChartSeries* s = model != nullptr ? model->SeriesAt(series) : nullptr;
        if (s != nullptr)
            for (const chart::ChartPoint& point : s->points)
                if (point.y != 0) values.push_back(point.y);
        std::sort(values.begin(), values.end());
        return values;
    }

    tarvex_test::TempFolder folder_{"tarvex-traffic-page"};
};

TEST_P(TrafficPageFrameTest, ASwitchReportIsBuiltFromTheStandInsRecords) {
    StartLoggedInToMenu();
    if (HasFatalFailure()) return;
    ClickMainMenuItem(3);
    ASSERT_TRUE(Settle([] {
        return TrafficReportTree() != nullptr && TrafficReportTree()->IsWindowVisible() &&
               TrafficReportTree()->TreesCreated();
    }));
    ClickReportsTab(1);
    ASSERT_TRUE(Settle([&] { return ClickReportItem(1, "Switch ports"); }));
    auto* page = dynamic_cast<CHqHistoryFlowReportView*>(
        Centre()->FindPage(CHqHistoryFlowReportView::kPageCode));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Settle([&] {
        return Centre()->GetCurrentCode() == CHqHistoryFlowReportView::kPageCode &&
               page->Interfaces().GetItemCount() == kPorts + kSamplePorts;
    })) << page->Interfaces().GetItemCount()
        << " rows";
    // The whole switch: its six interface monitors, not its other monitors; the sample's first.
    for (int k = 1; k <= kSamplePorts; ++k) {
        ASSERT_NE(page->InterfaceOfRow(k - 1), nullptr);
        EXPECT_EQ(page->InterfaceOfRow(k - 1)->m_strKey,
                  "1.SD.4.SubMonitor.networkinterface_" + std::to_string(k));
    }
    for (int k = 1; k <= kPorts; ++k) {
        SCOPED_TRACE(k);
        ASSERT_NE(page->InterfaceOfRow(RowOf(k)), nullptr);
        EXPECT_EQ(page->InterfaceOfRow(RowOf(k))->m_strKey, PortId(k));
        EXPECT_EQ(std::string(page->Interfaces().GetItemText(RowOf(k), 2).GetString()),
                  "Port " + std::to_string(k));
    }

    // The last seven days, built as the operator's command builds them.
    page->SendMessage(WM_COMMAND, CHqHistoryFlowReportView::kCmdSevenDays, 0);
    display_->PumpUntilIdle();
    ASSERT_TRUE(page->Build().built);
    for (int k = 1; k <= kPorts; ++k) {
        SCOPED_TRACE(k);
        const CTrafficMonitor* port = page->InterfaceOfRow(RowOf(k));
        EXPECT_EQ(port->m_nSampleCount, kHours);
        // 32 records of each status: 1 good, 2 warning, 3 and 4 bad (5 is neither).
        EXPECT_EQ(port->m_nGoodCount, kHours / 5);
        EXPECT_EQ(port->m_nWarningCount, kHours / 5);
        EXPECT_EQ(port->m_nBadCount, 2 * kHours / 5);
        EXPECT_EQ(std::string(page->Interfaces().GetItemText(RowOf(k), 3).GetString()), "25.00");
        EXPECT_EQ(std::string(page->Interfaces().GetItemText(RowOf(k), 4).GetString()), "25.00");
        EXPECT_EQ(std::string(page->Interfaces().GetItemText(RowOf(k), 5).GetString()), "50.00");
        // One record per half-hour slot: every record with values is a point of its own.
        std::vector<double> received, sent;
        for (int i = 0; i < kHours; ++i) {
            if (StatusOf(i) > 3) continue;
            received.push_back(ReceivedOf(k, i));
            if (k != 3) sent.push_back(-SentOf(k, i));
        }
        std::sort(received.begin(), received.end());
        std::sort(sent.begin(), sent.end());
        EXPECT_EQ(NonZeroPoints(page->Chart(), 2 * RowOf(k)), received);
        EXPECT_EQ(NonZeroPoints(page->Chart(), 2 * RowOf(k) + 1), sent);
    }
    KeepPicture("chart");
    // The export hands the workbook the chart's picture, a file of the operator's private folder
    // while the book is made and gone afterwards, with the interface list.
    std::string picture;
    bool pictureWritten = false;
    int exportedRows = -1;
    page->Hooks().exportChartList = [&](const std::string&, CDSListCtrl& list,
                                        const std::string& path) {
        picture = path;
        pictureWritten = !path.empty() && std::filesystem::file_size(path) > 0;
        exportedRows = list.GetItemCount();
    };
    page->SendMessage(WM_COMMAND, CHqHistoryFlowReportView::kCmdExport, 0);
    EXPECT_TRUE(pictureWritten) << picture;
    EXPECT_EQ(picture.rfind(GetPrivateTempFolder(), 0), 0u) << picture;
    EXPECT_FALSE(std::filesystem::exists(picture));
    EXPECT_EQ(exportedRows, kPorts + kSamplePorts);

    page->SendMessage(WM_COMMAND, CHqHistoryFlowReportView::kCmdSwitch, 0);
    display_->PumpUntilIdle();
    EXPECT_FALSE(page->ChartMode());
    EXPECT_EQ(page->Table().GetItemCount(), page->Build().axis.SlotCount() - 1 + 2);
    EXPECT_EQ(page->Table().GetColumnCount(), 1 + 3 * (kPorts + kSamplePorts));
    KeepPicture("table");
    // In table mode the table goes to the workbook.
    page->Hooks().exportTable = [&](const std::string&, CDSListCtrl& list) {
        exportedRows = list.GetItemCount();
    };
    page->SendMessage(WM_COMMAND, CHqHistoryFlowReportView::kCmdExport, 0);
    EXPECT_EQ(exportedRows, page->Table().GetItemCount());
}

INSTANTIATE_TEST_SUITE_P(Languages, TrafficPageFrameTest, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 1 ? "English" : "Chinese";
                         });

}  // namespace traffic_page_frame_test
