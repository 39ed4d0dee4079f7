// The actions page on the headless screen: its rows, Delete asking once (only No, or no box at
// all, keeps the rows), Add and Edit through the kind chooser and the settings dialog, Edit then
// Cancel leaving the rule's actions as they were, and the buttons a user without the right gets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "alert_dialog_fixture.h"
#include "console/alerts/alert.h"
#include "console/alerts/alert_action_list.h"
#include "console/alerts/alert_action_set_dlg.h"
#include "console/alerts/email_alert_action.h"
#include "console/alerts/sound_alert_action.h"
#include "console/data/alert_json_record.h"
#include "testing/dialog_script_owner.h"

namespace alert_action_list_test {

// Every stored member of a rule's actions, in order.
std::string StoredActions(const alerts::CAlert& rule) {
    std::string out;
    for (const auto& action : rule.m_actions) {
        AlertActionJsonRecord record;
        action->ToRecord(record);
        // One JSON line for each action, so comparing two strings compares the count, the order
        // and the stored members. The leading :: picks the global CAlertAction, which is another
        // class than alerts::CAlertAction.
        out += ::CAlertAction::Json(record) + "\n";
    }
    return out;
}

using alerts::CAlertAction;
using alerts::CAlertActionList;
using alerts::CAlertActionSetDlg;

// Puts the actions page in a holder window over a rule with three actions. The page's outside
// calls, such as the rights check, the question box and the kind chooser, are replaced by
// functions that read this fixture's members, so a test sets answer_, kind_ and settings_ and then
// presses a button.
class AlertActionListTest : public alerts_test::AlertDialogTest {
protected:
    AlertActionListTest() : AlertDialogTest(800, 600) {}
    void SetUp() override {
        AlertDialogTest::SetUp();
        ASSERT_TRUE(holder_.CreateEx(0, AfxDefaultWndClass(), "holder", WS_POPUP | WS_VISIBLE, 10,
                                     10, 600, 380, nullptr, nullptr));
        // A rule with three actions: e-mail (id 1), sound (id 2), e-mail (id 3).
        for (int kind : {0, 2, 0}) {
            rule_.m_actions.push_back(alerts::NewAlertAction(kind));
            // The size after the push is the new action's id, which gives 1, 2 and 3.
            rule_.m_actions.back()->ActionId = static_cast<int>(rule_.m_actions.size());
        }
        auto& first = static_cast<alerts::CEmailAlertAction&>(*rule_.m_actions[0]);
        first.EmailList = {1, 2};
        first.Email = "x@example.com;";
        first.ActionStat = {1, 3};
        auto& sound = static_cast<alerts::CSoundAlertAction&>(*rule_.m_actions[1]);
        sound.SoundName = "alarm.wav";
        sound.SoundIp = "10.0.0.9";
        sound.SoundPwd = "secret";
        sound.PlayExe = "player";
    }
    void TearDown() override {
        // The page goes first, while its parent window and the display still exist.
        page_.reset();
        holder_.DestroyWindow();
        AlertDialogTest::TearDown();
    }
    // Replaces any earlier page and loads fresh copies from rule_, so each call starts again with
    // the three actions unless a test has committed to the rule.
    CAlertActionList& MakePage(bool rightsCheck, bool right) {
        page_ = std::make_unique<CAlertActionList>();
        CAlertActionList& page = *page_;
        page.m_bRightsCheck = rightsCheck;
        page.m_nGroupId = 3;
        // Grants the right for group 3 alone, so a page that asked about any group but its own
        // m_nGroupId would be refused.
        page.m_canOperate = [right](int group) { return right && group == 3; };
        page.m_names = [](int kind, int id) {
            return kind == 0 && id == 1 ? std::string("a") : id == 2 ? "b" : "";
        };
        // Records each question and replies with answer_, so a test can count the questions as
        // well as steer the result.
        page.m_ask = [this](const std::string& text, const std::string&) {
            asked_.push_back(text);
            return answer_;
        };
        page.m_chooseKind = [this](CWnd*) { return kind_; };
        // Runs the real settings dialog with the steps in settings_. The right is always granted
        // and refusals are silent, so no message box can hold up the script.
        page.m_runSettings = [this](CAlertActionSetDlg& dialog) {
            dialog.m_canOperate = [](int) { return true; };
            dialog.m_refuse = [](const std::string&) {};
            return alerts_test::RunScripted(dialog, settings_);
        };
        page.m_templates = [](alerts::AlertTemplateFolder) {
            return std::vector<alerts::AlertMessageTemplate>{{"SmsTpl_1", "Short alert"}};
        };
        // Loaded before the window is created, so that LoadOnce finds the actions when it fills
        // the rows.
        page.Edit().Load(rule_.m_actions);
        EXPECT_TRUE(page.Create(CAlertActionList::kTemplate, &holder_));
        page.MoveWindow(0, 0, 600, 380);
        page.ShowWindow(SW_SHOW);
        page.LoadOnce();
        display_->PumpUntilIdle();
        return page;
    }
    std::vector<std::string> Column(CAlertActionList& page, int column) {
        std::vector<std::string> out;
        for (int row = 0; row < page.List().GetItemCount(); ++row)
            out.push_back(page.List().GetItemText(row, column).GetString());
        return out;
    }
    std::vector<int> Ids(CAlertActionList& page) {
        std::vector<int> ids;
        for (const auto& action : page.Edit().Actions()) ids.push_back(action->ActionId);
        return ids;
    }
    void ClickRow(CAlertActionList& page, int row) {
        // GetItemRect answers in the list's client coordinates while the display clicks on the
        // screen, hence the conversion below.
        RECT r;
        ASSERT_TRUE(page.List().GetItemRect(row, r));
        POINT p{r.left + 20, (r.top + r.bottom) / 2};
        ::ClientToScreen(page.List().m_hWnd, &p);
        display_->Click(p.x, p.y);
        display_->PumpUntilIdle();
    }
    bool Enabled(CAlertActionList& page, int id) {
        return page.GetDlgItem(id)->IsWindowEnabled() != FALSE;
    }
    std::string Text(int id) { return host_.LoadText(id); }

