// The rules of the alert service's passive monitors, as the web service pages them:
//
//   syslog.json?server=&record=      the syslog rules: a JSON object with one member
//                                    "SyslogConfig_<n>" per rule (n from 1, in ascending rule
//                                    id), each the rule's compact JSON as a text; "empty" when
//                                    there are none
//   snmptrap.json?server=&record=    the same for the SNMP-trap rules, members "SnmpTrap_<n>"
//   ...&record=<json>                saves a rule: "RuleId" -1 adds it under a new id, another
//                                    id replaces that rule; the id, or "error"
//   ...&id=<id>                      deletes the rule: "ok", or "error"
//
// The rules are data: ZQ_INI keys SyslogRule\<id> and SnmpTrapRule\<id>, one property per JSON
// member under the member's name (integer properties become JSON integers, every other value a
// JSON string); the key's name is the rule id when it has no RuleId. A save stores only the
// kind's own members, each from a JSON value of its type or else its default, so what the
// console sends never names a key or a property of its own. New ids lie above every stored rule
// and the last id handed out (under _STANDIN, key "rules"). `server` names the monitored server
// and is not read (the stand-in is one server).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/values/variable_data.h"

#include "web_pages.h"

namespace standins::web {

// True for the two pages; `reply` then holds the answer.
bool AnswerRulePage(const std::string& path, const std::map<std::string, std::string>& query,
                    const PageContext& context, HttpReply& reply);

// A saved rule's JSON as the properties it is stored as: every member of the kind (SNMP trap
// with `trap`), each from a JSON value of its type, else its default; `id` its RuleId (-1 when
// none). False when the text is not a JSON object.
bool RuleRecordFromJson(bool trap, const std::string& json,
                        std::vector<std::pair<std::string, vorn::VariableData>>& values, int& id);

}  // namespace standins::web
