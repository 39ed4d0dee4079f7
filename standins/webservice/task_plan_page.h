// The weekly task plans as the web service pages them:
//
//   taskplan.json?server=&record=        the plans: a JSON object with one member "TaskPlan_<n>"
//                                        per plan (n from 1, in ascending key number), each the
//                                        plan's JSON as a text ({"id", "type"} integers,
//                                        {"label", "Des", "Day1" ... "Day7"} strings); "{}"
//                                        when there are none
//   taskplan.json?server=&record=<json>  saves a plan: "id" -1 adds it under a new id, another id
//                                        replaces the members of the plan of that id; the id as
//                                        decimal text, or "error"
//   taskplan.json?server=&id=<id>        deletes the plan of that id: "ok", or "error"
//
// The plans are data: ZQ_INI keys task\Schedule_<n> (n a whole decimal number without sign or
// leading zero; other sub-keys of task are never listed or touched), the keys the console's
// absolute-time schedules write too. A plan's id is its integer property `id`, else n. A new
// plan's key is claimed as the console claims it: `max` of task (missing: 0) suggests the
// number, the key is appended exclusively (the next number when it exists or another plan
// already carries that id), and `max` moves up to it. A save stores the plan's own members
// only, each from a JSON value of its type or else its default, so what a client sends never
// names a key or a property of its own. `server` names the monitored server and is not read.
#pragma once

#include <map>
#include <string>

#include "web_pages.h"

namespace standins::web {

struct TaskPlanRecord {
    int id = -1;
    int type = 0;
    std::string label;
    std::string Des;
    std::string Day[7];
};

// True for taskplan.json; `reply` then holds the answer.
bool AnswerTaskPlanPage(const std::string& path, const std::map<std::string, std::string>& query,
                        const PageContext& context, HttpReply& reply);

// A saved plan's JSON as the record it is stored as: the plan's members only, each from a JSON
// value of its type, else its default. False when the text is not a JSON object.
bool TaskPlanFromJson(const std::string& json, TaskPlanRecord& plan);

}  // namespace standins::web
