// The built-report list (page 134) and the report page (135) with the definition list (133) over
// the data server and the web service in process: a build round trip (the day asked, the
// request sent, the stand-in's answer in the reply queue taken by the page's worker, page 133
// and the list refreshed, the wait window hidden, the report page brought up and the report read
// from the web service and shown), opening, copying addresses last row first, deletes that tell
// the web service which report went and keep the row of a refused store, a build without a
// definition asking page 133, and pages going while builds wait (every worker joined, every
// queue gone). The report fetch by tables: what a report page links and what is never asked
// for. Pictures in English and Chinese under <build>/artefacts/console/reports/.
#include "console/reports/devreport/dev_report_data_list_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "browser/browser.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/frame/command_bar_registry.h"
#include "console/reports/devreport/dev_rep_build_wait_dlg.h"
#include "console/reports/devreport/dev_rep_data_report_view.h"
#include "console/reports/devreport/dev_report_data.h"
#include "console/reports/devreport/dev_report_data_item.h"
#include "console/reports/devreport/dev_report_fetch.h"
#include "console/reports/devreport/dev_report_mng_view.h"
#include "skin/controls/ds_menu_item.h"
#include "standins/web_service.h"
#include "topn_pages_fixture.h"

namespace dev_report_data_list_view_test {

using topn_pages_test::kDevice;

// The console's host with the web service's port.
class WebHost : public controls_test::TextHost {
public:
    // Stays 0 until SetUp copies in the port the web service got at its start, so no page may be
    // created before that.
    int webPort = 0;
    int GetWebPort() override { return webPort; }
};

// One recorded show-page event. The title is copied into a string, so a test can compare it after
// the sender's data is gone.
struct Shown {
    int page;
    std::string title;
};
// The event handler is a plain function and can't capture the fixture, so it finds the running
// test's list here. SetUp points it at shown_ and TearDown sets it back to null; while it is null,
// events are dropped.
std::vector<Shown>* g_shown = nullptr;
// Reads data as ShowPageData only after the event code has matched. A null title is recorded as an
// empty string, and the result is 0 whether or not something was recorded.
int RecordShowPage(HWND, int, int event, int, void* data) {
    if (event == kViewEventShowPage && g_shown != nullptr) {
        const auto* page = static_cast<const ShowPageData*>(data);
        g_shown->push_back({page->pageCode, page->title != nullptr ? page->title : ""});
    }
    return 0;
}

// Drives the three real page windows without dialogs. SetUp starts the services and opens the
// store key, and Pages creates the windows with their hooks replaced by lambdas. Those lambdas
// record into the fixture's members (notices_, status_, copied_, menu_, asked_) and answer from
// its switches (leases_, chooses_, answer_, day_), which a test sets before it sends a message.
// Both list pages work on the same data_ and key_, so a definition pointer taken from one is valid
// in the other.
class DevReportDataListViewTest : public topn_pages_test::TopNPagesTest {
protected:
    // The order matters: the base class provides the data server, the web service needs that
    // server's port, and the host needs the web service's port. The host is installed only once it
    // is filled in.
    void SetUp() override {
        TopNPagesTest::SetUp();
        ASSERT_EQ(RegisterCommandBars(), 1);
        InitViewEventBus();
        g_shown = &shown_;
        SetViewEventHandler(kViewEventShowPage, &RecordShowPage);
        // Records of three more monitors of the device on 1 May 2024 (Berlin), before the
        // probes' own: 5 of 8 in state 1.
        void* db = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenDB("127.0.0.1", "zqdb", "", "", db, 1), 1);
        // State 1 appears three times in the first list, twice in the second and not in the third:
        // 5 of 3 + 3 + 2 = 8 records. 5 / 8 gives the 62.50 that the round trip expects in the
        // report's row, so a change here changes that text.
        const std::vector<std::pair<std::string, std::vector<int>>> states = {
            {std::string(kDevice) + ".SubMonitor.Uptime_1", {1, 1, 1}},
            {std::string(kDevice) + ".SubMonitor.Uptime_2", {1, 3, 1}},
            {std::string(kDevice) + ".SubMonitor.Uptime_3", {3, 2}}};
        for (const auto& [table, list] : states) {
            std::list<std::pair<std::string, unsigned char>> fields{{"State", 3}};
            ASSERT_EQ(CreateTable(db, table, fields, 2, 0), 1) << table;
            for (std::size_t i = 0; i < list.size(); ++i) {
                std::list<vorn::VariableData> values{vorn::VariableData(list[i])};
                // The records of a table fall at 2:00, 8:00 and 14:00 (2 + 6 * i), so they all lie
                // inside 1 May and count for that day's report.
                ASSERT_EQ(
                    AppendRecordAndCtime(
                        db, table, values,
                        vorn::TimeFace(2024, 5, 1, 2 + 6 * static_cast<int>(i), 0, 0).GetTime()),
                    1);
            }
        }
        CloseDBHandle(db);
        standins::WebServiceOptions options;
        // Port 0 asks the system for a free port; the real one is known only after Start and is
        // read back with port().
        options.listener.port = 0;
        options.data_port = server_->port();
        options.report_folder = folder_.Path() + "/reports";
        web_ = std::make_unique<standins::WebService>(options);
        std::string error;
        ASSERT_TRUE(web_->Start(&error)) << error;
        SetServerPort(server_->port());
        web_host_.texts.UseTextModule(textModule_);
        web_host_.serverAddress = "127.0.0.1";
        web_host_.webPort = web_->port();
        web_host_.treeFile = host_.treeFile;
        SetDataHost(&web_host_);
        Language(1033);

