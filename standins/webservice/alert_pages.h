// The alert service's pages, as the web service of the stand-in serves them, over the alert
// rules kept in the tree of keys (ZQ_INI, the keys the console's rule writer makes):
//
//   Alert                                  AlertMax
//   Alert\G_Group<g>                       a group: IsGroup 1, GroupId, Label
//   Alert\G_Group<g>\A_Alert<a>            a rule's properties
//   Alert\G_Group<g>\A_Alert<a>\Action<n>  an action's properties
//
//   getgroup.se?server=                    "m_lstGroupData is empty", or a JSON object with one
//                                          member "Group_<n>" per group (n from 1, ascending
//                                          group id), each the group's JSON as a string
//   getlist.all?server=                    "m_lstAlert is empty", or members "Alert_<n>" (by
//                                          group id, then rule id), each the rule's JSON with
//                                          its actions as "Action_<n>" strings (ascending id)
//   addgroup.se?content=<JSON>             a new group of that Label: its id (above every
//                                          stored group and the last one handed out); "error"
//                                          for JSON that is not an object with a string Label
//   addgroup.se?groupid=<g>                removes the group's key and its rules: "ok"/"error"
//   changestate.all?groupid=&alertid=&state=   AlertDisable of the rule (1 when state is not
//                                          0): "ok", "error" for an unknown rule
//   getalert.all?content=<rule JSON>       a new rule in the JSON's GroupId (the id from
//                                          AlertMax, the rule key claimed as the console's
//                                          writer claims it) with its Action_<n> actions; the
//                                          stored rule's JSON, or "error"
//   editalert.all?content=<rule JSON>      the rule's properties and actions replaced (actions
//                                          with an id keep it, -1 takes ActionMax); the stored
//                                          rule's JSON, or "error" for an unknown rule
//   delalert.all?groupid=&alertid=         removes the rule's key: "ok"/"error"
//
// A rule's JSON is read only up to 64 KiB, its ids only as whole positive numbers, and it is
// stored only under ZQ_INI Alert.
//
// JSON is built from the properties (integers as JSON integers, others as strings). Only keys
// named by the patterns above, with whole decimal numbers, are read: other keys are not rules.
// `server` names the alert service's server and is not read (the stand-in is one server).
#pragma once

#include <map>
#include <string>

#include "web_pages.h"

namespace standins::web {

// True for the alert service's pages; `reply` then holds the answer.
bool AnswerAlertPage(const std::string& path, const std::map<std::string, std::string>& query,
                     const PageContext& context, HttpReply& reply);

// The number after `prefix` in a key name ("G_Group12" -> 12); false unless the rest is a whole
// decimal number without sign or leading zero (so a name maps to one number only).
bool NumberedKeyName(const std::string& name, const std::string& prefix, int& number);

// The new group's name from the JSON addgroup.se carries: true when it is an object with a
// string Label.
bool AlertGroupLabel(const std::string& content, std::string& label);

// Whether a rule's JSON, as getalert.all and editalert.all are sent it, would be stored: an
// object of at most 64 KiB with a whole positive GroupId whose Action_<n> texts all read.
bool AlertRuleContentReads(const std::string& content);

// The two lists as the pages answer them (exposed to the fuzz program).
std::string AlertGroupList(const std::string& host);
std::string AlertRuleList(const std::string& host);

}  // namespace standins::web
