// One interface's traffic records taken into its CTrafficMonitor: the record times, the received
// and sent values (CTrafficMonitor::kNoValue where a record carries none) and the counts by
// status. The slot walk needs the records newest first, as the data server returns them; rows
// in any other order are put in that order first (records of equal times keep their order).
#pragma once

#include "console/data/record_row.h"
#include "console/reports/traffic/traffic_monitor.h"

// The monitor's data cleared, then one sample per row: the time of "zq_monitortime" (a time
// value, else 0) and the status of "zq_stat" (a 32-bit integer, else 0). Status 1 counts as
// good, 2 as warning, 3 and 4 as bad; status 4 and 5 carry no values. Otherwise each direction
// takes the monitor's field (received, sent) as a 32- or 64-bit integer, double or float; a
// field that is missing or of another type gives kNoValue.
void TakeTrafficRecords(const RecordRows& rows, CTrafficMonitor& monitor);
