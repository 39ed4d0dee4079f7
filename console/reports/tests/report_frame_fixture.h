// The console's main window logged in to the stand-ins in process for the reports' and report
// pages' window tests (the main-frame fixture's data server and web service), with the stand-in
// HqU beside them over the same data server: its sample registry lists the task servers and
// names the devices' log database server, where the records are, and its port goes on the
// login's command line. The document's load and the navigation and pages areas are registered,
// with the reports area where a suite asks (the report pages' suites register their own area
// after it); the parameter is the console's language id.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

#include "console/core/document_workers.h"
#include "console/core/view_codes.h"
#include "console/data/log_db_servers.h"
#include "console/frame/hq_center_child_view.h"
#include "console/frame/hq_center_view.h"
#include "console/frame/hq_main_menu_view.h"
#include "console/frame/left_pane_table.h"
#include "console/navigation/register.h"
#include "console/navigation/report_family.h"
#include "console/pages/node/tab_window_table.h"
#include "console/pages/register.h"
#include "console/reports/register.h"
#include "main_frame_fixture.h"
#include "standins/hqu_server.h"
#include "testing/test_paths.h"

namespace report_frame_test {

// The view the frame knows by `code`, as a T (null when it is none or of another class).
template <class T>
T* ViewAt(int code) {
    return dynamic_cast<T*>(CWnd::FromHandlePermanent(GetViewWindow(code)));
}

// The areas the fixture registers besides the frame's.
enum class Areas {
    kPages,    // navigation, pages
    kReports,  // navigation, pages, reports
};

class ReportFrameTest : public main_frame_test::MainFrameTest,
                        public ::testing::WithParamInterface<int> {
protected:
    static constexpr int kCentreView = 17;
    static constexpr int kMonitorPage = 20;

    // Starts the HqU and registers `areas`. Called from a suite's SetUp after
    // MainFrameTest::SetUp and after the suite has loaded its records into server_; fatal
    // failure when the HqU does not start.
    void StartHqUAndAreas(Areas areas) {
        standins::HqUServerOptions hqu;
        hqu.data_port = port_;
        hqu.fixtures_dir = tarvex_test::SourcePath("standins/hqu/fixtures");
        hqu_ = std::make_unique<standins::HqUServer>(hqu);
        std::string error;
        ASSERT_TRUE(hqu_->Start(&error)) << error;
        extraArguments_ = {"-pc", std::to_string(hqu_->port())};
        // The names the process resolved before (another suite's HqU, or none) are not this one's.
        ClearLogDBServerCaches();
        InstallDocumentLoad();
        RegisterNavigation();
        RegisterPages();
        reports_ = areas == Areas::kReports;
        if (reports_) RegisterReports();
    }
    void TearDown() override {
        MainFrameTest::TearDown();
        hqu_.reset();
        ClearLogDBServerCaches();
        for (int code : {kViewCodeMonitorTree, kViewCodeViewTree, kViewCodeEventTree,
                         kViewCodeReportTree, kViewCodeSetTree})
            RegisterLeftPane(code, nullptr);
        if (reports_) RegisterReportFamily(ReportFamilyKind::kTraffic, {});
        ClearTabWindowRegistry();
    }
    // Sets the data server's clock a minute after records `hoursBack` hours old. "Today" runs
    // from the server's midnight to its now, so in the first hours after midnight that today
    // would hold few records or none: then the clock stands at the end of the day before.
    void SetServerClockAfterNewest(int hoursBack) {
        std::time_t clock = std::time(nullptr) - hoursBack * 3600L + 60;
        std::tm local{};
        localtime_r(&clock, &local);
        const long sinceMidnight = local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
        if (sinceMidnight < 6 * 3600L) clock -= sinceMidnight + 60;
        server_->SetClock(static_cast<std::int64_t>(clock));
    }
    // Logs in in the suite's language (StartLoggedIn) and waits until the main menu and the
    // centre are there; fatal failures otherwise.
    void StartLoggedInToMenu() {
        StartLoggedIn(GetParam());
        if (HasFatalFailure()) return;
        ASSERT_TRUE(Settle([] {
            return ViewAt<CHqMainMenuView>(kViewCodeMainMenu) != nullptr &&
                   ViewAt<CHqCenterView>(kCentreView) != nullptr;
        }));
    }
    // Clicks the main menu's item `item` (0 the monitors, 3 the reports).
    void ClickMainMenuItem(int item) {
        CRect strip = ViewAt<CHqMainMenuView>(kViewCodeMainMenu)->GetItem(item).rect;
        ViewAt<CHqMainMenuView>(kViewCodeMainMenu)->ClientToScreen(&strip);
        Click(strip.CenterPoint());
    }
    // The monitor page in the centre (null before it was shown).
    CHqCenterChildView* MonitorPage() {
        CHqCenterView* centre = ViewAt<CHqCenterView>(kCentreView);
        return centre != nullptr ? centre->FindPage(kMonitorPage) : nullptr;
    }
    // Clicks the monitor page's tab `tab`.
    void ClickMonitorTab(int tab) {
        CRect rect = MonitorPage()->GetTabRect(tab);
        MonitorPage()->ClientToScreen(&rect);
        Click(rect.CenterPoint());
    }

    std::unique_ptr<standins::HqUServer> hqu_;

private:
    bool reports_ = false;
};

}  // namespace report_frame_test
