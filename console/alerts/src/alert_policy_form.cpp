/*
 * Translates between a stored alert action and the form its policy page edits. Reading maps
 * condition codes to radio positions and splits the count text; writing reverses both. Both
 * directions share the same tables, so a change to their order affects reading and writing
 * together.
 */
#include "console/alerts/alert_policy_form.h"

#include <cstdlib>

#include "console/alerts/alert_action.h"

namespace alerts {

namespace {

// Indexed by radio position, and not in numeric order: radio 1 is condition 4 and radio 2 is
// condition 3.
constexpr int kRadioConditions[3] = {2, 4, 3};

// The flow values in the order of AlertPolicyForm::flow.
constexpr int CAlertAction::*kFlowMembers[6] = {
    &CAlertAction::caltime,    &CAlertAction::maxnum,       &CAlertAction::outtime,
    &CAlertAction::netouttime, &CAlertAction::flowintvtime, &CAlertAction::noticeatime};

// "a;b" into its two counts; without ";" the whole text is the second one.
void SplitCounts(const std::string& text, int& first, int& second) {
    const std::size_t semicolon = text.find(';');
    if (semicolon == std::string::npos) {
        first = 0;
        // atoi gives 0 for text that is not a number, so "5" becomes 0 and 5, and an empty text
        // becomes 0 and 0.
        second = std::atoi(text.c_str());
        return;
    }
    first = std::atoi(text.substr(0, semicolon).c_str());
    second = std::atoi(text.c_str() + semicolon + 1);
}

}  // namespace

int PolicyConditionOf(int radio) { return radio >= 0 && radio < 3 ? kRadioConditions[radio] : 0; }

int PolicyRadioOf(int condition) {
    for (int radio = 0; radio < 3; ++radio)
        if (kRadioConditions[radio] == condition) return radio;
    // An unknown condition selects the first radio.
    return 0;
}

void PolicyFromAction(const CAlertAction& action, AlertPolicyForm& form) {
    form.condition = PolicyRadioOf(action.ActionCondition);
    // Only the pair of the active condition is filled: condition 4 with "3;10" puts 3 and 10 in
    // slot 1, and slot 0 keeps what the form held.
    if (action.ActionCondition == 2 || action.ActionCondition == 4) {
        const int slot = action.ActionCondition == 2 ? 0 : 1;
        SplitCounts(action.ActionParam, form.firstCount[slot], form.secondCount[slot]);
    }
    form.stopCount = action.ActionStopNum;
    form.stopFlag = action.ActionStopNum != 0 ? 1 : 0;
    form.sendOnReturn = action.sendbeOk;
    form.useFlow = action.useflow;
    for (int i = 0; i < 6; ++i) form.flow[i] = action.*kFlowMembers[i];
    // An empty list leaves the form's two state flags untouched, so the values set beforehand
    // serve as defaults.
    if (!action.ActionStat.empty()) {
        form.state2 = 0;
        form.state3 = 0;
        for (int state : action.ActionStat) {
            if (state == 2) form.state2 = 1;
            if (state == 3) form.state3 = 1;
        }
    }
}

void ApplyPolicy(const AlertPolicyForm& form, CAlertAction& action) {
    action.ActionCondition = PolicyConditionOf(form.condition);
    if (action.ActionCondition == 2 || action.ActionCondition == 4) {
        const int slot = action.ActionCondition == 2 ? 0 : 1;
        action.ActionParam =
            std::to_string(form.firstCount[slot]) + ";" + std::to_string(form.secondCount[slot]);
    } else {
        action.ActionParam.clear();
    }
    // The flag has no field of its own: a count of 0 means off, so a count typed while the flag is
    // off is not kept.
    action.ActionStopNum = form.stopFlag != 0 ? form.stopCount : 0;
    action.sendbeOk = form.sendOnReturn;
    action.useflow = form.useFlow;
    for (int i = 0; i < 6; ++i) action.*kFlowMembers[i] = form.flow[i];
    // Rebuilt from the two boxes, so the list holds at most the states 2 and 3, in that order.
    action.ActionStat.clear();
    if (form.state2 != 0) action.ActionStat.push_back(2);
    if (form.state3 != 0) action.ActionStat.push_back(3);
    action.ActionLabel.clear();
}

}  // namespace alerts
