// The syslog and SNMP-trap rule pages over the stand-in web service and its sample rules: the
// fill and refresh, clicks that show a rule in the panel, adds, edits and deletes that change the
// list only when the server took the change, commands while hidden, the panel's rows and their
// wrapped heights, and pictures of both pages in English and Chinese
// (<build>/artefacts/console/alerts/).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "alert_dialog_fixture.h"
#include "alert_servers.h"
#include "console/alerts/hq_snmp_trap_set_view.h"
#include "console/alerts/hq_syslog_set_view.h"
#include "console/alerts/register.h"
#include "console/configuration/config_syslog_dlg.h"
#include "console/configuration/monitor_dialog.h"
#include "console/configuration/rule_store_slots.h"
#include "console/core/document_slots.h"
#include "console/core/hq_base_app.h"
#include "console/frame/center_page_table.h"
#include "console/frame/command_bar_registry.h"
#include "frame_picture.h"
#include "skin/controls/ds_menu_item.h"

namespace rule_pages_test {

// Reads the first column from top to bottom, so the result shows the order of the rows as well as
// which rules are listed.
std::vector<std::string> Names(CDSListCtrl& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.GetItemCount(); ++i)
        names.push_back(list.GetItemText(i, 0).GetString());
    return names;
}

// Ids come in the order the store iterates them; the expected lists below count on that being
// ascending.
std::vector<int> StoredIds(const SyslogRuleStore& store) {
    std::vector<int> ids;
    for (const auto& [id, rule] : store.m_rules) ids.push_back(id);
    return ids;
}

// The screen against the picture kept in console/alerts/tests/reference/ (written afresh from a
// run when TARVEX_UPDATE_REFERENCES is set): a pixel counts as changed beyond a channel
// difference of 48 (glyph shading differs between font builds), and at most one in a thousand
// may change; a panel row or a column drawn wrong changes far more.
void ExpectRulePageLikeReference(tarvex::display::HeadlessDisplay& display,
                                 const std::string& name) {
    // Paints still waiting must reach the screen first, or the picture would show the state before
    // the last click.
    display.PumpUntilIdle();
    const frame_shots::Picture shown = frame_shots::Compose(display);
    const frame_shots::Picture reference =
        frame_shots::Reference(shown, "console/alerts/tests/reference", name);
    // Ends the comparison here when there is no picture to compare with.
    ASSERT_FALSE(reference.empty()) << "no reference " << name;
    POINT first{-1, -1};
    // For a picture of 900 by 600 this allows 540000 / 1000 = 540 changed pixels.
    EXPECT_LE(frame_shots::CountDiffering(shown, reference, 48, &first),
              shown.width * shown.height / 1000)
        << name << ": pixels differ from the reference, the first at " << first.x << "," << first.y;
}

