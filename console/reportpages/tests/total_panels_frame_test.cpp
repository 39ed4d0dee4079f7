// The other total report panels inside the console's main window, as an operator reaches them:
// logged in to the stand-ins (in process) on a 1280 x 800 desktop with the total reports' set
// loaded over the sample, each of its devices in turn double-clicked in the monitor tree, its
// device page's total report tab clicked, and the panel of its type shown and filled from the
// stand-ins as the console reads them (no scripted source): the switch, the ESX host, the
// vCenter, the application device and the PC subnet. The stand-in HqU runs beside them with its
// sample registry, so the devices' log database server "DB1" resolves as it does in the console
// started against all the stand-ins, and the panels show the values read from it. Pictures under
// <build>/artefacts/console-frame/total_panel_<device>_<en|zh>.png.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/monitor_load_status.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/frame/hq_center_child_view.h"
#include "console/frame/hq_center_view.h"
#include "console/frame/hq_left_view.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "console/pages/node/node_page_context.h"
#include "console/reportpages/register.h"
#include "console/reportpages/total/hq_app_total_report.h"
#include "console/reportpages/total/hq_esx_total_report_view.h"
#include "console/reportpages/total/hq_net_device_total_report.h"
#include "console/reportpages/total/hq_vcenter_total_reprot_view.h"
#include "console/reportpages/total/hq_vlan_total_report.h"
#include "frame_picture.h"
#include "main_frame_fixture.h"
#include "platform/display.h"
#include "report_frame_fixture.h"
#include "testing/test_paths.h"

namespace total_panels_frame_test {

using Clock = std::chrono::steady_clock;
constexpr int kDevicePage = 19;

using report_frame_test::ViewAt;
CHqMonitorTreeView* MonitorTree() { return ViewAt<CHqMonitorTreeView>(kViewCodeMonitorTree); }

bool ItemOnScreen(const std::string& id, POINT* at) {
    CDSTreeCtrl& tree = MonitorTree()->GetTree();
    for (const CDSTreeCtrl::ItemRect& rec : tree.GetLayoutRecords()) {
        const auto* node = static_cast<const TreeData*>(rec.pItem->pData);
        if (node == nullptr || id != static_cast<const char*>(node->GetId())) continue;
        const POINT origin = tree.GetOrigin();
        POINT p{rec.rc.left + origin.x + 50, (rec.rc.top + rec.rc.bottom) / 2 + origin.y};
        tree.ClientToScreen(&p);
        *at = p;
        return true;
    }
    return false;
}

class TotalPanelsFrameTest : public report_frame_test::ReportFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        std::string error;
        ASSERT_TRUE(server_->LoadFixtures(
            tarvex_test::SourcePath("standins/fixtures/total_reports"), &error))
            << error;
        StartHqUAndAreas(report_frame_test::Areas::kPages);
        if (HasFatalFailure()) return;
        RegisterReportPages();
    }
    // Opens the device's page from the tree and its total report tab.
    void OpenTotalReport(const char* id) {
        POINT item{};
        ASSERT_TRUE(Settle([&] { return ItemOnScreen(id, &item); })) << id << " in the tree";
        ::SetDoubleClickTime(60000);
        Click(item);
        Click(item);
        ::SetDoubleClickTime(500);
        CHqCenterView* centre = ViewAt<CHqCenterView>(17);
        ASSERT_TRUE(Settle([&] {
            return centre->GetCurrentCode() == kDevicePage && CurrentNode() != nullptr &&
                   id == std::string(CurrentNode()->GetId().GetString());
        })) << id;
        CHqCenterChildView* page = centre->FindPage(kDevicePage);
        ASSERT_NE(page, nullptr);
        CRect tab = page->GetTabRect(0);
        page->ClientToScreen(&tab);
        Click(tab.CenterPoint());
    }
    void Keep(const std::string& device) {
        display_->PumpUntilIdle();
        EXPECT_TRUE(frame_shots::Keep(frame_shots::Compose(*display_),
                                      "total_panel_" + device + (GetParam() == 1 ? "_en" : "_zh")));
    }
};

