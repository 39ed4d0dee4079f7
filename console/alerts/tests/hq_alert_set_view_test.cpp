// The alert rules page over the stand-in's sample rules: the rows and their counts, the bar's
// items for each selection and right, and every change going to the alert service first, then
// to the model, the queue "alertmq", the other windows and the operation log, in that order.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "alert_dialog_fixture.h"
#include "alert_document_fixture.h"
#include "alert_page_recorder.h"
#include "alert_servers.h"
#include "console/alerts/alert_event_records.h"
#include "console/alerts/alert_group.h"
#include "console/alerts/email_alert_action.h"
#include "console/alerts/hq_alert_set_view.h"
#include "console/alerts/trap_alert_action.h"
#include "console/common/alert_rules_source.h"
#include "console/core/notice_records.h"
#include "console/core/tree_data.h"
#include "console/data/alert_json_record.h"
#include "console/data/comm_obj.h"
#include "console/frame/command_bar_registry.h"
#include "datalane/datalane.h"
#include "skin/controls/ds_menu_item.h"
#include "testing/http_test_server.h"

namespace hq_alert_set_view_test {

using alerts::CAlert;
using alerts::CAlertGroup;
using alerts::CHqAlertSetView;
using alerts_test::PageMessage;
using alerts_test::PageRecorder;

// Codes the page hands to m_window when it wants another window. CodeOf lists them in the order in
// which SetUp builds the recorders, so a change to that order has to be made in both places.
constexpr int kTree = 8;
constexpr int kGroups = 51;
constexpr int kSendLog = 54;

// Runs the real page against a test service, while the hooks that would open dialogs, ask
// questions, write rules or find other windows are lambdas over the members below. A test sets
// those members as input, runs a command, and then reads the model, the journal, the queue and the
// log.
class AlertRulesPageTest : public alerts_test::AlertDialogTest {
protected:
    AlertRulesPageTest() : AlertDialogTest(900, 600) {}
    void SetUp() override {
        AlertDialogTest::SetUp();
        ASSERT_EQ(RegisterCommandBars(), 1);
        // The port has to be known before the Load, which reads the rules from the service. Groups
        // 1 and 2 of the sample must exist: an ASSERT that fails here ends SetUp, and gtest then
        // skips the test body but still calls TearDown, so TearDown has to cope with a page that
        // was not built.
        host_.webPort = servers.web().port();
        document_ = std::make_unique<alerts_test::AlertDocument>();
        ASSERT_TRUE(collection_.Load("127.0.0.1"));
        servers_ = collection_.FindGroup(1);
        network_ = collection_.FindGroup(2);
        ASSERT_NE(servers_, nullptr);
        ASSERT_NE(network_, nullptr);
        for (int code : {kTree, kGroups, kSendLog})
            recorders_.push_back(std::make_unique<PageRecorder>(code, journal_));
        // The queue is not part of the fixture's state, so messages put there earlier would be
        // counted by the first Queue() of this test.
        ClearQueue();
    }
    void TearDown() override {
        // The page goes first because its hooks use the recorders and the other members through
        // this. The recorders' windows follow while the base fixture is still up, and the document
        // and the command bars are released after that.
        page_.reset();
        recorders_.clear();
        AlertDialogTest::TearDown();
        document_.reset();
        ReleaseCommandBars();
    }
    // Replaces any page built before and returns a reference that holds until the next call or
    // page_.reset(). The hooks are set before CreateEx so that code run by the window's creation
    // already finds them, and the group is shown last, when the list exists.
    CHqAlertSetView& Page(CAlertGroup* group) {
        page_ = std::make_unique<CHqAlertSetView>();
        CHqAlertSetView& page = *page_;
        page.m_collection = [this] { return &collection_; };
        page.m_canOperate = [this](int id) { return operable_.count(id) > 0; };
        // Plays the rule dialog. An empty dialogAnswer_ means cancelled; otherwise the function
        // edits the rule it is given and the hook reports OK. The chosen group is overwritten with
        // chosenGroup_, which is null unless a test sets it, as the test for an object's rule
        // does.
        page.m_editRule = [this](CAlert& rule, CHqAlertSetView::EditMode mode, TreeData* node,
                                 CAlertGroup*& chosen) {
            modes_.push_back(mode);
            if (!dialogAnswer_) return false;
            dialogAnswer_(rule, node);
            chosen = chosenGroup_;
            return true;
        };
        page.m_testRule = [this](int id) { tested_.push_back(id); };
        // With writes_ false the hook returns 0 without touching the key, which is how a test gets
        // a rule that could not be written. Otherwise the result is that of CAlert::Save on a key
        // opened for this one call.
        page.m_saveRule = [this](CAlert& rule) {
            if (!writes_) return 0;
            alerts_test::IniKey key;
            return CAlert::Save(key.handle, rule);
        };
        page.m_notice = [this](const std::string& text, const std::string&, int) {
            notices_.push_back(text);
            return answer_;
        };
        page.m_operateLog = [this](int type, const std::string& text) {
            logged_.emplace_back(type, text);
        };
        page.m_monitorTypeCount = [] { return 20; };
        page.m_currentNode = [] { return nullptr; };
        page.m_server = [] { return std::string("127.0.0.1"); };
        // Finds a recorder by its code and skips one without a window. A code that has no recorder
        // gives null, as for a page that is not open.
        page.m_window = [this](int code) -> HWND {
            for (const auto& r : recorders_)
                if (r->m_hWnd && code == CodeOf(*r)) return r->m_hWnd;
            return nullptr;
        };
        EXPECT_TRUE(page.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 880, 560),
                                  nullptr, 0));
        // SendMessage returns after the page has handled the message, so the rows are filled when
        // the caller gets the reference. The group travels as its address in lParam.
        page.SendMessage(CHqAlertSetView::kShowGroupMessage, 0, reinterpret_cast<LPARAM>(group));
        return page;
    }
    // The code follows from the recorder's place in recorders_: the one at index 1, for example,
    // is 51. A recorder that is not in the vector gives -1, which matches none of the codes.
    int CodeOf(const PageRecorder& r) const {
        for (std::size_t i = 0; i < recorders_.size(); ++i)
            if (recorders_[i].get() == &r) return std::vector<int>{kTree, kGroups, kSendLog}[i];
        return -1;
    }
    // Clears every row before marking the wanted ones, so the selection is exactly the given rows
    // whatever was selected before. The bar is updated by hand at the end, for the whole selection
    // and for the rights as they are at that moment; a test that changes operable_ calls this
    // again to see the effect.
    void Select(std::vector<int> rows) {
        CDSListCtrl& list = page_->List();
        for (int i = 0; i < list.GetItemCount(); ++i) list.SetItemState(i, 0, LVIS_SELECTED);
        for (int row : rows) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        page_->UpdateCommandBar();
    }
    // Collects the positions from 0 to 11 whose state has at least one of the given bits; entries
    // of kind 256 are left out. The tests ask with 0x10 for hidden items and with 0x3 for disabled
    // ones. The two are separate, so an item can be in both sets.
    static std::set<int> Items(int bits) {
        std::set<int> out;
        for (int p = 0; p < 12; ++p) {
            DSMenuItem* item = FindCommandBarItem(CHqAlertSetView::kBarKey, p);
            if (item != nullptr && item->nKind != 256 && (item->nState & bits) != 0) out.insert(p);
        }
        return out;
    }
    // Reads by popping, so each call empties the queue and the next one returns just what was sent
    // since. A body that is not a string comes out as "", and a queue that cannot be opened gives
    // an empty list.
    std::vector<std::pair<std::string, std::string>> Queue() {
        std::vector<std::pair<std::string, std::string>> out;
        void* queue = reinterpret_cast<void*>(-1);
        if (OpenMQ("127.0.0.1", alerts::kAlertQueue, "", queue, 1, 4) != 1) return out;
        vorn::VariableData body;
        std::string label;
        std::int64_t time = 0;
        while (PopMQMessage(queue, body, label, time, 0) == 1)
            out.emplace_back(label, body.GetType() == 1 ? body.GetString() : "");
        CloseZQHandle(queue);
        return out;
    }
    void ClearQueue() { Queue(); }
    // Reduces the journal to window code and message number, in order of arrival. Parameters are
    // left out; a test that cares about wParam looks into journal_ itself.
    std::vector<std::pair<int, UINT>> Sent() const {
        std::vector<std::pair<int, UINT>> out;
        for (const PageMessage& m : journal_) out.emplace_back(m.code, m.message);
        return out;
    }

    // Declared first and therefore destroyed last among these members, so the service is still
    // there while the rest is taken down.
    alerts_test::AlertServers servers;
    // The document is given the bare address of this object. The fixture keeps it alive until
    // after TearDown has released the document.
    std::unique_ptr<CCommObj> lone_;
    std::unique_ptr<alerts_test::AlertDocument> document_;
    alerts::CAlertCollection collection_;
    // Both point into collection_, which owns the groups and their rules. They are looked up once
    // in SetUp, so the tests must not remove these groups.
    CAlertGroup* servers_ = nullptr;
    CAlertGroup* network_ = nullptr;
    // Ids of the groups the operator may change. The hook looks here at every question, so a test
    // can grant or take a right between two commands without building a new page.
    std::set<int> operable_ = {1, 2};
    // One journal for all recorders, which keeps the order of messages between different windows
    // and not just within one.
    std::vector<PageMessage> journal_;
    std::vector<std::unique_ptr<PageRecorder>> recorders_;
    std::unique_ptr<CHqAlertSetView> page_;
    std::vector<CHqAlertSetView::EditMode> modes_;
    std::function<void(CAlert&, TreeData*)> dialogAnswer_;
    CAlertGroup* chosenGroup_ = nullptr;
    bool writes_ = true;
    std::vector<int> tested_;
    std::vector<std::string> notices_;
    std::vector<std::pair<int, std::string>> logged_;
    // The reply to each question of the page, in the numbers of the Windows message box: 6 is Yes
    // and 7 is No.
    int answer_ = 6;
};

