// The command-channel verbs that change many monitored objects at once:
//
//   BatchModifyFrequnce   a parameter record: count (decimal text, NUL); per entry a section
//                         ("main", "" or "page<n>"), NUL, a property name, NUL, and the value
//                         as a packed text value; then the object ids, each NUL-ended; then
//                         zero bytes only. "main" or "" writes into the object's own key,
//                         "page<n>" into <id>.Input.page<n> (made when missing).
//   BatchModifyThreshold  two packed threshold sets (warning, then error: text, expression,
//                         condition count, four texts per condition), then the ids, each
//                         NUL-ended, then zero bytes only. The sets replace <id>.Threshold.Warning
//                         and .Error in their tree-key form, relations stored "and" or "or".
//
// Every record is read and checked whole before anything is written. Ids must be dotted ZQSE
// object ids; property names have no '\' and no control characters. An id whose object does not
// exist is skipped and counted. Replies: "ok..=changed=<n>;unknown=<m>"; "error=5001" a record
// that does not read whole (or has anything but zeros after the ids), "error=400" an id,
// section or name that is not acceptable, "error=500" a write the tree refused (the objects
// before it keep their change).
//
// Each accepted batch tells the consoles: one change notice (label "1204", 5188 bytes) per run
// of ids to every console queue ("QVXClient1_..."), of type 5 (interval), 8 (re-check count),
// 7 (task server) or 6 (thresholds), as the consoles' change handlers read them; a record of
// other properties changes the tree without a notice.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "object_tree.h"

namespace standins::web {

struct BatchEntry {
    std::string section;
    std::string name;
    std::string value;
};

// The readers, for fuzzing and the verbs: 0 when the record reads whole, else the error code.
int ReadBatchParamRecord(const std::string& data, std::vector<BatchEntry>& entries,
                         std::list<std::string>& ids);
int ReadBatchThresholdRecord(const std::string& data, Threshold& warning, Threshold& error,
                             std::list<std::string>& ids);

// True when the verb is one of these; `reply` then holds the answer. `now` (seconds since
// 1970) stamps `zq_updatedatatime` of the changed objects and the notices.
bool AnswerBatchVerb(const std::string& dataHost, const std::string& verb, const std::string& data,
                     std::int64_t now, std::string& reply);

}  // namespace standins::web