// Runs real page windows on the headless display against a server of its own. The modal parts
// (messages, rule dialogs, export, popup menu) are replaced by hooks that record the call and
// return what the test has set beforehand, so no test waits for a user.
class RulePagesTest : public alerts_test::AlertDialogTest {
protected:
    RulePagesTest() : AlertDialogTest(900, 600) {}
    void SetUp() override {
        AlertDialogTest::SetUp();
        servers_ = std::make_unique<alerts_test::AlertServers>();
        SetDataHost(&host_);
        // Stores made or read through the host must reach this test's server, whose port is known
        // once it has started.
        host_.webPort = servers_->web().port();
        ASSERT_EQ(RegisterCommandBars(), 1);
    }
    void TearDown() override {
        // The pages must go while the rule stores still exist, since their rows and panel point
        // into them. The stores are declared after the pages and would otherwise be destroyed
        // first.
        syslog_.reset();
        traps_.reset();
        // The document's stores, when a test used them.
        CHqBaseApp::DeleteInstance();
        ClearDocumentSlotTypes();
        servers_.reset();
        AlertDialogTest::TearDown();
        ReleaseCommandBars();
    }
    // A template because both page classes have the same hooks. They are set before the window is
    // created, so nothing that happens during or after creation can open a real message box.
    template <class Page>
    void Script(Page& page) {
        page.m_notice = [this](const std::string& text, const std::string& caption, int type) {
            // A message is kept as "text|caption|type"; answer_ is what the page takes for the
            // button pressed.
            notices_.push_back(text + "|" + caption + "|" + std::to_string(type));
            return answer_;
        };
        page.m_exportExcel = [this](const std::string& title, CDSListCtrl& list) {
            // Keeps the title and the number of rows, such as "title:3", in place of writing a
            // spreadsheet.
            exports_.push_back(title + ":" + std::to_string(list.GetItemCount()));
        };
        page.m_popupMenu = [this](POINT) { ++menus_; };
        // The window is created visible because the pages ignore commands while hidden.
        ASSERT_TRUE(page.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 880, 560),
                                  nullptr, 0));
        page.SetTitleText(host_.LoadText(32830).c_str());
    }
    CHqSyslogSetView& SyslogPage() {
        syslog_ = std::make_unique<CHqSyslogSetView>();
        // Gives the page the fixture's own store in place of the document's, so a test can look
        // into it and change it directly. A test of the shared stores overwrites this hook.
        syslog_->m_store = [this] { return &syslogStore_; };
        syslog_->m_runDialog = [this](SyslogRule& rule, bool edit) {
            // Records the rule's id for an edit and 0 for an add. It is noted before the Cancel
            // check, so an empty edits_ proves that the dialog was not even opened.
            edits_.push_back(edit ? rule.m_nId : 0);
            // False plays the Cancel button: the rule is returned untouched.
            if (!dialogOk_) return false;
            dialogWrite_(rule);
            return true;
        };
        Script(*syslog_);
        return *syslog_;
    }
    CHqSnmpTrapSetView& TrapPage() {
        traps_ = std::make_unique<CHqSnmpTrapSetView>();
        traps_->m_store = [this] { return &trapStore_; };
        traps_->m_runDialog = [this](SnmpTrapRule& rule, bool) {
            if (!dialogOk_) return false;
            trapWrite_(rule);
            return true;
        };
        Script(*traps_);
        return *traps_;
    }
    // A real click (or right click) on a row of a page's list.
    void ClickRow(CDSListCtrl& list, int row, int button = 0) {
        RECT r;
        ASSERT_TRUE(list.GetItemRect(row, r));
        // Aims 20 pixels in from the row's left edge and at half its height, then converts to
        // screen coordinates, which the display's clicks use.
        POINT p{r.left + 20, (r.top + r.bottom) / 2};
        ::ClientToScreen(list.m_hWnd, &p);
        display_->Click(p.x, p.y, button);
        // The click is handled through the message queue; without this the caller would read the
        // selection from before it.
        display_->PumpUntilIdle();
    }
    void Select(CDSListCtrl& list, std::initializer_list<int> rows) {
        // Clears every row before setting the wanted ones, so the selection is exactly the given
        // list and no earlier click remains in it.
        for (int i = 0; i < list.GetItemCount(); ++i) list.SetItemState(i, 0, LVIS_SELECTED);
        for (int row : rows) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    // The form a refusal takes in notices_: the text, an empty caption and type 0, which gives
    // "text||0".
    std::string Refusal(int text) { return host_.LoadText(text) + "||0"; }

    std::unique_ptr<alerts_test::AlertServers> servers_;
    std::unique_ptr<CHqSyslogSetView> syslog_;
    std::unique_ptr<CHqSnmpTrapSetView> traps_;
    SyslogRuleStore syslogStore_;
    SnmpTrapRuleStore trapStore_;
    std::vector<std::string> notices_;
    std::vector<std::string> exports_;
    std::vector<int> edits_;
    // 1 is IDOK, so questions are confirmed unless a test sets 2, IDCANCEL.
    int answer_ = 1;
    int menus_ = 0;
    bool dialogOk_ = true;
    std::function<void(SyslogRule&)> dialogWrite_ = [](SyslogRule&) {};
    std::function<void(SnmpTrapRule&)> trapWrite_ = [](SnmpTrapRule&) {};
};

