// The fault report page: the presets (yesterday just after midnight too), the range refused when
// it runs backwards, a build shown in the browser and replacing the older report, a failed build
// that says why and keeps what was shown, the definition dropped while it is deleted, the send
// with its refusals and the mail's texts, and pictures of the fixture's report in both
// languages. The HTML view itself: the report's tables, pictures and classes as laid out and
// drawn, the blank page, a link's notice to the page, and no address leaving the machine.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "alert_dialog_fixture.h"
#include "alert_document_fixture.h"
#include "alert_servers.h"
#include "browser/browser.h"
#include "chart/chart.h"
#include "console/alerts/fault_category.h"
#include "console/alerts/fault_data.h"
#include "console/alerts/fault_definitions.h"
#include "console/alerts/hq_fault_report_view.h"
#include "console/alerts/register.h"
#include "console/common/requests/report_time_request.h"
#include "console/frame/center_page_table.h"
#include "console/frame/command_bar_registry.h"
#include "platform/paths.h"
#include "testing/test_paths.h"

namespace hq_fault_report_view_test {

namespace fs = std::filesystem;
using alerts::CHqFaultReportView;
using vorn::TimeFace;

// The state entered goes into Rollup and the state left into LastRollup, so (4, 1) is a change
// from 1 to 4. The keys must match what the page's sources read, "CreatTime" with that spelling
// included: the fixture's readEvents takes it with at(), which throws when it is missing.
RecordRow FaultRow(const char* monitor, TimeFace at, int state, int previous) {
    RecordRow row;
    row["MonitorId"] = vorn::VariableData(monitor);
    row["Rollup"] = vorn::VariableData(state);
    row["LastRollup"] = vorn::VariableData(previous);
    vorn::VariableData created;
    created.SetTimeFace(at);
    row["CreatTime"] = created;
    return row;
}

// Every outside effect of the page (clock, pause, dialogs, mail, event source) is replaced by a
// lambda that reads or records a member here. A test steers the page by changing members and
// checks it by the recorded vectors. The lambdas capture this, so the page must be gone before the
// fixture is.
class FaultReportPageTest : public alerts_test::AlertDialogTest {
protected:
    FaultReportPageTest() : AlertDialogTest(1000, 720) {}
    void SetUp() override {
        AlertDialogTest::SetUp();
        // An ASSERT that fails in SetUp skips the test body, but TearDown still runs, so each step
        // there has to cope with a half-made fixture.
        ASSERT_EQ(RegisterCommandBars(), 1);
        ASSERT_TRUE(chart::RegisterChartWindowClass());
        // The process id and the test's name keep tests running side by side out of each other's
        // folders; the remove_all below clears what an earlier run with the same id left.
        dir_ = fs::temp_directory_path() /
               ("tarvex-fault-page-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "program" / "Report");
        // A private copy of the report's template files: one test deletes faultreport.htm from it
        // to make a build fail, which must not touch the build tree.
        fs::copy(tarvex_test::BuildPath("bin/Report/faultreport"),
                 dir_ / "program" / "Report" / "faultreport");
        // The program folder is global to the process and is given with its trailing slash;
        // TearDown sets it back to empty.
        tarvex::set_program_folder((dir_ / "program").string() + "/");
        servers_ = std::make_unique<alerts_test::AlertServers>(true, false);
        SetDataHost(&host_);
        document_ = std::make_unique<alerts_test::AlertDocument>();
        alerts_test::DropFaultKeys();
        alerts_test::IniKey key;
        ASSERT_EQ(key.opened, 1);
        alerts::CFaultCategory servers;
        servers.m_strLabel = "Servers";
        servers.m_scope = {"1.SD.1"};
        ASSERT_TRUE(alerts::AddFaultCategory(key.handle, servers));
        alerts::CFaultCategory branch;
        // The label carries <, > and &, which mean something in HTML, so the report built from it
        // has to cope with them as plain text.
        branch.m_strLabel = "Branch <office> & co";
        branch.m_scope = {"1.SG.1"};
        ASSERT_TRUE(alerts::AddFaultCategory(key.handle, branch));
        definition_.m_strLabel = "Daily faults";
        // The ids are read only after both categories were added, as nothing here sets them
        // itself.
        definition_.m_scope = {servers.m_nCategoryId, branch.m_nCategoryId};
        definition_.m_nFaultMinMinutes = 5;
        definition_.m_nType = 0;
        // The definition is a member, not a local, because its address is what the messages hand
        // to the page, and it must stay valid as long as the page may use it.
        ASSERT_TRUE(alerts::AddFaultReportDef(key.handle, definition_));
    }
    // The page goes first: its window needs the display, the document and the servers still there.
    // The command bars are released only after the base class has torn down its part, and the
    // folder goes last, with an error code so that a failed removal does not throw.
    void TearDown() override {
        page_.reset();
        document_.reset();
        servers_.reset();
        AlertDialogTest::TearDown();
        ReleaseCommandBars();
        tarvex::set_program_folder("");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Makes the page with its hooks set before CreateEx, so that nothing run while the window is
    // created can reach a real dialog or the real clock. The reference is good until page_ is
    // reset. The assignment builds the new page before it destroys the old one, so tests that loop
    // reset page_ themselves first.
    CHqFaultReportView& Page() {
        page_ = std::make_unique<CHqFaultReportView>();
        CHqFaultReportView& page = *page_;
        page.m_now = [this] { return now_; };
        // The pause is noted and not waited for, which keeps the tests quick and lets them check
        // its length.
        page.m_pause = [this](int ms) { pauses_.push_back(ms); };
        page.m_notice = [this](const std::string& text) { notices_.push_back(text); };
        page.m_progress = [this](int value, const std::string&) { progress_.push_back(value); };
        page.m_chooseRange = [this](ReportTimeRequest& request) {
            // Checked before the next line overwrites the whole request with the range the test
            // chose.
            EXPECT_EQ(request.showAverage, 0);
            request = range_;
            return rangeOk_;
        };
        // Answers as a dialog closed with OK. With typed_ left empty that is an accepted but empty
        // list of recipients, which is a case of its own.
        page.m_chooseRecipients = [this](std::string& recipients) {
            recipients = typed_;
            return true;
        };
        // The body and the success flag are separate, so a test can give a failed call as well as
        // a successful call with a useless body.
        page.m_readSenderSettings = [this](std::string& body) {
            body = senderReply_;
            return senderOk_;
        };
        page.m_sendMail = [this](const alerts::FaultMail& mail) {
            // The mail is copied, since the page's object need not outlive the call.
            mails_.push_back(mail);
            return sendResult_;
        };
        page.m_mailTitle = [] { return std::string("Tarvex report"); };
        page.m_showMailSettings = [this] { ++mailSettings_; };
        // Stands in for the event store. Each asked range is noted even when no row falls in it,
        // so an empty reads_ means that no build got as far as reading. Both ends count: for
        // yesterday, a row at exactly 2026-12-30 00:00:00 would still be handed over.
        page.m_sources.readEvents = [this](TimeFace begin, TimeFace end, RecordRows& rows) {
            reads_.push_back({begin, end});
            for (const RecordRow& row : rows_) {
                TimeFace at;
                row.at("CreatTime").GetTimeFace(at);
                if (at >= begin && at <= end) rows.push_back(row);
            }
        };
        // The same clock as m_now, so that the page and its report sources agree on the current
        // time.
        page.m_sources.now = [this] { return now_; };
        // Clipping its children as the centre view's pages do: the browser's pictures stay.
        EXPECT_TRUE(page.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                  CRect(0, 0, 980, 700), nullptr, 0));
        page.SetTitleText("Daily faults");
        return page;
    }
    // Apart from Page() so that a test can first see how the page behaves with no definition.
    // SendMessage returns only after the page has handled the message.
    void Hand() {
        page_->SendMessage(CHqFaultReportView::kDefinitionMessage, 0,
                           reinterpret_cast<LPARAM>(&definition_));
    }
    // Three faults, each a row entering state 3 or 4 and a row returning to 1: Ping_1 from 10:00
    // to 10:30 (30 minutes), Cpu_1 from 14:00 to 16:05 (125 minutes) and the branch's Ping_1 from
    // 8:00 to 8:45. All are longer than the definition's 5 minutes and lie on the day before now_.
    // The first two fall under the scope of "Servers", the third under that of "Branch".
    void SampleFaults() {
        const TimeFace day(2026, 12, 29, 0, 0, 0);
        rows_ = {
            FaultRow("1.SD.1.SubMonitor.Ping_1", day + vorn::TimeSegment(0, 10, 0, 0), 4, 1),
            FaultRow("1.SD.1.SubMonitor.Ping_1", day + vorn::TimeSegment(0, 10, 30, 0), 1, 4),
            FaultRow("1.SD.1.SubMonitor.Cpu_1", day + vorn::TimeSegment(0, 14, 0, 0), 3, 1),
            FaultRow("1.SD.1.SubMonitor.Cpu_1", day + vorn::TimeSegment(0, 16, 5, 0), 1, 3),
            FaultRow("1.SG.1.SD.5.SubMonitor.Ping_1", day + vorn::TimeSegment(0, 8, 0, 0), 4, 1),
            FaultRow("1.SG.1.SD.5.SubMonitor.Ping_1", day + vorn::TimeSegment(0, 8, 45, 0), 1, 4)};
    }

    fs::path dir_;
    std::unique_ptr<alerts_test::AlertServers> servers_;
    std::unique_ptr<alerts_test::AlertDocument> document_;
    std::unique_ptr<CHqFaultReportView> page_;
    alerts::CFaultData definition_;
    // Half a minute past midnight: yesterday is a full day that has just ended, while today is a
    // range of only 30 seconds.
    TimeFace now_ = TimeFace(2026, 12, 30, 0, 0, 30);
    std::vector<int> pauses_;
    std::vector<std::string> notices_;
    std::vector<int> progress_;
    ReportTimeRequest range_;
    bool rangeOk_ = true;
    std::string typed_;
    std::string senderReply_ = R"({"emailserver":"127.0.0.1:2525","sendemail":"ops@example.org",
        "emailuser":"ops","emailpwd":"secret"})";
    bool senderOk_ = true;
    // What the mail hook answers: 1 for sent, 0 for a failed send, -1 when there is no mail
    // library.
    int sendResult_ = 1;
    std::vector<alerts::FaultMail> mails_;
    int mailSettings_ = 0;
    // One entry per call of readEvents, not per build: a single build with the fixture's two
    // categories leaves two.
    std::vector<std::pair<TimeFace, TimeFace>> reads_;
    RecordRows rows_;
};

