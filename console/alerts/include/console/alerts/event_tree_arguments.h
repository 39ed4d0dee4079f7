// The alert pages and the event tree (pane 8, in the navigation area below this one) speak of
// the same groups and rules in two forms: the pages hold the model's CAlertGroup and CAlert, the
// tree knows a group by its id and a rule by an AlertRuleInfo copy (console/common's
// alert_rules_source.h), as its header says. A page reads what either sends through the two
// lookups below and tells the tree what it changed in the tree's own form.
//
// Neither lookup reads through an argument it does not know: a group or rule pointer counts only
// when the collection holds it (compared, not followed).
#pragma once

#include <cstdint>

#include "console/alerts/alert_collection.h"
#include "console/common/alert_rules_source.h"
#include "platform/win_types.h"

namespace alerts {

// The group `argument` names: a group of the collection itself, else the group of that id
// (the tree's form). Null for 0, for an unknown id and without a collection.
CAlertGroup* GroupOfArgument(const CAlertCollection* collection, LPARAM argument);

// The rule `argument` names: a rule of the collection itself, else the rule whose id the
// AlertRuleInfo at `argument` carries (the tree's form). Null for 0, for a rule the collection
// does not hold and without a collection.
CAlert* RuleOfArgument(const CAlertCollection* collection, LPARAM argument);

// The rule `argument` names: a rule of the collection itself, else the rule of that id (the
// tree's form for the send log, 2029). Null for 0 and for an id the collection does not hold.
CAlert* RuleOfIdArgument(const CAlertCollection* collection, std::uintptr_t argument);

// The tree's copy of a rule (what it reads of the message's lParam during the call).
AlertRuleInfo RuleInfoOf(const CAlert& rule);

}  // namespace alerts
