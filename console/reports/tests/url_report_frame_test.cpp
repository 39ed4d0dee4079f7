// The URL availability report as an operator reaches it: logged in to the stand-ins (in process)
// on a 1280 x 800 desktop with a URL device added to the sample, the reports pane's URL fault
// item shows the URL fault report page; the device is chosen and the last three days build the
// report with this area's builder, shown in the page's browser. Pictures under
// <build>/artefacts/console-frame/url_report_page_*_<en|zh>.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "browser/browser.h"
#include "console/alerts/hq_fault_url_view.h"
#include "console/alerts/register.h"
#include "console/core/view_codes.h"
#include "console/frame/hq_center_view.h"
#include "console/frame/hq_main_menu_view.h"
#include "console/frame/left_pane_table.h"
#include "console/navigation/hq_report_tree_view.h"
#include "console/navigation/register.h"
#include "console/navigation/report_tree_routes.h"
#include "console/reports/register.h"
#include "frame_picture.h"
#include "main_frame_fixture.h"
#include "platform/display.h"
#include "testing/test_paths.h"

namespace url_report_frame_test {

namespace fs = std::filesystem;

// Gives null both for a window that is not there yet and for one of another class, so callers can
// poll with it until the view they want exists.
template <class View>
View* UrlViewAt(int code) {
    return dynamic_cast<View*>(CWnd::FromHandlePermanent(GetViewWindow(code)));
}

// The parameter picks the language: 1 is English and 0 is Chinese, in the login as well as in the
// picture names.
class UrlReportFrameTest : public main_frame_test::MainFrameTest,
                           public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so it has to be
        // checked here before its members are used.
        if (HasFatalFailure()) return;
        std::error_code ec;
        // The link is made when no Report entry is there yet; an error lands in `ec` instead of
        // throwing out of SetUp.
        if (!fs::exists(program_ / "Report", ec))
            fs::create_directory_symlink(tarvex_test::BuildPath("bin/Report"), program_ / "Report",
                                         ec);
        // A shop's three pages: an hour down two hours ago, slow answers, an alert mail.
        const fs::path folder = dir_ / "url-frame";
        fs::create_directories(folder);
        std::ofstream out(folder / "url.txt");
        // Url_1 goes down 20 hours ago and comes back 18 hours ago. The three pages spell the
        // address property differently (_URL, _m_url, _url), and the third address has no scheme;
        // the link check in the test depends on that one.
        out << "entity ZQSE 1.SD.90\nprop zqname text Web shop\n"
               "entity ZQSE 1.SD.90.SubMonitor.Url_1\nprop zqname text Shop front\n"
               "entity ZQSE 1.SD.90.SubMonitor.Url_1.Input.page1\n"
               "prop _URL text http://shop.example/index.html\n"
               "entity ZQSE 1.SD.90.SubMonitor.Url_2\nprop zqname text Checkout\n"
               "entity ZQSE 1.SD.90.SubMonitor.Url_2.Input.page1\n"
               "prop _m_url text https://secure.example/checkout/payment?step=confirm\n"
               "entity ZQSE 1.SD.90.SubMonitor.Url_3\nprop zqname text Catalogue\n"
               "entity ZQSE 1.SD.90.SubMonitor.Url_3.Input.page1\n"
               "prop _url text www.example.com/catalogue\n"
               "database zqdb\n"
               "table EventLog\n"
               "record now-20h | 1.SD.90.SubMonitor.Url_1 | 1.SD.90 | monitor | now-20h | 3 | "
               "state | down | 3 | 1\n"
               "record now-18h | 1.SD.90.SubMonitor.Url_1 | 1.SD.90 | monitor | now-18h | 1 | "
               "state | up | 1 | 3\n"
               "record now-6h | 1.SD.90.SubMonitor.Url_2 | 1.SD.90 | monitor | now-6h | 2 | "
               "state | slow | 2 | 1\n"
               "table AlertReport\n"
               "record now-20h | 9 | 1.SD.90.SubMonitor.Url_1 | 3 | Shop front down: <b>503</b> "
               "| 0 | now-20h\n"
               "table 1.SD.90.SubMonitor.Url_1\nfield State int\nfield totaltime double\n";
        // One sample an hour for 59 hours, all inside the three days asked for. The answer time
        // stays between 100 and 189: h = 3 gives 111 % 90 = 21, so 121. Hour 19 carries state 3,
        // matching the down period in EventLog.
        for (int h = 1; h < 60; ++h)
            out << "record now-" << h << "h | " << (h == 19 ? 3 : 1) << " | " << 100 + (h * 37) % 90
                << "\n";
        out << "table 1.SD.90.SubMonitor.Url_2\nfield State int\nfield totaltime double\n";
        // State 1 throughout, with slower answers from 300 to 499: h = 4 gives 212 % 200 = 12, so
        // 312. Url_3 gets no table at all, which leaves a page without samples in the report.
        for (int h = 1; h < 60; ++h)
            out << "record now-" << h << "h | 1 | " << 300 + (h * 53) % 200 << "\n";
        // Closing writes out what is still buffered; LoadFixtures reads the file from disk next.
        out.close();
        std::string error;
        ASSERT_TRUE(server_->LoadFixtures(folder.string(), &error)) << error;
        InstallDocumentLoad();
        RegisterNavigation();
        RegisterAlerts();
        RegisterReports();
    }
    // The four left-pane codes are set to null after the base teardown, so what SetUp registered
    // is not carried into the run for the other language.
    void TearDown() override {
        MainFrameTest::TearDown();
        for (int code :
             {kViewCodeMonitorTree, kViewCodeEventTree, kViewCodeViewTree, kViewCodeReportTree})
            RegisterLeftPane(code, nullptr);
    }
    // Messages are pumped until idle first, so the picture holds the finished painting. A picture
    // that cannot be kept fails the test but does not stop it.
    void Keep(const std::string& name) {
        display_->PumpUntilIdle();
        EXPECT_TRUE(
            frame_shots::Keep(frame_shots::Compose(*display_),
                              "url_report_page_" + name + (GetParam() == 1 ? "_en" : "_zh")));
    }
};