TEST_F(FaultReportPageTest, RegisteredAsPageForty) {
    RegisterAlerts();
    EXPECT_EQ(GetCenterPageConstructor(CHqFaultReportView::kPageCode), &CHqFaultReportView::Make);
    // The row is looked up by the literal 40, so a change of kPageCode alone shows up here. The
    // factory returns the base class, hence the cast to see which page was made.
    std::unique_ptr<CHqCenterChildView> page = MakeCenterPage(FindCenterPageRow(40));
    EXPECT_NE(dynamic_cast<CHqFaultReportView*>(page.get()), nullptr);
}

TEST_F(FaultReportPageTest, PresetsSetTheRangeAndBuild) {
    CHqFaultReportView& page = Page();
    Hand();
    const TimeFace midnight(2026, 12, 30, 0, 0, 0);
    const struct {
        UINT command;
        TimeFace begin, end;
    } cases[] = {
        {CHqFaultReportView::kCmdYesterday, TimeFace(2026, 12, 29, 0, 0, 0), midnight},
        {CHqFaultReportView::kIdYesterday, TimeFace(2026, 12, 29, 0, 0, 0), midnight},
        {CHqFaultReportView::kCmdToday, midnight, now_},
        {CHqFaultReportView::kCmdThreeDays, TimeFace(now_.GetTime() - 259200), now_},
        {CHqFaultReportView::kIdSevenDays, TimeFace(now_.GetTime() - 604800), now_},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that reads_[0] below is the first read of this command and not
        // of an earlier one.
        reads_.clear();
        page.SendMessage(WM_COMMAND, c.command, 0);
        TimeFace begin, end;
        page.GetRange(begin, end);
        EXPECT_EQ(begin, c.begin) << c.command;
        EXPECT_EQ(end, c.end) << c.command;
        // Stops the test here, since the next line indexes the vector.
        ASSERT_FALSE(reads_.empty()) << c.command;
        EXPECT_EQ(reads_[0].first, c.begin) << c.command;
    }
    // One pause of 1000 ms for each of the five commands above.
    EXPECT_EQ(pauses_, std::vector<int>(5, 1000));
    // A command with a sender (lParam) is not the page's.
    reads_.clear();
    page.SendMessage(WM_COMMAND, CHqFaultReportView::kCmdToday, 1);
    EXPECT_TRUE(reads_.empty());

    // The chosen range; a range running backwards builds nothing.
    range_.beginDate = range_.beginTime = TimeFace(2026, 12, 28, 8, 0, 0).GetTime();
    range_.endDate = range_.endTime = TimeFace(2026, 12, 28, 8, 0, 0).GetTime();
    page.SendMessage(WM_COMMAND, CHqFaultReportView::kCmdChosenRange, 0);
    EXPECT_EQ(reads_.size(), 2u);  // begin equal to end is built
    progress_.clear();
    reads_.clear();
    // The end is now the 27th at 8:00, a day before the begin that is still set to the 28th.
    range_.endDate = range_.endTime = TimeFace(2026, 12, 27, 8, 0, 0).GetTime();
    page.SendMessage(WM_COMMAND, CHqFaultReportView::kCmdChosenRange, 0);
    // The whole vector is compared, so this also shows that none of the commands before it gave a
    // notice.
    EXPECT_EQ(notices_, std::vector<std::string>{host_.LoadText(152)});
    EXPECT_TRUE(reads_.empty());
    EXPECT_TRUE(progress_.empty());
}

