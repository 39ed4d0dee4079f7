// The days the monitor and device log lists read: "now" by the server's clock (the local clock
// when the server's cannot be read), the local midnight a number of days before it, and the rows
// of a log table within a span, over HTTP on a single-server login, else through Datalane. The
// read lifts the Datalane time-out for the calling thread only (DatalaneThreadTimeout).
#pragma once

#include <string>

#include "console/data/record_row.h"
#include "foundation/values/time_face.h"

namespace alerts {

vorn::TimeFace LogNow();
// 00:00:00 of the local date `daysBack` days before `now`'s date.
vorn::TimeFace LogDayStart(vorn::TimeFace now, int daysBack);
// The records of `table` from `begin` to `end`; a failed read leaves what was delivered.
void ReadLogSpan(const std::string& table, vorn::TimeFace begin, vorn::TimeFace end,
                 RecordRows& rows);

}  // namespace alerts