        {
            // The definitions' table.
            const std::string ini = folder_.Path() + "/ini";
            std::filesystem::create_directories(ini);
            std::ofstream(ini + "/ini.txt") << "key ZQ_INI Other\nprop zqname text other\n";
            ASSERT_TRUE(server_->LoadFixtures(ini, &error)) << error;
        }
        ASSERT_EQ(OpenKey("127.0.0.1", "ZQ_INI", "", key_, 8), 1);
        // The order fixes the numbers the tests use: Find(0) is the daily definition and Find(1)
        // the weekly one. Type 0 reports from midnight to midnight, type 1 from Monday to Monday.
        for (const auto& [title, type] : {std::pair{"Mail server daily", 0}, {"Mail weekly", 1}}) {
            auto d = std::make_unique<DevReportDefinition>();
            d->title = title;
            d->type = type;
            d->description = "Health";
            d->devices = {kDevice};
            ASSERT_TRUE(data_.AddDefinition(d, key_));
        }
    }
    // The pages go first, since their hooks point into this fixture and use the key, the host and
    // the services. The web service stops before the base class takes down the data server it
    // talks to, and host_ is put back because web_host_ ends with this fixture. Resetting pages a
    // test has already released does nothing.
    void TearDown() override {
        report_.reset();
        list_.reset();
        mng_.reset();
        g_shown = nullptr;
        InitViewEventBus();
        ReleaseCommandBars();
        CloseCTHandle(key_);
        web_.reset();
        SetDataHost(&host_);
        TopNPagesTest::TearDown();
    }
    // Switches the process language and the host's text table together. The table takes 1 for 1033
    // and 0 for any other language, here 2052.
    void Language(LCID language) {
        UseLanguage(language);
        web_host_.texts.m_pTable->SetLanguage(language == 1033 ? 1 : 0);
    }
    // Pages 133, 134 and 135 as the centre frame holds them, over the test's collection.
    void Pages(bool listVisible = true) {
        mng_ = std::make_unique<CDevReportMngView>();
        mng_->m_collection = [this](bool) { return &data_; };
        mng_->m_withKey = [this](const std::function<bool(void*&)>& work) { return work(key_); };
        mng_->m_notice = [this](const std::string& text, const std::string&, int) {
            notices_.push_back(text);
            return 1;
        };
        list_ = std::make_unique<CDevReportDataListView>();
        list_->m_collection = [this] { return &data_; };
        list_->m_withKey = [this](const std::function<bool(void*&)>& work) {
            // With leases_ off the work is not run and the hook reports failure, which is how a
            // test plays a store that refuses the change.
            return leases_ && work(key_);
        };
        list_->m_notice = [this](const std::string& text, const std::string&, int) {
            notices_.push_back(text);
            return answer_;
        };
        // Counts the question even when it is then declined, so asked_ tells whether the page got
        // as far as asking for a day.
        list_->m_chooseDay = [this](vorn::TimeFace& day) {
            ++asked_;
            day = day_;
            return chooses_;
        };
        list_->m_trackMenu = [this](const std::vector<CDevReportDataListView::MenuEntry>& e) {
            menu_.clear();
            for (const auto& entry : e) menu_.push_back(entry.command);
        };
        list_->m_setStatus = [this](const std::string& text) { status_.push_back(text); };
        list_->m_copyText = [this](const std::string& text) { copied_ = text; };
        // Short pauses let a worker open its queue and notice an answer or a stop quickly, well
        // inside Settle's limit.
        list_->m_buildOptions.openPauseMs = 10;
        list_->m_buildOptions.pollPauseMs = 10;
        report_ = std::make_unique<CDevRepDataReportView>();
        report_->m_notice = [this](const std::string& text) { notices_.push_back(text); };
        const CRect area(0, 0, 1280, 800);
        ASSERT_TRUE(mng_->CreateEx(0, nullptr, "", WS_POPUP, area, nullptr, 0));
        ASSERT_TRUE(report_->CreateEx(0, nullptr, "", WS_POPUP, area, nullptr, 0));
        ASSERT_TRUE(list_->CreateEx(0, nullptr, "", WS_POPUP | (listVisible ? WS_VISIBLE : 0), area,
                                    nullptr, 0));
        // Registered once all three windows exist, so the handles are real. The fixture gives the
        // pages no pointers to one another; it only makes them known under their page codes.
        RegisterViewWindow(133, mng_->m_hWnd);
        RegisterViewWindow(134, list_->m_hWnd);
        RegisterViewWindow(135, report_->m_hWnd);
        display->PumpUntilIdle();
    }
    // Pumps until `done` holds (at most ten seconds).
    template <class Done>
    bool Settle(Done done) {
        // The builds run on worker threads while the windows belong to this one, so sleeping alone
        // would leave their messages unhandled. Each pass pumps first, then checks, then sleeps 5
        // ms; 2000 passes make up the ten seconds. A false result means the condition did not come
        // true in time.
        for (int i = 0; i < 2000; ++i) {
            display->PumpUntilIdle();
            if (done()) return true;
            ::Sleep(5);
        }
        return false;
    }
    // The four cells are the title, the period, the value and the address.
    std::vector<std::string> Row(int row) {
        std::vector<std::string> cells;
        for (int c = 0; c < 4; ++c) cells.push_back(list_->List().GetItemText(row, c).GetString());
        return cells;
    }
    // Clears the old selection before setting the new one, so the rows given are exactly the rows
    // selected, and an empty list leaves nothing selected.
    void Select(std::initializer_list<int> rows) {
        for (int row = 0; row < list_->List().GetItemCount(); ++row)
            list_->List().SetItemState(row, 0, LVIS_SELECTED);
        for (int row : rows) list_->List().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    // Sends the page what its list control would send on a click. The item is -1, no row hit, so
    // what the page does next depends on the selection alone.
    void Notify(UINT code) {
        NMLISTVIEW n{};
        n.hdr.hwndFrom = list_->List().m_hWnd;
        n.hdr.idFrom = CDevReportDataListView::kListId;
        n.hdr.code = code;
        n.iItem = -1;
        list_->SendMessage(WM_NOTIFY, CDevReportDataListView::kListId,
                           reinterpret_cast<LPARAM>(&n));
    }
    // Either of the two low state bits counts as disabled, and a position with no item answers
    // false as well.
    static bool ItemEnabled(const char* bar, int position) {
        const DSMenuItem* item = FindCommandBarItem(bar, position);
        return item != nullptr && (item->nState & 3) == 0;
    }
    std::vector<std::string> Queues() {
        std::list<std::string> names;
        GetMQAllNames("127.0.0.1", names);
        return {names.begin(), names.end()};
    }
    // A build is finished only when its row is listed, a report has been read and no worker runs.
    // The null check comes before Running() because the page may not have a builder yet. Shown()
    // may still describe an earlier report, so a second build needs a check of the address too.
    bool Built(int rows) {
        return list_->List().GetItemCount() == rows && report_->Shown().ok &&
               list_->Builder() != nullptr && list_->Builder()->Running() == 0;
    }
    // Builds `definition` for `day` from the reports tree's request.
    void Build(DevReportDefinition* definition, vorn::TimeFace day) {
        // Set before the message goes out: SendMessage returns only after the page has handled it,
        // and the day hook reads day_ during that time. The answer 1 does not prove that a build
        // started, since a cancelled day and a refused repeat return 1 too.
        day_ = day;
        EXPECT_EQ(list_->SendMessage(0x26E, 9, reinterpret_cast<LPARAM>(definition)), 1);
    }
    // Forces the page and its children to paint at once, so the picture does not depend on a paint
    // message still waiting.
    void Shot(CWnd& page, const std::string& name) {
        page.ShowWindow(SW_SHOW);
        page.RedrawWindow(nullptr, nullptr,
                          RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
        Picture(name);
    }

    // Set while the fixture is constructed, before SetUp turns local times into record times, so
    // the records and the report's day limits are reckoned in the same zone.
    tarvex_test::TzGuard zone_{"Europe/Berlin"};
    WebHost web_host_;
    std::unique_ptr<standins::WebService> web_;
    // The value -1 marks a handle not yet opened; SetUp opens it and TearDown closes it after the
    // pages are gone.
    void* key_ = reinterpret_cast<void*>(-1);
    // Declared before the pages, so it is destroyed after them; they work with pointers to it and
    // to its definitions.
    CDevReportData data_;
    std::unique_ptr<CDevReportMngView> mng_;
    std::unique_ptr<CDevReportDataListView> list_;
    std::unique_ptr<CDevRepDataReportView> report_;
    std::vector<Shown> shown_;
    std::vector<std::string> notices_, status_;
    std::vector<int> menu_;
    std::string copied_;
    vorn::TimeFace day_{2024, 5, 1, 15, 30, 0};
    bool chooses_ = true;
    bool leases_ = true;
    // The list page's answer to a notice or question: 1 agrees and 0 declines. The definition
    // page's notices are answered with 1 regardless.
    int answer_ = 1;
    int asked_ = 0;
};

// Runs twice over the same collection, first in English and then in Chinese, with new pages each
// time. The second pass therefore starts with the report the first one built.
TEST_F(DevReportDataListViewTest, ABuildRoundTripListsTheNewReportAndShowsIt) {
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        Language(language);
        const std::string tag = language == 1033 ? "en" : "zh";
        Pages();
        DevReportDefinition* daily = data_.Find(0);
        ASSERT_NE(daily, nullptr);
        // Serves as the row index and as the number at the end of the file name: 0 in the first
        // pass gives row 0 and 20240501_20240502_0, 1 in the second gives row 1 and
        // 20240501_20240502_1.
        const int built = static_cast<int>(daily->items.size());
        list_->SendMessage(0x7ED, 0, reinterpret_cast<LPARAM>(daily));
        EXPECT_EQ(list_->Current(), daily);
        EXPECT_TRUE(ItemEnabled(CDevReportDataListView::kBarKey, 0));
        for (int p = 1; p <= 4; ++p)
            EXPECT_FALSE(ItemEnabled(CDevReportDataListView::kBarKey, p)) << "build only " << p;
        shown_.clear();

        Build(daily, vorn::TimeFace(2024, 5, 1, 15, 30, 0));
        ASSERT_NE(list_->WaitWindow(), nullptr);
        EXPECT_TRUE(list_->WaitWindow()->IsWindowVisible()) << "the wait window while it runs";
        ASSERT_TRUE(Settle([&] { return Built(built + 1); })) << list_->List().GetItemCount();
        // Waited for separately, because Built says nothing about the wait window, which may still
        // be up when the row and the report are there.
        ASSERT_TRUE(Settle([&] { return !list_->WaitWindow()->IsWindowVisible(); }));
        // The time of day asked, 15:30, plays no part: the period runs from midnight of 1 May to
        // midnight of 2 May.
        const std::string file = "20240501_20240502_" + std::to_string(built);
        const std::string address = "http://127.0.0.1:" + std::to_string(web_->port()) +
                                    "/DevReportData/0/" + file + "/index.html";
        EXPECT_EQ(Row(built), (std::vector<std::string>{web_host_.LoadText(61329),
                                                        "2024-05-01 00:00:00 - 2024-05-02 00:00:00",
                                                        "62.50", address}));
        // The report page was brought up with the answer's title, then shown the report.
        ASSERT_FALSE(shown_.empty());
        EXPECT_EQ(shown_.back().page, 135);
        EXPECT_EQ(shown_.back().title, "Mail server daily~" + file);
        EXPECT_EQ(report_->Address(), address);
        std::ifstream page(report_->Shown().indexPath);
        const std::string html((std::istreambuf_iterator<char>(page)),
                               std::istreambuf_iterator<char>());
        EXPECT_NE(html.find("<h1>Mail server daily</h1>"), std::string::npos) << html;
        // The picture must lie in the same folder as the page, since the page links it by its bare
        // name.
        EXPECT_TRUE(std::filesystem::exists(
            std::filesystem::path(report_->Shown().indexPath).parent_path() / "health.png"));
        EXPECT_EQ(BrowserAddress(report_->Browser()).find("index.html") != std::string::npos, true)
            << BrowserAddress(report_->Browser());
        // The worker ended and its queue is gone; nothing is pending.
        EXPECT_TRUE(list_->Builder()->Pending().empty());
        const std::string queue = list_->Builder()->LastQueueName();
        const std::vector<std::string> queues = Queues();
        EXPECT_EQ(std::find(queues.begin(), queues.end(), queue), queues.end()) << queue;
        EXPECT_TRUE(status_.empty()) << "visible: no status text";

        Shot(*list_, "dev_report_data_list_" + tag);
        // The pages cover the same area, so the list is hidden before the report page is pictured.
        list_->ShowWindow(SW_HIDE);
        Shot(*report_, "dev_rep_data_report_" + tag);
        report_->ShowWindow(SW_HIDE);
        list_->ShowWindow(SW_SHOW);
        report_.reset();
        list_.reset();
        mng_.reset();
    }
}

// The steps share one set of pages and depend on their order: row 0 is the report of 1 May, row 1
// that of 2 May, and the later steps reuse both until the last delete removes row 1.
TEST_F(DevReportDataListViewTest, OpeningCopyingAndDeletingWorkOnTheSelectedReports) {
    Pages();
    DevReportDefinition* daily = data_.Find(0);
    list_->SendMessage(0x7ED, 0, reinterpret_cast<LPARAM>(daily));
    Build(daily, vorn::TimeFace(2024, 5, 1, 9, 0, 0));
    ASSERT_TRUE(Settle([&] { return Built(1); }));
    Build(daily, vorn::TimeFace(2024, 5, 2, 9, 0, 0));
    // The first report already satisfies the check for a shown report, so only the address proves
    // that the second one has taken its place.
    ASSERT_TRUE(Settle(
        [&] { return Built(2) && report_->Address().find("20240502") != std::string::npos; }));
    const std::string base =
        "http://127.0.0.1:" + std::to_string(web_->port()) + "/DevReportData/0/";

    // A click shows the full bar with e-mail disabled; the context menu by selection.
    Select({0});
    Notify(NM_CLICK);
    for (int p : {0, 2, 3, 4}) EXPECT_TRUE(ItemEnabled(CDevReportDataListView::kBarKey, p)) << p;
    EXPECT_FALSE(ItemEnabled(CDevReportDataListView::kBarKey, 1)) << "e-mail";
    Notify(NM_RCLICK);
    EXPECT_EQ(menu_, (std::vector<int>{626, 630, 627}));
    Select({});
    Notify(NM_RCLICK);
    EXPECT_EQ(menu_, std::vector<int>{622});

    // Open: the report page comes up with the period as its title and reads the report.
    Select({0});
    shown_.clear();
    EXPECT_EQ(list_->SendMessage(0x272, 0, 0), 0);
    ASSERT_FALSE(shown_.empty());
    EXPECT_EQ(shown_.back().page, 135);
    EXPECT_EQ(shown_.back().title, "2024-05-01 00:00:00 - 2024-05-02 00:00:00");
    EXPECT_EQ(report_->Address(), base + "20240501_20240502_0/index.html");
    // The address is set at once, but the reading finishes later, so the result is looked at only
    // after this wait.
    EXPECT_TRUE(report_->WaitShown(10000));
    EXPECT_TRUE(report_->Shown().ok);
    EXPECT_FALSE(ItemEnabled(CDevRepDataReportView::kBarKey, 0)) << "a show disables e-mail";
    Select({});
    EXPECT_EQ(list_->SendMessage(0x272, 0, 0), -1) << "nothing selected";

    // Copy: one address a line, the last row first.
    Select({0, 1});
    list_->SendMessage(WM_COMMAND, CDevReportDataListView::kCmdCopy, 0);
    // Each address is followed by a line break, the last one included.
    EXPECT_EQ(copied_, base + "20240502_20240503_1/index.html\n" + base +
                           "20240501_20240502_0/index.html\n");

    // A refused store keeps the row; a declined question deletes nothing.
    leases_ = false;
    // This selection serves all three delete attempts below, because the first two leave the row
    // and its selection in place. Here answer_ is still 1, so it is the store and not the question
    // that stops the delete.
    Select({1});
    list_->SendMessage(0x273, 0, 0);
    EXPECT_EQ(list_->List().GetItemCount(), 2);
    leases_ = true;
    answer_ = 0;
    list_->SendMessage(0x273, 0, 0);
    EXPECT_EQ(list_->List().GetItemCount(), 2);
    // Deleted: the key, the row, and the web service's folder of that report only.
    answer_ = 1;
    list_->SendMessage(WM_COMMAND, CDevReportDataListView::kCmdDelete, 0);
    ASSERT_EQ(list_->List().GetItemCount(), 1);
    EXPECT_EQ(list_->RowItem(0)->file, "20240501_20240502_0");
    // A fresh collection loaded from the key shows what was really stored; data_ would show only
    // what the page holds in memory.
    CDevReportData read;
    ASSERT_TRUE(read.LoadAll(key_));
    ASSERT_EQ(read.Find(0)->items.size(), 1u);
    EXPECT_EQ(read.Find(0)->items[0]->file, "20240501_20240502_0");
    const std::filesystem::path reports(folder_.Path() + "/reports/0");
    // The notice is sent without waiting for its answer: the web service removes it meanwhile.
    EXPECT_TRUE(Settle([&] { return !std::filesystem::exists(reports / "20240502_20240503_1"); }));
    // Checked after the other folder has gone, when the web service has already acted on the
    // delete.
    EXPECT_TRUE(std::filesystem::exists(reports / "20240501_20240502_0"));
}

// A request with a null lParam makes the page look for a definition itself, first its own and then
// the one selected on page 133. Such a request returns 0 whether or not a build follows, so asked_
// and the report's address tell the outcomes apart.
TEST_F(DevReportDataListViewTest, ABuildWithoutADefinitionAsksTheDefinitionListOnce) {
    Pages();
    // No current definition and none selected on page 133: nothing is asked or sent.
    EXPECT_EQ(list_->SendMessage(0x26E, 0, 0), 0);
    EXPECT_EQ(asked_, 0);
    list_->SendMessage(WM_COMMAND, CDevReportDataListView::kCmdBuild, 0);
    EXPECT_EQ(asked_, 0);
    // With a definition selected there, page 133 hands it back and it is built.
    mng_->ShowWindow(SW_SHOW);
    mng_->SendMessage(0x7ED, 0, 0);
    // Row 1 is the weekly definition, which is why the address below has 1 as its definition
    // number.
    mng_->List().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list_->SendMessage(0x26E, 0, 0), 0);
    EXPECT_EQ(asked_, 1);
    // The day used is day_'s initial value, Wednesday 1 May 2024, so the week runs from 29 April
    // to 6 May; the final 0 marks this definition's first report.
    ASSERT_TRUE(Settle([&] { return report_->Shown().ok; }));
    EXPECT_NE(report_->Address().find("/DevReportData/1/20240429_20240506_0/"), std::string::npos)
        << report_->Address() << ": the week of 1 May, Monday to Monday";
    // A cancelled day sends nothing; a null definition shown says so.
    chooses_ = false;
    list_->SendMessage(0x7ED, 0, reinterpret_cast<LPARAM>(data_.Find(0)));
    EXPECT_EQ(list_->SendMessage(0x26E, 9, reinterpret_cast<LPARAM>(data_.Find(0))), 1);
    // The builder exists here because the weekly build above created it, so it can be used without
    // a null check.
    EXPECT_EQ(list_->Builder()->Pending().size(), 0u);
    EXPECT_EQ(list_->SendMessage(0x7ED, 0, 0), -1);
    EXPECT_EQ(notices_.back(), "lParam = NULL");
}