TEST_F(FaultReportPageTest, ABuildIsShownAndReplacesTheOlderReport) {
    CHqFaultReportView& page = Page();
    // No definition yet: nothing happens.
    page.SendMessage(WM_COMMAND, CHqFaultReportView::kIdBuild, 0);
    EXPECT_TRUE(reads_.empty());
    Hand();
    EXPECT_EQ(BrowserAddress(page.Browser()), "about:blank");
    SampleFaults();
    page.SendMessage(WM_COMMAND, CHqFaultReportView::kCmdYesterday, 0);
    // The message after << is evaluated only when the check fails, and then notices_ has a first
    // element.
    EXPECT_TRUE(notices_.empty()) << notices_[0];
    EXPECT_EQ(progress_, (std::vector<int>{1, 30, 60, 100}));
    // A copy: the page's folder changes with the next build, and the old name is needed to see
    // that it was deleted.
    const std::string first = page.ReportFolder();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(page.IndexPath(), first + "/index.html");
    EXPECT_TRUE(fs::exists(page.IndexPath()));
    EXPECT_EQ(BrowserAddress(page.Browser()), page.IndexPath());
    // The title is the name followed by the range in brackets, here yesterday from midnight to
    // midnight.
    EXPECT_EQ(page.ReportTitle(), "Daily faults(2026-12-29 00:00:00-2026-12-30 00:00:00)");
    // Every name ends with a semicolon, the last one too. The sumcount and sumtime pictures come
    // once for the whole report and once more with the prefixes 1- and 2-, matching the
    // definition's two categories.
    EXPECT_EQ(page.Attachments(),
              "dot.jpg;1.jpg;org.png;red.png;sumtime.png;sumcount.png;1-sumcount.png;"
              "1-sumtime.png;2-sumcount.png;2-sumtime.png;");

    // Built again in the same second: a folder of its own, the older one deleted.
    page.SendMessage(WM_COMMAND, CHqFaultReportView::kIdBuild, 0);
    // now_ has not moved between the two builds, so a folder named by the time alone would have
    // been the same one, and deleting the older report would have deleted the new one.
    EXPECT_NE(page.ReportFolder(), first);
    EXPECT_FALSE(fs::exists(first));
    EXPECT_TRUE(fs::exists(page.IndexPath()));

    // A build that fails says why and keeps what is shown.
    const std::string shown = page.ReportFolder();
    // Only the fixture's copy of the template is removed; without it the next build cannot be
    // made.
    fs::remove(dir_ / "program" / "Report" / "faultreport" / "faultreport.htm");
    page.SendMessage(WM_COMMAND, CHqFaultReportView::kIdBuild, 0);
    // The only notice of the whole test so far: the builds that worked said nothing.
    EXPECT_EQ(notices_, std::vector<std::string>{host_.LoadText(33542)});
    EXPECT_EQ(page.ReportFolder(), shown);
    EXPECT_TRUE(fs::exists(fs::path(shown) / "index.html"));
    EXPECT_EQ(BrowserAddress(page.Browser()), page.IndexPath());

    // The definition being deleted: blank, and never used again.
    page.SendMessage(CHqFaultReportView::kDeletingMessage, 0,
                     reinterpret_cast<LPARAM>(&definition_));
    EXPECT_EQ(BrowserAddress(page.Browser()), "about:blank");
    // The page must let go of the pointer, because its owner is about to free the object; the
    // build command below then finds no definition and reads nothing.
    EXPECT_EQ(page.Definition(), nullptr);
    reads_.clear();
    page.SendMessage(WM_COMMAND, CHqFaultReportView::kIdBuild, 0);
    EXPECT_TRUE(reads_.empty());

    // The page's end takes its last report folder with it.
    page_.reset();
    EXPECT_FALSE(fs::exists(shown));
}

