// The slots of a traffic report build: slot start times from begin to end by the step, with
// their labels. With at least two slot times, slot i holds the records after slot time i up to
// and including slot time i + 1; the second-to-last slot also takes every later record and the
// last slot time only closes the axis (its averages stay 0). One slot time takes every record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/values/time_face.h"

struct TrafficTimeAxis {
    std::vector<std::int64_t> slotTimes;  // seconds since 1970, oldest first
    std::vector<std::string> labels;      // one per slot time, in the same order
    int SlotCount() const { return static_cast<int>(slotTimes.size()); }
};

// The slots of an aligned range (AlignTrafficTimeRange). Month granularity: one slot per local
// calendar month from begin's to end's, each at the first of its month (the cursor steps by
// `step` and moves back to the first). Otherwise (whole minutes between begin and end) / (whole
// minutes of the step) + 1 slots from begin on by the step; an end not after begin gives the
// one slot at begin. Labels are the slot times formatted with `labelPattern`.
TrafficTimeAxis BuildTrafficTimeAxis(int granularity, vorn::TimeFace begin, vorn::TimeFace end,
                                     vorn::TimeSegment step, const std::string& labelPattern);