TEST_P(TotalPanelsFrameTest, EachFixtureDeviceShowsItsPanelFromTheStandIns) {
    StartLoggedInToMenu();
    if (HasFatalFailure()) return;
    ClickMainMenuItem(0);
    ASSERT_TRUE(
        Settle([] { return MonitorTree() != nullptr && MonitorTree()->IsWindowVisible(); }));

    // The switch: its CPU and memory records and its interfaces.
    OpenTotalReport("1.SD.4");
    if (HasFatalFailure()) return;
    auto* network = ViewAt<HqNetDeviceTotalReport>(HqNetDeviceTotalReport::kWindowCode);
    ASSERT_NE(network, nullptr);
    EXPECT_TRUE(Settle([&] { return network->IsWindowVisible() && network->CpuFound(); }))
        << "cpu " << network->CpuUsage();
    EXPECT_DOUBLE_EQ(network->CpuUsage(), 41.5);
    EXPECT_EQ(network->MemoryUsage(), 37);
    EXPECT_EQ(network->LastChange(), "3 days 4 hours");
    EXPECT_GE(network->InterfaceList().GetItemCount(), 2);
    Keep("switch");

    // The ESX host: its three machines and its summary, handed over by its loader.
    OpenTotalReport("1.SD.50");
    if (HasFatalFailure()) return;
    auto* esx = ViewAt<HqESXTotalReportView>(HqESXTotalReportView::kWindowCode);
    ASSERT_NE(esx, nullptr);
    EXPECT_TRUE(Settle([&] {
        return esx->IsWindowVisible() && !esx->Family().Loading() &&
               esx->Grid().Groups().size() == 4;
    })) << esx->Grid().Groups().size()
        << " items";
    // The host's values and its Ping, read from the log database server the HqU names.
    EXPECT_EQ(esx->MachinesInAll(), 3);
    EXPECT_EQ(esx->Family().TypeLabel(), "VMware ESX host");
    EXPECT_NE(esx->HostValues().cpuText.find("41.00%"), std::string::npos)
        << esx->HostValues().cpuText;
    EXPECT_DOUBLE_EQ(esx->Family().ResponseTime(), 3.0);
    EXPECT_DOUBLE_EQ(esx->Family().SuccessRate(), 100.0);
    Keep("esx");

    // The vCenter: a tile for each of its machine, host and data store.
    OpenTotalReport("1.SD.51");
    if (HasFatalFailure()) return;
    auto* center = ViewAt<HqVCenterTotalReprotView>(HqVCenterTotalReprotView::kWindowCode);
    ASSERT_NE(center, nullptr);
    EXPECT_TRUE(Settle([&] {
        return center->IsWindowVisible() && !center->Family().Loading() &&
               center->Grid().Tiles().size() == 3;
    })) << center->Grid().Tiles().size()
        << " tiles";
    EXPECT_EQ(center->Family().TypeLabel(), "VMware vCenter");
    EXPECT_DOUBLE_EQ(center->Family().ResponseTime(), 2.0);
    EXPECT_DOUBLE_EQ(center->Family().SuccessRate(), 100.0);
    Keep("vcenter");
    // The machine's tile opened by a click: its lines hold the values read.
    if (center->Grid().Tiles().size() == 3) {
        const VMwareTile& machine = *center->Grid().Tiles().front();
        CRect tile = machine.m_rcTile;
        center->Grid().ClientToScreen(&tile);
        Click(tile.CenterPoint());
        EXPECT_TRUE(Settle([&] { return machine.m_nState == VMwareTile::kExpanded; }));
        std::string lines;
        for (const auto& line : machine.m_lines) lines += line->m_strValue + "|";
        EXPECT_NE(lines.find("PowerOn"), std::string::npos) << lines;
        EXPECT_NE(lines.find("35"), std::string::npos) << lines;
        Keep("vcenter_tile");
    }

    // The application device: its two monitors with their fields, the "%" load a bar.
    OpenTotalReport("1.SD.52");
    if (HasFatalFailure()) return;
    auto* app = ViewAt<CHqAppTotalReport>(CHqAppTotalReport::kWindowCode);
    ASSERT_NE(app, nullptr);
    EXPECT_TRUE(Settle([&] { return app->IsWindowVisible() && app->List().GetItemCount() >= 4; }))
        << app->List().GetItemCount() << " rows";
    Keep("application");

    // The PC subnet: its twenty PCs.
    OpenTotalReport("1.SD.53");
    if (HasFatalFailure()) return;
    auto* subnet = ViewAt<CHqVlanTotalReport>(CHqVlanTotalReport::kWindowCode);
    ASSERT_NE(subnet, nullptr);
    EXPECT_TRUE(Settle([&] {
        return subnet->IsWindowVisible() && subnet->List().GetItemCount() == 20;
    })) << subnet->List().GetItemCount()
        << " PCs";
    Keep("subnet");
}

// The device page kept on its total report tab while the operator goes from the ESX host to the
// switch: no other page fetched the switch's dynamic data, yet its interface rows show values.
TEST_P(TotalPanelsFrameTest, TheSwitchAfterTheEsxHostShowsItsInterfaceValues) {
    StartLoggedInToMenu();
    if (HasFatalFailure()) return;
    ClickMainMenuItem(0);
    ASSERT_TRUE(
        Settle([] { return MonitorTree() != nullptr && MonitorTree()->IsWindowVisible(); }));
    OpenTotalReport("1.SD.50");
    if (HasFatalFailure()) return;
    auto* esx = ViewAt<HqESXTotalReportView>(HqESXTotalReportView::kWindowCode);
    ASSERT_NE(esx, nullptr);
    EXPECT_TRUE(Settle([&] { return esx->IsWindowVisible() && !esx->Family().Loading(); }));

    OpenTotalReport("1.SD.4");
    if (HasFatalFailure()) return;
    auto* network = ViewAt<HqNetDeviceTotalReport>(HqNetDeviceTotalReport::kWindowCode);
    ASSERT_NE(network, nullptr);
    CDSListCtrl& list = network->InterfaceList();
    // The second interface's monitor of this set (the sample's own interface monitors, whose
    // records follow another output list, come before it).
    const auto row = [&list] {
        for (int i = 0; i < list.GetItemCount(); ++i)
            if (std::string(list.GetItemText(i, 0).GetString()) == "GigabitEthernet1/0/2") return i;
        return -1;
    };
    EXPECT_TRUE(Settle([&] {
        return network->IsWindowVisible() && list.GetItemCount() >= 2 && row() >= 0 &&
               !std::string(list.GetItemText(row(), 3).GetString()).empty();
    })) << list.GetItemCount()
        << " rows";
    ASSERT_GE(row(), 0);
    EXPECT_EQ(list.GetItemCount(), 5);
    EXPECT_EQ(std::string(list.GetItemText(row(), 1).GetString()), "up");
    Keep("switch_after_esx");
}

INSTANTIATE_TEST_SUITE_P(Languages, TotalPanelsFrameTest, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 1 ? "en" : "zh");
                         });

}  // namespace total_panels_frame_test
