// The schedules a receiver may follow: the weekly task plans of the server (the sub-keys of
// "task" in ZQ_INI whose name holds "Schedule_" and whose "type" is 2), each with its id and
// label, in the order the server lists them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ReceiverSchedule {
    std::int32_t id = -1;  // "id", -1 when the plan has none
    std::string label;     // "label", empty when it has none
};

// Reads them through one key handle on ZQ_INI of `server`. False (and nothing in `out`) when
// "task" cannot be listed; a plan whose key cannot be reached is logged and left out.
bool ReadReceiverSchedules(const std::string& server, std::vector<ReceiverSchedule>& out);
