// The alert service's three requests on one rule, and the rule's JSON form both ways:
//   /getalert.all?content=<rule JSON>          adds the rule; the reply is the stored rule
//   /editalert.all?content=<rule JSON>         replaces the rule; the reply is the stored rule
//   /delalert.all?groupid=<g>&alertid=<a>      deletes it; "error" or anything else
// The rule's JSON is percent-encoded byte by byte in the console's code page (letters, digits and
// "*-._=" kept, everything else %XX). It carries the rule's texts (a trap community, a sound
// user), so the URLs are never logged.
//
// Every request reads with a time-out of its own (GetAlertRuleTimeout, 60 s unless set), so a
// stalled service ends the request, not the console.
//
// An edit works on a copy: the rule in the model takes the copy's values and the reply's actions
// only once the reply has been read as a rule; a failed request, "error" or an unreadable reply
// leaves it exactly as it was. User-interface thread; the requests block it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "console/alerts/alert.h"
#include "console/data/alert_json_record.h"

namespace alerts {

// The read time-out of the rule requests, in seconds (a setting; 60 unless set, at least 1).
int GetAlertRuleTimeout();
void SetAlertRuleTimeout(int seconds);

// The record the service is sent: on add the rule's IncludeType and every ActionId -1, on edit
// IncludeType 0 and the actions' ids; a sound action's player and password go empty.
AlertJsonRecord RuleToRecord(const CAlert& rule, bool edit);
// The rule's JSON text, percent-encoded for the query.
std::string EncodedRuleJson(const CAlert& rule, bool edit);

// A reply read as a rule: true when CAlert::Jsonin answered 1.
bool ReadRuleReply(const std::string& reply, AlertJsonRecord& record);
// The model actions of a record, in its order; kinds this console does not know are skipped.
std::vector<std::unique_ptr<CAlertAction>> ActionsFromRecord(const AlertJsonRecord& record);
// A new model rule from a stored record: its ids, switch, texts, lists and actions.
std::unique_ptr<CAlert> RuleFromRecord(const AlertJsonRecord& record);
// A copy of `rule` for editing: its values and copies of its actions.
std::unique_ptr<CAlert> CopyRule(const CAlert& rule);

// Adds `rule` (AlertId -1, its group's id); the stored rule as the service answered it, or null.
std::unique_ptr<CAlert> AddAlertRule(const CAlert& rule);
// Sends `edited` in place of `rule`; on a reply that reads, `rule` takes edited's values and the
// reply's actions and true is returned; otherwise `rule` is unchanged.
bool EditAlertRule(CAlert& rule, const CAlert& edited);
// True when the service answered other than "error".
bool DeleteAlertRule(const CAlert& rule);

}  // namespace alerts
