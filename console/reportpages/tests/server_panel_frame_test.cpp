// The server total report panel inside the console's main window, as an operator reaches it:
// logged in to the stand-ins (in process) as the sample administrator on a 1280 x 800 desktop,
// with the servers' set loaded over the sample, the strip's first item shows the monitor tree and
// a double click on the Windows server of the set opens its device page, and a click on its first
// tab, the total report, shows the server panel. The panel reads the server's records from the
// stand-in data server as the console does (no scripted source): the checks are the values of the
// set's newest records, the disk without a record left out and its neighbours kept, the interface
// rows and the gauges drawn. Pictures under
// <build>/artefacts/console-frame/server_panel_<en|zh>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/monitor_load_status.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/frame/hq_center_child_view.h"
#include "console/frame/hq_center_view.h"
#include "console/frame/hq_left_view.h"
#include "console/frame/hq_main_menu_view.h"
#include "console/frame/left_pane_table.h"
#include "console/navigation/hq_monitor_tree_view.h"
#include "console/navigation/register.h"
#include "console/pages/node/tab_window_table.h"
#include "console/pages/register.h"
#include "console/reportpages/register.h"
#include "console/reportpages/total/hq_total_report_view.h"
#include "frame_picture.h"
#include "main_frame_fixture.h"
#include "platform/display.h"
#include "testing/test_paths.h"

namespace {

using frame_shots::Picture;
using main_frame_test::MainFrameTest;
using Clock = std::chrono::steady_clock;

constexpr const char* kServerId = "1.SD.40";
constexpr int kDevicePage = 19;

CWnd* View(int code) { return CWnd::FromHandlePermanent(GetViewWindow(code)); }
CHqMainMenuView* Strip() { return dynamic_cast<CHqMainMenuView*>(View(kViewCodeMainMenu)); }
CHqLeftView* Left() { return dynamic_cast<CHqLeftView*>(View(4)); }
CHqMonitorTreeView* Tree() { return dynamic_cast<CHqMonitorTreeView*>(View(kViewCodeMonitorTree)); }
CHqCenterView* Centre() { return dynamic_cast<CHqCenterView*>(View(17)); }
CHqTotalReportView* Panel() {
    return dynamic_cast<CHqTotalReportView*>(View(CHqTotalReportView::kWindowCode));
}

// Where the tree draws the item of the node with `id`, on the desktop; false when it shows none.
bool TreeItemOf(const std::string& id, POINT* at) {
    CDSTreeCtrl& tree = Tree()->GetTree();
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

class ServerPanelFrameTest : public MainFrameTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        std::string error;
        ASSERT_TRUE(
            server_->LoadFixtures(tarvex_test::SourcePath("standins/fixtures/servers"), &error))
            << error;
        InstallDocumentLoad();
        RegisterNavigation();
        RegisterPages();
        RegisterReportPages();
    }
    void TearDown() override {
        MainFrameTest::TearDown();
        for (int code : {kViewCodeMonitorTree, kViewCodeViewTree, kViewCodeEventTree,
                         kViewCodeReportTree, kViewCodeSetTree})
            RegisterLeftPane(code, nullptr);
        ClearTabWindowRegistry();
    }

    std::string Suffix() const { return GetParam() == 1 ? "en" : "zh"; }

    // Starts the console in the test's language and waits for the document's objects.
    // Handles input and what it posted (and idle time) until `done` holds, within a wide bound.
};