TEST_F(FaultReportPageTest, SendingRefusesWhatItCannotDoAndHandsParceloTheTenTexts) {
    CHqFaultReportView& page = Page();
    Hand();
    // No report has been built yet, which is the first refusal. The next one comes with a report
    // but with typed_ still empty, so no recipients.
    page.SendMessage(WM_COMMAND, CHqFaultReportView::kIdSend, 0);
    EXPECT_EQ(notices_.back(), host_.LoadText(32823));
    page.SendMessage(WM_COMMAND, CHqFaultReportView::kCmdYesterday, 0);
    page.SendMessage(WM_COMMAND, CHqFaultReportView::kIdSend, 0);
    EXPECT_EQ(notices_.back(), host_.LoadText(33567));

    typed_ = "ops@example.org; lead@example.org";
    page.SendMessage(WM_COMMAND, CHqFaultReportView::kCmdSend, 0);
    // An ASSERT, as the reference below needs an element to point at.
    ASSERT_EQ(mails_.size(), 1u);
    EXPECT_EQ(notices_.back(), host_.LoadText(34729));
    // Points into the vector, so it may be used only until the next send: another push_back can
    // move the elements.
    const alerts::FaultMail& mail = mails_[0];
    EXPECT_EQ(mail.server, "127.0.0.1:2525");
    EXPECT_EQ(mail.sender, "ops@example.org");
    EXPECT_EQ(mail.recipients, typed_);
    EXPECT_EQ(mail.title, page.ReportTitle());
    EXPECT_EQ(mail.user, "ops");
    EXPECT_EQ(mail.password, "secret");
    EXPECT_EQ(mail.indexPath, page.IndexPath());
    EXPECT_EQ(mail.attachments, page.Attachments());
    // The folder is handed over with a trailing slash that ReportFolder() does not have.
    EXPECT_EQ(mail.folder, page.ReportFolder() + "/");
    EXPECT_EQ(mail.mailTitle, "Tarvex report");

    // A reply without the password keeps the earlier one; a failed send says so.
    senderReply_ =
        R"({"emailserver":"127.0.0.1:2526","sendemail":"ops@example.org","emailuser":"ops"})";
    // The send itself is reached and answers failure, so the mail is recorded all the same. The
    // changed port, 2526, shows that the settings were read again for this send.
    sendResult_ = 0;
    page.SendMessage(WM_COMMAND, CHqFaultReportView::kIdSend, 0);
    ASSERT_EQ(mails_.size(), 2u);
    EXPECT_EQ(mails_[1].server, "127.0.0.1:2526");
    EXPECT_EQ(mails_[1].password, "secret");
    EXPECT_EQ(notices_.back(), host_.LoadText(33977));

    // No library: 34365. A web service that answers "error" or no JSON: silence.
    sendResult_ = -1;
    page.SendMessage(WM_COMMAND, CHqFaultReportView::kIdSend, 0);
    EXPECT_EQ(notices_.back(), host_.LoadText(34365));
    // The count before the silent cases. None of them may add a notice, and none may reach the
    // mail hook.
    const std::size_t said = notices_.size();
    for (const char* reply : {"error", "<html>", ""}) {
        senderReply_ = reply;
        page.SendMessage(WM_COMMAND, CHqFaultReportView::kIdSend, 0);
    }
    // The call itself fails now; the body is still the empty one left by the loop.
    senderOk_ = false;
    page.SendMessage(WM_COMMAND, CHqFaultReportView::kIdSend, 0);
    EXPECT_EQ(notices_.size(), said);
    // Three mails for the three results 1, 0 and -1; the four attempts after them sent nothing.
    EXPECT_EQ(mails_.size(), 3u);
}