// Creating the page lists nothing; rows appear when the fill message arrives. The message may come
// again each time the page is shown, so a second one must leave the three rows as they are.
TEST_F(RulePagesTest, TheFirstShowReadsTheStoreAndASecondAddsNoRow) {
    CHqSyslogSetView& page = SyslogPage();
    EXPECT_EQ(page.List().GetItemCount(), 0);
    page.SendMessage(CHqRuleSetView::kFillMessage, 0, 0);
    EXPECT_EQ(Names(page.List()),
              (std::vector<std::string>{"Login failures", "Disk errors", "Everything"}));
    EXPECT_EQ(syslogStore_.m_strServer, "127.0.0.1");
    // Rows follow the ids 5, 7 and 12, so row 1 is rule 7. The pointers must be equal: the page
    // holds no copies, which is why a rule's removal from the store has to reach the list and the
    // panel.
    EXPECT_EQ(page.RuleAt(1), syslogStore_.m_rules.at(7).get()) << "rows point into the store";
    EXPECT_EQ(page.List().GetItemText(2, 1), "ALL");
    EXPECT_EQ(page.List().GetItemText(0, 4), host_.LoadText(33225));
    EXPECT_EQ(page.List().GetItemText(1, 5), host_.LoadText(34126));
    page.SendMessage(CHqRuleSetView::kFillMessage, 0, 0);
    EXPECT_EQ(page.List().GetItemCount(), 3);
    // Facility and level sort by their codes: Kernel (0), Auth (4), ALL (24).
    page.List().SortByColumn(1, FALSE);
    // Sorted by the shown text, "ALL" would come first; by code it is 24 and comes last.
    EXPECT_EQ(Names(page.List()),
              (std::vector<std::string>{"Disk errors", "Login failures", "Everything"}));
    // A code beyond the tables leaves its cell empty.
    SyslogRule odd;
    // Facility and level keep the values a new rule has, which the tables do not name.
    odd.m_nId = 40;
    odd.m_strName = "Odd";
    page.List().DeleteAllItems();
    // Id 40 comes after 12, hence row 3. The server has no such rule, so its row also shows that a
    // fill over a store already read lists what the store holds and does not read the server
    // again.
    syslogStore_.m_rules[40] = std::make_unique<SyslogRule>(odd);
    page.SendMessage(CHqRuleSetView::kFillMessage, 0, 0);
    EXPECT_EQ(page.List().GetItemText(3, 1), "");
    EXPECT_EQ(page.List().GetItemText(3, 2), "");
}

// Follows the panel, the selection and the edit command together through a left click, a right
// click and a click on empty space, since the three must agree at each step.
TEST_F(RulePagesTest, ClicksShowTheRuleAndEnableEditAndDelete) {
    CHqSyslogSetView& page = SyslogPage();
    page.SendMessage(CHqRuleSetView::kFillMessage, 0, 0);
    // The item is looked up once and its state read again after the click, so the page has to
    // change this same registered item. Bit 0x1 set means disabled.
    const DSMenuItem* edit = FindCommandBarItem(CHqSyslogSetView::kBarKey, 1);
    ASSERT_NE(edit, nullptr);
    EXPECT_NE(edit->nState & 0x1, 0u) << "nothing selected: edit is off";
    ClickRow(page.List(), 2);
    EXPECT_EQ(page.SelectedRow(), 2);
    EXPECT_EQ(page.InfoView().GetRule(), syslogStore_.m_rules.at(12).get());
    EXPECT_EQ(edit->nState & 0x1, 0u);
    ClickRow(page.List(), 0, 1);  // right click: the menu, then the panel
    EXPECT_EQ(menus_, 1);
    EXPECT_EQ(page.InfoView().GetRule(), syslogStore_.m_rules.at(5).get());
    // A command arriving while hidden does nothing; edit without a selection neither.
    page.ShowWindow(SW_HIDE);
    // Rule 5 is still selected here, so being hidden is the one thing that stops the delete. The
    // empty notices_ shows that not even the question was asked.
    EXPECT_EQ(page.RunCommand(CHqRuleSetView::kCmdDelete), 0);
    EXPECT_TRUE(notices_.empty());
    page.ShowWindow(SW_SHOW);
    ClickRow(page.List(), 0);
    // A click below the rows selects nothing.
    CRect inside;
    page.List().GetWindowRect(&inside);
    // With three rows, a point 10 pixels above the list's lower edge lies in the blank part below
    // them.
    display_->Click(inside.CenterPoint().x, inside.bottom - 10);
    display_->PumpUntilIdle();
    EXPECT_EQ(page.SelectedRow(), -1);
    EXPECT_EQ(page.InfoView().GetRule(), nullptr);
    // The message goes straight to the page, past the disabled bar item, so the page itself has to
    // check for a selection before it opens the dialog.
    page.SendMessage(CHqRuleSetView::kCommandMessage, CHqRuleSetView::kCmdEdit, 0);
    EXPECT_TRUE(edits_.empty());
}

