// The time range of a traffic report build: the page's four time fields (dates count only by
// their local year, month and day, times by their local hour, minute and second) made into begin
// and end, aligned to the page's granularity, with the step between two slots. Local time (TZ).
#pragma once

#include <cstdint>

#include "foundation/values/time_face.h"

// The page's granularities.
enum TrafficGranularity : int {
    kTrafficFiveMinutes = 0,
    kTrafficTenMinutes = 1,
    kTrafficThirtyMinutes = 2,  // the page's first choice
    kTrafficHour = 3,
    kTrafficDay = 4,
    kTrafficWeek = 5,
    kTrafficMonth = 6,
};

// The local year, month and day of `date` at the local hour, minute and second of `time`.
vorn::TimeFace TrafficFieldTime(vorn::TimeFace date, vorn::TimeFace time);

// Aligns begin and end (made by TrafficFieldTime from the fields) and returns the step:
// - 5, 10 and 30 minutes: begin goes back to the granularity's minute, keeping its seconds; end
//   goes forward to the next such minute when it is past one, keeping its seconds too;
// - hour: begin at its hour's start; end at the next hour's start when its minute is above 0;
// - day: begin at its day's start, end at the start of the day after;
// - week: back to the Monday of begin's week, on to the Monday after end's week (a Sunday ends
//   its week);
// - month: the first of begin's month, the first of the month after end's; the step is 31 days
//   (the time axis moves back to the first of each month).
// Any other granularity leaves both as they are and gives the 30-minute step.
vorn::TimeSegment AlignTrafficTimeRange(int granularity, vorn::TimeFace startDate,
                                        vorn::TimeFace endDate, vorn::TimeFace startTime,
                                        vorn::TimeFace endTime, vorn::TimeFace& begin,
                                        vorn::TimeFace& end);