TEST_F(FaultReportPageTest, IncompleteSenderSettingsLeadToTheMailSettings) {
    CHqFaultReportView& page = Page();
    Hand();
    page.SendMessage(WM_COMMAND, CHqFaultReportView::kCmdYesterday, 0);
    // Recipients are set directly, so that only the settings are left to stop the send.
    page.SetRecipients("ops@example.org");
    // All four keys are present and only the server is empty: an empty value counts as incomplete
    // just as a setting that is not there.
    senderReply_ =
        R"({"emailserver":"","sendemail":"ops@example.org","emailuser":"ops","emailpwd":"x"})";
    page.SendMessage(WM_COMMAND, CHqFaultReportView::kIdSend, 0);
    EXPECT_EQ(notices_.back(), host_.LoadText(33566));
    // After the notice the mail settings are opened, once, and no mail goes out.
    EXPECT_EQ(mailSettings_, 1);
    EXPECT_TRUE(mails_.empty());
}

TEST_F(FaultReportPageTest, TheFixtureReportInBothLanguages) {
    SampleFaults();
    // 1033 is English (United States) and 2052 Chinese (Simplified, China).
    for (LCID locale : {1033, 2052}) {
        // Set before the page is made, so that the texts it loads while being created are in this
        // language as well.
        UseLanguage(locale);
        CHqFaultReportView& page = Page();
        Hand();
        page.SendMessage(WM_COMMAND, CHqFaultReportView::kCmdYesterday, 0);
        display_->PumpUntilIdle();
        const std::string language = locale == 1033 ? "en" : "zh";
        Shot("fault-report-page-" + language);
        // The report has to be taller than the page's 700 pixels, or the End key below would have
        // nothing to scroll.
        EXPECT_GT(BrowserContentHeight(page.Browser()), 700);
        ::SendMessage(page.Browser(), WM_KEYDOWN, VK_END, 0);
        display_->PumpUntilIdle();
        EXPECT_GT(BrowserScrollY(page.Browser()), 0);
        Shot("fault-report-page-scrolled-" + language);
        // Destroyed before the next round, so that two pages never stand on the display together.
        page_.reset();
    }
}