// An add runs from the dialog to the server and then to the store and the list. The test stops it
// at the dialog and at the server in turn and checks that the later steps did not happen.
TEST_F(RulePagesTest, AddedRulesAreListedOnlyWhenTheServerTookThem) {
    CHqSyslogSetView& page = SyslogPage();
    page.SendMessage(CHqRuleSetView::kFillMessage, 0, 0);
    dialogWrite_ = [](SyslogRule& rule) {
        rule.m_strName = "Kernel panics";
        rule.m_nFacility = 0;
        rule.m_nLevel = 0;
    };
    page.SendMessage(CHqRuleSetView::kCommandMessage, CHqRuleSetView::kCmdAdd, 0);
    ASSERT_EQ(page.List().GetItemCount(), 4);
    EXPECT_EQ(page.List().GetItemText(3, 0), "Kernel panics");
    // The new rule takes the id after the highest one, 12, and so gets 13. Its row goes to the end
    // and points at the stored rule, not at the copy the dialog filled.
    EXPECT_EQ(StoredIds(syslogStore_), (std::vector<int>{5, 7, 12, 13}));
    EXPECT_EQ(page.RuleAt(3), syslogStore_.m_rules.at(13).get());
    // Cancel adds nothing; a server that refuses lists nothing and says so.
    dialogOk_ = false;
    page.SendMessage(CHqRuleSetView::kCommandMessage, CHqRuleSetView::kCmdAdd, 0);
    dialogOk_ = true;
    // Sends the next request to a port where the test runs no server, so the add fails after the
    // dialog was confirmed.
    syslogStore_.m_nWebPort = 1;
    page.SendMessage(CHqRuleSetView::kCommandMessage, CHqRuleSetView::kCmdAdd, 0);
    EXPECT_EQ(page.List().GetItemCount(), 4);
    EXPECT_EQ(syslogStore_.m_rules.size(), 4u);
    // The whole list is compared: one message for the failed add, and none for the successful or
    // the cancelled one.
    EXPECT_EQ(notices_, std::vector<std::string>{Refusal(CHqRuleSetView::kTextAddRefused)});
}

// The dialog must work on a copy of the rule. If it wrote into the stored one, a refused edit
// would leave the console showing values the server does not have.
TEST_F(RulePagesTest, AnEditChangesTheStoredRuleOnlyOnceTheServerTookIt) {
    CHqSyslogSetView& page = SyslogPage();
    page.SendMessage(CHqRuleSetView::kFillMessage, 0, 0);
    dialogWrite_ = [](SyslogRule& rule) { rule.m_strName = "Disk faults"; };
    ClickRow(page.List(), 1);
    page.SendMessage(CHqRuleSetView::kCommandMessage, CHqRuleSetView::kCmdEdit, 0);
    // Row 1 is rule 7, and the dialog received that id rather than the row number.
    EXPECT_EQ(edits_, std::vector<int>{7});
    EXPECT_EQ(page.List().GetItemText(1, 0), "Disk faults");
    EXPECT_EQ(syslogStore_.m_rules.at(7)->m_strName, "Disk faults");

    // Refused: the dialog's changes stay out of the store and the list.
    dialogWrite_ = [](SyslogRule& rule) { rule.m_strName = "Lost"; };
    syslogStore_.m_nWebPort = 1;
    // No new click is needed: the row is still selected after the first edit, or this command
    // would end without the refusal expected below.
    page.SendMessage(CHqRuleSetView::kCommandMessage, CHqRuleSetView::kCmdEdit, 0);
    EXPECT_EQ(syslogStore_.m_rules.at(7)->m_strName, "Disk faults");
    EXPECT_EQ(page.List().GetItemText(1, 0), "Disk faults");
    EXPECT_EQ(notices_, std::vector<std::string>{Refusal(CHqRuleSetView::kTextEditRefused)});
    // Cancel touches nothing.
    syslogStore_.m_nWebPort = servers_->web().port();
    dialogOk_ = false;
    page.SendMessage(CHqRuleSetView::kCommandMessage, CHqRuleSetView::kCmdEdit, 0);
    EXPECT_EQ(syslogStore_.m_rules.at(7)->m_strName, "Disk faults");
}

