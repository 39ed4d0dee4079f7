// Where a fault report build reads what is not in the tree of keys: the EventLog records of a
// span, the clock, a monitor's current state and its threshold remarks. The defaults read the
// console's server (over HTTP on a single-server login, else through Datalane), the local clock
// and the data document; tests and benchmarks give their own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "console/data/record_row.h"
#include "foundation/values/time_face.h"

namespace alerts {

struct FaultBuildSources {
    // Appends the EventLog records whose time lies between the two times, in any order.
    std::function<void(vorn::TimeFace begin, vorn::TimeFace end, RecordRows& rows)> readEvents;
    // The current time: when the computation ended, and the end of the second fetch.
    std::function<vorn::TimeFace()> now;
    // The current state of the monitor node of `id`; -1 when there is no monitor node of it.
    std::function<std::int32_t(const std::string& id)> currentState;
    // The remarks of the monitor's error and warning thresholds (empty when unreadable).
    std::function<void(const std::string& monitorId, std::string& error, std::string& warning)>
        remarks;
};

}  // namespace alerts
