// The job list page on a 1280 x 800 headless desktop over the stand-in data server with the
// network-configuration jobs: the first refresh (once), the rows and the state texts, the bar's
// hidden items by selection and the pop-up menu, add, edit, delete and enable against the
// server, each with a refused write (nothing kept in memory, the row as the server has it), and
// pictures of the page in both languages.
#include "console/netconfig/net_job_set_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "console/core/view_event_bus.h"
#include "console/data/key_handle_pool.h"
#include "console/frame/center_page_table.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/custom_menu.h"
#include "console/frame/net_c_menu_manage.h"
#include "console/netconfig/net_config_job_model.h"
#include "console/netconfig/net_job_properties.h"
#include "console/netconfig/register.h"
#include "datalane/datalane.h"
#include "left_frame_fixture.h"
#include "platform/display.h"
#include "skin/controls/ds_menu_item.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"
#include "testing/tz_guard.h"

namespace left_test {
namespace {

// Codes of the server operations, passed to Fail() so that one kind of request is refused:
// deleting a key, writing a property, adding a subkey.
constexpr int kDeleteKey = 8;
constexpr int kEditProperty = 10;
constexpr int kAppendSubKey = 6;

// The bus handler is a plain function without access to the fixture, so its log lives outside the
// fixture. It outlasts a test, which is why SetUp clears it.
std::vector<std::string>& JobBarLog() {
    static std::vector<std::string> log;
    return log;
}

// Notes each bar report as source code, sender code and bar key, for example "58/101
// TOOL_NETCFG_JOBMENU". A bar without a key is noted with an empty one.
int NoteJobBar(HWND, int senderCode, int, int, void* data) {
    const auto* bar = static_cast<const ToolBarData*>(data);
    JobBarLog().push_back(std::to_string(bar->sourceCode) + "/" + std::to_string(senderCode) + " " +
                          (bar->barKey != nullptr ? bar->barKey : ""));
    return 1;
}

// Sets the real page against a running data server and replaces just its model, lease, dialog and
// message box. Tests act through window messages, then compare three places: the list's rows, the
// jobs in model_ and the keys on the server.
class NetJobSetViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Dates in the list are local days; in UTC the stored midnights fall on the expected ones.
        tz_ = std::make_unique<tarvex_test::TzGuard>("UTC");
        // Made before the first window, which needs a display to open on.
        display = std::make_unique<tarvex::display::HeadlessDisplay>(1280, 800, RGB(0, 96, 128));
        InitViewEventBus();
        UseLanguage(1);
        ASSERT_TRUE(host.CreateEx(0, nullptr, "Console", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                                  0, 1280, 800, nullptr, nullptr));
        // Emptied first, so that the page constructor used below can only come from the
        // registration that follows.
        ClearCenterPageRegistry();
        RegisterNetConfig();
        RegisterCommandBars();
        CNetCMenuManage menus;
        menus.RegisterNetConfigMenus();
        SetViewEventHandler(kViewEventToolBar, &NoteJobBar);
        // Cleared after the registrations, so that the log starts with what the test itself
        // causes.
        JobBarLog().clear();
        StartServer();
    }
    void TearDown() override {
        // The page goes first, while its host window, its model and the server are all still
        // there. The display has to last until the windows are gone.
        page_.reset();
        if (::IsWindow(host.m_hWnd)) host.DestroyWindow();
        display->PumpUntilIdle();
        // Before the server stops, so that the key handles are let go while it still runs.
        DestroyKeyPoolRegistry();
        server_.reset();
        ReleaseCommandBars();
        ClearCenterPageRegistry();
        InitViewEventBus();
        AfxDeleteTempMap();
        display.reset();
        UseLanguage(1);
        tz_.reset();
    }
    void StartServer() {
        standins::DataServerOptions options;
        // The server works on a copy in a temporary folder, so jobs added, changed or deleted by a
        // test do not reach the source fixtures.
        options.data_dir = folder_.File("data");
        std::string error;
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        server_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(server_->Start(&error)) << error;
        ASSERT_TRUE(
            server_->LoadFixtures(tarvex_test::SourcePath("standins/fixtures/netconfig"), &error))
            << error;
        // The port is known only once the server has started, so the client is pointed at it here
        // and not earlier.
        SetServerPort(server_->port());
        SetTimeout(5);
    }
    // The page as the centre frame makes it, with the test's model, lease, dialog and boxes.
    CNetJobSetView& Page() {
        // Built on first use and then reused, so the helpers below can call this freely. After
        // page_ is reset, the next call builds a new page.
        if (page_ != nullptr) return *page_;
        // Fetched by page code from the registry, so the module's registration is covered as well.
        CenterPageConstructor make = GetCenterPageConstructor(CNetJobSetView::kPageCode);
        EXPECT_NE(make, nullptr);
        std::unique_ptr<CHqCenterChildView> made = make ? make() : nullptr;
        page_.reset(dynamic_cast<CNetJobSetView*>(made.release()));
        EXPECT_NE(page_, nullptr);
        // The page works on the fixture's own model, which lets tests compare row jobs and model
        // jobs by pointer.
        page_->m_model = [this] { return &model_; };
        // With leaseWorks_ off no handle is even asked for, which gives a failure that does not
        // involve the server.
        page_->m_lease = [this](CKeyHandleLease& lease) {
            return leaseWorks_ && AcquireKeyHandle(&lease, "ZQ_INI", "127.0.0.1") == 1;
        };
        // Takes the place of the job dialog. Each call is recorded with the job it was given, null
        // for an add. On OK an edit is applied to that job, while an add hands back a copy of
        // newJob_, so one newJob_ can be added repeatedly.
        page_->m_jobDialog = [this](NetConfigJob* edit, std::unique_ptr<NetConfigJob>& made) {
            edited_.push_back(edit);
            if (!dialogAnswer_) return false;
            if (edit != nullptr) {
                dialogEdit_(*edit);
            } else {
                made = std::make_unique<NetConfigJob>(newJob_);
            }
            return true;
        };
        // Text and box type are kept together, so tests can tell the delete question ("/4") from a
        // failure message ("/0").
        page_->m_notice = [this](const std::string& text, int type) {
            notices_.push_back(text + "/" + std::to_string(type));
            return answer_;
        };
        // Created after the replacements are in place, so creation cannot reach the real ones.
        EXPECT_TRUE(page_->Create(nullptr, "page", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                  CRect(250, 0, 1280, 800), &host, 161));
        page_->SetTitleText(Text(61346).c_str());
        display->PumpUntilIdle();
        return *page_;
    }
    // The page stays without rows until it gets this message; most tests start from here, with the
    // two fixture jobs listed.
    CNetJobSetView& Loaded() {
        CNetJobSetView& page = Page();
        page.SendMessage(CNetJobSetView::kRefreshMessage, 0, 0);
        return page;
    }
    void Command(UINT id) { Page().SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    // Sends the page what the list would send for a click on the row, with -1 for empty space. It
    // does not select anything, so tests call Select first.
    void Notify(int code, int row) {
        NMLISTVIEW item{};
        item.hdr.hwndFrom = Page().List().m_hWnd;
        item.hdr.idFrom = CNetJobSetView::kListId;
        item.hdr.code = static_cast<UINT>(code);
        item.iItem = row;
        Page().SendMessage(WM_NOTIFY, CNetJobSetView::kListId, reinterpret_cast<LPARAM>(&item));
    }
    // Clears the whole selection before setting the new one; an empty list of rows therefore means
    // nothing is selected.
    void Select(std::vector<int> rows) {
        CDSListCtrl& list = Page().List();
        for (int row = 0; row < list.GetItemCount(); ++row)
            list.SetItemState(row, 0, LVIS_SELECTED);
        for (int row : rows) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    std::vector<std::string> Column(int column) {
        std::vector<std::string> cells;
        CDSListCtrl& list = Page().List();
        for (int row = 0; row < list.GetItemCount(); ++row)
            cells.push_back(list.GetItemText(row, column).GetString());
        return cells;
    }
    // The bar's items that show (by their command ids; 0 for the separator).
    std::vector<int> ShownItems() {
        std::vector<int> shown;
        // The bar has seven positions, and state bit 0x10 marks an item as hidden.
        for (int i = 0; i < 7; ++i) {
            const DSMenuItem* item = FindCommandBarItem(CNetJobSetView::kBarKey, i);
            if (item != nullptr && (item->nState & 0x10) == 0) shown.push_back(item->nCommandId);
        }
        return shown;
    }
    // Asks the server directly, past the page and its model, so it shows what was really stored.
    // If the key cannot be opened the list is empty.
    std::vector<std::string> JobKeys() {
        void* key = reinterpret_cast<void*>(-1);
        std::list<std::string> names;
        if (OpenKey("127.0.0.1", "ZQ_INI", "NetworkConfig_job", key, 8) == 1)
            SelectSubKeys(key, names);
        CloseCTHandle(key);
        return {names.begin(), names.end()};
    }
    // The stored properties of one job, read the same direct way; empty when the job has no key.
    PropertyList Stored(const std::string& job) {
        void* key = reinterpret_cast<void*>(-1);
        PropertyList list;
        if (OpenKey("127.0.0.1", "ZQ_INI", "NetworkConfig_job\\" + job, key, 8) == 1)
            SelectKeyPropertys(key, list);
        CloseCTHandle(key);
        return list;
    }
    // Makes the server answer one kind of operation with an error status. A name aims it at a
    // single property, such as "devices". Tests call ClearFaults before the step that is meant to
    // succeed.
    void Fail(int operation, int status = 3, std::string name = {}) {
        standins::Fault fault;
        fault.kind = standins::FaultKind::ForceStatus;
        fault.status = status;
        fault.count = 0;
        fault.operation = operation;
        fault.name = std::move(name);
        server_->InjectFault(fault);
    }
    NetConfigJob NewJob(const std::string& label) {
        NetConfigJob job;
        job.label = label;
        job.comments = "added";
        job.begin_time = vorn::TimeFace(1798675200);  // 2026-12-31
        job.end_time = vorn::TimeFace(1798675200);
        job.enabled = 1;
        job.devices = {"1.SG.70.SD.72"};
        // 4800 seconds after the midnight above, so 01:20 on the same day.
        job.SetRunTimes({vorn::TimeFace(1798680000)});
        return job;
    }
    void Shot(const std::string& name) {
        // Pending painting is finished first, or the picture could show a half-drawn page.
        display->PumpUntilIdle();
        const std::string artefacts = tarvex_test::BuildPath("artefacts/console-frame");
        std::filesystem::create_directories(artefacts);
        EXPECT_TRUE(display->Capture(artefacts + "/" + name + ".png"));
    }

    std::unique_ptr<tarvex_test::TzGuard> tz_;
    std::unique_ptr<tarvex::display::HeadlessDisplay> display;
    CWnd host;
    tarvex_test::TempFolder folder_{"tarvex-net-jobs"};
    std::unique_ptr<standins::DataServer> server_;
    // Declared before page_ and so destroyed after it; the page's rows refer to jobs in here.
    NetConfigJobModel model_;
    std::unique_ptr<CNetJobSetView> page_;
    // These switches are read at the moment of each call, so a test can change them between two
    // commands on the same page.
    bool leaseWorks_ = true;
    bool dialogAnswer_ = true;
    std::function<void(NetConfigJob&)> dialogEdit_ = [](NetConfigJob&) {};
    NetConfigJob newJob_;
    std::vector<NetConfigJob*> edited_;
    std::vector<std::string> notices_;
    unsigned answer_ = 6;
};

TEST_F(NetJobSetViewTest, TheFirstRefreshLoadsTheJobsOnce) {
    CNetJobSetView& page = Loaded();
    // The first column tells enabled from disabled: the first fixture job is enabled, the second
    // is not. The green and grey dots checked below follow the same flag.
    EXPECT_EQ(Column(0), (std::vector<std::string>{Text(34802), Text(33020)}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"Core nightly", "Edge weekly"}));
    EXPECT_EQ(Column(2), (std::vector<std::string>{Text(259), Text(260)}));
    EXPECT_EQ(Column(3), (std::vector<std::string>{"2026-12-01", "2026-11-02"}));
    EXPECT_EQ(Column(4), (std::vector<std::string>{"2027-06-30", "2026-12-31"}));
    EXPECT_EQ(Column(5)[1], "Paused while the edge is rebuilt");
    EXPECT_EQ(std::string(page.List().GetRowString(0).GetString()), "DOT_S_GREEN");
    EXPECT_EQ(std::string(page.List().GetRowString(1).GetString()), "DOT_S_GRAY");
    // The row refers to the model's own job, not a copy, so a change in the model needs no second
    // update behind the row.
    EXPECT_EQ(page.RowJob(0), model_.Jobs()[0].get());
    // Shown rows: a refresh neither reads again nor doubles them.
    page.SendMessage(CNetJobSetView::kRefreshMessage, 0, 0);
    EXPECT_EQ(page.List().GetItemCount(), 2);
    EXPECT_EQ(model_.Jobs().size(), 2u);
    // Column titles lose their colons ("State:" of text 33861).
    LVCOLUMNA column{};
    char title[64] = {};
    column.mask = LVCF_TEXT;
    column.pszText = title;
    column.cchTextMax = sizeof title;
    ASSERT_TRUE(page.List().GetColumn(2, column));
    EXPECT_EQ(std::string(title).find(':'), std::string::npos);
    EXPECT_EQ(page.List().GetColumnCount(), 6);
}

// The three known states have texts; anything else, zero and negative numbers included, is shown
// as the number itself.
TEST_F(NetJobSetViewTest, JobStatesOutsideTheThreeShowTheirNumber) {
    struct Case {
        int state;
        std::string text;
    };
    for (const Case& c : {Case{1, Text(259)}, Case{2, Text(260)}, Case{3, Text(261)}, Case{0, "0"},
                          Case{4, "4"}, Case{-2, "-2"}})
        EXPECT_EQ(CNetJobSetView::JobStateText(c.state), c.text) << c.state;
}

TEST_F(NetJobSetViewTest, TheBarHidesItemsByTheSelectedJob) {
    CNetJobSetView& page = Loaded();
    struct Case {
        const char* what;
        std::vector<int> rows;
        std::uint32_t mask;
        std::vector<int> shown;  // add, edit, delete, separator, disable, enable, refresh
    };
    // The item at position i, counted from 0, is hidden by bit i + 1 of the mask. 108 is 4 + 8 +
    // 32 + 64, so edit, delete, disable and enable are hidden. 66 is 2 + 64, which hides add and
    // enable; 34 is 2 + 32, which hides add and disable.
    const std::vector<Case> cases = {
        {"empty space", {}, 108, {258, 0, 309}},
        {"an enabled job", {0}, 66, {257, 271, 0, 264, 309}},
        {"a disabled job", {1}, 34, {257, 271, 0, 267, 309}},
    };
    for (const Case& c : cases) {
        Select(c.rows);
        JobBarLog().clear();
        Notify(NM_RCLICK, c.rows.empty() ? -1 : c.rows.front());
        EXPECT_EQ(CNetJobSetView::HiddenMaskFor(c.rows.empty() ? nullptr : page.RowJob(c.rows[0])),
                  c.mask)
            << c.what;
        EXPECT_EQ(ShownItems(), c.shown) << c.what;
        // The log was emptied just before the click, so this also says that one right click
        // reports the bar exactly once.
        EXPECT_EQ(JobBarLog(), (std::vector<std::string>{"58/101 TOOL_NETCFG_JOBMENU"})) << c.what;
        ASSERT_NE(page.PopupMenu(), nullptr) << c.what;
        // The pop-up uses the bar's own items, so what is hidden in one is hidden in the other.
        EXPECT_EQ(page.PopupMenu()->GetMenuItem(), FindCommandBar(CNetJobSetView::kBarKey));
        // The menu is closed and its messages are handled before the next case opens another.
        page.PopupMenu()->DestroyMenuWindow();
        display->PumpUntilIdle();
    }
    // Shown again, the page starts without a selection.
    Select({0});
    Notify(NM_CLICK, 0);
    EXPECT_EQ(ShownItems(), (std::vector<int>{257, 271, 0, 264, 309}));
    page.UpdateToolbarForTab();
    // The same items as for a click on empty space, although row 0 was selected just before.
    EXPECT_EQ(ShownItems(), (std::vector<int>{258, 0, 309}));
}

TEST_F(NetJobSetViewTest, AnAddedJobIsListedAndSurvivesARebuild) {
    CNetJobSetView& page = Loaded();
    newJob_ = NewJob("Added");
    Command(CNetJobSetView::kCmdAdd);
    ASSERT_EQ(Column(1), (std::vector<std::string>{"Core nightly", "Edge weekly", "Added"}));
    // The new job gets the next free key after the two from the fixtures.
    EXPECT_EQ(JobKeys(), (std::vector<std::string>{"job1", "job2", "job3"}));
    Command(CNetJobSetView::kCmdRebuild);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"Core nightly", "Edge weekly", "Added"}));
    // Refused: by the server, or no handle to be had. The message, and no row.
    Fail(kAppendSubKey);
    Command(CNetJobSetView::kCmdAdd);
    server_->ClearFaults();
    leaseWorks_ = false;
    Command(CNetJobSetView::kCmdAdd);
    leaseWorks_ = true;
    dialogAnswer_ = false;  // Cancel in the dialog: nothing at all
    Command(CNetJobSetView::kCmdAdd);
    const std::string failed = Text(CNetJobSetView::kAddFailedText) + "/0";
    EXPECT_EQ(notices_, (std::vector<std::string>{failed, failed}));
    EXPECT_EQ(page.List().GetItemCount(), 3);
    // The refused adds left no empty job key behind on the server either.
    EXPECT_EQ(JobKeys().size(), 3u);
}

