// The URL fault report page: the device chosen before the first build (Cancel builds nothing),
// the builder's report shown with its title and pictures, a failed build that says 32824 and
// keeps what was shown, the range dialog with both selectors, the default sender read from the
// sample's tree of keys, and the page's own build and send ids.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "alert_dialog_fixture.h"
#include "alert_document_fixture.h"
#include "alert_servers.h"
#include "browser/browser.h"
#include "console/alerts/fault_report_folder.h"
#include "console/alerts/hq_fault_url_view.h"
#include "console/alerts/register.h"
#include "console/common/requests/report_time_request.h"
#include "console/frame/center_page_table.h"
#include "console/frame/command_bar_registry.h"
#include "platform/paths.h"

namespace hq_fault_url_view_test {

namespace fs = std::filesystem;
using alerts::CHqFaultUrlView;
using vorn::TimeFace;

// Each test drives a page through window messages, while lambdas in place of its hooks log what it
// asks for into the fixture's vectors and counters. Tests flip deviceOk_ and buildOk_ between
// sends to choose between an answer and a refusal. Reports land in a temporary program folder that
// SetUp makes for the test and TearDown removes.
class FaultUrlPageTest : public alerts_test::AlertDialogTest {
protected:
    FaultUrlPageTest() : AlertDialogTest(900, 600) {}
    void SetUp() override {
        AlertDialogTest::SetUp();
        ASSERT_EQ(RegisterCommandBars(), 1);
        // The process id and the test name keep parallel runs and neighbouring tests apart.
        // Leftovers of an earlier run that had the same id are removed before the folders are
        // made.
        dir_ = fs::temp_directory_path() /
               ("tarvex-fault-url-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "program");
        tarvex::set_program_folder((dir_ / "program").string() + "/");
    }
    void TearDown() override {
        // The page goes before the base fixture and the command bars, in the reverse order of
        // SetUp, since its hooks point into this fixture.
        page_.reset();
        AlertDialogTest::TearDown();
        ReleaseCommandBars();
        tarvex::set_program_folder("");
        // With an error code remove_all does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Makes a new page in page_, sets its hooks before CreateEx so that creation already runs with
    // them, and returns a reference that is valid until the next Page() or TearDown.
    CHqFaultUrlView& Page() {
        page_ = std::make_unique<CHqFaultUrlView>();
        CHqFaultUrlView& page = *page_;
        // A fixed clock at nine in the morning of 30 December makes yesterday run from the 29th at
        // 00:00 to the 30th at 00:00, which the tests compare exactly.
        page.m_now = [] { return TimeFace(2026, 12, 30, 9, 0, 0); };
        page.m_pause = [](int) {};
        page.m_notice = [this](const std::string& text) { notices_.push_back(text); };
        page.m_progress = [](int, const std::string&) {};
        page.m_chooseRange = [this](ReportTimeRequest& request) {
            showAverage_ = request.showAverage;
            // False means cancelled, so the chosen-range command gets as far as the dialog and
            // builds nothing.
            return false;
        };
        page.m_chooseDevice = [this](std::string& id, std::string& name) {
            // Counted before the refusal, so a cancelled dialog counts too.
            ++dialogs_;
            if (!deviceOk_) return false;
            id = "1.SD.3";
            name = "shop.example.org";
            return true;
        };
        page.m_build = [this](const alerts::UrlReportArgs& args) {
            // Logged before buildOk_ is looked at, so a failed build is also in calls_.
            calls_.push_back(args);
            alerts::UrlReportResult result;
            if (!buildOk_) return result;
            // The number of calls goes into the name, url-1 and then url-2, so a test can tell the
            // replaced report from its successor.
            result.built = alerts::MakeFaultReportFolder(alerts::FaultReportBase(1), 0,
                                                         "url-" + std::to_string(calls_.size()),
                                                         result.folder);
            std::ofstream(fs::path(result.folder) / "index.html") << "<html><body>ok</body></html>";
            result.begin = args.begin;
            result.end = args.end;
            // These names come back as day1.png and day2.png at the end of the attachment list.
            result.charts = {"day1", "day2"};
            return result;
        };
        page.m_chooseRecipients = [](std::string& recipients) {
            recipients = "ops@example.org";
            return true;
        };
        page.m_sendMail = [this](const alerts::FaultMail& mail) {
            mails_.push_back(mail);
            return 1;
        };
        page.m_mailTitle = [] { return std::string("Tarvex"); };
        EXPECT_TRUE(page.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 880, 580),
                                  nullptr, 0));
        return page;
    }