// Covers the question, a selection with gaps, a rule shown in the panel while it is deleted, and a
// delete that succeeds for some of the rows and not for others.
TEST_F(RulePagesTest, DeletesTakeTheSelectedRowsTheServerDeletedAndFreeThePanelsRule) {
    CHqSyslogSetView& page = SyslogPage();
    page.SendMessage(CHqRuleSetView::kFillMessage, 0, 0);
    // Two more rules: five rows.
    for (const char* name : {"Fourth", "Fifth"}) {
        dialogWrite_ = [name](SyslogRule& rule) {
            rule.m_strName = name;
            rule.m_nFacility = 1;
            rule.m_nLevel = 1;
        };
        page.SendMessage(CHqRuleSetView::kCommandMessage, CHqRuleSetView::kCmdAdd, 0);
    }
    // The rows are now 5, 7, 12, 13 and 14 by id, with "Fourth" as 13 and "Fifth" as 14.
    ASSERT_EQ(page.List().GetItemCount(), 5);
    // Cancel in the question changes nothing.
    Select(page.List(), {0, 2, 4});
    // IDCANCEL, the answer that must stop the delete before any request.
    answer_ = 2;
    page.SendMessage(CHqRuleSetView::kCommandMessage, CHqRuleSetView::kCmdDelete, 0);
    EXPECT_EQ(page.List().GetItemCount(), 5);
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0], host_.LoadText(CHqRuleSetView::kTextDeleteQuestion) + "|" +
                               host_.LoadText(CHqSyslogSetView::kTextDeleteCaption) + "|1");
    // The panel shows a rule that is about to go: it must not draw it once freed.
    ClickRow(page.List(), 4);
    // Rows 0, 2 and 4 are rules 5, 12 and 14. Each removal moves the rows below it up by one, so
    // working through the old row numbers from the top would hit the wrong rules.
    Select(page.List(), {0, 2, 4});
    answer_ = 1;
    page.SendMessage(CHqRuleSetView::kCommandMessage, CHqRuleSetView::kCmdDelete, 0);
    EXPECT_EQ(Names(page.List()), (std::vector<std::string>{"Disk errors", "Fourth"}));
    EXPECT_EQ(StoredIds(syslogStore_), (std::vector<int>{7, 13}));
    // The panel was showing rule 14, which no longer exists, so its pointer must have been dropped
    // along with the rule.
    EXPECT_EQ(page.InfoView().GetRule(), nullptr);
    EXPECT_EQ(page.SelectedRow(), -1);
    // Forces a paint at once, so that a pointer left behind to the freed rule would be used here
    // and not at some later time.
    page.InfoView().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    SyslogRuleStore server;
    // A second store read afresh from the server shows that the rules are gone there too, not just
    // from the page's own copy.
    ReadSyslogConfig(server, "127.0.0.1", servers_->web().port());
    EXPECT_EQ(StoredIds(server), (std::vector<int>{7, 13}));

    // A rule the server no longer has stays listed and in the store, and the page says so once.
    syslogStore_.m_rules[50] = std::make_unique<SyslogRule>();
    // Rule 50 exists in the page's store alone. The refilled list holds 7, 13 and 50, and the
    // server can delete the first two of them.
    syslogStore_.m_rules[50]->m_nId = 50;
    page.List().DeleteAllItems();
    page.SendMessage(CHqRuleSetView::kFillMessage, 0, 0);
    Select(page.List(), {0, 1, 2});
    // Drops the earlier questions, so the count below covers this one delete.
    notices_.clear();
    page.SendMessage(CHqRuleSetView::kCommandMessage, CHqRuleSetView::kCmdDelete, 0);
    EXPECT_EQ(page.List().GetItemCount(), 1);
    EXPECT_EQ(StoredIds(syslogStore_), (std::vector<int>{50}));
    // One question and one refusal. Rules 7 and 13 were deleted even though 50 failed, so a
    // failure does not undo or stop the others.
    ASSERT_EQ(notices_.size(), 2u);
    EXPECT_EQ(notices_[1], Refusal(CHqRuleSetView::kTextDeleteRefused));
}