// A pixel of the browser, by its client coordinates.
COLORREF BrowserPixel(tarvex::display::HeadlessDisplay& display, HWND browser, int x, int y) {
    POINT p{x, y};
    ::ClientToScreen(browser, &p);
    // The display is read in screen coordinates, while the rectangles of BrowserFindElements are
    // relative to the browser's client area.
    return display.ReadPixel(p.x, p.y);
}

// The right and bottom edges lie just outside the rectangle, so the plain difference is the size.
int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

TEST_F(FaultReportPageTest, TheHtmlViewLaysOutTheReportsTablesPicturesAndClasses) {
    SampleFaults();
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        CHqFaultReportView& page = Page();
        Hand();
        page.SendMessage(WM_COMMAND, CHqFaultReportView::kCmdYesterday, 0);
        display_->PumpUntilIdle();
        const std::string language = locale == 1033 ? "en" : "zh";
        Shot("fault-report-html-view-" + language);
        const HWND browser = page.Browser();
        ASSERT_NE(BrowserAddress(browser).find("index.html"), std::string::npos);

        // The summary, then per category its faulted devices and its fault events.
        EXPECT_EQ(BrowserFindElements(browser, "table.grid").size(), 5u);
        // One table of charts for the whole report and one for each of the two categories; with a
        // pair of pies in each, that makes the six pictures checked below.
        EXPECT_EQ(BrowserFindElements(browser, "table.charts").size(), 3u);
        // Both categories and the total in the summary, a row of each faulted device.
        EXPECT_GE(BrowserFindElements(browser, "td.unnamed5").size(), 3u);
        EXPECT_FALSE(BrowserFindElements(browser, "td.unnamed1").empty());

        // The pies: the report's pair at 261 x 240, each category's pair at 263 x 240, each
        // drawn (a picture not found leaves the page's background).
        const std::vector<RECT> pictures = BrowserFindElements(browser, "table.charts img");
        // The loops below index up to 5, so any other count has to end the test here.
        ASSERT_EQ(pictures.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Width(pictures[i]), i < 2 ? 261 : 263);
            EXPECT_EQ(Height(pictures[i]), 240);
        }
        for (std::size_t i = 0; i < 2; ++i) {
            const RECT& pie = pictures[i];
            // The centre of a picture 240 high, and for a width of 261 the column 130 from its
            // left edge. A pie covers that point, so it can be neither the page's background nor
            // white.
            const COLORREF middle =
                BrowserPixel(*display_, browser, pie.left + Width(pie) / 2, pie.top + 120);
            EXPECT_NE(middle, RGB(0xEE, 0xF2, 0xF7)) << i;
            EXPECT_NE(middle, RGB(0xFF, 0xFF, 0xFF)) << i;
        }

        // The classes' colours: the head cells of the grid, the white rows, the blue banner.
        const std::vector<RECT> heads = BrowserFindElements(browser, "table.grid th");
        ASSERT_FALSE(heads.empty());
        // One pixel in from the corner reads the cell's own background, away from its text.
        EXPECT_EQ(BrowserPixel(*display_, browser, heads[0].left + 1, heads[0].top + 1),
                  RGB(0xD9, 0xE2, 0xEC));
        const std::vector<RECT> cells = BrowserFindElements(browser, "td.unnamed5");
        EXPECT_EQ(BrowserPixel(*display_, browser, cells[0].left + 1, cells[0].top + 1),
                  RGB(0xFF, 0xFF, 0xFF));
        const std::vector<RECT> banner = BrowserFindElements(browser, ".banner");
        ASSERT_EQ(banner.size(), 1u);
        EXPECT_EQ(Height(banner[0]), 48);
        page_.reset();
    }
}