TEST_F(NetJobSetViewTest, AnEditIsKeptOnlyWhenTheServerStoredIt) {
    CNetJobSetView& page = Loaded();
    NetConfigJob* first = page.RowJob(0);
    dialogEdit_ = [](NetConfigJob& job) {
        job.label = "Renamed";
        job.devices.push_back("1.SG.70.SG.71.SD.74");
    };
    Select({0});
    // Just the write of the devices is refused. The label in memory has to stay old as well, since
    // an edit is kept as a whole or not at all.
    Fail(kEditProperty, 3, "devices");
    Command(CNetJobSetView::kCmdEdit);
    server_->ClearFaults();
    ASSERT_EQ(edited_.size(), 1u);
    EXPECT_NE(edited_[0], first);  // the dialog had a copy
    EXPECT_EQ(notices_, (std::vector<std::string>{Text(CNetJobSetView::kUpdateFailedText) + "/0"}));
    EXPECT_EQ(first->label, "Core nightly");
    EXPECT_EQ(first->devices.size(), 2u);
    EXPECT_EQ(Column(1)[0], "Core nightly");
    // Stored: the model's job and its row take the change (a double click edits too).
    Notify(NM_DBLCLK, 0);
    EXPECT_EQ(first->label, "Renamed");
    EXPECT_EQ(first->devices.size(), 3u);
    EXPECT_EQ(Column(1)[0], "Renamed");
    // Read back from the server, so the new label is known to be stored and not merely shown.
    EXPECT_EQ(RequireTextProperty(Stored("job1"), "label"), "Renamed");
    // Cancel changes nothing; without a selection there is nothing to edit.
    dialogAnswer_ = false;
    dialogEdit_ = [](NetConfigJob& job) { job.label = "Cancelled"; };
    Command(CNetJobSetView::kCmdEdit);
    EXPECT_EQ(first->label, "Renamed");
    Select({});
    Command(CNetJobSetView::kCmdEdit);
    // Three calls of the dialog: the refused edit, the double click and the cancelled one. The
    // command without a selection did not open it.
    EXPECT_EQ(edited_.size(), 3u);
}

