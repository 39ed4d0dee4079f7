/*
 * Produces the slot times and their labels as two lists of equal length, in ascending order and
 * with the end of the range as the closing slot. Months are stepped by calendar and other
 * granularities by a fixed step.
 */
#include "console/reportpages/traffic/traffic_time_axis.h"

#include "console/reportpages/traffic/traffic_time_range.h"

namespace {

vorn::TimeFace TrafficMonthStart(vorn::TimeFace time) {
    return vorn::TimeFace(time.GetYear(), time.GetMonth(), 1, 0, 0, 0);
}

void AddTrafficSlot(TrafficTimeAxis& axis, vorn::TimeFace slot, const std::string& pattern) {
    axis.slotTimes.push_back(slot.GetTime());
    axis.labels.push_back(slot.FormatPattern(pattern));
}

}  // namespace

TrafficTimeAxis BuildTrafficTimeAxis(int granularity, vorn::TimeFace begin, vorn::TimeFace end,
                                     vorn::TimeSegment step, const std::string& labelPattern) {
    TrafficTimeAxis axis;
    if (granularity == kTrafficMonth) {
        // Counts both end months: November 2023 to February 2024 gives 12 - 11 + 2 + 1 = 4.
        const int count =
            (end.GetYear() - begin.GetYear()) * 12 - begin.GetMonth() + end.GetMonth() + 1;
        vorn::TimeFace cursor = begin;
        for (int i = 0; i < count; ++i) {
            const vorn::TimeFace slot = TrafficMonthStart(cursor);
            AddTrafficSlot(axis, slot, labelPattern);
            // Adding the 31-day step to the first of a month always lands in the next month, and
            // going back to its first day removes the excess: 1 February becomes 3 or 4 March,
            // then 1 March.
            cursor = TrafficMonthStart(slot + step);
        }
        return axis;
    }
    const std::uint64_t stepMinutes = static_cast<std::uint64_t>(step.GetTotalMinutes());
    const std::uint64_t rangeMinutes = static_cast<std::uint64_t>((end - begin).GetTotalMinutes());
    // The extra slot closes the range, so 10:00 to 11:00 in steps of 5 minutes gives 13 slots. A
    // zero step gives one slot and avoids dividing by zero. The range must not be negative, as the
    // unsigned conversion would make the count huge.
    const std::uint64_t count = stepMinutes == 0 ? 1 : rangeMinutes / stepMinutes + 1;
    vorn::TimeFace cursor = begin;
    for (std::uint64_t i = 0; i < count; ++i) {
        AddTrafficSlot(axis, cursor, labelPattern);
        cursor += step;
    }
    return axis;
}
