// The conditions of a monitor's threshold set as one row of a threshold table shows them: for
// one return value, the conditions on it in their order, "> 90 and < 5 ", each piece ending in a
// blank. (The whole set as one text, with labels, is FormatThresholdText of the data area.)
#pragma once

#include <string>

class CMonitorThreshold;
class CThresholdItem;

// One condition: the operator, a blank and the value, or the operator alone for "none" and
// "always" (any case); after an earlier condition the relation and a blank go in front; a blank
// ends it.
std::string ConditionText(const CThresholdItem& condition, bool afterAnother);

// Appends to `row` the text of every condition of `set` whose parameter is `name` (exact
// comparison), each after an earlier one when `row` already holds text. True when any appended
// condition has an operator, which colours the row by the monitor's state.
bool AppendConditionTexts(const CMonitorThreshold& set, const std::string& name, std::string& row);