TEST_F(NetJobSetViewTest, DeletesTheSelectedJobsTheServerDeleted) {
    CNetJobSetView& page = Loaded();
    // A third job is needed so that rows 0 and 2 can be selected with an unselected one between
    // them.
    newJob_ = NewJob("Third");
    Command(CNetJobSetView::kCmdAdd);
    ASSERT_EQ(page.List().GetItemCount(), 3);
    // No: nothing goes.
    Select({0, 2});
    answer_ = 7;
    Command(CNetJobSetView::kCmdDelete);
    EXPECT_EQ(page.List().GetItemCount(), 3);
    // Refused deletes keep their rows and are told once.
    answer_ = 6;
    Fail(kDeleteKey, 3, "");
    // The rows are still selected after the No, so the same two jobs are tried again.
    Command(CNetJobSetView::kCmdDelete);
    server_->ClearFaults();
    EXPECT_EQ(page.List().GetItemCount(), 3);
    const std::string question = Text(CNetJobSetView::kDeleteQuestionText) + "/4";
    // Two questions, for the No and the Yes, then a single failure message although two jobs were
    // selected.
    EXPECT_EQ(notices_, (std::vector<std::string>{question, question,
                                                  Text(CNetJobSetView::kDeleteFailedText) + "/0"}));
    // Two rows that are not neighbours: exactly their jobs go, the last row first.
    Select({0, 2});
    Command(CNetJobSetView::kCmdDelete);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"Edge weekly"}));
    EXPECT_EQ(JobKeys(), (std::vector<std::string>{"job2"}));
    ASSERT_EQ(model_.Jobs().size(), 1u);
    EXPECT_EQ(model_.Jobs()[0]->label, "Edge weekly");
    // Building the list again shows that the deleted jobs do not come back.
    Command(CNetJobSetView::kCmdRebuild);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"Edge weekly"}));
}