TEST_P(UrlReportFrameTest, AUrlDeviceReportIsBuiltAndShownOnTheUrlFaultPage) {
    StartLoggedIn(GetParam());
    // Same rule as in SetUp: a fatal failure inside the helper does not end this body by itself.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Settle([] {
        return UrlViewAt<CHqMainMenuView>(kViewCodeMainMenu) != nullptr &&
               UrlViewAt<CHqCenterView>(17) != nullptr;
    }));
    CHqMainMenuView* strip = UrlViewAt<CHqMainMenuView>(kViewCodeMainMenu);
    // The item's rectangle is in the strip's client coordinates, while Click takes screen
    // coordinates, hence the conversion.
    CRect item = strip->GetItem(3).rect;
    strip->ClientToScreen(&item);
    Click(item.CenterPoint());
    // Visibility alone is not enough: the tab and tree calls below need the pane's trees to exist.
    ASSERT_TRUE(Settle([] {
        CHqReportTreeView* pane = UrlViewAt<CHqReportTreeView>(kViewCodeReportTree);
        return pane != nullptr && pane->IsWindowVisible() && pane->TreesCreated();
    }));
    CHqReportTreeView* pane = UrlViewAt<CHqReportTreeView>(kViewCodeReportTree);
    RECT tab{};
    pane->GetTabRect(2, &tab);
    CRect at(tab);
    pane->ClientToScreen(&at);
    Click(at.CenterPoint());
    const CDSTreeCtrl::Node* urls = pane->CategoryItem(report_tree::kUrlFaultText);
    ASSERT_NE(urls, nullptr);
    // The text is copied so that each attempt below can find the item by its label in whatever
    // layout the tree has by then.
    const std::string label = urls->szText;
    // Returns false while no laid-out item carries the label, so Settle tries again; it returns
    // true right after the click, which ends the waiting.
    auto clickUrlItem = [&] {
        CDSTreeCtrl& tree = pane->GetTree(2);
        for (const CDSTreeCtrl::ItemRect& rec : tree.GetLayoutRecords()) {
            if (label != rec.pItem->szText) continue;
            const POINT origin = tree.GetOrigin();
            // The origin turns layout coordinates into client ones. A row from 40 to 60 with
            // origin.y 5 is clicked at y = 55, and 30 to the right of the row's left edge.
            POINT p{rec.rc.left + origin.x + 30, (rec.rc.top + rec.rc.bottom) / 2 + origin.y};
            tree.ClientToScreen(&p);
            Click(p);
            return true;
        }
        return false;
    };
    ASSERT_TRUE(Settle(clickUrlItem));
    CHqCenterView* centre = UrlViewAt<CHqCenterView>(17);
    ASSERT_TRUE(
        Settle([&] { return centre->GetCurrentCode() == alerts::CHqFaultUrlView::kPageCode; }));
    auto* page = dynamic_cast<alerts::CHqFaultUrlView*>(
        centre->FindPage(alerts::CHqFaultUrlView::kPageCode));
    ASSERT_NE(page, nullptr);
    // The device dialog's answer.
    page->m_chooseDevice = [](std::string& id, std::string& name) {
        // Must be the id of the fixture's device, since the files checked below are named after
        // its monitors.
        id = "1.SD.90";
        name = "Web shop";
        return true;
    };
    page->SendMessage(WM_COMMAND, alerts::CHqFaultReportView::kCmdThreeDays, 0);
    // The folder name is empty until a report exists, so a non-empty one is the sign to go on.
    ASSERT_TRUE(Settle([&] { return !page->ReportFolder().empty(); }));
    EXPECT_EQ(BrowserAddress(page->Browser()), page->IndexPath());
    const fs::path folder = page->ReportFolder();
    EXPECT_EQ(folder.parent_path().filename(), "url-report");
    // EXPECT instead of ASSERT, so that one run names every missing file.
    for (const char* file : {"index.html", "avltime.png", "reponsetime.png", "1.jpg", "dot.jpg",
                             "1.SD.90.SubMonitor.Url_1.png"})
        EXPECT_TRUE(fs::exists(folder / file)) << file;
    // Url_3 has no samples, yet its picture must still be attached. The semicolon belongs to the
    // search, so the file name has to end there.
    EXPECT_NE(page->Attachments().find("1.SD.90.SubMonitor.Url_3.png;"), std::string::npos)
        << page->Attachments();
    std::ifstream in(folder / "index.html", std::ios::binary);
    const std::string html{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(html.find("<a href=\"http://www.example.com/catalogue\">"), std::string::npos);
    // The alert text contains a <b> tag, which must reach the page escaped and not as markup.
    EXPECT_NE(html.find("&lt;b&gt;503&lt;/b&gt;"), std::string::npos);
    Keep("built");
    ::SendMessage(page->Browser(), WM_KEYDOWN, VK_END, 0);
    Keep("scrolled");
    // The pictures as the page shows them, kept beside the screenshots.
    const fs::path shots = tarvex_test::BuildPath("artefacts/console-frame");
    // Copy errors go into `ec` and are not checked: these pictures are for looking at and do not
    // decide the result.
    std::error_code ec;
    for (const char* name : {"avltime.png", "reponsetime.png", "1.SD.90.SubMonitor.Url_1.png"})
        fs::copy_file(
            folder / name,
            shots / (std::string("url_report_") + (GetParam() == 1 ? "en_" : "zh_") + name),
            fs::copy_options::overwrite_existing, ec);
}

INSTANTIATE_TEST_SUITE_P(Languages, UrlReportFrameTest, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 1 ? "en" : "zh");
                         });

}  // namespace url_report_frame_test