// The list window is created without WS_VISIBLE. The report is still built and read, but page 135
// is not brought up and the list is not refilled. The wait therefore looks at the report alone;
// Built(1) would not come true.
TEST_F(DevReportDataListViewTest, ABuildAnsweredWhileTheListIsHiddenSaysSoInTheStatusBar) {
    Pages(false);
    DevReportDefinition* daily = data_.Find(0);
    list_->SendMessage(0x7ED, 0, reinterpret_cast<LPARAM>(daily));
    shown_.clear();
    Build(daily, vorn::TimeFace(2024, 5, 1, 9, 0, 0));
    ASSERT_TRUE(Settle([&] { return report_->Shown().ok; }));
    EXPECT_EQ(status_, std::vector<std::string>{web_host_.LoadText(61327)});
    EXPECT_TRUE(shown_.empty()) << "the report page is not brought up";
    EXPECT_EQ(list_->List().GetItemCount(), 0);
}

// With no answers coming, the workers end only because the list page goes. Four rounds create the
// pages anew over the same collection, so a definition left pending or a queue left behind would
// show in the next round.
TEST_F(DevReportDataListViewTest, PagesGoingWhileBuildsWaitEndEveryWorkerAndQueue) {
    // The web service takes the requests but never answers in the queues.
    standins::WebFault silent;
    silent.kind = standins::FaultKind::ScriptedReply;
    silent.match = "buildreport.null";
    silent.reply = "ok";
    silent.count = 0;
    web_->InjectFault(silent);
    // The baseline allows for queues that exist already: the test looks for two more than these
    // and, after the page is gone, for exactly the same names again.
    const std::vector<std::string> before = Queues();
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        Pages();
        Build(data_.Find(0), vorn::TimeFace(2024, 5, 1, 9, 0, 0));
        Build(data_.Find(1), vorn::TimeFace(2024, 5, 1, 9, 0, 0));
        // The same definition again while it waits: refused.
        notices_.clear();
        // The refused repeat also returns 1, so the notice is what shows the refusal; notices_ is
        // emptied beforehand to make the comparison exact.
        EXPECT_EQ(list_->SendMessage(0x26E, 9, reinterpret_cast<LPARAM>(data_.Find(0))), 1);
        EXPECT_EQ(notices_, std::vector<std::string>{web_host_.LoadText(61328)});
        // Waits until both workers have opened their queues. Destroying the page sooner could end
        // them before there was a queue to delete, and the check after it would prove nothing.
        ASSERT_TRUE(Settle([&] { return Queues().size() >= before.size() + 2; }));
        EXPECT_EQ(list_->Builder()->Running(), 2);
        display->PumpUntilIdle();
        if (round == 0) {
            // The wait window over the list while the builds wait, its dots after three ticks.
            ASSERT_NE(list_->WaitWindow(), nullptr);
            EXPECT_TRUE(list_->WaitWindow()->IsWindowVisible());
            // The ticks are sent by hand, so the dots in the picture do not depend on how much
            // time has passed.
            for (int tick = 0; tick < 3; ++tick)
                list_->WaitWindow()->SendMessage(WM_TIMER, CDevRepBuildWaitDlg::kTickTimer, 0);
            Shot(*list_, "dev_report_data_list_building_en");
        }
        // The queues are compared straight after this call, with no waiting, so the page must join
        // its workers before DestroyWindow returns. Ending them in the background would fail here.
        list_->DestroyWindow();
        EXPECT_EQ(Queues(), before) << "each worker deleted its queue";
        list_.reset();
        report_.reset();
        mng_.reset();
    }
}

