// The traffic report list page on the headless desktop against the data server in process: the
// tree's collection listed once, the bar's items by selection and right, adds stored before
// the tree takes them, edits rolled back on a refusal, deletes asked of the tree row by row
// from the bottom up, the tree's changes reaching the rows, the double click that opens a
// report on the traffic page, the page's registration, and screenshots in both languages.
#include "console/reportpages/traffic/hq_history_list_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/common/requests/report_label_request.h"
#include "console/core/view_event_bus.h"
#include "console/data/key_properties.h"
#include "console/frame/center_page_table.h"
#include "console/frame/command_bar_registry.h"
#include "console/reportpages/register.h"
#include "console/reports/traffic/traffic_report.h"
#include "console/reports/traffic/traffic_report_collection.h"
#include "controls_fixture.h"
#include "datalane/datalane.h"
#include "platform/list_view.h"
#include "skin/controls/ds_menu_item.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace history_list_test {
namespace {

using Texts = std::vector<std::string>;

// One recorded view event. The defaulted comparison lets a test check a whole journal, order
// included, in one EXPECT_EQ.
struct Shown {
    int event;
    int page;
    std::string text;  // the title (event 1) or the bar (event 9)
    bool operator==(const Shown&) const = default;
};

// The journal is one static per process, because the event handler is a plain function without
// access to the fixture. It outlives a test, so SetUp clears it, and tests clear it again after
// setup steps that raise events themselves.
std::vector<Shown>& ShownJournal() {
    static std::vector<Shown> journal;
    return journal;
}

// The strings are copied into the journal, so entries stay readable after the sender's data is
// gone. A null key or title is recorded as an empty string, a tool bar event has page 0, and other
// events are answered with 1 unrecorded.
int RecordShown(HWND, int, int event, int, void* data) {
    if (event == kViewEventToolBar) {
        const auto* bar = static_cast<const ToolBarData*>(data);
        ShownJournal().push_back({event, 0, bar->barKey != nullptr ? bar->barKey : ""});
    } else if (event == kViewEventShowPage) {
        const auto* page = static_cast<const ShowPageData*>(data);
        ShownJournal().push_back(
            {event, page->pageCode, page->title != nullptr ? page->title : ""});
    }
    return 1;
}

// Stands for the reports tree: takes the reports the page stores (2126) unless told to refuse,
// records every message, and answers a delete (2127) as the tree does: nonzero with the report
// freed for the ids it may delete, zero (storage refused) for the others.
class TrafficTree : public CWnd {
public:
    // Messages from WM_USER upwards, in arrival order, with their lParam. The wParam is not kept,
    // so tests that use this list cannot check it.
    std::vector<std::pair<UINT, LPARAM>> got;
    // Holds the reports the page handed over, so they stay valid until the fixture goes and a test
    // may read them through the recorded lParam.
    std::vector<std::unique_ptr<CTrafficReport>> taken;
    std::set<int> deletable;
    bool takesReports = true;
    // While this is null, a permitted delete is still answered with 1 but frees nothing.
    CTrafficReportCollection* collection = nullptr;

    // Returns the lParam values as plain numbers. They can be compared with saved addresses even
    // when the reports behind them have already been freed.
    std::vector<LPARAM> Of(UINT message) const {
        std::vector<LPARAM> out;
        for (const auto& [m, l] : got)
            if (m == message) out.push_back(l);
        return out;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Standard window messages, including those of creation and destruction, need the base
        // class's handling and would clutter the record.
        if (message < WM_USER) return CWnd::WindowProc(message, wParam, lParam);
        // Recorded before the answer is chosen, so a refused request counts as well.
        got.emplace_back(message, lParam);
        auto* report = reinterpret_cast<CTrafficReport*>(lParam);
        if (message == CHqHistoryListView::kReportAddedMessage) {
            if (!takesReports) return 0;
            // The nonzero answer and the ownership go together: after 1 the report belongs to this
            // window, after 0 it is still the page's to free.
            taken.emplace_back(report);
            return 1;
        }
        if (message == CHqHistoryListView::kDeleteReportMessage) {
            if (deletable.count(report->m_nId) == 0) return 0;
            // The report is gone before SendMessage returns to the page. From then on the page may
            // drop the row but must not read through its pointer.
            if (collection != nullptr) collection->Take(report).reset();
            return 1;
        }
        return 0;
    }
};

class HistoryListTest : public controls_test::ControlsTest {
protected:
    int ScreenWidth() const override { return 1000; }
    int ScreenHeight() const override { return 600; }