TEST_F(FaultReportPageTest, TheHtmlViewGoesBlankForANewDefinitionAndADeletedOne) {
    SampleFaults();
    // Both messages must leave the page equally empty, even when the definition message brings the
    // same definition again.
    for (UINT message :
         {CHqFaultReportView::kDefinitionMessage, CHqFaultReportView::kDeletingMessage}) {
        SCOPED_TRACE(message);
        CHqFaultReportView& page = Page();
        Hand();
        page.SendMessage(WM_COMMAND, CHqFaultReportView::kCmdYesterday, 0);
        display_->PumpUntilIdle();
        // Without pictures shown beforehand, the checks for none afterwards would prove nothing.
        ASSERT_FALSE(BrowserFindElements(page.Browser(), "img").empty());
        page.SendMessage(message, 0, reinterpret_cast<LPARAM>(&definition_));
        display_->PumpUntilIdle();
        EXPECT_EQ(BrowserAddress(page.Browser()), "about:blank");
        EXPECT_TRUE(BrowserFindElements(page.Browser(), "img").empty());
        EXPECT_TRUE(BrowserFindElements(page.Browser(), "table").empty());
        RECT client{};
        ::GetClientRect(page.Browser(), &client);
        // The address and the elements may be right while old pixels remain, so the middle of the
        // window is read as well.
        EXPECT_EQ(BrowserPixel(*display_, page.Browser(), Width(client) / 2, Height(client) / 2),
                  RGB(0xFF, 0xFF, 0xFF));
        page_.reset();
    }
}