TEST_F(DevReportDataListViewTest, TheReportPagesMailStopsAtItsFirstCheckAndAReportThatDoesNotRead) {
    Pages();
    report_->ShowWindow(SW_SHOW);
    // Nothing gives the mail's recipients: 32823, and no mail library or setting is touched.
    report_->SendMessage(WM_COMMAND, CDevRepDataReportView::kMailCommand, 0);
    EXPECT_EQ(notices_, std::vector<std::string>{web_host_.LoadText(32823)});
    EXPECT_EQ(report_->SendMessage(0x274, 0, 0), -1);
    // A report the web service does not have: 61326 with its address, the page stays usable.
    DevReportDataItem missing;
    missing.file = "20240501_20240502_9";
    report_->SendMessage(0x7ED, 0, reinterpret_cast<LPARAM>(&missing));
    ASSERT_TRUE(report_->WaitShown(10000));
    EXPECT_FALSE(report_->Shown().ok);
    EXPECT_EQ(report_->Shown().status, 404);
    EXPECT_EQ(report_->Shown().failedUrl, report_->Address());
    EXPECT_EQ(BrowserAddress(report_->Browser()), "about:blank") << "a document from memory";
    // A null item is answered with 0 here, unlike on the list page, where a null definition gives
    // -1 and a notice.
    EXPECT_EQ(report_->SendMessage(0x7ED, 0, 0), 0) << "no item: nothing read";
}

