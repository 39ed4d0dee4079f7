// Where a URL availability report reads what it does not find in the tree of keys: the records
// of a server table between two times, a monitor's current state and the clock. The defaults
// (UrlReportSources::Defaults) read the given server, through the web service on a single-server
// login and through Datalane's "zqdb" otherwise, the current state with the table's dynamic
// head, and the local clock; tests and benchmarks give their own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "console/data/record_row.h"
#include "foundation/values/time_face.h"

struct UrlReportSources {
    // Appends the records of `table` whose time lies between the two times.
    std::function<void(const std::string& server, const std::string& table, vorn::TimeFace begin,
                       vorn::TimeFace end, RecordRows& rows)>
        readRecords;
    // The current state of the monitor's table; false when it could not be read. `handle` is
    // the step's database handle of "zqdb": -1 until the first call opens it, null once an open
    // failed (not tried again); the caller closes an open one after the step.
    std::function<bool(const std::string& server, const std::string& monitorId, void*& handle,
                       std::int32_t& state)>
        readState;
    std::function<vorn::TimeFace()> now;

    // The sources above with every empty one given its default.
    static UrlReportSources Defaults(UrlReportSources given = {});
};
