// The TopN alert definition list (119) and report page (120) on the headless desktop against
// the data server in process with the sample and the topn_alerts set: the rows and their
// captions, adds and edits stored or refused, deletes bottom-up, the double click that opens the
// report, the query on its thread with the page answering meanwhile, the definition looked up
// at each use, the exports, and screenshots in both languages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart.h"
#include "console/common/requests/topn_alert_rset_request.h"
#include "console/core/view_event_bus.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "console/frame/center_page_table.h"
#include "console/frame/command_bar_registry.h"
#include "console/reportpages/register.h"
#include "console/reportpages/topn/hq_topn_alert_mng_view.h"
#include "console/reportpages/topn/hq_topn_alert_report_view.h"
#include "console/reports/topndevice/topn_alert_item.h"
#include "console/reports/topndevice/topn_alert_reprot_data.h"
#include "controls_fixture.h"
#include "datalane/datalane.h"
#include "platform/handles.h"
#include "platform/list_view.h"
#include "skin/controls/ds_menu_item.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"
#include "topn_alert_tree.h"

namespace topn_alert_pages_test {
namespace {

using Texts = std::vector<std::string>;
using topn_alert_test::AlertTree;

// One event as the bus handlers saw it. The defaulted comparison lets a test match the whole
// journal, order included, against a literal list.
struct Shown {
    int event;
    // The meaning depends on the event: the sourceCode of a tool bar event, the pageCode of a
    // show-page event. Opening the report from the list gives 9 first and then 120.
    int page;
    std::string text;  // the title (event 1) or the bar (event 9)
    bool operator==(const Shown&) const = default;
};

// The handlers are plain functions with no fixture to capture, so the journal is a static. It
// outlives a test, which is why SetUp clears it.
std::vector<Shown>& ShownJournal() {
    static std::vector<Shown> journal;
    return journal;
}

// The event decides what `data` points at, so the cast has to stay behind the check. Texts are
// copied at once and a null text is kept as an empty one. Events of other kinds are answered 1
// without a record.
int RecordShown(HWND, int, int event, int, void* data) {
    if (event == kViewEventToolBar) {
        const auto* bar = static_cast<const ToolBarData*>(data);
        ShownJournal().push_back({event, bar->sourceCode, bar->barKey ? bar->barKey : ""});
    } else if (event == kViewEventShowPage) {
        const auto* page = static_cast<const ShowPageData*>(data);
        ShownJournal().push_back({event, page->pageCode, page->title ? page->title : ""});
    }
    return 1;
}

// Stands for the reports tree and the report page: records what reaches it, and for 2099 the
// title of the definition, read while the message is handled (the definition must still live).
class Receiver : public CWnd {
public:
    // lParam is kept as a bare value. By the time a test looks at it the definition may have been
    // freed, as after a delete, so compare it but do not follow it; the title was copied while the
    // message was handled.
    struct Got {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::string title;
    };
    std::vector<Got> got;
    // Answers copies in the order of arrival, so a result stays as it was when further messages
    // come in.
    std::vector<Got> Of(UINT message) const {
        std::vector<Got> out;
        for (const Got& g : got)
            if (g.message == message) out.push_back(g);
        return out;
    }

protected:
    // Window messages below WM_USER go to CWnd, so that creating and destroying the window works
    // as usual. What is left, such as 2029, 2099 and 2217, is recorded and answered 0.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message < WM_USER) return CWnd::WindowProc(message, wParam, lParam);
        std::string title;
        // The lParam is read as a definition for this one message. Others are recorded without
        // following theirs, and a zero lParam leaves the title empty.
        if (message == HqTopnAlertMngView::kListChangedMessage && lParam != 0)
            title = reinterpret_cast<const TopNAlertItem*>(lParam)->title;
        got.push_back({message, wParam, lParam, title});
        return 0;
    }
};

// Gives a test its own server, data folder and collection. The page hooks capture the fixture and
// hand out pointers into `data_`, so a page must be gone before the fixture is; the tests keep
// theirs as locals, which end before TearDown.
class TopNAlertPagesTest : public controls_test::ControlsTest {
protected:
    int ScreenWidth() const override { return 1920; }
    int ScreenHeight() const override { return 1080; }