// A listening socket on loopback: anything the view tried to fetch from it would be waiting in
// its queue.
class LoopbackListener {
public:
    LoopbackListener() {
        // Non-blocking, so that accept in Connected() returns at once when nobody has called.
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // The port stays 0 from the initialiser, which lets the system pick a free one;
        // getsockname then tells which.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // Any step that fails leaves port_ at 0, which the test takes as no listener.
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            ::listen(fd_, 8) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port_ = ntohs(address.sin_port);
    }
    ~LoopbackListener() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Port() const { return port_; }
    // True when somebody connected since the listener opened.
    bool Connected() {
        // The system completes a connection up to the backlog without an accept, so one made at
        // any time before is still found here. Each call takes one connection off the queue.
        const int client = ::accept(fd_, nullptr, nullptr);
        // Only "nothing waiting" counts as no connection. Any other error answers true, so a
        // broken listener fails the test and does not pass for silence.
        if (client < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
        ::close(client);
        return true;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Globals, because a window procedure is a plain function with no object to carry them. They are
// in use only while the link test has the page's procedure replaced.
std::vector<std::string>* g_beforeNavigate = nullptr;
WNDPROC g_pageProc = nullptr;

// Looks in on the page's notifications and passes every message on to the original procedure, so
// the page behaves as it does without it.
LRESULT CALLBACK RecordingPageProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_NOTIFY && g_beforeNavigate != nullptr) {
        const auto* header = reinterpret_cast<const NMHDR*>(lparam);
        // The code is checked first: only this notification is known to carry the larger structure
        // with the url behind the header.
        if (header->code == kBrowserBeforeNavigate)
            g_beforeNavigate->push_back(reinterpret_cast<const NMBROWSERNAVIGATE*>(lparam)->url);
    }
    return ::CallWindowProc(g_pageProc, hwnd, msg, wparam, lparam);
}

TEST_F(FaultReportPageTest, TheHtmlViewTellsThePageOfALinkAndReachesNoServer) {
    LoopbackListener listener;
    ASSERT_GT(listener.Port(), 0);
    const std::string server = "127.0.0.1:" + std::to_string(listener.Port());
    const fs::path shown = dir_ / "links.html";
    const fs::path next = dir_ / "next.html";
    {
        std::ofstream out(shown);
        // Each way for a page to fetch something by itself has its own path: a linked stylesheet,
        // an import, a background, a picture, a picture without a scheme and a frame. The two
        // links fetch only when clicked.
        out << "<html><head><link rel=\"stylesheet\" href=\"http://" << server
            << "/a.css\"><style>@import url(http://" << server << "/b.css);</style></head>"
            << "<body style=\"background:url(http://" << server << "/c.png)\">"
            << "<img src=\"http://" << server << "/d.png\" width=\"40\" height=\"40\">"
            << "<img src=\"//" << server << "/e.png\" width=\"40\" height=\"40\">"
            << "<iframe src=\"http://" << server << "/f.html\"></iframe>"
            << "<p><a href=\"http://" << server << "/away\">away</a></p>"
            << "<p><a href=\"next.html\">next</a></p></body></html>";
        // The temporary stream is closed at the end of the statement, and the other file at the
        // end of the block, so both are complete on disk before the browser opens them.
        std::ofstream(next) << "<html><body><p>next page</p></body></html>";
    }
    std::vector<std::string> notices;
    CHqFaultReportView& page = Page();
    g_beforeNavigate = &notices;
    // The old procedure is kept, both for passing messages on and for putting it back at the end.
    g_pageProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtr(
        page.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingPageProc)));
    ASSERT_NE(g_pageProc, nullptr);
    const HWND browser = page.Browser();
    ASSERT_TRUE(BrowserNavigate(browser, shown.string()));
    display_->PumpUntilIdle();
    // A network address given directly is refused, and the page shown before stays.
    EXPECT_FALSE(BrowserNavigate(browser, "http://" + server + "/"));
    display_->PumpUntilIdle();
    EXPECT_EQ(BrowserAddress(browser), shown.string());

    // The page is told of each link; a network one goes nowhere, a local one is followed (the
    // address kept as the link gives it).
    const struct {
        std::string href;
        std::string after;       // the address shown after the click
        std::size_t paragraphs;  // of the page shown then
    } clicks[] = {{"http://" + server + "/away", shown.string(), 2}, {"next.html", "next.html", 1}};
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.href);
        RECT link{};
        // Gives the link's rectangle in client coordinates; its centre is turned into screen
        // coordinates for the click.
        ASSERT_TRUE(BrowserFindLink(browser, click.href, link));
        POINT p{(link.left + link.right) / 2, (link.top + link.bottom) / 2};
        ::ClientToScreen(browser, &p);
        // Emptied so that the comparison below sees exactly one notice, from this click.
        notices.clear();
        display_->Click(p.x, p.y);
        display_->PumpUntilIdle();
        EXPECT_EQ(notices, std::vector<std::string>{click.href});
        EXPECT_EQ(BrowserAddress(browser), click.after);
        // Two paragraphs are in links.html and one in next.html, so the count shows which page is
        // really laid out, whatever the address says. The network link comes first because the
        // local one leaves the page that holds both.
        EXPECT_EQ(BrowserFindElements(browser, "p").size(), click.paragraphs);
    }
    ::SetWindowLongPtr(page.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pageProc));
    // The page lives on until TearDown, after the local vector is gone, so the recorder must not
    // keep pointing at it.
    g_beforeNavigate = nullptr;
    // Asked last, after all loading and both clicks, so that it covers every chance the view had
    // to connect.
    EXPECT_FALSE(listener.Connected());
}

}  // namespace hq_fault_report_view_test