TEST_F(NetJobSetViewTest, EnablingStoresEachChangedJobAndKeepsNothingRefused) {
    CNetJobSetView& page = Loaded();
    // The first job is already enabled, so the second is the one that has something to change.
    Select({0, 1});
    Fail(kEditProperty, 3, "enabled");
    Command(CNetJobSetView::kCmdEnable);
    server_->ClearFaults();
    EXPECT_EQ(page.RowJob(1)->enabled, 0);  // refused: silent, and not kept in memory
    EXPECT_EQ(Column(0)[1], Text(33020));
    EXPECT_TRUE(notices_.empty());
    // The same selection is used again, now without the fault, to show that the earlier refusal
    // did not block a later try.
    Command(CNetJobSetView::kCmdEnable);
    EXPECT_EQ(page.RowJob(1)->enabled, 1);
    EXPECT_EQ(Column(0), (std::vector<std::string>{Text(34802), Text(34802)}));
    EXPECT_EQ(RequireIntProperty(Stored("job2"), "enabled"), 1);
    Select({0});
    Command(CNetJobSetView::kCmdDisable);
    EXPECT_EQ(RequireIntProperty(Stored("job1"), "enabled"), 0);
    // Disabling the first job must leave the second one as stored, although both had been enabled
    // together before.
    EXPECT_EQ(RequireIntProperty(Stored("job2"), "enabled"), 1);
    EXPECT_EQ(std::string(page.List().GetRowString(0).GetString()), "DOT_S_GRAY");
}

TEST_F(NetJobSetViewTest, Screenshots) {
    for (int language : {1, 2}) {
        UseLanguage(language);
        // The page goes before the model is replaced, since its rows refer to the old model's
        // jobs. The new page is then built with its texts in the current language and reads the
        // jobs afresh.
        page_.reset();
        model_ = NetConfigJobModel();
        Loaded();
        // The disabled job, so the picture has a selected row and the bar offers enable in place
        // of disable.
        Select({1});
        Notify(NM_CLICK, 1);
        Shot(std::string("netconfig_job_list_") + (language == 1 ? "en" : "zh"));
    }
}

}  // namespace
}  // namespace left_test