    // The order matters: the bus is reset before the handlers are set, the data folder is filled
    // before the server starts, and the collection is loaded last because it reads from the
    // server. The time zone is fixed so that spans that begin at local midnight come out alike on
    // any machine.
    void SetUp() override {
        ControlsTest::SetUp();
        ::setenv("TZ", "Asia/Shanghai", 1);
        ::tzset();
        InitViewEventBus();
        SetViewEventHandler(kViewEventToolBar, RecordShown);
        SetViewEventHandler(kViewEventShowPage, RecordShown);
        ASSERT_TRUE(chart::RegisterChartWindowClass());
        ASSERT_EQ(RegisterCommandBars(), 1);
        ShownJournal().clear();
        standins::DataServerOptions options;
        options.data_dir = folder_.File("data");
        std::string error;
        // The server works on this copy in the temporary folder, so what the tests add, edit and
        // delete does not reach the fixtures in the source tree.
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        server_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(server_->Start(&error)) << error;
        ASSERT_TRUE(
            server_->LoadFixtures(tarvex_test::SourcePath("standins/fixtures/topn_alerts"), &error))
            << error;
        // Read from the server after Start, so that the client calls of the pages and of this
        // fixture go to this test's server.
        SetServerPort(server_->port());
        SetTimeout(5);
        host_.serverAddress = "127.0.0.1";
        ASSERT_TRUE(tree.CreateEx(0, nullptr, "tree", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        ASSERT_TRUE(
            report.CreateEx(0, nullptr, "report", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        // The list page reaches the tree and the report page by these codes, so its messages land
        // in the two receivers.
        RegisterViewWindow(HqTopnAlertMngView::kReportsTreeCode, tree.m_hWnd);
        RegisterViewWindow(HqTopnAlertMngView::kReportPageCode, report.m_hWnd);
        Load();
    }
    // The codes are cleared before the windows go, so that no code still leads to a destroyed
    // window. A test may already have dropped the server; resetting an empty pointer does nothing.
    void TearDown() override {
        RegisterViewWindow(HqTopnAlertMngView::kReportsTreeCode, nullptr);
        RegisterViewWindow(HqTopnAlertMngView::kReportPageCode, nullptr);
        if (tree.m_hWnd != nullptr) tree.DestroyWindow();
        if (report.m_hWnd != nullptr) report.DestroyWindow();
        server_.reset();
        ReleaseCommandBars();
        InitViewEventBus();
        ::unsetenv("TZ");
        ::tzset();
        ControlsTest::TearDown();
    }

    // The collection as the document loads it.
    void Load() {
        // Replaces the whole collection, so pointers got from Item() before this call are no
        // longer valid.
        data_ = std::make_unique<CTopNAlertReprotData>();
        CKeyHandleLease lease;
        // A failed ASSERT leaves this helper but not the test that called it. As the last step of
        // SetUp it does keep the test body from running.
        ASSERT_EQ(AcquireKeyHandle(&lease, "ZQ_INI", "127.0.0.1"), 1);
        ASSERT_TRUE(data_->LoadAll(lease.Key()));
        ASSERT_EQ(data_->Items().size(), 4u);
    }
    // The collection keeps ownership, and a deleted id gives null. The id is also the number in
    // the stored key: definition 2 lies under TopNA\S_TopNA2.
    TopNAlertItem* Item(int id) { return data_->Find(id); }

    // `realMenu`: the page pops its own menu up, as the console does.
    std::unique_ptr<HqTopnAlertMngView> MakeList(bool realMenu = false) {
        // The hooks are set before Create, so the page has them from its first message on. They
        // stand in for the dialogs, which would otherwise wait for an operator.
        auto page = std::make_unique<HqTopnAlertMngView>();
        TopnAlertMngHooks& hooks = page->Hooks();
        // The request is recorded as the page filled it, before the answer changes it; the edit
        // test checks the prefilled values that way. With no answer queued the dialog counts as
        // cancelled.
        hooks.askDefinition = [this](TopNAlertRSetRequest& request) {
            asked.push_back(request);
            if (answers.empty()) return INT_PTR(IDCANCEL);
            const TopNAlertRSetRequest answer = answers.front();
            // An answer serves one dialog. A test that sends two commands therefore queues the
            // answer twice, and a third command would be a cancel.
            answers.erase(answers.begin());
            // Just these five fields are taken over; the rest of the request, such as `edit`,
            // stays as the page set it. A field left alone in the answer brings the default of a
            // fresh request, not the value the page had put there.
            request.title = answer.title;
            request.calc = answer.calc;
            request.sort = answer.sort;
            request.count = answer.count;
            request.objectIds = answer.objectIds;
            return INT_PTR(IDOK);
        };
        // Text and caption are joined with a bar, so one comparison checks both as well as the
        // number of questions. `confirm` is read at the time of the call and can be switched
        // between two commands.
        hooks.askOk = [this](const std::string& text, const std::string& caption) {
            questions.push_back(text + "|" + caption);
            return confirm;
        };
        hooks.notice = [this](const std::string& text) { notices.push_back(text); };
        if (!realMenu) hooks.popupMenu = [this](const char* key, POINT) { menus.push_back(key); };
        // Asked anew at each call, so a test can swap `data_` under a living page and the page
        // finds the new collection.
        hooks.collection = [this] { return data_.get(); };
        hooks.findNode = [this](const std::string& id) { return alertTree.Find(id); };
        const RECT rect{0, 0, ScreenWidth(), ScreenHeight()};
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns the page.
        EXPECT_TRUE(page->Create(nullptr, "list", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect,
                                 &parent, HqTopnAlertMngView::kPageCode));
        // Fills the rows. The page must be visible at this point, since a hidden one ignores the
        // refresh.
        page->SendMessage(HqTopnAlertMngView::kRefreshMessage, 0, 0);
        display->PumpUntilIdle();
        return page;
    }
    // The page starts with no definition chosen; a test sends kShowMessage first. `readTable` is
    // left alone here, so queries read from the server unless a test puts its own reader in.
    std::unique_ptr<HqTopnAlertReportView> MakeReport() {
        auto page = std::make_unique<HqTopnAlertReportView>();
        TopnAlertReportHooks& hooks = page->Hooks();
        // Reads the member at each call, so a test that sets `now` later still moves the page's
        // clock.
        hooks.now = [this] { return now; };
        hooks.notice = [this](const std::string& text) { notices.push_back(text); };
        hooks.status = [this](const std::string& text) { statuses.push_back(text); };
        hooks.choosePath = [this](const char* extension, const std::string& name,
                                  const std::string&, std::string& path) {
            // Records the extension and the proposed name, then answers with `savePath`. An empty
            // `savePath` acts as a dialog that was cancelled.
            paths.push_back(std::string(extension) + "|" + name);
            path = savePath;
            return !path.empty();
        };
        hooks.collection = [this] { return data_.get(); };
        hooks.findNode = [this](const std::string& id) { return alertTree.Find(id); };
        const RECT rect{0, 0, ScreenWidth(), ScreenHeight()};
        EXPECT_TRUE(page->Create(nullptr, "report", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect,
                                 &parent, HqTopnAlertReportView::kPageCode));
        display->PumpUntilIdle();
        return page;
    }

    static Texts Column(CDSListCtrl& list, int column) {
        Texts out;
        for (int row = 0; row < list.GetItemCount(); ++row)
            out.push_back(list.GetItemText(row, column).GetString());
        return out;
    }
    // Sends what the list control would send its parent. The call returns after the page has
    // handled it, so the record may live on the stack. An item of -1 stands for a click beside the
    // rows.
    void Notify(CWnd& page, UINT id, UINT code, int item) {
        NMLISTVIEW record{};
        record.hdr.idFrom = id;
        record.hdr.code = code;
        record.iItem = item;
        page.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&record));
    }
    // Clears all rows first, so that afterwards exactly `rows` are selected and an empty vector
    // selects none. This sets the state alone; tests that look at the bar send an NM_CLICK
    // afterwards.
    static void Select(CDSListCtrl& list, std::vector<int> rows) {
        for (int row = 0; row < list.GetItemCount(); ++row)
            list.SetItemState(row, 0, LVIS_SELECTED);
        for (int row : rows) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    // Either of the two low bits of nState makes an item count as disabled, and so does a position
    // that holds no item. The state comes from the shared command bar registry and not from a
    // page, so it shows what the last page wrote there.
    static bool Enabled(int position) {
        DSMenuItem* item = FindCommandBarItem(HqTopnAlertMngView::kListBar, position);
        return item != nullptr && (item->nState & 3) == 0;
    }
    // The fault stays in force over several calls: two adds in a row are refused after one
    // Refuse(6). A test calls ClearFaults before it expects the server to store something again.
    void Refuse(int operation) {
        standins::Fault fault;
        fault.kind = standins::FaultKind::ForceStatus;
        fault.status = 7;
        fault.count = 0;
        fault.operation = operation;
        server_->InjectFault(fault);
    }
    std::string Text(int id) { return host_.LoadText(id); }
    std::string Prop(const std::string& path, const std::string& name) {
        void* key = reinterpret_cast<void*>(-1);
        std::string text = "<none>";
        std::string value;
        if (OpenKey("127.0.0.1", "ZQ_INI", path, key, 8) == 1 &&
            ReadKeyPropertyString(name, key, value))
            text = value;
        CloseCTHandle(key);
        return text;
    }
    static const chart::ChartModel* Model(HqTopnAlertReportView& page) {
        return chart::ChartModelOf(page.Chart().m_hWnd);
    }
    // Waits for pending painting first, so that the picture is complete. Only the capture itself
    // is checked; the picture is not compared with another one.
    void PageShot(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/reportpages");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }
    // Runs the report of definition `id` over the last day.
    void Query(HqTopnAlertReportView& page, int id) {
        // The definition has to be set first, since the query command runs for the one shown.
        // Normally the query has ended when RunCommand returns, so callers check the rows right
        // away.
        page.SendMessage(HqTopnAlertReportView::kShowMessage, 0,
                         reinterpret_cast<LPARAM>(Item(id)));
        page.RunCommand(HqTopnAlertReportView::kCmdQuery);
    }

    // Declared before the server, so it is destroyed after it and the data folder outlives its
    // user.
    tarvex_test::TempFolder folder_{"tarvex-topn-alert-pages"};
    std::unique_ptr<standins::DataServer> server_;
    std::unique_ptr<CTopNAlertReprotData> data_;
    AlertTree alertTree;
    Receiver tree, report;
    std::vector<TopNAlertRSetRequest> asked, answers;
    Texts questions, notices, menus, statuses, paths;
    bool confirm = true;
    // Set when the fixture is constructed, which is before SetUp loads the sets. The extra minute
    // keeps a row stamped with the time of loading inside a span that ends now.
    std::int64_t now = std::time(nullptr) + 60;
    std::string savePath;
};

// ---- The definition list ------------------------------------------------------------------

TEST_F(TopNAlertPagesTest, ListsEveryDefinitionWithItsCaptionsAndDevices) {
    auto page = MakeList();
    CDSListCtrl& list = page->List();
    EXPECT_EQ(Column(list, 0),
              (Texts{"Level-2 events, most first", "Level-3 events of the sub-group",
                     "All events, fewest first", "Unranked"}));
    // Columns 1 to 3 show calc, sort and count. Definition 2, for one, has calc 2 and count 5,
    // hence text 34128 here and "5" in column 3.
    EXPECT_EQ(Column(list, 1), (Texts{Text(33279), Text(33653), Text(34128), Text(33770)}));
    EXPECT_EQ(Column(list, 2), (Texts{Text(33868), Text(33868), Text(34878), Text(34878)}));
    EXPECT_EQ(Column(list, 3), (Texts{"3", "20", "5", "20"}));
    // 7 holds 7.SD.1 and the sub-group's two, 8 one; a monitor counts no device.
    EXPECT_EQ(Column(list, 4), (Texts{"4", "2", "1", "4"}));
    // A refresh while hidden changes nothing; shown, it lists the collection anew.
    data_->Items().back()->title = "Renamed";
    page->ShowWindow(SW_HIDE);
    page->SendMessage(HqTopnAlertMngView::kRefreshMessage, 0, 0);
    EXPECT_EQ(list.GetItemText(3, 0).GetString(), std::string("Unranked"));
    page->ShowWindow(SW_SHOW);
    page->SendMessage(HqTopnAlertMngView::kRefreshMessage, 0, 0);
    EXPECT_EQ(list.GetItemText(3, 0).GetString(), std::string("Renamed"));
}

TEST_F(TopNAlertPagesTest, CountsTheDevicesBelowEachChosenNode) {
    // A group of two devices and a sub-group of three.
    TreeData* group = alertTree.Add("5", "Group", TreeData::kKindTopGroup, nullptr);
    alertTree.Add("5.SD.1", "a", TreeData::kKindDevice, group);
    alertTree.Add("5.SD.2", "b", TreeData::kKindDevice, group);
    TreeData* sub = alertTree.Add("5.SG.1", "Sub", TreeData::kKindGroup, group);
    for (int i = 3; i <= 5; ++i)
        alertTree.Add("5.SD." + std::to_string(i), "d", TreeData::kKindDevice, sub);
    auto page = MakeList();
    // Group 5 has two devices of its own and three in the sub-group, so 5. The sub-group with
    // 7.SD.1 gives 3 + 1 = 4. A monitor below a device, an unknown id, an empty id and an empty
    // list all give 0.
    const struct {
        std::vector<std::string> ids;
        int devices;
    } cases[] = {
        {{"5"}, 5}, {{"5.SG.1", "7.SD.1"}, 4}, {{"7.SD.1.SubMonitor.Ping_1"}, 0}, {{"gone", ""}, 0},
        {{}, 0},
    };
    for (const auto& c : cases) {
        TopNAlertItem definition;
        definition.deivce = c.ids;
        EXPECT_EQ(page->CountDefinitionDevices(definition), c.devices) << c.ids.size();
    }
}

TEST_F(TopNAlertPagesTest, TheBarFollowsRowsAndSelection) {
    // Must come before MakeList, whose refresh reads the collection. With no rows only position 0
    // of the bar stays enabled.
    data_ = std::make_unique<CTopNAlertReprotData>();
    auto page = MakeList();
    EXPECT_EQ(page->List().GetItemCount(), 0);
    EXPECT_TRUE(Enabled(0));
    EXPECT_FALSE(Enabled(1));
    EXPECT_FALSE(Enabled(2));
    Load();
    page->SendMessage(HqTopnAlertMngView::kRefreshMessage, 0, 0);
    Select(page->List(), {1});
    // Selecting alone is not what the page reacts to here; the click notification makes it look at
    // the selection and set the bar.
    Notify(*page, HqTopnAlertMngView::kListId, NM_CLICK, 1);
    EXPECT_TRUE(Enabled(1));
    EXPECT_TRUE(Enabled(2));
    Notify(*page, HqTopnAlertMngView::kListId, NM_RCLICK, 1);
    EXPECT_EQ(menus, (Texts{HqTopnAlertMngView::kListBar}));
    Select(page->List(), {});
    Notify(*page, HqTopnAlertMngView::kListId, NM_CLICK, -1);
    EXPECT_TRUE(Enabled(0));
    EXPECT_FALSE(Enabled(1));
}

TEST_F(TopNAlertPagesTest, AnAddIsStoredBeforeItsRowAndTheTreeOrIsFreed) {
    auto page = MakeList();
    // Stored: the last row, its key S_TopNA4, the tree told; the new definition's defaults.
    TopNAlertRSetRequest answer;
    // Calc, sort and count stay at the defaults of a fresh request, which the dialog hook copies
    // over. The row therefore shows 33279, 34878 and 20.
    answer.title = "New report";
    answer.objectIds = {"7.SG.2"};
    answers = {answer};
    // An add from the bar arrives as WM_COMMAND and tells the tree. The same code sent as a
    // message of its own is the tree's request: it answers the new definition and does not tell
    // the tree, so the count of 2099 stays at 1 to the end.
    page->SendMessage(WM_COMMAND, HqTopnAlertMngView::kAddCommand, 0);
    ASSERT_EQ(page->List().GetItemCount(), 5);
    EXPECT_EQ(page->List().GetItemText(4, 0).GetString(), std::string("New report"));
    EXPECT_EQ(page->List().GetItemText(4, 1).GetString(), Text(33279));
    EXPECT_EQ(page->List().GetItemText(4, 2).GetString(), Text(34878));
    EXPECT_EQ(page->List().GetItemText(4, 3).GetString(), std::string("20"));
    EXPECT_EQ(page->List().GetItemText(4, 4).GetString(), std::string("2"));
    // The sample uses ids 0 to 3, so the first new definition gets 4. Read back from the server,
    // this shows that it was stored and not just listed.
    EXPECT_EQ(Prop("TopNA\\S_TopNA4", "title"), "New report");
    ASSERT_EQ(tree.Of(2099).size(), 1u);
    // The wParam of 2099 tells what happened: 0 for an add, 1 for an edit, -1 for a delete.
    EXPECT_EQ(tree.Of(2099)[0].wParam, 0u);
    EXPECT_EQ(tree.Of(2099)[0].title, "New report");
    EXPECT_TRUE(notices.empty());
    // The tree's request (585) answers the definition.
    answer.title = "Asked by the tree";
    answers = {answer};
    const LRESULT made = page->SendMessage(HqTopnAlertMngView::kAddCommand, 0, 0);
    EXPECT_EQ(reinterpret_cast<TopNAlertItem*>(made), data_->Items().back().get());
    EXPECT_EQ(page->List().GetItemCount(), 6);
    // Refused by the server: text 32944, no row, nothing kept, the tree not told.
    Refuse(6);
    // One answer for the tree's request and one for the bar's command. Both are to end with the
    // notice and leave the 4 + 2 definitions as they were.
    answers = {answer, answer};
    EXPECT_EQ(page->SendMessage(HqTopnAlertMngView::kAddCommand, 0, 0), 0);
    page->SendMessage(WM_COMMAND, HqTopnAlertMngView::kAddCommand, 0);
    EXPECT_EQ(notices, (Texts{Text(32944), Text(32944)}));
    EXPECT_EQ(page->List().GetItemCount(), 6);
    EXPECT_EQ(data_->Items().size(), 6u);
    EXPECT_EQ(tree.Of(2099).size(), 1u);
    server_->ClearFaults();
    // Cancelled: nothing at all.
    notices.clear();
    // Both queued answers are used up by now, so this dialog is cancelled.
    page->SendMessage(WM_COMMAND, HqTopnAlertMngView::kAddCommand, 0);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(page->List().GetItemCount(), 6);
}

TEST_F(TopNAlertPagesTest, NoKeyHandleStoresNothingAndSaysSo) {
    auto page = MakeList();
    Select(page->List(), {0});
    // With the server gone no key handle can be had. The row was selected before, so the edit has
    // a definition to work on and fails at the storing, not for want of a row.
    server_.reset();
    TopNAlertRSetRequest answer;
    answer.title = "Offline";
    answers = {answer, answer};
    page->SendMessage(WM_COMMAND, HqTopnAlertMngView::kAddCommand, 0);
    page->SendMessage(WM_COMMAND, HqTopnAlertMngView::kEditCommand, 0);
    EXPECT_EQ(notices, (Texts{Text(32944), Text(34477)}));
    EXPECT_EQ(page->List().GetItemCount(), 4);
    EXPECT_EQ(Item(0)->title, "Level-2 events, most first");
    EXPECT_TRUE(tree.got.empty());
}

TEST_F(TopNAlertPagesTest, AnEditTheServerRefusesIsRolledBack) {
    auto page = MakeList();
    Select(page->List(), {2});
    TopNAlertRSetRequest answer;
    answer.title = "Edited";
    answer.calc = 1;
    answer.sort = 1;
    answer.count = 7;
    answer.objectIds = {"8"};
    answers = {answer};
    Refuse(-1);
    page->SendMessage(WM_COMMAND, HqTopnAlertMngView::kEditCommand, 0);
    server_->ClearFaults();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].edit, 1);
    EXPECT_EQ(asked[0].title, "All events, fewest first");
    // The dialog starts with the stored ids of the definition. These were recorded before the
    // answer was applied, so they are the old values.
    EXPECT_EQ(asked[0].objectIds, (std::vector<std::string>{"7.SD.1", "8.SD.1.SubMonitor.Ping_1"}));
    EXPECT_EQ(notices, (Texts{Text(34477)}));
    // Looked up again after the refusal: title, calc, count and devices must all be back, or the
    // memory would differ from what the server holds.
    const TopNAlertItem& kept = *Item(2);
    EXPECT_EQ(kept.title, "All events, fewest first");
    EXPECT_EQ(kept.calc, 2);
    EXPECT_EQ(kept.count, 5);
    EXPECT_EQ(kept.deivce.size(), 2u);
    EXPECT_EQ(page->List().GetItemText(2, 0).GetString(), std::string("All events, fewest first"));
    EXPECT_TRUE(tree.Of(2099).empty());
    // Accepted: the row rewritten, the stored properties, the tree told.
    answers = {answer};
    // Row 2 is still selected from the start of the test, so the same edit can be sent again. Its
    // one id, 8, is a group with one device, hence the "1" in the last column.
    page->SendMessage(WM_COMMAND, HqTopnAlertMngView::kEditCommand, 0);
    EXPECT_EQ(page->List().GetItemText(2, 0).GetString(), std::string("Edited"));
    EXPECT_EQ(page->List().GetItemText(2, 3).GetString(), std::string("7"));
    EXPECT_EQ(page->List().GetItemText(2, 4).GetString(), std::string("1"));
    EXPECT_EQ(Prop("TopNA\\S_TopNA2", "title"), "Edited");
    EXPECT_EQ(Prop("TopNA\\S_TopNA2", "deivce"), "8");
    ASSERT_EQ(tree.Of(2099).size(), 1u);
    EXPECT_EQ(tree.Of(2099)[0].wParam, 1u);
    // The tree's request with a definition that is none of the collection's asks nothing.
    TopNAlertItem stranger;
    EXPECT_EQ(
        page->SendMessage(HqTopnAlertMngView::kEditCommand, 0, reinterpret_cast<LPARAM>(&stranger)),
        0);
    // Two dialogs in all, for the refused and the accepted edit. The pointer that is not in the
    // collection opened none.
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(TopNAlertPagesTest, DeletesAskOnceAndGoFromTheBottomUp) {
    auto page = MakeList();
    Select(page->List(), {0, 1, 3});
    confirm = false;
    page->SendMessage(WM_COMMAND, HqTopnAlertMngView::kDeleteCommand, 0);
    EXPECT_EQ(page->List().GetItemCount(), 4);
    confirm = true;
    page->SendMessage(WM_COMMAND, HqTopnAlertMngView::kDeleteCommand, 0);
    // One question for each command, not for each of the three rows; the first was answered no.
    EXPECT_EQ(questions, (Texts{Text(34343) + "|" + Text(199), Text(34343) + "|" + Text(199)}));
    EXPECT_EQ(Column(page->List(), 0), (Texts{"All events, fewest first"}));
    const auto told = tree.Of(2099);
    ASSERT_EQ(told.size(), 3u);
    Texts titles;
    for (const auto& t : told) {
        // wParam is unsigned, so the -1 is cast back through INT_PTR before the comparison.
        EXPECT_EQ(static_cast<int>(static_cast<INT_PTR>(t.wParam)), -1);
        titles.push_back(t.title);
    }
    // Rows 3, 1, 0 in that order. Deleting from the top would shift the rows still waiting: once
    // row 0 is gone, row 1 is row 0 and row 3 is row 2.
    EXPECT_EQ(titles,
              (Texts{"Unranked", "Level-3 events of the sub-group", "Level-2 events, most first"}));
    EXPECT_EQ(data_->Items().size(), 1u);
    EXPECT_EQ(Prop("TopNA\\S_TopNA0", "title"), "<none>");
    // The definition that is left keeps its id and key although it is now the first row, so a row
    // number must not be taken for an id.
    EXPECT_EQ(Prop("TopNA\\S_TopNA2", "title"), "All events, fewest first");
    EXPECT_TRUE(Enabled(0));
    EXPECT_FALSE(Enabled(1));
    // The tree's request (587): asked, deleted, answered 1; the tree is not told again.
    const LPARAM last = reinterpret_cast<LPARAM>(Item(2));
    EXPECT_EQ(page->SendMessage(HqTopnAlertMngView::kDeleteCommand, 0, last), 1);
    EXPECT_EQ(page->List().GetItemCount(), 0);
    EXPECT_EQ(tree.Of(2099).size(), 3u);
    EXPECT_EQ(page->SendMessage(HqTopnAlertMngView::kDeleteCommand, 0, last), 0)
        << "a freed definition is none of the collection's";
}

TEST_F(TopNAlertPagesTest, ADoubleClickOpensTheReport) {
    auto page = MakeList();
    Notify(*page, HqTopnAlertMngView::kListId, NM_DBLCLK, 1);
    // The tool bar event comes before the page event. Both are checked before the queue is pumped,
    // so they have to be raised while the double click is handled; the messages to the report page
    // and the tree are checked after the pump.
    EXPECT_EQ(ShownJournal(),
              (std::vector<Shown>{{kViewEventToolBar, 9, "TOOL_TOPN_ALERTDETAIL_MENU"},
                                  {kViewEventShowPage, 120, "Level-3 events of the sub-group"}}));
    display->PumpUntilIdle();
    const LPARAM definition = reinterpret_cast<LPARAM>(Item(1));
    ASSERT_EQ(report.Of(2029).size(), 1u);
    EXPECT_EQ(report.Of(2029)[0].lParam, definition);
    ASSERT_EQ(tree.Of(2217).size(), 1u);
    EXPECT_EQ(tree.Of(2217)[0].wParam, 2u);
    EXPECT_EQ(tree.Of(2217)[0].lParam, definition);
    // A double click below the rows opens nothing.
    Notify(*page, HqTopnAlertMngView::kListId, NM_DBLCLK, 9);
    EXPECT_EQ(ShownJournal().size(), 2u);
}

// ---- The report -----------------------------------------------------------------------------

TEST_F(TopNAlertPagesTest, TheReportShowsTheFirstNDevicesAsRowsAndBars) {
    auto page = MakeReport();
    Query(*page, 0);  // level 2, most first, 3 of the 4 devices
    EXPECT_FALSE(page->QueryRunning());
    // Ranked by the level-2 count in column 1 and cut at 3, which leaves out mw-wls01, the fourth
    // device. Column 3 is the sum of columns 1 and 2, as in 2 + 1 = 3 for app-win01.
    EXPECT_EQ(Column(page->List(), 0), (Texts{"app-win01", "db-ora01", "br-win01"}));
    EXPECT_EQ(Column(page->List(), 1), (Texts{"2", "2", "1"}));
    EXPECT_EQ(Column(page->List(), 2), (Texts{"1", "0", "1"}));
    EXPECT_EQ(Column(page->List(), 3), (Texts{"3", "2", "2"}));
    const chart::ChartModel* model = Model(*page);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->SeriesCount(), 1);
    const auto& points = model->Series()[0].points;
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].label, "app-win01");
    // The bars follow the ranked count and the order of the rows: the third is br-win01 with one
    // level-2 event.
    EXPECT_EQ(points[2].y, 1.0);
    EXPECT_EQ(points[1].colour, HqTopnAlertReportView::kBarColour);
    // The same definition again keeps the report; another clears it.
    page->SendMessage(HqTopnAlertReportView::kShowMessage, 0, reinterpret_cast<LPARAM>(Item(0)));
    EXPECT_EQ(page->List().GetItemCount(), 3);
    page->SendMessage(HqTopnAlertReportView::kShowMessage, 0, reinterpret_cast<LPARAM>(Item(3)));
    EXPECT_EQ(page->List().GetItemCount(), 0);
    EXPECT_EQ(Model(*page)->SeriesCount(), 0);
    // Unranked: every device in the order first met, the bars at 0.
    page->RunCommand(HqTopnAlertReportView::kCmdQuery);
    // The count of 20 exceeds the four devices, so nothing is cut and mw-wls01 appears as well.
    EXPECT_EQ(Column(page->List(), 0), (Texts{"app-win01", "db-ora01", "mw-wls01", "br-win01"}));
    EXPECT_EQ(Model(*page)->Series()[0].points[0].y, 0.0);
}

TEST_F(TopNAlertPagesTest, PresetSpansByTheLocalClock) {
    // 2026-12-30 00:30 in Shanghai.
    const CTime at(2026, 12, 30, 0, 30, 0);
    // Half past midnight tells the spans apart: Today and Yesterday begin at midnight, while three
    // days go back to 00:30 on the 27th. In UTC it is still 16:30 on the 29th, so days cut by UTC
    // would come out wrong.
    now = at.GetTime();
    auto page = MakeReport();
    page->SendMessage(HqTopnAlertReportView::kShowMessage, 0, reinterpret_cast<LPARAM>(Item(0)));
    const struct {
        UINT command;
        CTime begin, end;
    } cases[] = {
        {HqTopnAlertReportView::kCmdYesterday, CTime(2026, 12, 29, 0, 0, 0),
         CTime(2026, 12, 30, 0, 0, 0)},
        {HqTopnAlertReportView::kCmdYesterdayAlias, CTime(2026, 12, 29, 0, 0, 0),
         CTime(2026, 12, 30, 0, 0, 0)},
        {HqTopnAlertReportView::kCmdToday, CTime(2026, 12, 30, 0, 0, 0), at},
        {HqTopnAlertReportView::kCmdThreeDays, CTime(2026, 12, 27, 0, 30, 0), at},
        {HqTopnAlertReportView::kCmdSevenDaysAlias, CTime(2026, 12, 23, 0, 30, 0), at},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        page->RunCommand(c.command);
        EXPECT_EQ(page->m_begin.GetTime(), c.begin.GetTime());
        EXPECT_EQ(page->m_end.GetTime(), c.end.GetTime());
    }
}

TEST_F(TopNAlertPagesTest, CommandsDuringAQueryWaitForItsEnd) {
    auto page = MakeReport();
    page->SendMessage(HqTopnAlertReportView::kShowMessage, 0, reinterpret_cast<LPARAM>(Item(0)));
    // The reads wait until the page has handled what the test queued for it.
    HANDLE release = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    // The event is a manual-reset one, so once set it lets all reads through. The limit of 20
    // seconds keeps a failing test from hanging.
    page->Hooks().readTable = [release](const std::string&, vorn::TimeFace, vorn::TimeFace,
                                        RecordRows&) { WaitForSingleObject(release, 20000); };
    // Queued before the query starts, so these are handled by the message loop that runs inside
    // RunCommand while the thread reads. Without that loop the reads would end by their time limit
    // alone.
    page->PostMessage(WM_COMMAND, HqTopnAlertReportView::kCmdToday, 0);
    page->PostMessage(HqTopnAlertReportView::kShowMessage, 0, reinterpret_cast<LPARAM>(Item(1)));
    // Handled last: lets the reads end.
    struct Go : CWnd {
        HANDLE event;
        LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
            if (m == WM_USER + 1) SetEvent(event);
            return CWnd::WindowProc(m, w, l);
        }
    } go;
    // Set before the window exists, so the message cannot be handled with an unset event.
    go.event = release;
    ASSERT_TRUE(go.CreateEx(0, nullptr, "go", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    go.PostMessage(WM_USER + 1, 0, 0);
    page->RunCommand(HqTopnAlertReportView::kCmdQuery);
    EXPECT_FALSE(page->QueryRunning());
    EXPECT_EQ(statuses, (Texts{Text(61843)}));
    // The second definition came during the query: shown now, with nothing counted for it.
    EXPECT_EQ(page->ShownDefinition(), Item(1));
    EXPECT_EQ(page->List().GetItemCount(), 0);
    go.DestroyWindow();
    // Closed after the query has ended, since its thread waits on this handle.
    CloseHandle(release);
}

TEST_F(TopNAlertPagesTest, ADeletedDefinitionClearsThePage) {
    auto page = MakeReport();
    Query(*page, 0);
    ASSERT_EQ(page->List().GetItemCount(), 3);
    {
        CKeyHandleLease lease;
        ASSERT_EQ(AcquireKeyHandle(&lease, "ZQ_INI", "127.0.0.1"), 1);
        // Delete hands the removed definition back, and it is freed at the end of this statement.
        // The page is not told, so its next command has to look the definition up again and find
        // it missing.
        ASSERT_NE(data_->Delete(Item(0), lease.Key()), nullptr);
    }
    page->RunCommand(HqTopnAlertReportView::kCmdQuery);
    EXPECT_EQ(page->ShownDefinition(), nullptr);
    EXPECT_EQ(page->List().GetItemCount(), 0);
    EXPECT_EQ(Model(*page)->SeriesCount(), 0);
    // Deleted while its query runs: the result is not shown.
    page->SendMessage(HqTopnAlertReportView::kShowMessage, 0, reinterpret_cast<LPARAM>(Item(2)));
    // The reads end once the page, waiting for them, has let the definition go.
    HANDLE deleted = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    page->Hooks().readTable = [deleted](const std::string&, vorn::TimeFace, vorn::TimeFace,
                                        RecordRows& rows) {
        WaitForSingleObject(deleted, 20000);
        RecordRow row;
        // This monitor lies below 7.SD.1, which definition 2 has chosen. The row would count if
        // the definition still lived, so an empty list at the end is not due to missing data.
        row["MonitorId"] = vorn::VariableData("7.SD.1.SubMonitor.Ping_1");
        row["EventLevel"] = vorn::VariableData(2);
        rows.push_back(row);
    };
    struct Deleter : CWnd {
        std::function<void()> run;
        LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
            if (m == WM_USER + 2) run();
            return CWnd::WindowProc(m, w, l);
        }
    } deleter;
    // Runs in the thread of the page, inside its wait for the query. The event is set after the
    // delete, so the reads cannot end while the definition still exists.
    deleter.run = [this, deleted] {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "ZQ_INI", "127.0.0.1") == 1)
            data_->Delete(Item(2), lease.Key()).reset();
        // Set even when no key handle was had; otherwise the reads would wait for their time
        // limit.
        SetEvent(deleted);
    };
    ASSERT_TRUE(deleter.CreateEx(0, nullptr, "del", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    deleter.PostMessage(WM_USER + 2, 0, 0);
    page->RunCommand(HqTopnAlertReportView::kCmdQuery);
    EXPECT_FALSE(page->QueryRunning());
    EXPECT_EQ(data_->Find(2), nullptr);
    EXPECT_EQ(page->ShownDefinition(), nullptr);
    EXPECT_EQ(page->List().GetItemCount(), 0);
    CloseHandle(deleted);
    deleter.DestroyWindow();
}

TEST_F(TopNAlertPagesTest, AQuitMetInTheWaitIsPostedAgain) {
    auto page = MakeReport();
    page->SendMessage(HqTopnAlertReportView::kShowMessage, 0, reinterpret_cast<LPARAM>(Item(0)));
    HANDLE release = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    page->Hooks().readTable = [release](const std::string&, vorn::TimeFace, vorn::TimeFace,
                                        RecordRows&) { WaitForSingleObject(release, 20000); };
    // Posted before the query, so the page's wait meets the quit while the reads are still held
    // back. The 5 is an exit code that must come through unchanged.
    PostQuitMessage(5);
    page->RunCommand(HqTopnAlertReportView::kCmdQuery);
    // Back while the thread still reads: the page's end stops and joins it.
    EXPECT_TRUE(page->QueryRunning());
    MSG message;
    // Finds the quit the page has put back and takes it out of the queue, so that pumping later in
    // the teardown does not meet it.
    ASSERT_TRUE(PeekMessage(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 5u);
    // Has to come before the page is destroyed: its end joins the thread, which would otherwise
    // sit in the read until the time limit. The handle is closed last, when no thread waits on it.
    SetEvent(release);
    page.reset();
    CloseHandle(release);
}

TEST_F(TopNAlertPagesTest, ExportsOfAnEmptyListSayNothingIsThere) {
    auto page = MakeReport();
    page->RunCommand(HqTopnAlertReportView::kCmdText);
    page->RunCommand(HqTopnAlertReportView::kCmdExcel);
    EXPECT_EQ(notices, (Texts{Text(34506), Text(34557)}));
    EXPECT_TRUE(paths.empty()) << "no dialog, no file";
}

TEST_F(TopNAlertPagesTest, TheChartAndListAreSavedWhereTheOperatorSays) {
    auto page = MakeReport();
    Query(*page, 0);
    savePath = folder_.File("chart.gif");
    page->RunCommand(HqTopnAlertReportView::kCmdSaveGif);
    std::ifstream gif(savePath, std::ios::binary);
    // Zeroed, so that a file which is missing or too short fails the comparison instead of
    // comparing stray bytes.
    char head[6] = {};
    gif.read(head, 6);
    EXPECT_EQ(std::string(head, 3), "GIF");
    savePath = folder_.File("list.txt");
    page->RunCommand(HqTopnAlertReportView::kCmdText);
    EXPECT_TRUE(std::filesystem::exists(savePath));
    // The chart is proposed under the title of the definition, the list under a fixed caption. The
    // two saves together give one notice.
    EXPECT_EQ(paths, (Texts{"gif|Level-2 events, most first", "TXT|" + Text(34387)}));
    EXPECT_EQ(notices, (Texts{Text(33265)}));
}

TEST_F(TopNAlertPagesTest, BothPagesAreRegistered) {
    // The registry is shared by the whole process. It is emptied first so that earlier
    // registrations do not show up as duplicates, and again at the end for the tests that follow.
    ClearCenterPageRegistry();
    RegisterReportPages();
    for (int code : {HqTopnAlertMngView::kPageCode, HqTopnAlertReportView::kPageCode}) {
        CenterPageConstructor make = GetCenterPageConstructor(code);
        ASSERT_NE(make, nullptr) << code;
        std::unique_ptr<CHqCenterChildView> page = make();
        EXPECT_TRUE(code == 119 ? dynamic_cast<HqTopnAlertMngView*>(page.get()) != nullptr
                                : dynamic_cast<HqTopnAlertReportView*>(page.get()) != nullptr);
    }
    EXPECT_TRUE(CenterPagesRegisteredTwice().empty());
    ClearCenterPageRegistry();
}

TEST_F(TopNAlertPagesTest, ScreenshotsInEnglishAndChinese) {
    for (LCID language : {LCID(1033), LCID(2052)}) {
        // Switched before the pages are made, so that they are built with the texts of this
        // language.
        UseLanguage(language);
        const std::string suffix = language == 1033 ? "_en" : "_zh";
        {
            auto page = MakeList(true);
            page->SetTitleText(Text(61840).c_str());
            // A right click on the second row selects it and pops the page's menu up there.
            RECT row{};
            // The rectangle is in client coordinates of the list, while the click is made at a
            // point of the screen, hence the conversion of its middle.
            ASSERT_TRUE(page->List().GetSubItemRect(1, 0, row));
            POINT on{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
            page->List().ClientToScreen(&on);
            display->Click(on.x, on.y, 1);
            display->PumpUntilIdle();
            ASSERT_NE(display->FindByClass("CustomMenu"), nullptr) << "the menu is shown";
            EXPECT_TRUE(Enabled(1));
            PageShot("topn_alert_list_page119" + suffix);
            // Closes the menu before the page goes at the end of the block. The blocks also keep
            // the list page out of the picture of the report page.
            display->PressKey(VK_ESCAPE);
            display->PumpUntilIdle();
        }
        {
            auto page = MakeReport();
            page->SetTitleText(Item(0)->title.c_str());
            Query(*page, 0);
            PageShot("topn_alert_report_page120" + suffix);
        }
    }
}

}  // namespace
}  // namespace topn_alert_pages_test
