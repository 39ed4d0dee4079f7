// The fault report pages inside the console's main window, as an operator reaches them: logged
// in to the stand-ins (in process) on a 1280 x 800 desktop, the reports item of the strip opens
// the reports pane, whose fault tab lists the sample's daily fault report; a click on it shows
// the fault report page with the definition, and the last-three-days command builds the report
// from the sample's EventLog records and shows it in the page's browser. Pictures under
// <build>/artefacts/console-frame/, in English and in Chinese.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "browser/browser.h"
#include "console/alerts/fault_data.h"
#include "console/alerts/hq_fault_report_view.h"
#include "console/alerts/register.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/monitor_load_status.h"
#include "console/core/view_event_bus.h"
#include "console/frame/hq_center_view.h"
#include "console/frame/hq_main_menu_view.h"
#include "console/frame/left_pane_table.h"
#include "console/navigation/hq_report_tree_view.h"
#include "console/navigation/register.h"
#include "console/navigation/report_tree_routes.h"
#include "frame_picture.h"
#include "main_frame_fixture.h"
#include "platform/display.h"
#include "testing/test_paths.h"

namespace fault_pages_frame_test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

template <class View>
View* FaultViewAt(int code) {
    return dynamic_cast<View*>(CWnd::FromHandlePermanent(GetViewWindow(code)));
}

class FaultPagesFrameTest : public main_frame_test::MainFrameTest,
                            public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        // The report templates and images beside the program, as the installation puts them.
        std::error_code ec;
        if (!fs::exists(program_ / "Report", ec))
            fs::create_directory_symlink(tarvex_test::BuildPath("bin/Report"), program_ / "Report",
                                         ec);
        InstallDocumentLoad();
        RegisterNavigation();
        RegisterAlerts();
    }
    void TearDown() override {
        MainFrameTest::TearDown();
        for (int code :
             {kViewCodeMonitorTree, kViewCodeEventTree, kViewCodeViewTree, kViewCodeReportTree})
            RegisterLeftPane(code, nullptr);
    }
    bool ClickItem(int tab, const std::string& label) {
        CDSTreeCtrl& tree = FaultViewAt<CHqReportTreeView>(kViewCodeReportTree)->GetTree(tab);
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
    void Keep(const std::string& name) {
        display_->PumpUntilIdle();
        EXPECT_TRUE(frame_shots::Keep(frame_shots::Compose(*display_),
                                      "fault_" + name + (GetParam() == 1 ? "_en" : "_zh")));
    }
};

TEST_P(FaultPagesFrameTest, TheSampleDailyReportIsBuiltAndShownFromTheReportsPane) {
    StartLoggedIn(GetParam());
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Settle([] {
        return FaultViewAt<CHqMainMenuView>(kViewCodeMainMenu) != nullptr &&
               FaultViewAt<CHqCenterView>(17) != nullptr;
    }));
    CHqMainMenuView* strip = FaultViewAt<CHqMainMenuView>(kViewCodeMainMenu);
    CRect item = strip->GetItem(3).rect;
    strip->ClientToScreen(&item);
    Click(item.CenterPoint());
    ASSERT_TRUE(Settle([] {
        CHqReportTreeView* pane = FaultViewAt<CHqReportTreeView>(kViewCodeReportTree);
        return pane != nullptr && pane->IsWindowVisible() && pane->TreesCreated();
    }));
    CHqReportTreeView* pane = FaultViewAt<CHqReportTreeView>(kViewCodeReportTree);
    RECT tab{};
    pane->GetTabRect(2, &tab);
    CRect at(tab);
    pane->ClientToScreen(&at);
    Click(at.CenterPoint());
    const CDSTreeCtrl::Node* faults = pane->CategoryItem(report_tree::kFaultStatisText);
    ASSERT_NE(faults, nullptr);
    ASSERT_NE(faults->pChild, nullptr);
    EXPECT_STREQ(faults->pChild->szText, "Daily faults");
    ASSERT_TRUE(Settle([&] { return ClickItem(2, "Daily faults"); }));
    CHqCenterView* centre = FaultViewAt<CHqCenterView>(17);
    ASSERT_TRUE(Settle([&] { return centre->GetCurrentCode() == 40; }));
    auto* page = dynamic_cast<alerts::CHqFaultReportView*>(centre->FindPage(40));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Settle([&] { return page->Definition() != nullptr; }));
    EXPECT_EQ(page->Definition()->m_strLabel, "Daily faults");
    Keep("report_page_blank");

    // The last three days hold the sample's hour of lost packets of the Windows server's Ping.
    page->SendMessage(WM_COMMAND, alerts::CHqFaultReportView::kCmdThreeDays, 0);
    ASSERT_TRUE(Settle([&] { return !page->ReportFolder().empty(); }));
    EXPECT_EQ(BrowserAddress(page->Browser()), page->IndexPath());
    EXPECT_TRUE(fs::exists(page->IndexPath()));
    EXPECT_NE(page->Attachments().find("1-sumcount.png"), std::string::npos) << page->Attachments();
    EXPECT_NE(page->Attachments().find("2-sumtime.png"), std::string::npos) << page->Attachments();
    Keep("report_page_built");
    ::SendMessage(page->Browser(), WM_KEYDOWN, VK_END, 0);
    Keep("report_page_scrolled");
}

INSTANTIATE_TEST_SUITE_P(Languages, FaultPagesFrameTest, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 1 ? "en" : "zh");
                         });

}  // namespace fault_pages_frame_test