TEST_F(AlertRulesPageTest, RowsShowTheRulesStateDevicesTypesAndActions) {
    // Four scope entries but two devices: 1.SD.1 is named directly and again through its Cpu
    // monitor, the Ping monitor stands for 1.SG.1.SD.5, and 9.SD.9 adds nothing to the count. The
    // cell's own value is checked below as 4, the number of entries, while its text is "2".
    CAlert* windows = servers_->m_alerts[0].get();
    windows->Scope = {"1.SD.1", "1.SG.1.SD.5.SubMonitor.Ping_1", "1.SD.1.SubMonitor.Cpu_1",
                      "9.SD.9"};
    // Under condition 2 the listed types are the ones left out. The hook says there are 20 types,
    // three are listed here, and the column shows 20 - 3 = 17.
    windows->TplCondition = 2;
    windows->TplId = {"Cpu", "Ping", "Disk"};
    windows->m_actions.clear();
    windows->m_actions.push_back(alerts::NewAlertAction(kActionEmail));
    windows->m_actions.push_back(alerts::NewAlertAction(kActionEmail));
    windows->m_actions.push_back(alerts::NewAlertAction(kActionTrap));
    CHqAlertSetView& page = Page(servers_);
    CDSListCtrl& list = page.List();
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(page.GetTitleText(), CString("Servers"));
    EXPECT_STREQ(list.GetItemText(0, 0), "Windows server down");
    EXPECT_STREQ(list.GetItemText(0, 1), host_.LoadText(34802).c_str());
    EXPECT_EQ(list.GetCell(0, 1)->m_strImageKey, "ICON_RING_BLUE");
    // A device, a monitor of another device and a monitor of the first: two devices.
    EXPECT_STREQ(list.GetItemText(0, 2), "2");
    EXPECT_EQ(list.GetCell(0, 2)->m_values[0].GetInt(), 4);
    EXPECT_STREQ(list.GetItemText(0, 3), "17");
    EXPECT_STREQ(list.GetItemText(0, 4), "3");
    char trap[64];
    // The trap text is itself a format that takes the count, while the e-mail text gets its count
    // appended as "(2)". The two parts follow each other without a separator, so the expected
    // string is built in the same way.
    std::snprintf(trap, sizeof(trap), host_.LoadText(34306).c_str(), 1);
    EXPECT_EQ(std::string(list.GetItemText(0, 5)), host_.LoadText(34316) + "(2)" + trap);
    // The second rule lists one type; a group covering its devices counts them.
    CAlert* database = servers_->m_alerts[1].get();
    database->Scope = {"1"};
    // The rows were built before the Scope changed. Going to the other group and back makes the
    // page build them again from the model.
    page.SendMessage(CHqAlertSetView::kShowGroupMessage, 0, reinterpret_cast<LPARAM>(network_));
    page.SendMessage(CHqAlertSetView::kShowGroupMessage, 0, reinterpret_cast<LPARAM>(servers_));
    EXPECT_STREQ(list.GetItemText(1, 3), "1");
    // The top group holds the Windows server and the branch router.
    EXPECT_STREQ(list.GetItemText(1, 2), "2");
    EXPECT_EQ(page.CountDevices(*database), 2);
    page.SendMessage(CHqAlertSetView::kShowGroupMessage, 0, reinterpret_cast<LPARAM>(network_));
    EXPECT_EQ(list.GetCell(0, 1)->m_strImageKey, "ICON_RING_GRAY");
    EXPECT_STREQ(list.GetItemText(0, 3), host_.LoadText(34554).c_str());
}

