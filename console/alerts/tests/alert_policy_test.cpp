// The action policy: its binding to an action's common properties by tables, and the page on the
// headless screen (its controls from the form and back, flow control switching the six values,
// the stop toggle, the state dots beside their boxes) in English and Chinese.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alert_dialog_fixture.h"
#include "console/alerts/alert_action.h"
#include "console/alerts/alert_ploy_set.h"
#include "console/alerts/alert_policy_form.h"

namespace alert_policy_test {

using alerts::AlertPolicyForm;
using alerts::CAlertPloySet;

// Each row is loaded from an action into a form and applied back to the same action, so the last
// two columns show what a save without edits leaves there.
TEST(AlertPolicyFormTest, ConditionsAndCountsTravelBetweenActionAndPage) {
    // Condition 4 with "60;3" opens radio 1 with counts 60 and 3. A single number, as in "5", is
    // the second count: the first becomes 0 and "0;5" is saved. Condition 3 has no counts, so its
    // parameter is saved empty. Conditions 0 and -1 fall back to radio 0 with 2 and 3, and are
    // saved as condition 2 with "2;3".
    const struct {
        int condition;
        const char* param;
        int radio;
        int first, second;  // the counts of the radio's slot
        int appliedCondition;
        const char* appliedParam;
    } cases[] = {
        {4, "60;3", 1, 60, 3, 4, "60;3"}, {2, "5", 0, 0, 5, 2, "0;5"},
        {2, "7;9", 0, 7, 9, 2, "7;9"},    {3, "ignored", 2, -1, -1, 3, ""},
        {0, "", 0, 2, 3, 2, "2;3"},  // any other condition opens on button 0 with its defaults
        {-1, "", 0, 2, 3, 2, "2;3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.condition) + " " + c.param);
        auto action = alerts::NewAlertAction(0);
        action->ActionCondition = c.condition;
        action->ActionParam = c.param;
        AlertPolicyForm form;
        alerts::PolicyFromAction(*action, form);
        EXPECT_EQ(form.condition, c.radio);
        // A negative count marks a radio without counts, whose slot is not read.
        if (c.first >= 0) {
            EXPECT_EQ(form.firstCount[c.radio], c.first);
            EXPECT_EQ(form.secondCount[c.radio], c.second);
        }
        alerts::ApplyPolicy(form, *action);
        EXPECT_EQ(action->ActionCondition, c.appliedCondition);
        EXPECT_EQ(action->ActionParam, c.appliedParam);
    }
    // With no radio chosen (-1) the condition is 0, not that of one of the buttons.
    EXPECT_EQ(alerts::PolicyConditionOf(-1), 0);
}

TEST(AlertPolicyFormTest, StatesStopCountAndFlowValuesFollowTheBindingTable) {
    // Only states 2 and 3 travel through the form, so {1, 2, 3} is saved as {2, 3}. An empty list
    // counts as not set and takes the defaults, while {4, 10} is a set list without either state
    // and leaves both off.
    const struct {
        std::vector<int> stat;
        int state2, state3;
        std::vector<int> saved;
    } states[] = {
        {{1, 2, 3}, 1, 1, {2, 3}},
        {{}, 0, 1, {3}},  // the page's own defaults
        {{2}, 1, 0, {2}},
        {{4, 10}, 0, 0, {}},
    };
    for (const auto& c : states) {
        auto action = alerts::NewAlertAction(4);
        action->ActionStat = c.stat;
        action->ActionLabel = "named";
        AlertPolicyForm form;
        alerts::PolicyFromAction(*action, form);
        EXPECT_EQ(form.state2, c.state2);
        EXPECT_EQ(form.state3, c.state3);
        alerts::ApplyPolicy(form, *action);
        EXPECT_EQ(action->ActionStat, c.saved);
        // Applying the policy clears the label, whatever it held before.
        EXPECT_EQ(action->ActionLabel, "");
    }
    auto action = alerts::NewAlertAction(1);
    action->ActionStopNum = 7;
    action->caltime = 11;
    action->noticeatime = 44;
    action->sendbeOk = 1;
    AlertPolicyForm form;
    alerts::PolicyFromAction(*action, form);
    // The stop flag is derived from the count: 7 stored on the action switches it on.
    EXPECT_EQ(form.stopFlag, 1);
    // The flow array is bound by position: caltime is the first of the six values and noticeatime
    // the last, so reordering the binding would swap what the edits show.
    EXPECT_EQ(form.flow[0], 11);
    EXPECT_EQ(form.flow[5], 44);
    form.stopFlag = 0;  // the operator switched the stop off: the count is not kept
    alerts::ApplyPolicy(form, *action);
    EXPECT_EQ(action->ActionStopNum, 0);
    EXPECT_EQ(action->sendbeOk, 1);
    EXPECT_EQ(action->noticeatime, 44);
}

class AlertPolicyPageTest : public alerts_test::AlertDialogTest {
protected:
    AlertPolicyPageTest() : AlertDialogTest(640, 420) {}
    void SetUp() override {
        AlertDialogTest::SetUp();
        ASSERT_TRUE(holder_.CreateEx(0, AfxDefaultWndClass(), "holder", WS_POPUP | WS_VISIBLE, 10,
                                     10, 600, 380, nullptr, nullptr));
    }
    void TearDown() override {
        holder_.DestroyWindow();
        AlertDialogTest::TearDown();
    }
    // The window rectangle is in screen coordinates, which is what the display's click takes. The
    // point lies near the left edge, where a box or radio has its mark.
    void ClickItem(CWnd& page, int id) {
        CRect r;
        page.GetDlgItem(id)->GetWindowRect(&r);
        display_->Click(r.left + 6, r.CenterPoint().y);
        display_->PumpUntilIdle();
    }
    bool Enabled(CWnd& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    CWnd holder_;
};

TEST_F(AlertPolicyPageTest, TheControlsShowTheFormAndGiveItBack) {
    auto action = alerts::NewAlertAction(0);
    action->ActionCondition = 4;
    action->ActionParam = "60;3";
    action->ActionStat = {1, 2, 3};
    action->ActionStopNum = 7;
    CAlertPloySet page;
    // The form is filled before Create, so the new controls start from the action's values.
    alerts::PolicyFromAction(*action, page.m_form);
    ASSERT_TRUE(page.Create(CAlertPloySet::kTemplate, &holder_));
    page.ShowWindow(SW_SHOW);
    display_->PumpUntilIdle();
    // Condition 4 opens radio 1, so the counts 60 and 3 are looked for in the edits of slot 1.
    EXPECT_EQ(page.GetDlgItemInt(CAlertPloySet::kFirstCounts[1]), 60u);
    EXPECT_EQ(page.GetDlgItemInt(CAlertPloySet::kSecondCounts[1]), 3u);
    EXPECT_EQ(page.GetDlgItemInt(CAlertPloySet::kStopCount), 7u);
    // Flow control starts off: its six values are disabled; the box enables them.
    for (int id : CAlertPloySet::kFlowEdits) EXPECT_FALSE(Enabled(page, id)) << id;
    ClickItem(page, CAlertPloySet::kUseFlow);
    for (int id : CAlertPloySet::kFlowEdits) EXPECT_TRUE(Enabled(page, id)) << id;
    // The stop toggle switches the flag off: the count is then not stored.
    ClickItem(page, CAlertPloySet::kStopToggle);
    // The flag in the form changes with the click itself, before TakeControls is called.
    EXPECT_EQ(page.m_form.stopFlag, 0);
    // The action's list had switched both state boxes on, so this click clears state 3 and leaves
    // {2}. State 1 has no box and is dropped.
    ClickItem(page, CAlertPloySet::kState3);
    // ApplyPolicy reads the form and not the controls, so the controls have to be taken into it
    // first.
    page.TakeControls();
    alerts::ApplyPolicy(page.m_form, *action);
    EXPECT_EQ(action->ActionCondition, 4);
    EXPECT_EQ(action->ActionParam, "60;3");
    EXPECT_EQ(action->ActionStat, std::vector<int>{2});
    EXPECT_EQ(action->ActionStopNum, 0);
    EXPECT_EQ(action->useflow, 1);
    // Enter and Escape are the dialog's: the page stays.
    page.SendMessage(WM_COMMAND, IDOK, 0);
    page.SendMessage(WM_COMMAND, IDCANCEL, 0);
    // SendMessage returns only after the command is handled, so a page that had closed itself
    // would already be gone here.
    EXPECT_TRUE(::IsWindow(page.m_hWnd));
    page.DestroyWindow();
}

TEST_F(AlertPolicyPageTest, TheStateDotsFollowTheirBoxesInEnglishAndChinese) {
    for (const auto& [locale, shot] :
         {std::pair{1033, "alert-policy-en"}, std::pair{2052, "alert-policy-zh"}}) {
        SCOPED_TRACE(shot);
        UseLanguage(locale);
        CAlertPloySet page;
        // Flow control is switched on beforehand so that the picture shows its six values enabled.
        page.m_form.useFlow = 1;
        ASSERT_TRUE(page.Create(CAlertPloySet::kTemplate, &holder_));
        page.MoveWindow(0, 0, 600, 380);
        page.ShowWindow(SW_SHOW);
        // The picture is taken before the paint buffer is examined, because the buffer holds
        // something only once the page has painted.
        Shot(shot);
        const CRect yellow = page.DotRect(CAlertPloySet::kState2);
        const CRect red = page.DotRect(CAlertPloySet::kState3);
        CRect box;
        page.GetDlgItem(CAlertPloySet::kState2)->GetWindowRect(&box);
        // DotRect is in the page's client coordinates, so the box has to be converted before the
        // two are compared.
        page.ScreenToClient(&box);
        EXPECT_EQ(yellow.left, box.right + CAlertPloySet::kDotGap);
        ASSERT_FALSE(yellow.IsRectEmpty());
        ASSERT_FALSE(red.IsRectEmpty());
        // The paint buffer holds the dots' colours where they were drawn, the dialog's
        // background elsewhere.
        const CDSBackBuffer& buffer = page.PaintBuffer();
        ASSERT_FALSE(buffer.Empty());
        // Pixels are stored row by row, and the lambda checks no bounds: callers must keep x and y
        // inside the buffer.
        auto at = [&buffer](int x, int y) { return buffer.Pixels()[y * buffer.Width() + x]; };
        // The background is sampled near the bottom left corner, away from the dots.
        const std::uint32_t back = at(2, buffer.Height() - 2);
        bool yellowSeen = false, redSeen = false;
        // Scans at most the first 16 columns of the dot's rectangle, cut off at the buffer's right
        // edge. One pixel unlike the background is enough, so this shows that a dot was drawn and
        // not which colour it has.
        for (int y = yellow.top; y < yellow.bottom; ++y)
            for (int x = yellow.left; x < yellow.left + 16 && x < buffer.Width(); ++x)
                if (at(x, y) != back) yellowSeen = true;
        for (int y = red.top; y < red.bottom; ++y)
            for (int x = red.left; x < red.left + 16 && x < buffer.Width(); ++x)
                if (at(x, y) != back) redSeen = true;
        EXPECT_TRUE(yellowSeen);
        EXPECT_TRUE(redSeen);
        page.DestroyWindow();
    }
    // The last pass ran in Chinese, so English is put back at the end.
    UseLanguage(1033);
}

}  // namespace alert_policy_test
