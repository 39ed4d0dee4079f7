// The values of the action policy page (CAlertPloySet) apart from its window, and how they bind
// to an action's common properties: Edit copies an action into the form, apply copies the form
// back into the action the dialog builds. The radio group's three buttons stand for the firing
// conditions 2, 4 and 3; each of the first two carries two counts, stored as "<a>;<b>" in
// ActionParam. The two state boxes stand for the states 2 and 3.
#pragma once

#include <string>
#include <vector>

namespace alerts {

class CAlertAction;

struct AlertPolicyForm {
    int condition = 0;            // radio index 0, 1 or 2 (-1: none)
    int firstCount[2] = {2, 60};  // edits 4066, 4067
    int secondCount[2] = {3, 3};  // edits 4045, 4044
    int stopCount = 0;            // edit 4046
    int stopFlag = 0;             // toggle 4007
    int state2 = 0;               // check box 4163
    int state3 = 1;               // check box 4165
    int useFlow = 0;              // check box 21005
    int sendOnReturn = 0;         // check box 21015
    // edits 21006, 21007, 21008, 21009, 21003, 21004: caltime, maxnum, outtime, netouttime,
    // flowintvtime, noticeatime
    int flow[6] = {10, 10, 5, 180, 15, 30};
};

// The firing condition of a radio index (button 0 -> 2, 1 -> 4, 2 -> 3, none -> 0) and back
// (2 -> 0, 4 -> 1, 3 -> 2, any other value -> 0).
int PolicyConditionOf(int radio);
int PolicyRadioOf(int condition);

// An existing action into the form (the page's defaults stay where the action says nothing: an
// empty ActionStat leaves both state boxes as they are).
void PolicyFromAction(const CAlertAction& action, AlertPolicyForm& form);
// The form into the action: condition, parameter, stop count (0 while the flag is clear),
// states (2 then 3 as checked), flow values; the label becomes empty.
void ApplyPolicy(const AlertPolicyForm& form, CAlertAction& action);

}  // namespace alerts