TEST_F(AlertRulesPageTest, TheBarFollowsTheSelectionTheGroupAndTheRight) {
    // A group without rules, with its own right granted, so that what is hidden here comes from
    // the group being empty and not from a lacking right.
    CAlertGroup* empty = collection_.AddGroup(std::make_unique<CAlertGroup>("Empty", 9));
    operable_.insert(9);
    CHqAlertSetView& page = Page(empty);
    EXPECT_EQ(Items(0x10), (std::set<int>{1, 2, 6, 8, 9, 10}));
    page.SendMessage(CHqAlertSetView::kShowGroupMessage, 0, reinterpret_cast<LPARAM>(servers_));
    // Set straight in the model after the page was shown. From here the group holds one enabled
    // and one disabled rule, and the bar has to read that from the rules when the selection
    // changes.
    servers_->m_alerts[1]->AlertDisable = 1;
    struct Case {
        const char* name;
        std::vector<int> rows;
        std::set<int> hidden;
    };
    // Items 8 and 9 follow the selected rules' state: an enabled rule hides 8, a disabled one
    // hides 9, and with one of each both stay visible. Item 1, Edit, is hidden as soon as two rows
    // are selected. With nothing selected, item 7 is hidden here but was not in the empty group.
    const std::vector<Case> cases = {
        {"mixed group, nothing selected", {}, {1, 2, 6, 7, 8, 9, 10}},
        {"an enabled rule", {0}, {0, 4, 5, 6, 7, 8}},
        {"a disabled rule", {1}, {0, 4, 5, 6, 7, 9}},
        {"both", {0, 1}, {0, 1, 4, 5, 6, 7, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.rows);
        EXPECT_EQ(Items(0x10), c.hidden);
        EXPECT_TRUE(Items(0x3).empty());
    }
    // Without the right: the changing items are disabled and Edit only shows the rule.
    operable_.erase(1);
    Select({0});
    // The set also holds 0 and 4 to 8, which an enabled rule hides anyway: the right is applied to
    // hidden items as well. Item 1 is not in it, because looking at the rule stays possible; its
    // caption changes instead.
    EXPECT_EQ(Items(0x3), (std::set<int>{0, 2, 4, 5, 6, 7, 8, 9}));
    EXPECT_STREQ(FindCommandBarItem(CHqAlertSetView::kBarKey, 1)->szCaption,
                 host_.LoadText(33778).c_str());
    operable_.insert(1);
    Select({0});
    EXPECT_TRUE(Items(0x3).empty());
    EXPECT_STREQ(FindCommandBarItem(CHqAlertSetView::kBarKey, 1)->szCaption,
                 host_.LoadText(34913).c_str());
}

TEST_F(AlertRulesPageTest, AnAddGoesToTheServiceThenTheModelTheQueueTheWindowsAndTheLog) {
    CHqAlertSetView& page = Page(servers_);
    // The answer fills in a label, a scope and one action but no id. The rule is expected to end
    // up with id 4, in the group shown, although chosenGroup_ is null.
    dialogAnswer_ = [](CAlert& rule, TreeData*) {
        rule.Label = "Disk full";
        rule.Scope = {"1.SD.1"};
        rule.m_actions.push_back(alerts::NewAlertAction(kActionTrap));
        rule.m_actions.back()->ActionCondition = 1;
    };
    EXPECT_EQ(page.RunCommand(CHqAlertSetView::kCmdAdd, 0), 1);
    ASSERT_EQ(servers_->m_alerts.size(), 3u);
    CAlert* added = servers_->m_alerts.back().get();
    EXPECT_EQ(added->AlertId, 4);
    EXPECT_EQ(added->m_actions.size(), 1u);
    EXPECT_EQ(page.RowOf(added), 2);
    // The body is a path made of the group's id and the rule's: group 1 and rule 4 give G_Group1
    // and A_Alert4.
    EXPECT_EQ(
        Queue(),
        (std::vector<std::pair<std::string, std::string>>{{"Add", "Alert\\G_Group1\\A_Alert4"}}));
    EXPECT_EQ(Sent(), (std::vector<std::pair<int, UINT>>{{kTree, 2031}, {kGroups, 2030}}));
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_EQ(logged_[0], std::make_pair(121, host_.LoadText(33396) + "Disk full"));
    // The rule list of the service has it.
    alerts::CAlertCollection again;
    // A second collection loaded afresh shows that the rule reached the service; finding it in
    // collection_ would prove just the change in the model.
    ASSERT_TRUE(again.Load("127.0.0.1"));
    EXPECT_NE(again.FindAlert(4), nullptr);

    // Without the right, or cancelled: nothing.
    journal_.clear();
    // dialogAnswer_ is still set here, so the lacking right alone must stop the command. After
    // that the right is back and the dialog is cancelled, so each cause is tested by itself. The
    // queue was emptied above, which makes the last check cover these two runs.
    operable_.erase(1);
    EXPECT_EQ(page.RunCommand(CHqAlertSetView::kCmdAdd, 0), 0);
    operable_.insert(1);
    dialogAnswer_ = nullptr;
    EXPECT_EQ(page.RunCommand(CHqAlertSetView::kCmdAdd, 0), 0);
    EXPECT_EQ(servers_->m_alerts.size(), 3u);
    EXPECT_TRUE(journal_.empty());
    EXPECT_TRUE(Queue().empty());
}

TEST_F(AlertRulesPageTest, AnEditIsKeptOnlyWhenTheServiceStoredIt) {
    CHqAlertSetView& page = Page(servers_);
    CAlert* rule = servers_->m_alerts[0].get();
    // The page hands the dialog a copy. Taking an action off the copy must leave the rule with one
    // action after a successful save, so the whole action list is taken over and not just the
    // label.
    dialogAnswer_ = [](CAlert& copy, TreeData*) {
        copy.Label = "Windows server unreachable";
        copy.m_actions.pop_back();
    };
    Select({0});
    EXPECT_EQ(page.RunCommand(CHqAlertSetView::kCmdEdit, 0), 1);
    EXPECT_EQ(rule->Label, "Windows server unreachable");
    EXPECT_EQ(rule->m_actions.size(), 1u);
    EXPECT_STREQ(page.List().GetItemText(0, 0), "Windows server unreachable");
    EXPECT_EQ(Queue(), (std::vector<std::pair<std::string, std::string>>{
                           {"Edit", "1:Alert\\G_Group1\\A_Alert1"}}));
    EXPECT_EQ(Sent(), (std::vector<std::pair<int, UINT>>{{kTree, 2030}}));

    // A rule the service does not hold: the model keeps what it had.
    rule->AlertId = 77;
    journal_.clear();
    dialogAnswer_ = [](CAlert& copy, TreeData*) {
        copy.Label = "Lost";
        copy.m_actions.clear();
    };
    EXPECT_EQ(page.RunCommand(CHqAlertSetView::kCmdEdit, reinterpret_cast<LPARAM>(rule)), 0);
    EXPECT_EQ(rule->Label, "Windows server unreachable");
    EXPECT_EQ(rule->m_actions.size(), 1u);
    EXPECT_TRUE(journal_.empty());
    // Without the right the dialog only shows the rule.
    rule->AlertId = 1;
    // dialogAnswer_ is still the one that writes "Lost", so a page that took the dialog's result
    // over without the right would show it in the label.
    operable_.clear();
    EXPECT_EQ(page.RunCommand(CHqAlertSetView::kCmdEdit, reinterpret_cast<LPARAM>(rule)), 0);
    EXPECT_EQ(rule->Label, "Windows server unreachable");
    EXPECT_EQ(modes_.back(), CHqAlertSetView::kModeEdit);
}

TEST_F(AlertRulesPageTest, DeletingStopsAtTheFirstRefusalFromTheLastSelectedRowUp) {
    // A service that deletes the first rule asked for and refuses the second.
    int asked = 0;
    tarvex_test::TestHttpServer service([&asked](const tarvex_test::SeenRequest&) {
        return tarvex_test::Reply(200, ++asked == 1 ? "ok" : "error");
    });
    // The rules were loaded from the sample service in SetUp; from here on the page's requests go
    // to the scripted one.
    host_.webPort = service.Port();
    auto extra = std::make_unique<CAlert>();
    extra->AlertId = 9;
    extra->GroupId = 1;
    extra->Label = "Third";
    servers_->m_alerts.push_back(std::move(extra));
    CHqAlertSetView& page = Page(servers_);
    // The run starts at row 2, rule 9: the service answers ok and the row goes. Row 1, rule 2, is
    // refused and ends the run, so row 0 is not asked for and rules 1 and 2 remain. One question
    // covers the whole selection, which is why notices_ holds a single text.
    Select({0, 1, 2});
    EXPECT_EQ(page.RunCommand(CHqAlertSetView::kCmdDelete, 0), 0);
    EXPECT_EQ(notices_, (std::vector<std::string>{host_.LoadText(33640)}));
    ASSERT_EQ(servers_->m_alerts.size(), 2u);
    EXPECT_EQ(servers_->m_alerts[0]->AlertId, 1);
    EXPECT_EQ(servers_->m_alerts[1]->AlertId, 2);
    EXPECT_EQ(page.List().GetItemCount(), 2);
    // The tree was told before the rule went; the groups page is not told of a broken run.
    EXPECT_EQ(Sent(), (std::vector<std::pair<int, UINT>>{{kTree, 2032}}));
    EXPECT_EQ(Queue(), (std::vector<std::pair<std::string, std::string>>{{"Delete", "9"}}));
    EXPECT_EQ(logged_.size(), 1u);
    // One rule with an argument asks its own question; No keeps it.
    answer_ = 7;
    EXPECT_EQ(page.RunCommand(CHqAlertSetView::kCmdDelete,
                              reinterpret_cast<LPARAM>(servers_->m_alerts[0].get())),
              0);
    EXPECT_EQ(notices_.back(), host_.LoadText(33767));
    EXPECT_EQ(servers_->m_alerts.size(), 2u);
}

TEST_F(AlertRulesPageTest, SwitchingARuleFollowsTheServicesAnswer) {
    CHqAlertSetView& page = Page(servers_);
    Select({0, 1});
    EXPECT_EQ(page.RunCommand(CHqAlertSetView::kCmdDisable, 0), 1);
    EXPECT_EQ(servers_->m_alerts[0]->AlertDisable, 1);
    EXPECT_EQ(servers_->m_alerts[1]->AlertDisable, 1);
    EXPECT_EQ(page.List().GetCell(0, 1)->m_strImageKey, "ICON_RING_GRAY");
    // The tree gets one message for each rule switched, with the new state in wParam: 1 for
    // disabled. The groups page is not told.
    EXPECT_EQ(Sent(), (std::vector<std::pair<int, UINT>>{{kTree, 2046}, {kTree, 2046}}));
    EXPECT_EQ(journal_[0].wParam, 1u);
    // Reading the size also empties the queue, which the last check of this test relies on.
    EXPECT_EQ(Queue().size(), 2u);
    // A rule the service does not hold stays as it was and is not announced.
    journal_.clear();
    CAlert* rule = servers_->m_alerts[0].get();
    rule->AlertId = 77;
    EXPECT_EQ(page.RunCommand(CHqAlertSetView::kCmdEnable, reinterpret_cast<LPARAM>(rule)), 0);
    EXPECT_EQ(rule->AlertDisable, 1);
    EXPECT_TRUE(journal_.empty());
    EXPECT_TRUE(Queue().empty());
}

// The event tree knows groups by id and rules by its AlertRuleInfo copies: the page reads both
// forms as it reads the model's own objects (before, an id was followed as a group's address).
TEST_F(AlertRulesPageTest, TheEventTreesIdsAndRuleCopiesNameTheModelsGroupsAndRules) {
    CHqAlertSetView& page = Page(network_);
    page.SendMessage(CHqAlertSetView::kShowGroupMessage, 0, servers_->m_nGroupId);
    EXPECT_EQ(page.List().GetItemCount(), static_cast<int>(servers_->m_alerts.size()));
    // No group has the id 999. The message is answered with 1 and the rows of the group shown
    // before stay.
    EXPECT_EQ(page.SendMessage(CHqAlertSetView::kShowGroupMessage, 0, 999), 1);
    EXPECT_EQ(page.List().GetItemCount(), static_cast<int>(servers_->m_alerts.size()));
    page.SendMessage(CHqAlertSetView::kShowGroupMessage, 0, reinterpret_cast<LPARAM>(servers_));

    CAlert& second = *servers_->m_alerts[1];
    // Just the two ids are filled in, so the page has to find the rule by them. The copy can live
    // on the stack because SendMessage does not return before the page is done with it.
    AlertRuleInfo copy;
    copy.alertId = second.AlertId;
    copy.groupId = servers_->m_nGroupId;
    page.SendMessage(CHqAlertSetView::kCommandMessage, CHqAlertSetView::kCmdTest,
                     reinterpret_cast<LPARAM>(&copy));
    EXPECT_EQ(tested_, (std::vector<int>{second.AlertId}));
    page.SendMessage(CHqAlertSetView::kCommandMessage, CHqAlertSetView::kCmdDisable,
                     reinterpret_cast<LPARAM>(&copy));
    EXPECT_EQ(second.AlertDisable, 1);
    // The first rule staying enabled shows that the command went to the rule with the copy's id
    // and not to the first of its group.
    EXPECT_EQ(servers_->m_alerts[0]->AlertDisable, 0);
    // A copy of a rule the model does not hold names nothing.
    copy.alertId = 4242;
    tested_.clear();
    page.SendMessage(CHqAlertSetView::kCommandMessage, CHqAlertSetView::kCmdTest,
                     reinterpret_cast<LPARAM>(&copy));
    EXPECT_TRUE(tested_.empty());
}

TEST_F(AlertRulesPageTest, ARunOverTheSelectionLeavesOneOfTheGroupItemsEnabled) {
    CHqAlertSetView& page = Page(servers_);
    struct Case {
        const char* name;
        UINT command;
        bool byRule;
        bool right;
        std::set<int> disabled;
    };
    // After a run over the selection the item for the switch just made is disabled: 5 after
    // disabling, 4 after enabling. A rule passed as the argument leaves the bar alone. In the last
    // case the command does nothing, and the set is what Select had already put there for the
    // lacking right. The rules' states carry over from case to case.
    const Case cases[] = {
        {"selection disabled", CHqAlertSetView::kCmdDisable, false, true, {5}},
        {"selection enabled", CHqAlertSetView::kCmdEnable, false, true, {4}},
        {"one rule disabled by the tree", CHqAlertSetView::kCmdDisable, true, true, {}},
        {"one rule enabled by the tree", CHqAlertSetView::kCmdEnable, true, true, {}},
        {"selection without the right",
         CHqAlertSetView::kCmdDisable,
         false,
         false,
         {0, 2, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.right)
            operable_.insert(1);
        else
            operable_.erase(1);
        Select({0, 1});
        const LPARAM rule = c.byRule ? reinterpret_cast<LPARAM>(servers_->m_alerts[0].get()) : 0;
        page.RunCommand(c.command, rule);
        EXPECT_EQ(Items(0x3), c.disabled);
        // The next selection change sets the bar by the rules again.
        operable_.insert(1);
        Select({0, 1});
        EXPECT_TRUE(Items(0x3).empty());
        Queue();
    }
}

TEST_F(AlertRulesPageTest, ARuleForAnObjectIsListedOnlyWhenWrittenIntoAGroupTheOperatorMayChange) {
    CHqAlertSetView& page = Page(servers_);
    TreeData* windows = alerts_test::AlertDocument::Node("1.SD.1");
    ASSERT_NE(windows, nullptr);
    dialogAnswer_ = [](CAlert& rule, TreeData*) {
        rule.Label = "CPU on the Windows server";
        rule.Scope = {"1.SD.1"};
    };
    // A device without monitors: said, logged, no dialog.
    lone_ = std::make_unique<CCommObj>("127.0.0.1", 8121, "{g}");
    lone_->m_strId = "1.SD.7";
    lone_->m_strName = "Lone printer";
    lone_->m_nType = 2;
    alerts_test::AlertDocument::Document().SetCommObj("1.SD.7", lone_.get());
    // The tree has to be built again before a node for the new device can be looked up by its id.
    alerts_test::AlertDocument::Document().BuildObjectTree();
    EXPECT_EQ(page.RunCommand(CHqAlertSetView::kCmdAddForObject,
                              reinterpret_cast<LPARAM>(alerts_test::AlertDocument::Node("1.SD.7"))),
              0);
    EXPECT_EQ(notices_, (std::vector<std::string>{host_.LoadText(33769)}));
    // An empty list of modes means the dialog hook was not called at all.
    EXPECT_TRUE(modes_.empty());
    ASSERT_EQ(logged_.size(), 1u);
    EXPECT_EQ(logged_[0].first, 121);

    struct Case {
        const char* name;
        CAlertGroup* chosen;
        std::set<int> operable;
        bool writes;
        int result;
    };
    // The chosen group is number 2 in each case. The first case grants group 1 alone, so the right
    // on the group being shown is not enough; the second has the right but writes_ is false; the
    // third has both and adds the rule.
    const std::vector<Case> cases = {
        {"no right on the chosen group", network_, {1}, true, 0},
        {"not written", network_, {1, 2}, false, 0},
        {"written", network_, {1, 2}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal_.clear();
        chosenGroup_ = c.chosen;
        operable_ = c.operable;
        writes_ = c.writes;
        // The group keeps what earlier cases did to it, so the growth is measured for each case
        // and not against a fixed size.
        const std::size_t before = network_->m_alerts.size();
        EXPECT_EQ(
            page.RunCommand(CHqAlertSetView::kCmdAddForObject, reinterpret_cast<LPARAM>(windows)),
            c.result);
        EXPECT_EQ(network_->m_alerts.size(), before + (c.result == 1 ? 1 : 0));
        EXPECT_EQ(journal_.empty(), c.result == 0);
        EXPECT_EQ(Queue().size(), c.result == 1 ? 1u : 0u);
    }
    EXPECT_EQ(modes_.back(), CHqAlertSetView::kModeObject);
    // Written into another group than the one shown: not a row of this page.
    EXPECT_EQ(page.List().GetItemCount(), 2);
    EXPECT_EQ(Sent(), (std::vector<std::pair<int, UINT>>{{kTree, 2031}, {kGroups, 2030}}));
}

TEST_F(AlertRulesPageTest, AClientUpdateIsFreedAndTheTreeReloadsAndADoubleClickOpensTheLog) {
    CHqAlertSetView& page = Page(servers_);
    // The record is allocated here and handed over with the message; the page has to free it, so
    // the test keeps no pointer.
    page.SendMessage(CHqAlertSetView::kClientUpdateMessage,
                     reinterpret_cast<WPARAM>(new ClientUpdateRecord()), 0);
    // Runs the messages still waiting, so that the reload has reached the tree's recorder before
    // the journal is read.
    display_->PumpUntilIdle();
    ASSERT_EQ(journal_.size(), 1u);
    EXPECT_EQ(journal_[0].message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(journal_[0].wParam, 309u);

    journal_.clear();
    Select({1});
    // The notification a list control sends its parent, filled in by hand with the sender, the
    // code and the row, so no mouse input is needed. The log window must get the rule before the
    // tree is told, with the rule's address in wParam.
    NMLISTVIEW click{};
    click.hdr.hwndFrom = page.List().m_hWnd;
    click.hdr.code = NM_DBLCLK;
    click.iItem = 1;
    page.SendMessage(WM_NOTIFY, CHqAlertSetView::kListId, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(Sent(), (std::vector<std::pair<int, UINT>>{{kSendLog, 2029}, {kTree, 2034}}));
    EXPECT_EQ(journal_[0].wParam, reinterpret_cast<WPARAM>(servers_->m_alerts[1].get()));
    EXPECT_EQ(page.CurrentRule(), servers_->m_alerts[1].get());
}

TEST_F(AlertRulesPageTest, ThePageInBothLanguages) {
    for (LCID locale : {1033, 2052}) {
        // Set before the page is built, so that the texts it loads while being created are in this
        // language. 1033 is US English and 2052 simplified Chinese. The page is dropped at the end
        // of each round before the language changes again.
        UseLanguage(locale);
        Page(servers_);
        Select({0});
        Shot(std::string("alert-rules-page-") + (locale == 1033 ? "en" : "zh"));
        page_.reset();
    }
}

}  // namespace hq_alert_set_view_test