// The names found are added both to the report's address and to the local folder, so a name that
// could lead out of either must not get through.
TEST(DevReportFetchTest, AReportPageLinksOnlyPlainNamesBesideIt) {
    struct Case {
        const char* html;
        std::vector<std::string> names;
    };
    // Names come in page order, once each, with or without quotes and in either case of tag and
    // attribute. Dropped are names with a slash, a leading dot or a space, and empty ones. The
    // attribute must be src or href itself, so data-src and xsrc do not count, and a quote left
    // open or a src= at the end of the text gives nothing.
    const Case cases[] = {
        {"<img src=\"health.png\"><img src='b.png'>", {"health.png", "b.png"}},
        {"<IMG SRC=health.png alt=x><link href=\"s.css\">", {"health.png", "s.css"}},
        {"<img src=\"health.png\"><img src=\"health.png\">", {"health.png"}},
        {"<img src=\"http://evil.example/x.png\"><img src=\"//evil/x.png\">", {}},
        {"<img src=\"../secret\"><img src=\"/etc/passwd\"><img src=\"a/b.png\">", {}},
        {"<img src=\".hidden\"><img src=\"\"><a href=\"x y\">", {}},
        {"<img data-src=\"nope.png\"><img xsrc=\"no.png\">", {}},
        {"<img src=\"unterminated", {}},
        {"src=", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(dev_report_fetch::LinkedFiles(c.html), c.names) << c.html;
}

TEST(DevReportFetchTest, OnlyTheReportsOwnAddressesAreAskedFor) {
    tarvex_test::TempFolder folder;
    std::vector<std::string> asked;
    std::string page =
        "<img src=\"health.png\"><img src=\"http://evil/x.png\"><img src=\"missing.png\">";
    // Stands in for the web: it notes each address in order and answers 200 for the page and the
    // picture and 404 for the rest.
    const dev_report_fetch::Getter get = [&](const std::string& url, std::string& body) {
        asked.push_back(url);
        if (url.find("index.html") != std::string::npos) {
            body = page;
            return 200;
        }
        if (url.find("health.png") != std::string::npos) {
            // The length is given because the text contains a zero byte, where a plain conversion
            // would stop after 4 bytes: 4 before the zero, the zero and 5 after it make 10.
            body = std::string("\x89PNG\0bytes", 10);
            return 200;
        }
        return 404;
    };
    const std::string local = folder.Path() + "/r";
    const dev_report_fetch::Result result =
        dev_report_fetch::FetchReport("10.0.0.5", 8121, 3, "a b/../c", local, get);
    // The missing picture does not spoil the result: success depends on index.html, and a linked
    // file answered with 404 is left out.
    ASSERT_TRUE(result.ok);
    // The report name is encoded as a single path segment: the space becomes %20 and each slash
    // %2F, so the dots between the slashes cannot act as a step up.
    const std::string base = "http://10.0.0.5:8121/DevReportData/3/a%20b%2F..%2Fc/";
    EXPECT_EQ(asked, (std::vector<std::string>{base + "index.html", base + "health.png",
                                               base + "missing.png"}));
    EXPECT_EQ(std::filesystem::file_size(local + "/health.png"), 10u) << "bytes as they came";
    EXPECT_FALSE(std::filesystem::exists(local + "/missing.png"));
    EXPECT_EQ(result.indexPath, local + "/index.html");

    asked.clear();
    page.clear();
    const dev_report_fetch::Getter refused = [&](const std::string& url, std::string&) {
        asked.push_back(url);
        return -9;
    };
    // A name of nothing but dots has no slash to encode, so the dots themselves become %2E. The
    // getter's -9 comes back unchanged as the status, and with no page read no linked file is
    // asked for, hence a single request.
    const dev_report_fetch::Result failed =
        dev_report_fetch::FetchReport("10.0.0.5", 8121, 3, "..", local, refused);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.status, -9);
    EXPECT_EQ(failed.failedUrl, "http://10.0.0.5:8121/DevReportData/3/%2E%2E/index.html");
    EXPECT_EQ(asked.size(), 1u);
}

}  // namespace dev_report_data_list_view_test
