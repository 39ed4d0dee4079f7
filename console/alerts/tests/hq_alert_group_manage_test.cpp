// The alert groups page over a small collection: which groups are listed and how their rows look,
// the bar's items for each selection and right, and what the page asks the event tree and the
// alert rules page to do for its commands and a double click.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "alert_dialog_fixture.h"
#include "alert_page_recorder.h"
#include "console/alerts/alert_group.h"
#include "console/alerts/hq_alert_group_manage.h"
#include "console/frame/command_bar_registry.h"
#include "skin/controls/ds_menu_item.h"

namespace hq_alert_group_manage_test {

using alerts::CAlertGroup;
using alerts::HqAlertGroupManage;
using alerts_test::PageMessage;
using alerts_test::PageRecorder;

// The numbers given to the two recorders. They come back as PageMessage::code and tell which
// window got a message, since both write to one journal.
constexpr int kTree = 8;
constexpr int kRules = 52;
// The group that m_canView refuses. The right to operate it is still granted in operable_, so its
// absence from the list can come only from the missing right to view.
constexpr int kHiddenGroup = 9;

// The page runs against callbacks that read the fixture's members, and two recorders stand where
// the event tree and the rules page would be. Tests set rights and answers in the members and read
// the outcome from journal_ and asked_.
class AlertGroupPageTest : public alerts_test::AlertDialogTest {
protected:
    AlertGroupPageTest() : AlertDialogTest(900, 600) {}
    void SetUp() override {
        AlertDialogTest::SetUp();
        ASSERT_EQ(RegisterCommandBars(), 1);
        // The flags are AlertDisable values, one rule for each: Servers has three disabled rules,
        // Network none at all, Mixed one enabled and one disabled.
        servers_ = AddGroup("Servers", 3, {1, 1, 1});
        network_ = AddGroup("Network", 5, {});
        mixed_ = AddGroup("Mixed", 7, {0, 1});
        AddGroup("Finance", kHiddenGroup, {0});
        tree_ = std::make_unique<PageRecorder>(kTree, journal_);
        rules_ = std::make_unique<PageRecorder>(kRules, journal_);
    }
    void TearDown() override {
        // The page's callbacks hand out the recorders' window handles, so the page goes before
        // them. The command bars are released last, after the base teardown.
        page_.reset();
        tree_.reset();
        rules_.reset();
        AlertDialogTest::TearDown();
        ReleaseCommandBars();
    }
    // The collection owns the group; the returned pointer stays good as long as the group is in
    // it. Rule ids start at ten times the group's id plus one, so group 3 gets 31, 32 and 33, and
    // groups of fewer than ten rules cannot collide.
    CAlertGroup* AddGroup(const char* name, int id, std::vector<int> disabled) {
        auto group = std::make_unique<CAlertGroup>(name, id);
        int ruleId = id * 10;
        for (int flag : disabled) {
            auto rule = std::make_unique<alerts::CAlert>();
            rule->AlertId = ++ruleId;
            rule->GroupId = id;
            rule->AlertDisable = flag;
            group->m_alerts.push_back(std::move(rule));
        }
        return collection_.AddGroup(std::move(group));
    }
    // Builds the page with its callbacks in place before the window is created and the load
    // message fills the list. The callbacks capture the fixture, so a later change to operable_ or
    // answer_ takes effect without a new page.
    HqAlertGroupManage& Page() {
        page_ = std::make_unique<HqAlertGroupManage>();
        page_->m_collection = [this] { return &collection_; };
        page_->m_canView = [](int id) { return id != kHiddenGroup; };
        page_->m_canOperate = [this](int id) { return operable_.count(id) > 0; };
        // Takes the place of the message box: it records the question and gives back answer_, so
        // no test waits for a user.
        page_->m_ask = [this](const std::string& text, const std::string&, int type) {
            asked_.push_back(text);
            EXPECT_EQ(type, 4);
            return answer_;
        };
        page_->m_eventTree = [this] { return tree_->m_hWnd; };
        page_->m_rulesPage = [this] { return rules_->m_hWnd; };
        EXPECT_TRUE(page_->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 880, 560),
                                    nullptr, 0));
        page_->SendMessage(HqAlertGroupManage::kLoadMessage, 0, 0);
        return *page_;
    }
    // Makes exactly these groups selected by clearing the rows first, then updates the bar itself,
    // so a test can read the bar's items right away. The groups must be listed, since RowOf gives
    // -1 for one that is not.
    void Select(std::vector<const CAlertGroup*> groups) {
        CDSListCtrl& list = page_->List();
        for (int i = 0; i < list.GetItemCount(); ++i) list.SetItemState(i, 0, LVIS_SELECTED);
        for (const CAlertGroup* group : groups)
            list.SetItemState(page_->RowOf(group), LVIS_SELECTED, LVIS_SELECTED);
        page_->UpdateCommandBar();
    }
    // Gives the bar positions from 0 to 6 whose state has at least one of the given bits. A
    // position without an item is left out, so it looks the same as an item without the bit.
    static std::set<int> Items(int bits) {
        std::set<int> out;
        for (int p = 0; p < 7; ++p) {
            DSMenuItem* item = FindCommandBarItem(HqAlertGroupManage::kBarKey, p);
            if (item != nullptr && (item->nState & bits) != 0) out.insert(p);
        }
        return out;
    }
    // Filters by message number alone, across both recorders and in the order of arrival. The same
    // number can mean different things to the two windows, so a test clears the journal between
    // steps.
    std::vector<PageMessage> Messages(UINT message) const {
        std::vector<PageMessage> out;
        for (const PageMessage& m : journal_)
            if (m.message == message) out.push_back(m);
        return out;
    }

    alerts::CAlertCollection collection_;
    CAlertGroup* servers_ = nullptr;
    CAlertGroup* network_ = nullptr;
    CAlertGroup* mixed_ = nullptr;
    // The ids that m_canOperate grants. The entry -1 is no group but the right on the module
    // itself, which decides over item 0 when nothing is selected.
    std::set<int> operable_ = {-1, 3, 5, 7, kHiddenGroup};
    std::vector<PageMessage> journal_;
    std::unique_ptr<PageRecorder> tree_;
    std::unique_ptr<PageRecorder> rules_;
    std::unique_ptr<HqAlertGroupManage> page_;
    std::vector<std::string> asked_;
    // 6 lets a deletion go ahead, 7 stops it.
    int answer_ = 6;
};

