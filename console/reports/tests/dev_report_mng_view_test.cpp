// The device report definition list page over the data server in process: its rows, an add that
// reaches the store even before the page was first shown, no row for an add the store refused or
// that had no key handle, edits saved before the record and row change, deletes bottom up with
// the reports tree told before each record goes and the web service told each number, the bar's
// states and context menu by selection, the build and open requests to the built-report page;
// and the definition dialog (its refusals, the period kinds, the devices ticked, an edit's
// preset devices). Pictures in English and Chinese under <build>/artefacts/console/reports/.
#include "console/reports/devreport/dev_report_mng_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/frame/command_bar_registry.h"
#include "console/reports/devreport/dev_report_data.h"
#include "console/reports/devreport/dev_report_set_dlg.h"
#include "skin/controls/ds_menu_item.h"
#include "testing/dialog_script_owner.h"
#include "topn_pages_fixture.h"

namespace dev_report_mng_view_test {

using topn_pages_test::kDevice;
// A second device besides kDevice. The dialog tests look it up in the device tree, so it has to be
// one the document knows.
constexpr const char* kBackupServer = "1.SD.81";

// A window at a view code keeping the private messages that reach it.
class Recorder : public CWnd {
public:
    // What arrived is copied at once, because the definition behind lParam may be freed as soon as
    // the sender has its answer.
    struct Got {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::string title;  // the definition's title when lParam is one still held
    };
    std::vector<Got> got;
    // The result given for each of the kept messages. The page passes the list window's answer on
    // to its own caller, so tests change it to see that.
    LRESULT answer = 1;
    CDevReportData* data = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Just these three private messages are recorded and answered here; the rest go to CWnd as
        // usual.
        if (message == 0x7ED || message == 0x26E || message == 0x833) {
            Got g{message, wParam, lParam, {}};
            auto* definition = reinterpret_cast<DevReportDefinition*>(lParam);
            // For these messages a nonzero lParam is taken as a definition pointer. Reading the
            // title is allowed only because the page tells the tree before it frees the record;
            // were the order turned round, this would read freed memory. For a definition still
            // held the title stays empty.
            if (definition != nullptr && data != nullptr && !data->Holds(definition))
                g.title = definition->title;  // not the collection's any more, not yet freed
            got.push_back(g);
            return answer;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class DevReportMngViewTest : public topn_pages_test::TopNPagesTest {
protected:
    // The order matters: the windows must exist before their handles are registered, and the table
    // must be loaded before the key on it is opened.
    void SetUp() override {
        TopNPagesTest::SetUp();
        ASSERT_EQ(RegisterCommandBars(), 1);
        InitViewEventBus();
        for (Recorder* r : {&tree_, &list_})
            ASSERT_TRUE(r->CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
        RegisterViewWindow(9, tree_.m_hWnd);
        RegisterViewWindow(134, list_.m_hWnd);
        {
            // The definitions' table, with one key the store never reads.
            const std::string ini = folder_.Path() + "/ini";
            std::filesystem::create_directories(ini);
            // The stream is a temporary that closes at the end of this statement, so the file is
            // complete when LoadFixtures reads it.
            std::ofstream(ini + "/ini.txt") << "key ZQ_INI Other\nprop zqname text other\n";
            std::string error;
            ASSERT_TRUE(server_->LoadFixtures(ini, &error)) << error;
        }
        ASSERT_EQ(OpenKey(host_.serverAddress, "ZQ_INI", "", key_, 8), 1);
        // Two definitions another console stored.
        for (const auto& [title, type] : {std::pair{"Core switches", 1}, {"Edge routers", 2}}) {
            // Core switches becomes definition 0 and Edge routers definition 1; the tests rely on
            // these numbers and on the rows having the same order.
            auto d = std::make_unique<DevReportDefinition>();
            d->title = title;
            d->type = type;
            d->description = std::string(title) + " health";
            d->devices = {kDevice};
            // Stored through `stored_`, not `data_`, so the page can get them only by reading the
            // store.
            ASSERT_TRUE(stored_.AddDefinition(d, key_));
        }
        tree_.data = &data_;
        list_.data = &data_;
    }
    // The page goes first because its callbacks point into this fixture and its messages go to the
    // two windows. The key handle is closed last, just before the base fixture is taken down.
    void TearDown() override {
        page_.reset();
        InitViewEventBus();
        tree_.DestroyWindow();
        list_.DestroyWindow();
        ReleaseCommandBars();
        CloseCTHandle(key_);
        TopNPagesTest::TearDown();
    }
    // Gives null when the document has no device of that id, as `node` starts out null.
    static TreeData* Node(const char* id) {
        TreeData* node = nullptr;
        controls_test::ObjectDocument::Document().FindTreeData(id, node);
        return node;
    }
    // Builds a page whose outside calls are all replaced by members of this fixture, so a test
    // sets the answers beforehand and reads afterwards what the page asked for.
    CDevReportMngView& Page(bool show = true) {
        page_ = std::make_unique<CDevReportMngView>();
        // Plays the document's collection: read on first use or when a reload is asked for, and
        // otherwise handed out as it is. `loads_` counts the real reads.
        page_->m_collection = [this](bool reload) {
            if (!loaded_ || reload) {
                // Rebuilt in place so that the address of `data_`, which both recorders and the
                // page use, stays the same. Every definition pointer taken before is dead after
                // this.
                data_.~CDevReportData();
                new (&data_) CDevReportData();
                data_.LoadAll(key_);
                loaded_ = true;
                ++loads_;
            }
            return &data_;
        };
        // With `leases_` false the work is not called at all, which is how a missing key handle
        // looks to the page.
        page_->m_withKey = [this](const std::function<bool(void*&)>& work) {
            return leases_ && work(key_);
        };
        page_->m_notice = [this](const std::string& text, const std::string&, int) {
            notices_.push_back(text);
            return answer_;
        };
        page_->m_deleteNotice = [this](int number) { deleted_.push_back(number); };
        page_->m_trackMenu = [this](const std::vector<CDevReportMngView::MenuEntry>& entries) {
            menu_.clear();
            for (const auto& e : entries) menu_.push_back(e.command);
        };
        page_->m_runDialog = [this](CDevReportSetDlg& dialog) -> INT_PTR {
            // The fields are noted before they are overwritten, so `shown_` tells what the page
            // put into the dialog. The last entry joins type and edit flag: "1/1" is type 1 in an
            // edit, "0/0" a new definition.
            shown_ = {dialog.m_strTitle.str(), dialog.m_strDescription.str(),
                      std::to_string(dialog.m_nType) + "/" + std::to_string(dialog.m_bEdit)};
            presets_.assign(dialog.m_presetIds.begin(), dialog.m_presetIds.end());
            dialog.m_strTitle = enter_.title.c_str();
            dialog.m_strDescription = enter_.description.c_str();
            dialog.m_nType = enter_.type;
            // The ticked devices are handed over as tree nodes, not ids, so each id in `enter_`
            // must be known to the document; an unknown one would put in a null.
            dialog.m_checked.clear();
            for (const std::string& id : enter_.devices)
                dialog.m_checked.push_back(Node(id.c_str()));
            // The fields are filled in even when the answer is IDCANCEL, so a page that took them
            // without looking at the answer would be caught.
            return dialogAnswer_;
        };
        EXPECT_TRUE(page_->CreateEx(0, nullptr, "", WS_POPUP | (show ? WS_VISIBLE : 0),
                                    CRect(0, 0, 1280, 800), nullptr, 0));
        // Lets the messages from the creation run, so that a test starts from a settled page.
        display->PumpUntilIdle();
        return *page_;
    }
    std::vector<std::string> Row(int row) {
        std::vector<std::string> cells;
        for (int c = 0; c < 3; ++c) cells.push_back(page_->List().GetItemText(row, c).GetString());
        return cells;
    }
    // An item counts as enabled only if it exists and has neither of the two low state bits. A
    // missing item reads as disabled, so the tests also expect the same positions enabled in
    // another state.
    static bool ItemEnabled(int position) {
        const DSMenuItem* item = FindCommandBarItem(CDevReportMngView::kBarKey, position);
        return item != nullptr && (item->nState & 3) == 0;
    }
    // Leaves exactly the given rows selected and then sends the click by hand, so that the page
    // looks at the selection again. An empty list clears the selection and clicks on no row, with
    // iItem -1.
    void Select(std::initializer_list<int> rows) {
        for (int row = 0; row < page_->List().GetItemCount(); ++row)
            page_->List().SetItemState(row, 0, LVIS_SELECTED);
        for (int row : rows) page_->List().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        NMLISTVIEW click{};
        click.hdr.hwndFrom = page_->List().m_hWnd;
        click.hdr.idFrom = CDevReportMngView::kListId;
        click.hdr.code = NM_CLICK;
        click.iItem = rows.size() > 0 ? *rows.begin() : -1;
        page_->SendMessage(WM_NOTIFY, CDevReportMngView::kListId, reinterpret_cast<LPARAM>(&click));
    }
    // Sends a list notification that names no row, so what the page does must come from its
    // selection.
    void Notify(UINT code) {
        NMLISTVIEW n{};
        n.hdr.hwndFrom = page_->List().m_hWnd;
        n.hdr.idFrom = CDevReportMngView::kListId;
        n.hdr.code = code;
        n.iItem = -1;
        page_->SendMessage(WM_NOTIFY, CDevReportMngView::kListId, reinterpret_cast<LPARAM>(&n));
    }
    void Picture(const std::string& name) {
        // Painted at once, children included, so that the picture shows the present state and not
        // one still waiting for a paint message.
        page_->RedrawWindow(nullptr, nullptr,
                            RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
        TopNPagesTest::Picture(name);
    }

    void* key_ = reinterpret_cast<void*>(-1);
    CDevReportData stored_;  // what the other console holds
    CDevReportData data_;    // the document's collection as the page sees it
    bool loaded_ = false;
    int loads_ = 0;
    bool leases_ = true;
    Recorder tree_;
    Recorder list_;
    std::unique_ptr<CDevReportMngView> page_;
    // What the replaced dialog "types in". Fields a test does not set again carry over from one
    // use to the next.
    DevReportDefinition enter_;
    INT_PTR dialogAnswer_ = IDOK;
    std::vector<std::string> shown_, presets_, notices_;
    std::vector<int> deleted_, menu_;
    // The answer to a question: 1 goes ahead, 0 declines.
    int answer_ = 1;
};

TEST_F(DevReportMngViewTest, RowsShowTheCollectionAndTheBarFollowsTheSelection) {
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        // Forces a fresh read in the second round, as the fixture lives on through both languages.
        loaded_ = false;
        CDevReportMngView& page = Page();
        page.SendMessage(0x7ED, 0, 0);
        ASSERT_EQ(page.List().GetItemCount(), 2);
        // The period text follows the type: 61329 stands for type 0, so type 1 gives 61330 and
        // type 2, in the next row, 61331.
        EXPECT_EQ(Row(0), (std::vector<std::string>{"Core switches", host_.LoadText(61330),
                                                    "Core switches health"}));
        EXPECT_EQ(Row(1), (std::vector<std::string>{"Edge routers", host_.LoadText(61331),
                                                    "Edge routers health"}));
        EXPECT_TRUE(ItemEnabled(0));
        // With no row selected just position 0 is usable; with one selected it is the other way
        // round, with positions 1 to 4 usable and 0 not.
        for (int p = 1; p <= 4; ++p) EXPECT_FALSE(ItemEnabled(p)) << p;
        Notify(NM_RCLICK);
        EXPECT_EQ(menu_, std::vector<int>{623});

        Select({1});
        // The page gives the collection's own record, not a copy, so the pointers can be compared.
        EXPECT_EQ(page.Selected(), data_.Find(1));
        EXPECT_FALSE(ItemEnabled(0));
        for (int p = 1; p <= 4; ++p) EXPECT_TRUE(ItemEnabled(p)) << p;
        Notify(NM_RCLICK);
        EXPECT_EQ(menu_, (std::vector<int>{622, 621, 624, 625}));
        Picture(language == 1033 ? "dev_report_mng_view_en" : "dev_report_mng_view_zh");

        // A reload that is not forced keeps the document's collection; 629 reads it anew and
        // tells the tree, a send then a posted 0x7ED.
        tree_.got.clear();
        page.SendMessage(0x7ED, 0, 0);
        EXPECT_EQ(page.List().GetItemCount(), 2);
        EXPECT_TRUE(tree_.got.empty());
        const int before = loads_;
        // The 629 in wParam asks for the reload, where the 0 above only filled the rows again from
        // the collection in memory.
        page.SendMessage(0x7ED, 629, 0);
        EXPECT_EQ(loads_, before + 1);
        EXPECT_EQ(page.List().GetItemCount(), 2);
        // The reload destroyed the old definitions, so a selection kept across it would point to
        // freed memory.
        EXPECT_EQ(page.Selected(), nullptr);
        // One of the two messages is posted, not sent, and arrives only once the queue is pumped.
        display->PumpUntilIdle();
        ASSERT_EQ(tree_.got.size(), 2u);
        EXPECT_EQ(tree_.got[0].message, 0x833u);
        EXPECT_EQ(tree_.got[1].message, 0x7EDu);
        // The page is destroyed before the next round changes the language, so the new one loads
        // its texts afresh.
        page_.reset();
    }
    // A type outside 0 to 2 has no text and gives 0.
    EXPECT_EQ(CDevReportMngView::PeriodText(3), 0u);
}

TEST_F(DevReportMngViewTest, AnAddBeforeTheFirstShowIsStoredAndARefusedOneGetsNoRow) {
    CDevReportMngView& page = Page();
    enter_.title = "Branch offices";
    enter_.description = "Weekly health of the branches";
    enter_.type = 1;
    enter_.devices = {kDevice, kBackupServer};
    // No 0x7ED yet: the page takes the document's collection itself.
    const LRESULT made = page.SendMessage(0x26F, 1, 0);
    ASSERT_NE(made, 0);
    auto* added = reinterpret_cast<DevReportDefinition*>(made);
    // Numbers 0 and 1 are taken by the two definitions from SetUp, so the new one is 2.
    EXPECT_EQ(added->nId, 2);
    EXPECT_EQ(shown_, (std::vector<std::string>{"", "", "0/0"}));
    EXPECT_EQ(page.Selected(), added);
    // One row, not three: the page has not yet been told to list the collection, and the add puts
    // in its own row only.
    ASSERT_EQ(page.List().GetItemCount(), 1);
    EXPECT_EQ(page.RowDefinition(0), added);
    CDevReportData read;
    ASSERT_TRUE(read.LoadAll(key_));
    ASSERT_NE(read.Find(2), nullptr);
    EXPECT_EQ(read.Find(2)->title, "Branch offices");
    EXPECT_EQ(read.Find(2)->devices, (std::vector<std::string>{kDevice, kBackupServer}));
    ASSERT_EQ(tree_.got.size(), 1u);
    EXPECT_EQ(tree_.got[0].message, 0x833u);
    // In 0x833 the wParam gives the kind of change: 0 for an add here, 1 for an edit and -1 for a
    // delete in the tests below.
    EXPECT_EQ(tree_.got[0].wParam, 0u);
    EXPECT_EQ(tree_.got[0].lParam, made);
    // The built-report list is told too, so that it turns to the definition just added.
    ASSERT_EQ(list_.got.size(), 1u);
    EXPECT_EQ(list_.got[0].message, 0x7EDu);
    EXPECT_EQ(list_.got[0].lParam, made);

    struct Case {
        const char* what;
        bool lease;
        bool refuse;
        INT_PTR dialog;
    };
    // The three ways to fail come at different points: while writing to the store, before the work
    // gets a key, and before anything is tried. The outcome must be the same in each.
    const Case cases[] = {
        {"the store refused", true, true, IDOK},
        {"no key handle", false, false, IDOK},
        {"the dialog cancelled", true, false, IDCANCEL},
    };
    // Each round sets the lease and the dialog answer anew and clears the fault at its end, so no
    // case leaks into the next.
    for (const Case& c : cases) {
        tree_.got.clear();
        leases_ = c.lease;
        dialogAnswer_ = c.dialog;
        if (c.refuse) {
            standins::Fault fault;
            fault.kind = standins::FaultKind::ForceStatus;
            fault.status = 7;
            fault.count = 0;
            fault.operation = 7;  // every property append
            server_->InjectFault(fault);
        }
        EXPECT_EQ(page.SendMessage(0x26F, 1, 0), 0) << c.what;
        EXPECT_EQ(page.List().GetItemCount(), 1) << c.what << ": no row";
        // Still the two from SetUp and the one added above; the failed definition must not stay in
        // memory without a key in the store.
        EXPECT_EQ(data_.Definitions().size(), 3u) << c.what;
        EXPECT_TRUE(tree_.got.empty()) << c.what;
        server_->ClearFaults();
    }
    // The bar's add through the command: the tree is told too.
    leases_ = true;
    dialogAnswer_ = IDOK;
    page.SendMessage(WM_COMMAND, CDevReportMngView::kCmdAdd, 0);
    // The title is the same as before and yet a second row appears: definitions are told apart by
    // number, not by title.
    EXPECT_EQ(page.List().GetItemCount(), 2);
    EXPECT_EQ(tree_.got.size(), 1u);
    // A reports tree's add with a zero flag: the tree inserts its own item.
    tree_.got.clear();
    // The flag is 0, so telling the tree as well would give it the same item twice.
    EXPECT_NE(page.SendMessage(0x26F, 0, 0), 0);
    EXPECT_TRUE(tree_.got.empty());
}

TEST_F(DevReportMngViewTest, AnEditChangesTheRecordAndRowOnlyOnceSaved) {
    CDevReportMngView& page = Page();
    page.SendMessage(0x7ED, 0, 0);
    // The pointer holds for the whole test because nothing below asks for a reload.
    DevReportDefinition* core = data_.Find(0);
    ASSERT_NE(core, nullptr);
    enter_.title = "Core switches (all)";
    enter_.description = "Monthly";
    enter_.type = 2;
    enter_.devices = {kBackupServer};

    leases_ = false;
    // The dialog was accepted but the save had no key. Changing the record first would leave
    // memory and row showing what the store does not have.
    EXPECT_EQ(page.SendMessage(0x270, 0, reinterpret_cast<LPARAM>(core)), 0);
    EXPECT_EQ(core->title, "Core switches") << "not saved: unchanged";
    EXPECT_EQ(Row(0)[0], "Core switches");
    leases_ = true;
    dialogAnswer_ = IDCANCEL;
    // This time the key is there and the user cancels; the answer is 0 as well.
    EXPECT_EQ(page.SendMessage(0x270, 0, reinterpret_cast<LPARAM>(core)), 0);
    dialogAnswer_ = IDOK;
    EXPECT_EQ(page.SendMessage(0x270, 0, reinterpret_cast<LPARAM>(core)), 1);
    // The dialog of the third try still opens with the old values, which also shows that the two
    // failed tries changed nothing.
    EXPECT_EQ(shown_, (std::vector<std::string>{"Core switches", "Core switches health", "1/1"}));
    EXPECT_EQ(presets_, std::vector<std::string>{kDevice});
    EXPECT_EQ(core->title, "Core switches (all)");
    EXPECT_EQ(core->devices, std::vector<std::string>{kBackupServer});
    // The row's period moves with the type: 2 gives 61331.
    EXPECT_EQ(Row(0),
              (std::vector<std::string>{"Core switches (all)", host_.LoadText(61331), "Monthly"}));
    CDevReportData read;
    ASSERT_TRUE(read.LoadAll(key_));
    EXPECT_EQ(read.Find(0)->title, "Core switches (all)");
    EXPECT_EQ(read.Find(0)->type, 2);
    EXPECT_EQ(read.Find(0)->devices, std::vector<std::string>{kBackupServer});
    EXPECT_TRUE(tree_.got.empty()) << "an edit the tree asked for is not told back";
    // The list page hears of the edit although the tree, which asked for it, does not.
    ASSERT_FALSE(list_.got.empty());
    EXPECT_EQ(list_.got.back().lParam, reinterpret_cast<LPARAM>(core));

    // Command 624 edits the selected row and tells the tree.
    Select({1});
    // Only the title is new; the description, type and device are still those entered above.
    enter_.title = "Edge";
    page.SendMessage(WM_COMMAND, CDevReportMngView::kCmdEdit, 0);
    EXPECT_EQ(Row(1)[0], "Edge");
    ASSERT_EQ(tree_.got.size(), 1u);
    // An edit started from the command bar is news to the tree, so it gets 0x833 with 1 and the
    // record.
    EXPECT_EQ(tree_.got[0].wParam, 1u);
    EXPECT_EQ(tree_.got[0].lParam, reinterpret_cast<LPARAM>(data_.Find(1)));
}

TEST_F(DevReportMngViewTest, DeletesGoBottomUpTellingTheTreeBeforeEachIsFreed) {
    CDevReportMngView& page = Page();
    enter_.title = "Third";
    enter_.description = "x";
    page.SendMessage(0x7ED, 0, 0);
    // Adds definition 2 without telling the tree, so rows 0, 1 and 2 hold the definitions with the
    // same numbers.
    page.SendMessage(0x26F, 0, 0);
    ASSERT_EQ(page.List().GetItemCount(), 3);
    // Two rows with a gap between them make the order matter: if row 0 went first, row 2 would
    // become row 1 and the second delete would miss it.
    Select({0, 2});
    answer_ = 0;  // "no" to the question
    // With no definition in lParam the message deletes the selected rows, as the command does.
    page.SendMessage(0x271, 0, 0);
    EXPECT_EQ(page.List().GetItemCount(), 3);
    EXPECT_EQ(notices_, std::vector<std::string>{host_.LoadText(61311)});
    answer_ = 1;
    tree_.got.clear();
    page.SendMessage(WM_COMMAND, CDevReportMngView::kCmdDelete, 0);
    // The count is over the whole test: one question that was declined and one for both rows
    // together.
    EXPECT_EQ(notices_.size(), 2u) << "asked once for all";
    ASSERT_EQ(page.List().GetItemCount(), 1);
    EXPECT_EQ(Row(0)[0], "Edge routers");
    // The web service hears of the lower row first, which is definition 2 and then 0.
    EXPECT_EQ(deleted_, (std::vector<int>{2, 0}));
    ASSERT_EQ(tree_.got.size(), 2u);
    EXPECT_EQ(tree_.got[0].wParam, static_cast<WPARAM>(-1));
    // The recorder notes a title only when the collection no longer holds the record, so this
    // shows both that it was already taken out and that it was not yet freed.
    EXPECT_EQ(tree_.got[0].title, "Third") << "told while the record still lives";
    EXPECT_EQ(tree_.got[1].title, "Core switches");
    EXPECT_FALSE(ItemEnabled(1)) << "nothing selected any more";
    CDevReportData read;
    ASSERT_TRUE(read.LoadAll(key_));
    ASSERT_EQ(read.Definitions().size(), 1u);
    EXPECT_EQ(read.Definitions()[0]->title, "Edge routers");

    // The tree's delete of one definition, asked; a refused store keeps its row.
    DevReportDefinition* edge = data_.Find(1);
    standins::Fault fault;
    fault.kind = standins::FaultKind::ForceStatus;
    fault.status = 7;
    fault.count = 0;
    fault.operation = 8;
    server_->InjectFault(fault);
    // With a definition in lParam that one is deleted, whatever is selected. The refused store
    // gives 0, and row and record stay.
    EXPECT_EQ(page.SendMessage(0x271, 9, reinterpret_cast<LPARAM>(edge)), 0);
    EXPECT_EQ(page.List().GetItemCount(), 1);
    EXPECT_EQ(deleted_.size(), 2u) << "the web service hears only of deleted ones";
    server_->ClearFaults();
    // The same pointer works again because the refused try left the record in the collection.
    // After this call `edge` must not be used.
    EXPECT_EQ(page.SendMessage(0x271, 9, reinterpret_cast<LPARAM>(edge)), 1);
    EXPECT_EQ(page.List().GetItemCount(), 0);
    EXPECT_TRUE(data_.Definitions().empty());
    DevReportDefinition stranger;
    // A definition the collection does not hold is turned down with 0.
    EXPECT_EQ(page.SendMessage(0x271, 9, reinterpret_cast<LPARAM>(&stranger)), 0);
}

TEST_F(DevReportMngViewTest, BuildAndOpenGoToTheBuiltReportList) {
    CDevReportMngView& page = Page();
    page.SendMessage(0x7ED, 0, 0);
    list_.answer = 1;
    // The page adds no judgement of its own: it passes the request on with 133 in wParam and a
    // null definition, and returns what the list page answers.
    EXPECT_EQ(page.SendMessage(0x26E, 0, 0), 1) << "no row: the list page decides";
    ASSERT_EQ(list_.got.size(), 1u);
    EXPECT_EQ(list_.got[0].wParam, 133u);
    EXPECT_EQ(list_.got[0].lParam, 0);
    Select({1});
    // The changed answer shows that the result really comes from the list page, as 0 now comes
    // back for a selected row.
    list_.answer = 0;
    EXPECT_EQ(page.SendMessage(0x26E, 0, 0), 0);
    EXPECT_EQ(list_.got.back().lParam, reinterpret_cast<LPARAM>(data_.Find(1)));

    list_.got.clear();
    page.SendMessage(0x26D, 0, 0);
    // The open request reaches the list as a posted 0x7ED, so nothing is there before the queue is
    // pumped.
    display->PumpUntilIdle();
    ASSERT_EQ(list_.got.size(), 1u);
    EXPECT_EQ(list_.got[0].message, 0x7EDu);
    EXPECT_EQ(list_.got[0].wParam, 0u);
    EXPECT_EQ(list_.got[0].lParam, reinterpret_cast<LPARAM>(data_.Find(1)));
    Select({});
    list_.got.clear();
    page.SendMessage(WM_COMMAND, CDevReportMngView::kCmdOpen, 0);
    // Pumped before the check, because a message wrongly posted would otherwise still be waiting
    // and go unnoticed.
    display->PumpUntilIdle();
    EXPECT_TRUE(list_.got.empty());
    EXPECT_EQ(page.Selected(), nullptr);
}

// ---- The definition dialog -------------------------------------------------------------------

class DevReportSetDlgTest : public topn_pages_test::TopNPagesTest {
protected:
    INT_PTR Run(CDevReportSetDlg& dialog,
                std::vector<std::function<void(CDevReportSetDlg&)>> steps) {
        // The dialog's messages are collected instead of shown, so a refused OK does not stop the
        // script at a box nobody closes.
        dialog.m_tell = [this](const std::string& text) { told_.push_back(text); };
        // The steps run while DoModal is running, and the owner window exists only within this
        // call, so the parent is set here and not by the tests.
        return RunDialogScriptWith<CDevReportSetDlg>(std::move(steps), [&](CWnd& owner) {
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    }
    // Searches depth first through the siblings from `item` on and all that lies below them. A
    // node without data is passed over but its children are still searched; null comes back if
    // nothing matches.
    static CDSTreeCtrl::Node* FindItem(CDSTreeCtrl::Node* item, const std::string& id) {
        for (; item != nullptr; item = item->pNext) {
            const auto* node = static_cast<const TreeData*>(item->pData);
            if (node != nullptr && node->GetId().str() == id) return item;
            if (CDSTreeCtrl::Node* found = FindItem(item->pChild, id)) return found;
        }
        return nullptr;
    }
    static void PressOk(CWnd& dialog) {
        ::SendMessage(dialog.m_hWnd, WM_COMMAND, IDOK, 0);
        // A refused OK leaves the dialog open, an accepted one may already have destroyed it,
        // hence the check. WM_NULL does nothing itself but gives the modal loop a message to wake
        // up on.
        if (::IsWindow(dialog.m_hWnd)) ::PostMessage(dialog.m_hWnd, WM_NULL, 0, 0);
    }
    std::vector<std::string> told_;
};

TEST_F(DevReportSetDlgTest, OkNeedsATitleThenADescriptionAndGivesTheTickedDevices) {
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        // Cleared for each language, since the expected list is exactly the two messages of one
        // round.
        told_.clear();
        CDevReportSetDlg dialog;
        std::vector<std::string> periods;
        const INT_PTR answer =
            Run(dialog, {[&](CDevReportSetDlg& d) {
                    for (int i = 0; i < d.m_cbPeriod.GetCount(); ++i) {
                        CString text;
                        d.m_cbPeriod.GetLBText(i, text);
                        periods.push_back(text.str());
                    }
                    // The first OK has neither text and complains of the title alone; the second
                    // has a title and complains of the description; the third, below, is accepted.
                    // One message for each refused OK gives the two expected.
                    PressOk(d);
                    d.SetDlgItemText(CDevReportSetDlg::kTitleEdit, "Branch offices");
                    PressOk(d);
                    d.SetDlgItemText(CDevReportSetDlg::kDescriptionEdit, "Weekly health");
                    d.m_cbPeriod.SetCurSel(1);
                    CDSTreeCtrl::Node* device = FindItem(d.m_tree.GetRootItem(), kBackupServer);
                    ASSERT_NE(device, nullptr);
                    d.m_tree.SetCheck(device, TRUE);
                    ::RedrawWindow(d.m_hWnd, nullptr, nullptr,
                                   RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
                    // Taken before the last OK, as that closes the window.
                    Picture(language == 1033 ? "dev_report_set_dlg_en" : "dev_report_set_dlg_zh");
                    PressOk(d);
                }});
        ASSERT_EQ(answer, IDOK);
        // The order in the box is the type itself: index 0 is 61329, 1 is 61330 and 2 is 61331, so
        // choosing index 1 gives m_nType 1.
        EXPECT_EQ(periods, (std::vector<std::string>{host_.LoadText(61329), host_.LoadText(61330),
                                                     host_.LoadText(61331)}));
        EXPECT_EQ(told_, (std::vector<std::string>{"请输入标题！", "请输入相关描述！"}));
        EXPECT_EQ(dialog.m_strTitle.str(), "Branch offices");
        EXPECT_EQ(dialog.m_strDescription.str(), "Weekly health");
        EXPECT_EQ(dialog.m_nType, 1);
        // The device is the only one handed back: ticking a node must not bring in its parents.
        ASSERT_EQ(dialog.m_checked.size(), 1u);
        EXPECT_EQ(dialog.m_checked.front()->GetId().str(), kBackupServer);
    }
}

TEST_F(DevReportSetDlgTest, AnEditShowsItsFieldsAndPresetDevicesAndCancelKeepsThem) {
    CDevReportSetDlg dialog;
    dialog.m_bEdit = 1;
    dialog.m_strTitle = "Core switches";
    dialog.m_strDescription = "Health";
    dialog.m_nType = 2;
    dialog.m_presetIds = {kDevice};
    // Filled in while the dialog is open, because its controls are gone once DoModal returns.
    int period = -1;
    std::string title;
    bool ticked = false;
    const INT_PTR cancelled =
        Run(dialog, {[&](CDevReportSetDlg& d) {
                period = d.m_cbPeriod.GetCurSel();
                CString text;
                d.GetDlgItemText(CDevReportSetDlg::kTitleEdit, text);
                title = text.str();
                CDSTreeCtrl::Node* device = FindItem(d.m_tree.GetRootItem(), kDevice);
                ticked = device != nullptr && (device->dwState & DSTIS_CHECKED) != 0;
                // A changed title that is then cancelled: the member must keep the old text, so
                // the edit box may be copied back only on an accepted OK.
                d.SetDlgItemText(CDevReportSetDlg::kTitleEdit, "Changed");
                ::SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
            }});
    EXPECT_EQ(cancelled, IDCANCEL);
    EXPECT_EQ(period, 2);
    EXPECT_EQ(title, "Core switches");
    EXPECT_TRUE(ticked);
    EXPECT_EQ(dialog.m_strTitle.str(), "Core switches");

    // Opened again as the page does for each edit, OK alone gives the preset device back.
    CDevReportSetDlg again;
    again.m_bEdit = 1;
    again.m_strTitle = "Core switches";
    again.m_strDescription = "Health";
    again.m_presetIds = {kDevice};
    // Nothing is touched before OK, so the device can come back only if the preset id was ticked
    // in the tree and then collected from it.
    const INT_PTR kept = Run(again, {[&](CDevReportSetDlg& d) { PressOk(d); }});
    ASSERT_EQ(kept, IDOK);
    std::vector<std::string> ids;
    for (const TreeData* node : again.m_checked) ids.push_back(node->GetId().str());
    EXPECT_EQ(ids, std::vector<std::string>{kDevice});
}

}  // namespace dev_report_mng_view_test