// Unlike a repeated fill, a refresh empties the store and reads the server again, which frees
// every rule the rows and the panel point at.
TEST_F(RulePagesTest, ARefreshShowsWhatTheServerHoldsNow) {
    CHqSyslogSetView& page = SyslogPage();
    page.SendMessage(CHqRuleSetView::kFillMessage, 0, 0);
    // Puts rule 5 in the panel, the very rule that is about to disappear from the server.
    ClickRow(page.List(), 0);
    // Another console deletes rule 5 and adds one.
    SyslogRuleStore other;
    // A separate store on the same server plays the other console; the page's store knows nothing
    // of its changes until the refresh.
    ReadSyslogConfig(other, "127.0.0.1", servers_->web().port());
    ASSERT_TRUE(RemoveSyslogConfig(other, 5));
    SyslogRule added;
    added.m_strName = "From elsewhere";
    ASSERT_NE(AddSyslogConfig(other, added), nullptr);
    page.SendMessage(CHqRuleSetView::kCommandMessage, CHqRuleSetView::kCmdRefresh, 0);
    EXPECT_EQ(Names(page.List()),
              (std::vector<std::string>{"Disk errors", "Everything", "From elsewhere"}));
    EXPECT_EQ(page.InfoView().GetRule(), nullptr) << "the panel's rule was freed by the clear";
    // Export: the rows, or a message for an empty list.
    page.SendMessage(CHqRuleSetView::kCommandMessage, CHqRuleSetView::kCmdExport, 0);
    EXPECT_EQ(exports_,
              std::vector<std::string>{host_.LoadText(CHqRuleSetView::kTextExportTitle) + ":3"});
    page.List().DeleteAllItems();
    page.SendMessage(CHqRuleSetView::kCommandMessage, CHqRuleSetView::kCmdExport, 0);
    // A single message in total: the export with three rows gave none, and the one with an empty
    // list called no export.
    EXPECT_EQ(notices_, std::vector<std::string>{Refusal(CHqRuleSetView::kTextEmptyList)});
}

// Of the height of 530 the title takes 30, leaving 500. Six tenths of that, 300, go to the list, 3
// to the splitter, and the remaining 197 to the panel.
TEST_F(RulePagesTest, TheLayoutGivesTheListSixTenthsBelowTheTitle) {
    CHqSyslogSetView& page = SyslogPage();
    page.MoveWindow(0, 0, 800, 530);
    display_->PumpUntilIdle();
    CRect list, splitter, panel;
    page.List().GetWindowRect(&list);
    page.Splitter().GetWindowRect(&splitter);
    page.Panel().GetWindowRect(&panel);
    // Window rectangles are in screen coordinates and have to be converted before they can be
    // compared with positions inside the page.
    page.ScreenToClient(&list);
    page.ScreenToClient(&splitter);
    page.ScreenToClient(&panel);
    EXPECT_EQ(list, CRect(0, 30, 800, 30 + 300));
    EXPECT_EQ(splitter, CRect(0, 330, 800, 333));
    EXPECT_EQ(panel, CRect(0, 333, 800, 530));
    EXPECT_EQ(page.Panel().GetDlgCtrlID(), 200);
    EXPECT_EQ(page.Splitter().GetDlgCtrlID(), 202);
    EXPECT_EQ(page.List().GetDlgCtrlID(), 9050);
}