TEST_F(AlertGroupPageTest, VisibleGroupsAreListedWithTheirFolderAndCounts) {
    HqAlertGroupManage& page = Page();
    CDSListCtrl& list = page.List();
    // Four groups are in the collection; the one that may not be viewed is left out.
    ASSERT_EQ(list.GetItemCount(), 3);
    struct Expect {
        CAlertGroup* group;
        const char* name;
        const char* folder;
        int total, enabled, disabled;
    };
    // The folder is gray when a group has rules and none of them is enabled. Network has no rules
    // and therefore stays green, so a test on "enabled equals 0" alone would color it wrongly.
    const Expect expected[] = {
        {servers_, "Servers", "FOLDER_S_GRAY", 3, 0, 3},
        {network_, "Network", "FOLDER_S_GREEN", 0, 0, 0},
        {mixed_, "Mixed", "FOLDER_S_GREEN", 2, 1, 1},
    };
    const std::string pattern = host_.LoadText(33157);
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.name);
        const int row = page.RowOf(e.group);
        ASSERT_GE(row, 0);
        EXPECT_STREQ(list.GetItemText(row, 0), e.name);
        EXPECT_EQ(list.GetCell(row, 1)->m_strImageKey, e.folder);
        char count[256];
        std::snprintf(count, sizeof(count), pattern.c_str(), e.total, e.enabled, e.disabled);
        EXPECT_STREQ(list.GetItemText(row, 2), count);
        // Beside its text the count cell carries the total as a number.
        EXPECT_EQ(list.GetCell(row, 2)->m_values[0].GetInt(), e.total);
    }
    // A group the operator may not see comes in by the event tree's add all the same.
    CAlertGroup* hidden = collection_.FindGroup(kHiddenGroup);
    page.SendMessage(HqAlertGroupManage::kAddMessage, 0, reinterpret_cast<LPARAM>(hidden));
    // The three viewable groups fill rows 0 to 2, so the added one is appended as row 3.
    EXPECT_EQ(page.RowOf(hidden), 3);
    // An update recounts; a delete takes the row out; unknown groups change nothing.
    mixed_->m_alerts[0]->AlertDisable = 1;
    page.SendMessage(HqAlertGroupManage::kUpdateMessage, 0, reinterpret_cast<LPARAM>(mixed_));
    EXPECT_EQ(list.GetCell(page.RowOf(mixed_), 1)->m_strImageKey, "FOLDER_S_GRAY");
    // This group was never added to the collection or the list. Its deletion must leave the 4
    // rows, the three loaded and the one added.
    CAlertGroup stranger("Stranger", 99);
    page.SendMessage(HqAlertGroupManage::kDeleteMessage, 0, reinterpret_cast<LPARAM>(&stranger));
    EXPECT_EQ(list.GetItemCount(), 4);
    page.SendMessage(HqAlertGroupManage::kDeleteMessage, 0, reinterpret_cast<LPARAM>(network_));
    EXPECT_EQ(page.RowOf(network_), -1);
    EXPECT_EQ(list.GetItemCount(), 3);
}