    CWnd holder_;
    alerts::CAlert rule_;
    std::unique_ptr<CAlertActionList> page_;
    std::vector<std::string> asked_;
    // 6 is Yes, so a delete goes through unless a test sets another answer.
    int answer_ = 6;
    // -1 means that the chooser was closed without a choice.
    int kind_ = -1;
    std::vector<std::function<void(CAlertActionSetDlg&)>> settings_;
};

TEST_F(AlertActionListTest, RowsShowKindDetailAndStatesInTheirColumns) {
    for (const auto& [locale, language] : {std::pair{1033, "en"}, std::pair{2052, "zh"}}) {
        SCOPED_TRACE(language);
        UseLanguage(locale);
        CAlertActionList& page = MakePage(false, true);
        EXPECT_EQ(Column(page, 0),
                  (std::vector<std::string>{Text(34316), Text(33277), Text(34316)}));
        // Ids 1 and 2 become a and b, and the semicolon after the typed address is dropped.
        EXPECT_EQ(Column(page, 1)[0], "a; b; x@example.com");
        // States 1 and 3 are set, so the text for state 2 is missing between the two.
        EXPECT_EQ(Column(page, 2)[0], Text(33777) + Text(34318));
        EXPECT_EQ(Column(page, 2)[1], "");
        // The list copies each heading into this buffer, so it is stored as a string before the
        // next call overwrites it.
        TCHAR heading[64] = {};
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT;
        column.pszText = heading;
        column.cchTextMax = 64;
        std::vector<std::string> headings;
        for (int i = 0; i < 3; ++i) {
            page.List().GetColumn(i, column);
            headings.push_back(heading);
        }
        EXPECT_EQ(headings, (std::vector<std::string>{Text(33930), Text(32901), Text(33032)}));
        Shot(std::string("action-list-") + language);
    }
    UseLanguage(1033);
}

TEST_F(AlertActionListTest, DeleteAsksOnceAndOnlyNoOrNoBoxKeepsTheRows) {
    struct Case {
        int answer;
        std::vector<int> left, deleted;
    };
    // Rows 0 and 2 are selected, which hold ids 3 and 1 when taken from the bottom up. Yes and OK
    // remove both and leave id 2; No and -1 keep all three and record nothing.
    const Case cases[] = {
        {6, {2}, {3, 1}},
        {1, {2}, {3, 1}},
        {7, {1, 2, 3}, {}},
        {-1, {1, 2, 3}, {}},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the comparison below proves exactly one question.
        asked_.clear();
        answer_ = c.answer;
        // A new page has all three rows again, because the earlier deletes touched its copies and
        // not the rule.
        CAlertActionList& page = MakePage(false, true);
        page.List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        page.List().SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
        page.SendMessage(WM_COMMAND, CAlertActionList::kDeleteButton, 0);
        EXPECT_EQ(asked_, std::vector<std::string>{Text(33031)}) << c.answer;
        EXPECT_EQ(Ids(page), c.left) << c.answer;
        EXPECT_EQ(page.Edit().DeletedIds(), c.deleted) << "the lower row first";
        EXPECT_EQ(page.List().GetItemCount(), static_cast<int>(c.left.size()));
        // Expected for every answer, including those that keep the rows.
        EXPECT_FALSE(Enabled(page, CAlertActionList::kDeleteButton));
    }
    // Nothing selected: no question, nothing deleted, Delete disabled.
    asked_.clear();
    CAlertActionList& page = MakePage(false, true);
    // The command goes straight to the page, past the disabled button, so this shows that the
    // handler itself does nothing without a selection.
    page.SendMessage(WM_COMMAND, CAlertActionList::kDeleteButton, 0);
    EXPECT_TRUE(asked_.empty());
    EXPECT_EQ(Ids(page), (std::vector<int>{1, 2, 3}));
}

TEST_F(AlertActionListTest, AClickEnablesDeleteOnlyWithTheRightAndEditAlways) {
    for (const auto& [locale, language] : {std::pair{1033, "en"}, std::pair{2052, "zh"}}) {
        SCOPED_TRACE(language);
        UseLanguage(locale);
        for (const bool right : {true, false}) {
            CAlertActionList& page = MakePage(true, right);
            EXPECT_EQ(Enabled(page, CAlertActionList::kAddButton), right);
            CString edit;
            // Without the right the Edit button carries another text, though it stays usable, as
            // the check after the click shows.
            page.GetDlgItemText(CAlertActionList::kEditButton, edit);
            if (!right) {
                EXPECT_EQ(std::string(edit.GetString()), Text(33778));
            }
            ClickRow(page, 1);
            ASSERT_NE(page.Current(), nullptr);
            // Row 1 holds the action with id 2, so the click and the current action have to agree.
            EXPECT_EQ(page.Current()->ActionId, 2);
            EXPECT_EQ(Enabled(page, CAlertActionList::kDeleteButton), right);
            EXPECT_TRUE(Enabled(page, CAlertActionList::kEditButton));
            Shot(std::string("action-list-") + (right ? "right-" : "no-right-") + language);
        }
    }
    UseLanguage(1033);
}

TEST_F(AlertActionListTest, EditThenCancelLeavesTheRulesActionsAsTheyWere) {
    // Taken before the page exists, so it describes the rule before any copy was made.
    const std::string before = StoredActions(rule_);
    CAlertActionList& page = MakePage(true, true);
    const std::string detail = Column(page, 1)[1];
    ClickRow(page, 1);
    // The first step types a new sound name and the second cancels, so the input is really changed
    // before it is dropped.
    settings_ = {[](CAlertActionSetDlg& d) { d.m_sound.SetDlgItemText(4005, "other.wav"); },
                 [](CAlertActionSetDlg& d) { d.SendMessage(WM_COMMAND, IDCANCEL, 0); }};
    page.SendMessage(WM_COMMAND, CAlertActionList::kEditButton, 0);
    EXPECT_EQ(Ids(page), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Column(page, 1)[1], detail);
    // Makes sure that the unchanged detail is a real one; two empty texts would also compare
    // equal.
    EXPECT_NE(detail.find("alarm.wav"), std::string::npos) << detail;
    // If the page shared an action with the rule, destroying it here would damage what the next
    // line reads.
    page_.reset();  // the page's copies go with it
    EXPECT_EQ(StoredActions(rule_), before);
}

TEST_F(AlertActionListTest, AnEditedActionMovesToTheEndWithItsIdAndTheSoundsPassword) {
    CAlertActionList& page = MakePage(true, true);
    ClickRow(page, 1);
    settings_ = {[](CAlertActionSetDlg& d) { d.m_sound.SetDlgItemText(4005, "other.wav"); },
                 [](CAlertActionSetDlg& d) { d.SendMessage(WM_COMMAND, IDOK, 0); }};
    page.SendMessage(WM_COMMAND, CAlertActionList::kEditButton, 0);
    // The edited action with id 2 leaves row 1 and comes back as the last row.
    EXPECT_EQ(Ids(page), (std::vector<int>{1, 3, 2}));
    // A dynamic_cast to a reference throws if the last action is not a sound action.
    const auto& sound = dynamic_cast<const alerts::CSoundAlertAction&>(*page.Edit().Actions()[2]);
    EXPECT_EQ(sound.SoundName, "other.wav");
    // The script changed the name alone, and the password still comes through the edit.
    EXPECT_EQ(sound.SoundPwd, "secret");
    EXPECT_EQ(sound.PlayExe, "player");
    // The edited action has moved, so the page no longer has a current one.
    EXPECT_EQ(page.Current(), nullptr);
    // The rule takes the copies on OK, and only then.
    page.Edit().CommitTo(rule_);
    EXPECT_EQ(rule_.m_actions.size(), 3u);
    EXPECT_EQ(rule_.m_actions[2]->ActionId, 2);
}

TEST_F(AlertActionListTest, AddAppendsTheChosenKindAndNothingWithoutAChoice) {
    CAlertActionList& page = MakePage(false, true);
    kind_ = -1;
    page.SendMessage(WM_COMMAND, CAlertActionList::kAddButton, 0);
    // Without a kind the settings dialog is not needed: settings_ is still empty and the list
    // stays at three.
    EXPECT_EQ(page.Edit().Actions().size(), 3u);
    // Kind 5 is the LED action, whose address the script types on the m_light page before pressing
    // OK.
    kind_ = 5;
    settings_ = {[](CAlertActionSetDlg& d) { d.m_light.SetDlgItemText(4003, "10.0.0.8"); },
                 [](CAlertActionSetDlg& d) { d.SendMessage(WM_COMMAND, IDOK, 0); }};
    page.SendMessage(WM_COMMAND, CAlertActionList::kAddButton, 0);
    ASSERT_EQ(page.Edit().Actions().size(), 4u);
    const CAlertAction& added = *page.Edit().Actions().back();
    EXPECT_EQ(added.ActionType, 5);
    // A new action carries -1 until it is saved.
    EXPECT_EQ(added.ActionId, -1);
    EXPECT_EQ(Column(page, 0).back(), Text(34561));
}

}  // namespace alert_action_list_test
