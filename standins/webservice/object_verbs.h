// The command-channel verbs that change monitored objects in the data server's ZQSE tree:
//
//   AddMonitor     parent id NUL, full image   makes <p>.SG.<n>, <p>.SD.<n> or
//                                              <device>.SubMonitor.<plug-in>_<n> with the next
//                                              free n; "ok..=<new id>"
//   SaveMonitor    full image                  replaces an existing object's properties
//   DeleteMonitor  id NUL guid NUL NUL         removes the key and every key below it
//   PasteMonitor   device NUL group NUL guid   copies the device under the group as
//                  NUL NUL                     <group>.SD.<n> with its monitors (each keeps its
//                                              own part) and thresholds; "ok..=<new id>"
//
// Properties are stored as received (decay items stay enciphered); a monitor's threshold sets
// go to <id>.Threshold.Error and .Warning in their tree-key form, a device's second map to
// <id>.Depends. Ids must be dotted ZQSE object ids (no control characters, no '\', under 256
// bytes) under an existing parent; nothing outside ZQSE is touched.
//
// Replies: "ok..=" (with the id for AddMonitor); "error=400" for an id that is not acceptable,
// "error=14" for an object or parent that does not exist, "error=5001" for an image that
// cannot be read, "error=500" when the tree refuses a write.
#pragma once

#include <string>

#include "object_tree.h"

namespace standins::web {

constexpr int kVerbBadId = 400;
constexpr int kVerbUnknownId = 14;
constexpr int kVerbBadImage = 5001;
constexpr int kVerbWriteFailed = 500;

// True when the verb is one of these; `reply` then holds the answer.
bool AnswerObjectVerb(const std::string& dataHost, const std::string& verb, const std::string& data,
                      std::string& reply);

// True when `data` reads whole as an object image (kind, id and the parts of its kind).
bool CheckObjectImage(const std::string& data);

// The tree-key form of a threshold set: `zqthresholdremark`, `zq_expression`,
// `zq_conditioncount` and the numbered `zq_paramname`, `zq_paramvalue`, `zq_operate`,
// `zq_relation` of each condition.
Properties ThresholdKeyProperties(const Threshold& set);

// An acceptable request id: dotted, no control characters, no '\', under 256 bytes.
bool IsAcceptableObjectId(const std::string& id);

}  // namespace standins::web