TEST_F(AlertGroupPageTest, TheBarFollowsTheSelectionAndTheRightsOfEachUpdate) {
    Page();
    struct Case {
        const char* name;
        std::vector<const CAlertGroup*> selected;
        std::set<int> operable;
        // Bar positions expected to be hidden and to be disabled; the two are independent, and a
        // hidden item can be disabled as well.
        std::set<int> hidden, disabled;
    };
    // With nothing selected, item 0 is left and needs the right -1. With a selection it gives way
    // to the others: item 5 is hidden when every rule is disabled, item 4 when one is enabled or
    // there are none, and several groups hide both 4's and 5's choice in favor of hiding item 1.
    // One group without the right disables items 0 to 5 for the whole selection.
    const std::vector<Case> cases = {
        {"nothing", {}, {-1, 3, 5, 7}, {1, 2, 3, 4, 5}, {}},
        {"nothing, no right on the module", {}, {3, 5, 7}, {0, 1, 2, 3, 4, 5}, {}},
        {"all disabled", {servers_}, {-1, 3, 5, 7}, {0, 5}, {}},
        {"mixed", {mixed_}, {-1, 3, 5, 7}, {0, 4}, {}},
        {"no rules", {network_}, {-1, 3, 5, 7}, {0, 4}, {}},
        {"one without the right", {mixed_}, {-1, 3, 5}, {0, 4}, {0, 1, 2, 3, 4, 5}},
        // The right of the group chosen next holds again.
        {"the next one with it", {servers_}, {-1, 3, 5}, {0, 5}, {}},
        {"several, one without", {servers_, mixed_}, {-1, 3, 5}, {0, 1}, {0, 1, 2, 3, 4, 5}},
        {"several", {servers_, network_}, {-1, 3, 5}, {0, 1}, {}},
    };
    // The cases share one page and run in this order, so an update also has to undo what the
    // previous case hid or disabled.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        operable_ = c.operable;
        Select(c.selected);
        // Bit 0x10 is the hidden state; 0x3 covers two bits, and either one counts as disabled.
        EXPECT_EQ(Items(0x10), c.hidden);
        EXPECT_EQ(Items(0x3), c.disabled);
    }
}

