// The rule lists of the alert service's passive monitors, as the web service pages them:
//
//   syslog.json?server=&record=      the syslog rules: a JSON object with one member
//                                    "SyslogConfig_<n>" per rule (n from 1, in ascending rule
//                                    id), each the rule's compact JSON as a text; "empty" when
//                                    there are none
//   snmptrap.json?server=&record=    the same for the SNMP-trap rules, members "SnmpTrap_<n>"
//
// The rules are data: ZQ_INI keys SyslogRule\<id> and SnmpTrapRule\<id>, one property per JSON
// member under the member's name (integer properties become JSON integers, every other value a
// JSON string); the key's name is the rule id when it has no RuleId. `server` names the
// monitored server and is not read (the stand-in is one server). Saving (`record` not empty)
// and deleting (`id`) are not served: "error".
#pragma once

#include <map>
#include <string>

#include "web_pages.h"

namespace standins::web {

// True for the two pages; `reply` then holds the answer.
bool AnswerRulePage(const std::string& path, const std::map<std::string, std::string>& query,
                    const PageContext& context, HttpReply& reply);

}  // namespace standins::web