TEST_F(RulePagesTest, TheCentreMakesBothPagesByTheirCodes) {
    RegisterAlerts();
    // The cast gives null for a page of another class, so two codes registered the wrong way round
    // would fail here.
    EXPECT_NE(dynamic_cast<CHqSyslogSetView*>(MakeCenterPage(FindCenterPageRow(75)).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<CHqSnmpTrapSetView*>(MakeCenterPage(FindCenterPageRow(76)).get()),
              nullptr);
    // The registry outlives the test, so it is emptied to keep these pages out of later ones.
    ClearCenterPageRegistry();
}

TEST_F(RulePagesTest, BothPagesWithThePanelForEachWayOfMatchingInBothLanguages) {
    // The Windows locale ids for English (United States) and Chinese (simplified, China).
    for (LCID locale : {1033, 2052}) {
        const std::string language = locale == 1033 ? "en" : "zh";
        UseLanguage(locale);
        // The store belongs to the fixture and outlives the page, so the rules left by the
        // previous language are cleared before the new page fills.
        ClearSyslogConfigs(syslogStore_);
        CHqSyslogSetView& page = SyslogPage();
        page.SendMessage(CHqRuleSetView::kFillMessage, 0, 0);
        // Used in the picture names: entry 0 goes with the rule in row 0, and so on.
        const char* ways[] = {"plain", "repeat", "pair"};
        for (int row = 0; row < 3; ++row) {
            ClickRow(page.List(), row);
            const std::vector<int>& heights = page.InfoView().RowHeights();
            ASSERT_EQ(heights.size(), 9u);
            // 22 is the height of a row whose value fits on one line, so no value of the sample
            // rules wraps in either language.
            for (int h : heights) EXPECT_EQ(h, 22);
            Shot("syslog-rules-" + std::string(ways[row]) + "-" + language);
            // Of the syslog pictures, the pair rule in English is the one compared with a
            // reference.
            if (row == 2 && locale == 1033)
                ExpectRulePageLikeReference(*display_, "syslog-rules-pair-en");
        }
        // Takes the window off the display, where the trap page opens at the same place and size.
        page.DestroyWindow();

        ClearSnmpTrapConfigs(trapStore_);
        CHqSnmpTrapSetView& traps = TrapPage();
        traps.SendMessage(CHqRuleSetView::kFillMessage, 0, 0);
        // The two sample rules. In the second language the count also shows that the added rule is
        // gone from the server.
        ASSERT_EQ(traps.List().GetItemCount(), 2);
        // A rule whose id list is far wider than the value column wraps and pushes down the row
        // below it.
        trapWrite_ = [](SnmpTrapRule& rule) {
            rule.m_strName = "Many devices";
            rule.m_strKey = "authenticationFailure";
            // 9 ids of 6 characters, 51 of 7 and 59 separators of 2 make 54 + 357 + 118 = 529
            // characters on one row.
            for (int i = 1; i <= 60; ++i) rule.m_includeIds.insert("1.SD." + std::to_string(i));
        };
        traps.SendMessage(CHqRuleSetView::kCommandMessage, CHqRuleSetView::kCmdAdd, 0);
        ASSERT_EQ(traps.List().GetItemCount(), 3);
        ClickRow(traps.List(), 0);
        // Five rows, one for each value of a trap rule, none of them wrapped yet.
        EXPECT_EQ(traps.InfoView().RowHeights(), std::vector<int>(5, 22));
        Shot("snmptrap-rules-" + language);
        ClickRow(traps.List(), 2);
        const std::vector<int> heights = traps.InfoView().RowHeights();
        ASSERT_EQ(heights.size(), 5u);
        // Row 3 holds the included ids. Each further line adds 12 to the 22 of a single line, so
        // three lines would give 46; a remainder would mean a line cut in part.
        EXPECT_GT(heights[3], 22);
        EXPECT_EQ((heights[3] - 22) % 12, 0);
        // The row below keeps its own height; wrapping moves it down but does not stretch it.
        EXPECT_EQ(heights[4], 22);
        Shot("snmptrap-rules-wrapped-" + language);
        if (locale == 2052) ExpectRulePageLikeReference(*display_, "snmptrap-rules-wrapped-zh");
        traps.DestroyWindow();
        // Leave the server as it was for the next language.
        SnmpTrapRuleStore server;
        ReadSnmpTrapConfig(server, "127.0.0.1", servers_->web().port());
        for (const auto& [id, rule] : server.m_rules)
            if (rule->m_strName == "Many devices") RemoveSnmpTrapConfig(server, id);
    }
}

TEST_F(RulePagesTest, TheDocumentKeepsOneStoreOfEachKindForTheLogin) {
    // Made for the login's server and port, so that a save before any read goes there.
    RegisterRuleStoreSlots();
    // No read happens before the add below, so the address has to come from the host when the
    // store is made. A null result there would mean the request went elsewhere.
    std::unique_ptr<SyslogRuleStore> store = MakeSyslogRuleStore();
    EXPECT_EQ(store->m_strServer, "127.0.0.1");
    EXPECT_EQ(store->m_nWebPort, servers_->web().port());
    SyslogRule rule;
    rule.m_strName = "Before any read";
    EXPECT_NE(AddSyslogConfig(*store, rule), nullptr);
    ClearDocumentSlotTypes();
}

// Reads the rules through the dialogs, changes them through the pages, and reads them again. If
// either side kept a copy of its own, the second reading would show the old rules.
TEST_F(RulePagesTest, TheDevicesDialogsSeeWhatThePagesChangedInTheDocumentsStores) {
    // The pages and the syslog device and monitor dialogs read one copy of the rules: a dialog
    // opened before a change on a page (which fills the store) sees the change when opened
    // again, and never lists a rule the page deleted.
    RegisterRuleStoreSlots();
    // Opens a new dialog on each call, copies the rule ids of its rows out while it is running,
    // and closes it with Cancel so that nothing is saved.
    const auto deviceRows = [this] {
        ConfigSyslogRequest request;
        CConfigSyslogDlg dialog(request);
        std::vector<int> rows;
        Run(dialog, {[&rows](CConfigSyslogDlg& d) {
                rows = d.RowRules();
                d.EndDialog(IDCANCEL);
            }});
        return rows;
    };
    // Lists what the monitor dialog would offer as "id:name", for traps or for syslog rules.
    const auto monitorSets = [](bool traps) {
        std::vector<std::string> names;
        for (const auto& [id, name] : CMonitorDialog::ServerSource().ruleSets(traps))
            names.push_back(std::to_string(id) + ":" + name);
        return names;
    };
    // Opened before any page exists, so this dialog is what fills the document's store.
    EXPECT_EQ(deviceRows(), (std::vector<int>{5, 7, 12}));
    EXPECT_EQ(monitorSets(false),
              (std::vector<std::string>{"5:Login failures", "7:Disk errors", "12:Everything"}));
    const std::vector<std::string> traps = monitorSets(true);
    ASSERT_FALSE(traps.empty());

    CHqSyslogSetView& page = SyslogPage();
    // Replaced after the window is created but before the first fill, so no row has been taken
    // from the fixture's store.
    page.m_store = &ConsoleSyslogRules;
    page.SendMessage(CHqRuleSetView::kFillMessage, 0, 0);
    EXPECT_EQ(page.List().GetItemCount(), 3) << "the page lists the rules the dialogs read";
    // The same object and not an equal one: page and dialogs share the rules themselves.
    EXPECT_EQ(page.RuleAt(1), ConsoleSyslogRules()->m_rules.at(7).get());
    dialogWrite_ = [](SyslogRule& rule) {
        rule.m_strName = "Kernel panics";
        rule.m_nFacility = 0;
        rule.m_nLevel = 0;
    };
    page.SendMessage(CHqRuleSetView::kCommandMessage, CHqRuleSetView::kCmdAdd, 0);
    dialogWrite_ = [](SyslogRule& rule) { rule.m_strName = "Disk faults"; };
    // Row 1 is rule 7, which gets the new name; row 0, selected next, is rule 5, which is deleted.
    // With the added 13 that leaves 7, 12 and 13.
    ClickRow(page.List(), 1);
    page.SendMessage(CHqRuleSetView::kCommandMessage, CHqRuleSetView::kCmdEdit, 0);
    Select(page.List(), {0});
    page.SendMessage(CHqRuleSetView::kCommandMessage, CHqRuleSetView::kCmdDelete, 0);
    ASSERT_EQ(Names(page.List()),
              (std::vector<std::string>{"Disk faults", "Everything", "Kernel panics"}));
    EXPECT_EQ(deviceRows(), (std::vector<int>{7, 12, 13}));
    EXPECT_EQ(monitorSets(false),
              (std::vector<std::string>{"7:Disk faults", "12:Everything", "13:Kernel panics"}));

    CHqSnmpTrapSetView& trapPage = TrapPage();
    trapPage.m_store = &ConsoleSnmpTrapRules;
    trapPage.SendMessage(CHqRuleSetView::kFillMessage, 0, 0);
    // Compared with what the dialogs listed before, so the check does not depend on how many
    // sample trap rules there are.
    EXPECT_EQ(trapPage.List().GetItemCount(), static_cast<int>(traps.size()));
    trapWrite_ = [](SnmpTrapRule& rule) { rule.m_strName = "Link down"; };
    trapPage.SendMessage(CHqRuleSetView::kCommandMessage, CHqRuleSetView::kCmdAdd, 0);
    const std::vector<std::string> after = monitorSets(true);
    ASSERT_EQ(after.size(), traps.size() + 1);
    // Compares from the colon on, since the id is the server's choice; a new rule is expected last
    // in the list.
    EXPECT_EQ(after.back().substr(after.back().find(':')), ":Link down");
}

}  // namespace rule_pages_test
