// Each interface's received and sent traffic averaged per slot of the time axis. The sent
// averages are stored negated, so that sent traffic lies below the chart's zero line. A value
// a record does not carry (CTrafficMonitor::kNoValue) is left out of its own direction's
// average only: a record with a received value but no sent value still counts for the received
// side, and never adds the marker to the sent sum.
#pragma once

#include <cstdint>
#include <vector>

#include "console/reports/traffic/traffic_monitor.h"

// Slot `slot`'s two averages over the records first..last (inclusive; none when first > last):
// both 0 first, then each direction's sum over the records carrying that direction's value
// divided by their number (sent negated); 0 for a direction without values. A slot outside the
// averages, or records outside the arrays, are not touched.
void AverageTrafficRecords(int slot, CTrafficMonitor& monitor, int first, int last);

// Gives the monitor `slotTimes.size()` zero averages per direction, then walks its records
// (newest first, as TakeTrafficRecords leaves them) from the oldest into their slots: a record
// at or before slot time 1 into slot 0, one after slot time k and at or before slot time k + 1
// into slot k, every record after the second-to-last slot time into the second-to-last slot;
// with one slot time every record into slot 0. Slots no record falls into keep 0.
void ComputeTrafficSlotAverages(const std::vector<std::int64_t>& slotTimes,
                                CTrafficMonitor& monitor);