    fs::path dir_;
    std::unique_ptr<CHqFaultUrlView> page_;
    std::vector<std::string> notices_;
    std::vector<alerts::UrlReportArgs> calls_;
    std::vector<alerts::FaultMail> mails_;
    int dialogs_ = 0;
    // Minus one means the range dialog was never opened, which neither 0 nor 1 could tell.
    int showAverage_ = -1;
    bool deviceOk_ = true;
    bool buildOk_ = true;
};

TEST_F(FaultUrlPageTest, RegisteredAsPageFortyTwo) {
    RegisterAlerts();
    EXPECT_EQ(GetCenterPageConstructor(CHqFaultUrlView::kPageCode), &CHqFaultUrlView::Make);
    // A null page makes the cast null as well, so a missing row and a page of another class both
    // fail here.
    EXPECT_NE(dynamic_cast<CHqFaultUrlView*>(MakeCenterPage(FindCenterPageRow(42)).get()), nullptr);
}

TEST_F(FaultUrlPageTest, TheDeviceComesFirstThenTheBuildersReport) {
    CHqFaultUrlView& page = Page();
    EXPECT_EQ(::GetDlgCtrlID(page.Browser()), 918);
    deviceOk_ = false;
    page.SendMessage(WM_COMMAND, CHqFaultUrlView::kCmdYesterday, 0);
    EXPECT_EQ(dialogs_, 1);
    EXPECT_TRUE(calls_.empty());
    // The fault report page's build id is not this page's; its own builds nothing without a
    // device either.
    page.SendMessage(WM_COMMAND, alerts::CHqFaultReportView::kIdBuild, 0);
    page.SendMessage(WM_COMMAND, CHqFaultUrlView::kIdUrlBuild, 0);
    EXPECT_TRUE(calls_.empty());

    deviceOk_ = true;
    page.SendMessage(WM_COMMAND, CHqFaultUrlView::kCmdYesterday, 0);
    // The cancelled first dialog left no device behind, so the page had to ask again.
    EXPECT_EQ(dialogs_, 2);
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].deviceId, "1.SD.3");
    EXPECT_EQ(calls_[0].deviceName, "shop.example.org");
    EXPECT_EQ(calls_[0].kind, 3);
    EXPECT_EQ(calls_[0].interactive, 1);
    EXPECT_EQ(calls_[0].begin, TimeFace(2026, 12, 29, 0, 0, 0));
    EXPECT_EQ(calls_[0].end, TimeFace(2026, 12, 30, 0, 0, 0));
    EXPECT_EQ(page.ReportTitle(), "shop.example.org" + host_.LoadText(33074) +
                                      "(2026-12-29 00:00:00-2026-12-30 00:00:00)");
    EXPECT_EQ(page.Attachments(),
              "dot.jpg;1.jpg;avltime.png;reponsetime.png;org.png;red.png;day1.png;day2.png;");
    EXPECT_EQ(BrowserAddress(page.Browser()), page.IndexPath());
    // A copy, because the next build changes the page's own folder.
    const std::string first = page.ReportFolder();

    // Chosen once, the device is kept; the next build replaces the report.
    page.SendMessage(WM_COMMAND, CHqFaultUrlView::kIdUrlBuild, 0);
    EXPECT_EQ(dialogs_, 2);
    EXPECT_FALSE(fs::exists(first));
    const std::string second = page.ReportFolder();

    // A failed build says so and keeps what is shown.
    buildOk_ = false;
    page.SendMessage(WM_COMMAND, CHqFaultUrlView::kIdUrlBuild, 0);
    // The whole list is compared, so the cancelled dialog and the two good builds must have said
    // nothing.
    EXPECT_EQ(notices_, std::vector<std::string>{host_.LoadText(32824)});
    EXPECT_EQ(page.ReportFolder(), second);
    EXPECT_TRUE(fs::exists(fs::path(second) / "index.html"));

    // The range dialog shows both selectors; 2137 and 911 do nothing.
    page.SendMessage(WM_COMMAND, CHqFaultUrlView::kCmdChosenRange, 0);
    // The value 1 in place of -1 also proves that the dialog was reached.
    EXPECT_EQ(showAverage_, 1);
    page.SendMessage(CHqFaultUrlView::kQuietMessage, 0, 0);
    page.SendMessage(WM_COMMAND, CHqFaultUrlView::kIdQuiet, 0);
    // The three are yesterday's build, its repeat and the failed one.
    EXPECT_EQ(calls_.size(), 3u);
}

TEST_F(FaultUrlPageTest, TheDefaultSenderComesFromTheTreeOfKeys) {
    alerts_test::AlertServers servers(true, false);
    SetDataHost(&host_);
    CHqFaultUrlView& page = Page();
    page.SendMessage(WM_COMMAND, CHqFaultUrlView::kCmdYesterday, 0);
    page.SendMessage(WM_COMMAND, CHqFaultUrlView::kCmdSend, 0);
    // The fixture leaves m_readTreeSender alone, so this sender is read by the page's own code.
    // Only the steps below replace that hook.
    ASSERT_EQ(mails_.size(), 1u);
    EXPECT_EQ(mails_[0].server, "127.0.0.1:2525") << "the sender on the sink's port";
    EXPECT_EQ(mails_[0].sender, "admin@example.org");
    EXPECT_EQ(mails_[0].user, "admin");
    EXPECT_EQ(mails_[0].password, "mail-admin");
    EXPECT_EQ(mails_[0].recipients, "ops@example.org");
    EXPECT_EQ(notices_.back(), host_.LoadText(34729));

    // No default sender: 33566; an unreadable one: silence.
    page.m_readTreeSender = [](std::string&, std::string&, std::string&, std::string&) {
        return -1;
    };
    page.SendMessage(WM_COMMAND, CHqFaultUrlView::kIdUrlSend, 0);
    EXPECT_EQ(notices_.back(), host_.LoadText(33566));
    // The last notice would still be 33566 if nothing new were said, so silence has to be seen in
    // the count.
    const std::size_t said = notices_.size();
    page.m_readTreeSender = [](std::string&, std::string&, std::string&, std::string&) {
        return 0;
    };
    page.SendMessage(WM_COMMAND, CHqFaultUrlView::kIdUrlSend, 0);
    EXPECT_EQ(notices_.size(), said);
    // Neither refused attempt reached m_sendMail.
    EXPECT_EQ(mails_.size(), 1u);
}

}  // namespace hq_fault_url_view_test