    // The order matters: the bus is initialised before the handlers are set, the data folder is
    // filled before the server starts on it, and the tree's window exists before its handle is
    // registered.
    void SetUp() override {
        ControlsTest::SetUp();
        InitViewEventBus();
        SetViewEventHandler(kViewEventToolBar, RecordShown);
        SetViewEventHandler(kViewEventShowPage, RecordShown);
        ASSERT_EQ(RegisterCommandBars(), 1);
        ShownJournal().clear();
        standins::DataServerOptions options;
        options.data_dir = folder_.File("data");
        std::string error;
        // The sample set holds the traffic reports.
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        // The server works on a copy in the temporary folder, so reports stored or renamed by one
        // test change neither the fixtures nor the next test's data.
        server_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(server_->Start(&error)) << error;
        // The port is asked for after the start and passed on before the first client call.
        SetServerPort(server_->port());
        SetTimeout(5);
        host_.serverAddress = "127.0.0.1";
        ASSERT_TRUE(tree.CreateEx(0, nullptr, "tree", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        RegisterViewWindow(CHqHistoryListView::kReportsTreeCode, tree.m_hWnd);
        // With the fixture's collection set here, a delete the tree grants really removes the
        // report that the page's rows point at.
        tree.collection = &reports;
    }
    // The tree's code is unregistered before its window is destroyed, so no lookup can return a
    // dead handle in between. The base fixture goes last, as the steps before it still use what it
    // set up.
    void TearDown() override {
        RegisterViewWindow(CHqHistoryListView::kReportsTreeCode, nullptr);
        if (tree.m_hWnd != nullptr) tree.DestroyWindow();
        server_.reset();
        ReleaseCommandBars();
        InitViewEventBus();
        ControlsTest::TearDown();
    }

    // Replaces the page's dialogs, question, notice and menu with recorders, so a command runs to
    // its end without waiting for a user. The hooks capture the fixture, so a page must not
    // outlive it. The right is fixed per page.
    std::unique_ptr<CHqHistoryListView> MakeList(bool rights = true) {
        auto page = std::make_unique<CHqHistoryListView>();
        page->Hooks().canUseReports = [rights] { return rights; };
        page->Hooks().askLabel = [this](ReportLabelRequest& request) {
            // Copied before the answer is filled in, so asked shows what the page offered the user
            // and not what was typed.
            asked.push_back(request);
            // An empty queue means Cancel. With one answer queued, the first command gets OK and
            // the next one is cancelled.
            if (answers.empty()) return INT_PTR(IDCANCEL);
            const ReportLabelRequest answer = answers.front();
            answers.erase(answers.begin());
            // Just the label and the remark go back to the page. The first two values of a queued
            // answer have no effect.
            request.label = answer.label;
            request.remark = answer.remark;
            return INT_PTR(IDOK);
        };
        page->Hooks().askOk = [this](const std::string& text, const std::string& caption) {
            questions.push_back(text + "|" + caption);
            return confirm;
        };
        page->Hooks().notice = [this](const std::string& text) { notices.push_back(text); };
        page->Hooks().popupMenu = [this](const char* key, POINT) { menus.push_back(key); };
        const RECT rect{0, 0, ScreenWidth(), ScreenHeight()};
        EXPECT_TRUE(page->Create(nullptr, "page", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect,
                                 &parent, CHqHistoryListView::kPageCode));
        // Lets the messages left over from creation run now, so that they do not mix with what a
        // test does next.
        display->PumpUntilIdle();
        return page;
    }
    // The sample's reports as the tree loads them.
    void LoadSample() {
        reports.Clear();
        void* key = reinterpret_cast<void*>(-1);
        reports.LoadAll("127.0.0.1", key);
        ASSERT_EQ(reports.m_reports.size(), 2u);
    }
    // Three reports numbered 5, 1 and 2 in the collection (not stored).
    void FillUnstored() {
        // The ids are added out of order so that the row order can be checked: they appear as 1,
        // 2, 5, which makes row 0 report 1 and row 2 report 5. Report 5 has an empty remark to
        // cover that case. Clearing frees the earlier reports, so pointers to them end here.
        reports.Clear();
        for (int id : {5, 1, 2}) {
            auto report = std::make_unique<CTrafficReport>();
            report->m_nId = id;
            report->m_strLabel = "Report " + std::to_string(id);
            report->m_strRemark = id == 5 ? "" : "remark of " + std::to_string(id);
            reports.Add(std::move(report));
        }
    }
    // Reads the texts from the list control from top to bottom, so it checks what is shown and not
    // what the reports hold. Column 0 is the label, column 1 the remark.
    static Texts Column(CHqHistoryListView& page, int column) {
        Texts out;
        for (int row = 0; row < page.List().GetItemCount(); ++row)
            out.push_back(page.List().GetItemText(row, column).GetString());
        return out;
    }
    // Sends the notification to the page as the list control would, without a mouse. An item of -1
    // stands for empty space. This sets the page's selected row but not the control's
    // LVIS_SELECTED state, so tests that need highlighted rows set that separately.
    void Notify(CHqHistoryListView& page, UINT code, int item) {
        NMLISTVIEW record{};
        record.hdr.hwndFrom = page.List().m_hWnd;
        record.hdr.idFrom = CHqHistoryListView::kListId;
        record.hdr.code = code;
        record.iItem = item;
        page.SendMessage(WM_NOTIFY, CHqHistoryListView::kListId, reinterpret_cast<LPARAM>(&record));
    }
    // Makes the server answer the given operation with a failure status. The tests call
    // ClearFaults right after the command, so that later requests are answered normally.
    void Refuse(int operation) {
        standins::Fault fault;
        fault.kind = standins::FaultKind::ForceStatus;
        fault.status = 7;
        fault.count = 0;
        fault.operation = operation;
        server_->InjectFault(fault);
    }
    // An item counts as enabled when both low state bits are clear. A position without an item
    // counts as off.
    static bool Enabled(int position) {
        DSMenuItem* item = FindCommandBarItem(CHqHistoryListView::kListBar, position);
        return item != nullptr && (item->nState & 3) == 0;
    }
    // Positions 0, 1 and 2 are add, edit and delete. Each item gets its own call because one call
    // sets one state for the positions passed. Tests use it to start from a known state that
    // differs from the expected one.
    static void SetBar(bool add, bool edit, bool remove) {
        const int items[] = {0, 1, 2};
        const bool states[] = {add, edit, remove};
        for (int i = 0; i < 3; ++i)
            EnableCommandBarItems(CHqHistoryListView::kListBar, &items[i], 1,
                                  states[i] ? TRUE : FALSE);
    }
    // Loads the expected text by its id, so the checks do not depend on the language in use.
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
    // Pumps first so that pending painting is in the picture. The check is that the capture
    // succeeds; the image is not compared with anything.
    void PageShot(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/reportpages");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    // Declared before the server, so the folder is destroyed after it and the data files exist for
    // as long as the server may use them.
    tarvex_test::TempFolder folder_{"tarvex-history-list"};
    std::unique_ptr<standins::DataServer> server_;
    TrafficTree tree;
    CTrafficReportCollection reports;
    // Requests in the order they were made, and the replies still to be given, taken from the
    // front.
    std::vector<ReportLabelRequest> asked, answers;
    std::vector<std::string> questions, notices, menus;
    bool confirm = true;
};

TEST_F(HistoryListTest, ListsTheTreesCollectionOnce) {
    FillUnstored();
    auto page = MakeList();
    page->SendMessage(CHqHistoryListView::kShowListMessage, 0, reinterpret_cast<LPARAM>(&reports));
    EXPECT_EQ(Column(*page, 0), (Texts{"Report 1", "Report 2", "Report 5"}));
    EXPECT_EQ(Column(*page, 1), (Texts{"remark of 1", "remark of 2", ""}));
    EXPECT_EQ(page->GetCollection(), &reports);
    // A second collection after rows exist changes nothing, not even the bar.
    SetBar(false, true, true);
    CTrafficReportCollection other;
    page->OnShowList(&other);
    page->OnShowList(nullptr);
    EXPECT_EQ(page->List().GetItemCount(), 3);
    EXPECT_EQ(page->GetCollection(), &reports);
    EXPECT_FALSE(Enabled(0));
    EXPECT_TRUE(Enabled(1));
    EXPECT_TRUE(Enabled(2));
}

TEST_F(HistoryListTest, ANullCollectionOnlyUpdatesTheBar) {
    auto page = MakeList();
    SetBar(false, true, true);
    page->SendMessage(CHqHistoryListView::kShowListMessage, 0, 0);
    EXPECT_EQ(page->List().GetItemCount(), 0);
    EXPECT_EQ(page->GetCollection(), nullptr);
    // No row selected: edit and delete go off, add stays as it was.
    EXPECT_FALSE(Enabled(0));
    EXPECT_FALSE(Enabled(1));
    EXPECT_FALSE(Enabled(2));
    // The list still takes a collection later.
    FillUnstored();
    page->OnShowList(&reports);
    EXPECT_EQ(page->List().GetItemCount(), 3);
}

TEST_F(HistoryListTest, BarItemsFollowSelectionAndRight) {
    struct Case {
        bool rights;
        bool addBefore;
        int row;
        bool add, edit, remove;
    };
    // The second and third cases differ in the row alone: with the right and add off beforehand,
    // row -1 leaves add off, while row 1 switches it on. Without the right, all three go off, even
    // with row 0 selected.
    const Case cases[] = {
        {true, true, -1, true, false, false},
        {true, false, -1, false, false, false},  // add keeps its previous state
        {true, false, 1, true, true, true},
        {false, true, 0, false, false, false},
        {false, true, -1, false, false, false},
    };
    for (const Case& c : cases) {
        FillUnstored();
        // A page takes a collection once, so each case needs a new page.
        auto page = MakeList(c.rights);
        page->OnShowList(&reports);
        // Set after the listing, because OnShowList updates the bar too and would overwrite the
        // prepared state. The journal is cleared here for the same reason, leaving the click's
        // event alone.
        SetBar(c.addBefore, true, true);
        ShownJournal().clear();
        Notify(*page, NM_CLICK, c.row);
        const std::string trace = std::to_string(c.rights) + " " + std::to_string(c.row);
        EXPECT_EQ(Enabled(0), c.add) << trace;
        EXPECT_EQ(Enabled(1), c.edit) << trace;
        EXPECT_EQ(Enabled(2), c.remove) << trace;
        EXPECT_EQ(page->GetSelectedRow(), c.row) << trace;
        EXPECT_EQ(ShownJournal(),
                  (std::vector<Shown>{{kViewEventToolBar, 0, CHqHistoryListView::kListBar}}))
            << trace;
        // The page goes before the next round, where FillUnstored frees the reports its rows refer
        // to.
        page->DestroyWindow();
    }
}

TEST_F(HistoryListTest, ANewReportIsStoredThenHandedToTheTree) {
    // The sample gives two rows, so the added report is expected at row 2.
    LoadSample();
    auto page = MakeList();
    page->OnShowList(&reports);
    // Shown sorted by label, descending: the new row still goes last.
    page->List().SortByColumn(0, TRUE);
    answers = {ReportLabelRequest{"", 0, "Backbone", "the core ring"}};
    page->SendMessage(WM_COMMAND, CHqHistoryListView::kAddCommand, 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].mode, 0);
    EXPECT_EQ(asked[0].label, "");
    const std::vector<LPARAM> added = tree.Of(CHqHistoryListView::kReportAddedMessage);
    ASSERT_EQ(added.size(), 1u);
    // Still valid to read, as the tree accepted the report and keeps it in taken.
    auto* report = reinterpret_cast<CTrafficReport*>(added[0]);
    // The sample's counter stands at 4.
    EXPECT_EQ(report->m_nId, 4);
    EXPECT_EQ(page->ReportOfRow(2), report);
    EXPECT_EQ(Column(*page, 0).back(), "Backbone");
    EXPECT_EQ(Column(*page, 1).back(), "the core ring");
    // The key's name ends in the report's id, so id 4 is stored as RealO4. Reading it from the
    // server shows that the report was stored as well as listed.
    EXPECT_EQ(Prop("traffichis\\RealO4", "zqlabel"), "Backbone");
    // A cancelled dialog stores nothing.
    page->SendMessage(WM_COMMAND, CHqHistoryListView::kAddCommand, 0);
    EXPECT_EQ(tree.Of(CHqHistoryListView::kReportAddedMessage).size(), 1u);
    EXPECT_EQ(page->List().GetItemCount(), 3);
    // A tree that does not take the report leaves no row; the report is freed (the sanitizer
    // would report a leak), and the next load lists it.
    tree.takesReports = false;
    answers = {ReportLabelRequest{"", 0, "Untaken", ""}};
    page->SendMessage(WM_COMMAND, CHqHistoryListView::kAddCommand, 0);
    EXPECT_EQ(page->List().GetItemCount(), 3);
    // The number after 4 is 5: the cancelled dialog used none up. The report was stored before the
    // tree was asked, so the refusal does not remove it from the server.
    EXPECT_EQ(Prop("traffichis\\RealO5", "zqlabel"), "Untaken");
}

TEST_F(HistoryListTest, AReportTheServerRefusesIsFreedAndReported) {
    LoadSample();
    auto page = MakeList();
    page->OnShowList(&reports);
    Refuse(6);  // every append of a key
    answers = {ReportLabelRequest{"", 0, "Refused", ""}};
    page->SendMessage(WM_COMMAND, CHqHistoryListView::kAddCommand, 0);
    server_->ClearFaults();
    EXPECT_EQ(notices, Texts{Text(32944)});
    // Storing comes first, so a report the server refused is not offered to the tree at all.
    EXPECT_TRUE(tree.Of(CHqHistoryListView::kReportAddedMessage).empty());
    EXPECT_EQ(page->List().GetItemCount(), 2);
    // Without the right neither add nor edit asks anything.
    auto plain = MakeList(false);
    plain->OnShowList(&reports);
    asked.clear();
    // Selects a row, so that the missing right is the one thing that can stop the edit command.
    Notify(*plain, NM_CLICK, 0);
    plain->SendMessage(WM_COMMAND, CHqHistoryListView::kAddCommand, 0);
    plain->SendMessage(WM_COMMAND, CHqHistoryListView::kEditCommand, 0);
    EXPECT_TRUE(asked.empty());
}

TEST_F(HistoryListTest, EditRewritesTheReportOrRollsBackOnRefusal) {
    LoadSample();
    auto page = MakeList();
    page->OnShowList(&reports);
    // The page edits this object in place, so the same pointer serves for the checks after both
    // edits.
    CTrafficReport* core = reports.Find(1);
    Notify(*page, NM_CLICK, 0);
    ASSERT_EQ(page->ReportOfRow(0), core);
    answers = {ReportLabelRequest{"", 0, "Core ring", "renamed"}};
    page->SendMessage(WM_COMMAND, CHqHistoryListView::kEditCommand, 0);
    // Mode 1 marks an edit, where an add has 0, and the dialog opens with the report's present
    // label and remark.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].mode, 1);
    EXPECT_EQ(asked[0].label, "Core uplinks");
    EXPECT_EQ(asked[0].remark, "Traffic of the core switch's uplinks");
    EXPECT_EQ(Column(*page, 0)[0], "Core ring");
    EXPECT_EQ(Column(*page, 1)[0], "renamed");
    EXPECT_EQ(Prop("traffichis\\RealO1", "zqlabel"), "Core ring");
    display->PumpUntilIdle();  // 2129 is posted
    EXPECT_EQ(tree.Of(CHqHistoryListView::kRecordChangedMessage),
              std::vector<LPARAM>{reinterpret_cast<LPARAM>(core)});
    // Refused: text 34477, the row and the report as the server keeps them.
    Refuse(-1);
    answers = {ReportLabelRequest{"", 0, "Refused name", "refused"}};
    page->SendMessage(WM_COMMAND, CHqHistoryListView::kEditCommand, 0);
    server_->ClearFaults();
    display->PumpUntilIdle();
    EXPECT_EQ(notices, Texts{Text(34477)});
    EXPECT_EQ(Column(*page, 0)[0], "Core ring");
    // The rollback returns to the values of the last successful edit, "Core ring" and "renamed",
    // not to the sample's first label.
    EXPECT_EQ(core->m_strLabel, "Core ring");
    EXPECT_EQ(core->m_strRemark, "renamed");
    // Still the one message from the first edit: a refused change is not announced to the tree.
    EXPECT_EQ(tree.Of(CHqHistoryListView::kRecordChangedMessage).size(), 1u);
    // Without a selected row nothing is asked.
    Notify(*page, NM_CLICK, -1);
    asked.clear();
    page->SendMessage(WM_COMMAND, CHqHistoryListView::kEditCommand, 0);
    EXPECT_TRUE(asked.empty());
}

TEST_F(HistoryListTest, RowsGoOnlyWhenTheTreeDeletedTheirReport) {
    FillUnstored();
    tree.deletable = {1, 5};
    auto page = MakeList();
    page->OnShowList(&reports);
    // Addresses are saved as numbers before the delete. Reports 1 and 5 are freed by it, so
    // afterwards these values may be compared but not followed.
    const LPARAM r1 = reinterpret_cast<LPARAM>(reports.Find(1));
    const LPARAM r2 = reinterpret_cast<LPARAM>(reports.Find(2));
    const LPARAM r5 = reinterpret_cast<LPARAM>(reports.Find(5));
    // The delete command works on the rows selected in the control, while the bar and
    // GetSelectedRow follow the notification, so the test sets both.
    for (int row : {0, 1, 2}) page->List().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    Notify(*page, NM_CLICK, 2);
    // A "no" leaves everything.
    confirm = false;
    page->SendMessage(WM_COMMAND, CHqHistoryListView::kDeleteCommand, 0);
    EXPECT_TRUE(tree.Of(CHqHistoryListView::kDeleteReportMessage).empty());
    EXPECT_EQ(page->List().GetItemCount(), 3);
    EXPECT_EQ(page->GetSelectedRow(), 2);
    confirm = true;
    page->SendMessage(WM_COMMAND, CHqHistoryListView::kDeleteCommand, 0);
    // Two commands gave two questions: the user is asked once per command, not once per row.
    EXPECT_EQ(questions, (Texts{Text(34836) + "|" + Text(199), Text(34836) + "|" + Text(199)}));
    // One request per selected row, the bottom row first; the tree's refusal keeps report 2.
    EXPECT_EQ(tree.Of(CHqHistoryListView::kDeleteReportMessage), (std::vector<LPARAM>{r5, r2, r1}));
    EXPECT_EQ(Column(*page, 0), Texts{"Report 2"});
    // The selected row 2 was removed, so no selection is left, and edit and delete are off again.
    EXPECT_EQ(page->GetSelectedRow(), -1);
    EXPECT_FALSE(Enabled(1));
    EXPECT_FALSE(Enabled(2));
}

TEST_F(HistoryListTest, DeleteWithoutTheRightAsksNothing) {
    FillUnstored();
    // The tree would grant every delete, so an unchanged list can only come from the page's own
    // check of the right.
    tree.deletable = {1, 2, 5};
    auto page = MakeList(false);
    page->OnShowList(&reports);
    page->List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    page->SendMessage(WM_COMMAND, CHqHistoryListView::kDeleteCommand, 0);
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(tree.Of(CHqHistoryListView::kDeleteReportMessage).empty());
    EXPECT_EQ(page->List().GetItemCount(), 3);
}

TEST_F(HistoryListTest, TheTreesChangesReachTheRows) {
    FillUnstored();
    auto page = MakeList();
    page->OnShowList(&reports);
    // A report outside the collection, with an id that no row has. It lives on the stack, so the
    // page must not take ownership of it.
    CTrafficReport outside;
    outside.m_nId = 9;
    outside.m_strLabel = "Not listed";
    // Sent, not posted, so the rows have changed by the time the call returns. The code in wParam
    // says whether the report was added, edited or deleted.
    auto send = [&](WPARAM code, CTrafficReport* report) {
        page->SendMessage(CHqHistoryListView::kRecordChangedMessage, code,
                          reinterpret_cast<LPARAM>(report));
    };
    // A change of a report without a row, a null report or another code changes nothing.
    send(CHqHistoryListView::kEditCommand, &outside);
    send(CHqHistoryListView::kDeleteCommand, &outside);
    send(CHqHistoryListView::kAddCommand, nullptr);
    send(496, reports.Find(1));
    EXPECT_EQ(Column(*page, 0), (Texts{"Report 1", "Report 2", "Report 5"}));
    // The same report that was ignored for edit and delete gets a row with the add code, below the
    // others.
    send(CHqHistoryListView::kAddCommand, &outside);
    // Changing the report alone leaves the row as it was; the page copies the new texts when the
    // edit code arrives.
    reports.Find(2)->m_strLabel = "Two";
    reports.Find(2)->m_strRemark = "second";
    send(CHqHistoryListView::kEditCommand, reports.Find(2));
    EXPECT_EQ(Column(*page, 0), (Texts{"Report 1", "Two", "Report 5", "Not listed"}));
    EXPECT_EQ(Column(*page, 1)[1], "second");
    // The selection follows its row when a row above it goes, and goes with its own row.
    Notify(*page, NM_CLICK, 2);
    send(CHqHistoryListView::kDeleteCommand, reports.Find(1));
    // Row 2 held report 5. With row 0 gone it stands at row 1, so the selected number has to drop
    // by one to keep naming the same report.
    EXPECT_EQ(page->GetSelectedRow(), 1);
    EXPECT_EQ(page->ReportOfRow(page->GetSelectedRow()), reports.Find(5));
    send(CHqHistoryListView::kDeleteCommand, reports.Find(5));
    EXPECT_EQ(page->GetSelectedRow(), -1);
    EXPECT_EQ(Column(*page, 0), (Texts{"Two", "Not listed"}));
}

TEST_F(HistoryListTest, TwoRowsOfOneIdActOnTheLowerOne) {
    FillUnstored();
    auto page = MakeList();
    page->OnShowList(&reports);
    CTrafficReport twin;
    twin.m_nId = 1;
    twin.m_strLabel = "Twin";
    // Goes to row 3 with the same id as row 0, and the page accepts the duplicate.
    page->AppendReportRow(&twin);
    auto send = [&](WPARAM code, CTrafficReport* report) {
        page->SendMessage(CHqHistoryListView::kRecordChangedMessage, code,
                          reinterpret_cast<LPARAM>(report));
    };
    reports.Find(1)->m_strLabel = "First renamed";
    send(CHqHistoryListView::kEditCommand, reports.Find(1));
    // Rows are matched by id from the bottom, not by pointer. The message carries the report of
    // row 0, yet row 3 is found first and takes its text, while row 0 keeps the old label. The
    // delete below removes row 3 for the same reason.
    EXPECT_EQ(Column(*page, 0), (Texts{"Report 1", "Report 2", "Report 5", "First renamed"}));
    send(CHqHistoryListView::kDeleteCommand, reports.Find(1));
    EXPECT_EQ(Column(*page, 0), (Texts{"Report 1", "Report 2", "Report 5"}));
}

TEST_F(HistoryListTest, DoubleClickOpensTheReportOnTheTrafficPage) {
    FillUnstored();
    // A second recorder stands in for the traffic page. It answers 0 to the open message, which is
    // enough because the message is posted.
    TrafficTree traffic;
    ASSERT_TRUE(traffic.CreateEx(0, nullptr, "traffic", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    RegisterViewWindow(CHqHistoryListView::kTrafficPageCode, traffic.m_hWnd);
    auto page = MakeList();
    page->OnShowList(&reports);
    ShownJournal().clear();
    Notify(*page, NM_DBLCLK, 1);
    display->PumpUntilIdle();  // 2125 and 2217 are posted
    // Row 1 is report 2. The chart bar is shown first, then page 126 with the report's label as
    // its title.
    EXPECT_EQ(ShownJournal(),
              (std::vector<Shown>{{kViewEventToolBar, 0, CHqHistoryListView::kChartBar},
                                  {kViewEventShowPage, 126, "Report 2"}}));
    const LPARAM second = reinterpret_cast<LPARAM>(reports.Find(2));
    EXPECT_EQ(traffic.Of(CHqHistoryListView::kOpenReportMessage), std::vector<LPARAM>{second});
    // The tree is told of the same report, so its selection can follow what the traffic page
    // opens.
    EXPECT_EQ(tree.Of(CHqHistoryListView::kSelectReportMessage), std::vector<LPARAM>{second});
    EXPECT_EQ(page->GetSelectedRow(), 1);
    // On empty space nothing opens.
    Notify(*page, NM_DBLCLK, -1);
    display->PumpUntilIdle();
    EXPECT_EQ(traffic.Of(CHqHistoryListView::kOpenReportMessage).size(), 1u);
    EXPECT_EQ(page->GetSelectedRow(), -1);
    // The right button pops the list's bar up.
    Notify(*page, NM_RCLICK, 0);
    EXPECT_EQ(menus, Texts{CHqHistoryListView::kListBar});
    EXPECT_EQ(page->GetSelectedRow(), 0);
    // Unregistered before the window is destroyed, as in TearDown, so the code does not keep a
    // dead handle for later tests.
    RegisterViewWindow(CHqHistoryListView::kTrafficPageCode, nullptr);
    traffic.DestroyWindow();
}

TEST_F(HistoryListTest, TheAreaRegistersThePage) {
    // The registry is shared by the whole process. It is emptied before, so that leftovers cannot
    // satisfy the lookup, and after, so that nothing stays for other tests.
    ClearCenterPageRegistry();
    RegisterReportPages();
    CenterPageConstructor make = GetCenterPageConstructor(CHqHistoryListView::kPageCode);
    ASSERT_NE(make, nullptr);
    // The constructor function hands over ownership, so the page is held in a unique_ptr at once.
    std::unique_ptr<CHqCenterChildView> page = make();
    EXPECT_NE(dynamic_cast<CHqHistoryListView*>(page.get()), nullptr);
    EXPECT_TRUE(CenterPagesRegisteredTwice().empty());
    ClearCenterPageRegistry();
}

TEST_F(HistoryListTest, ScreenshotsInEnglishAndChinese) {
    // 1033 is English (United States) and 2052 is Chinese (China).
    for (LCID language : {LCID(1033), LCID(2052)}) {
        // The language is set before the page is created and its title loaded, so that those texts
        // come out in it.
        UseLanguage(language);
        LoadSample();
        auto page = MakeList();
        page->SetTitleText(Text(33331).c_str());
        page->OnShowList(&reports);
        Notify(*page, NM_CLICK, 0);
        // The notification alone does not highlight the row, so the state is set as well for the
        // picture.
        page->List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        page->List().Redraw();
        PageShot(language == 1033 ? "history_list_page125_en" : "history_list_page125_zh");
        page->DestroyWindow();
    }
}

}  // namespace
}  // namespace history_list_test