TEST_P(ServerPanelFrameTest, TheServerClickedInTheTreeShowsItsPanelFromTheStandIns) {
    StartLoggedIn(GetParam());
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Settle([] { return Strip() != nullptr && Centre() != nullptr; }));

    // ---- The strip's first item: the monitor tree, then the server opened from it -----------
    CRect item = Strip()->GetItem(0).rect;
    Strip()->ClientToScreen(&item);
    Click(item.CenterPoint());
    ASSERT_TRUE(Settle([] {
        return Left()->GetCurrentPaneCode() == kViewCodeMonitorTree && Tree() != nullptr &&
               Tree()->IsWindowVisible();
    }));
    POINT server{};
    ASSERT_TRUE(Settle([&] { return TreeItemOf(kServerId, &server); }))
        << "the set's Windows server in the tree";
    // A double click as a hand makes it, however slowly a loaded machine answers the first.
    ::SetDoubleClickTime(60000);
    Click(server);
    Click(server);
    ::SetDoubleClickTime(500);
    ASSERT_TRUE(Settle([] { return Centre()->GetCurrentCode() == kDevicePage; }));
    CHqCenterChildView* page = Centre()->FindPage(kDevicePage);
    ASSERT_NE(page, nullptr);
    // The page opens on the tab it showed last; the operator picks the total report, its first.
    CRect tab = page->GetTabRect(0);
    page->ClientToScreen(&tab);
    Click(tab.CenterPoint());

    // ---- The device page's first tab: the server panel, read from the stand-in ------------
    ASSERT_TRUE(Settle([] {
        CHqTotalReportView* panel = Panel();
        return panel != nullptr && panel->IsWindowVisible() && panel->CpuLoaded() &&
               panel->PingLoaded() && panel->MemoryLoaded() && panel->DisksLoaded() &&
               panel->InterfacesListed();
    })) << "the panel shown and filled: "
        << (Panel() == nullptr ? std::string("no panel")
                               : "visible " + std::to_string(Panel()->IsWindowVisible()) +
                                     ", cpu " + std::to_string(Panel()->CpuLoaded()) + ", ping " +
                                     std::to_string(Panel()->PingLoaded()) + ", memory " +
                                     std::to_string(Panel()->MemoryLoaded()) + ", disks " +
                                     std::to_string(Panel()->DisksLoaded()) + ", interfaces " +
                                     std::to_string(Panel()->InterfacesListed()));
    CHqTotalReportView& panel = *Panel();
    std::string cpu;
    ASSERT_TRUE(panel.FindCpuMonitorId(cpu));
    EXPECT_EQ(cpu, std::string(kServerId) + ".SubMonitor.CPU_") << "the clicked server's";
    // The set's newest records.
    EXPECT_DOUBLE_EQ(panel.CpuUsage(), 37.25);
    EXPECT_DOUBLE_EQ(panel.ResponseTime(), 2.40);
    EXPECT_DOUBLE_EQ(panel.MemoryUsage(), 48);
    // Disk E: has no record: it is left out, the disks before and after it stay.
    const std::vector<std::string>& disks = panel.DiskIds();
    EXPECT_EQ(std::count(disks.begin(), disks.end(), "1.SD.40.SubMonitor.DiskInfo_2"), 0);
    EXPECT_EQ(std::count(disks.begin(), disks.end(), "1.SD.40.SubMonitor.DiskInfo_1"), 1);
    ASSERT_EQ(std::count(disks.begin(), disks.end(), "1.SD.40.SubMonitor.DiskInfo_3"), 1);
    const auto third = std::find(disks.begin(), disks.end(), "1.SD.40.SubMonitor.DiskInfo_3");
    EXPECT_DOUBLE_EQ(panel.DiskUsages()[static_cast<std::size_t>(third - disks.begin())], 22.8);
    // The three interface monitors, three rows each, the first named by its monitor.
    ASSERT_EQ(panel.InterfaceList().GetItemCount(), 9);
    EXPECT_STREQ(panel.InterfaceList().GetItemText(0, 0).GetString(), "Ethernet 1");

    // ---- What the operator sees: the panel's own pixels, not a blank page ----------------
    display_->PumpUntilIdle();
    const Picture shown = frame_shots::Compose(*display_);
    EXPECT_TRUE(frame_shots::Keep(shown, "server_panel_" + Suffix()));
    CRect area;
    panel.GetWindowRect(&area);
    ASSERT_FALSE(area.IsRectEmpty());
    const std::uint32_t background = frame_shots::MostFrequent(shown, area);
    const double drawn = 1.0 - frame_shots::ShareOf(shown, area, background, 8);
    EXPECT_GT(drawn, 0.05) << "gauges, captions and rows drawn over the panel's ground";
}

INSTANTIATE_TEST_SUITE_P(Languages, ServerPanelFrameTest, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 1 ? "en" : "zh");
                         });

}  // namespace