TEST_F(AlertGroupPageTest, CommandsGoToTheEventTreeAndTheRulesPage) {
    HqAlertGroupManage& page = Page();
    // Switching the rules off: the rules page is handed each group, then each of its rules.
    Select({servers_, mixed_});
    page.SendMessage(HqAlertGroupManage::kCommandMessage, HqAlertGroupManage::kCmdDisableAll, 0);
    std::vector<std::pair<UINT, LPARAM>> toRules;
    // The recorder's number keeps out messages that went to the tree.
    for (const PageMessage& m : journal_)
        if (m.code == kRules) toRules.emplace_back(m.message, m.lParam);
    const auto group = [](CAlertGroup* g) {
        return std::make_pair(UINT{2026}, reinterpret_cast<LPARAM>(g));
    };
    const auto rule = [](CAlertGroup* g, int i) {
        return std::make_pair(
            UINT{2045}, reinterpret_cast<LPARAM>(g->m_alerts[static_cast<std::size_t>(i)].get()));
    };
    // The group message comes again after its rules, so a group with n rules makes n + 2 messages:
    // 4 for Mixed and 5 for Servers, 9 in all.
    EXPECT_EQ(toRules,
              (std::vector<std::pair<UINT, LPARAM>>{
                  group(mixed_), rule(mixed_, 0), rule(mixed_, 1), group(mixed_), group(servers_),
                  rule(servers_, 0), rule(servers_, 1), rule(servers_, 2), group(servers_)}));

    // Deleting asks once, then hands the tree every selected group by its id (the tree's form),
    // the last row first.
    journal_.clear();
    page.SendMessage(WM_COMMAND, HqAlertGroupManage::kCmdDelete, 0);
    // One question for the two groups, not one for each.
    EXPECT_EQ(asked_, (std::vector<std::string>{host_.LoadText(34431)}));
    // The rules page got 2026 with a group's address above; the tree gets it with the group's id.
    // The journal was cleared in between, so these are the tree's alone.
    const std::vector<PageMessage> deletes = Messages(2026);
    ASSERT_EQ(deletes.size(), 2u);
    EXPECT_EQ(deletes[0].lParam, mixed_->m_nGroupId);
    EXPECT_EQ(deletes[1].lParam, servers_->m_nGroupId);
    // The wParam tells the tree what to do: -1 here deletes, while 0 and 1 further down add and
    // edit.
    for (const PageMessage& m : deletes) EXPECT_EQ(m.wParam, static_cast<WPARAM>(-1));
    journal_.clear();
    answer_ = 7;
    page.SendMessage(WM_COMMAND, HqAlertGroupManage::kCmdDelete, 0);
    EXPECT_TRUE(journal_.empty());

    // Add, edit of the remembered group (then forgotten), refresh.
    Select({network_});
    page.SendMessage(HqAlertGroupManage::kCommandMessage, HqAlertGroupManage::kCmdAdd, 0);
    page.SendMessage(HqAlertGroupManage::kCommandMessage, HqAlertGroupManage::kCmdEdit, 0);
    page.SendMessage(HqAlertGroupManage::kCommandMessage, HqAlertGroupManage::kCmdRefresh, 0);
    ASSERT_EQ(journal_.size(), 3u);
    // Adding names no group, so both parameters are 0; editing sends 1 and the id of the selected
    // group, 5.
    EXPECT_EQ(journal_[0].wParam, 0u);
    EXPECT_EQ(journal_[0].lParam, 0);
    EXPECT_EQ(journal_[1].wParam, 1u);
    EXPECT_EQ(journal_[1].lParam, network_->m_nGroupId);
    // Refreshing goes out as an ordinary WM_COMMAND with the command 309.
    EXPECT_EQ(journal_[2].message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(journal_[2].wParam, 309u);
}

TEST_F(AlertGroupPageTest, ADoubleClickSelectsTheGroupInTheTreeThenOpensItsRules) {
    HqAlertGroupManage& page = Page();
    Select({mixed_});
    // The notification is built by hand as the list would send it to its parent, with the row
    // taken from RowOf.
    NMLISTVIEW click{};
    click.hdr.hwndFrom = page.List().m_hWnd;
    click.hdr.code = NM_DBLCLK;
    click.iItem = page.RowOf(mixed_);
    page.SendMessage(WM_NOTIFY, HqAlertGroupManage::kListId, reinterpret_cast<LPARAM>(&click));
    // Pumping first makes sure that a message which was posted rather than sent is in the journal
    // too.
    display_->PumpUntilIdle();
    ASSERT_EQ(journal_.size(), 2u);
    // The order matters: the tree moves to the group by its id before the rules page is handed the
    // group's address.
    EXPECT_EQ(journal_[0].code, kTree);
    EXPECT_EQ(journal_[0].message, 2034u);
    EXPECT_EQ(journal_[0].lParam, mixed_->m_nGroupId);
    EXPECT_EQ(journal_[1].code, kRules);
    EXPECT_EQ(journal_[1].message, 2026u);
    EXPECT_EQ(journal_[1].wParam, 0u);
    EXPECT_EQ(journal_[1].lParam, reinterpret_cast<LPARAM>(mixed_));
}

TEST_F(AlertGroupPageTest, ThePageInBothLanguages) {
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        Page();
        Select({mixed_});
        Shot(std::string("alert-groups-page-") + (locale == 1033 ? "en" : "zh"));
        // The page is gone before the next language is set, so the following one is built entirely
        // in that language.
        page_.reset();
    }
}

}  // namespace hq_alert_group_manage_test
